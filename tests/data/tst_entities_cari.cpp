// Cards, users and rights, parameters, record numbers, messaging, e-documents
// and logs: their tables on a real database, a full save and reload of each
// class, and the behaviour the classes themselves carry.

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/CariService.h"
#include "data/CariSube.h"
#include "data/DBLog.h"
#include "data/Doktor.h"
#include "data/Doviz.h"
#include "data/EBelge.h"
#include "data/EFatura.h"
#include "data/EFaturaDepo.h"
#include "data/EntityModel.h"
#include "data/GrupBase.h"
#include "data/Hasta.h"
#include "data/IegmLog.h"
#include "data/KayitNumarasi.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/Kurum.h"
#include "data/Parametre.h"
#include "data/PasswordVerifier.h"
#include "data/Rol.h"
#include "data/SharingApps.h"
#include "data/SharingItems.h"
#include "data/Sms.h"
#include "data/SmsReport.h"
#include "data/TansiyonTakip.h"
#include "data/TevziTip.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "data/UserLog.h"
#include "data/UserLogRepository.h"
#include "data/YetkiBase.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "platform/orm/Errors.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"
#include "tests/data/EntityFill.h"
#include "tests/harness/TestCluster.h"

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

// Lets QVariant carry the pointer, which the addColumn and QFETCH calls of roundTrip need. It has
// to stand at global scope and before its first use.
Q_DECLARE_METATYPE(const ClassMapping *)

namespace {

// A card of any kind: a current account here.
const ClassMapping *StandIn(const ClassMapping *target)
{
    // roundTrip passes this function to the fill helper as a callback. TCariBase is replaced by
    // the concrete TCari, and any other class comes back unchanged.
    return target == Model::Class<TCariBase>() ? Model::Class<TCari>() : target;
}

// Gives the first column of the first row as text. A missing row and an SQL error both give a
// marker text instead of an exception, so a comparison fails and shows the database's own message.
// A NULL gives an empty string, and toInt() on a marker gives 0.
QString Scalar(QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    try {
        QSqlQuery q = kalmora::orm::ExecuteStatement(db, sql, params);
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    } catch (const kalmora::orm::SqlError &e) {
        return QStringLiteral("<none: %1>").arg(e.Message());
    }
}

using efill::MessageOf;

} // namespace

// One database, built in initTestCase, serves all slots, and nothing empties it between them. Rows
// of earlier slots are still there when later ones run, so each slot uses codes of its own, such
// as DEF-H, C-SUBE or V1. A new slot needs keys that are not taken yet, above all where a unique
// index or a duplicate check applies.
class TestEntitiesCari : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;

    // Every call gives a manager with nothing loaded, so a Find through it reads the table instead
    // of returning an object that an earlier manager still holds. Tests that save and then check
    // use one manager for each half.
    std::unique_ptr<ObjectManager> Manager() { return std::make_unique<ObjectManager>(*connection, true); }

    // Turns a refusal by the database into false, so that a test can assert the refusal itself, as
    // uniqueIndexes does. Exceptions of other types still pass through and fail the test.
    bool Exec(const QString &sql, const QVariantList &params = {})
    {
        try {
            kalmora::orm::ExecuteStatement(db, sql, params);
            return true;
        } catch (const kalmora::orm::SqlError &) {
            return false;
        }
    }

