// Stock documents, their lines, serial records, account movements and
// issued invoices: their tables on a real database, a full save and reload
// of each class, and the behaviour the classes themselves carry.

#include "common/ApplicationExceptions.h"
#include "data/BorcIlac.h"
#include "data/BorcIlacRepository.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/EntityModel.h"
#include "data/EvrakKapamaHareket.h"
#include "data/EvrakKapamaHareketService.h"
#include "data/Fatura.h"
#include "data/FaturaOwnerIade.h"
#include "data/FaturaRepository.h"
#include "data/FaturaVade.h"
#include "data/HizliStokGirisi.h"
#include "data/HizliStokGirisiRepository.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/ReceteRepository.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaHareket.h"
#include "data/ResmiFaturaHareketService.h"
#include "data/ResmiFaturaBaseService.h"
#include "data/SatisIade.h"
#include "data/SatisIadeRepository.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/SeriMiadHareketRepository.h"
#include "data/SeriMiadRepository.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokFisRepository.h"
#include "data/StokHareket.h"
#include "data/StokHareketRepository.h"
#include "data/Takas.h"
#include "data/TakasRepository.h"
#include "data/Zayiat.h"
#include "data/ZayiatRepository.h"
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

// QTest stores the rows of a _data function in QVariant-like cells, so a mapping pointer has to be
// a declared metatype before roundTrip_data can add a column of it. The macro specializes a Qt
// template and therefore stays at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(const ClassMapping *)

namespace {

// A card of any kind: a current account here; a document of any kind: an invoice.
const ClassMapping *StandIn(const ClassMapping *target)
{
    // Mappings are compared by address, so only the two base classes themselves are replaced. A
    // reference that already names a derived class falls through to the last return unchanged.
    if (target == Model::Class<TCariBase>())
        return Model::Class<TCari>();
    if (target == Model::Class<TStokFis>())
        return Model::Class<TFatura>();
    return target;
}

// Midnight on the given day, in local time. Dates made this way compare equal whenever the day is
// the same, which the date checks below rely on.
QDateTime Gun(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

using efill::MessageOf;

// Returns borrowed pointers in list order; the document's list stays the owner. cardInstalments
// depends on that order when it matches the first entry to instalment 1, the second to instalment
// 2, and so on.
QList<TCKBHareket *> OfKind(kalmora::orm::List<TCKBHareket> &list, TCKBTipi tip)
{
    QList<TCKBHareket *> r;
    for (TCKBHareket *h : list.Items())
        if (h->FisTipi() == tip)
            r.append(h);
    return r;
}

} // namespace

// One database and one connection serve the whole run. Tests that write open their own
// ObjectManager over them, and no cleanup slot runs in between, so each uses its own codes or ids
// to find its rows. A slot named with _data supplies the rows for the slot of the same name.
class TestEntitiesStokFis : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    // Held by pointer because it can only be built once initTestCase has opened the database.
    // Being declared after db, it is also destroyed before it.
    std::unique_ptr<kalmora::orm::Connection> connection;

    // Uses the connection, so it must not be called before initTestCase. A test that checks a
    // reload takes a second manager, so that the objects are read back instead of being the ones
    // just saved.
    std::unique_ptr<ObjectManager> Manager() { return std::make_unique<ObjectManager>(*connection, true); }

