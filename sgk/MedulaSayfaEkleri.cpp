/*
 * Reads Medula's list and report pages from a snapshot, adds what the local data knows and writes
 * the JavaScript that colours the page's cells. For a list the path is ListeTuru, ListeSatirlari,
 * ListeReceteleriniBul and ListeRenkBetigi, which joins rows and local data by IslemNo. For a
 * report it is RaporSatirlari, RaporDozUyumu and RaporDozBetigi, joined by the row's Index. The
 * scripts build element ids from the same prefixes as the readers, so both sides must change
 * together. Two further functions count data-matrix codes per drug and bring stock products in
 * line with a list.
 */
#include "sgk/MedulaSayfaEkleri.h"

#include "common/ApplicationConsts.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "data/Stok.h"
#include "sgk/SGKTools.h"
#include "stock/StokService.h"

#include <QJsonArray>
#include <QLocale>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

namespace MedulaSayfaEkleri {

namespace {

// The row readers compare this text with plain literals such as "Sonlandırılmadı", so it has to
// pass through HtmlMetni first.
QString Metin(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    return SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, aId));
}

bool Icerir(const QString &aKaynak, std::initializer_list<const char16_t *> aBicimler)
{
    for (const char16_t *b : aBicimler)
        if (aKaynak.contains(QString::fromUtf16(b)))
            return true;
    return false;
}

// Cutting to ten characters drops a time of day: "05.03.2024 14:30" is read as 05.03.2024. The
// formats differ in their separators or order, so a text fits at most one of them. Anything else
// gives an invalid date, which callers must test.
QDate Tarih(const QString &aMetin)
{
    const QString t = aMetin.trimmed().left(10);
    for (const char *bicim : {"dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(bicim));
        if (d.isValid())
            return d;
    }
    return {};
}

// QJsonDocument takes only an array or an object at its top, so the value is wrapped in an array
// and the two brackets are cut off again: ["a\"b"] becomes "a\"b". The result, with its quotes and
// escapes, can stand in a script as a literal.
QString Js(const QJsonValue &aDeger)
{
    QJsonArray a{aDeger};
    const QString s = QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    return s.mid(1, s.size() - 2);
}

// A number that can be a prescription number: letters and digits only.
bool IslemNoGibi(const QString &aNo)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,30}$"));
    return re.match(aNo).hasMatch();
}

} // namespace

// Works on the page's raw source, where Turkish letters may stand as entities or as characters,
// hence the several spellings of each title.
TListeTuru ListeTuru(const QString &k)
{
    if (!Icerir(k, {u"Re&#231;ete No", u"Reçete No"}))
        return ltYok;
    // The daily list must be tested before the general one: "Reçete Listesi Sorgulama (Günlük)"
    // also contains "Reçete Listesi Sorgulama" and would otherwise be taken for ltRecete.
    if (Icerir(k, {u"Re&#231;ete Listesi (G&uuml;nl&uuml;k)", u"Reçete Listesi (Günlük)", u"Re&#231;ete Listesi (G&#252;nl&#252;k)",
                   u"Reçete Listesi Sorgulama (Günlük)", u"Re&#231;ete Listesi Sorgulama (G&uuml;nl&uuml;k)"}))
        return ltGunluk;
    if (Icerir(k, {u"Re&#231;ete Listesi Sorgulama", u"Reçete Listesi Sorgulama"}))
        return ltRecete;
    // The title is cut after "Listes" so that its ending does not matter; the second text must be
    // on the page too.
    if (Icerir(k, {u"Kullan&#305;lan &#304;la&#231; Listes", u"Kullanılan İlaç Listes"}) && k.contains(QLatin1String("Hak Sahibi Bilgileri")))
        return ltKullanilanIlac;
    return ltYok;
}

// The prefix of the row and pager ids. The daily and the general prescription list share one.
QString ListeAdi(TListeTuru aTur)
{
    return aTur == ltKullanilanIlac ? QStringLiteral("form1:tableExKisiIlacList") : QStringLiteral("form1:tableExReceteList");
}

