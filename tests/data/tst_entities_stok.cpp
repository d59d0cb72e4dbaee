// Products, prices, code lists, stock counts, orders and work lists: their
// tables as the schema gives them, a full save and reload of every class,
// and the few rules the classes carry themselves.

#include "data/CalintiReceteService.h"
#include "data/Cari.h"
#include "data/EntityModel.h"
#include "data/FiyatListItem.h"
#include "data/GrupBase.h"
#include "data/MiadListItem.h"
#include "data/SeriMiadYedekRepository.h"
#include "data/SiparisHareketService.h"
#include "data/SiparisService.h"
#include "data/StokEndikasyon.h"
#include "data/StokEtken.h"
#include "data/StokGrupServices.h"
#include "data/StokSayimRepository.h"
#include "data/TaniService.h"
#include "data/TempBorcIlacService.h"
#include "data/TempSiparisService.h"
#include "data/TevziFirmaService.h"
#include "data/ValidationAttributes.h"
#include "common/ApplicationExceptions.h"
#include "tests/data/EntityFill.h"
#include "tests/harness/TestCluster.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/Errors.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using kalmora::orm::ClassMapping;
using kalmora::orm::ColumnType;
using kalmora::orm::Entity;
using kalmora::orm::Member;
using kalmora::orm::MemberKind;
using kalmora::orm::Model;
using kalmora::orm::ObjectManager;

// QTest::addColumn and QFETCH carry values by meta type, so the pointer type needs this
// declaration before roundTrip_data uses it. The macro has to stand at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(const ClassMapping *)

namespace {

// The classes of this group, in registration order.
QList<const ClassMapping *> GroupClasses()
{
    // These strings are looked up by class name at run time, so a renamed class is not noticed by
    // the compiler. A class added here also changes the 58 expected in everyClassIsRegistered and,
    // when it is a code list, the 45 there. Each name becomes one data row of roundTrip.
    const QStringList names = {
        "TStok", "TStokUrunGrubu", "TStokDepartman", "TStokFiyat", "TStokEtken", "TStokEndikasyon",
        "TStokRaf", "TStokAtcKodu", "TStokIcBirim", "TStokEtkenMadde", "TStokEndikasyonMadde",
        "TStokFormulBirim", "TStokIcAdet", "TStokFarmasotikForm", "TStokFarmasotikSekil",
        "TStokFarmakolojikGrup", "TStokDoz", "TStokAzamiDoz", "TStokKullanimSekli", "TStokFirma",
        "TStokButceTalimati", "TStokPerakendeUyari", "TStokReceteUyari", "TStokOzelGrup1", "TStokOzelGrup2",
        "TStokOzelGrup3", "TUlke", "TSehir", "TIlce", "TSemt", "TMahalle", "TCariOzelGrup1", "TCariOzelGrup2",
        "TCariOzelGrup3", "TKurumOzelGrup1", "TKurumOzelGrup2", "TKurumOzelGrup3", "THastaYakinlik",
        "THastaMemurUnite", "THastaOzelGrup1", "THastaOzelGrup2", "THastaOzelGrup3", "TDoktorBrans",
        "TDoktorSaglikKurulus", "TDoktorUnite", "TDoktorOzelGrup1", "TDoktorOzelGrup2", "TDoktorOzelGrup3",
        "TTevziFirma", "TTani", "TCalintiRecete", "TStokSayim", "TStokSayimSeriMiad", "TSiparis",
        "TSiparisHareket", "TTempSiparis", "TTempBorcIlac", "TSeriMiadYedek"};
    QList<const ClassMapping *> r;
    // The lookup result is appended unchecked, so the list is as long as the name list even when a
    // name is unknown. everyClassIsRegistered therefore tests the pointers as well as the size.
    for (const QString &n : names)
        r.append(Model::Instance().FindClass(n));
    return r;
}

// A class that can stand for a reference to cls: the first stored subclass
// of a base that is never stored as such.
const ClassMapping *Concrete(const ClassMapping *cls)
{
    // Steps down through first subclasses while the class is abstract or the top of its hierarchy.
    // TGrupBase, for example, gives way to its first code list. A top class without subclasses is
    // returned as it is, and so is a stored class below the top, even if it has subclasses of its
    // own.
    while (cls->Subclasses().size() > 0 && (cls->IsAbstract() || cls->Parent() == nullptr || cls == cls->Root()))
        cls = cls->Subclasses().first();
    return cls;
}

// Saves one entity of cls with every column set; references point to saved
// targets whose own columns are set too (their references stay empty).
Entity *SaveFilled(ObjectManager &manager, const ClassMapping *cls, bool withReferences)
{
    // The entity is made from the concrete class, which can differ from cls, so the columns are
    // filled by the mapping of the real object rather than by cls.
    std::unique_ptr<Entity> e = Concrete(cls)->CreateInstance();
    const ClassMapping &actual = Model::Instance().ClassOf(*e);
    efill::FillColumns(actual, *e);
    // Concrete is handed on as the rule for picking a target class, so a reference declared with a
    // base type gets an instance that can be stored.
    if (withReferences)
        efill::FillReferences(manager, actual, *e, Concrete);
    // The manager takes ownership here. The returned pointer is good while that manager lives, so
    // callers read what they need from it before their manager goes out of scope.
    return &manager.Save(std::move(e));
}

// Turns a member value into text so that a saved and a reloaded value can be compared whatever
// their type, with a readable message when they differ.
QString Text(const QVariant &v)
{
    // Dates are compared to the millisecond by their wall clock reading; the time zone is not part
    // of the text. A null date ends in this branch too and gives an empty string, not <null>.
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Bytes are written as hex, since raw binary would not survive the conversion to a string. For
    // example, the two bytes 0x89 0x50 become "8950".
    if (v.metaType() == QMetaType::fromType<QByteArray>())
        return QString::fromLatin1(v.toByteArray().toHex());
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// What information_schema says about one column. The defaults describe a column that was not
// found, with exists telling that case apart from a real column whose other values happen to be
// the same.
struct ColumnInfo {
    QString type;
    // Stays 0 for types without a character length, because the catalogue gives NULL there and
    // toInt turns that into 0.
    int length = 0;
    bool nullable = false;
    QString defaultValue;
    bool exists = false;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first, and
// calls a slot once per row of its _data partner. All tests share one database that is built once
// and not emptied in between, so rows written by one test are still there for the next. Tests
// therefore look rows up by the id they got, use codes of their own, or compare counts with a
// query instead of a fixed number.
class TestEntitiesStok : public QObject {
    Q_OBJECT

    QString m_dbName;
    QSqlDatabase m_db;
    // Built from m_db and declared after it, so it is destroyed first. Each test makes its own
    // ObjectManager on this one connection.
    std::unique_ptr<kalmora::orm::Connection> m_connection;

    // Reads one column's description from the catalogue. Both names must be passed in upper case,
    // because the query upper-cases the stored names and not the arguments.
    ColumnInfo Column(const QString &table, const QString &column)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT data_type, character_maximum_length, is_nullable, column_default "
                                 "FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND upper(table_name) = ? AND upper(column_name) = ?"));
        q.addBindValue(table);
        q.addBindValue(column);
        ColumnInfo r;
        // A failing query and a missing column end the same way, with exists left false, so the
        // caller's check on exists has to come before it compares anything else.
        if (q.exec() && q.next()) {
            r.exists = true;
            r.type = q.value(0).toString();
            r.length = q.value(1).toInt();
            r.nullable = q.value(2).toString() == QLatin1String("YES");
            r.defaultValue = q.value(3).toString();
        }
        return r;
    }
    // The definition of a named constraint or index, upper-cased; empty when missing.
    QString Definition(const QString &sql, const QString &name)
    {
        // An SQL error is turned into an empty string too, so the calling test fails on its
        // comparison and shows the expected definition. The result is upper-cased because
        // PostgreSQL stores unquoted names in lower case, while the tests spell them in capitals.
        try {
            QSqlQuery q = kalmora::orm::ExecuteStatement(m_db, sql, {name});
            return q.next() ? q.value(0).toString().toUpper() : QString();
        } catch (const kalmora::orm::SqlError &) {
            return {};
        }
    }

private slots:
    void initTestCase()
    {
        // The model has to be registered before BuildDatabase, which creates the tables from it,
        // and before roundTrip_data, which looks its classes up by name.
        RegisterEntityModel();
        m_db = kalmora::test::freshDatabase(QString(), &m_dbName);
        // A failure here ends initTestCase early, and Qt Test then runs none of the test
        // functions, so the others can rely on an open connection and a built schema.
        QVERIFY(m_db.isOpen());
        m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
        kalmora::orm::DatabaseManager(*m_connection).BuildDatabase();
    }

