#pragma once

#include "select/FSatirDuzenlemeliSecim.h"

#include <QHash>
#include <memory>

class TStokDepartman;
class TStokService;

// The cash-register departments, edited in the grid; "Bütün Stoklara
// Departmanları Ata" gives every product the department of its VAT rate.
class TFDepartmanSec : public TFSatirDuzenlemeliSecim {
    Q_OBJECT
    // The opener's TStokDepartman offered as a new row on show; stays the opener's.
    Q_PROPERTY(quintptr EntityToAddPointer MEMBER FEntityToAddPointer)
public:
    explicit TFDepartmanSec(QWidget *aOwner = nullptr);
    ~TFDepartmanSec() override;

    static void ExecuteAsBrowser(QWidget *aOwner, bool aAddEntityOnShow, TStokDepartman *aEntityToAdd);
    // Modal; with aSelectionMode false the list is only edited and nullptr is returned.
    static std::shared_ptr<TSelectionResult<int>> ExecuteAsSelector(QWidget *aOwner, bool aAddEntityOnShow,
                                                                    TStokDepartman *aEntityToAdd,
                                                                    bool aSelectionMode);

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    QAction *btnDepartmanAta() const { return FbtnDepartmanAta; }
    // "Bütün Stoklara Departmanları Ata".
    void DepartmanAta();

    static QString BolumKodu() { return QStringLiteral("tanımlar.ürüntanımları"); }
    static QString AtamaSorusu()
    {
        return QStringLiteral("Tüm Stoklara KDV Oranlarına uygun departmanlar atanacaktır.\r\nOnaylıyor musunuz?");
    }
    static QString AtamaHatasi() { return QStringLiteral("Departmanlar ürünlere atanamadı, hiçbir ürün değişmedi:"); }

protected:
    bool SaveRow(int aRow, bool aNew) override;
    void DeleteRow(int aRow) override;
    void FillAddedRow() override;

private:
    std::unique_ptr<TStokService> FStokService;
    QHash<int, TStokDepartman *> FDepartmanlar; // the object manager's, by id
    quintptr FEntityToAddPointer = 0;
    QAction *FbtnDepartmanAta;
};
