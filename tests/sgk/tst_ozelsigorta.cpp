// The private insurers' claim services and import: the envelopes as posted,
// answers in either element order and under any prefix, the claim mapped
// into an import record with the services' fixed number and date forms,
// and the import into a real database (saved once, "mevcut" the second
// time, a cancel deleting, a bad claim skipped while the others go on).

#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/invoice/InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/SoapIstemci.h"
#include "common/ToolsSettings.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "sgk/OzelSigortaAktarimi.h"
#include "sgk/OzelSigortaParser.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

// This namespace has no closing slash while kMcNs below ends in one. The SOAP action must come out
// with exactly one slash in both cases, so the tests add "/" after kPaiNs but nothing after kMcNs.
const QString kPaiNs = QStringLiteral("http://pai.example.com.tr/PaiIts");
const QString kMcNs = QStringLiteral("http://tempuri.org/");
const QString kPaiYol = QStringLiteral("/PaiIts/PaiIts.asmx");
const QString kMcYol = QStringLiteral("/mediclaimLoginwebservices/pharmacysystemintegration.asmx");

// The body is inserted as it is, without escaping, so callers pass well-formed XML that declares
// its own namespaces.
QByteArray zarf(const QByteArray &aGovde)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body>" + aGovde + "</soap:Body></soap:Envelope>";
}

CannedServer::Answer xml(const QByteArray &aGovde)
{
    CannedServer::Answer a;
    // The bodies contain Turkish letters as UTF-8 bytes, and the header names that charset.
    a.contentType = "text/xml; charset=utf-8";
    a.body = zarf(aGovde);
    return a;
}

// One PAI drug, its elements in the service's order or reversed.
QByteArray paiIlac(bool aTers, const QByteArray &aHesap, const QByteArray &aBarkod, const QByteArray &aAdi,
                   const QByteArray &aTutar, const QByteArray &aMiktar, const QByteArray &aKarekod)
{
    // The three costs fixed here use both decimal forms: 10,50 and 1.25 and 2. Their sum, 13.75,
    // is the price expected later for the line that has no barcode, no name and a current cost of
    // 0.
    QList<QByteArray> e{"<p:_ActionID>77</p:_ActionID>", "<p:_ACCOUNTTRANSACTIONID>" + aHesap + "</p:_ACCOUNTTRANSACTIONID>",
                        "<p:_SubactionID>1</p:_SubactionID>", "<p:_Material>" + aAdi + "</p:_Material>",
                        "<p:_Barcode>" + aBarkod + "</p:_Barcode>", "<p:_CurrentCost>" + aTutar + "</p:_CurrentCost>",
                        "<p:_FoundationCost>10,50</p:_FoundationCost>", "<p:_Discount>1.25</p:_Discount>",
                        "<p:_Amount>" + aMiktar + "</p:_Amount>", "<p:_PatientCost>2</p:_PatientCost>",
                        "<p:_DataMatrix>" + aKarekod + "</p:_DataMatrix>"};
    // Reversing changes the order of the siblings and nothing else, so a reader that takes
    // elements by position fails while one that goes by name gets the same claim.
    if (aTers)
        std::reverse(e.begin(), e.end());
    return "<p:clsReturnGetDrug>" + e.join() + "</p:clsReturnGetDrug>";
}

QByteArray paiCevap(bool aTers)
{
    // Four lines, each for one rule: 5001 and 5002 share barcode and name and must be merged,
    // account "0" must be dropped, and 5003 without barcode and name must become a magistral line.
    // In the pack codes the serial follows 21 and the lot follows 10, as the assertions on
    // SeriItems show.
    const QByteArray ilaclar = "<p:returnDrugs>"
                               + paiIlac(aTers, "5001", "8699000000011", "ILAC A", "12.50", "1",
                                         "@01086990000000112100000000000A01|1729013110LOT1@01086990000000112100000000000A02|1729013110LOT1")
                               + paiIlac(aTers, "0", "8699000000099", "ATLANAN", "5", "1", "")
                               + paiIlac(aTers, "5002", "8699000000011", "ILAC A", "12.50", "2", "ignore")
                               + paiIlac(aTers, "5003", "", "", "0", "1", "") + "</p:returnDrugs>";
    // The blanks around the site id, name and doctor number are deliberate input for the trimming
    // checks, and so are the name's lower-case letters and inner double blank. The prescription
    // date carries a time part while the drug date has none.
    QList<QByteArray> r{ilaclar, "<p:_SiteID> PAI01 </p:_SiteID>", "<p:_ActionID>77</p:_ActionID>", "<p:_PatientNo>5</p:_PatientNo>",
                        "<p:_PatientName> ayşe  gül yılmaz </p:_PatientName>", "<p:_TCID>12345678901</p:_TCID>",
                        "<p:_DrNo> 4455 </p:_DrNo>", "<p:_ProtocolNO>P-9</p:_ProtocolNO>",
                        "<p:_PrescriptionDate>03.02.2025 00:00:00</p:_PrescriptionDate>",
                        "<p:_DrugGivenDate>04.02.2025</p:_DrugGivenDate>", "<p:_CurrentStep>1200</p:_CurrentStep>"};
    if (aTers)
        std::reverse(r.begin(), r.end());
    // In PAI's own order the recipes come before the result code, so the code cannot be relied on
    // while the recipes are being read. MediClaim sends it first.
    QList<QByteArray> bas{"<p:returnReceipes><p:clsReturnGetRecipe>" + r.join() + "</p:clsReturnGetRecipe></p:returnReceipes>",
                          "<p:_ResultCode>0</p:_ResultCode>", "<p:_ErrMessage/>", "<p:_CompareGUID>g</p:_CompareGUID>"};
    if (aTers)
        std::reverse(bas.begin(), bas.end());
    // The prefix p used by all the fragments above is declared on this outermost element, so they
    // are well-formed XML only inside it.
    return "<p:GetRecipesByDateResponse xmlns:p=\"" + kPaiNs.toUtf8() + "\"><p:GetRecipesByDateResult>" + bas.join()
           + "</p:GetRecipesByDateResult></p:GetRecipesByDateResponse>";
}

