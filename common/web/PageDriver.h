#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <deque>
#include <functional>
#include <memory>

class TPageDriver;

// Why a chain of a page driver ended before its last step.
struct TPageFailure {
    // The step that was running (its name: see TPageChain::Named).
    QString Step;
    // The Turkish text for the user: "Sayfa beklenirken süre doldu: <step>"
    // for a step that passed its bound, else what the step's work raised.
    QString Message;
    // The work raised EAbort: the user stopped it, nothing to show.
    bool Aborted = false;
};

// The steps of one run of a page driver, in order. Built before the run
// starts, or, inside a Do step, the steps that come right after it.
// Values put into the selectors and texts of the steps are escaped by the
// driver; a script of Run is run as written (its caller escapes its values,
// Tools::JsStringContent).
class TPageChain {
public:
    using TAnswer = std::function<void(const QString &aValue)>;
    using TWork = std::function<void(TPageChain &aNext)>;
    using TCondition = std::function<bool()>;
    using TDone = std::function<void()>;
    using TFailed = std::function<void(const TPageFailure &aFailure)>;

    TPageChain();
    ~TPageChain();
    TPageChain(TPageChain &&) noexcept;
    TPageChain &operator=(TPageChain &&) noexcept;

    // Navigates to the address and waits until the page has loaded.
    TPageChain &Load(const QUrl &aUrl);
    // Waits until a page load finishes that began after the step before this
    // one started (for a first step: after the chain started), so a load that
    // a click of the step before set off is not missed.
    TPageChain &WaitForLoad();
    // Waits until the page holds an element the CSS selector matches.
    TPageChain &WaitForElement(const QString &aSelector);
    // Waits until the text of the element the selector matches (of the whole
    // body when none is given) contains aText.
    TPageChain &WaitForText(const QString &aText, const QString &aSelector = {});
    // Waits until a condition of the program holds (looked at as the page is polled).
    TPageChain &WaitUntil(TCondition aCondition);
    // Runs the script in the page and gives its last value as text: a string
    // as it is, numbers and Booleans as in JSON, null and undefined as "null",
    // arrays and objects as compact JSON; a script that throws gives an empty text.
    TPageChain &Run(const QString &aScript, TAnswer aAnswer = {});
    // Triggers one of the page's own actions (copy, paste, …).
    TPageChain &Action(QWebEnginePage::WebAction aAction);
    // Work of the program at this point of the chain; the steps it adds to
    // aNext run next, before the rest of the chain.
    TPageChain &Do(TWork aWork);

    // The name of the step added last, used in failures ("giriş denetimi").
    TPageChain &Named(const QString &aStep);
    // The bound of the step added last, in milliseconds (else the driver's).
    TPageChain &Within(int aMilliseconds);

    // Run once the last step is done, or once a step failed. A chain that is
    // cancelled (started again, the view gone) runs neither.
    TPageChain &OnDone(TDone aDone);
    TPageChain &OnFailed(TFailed aFailed);

    bool IsEmpty() const { return FSteps.empty(); }

    // One step; only the driver looks inside.
    struct TStep;

private:
    friend class TPageDriver;
    TPageChain &Add(std::shared_ptr<TStep> aStep);

    std::deque<std::shared_ptr<TStep>> FSteps;
    TDone FDone;
    TFailed FFailed;
};

// Drives the page of one web view through chains of steps, asynchronously:
// each step waits, within its bound, for a page load, an element, a text or a
// script's answer through signals and timers of the GUI thread's own event
// loop, never in a loop of its own, so the window answers the user meanwhile
// and two views never wait on each other. One chain runs at a time: starting
// another cancels it, as does the view's end; a cancelled chain's callbacks
// never run. A step that passes its bound ends the chain with a failure that
// names the step. GUI thread only.
class TPageDriver : public QObject {
    Q_OBJECT
public:
    // Drives aView; without aParent the driver is the view's child and goes with it.
    explicit TPageDriver(QWebEngineView *aView, QObject *aParent = nullptr);
    ~TPageDriver() override;

    // Starts the chain, cancelling the one that runs. Its first step starts
    // from the event loop, never inside this call.
    void Start(TPageChain aChain);
    // One script, answered through aAnswer: a chain of one step.
    void Run(const QString &aScript, TPageChain::TAnswer aAnswer, TPageChain::TFailed aFailed = {});
    // Ends the running chain; none of its callbacks run.
    void Cancel();

    bool IsRunning() const { return FRunning; }
    // The name of the step under way; empty between chains and before the first step starts.
    QString CurrentStep() const;
    QWebEngineView *View() const { return FView; }

    // The bound of a step that sets none, in milliseconds (10 s unless set).
    int TimeoutMs() const { return FTimeoutMs; }
    void SetTimeoutMs(int aMilliseconds);

Q_SIGNALS:
    // After a chain's OnDone / OnFailed.
    void Finished();
    void Failed(const QString &aStep, const QString &aMessage);

private:
    using TStepPtr = std::shared_ptr<TPageChain::TStep>;

    void Advance(quint64 aRun);
    // Starts FCurrent; true when it is done at once.
    bool StartStep();
    void Complete(quint64 aSerial);
    void Fail(const QString &aMessage, bool aAborted = false);
    void Finish();
    // Runs a callback of the chain; what it raises fails the chain. False
    // when the chain did not go on (failed, cancelled, the driver gone).
    bool Guarded(const std::function<void()> &aCall);
    void Reset();

    void Probe();
    void ProbeAnswered(quint64 aSerial, const QVariant &aValue);
    void ScriptAnswered(quint64 aSerial, const QVariant &aValue);
    void PageLoaded(bool aOk);
    bool LoadDone() const;
    // Runs a script of ours or of the chain; its answer reaches aAnswer from
    // the event loop, and one of a step no longer under way is dropped.
    void RunScript(const QString &aScript, void (TPageDriver::*aAnswer)(quint64, const QVariant &));

    QPointer<QWebEngineView> FView;
    std::deque<TStepPtr> FSteps;
    TStepPtr FCurrent;
    TPageChain::TDone FDone;
    TPageChain::TFailed FFailed;
    bool FRunning = false;
    quint64 FRun = 0;    // the chain under way (or the last one)
    quint64 FSerial = 0; // the step under way
    bool FProbing = false;
    qint64 FProbeSentAt = 0; // on FClock
    QElapsedTimer FClock;
    int FLoads = 0;      // page loads that finished well
    int FLoadsBefore = 0; // FLoads when the step before the current one started
    int FLoadsAtStart = 0; // FLoads when the current step started
    int FTimeoutMs = 10000;
    QTimer FDeadline;
    QTimer FPoll;
};
