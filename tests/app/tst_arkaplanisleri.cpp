// A login job running in the background when the main window closes: the
// window waits for it, so a message or question the job raises then must not
// wait for the window's thread.

#include "tests/db/ClusterSettings.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/WidgetInteraction.h"
#include "db/connection/ConnectionConfiguration.h"
#include "main/GirisIsleri.h"
#include "db/connection/DataConnection.h"
#include "tests/harness/TestCluster.h"

#include <QtTest>

#include <atomic>

class TestArkaPlanIsleri : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
private Q_SLOTS:
    void cleanup() { m_kancalar.Reset(); }

    void closingDoesNotWaitForAJobsQuestion_data()
    {
        QTest::addColumn<bool>("askedBeforeClosing");
        // The job already waits in its question when the window starts waiting.
        QTest::newRow("asked before closing") << true;
        // The job asks once the stop flag is set.
        QTest::newRow("asked while closing") << false;
    }
    void closingDoesNotWaitForAJobsQuestion()
    {
        QFETCH(bool, askedBeforeClosing);
        QString name;
        kalmora::test::freshDatabase(QString(), &name);
        Tools::TInteractionScope widgets(std::make_unique<TWidgetInteraction>());

        std::atomic<bool> soruyor{false}, bitti{false}, cevap{false};
        m_kancalar << TGirisIsleri::RegisterArkaPlan(
            QStringLiteral("DovizKurlari"),
            [&](TDataConnection &, const TGirisOrtami &, const std::atomic<bool> &aDur) {
                if (!askedBeforeClosing) {
                    while (!aDur)
                        QThread::msleep(2);
                }
                soruyor = true;
                Tools::MessageDialog(QStringLiteral("Döviz Kurları"), QStringLiteral("Kurlar alınamadı."));
                cevap = Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Tekrar denensin mi?"));
                bitti = true;
            });
        TGirisOrtami o;
        o.YerelSurucu = true;
        o.BaglantiDizesi = kalmora::test::clusterSettings(name).GetConnectionString();
        QElapsedTimer sure;
        {
            TGirisIsleri isler;
            QVERIFY(isler.Calistir(o).contains(QStringLiteral("DovizKurlari")));
            if (askedBeforeClosing) {
                // No event loop runs here, as in a closing window.
                while (!soruyor)
                    QThread::msleep(2);
                QThread::msleep(50);
            }
            sure.start();
        }
        QVERIFY(bitti);
        QVERIFY(cevap); // answered as unattended: Yes where offered
        QVERIFY2(sure.elapsed() < 5000, qPrintable(QString::number(sure.elapsed())));
        QVERIFY(!Tools::ProgramThreadWaiting());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestArkaPlanIsleri)
#include "tst_arkaplanisleri.moc"
