/*
 * Turns a spreadsheet's first sheet into rows of texts and reads single cells as text, number or
 * date. IlkSayfa picks the path by the file name's ending: .xlsx is unpacked and parsed in this
 * process, anything else goes to a helper process whose standard output is decoded. Both paths
 * give the same list of rows and report trouble through okunamadi, which throws, so the code after
 * such a call can rely on the check it made.
 */
#include "stock/TabloOkuyucu.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDerinlik.h"

#include "stock/XlsCikti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>

#include <cmath>
#include <memory>

namespace {

[[noreturn]] void okunamadi(const QString &aDosya, const QString &aNeden)
{
    throw Exception(QStringLiteral("Excel dosyası okunamadı: %1 (%2)").arg(aDosya, aNeden));
}

// What a sheet can hold, and what one read may take: a damaged or hostile
// file is refused before it takes the memory of the program.
constexpr int kEnCokSatir = 1048576;
constexpr int kEnCokSutun = 16384;
// Gaps count too: a lone cell in the last column costs 16,384 cells, so 305 such rows fit and the
// next one is refused.
constexpr qsizetype kEnCokHucre = 5'000'000;           // cells of the result, empty ones included
constexpr zip_uint64_t kEnCokGirdi = 64 * 1024 * 1024; // bytes of one unpacked part of the workbook

// --- Open XML ----------------------------------------------------------

struct ZipKapat {
    // zip_discard closes the archive without writing anything back.
    void operator()(zip_t *z) const { zip_discard(z); }
};

// The entry's bytes; empty when the archive has no such entry. An entry
// that unpacks to more than kEnCokGirdi is refused.
QByteArray girdi(zip_t *z, const QString &aDosya, const QString &aAd)
{
    zip_stat_t st;
    // The size must be known before the buffer is made, so an entry whose size the archive does
    // not state counts as missing.
    if (zip_stat(z, aAd.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return {};
    if (st.size > kEnCokGirdi)
        okunamadi(aDosya, QStringLiteral("%1 bölümü çok büyük").arg(aAd));
    zip_file_t *f = zip_fopen_index(z, st.index, 0);
    if (!f)
        return {};
    QByteArray b(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    if (n < 0)
        return {};
    // The buffer was not initialised; without the cut, bytes that zip_fread did not deliver would
    // be parsed as content.
    b.truncate(qsizetype(n));
    if (const auto m = Tools::XmlDerinlikHatasi(b, QStringLiteral("%1 bölümü").arg(aAd)))
        okunamadi(aDosya, *m);
    return b;
}

// "BC12" -> 54 (0-based column of the cell reference): one to three letters,
// then the row's digits; nothing for any other reference or a column past
// the sheet's last.
std::optional<int> sutun(QStringView aRef)
{
    int c = 0;
    qsizetype harf = 0;
    // Up to four letters are read so that a fourth one is noticed and refused below, while c stays
    // far from overflowing.
    while (harf < aRef.size() && harf < 4) {
        const char16_t ch = aRef[harf].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            break;
        // Base 26 without a zero digit: for "BC", B gives 2 and C gives 2 * 26 + 3 = 55, which is
        // column 54 counted from 0.
        c = c * 26 + (ch - u'A' + 1);
        ++harf;
    }
    // A reference of letters alone, such as "BC", is refused as well: the row's digits must
    // follow.
    if (harf == 0 || harf > 3 || c > kEnCokSutun || harf == aRef.size())
        return std::nullopt;
    for (QChar ch : aRef.mid(harf))
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return c - 1;
}

// Follows the workbook's own links: the first sheet element gives a relationship id, the
// relationships give the part's name, and the cells point into the shared texts. The shared texts
// must therefore be complete before the first cell is read.
QList<QStringList> xlsx(const QString &aDosya)
{
    int hata = 0;
    std::unique_ptr<zip_t, ZipKapat> z(zip_open(QFile::encodeName(aDosya).constData(), ZIP_RDONLY, &hata));
    if (!z)
        okunamadi(aDosya, QStringLiteral("ZIP arşivi değil"));

    // The first sheet of the workbook and the part that holds it.
    QString rid;
    {
        QXmlStreamReader x(girdi(z.get(), aDosya, QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                // name() leaves out the namespace prefix, so this matches r:id; sheetId is a
                // different name and does not match.
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
                break;
            }
        }
    }
    // The usual name of the first sheet's part, kept when no relationship matches the id.
    QString sayfa = QStringLiteral("xl/worksheets/sheet1.xml");
    {
        QXmlStreamReader x(girdi(z.get(), aDosya, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")
                && x.attributes().value(QLatin1String("Id")) == rid) {
                const QString hedef = x.attributes().value(QLatin1String("Target")).toString();
                // A target with a leading slash counts from the archive's root, any other from
                // xl/: "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" both give
                // "xl/worksheets/sheet2.xml".
                sayfa = hedef.startsWith(QLatin1Char('/')) ? hedef.mid(1) : QStringLiteral("xl/") + hedef;
                break;
            }
        }
    }
    QStringList ortak;
    {
        QXmlStreamReader x(girdi(z.get(), aDosya, QStringLiteral("xl/sharedStrings.xml")));
        QString metin;
        bool siIcinde = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                siIcinde = true;
                metin.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && siIcinde) {
                // Formatted text is split into several runs with a t element each; they are joined
                // until the si element ends.
                metin += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                if (ortak.size() >= kEnCokHucre)
                    okunamadi(aDosya, QStringLiteral("çalışma sayfası çok büyük"));
                ortak << metin;
                siIcinde = false;
            }
        }
    }
    const QByteArray sayfaXml = girdi(z.get(), aDosya, sayfa);
    if (sayfaXml.isEmpty())
        okunamadi(aDosya, QStringLiteral("çalışma sayfası yok"));

    QList<QStringList> satirlar;
    qsizetype hucreSayisi = 0;
    QXmlStreamReader x(sayfaXml);
    // -1 means no row yet; a cell met before the first row is ignored.
    int satirNo = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const QStringView r = x.attributes().value(QLatin1String("r"));
            bool ok = true;
            // The row number is optional: r="5" gives index 4, and a row without it follows the
            // one before.
            satirNo = r.isEmpty() ? satirNo + 1 : r.toInt(&ok) - 1;
            if (!ok || satirNo < 0 || satirNo >= kEnCokSatir)
                okunamadi(aDosya, QStringLiteral("geçersiz satır numarası \"%1\"").arg(r.left(20)));
            // Rows the file leaves out are added empty, so the index stays the sheet's row number
            // minus one.
            while (satirlar.size() <= satirNo)
                satirlar << QStringList();
        } else if (x.name() == QLatin1String("c") && satirNo >= 0) {
            const QString tur = x.attributes().value(QLatin1String("t")).toString();
            const QStringView ref = x.attributes().value(QLatin1String("r"));
            // A cell without a reference goes right after the last cell the row has so far.
            const std::optional<int> c = ref.isEmpty() ? std::optional<int>(int(satirlar[satirNo].size())) : sutun(ref);
            if (!c || *c >= kEnCokSutun)
                okunamadi(aDosya, QStringLiteral("geçersiz hücre adresi \"%1\"").arg(ref.left(20)));
            QString deger;
            // The loop ends at the cell's end element. Children it does not read, such as a
            // formula, must be skipped whole, or their end would be taken for the cell's.
            while (x.readNextStartElement()) {
                if (x.name() == QLatin1String("v")) {
                    deger = x.readElementText();
                } else if (x.name() == QLatin1String("is")) {
                    while (x.readNextStartElement())
                        if (x.name() == QLatin1String("t"))
                            deger += x.readElementText();
                        else
                            x.skipCurrentElement();
                } else {
                    x.skipCurrentElement();
                }
            }
            // The cell holds an index into the shared texts; value() gives an empty text for an
            // index outside the list.
            if (tur == QLatin1String("s"))
                deger = ortak.value(deger.toInt());
            QStringList &satir = satirlar[satirNo];
            if (satir.size() <= *c) {
                // Only the growth is counted, before the memory is taken: a row of 3 cells that
                // receives column index 9 adds 7.
                hucreSayisi += *c + 1 - satir.size();
                if (hucreSayisi > kEnCokHucre)
                    okunamadi(aDosya, QStringLiteral("çalışma sayfası çok büyük"));
                satir.resize(*c + 1);
            }
            satir[*c] = deger;
        }
    }
    // The loop also ends at an XML error, so without this check a cut-off sheet would pass for a
    // shorter one.
    if (x.hasError())
        okunamadi(aDosya, x.errorString());
    return satirlar;
}

