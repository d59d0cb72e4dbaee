#pragma once

#include "ui/Norvik_Edits.h"

#include <QStringList>

// A group box whose caption can be a check box: unchecking it disables the
// named children and remembers their states; checking it brings those states
// back.
class TNorvik_cxGroupBox : public QGroupBox, public TInputControl {
    Q_OBJECT
public:
    explicit TNorvik_cxGroupBox(QWidget *aParent = nullptr);
    QWidget *InputWidget() override { return this; }
    QVariant EditValue() const override { return CheckValue(); }
    // The default is the check state (checked when it does not read).
    void LoadDefaultText(const QString &aDefault) override;
    std::optional<bool> IsFilled(TInputFieldType) const override { return std::nullopt; }
    bool IsEditor() const override { return false; }

    bool UseCheckBox() const { return m_useCheckBox; }
    void SetUseCheckBox(bool aValue);
    bool CheckValue() const;
    void SetCheckValue(bool aValue);
    Qt::LayoutDirection CheckBoxAlignment() const { return m_alignment; }
    void SetCheckBoxAlignment(Qt::LayoutDirection aValue);
    TNorvik_cxCheckBox *CheckBox() const { return m_checkBox; }
    // The group's caption (kept while the check box shows it).
    void SetCaption(const QString &aCaption);

    // The design is in place: children follow the loaded check state.
    void Loaded();
    // Wide enough for the caption of the check box too.
    QSize minimumSizeHint() const override;

signals:
    // After each click of the caption check box.
    void OnCheckClick(QObject *aSender);

protected:
    void changeEvent(QEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void PaintCheckBox();
    void CheckClick();

    TNorvik_cxCheckBox *m_checkBox;
    bool m_useCheckBox = false;
    Qt::LayoutDirection m_alignment = Qt::LeftToRight;
    QString m_caption;
    // Lines "name=-1" / "name=0": the children's states before the uncheck.
    QStringList m_savedStates;
};
