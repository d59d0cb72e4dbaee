/*
 * Answers messages, questions, inputs and jobs without a user, by logging and taking defaults, and
 * decides which IInteraction serves a call. One object for the whole program sits in installed()
 * and is swapped by InstallInteraction; a thread can lay its own over it with TUnattendedScope,
 * and Interaction() prefers that one. The scoped object handles messages and questions itself and
 * hands the rest to what lies beneath. RunJob and RunJobAsync move work to another thread: the
 * first blocks its caller and rethrows a failure, the second returns at once and queues its
 * completion back.
 */
#include "common/Interaction.h"
#include "common/UnattendedScope.h"
#include "common/ApplicationExceptions.h"

#include <atomic>

#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <exception>

#include <map>
#include <utility>

TModalResult ModalResultOf(TMsgDlgBtn aButton)
{
    static const std::map<TMsgDlgBtn, TModalResult> results = {
        {mbYes, mrYes},       {mbNo, mrNo},           {mbOK, mrOk},     {mbCancel, mrCancel},
        {mbAbort, mrAbort},   {mbRetry, mrRetry},     {mbIgnore, mrIgnore}, {mbAll, mrAll},
        {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}, {mbHelp, mrHelp}, {mbClose, mrClose},
    };
    // A button that is not in the table raises std::out_of_range; a new button needs its entry
    // here.
    return results.at(aButton);
}

namespace {

class TLoggedProgress : public IProgress {
public:
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override {}
    // Work that polls this is never told to stop.
    bool Aborted() const override { return false; }
};

std::unique_ptr<IInteraction> &installed()
{
    // Created on first use, so an interaction is there before anything has been installed.
    static std::unique_ptr<IInteraction> interaction = std::make_unique<TUnattendedInteraction>();
    return interaction;
}

} // namespace

// Yes goes before OK, and OK before the set's first button: Yes and No give mrYes, OK and Cancel
// give mrOk. An empty set counts as Yes, which also keeps begin() from being dereferenced on it.
int TUnattendedInteraction::DefaultAnswer(const TMsgDlgButtons &aButtons)
{
    if (aButtons.empty() || aButtons.count(mbYes))
        return mrYes;
    if (aButtons.count(mbOK))
        return mrOk;
    return ModalResultOf(*aButtons.begin());
}

void TUnattendedInteraction::Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int)
{
    switch (aKind) {
    case TMessageKind::Info:
        qInfo().noquote() << aTitle + QStringLiteral(": ") + aText;
        break;
    case TMessageKind::Warning:
    case TMessageKind::Error:
        qWarning().noquote() << aTitle + QStringLiteral(": ") + aText;
        break;
    }
}

int TUnattendedInteraction::Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                                const QStringList &, TMsgDlgBtn)
{
    const int answer = DefaultAnswer(aButtons);
    qInfo().noquote() << aTitle + QStringLiteral(": ") + aText + QStringLiteral(" → %1").arg(answer);
    return answer;
}

// Reports the input as accepted and leaves the caller's value as it was, so whatever the caller
// preset is the answer. ChooseSaveFile does the same with the path.
bool TUnattendedInteraction::Input(const QString &, const QString &, QString &) { return true; }

bool TUnattendedInteraction::ChooseSaveFile(const QString &, const QString &, const QString &, const QString &,
                                            QString &)
{
    return true;
}

std::unique_ptr<IProgress> TUnattendedInteraction::BeginProgress(const QString &aCaption, const QString &aInfo, int,
                                                                 bool)
{
    qInfo().noquote() << aCaption + QStringLiteral(": ") + aInfo;
    return std::make_unique<TLoggedProgress>();
}

void TUnattendedInteraction::Notify(const TNotification &aNotification)
{
    qInfo().noquote() << aNotification.Title + QStringLiteral(": ") + aNotification.Text;
}

void TUnattendedInteraction::RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                                    const std::function<void(IProgress &)> &aWork)
{
    const std::unique_ptr<IProgress> progress = BeginProgress(aCaption, aInfo, aMax, aAbortable);
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            aWork(*progress);
        } catch (...) {
            // An exception must not leave the thread's function, as that would end the program. It
            // is kept here and rethrown on the calling thread after the wait.
            failure = std::current_exception();
        }
    }));
    worker->start();
    // The lambda holds the locals and aWork by reference; they stay valid because this call does
    // not return before the thread has finished.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

