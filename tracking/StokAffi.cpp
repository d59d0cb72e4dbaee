/*
 * Reads lists of medicine packs from text and spreadsheet files, compares them with the pharmacy's
 * stock movements and sends notifications about chosen packs to drug tracking. Karsilastir sorts
 * the rows of ListeOku that are no longer in hand into lists by reason, and Gonder sends rows in
 * blocks. Its result goes to Isaretle, which marks accepted rows, and to SonuclariYaz, which
 * writes the workbooks and the message. DurumSorgula and DurumlariUygula work as a similar pair
 * for pack states. Answers find their rows by barcode and serial, so both must be spelled alike on
 * the two sides.
 */
#include "tracking/StokAffi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/Karekod.h"
#include "common/TextCodec.h"
#include "common/ToolsDates.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokSorgu.h"
#include "stock/TabloOkuyucu.h"
#include "tracking/ItsIslemleriService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

#include <xlsxwriter.h>

namespace StokAffi {

namespace {

const QString GlnYok = QStringLiteral("0000000000000");
const QString CevapYok = QStringLiteral("İTS bu ürün için cevap vermedi.");

// The control character keeps the two parts apart: without it barcode "1" with serial "23" and
// barcode "12" with serial "3" would share the key "123".
QString anahtar(const QString &aBarkod, const QString &aSeriNo) { return aBarkod + QChar(0x1f) + aSeriNo; }

// A list file's text: UTF-8, or the Windows Turkish code page when the
// bytes are no UTF-8 (a list saved by an older spreadsheet program).
QString metinOku(const QString &aDosya, bool &aVar)
{
    // A missing file is reported through aVar and gives an empty text, while a file that exists
    // but cannot be opened throws. Callers can thus tell a missing list from an unreadable one.
    QFile f(aDosya);
    aVar = f.exists();
    if (!aVar)
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(QDir::toNativeSeparators(aDosya), f.errorString()));
    QByteArray b = f.readAll();
    // The byte order mark is cut before decoding, so neither decoding path can leave it in front
    // of the first barcode.
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    // Stateless makes a sequence cut off at the end count as an error at once instead of being
    // held for a next call, so such a file goes to the fallback too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(b);
    if (utf8.hasError())
        s = TextCodec::fromWindows1254(b);
    return s;
}

QStringList satirlar(const QString &aMetin)
{
    QStringList l = aMetin.split(QLatin1Char('\n'));
    for (QString &s : l)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    return l;
}

// The next field from aPos: a quoted field ends at a quote directly followed
// by the separator; the quotes of every value go.
QString alan(const QString &aSatir, qsizetype &aPos, QChar aAyirac)
{
    const qsizetype n = aSatir.size();
    if (aPos >= n) {
        // One past the end is the sign that no field is left. A position equal to n is still valid
        // for callers: it means the line ended with a separator and one empty field follows.
        aPos = n + 1;
        return {};
    }
    qsizetype son;
    qsizetype ileri;
    if (aSatir.at(aPos) == QLatin1Char('"')) {
        // In "A;B";C with the quotes around A;B, the search finds the closing quote at 4 and not
        // the separator at 2. The field is then characters 0 to 4, and the next one starts at 6.
        const qsizetype k = aSatir.indexOf(QString(QLatin1Char('"')) + aAyirac, aPos + 1);
        son = k < 0 ? n : k + 1;
        ileri = k < 0 ? n + 1 : k + 2;
    } else {
        const qsizetype k = aSatir.indexOf(aAyirac, aPos);
        son = k < 0 ? n : k;
        ileri = k < 0 ? n + 1 : k + 1;
    }
    QString a = aSatir.mid(aPos, son - aPos);
    aPos = ileri;
    a.remove(QLatin1Char('"'));
    return a;
}

bool tarihAlani(const QString &aAlan)
{
    const QString t = aAlan.trimmed();
    // The length test must come first, as it keeps at(4) and at(7) within the text. Only the
    // dashes of yyyy-MM-dd are looked at, not the digits.
    return t.size() >= 8 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-');
}

QDateTime tarihOku(const QString &aMetin)
{
    // Cutting to ten characters drops a time behind the day. A text that merely looks like a date
    // gives a null QDateTime.
    const QDate d = QDate::fromString(aMetin.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

void ilerle(IProgress *aIlerleme, int aKonum, const QString &aMetin)
{
    if (aIlerleme && (aKonum % 500 == 0))
        aIlerleme->Update(aKonum, aMetin);
}

std::vector<TSatir> csvOku(const QString &aDosya, IProgress *aIlerleme)
{
    bool var = false;
    const QStringList l = satirlar(metinOku(aDosya, var));
    std::vector<TSatir> r;
    if (!var)
        return r;
    r.reserve(size_t(l.size()));
    if (aIlerleme)
        aIlerleme->SetMax(int(l.size()));
    QChar ayirac;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (aIlerleme && i % 500 == 0) {
            if (aIlerleme->Aborted())
                break;
            aIlerleme->Update(int(i), QString());
        }
        QString s = l.at(i);
        const QString t = s.trimmed();
        // Heading lines are recognised by "GTIN" anywhere in them, so they may stand at any place
        // in the file and are not counted as packs.
        if (t.isEmpty() || t.contains(QLatin1String("GTIN")) || t == QLatin1String("?"))
            continue;
        if (ayirac.isNull()) {
            // The entity ends in ";" and would make a comma-separated file look like a semicolon
            // one. The first pack's line decides the separator for the whole file.
            s.remove(QStringLiteral("&amp;"));
            ayirac = s.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
        }
        r.push_back(CsvSatiri(s, ayirac));
    }
    return r;
}

// The last row whose first cell is filled (the rows below are blank).
qsizetype sonDoluSatir(const QList<QStringList> &aTablo)
{
    // Searching from the end keeps blank rows between packs inside the range while cutting the
    // tail. An empty table gives -1, so loops up to the result do not run and the progress maximum
    // becomes 0.
    for (qsizetype i = aTablo.size() - 1; i >= 0; --i)
        if (!TabloOkuyucu::Hucre(aTablo.at(i), 0).isEmpty())
            return i;
    return -1;
}

std::vector<TSatir> tabloOku(const QString &aDosya, IProgress *aIlerleme)
{
    const QList<QStringList> tablo = TabloOkuyucu::IlkSayfa(aDosya);
    std::vector<TSatir> r;
    const qsizetype son = sonDoluSatir(tablo);
    if (aIlerleme)
        aIlerleme->SetMax(int(son + 1));
    // The list's own two heading rows come first.
    for (qsizetype i = 2; i <= son; ++i) {
        const QStringList &h = tablo.at(i);
        TSatir s;
        s.Barkod = TabloOkuyucu::Hucre(h, 0);
        s.SeriNo = TabloOkuyucu::Hucre(h, 1);
        s.PartiNo = TabloOkuyucu::Hucre(h, 2);
        s.UrunAdi = TabloOkuyucu::Hucre(h, 3);
        if (const auto d = TabloOkuyucu::Tarih(TabloOkuyucu::Hucre(h, 4)))
            s.MiadTarihi = QDateTime(*d, QTime(0, 0));
        s.Karekod = TabloOkuyucu::Hucre(h, 5);
        // A row with just one of barcode and serial is kept; the two are tested after reading so
        // that a row blank in both does not become a pack.
        if (s.Barkod.isEmpty() && s.SeriNo.isEmpty())
            continue; // a blank row between the packs
        r.push_back(std::move(s));
        ilerle(aIlerleme, int(i), r.back().Barkod);
    }
    return r;
}

bool csvMi(const QString &aDosya) { return aDosya.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive); }

} // namespace

