#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one converter between our texts and the Windows Turkish code page
// (Windows-1254), in which INI files, legacy blobs and the plain bytes of
// encrypted texts are kept.
//
// Decoding: the bytes that the code page leaves undefined (0x81, 0x8D, 0x8E,
// 0x8F, 0x90, 0x9D, 0x9E) become the control character of the same value
// (U+0081 …), as Windows itself decodes them, so every byte sequence survives
// a decode/encode round trip unchanged.
// Encoding: those control characters go back to their byte; any other
// character that has no Windows-1254 form becomes '?' (one per character,
// a surrogate pair counts as one character).
namespace TextCodec {

QString fromWindows1254(const QByteArray &bytes);
QByteArray toWindows1254(const QString &text);
// The characters of text that have no Windows-1254 form, each once, in the
// order they first appear; empty when the whole text can be written.
QStringList unencodableCharacters(const QString &text);

} // namespace TextCodec
