// "Fiyat Dosyayı Oluştur" on a real database: the window's choices reach the
// writer, the file goes to the user's data folder under an ISO date and its
// full path is shown; a declined question writes nothing.

#include "FiyatPencereFixture.h"

#include "stock/FiyatDosyasi.h"
#include "stock/forms/FFiyatDosyasiOlustur.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace fiyatfx;

// One data set serves both tests: initTestCase points the home folder at a temporary directory,
// then stores two active products and a passive one, each with one price. The window tests run
// against that, and cleanup() removes the output folder after every test and data row, so a file
// found by a check was written by that row alone.
class TestFiyatDosyasiOlusturPenceresi : public QObject {
    Q_OBJECT
    TFiyatVeritabani v;
    // Deleted with its contents when the test object is destroyed, so the redirected home folder
    // leaves nothing behind.
    QTemporaryDir ev;

    QString klasor() const { return ev.filePath(QStringLiteral("Documents/Kalmora")); }

private Q_SLOTS:
    void initTestCase()
    {
        // The user's data folder lies under the home folder.
        qputenv("HOME", QFile::encodeName(ev.path()));
        // Qt looks up a relocated Documents folder in user-dirs.dirs under this path. An inherited
        // value could lead away from klasor().
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev.filePath(QStringLiteral(".config"))));
        v.Ac();
        const QDateTime gecen = QDateTime::currentDateTime().addDays(-10);
        const int a = v.D.Urun(QStringLiteral("8691000000011"), QStringLiteral("ON"), v.Grup, {{"KDV_ORANI", 10}, {"IEGM", "T"}});
        const int b = v.D.Urun(QStringLiteral("8691000000028"), QStringLiteral("YIRMI"), v.Grup, {{"KDV_ORANI", 20}, {"IEGM", "F"}});
        // Passive but priced like the others, so its absence under "hepsi" comes from its state
        // and not from a missing price.
        const int pasif = v.D.Urun(QStringLiteral("8691000000035"), QStringLiteral("PASIF"), v.Grup, {{"DURUM", "F"}});
        for (const int id : {a, b, pasif})
            v.D.Fiyat(id, 2, gecen, 25.50);
    }
    void cleanupTestCase() { v.Kapat(); }
    // Runs after each data row too; declinedWritesNothing needs the folder gone or empty.
    void cleanup() { QDir(klasor()).removeRecursively(); }

    void writesChosenProducts_data()
    {
        QTest::addColumn<QString>("kdv");
        // Number of Down presses in the IEGM list: 0 keeps the initial choice, 1 takes the next
        // entry.
        QTest::addColumn<int>("iegm");
        // Must be listed in ascending order, because the barcodes read back are sorted before the
        // comparison.
        QTest::addColumn<QStringList>("barkodlar");
        QTest::newRow("hepsi") << "Hepsi" << 0 << QStringList{"8691000000011", "8691000000028"};
        QTest::newRow("kdv 20") << "20" << 0 << QStringList{"8691000000028"};
        QTest::newRow("ödenir") << "Hepsi" << 1 << QStringList{"8691000000011"};
    }
    void writesChosenProducts()
    {
        QFETCH(QString, kdv);
        QFETCH(int, iegm);
        QFETCH(QStringList, barkodlar);
        TEtkilesim e;
        // Registration has to come before Create, which finds the window by its class name.
        THookRegistrations kancalar = TStokPencereleri::Register();
        std::unique_ptr<QWidget> pencere =
            TWindowRegistry::Instance().Create(QStringLiteral("TFFiyatDosyasiOlustur"), nullptr, {});
        auto *w = qobject_cast<TFFiyatDosyasiOlustur *>(pencere.get());
        QVERIFY(w);
        QVERIFY(kalmora::test::showActive(w));
        QVERIFY(!w->dtBaslangicTarih->isEnabled());
        w->rbtnTumFiyat->setFocus();
        QTest::keyClick(w->rbtnTumFiyat, Qt::Key_Space);
        QVERIFY(w->rbtnTumFiyat->isChecked());
        w->cbKdvOrani->setFocus();
        QTest::keyClicks(w->cbKdvOrani, kdv);
        QCOMPARE(w->cbKdvOrani->currentText(), kdv);
        w->cbxIEGM->setFocus();
        for (int i = 0; i < iegm; ++i)
            QTest::keyClick(w->cbxIEGM, Qt::Key_Down);

        // Queued before the click, because the question is asked while the click is being handled.
        e.Kayit->Answers.push_back(mrYes);
        QTest::mouseClick(w->btnOlustur, Qt::LeftButton);
        const QString yol = QDir(klasor()).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                                    + QStringLiteral("_Fiyat.fiy"));
        QCOMPARE(w->YazilanDosya(), yol);
        QVERIFY(e.Mesajlar().contains(QStringLiteral("Tamamlandı|") + QDir::toNativeSeparators(yol)
                                      + QStringLiteral(" oluşturuldu.")));
        QCOMPARE(e.Etkilesim->IsSayisi, 1);
        // The single job must have run off the GUI thread. Nothing waits after the click, so the
        // test also relies on the job being finished when the click returns.
        QVERIFY(e.Etkilesim->IsParcacigi.load() != qApp->thread());
        QStringList yazilan;
        // Reads the file back with FiyatDosyasi itself and takes each record's first barcode,
        // which is enough as each product here has its own.
        for (const TFiyatDosyasiKaydi &k : FiyatDosyasi::OkuDosya(yol).Kayitlar)
            yazilan << k.Barkodlar[0];
        yazilan.sort();
        QCOMPARE(yazilan, barkodlar);
        kancalar.Reset();
    }

    void declinedWritesNothing()
    {
        TEtkilesim e;
        TFFiyatDosyasiOlustur w;
        QVERIFY(kalmora::test::showActive(&w));
        // The same click as in the writing test, but answered No: no background job may start.
        e.Kayit->Answers.push_back(mrNo);
        QTest::mouseClick(w.btnOlustur, Qt::LeftButton);
        QVERIFY(e.Sorular().contains(
            QStringLiteral("Onay|Fiyat Dosyası Oluşturma İşlemi Başlatalıcaktır! Onaylıyor musunuz?")));
        QCOMPARE(e.Etkilesim->IsSayisi, 0);
        QVERIFY(!QDir(klasor()).exists() || QDir(klasor()).isEmpty());
    }
};

QTEST_MAIN(TestFiyatDosyasiOlusturPenceresi)
#include "tst_fiyatdosyasiolusturpenceresi.moc"
