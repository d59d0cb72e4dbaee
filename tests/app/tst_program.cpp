// The program block on an empty data folder: set-up creates the local
// cluster and the database, the login window lets the initial user in, the
// main window shows the menu the user's rights allow (also after a change of
// user), one login per user holds across processes, and closing asks first
// and then runs its steps in order.

#include "app/KalmoraProgram.h"
#include "transfer/DataAktarimDM.h"
#include "common/MedulaPipe.h"
#include "main/GirisIsleri.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "db/forms/YedekIslemleri.h"
#include "main/KullaniciKilidi.h"
#include "main/MainMenu.h"
#include "main/forms/FGiris.h"
#include "main/forms/FKullanici.h"
#include "main/forms/FRol.h"
#include "main/forms/FMain.h"
#include "main/forms/FProgramAyar.h"
#include "main/forms/FNews.h"
#include "transfer/forms/FDataAktarimMain.h"
#include "main/News.h"
#include "main/NorvikApiService.h"
#include "common/ToolsVersion.h"
#include "tests/app/ProgramFolder.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/NewsStream.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"
#include "common/ToolsSettings.h"
#include "platform/dbserver/LocalCluster.h"
#include "platform/orm/Statement.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QThread>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

// A product list of the selection subsystem, as the menu opens it.
class TFTestStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    using TFRepoSecim::TFRepoSecim;
    void LoadBrowseList(bool) override {}
};

namespace {

// Answers the modal windows of the program's start, use and close: the login
// window with the next queued user and password (none queued: "Vazgeç"), each
// message of Messages with the next queued button ("Yes", "No", "OK") or
// Yes/OK. The guard fails the test on any other.
class TModalDriver : public QObject {
public:
    QList<QPair<QString, QString>> Logins;
    QStringList Answers;
    QStringList Seen; // "title|text" of every message, "login" for each login window

    // The messages these tests meet, by title and text.
    static inline const QList<QPair<QString, QString>> Messages{
        {QStringLiteral("Kurulum"), QStringLiteral("Kalmora bu bilgisayarda ilk kez çalışıyor")},
        // A fresh machine's new database: its schema and start data, the settings file written.
        {QStringLiteral("Uyarı"), QStringLiteral("Başlangıç Verileri Oluşturulacak! Bu İşlem Biraz Zaman Alabilir!")},
        {QStringLiteral("Mesaj"), QStringLiteral("Veritabanı Şeması ve Nesneleri Oluşturuldu!")},
        {QStringLiteral("Uyarı"), QStringLiteral("Ayarlar Saklandı!")},
        {QStringLiteral("Uyarı"), QStringLiteral(" adlı kullanıcı zaten bağlı. Farklı bir Kullanıcı Adı ile giriniz.")},
        {QStringLiteral("Uyarı"), QStringLiteral("Bu bölümü kullanmadan önce KAREKODLU STOK SAYIMI yapılmalıdır!")},
        {QStringLiteral("Uyarı"), QStringLiteral("Deaktivasyon işleminin geri dönüşü yoktur.!")},
        {QStringLiteral("Onay"), QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?")},
        {QStringLiteral("Onay"), QStringLiteral("Norvik Kalmora Kapatılacaktır! Onaylıyormusunuz?")}};

    TModalDriver() { Resume(); }
    ~TModalDriver() override { Pause(); }

    // A test that answers its own dialogs stops the driver meanwhile.
    void Pause() { FAnswers.reset(); }
    void Resume()
    {
        if (FAnswers)
            return;
        FAnswers = std::make_unique<kalmora::test::TDialogAnswers>();
        const auto drive = [this](QWidget *modal) { Drive(modal); };
        FAnswers->expectEveryWindow<TFGiris>(QStringLiteral("Norvik Yazılım"), drive);
        for (const auto &[title, text] : Messages)
            FAnswers->expectEvery(title, text, drive);
    }

    void Drive(QWidget *modal)
    {
        if (auto *login = qobject_cast<TFGiris *>(modal)) {
            if (login->property("driven").toBool() || Logins.isEmpty()) {
                login->btnKapat->click(); // a refused login, or none wanted: give up
                return;
            }
            login->setProperty("driven", true);
            Seen << QStringLiteral("login");
            const auto [user, password] = Logins.takeFirst();
            login->lcbKullanici->setEditText(user);
            login->edtKullaniciSifresi->setText(password);
            QTimer::singleShot(0, login, [this, login] {
                login->btnGiris->click();
                if (login->isVisible())
                    Drive(login); // refused: give up
            });
            return;
        }
        if (modal->property("driven").toBool())
            return;
        modal->setProperty("driven", true);
        QString text;
        for (QLabel *l : modal->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                text += l->text();
        Seen << modal->windowTitle() + u'|' + text;
        const QString answer = Answers.isEmpty() ? QString() : Answers.takeFirst();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The interaction's questions: buttons told apart by their role.
            const QMessageBox::ButtonRole wanted = answer == QLatin1String("No") ? QMessageBox::NoRole
                : answer == QLatin1String("OK")                                  ? QMessageBox::AcceptRole
                                                                                 : QMessageBox::YesRole;
            QAbstractButton *chosen = nullptr;
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == wanted || (!chosen && box->buttonRole(b) == QMessageBox::AcceptRole))
                    chosen = b;
            if (!chosen && !box->buttons().isEmpty())
                chosen = box->buttons().first();
            if (chosen)
                QTimer::singleShot(0, chosen, &QAbstractButton::click);
            return;
        }
        QPushButton *button = nullptr;
        for (const QString &name : {answer, QStringLiteral("Yes"), QStringLiteral("OK")}) {
            if (!name.isEmpty() && (button = modal->findChild<QPushButton *>(name)))
                break;
        }
        if (!button) {
            const auto buttons = modal->findChildren<QPushButton *>();
            button = buttons.isEmpty() ? nullptr : buttons.first();
        }
        if (button)
            QTimer::singleShot(0, button, &QPushButton::click);
        else if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    }

private:
    std::unique_ptr<kalmora::test::TDialogAnswers> FAnswers;

public:
    bool SawText(const QString &aText) const
    {
        for (const QString &s : Seen)
            if (s.contains(aText))
                return true;
        return false;
    }
};

// Notes the web pages the program asks the desktop to open.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void open(const QUrl &aUrl) { Urls << aUrl; }
};

// A window of a later subsystem that asks before it closes with unsaved changes.
class TAskingWindow : public QWidget {
public:
    static inline QStringList *Log = nullptr;
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent *aEvent) override
    {
        if (Log)
            *Log << QStringLiteral("save prompt");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Onay"),
                        QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.exec();
        aEvent->accept();
    }
};

