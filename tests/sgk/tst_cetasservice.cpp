// The Cetas client against a stand-in on 127.0.0.1: the envelope, the
// shared login and its one renewal, writes never sent twice, the bodies.

#include "tests/sgk/CetasStandin.h"

#include "common/ApplicationExceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kalmora::test;

namespace {

// These paths serve two purposes: they are the keys under which CetasStandin is given answers and
// asked for counts, bodies and Authorization values, and, put after CetasStandin::Yol, they form
// the full path on the server, as yonlendirmeIzlenmez does.
const QString kHak = QStringLiteral("hukumlu/HukumluHakSahipligi");
const QString kIlacHak = QStringLiteral("hukumlu/HukumluIlacHakedis");
const QString kGiris = QStringLiteral("token/authenticate");
const QString kKayit = QStringLiteral("recete/ReceteKayit");
const QString kFaturaListe = QStringLiteral("fatura/FaturaToplamListesi");

// Text that is not a JSON object gives an empty object here, so a wrong or missing body shows up
// as a failed comparison and not as a crash.
QJsonObject nesne(const QByteArray &aGovde)
{
    return QJsonDocument::fromJson(aGovde).object();
}

// Builds a prescription with aSatir lines and aKarekod packs on each line. The values are fixed,
// because the whole-text comparison in receteGovdesiBaytlari depends on them; a change here has to
// be carried over there. The date has midnight as its time, which the magistral body writes out as
// 00:00:00.
TReqReceteDto recete(int aSatir, int aKarekod, const QString &aHekim = QStringLiteral("AHMET KAYA"))
{
    TReqReceteDto r;
    r.OtomasyonId = 4;
    r.ReceteNo = QStringLiteral("2QX4T7A");
    r.HekimAdSoyad = aHekim;
    r.Kurum = QStringLiteral("ANKARA CEZAEVİ");
    r.Tckn = QStringLiteral("22222222220");
    r.ReceteTarih = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    r.Rapor = true;
    for (int i = 0; i < aSatir; ++i) {
        TReqReceteIlacDto l;
        l.Barkod = QStringLiteral("86990000%1").arg(i, 5, 10, QLatin1Char('0'));
        l.ReceteBarkod = l.Barkod;
        // Runs 1, 2, 3 and then 1 again, so neighbouring lines differ in quantity.
        l.Adet = 1 + i % 3;
        l.Periyot = 1;
        l.PeriyotTipi = QStringLiteral("GUN");
        l.DozAdeti = 2;
        l.DozMiktari = 1.5;
        l.PeriyotTipId = 1;
        for (int k = 0; k < aKarekod; ++k)
            l.ReceteKarekodDtoList.push_back({QStringLiteral("01%1211%2").arg(l.Barkod).arg(i * 10 + k),
                                              QStringLiteral("ITS-1"), QStringLiteral("ITS-1"), QStringLiteral("ITS-1"),
                                              QStringLiteral("S"), true});
        r.ReceteIlacDtoList.push_back(std::move(l));
    }
    return r;
}

} // namespace

class TestCetasService : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: zarf runs once for each row that zarf_data adds, and the
    // same holds for the other _data slots. Renaming one of a pair without the other breaks the
    // link.
    void zarf_data();
    void zarf();
    void bosCevapBirGirisBirTekrar();
    void bosCevapHepBosKalirsaBirKezTekrarlanir();
    void girisBasarisizsaGirisinCevabi();
    void okunamayanYazmaTekrarlanmaz_data();
    void okunamayanYazmaTekrarlanmaz();
    void reddedilenYazmaYeniGirisleBirKezGider();
    void receteGovdesi();
    void receteGovdesiBaytlari_data();
    void receteGovdesiBaytlari();
    void receteSorguSonBaslikTumSatirlar();
    void urunBilgisi_data();
    void urunBilgisi();
    void faturaById_data();
    void faturaById();
    void hesapYoksaHicGonderilmez();
    void basligaGirmeyenToken();
    void yonlendirmeIzlenmez();
    void adresDenetimi_data();
    void adresDenetimi();
    void arayuzIsParcacigindaCalismaz();
};