// --- binary workbook -----------------------------------------------------

// The workbook helper installed beside the program (the tests name theirs
// in KALMORA_XLS_OKUYUCU).
QString xlsOkuyucusu()
{
    const QString ortam = qEnvironmentVariable("KALMORA_XLS_OKUYUCU");
    if (!ortam.isEmpty())
        return ortam;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KalmoraXls"));
}

// An older binary workbook is read by libfreexl in a process of its own:
// a damaged file that misleads the library ends that process, not this one.
QList<QStringList> xls(const QString &aDosya)
{
    // Every cell of the largest sheet, with room for long texts.
    constexpr qint64 kEnCokCikti = 256 * 1024 * 1024;
    // Applies twice: once to the start of the helper and once to the whole reading after it.
    constexpr int kZamanAsimiMs = 120000;
    const QString program = xlsOkuyucusu();
    if (!QFileInfo(program).isExecutable())
        okunamadi(aDosya, QStringLiteral("Excel 97-2003 okuyucusu bulunamadı: %1").arg(program));
    QProcess p;
    p.setProgram(program);
    // The path goes over as one argument without a shell, so blanks and quotes in it need no
    // escaping.
    p.setArguments({aDosya});
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(kZamanAsimiMs))
        okunamadi(aDosya, QStringLiteral("Excel 97-2003 okuyucusu başlatılamadı"));
    QByteArray cikti;
    QElapsedTimer sure;
    sure.start();
    const auto durdur = [&p](const QString &aDosyaAdi, const QString &aNeden) {
        p.kill();
        p.waitForFinished(5000);
        okunamadi(aDosyaAdi, aNeden);
    };
    // Waits in steps of a second at most, so the time limit is also checked while the helper is
    // silent. Reading as it runs keeps the pipe from filling up and lets an oversized output be
    // stopped early.
    while (p.state() != QProcess::NotRunning) {
        const qint64 kalan = kZamanAsimiMs - sure.elapsed();
        if (kalan <= 0)
            durdur(aDosya, QStringLiteral("okuma zaman aşımına uğradı"));
        p.waitForReadyRead(int(std::min<qint64>(kalan, 1000)));
        cikti += p.readAllStandardOutput();
        if (cikti.size() > kEnCokCikti)
            durdur(aDosya, QStringLiteral("çalışma sayfası çok büyük"));
    }
    // What the helper wrote just before it ended may still be unread.
    cikti += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit)
        okunamadi(aDosya, QStringLiteral("dosya bozuk"));
    switch (p.exitCode()) {
    case XlsCikti::kTamam: break;
    // These cases need no break, because okunamadi does not return.
    case XlsCikti::kCalismaKitabiDegil: okunamadi(aDosya, QStringLiteral("Excel 97-2003 çalışma kitabı değil"));
    case XlsCikti::kSayfaCokBuyuk: okunamadi(aDosya, QStringLiteral("çalışma sayfası çok büyük"));
    default: okunamadi(aDosya, QStringLiteral("ilk sayfa okunamadı"));
    }
    std::optional<QList<QStringList>> satirlar = XlsCikti::Oku(cikti, kEnCokHucre);
    if (!satirlar)
        okunamadi(aDosya, QStringLiteral("ilk sayfa okunamadı"));
    return std::move(*satirlar);
}

} // namespace

