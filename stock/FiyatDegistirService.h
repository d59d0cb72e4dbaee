#pragma once

#include "common/ApplicationConsts.h"
#include "data/FiyatListItem.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

class IProgress;
class TStokService;
class TStokFirma;
class TStokUrunGrubu;

// The engine of the quick price change: a working list of products with
// their sale price, filled from the database or from a workbook, whose new
// prices are stored as dated sale prices, raised by a percentage, or turned
// into new cards for barcodes no product carries. Products on the official
// list keep their prices: the list sets them.
class TFiyatDegistirService {
public:
    explicit TFiyatDegistirService(TStokService &aStokService);
    TStokService &StokService() const { return FStokService; }

    // The products of the firm and group (nullptr: any), status and stock
    // filter with their sale price in force today.
    QList<TFiyatListItem> VeritabanindanGetir(TStokFirma *aFirma, TStokUrunGrubu *aUrunGrubu, TDurumTipi aDurum,
                                              TMevcutTipi aMevcut);
    // The first sheet from its second row: barcode, name, new price. Rows
    // whose barcode no product carries go to aBulunamayan. A missing file
    // gives nothing. With aIlerleme each row is counted; stopped, EAbort.
    QList<TFiyatListItem> ExceldenGetir(const QString &aDosya, QList<TFiyatListItem> &aBulunamayan,
                                        IProgress *aIlerleme = nullptr);

    // The writing operations below take each row in a transaction of its
    // own, on object managers of their own over the service's connection
    // (a fresh one every few rows, so a list of 50,000 products does not
    // slow every save down); with aIlerleme they report each row and stop
    // when it is aborted, the rows not reached left unmarked.

    // New prices above 0 of products not on the official list, dated
    // ZamTarihi; those rows are marked stored. Returns the failures, one
    // line per row, which stay unmarked.
    QStringList Kaydet(QList<TFiyatListItem> &aSatirlar, IProgress *aIlerleme = nullptr);
    // Each row's price raised by aOran percent (to four decimals), dated
    // aTarih; official-list products are skipped. Returns the rows skipped
    // or failed.
    QStringList FiyatArttir(QList<TFiyatListItem> &aSatirlar, double aOran, const QDate &aTarih,
                            IProgress *aIlerleme = nullptr);
    static double ArttirilmisFiyat(double aFiyat, double aOran);
    // How many of the rows not stored yet "Kaydet" (aSadeceYeniFiyatli: a
    // new price above 0) or "Fiyat Arttır" would change: rows of products
    // that exist and are not on the official list. One statement.
    int DegisecekUrunSayisi(const QList<TFiyatListItem> &aSatirlar, bool aSadeceYeniFiyatli);
    // Cards for rows no product carried: in "İTRİYAT" for rows of that group,
    // else in aGrup; with the row's new price. Returns how many were made.
    int StokKartiAc(QList<TFiyatListItem> &aSatirlar, TStokUrunGrubu *aGrup, IProgress *aIlerleme = nullptr);

private:
    using TSatirIsi = std::function<void(TStokService &aStokService, TFiyatListItem &aSatir)>;
    // Runs aIs for every row not stored yet, as described above.
    void SatirlariIsle(QList<TFiyatListItem> &aSatirlar, IProgress *aIlerleme, const TSatirIsi &aIs);

    TStokService &FStokService;
};
