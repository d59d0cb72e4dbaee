#pragma once

// Pieces the integrator clients share: the Base64 layout and the digest
// their requests carry, ZIP answers read in memory, and the checks a value
// passes before it names a file.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

class TXmlDugum;

namespace Entegrator {

// Answers are read by local name, whatever prefix the service gives them.
const TXmlDugum *Cocuk(const TXmlDugum *aDugum, const QString &aYerel);
QList<const TXmlDugum *> Cocuklar(const TXmlDugum *aDugum, const QString &aYerel);
const TXmlDugum *IlkAlt(const TXmlDugum *aDugum, const QString &aYerel);
// The trimmed text of the first such child; empty when missing.
QString Deger(const TXmlDugum *aDugum, const QString &aYerel);

// Standard Base64 with CR LF after every 76 characters (also when the text
// ends right there).
QString Base64Satirli(const QByteArray &aVeri);
// The MD5 digest as 32 upper-case hexadecimal digits.
QString Md5Hex(const QByteArray &aVeri);
// The bytes of a file, or an Exception with a Turkish message.
QByteArray DosyaOku(const QString &aYol);

// The largest entry of an answer's archive and the most entries taken.
inline constexpr qint64 EnBuyukGirdi = 64 * 1024 * 1024;
inline constexpr int EnCokGirdi = 1000;

struct TZipGirdisi {
    QString Ad;
    QByteArray Veri;
};
// The entries of a ZIP archive held in memory. Raises Exception (Turkish)
// for an archive that cannot be read, an entry name that is no plain file
// name ("../x", "a/b", absolute), an entry declared or found larger than
// aEnBuyuk, or more than EnCokGirdi entries. With aIlkGirdi only the first.
std::vector<TZipGirdisi> ZipAc(const QByteArray &aArsiv, qint64 aEnBuyuk = EnBuyukGirdi, bool aIlkGirdi = false);

// A UUID (ETTN) as the integrators write it: 8-4-4-4-12 hexadecimal digits.
bool GecerliUUID(const QString &aDeger);
// Text put into an element or an attribute value.
QString XmlKacis(const QString &aDeger);
// Text put into a JSON string (quotes and the characters below 0x20).
QString JsonKacis(const QString &aDeger);

} // namespace Entegrator
