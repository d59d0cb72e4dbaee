#pragma once

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

namespace kalmora::ui {

// A view that colours its cells itself (focused row, marked rows).
class ICellColors {
public:
    virtual ~ICellColors() = default;
    // False when the cell keeps the style's colours.
    virtual bool CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const = 0;
    // Pixels at the top of the cell's rectangle that the view paints itself
    // (a group's band above its first row).
    virtual int CellTopInset(const QModelIndex &aIndex) const
    {
        Q_UNUSED(aIndex);
        return 0;
    }
    // True when the cell is written in bold (a window's own emphasis of a row).
    virtual bool CellBold(const QModelIndex &aIndex) const
    {
        Q_UNUSED(aIndex);
        return false;
    }
    // True when the cell's text is struck out (a cancelled document's row).
    virtual bool CellStrikeOut(const QModelIndex &aIndex) const
    {
        Q_UNUSED(aIndex);
        return false;
    }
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

// A delegate whose editor is one of the program's own edit controls, made
// by a factory; the value goes in and out through the control's user
// property (Q_PROPERTY … USER true).
class TEditControlDelegate : public TGridItemDelegate {
    Q_OBJECT
public:
    using TEditorFactory = std::function<std::unique_ptr<QWidget>(QWidget *aParent)>;
    TEditControlDelegate(TEditorFactory aFactory, QObject *aParent);
    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const override;

private:
    TEditorFactory FFactory;
};

// Edit-properties classes by the names the windows use ("ButtonEditEx",
// "CurrencyEditWithButtons", "DateEditEx", "LookupComboBoxWithButtons",
// "EntityComboBox", …) and the delegates that edit them. A class with an
// own edit control edits with it; the others have a plain stand-in until
// their control registers. Unknown or empty names get the text editor.
class TEditPropertiesRegistry {
public:
    // The delegate is owned by aParent.
    using TFactory = std::function<TGridItemDelegate *(QObject *aParent)>;

    static void Register(const QString &aName, TFactory aFactory);
    // The same for an edit control: cells of the class edit with that control.
    static void RegisterEditControl(const QString &aName, TEditControlDelegate::TEditorFactory aFactory);
    static bool IsRegistered(const QString &aName);
    static TGridItemDelegate *CreateDelegate(const QString &aName, QObject *aParent);

private:
    static QHash<QString, TFactory> &factories();
};

} // namespace kalmora::ui
