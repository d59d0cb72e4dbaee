#pragma once

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

namespace kalmora::ui {

// A view that colours its cells itself (focused row, marked rows).
class ICellColors {
public:
    virtual ~ICellColors() = default;
    // False when the cell keeps the style's colours.
    virtual bool CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const = 0;
};

// The delegate of a grid or tree column: edits with the editor of its edit
// properties and paints with the view's cell colours.
class TGridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &aValue, const QLocale &aLocale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override;
};

// Edit-properties classes by the names the windows use ("ButtonEditEx",
// "CurrencyEditWithButtons", "DateEditEx", "LookupComboBoxWithButtons",
// "EntityComboBox", …) and the delegates that edit them. The own edit
// controls register their factories here; until then each name has a
// plain stand-in editor. Unknown or empty names get the text editor.
class TEditPropertiesRegistry {
public:
    // The delegate is owned by aParent.
    using TFactory = std::function<TGridItemDelegate *(QObject *aParent)>;

    static void Register(const QString &aName, TFactory aFactory);
    static bool IsRegistered(const QString &aName);
    static TGridItemDelegate *CreateDelegate(const QString &aName, QObject *aParent);

private:
    static QHash<QString, TFactory> &factories();
};

} // namespace kalmora::ui
