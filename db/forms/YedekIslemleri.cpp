/*
 * Lists the backups of the configured database, takes new ones, and restores from a listed row or
 * a chosen file. Each button's handler first asks MayBackup and then works with the configuration
 * that Settings loads on first use. FillList keeps the grid and m_list in step, so that a row
 * number in one is an index into the other. Both ways of restoring end in RestoreFile, which
 * closes the window after a successful restore.
 */
#include "db/forms/YedekIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "db/BackupDatabase.h"
#include "db/PgArchive.h"
#include "db/forms/FRestoreDatabase.h"
#include "db/connection/DBConnection.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFYedekIslemleri::TFYedekIslemleri(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Yedek İşlemleri"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    btnYedekAl = new QPushButton(QStringLiteral("Yedek Al"), this);
    btnGeriYukle = new QPushButton(QStringLiteral("Geri Yükle"), this);
    btnDosyadanYukle = new QPushButton(QStringLiteral("Dosyadan Yükle"), this);
    for (QPushButton *b : {btnYedekAl, btnGeriYukle, btnDosyadanYukle}) {
        b->setMinimumHeight(48);
        bar->addWidget(b);
    }
    bar->addStretch();
    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Kullanıcı"), QStringLiteral("Dosya")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->setVisible(false);
    layout->addLayout(bar);
    layout->addWidget(Grid);
    // Room for a date, a user and a backup's whole file name.
    resize(720, 420);
    connect(btnYedekAl, &QPushButton::clicked, this, &TFYedekIslemleri::YedekAl);
    connect(btnGeriYukle, &QPushButton::clicked, this, &TFYedekIslemleri::GeriYukle);
    connect(btnDosyadanYukle, &QPushButton::clicked, this, &TFYedekIslemleri::DosyadanYukle);
}

TFYedekIslemleri::~TFYedekIslemleri() = default;

bool TFYedekIslemleri::Execute()
{
    TFYedekIslemleri form;
    // Accepted comes from RestoreFile alone, so true means that a database was restored; closing
    // the window after only taking backups gives false.
    return form.exec() == QDialog::Accepted;
}

const TConnectionConfiguration *TFYedekIslemleri::Settings()
{
    // Loaded once and kept. A failed load shows its message and leaves m_settings empty, so the
    // next call tries again. The form owns the object, and callers must handle a null result.
    if (!m_settings) {
        try {
            m_settings = TDBConnection::LoadConnectionConfiguration();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    }
    return m_settings.get();
}

void TFYedekIslemleri::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FillList();
}

void TFYedekIslemleri::FillList()
{
    // Both are emptied before the settings are asked for, so without a configuration no row is
    // left that points to a missing entry.
    Grid->setRowCount(0);
    m_list.clear();
    const TConnectionConfiguration *s = Settings();
    if (!s)
        return;
    m_list = TFBackupDatabase::GetBackupList(*s);
    const QLocale turkish(QLocale::Turkish);
    Grid->setRowCount(m_list.size());
    for (int row = 0; row < m_list.size(); ++row) {
        const TBackupRecord &r = m_list.at(row);
        // Gives for example "05.03.2024 14:07:09".
        const QString when = r.DateTime.date().toString(QStringLiteral("dd.MM.yyyy")) + u' '
            + r.DateTime.time().toString(QStringLiteral("HH:mm:ss"));
        Grid->setItem(row, 0, new QTableWidgetItem(when));
        Grid->setItem(row, 1, new QTableWidgetItem(r.UserName));
        // Only the name is shown; the full path stays in m_list, where GeriYukle takes it from.
        Grid->setItem(row, 2, new QTableWidgetItem(QFileInfo(r.FileName).fileName()));
    }
    // Names are never cut: the columns take their texts, the window widens
    // to them as far as the screen allows.
    Grid->resizeColumnsToContents();
    // Needs the column widths that resizeColumnsToContents has just set. The scroll bar's width is
    // counted whether or not the bar is visible, so that its appearance does not cover a name.
    int genislik = 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < Grid->columnCount(); ++c)
        genislik += Grid->columnWidth(c);
    const QMargins kenar = layout()->contentsMargins();
    genislik += kenar.left() + kenar.right();
    // The window only grows here. With a frame of 1, a scroll bar of 16, columns adding up to 790
    // and margins of 9 on each side, the sum is 2 + 16 + 790 + 18 = 826: a window 720 wide goes to
    // 826, or to 800 where the screen offers no more.
    if (genislik > width()) {
        const QScreen *ekran = screen();
        resize(ekran ? std::min(genislik, ekran->availableGeometry().width()) : genislik, height());
    }
}

void TFYedekIslemleri::YedekAl()
{
    if (!MayBackup())
        return;
    const TConnectionConfiguration *s = Settings();
    if (!s)
        return;
    const QString file = TDatabaseBackup::NewBackupPath(TDatabaseBackup::BackupFolder());
    const bool taken = TFBackupDatabase::Execute(s, file, false, false, true, true);
    // Read again whatever the outcome, so the grid follows what GetBackupList finds now.
    FillList();
    // The run's window closes by itself: the user is told it ended well.
    if (taken)
        Tools::MessageDialog(QStringLiteral("Bilgi"),
                             QStringLiteral("Yedek alındı: %1").arg(QDir::toNativeSeparators(file)));
}

void TFYedekIslemleri::GeriYukle()
{
    if (!MayBackup())
        return;
    const QList<QTableWidgetItem *> selected = Grid->selectedItems();
    if (selected.isEmpty())
        return;
    // Selecting a row selects its cells, all with the same row number, so the first item is
    // enough.
    const int row = selected.first()->row();
    if (row < 0 || row >= m_list.size())
        return;
    // The row's own file: a safety backup lies beside the backup folder.
    RestoreFile(m_list.at(row).FileName);
}

void TFYedekIslemleri::DosyadanYukle()
{
    if (!MayBackup())
        return;
    QFileDialog dialog(this, QStringLiteral("Dosyadan Yükle"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Yedek Dosyaları (*%1)").arg(TPgArchive::Extension()));
    // Counts on the extension starting with a dot: ".abc" would give the filter "*.abc" and the
    // default suffix "abc".
    dialog.setDefaultSuffix(TPgArchive::Extension().mid(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    RestoreFile(dialog.selectedFiles().first());
}

// Turns the exception of the rights check into a message and false, so the handlers can simply
// return. The restores pass the same check as the backup.
bool TFYedekIslemleri::MayBackup()
{
    try {
        TDatabaseBackup::CheckUserMayBackup();
        return true;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return false;
    }
}

void TFYedekIslemleri::RestoreFile(const QString &fileName)
{
    const TConnectionConfiguration *s = Settings();
    if (!s)
        return;
    // The three flags ask for confirmation, automatic start and automatic close. With confirmation
    // on, an existing database is backed up before it is replaced. A refused or failed restore
    // leaves this window open.
    if (TFRestoreDatabase::Execute(s, fileName, true, true, true))
        accept();
}
