// The initial rows of a new database: roles, rights, the first user and the
// record-number series, written all or nothing.

#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "common/DataVersion.h"

#include "data/DBInfoService.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciYetkiService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiManager.h"
#include "db/DBFeeder.h"

#include <QtTest>

using kalmora::orm::ObjectManager;

class TestDBFeeder : public QObject {
    Q_OBJECT

    int count(fixture::SharedDatabase &d, const QString &sql, const QVariantList &params = {})
    {
        return d.Value(sql, params).toInt();
    }

private slots:
    void initialRowsInTheCallersTransaction()
    {
        fixture::SharedDatabase d;
        d.Open();
        {
            auto manager = TDBConnection::GetInstance().CreateObjectManager();
            auto transaction = manager->GetConnection().BeginTransaction();
            TDBFeeder::GetInstance().CreateInitialEntities(*manager);
            // Nothing is visible to another connection before the caller commits.
            QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM KULLANICI")), 0);
            transaction->Commit();
        }

        QCOMPARE(count(d, QStringLiteral("SELECT DATA_VERSION FROM DBINFO")), Tools::DataVersion);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM DBINFO")), 1);
        // The program parameters keep their defaults: no row of the bare model.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM PARAMETRE WHERE PARAMETRE_ID = 'TProgramParametreleri'")),
                 0);
        // What the pharmacy's own checks need before its first save: product
        // groups, the default and import group set, the Medula institution.
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM STOK_URUN_GRUBU")), 3);
        {
            ObjectManager m(*d.connection);
            TEczaneParametreleriService eczane(m);
            const std::unique_ptr<TEczaneParametreleri> p = eczane.LoadParametre();
            const int yerli = count(d, QStringLiteral("SELECT ID FROM STOK_URUN_GRUBU WHERE ADI = ? AND STOK_TIPI = ? "
                                                      "AND KDV_ORANI = 8 AND KAR_ORANI = 20"),
                                    {QStringLiteral("Beşeri İlaç (Yerli)"), int(stIlac)});
            QVERIFY(yerli > 0);
            QCOMPARE(p->UrunGrubuID, yerli);
            QCOMPARE(p->AktarUrunGrubuID, yerli);
            QVERIFY(p->MedulaBirKurumaAktar);
            QCOMPARE(p->DefGSSKurumKartID,
                     count(d, QStringLiteral("SELECT k.CARI_ID FROM KURUM k JOIN CARIBASE b ON b.ID = k.CARI_ID "
                                             "WHERE b.KOD = 'SGK' AND k.ADI = 'SGK'")));
            QVERIFY(p->DefGSSKurumKartID > 0);
        }

        const int superId = count(d, QStringLiteral("SELECT ID FROM ROL WHERE ADI = ? AND UST_ROL_ID = 0"),
                                  {QStringLiteral("Süper Kullanıcı")});
        QVERIFY(superId > 0);
        const int normalId = count(d, QStringLiteral("SELECT ID FROM ROL WHERE ADI = ? AND UST_ROL_ID = ?"),
                                   {QStringLiteral("Normal Kullanıcı"), superId});
        QVERIFY(normalId > 0);

        // Both roles hold the whole catalogue, every right granted.
        const QString rights = QStringLiteral("SELECT count(*) FROM YETKI WHERE YETKI_TYPE = 'Rol' AND ROL_ID = ?");
        const int catalogue = count(d, rights, {superId});
        QVERIFY(catalogue > 10);
        QCOMPARE(count(d, rights, {normalId}), catalogue);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM YETKI WHERE YETKI_TYPE = 'Rol' AND YETKILI <> 'T'")), 0);

