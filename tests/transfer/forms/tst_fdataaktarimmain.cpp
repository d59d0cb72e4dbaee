// The transfer window headless: the check fills the groups, "Aktar" asks
// twice and runs in the worker while the gauges move and closing is refused;
// "Durdur" ends the run with the program's database as it was; a run to
// its end closes the window with the OK result; the databases earlier runs
// kept are listed and one goes on the user's word.

#include "data/AppManager.h"
#include "transfer/forms/FDataAktarimMain.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/FbFixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using kalmora::test::TDialogGuard;

// Drives a real TFDataAktarimMain with an old program's database file as the source and a
// PostgreSQL database as the target. initTestCase makes both once, and the slots share them, each
// with a window of its own. Slots run in the order they stand here, and that matters: durdur still
// needs the marker table ESKI_ISARET in the target, while tamAktarim, which fills the target,
// comes last. Expected dialogs are queued in TDialogGuard before the click that raises them.
// Results are read both from the window and from the server.
class tst_FDataAktarimMain : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    // Path of the source database, made once in initTestCase. The slots about a missing file pass
    // yok.fdb in the same folder instead.
    QString FEski;
    // Name of the target database, filled in by freshDatabase. Its first characters also begin the
    // names of the kept copies and of a run's new database, which eskiKopyalar and durdur build
    // from it.
    QString FAd;

    // Opens a connection for one value and drops it again, so that no session of the test stays on
    // the target: PostgreSQL refuses to drop or rename a database that others are connected to.
    QVariant deger(const QString &aSql)
    {
        QVariant v;
        {
            QSqlDatabase db = kalmora::test::connect(FAd, QStringLiteral("kontrol"));
            v = kalmora::test::scalar(db, aSql);
            db.close();
        }
        // The inner block has destroyed db by now. Removing a connection while a QSqlDatabase
        // still refers to it makes Qt warn that it is in use.
        QSqlDatabase::removeDatabase(QStringLiteral("kontrol"));
        return v;
    }
    // Call this before clicking btnStart. Both questions are answered inside that click, so
    // answers queued after it would come too late.
    void onaylar()
    {
        auto &guard = TDialogGuard::instance();
        guard.expect({QStringLiteral("Uyarı"), QStringLiteral("Veritabanı silinip aktarım yapılacak. Onaylıyor musunuz?"),
                      [](QWidget *d) { QVERIFY(kalmora::test::pressDialogButton(d, QStringLiteral("Evet"))); }});
        guard.expect({QStringLiteral("Onay"), QStringLiteral("Devam etmek istiyor musunuz?"),
                      [](QWidget *d) { QVERIFY(kalmora::test::pressDialogButton(d, QStringLiteral("Evet"))); }});
    }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        FEski = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(FEski);
        {
            QSqlDatabase db = kalmora::test::freshDatabase(QStringLiteral("program"), &FAd);
            // The unquoted name is folded to eski_isaret, which durdur looks up later. As long as
            // the table is there, the target has not been replaced.
            kalmora::test::exec(db, QStringLiteral("CREATE TABLE ESKI_ISARET (X integer)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("program"));
    }
    // QtTest runs this after each slot, a failed one too, so the TAppManager instance used by one
    // window does not reach the next.
    void cleanup() { TAppManager::FreeInstance(); }

    // The window is not even shown: the constructor alone drops a path that leads to no file and
    // leaves the start button off.
    void eksikDosya()
    {
        TFDataAktarimMain w(kalmora::test::clusterSettings(FAd), FKlasor.filePath(QStringLiteral("yok.fdb")));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kalmora Veri Aktarımı"));
        QVERIFY(w.bedFirebirdData->text().isEmpty());
        QVERIFY(!w.btnStart->isEnabled());
    }

    // The file button's dialog shows the old program's backups (.fbk) beside
    // its databases without changing the filter; giving up keeps the path.
    void dosyaSecimiYedekleriGosterir()
    {
        QFile yedek(FKlasor.filePath(QStringLiteral("Yedek.fbk")));
        QVERIFY(yedek.open(QIODevice::WriteOnly));
        yedek.close();
        // A failed QVERIFY returns at once, so the guard removes the backup on every way out; the
        // other slots use the same folder.
        const auto silici = qScopeGuard([&] { QFile::remove(yedek.fileName()); });
        TFDataAktarimMain w(kalmora::test::clusterSettings(FAd), FKlasor.filePath(QStringLiteral("yok.fdb")));
        // The constructor leaves the field empty for a missing file, so the text is set by hand to
        // have something that giving up must keep.
        w.bedFirebirdData->setText(FKlasor.filePath(QStringLiteral("yok.fdb")));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool gosterdi = false;
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expectWindow<QFileDialog>(QStringLiteral("Mirandol Veritabanı"), [&](QWidget *d) {
            auto *f = qobject_cast<QFileDialog *>(d);
            QVERIFY(f);
            QVERIFY2(f->selectedNameFilter().contains(QStringLiteral("*.fbk")), qPrintable(f->selectedNameFilter()));
            QVERIFY(f->selectedNameFilter().contains(QStringLiteral("*.fdb")));
            // This is the object name inside Qt's own file dialog; a native platform dialog has no
            // such child.
            auto *liste = f->findChild<QListView *>(QStringLiteral("listView"));
            QVERIFY(liste);
            const auto listede = [liste] {
                const QAbstractItemModel *m = liste->model();
                // Only the rows under rootIndex belong to the folder on show; the model itself
                // holds a whole tree of folders.
                for (int r = 0; r < m->rowCount(liste->rootIndex()); ++r)
                    if (m->index(r, 0, liste->rootIndex()).data().toString() == QLatin1String("Yedek.fbk"))
                        return true;
                return false;
            };
            // Qt reads the folder in the background, so the row can turn up after the dialog has
            // opened.
            QTRY_VERIFY_WITH_TIMEOUT(listede(), 5000);
            // A failed check above leaves only this lambda, not the slot. The flag therefore tells
            // the slot that every check was reached and passed.
            gosterdi = true;
            f->reject();
        });
        QTest::mouseClick(w.btnFirebirdSec, Qt::LeftButton);
        QVERIFY(dialogs.waitAllAnswered());
        QVERIFY(gosterdi);
        QCOMPARE(w.bedFirebirdData->text(), FKlasor.filePath(QStringLiteral("yok.fdb")));
    }

    void eskiKopyalar()
    {
        // 40 characters, "_eski_" and a stamp of 14 digits give at most 60, within PostgreSQL's
        // limit of 63 bytes for a name. The list must show 20260102030405 as 02.01.2026 03:04,
        // without the seconds.
        const QString eski = FAd.left(40) + QStringLiteral("_eski_20260102030405");
        // Works from the postgres database, because a session cannot drop the database it is
        // connected to. CREATE DATABASE returns no row, so its result is ignored.
        const auto postgres = [](const QString &aSql) {
            QVariant v;
            {
                QSqlDatabase db = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("pg"));
                v = kalmora::test::scalar(db, aSql);
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("pg"));
            return v;
        };
        postgres(QStringLiteral("CREATE DATABASE \"%1\"").arg(eski));
        TFDataAktarimMain w(kalmora::test::clusterSettings(FAd), FEski);
        w.show();
        QCOMPARE(w.tvEskiKopyalar->headerItem()->text(0), QStringLiteral("Veritabanı"));
        QCOMPARE(w.tvEskiKopyalar->topLevelItemCount(), 1);
        QTreeWidgetItem *satir = w.tvEskiKopyalar->topLevelItem(0);
        QCOMPARE(satir->text(0), eski);
        QCOMPARE(satir->text(1), QStringLiteral("02.01.2026 03:04"));
        // The size depends on the server, so only its form is checked: a decimal comma and the
        // unit.
        QVERIFY2(satir->text(2).endsWith(QStringLiteral(" MB")) && satir->text(2).contains(u','), qPrintable(satir->text(2)));
        QVERIFY(!w.btnEskiKopyaSil->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w.btnStart->isEnabled(), 20000);

        // Refused: nothing goes.
        w.tvEskiKopyalar->setCurrentItem(satir);
        QVERIFY(w.btnEskiKopyaSil->isEnabled());
        TDialogGuard::instance().expect({QStringLiteral("Onay"), eski, [](QWidget *d) {
                                             QVERIFY(kalmora::test::pressDialogButton(d, QStringLiteral("Hayır")));
                                         }});
        QTest::mouseClick(w.btnEskiKopyaSil, Qt::LeftButton);
        QCOMPARE(w.tvEskiKopyalar->topLevelItemCount(), 1);
        QCOMPARE(postgres(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(eski)).toInt(), 1);

        // Confirmed: the database goes and leaves the list.
        TDialogGuard::instance().expect({QStringLiteral("Onay"), QStringLiteral("Bu işlem geri alınamaz"), [](QWidget *d) {
                                             QVERIFY(kalmora::test::pressDialogButton(d, QStringLiteral("Evet")));
                                         }});
        QTest::mouseClick(w.btnEskiKopyaSil, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.tvEskiKopyalar->topLevelItemCount(), 0, 30000);
        QCOMPARE(postgres(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(eski)).toInt(), 0);
        QVERIFY(!w.Temizleniyor());
    }

    void durdur()
    {
        TFDataAktarimMain w(kalmora::test::clusterSettings(FAd), FEski);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.btnStart->isEnabled(), 20000);
        QCOMPARE(w.cbStokUrunGrubu->itemText(0), QStringLiteral("İLAÇ"));
        onaylar();
        bool hata = false;
        // The third dialog in the queue after the two questions: a stopped run reports itself
        // through the error box.
        TDialogGuard::instance().expect({QStringLiteral("Hata"), QStringLiteral("Aktarım sırasında hata oluştu"),
                                         [&](QWidget *d) {
                                             hata = true;
                                             QVERIFY(kalmora::test::pressDialogButton(d, QStringLiteral("Tamam")));
                                         }});
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QVERIFY(w.Calisiyor());
        QVERIFY(!w.btnClose->isEnabled());
        QVERIFY(w.btnDurdur->isEnabled());
        // Closing is refused while the run works.
        w.close();
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.btnDurdur, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hata, 30000);
        // hata is set while the error box is still open, so the end of the run needs a wait of its
        // own.
        QTRY_VERIFY(!w.Calisiyor());
        QVERIFY(w.btnClose->isEnabled());
        QVERIFY(w.btnStart->isEnabled());
        // to_regclass gives NULL for an unknown table instead of raising an error, so the query
        // answers true or false either way.
        QCOMPARE(deger(QStringLiteral("SELECT to_regclass('eski_isaret') IS NOT NULL")).toBool(), true);
        // The stopped run's new database goes after the run has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!w.Temizleniyor(), 30000);
        QVariant kalan;
        {
            QSqlDatabase db = kalmora::test::connect(QStringLiteral("postgres"), QStringLiteral("kalan"));
            // starts_with takes the underscores literally, where LIKE would read each as a
            // wildcard. The new database's name begins with the first 30 characters of FAd in
            // lower case.
            kalan = kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM pg_database WHERE starts_with(datname, '%1_aktarim_')")
                                                   .arg(FAd.left(30).toLower()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kalan"));
        QCOMPARE(kalan.toInt(), 0);
    }

    void tamAktarim()
    {
        TFDataAktarimMain w(kalmora::test::clusterSettings(FAd), FEski);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.btnStart->isEnabled(), 20000);
        onaylar();
        bool tamam = false;
        TDialogGuard::instance().expect({QStringLiteral("İşlem Tamamlandı."), QStringLiteral("Miktarlarında sorun olan ilaç listesine"),
                                         [&](QWidget *d) {
                                             tamam = true;
                                             QVERIFY(kalmora::test::pressDialogButton(d, QStringLiteral("Tamam")));
                                         }});
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        // The gauges move while the window stays free.
        QTRY_VERIFY_WITH_TIMEOUT(w.pbFirebirdTotal->value() > 0 || tamam, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tamam, 60000);
        // The result is set only after the message box has closed, hence the polling.
        QTRY_COMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.pbSQLTotal->value(), w.pbSQLTotal->maximum());
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM STOK WHERE FB_ID > 0")).toInt(), 4);
        QVERIFY(QFileInfo::exists(w.LogDosyasi()));
        QFile sorunlu(w.SorunluBorcIlaclarDosyasi());
        // Opened without QIODevice::Text, which could turn CR LF into LF and hide the line ends
        // checked below.
        QVERIFY(sorunlu.open(QIODevice::ReadOnly));
        // Every line of the problem file ends in CR LF.
        const QByteArray sorunlar = sorunlu.readAll();
        QVERIFY(sorunlar.contains("Hatalı Miktar: 3\r\n"));
        QCOMPARE(sorunlar.count('\r'), sorunlar.count("\r\n"));
    }
};

QTEST_MAIN(tst_FDataAktarimMain)
#include "tst_fdataaktarimmain.moc"
