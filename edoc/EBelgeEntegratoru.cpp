/*
 * Puts two e-document integrators behind the IEBelgeEntegratoru interface and chooses one by the
 * configured type. TEntegratorAyarlari::Oku collects the settings, EntegratorOlustur builds the
 * adapter, and the adapter makes a new client for each request, handing it the current Durduruldu.
 * The adapters even out the differences between the services, so callers see the same result
 * records and exceptions. Two free functions serve the callers: MukellefSorgula turns a query into
 * a plain result, and GelenFaturaKaydet checks a downloaded invoice before storing it.
 */
#include "edoc/EBelgeEntegratoru.h"

#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "edoc/EBelgeService.h"
#include "edoc/EntegratorAraclari.h"

#include <QFileInfo>

namespace {

// Adapter over TeFinans, which is created with one connector type and address for e-invoices and
// another for e-archive documents.
class TEFinansEntegratoru : public IEBelgeEntegratoru {
public:
    explicit TEFinansEntegratoru(const TEntegratorAyarlari &a) : FAyar(a) {}

    TCustomerInfoResultDto MukellefSorgula(const QString &aVknTckn) override { return efatura().CheckCustomer(aVknTckn); }
    TInvoiceResultDto EFaturaGonder(const QString &aDosya, const QString &aFaturaNo, const QString &,
                                    const QString &aUUID) override
    {
        // The client takes the number before the file, the reverse of the interface. The unnamed
        // parameter is the postbox, which this service is not given.
        return efatura().SendEFaturaData(aFaturaNo, aDosya, aUUID);
    }
    TInvoiceResultDto EArsivGonder(const QString &aDosya, const QString &aUUID) override
    {
        return earsiv().eArsiv_FaturaOlustur(aDosya, aUUID);
    }
    TInvoiceResultDto EArsivIptal(const QString &aFaturaNo) override { return earsiv().eArsiv_FaturaIptal(aFaturaNo); }
    TInvoiceInfoResultDto GelenFaturalar(const QDate &aBaslangic, const QDate &aBitis) override
    {
        return efatura().GetAvailableInvoices(0, aBaslangic, aBitis);
    }
    // Returns a document that is never empty: a refusal and a success without content both raise.
    QByteArray GelenFaturaGetir(const QString &aUUID) override
    {
        QByteArray belge;
        const TEFinansResultBaseDto r = efatura().EFaturaIndir(aUUID, belge);
        if (!r.Success)
            throw Exception(r.Description.isEmpty() ? QStringLiteral("Fatura e-Finans'tan indirilemedi.") : r.Description);
        if (belge.isEmpty())
            throw Exception(QStringLiteral("e-Finans faturanın belgesini göndermedi."));
        return belge;
    }
    TInvoiceStateDto Durum(const QString &aUUID, bool aGelen) override
    {
        TInvoiceStateDto r;
        r.UUID = aUUID;
        // -1 marks "no state reported"; it stays below zero unless the client fills in a code,
        // which is tested after the call.
        int kod = -1;
        QString izah, red, no, ref;
        const TEFinansResultBaseDto d = aGelen ? efatura().GelenBelgeDurumKontrolu(aUUID, kod, izah, red, false)
                                               : efatura().GidenBelgeDurumKontrolu_BOID(aUUID, false, kod, izah, no, ref, true);
        if (!d.Success) {
            r.Result = dpError;
            r.ResultDescription = d.Description;
            return r;
        }
        if (kod < 0) {
            // The answer held no state: nothing to store.
            r.Result = dpError;
            r.ResultDescription = QStringLiteral("e-Finans belgenin durumunu bildirmedi.");
            return r;
        }
        // Only the outgoing query fills no, so the number stays empty for an incoming document.
        r.FaturaNo = no;
        r.StatusCode = kod;
        r.StatusDescription = izah;
        return r;
    }
    TResponseStateDto Yanitla(const QString &aDosya, const QString &aUUID, const QDate &aTarih,
                              const QString &aAciklama, bool aKabul) override
    {
        const QFileInfo fi(aDosya);
        // The client wants name and folder apart, the folder with its closing slash:
        // "/tmp/a/x.xml" becomes "x.xml" and "/tmp/a/", and a bare "x.xml" gets the folder "./".
        const TEFinansGidenBelgeDto d = efatura().KabulRedGonder(fi.fileName(), fi.path() + QLatin1Char('/'), aUUID,
                                                                 aAciklama, aTarih, aKabul);
        TResponseStateDto r;
        r.AcceptOrReject = d.Success;
        if (!d.Success) {
            r.Result = dpError;
            r.ResultDescription = d.Description;
        }
        return r;
    }

