#pragma once

#include "ui/InputProperties.h"

#include <QList>
#include <QObject>
#include <QPointer>

// The form's keeper of its inputs: the ordered list of its controls' input
// objects, the Modified flag with OnModified, and the operations on all
// inputs at once (defaults, required check, enabling). One per form, a child
// of the form.
class TNorvik_InputControlManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool LoadDefaultsOnStart READ LoadDefaultsOnStart WRITE SetLoadDefaultsOnStart)
public:
    explicit TNorvik_InputControlManager(QWidget *aOwner);
    ~TNorvik_InputControlManager() override;

    QWidget *OwnerForm() const;

    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase aValue) { m_charCase = aValue; }
    bool LoadDefaultsOnStart() const { return m_loadDefaultsOnStart; }
    void SetLoadDefaultsOnStart(bool aValue) { m_loadDefaultsOnStart = aValue; }

    bool Modified() const { return m_modified; }
    // Stores the flag and fires OnModified with the current ModifiedControl.
    void SetModified(bool aValue);
    QWidget *ModifiedControl() const { return m_modifiedControl; }
    // Marks the form modified on behalf of aControl.
    void SetModifiedControl(QWidget *aControl);

    // The form's design is in place: loads the defaults when LoadDefaultsOnStart.
    void Loaded();
    // False when the input was registered already. A priority of 1..count
    // takes that position, anything else goes last.
    bool AddControl(TInputProperties *aControl);
    bool RemoveControl(TInputProperties *aControl);
    TInputProperties *GetControlProperties(const QWidget *aControl) const;
    const QList<TInputProperties *> &Controls() const { return m_controls; }

    void LoadDefaults();
    void SetEnabled(bool aValue);
    // True when every required input holds a value. On a shown form the first
    // empty one is focused and named in a warning; on a hidden form nothing is
    // shown and the answer is still false when any required input is empty.
    bool CheckRequiredFields();
    // The first empty required input of the last check (nullptr when none).
    TInputProperties *FirstFailedInput() const { return m_firstFailure; }

signals:
    // Every change of Modified; aSender is the control that caused it, or nullptr.
    void OnModified(QWidget *aSender);

private:
    QList<TInputProperties *> m_controls;
    TEditCharCase m_charCase = ecNormal;
    bool m_loadDefaultsOnStart = true;
    bool m_modified = false;
    QPointer<QWidget> m_modifiedControl;
    QPointer<TInputProperties> m_firstFailure;
};

// The text of a required-field warning for a control's label text or name.
QString RequiredFieldMessage(const QString &aFieldName);

namespace Tools {
// Attaches aManager to every own input control inside aForm that has no
// manager yet (controls the form took out of a manager's care stay out).
void SetInputControlManager(QWidget *aForm, TNorvik_InputControlManager *aManager);
} // namespace Tools
