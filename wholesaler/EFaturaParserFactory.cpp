/*
 * Chooses a wholesaler's parser settings from constant tables and hands back one common parser
 * class set up with them, so wholesalers differ by data rather than by subclass. A request goes
 * through two guards, then a search of the member table. The row found there picks a tag map by
 * number and sets the optional callbacks and the list and invoice variants. The tables are built
 * on first use and shared, while each request gets a parser of its own.
 */
#include "common/ApplicationExceptions.h"
#include "wholesaler/EFaturaParser.h"

#include <array>

namespace {

using P = std::pair<QString, QString>;
// Both arguments must be string literals, because QStringLiteral builds its data at compile time.
#define R(a, b) P{QStringLiteral(a), QStringLiteral(b)}

// The position in the array is the map number used by the member rows, so a map inserted in the
// middle would shift the wholesalers after it to wrong tags. Keys must be lower case, since names
// are lower-cased before the comparison. With map 6, "KDVTutar" becomes "kdvtutar" and then
// "kdv1".
const std::array<TEtiketHaritasi, 17> &haritalar()
{
    static const std::array<TEtiketHaritasi, 17> h{{
        {},
        {R("efaturano", "faturano")},
        {R("faturatarihi", "tarih"), R("efaturano", "faturano")},
        {R("faturatarihi", "tarih"), R("efaturano", "faturano"), R("tip", "faturatipi")},
        {R("faturatarihi", "tarih"), R("tip", "faturatipi"), R("geneltutar", "geneltoplam"),
         R("efaturano", "faturano")},
        {R("faturatarihi", "tarih"), R("geneltutar", "geneltoplam"), R("efaturano", "faturano")},
        {R("faturatarihi", "tarih"), R("geneltutar", "geneltoplam"), R("efaturano", "faturano"),
         R("kdvtutar", "kdv1")},
        {R("e-fatura", "e_fatura"), R("faturatarihi", "tarih"), R("efaturano", "faturano"),
         R("geneltutar", "geneltoplam"), R("kdvtutar", "kdv1")},
        {R("e-fatura", "e_fatura"), R("efaturano", "faturano")},
        {R("e-fatura", "e_fatura"), R("faturatarihi", "tarih")},
        {R("e-fatura", "e_fatura"), R("faturatarihi", "tarih"), R("efaturano", "faturano")},
        {R("e-fatura", "e_fatura")},
        {R("e-fatura", "fatura")},
        {R("depolar", "Depolar"), R("efaturano", "faturano")},
        {R("sayfano", "takipno"), R("efaturano", "faturano")},
        // The order matters here: faturaid becomes faturano, not belgeno.
        {R("faturano", "belgeno"), R("faturaid", "faturano"), R("efaturano", "faturano")},
        {R("efaturano", "faturano"), R("iskontoorani1", "psnisk1"), R("iskontoorani2", "psnisk2"),
         R("iskontoorani3", "psnisk3"), R("iskontoorani4", "psnisk4"), R("iskontoorani5", "psnisk5")},
    }};
    return h;
}

// Return files use other tag names, so the parser's lower-case names are turned into upper-case
// ones here: "barkod" gives "MANUFACTURERSITEMID".
const TEtiketHaritasi &iadeHaritasi()
{
    static const TEtiketHaritasi h{
        R("root", "item"),          R("depobilgileri", "UNITINFO"),
        R("ilacbilgileri", "INVOICELINE"), R("ustbilgiler", "INVOICEHEAD"),
        R("firmaadi", "SUPPLIERPARTYNAME"), R("gln", "URETICINO"),
        R("siparisno", "ORDERNUMBER"), R("vergino", "SUPPLIERTAXNO"),
        R("tarih", "ISSUEDATE"),    R("odenecektutar", "PAYABLEAMOUNT"),
        R("isim", "ITEMNAME"),      R("barkod", "MANUFACTURERSITEMID"),
        R("fiyat", "PRICEAMOUNT"),  R("kdvoran", "VATPERCENT"),
        R("kdvtutar", "VATAMOUNT"), R("miktar", "ITEMQUANTITY"),
        R("iskontooran", "DISCOUNTRATE"), R("iskontotutar", "DISCOUNTTOTAL"),
        R("tutar", "VATINCLUSIVEAMOUNT"), R("toplam", "TAXINCLUSIVEAMOUNT")};
    return h;
}
#undef R

using L = TEFaturaXmlParserBase::TListeTuru;

// A member of the family: its tag map, whether it maps the invoice type and
// reads header-list dates, its list parse and its invoice parse.
struct TUye {
    TCalisilacakEczaDepo Depo;
    // Index into haritalar(); 0 means that names are used exactly as given.
    int Harita;
    bool TipHaritasi;
    bool Tarih;
    // Copied to FListeTuru.
    L Liste;
    // This and the next field are positional in the rows: a row that needs only the return map
    // must still write false here first.
    bool FaturaSoap = false;
    bool IadeHaritasi = false;
};

// The search stops at the first row for a wholesaler, so a second row for the same one would have
// no effect.
const std::vector<TUye> &uyeler()
{
    static const std::vector<TUye> u{
        {cedAllianceHealthcare, 13, false, true, L::Baslik},
        {cedIzmirEczaKoop, 8, false, true, L::Baslik},
        {cedIstanbulEczaKoop, 8, false, true, L::Baslik, false, true},
        {cedBursaEczaKoop, 8, false, true, L::Baslik, false, true},
        {cedSelcukEcza, 6, true, false, L::Duz},
        {cedGalenosEcza, 14, false, false, L::Duz},
        {cedDilekEcza, 15, false, false, L::Baslik},
        {cedNevzatEcza, 6, true, false, L::Duz},
        {cedCinarEcza, 2, false, false, L::Duz},
        {cedYusufpasaEcza, 2, false, false, L::Duz},
        {cedLokmanEcza, 1, false, false, L::Baslik},
        {cedBoyutEcza, 1, false, false, L::Duz},
        {cedDempaEcza, 2, false, false, L::Duz},
        {cedBirlikEcza, 2, false, false, L::Duz},
        {cedAlsatEcza, 7, true, false, L::Duz},
        {cedAsEcza, 5, true, false, L::Duz},
        {cedEminEcza, 4, false, false, L::Duz},
        {cedHasekiEcza, 3, false, false, L::Duz},
        {cedAfyonEcza, 6, true, false, L::Duz},
        {cedZirveEcza, 6, true, false, L::Duz},
        {cedDuruEcza, 1, false, false, L::Duz},
        {cedSaglikEcza, 7, true, false, L::Duz},
        {cedNazliEcza, 4, true, false, L::Duz},
        {cedOksijenEcza, 9, false, false, L::Duz},
        {cedOrjinEcza, 4, false, false, L::Duz},
        {cedFatihEcza, 4, true, false, L::Duz},
        {cedEgasEcza, 4, true, false, L::Duz},
        {cedVelicEcza, 2, false, false, L::Duz},
        {cedDoganlarEcza, 3, false, false, L::Duz},
        {cedGuneyEcza, 11, false, true, L::Baslik},
        {cedBaharEcza, 1, false, false, L::Duz},
        {cedAfyonSifaEcza, 10, false, false, L::Duz},
        {cedAnakentEcza, 2, false, false, L::Duz},
        {cedDengeEcza, 4, true, false, L::Duz},
        {cedRadEcza, 4, true, false, L::Duz},
        {cedAvantajEcza, 16, false, true, L::Baslik},
        {cedAnkapharmaEcza, 7, true, false, L::Duz},
        {cedPharmedicaEcza, 0, false, false, L::Baslik},
        {cedDirilisEcza, 6, true, false, L::Duz},
        {cedBerenMedikal, 4, true, false, L::Duz},
        {cedAnadoluEcza, 2, true, false, L::Duz},
        {cedGempaItriyat, 4, true, false, L::Duz},
        {cedGekSepeti, 8, false, true, L::Baslik},
        {cedAnadoluItriyat, 2, true, false, L::Duz},
        {cedGuneyEczaYeni, 12, false, true, L::DuzSonraBaslik},
        {cedYeniDogan, 6, true, false, L::Duz},
        {cedSancakEcza, 2, false, false, L::Duz},
        {cedBaskentGrup, 4, true, false, L::Duz},
        {cedSentezEcza, 2, true, false, L::Duz},
        {cedImsEcza, 4, true, false, L::Duz},
        {cedIdealEcza, 2, false, true, L::Duz},
        {cedCamEcza, 4, true, false, L::Duz},
        {cedImajEcza, 4, true, false, L::Duz},
        {cedDoraEcza, 2, false, false, L::Duz},
        {cedAkinciEcza, 2, true, false, L::Duz},
        {cedOptikSaglik, 2, true, false, L::Soap, true},
        {cedAkvitaEcza, 2, true, false, L::Duz},
        {cedSimgeEcza, 4, true, false, L::Duz},
        {cedOzunteks, 6, true, false, L::Duz},
    };
    return u;
}

} // namespace

