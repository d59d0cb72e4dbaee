// The application manager: paths and switches, the active user, the user list
// and settings, the cached parameter models, and the Medula hand-over.

#include "KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/IEczaneParametreProvider.h"
#include "data/KullaniciIslemleri.h"
#include "data/ParametreService.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

using kalmora::orm::ObjectManager;

namespace {

// The manager made with a chosen folder and command line.
class TestableAppManager : public TAppManager {
public:
    // Lets a test build further managers of its own beside the installed one, each with its own
    // folder and switches.
    TestableAppManager(const QString &path, const QStringList &arguments) : TAppManager(path, arguments) {}
    // Replaces the shared instance, so code that calls GetInstance, in the tests and in the
    // program, works with this manager from then on. The folder must exist as long as the manager
    // is in use.
    static TAppManager &Install(const QString &path, const QStringList &arguments = {})
    {
        InstallInstance(std::make_unique<TestableAppManager>(path, arguments));
        return GetInstance();
    }
};

// Waits for a file that another process writes, trying about every 20 ms for up to 10 seconds. An
// empty result means the time ran out, which makes the caller's comparison fail.
QByteArray ReadWhenWritten(const QString &fileName, int expectedSize)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray data = f.readAll();
            // The size is checked because the shell creates the file before cat has written to it,
            // so an early read can find it empty or half full. Extra bytes are returned too and
            // show up in the comparison.
            if (data.size() >= expectedSize)
                return data;
        }
        QThread::msleep(20);
    }
    return {};
}

} // namespace

// The tests share one database and one installed manager. Those that set an active user therefore
// end by removing it, and parameterModels deletes the damaged row it wrote.
class TestAppManager : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // A member and not a local, because the folder is removed with this object and the installed
    // manager keeps using it through the run.
    QTemporaryDir m_programDir;
    // Kept beyond initTestCase because m_rol points to a role created through it.
    std::unique_ptr<ObjectManager> m_setup;
    TRol *m_rol = nullptr;

