#include "main/GirisIsleri.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/DovizService.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "db/BackupDatabase.h"
#include "db/DM.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "main/ReferansDosyaIndirme.h"
#include "platform/orm/ObjectManager.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/FiyatSunucusu.h"
#include "stock/SeriMiadYedekService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QThread>
#include <QUrl>

namespace {

struct TSlot {
    TGirisIsleri::TIs Is;
    TGirisIsleri::TArkaPlanIsi ArkaPlan;
};

using TOrtam = TGirisOrtami;

bool herZaman(const TOrtam &) { return true; }
bool semaGecerli(const TOrtam &o) { return o.SemaGecerli; }
bool yerel(const TOrtam &o) { return o.YerelSurucu; }
bool semaVeYerel(const TOrtam &o) { return o.SemaGecerli && o.YerelSurucu; }
// The reference lists: not in service or data-transfer mode, only from a local drive.
bool referansListesi(const TOrtam &o) { return o.SemaGecerli && !o.ServisModu && !o.AktarimModu && o.YerelSurucu; }

// "YeniNeVar.pdf": opened once at the first start after it changed.
void yeniNeVar(const TOrtam &)
{
    TAppManager &app = TAppManager::GetInstance();
    const QString dosya = app.DataPath() + QStringLiteral("YeniNeVar.pdf");
    QString ozet = QStringLiteral("-");
    QFile f(dosya);
    const bool var = f.open(QIODevice::ReadOnly);
    if (var) {
        QCryptographicHash h(QCryptographicHash::Md5);
        h.addData(&f);
        ozet = QString::fromLatin1(h.result().toHex().toUpper());
    }
    const TProgramParametreleri *p = app.ProgramParametreleri();
    if (p && p->YeniNeVarReleasedFileHashCode == ozet)
        return;
    TProgramParametreleriService().UpdateParametre(
        [&](TProgramParametreleri &m) { m.YeniNeVarReleasedFileHashCode = ozet; });
    app.ProgramParametreleriniYukle();
    if (var)
        QDesktopServices::openUrl(QUrl::fromLocalFile(dosya));
}

void kdvDegisimYedegi(const TOrtam &o)
{
    if (!o.KdvDegisimCalistir)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("KDV Değişimi öncesi yedek almanız önerilir. Yedek almak istiyor musunuz?"),
                                   mbYes))
        return;
    TDatabaseBackup::BackupDatabase(nullptr,
                                    TDatabaseBackup::BackupFolder() + TDatabaseBackup::GenerateBackupFilename(),
                                    true, true, true, false);
}

void seriYedekTemizligi(const TOrtam &)
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p || p->SerialSaveDate < 1)
        return;
    TSeriMiadYedekService().DeleteSeriMiadByTarih(QDateTime(QDate::currentDate().addDays(-p->SerialSaveDate), QTime()));
}

void dovizKurlari(TDataConnection &aBaglanti, const TOrtam &, const std::atomic<bool> &)
{
    TGirisIsleri::DovizKurlariniAl(aBaglanti, Tools::TCMBGunlukKurAdresi());
}

// The maker's file server: the address list, the active-substance list, the
// price chain, the two reference lists and today's EK-2D file, in that order.
void referansDosyalari(TDataConnection &aBaglanti, const TOrtam &o, const std::atomic<bool> &aDur)
{
    const TFiyatSunucusu sunucu(TFiyatSunucusu::AyarliAdres());
    TReferansDosyaIndirme indirme(aBaglanti.Orm(), sunucu, Tools::GetProgramDataPath());
    const bool tumListe = o.Arguments.contains(QStringLiteral("/fiyat-dosya-kontrolu"), Qt::CaseInsensitive);
    const TReferansDosyaIndirme::TGirisSonucu sonuc =
        indirme.GirisIsleri(tumListe, {}, [&aDur](int, int) { return !aDur.load(); });
    if (!sonuc.Hatalar.isEmpty())
        TGirisIsleri::ArkaPlandanBildir(QStringLiteral("Dosya İndirme"), sonuc.Hatalar.join(QLatin1Char('\n')));
    if (!sonuc.Ek2dDosyasi.isEmpty()) {
        const TNotification n = TGirisIsleri::Ek2dBildirimi(sonuc.Ek2dDosyasi);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [n] { Tools::Interaction().Notify(n); }, Qt::QueuedConnection);
    }
}