// MediClaim in its own order (head code first, drugs last) or reversed, default namespace.
QByteArray mcCevap(bool aTers, const QByteArray &aAdim)
{
    // The two services do not share all element names: the account is _AcccountTransectionID here
    // and _ACCOUNTTRANSACTIONID in PAI, and the error text is _ErrorMessage here and _ErrMessage
    // there. A reader for one cannot simply be used for the other.
    QList<QByteArray> d{"<_ActionID>88</_ActionID>", "<_MaterialID>3</_MaterialID>", "<_Material>ILAC M</_Material>",
                        "<_Barcode>8699000000028</_Barcode>", "<_CurrentCost>7.5</_CurrentCost>", "<_Amount>3</_Amount>",
                        "<_AcccountTransectionID>9001</_AcccountTransectionID>"};
    if (aTers)
        std::reverse(d.begin(), d.end());
    // aAdim sets the claim's step. The test passes 1300 and expects a cancelled claim, whereas
    // PAI's 1200 gives an ordinary one.
    QList<QByteArray> r{"<_SiteID>DHSIGORTA</_SiteID>", "<_ActionID>88</_ActionID>", "<_PatientName>Ali Veli</_PatientName>",
                        "<_TCID> 10987654321 </_TCID>", "<_PrescriptionDate>05.02.2025</_PrescriptionDate>",
                        "<_DrugGivenDate>05.02.2025</_DrugGivenDate>", "<_CurrentStep>" + aAdim + "</_CurrentStep>",
                        "<returnDrugs><clsReturnGetDrug>" + d.join() + "</clsReturnGetDrug></returnDrugs>"};
    if (aTers)
        std::reverse(r.begin(), r.end());
    QList<QByteArray> bas{"<_ResultCode>0</_ResultCode>", "<_ErrorMessage/>",
                          "<returnReceipes><clsReturnGetRecipe>" + r.join() + "</clsReturnGetRecipe></returnReceipes>"};
    if (aTers)
        std::reverse(bas.begin(), bas.end());
    // The namespace is declared as the default on the outer element, so the unprefixed elements
    // inside inherit it.
    return "<GetRecipesByIdResponse xmlns=\"" + kMcNs.toUtf8() + "\"><GetRecipesByIdResult>" + bas.join()
           + "</GetRecipesByIdResult></GetRecipesByIdResponse>";
}

TOzelSigortaAyarlari paiAyari(const CannedServer &s)
{
    TOzelSigortaAyarlari a;
    a.Adres = QUrl(s.url(kPaiYol));
    a.AdAlani = kPaiNs;
    // Ten seconds is less than the 15 seconds the tests wait for the worker thread, so a request
    // that gets no answer ends by itself before the test gives up on it.
    a.ZamanAsimiMs = 10000;
    return a;
}

// Makes a claim with one drug that imports cleanly unless an argument spoils it. aTarih fills both
// the prescription date and the drug date, so a bad text reaches both fields.
TOzelSigortaTalebi talep(int aNo, const QString &aSaymanlik, bool aIptal = false, const QString &aTarih = QStringLiteral("10.02.2025"))
{
    TOzelSigortaTalebi t;
    t.IslemNo = aNo;
    t.Iptal = aIptal;
    t.Saymanlik = aSaymanlik;
    t.HastaAdi = QStringLiteral("Deniz Kaya");
    t.TCKimlikNo = QStringLiteral("12345678901");
    t.ReceteTarihi = aTarih;
    t.IlacVerTar = aTarih;
    // The drug is initialised by position, so a field added or moved in that struct silently
    // shifts these values.
    t.Ilaclar.push_back({QStringLiteral("1"), QStringLiteral("8699000055501"), QStringLiteral("ÖZEL SİGORTA İLACI"),
                         QStringLiteral("20.00"), {}, {}, {}, QStringLiteral("1"), {}});
    return t;
}

} // namespace

