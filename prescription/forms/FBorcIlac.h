#pragma once

#include "stock/forms/FGunlukStokBelgesi.h"

#include <functional>
#include <memory>

class IProgress;
class QLabel;
class QTextEdit;
class TBorcIlacService;
class THasta;
class TNorvik_cxSearchButtonEdit;
class TStokService;

// "Borç İlaç": the drugs a patient took before the prescription that covers
// them, one document per patient. Every posted or deleted line and every
// pack is saved at once; the rules are the owed-drug service's. The menu
// moves selected lines on, brings prices up to date and reads or writes the
// packs as data-matrix texts.
class TFBorcIlac : public TFGunlukStokBelgesi {
    Q_OBJECT
    Q_PROPERTY(int HastaID READ HastaID WRITE SetHastaID)
public:
    explicit TFBorcIlac(QWidget *aOwner = nullptr);
    ~TFBorcIlac() override;

    TBorcIlacService &Service() const { return *FService; }
    int HastaID() const { return FHastaId; }
    void SetHastaID(int aId) { FHastaIdAcilis = aId; }
    THasta *SeciliHasta() const;
    // The patient chosen (-1: none): its document loaded and shown.
    void HastaSec(int aHastaId);

    TNorvik_cxSearchButtonEdit *sbeHastaID = nullptr;
    QLabel *lblHastaBakiyesi = nullptr;
    QLabel *lblToplamBorcIlac = nullptr;
    QLabel *lblIsaretliToplam = nullptr;
    QLabel *lblMevcut = nullptr;
    QLabel *lblFiyat = nullptr;
    QLabel *lblFiyatTarihi = nullptr;
    QTextEdit *reNotlar = nullptr;

    // The transient ids of the selected rows, in grid order.
    QStringList SeciliSatirlar() const;
    double IsaretliToplam() const;

    void btnPrintClick() override;
    void btnItsOnayClick() override;
    // Queues the owed list as a WhatsApp text to the patient's mobile number.
    void btnWhatsappPaylasClick();
    void btnAileFertleriBakiyeClick();
    void btnAileFertleriBorcIlacClick();
    void btnSahisFatClick();
    // The menu of the owed lines (by the item's name).
    void btnBorcluUrunlerClick();
    void btnBorcluHastalarClick();
    void btnUrunFiyatGuncelleClick();
    void btnReceteOlusturClick();
    void btnPerakendeOlusturClick();
    void btnSeriBilgileriClick();
    void btnSeriKaydetClick();
    void btnSeriDosyadanAlClick(const QString &aDosya = {});
    Q_INVOKABLE bool PublishContext();

protected:
    TStokFisServiceCore &Servis() override;
    QList<kalmora::ui::TGridColumn> Sutunlar() const override;
    QVariantList Satir(const TStokHareketiDto &aDto) const override;
    void GunuAc(const QDateTime &aTarih) override;
    QDateTime BelgeyiAc(int aStokFisId) override;
    QString SatirKaydet(const QVariantList &aValues) override;
    void SatirSil(const QString &aTransientId) override;
    void KodOkundu(int aRow, const TKarekod &aKod) override;
    void UrunSecildi(int aStokId) override;
    void DuzenlemeKontrol(bool aYeni) override;
    void SatirOdaklandi(int aRow) override;
    void YeniSatir(int aRow) override;
    void showEvent(QShowEvent *aEvent) override;

private:
    // The marked lines onto a new document of aPencere after the question
    // ("... %1 aktarılacaktır."); the window shows the stored state again.
    void SecilenleriAktar(const QString &aHedefAdi, const QString &aPencere,
                          const std::function<int(const QStringList &)> &aAktar);
    void UrunGir(int aStokId, const TKarekod &aKod);
    void AltBilgileriYenile();
    QAction *Eylem(const char *aAd, const char *aBaslik, std::function<void()> aIs, QMenu *aMenu);
    QString HastaAdiSoyadi() const;

    std::unique_ptr<TBorcIlacService> FService;
    std::unique_ptr<TStokService> FStokService;
    int FHastaId = -1;
    int FHastaIdAcilis = 0;
    bool FHastaSeciliyor = false;
    QList<QAction *> FHastaEylemleri;
    // Shown while a long document loads (over 500 lines).
    std::unique_ptr<IProgress> FYukleniyor;
};
