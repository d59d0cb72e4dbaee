/*
 * Shows the entries of an operation log as dated rows and writes the displayed rows to a text
 * file. Execute passes its input as Qt properties, which must be set before exec, because the show
 * event runs FillList and that reads the list address and the caption. The log is borrowed by
 * address, so it has to stay alive for as long as the window can be shown. SaveLogToFile works
 * from the rows of the tree, not from the log, and so writes what the last FillList put there.
 */
#include "db/forms/FLogPage.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An empty hook falls back to the desktop's own handler for the file.
const std::function<void(const QString &)> &fileOpener()
{
    static const std::function<void(const QString &)> varsayilan = [](const QString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    const std::function<void(const QString &)> &kurulu = *TFLogPage::FileOpener;
    return kurulu ? kurulu : varsayilan;
}

QString dateText(const QDateTime &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

TFLogPage::TFLogPage(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Log Sayfası"));
    resize(800, 500);
    auto *layout = new QVBoxLayout(this);
    m_top = new QLabel(this);
    m_top->setAlignment(Qt::AlignCenter);
    QFont f = m_top->font();
    f.setBold(true);
    m_top->setFont(f);
    layout->addWidget(m_top);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem Açıklaması")});
    m_list->header()->setSectionsClickable(false);
    m_list->setColumnWidth(0, 170);
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Logu Dosyaya Kaydet"), this);
    auto *exit = new QPushButton(QStringLiteral("Çıkış"), this);
    save->setObjectName(QStringLiteral("btnKaydet"));
    exit->setObjectName(QStringLiteral("btnCikis"));
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    // Qt does not support exceptions leaving a slot, so a failed save ends here as a message and
    // the window stays open.
    connect(save, &QPushButton::clicked, this, [this] {
        try {
            SaveLogToFile();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFLogPage::Execute(QWidget *owner, const TNameValuePairs &pairs)
{
    TFLogPage form(owner);
    // The names must be those of the declared properties, LogListPointer and PanelTopCaption;
    // setProperty stores any other name as a dynamic property, which FillList does not read.
    for (const auto &p : pairs)
        form.setProperty(p.first.toUtf8().constData(), p.second);
    form.setWindowState(Qt::WindowNoState);
    form.exec();
}

void TFLogPage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once for a window; FillList clears the list first, so the
    // rows are not doubled.
    FillList();
}

void TFLogPage::FillList()
{
    m_top->setText(m_caption);
    m_list->clear();
    // The property carries the address as a number. Zero means no log: the caption is still set
    // and the list stays empty.
    const auto *log = reinterpret_cast<const TLogList *>(m_logList);
    if (!log)
        return;
    for (const TLogItemDto &item : *log) {
        auto *row = new QTreeWidgetItem(m_list, {dateText(item.LogDate), item.Description});
        QStyle::StandardPixmap icon;
        switch (item.LogType) {
        case ltSuccess: icon = QStyle::SP_DialogApplyButton; break;
        case ltError: icon = QStyle::SP_MessageBoxCritical; break;
        case ltWarning: icon = QStyle::SP_MessageBoxWarning; break;
        // The row already belongs to the tree through its parent argument, so continue leaves out
        // the icon and not the row.
        default: continue;
        }
        row->setIcon(0, style()->standardIcon(icon));
    }
}

QString TFLogPage::LogFileName()
{
    // The name is appended without a separator, so the folder path has to end with one.
    return Tools::GetProgramDataPath() + QStringLiteral("DatabaseUpgradeLog.txt");
}

void TFLogPage::SaveLogToFile()
{
    QStringList lines;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_list->topLevelItem(i);
        QString text = row->text(0) + QLatin1Char(' ') + row->text(1);
        // Line breaks are deleted, not replaced, to keep one line per row: "a\r\nb" is written as
        // "ab".
        text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        lines << text;
    }
    const QString path = LogFileName();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
    // A text file for Windows-era viewers: Turkish code page, CR LF.
    const QByteArray bytes = TextCodec::toWindows1254(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // A short count is treated as a failure, just like the -1 of a write error.
    if (file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(path, file.errorString()));
    // Closed before the viewer is started, so that buffered text is in the file when it is read.
    file.close();
    Tools::MessageDialog(QStringLiteral("Uyarı"), path + QStringLiteral(" kaydedildi"));
    if (fileOpener())
        fileOpener()(path);
}
