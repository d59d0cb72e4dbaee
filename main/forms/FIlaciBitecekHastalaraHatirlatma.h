#pragma once

#include "main/SmsGonderimi.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QToolButton;
class THastaService;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxMemo;
class TSmsService;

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
    void HesapSor();
    void MesajSecimiClick();
    void btnSmsGonderClick();
    void btnSmsGonderimRaporuClick();
    // The rows as the send reads them (the earlier program's patients by
    // their migrated card).
    QList<TGenelMesajGonderimDto> MesajGonderimListesi();
    int Kontor() const { return FKontor; }

    QString SMS_User;
    QString SMS_Pass;
    QString SMS_Bayi;
    QString SMS_SenderName;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    QComboBox *lcbHareketTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    QComboBox *sbeSmsIzah = nullptr;
    QToolButton *btnSmsIzah = nullptr;
    QLineEdit *ecbSmsGonderen = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxSmsGonCep = nullptr;
    TNorvik_cxMemo *mmSmsIcerik = nullptr;
    QLineEdit *ceKontorMiktari = nullptr;
    QAction *btnSmsGonder = nullptr;
    QAction *btnSmsGonderimRaporu = nullptr;

    static constexpr int MesajUzunlugu = 160;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // With aEskiler: the earlier program's rows keep their old id (marked
    // there, one flag per row) for the sending worker to translate.
    QList<TGenelMesajGonderimDto> MesajGonderimListesi(QList<bool> *aEskiler);
    bool CheckSmsSendInput();
    void KontorOku();
    // The row's patient card (the migrated one for an earlier program's row); 0 without one.
    int HastaId(int aRow);

    std::unique_ptr<TSmsService> FSmsService;
    std::unique_ptr<THastaService> FHastaService;
    int FKontor = 0;
    bool FShown = false;
};
