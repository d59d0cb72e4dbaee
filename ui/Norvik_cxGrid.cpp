#include "ui/Norvik_cxGrid.h"

#include "common/ToolsDialogs.h"
#include "ui/BantliBaslik.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <algorithm>
#include <numeric>
#include <utility>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace kalmora::ui {

namespace {

constexpr int kFooterHeight = 22;
constexpr int kAdviceWidth = 80;
constexpr int kIndicatorWidth = 12;

// The footer row of summaries under the grid's columns.
class TGridFooter : public QWidget {
public:
    explicit TGridFooter(TNorvik_cxGrid *aGrid) : QWidget(aGrid), FGrid(aGrid) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        TGridModel *model = FGrid->DataSource();
        if (!model)
            return;
        p.setPen(palette().color(QPalette::WindowText));
        const int offset = FGrid->viewport()->x() - x();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (FGrid->isColumnHidden(c) || model->Column(c).Summary == TSummaryKind::skNone)
                continue;
            const QRect r(offset + FGrid->columnViewportPosition(c) + 2, 0, FGrid->columnWidth(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, FGrid->FooterText(c));
        }
    }

private:
    TNorvik_cxGrid *FGrid;
};

// The button columns: one row of buttons beside each visible row.
class TGridButtonStrip : public QWidget {
public:
    explicit TGridButtonStrip(TNorvik_cxGrid *aGrid) : QWidget(aGrid), FGrid(aGrid)
    {
        setObjectName(QStringLiteral("GridButtons"));
    }
    int deleteWidth() const { return FGrid->HasDeleteColumn() ? FGrid->verticalHeader()->defaultSectionSize() : 0; }
    int adviceWidth() const { return FGrid->HasAdviceColumn() ? kAdviceWidth : 0; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        TGridModel *model = FGrid->DataSource();
        if (!model)
            return;
        const int first = FGrid->rowAt(0), last = FGrid->rowAt(height() - 1);
        for (int row = std::max(0, first); row >= 0 && row <= (last < 0 ? model->rowCount() - 1 : last); ++row) {
            const int y = FGrid->rowViewportPosition(row);
            const int h = FGrid->rowHeight(row);
            int x = 0;
            if (adviceWidth()) {
                QStyleOptionButton b;
                b.rect = QRect(x + 1, y + 1, adviceWidth() - 2, h - 2);
                b.text = QStringLiteral("Satışa Aktar");
                b.state = QStyle::State_Enabled | QStyle::State_Raised;
                style()->drawControl(QStyle::CE_PushButton, &b, &p, this);
                x += adviceWidth();
            }
            if (deleteWidth()) {
                QStyleOptionButton b;
                b.rect = QRect(x + 1, y + 1, deleteWidth() - 2, h - 2);
                b.state = QStyle::State_Enabled | QStyle::State_Raised;
                style()->drawControl(QStyle::CE_PushButton, &b, &p, this);
                // The delete glyph: a red cross.
                p.setPen(QPen(QColor(200, 40, 40), 2));
                const QRect g = b.rect.adjusted(5, 5, -5, -5);
                p.drawLine(g.topLeft(), g.bottomRight());
                p.drawLine(g.topRight(), g.bottomLeft());
            }
        }
    }
    void mousePressEvent(QMouseEvent *aEvent) override
    {
        TGridModel *model = FGrid->DataSource();
        const int row = FGrid->rowAt(int(aEvent->position().y()));
        if (aEvent->button() != Qt::LeftButton || !model || row < 0 || !FGrid->GridProperties)
            return;
        FGrid->setCurrentIndex(model->index(row, std::max(0, FGrid->currentIndex().column())));
        if (FGrid->currentIndex().row() != row)
            return; // the row being edited refused to be left
        if (aEvent->position().x() < adviceWidth())
            FGrid->GridProperties->AdviceAction();
        else
            FGrid->GridProperties->DeleteAction();
    }

private:
    TNorvik_cxGrid *FGrid;
};


constexpr int kFilterRowHeight = TBantliBaslik::SatirYuksekligi;
constexpr int kCaptionHeight = TBantliBaslik::SatirYuksekligi;

// The column captions with the grid's bands above them (named by field)
// and, below them when shown, the filter row: one text edit per column,
// kept under its column as columns move and resize.
// Rows read to size the fitted columns: what a window shows at first.
constexpr int kFitSampleRows = 40;

class TGridHeader : public TBantliBaslik {
public:
    explicit TGridHeader(TNorvik_cxGrid *aGrid) : TBantliBaslik(aGrid), FGrid(aGrid)
    {
        connect(this, &QHeaderView::sectionResized, this, [this] { placeEdits(); });
        connect(this, &QHeaderView::sectionMoved, this, [this] { placeEdits(); });
        connect(this, &QHeaderView::geometriesChanged, this, [this] { placeEdits(); });
    }

    bool filterRow() const { return FFilterRow; }
    void setFilterRow(bool aValue)
    {
        FFilterRow = aValue;
        YuksekligiAyarla();
        rebuildEdits();
    }
    QLineEdit *edit(int aColumn) const { return FEdits.value(aColumn); }

    const QList<TNorvik_cxGrid::TBand> &bands() const { return FBands; }
    void setBands(const QList<TNorvik_cxGrid::TBand> &aBands)
    {
        FBands = aBands;
        YuksekligiAyarla();
        placeEdits();
        viewport()->update();
    }