// Row ids go on counting from page to page, 20 rows each: a pager value of 2 makes the first row
// 40. A missing pager, a text that is no number and a value of 0 or below all give 0.
int SatirBaslangici(const TSayfaGoruntusu &aDoc, TListeTuru aTur)
{
    const TSayfaOgesi *p = SGKTools::GetElementById(aDoc, ListeAdi(aTur) + QStringLiteral(":web1__pagerWeb"));
    bool ok = false;
    const int sayfa = p ? p->Value.trimmed().toInt(&ok) : 0;
    return ok && sayfa > 0 ? sayfa * 20 : 0;
}

QList<TListeSatiri> ListeSatirlari(const TSayfaGoruntusu &aDoc, TListeTuru aTur)
{
    QList<TListeSatiri> r;
    if (aTur == ltYok)
        return r;
    // The list's table: the last whose header (row 0, column 1) is "Reçete No".
    int tablo = -1;
    for (int t = 0; t < aDoc.Tablolar.size(); ++t)
        if (SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, t, 0, 1)) == QStringLiteral("Reçete No"))
            tablo = t;
    if (tablo < 0)
        return r;
    const int bas = SatirBaslangici(aDoc, aTur);
    const QString ad = ListeAdi(aTur);
    const int satirlar = SGKTools::myGetRowCount2(aDoc, tablo);
    // The row count may include rows that hold no prescription, such as the header. A number whose
    // id is not on the page is skipped, so gaps do no harm.
    for (int s = 0; s < satirlar; ++s) {
        const int n = bas + s;
        const QString on = QStringLiteral("%1:%2:").arg(ad).arg(n);
        TListeSatiri l;
        l.Index = n;
        QString tarih;
        if (aTur == ltKullanilanIlac) {
            if (!SGKTools::GetElementById(aDoc, on + QLatin1String("text14")))
                continue;
            l.IslemNo = Metin(aDoc, on + QLatin1String("text14"));
            tarih = Metin(aDoc, on + QLatin1String("text10"));
            // With a text in this cell, a date 15 days before the one in text13 is worked out:
            // 20.03.2024 gives "05/03/2024". Otherwise RaporGirisTarihi stays as it was and the
            // script writes nothing for it.
            if (!Metin(aDoc, on + QLatin1String("text26")).isEmpty()) {
                const QDate verilis = Tarih(Metin(aDoc, on + QLatin1String("text13")));
                if (verilis.isValid())
                    l.RaporGirisTarihi = verilis.addDays(-15).toString(QStringLiteral("dd/MM/yyyy"));
            }
        } else {
            // The two prescription lists show the same facts under different cell ids; only the
            // mark cells text27 and text30 are shared.
            const bool gunluk = aTur == ltGunluk;
            const QString no = on + (gunluk ? QLatin1String("text97") : QLatin1String("text88"));
            if (!SGKTools::GetElementById(aDoc, no))
                continue;
            l.IslemNo = Metin(aDoc, no);
            l.Acik = Metin(aDoc, on + (gunluk ? QLatin1String("text18") : QLatin1String("text15"))) == QStringLiteral("Sonlandırılmadı");
            tarih = Metin(aDoc, on + (gunluk ? QLatin1String("text98") : QLatin1String("text89")));
            l.Isaretli = Metin(aDoc, on + QLatin1String("text27")) == QLatin1String("K")
                || Metin(aDoc, on + QLatin1String("text30")) == QLatin1String("Evet");
        }
        // The first day of the month before: 15.03.2024 gives 01.02.2024 and 10.01.2024 gives
        // 01.12.2023. An unreadable date leaves the field unset but keeps the row.
        const QDate d = Tarih(tarih);
        if (d.isValid())
            l.AramaTarihi = QDate(d.year(), d.month(), 1).addMonths(-1);
        r << l;
    }
    return r;
}

