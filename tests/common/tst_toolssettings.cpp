/*
 * Checks the Tools helpers that keep settings, texts, barcodes and zip archives on disk, by
 * letting them work on real files and comparing the outcome with expected values or raw bytes. The
 * small functions at the top prepare input files and fetch results, and the test slots call Tools
 * in between. The slots share one temporary folder, and initTestCase points the XDG variables into
 * it before the first test, so lookups of the user's folders land there too. Qt Test runs the
 * slots in the order of their declaration, and some file names made by one slot are met again in a
 * later one.
 */
#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a comparison proves
// that the file exists only when the expected content isn't empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes missing parent folders and replaces earlier content. A failed open or a short write ends
// the whole run through qFatal instead of failing one test, since the checks that follow would
// mean nothing without their input.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Turns the Unicode literals of the tests into the bytes expected on disk. In Windows-1254 a
// letter such as "ğ" takes one byte, where UTF-8 takes two, so a file written in the wrong
// encoding shows up in a byte comparison.
QByteArray cp1254(const QString &text) { return TextCodec::toWindows1254(text); }

// Builds a zip archive with the given entries (a name ending in "/" is a folder).
void makeZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries)
{
    // QVERIFY and QCOMPARE return from the function they stand in. A failure here marks the
    // running test as failed and leaves makeZip early, but the calling slot still goes on with its
    // next statement.
    int error = 0;
    // ZIP_CREATE allows a path that has no archive yet, and ZIP_TRUNCATE drops the entries of one
    // that is already there.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(z);
    for (const auto &[name, data] : entries) {
        // A folder entry has no content, so the second half of such a pair is ignored.
        if (name.endsWith('/')) {
            QVERIFY(zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8) >= 0);
            continue;
        }
        // libzip reads the buffer at close time: keep a copy alive until then.
        auto *copy = static_cast<char *>(malloc(size_t(data.size()) + 1));
        // The extra byte in the allocation keeps its size above zero. For empty data malloc(0) may
        // return null, which would look like a failed allocation.
        memcpy(copy, data.constData(), size_t(data.size()));
        // The last argument, 1, hands the buffer over to libzip, which releases it with free(). It
        // therefore has to come from malloc and must not be freed here.
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
        QVERIFY(src);
        QVERIFY(zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // The entries are written to disk at this point, so the archive can be read by Tools only
    // after this call has succeeded.
    QCOMPARE(zip_close(z), 0);
}

} // namespace

// One object runs all the slots, so what a test leaves in m_dir is still there for the tests after
// it. Moving a slot or reusing a file name can change what a later one finds.
class TestToolsSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test doesn't run a slot ending in _data as a test. It calls it to fill the table for the
    // slot of the same name without that ending, which then runs once per row.
    void iniRoundTrip_data();
    void iniRoundTrip();
    void iniReadsExistingFile_data();
    void iniReadsExistingFile();
    void iniWriteKeepsLayout();
    void iniMissingGivesEmpty();
    void iniWriteFailures();
    void programAyarIni();
    void printerNames();
    void localSettings();
    void localSettingsKeyPath();
    void textFiles();
    void rkBarcodeFile_data();
    void rkBarcodeFile();
    void readOnlyAttribute();
    void programDataPath();
    void zipRoundTrip();
    void zipFailures_data();
    void zipFailures();
    void xlsxFile();
    void countFiles_data();
    void countFiles();
    void drives();

private:
    // Created with the test object and removed from disk, with its content, when that object is
    // destroyed.
    QTemporaryDir m_dir;
};

// Qt Test calls this before the other slots. The variables have to be set before Tools first asks
// for the user's folders, and programAyarIni, printerNames and programDataPath expect exactly the
// "config" and "data" folders named here.
void TestToolsSettings::initTestCase()
{
    // The user's configuration folder of this run only, so parallel runs never meet.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
}

// Nothing to do, as m_dir removes the files by itself.
void TestToolsSettings::cleanupTestCase() {}