namespace Tools {

void RunJobAsync(std::function<void()> aWork, QObject *aGuard, TJobDone aDone)
{
    // Checked only when the completion runs on the calling thread. If the guard is gone by then,
    // or was null from the start, aDone is not called.
    QPointer<QObject> guard(aGuard);
    // Lives on the calling thread; the completion is queued to it, and it is
    // freed (deleteLater) only after that.
    std::shared_ptr<QObject> carrier(new QObject, [](QObject *o) { o->deleteLater(); });
    QThreadPool::globalInstance()->start([work = std::move(aWork), guard, carrier, done = std::move(aDone)] {
        // Stays empty when the work succeeds; aDone tells success from failure by that.
        std::optional<QString> failure;
        try {
            work();
        } catch (const Exception &e) {
            failure = e.Message();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("Bilinmeyen bir hata oluştu.");
        }
        // Delivered by the calling thread's event loop, so that thread must run one for aDone to
        // be called.
        QMetaObject::invokeMethod(
            carrier.get(),
            [guard, done, failure] {
                if (guard)
                    done(failure);
            },
            Qt::QueuedConnection);
    });
}

namespace {
// Atomic because it may be set on one thread and read on another.
std::atomic<bool> programThreadWaiting{false};
// The calling thread's own unattended scope, when one is open.
thread_local IInteraction *threadScoped = nullptr;
} // namespace

IInteraction &Interaction() { return threadScoped ? *threadScoped : *installed(); }

namespace {
// Messages logged, each question its own default button when it offers it;
// the rest to the interaction beneath.
class TScopedUnattended : public TUnattendedInteraction {
public:
    explicit TScopedUnattended(IInteraction *aBeneath) : m_beneath(aBeneath) {}
    int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons, const QStringList &,
            TMsgDlgBtn aDefaultButton) override
    {
        // Unlike the base class, this follows the button the question names: Yes and No with No as
        // default give mrNo, where the base gives mrYes. A default that is not among the buttons
        // falls back to DefaultAnswer.
        const int answer = aButtons.count(aDefaultButton) ? int(ModalResultOf(aDefaultButton)) : DefaultAnswer(aButtons);
        qInfo().noquote() << aTitle + QStringLiteral(": ") + aText + QStringLiteral(" → %1").arg(answer);
        return answer;
    }
    bool Input(const QString &aTitle, const QString &aLabel, QString &aValue) override
    {
        return beneath().Input(aTitle, aLabel, aValue);
    }
    bool ChooseSaveFile(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                        const QString &aDefaultExt, QString &aFileFullPath) override
    {
        return beneath().ChooseSaveFile(aTitle, aInitialDir, aFilter, aDefaultExt, aFileFullPath);
    }
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax,
                                             bool aAbortable) override
    {
        return beneath().BeginProgress(aCaption, aInfo, aMax, aAbortable);
    }
    void Notify(const TNotification &aNotification) override { beneath().Notify(aNotification); }
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override
    {
        beneath().RunJob(aCaption, aInfo, aMax, aAbortable, aWork);
    }

private:
    // The installed one is looked up at each call: it may be replaced meanwhile.
    IInteraction &beneath() const { return m_beneath ? *m_beneath : *installed(); }
    IInteraction *m_beneath;
};
} // namespace

// The new object gets the thread's current scope as its beneath, or null when none is open.
// m_interaction has to be initialised before m_former, whose initialiser already uses it, so the
// declaration order of the two members matters.
TUnattendedScope::TUnattendedScope()
    : m_interaction(std::make_unique<TScopedUnattended>(threadScoped)),
      m_former(std::exchange(threadScoped, m_interaction.get()))
{
}

// Puts back what the constructor found. Scopes must therefore end on the thread that opened them,
// last one first.
TUnattendedScope::~TUnattendedScope() { threadScoped = m_former; }

// Hides the thread's scopes for its lifetime, so Interaction() reaches the installed object again.
// An unattended scope opened inside it has nothing scoped beneath and uses the installed one too.
TUnattendedScope::TAttended::TAttended() : m_former(std::exchange(threadScoped, nullptr)) {}

TUnattendedScope::TAttended::~TAttended() { threadScoped = m_former; }

void SetProgramThreadWaiting(bool aWaiting) { programThreadWaiting = aWaiting; }

bool ProgramThreadWaiting() { return programThreadWaiting; }

std::unique_ptr<IInteraction> InstallInteraction(std::unique_ptr<IInteraction> aInteraction)
{
    // Moved out first, since the assignment below would otherwise free it. The caller owns the
    // result and can install it again later.
    std::unique_ptr<IInteraction> former = std::move(installed());
    // Null brings back the unattended default, so Interaction() has an object to dereference.
    installed() = aInteraction ? std::move(aInteraction) : std::make_unique<TUnattendedInteraction>();
    return former;
}

} // namespace Tools
