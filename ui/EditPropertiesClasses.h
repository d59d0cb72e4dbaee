#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// The edit-properties class names that forms and grid columns name for
// their editors ("CurrencyEditWithButtons", "SpinEditWithButtons",
// "DateEditEx", "ButtonEditEx", "LookupComboBoxEx", "EntityComboBox",
// "EntityCheckComboBox"), each with the own control that carries it. A
// lookup column gets its list where it is decorated
// (TLookupComboBoxDataProvider::DecorateColumn); an entity combo column gets
// its provider through its delegate (TEntityComboBoxDelegate).
QStringList EditPropertiesClassNames();
// The control of a properties class; nullptr for a name not known here.
std::unique_ptr<QWidget> CreateEditControl(const QString &aPropertiesClass, QWidget *aParent = nullptr);
