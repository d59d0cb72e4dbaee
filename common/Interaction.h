#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QObject;

// Buttons of a question, in the order in which a question shows them (and in
// which a caller's captions are handed out).
enum TMsgDlgBtn {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = std::set<TMsgDlgBtn>;

// Modal results: the button that answered a question.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

// The modal result of a button.
TModalResult ModalResultOf(TMsgDlgBtn aButton);

enum class TMessageKind { Info, Warning, Error };

// A short pop-up in the corner of the screen; Rgb is its colour (0xRRGGBB),
// TimeOut in seconds. OnClick runs when the user clicks it.
struct TNotification {
    // The colours of the kinds of notification.
    static constexpr unsigned InfoRgb = 0x00587A;
    static constexpr unsigned SuccessRgb = 0x008040;
    static constexpr unsigned ErrorRgb = 0xFA4228;
    static constexpr unsigned WarningRgb = 0xFD5B03;

    QString Title;
    QString Text;
    unsigned Rgb = InfoRgb;
    int TimeOut = 5;
    int Height = 80;
    std::function<void()> OnClick;
};

// Progress of one long operation. The operation reports its steps and asks
// whether the user stopped it; the window (if any) is closed when the object
// goes.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetCaption(const QString &aCaption, const QString &aInfo) = 0;
    // 0 or less: the number of steps is not known.
    virtual void SetMax(int aMax) = 0;
    virtual void Update(int aPosition, const QString &aText) = 0;
    virtual bool Aborted() const = 0;
};

// How the engine talks to the user. The window stack installs its own at
// start-up; until then (services under test, a command-line run) the
// unattended one stands in: every message is logged and every question gets
// its stated default answer (see TUnattendedInteraction).
class IInteraction {
public:
    virtual ~IInteraction() = default;

    // A message with one button; aAutoCloseMs > 0 closes it by itself.
    virtual void Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int aAutoCloseMs) = 0;
    // A question with the given buttons; aCaptions replace the standard
    // captions in button order. Returns the modal result of the answer.
    virtual int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                    const QStringList &aCaptions, TMsgDlgBtn aDefaultButton) = 0;
    // A line of text; false when the user cancelled (aValue unchanged).
    virtual bool Input(const QString &aTitle, const QString &aLabel, QString &aValue) = 0;
    // A file name to write; aFilter as "Açıklama|*.xlsx|Tüm Dosyalar|*.*".
    virtual bool ChooseSaveFile(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                                const QString &aDefaultExt, QString &aFileFullPath) = 0;
    virtual std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax,
                                                     bool aAbortable) = 0;
    virtual void Notify(const TNotification &aNotification) = 0;
    // Long work: runs aWork in a worker thread and returns when it ended,
    // raising what it raised. The window stack shows a progress window
    // meanwhile that stays responsive (its stop button sets Aborted); the
    // caller must not hold a transaction of its connection open. aWork
    // opens any connection it needs itself, in its thread.
    virtual void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                        const std::function<void(IProgress &)> &aWork) = 0;
    // False when nobody can answer: a question asked again and again would
    // never end, so callers that loop on an answer stop.
    virtual bool IsAttended() const = 0;
};

// No user at hand: messages and notifications go to the log; every question
// is answered Yes when it offers Yes, else OK, else with its first button;
// an input or file question keeps the given value and answers OK; progress
// is logged at its start and never stopped.
class TUnattendedInteraction : public IInteraction {
public:
    void Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int aAutoCloseMs) override;
    int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons, const QStringList &aCaptions,
            TMsgDlgBtn aDefaultButton) override;
    bool Input(const QString &aTitle, const QString &aLabel, QString &aValue) override;
    bool ChooseSaveFile(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                        const QString &aDefaultExt, QString &aFileFullPath) override;
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax,
                                             bool aAbortable) override;
    void Notify(const TNotification &aNotification) override;
    // The work runs in a worker thread; the caller's thread only waits.
    void RunJob(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable,
                const std::function<void(IProgress &)> &aWork) override;
    bool IsAttended() const override { return false; }

    // The answer above, for implementations that answer like it.
    static int DefaultAnswer(const TMsgDlgButtons &aButtons);
};

namespace Tools {

// The interaction in force (the unattended one until another is installed).
IInteraction &Interaction();
// Installs aInteraction (nullptr: back to the unattended one) and returns
// the one it replaces.
std::unique_ptr<IInteraction> InstallInteraction(std::unique_ptr<IInteraction> aInteraction);

// Set while the program's thread waits for worker threads to end (the
// main window closing): a worker's message or question cannot be shown then
// and is answered as unattended, never waited for.
void SetProgramThreadWaiting(bool aWaiting);
bool ProgramThreadWaiting();

// Work that must not hold its caller, not even behind a progress window
// (a look-up while the user types on): aWork runs on a worker of the
// application's pool; aDone runs afterwards on the calling thread's event
// loop, once, with the message of what aWork raised (nothing when it ended
// normally), and never after aGuard has gone. aWork opens any connection it
// needs itself; the caller's thread needs an event loop.
using TJobDone = std::function<void(const std::optional<QString> &aFailure)>;
void RunJobAsync(std::function<void()> aWork, QObject *aGuard, TJobDone aDone);

// Installs an interaction for the life of the scope, then puts the former back.
class TInteractionScope {
public:
    explicit TInteractionScope(std::unique_ptr<IInteraction> aInteraction)
        : m_former(InstallInteraction(std::move(aInteraction)))
    {
    }
    ~TInteractionScope() { InstallInteraction(std::move(m_former)); }
    TInteractionScope(const TInteractionScope &) = delete;
    TInteractionScope &operator=(const TInteractionScope &) = delete;

private:
    std::unique_ptr<IInteraction> m_former;
};

} // namespace Tools
