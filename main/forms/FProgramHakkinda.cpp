/*
 * Builds a small dialog with two tabs, one of program and pharmacy data and one with the legal
 * notice, above a single close button. All values are read once in the constructor, so an open
 * dialog doesn't follow later changes. The version text comes from a static method, which other
 * code can call without creating the dialog.
 */
#include "main/forms/FProgramHakkinda.h"

#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/connection/DBConnection.h"
#include "main/forms/FDuyuru.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TFProgramHakkinda::TFProgramHakkinda(QWidget *aParent) : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Program Hakkında"));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto *info = new QWidget(tabs);
    auto *form = new QFormLayout(info);
    FVersiyon = new QLabel(VersiyonMetni(), info);
    form->addRow(QStringLiteral("Versiyon"), FVersiyon);
    QString eczaci, eczane;
    // Without loaded pharmacy parameters both texts stay empty, but their rows are still shown.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        eczaci = p->EczaciAdi + u' ' + p->EczaciSoyadi;
        eczane = p->EczaneAdi;
    }
    FKullanici = new QLabel(eczaci, info);
    form->addRow(QStringLiteral("Kullanici Adi"), FKullanici);
    FFirma = new QLabel(eczane, info);
    form->addRow(QStringLiteral("Firma Adı"), FFirma);
    const QString site = Tools::ReadProgramAyarIni(QStringLiteral("WebSitesiAdresi")).trimmed();
    // A missing or blank setting leaves the row out altogether.
    if (!site.isEmpty()) {
        // The address is escaped because it lands inside HTML: an "&" in it becomes "&amp;" and
        // cannot break the tag.
        auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()), info);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // QLabel opens no link by itself here; it only emits the signal, and the handler does the
        // opening.
        connect(link, &QLabel::linkActivated, this, [](const QString &aLink) { OpenWithHtmlFileHandler(aLink); });
        form->addRow(QString(), link);
    }
    tabs->addTab(info, QStringLiteral("Program"));

    auto *notice = new QPlainTextEdit(tabs);
    notice->setReadOnly(true);
    notice->setPlainText(QStringLiteral(
        "Bu program telif hakları ile korunmaktadır. Programın tamamı ya da bir bölümü izinsiz olarak "
        "çoğaltılamaz, dağıtılamaz ve değiştirilemez. Program olduğu gibi sunulur; kullanımından doğan "
        "sonuçlardan kullanıcı sorumludur."));
    tabs->addTab(notice, QStringLiteral("Yasal Uyarı"));

    auto *buttons = new QDialogButtonBox(this);
    // The reject role makes the box emit rejected, which closes the dialog.
    buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TFProgramHakkinda::VersiyonMetni()
{
    return Tools::GetApplicationVersionAndDateTime() + QStringLiteral(" - ") + QString::number(TDBConnection::ExeDBVersion);
}
