/*
 * Keeps the order list TEMP_SIPARIS, one row per product, shared by the workstations. Updates
 * written as direct SQL raise ROW_VERSION themselves, so that a row object read earlier no longer
 * matches its row; UpdateSiparis loads the row object and saves it instead. SiparisHazirla reads
 * stock, limits and pending orders in one query, has OtomatikSiparisMiktari turn each product's
 * figures into a quantity, and replaces the whole list in one transaction. FStokService works on
 * the same object manager as the list.
 */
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
    // The text and the values belong together: the caller has to place the returned text where its
    // markers follow those already in aParams. The upper bound is exclusive at the following day,
    // so for 1 to 31 March a movement at 23:59 on the 31st still counts.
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

// Writes the numbers as a PostgreSQL array literal for unnest. 17 significant digits bring a
// double back unchanged (0.1 goes out as 0.10000000000000001), and QString::number writes a
// decimal point under any locale, so the comma stays free as separator. An empty list gives {}, a
// valid empty array.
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
    // Done in the destructor's body because members are destroyed after it: FStokService still
    // exists while the row is let go.
    FreeEntity();
}

void TTempSiparisService::CreateServices()
{
    // Sharing FManager lets a product found here be set on an order row of this service. The base
    // constructor has to run first, as it provides the manager.
    FStokService = std::make_unique<TStokService>(*FManager);
}

QList<TTempSiparisService::TSiparisSatiri> TTempSiparisService::CalismaListesi()
{
    QList<TSiparisSatiri> satirlar;
    // The left join keeps a row whose product is not found; it comes back with empty barcode and
    // name. The values below fill TSiparisSatiri by position, so a column added or moved here has
    // to be added or moved in the struct as well.
    QSqlQuery q = StokSorgu::Sec(
        *FManager, QStringLiteral("SELECT t.ID, coalesce(t.STOK_ID, 0), s.BARKOD_1, s.URUN_ADI, "
                                  "coalesce(t.BEKLEYEN, 0), coalesce(t.HESAPLANAN, 0), coalesce(t.VERILEN, 0), "
                                  "coalesce(t.MAL_FAZLASI, 0), coalesce(t.FIYAT, 0) FROM TEMP_SIPARIS t "
                                  "LEFT JOIN STOK s ON s.ID = t.STOK_ID ORDER BY t.ID"));
    while (q.next())
        satirlar.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(),
                            q.value(8).toDouble()});
    return satirlar;
}

void TTempSiparisService::SatirDuzelt(int aId, double aHesaplanan, double aVerilen, double aMalFazlasi,
                                      double aFiyat)
{
    // The two order quantities are stored as whole numbers, halves going to the even one: 2.5
    // becomes 2 and 3.5 becomes 4. Free goods and price are stored as given, and BEKLEYEN is left
    // alone. The version is raised but not compared, so the exception below means that no row has
    // this id any more.
    const int n = StokSorgu::Yaz(*FManager,
                                 QStringLiteral("UPDATE TEMP_SIPARIS SET HESAPLANAN = ?, VERILEN = ?, MAL_FAZLASI = ?, "
                                                "FIYAT = ?, ROW_VERSION = ROW_VERSION + 1, LAST_MODIFIER_USER_ID = ?, "
                                                "LAST_MODIFICATION_TIME = LOCALTIMESTAMP WHERE ID = ?"),
                                 {std::nearbyint(aHesaplanan), std::nearbyint(aVerilen), aMalFazlasi, aFiyat,
                                  StokSorgu::AktifKullaniciId(), aId});
    if (n == 0)
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
}

void TTempSiparisService::SatirSil(int aId)
{
    // Deleting a row that is already gone is no error, unlike editing one in SatirDuzelt.
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM TEMP_SIPARIS WHERE ID = ?"), {aId});
}

