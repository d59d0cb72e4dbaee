#pragma once

#include "ui/Norvik_Edits.h"

#include <QFrame>

class QLineEdit;
class TNorvik_cxCurrencyEdit;

// The calculator of the amount edit's pop-up: digits, the decimal comma and
// + − × ÷ typed or clicked; Enter takes the value, Esc drops it.
class TNorvik_PopupCalculator : public QFrame {
    Q_OBJECT
public:
    TNorvik_PopupCalculator(TNorvik_cxCurrencyEdit *aEdit, QWidget *aParent);

    TNorvik_cxCurrencyEdit *FEdit;
    // Starts from an amount text (thousand separators removed).
    void Start(const QString &aText);
    QString Display() const;
    // The result so far, as a number.
    double Value() const;

signals:
    // Enter: the value is taken; Esc and the other closing keys: nothing is.
    void Accepted(double aValue);
    void Closed();

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void Press(const QString &aKey);
    void Apply();

    QLineEdit *m_display;
    double m_accumulator = 0;
    QChar m_pending;
    bool m_fresh = true;
};

// Amounts: only characters that keep the text a number with at most
// DecimalPlaces decimals are accepted; H opens the calculator; emptied while
// focused it shows "0" selected; thousand separators while not focused.
class TNorvik_cxCurrencyEdit : public TNorvik_LineEditBase {
    Q_OBJECT
    // The value a grid cell reads and writes.
    Q_PROPERTY(QVariant Value READ Value WRITE SetValue USER true)
public:
    explicit TNorvik_cxCurrencyEdit(QWidget *aParent = nullptr);
    ~TNorvik_cxCurrencyEdit() override;

    QVariant EditValue() const override { return Value(); }
    void LoadDefaultText(const QString &aDefault) override;
    bool KeepsNavigationKeys() const override;

    int DecimalPlaces() const { return m_decimalPlaces; }
    void SetDecimalPlaces(int aValue);
    double MinValue() const { return m_minValue; }
    double MaxValue() const { return m_maxValue; }
    // Both 0: no limits.
    void SetRange(double aMin, double aMax);
    bool Nullable() const { return m_nullable; }
    void SetNullable(bool aValue) { m_nullable = aValue; }
    QString NullString() const { return m_nullString; }
    void SetNullString(const QString &aValue) { m_nullString = aValue; }
    bool UseThousandSeparator() const { return m_useThousandSeparator; }
    void SetUseThousandSeparator(bool aValue) { m_useThousandSeparator = aValue; }

    // The amount the text stands for: null or 0 when it is none.
    QVariant Value() const;
    void SetValue(const QVariant &aValue);
    // Whether typing aChar at the caret (over the selection) is accepted.
    bool IsCharAccepted(QChar aChar) const;
    // "-" or nothing becomes the minimum value's text.
    void Validate();

    void ShowCalculator();
    TNorvik_PopupCalculator *Calculator() const { return m_calculator; }
    QFrame *PopupWindow() const { return m_popup; }

    QString ValueText(double aValue, bool aWithThousands) const;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;

private:
    void TakeCalculatorValue(double aValue);
    void ShowValue(bool aEditing);

    int m_decimalPlaces = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_nullable = false;
    QString m_nullString;
    bool m_useThousandSeparator = true;
    QFrame *m_popup;
    TNorvik_PopupCalculator *m_calculator;
};

// Reads an amount text of the program's format (thousand separators removed).
std::optional<double> AmountFromText(const QString &aText);
// Places a pop-up under aEdit (above when there is no room), sized to its content plus 4 pixels.
void PlacePopupAt(QWidget *aPopup, QWidget *aEdit);
