#pragma once

#include "common/Hook.h"
#include "db/LogItemDto.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class QLabel;
class QTreeWidget;

// "Log Sayfası": the lines of an operation log (in practice a failed schema
// upgrade), read-only, with saving to "DatabaseUpgradeLog.txt".
class TFLogPage : public QDialog {
    Q_OBJECT
    // The address of the log list to show, owned by the opener.
    Q_PROPERTY(quintptr LogListPointer READ LogListPointer WRITE SetLogListPointer)
    Q_PROPERTY(QString PanelTopCaption READ PanelTopCaption WRITE SetPanelTopCaption)

public:
    using TNameValuePairs = QList<QPair<QString, QVariant>>;

    explicit TFLogPage(QWidget *owner = nullptr);

    // Creates the window, writes each pair into the property of that name,
    // and shows it modally.
    static void Execute(QWidget *owner, const TNameValuePairs &pairs);

    quintptr LogListPointer() const { return m_logList; }
    void SetLogListPointer(quintptr value) { m_logList = value; }
    QString PanelTopCaption() const { return m_caption; }
    void SetPanelTopCaption(const QString &value) { m_caption = value; }

    // Fills the top panel and the list from the settings (done on show).
    void FillList();
    // "Logu Dosyaya Kaydet": writes one line per row to the log file in the
    // program's folder, tells where, and opens it. Raises Exception when the
    // file cannot be written.
    void SaveLogToFile();
    static QString LogFileName();
    // How the saved file is opened; the desktop's text viewer by default.
    // Default: the desktop's text viewer.
    static inline THook<std::function<void(const QString &)>> FileOpener;

    QTreeWidget *List() const { return m_list; }
    QLabel *TopPanel() const { return m_top; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    quintptr m_logList = 0;
    QString m_caption;
    QLabel *m_top;
    QTreeWidget *m_list;
};
