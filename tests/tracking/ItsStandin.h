#pragma once

// A local HTTPS stand-in of drug tracking and the client's settings for it:
// every operation has its own path, each answered pack by pack
// (ItsPaketKurali: serials starting with "H" refused).

#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/tracking/ItsCevaplayici.h"

#include "common/Hook.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/ItsIslemleriService.h"

#include <QTemporaryDir>
#include <memory>

namespace kalmora::test {

struct TItsStandin {
    QTemporaryDir Klasor;
    TestCertificate Sertifika = TestCertificate::make(Klasor.path());
    std::unique_ptr<ServerThread> Sunucu;
    TItsAyarlari Ayarlar;

    bool Hazir() const { return !Sertifika.certificate.isNull(); }
    CannedServer &server() { return Sunucu->server(); }

    // A fresh server with every operation's path answered pack by pack.
    void Baslat()
    {
        Sunucu = std::make_unique<ServerThread>(Sertifika.serverTls);
        Ayarlar = {};
        Ayarlar.UserName = QStringLiteral("eczane");
        Ayarlar.Password = QStringLiteral("gizli");
        Ayarlar.GLN = QStringLiteral("8680000000099");
        Ayarlar.ItsBaseUrl = server().url(QStringLiteral("/"));
        Ayarlar.ItsToken = QStringLiteral("eski");
        Ayarlar.Alis = QStringLiteral("alis");
        Ayarlar.Satis = QStringLiteral("satis");
        Ayarlar.SatisIade = QStringLiteral("satisiade");
        Ayarlar.AlisIade = QStringLiteral("alisiade");
        Ayarlar.Devir = QStringLiteral("devir");
        Ayarlar.Deaktivasyon = QStringLiteral("deaktivasyon");
        for (QString *k : {&Ayarlar.Dogrulama, &Ayarlar.DevirIptal, &Ayarlar.DeaktivasyonIptal})
            *k = QStringLiteral("islem");
        server().setAnswer(QStringLiteral("/token/app/token"), {200, R"({"token":"yeni"})"});
        for (const char *yol : {"/alis", "/satis", "/satisiade", "/alisiade", "/devir", "/deaktivasyon"})
            server().setResponder(QString::fromLatin1(yol), ItsPaketKurali);
    }
    void Durdur() { Sunucu.reset(); }

    std::unique_ptr<TItsIslemleriService> Istemci()
    {
        TItsOrtami o;
        o.AyarlariYukle = [this] { return Ayarlar; };
        o.TokenKaydet = [this](const QString &t) { Ayarlar.ItsToken = t; };
        o.GuvenilenSertifikalar = {Sertifika.certificate};
        o.ZamanAsimiMs = 10000;
        return std::make_unique<TItsIslemleriService>(o);
    }
    // This stand-in's client as the program's ITS client, for as long as the registration lives.
    THookRegistration IstemciKur()
    {
        return TakipIstemcileri::ItsIslemleriServiceFactory.Install(
            [this]() -> std::unique_ptr<IItsIslemleriService> { return Istemci(); });
    }
    // The operations' paths asked, in order (the log-in left out).
    QStringList Yollar()
    {
        QStringList r;
        for (const auto &[yol, govde] : server().requestLog())
            if (!yol.startsWith(QLatin1String("/token")))
                r << yol;
        return r;
    }
    // Each request (the log-in left out) as its path and its packs' serials: "/alis:S1,S2".
    QStringList Istekler()
    {
        QStringList r;
        for (const auto &[yol, govde] : server().requestLog()) {
            if (yol.startsWith(QLatin1String("/token")))
                continue;
            QStringList sn;
            for (const QJsonValue &v : ItsUrunleri(govde))
                sn << v.toObject().value(QLatin1String("sn")).toString();
            r << yol + u':' + sn.join(u',');
        }
        return r;
    }
};

} // namespace kalmora::test
