#pragma once

#include "ui/FRepoSecim.h"

#include <QVariantMap>

#include <memory>
#include <vector>

class QComboBox;
class TCKBHareketService;
class TKurum;
class TKurumService;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TNorvik_cxTextEdit;
class TReceteService;
class TResmiFaturaService;

// "Kesilen Faturalar": one institution's issued invoices of a date range,
// paid or unpaid, by printout number; new and edited through the
// institution-invoice dialog, deleted while unsent (one registered at Cetas
// only through the Cetas client), cancelled through the integrator, the
// payment state toggled (the collection movement booked or removed), the
// e-archive portal and the prescription printouts.
class TFKesilenFaturalar : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFKesilenFaturalar(QWidget *aOwner = nullptr);
    ~TFKesilenFaturalar() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    TResmiFaturaService &Service() const { return *FService; }

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr, *dtBitisTarihi = nullptr;
    QComboBox *cbxOdemeDurumu = nullptr;
    TNorvik_cxSearchButtonEdit *sbeKurumKartID = nullptr;
    TNorvik_cxTextEdit *edtDokumNo = nullptr;
    QAction *btnYenile = nullptr, *btnOnayDurumGuncelle = nullptr, *btnMedicalFatura = nullptr,
            *btnSgkFatura = nullptr, *btnOptikFatura = nullptr, *btnIptal = nullptr, *btnFaturaYazdir = nullptr,
            *btnEArsivGiris = nullptr, *btnHesapliReceteDokumu = nullptr, *btnOdemeDurumuDegistir = nullptr,
            *btnFaturaReceteListesi = nullptr;

    // The printouts of the focused invoice's prescriptions (a Cetas invoice
    // with its stored amounts, any other calculated), design aTasarimAdi.
    void CetasReceteDokumuYazdir(const QString &aTasarimAdi);
    void HesapliReceteDokumuYazdir(const QString &aTasarimAdi);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;

private:
    // The chosen institution, not yet known as an e-invoice user, asked of
    // the integrator and marked when it is one.
    void KayitKontrolu();
    QVariant Alan(int aRow, const QString &aAd) const;
    int OdakSatir() const;
    TKurum *SeciliKurum() const;
    void CetasKolonlariniAyarla();
    void ButonDurumlariniAyarla();
    void YeniFatura(int aKurumTipi);
    void IptalEt();
    void OnayDurumGuncelle();
    void OdemeDurumuDegistir();
    void EArsivGiris();
    void FaturaYazdir();
    void ListeYazdir();
    bool SilCetas(class TResmiFatura *aFatura);

    std::unique_ptr<TResmiFaturaService> FService;
    std::unique_ptr<TKurumService> FKurumService;
    std::unique_ptr<TCKBHareketService> FCKBHareketService;
    std::unique_ptr<TReceteService> FReceteService;
    QStringList FAlanlar;
    bool FGosterildi = false;
    bool FYukleniyor = false;
};
