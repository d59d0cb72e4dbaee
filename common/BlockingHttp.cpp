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
    THttpAnswer answer;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(aVerb == "POST" ? manager.post(aRequest, aBody)
                                                             : manager.sendCustomRequest(aRequest, aVerb, aBody));
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(std::max(1, aTimeoutMs));
        if (!reply->isFinished())
            loop.exec();
        if (!reply->isFinished()) {
            reply->abort();
            answer.TimedOut = true;
        }
        answer.Error = reply->error();
        answer.ErrorText = reply->errorString();
        answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.Body = reply->readAll();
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
