#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

// "Veritabanı Şema Farklılıkları": how the database differs from the entity
// model, and the statements that would bring it up to date. Read-only.
class TFVeritabaniSemaFarklari : public QDialog {
    Q_OBJECT

public:
    explicit TFVeritabaniSemaFarklari(QWidget *parent = nullptr);

    // Creates, fills and shows the window modally. Null lists give no rows.
    static bool Execute(const QStringList *warnings, const QStringList *errors, const QStringList *actions,
                        const QStringList *updateSql);

    void Fill(const QStringList *warnings, const QStringList *errors, const QStringList *actions,
              const QStringList *updateSql);
    // "Kopyala": the active page's content to the clipboard.
    void CopyToClipboard();
    // The text "Kopyala" puts on the clipboard for the active page.
    QString CopyText() const;

    QTabWidget *Pages() const { return m_pages; }
    QTreeWidget *List() const { return m_list; }
    QPlainTextEdit *SqlMemo() const { return m_sql; }

private:
    QTabWidget *m_pages;
    QTreeWidget *m_list;
    QPlainTextEdit *m_sql;
};
