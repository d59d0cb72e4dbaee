#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

// The maker's news file "news.db" (a saved tree stream) and the addresses
// that news and announcements carry.
namespace News {

// The stored file: the data folder + "news.db".
QString NewsFileName();

// Longer than the 12-byte mark and beginning with it (U+2045 "V" "T" ? " " U+2046,
// UTF-16 little-endian; the version character and the blank are not checked).
bool IsNewsStream(const QByteArray &aData);

// A received answer: when it is a whole news stream that reads
// (ReadNewsStream: its top-level nodes as many as its count) and whose digest differs from the
// stored file's (or there is none), it replaces the file whole and true is
// returned (the caller clears the user's news flag). Anything else leaves
// the file as it was; false. Raises Exception when the file cannot be written.
bool StoreReceivedNews(const QByteArray &aData, const QString &aFileName = NewsFileName());

// One news line and the lines under it.
struct TNewsItem {
    QString Aciklama;  // column "Açıklama"
    QString TarihSaat; // column "Tarih/Saat"
    QString Link;
    int ImageIndex = 0;
    std::vector<TNewsItem> Children;
};

// Reads a news stream into its top-level items. How the stream is read:
//   the 12-byte mark, a 4-byte little-endian count of top-level nodes, then
//   chunks, each a 4-byte little-endian kind and a 4-byte little-endian size
//   followed by that many bytes. A kind-1 chunk is a node; its bytes are again
//   chunks: kind 3 holds the node's data (three texts — 4-byte length, that
//   many Windows-1254 bytes, the text ending at the first zero byte — then a
//   4-byte image index), kind 1 is a child node, any other kind is skipped.
// Raises Exception for a stream that is not news or is cut short or damaged,
// also when it holds fewer or more top-level nodes than its count says.
std::vector<TNewsItem> ReadNewsStream(const QByteArray &aData);
// The stored file read as above; no file gives no items.
std::vector<TNewsItem> ReadNewsFile(const QString &aFileName = NewsFileName());

// The news service's request: aBaseAddress + "/news/getnews.aspx?Action=List&SerialNo=…".
QUrl NewsRequestUrl(const QString &aBaseAddress, const QString &aMusteriNo, const QString &aProgramVersion, bool aUsePos);

// Only http and https addresses with a host are opened from news and
// announcements; anything else (file:, javascript:, a program path) is not.
bool IsOpenableLink(const QString &aAddress);

// The pictures of the news lines (their image index, 0 to 21) come from the
// news service too, one file an index: aBaseAddress + "/news/images/<index>.png".
QUrl NewsImageUrl(const QString &aBaseAddress, int aIndex);
// Kept in the data folder: "NewsImages/<index>.png".
QString NewsImageFileName(int aIndex);
// A picture is small: a longer answer is refused.
constexpr qint64 NewsImageMaxBytes = 1024 * 1024;
constexpr int NewsImageCount = 22;
// Downloads the picture into its file, on a worker thread (it waits for the
// answer). https only; an answer over the bound, a failed one or one that is
// no picture stores nothing. The Turkish failure text; empty on success.
QString FetchNewsImage(const QUrl &aUrl, const QString &aFileName, const std::function<bool()> &aCancelled = {});

} // namespace News
