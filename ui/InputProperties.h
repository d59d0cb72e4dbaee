#pragma once

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class TInputProperties;
class TNorvik_InputControlManager;

// Only iftCurrency changes behaviour: the required check takes 0 as empty.
enum TInputFieldType { iftDefault, iftString, iftCurrency, iftInteger };

// Character case the manager gives its text editors.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Colour of the focused editor (and of the date edit's pop-up).
inline QColor InputFocusedColor() { return QColor(233, 235, 241); }
// Colour of a required control: the tool-tip background of the system.
QColor InputRequiredColor();
// The click key of every editor.
inline constexpr int InputClickKey = Qt::Key_F4;
// Limits of date editors whose own limits are unset; both show as empty.
inline QDate InputMinDate() { return QDate(1900, 1, 1); }
inline QDate InputMaxDate() { return QDate(3000, 1, 1); }

// What every own input control offers its input object and the manager. Each
// control derives from its Qt widget and from this, and creates its input in
// its constructor (CreateInput).
class TInputControl {
public:
    virtual ~TInputControl() = default;

    TInputProperties *InputProperties() const { return m_input; }
    virtual QWidget *InputWidget() = 0;

    // The value the control holds; null when it holds none.
    virtual QVariant EditValue() const = 0;
    // Loads the input's default (the text of Default); the general rule sets
    // the text as it stands.
    virtual void LoadDefaultText(const QString &aDefault) = 0;
    // Whether a required control holds a value; nullopt for a control that is
    // no editor (its judgement does not change the check's result).
    virtual std::optional<bool> IsFilled(TInputFieldType aFieldType) const;
    // Whether the control's own key handling needs Enter and the arrows
    // (a memo) or a drop-down list of it is open.
    virtual bool KeepsNavigationKeys() const { return false; }
    // The click key (F4) pressed in the control; true when it acted on it.
    virtual bool ClickKey() { return false; }
    // Clears the "edited since entered" flag of a focused editor.
    virtual void ClearEditModified() {}
    // Text editors follow the manager's character case.
    virtual void SetCharCase(TEditCharCase) {}
    // A lookup control keeps its id in its edit value: IDValue reads and
    // writes it there, and loading the default leaves the id alone.
    virtual bool IdInEditValue() const { return false; }
    virtual QVariant IdEditValue() const { return EditValue(); }
    virtual void SetIdEditValue(int) {}
    // Whether the required and focused colours apply to this control's editor
    // background (editors) or to its own background (other controls).
    virtual bool IsEditor() const { return true; }

protected:
    // aChangeInputColor: the focused editor takes InputFocusedColor.
    void CreateInput(QWidget *aSelf, bool aChangeInputColor);

private:
    TInputProperties *m_input = nullptr;
};

// The input object of one control: required flag and colour, default value,
// caption label, priority, manager link, Enter/arrow navigation and the
// click key. Owned by its control (a QObject child).
class TInputProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(QString Default READ Default WRITE SetDefault)
    Q_PROPERTY(int Priority READ Priority WRITE SetPriority)
    Q_PROPERTY(bool ChangeEnabled READ ChangeEnabled WRITE SetChangeEnabled)
    Q_PROPERTY(bool PasswordInput READ PasswordInput WRITE SetPasswordInput)
public:
    TInputProperties(QWidget *aOwner, TInputControl *aControl);
    ~TInputProperties() override;

    QWidget *Owner() const { return m_owner; }
    TInputControl *Control() const { return m_control; }

    bool Required() const { return m_required; }
    void SetRequired(bool aValue);
    QString Default() const { return m_default; }
    void SetDefault(const QString &aValue) { m_default = aValue; }
    QWidget *EditLabel() const { return m_editLabel; }
    void SetEditLabel(QWidget *aLabel) { m_editLabel = aLabel; }
    int Priority() const { return m_priority; }
    void SetPriority(int aValue) { m_priority = aValue; }
    TNorvik_InputControlManager *InputControlManager() const;
    void SetInputControlManager(TNorvik_InputControlManager *aManager);
    bool ChangeEnabled() const { return m_changeEnabled; }
    void SetChangeEnabled(bool aValue) { m_changeEnabled = aValue; }
    TInputFieldType FieldType() const { return m_fieldType; }
    void SetFieldType(TInputFieldType aValue) { m_fieldType = aValue; }
    bool PasswordInput() const { return m_passwordInput; }
    void SetPasswordInput(bool aValue) { m_passwordInput = aValue; }

    bool Visible() const;
    void SetVisible(bool aValue);
    // The id the control stands for; -1 for none (any stored id below 1).
    int IDValue() const;
    void SetIDValue(int aValue);
    bool IDChanged = false;
    QString EditLabelCaption() const;
    void SetEditLabelCaption(const QString &aValue);
    bool ChangeInputColor = true;
    // Set once the manager was written to nothing: the form took the control
    // out of the manager's care, and attaching all inputs leaves it out.
    bool DetachedFromManager() const { return m_detached; }
    // The manager goes: the input forgets it (not taken out by the form).
    void ForgetManager() { m_manager = nullptr; }

    // Installs the key, focus and colour handling on the control.
    void Update(bool aChangeInputColor);
    // Writes Default into the control, by the control's kind.
    void LoadDefault();
    // The user changed the control: the manager is marked modified.
    void Editing();

    // The next (or previous) control of the form in tab order that can take
    // the focus, a page control passed over; nullptr when there is none.
    static QWidget *NextControl(QWidget *aFrom, bool aForward);
    static bool MoveFocus(QWidget *aFrom, bool aForward);
    // A drop-down or spin control: its wheel turns its value only with focus
    // (a card scrolls by the wheel over it).
    static bool WheelNeedsFocus(const QWidget *aControl);

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void ApplyColor(bool aFocused);
    void WatchChildren();

    QWidget *m_owner;
    TInputControl *m_control;
    bool m_required = false;
    QString m_default;
    QPointer<QWidget> m_editLabel;
    int m_priority = 0;
    QPointer<QObject> m_manager;   // a TNorvik_InputControlManager
    bool m_changeEnabled = true;
    TInputFieldType m_fieldType = iftDefault;
    bool m_passwordInput = false;
    mutable int m_id = -1;
    bool m_detached = false;
    bool m_updated = false;
    bool m_focused = false;
};

// A QLineEdit-like text of a control for the general rules: null when empty.
QVariant TextEditValue(const QString &aText);
