/*
 * Shows the files of a waiting release and runs the install command as a child process, following
 * it through FState. A click leads from NotStarted or SomeFailed to Running, and InstallFinished
 * leads from there to AllSucceeded or SomeFailed. The same button therefore installs, retries or
 * closes, depending on the state. Everything is driven by signals on the window's own thread, so
 * the window keeps responding while the child works.
 */
#include "deploy/forms/FUpdater.h"

#include "common/VersionBlock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kWaiting = QStringLiteral("Bekliyor");
const QString kSucceeded = QStringLiteral("Başarılı");
const QString kFailed = QStringLiteral("Başarısız");
// Used both for the rows and for the grid's fixed height, which must agree because the scroll bars
// are off.
constexpr int kRowHeight = 24;

void colourLabel(QLabel *aLabel, const char *aColour)
{
    aLabel->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(aColour)));
}

} // namespace

TFUpdater::TFUpdater(const QList<Deploy::TReleaseInstaller::TUpdateRow> &aRows, const QStringList &aInstallCommand,
                     std::function<bool()> aStartProgram, QWidget *aParent)
    : QDialog(aParent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FInstallCommand(aInstallCommand), FStartProgram(std::move(aStartProgram))
{
    setObjectName(QStringLiteral("TFMain"));
    setWindowTitle(QStringLiteral("Kalmora Güncelleme v.") + QStringLiteral(KALMORA_FILE_VERSION));
    FFileListGrid = new QTableWidget(int(aRows.size()), 4, this);
    FFileListGrid->setObjectName(QStringLiteral("FileListGrid"));
    FFileListGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Dosya Adı"), QStringLiteral("Mevcut Sürüm"), QStringLiteral("Güncel Sürüm"), QStringLiteral("Durum")});
    FFileListGrid->verticalHeader()->hide();
    FFileListGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    FFileListGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FFileListGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FFileListGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFileListGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FFileListGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every cell gets an item, the state column included, since SetRowsState writes through
    // item(i, 3) without a null check.
    for (int i = 0; i < aRows.size(); ++i) {
        const auto &row = aRows[i];
        const QStringList cells{row.FileName, row.InstalledVersion, row.NewVersion, kWaiting};
        for (int c = 0; c < cells.size(); ++c)
            FFileListGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // The grid shows its rows without empty space.
    FFileListGrid->setFixedHeight(FFileListGrid->horizontalHeader()->sizeHint().height()
                                  + int(aRows.size()) * kRowHeight + 2 * FFileListGrid->frameWidth());

    FButtonOK = new QPushButton(QStringLiteral("GÜNCELLE"), this);
    FButtonOK->setObjectName(QStringLiteral("Button_OK"));
    FButtonOK->setFlat(true);
    QFont bold = FButtonOK->font();
    bold.setBold(true);
    FButtonOK->setFont(bold);
    FResultLabel = new QLabel(QStringLiteral("Tüm terminallerinizde, açık olan Kalmora uygulamalarının kapatıldığından "
                                             "emin olup güncellemeyi başlatın."),
                              this);
    FResultLabel->setObjectName(QStringLiteral("ResultLabel"));
    FResultLabel->setWordWrap(true);
    colourLabel(FResultLabel, "#c40000");

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(FButtonOK);
    bottom->addWidget(FResultLabel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FFileListGrid);
    layout->addLayout(bottom);
    resize(560, sizeHint().height());
    connect(FButtonOK, &QPushButton::clicked, this, &TFUpdater::Button_OKClick);
}

// Both connections to this window are cut before the members go, so a late signal from the process
// cannot run InstallFinished on a window being destroyed.
TFUpdater::~TFUpdater()
{
    // A running install is root's now; it finishes on its own.
    if (FInstall)
        FInstall->disconnect(this);
}

// All rows change together, because one process installs the whole release and reports a single
// result.
void TFUpdater::SetRowsState(const QString &aState)
{
    for (int i = 0; i < FFileListGrid->rowCount(); ++i)
        FFileListGrid->item(i, 3)->setText(aState);
}

void TFUpdater::Button_OKClick()
{
    if (FState == TState::Running)
        return;
    // After a success the click only starts the program, if a starter was given, and closes the
    // dialog; it never installs again.
    if (FState == TState::AllSucceeded) {
        if (FStartProgram)
            FStartProgram();
        accept();
        return;
    }
    // Set before start(), because InstallFinished ignores calls outside Running and a failure to
    // start may be reported from within start() itself.
    FState = TState::Running;
    FButtonOK->setEnabled(false);
    // A retry gets a fresh process object, which replaces the one of the failed attempt.
    FInstall = std::make_unique<QProcess>();
    // Standard error stays apart from standard output, so that the reason shown after a failure
    // holds only what the child wrote as an error.
    FInstall->setProcessChannelMode(QProcess::SeparateChannels);
    connect(FInstall.get(), &QProcess::finished, this, &TFUpdater::InstallFinished);
    // QProcess sends no finished signal when the program cannot be started, so that case is passed
    // on by hand; otherwise the button would stay disabled. A crash does send finished and is left
    // to it.
    connect(FInstall.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart)
            InstallFinished(-1, QProcess::CrashExit);
    });
    FInstall->start(FInstallCommand.value(0), FInstallCommand.mid(1));
}

void TFUpdater::InstallFinished(int aExitCode, QProcess::ExitStatus aStatus)
{
    // Lets one run be settled only once, whichever signal arrives first.
    if (FState != TState::Running)
        return;
    const QString reason = FInstall ? QString::fromUtf8(FInstall->readAllStandardError()).trimmed() : QString();
    FButtonOK->setEnabled(true);
    // A crash may come with any exit code, so both values are tested. Every code but 0 is a
    // failure here, including the updater's 3 for no newer release.
    if (aStatus == QProcess::NormalExit && aExitCode == 0) {
        FState = TState::AllSucceeded;
        SetRowsState(kSucceeded);
        FButtonOK->setText(QStringLiteral("KAPAT"));
        colourLabel(FResultLabel, "#008040");
        FResultLabel->setText(QStringLiteral("Güncelleme başarılı.\nGüncel uygulama ile çalışmaya devam edebilirsiniz."));
        return;
    }
    FState = TState::SomeFailed;
    SetRowsState(kFailed);
    FButtonOK->setText(QStringLiteral("YENİDEN DENE"));
    colourLabel(FResultLabel, "#c40000");
    QString text = QStringLiteral("Güncellenemeyen uyglamalar var.\nTüm terminallerin kapalı olduğundan emin olup yeniden "
                                  "deneyin.");
    // The child's own message, when there is one, follows the general advice on a new line.
    if (!reason.isEmpty())
        text += u'\n' + reason;
    FResultLabel->setText(text);
}