void TestToolsSettings::iniRoundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("ascii") << QStringLiteral("Settings") << QStringLiteral("Ip") << QStringLiteral("192.168.1.5")
                           << QByteArray("Ip=192.168.1.5");
    QTest::newRow("turkish value") << QStringLiteral("Settings") << QStringLiteral("PrinterName")
                                   << QStringLiteral("Güneş Eczanesi Yazıcısı")
                                   << cp1254(QStringLiteral("PrinterName=Güneş Eczanesi Yazıcısı"));
    QTest::newRow("turkish section and key") << QStringLiteral("Yazıcılar") << QStringLiteral("İlaçÇıktısı")
                                             << QStringLiteral("ŞĞÜÖÇİığüşöç €")
                                             << cp1254(QStringLiteral("İlaçÇıktısı=ŞĞÜÖÇİığüşöç €"));
    // Qt treats a null and an empty QString as equal, so this row passes whichever of the two
    // ReadIni returns. The key must still be written, as "Bos=".
    QTest::newRow("empty value") << QStringLiteral("Settings") << QStringLiteral("Bos") << QString()
                                 << QByteArray("Bos=");
}

void TestToolsSettings::iniRoundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    // The row name becomes the file name, for example "roundtrip/ascii.ini". Each row thus starts
    // without a file, which the comparison of the whole content below depends on.
    const QString path = m_dir.filePath(QStringLiteral("roundtrip/%1.ini").arg(QTest::currentDataTag()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    Tools::WriteIni(path, section, key, value);
    QCOMPARE(Tools::ReadIni(path, section, key), value);
    QCOMPARE(readFile(path), cp1254(u'[' + section + u']') + "\r\n" + line + "\r\n");
}

void TestToolsSettings::iniReadsExistingFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << QStringLiteral("Settings") << QStringLiteral("Ip") << QStringLiteral("10.0.0.7");
    QTest::newRow("case of section and key") << QStringLiteral("SETTINGS") << QStringLiteral("port")
                                             << QStringLiteral("8181");
    QTest::newRow("blanks around") << QStringLiteral("Settings") << QStringLiteral("Bosluklu")
                                   << QStringLiteral("değer ile");
    // The quotes are taken off, and the blanks inside them stay, unlike the unquoted blanks of the
    // row above.
    QTest::newRow("quoted") << QStringLiteral("Settings") << QStringLiteral("Tirnakli")
                            << QStringLiteral(" içinde boşluk ");
    QTest::newRow("turkish names") << QStringLiteral("Yazıcı") << QStringLiteral("Adı") << QStringLiteral("Çıktı");
    QTest::newRow("equals in value") << QStringLiteral("Yazıcı") << QStringLiteral("Formul")
                                     << QStringLiteral("a=b");
    // The file holds "Tekrar=ilk" and then "tekrar=ikinci". Keys match whatever their case, so
    // these two are duplicates and the upper one counts.
    QTest::newRow("first duplicate wins") << QStringLiteral("Yazıcı") << QStringLiteral("Tekrar")
                                          << QStringLiteral("ilk");
    QTest::newRow("commented key") << QStringLiteral("Settings") << QStringLiteral("Gizli") << QString();
    // "Adı" exists, but under "[Yazıcı]". The search has to stop at the end of the requested
    // section, or this row would give "Çıktı".
    QTest::newRow("key of other section") << QStringLiteral("Settings") << QStringLiteral("Adı") << QString();
}

void TestToolsSettings::iniReadsExistingFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = m_dir.filePath(QStringLiteral("existing.ini"));
    // One content serves all the rows. It mixes in a line ended by LF alone, blanks around a key
    // and inside section brackets, a commented key and an empty line, so a change here can affect
    // several rows.
    writeFile(path, cp1254(QStringLiteral("; ayarlar\r\n"
                                          "[Settings]\r\n"
                                          "Ip=10.0.0.7\r\n"
                                          "Port=8181\n"
                                          "  Bosluklu  =   değer ile   \r\n"
                                          "Tirnakli=\" içinde boşluk \"\r\n"
                                          ";Gizli=1\r\n"
                                          "\r\n"
                                          " [ Yazıcı ] \r\n"
                                          "Adı=Çıktı\r\n"
                                          "Formul=a=b\r\n"
                                          "Tekrar=ilk\r\n"
                                          "tekrar=ikinci\r\n")));
    QCOMPARE(Tools::ReadIni(path, section, key), value);
}

