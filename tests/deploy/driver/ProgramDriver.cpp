// Loaded into the real program by the package tests, never shipped:
//   QT_QPA_GENERIC_PLUGINS=kalmoradriver QT_PLUGIN_PATH=<this plugin's folder>
// It answers the first start's set-up messages, logs the initial user in
// through the login window's own fields and button, and ends the program
// once the main window shows. Each step is a line on standard output
// ("kalmora-driver: ..."); a window it does not expect ends the program with
// its title and text, so the test fails at once instead of hanging.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// The first start's messages, by title and the beginning of their text.
const char *const kExpected[][2] = {
    {"Kurulum", "Kalmora bu bilgisayarda ilk kez"},
    {"Uyarı", "Başlangıç Verileri Oluşturulacak"},
    {"Mesaj", "Veritabanı Şeması ve Nesneleri Oluşturuldu"},
    {"Uyarı", "Ayarlar Saklandı"},
};

class TProgramDriver : public QObject {
public:
    TProgramDriver()
    {
        FSince.start();
        connect(&FTimer, &QTimer::timeout, this, &TProgramDriver::Look);
        FTimer.start(5);
    }

private:
    static void Say(const QString &aLine)
    {
        std::printf("kalmora-driver: %s\n", aLine.toUtf8().constData());
        std::fflush(stdout);
    }
    [[noreturn]] static void End(int aCode, const QString &aLine)
    {
        Say(aLine);
        // The program's own shut-down asks first; a test run has nothing to keep.
        ::_exit(aCode);
    }

    static QString TextOf(QWidget *aWindow)
    {
        if (auto *box = qobject_cast<QMessageBox *>(aWindow))
            return box->text();
        QString text;
        for (QLabel *l : aWindow->findChildren<QLabel *>())
            text += l->text();
        return text;
    }

    void Look()
    {
        if (FSince.elapsed() > 10 * 60 * 1000)
            End(3, QStringLiteral("TIMEOUT"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("TFMain"))
                End(0, QStringLiteral("MAIN %1").arg(w->windowTitle()));
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->property("kalmoraDriven").toBool())
            return;
        modal->setProperty("kalmoraDriven", true);
        auto *login = modal->objectName() == QLatin1String("FGiris") ? modal : modal->findChild<QWidget *>(QStringLiteral("FGiris"));
        if (login) {
            auto *user = login->findChild<QComboBox *>(QStringLiteral("lcbKullanici"));
            auto *password = login->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifresi"));
            auto *button = login->findChild<QAbstractButton *>(QStringLiteral("btnGiris"));
            if (!user || !password || !button)
                End(5, QStringLiteral("LOGIN WINDOW WITHOUT ITS FIELDS"));
            Say(QStringLiteral("LOGIN %1").arg(FSince.elapsed()));
            user->setEditText(QStringLiteral("norvik"));
            password->clear();
            QTimer::singleShot(0, button, &QAbstractButton::click);
            // Shown again: refused.
            QTimer::singleShot(0, this, [modal] { modal->setProperty("kalmoraDriven", false); });
            if (++FLogins > 1)
                End(6, QStringLiteral("LOGIN REFUSED"));
            return;
        }
        if (modal->objectName() == QLatin1String("TFSozlesme")) {
            for (QRadioButton *r : modal->findChildren<QRadioButton *>())
                if (r->text().startsWith(QStringLiteral("Sözleşmedeki tüm maddeleri kabul")))
                    r->click();
            for (QPushButton *b : modal->findChildren<QPushButton *>())
                if (b->text().startsWith(QStringLiteral("İl&eri")))
                    QTimer::singleShot(0, b, &QAbstractButton::click);
            Say(QStringLiteral("AGREEMENT"));
            return;
        }
        const QString seen = modal->windowTitle() + u'|' + TextOf(modal);
        for (const auto &[title, text] : kExpected) {
            if (modal->windowTitle() != QString::fromUtf8(title) || !TextOf(modal).contains(QString::fromUtf8(text)))
                continue;
            Say(QStringLiteral("ANSWERED %1").arg(seen));
            QAbstractButton *chosen = nullptr;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                for (QAbstractButton *b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::YesRole || (!chosen && box->buttonRole(b) == QMessageBox::AcceptRole))
                        chosen = b;
            }
            if (!chosen) {
                const auto buttons = modal->findChildren<QPushButton *>();
                chosen = buttons.isEmpty() ? nullptr : buttons.first();
            }
            if (chosen)
                QTimer::singleShot(0, chosen, &QAbstractButton::click);
            else if (auto *d = qobject_cast<QDialog *>(modal))
                d->accept();
            return;
        }
        End(4, QStringLiteral("UNEXPECTED %1").arg(seen));
    }

    QTimer FTimer;
    QElapsedTimer FSince;
    int FLogins = 0;
};

} // namespace

class TProgramDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")
public:
    QObject *create(const QString &, const QString &) override { return new TProgramDriver; }
};

#include "ProgramDriver.moc"