// A number outside 1 to 16 falls back to the empty map at index 0, so at() cannot throw here.
const TEtiketHaritasi &TEFaturaParserFactory::Harita(int aNo)
{
    return haritalar().at(aNo >= 1 && aNo <= 16 ? aNo : 0);
}

const TEtiketHaritasi &TEFaturaParserFactory::IadeHaritasi()
{
    return iadeHaritasi();
}

// Throws for cedHepsi and returns null outside 0 to 83, so callers must check the result. A value
// in that range without a row still gets a parser, with the class defaults: no firm name, no
// callbacks and a Duz list.
std::shared_ptr<TEFaturaXmlParserBase> TEFaturaParserFactory::GetBase(TCalisilacakEczaDepo aEczaDeposu)
{
    // Tested before the range, so that cedHepsi raises whatever its numeric value is.
    if (aEczaDeposu == cedHepsi)
        throw Exception(QStringLiteral("Hepsi nasil olsun kuzen?"));
    if (int(aEczaDeposu) < 0 || int(aEczaDeposu) > 83)
        return nullptr;
    auto p = std::make_shared<TEFaturaXmlParserBase>();
    for (const TUye &u : uyeler()) {
        if (u.Depo != aEczaDeposu)
            continue;
        p->FFirmaName = EnumCaption(aEczaDeposu);
        // Leaving the callback empty is not the same as using an empty map: Etiket then returns
        // the name untouched, whereas EtiketEsle would still lower-case it.
        if (u.Harita > 0) {
            // The lambda keeps only this pointer. That holds because the map lives in a
            // function-local static, which outlasts the parser's normal use and is never resized.
            const TEtiketHaritasi *h = &Harita(u.Harita);
            p->FGetTagName = [h](const QString &aAd) { return EtiketEsle(*h, aAd); };
        }
        // Without this callback IadeEtiket returns the name as given.
        if (u.IadeHaritasi)
            p->FGetIadeTagName = [](const QString &aAd) { return EtiketEsle(iadeHaritasi(), aAd); };
        // Only the exact text "IF" is translated to "NORMAL"; "if" or another type passes through
        // unchanged.
        if (u.TipHaritasi)
            p->FGetFaturaTipi = [](const QString &aTip) {
                return aTip == QLatin1String("IF") ? QStringLiteral("NORMAL") : aTip;
            };
        // Accepts both "20190125" and "25.01.2019" as the same day.
        if (u.Tarih)
            p->FGetTarih = &TEFaturaXmlParserBase::GetTarihHedef;
        p->FListeTuru = u.Liste;
        p->FFaturaSoap = u.FaturaSoap;
        break;
    }
    return p;
}

// Same exception and null result as GetBase; the returned pointer shares ownership of the parser
// through its interface.
std::shared_ptr<IEFaturaParser> TEFaturaParserFactory::Get(TCalisilacakEczaDepo aEczaDeposu)
{
    return GetBase(aEczaDeposu);
}
