/*
 * Reads the side panel of one product and the list of its equivalents straight from SQL. Oku
 * fetches the product with its prices and descriptions in one statement, gets the equivalents from
 * StokMuadilSatirlari, then passes their ids to a last statement that names the three standing
 * out. The small builders above produce SQL fragments whose placeholder numbers and column order
 * must agree with Oku.
 */
#include "stock/StokPaneli.h"

#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <algorithm>

namespace {

// Separates the descriptions of one product's substances in one column.
const QChar Ayrac(0x1f);

// Reads three columns in a row: id, price, date. The left join gives a null id when no price row
// was found, so Var rests on the id and a price of 0 still counts as a price. For aSutun 5 it
// reads columns 5, 6 and 7.
TStokPaneli::TFiyat fiyat(const QSqlQuery &aSorgu, int aSutun)
{
    TStokPaneli::TFiyat f;
    f.Var = !aSorgu.value(aSutun).isNull();
    if (f.Var) {
        f.Fiyat = aSorgu.value(aSutun + 1).toDouble();
        f.IslemTarihi = aSorgu.value(aSutun + 2).toDateTime();
    }
    return f;
}

// The descriptions in link order, then by description (ties keep link order),
// as the product's substance and indication lists sort them.
QStringList aciklamalar(const QVariant &aDeger)
{
    // Null means the product has no links at all. A link without a description arrives as an empty
    // text instead and gives a list with one empty entry.
    if (aDeger.isNull())
        return {};
    QStringList list = aDeger.toString().split(Ayrac);
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return a < b; });
    return list;
}

// aTipParam is the number of a placeholder, not a price type: 2 gives "$2". The newest date wins
// and the higher id breaks a tie. With ">=" this picks the furthest future price, not the next
// one. The join on true keeps the product's row when no price matches.
QString fiyatSatiri(const char *aAd, int aTipParam, const char *aKosul)
{
    return QStringLiteral("LEFT JOIN LATERAL (SELECT f.ID, f.FIYAT, f.ISLEM_TARIHI FROM STOK_FIYAT f "
                          "WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = $%1 AND f.ISLEM_TARIHI %2 $4::timestamp "
                          "ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) %3 ON true ")
        .arg(aTipParam)
        .arg(QLatin1String(aKosul), QLatin1String(aAd));
}

// chr(31) is the character of Ayrac, on which aciklamalar splits; change both together. string_agg
// skips nulls, so coalesce keeps a link whose description is missing as an empty entry.
QString baglantilar(const char *aTablo, const char *aMaddeSutunu)
{
    return QStringLiteral("(SELECT string_agg(coalesce(g.ACIKLAMA, ''), chr(31) ORDER BY e.ID) FROM %1 e "
                          "LEFT JOIN GRUP g ON g.ID = e.%2 WHERE e.STOK_ID = s.ID)")
        .arg(QLatin1String(aTablo), QLatin1String(aMaddeSutunu));
}

} // namespace

QString MuadilEnKarliStokSorgusu()
{
    // The product whose standard profit was highest on one of its purchase
    // dates up to the day; a tie goes to the older movement row.
    return QStringLiteral("SELECT h.STOK_ID FROM STOK_HAREKET h WHERE h.STOK_ID = ANY($1::integer[]) AND h.FIS_TIPI = 1 "
                          "AND h.HAREKET_TIPI = 1 AND h.ISLEM_TARIHI < $2::timestamp "
                          "ORDER BY dbo.GetStandartOrtalamaKar(h.STOK_ID, h.ISLEM_TARIHI) DESC, h.ID LIMIT 1");
}

QString MuadilEnFazlaBakiyeliStokSorgusu()
{
    // A product without a balance row counts as 0, and the lowest id wins a tie. LIMIT 1 lets Oku
    // use the statement as a single value.
    return QStringLiteral("SELECT s.ID FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID "
                          "WHERE s.ID = ANY($1::integer[]) ORDER BY coalesce(b.GIREN - b.CIKAN, 0) DESC, s.ID LIMIT 1");
}

