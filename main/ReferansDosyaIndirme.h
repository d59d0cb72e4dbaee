#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace kalmora::orm {
class Connection;
}
class TFiyatSunucusu;

// The downloads from the maker's file server after login: the numbered price
// lists, today's EK-2D file, the coloured-prescription and stock VAT lists and
// the service-address list. Every call blocks until its answers came or timed
// out (the server's own time-out), so the login job runs it off the GUI thread
// on a connection of that thread. Nothing here shows a window: the outcome
// comes back for the caller to show.
class TReferansDosyaIndirme {
public:
    // aProgramKlasoru holds "Fiyat/", "GelFiyat/" and "download/".
    TReferansDosyaIndirme(kalmora::orm::Connection &aConnection, const TFiyatSunucusu &aSunucu,
                          QString aProgramKlasoru, QDate aBugun = QDate::currentDate());

    QString FiyatKlasoru() const;
    QString GelFiyatKlasoru() const;
    QString IndirmeKlasoru() const;

    // Applies the price lists of versions after aBasVersiyonNo up to
    // aBitVersiyonNo (the full list first when aBasVersiyonNo is 0); the
    // official price-list update unless the caller gives its own.
    using TFiyatUygulayici = std::function<void(int aBasVersiyonNo, int aBitVersiyonNo)>;

    struct TFiyatZinciri {
        int BasVersiyon = 0; // FiyatVersiyon when the chain started
        int SonVersiyon = 0; // last version downloaded (BasVersiyon when none)
        bool Uygulandi = false;
        QString Hata; // why the chain stopped before the server ran out; empty otherwise
    };
    // Downloads the price lists after FiyatVersiyon one after the other (the
    // full list first when the version is 0 or aTumListe is set) while each
    // comes whole with its digest; the first other answer stops the chain.
    // What arrived is applied, so the next chain resumes after it.
    TFiyatZinciri FiyatZinciri(bool aTumListe, const TFiyatUygulayici &aUygula = {});

    struct TListe {
        bool Uygulandi = false;  // false: the applied copy is current, or an error
        QStringList Okunamayan; // lines skipped
        QString Hata;
    };
    // The list is fetched only when the server's digest differs from the one
    // last applied; it is checked whole and applied in one transaction.
    TListe RenkliReceteListesi();
    TListe StokKdvListesi();
    // (aToplam, aKonum) after every line of a list being loaded; false stops
    // the loading, and nothing of the list is applied.
    using TIlerleme = std::function<bool(int aToplam, int aKonum)>;
    // "etkenmadde.txt" the same way: each product found by one of its
    // barcodes gets the active substances of its line and, when the line has
    // one, its SGK code. A stopped loading is taken up again next time. The
    // verified list is kept in the download folder.
    TListe EtkenMaddeListesi(const TIlerleme &aIlerleme = {});
    // Loads the text of an active-substance list in one transaction; the
    // lines that cannot be read are returned. Raises, changing nothing, for
    // a text without the "BARKOD" header or when stopped.
    QStringList EtkenMaddeListesiniUygula(const QByteArray &aIcerik, const TIlerleme &aIlerleme = {});
    // The same for the "etkenmadde.txt" that EtkenMaddeListesi left in the
    // download folder (the service menu's load); raises when there is none.
    QStringList EtkenMaddeDosyasiniYukle(const TIlerleme &aIlerleme = {});

    // Makes the next call of both fetch and apply their list again.
    void ListeleriYenile();

    // Today's EK-2D file into "GelFiyat/" unless it is there already; the
    // file's full name when a new one arrived, else empty. An error page or
    // an incomplete answer is not kept.
    QString Ek2dIndir();

    // "nws.txt": the tracking-service addresses of the pharmacy parameters,
    // both sets in one transaction. False, nothing changed, when the list
    // cannot be fetched or fails AdresListesiHatasi (aHata says why).
    bool AdresListesi(QString *aHata = nullptr);
    // Why the lines are not a usable address list; empty when they are. The
    // header line, all 42 lines, and every address line an https address
    // with a host (no user part, no spaces).
    static QString AdresListesiHatasi(const QStringList &aSatirlar);

    // The login's download jobs in order: the address list, the
    // active-substance list, the price chain
    // (aTumListe: the command line's price-list check), after a chain that
    // brought lists the two reference lists again, today's EK-2D file.
    struct TGirisSonucu {
        TFiyatZinciri Fiyat;
        TListe EtkenMadde;
        TListe RenkliRecete;
        TListe StokKdv;
        QString Ek2dDosyasi;
        QStringList Hatalar; // one line per failed job, for the log or a pop-up
    };
    TGirisSonucu GirisIsleri(bool aTumListe, const TFiyatUygulayici &aUygula = {}, const TIlerleme &aIlerleme = {});

private:
    TListe ListeGuncelle(const QString &aAd, const std::function<QStringList()> &aUygula);

    kalmora::orm::Connection &FConnection;
    const TFiyatSunucusu &FSunucu;
    QString FKlasor;
    QDate FBugun;
};
