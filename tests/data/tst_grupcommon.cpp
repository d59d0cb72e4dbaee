// The common service of the lookup lists: the factory, copies, saving through
// plain group objects, a row deleted meanwhile, and which of code and
// description each list checks.

#include "KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/DoktorService.h"
#include "data/GrupCommonServiceAdapters.h"
#include "data/StokUrunGrubu.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"

using kalmora::orm::ClassMapping;
using kalmora::orm::Model;

// Drives the lookup-list adapters against a real GRUP table: all tests but the last ask the
// factory for the adapter of a mapped class, the saving ones hand it plain TGrupBase objects, and
// raw SQL then shows what was stored. The lists share that table and are told apart by GRUP_TYPE.
// The database is opened once and no slot empties it between tests, so the order of the slots
// matters: the tests that count a list's rows must run before checksByList, which saves into the
// same lists. The metatype declaration lets mapping pointers travel in test data columns.
Q_DECLARE_METATYPE(const ClassMapping *)

class TestGrupCommon : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void factory_data()
    {
        // The column types must match the QFETCH types in factory() exactly, or Qt Test aborts the
        // run.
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
        // From here on the factory must answer with null: the base class, a mapped class outside
        // the lookup lists, a group class without an adapter, and no class at all.
        QTest::newRow("TGrupBase itself") << Model::Class<TGrupBase>() << false;
        QTest::newRow("not a lookup list") << Model::Class<TKullanici>() << false;
        QTest::newRow("product group") << Model::Class<TStokUrunGrubu>() << false;
        // The cast gives the value the column's type; a bare nullptr would be stored as another
        // type and not fit the column.
        QTest::newRow("nothing") << static_cast<const ClassMapping *>(nullptr) << false;
    }
    void factory()
    {
        QFETCH(const ClassMapping *, cls);
        QFETCH(bool, known);
        // Comparing against null turns the result into a bool, so one line covers both the known
        // and the refused classes.
        QCOMPARE(GrupCommonServiceAdapterFactory::GetAdapter(cls) != nullptr, known);
    }

    void copiesOfEveryRow()
    {
        // This is the template form of the factory call, while factory() goes through the run-time
        // mapping.
        auto tani = GrupCommonServiceAdapterFactory::GetAdapter<TTani>();
        QVERIFY(tani);
        QVERIFY(dynamic_cast<TTaniGrupCommonServiceAdapter *>(tani.get()));
        // The temporary adapter lives until the end of the full expression, long enough for the
        // cast to look at its dynamic type.
        QVERIFY(dynamic_cast<TStokEtkenMaddeCommonServiceAdapter *>(
            GrupCommonServiceAdapterFactory::GetAdapter<TStokEtkenMadde>().get()));
        // Three rows go in, two of them under the discriminator of TTani. The shelf row has to
        // stay out of the result, which is why the size expected below is 2 and not 3.
        QVERIFY(m_db.Exec("INSERT INTO GRUP (GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) VALUES "
                          "(?, 'A00', 'Kolera', 1), (?, 'J45', 'Astım', 1), ('S_RAF', 'R1', 'Raf 1', 1)",
                          {Model::Class<TTani>()->DiscriminatorValue(), Model::Class<TTani>()->DiscriminatorValue()}));
        const auto rows = tani->GetAllGrup();
        QCOMPARE(int(rows.size()), 2);
        QStringList seen;
        for (const auto &g : rows) {
            QVERIFY(g->Id() > 0);
            // typeid on a dereferenced object compares the dynamic type, so an instance of a
            // derived class would fail here.
            QVERIFY(typeid(*g) == typeid(TGrupBase)); // plain copies
            seen << g->Kod() + '=' + g->Aciklama();
            // Looking the code up again by Id proves that the Id and the code in a copy come from
            // the same row.
            QCOMPARE(m_db.Value("SELECT KOD FROM GRUP WHERE ID = ?", {g->Id()}).toString(), g->Kod());
        }
        // The order in which the adapter returns rows is no part of this test, hence the sort
        // before comparing.
        seen.sort();
        QCOMPARE(seen, QStringList({"A00=Kolera", "J45=Astım"}));
    }

    void saveInsertsThenUpdates()
    {
        auto raf = GrupCommonServiceAdapterFactory::GetAdapter<TStokRaf>();
        TGrupBase g(QStringLiteral("R9"), QStringLiteral("Arka Raf"));
        // The object starts without an Id. The save must write the generated one back into it,
        // because that Id is what makes the next save an update.
        raf->SaveGrup(&g);
        QVERIFY(g.Id() > 0);
        // The plain object does not say which list it belongs to; the adapter has to supply the
        // discriminator.
        QCOMPARE(m_db.Value("SELECT GRUP_TYPE FROM GRUP WHERE ID = ?", {g.Id()}).toString(),
                 Model::Class<TStokRaf>()->DiscriminatorValue());
        g.SetAciklama(QStringLiteral("Ön Raf"));
        const int id = g.Id();
        raf->SaveGrup(&g);
        QCOMPARE(g.Id(), id);
        // A count of 1 tells an update from a second insert, which a repeated code would otherwise
        // allow in this list.
        QCOMPARE(m_db.Value("SELECT count(*) FROM GRUP WHERE KOD = 'R9'").toInt(), 1);
        QCOMPARE(m_db.Value("SELECT ACIKLAMA FROM GRUP WHERE ID = ?", {id}).toString(), QStringLiteral("Ön Raf"));

        // Validation by the wrapped service: a shelf is known by its
        // description (its code is optional and may repeat), required and
        // unique within that list.
        TGrupBase bosKod(QString(), QStringLiteral("x"));
        // There is nothing to compare here: the call passes by not throwing, since an escaping
        // exception fails the test.
        raf->ValidateGrup(&bosKod);
        TGrupBase bos(QStringLiteral("R1"), QString());
        QVERIFY_THROWS_EXCEPTION(EEntityFieldCannotBeEmpty, raf->ValidateGrup(&bos));
        // Both code and description repeat those of g, but just the description may cause the
        // refusal.
        TGrupBase ikinci(QStringLiteral("R9"), QStringLiteral("Ön Raf"));
        QVERIFY_THROWS_EXCEPTION(EEntityAlreadyExist, raf->ValidateGrup(&ikinci));
        // SaveGrup has to apply the same check itself, so a caller that skips ValidateGrup is
        // refused too.
        QVERIFY_THROWS_EXCEPTION(EEntityAlreadyExist, raf->SaveGrup(&ikinci));
        raf->ValidateGrup(&g); // its own row does not count against it
        auto firma = GrupCommonServiceAdapterFactory::GetAdapter<TStokFirma>();
        firma->ValidateGrup(&ikinci); // another list may have the description
    }

    void onlyCodeAndDescriptionChange()
    {
        kalmora::orm::ObjectManager m(*m_db.connection);
        auto ulke = std::make_unique<TUlke>(QStringLiteral("TR"), QStringLiteral("Türkiye"));
        // The country is saved before the city so that it has an Id for the city's UST_GRUP_ID to
        // refer to.
        TUlkeService(m).Save(ulke.get());
        auto sehir = std::make_unique<TSehir>(QStringLiteral("06"), QStringLiteral("Ankara"));
        sehir->SetUstGrup(ulke.get());
        sehir->SetVademecumId(77);
        TSehirService(m).Save(sehir.get());
        // The unique_ptrs let go once both saves have succeeded. The raw pointers are read until
        // the end of the test, so the objects must not be deleted here.
        TUlke *savedUlke = ulke.release();
        TSehir *savedSehir = sehir.release();

        auto adapter = GrupCommonServiceAdapterFactory::GetAdapter<TSehir>();
        // The city is found by Id, as the position in the list is not assumed. The pointer leads
        // into rows, which therefore has to outlive the save.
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
        // The parent and the 77 were set through the service and were not touched through the
        // copy, so a save that wrote a whole fresh object over the row would lose them.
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
        // Exactly one row is expected, so no earlier test may leave a row in this list.
        QCOMPARE(int(rows.size()), 1);
        // The delete goes straight to the table, so the adapter is not told and still works with
        // the rows it has read.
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
            // Deleting reports the missing row with the same message as saving, rather than
            // passing silently.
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

    // What each list checks on save, through its adapter and so its own
    // service: a checked property is required and unique within the list, an
    // unchecked one may be empty or repeat.
    void checksByList_data()
    {
        QTest::addColumn<const ClassMapping *>("cls");
        QTest::addColumn<bool>("kodChecked");
        QTest::addColumn<bool>("aciklamaChecked");
        // The class name doubles as the row's tag, so a failure names the list at fault.
        const auto row = [](const ClassMapping *aClass, bool aKod, bool aAciklama) {
            QTest::newRow(qPrintable(aClass->ClassName())) << aClass << aKod << aAciklama;
        };
        // Neither: address levels (districts come without a code) and diagnoses.
        for (const ClassMapping *c : {Model::Class<TUlke>(), Model::Class<TSehir>(), Model::Class<TIlce>(),
                                      Model::Class<TSemt>(), Model::Class<TMahalle>(), Model::Class<TTani>()})
            row(c, false, false);
        // Both: the patient's lists and the special groups of patients, doctors and accounts.
        for (const ClassMapping *c :
             {Model::Class<THastaYakinlik>(), Model::Class<THastaMemurUnite>(), Model::Class<THastaOzelGrup1>(),
              Model::Class<THastaOzelGrup2>(), Model::Class<THastaOzelGrup3>(), Model::Class<TDoktorOzelGrup1>(),
              Model::Class<TDoktorOzelGrup2>(), Model::Class<TDoktorOzelGrup3>(), Model::Class<TCariOzelGrup1>(),
              Model::Class<TCariOzelGrup2>(), Model::Class<TCariOzelGrup3>()})
            row(c, true, true);
        // The description only.
        for (const ClassMapping *c :
             {Model::Class<TDoktorBrans>(), Model::Class<TDoktorUnite>(), Model::Class<TDoktorSaglikKurulus>(),
              Model::Class<TKurumOzelGrup1>(), Model::Class<TKurumOzelGrup2>(), Model::Class<TKurumOzelGrup3>(),
              Model::Class<TTevziFirma>(), Model::Class<TCalintiRecete>(), Model::Class<TStokIcAdet>(),
              Model::Class<TStokFormulBirim>(), Model::Class<TStokFarmasotikForm>(),
              Model::Class<TStokFarmasotikSekil>(), Model::Class<TStokFarmakolojikGrup>(), Model::Class<TStokDoz>(),
              Model::Class<TStokAzamiDoz>(), Model::Class<TStokKullanimSekli>(), Model::Class<TStokPerakendeUyari>(),
              Model::Class<TStokReceteUyari>(), Model::Class<TStokFirma>(), Model::Class<TStokRaf>(),
              Model::Class<TStokIcBirim>(), Model::Class<TStokButceTalimati>(), Model::Class<TStokOzelGrup1>(),
              Model::Class<TStokOzelGrup2>(), Model::Class<TStokOzelGrup3>(), Model::Class<TStokEtkenMadde>(),
              Model::Class<TStokEndikasyonMadde>()})
            row(c, false, true);
        // The code only.
        row(Model::Class<TStokAtcKodu>(), true, false);
    }
    void checksByList()
    {
        QFETCH(const ClassMapping *, cls);
        QFETCH(bool, kodChecked);
        QFETCH(bool, aciklamaChecked);
        auto adapter = GrupCommonServiceAdapterFactory::GetAdapter(cls);
        QVERIFY(adapter);
        // Turns a save into text: empty for success, the exception's message for a refusal, and
        // "no id" when nothing was thrown but no Id came back. Each call builds a new object, so
        // it is an insert and not an update.
        const auto save = [&adapter](const QString &aKod, const QString &aAciklama) {
            TGrupBase g(aKod, aAciklama);
            try {
                adapter->SaveGrup(&g);
            } catch (const Exception &e) {
                return e.Message();
            }
            return g.Id() > 0 ? QString() : QStringLiteral("no id");
        };
        // The class name starts the text of the rows saved here, which lets the final count pick
        // them out.
        const QString t = cls->ClassName();
        const QString ok;
        // Each of the five saves breaks at most one rule, so the message shows which check
        // answered. Here the code is empty and the description is new.
        QCOMPARE(save(QString(), t + " kodsuz"), kodChecked ? QStringLiteral("Kod Boş Olamaz") : ok);
        QCOMPARE(save(t + "-A", QString()), aciklamaChecked ? QStringLiteral("Açıklama Boş Olamaz") : ok);
        // This row breaks no rule in any list and is the one the next two saves collide with,
        // first by code and then by description.
        QCOMPARE(save(t + "-B", t + " B"), ok);
        QCOMPARE(save(t + "-B", t + " başka"), kodChecked ? QStringLiteral("Bu Koda Sahip Başka Kayıt Var") : ok);
        QCOMPARE(save(t + "-C", t + " B"),
                 aciklamaChecked ? QStringLiteral("Bu Açıklamaya Sahip Başka Kayıt Var") : ok);
        // Each checked property refuses two of the five saves, one empty and one repeated. A list
        // checking neither keeps 5 rows, one checking a single property 5 - 2 = 3, and one
        // checking both 5 - 4 = 1. Both columns are searched because the first row has no code and
        // the second no description.
        QCOMPARE(m_db.Value("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = ? AND (KOD LIKE ? OR ACIKLAMA LIKE ?)",
                            {cls->DiscriminatorValue(), t + '%', t + '%'})
                     .toInt(),
                 5 - int(kodChecked) * 2 - int(aciklamaChecked) * 2);
    }

    // However a list's service is made, on its own manager or on one it is
    // given, the list's rule holds.
    void everyConstructorKeepsTheRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("own manager") << 0;
        QTest::newRow("own manager, owns objects flag") << 1;
        QTest::newRow("given manager") << 2;
        QTest::newRow("given manager, owns objects flag") << 3;
    }
    void everyConstructorKeepsTheRule()
    {
        QFETCH(int, kind);
        // Declared before the service, so it is destroyed after it; kinds 2 and 3 work on this
        // manager to the end.
        kalmora::orm::ObjectManager m(*m_db.connection);
        std::unique_ptr<TDoktorBransService> s;
        switch (kind) {
        case 0: s = std::make_unique<TDoktorBransService>(); break;
        case 1: s = std::make_unique<TDoktorBransService>(true); break;
        case 2: s = std::make_unique<TDoktorBransService>(m); break;
        default: s = std::make_unique<TDoktorBransService>(m, false); break;
        }
        // New() makes the object that Entity() then returns, so it has to come first.
        s->New();
        // The kind goes into the text, "Branş 0" to "Branş 3", because the rows stay in the table
        // and the description must be unique.
        s->Entity()->SetAciklama(QStringLiteral("Branş %1").arg(kind));
        s->Save(); // a branch needs no code
        QVERIFY(s->Entity()->Id() > 0);
        // A null column and an empty one both compare equal to QString(), so either way of storing
        // the missing code passes.
        QCOMPARE(m_db.Value("SELECT KOD FROM GRUP WHERE ID = ?", {s->Entity()->Id()}).toString(), QString());
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGrupCommon)
#include "tst_grupcommon.moc"