void TTempSiparisService::VerilenleriAyarla(bool aHesaplananlar)
{
    // SQL evaluates the right-hand sides on the old row, so VERILEN takes its value from the
    // calculated quantity before that is rounded. The cast matters: round on double precision
    // sends halves to the even number, as SatirDuzelt does (2.5 gives 2), while round on numeric
    // would give 3. Both variants round HESAPLANAN too.
    StokSorgu::Yaz(*FManager, aHesaplananlar
                                  ? QStringLiteral("UPDATE TEMP_SIPARIS SET VERILEN = round(coalesce(HESAPLANAN, 0)::double "
                                                   "precision), HESAPLANAN = round(coalesce(HESAPLANAN, 0)::double "
                                                   "precision), ROW_VERSION = ROW_VERSION + 1")
                                  : QStringLiteral("UPDATE TEMP_SIPARIS SET VERILEN = 0, HESAPLANAN = "
                                                   "round(coalesce(HESAPLANAN, 0)::double precision), "
                                                   "ROW_VERSION = ROW_VERSION + 1"));
}

TTempSiparisService::TSatisRakamlari TTempSiparisService::SatisRakamlari(int aStokId, const QDateTime &aSimdi)
{
    const QDate bugun = aSimdi.date();
    // Month steps start from the first of the month, so addMonths has no missing day to clip, as
    // it would from the 31st. On 15 March the periods below are last year's February, March and
    // April, the whole last year, this February, this March, and 1 January up to and including
    // today.
    const QDate buAy(bugun.year(), bugun.month(), 1);
    const QDate gecenYilBasi(buAy.addMonths(-12).year(), 1, 1);
    // Each figure is a filter over the product's sale lines from the
    // earliest month asked for to the end of this month.
    const QList<QPair<QDate, QDate>> donemler{
        {buAy.addMonths(-13), buAy.addMonths(-12)}, {buAy.addMonths(-12), buAy.addMonths(-11)},
        {buAy.addMonths(-11), buAy.addMonths(-10)}, {gecenYilBasi, gecenYilBasi.addYears(1)},
        {buAy.addMonths(-1), buAy},                 {buAy, buAy.addMonths(1)},
        {QDate(bugun.year(), 1, 1), bugun.addDays(1)}};
    // The balance is a subquery in the select list, so it comes back even for a product without
    // sales: an aggregate without GROUP BY still returns one row. A product without a balance row
    // gives NULL, which is read as 0.
    QString sql = QStringLiteral("SELECT (SELECT (GIREN - CIKAN)::double precision FROM STOK_BAKIYE WHERE STOK_ID = ?)");
    QVariantList params{aStokId};
    for (const auto &d : donemler) {
        sql += QStringLiteral(", coalesce(sum(h.MIKTAR) FILTER (WHERE h.ISLEM_TARIHI >= ? AND h.ISLEM_TARIHI < ?), 0)"
                              "::double precision");
        // Markers are filled in the order of the text: the product for the balance, a pair of
        // dates per period, then the WHERE values. A period added to the list also shifts the
        // q.value positions read below.
        params << QDateTime(d.first, QTime(0, 0)) << QDateTime(d.second, QTime(0, 0));
    }
    sql += QStringLiteral(" FROM STOK_HAREKET h WHERE h.STOK_ID = ? AND h.FIS_TIPI IN (2, 3) AND h.ISLEM_TARIHI >= ? "
                          "AND h.ISLEM_TARIHI < ?");
    // The lower bound has to cover the earliest period, and which one that is depends on the
    // month. In January, 13 months back is December of the year before last, earlier than last
    // year's 1 January; from March on, last year's 1 January is the earlier one. With a fixed
    // choice, one of the figures would lose its sales.
    params << aStokId << QDateTime(std::min(buAy.addMonths(-13), gecenYilBasi), QTime(0, 0))
           << QDateTime(buAy.addMonths(1), QTime(0, 0));
    TSatisRakamlari r;
    QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
    if (!q.next())
        return r;
    r.Mevcut = q.value(0).toDouble();
    r.GecenYilGecenAy = q.value(1).toDouble();
    r.GecenYilBuAy = q.value(2).toDouble();
    r.GecenYilGelecekAy = q.value(3).toDouble();
    // Last year is averaged over 12 months whether or not the product sold in each of them. This
    // year's sum is divided by the months begun so far, the current one counted whole: 90 sold by
    // mid-March give 30.
    r.GecenYilOrtalama = std::nearbyint(q.value(4).toDouble() / 12);
    r.GecenAy = q.value(5).toDouble();
    r.BuAy = q.value(6).toDouble();
    r.BuYilOrtalama = std::nearbyint(q.value(7).toDouble() / bugun.month());
    return r;
}

