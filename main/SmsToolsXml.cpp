// The two XML gateways. Every document is written by QXmlStreamWriter, so
// user names, passwords and message texts are escaped, never pasted in.
#include "main/SmsTools.h"

#include "common/BlockingHttp.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDerinlik.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

#include <functional>

namespace {

const char *const xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// A document fragment without XML declaration, as the gateways take it.
QString XmlYaz(const std::function<void(QXmlStreamWriter &)> &aYaz)
{
    QString metin;
    QXmlStreamWriter xml(&metin);
    aYaz(xml);
    return metin;
}

void XmlMesaji(const QString &aMetin)
{
    Tools::MessageDialog(QStringLiteral("Uyarı"), aMetin);
}

// The SmsApi gateway's answer: its root element and status.
struct TSmsApiCevap {
    QDomElement Response;
    QString Kod;
    bool Basarili() const { return Kod == QLatin1String("200"); }
};

// Posts one SmsApi operation; a status other than 200 is told.
TSmsApiCevap SmsApiIste(const QString &aIslem, const QString &aUser, const QString &aPass,
                        const std::function<void(QXmlStreamWriter &)> &aGovde)
{
    const QString istek = XmlYaz([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(aIslem);
        xml.writeAttribute(QStringLiteral("xmlns:i"), QLatin1String(xsiNamespace));
        xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("SmsApi"));
        SmsTools::MakeSMSHeaderLP(xml, aUser, QString(), aPass);
        if (aGovde)
            aGovde(xml);
        xml.writeEndElement();
    });
    QString taban = SmsTools::Ayarlar().SmsApiAdresi;
    if (!taban.endsWith(QLatin1Char('/')))
        taban += QLatin1Char('/');
    const QByteArray cevap = SmsTools::HTTPPoster(taban + QStringLiteral("v1/xml/syncreply/") + aIslem, istek);
    TSmsApiCevap sonuc;
    if (cevap.isEmpty())
        return sonuc;
    if (const auto derin = Tools::XmlDerinlikHatasi(cevap, QStringLiteral("SMS servisinin cevabı"))) {
        Tools::MessageDialog(QStringLiteral("Hata"), *derin);
        return sonuc;
    }
    QDomDocument belge;
    if (!belge.setContent(cevap))
        return sonuc;
    sonuc.Response = belge.documentElement().firstChildElement(QStringLiteral("Response"));
    const QDomElement durum = sonuc.Response.firstChildElement(QStringLiteral("Status"));
    sonuc.Kod = SmsTools::GetNodeValue(durum, QStringLiteral("Code"), QString()).trimmed();
    if (!sonuc.Basarili())
        SmsTools::SMS_LErrorMsg(sonuc.Kod, SmsTools::GetNodeValue(durum, QStringLiteral("Description"), QString()));
    return sonuc;
}

// The element at the path of child names below aOwner; null when missing.
QDomElement Alt(QDomElement aOwner, const QStringList &aYol)
{
    for (const QString &ad : aYol)
        aOwner = aOwner.firstChildElement(ad);
    return aOwner;
}

QList<QDomElement> Elemanlar(const QDomElement &aOwner, const QString &aAd)
{
    QList<QDomElement> liste;
    for (QDomElement e = aOwner.firstChildElement(aAd); !e.isNull(); e = e.nextSiblingElement(aAd))
        liste << e;
    return liste;
}

// The credit before its first ".", and whether it is above zero.
bool KonturVar(QString &aKontur)
{
    aKontur = aKontur.section(QLatin1Char('.'), 0, 0);
    return aKontur.trimmed().toInt() > 0;
}

QString Numara9suz(QString aNumara, const QString &aOnEk)
{
    aNumara = aNumara.trimmed();
    if (aNumara.startsWith(aOnEk))
        aNumara.remove(0, aOnEk.size());
    return aNumara;
}

} // namespace

QByteArray SmsTools::HTTPPoster(const QString &prmPostAddress, const QString &prmSendData)
{
    const QUrl adres(prmPostAddress);
    if (const QString hata = TSmsAyarlari::AdresHatasi(adres); !hata.isEmpty()) {
        XmlMesaji(hata);
        return {};
    }
    QNetworkRequest istek{adres};
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml"));
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setMaximumRedirectsAllowed(5);
    const Tools::THttpAnswer cevap =
        Tools::BlockingHttp(istek, "POST", TurkToEnglishStr(prmSendData).toUtf8(), Ayarlar().ZamanAsimiMs);
    if (!cevap.Ok()) {
        XmlMesaji(QStringLiteral("Hata ->") + (cevap.TimedOut  ? QStringLiteral("Zaman aşımı")
                                               : cevap.TooLarge ? Tools::TooLargeMessage(QStringLiteral("SMS"))
                                                                : cevap.ErrorText));
        return {};
    }
    return cevap.Body;
}

