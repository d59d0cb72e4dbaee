#pragma once

// What the product lists show of the focused product beside the list: its
// prices in force, stock, owed drugs, manufacturer, shelf, active substances,
// indications and equivalents, read in three statements whatever the
// number of equivalents, substances or price rows.

#include "common/ApplicationConsts.h"
#include "stock/StokDtos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kalmora::orm {
class ObjectManager;
}

class TStokPaneli {
public:
    // A price row in force (or the future one): none when Var is false.
    struct TFiyat {
        bool Var = false;
        double Fiyat = 0;
        QDateTime IslemTarihi;
    };

    int StokId = 0;
    QString UrunAdi;
    double Bakiye = 0;            // quantity on hand
    double BorcIlacBakiye = 0;    // owed drugs given out and not yet closed
    TFiyat AlisFiyati;            // the purchase price in force on the day
    TFiyat SatisFiyati;           // the sale price in force on the day
    TFiyat IleriFiyat;            // the latest sale price dated after the day
    QString Firmasi;
    QString Yeri;
    QStringList EtkenMaddeler;    // by description, as the product card lists them
    QStringList Endikasyonlar;
    // The equivalents by code (none without a code) with the three that
    // stand out among them; empty names when none does.
    TOwningList<TStokMuadilDto> Muadiller;
    QString YakinMiadliStok;
    QString EnKarliEsdeger;
    QString EnFazlaStokluEsdeger;

    // The panel of a product on a day; StokId 0 when there is no such product.
    static TStokPaneli Oku(kalmora::orm::ObjectManager &aManager, int aStokId, const QDateTime &aTarih);
};

// The equivalents of one code with stock, the sale price in force on the
// day and the nearest expiry in stock, in product order, in one statement.
// aFarmasotikFormId 0 for any form.
TOwningList<TStokMuadilDto> StokMuadilSatirlari(kalmora::orm::ObjectManager &aManager, const QString &aMuadilKodu,
                                                int aFarmasotikFormId, TMevcutTipi aMevcut,
                                                double aKurumIndirimOrani, const QDateTime &aTarih);

// Two of the equivalents that stand out, as statements of one product id
// over the ids bound as $1 (an integer array) and the day after the day as
// $2 (a timestamp): the most profitable, the one with the most stock.
QString MuadilEnKarliStokSorgusu();
QString MuadilEnFazlaBakiyeliStokSorgusu();
