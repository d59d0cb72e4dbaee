#pragma once

// What the invoice window does with the lines of the open invoice, kept out
// of the window: the proposed prices of a product put onto an invoice, the
// serial text file KareBarkod.txt (written from and read into an invoice),
// the transfer of selected lines with their packs in stock to a new
// purchase return, and the arithmetic of a printed purchase return.

#include "common/ApplicationConsts.h"
#include "stock/StokFisSeriBilgileri.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TFaturaService;
class TStokFisServiceCore;
class TStok;
struct TStokHareketiDto;
struct TRaporSeriMiadDto;

// --- prices --------------------------------------------------------------------

// The gross price, wholesaler price and pharmacist profit rate proposed for
// a product put onto an invoice of aFisTipi dated aTarih. A non-drug gets no
// price (0) and no default profit.
struct TFaturaFiyatOnerisi {
    double BrutFiyat = 0;
    double DepocuFiyat = 0;
    double KarOrani = 0;
};
TFaturaFiyatOnerisi FaturaFiyatOner(TFaturaService &aService, TStok &aStok, TStokFisTipi aFisTipi,
                                    const QDateTime &aTarih);

// A line whose gross price, VAT rate or profit rate the user changed: its
// profit rate again from the price bands (unless aKarDegisti: the user typed
// it) and its wholesaler price. Then the service's line computation.
void FaturaSatiriniYenidenHesapla(TFaturaService &aService, TStok &aStok, TStokFisTipi aFisTipi,
                                  TStokHareketiDto &aDto, bool aFiyatDegisti, bool aKarDegisti);

// --- KareBarkod.txt ----------------------------------------------------------------

// The file's lines and their reading and writing: stock/StokFisSeriBilgileri.h.
// The packs of the texts onto the open invoice: each on the line of its
// product (a new line with the proposed prices when there is none, one
// more piece when the line's pieces are taken), then the invoice is saved.
// Returns "\r\n<barcode>-<serial>" for each pack refused: unknown product,
// or a serial known and gone out of stock.
QString SerileriFaturayaAl(TFaturaService &aService, const QStringList &aSatirlar);
// The serial list print-out of the lines aTransientIds: each of their packs
// whose serial record exists (by product and serial number), with the
// data-matrix text without the separator, sorted by product name.
QList<TRaporSeriMiadDto> FaturaSeriBilgileri(TStokFisServiceCore &aService, const QStringList &aTransientIds);
// The serial rows aSeriIds picked from stock onto the line aTransientId, in
// the invoice's direction, then the invoice saved. The message of each
// serial refused (the others are added).
QStringList SecilenSerileriEkle(TFaturaService &aService, const QString &aTransientId, const QList<int> &aSeriIds);

// --- transfer to a purchase return -------------------------------------------------

struct TIadeAktarimSonucu {
    int FaturaId = 0;      // the saved return, 0 when nothing was transferred
    int AktarilanSeri = 0;
    int AktarilmayanSeri = 0;
    // Every serial of the selected lines is out of stock: nothing is made.
    bool UygunSeriYok = false;
};
// The lines aTransientIds of the open purchase invoice, with their packs
// still in stock, into a new purchase return to the same wholesaler (same
// branch), linked to the invoice's number. A line with packs takes as many
// pieces as packs moved; a line without packs its quantity. Checks the
// right to make a purchase return first.
TIadeAktarimSonucu IadeFaturasinaAktar(TFaturaService &aKaynak, const QStringList &aTransientIds);
// The same lines into the open swap of the pharmacy account aCariId (a new
// one when it has none): at their gross prices, never merged. Checks the
// swap right first; FaturaId is the swap's id.
TIadeAktarimSonucu TakasaAktar(TFaturaService &aKaynak, const QStringList &aTransientIds, int aCariId);
// The same lines as a new retail sale of the account aCariId (the pharmacy's
// retail account when 0): every piece, free goods too, at the gross price,
// merged per product, with a cash collection of its total. Checks the retail
// right first; FaturaId is the sale's id (0: no account or nothing moved).
TIadeAktarimSonucu PerakendeyeAktar(TFaturaService &aKaynak, const QStringList &aTransientIds, int aCariId);

// --- a retail sale's debit note at today's prices -----------------------------------

// The retail sale aFisId repriced at the sale prices in force now and saved,
// and its debit note movement aCKBId given the new total and the description
// aFisNo + " Numaralı Harekete Ait Ilaclar Tutar Güncellemesi". Checks the
// ledger's edit right first. Returns the new total.
double PerakendeBorcDekontunuGuncelle(TFaturaService &aService, int aFisId, int aCKBId, const QString &aFisNo);

// --- printed purchase return ---------------------------------------------------------

struct TAlisIadeFaturaGirdisi {
    QString UrunAdi;
    double Miktar = 0;
    double MalFazlasi = 0;
    double EczaciKari = 0; // per cent
    double KdvOrani = 0;
    double BrutFiyat = 0;
    double Iskonto[4] = {0, 0, 0, 0}; // per cent
    bool IsItriyat = false;           // a non-drug line
};

struct TAlisIadeFaturaSatiri {
    int No = 0;
    QString HarUrunAdi;
    double HarMiktar = 0, HarMalFazlasi = 0, HarEczaciKari = 0, HarKdvOrani = 0, HarBrutFiyat = 0, HarTutar = 0;
    double HarIskontoOran[4] = {0, 0, 0, 0}; // fractions
    double HarKDVTutar = 0, HarKDVTenzili = 0, HarIskonto = 0;
    bool HarIsItriyat = false;
};

struct TAlisIadeFaturaAltBilgi {
    QString Aciklama;
    double Tutar = 0;
};

struct TAlisIadeFaturaBaskisi {
    QList<TAlisIadeFaturaSatiri> Satirlar;
    QList<TAlisIadeFaturaAltBilgi> AltBilgi;
};

// The printed lines and the footer ("FATURA TOPLAMI" … "FATURA NET
// TOPLAMI") of a purchase return, line by line: VAT reduction, pharmacist
// profit, discounts and VAT per rate, free goods.
TAlisIadeFaturaBaskisi AlisIadeFaturaHesapla(const QList<TAlisIadeFaturaGirdisi> &aSatirlar,
                                             bool aMalFazlasiKdvAlinsin, double aFaturaToplami);
