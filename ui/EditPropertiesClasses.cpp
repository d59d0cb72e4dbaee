/*
 * Ties each edit-properties class name to a factory that makes the control for it. One table feeds
 * both public functions, so a row added there is listed by name and can be created by name at
 * once. The delegate registry walks the names first and calls CreateEditControl later, when a cell
 * opens its editor.
 */
#include "ui/EditPropertiesClasses.h"

#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxLookupComboBox.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using TControlFactory = std::function<std::unique_ptr<QWidget>(QWidget *)>;

template <class T>
TControlFactory factoryOf()
{
    return [](QWidget *parent) { return std::make_unique<T>(parent); };
}

const std::vector<std::pair<QString, TControlFactory>> &classes()
{
    // Built on the first call and constant from then on, so the returned reference stays valid.
    // The vector keeps the written order, which is also the order of EditPropertiesClassNames.
    static const std::vector<std::pair<QString, TControlFactory>> table = {
        {QStringLiteral("CurrencyEditWithButtons"), factoryOf<TNorvik_cxCurrencyEdit>()},
        {QStringLiteral("SpinEditWithButtons"), factoryOf<TNorvik_cxSpinEdit>()},
        {QStringLiteral("LookupComboBoxWithButtons"), factoryOf<TNorvik_cxLookupComboBoxWithButtons>()},
        {QStringLiteral("DateEditEx"), factoryOf<TNorvik_cxDateEdit>()},
        {QStringLiteral("ButtonEditEx"), factoryOf<TNorvik_cxButtonEdit>()},
        {QStringLiteral("LookupComboBoxEx"), factoryOf<TNorvik_cxLookupComboBox>()},
        {QStringLiteral("EntityComboBox"), factoryOf<TNorvik_cxEntityComboBox>()},
        {QStringLiteral("EntityCheckComboBox"), factoryOf<TNorvik_cxEntityCheckComboBox>()},
    };
    return table;
}

} // namespace

QStringList EditPropertiesClassNames()
{
    QStringList names;
    for (const auto &[name, factory] : classes())
        names << name;
    return names;
}

std::unique_ptr<QWidget> CreateEditControl(const QString &aPropertiesClass, QWidget *aParent)
{
    // Names must match exactly, case included: "dateeditex" finds no row and gives nullptr.
    for (const auto &[name, factory] : classes())
        if (name == aPropertiesClass)
            return factory(aParent);
    return nullptr;
}