// --- the list file -------------------------------------------------------------------

QString DosyaTabani(const QString &aDosya)
{
    const QString ad = QFileInfo(aDosya).fileName();
    // The first dot counts, not the last: "liste.eski.csv" gives "liste".
    const qsizetype nokta = ad.indexOf(QLatin1Char('.'));
    return nokta < 0 ? ad : ad.left(nokta);
}

QDate ListeTarihi(const QString &aDosya, const QDate &aBugun)
{
    const QString ad = QFileInfo(aDosya).fileName();
    const qsizetype a = ad.indexOf(QLatin1Char('_'));
    if (a >= 0) {
        // The date must stand between two underscores: "Stok_yyyyMMdd_1.csv" is read, but
        // "Stok_yyyyMMdd.csv" has no second one and falls back to aBugun. Characters after the
        // eighth, such as a time, are ignored.
        const qsizetype b = ad.indexOf(QLatin1Char('_'), a + 1);
        const QString t = b < 0 ? QString() : ad.mid(a + 1, b - a - 1);
        const QDate d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
        if (t.size() >= 8 && d.isValid())
            return d;
    }
    return aBugun;
}

TSatir CsvSatiri(const QString &aSatir, QChar aAyirac)
{
    TSatir s;
    qsizetype pos = 0;
    // The fields must be read in this order, because each call to alan moves pos on to the next
    // one.
    s.Barkod = alan(aSatir, pos, aAyirac).trimmed();
    s.SeriNo = alan(aSatir, pos, aAyirac).trimmed();
    s.PartiNo = alan(aSatir, pos, aAyirac).trimmed();
    QString ad = alan(aSatir, pos, aAyirac).trimmed();
    // A product name may hold the separator: its pieces come until the date.
    while (pos <= aSatir.size()) {
        const QString a = alan(aSatir, pos, aAyirac);
        if (tarihAlani(a)) {
            s.MiadTarihi = tarihOku(a);
            if (pos <= aSatir.size()) {
                // The rest is taken as one piece and not through alan, since the code may hold the
                // separator as well.
                QString kalan = aSatir.mid(pos);
                kalan.remove(QLatin1Char('"'));
                s.Karekod = kalan.trimmed();
            }
            break;
        }
        if (!a.trimmed().isEmpty())
            ad += QLatin1Char(' ') + a.trimmed();
    }
    s.UrunAdi = ad.trimmed();
    return s;
}

std::vector<TSatir> ListeOku(const QString &aDosya, IProgress *aIlerleme)
{
    return csvMi(aDosya) ? csvOku(aDosya, aIlerleme) : tabloOku(aDosya, aIlerleme);
}

// --- comparison ----------------------------------------------------------------------