TOwningList<TStokMuadilDto> StokMuadilSatirlari(kalmora::orm::ObjectManager &aManager, const QString &aMuadilKodu,
                                                int aFarmasotikFormId, TMevcutTipi aMevcut,
                                                double aKurumIndirimOrani, const QDateTime &aTarih)
{
    QString sql = QStringLiteral(
        "SELECT s.ID, s.MUADIL_GRUP_NO, s.MUADIL_KODU, s.URUN_ADI, s.ICADEDI, s.KAMU_INDIRIMI, "
        "coalesce(b.GIREN - b.CIKAN, 0)::double precision, "
        "coalesce((SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
        "AND f.ISLEM_TARIHI < $2::timestamp ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1), 0), "
        "(SELECT min(m.MIAD_TARIHI) FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND m.SON_DURUMU = 1) "
        "FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE s.MUADIL_KODU = $1");
    // The code is $1 and the day bound $2. The form is added as $3 together with its condition, so
    // values and placeholders stay equal in number.
    QVariantList params{aMuadilKodu, StokSorgu::SonrakiGun(aTarih)};
    if (aFarmasotikFormId > 0) {
        params << aFarmasotikFormId;
        sql += QStringLiteral(" AND s.FARMASOTIK_FORM_ID = $3");
    }
    // A missing balance row counts as 0 and a negative balance as no stock. Any other value of
    // aMevcut adds no condition.
    if (aMevcut == mevtOlan)
        sql += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) > 0");
    else if (aMevcut == mevtOlmayan)
        sql += QStringLiteral(" AND coalesce(b.GIREN - b.CIKAN, 0) <= 0");
    sql += QStringLiteral(" ORDER BY s.ID");

    TOwningList<TStokMuadilDto> list;
    QSqlQuery q = StokSorgu::Sec(aManager, sql, params);
    while (q.next()) {
        // A temporary object that is filled for the calculation and dropped with each row; it is
        // never handed to the object manager.
        TStok hesap; // only the fields the equivalent price reads
        hesap.SetIcadedi(q.value(4).toDouble());
        hesap.SetKamuIndirimi(q.value(5).toDouble());
        const double satis = q.value(7).toDouble();
        auto d = std::make_unique<TStokMuadilDto>();
        d->StokId = q.value(0).toInt();
        d->MuadilGrupNo = q.value(1).toInt();
        d->MuadilKodu = q.value(2).toString();
        d->UrunAdi = q.value(3).toString();
        d->IcAdedi = hesap.Icadedi();
        // Null when no serial of the product is in stock; the text is then empty.
        d->YakinMiad = q.value(8).isNull() ? QString() : q.value(8).toDate().toString(Tools::ShortDateFormat());
        d->SatisFiyat = satis;
        d->KamuIndOran = hesap.KamuIndirimi();
        d->Bakiye = q.value(6).toDouble();
        d->StokEsdeger = TStokService::StokEsdegerHesapla(&hesap, satis, aKurumIndirimOrani);
        d->KurumunKarsiladigi = Tools::DecreasePercent(satis, d->KamuIndOran);
        list.push_back(std::move(d));
    }
    return list;
}