void kdvDegisimi(const TOrtam &o)
{
    // The flag stays set: the VAT change clears it when it has run through.
    if (o.KdvDegisimCalistir && o.KdvDegisimiAc)
        o.KdvDegisimiAc(o.IlacDisiOtomatik);
}

void kdvOranlari(const TOrtam &)
{
    TEczaneParametreleriService().UpdateParametre([](TEczaneParametreleri &p) {
        p.Kdv6 = 10;
        p.Kdv7 = 20;
    });
    TAppManager::GetInstance().EczaneParametreleriniYukle();
}

QHash<QString, TSlot> &isYuvalari()
{
    static QHash<QString, TSlot> s = [] {
        QHash<QString, TSlot> d;
        for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar())
            d.insert(t.Ad, {});
        d[QStringLiteral("OtomatikYedek")].Is = [](const TOrtam &) { TDatabaseBackup::CheckAutoBackup(ysklProgGiris); };
        d[QStringLiteral("KdvDegisimYedegi")].Is = kdvDegisimYedegi;
        d[QStringLiteral("PerakendeBildirimi")].Is = [](const TOrtam &) { TGirisIsleri::PerakendeBildirimi(); };
        d[QStringLiteral("RaporTasarimlari")].Is = [](const TOrtam &o) {
            if (o.DM) {
                o.DM->StoreReportDesignsToDatabase(false);
                o.DM->StoreFormReportDesignsToDatabase(false);
            }
        };
        d[QStringLiteral("SurumKontrolu")].Is = [](const TOrtam &o) {
            if (o.DM)
                o.DM->CheckNewReleases(true, true);
        };
        d[QStringLiteral("SeriYedekTemizligi")].Is = seriYedekTemizligi;
        d[QStringLiteral("DovizKurlari")].ArkaPlan = dovizKurlari;
        d[QStringLiteral("AdresListesi")].ArkaPlan = referansDosyalari;
        d[QStringLiteral("YeniNeVar")].Is = yeniNeVar;
        d[QStringLiteral("KdvDegisimi")].Is = kdvDegisimi;
        d[QStringLiteral("KdvOranlari")].Is = kdvOranlari;
        return d;
    }();
    return s;
}

TSlot &slotOf(const QString &aAd)
{
    auto it = isYuvalari().find(aAd);
    if (it == isYuvalari().end())
        throw Exception(QStringLiteral("Girişte çalışan böyle bir iş yok: %1").arg(aAd));
    return *it;
}

} // namespace

const QList<TGirisIsleri::TTanim> &TGirisIsleri::Tanimlar()
{
    static const QList<TTanim> t = {
        {QStringLiteral("OtomatikYedek"), herZaman},
        // Reminders: the reports' questions, the retail list at start, the birthdays.
        {QStringLiteral("HatirlatmaRaporlari"), semaGecerli},
        {QStringLiteral("PerakendeSatislar"), semaGecerli},
        {QStringLiteral("DogumGunleri"), semaGecerli},
        // Asked in the background; its window, if any, shows on the program's thread.
        {QStringLiteral("Duyuru"), semaGecerli, true},
        {QStringLiteral("KdvDegisimYedegi"), semaGecerli},
        // Downloaded in the background; the import then runs on the program's thread.
        {QStringLiteral("LorealListesi"), [](const TOrtam &o) { return o.SemaGecerli && !o.AktarimModu; }, true},
        {QStringLiteral("PerakendeBildirimi"),
         [](const TOrtam &o) { return semaVeYerel(o) && o.PerIslemSekli == pobAcilistaBildir; }},
        {QStringLiteral("IMSKontrol"), semaGecerli, true},
        {QStringLiteral("FiyatDosyaKontrolu"),
         [](const TOrtam &o) {
             return o.SemaGecerli && o.Arguments.contains(QStringLiteral("/fiyat-dosya-kontrolu"), Qt::CaseInsensitive);
         }},
        // The downloads run as one background job in this slot, in their own
        // order (address list, active substances, price chain, reference lists).
        {QStringLiteral("AdresListesi"), semaVeYerel, true},
        {QStringLiteral("EtkenMaddeListesi"), referansListesi},
        {QStringLiteral("RenkliReceteListesi"), referansListesi},
        {QStringLiteral("RaporTasarimlari"), semaGecerli},
        {QStringLiteral("SurumKontrolu"), semaGecerli},
        {QStringLiteral("Haberler"), semaGecerli},
        {QStringLiteral("SeriYedekTemizligi"), semaGecerli},
        // What a killed transfer left behind, on the main computer.
        {QStringLiteral("AktarimArtiklari"), semaVeYerel, true},
        {QStringLiteral("DovizKurlari"), yerel, true},
        {QStringLiteral("YeniNeVar"), herZaman},
        {QStringLiteral("ChatIstemcisi"), herZaman},
        {QStringLiteral("MusteriBilgisi"), herZaman, true},
        {QStringLiteral("UrunKullanimi"), herZaman, true},
        {QStringLiteral("GelenEFaturalar"), [](const TOrtam &o) { return o.EFaturaKullanimTipi != efktKullanilmayacak; },
         true},
        {QStringLiteral("KdvDegisimi"), herZaman},
        {QStringLiteral("KdvOranlari"), herZaman},
    };
    return t;
}

