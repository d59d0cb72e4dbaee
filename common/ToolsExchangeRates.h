#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

// The central bank's daily exchange rates and the paths of the yearly
// reference-file folder on the maker's file server.
namespace Tools {

// One exchange rate of the central bank's daily file.
struct TKurBilgisiDto {
    QDateTime CurrencyDate;
    QString CurrencyCode;
    QString CurrencyName;
    double CurrencyValue = 0;
};

// Address of the central bank's daily rates file.
QUrl TCMBGunlukKurAdresi();

// The forex selling rates of one unit of the given currencies ("EUR,USD" or
// "EUR, USD"; empty for every currency that has one), in the order of the
// file. Raises Exception when the file cannot be loaded, its date does not
// read, a code is not in it, a rate asked for is empty, or a rate or unit
// present is not a number.
QList<TKurBilgisiDto> GetTCMBGunlukKur(const QString &aCurrencyCode);
// The same from another address (the tests' local server).
QList<TKurBilgisiDto> GetTCMBGunlukKur(const QString &aCurrencyCode, const QUrl &aAddress);
// Reads a rates file already at hand.
QList<TKurBilgisiDto> ReadTCMBGunlukKur(const QByteArray &aXml, const QString &aCurrencyCode);

// "/advertise/<year>_Kalmora/": this year's reference-file folder.
QString GetFLWebFiyat();
// "/md5.php?filename=advertise/<year>_Kalmora/": prefix of the MD5 query of a file there.
QString FLWebFiyatMd5();

} // namespace Tools
