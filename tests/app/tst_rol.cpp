// "Rol Tanımları": a right ticked on a role flows down to its sub-roles and
// their users and the active user's rights are loaded again at once; a user
// without the edit right gets the box put back; a role with sub-roles is not
// deleted; selection mode returns the focused role.

#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "app/wiring/Wiring.h"
#include "db/DBFeeder.h"
#include "main/forms/FRol.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

// Drives the real role window against a shared test database and judges the outcome mainly by
// counting rows in YETKI and ROL. initTestCase() seeds one chain, "Normal Kullanıcı" above
// "Stajyer" above the user "kalfa", whose ids the slots share. The slots run in declaration order
// on the same data: the first leaves "kalmora.satışlar" off for the whole chain, and the second
// relies on that. Each slot calls admin() first, because the active user's rights live in the
// TYetkiManager singleton and outlast a slot.
class tst_Rol : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    fixture::SharedDatabase m_db;
    int m_normal = 0;
    int m_stajyer = 0;
    int m_kalfa = 0;

    // Callers put ids into aWhere with arg(), while the LIKE patterns travel as the bound $1. That
    // keeps their % signs away from arg(), which would otherwise meet them beside its own %1.
    int count(const QString &aWhere, const QVariantList &aParams)
    {
        return m_db.Value(QStringLiteral("SELECT count(*) FROM YETKI WHERE ") + aWhere, aParams).toInt();
    }
    // Loads a rights list holding a single code, the edit right on role definitions. admin(true)
    // is an administrator with that code unticked; admin(false, false) is an ordinary user who is
    // refused it.
    static void admin(bool aAdmin, bool aEditRight = false)
    {
        TKullaniciYetki edit(QStringLiteral("kalmora.tanımlar.roltanımları.düzelt"), QString(), 0);
        edit.SetYetkili(aEditRight);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{&edit}, aAdmin, false);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        {
            // The manager lives only in this block, so it is gone before the services below begin
            // their work.
            kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
            TDBFeeder::GetInstance().CreateInitialEntities(manager);
        }
        TRolService roller;
        TRolYetkiService rolYetkileri;
        TKullaniciService kullanicilar;
        TKullaniciYetkiService kullaniciYetkileri;
        TYetkiManager &yetki = TYetkiManager::GetInstance();
        // The feeder's role is looked up by name because its id is not known beforehand.
        m_normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"))->Id();
        m_stajyer = AltRolEkle(roller, QStringLiteral("Stajyer"), m_normal)->Id();
        yetki.RolYetkileriniOlustur(m_stajyer, m_normal, false, TYetkiManager::KokKod, rolYetkileri);
        kullanicilar.New();
        TKullanici *k = kullanicilar.Entity();
        k->SetKod(QStringLiteral("kalfa"));
        k->SetAdi(QStringLiteral("Kalfa"));
        k->SetDurum(true);
        k->SetRol(roller.GetById(m_stajyer));
        kullanicilar.Save();
        // Read after Save(), so it is the id of the stored user.
        m_kalfa = k->Id();
        // A user's rights are YETKI rows of their own, keyed by KULLANICI_ID beside the role's
        // rows keyed by ROL_ID. Without this step the flow-down test would find no ticked
        // "kalmora.satışlar" row for "kalfa" to begin with.
        yetki.KullaniciyaRolYetkileriniVer(m_kalfa, m_stajyer, rolYetkileri, kullaniciYetkileri);
    }
    // Every test of the window fails on a warning of Qt's about its links.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("connect|connection"))); }

    void cleanupTestCase()
    {
        m_kancalar.Reset();
        m_db.Close();
    }

    // Unticks one section on the upper role and follows it through three holders: that role, its
    // sub-role and the sub-role's user. The count above zero taken before the change is what gives
    // the user's zero afterwards a meaning.
    void tickFlowsDownAndReloadsTheActiveUser()
    {
        admin(true);
        int reloads = 0;
        m_kancalar << TFRol::YetkilerDegistiHook.Install([&reloads] { ++reloads; });
        TFRol rol;
        rol.show();
        rol.FocusRol(m_normal);
        QCOMPARE(rol.FocusedRolId(), m_normal);
        // The trailing % takes in the section and everything below it, so "kalmora.satışlar" and
        // "kalmora.satışlar.perakendesatışlar" both count.
        const QVariantList satislar{QStringLiteral("kalmora.satışlar%")};
        QVERIFY(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND KULLANICI_ID = %1").arg(m_kalfa), satislar) > 0);
        const int row = rol.YetkiRow(QStringLiteral("kalmora.satışlar"));
        QVERIFY(row >= 0);
        rol.SetYetki(row, false);
        // One reload for the whole cascade, however many rows it changed.
        QCOMPARE(reloads, 1);
        for (int rolId : {m_normal, m_stajyer})
            QCOMPARE(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND ROL_ID = %1").arg(rolId), satislar), 0);
        QCOMPARE(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND KULLANICI_ID = %1").arg(m_kalfa), satislar), 0);
        // Other sections stay as they were.
        QVERIFY(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND KULLANICI_ID = %1").arg(m_kalfa),
                      {QStringLiteral("kalmora.alışlar%")}) > 0);
    }

    void withoutTheEditRightTheBoxGoesBack()
    {
        admin(false, false);
        int reloads = 0;
        m_kancalar << TFRol::YetkilerDegistiHook.Install([&reloads] { ++reloads; });
        kalmora::test::TRecordedInteraction recorded;
        TFRol rol;
        rol.show();
        rol.FocusRol(m_normal);
        const int row = rol.YetkiRow(QStringLiteral("kalmora.satışlar"));
        // The section is already off, left so by the previous slot, so the refused tick asks for
        // "on" and putting the box back means "off" again.
        rol.SetYetki(row, true);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Düzeltme Yetkiniz Yok!")});
        QCOMPARE(reloads, 0);
        // Column 4 holds the tick. The row is asked for again instead of reusing the earlier
        // number, so the check holds even if the refusal loaded the list anew.
        QVERIFY(!rol.dbtlRolYetki->DataSource()->Value(rol.YetkiRow(QStringLiteral("kalmora.satışlar")), 4).toBool());
        // An exact KOD match, without a wildcard, so exactly one row can be expected.
        QCOMPARE(count(QStringLiteral("KOD = $1 AND YETKILI = 'F' AND ROL_ID = %1").arg(m_normal),
                       {QStringLiteral("kalmora.satışlar")}),
                 1);
    }

    // A restricted role made as a pharmacist makes it, by keys and the mouse
    // alone: "Rol Ekle" from the role tree's menu under "Süper Kullanıcı",
    // its name typed, then "Satışlar" unticked by Space, "Alış Faturası"
    // (opened by its node's button) by a click on its box and "Raporlar" by
    // a double click. Each tick is stored at once; a user of the role gets
    // exactly those rights.
    void restrictedRoleByKeysAndMouse()
    {
        admin(true);
        kalmora::app::TWiring wiring(nullptr);
        kalmora::test::TDialogAnswers dialogs;
        // The answer is queued before the menu opens, because the dialog appears while the menu's
        // command is still running and has to be answered from there.
        dialogs.expect(QStringLiteral("Rol Ekle"), QStringLiteral("Rol Adı"), [](QWidget *aDialog) {
            auto *name = aDialog->findChild<QLineEdit *>();
            QVERIFY(name);
            // Each letter is sent as text with an unknown key code, since a letter such as İ has
            // no plain character that keyClick() could take.
            for (const QChar c : QStringLiteral("ASİSTAN"))
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(name, Qt::Key_Return);
        });
        TFRol rol;
        rol.resize(1024, 700);
        // The window must be active before setFocus() and the key clicks can work as they do for a
        // user.
        QVERIFY(kalmora::test::showActive(&rol));

        // The first role is the root "Süper Kullanıcı"; the menu key's menu, "Rol Ekle".
        rol.dbtlRol->setFocus();
        QTest::keyClick(rol.dbtlRol, Qt::Key_Home);
        TRolService roller;
        TKullaniciService kullanicilar;
        const int super = GetRolByAdi(kullanicilar, QStringLiteral("Süper Kullanıcı"))->Id();
        QTRY_COMPARE(rol.FocusedRolId(), super);
        bool chosen = false;
        // Waits for the popup by calling itself through a timer: 300 tries 10 ms apart, so roughly
        // three seconds before it gives up with chosen still false. The lambda is handed to itself
        // as aSelf because it cannot name itself in its own body.
        const auto chooseInMenu = [&chosen](auto &&aSelf, int aTries) -> void {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                if (aTries > 0)
                    QTimer::singleShot(10, [aSelf, aTries] { aSelf(aSelf, aTries - 1); });
                return;
            }
            // Steps down until "Rol Ekle" is the active entry, but at most six times, so a menu
            // without that entry ends the loop too.
            for (int i = 0; i < 6 && !(menu->activeAction() && menu->activeAction()->text() == QStringLiteral("Rol Ekle")); ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            chosen = menu->activeAction() && menu->activeAction()->text() == QStringLiteral("Rol Ekle");
            // Escape closes the menu when the entry was not found; left open, it would hold up the
            // sendEvent() call below.
            QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        };
        // Must be started before the event is sent: sendEvent() returns only after the menu has
        // closed, so the keys have to come from a timer running inside the menu's own event loop.
        QTimer::singleShot(0, [chooseInMenu] { chooseInMenu(chooseInMenu, 300); });
        const QRect focused = rol.dbtlRol->visualRect(rol.dbtlRol->currentIndex());
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, focused.center(),
                                  rol.dbtlRol->viewport()->mapToGlobal(focused.center()));
        QApplication::sendEvent(rol.dbtlRol, &menuKey);
        QVERIFY(chosen);
        QVERIFY(dialogs.waitAllAnswered());
        // A missing row reads as 0, so the check for a positive id also proves that the role was
        // stored.
        const int yeni = m_db.Value(QStringLiteral("SELECT ID FROM ROL WHERE ADI = $1"), {QStringLiteral("ASİSTAN")}).toInt();
        QVERIFY(yeni > 0);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT UST_ROL_ID FROM ROL WHERE ID = $1"), {yeni}).toInt(), super);
        QTRY_COMPARE(rol.FocusedRolId(), yeni);
        const auto hak = [this, yeni](const char *aKod, const char *aYetkili) {
            return count(QStringLiteral("KOD LIKE $1 AND YETKILI = '%1' AND ROL_ID = %2").arg(QLatin1String(aYetkili)).arg(yeni),
                         {QString::fromUtf8(aKod)});
        };
        QCOMPARE(hak("kalmora%", "F"), 0); // a sub-role of the root starts with all of it

        TNorvik_cxDBTreeList *haklar = rol.dbtlRolYetki;
        // Finds a right's cell by its code each time, so no row number is carried from one step to
        // the next. Column 3 shows the name and the tree's branches, column 4 the box.
        const auto cell = [&](const char *aKod, int aColumn) {
            return haklar->TreeModel()->IndexOfRow(rol.YetkiRow(QString::fromUtf8(aKod)), aColumn);
        };
        // Keys: the root, Down to "Alışlar", Down to "Satışlar", Space.
        QTest::mouseClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier,
                          haklar->visualRect(cell("kalmora", 3)).center());
        // The two Down keys are counted from here, so the click must really have landed on the
        // root.
        QCOMPARE(haklar->currentIndex(), cell("kalmora", 3));
        QTest::keyClick(haklar, Qt::Key_Down);
        QTest::keyClick(haklar, Qt::Key_Down);
        // Two steps reach "Satışlar" only while "Alışlar" is still collapsed, which is why the
        // keyboard part comes before the expanding. Moving to column 3 makes the comparison one of
        // rows, whatever column is current.
        QCOMPARE(haklar->currentIndex().siblingAtColumn(3), cell("kalmora.satışlar", 3));
        QTest::keyClick(haklar, Qt::Key_Space);
        QTRY_COMPARE(hak("kalmora.satışlar%", "T"), 0);

        // Mouse: the expand button of "Alışlar", then the box of "Alış Faturası".
        const QRect alislar = haklar->visualRect(cell("kalmora.alışlar", 3));
        // The expand button sits in the strip left of the cell, so the click goes half an
        // indentation before its left edge: with a left edge at 40 and an indentation of 20, at x
        // = 30.
        QTest::mouseClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(alislar.left() - haklar->indentation() / 2, alislar.center().y()));
        // Asked on column 0, because QTreeView keeps the expanded state with the first column's
        // index.
        QVERIFY(haklar->isExpanded(cell("kalmora.alışlar", 0)));
        const QRect kutu = haklar->visualRect(cell("kalmora.alışlar.alışfaturası", 4));
        // A row under a collapsed node has no valid rectangle, so this also shows that the
        // expanding worked.
        QVERIFY(kutu.isValid());
        QTest::mouseClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier, kutu.center());
        QTRY_COMPARE(hak("kalmora.alışlar.alışfaturası%", "T"), 0);

        // A double click on the name "Raporlar", as the window system sends it.
        const QPoint raporlar = haklar->visualRect(cell("kalmora.raporlar", 3)).center();
        QTest::mouseClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier, raporlar);
        QTest::mouseDClick(haklar->viewport(), Qt::LeftButton, Qt::NoModifier, raporlar);
        QTest::mouseRelease(haklar->viewport(), Qt::LeftButton, Qt::NoModifier, raporlar);
        // Zero ticked rows means the click and double click together toggled the box once; a
        // second toggle would have brought the rights back.
        QTRY_COMPARE(hak("kalmora.raporlar%", "T"), 0);
        // "Çık" closes the window: nothing was left to save.
        QTest::mouseClick(rol.BarManager()->widgetForAction(rol.Button(QStringLiteral("btnClose"))), Qt::LeftButton);
        QTRY_VERIFY(!rol.isVisible());

        // Stored: only those sections are off.
        QCOMPARE(hak("kalmora.alışlar.alışiadefaturası%", "F"), 0);
        QCOMPARE(hak("kalmora.tanımlar%", "F"), 0);
        // Counts cannot be negative, so a sum of zero means that each of the three is zero.
        QCOMPARE(hak("kalmora.satışlar%", "T") + hak("kalmora.alışlar.alışfaturası%", "T") + hak("kalmora.raporlar%", "T"), 0);
        // A user of the role gets exactly them.
        kullanicilar.New();
        TKullanici *k = kullanicilar.Entity();
        k->SetKod(QStringLiteral("asistan"));
        k->SetAdi(QStringLiteral("Asistan"));
        k->SetDurum(true);
        k->SetRol(roller.GetById(yeni));
        kullanicilar.Save();
        TYetkiManager &yetki = TYetkiManager::GetInstance();
        TRolYetkiService rolYetkileri;
        TKullaniciYetkiService kullaniciYetkileri;
        yetki.KullaniciyaRolYetkileriniVer(k->Id(), yeni, rolYetkileri, kullaniciYetkileri);
        // Replaces the administrator of this test with the new user, so the checks below ask the
        // same question the program asks when it guards a window.
        yetki.AktifKullaniciYetkileriniYukle(k->Id(), k->isSuperKullanici(), false);
        // The section paths leave out the root "kalmora" that the stored KOD values carry.
        // Sections that were unticked and ones that were left alone are both asked, so neither
        // "all refused" nor "all allowed" would pass.
        QVERIFY(!yetki.GetAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.perakendesatışlar")));
        QVERIFY(!yetki.GetAktifKullaniciYetkisi(yatGoruntule, QStringLiteral("alışlar.alışfaturası")));
        QVERIFY(yetki.GetAktifKullaniciYetkisi(yatYeni, QStringLiteral("alışlar.alışiadefaturası")));
        QVERIFY(!yetki.GetAktifKullaniciYetkisi(yatGoruntule, QStringLiteral("raporlar.kasaraporu")));
        QVERIFY(yetki.GetAktifKullaniciYetkisi(yatDuzelt, QStringLiteral("tanımlar.roltanımları")));
    }

    void roleWithSubRolesIsNotDeleted()
    {
        admin(true);
        kalmora::test::TRecordedInteraction recorded;
        TFRol rol;
        rol.show();
        rol.FocusRol(m_normal);
        // "Normal Kullanıcı" has "Stajyer" below it since initTestCase().
        rol.RolSil();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Silmek İstediğiniz Rolün Alt Rolleri Var! Öncelikle Alt Roller "
                                            "Silinmelidir!")});
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM ROL WHERE ID = $1"), {m_normal}).toInt(), 1);
    }

    void selectionModeReturnsTheRole()
    {
        admin(true);
        TFRol rol;
        // Set before show(), because the rights tree must already be hidden when the window
        // appears.
        rol.setProperty("SelectionMode", true);
        rol.show();
        QVERIFY(!rol.dbtlRolYetki->isVisible());
        rol.FocusRol(m_stajyer);
        rol.Button(QStringLiteral("btnSelect"))->trigger();
        QCOMPARE(rol.FormResult()->Result(), 1);
        QCOMPARE(rol.FormResult()->GetValue(QStringLiteral("EntityId")).toInt(), m_stajyer);
    }
};

QTEST_MAIN(tst_Rol)
#include "tst_rol.moc"
