#include "app/wiring/Wiring.h"
#include "app/wiring/OrnekBelgeler.h"
#include "main/NorvikApiRaporlari.h"

#include "common/Interaction.h"
#include "db/BackupDatabase.h"
#include "db/DBConnectionChecks.h"
#include "db/DM.h"
#include "db/DatabaseObjects.h"
#include "db/ReleaseCheck.h"
#include "db/TeshisKodlari.h"
#include "db/UpgradeCodeSteps.h"
#include "db/connection/DBConnection.h"
#include "common/ToolsDialogs.h"
#include "db/connection/DataConnection.h"
#include "invoice/EFaturaKullaniciListesi.h"
#include "wholesaler/DepoIndiricileri.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "main/ImsGonderim.h"
#include "main/LorealUrunListesi.h"
#include "main/GirisIsleri.h"
#include "transfer/AktarimArtiklari.h"
#include "db/connection/DeploymentSettings.h"
#include "edoc/EBelgeEntegratoru.h"
#include "edoc/EBelgeService.h"
#include "edoc/EBelgeTools.h"
#include "main/GelenEFaturaIndirme.h"
#include "prescription/EFaturaMukellefi.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "edoc/forms/FEBelgeYonetimi.h"
#include "main/forms/FMain.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/ReceteService.h"
#include "main/SmsGonderimi.h"
#include "report/RaporTasarimDeposu.h"
#include "report/data/CariRaporService.h"
#include "report/forms/FRaporOnizleme.h"
#include "select/FUrunGrubuSec.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

// An entry of a routine table (the start-up chain's) for as long as the
// registration lives; then its former value again.
template <class T>
THookRegistration yerineKoy(T &aYer, T aDeger)
{
    auto onceki = std::make_shared<T>(std::exchange(aYer, std::move(aDeger)));
    return THookRegistration([&aYer, onceki] { aYer = std::move(*onceki); });
}

// Runs an integrator call off the GUI thread: asked there (a card's save),
// through the job runner, whose window holds the user until the answer is
// in, so the save it came from cannot run again under it; on a worker
// thread, where it is.
template <class F>
auto entegratordeCalistir(const QString &aBaslik, F aIs) -> decltype(aIs())
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return aIs();
    std::optional<decltype(aIs())> sonuc;
    Tools::Interaction().RunJob(aBaslik, QStringLiteral("Lütfen bekleyin..."), 0, false,
                                [&](IProgress &) { sonuc.emplace(aIs()); });
    return std::move(*sonuc);
}

// The installation's integrator settings (deployment settings): eFinans's
// ERP code, the services' namespaces and eFinans's state-poll interval; an
// empty namespace or interval keeps the clients' own.
TEntegratorAyarlari erpKoduyla(TEntegratorAyarlari aAyar)
{
    const auto ayar = [](const char *aAd) { return DeploymentSettings::Value(QString::fromLatin1(aAd)).trimmed(); };
    const QString erp = ayar("EFinansErpKodu");
    const QString connector = ayar("EFinansConnectorAdAlani"), earsiv = ayar("EFinansEArsivAdAlani");
    bool sayi = false;
    const int aralik = ayar("EFinansDurumSorguAraligiMs").toInt(&sayi);
    for (TeFinansAyari *f : {&aAyar.EFinansEFatura, &aAyar.EFinansEArsiv}) {
        f->ErpKodu = erp;
        if (!connector.isEmpty())
            f->ConnectorAdAlani = connector;
        if (!earsiv.isEmpty())
            f->EArsivAdAlani = earsiv;
        if (sayi && aralik >= 0)
            f->DurumSorguAraligiMs = aralik;
    }
    if (const QString dp = ayar("DigitalPlanetAdAlani"); !dp.isEmpty())
        aAyar.DigitalPlanet.AdAlani = dp;
    return aAyar;
}

// The integrator of the cached parameters, read at the moment of use.
TEntegratorAyarlari entegratorAyarlari()
{
    TAppManager &app = TAppManager::GetInstance();
    const TProgramParametreleri *p = app.ProgramParametreleri();
    const TEczaneParametreleri *e = app.EczaneParametreleri();
    if (!p || !e)
        throw Exception(QStringLiteral("Program parametreleri yüklenmeden e-Fatura entegratörüne bağlanılamaz."));
    return erpKoduyla(TEntegratorAyarlari::Oku(*p, *e));
}

