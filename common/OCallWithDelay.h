#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;

// Runs a procedure on the main thread a number of milliseconds later, unless
// its owner is destroyed first. The pending call is a child of the owner, so
// closing a form cancels the calls it started. The class methods may be
// called from any thread; the procedure always runs on the main thread.
class TOCallWithDelay : public QObject {
    Q_OBJECT

public:
    using TProc = std::function<void()>;

    static void Create(QObject *aOwner, TProc aProc);
    static void Create(QObject *aOwner, int aDelayMS, TProc aProc);
    // aVarInstance: a variable of the caller that holds the pending call while
    // it waits; it is cleared when the call has run or was freed. From a thread
    // other than the main thread it is written when the call is set up on the
    // main thread, so such callers should pass none.
    static void Create(QObject *aOwner, QPointer<TOCallWithDelay> *aVarInstance, int aDelayMS, TProc aProc);

    ~TOCallWithDelay() override;

    bool IsPending() const;

private:
    // Only the class methods create a call.
    TOCallWithDelay(QObject *aOwner, QPointer<TOCallWithDelay> *aVarInstance, int aDelayMS, TProc aProc);
    static void setUp(const QPointer<QObject> &owner, bool hadOwner, QPointer<TOCallWithDelay> *varInstance,
                      int delayMS, TProc proc);
    void finish();

    TProc fProc;
    QTimer *fTimer = nullptr;   // child; empty once the call has been made
    QPointer<TOCallWithDelay> *fVarInstance = nullptr;
};