    void rebuildEdits()
    {
        qDeleteAll(FEdits);
        FEdits.clear();
        TGridModel *model = FGrid->DataSource();
        if (!FFilterRow || !model)
            return;
        for (int c = 0; c < model->columnCount(); ++c) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("Filter_") + model->Column(c).FieldName);
            e->setFrame(false);
            e->setText(FGrid->ColumnFilter(c));
            connect(e, &QLineEdit::textChanged, FGrid, [this, c](const QString &aText) {
                FGrid->SetColumnFilter(c, aText);
            });
            FEdits.insert(c, e);
        }
        placeEdits();
    }

    void placeEdits()
    {
        for (auto it = FEdits.cbegin(); it != FEdits.cend(); ++it) {
            QLineEdit *e = it.value();
            const int c = it.key();
            if (isSectionHidden(c) || c >= count()) {
                e->hide();
                continue;
            }
            e->setGeometry(sectionViewportPosition(c) + 1, BantYuksekligi() + kCaptionHeight, sectionSize(c) - 2,
                           kFilterRowHeight - 1);
            e->show();
        }
    }

protected:
    // The bands' fields as the model's columns now.
    QList<TBant> Bantlar() const override
    {
        QList<TBant> bantlar;
        TGridModel *model = FGrid->DataSource();
        for (const TNorvik_cxGrid::TBand &b : FBands) {
            TBant bant{b.Caption, {}};
            for (const QString &field : b.Fields)
                if (const int c = model ? model->FindColumn(field) : -1; c >= 0)
                    bant.Columns << c;
            bantlar << bant;
        }
        return bantlar;
    }
    int AltSatir() const override { return FFilterRow ? kFilterRowHeight : 0; }
    void scrollContentsBy(int aDx, int aDy) override
    {
        TBantliBaslik::scrollContentsBy(aDx, aDy);
        placeEdits();
    }

private:
    TNorvik_cxGrid *FGrid;
    bool FFilterRow = false;
    QList<TNorvik_cxGrid::TBand> FBands;
    QHash<int, QLineEdit *> FEdits;
};

} // namespace

TNorvik_cxGrid::TNorvik_cxGrid(QWidget *aParent) : QTableView(aParent)
{
    setHorizontalHeader(new TGridHeader(this));
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &TNorvik_cxGrid::headerMenu);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(21);
    // The row indicator is a narrow strip, however many rows there are.
    verticalHeader()->setFixedWidth(kIndicatorWidth);
    FFooter = new TGridFooter(this); // child of the grid
    FFooter->hide();
    FButtons = new TGridButtonStrip(this);
    FButtons->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, FButtons, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionResized, FFooter, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, FFooter, qOverload<>(&QWidget::update));
    // A width set by hand or by the window's own code ends the fitting (hiding
    // and showing a column resize it from or to nothing, which is not sizing).
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int aOld, int aNew) {
        if (!FFitColumns || FFitting)
            return;
        if (aOld > 0 && aNew > 0)
            FFitColumns = false;
        else
            scheduleFit(); // a column hidden or shown: the others share its room
    });
}

TNorvik_cxGrid::~TNorvik_cxGrid()
{
    // The link gives the model its former handlers back before the view goes.
    FDataLink.reset();
}

void TNorvik_cxGrid::SetDataSource(TGridModel *aModel)
{
    for (const auto &c : std::as_const(FModelConnections))
        disconnect(c);
    FModelConnections.clear();
    FDataLink.reset();
    FModel = aModel;
    setModel(aModel);
    if (!aModel)
        return;
    FDataLink = std::make_unique<TNorvik_GridDataLink>(
        this, aModel, [this] { return CheckRequiredFields(); }, [this] { viewport()->update(); },
        [this](TDataSetState aState) { dataSetChanged(aState); });
    FFilters.clear();
    FFilteredOut.clear();
    FBandRows.clear();
    FGroups.clear();
    FCollapsed.clear();
    FRowsHidden = false;
    FModelConnections << connect(aModel, &TGridModel::SummariesChanged, this, &TNorvik_cxGrid::updateFooter)
                      << connect(aModel, &QAbstractItemModel::modelReset, this, [this] {
                             ApplyColumnProperties();
                             updateFooter();
                             applyFilters();
                             scheduleFit();
                         })
                      << connect(aModel, &QAbstractItemModel::rowsInserted, this,
                                 [this](const QModelIndex &, int aFirst) {
                                     applyFilters();
                                     if (aFirst < kFitSampleRows)
                                         scheduleFit();
                                 })
                      << connect(aModel, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex &aTopLeft) {
                                     if (aTopLeft.row() < kFitSampleRows)
                                         scheduleFit(); // a first row's values came (a product chosen)
                                 })
                      << connect(aModel, &QAbstractItemModel::rowsRemoved, this, [this] { applyFilters(); })
                      << connect(aModel, &QAbstractItemModel::layoutChanged, this, [this] { applyFilters(); })
                      << connect(aModel, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
                             // A posted row may have changed its group's value.
                             if (aState == TDataSetState::dsBrowse && GroupColumn() >= 0)
                                 updateRows();
                         });
    ApplyColumnProperties();
    updateFooter();
    scheduleFit();
}

void TNorvik_cxGrid::ApplyColumnProperties()
{
    if (!FModel)
        return;
    for (int c = 0; c < FModel->columnCount(); ++c) {
        setColumnHidden(c, !FModel->Column(c).Visible);
        QAbstractItemDelegate *old = itemDelegateForColumn(c);
        // A column's own delegate (a lookup's captions of its keys) stays.
        if (old && old->property(KeptColumnDelegate).toBool())
            continue;
        if (old)
            old->deleteLater();
        setItemDelegateForColumn(c, TEditPropertiesRegistry::CreateDelegate(FModel->Column(c).Properties, this));
    }
    if (!qobject_cast<TGridItemDelegate *>(itemDelegate()))
        setItemDelegate(new TGridItemDelegate(this));
    static_cast<TGridHeader *>(horizontalHeader())->rebuildEdits();
    if (!FPendingLayout.isEmpty() && FModel->columnCount() > 0)
        applyLayout(std::exchange(FPendingLayout, QString()));
    scheduleFit();
}

