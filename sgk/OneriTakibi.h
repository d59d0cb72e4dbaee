#pragma once

#include "prescription/UrunOneri.h"

#include <QList>
#include <QObject>
#include <QString>

// The drug-information suggestions for the products of the prescription
// saved last, asked through the registration point that the
// drug-information library fills. Until it does, nothing is asked. Each
// save starts a new round: answers of an earlier round, and answers that
// arrive after the owner has gone, are dropped.
class TOneriTakibi : public QObject {
    Q_OBJECT
public:
    struct TUrun {
        int VademecumId = 0; // the product's id at the service; 0: looked up by the barcode
        QString Barkod;
    };

    using QObject::QObject;

    // True while the drug-information library has filled the registration point.
    static bool Kullanilabilir();

    // A new round for the products (each barcode once); false when nothing
    // was asked (no registration, no product).
    bool Iste(const QList<TUrun> &aUrunler);
    // Forgets the round: its answers are dropped.
    void Birak();

    // The suggestions of the current round that have arrived.
    const QList<UrunOneri::TOneri> &Oneriler() const { return FOneriler; }
    int Tur() const { return FTur; }

Q_SIGNALS:
    // Suggestions of the current round arrived.
    void OnerilerGeldi();

private:
    int FTur = 0;
    QList<UrunOneri::TOneri> FOneriler;
};
