#pragma once

// The display template of a UBL-TR document: the user's own template as it
// is, or the built-in one ("eArsiv.xslt", "eFatura.xslt" of the main data
// module's store) with the company logo and, for e-archive, the signature
// image put on their fixed lines.

#include <QByteArray>

namespace UblSablon {

enum class TTur { EArsiv, EFatura };

// The logo's two lines (counted from 1) and the e-archive signature's four.
inline constexpr int EArsivLogoSatiri = 456;
inline constexpr int EFaturaLogoSatiri = 455;
inline constexpr int ImzaSatiri = 799;

// Raises a clear error for a built-in template that is missing or too short
// for the lines to replace.
QByteArray Hazirla(const QByteArray &aParametre, TTur aTur, const QByteArray &aLogo, const QByteArray &aImza);

// The lines of aSablon from aSatir on replaced (CR LF line ends).
QByteArray SatirlariDegistir(const QByteArray &aSablon, int aSatir, const QList<QByteArray> &aYeni);

} // namespace UblSablon
