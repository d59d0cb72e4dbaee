// The series dialog of an old invoice, headless: typed text upper-cased,
// a refused series keeps the dialog open with its message and no result,
// a series of a later-dated sent invoice is refused, a free one is the
// answer.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "edoc/EBelgeTools.h"
#include "edoc/forms/FEBelgeSeriNoUret.h"
#include "invoice/FaturaService.h"
#include "tests/harness/DialogGuard.h"

#include <QLineEdit>
#include <QPushButton>

using namespace edocfx;
using namespace kalmora::test;

// Drives the dialog through its own edit and button and checks three outcomes: the message shown,
// whether the window stays, and what its form result holds. Ac() builds the dialog with an invoice
// date of 1 March 2026 and the reserved series of parametreler(). initTestCase stores a sent
// invoice of 20 March under LAT, which the date refusal depends on. One test goes the other way
// in, through the number tools, and checks the finished number instead of the form result.
class TestEBelgeSeriNoUret : public QObject {
    Q_OBJECT

    EdocDb d;

    // The four series differ from one another, so a refusal message points at exactly one of them.
    // XY has two letters while the dialog takes three, so "xya" has to be refused for how it
    // begins, not for being equal.
    std::shared_ptr<TProgramParametreleri> parametreler()
    {
        auto p = eBelgeParametreleri();
        p->EArsivBasSeri = QStringLiteral("ARS");
        p->SgkBasSeri = QStringLiteral("SGK");
        p->GkkBasSeri = QStringLiteral("GKK");
        p->EArsivSahisBasSeri = QStringLiteral("XY");
        return p;
    }

    // Date and parameters are set before show(), so the dialog has them before anything is typed.
    // The window deletes itself on close, so tests that look at it after a click hold it in a
    // QPointer.
    TFEBelgeSeriNoUret *Ac()
    {
        auto *f = new TFEBelgeSeriNoUret;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setProperty("FaturaTarih", QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        f->SetProgramParametreleri(parametreler());
        f->show();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        auto o = d.Yeni();
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        o.s->Save();
        o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("LAT2026000000001"), QStringLiteral("u-lat"));
    }
    void cleanupTestCase() { d.CloseShared(); }

    void caption()
    {
        TFEBelgeSeriNoUret *f = Ac();
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("e-Belge Seri Numarası Üretme "));
        QCOMPARE(f->size(), QSize(324, 201));
        f->close();
    }

    void refusedSeries_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("two letters") << "ab" << "Uyarı|Girilen seri 3 haneli olmalıdır.";
        QTest::newRow("the e-archive series") << "ars" << "Uyarı|Girilen seri E-Arşiv başlangıç serisi ile aynı olamaz.!";
        QTest::newRow("the SGK series") << "sgk" << "Uyarı|Girilen seri SGK başlangıç serisi ile aynı olamaz.!";
        QTest::newRow("a tracked two-letter series") << "xya" << "Uyarı|Girilen seri E-Arşiv Şahıs başlangıç serisi ile aynı olamaz.!";
        QTest::newRow("a later-dated sent invoice")
            << "lat" << "Uyarı|Girilen seri bilgisi tarihe göre uyumsuzdur. Farklı seri üretmelisiniz.";
    }
    void refusedSeries()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, mesaj);
        QPointer<TFEBelgeSeriNoUret> f = Ac();
        QVERIFY(showActive(f));
        // The result is shared and taken before the click, so it can still be read if the dialog
        // has gone.
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        QTest::keyClicks(f->edtSeriNo(), yazilan);
        QCOMPARE(f->edtSeriNo()->text(), yazilan.toUpper());
        TRecordedInteraction recorded;
        QTest::mouseClick(f->btnOk(), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{mesaj});
        // The pointer is tested first, because a dialog that had closed would have left it null.
        QVERIFY(f && f->isVisible());
        QVERIFY(sonuc->Result() != FormResultCode::Ok);
        QVERIFY(!sonuc->GetValue(QStringLiteral("SeriNo")).isValid());
        f->close();
    }

    // An invoice of 121 days ago asks the dialog through the number tools'
    // hook; the typed series is the number's prefix.
    void askedThroughTheNumberTools()
    {
        // The hook is what lets GetFaturaNo, which knows no window, reach this dialog.
        THookRegistration kayit = EBelgeTools::SeriNoUret.Install(&TFEBelgeSeriNoUret::SeriNoSor);
        auto p = parametreler();
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFEBelgeSeriNoUret>(QStringLiteral("e-Belge Seri Numarası Üretme "), [](QWidget *w) {
            auto *f = qobject_cast<TFEBelgeSeriNoUret *>(w);
            // The window handed over may be the form itself or one that contains it, so both are
            // tried.
            if (!f)
                f = w->findChild<TFEBelgeSeriNoUret *>();
            QVERIFY(f);
            // Four letters are typed but three fit the mask: "eski" becomes ESK, and the number is
            // ESK, 2026 and 000000001.
            QTest::keyClicks(f->edtSeriNo(), QStringLiteral("eski"));
            QTest::mouseClick(f->btnOk(), Qt::LeftButton);
        });
        auto o = d.Yeni(p);
        TFaturaService satis(*o.m);
        const QString numara =
            EBelgeTools::GetFaturaNo(*o.s, satis, *p, QDate(2026, 6, 30), QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                                     ebtEArsiv, rfktipHepsi, ebftSahis);
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(numara, QStringLiteral("ESK2026000000001"));
    }

    void freeSeriesIsTheAnswer()
    {
        QPointer<TFEBelgeSeriNoUret> f = Ac();
        QVERIFY(showActive(f));
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        // Digits are not taken: the mask is three letters.
        QTest::keyClicks(f->edtSeriNo(), QStringLiteral("q1we"));
        QCOMPARE(f->edtSeriNo()->text(), QStringLiteral("QWE"));
        TRecordedInteraction recorded;
        QTest::mouseClick(f->btnOk(), Qt::LeftButton);
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).isEmpty());
        QCOMPARE(sonuc->Result(), FormResultCode::Ok);
        QCOMPARE(sonuc->GetValue(QStringLiteral("SeriNo")).toString(), QStringLiteral("QWE"));
        // Closing and deletion may finish in the event loop, so the test polls and accepts either
        // a deleted or a hidden window.
        QTRY_VERIFY_WITH_TIMEOUT(!f || !f->isVisible(), 5000);
    }
};

QTEST_MAIN(TestEBelgeSeriNoUret)
#include "tst_ebelgeserinouret.moc"
