#pragma once

#include "prescription/ReceteDto.h"
#include "prescription/UrunOneri.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TStok;

// The drug-information suggestions and LABA/SABA notes of the prescription
// saved last, asked in one request through the registration point that the
// drug-information library fills. Until it does, nothing is asked. Each
// save starts a new round: an answer of an earlier round, and an answer
// that arrives after the owner has gone, is dropped.
class TOneriTakibi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while the drug-information library has filled the registration point.
    static bool Kullanilabilir();

    // The service's period code of a period word: "Günde" 3, "Haftada" 4, "Ayda" 5, any other 6.
    static int PeriyotKodu(const QString &aPeriyot);
    // The request of a prescription: each drug whose barcode finds a local
    // product (aUrun), with the product's id at the service (0: searched by
    // the barcode) and the drug's dosage as whole numbers; its diagnoses.
    static UrunOneri::TReceteIstegi ReceteIstegi(const TReceteDto &aRecete,
                                                const std::function<const TStok *(const QString &aBarkod)> &aUrun);

    // A new round; false when nothing was asked (no registration, an empty request).
    bool Iste(const UrunOneri::TReceteIstegi &aIstek);
    // Forgets the round: its answer is dropped.
    void Birak();

    // What the current round's answer brought.
    const QList<UrunOneri::TOneri> &Oneriler() const { return FOneriler; }
    const QList<UrunOneri::TLabaSaba> &LabaSabaNotlari() const { return FLabaSaba; }
    int Tur() const { return FTur; }

Q_SIGNALS:
    // The current round's answer arrived with suggestions or notes.
    void CevapGeldi();
    // The service refused the session and it could not be renewed.
    void OturumAcilamadi(const QString &aMesaj);

private:
    int FTur = 0;
    QList<UrunOneri::TOneri> FOneriler;
    QList<UrunOneri::TLabaSaba> FLabaSaba;
};
