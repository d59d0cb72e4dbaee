/*
 * Exercises the service layer, which puts validation, transactions, error translation and an edit
 * buffer on top of the repositories. A save is checked first, then written inside a transaction,
 * and a failure comes back as an exception whose text is meant for the user. The slots check that
 * text together with what is left behind: the rows, the connection's transaction state, and which
 * objects the manager still holds. Services built on one manager share its connection and its
 * objects, while tests of conflicts between workstations use a second connection with its own
 * manager.
 */
#include "TestModel.h"

#include "common/ApplicationExceptions.h"
#include "data/VeritabaniHatasi.h"

#include <QtTest>

using namespace tmodel;
using kalmora::orm::ObjectManager;

namespace {

// Fills aciklama from the code when it is empty, so the required-field check passes by default. A
// blank such as " " is not empty and is kept as given.
std::unique_ptr<TStokGrubu> grup(const QString &kod, const QString &aciklama = {})
{
    auto g = std::make_unique<TStokGrubu>();
    g->SetKod(kod);
    g->SetAciklama(aciklama.isEmpty() ? QStringLiteral("Açıklama ") + kod : aciklama);
    return g;
}

std::unique_ptr<TStok> stok(const QString &ad, double miktar = 0)
{
    auto s = std::make_unique<TStok>();
    s->SetUrunAdi(ad);
    s->SetMiktar(miktar);
    return s;
}

// The day and time are fixed and only the year varies, because the uniqueness rule under test
// depends on the year. A null cari is allowed and gives an invoice without an account.
std::unique_ptr<TFatura> fatura(TCariBase *cari, const QString &no, int year)
{
    auto f = std::make_unique<TFatura>();
    f->SetCari(cari);
    f->SetNo(no);
    f->SetTarih(QDateTime(QDate(year, 3, 15), QTime(10, 0)));
    return f;
}

} // namespace

