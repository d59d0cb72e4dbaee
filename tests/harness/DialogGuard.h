#pragma once

// Modal dialogs in window tests. A test states the dialogs it expects (a
// message by its title and text, a window by its title and class, and how
// to answer it); the guard answers each one when it shows. A modal dialog
// that no test expects is closed after DeadlineMs and fails the running test
// with its title and text, so no test waits on a question for ever. The
// guard is installed in every window test program (DialogGuard.cpp, linked
// by kalmora_tests).

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace kalmora::test {

// The text a modal dialog shows: a message box's text, else the "Message"
// label, else its labels' texts one a line.
inline QString dialogText(const QWidget *aDialog)
{
    if (auto *box = qobject_cast<const QMessageBox *>(aDialog))
        return box->text();
    if (auto *message = aDialog->findChild<QLabel *>(QStringLiteral("Message")))
        return message->text();
    QStringList texts;
    for (QLabel *label : aDialog->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(u'\n');
}

// Presses aButton of a dialog: an object name ("Yes", "btnKaydet"), a caption
// without its '&', or an English standard name of a Turkish caption ("OK" =
// "Tamam", "Cancel" = "İptal"/"Vazgeç"); a message box's buttons also by role.
// False when the dialog has no such button.
inline bool pressDialogButton(QWidget *aDialog, const QString &aButton)
{
    static const QHash<QString, QStringList> turkce{{QStringLiteral("OK"), {QStringLiteral("Tamam")}},
                                                    {QStringLiteral("Yes"), {QStringLiteral("Evet")}},
                                                    {QStringLiteral("No"), {QStringLiteral("Hayır")}},
                                                    {QStringLiteral("Cancel"), {QStringLiteral("İptal"), QStringLiteral("Vazgeç")}}};
    const QList<QAbstractButton *> all = aDialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : all) {
        const QString caption = button->text().remove(u'&');
        if (button->objectName() == aButton || caption == aButton || turkce.value(aButton).contains(caption)) {
            button->click();
            return true;
        }
    }
    if (auto *box = qobject_cast<QMessageBox *>(aDialog)) {
        static const QHash<QString, QMessageBox::ButtonRole> roles{{QStringLiteral("Yes"), QMessageBox::YesRole},
                                                                   {QStringLiteral("No"), QMessageBox::NoRole},
                                                                   {QStringLiteral("OK"), QMessageBox::AcceptRole},
                                                                   {QStringLiteral("Cancel"), QMessageBox::RejectRole}};
        for (QAbstractButton *button : box->buttons())
            if (roles.contains(aButton) && box->buttonRole(button) == roles.value(aButton)) {
                button->click();
                return true;
            }
    }
    return false;
}

// Closes a dialog without its questions (no "save the changes?"): a
// dialog's run ends rejected, another window just hides.
inline void dismissDialog(QWidget *aDialog)
{
    if (auto *dialog = qobject_cast<QDialog *>(aDialog))
        dialog->done(QDialog::Rejected);
    else
        aDialog->hide();
}

// One dialog a test expects: its window title and, for a message, a part
// of its text; a window without a text of its own (a file dialog, a card or
// list run modally) is named by its class instead, and then by its exact
// title even when that is empty. The action answers it (given the dialog);
// with Repeat the expectation answers every matching dialog.
struct TExpectedDialog {
    QString Title;
    QString Text;
    std::function<void(QWidget *)> Action;
    bool Repeat = false;
    // The dialog is of this class or carries a window of it.
    QByteArray ClassName;
};

class TDialogGuard : public QObject {
public:
    static constexpr int DeadlineMs = 10000;

    static TDialogGuard &instance()
    {
        static TDialogGuard *guard = new TDialogGuard(qApp);
        return *guard;
    }

    // Adds an expectation; its handle removes it (forget).
    using THandle = quint64;
    THandle expect(TExpectedDialog aExpected)
    {
        // One that names nothing would answer whatever shows.
        if (aExpected.Title.isEmpty() && aExpected.Text.isEmpty() && aExpected.ClassName.isEmpty()) {
            static const char message[] = "an expected dialog names neither title, text nor class";
            if (QTest::currentTestFunction())
                QTest::qFail(message, __FILE__, __LINE__);
            else
                qFatal("%s", message);
            return 0;
        }
        FExpected.push_back({++FLastHandle, std::move(aExpected)});
        // A dialog already waiting since its show (expected after it opened).
        for (const QPointer<QWidget> &waiting : FWaiting)
            if (waiting && waiting->isVisible()) {
                QTimer::singleShot(0, this, [this, w = waiting] {
                    if (w && w->isVisible())
                        offer(w);
                });
                break;
            }
        return FLastHandle;
    }
    void forget(THandle aHandle)
    {
        FExpected.remove_if([aHandle](const auto &entry) { return entry.first == aHandle; });
    }
    bool pending(THandle aHandle) const
    {
        return std::any_of(FExpected.begin(), FExpected.end(), [aHandle](const auto &entry) { return entry.first == aHandle; });
    }

    // "title|text" of every dialog the guard closed unanswered.
    QStringList Unexpected;

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override
    {
        if ((aEvent->type() == QEvent::Show || aEvent->type() == QEvent::Hide) && aObject->isWidgetType()) {
            auto *w = static_cast<QWidget *>(aObject);
            if (w->isWindow() && w->isModal()) {
                // Once the dialog's own event loop runs, with its text set; a
                // dialog that closes may uncover one waiting below it.
                const QList<QPointer<QWidget>> candidates =
                    aEvent->type() == QEvent::Show ? QList<QPointer<QWidget>>{w} : FBelow;
                QTimer::singleShot(0, this, [this, candidates] {
                    for (const QPointer<QWidget> &dialog : candidates)
                        if (dialog && dialog->isVisible())
                            offer(dialog);
                });
            }
        }
        return false;
    }

private:
    explicit TDialogGuard(QObject *aParent)
        : QObject(aParent)
    {
        qApp->installEventFilter(this);
    }

    static bool ofClass(QWidget *aDialog, const QByteArray &aClassName)
    {
        if (aDialog->inherits(aClassName.constData()))
            return true;
        const QList<QWidget *> inside = aDialog->findChildren<QWidget *>();
        return std::any_of(inside.begin(), inside.end(),
                           [&](const QWidget *w) { return w->window() == aDialog && w->inherits(aClassName.constData()); });
    }

    bool matches(const TExpectedDialog &aExpected, QWidget *aDialog) const
    {
        // A window named by its class is named by its exact title, empty
        // for a window without one.
        const bool title = (aExpected.Title.isEmpty() && aExpected.ClassName.isEmpty())
            || aDialog->windowTitle() == aExpected.Title;
        return title
            && (aExpected.Text.isEmpty() || dialogText(aDialog).contains(aExpected.Text))
            && (aExpected.ClassName.isEmpty() || ofClass(aDialog, aExpected.ClassName));
    }

    void offer(QWidget *aDialog)
    {
        FWaiting.removeAll(QPointer<QWidget>());
        FBelow.removeAll(QPointer<QWidget>());
        // Only the topmost dialog is answered, as a user would: one below it
        // waits until the one above closes.
        QWidget *top = QApplication::activeModalWidget();
        if (top && top != aDialog && !aDialog->isAncestorOf(top)) {
            if (!FBelow.contains(aDialog))
                FBelow << QPointer<QWidget>(aDialog);
            return;
        }
        FBelow.removeAll(QPointer<QWidget>(aDialog));
        // A dialog named once comes before what answers every dialog.
        auto it = std::find_if(FExpected.begin(), FExpected.end(),
                               [&](const auto &entry) { return !entry.second.Repeat && matches(entry.second, aDialog); });
        if (it == FExpected.end())
            it = std::find_if(FExpected.begin(), FExpected.end(), [&](const auto &entry) { return matches(entry.second, aDialog); });
        if (it != FExpected.end()) {
            FWaiting.removeAll(QPointer<QWidget>(aDialog));
            const std::function<void(QWidget *)> action = it->second.Action;
            if (!it->second.Repeat)
                FExpected.erase(it);
            const QPointer<QWidget> dialog(aDialog);
            if (action)
                action(dialog);
            // A check failed while answering: the dialog must not wait for ever.
            if (dialog && dialog->isVisible() && QTest::currentTestFunction() && QTest::currentTestFailed())
                dismissDialog(dialog);
            return;
        }
        if (FWaiting.contains(aDialog))
            return;
        // Unexpected: closed at its deadline unless a test names it before.
        FWaiting << QPointer<QWidget>(aDialog);
        const QPointer<QWidget> dialog(aDialog);
        const quint64 waiting = ++FWaitCount;
        FWaitId[aDialog] = waiting;
        QTimer::singleShot(DeadlineMs, this, [this, dialog, waiting] {
            if (dialog && dialog->isVisible() && FWaiting.contains(dialog) && FWaitId.value(dialog) == waiting)
                expire(dialog);
        });
    }

    void expire(QWidget *aDialog)
    {
        FWaiting.removeAll(QPointer<QWidget>(aDialog));
        const QString title = aDialog->windowTitle();
        const QString text = dialogText(aDialog);
        Unexpected << title + u'|' + text;
        dismissDialog(aDialog);
        const QByteArray message = "unexpected dialog closed after " + QByteArray::number(DeadlineMs / 1000)
            + " s: title \"" + title.toUtf8() + "\", text \"" + text.toUtf8() + '"';
        if (QTest::currentTestFunction())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            std::fprintf(stderr, "%s\n", message.constData());
    }

    std::list<std::pair<THandle, TExpectedDialog>> FExpected;
    THandle FLastHandle = 0;
    QList<QPointer<QWidget>> FWaiting; // unexpected, until their deadline
    QHash<const QWidget *, quint64> FWaitId;
    quint64 FWaitCount = 0;
    QList<QPointer<QWidget>> FBelow; // under another modal dialog
};

// Installs the guard once the application object exists (window programs only).
inline void installDialogGuard()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        TDialogGuard::instance();
}