THookRegistration TGirisIsleri::Register(const QString &aAd, TIs aIs)
{
    TIs previous = std::exchange(slotOf(aAd).Is, std::move(aIs));
    return THookRegistration([aAd, previous = std::move(previous)] { slotOf(aAd).Is = previous; });
}

THookRegistration TGirisIsleri::RegisterArkaPlan(const QString &aAd, TArkaPlanIsi aIs)
{
    TArkaPlanIsi previous = std::exchange(slotOf(aAd).ArkaPlan, std::move(aIs));
    return THookRegistration([aAd, previous = std::move(previous)] { slotOf(aAd).ArkaPlan = previous; });
}

bool TGirisIsleri::Dolu(const QString &aAd)
{
    const TSlot &s = slotOf(aAd);
    return s.Is || s.ArkaPlan;
}

TGirisOrtami TGirisOrtami::Program(TDM *aDM)
{
    TAppManager &app = TAppManager::GetInstance();
    TGirisOrtami o;
    o.MedulaModu = app.IsInMedulaMode();
    o.YerelSurucu = app.IsRunningFromLocalDrive();
    o.ServisModu = app.IsInServiceMode();
    o.AktarimModu = app.IsInDataTransferMode();
    o.Arguments = QCoreApplication::arguments();
    o.DM = aDM;
    if (const TKullanici *k = app.AktifKullanici())
        o.KullaniciKodu = k->Kod();
    o.SemaGecerli = aDM && aDM->DatabaseSchemeIsValid();
    if (const TEczaneParametreleri *p = app.EczaneParametreleri()) {
        o.PerIslemSekli = p->PerIslemSekli;
        o.KdvDegisimCalistir = p->KdvDegisimCalistir;
    }
    if (const TProgramParametreleri *p = app.ProgramParametreleri()) {
        o.EFaturaKullanimTipi = p->EFaturaKullanimTipi;
        o.IlacDisiOtomatik = p->IlacDisiOtomatik;
        o.EFaturaBaslangic = p->EFaturaTarih.date();
    }
    try {
        o.BaglantiDizesi = TDBConnection::GetInstance().ConnectionString();
    } catch (const std::exception &e) {
        qWarning().noquote() << e.what();
    }
    return o;
}

TGirisIsleri::~TGirisIsleri()
{
    FDur = true;
    Bekle();
}

void TGirisIsleri::Bekle()
{
    // A job's question that the program's thread has not shown yet is
    // answered unattended while it waits here (it could not show it).
    const bool programThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (programThread)
        Tools::SetProgramThreadWaiting(true);
    for (std::thread &t : FThreads)
        if (t.joinable())
            t.join();
    FThreads.clear();
    if (programThread)
        Tools::SetProgramThreadWaiting(false);
}

