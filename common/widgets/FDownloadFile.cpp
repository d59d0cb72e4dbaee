#include "common/widgets/FDownloadFile.h"

#include <QDir>
#include <QFont>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

TFDownloadFile::TFDownloadFile(QWidget *aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Dosya İndirme"));
    resize(619, 45);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FLabel = new QLabel(QStringLiteral("Dosya Adı "), this);
    FLabel->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(15);
    FLabel->setFont(font);
    FProgress = new QProgressBar(this);
    FProgress->setRange(0, 0); // moves until the size is known
    FProgress->setTextVisible(false);
    layout->addWidget(FLabel);
    layout->addWidget(FProgress);
}

TFDownloadFile::~TFDownloadFile()
{
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
    }
}

int TFDownloadFile::Execute(QWidget *aOwner, const QVariantList &aPropNamesAndValues)
{
    TFDownloadFile form(aOwner);
    for (qsizetype i = 0; i + 1 < aPropNamesAndValues.size(); i += 2) {
        const QByteArray name = aPropNamesAndValues.at(i).toString().toLatin1();
        if (form.metaObject()->indexOfProperty(name.constData()) >= 0)
            form.setProperty(name.constData(), aPropNamesAndValues.at(i + 1));
    }
    form.setWindowModality(Qt::ApplicationModal);
    form.exec();
    return form.FFormResult;
}

QString TFDownloadFile::TargetFileName() const { return QDir(FDownloadedFilePath).filePath(FDownloadedFileName); }

void TFDownloadFile::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (FStarted)
        return;
    FStarted = true;
    FLabel->setText(FDownloadedFileName + QStringLiteral(" İndiriliyor.."));
    // Started from the event loop, so that a failure at once can close the window.
    QMetaObject::invokeMethod(this, &TFDownloadFile::StartDownload, Qt::QueuedConnection);
}

void TFDownloadFile::StartDownload()
{
    const QUrl url(FDownloadFileUrl);
    if (!url.isValid() || FDownloadedFileName.isEmpty() || !QDir().mkpath(FDownloadedFilePath)) {
        Finish(false);
        return;
    }
    // The new content goes to a temporary file that replaces the old copy only when complete.
    FFile = std::make_unique<QSaveFile>(TargetFileName());
    if (!FFile->open(QIODevice::WriteOnly)) {
        Finish(false);
        return;
    }

    FManager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0 (compatible)"));
    request.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(30000);
    FReply = FManager->get(request);
    connect(FReply, &QNetworkReply::readyRead, this, [this] {
        if (FFile && FFile->write(FReply->readAll()) < 0)
            FReply->abort();
    });
    connect(FReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (total > 0) {
            FProgress->setMaximum(int(qMin<qint64>(total, INT_MAX)));
            FProgress->setValue(int(qMin<qint64>(received, INT_MAX)));
        }
    });
    connect(FReply, &QNetworkReply::finished, this, [this] {
        const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error page of the server is not the file asked for.
        bool ok = FReply->error() == QNetworkReply::NoError && status < 400;
        if (ok && FFile)
            ok = FFile->write(FReply->readAll()) >= 0;
        // A connection closed before the announced length can end without an
        // error: the file is complete only when all of it arrived.
        const QVariant announced = FReply->header(QNetworkRequest::ContentLengthHeader);
        if (ok && FFile && announced.isValid() && FReply->rawHeader("Content-Encoding").isEmpty())
            ok = FFile->pos() == announced.toLongLong();
        FReply->deleteLater();
        FReply = nullptr;
        Finish(ok);
    });
}

void TFDownloadFile::Finish(bool ok)
{
    if (FFile) {
        if (ok)
            ok = FFile->commit();
        else
            FFile->cancelWriting();
        FFile.reset(); // an uncommitted save file removes its temporary file
    }
    FFormResult = ok ? DownloadSucceeded : DownloadFailed;
    done(FFormResult);
}