// The dialogs a test expects, answered as they show; what is still expected
// when the object goes is forgotten. Seen notes "title|text" of each answer.
//
//   TDialogAnswers dialogs;
//   dialogs.expect("Uyarı", "Kaydedilsin mi?", "No");
//   card->close();
//   QVERIFY(dialogs.waitAllAnswered());
class TDialogAnswers {
public:
    TDialogAnswers() = default;
    TDialogAnswers(const TDialogAnswers &) = delete;
    TDialogAnswers &operator=(const TDialogAnswers &) = delete;
    ~TDialogAnswers()
    {
        for (auto handle : FHandles)
            if (TDialogGuard::instance().pending(handle))
                TDialogGuard::instance().forget(handle);
        for (auto handle : FRepeats)
            TDialogGuard::instance().forget(handle);
    }

    // Answers the dialog with aButton (see pressDialogButton).
    TDialogAnswers &expect(const QString &aTitle, const QString &aText, const QString &aButton = QStringLiteral("OK"))
    {
        return expect(aTitle, aText, [aButton](QWidget *dialog) {
            if (!pressDialogButton(dialog, aButton))
                QTest::qFail(qPrintable(QStringLiteral("the dialog \"%1\" has no button %2").arg(dialog->windowTitle(), aButton)),
                             __FILE__, __LINE__); // then closed by the guard
        });
    }
    // The same for a message noted as Seen notes it, "title|text".
    TDialogAnswers &expectMessage(const QString &aTitleAndText, const QString &aButton = QStringLiteral("OK"))
    {
        return expect(aTitleAndText.section(u'|', 0, 0), aTitleAndText.section(u'|', 1), aButton);
    }
    // Answers the dialog with aAction.
    TDialogAnswers &expect(const QString &aTitle, const QString &aText, std::function<void(QWidget *)> aAction)
    {
        return add({aTitle, aText, std::move(aAction)});
    }
    // Answers every dialog that matches while this object lives.
    TDialogAnswers &expectEvery(const QString &aTitle, const QString &aText, std::function<void(QWidget *)> aAction)
    {
        return add({aTitle, aText, std::move(aAction), true});
    }

