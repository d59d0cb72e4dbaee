#pragma once

#include "common/ApplicationConsts.h"
#include "common/Hook.h"
#include "data/RaporDto.h"
#include "main/SmsTools.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class IProgress;
class TCariBase;
class TSmsReportService;
struct TSmsCariBilgisi;

namespace kalmora::orm {
class ObjectManager;
}

// What the recipient list is asked with: the id range of cards (texts,
// empty = open), the day and month of the three dates (invalid = not
// filtered) and the TCariSecimGrubu values joined by commas (empty = all).
struct TGenelMesajFiltresi {
    QString BaslangicCariId;
    QString BitisCariId;
    QDateTime DogumTarihi;
    QDateTime EvlilikTarihi;
    QDateTime OzelTarih;
    QString HesapTipi;
};

// The gateway account of one sending window.
struct TSmsHesabi {
    QString User;
    QString Pass;
    QString Bayi;
};

// One send of SMS texts to cards, the steps every sending window takes:
// the numbers collected (kind ticked, opt-outs left out, mobile numbers only,
// each once), the text filled for the card, a report row written before the
// send under a provisional id, the batch sent through SmsTools::SmsGonder
// (opt-outs and the credit checked there again) and the report rows of the
// send moved to the gateway's id or deleted. Engine only: questions and
// messages go through the interaction.
class TSmsGonderimi {
public:
    TSmsGonderimi(TSmsHesabi aHesap, TSmsFirmaTipi aFirmaTipi);
    TSmsGonderimi(TSmsGonderimi &&) noexcept;
    ~TSmsGonderimi();

    // Starts a send of aMesaj: opt-out list read, lists emptied, a new
    // provisional id.
    void Basla(const QString &aMesaj);

    // Adds the number when its kind is ticked and it is a mobile number not
    // yet collected and not opted out, with a report row for aSatir.
    void CollectSmsNumber(bool aSecili, const QString &aTelefon, const TGenelMesajGonderimDto &aSatir);
    // The message filled for the row's card and the opt-out text appended;
    // empty when the card is gone. aCari: the card (nullptr when gone).
    QString FillSmsTemplate(const TGenelMesajGonderimDto &aSatir, TCariBase *&aCari);

    // The checks before a send, the first failing one wins and shows its
    // warning ("Uyarı"); the window puts the focus on the field named.
    enum class TGirdiHatasi { Yok, Mesaj, Kontor, Numara, Liste };
    static TGirdiHatasi GirdiKontrol(const QString &aMesaj, int aKontor, bool aNumaraSecili, bool aListeVar);

    // The whole send of aMesaj to the rows, every sending window's steps:
    // the confirmation, the numbers collected (the second number only where
    // it differs from the first), the duplicate and credit questions, then
    // the batch. Collecting and sending run in workers on connections of
    // their own behind a progress window with a stop button, the questions
    // between them on the caller's thread. Declining, a stop or a refused
    // batch leaves no report row behind. True when the batch went.
    bool ListeyeGonder(const QString &aMesaj, const QList<TGenelMesajGonderimDto> &aListe, bool aCep1, bool aCep2,
                       int aKontor);
    // Runs in the collecting worker for each row (by its position in the
    // list) before its numbers are taken, with the worker's object manager:
    // a window's own translation of the row's card, such as the earlier
    // program's patients.
    using TSatirHazirlayici = std::function<void(kalmora::orm::ObjectManager &, int, TGenelMesajGonderimDto &)>;
    TSatirHazirlayici SatirHazirla;

    // Sends the collected batch and brings the report rows of the send to
    // their state. The gateway's messages are its own; afterwards "Sms
    // Mesajları gönderildi." and, when the credit held some back, which.
    TSmsGonderimSonucu SendSmsBatch();