    void everyClassIsRegistered()
    {
        const QList<const ClassMapping *> classes = GroupClasses();
        QCOMPARE(classes.size(), 58);
        for (const ClassMapping *c : classes)
            QVERIFY(c != nullptr);
        // The 45 code lists of GRUP, each with its own discriminator value.
        const ClassMapping *grup = Model::Class<TGrupBase>();
        // Counts the direct subclasses in the model, not the names listed above, so a new code
        // list fails here even if nobody added it to GroupClasses.
        QCOMPARE(grup->Subclasses().size(), 45);
        QSet<QString> values;
        for (const ClassMapping *c : grup->Subclasses()) {
            QCOMPARE(c->Table(), QStringLiteral("GRUP"));
            QVERIFY2(!c->DiscriminatorValue().isEmpty(), qPrintable(c->ClassName()));
            values.insert(c->DiscriminatorValue());
        }
        // The set drops duplicates, so 45 entries mean that no two lists share a value. With a
        // shared value, rows of one list in GRUP could not be told from rows of the other.
        QCOMPARE(values.size(), 45);
    }

    void schemaValidatesClean()
    {
        // Compares the schema that initTestCase has just built with the same model, so any
        // difference means that building and validating disagree. The joined texts become the
        // failure message.
        const kalmora::orm::SchemaValidation v = kalmora::orm::DatabaseManager(*m_connection).ValidateDatabase();
        QVERIFY2(v.IsValid(), qPrintable((v.Warnings + v.Errors + v.Actions).join(QLatin1Char('\n'))));
    }

    void columns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        // A length of 0 means that the length is not compared; it does not mean that the column
        // has length 0.
        QTest::addColumn<int>("length");
        // A row marked false is also checked for a column default, so this flag decides more than
        // the nullability comparison.
        QTest::addColumn<bool>("nullable");