// Every number of the page gets an entry, so one the query does not cover still has a default
// answer. With aEskiVeri a number also counts as known when dbo.GetReceteSGKByIslemNo finds it for
// the row's date; without a local prescription its other two marks stay false. Where several
// prescriptions share a number, the one with the lowest STOK_FIS_ID is taken.
QHash<QString, TListeReceteBilgisi> ListeReceteleriniBul(const QList<TListeSatiri> &aSatirlar, bool aEskiVeri)
{
    QHash<QString, TListeReceteBilgisi> r;
    QStringList nolar, tarihler;
    for (const TListeSatiri &s : aSatirlar) {
        r.insert(s.IslemNo, {});
        // Only what can be a number goes to the database; the rest is unknown.
        if (!IslemNoGibi(s.IslemNo) || nolar.contains(s.IslemNo))
            continue;
        // nolar and tarihler must grow together, because the query pairs them by position after
        // splitting both at commas. The check above keeps commas out of the numbers. For a
        // repeated number the first row's date counts.
        nolar << s.IslemNo;
        tarihler << (s.AramaTarihi.isValid() ? s.AramaTarihi.toString(Qt::ISODate) : QStringLiteral("1900-01-01"));
    }
    // Without a usable number the database is not asked at all.
    if (nolar.isEmpty())
        return r;
    // The page's numbers, their local prescription, its control mark and a
    // drug of the coloured-prescription list, in one statement.
    QSqlQuery q = TDBConnection::GetInstance().Connection()->Select(
        QStringLiteral(
            "SELECT n.no, r.STOK_FIS_ID IS NOT NULL OR ($3 = 1 AND dbo.GetReceteSGKByIslemNo(n.no, 1, n.tarih) >= 1), "
            "coalesce(r.KONTROL_EDILDI = 'T', false), "
            "r.STOK_FIS_ID IS NOT NULL AND EXISTS (SELECT 1 FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID "
            "  WHERE h.STOK_FIS_ID = r.STOK_FIS_ID AND s.RENKLI_RECETE_GIRIS_UYARISI = 'T' "
            "  AND s.RRECETE_UYARI_TIP NOT IN ($4, $5)) "
            "FROM unnest(string_to_array($1, ','), string_to_array($2, ',')::date[]) AS n(no, tarih) "
            "LEFT JOIN LATERAL (SELECT x.STOK_FIS_ID, x.KONTROL_EDILDI FROM RECETE x WHERE x.ISLEM_NO = n.no "
            "  ORDER BY x.STOK_FIS_ID LIMIT 1) r ON true"),
        {nolar.join(u','), tarihler.join(u','), aEskiVeri ? 1 : 0, int(rrstipHepsi), int(rrstipAntibiyotik)});
    // These rows replace the default entries made above, under the same number.
    while (q.next())
        r.insert(q.value(0).toString(), {q.value(1).toBool(), q.value(2).toBool(), q.value(3).toBool()});
    return r;
}

