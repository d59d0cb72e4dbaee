/*
 * Checks how an info panel lays out, colours, refreshes, finds, inserts and scrolls its rows.
 * Apart from the wheel test, each test starts from a fixture of four rows, calls the panel or its
 * items and reads labels, geometry or colours straight back, so changes outside an update block
 * have to take effect at once, with no event loop in between. Expected positions rest on the
 * panel's initial metrics: border 5, row height 24, caption width 120. The tests share no panel,
 * so their order does not matter.
 */
#include "UiTestSupport.h"

#include "ui/BInfoPanel.h"

#include <QScrollBar>
#include <QWheelEvent>

using namespace kalmora::test;

namespace {

// A panel of four rows "Satır 0" .. "Satır 3", every second visible row grey.
struct TPanelFixture {
    TPanelFixture()
    {
        panel.resize(300, 200);
        panel.SetColorAlternative(QColor(0xEE, 0xEE, 0xEE));
        for (int i = 0; i < 4; ++i) {
            TInfoItem *item = panel.Items().Add();
            item->Name = QStringLiteral("row%1").arg(i);
            item->SetCaption(QStringLiteral("Satır %1").arg(i));
            item->SetValue(QStringLiteral("Değer %1").arg(i));
        }
    }
    // Looks the row up by its present position: after an insertion at 1, row(2) is the item that
    // was row(1).
    TInfoItem *row(int i) { return panel.Items().Items(i); }
    TBInfoPanel panel;
};

} // namespace

class tst_InfoPanel : public QObject {
    Q_OBJECT

private slots:
    void rowsAndParts();
    void hiddenValueKeepsCaptionWithoutColon();
    void hiddenRowShiftsAndAlternationCountsVisibleRows();
    void noAlternativeColour();
    void ownColourAndBack();
    void oneRedrawAfterUpdates();
    void itemByName();
    void insertAtPosition();
    void wheel();
};

void tst_InfoPanel::rowsAndParts()
{
    TPanelFixture f;
    TInfoItem *item = f.row(1);
    // Row i starts at border + i * height, so row 1 lies at 5 + 24 = 29; the width loses the
    // border on both sides, 2 * 5 = 10.
    QCOMPARE(item->RowPanel()->geometry(), QRect(5, 5 + 24, f.panel.viewport()->width() - 10, 24));
    QCOMPARE(item->CaptionLabel()->text(), QStringLiteral("Satır 1"));
    QCOMPARE(item->CaptionLabel()->geometry(), QRect(5, 0, 120, 24));
    QCOMPARE(item->SeparatorLabel()->text(), QStringLiteral(":"));
    QCOMPARE(item->SeparatorLabel()->geometry().left(), 120);
    // The value starts 20 after the caption width: 120 + 20 = 140, then 80 + 20 = 100 once the
    // caption is narrowed.
    QCOMPARE(item->ValueLabel()->geometry().left(), 140);
    QCOMPARE(item->ValueLabel()->text(), QStringLiteral("Değer 1"));
    f.panel.SetCaptionWidth(80);
    QCOMPARE(item->ValueLabel()->geometry().left(), 100);
}

void tst_InfoPanel::hiddenValueKeepsCaptionWithoutColon()
{
    TPanelFixture f;
    f.row(0)->ValueDetail().SetVisible(false);
    QCOMPARE(f.row(0)->CaptionLabel()->text(), QStringLiteral("Satır 0"));
    QCOMPARE(f.row(0)->SeparatorLabel()->text(), QString());
    QCOMPARE(f.row(0)->ValueLabel()->text(), QString());
    // isHidden and not isVisible: the panel is not shown here, so isVisible would be false
    // whatever the row's own state.
    QVERIFY(!f.row(0)->RowPanel()->isHidden());

    f.row(1)->CaptionDetail().SetVisible(false);
    QCOMPARE(f.row(1)->CaptionLabel()->text(), QString());
    QCOMPARE(f.row(1)->ValueLabel()->geometry().left(), 0);
}

void tst_InfoPanel::hiddenRowShiftsAndAlternationCountsVisibleRows()
{
    TPanelFixture f;
    const QColor panelColour = f.panel.PanelColor();
    const QColor grey(0xEE, 0xEE, 0xEE);
    QCOMPARE(f.row(1)->BackgroundColor(), grey);
    QCOMPARE(f.row(2)->BackgroundColor(), panelColour);

    // Both parts have to be hidden before the row itself goes; with one part left it keeps its
    // place.
    f.row(1)->CaptionDetail().SetVisible(false);
    f.row(1)->ValueDetail().SetVisible(false);
    QVERIFY(f.row(1)->RowPanel()->isHidden());
    QCOMPARE(f.row(2)->RowPanel()->y(), 5 + 24);   // moved up into the hidden row's place
    QCOMPARE(f.row(2)->BackgroundColor(), grey);   // now the second visible row
    QCOMPARE(f.row(3)->BackgroundColor(), panelColour);
    QCOMPARE(f.row(2)->RowPanel()->palette().color(QPalette::Window), grey);
}

