#pragma once

#include "select/FSatirDuzenlemeliSecim.h"

#include <QHash>
#include <memory>

class TLookupComboBoxDataProvider;
class TStokService;
class TStokUrunGrubu;

// The product groups, edited in the grid. A changed margin, VAT rate or
// product type of a group can be carried over to the group's products: the
// questions come first, then the group and what is carried over are saved
// in one transaction (Cancel to any question saves nothing). After a
// carry-over the list answers -1000 unless a group is chosen.
class TFStokUrunGrubuSecim : public TFSatirDuzenlemeliSecim {
    Q_OBJECT
    // The opener's TStokUrunGrubu offered as a new row on show; stays the opener's.
    Q_PROPERTY(quintptr EntityToAddPointer MEMBER FEntityToAddPointer)
public:
    explicit TFStokUrunGrubuSecim(QWidget *aOwner = nullptr);
    ~TFStokUrunGrubuSecim() override;

    static void ExecuteAsBrowser(QWidget *aOwner, bool aAddEntityOnShow, TStokUrunGrubu *aEntityToAdd);
    static std::shared_ptr<TSelectionResult<int>> ExecuteAsSelector(QWidget *aOwner, bool aAddEntityOnShow,
                                                                    TStokUrunGrubu *aEntityToAdd);

    void LoadBrowseList(bool aforceLoadBrowseList) override;

    static constexpr int YansitildiSonucu = -1000;
    static QString BolumKodu() { return QStringLiteral("tanımlar.ürüntanımları"); }
    static QString StokTipiBosMesaji() { return QStringLiteral("Stok Tipi Boş Geçilemez"); }
    static QString KarOraniSorusu(double aEski, double aYeni);
    static QString KdvOraniSorusu(double aEski, double aYeni);
    static QString StokTipiSorusu(TStokTipi aEski, TStokTipi aYeni);

protected:
    bool SaveRow(int aRow, bool aNew) override;
    void DeleteRow(int aRow) override;
    void FillAddedRow() override;

private:
    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TLookupComboBoxDataProvider> stokTipiDataProvider;
    QHash<int, TStokUrunGrubu *> FGruplar; // the object manager's, by id
    quintptr FEntityToAddPointer = 0;
};
