#pragma once

// The records read from the drug-tracking portal's pages: expired products
// and their packs, packs expiring within the year, transfers in transit and
// their products. The list records mirror the portal's paged answers.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// One paged answer of the portal: its counts and the rows of the page(s) read.
template <typename T>
struct TItsOnlineSayfa {
    int TotalRecords = 0;
    int TotalDisplayRecords = 0;
    std::vector<T> Items;
};

// An expired product: name, GTIN as the portal gives it, number of expired packs.
struct TItsOnlineIslemlerStokDto {
    QString UrunAdi;
    QString Barkod;
    int Adet = 0;
};

using TItsOnlineIslemlerStokListDto = TItsOnlineSayfa<TItsOnlineIslemlerStokDto>;

// One pack: product name, barcode (GTIN), serial, batch, expiry.
struct TItsOnlineIslemlerSeriDto {
    QString UrunAdi;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDate SKT;
};

using TItsOnlineIslemlerSeriListDto = TItsOnlineSayfa<TItsOnlineIslemlerSeriDto>;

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

using TItsOnlineIslemlerAradaKalanStokListDto = TItsOnlineSayfa<TItsOnlineIslemlerAradaKalanStokDto>;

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

using TItsOnlineIslemlerAradaKalanUrunBilgisiListDto = TItsOnlineSayfa<TItsOnlineIslemlerAradaKalanUrunBilgisiDto>;
