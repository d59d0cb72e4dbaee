#include "common/BlockingHttp.h"

#include "common/ApplicationExceptions.h"
#include "common/HttpSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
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

namespace {

// One request on aManager's thread, waited for in a loop of its own.
void runRequest(QNetworkAccessManager &manager, const QNetworkRequest &aRequest, const QByteArray &aVerb,
                const QByteArray &aBody, const THttpOptions &aOptions, THttpAnswer &answer)
{
    const qint64 maxBytes = aOptions.MaxBytes > 0 ? aOptions.MaxBytes : THttpOptions::DefaultMaxBytes;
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
        // What a sink takes is not held in memory: it is bounded only when asked.
        const bool bounded = !aOptions.Sink || aOptions.MaxBytes > 0;
        if (bounded
            && ((announced.isValid() && announced.toLongLong() > maxBytes)
                || received + reply->bytesAvailable() > maxBytes)) {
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
}

} // namespace

THttpAnswer BlockingHttp(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                         const THttpOptions &aOptions)
{
    THttpAnswer answer;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QNetworkAccessManager manager;
        runRequest(manager, aRequest, aVerb, aBody, aOptions, answer);
    }));
    worker->start();
    worker->wait();
    return answer;
}

// ---- THttpSession ---------------------------------------------------------------

namespace {
// Every call is sent as on a fresh manager: nothing a server set comes back.
class TNoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};
} // namespace

struct THttpSession::TPrivate {
    QThread thread;
    QObject context;                       // lives on the thread
    QNetworkAccessManager *manager = nullptr; // made and deleted on the thread
    QMutex mutex;                          // one request at a time
};

THttpSession::THttpSession() : d(std::make_unique<TPrivate>())
{
    d->thread.setObjectName(QStringLiteral("THttpSession"));
    d->context.moveToThread(&d->thread);
    d->thread.start();
}

THttpSession::~THttpSession()
{
    QMetaObject::invokeMethod(
        &d->context, [this] { delete d->manager; d->manager = nullptr; }, Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

THttpAnswer THttpSession::Request(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                                  const THttpOptions &aOptions)
{
    const QMutexLocker lock(&d->mutex);
    THttpAnswer answer;
    QMetaObject::invokeMethod(
        &d->context,
        [&] {
            if (!d->manager) {
                d->manager = new QNetworkAccessManager;
                d->manager->setCookieJar(new TNoCookies(d->manager));
            }
            runRequest(*d->manager, aRequest, aVerb, aBody, aOptions, answer);
        },
        Qt::BlockingQueuedConnection);
    return answer;
}

namespace {

QString sizeText(qint64 aBytes)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    constexpr qint64 mb = 1024 * 1024;
    if (aBytes >= mb && aBytes % mb == 0)
        return QStringLiteral("%1 MB").arg(aBytes / mb);
    if (aBytes >= mb)
        return QStringLiteral("%1 MB").arg(tr.toString(double(aBytes) / mb, 'f', 1));
    if (aBytes >= 1024)
        return QStringLiteral("%1 KB").arg(aBytes / 1024);
    return QStringLiteral("%1 bayt").arg(aBytes);
}

const char *const kTooLargeProperty = "kalmoraTooLarge";

} // namespace

QString TooLargeMessage(const QString &aService, qint64 aMaxBytes)
{
    return QStringLiteral("%1 servisinin cevabı çok büyük; en çok %2 alınır.").arg(aService, sizeText(aMaxBytes));
}

void BoundReply(QNetworkReply *aReply, qint64 aMaxBytes)
{
    if (!aReply)
        return;
    const qint64 maxBytes = aMaxBytes > 0 ? aMaxBytes : THttpOptions::DefaultMaxBytes;
    const auto check = [aReply, maxBytes](qint64 aReceived) {
        if (aReply->property(kTooLargeProperty).toBool())
            return;
        const QVariant announced = aReply->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > maxBytes) || aReceived > maxBytes) {
            aReply->setProperty(kTooLargeProperty, true);
            // Not from inside the reply's own signal: it would report its end twice.
            QMetaObject::invokeMethod(aReply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    QObject::connect(aReply, &QNetworkReply::metaDataChanged, aReply, [check] { check(0); });
    // The progress signal is throttled; what waits unread is known at once.
    QObject::connect(aReply, &QNetworkReply::readyRead, aReply, [check, aReply] { check(aReply->bytesAvailable()); });
    QObject::connect(aReply, &QNetworkReply::downloadProgress, aReply, [check](qint64 aReceived, qint64) { check(aReceived); });
}

bool TooLargeReply(const QNetworkReply *aReply) { return aReply && aReply->property(kTooLargeProperty).toBool(); }

QString PlainAddressError(const QUrl &aAddress, const QString &aService)
{
    if (aAddress.isValid() && aAddress.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !aAddress.host().isEmpty())
        return {};
    const QString shown =
        aAddress.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return QStringLiteral("%1 servisinin adresi https değil (%2); kullanıcı bilgileri şifresiz bir bağlantıdan "
                          "gönderilmez. Adresi https ile giriniz.")
        .arg(aService, shown.isEmpty() ? QStringLiteral("boş") : shown);
}

void RequireWorkerThread(const QString &aWhat)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        throw Exception(QStringLiteral("%1 arayüz iş parçacığında çalıştırılamaz; bir arka plan işinde çalışır.").arg(aWhat));
}

} // namespace Tools
