/*
 * Writes and reads one packet as a 16-byte little-endian header followed by UTF-16LE text. Both
 * directions use the same offsets (0, 4, 8 and 12), so a change to one must be made in the other.
 */
#include "common/MessagePacket.h"

#include "common/ApplicationExceptions.h"

#include <QIODevice>
#include <QtEndian>

namespace {

void putInt32(char *at, qint32 value)
{
    qToLittleEndian<qint32>(value, at);
}

qint32 getInt32(const char *at)
{
    return qFromLittleEndian<qint32>(at);
}

} // namespace

void TMessagePacket::SaveToStream(QIODevice &aStream) const
{
    if (Data.size() > MaxDataLength)
        throw Exception(QStringLiteral("Mesaj metni çok uzun: %1 karakter (en çok %2).")
                            .arg(Data.size())
                            .arg(MaxDataLength));
    const qint32 n = qint32(Data.size());
    // Text takes two bytes per code unit: Data "AB" gives n = 2 and 16 + 4 = 20 bytes. The limit
    // checked above keeps this product within an int.
    QByteArray bytes(HeaderSize + 2 * n, Qt::Uninitialized);
    char *p = bytes.data();
    putInt32(p, Id);
    putInt32(p + 4, Param1);
    putInt32(p + 8, Param2);
    putInt32(p + 12, n);
    qToLittleEndian<char16_t>(Data.utf16(), n, p + HeaderSize);
    if (aStream.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Mesaj paketi yazılamadı: %1").arg(aStream.errorString()));
}

void TMessagePacket::LoadFromStream(QIODevice &aStream)
{
    const QByteArray header = aStream.read(HeaderSize);
    if (header.size() != HeaderSize)
        throw Exception(QStringLiteral("Mesaj paketi eksik: başlık %1 bayt yerine %2 bayt.")
                            .arg(HeaderSize)
                            .arg(header.size()));
    const char *p = header.constData();
    const qint32 n = getInt32(p + 12);
    // Checked before anything is sized by n, which is whatever the stream holds.
    if (n < 0 || n > MaxDataLength)
        throw Exception(QStringLiteral("Mesaj paketi bozuk: metin uzunluğu %1 geçersiz.").arg(n));
    QString text;
    if (n > 0) {
        const qint64 want = 2 * qint64(n);
        // This does not wait for data: the whole text must have arrived before the call.
        if (aStream.bytesAvailable() < want)
            throw Exception(QStringLiteral("Mesaj paketi eksik: metin %1 bayt yerine %2 bayt.")
                                .arg(want)
                                .arg(aStream.bytesAvailable()));
        const QByteArray raw = aStream.read(want);
        if (raw.size() != want)
            throw Exception(QStringLiteral("Mesaj paketi eksik: metin %1 bayt yerine %2 bayt.")
                                .arg(want)
                                .arg(raw.size()));
        text.resize(n);
        qFromLittleEndian<char16_t>(raw.constData(), n, text.data());
    }
    // The members are set only after the last throw, which is what keeps the packet unchanged on
    // failure.
    Id = getInt32(p);
    Param1 = getInt32(p + 4);
    Param2 = getInt32(p + 8);
    Data = text;
}