void SmsTools::MakeSMSHeader(QXmlStreamWriter &aXml, const QString &User, const QString &Bayi, const QString &Pass,
                             const QString &Act)
{
    aXml.writeTextElement(QStringLiteral("UserName"), User + QLatin1Char('-') + Bayi);
    aXml.writeTextElement(QStringLiteral("PassWord"), Pass);
    aXml.writeTextElement(QStringLiteral("Action"), Act);
}

bool SmsTools::CheckUser_MobilDev(const QString &User, const QString &Bayi, const QString &Pass, QString &Kontur,
                                  QStringList &Originator, bool MesajGoster)
{
    const QString istek = XmlYaz([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("MainReportRoot"));
        MakeSMSHeader(xml, User, Bayi, Pass, QStringLiteral("4"));
        xml.writeEndElement();
    });
    const QString cevap = QString::fromUtf8(HTTPPoster(Ayarlar().ActionAdresi, istek));
    Originator.clear();
    if (cevap.isEmpty())
        return false;
    const QStringList alanlar = cevap.split(QLatin1Char('\n'));
    Kontur = alanlar.value(0).trimmed();
    const QString ikinci = alanlar.value(1).trimmed();
    QString hata;
    bool ok = false;
    const int kod = ikinci.toInt(&ok);
    if ((Kontur == QLatin1String("0") && ikinci == QLatin1String("0"))
        || (Kontur == QLatin1String("01") && ikinci == QLatin1String("01")))
        hata = GetSMSErrorMsg(QStringLiteral("01"), QLatin1Char(' '));
    else if (ikinci.size() == 2 && ok && kod >= 2 && kod <= 13)
        hata = GetSMSErrorMsg(ikinci, QLatin1Char(' '));
    else {
        for (qsizetype i = 1; i < alanlar.size(); ++i)
            if (const QString ad = alanlar.at(i).trimmed(); !ad.isEmpty() && ad != QLatin1String("0"))
                Originator << ad;
        if (Kontur == QLatin1String("0"))
            hata = QStringLiteral("SMS göndermek için yeterli kontörünüz yok!");
        else if (Originator.isEmpty())
            hata = cevap;
    }
    if (MesajGoster && !hata.isEmpty())
        XmlMesaji(hata);
    return hata.isEmpty();
}

QString SmsTools::SendSMS(const QString &User, const QString &Bayi, const QString &Pass, const QString &Originator,
                          const QString &Msg, bool &Error)
{
    const QString istek = XmlYaz([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("MainmsgBody"));
        MakeSMSHeader(xml, User, Bayi, Pass, QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("Messages"), Msg + GetAbortMessage());
        xml.writeTextElement(QStringLiteral("Originator"), Originator);
        xml.writeEndElement();
    });
    const QString cevap = QString::fromUtf8(HTTPPoster(Ayarlar().ActionAdresi, istek)).trimmed();
    Error = !cevap.contains(QLatin1String("ID:"));
    if (Error)
        XmlMesaji(GetSMSErrorMsg(cevap, QLatin1Char(' ')));
    return cevap;
}

QStringList SmsTools::GetSMSInfo(const QString &User, const QString &Bayi, const QString &Pass,
                                 const QString &TimerID, bool &Error)
{
    const QString istek = XmlYaz([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("MainReportRoot"));
        MakeSMSHeader(xml, User, Bayi, Pass, QStringLiteral("3"));
        xml.writeTextElement(QStringLiteral("MsgID"), TimerID);
        xml.writeEndElement();
    });
    const QString cevap = QString::fromUtf8(HTTPPoster(Ayarlar().ActionAdresi, istek)).trimmed();
    QStringList satirlar = cevap.isEmpty() ? QStringList() : cevap.split(QLatin1Char('\n'));
    for (QString &s : satirlar)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    // The list's text: every line followed by a line break.
    const auto metin = [](const QStringList &aSatirlar) {
        QString t;
        for (const QString &s : aSatirlar)
            t += s + QStringLiteral("\r\n");
        return t;
    };
    Error = metin(satirlar).size() < 6;
    if (Error) {
        if (metin(satirlar).trimmed() == QLatin1String("02"))
            satirlar = QStringList{QStringLiteral("02R")};
        XmlMesaji(GetSMSErrorMsg(metin(satirlar), QLatin1Char(' ')));
    }
    return satirlar;
}

