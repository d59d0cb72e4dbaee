/*
 * Works out what is shown beside a Medula prescription page: the equivalents of a clicked drug
 * with stock, cost and profit, the coming price changes and the retail total. SatiriOku reads the
 * clicked row from the page snapshot first, and Doldur then completes the same TStokBilgi from the
 * stock services. The forward prices and the total each have two forms: one looks the products up
 * by barcode and passes them to the other, which a caller already holding the products can use
 * directly. The methods are static and keep nothing between calls.
 */
#include "sgk/StokBilgiPaneli.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "sgk/SGKTools.h"
#include "stock/StokFiyatService.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Swaps the last part of a cell id for another column of the same row: "f:tbl1:4:t6" with "t1"
// gives "f:tbl1:4:t1". An id without a colon gives an empty string.
QString Komsu(const QString &aId, const QString &aSutun)
{
    QString id = aId;
    const int i = id.lastIndexOf(QLatin1Char(':'));
    return i < 0 ? QString() : id.left(i + 1) + aSutun;
}

} // namespace

TStokBilgi TStokBilgiPaneli::SatiriOku(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    TStokBilgi b;
    b.Id = aId;
    // A cell that is not on the page leaves its field at the default. Doldur relies on this, as an
    // empty barcode means no product and so no rows.
    if (const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, Komsu(aId, QStringLiteral("t1"))))
        b.Barkod = e->Value.trimmed();
    b.UrunAdi = SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, aId));
    const QString fiyatId = Komsu(aId, QStringLiteral("t7"));
    if (const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, fiyatId))
        b.SayfaFiyati = SGKTools::GetFloatValue(aDoc, e->ClassName, fiyatId);
    return b;
}

void TStokBilgiPaneli::Doldur(TStokService &aStoklar, TStokBilgi &aBilgi, const QDateTime &aBugun)
{
    // The results are reset before the early return, so a TStokBilgi filled earlier does not keep
    // the rows of another product.
    aBilgi.Satirlar.clear();
    aBilgi.StokMiktari = 0;
    TStok *stok = aBilgi.Barkod.isEmpty() ? nullptr : aStoklar.GetByBarkodWithFirst(aBilgi.Barkod);
    if (!stok)
        return;
    aBilgi.StokMiktari = aStoklar.GetBakiye(stok);

    TStokService::TMuadilOzeti ozet;
    // Stock, price and nearest in-stock expiry of the whole group, all forms, in one statement.
    TOwningList<TStokMuadilDto> muadiller = aStoklar.GetStokMuadilList(stok->Id(), nullptr, mevtHepsi, 0, ozet);
    TStokHareketService hareketler(aStoklar.ObjectManager());
    TStokFiyatService fiyatlar(aStoklar.ObjectManager());
    // Tells whether the group's list already held the clicked product; if not, it is added by hand
    // below, without an expiry, so the panel shows it in either case.
    bool kendisiVar = false;
    const auto satir = [&](int aId, const QString &aAdi, double aMiktar, const QString &aMiad) {
        TStokBilgiSatiri s;
        s.StokID = aId;
        s.UrunAdi = aAdi;
        s.Miktar = aMiktar;
        const QDate miad = QDate::fromString(aMiad, Tools::ShortDateFormat());
        if (miad.isValid())
            s.YakinMiad = QDateTime(miad, QTime(0, 0));
        // The free goods share the cost: an invoice line of 100 for 8 bought and 2 free gives 100
        // / (8 + 2) = 10 each. Without a purchase up to aBugun the cost stays 0 and the whole
        // price shows as profit.
        if (const TStokHareket *h = hareketler.GetLastHareketByStokId(aId, aBugun, sftAlisFaturasi, shrtGiris))
            s.Maliyet = Tools::Divide(h->Tutar(), h->Miktar() + h->MalFazlasi());
        // The clicked drug takes the price printed on the page, not the stored one, so its profit
        // matches what the user sees there. An equivalent without a stored price keeps 0, and its
        // profit is then minus its cost.
        if (aId == stok->Id()) {
            s.Tutar = aBilgi.SayfaFiyati;
        } else if (const TStokFiyat *f = fiyatlar.FiyatGetir(aId, sfytSatis, aBugun)) {
            s.Tutar = f->KurumFiyat();
        }
        s.Kar = s.Tutar - s.Maliyet;
        aBilgi.Satirlar.append(s);
    };
    for (const auto &m : muadiller) {
        kendisiVar = kendisiVar || m->StokId == stok->Id();
        satir(m->StokId, m->UrunAdi, m->Bakiye, m->YakinMiad);
    }
    if (!kendisiVar)
        satir(stok->Id(), stok->UrunAdi(), aBilgi.StokMiktari, QString());
    // Stable, so that rows with equal stock keep the order in which the group's list gave them.
    std::stable_sort(aBilgi.Satirlar.begin(), aBilgi.Satirlar.end(),
                     [](const TStokBilgiSatiri &a, const TStokBilgiSatiri &b) { return a.Miktar > b.Miktar; });
}

QString TStokBilgiPaneli::SecimKutusu(const QString &aId)
{
    return Komsu(aId, QStringLiteral("checkbox7"));
}

QString TStokBilgiPaneli::KarIpucu(const TStokBilgiSatiri &aSatir)
{
    return QStringLiteral("Tutar(KurumFiyat) - Maliyet\n") + QString::number(Tools::RoundDecimal(aSatir.Tutar, 2))
           + QStringLiteral(" - ") + QString::number(Tools::RoundDecimal(aSatir.Maliyet, 2));
}

