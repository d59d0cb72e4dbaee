#pragma once

// The counter's side of a prescription sale, on its prescription service:
// what the prescription window asks while the pharmacist works (a scanned or
// typed code into a line, the price check against the institution's
// cheapest equivalent, keypad steps, the collection panel's amounts) and the
// save step with its checks, questions and collections. The window only
// shows, reads its controls and opens the windows these ask for.

#include "common/ApplicationConsts.h"
#include "common/Karekod.h"
#include "common/OdemeTuru.h"
#include "prescription/ReceteKomutlari.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TKurum;
class THasta;
class TStok;
class TReceteService;
struct TStokHareketiDto;

// The usage columns typed into a line: the period count, "G.Ad." and "K.Ad."
// (each at least 1), the magistral dose text (kept only where it is
// written) and a reported drug's end date (kept when invalid).
struct TReceteSatirKullanimi {
    double PeriyotSayisi = 1;
    double KullanimMiktar = 1;
    double KullanimDozu = 1;
    QString MajKullanimDozu;
    QDateTime IlacBitimTarihi;
};

// The collection panel's amounts.
struct TReceteTahsilat {
    double RecKatilimElden = 0;
    double MuayeneKatilimElden = 0;
    double Iskonto = 0;    // discount granted on this prescription
    double OncekiBorc = 0; // past debt collected with it
    double Nakit = 0;
    double KrediKarti = 0;
    double Veresiye = 0;
    // Worked out by TahsilatHesapla.
    double Tutar = 0;    // what the patient owes for this prescription
    double Odenecek = 0; // what the patient pays in all
    int PosIndex = -1;   // list position of the card terminal, -1 none
    int Taksit = 1;
    QString Aciklama; // text of the patient's debit note
};

// Which amount the user changed last.
enum class TTahsilatAlani { Yok, Nakit, KrediKarti, Diger };

// The institution's view of a line's price.
struct TFiyatKontrolu {
    double UrunIskontoOrani = 0; // the product's public discount
    double CalismaBrut = 0;      // the gross price the line keeps
    double KKarsiladigi = 0;     // what the institution covers per unit
    double StokEsdeger = 0;      // the product's own equivalent price
    double KabulFiyat = 0;       // the pack price the institution accepts
    double Fark = 0;             // what the patient pays above it, for the line
    // The question asked when there is a difference (empty: none).
    QString Soru;
    // The gross price that leads back to the accepted price through both
    // discounts (when the user keeps the product).
    double KabulBrut = 0;
};

// The header's patient part, for the save.
struct TReceteHastaBilgisi {
    THasta *Secili = nullptr; // the card chosen in the patient edit
    QString AdSoyad;          // the patient edit's text
    QString TCNo;
    QString Telefon; // as typed, mask characters included
    TKurum *Kurum = nullptr;
    TRecHastaTipi HastaTipi = htipHepsi;
    QString SicilNo;
};

class TReceteSatisi {
public:
    explicit TReceteSatisi(TReceteService &aService);

    TReceteService &Service() const { return FService; }

    // The right of the window's section for the action on the current
    // prescription (raises when missing).
    static const QString &YetkiBolumKodu();
    void YetkiKontrol(TYetkiAksiyonTipi aAksiyon) const;

    // --- lines ------------------------------------------------------------------
    // The read code as the prescription takes it: one of 14 characters or
    // more is a data-matrix code and keeps its parts; a shorter one is the
    // barcode itself, as typed. aOkundu says which it was.
    static TKarekod KoduCoz(const TKarekod &aKod, bool &aOkundu);
    // The sale price of the product for this prescription: with the
    // institution's price check and a purchase date before today, the price
    // at the purchase date; otherwise (or when there is none) today's.
    double SatisFiyati(TStok *aStok) const;
    // A new line may not repeat a product of another line, and the product
    // must fit the prescription type; raises with the message otherwise.
    // With aUyar, a product the institutions never pay for is told.
    void SatirKontrol(TStok *aStok, const QString &aTransientId, bool aUyar);
    // The product into the prescription: a pack (aSeriNo) joins the line of
    // its product or makes it, a plain barcode makes a new line of quantity
    // 1 (or adds 1 to the product's line when aBirlestir). The line's
    // TransientId.
    QString UrunEkle(TStok *aStok, const QString &aBarkodMetni, const QString &aSeriNo, const QString &aPartiNo,
                     const QDate &aMiadTarihi, bool aBirlestir);
    // The line's prices after the check stored on it: the gross price (the
    // accepted one when the user kept the product against the question,
    // aKabul false) and, where the institution prints institution prices,
    // the institution price with the difference; a stored institution price
    // that differs is replaced after a question when a value was edited
    // (aDegisti).
    void FiyatKontroluUygula(const QString &aTransientId, const TFiyatKontrolu &aKontrol, bool aKabul, bool aDegisti);
    // The equivalent chosen for the line's product takes the line's place.
    QString MuadilleDegistir(const QString &aTransientId, TStok *aMuadil);
    // Keypad plus and minus: the quantity (aKullanim false) or the doses per
    // period change by one; neither goes below 1. False when nothing changed.
    bool AdimDegistir(const QString &aTransientId, int aFark, bool aKullanim);
    // A typed quantity or price for the line (quantity at least 1, at least
    // the number of its packs).
    void SatirDegistir(const QString &aTransientId, double aMiktar, double aBrutFiyat,
                       const struct TReceteSatirKullanimi *aKullanim = nullptr);
    // Whether the line takes the magistral dose ("Kullanım Dozu"): its
    // product is of a magistral-drug group and the prescription is neither
    // purple nor orange.
    bool MajistralDozYazilir(const QString &aTransientId) const;