    // A window run modally (a file dialog, a card, a list the test fills in)
    // by its title and class: the dialog is a TWindow or carries one.
    template <class TWindow>
    TDialogAnswers &expectWindow(const QString &aTitle, std::function<void(QWidget *)> aAction)
    {
        return add({aTitle, {}, std::move(aAction), false, TWindow::staticMetaObject.className()});
    }
    template <class TWindow>
    TDialogAnswers &expectEveryWindow(const QString &aTitle, std::function<void(QWidget *)> aAction)
    {
        return add({aTitle, {}, std::move(aAction), true, TWindow::staticMetaObject.className()});
    }

    bool allAnswered() const
    {
        for (auto handle : FHandles)
            if (TDialogGuard::instance().pending(handle))
                return false;
        return true;
    }
    // Waits (bounded) until every expected dialog showed and was answered.
    [[nodiscard]] bool waitAllAnswered(int aTimeoutMs = TDialogGuard::DeadlineMs)
    {
        return QTest::qWaitFor([this] { return allAnswered(); }, aTimeoutMs);
    }

    QStringList Seen;

private:
    TDialogAnswers &add(TExpectedDialog aExpected)
    {
        aExpected.Action = [this, action = std::move(aExpected.Action)](QWidget *dialog) {
            Seen << dialog->windowTitle() + u'|' + dialogText(dialog);
            action(dialog);
        };
        const bool repeat = aExpected.Repeat;
        (repeat ? FRepeats : FHandles).push_back(TDialogGuard::instance().expect(std::move(aExpected)));
        return *this;
    }

