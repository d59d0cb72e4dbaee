/*
 * Builds Firebird databases for the transfer tests by writing one SQL script and running it
 * through isql-fb. The public builders differ only in the target, the credentials and the extra
 * rows they ask for; they all end in olustur, which puts the script together, runs it and turns a
 * failure into std::runtime_error. Each calls firebirdKilitKlasoru first, because the child
 * process takes its lock folder from this process's environment. firebirdSunucusu stands apart: it
 * only reads the state of a server that is already running.
 */
#include "tests/harness/FbFixture.h"

#include "tests/harness/RunFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace kalmora::test {

namespace {

// The folder macro must be a string literal, since it is joined to "/" at compile time. A script
// that cannot be opened throws, so a database is never built with one silently left out.
QByteArray oku(const QString &aAd)
{
    QFile f(QStringLiteral(KALMORA_FB_FIXTURE_DIR "/") + aAd);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + f.fileName().toStdString());
    return f.readAll();
}

// Volume rows made by the engine itself (one block per table), so that a
// large database is built in seconds.
QByteArray hacimSatirlari(int aHacim)
{
    // SET TERM moves the statement end to ^, so that the semicolons inside the block do not cut it
    // apart. With aHacim = 5, i runs 0 to 4: products 1000 to 1004, movements 1000 to 1199 (i * 40
    // + j + 1000, unique because j stays below 40) and patients 1000 to 1002, where MOD(i, 5) < 3.
    // The barcode is '869' and ten padded digits, 13 in all.
    return QStringLiteral(
               "SET TERM ^ ;\n"
               "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE j INTEGER; BEGIN\n"
               "  WHILE (i < %1) DO BEGIN\n"
               "    INSERT INTO \"STOK\" (\"ID\", \"BARKOD1\", \"URUNADI\", \"URUNGRUPID\", \"KDVORANI\", \"KARORANI\", \"ICADEDI\", \"RAFMEVCUDU\", \"DURUM\", \"NOTLAR\")\n"
               "      VALUES (:i + 1000, '869' || LPAD(:i, 10, '0'), 'ÜRÜN ' || :i, 100, 2, 25.5, 1, MOD(:i, 7) - 2, 1, 'not ' || :i);\n"
               "    j = 0;\n"
               "    WHILE (j < 40) DO BEGIN\n"
               "      INSERT INTO \"STOKHAR\" (\"ID\", \"ISLEMYERI\", \"ISLEMTARIHI\", \"ISLEMNO\", \"URUNKARTID\", \"CARIKARTID\", \"RAFAGIRENCIKAN\", \"FIYAT\", \"ACIKLAMA\")\n"
               "        VALUES (:i * 40 + :j + 1000, IIF(MOD(:j, 3) = 0, 11, 23), DATEADD(:j DAY TO DATE '2021-01-01'), :j, :i + 1000, 7, 1, 10.25, 'hareket');\n"
               "      j = j + 1;\n"
               "    END\n"
               "    IF (MOD(:i, 5) < 3) THEN\n"
               "      INSERT INTO \"HASTA\" (\"ID\", \"KODU\", \"ADI\", \"SADI\", \"CARIKARTID\", \"DURUM\", \"TCKIMNO\")\n"
               "        VALUES (:i + 1000, 'H' || :i, 'HASTA', 'SOYAD ' || :i, -1, 1, LPAD(:i, 11, '0'));\n"
               "    i = i + 1;\n"
               "  END\n"
               "END^\n"
               "SET TERM ; ^\n"
               "COMMIT;\n")
        .arg(aHacim)
        .toUtf8();
}

