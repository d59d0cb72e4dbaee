#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TStokFisServiceCore;
struct TRaporSeriMiadDto;

// The serial list print-out of the lines aTransientIds of the document that
// aService holds: each of their packs whose serial record exists (by product
// and serial number), with the data-matrix text without the separator,
// sorted by product name. Invoices and prescriptions print it alike.
QList<TRaporSeriMiadDto> StokFisSeriBilgileri(TStokFisServiceCore &aService, const QStringList &aTransientIds);

// --- KareBarkod.txt: one pack text a line ------------------------------------------

// "010" + barcode (13 characters, cut or filled with blanks) + "21" + serial
// + "-" + "17" + yymmdd + "10" + batch.
QString KareBarkodSatiri(const QString &aBarkod, const QString &aSeriNo, const QDateTime &aMiadTarihi,
                         const QString &aPartiNo);
// The pack texts of the lines aTransientIds of the open document (an
// invoice, a swap), in line order.
QStringList FaturaSeriSatirlari(TStokFisServiceCore &aService, const QStringList &aTransientIds);
// The one serial text file every window writes and reads: Set/KareBarkod.txt
// in the user's data folder.
QString KareBarkodDosyasi();
// The file is replaced (its folder made); lines end with CR LF, the text is UTF-8.
void KareBarkodDosyasiYaz(const QString &aDosya, const QStringList &aSatirlar);
QStringList KareBarkodDosyasiOku(const QString &aDosya);
