// "Rol Tanımları": a right ticked on a role flows down to its sub-roles and
// their users and the active user's rights are loaded again at once; a user
// without the edit right gets the box put back; a role with sub-roles is not
// deleted; selection mode returns the focused role.

#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "db/DBFeeder.h"
#include "main/forms/FRol.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QtTest>

class tst_Rol : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    fixture::SharedDatabase m_db;
    int m_normal = 0;
    int m_stajyer = 0;
    int m_kalfa = 0;

    int count(const QString &aWhere, const QVariantList &aParams)
    {
        return m_db.Value(QStringLiteral("SELECT count(*) FROM YETKI WHERE ") + aWhere, aParams).toInt();
    }
    static void admin(bool aAdmin, bool aEditRight = false)
    {
        TKullaniciYetki edit(QStringLiteral("kalmora.tanımlar.roltanımları.düzelt"), QString(), 0);
        edit.SetYetkili(aEditRight);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{&edit}, aAdmin, false);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        {
            kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
            TDBFeeder::GetInstance().CreateInitialEntities(manager);
        }
        TRolService roller;
        TRolYetkiService rolYetkileri;
        TKullaniciService kullanicilar;
        TKullaniciYetkiService kullaniciYetkileri;
        TYetkiManager &yetki = TYetkiManager::GetInstance();
        m_normal = GetRolByAdi(kullanicilar, QStringLiteral("Normal Kullanıcı"))->Id();
        m_stajyer = AltRolEkle(roller, QStringLiteral("Stajyer"), m_normal)->Id();
        yetki.RolYetkileriniOlustur(m_stajyer, m_normal, false, TYetkiManager::KokKod, rolYetkileri);
        kullanicilar.New();
        TKullanici *k = kullanicilar.Entity();
        k->SetKod(QStringLiteral("kalfa"));
        k->SetAdi(QStringLiteral("Kalfa"));
        k->SetDurum(true);
        k->SetRol(roller.GetById(m_stajyer));
        kullanicilar.Save();
        m_kalfa = k->Id();
        yetki.KullaniciyaRolYetkileriniVer(m_kalfa, m_stajyer, rolYetkileri, kullaniciYetkileri);
    }
    // Every test of the window fails on a warning of Qt's about its links.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("connect|connection"))); }

    void cleanupTestCase()
    {
        m_kancalar.Reset();
        m_db.Close();
    }

    void tickFlowsDownAndReloadsTheActiveUser()
    {
        admin(true);
        int reloads = 0;
        m_kancalar << TFRol::YetkilerDegistiHook.Install([&reloads] { ++reloads; });
        TFRol rol;
        rol.show();
        rol.FocusRol(m_normal);
        QCOMPARE(rol.FocusedRolId(), m_normal);
        const QVariantList satislar{QStringLiteral("kalmora.satışlar%")};
        QVERIFY(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND KULLANICI_ID = %1").arg(m_kalfa), satislar) > 0);
        const int row = rol.YetkiRow(QStringLiteral("kalmora.satışlar"));
        QVERIFY(row >= 0);
        rol.SetYetki(row, false);
        QCOMPARE(reloads, 1);
        for (int rolId : {m_normal, m_stajyer})
            QCOMPARE(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND ROL_ID = %1").arg(rolId), satislar), 0);
        QCOMPARE(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND KULLANICI_ID = %1").arg(m_kalfa), satislar), 0);
        // Other sections stay as they were.
        QVERIFY(count(QStringLiteral("KOD LIKE $1 AND YETKILI = 'T' AND KULLANICI_ID = %1").arg(m_kalfa),
                      {QStringLiteral("kalmora.alışlar%")}) > 0);
    }

    void withoutTheEditRightTheBoxGoesBack()
    {
        admin(false, false);
        int reloads = 0;
        m_kancalar << TFRol::YetkilerDegistiHook.Install([&reloads] { ++reloads; });
        kalmora::test::TRecordedInteraction recorded;
        TFRol rol;
        rol.show();
        rol.FocusRol(m_normal);
        const int row = rol.YetkiRow(QStringLiteral("kalmora.satışlar"));
        rol.SetYetki(row, true);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Düzeltme Yetkiniz Yok!")});
        QCOMPARE(reloads, 0);
        QVERIFY(!rol.dbtlRolYetki->DataSource()->Value(rol.YetkiRow(QStringLiteral("kalmora.satışlar")), 4).toBool());
        QCOMPARE(count(QStringLiteral("KOD = $1 AND YETKILI = 'F' AND ROL_ID = %1").arg(m_normal),
                       {QStringLiteral("kalmora.satışlar")}),
                 1);
    }

    void roleWithSubRolesIsNotDeleted()
    {
        admin(true);
        kalmora::test::TRecordedInteraction recorded;
        TFRol rol;
        rol.show();
        rol.FocusRol(m_normal);
        rol.RolSil();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Silmek İstediğiniz Rolün Alt Rolleri Var! Öncelikle Alt Roller "
                                            "Silinmelidir!")});
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM ROL WHERE ID = $1"), {m_normal}).toInt(), 1);
    }

    void selectionModeReturnsTheRole()
    {
        admin(true);
        TFRol rol;
        rol.setProperty("SelectionMode", true);
        rol.show();
        QVERIFY(!rol.dbtlRolYetki->isVisible());
        rol.FocusRol(m_stajyer);
        rol.Button(QStringLiteral("btnSelect"))->trigger();
        QCOMPARE(rol.FormResult()->Result(), 1);
        QCOMPARE(rol.FormResult()->GetValue(QStringLiteral("EntityId")).toInt(), m_stajyer);
    }
};

QTEST_MAIN(tst_Rol)
#include "tst_rol.moc"
