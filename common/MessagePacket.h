#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

// One message of a Medula-mode copy to the main copy over the local socket
// "MedulaServer". Stream form, little-endian, no padding:
//   Id, Param1, Param2 (4 bytes each), n (4 bytes, UTF-16 code units of
//   Data), then Data as UTF-16LE without terminator (absent when n is 0).
struct TMessagePacket {
    qint32 Id = 0;      // an ordinal of TMessageIdTypes
    qint32 Param1 = 0;
    qint32 Param2 = 0;
    QString Data;

    static constexpr int HeaderSize = 16;
    // The longest Data a packet may carry, in UTF-16 code units. The length
    // comes from another process: a reader never allocates on its word alone.
    static constexpr qint32 MaxDataLength = 1024 * 1024;

    // Appends the packet at the device's position. Raises Exception when Data
    // is longer than MaxDataLength or the device does not take every byte.
    void SaveToStream(QIODevice &aStream) const;
    // Reads one packet from the device's position. Raises Exception (and
    // leaves this packet as it was) when the header is short, the length is
    // negative or above MaxDataLength, or fewer bytes than it names have
    // arrived; bytes read up to the fault are consumed.
    void LoadFromStream(QIODevice &aStream);
};