QString SmsTools::GetSMSErrorMsg(const QString &ErrStr, QChar MR)
{
    const QString hesap =
        QStringLiteral("Kullanıcı Adı, Şifre, Bayi Kodu bilgilerinizi BÜYÜK/küçük harf yazılışlarına dikkat ederek "
                       "kontrol ediniz.");
    static const QList<std::pair<QString, QString>> tablo = {
        {QStringLiteral("01"), hesap},
        {QStringLiteral("02"), QStringLiteral("Yetersiz Kredi")},
        {QStringLiteral("02R"),
         QStringLiteral("Böyle bir Mesaj kodu (ID) yok, Paket işlenmemiş ya da Gateway tarafında beklemede")},
        {QStringLiteral("03"), QStringLiteral("Tanımsız Action parametresi")},
        {QStringLiteral("04"), hesap},
        {QStringLiteral("05"), QStringLiteral("XML düğümü eksik ya da hatalı")},
        {QStringLiteral("06"), QStringLiteral("Tanımsız Originator bilgisi")},
        {QStringLiteral("07"), QStringLiteral("Mesaj kodu (ID) yok")},
        {QStringLiteral("08"), QStringLiteral("Verilen tarihler arasında SMS gönderimi yok")},
        {QStringLiteral("09"), QStringLiteral("Tarih alanları boş - hatalı")},
        {QStringLiteral("10"), QStringLiteral("SMS gönderilemedi")},
        {QStringLiteral("11"), QStringLiteral("Tanımlanamayan hata")},
        {QStringLiteral("12"), QStringLiteral("Admin yetkisiyle ulaşılabilecek bir alana Admin yetkisi olmayan biri "
                                              "ulaşmaya çalıştı.")},
        {QStringLiteral("13"), QStringLiteral("Rapor istenen kullanıcı yok")},
    };
    const QString kod = (ErrStr + MR).trimmed();
    for (const auto &[k, mesaj] : tablo)
        if (k == kod && !mesaj.isEmpty())
            return mesaj;
    return QStringLiteral("Tanımlanamayan hata!");
}

QString SmsTools::CheckBayiKodu(const QString &BKodu)
{
    if (BKodu.trimmed().isEmpty() || BKodu.startsWith(QLatin1String("nv")))
        return BKodu;
    return QStringLiteral("nv") + BKodu;
}

void SmsTools::MakeSMSHeaderLP(QXmlStreamWriter &aXml, const QString &User, const QString &, const QString &Pass)
{
    aXml.writeStartElement(QStringLiteral("Credential"));
    aXml.writeTextElement(QStringLiteral("Password"), Pass);
    aXml.writeTextElement(QStringLiteral("Username"), User);
    aXml.writeEndElement();
}

bool SmsTools::SMSGetBlance(const QString &User, const QString &, const QString &Pass, QString &Kontur)
{
    const TSmsApiCevap cevap = SmsApiIste(QStringLiteral("GetBalance"), User, Pass, {});
    Kontur = Alt(cevap.Response, {QStringLiteral("Balance"), QStringLiteral("Main")}).text();
    return cevap.Basarili() && KonturVar(Kontur);
}

bool SmsTools::CheckUser_Mobilisim(const QString &User, const QString &, const QString &Pass, QString &Kontur,
                                   QStringList &Originator)
{
    const TSmsApiCevap cevap = SmsApiIste(QStringLiteral("GetSettings"), User, Pass, {});
    const QDomElement ayarlar = cevap.Response.firstChildElement(QStringLiteral("Settings"));
    Kontur = Alt(ayarlar, {QStringLiteral("Balance"), QStringLiteral("Main")}).text();
    if (!cevap.Basarili())
        return false;
    Originator.clear();
    for (const QDomElement &g : Elemanlar(ayarlar.firstChildElement(QStringLiteral("Senders")), QStringLiteral("Sender")))
        if (const QString ad = GetNodeValue(g, QStringLiteral("Value"), QString()); !ad.isEmpty())
            Originator << ad;
    return KonturVar(Kontur);
}