    // Whether the drug written on the prescription is asked for the line:
    // an equivalent is given, or a coloured prescription gives a coloured
    // prescription's drug.
    bool YazilanIlacSorulur(TStok *aStok, TRecKendisiMuadil aKendisiMuadil) const;
    // The drug and quantity written on the prescription for the line (an
    // id below 1 clears it), the product serial number and the
    // prescription's second serial number.
    void YazilanIlaciKaydet(const QString &aTransientId, int aStokId, double aMiktar, const QString &aStokSeriNo,
                            const QString &aRecSeriNo2);

    // --- price check -----------------------------------------------------------------
    // The institution's cheapest-equivalent rule for the product at the
    // line's quantity and gross price.
    TFiyatKontrolu FiyatKontroluHesapla(TStok *aStok, double aMiktar, double aBrutFiyat) const;
    // The institution price of a gross price: the gross price itself for a
    // "Özel" prescription, else less the public discount.
    double KurumFiyati(double aBrut, double aUrunIskontoOrani) const;

    // --- collection --------------------------------------------------------------------------
    // Recomputes the prescription and the amounts: with no on-account amount
    // and a change other than the cash or card amount, the patient's amount
    // goes into cash (or into the card when only the card holds one).
    void TahsilatHesapla(TReceteTahsilat &aTahsilat, TTahsilatAlani aDegisen);
    // "HKP Hastadan" ticked or cleared on a social-security prescription: the
    // patient pays the contributions in hand and the price difference, and
    // the drug share when ticked; a cash or card amount already there (the
    // first of the two) becomes that amount. Kept as what the prescription
    // owes the pharmacy.
    void SgkHkpHastadan(TReceteTahsilat &aTahsilat, bool aHastadan);
    // The whole patient amount into one payment kind, the others 0.
    static void OdemeButonu(TReceteTahsilat &aTahsilat, TOdemeTuru aTur);
    // From the saved prescription: cash, card, discount, past debt, the
    // debit note's text, the card terminal and instalments.
    TReceteTahsilat KayitliTahsilat(bool aOncekiBorcTahsil);
    // The balance shown for a patient: its family head's when it has one.
    double GuncelBorc(THasta *aHasta);
    // Whether the patient's family owes one of the products (any product
    // for an empty list) on an owed-drug document, in one statement.
    bool AileBorcIlaciVar(THasta *aHasta, const QList<int> &aStokIdler);

    // --- provision-free numbers --------------------------------------------------------
    // The transaction number a provision-free institution's prescription
    // without one gets (empty for any other institution or when it has one).
    QString ProvizyonsuzNumara(TKurum *aKurum, const QString &aIslemNo);

    // --- save -----------------------------------------------------------------------------------
    // The header's patient fields as a patient card (found or created); the
    // chosen card is updated. nullptr when none results.
    THasta *HastaKartinaAktar(const TReceteHastaBilgisi &aBilgi);
    // The save step: checks and questions, the patient card, the numbers,
    // the collections, the family head (aAileReisiSec answers the patient
    // list), the save. The acting user for the save is aKullaniciId when
    // above 0 and comes back on every path. False when a check or a question
    // stopped it; a save error raises.
    bool Kaydet(TReceteTahsilat &aTahsilat, const TReceteHastaBilgisi &aHasta, int aKullaniciId,
                const std::function<THasta *()> &aAileReisiSec = {});

    // --- deleting -------------------------------------------------------------------------------
    // The delete of the current prescription after its right, cash-register
    // and billed checks, through the one delete of the prescription commands
    // (ReceteKomutlari::Sil: the question, a Cetas registration removed first).
    ReceteKomutlari::TSilmeSonucu Sil();

private:
    TStokHareketiDto *Satir(const QString &aTransientId, std::unique_ptr<TStokHareketiDto> &aTutucu);
    TReceteService &FService;
};