        // The type names are spelled as information_schema prints them, not as they are written in
        // DDL: "character varying" instead of varchar, "double precision" instead of float8.
        // Boolean members are expected as one character, which yerliUretimDefaultsToF shows to be
        // a letter such as 'F'.
        const QString text = "character varying", integer = "integer", real = "double precision",
                      stamp = "timestamp without time zone", flag = "character", blob = "bytea";
        QTest::newRow("STOK.ROW_VERSION") << "STOK" << "ROW_VERSION" << integer << 0 << false;
        QTest::newRow("STOK.FB_ID") << "STOK" << "FB_ID" << integer << 0 << false;
        QTest::newRow("STOK.BARKOD_1") << "STOK" << "BARKOD_1" << text << 255 << false;
        QTest::newRow("STOK.BARKOD_10") << "STOK" << "BARKOD_10" << text << 255 << false;
        // Columns that refer to another row are expected to be nullable, so a row without that
        // reference can be stored. Plain numbers such as FB_ID or VADEMECUM_ID are NOT NULL
        // although their names end the same way.
        QTest::newRow("STOK.URUN_GRUBU_ID") << "STOK" << "URUN_GRUBU_ID" << integer << 0 << true;
        QTest::newRow("STOK.OZEL_GRUP_1_ID") << "STOK" << "OZEL_GRUP_1_ID" << integer << 0 << true;
        QTest::newRow("STOK.RAFI_ID") << "STOK" << "RAFI_ID" << integer << 0 << true;
        QTest::newRow("STOK.STOK_TIPI") << "STOK" << "STOK_TIPI" << integer << 0 << false;
        QTest::newRow("STOK.RRECETE_UYARI_TIP") << "STOK" << "RRECETE_UYARI_TIP" << integer << 0 << false;
        QTest::newRow("STOK.KDV_ORANI") << "STOK" << "KDV_ORANI" << real << 0 << false;
        QTest::newRow("STOK.MINIMUM_01") << "STOK" << "MINIMUM_01" << real << 0 << false;
        QTest::newRow("STOK.MAXIMUM_12") << "STOK" << "MAXIMUM_12" << real << 0 << false;
        QTest::newRow("STOK.NOTLAR") << "STOK" << "NOTLAR" << blob << 0 << true;
        QTest::newRow("STOK.FOTOGRAF") << "STOK" << "FOTOGRAF" << blob << 0 << true;
        QTest::newRow("STOK.ICADEDI") << "STOK" << "ICADEDI" << real << 0 << false;
        QTest::newRow("STOK.DEVIRHARID") << "STOK" << "DEVIRHARID" << integer << 0 << false;
        QTest::newRow("STOK.IEGM") << "STOK" << "IEGM" << flag << 1 << false;
        QTest::newRow("STOK.YERLI_URETIM") << "STOK" << "YERLI_URETIM" << flag << 1 << false;
        QTest::newRow("STOK.VADEMECUM_ID") << "STOK" << "VADEMECUM_ID" << integer << 0 << false;
        QTest::newRow("STOK_DEPARTMAN.NO") << "STOK_DEPARTMAN" << "NO" << integer << 0 << false;
        QTest::newRow("STOK_URUN_GRUBU.MAJISTRAL_ILAC") << "STOK_URUN_GRUBU" << "MAJISTRAL_ILAC" << flag << 1 << false;
        QTest::newRow("STOK_FIYAT.ISLEM_TARIHI") << "STOK_FIYAT" << "ISLEM_TARIHI" << stamp << 0 << false;
        QTest::newRow("STOK_ETKEN.STOK_ETKEN_MADDE_ID") << "STOK_ETKEN" << "STOK_ETKEN_MADDE_ID" << integer << 0 << true;
        QTest::newRow("STOK_ENDIKASYON.STOK_ENDIKASYON_MADDE_ID")
            << "STOK_ENDIKASYON" << "STOK_ENDIKASYON_MADDE_ID" << integer << 0 << true;
        // This column tells the code lists apart, and its length is 30 where the other text
        // columns tested here have 255. A discriminator value has to fit into it.
        QTest::newRow("GRUP.GRUP_TYPE") << "GRUP" << "GRUP_TYPE" << text << 30 << false;
        QTest::newRow("GRUP.KOD") << "GRUP" << "KOD" << text << 255 << false;
        QTest::newRow("GRUP.UST_GRUP_ID") << "GRUP" << "UST_GRUP_ID" << integer << 0 << true;
        QTest::newRow("GRUP.VADEMECUM_ID") << "GRUP" << "VADEMECUM_ID" << integer << 0 << false;
        QTest::newRow("STOK_SAYIM.FARK_MIKTAR") << "STOK_SAYIM" << "FARK_MIKTAR" << real << 0 << false;
        QTest::newRow("STOK_SAYIM_SERI_MIAD.IS_MIAD") << "STOK_SAYIM_SERI_MIAD" << "IS_MIAD" << flag << 1 << false;
        QTest::newRow("STOK_SAYIM_SERI_MIAD.STOK_SAYIM_ID")
            << "STOK_SAYIM_SERI_MIAD" << "STOK_SAYIM_ID" << integer << 0 << true;
        QTest::newRow("SIPARIS.CARI_CARI_ID") << "SIPARIS" << "CARI_CARI_ID" << integer << 0 << true;
        QTest::newRow("SIPARIS_HAREKET.ECZACI_KARI") << "SIPARIS_HAREKET" << "ECZACI_KARI" << real << 0 << false;
        QTest::newRow("SIPARIS_HAREKET.SIPARIS_ID") << "SIPARIS_HAREKET" << "SIPARIS_ID" << integer << 0 << true;
        QTest::newRow("TEMP_SIPARIS.BEKLEYEN") << "TEMP_SIPARIS" << "BEKLEYEN" << real << 0 << false;
        QTest::newRow("TEMP_BORC_ILAC.ISLEM_NO") << "TEMP_BORC_ILAC" << "ISLEM_NO" << text << 255 << false;
        QTest::newRow("TEMP_BORC_ILAC.HASTA_CARI_ID") << "TEMP_BORC_ILAC" << "HASTA_CARI_ID" << integer << 0 << true;
        QTest::newRow("SERI_MIAD_YEDEK.ITSBILDIRIM") << "SERI_MIAD_YEDEK" << "ITSBILDIRIM" << flag << 1 << false;
        QTest::newRow("SERI_MIAD_YEDEK.MIAD_TARIHI") << "SERI_MIAD_YEDEK" << "MIAD_TARIHI" << stamp << 0 << false;
        QTest::newRow("SERI_MIAD_YEDEK.KURUM_CARI_ID") << "SERI_MIAD_YEDEK" << "KURUM_CARI_ID" << integer << 0 << true;
        QTest::newRow("SERI_MIAD_YEDEK.HASTA_CARI_ID") << "SERI_MIAD_YEDEK" << "HASTA_CARI_ID" << integer << 0 << true;
    }
    void columns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(int, length);
        QFETCH(bool, nullable);
        const ColumnInfo c = Column(table, column);
        QVERIFY2(c.exists, qPrintable(table + "." + column));
        QCOMPARE(c.type, type);
        // Compared just for the rows that give a length, which are the text columns (255 or 30)
        // and the one-character flags.
        if (length > 0)
            QCOMPARE(c.length, length);
        QCOMPARE(c.nullable, nullable);
        // Direct inserts that leave a NOT NULL column out still work.
        if (!nullable)
            QVERIFY2(!c.defaultValue.isEmpty() || column == QLatin1String("ID"), qPrintable(column));
    }

    void yerliUretimDefaultsToF()
    {
        // Looks for 'F' inside the default instead of comparing the whole text, because PostgreSQL
        // prints a default as an expression and may add a type cast behind the literal.
        QVERIFY(Column("STOK", "YERLI_URETIM").defaultValue.contains(QLatin1String("'F'")));
    }

    // Foreign key names are built as FK, table, referenced table, column. FK_STOK_GRUP_RAFI_ID,
    // for instance, is the key on STOK that points to GRUP through RAFI_ID. For a reference into
    // the same table the name therefore appears twice, as in FK_GRUP_GRUP_UST_GRUP_ID.
    void constraints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("definition");
        QTest::newRow("PK_STOK") << "PK_STOK" << "PRIMARY KEY (ID)";
        QTest::newRow("PK_GRUP") << "PK_GRUP" << "PRIMARY KEY (ID)";
        QTest::newRow("product group") << "FK_STOK_STOK_URUN_GRUBU_URUN_GRUBU_ID"
                                       << "FOREIGN KEY (URUN_GRUBU_ID) REFERENCES STOK_URUN_GRUBU(ID)";
        QTest::newRow("shelf") << "FK_STOK_GRUP_RAFI_ID" << "FOREIGN KEY (RAFI_ID) REFERENCES GRUP(ID)";
        QTest::newRow("parent group") << "FK_GRUP_GRUP_UST_GRUP_ID" << "FOREIGN KEY (UST_GRUP_ID) REFERENCES GRUP(ID)";
        QTest::newRow("price product") << "FK_STOK_FIYAT_STOK_STOK_ID" << "FOREIGN KEY (STOK_ID) REFERENCES STOK(ID)";
        QTest::newRow("substance") << "FK_STOK_ETKEN_GRUP_STOK_ETKEN_MADDE_ID"
                                   << "FOREIGN KEY (STOK_ETKEN_MADDE_ID) REFERENCES GRUP(ID)";
        QTest::newRow("count serial") << "FK_STOK_SAYIM_SERI_MIAD_STOK_SAYIM_STOK_SAYIM_ID"
                                      << "FOREIGN KEY (STOK_SAYIM_ID) REFERENCES STOK_SAYIM(ID)";
        // The supplier, patient and institution tables are referenced by CARI_ID and not by ID,
        // unlike the other targets in this list.
        QTest::newRow("order supplier") << "FK_SIPARIS_CARI_CARI_CARI_ID"
                                        << "FOREIGN KEY (CARI_CARI_ID) REFERENCES CARI(CARI_ID)";
        QTest::newRow("order line order") << "FK_SIPARIS_HAREKET_SIPARIS_SIPARIS_ID"
                                          << "FOREIGN KEY (SIPARIS_ID) REFERENCES SIPARIS(ID)";
        QTest::newRow("order line product") << "FK_SIPARIS_HAREKET_STOK_STOK_ID"
                                            << "FOREIGN KEY (STOK_ID) REFERENCES STOK(ID)";
        QTest::newRow("owed patient") << "FK_TEMP_BORC_ILAC_HASTA_HASTA_CARI_ID"
                                      << "FOREIGN KEY (HASTA_CARI_ID) REFERENCES HASTA(CARI_ID)";
        QTest::newRow("kept serial institution") << "FK_SERI_MIAD_YEDEK_KURUM_KURUM_CARI_ID"
                                                 << "FOREIGN KEY (KURUM_CARI_ID) REFERENCES KURUM(CARI_ID)";
    }
    void constraints()
    {
        QFETCH(QString, name);
        QFETCH(QString, definition);
        // The whole definition has to match, and PostgreSQL would append clauses such as ON DELETE
        // CASCADE to it. These keys thus have no delete action of their own, so when
        // ownedListsFollowTheirOwner expects child rows to disappear, the object manager has to
        // delete them. A missing constraint gives an empty string and fails as well.
        QCOMPARE(Definition(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint "
                                           "WHERE upper(conname) = ?"),
                            name),
                 definition);
    }

    void priceIndex()
    {
        const QString def = Definition(QStringLiteral("SELECT indexdef FROM pg_indexes "
                                                      "WHERE schemaname = current_schema() AND upper(indexname) = ?"),
                                       QStringLiteral("IDX_STOK_FIYAT_01"));
        // The two parts are looked for separately because PostgreSQL prints the schema name
        // between ON and the table name.
        QVERIFY2(def.contains(QLatin1String("ON ")) && def.contains(QLatin1String("STOK_FIYAT")), qPrintable(def));
        // The order of the columns is part of the rule: an index that starts with STOK_ID helps to
        // find the prices of one product, then of one price type, in date order. A descending
        // column would add DESC to the text and fail here.
        QVERIFY2(def.contains(QLatin1String("(STOK_ID, FIYAT_TIPI, ISLEM_TARIHI)")), qPrintable(def));
        // Two prices of the same product and type may carry the same time, so the index must not
        // be unique. This check comes last because an empty definition would pass it.
        QVERIFY(!def.contains(QLatin1String("UNIQUE")));
    }

    // One row per class, tagged with the class name, so a failure names the class and a single
    // class can be run by its tag.
    void roundTrip_data()
    {
        QTest::addColumn<const ClassMapping *>("cls");
        for (const ClassMapping *c : GroupClasses())
            QTest::newRow(qPrintable(c->ClassName())) << c;
    }
    // Saves a filled entity with one manager and reads it back with another, then compares member
    // by member through the mapping. A member added to a class is thereby covered without a change
    // here, as long as efill can give it a value.
    void roundTrip()
    {
        QFETCH(const ClassMapping *, cls);
        QVariantMap expected;
        int id = 0;
        {
            // The writer lives in this block only. The values are copied into expected before it
            // ends, because the saved entity belongs to the writer.
            ObjectManager writer(*m_connection);
            Entity *saved = SaveFilled(writer, cls, true);
            id = cls->IdOf(*saved);
            // Lists are left out because they are rows of other tables; ownedListsFollowTheirOwner
            // covers them.
            for (const Member *m : cls->Members())
                if (m->Kind != MemberKind::List)
                    expected.insert(m->Name, m->Value(*saved));
        }
        QVERIFY(id > 0);

        ObjectManager reader(*m_connection);
        Entity *loaded = reader.Find(cls, id);
        QVERIFY(loaded != nullptr);
        // SaveFilled stores Concrete(cls), so this also proves that each class of the group is
        // stored as itself and not replaced by a subclass.
        QCOMPARE(&Model::Instance().ClassOf(*loaded), cls);
        for (const Member *m : cls->Members()) {
            if (m->Kind == MemberKind::List)
                continue;
            // Without this check, a reference that was never set would be empty on both sides, and
            // the comparison below would pass without testing anything.
            if (m->Kind == MemberKind::Reference)
                QVERIFY2(!expected.value(m->Name).isNull(), qPrintable(m->Name + " was not filled"));
            // The version is held against a fixed 1 instead of the recorded value: one save must
            // leave the row at its first version, and a hidden second update would show up here as
            // 2.
            if (m->IsVersion)
                QCOMPARE(m->Value(*loaded).toInt(), 1);
            else
                QCOMPARE(Text(m->Value(*loaded)), Text(expected.value(m->Name)));
        }

        // Through the base of its hierarchy it comes back as the same class.
        if (cls->Root() != cls) {
            // A third manager is used so that this lookup by root class shares no loaded objects
            // with the lookup above. The class then has to be found from the stored row, since the
            // caller names only the root.
            ObjectManager viaBase(*m_connection);
            Entity *e = viaBase.Find(cls->Root(), id);
            QVERIFY(e != nullptr);
            QCOMPARE(&Model::Instance().ClassOf(*e), cls);
        }
    }

    void photoLoadsOnFirstAccess()
    {
        int id = 0;
        {
            ObjectManager writer(*m_connection);
            auto *stok = static_cast<TStok *>(SaveFilled(writer, Model::Class<TStok>(), true));
            // The length is given explicitly: one byte 0x89 and the nine characters of "PNG resim"
            // make 10. The photo is set after SaveFilled has already saved the entity, so Flush is
            // needed to write the change.
            stok->SetFotograf(QByteArray("\x89PNG resim", 10));
            writer.Flush();
            id = stok->Id();
        }
        ObjectManager reader(*m_connection);
        auto *stok = reader.Find<TStok>(id);
        QVERIFY(stok != nullptr);
        const Member &foto = Model::Class<TStok>()->GetMember(QStringLiteral("Fotograf"));
        QCOMPARE(foto.Column, QStringLiteral("FOTOGRAF"));
        // This has to be asked before Fotograf() is called, because the getter itself loads the
        // blob. The same check afterwards shows that the load happened on that access.
        QVERIFY(!foto.BlobOf(*stok)->IsLoaded());
        QCOMPARE(stok->Fotograf(), QByteArray("\x89PNG resim", 10));
        QVERIFY(foto.BlobOf(*stok)->IsLoaded());
        // The notes are read with the row.
        QVERIFY(!Model::Class<TStok>()->GetMember(QStringLiteral("Notlar")).LazyLoaded);
    }

    // Checks loading and cascading flags in the mapping without touching the database. A price
    // needs its product at hand because KurumFiyat works with the product's discount, whereas a
    // TStokEtken row does not load its product along.
    void priceLoadsItsProductWithIt()
    {
        const Member &m = Model::Class<TStokFiyat>()->GetMember(QStringLiteral("Stok"));
        QVERIFY(m.Eager);
        QVERIFY(!Model::Class<TStokEtken>()->GetMember(QStringLiteral("Stok")).Eager);
        // The reference from a serial row back to its count does not cascade, while the one to its
        // product does. The flag does not mean that deletes spread to the product:
        // ownedListsFollowTheirOwner removes a count with such rows and still expects the product
        // to be there.
        const Member &back = Model::Class<TStokSayimSeriMiad>()->GetMember(QStringLiteral("StokSayim"));
        QVERIFY(!back.Cascade);
        QVERIFY(Model::Class<TStokSayimSeriMiad>()->GetMember(QStringLiteral("Stok")).Cascade);
    }

    // Child rows come back through their owner's list; deleting the owner
    // deletes them.
    void ownedListsFollowTheirOwner()
    {
        int stokId = 0, sayimId = 0, sehirId = 0;
        {
            ObjectManager w(*m_connection);
            auto grup = std::make_unique<TStokUrunGrubu>(QStringLiteral("İtriyat"), 8, stIlacDisi, 0, false);
            // The product takes the group's raw pointer, so it has to be created before grup is
            // moved into Save, after which grup is empty.
            auto stok = std::make_unique<TStok>(QStringLiteral("8690000000011"), QStringLiteral("Krem"), grup.get(),
                                                rtSatisiSerbest, rhtIlac);
            w.Save(std::move(grup));
            auto madde = std::make_unique<TStokEtkenMadde>(QStringLiteral("E1"), QStringLiteral("Parasetamol"));
            auto endikasyon = std::make_unique<TStokEndikasyonMadde>(QStringLiteral("N1"), QStringLiteral("Ağrı"));
            auto etken = std::make_unique<TStokEtken>();
            // Both directions are set by hand: the row points to its product, and the product's
            // list takes ownership of the row.
            etken->SetStok(stok.get());
            // The substance is not saved by a call of its own. Ownership is given up here, and
            // saving the product has to reach it through the list row; the reader below proves
            // that by finding "Parasetamol".
            etken->SetStokEtkenMadde(madde.release());
            stok->StokEtkenleri().Add(std::move(etken));
            auto endRow = std::make_unique<TStokEndikasyon>();
            endRow->SetStok(stok.get());
            endRow->SetStokEndikasyonMadde(endikasyon.release());
            stok->StokEndikasyonlari().Add(std::move(endRow));
            // stok is empty after the move, so the rest of the block works with the address that
            // Save returns.
            TStok *s = &w.Save(std::move(stok));
            stokId = s->Id();

            // The figures fit together: 6 counted against 5 gives a difference of 1, and 1 times
            // the price of 10 gives the amount of 10.
            auto sayim = std::make_unique<TStokSayim>(s, 5, 10, 6, 1, 10);
            for (const QString &seri : {QStringLiteral("S1"), QStringLiteral("S2")}) {
                auto row = std::make_unique<TStokSayimSeriMiad>(s, seri, QStringLiteral("8690000000011"),
                                                                QString(), QDateTime(QDate(2026, 1, 31), QTime()), 1);
                row->SetStokSayim(sayim.get());
                sayim->SeriMiadHareketleri().Add(std::move(row));
            }
            sayimId = w.Save(std::move(sayim)).Id();

            auto sehir = std::make_unique<TSehir>(QStringLiteral("34"), QStringLiteral("İstanbul"));
            auto ilce = std::make_unique<TIlce>(QStringLiteral("3401"), QStringLiteral("Kadıköy"));
            // The district and its city are both rows of GRUP, linked through UST_GRUP_ID, so the
            // list goes from a table back to itself.
            ilce->SetUstGrup(sehir.get());
            sehir->AltGruplar().Add(std::move(ilce));
            sehirId = w.Save(std::move(sehir)).Id();
        }
        ObjectManager r(*m_connection);
        TStok *stok = r.Find<TStok>(stokId);
        QCOMPARE(stok->StokEtkenleri().Count(), 1);
        QCOMPARE(stok->StokEtkenleri().At(0)->StokEtkenMadde()->Aciklama(), QStringLiteral("Parasetamol"));
        QCOMPARE(stok->StokEndikasyonlari().Count(), 1);
        QCOMPARE(stok->StokEndikasyonlari().At(0)->StokEndikasyonMadde()->Kod(), QStringLiteral("N1"));
        TSehir *sehir = r.Find<TSehir>(sehirId);
        QCOMPARE(sehir->AltGruplar().Count(), 1);
        // The list hands out its elements by a common base type, so the cast shows that the row
        // was rebuilt as a TIlce from its stored type.
        QVERIFY(dynamic_cast<TIlce *>(sehir->AltGruplar().At(0)) != nullptr);
        QCOMPARE(sehir->AltGruplar().At(0)->Aciklama(), QStringLiteral("Kadıköy"));

        TStokSayim *sayim = r.Find<TStokSayim>(sayimId);
        QCOMPARE(sayim->SeriMiadHareketleri().Count(), 2);
        r.Remove(sayim);
        // The rows are counted with plain SQL on the same connection, so the result comes from the
        // table and not from what the manager remembers. No Flush is called, so Remove has to
        // reach the table by itself.
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD WHERE STOK_SAYIM_ID = %1").arg(sayimId)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The product the count referred to stays.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM STOK WHERE ID = %1").arg(stokId)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void newProductTakesItsGroupDefaults_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<double>("kdv");
        // The enum travels as an int, which needs no meta type declaration, and is cast back where
        // the group is built.
        QTest::addColumn<int>("tip");
        QTest::addColumn<double>("kar");
        QTest::newRow("Beşeri İlaç (Yerli)") << "Beşeri İlaç (Yerli)" << 8.0 << int(stIlac) << 20.0;
        QTest::newRow("İtriyat") << "İtriyat" << 8.0 << int(stIlacDisi) << 0.0;
    }
    void newProductTakesItsGroupDefaults()
    {
        QFETCH(QString, adi);
        QFETCH(double, kdv);
        QFETCH(int, tip);
        QFETCH(double, kar);
        // VAT rate, margin and product type are given to the group alone. The product's
        // constructor has to copy them, as seen in the first row: 8, 20 and stIlac arrive in the
        // product without being passed to it.
        TStokUrunGrubu grup(adi, kdv, TStokTipi(tip), kar, false);
        TStok stok(QStringLiteral("8699999999999"), QStringLiteral("Ürün"), &grup, rtReceteIleSatisiZorunlu,
                   rhtOzelKatilimPayli);
        QCOMPARE(stok.KdvOrani(), kdv);
        QCOMPARE(stok.KarOrani(), kar);
        QCOMPARE(int(stok.StokTipi()), tip);
        QCOMPARE(stok.Barkod1(), QStringLiteral("8699999999999"));
        QCOMPARE(stok.UrunAdi(), QStringLiteral("Ürün"));
        QCOMPARE(stok.UrunGrubu(), &grup);
        QCOMPARE(stok.ReceteTipi(), rtReceteIleSatisiZorunlu);
        QCOMPARE(stok.ReceteHesapTipi(), rhtOzelKatilimPayli);
        QVERIFY(stok.StokEtkenleri().Count() == 0 && stok.StokEndikasyonlari().Count() == 0);
    }

    void kurumFiyat_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("kurumFiyat");
        // The discount is a percentage taken off the price: 100 less 11 percent is 89. In the
        // third row 10.05 less 50 percent is 5.025, which must become 5.03; rounding half to even
        // would give 5.02. In the last, 33.33 × 0.89 = 29.6637 becomes 29.66.
        QTest::newRow("11 percent") << 100.0 << 11.0 << 89.0;
        QTest::newRow("no discount") << 100.0 << 0.0 << 100.0;
        QTest::newRow("half rounds away from zero") << 10.05 << 50.0 << 5.03;
        QTest::newRow("rounded to 2 decimals") << 33.33 << 11.0 << 29.66;
    }
    void kurumFiyat()
    {
        QFETCH(double, fiyat);
        QFETCH(double, indirim);
        QFETCH(double, kurumFiyat);
        TStok stok;
        stok.SetKamuIndirimi(indirim);
        TStokFiyat row(&stok, sfytSatis, QDateTime(QDate(2024, 3, 1), QTime()), fiyat);
        QCOMPARE(row.KurumFiyat(), kurumFiyat);
        // A price without a product has no discount to read. The result is then 0 and not the full
        // price, and the missing product must not cause a crash.
        TStokFiyat orphan;
        orphan.SetFiyat(fiyat);
        QCOMPARE(orphan.KurumFiyat(), 0.0);
    }

    void expiryOnlyRows_data()
    {
        QTest::addColumn<QString>("seriNo");
        QTest::addColumn<QString>("partiNo");
        QTest::addColumn<bool>("isMiad");
        QTest::newRow("serial, no lot") << "0123456789" << "" << false;
        QTest::newRow("lot, no serial") << "" << "L42" << false;
        QTest::newRow("both") << "0123456789" << "L42" << false;
        // The row counts as expiry-only when serial and lot are both empty. One of them is enough
        // to make the flag false.
        QTest::newRow("neither") << "" << "" << true;
    }
    void expiryOnlyRows()
    {
        QFETCH(QString, seriNo);
        QFETCH(QString, partiNo);
        QFETCH(bool, isMiad);
        const QDateTime miad(QDate(2027, 5, 31), QTime());
        // The flag is not an argument; it has to follow from the serial and lot passed here. The
        // product may be null at this point, and QTime() gives midnight of the expiry date.
        TStokSayimSeriMiad row(nullptr, seriNo, QStringLiteral("8690000000011"), partiNo, miad, 3);
        QCOMPARE(row.IsMiad(), isMiad);
        QCOMPARE(row.SeriNo(), seriNo);
        QCOMPARE(row.PartiNo(), partiNo);
        QCOMPARE(row.Barkod(), QStringLiteral("8690000000011"));
        QCOMPARE(row.MiadTarihi(), miad);
        QCOMPARE(row.Adet(), 3.0);
    }

    void valueConstructors()
    {
        const QDateTime t(QDate(2024, 2, 29), QTime(9, 30));
        TStok stok;
        // The difference and the amount are passed in along with the rest: 7 − 5 = 2 and 2 × 12.5
        // = 25. Distinct numbers make swapped constructor arguments show up.
        TStokSayim sayim(&stok, 5, 12.5, 7, 2, 25);
        QCOMPARE(sayim.Stok(), &stok);
        QVERIFY(sayim.Miktar() == 5 && sayim.Fiyat() == 12.5 && sayim.SayimMiktar() == 7 && sayim.FarkMiktar() == 2
                && sayim.Tutar() == 25);
        TCari cari;
        TSiparis siparis(&cari, t);
        QCOMPARE(siparis.Cari(), &cari);
        QCOMPARE(siparis.Tarih(), t);
        TTempSiparis temp(t, 4, 9.75);
        // Verilen is not among the constructor's arguments and has to start at 0.
        QVERIFY(temp.Tarih() == t && temp.Hesaplanan() == 4 && temp.Fiyat() == 9.75 && temp.Verilen() == 0);
        TTempBorcIlac borc(t, 19.9);
        QVERIFY(borc.Tarih() == t && borc.Fiyat() == 19.9);
        TStokDepartman dep(QStringLiteral("İlaç"), 10, 2);
        QVERIFY(dep.Adi() == QStringLiteral("İlaç") && dep.KdvOrani() == 10 && dep.No() == 2);
        TStokRaf raf(QStringLiteral("A1"), QStringLiteral("Ön raf"));
        QVERIFY(raf.Kod() == QStringLiteral("A1") && raf.Aciklama() == QStringLiteral("Ön raf"));
        // Writing through the interface must change the same code that the class's own getter
        // returns, so code that knows just IHaveKod can edit a shelf.
        IHaveKod &kodlu = raf;
        kodlu.SetKod(QStringLiteral("B2"));
        QCOMPARE(raf.Kod(), QStringLiteral("B2"));
        TMiadListItem miad(7, t, 3, 1);
        QVERIFY(miad.Id() == 7 && miad.MiadTarihi() == t && miad.Miktar() == 3 && miad.CikisMiktar() == 1);
        TFiyatListItem fiyat(1, true, "869", "Ürün", 55, 2.5, 10, 12, t, t.addDays(1), 3, false, "Grup", "Firma");
        QVERIFY(fiyat.FiyatID() == 55 && fiyat.Bakiye() == 2.5 && fiyat.IslemTarihi() == t
                && fiyat.ZamTarihi() == t.addDays(1) && fiyat.BasimAdedi() == 3 && fiyat.Firma() == "Firma");
    }

    // The uniqueness rules hold within one list only.
    void codesAreUniquePerList()
    {
        ObjectManager manager(*m_connection);
        TStokRafService rafService(manager);
        TStokFirmaService firmaService(manager);
        auto raf = std::make_unique<TStokRaf>(QStringLiteral("A1-Ü"), QStringLiteral("Raf A1"));
        // Save gets a raw pointer, and the unique_ptr lets go only afterwards. If Save throws, the
        // object is still freed here; once it has succeeded, it must be released, or it would be
        // owned twice.
        rafService.Save(raf.get());
        raf.release();
        // Same code as the shelf above but in another list, so this save must succeed although
        // both rows lie in GRUP.
        auto firma = std::make_unique<TStokFirma>(QStringLiteral("A1-Ü"), QStringLiteral("Firma A1"));
        firmaService.Save(firma.get());
        firma.release();

        // A shelf is known by its description: its code is optional and may repeat.
        auto second = std::make_unique<TStokRaf>(QStringLiteral("A1-Ü"), QStringLiteral("Başka raf"));
        rafService.Save(second.get());
        second.release();
        // The entities that must be refused live on the stack. Save has to throw before the
        // manager takes them over, since it could not delete them.
        TStokRaf sameText(QStringLiteral("A2-Ü"), QStringLiteral("Raf A1"));
        try {
            rafService.Save(&sameText);
            QFAIL("a second shelf with the same description was saved");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bu Açıklamaya Sahip Başka Kayıt Var"));
        }
        TStokRaf empty(QStringLiteral("A3-Ü"), QString());
        try {
            rafService.Save(&empty);
            QFAIL("a shelf without a description was saved");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Açıklama Boş Olamaz"));
        }
        auto noCode = std::make_unique<TStokRaf>(QString(), QStringLiteral("Kodsuz"));
        rafService.Save(noCode.get());
        noCode.release();

        // Loading one list returns only its own rows.
        for (TStokRaf *r : rafService.GetAllList())
            QVERIFY(dynamic_cast<TStokRaf *>(static_cast<TGrupBase *>(r)) != nullptr);
        // The number of shelves is asked from the table because roundTrip has left shelf rows
        // behind, so a fixed count would depend on the tests run before. The loop above casts up
        // to TGrupBase first, as dynamic_cast to a pointer's own type checks nothing at run time.
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = 'S_RAF'")));
        QVERIFY(q.next());
        QCOMPARE(rafService.GetAllList().size(), q.value(0).toInt());
        // Finds the shelf by its description. Two shelves share the code A1-Ü by now, so the code
        // alone would not identify this one.
        QVERIFY(rafService.GetRafByAdi(QStringLiteral("Raf A1"))->Kod() == QStringLiteral("A1-Ü"));
    }

    void productRequiredFields_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("urunAdi");
        QTest::addColumn<bool>("grup");
        QTest::addColumn<QString>("message");
        // Each row breaks exactly one rule and keeps the other fields valid, so the expected
        // message does not depend on the order in which the fields are checked. The second row
        // shows that a barcode of spaces counts as empty.
        QTest::newRow("barcode") << "" << "Ürün" << true << "Barkod Alanı Boş Olamaz!";
        QTest::newRow("blank barcode") << "   " << "Ürün" << true << "Barkod Alanı Boş Olamaz!";
        QTest::newRow("name") << "8690000000028" << "" << true << "Ürün Adı Boş Olamaz!";
        QTest::newRow("group") << "8690000000028" << "Ürün" << false << "Ürün Grubu Boş Olamaz!";
    }
    void productRequiredFields()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, urunAdi);
        QFETCH(bool, grup);
        QFETCH(QString, message);
        ObjectManager manager(*m_connection);
        TServiceBase<TStok, TStokRepository> service(manager);
        // Neither object is ever saved: the checks have to throw first, so both can stay on the
        // stack.
        TStokUrunGrubu urunGrubu(QStringLiteral("Grup"), 8, stIlac, 20, false);
        TStok stok(barkod, urunAdi, grup ? &urunGrubu : nullptr, rtSatisiSerbest, rhtIlac);
        try {
            service.Save(&stok);
            QFAIL("saved");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
    }

    // Control names cannot be worked out from the property name: Minimum01 maps to sedMinimum_01
    // with an underscore, and RReceteUyariTip to the shortened cbxRRUyariTip. They are recorded in
    // the mapping, and a property without a control yields an empty string.
    void controlNames_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("control");
        QTest::newRow("Barkod1") << "Barkod1" << "edtBarkod1";
        QTest::newRow("Barkod10") << "Barkod10" << "edtBarkod10";
        QTest::newRow("UrunGrubu") << "UrunGrubu" << "lcbUrunGrubu";
        QTest::newRow("RReceteUyariTip") << "RReceteUyariTip" << "cbxRRUyariTip";
        QTest::newRow("Minimum01") << "Minimum01" << "sedMinimum_01";
        QTest::newRow("Maximum12") << "Maximum12" << "sedMaximum_12";
        QTest::newRow("Fotograf") << "Fotograf" << "imgFotograf";
        QTest::newRow("IEGM") << "IEGM" << "chkIEGM";
        QTest::newRow("Uts") << "Uts" << "chkUts";
        QTest::newRow("no control") << "MuadilKodu" << "";
    }
    void controlNames()
    {
        QFETCH(QString, property);
        QFETCH(QString, control);
        QCOMPARE(MapControlNameOf(Model::Class<TStok>()->GetMember(property)), control);
    }

    // Every service of the group works on its own class's rows.
    void servicesReachTheirTables()
    {
        ObjectManager manager(*m_connection);
        // The argument is a null pointer that is never dereferenced; it just carries the service
        // type into the generic lambda. The condition on Count holds for any valid number, so its
        // purpose is to make the service run its query against the table.
        auto check = [&manager](auto *tag) {
            using S = std::remove_pointer_t<decltype(tag)>;
            S service(manager);
            service.New();
            return service.Entity() != nullptr && service.Count() >= 0;
        };
        const bool all =
            check((TStokDepartmanService *)nullptr)
            && check((TStokFormulBirimService *)nullptr) && check((TStokIcAdetService *)nullptr)
            && check((TStokRafService *)nullptr) && check((TStokAtcKoduService *)nullptr)
            && check((TStokEtkenMaddeService *)nullptr) && check((TStokEndikasyonMaddeService *)nullptr)
            && check((TStokIcBirimService *)nullptr) && check((TStokFarmasotikFormService *)nullptr)
            && check((TStokFarmasotikSekilService *)nullptr) && check((TStokFarmakolojikGrupService *)nullptr)
            && check((TStokDozService *)nullptr) && check((TStokAzamiDozService *)nullptr)
            && check((TStokKullanimSekliService *)nullptr) && check((TStokFirmaService *)nullptr)
            && check((TStokButceTalimatiService *)nullptr) && check((TStokPerakendeUyariService *)nullptr)
            && check((TStokReceteUyariService *)nullptr) && check((TStokOzelGrup1Service *)nullptr)
            && check((TStokOzelGrup2Service *)nullptr) && check((TStokOzelGrup3Service *)nullptr)
            && check((TServiceBase<TSiparis, TSiparisRepository> *)nullptr)
            && check((TServiceBase<TSiparisHareket, TSiparisHareketRepository> *)nullptr)
            && check((TServiceBase<TTempSiparis, TTempSiparisRepository> *)nullptr)
            && check((TTempBorcIlacService *)nullptr)
            && check((TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository> *)nullptr) && check((TTaniService *)nullptr)
            && check((TCalintiReceteService *)nullptr) && check((TTevziFirmaService *)nullptr);
        // The chain stops at the first service that fails, and this line does not tell which one
        // it was. A new service is covered only after it has been added to the chain by hand.
        QVERIFY(all);
        TStokRepository repo(&manager);
        QCOMPARE(repo.GetTableName(), QStringLiteral("STOK"));
        // A code list's repository reports the shared table GRUP, so the table name alone does not
        // select its rows; the discriminator has to do that.
        TTaniRepository tani(&manager);
        QCOMPARE(tani.GetTableName(), QStringLiteral("GRUP"));
    }
};

// Runs without a GUI application object, so the test needs no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEntitiesStok)
#include "tst_entities_stok.moc"
