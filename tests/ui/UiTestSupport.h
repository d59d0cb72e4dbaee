#pragma once

// Helpers of the window tests: the expected dialogs (DialogGuard.h), keys to
// an active window, and typing Turkish letters (QTest::keyClicks takes
// Latin-1 only).

#include "tests/harness/DialogGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace kalmora::test {

inline void typeText(QWidget *aTarget, const QString &aText, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
{
    for (const QChar c : aText)
        QTest::sendKeyEvent(QTest::Click, aTarget, Qt::Key_unknown, QString(c), aModifiers);
}

// A window's control found by its object name, as the window keeps its
// controls to itself; a missing one stops the test with its name.
template <class T>
T *Kontrol(const QObject *aPencere, const QString &aAd)
{
    T *k = aPencere->findChild<T *>(aAd);
    if (!k)
        qFatal("%s: no control named %s", qPrintable(aPencere->objectName()), qPrintable(aAd));
    return k;
}
template <class T, class W>
T *Kontrol(const std::unique_ptr<W> &aPencere, const QString &aAd)
{
    return Kontrol<T>(aPencere.get(), aAd);
}

// Shows a window and waits until it is on screen and active.
inline bool showActive(QWidget *aWindow)
{
    aWindow->show();
    aWindow->activateWindow();
    return QTest::qWaitForWindowExposed(aWindow, TDialogGuard::DeadlineMs)
        && QTest::qWaitForWindowActive(aWindow, TDialogGuard::DeadlineMs);
}

// A key to aTarget once its window is the active one: shortcuts (F2 "Kaydet",
// Esc) reach only the active window. False when it did not become active.
[[nodiscard]] inline bool keyClickActive(QWidget *aTarget, Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
{
    if (!showActive(aTarget->window()))
        return false;
    QTest::keyClick(aTarget, aKey, aModifiers);
    return true;
}

// Replaces a line edit's whole text by typing, as a user does: select all,
// Delete, then the keys.
inline void retypeText(QLineEdit *aEdit, const QString &aText)
{
    aEdit->setFocus();
    aEdit->selectAll();
    QTest::keyClick(aEdit, Qt::Key_Delete);
    typeText(aEdit, aText);
}

// A scanner's keys: every character as a key event, control characters such
// as the group separator included, then Enter.
inline void scan(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText) {
        const int key = c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(aTarget, &press);
        QApplication::sendEvent(aTarget, &release);
    }
    QTest::keyClick(aTarget, Qt::Key_Return);
}

// Hides every shown top-level window that aWhich accepts (all when empty)
// and frees it once events run: the next test finds none of them.
inline void closeShownWindows(const std::function<bool(QWidget *)> &aWhich = {})
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!aWhich || aWhich(w))) {
            w->hide();
            w->deleteLater();
        }
    QTest::qWait(0);
}

// The shown window of class T: a top-level window or one inside it (an MDI
// child, a modal dialog's content); nullptr when none shows.
template <class T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
        if (auto *form = w->findChild<T *>(); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// F2 ("Kaydet") on the focused control of a window, once the window is
// active again (back from a message; activation may move the focus). False
// when it did not become active.
inline bool pressF2(QWidget *aWindow)
{
    if (!showActive(aWindow->window()))
        return false;
    QWidget *focus = aWindow->focusWidget();
    QTest::keyClick(focus ? focus : aWindow, Qt::Key_F2);
    return true;
}

} // namespace kalmora::test
