#include "edoc/DigitalPlanetService.h"

#include "common/BlockingHttp.h"
#include "edoc/EntegratorAraclari.h"

using namespace Entegrator;

namespace {

const TSoapServisAdi kServisAdi{QStringLiteral("Digital Planet servisi"), QStringLiteral("Digital Planet servisine"),
                                QStringLiteral("Digital Planet servisinin")};

const QString &gonderilemedi()
{
    return DPResultDescriptions()[dpNotAssigned];
}

bool hataMi(const TXmlDugum *r)
{
    return Deger(r, QStringLiteral("ServiceResult")).compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0;
}

QDateTime xsTarih(const QString &aMetin)
{
    if (aMetin.isEmpty())
        return {};
    QDateTime t = QDateTime::fromString(aMetin, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(aMetin, Qt::ISODate);
    return t.isValid() ? t.toLocalTime() : QDateTime();
}

// Trimmed of blanks and control characters at both ends.
QString kirp(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

void faturaBilgisi(const TXmlDugum *e, TInvoiceInfoDto &d)
{
    d.UUID = Deger(e, QStringLiteral("UUID"));
    d.FaturaNo = Deger(e, QStringLiteral("InvoiceId"));
    d.FaturaTipi = Deger(e, QStringLiteral("Invoicetypecode"));
    d.ToplamTutar = Deger(e, QStringLiteral("Payableamount"));
    d.FaturaTarih = xsTarih(Deger(e, QStringLiteral("Issuedate")));
    d.Senaryo = Deger(e, QStringLiteral("Profileid"));
    d.Durum = Deger(e, QStringLiteral("StatusDescription"));
    d.Firma = Deger(e, QStringLiteral("Partyname"));
    d.GonderenVergiNo = Deger(e, QStringLiteral("Sendertaxid"));
    d.AlanVergiNo = Deger(e, QStringLiteral("Receivertaxid"));
}

} // namespace

TDigitalPlanetService::TDigitalPlanetService(TDigitalPlanetAyari aAyar) : FAyar(std::move(aAyar))
{
    if (FAyar.UserName.isEmpty() || FAyar.Password.isEmpty() || FAyar.FirmaKodu.isEmpty() || FAyar.Adres.isEmpty())
        throw Exception(QStringLiteral("Program Ayarları -> E-Belge Parametreleri -> Web Servis Bilgileri BOŞ OLAMAZ"));
}

QString TDigitalPlanetService::DateTimeToXSDateTime(const QDateTime &aZaman)
{
    return aZaman.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

const TXmlDugum *TDigitalPlanetService::CagirBiletsiz(const QString &aIslem, const TAlanlar &aAlanlar)
{
    Tools::RequireWorkerThread(QStringLiteral("Digital Planet servis çağrısı"));
    const QUrl adres(FAyar.Adres.trimmed());
    // Password and ticket travel in the body: TLS only.
    if (const QString hata = Tools::PlainAddressError(adres, kServisAdi.Tamlayan); !hata.isEmpty())
        throw ESoapTasimaHatasi(hata);
    TSoapHedefi h;
    h.Adres = adres;
    h.AdAlani = FAyar.AdAlani;
    h.ZamanAsimiMs = FAyar.ZamanAsimiMs;
    h.Guvenilen = FAyar.Guvenilen;
    h.Ad = kServisAdi;
    TSoapIstemci istemci(h);
    istemci.Durduruldu = Durduruldu;
    FCevap = istemci.Cagir(FAyar.AdAlani + aIslem, aIslem, aAlanlar);
    return FCevap.BulNs(FAyar.AdAlani, aIslem + QStringLiteral("Result"));
}

QString TDigitalPlanetService::GetTicket()
{
    const TXmlDugum *r = CagirBiletsiz(QStringLiteral("GetFormsAuthenticationTicket"),
                                       {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                                        {QStringLiteral("LoginName"), FAyar.UserName},
                                        {QStringLiteral("Password"), FAyar.Password}});
    const QString bilet = r ? r->Metin().trimmed() : QString();
    if (bilet.isEmpty())
        throw Exception(QStringLiteral("Login bilgileri hatalıdır.\r\nKullanıcı adı veya şifrenizi kontrol edin.\r\n\r\n"
                                       "Firma Kodu : %1\r\nKullanıcı Adı : %2")
                            .arg(FAyar.FirmaKodu, FAyar.UserName));
    return bilet;
}

const TXmlDugum *TDigitalPlanetService::Cagir(const QString &aIslem, const TAlanlar &aAlanlar)
{
    TAlanlar alanlar{{QStringLiteral("Ticket"), GetTicket()}};
    alanlar << aAlanlar;
    return CagirBiletsiz(aIslem, alanlar);
}

TInvoiceResultDto TDigitalPlanetService::SendEArchiveData(const QString &aPath)
{
    TInvoiceResultDto r;
    const QByteArray veri = DosyaOku(aPath);
    const TXmlDugum *c = Cagir(QStringLiteral("SendEArchiveData"),
                               {{QStringLiteral("FileType"), QStringLiteral("UBL")},
                                {QStringLiteral("InvoiceRawData"), QString::fromLatin1(veri.toBase64())},
                                {QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                                {QStringLiteral("MapCode"), QString()}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
    } else if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    } else {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        const TXmlDugum *ilk = Cocuk(Cocuk(c, QStringLiteral("Invoices")), QStringLiteral("InvoiceStateResult"));
        r.UUID = Deger(ilk, QStringLiteral("UUID"));
        r.FaturaNo = Deger(ilk, QStringLiteral("InvoiceId"));
    }
    return r;
}

TInvoiceResultDto TDigitalPlanetService::SendEFaturaData(const QString &aPath, const QString &aReceiverPostBoxName,
                                                         const QString &aUUID)
{
    TInvoiceResultDto r;
    const QByteArray veri = DosyaOku(aPath);
    const TXmlDugum *c = Cagir(QStringLiteral("SendUBLInvoice"),
                               {{QStringLiteral("InvoiceRawData"), QString::fromLatin1(veri.toBase64())},
                                {QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                                {QStringLiteral("MapCode"), QString()},
                                {QStringLiteral("ReceiverPostboxName"), aReceiverPostBoxName}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
        return r;
    }
    const TXmlDugum *ilk = Cocuk(Cocuk(c, QStringLiteral("Invoices")), QStringLiteral("InvoiceStateResult"));
    if (!hataMi(c)) {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.UUID = Deger(ilk, QStringLiteral("UUID"));
        r.FaturaNo = Deger(ilk, QStringLiteral("InvoiceId"));
        return r;
    }
    r.Result = dpError;
    const QString kod = Deger(ilk, QStringLiteral("StatusCode"));
    if (ilk && (kod == QLatin1String("29") || kod == QLatin1String("34"))) {
        const QString bizim = kirp(aUUID), onlarin = kirp(Deger(ilk, QStringLiteral("UUID")));
        if (bizim != onlarin) {
            r.ResultDescription = QStringLiteral("Önce UUID = %1, \"%2\" numaralı, fatura gönderilmelidir!")
                                      .arg(Deger(ilk, QStringLiteral("UUID")), Deger(ilk, QStringLiteral("InvoiceId")));
            return r;
        }
        // The integrator holds this very invoice already: take its number.
        const TInvoiceStateDto d = CheckInvoiceState(bizim);
        if (!d.Basarili()) {
            r.ResultDescription =
                QStringLiteral("UUID : %1 nolu fatura Entegratörde mevcuttur. Entegratörde bulunan bu fatura Norvik ile "
                               "eşleştirilmek üzere sorgulanırken hata oluştu. Detay :  %2")
                    .arg(bizim, d.ResultDescription);
            return r;
        }
        r.Result = dpSuccessful;
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.UUID = d.UUID;
        r.FaturaNo = d.FaturaNo;
        return r;
    }
    r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    if (r.ResultDescription.isEmpty())
        r.ResultDescription = Deger(ilk, QStringLiteral("ServiceResultDescription"));
    return r;
}

TInvoiceResultDto TDigitalPlanetService::CancelEArchiveData(const QString &aFaturaNo)
{
    TInvoiceResultDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("CancelEArchiveInvoice"),
                               {{QStringLiteral("Value"), aFaturaNo},
                                {QStringLiteral("Type"), QStringLiteral("INVOICEID")},
                                {QStringLiteral("TotalAmount"), QStringLiteral("0")},
                                {QStringLiteral("CancelDate"), DateTimeToXSDateTime(QDateTime::currentDateTime())}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
    } else if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    } else {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.UUID = Deger(c, QStringLiteral("UUID"));
        r.FaturaNo = Deger(c, QStringLiteral("InvoiceId"));
    }
    return r;
}

TCustomerInfoResultDto TDigitalPlanetService::CheckCustomer(const QString &aVknTckn)
{
    TCustomerInfoResultDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("CheckCustomerTaxId"), {{QStringLiteral("TaxIdOrPersonalId"), aVknTckn}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
    } else if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription")) + QStringLiteral(" E-Fatura Mükellefi Değildir");
    } else {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        for (const TXmlDugum *e : Cocuklar(Cocuk(c, QStringLiteral("CustomerInfoList")), QStringLiteral("EInvoiceCustomerResult"))) {
            TCustomerInfoDto d;
            d.VknTc = Deger(e, QStringLiteral("TaxIdOrPersonalId"));
            d.IsExist = Deger(e, QStringLiteral("IsExist")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            d.RegisterTime = xsTarih(Deger(e, QStringLiteral("RegisterTime")));
            d.Alias = Deger(e, QStringLiteral("Alias"));
            r.CustomerList.push_back(d);
        }
    }
    return r;
}

TInvoiceStateDto TDigitalPlanetService::CheckInvoiceState(const QString &aUUID)
{
    TInvoiceStateDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("CheckInvoiceState"), {{QStringLiteral("UUID"), aUUID}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
    } else if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    } else {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.UUID = Deger(c, QStringLiteral("UUID"));
        r.FaturaNo = Deger(c, QStringLiteral("InvoiceId"));
        r.StatusCode = Deger(c, QStringLiteral("StatusCode")).toInt();
        r.StatusDescription = Deger(c, QStringLiteral("StatusDescription"));
    }
    return r;
}

TResponseStateDto TDigitalPlanetService::AcceptInvoice(const QString &aUUID)
{
    TResponseStateDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("AcceptInvoice"), {{QStringLiteral("UUID"), aUUID}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
    } else if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    } else {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.AcceptOrReject = Deger(c, QStringLiteral("AcceptOrRejectInvoice")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return r;
}

TResponseStateDto TDigitalPlanetService::RejectInvoice(const QString &aUUID, const QString &aDescription)
{
    TResponseStateDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("RejectInvoice"),
                               {{QStringLiteral("UUID"), aUUID}, {QStringLiteral("Description"), aDescription}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
    } else if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    } else {
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.AcceptOrReject = Deger(c, QStringLiteral("AcceptOrRejectInvoice")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return r;
}

TInvoiceInfoResultDto TDigitalPlanetService::Liste(const QString &aIslem, const TAlanlar &aAlanlar, bool aAciklamaHep)
{
    TInvoiceInfoResultDto r;
    const TXmlDugum *c = Cagir(aIslem, aAlanlar);
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
        return r;
    }
    if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
        return r;
    }
    if (aAciklamaHep)
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
    for (const TXmlDugum *e : Cocuklar(Cocuk(c, QStringLiteral("Invoices")), QStringLiteral("InvoiceInfoResult"))) {
        TInvoiceInfoDto d;
        faturaBilgisi(e, d);
        r.InvoiceList.push_back(d);
    }
    return r;
}

TInvoiceInfoResultDto TDigitalPlanetService::GetAvailableInvoices()
{
    return Liste(QStringLiteral("GetAvailableInvoices"), {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu}}, false);
}

TInvoiceInfoResultDto TDigitalPlanetService::GetAvailableInvoicesWithDate(const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    return Liste(QStringLiteral("GetAvailableInvoicesWithDate"),
                 {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                  {QStringLiteral("StartDate"), DateTimeToXSDateTime(aBasTar)},
                  {QStringLiteral("EndDate"), DateTimeToXSDateTime(aBitTar)}},
                 false);
}

TInvoiceInfoResultDto TDigitalPlanetService::GetIncomingInvoicesByIssueDate(const QDateTime &aBasTar,
                                                                           const QDateTime &aBitTar)
{
    return Liste(QStringLiteral("GetIncomingInvoicesByIssueDate"),
                 {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                  {QStringLiteral("StartDate"), DateTimeToXSDateTime(aBasTar)},
                  {QStringLiteral("EndDate"), DateTimeToXSDateTime(aBitTar)}},
                 true);
}

TInvoiceInfoResultDto TDigitalPlanetService::GetInvoice(const QString &aUUID)
{
    TInvoiceInfoResultDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("GetInvoice"), {{QStringLiteral("UUID"), aUUID}});
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = gonderilemedi();
        return r;
    }
    if (hataMi(c)) {
        r.Result = dpError;
        r.ResultDescription = Deger(c, QStringLiteral("ServiceResultDescription"));
        return r;
    }
    TInvoiceInfoDto d;
    faturaBilgisi(c, d);
    // The document in its own encoding (its declaration, else UTF-8).
    const QByteArray belge = QByteArray::fromBase64(Deger(c, QStringLiteral("ReturnValue")).toLatin1());
    QString metin = TXmlBelge::MetneCevir(belge);
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    d.FaturaXml = metin.split(QLatin1Char('\n'));
    r.InvoiceList.push_back(d);
    return r;
}
