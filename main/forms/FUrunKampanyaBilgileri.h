#pragma once

#include "main/SmsGonderimi.h"
#include "report/stock/forms/StokRaporEkrani.h"

class TNorvik_cxDateEdit;
class TSmsMesajPaneli;
class TNorvik_cxEntityCheckComboBox;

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
    void btnSmsGonderClick();
    // The focused row's card into the context list ("ActiveCariID",
    // "ActiveCariGrup"); false when there is none.
    bool PublishContext() override;

    // The listed rows as the send reads them.
    const QList<TGenelMesajGonderimDto> &MesajGonderimListesi() const { return *FMesajGonderimListesi; }
    int Kontor() const;

    QString InitialHastaIdList;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicUrunAdi = nullptr;
    TRaporAralikKutusu *lcbBitisUrunAdi = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // Shared with the grid's rows, which edit it.
    std::shared_ptr<QList<TGenelMesajGonderimDto>> FMesajGonderimListesi =
        std::make_shared<QList<TGenelMesajGonderimDto>>();
    TSmsMesajPaneli *FMesaj = nullptr;
    bool FShown = false;
};