// --- filter row -----------------------------------------------------------------

void TNorvik_cxGrid::SetFilterRowVisible(bool aValue)
{
    static_cast<TGridHeader *>(horizontalHeader())->setFilterRow(aValue);
    if (!aValue)
        ClearFilters();
}

void TNorvik_cxGrid::SetBands(const QList<TBand> &aBands)
{
    static_cast<TGridHeader *>(horizontalHeader())->setBands(aBands);
    updateGeometries();
}

const QList<TNorvik_cxGrid::TBand> &TNorvik_cxGrid::Bands() const
{
    return static_cast<const TGridHeader *>(horizontalHeader())->bands();
}

QList<QRect> TNorvik_cxGrid::BandRects(int aBand) const
{
    return static_cast<const TGridHeader *>(horizontalHeader())->BantHucreleri(aBand);
}

bool TNorvik_cxGrid::FilterRowVisible() const
{
    return static_cast<const TGridHeader *>(horizontalHeader())->filterRow();
}

QWidget *TNorvik_cxGrid::FilterEdit(int aColumn) const
{
    return static_cast<const TGridHeader *>(horizontalHeader())->edit(aColumn);
}

void TNorvik_cxGrid::SetColumnFilter(int aColumn, const QString &aText)
{
    if (!FModel || aColumn < 0 || aColumn >= FModel->columnCount())
        return;
    if (aText.trimmed().isEmpty())
        FFilters.remove(aColumn);
    else
        FFilters.insert(aColumn, aText.trimmed());
    if (auto *e = static_cast<QLineEdit *>(FilterEdit(aColumn)); e && e->text().trimmed() != aText.trimmed()) {
        const QSignalBlocker block(e);
        e->setText(aText);
    }
    applyFilters();
}

void TNorvik_cxGrid::ClearFilters()
{
    FFilters.clear();
    for (int c = 0; FModel && c < FModel->columnCount(); ++c)
        if (auto *e = static_cast<QLineEdit *>(FilterEdit(c))) {
            const QSignalBlocker block(e);
            e->clear();
        }
    applyFilters();
}

int TNorvik_cxGrid::VisibleRowCount() const
{
    if (!FModel)
        return 0;
    int n = 0;
    for (int row = 0; row < FModel->rowCount(); ++row)
        n += isRowHidden(row) ? 0 : 1;
    return n;
}

void TNorvik_cxGrid::applyFilters()
{
    if (!FModel || FApplyingFilters)
        return;
    FApplyingFilters = true;
    const auto done = qScopeGuard([this] { FApplyingFilters = false; });
    FFilteredOut.clear();
    if (!FFilters.isEmpty()) {
        // Filtering looks at every row, not only the page read so far.
        if (!FModel->AllLoaded()) {
            FModel->LoadAll();
            if (!FModel->AllLoaded())
                return;
        }
        const QLocale turkish(QLocale::Turkish);
        QHash<int, QString> wanted;
        for (auto it = FFilters.cbegin(); it != FFilters.cend(); ++it)
            wanted.insert(it.key(), turkish.toUpper(it.value()));
        const int editRow = FModel->EditRow();
        for (int row = 0; row < FModel->rowCount(); ++row) {
            bool shown = true;
            for (auto it = wanted.cbegin(); shown && it != wanted.cend(); ++it)
                shown = turkish.toUpper(FModel->FormatValue(it.key(), FModel->Value(row, it.key())))
                            .contains(it.value());
            // The row being edited stays where the user works on it.
            if (!shown && row != editRow)
                FFilteredOut.insert(row);
        }
    }
    updateRows();
}

QString TNorvik_cxGrid::FooterText(int aColumn) const
{
    if (!FModel)
        return {};
    if (!SummariesOfShownRows || FFilteredOut.isEmpty())
        return FModel->SummaryText(aColumn);
    const TSummaryKind kind = FModel->Column(aColumn).Summary;
    if (kind == TSummaryKind::skNone)
        return {};
    double sum = 0;
    int n = 0;
    std::optional<double> lo, hi;
    for (int row = 0; row < FModel->rowCount(); ++row) {
        if (FFilteredOut.contains(row))
            continue;
        const QVariant v = FModel->Value(row, aColumn);
        if (v.isNull())
            continue;
        ++n;
        if (kind == TSummaryKind::skCount)
            continue;
        const double d = v.toDouble();
        sum += d;
        lo = lo ? std::min(*lo, d) : d;
        hi = hi ? std::max(*hi, d) : d;
    }
    QVariant value;
    switch (kind) {
    case TSummaryKind::skCount: return QString::number(n);
    case TSummaryKind::skSum: value = sum; break;
    case TSummaryKind::skMin: value = lo ? QVariant(*lo) : QVariant(); break;
    case TSummaryKind::skMax: value = hi ? QVariant(*hi) : QVariant(); break;
    case TSummaryKind::skAverage: value = n ? QVariant(sum / n) : QVariant(); break;
    default: break;
    }
    return value.isNull() ? QString() : FModel->FormatValue(aColumn, value);
}