namespace TabloOkuyucu {

QList<QStringList> IlkSayfa(const QString &aDosya)
{
    if (!QFileInfo::exists(aDosya))
        return {};
    return aDosya.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? xlsx(aDosya) : xls(aDosya);
}

// A column past the row's end gives an empty text, so short rows need no check by the caller. A CR
// LF pair becomes two blanks.
QString Hucre(const QStringList &aSatir, int aSutun)
{
    QString metin = aSatir.value(aSutun);
    metin.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return metin.trimmed();
}

std::optional<double> Sayi(const QString &aMetin)
{
    QString s = aMetin.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // The later of "," and "." separates the decimals, the other groups
    // thousands; a lone "," is the Turkish decimal comma.
    const qsizetype virgul = s.lastIndexOf(QLatin1Char(',')), nokta = s.lastIndexOf(QLatin1Char('.'));
    // "1.234,5" and "1,234.5" both become "1234.5", and "12,5" becomes "12.5". A lone point is a
    // decimal point, so "1.234" is read as 1.234. "1,234,567" turns into "1.234.567", which is no
    // number.
    if (virgul > nokta) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (virgul >= 0) {
        s.remove(QLatin1Char(','));
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    // Texts such as "inf" and "nan" convert without an error and are refused here.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<QDate> Tarih(const QString &aMetin)
{
    const QString s = aMetin.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool sayi = false;
    // A number is tried first and decides the matter: one outside the range is refused, not tried
    // as a written date.
    const double gun = QLocale::c().toDouble(s, &sayi);
    if (sayi) {
        // Day numbers of the workbook's 1900 calendar, up to 9999-12-31.
        if (gun < 1 || gun >= 2958466)
            return std::nullopt;
        // The fraction is the time of day and is dropped: 45292.75 gives 2024-01-01.
        return QDate(1899, 12, 30).addDays(qint64(gun));
    }
    const QString gunKismi = s.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    // With points and slashes the day comes before the month: "03/04/2024" is 3 April. The
    // patterns with single letters take days and months of one digit.
    for (const char *bicim : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(gunKismi, QLatin1String(bicim));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace TabloOkuyucu