TTempSiparisService::TToplam TTempSiparisService::Toplam(bool aVerilen)
{
    // Free goods are in neither figure. The sum over an empty list is NULL, which coalesce turns
    // into 0.
    QSqlQuery q = StokSorgu::Sec(*FManager, aVerilen
                                                ? QStringLiteral("SELECT coalesce(sum(VERILEN * FIYAT), 0)::double precision, "
                                                                 "coalesce(sum(VERILEN), 0)::double precision FROM TEMP_SIPARIS")
                                                : QStringLiteral("SELECT coalesce(sum(HESAPLANAN * FIYAT), 0)::double precision, "
                                                                 "coalesce(sum(HESAPLANAN), 0)::double precision FROM TEMP_SIPARIS"));
    TToplam t;
    if (q.next()) {
        t.Tutar = q.value(0).toDouble();
        t.Adet = q.value(1).toDouble();
    }
    return t;
}

QString TTempSiparisService::TumunuSilSorusu()
{
    return QStringLiteral("Tüm sipariş kayıtları silinecektir!\r\rDevam etmek istiyor musunuz?");
}

TTempSiparis *TTempSiparisService::AddSiparis(TStok *aStok, double aHesaplanan, double aVerilen, double aBekleyen,
                                              double aMalFazlasi, bool *aEklendi)
{
    // The product is read again through this service's manager, since the caller's object may
    // belong to another one; only its id is used.
    TStok *stok = aStok ? FStokService->GetById(aStok->Id()) : nullptr;
    if (!stok)
        throw Exception(QStringLiteral("Stok Olmadan Sipariş Kaydı Oluşturulamaz!"));
    // One row per product for the whole pharmacy (UQ_TEMP_SIPARIS_STOK_ID):
    // when another workstation added the product first, its row stays and
    // is the one given back.
    const int kullanici = StokSorgu::AktifKullaniciId();
    const QVariant yeni = StokSorgu::Deger(
        *FManager,
        QStringLiteral("INSERT INTO TEMP_SIPARIS (ID, CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                       "LAST_MODIFICATION_TIME, ROW_VERSION, STOK_ID, HESAPLANAN, VERILEN, BEKLEYEN, MAL_FAZLASI, "
                       "ECZACI_KARI, FIYAT) VALUES (nextval(pg_get_serial_sequence('TEMP_SIPARIS', 'id')), ?, "
                       "LOCALTIMESTAMP, ?, LOCALTIMESTAMP, 1, ?, ?, ?, ?, ?, 0, ?) "
                       "ON CONFLICT (STOK_ID) DO NOTHING RETURNING ID"),
        {kullanici, kullanici, stok->Id(), aHesaplanan, aVerilen, aBekleyen, aMalFazlasi,
         FStokService->StokFiyatService().FiyatDegeri(stok->Id(), sfytSatis, QDateTime::currentDateTime())});
    // False tells the caller that his quantities were not applied: adding 5 of a product already
    // listed with 3 returns the row with 3. On a conflict RETURNING gives no row, hence the test
    // for an empty value.
    if (aEklendi)
        *aEklendi = yeni.isValid() && !yeni.isNull();
    TTempSiparis *satir = yeni.isValid() && !yeni.isNull() ? GetById(yeni.toInt()) : GetByStokId(stok->Id());
    // Reached when the row was deleted by someone else between the insert attempt and this read.
    if (!satir)
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
    FreeEntity();
    FEntity = satir;
    return satir;
}

void TTempSiparisService::UpdateSiparis(TTempSiparis *aTempSiparis, TStok *aStok, double aHesaplanan,
                                        double aVerilen, double aBekleyen, double aFiyat, double aMalFazlasi)
{
    if (!aTempSiparis)
        return;
    // The object passed in serves for its id alone; the changes go onto the row loaded here, which
    // becomes the service's current entity.
    Load(aTempSiparis->Id());
    TTempSiparis *satir = Entity();
    if (!satir)
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
    TStok *stok = aStok ? FStokService->GetById(aStok->Id()) : nullptr;
    satir->SetStok(stok);
    satir->SetHesaplanan(aHesaplanan);
    satir->SetVerilen(aVerilen);
    // The pending quantity is added to, while the other values replace what is there: with 4
    // pending, passing 3 stores 7, whereas passing 3 as aVerilen stores 3. Calling this twice with
    // the same arguments therefore counts the pending quantity twice.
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
    // Built in a statement of its own because it appends to params: within the call below, the
    // order in which the arguments are evaluated would be unspecified. The product id is already
    // in the list, as its marker comes first.
    const QString donem = SiparisDonemi(aBaslangicTarih, aBitisTarihi, params);
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce(sum(h.MIKTAR), 0)::double precision FROM STOK_HAREKET h "
                                           "WHERE h.STOK_ID = ? AND h.FIS_TIPI IN (2, 3)")
                                + donem,
                            params)
        .toDouble();
}

