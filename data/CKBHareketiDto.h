#pragma once

// The record of one account movement handed to and from the movement
// service, and one row of a card's ledger. A plain value.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>

class TCariBase;
class TResmiFatura;
class TStokFis;

struct TCKBHareketiDto {
    QString TransientId;
    int Id = 0;
    TCariBase *Cari = nullptr;
    TStokFis *StokFisi = nullptr;
    TResmiFatura *ResmiFatura = nullptr;
    TCKBTipi FisTipi = ckbHepsi;
    TCKBHareketTipi HareketTipi = ckbhHepsi;
    bool Kapali = false;
    int BankaPosNo = 0;
    double BankaKomisyonOrani = 0;
    bool TaksitIslemi = false;
    int TaksitSayisi = 0;
    QDateTime IslemTarihi;
    QDateTime VadeTarihi;
    QString Aciklama;
    double Borc = 0;
    double Alacak = 0;
    double Fark = 0;
    double Bakiye = 0;
    // Ledger rows name their documents by id only: a ledger of tens of
    // thousands of rows loads no document objects.
    int StokFisId = 0;
    int ResmiFaturaId = 0;
};
