// The data-bound tree list: nodes by key and parent, expanding by the
// expand button only, children looked up for the node asked about, and the
// required check of a post.

#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/GridTestSupport.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDBTreeList.h"

#include <QHeaderView>
#include <QtTest>

using namespace kalmora::ui;

namespace {

enum Col { cId, cParent, cBaslik };

// 1 ─┬ 2 ─ 4
//    └ 3
// 5 (no children)
std::unique_ptr<kalmora::test::TListRowSource> newsRows()
{
    TGridField id{.FieldName = QStringLiteral("id"), .AutoIncrement = true};
    TGridField parent{.FieldName = QStringLiteral("parent_id")};
    TGridField title{.FieldName = QStringLiteral("baslik"), .Required = true};
    return std::make_unique<kalmora::test::TListRowSource>(
        QList<TGridField>{id, parent, title},
        QList<QVariantList>{{1, QVariant(), QStringLiteral("Duyurular")},
                            {2, 1, QStringLiteral("Fiyat listesi")},
                            {3, 1, QStringLiteral("Sürüm")},
                            {4, 2, QStringLiteral("Ocak")},
                            {5, QVariant(), QStringLiteral("Haberler")}});
}

} // namespace

class TestTreeList : public QObject {
    Q_OBJECT

    struct TTree {
        TGridModel Model;
        TNorvik_cxDBTreeList Tree;
    };
    std::unique_ptr<TTree> openTree()
    {
        auto t = std::make_unique<TTree>();
        t->Model.Open(newsRows());
        t->Model.Column(cBaslik).Caption = QStringLiteral("Başlık");
        t->Tree.SetDataSource(&t->Model, QStringLiteral("id"), QStringLiteral("parent_id"));
        kalmora::test::showFocused(&t->Tree);
        return t;
    }
    static QModelIndex nodeOf(const TTree &t, int aId)
    {
        for (int row = 0; row < t.Model.rowCount(); ++row)
            if (t.Model.Value(row, cId).toInt() == aId)
                return t.Tree.TreeModel()->IndexOfRow(row, cBaslik);
        return {};
    }

private slots:
    void nodesFollowKeyAndParent()
    {
        auto t = openTree();
        const TGridTreeModel *m = t->Tree.TreeModel();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->rowCount(nodeOf(*t, 1).siblingAtColumn(0)), 2);
        QCOMPARE(m->rowCount(nodeOf(*t, 2).siblingAtColumn(0)), 1);
        QCOMPARE(nodeOf(*t, 4).parent(), nodeOf(*t, 2).siblingAtColumn(0));
        QCOMPARE(nodeOf(*t, 4).data().toString(), QStringLiteral("Ocak"));
    }

    // The node's own children are looked for, whatever row is focused.
    void isNodeHasChildrenAsksAboutItsNode_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("expected");
        QTest::newRow("parent of two, focus elsewhere") << 1 << 5 << true;
        QTest::newRow("leaf, focus on a parent") << 3 << 1 << false;
        QTest::newRow("parent of one, focus on a leaf") << 2 << 4 << true;
        QTest::newRow("root without children") << 5 << 2 << false;
    }
    void isNodeHasChildrenAsksAboutItsNode()
    {
        QFETCH(int, node);
        QFETCH(int, focused);
        QFETCH(bool, expected);
        auto t = openTree();
        t->Tree.expandAll();
        t->Tree.setCurrentIndex(nodeOf(*t, focused));
        QCOMPARE(t->Tree.isNodeHasChildren(nodeOf(*t, node)), expected);
    }

    // The key and parent columns hidden, as the rights trees show them: the
    // buttons move to the first shown column and still expand.
    void expandsByItsButtonOnly_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("keyHidden");
        QTest::addColumn<bool>("expanded");
        for (const bool hidden : {false, true}) {
            const QByteArray suffix = hidden ? " (key hidden)" : "";
            QTest::newRow("click on the expand button" + suffix) << "button" << hidden << true;
            QTest::newRow("click on the text" + suffix) << "text" << hidden << false;
            QTest::newRow("double click on the text" + suffix) << "double" << hidden << false;
            QTest::newRow("plus key" + suffix) << "plus" << hidden << false;
            QTest::newRow("right arrow" + suffix) << "right" << hidden << false;
            QTest::newRow("asterisk" + suffix) << "asterisk" << hidden << false;
        }
    }
    void expandsByItsButtonOnly()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, keyHidden);
        QFETCH(bool, expanded);
        auto t = openTree();
        if (keyHidden) {
            t->Model.Column(cId).Visible = false;
            t->Model.Column(1).Visible = false;
            t->Tree.SetDataSource(&t->Model, QStringLiteral("id"), QStringLiteral("parent_id"));
        }
        const QModelIndex node = nodeOf(*t, 1).siblingAtColumn(0);
        t->Tree.setCurrentIndex(node);
        QVERIFY(!t->Tree.isExpanded(node));
        const QRect r = t->Tree.visualRect(keyHidden ? nodeOf(*t, 1) : node);
        QWidget *vp = t->Tree.viewport();
        if (gesture == QLatin1String("button"))
            QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(r.left() - t->Tree.indentation() / 2, r.center().y()));
        else if (gesture == QLatin1String("text"))
            QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, r.center());
        else if (gesture == QLatin1String("double"))
            QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, r.center());
        else if (gesture == QLatin1String("plus"))
            QTest::keyClick(&t->Tree, Qt::Key_Plus);
        else if (gesture == QLatin1String("right"))
            QTest::keyClick(&t->Tree, Qt::Key_Right);
        else
            QTest::keyClick(&t->Tree, Qt::Key_Asterisk);
        QCOMPARE(t->Tree.isExpanded(node), expanded);
    }

    // What a window expands itself stays open (the role tree shown whole,
    // the first level of the rights).
    void windowsExpandNodes()
    {
        auto t = openTree();
        t->Model.Column(cId).Visible = false;
        t->Tree.SetDataSource(&t->Model, QStringLiteral("id"), QStringLiteral("parent_id"));
        t->Tree.expandAll();
        QVERIFY(t->Tree.isExpanded(nodeOf(*t, 1).siblingAtColumn(0)));
        QVERIFY(t->Tree.isExpanded(nodeOf(*t, 2).siblingAtColumn(0)));
        t->Tree.collapseAll();
        t->Tree.expand(t->Tree.model()->index(0, 0));
        QVERIFY(t->Tree.isExpanded(nodeOf(*t, 1).siblingAtColumn(0)));
        QVERIFY(!t->Tree.isExpanded(nodeOf(*t, 2).siblingAtColumn(0)));
    }

    // Unlike the grid, an empty text is a value in the tree; null is not.
    void requiredCheckBeforePost_data()
    {
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<bool>("posted");
        QTest::newRow("null title") << QVariant() << false;
        QTest::newRow("empty text counts as filled") << QVariant(QString("")) << true;
        QTest::newRow("title") << QVariant(QStringLiteral("Yeni")) << true;
    }
    void requiredCheckBeforePost()
    {
        QFETCH(QVariant, title);
        QFETCH(bool, posted);
        kalmora::test::TRecordedInteraction recorded;
        auto t = openTree();
        const int row = t->Model.Append();
        t->Model.SetValue(cParent, 1);
        t->Model.SetValue(cBaslik, title);
        QCOMPARE(t->Model.Post(), posted);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 posted ? QStringList() : QStringList{QStringLiteral("Uyarı|Başlık alanına geçerli bir değer girmelisiniz!")});
        if (!posted) {
            QCOMPARE(t->Tree.currentIndex(), t->Tree.TreeModel()->IndexOfRow(row, cBaslik));
            QVERIFY(t->Tree.indexWidget(t->Tree.currentIndex())); // its editor is open
        }
    }

    void focusMovesAlongTheColumns()
    {
        auto t = openTree();
        t->Model.Column(cParent).Focusable = false;
        t->Tree.setCurrentIndex(nodeOf(*t, 5).siblingAtColumn(cId));
        QVERIFY(t->Tree.FocusNextItem(cId, true, false, false));
        QCOMPARE(t->Tree.currentIndex().column(), int(cBaslik)); // the unfocusable column is passed over
        t->Tree.FocusNextCell(false);
        QCOMPARE(t->Tree.currentIndex().column(), int(cId));
        QVERIFY(!t->Tree.FocusNextItem(cId, false, true, true));
        t->Model.Column(cId).ReadOnly = true;
        QVERIFY(t->Tree.FocusFirstAvailableItem());
        QCOMPARE(t->Tree.currentIndex().column(), int(cBaslik));
    }

    // A rights tree: a check-box column beside the name. The box toggles
    // in place as in the grids, by the mouse on it, by Space or a double
    // click on its row; never in a view that edits nothing or on a
    // read-only column.
    void checkCellToggles_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("onCheck"); // the gesture's cell: the box, else the name
        QTest::addColumn<int>("view");     // 0 editable, 1 the view edits nothing, 2 the box read-only
        QTest::addColumn<bool>("toggled");
        QTest::newRow("click on the box") << "click" << true << 0 << true;
        QTest::newRow("click on the name") << "click" << false << 0 << false;
        QTest::newRow("space on the box") << "space" << true << 0 << true;
        QTest::newRow("space on the name") << "space" << false << 0 << true;
        QTest::newRow("double click on the box") << "double" << true << 0 << true;
        QTest::newRow("double click on the name") << "double" << false << 0 << true;
        QTest::newRow("click, view edits nothing") << "click" << true << 1 << false;
        QTest::newRow("space, view edits nothing") << "space" << false << 1 << false;
        QTest::newRow("click, box read-only") << "click" << true << 2 << false;
        QTest::newRow("double click, box read-only") << "double" << false << 2 << false;
    }
    void checkCellToggles()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, onCheck);
        QFETCH(int, view);
        QFETCH(bool, toggled);
        enum { cKod, cAdi, cYetkili };
        TGridModel model;
        TGridColumn check = TGridColumn::Of(QStringLiteral("yetkili"), QString(), CheckBoxProperties);
        check.ReadOnly = view == 2;
        QList<int> changed;
        check.OnValueChanged = [&changed](int aRow) { changed << aRow; };
        model.Columns() = {TGridColumn::Of(QStringLiteral("kod"), QStringLiteral("Kod")),
                           TGridColumn::Of(QStringLiteral("adi"), QStringLiteral("Yetkiler")), check};
        model.Open(std::make_unique<kalmora::test::TListRowSource>(
            QList<TGridField>{{.FieldName = QStringLiteral("kod")}, {.FieldName = QStringLiteral("adi")},
                              {.FieldName = QStringLiteral("yetkili")}},
            QList<QVariantList>{{QStringLiteral("k"), QStringLiteral("Kalmora"), true},
                                {QStringLiteral("k.s"), QStringLiteral("Satışlar"), true},
                                {QStringLiteral("k.a"), QStringLiteral("Alışlar"), true}}));
        model.Column(cKod).Visible = false;
        model.Column(cAdi).ReadOnly = true;
        TNorvik_cxDBTreeList tree;
        tree.SetDataSource(&model, QStringLiteral("kod"), [](const QVariant &aKod) {
            const QString kod = aKod.toString();
            return kod.contains(u'.') ? QVariant(kod.left(kod.lastIndexOf(u'.'))) : QVariant();
        });
        if (view == 1)
            tree.ChangeDataAction(false, false, false);
        tree.expandAll();
        QVERIFY(kalmora::test::showFocused(&tree));
        const QModelIndex satislar = tree.TreeModel()->IndexOfRow(1, onCheck ? cYetkili : cAdi);
        QVERIFY(satislar.isValid());
        const QPoint at = tree.visualRect(satislar).center();
        if (gesture == QLatin1String("click")) {
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else if (gesture == QLatin1String("double")) {
            // As the window system delivers one: a click, then the double click and its release.
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else {
            tree.setCurrentIndex(satislar);
            QTest::keyClick(&tree, Qt::Key_Space);
        }
        QCOMPARE(model.Value(1, cYetkili).toBool(), !toggled);
        QCOMPARE(changed, toggled ? QList<int>{1} : QList<int>{});
        QCOMPARE(model.Value(0, cYetkili).toBool(), true); // the other rows as they were
        QCOMPARE(model.Value(2, cYetkili).toBool(), true);
        QVERIFY(!tree.indexWidget(tree.currentIndex())); // no editor opened
    }

    // The names of a tree take its width, the deeper levels indented; its
    // check column keeps only the room of its box.
    void namesTakeTheWidth()
    {
        enum { cKod, cAdi, cYetkili };
        TGridModel model;
        model.Columns() = {TGridColumn::Of(QStringLiteral("kod"), QStringLiteral("Kod")),
                           TGridColumn::Of(QStringLiteral("adi"), QStringLiteral("Yetkiler")),
                           TGridColumn::Of(QStringLiteral("yetkili"), QString(), CheckBoxProperties)};
        const QString uzun = QStringLiteral("Gelen Faturalar ve Ödemeleri Eski Tarihli Kayıtlarda Düzeltme");
        model.Open(std::make_unique<kalmora::test::TListRowSource>(
            QList<TGridField>{{.FieldName = QStringLiteral("kod")}, {.FieldName = QStringLiteral("adi")},
                              {.FieldName = QStringLiteral("yetkili")}},
            QList<QVariantList>{{QStringLiteral("k"), QStringLiteral("Kalmora"), true},
                                {QStringLiteral("k.a"), QStringLiteral("Alışlar"), true},
                                {QStringLiteral("k.a.f"), uzun, false}}));
        model.Column(cKod).Visible = false;
        TNorvik_cxDBTreeList tree;
        tree.SetDataSource(&model, QStringLiteral("kod"), [](const QVariant &aKod) {
            const QString kod = aKod.toString();
            return kod.contains(u'.') ? QVariant(kod.left(kod.lastIndexOf(u'.'))) : QVariant();
        });
        tree.expandAll();
        tree.resize(640, 300);
        QVERIFY(kalmora::test::showFocused(&tree));
        const QHeaderView *header = tree.header();
        QVERIFY2(header->sectionSize(cYetkili) <= 40, qPrintable(QString::number(header->sectionSize(cYetkili))));
        QCOMPARE(header->sectionSize(cAdi) + header->sectionSize(cYetkili), tree.viewport()->width());
        // The deepest name is whole within its cell.
        const QModelIndex derin = tree.TreeModel()->IndexOfRow(2, cAdi);
        QVERIFY(tree.visualRect(derin).width() >= tree.fontMetrics().horizontalAdvance(uzun));
    }

    void focusedCellColour()
    {
        auto t = openTree();
        QColor background, text;
        t->Tree.setCurrentIndex(nodeOf(*t, 5));
        QVERIFY(!t->Tree.CellColors(t->Tree.currentIndex(), background, text));
        TDevExpressTreeProperties::Prepare(&t->Tree);
        QVERIFY(t->Tree.CellColors(t->Tree.currentIndex(), background, text));
        QCOMPARE(background, QColor(107, 185, 240));
    }
};

QTEST_MAIN(TestTreeList)
#include "tst_treelist.moc"
