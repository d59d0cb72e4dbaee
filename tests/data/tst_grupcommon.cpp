// The common service of the lookup lists: the factory, copies, saving through
// plain group objects, and a row deleted meanwhile.

#include "KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/GrupCommonServiceAdapters.h"
#include "data/StokUrunGrubu.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"

using kalmora::orm::ClassMapping;
using kalmora::orm::Model;

Q_DECLARE_METATYPE(const ClassMapping *)

class TestGrupCommon : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void factory_data()
    {
        QTest::addColumn<const ClassMapping *>("cls");
        QTest::addColumn<bool>("known");
        QTest::newRow("TUlke") << Model::Class<TUlke>() << true;
        QTest::newRow("TMahalle") << Model::Class<TMahalle>() << true;
        QTest::newRow("THastaYakinlik") << Model::Class<THastaYakinlik>() << true;
        QTest::newRow("TDoktorSaglikKurulus") << Model::Class<TDoktorSaglikKurulus>() << true;
        QTest::newRow("TCariOzelGrup3") << Model::Class<TCariOzelGrup3>() << true;
        QTest::newRow("TStokRaf") << Model::Class<TStokRaf>() << true;
        QTest::newRow("TStokEndikasyonMadde") << Model::Class<TStokEndikasyonMadde>() << true;
        QTest::newRow("TTevziFirma") << Model::Class<TTevziFirma>() << true;
        QTest::newRow("TKurumOzelGrup1") << Model::Class<TKurumOzelGrup1>() << true;
        QTest::newRow("TCalintiRecete") << Model::Class<TCalintiRecete>() << true;
        QTest::newRow("TTani") << Model::Class<TTani>() << true;
        QTest::newRow("TGrupBase itself") << Model::Class<TGrupBase>() << false;
        QTest::newRow("not a lookup list") << Model::Class<TKullanici>() << false;
        QTest::newRow("product group") << Model::Class<TStokUrunGrubu>() << false;
        QTest::newRow("nothing") << static_cast<const ClassMapping *>(nullptr) << false;
    }
    void factory()
    {
        QFETCH(const ClassMapping *, cls);
        QFETCH(bool, known);
        QCOMPARE(GrupCommonServiceAdapterFactory::GetAdapter(cls) != nullptr, known);
    }

    void copiesOfEveryRow()
    {
        auto tani = GrupCommonServiceAdapterFactory::GetAdapter<TTani>();
        QVERIFY(tani);
        QVERIFY(dynamic_cast<TTaniGrupCommonServiceAdapter *>(tani.get()));
        QVERIFY(dynamic_cast<TStokEtkenMaddeCommonServiceAdapter *>(
            GrupCommonServiceAdapterFactory::GetAdapter<TStokEtkenMadde>().get()));
        QVERIFY(m_db.Exec("INSERT INTO GRUP (GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) VALUES "
                          "(?, 'A00', 'Kolera', 1), (?, 'J45', 'Astım', 1), ('S_RAF', 'R1', 'Raf 1', 1)",
                          {Model::Class<TTani>()->DiscriminatorValue(), Model::Class<TTani>()->DiscriminatorValue()}));
        const auto rows = tani->GetAllGrup();
        QCOMPARE(int(rows.size()), 2);
        QStringList seen;
        for (const auto &g : rows) {
            QVERIFY(g->Id() > 0);
            QVERIFY(typeid(*g) == typeid(TGrupBase)); // plain copies
            seen << g->Kod() + '=' + g->Aciklama();
            QCOMPARE(m_db.Value("SELECT KOD FROM GRUP WHERE ID = ?", {g->Id()}).toString(), g->Kod());
        }
        seen.sort();
        QCOMPARE(seen, QStringList({"A00=Kolera", "J45=Astım"}));
    }

    void saveInsertsThenUpdates()
    {
        auto raf = GrupCommonServiceAdapterFactory::GetAdapter<TStokRaf>();
        TGrupBase g(QStringLiteral("R9"), QStringLiteral("Arka Raf"));
        raf->SaveGrup(&g);
        QVERIFY(g.Id() > 0);
        QCOMPARE(m_db.Value("SELECT GRUP_TYPE FROM GRUP WHERE ID = ?", {g.Id()}).toString(),
                 Model::Class<TStokRaf>()->DiscriminatorValue());
        g.SetAciklama(QStringLiteral("Ön Raf"));
        const int id = g.Id();
        raf->SaveGrup(&g);
        QCOMPARE(g.Id(), id);
        QCOMPARE(m_db.Value("SELECT count(*) FROM GRUP WHERE KOD = 'R9'").toInt(), 1);
        QCOMPARE(m_db.Value("SELECT ACIKLAMA FROM GRUP WHERE ID = ?", {id}).toString(), QStringLiteral("Ön Raf"));

        // Validation by the wrapped service: a shelf is known by its
        // description (its code is optional and may repeat), required and
        // unique within that list.
        TGrupBase bosKod(QString(), QStringLiteral("x"));
        raf->ValidateGrup(&bosKod);
        TGrupBase bos(QStringLiteral("R1"), QString());
        QVERIFY_THROWS_EXCEPTION(EEntityFieldCannotBeEmpty, raf->ValidateGrup(&bos));
        TGrupBase ikinci(QStringLiteral("R9"), QStringLiteral("Ön Raf"));
        QVERIFY_THROWS_EXCEPTION(EEntityAlreadyExist, raf->ValidateGrup(&ikinci));
        QVERIFY_THROWS_EXCEPTION(EEntityAlreadyExist, raf->SaveGrup(&ikinci));
        raf->ValidateGrup(&g); // its own row does not count against it
        auto firma = GrupCommonServiceAdapterFactory::GetAdapter<TStokFirma>();
        firma->ValidateGrup(&ikinci); // another list may have the description
    }

    void onlyCodeAndDescriptionChange()
    {
        kalmora::orm::ObjectManager m(*m_db.connection);
        auto ulke = std::make_unique<TUlke>(QStringLiteral("TR"), QStringLiteral("Türkiye"));
        TUlkeService(m).Save(ulke.get());
        auto sehir = std::make_unique<TSehir>(QStringLiteral("06"), QStringLiteral("Ankara"));
        sehir->SetUstGrup(ulke.get());
        sehir->SetVademecumId(77);
        TSehirService(m).Save(sehir.get());
        TUlke *savedUlke = ulke.release();
        TSehir *savedSehir = sehir.release();

        auto adapter = GrupCommonServiceAdapterFactory::GetAdapter<TSehir>();
        TGrupBase *copy = nullptr;
        const auto rows = adapter->GetAllGrup();
        for (const auto &g : rows)
            if (g->Id() == savedSehir->Id())
                copy = g.get();
        QVERIFY(copy);
        copy->SetAciklama(QStringLiteral("ANKARA"));
        adapter->SaveGrup(copy);
        QCOMPARE(m_db.Value("SELECT ACIKLAMA FROM GRUP WHERE ID = ?", {savedSehir->Id()}).toString(),
                 QStringLiteral("ANKARA"));
        QCOMPARE(m_db.Value("SELECT UST_GRUP_ID FROM GRUP WHERE ID = ?", {savedSehir->Id()}).toInt(),
                 savedUlke->Id());
        QCOMPARE(m_db.Value("SELECT VADEMECUM_ID FROM GRUP WHERE ID = ?", {savedSehir->Id()}).toInt(), 77);
    }

    // Another workstation deletes a row while this list shows it.
    void rowDeletedMeanwhile()
    {
        auto adapter = GrupCommonServiceAdapterFactory::GetAdapter<THastaYakinlik>();
        TGrupBase g(QStringLiteral("ES"), QStringLiteral("Eşi"));
        adapter->SaveGrup(&g);
        const auto rows = adapter->GetAllGrup(); // the list is read and its rows held
        QCOMPARE(int(rows.size()), 1);
        QVERIFY(m_db.Exec("DELETE FROM GRUP WHERE ID = ?", {g.Id()}));

        const QString message = QStringLiteral("Kayıt Bulunamadı! Başka Bir Kullanıcı Tarafından Silinmiş Olabilir.");
        rows.front()->SetAciklama(QStringLiteral("Eşi (değişti)"));
        try {
            adapter->SaveGrup(rows.front().get());
            QFAIL("saved a deleted row");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(m_db.Value("SELECT count(*) FROM GRUP WHERE KOD = 'ES'").toInt(), 0); // not inserted again
        try {
            adapter->DeleteGrup(rows.front().get());
            QFAIL("deleted a deleted row");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        // The adapter keeps working afterwards.
        TGrupBase yeni(QStringLiteral("AN"), QStringLiteral("Annesi"));
        adapter->SaveGrup(&yeni);
        QVERIFY(yeni.Id() > 0);
        adapter->DeleteGrup(&yeni);
        QCOMPARE(m_db.Value("SELECT count(*) FROM GRUP WHERE ID = ?", {yeni.Id()}).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGrupCommon)
#include "tst_grupcommon.moc"
