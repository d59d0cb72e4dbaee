#pragma once

#include "ui/InputProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

class QAction;
class QButtonGroup;
class QFrame;

// The program's own input controls: each a thin Qt widget with its input
// object (InputProperties). Amount and date edits are in their own files.

// The "…" picture of an edit's ellipsis button.
QIcon EllipsisButtonIcon();

// The line-edit members: the input, the edit flag, the manager's character case.
class TNorvik_LineEditBase : public QLineEdit, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_LineEditBase(QWidget *aParent = nullptr, bool aChangeInputColor = true);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return TextEditValue(text()); }
    void LoadDefaultText(const QString &aDefault) override { setText(aDefault); }
    void ClearEditModified() override { setModified(false); }
    void SetCharCase(TEditCharCase aCharCase) override { m_charCase = aCharCase; }

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    TEditCharCase m_charCase = ecNormal;
};

class TNorvik_cxTextEdit : public TNorvik_LineEditBase {
    Q_OBJECT
public:
    using TNorvik_LineEditBase::TNorvik_LineEditBase;
};

class TNorvik_cxMaskEdit : public TNorvik_LineEditBase {
    Q_OBJECT
public:
    using TNorvik_LineEditBase::TNorvik_LineEditBase;
};

// A text with buttons at its right end (one "…" button to start with).
// F4 clicks the first button; OnScript is fired with the control's name after
// every change of the value.
class TNorvik_cxButtonEdit : public TNorvik_LineEditBase {
    Q_OBJECT
    Q_PROPERTY(bool IgnoreAutoCharCase READ IgnoreAutoCharCase WRITE SetIgnoreAutoCharCase)
public:
    explicit TNorvik_cxButtonEdit(QWidget *aParent = nullptr);

    // The editor takes part in the window's upper-casing (off: "." becomes
    // the decimal separator and letters keep their case).
    bool IgnoreAutoCharCase() const { return m_ignoreAutoCharCase; }
    void SetIgnoreAutoCharCase(bool aValue) { m_ignoreAutoCharCase = aValue; }

    int ButtonCount() const { return int(m_buttons.size()); }
    QAction *Button(int aIndex) const { return m_buttons.value(aIndex); }
    int AddButton(const QIcon &aIcon);
    void SetButtonIcon(int aIndex, const QIcon &aIcon);
    // Runs the click of button aIndex, as a mouse click would.
    void ClickButton(int aIndex);
    bool ClickKey() override;

signals:
    void ButtonClick(int aIndex);
    void OnScript(const QString &aName);

private:
    QList<QAction *> m_buttons;
    bool m_ignoreAutoCharCase = false;
};

class TNorvik_cxMemo : public QPlainTextEdit, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxMemo(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return TextEditValue(toPlainText()); }
    void LoadDefaultText(const QString &aDefault) override;
    bool KeepsNavigationKeys() const override { return true; }
};

// Keeps a text field (an SMS text) at its first aMax characters, typed or
// pasted, the caret where it was; true when it cut.
bool SmsMetniniSinirla(QPlainTextEdit *aMemo, int aMax);

class TNorvik_cxComboBox : public QComboBox, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxComboBox(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return TextEditValue(currentText()); }
    // The list becomes fixed; the default is the item index.
    void LoadDefaultText(const QString &aDefault) override;
    bool KeepsNavigationKeys() const override;
};

// A combo box of items with pictures; OnScript after every change of the value.
class TNorvik_cxImageComboBox : public QComboBox, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxImageComboBox(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return currentIndex() < 0 ? QVariant() : currentData(); }
    void LoadDefaultText(const QString &aDefault) override;
    std::optional<bool> IsFilled(TInputFieldType) const override { return !currentText().isEmpty(); }
    bool KeepsNavigationKeys() const override;

signals:
    void OnScript(const QString &aName);
};

// A text whose button (or F4) opens a pop-up window holding PopupControl.
class TNorvik_cxPopupEdit : public TNorvik_LineEditBase {
    Q_OBJECT
public:
    explicit TNorvik_cxPopupEdit(QWidget *aParent = nullptr);
    ~TNorvik_cxPopupEdit() override;

    void SetPopupControl(QWidget *aControl);
    QWidget *PopupControl() const { return m_popupControl; }
    QFrame *PopupWindow() const { return m_popup; }
    void DroppedDown(bool aOpen);
    bool IsDroppedDown() const;
    bool ClickKey() override;
    bool KeepsNavigationKeys() const override { return IsDroppedDown(); }

signals:
    void OnInitPopup();
    void OnCloseUp();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QFrame *m_popup;
    QWidget *m_popupControl = nullptr;
};

// Whole or decimal numbers; Ctrl + arrows step by LargeIncrement; "-", "+"
// or nothing left in the text becomes the minimum value.
class TNorvik_cxSpinEdit : public QDoubleSpinBox, public TInputControl {
    Q_OBJECT
public:
    enum TValueType { vtInt, vtFloat };
    explicit TNorvik_cxSpinEdit(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return value(); }
    void LoadDefaultText(const QString &aDefault) override;

    TValueType ValueType() const { return m_valueType; }
    void SetValueType(TValueType aValue);
    double LargeIncrement() const { return m_largeIncrement; }
    void SetLargeIncrement(double aValue) { m_largeIncrement = aValue; }
    void stepBy(int aSteps) override;
    void fixup(QString &aInput) const override;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    TValueType m_valueType = vtInt;
    double m_largeIncrement = 10;
};

class TNorvik_cxTimeEdit : public QTimeEdit, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxTimeEdit(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return time(); }
    void LoadDefaultText(const QString &aDefault) override;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
};

class TNorvik_cxCheckBox : public QCheckBox, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxCheckBox(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return isChecked(); }
    // Only a non-empty default is taken.
    void LoadDefaultText(const QString &aDefault) override;
};

// Radio buttons of a list of items; ItemIndex -1 for none.
class TNorvik_cxRadioGroup : public QGroupBox, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxRadioGroup(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return ItemIndex() < 0 ? QVariant() : QVariant(ItemIndex()); }
    void LoadDefaultText(const QString &aDefault) override;

    void SetItems(const QStringList &aItems);
    int ItemIndex() const;
    void SetItemIndex(int aIndex);
    QRadioButton *Item(int aIndex) const;

private:
    QButtonGroup *m_group;
};

class TNorvik_cxRadioButton : public QRadioButton, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxRadioButton(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return isChecked(); }
    void LoadDefaultText(const QString &aDefault) override;
    std::optional<bool> IsFilled(TInputFieldType) const override { return std::nullopt; }
    bool IsEditor() const override { return false; }
};

// A button that passes Up and Down on as focus moves.
class TNorvik_cxButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
};

// Focuses the first control of a page when it is shown.
class TNorvik_PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TNorvik_PageControl(QWidget *aParent = nullptr);
    // The first control of the active page that takes the focus (a radio
    // button only when checked).
    static QWidget *FirstFocusable(QWidget *aParent);

private:
    void PageChanged();
};

// A picture; no input.
class TNorvik_cxImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// Reads a Boolean default: "True"/"T"/"1"/"-1"/"Evet" and their opposites.
std::optional<bool> BoolFromDefault(const QString &aText);