void TNorvik_cxGrid::updateRows()
{
    // Nothing filtered or grouped now or before: every row stays as it is
    // (a list read a page at a time comes here with every page).
    const int group = GroupColumn();
    if (FFilteredOut.isEmpty() && group < 0 && FBandRows.isEmpty() && !FRowsHidden)
        return;
    const int n = FModel->rowCount();
    const int band = verticalHeader()->defaultSectionSize();
    for (auto it = FBandRows.cbegin(); it != FBandRows.cend(); ++it)
        if (it.key() < n)
            setRowHeight(it.key(), band);
    FBandRows.clear();
    FGroups.clear();
    FRowsHidden = false;
    // With the header's painting off, hiding a row does not place every
    // row again each time (a filter over 200,000 rows took seconds).
    QHeaderView *rows = verticalHeader();
    const bool headerUpdates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    const auto restore = qScopeGuard([rows, headerUpdates] { rows->setUpdatesEnabled(headerUpdates); });
    for (int row = 0; row < n; ++row) {
        bool hidden = FFilteredOut.contains(row);
        if (group >= 0 && !hidden) {
            const QString value = FModel->FormatValue(group, FModel->Value(row, group));
            if (FGroups.isEmpty() || FGroups.constLast().Value != value) {
                FGroups.append({value, row, 0});
                FBandRows.insert(row, int(FGroups.size()) - 1);
            }
            ++FGroups.last().Count;
            hidden = FCollapsed.contains(value) && FGroups.constLast().FirstRow != row;
        }
        if (isRowHidden(row) != hidden)
            setRowHidden(row, hidden);
        FRowsHidden = FRowsHidden || hidden;
    }
    // A folded group shows its band alone; an open one the band over its first row.
    for (auto it = FBandRows.cbegin(); it != FBandRows.cend(); ++it)
        setRowHeight(it.key(), FCollapsed.contains(FGroups.at(it.value()).Value) ? band : 2 * band);
    const QModelIndex current = currentIndex();
    if (current.isValid() && isRowHidden(current.row())) {
        // The focus goes to the band of the group that folded, or to the first row shown.
        int target = -1;
        for (const TGroup &g : std::as_const(FGroups))
            if (g.FirstRow <= current.row())
                target = g.FirstRow;
        for (int row = 0; target < 0 && row < n; ++row)
            if (!isRowHidden(row))
                target = row;
        if (target >= 0)
            setCurrentIndex(FModel->index(target, current.column()));
    }
    viewport()->update();
    FFooter->update();
}

// --- grouping -------------------------------------------------------------------

void TNorvik_cxGrid::SetGroupColumn(int aColumn)
{
    if (!FModel)
        return;
    FCollapsed.clear();
    FModel->SetGroupColumn(aColumn);
    applyFilters();
}

int TNorvik_cxGrid::GroupColumn() const
{
    return FModel ? FModel->GroupColumn() : -1;
}

QString TNorvik_cxGrid::GroupCaption(int aGroup) const
{
    const int column = GroupColumn();
    if (column < 0 || aGroup < 0 || aGroup >= FGroups.size())
        return {};
    const TGroup &g = FGroups.at(aGroup);
    return QStringLiteral("%1 : %2 (%3)").arg(FModel->Column(column).Caption, g.Value).arg(g.Count);
}

bool TNorvik_cxGrid::GroupCollapsed(int aGroup) const
{
    return aGroup >= 0 && aGroup < FGroups.size() && FCollapsed.contains(FGroups.at(aGroup).Value);
}

void TNorvik_cxGrid::SetGroupCollapsed(int aGroup, bool aCollapsed)
{
    if (aGroup < 0 || aGroup >= FGroups.size() || GroupCollapsed(aGroup) == aCollapsed)
        return;
    // The row being edited is posted before its group folds.
    if (aCollapsed && FModel->EditRow() >= 0 && !FModel->PostShown())
        return;
    if (aCollapsed)
        FCollapsed.insert(FGroups.at(aGroup).Value);
    else
        FCollapsed.remove(FGroups.at(aGroup).Value);
    updateRows();
}

QRect TNorvik_cxGrid::GroupBandRect(int aGroup) const
{
    if (aGroup < 0 || aGroup >= FGroups.size())
        return {};
    const int row = FGroups.at(aGroup).FirstRow;
    if (isRowHidden(row))
        return {};
    return QRect(0, rowViewportPosition(row), viewport()->width(), verticalHeader()->defaultSectionSize());
}

int TNorvik_cxGrid::CellTopInset(const QModelIndex &aIndex) const
{
    return FBandRows.contains(aIndex.row()) ? verticalHeader()->defaultSectionSize() : 0;
}

bool TNorvik_cxGrid::CellBold(const QModelIndex &aIndex) const
{
    return FModel && OnCustomBoldRow && aIndex.row() < FModel->rowCount() && OnCustomBoldRow(aIndex.row());
}

bool TNorvik_cxGrid::CellStrikeOut(const QModelIndex &aIndex) const
{
    return FModel && OnCustomStrikeOutRow && aIndex.row() < FModel->rowCount() && OnCustomStrikeOutRow(aIndex.row());
}

void TNorvik_cxGrid::paintEvent(QPaintEvent *aEvent)
{
    QTableView::paintEvent(aEvent);
    if (FBandRows.isEmpty())
        return;
    QPainter p(viewport());
    const int band = verticalHeader()->defaultSectionSize();
    const int first = std::max(0, rowAt(0));
    const int last = rowAt(viewport()->height() - 1) < 0 ? FModel->rowCount() - 1 : rowAt(viewport()->height() - 1);
    for (auto it = FBandRows.cbegin(); it != FBandRows.cend(); ++it) {
        if (it.key() < first || it.key() > last || isRowHidden(it.key()))
            continue;
        const QRect r(0, rowViewportPosition(it.key()), viewport()->width(), band);
        p.fillRect(r, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(palette().color(QPalette::WindowText));
        const QString sign = GroupCollapsed(it.value()) ? QStringLiteral("▸ ") : QStringLiteral("▾ ");
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, sign + GroupCaption(it.value()));
    }
}

