/*
 * Shows schema differences on one tab and the update statements on another, and copies the active
 * tab's content to the clipboard. Execute builds the form, lets Fill turn the string lists into
 * rows and text, and runs it modally. Copying reads the widgets and not the lists, so the lists
 * are needed only during Fill.
 */
#include "db/forms/FVeritabaniSemaFarklari.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TFVeritabaniSemaFarklari::TFVeritabaniSemaFarklari(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Veritabanı Şema Farklılıkları"));
    resize(800, 500);
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Tipi"), QStringLiteral("Açıklaması")});
    m_sql = new QPlainTextEdit;
    m_sql->setReadOnly(true);
    m_sql->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sql->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sql->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The tab widget takes ownership of both pages, which were created without a parent. The first
    // one added is the page shown on opening.
    m_pages->addTab(m_list, QStringLiteral("Şema"));
    m_pages->addTab(m_sql, QStringLiteral("Update Sql"));
    layout->addWidget(m_pages);
    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(QStringLiteral("Kopyala"), this);
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    copy->setObjectName(QStringLiteral("btnKopyala"));
    close->setObjectName(QStringLiteral("btnKapat"));
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &TFVeritabaniSemaFarklari::CopyToClipboard);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFVeritabaniSemaFarklari::Execute(const QStringList *warnings, const QStringList *errors,
                                       const QStringList *actions, const QStringList *updateSql)
{
    TFVeritabaniSemaFarklari form;
    form.Fill(warnings, errors, actions, updateSql);
    form.exec();
    // The result does not depend on how the window was closed; it only informs.
    return true;
}

void TFVeritabaniSemaFarklari::Fill(const QStringList *warnings, const QStringList *errors,
                                    const QStringList *actions, const QStringList *updateSql)
{
    m_list->clear();
    // Rows come in the order of the calls below. Two warnings, a null error list and one action
    // give three rows: "Uyarı", "Uyarı", "İşlem".
    const auto add = [this](const QStringList *lines, const QString &kind) {
        if (!lines)
            return;
        for (const QString &line : *lines)
            new QTreeWidgetItem(m_list, {kind, line});
    };
    add(warnings, QStringLiteral("Uyarı"));
    add(errors, QStringLiteral("Hata"));
    add(actions, QStringLiteral("İşlem"));
    // A null list also empties the page, so a repeated Fill leaves no old statements behind.
    m_sql->setPlainText(updateSql ? updateSql->join(QLatin1Char('\n')) : QString());
}

QString TFVeritabaniSemaFarklari::CopyText() const
{
    if (m_pages->currentWidget() == m_sql)
        return m_sql->toPlainText();
    QString text;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_list->topLevelItem(i);
        // Each row, the last included, ends in CR LF, as in "Hata - " followed by the description.
        // The text is therefore empty exactly when the list has no rows.
        text += row->text(0) + QStringLiteral(" - ") + row->text(1) + QStringLiteral("\r\n");
    }
    return text;
}

void TFVeritabaniSemaFarklari::CopyToClipboard()
{
    const QString text = CopyText();
    // An empty list leaves the clipboard as it was. The test covers the list page only; the SQL
    // page's text is copied even when empty.
    if (m_pages->currentWidget() == m_list && text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
}
