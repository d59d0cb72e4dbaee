#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

#include <functional>

namespace Tools {

// The outcome of one blocking request.
struct THttpAnswer {
    QNetworkReply::NetworkError Error = QNetworkReply::NoError;
    QString ErrorText;
    int Status = 0; // HTTP status; 0 when no answer came
    QByteArray Body;
    bool TimedOut = false;
    bool Cancelled = false; // THttpOptions::Cancelled said so
    bool TooLarge = false;  // the answer grew past THttpOptions::MaxBytes
    bool SinkFailed = false; // THttpOptions::Sink refused a piece

    bool Ok() const { return Error == QNetworkReply::NoError && !TimedOut && Status > 0 && Status < 400; }
};

// One blocking request for service calls ("GET" or "POST"). It runs in a
// thread of its own with its own event loop; the calling thread only waits,
// so nothing else of the caller (a timer, a socket, a window) runs meanwhile
// — above all not inside a transaction the caller holds open. aTimeoutMs
// bounds the whole request.
THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         int aTimeoutMs);

struct THttpOptions {
    int TimeoutMs = 30000;
    // Asked every 50 ms while the request runs; true ends it (Cancelled).
    std::function<bool()> Cancelled;
    // Larger answers (announced or arriving) are broken off (TooLarge), so
    // memory holds at most this much; negative: no bound.
    qint64 MaxBytes = -1;
    // Above 0: a pause this long without a byte either way ends the request
    // (TimedOut), for long transfers whose whole length TimeoutMs cannot bound.
    int StallTimeoutMs = 0;
    // Each piece of the body as it arrives, in place of keeping it in Body
    // (a download written to a file); false breaks the request off
    // (SinkFailed). Called on the request's own thread while the caller waits.
    std::function<bool(const QByteArray &aPiece)> Sink;
    // (received, announced length or -1) as the body arrives; on the
    // request's own thread too.
    std::function<void(qint64 aReceived, qint64 aTotal)> Progress;
};
THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         const THttpOptions &aOptions);

// Raises when called on the GUI thread (the application object's). Work that
// waits in an event loop of its own calls it first: on the GUI thread that
// loop would run the windows' events and timers under the caller, inside
// whatever the caller holds open. aWhat names the work in the message.
void RequireWorkerThread(const QString &aWhat);

} // namespace Tools