void TNorvik_cxGrid::headerMenu(const QPoint &aPos)
{
    if (!AllowGrouping || !FModel)
        return;
    const int column = horizontalHeader()->logicalIndexAt(aPos);
    QMenu menu(this);
    if (column >= 0)
        connect(menu.addAction(QStringLiteral("Bu Sütuna Göre Grupla")), &QAction::triggered, this,
                [this, column] { SetGroupColumn(column); });
    if (GroupColumn() >= 0)
        connect(menu.addAction(QStringLiteral("Gruplamayı Kaldır")), &QAction::triggered, this,
                [this] { SetGroupColumn(-1); });
    if (!menu.isEmpty())
        menu.exec(horizontalHeader()->mapToGlobal(aPos));
}

// --- stored layout -----------------------------------------------------------------

QString TNorvik_cxGrid::StoreLayout() const
{
    if (!FModel || FModel->columnCount() == 0)
        return FPendingLayout;
    // "FIELD:width:1;FIELD:width:0;…|FIELD:A" — visual order, 1 shown, sort column and order.
    // Fitted widths are the grid's, not the user's: kept as 0, they fit again.
    const QHeaderView *h = horizontalHeader();
    QStringList columns;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int c = h->logicalIndex(visual);
        columns << QStringLiteral("%1:%2:%3")
                       .arg(FModel->Column(c).FieldName)
                       .arg(FFitColumns ? 0 : h->sectionSize(c))
                       .arg(isColumnHidden(c) ? 0 : 1);
    }
    QString sort;
    const int sorted = h->sortIndicatorSection();
    if (isSortingEnabled() && sorted >= 0 && sorted < FModel->columnCount())
        sort = FModel->Column(sorted).FieldName +
               (h->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral(":A") : QStringLiteral(":D"));
    const int group = GroupColumn();
    return columns.join(u';') + u'|' + sort + u'|' + (group >= 0 ? FModel->Column(group).FieldName : QString());
}

void TNorvik_cxGrid::RestoreLayout(const QString &aLayout)
{
    if (!FModel || FModel->columnCount() == 0) {
        FPendingLayout = aLayout;
        return;
    }
    applyLayout(aLayout);
}

void TNorvik_cxGrid::applyLayout(const QString &aLayout)
{
    const QStringList parts = aLayout.split(u'|');
    if (aLayout.isEmpty() || parts.size() != 3)
        return; // nothing stored, or not a layout of ours: the designed one stays
    QHeaderView *h = horizontalHeader();
    int visual = 0;
    for (const QString &entry : parts.at(0).split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(u':');
        const int c = f.size() == 3 ? FModel->FindColumn(f.at(0)) : -1;
        if (c < 0)
            continue; // a column that no longer exists
        h->moveSection(h->visualIndex(c), visual++);
        bool ok = false;
        const int width = f.at(1).toInt(&ok);
        if (ok && width > 0 && h->sectionResizeMode(c) == QHeaderView::Interactive)
            h->resizeSection(c, width);
        setColumnHidden(c, f.at(2) == QLatin1String("0"));
    }
    const QStringList sort = parts.at(1).split(u':');
    const int sorted = sort.size() == 2 ? FModel->FindColumn(sort.at(0)) : -1;
    if (sorted >= 0 && isSortingEnabled())
        sortByColumn(sorted, sort.at(1) == QLatin1String("D") ? Qt::DescendingOrder : Qt::AscendingOrder);
    const int group = parts.at(2).isEmpty() ? -1 : FModel->FindColumn(parts.at(2));
    if (group >= 0 && AllowGrouping)
        SetGroupColumn(group);
}



// --- fitted columns ----------------------------------------------------------------

void TNorvik_cxGrid::SetFitColumns(bool aValue)
{
    FFitColumns = aValue;
    if (aValue) {
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        scheduleFit();
    }
}

void TNorvik_cxGrid::scheduleFit()
{
    if (!FFitColumns || FFitPending)
        return;
    FFitPending = true;
    // Once, after the rows, columns and size of this turn are all known.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FFitPending = false;
            fitColumns();
        },
        Qt::QueuedConnection);
}

