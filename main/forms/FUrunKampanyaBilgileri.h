#pragma once

#include "main/SmsGonderimi.h"
#include "report/stock/forms/StokRaporEkrani.h"

class QAction;
class QComboBox;
class QLineEdit;
class QToolButton;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxMemo;
class TSmsService;

// "Ürün Kampanya Bilgileri": the patients who bought the chosen products
// in a period, and one campaign text filled for each and sent as one batch
// with the bulk-message window's steps (TSmsGonderimi). Opened from the
// main menu, or from the running-out list with the patients it marked
// (InitialHastaIdList), which are listed at once. The account is asked
// through TSmsGonderimi::HesapSor; the template list and the delivery
// report open by class name.
class TFUrunKampanyaBilgileri : public TFStokRaporEkrani {
    Q_OBJECT
    // Patient ids, each followed by "," ("12,15,").
    Q_PROPERTY(QString InitialHastaIdList MEMBER InitialHastaIdList)
public:
    explicit TFUrunKampanyaBilgileri(QWidget *aOwner = nullptr);
    ~TFUrunKampanyaBilgileri() override;

    void btnShowReportClick() override;
    // Asks for the gateway account and reads its credit.
    void HesapSor();
    void MesajSecimiClick();
    void btnSmsGonderClick();
    void btnSmsGonderimRaporuClick();
    // The focused row's card into the context list ("ActiveCariID",
    // "ActiveCariGrup"); false when there is none.
    bool PublishContext() override;

    // The listed rows as the send reads them.
    const QList<TGenelMesajGonderimDto> &MesajGonderimListesi() const { return *FMesajGonderimListesi; }
    int Kontor() const { return FKontor; }

    QString InitialHastaIdList;
    QString SMS_User;
    QString SMS_Pass;
    QString SMS_Bayi;
    QString SMS_SenderName;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicUrunAdi = nullptr;
    TRaporAralikKutusu *lcbBitisUrunAdi = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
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
    bool CheckSmsSendInput();
    void KontorOku();

    std::unique_ptr<TSmsService> FSmsService;
    // Shared with the grid's rows, which edit it.
    std::shared_ptr<QList<TGenelMesajGonderimDto>> FMesajGonderimListesi =
        std::make_shared<QList<TGenelMesajGonderimDto>>();
    int FKontor = 0;
    bool FShown = false;
};
