#pragma once

#include "main/SmsGonderimi.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QComboBox;
class THastaService;
class TSmsMesajPaneli;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;

// "İlacı Bitecek Hastalara Hatırlatma": the patients whose medication ends
// in a period, and one reminder filled for each ("[\"ILACADI\"]",
// "[\"ILAC_BIT_TARIH\"]", the card's real balance for "[\"BAKIYE\"]") and sent
// as one batch with the bulk-message window's steps (TSmsGonderimi): the
// opt-outs left out, no question while the credit covers the numbers, no
// rows left when a question is declined or the gateway refuses.
class TFIlaciBitecekHastalaraHatirlatma : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFIlaciBitecekHastalaraHatirlatma(QWidget *aOwner = nullptr);
    ~TFIlaciBitecekHastalaraHatirlatma() override;

    void btnShowReportClick() override;
    void btnSmsGonderClick();
    // The rows as the send reads them (the earlier program's patients by
    // their migrated card).
    QList<TGenelMesajGonderimDto> MesajGonderimListesi();
    int Kontor() const;


    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    QComboBox *lcbHareketTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // With aEskiler: the earlier program's rows keep their old id (marked
    // there, one flag per row) for the sending worker to translate.
    QList<TGenelMesajGonderimDto> MesajGonderimListesi(QList<bool> *aEskiler);
    // The row's patient card (the migrated one for an earlier program's row); 0 without one.
    int HastaId(int aRow);

    std::unique_ptr<THastaService> FHastaService;
    TSmsMesajPaneli *FMesaj = nullptr;
    bool FShown = false;
};