// A write touches only its own line; other lines, comments and order stay.
void TestToolsSettings::iniWriteKeepsLayout()
{
    const QString path = m_dir.filePath(QStringLiteral("layout.ini"));
    writeFile(path, cp1254(QStringLiteral("; başlık\r\n"
                                          "[Settings]\r\n"
                                          "Ip=1.1.1.1\r\n"
                                          "Port=8181\r\n"
                                          "\r\n"
                                          "[Diğer]\r\n"
                                          "Anahtar=Değer\r\n")));
    // Section and key are found despite their different case. The line takes the new spelling,
    // "Ip" becoming "IP", while the header stays "[Settings]".
    Tools::WriteIni(path, QStringLiteral("settings"), QStringLiteral("IP"), QStringLiteral("2.2.2.2"));
    // A new key joins the end of its section: after "Port" and before the empty line, not after
    // that line.
    Tools::WriteIni(path, QStringLiteral("Settings"), QStringLiteral("Yeni"), QStringLiteral("ğ"));
    // A section that doesn't exist yet is added at the end of the file, with no empty line before
    // it.
    Tools::WriteIni(path, QStringLiteral("Üçüncü"), QStringLiteral("Son"), QStringLiteral("ş"));
    QCOMPARE(readFile(path), cp1254(QStringLiteral("; başlık\r\n"
                                                   "[Settings]\r\n"
                                                   "IP=2.2.2.2\r\n"
                                                   "Port=8181\r\n"
                                                   "Yeni=ğ\r\n"
                                                   "\r\n"
                                                   "[Diğer]\r\n"
                                                   "Anahtar=Değer\r\n"
                                                   "[Üçüncü]\r\n"
                                                   "Son=ş\r\n")));
}

void TestToolsSettings::iniMissingGivesEmpty()
{
    const QString missing = m_dir.filePath(QStringLiteral("yok/yok.ini"));
    QCOMPARE(Tools::ReadIni(missing, QStringLiteral("Settings"), QStringLiteral("Ip")), QString());
    // Reading must not create the file as a side effect.
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(Tools::ReadIni(QString(), QStringLiteral("Settings"), QStringLiteral("Ip")), QString());
    // A folder in place of the file counts as missing and gives an empty value, where
    // ReadTextFromFile throws in the same case.
    QCOMPARE(Tools::ReadIni(m_dir.path(), QStringLiteral("Settings"), QStringLiteral("Ip")), QString());
}

