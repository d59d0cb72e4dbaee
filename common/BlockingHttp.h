#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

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

    bool Ok() const
    {
        return Error == QNetworkReply::NoError && !TimedOut && !Cancelled && !TooLarge && Status > 0 && Status < 400;
    }
};

// One blocking request for service calls ("GET" or "POST"). It runs in a
// thread of its own with its own event loop; the calling thread only waits,
// so nothing else of the caller (a timer, a socket, a window) runs meanwhile
// — above all not inside a transaction the caller holds open. aTimeoutMs
// bounds the whole request.
THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         int aTimeoutMs);

struct THttpOptions {
    // The bound of every outside client that sets none of its own.
    static constexpr qint64 DefaultMaxBytes = 40 * 1024 * 1024;

    int TimeoutMs = 30000;
    // Asked every 50 ms while the request runs; true ends it (Cancelled).
    std::function<bool()> Cancelled;
    // Larger answers (announced or arriving) are broken off (TooLarge), so
    // memory holds at most this much. Every answer kept in Body is bounded:
    // zero or less is taken as the default; a Sink's is bounded only when set.
    qint64 MaxBytes = DefaultMaxBytes;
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

// The failure text of an answer over the bound, naming the service:
// "İTS servisinin cevabı çok büyük; en çok 40 MB alınır."
QString TooLargeMessage(const QString &aService, qint64 aMaxBytes = THttpOptions::DefaultMaxBytes);

// The same bound on a reply of an asynchronous request (a window's): it is
// aborted (OperationCanceledError) once its announced length or the bytes
// that arrived go past aMaxBytes; TooLargeReply tells it afterwards (also of
// a reply that ended before the abort could stop it: its body is no answer).
void BoundReply(QNetworkReply *aReply, qint64 aMaxBytes = THttpOptions::DefaultMaxBytes);
bool TooLargeReply(const QNetworkReply *aReply);

// Clients that send a secret (a password, a token, the licence number) speak
// https only. Empty when aAddress is an https address with a host; else the
// Turkish refusal naming the service ("İTS servisinin adresi https değil
// (http://host/yol); ..."), the address shown without its user part and query.
QString PlainAddressError(const QUrl &aAddress, const QString &aService);

// Raises when called on the GUI thread (the application object's). Work that
// waits in an event loop of its own calls it first: on the GUI thread that
// loop would run the windows' events and timers under the caller, inside
// whatever the caller holds open. aWhat names the work in the message.
void RequireWorkerThread(const QString &aWhat);

} // namespace Tools
