// The taxpayer lookup dialog, headless, against a stand-in on 127.0.0.1
// over TLS: a typed number is asked off the GUI thread and its answer shown
// (the first address, its quarter else its town); "Aktar" hands the values
// over; a failed or refused lookup says so in Turkish and hands nothing;
// the dialog opens by class name as the cards open it.

#include "edoc/forms/FGIBCariDetay.h"

#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"

#include "ui/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kalmora::test;

namespace {

// Each test opens the dialog, presses its buttons and judges it by its fields, by the recorded
// messages and by its TFormResult. A test that queries first sets the server's reply with cevap.
// The dialog gets its settings through the static AyarlariOku hook, which initTestCase ties to
// FAyarlar, so changing that member changes what the dialog reads next. Answers arrive
// asynchronously and are awaited for up to five seconds, while refusals made before any request
// are checked at once.
const QByteArray kBulundu =
    R"({"Durum":{"Sonuc":true,"DurumKodu":"1000","DurumKodAciklamasi":"Başarılı"},"Ad":"AYŞE","Soyad":"KAYA",
        "BabaAdi":"ALİ","Unvan":"KAYA ECZA","Vkn":"1234567890","VergiDairesiAdi":"KADIKÖY","VergiDairesiKodu":34250,
        "AdresBilgiList":[{"BeldeBucak":"MODA","MahalleSemt":"","CaddeSokak":"BAHARİYE CD.","DisKapiNo":"5",
        "IcKapiNo":"3","IlAdi":"İSTANBUL","IlceAdi":"KADIKÖY","IlKodu":"34"},{"MahalleSemt":"CAFERAĞA"}]})";

} // namespace

// The server and the settings are shared by the tests, so a test that alters the settings must put
// them back. The hook's lambda captures this object and may be called only while it lives.
class TestGIBCariDetay : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerThread> FSunucu;
    // The server's replies and request counts are keyed by this path. It is the base address in
    // FAyarlar, which ends in a slash, followed by the name of the operation, so the two must be
    // changed together.
    const QString kYol = QStringLiteral("/mukellefbilgiapi/mukellefbilgiapiservice/MukellefBilgiSorgula");
    TFGIBCariDetay::TAyarlar FAyarlar;

    // Replaces the reply for every later request to kYol, which lets one test answer two queries
    // differently. The content type stays JSON even when the body is not.
    void cevap(const QByteArray &aGovde)
    {
        CannedServer::Answer a;
        a.body = aGovde;
        a.contentType = "application/json; charset=utf-8";
        FSunucu->server().setAnswer(kYol, a);
    }
    // Opens the dialog without blocking. It deletes itself on closing, so callers hold it in a
    // QPointer and must not delete it. The number is set before show(); with a number given the
    // box is locked, as openedByClassName checks, and with the default it can be typed in.
    TFGIBCariDetay *Ac(const QString &aVknTc = {})
    {
        auto *f = new TFGIBCariDetay;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setProperty("VknTc", aVknTc);
        f->show();
        return f;
    }
    QString alan(TFGIBCariDetay *f, const char *aName) { return f->Alan(QString::fromLatin1(aName))->text(); }