private slots:
    void initTestCase()
    {
        // The order matters: the setup manager needs the open connection, the users need their
        // role, and the role needs the id of its parent.
        m_db.Open();
        m_setup = std::make_unique<ObjectManager>(*m_db.connection);
        TRol *kok = fixture::NewRol(*m_setup, QStringLiteral("Kök"), QStringLiteral("00001"), 0);
        m_rol = fixture::NewRol(*m_setup, QStringLiteral("Eczacı"), QStringLiteral("00001.00001"), kok->Id());
        // The three users cover the login cases used later: ecz with a password made by
        // PasswordVerifier, kalfa with one stored as plain text, and eski, who is passive. The
        // bar, the Turkish letter and the blank in the first password would expose splitting,
        // wrong encoding or trimming.
        fixture::NewKullanici(*m_setup, QStringLiteral("ecz"), PasswordVerifier::Create(QStringLiteral("p|ş 1")), m_rol);
        fixture::NewKullanici(*m_setup, QStringLiteral("kalfa"), QStringLiteral("düz"), m_rol);
        fixture::NewKullanici(*m_setup, QStringLiteral("eski"), PasswordVerifier::Create(QStringLiteral("e")), m_rol,
                              false);
        TestableAppManager::Install(m_programDir.path());
    }
    void cleanupTestCase()
    {
        // The manager goes before the database is closed, as it works on that connection.
        m_setup.reset();
        m_db.Close();
    }

    void switches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // flags set: m(edula) s(ervis) k(setup) a(ktarim)
        QTest::newRow("none") << QStringList() << "";
        // Switches are compared without regard to letter case.
        QTest::newRow("capitals") << QStringList({"/MEDULA"}) << "m";
        QTest::newRow("mixed case, any position") << QStringList({"x", "/Servis", "/medula"}) << "ms";
        // A switch has to match as a whole: /medulax begins with /medula and still sets nothing.
        QTest::newRow("only the beginning of a switch") << QStringList({"/medulax", "/servis2"}) << "";
        QTest::newRow("setup and transfer") << QStringList({"/setup", "/Aktarim"}) << "ka";
        QTest::newRow("without the slash") << QStringList({"medula"}) << "";
    }
    void switches()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        TestableAppManager m(dir.path(), arguments);
        // Each of the four modes is compared in both directions, so a row also fails when a mode
        // is on that it does not list. The order of the letters does not matter.
        QCOMPARE(m.IsInMedulaMode(), expected.contains('m'));
        QCOMPARE(m.IsInServiceMode(), expected.contains('s'));
        QCOMPARE(m.IsInSetupMode(), expected.contains('k'));
        QCOMPARE(m.IsInDataTransferMode(), expected.contains('a'));
    }

    // A program installed below /usr writes nothing there: its own files go
    // to the package's /var/lib/kalmora, or the user's data folder without it.
    void anInstalledProgramWritesOutsideItsTree()
    {
        const QString program = QStringLiteral("/usr/lib/kalmora/releases/9.9.9.9");
        // The check at the end, that the folder was not created, has a meaning just when it did
        // not exist before.
        QVERIFY(!QFileInfo::exists(program));
        QTemporaryDir home;
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        // Points the user's data folder at a temporary one, so the test leaves nothing in the real
        // one when the package folder cannot be written.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // The expected folder depends on the machine: with a writable /var/lib/kalmora it is that
        // one, otherwise kalmora below the temporary home. A folder that does not exist counts as
        // not writable.
        const QString expected = QFileInfo(QStringLiteral("/var/lib/kalmora")).isWritable()
            ? QStringLiteral("/var/lib/kalmora/")
            : home.path() + QStringLiteral("/kalmora/");
        {
            // Lives in a block of its own, so the manager is gone before the environment is put
            // back.
            TestableAppManager m(program, {});
            QCOMPARE(m.ApplicationPath(), program + u'/');
            QCOMPARE(m.DataPath(), expected);
            QCOMPARE(m.ApplicationUpgradePath(), expected + QStringLiteral("guncelleme/"));
            QCOMPARE(m.ApplicationProductImagesPath(), expected + QStringLiteral("resim/stok/"));
            // The Info folder is there without a separate call, so using the manager has made it
            // below the data path.
            QVERIFY(QFileInfo(expected + QStringLiteral("Info")).isDir());
        }
        QVERIFY(!QFileInfo::exists(program));
        // qgetenv returns an empty array both for an unset and for an empty variable, so both are
        // restored as unset.
        if (before.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", before);
        QTemporaryDir tree;
        // Outside /usr the program folder and the data folder are the same, which the other path
        // tests rely on.
        TestableAppManager dev(tree.path(), {});
        QCOMPARE(dev.DataPath(), dev.ApplicationPath());
    }

    void pathsAndFolders()
    {
        QTemporaryDir dir;
        // Info and a file in it are made before the manager, so the check further down can tell
        // whether an existing folder was emptied or replaced.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Info")));
        QFile kept(dir.filePath(QStringLiteral("Info/kilit.ucf")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();

        TestableAppManager m(dir.path(), {});
        QCOMPARE(m.ApplicationPath(), dir.path() + '/');
        QCOMPARE(m.ApplicationUpgradePath(), dir.path() + QStringLiteral("/guncelleme/"));
        QCOMPARE(m.ApplicationProductImagesPath(), dir.path() + QStringLiteral("/resim/stok/"));
        // The folder was not made by the test, so the manager has created it.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("guncelleme"))).isDir());
        QVERIFY(QFile::exists(kept.fileName())); // an existing folder is left alone
        QVERIFY(m.IsRunningFromLocalDrive());
        // A new manager has no user file open, which shows as handle -1 and an empty name.
        QCOMPARE(m.AktifUserFileHandle(), -1);
        QVERIFY(m.AktifUserFileName().isEmpty());
        QVERIFY(!m.AktifKullanici());
    }

    void activeUser()
    {
        TAppManager &app = TAppManager::GetInstance();
        app.SetAktifKullanici(nullptr);
        QVERIFY(!app.AktifKullanici());
        {
            TKullaniciService service;
            TKullanici *k = KullaniciDogrula(service, QStringLiteral("ecz"), QStringLiteral("p|ş 1"));
            // The previous user is removed before the new one is set, and the password follows the
            // user, so the two belong together.
            app.DestroyAktifKullanici();
            app.SetAktifKullanici(k);
            app.SetAktifKullaniciSifresi(QStringLiteral("p|ş 1"));
        } // the loading service is gone; the active user and its role stay
        QVERIFY(app.AktifKullanici());
        QCOMPARE(app.AktifKullanici()->Kod(), QStringLiteral("ecz"));
        // The role is reached through the user after the service that loaded it is gone; a role
        // still waiting to be loaded through that service could not be read here.
        QCOMPARE(app.AktifKullanici()->Rol()->Adi(), QStringLiteral("Eczacı"));
        QVERIFY(!app.AktifKullanici()->isSuperKullanici());

        // Another user for one save, then back.
        TKullaniciService other;
        TKullanici *kalfa = other.GetByKod(QStringLiteral("kalfa"));
        TKullanici *ecz = app.AktifKullanici();
        // Backup has to come before the other user is set, or there would be nothing to return to.
        // Restore then brings back the same object, not a reloaded copy, as the pointer comparison
        // shows.
        app.BackupAktifKullanici();
        app.SetAktifKullanici(kalfa);
        QCOMPARE(app.AktifKullanici()->Kod(), QStringLiteral("kalfa"));
        app.RestoreAktifKullanici();
        QCOMPARE(app.AktifKullanici(), ecz);

        app.DestroyAktifKullanici();
        QVERIFY(!app.AktifKullanici());
        // The password was set above and goes together with the user.
        QVERIFY(!app.HasAktifKullaniciSifresi());
    }

    void userListAndSettings()
    {
        TAppManager &app = TAppManager::GetInstance();
        app.KullaniciListesiniYukle();
        const int id = m_db.Value("SELECT ID FROM KULLANICI WHERE KOD = 'kalfa'").toInt();
        QCOMPARE(app.KullaniciListesi().value(id), QStringLiteral("Ad kalfa"));
        // The list holds every user, the passive one included, since it is compared with a count
        // over the whole table.
        QCOMPARE(app.KullaniciListesi().size(), m_db.Value("SELECT count(*) FROM KULLANICI").toInt());

        TKullaniciService service;
        TKullanici *k = service.GetById(id);
        k->SetAyarAsString(QStringLiteral("Araç Çubuğu"), QStringLiteral("Üst"));
        // Changes a second property on the same object. The name in the table must stay, which
        // shows that storing the settings writes AYARLAR and does not save the whole user.
        k->SetAdi(QStringLiteral("Değişmemeli"));
        app.KullaniciAyarlariniSakla(k);
        QCOMPARE(m_db.Value("SELECT ADI FROM KULLANICI WHERE ID = ?", {id}).toString(), QStringLiteral("Ad kalfa"));
        QCOMPARE(m_db.Value("SELECT AYARLAR FROM KULLANICI WHERE ID = ?", {id}).toByteArray(),
                 k->Ayarlar());
        // Without this check the comparison above would also pass if both sides were empty.
        QVERIFY(!k->Ayarlar().isEmpty());

        // A user without an id has no row to update, and a null pointer is accepted as well;
        // neither call may raise.
        TKullanici yeni; // not saved: nothing happens
        yeni.SetAyarAsString(QStringLiteral("a"), QStringLiteral("b"));
        app.KullaniciAyarlariniSakla(&yeni);
        app.KullaniciAyarlariniSakla(nullptr);
    }

    void newsFlagOfTheActiveUser()
    {
        TAppManager &app = TAppManager::GetInstance();
        TKullaniciService service;
        app.SetAktifKullanici(service.GetByKod(QStringLiteral("ecz")));
        // The writer is a different service from the one that loaded the user, so the flag has to
        // reach the row without relying on the loading service.
        TKullaniciService writer;
        UpdateAktifKullaniciHaber(writer, true);
        // The flag is stored as text, T for true.
        QCOMPARE(m_db.Value("SELECT HABERLER_GOSTERILDI FROM KULLANICI WHERE KOD = 'ecz'").toString(),
                 QStringLiteral("T"));
        app.DestroyAktifKullanici();
        // With nobody active there is no row to mark, and the call raises instead of passing
        // silently.
        QVERIFY_THROWS_EXCEPTION(Exception, UpdateAktifKullaniciHaber(writer, false));
    }

    void parameterModels()
    {
        TAppManager &app = TAppManager::GetInstance();
        // The row counts below need an empty table, so no earlier test in this class may create
        // parameter rows.
        QCOMPARE(m_db.Value("SELECT count(*) FROM PARAMETRE").toInt(), 0);
        app.ParametreleriYukle();
        QVERIFY(app.ProgramParametreleri());
        QVERIFY(app.EFaturaParametreleri());
        QVERIFY(app.EArsivParametreleri());
        QVERIFY(app.EArsivImzaParametreleri());
        QVERIFY(app.EFaturaLogoParametreleri());
        QVERIFY(app.EczaneParametreleri());
        // The pharmacy and the four e-document rows are made on the way; the program row is not.
        QCOMPARE(m_db.Value("SELECT count(*) FROM PARAMETRE").toInt(), 5);
        // The five rows are one for the pharmacy and four for the e-documents. The program
        // parameters are still available above, so a model can be handed out without a stored row.
        QCOMPARE(m_db.Value("SELECT count(*) FROM PARAMETRE WHERE PARAMETRE_ID = ?",
                            {TProgramParametreleriService::ParametreId()})
                     .toInt(),
                 0);

        // All POS names empty: the first reads as "Banka 1", twice alike.
        for (int i = 0; i < 2; ++i) {
            // The model is fetched again in each round, so a default that changed on a second read
            // would be noticed.
            const TEczaneParametreleri *p = app.EczaneParametreleri();
            QCOMPARE(p->BankaPosAdi1, QStringLiteral("Banka 1"));
            QCOMPARE(p->BankaKomisyonOrani1, 0.0);
            QCOMPARE(p->BankaGunSayisi1, 0);
            QCOMPARE(p->BankaTaksit1, false);
        }
        QVERIFY(IEczaneParametreProvider::Current());
        QCOMPARE(IEczaneParametreProvider::Current()->BankaGunSayisi(1), 0);

        // A writer saves, then reloads: the cache follows; one POS name filled changes nothing.
        {
            TEczaneParametreleriService service;
            // Works on the service's model and saves it; the cached one in the application manager
            // changes with the reload below.
            auto p = service.LoadParametre();
            p->BankaPosAdi3 = QStringLiteral("Ziraat");
            p->BankaGunSayisi3 = 30;
            service.SaveParametre(*p);
        }
        TEczaneParametreleri *before = app.EczaneParametreleri();
        // The reload can replace the cached model, so a pointer fetched earlier, such as before,
        // must not be read afterwards.
        TEczaneParametreleri *reloaded = app.EczaneParametreleriniYukle();
        QVERIFY(reloaded);
        QCOMPARE(app.EczaneParametreleri(), reloaded);
        // Banka 1 appears just while all the names are empty. With a third name filled, the first
        // reads as empty, which also shows that the default was not written to the row.
        QCOMPARE(reloaded->BankaPosAdi1, QString());
        QCOMPARE(reloaded->BankaPosAdi3, QStringLiteral("Ziraat"));
        // The provider follows the reload too, and its index starts at 1: index 3 reads the field
        // BankaGunSayisi3.
        QCOMPARE(IEczaneParametreProvider::Current()->BankaGunSayisi(3), 30);
        Q_UNUSED(before);

        // A corrupt row: the error reaches the caller and the cached copy stays.
        m_db.connection->Execute(QStringLiteral("UPDATE PARAMETRE SET PARAMETREDATA = $1 WHERE PARAMETRE_ID = $2"),
                                 {QByteArray("bozuk"), TEczaneParametreleriService::ParametreId()});
        QVERIFY_THROWS_EXCEPTION(std::exception, app.EczaneParametreleriniYukle());
        // The same pointer as before the failed reload: the old model is replaced after a
        // successful load, not before it.
        QCOMPARE(app.EczaneParametreleri(), reloaded);
        QCOMPARE(app.EczaneParametreleri()->BankaPosAdi3, QStringLiteral("Ziraat"));
        // Removes the damaged row, so that later tests which load the parameters do not fail on
        // it.
        QVERIFY(m_db.Exec("DELETE FROM PARAMETRE WHERE PARAMETRE_ID = ?", {TEczaneParametreleriService::ParametreId()}));
    }

    void handOverLine_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("sifre");
        QTest::newRow("plain") << QByteArray("gizli\r\n") << "gizli";
        // The whole line is the password, so a bar is an ordinary character and does not split it.
        QTest::newRow("bar in the password") << QByteArray("a|b|\r\n") << "a|b|";
        // The line end is cut off and nothing else; trimming would turn this password into a
        // different one.
        QTest::newRow("spaces kept") << QByteArray(" p w \r\n") << " p w ";
        QTest::newRow("Turkish letters") << QString("şİfre\r\n").toUtf8() << "şİfre";
        QTest::newRow("no line end") << QByteArray("p") << "p";
        // A single line feed ends the line just as a carriage return and line feed do, and what
        // follows is ignored.
        QTest::newRow("only the first line") << QByteArray("b\nd\n") << "b";
        QTest::newRow("nothing") << QByteArray() << "";
    }
    void handOverLine()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, sifre);
        // The buffer reads from the local array without copying it, so the array has to outlive
        // it.
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(TAppManager::MedulaSatiriniOku(buffer), sifre);
    }

    // The user comes from "/user:" as one argument, blanks and all.
    void handOverUserArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("kod");
        QTest::newRow("plain") << QStringList{"/medula", "/user:ecz"} << "ecz";
        // The text after /user: is taken as it stands, with the blanks inside and around it, and
        // the switches beside it do not disturb it.
        QTest::newRow("blanks kept") << QStringList{"/medula", "/user: e z ", "/servis"} << " e z ";
        QTest::newRow("none") << QStringList{"/medula"} << "";
    }
    void handOverUserArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kod);
        QTemporaryDir dir;
        QCOMPARE(TestableAppManager(dir.path(), arguments).MedulaKullaniciKodu(), kod);
    }

    void handOverLineIsBounded()
    {
        // Ten times the limit is offered and exactly the limit comes back, so reading stops there
        // and not at the line end. The letter x takes one byte in UTF-8, so bytes and characters
        // count alike.
        QByteArray input = QByteArray(10 * TAppManager::MedulaSatirSiniri, 'x') + "\r\n";
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(TAppManager::MedulaSatiriniOku(buffer).size(), TAppManager::MedulaSatirSiniri);
    }

    void secondCopyTakesTheUserOver_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("aktif"); // empty: refused
        QTest::newRow("right password") << "ecz" << QString("p|ş 1\r\n").toUtf8() << "ecz";
        QTest::newRow("legacy plain password") << "kalfa" << QString("düz\r\n").toUtf8() << "kalfa";
        // The input is the part of the right password before the bar, so a reader that split the
        // line or compared beginnings would be noticed here.
        QTest::newRow("wrong password") << "ecz" << QByteArray("p\r\n") << "";
        // The password is the right one for this user, so the refusal comes from the passive state
        // alone.
        QTest::newRow("passive user") << "eski" << QByteArray("e\r\n") << "";
        QTest::newRow("unknown user") << "kimse" << QByteArray("x\r\n") << "";
        // The password belongs to ecz, but without a user code there is nobody to check it
        // against.
        QTest::newRow("no user argument") << "" << QString("p|ş 1\r\n").toUtf8() << "";
        QTest::newRow("nothing on standard input") << "ecz" << QByteArray() << "";
    }
    void secondCopyTakesTheUserOver()
    {
        QFETCH(QString, kod);
        QFETCH(QByteArray, input);
        QFETCH(QString, aktif);
        TAppManager &app = TAppManager::GetInstance();
        // Starts without a user, so after a refusal an active user could not be a leftover from an
        // earlier row.
        app.DestroyAktifKullanici();
        // Sets on the installed manager what the /user: argument would have given, so one manager
        // serves all the rows.
        app.SetMedulaKullaniciKodu(kod);
        QBuffer buffer(&input);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(app.MedulaKullanicisiniDevral(buffer), !aktif.isEmpty());
        if (aktif.isEmpty()) {
            // A refusal must leave neither a user nor a password behind, not even the one just
            // read from the line.
            QVERIFY(!app.AktifKullanici());
            QVERIFY(!app.HasAktifKullaniciSifresi());
        } else {
            QCOMPARE(app.AktifKullanici()->Kod(), aktif);
            QVERIFY(app.HasAktifKullaniciSifresi());
        }
        app.DestroyAktifKullanici();
    }

    // The first copy's side: the line goes through a pipe on the child's
    // standard input, never on its command line.
    void lineHandedOnStandardInput()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("alinan"));
        const QByteArray line = QString("p|ş 1\r\n").toUtf8();
        // With sh -c the first argument after the script becomes $0, here the path of the output
        // file, so cat copies its standard input into that file. The password line is thus not
        // part of the arguments.
        QVERIFY(TAppManager::GirisSatiriylaBaslat(QStringLiteral("/bin/sh"),
                                                  {QStringLiteral("-c"), QStringLiteral("cat > \"$0\""), out}, line));
        // The child runs on its own, so the file is polled. The comparison is byte for byte, line
        // end and UTF-8 letter included.
        QCOMPARE(ReadWhenWritten(out, int(line.size())), line);
        // A program that does not exist gives false instead of a success that nobody could see
        // through.
        QVERIFY(!TAppManager::GirisSatiriylaBaslat(dir.filePath(QStringLiteral("yok")), {}, line));

        TAppManager &app = TAppManager::GetInstance();
        app.DestroyAktifKullanici();
        QVERIFY(!app.MedulaKopyasiniBaslat()); // nobody logged in: nothing to hand over
    }
};

QTEST_GUILESS_MAIN(TestAppManager)
#include "tst_appmanager.moc"
