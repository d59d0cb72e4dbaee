// The product service's dated prices and the profit of a price.

#include "data/GecerliParametreler.h"
#include "stock/StokService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "stock/StokSorgu.h"
#include <QSqlQuery>

// The service shares ownership, so the parameters stay alive while it holds them, even if the
// caller lets go.
void TStokService::SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler)
{
    FProgramParametreleri = std::move(aParametreler);
}

void TStokService::SetEczaneParametreleri(std::shared_ptr<const TEczaneParametreleri> aParametreler)
{
    FEczaneParametreleri = std::move(aParametreler);
}

// The held pointer may be null when nothing was set; GecerliProgramParametreleri turns it into the
// reference that callers use. Do not keep that reference across a call of SetProgramParametreleri,
// which can release the old object.
const TProgramParametreleri &TStokService::Parametreler()
{
    return GecerliProgramParametreleri(FProgramParametreleri.get());
}

// Parameters set on this service win over those of the application; with neither, the rate is 0.
int TStokService::MuadilOrani()
{
    if (FEczaneParametreleri)
        return FEczaneParametreleri->MuadilOrani;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    return p ? p->MuadilOrani : 0;
}

void TStokService::RefreshFiyat(TStokFiyat *aStokFiyat)
{
    // A null row, or one whose id is not positive, is left as it is.
    if (aStokFiyat && aStokFiyat->Id() > 0)
        FStokFiyatService->Refresh(aStokFiyat);
}

// Finds the price in force at the given time, then reuses that row or starts a new one, and
// finally works out the card's profit rate again and saves the card.
void TStokService::AddUpdateFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi, double aFiyat)
{
    if (!aStok)
        throw Exception(QStringLiteral("Stok Bilgisi Bulunamadı"));
    // Checked before any row is loaded or created, so a refused price leaves nothing half done.
    TStokFiyatService::FiyatKontrol(aFiyat);
    TStokFiyatService &fiyatlar = *FStokFiyatService;
    TStokFiyat *gecerli = fiyatlar.FiyatGetir(aStok, aFiyatTipi, aIslemTarihi);
    bool yeni = true;
    // The row is reused when it has the same price or exactly the same date and time. With 100 in
    // force since 1 March, 100 on 5 March keeps the row and its date, while 120 on 5 March adds a
    // row. 120 at the very time of the old row overwrites it.
    if (gecerli && (gecerli->Fiyat() == aFiyat || gecerli->IslemTarihi() == aIslemTarihi)) {
        fiyatlar.Load(gecerli->Id());
        yeni = false;
    } else {
        fiyatlar.New();
    }
    TStokFiyat *row = fiyatlar.Entity();
    row->SetStok(aStok);
    row->SetFiyatTipi(aFiyatTipi);
    // A new row always gets its date: a row without one would be in force on every day.
    if (yeni || row->Fiyat() != aFiyat)
        row->SetIslemTarihi(aIslemTarihi);
    // Set after the date test above, which needs the old price; set earlier, that test would find
    // no difference.
    row->SetFiyat(aFiyat);
    fiyatlar.Save();

    double karOrani = 0, karTutari = 0;
    // The card's present rate goes in as the default, so where the price bands do not apply it
    // comes back rounded to two decimals. The profit amount is not used here.
    GetKarOraniForFiyat(aStok->StokTipi(), aFiyat, aStok->KarOrani(), aStok->KdvOrani(), karOrani, karTutari, true);
    aStok->SetKarOrani(karOrani);
    Save(aStok);
}

