#pragma once

#include "common/Hook.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QWidget;

// The name/value pairs a window is opened with.
using TFormParameters = QList<QPair<QString, QVariant>>;

// Windows by class name: menus, record actions, document navigation and
// providers open their targets here, so that they need not know the window
// libraries above them. Each window library registers its windows (with the
// section code of its rights) in the program's wiring. A target that is not
// registered is disabled, or says so when opened; it never fails otherwise.
class TWindowRegistry {
public:
    // Creates the window, its parameters written, not shown. May raise the
    // parameter errors of the window.
    using TFactory = std::function<std::unique_ptr<QWidget>(QWidget *aOwner, const TFormParameters &aParameters)>;

    struct TEntry {
        QString ClassName;
        TFactory Factory;
        QString SectionCode;
    };

    // The program's registry.
    static TWindowRegistry &Instance();

    // A second registration of a class replaces the first.
    void Register(const QString &aClassName, TFactory aFactory, const QString &aSectionCode = {});
    // Registers the class for as long as the registration lives; then the
    // class's earlier entry (or none) is back.
    [[nodiscard]] THookRegistration Install(const QString &aClassName, TFactory aFactory,
                                            const QString &aSectionCode = {});
    bool Unregister(const QString &aClassName);
    bool IsRegistered(const QString &aClassName) const;
    const TEntry *Find(const QString &aClassName) const;
    // The section code of the class's rights; empty when none or not registered.
    QString SectionCode(const QString &aClassName) const;
    QStringList ClassNames() const;

    // The window, or nullptr when the class is not registered; then the user
    // is told so when aTellUser.
    std::unique_ptr<QWidget> Create(const QString &aClassName, QWidget *aOwner, const TFormParameters &aParameters,
                                    bool aTellUser = true) const;
    // The action is enabled only while its class is registered.
    void BindAction(QAction *aAction, const QString &aClassName);

    // What tells the user that a window is not there: the feature's Turkish
    // caption (SetCaption, the menu's), never the class name.
    static QString NotRegisteredMessage(const QString &aClassName);
    void SetCaption(const QString &aClassName, const QString &aCaption);

private:
    void UpdateActions(const QString &aClassName);

    std::map<QString, TEntry> m_entries;
    std::map<QString, QString> m_captions;
    QList<QPair<QPointer<QAction>, QString>> m_actions;
};