// What a read makes of the service's envelopes.
void TestCetasService::zarf_data()
{
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<bool>("hakEdis");

    // Holds the data member without the outer braces, so that rows can splice it in after
    // different forms of status.
    const QByteArray veri = R"("data":{"hukumlu_tckn":"22222222220","hukumlu_ad":"ALİ","hukumlu_soyad":"VELİ",)"
                            R"("cezaevi":"ANKARA CEZAEVİ","il":"ANKARA","ilce":"SİNCAN","cezaevi_id":42,"hakedis":true})";
    QTest::newRow("başarılı") << QByteArray("{\"status\":1,\"aciklama\":\"Tamam\"," + veri + "}") << 1
                              << QStringLiteral("Tamam") << true;
    // A status sent as text counts like the number, and a missing aciklama gives an empty text,
    // not an error.
    QTest::newRow("status metin") << QByteArray("{\"status\":\"1\"," + veri + "}") << 1 << QString() << true;
    // When both are sent, title wins over aciklama.
    QTest::newRow("title ile ret") << QByteArray(R"({"status":0,"aciklama":"a","title":"Hükümlü bulunamadı"})") << 0
                                   << QStringLiteral("Hükümlü bulunamadı") << false;
    // Without a status the result is unreadable, but the service's own explanation is still handed
    // on.
    QTest::newRow("status yok") << QByteArray(R"({"aciklama":"Sunucu hatası"})") << CetasDurumOkunamadi
                                << QStringLiteral("Sunucu hatası") << false;
    // Status 1 alone is not success for a call that needs data: with data null the result turns
    // from 1 to CetasDurumOkunamadi.
    QTest::newRow("data null") << QByteArray(R"({"status":1,"data":null})") << CetasDurumOkunamadi
                               << QStringLiteral("Cetas cevabında beklenen bilgi (data) yok.") << false;
    QTest::newRow("dizi cevap") << QByteArray(R"([{"status":1}])") << CetasDurumOkunamadi
                                << QStringLiteral("Cetas cevabı okunamadı: beklenen JSON nesnesi gelmedi.") << false;
    QTest::newRow("status tam sayı değil")
        << QByteArray(R"({"status":"evet"})") << CetasDurumOkunamadi
        << QStringLiteral("Cetas cevabındaki \"status\" tam sayı olarak okunamadı.") << false;
    // The data says hakedis true, yet the expected value is false: one required number missing
    // makes the whole answer unreadable, and no half-filled entitlement comes out. The identity
    // number is missing as well, but the message names cezaevi_id.
    QTest::newRow("eksik üye") << QByteArray(R"({"status":1,"data":{"hukumlu_ad":"ALİ","hakedis":true}})")
                               << CetasDurumOkunamadi
                               << QStringLiteral("Cetas cevabındaki \"cezaevi_id\" tam sayı olarak okunamadı.") << false;
}

void TestCetasService::zarf()
{
    QFETCH(QByteArray, govde);
    QFETCH(int, status);
    QFETCH(QString, aciklama);
    QFETCH(bool, hakEdis);
    CetasStandin s;
    s.cevap(kHak, govde);
    auto c = s.client();
    // The call has to go through isciyle, because the client throws when it is called directly on
    // the test's thread, as arayuzIsParcacigindaCalismaz checks.
    const auto r = isciyle([&] { return c->HukumluHakSahipligi(QStringLiteral("22222222220"), QString()); });
    QCOMPARE(r->Status, status);
    QCOMPARE(r->Aciklama, aciklama);
    QCOMPARE(r->HakEdis, hakEdis);
    if (status == 1) {
        QCOMPARE(r->Il, QStringLiteral("ANKARA"));
        QCOMPARE(r->Ilce, QStringLiteral("SİNCAN"));
        QCOMPARE(r->CezaEviId, 42);
    }
    // Every row is well-formed JSON, and that brings no login even when the envelope cannot be
    // used. An empty or HTML body does bring one, as the next tests show.
    QCOMPARE(s.sayi(kGiris), 0);
    QCOMPARE(s.sayi(kHak), 1);
    // The token of the shared login went as the bearer, and the body as asked.
    QCOMPARE(s.yetkiler(kHak).value(0), QByteArray("Bearer eski-token"));
    QCOMPARE(nesne(s.govdeler(kHak).value(0)),
             (QJsonObject{{QStringLiteral("HukumluTCKN"), QStringLiteral("22222222220")}, {QStringLiteral("Barkod"), QString()}}));
}

void TestCetasService::bosCevapBirGirisBirTekrar()
{
    CetasStandin s;
    // The queued empty answer is used up by the first request; the repeat then gets the standing
    // answer set with cevap.
    s.sirala(kIlacHak, QByteArray());
    // Here hakedis is the number 1 and still has to be read as true, and the explanation sits
    // inside data, not beside status.
    s.cevap(kIlacHak, R"({"status":1,"data":{"hukumlu_tckn":"2","barkod":"8699","aciklama":"Verilebilir",)"
                      R"("hakedis_kod":1,"cezaevi_id":42,"hakedis":1}})");
    s.girisBasarili();
    auto c = s.client();
    const auto r = isciyle([&] { return c->HukumluIlacHakedis(QStringLiteral("22222222220"), QStringLiteral("8699")); });
    QCOMPARE(r->Status, 1);
    QVERIFY(r->HakEdis);
    QCOMPARE(r->Aciklama, QStringLiteral("Verilebilir"));
    QCOMPARE(s.sayi(kGiris), 1);
    QCOMPARE(s.sayi(kIlacHak), 2);
    // The same request again, with the new token; the token is shared.
    const QList<QByteArray> g = s.govdeler(kIlacHak);
    // Equal bodies show that the repeat changes nothing but the token.
    QCOMPARE(g.value(0), g.value(1));
    QCOMPARE(s.yetkiler(kIlacHak), (QList<QByteArray>{"Bearer eski-token", "Bearer yeni-token"}));
    // One renewal has to reach three places: it is stored once, it replaces the token in the
    // shared login, and the client that renewed it holds it too.
    QCOMPARE(s.Oturum.Yazilan, 1);
    QCOMPARE(s.Oturum.O.Token, QStringLiteral("yeni-token"));
    QCOMPARE(c->Token, QStringLiteral("yeni-token"));
    // The login carried the account and the pharmacist's identity number,
    // without a bearer.
    QCOMPARE(nesne(s.govdeler(kGiris).value(0)),
             (QJsonObject{{QStringLiteral("Email"), QStringLiteral("eczane@example.com")},
                          {QStringLiteral("Parola"), QStringLiteral("hesap-sifresi")},
                          {QStringLiteral("EczaciTCKN"), QStringLiteral("11111111110")}}));
    // The old token must not go along with the login; value(0) would give the same empty text if
    // there were no entry, but the body compared above proves that the request arrived.
    QCOMPARE(s.yetkiler(kGiris).value(0), QByteArray());
}

