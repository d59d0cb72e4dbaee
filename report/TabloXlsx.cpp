/*
 * Writes a table to an Excel workbook, pulling each cell's value from a callback. Formats and
 * column widths are set up first, then captions, rows and footer are written strictly from top to
 * bottom, because constant-memory mode flushes a row once a later one begins. The workbook is
 * built beside the target and renamed to it only after it has closed without error.
 */
#include "report/TabloXlsx.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

namespace TabloXlsx {

namespace {

[[noreturn]] void yazilamadi(const QString &aFile)
{
    throw Exception(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(aFile)));
}

// The column types written as numbers; values in other columns become dates, Evet/Hayır or text.
bool sayiMi(QMetaType::Type aType)
{
    return aType == QMetaType::Double || aType == QMetaType::Int || aType == QMetaType::LongLong;
}

} // namespace

void Yaz(const QString &aFile, const QString &aSayfaAdi, const QList<TKolon> &aKolonlar, int aSatirSayisi,
         const TDeger &aDeger, const QStringList &aToplamlar)
{
    const QString temp = aFile + QStringLiteral(".yaziliyor");
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        yazilamadi(aFile);
    // Sheet names: at most 31 characters, none of []:*?/\ .
    QString sayfa = aSayfaAdi.isEmpty() ? QStringLiteral("Rapor") : aSayfaAdi;
    // "Alış/Satış" becomes "Alış_Satış"; the cut to 31 characters follows below.
    for (QChar &c : sayfa)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    lxw_worksheet *sheet = workbook_add_worksheet(book, sayfa.left(31).toUtf8().constData());
    // Formats belong to the workbook, which frees them when it is closed.
    lxw_format *baslik = workbook_add_format(book);
    format_set_bold(baslik);
    lxw_format *tarih = workbook_add_format(book);
    format_set_num_format(tarih, "dd.mm.yyyy");
    lxw_format *tarihSaat = workbook_add_format(book);
    format_set_num_format(tarihSaat, "dd.mm.yyyy hh:mm");
    QList<lxw_format *> sayiFormati, kalinSayi;
    lxw_format *kalin = workbook_add_format(book);
    format_set_bold(kalin);
    for (int c = 0; c < aKolonlar.size(); ++c) {
        const TKolon &k = aKolonlar.at(c);
        // Only Double columns have decimals: Ondalik 2 gives "#,##0.00", while 0 or an integer
        // type gives "#,##0".
        const int ondalik = k.Tipi == QMetaType::Double ? std::clamp(k.Ondalik, 0, 10) : 0;
        const QByteArray format = ondalik > 0 ? "#,##0." + QByteArray(ondalik, '0') : QByteArray("#,##0");
        lxw_format *f = workbook_add_format(book);
        format_set_num_format(f, format.constData());
        // A cell's own format replaces the column's, so bold numbers need a second format that
        // carries both the pattern and the weight.
        lxw_format *b = workbook_add_format(book);
        format_set_num_format(b, format.constData());
        format_set_bold(b);
        sayiFormati << f;
        kalinSayi << b;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, k.Genislik), k.Kalin ? kalin : nullptr);
    }
    for (int c = 0; c < aKolonlar.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), aKolonlar.at(c).Baslik.toUtf8().constData(), baslik);
    QByteArray text;
    for (int r = 0; r < aSatirSayisi; ++r) {
        // Row 0 holds the captions, so list row 0 goes to sheet row 1.
        const auto row = lxw_row_t(r + 1);
        for (int c = 0; c < aKolonlar.size(); ++c) {
            const TKolon &k = aKolonlar.at(c);
            const QVariant v = aDeger(r, c);
            // A null value leaves the cell empty instead of writing 0 or an empty text.
            if (v.isNull())
                continue;
            const auto col = lxw_col_t(c);
            if (sayiMi(k.Tipi) && v.canConvert<double>()) {
                worksheet_write_number(sheet, row, col, v.toDouble(), k.Kalin ? kalinSayi.at(c) : sayiFormati.at(c));
            } else if (k.Tipi == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                // An invalid date or the one used for "no date" also leaves the cell empty.
                if (!dt.isValid() || dt.date() == Tools::EmptyDate())
                    continue;
                lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                               dt.time().second() + dt.time().msec() / 1000.0};
                // A time of exactly midnight is shown as a date alone.
                worksheet_write_datetime(sheet, row, col, &x, dt.time() == QTime(0, 0) ? tarih : tarihSaat);
            } else if (k.Tipi == QMetaType::Bool) {
                worksheet_write_string(sheet, row, col, v.toBool() ? "Evet" : "Hayır", k.Kalin ? kalin : nullptr);
            } else {
                text = v.toString().toUtf8();
                worksheet_write_string(sheet, row, col, text.constData(), k.Kalin ? kalin : nullptr);
            }
        }
    }
    if (!aToplamlar.isEmpty()) {
        // With 3 rows the captions are on row 0, the list on 1 to 3 and the footer on 4. The
        // totals are written as ready-made text, not as numbers.
        const auto row = lxw_row_t(aSatirSayisi + 1);
        for (int c = 0; c < aKolonlar.size() && c < aToplamlar.size(); ++c)
            if (!aToplamlar.at(c).isEmpty())
                worksheet_write_string(sheet, row, lxw_col_t(c), aToplamlar.at(c).toUtf8().constData(), baslik);
    }
    // libxlsxwriter assembles the file on closing, so most write errors show up here. The call
    // frees the workbook even when it fails.
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(temp);
        yazilamadi(aFile);
    }
    // QFile::rename does not overwrite, so an existing target has to go first. If it cannot be
    // removed, the rename fails and the error is raised.
    QFile::remove(aFile);
    if (!QFile::rename(temp, aFile)) {
        QFile::remove(temp);
        yazilamadi(aFile);
    }
}

} // namespace TabloXlsx