void TNorvik_cxGrid::fitColumns()
{
    QHeaderView *h = horizontalHeader();
    const QAbstractItemModel *m = model();
    const int room = viewport()->width();
    if (!FFitColumns || !m || room <= 0 || h->stretchLastSection())
        return;
    FFitRoom = room;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // Captions of a selected row's sections are drawn bold.
    QFont bold = h->font();
    bold.setBold(true);
    const QFontMetrics captions(bold);
    struct TSutun {
        int Column;
        int Natural; // caption and values
        bool Text;
        int Values = 0; // the values alone
    };
    QList<TSutun> columns;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        if (h->sectionResizeMode(c) != QHeaderView::Interactive)
            return; // the window set its own sizing
        // The caption's text and margins; no room kept for a sort arrow.
        const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        columns.append({c, captions.horizontalAdvance(caption) + 2 * margin + 4, false});
    }
    if (columns.isEmpty())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = std::min(m->rowCount(), kFitSampleRows);
    for (TSutun &s : columns) {
        QAbstractItemDelegate *delegate = itemDelegateForColumn(s.Column);
        if (!delegate)
            delegate = itemDelegate();
        // Money, quantities and dates are kept whole; texts give way.
        const bool figure = FModel && FModel == m && FModel->IsFigureColumn(s.Column, kFitSampleRows);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = m->index(r, s.Column);
            // The value itself: what is shown of a number is a text too.
            s.Text = s.Text || (!figure && index.data(Qt::EditRole).typeId() == QMetaType::QString);
            if (delegate)
                s.Values = std::max(s.Values, delegate->sizeHint(option, index).width() + 4);
        }
        s.Natural = std::clamp(std::max(s.Natural, s.Values), 24, figure ? 320 : 480);
        s.Values = std::min(s.Values, s.Natural);
    }
    int total = 0;
    int text = 0;
    for (TSutun &s : columns) {
        s.Natural = std::max(s.Natural, h->minimumSectionSize());
        total += s.Natural;
        text += s.Text ? s.Natural : 0;
    }
    const int narrowest = std::max(40, h->minimumSectionSize());
    QList<int> widths;
    // Who takes what is left over or missing: the texts, when there are some.
    bool onlyTexts = text > 0;
    if (total <= room) {
        const int extra = room - total;
        const int base = onlyTexts ? text : total;
        for (const TSutun &s : std::as_const(columns))
            widths << s.Natural + (!onlyTexts || s.Text ? int(qint64(extra) * s.Natural / base) : 0);
    } else {
        // Too little room: the figures keep their width and the texts share
        // what is left, each keeping the narrowest width; only when even that
        // does not fit do the figures share the rest.
        const int fixed = total - text;
        int texts = 0;
        for (const TSutun &s : std::as_const(columns))
            texts += s.Text ? 1 : 0;
        const int textRoom = std::min(text, std::max(room - fixed, texts * narrowest));
        const int numberRoom = room - textRoom;
        // Short of room, a figure's caption gives way before its values do
        // (the caption is cut, the figure read whole); only then the values.
        const int least = h->minimumSectionSize();
        int slack = 0;
        int values = 0;
        for (const TSutun &s : std::as_const(columns))
            if (!s.Text) {
                slack += s.Natural - std::max(s.Values, least);
                values += std::max(s.Values, least);
            }
        const int over = fixed - numberRoom;
        for (const TSutun &s : std::as_const(columns)) {
            if (s.Text) {
                widths << std::max(narrowest, int(qint64(textRoom) * s.Natural / std::max(1, text)));
                continue;
            }
            const int own = std::max(s.Values, least);
            if (over <= 0)
                widths << s.Natural;
            else if (over <= slack)
                widths << s.Natural - int(qint64(over) * (s.Natural - own) / std::max(1, slack));
            else
                widths << std::max(least, int(qint64(numberRoom) * own / std::max(1, values)));
        }
    }
    // Rounding leaves neither a sliver nor a scroll bar: the widest column that
    // may take it does (when it can without going under the narrowest width).
    int widest = -1;
    for (int i = 0; i < columns.size(); ++i)
        if ((!onlyTexts || columns.at(i).Text) && (widest < 0 || widths.at(i) > widths.at(widest)))
            widest = i;
    const int rest = room - std::accumulate(widths.begin(), widths.end(), 0);
    if (widest >= 0 && widths.at(widest) + rest >= narrowest)
        widths[widest] += rest;
    // What rounding and the least widths put over the room comes off the
    // columns with most to spare: first down to the figures' values, then
    // down to the least width a column has.
    int excess = std::accumulate(widths.begin(), widths.end(), 0) - room;
    for (int pass = 0; pass < 2 && excess > 0; ++pass) {
        const auto floorOf = [&](int i) {
            const TSutun &s = columns.at(i);
            if (s.Text)
                return narrowest;
            return pass == 0 ? std::max(s.Values, h->minimumSectionSize()) : h->minimumSectionSize();
        };
        while (excess > 0) {
            int most = -1;
            for (int i = 0; i < columns.size(); ++i)
                if (widths.at(i) > floorOf(i) && (most < 0 || widths.at(i) - floorOf(i) > widths.at(most) - floorOf(most)))
                    most = i;
            if (most < 0)
                break;
            const int take = std::min(excess, std::max(1, (widths.at(most) - floorOf(most)) / 4));
            widths[most] -= take;
            excess -= take;
        }
    }
    FFitting = true;
    const auto done = qScopeGuard([this] { FFitting = false; });
    for (int i = 0; i < columns.size(); ++i)
        if (h->sectionSize(columns.at(i).Column) != widths.at(i))
            h->resizeSection(columns.at(i).Column, widths.at(i));
}

void TNorvik_cxGrid::updateFooter()
{
    updateMargins();
}

void TNorvik_cxGrid::SetButtonColumns(bool aDelete, bool aAdvice)
{
    FDeleteColumn = aDelete;
    FAdviceColumn = aAdvice;
    updateMargins();
}

void TNorvik_cxGrid::updateMargins()
{
    updateGeometries();
}

void TNorvik_cxGrid::updateGeometries()
{
    if (FInGeometries)
        return;
    FInGeometries = true;
    const auto done = qScopeGuard([this] { FInGeometries = false; });
    // The table view keeps room for its headers on the left and at the top;
    // the button strip and the footer take theirs on the right and at the bottom.
    QTableView::updateGeometries();
    if (FFitColumns && viewport()->width() != FFitRoom)
        scheduleFit(); // the window or a scroll bar changed the room
    bool any = false;
    if (FModel)
        for (const TGridColumn &c : FModel->Columns())
            any = any || c.Summary != TSummaryKind::skNone;
    const auto *strip = static_cast<TGridButtonStrip *>(FButtons);
    const int buttons = strip->deleteWidth() + strip->adviceWidth();
    const QMargins headers = viewportMargins();
    if (buttons > 0 || any) {
        setViewportMargins(headers.left(), headers.top(), buttons, any ? kFooterHeight : 0);
        const QRect vp = viewport()->geometry();
        horizontalHeader()->setGeometry(vp.left(), vp.top() - headers.top(), vp.width(), headers.top());
        verticalHeader()->setGeometry(vp.left() - headers.left(), vp.top(), headers.left(), vp.height());
    }
    const QRect vp = viewport()->geometry();
    FFooter->setVisible(any);
    if (any) {
        FFooter->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), kFooterHeight);
        FFooter->update();
    }
    FButtons->setVisible(buttons > 0);
    if (buttons > 0) {
        FButtons->setGeometry(vp.right() + 1, vp.top(), buttons, vp.height());
        FButtons->update();
    }
    static_cast<TGridHeader *>(horizontalHeader())->placeEdits();
}

