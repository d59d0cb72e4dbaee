/*
 * Checks the names, values and row versions that the object mapping produces for the model
 * classes, from C++ type down to database row. Qt Test runs the private slots in order of
 * declaration, and a slot ending in _data feeds its rows to the slot of the same name without that
 * ending. The naming tests work on class metadata through a default-constructed TRepo. The two
 * tests that need stored data build their own TestDatabase, so no slot depends on rows left by
 * another.
 */
#include "TestModel.h"

#include "data/DBInfo.h"
#include "data/ObjectManagerHelper.h"

#include <QtTest>

using namespace tmodel;
using kalmora::orm::Model;

class TestEntityMapping : public QObject {
    Q_OBJECT

private slots:
    void tableNames_data()
    {
        // The column names and types given here must match the QFETCH lines in tableNames(); a
        // mismatch shows up at run time, not when compiling.
        QTest::addColumn<const kalmora::orm::ClassMapping *>("cls");
        QTest::addColumn<QString>("table");
        QTest::newRow("TStokHareket") << Model::Class<TStokHareket>() << "STOK_HAREKET";
        // The leading T is dropped, then an underscore goes in where a lower-case letter meets a
        // capital. CKBHareket has no such place and becomes CKBHAREKET, while StokHareket splits
        // into STOK_HAREKET.
        QTest::newRow("TCKBHareket") << Model::Class<TCKBHareket>() << "CKBHAREKET";
        QTest::newRow("TDBInfo") << Model::Class<TDBInfo>() << "DBINFO";
        QTest::newRow("TEFaturaDepo") << Model::Class<TEFaturaDepo>() << "EFATURA_DEPO";
        // The naming rule alone would give GRUP_BASE, so this row proves that an explicit table
        // name wins. The subclass in the next row shares that table instead of getting one of its
        // own.
        QTest::newRow("explicit single table base") << Model::Class<TGrupBase>() << "GRUP";
        QTest::newRow("single table subclass") << Model::Class<TStokGrubu>() << "GRUP";
        QTest::newRow("derived joined base") << Model::Class<TStokFis>() << "STOK_FIS";
        QTest::newRow("joined subclass") << Model::Class<TFatura>() << "FATURA";
    }
    void tableNames()
    {
        QFETCH(const kalmora::orm::ClassMapping *, cls);
        QFETCH(QString, table);
        TRepo<TStok> repo;
        // The mapping passed in decides the table, not the TStok the repository is declared for.
        QCOMPARE(repo.GetTableName(cls), table);
    }