void TestCetasService::bosCevapHepBosKalirsaBirKezTekrarlanir()
{
    CetasStandin s;
    // A standing answer this time, so the repeat is empty as well. The login itself succeeds,
    // which leaves the limit of one repeat as the reason for stopping: two requests, one login,
    // then an unreadable result and no loop.
    s.cevap(kHak, QByteArray());
    s.girisBasarili();
    auto c = s.client();
    const auto r = isciyle([&] { return c->HukumluHakSahipligi(QStringLiteral("2"), QString()); });
    QCOMPARE(r->Status, CetasDurumOkunamadi);
    QVERIFY(!r->Aciklama.isEmpty());
    QCOMPARE(s.sayi(kGiris), 1);
    QCOMPARE(s.sayi(kHak), 2);
}

void TestCetasService::girisBasarisizsaGirisinCevabi()
{
    CetasStandin s;
    // An HTML page in place of JSON leads to a login just as an empty body does.
    s.cevap(kHak, "<html>oturum</html>");
    s.cevap(kGiris, R"({"status":0,"title":"E-posta ya da parola hatalı"})");
    auto c = s.client();
    const auto r = isciyle([&] { return c->HukumluHakSahipligi(QStringLiteral("2"), QString()); });
    // The refusal of the login becomes the result of the read, status 0 and title included, so the
    // user sees why it failed. The read is not repeated, and the old token stays in the shared
    // login because nothing replaced it.
    QCOMPARE(r->Status, 0);
    QCOMPARE(r->Aciklama, QStringLiteral("E-posta ya da parola hatalı"));
    QCOMPARE(s.sayi(kHak), 1);
    QCOMPARE(s.Oturum.Yazilan, 0);
    QCOMPARE(s.Oturum.O.Token, QStringLiteral("eski-token"));
}

// A write whose answer cannot be read may have been done: never again.
void TestCetasService::okunamayanYazmaTekrarlanmaz_data()
{
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("http");
    QTest::addColumn<QString>("neden");
    // The neden column holds the start of the message. It depends on what could be learned: the
    // HTTP status, a general text for an empty body, the service's own aciklama, or the missing
    // data.
    QTest::newRow("HTML 502") << QByteArray("<html><body>Bad Gateway</body></html>") << 502
                              << QStringLiteral("Cetas servisi isteği geri çevirdi (HTTP 502).");
    QTest::newRow("boş 200") << QByteArray() << 200 << QStringLiteral("Cetas'ın cevabı okunamadı.");
    QTest::newRow("status yok") << QByteArray(R"({"aciklama":"İşleniyor"})") << 200 << QStringLiteral("İşleniyor");
    QTest::newRow("status 1 veri yok") << QByteArray(R"({"status":1,"data":null})") << 200
                                       << QStringLiteral("Cetas cevabında beklenen bilgi (data) yok.");
}

void TestCetasService::okunamayanYazmaTekrarlanmaz()
{
    QFETCH(QByteArray, govde);
    QFETCH(int, http);
    QFETCH(QString, neden);
    CetasStandin s;
    s.cevap(kKayit, govde, http);
    s.girisBasarili();
    auto c = s.client();
    const TReqReceteDto istek = recete(2, 1);
    const auto r = isciyle([&] { return c->ReceteKaydet(istek); });
    QCOMPARE(r->Status, CetasDurumOkunamadi);
    QVERIFY(!r->ReceteKayit);
    // The message has two parts, the reason first and then the advice to check at Cetas, since the
    // client cannot know whether the prescription was recorded. Hence startsWith for one and
    // contains for the other.
    QVERIFY2(r->Aciklama.startsWith(neden), qPrintable(r->Aciklama));
    QVERIFY2(r->Aciklama.contains(QStringLiteral("Cetas'tan kontrol edin")), qPrintable(r->Aciklama));
    QCOMPARE(s.sayi(kKayit), 1);
    // No login either: the same empty body that makes a read log in and repeat ends a write at
    // once.
    QCOMPARE(s.sayi(kGiris), 0);
}