private slots:
    void initTestCase()
    {
        // The order matters: the model must be known before the tables are built from it, and the
        // connection needs the open database.
        RegisterEntityModel();
        db = kalmora::test::freshDatabase();
        connection = std::make_unique<kalmora::orm::Connection>(db);
        kalmora::orm::DatabaseManager(*connection).BuildDatabase();
        // Checked as at start-up: by a manager of its own.
        const kalmora::orm::SchemaValidation v = kalmora::orm::DatabaseManager(*connection).ValidateDatabase();
        // The texts of all three lists are joined into the failure message, so a mismatch between
        // model and tables can be read from the test output.
        QVERIFY2(v.IsValid(), qPrintable((v.Errors + v.Warnings + v.Actions).join(QLatin1Char('\n'))));
    }

    // ----------------------------------------------------------------- schema

    void columns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("nullable");
        const QString text = QStringLiteral("character varying");
        const QString integer = QStringLiteral("integer");
        const QString flag = QStringLiteral("character");
        const QString blob = QStringLiteral("bytea");
        // Each row is tagged TABLE.COLUMN, so a failure names its column. A length of 0 means that
        // the length is not compared.
        auto row = [](const char *table, const char *column, const QString &type, int length, bool nullable) {
            QTest::addRow("%s.%s", table, column) << QString::fromLatin1(table) << QString::fromLatin1(column) << type
                                                  << length << nullable;
        };
        row("CARIBASE", "ID", integer, 0, false);
        row("CARIBASE", "KOD", text, 255, false);
        row("CARIBASE", "FB_ID", integer, 0, false);
        row("CARIBASE", "EFATURA_SENARYO", integer, 0, false);
        row("CARIBASE", "FROM_THE_FIRST_DAY_OF_YEAR", flag, 1, false);
        row("CARIBASE", "ROW_VERSION", integer, 0, false);
        row("CARI", "CARI_ID", integer, 0, false);
        row("CARI", "MAL_FAZLASI_KDVALINSIN", flag, 1, false);
        // In this list, blobs and references to another row allow NULL, while plain numbers, flags
        // and texts do not. A key that a subclass table shares with its base table, such as
        // HASTA.CARI_ID, does not allow it either.
        row("CARI", "OZEL_GRUP_1_ID", integer, 0, true);
        row("CARI", "FOTOGRAF", blob, 0, true);
        row("CARI_SUBE", "CARI_CARI_ID", integer, 0, true);
        row("CARI_SUBE", "GLN", text, 255, false);
        row("KURUM", "CARI_CARI_ID", integer, 0, true);
        row("KURUM", "REC_ARK_DOK_GRP_2IZAHI", flag, 1, false);
        row("KURUM", "HKPHES_TIPI", integer, 0, false);
        row("KURUM", "FFKURUMDAN_AL", flag, 1, false);
        row("KURUM", "HKPTAH_ODEME_SURESI", integer, 0, false);
        row("KURUM", "GLNNO", text, 255, false);
        row("KURUM", "ILAC_KURUMA_INDIRIM", QStringLiteral("double precision"), 0, false);
        row("HASTA", "CARI_ID", integer, 0, false);
        row("HASTA", "AILE_REISI_CARI_ID", integer, 0, true);
        row("HASTA", "KURUM_CARI_ID", integer, 0, true);
        row("HASTA", "GSM_2", text, 255, false);
        row("HASTA", "ERECETE_NO", blob, 0, true);
        row("HASTA", "FOTOGRAF", blob, 0, true);
        row("DOKTOR", "SAGLIK_KURULUS_ID", integer, 0, true);
        row("DOKTOR", "POSTA_KODU", text, 255, false);
        row("KULLANICI", "BOKUMA_TIPI", integer, 0, false);
        row("KULLANICI", "SSKHAR_FAST_SAVE", flag, 1, false);
        row("KULLANICI", "OTHATIRLAT", integer, 0, false);
        row("KULLANICI", "AYARLAR", blob, 0, true);
        row("KULLANICI", "ROL_ID", integer, 0, true);
        row("ROL", "UST_ROL_ID", integer, 0, false);
        row("YETKI", "YETKI_TYPE", text, 30, false);
        // A right can belong to a user or to a role. Both columns allow NULL, so a row can name
        // just one of them.
        row("YETKI", "KULLANICI_ID", integer, 0, true);
        row("YETKI", "ROL_ID", integer, 0, true);
        row("YETKI", "UST_YETKI_ID", integer, 0, false);
        row("PARAMETRE", "PARAMETRE_ID", text, 255, false);
        row("PARAMETRE", "PARAMETREDATA", blob, 0, true);
        row("KAYIT_NUMARASI", "ON_EK", text, 255, false);
        row("SMS_REPORT", "FIRMA_TIPI", QStringLiteral("smallint"), 0, false);
        row("SMS_REPORT", "CARI_ID", integer, 0, true);
        row("SHARING_ITEMS", "SHARING_APP_ID", integer, 0, true);
        row("EBELGE", "EFINANS_BELGE_SIRA_NO", integer, 0, false);
        row("EBELGE", "GONDERICI_VKN", text, 255, false);
        // NOT NULL, unlike the reference in the next row, because this column holds a plain
        // number, as efaturaStoresTheWholesalerOrdinal checks.
        row("EFATURA", "FIRMA_ID", integer, 0, false);
        row("EFATURA", "FATURA_STOK_FIS_ID", integer, 0, true);
        row("EFATURA", "KDVTUTAR", QStringLiteral("double precision"), 0, false);
        row("EFATURA", "SILINDI", flag, 1, false);
        row("EFATURA_DEPO", "SUBE_ID", integer, 0, true);
        row("TEVZI_TIP", "TIP_ID", integer, 0, false);
        row("TEVZI_TIP", "LIMIT", integer, 0, false); // a reserved word, quoted by the mapping
        row("TANSIYON_TAKIP", "HASTA_CARI_ID", integer, 0, true);
        row("USER_LOG", "DEGISEN_ALANLAR", blob, 0, true);
        row("USER_LOG", "LOG_DATE", QStringLiteral("timestamp without time zone"), 0, false);
        row("DBLOG", "FIELD_10", text, 255, false);
        row("IEGM_LOG", "BARKOD_10", text, 255, false);
        row("IEGM_LOG", "HATA_KODU", integer, 0, false);
    }
    void columns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(int, length);
        QFETCH(bool, nullable);
        QSqlQuery q(db);
        // The catalogue gives a maximum length for character types and NULL for the others, which
        // COALESCE turns into 0. Both names are compared in upper case because PostgreSQL folds
        // unquoted names to lower case, while the test rows spell them in capitals.
        q.prepare(QStringLiteral("SELECT data_type, COALESCE(character_maximum_length, 0), is_nullable "
                                 "FROM information_schema.columns WHERE upper(table_name) = ? AND upper(column_name) = ?"));
        q.addBindValue(table);
        q.addBindValue(column);
        QVERIFY(q.exec());
        // Without this check a missing column would show up as an empty type, which hides the real
        // cause.
        QVERIFY2(q.next(), qPrintable(table + QLatin1Char('.') + column + QStringLiteral(" missing")));
        QCOMPARE(q.value(0).toString(), type);
        if (length)
            QCOMPARE(q.value(1).toInt(), length);
        // is_nullable holds the text YES or NO, not a boolean, so it is turned into one before it
        // is compared.
        QCOMPARE(q.value(2).toString() == QLatin1String("YES"), nullable);
    }

    // The two logs are written once and never versioned; subclass tables inherit the version.
    void rowVersionColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("hasVersion");
        QTest::newRow("DBLOG") << QStringLiteral("DBLOG") << false;
        QTest::newRow("IEGM_LOG") << QStringLiteral("IEGM_LOG") << false;
        QTest::newRow("USER_LOG") << QStringLiteral("USER_LOG") << true;
        QTest::newRow("YETKI") << QStringLiteral("YETKI") << true;
        QTest::newRow("CARIBASE") << QStringLiteral("CARIBASE") << true;
        // A patient's version is the one in its CARIBASE row, so a second column here would be
        // wrong. The row above expects the column in the base table.
        QTest::newRow("HASTA") << QStringLiteral("HASTA") << false;
    }
    void rowVersionColumns()
    {
        QFETCH(QString, table);
        QFETCH(bool, hasVersion);
        // count(*) returns a row even when nothing matches, so a missing column gives "0". A
        // failed query gives Scalar's marker, which equals neither expected text.
        QCOMPARE(Scalar(db, QStringLiteral("SELECT count(*) FROM information_schema.columns "
                                           "WHERE upper(table_name) = ? AND upper(column_name) = 'ROW_VERSION'"),
                        {table}),
                 hasVersion ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void foreignKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("target");
        // The constraint names are built as FK, table, target and column: FK_DOKTOR_GRUP_SEHIR_ID
        // is the key from DOKTOR to GRUP over the column SEHIR_ID. The tag only says which kind of
        // relation the row stands for.
        auto row = [](const char *tag, const char *name, const char *table, const char *target) {
            QTest::newRow(tag) << QString::fromLatin1(name) << QString::fromLatin1(table) << QString::fromLatin1(target);
        };
        row("card of any kind", "FK_SMS_REPORT_CARIBASE_CARI_ID", "SMS_REPORT", "CARIBASE");
        row("patient", "FK_TANSIYON_TAKIP_HASTA_HASTA_CARI_ID", "TANSIYON_TAKIP", "HASTA");
        row("join column", "FK_SHARING_ITEMS_SHARING_APPS_SHARING_APP_ID", "SHARING_ITEMS", "SHARING_APPS");
        row("branch to account", "FK_CARI_SUBE_CARI_CARI_CARI_ID", "CARI_SUBE", "CARI");
        row("institution to account", "FK_KURUM_CARI_CARI_CARI_ID", "KURUM", "CARI");
        row("head of family", "FK_HASTA_HASTA_AILE_REISI_CARI_ID", "HASTA", "HASTA");
        row("city in GRUP", "FK_DOKTOR_GRUP_SEHIR_ID", "DOKTOR", "GRUP");
        row("purchase invoice", "FK_EFATURA_FATURA_FATURA_STOK_FIS_ID", "EFATURA", "FATURA");
        row("role of a user", "FK_KULLANICI_ROL_ROL_ID", "KULLANICI", "ROL");
        row("branch of a depot", "FK_EFATURA_DEPO_CARI_SUBE_SUBE_ID", "EFATURA_DEPO", "CARI_SUBE");
    }
    void foreignKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, target);
        // pg_constraint stores both tables as object ids: conrelid is the table that holds the
        // key, confrelid the one it points to. The casts turn the ids into names. The filter on
        // contype keeps foreign keys only.
        QSqlQuery q(db);
        // Table names under the C collation: the database's Turkish upper() would give "CARİ".
        q.prepare(QStringLiteral("SELECT upper(c.conrelid::regclass::text COLLATE \"C\"), "
                                 "upper(c.confrelid::regclass::text COLLATE \"C\") "
                                 "FROM pg_constraint c WHERE c.contype = 'f' AND upper(c.conname) = ?"));
        q.addBindValue(name);
        QVERIFY(q.exec());
        QVERIFY2(q.next(), qPrintable(name + QStringLiteral(" missing")));
        QCOMPARE(q.value(0).toString(), table);
        QCOMPARE(q.value(1).toString(), target);
    }

    // Two rows with one parameter name make every later load fail, two with one series
    // key hand out one number twice: the database refuses the second row.
    void uniqueIndexes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("insert");
        QTest::newRow("PARAMETRE") << QStringLiteral("UQ_PARAMETRE_PARAMETRE_ID")
                                   << QStringLiteral("INSERT INTO PARAMETRE (PARAMETRE_ID) VALUES ('TProgramParametreleri')");
        QTest::newRow("KAYIT_NUMARASI") << QStringLiteral("UQ_KAYIT_NUMARASI_ANAHTAR")
                                        << QStringLiteral("INSERT INTO KAYIT_NUMARASI (ANAHTAR) VALUES ('TCari')");
    }
    void uniqueIndexes()
    {
        QFETCH(QString, index);
        QFETCH(QString, insert);
        // If the index is missing, Scalar returns its marker text, which does not have this
        // beginning, so the check fails as it should.
        QVERIFY(Scalar(db, QStringLiteral("SELECT indexdef FROM pg_indexes WHERE upper(indexname) = ?"), {index})
                    .startsWith(QLatin1String("CREATE UNIQUE INDEX")));
        // The same statement runs twice. The first run has to succeed, which proves that the
        // statement is valid and that the refusal of the second comes from the repeated key.
        QVERIFY(Exec(insert));
        QVERIFY(!Exec(insert));
    }

    // Direct SQL inserts that leave columns out get the database defaults.
    void defaults()
    {
        // The card row comes first, because the HASTA row takes its id as CARI_ID. The insert
        // names KOD alone, so all other columns that refuse NULL depend on their defaults.
        QVERIFY(Exec(QStringLiteral("INSERT INTO CARIBASE (KOD) VALUES ('DEF-H')")));
        const int id = Scalar(db, QStringLiteral("SELECT ID FROM CARIBASE WHERE KOD = 'DEF-H'")).toInt();
        QVERIFY(Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID) VALUES (?)"), {id}));
        // The expected text is the columns put end to end: F for VERESIYE, nothing for the two
        // empty texts and 0 for the limit. In SQL a NULL in the chain makes the whole result NULL,
        // so one missing default is enough to fail the comparison.
        QCOMPARE(Scalar(db, QStringLiteral("SELECT VERESIYE || SICIL_NO || UNVANI || KREDI_LIMITI FROM HASTA "
                                           "WHERE CARI_ID = ?"),
                        {id}),
                 QStringLiteral("F0"));
        QCOMPARE(Scalar(db, QStringLiteral("SELECT DURUM || ROW_VERSION FROM CARIBASE WHERE ID = ?"), {id}),
                 QStringLiteral("F0"));
        // Institutions and doctors are on credit unless told otherwise; patients are not.
        for (const QString &table : {QStringLiteral("KURUM"), QStringLiteral("DOKTOR")}) {
            // Each table gets a card with its own code, for example DEF-KURUM, so the id lookup
            // finds exactly that card.
            const QString kod = QStringLiteral("DEF-") + table;
            QVERIFY(Exec(QStringLiteral("INSERT INTO CARIBASE (KOD) VALUES (?)"), {kod}));
            const int cardId = Scalar(db, QStringLiteral("SELECT ID FROM CARIBASE WHERE KOD = ?"), {kod}).toInt();
            QVERIFY(Exec(QStringLiteral("INSERT INTO %1 (CARI_ID) VALUES (?)").arg(table), {cardId}));
            // T for the credit flag and 0 for the limit, where the patient above gave F and 0.
            QCOMPARE(Scalar(db, QStringLiteral("SELECT VERESIYE || KREDI_LIMITI FROM %1 WHERE CARI_ID = ?").arg(table),
                            {cardId}),
                     QStringLiteral("T0"));
        }
        QVERIFY(!TKurum().Veresiye()); // an entity stores false unless its service sets it
        QVERIFY(Exec(QStringLiteral("INSERT INTO EFATURA (FIS_NO) VALUES ('DEF-E')")));
        QCOMPARE(Scalar(db, QStringLiteral("SELECT SILINDI FROM EFATURA WHERE FIS_NO = 'DEF-E'")), QStringLiteral("F"));
    }

    // ------------------------------------------------------------- round trip

    void roundTrip_data()
    {
        QTest::addColumn<const ClassMapping *>("cls");
        QTest::addColumn<const ClassMapping *>("loadAs");
        const QList<const ClassMapping *> classes = {
            Model::Class<TCari>(),         Model::Class<TCariSube>(),       Model::Class<TKurum>(),
            Model::Class<THasta>(),        Model::Class<TDoktor>(),         Model::Class<TRol>(),
            Model::Class<TKullanici>(),    Model::Class<TKullaniciYetki>(), Model::Class<TRolYetki>(),
            Model::Class<TParametre>(),    Model::Class<TKayitNumarasi>(),  Model::Class<TSms>(),
            Model::Class<TSmsReport>(),    Model::Class<TSharingApps>(),    Model::Class<TSharingItems>(),
            Model::Class<TEBelge>(),       Model::Class<TEFatura>(),        Model::Class<TEFaturaDepo>(),
            Model::Class<TDoviz>(),        Model::Class<TTevziTip>(),       Model::Class<TTansiyonTakip>(),
            Model::Class<TUserLog>(),      Model::Class<TDBLog>(),          Model::Class<TIegmLog>()};
        // Each class is saved and loaded under its own type, so the same pointer fills both
        // columns. The rows after the loop save a subclass and load it through its base class,
        // which must still lead to the right tables.
        for (const ClassMapping *c : classes)
            QTest::newRow(qPrintable(c->ClassName())) << c << c;
        QTest::newRow("THasta through TCariBase") << Model::Class<THasta>() << Model::Class<TCariBase>();
        QTest::newRow("TKurum through TCariBase") << Model::Class<TKurum>() << Model::Class<TCariBase>();
        QTest::newRow("TRolYetki through TYetkiBase") << Model::Class<TRolYetki>() << Model::Class<TYetkiBase>();
        QTest::newRow("TKullaniciYetki through TYetkiBase")
            << Model::Class<TKullaniciYetki>() << Model::Class<TYetkiBase>();
    }
    void roundTrip()
    {
        QFETCH(const ClassMapping *, cls);
        QFETCH(const ClassMapping *, loadAs);
        efill::RoundTrip(*connection, cls, loadAs, StandIn);
    }

    // A current account's branches are saved with it and deleted with it.
    void branchesFollowTheAccount()
    {
        int cariId = 0;
        {
            auto om = Manager();
            auto cari = std::make_unique<TCari>(QStringLiteral("C-SUBE"), QStringLiteral("Depo A.Ş."),
                                                QStringLiteral("Ayşe"), QStringLiteral("8680000000001"), chtDepolar);
            // Save takes the unique_ptr away, so the plain pointer is kept for the branch's back
            // reference and for reading the id afterwards. It stays valid until the block ends,
            // because the manager owns the account from then on. Only the id leaves the block.
            TCari *c = cari.get();
            c->Subeler().Add(std::make_unique<TCariSube>(c, QStringLiteral("İzmir"), QStringLiteral("8680000000002")));
            om->Save(std::move(cari));
            cariId = c->Id();
        }
        // A second manager reads the account and its branches from the tables. Within one manager
        // a row is one object, so the branch's Cari() must be the very pointer that Find returned.
        auto om = Manager();
        auto *cari = om->Find<TCari>(cariId);
        QVERIFY(cari);
        QCOMPARE(cari->HesapTipi(), chtDepolar);
        QCOMPARE(cari->Subeler().Count(), 1);
        QCOMPARE(cari->Subeler().At(0)->Adi(), QStringLiteral("İzmir"));
        QCOMPARE(cari->Subeler().At(0)->Cari(), cari);
        om->Remove(cari);
        // No Flush comes before this count, so Remove must already have deleted the branches in
        // the table.
        QCOMPARE(Scalar(db, QStringLiteral("SELECT count(*) FROM CARI_SUBE WHERE CARI_CARI_ID = ?"), {cariId}),
                 QStringLiteral("0"));
    }

    // FIRMA_ID is the wholesaler's ordinal, not an account id.
    void efaturaStoresTheWholesalerOrdinal()
    {
        auto om = Manager();
        auto ef = std::make_unique<TEFatura>();
        ef->SetFisNo(QStringLiteral("SEL2024"));
        ef->SetFirmaID(cedSelcukEcza);
        const int id = om->Save(std::move(ef)).Id();
        // Read with plain SQL, not through the entity, so that the number in the column itself is
        // compared with the enum value.
        QCOMPARE(Scalar(db, QStringLiteral("SELECT FIRMA_ID FROM EFATURA WHERE ID = ?"), {id}),
                 QString::number(int(cedSelcukEcza)));
    }

    // A log row has no version: two workstations writing one row see no conflict.
    void logRowsHaveNoConcurrencyCheck()
    {
        int id = 0;
        {
            auto om = Manager();
            auto log = std::make_unique<TDBLog>();
            log->SetTableName(QStringLiteral("STOK"));
            id = om->Save(std::move(log)).Id();
        }
        // Both managers load the row before either writes, so the second one holds an outdated
        // copy when it flushes. On a versioned table that Flush would report a conflict, while
        // here it must go through, and FIELD_2 shows that the second write arrived.
        auto first = Manager();
        auto second = Manager();
        TDBLog *a = first->Find<TDBLog>(id);
        TDBLog *b = second->Find<TDBLog>(id);
        a->SetField1(QStringLiteral("bir"));
        first->Flush();
        b->SetField2(QStringLiteral("iki"));
        second->Flush();
        QCOMPARE(Scalar(db, QStringLiteral("SELECT FIELD_2 FROM DBLOG WHERE ID = ?"), {id}), QStringLiteral("iki"));
    }

    // ------------------------------------------------------------------ cards

    void adiSoyadi_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("soyadi");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << QStringLiteral("Ayşe") << QStringLiteral("Işık") << QStringLiteral("Ayşe Işık");
        // The space between the names stays even if the surname is empty: "Ayşe", a space and
        // nothing give "Ayşe " with a blank at the end.
        QTest::newRow("no surname") << QStringLiteral("Ayşe") << QString() << QStringLiteral("Ayşe ");
    }
    void adiSoyadi()
    {
        QFETCH(QString, adi);
        QFETCH(QString, soyadi);
        QFETCH(QString, expected);
        // Patients and doctors run through the same rows, so both classes must join the names in
        // the same way.
        QCOMPARE(THasta(QStringLiteral("H1"), adi, soyadi).AdiSoyadi(), expected);
        QCOMPARE(TDoktor(QStringLiteral("D1"), adi, soyadi).AdiSoyadi(), expected);
    }

    void cardValidation()
    {
        auto om = Manager();
        TServiceBase<TCari, TCariRepository> cariler(*om);
        auto first = std::make_unique<TCari>(QStringLiteral("V1"), QStringLiteral("Aynı Ünvan"), QString(), QString(),
                                             chtDiger);
        // Save gets a plain pointer, so the unique_ptr lets go only after it has returned. If Save
        // throws, the card is still deleted here, and after a success the manager owns it.
        cariler.Save(first.get());
        first.release();

        // The refused cards live on the stack, so validation has to throw before the manager takes
        // them over. Each card breaks one rule: V2 repeats the title, the second V1 repeats the
        // code, V3 has a GLN of five characters and V4 has no title.
        TCari sameTitle(QStringLiteral("V2"), QStringLiteral("Aynı Ünvan"), QString(), QString(), chtDiger);
        QCOMPARE(MessageOf([&] { cariler.Save(&sameTitle); }), QStringLiteral("Bu Hesap Ünvanına Sahip Başka Kayıt Var"));
        TCari sameCode(QStringLiteral("V1"), QStringLiteral("Başka"), QString(), QString(), chtDiger);
        QCOMPARE(MessageOf([&] { cariler.Save(&sameCode); }), QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
        TCari badGln(QStringLiteral("V3"), QStringLiteral("Üçüncü"), QString(), QStringLiteral("12345"), chtDiger);
        QCOMPARE(MessageOf([&] { cariler.Save(&badGln); }), QStringLiteral("GLN Numarası 13 Karakter Olmalıdır"));
        TCari noTitle(QStringLiteral("V4"), QString(), QString(), QString(), chtDiger);
        QCOMPARE(MessageOf([&] { cariler.Save(&noTitle); }), QStringLiteral("Hesap Ünvanı Boş Olamaz"));

        TCariSubeService subeler(*om);
        // This GLN has twelve digits, one too few. The branch has no account, which the check does
        // not object to.
        auto sube = std::make_unique<TCariSube>(nullptr, QStringLiteral("Şube"), QStringLiteral("868000000000"));
        QCOMPARE(MessageOf([&] { subeler.Save(sube.get()); }), QStringLiteral("GLN Numarası 13 Karakter Olmalıdır"));
        sube->SetGLN(QString());
        QCOMPARE(MessageOf([&] { subeler.Save(sube.get()); }), QString()); // an empty GLN passes
        // The last Save succeeded, so the manager owns the branch now, and deleting it here as
        // well would free it twice.
        sube.release();
    }

    // Districts and quarters are saved without a code; other code lists still need one.
    void addressLevelsSkipKodAndAciklama()
    {
        auto om = Manager();
        TIlceService ilceler(*om);
        // New() makes an empty entity that the service holds, and Save() without an argument
        // stores that one. An empty message means that nothing was thrown.
        ilceler.New();
        QCOMPARE(MessageOf([&] { ilceler.Save(); }), QString());
        QVERIFY(ilceler.Entity()->Id() > 0);
        TSemtService semtler(*om);
        semtler.New();
        QCOMPARE(MessageOf([&] { semtler.Save(); }), QString());

        // Saved in the same way as the two above, but this list keeps the usual check, so the
        // empty code is refused.
        TCariOzelGrup1Service gruplar(*om);
        gruplar.New();
        QCOMPARE(MessageOf([&] { gruplar.Save(); }), QStringLiteral("Kod Boş Olamaz"));
    }

    // ------------------------------------------------------------------ users

    void userServiceDefaultsAndRole()
    {
        auto om = Manager();
        TKullaniciService users(*om);
        users.New();
        TKullanici *u = users.Entity();
        // The defaults come from the service's New(). These five switches start on, the discount
        // limit starts at 50, and the question before saving starts off.
        QVERIFY(u->Durum() && u->ShowSpeedBar() && u->CikisSor() && u->PerOnStart() && u->DovizOnStart());
        QCOMPARE(u->MaxIskonto(), 50);
        QVERIFY(!u->KaydetSor());
        u->SetKod(QStringLiteral("ROLSUZ"));
        QCOMPARE(MessageOf([&] { users.Save(); }), QStringLiteral("Kullanıcı Bir Role Sahip Olmalıdır!"));
        // The user has no role at this point either, yet the message is about the code. The code
        // is therefore checked before the role.
        u->SetKod(QString());
        QCOMPARE(MessageOf([&] { users.Save(); }), QStringLiteral("Kullanıcı Kodu Boş Olamaz"));
    }

    void isSuperKullanici()
    {
        // The number given to the role decides: a user whose role has 0 is a super user, a user
        // whose role has 7 is not. The answer follows the role set at the moment of the call, and
        // a user without a role gives an exception, not false.
        TRol kok(QStringLiteral("Yönetici"), 0);
        TRol alt(QStringLiteral("Kalfa"), 7);
        TKullanici user(QStringLiteral("ali"), QStringLiteral("Ali"), QStringLiteral("1234"), &kok, true);
        QVERIFY(user.isSuperKullanici());
        user.SetRol(&alt);
        QVERIFY(!user.isSuperKullanici());
        user.SetRol(nullptr);
        QCOMPARE(MessageOf([&] { user.isSuperKullanici(); }), QStringLiteral("Kullanıcıya Rol Seçilmemiş!"));
    }

    void passwordIsStoredAsVerifier()
    {
        TKullanici user(QStringLiteral("ali"), QStringLiteral("Ali"), QStringLiteral("Gizli-Şifre"), nullptr, true);
        // The constructor takes the clear password but keeps only a verifier made from it. That
        // text has to fit in 255 characters, the length of nearly all text columns checked in
        // columns_data.
        const QString stored = user.Sifre();
        QVERIFY(!stored.contains(QStringLiteral("Gizli")));
        QVERIFY(stored.size() <= 255);
        QVERIFY(PasswordVerifier::IsVerifier(stored));
        QVERIFY(PasswordVerifier::Matches(QStringLiteral("Gizli-Şifre"), stored));
        QVERIFY(!PasswordVerifier::Matches(QStringLiteral("gizli-şifre"), stored));
        // Two verifiers of one password differ, so a password must be checked with Matches and not
        // by comparing stored texts.
        QVERIFY(PasswordVerifier::Create(QStringLiteral("Gizli-Şifre")) != stored); // salted
        QVERIFY(!PasswordVerifier::IsVerifier(QStringLiteral("1234")));
        // A stored value that is not a verifier matches nothing, not even the identical text, so a
        // password left in clear text cannot be used to log in.
        QVERIFY(!PasswordVerifier::Matches(QStringLiteral("1234"), QStringLiteral("1234")));
    }

    void ayarlarReading_data()
    {
        QTest::addColumn<QString>("blob");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        auto row = [](const char *tag, const QString &blob, const QString &key, const QString &value,
                      const QString &error) { QTest::newRow(tag) << blob << key << value << error; };
        row("CR LF", QStringLiteral("a|1\r\nTFKurumSec.btnGridMode.Down|True\r\n"),
            QStringLiteral("TFKurumSec.btnGridMode.Down"), QStringLiteral("True"), QString());
        // CR LF, LF and CR alone all end a line, and the last line needs no break. The row mixes
        // them to show that one text may contain several kinds.
        row("LF and CR, no final break", QStringLiteral("a|1\nb|2\rc|3"), QStringLiteral("c"), QStringLiteral("3"),
            QString());
        // Only the first bar separates key and value, so Yol gets C:\a|b|c with its later bars.
        row("bar in the value", QStringLiteral("Yol|C:\\a|b|c\r\n"), QStringLiteral("Yol"), QStringLiteral("C:\\a|b|c"),
            QString());
        row("Turkish text", QStringLiteral("Başlık|Şükrü Öğün\r\n"), QStringLiteral("Başlık"),
            QStringLiteral("Şükrü Öğün"), QString());
        // A key in the wrong case is simply not found: the value is empty and there is no error.
        row("keys keep their case", QStringLiteral("Anahtar|1\r\n"), QStringLiteral("anahtar"), QString(), QString());
        // One bad line spoils the whole text. The key asked for here is well formed, and reading
        // it still fails with the message about the other line.
        row("line without bar", QStringLiteral("a|1\r\nbozuk satır\r\n"), QStringLiteral("a"), QString(),
            QStringLiteral("Separatör | Bulunamadı! 'bozuk satır'"));
        row("key twice", QStringLiteral("a|1\r\na|2\r\n"), QStringLiteral("a"), QString(),
            QStringLiteral("Anahtar Zaten Var! 'a'"));
    }
    void ayarlarReading()
    {
        QFETCH(QString, blob);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, error);
        TKullanici user;
        // The field holds Windows-1254 bytes, so the test text is encoded before it is set. The
        // row with Turkish letters depends on this.
        user.SetAyarlar(TextCodec::toWindows1254(blob));
        // In the error rows the getter throws before the inner comparison, so the value column
        // plays no part there. If the inner comparison fails, it only leaves the lambda, but Qt
        // Test still records the failure.
        QCOMPARE(MessageOf([&] { QCOMPARE(user.GetAyarAsString(key), value); }), error);
        // A bad text leaves no half-read map behind: it fails again.
        QCOMPARE(MessageOf([&] { user.GetAyarAsString(key); }), error);
    }

    void ayarlarConversions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("boolDefault");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        // Any number except 0 is true, and the words true and false count in either case. Up to
        // the word false, each row has a default opposite to the expected result, so a getter that
        // merely returned its default would fail. The two rows with evet show the default coming
        // through. As an integer, each word gives the default 77.
        QTest::newRow("-1") << QStringLiteral("-1") << false << true << -1;
        QTest::newRow("0") << QStringLiteral("0") << true << false << 0;
        QTest::newRow("5") << QStringLiteral("5") << false << true << 5;
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << false << true << 77;
        QTest::newRow("false") << QStringLiteral("false") << true << false << 77;
        QTest::newRow("neither") << QStringLiteral("evet") << true << true << 77;
        QTest::newRow("neither, other default") << QStringLiteral("evet") << false << false << 77;
    }
    void ayarlarConversions()
    {
        QFETCH(QString, stored);
        QFETCH(bool, boolDefault);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        TKullanici user;
        user.SetAyarlar(TextCodec::toWindows1254(QStringLiteral("k|") + stored + QStringLiteral("\r\n")));
        QCOMPARE(user.GetAyarAsBoolean(QStringLiteral("k"), boolDefault), asBool);
        QCOMPARE(user.GetAyarAsInteger(QStringLiteral("k"), 77), asInt);
        // The key yok is not in the text, so each getter returns the default of that call: 9 here,
        // although 77 was passed for k. The string getter has no default and gives an empty
        // string.
        QCOMPARE(user.GetAyarAsBoolean(QStringLiteral("yok"), boolDefault), boolDefault);
        QCOMPARE(user.GetAyarAsInteger(QStringLiteral("yok"), 9), 9);
        QCOMPARE(user.GetAyarAsString(QStringLiteral("yok")), QString());
    }

    // A user loaded afresh, one setting changed and written back: the others stay, in Windows-1254.
    void ayarlarWriteBackKeepsTheOthers()
    {
        int id = 0;
        {
            auto om = Manager();
            // The user only points to the role, so the role must stay alive until the Save below.
            // Its unique_ptr is released after that Save, when the manager owns both objects.
            auto rol = std::make_unique<TRol>(QStringLiteral("Kök"), 0);
            auto user = std::make_unique<TKullanici>(QStringLiteral("ayar"), QStringLiteral("Ayar"), QString(),
                                                     rol.get(), true);
            user->SetAyarlar(TextCodec::toWindows1254(QStringLiteral("Şerit|Üst\r\nSayı|12\r\n")));
            id = om->Save(std::move(user)).Id(); // the role is saved with the user
            rol.release();
        }
        {
            auto om = Manager();
            TKullanici *user = om->Find<TKullanici>(id);
            // The setter changes the dictionary of settings, and the next call writes that
            // dictionary back into the entity's field. Flush saves the field, so without the call
            // in between the new setting would not reach the table.
            user->SetAyarAsBoolean(QStringLiteral("Göster"), true);
            user->MoveAyarlarDictionaryToEntityField();
            om->Flush();
        }
        auto om = Manager();
        TKullanici *user = om->Find<TKullanici>(id);
        QCOMPARE(user->GetAyarAsString(QStringLiteral("Şerit")), QStringLiteral("Üst"));
        QCOMPARE(user->GetAyarAsInteger(QStringLiteral("Sayı"), 0), 12);
        // True is written as "-1", which the boolean getter reads as true because it is not 0.
        QCOMPARE(user->GetAyarAsString(QStringLiteral("Göster")), QStringLiteral("-1"));
        QVERIFY(user->GetAyarAsBoolean(QStringLiteral("Göster"), false));
        const QByteArray raw = user->Ayarlar();
        QVERIFY(raw.endsWith("\r\n"));
        // Checks the bytes themselves: the untouched line is still there in its old encoding. The
        // bytes C5 9E, looked for next, are the letter Ş in UTF-8, which Windows-1254 writes as
        // the single byte DE.
        QVERIFY(raw.contains(TextCodec::toWindows1254(QStringLiteral("Şerit|Üst\r\n"))));
        QVERIFY(!raw.contains("\xc5\x9e")); // no UTF-8 bytes
    }

    // ------------------------------------------------------------- user log

    void userLogChangedFieldsAndFinder()
    {
        auto om = Manager();
        TUserLogRepository repo(om.get());
        // With no matching row the finder returns null and does not throw. This relies on no
        // earlier slot having left a log for TFatura in the shared database.
        QVERIFY(!repo.FindByLogByEntityName(QStringLiteral("TFatura")));

        const QString changed = QStringLiteral("TARIH : 01.01.2024 --> 02.01.2024\r\nAÇIKLAMA : ş --> ğ\r\n");
        auto log = std::make_unique<TUserLog>(1, QDateTime(QDate(2024, 1, 2), QTime(9, 0)), latUpdate,
                                              QStringLiteral("TFatura"), QStringLiteral("F-1"),
                                              QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QStringLiteral("Depo"), 1, 2,
                                              QStringLiteral("Düzeltme"), changed);
        // The log keeps the change text as Windows-1254 bytes, and DegisenAlanlarText() turns them
        // back into the same string. The letters ş and ğ would expose a wrong encoding on either
        // side.
        QCOMPARE(log->DegisenAlanlar(), TextCodec::toWindows1254(changed));
        QCOMPARE(log->DegisenAlanlarText(), changed);
        QCOMPARE(log->FisNo(), QStringLiteral("F-1"));
        QCOMPARE(log->CariUnvani(), QStringLiteral("Depo"));
        repo.Save(log.get());
        // The finder must return the very object that was saved, not a second copy of the row.
        // Releasing the unique_ptr here also leaves the log to the manager.
        QCOMPARE(repo.FindByLogByEntityName(QStringLiteral("TFatura")), log.release());

        auto second = std::make_unique<TUserLog>();
        // A second row with the same entity name makes the lookup ambiguous. The finder then
        // throws and does not pick one of the two.
        second->SetEntityName(QStringLiteral("TFatura"));
        repo.Save(second.get());
        second.release();
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::NotUniqueResult, repo.FindByLogByEntityName(QStringLiteral("TFatura")));
    }
};

// Runs the slots in declaration order under a QCoreApplication, without a display. A slot with a
// matching _data slot runs once for each row of its table.
QTEST_GUILESS_MAIN(TestEntitiesCari)
#include "tst_entities_cari.moc"
