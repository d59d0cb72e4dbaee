#pragma once

#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class TStok;
class TStokService;

// A row of the product panel: an equivalent of the clicked drug.
struct TStokBilgiSatiri {
    QString UrunAdi;
    double Miktar = 0;     // stock on hand
    QDateTime YakinMiad;   // nearest expiry of its serials on hand; null when none
    double Kar = 0;        // Tutar - Maliyet
    int StokID = 0;
    double Maliyet = 0;    // last purchase invoice's amount / (quantity + free goods)
    double Tutar = 0;      // the page's price for the drug itself, else its institution price today
};

// A row of the forward-price panel.
struct TIleriFiyatSatiri {
    QString UrunAdi;
    QDate fiyatTarihi;
    double fiyat = 0;
};

// What the product panel shows for the drug row the user clicked on
// Medula's prescription page (a name cell "f:tbl1:<k>:t6").
struct TStokBilgi {
    QString Id;        // the clicked cell's id
    QString UrunAdi;   // the row's drug name
    QString Barkod;    // the row's barcode
    double SayfaFiyati = 0;
    double StokMiktari = 0; // the product's stock; 0 without a product
    QList<TStokBilgiSatiri> Satirlar; // by stock, descending
};

// The rules of the product and forward-price panels beside the Medula pages.
class TStokBilgiPaneli {
public:
    // The clicked row's barcode, name and page price.
    static TStokBilgi SatiriOku(const TSayfaGoruntusu &aDoc, const QString &aId);
    // The equivalents of the row's product with their stock, expiry, cost,
    // price and profit (aBugun: the day prices and purchases are taken at).
    static void Doldur(TStokService &aStoklar, TStokBilgi &aBilgi, const QDateTime &aBugun);
    // The id of the row's selection box that choosing an equivalent presses.
    static QString SecimKutusu(const QString &aId);
    // "Tutar(KurumFiyat) - Maliyet" and the row's two figures.
    static QString KarIpucu(const TStokBilgiSatiri &aSatir);

    // The barcodes of the page's drug table ("f:tbl1:<k>:t1").
    static QStringList IlacBarkodlari(const TSayfaGoruntusu &aDoc);
    // The products among aBarkodlar whose sale price changes after aBugun.
    static QList<TIleriFiyatSatiri> IleriFiyatlar(TStokService &aStoklar, const QStringList &aBarkodlar,
                                                  const QDateTime &aBugun);
    // The same over products already found by barcode (aUrunler, of aStoklar's manager): one statement.
    static QList<TIleriFiyatSatiri> IleriFiyatlar(TStokService &aStoklar, const QHash<QString, TStok *> &aUrunler,
                                                  const QStringList &aBarkodlar, const QDateTime &aBugun);
    // The prescription's drugs at the pharmacy's sale prices of aBugun:
    // quantity × the price of the local product with the row's barcode;
    // a row without a product or price adds nothing.
    static double PerakendeToplamBedeli(TStokService &aStoklar, const QList<TReceteIlacItemDto> &aIlaclar,
                                        const QDateTime &aBugun);
    // The same over products already found by barcode: one statement.
    static double PerakendeToplamBedeli(TStokService &aStoklar, const QHash<QString, TStok *> &aUrunler,
                                        const QList<TReceteIlacItemDto> &aIlaclar, const QDateTime &aBugun);
    // The text the drug page shows beside its total: "Perakende Toplam Bedeli : " and the amount.
    static QString PerakendeToplamMetni(double aToplam);
};
