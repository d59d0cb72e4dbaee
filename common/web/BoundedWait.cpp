#include "common/web/BoundedWait.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

bool g_waiting = false; // GUI thread only
std::atomic<int> g_timeoutMs{10000};

} // namespace

BoundedWait::BoundedWait()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || g_waiting)
        return;
    g_waiting = true;
    m_claimed = true;
}

BoundedWait::~BoundedWait()
{
    if (m_claimed)
        g_waiting = false;
}

bool BoundedWait::Wait(const QObject *guard, int timeoutMs)
{
    if (!m_claimed)
        return false;
    if (m_token->Done)
        return true;
    QEventLoop loop;
    m_token->Loop = &loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs >= 0 ? timeoutMs : TimeoutMs());
    if (guard)
        QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_token->Loop = nullptr;
    return m_token->Done;
}

int BoundedWait::TimeoutMs()
{
    return g_timeoutMs.load();
}

void BoundedWait::SetTimeoutMs(int ms)
{
    g_timeoutMs.store(ms > 0 ? ms : 1);
}
