#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// A product of the coloured-prescription stock system's list.
struct TRrsUrun {
    QString Barkod; // without the GTIN's leading "0"
    QString UrunAdi;
    int MevcutAdet = 0;
    int AradakiMiktar = 0;
    int MDolanMiktar = 0;
    int ReceteTipi = 0;
};

// A serial the stock system lists for a product and kind.
struct TRrsSeri {
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDate MiadTarihi; // invalid when the text is not a date
    int Tur = 0;      // 0 on hand, 1 in between, 2 expired
};

// The ledger of the coloured-prescription stock system: its requests, the
// reading of its answers and the texts of its notifications. The requests
// carry the browser's session cookie; they go to the configured site only.
class TRrsDefter {
public:
    static constexpr int SayfaBoyu = 50;

    struct TUrunSayfasi {
        int Toplam = 0;
        QList<TRrsUrun> Urunler;
    };

    static QUrl UrunListesiAdresi(const QString &aKok, int aTip, int aBaslangic);
    static QUrl SeriDetayAdresi(const QString &aKok);
    // Raises Exception for an answer that is not the list, or a count that is not a number.
    static TUrunSayfasi UrunSayfasiOku(const QByteArray &aJson, int aTip);
    static QByteArray SeriDetayGovdesi(const QString &aBarkod, int aTip, int aTur);
    // A serial listed twice comes once.
    static QList<TRrsSeri> SeriDetayOku(const QString &aHtml, const QString &aBarkod, int aTur);

    // ---- the notifications --------------------------------------------------------
    // "Sistemden Çıkarma", "İmha", "Zaiyat", "Deaktivasyon" for 10, 30, 40, 70.
    static QString BildirimAdi(int aKod);
    static QString BildirimSorusu(int aKod);
    // aListe: 0 "RRStok", 1 "AradakiStok", 2 "MDolanStok", 3 the deactivation list.
    static QString DosyaOnEki(int aDefterTipi, int aListe, const QDateTime &aZaman);
    // A pack counts as notified only when the tracking system answered it
    // with its success code.
    static bool Bildirildi(const QString &aSonucKodu, const QString &aMesaj);
    // The summary: the two counts and only the files that were written
    // (an empty path: not written).
    static QString Ozet(int aKod, int aBildirilen, int aBildirilmeyen, const QString &aOnayliDosya,
                        const QString &aOnaysizDosya);

    // ---- the requests ---------------------------------------------------------------
    // Every product of a type (pages of 50 from offset 0) and the serials of
    // every product that has any, through aCek (an HTTP call of the caller:
    // GET without a body, POST with one; it answers the body or raises).
    // aIlerleme gets (done, total) and a text; aDurdur true stops (EAbort).
    using TCek = std::function<QByteArray(const QUrl &aAdres, const QByteArray &aGovde)>;
    struct TTipSonucu {
        QList<TRrsUrun> Urunler;
        QList<TRrsSeri> Seriler;
    };
    // With aUrunBarkodlari (one product's barcodes) only the first row of
    // one of them is taken, and no page after it is asked.
    static TTipSonucu TipiYukle(const QString &aKok, int aTip, const TCek &aCek,
                                const std::function<void(int, int, const QString &)> &aIlerleme = {},
                                const std::function<bool()> &aDurdur = {}, const QStringList &aUrunBarkodlari = {});
    // The HTTP call of a worker thread (BlockingHttp): the cookie header,
    // bounded, redirects followed only within the site; raises Exception in Turkish.
    static TCek HttpCek(const QString &aKok, const QString &aCookie, int aTimeoutMs = 60000);
};