    // Has three outcomes that callers must keep apart: present with its number, known to be
    // absent, and unknown. The last one raises, because reporting it as absent would claim
    // something the service did not say.
    TEBelgeNumaraKaydi::TEntegratordekiBelge GidenBelgeBul(const QString &aUUID, bool aEArsiv) override
    {
        // The e-archive service of eFinans offers no query of a document.
        if (aEArsiv)
            throw Exception(QStringLiteral("e-Finans e-Arşiv servisi belge durumu sorgulamıyor; belgenin entegratörde "
                                           "olup olmadığı öğrenilemedi."));
        // The code matters after a failed call too, where 8 separates "not there" from a real
        // error.
        int kod = -1;
        QString izah, no, ref;
        const TEFinansResultBaseDto d = efatura().GidenBelgeDurumKontrolu_BOID(aUUID, false, kod, izah, no, ref, true);
        TEBelgeNumaraKaydi::TEntegratordekiBelge b;
        if (!d.Success) {
            // "belge bulunamadı": the integrator has no such document.
            if (kod == 8)
                return b;
            throw Exception(d.Description.isEmpty() ? QStringLiteral("e-Finans belge durumu sorgulanamadı.") : d.Description);
        }
        if (kod < 0)
            throw Exception(QStringLiteral("e-Finans servisinin gidenBelgeDurumSorgulaExt cevabı belgenin durumunu "
                                           "bildirmedi."));
        // 0: refused for good; anything else is at the integrator or beyond.
        b.Var = kod != 0;
        // A number is passed on only for a document that counts as present.
        b.Numara = b.Var ? no : QString();
        return b;
    }

private:
    TeFinans efatura() { return istemci(ctEFatura, FAyar.EFinansEFatura); }
    TeFinans earsiv() { return istemci(ctEArsiv, FAyar.EFinansEArsiv); }
    // Returns a client by value with the Durduruldu of this moment, so a change made between two
    // requests applies from the next one.
    TeFinans istemci(TConnectorType t, const TeFinansAyari &a)
    {
        TeFinans c(t, a);
        c.Durduruldu = Durduruldu;
        return c;
    }
    TEntegratorAyarlari FAyar;
};

// Adapter over TDigitalPlanetService. Results are returned by value, so they outlive the client,
// which lasts for a single request.
class TDigitalPlanetEntegratoru : public IEBelgeEntegratoru {
public:
    explicit TDigitalPlanetEntegratoru(const TEntegratorAyarlari &a) : FAyar(a.DigitalPlanet)
    {
        // The braces matter: with parentheses this line would declare a variable named FAyar
        // instead of creating a temporary object from the settings. The constructor raises on an
        // empty setting.
        TDigitalPlanetService{FAyar}; // the settings are checked when chosen
    }

