#pragma once

#include "stock/StokDtos.h"
#include "ui/FRepoHareket.h"

#include <QDate>

#include <memory>

class QAction;
class QLineEdit;
class TBStringList;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxSearchButtonEdit;
class TStokService;
namespace kalmora::ui {
class TGridModel;
}

// The movement statement of one product: its lines in a date range, narrowed
// to a document kind, an account and a direction, each with a readable
// description, its serial count and the sums below. Read only; "Hareketin
// Yerini Göster" opens the focused line's document through the window
// registry and is disabled while that document's window is not registered.
class TFStokEkstresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
    Q_PROPERTY(QString InitialStokAdi MEMBER FInitialStokAdi)
    // The date range to open with (both given), else this year up to today.
    Q_PROPERTY(QDate BaslangicTarihi MEMBER FBaslangicTarihi)
    Q_PROPERTY(QDate BitisTarihi MEMBER FBitisTarihi)
public:
    explicit TFStokEkstresi(QWidget *aOwner = nullptr);
    ~TFStokEkstresi() override;

    // The statement shows only what is stored: nothing to start or load.
    void NewEntity() override {}
    void LoadEntity(int) override {}

    // Reads the lines again with the filters as they stand: the first page at
    // once, the rest and the sums right after (Tamam() then).
    void Yukle();
    bool Tamam() const { return FTamam; }
    static constexpr int IlkSayfa = 100;
    const TStokEkstreToplamlari &Toplamlar() const { return FToplamlar; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    // The name=value list and document kind of a row for the document
    // window; false when the row is no line.
    bool HareketBilgisi(int aRow, TStokFisTipi &aFisTipi, TBStringList &aList) const;
    void btnHareketinYeriniGosterClick();

    TNorvik_cxDateEdit *dedBasTarih = nullptr;
    TNorvik_cxDateEdit *dedBitTarih = nullptr;
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    TNorvik_cxEntityComboBox *cbxBolumler = nullptr;
    TNorvik_cxEntityComboBox *cbxIslemTipi = nullptr;
    QLineEdit *edtGirenMiktar = nullptr;
    QLineEdit *edtCikanMiktar = nullptr;
    QLineEdit *edtTplGirenMiktar = nullptr;
    QLineEdit *edtTplCikanMiktar = nullptr;
    QLineEdit *edtGirenTutar = nullptr;
    QLineEdit *edtCikanTutar = nullptr;
    QAction *btnHareketinYeriniGoster = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void FiltreDegisti();
    TOwningList<TStokEkstreHareketiDto> Oku(int aEnFazla);
    void Goster(const TOwningList<TStokEkstreHareketiDto> &aHareketler);
    void Tamamla();
    void ToplamlariGoster();
    void HareketinYeriniGosterDurumu();

    int FStokID = 0;
    QString FInitialStokAdi;
    QDate FBaslangicTarihi;
    QDate FBitisTarihi;
    std::unique_ptr<TStokService> FStokService;
    kalmora::ui::TGridModel *FSatirlar; // child of the window
    TStokEkstreToplamlari FToplamlar;
    bool FGosterildi = false;
    bool FTamam = false;
    int FNesil = 0; // of the last load: a continuation of an older one is dropped
};
