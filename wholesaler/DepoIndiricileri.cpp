/*
 * Gives the wholesaler invoice downloaders their common SOAP sending, error reporting and factory
 * registration. A call runs from Cagir, which builds the envelope, to Gonder, which completes the
 * service settings through Gonderilecek and sends with a client made for that one call. The error
 * helpers examine the exception being handled, so they must be called from inside a catch block.
 * Three of them first let transport errors and aborts through by way of TasimaIseGecir. Register
 * ties the wholesaler codes to their makers, and DepoServisleri reaches a wholesaler's services
 * through that same factory.
 */
#include "wholesaler/DepoIndiricileri.h"

#include "common/ToolsNumbers.h"

namespace kalmora::wholesaler {

TSoapDownloader::TSoapDownloader()
{
    FaturaXmlDownloaded = nullptr;
    FaturaHeaderXmlDownloaded = nullptr;
}

QString TSoapDownloader::DepoAdi() const
{
    // cedHepsi stands for no single wholesaler here, so it gives an empty name instead of its
    // caption.
    return Depo == cedHepsi ? QString() : EnumCaption(Depo);
}

TDepoServisAyari TSoapDownloader::Gonderilecek(const TDepoServisAyari &aServis) const
{
    // Works on a copy, so the caller's settings keep their own name. The name is filled in before
    // SifreliAdresGerekli receives the copy.
    TDepoServisAyari s = aServis;
    s.DepoAdi = DepoAdi();
    SifreliAdresGerekli(s);
    return s;
}

QList<TDepoServisi> DepoServisleri(TCalisilacakEczaDepo aDepo)
{
    const std::unique_ptr<TEFaturaDownloader> d = EFaturaXmlDownloaderFactory::GetDownloader(aDepo);
    // The cast gives null both for a downloader of another kind and for a null pointer, so either
    // case ends in an empty list.
    const auto *istemci = dynamic_cast<const TSoapDownloader *>(d.get());
    if (!istemci)
        return {};
    // The list is held by value because the downloader is destroyed on return. The names are then
    // set from aDepo, not from the downloader's own Depo.
    QList<TDepoServisi> l = istemci->Servisler();
    for (TDepoServisi &s : l)
        s.Ayar.DepoAdi = EnumCaption(aDepo);
    return l;
}

TSoapCevabi TSoapDownloader::Cagir(const TDepoServisAyari &aServis, const QString &aIslem,
                                   const QList<std::pair<QString, QString>> &aAlanlar, TSoapSurumu aSurum,
                                   std::optional<QString> aEylem) const
{
    // Without aEylem the action is namespace and operation joined with nothing between: "urn:x/"
    // and "Oku" give "urn:x/Oku". An aEylem that holds an empty string is still used as given.
    return Gonder(aServis, aSurum, aEylem.value_or(aServis.AdAlani + aIslem),
                  TSoapIstemci::BelgeZarfi(aSurum, aServis.AdAlani, aIslem, aAlanlar));
}

TSoapCevabi TSoapDownloader::Gonder(const TDepoServisAyari &aServis, TSoapSurumu aSurum, const QString &aEylem,
                                    QByteArray aZarf, const QString &aKullanici, const QString &aSifre) const
{
    TSoapIstemci istemci(Gonderilecek(aServis).Hedef(aSurum, aKullanici, aSifre));
    // The client is new for each call, so the stop condition has to be handed over before sending.
    istemci.Durduruldu = Durduruldu;
    return istemci.Gonder(aEylem, aZarf);
}

void TSoapDownloader::ListedenVer(const TFuncOfFaturaXmlDownloaded &aHedef) const
{
    for (const TAlinacakFatura &f : AlinacakFaturaListesi)
        aHedef(f.FatXml, f.FaturaNo);
}

void TSoapDownloader::IadeKontrol() const
{
    // The list is checked first, so when the handler is missing too, the empty list is what gets
    // reported.
    if (AlinacakFaturaListesi.isEmpty())
        throw Exception(QStringLiteral("Alinacak Fatura Listesi Boş!"));
    if (!FaturaIadeUblDownloaded)
        throw Exception(QStringLiteral("Alınan Fatura İçin Handler Tanımlanmamış!"));
}

// Rethrows the current exception to learn its type. Transport errors and aborts leave the
// function; anything else is swallowed and control returns to the caller, which can still rethrow
// it. With no exception being handled, the bare throw would end the program.
void TSoapDownloader::TasimaIseGecir()
{
    try {
        throw;
    } catch (const ESoapTasimaHatasi &) {
        throw;
    } catch (const EAbort &) {
        throw;
    } catch (...) {
    }
}

// Never returns normally. A SOAP fault is judged by its own text, any other error by aAlinan, the
// text passed in by the caller.
void TSoapDownloader::CevapKontroluIleBildir(const QString &aAlinan)
{
    TasimaIseGecir();
    try {
        throw;
    } catch (const ESoapHatasi &e) {
        // A fault is an answer: its own words, or the two known messages.
        const QString m = CevapKontrolMesaji(e.Metin);
        // Only a recognised message replaces the fault; otherwise the fault goes on unchanged. The
        // catch-all below does not catch what is thrown from this handler.
        if (m.startsWith(QStringLiteral("Lütfen")) || m.startsWith(QStringLiteral("Maksimum")))
            throw Exception(m);
        throw;
    } catch (...) {
    }
    throw Exception(CevapKontrolMesaji(aAlinan));
}

// There is no catch-all here, so an error that is not a SOAP fault passes through unchanged.
void TSoapDownloader::HatayiBildir()
{
    try {
        throw;
    } catch (const ESoapHatasi &e) {
        const QString m = CevapKontrolMesaji(e.Metin);
        if (m.startsWith(QStringLiteral("Lütfen")) || m.startsWith(QStringLiteral("Maksimum")))
            throw Exception(m);
        throw;
    }
}

void TSoapDownloader::SabitIleBildir(const QString &aMesaj, bool aSebepIle)
{
    // Must come first, or a transport error or an abort would be hidden behind the fixed message.
    TasimaIseGecir();
    if (!aSebepIle)
        throw Exception(aMesaj);
    try {
        throw;
    } catch (const Exception &e) {
        // The reason is appended directly, so aMesaj has to bring its own separator: "Hata: " and
        // "yok" give "Hata: yok".
        throw Exception(aMesaj + e.Message());
    } catch (const std::exception &e) {
        throw Exception(aMesaj + QString::fromUtf8(e.what()));
    } catch (...) {
    }
    throw Exception(aMesaj);
}

// Records the failure and returns, so the caller can go on with the next invoice; transport errors
// and aborts still get out.
void TSoapDownloader::Alinamadi(const QString &aFaturaNo)
{
    TasimaIseGecir();
    QString sebep;
    try {
        throw;
    } catch (const Exception &e) {
        sebep = e.Message();
    } catch (const std::exception &e) {
        sebep = QString::fromUtf8(e.what());
    } catch (...) {
        sebep = QStringLiteral("bilinmeyen hata");
    }
    AlinamayanFaturalar << aFaturaNo + QStringLiteral(": ") + sebep;
}

QString SayiYaz(double aDeger)
{
    // Also catches negative zero, which would otherwise be written as "-0".
    if (aDeger == 0)
        return QStringLiteral("0");
    // Up to 15 significant digits without trailing zeros: 12.50 becomes "12,5" where the separator
    // is a comma.
    return QString::number(aDeger, 'g', 15).replace(QLatin1Char('.'), Tools::DecimalSeparator());
}

QString EtiketFiyati(const QString &aEtiket, const QString &aKdv, const QString &aKdvDus)
{
    // Any text in aKdvDus, whatever it says, returns the label price untouched and unrounded.
    if (!aKdvDus.isEmpty())
        return aEtiket;
    const double fiyat = Tools::StringToFloat(aEtiket, 0);
    const double kdv = Tools::StringToFloat(aKdv, 0);
    // Takes the tax out of a price that includes it: 110 at rate 10 is 110 / 1.1 = 100. At rate 0
    // the divisor is 1.
    return SayiYaz(Tools::RoundDecimal(fiyat / ((kdv + 100) / 100), 2));
}

namespace {

// The maker captures nothing and builds a new T on each call, so T needs a default constructor.
template <class T>
EFaturaXmlDownloaderFactory::TUretici uret()
{
    return [] { return std::unique_ptr<TEFaturaDownloader>(std::make_unique<T>()); };
}

} // namespace

THookRegistrations TDepoIndiricileri::Register()
{
    // One class may serve several codes, as TSelcukDownloader does for cedSelcukEcza and
    // cedAsEcza. A code without a row gets no maker from here.
    const std::pair<TCalisilacakEczaDepo, EFaturaXmlDownloaderFactory::TUretici> tablo[] = {
        {cedAllianceHealthcare, uret<THedefDownloader>()},
        {cedIzmirEczaKoop, uret<TEdakDownloader>()},
        {cedIstanbulEczaKoop, uret<TIstanbulDownloader>()},
        {cedBursaEczaKoop, uret<TBursaDownloader>()},
        {cedSelcukEcza, uret<TSelcukDownloader>()},
        {cedGalenosEcza, uret<TGalenosDownloader>()},
        {cedDilekEcza, uret<TDilekDownloader>()},
        {cedNevzatEcza, uret<TNevzatDownloader>()},
        {cedCinarEcza, uret<TCinarDownloader>()},
        {cedYusufpasaEcza, uret<TYusufPasaDownloader>()},
        {cedLokmanEcza, uret<TLokmanDownloader>()},
        {cedDempaEcza, uret<TDempaDownloader>()},
        {cedBirlikEcza, uret<TBirlikDownloader>()},
        {cedAlsatEcza, uret<TAlsatDownloader>()},
        {cedAsEcza, uret<TSelcukDownloader>()},
        {cedEminEcza, uret<TEminDownloader>()},
        {cedHasekiEcza, uret<THasekiDownloader>()},
        {cedAfyonEcza, uret<TAfyonDownloader>()},
        {cedZirveEcza, uret<TZirveDownloader>()},
        {cedSaglikEcza, uret<TSaglikDownloader>()},
        {cedNazliEcza, uret<TNazliEczaDownloader>()},
        {cedOksijenEcza, uret<TOksijenDownloader>()},
        {cedOrjinEcza, uret<TOrjinEczaDownloader>()},
        {cedFatihEcza, uret<TFatihDownloader>()},
        {cedEgasEcza, uret<TEgasEczaDownloader>()},
        {cedVelicEcza, uret<TVelicDownloader>()},
        {cedDoganlarEcza, uret<TDoganlarDownloader>()},
        {cedGuneyEcza, uret<TGuneyDownloader>()},
        {cedAfyonSifaEcza, uret<TAfyonSifaDownloader>()},
        {cedAnakentEcza, uret<TAnakentDownloader>()},
        {cedDengeEcza, uret<TDengeEczaDownloader>()},
        {cedRadEcza, uret<TRadEczaDownloader>()},
        {cedAvantajEcza, uret<TAvantajEczaDownloader>()},
        {cedAnkapharmaEcza, uret<TAnkapharmaDownloader>()},
        {cedPharmedicaEcza, uret<TPharmedicaDownloader>()},
        {cedDirilisEcza, uret<TDirilisDownloader>()},
        {cedBerenMedikal, uret<TBerenMedikalDownloader>()},
        {cedAnadoluEcza, uret<TAnadoluEczaDownloader>()},
        {cedGempaItriyat, uret<TGempaItriyatDownloader>()},
        {cedGekSepeti, uret<TGekSepetiDownloader>()},
        {cedAnadoluItriyat, uret<TAnadoluItriyatDownloader>()},
        {cedGuneyEczaYeni, uret<TGuneyDownloaderYeni>()},
        {cedYeniDogan, uret<TYeniDoganDownloader>()},
        {cedSancakEcza, uret<TSancakEczaDownloader>()},
        {cedBaskentGrup, uret<TBaskentGrupDownloader>()},
        {cedSentezEcza, uret<TSentezEczaDownloader>()},
        {cedImsEcza, uret<TImsEczaDownloader>()},
        {cedIdealEcza, uret<TIdealEczaDownloader>()},
        {cedCamEcza, uret<TCamEczaDownloader>()},
        {cedImajEcza, uret<TImajEczaDownloader>()},
        {cedDoraEcza, uret<TDoraDownloader>()},
        {cedAkinciEcza, uret<TAkinciEczaDownloader>()},
        {cedOptikSaglik, uret<TOptikSaglikDownloader>()},
        {cedAkvitaEcza, uret<TAkvitaEczaDownloader>()},
        {cedSimgeEcza, uret<TSimgeEczaDownloader>()},
        {cedOzunteks, uret<TOzunteksDownloader>()},
    };
    // Gathers the registration of each row into one object, which passes to the caller.
    THookRegistrations r;
    for (const auto &[depo, uretici] : tablo)
        r << EFaturaXmlDownloaderFactory::Register(depo, uretici);
    return r;
}

} // namespace kalmora::wholesaler