QStringList TStokBilgiPaneli::IlacBarkodlari(const TSayfaGoruntusu &aDoc)
{
    // The drug table: the last whose header has "Barkod" and "Adet / Periyot / Doz", else the first.
    int tablo = -1;
    // No break on a match: a later table with the same two headers replaces an earlier one.
    for (int t = 0; t < SGKTools::myGetTableCount(aDoc); ++t)
        if (SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, t, 0, 1)) == QLatin1String("Barkod")
            && SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, t, 0, 2)) == QLatin1String("Adet / Periyot / Doz"))
            tablo = t;
    if (tablo < 0)
        tablo = 0;
    QStringList r;
    const int satirlar = SGKTools::myGetRowCount(aDoc, tablo);
    // The row count is only the upper limit for k. Numbers without a barcode cell and blank
    // barcodes are passed over, while a barcode that occurs twice is listed twice.
    for (int k = 0; k < satirlar; ++k)
        if (const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, QStringLiteral("f:tbl1:%1:t1").arg(k)))
            if (!e->Value.trimmed().isEmpty())
                r << e->Value.trimmed();
    return r;
}

QList<TIleriFiyatSatiri> TStokBilgiPaneli::IleriFiyatlar(TStokService &aStoklar, const QStringList &aBarkodlar,
                                                         const QDateTime &aBugun)
{
    return IleriFiyatlar(aStoklar, aStoklar.GetByBarkodlarWithFirst(aBarkodlar), aBarkodlar, aBugun);
}

QList<TIleriFiyatSatiri> TStokBilgiPaneli::IleriFiyatlar(TStokService &aStoklar, const QHash<QString, TStok *> &urunler,
                                                         const QStringList &aBarkodlar, const QDateTime &aBugun)
{
    // The latest sale price after today of each product in one statement.
    QList<int> idler;
    // Two barcodes can lead to the same product, and the map may hold null for one not found; each
    // id is wanted once.
    for (TStok *s : urunler)
        if (s && !idler.contains(s->Id()))
            idler << s->Id();
    QHash<int, QPair<QDate, double>> ileri;
    if (!idler.isEmpty()) {
        // DISTINCT ON keeps the first row of each product in the given order, which is the latest
        // date and, on the same date, the highest ID. With changes on the 10th and the 20th the
        // panel shows the 20th.
        QSqlQuery q = StokSorgu::Sec(aStoklar.ObjectManager(),
                                     QStringLiteral("SELECT DISTINCT ON (STOK_ID) STOK_ID, ISLEM_TARIHI, FIYAT FROM STOK_FIYAT "
                                                    "WHERE STOK_ID = ANY($1::int[]) AND FIYAT_TIPI = $2 AND ISLEM_TARIHI >= $3 "
                                                    "ORDER BY STOK_ID, ISLEM_TARIHI DESC, ID DESC"),
                                     {StokSorgu::IdDizisi(idler), int(sfytSatis), StokSorgu::SonrakiGun(aBugun)});
        while (q.next())
            ileri.insert(q.value(0).toInt(), {q.value(1).toDateTime().date(), q.value(2).toDouble()});
    }
    QList<TIleriFiyatSatiri> r;
    // Walking the barcodes rather than the hash keeps the caller's order. A barcode without a
    // product, or whose product has no later price, gives no row.
    for (const QString &barkod : aBarkodlar) {
        const TStok *s = urunler.value(barkod);
        const auto f = s ? ileri.constFind(s->Id()) : ileri.cend();
        if (f != ileri.cend())
            r.append({s->UrunAdi(), f->first, f->second});
    }
    return r;
}

double TStokBilgiPaneli::PerakendeToplamBedeli(TStokService &aStoklar, const QList<TReceteIlacItemDto> &aIlaclar,
                                               const QDateTime &aBugun)
{
    QStringList barkodlar;
    for (const TReceteIlacItemDto &i : aIlaclar)
        if (!i.Barkod.trimmed().isEmpty())
            barkodlar << i.Barkod.trimmed();
    return PerakendeToplamBedeli(aStoklar, aStoklar.GetByBarkodlarWithFirst(barkodlar), aIlaclar, aBugun);
}

double TStokBilgiPaneli::PerakendeToplamBedeli(TStokService &aStoklar, const QHash<QString, TStok *> &urunler,
                                               const QList<TReceteIlacItemDto> &aIlaclar, const QDateTime &aBugun)
{
    // The prices of the day in one statement.
    QList<int> idler;
    // Collected once each, as in IleriFiyatlar; the quantities are taken from the prescription
    // rows further down, so nothing is lost by it.
    for (TStok *s : urunler)
        if (s && !idler.contains(s->Id()))
            idler << s->Id();
    const QHash<int, double> fiyatlar = aStoklar.FiyatDegerleri(idler, sfytSatis, aBugun);
    double toplam = 0;
    // The lookup trims the barcode, so a map handed in by the caller must have trimmed barcodes as
    // its keys. A product without a price reads as 0 from the hash.
    for (const TReceteIlacItemDto &i : aIlaclar)
        if (const TStok *s = urunler.value(i.Barkod.trimmed()))
            toplam += i.Miktar * fiyatlar.value(s->Id());
    // Rounded once at the end: two rows of 0.004 make 0.008 and so 0.01, where rounding each row
    // would give 0.
    return Tools::RoundDecimal(toplam, 2);
}

QString TStokBilgiPaneli::PerakendeToplamMetni(double aToplam)
{
    return QStringLiteral("Perakende Toplam Bedeli : ") + Tools::CurrToStrF(aToplam);
}