QStringList TGirisIsleri::Calistir(const TGirisOrtami &aOrtam)
{
    QStringList calisan;
    if (aOrtam.MedulaModu)
        return calisan;
    for (const TTanim &t : Tanimlar()) {
        const TSlot &s = isYuvalari().value(t.Ad);
        if (!t.Kosul(aOrtam) || (t.ArkaPlan ? !s.ArkaPlan : !s.Is))
            continue;
        calisan << t.Ad;
        try {
            if (!t.ArkaPlan) {
                s.Is(aOrtam);
                continue;
            }
            if (aOrtam.BaglantiDizesi.isEmpty())
                throw Exception(QStringLiteral("Bağlantı ayarları yok."));
            TGirisOrtami kopya = aOrtam;
            kopya.DM = nullptr;
            kopya.KdvDegisimiAc = nullptr;
            FThreads.emplace_back([is = s.ArkaPlan, kopya, ad = t.Ad, this] {
                try {
                    TDataConnection baglanti(kopya.BaglantiDizesi);
                    baglanti.Connect();
                    is(baglanti, kopya, FDur);
                } catch (const std::exception &e) {
                    qWarning().noquote() << ad << e.what();
                }
            });
        } catch (const std::exception &e) {
            qWarning().noquote() << t.Ad << e.what();
        }
    }
    return calisan;
}

bool TGirisIsleri::Calistir(const QString &aAd, const TGirisOrtami &aOrtam)
{
    if (aOrtam.MedulaModu)
        return false;
    for (const TTanim &t : Tanimlar()) {
        if (t.Ad != aAd)
            continue;
        const TSlot &s = isYuvalari().value(t.Ad);
        if (t.ArkaPlan || !s.Is || !t.Kosul(aOrtam))
            return false;
        try {
            s.Is(aOrtam);
        } catch (const std::exception &e) {
            qWarning().noquote() << t.Ad << e.what();
        }
        return true;
    }
    throw Exception(QStringLiteral("Bilinmeyen giriş işi: %1").arg(aAd));
}

void TGirisIsleri::PerakendeBildirimi()
{
    QStringList satirlar;
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("ITS Bildirim"), QStringLiteral("ITS Bildirim"), 0, false,
        [&satirlar](TDataConnection &aBaglanti, IProgress &) {
            kalmora::orm::ObjectManager manager(aBaglanti.Orm());
            satirlar = TSeriMiadHareketService(manager).PerakendeCikislariBildir();
        });
    if (!satirlar.isEmpty())
        Tools::MessageDialog(QStringLiteral("ITS Bildirim"), satirlar.join(QStringLiteral("\r\n")));
}

void TGirisIsleri::DovizKurlariniAl(TDataConnection &aBaglanti, const QUrl &aAdres)
{
    try {
        const QList<Tools::TKurBilgisiDto> kurlar = Tools::GetTCMBGunlukKur(QString(), aAdres);
        kalmora::orm::ObjectManager manager(aBaglanti.Orm());
        TDovizService service(manager);
        const QDateTime bugun(QDate::currentDate(), QTime());
        for (const Tools::TKurBilgisiDto &k : kurlar)
            service.AddUpdateKurDegeri(k.CurrencyCode, k.CurrencyName, bugun, k.CurrencyValue);
    } catch (const std::exception &e) {
        // Offline is an everyday state: a notice, never a box at every login.
        ArkaPlandanBildir(QStringLiteral("Döviz Kurları"), QString::fromUtf8(e.what()));
    }
}

TNotification TGirisIsleri::Ek2dBildirimi(const QString &aDosya)
{
    TNotification n;
    n.Title = QStringLiteral("EK-2D dosyası alındı");
    n.Text = QStringLiteral("\rYüklemek için tıklayınız\r") + aDosya;
    n.Rgb = TNotification::WarningRgb;
    n.OnClick = [aDosya] {
        if (*Ek2dAc)
            (*Ek2dAc)(aDosya);
    };
    return n;
}

void TGirisIsleri::ArkaPlandanBildir(const QString &aBaslik, const QString &aMetin)
{
    qWarning().noquote() << aBaslik << aMetin;
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    // Shown on the program's thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [n] { Tools::Interaction().Notify(n); }, Qt::QueuedConnection);
}
