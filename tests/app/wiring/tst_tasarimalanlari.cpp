// Every shipped list design of a report screen against the datasets that
// screen hands to its preview: the screen opened from the registry on a real
// database, the design chosen, "Rapor Al" and "Yazdır"; every dataset and
// field the design names ("{Rapor Hareketleri.SeriNo}", a band's dataset) is
// among the datasets and their columns as the screen built them, and the
// design prepared over them reaches a PDF. A field the screen does not hand
// over was a print that ended in "'Rapor Hareketleri' veri kümesinde 'SeriNo'
// alanı yok." and an empty preview. Where the screen picks the design from
// its settings (a list type, a page) the row sets them as the user would,
// and the preview must show the row's design.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/TasarimAlanlari.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/AppManager.h"
#include "data/YetkiManager.h"
#include "db/DatabaseObjects.h"
#include "db/RaporTasarimService.h"
#include "db/connection/ScriptRunner.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/FRepoRaporFiltre.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <set>

using namespace kalmora::test;

namespace {

const QString kDepo = QStringLiteral(":/db/stored/mxsRaporlar/");

} // namespace

class tst_TasarimAlanlari : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;

private slots:
    void initTestCase()
    {
        m_db.Open();
        // The screens read the database's functions.
        TScriptRunner::Execute(m_db.db, DatabaseObjectsScript());
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        // An institution for the screens that list one institution's rows.
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, KOD, DURUM, ROW_VERSION) VALUES (990001, 'K1', 'T', 1)")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KURUM (CARI_ID, ADI) VALUES (990001, 'SGK')")));
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_db.Close();
    }
    void cleanup() { closeShownWindows(); }

    // One row per shipped list design whose section is a registered screen.
    void designs_data()
    {
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("tasarim");
        QStringList dosyalar;
        for (QDirIterator it(kDepo); it.hasNext();) {
            it.next();
            dosyalar << it.fileName();
        }
        dosyalar.sort();
        for (const QString &dosya : dosyalar) {
            const QString bolum = dosya.section(u'.', 0, 0);
            if (TWindowRegistry::Instance().IsRegistered(bolum))
                QTest::newRow(qPrintable(dosya)) << bolum << dosya.section(u'.', 1);
        }
    }
    void designs()
    {
        QFETCH(QString, bolum);
        QFETCH(QString, tasarim);
        QFile f(kDepo + bolum + u'.' + tasarim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        TRaporTasarimService().SetRaporTasarim(bolum, tasarim, xml);

        TRecordedInteraction recorded;
        std::unique_ptr<QWidget> form;
        try {
            form = TWindowRegistry::Instance().Create(bolum, nullptr, {}, false);
        } catch (const std::exception &) {
            QSKIP("the window opens only with its parameters");
        }
        auto *ekran = qobject_cast<TFRepoRaporFiltre *>(form.get());
        if (!ekran)
            QSKIP("not a report screen");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // What the user sets for the design: the list it prints, the page it belongs to.
        const QString satir = bolum + u'.' + tasarim;
        if (satir == QLatin1String("TFCariRapor_GelenFaturalarListesi.Vadeler Listesi"))
            form->findChild<QComboBox *>(QStringLiteral("lcbListeTipi"))->setCurrentIndex(1);
        if (auto *kurum = form->findChild<TRaporAralikKutusu *>(QStringLiteral("lcbBaslangicKurum"))) {
            kurum->showPopup();
            kurum->hidePopup();
            kurum->SetEditValue(990001);
        }
        if (bolum == QLatin1String("TFItsHareketRapor"))
            QSKIP("prints only the rows of a portal transfer");
        auto *tasarimlar = form->findChild<QComboBox *>(QStringLiteral("cbxRaporTasarim"));
        QVERIFY(tasarimlar);
        const int secim = tasarimlar->findText(tasarim, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        QVERIFY2(secim >= 0, qPrintable(QStringLiteral("the screen does not offer the design")));
        tasarimlar->setCurrentIndex(secim);
        // A screen whose pages print each its own design: the page of that name.
        for (QTabWidget *sayfalar : form->findChildren<QTabWidget *>())
            for (int i = 0; i < sayfalar->count(); ++i)
                if (sayfalar->tabText(i).remove(u'&').trimmed() == tasarim
                    || (sayfalar->tabText(i) == QLatin1String("Alt Toplamlar") && tasarim == QLatin1String("Alt Toplam")))
                    sayfalar->setCurrentIndex(i);
        QAction *raporAl = form->findChild<QAction *>(QStringLiteral("btnRaporAl"));
        QAction *yazdir = form->findChild<QAction *>(QStringLiteral("btnYazdir"));
        QVERIFY(raporAl && yazdir);
        raporAl->trigger();

        // The preview's datasets taken as it shows, then closed.
        TOnizlemeVerisi onizleme;
        onizlemeVerisiniAl(form.get(), onizleme);
        yazdir->trigger();
        QVERIFY2(onizleme.Goruldu, qPrintable(QStringLiteral("no preview; said: ") + soylenenler(recorded)));
        // The screen printed this design (not one its settings chose instead), with its fields.
        onizlemeyiDenetle(recorded, onizleme, xml, tasarim);
        if (QTest::currentTestFailed())
            return;
        // And prepared over them the design reaches a PDF.
        QVERIFY(pdfBoyutu(onizlemeRaporu(onizleme, xml)) > 0);
    }
};

QTEST_MAIN(tst_TasarimAlanlari)
#include "tst_tasarimalanlari.moc"
