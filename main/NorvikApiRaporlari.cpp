/*
 * Sends the pharmacy's details and its product usage to a web service from two background jobs.
 * Register hooks both up; each one checks the service settings, loads the stored parameters on the
 * job's own connection, builds a request from them and sends it. The customer details stop once an
 * ini mark records an accepted send, while the usage report keeps no such mark and goes out on
 * each run.
 */
#include "main/NorvikApiRaporlari.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "db/connection/DBConnection.h"
#include "main/GirisIsleri.h"
#include "platform/orm/ObjectManager.h"

namespace NorvikApiRaporlari {

TReqAddUpdateInformationDto MusteriBilgisi(const TEczaneParametreleri &e, const TProgramParametreleri &p,
                                           const QString &aMusteriNo)
{
    // The details travel as one parameter: a key plus rows of name=value text, so a changed name
    // here changes what the receiver gets.
    TReqAddUpdateInformationDto r;
    r.AppType = 1;
    r.SeriNo = aMusteriNo;
    r.ParametreKey = QStringLiteral("keyEntegratorBilgileri");
    // The integrator line carries the enum's caption, not its number, so rewording that caption
    // alters the data sent. The phone line falls back to Telefon2 only when Telefon1 is empty.
    const QStringList satirlar{
        QStringLiteral("EczaneAdi=") + e.EczaneAdi,
        QStringLiteral("TcKimlik=") + e.TCKimlikNo,
        QStringLiteral("TicariUnvani=") + e.EczaciAdi + QLatin1Char(' ') + e.EczaciSoyadi,
        QStringLiteral("EntegratorFirma=") + EnumCaption(p.EFaturaKullanimTipi),
        QStringLiteral("WsSirketKodu=") + p.EBelgeSirketKodu,
        QStringLiteral("WsKullaniciAdi=") + p.EBelgeUserName,
        QStringLiteral("EPosta=") + e.EMail,
        QStringLiteral("Il=") + e.Il,
        QStringLiteral("Ilce=") + e.Ilce,
        QStringLiteral("VergiDairesi=") + e.VerDairesi,
        QStringLiteral("FaturaAdresi=") + e.Adres1 + QLatin1Char(' ') + e.Adres2,
        QStringLiteral("Telefon=") + (e.Telefon1.isEmpty() ? e.Telefon2 : e.Telefon1),
        QStringLiteral("EFaturaBaslangicTarihi=") + Tools::DateTimeToSQL(p.EFaturaTarih),
    };
    // Each line becomes a row of its own with a single cell.
    for (const QString &s : satirlar)
        r.ParametreData.append({s});
    return r;
}

TReqSetProductUsageDto UrunKullanimi(const TEczaneParametreleri &e, const QString &aMusteriNo, const QString &aSurum)
{
    TReqSetProductUsageDto r;
    r.AppType = 1;
    r.SerialNo = aMusteriNo;
    r.Version = aSurum;
    r.Firma = e.EczaneAdi;
    r.Sehir = e.Il;
    r.Unvan = e.EczaciAdi + QLatin1Char(' ') + e.EczaciSoyadi;
    r.VergiDaire = e.VerDairesi;
    r.VergiNo = e.VerNosu;
    r.Url = e.Web;
    r.Email = e.EMail;
    r.Telefon1 = e.Telefon1;
    r.Telefon2 = e.Telefon2;
    r.Fax = e.Fax;
    return r;
}

// Returns true only when this call sent the details and they were accepted. False covers both a
// skipped send and a refused one.
bool MusteriBilgisiGonder(TNorvikApiService &aApi, const TEczaneParametreleri &aEczane,
                          const TProgramParametreleri &aProgram, const QString &aMusteriNo, const QString &aIniDosyasi)
{
    const QString bolum = QStringLiteral("Config"), anahtar = QStringLiteral("Gonderildi_1");
    if (aEczane.EczaneAdi.trimmed() == QLatin1String("NORVIK")
        || Tools::ReadIni(aIniDosyasi, bolum, anahtar).trimmed() == QLatin1String("1"))
        return false;
    const std::unique_ptr<TRespBaseDto> cevap = aApi.AddUpdateInformation(MusteriBilgisi(aEczane, aProgram, aMusteriNo));
    // A missing answer, a failure flag or a status other than 1 leaves the mark unwritten, so a
    // later run tries again.
    if (!cevap || !cevap->Success || cevap->StatusCode != 1)
        return false;
    // Written after acceptance: marking earlier would stop the retries after a failed send.
    Tools::WriteIni(aIniDosyasi, bolum, anahtar, QStringLiteral("1"));
    return true;
}

namespace {

// The installation's parameters as stored, read on the job's connection.
struct TParametreler {
    std::unique_ptr<TEczaneParametreleri> Eczane;
    std::unique_ptr<TProgramParametreleri> Program;
};

TParametreler oku(TDataConnection &aBaglanti)
{
    // The manager lives only for this call; the loaded parameters are owned by the returned
    // struct.
    kalmora::orm::ObjectManager m(aBaglanti.Orm());
    return {TEczaneParametreleriService(m).LoadParametre(), TProgramParametreleriService(m).LoadParametre()};
}

// Both the host and the customer number are needed; the jobs ask this before they touch the
// database.
bool ayarli()
{
    return !TNorvikApiService::ApiHost().isEmpty() && !TNorvikApiService::MusteriNo().isEmpty();
}

} // namespace

THookRegistrations Register()
{
    THookRegistrations r;
    r << TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("MusteriBilgisi"), [](TDataConnection &aBaglanti, const TGirisOrtami &aOrtam, const std::atomic<bool> &) {
            // Only this job depends on the local drive; the usage job below runs without that
            // condition.
            if (!aOrtam.YerelSurucu || !ayarli())
                return;
            try {
                const TParametreler p = oku(aBaglanti);
                TNorvikApiService api;
                // The result is ignored, so a refusal stays silent; only an exception from loading
                // or sending is reported below.
                MusteriBilgisiGonder(api, *p.Eczane, *p.Program, TNorvikApiService::MusteriNo(), Tools::CusInfoIniFile());
            } catch (const std::exception &e) {
                TGirisIsleri::ArkaPlandanBildir(QStringLiteral("NorvikApi Hata CusInfo"),
                                                QStringLiteral("Error : ") + QString::fromUtf8(e.what()));
            }
        });
    // Its answer is not looked at.
    r << TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("UrunKullanimi"), [](TDataConnection &aBaglanti, const TGirisOrtami &, const std::atomic<bool> &) {
            if (!ayarli())
                return;
            // The parameter load is inside the try as well, so a database error ends this job as
            // quietly as a network one.
            try {
                const TParametreler p = oku(aBaglanti);
                TNorvikApiService api;
                api.SetProductUsage(UrunKullanimi(*p.Eczane, TNorvikApiService::MusteriNo(), Tools::GetApplicationVersion()));
            } catch (const std::exception &) {
            }
        });
    return r;
}

} // namespace NorvikApiRaporlari