    void columnNames_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("column");
        QTest::addColumn<const kalmora::orm::ClassMapping *>("cls");
        // An underscore is placed where a lower-case letter is followed by a capital or a digit,
        // and nowhere else. Barkod10 becomes BARKOD_10, but RecKDV18 becomes REC_KDV18 because V
        // before 1 is a capital, and Grp2Izahi becomes GRP_2IZAHI because nothing is split after a
        // digit.
        QTest::newRow("CreatorUserId") << "CreatorUserId" << "CREATOR_USER_ID" << Model::Class<TStok>();
        QTest::newRow("Barkod1") << "Barkod1" << "BARKOD_1" << Model::Class<TStok>();
        QTest::newRow("Barkod10") << "Barkod10" << "BARKOD_10" << Model::Class<TStok>();
        QTest::newRow("Minimum01") << "Minimum01" << "MINIMUM_01" << Model::Class<TStok>();
        QTest::newRow("KDVTutar18") << "KDVTutar18" << "KDVTUTAR_18" << Model::Class<TStok>();
        QTest::newRow("SgkKdvTutar8") << "SgkKdvTutar8" << "SGK_KDV_TUTAR_8" << Model::Class<TStok>();
        QTest::newRow("RecArkDokGrp2Izahi") << "RecArkDokGrp2Izahi" << "REC_ARK_DOK_GRP_2IZAHI" << Model::Class<TStok>();
        QTest::newRow("RecKDV18") << "RecKDV18" << "REC_KDV18" << Model::Class<TStok>();
        // GLNNo and GlnNo differ just in case yet give different columns, so changing the capitals
        // of a property renames its column.
        QTest::newRow("GLNNo") << "GLNNo" << "GLNNO" << Model::Class<TStok>();
        QTest::newRow("GlnNo") << "GlnNo" << "GLN_NO" << Model::Class<TCKBHareket>();
        QTest::newRow("ITSBildirim") << "ITSBildirim" << "ITSBILDIRIM" << Model::Class<TStok>();
        QTest::newRow("ItsBildirim") << "ItsBildirim" << "ITS_BILDIRIM" << Model::Class<TCKBHareket>();
        QTest::newRow("FirmaID") << "FirmaID" << "FIRMA_ID" << Model::Class<TStok>();
        QTest::newRow("UUID") << "UUID" << "UUID" << Model::Class<TStok>();
        QTest::newRow("FisIskontoTutar1") << "FisIskontoTutar1" << "FIS_ISKONTO_TUTAR_1" << Model::Class<TStok>();
        QTest::newRow("HKPHesTipi") << "HKPHesTipi" << "HKPHES_TIPI" << Model::Class<TStok>();
        // Read as a plain property, FBarkod10 would give FBARKOD_10. The expected BARKOD_10 means
        // the name is first resolved to the member and the column is built from that.
        QTest::newRow("field name with F") << "FBarkod10" << "BARKOD_10" << Model::Class<TStok>();
        QTest::newRow("any case") << "barkod10" << "BARKOD_10" << Model::Class<TStok>();
    }
    void columnNames()
    {
        QFETCH(QString, property);
        QFETCH(QString, column);
        QFETCH(const kalmora::orm::ClassMapping *, cls);
        TRepo<TStok> repo;
        QCOMPARE(repo.GetColumnName(cls, property), column);
    }

    void associationColumns()
    {
        TRepo<TStok> repo;
        // A reference to an invoice takes the invoice table's key column.
        QCOMPARE(repo.GetAssociationColumnName(QStringLiteral("Fatura")), QStringLiteral("FATURA_STOK_FIS_ID"));
        QCOMPARE(repo.GetAssociationColumnName(QStringLiteral("UrunGrubu")), QStringLiteral("URUN_GRUBU_ID"));
        QCOMPARE(repo.GetAssociationColumnName(Model::Class<TStokFis>(), QStringLiteral("Cari")),
                 QStringLiteral("CARI_ID"));
        // Miktar exists but holds a plain value, so asking for its association column fails with
        // the same exception as an unknown name.
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::PropertyNotFound, repo.GetAssociationColumnName(QStringLiteral("Miktar")));
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::PropertyNotFound, repo.GetColumnName(QStringLiteral("Yok")));
    }

    void schemaCarriesTheNames()
    {
        TestDatabase t;
        QSqlQuery q(t.db);
        // Both the names and the table filter are upper-cased, so the result does not depend on
        // how the database folds unquoted identifiers.
        QVERIFY(q.exec(QStringLiteral("SELECT upper(column_name), data_type, is_identity FROM information_schema.columns "
                                      "WHERE upper(table_name) = 'STOK'")));
        QHash<QString, QPair<QString, QString>> columns;
        while (q.next())
            columns.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
        // The name is also the failure message, so a failed run tells which column is absent.
        for (const char *c : {"ID", "CREATOR_USER_ID", "CREATION_TIME", "LAST_MODIFIER_USER_ID",
                              "LAST_MODIFICATION_TIME", "ROW_VERSION", "BARKOD_10", "REC_KDV18",
                              "REC_ARK_DOK_GRP_2IZAHI", "FATURA_STOK_FIS_ID", "URUN_GRUBU_ID"})
            QVERIFY2(columns.contains(QString::fromLatin1(c)), c);
        QCOMPARE(columns.value(QStringLiteral("ID")).second, QStringLiteral("YES"));
        QVERIFY(columns.value(QStringLiteral("CREATION_TIME")).first.startsWith(QStringLiteral("timestamp")));
        // The transient id lives in the object alone and must not become a column.
        QVERIFY(!columns.contains(QStringLiteral("TRANSIENT_ID")));
    }

    void newObjects()
    {
        TStok a;
        TStok b;
        QCOMPARE(a.Id(), 0);
        QCOMPARE(b.Id(), 0);
        // 38 characters fit a UUID in braces: 32 hex digits, 4 hyphens and 2 braces. It tells
        // unsaved objects apart while their Id() is still 0.
        QCOMPARE(a.TransientId().size(), 38);
        QVERIFY(a.TransientId().startsWith(u'{'));
        QVERIFY(a.TransientId() != b.TransientId());
        QCOMPARE(a.CreationTime(), kalmora::orm::EmptyDateTime());
    }

    void identityAuditAndVersion()
    {
        TestDatabase t;
        // Locals are destroyed in reverse order, so keep this sequence: the service goes first,
        // then the manager, then the database whose connection it uses.
        kalmora::orm::ObjectManager manager(*t.connection);
        TStokService service(manager);
        auto a = std::make_unique<TStok>();
        a->SetUrunAdi(QStringLiteral("Aspirin"));
        // Ownership moves into the call, and the returned raw pointer is used until the end of the
        // test, so the object has to outlive later saves.
        TStok *first = SaveNew(service, std::move(a));
        auto b = std::make_unique<TStok>();
        b->SetUrunAdi(QStringLiteral("Parol"));
        TStok *second = SaveNew(service, std::move(b));
        QVERIFY(first->Id() > 0);
        QVERIFY(second->Id() > first->Id());
        QCOMPARE(first->RowVersion(), 1);
        // Unset audit values are stored as the empty date and 0.
        QCOMPARE(t.CountRows(QStringLiteral("SELECT count(*) FROM STOK WHERE CREATION_TIME = '1899-12-30 00:00' "
                                            "AND CREATOR_USER_ID = 0 AND ROW_VERSION = 1")),
                 2);

        service.Save(first); // unchanged: no update
        // Despite its name, CountRows is used here to read a single number from the query, in this
        // case the stored version.
        QCOMPARE(t.CountRows(QStringLiteral("SELECT ROW_VERSION FROM STOK WHERE ID = %1").arg(first->Id())), 1);
        // A real change makes the next save write the row: the version goes from 1 to 2, in the
        // table and in the object alike.
        first->SetMiktar(5);
        service.Save(first);
        QCOMPARE(t.CountRows(QStringLiteral("SELECT ROW_VERSION FROM STOK WHERE ID = %1").arg(first->Id())), 2);
        QCOMPARE(first->RowVersion(), 2);
    }

    void controlNames()
    {
        const kalmora::orm::Member &kod = Model::Class<TStokGrubu>()->GetMember(QStringLiteral("Kod"));
        QCOMPARE(MapControlNameOf(kod), QStringLiteral("edtKod"));
        // A member without a control name yields an empty string, not an error.
        QCOMPARE(MapControlNameOf(Model::Class<TStok>()->GetMember(QStringLiteral("Miktar"))), QString());
    }

    void isSameValue_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("two empty") << QVariant() << QVariant() << true;
        // Two nulls are equal even when their types differ, here int and QString.
        QTest::newRow("two null") << QVariant(QMetaType::fromType<int>()) << QVariant(QMetaType::fromType<QString>())
                                  << true;
        // Null is not the same as 0, so setting an empty value to zero counts as a change.
        QTest::newRow("null and value") << QVariant(QMetaType::fromType<int>()) << QVariant(0) << false;
        // Numbers are compared by value across types, so 5 equals 5.0, while texts must match in
        // case too.
        QTest::newRow("int and double") << QVariant(5) << QVariant(5.0) << true;
        QTest::newRow("int and longlong") << QVariant(7) << QVariant(qlonglong(7)) << true;
        QTest::newRow("different numbers") << QVariant(5) << QVariant(5.5) << false;
        QTest::newRow("texts exactly") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("A")) << false;
        QTest::newRow("same text") << QVariant(QStringLiteral("ış")) << QVariant(QStringLiteral("ış")) << true;
    }
    void isSameValue()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(TObjectManagerHelper::IsSameValue(a, b), same);
    }
};

// Runs the slots without a GUI application. The .moc include must stay below the class, since
// Q_OBJECT is used in a .cpp file and the generated code needs the full declaration.
QTEST_GUILESS_MAIN(TestEntityMapping)
#include "tst_entitymapping.moc"
