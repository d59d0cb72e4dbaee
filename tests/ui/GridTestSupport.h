#pragma once

// Shared pieces of the grid and tree tests: a small row source held in
// memory and a shown, focused widget.

#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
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

} // namespace kalmora::test