// The benchmark's move-over rows (FbFixture.h), made by the engine itself.
QByteArray tasinmaSatirlari()
{
    // Rows refer to each other by computed ids, so a changed start or count must be changed in
    // every block that uses it: prescription 100000 + i names patient 20000 + MOD(i, 2000), and
    // the last loop's lines name prescription 100000 + MOD(i, 20000), which gives the first 8,000
    // three lines and the others two. The first 2,000 prescriptions go back MOD(i, gun) days, at
    // most gun - 1, and so stay in the current month: on the 15th, i = 17 gives the 13th.
    return QByteArrayLiteral(
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE j INTEGER; DECLARE gun INTEGER; BEGIN\n"
        "  gun = EXTRACT(DAY FROM CURRENT_DATE);\n"
        "  WHILE (i < 5000) DO BEGIN\n"
        "    INSERT INTO \"STOK\" (\"ID\", \"BARKOD1\", \"URUNADI\", \"URUNGRUPID\", \"KDVORANI\", \"KARORANI\", \"ICADEDI\", \"RAFMEVCUDU\", \"DURUM\")\n"
        "      VALUES (:i + 10000, '868' || LPAD(:i, 10, '0'), 'ÜRÜN ' || :i, 100, 2, 25, 1, MOD(:i, 9), 1);\n"
        "    INSERT INTO \"STOKHAR\" (\"ID\", \"ISLEMYERI\", \"ISLEMTARIHI\", \"ISLEMNO\", \"URUNKARTID\", \"CARIKARTID\", \"RAFAGIRENCIKAN\", \"FIYAT\")\n"
        "      VALUES (:i + 100000, 11, DATE '2022-01-03', :i, :i + 10000, 40000, 5, 10.25 + MOD(:i, 50));\n"
        "    INSERT INTO \"STOKCARI\" (\"ID\", \"KARTID\", \"ISLEMYERI\", \"ISLEMTARIHI\", \"GIRENBORCFIYATMIKTAR\")\n"
        "      VALUES (:i + 10000, :i + 10000, 1, DATE '2022-01-03', 14.5 + MOD(:i, 50));\n"
        "    IF (MOD(:i, 5) = 0) THEN BEGIN\n"
        "      j = 0;\n"
        "      WHILE (j < 5) DO BEGIN\n"
        "        INSERT INTO \"STK_SERI\" (\"ID\", \"STOKKARTID\", \"BARKOD\", \"SERINO\", \"MIADTARIHI\", \"PARTINO\", \"DURUM\", \"ISMIAD\", \"ISGECICI\")\n"
        "          VALUES (:i * 5 + :j + 10000, :i + 10000, '868' || LPAD(:i, 10, '0'), '', DATEADD(:j MONTH TO DATE '2027-01-31'), '', 0, 1, 0);\n"
        "        j = j + 1;\n"
        "      END\n"
        "    END\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 100) DO BEGIN\n"
        "    INSERT INTO \"CARI\" (\"ID\", \"HESKODU\", \"CARIHESAPTIPI\", \"HESUNVANI\", \"DURUM\")\n"
        "      VALUES (:i + 40000, 'C' || :i, 1 + MOD(:i, 5), 'DEPO ' || :i, 1);\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 50) DO BEGIN\n"
        "    INSERT INTO \"CARI\" (\"ID\", \"HESKODU\", \"CARIHESAPTIPI\", \"HESUNVANI\", \"DURUM\")\n"
        "      VALUES (:i + 41000, 'K' || :i, 2, 'KURUM ' || :i, 1);\n"
        "    INSERT INTO \"KURUM\" (\"ID\", \"CARIKARTID\", \"HASTATIPI\") VALUES (:i + 50000, :i + 41000, MOD(:i, 3));\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 300) DO BEGIN\n"
        "    INSERT INTO \"DOKTOR\" (\"ID\", \"KODU\", \"ADI\", \"SADI\", \"CARIKARTID\", \"DURUM\")\n"
        "      VALUES (:i + 30000, 'D' || :i, 'DOKTOR', 'ÇELİK ' || :i, -1, 1);\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 2000) DO BEGIN\n"
        "    INSERT INTO \"HASTA\" (\"ID\", \"KODU\", \"ADI\", \"SADI\", \"CARIKARTID\", \"DURUM\", \"TCKIMNO\", \"DOGUMTAR\")\n"
        "      VALUES (:i + 20000, 'H' || :i, 'HASTA', 'ŞAHİN ' || :i, -1, 1, LPAD(:i + 20000, 11, '1'), IIF(MOD(:i, 15) = 0, NULL, DATEADD(-:i DAY TO DATE '1990-06-01')));\n"
        "    IF (:i < 1500) THEN\n"
        "      INSERT INTO \"CARIBKY\" (\"ID\", \"CARIKARTID\", \"DEVIRBORC\") VALUES (:i + 20000, 40000 + MOD(:i, 100), 12.5 + :i);\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 20000) DO BEGIN\n"
        "    INSERT INTO \"RECKART\" (\"ID\", \"RECTARIHI\", \"ISLEMTARIHI\", \"FATURAID\", \"HASTAKARTID\", \"DOKTORKARTID\", \"KURUMKARTID\",\n"
        "        \"SGKISLEMNO\", \"ISSGK\", \"TCKIMNO\", \"TESLIMTCKIMNO\", \"HASTATIPI\", \"KAPSAMTURU\", \"RECETETIPI\", \"ECZODEMETUTAR\")\n"
        "      VALUES (:i + 100000, IIF(:i < 2000, DATEADD(-MOD(:i, :gun) DAY TO CURRENT_DATE), DATEADD(-:i DAY TO DATE '2024-12-31')),\n"
        "        IIF(:i < 2000, DATEADD(-MOD(:i, :gun) DAY TO CURRENT_DATE), DATEADD(-:i DAY TO DATE '2024-12-31')), IIF(:i < 2000, -1, 1),\n"
        "        20000 + MOD(:i, 2000), 30000 + MOD(:i, 300), 50000 + MOD(:i, 50), 'SGK' || :i, 1, LPAD(:i, 11, '2'), LPAD(:i, 11, '2'), 1, 1, 0, 5);\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 48000) DO BEGIN\n"
        "    INSERT INTO \"STOKHAR\" (\"ID\", \"ISLEMYERI\", \"ISLEMTARIHI\", \"ISLEMNO\", \"URUNKARTID\", \"RAFAGIRENCIKAN\", \"DEPOYAGIRENCIKAN\", \"FIYAT\")\n"
        "      VALUES (:i + 200000, 23, CURRENT_DATE, 100000 + MOD(:i, 20000), 10000 + MOD(:i * 7, 5000), 1, 0, 20.5);\n"
        "    i = i + 1;\n"
        "  END\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n");
}

