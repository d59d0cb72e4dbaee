#pragma once

// Builds news files the way the maker's news service writes them: the tree
// stream's mark, the count of top-level nodes, then node chunks holding the
// tree's own state chunk, the node's data chunk and the child nodes.

#include "common/TextCodec.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalmora::test {

inline QByteArray le32(qint32 aValue)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((quint32(aValue) >> (8 * i)) & 0xFF);
    return b;
}

inline QByteArray newsChunk(qint32 aKind, const QByteArray &aBody) { return le32(aKind) + le32(qint32(aBody.size())) + aBody; }

// A text as the stream keeps it: length, Windows-1254 bytes (aPadding zero bytes after).
inline QByteArray newsText(const QString &aText, int aPadding = 0)
{
    const QByteArray bytes = TextCodec::toWindows1254(aText) + QByteArray(aPadding, '\0');
    return le32(qint32(bytes.size())) + bytes;
}

inline QByteArray newsNode(const QString &aAciklama, const QString &aTarih, const QString &aLink, int aImage,
                           const std::vector<QByteArray> &aChildren = {})
{
    QByteArray body = newsChunk(2, QByteArray(24, '\x01')); // the tree's own state, not ours to read
    body += newsChunk(3, newsText(aAciklama) + newsText(aTarih) + newsText(aLink) + le32(aImage));
    for (const QByteArray &child : aChildren)
        body += child;
    return newsChunk(1, body);
}

inline QByteArray newsMark(char16_t aVersion = u'\x03')
{
    QByteArray data;
    for (char16_t c : {u'\u2045', u'V', u'T', aVersion, u' ', u'\u2046'}) {
        data.append(char(c & 0xFF));
        data.append(char(c >> 8));
    }
    return data;
}

inline QByteArray newsFile(const std::vector<QByteArray> &aTopNodes)
{
    QByteArray data = newsMark() + le32(qint32(aTopNodes.size()));
    for (const QByteArray &node : aTopNodes)
        data += node;
    return data;
}

} // namespace kalmora::test
