/*
 * Lets a test drive the real service client against answers the test chooses itself. A test sets
 * the answers per address first, then makes a client, whose settings carry the running server's
 * address and whose accounts and tokens come from the in-memory parameters. What the client sent
 * is then read from the server's record and split into form fields for comparison. Tokens the
 * client stores land in the same parameters object, so a test can check both their values and how
 * often they were written.
 */
#pragma once

// The drug-information service stood in for by an HTTPS server on
// 127.0.0.1, with the accounts kept in memory.

#include "druginfo/VademecumService.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QMap>
#include <QUrl>

#include <future>
#include <memory>

namespace kalmora::test {

// The pharmacy parameters' accounts in memory; counts the token writes.
class BellekParametreleri : public IVademecumParametreleri {
public:
    TVademecumHesabi H;
    int Yazilan = 0;
    TVademecumHesabi Oku() override { return H; }
    void TokenYaz(TVademecumHesapTuru aHesap, const QString &aToken, const QString &aIframeToken) override
    {
        ++Yazilan;
        // Three accounts each keep a token of their own. The iframe token is stored for Eczane
        // only; for Veri and Kayit the argument is dropped, so a write for them leaves the earlier
        // iframe token as it was.
        switch (aHesap) {
        case TVademecumHesapTuru::Veri:
            H.VeriToken = aToken;
            break;
        case TVademecumHesapTuru::Kayit:
            H.KayitToken = aToken;
            break;
        case TVademecumHesapTuru::Eczane:
            H.Token = aToken;
            H.IframeToken = aIframeToken;
            break;
        }
    }
};

// Runs a synchronous client call off the test's (GUI) thread and waits.
template <class F>
auto isci(F aIs) -> decltype(aIs())
{
    // The async policy forces a new thread; the default policy could defer the call and run it
    // inside get() on the waiting thread. get() also rethrows what the call threw, so a test can
    // catch it as if it had called directly.
    return std::async(std::launch::async, std::move(aIs)).get();
}

class VademecumStandin {
public:
    static inline const QString Yol = QStringLiteral("/v1/");
    static inline const QString AppId = QStringLiteral("0123456789abcdef0123456789abcdef");

    BellekParametreleri Parametreler;

    VademecumStandin() : FSunucu(TestCertificate::processWide().serverTls)
    {
        Parametreler.H.KullaniciAdi = QStringLiteral("eczane");
        Parametreler.H.Sifre = QStringLiteral("gizli");
    }

    CannedServer &server() { return FSunucu.server(); }

    TVademecumAyarlari ayarlar()
    {
        TVademecumAyarlari a;
        // Taken from the running server, so the address exists only once the server member is
        // built. Yol is also put before each address the answers are set under, which keeps client
        // and answers on one prefix.
        a.ApiAdresi = server().url(Yol);
        a.UrunSayfasiAdresi = QStringLiteral("https://urun.example.com");
        a.ApplicationId = AppId;
        a.VeriKullaniciAdi = QStringLiteral("veri");
        a.VeriSifresi = QStringLiteral("vsifre");
        a.KayitKullaniciAdi = QStringLiteral("kayit");
        a.KayitSifresi = QStringLiteral("ksifre");
        return a;
    }
    std::unique_ptr<TVademecumService> client() { return std::make_unique<TVademecumService>(ayarlar(), Parametreler); }

    // Sets the standing answer for an address. aKaynak includes the query, so two searches that
    // differ only in barcode can have different answers.
    void cevap(const QString &aKaynak, const QByteArray &aGovde, int aDurum = 200)
    {
        CannedServer::Answer a;
        a.status = aDurum;
        a.body = aGovde;
        a.contentType = "application/json";
        server().setAnswer(Yol + aKaynak, a);
    }
    // Queues an answer that is served before the standing one. Queue a 401 and set a 200 with
    // cevap, and the first request is refused while its retry succeeds.
    void sirala(const QString &aKaynak, const QByteArray &aGovde, int aDurum = 200)
    {
        CannedServer::Answer a;
        a.status = aDurum;
        a.body = aGovde;
        a.contentType = "application/json";
        server().enqueue(Yol + aKaynak, a);
    }