QString SmsTools::SMSSubmitMulti(const QString &User, const QString &, const QString &Pass, const QString &Originator,
                                 const QList<TSmsDto> &Msg, bool &Error)
{
    const TSmsApiCevap cevap = SmsApiIste(QStringLiteral("SubmitMulti"), User, Pass, [&](QXmlStreamWriter &xml) {
        xml.writeTextElement(QStringLiteral("DataCoding"), QStringLiteral("Default"));
        xml.writeStartElement(QStringLiteral("Envelopes"));
        for (const TSmsDto &sms : Msg) {
            xml.writeStartElement(QStringLiteral("Envelope"));
            xml.writeTextElement(QStringLiteral("Message"), sms.Messages);
            xml.writeTextElement(QStringLiteral("To"), sms.PhoneNumber);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Header"));
        xml.writeTextElement(QStringLiteral("From"), Originator);
        xml.writeTextElement(QStringLiteral("ValidityPeriod"), QStringLiteral("0"));
        xml.writeEndElement();
    });
    Error = !cevap.Basarili();
    if (Error)
        return QStringLiteral("0");
    return GetNodeValue(cevap.Response, QStringLiteral("MessageId"), QString()).trimmed();
}

QStringList SmsTools::GetQuery(const QString &User, const QString &, const QString &Pass, const QString &TimerID,
                               bool &Error)
{
    const TSmsApiCevap cevap = SmsApiIste(QStringLiteral("Query"), User, Pass, [&](QXmlStreamWriter &xml) {
        xml.writeTextElement(QStringLiteral("MSISDN"), QString());
        xml.writeTextElement(QStringLiteral("MessageId"), TimerID);
    });
    Error = !cevap.Basarili();
    QStringList satirlar;
    if (Error)
        return satirlar;
    static const QStringList bekleyen = {QStringLiteral("Scheduled"), QStringLiteral("Unknown"),
                                         QStringLiteral("Accepted")};
    static const QStringList iletilmeyen = {QStringLiteral("Expired"), QStringLiteral("Deleted"),
                                            QStringLiteral("Undeliverable"), QStringLiteral("Skipped"),
                                            QStringLiteral("Rejected")};
    const QDomElement liste =
        Alt(cevap.Response, {QStringLiteral("ReportDetail"), QStringLiteral("List")});
    for (const QDomElement &item : Elemanlar(liste, QStringLiteral("ReportDetailItem"))) {
        const QString durum = GetNodeValue(item, QStringLiteral("State"), QString()).trimmed();
        const int rakam = bekleyen.contains(durum)      ? 1
                          : durum == QLatin1String("Delivered") ? 2
                          : iletilmeyen.contains(durum) ? 3
                                                        : 0;
        satirlar << TimerID + QLatin1Char(' ')
                        + Numara9suz(GetNodeValue(item, QStringLiteral("MSISDN"), QString()), QStringLiteral("9"))
                        + QLatin1Char(' ') + QString::number(rakam);
    }
    return satirlar;
}

QStringList SmsTools::SMS_GetMo(const QString &User, const QString &, const QString &Pass, const QString &AbortCode)
{
    const TSmsApiCevap cevap = SmsApiIste(QStringLiteral("GetMo"), User, Pass, [](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("Range"));
        for (const QString &ad : {QStringLiteral("Begin"), QStringLiteral("End")}) {
            xml.writeEmptyElement(ad);
            xml.writeAttribute(QStringLiteral("i:nil"), QStringLiteral("true"));
        }
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("Recipient"), Ayarlar().MoAliciNo);
        xml.writeTextElement(QStringLiteral("State"), QStringLiteral("All"));
    });
    QStringList numaralar;
    if (!cevap.Basarili())
        return numaralar;
    const QDomElement liste = Alt(cevap.Response, {QStringLiteral("Message"), QStringLiteral("List")});
    for (const QDomElement &item : Elemanlar(liste, QStringLiteral("MessageItem")))
        if (GetNodeValue(item, QStringLiteral("Text"), QString()) == AbortCode)
            numaralar << Numara9suz(GetNodeValue(item, QStringLiteral("MSISDN"), QString()), QStringLiteral("90"));
    return numaralar;
}
