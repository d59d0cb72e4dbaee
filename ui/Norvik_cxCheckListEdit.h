#pragma once

#include "ui/Norvik_cxWebEdit.h"

#include <QListWidget>

// The check list of the pop-up; ScrollBars as the design sets them.
class TNorvik_CheckListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
};

class TNorvik_cxCheckListEdit;

class TCheckListEditInputProperties : public TInputPropertiesEx {
    Q_OBJECT
public:
    explicit TCheckListEditInputProperties(TNorvik_cxCheckListEdit *aOwner);

    QStringList Items() const;
    void SetItems(const QStringList &aItems);
    // Rows shown when there are more than 7 items; below 1 means 8.
    int RowCount = 0;
    // The checked items joined by ";"; writing checks the named items.
    QString EditValue() const;
    void SetEditValue(const QString &aValue);
    int CheckedCount() const;
    bool GetChecked(int aIndex) const;
    void SetChecked(int aIndex, bool aChecked);
    TNorvik_CheckListBox *ListBox() const { return m_list; }

    // The pop-up opens and closes.
    void InitPopup();
    void CloseUp();

private:
    // The editor's text becomes the checked items; aByUser marks the form modified.
    void WriteText(bool aByUser);
    TNorvik_CheckListBox *m_list;
};

// A read-only text of checked items; its pop-up is the check list.
class TNorvik_cxCheckListEdit : public TNorvik_cxPopupEdit {
    Q_OBJECT
public:
    explicit TNorvik_cxCheckListEdit(QWidget *aParent = nullptr);
    TCheckListEditInputProperties *InputPropertiesEx() const { return m_inputEx; }
    void CheckAll(bool aValue);

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    TCheckListEditInputProperties *m_inputEx = nullptr;
};
