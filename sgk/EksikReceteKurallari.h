#pragma once

// The page rules of the missing-prescription transfer: for each Medula page
// that finished loading, over its snapshot and the window's flags, the
// steps the window takes next (clicks, fills, its own pages and messages,
// the list read, the prescription read and saved). The flags are updated
// as the rules say; the window performs the steps in order.

#include <QList>
#include <QString>

struct TSayfaGoruntusu;

struct TEksikReceteBayraklari {
    bool LoginOldu = false;
    bool ReceteListeSorgula = true;
    bool IlkSogulaTiklandi = false;
    bool IkinciSogulaTiklandi = false;
    bool CikisYapildi = false;
    bool CikisYap = false;
    bool KKOnayAl = false;
    bool Vazgecildi = false;
    bool HepsiniAktar = false;
    bool TumReceteleriKaydet = false;
    bool SeriServistenAktar = true;
    int SGKSeriDurum = 0;
    // The login's user name (the logged-in page shows it in brackets).
    QString KullaniciAdi;
    // The day the scan asks.
    int Gun = 1;
    // The run's current row: past the last, its number, whether it is in the database.
    bool SatirlarBitti = false;
    QString SatirIslemNo;
    bool SatirAktarilmis = false;
};

struct TEksikEylem {
    enum TTur {
        IdTikla,          // Deger: element id
        DegerTikla,       // Deger: value, Sira: which one (from 1) in the first form
        Doldur,           // Ad: field name, Deger: value
        KaydetTikla,      // the page's save button
        Betik,            // Deger: a script of ours
        GirisSekmesi,     // the window's pages
        FaturaSekmesi,
        Mesaj,            // Deger
        SifreHatasi,      // Deger: the red line on the login page
        GirisSayfasiGeldi, // the security image is copied, "Giriş" enabled
        GirisiAc,         // the login page opened again
        BaglanEtkin,
        ListeBos,         // the period has nothing: the list page, "Geri Dön"
        ListeyiOku,       // the scan reads this page (TEksikReceteTaramasi)
        Durum,            // Deger: the status line
        DurumEkle,        // Deger: appended to the status line
        SonrakiSatir,
        CalismaBitti,     // the run's end (report, counters)
        ReceteyiOku,      // the prescription shown read into the record
        ServisSerileriyleKaydet, // saved with the downloaded serials
        KarekodSerileriniOku,    // the QR-code page's text area into the run's serials
        KarekodKaydet,           // saved with the serials read from the page
    };
    TTur Tur;
    QString Deger;
    QString Ad;
    int Sira = 1;

    bool operator==(const TEksikEylem &o) const { return Tur == o.Tur && Deger == o.Deger && Ad == o.Ad && Sira == o.Sira; }
};

namespace EksikRecete {

// The rules of one loaded page, in their order.
QList<TEksikEylem> SayfaKurallari(const TSayfaGoruntusu &aSayfa, TEksikReceteBayraklari &aBayrak);

// The flags of opening the login page (at start, after a refused login).
void GirisiAcBayraklari(TEksikReceteBayraklari &aBayrak);

} // namespace EksikRecete
