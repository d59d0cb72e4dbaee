/*
 * Loads and stores the mail account's settings and sends one message through libcurl, blocking
 * until it is done. Sending first refuses unusable input, then sets up the connection, envelope,
 * headers and MIME parts on one handle, and only then performs the transfer. The lists and parts
 * given to the handle are owned by locals that must live until the transfer returns.
 */
#include "report/RaporMail.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "db/connection/MachineProtection.h"

#include <QDateTime>
#include <QUuid>

#include <curl/curl.h>

#include <memory>

TRaporMailAyarlari TRaporMailAyarlari::ProgramAyarlarindan()
{
    TRaporMailAyarlari a;
    a.Sunucu = Tools::ReadProgramAyarIni(QStringLiteral("RaporMailSunucu"));
    const int port = Tools::ReadProgramAyarIni(QStringLiteral("RaporMailPort")).toInt();
    // Missing or unreadable text converts to 0 and so, like 70000, ends up as 587.
    a.Port = port > 0 && port < 65536 ? port : 587;
    a.Kullanici = Tools::ReadProgramAyarIni(QStringLiteral("RaporMailKullanici"));
    a.Gonderen = Tools::ReadProgramAyarIni(QStringLiteral("RaporMailGonderen"));
    const int guvenlik = Tools::ReadProgramAyarIni(QStringLiteral("RaporMailGuvenlik")).toInt();
    // Anything but 1 or 2, a missing setting included, means STARTTLS, so a damaged value never
    // turns encryption off.
    a.Guvenlik = guvenlik == 1 ? TGuvenlik::Ssl : (guvenlik == 2 ? TGuvenlik::Yok : TGuvenlik::StartTls);
    const QString kayitli = Tools::ReadProgramAyarIni(QStringLiteral("RaporMailSifre"));
    if (!kayitli.isEmpty()) {
        const MachineProtection koruma;
        // No value back is taken to mean that the stored text is the plain password: it is used as
        // it stands and written back protected.
        if (const std::optional<QString> acik = koruma.Unprotect(kayitli)) {
            a.Sifre = *acik;
        } else {
            a.Sifre = kayitli;
            Tools::WriteProgramAyarIni(QStringLiteral("RaporMailSifre"), koruma.Protect(kayitli));
        }
    }
    return a;
}

void TRaporMailAyarlari::ProgramAyarlarinaYaz() const
{
    Tools::WriteProgramAyarIni(QStringLiteral("RaporMailSunucu"), Sunucu);
    Tools::WriteProgramAyarIni(QStringLiteral("RaporMailPort"), QString::number(Port));
    Tools::WriteProgramAyarIni(QStringLiteral("RaporMailKullanici"), Kullanici);
    Tools::WriteProgramAyarIni(QStringLiteral("RaporMailGonderen"), Gonderen);
    // Stored as the enum's number, which ProgramAyarlarindan maps back by hand; renumbering
    // TGuvenlik would change the meaning of saved settings.
    Tools::WriteProgramAyarIni(QStringLiteral("RaporMailGuvenlik"), QString::number(int(Guvenlik)));
    Tools::WriteProgramAyarIni(QStringLiteral("RaporMailSifre"), Sifre.isEmpty() ? QString() : MachineProtection().Protect(Sifre));
}