void tst_InfoPanel::noAlternativeColour()
{
    TPanelFixture f;
    // A default-constructed QColor is invalid, and that switches the alternation off.
    f.panel.SetColorAlternative(QColor());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.row(i)->BackgroundColor(), f.panel.PanelColor());
}

void tst_InfoPanel::ownColourAndBack()
{
    TPanelFixture f;
    f.row(1)->SetColor(Qt::yellow);
    QVERIFY(!f.row(1)->ParentColor());
    QCOMPARE(f.row(1)->RowPanel()->palette().color(QPalette::Window), QColor(Qt::yellow));
    // Going back to the parent colour drops the yellow and brings back grey, as row 1 is the
    // second visible row.
    f.row(1)->SetParentColor(true);
    QCOMPARE(f.row(1)->RowPanel()->palette().color(QPalette::Window), QColor(0xEE, 0xEE, 0xEE));
}

void tst_InfoPanel::oneRedrawAfterUpdates()
{
    TPanelFixture f;
    // Two levels are open: the first EndUpdate takes the count from 2 to 1 and redraws nothing,
    // the second reaches 0 and applies all three changes.
    f.panel.BeginUpdate();
    f.panel.BeginUpdate();
    f.row(0)->SetValue(QStringLiteral("Yeni"));
    f.row(0)->SetCaption(QStringLiteral("Başlık"));
    f.panel.SetBorderWidth(10);
    f.panel.EndUpdate();
    QCOMPARE(f.row(0)->ValueLabel()->text(), QStringLiteral("Değer 0"));   // still nested
    f.panel.EndUpdate();
    QCOMPARE(f.panel.UpdateCount(), 0);
    QCOMPARE(f.row(0)->ValueLabel()->text(), QStringLiteral("Yeni"));
    QCOMPARE(f.row(0)->CaptionLabel()->text(), QStringLiteral("Başlık"));
    QCOMPARE(f.row(0)->RowPanel()->geometry().topLeft(), QPoint(10, 10));
    f.panel.EndUpdate();   // one too many stays at 0
    QCOMPARE(f.panel.UpdateCount(), 0);
}

void tst_InfoPanel::itemByName()
{
    TPanelFixture f;
    QCOMPARE(f.panel.ItemByName(QStringLiteral("row2")), f.row(2));
    // Names match case-sensitively, and a miss gives a null pointer.
    QCOMPARE(f.panel.ItemByName(QStringLiteral("ROW2")), nullptr);
    QCOMPARE(f.panel.ItemByName(QStringLiteral("yok")), nullptr);
}

void tst_InfoPanel::insertAtPosition()
{
    TPanelFixture f;
    TInfoItem *inserted = f.panel.Items().Insert(1);
    inserted->SetCaption(QStringLiteral("Araya"));
    QCOMPARE(f.panel.Items().Count(), 5);
    QCOMPARE(f.panel.Items().IndexOf(inserted), 1);
    QCOMPARE(inserted->RowPanel()->y(), 5 + 24);
    QCOMPARE(f.row(2)->Caption(), QStringLiteral("Satır 1"));
    QCOMPARE(f.row(2)->RowPanel()->y(), 5 + 48);
    // A negative position appends: with five rows present the item lands at index 5.
    TInfoItem *last = f.panel.Items().AddItem(nullptr, -3);
    QCOMPARE(f.panel.Items().IndexOf(last), 5);
    // SetItem copies into the item already at that index, so the pointer last stays usable and
    // shows the new caption.
    f.panel.Items().SetItem(5, *f.row(0));
    QCOMPARE(last->Caption(), QStringLiteral("Satır 0"));
}

void tst_InfoPanel::wheel()
{
    TBInfoPanel panel;
    // 20 rows of 24 plus two borders make 490 against a height of 100, which leaves room to scroll
    // by 40.
    panel.resize(200, 100);
    for (int i = 0; i < 20; ++i)
        panel.Items().Add()->SetCaption(QString::number(i));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QScrollBar *bar = panel.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QPointF at(10, 10);
    // The empty QPoint is the pixel delta, so the panel has to go by the angle delta; -40 moves
    // the bar down by 40.
    QWheelEvent down(at, panel.mapToGlobal(at), QPoint(), QPoint(0, -40), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panel.viewport(), &down);
    QCOMPARE(bar->value(), 40);
    QWheelEvent withCtrl(at, panel.mapToGlobal(at), QPoint(), QPoint(0, -40), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panel.viewport(), &withCtrl);
    QCOMPARE(bar->value(), 40);
}

QTEST_MAIN(tst_InfoPanel)
#include "tst_infopanel.moc"