// Writes the price without loading the product or its rows. Unlike AddUpdateFiyat it does not
// touch the card's profit rate. A barcode that reads as empty, or that no product has, writes
// nothing.
void TStokService::AddUpdateFiyatBySql(const QString &aBarkod, double aFiyat, const QDateTime &aTarih)
{
    TStokFiyatService::FiyatKontrol(aFiyat);
    const QString barkod = BarkodOku(aBarkod);
    if (barkod.isEmpty())
        return;
    // One statement: the day's sale-price rows of the product take the price,
    // or a row is added; audit columns as every direct writer fills them.
    const QString sql = QStringLiteral(
        "WITH b AS MATERIALIZED (SELECT ID FROM STOK WHERE ") + StokSorgu::BarkodKosulu(QString(), 1) + QStringLiteral("), "
        "s AS (SELECT min(ID) AS ID FROM b HAVING count(*) > 0), "
        "u AS (UPDATE STOK_FIYAT f SET FIYAT = $2::double precision, LAST_MODIFIER_USER_ID = $4::integer, "
        "LAST_MODIFICATION_TIME = localtimestamp, ROW_VERSION = f.ROW_VERSION + 1 FROM s "
        "WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI >= $3::timestamp "
        "AND f.ISLEM_TARIHI < $3::timestamp + interval '1 day' RETURNING f.ID) "
        "INSERT INTO STOK_FIYAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
        "ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
        "SELECT $4::integer, localtimestamp, $4::integer, localtimestamp, 1, s.ID, 2, $3::timestamp, $2::double precision "
        "FROM s WHERE NOT EXISTS (SELECT 1 FROM u)");
    // If several products match, min(ID) picks the lowest, and the HAVING clause drops the null
    // row that min would give for no match. With $3 at 5 March 00:00, rows from then until just
    // before 6 March are updated; the insert runs only when that update returned no row. A new row
    // is dated $3 itself.
    Repository().ExecuteSqlStatement(sql, {barkod, aFiyat, StokSorgu::GunBasi(aTarih), StokSorgu::AktifKullaniciId()});
}

// Both results are set on every path. The optional list is emptied first and receives the band
// amounts, so it stays empty when the bands are not used.
void TStokService::GetKarOraniForFiyat(TStokTipi IlacTipi, double Tutar, double DefKar, double KDVOrani,
                                       double &KarOrani, double &KarTutari, bool Yuvarlama, QStringList *DStrList)
{
    const TProgramParametreleri &p = Parametreler();
    if (DStrList)
        DStrList->clear();
    if (IlacTipi == stIlac && p.KarOraniFiyataGore && Tutar > 0) {
        const double net = Tools::SubtractPercent(Tutar, KDVOrani);
        // The three arrays run in parallel: index i holds a band's upper limit and its two
        // percentages. Each band starts where the previous limit ends.
        const double sinir[6] = {p.MinFiyat1, p.MinFiyat2, p.MinFiyat3, p.MinFiyat4, p.MinFiyat5, p.MinFiyat6};
        const double depocu[6] = {p.FiyDKOran1, p.FiyDKOran2, p.FiyDKOran3, p.FiyDKOran4, p.FiyDKOran5, p.FiyDKOran6};
        const double eczaci[6] = {p.FiyKOran1, p.FiyKOran2, p.FiyKOran3, p.FiyKOran4, p.FiyKOran5, p.FiyKOran6};
        double kullanilan = 0, kar = 0, onceki = 0;
        for (int i = 0; i < 6; ++i) {
            // Turns the band's width into net sale price by adding both percentages in turn. A
            // first limit of 100 with 10 and 20 percent gives 100, then 110, then 132, so the
            // first 132 of the net price belongs to this band.
            double x = sinir[i] - onceki;
            x = x + x * depocu[i] / 100;
            double genislik = x + x * eczaci[i] / 100;
            // The band in which the net price ends takes only what is left. For a net price of 200
            // after a first band of 132, that is 68.
            const bool son = net - kullanilan < genislik;
            if (son)
                genislik = net - kullanilan;
            // Divides the second percentage out again to reach the amount it was added to, then
            // takes that percentage of it. For 132 at 20 percent this is 110 and a profit of 22;
            // the remaining 68 at 10 percent adds about 6.18.
            kar += genislik / (1 + eczaci[i] / 100) * eczaci[i] / 100;
            if (DStrList)
                DStrList->append(QString::number(Tools::RoundDecimal(genislik, 4), 'f', 4));
            if (son)
                break;
            kullanilan += genislik;
            onceki = sinir[i];
        }
        KarTutari = Yuvarlama ? Tools::RoundDecimal(kar, 2) : kar;
        // The rate is the profit's share of the net price: 28.18 of 200 gives 14.09. It uses
        // four-decimal values, not the amount rounded to two, and is itself rounded to two
        // whatever Yuvarlama says.
        KarOrani = KarOraniHesapla(Tools::RoundDecimal(net, 4), Tools::RoundDecimal(kar, 4), 0);
    } else {
        // Here the default rate is a percentage of Tutar as passed in, with no tax taken off: 25
        // percent of 80 is 20.
        KarOrani = DefKar;
        KarTutari = DefKar / 100 * Tutar;
        if (Yuvarlama) {
            KarOrani = Tools::RoundDecimal(KarOrani, 2);
            KarTutari = Tools::RoundDecimal(KarTutari, 2);
        }
    }
    // Stands after both branches so that it overrides whatever they worked out.
    if (IlacTipi == stIlacDisi && p.KarOraniDatadan) {
        KarOrani = 0;
        KarTutari = 0;
    }
}