// Makes an SQL string literal by doubling the quotes inside: /tmp/a'b becomes '/tmp/a''b'. It
// works on a copy because replace changes the string in place.
QString tirnakla(const QString &aYol)
{
    QString s = aYol;
    return u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

void firebirdKilitKlasoru()
{
    static std::once_flag once;
    // Static, so that the folder lasts until the process ends and is then removed with its
    // contents.
    static std::unique_ptr<QTemporaryDir> klasor;
    // If the body throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        // A folder already chosen in the environment is kept; an empty value counts as none.
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            return;
        klasor = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("kalmora-fbtest-XXXXXX")));
        if (!klasor->isValid())
            throw std::runtime_error("no lock folder");
        qputenv("FIREBIRD_LOCK", QFile::encodeName(klasor->path()));
    });
}

namespace {
// Declared ahead because the builders below call it before its definition. The default arguments
// stand only here and may not be repeated there.
void olustur(const QString &aHedef, const QString &aKimlik, const QString &aDosya, int aHacim,
             const QStringList &aEkler = {}, bool aTasinma = false);
}

void eskiProgramTasinmaVeritabani(const QString &aDosya)
{
    firebirdKilitKlasoru();
    if (QFileInfo::exists(aDosya))
        throw std::runtime_error("database exists: " + aDosya.toStdString());
    olustur(tirnakla(QFileInfo(aDosya).absoluteFilePath()), QStringLiteral("USER 'SYSDBA'"), aDosya, 0, {}, true);
}