QSet<QString> visibleCodedItems(TFMain &aMain)
{
    QSet<QString> r;
    for (const TMainMenuItem &i : MainMenu::Items())
        if (!i.SectionCode.isEmpty() && aMain.MenuItem(i.Name)->isVisible())
            r.insert(i.Name);
    return r;
}

} // namespace

class tst_Program : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    QTemporaryDir m_dir;
    std::unique_ptr<TModalDriver> m_driver;
    std::unique_ptr<TKalmoraProgram> m_program;

    // A whole number from the program's database.
    static int m_db_count(const QString &aSql, const QVariantList &aParams)
    {
        QSqlQuery q = kalmora::orm::ExecuteStatement(TDBConnection::GetInstance().Connection()->Database(), aSql,
                                                     aParams);
        return q.next() ? q.value(0).toInt() : 0;
    }

    TFMain *startProgram()
    {
        m_program = std::make_unique<TKalmoraProgram>();
        TFMain *main = m_program->Start();
        // A new user opens the retail list at login (its "PerOnStart"): the
        // cases here start from an empty desk.
        if (main) {
            QCoreApplication::processEvents();
            main->MdiArea()->closeAllSubWindows();
            QCoreApplication::processEvents();
        }
        return main;
    }

    // A user of the normal role with no rights but the given full codes.
    void makeUser(const QString &aKod, const QString &aSifre, const QStringList &aRights)
    {
        TKullaniciService kullanicilar;
        TKullanici *k = nullptr;
        for (TKullanici *each : kullanicilar.GetAllList())
            if (each->Kod() == aKod)
                k = each;
        if (!k) {
            TRol *normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"));
            QVERIFY(normal);
            kullanicilar.New();
            k = kullanicilar.Entity();
            k->SetKod(aKod);
            k->SetAdi(aKod);
            k->SetDurum(true);
            k->SetRol(normal);
            KullaniciSifresiniAta(*k, aSifre);
            kullanicilar.Save();
            TRolYetkiService rolYetkileri;
            TKullaniciYetkiService kullaniciYetkileri;
            TYetkiManager::GetInstance().KullaniciyaRolYetkileriniVer(k->Id(), normal->Id(), rolYetkileri,
                                                                     kullaniciYetkileri);
        }
        // The rights themselves in two statements.
        auto c = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
        c->Connect();
        c->Exec(QStringLiteral("UPDATE YETKI SET YETKILI = 'F' WHERE KULLANICI_ID = $1"), {k->Id()});
        for (const QString &code : aRights)
            c->Exec(QStringLiteral("UPDATE YETKI SET YETKILI = 'T' WHERE KULLANICI_ID = $1 AND KOD = $2"),
                    {k->Id(), code});
    }