        // norvik logs in with an empty password and has every right of its role.
        ObjectManager m(*d.connection);
        TKullaniciService users(m);
        TKullanici *norvik = KullaniciDogrula(users, QStringLiteral("norvik"), QString());
        QVERIFY(norvik);
        QCOMPARE(norvik->Adi(), QStringLiteral("Norvik Kullanıcısı"));
        QVERIFY(norvik->Durum());
        QCOMPARE(norvik->Rol()->Id(), superId);
        const QString userRights = QStringLiteral("SELECT count(*) FROM YETKI WHERE YETKI_TYPE = 'Kullanici' "
                                                  "AND KULLANICI_ID = ? AND YETKILI = 'T'");
        QCOMPARE(count(d, userRights, {norvik->Id()}), catalogue);

        // A user created later under "Normal Kullanıcı" gets every right too.
        TKullaniciService more(m);
        more.New();
        more.Entity()->SetKod(QStringLiteral("ayse"));
        more.Entity()->SetAdi(QStringLiteral("Ayşe"));
        more.Entity()->SetDurum(true);
        more.Entity()->SetRol(GetRolById(more, normalId));
        more.Save();
        TRolYetkiService rolYetki(m);
        TKullaniciYetkiService kullaniciYetki(m);
        TYetkiManager::GetInstance().KullaniciyaRolYetkileriniVer(more.Entity()->Id(), normalId, rolYetki,
                                                                 kullaniciYetki);
        QCOMPARE(count(d, userRights, {more.Entity()->Id()}), catalogue);

        d.Close();
    }

    void recordNumberSeries_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::newRow("account") << "TCari" << "C0001";
        QTest::newRow("doctor") << "TDoktor" << "D0001";
        QTest::newRow("party base") << "TCariBase" << "CB00001";
        QTest::newRow("purchase invoice") << "TFatura.sftAlisFaturasi" << "AF-00001";
        QTest::newRow("purchase return") << "TFatura.sftAlisIadeFaturasi" << "AIF-0001";
        QTest::newRow("retail sale") << "TFatura.sftPerakendeSatis" << "PF-00001";
        QTest::newRow("prescription") << "TRecete.sftReceteliSatis" << "RCT-0001";
        QTest::newRow("quick entry") << "THizliStokGirisi.sftHizliStokGirisi" << "HSG-0001";
    }

    void recordNumberSeries()
    {
        QFETCH(QString, key);
        QFETCH(QString, first);
        fixture::SharedDatabase d;
        d.Open();
        QVERIFY(TDBFeeder::GetInstance().CreateInitialEntities());
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE SON_NUMARA = 0 "
                                         "AND SIFIRLA_DOLDUR = 'T'")),
                 TDBFeeder::KayitNumarasiTanimlari().size());
        ObjectManager m(*d.connection);
        TKayitNumarasiService numbers(m);
        QCOMPARE(Generate(numbers, key), first);
        d.Close();
    }

    // A failure on the last row leaves none of the earlier ones behind and
    // is reported as a failure.
    void failureLeavesNothing()
    {
        fixture::SharedDatabase d;
        d.Open();
        QVERIFY(d.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                      "SIFIRLA_DOLDUR, ROW_VERSION) VALUES (?, 'X', 5, 7, 'F', 1)"),
                       {QStringLiteral("THizliStokGirisi.sftHizliStokGirisi")}));
        QVERIFY(!TDBFeeder::GetInstance().CreateInitialEntities());
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM KULLANICI")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM ROL")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM YETKI")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM DBINFO")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI")), 1);

        // The manager form raises, so the caller's creation can roll back.
        auto manager = TDBConnection::GetInstance().CreateObjectManager();
        auto transaction = manager->GetConnection().BeginTransaction();
        QVERIFY_THROWS_EXCEPTION(std::exception, TDBFeeder::GetInstance().CreateInitialEntities(*manager));
        transaction->Rollback();
        QCOMPARE(count(d, QStringLiteral("SELECT count(*) FROM ROL")), 0);
        manager.reset();
        d.Close();
    }
};

QTEST_MAIN(TestDBFeeder)
#include "tst_dbfeeder.moc"
