#pragma once

// The plain record of one document line: what a document form edits in its
// grid and hands to the stock-voucher service, and what the line computation
// works on. Fields are read and written directly.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>

struct TStokHareketiDto {
    QString TransientId;
    int Id = 0;
    int SiraNo = 0;
    TStokFisTipi FisTipi = sftHepsi;
    TStokHareketTipi HareketTipi = shrtHepsi;
    int StokId = 0;
    TStokTipi StokTipi = stHepsi;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double Fiyat = 0;
    double BrutFiyat = 0;
    double DepocuFiyat = 0;
    double IndirimliFiyat = 0;
    double MalFazlasi = 0;
    double KdvOrani = 0;
    double KdvMatrahi = 0;
    double KdvTutari = 0;
    double KarOrani = 0;
    double EczaciKari = 0;
    // Line discounts 1 to 15: rate in percent and amount.
    double Iskonto1 = 0, IskontoTutar1 = 0;
    double Iskonto2 = 0, IskontoTutar2 = 0;
    double Iskonto3 = 0, IskontoTutar3 = 0;
    double Iskonto4 = 0, IskontoTutar4 = 0;
    double Iskonto5 = 0, IskontoTutar5 = 0;
    double Iskonto6 = 0, IskontoTutar6 = 0;
    double Iskonto7 = 0, IskontoTutar7 = 0;
    double Iskonto8 = 0, IskontoTutar8 = 0;
    double Iskonto9 = 0, IskontoTutar9 = 0;
    double Iskonto10 = 0, IskontoTutar10 = 0;
    double Iskonto11 = 0, IskontoTutar11 = 0;
    double Iskonto12 = 0, IskontoTutar12 = 0;
    double Iskonto13 = 0, IskontoTutar13 = 0;
    double Iskonto14 = 0, IskontoTutar14 = 0;
    double Iskonto15 = 0, IskontoTutar15 = 0;
    // The line's share of the document discounts.
    double FisIskontoTutar1 = 0;
    double FisIskontoTutar2 = 0;
    double Tutar = 0;
    double BrutTutar = 0;
    double SatirIskontoToplam = 0;
    QDateTime IslemTarihi;
    double KurumFiyat = 0;
    double StokBakiye = 0;

    // Prescription usage and the written product.
    double KullanimMiktar = 0;
    double KullanimDozu = 0;
    double PeriyotSayisi = 0;
    TPeriyot Periyot = pryHepsi;
    bool IsSelected = false;
    QString MajKullanimDozu;
    int RecYazilanStokID = 0;
    double RecYazilanMiktar = 0;
    double FiyatFarki = 0;
    bool RaporluIlac = false;
    QString RaporKodu;
    QString Aciklama;
    double EczIskontoOrani = 0;
    double IlacKatPayiOrani = 0;
    double EczIskontoTutari = 0;
    double IlacKatPayiTutari = 0;
    TRecKendisiMuadil KendisiMuadil = rkmHepsi;
    QString KendisiMuadilStr;
    // Free serial text, and the one pack of a single-serial line.
    QString StokSeriNo;
    QString SeriBarkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    QDateTime IlacBitimTarihi;
    double Maliyet = 0;
    double KarTutar = 0;
    int StokRafId = 0;
    QString StokRaf;

    // Discount N (1 to 15) as a rate and amount pair.
    double &Iskonto(int n);
    double &IskontoTutar(int n);
    double Iskonto(int n) const { return const_cast<TStokHareketiDto *>(this)->Iskonto(n); }
    double IskontoTutar(int n) const { return const_cast<TStokHareketiDto *>(this)->IskontoTutar(n); }
};
