#include "stock/TabloOkuyucu.h"

#include "common/ApplicationExceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <freexl.h>
#include <zip.h>

#include <cmath>
#include <memory>

namespace {

[[noreturn]] void okunamadi(const QString &aDosya, const QString &aNeden)
{
    throw Exception(QStringLiteral("Excel dosyası okunamadı: %1 (%2)").arg(aDosya, aNeden));
}

// --- Open XML ----------------------------------------------------------

struct ZipKapat {
    void operator()(zip_t *z) const { zip_discard(z); }
};

// The entry's bytes; empty when the archive has no such entry.
QByteArray girdi(zip_t *z, const QString &aAd)
{
    zip_stat_t st;
    if (zip_stat(z, aAd.toUtf8().constData(), 0, &st) != 0)
        return {};
    zip_file_t *f = zip_fopen_index(z, st.index, 0);
    if (!f)
        return {};
    QByteArray b(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    if (n < 0)
        return {};
    b.truncate(qsizetype(n));
    return b;
}

// "BC12" -> 54 (0-based column of the cell reference).
int sutun(QStringView aRef)
{
    int c = 0;
    for (QChar ch : aRef) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    }
    return c - 1;
}

QList<QStringList> xlsx(const QString &aDosya)
{
    int hata = 0;
    std::unique_ptr<zip_t, ZipKapat> z(zip_open(QFile::encodeName(aDosya).constData(), ZIP_RDONLY, &hata));
    if (!z)
        okunamadi(aDosya, QStringLiteral("ZIP arşivi değil"));

    // The first sheet of the workbook and the part that holds it.
    QString rid;
    {
        QXmlStreamReader x(girdi(z.get(), QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
                break;
            }
        }
    }
    QString sayfa = QStringLiteral("xl/worksheets/sheet1.xml");
    {
        QXmlStreamReader x(girdi(z.get(), QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")
                && x.attributes().value(QLatin1String("Id")) == rid) {
                const QString hedef = x.attributes().value(QLatin1String("Target")).toString();
                sayfa = hedef.startsWith(QLatin1Char('/')) ? hedef.mid(1) : QStringLiteral("xl/") + hedef;
                break;
            }
        }
    }
    QStringList ortak;
    {
        QXmlStreamReader x(girdi(z.get(), QStringLiteral("xl/sharedStrings.xml")));
        QString metin;
        bool siIcinde = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                siIcinde = true;
                metin.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && siIcinde) {
                metin += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                ortak << metin;
                siIcinde = false;
            }
        }
    }
    const QByteArray sayfaXml = girdi(z.get(), sayfa);
    if (sayfaXml.isEmpty())
        okunamadi(aDosya, QStringLiteral("çalışma sayfası yok"));

    QList<QStringList> satirlar;
    QXmlStreamReader x(sayfaXml);
    int satirNo = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const QStringView r = x.attributes().value(QLatin1String("r"));
            satirNo = r.isEmpty() ? satirNo + 1 : r.toInt() - 1;
            while (satirlar.size() <= satirNo)
                satirlar << QStringList();
        } else if (x.name() == QLatin1String("c") && satirNo >= 0) {
            const QString tur = x.attributes().value(QLatin1String("t")).toString();
            const QStringView ref = x.attributes().value(QLatin1String("r"));
            const int c = ref.isEmpty() ? int(satirlar[satirNo].size()) : sutun(ref);
            QString deger;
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
            if (tur == QLatin1String("s"))
                deger = ortak.value(deger.toInt());
            QStringList &satir = satirlar[satirNo];
            while (satir.size() <= c)
                satir << QString();
            satir[c] = deger;
        }
    }
    if (x.hasError())
        okunamadi(aDosya, x.errorString());
    return satirlar;
}

// --- binary workbook -----------------------------------------------------

struct XlsKapat {
    void operator()(const void *h) const { freexl_close(h); }
};

QList<QStringList> xls(const QString &aDosya)
{
    const void *h = nullptr;
    if (freexl_open(QFile::encodeName(aDosya).constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        okunamadi(aDosya, QStringLiteral("Excel 97-2003 çalışma kitabı değil"));
    }
    std::unique_ptr<const void, XlsKapat> tutucu(h);
    unsigned int satirSayisi = 0;
    unsigned short sutunSayisi = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &satirSayisi, &sutunSayisi) != FREEXL_OK)
        okunamadi(aDosya, QStringLiteral("ilk sayfa okunamadı"));
    QList<QStringList> satirlar;
    for (unsigned int r = 0; r < satirSayisi; ++r) {
        QStringList satir;
        for (unsigned short c = 0; c < sutunSayisi; ++c) {
            FreeXL_CellValue v;
            QString deger;
            if (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK) {
                switch (v.type) {
                case FREEXL_CELL_INT: deger = QString::number(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: deger = QString::number(v.value.double_value, 'g', 15); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: deger = QString::fromUtf8(v.value.text_value); break;
                default: break;
                }
            }
            satir << deger;
        }
        satirlar << satir;
    }
    return satirlar;
}

} // namespace

namespace TabloOkuyucu {

QList<QStringList> IlkSayfa(const QString &aDosya)
{
    if (!QFileInfo::exists(aDosya))
        return {};
    return aDosya.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? xlsx(aDosya) : xls(aDosya);
}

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
    if (virgul > nokta) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (virgul >= 0) {
        s.remove(QLatin1Char(','));
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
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
    const double gun = QLocale::c().toDouble(s, &sayi);
    if (sayi) {
        // Day numbers of the workbook's 1900 calendar, up to 9999-12-31.
        if (gun < 1 || gun >= 2958466)
            return std::nullopt;
        return QDate(1899, 12, 30).addDays(qint64(gun));
    }
    const QString gunKismi = s.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    for (const char *bicim : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(gunKismi, QLatin1String(bicim));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace TabloOkuyucu
