#pragma once

#include "data/RaporDto.h"
#include "data/ResmiFaturaDto.h"
#include "ui/FRepoHareket.h"

#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TResmiFaturaService;
namespace kalmora::ui {
class TGridModel;
}

// The lines an opener hands to the person's invoice: made by the opener,
// taken over by the window (ResmiFaturaHareketDtoListPointer).
using TResmiFaturaHareketDtoList = std::vector<TResmiFaturaHareketDto>;

// "Satış / Şahıs Faturası": an invoice to a person or an account. Every
// posted or deleted line saves the invoice; the arithmetic, numbering,
// read-only rule of a sent invoice and the local cancel are the service's.
class TFResmiFatura : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr ResmiFaturaHareketDtoListPointer READ ListePointer WRITE SetListePointer)
    Q_PROPERTY(int OwnerStokFisTipi MEMBER FOwnerStokFisTipi)
    Q_PROPERTY(int SelectedCariID MEMBER FSelectedCariID)
public:
    explicit TFResmiFatura(QWidget *aOwner = nullptr);
    ~TFResmiFatura() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;
    void btnDeleteClick() override;
    void btnPrintClick() override {}
    void btnFaturaYazdirClick();
    void btnIptalClick();
    // "E-Arşiv Portal": the saved invoice's amounts by VAT rate to the portal window.
    void btnEArsivGirisClick();
    // "Seçim": a saved invoice of the party (or of the default account) reopened.
    void btnSelectClick() override;
    // The invoice's portal record: the tax number typed, the party's title,
    // one line per VAT rate with the rate's net amount.
    TEArsivPortalDto EArsivPortalKaydi() const;

    TResmiFaturaService &Service() const { return *FService; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    // The window's state of the invoice: editable, or read-only with the banner.
    bool Degistirilebilir() const;

    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    QLineEdit *edtSeriNo = nullptr, *edtAdres1 = nullptr, *edtAdres2 = nullptr, *edtIlce = nullptr, *edtSehir = nullptr,
              *edtVergiDairesi = nullptr, *edtVergiNumarasi = nullptr, *edtEMail = nullptr;
    QSpinBox *sedFaturaNo = nullptr;
    TNorvik_cxDateEdit *dedTarih = nullptr;
    QComboBox *cbxKdvDurumu = nullptr, *cbxEBelgeTipi = nullptr, *cbxEBelgeGonderimSekli = nullptr;
    QGroupBox *gbxEBelge = nullptr;
    QDoubleSpinBox *sedIsk1 = nullptr, *sedIsk2 = nullptr;
    QLineEdit *cedIskTutar1 = nullptr, *cedIskTutar2 = nullptr, *cedToplam = nullptr, *cedNetTutar = nullptr,
              *cedKdvTutar = nullptr;
    QPlainTextEdit *memoNotlar = nullptr;
    QLabel *pnlOnaylanmis = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    friend class TResmiFaturaSatirKaynagi;
    quintptr ListePointer() const { return quintptr(FAcanSatirlar.get()); }
    void SetListePointer(quintptr aPointer) noexcept;
    void Goster();
    void Al();
    void CariDegisti();
    void CariAta(int aCariId);
    void AcanSatirlariEkle();
    void SatirlariYukle();
    void Toplamlar();
    void Kaydet();
    void Durumlar();
    // The registered-user check of the party with aVergiNo (Part of choosing a
    // party, and of a tax number typed to its end).
    void MukellefKontrol(const QString &aVergiNo);
    // The day's e-archive limit of the party reached on aTarih: asked
    // whether to go to the portal; true when the portal was opened.
    bool EArsivLimitiSor(const QDateTime &aTarih);
    // "E-Arşiv Portal" full, "Fatura Basım" grey while the limit is reached; the reverse otherwise.
    void PortalVurgusu(bool aLimitte);
    // The line being typed computed and counted in the totals before it is posted.
    void SatirOnizle(int aRow);
    // A line left without posting: the invoice as it was.
    void OnizlemeyiGeriAl();

    std::unique_ptr<TResmiFaturaService> FService;
    std::unique_ptr<TResmiFaturaHareketDtoList> FAcanSatirlar;
    int FOwnerStokFisTipi = 0;
    int FSelectedCariID = -1;
    bool FGosterildi = false;
    bool FYukleniyor = false;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
    QAction *FbtnIptal = nullptr;
    QAction *FbtnFaturaYazdir = nullptr;
    QAction *FbtnEArsivGiris = nullptr;
    bool FOnizleniyor = false;   // SatirOnizle is writing the row
    QString FOnizlemeSatiri;     // transient id of the line counted before its post
    bool FOnizlemeYeni = false;  // that line was added for the preview
    int FOnizlemeRow = -1;
};
