// The transfer's first steps on a new database of the whole model: users
// with their settings and rights, product groups and look-up groups; the
// step convention (abort, log, stop) and the run's stamp.

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/PasswordVerifier.h"
#include "db/DBFeeder.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "transfer/DataAktarim.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/FbFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::scalar;

namespace {

// A new pharmacy database as the set-up builds it, and a run on it.
struct THedef {
    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;
    std::unique_ptr<kalmora::orm::ObjectManager> manager;

    THedef()
    {
        RegisterEntityModel();
        db = kalmora::test::objectsDatabase();
        connection = std::make_unique<kalmora::orm::Connection>(db);
        manager = std::make_unique<kalmora::orm::ObjectManager>(*connection);
        auto tx = connection->BeginTransaction();
        TDBFeeder::GetInstance().CreateInitialEntities(*manager);
        tx->Commit();
        manager->Clear();
    }
    ~THedef()
    {
        manager.reset();
        connection.reset();
        TAppManager::FreeInstance();
    }
    QVariant deger(const QString &aSql, const QVariantList &aParams = {}) { return scalar(db, aSql, aParams); }
    // Whether the migrated user of that code holds the right of that code.
    bool yetkili(const QString &aKullanici, const QString &aKod)
    {
        const QVariant v = deger(QStringLiteral("SELECT y.YETKILI FROM YETKI y JOIN KULLANICI k ON k.ID = y.KULLANICI_ID "
                                                "WHERE k.KOD = ? AND y.KOD = ?"),
                                 {aKullanici, aKod});
        if (!v.isValid())
            throw std::runtime_error(("no right " + aKod).toStdString());
        return v.toString() == QLatin1String("T");
    }
};

} // namespace

