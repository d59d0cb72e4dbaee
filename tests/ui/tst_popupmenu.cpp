// The context menu: mirrored toolbar and sub-menu items rebuilt at every
// showing, the hint row of data keys, and when it is not shown at all.

#include "tests/ui/GridTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QPointer>
#include <QToolBar>
#include <QtTest>

using namespace kalmora::ui;

// Each test function builds its own menu and the sources it mirrors, so they share no state.
// PreparePopup alone is enough where a test only reads or triggers the items.
class TestPopupMenu : public QObject {
    Q_OBJECT

    static QStringList texts(const QMenu &aMenu)
    {
        // Hidden entries are left out and a separator becomes "-", so one list comparison checks
        // order, grouping and visibility at once.
        QStringList t;
        for (const QAction *a : aMenu.actions())
            if (a->isVisible())
                t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }

private slots:
    void mirrorsToolbarWithHintRow_data()
    {
        QTest::addColumn<bool>("withDataSource");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("hint");
        // All three actions are allowed here, so the empty hint can only come from the missing
        // data source.
        QTest::newRow("no data source: no hint") << false << true << true << true << "";
        QTest::newRow("all data keys") << true << true << true << true
                                       << "INS - Yeni    ENTER - Düzelt    CTRL+DEL - Sil";
        // The four trailing blanks belong to the expected text: the INS and ENTER parts bring
        // their own gap, which stays when no CTRL+DEL part follows.
        QTest::newRow("edit only") << true << false << true << false << "ENTER - Düzelt    ";
        QTest::newRow("none: no hint row") << true << false << false << false << "";
    }
    void mirrorsToolbarWithHintRow()
    {
        QFETCH(bool, withDataSource);
        QFETCH(bool, inserting);
        QFETCH(bool, editing);
        QFETCH(bool, deleting);
        QFETCH(QString, hint);
        QToolBar bar;
        QAction *yeni = bar.addAction(QStringLiteral("Yeni"));
        bar.addSeparator();
        QAction *yazdir = bar.addAction(QStringLiteral("Yazdır"));
        yazdir->setEnabled(false);
        QAction *gizli = bar.addAction(QStringLiteral("Gizli"));
        gizli->setVisible(false);

        TGridModel model;
        TNorvik_cxGrid grid;
        TNorvik_cxPopupMenu menu;
        menu.addAction(QStringLiteral("Kendi"));
        menu.SetToolbar(&bar);
        if (withDataSource)
            menu.SetDataSource(&model);
        // The flags go to the grid and not to the menu, so the hint row checked below also proves
        // that the grid hands them on to its PopupMenu.
        grid.PopupMenu = &menu;
        grid.ChangeDataAction(inserting, editing, deleting);

        QVERIFY(menu.Popup(10, 10));
        // With all keys the list is Kendi, -, Yeni, -, Yazdır, -, hint. Gizli is missing because
        // its source is hidden; Yazdır stays because its source is only disabled.
        QStringList expected{QStringLiteral("Kendi"), QStringLiteral("-"), QStringLiteral("Yeni"), QStringLiteral("-"),
                             QStringLiteral("Yazdır")};
        if (!hint.isEmpty())
            expected << QStringLiteral("-") << hint;
        QCOMPARE(texts(menu), expected);
        const QList<QAction *> items = menu.actions();
        // The tag tells the entries apart: 0 for the menu's own item, -1 for a generated
        // separator, the source action's address for a mirrored item, 1 for the hint row.
        QCOMPARE(TNorvik_cxPopupMenu::TagOf(items.at(0)), qintptr(0));
        QCOMPARE(TNorvik_cxPopupMenu::TagOf(items.at(1)), qintptr(-1));
        QCOMPARE(TNorvik_cxPopupMenu::TagOf(items.at(2)), qintptr(yeni));
        QVERIFY(!items.at(4)->isEnabled()); // the source's state
        if (!hint.isEmpty())
            QCOMPARE(TNorvik_cxPopupMenu::TagOf(items.last()), qintptr(1));
        menu.close();

        // Shown again: the generated items are made afresh, not added twice.
        bar.removeAction(yazdir);
        // Only Yazdır goes; the separator before it stays, so with a hint the list now ends in -,
        // -, hint.
        QVERIFY(menu.Popup(10, 10));
        expected.removeAll(QStringLiteral("Yazdır"));
        QCOMPARE(texts(menu), expected);
        menu.close();
    }