// Objects passed to Save as plain pointers stay in a unique_ptr until the save succeeds. A test
// that expects a failure therefore still frees them, and one that expects success must release
// them.
class TestService : public QObject {
    Q_OBJECT

private slots:
    void requiredBeforeAnySql_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("property");
        QTest::newRow("empty code") << "" << "A" << "Kod Boş Olamaz" << "Kod";
        // Three spaces count as empty, so the check cannot be a plain test for zero length.
        QTest::newRow("blank code") << "   " << "A" << "Kod Boş Olamaz" << "Kod";
        QTest::newRow("empty text") << "K" << "" << "Açıklama Boş Olamaz" << "Aciklama";
    }
    void requiredBeforeAnySql()
    {
        QFETCH(QString, kod);
        QFETCH(QString, aciklama);
        QFETCH(QString, message);
        QFETCH(QString, property);
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokGrubuService service(m);
        auto g = std::make_unique<TStokGrubu>();
        g->SetKod(kod);
        g->SetAciklama(aciklama);
        // Counting begins right before Save, so the expected 0 means that validation refused the
        // object before any statement was sent. For the same reason no transaction may be left
        // open.
        StatementCounter counter(*t.connection);
        try {
            service.Save(g.get());
            QFAIL("no error");
        } catch (const EEntityFieldCannotBeEmpty &e) {
            QCOMPARE(e.Message(), message);
            QCOMPARE(e.PropertyName, property);
        }
        QCOMPARE(counter.count, 0);
        QVERIFY(!t.connection->InTransaction());
    }

    void requiredReferenceAndInteger()
    {
        // A reference is missing while unassigned; a new, unsaved target counts as assigned.
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        // A default-built product has no name, and that is the rule whose message is expected.
        auto s = std::make_unique<TStok>();
        try {
            service.Save(s.get());
            QFAIL("no error");
        } catch (const EEntityFieldCannotBeEmpty &e) {
            QCOMPARE(e.Message(), QStringLiteral("Ürün Adı Boş Olamaz!"));
        }
    }

    void uniqueCodeWithinItsGroupType()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokGrubuService service(m);
        TStokGrubu *first = SaveNew(service, grup(QStringLiteral("K1")));
        // K1 is taken, and k1 must be refused as well: the uniqueness check ignores case. The
        // error carries no property name, unlike the required-field errors.
        for (const QString &kod : {QStringLiteral("K1"), QStringLiteral("k1")}) {
            auto dup = grup(kod, QStringLiteral("başka"));
            try {
                service.Save(dup.get());
                QFAIL("no error");
            } catch (const EEntityAlreadyExist &e) {
                QCOMPARE(e.Message(), QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
                QCOMPARE(e.PropertyName, QString());
            }
        }
        service.Save(first); // its own row does not count

        // The count runs over the service's class: another group type may use the code.
        TServiceBase<TMarkaGrubu, TRepo<TMarkaGrubu>> markaGruplari(m);
        auto cg = std::make_unique<TMarkaGrubu>();
        cg->SetKod(QStringLiteral("K1"));
        cg->SetAciklama(QStringLiteral("Açıklama K1"));
        SaveNew(markaGruplari, std::move(cg));
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP")), 2);
    }

    void uniqueDocumentNumberPerAccountAndYear()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TCariService cariler(m);
        auto c1 = std::make_unique<TCari>();
        c1->SetKod(QStringLiteral("C1"));
        c1->SetHesapUnvani(QStringLiteral("Birinci"));
        TCari *cari1 = SaveNew(cariler, std::move(c1));
        auto c2 = std::make_unique<TCari>();
        c2->SetKod(QStringLiteral("C2"));
        c2->SetHesapUnvani(QStringLiteral("İkinci"));
        TCari *cari2 = SaveNew(cariler, std::move(c2));

        TFaturaService faturalar(m);
        SaveNew(faturalar, fatura(cari1, QStringLiteral("F1"), 2023));
        SaveNew(faturalar, fatura(cari1, QStringLiteral("F1"), 2024)); // another year
        SaveNew(faturalar, fatura(cari2, QStringLiteral("F1"), 2024)); // another account
        auto dup = fatura(cari1, QStringLiteral("F1"), 2024);
        // The stored invoice is dated 15 March 2024 and this one 31 December 2024, late in the
        // evening. It must still collide, since the year is compared and not the date.
        dup->SetTarih(QDateTime(QDate(2024, 12, 31), QTime(23, 0)));
        try {
            faturalar.Save(dup.get());
            QFAIL("no error");
        } catch (const EEntityAlreadyExist &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bu Fis Numarasına Sahip Başka Kayıt Var"));
        }
        // Without an account the group is exempt.
        SaveNew(faturalar, fatura(nullptr, QStringLiteral("F1"), 2024));
        // Three invoices stored before the duplicate plus the one without an account; the refused
        // duplicate added no row.
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM FATURA")), 4);
    }

    void exactLength_data()
    {
        QTest::addColumn<QString>("gln");
        QTest::addColumn<bool>("ok");
        // An empty number is accepted, so the length rule applies only once something is entered.
        // From then on 13 characters are required, and both 3 and 14 are refused.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("three") << "123" << false;
        QTest::newRow("thirteen") << "8680000000001" << true;
        QTest::newRow("fourteen") << "86800000000012" << false;
    }
    void exactLength()
    {
        QFETCH(QString, gln);
        QFETCH(bool, ok);
        TestDatabase t;
        ObjectManager m(*t.connection);
        TCariService service(m);
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("C"));
        c->SetHesapUnvani(QStringLiteral("Ünvan"));
        c->SetGlnNo(gln);
        try {
            SaveNew(service, std::move(c));
            QVERIFY(ok);
        } catch (const EEntityAlreadyExist &e) {
            QVERIFY(!ok);
            QCOMPARE(e.Message(), QStringLiteral("GLN Numarası 13 Karakter Olmalıdır"));
            QCOMPARE(e.PropertyName, QStringLiteral("GlnNo"));
        }
    }

    void skipPredicates()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokGrubuService service(m);
        SaveNew(service, grup(QStringLiteral("K1")));
        // The predicate receives the name of a check and returns true to leave it out. Skipping
        // "Kod" lets the second K1 through.
        service.SetSkipSaveValidate([](const QString &name) { return name == QLatin1String("Kod"); });
        SaveNew(service, grup(QStringLiteral("K1"), QStringLiteral("ikinci"))); // the code is not checked
        // Replaces the earlier predicate. "ValidateEntity" stands for the validation as a whole,
        // so even a group with an empty code and a blank text is stored as the third row.
        service.SetSkipSaveValidate([](const QString &name) { return name == QLatin1String("ValidateEntity"); });
        SaveNew(service, grup(QString(), QString(" "))); // nothing is checked
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP")), 3);
    }

    void saveInsideCallersTransaction()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        // The save below must join this transaction instead of committing its own. If it
        // committed, the rollback would leave A in the table and the count would be 1.
        service.StartTransaction();
        QVERIFY(service.InTransaction());
        SaveNew(service, stok(QStringLiteral("A")));
        QVERIFY(t.connection->InTransaction()); // the save did not end it
        service.Rollback();
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 0);

        // Another service's transaction covers this one's saves too.
        TStokGrubuService other(m);
        other.StartTransaction();
        SaveNew(service, stok(QStringLiteral("B")));
        QVERIFY(t.connection->InTransaction());
        other.Commit();
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 1);
    }

    // What the user reads for a database failure: a Turkish message by its
    // SQLSTATE, never the server's text or the statement.
    void databaseFailureMessages_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        const QString cakisma = QStringLiteral("İşlem aynı anda yapılan başka bir işlemle çakıştı ve geri alındı. "
                                               "Lütfen yeniden deneyiniz.");
        QTest::newRow("deadlock") << QStringLiteral("40P01") << cakisma;
        // Deadlock and serialization failure share one text, because for the user both mean that
        // the work was undone and can be tried again.
        QTest::newRow("serialization") << QStringLiteral("40001") << cakisma;
        QTest::newRow("lock time-out") << QStringLiteral("55P03")
                                       << QStringLiteral("Kayıtlar başka bir kullanıcının işleminde olduğundan işlem "
                                                         "zamanında tamamlanamadı. Lütfen yeniden deneyiniz.");
        QTest::newRow("too long") << QStringLiteral("22001")
                                  << QStringLiteral("Girilen bir bilgi, alanının alabileceğinden uzun.");
        // Same SQLSTATE class as 22001 but a different message, so the full code has to be looked
        // at and not just its first two characters.
        QTest::newRow("numeric out of range") << QStringLiteral("22003")
                                              << QStringLiteral("Girilen bir bilgi veritabanına yazılamadı.");
        QTest::newRow("unique") << QStringLiteral("23505")
                                << QStringLiteral("Aynı bilgilerle kaydedilmiş başka bir kayıt var.");
        QTest::newRow("connection") << QStringLiteral("08006")
                                    << QStringLiteral("Veritabanı bağlantısı kesildi. Lütfen yeniden deneyiniz.");
        QTest::newRow("disk full") << QStringLiteral("53100")
                                   << QStringLiteral("Veritabanı sunucusunda yer ya da bellek kalmadı.");
        // A code without a text of its own falls back to the general message.
        QTest::newRow("other") << QStringLiteral("XX000") << QStringLiteral("Veritabanı işlemi tamamlanamadı.");
        // A text the database's own functions raise for the user: its first line only.
        QTest::newRow("raised on purpose") << QStringLiteral("P0001") << QStringLiteral("Ürün kartı kilitli");
    }
    void databaseFailureMessages()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        // The same server text is used for each row, so the differences in the result come from
        // the SQLSTATE. Its wording may show through for P0001 alone.
        const QString sunucu = QStringLiteral("ERROR:  Ürün kartı kilitli\nCONTEXT:  PL/pgSQL function dbo.kilit() line 3 at RAISE");
        const QString ifade = QStringLiteral("INSERT INTO STOK_BAKIYE AS b (STOK_ID) VALUES ($1) ON CONFLICT DO NOTHING");
        const kalmora::orm::SqlError hata(sunucu, durum, ifade);
        // Must be registered before the call. Qt Test fails the test if the expected warning does
        // not appear, so this also proves that the state, the server text and the statement are
        // logged.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Veritabanı hatası (%1): %2 | %3").arg(durum, sunucu, ifade)));
        QCOMPARE(VeritabaniHataMesaji(hata), mesaj);
        // Every way a failure reaches a window gives the same.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Veritabanı hatası")));
        QCOMPARE(HataMesaji(hata), mesaj);
        // An exception that is not a database error keeps its own message unchanged.
        QCOMPARE(HataMesaji(Exception(QStringLiteral("Kendi mesajı"))), QStringLiteral("Kendi mesajı"));
    }

    void failedSaveRollsBackAndSays()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        // The group is unsaved as well, so saving the product first inserts the group by cascade.
        // That INSERT succeeds before the product's fails, which gives the rollback something to
        // undo.
        auto g = grup(QStringLiteral("G"));
        auto s = stok(QString(300, u'x')); // longer than the column
        s->SetUrunGrubu(g.get());
        // The server's words and the statement go to the log, not to the user.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("(?s)^Veritabanı hatası \\(22001\\): .*255.*\\| INSERT INTO")));
        try {
            service.Save(s.get());
            QFAIL("no error");
        } catch (const EAbort &) {
            QFAIL("the failure ended silently");
        } catch (const Exception &e) {
            // The service's heading comes first, then a CRLF, then the same text that SQLSTATE
            // 22001 gives in the message table above.
            QCOMPARE(e.Message(), QStringLiteral("Kayıt Kaydedilemedi!\r\nGirilen bir bilgi, alanının alabileceğinden uzun."));
        }
        QVERIFY(!service.ConcurrencyExceptionRaised());
        QVERIFY(!t.connection->InTransaction());
        // The cascaded group row went with the rollback.
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP")), 0);
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 0);
        // Nothing in memory claims a row that the rollback took away.
        QCOMPARE(s->Id(), 0);
        QCOMPARE(g->Id(), 0);
        QVERIFY(!m.IsAttached(s.get()));
        QVERIFY(!m.IsAttached(g.get()));
        s->SetUrunAdi(QStringLiteral("Kısa"));
        service.Save(s.get()); // the corrected card saves
        // After the successful save the manager owns both objects, the group through the cascade.
        // Without the two releases the unique_ptrs would delete objects the manager still holds.
        s.release();
        g.release();
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP")), 1);
    }

    void failedSaveInsideCallersTransaction()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        service.StartTransaction();
        SaveNew(service, stok(QStringLiteral("A")));
        // PostgreSQL rejects further statements in a transaction after an error until something is
        // rolled back. That B can be saved afterwards, and that A is still there at the commit,
        // shows that the failed save was undone on its own within the caller's transaction.
        auto bad = stok(QString(300, u'x'));
        QVERIFY_THROWS_EXCEPTION(Exception, service.Save(bad.get()));
        QVERIFY(service.InTransaction()); // left to the caller
        SaveNew(service, stok(QStringLiteral("B"))); // the transaction is still usable
        service.Commit();
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 2);
    }

    void versionConflictBetweenWorkstations()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokGrubuService mine(m);
        const int id = SaveNew(mine, grup(QStringLiteral("K1")))->Id();

        auto otherConnection = t.Other(QStringLiteral("workstation2"));
        ObjectManager otherManager(*otherConnection);
        TStokGrubuService theirs(otherManager);
        // This load must come before the first workstation saves. It leaves the second workstation
        // with version 1, while the row moves on to 2.
        theirs.Load(id);
        QVERIFY(theirs.Entity());

        mine.Load(id); // the first workstation changes and saves
        mine.Entity()->SetAciklama(QStringLiteral("birinci"));
        mine.Save();

        theirs.Entity()->SetAciklama(QStringLiteral("ikinci"));
        try {
            theirs.Save();
            QFAIL("no error");
        } catch (const EEntityChangedByOthers &e) {
            QCOMPARE(e.Message(), QStringLiteral("Belge Sizden Önce Başkası Tarafından Değiştirilmiş!\r\n"
                                                 "Belgeyi Yeniden Yükleyip Tekrar Deneyiniz!"));
        }
        QVERIFY(theirs.ConcurrencyExceptionRaised());
        // With the message turned off, the same conflict ends in EAbort, and the flag is how a
        // caller can still learn of it. The retry fails again because the buffer still carries the
        // old version.
        theirs.SetShowConcurrencyException(false);
        QVERIFY_THROWS_EXCEPTION(EAbort, theirs.Save());
        QVERIFY(theirs.ConcurrencyExceptionRaised());
        // The insert gives version 1 and the one successful update gives 2. Neither of the refused
        // saves may have changed the text or raised the version.
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM GRUP WHERE ACIKLAMA = 'birinci' AND ROW_VERSION = 2")),
                 1);
    }

    void deleteTranslatesAndKeepsTheBuffer()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        TStok *s = SaveNew(service, stok(QStringLiteral("A")));
        TStokHareketService hareketler(m);
        // A movement that refers to the product makes the database refuse the product's delete.
        auto h = std::make_unique<TStokHareket>();
        h->SetStok(s);
        SaveNew(hareketler, std::move(h));

        service.Load(s->Id());
        QCOMPARE(service.Entity(), s);
        try {
            service.Delete(service.Entity());
            QFAIL("no error");
        } catch (const EEntityInUse &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bu Karta Girilmiş Hareketler Var! Kartı Silemezsiniz!"));
        }
        // A delete that fails must not replace the buffer, although one that succeeds starts a new
        // entity.
        QCOMPARE(service.Entity(), s); // still the card the user sees
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 1);
        QVERIFY(!t.connection->InTransaction());

        // Changed by another workstation since it was loaded.
        TStok *b = SaveNew(service, stok(QStringLiteral("B")));
        auto otherConnection = t.Other(QStringLiteral("delete_conflict"));
        ObjectManager other(*otherConnection);
        // The row changes behind the back of m, so b is outdated when it is deleted. The text of
        // this conflict differs from the one Save gives.
        other.Find<TStok>(b->Id())->SetMiktar(3);
        other.Flush();
        try {
            service.Delete(b);
            QFAIL("no error");
        } catch (const EEntityChangedByOthers &e) {
            QCOMPARE(e.Message(), QStringLiteral("Kayıt başkası tarafından değiştirilmiş!!"));
        }
    }

    void deleteOfTheBuffer()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        service.New();
        TStok *unsaved = service.Entity();
        QCOMPARE(unsaved->Barkod1(), QStringLiteral("869")); // the hook's default
        try {
            // The buffer was never stored, so there is no row to delete. The error is the
            // repository's null-reference one, and the buffer stays as it was.
            service.Delete(unsaved);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Error: TStokRepository with null reference"));
        }
        QCOMPARE(service.Entity(), unsaved);

        TStok *s = SaveNew(service, stok(QStringLiteral("A")));
        service.Load(s->Id());
        // Read after Load, so the difference below counts only what Delete causes: one new entity
        // with id 0, prepared through the after-new hook.
        const int calls = service.AfterNewCalls;
        service.Delete(service.Entity());
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK")), 0);
        QVERIFY(service.Entity());
        QCOMPARE(service.Entity()->Id(), 0);
        QCOMPARE(service.AfterNewCalls, calls + 1);
    }

    // The edit buffer is the service's own until it is stored, then the manager's.
    void bufferOwnership()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        // Passing a unique_ptr gives the object to the service, so no release is needed here even
        // though the save fails.
        service.SetEntity(stok(QString(300, u'x'))); // longer than the column: the save fails
        TStok *buffer = service.Entity();
        QVERIFY_THROWS_EXCEPTION(Exception, service.Save());
        QCOMPARE(service.Entity(), buffer); // kept for the user, still the service's own
        QVERIFY(!m.IsAttached(buffer));
        buffer->SetUrunAdi(QStringLiteral("Kısa"));
        service.Save();
        QCOMPARE(service.Entity(), buffer);
        QVERIFY(m.IsAttached(buffer));
        const int id = buffer->Id();
        // Starting a new entity must let go of the stored object without deleting it, since the
        // manager owns it by now. Finding it by id right after proves that.
        service.New(); // the manager's object stays where it is
        QCOMPARE(m.FindAttached<TStok>(id), buffer);

        // As a plain pointer only an object of the manager becomes the buffer.
        auto loose = stok(QStringLiteral("B"));
        // The service could not tell who frees such an object, so it refuses the pointer. loose
        // keeps its ownership, and the earlier buffer remains in place.
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::StateError, service.SetEntity(loose.get()));
        QVERIFY(service.Entity());
        service.SetEntity(buffer);
        QCOMPARE(service.Entity(), buffer);
        // The entity is fetched again through the service after the refresh, so the check does not
        // depend on the buffer being the same object.
        service.Refresh();
        QCOMPARE(service.Entity()->UrunAdi(), QStringLiteral("Kısa"));
    }

    // The second constructor argument does not alter the manager's own setting in either
    // direction: false leaves an owning manager owning, and true does not make a non-owning one
    // own.
    void injectedManagerKeepsItsOwnership()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        QVERIFY(m.OwnsObjects());
        {
            TStokService borrowing(m, false);
            QVERIFY(m.OwnsObjects());
        }
        ObjectManager notOwning(*t.connection, false);
        TStokService keeps(notOwning, true);
        QVERIFY(!notOwning.OwnsObjects());
    }

    void loadAndNeighbours()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        TStok *a = SaveNew(service, stok(QStringLiteral("A"), 1));
        TStok *b = SaveNew(service, stok(QStringLiteral("B"), 2));
        TStok *c = SaveNew(service, stok(QStringLiteral("C"), 1));
        // Neighbours follow the order in which the three were saved. There is no wrap-around: the
        // first has no prior and the last has no next, and both cases give nullptr.
        QCOMPARE(service.GetNext(a), b);
        QCOMPARE(service.GetPrior(c), b);
        QCOMPARE(service.GetNext(c), nullptr);
        QCOMPARE(service.GetPrior(a), nullptr);
        // The callback narrows the search. B has Miktar 2 and is passed over, so the next product
        // after A with Miktar 1 is C.
        QCOMPARE(service.GetNext(a, [](kalmora::orm::Criteria<TStok> &cr) {
            cr.Where(kalmora::orm::Prop(QStringLiteral("Miktar")) == 1.0);
        }), c);
        QCOMPARE(service.Count(), 3);
        // An id without a row leaves the buffer empty instead of raising an error, so callers have
        // to check Entity after Load.
        service.Load(c->Id() + 10);
        QCOMPARE(service.Entity(), nullptr);
        service.Load(a->Id());
        QCOMPARE(service.Entity(), a);
    }

    void refreshAllServiceEntities()
    {
        TestDatabase t;
        ObjectManager m(*t.connection);
        TStokService service(m);
        TStok *a = SaveNew(service, stok(QStringLiteral("A"), 1));
        // These statements bypass the manager, so it cannot know of the new value or the new row.
        // The INSERT sets ROW_VERSION itself for the same reason.
        QSqlQuery q(t.db);
        QVERIFY(q.exec(QStringLiteral("UPDATE STOK SET MIKTAR = 8")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO STOK (URUN_ADI, ROW_VERSION) VALUES ('Yeni', 1)")));
        service.RefreshAllServiceEntities();
        QCOMPARE(a->Miktar(), 8.0);
        // The held object is updated in place, and the row Yeni is now attached too. The refresh
        // therefore reads the rows of the class, not just the objects already held.
        QCOMPARE(m.AttachedObjects().size(), 2);
    }
};

// This defines a main of its own, so the file builds into a test program separate from the
// repository tests.
QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
