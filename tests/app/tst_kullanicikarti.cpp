// "Kullanıcı Tanımları": password boxes and role checked before the save, the
// password stored as a verifier only, a new user given the role's rights, a
// right under an unticked section refused, and the logged-in user's rights
// loaded again after a save.

#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/PasswordVerifier.h"
#include "data/Rol.h"
#include "data/YetkiManager.h"
#include "db/DBFeeder.h"
#include "main/forms/FKullanici.h"
#include "main/forms/FRol.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_Edits.h"
#include "ui/FRepoKart.h"
#include "ui/FormResult.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using kalmora::test::Kontrol;

// Qt Test runs the private slots in declaration order, and here they build on each other:
// newUserChecksPasswordAndRole saves the user 'eczaci', and the later slots look that row up by
// KOD. Moving or skipping the first slot leaves them without their user.
class tst_KullaniciKarti : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    // Opened once for the whole class, so rows saved by one slot are still there for the next.
    fixture::SharedDatabase m_db;
    // Both ids are filled by initTestCase and belong to different tables: m_normal is a ROL id,
    // m_norvik a KULLANICI id.
    int m_normal = 0;
    int m_norvik = 0;

    // Gives the result as text, so counts are compared with strings such as "0". An empty text
    // turns into 0 under toInt(), which is why ids looked up here are checked with id > 0.
    QString value(const QString &aSql, const QVariantList &aParams = {})
    {
        return m_db.Value(aSql, aParams).toString();
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        {
            // The manager lives only in this block, so it is gone before the service below starts
            // reading.
            kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
            TDBFeeder::GetInstance().CreateInitialEntities(manager);
        }
        TKullaniciService kullanicilar;
        // The result is dereferenced at once, so the role has to exist by now; seeding must stay
        // ahead of this line.
        m_normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"))->Id();
        m_norvik = m_db.Value(QStringLiteral("SELECT ID FROM KULLANICI WHERE KOD = 'norvik'")).toInt();
        // Makes 'norvik' the logged-in user. loggedInUserRightsReloaded depends on this when it
        // tells his card from another user's.
        TAppManager::GetInstance().SetAktifKullanici(kullanicilar.GetById(m_norvik));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
    }
    void cleanupTestCase()
    {
        // The hook installed by the last slot holds a reference to that slot's local counter, so
        // it is removed first, before any further teardown.
        m_kancalar.Reset();
        m_db.Close();
    }

    void newUserChecksPasswordAndRole()
    {
        kalmora::test::TRecordedInteraction recorded;
        TFKullanici card;
        card.NewEntity();
        card.show();
        card.findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtKod"))->setText(QStringLiteral("eczaci"));
        card.findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtAdi"))->setText(QStringLiteral("Ayşe Eczacı"));
        Kontrol<QLineEdit>(&card, QStringLiteral("edtParola"))->setText(QStringLiteral("gizli"));
        // Ends in a dotless ı, so it differs from "gizli" by one letter and the first Kaydet stops
        // at the password comparison.
        Kontrol<QLineEdit>(&card, QStringLiteral("edtSifreCheck"))->setText(QStringLiteral("gizlı"));
        card.Kaydet();
        // With the boxes now equal, the second Kaydet gets as far as the missing role.
        Kontrol<QLineEdit>(&card, QStringLiteral("edtSifreCheck"))->setText(QStringLiteral("gizli"));
        card.Kaydet();
        // Compares the whole list, so it fixes the order of the two refusals and fails on any
        // extra message.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Hata|Girdiğiniz kullanıcı şifresi ile doğrulama şifresi farklı!\r\n"
                                             "Lütfen şifrenizi tekrar giriniz.!"),
                              QStringLiteral("Uyarı|Kullanıcıya Bir Rol Seçmelisiniz!")}));
        // Neither refused save may leave a row behind.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM KULLANICI WHERE KOD = 'eczaci'")), QStringLiteral("0"));

        // The answer is queued before RolSecildi, because choosing the role raises the question.
        recorded.Record->Answers.push_back(mrYes); // load the role's rights
        card.RolSecildi(m_normal);
        card.Kaydet();
        const int id = value(QStringLiteral("SELECT ID FROM KULLANICI WHERE KOD = 'eczaci'")).toInt();
        QVERIFY(id > 0);
        const QString stored = value(QStringLiteral("SELECT SIFRE FROM KULLANICI WHERE ID = $1"), {id});
        // First the stored form is checked, then that the typed password matches it; either check
        // alone would let a wrong value through.
        QVERIFY(PasswordVerifier::IsVerifier(stored));
        QVERIFY(PasswordVerifier::Matches(QStringLiteral("gizli"), stored));
        QVERIFY(Kontrol<QLineEdit>(&card, QStringLiteral("edtParola"))->text().isEmpty());
        // The role's rights, row for row.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = $1"), {id}),
                 value(QStringLiteral("SELECT count(*) FROM YETKI WHERE ROL_ID = $1"), {m_normal}));
    }

    // A right under an unticked section stays off; the saved rights reach the database.
    void rightUnderAnUntickedSection()
    {
        const int id = value(QStringLiteral("SELECT ID FROM KULLANICI WHERE KOD = 'eczaci'")).toInt();
        kalmora::test::TRecordedInteraction recorded;
        TFKullanici card;
        card.LoadEntity(id);
        card.show();
        // The section goes off first, then a right below it is switched on; the dotted code makes
        // the second a child of the first.
        card.SetYetki(card.YetkiRow(QStringLiteral("kalmora.satışlar")), false);
        card.SetYetki(card.YetkiRow(QStringLiteral("kalmora.satışlar.fiyatgör")), true);
        // Exactly one message: unticking the section is silent, and only the attempt on the child
        // warns.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).first().startsWith(
            QStringLiteral("Uyarı|Bu bölüme ait bölüm görme yetkisi kaldırıldığı için değişiklik yapılamaz.")));
        // The rights page over unsaved changes asks to save first: Cancel
        // stays with the changes, Yes saves and opens it.
        const QString soru = QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?");
        {
            // The expected answer is registered before the page change that opens the dialog. Each
            // dialog gets its own block, so the Cancel and Yes answers cannot mix.
            kalmora::test::TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Cancel"));
            card.PageControl()->setCurrentWidget(Kontrol<QWidget>(&card, QStringLiteral("tabYetkiler")));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QVERIFY(card.PageControl()->currentWidget() != Kontrol<QWidget>(&card, QStringLiteral("tabYetkiler")));
        QVERIFY(card.InputControlManager()->Modified());
        {
            kalmora::test::TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Yes"));
            card.PageControl()->setCurrentWidget(Kontrol<QWidget>(&card, QStringLiteral("tabYetkiler")));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(card.PageControl()->currentWidget(), Kontrol<QWidget>(&card, QStringLiteral("tabYetkiler")));
        QVERIFY(!card.InputControlManager()->Modified());
        // The pattern matches the section and everything below it, so a count of 0 shows that both
        // the unticking and the refusal reached the table.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = $1 AND KOD LIKE $2 "
                                      "AND YETKILI = 'T'"),
                       {id, QStringLiteral("kalmora.satışlar%")}),
                 QStringLiteral("0"));
        // Guards the zero above: it would also come out if no granted rights had been saved at
        // all.
        QVERIFY(value(QStringLiteral("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = $1 AND YETKILI = 'T'"), {id})
                    .toInt()
                > 0);
    }

    // In the height a 1024×768 screen leaves, the card's options scroll down
    // but never sideways: the card is as wide as its pages with the scroll
    // bar beside them, and that fits the screen.
    void cardFitsTheSmallScreen()
    {
        TFKullanici card;
        card.LoadEntity(value(QStringLiteral("SELECT ID FROM KULLANICI WHERE KOD = 'norvik'")).toInt());
        const QSize hint = card.sizeHint();
        // The limit is 1024 - 16 = 1008 px; on failure the actual width is printed.
        QVERIFY2(hint.width() <= 1024 - 16, qPrintable(QString::number(hint.width())));
        card.resize(hint.width(), 540);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto *pages = card.findChild<QScrollArea *>(QStringLiteral("PageScrollArea"));
        QVERIFY(pages);
        // Waited for before the horizontal check, since the vertical bar takes width from the
        // viewport and could itself force sideways scrolling.
        QTRY_VERIFY(pages->verticalScrollBar()->isVisible());
        QVERIFY2(!pages->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("%1 px of pages in %2 px").arg(pages->widget()->minimumSizeHint().width())
                                .arg(pages->viewport()->width())));
    }

    // Opened from the user list (modal, closing after a save), the card goes
    // to its "Yetkiler" page over typed changes by saving them when asked:
    // it stays open on that page with the typing kept, and its caller still
    // learns of the save when it is closed.
    void rightsPageOverTypingKeepsTheCard()
    {
        const int id = value(QStringLiteral("SELECT ID FROM KULLANICI WHERE KOD = 'eczaci'")).toInt();
        QVERIFY(id > 0);
        const QString ad = QStringLiteral("AYŞE ECZACI YENİ");
        // QVERIFY inside the lambda only leaves the lambda. These flags start false and are
        // checked after Execute, so an early exit there still fails the test.
        bool acikKaldi = false;
        bool yetkilerde = false;
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"),
                       QStringLiteral("Yes"));
        dialogs.expectWindow<TFKullanici>(QStringLiteral("Kullanıcı Tanımları"), [&](QWidget *aPencere) {
            // The window handed over may contain the card or be the card itself, so both are
            // tried.
            auto *card = aPencere->findChild<TFKullanici *>();
            if (!card)
                card = qobject_cast<TFKullanici *>(aPencere);
            QVERIFY(card);
            auto *adi = card->findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtAdi"));
            adi->setFocus();
            adi->selectAll();
            // Typed as key events, one character at a time, so the edit sees real input; after
            // selectAll the first key replaces the old name.
            for (const QChar c : ad)
                QTest::sendKeyEvent(QTest::Click, adi, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QVERIFY(card->InputControlManager()->Modified());
            // The navigator's "Yetkiler", clicked.
            auto *nav = card->findChild<QListWidget *>(QStringLiteral("NavBarItems"));
            QVERIFY(nav);
            const QList<QListWidgetItem *> items = nav->findItems(QStringLiteral("Yetkiler"), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            // visualItemRect is in viewport coordinates, so the click goes to the viewport and not
            // to the list.
            QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(items.first()).center());
            QTRY_COMPARE(card->PageControl()->currentWidget(), Kontrol<QWidget>(card, QStringLiteral("tabYetkiler")));
            // Lets a close already queued by the save take effect before visibility is read;
            // otherwise the card could look open too early.
            QCoreApplication::processEvents();
            acikKaldi = aPencere->isVisible();
            yetkilerde = card->PageControl()->currentWidget() == Kontrol<QWidget>(card, QStringLiteral("tabYetkiler"));
            QCOMPARE(adi->text(), ad);
            // The close waits for the event loop, so this callback returns first. With the card as
            // context, the timer is dropped if the card is destroyed.
            QTimer::singleShot(0, card, [card] { card->Button(QStringLiteral("btnClose"))->trigger(); });
        });
        // Blocks until the card is closed, so the callback and the dialog answer had to be set up
        // beforehand.
        const auto sonuc = TFRepoKart::Execute<TFKullanici>(nullptr, id, true, true);
        QVERIFY(dialogs.allAnswered());
        QVERIFY(acikKaldi);
        QVERIFY(yetkilerde);
        QVERIFY(sonuc);
        // The card was closed with its close button, yet the result is Ok because of the earlier
        // save.
        QCOMPARE(sonuc->Result(), FormResultCode::Ok);
        QCOMPARE(sonuc->GetValue(QStringLiteral("EntityId")).toInt(), id);
        QCOMPARE(value(QStringLiteral("SELECT ADI FROM KULLANICI WHERE ID = $1"), {id}), ad);
    }

    // Saving the logged-in user loads his rights again at once.
    void loggedInUserRightsReloaded()
    {
        int reloads = 0;
        m_kancalar << TFRol::YetkilerDegistiHook.Install([&reloads] { ++reloads; });
        // The counter-case: saving a user who is not logged in must leave the counter at 0.
        TFKullanici other;
        other.LoadEntity(value(QStringLiteral("SELECT ID FROM KULLANICI WHERE KOD = 'eczaci'")).toInt());
        other.show();
        other.Kaydet();
        QCOMPARE(reloads, 0);
        TFKullanici self;
        self.LoadEntity(m_norvik);
        self.show();
        self.Kaydet();
        // Exactly 1, so the rights are reloaded once, even though nothing on the card was changed.
        QCOMPARE(reloads, 1);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_KullaniciKarti)
#include "tst_kullanicikarti.moc"
