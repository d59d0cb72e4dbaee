// The person's invoice window, headless on the test database: the lines an
// opener hands over become a saved, numbered invoice at once; a sent invoice
// is read-only whether an integrator is in use or not; the totals shown
// follow the VAT state.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "data/AppManager.h"
#include "data/YetkiManager.h"
#include "data/CariBase.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "edoc/forms/EBelgePencereleri.h"
#include "edoc/forms/FResmiFatura.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace edocfx;
using namespace kalmora::test;

namespace {

// A Digital Planet stand-in on 127.0.0.1 over TLS, put in the place of the
// configured integrator for as long as it lives.
struct TDigitalPlanetStandin {
    ServerThread Sunucu{TestCertificate::processWide().serverTls};
    const QString Yol = QStringLiteral("/IntegrationService.asmx");
    const QString Ns = QStringLiteral("http://tempuri.org/");

    TDigitalPlanetStandin()
    {
        Cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("BILET"));
        EBelgePencereAraclari::AyarKaynagi = [this] {
            TEntegratorAyarlari a;
            a.Tip = efktDigitalPlanet;
            a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
            a.DigitalPlanet.UserName = QStringLiteral("eczaci");
            a.DigitalPlanet.Password = QStringLiteral("Parola1");
            a.DigitalPlanet.Adres = Sunucu.server().url(Yol);
            a.DigitalPlanet.AdAlani = Ns;
            a.DigitalPlanet.ZamanAsimiMs = 10000;
            return a;
        };
    }
    ~TDigitalPlanetStandin() { EBelgePencereAraclari::AyarKaynagi = nullptr; }
    void Cevap(const QString &aIslem, const QString &aIcerik)
    {
        CannedServer::Answer a;
        a.contentType = "text/xml; charset=utf-8";
        a.body = QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                "<%1Response xmlns=\"%3\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>")
                     .arg(aIslem, aIcerik, Ns)
                     .toUtf8();
        Sunucu.server().setSoapAnswer(Yol, Ns + aIslem, a);
    }
    int Sayi(const QByteArray &aIslem)
    {
        int n = 0;
        for (const QByteArray &r : Sunucu.server().rawRequests())
            n += r.contains(aIslem) ? 1 : 0;
        return n;
    }
};

} // namespace

class TestResmiFaturaPenceresi : public QObject {
    Q_OBJECT
    EdocDb d;

    TFResmiFatura *Ac(int aCariId, std::unique_ptr<TResmiFaturaHareketDtoList> aSatirlar, int aYukle = 0)
    {
        auto *f = new TFResmiFatura;
        f->setAttribute(Qt::WA_DeleteOnClose);
        TFormParameters p{{QStringLiteral("OwnerStokFisTipi"), int(sftReceteliSatis)},
                          {QStringLiteral("SelectedCariID"), aCariId}};
        if (aSatirlar)
            p << qMakePair(QStringLiteral("ResmiFaturaHareketDtoListPointer"), QVariant::fromValue(quintptr(aSatirlar.release())));
        TFRepoForm::SetFormParameters(f, p);
        f->LoadEntity(aYukle);
        f->show();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        installDialogGuard();
        d.OpenEdoc();
        TAppManager::GetInstance().ParametreleriYukle();
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
    }
    void cleanupTestCase() { d.CloseShared(); }
    void cleanup() { closeShownWindows(); }