QString ListeRenkBetigi(TListeTuru aTur, const QList<TListeSatiri> &aSatirlar,
                        const QHash<QString, TListeReceteBilgisi> &aBilgiler, bool aRenklendir)
{
    if (aTur == ltYok || aSatirlar.isEmpty())
        return {};
    // The ids are a superset for the lists; the script passes over a cell that is not on the page.
    QStringList hucreler{QStringLiteral("text97"), QStringLiteral("text98"), QStringLiteral("text99"), QStringLiteral("text10"),
                         QStringLiteral("text19"), QStringLiteral("text8"),  QStringLiteral("text18"), QStringLiteral("text27"),
                         QStringLiteral("text30"), QStringLiteral("text31")};
    if (aTur == ltRecete)
        hucreler << QStringLiteral("text88") << QStringLiteral("text89") << QStringLiteral("text90") << QStringLiteral("text15");
    QJsonArray satirlar;
    for (const TListeSatiri &s : aSatirlar) {
        const TListeReceteBilgisi b = aBilgiler.value(s.IslemNo);
        // The coloured and controlled marks are sent only for a known prescription, so an unknown
        // one cannot show them.
        satirlar.append(QJsonObject{{QStringLiteral("n"), s.Index},
                                    {QStringLiteral("b"), b.Bilinen},
                                    {QStringLiteral("a"), s.Acik},
                                    {QStringLiteral("i"), s.Isaretli},
                                    {QStringLiteral("r"), b.Bilinen && b.Renkli},
                                    {QStringLiteral("k"), b.Bilinen && b.KontrolEdildi},
                                    {QStringLiteral("t"), s.RaporGirisTarihi}});
    }
    // The list type travels as its enum value and the script compares it with 2, so renumbering
    // TListeTuru would break that branch. aRenklendir switches off only the colouring of the
    // list's own cells; the extra cell tdtext1 is still filled.
    const QJsonObject veri{{QStringLiteral("l"), ListeAdi(aTur)},
                           {QStringLiteral("m"), int(aTur)},
                           {QStringLiteral("c"), QJsonArray::fromStringList(hucreler)},
                           {QStringLiteral("z"), aRenklendir},
                           {QStringLiteral("s"), satirlar}};
    // Styling a cell: unknown #800000, open #80007f, marked italic on
    // #99FFCC (when nothing was written into it), coloured #c061c6; later rules win.
    return QStringLiteral(
               "(function(){var d=JSON.parse(%1);"
               "function stil(e,s,yazildi){if(!e)return;if(!s.b)e.style.color='#800000';if(s.a)e.style.color='#80007f';"
               "if(s.i&&!yazildi){e.style.fontStyle='italic';e.style.background='#99FFCC';}if(s.r)e.style.color='#c061c6';}"
               "d.s.forEach(function(s){var on=d.l+':'+s.n+':';var ek=document.getElementById(on+'tdtext1');"
               "if(d.m===2){if(ek&&s.t){ek.innerText=s.t;ek.style.textAlign='center';stil(ek,s,true);}"
               "if(d.z&&!s.b)stil(document.getElementById(on+'text14'),s,false);return;}"
               "if(d.z&&(!s.b||s.a||s.i||s.r))d.c.forEach(function(c){stil(document.getElementById(on+c),s,false);});"
               "if(ek){ek.innerText=s.k?'+':'-';ek.style.textAlign='center';stil(ek,s,true);}});return true;})()")
        .arg(Js(QString::fromUtf8(QJsonDocument(veri).toJson(QJsonDocument::Compact))));
}

// "Günde 3 x 1,0 Adet" gives the period "Günde" with index 0, Adet 3 and Doz "1,0". Without an "x"
// the whole rest is read as the count and Doz stays empty; a single word is only a period, with
// Adet 0.
TDozMetni DozMetniniAyir(const QString &aMetin)
{
    TDozMetni d;
    // A no-break space, written or as a character, is a blank here.
    const QString m = QString(aMetin).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive)
                          .replace(QChar(0xA0), u' ')
                          .simplified();
    const int bosluk = m.indexOf(u' ');
    d.Periyot = bosluk < 0 ? m : m.left(bosluk);
    // Any word other than these three, an empty text included, gets 0, the same as a daily period.
    d.PeriyotIndex = d.Periyot == QStringLiteral("Haftada") ? 1 : d.Periyot == QStringLiteral("Ayda") ? 2 : d.Periyot == QStringLiteral("Yılda") ? 3 : 0;
    const QString kalan = bosluk < 0 ? QString() : m.mid(bosluk + 1);
    const int x = kalan.indexOf(u'x', 0, Qt::CaseInsensitive);
    QString adet = (x < 0 ? kalan : kalan.left(x));
    adet.remove(QStringLiteral("&nbsp;"), Qt::CaseInsensitive).remove(u' ').remove(QChar(0xA0));
    bool ok = false;
    d.Adet = adet.isEmpty() ? 0 : adet.replace(u',', u'.').toDouble(&ok);
    if (!ok)
        d.Adet = 0;
    if (x >= 0) {
        QString doz = kalan.mid(x + 1);
        doz.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive).replace(QChar(0xA0), u' ');
        d.Doz = doz.trimmed().section(u' ', 0, 0);
    }
    return d;
}

