// The data-bound tree list: nodes by key and parent, expanding by the
// expand button only, children looked up for the node asked about, and the
// required check of a post.

#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/GridTestSupport.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDBTreeList.h"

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
