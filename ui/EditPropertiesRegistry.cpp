/*
 * Gives columns the delegate for the name of their edit properties, and paints cells with the
 * colours, fonts and top inset the view supplies. A name leads through a static hash to a factory,
 * and the factory makes a delegate owned by the given parent. The hash is filled on first use in
 * layers: plain Qt editors, then the program's own controls, then the entity combos, each
 * replacing an earlier entry of the same name. Register can replace entries again later. Painting
 * goes through TGridItemDelegate::initStyleOption, which the delegates defined here inherit.
 */
#include "ui/EditPropertiesRegistry.h"

#include "common/ToolsDates.h"
#include "ui/EditPropertiesClasses.h"

#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QApplication>
#include <QDateEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kalmora::ui {

QString TGridItemDelegate::displayText(const QVariant &aValue, const QLocale &aLocale) const
{
    // The model formats its values (DisplayRole) already.
    return aValue.typeId() == QMetaType::QString ? aValue.toString() : QStyledItemDelegate::displayText(aValue, aLocale);
}

// Qt calls this before it paints or measures an item, so what is set here reaches the text, the
// background and the font alike. The base call must come first, since it fills the option that the
// view's wishes then override.
void TGridItemDelegate::initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const
{
    QStyledItemDelegate::initStyleOption(aOption, aIndex);
    // A cross-cast from the widget to an interface it may also implement. A view without
    // ICellColors, or an option without a widget, gives null and the cell keeps the plain style.
    const auto *view = dynamic_cast<const ICellColors *>(aOption->widget);
    // The top moves down by the inset but at most to one pixel below the bottom, which makes the
    // height 0 and not negative. In a cell from 0 to 19 an inset of 6 gives top 6; an inset of 30
    // gives top 20 and nothing to paint.
    if (view)
        if (const int inset = view->CellTopInset(aIndex))
            aOption->rect.setTop(std::min(aOption->rect.bottom() + 1, aOption->rect.top() + inset));
    QColor background, text;
    if (view && view->CellColors(aIndex, background, text)) {
        aOption->backgroundBrush = background;
        // The own colours replace the style's selection colours.
        aOption->state &= ~QStyle::State_Selected;
        if (text.isValid())
            aOption->palette.setColor(QPalette::Text, text);
    }
    if (view && view->CellBold(aIndex))
        aOption->font.setBold(true);
    if (view && view->CellStrikeOut(aIndex))
        aOption->font.setStrikeOut(true);
}

TEditControlDelegate::TEditControlDelegate(TEditorFactory aFactory, QObject *aParent)
    : TGridItemDelegate(aParent), FFactory(std::move(aFactory))
{
}

// The factory makes the control; with no factory, or one that returns null, the cell falls back to
// Qt's default editor for the value's type.
QWidget *TEditControlDelegate::createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                                            const QModelIndex &aIndex) const
{
    std::unique_ptr<QWidget> editor = FFactory ? FFactory(aParent) : nullptr;
    if (!editor)
        return TGridItemDelegate::createEditor(aParent, aOption, aIndex);
    // The view expects its editor to be a child of the widget it passed in, so the parent is set
    // here even if the factory ignored its argument.
    editor->setParent(aParent);
    return editor.release(); // the view owns and frees its editors
}

namespace {

// Stand-ins until the own edit controls register their delegates.
class TCurrencyDelegate : public TGridItemDelegate {
public:
    using TGridItemDelegate::TGridItemDelegate;
    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // No setEditorData or setModelData is needed: QStyledItemDelegate moves the value through
        // the spin box's user property.
        auto *e = new QDoubleSpinBox(aParent); // owned by the view, which frees it on close
        e->setRange(-1e12, 1e12);
        e->setDecimals(2);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setLocale(QLocale(QLocale::Turkish));
        return e;
    }
};

class TSpinDelegate : public TGridItemDelegate {
public:
    using TGridItemDelegate::TGridItemDelegate;
    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QSpinBox(aParent);
        // A QSpinBox starts with the range 0 to 99 and would clamp larger or negative cell values
        // to it.
        e->setRange(INT_MIN, INT_MAX);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return e;
    }
};

class TDateDelegate : public TGridItemDelegate {
public:
    using TGridItemDelegate::TGridItemDelegate;
    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QDateEdit(aParent);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        return e;
    }
    // The date needs its own transfer because the cell holds a QDateTime, in which the program's
    // empty date stands for no value. An empty or invalid cell opens on today's date, so that the
    // calendar starts near the likely choice.
    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override
    {
        const QDateTime v = aIndex.data(Qt::EditRole).toDateTime();
        const bool empty = !v.isValid() || v.date() == Tools::EmptyDate();
        static_cast<QDateEdit *>(aEditor)->setDate(empty ? QDate::currentDate() : v.date());
    }
    // The cell gets midnight of the chosen day; a time of day it held before is not carried over.
    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel, const QModelIndex &aIndex) const override
    {
        aModel->setData(aIndex, QDateTime(static_cast<QDateEdit *>(aEditor)->date(), QTime(0, 0)), Qt::EditRole);
    }
};