// Type 0 relates the profit to the whole amount, any other type to the amount less the profit. For
// 120 with a profit of 20 that is 16.67 or 20. A divisor of zero or less gives 0 instead of a
// division.
double TStokService::KarOraniHesapla(double BurutTutar, double KarTutari, int FIrsKarHesTipi)
{
    double r = 0;
    if (FIrsKarHesTipi != 0) {
        if (BurutTutar - KarTutari > 0)
            r = KarTutari / (BurutTutar - KarTutari) * 100;
    } else if (BurutTutar > 0) {
        r = KarTutari / BurutTutar * 100;
    }
    return Tools::RoundDecimal(r, 2);
}

namespace {

// The products with their sale price in force on a day (calendar day: a
// price recorded later that day counts), stock from the summary. The price
// is the kept one (STOK_SATIS_FIYATI) when that holds just before the next
// day (its row dated before it, its next change not); otherwise, as for a
// price dated later today, the product's price rows are read, by sub-queries
// that only those rows run (a lateral join was started again for every
// product). Whether the kept row holds is worked out once per product in the
// inner select. %1: further columns (the price check's empty raise date and
// new price; the quick price change reads neither, and a list of every
// product is spared a date a row to read); %2: "::text" gives the price's
// date as its text, for a reader that turns each distinct date into a date
// once; %3: further conditions on the products (s); %4: the order; %5 and
// %6: the columns URUNGRUBU and FIRMA and what they join (kAdlar: the
// names; kIdler: the ids, for a reader that looks the few names up once).
const char *const kFiyatListesi = R"SQL(
SELECT x.ID AS ID, x.DURUM AS DURUM, x.BARKOD AS BARKOD, x.URUNADI AS URUNADI, x.URUNGRUBU AS URUNGRUBU,
       x.FIRMA AS FIRMA,
       coalesce(CASE WHEN x.GECERLI THEN x.FIYAT_ID
                     ELSE (SELECT f.ID FROM STOK_FIYAT f
                           WHERE f.STOK_ID = x.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI < $1::timestamp
                           ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) END, 0) AS FIYATID,
       coalesce(CASE WHEN x.GECERLI THEN x.FIYAT
                     ELSE (SELECT f.FIYAT FROM STOK_FIYAT f
                           WHERE f.STOK_ID = x.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI < $1::timestamp
                           ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) END, 0)::double precision AS FIYAT,
       coalesce(CASE WHEN x.GECERLI THEN x.ISLEM_TARIHI
                     ELSE (SELECT f.ISLEM_TARIHI FROM STOK_FIYAT f
                           WHERE f.STOK_ID = x.ID AND f.FIYAT_TIPI = 2 AND f.ISLEM_TARIHI < $1::timestamp
                           ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) END,
                timestamp '1899-12-30')%2 AS ISLEMTARIHI,
       x.BAKIYE AS BAKIYE%1
FROM (SELECT s.ID, s.DURUM, s.BARKOD_1 AS BARKOD, s.URUN_ADI AS URUNADI, %5,
             g.FIYAT_ID, g.FIYAT, g.ISLEM_TARIHI,
             g.STOK_ID IS NULL
             OR ((g.ISLEM_TARIHI IS NULL OR g.ISLEM_TARIHI < $1::timestamp)
                 AND (g.SONRAKI_TARIHI IS NULL OR g.SONRAKI_TARIHI >= $1::timestamp)) AS GECERLI,
             -- a product without movements is not made a numeric 0 first
             coalesce((b.GIREN - b.CIKAN)::double precision, 0) AS BAKIYE
      FROM STOK s%6
      LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID
      LEFT JOIN STOK_SATIS_FIYATI g ON g.STOK_ID = s.ID
      WHERE true%3
      OFFSET 0) x%4)SQL";