namespace {

// Makes a MIME encoded word, as mail headers are plain ASCII: "Rapor" becomes
// "=?UTF-8?B?UmFwb3I=?=". Base64 also keeps a line break in the subject from ending the header.
QByteArray baslik(const QString &aText)
{
    return "=?UTF-8?B?" + aText.toUtf8().toBase64() + "?=";
}

// One deleter for the three libcurl types; the pointer's type picks the overload, so an exception
// on the way frees what was made.
struct TCurlFree {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime *m) const { curl_mime_free(m); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

namespace RaporMail {

void Gonder(const TRaporMailAyarlari &aAyarlar, const QString &aAlici, const QString &aKonu, const QString &aMetin,
            const QString &aEkAdi, const QByteArray &aEk)
{
    if (aAyarlar.Sunucu.isEmpty())
        throw Exception(QStringLiteral("Mail sunucusu tanımlı değil. Program ayarlarından mail sunucusunu giriniz."));
    // The address is put between angle brackets and into a header line, so a ">" or a line break
    // would cut it short.
    if (!aAlici.contains(u'@') || aAlici.contains(u'\r') || aAlici.contains(u'\n') || aAlici.contains(u'>'))
        throw Exception(QStringLiteral("E-posta adresi hatalı: %1").arg(aAlici));
    // The account's password never goes over a plain connection.
    if (aAyarlar.Guvenlik == TRaporMailAyarlari::TGuvenlik::Yok && !aAyarlar.Kullanici.isEmpty())
        throw Exception(QStringLiteral("Mail sunucusuna kullanıcı adı ve şifre şifresiz bir bağlantıdan gönderilmez. "
                                       "Program ayarlarında güvenliği STARTTLS ya da SSL yapınız."));
    // A static initialiser runs once, even with several threads calling, which keeps libcurl's
    // global setup from being repeated for each mail.
    static const bool init = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(init);
    std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    if (!curl)
        throw Exception(QStringLiteral("Mail gönderilemedi."));
    CURL *c = curl.get();
    const bool ssl = aAyarlar.Guvenlik == TRaporMailAyarlari::TGuvenlik::Ssl;
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), aAyarlar.Sunucu).arg(aAyarlar.Port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going
    // on in the clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, aAyarlar.Guvenlik == TRaporMailAyarlari::TGuvenlik::Yok ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    // The limit covers the whole transfer, attachment included, not just connecting.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(aAyarlar.ZamanAsimiSn));
    // Keeps libcurl from using signals for its timeouts, which don't suit a program with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_blob ca{};
    if (!aAyarlar.GuvenilenSertifikalar.isEmpty()) {
        ca.data = const_cast<char *>(aAyarlar.GuvenilenSertifikalar.constData());
        ca.len = std::size_t(aAyarlar.GuvenilenSertifikalar.size());
        ca.flags = CURL_BLOB_COPY;
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &ca);
    }
    const QByteArray user = aAyarlar.Kullanici.toUtf8(), pass = aAyarlar.Sifre.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    // Without a sender of its own, the account's user name serves as the address.
    const QString gonderen = aAyarlar.Gonderen.isEmpty() ? aAyarlar.Kullanici : aAyarlar.Gonderen;
    const QByteArray from = "<" + gonderen.toUtf8() + ">", to = "<" + aAlici.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    // libcurl copies string options but not lists, so this one must outlive curl_easy_perform; the
    // same holds for the headers below.
    std::unique_ptr<curl_slist, TCurlFree> rcpt(curl_slist_append(nullptr, to.constData()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    const QByteArray hFrom = "From: " + from, hTo = "To: " + to, hSubject = "Subject: " + baslik(aKonu),
                     hDate = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8(),
                     hId = "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + "@kalmora>";
    curl_slist *h = nullptr;
    for (const QByteArray *line : {&hFrom, &hTo, &hSubject, &hDate, &hId})
        h = curl_slist_append(h, line->constData());
    std::unique_ptr<curl_slist, TCurlFree> headers(h);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, TCurlFree> mime(curl_mime_init(c));
    curl_mimepart *text = curl_mime_addpart(mime.get());
    const QByteArray body = aMetin.toUtf8();
    // The data is copied, and the explicit length lets the attachment below contain zero bytes.
    curl_mime_data(text, body.constData(), std::size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    // With no attachment bytes the mail goes out as text alone, and aEkAdi is ignored.
    if (!aEk.isEmpty()) {
        curl_mimepart *ek = curl_mime_addpart(mime.get());
        curl_mime_data(ek, aEk.constData(), std::size_t(aEk.size()));
        const QByteArray name = aEkAdi.toUtf8();
        curl_mime_filename(ek, name.constData());
        curl_mime_type(ek, "application/pdf");
        curl_mime_encoder(ek, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    // Starts zeroed, so an empty first character means libcurl left no detail and the general text
    // for the code is used.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK)
        throw Exception(QStringLiteral("Mail gönderilemedi: %1")
                            .arg(QString::fromUtf8(*error ? error : curl_easy_strerror(rc))));
}

} // namespace RaporMail