std::vector<TSatir> SonHareketler(kalmora::orm::ObjectManager &aManager, const std::vector<TSatir> &aListe,
                                  const QDate &aTarih)
{
    kalmora::orm::Connection &c = aManager.GetConnection();
    std::vector<TSatir> sonuc(aListe);
    if (aListe.empty())
        return sonuc;
    QStringList siralar, barkodlar, seriler;
    siralar.reserve(qsizetype(aListe.size()));
    barkodlar.reserve(qsizetype(aListe.size()));
    seriler.reserve(qsizetype(aListe.size()));
    for (size_t i = 0; i < aListe.size(); ++i) {
        // The stored product barcodes are compared without the leading zero, so "0869" is looked
        // up as "869". Just one zero goes, and the shortened form is also what the returned rows
        // carry from here on.
        QString b = aListe[i].Barkod.trimmed();
        if (b.startsWith(QLatin1Char('0')))
            b.remove(0, 1);
        TSatir &s = sonuc[i];
        s.Barkod = b;
        // Old comparison values are cleared on every row, so a row the query does not return ends
        // with Id 0 and NorvikDurum -1, not with the results of an earlier run.
        s.Id = 0;
        s.StokId = 0;
        s.NorvikDurum = -1;
        s.NorvikDurumuStr.clear();
        s.NorvikHareketTipi = 0;
        s.NorvikIslemTarihi = QDate();
        s.NorvikStokHarId = s.NorvikStokFisId = 0;
        // The row's index travels through the database as SIRA and leads each answer back to its
        // place. Duplicated packs therefore keep separate rows.
        siralar << QString::number(i);
        barkodlar << b;
        seriler << aListe[i].SeriNo;
    }
    // The temporary table is created, filled, queried and dropped within this one transaction;
    // Commit must come after the last use of q's rows.
    const auto tx = c.BeginTransaction();
    const auto ddl = [&c](const QString &aSql) {
        QSqlQuery q(c.Database());
        if (!q.exec(aSql))
            throw Exception(QStringLiteral("Karşılaştırma tablosu hazırlanamadı: ") + q.lastError().text());
    };
    // A table left in this session under the same name would make the CREATE below fail.
    ddl(QStringLiteral("DROP TABLE IF EXISTS pg_temp.STOK_AFFI_LISTE"));
    ddl(QStringLiteral("CREATE TEMP TABLE STOK_AFFI_LISTE (SIRA integer PRIMARY KEY, BARKOD text, SERI_NO text)"));
    // unnest walks the three arrays side by side, so they must have the same length; the loop
    // above adds one entry to each per row.
    c.Execute(QStringLiteral("INSERT INTO STOK_AFFI_LISTE SELECT * FROM unnest($1::integer[], $2::text[], $3::text[])"),
              {StokSorgu::MetinDizisi(siralar), StokSorgu::MetinDizisi(barkodlar), StokSorgu::MetinDizisi(seriler)});
    // PostgreSQL does not gather statistics on temporary tables by itself, and without them the
    // planner would have to guess the list's size.
    ddl(QStringLiteral("ANALYZE STOK_AFFI_LISTE"));
    // The first product carrying the barcode in any slot, then the serial's
    // newest movement (by its stock movement row) up to the day.
    QStringList alanlar;
    for (int i = 1; i <= 10; ++i)
        alanlar << QStringLiteral("s.BARKOD_%1").arg(i);
    // The inner join on u drops packs whose barcode belongs to no product, while the left join
    // keeps a known product without a movement, with null columns. min(s.ID) settles a barcode
    // carried by several products. The bound is midnight after aTarih with "<", so movements at
    // any hour of that day count.
    QSqlQuery q = c.Select(
        QStringLiteral(
            "WITH u AS (SELECT b.BARKOD, min(s.ID) AS STOK_ID FROM STOK s CROSS JOIN LATERAL unnest(ARRAY[%1]::text[]) "
            "AS b(BARKOD) WHERE b.BARKOD IN (SELECT BARKOD FROM STOK_AFFI_LISTE) GROUP BY b.BARKOD) "
            "SELECT l.SIRA, m.HID, m.HAREKET_FIS_TIPI, m.HAREKET_TIPI, m.SHID, m.ISLEM_TARIHI, m.STOK_FIS_ID, u.STOK_ID "
            "FROM STOK_AFFI_LISTE l JOIN u ON u.BARKOD = l.BARKOD "
            "LEFT JOIN LATERAL (SELECT h.ID AS HID, h.HAREKET_FIS_TIPI, h.HAREKET_TIPI, sh.ID AS SHID, sh.ISLEM_TARIHI, "
            "sh.STOK_FIS_ID FROM SERI_MIAD sm JOIN SERI_MIAD_HAREKET h ON h.SERI_MIAD_ID = sm.ID "
            "JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID "
            "WHERE sm.STOK_ID = u.STOK_ID AND sm.SERI_NO = l.SERI_NO AND sh.ISLEM_TARIHI < $1 "
            "ORDER BY sh.ID DESC, h.ID DESC LIMIT 1) m ON true")
            .arg(alanlar.join(QStringLiteral(", "))),
        {QDateTime(aTarih.addDays(1), QTime(0, 0))});
    while (q.next()) {
        const int i = q.value(0).toInt();
        if (i < 0 || size_t(i) >= sonuc.size())
            continue;
        TSatir &s = sonuc[size_t(i)];
        s.StokId = q.value(7).toInt();
        // A null movement id reads as 0. StokId is set before the test, so a known product without
        // a movement keeps its StokId while Id stays 0.
        s.Id = q.value(1).toInt();
        if (!s.Id)
            continue;
        s.NorvikDurum = q.value(2).toInt();
        s.NorvikHareketTipi = q.value(3).toInt();
        s.NorvikDurumuStr = Tools::FisTipIzah(TStokFisTipi(s.NorvikDurum), TStokHareketTipi(s.NorvikHareketTipi));
        s.NorvikStokHarId = q.value(4).toInt();
        s.NorvikIslemTarihi = q.value(5).toDateTime().date();
        s.NorvikStokFisId = q.value(6).toInt();
    }
    ddl(QStringLiteral("DROP TABLE IF EXISTS pg_temp.STOK_AFFI_LISTE"));
    tx->Commit();
    return sonuc;
}