void eskiProgramVeritabani(const QString &aDosya, int aHacim)
{
    firebirdKilitKlasoru();
    if (QFileInfo::exists(aDosya))
        throw std::runtime_error("database exists: " + aDosya.toStdString());
    olustur(tirnakla(QFileInfo(aDosya).absoluteFilePath()), QStringLiteral("USER 'SYSDBA'"), aDosya, aHacim);
}

void eskiProgramVeritabani(const QString &aDosya, const QStringList &aEkBetikler)
{
    firebirdKilitKlasoru();
    if (QFileInfo::exists(aDosya))
        throw std::runtime_error("database exists: " + aDosya.toStdString());
    olustur(tirnakla(QFileInfo(aDosya).absoluteFilePath()), QStringLiteral("USER 'SYSDBA'"), aDosya, 0, aEkBetikler);
}

void eskiProgramVeritabaniSunucuda(const QString &aSunucu, const QString &aSifre, const QString &aDosya)
{
    firebirdKilitKlasoru();
    olustur(tirnakla(aSunucu + u':' + aDosya), QStringLiteral("USER 'SYSDBA' PASSWORD %1").arg(tirnakla(aSifre)), aDosya, 0);
}

TFbSunucu firebirdSunucusu()
{
    TFbSunucu s;
    QFile f(findRunFile(qEnvironmentVariable("KALMORA_TEST_FBSTATE"), QStringLiteral("fbserver.json")));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return s;
    // Text that is not valid JSON gives an empty object, hence port 0 and no password, and Valid
    // stays false.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    s.Root = o.value(QStringLiteral("root")).toString();
    s.Port = o.value(QStringLiteral("port")).toInt();
    s.Password = o.value(QStringLiteral("password")).toString();
    s.Pid = o.value(QStringLiteral("pid")).toInteger();
    s.Valid = s.Port > 0 && !s.Password.isEmpty();
    return s;
}

namespace {
void olustur(const QString &aHedef, const QString &aKimlik, const QString &aDosya, int aHacim,
             const QStringList &aEkler, bool aTasinma)
{
    Q_UNUSED(aDosya);
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        throw std::runtime_error("isql-fb not found (firebird3.0-utils)");
    QTemporaryFile betik;
    if (!betik.open())
        throw std::runtime_error("no script file");
    // The first statement may carry the server's password, so only the owner may read the script.
    betik.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The two-argument arg fills both places in one pass, so a %1 or %2 within a path or password
    // is left alone.
    betik.write(QStringLiteral("CREATE DATABASE %1 %2 PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254;\n")
                    .arg(aHedef, aKimlik)
                    .toUtf8());
    // These come before the generated rows, whose INSERTs need their tables to exist.
    betik.write(oku(QStringLiteral("EskiProgram.sql")));
    betik.write(oku(QStringLiteral("EskiProgramVeri.sql")));
    betik.write(oku(QStringLiteral("EskiProgramKartlar.sql")));
    for (const QString &ek : aEkler)
        betik.write(oku(ek));
    // No caller asks for both volume and move-over rows. Their ids would meet: from aHacim = 2476
    // on, the volume movements reach id 100000, where the move-over's movements start.
    if (aHacim > 0)
        betik.write(hacimSatirlari(aHacim));
    if (aTasinma)
        betik.write(tasinmaSatirlari());
    // Closing flushes the buffered text before isql reads it; the file itself stays until betik
    // goes out of scope.
    betik.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -b stops at the first failing statement with a non-zero exit code, which the check below
    // relies on. -ch UTF8 matches the script's encoding, and the engine converts the text to the
    // database's WIN1254.
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                   QStringLiteral("-i"), betik.fileName()});
    // Also covers an isql that could not start or ran past 15 minutes; kill ends one still
    // running. The merged channels put its error text into the exception.
    if (!p.waitForFinished(15 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        throw std::runtime_error("isql-fb failed: " + p.readAll().toStdString());
    }
}
} // namespace

} // namespace kalmora::test
