#pragma once

#include "ui/FRepoKart.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class ISearchButtonEditProviderInterface;
class QFormLayout;
class TCariService;
class TDoktorService;
class TEczaneParametreleri;
class TEczaneParametreleriService;
class TKurumSearchButtonProvider;
class TKurumService;
class TNorvik_cxEntityComboBox;
class TNorvik_cxSearchButtonEdit;
class TStokUrunGrubuService;

// "Eczane Tanımları": the pharmacy parameters on pages of a card. The model is
// loaded each time the window is shown and saved through the parameter
// service, after which the application manager's copy is loaded again.
class TFEczane : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFEczane(QWidget *aOwner = nullptr);
    ~TFEczane() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    // The edited model (null before the window was shown).
    TEczaneParametreleri *Model() const { return FModel.get(); }
    // Loads the model and shows it.
    void LoadModel();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void SaveEntity() override;

private:
    // A default institution card of a page: its search edit and the member holding its id.
    struct TKurumKarti {
        const char *Ad;
        const char16_t *Baslik;
        int TEczaneParametreleri::*Uye;
    };

    void BuildPages();
    void GenelSayfasi();
    void SecenekSayfasi();
    void OnDegerSayfasi();
    void OzelGrupSayfasi();
    void AktarimSayfasi();
    void ItsSayfasi();
    void OzelSigortaSayfasi();
    void BankaSayfasi();
    void VademecumSayfasi();
    void ServisSayfasi();
    void UtsSayfasi();
    void DugmeleriBagla();
    // The institutions' search, one for every institution card of the window.
    std::shared_ptr<TKurumSearchButtonProvider> Kurumlar();
    void KurumKartlari(QFormLayout *aForm, std::initializer_list<TKurumKarti> aKartlar);
    TNorvik_cxSearchButtonEdit *KartAramasi(QFormLayout *aForm, const char *aName, const QString &aCaption,
                                            std::shared_ptr<ISearchButtonEditProviderInterface> aProvider);
    TNorvik_cxEntityComboBox *UrunGrubuListesi(QFormLayout *aForm, const char *aName, const QString &aCaption);
    // The VAT rates that are not negative as the medical supplies' choices, the first chosen.
    void KdvOranlariniDoldur(const TEczaneParametreleri &aParametreler);
    void MediClaimSecildi();
    void MediClaimHesabinaYaz();
    // Group captions of one card kind cleared since loading: asks once.
    bool OzelGrupOnay(const QString &aBuyuk, const QString &aKucuk, const QStringList &aMembers) const;
    void MusteriBilgisiDegistiyse() const;
    // "Yenile" / "Ayarları Yenile": the service addresses from the maker's list.
    void AdresleriYenile();
    void ServisYok(const QString &aNe) const;
    void EFaturaKontrol();

    std::unique_ptr<TEczaneParametreleriService> FService;
    // The services of the default cards' searches and of the product groups.
    std::unique_ptr<TDoktorService> FDoktorService;
    std::unique_ptr<TKurumService> FKurumService;
    std::unique_ptr<TCariService> FCariService;
    std::unique_ptr<TStokUrunGrubuService> FUrunGrubuService;
    std::unique_ptr<TEczaneParametreleri> FModel;
    QHash<QString, QVariant> FYuklenen; // the model as loaded, for the save of what changed
    // Each default card's search edit with the member holding its id.
    QList<std::pair<TNorvik_cxSearchButtonEdit *, int TEczaneParametreleri::*>> FKartlar;
    std::shared_ptr<TKurumSearchButtonProvider> FKurumlar;
    bool FLoaded = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