// Gives the quantity wanted before pending orders are taken off. The result can be 0 or negative,
// which SiparisHazirla treats as nothing to order.
double TTempSiparisService::OtomatikSiparisMiktari(TOtomatikSiparisHazirlamaTipi aType,
                                                   const TOtomatikSiparisGirdisi &aGirdi, int aGun)
{
    const double b = aGirdi.Bakiye;
    switch (aType) {
    case shtOutOfStock:
        // Orders up to one piece on hand: a balance of 0 gives 1, a balance of -3 gives 4.
        return b <= 0 ? std::fabs(b) + 1 : 0;
    case shtAverage:
        // The period's daily average times the days to cover, to the nearest
        // whole number with halves to the even one (the default rounding mode).
        if (aGirdi.Cikan <= 0)
            return 0;
        // 45 pieces out in 30 days are 1.5 a day; for 10 days that is 15, less 4 on hand gives 11.
        // The rounding comes before the balance is taken off, so a fractional balance leaves a
        // fractional result.
        return std::nearbyint(aGirdi.Cikan / std::max(1, aGirdi.GunSayisi) * aGun) - b;
    case shtBelowMinimum:
        // A minimum of 0 counts here, so a negative balance is brought back to 0: -2 gives 2. The
        // next rule skips products without a minimum and gives 0 for the same figures.
        return b < aGirdi.Minimum ? aGirdi.Minimum - b : 0;
    case shtCompleteMinimum:
        return aGirdi.Minimum > 0 && b < aGirdi.Minimum ? aGirdi.Minimum - b : 0;
    case shtCompleteMaximum:
        return aGirdi.Maximum > 0 && b < aGirdi.Maximum ? aGirdi.Maximum - b : 0;
    case shtCompleteMaximumBelowMinimum:
        // The minimum decides whether to order, the maximum how much: with limits 5 and 20, a
        // balance of 4 gives 16 and a balance of 5 gives 0.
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
    // Column names cannot be bound as parameters, so the month goes into the text, padded to two
    // digits: March reads MINIMUM_03 and MAXIMUM_03.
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
    // The join on true keeps products without movements in the period; their outgoing quantity
    // becomes 0 and the rule orders none. This part is built before the filters because its date
    // markers come before theirs in the text.
    if (ortalama)
        sql += QStringLiteral(" LEFT JOIN LATERAL (SELECT sum(h.CIKAN) AS CIKAN, min(h.ISLEM_TARIHI) AS ILK "
                              "FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND ")
            + StokSorgu::SayilanHareket(QStringLiteral("h")) + SiparisDonemi(aBaslangicTarih, aBitisTarih, params)
            + QStringLiteral(") o ON true");
    // Lets each optional filter below begin with AND, whichever of them are used.
    sql += QStringLiteral(" WHERE true");
    if (aUrunGrubu > 0) {
        sql += QStringLiteral(" AND s.URUN_GRUBU_ID = ?");
        params << aUrunGrubu;
    }
    if (aFirma > 0) {
        sql += QStringLiteral(" AND s.FIRMA_ID = ?");
        params << aFirma;
    }
    // Limits the rule to products that moved in the period. Without this, a product card that
    // never had a movement would show a balance of 0 and get an order of 1.
    if (aType == shtOutOfStock)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_HAREKET h WHERE h.STOK_ID = s.ID AND ")
            + StokSorgu::SayilanHareket(QStringLiteral("h")) + SiparisDonemi(aBaslangicTarih, aBitisTarih, params)
            + QLatin1Char(')');
    // The name order carries over into the new ids through the arrays and sira, and CalismaListesi
    // sorts by id.
    sql += QStringLiteral(" ORDER BY s.URUN_ADI, s.ID");

    QList<int> stoklar;
    QList<double> hesaplananlar, bekleyenler;
    {
        QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
        // size() is -1 when the driver cannot tell the number of rows; the progress function then
        // gets 0 as total.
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
                // Without a start date the product's own first movement opens its period, so a
                // recently introduced product is averaged over its own time. If there is no
                // movement either, the date is invalid and daysTo gives 0, which the next line
                // raises to 1, as it does for a period that starts and ends on one day.
                const QDate baslangic =
                    StokSorgu::TarihVar(aBaslangicTarih) ? aBaslangicTarih.date() : q.value(6).toDateTime().date();
                g.GunSayisi = int(std::max<qint64>(1, baslangic.daysTo(bitis)));
            }
            // What is already on order counts as covered: 12 wanted with 5 pending gives a row for
            // 7, and with 12 or more pending the product gets no row.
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
    // A price counts when dated before the start of tomorrow, so one entered for later today is
    // already used. Among those the latest wins, then the highest id; a product without such a
    // price gets 0.
    const QDateTime yarin = StokSorgu::SonrakiGun(simdi);
    // The figures were read before this point, so the table lock is held for the rewrite alone and
    // not during the long query or the progress calls.
    std::unique_ptr<kalmora::orm::Transaction> islem = FManager->GetConnection().BeginTransaction();
    try {
        // Rebuilds and additions of other workstations wait for this one and
        // then see its rows: two rebuilds at once never leave a product twice.
        StokSorgu::Yaz(*FManager, QStringLiteral("LOCK TABLE TEMP_SIPARIS IN SHARE ROW EXCLUSIVE MODE"));
        // Has to follow the lock. The insert has no ON CONFLICT clause, so a row slipped in by
        // another workstation after the deletion would break the one-row-per-product rule and fail
        // the whole refill.
        DeleteAll();
        // 12000 products go in as parts of 5000, 5000 and 2000. The three arrays are cut at the
        // same positions, as unnest pairs them by index. With nothing to order the loop does not
        // run, and the commit leaves an empty list.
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
    const int kaynak = aKaynakStok->Id(), hedef = aHedefStok->Id();
    // A target that has a row of its own takes the source's quantities into
    // it (the list holds one row per product); else the row moves.
    const int katilan = StokSorgu::Yaz(
        *FManager,
        QStringLiteral("UPDATE TEMP_SIPARIS h SET HESAPLANAN = h.HESAPLANAN + k.HESAPLANAN, VERILEN = h.VERILEN + "
                       "k.VERILEN, MAL_FAZLASI = h.MAL_FAZLASI + k.MAL_FAZLASI, BEKLEYEN = h.BEKLEYEN + k.BEKLEYEN, "
                       "ROW_VERSION = h.ROW_VERSION + 1 FROM TEMP_SIPARIS k WHERE h.STOK_ID = ? AND k.STOK_ID = ?"),
        {hedef, kaynak});
    // A count above 0 means both products had a row: 4 in the target and 6 in the source are now
    // 10 at the target's price, and the source row goes. A count of 0 means one of them had none;
    // if it was the source, the update finds nothing and n stays 0.
    const int n = katilan > 0
        ? StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM TEMP_SIPARIS WHERE STOK_ID = ?"), {kaynak})
        : StokSorgu::Yaz(*FManager,
                         QStringLiteral("UPDATE TEMP_SIPARIS SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 "
                                        "WHERE STOK_ID = ?"),
                         {hedef, kaynak});
    if (n == 0)
        return;
    // Rows this manager holds follow, so a later save does not meet a version
    // it never saw (a folded source row is gone: saving it says so).
    for (kalmora::orm::Entity *e : FManager->AttachedObjects()) {
        auto *satir = dynamic_cast<TTempSiparis *>(e);
        // After a move the held object still names the source product until it is refreshed, so it
        // is looked up by kaynak; after a fold it is the target's row that changed.
        if (satir && satir->Stok() && satir->Stok()->Id() == (katilan > 0 ? hedef : kaynak))
            FManager->Refresh(satir);
    }
}
