#pragma once

// The retail sale on the invoice service: the rules of the counter that the
// sale window only shows. Lines from scans, from a barcode list and from a
// text file; the checks of a typed line; the split of the amount due into
// cash, card and on-account; the save with its questions, the collections
// and the user the sale is made in the name of; the hand-off to the fiscal
// cash register.

#include "common/Karekod.h"
#include "common/OdemeTuru.h"
#include "invoice/FaturaService.h"
#include "stock/OkcXmlDto.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCariBase;
class TStok;
class TSeriMiad;

// One item of a barcode list: "<code>=<quantity>[|<unit price>]".
struct TBarkodListesiOgesi {
    QString Kod;
    int Miktar = 1;
    double Fiyat = 0; // 0: the card price
};

// The payment fields of a sale, as the window shows them.
struct TPerakendeOdeme {
    double Iskonto = 0;    // the document discount
    double OncekiBorc = 0; // previous debt collected with the sale
    double Nakit = 0;
    double KrediKarti = 0;
    double Veresiye = 0;
    // Worked out by OdemeHesapla.
    double Tutar = 0;      // total before the document discount
    double Odenecek = 0;   // amount due
    double FisToplami = 0; // lines before any discount
    // The card terminal (list position, -1 none) and instalments.
    int PosIndex = -1;
    int Taksit = 1;
    QString TahsilatAciklamasi;
};

// Which payment field the user changed last.
enum class TOdemeAlani { Yok, Iskonto, Nakit, KrediKarti };

// The fields of a line the user types in the sale's grid.
struct TSatirGirdisi {
    double Miktar = 0;
    double BrutFiyat = 0;
    double IndirimliFiyat = 0;
    double IskontoOrani = 0;  // (%) of the amount
    double IskontoTutari = 0; // of the whole line
    QDateTime BitisTarihi;    // the end of use
};

// What became of a sale handed to the cash register.
enum class TOkcGonderim {
    Yazdirildi,       // printed: the next sale starts
    Beklemede,        // the register is on another computer: printed later
    SahisFaturasi,    // over the register's limit: a personal invoice instead
    ZatenYazdirilmis, // printed before: nothing sent
    Basarisiz         // not printed: the sale stays on screen
};

class TPerakendeSatisService : public TFaturaService {
public:
    TPerakendeSatisService();
    explicit TPerakendeSatisService(kalmora::orm::ObjectManager &aManager);

    // --- the sale ---------------------------------------------------------------
    // A new numbered retail sale dated now on the retail-customer account.
    void YeniSatis();
    // The account of the sales over the counter (code "Perakende"), made
    // when the database has none.
    TCari *PerakendeCarisi();
    bool PerakendeCarisiMi(const TCariBase *aCari);
    // The current debt shown for a card: a patient's family head's balance
    // when he has one; 0 for the retail-customer account or a credit.
    double GuncelBorc(TCariBase *aCari);
    // The name of a card as the sale shows it.
    static QString CariAdi(const TCariBase *aCari);
    // A printed sale takes no change ("Yazdırılan fişte değişiklik yapılamaz!").
    void DegisiklikDenetle();

