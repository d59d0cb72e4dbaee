#include "main/ImsGonderim.h"

#include "db/connection/MachineProtection.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/BlockingHttp.h"
#include "common/Interaction.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/connection/DataConnection.h"
#include "main/GirisIsleri.h"
#include "main/NorvikApiService.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrlQuery>

namespace {

// The cached parameters belong to the program's thread (and its
// connection): a job on another thread has the reload done there.
void parametreleriYenile()
{
    const auto yenile = [] {
        try {
            TAppManager::GetInstance().EczaneParametreleriniYukle();
        } catch (const std::exception &e) {
            qWarning().noquote() << e.what();
        }
    };
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        yenile();
    else
        QMetaObject::invokeMethod(app, yenile, Qt::QueuedConnection);
}

} // namespace


// The SFTP password is kept protected by this computer's key; a password
// written into the settings file in plain is protected at its first reading.
QString TImsAyarlari::SftpSifresi()
{
    const QString kayitli = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpSifre"));
    if (kayitli.isEmpty())
        return {};
    const MachineProtection koruma;
    if (const std::optional<QString> acik = koruma.Unprotect(kayitli))
        return *acik;
    Tools::WriteProgramAyarIni(QStringLiteral("IMSSftpSifre"), koruma.Protect(kayitli));
    return kayitli;
}

TImsAyarlari TImsAyarlari::FromProgramSettings()
{
    TImsAyarlari a;
    a.WebServisAdresi = Tools::ReadProgramAyarIni(QStringLiteral("WebServisAdresi"));
    a.MusteriNo = TNorvikApiService::MusteriNo();
    a.Sftp.Sunucu = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpSunucu"));
    const int port = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpPort")).toInt();
    a.Sftp.Port = port > 0 && port < 65536 ? quint16(port) : quint16(22);
    a.Sftp.Kullanici = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpKullanici"));
    a.Sftp.Sifre = SftpSifresi();
    a.Sftp.AnahtarDosyasi = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpAnahtarDosyasi"));
    const QString klasor = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpKlasor"));
    if (!klasor.isEmpty())
        a.UzakKlasor = klasor;
    a.Sftp.HostKeyDosyasi = Tools::GetProgramDataPath() + QStringLiteral("IMSSunucuAnahtari.known_hosts");
    return a;
}

TImsGonderim::TImsGonderim(TImsAyarlari aAyarlar, kalmora::orm::ObjectManager *aManager,
                           const std::atomic<bool> *aDur)
    : FAyarlar(std::move(aAyarlar)), FManager(aManager), FDur(aDur)
{
}

THookRegistration TImsGonderim::Register(std::function<TImsAyarlari()> aAyarlar)
{
    return TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("IMSKontrol"),
        [ayarlar = std::move(aAyarlar)](TDataConnection &aBaglanti, const TGirisOrtami &,
                                        const std::atomic<bool> &aDur) {
            kalmora::orm::ObjectManager manager(aBaglanti.Orm());
            TImsGonderim(ayarlar(), &manager, &aDur).Calistir();
        });
}

// Stores one field of the pharmacy parameters (only that field, under the
// row's version, so a change made meanwhile elsewhere stays); a failure here
// must not stop the upload, so it is dropped.
void TImsGonderim::ParametreGuncelle(const std::function<void(TEczaneParametreleri &)> &aDegistir) const
{
    try {
        auto service = FManager ? std::make_unique<TEczaneParametreleriService>(*FManager)
                                : std::make_unique<TEczaneParametreleriService>();
        service->UpdateParametre(aDegistir);
    } catch (const std::exception &e) {
        qWarning().noquote() << "IMS" << e.what();
        return;
    }
    parametreleriYenile();
}

bool TImsGonderim::ImsKontrol() const
{
    if (FAyarlar.WebServisAdresi.isEmpty())
        return false;
    QUrl url(FAyarlar.WebServisAdresi);
    url.setPath(QStringLiteral("/news/getnews.aspx"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("action"), QStringLiteral("checkIms"));
    q.addQueryItem(QStringLiteral("iskalmora"), QStringLiteral("yes"));
    q.addQueryItem(QStringLiteral("lisansno"), FAyarlar.MusteriNo);
    url.setQuery(q);
    // The licence number goes in the address: never in clear.
    if (const QString hata = Tools::PlainAddressError(url, QStringLiteral("IMS")); !hata.isEmpty()) {
        qWarning().noquote() << hata;
        return false;
    }
    const Tools::THttpAnswer cevap = Tools::BlockingHttp(QNetworkRequest(url), "GET", {}, FAyarlar.HttpZamanAsimiMs);
    if (cevap.TooLarge)
        qWarning().noquote() << Tools::TooLargeMessage(QStringLiteral("IMS"));
    return cevap.Ok() && cevap.Status == 200 && QString::fromUtf8(cevap.Body).startsWith(QStringLiteral("var"));
}

int TImsGonderim::Calistir()
{
    if (!Tools::IsLocalDrive(Tools::GetRunningPath()) || !ImsKontrol())
        return 0;
    TBStringList gunler;
    TBStringList aylar;
    {
        auto stokService = FManager ? std::make_unique<TStokService>(*FManager) : std::make_unique<TStokService>();
        // Off the program's thread the parameters are read on this
        // connection, never from the program's cache.
        if (FManager)
            stokService->SetEczaneParametreleri(TEczaneParametreleriService(*FManager).LoadParametre());
        stokService->IMSBilgiGonder(gunler, aylar, QDate(), QDate(), QString());
    }
    const int gonderilen = DosyalariGonder(gunler, aylar);
    ParametreGuncelle([](TEczaneParametreleri &p) { p.IMS = true; });
    return gonderilen;
}

int TImsGonderim::DosyalariGonder(TBStringList &aGunDosyaList, TBStringList &aAyDosyaList)
{
    TSftpIstemcisi istemci(FAyarlar.Sftp);
    int gonderilen = 0;
    while (aGunDosyaList.Count() + aAyDosyaList.Count() > 0 && !(FDur && FDur->load())) {
        const bool gunluk = aGunDosyaList.Count() > 0;
        TBStringList &liste = gunluk ? aGunDosyaList : aAyDosyaList;
        const QString yol = liste.ValueFromIndex(0);
        const QString ad = QFileInfo(yol).fileName();
        try {
            istemci.Gonder(yol, (FAyarlar.UzakKlasor.endsWith(u'/') ? FAyarlar.UzakKlasor
                                                                  : FAyarlar.UzakKlasor + u'/') + ad);
        } catch (const std::exception &e) {
            Tools::Interaction().Notify({QStringLiteral("Hata : ") + ad, QString::fromUtf8(e.what()), 0xC0392B, 3, 80, {}});
            return gonderilen;
        }
        ++gonderilen;
        Tools::Interaction().Notify({QStringLiteral("Bilgi"),
                              QStringLiteral("[ %1 ] IMS Dosya Gönderimi Tamamlandı!").arg(ad), 0x2E8B57, 3, 80, {}});
        QFile::remove(yol);
        const QDate tarih = QDate::fromString(liste.Names(0), QStringLiteral("dd.MM.yyyy"));
        if (tarih.isValid())
            ParametreGuncelle([gunluk, tarih](TEczaneParametreleri &p) {
                (gunluk ? p.IMSGunTarih : p.IMSAyTarih) = QDateTime(tarih, QTime(0, 0));
            });
        liste.Delete(0);
    }
    return gonderilen;
}