    // A prescription's three lines with its patient: saved at once, numbered, shown.
    void openerLinesBecomeSavedInvoice()
    {
        TRecordedInteraction sessiz;
        auto liste = std::make_unique<TResmiFaturaHareketDtoList>();
        const int stok = d.UrunEkle();
        for (const auto &s : satirlar(QStringLiteral("2x59@10;1x10@20;3x5.5@10")))
            liste->push_back(s);
        liste->front().StokId = stok;
        QPointer<TFResmiFatura> f = Ac(d.hastaId, std::move(liste));
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Satış / Şahıs Faturası"));
        QTRY_VERIFY_WITH_TIMEOUT(f->Service().Entity()->Id() > 0, 5000);
        const int id = f->Service().Entity()->Id();
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {id}), 3);
        QVERIFY(d.Value(QStringLiteral("SELECT NO FROM RESMI_FATURA WHERE ID = $1"), {id}).toInt() > 0);
        QCOMPARE(f->Satirlar()->rowCount(), 3);
        QCOMPARE(f->cedToplam->text(), QStringLiteral("144,50"));
        QVERIFY(f->Degistirilebilir());
        QVERIFY(f->tsFisBilgileri()->isEnabled());
        QVERIFY(!f->pnlOnaylanmis->isVisible());
        // The list is the window's: a second show adds nothing.
        f->close();
        QTRY_VERIFY(!f);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {id}), 3);
    }

    // Asked when the party is chosen and once a typed number is complete
    // (10 digits), never for a partial one; a registered user is marked and
    // the invoice becomes an e-invoice.
    void taxpayerCheckOnceNumberComplete()
    {
        TDigitalPlanetStandin dp;
        dp.Cevap(QStringLiteral("CheckCustomerTaxId"),
                 QStringLiteral("<ServiceResult>Successful</ServiceResult><CustomerInfoList><EInvoiceCustomerResult>"
                                "<TaxIdOrPersonalId>1234567890</TaxIdOrPersonalId><Alias>urn:mail:a@b.com</Alias>"
                                "<RegisterTime>2024-01-31T10:11:12</RegisterTime><IsExist>true</IsExist>"
                                "</EInvoiceCustomerResult></CustomerInfoList>"));
        auto sorgular = [&] { return dp.Sayi("CheckCustomerTaxId"); };
        TCari *cari = d.Depo(QStringLiteral("MÜKELLEF ECZA DEPOSU"));
        TRecordedInteraction kayit;
        QPointer<TFResmiFatura> f = Ac(cari->Id(), nullptr);
        QVERIFY(showActive(f));
        // Chosen without a tax number: said so, nothing asked.
        QTRY_VERIFY(kayit.Record->Texts(QStringLiteral("message")).contains(QStringLiteral("Uyarı|Vergi Kimlik Numarası Boş Olamaz")));
        QCOMPARE(sorgular(), 0);
        f->edtVergiNumarasi->setFocus();
        QTest::keyClicks(f->edtVergiNumarasi, QStringLiteral("123456789"));
        QCOMPARE(sorgular(), 0);
        QVERIFY(f->cbxEBelgeTipi->isEnabled());
        QTest::keyClicks(f->edtVergiNumarasi, QStringLiteral("0"));
        QCOMPARE(sorgular(), 1);
        QCOMPARE(f->cbxEBelgeTipi->currentIndex(), int(ebtEFatura));
        QVERIFY(!f->cbxEBelgeTipi->isEnabled());
        QCOMPARE(d.Value(QStringLiteral("SELECT EFATURA_ALIAS FROM CARIBASE WHERE ID = $1"), {cari->Id()}).toString(),
                 QStringLiteral("urn:mail:a@b.com"));
    }

    void cancelPerScenario_data()
    {
        QTest::addColumn<int>("belgeTipi");
        QTest::addColumn<int>("senaryo");
        QTest::addColumn<int>("durumKodu");
        QTest::addColumn<bool>("entegratorBasarili");
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("e-archive at the stand-in") << int(ebtEArsiv) << int(efsTemelFatura) << 0 << true
                                                   << QList<int>{mrYes} << true << QString();
        QTest::newRow("e-archive refused") << int(ebtEArsiv) << int(efsTemelFatura) << 0 << false << QList<int>{mrYes}
                                           << false << QString();
        QTest::newRow("basic after both questions") << int(ebtEFatura) << int(efsTemelFatura) << 0 << true
                                                    << QList<int>{mrYes, mrYes} << true << QString();
        QTest::newRow("basic, second No") << int(ebtEFatura) << int(efsTemelFatura) << 0 << true
                                          << QList<int>{mrYes, mrNo} << false << QString();
        QTest::newRow("commercial not rejected") << int(ebtEFatura) << int(efsTicariFatura) << 1300 << true
                                                 << QList<int>{} << false
                                                 << QStringLiteral("Uyarı|Fatura Durumu Red Olmayan Faturalar İptal edilemez.");
        QTest::newRow("commercial rejected") << int(ebtEFatura) << int(efsTicariFatura) << 9988 << true
                                             << QList<int>{mrYes} << true << QString();
    }
    // "Fatura İptal" of a sent invoice: the engine's local cancel (lines and
    // amounts kept) only after the stand-in's success or the answers asked.
    void cancelPerScenario()
    {
        QFETCH(int, belgeTipi);
        QFETCH(int, senaryo);
        QFETCH(int, durumKodu);
        QFETCH(bool, entegratorBasarili);
        QFETCH(QList<int>, cevaplar);
        QFETCH(bool, iptal);
        QFETCH(QString, mesaj);
        TDigitalPlanetStandin dp;
        dp.Cevap(QStringLiteral("CancelEArchiveInvoice"),
                 entegratorBasarili ? QStringLiteral("<ServiceResult>Successful</ServiceResult>")
                                    : QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>"
                                                     "Fatura bulunamadı</ServiceResultDescription>"));
        TCari *cari = d.Depo(QStringLiteral("İPTAL %1").arg(QString::fromLatin1(QTest::currentDataTag())));
        cari->SetEFaturaSenaryo(TEFaturaSenaryo(senaryo));
        d.manager->Flush(cari);
        auto o = d.Yeni();
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(cari->Id()));
        o.s->Entity()->SetTarih(QDateTime(QDate::currentDate(), QTime(10, 0)));
        o.s->Entity()->SetEBelgeTipi(TEBelgeTipi(belgeTipi));
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("1x100@20")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        const QString uuid = QStringLiteral("u-%1").arg(o.s->Entity()->Id());
        o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("ABC2026%1").arg(o.s->Entity()->Id(), 9, 10, QLatin1Char('0')), uuid);
        if (durumKodu)
            o.s->UpdateEBelgeDurumByUUID(uuid, QStringLiteral("Durum"), durumKodu);
        const int id = o.s->Entity()->Id();
        QPointer<TFResmiFatura> f = Ac(-1, nullptr, id);
        QVERIFY(showActive(f));
        QAction *buton = f->Button(QStringLiteral("btnIptal"));
        QVERIFY(buton->isVisible() && buton->isEnabled());
        TRecordedInteraction kayit;
        kayit.Record->Answers = std::deque<int>(cevaplar.begin(), cevaplar.end());
        buton->trigger();
        QCOMPARE(d.Value(QStringLiteral("SELECT IS_IPTAL FROM RESMI_FATURA WHERE ID = $1"), {id}).toString() == QStringLiteral("T"),
                 iptal);
        // The engine's cancel keeps the lines.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {id}), 1);
        QCOMPARE(dp.Sayi("CancelEArchiveInvoice"), belgeTipi == ebtEArsiv ? 1 : 0);
        if (!mesaj.isEmpty())
            QVERIFY(kayit.Record->Texts(QStringLiteral("message")).join(u'\n').contains(mesaj));
        if (iptal) {
            QVERIFY(f->pnlOnaylanmis->isVisible());
            QCOMPARE(f->pnlOnaylanmis->text(), QStringLiteral("İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
            QVERIFY(!buton->isEnabled());
        }
    }

    // Sent alone makes it read-only, with no integrator configured.
    void sentInvoiceReadOnly()
    {
        TRecordedInteraction sessiz;
        auto o = d.Yeni();
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(QDateTime(QDate::currentDate(), QTime(10, 0)));
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("1x100@20")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("ABC2026000000777"), QStringLiteral("u-777"));
        const int id = o.s->Entity()->Id();
        QPointer<TFResmiFatura> f = Ac(-1, nullptr, id);
        QVERIFY(showActive(f));
        QVERIFY(!f->Degistirilebilir());
        QVERIFY(!f->tsFisBilgileri()->isEnabled());
        QVERIFY(!f->MasterGrid()->isEnabled());
        QVERIFY(f->pnlOnaylanmis->isVisible());
        QVERIFY(!f->Button(QStringLiteral("btnDelete"))->isEnabled());
        QVERIFY(f->Button(QStringLiteral("btnIptal"))->isVisible());
    }
};

QTEST_MAIN(TestResmiFaturaPenceresi)
#include "tst_resmifaturapenceresi.moc"
