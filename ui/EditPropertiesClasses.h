#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// The edit-properties class names that forms and grid columns name for
// their editors ("CurrencyEditWithButtons", "SpinEditWithButtons",
// "DateEditEx", "ButtonEditEx"), each with the own control that carries it.
// The lookup and entity combo names join with their controls.
QStringList EditPropertiesClassNames();
// The control of a properties class; nullptr for a name not known here.
std::unique_ptr<QWidget> CreateEditControl(const QString &aPropertiesClass, QWidget *aParent = nullptr);
