#pragma once

// Cetas stood in for by an HTTPS server on 127.0.0.1, with the shared login
// kept in memory.

#include "sgk/CetasService.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <future>
#include <memory>

namespace kalmora::test {

// The pharmacy parameters' identity number and token in memory.
class BellekCetasOturumu : public ICetasOturumu {
public:
    TCetasOturumBilgisi O{QStringLiteral("11111111110"), QStringLiteral("eski-token")};
    int Okunan = 0, Yazilan = 0;
    TCetasOturumBilgisi Oku() override
    {
        ++Okunan;
        return O;
    }
    void TokenYaz(const QString &aToken) override
    {
        ++Yazilan;
        O.Token = aToken;
    }
};

// Runs a synchronous client call off the test's thread and waits.
template <class F>
auto isciyle(F aIs) -> decltype(aIs())
{
    return std::async(std::launch::async, std::move(aIs)).get();
}

class CetasStandin {
public:
    static inline const QString Yol = QStringLiteral("/cetas/api/v1.0/");

    BellekCetasOturumu Oturum;

    // It keeps its connections open as the service's server does: the
    // client's calls go over its one kept channel.
    CetasStandin() : FSunucu(TestCertificate::processWide().serverTls) { FSunucu.server().keepAlive = true; }

    CannedServer &server() { return FSunucu.server(); }

    TCetasAyarlari ayarlar()
    {
        TCetasAyarlari a;
        a.Adres = server().url(Yol);
        a.Kullanici = QStringLiteral("eczane@example.com");
        a.Sifre = QStringLiteral("hesap-sifresi");
        a.GuvenilenSertifikalar = {TestCertificate::processWide().certificate};
        a.ZamanAsimiMs = 10000;
        return a;
    }
    std::unique_ptr<TCetasService> client() { return std::make_unique<TCetasService>(ayarlar(), Oturum); }

    static CannedServer::Answer json(const QByteArray &aGovde, int aDurum = 200)
    {
        CannedServer::Answer a;
        a.status = aDurum;
        a.body = aGovde;
        a.contentType = "application/json; charset=utf-8";
        return a;
    }
    void cevap(const QString &aKaynak, const QByteArray &aGovde, int aDurum = 200)
    {
        server().setAnswer(Yol + aKaynak, json(aGovde, aDurum));
    }
    void sirala(const QString &aKaynak, const QByteArray &aGovde, int aDurum = 200)
    {
        server().enqueue(Yol + aKaynak, json(aGovde, aDurum));
    }
    // A login that succeeds with aToken.
    void girisBasarili(const QString &aToken = QStringLiteral("yeni-token"))
    {
        cevap(QStringLiteral("token/authenticate"),
              QStringLiteral(R"({"status":1,"aciklama":"Giriş başarılı","data":{"eczaciID":7,"eczaciTCKN":"11111111110",)"
                             R"("ad":"AYŞE","soyad":"YILMAZ","email":"eczane@example.com","parola":"x","iskonto":2.5,)"
                             R"("cezaevleri":[{"id":3}],"token":"%1","durum":1}})")
                  .arg(aToken)
                  .toUtf8());
    }
    int sayi(const QString &aKaynak) { return server().requestCount(Yol + aKaynak); }
    // The bodies sent to a resource, in order.
    QList<QByteArray> govdeler(const QString &aKaynak)
    {
        QList<QByteArray> l;
        for (const auto &[yol, govde] : server().requestLog())
            if (yol == Yol + aKaynak)
                l << govde;
        return l;
    }
    // The Authorization headers sent to a resource, in order.
    QList<QByteArray> yetkiler(const QString &aKaynak)
    {
        QList<QByteArray> l;
        for (const QByteArray &r : server().rawRequests()) {
            if (QString::fromLatin1(r.split(' ').value(1)) != Yol + aKaynak)
                continue;
            const QByteArray bas = r.left(r.indexOf("\r\n\r\n"));
            QByteArray deger;
            for (const QByteArray &satir : bas.split('\n'))
                if (satir.toLower().startsWith("authorization:"))
                    deger = satir.mid(14).trimmed();
            l << deger;
        }
        return l;
    }

private:
    ServerThread FSunucu;
};

} // namespace kalmora::test
