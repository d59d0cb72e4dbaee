#pragma once

#include <QThread>

#include <exception>
#include <memory>
#include <optional>

namespace kalmora::test {

// Runs aWork on a thread of its own and waits for it: for engine calls that
// refuse the GUI thread. Returns aWork's result; an exception it raised is
// raised again on the caller's thread.
template <class F>
auto onWorkerThread(F aWork) -> decltype(aWork())
{
    std::optional<decltype(aWork())> result;
    std::exception_ptr error;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            result.emplace(aWork());
        } catch (...) {
            error = std::current_exception();
        }
    }));
    worker->start();
    worker->wait();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

} // namespace kalmora::test
