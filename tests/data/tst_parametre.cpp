/*
 * Checks how the application's parameter models are turned into JSON or raw bytes, kept one row
 * per model in the PARAMETRE table, and read back. The first slots call TParametreSerializer
 * directly with a fixed key; the later ones go through the service classes, which load and save
 * models over an ObjectManager, while plain SQL helpers plant rows and read what was really
 * stored. All slots share one temporary folder, one database and one main connection, set up once,
 * and the table is emptied before each run. Fresh ObjectManagers, and in places a second
 * connection, stand for other workstations or for a later start of the program.
 */
#include "common/ApplicationExceptions.h"
#include "data/EntityModel.h"
#include "data/Kurum.h"
#include "data/ParametreAnahtari.h"
#include "data/ParametreService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "tests/harness/TestCluster.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <time.h>

using kalmora::orm::ObjectManager;

namespace {

// Sixteen characters, the same length that keyFileOthersMayRead expects of a generated key. Tests
// calling the serializer directly pass testKey by address, so they do not touch the key file.
const QString kKey = QStringLiteral("0123456789abcdef");
QString testKey() { return kKey; }

// Walks the text once, tracking bracket depth and whether it is inside a string. A string read at
// depth 1 waits in current and becomes a key only when a colon follows at that depth. For
// {"a":"x","b":[{"c":1}]} the result is a, b: "x" is followed by a comma, and c sits at depth 3.
QStringList keysOf(const QByteArray &json)
{
    // top-level keys only: the stored text has no white space and the keys no quotes
    QStringList keys;
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Steps over the escaped character too, so that an escaped quote inside a value does
            // not end the string early and throw off the depth count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            else if (depth == 1)
                current += QLatin1Char(c);
            continue;
        }
        if (c == '"') {
            inString = true;
            // Drops the previous string, which may have been a value, before the next one is
            // gathered.
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':' && depth == 1) {
            keys << current;
        }
    }
    return keys;
}

// Lists the member table in its declared order, as the expected side of a comparison with keysOf.
// Both lists keep order, so a moved member fails the comparison just like a missing one.
QStringList namesOf(const TParametreClass &c)
{
    QStringList names;
    for (const TParametreMember &m : c.Members)
        names << m.Name;
    return names;
}

} // namespace

// The slots run in the order they are declared, and only the PARAMETRE table is emptied between
// them. Rows in other tables and the generated key file stay for the slots that follow, so moving
// a slot can change what it finds.
class TestParametre : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    // Holds the deployment settings and the key file. It is declared before the database members
    // and therefore removed after them.
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QString m_dbName;
    // Built on m_db and declared after it, so it is destroyed first.
    std::unique_ptr<kalmora::orm::Connection> m_connection;
    // Counts the runs of YenileHook. It keeps rising over the whole run, so a test that checks it
    // sets it to zero first.
    int m_reloads = 0;

    QByteArray StoredData(const QString &id)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT PARAMETREDATA FROM PARAMETRE WHERE PARAMETRE_ID = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return QByteArray("<none>");
        return q.value(0).toByteArray();
    }
    // Gives -1 when the query fails, so that a database error cannot pass for "no row" in the
    // tests that expect 0.
    int RowCount(const QString &id)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT count(*) FROM PARAMETRE WHERE PARAMETRE_ID = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    // Plants a row with chosen content, replacing the one with the same id. The delete lets a test
    // call it whether or not a row is there, and the version starts at 1 so that the row can be
    // loaded and saved like one the services wrote.
    void StoreData(const QString &id, const QByteArray &data)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("DELETE FROM PARAMETRE WHERE PARAMETRE_ID = ?"));
        q.addBindValue(id);
        QVERIFY(q.exec());
        q.prepare(QStringLiteral("INSERT INTO PARAMETRE (PARAMETRE_ID, PARAMETREDATA, ROW_VERSION) VALUES (?, ?, 1)"));
        q.addBindValue(id);
        q.addBindValue(data);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // Nothing in these tests creates the subfolder or the file. encryptedMembers finds the file
    // here after a save, which shows that the key code made both.
    QString KeyFile() const { return m_dir.filePath(QStringLiteral("anahtar/parameter.key")); }