TKarsilastirma Karsilastir(kalmora::orm::ObjectManager &aManager, const std::vector<TSatir> &aListe, const QDate &aTarih,
                           IProgress *aIlerleme)
{
    TKarsilastirma k;
    // Counted before the empty check, so the number in hand is filled in for an empty list too.
    k.EldekiSeriSayisi = StokSorgu::Deger(aManager, QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SON_DURUMU = 1")).toInt();
    if (aListe.empty())
        return k;
    if (aIlerleme) {
        aIlerleme->SetCaption(QStringLiteral("Karşılaştırma Yapılıyor..."), QString());
        aIlerleme->SetMax(int(aListe.size()));
        aIlerleme->Update(0, QString());
    }
    std::vector<TSatir> son = SonHareketler(aManager, aListe, aTarih);
    for (size_t i = 0; i < son.size(); ++i) {
        TSatir &s = son[i];
        if (s.Id && s.NorvikHareketTipi != shrtCikis)
            continue; // still in hand in both views
        std::vector<TSatir> *hedef = nullptr;
        // No movement found means the pharmacy has no record of the pack leaving or arriving, and
        // the row goes to the same list as packs that were sold or written off.
        if (!s.Id)
            hedef = &k.Deaktivasyon;
        else
            switch (TStokFisTipi(s.NorvikDurum)) {
            case sftHepsi:
            case sftPerakendeSatis:
            case sftReceteliSatis:
            case sftZayiat:
            case sftHizliStokGirisi: hedef = &k.Deaktivasyon; break;
            case sftAlisIadeFaturasi:
            case sftTakas: hedef = &k.TakasIade; break;
            case sftBorcIlac: hedef = &k.BorcIlac; break;
            // An exit through any other kind of document belongs to none of the three lists and
            // the row is left out of the result.
            default: break;
            }
        if (!hedef)
            continue;
        s.isBildirim = false;
        if (aIlerleme && i % 1000 == 0)
            aIlerleme->Update(int(i), s.Barkod);
        // The row is moved away, so the progress call above has to read its barcode first.
        hedef->push_back(std::move(s));
    }
    if (aIlerleme)
        aIlerleme->Update(int(aListe.size()), QString());
    return k;
}

// --- notifications -------------------------------------------------------------------

const TEylemMetinleri &Metinler(TEylem aEylem)
{
    // The texts are filled in by position, so a new entry must follow the same order. Being
    // static, they outlive the call, and the returned reference stays valid.
    static const TEylemMetinleri imha{QStringLiteral("30"),
                                      QStringLiteral("İmha"),
                                      QStringLiteral("İmha edilmiş olan karekod sayısı : "),
                                      QStringLiteral("İmha edilmemiş olan karekod sayısı : "),
                                      QStringLiteral("İmha edilmiş  karekodlar "),
                                      QStringLiteral("İmha edilmemiş  karekodlar "),
                                      QStringLiteral("_Onay")};
    static const TEylemMetinleri zayiat{QStringLiteral("40"),
                                        QStringLiteral("Zaiyat"),
                                        QStringLiteral("Zaiyat alınmış olan karekod sayısı : "),
                                        QStringLiteral("Zaiyat alınmamış olan karekod sayısı : "),
                                        QStringLiteral("Zaiyat alınmış  karekodlar "),
                                        QStringLiteral("Zaiyat alınmamış  karekodlar "),
                                        QStringLiteral("_Onay")};
    static const TEylemMetinleri deaktivasyon{QStringLiteral("70"),
                                              QStringLiteral("Deaktivasyon"),
                                              QStringLiteral("Deaktivasyonu alınmış olan karekod sayısı : "),
                                              QStringLiteral("Deaktivasyonu alınmamış olan karekod sayısı : "),
                                              QStringLiteral("Deaktivasyon alınmış  karekodlar "),
                                              QStringLiteral("Deaktivasyon alınmamış  karekodlar "),
                                              QStringLiteral("_Onay")};
    static const TEylemMetinleri cikarma{QStringLiteral("10"),
                                         QStringLiteral("Sistemden Çıkarma"),
                                         QStringLiteral("Sistemden çıkarılmış karekod sayısı : "),
                                         QStringLiteral("Sistemden çıkarılamamış karekod sayısı : "),
                                         QStringLiteral("Sistemden çıkarılmış  karekodlar "),
                                         QStringLiteral("Sistemden çıkarılamamış  karekodlar "),
                                         QStringLiteral("_Onay")};
    static const TEylemMetinleri satis{QString(),
                                       QStringLiteral("Onay"),
                                       QStringLiteral("Satış onay alınmış karekod sayısı : "),
                                       QStringLiteral("Satış onay alınmamış karekod sayısı : "),
                                       QStringLiteral("Satış onay alınmış  karekodlar "),
                                       QStringLiteral("Satış onay alınmamış  karekodlar "),
                                       QStringLiteral("_Onay")};
    static const TEylemMetinleri iptal{QStringLiteral("40"),
                                       QStringLiteral("Deaktivasyon İptal"),
                                       QStringLiteral("Deaktivasyonu iptal olan karekod sayısı : "),
                                       QStringLiteral("Deaktivasyonu iptal olmayan karekod sayısı : "),
                                       QStringLiteral("Deaktivasyon iptal edilmiş  karekodlar "),
                                       QStringLiteral("Deaktivasyon iptal edilememiş  karekodlar "),
                                       QStringLiteral("_IptalOnay")};
    switch (aEylem) {
    case TEylem::Imha: return imha;
    case TEylem::Zayiat: return zayiat;
    case TEylem::Deaktivasyon: return deaktivasyon;
    case TEylem::SistemdenCikarma: return cikarma;
    case TEylem::SatisOnay: return satis;
    case TEylem::DeaktivasyonIptal: return iptal;
    }
    // Reached just for a value outside the enumeration; the reference must refer to something.
    return deaktivasyon;
}

QString OnaySorusu(TEylem aEylem)
{
    const QString geriDonusYok = QStringLiteral("\r\n") + QStringLiteral(" Bu işlemin geri dönüşü yoktur.");
    const QString devam = QStringLiteral("Devam etmek istiyor musunuz?");
    switch (aEylem) {
    case TEylem::SatisOnay:
        return QStringLiteral("Seçili karekodlarınız için ITS ") + QStringLiteral("Onay") + QStringLiteral(" Bildirimi yapılacaktır.")
               + geriDonusYok + devam;
    case TEylem::DeaktivasyonIptal:
        return QStringLiteral("Seçili karekodlarınız için Deaktivasyon İptal Bildirimi yapılacaktır.\r\nDevam etmek istiyor musunuz?");
    default: {
        const TEylemMetinleri &m = Metinler(aEylem);
        // The warning that there is no way back is left out for the code 70, which is the one
        // action here that DeaktivasyonIptal can take back.
        return QStringLiteral("Seçili karekodlarınız için ") + m.Kelime + QStringLiteral(" Bildirimi yapılacaktır.")
               + (m.Kod == QLatin1String("70") ? QString() : geriDonusYok) + devam;
    }
    }
}

TEylemSonucu Gonder(IItsIslemleriService &aIts, TEylem aEylem, const std::vector<TSatir> &aSatirlar, IProgress *aIlerleme,
                    const QString &aKod)
{
    TEylemSonucu r;
    // When the check refuses, the result goes back with no rows and before Gonderildi is set,
    // which tells the caller that nothing was sent at all, as opposed to sent and rejected.
    if (!aIts.ITSKontrol())
        return r;
    r.Gonderildi = true;
    // Everything except sale approval and cancellation goes out as a deactivation and uses that
    // request's own block size.
    const bool deaktivasyon = aEylem != TEylem::SatisOnay && aEylem != TEylem::DeaktivasyonIptal;
    const size_t boy = size_t(deaktivasyon ? TItsIslemleriService::DeaktivasyonParcaBoyu : TItsIslemleriService::ParcaBoyu);
    const TEylemMetinleri &m = Metinler(aEylem);
    if (aIlerleme)
        aIlerleme->SetMax(int(aSatirlar.size()));
    const auto ekle = [&r](const TSatir &s, int aKod, const QString &aMetin) {
        TSonucSatiri o;
        o.Barkod = s.Barkod;
        o.SeriNo = s.SeriNo;
        o.Karekod = Tools::KarekodOlustur(s.Barkod, s.SeriNo, s.PartiNo, Tools::DateToStrKarekodFormat(s.MiadTarihi.date()),
                                          QStringLiteral("-"));
        o.Code = aKod;
        o.Aciklama = aMetin;
        // An empty message is the sign of acceptance. A caller that passes a rejected pack must
        // therefore hand over a text, or the pack would be counted as accepted.
        o.isBildirildi = aMetin.isEmpty();
        if (o.isBildirildi)
            ++r.Alinan;
        else {
            ++r.Alinamayan;
            r.ItsInfoStr << (QStringList{s.Barkod, s.UrunAdi, s.SeriNo, aMetin}.join(QStringLiteral(" - ")));
        }
        r.Sonuclar.push_back(std::move(o));
    };
    QString gonderilmedi; // why the packs from here on are not sent
    for (size_t bas = 0; bas < aSatirlar.size(); bas += boy) {
        // With a block size of 100 and 250 rows the blocks are 0-99, 100-199 and 200-249; son is
        // one past the last row.
        const size_t son = std::min(aSatirlar.size(), bas + boy);
        // Stopping is looked at between blocks, so a request already made still has its answers
        // recorded.
        if (gonderilmedi.isEmpty() && aIlerleme && aIlerleme->Aborted()) {
            r.Durduruldu = true;
            gonderilmedi = QStringLiteral("Gönderilmedi: işlem durduruldu.");
        }
        if (!gonderilmedi.isEmpty()) {
            // Packs that are not sent still get a result row with code 0, so Alinan plus
            // Alinamayan equals the number of rows given, even after a stop or a failure.
            for (size_t i = bas; i < son; ++i)
                ekle(aSatirlar[i], 0, gonderilmedi);
            continue;
        }
        TITSIslemleriDto dto(aEylem == TEylem::SatisOnay ? sftPerakendeSatis : sftZayiat,
                             aEylem == TEylem::SatisOnay ? GlnYok : QString(), QString(), true);
        for (size_t i = bas; i < son; ++i) {
            const TSatir &s = aSatirlar[i];
            dto.Add(std::make_unique<TSeriNoItemDto>(-1, QString(), s.Barkod, s.SeriNo, s.PartiNo, s.MiadTarihi, false,
                                                     s.UrunAdi, shrtCikis));
        }
        switch (aEylem) {
        case TEylem::SatisOnay: aIts.Satis_ITSOnay(dto); break;
        // A code passed by the caller replaces the action's own one; sale approval uses neither.
        case TEylem::DeaktivasyonIptal: aIts.DeaktivasyonIptal_ITSOnay(dto, aKod.isEmpty() ? m.Kod : aKod); break;
        default: aIts.Deaktivasyon_ITSOnay(dto, aKod.isEmpty() ? m.Kod : aKod); break;
        }
        // Accepted only where ITS answered the pack itself without an error.
        bool cevapVar = false;
        // Ends in CevapYok so that this text is not empty. An unanswered pack in a request without
        // any error message would otherwise look accepted.
        const QString istekHatasi = !dto.ExceptionMsg.isEmpty() ? dto.ExceptionMsg
                                    : !dto.ErrorMsg.isEmpty()   ? dto.ErrorMsg
                                                                : CevapYok;
        for (size_t i = bas; i < son; ++i) {
            // The items are paired with the rows by position: item 0 belongs to row bas. This
            // holds as long as one item is added per row and the service leaves their order alone.
            const TSeriNoItemDto &p = *dto.SeriItems[i - bas];
            cevapVar = cevapVar || p.Cevaplandi;
            if (p.Cevaplandi)
                ekle(aSatirlar[i], p.ResultCode, p.Aciklama);
            else
                ekle(aSatirlar[i], p.ResultCode, istekHatasi);
        }
        // ITS went away (or refused the request as a whole): nothing more goes out.
        if (dto.OperationFailed && !cevapVar)
            gonderilmedi = QStringLiteral("Gönderilmedi: ") + istekHatasi;
        if (aIlerleme)
            aIlerleme->Update(int(son), aSatirlar[son - 1].Barkod);
    }
    return r;
}

int Isaretle(std::vector<TSatir> &aListe, const TEylemSonucu &aSonuc)
{
    QSet<QString> kabul;
    for (const TSonucSatiri &s : aSonuc.Sonuclar)
        if (s.isBildirildi)
            kabul.insert(anahtar(s.Barkod, s.SeriNo));
    int n = 0;
    for (TSatir &s : aListe)
        if (!s.isBildirim && kabul.contains(anahtar(s.Barkod, s.SeriNo))) {
            s.isBildirim = true;
            ++n;
        }
    return n;
}

QString SonucTabani(const QString &aDosyaTabani, const QDateTime &aSimdi)
{
    return aDosyaTabani + QLatin1Char('_') + aSimdi.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
           + aSimdi.time().toString(QStringLiteral("HHmmss"));
}

void SonuclariYaz(TEylemSonucu &aSonuc, TEylem aEylem, const QString &aKlasor, const QString &aTaban)
{
    const TEylemMetinleri &m = Metinler(aEylem);
    QDir().mkpath(aKlasor);
    // Writes one of the two workbooks and returns its path, or an empty path when no row falls on
    // that side, in which case no file is created.
    const auto yaz = [&](bool aAlinan) -> QString {
        std::vector<QStringList> satirlar;
        for (const TSonucSatiri &s : aSonuc.Sonuclar)
            if (s.isBildirildi == aAlinan)
                satirlar.push_back({s.Karekod, s.Aciklama});
        if (satirlar.empty())
            return {};
        const QString dosya = QDir(aKlasor).filePath(aTaban + m.DosyaEki + (aAlinan ? QStringLiteral("Alinan.xlsx")
                                                                                    : QStringLiteral("Alinamayan.xlsx")));
        XlsxYaz(dosya, {QStringLiteral("Karekod"), QStringLiteral("Aciklama")}, satirlar);
        return dosya;
    };
    // A file that cannot be written is said in the message; ITS's answer
    // (the counts, the other file) is never lost over it.
    QStringList hatalar;
    const auto dene = [&](bool aAlinan) -> QString {
        try {
            return yaz(aAlinan);
        } catch (const Exception &e) {
            // Catching here, once per file, lets the second workbook be tried after the first one
            // failed. The text is kept for the end of the message.
            hatalar << e.Message();
            return {};
        }
    };
    aSonuc.AlinanDosya = dene(true);
    aSonuc.AlinamayanDosya = dene(false);
    QString mesaj = m.AlinanSayi + QString::number(aSonuc.Alinan) + QStringLiteral("\r\n") + m.AlinamayanSayi
                    + QString::number(aSonuc.Alinamayan);
    // Only the files that were written are named.
    if (!aSonuc.AlinanDosya.isEmpty())
        mesaj += QStringLiteral("\r\n\r\n") + m.AlinanDosya + QDir::toNativeSeparators(aSonuc.AlinanDosya)
                 + QStringLiteral(" olarak kaydedildi");
    if (!aSonuc.AlinamayanDosya.isEmpty())
        mesaj += QStringLiteral("\r\n\r\n") + m.AlinamayanDosya + QDir::toNativeSeparators(aSonuc.AlinamayanDosya)
                 + QStringLiteral(" olarak kaydedildi");
    for (const QString &h : hatalar)
        mesaj += QStringLiteral("\r\n\r\n") + h;
    aSonuc.Mesaj = mesaj;
}

bool GitmisKodu(int aKod)
{
    switch (aKod) {
    case 60004:
    case 40004:
    case 10204:
    case 10205:
    case 10220:
    case 10224:
    case 10221: return true;
    default: return false;
    }
}

TDurumSonucu DurumSorgula(IItsIslemleriService &aIts, const std::vector<TSatir> &aSatirlar, IProgress *aIlerleme)
{
    TDurumSonucu r;
    if (!aIts.ITSKontrol())
        return r;
    r.Gonderildi = true;
    const size_t boy = size_t(TItsIslemleriService::ParcaBoyu);
    if (aIlerleme)
        aIlerleme->SetMax(int(aSatirlar.size()));
    for (size_t bas = 0; bas < aSatirlar.size(); bas += boy) {
        if (aIlerleme && aIlerleme->Aborted()) {
            r.Durduruldu = true;
            // Unlike Gonder, a stop or a failed request adds no rows for the packs left over; they
            // are simply absent from Paketler, and the answers gathered so far are kept.
            break;
        }
        const size_t son = std::min(aSatirlar.size(), bas + boy);
        TITSIslemleriDto dto;
        for (size_t i = bas; i < son; ++i) {
            const TSatir &s = aSatirlar[i];
            dto.Add(std::make_unique<TSeriNoItemDto>(-1, QString(), s.Barkod, s.SeriNo, s.PartiNo, s.MiadTarihi, false,
                                                     s.UrunAdi, shrtHepsi));
        }
        aIts.UrunDogrulama(dto);
        // Counts requests, including one that fails: 250 packs in blocks of 100 make 3.
        ++r.Istek;
        bool cevapVar = false;
        for (const auto &p : dto.SeriItems)
            if (p->Cevaplandi) {
                cevapVar = true;
                r.Paketler.push_back({p->Barkod, p->SeriNo, p->Aciklama, p->ResultCode});
            }
        // A failed request that still answered some pack does not end the query; its error text is
        // not kept in that case.
        if (dto.OperationFailed && !cevapVar) {
            r.Hata = !dto.ExceptionMsg.isEmpty() ? dto.ExceptionMsg : dto.ErrorMsg;
            break;
        }
        if (aIlerleme)
            aIlerleme->Update(int(son), aSatirlar[son - 1].Barkod);
    }
    return r;
}

int DurumlariUygula(std::vector<TSatir> &aListe, const TDurumSonucu &aSonuc, bool aGidenleriIsaretle)
{
    QHash<QString, const TDurumSonucu::TPaket *> cevaplar;
    // The table points into aSonuc.Paketler, which must not change while it is in use. If a pack
    // was answered twice, the later answer replaces the earlier one.
    for (const TDurumSonucu::TPaket &p : aSonuc.Paketler)
        cevaplar.insert(anahtar(p.Barkod, p.SeriNo), &p);
    int n = 0;
    for (TSatir &s : aListe) {
        // value() gives a null pointer for a key that is not there, so rows without an answer keep
        // their previous state text.
        const TDurumSonucu::TPaket *p = cevaplar.value(anahtar(s.Barkod, s.SeriNo));
        if (!p)
            continue;
        s.ITSDurumStr = p->Aciklama;
        // The state text is written to every answered row, but marking happens on request only and
        // skips rows already marked, so n counts the new ones.
        if (aGidenleriIsaretle && !s.isBildirim && GitmisKodu(p->Kod)) {
            s.isBildirim = true;
            ++n;
        }
    }
    return n;
}

// --- the cancel list -----------------------------------------------------------------

bool KarekodSatiri(const QString &aMetin, TSatir &aSatir)
{
    const TKarekod kod = TKarekod::Tampondan(aMetin);
    // Both parts are needed here, unlike in a list row, and aSatir is left untouched on failure
    // because it is reset after this test.
    if (kod.Barkod.isEmpty() || kod.SeriNo.isEmpty())
        return false;
    aSatir = {};
    aSatir.Barkod = kod.Barkod;
    aSatir.SeriNo = kod.SeriNo;
    aSatir.PartiNo = kod.PartiNo;
    // An unknown expiry can come as an invalid date or as the program's empty date; both must
    // leave MiadTarihi null instead of showing as a day.
    if (kod.MiadTarihi.isValid() && kod.MiadTarihi != Tools::EmptyDate())
        aSatir.MiadTarihi = QDateTime(kod.MiadTarihi, QTime(0, 0));
    aSatir.Karekod = kod.Metin.trimmed();
    return true;
}

std::vector<TSatir> IptalListesiOku(const QString &aDosya, IProgress *aIlerleme)
{
    std::vector<TSatir> r;
    if (aDosya.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        bool var = false;
        const QStringList l = satirlar(metinOku(aDosya, var));
        if (aIlerleme)
            aIlerleme->SetMax(int(l.size()));
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (aIlerleme && i % 500 == 0 && aIlerleme->Aborted())
                break;
            TSatir s;
            if (KarekodSatiri(l.at(i), s)) {
                // Replaces the text set by KarekodSatiri with the line as it stands in the file.
                // Lines that do not read as a pack are dropped.
                s.Karekod = l.at(i).trimmed();
                r.push_back(std::move(s));
            }
            ilerle(aIlerleme, int(i), QString());
        }
        return r;
    }
    const QList<QStringList> tablo = TabloOkuyucu::IlkSayfa(aDosya);
    const qsizetype son = sonDoluSatir(tablo);
    if (aIlerleme)
        aIlerleme->SetMax(int(son + 1));
    // Here one heading row is skipped, not two as in tabloOku.
    for (qsizetype i = 1; i <= son; ++i) {
        const QString hucre = TabloOkuyucu::Hucre(tablo.at(i), 0);
        TSatir s;
        if (!KarekodSatiri(hucre, s))
            s = {};
        s.Karekod = hucre;
        r.push_back(std::move(s));
        ilerle(aIlerleme, int(i), QString());
    }
    return r;
}