// --- data-set events ---------------------------------------------------------------

void TNorvik_cxGrid::dataSetChanged(TDataSetState aState)
{
    // A newly inserted row gets its first cell focused and the editor open.
    if (aState == TDataSetState::dsInsert && FModel) {
        FocusFirstAvailableItem();
        OpenEditor();
    }
    SetCellSelect(aState == TDataSetState::dsEdit || aState == TDataSetState::dsInsert);
    viewport()->update();
}

void TNorvik_cxGrid::currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious)
{
    QTableView::currentChanged(aCurrent, aPrevious);
    if (FMovingBack || !FModel)
        return;
    // Leaving the row being edited posts it; a refused post keeps the focus there.
    const int editRow = FModel->EditRow();
    if (editRow >= 0 && aCurrent.row() != editRow && !FModel->PostShown() && FModel->EditRow() >= 0) {
        FMovingBack = true;
        const int column = currentIndex().row() == FModel->EditRow() ? currentIndex().column()
                                                                     : std::max(0, aPrevious.column());
        setCurrentIndex(FModel->index(FModel->EditRow(), column));
        FMovingBack = false;
    }
    SetCellSelect(FModel->EditRow() >= 0 && currentIndex().row() == FModel->EditRow());
    if (FFooter->isVisible())
        FFooter->update();
    if (FButtons->isVisible())
        FButtons->update();
    if (aCurrent.row() != aPrevious.row())
        emit FocusedRowChanged(currentIndex().row());
}

// --- operations -------------------------------------------------------------------

QWidget *TNorvik_cxGrid::ActiveEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    return indexWidget(currentIndex());
}

void TNorvik_cxGrid::PostEditor()
{
    if (QWidget *editor = ActiveEditor())
        commitData(editor);
}

bool TNorvik_cxGrid::OpenEditor()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return false;
    if (ActiveEditor())
        return true;
    return edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