// The pharmacy's own number asked of eFinans through the installation's
// query account (deployment settings; the password stays in the protected
// installation file).
TEFaturaMukellefi sorguHesabiylaSorgula(const QString &aVergiNo)
{
    const QString adres = DeploymentSettings::Value(QStringLiteral("EFinansSorguAdresi")).trimmed();
    if (adres.isEmpty())
        throw Exception(QStringLiteral("e-Fatura sorgulama hesabı bu kurulumda tanımlı değil."));
    TEntegratorAyarlari ayar;
    ayar.Tip = efktEFinans;
    ayar.EFinansEFatura.WebAdres = adres;
    ayar.EFinansEFatura.Kullanici = DeploymentSettings::Value(QStringLiteral("EFinansSorguKullanici"));
    ayar.EFinansEFatura.Sifre = DeploymentSettings::Value(QStringLiteral("EFinansSorguSifre"));
    ayar.EFinansEFatura.VergiTcNo = DeploymentSettings::Value(QStringLiteral("EFinansSorguVergiNo"));
    ayar = erpKoduyla(std::move(ayar));
    const TMukellefSonucu s = entegratordeCalistir(QStringLiteral("e-Fatura Mükellef Sorgusu"), [&] {
        const std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(ayar);
        return MukellefSorgula(*e, aVergiNo);
    });
    TEFaturaMukellefi m;
    m.Basarili = s.Basarili;
    m.Aciklama = s.Aciklama;
    m.Mevcut = s.Mevcut;
    m.KayitZamani = s.KayitZamani;
    m.Alias = s.Etiket;
    return m;
}

TEFaturaMukellefi mukellefSorgusu(TEFaturaKullanimTipi aEntegrator, const QString &aVergiNo)
{
    TEntegratorAyarlari ayar = entegratorAyarlari();
    ayar.Tip = aEntegrator;
    const TMukellefSonucu s = entegratordeCalistir(QStringLiteral("e-Fatura Mükellef Sorgusu"), [&] {
        const std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(ayar);
        if (!e)
            throw Exception(QStringLiteral("e-Fatura entegratörü seçilmemiş."));
        return MukellefSorgula(*e, aVergiNo);
    });
    TEFaturaMukellefi m;
    m.Basarili = s.Basarili;
    m.Aciklama = s.Aciklama;
    m.Mevcut = s.Mevcut;
    m.KayitZamani = s.KayitZamani;
    m.Alias = s.Etiket;
    return m;
}

// Incoming e-invoices of the chosen integrator, listed by issue date.
class TGelenEFaturaKaynagi : public IGelenEFaturaKaynagi {
public:
    explicit TGelenEFaturaKaynagi(std::unique_ptr<IEBelgeEntegratoru> aEntegrator) : FEntegrator(std::move(aEntegrator)) {}
    QList<TGelenEFaturaBilgisi> Listele(const QDate &aBaslangic) override
    {
        const TInvoiceInfoResultDto r = FEntegrator->GelenFaturalar(aBaslangic, QDate::currentDate());
        if (!r.Basarili())
            throw Exception(r.ResultDescription.isEmpty() ? QStringLiteral("Gelen e-faturalar listelenemedi.")
                                                          : r.ResultDescription);
        QList<TGelenEFaturaBilgisi> l;
        for (const TInvoiceInfoDto &d : r.InvoiceList)
            l.append({d.UUID, d.FaturaNo.isEmpty() ? d.UUID : d.FaturaNo, d.FaturaTarih});
        return l;
    }
    QByteArray Getir(const TGelenEFaturaBilgisi &aFatura) override { return FEntegrator->GelenFaturaGetir(aFatura.Anahtar); }

private:
    std::unique_ptr<IEBelgeEntegratoru> FEntegrator;
};

// The received-document store of the download's own connection, by UUID.
class TGelenEFaturaDeposu : public IGelenEFaturaDeposu {
public:
    explicit TGelenEFaturaDeposu(TDataConnection &aBaglanti) : FManager(aBaglanti.Orm()), FServis(FManager) {}
    bool Kayitli(const TGelenEFaturaBilgisi &aFatura) override { return FServis.GetByUUID(aFatura.Anahtar) != nullptr; }
    void Kaydet(const TGelenEFaturaBilgisi &aFatura, const QByteArray &aBelge) override
    {
        GelenFaturaKaydet(FServis, aFatura.Anahtar, aBelge);
    }

private:
    kalmora::orm::ObjectManager FManager;
    TEBelgeService FServis;
};

} // namespace