void TestToolsSettings::iniWriteFailures()
{
    // A plain file where a folder would be needed, so nothing can be created below it. The slots
    // textFiles and xlsxFile later use paths under the same "dosya" for their own failures, so it
    // should stay a file.
    const QString blocker = m_dir.filePath(QStringLiteral("dosya"));
    writeFile(blocker, "x");
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::WriteIni(blocker + QStringLiteral("/alt.ini"), QStringLiteral("S"),
                                                        QStringLiteral("K"), QStringLiteral("V")));
    QVERIFY_THROWS_EXCEPTION(Exception,
                             Tools::WriteIni(QString(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V")));

    const QString locked = m_dir.filePath(QStringLiteral("kilitli.ini"));
    writeFile(locked, "[S]\r\nK=eski\r\n");
    Tools::MakeFileReadOnly(locked);
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::WriteIni(locked, QStringLiteral("S"), QStringLiteral("K"),
                                                        QStringLiteral("yeni")));
    // A refused write must leave the old content whole, not cut short or half replaced.
    QCOMPARE(readFile(locked), QByteArray("[S]\r\nK=eski\r\n"));
}

void TestToolsSettings::programAyarIni()
{
    const QString setFolder = m_dir.filePath(QStringLiteral("config/Kalmora"));
    // Starts from nothing, so that the first read shows both the empty result and that reading
    // alone makes the folder.
    QDir(setFolder).removeRecursively();
    QCOMPARE(Tools::ReadProgramAyarIni(QStringLiteral("Ip")), QString());
    QVERIFY(QFileInfo(setFolder).isDir());

    Tools::WriteProgramAyarIni(QStringLiteral("Ip"), QStringLiteral("  192.168.1.5 "));
    Tools::WriteProgramAyarIni(QStringLiteral("Port"), QStringLiteral("8181"));
    QCOMPARE(Tools::ReadProgramAyarIni(QStringLiteral("Ip")), QStringLiteral("192.168.1.5"));
    QCOMPARE(Tools::ReadProgramAyarIni(QStringLiteral("Port")), QStringLiteral("8181"));
    // The blanks around the address are missing in the file itself, so they are trimmed no later
    // than the write, not just on reading.
    QCOMPARE(readFile(setFolder + QStringLiteral("/ProgramAyar.ini")),
             QByteArray("[Settings]\r\nIp=192.168.1.5\r\nPort=8181\r\n"));
}

void TestToolsSettings::printerNames()
{
    const QString folder = m_dir.filePath(QStringLiteral("config/Kalmora/YazıcıAyar"));
    QDir(folder).removeRecursively();
    QCOMPARE(Tools::ReadPrinterName(QStringLiteral("PrinterName")), QString());
    QVERIFY(QFileInfo(folder).isDir());

    Tools::WritePrinterName(QStringLiteral("Ön Büro Yazıcısı"), QStringLiteral("PrinterName"));
    Tools::WritePrinterName(QStringLiteral("OKC Fiş"), QStringLiteral("OkcBilgiFisiPrinterName"));
    QCOMPARE(Tools::ReadPrinterName(QStringLiteral("PrinterName")), QStringLiteral("Ön Büro Yazıcısı"));
    QCOMPARE(Tools::ReadPrinterName(QStringLiteral("OkcBilgiFisiPrinterName")), QStringLiteral("OKC Fiş"));
    // The names are kept in a file called after the computer, and the kind of printer is the key
    // within it.
    const QString file = folder + u'/' + Tools::GetComputerName() + QStringLiteral(".ini");
    QVERIFY(readFile(file).contains(cp1254(QStringLiteral("PrinterName=Ön Büro Yazıcısı\r\n"))));
}

void TestToolsSettings::localSettings()
{
    // These first checks need keys that were not saved before in this run, since they expect the
    // given default back.
    QCOMPARE(Tools::LoadLocalSettingAsString(QStringLiteral("TFKurumSec.btnGridMode.Down"), QStringLiteral("yok")),
             QStringLiteral("yok"));
    QCOMPARE(Tools::LoadLocalSettingAsInteger(QStringLiteral("SonSekme"), 7), 7);

    Tools::SaveLocalSettingAsString(QStringLiteral("TFKurumSec.btnGridMode.Down"), QStringLiteral("Evet, ığüşöç"));
    Tools::SaveLocalSettingAsInteger(QStringLiteral("SonSekme"), -3);
    Tools::SaveLocalSettingAsString(QStringLiteral("Sayı Değil"), QStringLiteral("abc"));
    QCOMPARE(Tools::LoadLocalSettingAsString(QStringLiteral("TFKurumSec.btnGridMode.Down"), QString()),
             QStringLiteral("Evet, ığüşöç"));
    QCOMPARE(Tools::LoadLocalSettingAsInteger(QStringLiteral("SonSekme"), 7), -3);
    // Both kinds of setting share one store: the integer -3 can be read as the text "-3". The
    // other way round, text that isn't a number gives the default, here 5 for "abc".
    QCOMPARE(Tools::LoadLocalSettingAsString(QStringLiteral("SonSekme"), QString()), QStringLiteral("-3"));
    QCOMPARE(Tools::LoadLocalSettingAsInteger(QStringLiteral("Sayı Değil"), 5), 5);
    QCOMPARE(Tools::LoadLocalSettingAsString(QString(), QStringLiteral("boş anahtar")), QStringLiteral("boş anahtar"));
}

void TestToolsSettings::localSettingsKeyPath()
{
    Tools::SaveLocalSettingAsString(QStringLiteral("AnaPencere.Durum"), QStringLiteral("Büyük"));
    QVERIFY(Tools::UserRegistryFileName().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    // Opens the store directly, past Tools, to pin down where a setting lies. Slashes separate
    // groups in QSettings, while the dot in "AnaPencere.Durum" is an ordinary part of the key.
    QSettings store(Tools::UserRegistryFileName(), QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("Software/Norvik/Kalmora/User Settings/AnaPencere.Durum")).toString(),
             QStringLiteral("Büyük"));
}

void TestToolsSettings::textFiles()
{
    const QString three = m_dir.filePath(QStringLiteral("uc.txt"));
    writeFile(three, cp1254(QStringLiteral("birinci satır\r\nikinci ğüş\nüçüncü\r\n")));
    // Line ends, CR LF as well as LF alone, are dropped and nothing is put in their place, so
    // "satır" and "ikinci" run together.
    QCOMPARE(Tools::ReadTextFromFile(three), QStringLiteral("birinci satırikinci ğüşüçüncü"));
    QCOMPARE(Tools::ReadTextFromFile(m_dir.filePath(QStringLiteral("yok.txt"))), QString());
    // A missing file gives an empty text, but a path that exists and can't be read as a file
    // throws.
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::ReadTextFromFile(m_dir.path()));

    const QString out = m_dir.filePath(QStringLiteral("yaz.txt"));
    // Longer than the new text, so leftovers would show if the file were not emptied first.
    writeFile(out, "eski içerik daha uzundu");
    Tools::WriteTextToFile(out, QStringLiteral("Şişli 34€"));
    // The bytes are spelled out by hand instead of through cp1254, which makes this check
    // independent of TextCodec: Ş is DE, ş is FE and € is 80. A line end is added to the text.
    QCOMPARE(readFile(out), QByteArray("\xDEi\xFEli 34\x80\r\n"));
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::WriteTextToFile(m_dir.filePath(QStringLiteral("dosya/x.txt")),
                                                               QStringLiteral("x")));
}