// The aliases ug and fr exist only through kAdlarinBaglantisi, so the two texts must be used
// together.
const char *const kAdlar = "ug.ADI AS URUNGRUBU, fr.ACIKLAMA AS FIRMA";
// Left joins, so a product without a group or firm stays in the list with an empty name. The
// leading line break separates the text from the table alias it is appended to.
const char *const kAdlarinBaglantisi = "\n      LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID"
                                       "\n      LEFT JOIN GRUP fr ON fr.ID = s.FIRMA_ID";
// Gives the same two column names as kAdlar but needs no join, so %6 is left empty with it.
const char *const kIdler = "s.URUN_GRUBU_ID AS URUNGRUBU, s.FIRMA_ID AS FIRMA";

} // namespace

namespace {

// The quick price change's statement with its filters.
QString fiyatListesiSorgusu(const QDateTime &aTarih, TStokFirma *aFirma, TStokUrunGrubu *aUrunGrubu,
                            TDurumTipi aDurumTipi, TMevcutTipi aMevcut, bool aAdlarla, QVariantList &aParams)
{
    QString kosul;
    // Replaces whatever the caller's list held. The day bound must come first because the
    // statement refers to it as $1.
    aParams = {StokSorgu::SonrakiGun(aTarih)};
    // The balance row is left-joined, so a product without one has a null here; coalesce counts it
    // as 0 and puts it among those without stock. Other values of aMevcut add no condition.
    if (aMevcut == mevtOlan)
        kosul += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) > 0");
    else if (aMevcut == mevtOlmayan)
        kosul += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) <= 0");
    // The value is appended before its number is taken from the list's size. A firm alone becomes
    // $2, and so does a group alone; with both, the group is $3.
    if (aFirma) {
        aParams << aFirma->Id();
        kosul += QStringLiteral(" AND s.FIRMA_ID = $%1").arg(aParams.size());
    }
    if (aUrunGrubu) {
        aParams << aUrunGrubu->Id();
        kosul += QStringLiteral(" AND s.URUN_GRUBU_ID = $%1").arg(aParams.size());
    }
    if (aDurumTipi == dtipAktif)
        kosul += QStringLiteral(" AND s.DURUM = 'T'");
    else if (aDurumTipi == dtipPasif)
        kosul += QStringLiteral(" AND s.DURUM = 'F'");
    // All six texts go in through one arg call, which replaces the markers in a single pass, so
    // the inserted texts are not searched for markers. The order is left empty: rows come in no
    // promised order.
    return QString::fromUtf8(kFiyatListesi)
        .arg(QString(), QStringLiteral("::text"), kosul, QString(), QString::fromUtf8(aAdlarla ? kAdlar : kIdler),
             aAdlarla ? QString::fromUtf8(kAdlarinBaglantisi) : QString());
}

} // namespace

// Reads the whole result into rows, with group and firm as names.
QList<kalmora::orm::ResultRow> TStokService::GetFiyatBrowseList(const QDateTime &aTarih, TStokFirma *aFirma,
                                                               TStokUrunGrubu *aUrunGrubu, TDurumTipi aDurumTipi,
                                                               TMevcutTipi aMevcut)
{
    QVariantList params;
    const QString sql = fiyatListesiSorgusu(aTarih, aFirma, aUrunGrubu, aDurumTipi, aMevcut, true, params);
    return StokSorgu::Satirlar(*FManager, sql, params);
}

