#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;

// Downloads one file with a progress window. The previous copy of the file
// stays in place until the new one has arrived completely; an answer with an
// error status or a broken transfer leaves nothing new behind.
class TFDownloadFile : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString DownloadFileUrl MEMBER FDownloadFileUrl)
    Q_PROPERTY(QString DownloadedFilePath MEMBER FDownloadedFilePath)
    Q_PROPERTY(QString DownloadedFileName MEMBER FDownloadedFileName)

public:
    enum { DownloadSucceeded = 1, DownloadFailed = 2 };

    explicit TFDownloadFile(QWidget *aOwner = nullptr);
    ~TFDownloadFile() override;

    // aPropNamesAndValues: names and values alternating (the three properties
    // above). Shows the window modally; 1 when the file was downloaded, 2 otherwise.
    static int Execute(QWidget *aOwner, const QVariantList &aPropNamesAndValues);

    int FormResult() const { return FFormResult; }
    QString TargetFileName() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void StartDownload();
    void Finish(bool ok);

    QString FDownloadFileUrl;
    QString FDownloadedFilePath;
    QString FDownloadedFileName;
    int FFormResult = DownloadFailed;
    bool FStarted = false;
    QLabel *FLabel = nullptr;
    QProgressBar *FProgress = nullptr;
    std::unique_ptr<QNetworkAccessManager> FManager;
    QNetworkReply *FReply = nullptr;
    std::unique_ptr<QSaveFile> FFile;
};