    TCustomerInfoResultDto MukellefSorgula(const QString &aVknTckn) override { return istemci().CheckCustomer(aVknTckn); }
    TInvoiceResultDto EFaturaGonder(const QString &aDosya, const QString &, const QString &aPostaKutusu,
                                    const QString &aUUID) override
    {
        // The invoice number is not passed on; the service reports it in the result's FaturaNo.
        return istemci().SendEFaturaData(aDosya, aPostaKutusu, aUUID);
    }
    TInvoiceResultDto EArsivGonder(const QString &aDosya, const QString &) override
    {
        return istemci().SendEArchiveData(aDosya);
    }
    TInvoiceResultDto EArsivIptal(const QString &aFaturaNo) override { return istemci().CancelEArchiveData(aFaturaNo); }
    TInvoiceInfoResultDto GelenFaturalar(const QDate &aBaslangic, const QDate &aBitis) override
    {
        // Both days are covered in full: the same date given twice asks for 00:00:00 to 23:59:59
        // of that day.
        return istemci().GetIncomingInvoicesByIssueDate(QDateTime(aBaslangic, QTime(0, 0)),
                                                        QDateTime(aBitis, QTime(23, 59, 59)));
    }
    QByteArray GelenFaturaGetir(const QString &aUUID) override
    {
        const TInvoiceInfoResultDto r = istemci().GetInvoice(aUUID);
        if (!r.Basarili())
            throw Exception(r.ResultDescription);
        // GetInvoice returns one entry even when the document is empty, so the joined text is
        // tested as well as the list.
        if (r.InvoiceList.empty() || r.InvoiceList.front().FaturaXml.join(QString()).trimmed().isEmpty())
            throw Exception(QStringLiteral("Digital Planet faturanın belgesini göndermedi."));
        // Puts together the lines that GetInvoice split; line ends are now a single line feed and
        // the bytes UTF-8.
        return r.InvoiceList.front().FaturaXml.join(QLatin1Char('\n')).toUtf8();
    }
    TInvoiceStateDto Durum(const QString &aUUID, bool) override { return istemci().CheckInvoiceState(aUUID); }
    TResponseStateDto Yanitla(const QString &, const QString &aUUID, const QDate &, const QString &aAciklama,
                              bool aKabul) override
    {
        // Only the UUID identifies the answered invoice; file and date are not used, and aAciklama
        // is sent with a rejection but not with an acceptance.
        return aKabul ? istemci().AcceptInvoice(aUUID) : istemci().RejectInvoice(aUUID, aAciklama);
    }

    TEBelgeNumaraKaydi::TEntegratordekiBelge GidenBelgeBul(const QString &aUUID, bool) override
    {
        const TInvoiceStateDto d = istemci().CheckInvoiceState(aUUID);
        TEBelgeNumaraKaydi::TEntegratordekiBelge b;
        if (d.Basarili()) {
            // A state of another document is no answer about this one.
            if (!d.UUID.isEmpty() && d.UUID.trimmed().compare(aUUID.trimmed(), Qt::CaseInsensitive) != 0)
                throw Exception(QStringLiteral("Digital Planet başka bir belgenin (%1) durumunu bildirdi.").arg(d.UUID));
            b.Var = true;
            b.Numara = d.FaturaNo;
            return b;
        }
        // The service's own refusal names no document: it has none of this UUID.
        if (d.Result == dpError && !d.ResultDescription.startsWith(DPResultDescriptions()[dpNotAssigned]))
            return b;
        // What remains are texts starting with the dpNotAssigned description, which the client
        // gives to an empty answer or an unexpected state. They prove nothing about the document,
        // so they must not be returned as absent.
        throw Exception(d.ResultDescription);
    }

private:
    TDigitalPlanetService istemci()
    {
        TDigitalPlanetService s(FAyar);
        s.Durduruldu = Durduruldu;
        return s;
    }
    TDigitalPlanetAyari FAyar;
};

} // namespace

// Judges by wording, not by a code: one of the three fragments anywhere in the text is enough, so
// "Document ALREADY exists" gives true.
bool ZatenKayitliMi(const QString &aAciklama)
{
    const QString a = aAciklama.toLower();
    return a.contains(QStringLiteral("zaten kayıtlı")) || a.contains(QStringLiteral("daha önce gönderilmiş"))
        || a.contains(QStringLiteral("already"));
}

// Fallback for an integrator that does not override it: the caller gets a failed record, not an
// exception.
TResponseStateDto IEBelgeEntegratoru::Yanitla(const QString &, const QString &, const QDate &, const QString &, bool)
{
    TResponseStateDto r;
    r.Result = dpError;
    r.ResultDescription = QStringLiteral("Bu entegratör fatura yanıtı göndermiyor.");
    return r;
}