    // An SQL error is logged here together with its statement and does not leave the test slot as
    // an exception. The caller then fails on its own check, with the name of the column, key or
    // index it was looking for.
    QSqlQuery Query(const QString &sql, const QVariantList &params = {})
    {
        try {
            return kalmora::orm::ExecuteStatement(db, sql, params);
        } catch (const kalmora::orm::SqlError &e) {
            qWarning() << sql << e.Message();
            // No statement has been executed on this query, so next() returns false and callers
            // treat the failure like an empty result.
            return QSqlQuery(db);
        }
    }
    QString Scalar(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = Query(sql, params);
        // The marker separates "no row" from a row holding an empty or NULL value, both of which
        // come out as an empty string.
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // The table argument is pasted into the FROM clause, so it may be a join with aliases, as
    // documentCascade uses for the serial movements. Values go through params. A failed statement
    // also yields 0, since the marker from Scalar does not convert to a number; the warning logged
    // by Query tells the two cases apart.
    int Count(const QString &table, const QString &where, const QVariantList &params)
    {
        // table and where come from the test itself, never from data.
        return Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }
    // The card is moved into the manager, and the pointer returned is borrowed from it: use it
    // only while that manager lives. The code doubles as the account title, so one string is
    // enough to tell cards apart.
    TCari *SavedCari(ObjectManager &om, const QString &kod)
    {
        auto cari = std::make_unique<TCari>();
        cari->SetKod(kod);
        cari->SetHesapUnvani(kod);
        return &om.Save(std::move(cari));
    }

private slots:
    // Qt Test runs this once before the other slots. The order matters: the model must be
    // registered before BuildDatabase can derive tables from it, and before the _data functions
    // ask for class mappings.
    void initTestCase()
    {
        RegisterEntityModel();
        db = kalmora::test::freshDatabase();
        connection = std::make_unique<kalmora::orm::Connection>(db);
        kalmora::orm::DatabaseManager manager(*connection);
        manager.BuildDatabase();
        // The schema just built is compared with the model it came from. Errors, warnings and
        // proposed actions are joined into one message, so a failure shows the complete picture in
        // the log.
        const kalmora::orm::SchemaValidation v = manager.ValidateDatabase();
        QVERIFY2(v.IsValid(), qPrintable((v.Errors + v.Warnings + v.Actions).join(QLatin1Char('\n'))));
    }

    // ----------------------------------------------------------------- schema

    void columns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("nullable");
        const QString text = QStringLiteral("character varying");
        const QString integer = QStringLiteral("integer");
        // information_schema reports a fixed-length char column as "character" and a varchar as
        // "character varying". The length is not part of that name, which is why columns() checks
        // it separately.
        const QString flag = QStringLiteral("character");
        const QString real = QStringLiteral("double precision");
        const QString date = QStringLiteral("timestamp without time zone");
        const QString blob = QStringLiteral("bytea");
        // The row is named TABLE.COLUMN, so a failure names the column and a single one can be run
        // from the command line.
        auto row = [](const char *table, const char *column, const QString &type, bool nullable) {
            QTest::addRow("%s.%s", table, column)
                << QString::fromLatin1(table) << QString::fromLatin1(column) << type << nullable;
        };
        // Throughout this table plain values are NOT NULL, while references to other records may
        // be NULL. An unset text, number or date is therefore stored as a default value and not as
        // NULL.
        row("STOK_FIS", "ID", integer, false);
        row("STOK_FIS", "ROW_VERSION", integer, false);
        row("STOK_FIS", "CARI_ID", integer, true);
        row("STOK_FIS", "SUBE_ID", integer, true);
        row("STOK_FIS", "FIS_TIPI", integer, false);
        row("STOK_FIS", "NO", text, false);
        row("STOK_FIS", "TARIH", date, false);
        row("STOK_FIS", "ISKONTO_TUTAR_1", real, false);
        row("STOK_FIS", "FIS_HESAPLANSIN", flag, false);
        row("STOK_FIS", "OKC_STATE", integer, false);
        // The same column name has two roles. In FATURA, RECETE and the other document tables
        // STOK_FIS_ID is the primary key shared with the base row and cannot be NULL; in
        // STOK_HAREKET and CKBHAREKET it is an ordinary reference and can be.
        row("FATURA", "STOK_FIS_ID", integer, false);
        row("FATURA", "ADRES_2", text, false);
        row("FATURA", "ORTALAMA_VADE", date, false);
        row("FATURA", "EBELGE_UUID", text, false);
        row("FATURA", "EBELGE_GONDERIM_SEKLI", integer, false);
        row("FATURA", "DEPO_EFATURA_NO", text, false);
        row("RECETE", "STOK_FIS_ID", integer, false);
        row("RECETE", "KURUM_CARI_ID", integer, true);
        row("RECETE", "HASTA_CARI_ID", integer, true);
        row("RECETE", "DOKTOR_CARI_ID", integer, true);
        row("RECETE", "ULKE_ID", integer, true);
        row("RECETE", "RESMI_FATURA_ID", integer, true);
        row("RECETE", "TESLIM_TCNO", text, false);
        row("RECETE", "FFKURUMDAN_AL", flag, false);
        row("RECETE", "HKP_HASTADAN", flag, false);
        row("RECETE", "SERI_NO_2", text, false);
        row("RECETE", "ERECETE", flag, false);
        row("RECETE", "REC_KDV8", real, false);
        row("RECETE", "REC_KDV18", real, false);
        row("RECETE", "OKPKURUMA_INDIRIM", real, false);
        // The binary columns are the exception to the rule for plain values: they may be NULL.
        row("RECETE", "TANILAR", blob, true);
        row("RECETE", "KAREKOD_HAFIZASI", blob, true);
        row("TAKAS", "TAKAS_FIYAT_TIPI", integer, false);
        // A line can exist without a document; directLineInsertDefaults inserts one that names no
        // STOK_FIS_ID at all.
        row("STOK_HAREKET", "STOK_FIS_ID", integer, true);
        row("STOK_HAREKET", "REC_YAZILAN_STOK_ID", integer, true);
        row("STOK_HAREKET", "STOK_RAFI_ID", integer, true);
        row("STOK_HAREKET", "ISKONTO_15", real, false);
        row("STOK_HAREKET", "ISKONTO_TUTAR_15", real, false);
        row("STOK_HAREKET", "FIS_ISKONTO_TUTAR_1", real, false);
        row("STOK_HAREKET", "ECZ_ISKONTO_TOPLAM", real, false);
        row("STOK_HAREKET", "ILAC_KAT_PAYI_TOPLAM", real, false);
        row("STOK_HAREKET", "GECICI", flag, false);
        row("SERI_MIAD", "FB_ID", integer, false);
        row("SERI_MIAD", "ITSBILDIRIM", flag, false);
        row("SERI_MIAD_HAREKET", "UTSBILDIRIM_ID", text, false);
        row("SERI_MIAD_HAREKET", "GLNNO", text, false);
        row("SERI_MIAD_HAREKET", "STOK_HAREKET_ID", integer, true);
        row("CKBHAREKET", "OWNER_RESMI_FATURA_TIPI", integer, false);
        // Both owner keys are nullable because an account movement can belong to a stock document
        // or to an issued invoice. issuedInvoiceSaved checks that the stock document key stays
        // NULL for a movement of an invoice.
        row("CKBHAREKET", "STOK_FIS_ID", integer, true);
        row("CKBHAREKET", "RESMI_FATURA_ID", integer, true);
        row("EVRAK_KAPAMA_HAREKET", "FATURA_FIS_ID", integer, true);
        row("EVRAK_KAPAMA_HAREKET", "CKB_HAREKET_ID", integer, true);
        row("FATURA_VADE", "FATURA_FIS_ID", integer, true);
        row("FATURA_OWNER_IADE", "FIS_NUMARASI", text, false);
        row("FATURA_OWNER_IADE", "FATURA_FIS_ID", integer, true);
        row("RESMI_FATURA", "NO", integer, false);
        row("RESMI_FATURA", "KDVTUTAR", real, false);
        row("RESMI_FATURA", "KDVTUTAR_18", real, false);
        row("RESMI_FATURA", "HKPTUTARI", real, false);
        row("RESMI_FATURA", "HIZMET_BEDELI_KDV", real, false);
        row("RESMI_FATURA", "HIZMET_BEDELI_KDV_20", real, false);
        row("RESMI_FATURA", "SGK_KDV_TUTAR_8", real, false);
        row("RESMI_FATURA", "NOTLAR", blob, true);
        row("RESMI_FATURA", "DONEM_TARIH", date, false);
        // STOK_ID is a plain number here and not a reference, hence NOT NULL and absent from the
        // foreign keys below. issuedInvoiceSaved stores 77 in it without saving any product.
        row("RESMI_FATURA_HAREKET", "STOK_ID", integer, false);
        row("RESMI_FATURA_HAREKET", "KDVSIZ_TUTAR", real, false);
        row("RESMI_FATURA_HAREKET", "NOTLAR", text, false);
    }
    void columns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(bool, nullable);
        // The catalogue's names are raised to upper case to meet the upper-case names of the rows.
        // character_maximum_length is NULL for types without a length, and COALESCE turns that
        // into 0.
        QSqlQuery q = Query(QStringLiteral("SELECT data_type, COALESCE(character_maximum_length, 0), is_nullable "
                                           "FROM information_schema.columns "
                                           "WHERE upper(table_name) = ? AND upper(column_name) = ?"),
                            {table, column});
        // Must come before the value checks: it moves the query to its row, and its message names
        // the missing column.
        QVERIFY2(q.next(), qPrintable(table + QLatin1Char('.') + column + QStringLiteral(" missing")));
        QCOMPARE(q.value(0).toString(), type);
        // Length is only checked where the type has one: 255 for text columns and 1 for flags.
        // Numbers, dates and binary columns skip both branches.
        if (type == QLatin1String("character varying"))
            QCOMPARE(q.value(1).toInt(), 255);
        if (type == QLatin1String("character"))
            QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString() == QLatin1String("YES"), nullable);
    }

    // A document kind's table holds its own columns under the key of the base row only.
    void documentTables_data()
    {
        // The expected columns are one comma-separated string without spaces, in alphabetical
        // order, because the query aggregates them in that order. A column added to one of these
        // classes has to be inserted at its sorted place.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("ZAYIAT") << "ZAYIAT" << "STOK_FIS_ID";
        QTest::newRow("SATIS_IADE") << "SATIS_IADE" << "STOK_FIS_ID";
        QTest::newRow("BORC_ILAC") << "BORC_ILAC" << "STOK_FIS_ID";
        QTest::newRow("HIZLI_STOK_GIRISI") << "HIZLI_STOK_GIRISI" << "STOK_FIS_ID";
        // TAKAS is the one table in this list with data of its own. The other four hold nothing
        // but the key, so such a row only records which kind the base row is.
        QTest::newRow("TAKAS") << "TAKAS" << "STOK_FIS_ID,TAKAS_FIYAT_TIPI,TAKAS_TIPI";
    }
    void documentTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        // Comparing the whole list catches a surplus column as well as a missing one, for example
        // a base column repeated in the derived table. columns() could not see that, since it only
        // looks up names it is given.
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(upper(column_name), ',' ORDER BY upper(column_name)) "
                                       "FROM information_schema.columns WHERE upper(table_name) = ?"),
                        {table}),
                 columns);
        // The key columns come from pg_index. A key of two columns would give a string with a
        // comma and fail. Unquoted names are stored in lower case and regclass prints them that
        // way, so the table name is lowered before it is passed.
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(upper(a.attname), ',') FROM pg_index i "
                                       "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
                                       "WHERE i.indisprimary AND i.indrelid::regclass::text = ?"),
                        {table.toLower()}),
                 QStringLiteral("STOK_FIS_ID"));
    }

    // A constraint name is built from FK, the table, the target table and the column.
    // FK_RECETE_KURUM_KURUM_CARI_ID is therefore RECETE, target KURUM, column KURUM_CARI_ID.
    // Renaming any of the three changes the name expected here.
    void foreignKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("target");
        auto row = [](const char *name, const char *table, const char *target) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(table)
                                << QString::fromLatin1(target);
        };
        // CARI_ID refers to the base table of cards, so a document may belong to any kind of card.
        // The card columns of RECETE point at a specific kind instead, such as KURUM or HASTA.
        row("FK_STOK_FIS_CARIBASE_CARI_ID", "STOK_FIS", "CARIBASE");
        row("FK_STOK_FIS_CARI_SUBE_SUBE_ID", "STOK_FIS", "CARI_SUBE");
        row("FK_RECETE_KURUM_KURUM_CARI_ID", "RECETE", "KURUM");
        row("FK_RECETE_HASTA_HASTA_CARI_ID", "RECETE", "HASTA");
        row("FK_RECETE_GRUP_ULKE_ID", "RECETE", "GRUP");
        row("FK_RECETE_RESMI_FATURA_RESMI_FATURA_ID", "RECETE", "RESMI_FATURA");
        row("FK_STOK_HAREKET_STOK_FIS_STOK_FIS_ID", "STOK_HAREKET", "STOK_FIS");
        row("FK_STOK_HAREKET_STOK_REC_YAZILAN_STOK_ID", "STOK_HAREKET", "STOK");
        row("FK_STOK_HAREKET_GRUP_STOK_RAFI_ID", "STOK_HAREKET", "GRUP");
        row("FK_SERI_MIAD_STOK_STOK_ID", "SERI_MIAD", "STOK");
        row("FK_SERI_MIAD_HAREKET_SERI_MIAD_SERI_MIAD_ID", "SERI_MIAD_HAREKET", "SERI_MIAD");
        row("FK_SERI_MIAD_HAREKET_STOK_HAREKET_STOK_HAREKET_ID", "SERI_MIAD_HAREKET", "STOK_HAREKET");
        row("FK_CKBHAREKET_CARIBASE_CARI_ID", "CKBHAREKET", "CARIBASE");
        row("FK_CKBHAREKET_RESMI_FATURA_RESMI_FATURA_ID", "CKBHAREKET", "RESMI_FATURA");
        // FATURA_FIS_ID refers to STOK_FIS here, but to FATURA in FATURA_VADE and
        // FATURA_OWNER_IADE. A closing record can thus point at any stock document, while due
        // dates and return details need an invoice row.
        row("FK_EVRAK_KAPAMA_HAREKET_STOK_FIS_FATURA_FIS_ID", "EVRAK_KAPAMA_HAREKET", "STOK_FIS");
        row("FK_EVRAK_KAPAMA_HAREKET_CKBHAREKET_CKB_HAREKET_ID", "EVRAK_KAPAMA_HAREKET", "CKBHAREKET");
        row("FK_FATURA_VADE_FATURA_FATURA_FIS_ID", "FATURA_VADE", "FATURA");
        row("FK_FATURA_OWNER_IADE_FATURA_FATURA_FIS_ID", "FATURA_OWNER_IADE", "FATURA");
        row("FK_RESMI_FATURA_CARIBASE_CARI_ID", "RESMI_FATURA", "CARIBASE");
        row("FK_RESMI_FATURA_HAREKET_RESMI_FATURA_RESMI_FATURA_ID", "RESMI_FATURA_HAREKET", "RESMI_FATURA");
    }
    void foreignKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, target);
        // Names are compared upper-cased here: the database's Turkish upper() would dot the I.
        QSqlQuery q = Query(QStringLiteral("SELECT conrelid::regclass::text, confrelid::regclass::text "
                                           "FROM pg_constraint WHERE contype = 'f' AND conname = ?"),
                            {name.toLower()});
        // The constraint is looked up by name alone, so a key that exists under another name is
        // reported as missing. Only after that are its two ends compared.
        QVERIFY2(q.next(), qPrintable(name + QStringLiteral(" missing")));
        QCOMPARE(q.value(0).toString().toUpper(), table);
        QCOMPARE(q.value(1).toString().toUpper(), target);
    }

    // The product's stock movements are read by product and date in every stock function.
    void indexes_data()
    {
        // Table and column lists are written in lower case because they are searched for as they
        // stand in the index definition text. The order inside the parentheses counts: an index on
        // (islem_tarihi, stok_id) would not satisfy the first row.
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("IDX_STOK_HAREKET_01") << "IDX_STOK_HAREKET_01" << "stok_hareket" << "(stok_id, islem_tarihi)";
        QTest::newRow("IDX_STOK_HAREKET_02") << "IDX_STOK_HAREKET_02" << "stok_hareket" << "(stok_fis_id)";
        QTest::newRow("IDX_SERI_MIAD_01") << "IDX_SERI_MIAD_01" << "seri_miad" << "(stok_id, son_durumu)";
        QTest::newRow("IDX_SERI_MIAD_HAREKET_01")
            << "IDX_SERI_MIAD_HAREKET_01" << "seri_miad_hareket" << "(hareket_fis_tipi, stok_hareket_id)";
        QTest::newRow("IDX_RECETE_01") << "IDX_RECETE_01" << "recete" << "(islem_no)";
    }
    void indexes()
    {
        QFETCH(QString, index);
        QFETCH(QString, table);
        QFETCH(QString, columns);
        const QString def =
            Scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = ?"), {index.toLower()});
        // Rejects two cases at once. A missing index arrives as the marker from Scalar, and a
        // unique index is defined with CREATE UNIQUE INDEX, so neither starts with this text.
        QVERIFY2(def.startsWith(QLatin1String("CREATE INDEX")), qPrintable(def));
        // The blank after the table name is significant: without it, seri_miad would also match an
        // index on seri_miad_hareket.
        QVERIFY2(def.contains(QStringLiteral(" ON public.%1 ").arg(table)), qPrintable(def));
        // Requiring the column list at the very end rules out additions after it, such as a WHERE
        // clause that would make the index partial.
        QVERIFY2(def.endsWith(columns), qPrintable(def));
    }

    // The fast line insert leaves GECICI (and every column it does not name) to the database.
    void directLineInsertDefaults()
    {
        // RETURNING hands back the generated key with the insert, so the check below reads exactly
        // this row. Only MIKTAR and ROW_VERSION are named; the remaining columns must be filled by
        // the database or accept NULL.
        QSqlQuery q =
            Query(QStringLiteral("INSERT INTO STOK_HAREKET (MIKTAR, ROW_VERSION) VALUES (2, 1) RETURNING ID"));
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        // In SQL, joining text with NULL gives NULL, so one column without a default would blank
        // the whole result and fail the comparison. The expected F|0||0 reads as GECICI F, FARK 0,
        // ACIKLAMA empty and FIS_TIPI 0.
        QCOMPARE(Scalar(QStringLiteral("SELECT GECICI || '|' || FARK || '|' || ACIKLAMA || '|' || FIS_TIPI "
                                       "FROM STOK_HAREKET WHERE ID = ?"),
                        {id}),
                 QStringLiteral("F|0||0"));
    }

    // ------------------------------------------------------------- round trip

    void roundTrip_data()
    {
        QTest::addColumn<const ClassMapping *>("cls");
        QTest::addColumn<const ClassMapping *>("loadAs");
        // These are the classes derived from TStokFis. They are kept apart from the rest because
        // they are listed twice: once loaded as themselves and once through the base class.
        const QList<const ClassMapping *> documents = {
            Model::Class<TFatura>(),    Model::Class<TRecete>(),  Model::Class<TTakas>(),
            Model::Class<TZayiat>(),    Model::Class<TSatisIade>(), Model::Class<TBorcIlac>(),
            Model::Class<THizliStokGirisi>()};
        const QList<const ClassMapping *> others = {
            Model::Class<TStokFis>(),         Model::Class<TStokHareket>(),      Model::Class<TSeriMiad>(),
            Model::Class<TSeriMiadHareket>(), Model::Class<TCKBHareket>(),       Model::Class<TEvrakKapamaHareket>(),
            Model::Class<TFaturaVade>(),      Model::Class<TFaturaOwnerIade>(),  Model::Class<TResmiFatura>(),
            Model::Class<TResmiFaturaHareket>()};
        for (const ClassMapping *c : documents + others)
            QTest::newRow(qPrintable(c->ClassName())) << c << c;
        // Loading through the base checks that a caller who only knows the document's id still
        // gets the full object of its real class. The row name has a suffix so that it differs
        // from the plain row of the same class.
        for (const ClassMapping *c : documents)
            QTest::addRow("%s through TStokFis", qPrintable(c->ClassName())) << c << Model::Class<TStokFis>();
    }
    void roundTrip()
    {
        QFETCH(const ClassMapping *, cls);
        QFETCH(const ClassMapping *, loadAs);
        // The work is generic and driven by the mapping, so a new class is covered by adding it to
        // one of the lists above. StandIn supplies a concrete class wherever a reference is
        // declared with a base class.
        efill::RoundTrip(*connection, cls, loadAs, StandIn);
    }

    // ------------------------------------------------- documents and their lists

    void newObjects()
    {
        TFatura a;
        TFatura b;
        // The id stays 0 until the object is saved; documentCascade checks that it is positive
        // afterwards.
        QCOMPARE(a.Id(), 0);
        QVERIFY(a.FisHesaplansin());
        QCOMPARE(a.StokHareketleri().Count(), 0);
        QCOMPARE(a.CKBHareketleri().Count(), 0);
        QCOMPARE(a.VadeHareketleri().Count(), 0);
        QCOMPARE(a.OwnerFaturaBilgileri().Count(), 0);
        QCOMPARE(a.EvrakKapamaHareketleri().Count(), 0);
        // Without a card the id reads as 0, so callers need not check for a missing card first.
        QCOMPARE(a.CariId(), 0);
        // Unsaved documents share the id 0, so the transient id is what tells two of them apart.
        QVERIFY(a.TransientId() != b.TransientId());
        QCOMPARE(a.TransientId().size(), 38);
        QVERIFY(TRecete().FisHesaplansin());
        TStokHareket line;
        QVERIFY(!line.Gecici());
        QCOMPARE(line.SeriMiadHareketleri().Count(), 0);
    }

    void lineConstructors()
    {
        TZayiat fis;
        fis.SetTarih(Gun(2024, 5, 6));
        TStok stok;
        // The short constructor takes the movement date from the document. The document's date
        // must therefore be set before its lines are made; no later change of it is tested here.
        TStokHareket dated(&fis, &stok, sftZayiat, shrtCikis);
        QCOMPARE(dated.IslemTarihi(), Gun(2024, 5, 6));
        // The line holds its document as the base type, and QCOMPARE wants both sides to have the
        // same type, hence the cast.
        QCOMPARE(dated.StokFisi(), static_cast<TStokFis *>(&fis));
        QCOMPARE(dated.Stok(), &stok);
        QCOMPARE(dated.FisTipi(), sftZayiat);
        QCOMPARE(dated.HareketTipi(), shrtCikis);
        TStokHareket priced(&fis, &stok, sftZayiat, shrtCikis, 3, 12.5);
        // The constructor with quantity and price does not copy the date, although the document
        // has one. A caller who uses it and needs the date has to set it on the line.
        QCOMPARE(priced.IslemTarihi(), kalmora::orm::EmptyDateTime());
        QCOMPARE(priced.Miktar(), 3.0);
        QCOMPARE(priced.Fiyat(), 12.5);
    }

    void expiryOnlySerial_data()
    {
        QTest::addColumn<QString>("seriNo");
        QTest::addColumn<QString>("partiNo");
        QTest::addColumn<bool>("isMiad");
        // A record counts as expiry-only when both the serial and the lot number are empty; either
        // one alone makes it a real serial record.
        QTest::newRow("neither") << "" << "" << true;
        QTest::newRow("serial") << "S1" << "" << false;
        QTest::newRow("lot") << "" << "P1" << false;
        QTest::newRow("both") << "S1" << "P1" << false;
    }
    void expiryOnlySerial()
    {
        QFETCH(QString, seriNo);
        QFETCH(QString, partiNo);
        QFETCH(bool, isMiad);
        TStok stok;
        // Barcode and expiry date are filled in for each row, so the result of IsMiad can only
        // come from the serial and lot numbers. The checks after it make sure that the seven
        // constructor arguments reach the right fields, which matters most for the neighbouring
        // strings.
        TSeriMiad s(&stok, seriNo, QStringLiteral("8690000000001"), partiNo, Gun(2026, 1, 31), smdtStokta,
                    sftAlisFaturasi);
        QCOMPARE(s.IsMiad(), isMiad);
        QCOMPARE(s.SeriNo(), seriNo);
        QCOMPARE(s.PartiNo(), partiNo);
        QCOMPARE(s.Barkod(), QStringLiteral("8690000000001"));
        QCOMPARE(s.MiadTarihi(), Gun(2026, 1, 31));
        QCOMPARE(s.SonDurumu(), smdtStokta);
        QCOMPARE(s.SonHareketBolumu(), sftAlisFaturasi);
        QCOMPARE(s.Stok(), &stok);
    }

    void serialMovementsAndTemporaryLines()
    {
        TFatura fis;
        TStok stok;
        TSeriMiad seri;
        QList<TSeriMiadHareket *> expected;
        for (int i = 0; i < 2; ++i) {
            // Add takes over the new line and returns a plain pointer to it. The pointer is then
            // used to give the line its own serial movements.
            TStokHareket *line = fis.StokHareketleri().Add(
                std::make_unique<TStokHareket>(&fis, &stok, sftPerakendeSatis, shrtCikis));
            for (int j = 0; j < 2; ++j)
                expected.append(line->SeriMiadHareketleri().Add(
                    std::make_unique<TSeriMiadHareket>(line, &seri, sftPerakendeSatis, shrtCikis)));
        }
        // The document gathers the movements of its lines into one list of four: both of the first
        // line, then both of the second. Pointers are compared, so the list must contain the very
        // objects the lines own, in that order.
        QCOMPARE(fis.GetSeriMiadHareketleri(), expected);
        QCOMPARE(expected.first()->StokHareketi(), fis.StokHareketleri().At(0));
        QCOMPARE(expected.first()->HareketFisTipi(), sftPerakendeSatis);
        QCOMPARE(expected.first()->HareketTipi(), shrtCikis);

        // The flag is raised first and then lowered. A new line starts with it down, so checking
        // only the second call would prove nothing.
        fis.UpdateGeciciStokHareketleri(true);
        for (TStokHareket *line : fis.StokHareketleri().Items())
            QVERIFY(line->Gecici());
        fis.UpdateGeciciStokHareketleri(false);
        for (TStokHareket *line : fis.StokHareketleri().Items())
            QVERIFY(!line->Gecici());
    }

    // --------------------------------------------- a document's account movements

    void cariHareketiKind_data()
    {
        QTest::addColumn<int>("fisTipi");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<double>("fark");
        // The difference column is derived as debit minus credit. A purchase invoice of 100 gives
        // 0 - 100 = -100, a retail sale 100 - 0 = 100.
        auto row = [](const char *tag, TStokFisTipi fisTipi, TCKBTipi kind, double borc, double alacak) {
            QTest::newRow(tag) << int(fisTipi) << int(kind) << borc << alacak << borc - alacak;
        };
        // Purchase invoices and sale returns credit the card; the other four types debit it. The
        // tags name the expected movement, so a wrong side shows up in the row name.
        row("purchase invoice: credit note", sftAlisFaturasi, ckbAlacakDekontu, 0, 100);
        row("sale return: credit note", sftSatisIade, ckbAlacakDekontu, 0, 100);
        row("retail sale: debit note", sftPerakendeSatis, ckbBorcDekontu, 100, 0);
        row("prescription: debit note", sftReceteliSatis, ckbBorcDekontu, 100, 0);
        row("purchase return: debit note", sftAlisIadeFaturasi, ckbBorcDekontu, 100, 0);
        row("wastage: debit note", sftZayiat, ckbBorcDekontu, 100, 0);
    }
    void cariHareketiKind()
    {
        QFETCH(int, fisTipi);
        QFETCH(int, kind);
        QFETCH(double, borc);
        QFETCH(double, alacak);
        QFETCH(double, fark);
        TCari cari;
        // The same class is used for each row on purpose: the side follows from the document type
        // set on the next line and not from the C++ class.
        TFatura fis(&cari);
        fis.SetFisTipi(TStokFisTipi(fisTipi));
        QVERIFY(!fis.FindCariHareketi(&cari));
        // The call is repeated with identical values to show that it updates the card's movement
        // when there is one. If it always added a new one, the count below would be 2 and the
        // account would be charged twice.
        fis.SetCariHareketi(&cari, Gun(2024, 2, 1), 100, Gun(2024, 3, 1));
        fis.SetCariHareketi(&cari, Gun(2024, 2, 1), 100, Gun(2024, 3, 1));
        QCOMPARE(fis.CKBHareketleri().Count(), 1);
        TCKBHareket *h = fis.FindCariHareketi(&cari);
        QVERIFY(h);
        QCOMPARE(h, fis.GetCariHareketi(&cari));
        QCOMPARE(int(h->FisTipi()), kind);
        QCOMPARE(h->Cari(), static_cast<TCariBase *>(&cari));
        QCOMPARE(h->StokFisi(), static_cast<TStokFis *>(&fis));
        QCOMPARE(h->OwnerStokFisTipi(), TStokFisTipi(fisTipi));
        // A movement made by a stock document carries that document's type and leaves the invoice
        // type at rftipHepsi. issuedInvoiceMovements checks the mirror image.
        QCOMPARE(h->OwnerResmiFaturaTipi(), rftipHepsi);
        QCOMPARE(h->IslemTarihi(), Gun(2024, 2, 1));
        QCOMPARE(h->VadeTarihi(), Gun(2024, 3, 1));
        QCOMPARE(h->Tutar(), 100.0);
        QCOMPARE(h->Borc(), borc);
        QCOMPARE(h->Alacak(), alacak);
        QCOMPARE(h->Fark(), fark);
        QVERIFY(!h->Kapali());
    }

    // Document types without an account movement of their own find nothing and
    // refuse to make one, instead of booking a movement without a side.
    void cariHareketiWithoutKind_data()
    {
        QTest::addColumn<int>("fisTipi");
        // The rows are named by the numeric value of the type, as the enum has no text form here.
        for (TStokFisTipi t : {sftHepsi, sftStokGiris, sftTakas, sftBorcIlac, sftSayim, sftHizliStokGirisi, sftDevir})
            QTest::addRow("%d", int(t)) << int(t);
    }
    void cariHareketiWithoutKind()
    {
        QFETCH(int, fisTipi);
        TCari cari;
        TTakas fis(&cari);
        fis.SetFisTipi(TStokFisTipi(fisTipi));
        // Looking up is harmless for these types: it returns null and does not throw. Only the
        // attempt to set a movement is refused.
        QVERIFY(!fis.FindCariHareketi(&cari));
        // MessageOf gives the text of the exception, or an empty string if nothing was thrown, so
        // this comparison also fails when the call succeeds. The count after it shows that the
        // refusal comes before anything is added to the list.
        QCOMPARE(MessageOf([&] { fis.SetCariHareketi(&cari, Gun(2024, 1, 1), 5, Gun(2024, 1, 1)); }),
                 QStringLiteral("Bu fiş tipinin cari hareketi yok!"));
        QCOMPARE(fis.CKBHareketleri().Count(), 0);
    }

    void cashAndNotes()
    {
        TCari cari;
        TFatura fis(&cari);
        fis.SetFisTipi(sftPerakendeSatis);
        // With false as second argument the getter only looks: as long as there is no debit note
        // it returns null.
        QVERIFY(!fis.GetBorcDekontuHareketi(&cari, false));
        fis.SetBorcDekontuHareketi(&cari, Gun(2024, 4, 1), 80, true);
        fis.SetNakitTahsilatHareketi(&cari, Gun(2024, 4, 1), 50, true);
        // The second collection for the same card replaces date, amount and closed flag of the
        // first: 1 April, 50, closed becomes 2 April, 60, open. The payment after it is a separate
        // movement, giving three with the debit note.
        fis.SetNakitTahsilatHareketi(&cari, Gun(2024, 4, 2), 60, false);
        fis.SetNakitOdemeHareketi(&cari, Gun(2024, 4, 3), 7);
        QCOMPARE(fis.CKBHareketleri().Count(), 3);

        TCKBHareket *borc = fis.GetBorcDekontuHareketi(&cari, false);
        QVERIFY(borc && borc->Kapali());
        QCOMPARE(borc->Fark(), 80.0);
        // This setter takes no due date, so the movement keeps the empty date and not the
        // transaction date.
        QCOMPARE(borc->VadeTarihi(), kalmora::orm::EmptyDateTime());

        TCKBHareket *tahsilat = fis.FindNakitTahsilatHareketi(&cari);
        QVERIFY(tahsilat);
        QCOMPARE(tahsilat->HareketTipi(), ckbhAlacak);
        QCOMPARE(tahsilat->Alacak(), 60.0);
        // A credit counts as negative: 0 debit minus 60 credit.
        QCOMPARE(tahsilat->Fark(), -60.0);
        QCOMPARE(tahsilat->IslemTarihi(), Gun(2024, 4, 2));
        QVERIFY(!tahsilat->Kapali());

        TCKBHareket *odeme = fis.FindNakitOdemeHareketi(&cari);
        QVERIFY(odeme);
        QCOMPARE(odeme->HareketTipi(), ckbhBorc);
        QCOMPARE(odeme->Borc(), 7.0);
        // A cash collection must not be taken for a card collection, although both stand on the
        // credit side.
        QVERIFY(!fis.FindKrediKartiylaTahsilatHareketi(&cari));
    }

    void sideOfKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("side");
        // A cancellation stands on the side opposite to what it cancels: collecting by card is a
        // credit, so cancelling that is a debit, and the reverse holds for card payments.
        // Otherwise payments are debits and collections are credits.
        for (TCKBTipi t : {ckbBorcDekontu, ckbNakitOdeme, ckbCekleOdeme, ckbSenetleOdeme, ckbKrediKartiylaOdeme,
                           ckbKrediKartiylaTahsilatIptal})
            QTest::addRow("debit %d", int(t)) << int(t) << int(ckbhBorc);
        for (TCKBTipi t : {ckbAlacakDekontu, ckbNakitTahsilat, ckbCekleTahsilat, ckbSenetleTahsilat,
                           ckbKrediKartiylaTahsilat, ckbKrediKartiylaOdemeIptal})
            QTest::addRow("credit %d", int(t)) << int(t) << int(ckbhAlacak);
        QTest::addRow("none") << int(ckbHepsi) << int(ckbhHepsi);
    }
    void sideOfKind()
    {
        QFETCH(int, kind);
        QFETCH(int, side);
        QCOMPARE(int(TCKBHareket::HareketTipiOf(TCKBTipi(kind))), side);
        TCKBHareket h;
        // SetBorcAlacak receives only an amount, so the side has to be set before it. With 40 the
        // debit side gives 40 / 0 / 40, the credit side 0 / 40 / -40, and without a side the
        // amount appears nowhere.
        h.SetHareketTipi(TCKBHareketTipi(side));
        h.SetBorcAlacak(40);
        QCOMPARE(h.Borc(), side == ckbhBorc ? 40.0 : 0.0);
        QCOMPARE(h.Alacak(), side == ckbhAlacak ? 40.0 : 0.0);
        QCOMPARE(h.Fark(), side == ckbhBorc ? 40.0 : side == ckbhAlacak ? -40.0 : 0.0);
    }

    void cardInstalments_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<QDate>>("dues");
        // Each due date is one month after the previous one, not counted from the first. From 31
        // January 2023 the second falls on 28 February, the last day, and the third on 28 March;
        // counting from the start would give 31 March.
        QTest::newRow("2023") << 2023 << 0 << QList<QDate>{{2023, 1, 31}, {2023, 2, 28}, {2023, 3, 28}};
        QTest::newRow("leap year") << 2024 << 0 << QList<QDate>{{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 29}};
        // The days are added once, before the monthly steps: 31 January plus 3 is 3 February,
        // followed by 3 March and 3 April.
        QTest::newRow("credited after 3 days") << 2024 << 3 << QList<QDate>{{2024, 2, 3}, {2024, 3, 3}, {2024, 4, 3}};
    }
    void cardInstalments()
    {
        QFETCH(int, year);
        QFETCH(int, days);
        QFETCH(QList<QDate>, dues);
        TCari cari;
        TFatura fis(&cari);
        fis.SetFisTipi(sftPerakendeSatis);
        // A cash collection is put in first to prove that replacing the instalments leaves other
        // kinds alone. The expected total is therefore 4: this one and three instalments.
        fis.SetNakitTahsilatHareketi(&cari, Gun(year, 1, 31), 1, false);
        // A second call replaces the first one's instalments.
        fis.SetKrediKartiylaTahsilatHareketi(&cari, Gun(year, 1, 31), 50, 4, 2, days, false);
        fis.SetKrediKartiylaTahsilatHareketi(&cari, Gun(year, 1, 31), 100, 7, 3, days, true);

        const QList<TCKBHareket *> taksitler = OfKind(fis.CKBHareketleri(), ckbKrediKartiylaTahsilat);
        QCOMPARE(taksitler.size(), 3);
        QCOMPARE(fis.CKBHareketleri().Count(), 4);
        // The instalments add up to the amount: the last takes the remainder.
        const double paylar[] = {33.33, 33.33, 33.34};
        for (int i = 0; i < 3; ++i) {
            TCKBHareket *t = taksitler.at(i);
            // QCOMPARE allows a tiny relative difference between doubles, so the last share
            // matches 33.34 even if it was computed as 100 minus two shares of 33.33.
            QCOMPARE(t->Tutar(), paylar[i]);
            QCOMPARE(t->Alacak(), paylar[i]);
            QCOMPARE(t->Fark(), -paylar[i]);
            QCOMPARE(t->VadeTarihi().date(), dues.at(i));
            QCOMPARE(t->IslemTarihi(), Gun(year, 1, 31));
            // The text begins with a blank, which is part of the stored description. Dropping it
            // in the class would change what is saved.
            QCOMPARE(t->Aciklama(), QStringLiteral(" Taksit: %1/3").arg(i + 1));
            QCOMPARE(t->BankaPosNo(), 7);
            QVERIFY(t->TaksitIslemi());
            QVERIFY(t->Kapali());
            QCOMPARE(t->OwnerStokFisTipi(), sftPerakendeSatis);
        }
        // Both variables start at 0, a value neither result can have here, so the checks prove
        // that the call has filled in both of its output parameters.
        int pos = 0;
        int taksit = 0;
        fis.GetKrediKartiylaTahsilatDetay(pos, taksit);
        QCOMPARE(pos, 7);
        QCOMPARE(taksit, 3);
    }

    void cardSinglePaymentAndNone()
    {
        TCari cari;
        TFatura fis(&cari);
        fis.SetFisTipi(sftPerakendeSatis);
        // 55 is an arbitrary marker. Without a card collection the call reports one instalment and
        // leaves the terminal number as the caller had it, so a preset value survives.
        int pos = 55;
        int taksit = 0;
        fis.GetKrediKartiylaTahsilatDetay(pos, taksit);
        QCOMPARE(taksit, 1);
        QCOMPARE(pos, 55);

        // A single payment is not marked as an instalment and gets no description. Its due date is
        // still moved by the crediting days: 10 January plus 5 is 15 January.
        fis.SetKrediKartiylaTahsilatHareketi(&cari, Gun(2024, 1, 10), 90, 2, 1, 5, false);
        QCOMPARE(fis.CKBHareketleri().Count(), 1);
        TCKBHareket *h = fis.FindKrediKartiylaTahsilatHareketi(&cari);
        QVERIFY(h);
        QVERIFY(!h->TaksitIslemi());
        QCOMPARE(h->Tutar(), 90.0);
        QCOMPARE(h->VadeTarihi(), Gun(2024, 1, 15));
        QCOMPARE(h->Aciklama(), QString());
        QCOMPARE(h->BankaPosNo(), 2);

        // Zero instalments means no card collection: the existing movement is removed and none is
        // added. This is how a caller takes a card payment back.
        fis.SetKrediKartiylaTahsilatHareketi(&cari, Gun(2024, 1, 10), 90, 2, 0, 5, false);
        QCOMPARE(fis.CKBHareketleri().Count(), 0);
    }

    // Lines, serial movements and account movements are saved with the document,
    // a removed one is deleted at the next flush, and removing the document
    // deletes them all.
    void documentCascade()
    {
        // Only ids travel from one block to the next. The objects belong to the manager of their
        // block and must not be used after it.
        int fisId = 0;
        int firstLineId = 0;
        {
            auto om = Manager();
            TCari *cari = SavedCari(*om, QStringLiteral("CASCADE"));
            TStok *s = &om->Save(std::make_unique<TStok>());
            auto fatura = std::make_unique<TFatura>(cari);
            // Taken before the document is moved into Save, because the unique_ptr is empty
            // afterwards. The pointer remains usable while the manager lives, which is how the new
            // id is read below.
            TFatura *fis = fatura.get();
            fis->SetFisTipi(sftAlisFaturasi);
            fis->SetNo(QStringLiteral("AF-1"));
            fis->SetTarih(Gun(2024, 6, 1));
            for (int i = 0; i < 2; ++i) {
                TStokHareket *line = fis->StokHareketleri().Add(
                    std::make_unique<TStokHareket>(fis, s, sftAlisFaturasi, shrtGiris, 1 + i, 10));
                auto seri = std::make_unique<TSeriMiad>(s, QStringLiteral("SN%1").arg(i), QStringLiteral("869"),
                                                       QString(), Gun(2027, 1, 1), smdtStokta, sftAlisFaturasi);
                // The serial record is saved on its own, as the movement only refers to it and
                // does not own it. For the same reason it is still there after the document has
                // been removed.
                TSeriMiad *sm = &om->Save(std::move(seri));
                line->SeriMiadHareketleri().Add(
                    std::make_unique<TSeriMiadHareket>(line, sm, sftAlisFaturasi, shrtGiris));
            }
            fis->SetCariHareketi(cari, fis->Tarih(), 20, fis->Tarih());
            // Two instalments are added to the credit note made above, which explains the three
            // account movements counted after the save.
            fis->SetKrediKartiylaTahsilatHareketi(cari, fis->Tarih(), 20, 1, 2, 0, false);
            // Neither constructor is given the invoice. The FATURA_FIS_ID that the counts below
            // look for has to come from adding the objects to the invoice's lists.
            fis->VadeHareketleri().Add(std::make_unique<TFaturaVade>(Gun(2024, 7, 1), 20));
            fis->OwnerFaturaBilgileri().Add(std::make_unique<TFaturaOwnerIade>(Gun(2024, 1, 1), QStringLiteral("X-9")));
            om->Save(std::move(fatura));
            fisId = fis->Id();
            QVERIFY(fisId > 0);
        }
        // The counts go to the tables directly, after the manager has gone, so they show what was
        // really stored and not what an object still remembers.
        QCOMPARE(Count("STOK_HAREKET", "STOK_FIS_ID = ?", {fisId}), 2);
        QCOMPARE(Count("CKBHAREKET", "STOK_FIS_ID = ?", {fisId}), 3);
        QCOMPARE(Count("FATURA_VADE", "FATURA_FIS_ID = ?", {fisId}), 1);
        QCOMPARE(Count("FATURA_OWNER_IADE", "FATURA_FIS_ID = ? AND FIS_NUMARASI = 'X-9'", {fisId}), 1);
        // A serial movement has no document key of its own; it is reached through its line.
        QCOMPARE(Count("SERI_MIAD_HAREKET h JOIN STOK_HAREKET s ON s.ID = h.STOK_HAREKET_ID", "s.STOK_FIS_ID = ?",
                       {fisId}),
                 2);

        {
            auto om = Manager();
            auto *fis = static_cast<TStokFis *>(om->Find(Model::Class<TStokFis>(), fisId));
            // The document was asked for as a TStokFis but must come back as the invoice it is.
            // The static casts further down rest on this check.
            QVERIFY(dynamic_cast<TFatura *>(fis));
            QCOMPARE(fis->StokHareketleri().Count(), 2);
            TStokHareket *first = fis->StokHareketleri().At(0);
            // The id is noted before the line is removed, since the object should not be touched
            // after that.
            firstLineId = first->Id();
            QCOMPARE(first->SeriMiadHareketleri().Count(), 1);
            QCOMPARE(static_cast<TFatura *>(fis)->VadeHareketleri().At(0)->Tutar(), 20.0);
            QCOMPARE(fis->CariId(), fis->Cari()->Id());
            // Paying in one go replaces the two instalments.
            fis->SetKrediKartiylaTahsilatHareketi(fis->Cari(), fis->Tarih(), 20, 1, 1, 0, false);
            fis->StokHareketleri().Remove(first);
            om->Flush();
        }
        QCOMPARE(Count("STOK_HAREKET", "ID = ?", {firstLineId}), 0);
        QCOMPARE(Count("STOK_HAREKET", "STOK_FIS_ID = ?", {fisId}), 1);
        // The credit note and the single card payment remain; the two instalments are gone.
        QCOMPARE(Count("CKBHAREKET", "STOK_FIS_ID = ?", {fisId}), 2);

        {
            auto om = Manager();
            // No flush is called here, unlike in the block above. The counts that follow show that
            // the removal still reaches the database by the time the manager is gone.
            om->Remove(om->Find(Model::Class<TFatura>(), fisId));
        }
        QCOMPARE(Count("STOK_FIS", "ID = ?", {fisId}), 0);
        QCOMPARE(Count("FATURA", "STOK_FIS_ID = ?", {fisId}), 0);
        QCOMPARE(Count("STOK_HAREKET", "STOK_FIS_ID = ?", {fisId}), 0);
        QCOMPARE(Count("CKBHAREKET", "STOK_FIS_ID = ?", {fisId}), 0);
        QCOMPARE(Count("FATURA_VADE", "FATURA_FIS_ID = ?", {fisId}), 0);
        // This joins through the serial record, not through the line. The lines are already
        // deleted, so a join on them would give 0 even if orphaned movements were left behind.
        QCOMPARE(Count("SERI_MIAD_HAREKET h JOIN SERI_MIAD s ON s.ID = h.SERI_MIAD_ID", "s.SERI_NO IN ('SN0', 'SN1')",
                       {}),
                 0);
        // The serial records outlive the document.
        QCOMPARE(Count("SERI_MIAD", "SERI_NO IN ('SN0', 'SN1')", {}), 2);
    }

    // A document number is unique per card, document class and year; a
    // prescription's transaction number per institution.
    void uniqueNumbers()
    {
        auto om = Manager();
        TCari *depo = SavedCari(*om, QStringLiteral("UNIQ-1"));
        TCari *diger = SavedCari(*om, QStringLiteral("UNIQ-2"));
        TServiceBase<TFatura, TFaturaRepository> faturalar(*om);
        auto fatura = [&](TCari *cari, const QString &no, int year) {
            auto f = std::make_unique<TFatura>(cari);
            f->SetFisTipi(sftAlisFaturasi);
            f->SetNo(no);
            f->SetTarih(Gun(year, 3, 1));
            // The service takes a plain pointer. If Save throws, the unique_ptr still owns the
            // rejected document and frees it; once it has succeeded the manager keeps the object,
            // so ownership is given up. Releasing before the call would leak each refused
            // document.
            faturalar.Save(f.get());
            f.release();
        };
        const QString mesaj = QStringLiteral("Bu Fis Numarasına Sahip Başka Kayıt Var");
        // An empty message means that the save went through. This first invoice is the reference
        // for the next ones: another year and another card are accepted with the same number.
        QCOMPARE(MessageOf([&] { fatura(depo, QStringLiteral("F-100"), 2024); }), QString());
        QCOMPARE(MessageOf([&] { fatura(depo, QStringLiteral("F-100"), 2025); }), QString());
        QCOMPARE(MessageOf([&] { fatura(diger, QStringLiteral("F-100"), 2024); }), QString());
        // Upper and lower case are not told apart: f-100 collides with F-100 on the same card in
        // the same year.
        QCOMPARE(MessageOf([&] { fatura(depo, QStringLiteral("f-100"), 2024); }), mesaj);
        // An empty number is refused with a message of its own, so it is not reported as a
        // duplicate.
        QCOMPARE(MessageOf([&] { fatura(depo, QString(), 2024); }), QStringLiteral("Fis Numarası Boş Olamaz"));
        // Another document class may carry the same number.
        TServiceBase<TZayiat, TZayiatRepository> zayiatlar(*om);
        // Card, number and year are those of the first invoice; only the document class differs.
        auto zayiat = std::make_unique<TZayiat>(depo);
        zayiat->SetNo(QStringLiteral("F-100"));
        zayiat->SetTarih(Gun(2024, 3, 1));
        QCOMPARE(MessageOf([&] { zayiatlar.Save(zayiat.get()); }), QString());
        zayiat.release();

        TKurum *k = &om->Save(std::make_unique<TKurum>(QStringLiteral("K-UNIQ"), QStringLiteral("Kurum")));
        TServiceBase<TRecete, TReceteRepository> receteler(*om);
        // Each prescription gets its own document number, so that the only thing they can collide
        // on is the transaction number.
        auto recete = [&](TKurum *kurum, const QString &no, const QString &islemNo) {
            auto r = std::make_unique<TRecete>();
            r->SetFisTipi(sftReceteliSatis);
            r->SetNo(no);
            r->SetKurum(kurum);
            r->SetIslemNo(islemNo);
            receteler.Save(r.get());
            r.release();
        };
        QCOMPARE(MessageOf([&] { recete(k, QStringLiteral("R-1"), QStringLiteral("2ABC")); }), QString());
        // Without an institution the repeated transaction number is accepted. The third
        // prescription names the same institution as the first and is refused.
        QCOMPARE(MessageOf([&] { recete(nullptr, QStringLiteral("R-2"), QStringLiteral("2ABC")); }), QString());
        QCOMPARE(MessageOf([&] { recete(k, QStringLiteral("R-3"), QStringLiteral("2ABC")); }),
                 QStringLiteral("Bu Reçete Numarasına Sahip Başka Kayıt Var"));
    }

    // ---------------------------------------------------------- issued invoices

    void eBelgeNo_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("expected");
        // The number is padded with zeros to nine digits and put behind the series. A longer
        // number is kept whole and not cut, so 1234567890 makes the result one character longer,
        // and an empty series leaves just the digits.
        QTest::newRow("padded") << "ABC" << 123 << "ABC000000123";
        QTest::newRow("nine digits") << "ABC" << 123456789 << "ABC123456789";
        QTest::newRow("ten digits") << "ABC" << 1234567890 << "ABC1234567890";
        QTest::newRow("no series") << "" << 7 << "000000007";
    }
    void eBelgeNo()
    {
        QFETCH(QString, seri);
        QFETCH(int, no);
        QFETCH(QString, expected);
        TResmiFatura f;
        f.SetSeriNo(seri);
        f.SetNo(no);
        QCOMPARE(f.GetEBelgeNo(), expected);
    }

    void issuedInvoiceMovements()
    {
        TCari cari;
        TResmiFatura f;
        // The type has to be set before a movement is asked for; issuedInvoiceWithoutType shows
        // the refusal otherwise.
        f.SetFisTipi(rftipKurum);
        f.SetNo(12);
        f.SetFaturaTutarHareketi(&cari, Gun(2024, 5, 1), 300, Gun(2024, 6, 1));
        // The second call changes the movement of the first, date and amount included, so the
        // count stays at 1 and the checks below expect 2 May and 310.
        f.SetFaturaTutarHareketi(&cari, Gun(2024, 5, 2), 310, Gun(2024, 6, 1));
        QCOMPARE(f.CKBHareketleri().Count(), 1);
        f.SetMuayeneUcretiHareketi(&cari, Gun(2024, 5, 2), 25, Gun(2024, 6, 1));
        f.SetKatilimPayiHareketi(&cari, Gun(2024, 5, 2), 40, Gun(2024, 6, 1));
        QCOMPARE(f.CKBHareketleri().Count(), 3);

        TCKBHareket *tutar = f.GetFaturaTutarHareketi(&cari);
        QCOMPARE(tutar->FisTipi(), ckbBorcDekontu);
        // The description is made of the invoice number, "Nolu" and the name of the movement. It
        // is more than a label: movements of one card on the same side can only be told apart by
        // it.
        QCOMPARE(tutar->Aciklama(), QStringLiteral("12 Nolu Fatura Tutarı"));
        QCOMPARE(tutar->Borc(), 310.0);
        QCOMPARE(tutar->Fark(), 310.0);
        QCOMPARE(tutar->IslemTarihi(), Gun(2024, 5, 2));
        QCOMPARE(tutar->OwnerResmiFaturaTipi(), rftipKurum);
        // The reverse of a stock document's movement: the invoice type is filled in and the stock
        // document type stays at sftHepsi.
        QCOMPARE(tutar->OwnerStokFisTipi(), sftHepsi);
        QCOMPARE(tutar->ResmiFatura(), &f);

        TCKBHareket *muayene = f.GetMuayeneUcretiHareketi(&cari);
        QCOMPARE(muayene->FisTipi(), ckbAlacakDekontu);
        QCOMPARE(muayene->HareketTipi(), ckbhAlacak);
        QCOMPARE(muayene->Aciklama(), QStringLiteral("12 Nolu Muayene Ücreti"));
        QCOMPARE(muayene->Fark(), -25.0);

        TCKBHareket *katilim = f.GetKatilimPayiHareketi(&cari);
        QVERIFY(katilim != tutar);
        QCOMPARE(katilim->Aciklama(), QStringLiteral("12 Nolu Katılım Payı"));

        // A new number: the movements are found by kind and text and renamed.
        f.SetNo(13);
        f.SetFaturaTutarHareketi(&cari, Gun(2024, 5, 3), 320, Gun(2024, 6, 1));
        QCOMPARE(f.CKBHareketleri().Count(), 3);
        // The pointer fetched before the change is used again on purpose. It shows the new text
        // and amount, so the same object was updated and not replaced.
        QCOMPARE(tutar->Aciklama(), QStringLiteral("13 Nolu Fatura Tutarı"));
        QCOMPARE(tutar->Tutar(), 320.0);

        // The general setter books a movement of its own, a debit note with the text "Hiçbiri". It
        // must not overwrite one of the three specific ones, hence the count of 4.
        f.SetCariHareketi(&cari, Gun(2024, 5, 3), 5, Gun(2024, 6, 1));
        TCKBHareket *hicbiri = f.GetCariHareketi(&cari);
        QCOMPARE(f.CKBHareketleri().Count(), 4);
        QCOMPARE(hicbiri->FisTipi(), ckbBorcDekontu);
        QCOMPARE(hicbiri->Aciklama(), QStringLiteral("13 Nolu Hiçbiri"));
    }

    void issuedInvoiceWithoutType()
    {
        TCari cari;
        TResmiFatura f;
        // Asking for the movement is enough to throw when no type has been set. Only the presence
        // of a message is checked, not its wording, and the list must remain empty.
        QVERIFY(!MessageOf([&] { f.GetCariHareketi(&cari); }).isEmpty());
        QCOMPARE(f.CKBHareketleri().Count(), 0);
    }

    // An issued invoice keeps its lines and movements; a prescription points to it.
    void issuedInvoiceSaved()
    {
        int faturaId = 0;
        {
            auto om = Manager();
            TCari *cari = SavedCari(*om, QStringLiteral("RESMI"));
            auto fatura = std::make_unique<TResmiFatura>();
            TResmiFatura *f = fatura.get();
            f->SetFisTipi(rftipSahis);
            f->SetNo(5);
            f->SetCari(cari);
            f->SetNotlar(QByteArray("not"));
            auto line = std::make_unique<TResmiFaturaHareket>();
            line->SetAciklama(QStringLiteral("Hizmet"));
            line->SetStokId(77);
            f->ResmiFaturaHareketleri().Add(std::move(line));
            // The movement is reached through the invoice's list and is saved with it; it is never
            // handed to the manager itself.
            f->SetFaturaTutarHareketi(cari, Gun(2024, 8, 1), 99, Gun(2024, 9, 1));
            om->Save(std::move(fatura));
            faturaId = f->Id();
            auto recete = std::make_unique<TRecete>();
            recete->SetNo(QStringLiteral("R-RF"));
            // The prescription only refers to the invoice, which is saved first and lives on in
            // the manager while f is used here.
            recete->SetResmiFatura(f);
            om->Save(std::move(recete));
        }
        QCOMPARE(Count("RESMI_FATURA_HAREKET", "RESMI_FATURA_ID = ? AND STOK_ID = 77", {faturaId}), 1);
        QCOMPARE(Count("CKBHAREKET", "RESMI_FATURA_ID = ? AND STOK_FIS_ID IS NULL AND BORC = 99", {faturaId}), 1);
        QCOMPARE(Count("RECETE", "RESMI_FATURA_ID = ?", {faturaId}), 1);

        auto om = Manager();
        auto *f = static_cast<TResmiFatura *>(om->Find(Model::Class<TResmiFatura>(), faturaId));
        QCOMPARE(f->ResmiFaturaHareketleri().Count(), 1);
        QCOMPARE(f->ResmiFaturaHareketleri().At(0)->Aciklama(), QStringLiteral("Hizmet"));
        // The card is taken from the reloaded invoice, because the one saved above belonged to the
        // earlier manager.
        QCOMPARE(f->GetFaturaTutarHareketi(f->Cari())->Tutar(), 99.0);
        // Counted after the getter has run: still 1 means that it found the stored movement and
        // did not add another.
        QCOMPARE(f->CKBHareketleri().Count(), 1);
        QCOMPARE(f->Notlar(), QByteArray("not"));
    }

    // --------------------------------------------------- repositories and services

    void repositoriesAndServices()
    {
        auto om = Manager();
        // Repositories are built from a pointer to the manager, services from a reference, and a
        // service exposes its repository. The table names asked for here must match those used by
        // the schema tests above.
        QCOMPARE(TStokFisRepository(om.get()).GetTableName(), QStringLiteral("STOK_FIS"));
        QCOMPARE(TTakasRepository(om.get()).GetTableName(), QStringLiteral("TAKAS"));
        QCOMPARE(TSatisIadeRepository(om.get()).GetTableName(), QStringLiteral("SATIS_IADE"));
        QCOMPARE(TBorcIlacRepository(om.get()).GetTableName(), QStringLiteral("BORC_ILAC"));
        QCOMPARE(THizliStokGirisiRepository(om.get()).GetTableName(), QStringLiteral("HIZLI_STOK_GIRISI"));
        QCOMPARE(TStokHareketRepository(om.get()).GetTableName(), QStringLiteral("STOK_HAREKET"));
        QCOMPARE(TSeriMiadRepository(om.get()).GetTableName(), QStringLiteral("SERI_MIAD"));
        QCOMPARE(TSeriMiadHareketRepository(om.get()).GetTableName(), QStringLiteral("SERI_MIAD_HAREKET"));
        QCOMPARE(TCKBHareketService(*om).Repository().GetTableName(), QStringLiteral("CKBHAREKET"));
        QCOMPARE(TEvrakKapamaHareketService(*om).Repository().GetTableName(), QStringLiteral("EVRAK_KAPAMA_HAREKET"));
        QCOMPARE(TResmiFaturaBaseService(*om).Repository().GetTableName(), QStringLiteral("RESMI_FATURA"));
        QCOMPARE(TResmiFaturaHareketService(*om).Repository().GetTableName(), QStringLiteral("RESMI_FATURA_HAREKET"));
    }
};

// Creates an application object without a GUI, so the tests run on a machine with no display. The
// moc file is included after it because a class with Q_OBJECT that is defined in a .cpp needs its
// generated code in the same file, below the definition.
QTEST_GUILESS_MAIN(TestEntitiesStokFis)
#include "tst_entities_stokfis.moc"