private Q_SLOTS:
    void initTestCase()
    {
        installDialogGuard();
        FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        FAyarlar = {QStringLiteral("12345"), QStringLiteral("anahtar"),
                    FSunucu->server().url(QStringLiteral("/mukellefbilgiapi/mukellefbilgiapiservice/")), {}};
        // Returns a copy of the member as it stands at each call, not as it was when the hook was
        // set.
        TFGIBCariDetay::AyarlariOku = [this] { return FAyarlar; };
    }

    // Typed number, the answer's fields, and the values handed over.
    void typedNumberShownAndTransferred()
    {
        cevap(kBulundu);
        QPointer<TFGIBCariDetay> f = Ac();
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("TÜRMOB Cari Sorgula"));
        QVERIFY(!f->edtVknTc()->isReadOnly());
        // Taken while the dialog exists; the shared pointer keeps the result readable after the
        // dialog has deleted itself.
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        TRecordedInteraction recorded;
        // "Aktar" before a query does nothing.
        QTest::mouseClick(f->btnAktar(), Qt::LeftButton);
        QVERIFY(f && f->isVisible());
        // Closed is the code before anything is handed over, so it shows that the click had no
        // effect.
        QCOMPARE(sonuc->Result(), FormResultCode::Closed);
        f->edtVknTc()->setFocus();
        QTest::keyClicks(f->edtVknTc(), QStringLiteral("1234567890"));
        QTest::mouseClick(f->btnSorgula(), Qt::LeftButton);
        // The polling runs the event loop, which lets the answer reach the dialog. Once this field
        // is filled, the others are compared without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(alan(f, "edtUnvan"), QStringLiteral("KAYA ECZA"), 5000);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList());
        QCOMPARE(alan(f, "edtAdiSoyadi"), QStringLiteral("AYŞE KAYA"));
        QCOMPARE(alan(f, "edtBabaAdi"), QStringLiteral("ALİ"));
        QCOMPARE(alan(f, "edtVkn"), QStringLiteral("1234567890"));
        // The code is a number in the reply, 34250, and must be shown as text.
        QCOMPARE(alan(f, "edtVergiDairesiKodu"), QStringLiteral("34250"));
        QCOMPARE(alan(f, "edtVergiDairesiAdi"), QStringLiteral("KADIKÖY"));
        // MahalleSemt is empty in the first address, so its BeldeBucak, MODA, is shown. The second
        // address has CAFERAĞA, which would appear here if the wrong entry were used.
        QCOMPARE(alan(f, "edtMahalleSemt"), QStringLiteral("MODA"));
        QCOMPARE(alan(f, "edtCaddeSokak"), QStringLiteral("BAHARİYE CD."));
        // DisKapiNo 5 and IcKapiNo 3 are joined for display only; they are handed over separately
        // below.
        QCOMPARE(alan(f, "edtKapiDaireNo"), QStringLiteral("5 - 3"));
        QCOMPARE(alan(f, "edtIlIlce"), QStringLiteral("İSTANBUL - KADIKÖY"));
        QCOMPARE(alan(f, "edtIlKodu"), QStringLiteral("34"));
        QVERIFY(f->Alan(QStringLiteral("edtUnvan"))->isReadOnly());
        QVERIFY(FSunucu->server().lastRequest().contains("\"VknTckn\":\"1234567890\""));

        QTest::mouseClick(f->btnAktar(), Qt::LeftButton);
        // The deletion on close happens through the event loop, so the QPointer turns null a
        // little later than the click.
        QTRY_VERIFY_WITH_TIMEOUT(!f, 5000);
        QCOMPARE(sonuc->Result(), FormResultCode::Ok);
        const QList<QPair<QString, QString>> beklenen = {
            {"VknTC", "1234567890"}, {"Ad", "AYŞE"},           {"Soyad", "KAYA"},
            {"Unvan", "KAYA ECZA"},  {"VKN", "1234567890"},    {"VergiDairesiAdi", "KADIKÖY"},
            {"MahalleSemt", "MODA"}, {"CaddeSokak", "BAHARİYE CD."}, {"KapiNO", "5"},
            {"DaireNO", "3"},        {"IlAdi", "İSTANBUL"},    {"IlceAdi", "KADIKÖY"}};
        for (const auto &[ad, deger] : beklenen)
            QCOMPARE(sonuc->GetValue(ad).toString(), deger);
    }

    void failedLookup_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("detay");
        // Sonuc is true here, so it is the code 1001 in place of 1000 that marks the failure. The
        // expected detail joins the reply's two texts with a space.
        QTest::newRow("not found") << QByteArray(R"({"Durum":{"Sonuc":true,"DurumKodu":"1001","DurumKodAciklamasi":"Bulunamadı","HataDetayBilgisi":"Kayıt yok"}})")
                                   << QStringLiteral("1234567890") << QStringLiteral("Bulunamadı Kayıt yok");
        QTest::newRow("HTML 200") << QByteArray("<html><body>Bakım</body></html>") << QStringLiteral("12345678901")
                                  << QStringLiteral("Json geçerli değil");
        // The expected text is about the number and not about the "{}" body: nine digits are
        // refused, while the other rows use ten and eleven.
        QTest::newRow("9 digits") << QByteArray("{}") << QStringLiteral("123456789")
                                  << QStringLiteral("geçerli bir vergi numarası");
    }
    // A failed query after a good one replaces it: nothing shown, "Aktar"
    // hands nothing over.
    void failedLookup()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, no);
        QFETCH(QString, detay);
        QPointer<TFGIBCariDetay> f = Ac();
        QVERIFY(showActive(f));
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        TRecordedInteraction recorded;
        cevap(kBulundu);
        QTest::keyClicks(f->edtVknTc(), QStringLiteral("1234567890"));
        QTest::mouseClick(f->btnSorgula(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(alan(f, "edtUnvan"), QStringLiteral("KAYA ECZA"), 5000);
        // The reply is swapped only after the first answer has been shown; earlier, the first
        // query could have received it.
        cevap(govde);
        // Key clicks add to the text already there, so the first number has to go.
        f->edtVknTc()->clear();
        QTest::keyClicks(f->edtVknTc(), no);
        QTest::mouseClick(f->btnSorgula(), Qt::LeftButton);
        // The recorder has been active since before the first query, so a count of one also proves
        // that the good lookup raised no message. It marks the end of the second query as well,
        // and the fields can be checked directly afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(recorded.Record->Texts(QStringLiteral("message")).size(), 1, 5000);
        const QString mesaj = recorded.Record->Texts(QStringLiteral("message")).front();
        QVERIFY2(mesaj.startsWith(QStringLiteral("Hata|Bilgi alınamadı, TCKN/VKN bilgisini kontrol edin...\r\n\r\nTürmob Hata Detay : ")),
                 qPrintable(mesaj));
        QVERIFY2(mesaj.contains(detay), qPrintable(mesaj));
        QVERIFY(alan(f, "edtUnvan").isEmpty());
        QVERIFY(alan(f, "edtMahalleSemt").isEmpty());
        QTest::mouseClick(f->btnAktar(), Qt::LeftButton);
        QVERIFY(f && f->isVisible());
        QCOMPARE(sonuc->Result(), FormResultCode::Closed);
        // The dialog was not closed by "Aktar", so it is closed here, which also deletes it.
        f->close();
    }

    void missingKeyIsAWarning()
    {
        const TFGIBCariDetay::TAyarlar eski = FAyarlar;
        FAyarlar.Anahtar.clear();
        QPointer<TFGIBCariDetay> f = Ac(QStringLiteral("12345678901"));
        QVERIFY(showActive(f));
        TRecordedInteraction recorded;
        // Compared again at the end: an unchanged count proves that the missing key stops the
        // query before it reaches the server.
        const int istek = FSunucu->server().requestCount(kYol);
        QTest::mouseClick(f->btnSorgula(), Qt::LeftButton);
        // Restored right after the click and ahead of the comparisons, because a failing
        // comparison returns from the test and would leave the key empty for the next one. This
        // relies on the settings being read during the click.
        FAyarlar = eski;
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Program Ayarları -> \"Cari Kart Detay Bilgileri - Otomatik Sorgulama "
                                            "Tanımları\" alanını doldurmalısınız.")});
        QCOMPARE(FSunucu->server().requestCount(kYol), istek);
        f->close();
    }

    // Opened by class name with a number, as the patient card opens it: the
    // number is locked; "Vazgeç" leaves the code at 8.
    void openedByClassName()
    {
        // Execute finds the dialog by this name, so the registration is held until the test ends.
        const THookRegistration kayit = PencereKaydet<TFGIBCariDetay>(QStringLiteral("TFGIBCariDetay"));
        TDialogAnswers dialogs;
        // Must be set up before Execute, which returns only when the dialog has closed; the checks
        // therefore run inside this handler.
        dialogs.expectWindow<TFGIBCariDetay>(QStringLiteral("TÜRMOB Cari Sorgula"), [](QWidget *w) {
            auto *f = qobject_cast<TFGIBCariDetay *>(w);
            // The window passed in may be the dialog itself or a window that contains it.
            if (!f)
                f = w->findChild<TFGIBCariDetay *>();
            QVERIFY(f);
            QCOMPARE(f->edtVknTc()->text(), QStringLiteral("12345678901"));
            QVERIFY(f->edtVknTc()->isReadOnly());
            // Besides the read-only flag, a real key press must leave the number unchanged.
            QTest::keyClicks(f->edtVknTc(), QStringLiteral("9"));
            QCOMPARE(f->edtVknTc()->text(), QStringLiteral("12345678901"));
            QTest::mouseClick(f->btnVazgec(), Qt::LeftButton);
        });
        const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute(
            QStringLiteral("TFGIBCariDetay"), nullptr, true, {{QStringLiteral("VknTc"), QStringLiteral("12345678901")}});
        // Without this, the checks in the handler could be missed unnoticed if the window had
        // never appeared.
        QVERIFY(dialogs.allAnswered());
        QVERIFY(sonuc);
        QCOMPARE(sonuc->Result(), FormResultCode::Closed);
    }
};

QTEST_MAIN(TestGIBCariDetay)
#include "tst_gibcaridetay.moc"