TEntegratorAyarlari TEntegratorAyarlari::Oku(const TProgramParametreleri &p, const TEczaneParametreleri &e)
{
    TEntegratorAyarlari a;
    a.Tip = p.EFaturaKullanimTipi;
    // Both e-Finans services share user, password and pharmacy data; only their addresses differ
    // and are set after the loop.
    for (TeFinansAyari *f : {&a.EFinansEFatura, &a.EFinansEArsiv}) {
        f->Kullanici = p.EBelgeUserName;
        f->Sifre = p.EBelgePassword;
        // A tax number of blanks counts as absent: "  " leads to TCKimlikNo.
        f->VergiTcNo = e.VerNosu.trimmed().isEmpty() ? e.TCKimlikNo : e.VerNosu;
        f->Ilce = e.Ilce;
        f->Il = e.Il;
    }
    a.EFinansEFatura.WebAdres = p.eFinansEFaturaWebAdress;
    a.EFinansEArsiv.WebAdres = p.eFinansEArsivWebAdress;
    a.DigitalPlanet.FirmaKodu = p.EBelgeSirketKodu;
    // User and password are the same parameters as above; the fields not set here keep the
    // defaults of TDigitalPlanetAyari.
    a.DigitalPlanet.UserName = p.EBelgeUserName;
    a.DigitalPlanet.Password = p.EBelgePassword;
    a.DigitalPlanet.Adres = p.DpWebAdress;
    return a;
}

// Returns null for a type without an integrator, so the caller must test the pointer. Creating
// TDigitalPlanetEntegratoru can also raise, when a setting is empty.
std::unique_ptr<IEBelgeEntegratoru> EntegratorOlustur(const TEntegratorAyarlari &aAyar)
{
    switch (aAyar.Tip) {
    case efktDigitalPlanet: return std::make_unique<TDigitalPlanetEntegratoru>(aAyar);
    case efktEFinans: return std::make_unique<TEFinansEntegratoru>(aAyar);
    default: return nullptr;
    }
}

TMukellefSonucu MukellefSorgula(IEBelgeEntegratoru &aEntegrator, const QString &aVergiNo)
{
    TMukellefSonucu s;
    try {
        const TCustomerInfoResultDto r = aEntegrator.MukellefSorgula(aVergiNo);
        s.Basarili = r.Basarili();
        s.Aciklama = r.ResultDescription;
        // Only the first entry is considered. Basarili true with Mevcut not set means that the
        // query worked but showed no registration.
        if (s.Basarili && !r.CustomerList.empty() && r.CustomerList.front().IsExist) {
            s.Mevcut = true;
            s.KayitZamani = r.CustomerList.front().RegisterTime;
            s.Etiket = r.CustomerList.front().Alias;
        }
    } catch (const EAbort &) {
        // EAbort passes through unchanged; the handler below would turn it into an ordinary failed
        // query.
        throw;
    } catch (const Exception &e) {
        s.Basarili = false;
        s.Aciklama = QStringLiteral("e-Fatura mükellefiyet sorgusu yapılamadı: %1").arg(e.Message());
    }
    return s;
}

void GelenFaturaKaydet(TEBelgeService &aDepo, const QString &aUUID, const QByteArray &aBelge)
{
    TInvoiceInfoDto d;
    // The document is parsed before anything is stored, and the UUID found inside it decides
    // whether it is the requested one, ignoring letter case.
    MapXMLToInvoiceDto(aBelge, d);
    if (d.UUID.compare(aUUID.trimmed(), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("İndirilen belgenin UUID'si (%1) istenen faturanınki (%2) değil; kaydedilmedi.")
                            .arg(d.UUID, aUUID));
    // Only a TICARIFATURA keeps the state it got from parsing; for another scenario the text and
    // code are overwritten before storing, as no answer is expected.
    if (d.Senaryo.compare(QLatin1String("TICARIFATURA"), Qt::CaseInsensitive) != 0) {
        d.Durum = QStringLiteral("Yanıt gerekmiyor.");
        d.DurumKodu = 4;
    }
    aDepo.AddUpdateFatura(d);
}