class TestOzelSigorta : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;

private Q_SLOTS:
    void initTestCase()
    {
        // The database must be open before the number series are created, and aktarim() and
        // kontrol() later take the product group d.grup from the same fixture.
        d.OpenShared();
        // The series of the cards and documents an import makes.
        for (const char *anahtar : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.BelgeNumarasi(QString::fromLatin1(anahtar), QStringLiteral("OS"));
    }
    void cleanupTestCase() { d.CloseShared(); }

    // The request envelopes, byte for byte: the user record in its order,
    // only set texts written, PAI's site id empty but present.
    void istekler()
    {
        // The *Zarfi methods only build the text of a request, so this test needs no server and
        // the address is never contacted.
        TOzelSigortaAyarlari a;
        a.Adres = QUrl(QStringLiteral("https://pai.example.com.tr/PaiIts/PaiIts.asmx"));
        a.AdAlani = kPaiNs;
        PaiIts::PaiItsSoap pai(a);
        PaiIts::clsUserPAI u;
        u._PhUserName = QStringLiteral("ecz");
        // Contains characters that are special in XML and must come out as s&lt;1&gt;.
        u._PhPassword = QStringLiteral("s<1>");
        u._EOSID = QStringLiteral("E1");
        // Even a null QString must appear in the request as an empty element.
        u._PhSiteID = QString();
        const QByteArray bas = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                               "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                               "    <soap:Body>\n";
        // The comparison covers the whole text, so the indentation, the line ends and the order of
        // the elements are all fixed by it.
        QCOMPARE(pai.UserInsertUpdateZarfi(u),
                 bas + "        <UserInsertUpdate xmlns=\"http://pai.example.com.tr/PaiIts\">\n"
                       "            <clsUser>\n"
                       "                <_PhUserName>ecz</_PhUserName>\n"
                       "                <_PhPassword>s&lt;1&gt;</_PhPassword>\n"
                       "                <_EOSID>E1</_EOSID>\n"
                       "                <_PhSiteID></_PhSiteID>\n"
                       "            </clsUser>\n"
                       "        </UserInsertUpdate>\n"
                       "    </soap:Body>\n"
                       "</soap:Envelope>\n");
        // kPaiNs has no closing slash, so one has to be put between namespace and method name.
        QCOMPARE(pai.Eylem(QStringLiteral("GetRecipesByDate")), QStringLiteral("http://pai.example.com.tr/PaiIts/GetRecipesByDate"));
        const QByteArray tarihli = pai.GetRecipesByDateZarfi(u, QStringLiteral("01.02.2025"), QStringLiteral("10.02.2025"));
        // The dates are siblings of clsUser and follow it in the method's parameter order, start
        // before end.
        QVERIFY(tarihli.contains("</clsUser>\n            <startDate>01.02.2025</startDate>\n            <endDate>10.02.2025</endDate>\n"));
        QVERIFY(pai.GetRecipesByActionIdZarfi(u, 42).contains("<actionId>42</actionId>"));

        a.Adres = QUrl(QStringLiteral("https://mc.example.com/x.asmx"));
        a.AdAlani = kMcNs;
        MediClaim::PharmacySystemIntegrationSoap mc(a);
        MediClaim::clsUser m;
        // This is the one field set on the record, which lets the check below show that an unset
        // one, such as _EOSID, is left out altogether.
        m._PhSiteId = QStringLiteral("DHSIGORTA");
        const QByteArray z = mc.GetRecipesByIdZarfi(m, 88);
        QVERIFY(z.contains("<GetRecipesById xmlns=\"http://tempuri.org/\">\n            <user>\n"
                           "                <_PhSiteId>DHSIGORTA</_PhSiteId>\n            </user>\n"
                           "            <ActionID>88</ActionID>\n"));
        QVERIFY(!z.contains("_EOSID"));
        // kMcNs already ends in a slash, so none may be added.
        QCOMPARE(mc.Eylem(QStringLiteral("GetRecipesById")), QStringLiteral("http://tempuri.org/GetRecipesById"));
    }

    // PAI over https unless its setting names http, and plain http only to
    // this machine (the passwords travel in every envelope); MediClaim never over http.
    void adresler_data()
    {
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QString>("mc");
        QTest::addColumn<QString>("paiUc");
        QTest::addColumn<bool>("paiOlur");
        QTest::addColumn<bool>("mcOlur");
        // A bare host name gets both the https scheme and the service path.
        QTest::newRow("host only") << "pai.example.com" << "mc.example.com" << "https://pai.example.com/PaiIts/PaiIts.asmx" << true << true;
        // The closing slash in the setting must not be doubled when the path is added. The address
        // itself is still composed with http; refusing it is the job of the factory function.
        QTest::newRow("http named, elsewhere") << "http://pai.example.com/" << "http://mc.example.com"
                                               << "http://pai.example.com/PaiIts/PaiIts.asmx" << false << false;
        // The loopback address opens plain http for PAI, but MediClaim is refused even there.
        QTest::newRow("http named, this machine") << "http://127.0.0.1:8080" << "http://127.0.0.1:8081"
                                                  << "http://127.0.0.1:8080/PaiIts/PaiIts.asmx" << true << false;
        QTest::newRow("https named") << "https://pai.example.com" << "https://mc.example.com" << "https://pai.example.com/PaiIts/PaiIts.asmx" << true << true;
    }
    void adresler()
    {
        QFETCH(QString, pai);
        QFETCH(QString, mc);
        QFETCH(QString, paiUc);
        QFETCH(bool, paiOlur);
        QFETCH(bool, mcOlur);
        // The settings are read from the program's ini when the addresses are built, so they must
        // be written before the calls below. Each row writes all four keys, so nothing is left
        // over from the row before.
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaPaiAdresi"), pai);
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaPaiAdAlani"), kPaiNs);
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaMediClaimAdresi"), mc);
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaMediClaimAdAlani"), kMcNs);
        QCOMPARE(TOzelSigortaAyarlari::Pai().Adres.toString(), paiUc);
        // Turns "the factory threw" into false, so both outcomes can be compared with the table. A
        // refusal whose message does not mention https is logged, to show that another error may
        // have stopped the call.
        const auto olur = [](const auto &aYap) {
            try {
                aYap();
                return true;
            } catch (const Exception &e) {
                if (!e.Message().contains(QStringLiteral("https")))
                    qWarning() << e.Message();
                return false;
            }
        };
        QCOMPARE(olur([] { PaiIts::GetPaiItsSoap(); }), paiOlur);
        QCOMPARE(olur([] { MediClaim::GetPharmacySystemIntegrationSoap(); }), mcOlur);
    }

    // The answers of both services, in their order and reversed, under a
    // prefix or none, through the downloaders against local stand-ins.
    void cevaplar_data()
    {
        QTest::addColumn<bool>("ters");
        QTest::newRow("service order") << false;
        QTest::newRow("reversed") << true;
    }
    void cevaplar()
    {
        QFETCH(bool, ters);
        ServerThread pai;
        // The answer is registered for the path together with the SOAP action, which uses the
        // slash rule described at kPaiNs.
        pai.server().setSoapAnswer(kPaiYol, kPaiNs + QStringLiteral("/GetRecipesByDate"), xml(paiCevap(ters)));
        TECPDownloader e;
        e.Ayarlar = paiAyari(pai.server());
        e.EOSID = QStringLiteral("E1");
        e.EOSUser = QStringLiteral("eos");
        e.EOSPassword = QStringLiteral("eosp");
        e.KullaniciAdi = QStringLiteral("ecz");
        e.KullaniciSifresi = QStringLiteral("p");
        // The closing blank is sent to the service unchanged, as the check on _PhSiteID shows,
        // while the code read from the answer comes out trimmed as "PAI01".
        e.SaymanlikKodu = QStringLiteral("PAI01 ");
        e.BasTarih = QDate(2025, 2, 1);
        e.BitTarih = QDate(2025, 2, 10);
        TOzelSigortaCevabi c;
        // Indir returns only when the answer is there, so it runs in a worker thread while the
        // test thread keeps processing events in QTRY_VERIFY. c is written by the worker and must
        // not be read until the thread has finished.
        QThread *is = QThread::create([&] { c = e.Indir(); });
        is->start();
        QTRY_VERIFY_WITH_TIMEOUT(is->isFinished(), 15000);
        // A QThread may be destroyed only after it has finished, which the wait above has
        // established.
        delete is;
        QVERIFY(c.Var);
        QCOMPARE(int(c.Talepler.size()), 1);
        // value(0) gives an empty text if no request came in, so the checks below fail normally
        // instead of reading past the end of the list.
        const QByteArray istek = pai.server().rawRequests().value(0);
        QVERIFY(istek.contains("<_PhSiteID>PAI01 </_PhSiteID>"));
        QVERIFY(istek.contains("<startDate>01.02.2025</startDate>"));
        TOzelSigortaParser p;
        p.LoadAndParse(c.Talepler.front());
        // All checks on r come before p loads the second claim further down; the parser is reused
        // there, so r should not be read after that point.
        const TReceteDto &r = p.GetReceteAll().first();
        QCOMPARE(r.IslemNo, QStringLiteral("77"));
        QCOMPARE(r.Saymanlik, QStringLiteral("PAI01"));
        QCOMPARE(r.IptalIade, false);
        QCOMPARE(r.ReceteTarihi.date(), QDate(2025, 2, 3));
        QCOMPARE(r.IlacVerTar.date(), QDate(2025, 2, 4));
        // A PAI claim is booked on a fixed patient, OZEL SIGORTA. The insured person's own name
        // goes to TeslimIsim, and the identity number gets the suffix OZELSIGORTA.
        QCOMPARE(r.HastaAdi, QStringLiteral("OZEL"));
        QCOMPARE(r.HastaSoyadi, QStringLiteral("SIGORTA"));
        // Outer blanks are gone but the inner double blank stays, and the letters are raised by
        // Turkish rules: ş to Ş, ı to I.
        QCOMPARE(r.TeslimIsim, QStringLiteral("AYŞE  GÜL YILMAZ"));
        QCOMPARE(r.TCKimlikNo, QStringLiteral("12345678901OZELSIGORTA"));
        QCOMPARE(r.DrIsmi, QString());
        QCOMPARE(r.DrDiplomaNo, QStringLiteral("4455"));
        // Same barcode and name summed, the "0" account line skipped, the magistral priced.
        QCOMPARE(r.IlacItems.size(), 2);
        QCOMPARE(r.IlacItems.at(0).Barkod, QStringLiteral("8699000000011"));
        QCOMPARE(r.IlacItems.at(0).Miktar, 3.0);
        QCOMPARE(r.IlacItems.at(0).Fiyat, 12.5);
        // The line came without barcode and name, so both are replaced by fixed values, and as its
        // current cost is 0 the price is 10.50 + 1.25 + 2 = 13.75.
        QCOMPARE(r.IlacItems.at(1).Barkod, QStringLiteral("5500000000000"));
        QCOMPARE(r.IlacItems.at(1).Adi, QStringLiteral("MAJISTRAL"));
        QCOMPARE(r.IlacItems.at(1).Fiyat, 13.75);
        QCOMPARE(r.SeriItems.size(), 2);
        QCOMPARE(r.SeriItems.at(1).SeriNo, QStringLiteral("00000000000A02"));
        QCOMPARE(r.SeriItems.at(1).PartiNo, QStringLiteral("LOT1"));

        // MediClaim is tested over TLS, since plain http is refused for it.
        ServerThread mc(TestCertificate::processWide().serverTls);
        mc.server().setSoapAnswer(kMcYol, kMcNs + QStringLiteral("GetRecipesById"), xml(mcCevap(ters, "1300")));
        TMediClaimDownloader m;
        TOzelSigortaAyarlari a;
        a.Adres = QUrl(mc.server().url(kMcYol));
        a.AdAlani = kMcNs;
        // The local server presents a test certificate, so the client has to be given that
        // certificate for the handshake to succeed.
        a.Guvenilen = {TestCertificate::processWide().certificate};
        a.ZamanAsimiMs = 10000;
        m.Ayarlar = a;
        m.EOSID = QStringLiteral("E2");
        m.EOSUser = QStringLiteral("eos");
        m.EOSPassword = QStringLiteral("eosp");
        // With a claim number set, the request asks for that one claim by its id and no date range
        // is needed; the PAI part above left it empty and asked by dates.
        m.ReceteNo = QStringLiteral("88");
        is = QThread::create([&] { c = m.Indir(); });
        is->start();
        QTRY_VERIFY_WITH_TIMEOUT(is->isFinished(), 15000);
        delete is;
        QCOMPARE(int(c.Talepler.size()), 1);
        QVERIFY(mc.server().rawRequests().value(0).contains("<ActionID>88</ActionID>"));
        p.LoadAndParse(c.Talepler.front());
        const TReceteDto &k = p.GetReceteAll().first();
        // Step 1300 marks the claim as a cancellation.
        QCOMPARE(k.IptalIade, true);
        // Unlike PAI, MediClaim's patient is kept: "Ali Veli" is split into first name and
        // surname, i becomes İ, and the identity number gets no suffix.
        QCOMPARE(k.HastaAdi, QStringLiteral("ALİ"));
        QCOMPARE(k.HastaSoyadi, QStringLiteral("VELİ"));
        QCOMPARE(k.TCKimlikNo, QStringLiteral("10987654321"));
        QCOMPARE(k.IlacItems.size(), 1);
        QCOMPARE(k.IlacItems.at(0).Miktar, 3.0);
    }

    // Nothing is sent without the whole EOS account.
    void eksikHesap()
    {
        // Id and user are set but the password is not. No address is set either, so the refusal
        // has to come from the account check and not from a failed connection.
        TECPDownloader e;
        e.EOSID = QStringLiteral("E1");
        e.EOSUser = QStringLiteral("eos");
        QVERIFY(!e.DownloadECP());
        QVERIFY(!e.Indir().Var);
    }

    // The services' fixed forms whatever the locale; a bad text names itself.
    void bicimler_data()
    {
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hata");
        QTest::newRow("comma decimals") << "12,50" << "03.02.2025" << "";
        // The decimal point and the slashed date must give the same price and day as the row
        // above, 12.5 and 3 February.
        QTest::newRow("other separator") << "12.50" << "03/02/2025" << "";
        // With both separators in one text the amount is refused rather than read as 1234.56.
        QTest::newRow("thousands") << "1.234,56" << "03.02.2025" << "\"1.234,56\"";
        // The form is right but the day does not exist. The amount "1" is valid, so the date is
        // the only thing that can be reported.
        QTest::newRow("31 February") << "1" << "31.02.2025" << "\"31.02.2025\"";
        QTest::newRow("iso date") << "1" << "2025-02-03" << "\"2025-02-03\"";
        QTest::newRow("letters") << "12a" << "03.02.2025" << "\"12a\"";
    }
    void bicimler()
    {
        QFETCH(QString, tutar);
        QFETCH(QString, tarih);
        QFETCH(QString, hata);
        // In Turkish the comma is the decimal sign and the point groups thousands. A reader that
        // followed the default locale would therefore treat "12.50" differently from "12,50".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        TOzelSigortaTalebi t = talep(5, QStringLiteral("PAI01"), false, tarih);
        t.Ilaclar.front().GuncelTutar = tutar;
        TOzelSigortaParser p;
        try {
            p.LoadAndParse(t);
            // Reaching this line means the claim was read, which is right only for rows without an
            // expected error.
            QVERIFY2(hata.isEmpty(), "read");
            QCOMPARE(p.GetReceteAll().first().IlacItems.first().Fiyat, 12.5);
            QCOMPARE(p.GetReceteAll().first().ReceteTarihi.date(), QDate(2025, 2, 3));
        } catch (const Exception &e) {
            // The expected text includes the quotation marks, so the message must quote the
            // offending value exactly as it was received.
            QVERIFY2(!hata.isEmpty() && e.Message().contains(hata), qPrintable(e.Message()));
        }
        // The default locale is global to the process, so it is put back to C for the tests that
        // run after this one.
        QLocale::setDefault(QLocale::c());
    }

    // Pack codes: "ignore" ends the list, an unreadable code is noted.
    void karekodlar_data()
    {
        QTest::addColumn<QString>("karekod");
        QTest::addColumn<int>("seri");
        QTest::addColumn<int>("uyari");
        QTest::newRow("ignore") << "ignore" << 0 << 0;
        // The list also works without a leading "@"; the codes differ only in their last serial
        // letter, and both are taken.
        QTest::newRow("two codes") << "@0108699000055501211A|1729013110L@0108699000055501211B|1729013110L" << 2 << 0;
        // The code that stands before "ignore" still counts: the word ends the list but does not
        // discard it.
        QTest::newRow("ignore after one") << "0108699000055501211A|1729013110L@ignore" << 1 << 0;
        // The "@" on either side leaves empty pieces, which must not be noted as unreadable; just
        // the one piece "a|b" gives a warning.
        QTest::newRow("no serial") << "@a|b@" << 0 << 1;
    }
    void karekodlar()
    {
        QFETCH(QString, karekod);
        QFETCH(int, seri);
        QFETCH(int, uyari);
        TOzelSigortaTalebi t = talep(6, QStringLiteral("PAI01"));
        t.Ilaclar.front().Karekod = karekod;
        TOzelSigortaParser p;
        p.LoadAndParse(t);
        QCOMPARE(p.GetReceteAll().first().SeriItems.size(), seri);
        QCOMPARE(p.Uyarilar().size(), uyari);
    }

    // The import into the database: saved, "mevcut" the second time, a bad
    // claim and an unknown institution skipped while the rest goes on, a
    // cancel deleting the local prescription.
    void aktarim()
    {
        auto kurum = std::make_unique<TKurum>(QStringLiteral("OS1"), QStringLiteral("ÖZEL SİGORTA A"));
        kurum->SetSaymanlik(QStringLiteral("PAI01"));
        // Save takes over the object. k points to the saved institution and is used for its id in
        // the counts below, so the moved-from pointer is not needed any more.
        TKurum *k = &d.manager->Save(std::move(kurum));
        TReceteService s;
        auto p = std::make_shared<TEczaneParametreleri>();
        p->AktarUrunGrubuID = d.grup;
        s.SetEczaneParametreleri(p);
        s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        TOzelSigortaAktarimi a(s);
        TOzelSigortaCevabi c;
        c.Var = true;
        // 101 and 104 are good, 102 has an impossible date and 103 names an institution that is
        // not defined. Hence 2 saved and 2 skipped, and 104 at the end proves that the loop goes
        // on after both failures.
        c.Talepler = {talep(101, QStringLiteral("PAI01")), talep(102, QStringLiteral("PAI01"), false, QStringLiteral("31.02.2025")),
                      talep(103, QStringLiteral("YOK01")), talep(104, QStringLiteral("PAI01"))};
        TOzelSigortaSonucu r = a.Kaydet(c, nullptr);
        QCOMPARE(r.Kaydedilen, 2);
        QCOMPARE(r.Atlanan, 2);
        // Exactly one note may name claim 102, so a failure must not be reported twice.
        QVERIFY2(r.Notlar.filter(QStringLiteral("102 işlem numaralı talep aktarılmadı")).size() == 1, qPrintable(r.Notlar.join(u'\n')));
        QVERIFY(r.Notlar.contains(QStringLiteral("YOK01 Saymanlık Kodu Tanımlı değil!")));
        // Counts by claim number and institution together, the same pair the "mevcut" note names.
        const auto sayi = [&](const QString &no) {
            return d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = $1 AND KURUM_CARI_ID = $2"), {no, k->Id()})
                .toDouble();
        };
        QCOMPARE(sayi(QStringLiteral("101")), 1.0);
        QCOMPARE(sayi(QStringLiteral("102")), 0.0);

        // The same answer is imported again: nothing is saved, 101 and 104 are noted as present,
        // and the count stays at 1.
        r = a.Kaydet(c, nullptr);
        QCOMPARE(r.Kaydedilen, 0);
        QVERIFY(r.Notlar.contains(QStringLiteral("101 işlem numarası PAI01 kurumunda mevcut!")));
        QVERIFY(r.Notlar.contains(QStringLiteral("104 işlem numarası PAI01 kurumunda mevcut!")));
        QCOMPARE(sayi(QStringLiteral("101")), 1.0);

        // 101 is in the database and gets deleted. 105 was never imported, so its cancellation
        // counts as neither deleted nor saved and leaves no record behind.
        c.Talepler = {talep(101, QStringLiteral("PAI01"), true), talep(105, QStringLiteral("PAI01"), true)};
        r = a.Kaydet(c, nullptr);
        QCOMPARE(r.Silinen, 1);
        QCOMPARE(r.Kaydedilen, 0);
        QCOMPARE(sayi(QStringLiteral("101")), 0.0);
        QCOMPARE(sayi(QStringLiteral("105")), 0.0);
        // A cancellation must touch its own claim only, so the other saved one is still there.
        QCOMPARE(sayi(QStringLiteral("104")), 1.0);
    }

    // The request's checks: a range of ten days goes, eleven do not; with a
    // claim number the range is not looked at.
    void kontrol_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("receteNo");
        QTest::addColumn<QString>("saymanlik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("10 days") << 10 << "" << "PAI02" << "";
        QTest::newRow("11 days") << 11 << "" << "PAI02" << "Uyarı|En Fazla 10 Günlük Tarih Aralığı girebilirsiniz!";
        QTest::newRow("11 days, one claim") << 11 << "77" << "PAI02" << "";
        // The code is one blank and not empty, so it must be trimmed before it is judged. The
        // range is a single day, which leaves the code as the only reason to refuse.
        QTest::newRow("no accounting code") << 1 << "" << " " << "Hata|Kurumun Saymanlık Kodu tanımlı değil! Aktarım Yapılmayacaktır.";
    }
    void kontrol()
    {
        QFETCH(int, gun);
        QFETCH(QString, receteNo);
        QFETCH(QString, saymanlik);
        QFETCH(QString, mesaj);
        TKurum kurum(QStringLiteral("OS2"), QStringLiteral("ÖZEL SİGORTA B"));
        kurum.SetSaymanlik(saymanlik);
        TReceteService s;
        auto p = std::make_shared<TEczaneParametreleri>();
        p->AktarUrunGrubuID = d.grup;
        s.SetEczaneParametreleri(p);
        // Records the messages shown while it exists, so it has to be created before the check
        // runs. A record reads "kind|text", which is the form used in the table.
        TRecordedInteraction kayit;
        TOzelSigortaAktarimi a(s);
        // Both end days count, so the last day is gun - 1 days after the first: 10 gives 1 to 10
        // February and is accepted, 11 gives 1 to 11 February and is not.
        const bool olur = a.Kontrol({&kurum, receteNo, QDate(2025, 2, 1), QDate(2025, 2, 1).addDays(gun - 1)});
        QCOMPARE(olur, mesaj.isEmpty());
        // An accepted request must also be silent: the list of messages has to be empty.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    }

    // The closing message: why nothing came, or the notes of the claims not saved.
    void sonucMesaji_data()
    {
        QTest::addColumn<bool>("var");
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("talepSayisi");
        QTest::addColumn<QString>("mesaj");
        // Code and number of claims are both 0 here, as in the "nothing to import" row. The
        // missing account must win, so Var has to be looked at first.
        QTest::newRow("no EOS account") << false << 0 << 0
                                        << "Hata|Özel sigorta EOS hesap bilgileri eksik! Eczane Tanımlarından \"Ayarları Yenile\" ile alınız.";
        QTest::newRow("invalid user") << true << 100 << 0 << "Uyarı|Geçersiz Kullanıcı!";
        QTest::newRow("nothing to import") << true << 0 << 0 << "Uyarı|Aktarılacak Reçete Bulunamadı!";
        // The notes follow the closing sentence after an empty line, and the message is
        // information rather than a warning even though a claim was left out.
        QTest::newRow("imported with a note") << true << 0 << 1 << "Bilgi|Aktarım Tamamlandı\n\n5 işlem numaralı talep aktarılmadı: x";
    }
    void sonucMesaji()
    {
        QFETCH(bool, var);
        QFETCH(int, kod);
        QFETCH(int, talepSayisi);
        QFETCH(QString, mesaj);
        TOzelSigortaCevabi c;
        c.Var = var;
        c.SonucKodu = kod;
        for (int i = 0; i < talepSayisi; ++i)
            c.Talepler.push_back(talep(5, QStringLiteral("PAI01")));
        TOzelSigortaSonucu s;
        if (talepSayisi)
            s.Notlar << QStringLiteral("5 işlem numaralı talep aktarılmadı: x");
        TRecordedInteraction kayit;
        // Works on the answer and the result alone, so no service or database is set up for it.
        TOzelSigortaAktarimi::SonucuBildir(c, s);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList{mesaj});
    }

    // "Şifre Gönder": the pharmacy's account with the site id empty; only
    // "PASSWORD HAS BEEN UPDATED" is a success.
    void sifreGonder_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("updated") << QByteArray("PASSWORD HAS BEEN UPDATED") << true;
        QTest::newRow("refused") << QByteArray("USER NOT FOUND") << false;
    }
    void sifreGonder()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, basarili);
        ServerThread pai;
        // The service answers with a plain sentence, and only its wording tells success from
        // refusal; both rows arrive as ordinary SOAP answers.
        pai.server().setSoapAnswer(kPaiYol, kPaiNs + QStringLiteral("/UserInsertUpdate"),
                                   xml("<UserInsertUpdateResponse xmlns=\"" + kPaiNs.toUtf8() + "\"><UserInsertUpdateResult>"
                                       + cevap + "</UserInsertUpdateResult></UserInsertUpdateResponse>"));
        // Starts as the opposite of what is expected, so the comparison fails if the worker does
        // not assign a result.
        bool sonuc = !basarili;
        QThread *is = QThread::create([&] {
            // User and password are passed with blanks around them and must arrive trimmed, as the
            // request text checked below shows.
            sonuc = PaiIts::SifreGonder(QStringLiteral(" ecz "), QStringLiteral(" yeni "), QStringLiteral("E1"),
                                        QStringLiteral("eos"), QStringLiteral("eosp"), paiAyari(pai.server()));
        });
        is->start();
        QTRY_VERIFY_WITH_TIMEOUT(is->isFinished(), 15000);
        delete is;
        QCOMPARE(sonuc, basarili);
        const QByteArray istek = pai.server().rawRequests().value(0);
        // Checks the order and the indentation too: user, password, EOS id, the empty site id and
        // then the EOS user, in one unbroken run.
        QVERIFY(istek.contains("<_PhUserName>ecz</_PhUserName>\n                <_PhPassword>yeni</_PhPassword>\n"
                               "                <_EOSID>E1</_EOSID>\n                <_PhSiteID></_PhSiteID>\n"
                               "                <_EOSUser>eos</_EOSUser>\n"));
        // The sentence shown to the user depends only on the flag passed in, so it is the same for
        // both rows of the table.
        QCOMPARE(PaiIts::SifreSonucu(true), QStringLiteral("Şifreniz başarıyla değiştirildi."));
    }
};

QTEST_GUILESS_MAIN(TestOzelSigorta)
#include "tst_ozelsigorta.moc"
