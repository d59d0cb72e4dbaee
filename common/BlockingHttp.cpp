#include "common/BlockingHttp.h"

#include "common/ApplicationExceptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <memory>

namespace Tools {

THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         int aTimeoutMs)
{
    THttpOptions options;
    options.TimeoutMs = aTimeoutMs;
    return BlockingHttp(aRequest, aVerb, aBody, options);
}

THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         const THttpOptions &aOptions)
{
    THttpAnswer answer;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(aVerb == "POST" ? manager.post(aRequest, aBody)
                                                             : manager.sendCustomRequest(aRequest, aVerb, aBody));
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            answer.TimedOut = true;
            loop.quit();
        });
        QTimer poll;
        if (aOptions.Cancelled) {
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (aOptions.Cancelled()) {
                    answer.Cancelled = true;
                    loop.quit();
                }
            });
            poll.start(50);
        }
        // A pause without a byte either way ends a long transfer.
        QTimer stall;
        stall.setSingleShot(true);
        if (aOptions.StallTimeoutMs > 0) {
            QObject::connect(&stall, &QTimer::timeout, &loop, [&] {
                answer.TimedOut = true;
                loop.quit();
            });
            const auto moved = [&] { stall.start(aOptions.StallTimeoutMs); };
            QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop, moved);
            QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, moved);
            QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, moved);
            moved();
        }
        if (aOptions.Progress)
            QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                             [&](qint64 aReceived, qint64 aTotal) { aOptions.Progress(aReceived, aTotal); });
        // The body is taken as it arrives, so a bound holds on what is kept.
        qint64 received = 0;
        const auto take = [&] {
            if (answer.TooLarge || answer.SinkFailed)
                return;
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (aOptions.MaxBytes >= 0
                && ((announced.isValid() && announced.toLongLong() > aOptions.MaxBytes)
                    || received + reply->bytesAvailable() > aOptions.MaxBytes)) {
                answer.TooLarge = true;
                loop.quit();
                return;
            }
            const QByteArray piece = reply->readAll();
            received += piece.size();
            if (!aOptions.Sink) {
                answer.Body += piece;
            } else if (!piece.isEmpty() && !aOptions.Sink(piece)) {
                answer.SinkFailed = true;
                loop.quit();
            }
        };
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, take);
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
        deadline.start(std::max(1, aOptions.TimeoutMs));
        if (!reply->isFinished())
            loop.exec();
        if (answer.TimedOut || answer.Cancelled || answer.TooLarge || answer.SinkFailed) {
            reply->abort();
        } else if (!reply->isFinished()) {
            reply->abort();
            answer.TimedOut = true;
        } else {
            take();
        }
        answer.Error = reply->error();
        answer.ErrorText = reply->errorString();
        answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (answer.TooLarge)
            answer.Body.clear();
    }));
    worker->start();
    worker->wait();
    return answer;
}

void RequireWorkerThread(const QString &aWhat)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        throw Exception(QStringLiteral("%1 arayüz iş parçacığında çalıştırılamaz; bir arka plan işinde çalışır.").arg(aWhat));
}

} // namespace Tools