    void mirroredClickRunsTheSource()
    {
        QToolBar bar;
        QAction *kilit = bar.addAction(QStringLiteral("Kilitle"));
        kilit->setCheckable(true);
        int runs = 0;
        connect(kilit, &QAction::triggered, this, [&runs] { ++runs; });
        QMenu sub;
        QAction *alt = sub.addAction(QStringLiteral("Alt"));
        QAction *parent = bar.addAction(QStringLiteral("Raporlar"));
        parent->setMenu(&sub);
        TNorvik_cxPopupMenu menu;
        menu.SetToolbar(&bar);
        // The menu has no item of its own, yet the generated block still starts with a separator,
        // which puts the copy of Kilitle at index 1 and that of Raporlar at 2.
        menu.PreparePopup();
        const QList<QAction *> items = menu.actions();
        QAction *copy = items.at(1);
        QCOMPARE(TNorvik_cxPopupMenu::TagOf(copy), qintptr(kilit));
        // A click on the copy must reach the source exactly once: a second pass would make runs 2
        // and uncheck Kilitle again.
        copy->trigger();
        QCOMPARE(runs, 1);
        QVERIFY(kilit->isChecked()); // a check item toggles
        QAction *subCopy = items.at(2);
        QVERIFY(subCopy->menu());
        QCOMPARE(TNorvik_cxPopupMenu::TagOf(subCopy->menu()->actions().at(0)), qintptr(alt));
    }

    void subMenuAndToolbarExcludeEachOther()
    {
        QToolBar bar;
        QMenu sub;
        sub.addAction(QStringLiteral("Alt"));
        TNorvik_cxPopupMenu menu;
        menu.SetToolbar(&bar);
        menu.SetSubMenu(&sub);
        QVERIFY(!menu.Toolbar());
        int shown = 0;
        connect(&sub, &QMenu::aboutToShow, this, [&shown] { ++shown; });
        menu.PreparePopup();
        QCOMPARE(texts(menu), (QStringList{QStringLiteral("-"), QStringLiteral("Alt")}));
        QCOMPARE(shown, 1); // its pop-up event runs before mirroring
        menu.SetToolbar(&bar);
        QVERIFY(!menu.SubMenu());
    }

    void whenNothingIsShown_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("beforePopup");
        QTest::addColumn<bool>("shown");
        QTest::newRow("only invisible items and separators") << "hidden" << true << false;
        // With Tag 5 an added item is treated like a generated one, so building the menu drops it
        // and nothing is left to show.
        QTest::newRow("design item with a tag disappears") << "tagged" << true << false;
        QTest::newRow("BeforePopup refuses") << "plain" << false << false;
        QTest::newRow("a visible item") << "plain" << true << true;
    }
    void whenNothingIsShown()
    {
        QFETCH(QString, content);
        QFETCH(bool, beforePopup);
        QFETCH(bool, shown);
        TNorvik_cxPopupMenu menu;
        QAction *a = menu.addAction(QStringLiteral("Öğe"));
        // QPointer turns null when the action is deleted. In the "tagged" row the raw pointer must
        // not be used once Popup has run.
        const QPointer<QAction> item(a);
        if (content == QLatin1String("hidden"))
            a->setVisible(false);
        else if (content == QLatin1String("tagged"))
            a->setProperty("Tag", 5);
        menu.BeforePopup = [beforePopup](QObject *) { return beforePopup; };
        // Popup returns while the menu is still open, so its result can be compared with isVisible
        // straight away.
        QCOMPARE(menu.Popup(10, 10), shown);
        QCOMPARE(menu.isVisible(), shown);
        if (content == QLatin1String("tagged"))
            QVERIFY(item.isNull()); // removed and freed
        menu.close();
    }
};

QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