void TestToolsSettings::rkBarcodeFile_data()
{
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<bool>("yazilir");
    QTest::newRow("barcode") << QStringLiteral("8699000000011") << true;
    QTest::newRow("letters and digits, trimmed") << QStringLiteral(" AB12 ") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("a blank inside") << QStringLiteral("8699 000") << false;
    QTest::newRow("a path") << QStringLiteral("../../disari") << false;
    QTest::newRow("a line break") << QStringLiteral("869\r\n1") << false;
    QTest::newRow("a control character") << QStringLiteral("869") + QChar(29) + QStringLiteral("1") << false;
    QTest::newRow("Turkish letters") << QStringLiteral("ÇÖ1") << false;
    // Valid characters throughout, so it is the length alone that has this row refused.
    QTest::newRow("65 digits") << QString(65, u'1') << false;
}

void TestToolsSettings::rkBarcodeFile()
{
    QFETCH(QString, barkod);
    QFETCH(bool, yazilir);
    // A fresh folder per row, outside m_dir, lets the last two checks list everything that was
    // created.
    QTemporaryDir kok;
    QVERIFY(kok.isValid());
    const QString klasor = kok.path() + QStringLiteral("/RKEOS");
    const QString dosya = klasor + QStringLiteral("/RKBarcode.txt");
    // The folder is made when missing; an earlier, longer barcode is replaced whole.
    QCOMPARE(Tools::WriteRKBarcodeFile(klasor, QStringLiteral("12345678901234567890")), dosya);
    // Records whether the call threw, so that accepted and refused rows can share the checks
    // below.
    bool hata = false;
    try {
        QCOMPARE(Tools::WriteRKBarcodeFile(klasor, barkod), dosya);
    } catch (const Exception &) {
        hata = true;
    }
    QCOMPARE(hata, !yazilir);
    // An accepted barcode is stored trimmed and without a line end. Over the 20 digits written
    // first, the 13 digits of the first row would leave "4567890" behind if the file were not
    // replaced whole. After a refusal the earlier barcode must still be there.
    QCOMPARE(readFile(dosya), yazilir ? barkod.trimmed().toLatin1() : QByteArray("12345678901234567890"));
    // No helper file may remain beside the barcode, and on the next line nothing may have appeared
    // next to the folder, which is what the row with "../../" aims at.
    QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("RKBarcode.txt")});
    QCOMPARE(QDir(kok.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("RKEOS")});
}

