#pragma once

// Waits for a state another process or session brings about (a lock taken,
// a session gone): polls aDurum until it holds or aSureMs pass.

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace kalmora::test {

inline bool DurumuBekle(const std::function<bool()> &aDurum, int aSureMs)
{
    QElapsedTimer t;
    t.start();
    while (!aDurum()) {
        if (t.elapsed() > aSureMs)
            return false;
        QThread::usleep(500);
    }
    return true;
}

} // namespace kalmora::test