// Returns the query itself for the caller to step through. URUNGRUBU and FIRMA hold ids here;
// GetUrunGrubuAdlari and GetGrupAciklamalari give their names.
QSqlQuery TStokService::GetFiyatBrowseQuery(const QDateTime &aTarih, TStokFirma *aFirma, TStokUrunGrubu *aUrunGrubu,
                                            TDurumTipi aDurumTipi, TMevcutTipi aMevcut)
{
    QVariantList params;
    const QString sql = fiyatListesiSorgusu(aTarih, aFirma, aUrunGrubu, aDurumTipi, aMevcut, false, params);
    return StokSorgu::Sec(*FManager, sql, params);
}

namespace {

// Expects a statement that takes the ids as one text in $1 and returns the id first and the name
// second. An empty list returns without a query.
QHash<int, QString> adlarById(kalmora::orm::ObjectManager &aManager, const char *aSql, const QList<int> &aIdler)
{
    QHash<int, QString> adlar;
    if (aIdler.isEmpty())
        return adlar;
    QStringList idler;
    idler.reserve(aIdler.size());
    for (int id : aIdler)
        idler << QString::number(id);
    // Ids 3 and 8 travel as "3,8", which the statement splits into an integer array, so its text
    // is the same for any number of ids.
    QSqlQuery q = StokSorgu::Sec(aManager, QString::fromUtf8(aSql), {idler.join(QLatin1Char(','))});
    while (q.next())
        adlar.insert(q.value(0).toInt(), q.value(1).toString());
    return adlar;
}

} // namespace

// An id without a row in the table is missing from the result, because the join is an inner one.
QHash<int, QString> TStokService::GetUrunGrubuAdlari(const QList<int> &aIdler)
{
    return adlarById(*FManager,
                     "SELECT g.ID, g.ADI FROM unnest(string_to_array($1, ',')::int[]) AS u(ID) "
                     "JOIN STOK_URUN_GRUBU g ON g.ID = u.ID",
                     aIdler);
}

// Takes the ids of the FIRMA column, which come from the same GRUP table that kAdlarinBaglantisi
// joins.
QHash<int, QString> TStokService::GetGrupAciklamalari(const QList<int> &aIdler)
{
    return adlarById(*FManager,
                     "SELECT g.ID, g.ACIKLAMA FROM unnest(string_to_array($1, ',')::int[]) AS u(ID) "
                     "JOIN GRUP g ON g.ID = u.ID",
                     aIdler);
}

// The price type has no name because it is not used: the statement reads FIYAT_TIPI 2 in its
// sub-queries. A readable barcode takes precedence over the name, which must match exactly; with
// neither, the result is empty and no query runs.
QList<kalmora::orm::ResultRow> TStokService::GetStokBilgi(const QString &aBarkod, const QString &aUrunAdi,
                                                         TStokFiyatTipi, const QDateTime &aIslemTarihi)
{
    // The day bound is $1, so either filter below is $2.
    QVariantList params{StokSorgu::SonrakiGun(aIslemTarihi)};
    QString kosul;
    const QString barkod = BarkodOku(aBarkod);
    if (!barkod.isEmpty()) {
        params << barkod;
        kosul = QStringLiteral(" AND ") + StokSorgu::BarkodKosulu(QStringLiteral("s"), 2);
    } else if (!aUrunAdi.isEmpty()) {
        params << aUrunAdi;
        kosul = QStringLiteral(" AND s.URUN_ADI = $2");
    } else {
        return {};
    }
    // The extra columns begin with a comma because they follow BAKIYE directly. The date keeps its
    // timestamp type here, and several matches come in id order.
    const QString sql = QString::fromUtf8(kFiyatListesi)
                            .arg(QStringLiteral(", timestamp '1899-12-30' AS ZAMTARIHI, CAST(0 AS double precision) AS YENIFIYAT"),
                                 QString(), kosul, QStringLiteral(" ORDER BY x.ID"), QString::fromUtf8(kAdlar),
                                 QString::fromUtf8(kAdlarinBaglantisi));
    return StokSorgu::Satirlar(*FManager, sql, params);
}