QHash<QString, QString> UrunAdlari(kalmora::orm::ObjectManager &aManager, const QStringList &aBarkodlar)
{
    QHash<QString, QString> r;
    QStringList b;
    // Empty and repeated barcodes are left out, and with nothing to ask no query is run.
    for (const QString &s : aBarkodlar)
        if (!s.isEmpty() && !b.contains(s))
            b << s;
    if (b.isEmpty())
        return r;
    QStringList alanlar;
    for (int i = 1; i <= 10; ++i)
        alanlar << QStringLiteral("s.BARKOD_%1").arg(i);
    // DISTINCT ON keeps the first row for each barcode, and the order by s.ID makes that the
    // lowest product id, the same choice as min(s.ID) in SonHareketler. Unknown barcodes have no
    // entry in the result.
    QSqlQuery q = StokSorgu::Sec(
        aManager,
        QStringLiteral("SELECT DISTINCT ON (x.BARKOD) x.BARKOD, s.URUN_ADI FROM STOK s CROSS JOIN LATERAL "
                       "unnest(ARRAY[%1]::text[]) AS x(BARKOD) WHERE x.BARKOD = ANY($1::text[]) ORDER BY x.BARKOD, s.ID")
            .arg(alanlar.join(QStringLiteral(", "))),
        {StokSorgu::MetinDizisi(b)});
    while (q.next())
        r.insert(q.value(0).toString(), q.value(1).toString());
    return r;
}

