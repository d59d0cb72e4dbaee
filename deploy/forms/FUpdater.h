#pragma once

#include "deploy/ReleaseInstaller.h"

#include <QDialog>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

// "Kalmora Güncelleme": the files of the verified release that waits, and the
// one button that installs it. The window runs as the user; the install
// itself (root's part) is a child process — pkexec and kalmora-updater
// --install — started without waiting, so the window stays alive while the
// password is asked and the release is unpacked. After a success the button
// reads "KAPAT" and starts the program again.
class TFUpdater : public QDialog {
    Q_OBJECT
public:
    enum class TState { NotStarted, Running, AllSucceeded, SomeFailed };

    // aRows: TReleaseInstaller::UpdateRows of the release. aInstallCommand:
    // the program and arguments of the privileged install. aStartProgram
    // starts the program after "KAPAT".
    TFUpdater(const QList<Deploy::TReleaseInstaller::TUpdateRow> &aRows, const QStringList &aInstallCommand,
              std::function<bool()> aStartProgram, QWidget *aParent = nullptr);
    ~TFUpdater() override;

    TState State() const { return FState; }
    QTableWidget *FileListGrid() const { return FFileListGrid; }
    QPushButton *Button_OK() const { return FButtonOK; }
    QLabel *ResultLabel() const { return FResultLabel; }

private:
    void Button_OKClick();
    void InstallFinished(int aExitCode, QProcess::ExitStatus aStatus);
    void SetRowsState(const QString &aState);

    QTableWidget *FFileListGrid = nullptr;
    QPushButton *FButtonOK = nullptr;
    QLabel *FResultLabel = nullptr;
    QStringList FInstallCommand;
    std::function<bool()> FStartProgram;
    std::unique_ptr<QProcess> FInstall;
    TState FState = TState::NotStarted;
};
