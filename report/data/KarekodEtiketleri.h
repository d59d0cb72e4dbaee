#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One pack to label with its data-matrix symbol.
struct TSeriBilgileri {
    QString Barkod;
    QString SeriNo;
    QDateTime MiadTarihi;
    QString PartiNo;
    QString KareKod;
    QString UrunAdi; // empty when no product has the barcode
};

// The packs of the data-matrix label screen: typed ones, scanned text
// lines and spreadsheet rows.
namespace KarekodEtiketleri {

// A product's name by a barcode; nothing when no product has it.
using TUrunAdiBul = std::function<std::optional<QString>(const QString &aBarkod)>;

// The text printed in the symbol; no separator: "w" before "17" when the
// expiry's day is 17, nothing otherwise.
QString KareKod(const QString &aBarkod, const QString &aSeriNo, const QDate &aMiad, const QString &aPartiNo);

// aAdet identical records of one typed pack.
QList<TSeriBilgileri> SeriOlustur(int aAdet, const QString &aBarkod, const QString &aSeriNo, const QDate &aMiad,
                                  const QString &aPartiNo, const TUrunAdiBul &aUrunAdi);

// A scanned text line: every line makes a record, its KareKod the line
// without "-".
TSeriBilgileri SatirdanAl(const QString &aSatir, const TUrunAdiBul &aUrunAdi);

// The rows of a sheet after its heading row (barcode, serial, batch,
// expiry): a barcode with one leading "0" dropped; a row whose barcode
// matches no product is left out. A row whose expiry cannot be read is left
// out too and named in aAtlananlar ("Satır n: ..."), never labelled with an
// empty date.
QList<TSeriBilgileri> TablodanAl(const QList<QStringList> &aSatirlar, const TUrunAdiBul &aUrunAdi,
                                 QStringList *aAtlananlar);

} // namespace KarekodEtiketleri