// The rows stand in the table right after the one titled "Rapor Etkin Madde Bilgileri"; if either
// table is missing the list is empty.
QList<TRaporSatiri> RaporSatirlari(const TSayfaGoruntusu &aDoc)
{
    QList<TRaporSatiri> r;
    int baslik = -1;
    for (int t = 0; t < aDoc.Tablolar.size() && baslik < 0; ++t)
        if (SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, t, 0, 0)) == QStringLiteral("Rapor Etkin Madde Bilgileri"))
            baslik = t;
    if (baslik < 0 || baslik + 1 >= aDoc.Tablolar.size())
        return r;
    const int satirlar = SGKTools::myGetRowCount2(aDoc, baslik + 1);
    // Numbers the ingredients across all rows, unlike Index, which is the row on the page. If row
    // 0 has two ingredients they get 0 and 1, and the first of row 1 gets 2.
    int sira = 0;
    // Row 0 is the heading, while the ids count data rows from 0, hence s - 1.
    for (int s = 1; s < satirlar; ++s) {
        const QString on = QStringLiteral("form1:tableEx1:%1:").arg(s - 1);
        TRaporSatiri satir;
        satir.Index = s - 1;
        satir.Kodu = Metin(aDoc, on + QLatin1String("text62"));
        const QString adlar = Metin(aDoc, on + QLatin1String("text63"));
        // The raw value is passed on here, without HtmlMetni; DozMetniniAyir deals with the
        // no-break spaces itself.
        satir.Doz = DozMetniniAyir(SGKTools::GetTextValue(aDoc, on + QLatin1String("text76")).trimmed());
        if (satir.Kodu.isEmpty() || adlar.isEmpty())
            continue;
        // A leading "+" would make the split begin with an empty name: "+A+B" has to give A and B.
        QString ad = adlar;
        if (ad.startsWith(u'+'))
            ad.remove(0, 1);
        // All ingredients of a row carry the row's code and dose, since the page gives these once
        // for the whole row.
        for (const QString &parca : ad.split(u'+')) {
            TReceteEtkenMaddeItemDto e;
            e.Kodu = satir.Kodu;
            e.Adi = parca.trimmed();
            e.KullanimMiktar = satir.Doz.Adet;
            e.KullanimDozuIzah = satir.Doz.Doz;
            e.Periyot = satir.Doz.Periyot;
            e.PeriyotIndex = satir.Doz.PeriyotIndex;
            e.RowIndex = sira++;
            satir.Etkenler << e;
        }
        r << satir;
    }
    return r;
}

// Each pair is a page row and whether its dose fits. A row that matches no drug gets no pair and
// so keeps its look, and without a rule set the list is empty.
QList<QPair<int, bool>> RaporDozUyumu(const TReceteDto &aRecete, const QList<TRaporSatiri> &aSatirlar,
                                      const std::function<bool(const QString &aBarkod, const QString &aSgkKodu)> &aEslesir)
{
    QList<QPair<int, bool>> r;
    const TRaporDozKurali &kural = *RaporDozKurali;
    if (!kural)
        return r;
    for (const TRaporSatiri &s : aSatirlar) {
        for (const TReceteIlacItemDto &ilac : aRecete.IlacItems) {
            if (!aEslesir(ilac.Barkod, s.Kodu))
                continue;
            // The rule on this one pair: the drug and the row's first ingredient.
            TReceteDto cift;
            TReceteIlacItemDto satir = ilac;
            // The state is cleared on a copy, so a value other than 0 afterwards comes from the
            // rule and not from an earlier run; aRecete stays unchanged.
            satir.Durum = 0;
            satir.SGKKodu.clear();
            cift.IlacItems << satir;
            cift.EtkenMaddeItems << s.Etkenler.value(0);
            // The pair was matched by aEslesir above, so the rule's own matching is answered with
            // true.
            kural(cift, [](const QString &, const QString &) { return true; });
            r << qMakePair(s.Index, cift.IlacItems.first().Durum == 0);
            // Only the first drug that matches decides the row, so a row has at most one pair.
            break;
        }
    }
    return r;
}

// A fitting row turns green and any other row in the list red, both with white text. Cells not on
// the page are skipped, and an empty list gives a script that changes nothing.
QString RaporDozBetigi(const QList<QPair<int, bool>> &aSatirUyumu)
{
    QJsonArray a;
    for (const auto &s : aSatirUyumu)
        a.append(QJsonArray{s.first, s.second});
    return QStringLiteral("(function(){var d=JSON.parse(%1);var h=['text24','text62','text63','text64','text65','text66','text76'];"
                          "d.forEach(function(s){h.forEach(function(c){var e=document.getElementById('form1:tableEx1:'+s[0]+':'+c);"
                          "if(e){e.style.background=s[1]?'#008000':'#FF0000';e.style.color='#FFFFFF';}});});return true;})()")
        .arg(Js(QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact))));
}

