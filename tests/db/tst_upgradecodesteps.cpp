#include "tests/db/ClusterSettings.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/ParametreService.h"
#include "db/DatabaseUpgrade.h"
#include "db/UpgradeCodeSteps.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "data/AppManager.h"
#include "platform/orm/Connection.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/db/WatchedInteraction.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

// The code steps of the second phase through the real services, on the
// program's shared connection to the upgraded database.
class TestUpgradeCodeSteps : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;

    TConnectionConfiguration settings() const
    {
        return kalmora::test::clusterSettings(m_name);
    }

private slots:
    void initTestCase()
    {
        m_db = objectsDatabase(99, &m_name);
        exec(m_db, QStringLiteral("INSERT INTO DBINFO (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                  "LAST_MODIFICATION_TIME, ROW_VERSION, DATA_VERSION) VALUES (1, now(), 1, now(), 1, 1131)"));
        TDBConnection::SetConfigurationFileName(m_dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(settings());
    }

    // From 1131: the VAT parameters of 1132 and the profit bands of 1139;
    // the medical-supply VAT of 1128 is not touched.
    void parametersFrom1131()
    {
        {
            TEczaneParametreleriService service;
            auto p = service.LoadParametre();
            p->TibbiMalzemeKdvOrani = 8;
            service.SaveParametre(*p);
        }
        TDataConnection connection(settings().GetConnectionString());
        TLogList log;
        const bool ok = TDatabaseUpgrade::UpgradeDatabase(m_name, connection, log);
        if (!ok)
            for (const auto &l : log)
                qWarning() << l.Description;
        QVERIFY(ok);
        // The ladder ended the other sessions of its role, this fixture's too.
        m_db.close();
        QVERIFY(m_db.open());
        TEczaneParametreleriService eczane;
        auto e = eczane.LoadParametre();
        QCOMPARE(e->Kdv6, 10.0);
        QCOMPARE(e->Kdv7, 20.0);
        QVERIFY(e->KdvDegisimCalistir);
        QCOMPARE(e->TibbiMalzemeKdvOrani, 8.0);
        TProgramParametreleriService program;
        auto p = program.LoadParametre();
        QCOMPARE(p->MinFiyat1, 100.0);
        QCOMPARE(p->PerFiy5, 1163135.32);
        QCOMPARE(p->FiyKOran4, 18.0);
        QCOMPARE(p->MinFiyat6, 0.0);
    }

    // A new right goes below its parent to the roles that hold the parent only;
    // running it again adds nothing.
    void yetkiEkle()
    {
        const auto head = QStringLiteral("CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, ROW_VERSION");
        const auto rol = [&](const QString &kod) {
            return scalar(m_db, QStringLiteral("INSERT INTO ROL (%1, ADI, KOD, UST_ROL_ID) VALUES (1, now(), 1, now(), 1, ?, ?, 0) RETURNING ID").arg(head),
                          {kod, kod}).toInt();
        };
        const int withParent = rol(QStringLiteral("00001")), without = rol(QStringLiteral("00002"));
        const int parent = scalar(m_db, QStringLiteral("INSERT INTO YETKI (%1, KOD, ADI, YETKILI, UST_YETKI_ID, YETKI_TYPE, ROL_ID) "
                                                       "VALUES (1, now(), 1, now(), 1, 'kalmora.satışlar', 'Satışlar', 'T', 0, 'Rol', ?) RETURNING ID").arg(head),
                                  {withParent}).toInt();
        for (int pass = 0; pass < 2; ++pass)
            TUpgradeCodeSteps::YetkiEkle(*TDBConnection::GetInstance().Connection(), QStringLiteral("kalmora.satışlar"), QStringLiteral("kalmora.satışlar.ebelgeyönetimi"),
                                         QStringLiteral("E-Belge Yönetimi"), true);
        const auto found = rows(m_db, QStringLiteral("SELECT ROL_ID, UST_YETKI_ID, YETKILI, ADI FROM YETKI WHERE KOD = 'kalmora.satışlar.ebelgeyönetimi'"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0][0].toInt(), withParent);
        QCOMPARE(found[0][1].toInt(), parent);
        QCOMPARE(found[0][2].toString(), QStringLiteral("T"));
        QCOMPARE(found[0][3].toString(), QStringLiteral("E-Belge Yönetimi"));
        Q_UNUSED(without);
    }

    // The program's upgrade runs in a worker thread on a connection of its
    // own while the window's event loop answers; the code steps write through
    // that connection, and back on the program's thread its connection is
    // recreated (the ladder ended its session) and its parameters reloaded.
    void upgradeInWorker()
    {
        exec(m_db, QStringLiteral("UPDATE DBINFO SET DATA_VERSION = 1131"));
        {
            TEczaneParametreleriService service;
            auto p = service.LoadParametre();
            p->Kdv6 = 8;
            service.SaveParametre(*p);
        }
        QCOMPARE(TAppManager::GetInstance().EczaneParametreleriniYukle()->Kdv6, 8.0);
        kalmora::orm::Connection *before = TDBConnection::GetInstance().Connection();
        QVERIFY(before);

        TWatchedScope watched;
        QList<int> steps;
        m_kancalar << TDatabaseUpgrade::CodeStepAction.Install([&](int step, kalmora::orm::Connection &c) {
            watched.Interaction->InWork(nullptr);
            steps << step;
            TUpgradeCodeSteps::Run(step, c);
        });
        QThread *recreatedIn = nullptr;
        m_kancalar << TDatabaseUpgrade::RecreateConnection.Install([&] {
            recreatedIn = QThread::currentThread();
            TDBConnection::GetInstance().RecreateConnection();
        });
        const auto restore = qScopeGuard([this] { m_kancalar.Reset(); });
        TLogList log;
        const bool ok = TDatabaseUpgrade::UpgradeInWorker(settings(), log);
        if (!ok)
            for (const auto &l : log)
                qWarning() << l.Description;
        QVERIFY(ok);
        QCOMPARE(watched.Interaction->Jobs, 1);
        QVERIFY(watched.Interaction->RanOffGuiThread());
        QVERIFY(watched.Interaction->TicksDuringWork);
        QCOMPARE(steps, (QList<int>{16, 17}));
        QCOMPARE(recreatedIn, qApp->thread());
        // The program's connection answers on its thread, and the program
        // sees what the worker's services wrote.
        QSqlQuery q = TDBConnection::GetInstance().Connection()->Select(QStringLiteral("SELECT DATA_VERSION FROM DBINFO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1139);
        QCOMPARE(TAppManager::GetInstance().EczaneParametreleri()->Kdv6, 10.0);
        m_db.close();
        QVERIFY(m_db.open());
    }

    // The window's loop must not run inside an open transaction of the
    // program's connection: refused, nothing upgraded.
    void upgradeRefusedInsideTransaction()
    {
        exec(m_db, QStringLiteral("UPDATE DBINFO SET DATA_VERSION = 1131"));
        auto transaction = TDBConnection::GetInstance().Connection()->BeginTransaction();
        TLogList log;
        QVERIFY(!TDatabaseUpgrade::UpgradeInWorker(settings(), log));
        transaction->Rollback();
        QCOMPARE(scalar(m_db, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")).toInt(), 1131);
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.last().Description, QStringLiteral("Açık bir veritabanı işlemi sürerken uzun işlem başlatılamaz."));
    }

    void cleanupTestCase()
    {
        TAppManager::FreeInstance();
        TDBConnection::FreeInstance();
    }
};

QTEST_MAIN(TestUpgradeCodeSteps)
#include "tst_upgradecodesteps.moc"
