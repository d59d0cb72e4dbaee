#pragma once

// Turning what was rung up on the retail sale into a prescription sale of
// the pharmacy's own: the chosen retail lines with their packs, or a
// coloured-prescription drug scanned at the counter with the further packs
// of its code list. The prescription and what leaves the sale are stored in
// one transaction on the sale's object manager: both or neither.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDoktor;
class TFaturaService;
class THasta;
class TKurum;
class TReceteService;
class TStok;

struct TOzelReceteBilgisi {
    THasta *Hasta = nullptr;
    TKurum *Kurum = nullptr;
    TDoktor *Doktor = nullptr;
    TRecHastaTipi HastaTipi = htipCalisan;
    TReceteKapsamTuru KapsamTuru = rkt4ASigortali;
    TReceteTuru ReceteTuru = rturOzel; // the coloured case's kind
    QDateTime ReceteTarihi;
    QDateTime AlisTarihi;
    QString SeriNo;
    QString ProtokolNo;
    QString Telefon;
    QString TcKimlikNo;
    // The retail case: the sale and its chosen lines.
    int FaturaId = -1;
    QList<int> StokHareketIdleri;
    // The coloured case: the scanned product, its code and the code list.
    TStok *RecStok = nullptr;
    QString RRKarekod;
    QStringList Karekodlar;
};

class TOzelReceteAktarimi {
public:
    // On the sale's manager (the service stays the caller's).
    explicit TOzelReceteAktarimi(TFaturaService &aFaturaService);
    ~TOzelReceteAktarimi();

    TReceteService &ReceteService() const { return *FReceteService; }

    // The prescription kind a product's class asks for: green, red,
    // purple, orange, else special.
    static TReceteTuru RenkliReceteTuru(const TStok *aStok);
    // The caption of a prescription kind ("Beyaz" … "Özel").
    static QString TurAdi(TReceteTuru aTur);
    // The message when a product of another coloured class is scanned for a
    // coloured prescription of kind aSecilen; empty when it may be taken.
    static QString RenkUyarisi(TReceteTuru aSecilen, const TStok *aStok);
    // A scanned code for the list: noise up to Caps Lock and before "010"
    // dropped; "İlaç daha önceden girilmiş!" for one already listed. The
    // cleaned code, or empty with aMesaj set.
    static QString KodTemizle(const QString &aTampon, const QStringList &aListe, QString &aMesaj);

    // The patient of the prescription: the card found by name and identity
    // number updated, or a new one; the phone is the mobile number when its
    // fourth character is 5. nullptr without a name.
    THasta *HastaBul(THasta *aSecili, const QString &aAdiSoyadi, const QString &aTcKimlikNo, const QString &aTelefon,
                     TKurum *aKurum, TRecHastaTipi aHastaTipi);

    // Builds and stores the prescription (priced, its patient share as a
    // cash collection not yet closed) and takes the moved lines off the
    // sale, in one transaction. The prescription's id; 0 when it got no
    // line (nothing stored). A failure leaves the sale and the database as
    // they were and raises. aStokBarkodList gets the data-matrix texts of
    // the coloured case's packs.
    int Aktar(const TOzelReceteBilgisi &aBilgi, QStringList *aStokBarkodList = nullptr);

private:
    TFaturaService &FFaturaService;
    std::unique_ptr<TReceteService> FReceteService;
};
