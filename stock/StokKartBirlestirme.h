#pragma once

#include <QString>

namespace kalmora::orm {
class Connection;
}

// The whole merge of one product card into another: the count rows, the
// order and owed-drug work rows, the issued-invoice lines and the serial
// backups of the source are re-pointed, then the product service moves the
// barcodes, prices, lines and serials and removes the source
// (TStokService::StokBirlestir).
//
// A merge is one transaction: it completes, or both cards stay as they were
// and the error is raised. Each merge works on an object manager of its own,
// so nothing a caller holds is left half-changed after a failure; objects the
// caller loaded before a successful merge are stale and must be reloaded.
class TStokKartBirlestirme {
public:
    explicit TStokKartBirlestirme(kalmora::orm::Connection &aConnection, QString aRaporKlasoru = QString());

    struct TSonuc {
        bool SorunluSilinenSeriVar = false; // official mode: the source held serials of another barcode
        bool KaynakSilindi = false;         // the source card is gone
    };
    // Plain mode (aIegmFiyat false): the whole source card, its barcodes to
    // the main card (refused before anything changes when they do not fit).
    // Official-price mode: only aBarkod leaves the source, which stays when
    // it has other barcodes.
    TSonuc Birlestir(int aAnaStokId, int aKaynakStokId, const QString &aBarkod, bool aIegmFiyat);

private:
    kalmora::orm::Connection &FConnection;
    QString FRaporKlasoru;
};