private slots:
    void initTestCase()
    {
        if (kalmora::platform::LocalCluster::serverBinDir().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        QVERIFY(kalmora::test::UseFreshMachine(m_dir, m_kancalar));
        m_driver = std::make_unique<TModalDriver>();
    }

    // A fresh machine: set-up creates everything, the initial user logs in.
    void firstStartInSetupMode()
    {
        TAppManager::GetInstance().SetIsInSetupMode(true);
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        TFMain *main = startProgram();
        QVERIFY2(main, qPrintable(m_driver->Seen.join(u'\n')));
        // A first start explains the set-up; it is no error.
        QVERIFY2(m_driver->SawText(QStringLiteral("Kurulum|")), qPrintable(m_driver->Seen.join(u'\n')));
        for (const QString &seen : std::as_const(m_driver->Seen))
            QVERIFY2(!seen.startsWith(QStringLiteral("Hata|")), qPrintable(seen));
        QCOMPARE(m_program->Steps(), (QStringList{"Splash", "Updater", "DataModules", "DatabaseChecks", "Login",
                                                   "MainWindow"}));
        // The data-transfer data module lives beside the main data module.
        QVERIFY(dynamic_cast<TDataAktarimDM *>(m_program->DataAktarimDM()));
        QVERIFY(main->isVisible());
        QVERIFY(main->PipeServer()->Active()); // listens once shown
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("norvik"));
        QVERIFY(main->StatusText().endsWith(QStringLiteral("Kullanıcı : norvik")));
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Norvik Kalmora - ")));
        QVERIFY(main->windowTitle().contains(QStringLiteral(" - norvik - ")));
        // Every command exists; the super user sees every coded item.
        for (const TMainMenuItem &i : MainMenu::Items())
            QVERIFY2(main->MenuItem(i.Name), qPrintable(i.Name));
        QCOMPARE(visibleCodedItems(*main).size(), 65); // e-documents: not used by default
        QVERIFY(!main->MenuItem(QStringLiteral("btnEBelgeYonetimi"))->isVisible());
        QCOMPARE(main->bmbToolbar()->windowTitle(), QStringLiteral("Hızlı Erişim"));
        TFGiris login;
        QVERIFY(login.lcbKullanici->findText(QStringLiteral("norvik")) >= 0); // the active users by code
        // A window not registered is disabled, and opens once registered.
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokSec"));
        QAction *stokSec = main->MenuItem(QStringLiteral("miUrunTanimlari"));
        QVERIFY(!stokSec->isEnabled());
        // The quick item of a registered window is enabled (the prescription window).
        QVERIFY(main->QuickItem(QStringLiteral("miReceteliSatislar2"))->isEnabled());
        TWindowRegistry::Instance().Register(QStringLiteral("TFStokSec"),
                                             [](QWidget *aOwner, const TFormParameters &aParameters) {
                                                 auto w = std::make_unique<TFTestStokSec>(aOwner);
                                                 TFRepoForm::SetFormParameters(w.get(), aParameters);
                                                 return std::unique_ptr<QWidget>(std::move(w));
                                             });
        QVERIFY(stokSec->isEnabled());
        stokSec->trigger();
        QCOMPARE(main->MdiArea()->subWindowList().size(), 1);
        main->MdiArea()->closeAllSubWindows();
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokSec"));
        // The price tools are registered by the wiring: their items are
        // enabled (the price-file writer only in service mode) and the
        // official update opens as a window of the main area.
        for (const char *item : {"miIEGMIlaclariniGuncelle", "btnKdvDegisim", "btnUrunResimleriniIndir"})
            QVERIFY2(main->MenuItem(QString::fromLatin1(item))->isEnabled(), item);
        main->MenuItem(QStringLiteral("miIEGMIlaclariniGuncelle"))->trigger();
        QCOMPARE(main->MdiArea()->subWindowList().size(), 1);
        QVERIFY(main->MdiArea()->subWindowList().first()->widget()->inherits("TFiegmGuncelle"));
        main->MdiArea()->closeAllSubWindows();
        QVERIFY(main->MdiArea()->subWindowList().isEmpty());
        // The service menu's schema check and the news flag of the user.
        QCOMPARE(TFMain::SchemaCheck(nullptr, nullptr, nullptr), dbcrDatabaseSchemaValid);
        QVERIFY(!main->NewsGosterildi());
        main->SetNewsGosterildi(true);
        QVERIFY(main->NewsGosterildi());
    }

    // The same user cannot log in twice, not even from another process.
    void oneLoginPerUser()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        const QString connectionString = TDBConnection::GetInstance().ConnectionString();
        const int id = TAppManager::GetInstance().AktifKullanici()->Id();
        TKullaniciKilidi second(connectionString, id);
        QVERIFY(!second.Al());

        // Another process asks for the lock of norvik: refused while this copy holds it.
        const QString psql = kalmora::platform::LocalCluster::serverBinDir() + QStringLiteral("/psql");
        auto settings = TDBConnection::LoadConnectionConfiguration();
        QVERIFY(settings);
        auto otherProcess = [&](int aUserId) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            const auto endpoint = TConnectionConfiguration::ResolveServer(settings->ServerAddress());
            env.insert(QStringLiteral("PGHOST"), endpoint.Host);
            env.insert(QStringLiteral("PGPORT"), QString::number(endpoint.Port));
            env.insert(QStringLiteral("PGUSER"), settings->Username());
            env.insert(QStringLiteral("PGPASSWORD"), settings->Password());
            env.insert(QStringLiteral("PGDATABASE"), TDataConnection::ServerDatabaseName(settings->DatabaseName()));
            p.setProcessEnvironment(env);
            p.start(psql, {QStringLiteral("-tAc"), QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)")
                                                        .arg(TKullaniciKilidi::KilitAlani)
                                                        .arg(aUserId)});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        };
        QCOMPARE(otherProcess(id), QStringLiteral("f"));
        QCOMPARE(otherProcess(id + 1000), QStringLiteral("t")); // another user logs in elsewhere

        // The login window refuses him with the message of the window.
        m_driver->Seen.clear();
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        QVERIFY(!TFGiris::Execute());
        QVERIFY2(m_driver->SawText(QStringLiteral("norvik adlı kullanıcı zaten bağlı. Farklı bir Kullanıcı Adı ile giriniz.")),
                 qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("norvik"));
    }

    // The news service answers a news file: it is kept, the window opens once
    // for the user and reloads while open; an error page changes nothing.
    // The price check and the quick price change open from their menu items
    // as the main window's children.
    void priceToolsOpenFromTheirItems()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        for (const char *item : {"miFiyatGor", "miHizliFiyatDegisikligi"}) {
            QAction *action = main->MenuItem(QString::fromLatin1(item));
            QVERIFY2(action->isEnabled(), item);
            action->trigger();
            QCOMPARE(main->MdiArea()->subWindowList().size(), 1);
            main->MdiArea()->closeAllSubWindows();
            QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
        }
    }

    // The count warning of the coloured-prescription stock and the stock
    // amnesty: "&Yapmadım" opens the maker's counting page (for the first
    // only), "&Yaptım" warns once more, with the help desk's address.
    void countWarning_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("questions");
        QTest::newRow("coloured, not counted") << "miRReceteStokDuzenleme" << QList<int>{mrNo}
                                               << QStringList{"http://127.0.0.1:9/site/haberler/sayim_giris.htm"} << 1;
        QTest::newRow("amnesty, not counted") << "miStokAffiIslemleri" << QList<int>{mrNo} << QStringList() << 1;
        QTest::newRow("counted, then given up") << "miRReceteStokDuzenleme" << QList<int>{mrYes, mrCancel}
                                                << QStringList() << 2;
    }
    void countWarning()
    {
        QFETCH(QString, item);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, pages);
        QFETCH(int, questions);
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        Tools::WriteProgramAyarIni(QStringLiteral("WebSitesiAdresi"), QStringLiteral("http://127.0.0.1:9/site/"));
        Tools::WriteProgramAyarIni(QStringLiteral("ItsYardimMasasiEPosta"), QStringLiteral("yardim@example.org"));
        TUrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
        // The warning comes only before a window that is there: a stand-in.
        const QString pencere = item == QLatin1String("miStokAffiIslemleri") ? QStringLiteral("TFStokAffiIslemleri")
                                                                               : QStringLiteral("TFRenkliReceteStokKontrol");
        THookRegistration kayit = TWindowRegistry::Instance().Install(
            pencere, [](QWidget *aOwner, const TFormParameters &) { return std::make_unique<QWidget>(aOwner); });
        kalmora::test::TRecordedInteraction recorded;
        recorded.Record->Answers.assign(answers.cbegin(), answers.cend());
        main->RunItem(item);
        kayit.Reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        Tools::WriteProgramAyarIni(QStringLiteral("WebSitesiAdresi"), QString());
        Tools::WriteProgramAyarIni(QStringLiteral("ItsYardimMasasiEPosta"), QString());

        const QStringList asked = recorded.Record->Texts(QStringLiteral("question"));
        QCOMPARE(asked.size(), questions);
        QCOMPARE(asked.first(), QStringLiteral("Uyarı|Bu bölümü kullanmadan önce KAREKODLU STOK SAYIMI yapılmalıdır!\r\n"
                                               "Stok sayımı yaptınız mı?"));
        if (questions > 1)
            QVERIFY2(asked.at(1).contains(QStringLiteral("Hatalı işlenen karekodları açıklamasıyla birlikte İTS yardım "
                                                         "masasının e-posta adresine (yardim@example.org) "
                                                         "bildirebilirsiniz.")),
                     qPrintable(asked.at(1)));
        QStringList opened;
        for (const QUrl &u : std::as_const(recorder.Urls))
            opened << u.toString();
        QCOMPARE(opened, pages);
        QVERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    // A command that cannot do anything here is disabled: no silent click, no
    // warning before a window that is not there.
    void commandsWithoutTheirWindowAreDisabled_data()
    {
        QTest::addColumn<QString>("item");
        for (const char *item :
             {"miEcpIlacPlatformu", "miTskReceteGirisi", "miRenkliRecete", "miReceteTevziSistemi",
              "miOdenecekKdvHesaplama", "miGelirGiderSimulasyonu", "miYeniProgramEkleme", "miYeniNeVar",
              "miYeniVersiyonKontrolu", "miNorvikDestek"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }

    void commandsWithoutTheirWindowAreDisabled()
    {
        QFETCH(QString, item);
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QVERIFY(!main->MenuItem(item)->isEnabled());
        const int seen = m_driver->Seen.size();
        main->RunItem(item);
        QCOMPARE(m_driver->Seen.size(), seen);
    }

    // The coloured-prescription stock control's item opens its window after
    // the count warning and the irreversibility warning.
    void colouredStockControlOpensItsWindowAfterTheCountWarning()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QAction *renkli = main->MenuItem(QStringLiteral("miRReceteStokDuzenleme"));
        QVERIFY(renkli->isEnabled());
        m_driver->Answers = {QStringLiteral("Yes"), QStringLiteral("OK")};
        const int seen = m_driver->Seen.size();
        renkli->trigger();
        QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(m_driver->Seen.size(), seen + 2);
        QVERIFY(m_driver->Seen.at(seen).contains(QStringLiteral("KAREKODLU STOK SAYIMI")));
        QWidget *pencere = main->MdiArea()->subWindowList().first()->widget();
        QVERIFY(pencere);
        QCOMPARE(QString::fromLatin1(pencere->metaObject()->className()), QStringLiteral("TFRenkliReceteStokKontrol"));
        QCOMPARE(pencere->windowTitle(), QStringLiteral("Renkli Reçete Stok Kontrol İşlemleri"));
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    // "Özel Sigorta Aktarımı" opens its dialog.
    void insurerImportOpensItsWindow()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QAction *ozel = main->MenuItem(QStringLiteral("miOzelSigortaAktarimi"));
        QVERIFY(ozel->isEnabled());
        ozel->trigger();
        QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
        QWidget *pencere = main->MdiArea()->subWindowList().first()->widget();
        QVERIFY(pencere);
        QCOMPARE(QString::fromLatin1(pencere->metaObject()->className()), QStringLiteral("TFOzelSigortaAktarimi"));
        QCOMPARE(pencere->windowTitle(), QStringLiteral("Özel Sigorta Aktarımı"));
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    // The stock amnesty's item is on and opens its window after the two warnings.
    void amnestyOpensItsWindow()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QAction *affi = main->MenuItem(QStringLiteral("miStokAffiIslemleri"));
        QVERIFY(affi->isEnabled());
        m_driver->Answers = {QStringLiteral("Yes"), QStringLiteral("OK")};
        affi->trigger();
        QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
        QWidget *pencere = main->MdiArea()->subWindowList().first()->widget();
        QVERIFY(pencere);
        QCOMPARE(QString::fromLatin1(pencere->metaObject()->className()), QStringLiteral("TFStokAffiIslemleri"));
        QCOMPARE(pencere->windowTitle(), QStringLiteral("Stok Affı İşlemleri"));
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    // "Yedek İşlemleri" opens the backup window (only on an empty desktop).
    void backupWindowFromTheMenu()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QAction *yedek = main->MenuItem(QStringLiteral("miYedekIslemleri"));
        QVERIFY(yedek->isEnabled());
        m_driver->Pause();
        QString title;
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expectEveryWindow<TFYedekIslemleri>(QStringLiteral("Yedek İşlemleri"), [&](QWidget *modal) {
            title = modal->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QTimer::singleShot(0, dialog, &QDialog::reject);
            else
                QTimer::singleShot(0, modal, &QWidget::close);
        });
        yedek->trigger();
        m_driver->Resume();
        QCOMPARE(title, QStringLiteral("Yedek İşlemleri"));
    }

    // "e-Belge Yönetimi" follows the e-invoice use as "Program Ayarları"
    // saves it, without a new start: shown once an integrator is chosen,
    // hidden again when e-documents are not used.
    void eDocumentItemFollowsTheSavedSetting()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QAction *eBelge = main->MenuItem(QStringLiteral("btnEBelgeYonetimi"));
        QVERIFY(!eBelge->isVisible());
        m_driver->Seen.clear();
        main->MenuItem(QStringLiteral("miProgramAyarlari"))->trigger();
        TFProgramAyar *ayar = nullptr;
        QTRY_VERIFY((ayar = main->findChild<TFProgramAyar *>()) && ayar->isVisible());
        auto *kullanim = ayar->findChild<QComboBox *>(QStringLiteral("cbxEFaturaKullanimi"));
        QVERIFY(kullanim);
        const auto kaydet = [&](int aKullanim) {
            QVERIFY(kalmora::test::showActive(ayar->window()));
            kullanim->setFocus();
            QTRY_VERIFY(kullanim->hasFocus());
            const int hedef = kullanim->findData(aKullanim);
            QVERIFY(hedef >= 0);
            while (kullanim->currentIndex() != hedef)
                QTest::keyClick(kullanim, kullanim->currentIndex() < hedef ? Qt::Key_Down : Qt::Key_Up);
            // F2 wherever the focus stands in the card.
            QTRY_VERIFY(QApplication::focusWidget() && ayar->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTRY_VERIFY2(!ayar->InputControlManager()->Modified(), qPrintable(m_driver->Seen.join(u'\n')));
        };
        kaydet(efktDigitalPlanet);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(eBelge->isVisible());
        kaydet(efktKullanilmayacak);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!eBelge->isVisible());
        QCOMPARE(m_driver->Seen.join(u'\n'), QString());
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    void newsArriveAndOpenOnce()
    {
        using namespace kalmora::test;
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        // https: the request carries the customer number.
        ServerThread http(TestCertificate::processWide().serverTls);
        const QString newsFile = News::NewsFileName();
        QFile::remove(newsFile);
        QFile ini(QString::fromLocal8Bit(qgetenv("KALMORA_DEPLOYMENT")));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("HaberSunucusu=%1\n").arg(http.server().url(QString())).toUtf8());
        ini.close();
        const QUrl request = News::NewsRequestUrl(TFMain::NewsServiceAddress(), TNorvikApiService::MusteriNo(),
                                                  Tools::GetApplicationVersion(), false);
        const QString path = request.path() + u'?' + request.query(QUrl::FullyEncoded);
        auto answer = [&](const QByteArray &aBody, int aStatus = 200) { http.server().setAnswer(path, {aStatus, aBody, -1}); };
        auto fetch = [&] {
            const int before = http.server().requestCount(path);
            main->GetNews();
            QVERIFY(QTest::qWaitFor([&] { return http.server().requestCount(path) > before; }, 10000));
            QTest::qWait(200); // the answer reaches the window's event loop
        };
        auto stored = [&] {
            QFile f(newsFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        main->SetNewsGosterildi(true);
        const QByteArray first = kalmora::test::newsFile(
            {newsNode(QStringLiteral("Yeni sürüm çıktı"), QStringLiteral("18.12.2026 08:00"), QStringLiteral("https://www.example.com/"), 1)});
        answer(first);
        fetch();
        QCOMPARE(stored(), first);
        QTRY_VERIFY(main->NewsWindow() && main->NewsWindow()->isVisible());
        QCOMPARE(main->NewsWindow()->List()->topLevelItem(0)->text(0), QStringLiteral("Yeni sürüm çıktı"));
        QVERIFY(main->NewsGosterildi());

        // Closed and fetched again: the same file does not open it a second time.
        main->NewsWindow()->close();
        QTRY_VERIFY(!main->NewsWindow());
        fetch();
        QVERIFY(!main->NewsWindow());

        // A new file reaches the open window; an error page or a broken answer changes nothing.
        main->ShowNews();
        const QByteArray second = kalmora::test::newsFile(
            {newsNode(QStringLiteral("Kampanya"), QStringLiteral("19.12.2026 09:00"), QString(), 2),
             newsNode(QStringLiteral("Bakım"), QStringLiteral("19.12.2026 10:00"), QString(), 2)});
        answer(second);
        fetch();
        QCOMPARE(stored(), second);
        QCOMPARE(main->NewsWindow()->List()->topLevelItemCount(), 2);
        answer("<html>Sunucu hatası</html>", 500);
        fetch();
        answer(second.left(10));
        fetch();
        QCOMPARE(stored(), second);
        // Cut after the count: every chunk there reads, but the items are missing.
        answer(second.left(16));
        fetch();
        QCOMPARE(stored(), second);
        QCOMPARE(main->NewsWindow()->List()->topLevelItemCount(), 2);
        main->NewsWindow()->close();
        QTRY_VERIFY(!main->NewsWindow());
        QFile::remove(newsFile);
    }

    // A restricted user sees exactly what each right allows, after each change of user.
    void restrictedUserAfterChange_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("visible");
        const QString kok = TYetkiManager::KokKod + u'.';
        for (const TMainMenuItem &i : MainMenu::Items()) {
            if (i.SectionCode.isEmpty() || i.Name == QLatin1String("btnEBelgeYonetimi"))
                continue;
            const QString right = kok + i.SectionCode + (i.Dated ? QStringLiteral(".günceltarih") : QString())
                + QStringLiteral(".görüntüle");
            // Every item of that section shows (the stock reset goes with the quick entry).
            QStringList ayniBolum;
            for (const TMainMenuItem &j : MainMenu::Items())
                if (j.SectionCode == i.SectionCode)
                    ayniBolum << j.Name;
            QTest::newRow(qPrintable(i.Name)) << i.Name << QStringList{right} << ayniBolum;
        }
        QTest::newRow("count slip, earlier dates only")
            << "miStokSayimFisi" << QStringList{kok + QStringLiteral("stoklar.stoksayımfişi.eskitarih.görüntüle")}
            << QStringList();
        QTest::newRow("no rights") << "miKasaRaporu" << QStringList() << QStringList();
    }
    void restrictedUserAfterChange()
    {
        QFETCH(QStringList, rights);
        QFETCH(QStringList, visible);
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        // Two users in turn: the one logged in keeps his lock until the next login.
        static int turn = 0;
        const QString kod = QStringLiteral("kalfa%1").arg(++turn % 2);
        makeUser(kod, QStringLiteral("1"), rights);
        m_driver->Logins = {{kod, QStringLiteral("1")}};
        QVERIFY2(main->KullaniciDegistir(), qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), kod);
        const QSet<QString> expected(visible.cbegin(), visible.cend());
        QCOMPARE(visibleCodedItems(*main), expected);
        // The quick-access copies follow their originals.
        QCOMPARE(main->QuickItem(QStringLiteral("miFiyatGor2"))->isVisible(),
                 main->MenuItem(QStringLiteral("miFiyatGor"))->isVisible());
        QVERIFY(main->StatusText().endsWith(QStringLiteral("Kullanıcı : ") + kod));
    }

    // The own-stock documents from their items: a user with the item's right
    // gets the window, one without it does not see the item and gets nothing.
    void stockDocumentsFromTheirItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("right");
        const std::pair<const char *, const char *> items[] = {{"miHizliStokGirisi", "TFHizliStokGirisi"},
                                                               {"miStokSayimFisi", "TFStokSayim"},
                                                               {"miMiadiDolanZayiatCikislari", "TFZayiat"}};
        for (const auto &[item, window] : items) {
            QTest::newRow(qPrintable(QStringLiteral("%1 with the right").arg(QLatin1String(item))))
                << QString::fromLatin1(item) << QString::fromLatin1(window) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 without it").arg(QLatin1String(item))))
                << QString::fromLatin1(item) << QString::fromLatin1(window) << false;
        }
    }
    void stockDocumentsFromTheirItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, right);
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
        const TMainMenuItem *menuItem = nullptr;
        for (const TMainMenuItem &i : MainMenu::Items())
            if (i.Name == item)
                menuItem = &i;
        QVERIFY(menuItem && !menuItem->SectionCode.isEmpty());
        const QString code = TYetkiManager::KokKod + u'.' + menuItem->SectionCode +
                             (menuItem->Dated ? QStringLiteral(".günceltarih") : QString()) + QStringLiteral(".görüntüle");
        static int turn = 0;
        const QString kod = QStringLiteral("depocu%1").arg(++turn % 2);
        makeUser(kod, QStringLiteral("1"), right ? QStringList{code} : QStringList());
        m_driver->Logins = {{kod, QStringLiteral("1")}};
        QVERIFY2(main->KullaniciDegistir(), qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(main->MenuItem(item)->isVisible(), right);
        const int seen = m_driver->Seen.size();
        main->RunItem(item);
        if (right) {
            QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
            QCOMPARE(QString::fromLatin1(main->MdiArea()->subWindowList().constFirst()->widget()->metaObject()->className()),
                     window);
        } else {
            QCOMPARE(main->MdiArea()->subWindowList().size(), 0);
            QCOMPARE(m_driver->Seen.size(), seen);
        }
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    // The previous user's windows close first, each with its prompt, before the login.
    void changeOfUserClosesWindowsFirst()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QStringList log;
        TAskingWindow::Log = &log;
        auto *w = new TAskingWindow;
        main->MdiArea()->addSubWindow(w)->show();
        m_driver->Seen.clear();
        m_driver->Answers = {QStringLiteral("No")};
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        QVERIFY(main->KullaniciDegistir());
        TAskingWindow::Log = nullptr;
        QCOMPARE(log, QStringList{QStringLiteral("save prompt")});
        // Only what the new user starts with is open (his retail list).
        for (const QMdiSubWindow *sub : main->MdiArea()->subWindowList())
            QVERIFY(!dynamic_cast<TAskingWindow *>(sub->widget()));
        QVERIFY(m_driver->Seen.size() >= 2);
        QVERIFY(m_driver->Seen.first().startsWith(QStringLiteral("Onay|Yapılan değişiklikleri")));
        QCOMPARE(m_driver->Seen.at(1), QStringLiteral("login"));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("norvik"));
        // Given up: the current user stays.
        m_driver->Logins.clear();
        QVERIFY(!main->KullaniciDegistir());
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("norvik"));
    }

    // "Perakende satışlar bölümü otomatik olarak açılsın" is the logged-in
    // user's own: a user without administration who ticked it gets the
    // retail window at his login by "Kullanıcı Değiştir", one who did not
    // gets an empty desk.
    void retailWindowAtTheLoginOfItsUser_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void retailWindowAtTheLoginOfItsUser()
    {
        QFETCH(bool, ticked);
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        static int turn = 0;
        const QString kod = QStringLiteral("tezgah%1").arg(++turn % 2);
        makeUser(kod, QStringLiteral("1"),
                 {TYetkiManager::KokKod + QStringLiteral(".satışlar.görüntüle"),
                  TYetkiManager::KokKod + QStringLiteral(".satışlar.perakendesatışlar.günceltarih.görüntüle"),
                  TYetkiManager::KokKod + QStringLiteral(".satışlar.perakendesatışlar.günceltarih.yeni")});
        {
            auto c = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
            c->Connect();
            c->Exec(QStringLiteral("UPDATE KULLANICI SET PER_ON_START = $1 WHERE KOD = $2"),
                    {ticked ? QStringLiteral("T") : QStringLiteral("F"), kod});
        }
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
        m_driver->Logins = {{kod, QStringLiteral("1")}};
        QVERIFY2(main->KullaniciDegistir(), qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), kod);
        QVERIFY(!TAppManager::GetInstance().AktifKullanici()->isSuperKullanici());
        QVERIFY(main->MenuItem(QStringLiteral("miPerakendeSatislar"))->isVisible());
        const auto perakende = [main] {
            int n = 0;
            for (const QMdiSubWindow *sub : main->MdiArea()->subWindowList())
                n += QLatin1String(sub->widget()->metaObject()->className()) == QLatin1String("TFPerakendeSatis") ? 1 : 0;
            return n;
        };
        if (ticked)
            QTRY_COMPARE(perakende(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(perakende(), ticked ? 1 : 0);
        // The administrator back for the cases that follow, on an empty desk.
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        QVERIFY2(main->KullaniciDegistir(), qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("norvik"));
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    // The role and user windows end to end, by keys: a role under "Normal
    // Kullanıcı" without the stock section, a user of that role picked with
    // F4 and Enter, and that user's login shows the menu his rights allow.
    void roleAndUserThroughTheirWindows()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("norvik"));
        // This test answers its own dialogs; the driver waits.
        m_driver->Pause();
        struct TRestart {
            TModalDriver *Driver;
            ~TRestart() { Driver->Resume(); }
        } restart{m_driver.get()};
        // Each dialog the test waits for is taken as it shows (the dialog guard).
        kalmora::test::TDialogAnswers answers;
        const auto typeInto = [](QWidget *aTarget, const QString &aText) {
            for (const QChar c : aText)
                QTest::sendKeyEvent(QTest::Click, aTarget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        // Down the role tree until the role is focused.
        const auto focusRole = [](TFRol *aRol, int aId) {
            aRol->dbtlRol->setFocus();
            aRol->dbtlRol->setCurrentIndex(aRol->dbtlRol->model()->index(0, 2));
            for (int i = 0; i < 20 && aRol->FocusedRolId() != aId; ++i)
                QTest::keyClick(aRol->dbtlRol, Qt::Key_Down);
            return aRol->FocusedRolId() == aId;
        };
        TKullaniciService kullanicilar;
        const int normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"))->Id();

        // "Rol Tanımları" from its menu item: "Rol Ekle" under "Normal Kullanıcı".
        main->MenuItem(QStringLiteral("btnRolTanimlari"))->trigger();
        TFRol *rol = nullptr;
        QTRY_VERIFY((rol = main->findChild<TFRol *>()) && rol->isVisible());
        QVERIFY(focusRole(rol, normal));
        answers.expect(QStringLiteral("Rol Ekle"), QStringLiteral("Rol Adı : "), [typeInto](QWidget *aDialog) {
            QLineEdit *name = aDialog->findChild<QLineEdit *>();
            typeInto(name, QStringLiteral("Kasiyer"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        rol->miRolEkle->trigger();
        QTRY_VERIFY(rol->FocusedRolId() != normal);
        const int kasiyer = rol->FocusedRolId();
        QVERIFY(kasiyer > 0);
        // The rights tree opens its first level and expands further.
        const QModelIndex kok = rol->dbtlRolYetki->model()->index(0, 0);
        QVERIFY(rol->dbtlRolYetki->model()->rowCount(kok) > 3);
        QVERIFY(rol->dbtlRolYetki->isExpanded(kok));
        const int stoklar = rol->YetkiRow(QStringLiteral("kalmora.stoklar"));
        QVERIFY(stoklar >= 0);
        rol->SetYetki(stoklar, false);
        QCOMPARE(m_db_count(QStringLiteral("SELECT count(*) FROM YETKI WHERE ROL_ID = $1 AND KOD LIKE 'kalmora.stoklar%' "
                                           "AND YETKILI = 'T'"),
                            {kasiyer}),
                 0);
        main->MdiArea()->closeAllSubWindows();

        // A new user: name and password typed, F4 in "Rol" picks "Kasiyer" with Enter.
        TFRepoKart::Execute(QStringLiteral("TFKullanici"), main, 0, false, false, {}, fskNormal);
        TFKullanici *kart = nullptr;
        QTRY_VERIFY((kart = main->findChild<TFKullanici *>()) && kart->isVisible());
        for (const auto &[name, text] : {std::pair{"edtKod", "kasiyer"}, std::pair{"edtAdi", "Kasa Görevlisi"},
                                         std::pair{"edtParola", "1"}, std::pair{"edtSifreCheck", "1"}}) {
            auto *edit = kart->findChild<QLineEdit *>(QString::fromLatin1(name));
            QVERIFY2(edit, name);
            edit->setFocus();
            typeInto(edit, QString::fromUtf8(text));
        }
        bool picked = false;
        answers.expectWindow<TFRol>(
            QStringLiteral("Rol Tanımları"), [&, focusRole, kasiyer](QWidget *aPicker) {
                auto *picker = qobject_cast<TFRol *>(aPicker) ? qobject_cast<TFRol *>(aPicker) : aPicker->findChild<TFRol *>();
                QAction *select = picker->Button(QStringLiteral("btnSelect"));
                picked = select && select->isVisible() && picker->BarManager()->actions().contains(select)
                    && focusRole(picker, kasiyer);
                answers.expect(QStringLiteral("Onay"), QStringLiteral("rolüne ait yetkiler yüklenecektir."),
                               [](QWidget *aQuestion) {
                                   QTest::keyClick(aQuestion->focusWidget() ? aQuestion->focusWidget() : aQuestion,
                                                   Qt::Key_Return);
                               });
                QTest::keyClick(picker->dbtlRol, Qt::Key_Return);
            });
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QLineEdit *rolKutusu = kalmora::test::Kontrol<QLineEdit>(kart, QStringLiteral("beRol"));
        rolKutusu->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rolKutusu));
        QTest::keyClick(rolKutusu, Qt::Key_F4);
        QVERIFY(picked);
        QTRY_COMPARE(rolKutusu->text(), QStringLiteral("Kasiyer"));
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        rolKutusu->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(rolKutusu));
        QTest::keyClick(rolKutusu, Qt::Key_F2);
        QTRY_VERIFY(!kart->InputControlManager()->Modified());
        const int kullanici = m_db_count(QStringLiteral("SELECT ID FROM KULLANICI WHERE upper(KOD) = upper('kasiyer')"), {});
        QVERIFY(kullanici > 0);
        QCOMPARE(m_db_count(QStringLiteral("SELECT ROL_ID FROM KULLANICI WHERE ID = $1"), {kullanici}), kasiyer);
        QCOMPARE(m_db_count(QStringLiteral("SELECT count(*) FROM YETKI WHERE KULLANICI_ID = $1 AND "
                                           "KOD LIKE 'kalmora.stoklar%' AND YETKILI = 'T'"),
                            {kullanici}),
                 0);
        main->MdiArea()->closeAllSubWindows();

        // His login: the stock section's commands are gone, the rest is there.
        m_driver->Resume();
        m_driver->Logins = {{QStringLiteral("kasiyer"), QStringLiteral("1")}};
        QVERIFY2(main->KullaniciDegistir(), qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Kod(), QStringLiteral("KASİYER")); // the code edit writes capitals
        const QSet<QString> shown = visibleCodedItems(*main);
        int stokKomutlari = 0;
        for (const TMainMenuItem &i : MainMenu::Items())
            if (i.SectionCode.startsWith(QStringLiteral("stoklar"))) {
                ++stokKomutlari;
                QVERIFY2(!shown.contains(i.Name), qPrintable(i.Name));
            }
        QVERIFY(stokKomutlari > 0);
        QVERIFY(shown.contains(QStringLiteral("miFiyatGor")));
        QVERIFY(shown.contains(QStringLiteral("btnRolTanimlari")));
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        QVERIFY(main->KullaniciDegistir());
    }

    // Messages posted to the main window arrive as queued calls, also from another thread.
    void postedMessages()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        QThread *sender = QThread::create([] { TFMain::PostMainFormMessage(TFMain::MsgProgress, 0, 0); });
        sender->start();
        QVERIFY(sender->wait(5000));
        delete sender;
        QTRY_VERIFY(main->pbMain()->isVisible());
        QCOMPARE(main->pbMain()->maximum(), 0);
        TFMain::PostMainFormMessage(TFMain::MsgProgress, 10, 4);
        QTRY_COMPARE(main->pbMain()->value(), 4);
        QCOMPARE(main->pbMain()->maximum(), 10);
        TFMain::PostMainFormMessage(TFMain::MsgHideProgress, 0, 0);
        QTRY_VERIFY(!main->pbMain()->isVisible());
    }

    // Closing asks; No keeps the program; Yes runs the steps in order and frees the lock.
    void closingAsksThenShutsDown()
    {
        TFMain *main = TFMain::FMain();
        QVERIFY(main);
        main->SetToolbarDockingStyle(2); // stored for the user at closing
        m_driver->Seen.clear();
        m_driver->Answers = {QStringLiteral("No")};
        QVERIFY(!main->close());
        QVERIFY(m_driver->SawText(QStringLiteral("Norvik Kalmora Kapatılacaktır! Onaylıyormusunuz?")));
        QVERIFY(main->KapanisAdimlari().isEmpty());
        m_driver->Answers = {QStringLiteral("Yes")};
        QVERIFY2(main->close(), qPrintable(m_driver->Seen.join(u'\n')));
        QCOMPARE(main->KapanisAdimlari(),
                 (QStringList{"ChatServer", "ChatClient", "PipeServer", "KullaniciAyarlari", "PerakendeBildirimi",
                              "Unsubscribe", "KullaniciKilidi", "ReceteSecBitTarih", "OtomatikYedek", "BarLayout"}));
        QVERIFY(!main->PipeServer()->Active());
        QVERIFY(!QFile::exists(main->PipeServer()->SocketPath()));
        QVERIFY(!TKullaniciKilidi::AktifKilit());
        QVERIFY(QFile::exists(TFMain::LayoutFileName(QStringLiteral("norvik"))));
        m_program.reset();
    }

    // The second start finds the database and asks nothing of set-up.
    void secondStartFindsTheDatabase()
    {
        TAppManager::GetInstance().SetIsInSetupMode(false);
        m_driver->Seen.clear();
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        QVERIFY2(startProgram(), qPrintable(m_driver->Seen.join(u'\n')));
        QVERIFY2(m_driver->Seen == QStringList{QStringLiteral("login")}, qPrintable(m_driver->Seen.join(u'\n')));
        QVERIFY(m_program->DatabaseCheckMs() >= 0);
        // The quick-access bar where norvik left it.
        QCOMPARE(TFMain::FMain()->ToolbarDockingStyle(), 2);
        m_driver->Answers = {QStringLiteral("Yes")};
        QVERIFY(TFMain::FMain()->close());
        m_program.reset();
    }

    // "/aktarim": the "Data Aktarım" item refuses while a window is open on
    // the desk, and on an empty desk opens the transfer window; closed
    // without a run, the program goes on as it was.
    void dataTransferOnAnEmptyDeskOnly()
    {
        TAppManager::GetInstance().SetIsInDataTransferMode(true);
        m_driver->Seen.clear();
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        TFMain *main = startProgram();
        QVERIFY2(main, qPrintable(m_driver->Seen.join(u'\n')));
        QAction *aktarim = main->MenuItem(QStringLiteral("miDataAktarim"));
        QVERIFY(aktarim);
        QVERIFY(aktarim->isVisible());
        QVERIFY(aktarim->isEnabled());
        // The login opens the retail list for a user who asked for it (a new
        // user does): the desk is cleared first.
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());

        m_driver->Answers = {QStringLiteral("Yes"), QStringLiteral("OK")};
        main->MenuItem(QStringLiteral("miStokAffiIslemleri"))->trigger();
        QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
        m_driver->Pause();
        {
            kalmora::test::TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"),
                           QStringLiteral("Data aktarım öncesi, ekrandaki açık bölümlerin kapatılması gerekiyor."));
            aktarim->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(main->MdiArea()->subWindowList().size(), 1);
        main->MdiArea()->closeAllSubWindows();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());

        QString baslik;
        {
            kalmora::test::TDialogAnswers dialogs;
            dialogs.expectWindow<TFDataAktarimMain>(QStringLiteral("Kalmora Veri Aktarımı"), [&](QWidget *modal) {
                baslik = modal->windowTitle();
                // No old database chosen yet: nothing to start.
                QPushButton *baslat = nullptr;
                for (QPushButton *b : modal->findChildren<QPushButton *>())
                    if (b->text() == QLatin1String("Aktar"))
                        baslat = b;
                QVERIFY(baslat && !baslat->isEnabled());
                QTimer::singleShot(0, qobject_cast<QDialog *>(modal), &QDialog::reject);
            });
            aktarim->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        m_driver->Resume();
        QCOMPARE(baslik, QStringLiteral("Kalmora Veri Aktarımı"));
        QCOMPARE(TFMain::FMain(), main); // no restart without a run
        m_driver->Answers = {QStringLiteral("Yes")};
        QVERIFY(main->close());
        m_program.reset();
        TAppManager::GetInstance().SetIsInDataTransferMode(false);
    }

    // A database of the data version made before the program's later objects
    // (the quantity summary and its triggers, the heartbeat table, the
    // count's unique index, search indexes, a function): the start adds them,
    // fills the summary from the movements there and finds the schema valid.
    void startBringsAnOlderDatabaseUp()
    {
        auto settings = TDBConnection::LoadConnectionConfiguration();
        QVERIFY(settings);
        auto c = TDBConnection::CreateUniConnection(settings->GetConnectionString());
        c->Connect();
        auto value = [&](const QString &sql, const QVariantList &params = {}) {
            QSqlQuery q = c->Orm().Select(sql, params);
            return q.next() ? q.value(0) : QVariant();
        };
        const int stok = value(QStringLiteral("INSERT INTO STOK (ROW_VERSION, URUN_ADI, BARKOD_1) "
                                              "VALUES (1, 'ESKİ ÖZET', '8690000011396') RETURNING ID"))
                             .toInt();
        QVERIFY(stok > 0);
        const int fis = value(QStringLiteral("INSERT INTO STOK_FIS (ROW_VERSION, FIS_TIPI, TARIH, NO) "
                                             "VALUES (1, 11, LOCALTIMESTAMP, 'ESKI-1') RETURNING ID"))
                            .toInt();
        QVERIFY(fis > 0);
        auto hareket = [&](int yon, double adet, bool gecici) {
            c->Orm().Execute(QStringLiteral("INSERT INTO STOK_HAREKET (ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, "
                                            "HAREKET_TIPI, ISLEM_TARIHI, MIKTAR, GIREN, CIKAN, FARK, GECICI) "
                                            "VALUES (1, $1, $2, 11, $3, LOCALTIMESTAMP, $4, $5, $6, $7, $8)"),
                             {fis, stok, yon, adet, yon == 1 ? adet : 0.0, yon == 2 ? adet : 0.0,
                              yon == 1 ? adet : -adet, gecici ? QStringLiteral("T") : QStringLiteral("F")});
        };
        hareket(1, 10, false);
        hareket(2, 3, false);
        // The objects of later versions go; movements written meanwhile pass no trigger.
        for (const char *sql : {"DROP TABLE STOK_BAKIYE", "DROP TRIGGER TRG_STOK_HAREKET_BAKIYE_INS ON STOK_HAREKET",
                                "DROP TRIGGER TRG_STOK_HAREKET_BAKIYE_UPD ON STOK_HAREKET",
                                "DROP TRIGGER TRG_STOK_HAREKET_BAKIYE_DEL ON STOK_HAREKET",
                                "DROP TRIGGER TRG_STOK_HAREKET_BAKIYE_TRUNC ON STOK_HAREKET",
                                "DROP FUNCTION dbo.StokBakiyeOzetiFarklari()", "DROP TABLE SHARING_HEARTBEAT",
                                "DROP INDEX UQ_STOK_SAYIM_STOK_ID", "DROP INDEX IDX_STOK_URUN_ADI_SIRA",
                                "DROP INDEX IDX_STOK_BARKODLAR", "COMMENT ON SCHEMA dbo IS NULL"})
            c->Orm().Execute(QString::fromLatin1(sql));
        hareket(1, 2, false);
        hareket(1, 5, true); // waiting for the cash register: not on hand

        m_driver->Seen.clear();
        m_driver->Logins = {{QStringLiteral("norvik"), QString()}};
        // Any message is answered No, so that a schema question goes on at once.
        m_driver->Answers = {QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("No")};
        QVERIFY2(startProgram(), qPrintable(m_driver->Seen.join(u'\n')));
        m_driver->Answers.clear();
        QVERIFY2(m_driver->Seen == QStringList{QStringLiteral("login")}, qPrintable(m_driver->Seen.join(u'\n')));
        for (const char *name : {"STOK_BAKIYE", "SHARING_HEARTBEAT", "UQ_STOK_SAYIM_STOK_ID", "IDX_STOK_URUN_ADI_SIRA",
                                 "IDX_STOK_BARKODLAR"})
            QVERIFY2(!value(QStringLiteral("SELECT to_regclass($1)::text"), {QString::fromLatin1(name)}).isNull(), name);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname LIKE 'trg_stok_hareket_bakiye_%'"))
                     .toInt(),
                 4);
        QCOMPARE(value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = $1"), {stok}).toDouble(), 9.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.StokBakiyeOzetiFarklari()")).toInt(), 0);
        QCOMPARE(TFMain::SchemaCheck(nullptr, nullptr, nullptr), dbcrDatabaseSchemaValid);
        // The summary follows movements again.
        hareket(2, 4, false);
        QCOMPARE(value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = $1"), {stok}).toDouble(), 5.0);
        m_driver->Answers = {QStringLiteral("Yes")};
        QVERIFY(TFMain::FMain()->close());
        m_program.reset();
    }

    // Giving up the login ends the start-up without a main window.
    void cancelledLoginEnds()
    {
        m_driver->Logins.clear();
        QVERIFY(!startProgram());
        QVERIFY(!TFMain::FMain());
        // Both data modules go with the ended start-up.
        QVERIFY(!m_program->DM());
        QVERIFY(!m_program->DataAktarimDM());
        m_program.reset();
    }

    void cleanupTestCase()
    {
        m_program.reset();
        m_driver.reset();
        TDBConnection::FreeInstance();
        // Stop the local cluster the set-up made.
        kalmora::platform::LocalCluster cluster(m_dir.filePath(QStringLiteral("data/KALMORA")));
        cluster.stop(30000);
    }
};

QTEST_MAIN(tst_Program)
#include "tst_program.moc"