    std::vector<TDialogGuard::THandle> FHandles;
    std::vector<TDialogGuard::THandle> FRepeats;
};

// What a message showed, noted by noteAndPress / noteAndClick for the test
// to compare afterwards.
struct TSeenDialog {
    QString Title;
    QString Text;
    QString FocusedButton;
};

inline void noteDialog(QWidget *aDialog, TSeenDialog &aSeen)
{
    aSeen.Title = aDialog->windowTitle();
    aSeen.Text = dialogText(aDialog);
    QWidget *focus = aDialog->focusWidget();
    aSeen.FocusedButton = qobject_cast<QPushButton *>(focus) ? focus->objectName() : QString();
}

// An answer that notes the dialog in aSeen, then presses aKey where its
// focus is (as the user's Enter or Esc).
inline std::function<void(QWidget *)> noteAndPress(TSeenDialog &aSeen, Qt::Key aKey = Qt::Key_Return)
{
    return [&aSeen, aKey](QWidget *dialog) {
        noteDialog(dialog, aSeen);
        QWidget *focus = dialog->focusWidget();
        QTest::keyClick(focus ? focus : dialog, aKey);
    };
}

// An answer that notes the dialog in aSeen, then presses aButton (see
// pressDialogButton); a dialog without it fails the test.
inline std::function<void(QWidget *)> noteAndClick(TSeenDialog &aSeen, const QString &aButton)
{
    return [&aSeen, aButton](QWidget *dialog) {
        noteDialog(dialog, aSeen);
        if (!pressDialogButton(dialog, aButton))
            QTest::qFail(qPrintable(QStringLiteral("the dialog \"%1\" has no button %2").arg(dialog->windowTitle(), aButton)),
                         __FILE__, __LINE__);
    };
}

} // namespace kalmora::test