private slots:
    // The order matters: the time zone has to stand before a date is converted, and the deployment
    // settings before a service asks for the key file. The entity model is registered before
    // BuildDatabase creates the tables.
    void initTestCase()
    {
        // A workstation three hours east of UTC.
        qputenv("TZ", "Europe/Istanbul");
        // Makes the C library take up the changed TZ value; setting the variable alone need not
        // affect a process that has already read its zone.
        tzset();
        QFile ini(m_dir.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\nParameterKeyFile=%2\n")
                      .arg(m_dir.filePath(QStringLiteral("data")), KeyFile())
                      .toUtf8());
        // Closing flushes the buffered text, so the settings are complete on disk before their
        // path is published in the environment.
        ini.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        // The handler captures this and only counts, which lets trackingAddresses check that an
        // address update announces itself exactly once.
        m_kancalar << TEczaneParametreleriService::YenileHook.Install([this] { ++m_reloads; });

        RegisterEntityModel();
        m_db = kalmora::test::freshDatabase(QString(), &m_dbName);
        QVERIFY(m_db.isOpen());
        m_connection = std::make_unique<kalmora::orm::Connection>(m_db);
        kalmora::orm::DatabaseManager(*m_connection).BuildDatabase();
    }

    // Qt Test calls this before every test function and again before every data row, so each
    // starts without stored parameters. Institutions saved in other tables are left alone.
    void init()
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM PARAMETRE")));
    }

    // --- the stored format -----------------------------------------------------

    void numbers_data()
    {
        // The rows pin three rules: at most 15 significant digits, no sign on zero, and fixed
        // notation from 0.00001 up to below 1E15. Outside that range the exponent form has a
        // capital E and neither plus sign nor padding zeros.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 8.0 << "8";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        // The sum is 0.30000000000000004 as a double. Rounding to 15 digits removes the tail and
        // leaves 0.3.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("a third") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("negative") << -2.75 << "-2.75";
        QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
        QTest::newRow("below fixed") << 0.000001 << "1E-6";
        QTest::newRow("small mantissa") << -0.0000012345 << "-1.2345E-6";
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("16 digits") << 1e15 << "1E15";
        QTest::newRow("big mantissa") << 2.5e20 << "2.5E20";
        // Four digits before the point leave eleven after it, so ...012345678 is rounded to
        // ...012346.
        QTest::newRow("rounded to 15") << 1234.56789012345678 << "1234.56789012346";
        QTest::newRow("money") << 4400.0 << "4400";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TParametreSerializer::FormatFloat(value), text);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << "" << "\"\"";
        QTest::newRow("plain") << "TL" << "\"TL\"";
        QTest::newRow("Turkish letters") << "ışŞĞü" << "\"\\u0131\\u015f\\u015e\\u011e\\u00fc\"";
        QTest::newRow("quote and backslash") << "a\"b\\c" << "\"a\\\"b\\\\c\"";
        QTest::newRow("slash kept") << "http://x/y" << "\"http://x/y\"";
        QTest::newRow("named controls") << "\b\t\n\f\r" << "\"\\b\\t\\n\\f\\r\"";
        QTest::newRow("other controls") << QString(QChar(1)) + QChar(31) + QChar(127) << "\"\\u0001\\u001f\\u007f\"";
        // Built from a QChar because a C string literal would end at the NUL and give an empty
        // value, the same case as the first row.
        QTest::newRow("single NUL") << QString(QChar(0)) << "\"\\u0000\"";
        // U+1F600 does not fit in one UTF-16 unit. Less 0x10000 it is 0xF600, whose upper ten bits
        // give d83d and lower ten de00, so two escapes are written.
        QTest::newRow("outside the BMP") << QString::fromUtf8("😀") << "\"\\ud83d\\ude00\"";
    }
    // Checks the quoting alone first, then sends the same value through a whole record and back.
    // The second half would catch a reader that does not undo what the writer escaped, which the
    // first half cannot see.
    void texts()
    {
        QFETCH(QString, value);
        QFETCH(QString, json);
        QCOMPARE(TParametreSerializer::QuoteText(value), json);
        TSMSFirma item;
        item.BayiKodu = value;
        const QByteArray stored = TParametreSerializer::ToJson(item, &testKey);
        TSMSFirma back;
        TParametreSerializer::FromJson(back, stored, &testKey);
        QCOMPARE(back.BayiKodu, value);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("local");
        // The expected values are local times at UTC+3. 07:00Z, 09:00+02:00 and 02:30-04:30 are
        // the same instant and all come out as 10:00, while a text without a zone is taken as
        // local and not shifted.
        const QDate d(2024, 6, 1);
        QTest::newRow("UTC") << "2024-06-01T07:00:00.000Z" << QDateTime(d, QTime(10, 0));
        QTest::newRow("date only") << "2024-06-01" << QDateTime(d, QTime(0, 0));
        QTest::newRow("no zone is local") << "2024-06-01T10:00:00" << QDateTime(d, QTime(10, 0));
        QTest::newRow("one fraction digit") << "2024-06-01T07:00:00.5Z" << QDateTime(d, QTime(10, 0, 0, 500));
        QTest::newRow("plus offset") << "2024-06-01T09:00:00+02:00" << QDateTime(d, QTime(10, 0));
        QTest::newRow("minus offset") << "2024-06-01T02:30:00-04:30" << QDateTime(d, QTime(10, 0));
        // Texts that are not in the ISO form, or that name a month 13, give an invalid QDateTime
        // and no exception. tolerantReading shows what a model makes of that: the member keeps its
        // constructor value.
        QTest::newRow("other form") << "01.06.2024" << QDateTime();
        QTest::newRow("no date") << "2024-13-01" << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, local);
        QCOMPARE(TParametreSerializer::ParseDateTime(text), local);
    }

    // Writing moves local time to UTC and pads the fraction to three digits: 10:00:00 and 7 ms
    // becomes 07:00:00.007Z. A new model holds 30 December 1899 as its empty date, and that value
    // has to come back unchanged as well.
    void dateWrittenAsUtc()
    {
        QCOMPARE(TParametreSerializer::FormatDateTime(QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0, 7))),
                 QStringLiteral("2024-06-01T07:00:00.007Z"));
        TProgramParametreleri p;
        QCOMPARE(p.EFaturaTarih, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        p.EFaturaTarih = QDateTime(QDate(2024, 6, 1), QTime(10, 0));
        const QByteArray json = TParametreSerializer::ToJson(p, &testKey);
        QVERIFY(json.contains("\"EFaturaTarih\":\"2024-06-01T07:00:00.000Z\""));
        TProgramParametreleri back;
        TParametreSerializer::FromJson(back, json, &testKey);
        QCOMPARE(back.EFaturaTarih, p.EFaturaTarih);
        QCOMPARE(back.UseOKCCheckedDate, p.UseOKCCheckedDate); // the empty date survives too
    }

    // Compares the keys of the written text with the member tables, then checks the beginning, a
    // nested list and the end literally. The one SMSFirma record adds no keys to the comparison,
    // because keysOf ignores what lies deeper than the top level.
    void membersInDeclaredOrder()
    {
        TProgramParametreleri p;
        p.SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("k"), QString(), QStringLiteral("b"),
                                    QStringLiteral("IPTAL"), QStringLiteral("mesaj")));
        const QByteArray json = TParametreSerializer::ToJson(p, &testKey);
        QCOMPARE(keysOf(json), namesOf(TProgramParametreleri::ParametreClass()));
        QVERIFY(json.startsWith("{\"ParaBirimi\":\"\",\"FiyOnHane\":0,\"FiyYuvTabani\":0,\"TutarOnHane\":0,"));
        QVERIFY(json.contains("\"SMSFirma\":[{\"Id\":2,\"KullaniciAdi\":\"k\",\"KullaniciSifresi\":\"\","
                              "\"BayiKodu\":\"b\",\"AnahtarKelime\":\"IPTAL\",\"IptalMesaji\":\"mesaj\"}],"));
        QVERIFY(json.endsWith(",\"OptikFirmaAdi\":\"\",\"OptikTesisKodu\":\"\",\"EFaturaKamuPostaKutusu\":\"\","
                              "\"EFaturaSgkPostaKutusu\":\"\",\"KdvMuafiyetKodu\":\"\",\"KdvMuafiyetNedeni\":\"\"}"));
        QVERIFY(!json.contains(' ') && !json.contains('\n'));
        QVERIFY(!json.contains("IcBirim\":null")); // resolved units are not stored

        TEczaneParametreleri e;
        const QByteArray ej = TParametreSerializer::ToJson(e, &testKey);
        QCOMPARE(keysOf(ej), namesOf(TEczaneParametreleri::ParametreClass()));
        // Pins the number of stored pharmacy members. Adding or removing one changes the stored
        // format and needs this number changed with it.
        QCOMPARE(keysOf(ej).size(), 215);
        // The wholesaler set is written as a list under the name CalisEczaDepolariStore; the set
        // itself and the resolved cards, such as DefKurum, are left out of the text.
        QVERIFY(ej.contains("\"MCSigorta\":[],\"EFatDepo\":[],\"CalisEczaDepolariStore\":[],\"BankaPosAdi1\":\"\""));
        QVERIFY(!ej.contains("\"DefKurum\"") && !ej.contains("\"CalisEczaDepolari\":"));
    }

    // One text carries many irregularities at once. Key names match in any letter case, unknown
    // keys are skipped whatever they hold, and a value of the wrong kind leaves its member at the
    // constructor value without stopping the members after it.
    void tolerantReading()
    {
        const QByteArray stored =
            "{ \"parabirimi\" : \"USD\", \"PARABIRIMI\":\"EUR\", \"Bilinmeyen\":{\"a\":[1,2]},"
            "\"krmindirim\":4, \"FiyOnHane\":2.5, \"TutarOnHane\":\"3\", \"NewVer\":true,"
            "\"IrsKarHesTipi\":2, \"EFaturaTarih\":null, \"UseOKCCheckedDate\":\"bozuk\","
            "\"SMSFirma\":[7,{\"id\":1,\"kullaniciadi\":\"a\"},\"x\",{\"Id\":2}], \"Yeni\":[] }";
        TProgramParametreleri p;
        TParametreSerializer::FromJson(p, stored, &testKey);
        QCOMPARE(p.ParaBirimi, QStringLiteral("USD")); // the first pair wins
        QCOMPARE(p.KrmIndirim, 4.0);                   // an integer literal for a number
        QCOMPARE(p.FiyOnHane, 0);                      // not a whole number: constructor value
        QCOMPARE(p.TutarOnHane, 0);                    // a text for a number: constructor value
        QVERIFY(p.NewVer);
        QCOMPARE(p.IrsKarHesTipi, ikhtAsagiIc + 1);
        QCOMPARE(p.EFaturaTarih, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        QCOMPARE(p.UseOKCCheckedDate, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        // Of the four array elements, 7 and "x" are not objects and are dropped; the two objects
        // remain in their order.
        QCOMPARE(p.SMSFirma.size(), 2);
        QCOMPARE(p.SMSFirma[0].Id, 1);
        QCOMPARE(p.SMSFirma[0].KullaniciAdi, QStringLiteral("a"));
        QCOMPARE(p.SMSFirma[1].Id, 2);
        QCOMPARE(p.YedekSekli, ysklHepsi); // missing key: constructor value, not the default
    }

    void notJson_data()
    {
        // These texts must be refused as a whole, unlike the single odd values that
        // tolerantReading accepts. "[]" is valid JSON but not an object, and "{} x" has text after
        // a complete object.
        QTest::addColumn<QByteArray>("text");
        // A row with empty data is an error for program parameters. A missing row is not: it gives
        // the defaults, as programDefaultsWithoutRow shows.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut off") << QByteArray("{\"ParaBirimi\":\"TL\"");
        QTest::newRow("trailing text") << QByteArray("{} x");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("bad escape") << QByteArray("{\"a\":\"\\q\"}");
        QTest::newRow("too deep") << QByteArray(200, '[') + QByteArray(200, ']');
    }
    // Loading has to throw and must not fall back to defaults, because a later save would then
    // write those defaults over the damaged row.
    void notJson()
    {
        QFETCH(QByteArray, text);
        StoreData(QStringLiteral("TProgramParametreleri"), text);
        ObjectManager m(*m_connection);
        TProgramParametreleriService service(m);
        QVERIFY_THROWS_EXCEPTION(Exception, service.LoadParametre());
    }

    // --- encrypted members -----------------------------------------------------

    void encryptedMembers()
    {
        // Covers secrets in the model itself and in a nested list. Saving writes an encrypted
        // member as a marker followed by hexadecimal text, and loading through a second manager
        // has to give the plain values back.
        ObjectManager m(*m_connection);
        TEczaneParametreleriService service(m);
        std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
        p->Password = QStringLiteral("İts Şifre!");
        p->UTSToken = QStringLiteral("eyJhbGciOi.token");
        p->MCSigorta.append(TMCSigorta(mckMapfreSigorta, QStringLiteral("kul"), QStringLiteral("sigorta-gizli")));
        service.SaveParametre(*p);

        const QByteArray stored = StoredData(QStringLiteral("TEczaneParametreleri"));
        for (const char *secret : {"ts \\u015eifre", "eyJhbGciOi", "sigorta-gizli"})
            QVERIFY2(!stored.contains(secret), secret);
        QVERIFY(stored.contains("\"Password\":\"\\u0001KPE1:"));
        QVERIFY(stored.contains("\"TPassword\":\"\"")); // empty stays empty, without the marker
        // Secrets are hexadecimal and other letters are escaped, so the whole row is ASCII. The
        // cast to uchar is needed because a plain char may be signed, and a byte above 127 would
        // then count as negative and pass.
        for (const char c : stored)
            QVERIFY(uchar(c) < 128);

        // The key lives in a file of its own that only its owner may read.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(KeyFile()).constData(), &st), 0);
        // The mask removes the file type bits from st_mode and leaves the permissions: read and
        // write for the owner, nothing for group or others.
        QCOMPARE(int(st.st_mode & 0777), 0600);

        // A manager of its own makes the values come from the stored row and not from objects the
        // first manager may hold.
        ObjectManager m2(*m_connection);
        std::unique_ptr<TEczaneParametreleri> back = TEczaneParametreleriService(m2).LoadParametre();
        QCOMPARE(back->Password, p->Password);
        QCOMPARE(back->UTSToken, p->UTSToken);
        QCOMPARE(back->GetMCKurum(mckMapfreSigorta)->KullaniciSifresi, QStringLiteral("sigorta-gizli"));
    }

    // The marker decides how a secret is read. Text without it is taken as it stands; text with it
    // that cannot be decoded gives an empty value, and the rest of the model still loads.
    void plainPredecessorsAndDamagedValues()
    {
        const QString marker = TParametreSerializer::EncryptedMarker();
        // ZZ is not hexadecimal at all. The other value is, but its 36 digits make 18 bytes, which
        // is not a whole number of cipher blocks.
        StoreData(QStringLiteral("TProgramParametreleri"),
                  "{\"EBelgePassword\":\"eski-duz\",\"TurmobAnahtari\":\"\\u0001KPE1:ZZ\","
                  "\"EArsivPortalPassword\":\"\\u0001KPE1:00112233445566778899AABBCCDDEEFF0011\"}");
        ObjectManager m(*m_connection);
        TProgramParametreleriService service(m);
        std::unique_ptr<TProgramParametreleri> p = service.LoadParametre();
        QCOMPARE(p->EBelgePassword, QStringLiteral("eski-duz")); // written before encryption
        QCOMPARE(p->TurmobAnahtari, QString());                  // not the hexadecimal form
        QCOMPARE(p->EArsivPortalPassword, QString());            // not whole blocks

        service.SaveParametre(*p); // the plain value goes encrypted at the next save
        const QByteArray stored = StoredData(QStringLiteral("TProgramParametreleri"));
        QVERIFY(!stored.contains("eski-duz"));
        ObjectManager m2(*m_connection);
        QCOMPARE(TProgramParametreleriService(m2).LoadParametre()->EBelgePassword, QStringLiteral("eski-duz"));
    }

    // Uses a folder of its own, so that loosening the permissions does not spoil the key file the
    // other tests share. The second call has to return the same key, or values encrypted earlier
    // could no longer be read.
    void keyFileOthersMayRead()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("k.key"));
        const QString key = TParametreAnahtari::Key(file);
        QCOMPARE(key.size(), 16);
        QCOMPARE(TParametreAnahtari::Key(file), key); // made once, then read
        // Adding read permission for others is enough to have the key refused, even though the
        // content of the file has not changed.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY_THROWS_EXCEPTION(Exception, TParametreAnahtari::Key(file));
    }

    // --- program parameters ----------------------------------------------------

    void programDefaultsWithoutRow()
    {
        // These defaults come from the service and not from the constructor. A bare model has an
        // empty ParaBirimi and YedekSekli at ysklHepsi; loading without a row gives "TL" and
        // ysklProgGiris.
        ObjectManager m(*m_connection);
        TProgramParametreleriService service(m);
        std::unique_ptr<TProgramParametreleri> p = service.LoadParametre();
        QCOMPARE(p->ParaBirimi, QStringLiteral("TL"));
        QCOMPARE(p->KrmIndirim, 3.5);
        QCOMPARE(p->SMS_FirmaID, smsMobilisim);
        QCOMPARE(p->IrsKarHesTipi, TIrsKarHesTipi(1));
        QCOMPARE(p->YaziciUyarisi, yugYazUyariGelsin);
        QCOMPARE(p->YedekSekli, ysklProgGiris);
        QCOMPARE(p->OkcMaxFisTutari, 4400.0);
        QCOMPARE(RowCount(QStringLiteral("TProgramParametreleri")), 0); // loading does not store
    }

    void programRoundTrip()
    {
        ObjectManager m(*m_connection);
        TProgramParametreleriService service(m);
        std::unique_ptr<TProgramParametreleri> p = service.LoadParametre();
        p->ParaBirimi = QStringLiteral("TL");
        p->DefIl = QStringLiteral("İZMİR");
        // Stored as 0.3, which is not the same double as the sum, so this member is checked in the
        // stored text and not compared with the model after loading.
        p->FiyYuvTabani = 0.1 + 0.2;
        p->OkcMaxFisTutari = 1234.56;
        p->EFaturaKullanimTipi = efktEFinans;
        p->SMSFirma.append(TSMSFirma(smsMobilDev, QStringLiteral("u"), QStringLiteral("p|ş"), QStringLiteral("b"),
                                     QStringLiteral("k"), QStringLiteral("m")));
        service.SaveParametre(*p);
        const QByteArray stored = StoredData(QStringLiteral("TProgramParametreleri"));
        QVERIFY(stored.startsWith("{\"ParaBirimi\":\"TL\","));
        QVERIFY(stored.contains("\"DefIl\":\"\\u0130ZM\\u0130R\""));
        QVERIFY(stored.contains("\"FiyYuvTabani\":0.3,"));

        ObjectManager m2(*m_connection);
        std::unique_ptr<TProgramParametreleri> back = TProgramParametreleriService(m2).LoadParametre();
        QCOMPARE(back->DefIl, p->DefIl);
        QCOMPARE(back->OkcMaxFisTutari, 1234.56);
        QCOMPARE(back->EFaturaKullanimTipi, efktEFinans);
        QVERIFY(back->GetSmsFirma(smsMobilDev));
        QCOMPARE(back->GetSmsFirma(smsMobilDev)->KullaniciSifresi, QStringLiteral("p|ş"));
        // Asking for a firm that is not in the list gives null, so callers have to test the result
        // before using it.
        QCOMPARE(back->GetSmsFirma(smsMobilisim), nullptr);
        QCOMPARE(RowCount(QStringLiteral("TProgramParametreleri")), 1);
    }

    // A stored limit of -1 is replaced by 4400 while loading, but only in memory. The row keeps -1
    // until the model is saved, so loading alone does not change the row.
    void programReceiptLimit()
    {
        StoreData(QStringLiteral("TProgramParametreleri"), "{\"OkcMaxFisTutari\":-1}");
        ObjectManager m(*m_connection);
        TProgramParametreleriService service(m);
        std::unique_ptr<TProgramParametreleri> p = service.LoadParametre();
        QCOMPARE(p->OkcMaxFisTutari, 4400.0);
        QCOMPARE(p->ParaBirimi, QString()); // a stored row: no defaults
        QVERIFY(p->SMSFirma.isEmpty());
        QVERIFY(StoredData(QStringLiteral("TProgramParametreleri")).contains("-1"));
        service.SaveParametre(*p);
        QVERIFY(StoredData(QStringLiteral("TProgramParametreleri")).contains("\"OkcMaxFisTutari\":4400,"));
    }

    // Two workstations load the same state of the row and both save the whole model. The first
    // save succeeds, the second throws, and the row keeps "A": a full save does not silently
    // overwrite another user's work.
    void concurrentSavesConflict()
    {
        // Loading program parameters does not create a row, so one is saved first. Without it both
        // sides would insert a new row, which is a different case from two updates of the same
        // one.
        ObjectManager seed(*m_connection);
        TProgramParametreleriService(seed).SaveParametre(*TProgramParametreleriService(seed).LoadParametre());

        // Declared before the manager that uses it, so the connection is still there when that
        // manager is destroyed.
        auto other = std::make_unique<kalmora::orm::Connection>(
            kalmora::test::connect(m_dbName, QStringLiteral("parametre_other")));
        ObjectManager a(*m_connection);
        ObjectManager b(*other);
        TProgramParametreleriService first(a);
        TProgramParametreleriService second(b);
        std::unique_ptr<TProgramParametreleri> pa = first.LoadParametre();
        std::unique_ptr<TProgramParametreleri> pb = second.LoadParametre();
        pa->DefIl = QStringLiteral("A");
        first.SaveParametre(*pa);
        pb->DefIl = QStringLiteral("B");
        QVERIFY_THROWS_EXCEPTION(EEntityChangedByOthers, second.SaveParametre(*pb));
        QVERIFY(StoredData(QStringLiteral("TProgramParametreleri")).contains("\"DefIl\":\"A\""));
    }

    // --- pharmacy parameters ---------------------------------------------------

    void pharmacyDefaultsStoredOnFirstLoad()
    {
        // Unlike program parameters, pharmacy parameters are written on the first load. Round one
        // checks the defaults as they were built, round two the same values read back from the
        // row, so a default that does not survive storing is noticed.
        ObjectManager m(*m_connection);
        TEczaneParametreleriService service(m);
        std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
        QCOMPARE(RowCount(QStringLiteral("TEczaneParametreleri")), 1);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(p->EczaneAdi, QStringLiteral("Norvik Eczanesi"));
            QCOMPARE(p->EczaciAdi, QStringLiteral("Norvik Eczacısı"));
            QCOMPARE(p->Kdv1, 8.0);
            QCOMPARE(p->Kdv2, 18.0);
            QCOMPARE(p->MuadilOrani, 22);
            QCOMPARE(p->CariHesapTipi, TCariHesapTipi(2));
            QCOMPARE(p->MediClaimKurum, TMCKurumBilgisi(1));
            QCOMPARE(p->ReceteSecTarihTip, -1);
            QCOMPARE(p->ReceteSecTarihPeriyot, -1);
            QVERIFY(p->KrmIskUrunden && p->GuvenlikGetir && p->TevziGetir && p->Renklendir);
            QCOMPARE(p->CalisEczaDepolari.Values(), QList<TCalisilacakEczaDepo>{cedAllianceHealthcare});
            // Holds only while the database has no institution named SGK. defaultCardsResolved
            // saves one, and init does not remove it, so this slot has to run before that one.
            QCOMPARE(p->DefGSSKurumKartID, 0);
            QVERIFY(!p->DestroyExternals);
            // the second round reads the stored row
            ObjectManager again(*m_connection);
            p = TEczaneParametreleriService(again).LoadParametre();
        }
        QVERIFY(StoredData(QStringLiteral("TEczaneParametreleri"))
                    .contains("\"CalisEczaDepolariStore\":[{\"Id\":1}]"));
        QVERIFY(StoredData(QStringLiteral("TEczaneParametreleri")).contains("\"EczaneAdi\":\"Norvik Eczanesi\""));
        QCOMPARE(RowCount(QStringLiteral("TEczaneParametreleri")), 1);
    }

    // Two workstations with the pharmacy window open: each stores only what it changed.
    void pharmacyChangesOfTwoWorkstationsMerge()
    {
        ObjectManager seed(*m_connection);
        TEczaneParametreleriService(seed).LoadParametre(); // the defaults' row
        auto other = std::make_unique<kalmora::orm::Connection>(
            kalmora::test::connect(m_dbName, QStringLiteral("parametre_merge")));
        ObjectManager a(*m_connection);
        ObjectManager b(*other);
        TEczaneParametreleriService first(a);
        TEczaneParametreleriService second(b);
        std::unique_ptr<TEczaneParametreleri> pa = first.LoadParametre();
        // Has to be taken after loading and before the first edit, because SaveChangedMembers
        // finds the changed members by comparing the model with it. A snapshot taken after the
        // edits would show no change.
        const auto loadedA = TEczaneParametreleriService::Snapshot(*pa);

        // The other workstation stores its change first (text, number, secret).
        second.UpdateParametre([](TEczaneParametreleri &p) {
            p.Telefon1 = QStringLiteral("0312 000 00 00");
            p.Kdv6 = 10;
            p.TPassword = QStringLiteral("b-sifre");
        });

        // This one changed other members (text, secret, the wholesaler set) meanwhile, and one of
        // the same: its own value of that one is the last word.
        pa->EczaneAdi = QStringLiteral("Çınar Eczanesi");
        pa->OSPassword = QStringLiteral("a-sifre");
        pa->CalisEczaDepolari.Include(TCalisilacakEczaDepo(3));
        pa->Kdv6 = 12;
        // Only members that differ from the snapshot are written over the current row. Telefon1 is
        // unchanged in pa, so the other side's number stays although pa never saw it; Kdv6 was
        // changed here, so 12 replaces the stored 10.
        first.SaveChangedMembers(loadedA, *pa);

        ObjectManager check(*other);
        std::unique_ptr<TEczaneParametreleri> p = TEczaneParametreleriService(check).LoadParametre();
        QCOMPARE(p->Telefon1, QStringLiteral("0312 000 00 00"));
        QCOMPARE(p->TPassword, QStringLiteral("b-sifre"));
        QCOMPARE(p->EczaneAdi, QStringLiteral("Çınar Eczanesi"));
        QCOMPARE(p->OSPassword, QStringLiteral("a-sifre"));
        QCOMPARE(p->CalisEczaDepolari.Values(),
                 (QList<TCalisilacakEczaDepo>{cedAllianceHealthcare, TCalisilacakEczaDepo(3)}));
        QCOMPARE(p->Kdv6, 12.0);
        // Secrets stay encrypted in the row.
        QVERIFY(!StoredData(QStringLiteral("TEczaneParametreleri")).contains("sifre"));

        // The same window saving again after the other's next change keeps that one too.
        const auto loadedAgain = TEczaneParametreleriService::Snapshot(*pa);
        // pa is not loaded again and does not know this new Telefon2. Since pa still agrees with
        // its second snapshot there, the next save has to leave the stored value alone.
        second.UpdateParametre([](TEczaneParametreleri &p) { p.Telefon2 = QStringLiteral("2"); });
        pa->Fax = QStringLiteral("3");
        first.SaveChangedMembers(loadedAgain, *pa);
        ObjectManager check2(*other);
        p = TEczaneParametreleriService(check2).LoadParametre();
        QCOMPARE(p->Telefon2, QStringLiteral("2"));
        QCOMPARE(p->Fax, QStringLiteral("3"));
        QCOMPARE(p->EczaneAdi, QStringLiteral("Çınar Eczanesi"));
    }

    // Compares the row version as well as the text. Writing the same content again would leave the
    // text equal but could still move the version and cause a conflict for another workstation
    // that has the row loaded.
    void unchangedModelWritesNothing()
    {
        ObjectManager m(*m_connection);
        TEczaneParametreleriService service(m);
        std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
        const auto loaded = TEczaneParametreleriService::Snapshot(*p);
        const QByteArray before = StoredData(QStringLiteral("TEczaneParametreleri"));
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("SELECT ROW_VERSION FROM PARAMETRE WHERE PARAMETRE_ID = 'TEczaneParametreleri'")));
        QVERIFY(q.next());
        const int version = q.value(0).toInt();
        service.SaveChangedMembers(loaded, *p);
        QVERIFY(q.exec(QStringLiteral("SELECT ROW_VERSION FROM PARAMETRE WHERE PARAMETRE_ID = 'TEczaneParametreleri'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), version);
        QCOMPARE(StoredData(QStringLiteral("TEczaneParametreleri")), before);
    }

    // The repeated 5 counts once, and 200 and -1 are dropped as outside the range of the set, so
    // four stored entries become one. The next save writes the reduced list, and an emptied set is
    // written as [] and not left out.
    void wholesalerSet()
    {
        StoreData(QStringLiteral("TEczaneParametreleri"),
                  "{\"CalisEczaDepolariStore\":[{\"Id\":5},{\"Id\":5},{\"Id\":200},{\"Id\":-1}]}");
        ObjectManager m(*m_connection);
        TEczaneParametreleriService service(m);
        std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
        QCOMPARE(p->CalisEczaDepolari.Values(), QList<TCalisilacakEczaDepo>{TCalisilacakEczaDepo(5)});
        service.SaveParametre(*p);
        QVERIFY(StoredData(QStringLiteral("TEczaneParametreleri")).contains("\"CalisEczaDepolariStore\":[{\"Id\":5}],"));
        p->CalisEczaDepolari.Clear();
        service.SaveParametre(*p);
        QVERIFY(StoredData(QStringLiteral("TEczaneParametreleri")).contains("\"CalisEczaDepolariStore\":[],"));
    }

    void defaultCardsResolved()
    {
        ObjectManager seed(*m_connection);
        auto sgkNew = std::make_unique<TKurum>();
        // Save takes over the unique_ptr, so a plain pointer is kept beforehand to read the id
        // afterwards. It is used only while the seed manager is alive.
        auto *sgk = sgkNew.get();
        sgk->SetKod(QStringLiteral("K-SGK"));
        sgk->SetAdi(QStringLiteral("SGK"));
        seed.Save(std::move(sgkNew));
        const int sgkId = sgk->Id();

        // The first load finds the institution named SGK.
        {
            ObjectManager m(*m_connection);
            std::unique_ptr<TEczaneParametreleri> p = TEczaneParametreleriService(m).LoadParametre();
            QCOMPARE(p->DefGSSKurumKartID, sgkId);
            QVERIFY(p->DefGSSKurumKart);
            QCOMPARE(p->DefGSSKurumKart->Adi(), QStringLiteral("SGK"));
            p->DefKurumID = sgkId;
            p->DefEczDepoID = 999999; // a card that no longer exists
            TEczaneParametreleriService(m).SaveParametre(*p);
        }
        // Loaded as the application manager does: the model owns what it resolved.
        ObjectManager notOwning(*m_connection, false);
        std::unique_ptr<TEczaneParametreleri> p;
        {
            // The service ends with this block while the model lives on, so the checks below show
            // that the loaded model does not depend on it.
            TEczaneParametreleriService service(notOwning);
            p = service.LoadParametre();
        }
        QVERIFY(p->DestroyExternals);
        QVERIFY(p->DefKurum);
        // Both ids name the same institution and resolve to the same object. With two members
        // pointing at it, the model has to free it only once.
        QCOMPARE(p->DefKurum, p->DefGSSKurumKart); // one object, freed once with the model
        QCOMPARE(p->DefEczDepo, nullptr);
        // The id of a card that cannot be found is kept although its pointer is null, so saving
        // the model again would not lose the reference.
        QCOMPARE(p->DefEczDepoID, 999999);
        QCOMPARE(p->DefDoktor, nullptr);
        // The card has been detached from the manager, leaving the model as its only owner.
        QVERIFY(!notOwning.IsAttached(p->DefKurum));
        p.reset();
    }

    void trackingAddresses()
    {
        QStringList lines;
        for (int i = 0; i < 42; ++i)
            lines << QStringLiteral("https://adres/%1").arg(i);
        lines[0] = QStringLiteral("ADRES GUNCELLE");
        m_reloads = 0;
        ObjectManager m(*m_connection);
        TEczaneParametreleriService service(m);
        // The last address is element 41, so a list of 41 lines is one short. It has to be refused
        // before anything is stored: no row appears, not even the one with the defaults, and the
        // hook stays silent.
        QVERIFY_THROWS_EXCEPTION(EListError, service.ITSAdresGuncelle(lines.mid(0, 41)));
        QCOMPARE(RowCount(QStringLiteral("TEczaneParametreleri")), 0);
        QCOMPARE(m_reloads, 0);

        service.ITSAdresGuncelle(lines);
        QCOMPARE(m_reloads, 1);
        ObjectManager m2(*m_connection);
        std::unique_ptr<TEczaneParametreleri> p = TEczaneParametreleriService(m2).LoadParametre();
        QCOMPARE(p->Dogrulama, lines[1]);
        QCOMPARE(p->MedulaWeb2, lines[9]);
        QCOMPARE(p->EOSID, lines[11]);
        QCOMPARE(p->EOSPassword, lines[13]);
        QCOMPARE(p->DeaktivasyonIptal, lines[21]);
        QCOMPARE(p->ItsLoginUrl, lines[40]);
        QCOMPARE(p->ItsBaseUrl, lines[41]);
        QCOMPARE(p->BaseUrl, QString()); // device-tracking lines untouched

        // This update accepts a shorter list. Thirty lines end at element 29, so members belonging
        // to later lines keep their value, as do the addresses set by the previous call.
        TEczaneParametreleriService(m2).UTSAdresGuncelle(lines.mid(0, 30));
        QCOMPARE(m_reloads, 2);
        ObjectManager m3(*m_connection);
        p = TEczaneParametreleriService(m3).LoadParametre();
        QCOMPARE(p->BaseUrl, lines[22]);
        QCOMPARE(p->TuketicidenIadeAlmaBildirimEssizKimlik, lines[29]);
        QCOMPARE(p->TuketicidenIadeAlmaIptalBildirim, QString()); // line 30 was not in the list
        QCOMPARE(p->AlmakIstemiyorum, QString());
        QCOMPARE(p->Dogrulama, lines[1]);
    }

    // --- e-document parameters -------------------------------------------------

    void eDocumentRows()
    {
        {
            // The first load of each e-document model creates its row with an empty value. The
            // content is stored as bare bytes and not as JSON, so empty is a valid state here,
            // unlike in notJson.
            ObjectManager m(*m_connection);
            QVERIFY(TEFaturaParametreleriService(m).LoadParametre()->Xslt.isEmpty());
            QVERIFY(TEArsivParametreleriService(m).LoadParametre()->Xslt.isEmpty());
            QVERIFY(TEArsivImzaParametreleriService(m).LoadParametre()->Imza.isEmpty());
            QVERIFY(TEFaturaLogoParametreleriService(m).LoadParametre()->Logo.isEmpty());
        }
        for (const char *id : {"TEFaturaParametreleri", "TEArsivParametreleri", "TEArsivImzaParametreleri",
                               "TEFaturaLogoParametreleri"}) {
            QCOMPARE(RowCount(QString::fromLatin1(id)), 1);
            QCOMPARE(StoredData(QString::fromLatin1(id)), QByteArray());
        }

        // 100 KiB of binary data. The factor is odd, so each run of 256 bytes holds every byte
        // value once, including NUL and those above 127; storing the picture as text anywhere on
        // the way would damage it. The largest product, about 811 million, still fits in an int.
        QByteArray logo(100 * 1024, '\0');
        for (int i = 0; i < logo.size(); ++i)
            logo[i] = char((i * 7919) & 0xff);
        ObjectManager m(*m_connection);
        TEFaturaLogoParametreleriService logoService(m);
        std::unique_ptr<TEFaturaLogoParametreleri> model = logoService.LoadParametre();
        model->Logo = logo;
        logoService.SaveParametre(*model);
        // Built directly and not loaded first. Saving it has to replace the content of the row
        // that the loads above created.
        TEArsivParametreleri arsiv;
        arsiv.Xslt = "<xsl:stylesheet/>";
        TEArsivParametreleriService(m).SaveParametre(arsiv);
        TEFaturaParametreleri fatura; // clearing one style sheet leaves the other
        TEFaturaParametreleriService(m).SaveParametre(fatura);

        ObjectManager fresh(*m_connection);
        QCOMPARE(TEFaturaLogoParametreleriService(fresh).LoadParametre()->Logo, logo);
        QCOMPARE(TEArsivParametreleriService(fresh).LoadParametre()->Xslt, QByteArray("<xsl:stylesheet/>"));
        QCOMPARE(TEFaturaParametreleriService(fresh).LoadParametre()->Xslt, QByteArray());
    }

    // With no row present, saving has to insert one by itself. The signature picture arrives in
    // the column byte for byte, without quotes or escapes.
    void eDocumentSavedBeforeFirstLoad()
    {
        TEArsivImzaParametreleri imza;
        imza.Imza = "JPEG";
        ObjectManager m(*m_connection, false);
        TEArsivImzaParametreleriService(m).SaveParametre(imza);
        QCOMPARE(StoredData(QStringLiteral("TEArsivImzaParametreleri")), QByteArray("JPEG"));
        QCOMPARE(RowCount(QStringLiteral("TEArsivImzaParametreleri")), 1);
    }
};

// Runs with a QCoreApplication, so the tests need no display. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestParametre)
#include "tst_parametre.moc"