class tst_AktarimAdimlari : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    QString FEski;

    // A whole run of the built steps on a new target.
    bool calistir(THedef &aHedef, TDataAktarim &aAktarim)
    {
        TFirebirdVeritabani fb(FEski);
        fb.SurumuDogrula();
        aAktarim.AraVeritabaniniHazirla(fb, aHedef.db);
        return aAktarim.AdimlariCalistir(aHedef.db, *aHedef.manager);
    }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        FEski = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(FEski);
    }

    void kullanicilarVeGruplar()
    {
        THedef h;
        // The program's own handlers are off on the run's thread for the steps.
        QList<bool> olaylar;
        const THookRegistration kayit = TDataAktarim::ProgramOlaylari.Install([&](bool k) { olaylar << k; });
        TDataAktarim a;
        a.SetVarsayilanUrunGrubu(QStringLiteral("KOZMETİK"));
        QStringList basliklar;
        int enBuyukAdim = 0;
        // The user step's gauge while it goes: each user's rights move it.
        QList<QPair<qint64, qint64>> kullaniciGostergesi;
        TDataAktarim::TGeriBildirim g;
        g.AdimBasligi = [&](const QString &b) { basliklar << b; };
        g.AdimGostergesi = [&](int d, int) { enBuyukAdim = qMax(enBuyukAdim, d); };
        g.SatirGostergesi = [&](qint64 d, qint64 m) {
            if (basliklar.value(basliklar.size() - 1) == QStringLiteral("Kullanıcı"))
                kullaniciGostergesi << qMakePair(d, m);
        };
        a.SetGeriBildirim(g);
        QVERIFY2(calistir(h, a), qPrintable(a.Log().join(u'\n')));
        QVERIFY(!kullaniciGostergesi.isEmpty());
        const qint64 kullaniciToplam = kullaniciGostergesi.constFirst().second;
        for (qsizetype i = 1; i < kullaniciGostergesi.size(); ++i) {
            QCOMPARE(kullaniciGostergesi.at(i).second, kullaniciToplam);
            QVERIFY(kullaniciGostergesi.at(i).first >= kullaniciGostergesi.at(i - 1).first);
        }
        QCOMPARE(kullaniciGostergesi.constLast().first, kullaniciToplam);
        // Many reports within each of the three users' rows, not one a row.
        QVERIFY2(kullaniciGostergesi.size() > 3 * 20, qPrintable(QString::number(kullaniciGostergesi.size())));
        QCOMPARE(olaylar, (QList<bool>{true, false}));
        QCOMPARE(a.SuperUserId(), 1);
        QVERIFY(basliklar.contains(QStringLiteral("Kullanıcı")));
        QVERIFY(basliklar.contains(QStringLiteral("Ürün Grubu")));
        QVERIFY(basliklar.contains(QStringLiteral("Ürün Raf")));
        QCOMPARE(enBuyukAdim, TDataAktarim::AdimSayisi);
        QVERIFY(a.Log().filter(QStringLiteral("Başlangıç")).size() == 1);
        QVERIFY(a.Log().last().endsWith(QStringLiteral("Bitiş")));

        // Users: the three old ones; the new database's initial user (no
        // password, every right) does not stay in a database users came into.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM KULLANICI")).toInt(), 3);
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM KULLANICI WHERE KOD = ?"), {TDBFeeder::IlkKullaniciKodu}).toInt(), 0);
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM YETKI y LEFT JOIN KULLANICI k ON k.ID = y.KULLANICI_ID "
                                        "WHERE y.KULLANICI_ID IS NOT NULL AND k.ID IS NULL")).toInt(), 0);
        QCOMPARE(a.KullaniciDictionary().size(), 3);
        QCOMPARE(h.deger(QStringLiteral("SELECT r.ADI FROM KULLANICI k JOIN ROL r ON r.ID = k.ROL_ID WHERE k.KOD = 'ADMIN'")).toString(),
                 QStringLiteral("Süper Kullanıcı"));
        QCOMPARE(h.deger(QStringLiteral("SELECT r.ADI FROM KULLANICI k JOIN ROL r ON r.ID = k.ROL_ID WHERE k.KOD = 'AYŞE'")).toString(),
                 QStringLiteral("Normal Kullanıcı"));
        QCOMPARE(h.deger(QStringLiteral("SELECT DURUM FROM KULLANICI WHERE KOD = 'AYŞE'")).toString(), QStringLiteral("F"));
        QCOMPARE(h.deger(QStringLiteral("SELECT DURUM FROM KULLANICI WHERE KOD = 'ıŞık'")).toString(), QStringLiteral("T"));
        // Passwords are stored as verifiers, never as the old plain text.
        const QString sifre = h.deger(QStringLiteral("SELECT SIFRE FROM KULLANICI WHERE KOD = 'ADMIN'")).toString();
        QVERIFY(PasswordVerifier::IsVerifier(sifre));
        QVERIFY(PasswordVerifier::Matches(QStringLiteral("Şifre1"), sifre));
        QVERIFY(PasswordVerifier::Matches(QStringLiteral("ayşe|~"), h.deger(QStringLiteral("SELECT SIFRE FROM KULLANICI WHERE KOD = 'AYŞE'")).toString()));
        QCOMPARE(h.deger(QStringLiteral("SELECT coalesce(SIFRE, '') FROM KULLANICI WHERE KOD = 'ıŞık'")).toString(), QString());
        // Settings from each user's own block.
        QCOMPARE(h.deger(QStringLiteral("SELECT BOKUMA_TIPI FROM KULLANICI WHERE KOD = 'ADMIN'")).toInt(), 2);
        QCOMPARE(h.deger(QStringLiteral("SELECT MIAD_HATIRLAT FROM KULLANICI WHERE KOD = 'ADMIN'")).toInt(), 3);
        QCOMPARE(h.deger(QStringLiteral("SELECT BOKUMA_TIPI FROM KULLANICI WHERE KOD = 'AYŞE'")).toInt(), 0);
        QCOMPARE(h.deger(QStringLiteral("SELECT DOVIZ_ON_START FROM KULLANICI WHERE KOD = 'AYŞE'")).toString(), QStringLiteral("T"));
        QCOMPARE(h.deger(QStringLiteral("SELECT PER_ON_START FROM KULLANICI WHERE KOD = 'AYŞE'")).toString(), QStringLiteral("F"));
        QCOMPARE(h.deger(QStringLiteral("SELECT MAX_ISKONTO FROM KULLANICI WHERE KOD = 'ADMIN'")).toInt(), 15);
        // The run's stamp on what it inserted.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM KULLANICI WHERE CREATOR_USER_ID = 1 AND CREATION_TIME = ? AND KOD <> 'norvik'"),
                         {a.AktarimTarihi()}).toInt(), 3);

        // Rights of the mapped sections: from the old flags; a user without
        // rows has them withheld; sections without an old item keep the role's.
        const QString u = QStringLiteral("kalmora.tanımlar.ürüntanımları");
        QVERIFY(h.yetkili(QStringLiteral("AYŞE"), u + QStringLiteral(".görüntüle")));
        QVERIFY(!h.yetkili(QStringLiteral("AYŞE"), u + QStringLiteral(".yeni")));
        QVERIFY(!h.yetkili(QStringLiteral("AYŞE"), u + QStringLiteral(".düzelt")));
        QVERIFY(h.yetkili(QStringLiteral("AYŞE"), QStringLiteral("kalmora.tanımlar.programayarları.görüntüle")));
        const QString r = QStringLiteral("kalmora.satışlar.reçetelisatışlar");
        QVERIFY(h.yetkili(QStringLiteral("AYŞE"), r + QStringLiteral(".günceltarih.yeni")));
        QVERIFY(!h.yetkili(QStringLiteral("AYŞE"), r + QStringLiteral(".günceltarih.sil")));
        QVERIFY(h.yetkili(QStringLiteral("AYŞE"), r + QStringLiteral(".eskitarih.görüntüle")));
        QVERIFY(!h.yetkili(QStringLiteral("AYŞE"), r + QStringLiteral(".eskitarih.yeni")));
        for (const QString &kod : {u + QStringLiteral(".görüntüle"), r + QStringLiteral(".günceltarih.görüntüle"),
                                   QStringLiteral("kalmora.tanımlar.programayarları.görüntüle")})
            QVERIFY2(!h.yetkili(QStringLiteral("ıŞık"), kod), qPrintable(kod));
        QVERIFY(h.yetkili(QStringLiteral("ıŞık"), QStringLiteral("kalmora.tanımlar.roltanımları.yeni")));
        QVERIFY(h.yetkili(QStringLiteral("ıŞık"), QStringLiteral("kalmora.alışlar.alışfaturası.günceltarih.yeni")));

        // Product groups: one per name ignoring case, none for an empty name.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_URUN_GRUBU WHERE upper(ADI) = upper('ilaç')")).toInt(), 1);
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_URUN_GRUBU WHERE trim(ADI) = ''")).toInt(), 0);
        QCOMPARE(h.deger(QStringLiteral("SELECT KDV_ORANI FROM STOK_URUN_GRUBU WHERE ADI = 'KOZMETİK'")).toInt(), 20);
        QCOMPARE(h.deger(QStringLiteral("SELECT STOK_TIPI FROM STOK_URUN_GRUBU WHERE ADI = 'KOZMETİK'")).toInt(), int(stIlacDisi));
        QCOMPARE(h.deger(QStringLiteral("SELECT KAR_ORANI FROM STOK_URUN_GRUBU WHERE ADI = 'KOZMETİK'")).toDouble(), 40.5);
        QCOMPARE(h.deger(QStringLiteral("SELECT STOK_TIPI FROM STOK_URUN_GRUBU WHERE ADI = 'İLAÇ'")).toInt(), int(stIlac));
        // Look-up groups: the case twins of the companies give one.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM GRUP WHERE upper(ACIKLAMA) = upper('abdi ibrahim')")).toInt(), 1);
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM GRUP WHERE ACIKLAMA = 'RAF A' AND KOD = 'RAF A'")).toInt(), 1);

        // Products: one card per old product with its old id.
        QCOMPARE(h.deger(QStringLiteral("SELECT string_agg(FB_ID::text, ',' ORDER BY FB_ID) FROM STOK WHERE FB_ID > 0")).toString(),
                 QStringLiteral("1,2,3,4"));
        const auto stok = [&](int aFbId, const QString &aKolon) {
            return h.deger(QStringLiteral("SELECT %1 FROM STOK WHERE FB_ID = ?").arg(aKolon), {aFbId});
        };
        QCOMPARE(stok(1, QStringLiteral("URUN_ADI")).toString(), QStringLiteral("PAROL 500 MG | 20 TB"));
        QCOMPARE(stok(1, QStringLiteral("KDV_ORANI")).toDouble(), 10.0);
        QCOMPARE(stok(1, QStringLiteral("KAR_ORANI")).toDouble(), 25.0);
        QCOMPARE(stok(1, QStringLiteral("(SELECT ADI FROM STOK_URUN_GRUBU g WHERE g.ID = URUN_GRUBU_ID)")).toString(), QStringLiteral("İLAÇ"));
        // The case twin of a group's name finds that group; its margin fills a margin of 0.
        QCOMPARE(stok(4, QStringLiteral("URUN_GRUBU_ID")), stok(1, QStringLiteral("URUN_GRUBU_ID")));
        QCOMPARE(stok(4, QStringLiteral("KAR_ORANI")).toDouble(), 25.0);
        // A tiny margin is a margin, not 0.
        QCOMPARE(stok(2, QStringLiteral("(KAR_ORANI = 1e-7)::text")).toString(), QStringLiteral("true"));
        // Without a group: the chosen default.
        QCOMPARE(stok(3, QStringLiteral("(SELECT ADI FROM STOK_URUN_GRUBU g WHERE g.ID = URUN_GRUBU_ID)")).toString(), QStringLiteral("KOZMETİK"));
        QCOMPARE(stok(3, QStringLiteral("DURUM")).toString(), QStringLiteral("F"));
        // Both forms of the company's name find the one look-up.
        QVERIFY(!stok(1, QStringLiteral("FIRMA_ID")).isNull());
        QCOMPARE(stok(2, QStringLiteral("FIRMA_ID")), stok(1, QStringLiteral("FIRMA_ID")));
        QCOMPARE(stok(1, QStringLiteral("(SELECT ACIKLAMA FROM GRUP g WHERE g.ID = RAFI_ID)")).toString(), QStringLiteral("RAF A"));
        QCOMPARE(stok(1, QStringLiteral("convert_from(substring(NOTLAR from 4), 'UTF8')")).toString(),
                 QStringLiteral("birinci satır\r\nikinci ~ satır | son"));
        QCOMPARE(stok(2, QStringLiteral("convert_from(substring(NOTLAR from 4), 'UTF8')")).toString(), QStringLiteral("EKİNEZYA Şurup"));
        QCOMPARE(stok(1, QStringLiteral("CREATOR_USER_ID")).toInt(), 1);
        // The purchase price of the latest purchase, rounded as the old query did.
        QCOMPARE(h.deger(QStringLiteral("SELECT FIYAT::text || ' ' || ISLEM_TARIHI::date::text FROM STOK_FIYAT f JOIN STOK s ON s.ID = f.STOK_ID "
                                        "WHERE s.FB_ID = 1 AND f.FIYAT_TIPI = 1")).toString(), QStringLiteral("12.35 2022-03-01"));
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_FIYAT f JOIN STOK s ON s.ID = f.STOK_ID WHERE s.FB_ID = 2")).toInt(), 0);
        // The owed-drug total that disagrees with the movements is listed.
        QCOMPARE(a.SorunluBorcIlaclar().size(), 1);
        QCOMPARE(a.SorunluBorcIlaclar().first(),
                 QStringLiteral("8690000000042\rSERİLİ ÜRÜN\rAktarılan Miktar: 0\rHatalı Miktar: 3\r\r"));

        // Opening stock: Σ = shelf + owed-drug quantities, on the one carry-over document.
        QVERIFY(a.HizliStokFisId() > 0);
        const double beklenen = h.deger(QStringLiteral("SELECT sum(RAFMEVCUDU) FROM kalmora_fb.STOK")).toDouble()
            + h.deger(QStringLiteral("SELECT coalesce(sum(RAFAGIRENCIKAN), 0) FROM kalmora_fb.STOKHAR WHERE ISLEMYERI = 27")).toDouble();
        QCOMPARE(h.deger(QStringLiteral("SELECT sum(GIREN - CIKAN) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {a.HizliStokFisId()}).toDouble(),
                 beklenen);
        // Besides the patients' owed-drug documents (FIS_TIPI 9), every movement is on it.
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID <> ? AND FIS_TIPI <> 9"), {a.HizliStokFisId()}).toInt(), 0);
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI <> 9 AND "
                                        "(ACIKLAMA <> 'Devir' OR FIS_TIPI <> 11 OR CREATOR_USER_ID <> 1)")).toInt(), 0);
        const auto hareketler = [&](int aFbId) {
            return h.deger(QStringLiteral("SELECT string_agg(HAREKET_TIPI::text || ':' || MIKTAR::text, ',' ORDER BY HAREKET_TIPI) "
                                          "FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID WHERE s.FB_ID = ? AND h.FIS_TIPI = 11"), {aFbId}).toString();
        };
        QCOMPARE(hareketler(1), QStringLiteral("1:5"));
        QCOMPARE(hareketler(2), QStringLiteral("2:1"));
        QCOMPARE(hareketler(3), QString());
        QCOMPARE(hareketler(4), QStringLiteral("1:3,2:3"));
        // Serial rows: batch or expiry rows on hand, hung on the in movement.
        QCOMPARE(h.deger(QStringLiteral("SELECT string_agg(m.SERI_NO || ':' || m.IS_MIAD, ',' ORDER BY m.SERI_NO) FROM SERI_MIAD m "
                                        "JOIN STOK s ON s.ID = m.STOK_ID WHERE s.FB_ID = 4")).toString(), QStringLiteral("S1:F,S2:T"));
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE FB_ID <> 0 OR CREATOR_USER_ID <> 1")).toInt(), 0);

        // Prescription-distribution types.
        QCOMPARE(h.deger(QStringLiteral("SELECT string_agg(TIP_ID || ':' || ADI || ':' || IS_SIRA || ':' || coalesce(\"limit\", 0) || ':' || "
                                        "coalesce(TOPLAM, 0), ',' ORDER BY TIP_ID) FROM TEVZI_TIP")).toString(),
                 QStringLiteral("1:SGK Tevzi:T:50:1250.75,2:Özel Sigorta:F:0:0"));
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET x JOIN STOK_HAREKET h ON h.ID = x.STOK_HAREKET_ID "
                                        "WHERE h.HAREKET_TIPI = 1 AND h.STOK_FIS_ID = ?"), {a.HizliStokFisId()}).toInt(), 2);
    }

    // A failing step aborts the run: the steps after it do nothing, the log
    // says why; a stopped run ends the same way.
    void hataVeDurdurma_data()
    {
        QTest::addColumn<bool>("durdur");
        QTest::newRow("hatalı adım") << false;
        QTest::newRow("durdur") << true;
    }
    void hataVeDurdurma()
    {
        QFETCH(bool, durdur);
        THedef h;
        TDataAktarim a;
        if (durdur) {
            TDataAktarim::TGeriBildirim g;
            g.SatirGostergesi = [&](qint64 n, qint64) { if (n >= 1) a.Durdur(); };
            a.SetGeriBildirim(g);
        } else {
            a.SetHataliAdim(5);
        }
        TFirebirdVeritabani fb(FEski);
        a.AraVeritabaniniHazirla(fb, h.db);
        QVERIFY(!a.AdimlariCalistir(h.db, *h.manager));
        QVERIFY(a.AbortProcess());
        const QString log = a.Log().join(u'\n');
        if (durdur) {
            QVERIFY2(log.contains(QStringLiteral("Aktarım durduruldu.\rID: 1")), qPrintable(log));
            QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM KULLANICI")).toInt(), 2);
        } else {
            QVERIFY2(log.contains(QStringLiteral("StokGruplariniAktar")), qPrintable(log));
            QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM KULLANICI")).toInt(), 3);
        }
        QCOMPARE(h.deger(QStringLiteral("SELECT count(*) FROM STOK_URUN_GRUBU WHERE ADI = 'KOZMETİK'")).toInt(), 0);

        // The run's stamp is gone with it: a later insert keeps its own.
        QCOMPARE(a.GetKDV(3), 20);
        QVERIFY_THROWS_EXCEPTION(Exception, a.GetKDV(5));
    }

    // A product card the new database refuses ends the run naming its own
    // old row, though the cards go to the database a set at a time.
    void reddedilenUrunKendiSatiriylaAnilir()
    {
        THedef h;
        TDataAktarim a;
        TFirebirdVeritabani fb(FEski);
        a.AraVeritabaniniHazirla(fb, h.db);
        const int eskiId = h.deger(QStringLiteral("SELECT ID FROM kalmora_fb.STOK ORDER BY ID OFFSET 1 LIMIT 1")).toInt();
        QVERIFY(eskiId > 0);
        QVERIFY(h.deger(QStringLiteral("SELECT count(*) FROM kalmora_fb.STOK WHERE ID > ?"), {eskiId}).toInt() > 0);
        // A name longer than the card's column: the old file's own is wider.
        kalmora::test::exec(h.db, QStringLiteral("ALTER TABLE kalmora_fb.STOK ALTER COLUMN URUNADI TYPE text"));
        kalmora::test::exec(h.db, QStringLiteral("UPDATE kalmora_fb.STOK SET URUNADI = repeat('X', 300) WHERE ID = ?"), {eskiId});
        QVERIFY(!a.AdimlariCalistir(h.db, *h.manager));
        QVERIFY(a.AbortProcess());
        const QString log = a.Log().join(u'\n');
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral("\rID: %1(\n|$)").arg(eskiId))), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(tst_AktarimAdimlari)
#include "tst_aktarimadimlari.moc"
