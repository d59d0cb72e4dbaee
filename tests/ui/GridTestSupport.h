#pragma once

// Shared pieces of the grid and tree tests: a small row source held in
// memory and a shown, focused widget.

#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>

namespace kalmora::test {

// Rows in memory with fields as given.
class TListRowSource : public kalmora::ui::IGridRowSource {
public:
    TListRowSource(QList<kalmora::ui::TGridField> aFields, QList<QVariantList> aRows)
        : FFields(std::move(aFields)), FRows(std::move(aRows))
    {
    }
    QList<kalmora::ui::TGridField> Fields() const override { return FFields; }
    void Reopen(int) override { FRead = 0; }
    QList<QVariantList> Fetch(int aCount) override
    {
        const QList<QVariantList> rows = FRows.mid(FRead, aCount);
        FRead += int(rows.size());
        return rows;
    }
    bool AtEnd() const override { return FRead >= FRows.size(); }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        Posted << aValues;
        Q_UNUSED(aRow);
        return aValues;
    }
    QList<QVariantList> Posted;

private:
    QList<kalmora::ui::TGridField> FFields;
    QList<QVariantList> FRows;
    int FRead = 0;
};

// The text field of the grid's open cell editor (the editor itself or the
// one inside it); nullptr while no cell is edited.
inline QLineEdit *lineEditor(kalmora::ui::TNorvik_cxGrid *aGrid)
{
    QWidget *editor = aGrid->ActiveEditor();
    if (!editor)
        return nullptr;
    auto *line = qobject_cast<QLineEdit *>(editor);
    return line ? line : editor->findChild<QLineEdit *>();
}

// What the grid's bands stand over, as shown: "band: caption, caption" per
// band cell, from the cells' places, not from the bands as given.
inline QStringList bandsShown(const kalmora::ui::TNorvik_cxGrid *aGrid)
{
    QStringList shown;
    const QHeaderView *h = aGrid->horizontalHeader();
    for (int b = 0; b < aGrid->Bands().size(); ++b)
        for (const QRect &r : aGrid->BandRects(b)) {
            QStringList captions;
            for (int v = 0; v < h->count(); ++v) {
                const int c = h->logicalIndex(v);
                const int x = h->sectionViewportPosition(c);
                if (!h->isSectionHidden(c) && x >= r.left() && x + h->sectionSize(c) - 1 <= r.right())
                    captions << aGrid->model()->headerData(c, Qt::Horizontal).toString();
            }
            shown << aGrid->Bands().at(b).Caption + QStringLiteral(": ") + captions.join(QStringLiteral(", "));
        }
    return shown;
}

// Shows the widget as the active window with the focus in it.
inline bool showFocused(QWidget *aWidget)
{
    aWidget->resize(640, 420);
    aWidget->show();
    QApplication::setActiveWindow(aWidget);
    aWidget->setFocus();
    return QTest::qWaitForWindowActive(aWidget);
}


// The figure cells (money, quantities, dates) of the shown rows whose text
// does not fit its cell, as "row/caption: text (needed > width px)"; the
// columns of aFields only when given. The room a cell's text has is measured
// as the style draws it: the cell less the focus frame's margin on each side.
inline QStringList elidedFigureCells(const kalmora::ui::TNorvik_cxGrid *aGrid, const QStringList &aFields = {})
{
    QStringList cut;
    const kalmora::ui::TGridModel *m = aGrid->DataSource();
    if (!m)
        return {QStringLiteral("no model")};
    const int margin = aGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, aGrid) + 1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (aGrid->isColumnHidden(c) || !m->IsFigureColumn(c))
            continue;
        if (!aFields.isEmpty() && !aFields.contains(m->Columns().at(c).FieldName, Qt::CaseInsensitive))
            continue;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex index = m->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || aGrid->isRowHidden(r))
                continue;
            QFont font = aGrid->font();
            if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
                font = f.value<QFont>();
            const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
            const int width = aGrid->visualRect(index).width();
            if (needed > width)
                cut << QStringLiteral("%1/%2: %3 (%4 > %5 px)")
                           .arg(r)
                           .arg(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), text)
                           .arg(needed)
                           .arg(width);
        }
    }
    if (!cut.isEmpty() && !aGrid->FitColumns())
        cut << QStringLiteral("(the grid no longer fits its columns)");
    return cut;
}


// A line edit whose text does not fit its field: "name: text (needed > room px)";
// empty when the whole text is in sight. The room is the field less its
// frame, its text margins and the 2 px a side a line edit keeps.
inline QString cutText(const QLineEdit *aEdit)
{
    if (!aEdit || aEdit->text().isEmpty())
        return {};
    const int frame = aEdit->hasFrame() ? 2 * aEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, aEdit) : 0;
    const QMargins m = aEdit->textMargins();
    const int room = aEdit->width() - frame - m.left() - m.right() - 4;
    const int needed = QFontMetrics(aEdit->font()).horizontalAdvance(aEdit->text());
    if (needed <= room)
        return {};
    return QStringLiteral("%1: %2 (%3 > %4 px)").arg(aEdit->objectName(), aEdit->text()).arg(needed).arg(room);
}


// Keys typed into the grid's current cell as a user does: the first one
// opens the cell's editor with it, the rest go into that editor.
inline bool typeIntoCell(kalmora::ui::TNorvik_cxGrid *aGrid, const QString &aText)
{
    if (aText.isEmpty())
        return false;
    // A grid that keeps its editor open along the line has it open on the
    // cell already: its text is typed over.
    QString rest = aText;
    if (!aGrid->ActiveEditor()) {
        aGrid->setFocus();
        if (aText.at(0).unicode() < 128)
            QTest::keyClick(aGrid, char(aText.at(0).unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, aGrid, Qt::Key_unknown, QString(aText.at(0)), Qt::NoModifier);
        if (!QTest::qWaitFor([aGrid] { return aGrid->ActiveEditor() != nullptr; }, 3000))
            return false;
        rest = aText.mid(1);
    }
    QWidget *editor = aGrid->ActiveEditor();
    QLineEdit *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        line = editor->findChild<QLineEdit *>();
    if (line && rest == aText)
        line->selectAll();
    QWidget *target = line ? static_cast<QWidget *>(line) : editor;
    for (const QChar c : rest) {
        // Digits and separators as their own keys (number editors read the key).
        if (c.unicode() < 128)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return true;
}

} // namespace kalmora::test
