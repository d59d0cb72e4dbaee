#pragma once

// The L'Oréal product list of the maker's web service, fetched after login:
// the products are found (by barcode, else by name) or defined after asking,
// their sale prices brought to the list's after asking, and the list's
// barcodes kept encrypted in "loreal/Urun.Dat" for the sell-out records. The
// list's MD5 in "loreal/Loreal.Ini" marks it as imported; both files are
// written only after a run that went through every line, so an interrupted
// import runs again at the next start.

#include "common/Hook.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmora::orm {
class Connection;
}

struct TLorealUrunAyarlari {
    QString WebServisAdresi; // the maker's web service, e.g. "https://servis.example"
    QString MusteriNo;       // the pharmacy's customer number at the maker
    QString Klasor;          // holds "Loreal.Ini" and "Urun.Dat"
    QString BulunamayanlarDosyasi; // the not-found list
    QString Anahtar;         // key of the lines of "Urun.Dat"
    int HttpZamanAsimiMs = 15000;

    // "WebServisAdresi" of Set/ProgramAyar.ini, the customer number of the
    // deployment settings, the folders "loreal" and "GelFiyat" beside the
    // program, the key "LorealUrunAnahtari" of Set/ProgramAyar.ini (made at
    // random and stored at the first use with an address; an "Urun.Dat"
    // found then is removed, as it cannot be read, so the list is imported
    // again).
    static TLorealUrunAyarlari FromProgramSettings();
    // Asked for only when both are set.
    bool Ayarli() const { return !WebServisAdresi.isEmpty() && !MusteriNo.isEmpty(); }
};

class TLorealUrunListesi {
public:
    enum TSonuc {
        Alinamadi,  // no list: the request failed or answered something else
        Degismedi,  // the list imported last time
        Aktarildi,  // imported and recorded
        Yarida,     // stopped by an error or the user: nothing recorded
        Vazgecildi, // no product group for a product to define: abandoned
    };
    // The product group for new products (its id; 0 or less: none chosen).
    using TGrupSecici = std::function<int()>;

    // The product work runs on aBaglanti (a fresh object manager for each
    // line) when given, else on the program's connection.
    explicit TLorealUrunListesi(TLorealUrunAyarlari aAyarlar, kalmora::orm::Connection *aBaglanti = nullptr);

    // GET "/loreal/lorealnew.asp?seri_no=<customer number>" with the time-out
    // of the settings; nullopt unless a complete 200 answer came.
    std::optional<QByteArray> Indir() const;
    // Handles the answer (nullopt: the request failed), then loads the
    // barcodes of "Urun.Dat" (not after an abandoned import).
    TSonuc Isle(const std::optional<QByteArray> &aCevap, const TGrupSecici &aGrupSec);
    // The barcodes of "Urun.Dat" become the program's L'Oréal barcodes.
    void BarkodlariYukle() const;

    // The sell-out posting may run after these results.
    static bool SatisBildirimiAcilir(TSonuc aSonuc) { return aSonuc != Alinamadi && aSonuc != Vazgecildi; }

    // The program's L'Oréal barcodes (read from any thread).
    static QSet<QString> Barkodlar();
    static bool LorealBarkodu(const QString &aBarkod);

    // A list price: a blank stands for the decimal separator ("12 50").
    // Raises on anything else than a number.
    static double FiyatOku(const QString &aMetin);
    // A price as the questions and comparisons write it (at most 4 decimals).
    static QString FiyatMetni(double aFiyat);
    // One line of the not-found list for today.
    static QString BulunamayanSatiri(const QDate &aTarih, const QString &aBarkod, const QString &aUrunAdi,
                                     const QString &aFiyatMetni);

    // Fills the login job "LorealListesi": the list is fetched on the job's
    // thread, handled on the program's thread with aGrupSec; after a result
    // that allows it aSatisBildirimi starts the sell-out posting. Without
    // address or customer number only the barcodes of "Urun.Dat" are loaded.
    // For as long as the registration lives.
    [[nodiscard]] static THookRegistration Register(
        TGrupSecici aGrupSec, std::function<void()> aSatisBildirimi,
        std::function<TLorealUrunAyarlari()> aAyarlar = &TLorealUrunAyarlari::FromProgramSettings);

private:
    QString IniDosyasi() const;
    QString UrunDosyasi() const;
    bool Bulunamayan(const QString &aBarkod) const;
    void BulunamayanaEkle(const QString &aBarkod, const QString &aUrunAdi, const QString &aFiyatMetni) const;
    void Kaydet(const QString &aMd5, const QStringList &aSifreliBarkodlar) const;

    TLorealUrunAyarlari FAyarlar;
    kalmora::orm::Connection *FBaglanti;
};
