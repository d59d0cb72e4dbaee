#pragma once

// The records read from the drug-tracking portal's pages: expired products
// and their packs, packs expiring within the year, transfers in transit and
// their products. The list records mirror the portal's paged answers.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// An expired product: name, GTIN as the portal gives it, number of expired packs.
struct TItsOnlineIslemlerStokDto {
    QString UrunAdi;
    QString Barkod;
    int Adet = 0;
};

struct TItsOnlineIslemlerStokListDto {
    int TotalRecords = 0;
    int TotalDisplayRecords = 0;
    std::vector<TItsOnlineIslemlerStokDto> Items;
};

// One pack: product name, barcode (GTIN), serial, batch, expiry.
struct TItsOnlineIslemlerSeriDto {
    QString UrunAdi;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDate SKT;
};

struct TItsOnlineIslemlerSeriListDto {
    int TotalRecords = 0;
    int TotalDisplayRecords = 0;
    std::vector<TItsOnlineIslemlerSeriDto> Items;
};

// One product of a transfer in transit, with the transfer's sender,
// receiver and date.
struct TItsOnlineIslemlerAradaKalanStokDto {
    QString UrunAdi;
    QString Barkod;
    int Adet = 0;
    QString PreviousGln;
    QString LastGln;
    QDateTime TransferDate;
};

struct TItsOnlineIslemlerAradaKalanStokListDto {
    int TotalRecords = 0;
    int TotalDisplayRecords = 0;
    std::vector<TItsOnlineIslemlerAradaKalanStokDto> Items;
};

// A transfer in transit: date, sender and receiver (GLN, name, kind), number of products.
struct TItsOnlineIslemlerAradaKalanUrunBilgisiDto {
    QDateTime TransferTarihi;
    QString GondericiGln;
    QString GondericiAdi;
    QString GondericiTip;
    QString AliciGln;
    QString AliciAdi;
    QString AliciTip;
    int UrunSayisi = 0;
};

struct TItsOnlineIslemlerAradaKalanUrunBilgisiListDto {
    int TotalRecords = 0;
    int TotalDisplayRecords = 0;
    std::vector<TItsOnlineIslemlerAradaKalanUrunBilgisiDto> Items;
};
