/*
 * Keeps a local copy of a binary news tree and its pictures, and builds the addresses for fetching
 * them. StoreReceivedNews parses an answer in full before it may replace the stored file, and
 * ReadNewsFile later reads that file through the same parser. Parsing checks the mark, then
 * descends through nested chunks, each confined to its own bounded reader. Damaged news raises an
 * exception, while a failed picture download returns its text.
 */
#include "main/News.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/TextCodec.h"
#include "common/ToolsSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QFile>
#include <QSaveFile>
#include <QUrlQuery>

namespace News {

QString NewsFileName() { return Tools::GetProgramDataPath() + QStringLiteral("news.db"); }

bool IsNewsStream(const QByteArray &aData)
{
    if (aData.size() <= 12)
        return false;
    // The uchar casts matter: where char is signed, a byte of 0x80 or more would sign-extend and
    // spoil the high half. Bytes 45 20 give 0x2045.
    auto ch = [&aData](int i) { return char16_t(uchar(aData[2 * i]) | (uchar(aData[2 * i + 1]) << 8)); };
    return ch(0) == u'\u2045' && ch(1) == u'V' && ch(2) == u'T' && ch(5) == u'\u2046';
}

bool StoreReceivedNews(const QByteArray &aData, const QString &aFileName)
{
    // An answer cut short still carries the mark: only a whole stream that
    // reads, as many top-level nodes as its count says, may replace the
    // stored file.
    try {
        ReadNewsStream(aData);
    } catch (const Exception &) {
        return false;
    }
    // A digest, not the size: a new file of the same length is still new.
    QFile stored(aFileName);
    if (stored.open(QIODevice::ReadOnly)) {
        QCryptographicHash old(QCryptographicHash::Sha256);
        old.addData(&stored);
        if (old.result() == QCryptographicHash::hash(aData, QCryptographicHash::Sha256))
            return false;
        // Closed before the commit below, because Windows does not replace a file that is still
        // held open this way.
        stored.close();
    }
    // QSaveFile writes a temporary file and renames it on commit, so a short write or failed
    // commit leaves the previous file in place.
    QSaveFile out(aFileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(aData) != aData.size() || !out.commit())
        throw Exception(QStringLiteral("Haber dosyası yazılamadı: %1").arg(out.errorString()));
    return true;
}

namespace {
constexpr qint32 NodeChunk = 1;
constexpr qint32 DataChunk = 3;
// Deeper than any news tree; keeps a hostile stream from exhausting the stack.
constexpr int MaxDepth = 32;

[[noreturn]] void Damaged() { throw Exception(QStringLiteral("Haber dosyası bozuk, okunamadı.")); }

// Reads little-endian values from [FPos, FEnd) of the data, never past FEnd.
class TStreamReader {
public:
    TStreamReader(const QByteArray &aData, qsizetype aPos, qsizetype aEnd) : FData(aData), FPos(aPos), FEnd(aEnd) {}
    bool AtEnd() const { return FPos >= FEnd; }
    qint32 Int32()
    {
        const QByteArray b = Bytes(4);
        // Assembled unsigned, then taken as signed: 2C 01 00 00 gives 300, FF FF FF FF gives -1,
        // which Bytes and Sub refuse.
        return qint32(quint32(uchar(b[0])) | quint32(uchar(b[1])) << 8 | quint32(uchar(b[2])) << 16 |
                      quint32(uchar(b[3])) << 24);
    }
    QByteArray Bytes(qint64 aCount)
    {
        // Compared with what remains instead of being added to FPos, so a huge count cannot
        // overflow the sum.
        if (aCount < 0 || aCount > FEnd - FPos)
            Damaged();
        const QByteArray b = FData.mid(FPos, aCount);
        FPos += aCount;
        return b;
    }
    QString Text()
    {
        // The position moves by the full stored length even when a zero byte ends the text
        // earlier, so the next field starts in the right place.
        QByteArray b = Bytes(Int32());
        const qsizetype zero = b.indexOf('\0');
        if (zero >= 0)
            b.truncate(zero);
        return TextCodec::fromWindows1254(b);
    }
    // A reader over the next aCount bytes; this one moves past them.
    TStreamReader Sub(qint64 aCount)
    {
        if (aCount < 0 || aCount > FEnd - FPos)
            Damaged();
        TStreamReader sub(FData, FPos, FPos + aCount);
        FPos += aCount;
        return sub;
    }

private:
    // A reference, not a copy: the array must outlive this reader and its sub-readers.
    const QByteArray &FData;
    qsizetype FPos;
    qsizetype FEnd;
};

// Reads chunks to the reader's end, collecting this level's nodes in aInto. aOwner is the node
// whose bytes are being read; it is null at the top level, so a data chunk there is skipped. Depth
// starts at 0, and a call at depth 33 raises.
void ReadNodes(TStreamReader &aReader, std::vector<TNewsItem> &aInto, int aDepth, TNewsItem *aOwner)
{
    if (aDepth > MaxDepth)
        Damaged();
    while (!aReader.AtEnd()) {
        const qint32 kind = aReader.Int32();
        TStreamReader body = aReader.Sub(aReader.Int32());
        if (kind == NodeChunk) {
            TNewsItem item;
            ReadNodes(body, item.Children, aDepth + 1, &item);
            aInto.push_back(std::move(item));
        } else if (kind == DataChunk && aOwner) {
            // These four reads follow the stored field order. A second data chunk in the same node
            // overwrites the first.
            aOwner->Aciklama = body.Text();
            aOwner->TarihSaat = body.Text();
            aOwner->Link = body.Text();
            aOwner->ImageIndex = body.Int32();
        }
    }
}
} // namespace

std::vector<TNewsItem> ReadNewsStream(const QByteArray &aData)
{
    if (!IsNewsStream(aData))
        Damaged();
    TStreamReader reader(aData, 12, aData.size());
    // A stream cut after the count or after a whole node still reads
    // chunk by chunk: only the count tells that nodes are missing.
    const qint32 count = reader.Int32();
    std::vector<TNewsItem> items;
    ReadNodes(reader, items, 0, nullptr);
    // The sign is tested first, since -1 cast to size_t would become a huge number.
    if (count < 0 || items.size() != size_t(count))
        Damaged();
    return items;
}

std::vector<TNewsItem> ReadNewsFile(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Haber dosyası açılamadı: %1").arg(file.errorString()));
    return ReadNewsStream(file.readAll());
}

QUrl NewsRequestUrl(const QString &aBaseAddress, const QString &aMusteriNo, const QString &aProgramVersion, bool aUsePos)
{
    QUrl url(aBaseAddress + QStringLiteral("/news/getnews.aspx"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Action"), QStringLiteral("List"));
    // QUrlQuery takes values as already encoded, so a percent sign or ampersand in the number has
    // to be encoded beforehand.
    query.addQueryItem(QStringLiteral("SerialNo"), QString::fromLatin1(QUrl::toPercentEncoding(aMusteriNo)));
    // Version 4.1.2 is sent as P412.
    query.addQueryItem(QStringLiteral("Version"),
                       QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("P") + QString(aProgramVersion).remove(u'.'))));
    query.addQueryItem(QStringLiteral("Eczane"), QStringLiteral("True"));
    query.addQueryItem(QStringLiteral("IsIEGM"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("Pos"), aUsePos ? QStringLiteral("0") : QStringLiteral("-1"));
    query.addQueryItem(QStringLiteral("StokAf"), QStringLiteral("0"));
    url.setQuery(query);
    return url;
}

bool IsOpenableLink(const QString &aAddress)
{
    // Strict mode rejects malformed text, which the default tolerant mode would try to repair.
    const QUrl url(aAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace News

namespace News {

QUrl NewsImageUrl(const QString &aBaseAddress, int aIndex)
{
    QString base = aBaseAddress.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/news/images/%1.png").arg(aIndex));
}

QString NewsImageFileName(int aIndex)
{
    return Tools::GetProgramDataPath() + QStringLiteral("NewsImages/%1.png").arg(aIndex);
}

QString FetchNewsImage(const QUrl &aUrl, const QString &aFileName, const std::function<bool()> &aCancelled)
{
    Tools::RequireWorkerThread(QStringLiteral("Haber resmi indirme"));
    if (const QString hata = Tools::PlainAddressError(aUrl, QStringLiteral("Haber")); !hata.isEmpty())
        return hata;
    Tools::THttpOptions o;
    o.TimeoutMs = 15000;
    o.MaxBytes = NewsImageMaxBytes;
    o.Cancelled = aCancelled;
    const Tools::THttpAnswer a = Tools::BlockingHttp(QNetworkRequest(aUrl), "GET", {}, o);
    // Tested before Ok, so an oversized answer gets its own message.
    if (a.TooLarge)
        return Tools::TooLargeMessage(QStringLiteral("Haber"), NewsImageMaxBytes);
    if (!a.Ok())
        return QStringLiteral("Haber resmi alınamadı (%1).").arg(a.Status ? QStringLiteral("HTTP %1").arg(a.Status) : a.ErrorText);
    // Decoded only to prove that the body is a picture, since a successful status may still carry
    // a text page; the received bytes are stored unchanged.
    if (QImage::fromData(a.Body).isNull())
        return QStringLiteral("Haber resmi okunamadı.");
    // The result is not checked: without the folder, the open below fails and reports it.
    QDir().mkpath(QFileInfo(aFileName).absolutePath());
    QSaveFile f(aFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(a.Body) != a.Body.size() || !f.commit())
        return QStringLiteral("Haber resmi kaydedilemedi: %1").arg(aFileName);
    return {};
}

} // namespace News