namespace kalmora::app {

GelenEFaturalar::TBaglantilar GelenEFaturaBaglantilari(TDataConnection &aBaglanti)
{
    kalmora::orm::ObjectManager manager(aBaglanti.Orm());
    const std::unique_ptr<TProgramParametreleri> p = TProgramParametreleriService(manager).LoadParametre();
    const std::unique_ptr<TEczaneParametreleri> e = TEczaneParametreleriService(manager).LoadParametre();
    GelenEFaturalar::TBaglantilar b;
    if (p && e)
        if (std::unique_ptr<IEBelgeEntegratoru> entegrator = EntegratorOlustur(erpKoduyla(TEntegratorAyarlari::Oku(*p, *e))))
            b.Kaynak = std::make_unique<TGelenEFaturaKaynagi>(std::move(entegrator));
    if (!b.Kaynak)
        throw Exception(QStringLiteral("e-Fatura entegratörü seçilmemiş."));
    b.Depo = std::make_unique<TGelenEFaturaDeposu>(aBaglanti);
    return b;
}


TWiring::TWiring(TDM *aDM, TStack aStack)
{
    if (aStack == WithWindows)
        m_registrations << InstallWindowStack();

    // The design table behind the data module's seeding and restoring of the shipped designs.
    m_registrations << TDM::RaporTasarimDeposuFactory.Install(&RaporTasarimDeposu);
    // The sample documents of the sample data, through the document services.
    m_registrations << OrnekBelgeler::Register();
    // The institution card's recomputation of unbilled prescriptions.
    m_registrations << TReceteService::OranHesaplamaKur();
    // The database objects script of db/ for the connection layer's new databases.
    m_registrations << TDBConnection::DatabaseObjectsScript.Install(&RunDatabaseObjectsScript);
    // A restore brings the data to the program's version through the start-up chain's upgrade.
    m_registrations << TDatabaseBackup::UpgradeDatabase.Install([](const TConnectionConfiguration &aSettings) {
        const auto &upgrade = TStartupServices::Instance().UpgradeDatabase;
        return upgrade && upgrade(aSettings, QStringLiteral("VERİTABANI GÜNCELLEME İŞLEMİ BAŞARISIZ!"));
    });
    // The bulk message window's recipients from the account reports.
    m_registrations << TSmsGonderimi::AliciListesiKaynagiHook.Install([](const TGenelMesajFiltresi &f) {
        TCariRaporService rapor;
        return rapor.GetGenelMesajGonderimListesi(f.BaslangicCariId, f.BitisCariId, f.DogumTarihi.date(),
                                                  f.EvlilikTarihi.date(), f.OzelTarih.date(), f.HesapTipi);
    });
    // The login jobs of the IMS upload and, where a user can answer its
    // questions, of the L'Oréal product list; the list's sell-out posting
    // starts on the main data module's timer.
    m_registrations << TImsGonderim::Register();
    // What a killed transfer left (its new database, its copy of the old
    // file with the patients' data) goes at the start, unless a running
    // transfer owns it.
    m_registrations << TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("AktarimArtiklari"), [](TDataConnection &, const TGirisOrtami &, const std::atomic<bool> &) {
            try {
                if (const auto ayarlar = TDBConnection::LoadConnectionConfiguration())
                    for (const QString &giden : TAktarimArtiklari::Temizle(*ayarlar))
                        qInfo("Yarım kalmış bir aktarımdan kalan silindi: %s", qPrintable(giden));
            } catch (const std::exception &e) {
                qWarning("Yarım kalmış aktarımların kalanları silinemedi: %s", e.what());
            }
        });
    // The customer-information and product-usage reports to the maker's web API.
    m_registrations << NorvikApiRaporlari::Register();
    // The e-invoice integrators: the registered-user check of the cards and
    // windows, and the incoming e-invoices at login (settings read on the
    // download's own connection).
    m_registrations << EFaturaMukellefi::Sorgu.Install(&mukellefSorgusu);
    m_registrations << EFaturaMukellefi::SorguHesabi.Install(&sorguHesabiylaSorgula);
    // Whether the integrator holds a document whose send ended unanswered,
    // asked before its number is freed (the caller runs it on a worker).
    m_registrations << TEBelgeNumaraKaydi::EntegratorSorgusu.Install([](const QString &aUUID, TEBelgeTipi aTip) {
        const std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(entegratorAyarlari());
        if (!e)
            throw Exception(QStringLiteral("e-Fatura entegratörü seçilmemiş; belgenin entegratördeki durumu sorulamadı."));
        return e->GidenBelgeBul(aUUID, aTip == ebtEArsiv || aTip == ebtEArsivInternet);
    });
    // Digital Planet's list of all registered users for "Cari Kartları Kontrol Et".
    m_registrations << EFaturaKullaniciListesi::Indirici.Install([](const QString &aDosya) {
        const TEntegratorAyarlari ayar = entegratorAyarlari();
        entegratordeCalistir(QStringLiteral("e-Fatura Kullanıcı Listesi"), [&] {
            TDigitalPlanetService(ayar.DigitalPlanet).DownloadCustomerFullList(aDosya);
            return true;
        });
    });
    m_registrations << GelenEFaturalar::Register(&GelenEFaturaBaglantilari);
    // "e-Belge Yönetimi" receives with the same steps as the login job.
    m_registrations << TFEBelgeYonetimi::GelenFaturaAlici.Install(
        [](TDataConnection &aBaglanti, const QDate &aBaslangic, QStringList &aHatalar, const std::atomic<bool> &aDur) {
            GelenEFaturalar::TBaglantilar b = GelenEFaturaBaglantilari(aBaglanti);
            const TGelenEFaturaSonucu s = GelenEFaturalariIndir(*b.Kaynak, *b.Depo, aBaslangic, aDur);
            aHatalar = s.Hatalar;
            return s.Kaydedilen;
        });
    // The clients of the wholesalers' e-invoice services in the downloader factory.
    m_registrations << kalmora::wholesaler::TDepoIndiricileri::Register();
    if (aStack == WithWindows)
        m_registrations << TLorealUrunListesi::Register(
            [] {
                return TFUrunGrubuSec::Execute(TFMain::FMain(),
                                               QStringLiteral("Loreal Ürünler İçin Ürün Grubu Seçimi"));
            },
            [dm = aDM] {
                if (dm && dm->TimerLoreal())
                    dm->TimerLoreal()->start();
            });
    if (!aDM)
        return;
    TDM *dm = aDM;
    // The start-up chain's schema flag and a new database's addresses are the module's.
    TStartupServices &startup = TStartupServices::Instance();
    m_registrations << yerineKoy(startup.SetDatabaseSchemeIsValid,
                                 std::function<void(bool)>([dm](bool aGecerli) { dm->SetDatabaseSchemeIsValid(aGecerli); }));
    m_registrations << yerineKoy(startup.ImportAdresler,
                                 TStartupServices::TCreationStep([dm](const QString &, TDataConnection &aBaglanti) {
                                     kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                                     // A long list: the creation's progress hears each line.
                                     dm->AdresVerileriniAktar(manager, [](int aSatir, int aToplam) {
                                         TDBConnectionChecks::ReportCreationProgress(QStringLiteral("Adresler yazılıyor"),
                                                                                     aSatir, aToplam);
                                     });
                                 }));
    // The preview's "restore the default design" from the module's stores.
    m_registrations << TFRaporOnizleme::VarsayilanTasarimYazici.Install(
        [dm](const QString &aBolum, const QString &aTasarim) { return dm->StoreDesignsToDatabase(aBolum, aTasarim); });
    // The stored diagnosis list and report designs of the main data module.
    m_registrations << TTeshisKodlari::Source.Install(
        [dm] { return dm->mxsGenel().Content(QStringLiteral("TeshisKodlari")).value_or(QByteArray()); });
    m_registrations << TUpgradeCodeSteps::StoreDesignsToDatabase.Install(
        [dm](kalmora::orm::Connection &aConnection, const QString &aSection, const QString &aDesign) {
            return dm->StoreDesignsToDatabase(aSection, aDesign, &aConnection);
        });
    // The release check's notifications as the main data module's pop-ups.
    // The release download's progress on the main window's status bar.
    m_registrations << dm->ReleaseCheck().MainFormMessage.Install(&TFMain::PostMainFormMessage);
    m_registrations << dm->ReleaseCheck().Notifier.Install([dm](TReleaseCheck::TNotificationKind aKind,
                                                                const QString &aTitle, const QString &aHint,
                                                                int aTimeOut, int aHeight) {
        switch (aKind) {
        case TReleaseCheck::TNotificationKind::Success:
            dm->ShowSuccessNotification(aTitle, aHint, aTimeOut, aHeight);
            break;
        case TReleaseCheck::TNotificationKind::Info:
            dm->ShowInfoNotification(aTitle, aHint, aTimeOut);
            break;
        case TReleaseCheck::TNotificationKind::Error:
            dm->ShowErrorNotification(aTitle, aHint, aTimeOut);
            break;
        }
    });
}

TWiring::~TWiring() = default;

} // namespace kalmora::app
