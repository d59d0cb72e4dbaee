/*
 * Turns a text into the rectangles and captions of a bar code or matrix symbol. Make looks in a
 * cache shared by all threads and calls encode on a miss; encode checks and prepares the data for
 * its symbology, lets zint lay it out and copies the result into a drawing of its own. Failures
 * leave as exceptions and are not cached, while the null drawing of an empty text is.
 */
#include "report/ReportSymbol.h"

#include "common/ApplicationExceptions.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <zint.h>

#include <map>

namespace {

// Owns the zint symbol, so the exceptions thrown in encode still release it together with its
// vector output.
struct TZint {
    zint_symbol *Symbol = ZBarcode_Create();
    ~TZint() { ZBarcode_Delete(Symbol); }
};

void checkEan13(const QString &aData)
{
    if (aData.size() != 12 && aData.size() != 13)
        throw Exception(QStringLiteral("EAN-13 barkodu 12 veya 13 rakam olmalıdır: '%1'").arg(aData));
    for (const QChar c : aData)
        if (c < u'0' || c > u'9')
            throw Exception(QStringLiteral("EAN-13 barkodu yalnız rakamlardan oluşmalıdır: '%1'").arg(aData));
    // The first twelve digits weigh 1 and 3 in turn: 590123412345 sums to 83, so the check digit
    // is 10 - 3 = 7. The outer % 10 turns a 10 into 0 when the sum ends in 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (aData.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    const int check = (10 - sum % 10) % 10;
    // Twelve digits pass without a check digit; with thirteen, the last must match the computed
    // one.
    if (aData.size() == 13 && aData.at(12).unicode() - '0' != check)
        throw Exception(QStringLiteral("EAN-13 barkodunun kontrol hanesi hatalı: '%1' (olması gereken %2)")
                            .arg(aData)
                            .arg(check));
}

// Dark modules of one row that touch are one rectangle.
void addBar(std::vector<QRectF> &aBars, const QRectF &aBar)
{
    // Only the bar added last is a candidate, so touching modules merge only when they arrive one
    // after the other, left to right. The + 1 is there because qFuzzyCompare is of no use near 0,
    // where the top row lies.
    if (!aBars.empty()) {
        QRectF &last = aBars.back();
        if (qFuzzyCompare(last.top() + 1, aBar.top() + 1) && qFuzzyCompare(last.height() + 1, aBar.height() + 1)
            && qAbs(last.right() - aBar.left()) < 1e-4) {
            last.setRight(aBar.right());
            return;
        }
    }
    aBars.push_back(aBar);
}

std::shared_ptr<const TSymbolDrawing> encode(const QString &aSymbology, const QString &aData, bool aShowText)
{
    TZint z;
    zint_symbol *s = z.Symbol;
    QByteArray input = aData.toUtf8();
    s->input_mode = UNICODE_MODE;
    s->show_hrt = aShowText ? 1 : 0;
    bool matrix = false;
    if (aSymbology == QLatin1String("ean13")) {
        checkEan13(aData);
        s->symbology = BARCODE_EANX;
    } else if (aSymbology == QLatin1String("code128")) {
        s->symbology = BARCODE_CODE128;
    } else if (aSymbology == QLatin1String("datamatrix")) {
        s->symbology = BARCODE_DATAMATRIX;
        s->show_hrt = 0;
        matrix = true;
        const QString gs1 = ReportSymbol::GS1Input(aData);
        if (!gs1.isEmpty()) {
            // A pack code in GS1 mode; one zint refuses (characters outside
            // GS1's set) is written as plain data.
            TZint probe;
            // The trial runs on a symbol of its own, so a refusal leaves s and the plain input
            // untouched. Results below ZINT_ERROR are warnings and count as accepted.
            probe.Symbol->symbology = BARCODE_DATAMATRIX;
            probe.Symbol->input_mode = GS1_MODE;
            const QByteArray g = gs1.toUtf8();
            if (ZBarcode_Encode(probe.Symbol, reinterpret_cast<const unsigned char *>(g.constData()), int(g.size())) < ZINT_ERROR) {
                s->input_mode = GS1_MODE;
                input = g;
            }
        }
    } else if (aSymbology == QLatin1String("qr")) {
        s->symbology = BARCODE_QRCODE;
        s->show_hrt = 0;
        matrix = true;
        // One character above U+00FF is enough to declare the encoding: "ş" (U+015F) does, "ü"
        // (U+00FC) does not.
        for (const QChar c : aData)
            if (c.unicode() > 0xff) {
                s->eci = 26; // UTF-8
                break;
            }
    } else {
        throw Exception(QStringLiteral("Bilinmeyen barkod türü: '%1'").arg(aSymbology));
    }
    // Comes after the symbology checks, so an unknown type or an empty EAN-13 raises, and the
    // other symbologies return null for an empty text.
    if (input.isEmpty())
        return nullptr;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char *>(input.constData()),
                                                     int(input.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector)
        throw Exception(QStringLiteral("'%1' barkodu oluşturulamadı (%2): %3")
                            .arg(aData, aSymbology, QString::fromLatin1(s->errtxt)));
    // Everything is copied out of the vector, because zint's memory goes away with z when the
    // function returns.
    auto d = std::make_shared<TSymbolDrawing>();
    d->Width = s->vector->width;
    d->Height = s->vector->height;
    d->KeepAspect = matrix;
    for (const zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
        if (r->colour <= 0 || r->colour == 7)
            addBar(d->Bars, QRectF(r->x, r->y, r->width, r->height));
    for (const zint_vector_string *t = s->vector->strings; t; t = t->next) {
        TSymbolDrawing::Text text;
        text.X = t->x;
        text.Y = t->y;
        text.Size = t->fsize;
        text.Value = QString::fromUtf8(reinterpret_cast<const char *>(t->text), t->length);
        d->Texts.push_back(text);
    }
    return d;
}

} // namespace

namespace ReportSymbol {

QString GS1Input(const QString &aData)
{
    // Neither serial nor batch may contain the separator (U+001D), so one that is present fixes
    // where the serial ends. Without it, the lazy serial stops at the first "17", six digits and
    // "10" that let the rest match.
    static const QRegularExpression pack(
        QStringLiteral("^01(\\d{14})21([^\\x{1d}]{1,20}?)\\x{1d}?17(\\d{6})10([^\\x{1d}]{1,20})$"));
    const QRegularExpressionMatch m = pack.match(aData);
    if (!m.hasMatch())
        return QString();
    // A serial ABC, expiry 261231 and batch L5 end as "[21]ABC[17]261231[10]L5"; the separator is
    // dropped, as the brackets now mark the fields.
    return QStringLiteral("[01]%1[21]%2[17]%3[10]%4").arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
}

std::shared_ptr<const TSymbolDrawing> Make(const QString &aSymbology, const QString &aData, bool aShowText)
{
    // Tags print the same code many times: each is encoded once.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TSymbolDrawing>> cache;
    // The flag is one character right after the separator, so the data begins at a known place and
    // may hold anything.
    const QString key = aSymbology + u'\x1f' + QChar(aShowText ? u'1' : u'0') + aData;
    {
        QMutexLocker lock(&mutex);
        if (const auto it = cache.constFind(key); it != cache.constEnd())
            return *it;
    }
    // Encoded outside the lock, so a slow symbol does not hold up other threads. Two threads may
    // encode the same key; the later insert replaces an equal drawing.
    std::shared_ptr<const TSymbolDrawing> d = encode(aSymbology, aData, aShowText);
    QMutexLocker lock(&mutex);
    // The whole cache goes at once; drawings still in use live on through their shared pointers.
    if (cache.size() > 20000)
        cache.clear();
    cache.insert(key, d);
    return d;
}

} // namespace ReportSymbol
