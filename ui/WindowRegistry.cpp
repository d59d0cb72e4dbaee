/*
 * Keeps one map of window factories by class name and a list of menu or button actions bound to
 * those names. Each change of the map goes through Register or Unregister, which then enable or
 * disable the bound actions. Create looks the factory up and calls it, or shows a message made
 * from the separately kept captions.
 */
#include "ui/WindowRegistry.h"

#include "common/ToolsDialogs.h"

#include <QAction>
#include <QWidget>

#include <optional>

TWindowRegistry &TWindowRegistry::Instance()
{
    static TWindowRegistry registry;
    return registry;
}

QString TWindowRegistry::NotRegisteredMessage(const QString &aClassName)
{
    const auto &captions = Instance().m_captions;
    const auto it = captions.find(aClassName);
    if (it == captions.end())
        return QStringLiteral("Bu pencere bu sürümde henüz yok.");
    return QStringLiteral("\"%1\" bu sürümde henüz yok.").arg(it->second);
}

void TWindowRegistry::SetCaption(const QString &aClassName, const QString &aCaption)
{
    // An empty caption is ignored, so it cannot wipe out one set earlier.
    if (!aCaption.isEmpty())
        m_captions[aClassName] = aCaption;
}

void TWindowRegistry::Register(const QString &aClassName, TFactory aFactory, const QString &aSectionCode)
{
    m_entries[aClassName] = TEntry{aClassName, std::move(aFactory), aSectionCode};
    UpdateActions(aClassName);
}

THookRegistration TWindowRegistry::Install(const QString &aClassName, TFactory aFactory, const QString &aSectionCode)
{
    // The earlier entry is copied before Register overwrites it. Installs of one class should end
    // in reverse order, since each puts back what it found; the registry must outlive the
    // registration, which holds this.
    const auto it = m_entries.find(aClassName);
    std::optional<TEntry> previous;
    if (it != m_entries.end())
        previous = it->second;
    Register(aClassName, std::move(aFactory), aSectionCode);
    return THookRegistration([this, aClassName, previous = std::move(previous)] {
        if (previous)
            Register(aClassName, previous->Factory, previous->SectionCode);
        else
            Unregister(aClassName);
    });
}

bool TWindowRegistry::Unregister(const QString &aClassName)
{
    const bool removed = m_entries.erase(aClassName) > 0;
    UpdateActions(aClassName);
    return removed;
}

bool TWindowRegistry::IsRegistered(const QString &aClassName) const
{
    return Find(aClassName) != nullptr;
}

const TWindowRegistry::TEntry *TWindowRegistry::Find(const QString &aClassName) const
{
    // An entry with an empty factory counts as not registered, because Create could not call it.
    const auto it = m_entries.find(aClassName);
    return it == m_entries.end() || !it->second.Factory ? nullptr : &it->second;
}

QString TWindowRegistry::SectionCode(const QString &aClassName) const
{
    const TEntry *entry = Find(aClassName);
    return entry ? entry->SectionCode : QString();
}

QStringList TWindowRegistry::ClassNames() const
{
    QStringList names;
    for (const auto &[name, entry] : m_entries)
        names << name;
    return names;
}

std::unique_ptr<QWidget> TWindowRegistry::Create(const QString &aClassName, QWidget *aOwner,
                                                 const TFormParameters &aParameters, bool aTellUser) const
{
    const TEntry *entry = Find(aClassName);
    if (!entry) {
        if (aTellUser)
            Tools::MessageDialog(QStringLiteral("Uyarı"), NotRegisteredMessage(aClassName));
        return nullptr;
    }
    return entry->Factory(aOwner, aParameters);
}

void TWindowRegistry::BindAction(QAction *aAction, const QString &aClassName)
{
    if (!aAction)
        return;
    // Actions destroyed since the last call leave null pointers behind; they are dropped here so
    // that the list does not keep growing.
    m_actions.removeIf([](const auto &bound) { return bound.first.isNull(); });
    m_actions.append({aAction, aClassName});
    aAction->setEnabled(IsRegistered(aClassName));
}

void TWindowRegistry::UpdateActions(const QString &aClassName)
{
    // Asked anew from the map, so one method serves adding, replacing and removing.
    const bool registered = IsRegistered(aClassName);
    for (const auto &[action, name] : std::as_const(m_actions))
        if (action && name == aClassName)
            action->setEnabled(registered);
}