void TestToolsSettings::readOnlyAttribute()
{
    const QString path = m_dir.filePath(QStringLiteral("ro.txt"));
    writeFile(path, "x");
    // The execute bit is set so that the checks can tell whether the two calls change just the
    // write bits or overwrite the other permissions as well.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                                    | QFile::ExeOwner);
    Tools::MakeFileReadOnly(path);
    QFileDevice::Permissions p = QFile::permissions(path);
    QVERIFY(!(p & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
    QVERIFY(p & QFile::ExeOwner);
    Tools::MakeFileWritable(path);
    p = QFile::permissions(path);
    QVERIFY(p & QFile::WriteOwner);
    QVERIFY(p & QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::MakeFileReadOnly(m_dir.filePath(QStringLiteral("yok"))));
}

void TestToolsSettings::programDataPath()
{
    // A program file "Kalmora" beside the program once stood where the data
    // folder was looked for: the user's folders are used whatever lies there.
    QCOMPARE(Tools::GetProgramDataPath(), m_dir.path() + QStringLiteral("/data/Kalmora/"));
    QCOMPARE(Tools::GetProgramConfigPath(), m_dir.path() + QStringLiteral("/config/Kalmora/"));
    QCOMPARE(Tools::CusInfoIniFile(), m_dir.path() + QStringLiteral("/config/Kalmora/CusInfo.ini"));
    for (const QString &folder : {Tools::GetProgramDataPath(), Tools::GetProgramConfigPath()}) {
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!folder.startsWith(Tools::GetRunningPath()));
        // A write and a read show that the folder can really be used, beyond the fact that it
        // exists.
        Tools::WriteIni(folder + QStringLiteral("OKC.ini"), QStringLiteral("Settings"), QStringLiteral("A"), QStringLiteral("1"));
        QCOMPARE(Tools::ReadIni(folder + QStringLiteral("OKC.ini"), QStringLiteral("Settings"), QStringLiteral("A")),
                 QStringLiteral("1"));
    }
    QVERIFY(Tools::GetRunningPath().endsWith(u'/'));
    QVERIFY(Tools::GetTempDirectory().endsWith(u'/'));
}

void TestToolsSettings::zipRoundTrip()
{
    const QString archive = m_dir.filePath(QStringLiteral("paket.zip"));
    // Large enough to show whether an entry is extracted to its end and not just up to the size of
    // a small read buffer.
    const QByteArray big(200000, 'z');
    // "alt/" has a folder entry of its own, while "derin/klasör/" appears only within a file name,
    // so the extraction has to make those parent folders itself.
    makeZip(archive, {{"ilk.txt", "merhaba"},
                      {"alt/", {}},
                      {"alt/içerik ğüş.dat", big},
                      {"derin/klasör/son.txt", "son"}});
    const QString target = m_dir.filePath(QStringLiteral("acilan"));
    QVERIFY(Tools::ExtractZipFile(archive, target));
    QCOMPARE(readFile(target + QStringLiteral("/ilk.txt")), QByteArray("merhaba"));
    QCOMPARE(readFile(target + QStringLiteral("/alt/içerik ğüş.dat")), big);
    QCOMPARE(readFile(target + QStringLiteral("/derin/klasör/son.txt")), QByteArray("son"));
    // Extracting again overwrites.
    QVERIFY(Tools::ExtractZipFile(archive, target));
}

void TestToolsSettings::zipFailures_data()
{
    // Has two roles. With validArchive it is the name of an entry in a real zip; without it, it is
    // the raw content of the file, and an empty value means that no file is made.
    QTest::addColumn<QByteArray>("entryName");
    QTest::addColumn<bool>("validArchive");
    QTest::newRow("missing archive") << QByteArray() << false;
    QTest::newRow("not an archive") << QByteArray("garbage") << false;
    QTest::newRow("entry climbs out") << QByteArray("../disari.txt") << true;
    QTest::newRow("absolute entry") << QByteArray("/tmp/kalmora-disari.txt") << true;
}

void TestToolsSettings::zipFailures()
{
    QFETCH(QByteArray, entryName);
    QFETCH(bool, validArchive);
    const QString archive = m_dir.filePath(QStringLiteral("bozuk.zip"));
    // The rows share this path, and the one for a missing archive needs it to be absent.
    QFile::remove(archive);
    if (validArchive)
        makeZip(archive, {{entryName, "kötü"}});
    else if (!entryName.isEmpty())
        writeFile(archive, entryName);
    // Lies one folder deeper than needed, so that "../disari.txt" would come out as
    // "hedef/disari.txt", still within m_dir, where the check below looks for it.
    const QString target = m_dir.filePath(QStringLiteral("hedef/ic"));
    QVERIFY(!Tools::ExtractZipFile(archive, target));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("hedef/disari.txt"))));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/kalmora-disari.txt")));
}