    // --- lines --------------------------------------------------------------------
    // The items of a barcode list; an item that does not read is left out
    // and named in aHatalar.
    static std::vector<TBarkodListesiOgesi> BarkodListesiniCoz(const QString &aBarkodList, QStringList &aHatalar);
    // Adds a product (or joins its line): the price of the sale's date unless
    // aFiyat is above 0, the pack when a serial is given. Returns the line's
    // TransientId.
    QString UrunEkle(TStok *aStok, const TKarekod &aKod, int aMiktar, double aFiyat);
    // The coloured-prescription warning of a product: empty when it may be
    // sold here (none, or an antibiotic while PerakendeAntibiyotikUyarma is
    // on); otherwise the question whether to hand it to a private prescription.
    QString RenkliReceteMesaji(const TStok *aStok);
    // A product scanned (aKod as read) or picked from the list (aKod empty)
    // before it joins the sale: a drug without its data-matrix asks whether
    // it leaves without one while PerakendeKarekodsuzIlacUyar is on (false:
    // the user said no, nothing is added); other goods without their pack
    // take the nearest-expiry pack on hand (EnYakinPaketiAl).
    bool UrunGirisi(TStok *aStok, TKarekod &aKod);
    // The product of a read code (its barcode), nullptr when none.
    TStok *KodunUrunu(const TKarekod &aKod);
    // The lines of a text file, one code a line: the known ones added, the
    // others named in the result (empty lines are passed over).
    QStringList DosyadanEkle(const QStringList &aSatirlar);
    // Refuses a quantity below 1 (or not whole for a product tracked by
    // serial) and a discount below 0 or above the line's amount.
    static void SatirDenetle(const TStokHareketiDto &aDto, bool aSeriliUrun);
    // A line typed in the grid, aEski as shown before the edit and aYeni
    // after it. The field that changed decides, in this order: the gross
    // price (other goods only, a drug's is the card's; asks whether the
    // card takes it), the discounted price (above the gross price it asks
    // whether the card takes it and becomes the gross price), the discount
    // amount, the discount rate, the quantity (the unit discount kept).
    // A quantity of 0 is refused; then as MiktarDegistir.
    void SatirDegistir(const QString &aTransientId, const TSatirGirdisi &aEski, const TSatirGirdisi &aYeni);
    // Keypad plus and minus: aFark units more or less, the unit discount
    // kept. Both changes are checked (SatirDenetle; never fewer units than
    // the line's packs) and stored; other goods kept by pack take their
    // next packs for a larger quantity (SeriMiktariniTamamla). False when
    // the sale has no such line.
    bool MiktarDegistir(const QString &aTransientId, int aFark);
    // Fills the line aTransientId up to aMiktar serial rows with the packs of
    // the product on hand, nearest expiry first, that no line of the sale
    // holds yet. The packs leave the stock only when the sale is saved. True
    // when a row was added.
    bool SeriMiktariniTamamla(const QString &aTransientId, int aMiktar);
    // Other goods scanned or picked without their pack leave with the pack
    // on hand of the nearest expiry that the sale does not hold yet; false
    // (aKod untouched) for a device-tracked product or one without such a pack.
    bool EnYakinPaketiAl(TStok *aStok, TKarekod &aKod);
    // The question whether a discounted price above the card's gross price
    // goes onto the card; empty when none is asked (not above it, or a
    // product of the official price list).
    static QString IndirimliFiyatSorusu(const TStok *aStok, double aIndirimliFiyat, double aBrutFiyat);
    // The question whether a typed gross price of other goods goes onto the
    // card; empty when it is today's card price.
    QString BrutFiyatSorusu(TStok *aStok, double aFiyat);
    // The product's sale price from today.
    void KartFiyatiniGuncelle(TStok *aStok, double aFiyat);
    // "Ürün Fiyatlarını Güncelle": every line whose product has a sale price
    // today above 0 takes it; the sale is computed and saved.
    void FiyatlariGuncelle();

    // --- payment and save ------------------------------------------------------------
    // Recomputes the document with the discount and fills the payment fields.
    void OdemeHesapla(TPerakendeOdeme &aOdeme, TOdemeAlani aDegisen);
    // A payment button: the whole amount due in one kind. On account needs
    // an account other than the retail customer's: refused with the
    // warning, nothing changed (false).
    bool TekOdeme(TPerakendeOdeme &aOdeme, TOdemeTuru aTur);
    // The amount due brought down to aOdenecek (a foreign-currency amount
    // taken at the counter): the difference becomes the document discount.
    // An amount at or above the due one changes nothing.
    void OdenecegeIndir(TPerakendeOdeme &aOdeme, double aOdenecek);
    // The account checks and questions, the collections and the save. In the
    // name of aKullaniciId when above 0: the active user comes back on every
    // path. False when a check or a question stopped it (nothing saved).
    // aAileReisiSec answers which patient becomes the family head (nullptr: none chosen).
    bool SatisiKaydet(TPerakendeOdeme &aOdeme, int aKullaniciId,
                      const std::function<THasta *()> &aAileReisiSec = {});
    // The payment as the document holds it: its discount, previous debt and
    // collections (a loaded sale, or one kept after a failed print).
    TPerakendeOdeme KayitliOdeme();
    // Step of the final save: the register, the personal invoice or the
    // sale on hold, by the program's settings.
    TOkcGonderim OkcyeGonder(bool aCihazBuradaMi, TOkcFisYazdirResponseDto &aCevap);

private:
    TCariBase *CariYenidenOku(TCariBase *aCari);
    // The line of aTransientId as a record; nullptr when none.
    std::unique_ptr<TStokHareketiDto> SatirKaydi(const QString &aTransientId);
    // The checks and the store of a changed line (both ways of changing it).
    void SatiriYaz(const QString &aTransientId, TStokHareketiDto &aDto, TStok *aStok, bool aMiktarDegisti);
    // The packs of a product on hand and not expired, nearest expiry first,
    // without those on a line of the sale.
    QList<TSeriMiad *> SatilabilirPaketler(int aStokId);
};
