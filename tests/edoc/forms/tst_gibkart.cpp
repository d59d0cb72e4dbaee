// The taxpayer lookup dialog as the cards open it, on a real database: the
// patient card's "Adres Sorgula" opens the dialog by class name, the number
// typed on the card is asked of a stand-in on 127.0.0.1 over TLS, "Aktar"
// with its confirmation fills the card, and F2 stores what was handed over.

#include "edoc/forms/FGIBCariDetay.h"

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"

#include "prescription/forms/FHasta.h"
#include "prescription/forms/KartPencereleri.h"
#include "ui/FRepoForm.h"
#include "ui/Norvik_Edits.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace kalmora::test;

namespace {

// Follows one number through the whole chain: typed on the card, passed to the dialog, sent to the
// server, answered, confirmed, written back to the card and read from the database with SQL.
// initTestCase has to supply the numbering row, the server's reply, the settings hook and the
// window registrations before the card is opened. Two helpers split the replies to the program:
// TDialogAnswers works the lookup window, and the recorded interaction answers the confirmation
// question.
const QByteArray kBulundu =
    R"({"Durum":{"Sonuc":true,"DurumKodu":"1000","DurumKodAciklamasi":"Başarılı"},"Ad":"NAZIM","Soyad":"ADRESLİ",
        "Unvan":"","Vkn":"1234567890","VergiDairesiAdi":"ÇANKAYA VD","VergiDairesiKodu":6257,
        "AdresBilgiList":[{"BeldeBucak":"","MahalleSemt":"KIZILAY MAH.","CaddeSokak":"ATATÜRK BLV.","DisKapiNo":"5",
        "IcKapiNo":"","IlAdi":"ANKARA","IlceAdi":"ÇANKAYA","IlKodu":"06"}]})";

} // namespace

class TestGIBKart : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Must live as long as a lookup can be made, since the settings hook asks it for its address
    // at each call.
    std::unique_ptr<ServerThread> m_sunucu;
    THookRegistrations m_kayitlar;

private Q_SLOTS:
    void initTestCase()
    {
        installDialogGuard();
        m_db.Open();
        // Numbering row for the key THasta: prefix H, total length 6, last number 0, filled with
        // zeros.
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                         "SIFIRLA_DOLDUR, ROW_VERSION) VALUES (1, 'THasta', 'H', 6, 0, 'T', 1)")));
        m_sunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        CannedServer::Answer a;
        a.body = kBulundu;
        a.contentType = "application/json; charset=utf-8";
        m_sunucu->server().setAnswer(QStringLiteral("/mukellefbilgiapi/mukellefbilgiapiservice/MukellefBilgiSorgula"), a);
        TFGIBCariDetay::AyarlariOku = [this] {
            return TFGIBCariDetay::TAyarlar{QStringLiteral("12345"), QStringLiteral("anahtar"),
                                            m_sunucu->server().url(QStringLiteral("/mukellefbilgiapi/mukellefbilgiapiservice/")),
                                            {}};
        };
        // Both registrations are needed, as the card opens the lookup dialog by its class name.
        m_kayitlar << TKartPencereleri::Register();
        m_kayitlar << PencereKaydet<TFGIBCariDetay>(QStringLiteral("TFGIBCariDetay"));
    }
    void cleanupTestCase()
    {
        // Windows are unregistered first, then the server is stopped and the database closed last.
        m_kayitlar.Reset();
        m_sunucu.reset();
        m_db.Close();
    }

    void lookupFillsThePatientCard()
    {
        TFRepoKart::Execute<TFHasta>(nullptr, 0, true, true, {}, fskNormal);
        // Execute leaves the card open and returns, so the window is looked up afterwards.
        TFHasta *card = acikPencere<TFHasta>();
        QVERIFY(card && showActive(card));
        QAction *gib = card->Button(QStringLiteral("btnGIB"));
        QVERIFY(gib->isEnabled());
        retypeText(card->edtTcKimlikNo, QStringLiteral("10000000146"));
        // The confirmation of "Aktar" is asked through the interaction (recorded, answered yes).
        TRecordedInteraction kayit;
        // Queued before the lookup starts, because the question comes up while the key press on
        // the card is still being handled.
        kayit.Record->Answers.push_back(mrYes);
        TDialogAnswers dialogs;
        QString sorulan;
        // The handler runs inside the key press further down, so the locals it captures by
        // reference are still alive. It keeps the number in sorulan to be compared after the
        // dialog has gone.
        dialogs.expectWindow<TFGIBCariDetay>(QStringLiteral("TÜRMOB Cari Sorgula"), [&](QWidget *w) {
            auto *f = qobject_cast<TFGIBCariDetay *>(w);
            if (!f)
                f = w->findChild<TFGIBCariDetay *>();
            QVERIFY(f);
            sorulan = f->edtVknTc()->text();
            f->btnSorgula()->setFocus();
            QTest::keyClick(f->btnSorgula(), Qt::Key_Space);
            // "Aktar" does nothing without an answer, so the name must have arrived before it is
            // pressed.
            QTRY_COMPARE_WITH_TIMEOUT(f->Alan(QStringLiteral("edtAdiSoyadi"))->text(), QStringLiteral("NAZIM ADRESLİ"), 5000);
            f->btnAktar()->setFocus();
            QTest::keyClick(f->btnAktar(), Qt::Key_Space);
        });
        // The card's "Adres Sorgula" button on its bar, pressed by key.
        QToolButton *dugme = nullptr;
        // A bar that does not hold the action yields null and is passed over.
        for (QToolBar *bar : card->findChildren<QToolBar *>())
            if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(gib)))
                dugme = b;
        QVERIFY(dugme && dugme->isVisible());
        QTest::keyClick(dugme, Qt::Key_Space);
        // Can be checked at once, since the key press returns only after the dialog has been dealt
        // with.
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Cari Bilgileri Karta Aktarılacaktır.! ONAYLIYOR MUSUNUZ ?")});
        QCOMPARE(sorulan, QStringLiteral("10000000146"));
        QVERIFY(m_sunucu->server().lastRequest().contains("\"VknTckn\":\"10000000146\""));
        QVERIFY(showActive(card));
        QCOMPARE(card->edtAdi->text(), QStringLiteral("NAZIM"));
        QCOMPARE(card->edtSoyadi->text(), QStringLiteral("ADRESLİ"));
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("edtVergiDairesi"))->text(), QStringLiteral("ÇANKAYA VD"));
        // MahalleSemt and CaddeSokak are followed by the labelled door numbers. IcKapiNo is empty
        // in the reply, yet its label "Daire No :" stays.
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("edtAdres1"))->text(),
                 QStringLiteral("KIZILAY MAH. ATATÜRK BLV. Kapi No : 5 Daire No :"));
        pressF2(card);
        // A positive EntityId shows that the card has been stored, and it is the CARI_ID used in
        // the query below.
        QTRY_VERIFY(card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt() > 0);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        // The reply carries the number 1234567890, so finding 10000000146 here shows that the
        // transfer kept the number typed on the card.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT ADI || ' ' || SOYADI || '/' || TC_KIMLIK_NO FROM HASTA WHERE CARI_ID = ?"),
                            {id})
                     .toString(),
                 QStringLiteral("NAZIM ADRESLİ/10000000146"));
        card->btnCloseClick();
    }
};

QTEST_MAIN(TestGIBKart)
#include "tst_gibkart.moc"