// A refused token means nothing was done: one new login, the write once more.
void TestCetasService::reddedilenYazmaYeniGirisleBirKezGider()
{
    CetasStandin s;
    // The 401 is what sets this case apart from the unreadable ones. The body is valid JSON
    // without a status, which on its own would end as unreadable without a second request.
    s.sirala(kKayit, R"({"message":"Unauthorized"})", 401);
    // The flag recete_karekod_kayit comes as the text "true" among real booleans and must still be
    // read as true. There are two explanations, and the inner one, "Reçete kaydedildi", is the one
    // expected in the result.
    s.cevap(kKayit, R"({"status":1,"aciklama":"Kaydedildi","data":{"recete_id":9001,"recete_kayit":true,)"
                    R"("recete_kontrol":true,"recete_ilac_kayit":true,"recete_karekod_kayit":"true",)"
                    R"("recete_kayit_silme":false,"silme_aciklama":"","aciklama":"Reçete kaydedildi"}})");
    s.girisBasarili();
    auto c = s.client();
    const TReqReceteDto istek = recete(1, 1);
    const auto r = isciyle([&] { return c->ReceteKaydet(istek); });
    QCOMPARE(r->Status, 1);
    QVERIFY(r->ReceteKayit);
    QVERIFY(r->ReceteKarekodKayit);
    QCOMPARE(r->ReceteId, 9001);
    QCOMPARE(r->Aciklama, QStringLiteral("Reçete kaydedildi"));
    QCOMPARE(s.sayi(kGiris), 1);
    QCOMPARE(s.sayi(kKayit), 2);
}

void TestCetasService::receteGovdesi()
{
    // Quotes of both kinds, a semicolon and a closing tag have to come back unchanged after
    // parsing, which shows that the text is escaped as JSON and not altered.
    const QString ad = QStringLiteral("O'NEIL \"KAYA\";</script>");
    TReqReceteDto r = recete(3, 2, ad);
    // Emptying the middle line leaves a gap in the packs: 3 lines of 2 make 6, less 2 leaves 4.
    r.ReceteIlacDtoList[1].ReceteKarekodDtoList.clear();
    const QJsonObject o = nesne(TCetasService::ReceteGovdesi(r));
    // QJsonObject returns its keys sorted, so this checks which members there are and not the
    // order in which they were written.
    QCOMPARE(o.keys(), (QStringList{QStringLiteral("Recete"), QStringLiteral("ReceteIlac"), QStringLiteral("ReceteKarekod")}));
    const QJsonObject b = o.value(QStringLiteral("Recete")).toObject();
    QCOMPARE(b.value(QStringLiteral("HekimAdSoyad")).toString(), ad);
    QCOMPARE(b.value(QStringLiteral("ReceteTarih")).toString(), QStringLiteral("2024-03-15"));
    QCOMPARE(b.value(QStringLiteral("TCKN")).toString(), QStringLiteral("22222222220"));
    QCOMPARE(b.value(QStringLiteral("OtomasyonId")).toInt(), 4);
    QVERIFY(b.value(QStringLiteral("Rapor")).toBool());
    const QJsonArray ilaclar = o.value(QStringLiteral("ReceteIlac")).toArray();
    QCOMPARE(ilaclar.size(), 3);
    QCOMPARE(ilaclar.at(2).toObject().value(QStringLiteral("DozMiktari")).toDouble(), 1.5);
    // The member is called PeriyotTipId in the structure but goes out as PeriyotTipiId.
    QCOMPARE(ilaclar.at(2).toObject().value(QStringLiteral("PeriyotTipiId")).toInt(), 1);
    QVERIFY(!ilaclar.at(0).toObject().contains(QStringLiteral("ReceteKarekod")));
    // The packs of every line in one flat list, line after line.
    const QJsonArray karekodlar = o.value(QStringLiteral("ReceteKarekod")).toArray();
    QCOMPARE(karekodlar.size(), 4);
    // With the middle line empty, entries 0 and 1 come from the first line, so entry 2 is the
    // first pack of the third.
    QCOMPARE(karekodlar.at(2).toObject().value(QStringLiteral("Karekod")).toString(),
             r.ReceteIlacDtoList[2].ReceteKarekodDtoList[0].Karekod);
    QVERIFY(karekodlar.at(3).toObject().value(QStringLiteral("KontrolEdildi")).toBool());

    // No lines: two empty lists.
    const QJsonObject bos = nesne(TCetasService::ReceteGovdesi(recete(0, 0)));
    QCOMPARE(bos.value(QStringLiteral("ReceteIlac")).toArray().size(), 0);
    // toArray also gives an empty array for an absent member, so isArray is what proves that the
    // list was sent.
    QVERIFY(bos.value(QStringLiteral("ReceteKarekod")).isArray());

    // The magistral prescription: no lines, its date as month-day-year with the time.
    const QJsonObject m = nesne(TCetasService::MajistralGovdesi(r, QStringLiteral("MJ-77")));
    // The prescription r still has its three lines here; the keys show that they are left out.
    QCOMPARE(m.keys(), (QStringList{QStringLiteral("Recete"), QStringLiteral("majistral_kod")}));
    QCOMPARE(m.value(QStringLiteral("Recete")).toObject().value(QStringLiteral("ReceteTarih")).toString(),
             QStringLiteral("03-15-2024 00:00:00"));
    QCOMPARE(m.value(QStringLiteral("majistral_kod")).toString(), QStringLiteral("MJ-77"));
}