    // The fields of a URL-encoded form body, decoded.
    static QMap<QString, QString> alanlar(const QByteArray &aGovde)
    {
        QMap<QString, QString> m;
        for (const QByteArray &p : aGovde.split('&')) {
            const qsizetype i = p.indexOf('=');
            // A repeated name keeps its last value, and a part without an equals sign is left out.
            // "a=1&b&a=2" gives just a = 2. Percent codes are decoded, but a plus sign stays a
            // plus sign.
            if (i >= 0)
                m.insert(QUrl::fromPercentEncoding(p.left(i)), QUrl::fromPercentEncoding(p.mid(i + 1)));
        }
        return m;
    }
    static QStringList alanAdlari(const QByteArray &aGovde)
    {
        QStringList l;
        for (const QByteArray &p : aGovde.split('&'))
            l << QUrl::fromPercentEncoding(p.left(p.indexOf('=')));
        return l;
    }

    static QByteArray EtkilesimCevabi()
    {
        // Four of the six lists hold one entry and two are empty, so a reader meets both cases.
        // The warning has priority 2, the other three priority 1.
        return R"({"success":true,"data":{
            "productWarning":[{"product":{"id":1,"name":"A","barcode":"1"},"color":{"id":2,"name":"Orta","htmlCode":"#ffaa00","priority":2},"description":"uyarı"}],
            "productInteraction":[{"product":{"id":1,"name":"A","barcode":"1"},"affectingProduct":{"id":2,"name":"B","barcode":"2"},
                                   "color":{"id":1,"name":"Ciddi","htmlCode":"#ff0000","priority":1},"description":"etkileşim"}],
            "productNutritionInteraction":[{"product":{"id":1,"name":"A","barcode":"1"},"affectingNutrition":{"id":7,"name":"Greyfurt"},
                                   "color":{"id":1,"name":"Ciddi","htmlCode":"#ff0000","priority":1},"description":"besin"}],
            "productICDInteraction":[{"product":{"id":1,"name":"A","barcode":"1"},"affectingICDCode":{"id":9,"name":"J10-1","description":"grip","branchOf":"null"},
                                   "color":{"id":1,"name":"Ciddi","htmlCode":"#ff0000","priority":1},"description":"tanı"}],
            "productPatientCharacteristicInteraction":[],
            "productSymptomInteraction":[]}})";
    }

    static QByteArray OneriCevabi()
    {
        // Two campaigns give two and one suggestions, three in all. The third has no info, weight
        // or colours, and the second rule has no products, so readers must cope with absent fields
        // and an empty group.
        return R"({"success":true,"data":{
            "recommendation":[
              {"campaign":{"type":{"id":1}},"productOtcRecommendation":[
                 {"product":{"id":11,"name":"A","barcode":"1"},"productRecommendation":{"product":{"id":21,"name":"Öneri 1","barcode":"21"},"info":"bilgi 1","weight":"1","textColor":"#000000","backgroundColor":"#ffffff"}},
                 {"product":{"id":12,"name":"B","barcode":"2"},"productRecommendation":{"product":{"id":22,"name":"Öneri 2","barcode":"22"},"info":"bilgi 2","weight":"2","textColor":"#000000","backgroundColor":"#ffffff"}}]},
              {"campaign":{"type":{"id":2}},"productOtcRecommendation":[
                 {"product":{"id":13,"name":"C","barcode":"3"},"productRecommendation":{"product":{"id":23,"name":"Öneri 3","barcode":"23"}}}]}],
            "sut":{"labasaba":[
              {"info":"kural","products":[{"product":{"id":31,"name":"L1","barcode":"31"},"description":"d1"},{"product":{"id":32,"name":"L2","barcode":"32"},"description":"d2"}]},
              {"info":"boş","products":[]}]}}})";
    }

private:
    ServerThread FSunucu;
};

} // namespace kalmora::test
