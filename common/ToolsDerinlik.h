#pragma once

// How deep an outside document may nest. A document from a service or a file
// nests a few tens of levels at most; a hostile one nested thousands deep
// would exhaust the stack of the readers that walk it (Qt's DOM and element
// text reader, the trees built from it) or take them quadratic time. Every
// reader of outside XML and JSON refuses deeper input before it walks it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Tools {

// The deepest nesting read: elements of an XML document, arrays and objects
// of a JSON text (the outermost counts as one).
inline constexpr int EnBuyukDerinlik = 256;

// "<aNe> 256 düzeyden derin iç içe yapı içeriyor; okunmadı." aNe names the
// document ("ITS cevabı", "\"/yol/dosya.xml\" dosyası").
QString DerinlikMesaji(const QString &aNe);

// The message when the XML nests deeper than EnBuyukDerinlik, else none. A
// document that is not well formed passes: the reader that follows says so.
std::optional<QString> XmlDerinlikHatasi(const QByteArray &aXml, const QString &aNe);
// The same raised as Exception.
void XmlDerinliginiDenetle(const QByteArray &aXml, const QString &aNe);

// The same for a JSON text (brackets inside strings do not count).
std::optional<QString> JsonDerinlikHatasi(const QByteArray &aJson, const QString &aNe);

} // namespace Tools