void TestToolsSettings::xlsxFile()
{
    const QString path = m_dir.filePath(QStringLiteral("bos.xlsx"));
    Tools::CreateXlsxFile(path);
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    QVERIFY(z);
    // An entry's index starts at 0 and a missing name gives -1, hence the comparison with >= 0.
    const bool hasWorkbook = zip_name_locate(z, "xl/workbook.xml", 0) >= 0;
    // Comes before the check, because a failing QVERIFY returns at once and would leave the
    // archive open.
    zip_discard(z);
    QVERIFY(hasWorkbook);
    QVERIFY_THROWS_EXCEPTION(Exception, Tools::CreateXlsxFile(m_dir.filePath(QStringLiteral("dosya/x.xlsx"))));
}

void TestToolsSettings::countFiles_data()
{
    QTest::addColumn<QString>("wildcard");
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<int>("count");
    QTest::newRow("xml any case") << QStringLiteral("*.xml") << false << 2;
    // Three files and the subfolder "alt" make 4, so folders count too when the pattern matches
    // them.
    QTest::newRow("everything") << QStringLiteral("*") << true << 4;
    QTest::newRow("one name") << QStringLiteral("c.txt") << false << 1;
    QTest::newRow("none") << QStringLiteral("*.pdf") << true << 0;
}

void TestToolsSettings::countFiles()
{
    QFETCH(QString, wildcard);
    QFETCH(bool, trailingSlash);
    QFETCH(int, count);
    const QString folder = m_dir.filePath(QStringLiteral("sayim"));
    // Written again for each row under the same names, which leaves the counts unchanged.
    writeFile(folder + QStringLiteral("/a.xml"), "1");
    writeFile(folder + QStringLiteral("/B.XML"), "1");
    writeFile(folder + QStringLiteral("/c.txt"), "1");
    QDir().mkpath(folder + QStringLiteral("/alt"));
    QCOMPARE(Tools::CountFilesInFolder(trailingSlash ? folder + u'/' : folder, wildcard), count);
    // A missing folder counts as 0 and is not an error.
    QCOMPARE(Tools::CountFilesInFolder(m_dir.filePath(QStringLiteral("yok")), wildcard), 0);
}

void TestToolsSettings::drives()
{
    // The doubled backslashes are C++ escapes; the path itself begins with two. The form with
    // forward slashes must be recognised as well.
    QVERIFY(Tools::IsNetworkDrive(QStringLiteral("\\\\SUNUCU\\Paylasim\\Kalmora")));
    QVERIFY(Tools::IsNetworkDrive(QStringLiteral("//sunucu/paylasim")));
    QVERIFY(!Tools::IsLocalDrive(QStringLiteral("//sunucu/paylasim")));
    QVERIFY(Tools::IsLocalDrive(m_dir.path()));
    QVERIFY(!Tools::IsNetworkDrive(m_dir.path()));
    // The path doesn't exist, so the answer can't depend on finding the file or folder itself.
    QVERIFY(Tools::IsLocalDrive(m_dir.filePath(QStringLiteral("henüz/yok"))));
}

// Supplies a main() with a QCoreApplication, so the tests run without a display. The .moc file has
// to be included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestToolsSettings)
#include "tst_toolssettings.moc"