// --- files ---------------------------------------------------------------------------

void XlsxYaz(const QString &aDosya, const QStringList &aBasliklar, const std::vector<QStringList> &aSatirlar)
{
    const auto yazilamadi = [&aDosya] {
        throw Exception(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(aDosya)));
    };
    // The workbook is built under a temporary name, so a failure while writing leaves an existing
    // file of the final name as it was.
    const QString gecici = aDosya + QStringLiteral(".yaziliyor");
    lxw_workbook_options secenek{};
    // In this mode libxlsxwriter keeps just the current row in memory, so cells must be written
    // row by row from the top; going back to an earlier row would lose the data.
    secenek.constant_memory = LXW_TRUE;
    const QByteArray ad = QFile::encodeName(gecici);
    lxw_workbook *kitap = workbook_new_opt(ad.constData(), &secenek);
    // yazilamadi throws, so the code below runs with a valid workbook only.
    if (!kitap)
        yazilamadi();
    lxw_worksheet *sayfa = workbook_add_worksheet(kitap, nullptr);
    lxw_format *kalin = workbook_add_format(kitap);
    format_set_bold(kalin);
    for (int c = 0; c < aBasliklar.size(); ++c) {
        worksheet_set_column(sayfa, lxw_col_t(c), lxw_col_t(c), c == 0 ? 60 : 40, nullptr);
        worksheet_write_string(sayfa, 0, lxw_col_t(c), aBasliklar.at(c).toUtf8().constData(), kalin);
    }
    QByteArray metin;
    for (size_t r = 0; r < aSatirlar.size(); ++r)
        for (int c = 0; c < aSatirlar[r].size(); ++c) {
            if (aSatirlar[r].at(c).isEmpty())
                continue;
            metin = aSatirlar[r].at(c).toUtf8();
            // Row 0 holds the headings, so data row r goes to r + 1. An empty cell is skipped
            // above without moving the cells after it.
            worksheet_write_string(sayfa, lxw_row_t(r + 1), lxw_col_t(c), metin.constData(), nullptr);
        }
    // The file is put together and written on closing, so this is where a full disk or a locked
    // path shows. The unfinished file is removed before the exception.
    if (workbook_close(kitap) != LXW_NO_ERROR) {
        QFile::remove(gecici);
        yazilamadi();
    }
    // QFile::rename does not overwrite, so the old file has to go first. If it cannot be removed,
    // for instance because it is open in another program, the rename fails and is reported.
    QFile::remove(aDosya);
    if (!QFile::rename(gecici, aDosya)) {
        QFile::remove(gecici);
        yazilamadi();
    }
}

TakipIstemcileri::TItsFactory IstemciFabrikasi()
{
    // The background client's factory takes precedence when one is set; otherwise the general
    // factory is returned.
    if (*ArkaPlanIstemcisi)
        return *ArkaPlanIstemcisi;
    return *TakipIstemcileri::ItsIslemleriServiceFactory;
}

} // namespace StokAffi