void TNorvik_cxGrid::SetCellSelect(bool aValue)
{
    setSelectionBehavior(aValue ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    if (currentIndex().isValid() && selectionModel())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                     (aValue ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
}

int TNorvik_cxGrid::NextEditableColumn(int aColumn, bool aForward) const
{
    if (!FModel)
        return -1;
    const QHeaderView *h = horizontalHeader();
    const int count = FModel->columnCount();
    int visual = aColumn < 0 ? (aForward ? -1 : count) : h->visualIndex(aColumn);
    for (visual += aForward ? 1 : -1; visual >= 0 && visual < count; visual += aForward ? 1 : -1) {
        const int c = h->logicalIndex(visual);
        const TGridColumn &col = FModel->Column(c);
        if (!isColumnHidden(c) && col.Focusable && !col.ReadOnly)
            return c;
    }
    return -1;
}

bool TNorvik_cxGrid::FocusFirstAvailableItem()
{
    if (!FModel || FModel->rowCount() == 0)
        return false;
    const int row = FModel->EditRow() >= 0 ? FModel->EditRow() : std::max(0, currentIndex().row());
    auto take = [&](int aColumn) {
        if (aColumn < 0 || aColumn >= FModel->columnCount() || isColumnHidden(aColumn))
            return false;
        setCurrentIndex(FModel->index(row, aColumn));
        return currentIndex() == FModel->index(row, aColumn);
    };
    if (FModel->State() == TDataSetState::dsEdit && EditModeFocusedColumn >= 0)
        return take(EditModeFocusedColumn);
    if (FModel->State() == TDataSetState::dsInsert && InsertModeFocusedColumn >= 0)
        return take(InsertModeFocusedColumn);
    for (int c = NextEditableColumn(-1, true); c >= 0; c = NextEditableColumn(c, true))
        if (take(c))
            return true;
    return false;
}

void TNorvik_cxGrid::showPageOf()
{
    // A grid on a tab page that is not shown: show the page first.
    for (QWidget *w = this; w && w->parentWidget(); w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            static_cast<QTabWidget *>(stack->parentWidget())->setCurrentWidget(w);
    }
}

bool TNorvik_cxGrid::CheckRequiredFields()
{
    if (!FModel)
        return true;
    PostEditor();
    const int row = FModel->EditRow() >= 0 ? FModel->EditRow() : currentIndex().row();
    const int column = FModel->FirstEmptyRequired(true, row);
    if (column < 0)
        return true;
    Tools::MessageDialog(QStringLiteral("Uyarı"),
                         FModel->Column(column).Caption + QStringLiteral(" alanına geçerli bir değer girmelisiniz!"));
    showPageOf();
    setFocus();
    FMovingBack = true;
    setCurrentIndex(FModel->index(row, column));
    FMovingBack = false;
    OpenEditor();
    return false;
}

void TNorvik_cxGrid::SetDataOptions(bool aAppending, bool aEditing, bool aDeleting, bool aDeletingConfirmation)
{
    FAppending = aAppending;
    FEditing = aEditing;
    FDeleting = aDeleting;
    FDeletingConfirmation = aDeletingConfirmation;
    setEditTriggers(aAppending || aEditing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
}

void TNorvik_cxGrid::ChangeDataAction(bool aInserting, bool aEditing, bool aDeleting)
{
    FInserting = aInserting;
    SetDataOptions(aInserting, aEditing, aDeleting, aDeleting);
    if (PopupMenu)
        PopupMenu->SetRecordActions(aInserting, aEditing, aDeleting);
}

void TNorvik_cxGrid::DisableDataset(bool aBookmark)
{
    FFocusedRecordIndex = aBookmark ? currentIndex().row() : -1;
    if (FModel)
        FModel->DisableControls();
}

void TNorvik_cxGrid::EnableDataset()
{
    if (!FModel)
        return;
    FModel->EnableControls();
    if (FModel->DisableCount() != 0 || FFocusedRecordIndex < 0)
        return;
    // In grid mode the remembered row may lie beyond the rows read so far.
    while (FModel->rowCount() <= FFocusedRecordIndex && FModel->canFetchMore({}))
        FModel->fetchMore({});
    const int row = std::min(FFocusedRecordIndex, FModel->rowCount() - 1);
    if (row >= 0) {
        const int column = std::max(0, currentIndex().column());
        setCurrentIndex(FModel->index(row, column));
        scrollTo(currentIndex());
    }
}

// --- painting -------------------------------------------------------------------

bool TNorvik_cxGrid::HasFocusWithin() const
{
    const QWidget *f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

bool TNorvik_cxGrid::CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const
{
    if (!GridProperties || GridProperties->DontDrawCell || !FModel)
        return false;
    bool set = OnCustomDrawCell && OnCustomDrawCell(aIndex.row(), aBackground, aText);
    // A hook that colours the text alone keeps the ground.
    if (set && !aBackground.isValid())
        aBackground = palette().base().color();
    const QModelIndex current = currentIndex();
    if (aIndex.row() == current.row()) {
        const bool editorOpen = state() == QAbstractItemView::EditingState;
        const bool editing = FModel->State() == TDataSetState::dsEdit || FModel->State() == TDataSetState::dsInsert;
        if ((!editorOpen && !editing) || aIndex == current) {
            if (!HasFocusWithin())
                aBackground = QColor(192, 192, 192);
            else
                aBackground = aIndex == current ? QColor(107, 185, 240) : QColor(240, 185, 107);
            set = true;
        }
    }
    if (GridProperties->MultiSelect() && FModel->IsMarked(aIndex.row())) {
        aBackground = aIndex.row() == current.row() ? QColor(41, 128, 185) : QColor(52, 152, 219);
        aText = Qt::white;
        set = true;
    }
    return set;
}

// --- events -----------------------------------------------------------------------

void TNorvik_cxGrid::keyPressEvent(QKeyEvent *aEvent)
{
    if (GridProperties && GridProperties->KeyDown(aEvent))
        return;
    // Down on the last row being edited leaves it: the row is posted.
    if (aEvent->key() == Qt::Key_Down && aEvent->modifiers() == Qt::NoModifier && FModel && FModel->EditRow() >= 0 &&
        currentIndex().row() == FModel->EditRow() && FModel->EditRow() == FModel->rowCount() - 1 &&
        !FModel->canFetchMore({})) {
        PostEditor();
        FModel->PostShown();
        return;
    }
    QTableView::keyPressEvent(aEvent);
}

void TNorvik_cxGrid::focusInEvent(QFocusEvent *aEvent)
{
    QTableView::focusInEvent(aEvent);
    if (GridProperties)
        GridProperties->GridEntered();
    viewport()->update();
}

void TNorvik_cxGrid::mousePressEvent(QMouseEvent *aEvent)
{
    // A click on a group's band folds or unfolds the group.
    const int row = rowAt(int(aEvent->position().y()));
    if (FBandRows.contains(row) &&
        aEvent->position().y() < rowViewportPosition(row) + verticalHeader()->defaultSectionSize()) {
        if (aEvent->button() == Qt::LeftButton) {
            const int group = FBandRows.value(row);
            SetGroupCollapsed(group, !GroupCollapsed(group));
        }
        return;
    }
    if (GridProperties && GridProperties->MouseDown(aEvent))
        return;
    QTableView::mousePressEvent(aEvent);
}

void TNorvik_cxGrid::mouseDoubleClickEvent(QMouseEvent *aEvent)
{
    const int row = rowAt(int(aEvent->position().y()));
    if (FBandRows.contains(row) &&
        aEvent->position().y() < rowViewportPosition(row) + verticalHeader()->defaultSectionSize())
        return; // the band is no cell
    if (GridProperties && GridProperties->CellDoubleClick(aEvent))
        return;
    QTableView::mouseDoubleClickEvent(aEvent);
}

void TNorvik_cxGrid::contextMenuEvent(QContextMenuEvent *aEvent)
{
    if (PopupMenu)
        PopupMenu->Popup(aEvent->globalPos().x(), aEvent->globalPos().y());
    else
        QTableView::contextMenuEvent(aEvent);
}

bool TNorvik_cxGrid::edit(const QModelIndex &aIndex, EditTrigger aTrigger, QEvent *aEvent)
{
    const bool opened = QTableView::edit(aIndex, aTrigger, aEvent);
    if (opened)
        if (QWidget *editor = indexWidget(aIndex))
            editor->installEventFilter(this); // the grid's editor keys before the delegate's
    return opened;
}

bool TNorvik_cxGrid::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::KeyPress && GridProperties && aWatched->isWidgetType() &&
        GridProperties->EditKeyDown(static_cast<QWidget *>(aWatched), static_cast<QKeyEvent *>(aEvent)))
        return true;
    return QTableView::eventFilter(aWatched, aEvent);
}

} // namespace kalmora::ui
