/*
 * Runs a procedure once on the application's main thread after a delay. The Create overloads lead
 * to setUp, directly on the main thread or queued from another one, and the object made there
 * starts a single-shot timer whose timeout calls finish. The object deletes itself after the run,
 * or goes earlier with its owner, which cancels the call.
 */
#include "common/OCallWithDelay.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>

void TOCallWithDelay::Create(QObject *aOwner, TProc aProc)
{
    Create(aOwner, nullptr, 0, std::move(aProc));
}

void TOCallWithDelay::Create(QObject *aOwner, int aDelayMS, TProc aProc)
{
    Create(aOwner, nullptr, aDelayMS, std::move(aProc));
}

// aVarInstance is kept as a plain pointer, so the variable must outlive the call, including the
// time it spends queued.
void TOCallWithDelay::Create(QObject *aOwner, QPointer<TOCallWithDelay> *aVarInstance, int aDelayMS, TProc aProc)
{
    if (!aProc)
        throw Exception(QStringLiteral("Assertion failure"));
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        throw Exception(QStringLiteral("Gecikmeli çağrı için uygulama nesnesi yok."));
    if (QThread::currentThread() == app->thread()) {
        setUp(aOwner, aOwner != nullptr, aVarInstance, aDelayMS, std::move(aProc));
        return;
    }
    // The call must be a child of its owner, which lives on the main thread:
    // set it up there. An owner destroyed meanwhile cancels the call.
    QPointer<QObject> owner(aOwner);
    // A destroyed owner and no owner both read as null later; this flag tells them apart.
    const bool hadOwner = aOwner != nullptr;
    QMetaObject::invokeMethod(
        app, [owner, hadOwner, aVarInstance, aDelayMS, proc = std::move(aProc)]() mutable {
            setUp(owner, hadOwner, aVarInstance, aDelayMS, std::move(proc));
        },
        Qt::QueuedConnection);
}

void TOCallWithDelay::setUp(const QPointer<QObject> &owner, bool hadOwner, QPointer<TOCallWithDelay> *varInstance,
                            int delayMS, TProc proc)
{
    if (hadOwner && !owner)
        return;
    // Without an owner the call frees itself after running.
    new TOCallWithDelay(owner.data(), varInstance, delayMS, std::move(proc));
}

TOCallWithDelay::TOCallWithDelay(QObject *aOwner, QPointer<TOCallWithDelay> *aVarInstance, int aDelayMS,
                                 TProc aProc)
    : QObject(aOwner), fProc(std::move(aProc)), fVarInstance(aVarInstance)
{
    if (fVarInstance)
        *fVarInstance = this;
    fTimer = new QTimer(this);
    fTimer->setSingleShot(true);
    fTimer->setTimerType(Qt::PreciseTimer);   // monotonic clock, millisecond accuracy
    connect(fTimer, &QTimer::timeout, this, &TOCallWithDelay::finish);
    // A delay of 0 or less becomes 1 ms, so the procedure still runs from the event loop and not
    // inside Create.
    fTimer->start(std::max(aDelayMS, 1));
}

TOCallWithDelay::~TOCallWithDelay()
{
    // The variable may already point to a newer call, which must not be cleared.
    if (fVarInstance && *fVarInstance == this)
        *fVarInstance = nullptr;
}

bool TOCallWithDelay::IsPending() const { return fTimer != nullptr; }

void TOCallWithDelay::finish()
{
    if (!fTimer)
        return;
    // The timer is emitting timeout right now, so it is deleted later. The null pointer makes
    // IsPending false while the procedure runs.
    fTimer->deleteLater();
    fTimer = nullptr;
    // The procedure may free its owner, and with it this call: run a copy
    // that outlives the call.
    const QPointer<TOCallWithDelay> self(this);
    const TProc proc = std::move(fProc);
    try {
        proc();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
    // When the procedure freed this object, self is null and no member may be touched.
    if (self) {
        if (fVarInstance && *fVarInstance == this)
            *fVarInstance = nullptr;
        deleteLater();
    }
}
