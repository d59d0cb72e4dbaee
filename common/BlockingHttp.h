#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

namespace Tools {

// The outcome of one blocking request.
struct THttpAnswer {
    QNetworkReply::NetworkError Error = QNetworkReply::NoError;
    QString ErrorText;
    int Status = 0; // HTTP status; 0 when no answer came
    QByteArray Body;
    bool TimedOut = false;

    bool Ok() const { return Error == QNetworkReply::NoError && !TimedOut && Status > 0 && Status < 400; }
};

// One blocking request for service calls ("GET" or "POST"). It runs in a
// thread of its own with its own event loop; the calling thread only waits,
// so nothing else of the caller (a timer, a socket, a window) runs meanwhile
// — above all not inside a transaction the caller holds open. aTimeoutMs
// bounds the whole request.
THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         int aTimeoutMs);

// Raises when called on the GUI thread (the application object's). Work that
// waits in an event loop of its own calls it first: on the GUI thread that
// loop would run the windows' events and timers under the caller, inside
// whatever the caller holds open. aWhat names the work in the message.
void RequireWorkerThread(const QString &aWhat);

} // namespace Tools
