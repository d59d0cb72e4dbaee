#pragma once

// The IMS sell-out file: "~"-separated records ended by CR LF, in the
// Windows Turkish code page, packed alone into a ZIP archive.
//
//   01~ header: pharmacy code (13), pharmacy name (50), start and end
//       "yyyyMMdd", creation time
//   10~ one per product with a first barcode: barcode (13, longer whole), id,
//       an empty field, name (50), today's sale price, producer (50)
//   20~ one per sale movement: time, barcode, product id, quantity, unit
//       price, VAT "NN.00", sale kind, document type digit and document id
//   30~ one per product with a first barcode: barcode, id, quantity on hand
//   99~ trailer: the number of records before it
//
// Each block of 10~, 20~ and 30~ records is trimmed as a whole; an empty
// product or stock block leaves an empty line, an empty movement block none.

#include "stock/IMSStokHareketService.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace IMSDosyasi {

// One product of the 10~ and 30~ records.
struct TUrun {
    int Id = 0;
    QString Barkod;
    QString UrunAdi;
    QString Firma;
    double Fiyat = 0;
    double Bakiye = 0;
};

// The 10~ and 30~ blocks, built once per run and used by every file of it.
struct TUrunBloklari {
    QString Urunler;
    QString Stoklar;
    int Sayi = 0;
};

struct TBaslik {
    QString EczaneKodu;
    QString EczaneAdi;
    QDate Baslangic;
    QDate Bitis;
    QDateTime Olusturma;
};

// A name field: its first aUzunluk characters without line breaks and "~"
// (which would split the record), padded with blanks to aUzunluk.
QString AdAlani(const QString &aAd, int aUzunluk);
// A barcode field: padded with blanks to 13, a longer one whole.
QString BarkodAlani(const QString &aBarkod);
// The program's number text (decimal comma, no trailing zeros).
QString Sayi(double aDeger);
// The VAT field: the first two characters of the rate's number text and ".00".
QString KdvAlani(double aKdvOrani);
// The sale kind of a document type: 3 → "1", 2 → "2", 7 → "3".
QString SatisTuru(int aFisTipi);

// Products without a first barcode get no record. aIlerleme (optional) is
// told each product's name.
TUrunBloklari UrunBloklari(const QList<TUrun> &aUrunler, const std::function<void(const QString &)> &aIlerleme = {});
QString HareketKaydi(const TIMSStokHareketDto &aHareket);
// The whole file's text.
QString Metin(const TBaslik &aBaslik, const TUrunBloklari &aUrunler, const std::vector<TIMSStokHareketDto> &aHareketler);

// "<code>_<ddMMyy>_<ddMMyy>" without extension.
QString DosyaAdi(const QString &aEczaneKodu, const QDate &aBaslangic, const QDate &aBitis);

// Writes a ZIP archive holding one entry: the archive appears whole or not
// at all. Raises Exception with the cause.
void Paketle(const QString &aArsivYolu, const QString &aIcerikAdi, const QByteArray &aIcerik);

} // namespace IMSDosyasi
