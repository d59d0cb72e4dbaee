#pragma once

#include <QEventLoop>
#include <QPointer>

#include <memory>

// Waits in a local event loop for an asynchronous answer of the web engine,
// never longer than a bound. While it waits, user input is held back and no
// second wait may start (a timer firing inside the loop would otherwise stack
// waits whose answers arrive out of order). The answer may come after the wait
// gave up: it then lands in the shared token, never in a dead stack frame.
class BoundedWait {
public:
    struct Token {
        bool Done = false;
        QPointer<QEventLoop> Loop;
        void Finish()
        {
            Done = true;
            if (Loop)
                Loop->quit();
        }
    };

    BoundedWait();
    ~BoundedWait();
    BoundedWait(const BoundedWait &) = delete;
    BoundedWait &operator=(const BoundedWait &) = delete;

    // False when another wait is running or the caller is not the GUI thread;
    // the caller must then not start anything and give its failure result.
    bool Claimed() const { return m_claimed; }

    // The token the asynchronous callback finishes; keep a copy in the callback.
    const std::shared_ptr<Token> &Answer() const { return m_token; }

    // Runs until the token is finished, the bound passes or `guard` (when
    // given) is destroyed. True when the answer arrived.
    bool Wait(const QObject *guard = nullptr, int timeoutMs = -1);

    // The bound of every wait, in milliseconds (10 s unless set).
    static int TimeoutMs();
    static void SetTimeoutMs(int ms);

private:
    bool m_claimed = false;
    std::shared_ptr<Token> m_token = std::make_shared<Token>();
};