// The body byte for byte as the JSON document of the same members writes it
// (Compact): one small prescription as a fixed text, and the edge cases of
// texts and numbers against the document itself.
namespace {
// Builds the expected body with Qt's own JSON writer. QJsonObject keeps its keys sorted, so the
// order of the pairs below does not matter, but the client has to write its members alphabetically
// at every level to match. A member added to the body has to be added here and in the fixed text
// too.
QByteArray belgeIle(const TReqReceteDto &r)
{
    QJsonArray ilaclar, karekodlar;
    for (const TReqReceteIlacDto &l : r.ReceteIlacDtoList) {
        ilaclar.append(QJsonObject{{"Barkod", l.Barkod}, {"Adet", l.Adet}, {"Periyot", l.Periyot},
                                   {"PeriyotTipi", l.PeriyotTipi}, {"DozAdeti", l.DozAdeti},
                                   {"DozMiktari", l.DozMiktari}, {"PeriyotTipiId", l.PeriyotTipId},
                                   {"ReceteBarkod", l.ReceteBarkod}});
        for (const TReqReceteKarekodDto &k : l.ReceteKarekodDtoList)
            karekodlar.append(QJsonObject{{"Karekod", k.Karekod}, {"ITSYanitKodu", k.ItsYanitKodu},
                                          {"ITSBildirimID", k.ITSBildirimID}, {"ITSYanit", k.ITSYanit},
                                          {"BildirimSekli", k.BildirimSekli}, {"KontrolEdildi", k.KontrolEdildi}});
    }
    const QJsonObject baslik{{"OtomasyonId", r.OtomasyonId}, {"ReceteNo", r.ReceteNo}, {"HekimAdSoyad", r.HekimAdSoyad},
                             {"Kurum", r.Kurum}, {"TCKN", r.Tckn},
                             {"ReceteTarih", r.ReceteTarih.date().toString(QStringLiteral("yyyy-MM-dd"))}, {"Rapor", r.Rapor}};
    return QJsonDocument(QJsonObject{{"Recete", baslik}, {"ReceteIlac", ilaclar}, {"ReceteKarekod", karekodlar}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

void TestCetasService::receteGovdesiBaytlari_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<double>("doz");
    QTest::addColumn<bool>("rapor");
    QTest::newRow("plain") << QStringLiteral("AHMET KAYA") << 1.5 << true;
    QTest::newRow("quotes, slash, tags") << QStringLiteral("O'NEIL \"KAYA\" \\ / ;</script>") << 1.0 << false;
    // JSON demands an escape for characters below 0x20; 0x01 and 0x1f have no short form such as
    // \n, while 0x7f lies outside that range.
    QTest::newRow("control characters") << QStringLiteral("A\tB\nC\rD\bE\fF") + QChar(0x01) + QChar(0x1f) + QChar(0x7f)
                                        << 0.1 << true;
    // U+1F48A does not fit one QChar: it is held as the pair 0xd83d 0xdc8a and becomes four bytes
    // in UTF-8.
    QTest::newRow("Turkish letters, euro, pair") << QStringLiteral("ŞÜKRÜ ĞİÖÇ ı € ") + QString::fromUcs4(U"\U0001F48A")
                                                 << 123456.789 << true;
    // The two halves of that same pair, kept apart by an x so that neither has a partner. The dose
    // 2.0 / 3 has no finite decimal form, so the number of digits written matters.
    QTest::newRow("lone surrogates") << QString(QChar(0xd83d)) + QStringLiteral("x") + QChar(0xdc8a) << 2.0 / 3 << true;
    QTest::newRow("large and small numbers") << QString() << 1e16 << false;
    QTest::newRow("tiny") << QStringLiteral("x") << 1e-7 << false;
    QTest::newRow("negative") << QStringLiteral("x") << -0.25 << false;
    // JSON has no notation for this value, and Qt's writer puts null in its place; the client has
    // to do the same.
    QTest::newRow("not a number") << QStringLiteral("x") << qQNaN() << false;
}

void TestCetasService::receteGovdesiBaytlari()
{
    QFETCH(QString, ad);
    QFETCH(double, doz);
    QFETCH(bool, rapor);
    TReqReceteDto r = recete(3, 2, ad);
    r.Rapor = rapor;
    // The difficult text goes into the header twice and into one pack, so the escaping is checked
    // at two levels of the body.
    r.Kurum = ad;
    // A line without packs between two that have some tests the commas of the flat list: none may
    // be doubled or missing where the second line adds nothing.
    r.ReceteIlacDtoList[1].ReceteKarekodDtoList.clear();
    r.ReceteIlacDtoList[2].DozMiktari = doz;
    r.ReceteIlacDtoList[2].ReceteKarekodDtoList[1].ITSYanit = ad;
    QCOMPARE(TCetasService::ReceteGovdesi(r), belgeIle(r));
    QCOMPARE(TCetasService::ReceteGovdesi(recete(0, 0)), belgeIle(recete(0, 0)));
    // The fixed text below does not depend on the row, so one row is enough for it. currentDataTag
    // returns a char pointer; the QByteArray makes this a comparison of contents and not of
    // addresses.
    if (QTest::currentDataTag() != QByteArray("plain"))
        return;
    TReqReceteDto k = recete(1, 1);
    // Written out by hand, this also catches an error that the client and belgeIle might share.
    QCOMPARE(TCetasService::ReceteGovdesi(k),
             QByteArray(R"({"Recete":{"HekimAdSoyad":"AHMET KAYA","Kurum":"ANKARA CEZAEVİ","OtomasyonId":4,"Rapor":true,)"
                        R"("ReceteNo":"2QX4T7A","ReceteTarih":"2024-03-15","TCKN":"22222222220"},"ReceteIlac":[{"Adet":1,)"
                        R"("Barkod":"8699000000000","DozAdeti":2,"DozMiktari":1.5,"Periyot":1,"PeriyotTipi":"GUN",)"
                        R"("PeriyotTipiId":1,"ReceteBarkod":"8699000000000"}],"ReceteKarekod":[{"BildirimSekli":"S",)"
                        R"("ITSBildirimID":"ITS-1","ITSYanit":"ITS-1","ITSYanitKodu":"ITS-1","Karekod":"010118699000000000",)"
                        R"("KontrolEdildi":true}]})"));
}

void TestCetasService::receteSorguSonBaslikTumSatirlar()
{
    CetasStandin s;
    // Makes one entry of the answer, with the given number of drug lines and one pack. The forms
    // are mixed on purpose of the check: recete_toplam_kdv is text among numbers, and bitis_tarihi
    // carries a time while alim_tarihi does not.
    const auto bir = [](int id, const char *kurum, int satir) {
        QJsonArray ilac;
        for (int i = 0; i < satir; ++i)
            ilac.append(QJsonObject{{"recete_id", id}, {"barkod", QString::number(8699 + i)}, {"adet", 1}, {"periyot", 1},
                                    {"periyot_tipi", "GUN"}, {"doz_adet", 2}, {"doz_miktar", 0.5}, {"form_tip", 1},
                                    {"form_miktar", 20}, {"esdeger_kodu", "E1"}, {"psf", 12.5}, {"kdv", 10},
                                    {"fiyat_farki", 1.25}, {"odenen", 11}, {"iskonto", 0.5}, {"iskontolu", 10.5},
                                    {"kdv_2", 1.05}, {"fiyat_farki_toplam", 1.25}, {"alim_tarihi", "2024-03-15"},
                                    {"bitis_tarihi", "2024-04-14T00:00:00"}});
        return QJsonObject{{"recete_id", id}, {"cezaevi_adi", "SİNCAN"}, {"recete_tarih", "2024-03-15"},
                           {"recete_hekim_adsoyad", "AHMET KAYA"}, {"recete_kurum", kurum},
                           {"recete_fatura_durum", false}, {"recete_tutar", 100.5},
                           {"recete_toplam_kamu_odenen", 90}, {"recete_toplam_iskonto_dusmus", 80},
                           {"recete_toplam_iskonto_kdv_dusmus", 72.5}, {"recete_toplam_iskonto", 10},
                           {"recete_toplam_kdv", "7.25"}, {"recete_toplam_fiyat_farki", 5},
                           {"receteIlacListe", ilac},
                           {"receteKarekodListe", QJsonArray{QJsonObject{{"recete_id", id}, {"karekod", "010"},
                                                                         {"its_yanit_kodu", "00000"}}}}};
    };
    // Two entries, with 2 lines and 1 line. The header has to come from the second, Kurum "B",
    // while lines and packs are gathered from both: 2 + 1 = 3 lines and 1 + 1 = 2 packs.
    s.cevap(QStringLiteral("recete/ReceteSorgu"),
            QJsonDocument(QJsonObject{{"status", 1}, {"data", QJsonArray{bir(1, "A", 2), bir(2, "B", 1)}}}).toJson());
    auto c = s.client();
    const auto r = isciyle([&] { return c->ReceteSorgu(2); });
    QCOMPARE(r->Status, 1);
    QCOMPARE(r->ReceteId, 2);
    QCOMPARE(r->Kurum, QStringLiteral("B"));
    QCOMPARE(r->ToplamKdv, 7.25);
    QCOMPARE(r->ReceteIlacDtoList.size(), size_t(3));
    QCOMPARE(r->ReceteKarekodDtoList.size(), size_t(2));
    // Index 2 is the single line of the second entry, so it also shows that the lines keep the
    // order of the entries.
    QCOMPARE(r->ReceteIlacDtoList[2].BitisTarihi, QDate(2024, 4, 14));
    QCOMPARE(r->ReceteIlacDtoList[0].FormMiktar, 20);
    QCOMPARE(nesne(s.govdeler(QStringLiteral("recete/ReceteSorgu")).value(0)).value("ReceteId").toInt(), 2);
}

void TestCetasService::urunBilgisi_data()
{
    QTest::addColumn<QString>("fiyatDetay");
    QTest::addColumn<QString>("kamuOdenen");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("psf");
    QTest::addColumn<double>("kamu");
    // The price is the part after the #, and a comma in an amount separates thousands: "1,234.50"
    // is 1234.5.
    QTest::newRow("iki parça") << QStringLiteral("PSF#1234.56") << QStringLiteral("1,234.50") << 1 << 1234.56 << 1234.5;
    QTest::newRow("diyez yok") << QStringLiteral("1234.56") << QStringLiteral("10") << CetasDurumOkunamadi << 0.0 << 0.0;
    QTest::newRow("fiyat boş") << QStringLiteral("PSF#") << QStringLiteral("10") << CetasDurumOkunamadi << 0.0 << 0.0;
    // The price can be read here and the public share cannot, and that alone makes the result
    // unreadable. The psf and kamu columns are compared in the row with status 1 only.
    QTest::newRow("kamu okunamaz") << QStringLiteral("PSF#5") << QStringLiteral("on") << CetasDurumOkunamadi << 5.0 << 0.0;
}

void TestCetasService::urunBilgisi()
{
    QFETCH(QString, fiyatDetay);
    QFETCH(QString, kamuOdenen);
    QFETCH(int, status);
    QFETCH(double, psf);
    QFETCH(double, kamu);
    CetasStandin s;
    s.cevap(QStringLiteral("urun/UrunBilgiGetir"),
            QJsonDocument(QJsonObject{{"status", 1},
                                      {"data", QJsonObject{{"barkod", "8699"}, {"adi", "PAROL"}, {"fiyat_detay", fiyatDetay},
                                                           {"esdeger_kodu", "E1"}, {"odenme_durumu", "X#Ödenir"},
                                                           {"kamu_odenen", kamuOdenen}, {"fiyat_farki", "0.75"}}}})
                .toJson());
    auto c = s.client();
    const auto r = isciyle([&] { return c->GetUrunBilgisi(QStringLiteral("8699")); });
    QCOMPARE(r->Status, status);
    if (status == 1) {
        QCOMPARE(r->Psf, psf);
        QCOMPARE(r->KamuOdenen, kamu);
        QCOMPARE(r->FiyatFarki, 0.75);
        // Like the price, the payment state is cut at the #: "X#Ödenir" leaves "Ödenir".
        QCOMPARE(r->OdenmeDurumu, QStringLiteral("Ödenir"));
    } else {
        QVERIFY2(r->Aciklama.startsWith(QStringLiteral("Cetas ")), qPrintable(r->Aciklama));
    }
}

void TestCetasService::faturaById_data()
{
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<double>("tutar");
    // A pattern for one invoice, with %1 for its number and %2 for its total.
    const QByteArray f = R"({"fatura_id":%1,"fatura_tarih":"2024-03-31","aciklama":"","cezaevi_adi":"SİNCAN","onay":true,)"
                         R"("onay_durum":2,"recete_sayisi":3,"toplam_fiyat_farki":1,"toplam_iskonto":2,)"
                         R"("toplam_iskonto_kdv_dusmus":3,"toplam_kdv":4,"toplam_fatura_tutar":%2,"toplam_hizmet":5,)"
                         R"("toplam_hizmet_kdv":1,"kdv10":0.5,"kdv20":1.5})";
    // Passing through Latin-1 maps each byte to one character and back, so the UTF-8 bytes of
    // SİNCAN survive the filling of the pattern. The wanted invoice, 8, stands second, so taking
    // the first entry would give 50 in place of 80.25.
    const QByteArray iki = "{\"status\":1,\"data\":[" + QString::fromLatin1(f).arg(5).arg(50).toLatin1() + ","
                           + QString::fromLatin1(f).arg(8).arg(80.25).toLatin1() + "]}";
    QTest::newRow("bulundu") << iki << 1 << QString() << 80.25;
    // The service reports success with an empty list; status 0 and the message come from the
    // client, which found no invoice 8 in it.
    QTest::newRow("listede yok") << QByteArray(R"({"status":1,"data":[]})") << 0 << QStringLiteral("Fatura bulunamadı") << 0.0;
    QTest::newRow("liste hatası") << QByteArray(R"({"status":3,"title":"Cezaevi yetkisi yok"})") << 3
                                  << QStringLiteral("Cezaevi yetkisi yok") << 0.0;
}

void TestCetasService::faturaById()
{
    QFETCH(QByteArray, liste);
    QFETCH(int, status);
    QFETCH(QString, aciklama);
    QFETCH(double, tutar);
    CetasStandin s;
    s.cevap(kFaturaListe, liste);
    auto c = s.client();
    // Read once and used for both the call and the expected body, so a test running over midnight
    // does not compare two different days.
    const QDate bugun = QDate::currentDate();
    const auto r = isciyle([&] { return c->GetFaturaById(8, bugun, bugun, 42); });
    QCOMPARE(r->Status, status);
    QCOMPARE(r->Aciklama, aciklama);
    // In the rows without an invoice this expects 0, the total of an invoice that was not filled.
    QCOMPARE(r->Fatura.ToplamFaturaTutar, tutar);
    if (status == 1) {
        QCOMPARE(r->Fatura.OnayDurum, 2);
        QCOMPARE(r->Fatura.FaturaTarih, QDate(2024, 3, 31));
    }
    QCOMPARE(nesne(s.govdeler(kFaturaListe).value(0)),
             (QJsonObject{{"Baslangic", bugun.toString(Qt::ISODate)}, {"Bitis", bugun.toString(Qt::ISODate)}, {"CezaeviID", 42}}));

    // An empty invoice list goes as an empty array.
    s.cevap(QStringLiteral("fatura/FaturaKayit"), R"({"status":0,"title":"Reçete seçilmedi"})");
    const auto k = isciyle([&] { return c->FaturaKayit({}, 42); });
    QCOMPARE(k->Aciklama, QStringLiteral("Reçete seçilmedi"));
    QCOMPARE(nesne(s.govdeler(QStringLiteral("fatura/FaturaKayit")).value(0)),
             (QJsonObject{{"FaturaReceteListe", QJsonArray()}, {"CezaeviID", 42}}));
}

void TestCetasService::hesapYoksaHicGonderilmez()
{
    CetasStandin s;
    TCetasAyarlari a = s.ayarlar();
    // The account lacks its password, so the client is made from these settings directly and not
    // through s.client().
    a.Sifre.clear();
    TCetasService c(a, s.Oturum);
    QString hata;
    // The exception is caught inside the lambda, where the call is made, and its text is handed
    // out through hata. If nothing were thrown, hata would stay empty and the comparison would
    // fail.
    isciyle([&] {
        try {
            c.ReceteSil(5);
        } catch (const Exception &e) {
            hata = e.Message();
        }
    });
    QCOMPARE(hata, QStringLiteral("Kullanıcı Adı, Şifresi boş olamaz!"));
    // The log covers the whole server, so this rules out a login attempt as well as the deletion.
    QVERIFY(s.server().requestLog().isEmpty());
}

// A token that would break the header (CR/LF) never goes out: a new login
// first; a login answering such a token is refused and nothing stored.
void TestCetasService::basligaGirmeyenToken()
{
    CetasStandin s;
    s.Oturum.O.Token = QStringLiteral("abc\r\nX-Ek: 1");
    s.cevap(QStringLiteral("recete/ReceteKayitSil"), R"({"status":1,"aciklama":"Silindi","data":{"aciklama":"Reçete silindi"}})");
    s.girisBasarili();
    auto c = s.client();
    const auto r = isciyle([&] { return c->ReceteSil(5); });
    QCOMPARE(r->Status, 1);
    QCOMPARE(r->Aciklama, QStringLiteral("Reçete silindi"));
    // A single entry: the deletion went out once, after the login. Had it been sent with the old
    // token first, there would be two.
    QCOMPARE(s.yetkiler(QStringLiteral("recete/ReceteKayitSil")), (QList<QByteArray>{"Bearer yeni-token"}));
    for (const QByteArray &istek : s.server().rawRequests())
        QVERIFY(!istek.contains("X-Ek"));

    CetasStandin t;
    t.Oturum.O.Token.clear();
    // The doubled backslashes put the JSON escapes \r\n into the answer, so the client gets a real
    // CR and LF once it has parsed the token.
    t.girisBasarili(QStringLiteral("kotu\\r\\nX-Ek: 1"));
    auto d = t.client();
    const auto g = isciyle([&] { return d->Authenticate(); });
    QCOMPARE(g->Status, CetasDurumOkunamadi);
    QVERIFY(g->Aciklama.contains(QStringLiteral("oturum anahtarı")));
    QCOMPARE(t.Oturum.Yazilan, 0);
}

void TestCetasService::yonlendirmeIzlenmez()
{
    CetasStandin s;
    // The answer needs a Location header, so it is set on the server itself under the full path
    // and not through cevap.
    CannedServer::Answer a;
    a.status = 302;
    a.headers = "Location: https://baska.example.com/api/v1.0/hukumlu/HukumluHakSahipligi\r\n";
    s.server().setAnswer(CetasStandin::Yol + kHak, a);
    auto c = s.client();
    const auto r = isciyle([&] { return c->HukumluHakSahipligi(QStringLiteral("2"), QString()); });
    QCOMPARE(r->Status, CetasDurumOkunamadi);
    QVERIFY2(r->Aciklama.contains(QStringLiteral("yönlendirme izlenmez")), qPrintable(r->Aciklama));
    // A redirect is not treated as a lapsed login: unlike an empty 200 answer, it ends the call
    // without a renewal.
    QCOMPARE(s.sayi(kGiris), 0);
}

void TestCetasService::adresDenetimi_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("uygun");
    QTest::newRow("https") << QStringLiteral("https://cetas.example.org/api/v1.0/") << true;
    QTest::newRow("http") << QStringLiteral("http://cetas.example.org/api/v1.0/") << false;
    QTest::newRow("yol eksik") << QStringLiteral("https://cetas.example.org/") << false;
    QTest::newRow("boş") << QString() << false;
}

void TestCetasService::adresDenetimi()
{
    QFETCH(QString, adres);
    QFETCH(bool, uygun);
    TCetasAyarlari a;
    a.Adres = adres;
    QCOMPARE(a.AdresHatasi().isEmpty(), uygun);
    if (!uygun) {
        // Nothing goes to a wrong address; the reason is the answer.
        CetasStandin s;
        // The account is filled in so that the check for a missing one, which throws, cannot come
        // before the check of the address.
        a.Kullanici = QStringLiteral("k");
        a.Sifre = QStringLiteral("s");
        TCetasService c(a, s.Oturum);
        const auto r = isciyle([&] { return c.GetKarekodsuzUrunList(); });
        QCOMPARE(r->Status, CetasDurumOkunamadi);
        // A wrong address is reported as a result with a status, unlike a missing account, which
        // is reported by an exception.
        QCOMPARE(r->Aciklama, a.AdresHatasi());
    }
}

void TestCetasService::arayuzIsParcacigindaCalismaz()
{
    CetasStandin s;
    auto c = s.client();
    // Called without isciyle on purpose, on the thread that runs the tests. The empty log shows
    // that the refusal comes before any request is sent.
    QVERIFY_THROWS_EXCEPTION(Exception, c->GetCalisilanCezaeviList());
    QVERIFY(s.server().requestLog().isEmpty());
}

QTEST_GUILESS_MAIN(TestCetasService)
#include "tst_cetasservice.moc"