TStokPaneli TStokPaneli::Oku(kalmora::orm::ObjectManager &aManager, int aStokId, const QDateTime &aTarih)
{
    TStokPaneli p;
    const QDateTime sonraki = StokSorgu::SonrakiGun(aTarih);
    // The placeholders are $1 product, $2 purchase type, $3 sale type and $4 the day after.
    // Columns 5, 8 and 11 start the three price groups read below, so a column added before them
    // shifts those numbers.
    QSqlQuery q = StokSorgu::Sec(
        aManager,
        QStringLiteral("SELECT s.ID, s.URUN_ADI, s.MUADIL_KODU, "
                       "coalesce((SELECT (b.GIREN - b.CIKAN)::double precision FROM STOK_BAKIYE b "
                       "WHERE b.STOK_ID = s.ID), 0), "
                       "(SELECT coalesce(sum(h.CIKAN), 0)::double precision FROM STOK_HAREKET h "
                       "WHERE h.STOK_ID = s.ID AND ")
            + StokSorgu::SayilanHareket(QStringLiteral("h"))
            + QStringLiteral(" AND h.FIS_TIPI = 9), "
                             "a.ID, a.FIYAT, a.ISLEM_TARIHI, c.ID, c.FIYAT, c.ISLEM_TARIHI, "
                             "i.ID, i.FIYAT, i.ISLEM_TARIHI, fr.ACIKLAMA, r.ACIKLAMA, ")
            + baglantilar("STOK_ETKEN", "STOK_ETKEN_MADDE_ID") + QStringLiteral(", ")
            + baglantilar("STOK_ENDIKASYON", "STOK_ENDIKASYON_MADDE_ID")
            + QStringLiteral(" FROM STOK s ") + fiyatSatiri("a", 2, "<") + fiyatSatiri("c", 3, "<")
            + fiyatSatiri("i", 3, ">=")
            + QStringLiteral("LEFT JOIN GRUP fr ON fr.ID = s.FIRMA_ID LEFT JOIN GRUP r ON r.ID = s.RAFI_ID "
                             "WHERE s.ID = $1"),
        {aStokId, int(sfytAlis), int(sfytSatis), sonraki});
    // An unknown product returns the default panel, whose StokId is 0.
    if (!q.next())
        return p;
    p.StokId = q.value(0).toInt();
    p.UrunAdi = q.value(1).toString();
    const QString muadilKodu = q.value(2).toString();
    p.Bakiye = q.value(3).toDouble();
    p.BorcIlacBakiye = q.value(4).toDouble();
    p.AlisFiyati = fiyat(q, 5);
    p.SatisFiyati = fiyat(q, 8);
    p.IleriFiyat = fiyat(q, 11);
    p.Firmasi = q.value(14).toString();
    p.Yeri = q.value(15).toString();
    p.EtkenMaddeler = aciklamalar(q.value(16));
    p.Endikasyonlar = aciklamalar(q.value(17));

    // A product without a code has no equivalents to show (no group number
    // is handed out for it here: nothing would save it).
    if (muadilKodu.isEmpty())
        return p;
    // Any form, any stock state and no institution discount. The product bears the code too, so it
    // is among its own equivalents.
    p.Muadiller = StokMuadilSatirlari(aManager, muadilKodu, 0, mevtHepsi, 0, aTarih);
    if (p.Muadiller.empty())
        return p;
    QList<int> ids;
    for (const auto &m : p.Muadiller)
        ids << m->StokId;
    // The embedded statements use $1 and $2 for themselves, so the ids and the day must stay first
    // and the serial state takes $3. Each name is a scalar sub-select: one without a match is null
    // and becomes an empty text.
    QSqlQuery e = StokSorgu::Sec(
        aManager,
        QStringLiteral("SELECT (SELECT s.URUN_ADI FROM SERI_MIAD m JOIN STOK s ON s.ID = m.STOK_ID "
                       "WHERE m.STOK_ID = ANY($1::integer[]) AND m.SON_DURUMU = $3 ORDER BY m.MIAD_TARIHI, m.ID LIMIT 1), "
                       "(SELECT s.URUN_ADI FROM STOK s WHERE s.ID = (")
            + MuadilEnKarliStokSorgusu() + QStringLiteral(")), (SELECT s.URUN_ADI FROM STOK s WHERE s.ID = (")
            + MuadilEnFazlaBakiyeliStokSorgusu() + QStringLiteral("))"),
        {StokSorgu::IdDizisi(ids), sonraki, int(smdtStokta)});
    if (e.next()) {
        p.YakinMiadliStok = e.value(0).toString();
        p.EnKarliEsdeger = e.value(1).toString();
        p.EnFazlaStokluEsdeger = e.value(2).toString();
    }
    return p;
}