void KarekodSayilariniHesapla(TReceteDto &aRecete, const QList<TReceteSeriNoItemDto> &aKodlar, const TKarekodUrunBul &aUrun)
{
    // Starting from 0 makes a repeated call give the same counts instead of adding to them.
    for (TReceteIlacItemDto &i : aRecete.IlacItems) {
        i.Bakiye = 0;
        i.KarekodSayisi = 0;
    }
    // Remembers each barcode's answer, also when no product was found, so aUrun is asked once per
    // barcode.
    QHash<QString, std::optional<TKarekodUrunu>> urunler;
    for (const TReceteSeriNoItemDto &k : aKodlar) {
        if (!urunler.contains(k.Barkod))
            urunler.insert(k.Barkod, aUrun(k.Barkod));
        const std::optional<TKarekodUrunu> &u = urunler[k.Barkod];
        // A code counts for each line with its barcode or another barcode of its product. If A and
        // B belong to one product with a balance of 10, two codes of A and one of B give the line
        // with A a count of 3 and Bakiye 10. Without a product only an equal barcode counts, and
        // Bakiye stays 0.
        for (TReceteIlacItemDto &i : aRecete.IlacItems)
            if (k.Barkod == i.Barkod || (u && u->Barkodlar.contains(i.Barkod))) {
                ++i.KarekodSayisi;
                if (u)
                    i.Bakiye = u->Bakiye;
            }
    }
}

// Returns how many products were saved. Rows without a barcode or a name are passed over.
int UtsZorunluIlaclariIsle(TStokService &aStoklar, const QList<TUtsZorunluSatir> &aSatirlar, bool aUtsTokenVar)
{
    int degisen = 0;
    TStokUrunGrubu *grup = nullptr;
    for (const TUtsZorunluSatir &s : aSatirlar) {
        const QString barkod = s.Barkod.trimmed();
        const QString adi = s.Adi.trimmed();
        if (barkod.isEmpty() || adi.isEmpty())
            continue;
        if (TStok *u = aStoklar.GetByBarkodWithFirst(barkod)) {
            // A known product is only ever marked, never unmarked, and only with a token;
            // otherwise it is left alone and not counted.
            if (aUtsTokenVar && !u->Uts()) {
                // Save takes no product, so the one to change is loaded first and edited through
                // Entity.
                aStoklar.Load(u->Id());
                aStoklar.Entity()->SetUts(true);
                aStoklar.Save();
                ++degisen;
            }
            continue;
        }
        // Fetched at the first new product and used again for the rest, so a list of known
        // products does not touch the groups.
        if (!grup)
            grup = aStoklar.GetAddUrunGrubu(QStringLiteral("İTRİYAT"), 20, 35, stIlacDisi);
        aStoklar.New();
        TStok *y = aStoklar.Entity();
        y->SetBarkod1(barkod);
        // Upper case by Turkish rules, so "i" becomes "İ" and not "I".
        y->SetUrunAdi(QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(adi));
        y->SetUrunGrubu(grup);
        // Without a group the product is still saved, but its type, profit and VAT rates are not
        // set here.
        if (grup) {
            y->SetStokTipi(grup->StokTipi());
            y->SetKarOrani(grup->KarOrani());
            y->SetKdvOrani(grup->KdvOrani());
        }
        y->SetReceteTipi(rtSatisiSerbest);
        y->SetReceteHesapTipi(rhtIlac);
        y->SetDurum(true);
        // A new product is added with or without a token; the token decides only its mark.
        y->SetUts(aUtsTokenVar);
        y->SetRReceteUyariTip(rrstipHepsi);
        aStoklar.Save();
        ++degisen;
    }
    return degisen;
}

} // namespace MedulaSayfaEkleri