    // "[\"BAKIYE\"]": the card's balance; a screen that lists no balances
    // turns it off and the placeholder reads "0".
    bool BakiyeYaz = true;
    // "[\"ILACADI\"]" and "[\"ILAC_BIT_TARIH\"]": the row's drug and its end
    // date, on the medication-end reminder only.
    bool IlacYaz = false;
    // The sender name the gateway gave for the last batch.
    const QString &Gonderen() const { return FGonderen; }

    const QList<TSmsDto> &SmsList() const { return FSmsList; }
    const QStringList &Numaralar() const { return FNumaralar; }
    int TekrarSayisi() const { return FTekrarSayisi; }
    const QString &GeciciId() const { return FGeciciId; }
    const QStringList &IptalListesi() const { return FIptalListesi; }
    TSmsReportService &ReportService() const { return *FReportService; }

    // The international form ("90" and ten digits) of a mobile number;
    // empty for anything else (landlines, short numbers).
    static QString UluslararasiNumara(const QString &aTelefon);
    // The numbers that asked for no more messages: the JSON gateway's list
    // and, where the SmsApi gateway is set up, its answers to the opt-out
    // short number with the word "RED".
    static QStringList IptalListesiOku(const TSmsHesabi &aHesap);
    // aMesaj with every placeholder of the card replaced.
    static QString SablonuDoldur(const QString &aMesaj, const QString &aUnvani, const TSmsCariBilgisi &aBilgi,
                                 double aBakiye);
    // The card's balance (debit minus credit of its ledger), rounded.
    static double Bakiye(kalmora::orm::ObjectManager &aManager, int aCariId);

    // Asks the gateway about the send aTimerId and moves each of its rows
    // to the state reported (1 waiting, 2 delivered, 3 not delivered; the
    // others leave the row alone). Returns how many rows changed; aHata
    // (when given) tells whether the gateway refused the question.
    static int DurumlariGuncelle(const TSmsHesabi &aHesap, int aFirmaTipi, const QString &aTimerId,
                                 TSmsReportService &aService, bool *aHata = nullptr);

    // The account step of every sending window: the account dialog of the
    // SMS windows (installed by them) asked and, with an account, its credit
    // read. Without an answer, or without the dialog, the account is empty
    // and the credit 0.
    struct THesapDurumu {
        TSmsHesabi Hesap;
        int Kontor = 0;
    };
    using THesapSorucu = std::function<std::optional<TSmsHesabi>()>;
    static inline THook<THesapSorucu> HesapSorucuHook;
    static THesapDurumu HesapSor();
    // The remaining credit of the account; asked from the GUI thread, the
    // gateway is asked in a worker.
    static int Kontor(const TSmsHesabi &aHesap);

    // The recipient list of the bulk window comes from the account reports;
    // until they register it the window has no list to offer.
    using TAliciListesiKaynagi = std::function<QList<TGenelMesajGonderimDto>(const TGenelMesajFiltresi &)>;
    static inline THook<TAliciListesiKaynagi> AliciListesiKaynagiHook;
    static const TAliciListesiKaynagi &AliciListesiKaynagi();

private:
    // The report rows on a worker's connection for the life of the scope.
    class TBaglantiKapsami;
    // The batch to the gateway and the rows moved or deleted; aIlerleme
    // (a worker's) may stop it before the gateway is asked: the rows go
    // and *aDurduruldu is set.
    TSmsGonderimSonucu BatchGonder(const IProgress *aIlerleme = nullptr, bool *aDurduruldu = nullptr);
    // "Sms Mesajları gönderildi." after a batch that went.
    static void SonucuBildir(const TSmsGonderimSonucu &aSonuc);

    TSmsHesabi FHesap;
    TSmsFirmaTipi FFirmaTipi;
    std::unique_ptr<TSmsReportService> FReportService;
    QString FMesaj;
    QString FGeciciId;
    QStringList FIptalListesi;
    QString FGonderen;
    QStringList FNumaralar;
    QList<TSmsDto> FSmsList;
    int FTekrarSayisi = 0;
};