class TTextDelegate : public TGridItemDelegate {
public:
    using TGridItemDelegate::TGridItemDelegate;
    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return new QLineEdit(aParent);
    }
    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override
    {
        static_cast<QLineEdit *>(aEditor)->setText(aIndex.data(Qt::EditRole).toString());
    }
    // The type of the old value decides what the typed text becomes. In a Double cell "1.234,5" is
    // stored as 1234.5, in an integer cell it is rounded to 1235. Text that is no Turkish-format
    // number goes to the model unchanged, and it is the model's setData that takes or refuses it.
    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel, const QModelIndex &aIndex) const override
    {
        const QString text = static_cast<QLineEdit *>(aEditor)->text();
        const QVariant old = aIndex.data(Qt::EditRole);
        QVariant value = text;
        const bool integral = old.typeId() == QMetaType::Int || old.typeId() == QMetaType::LongLong;
        // A number column keeps numbers, a new row's empty cell of a column
        // with a number format too ("12.345,67" typed reads as that amount);
        // an empty text in it is no value.
        const auto *grid = qobject_cast<const TGridModel *>(aIndex.model());
        // The format is asked only for a null old value, as a filled cell already shows its type.
        // It can be read only when the index belongs directly to a TGridModel; the column check
        // keeps at() within the list.
        const bool formatted = grid && old.isNull() && aIndex.column() < grid->Columns().size()
            && !grid->Columns().at(aIndex.column()).DisplayFormat.isEmpty();
        if (integral || old.typeId() == QMetaType::Double || formatted) {
            bool ok = false;
            const double d = QLocale(QLocale::Turkish).toDouble(text, &ok);
            // The empty text is tested before ok, because it fails to parse as well and would
            // otherwise be stored as a string instead of a null value.
            value = text.isEmpty() ? QVariant() : ok ? QVariant(d) : QVariant(text);
            if (ok && integral)
                value = qRound64(d);
        }
        aModel->setData(aIndex, value, Qt::EditRole);
    }
};

// A check box painted in the cell; a click toggles it (no editor).
class TCheckBoxDelegate : public TGridItemDelegate {
public:
    using TGridItemDelegate::TGridItemDelegate;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override
    {
        // Works on a copy, since the option is const. The cell is drawn first with its text
        // cleared, so that background and focus appear without the raw value under the box, and
        // the indicator is drawn over it.
        QStyleOptionViewItem cell = aOption;
        initStyleOption(&cell, aIndex);
        cell.text.clear();
        const QWidget *w = aOption.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, aPainter, w);
        QStyleOptionButton box;
        box.state = QStyle::State_Enabled |
                    (aIndex.data(TGridModel::CheckedRole).toBool() ? QStyle::State_On : QStyle::State_Off);
        // Only the indicator's size is taken from the style; alignedRect then centres a box of
        // that size in the cell.
        const QRect r = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, w);
        box.rect = QStyle::alignedRect(aOption.direction, Qt::AlignCenter, r.size(), aOption.rect);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, aPainter, w);
    }
};

template <class D>
TEditPropertiesRegistry::TFactory factory()
{
    return [](QObject *aParent) -> TGridItemDelegate * { return new D(aParent); };
}

} // namespace

QHash<QString, TEditPropertiesRegistry::TFactory> &TEditPropertiesRegistry::factories()
{
    // The order of the steps matters, as insert on an existing key replaces its factory.
    // "EntityComboBox" is set by the loop to a TEditControlDelegate and after it to
    // TEntityComboBoxDelegate, so moving the last inserts above the loop would lose the entity
    // delegates.
    static QHash<QString, TFactory> map = [] {
        QHash<QString, TFactory> m = {
        {QStringLiteral("ButtonEditEx"), factory<TTextDelegate>()},
        {QStringLiteral("CurrencyEditWithButtons"), factory<TCurrencyDelegate>()},
        {QStringLiteral("SpinEditWithButtons"), factory<TSpinDelegate>()},
        {QStringLiteral("DateEditEx"), factory<TDateDelegate>()},
        {CheckBoxProperties, factory<TCheckBoxDelegate>()},
        };
        // The own edit controls replace the stand-ins of their classes.
        for (const QString &name : EditPropertiesClassNames()) {
            // The name is captured by copy: the factory runs long after the loop, when the list it
            // came from is gone.
            const TEditControlDelegate::TEditorFactory editor = [name](QWidget *aParent) {
                return CreateEditControl(name, aParent);
            };
            m.insert(name, [editor](QObject *aParent) -> TGridItemDelegate * {
                return new TEditControlDelegate(editor, aParent);
            });
        }
        // The entity combos edit with their own delegates, which carry the
        // column's provider.
        m.insert(QStringLiteral("EntityComboBox"), factory<TEntityComboBoxDelegate>());
        m.insert(QStringLiteral("EntityCheckComboBox"), factory<TEntityCheckComboBoxDelegate>());
        return m;
    }();
    return map;
}

// A second registration of a name replaces the first. Delegates already created keep the behaviour
// they were made with.
void TEditPropertiesRegistry::Register(const QString &aName, TFactory aFactory)
{
    factories().insert(aName, std::move(aFactory));
}

void TEditPropertiesRegistry::RegisterEditControl(const QString &aName, TEditControlDelegate::TEditorFactory aFactory)
{
    Register(aName, [aFactory](QObject *aParent) -> TGridItemDelegate * {
        return new TEditControlDelegate(aFactory, aParent);
    });
}

// CreateDelegate falls back to the text editor without a sign, so this is the way to tell a known
// name from an unknown one.
bool TEditPropertiesRegistry::IsRegistered(const QString &aName)
{
    return factories().contains(aName);
}

// Each call makes a new delegate with aParent as its owner. The result is not null for an
// unregistered name, which gets a TTextDelegate.
TGridItemDelegate *TEditPropertiesRegistry::CreateDelegate(const QString &aName, QObject *aParent)
{
    const auto it = factories().constFind(aName);
    return it != factories().constEnd() ? (*it)(aParent) : new TTextDelegate(aParent);
}

} // namespace kalmora::ui
