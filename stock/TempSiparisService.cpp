#include "stock/TempSiparisService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "stock/SiparisHareketService.h"
#include "stock/StokSorgu.h"

#include <cmath>

using kalmora::orm::Prop;

namespace {

// Rows written per statement by the automatic preparation.
constexpr int kSiparisParcasi = 5000;

// "The movement lies in the period" for the movement alias h, whole days; an
// empty date leaves that side open. Appends the values in marker order.
QString SiparisDonemi(const QDateTime &aBaslangic, const QDateTime &aBitis, QVariantList &aParams)
{
    QString kosul;
    if (StokSorgu::TarihVar(aBaslangic)) {
        kosul += QStringLiteral(" AND h.ISLEM_TARIHI >= ?");
        aParams << StokSorgu::GunBasi(aBaslangic);
    }
    if (StokSorgu::TarihVar(aBitis)) {
        kosul += QStringLiteral(" AND h.ISLEM_TARIHI < ?");
        aParams << StokSorgu::SonrakiGun(aBitis);
    }
    return kosul;
}

QString SiparisSayiDizisi(const QList<double> &aSayilar)
{
    QStringList parts;
    parts.reserve(aSayilar.size());
    for (double d : aSayilar)
        parts << QString::number(d, 'g', 17);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

TTempSiparisService::TTempSiparisService() : TServiceBase<TTempSiparis, TTempSiparisRepository>(true)
{
    CreateServices();
}

TTempSiparisService::TTempSiparisService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase<TTempSiparis, TTempSiparisRepository>(aManager)
{
    CreateServices();
}

TTempSiparisService::~TTempSiparisService()
{
    FreeEntity();
}

void TTempSiparisService::CreateServices()
{
    FStokService = std::make_unique<TStokService>(*FManager);
}

QString TTempSiparisService::TumunuSilSorusu()
{
    return QStringLiteral("Tüm sipariş kayıtları silinecektir!\r\rDevam etmek istiyor musunuz?");
}

TTempSiparis *TTempSiparisService::AddSiparis(TStok *aStok, double aHesaplanan, double aVerilen, double aBekleyen,
                                              double aMalFazlasi)
{
    TStok *stok = aStok ? FStokService->GetById(aStok->Id()) : nullptr;
    if (!stok)
        throw Exception(QStringLiteral("Stok Olmadan Sipariş Kaydı Oluşturulamaz!"));
    New();
    TTempSiparis *satir = Entity();
    satir->SetStok(stok);
    satir->SetHesaplanan(aHesaplanan);
    satir->SetVerilen(aVerilen);
    satir->SetBekleyen(aBekleyen);
    satir->SetMalFazlasi(aMalFazlasi);
    satir->SetFiyat(
        FStokService->StokFiyatService().FiyatDegeri(stok->Id(), sfytSatis, QDateTime::currentDateTime()));
    Save();
    return satir;
}

void TTempSiparisService::UpdateSiparis(TTempSiparis *aTempSiparis, TStok *aStok, double aHesaplanan,
                                        double aVerilen, double aBekleyen, double aFiyat, double aMalFazlasi)
{
    if (!aTempSiparis)
        return;
    Load(aTempSiparis->Id());
    TTempSiparis *satir = Entity();
    if (!satir)
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
    TStok *stok = aStok ? FStokService->GetById(aStok->Id()) : nullptr;
    satir->SetStok(stok);
    satir->SetHesaplanan(aHesaplanan);
    satir->SetVerilen(aVerilen);
    satir->SetBekleyen(satir->Bekleyen() + aBekleyen);
    satir->SetFiyat(aFiyat);
    satir->SetMalFazlasi(aMalFazlasi);
    Save();
}

TTempSiparis *TTempSiparisService::GetByStokId(int aStokId)
{
    return GetAll().Where(Prop(QStringLiteral("Stok.Id")) == aStokId).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

TStok *TTempSiparisService::FindStokById(int aId)
{
    return FStokService->GetStokById(aId);
}

TStok *TTempSiparisService::FindStokByBarkod(const QString &aBarkod)
{
    return FStokService->GetByBarkodWithFirst(aBarkod);
}

double TTempSiparisService::GetSatisToplam(TStok *aStok, const QDateTime &aBaslangicTarih,
                                           const QDateTime &aBitisTarihi)
{
    if (!aStok)
        return 0;
    QVariantList params{aStok->Id()};
    const QString donem = SiparisDonemi(aBaslangicTarih, aBitisTarihi, params);
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce(sum(h.MIKTAR), 0)::double precision FROM STOK_HAREKET h "
                                           "WHERE h.STOK_ID = ? AND h.FIS_TIPI IN (2, 3)")
                                + donem,
                            params)
        .toDouble();
}

double TTempSiparisService::OtomatikSiparisMiktari(TOtomatikSiparisHazirlamaTipi aType,
                                                   const TOtomatikSiparisGirdisi &aGirdi, int aGun)
{
    const double b = aGirdi.Bakiye;
    switch (aType) {
    case shtOutOfStock:
        return b <= 0 ? std::fabs(b) + 1 : 0;
    case shtAverage:
        // The period's daily average times the days to cover, to the nearest
        // whole number with halves to the even one (the default rounding mode).
        if (aGirdi.Cikan <= 0)
            return 0;
        return std::nearbyint(aGirdi.Cikan / std::max(1, aGirdi.GunSayisi) * aGun) - b;
    case shtBelowMinimum:
        return b < aGirdi.Minimum ? aGirdi.Minimum - b : 0;
    case shtCompleteMinimum:
        return aGirdi.Minimum > 0 && b < aGirdi.Minimum ? aGirdi.Minimum - b : 0;
    case shtCompleteMaximum:
        return aGirdi.Maximum > 0 && b < aGirdi.Maximum ? aGirdi.Maximum - b : 0;
    case shtCompleteMaximumBelowMinimum:
        return b < aGirdi.Minimum ? aGirdi.Maximum - b : 0;
    case shtNone:
        break;
    }
    return 0;
}

void TTempSiparisService::SiparisHazirla(TOtomatikSiparisHazirlamaTipi aType, int aUrunGrubu, int aFirma,
                                         const QDateTime &aBaslangicTarih, const QDateTime &aBitisTarih, int aGun)
{
    // The list is shared by every workstation: it is not emptied unasked.
    // Asked before any transaction is open.
    if (StokSorgu::Deger(*FManager, QStringLiteral("SELECT EXISTS (SELECT 1 FROM TEMP_SIPARIS)")).toBool()
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"), TumunuSilSorusu(), mbNo))
        throw EAbort();

    const QDateTime simdi = QDateTime::currentDateTime();
    const QString ay = QStringLiteral("%1").arg(simdi.date().month(), 2, 10, QLatin1Char('0'));
    const bool ortalama = aType == shtAverage;

    // Every figure of every selected product in one statement: quantity on
    // hand, this month's minimum and maximum, pending quantity and, for the
    // average rule, the period's outgoing quantity and first movement.
    QVariantList params;
    QString sql = QStringLiteral("SELECT s.ID, coalesce(b.GIREN - b.CIKAN, 0)::double precision, "
                                 "coalesce(s.MINIMUM_%1, 0)::double precision, coalesce(s.MAXIMUM_%1, 0)::double precision, "
                                 "coalesce(p.BEKLEYEN, 0)::double precision")
                      .arg(ay);
    if (ortalama)
        sql += QStringLiteral(", coalesce(o.CIKAN, 0)::double precision, o.ILK");
    sql += QStringLiteral(" FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID LEFT JOIN (")
        + TSiparisHareketService::BekleyenAdetleri() + QStringLiteral(") p ON p.STOK_ID = s.ID");
    if (ortalama)
        sql += QStringLiteral(" LEFT JOIN LATERAL (SELECT sum(h.CIKAN) AS CIKAN, min(h.ISLEM_TARIHI) AS ILK "
                              "FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND ")
            + StokSorgu::SayilanHareket(QStringLiteral("h")) + SiparisDonemi(aBaslangicTarih, aBitisTarih, params)
            + QStringLiteral(") o ON true");
    sql += QStringLiteral(" WHERE true");
    if (aUrunGrubu > 0) {
        sql += QStringLiteral(" AND s.URUN_GRUBU_ID = ?");
        params << aUrunGrubu;
    }
    if (aFirma > 0) {
        sql += QStringLiteral(" AND s.FIRMA_ID = ?");
        params << aFirma;
    }
    if (aType == shtOutOfStock)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND ")
            + StokSorgu::SayilanHareket(QStringLiteral("h")) + SiparisDonemi(aBaslangicTarih, aBitisTarih, params)
            + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY s.URUN_ADI, s.ID");

    QList<int> stoklar;
    QList<double> hesaplananlar, bekleyenler;
    {
        QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
        const int toplam = std::max(q.size(), 0);
        const QDate bitis = StokSorgu::TarihVar(aBitisTarih) ? aBitisTarih.date() : simdi.date();
        int sira = 0;
        while (q.next()) {
            TOtomatikSiparisGirdisi g;
            g.Bakiye = q.value(1).toDouble();
            g.Minimum = q.value(2).toDouble();
            g.Maximum = q.value(3).toDouble();
            const double bekleyen = q.value(4).toDouble();
            if (ortalama) {
                g.Cikan = q.value(5).toDouble();
                const QDate baslangic =
                    StokSorgu::TarihVar(aBaslangicTarih) ? aBaslangicTarih.date() : q.value(6).toDateTime().date();
                g.GunSayisi = int(std::max<qint64>(1, baslangic.daysTo(bitis)));
            }
            const double eksik = OtomatikSiparisMiktari(aType, g, aGun) - bekleyen;
            if (eksik > 0) {
                stoklar << q.value(0).toInt();
                hesaplananlar << eksik;
                bekleyenler << bekleyen;
            }
            if (FProcOfServiceProgress)
                FProcOfServiceProgress(toplam, ++sira);
        }
    }

    // Emptied and refilled together: a failure leaves the list as it was.
    // The rows are those AddSiparis makes, priced at today's sale price.
    static const QString ekle = QStringLiteral(
        "WITH u AS (SELECT u.*, nextval(pg_get_serial_sequence('TEMP_SIPARIS', 'id')) AS yeni_id "
        "FROM unnest(?::integer[], ?::double precision[], ?::double precision[]) WITH ORDINALITY "
        "AS u(stok_id, hesaplanan, bekleyen, sira)) "
        "INSERT INTO TEMP_SIPARIS (ID, CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
        "ROW_VERSION, STOK_ID, HESAPLANAN, VERILEN, BEKLEYEN, MAL_FAZLASI, ECZACI_KARI, FIYAT) "
        "SELECT u.yeni_id, ?, LOCALTIMESTAMP, ?, LOCALTIMESTAMP, 1, u.stok_id, u.hesaplanan, 0, u.bekleyen, 0, 0, "
        "coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = u.stok_id AND f.FIYAT_TIPI = 2 "
        "AND f.ISLEM_TARIHI < ? ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0) "
        "FROM u ORDER BY u.sira");
    const int kullanici = StokSorgu::AktifKullaniciId();
    const QDateTime yarin = StokSorgu::SonrakiGun(simdi);
    std::unique_ptr<kalmora::orm::Transaction> islem = FManager->GetConnection().BeginTransaction();
    try {
        DeleteAll();
        for (int bas = 0; bas < stoklar.size(); bas += kSiparisParcasi) {
            const int n = std::min<int>(kSiparisParcasi, int(stoklar.size()) - bas);
            StokSorgu::Yaz(*FManager, ekle,
                           {StokSorgu::IdDizisi(stoklar.mid(bas, n)), SiparisSayiDizisi(hesaplananlar.mid(bas, n)),
                            SiparisSayiDizisi(bekleyenler.mid(bas, n)), kullanici, kullanici, yarin});
        }
        islem->Commit();
    } catch (...) {
        islem->Rollback();
        throw;
    }
}

void TTempSiparisService::StokTempSiparisHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok)
{
    if (!aKaynakStok || !aHedefStok)
        throw Exception(QStringLiteral("AnaStok yada Birleştirilecek Stokdan Biri Bulunamadı!"));
    const int n = StokSorgu::Yaz(*FManager,
                                 QStringLiteral("UPDATE TEMP_SIPARIS SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 "
                                                "WHERE STOK_ID = ?"),
                                 {aHedefStok->Id(), aKaynakStok->Id()});
    if (n == 0)
        return;
    // Rows this manager holds follow, so a later save does not meet a version it never saw.
    for (kalmora::orm::Entity *e : FManager->AttachedObjects())
        if (auto *satir = dynamic_cast<TTempSiparis *>(e); satir && satir->Stok() && satir->Stok()->Id() == aKaynakStok->Id())
            FManager->Refresh(satir);
}
