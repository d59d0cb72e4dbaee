// The L'Oréal product list against a real database and a canned server on
// 127.0.0.1: products found by barcode or name (a name match never loses a
// barcode), defined after asking, priced after asking; the list recorded as
// imported only after a run through every line; the login job fetches in
// the background and imports on the program's thread.

#include "tests/db/ClusterSettings.h"
#include "common/ApplicationConsts.h"
#include "common/ToolsCrypto.h"
#include "common/ToolsSettings.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "main/GirisIsleri.h"
#include "main/LorealUrunListesi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::TInteractionRecord;
using kalmora::test::TRecordingInteraction;

namespace {

// Price type used both to seed prices and to read them back in fiyat(); the two must agree, or a
// seeded price would read as -1.
constexpr int kSatis = 2; // sfytSatis

// Builds an answer body: the title line, then one "barcode|name|price" line per product, with CRLF
// after each line, the last included. The same lines give the same bytes, so two calls with equal
// input also have the same digest; aListIsImportedAndRecorded() relies on the digest of these
// bytes.
QByteArray liste(const QStringList &aSatirlar)
{
    return (QStringLiteral("Loreal Product List\r\n") + aSatirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
        .toUtf8();
}

// Upper-case hex, the form in which the digest is compared with the one kept in "Loreal.Ini".
QString md5(const QByteArray &aVeri)
{
    return QString::fromLatin1(QCryptographicHash::hash(aVeri, QCryptographicHash::Md5).toHex().toUpper());
}

// A file that cannot be opened gives "<yok>", so a missing file is told apart from an empty one.
// The marker holds no dated line, so notFoundProducts() counts zero lines when no list was
// written.
QString dosyaMetni(const QString &aYol)
{
    QFile f(aYol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<yok>");
}

// Stops the run when the given step is reached.
class TDuranIlerleme : public kalmora::test::TRecordingProgress {
public:
    // aDur is the first position at which the run counts as stopped.
    TDuranIlerleme(std::shared_ptr<TInteractionRecord> aKayit, int aDur)
        : TRecordingProgress(std::move(aKayit)), FDur(aDur)
    {
    }
    // The position is kept after the base class has recorded the step, so the step that triggers
    // the stop is still in the record.
    void Update(int aPosition, const QString &aText) override
    {
        TRecordingProgress::Update(aPosition, aText);
        FKonum = aPosition;
    }
    // At or past the mark, so the stop holds even if the reported positions skip the mark itself.
    // With a mark of 1 the answer is false at the initial 0 and true from Update(1) on.
    bool Aborted() const override { return FKonum >= FDur; }

private:
    int FDur;
    int FKonum = 0;
};

// Swaps the progress for one that stops the run; questions and messages still go through the
// recording base class, into the same record.
class TDurduranEtkilesim : public TRecordingInteraction {
public:
    // The base class is initialised before the members, so it gets its copy of the pointer before
    // the move into FKayit empties the argument.
    TDurduranEtkilesim(std::shared_ptr<TInteractionRecord> aKayit, int aDur)
        : TRecordingInteraction(aKayit), FKayit(std::move(aKayit)), FDur(aDur)
    {
    }
    // The arguments of the caller are dropped: the returned progress knows just the record and the
    // position to stop at.
    std::unique_ptr<IProgress> BeginProgress(const QString &, const QString &, int, bool) override
    {
        return std::make_unique<TDuranIlerleme>(FKayit, FDur);
    }

private:
    std::shared_ptr<TInteractionRecord> FKayit;
    int FDur;
};

} // namespace

// Each import test follows one path: seed product cards, script the user's answers in the record,
// run the import through isle() and then check the cards, the record, the files in the test's
// folder and the barcodes held by the program. The database and those barcodes outlive a test.
// init() empties the tables but not the barcodes, so a test that checks that barcodes stay first
// imports a list of its own.
class tst_LorealUrunListesi : public QObject {
    Q_OBJECT

    stockfx::StockDb m_db;
    // A pointer, so that init() can put a new empty folder in its place for each test and data
    // row. A digest left from an earlier row could make the same list count as unchanged.
    std::unique_ptr<QTemporaryDir> m_klasor;
    // Lives as long as the test object, unlike m_klasor: the deployment settings and the
    // connection configuration in it are needed through the whole run.
    QTemporaryDir m_program;
    // Shared with the installed interaction: a test puts the answers into it before the run and
    // reads the questions and messages from it afterwards.
    std::shared_ptr<TInteractionRecord> m_kayit;
    // The interaction found at the start of a test, held until cleanup() puts it back.
    std::unique_ptr<IInteraction> m_onceki;
    int m_grup = 0;

    // The settings common to the tests. The paths lie in m_klasor, so they hold for the current
    // test alone. The web address and the time-out are not set here; the tests that fetch set the
    // address themselves. The customer number has a blank in it, so the request tests also see how
    // it is encoded.
    TLorealUrunAyarlari ayarlar() const
    {
        TLorealUrunAyarlari a;
        a.Klasor = m_klasor->filePath(QStringLiteral("loreal"));
        a.BulunamayanlarDosyasi = m_klasor->filePath(QStringLiteral("GelFiyat/loreal_Bulunamayanlar.lst"));
        a.Anahtar = QStringLiteral("Ab3x");
        a.MusteriNo = QStringLiteral("ECZ 42");
        return a;
    }
    // Makes a new importer for each call, so whatever one run passes on to the next goes through
    // the files, the database or the program's barcodes, not through the object. aGrup is the
    // answer to the group choice, with -1 for no group chosen.
    TLorealUrunListesi::TSonuc isle(const QByteArray &aCevap, int aGrup = -1)
    {
        return TLorealUrunListesi(ayarlar(), m_db.connection.get()).Isle(aCevap, [aGrup] { return aGrup; });
    }
    // The barcodes of the product, empty places included.
    QStringList barkodlar(int aStok)
    {
        // Columns count from 1 and the list from 0, so BARKOD_3 is at index 2. The number is put
        // into the statement's text because a column name cannot be a bound value; the product's
        // ID is bound.
        QStringList b;
        for (int i = 1; i <= 10; ++i)
            b << m_db.Value(QStringLiteral("SELECT BARKOD_%1 FROM STOK WHERE ID = ?").arg(i), {aStok}).toString();
        return b;
    }
    // The sale price in force today; -1 for none.
    double fiyat(int aStok)
    {
        // The latest date wins, and the higher ID among rows of the same date, so a price written
        // by the import is read before the older one the test seeded.
        const QVariant v = m_db.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ? "
                                                     "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                                      {aStok, kSatis});
        // Without this check a card with no price would read as 0, which could pass for a price.
        return v.isValid() ? v.toDouble() : -1;
    }
    // Looks in the first barcode place alone and gives 0 when no card has it there. A barcode that
    // the import added in a later place is not found this way.
    int stokByBarkod(const QString &aBarkod)
    {
        return m_db.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = ?"), {aBarkod}).toInt();
    }
    // The questions as "title|text" in the order asked. Tests that run two imports clear the
    // record between them, so that just the second run's questions are counted.
    QStringList sorular() const { return m_kayit->Texts(QStringLiteral("question")); }
    // Gives the digest that the last recorded import left; comparing it before and after a run
    // shows whether the run was recorded.
    QString iniMd5() const
    {
        return Tools::ReadIni(ayarlar().Klasor + QStringLiteral("/Loreal.Ini"), QStringLiteral("Program"),
                              QStringLiteral("2"));
    }
    // The decrypted lines of "Urun.Dat".
    QStringList urunDat() const
    {
        QFile f(ayarlar().Klasor + QStringLiteral("/Urun.Dat"));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<yok>")};
        QStringList b;
        // Each line is encrypted by itself, so the file is split first and then decrypted line by
        // line with the key of ayarlar(). Trimming removes line-end characters that are not part
        // of the encrypted text, and the blank rest after the last line is skipped.
        for (const QByteArray &s : f.readAll().split('\n'))
            if (!s.trimmed().isEmpty())
                b << Tools::DecryptData(ayarlar().Anahtar, QString::fromLatin1(s.trimmed()));
        return b;
    }
    QStringList sozluk() const
    {
        // The barcodes belong to the program and not to one importer. They are sorted because the
        // container's own order is not relied on; the expected lists are therefore written in
        // ascending order.
        QStringList b = TLorealUrunListesi::Barkodlar().values();
        b.sort();
        return b;
    }
    // Puts a list of products not found in place as if an earlier run had left it. The folder is
    // made first because a new test folder does not hold it yet.
    void bulunamayanYaz(const QString &aMetin)
    {
        QDir().mkpath(QFileInfo(ayarlar().BulunamayanlarDosyasi).absolutePath());
        QFile f(ayarlar().BulunamayanlarDosyasi);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aMetin.toUtf8());
    }

private slots:
    void initTestCase()
    {
        // Opened first: the name of this database goes into the connection configuration saved
        // below.
        m_db.Open();
        // The program's connection to the same database, for the login job.
        QFile ini(m_program.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(m_program.filePath(QStringLiteral("data"))).toUtf8());
        // Closed before the environment variable points to it, so that the whole text is on the
        // disk when it is read.
        ini.close();
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        // The file name is set before the save, so the connection settings are written into the
        // temporary folder.
        TDBConnection::SetConfigurationFileName(m_program.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(
            kalmora::test::clusterSettings(m_db.db.databaseName()));
    }
    void cleanupTestCase()
    {
        // The program's connection goes before the fixture's, so that it does not outlive the
        // database it is connected to.
        TDBConnection::FreeInstance();
        m_db.Close();
    }
    // Qt Test calls this before each test function and before each data row, so rows do not share
    // cards, files or answers.
    void init()
    {
        m_klasor = std::make_unique<QTemporaryDir>();
        m_kayit = std::make_shared<TInteractionRecord>();
        m_onceki = Tools::InstallInteraction(std::make_unique<TRecordingInteraction>(m_kayit));
        // Prices refer to products and products to groups, so the tables are emptied in that
        // order, the referring rows first.
        m_db.Exec(QStringLiteral("DELETE FROM STOK_FIYAT"));
        m_db.Exec(QStringLiteral("DELETE FROM STOK"));
        m_db.Exec(QStringLiteral("DELETE FROM STOK_URUN_GRUBU"));
        // Made again each time because the previous group went with its table; m_grup is valid for
        // the current test only.
        m_grup = m_db.Grup(QStringLiteral("KOZMETİK"), 20, 2, 30);
    }
    // Qt Test calls this after a failed test too, so the recording interaction does not stay
    // installed when a comparison ends a test early.
    void cleanup() { Tools::InstallInteraction(std::move(m_onceki)); }

    // Found by a barcode in any place, found by name, defined after Yes,
    // listed as not found after No; prices set where the card has none,
    // asked where it has one. The digest and the barcodes are recorded and
    // the barcodes become the program's.
    void aListIsImportedAndRecorded()
    {
        // The list's barcode is in the third place and the card has a price of 10, so the first
        // line must be matched by a barcode that is not the main one and must lead to a price
        // question.
        const int ruj = m_db.Urun(QStringLiteral("1000000000001"), QStringLiteral("RUJ"), m_grup,
                                  {{"BARKOD_3", "8690000000011"}});
        m_db.Fiyat(ruj, kSatis, QDateTime(QDate(2025, 1, 1), QTime()), 10);
        // This card has neither the list's barcode nor a price. It can be matched by name alone,
        // in other letter case, and its 20 is written without a question.
        const int krem = m_db.Urun(QStringLiteral("1000000000002"), QStringLiteral("KREM GECE"), m_grup);
        const QByteArray cevap = liste({QStringLiteral("8690000000011|RUJ KIRMIZI|12 50"),
                                        QStringLiteral("8690000000028|Krem Gece|20 00"),
                                        QStringLiteral("8690000000042|FON KREM|30 00"),
                                        QStringLiteral("8690000000059|MASKARA SİYAH UZATAN ETKİLİ HACİM VEREN|15 75")});
        // Taken in the order the questions come: yes to the new price of RUJ, yes to defining FON
        // KREM, no to defining MASKARA. KREM GECE uses up no answer.
        m_kayit->Answers = {mrYes, mrYes, mrNo};

        QCOMPARE(isle(cevap, m_grup), TLorealUrunListesi::Aktarildi);

        // The long name is cut to 35 characters in the question, ending in "HACİM V", while the
        // list of products not found cuts it to 30, ending in "HA". Prices in the text have a
        // decimal comma and no trailing zeros: 12,5 and 10.
        QCOMPARE(sorular(),
                 QStringList({QStringLiteral("Fiyat Uyarısı|RUJ ürününe ait aktarılmak istenen fiyat [12,5],\r\nkartındaki "
                                             "[10]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?"),
                              QStringLiteral("Loreal Ürün Tanımlama Onay|8690000000042 barkod numaralı FON KREM ürünü "
                                             "bulunamadı.\r\nÜrünü tanımlamak ister misiniz?"),
                              QStringLiteral("Loreal Ürün Tanımlama Onay|8690000000059 barkod numaralı MASKARA SİYAH "
                                             "UZATAN ETKİLİ HACİM V ürünü bulunamadı.\r\nÜrünü tanımlamak ister misiniz?")}));
        QCOMPARE(fiyat(ruj), 12.5);
        QCOMPARE(fiyat(krem), 20.0);
        // The card's own barcode stays first and the list's takes the second place, the first free
        // one.
        QCOMPARE(barkodlar(krem).mid(0, 2), QStringList({QStringLiteral("1000000000002"), QStringLiteral("8690000000028")}));
        // A product defined from the list gets the list's barcode as its first one, so the lookup
        // by BARKOD_1 finds it.
        const int fon = stokByBarkod(QStringLiteral("8690000000042"));
        QVERIFY(fon > 0);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {fon}).toString(),
                 QStringLiteral("FON KREM"));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT URUN_GRUBU_ID FROM STOK WHERE ID = ?"), {fon}).toInt(), m_grup);
        QCOMPARE(fiyat(fon), 30.0);
        QCOMPARE(stokByBarkod(QStringLiteral("8690000000059")), 0);
        // The file starts with two heading lines, then has one line for each refused product:
        // date, barcode, name cut to 30 characters and the price set to the right in 11.
        QCOMPARE(dosyaMetni(ayarlar().BulunamayanlarDosyasi),
                 QStringLiteral("      ÜRÜN KARTLARINDA BULUNMAYAN ÜRÜNLER LİSTESİ     \n") + QString(70, u'-')
                     + QStringLiteral("   \n") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                     + QStringLiteral(" [8690000000059] [MASKARA SİYAH UZATAN ETKİLİ HA] [      15,75]\n"));
        // The digest covers the answer's bytes as received, title line included.
        QCOMPARE(iniMd5(), md5(cevap));
        const QStringList hepsi{QStringLiteral("8690000000011"), QStringLiteral("8690000000028"),
                                QStringLiteral("8690000000042"), QStringLiteral("8690000000059")};
        // All four barcodes are recorded, the refused 8690000000059 too: the record follows the
        // list, not the cards.
        QCOMPARE(urunDat(), hepsi);
        QCOMPARE(sozluk(), hepsi);
        QVERIFY(TLorealUrunListesi::LorealBarkodu(QStringLiteral("8690000000042")));
        QVERIFY(LorealUrunListesiYuklu);
        QCOMPARE(m_kayit->Texts(QStringLiteral("progress")),
                 QStringList(QStringLiteral("Loreal Ürün Fiyat Aktarımı|Loreal Ürün ve Fiyat Aktarımı Yapılıyor...")));

        // The same list again: nothing asked, nothing changed, the barcodes loaded.
        m_db.Exec(QStringLiteral("UPDATE STOK_FIYAT SET FIYAT = 99 WHERE STOK_ID = ?"), {ruj});
        // Empties the record, so that the check for no questions speaks of the second run alone.
        // The price of 99 set above differs from the list's 12,50; a run through the lines would
        // have to ask about it.
        m_kayit->Entries.clear();
        QCOMPARE(isle(cevap, m_grup), TLorealUrunListesi::Degismedi);
        QVERIFY(sorular().isEmpty());
        QCOMPARE(fiyat(ruj), 99.0);
        QCOMPARE(sozluk(), hepsi);
    }

    void aNameMatchKeepsEveryBarcode_data()
    {
        // Ten places before and after the import; index i stands for column BARKOD_(i+1).
        QTest::addColumn<QStringList>("onceki");
        QTest::addColumn<QStringList>("sonraki");
        const QString l = QStringLiteral("8690000000066");
        const QStringList bos(10, QString());
        QStringList tek = bos, tekSonra = bos;
        tek[0] = tekSonra[0] = QStringLiteral("1111111111111");
        tekSonra[1] = l;
        QStringList hic = bos, hicSonra = bos;
        hicSonra[0] = l;
        QStringList bosluklu = bos, boslukluSonra = bos;
        // Places one and three are taken. The list's barcode must go into the gap at index 1 and
        // not after the last barcode at index 3.
        bosluklu[0] = boslukluSonra[0] = QStringLiteral("A1");
        bosluklu[2] = boslukluSonra[2] = QStringLiteral("C3");
        boslukluSonra[1] = l;
        QStringList dolu;
        for (int i = 1; i <= 10; ++i)
            dolu << QStringLiteral("B%1").arg(i);
        QTest::newRow("first taken: the list's barcode beside it") << tek << tekSonra;
        QTest::newRow("none: the list's barcode first") << hic << hicSonra;
        QTest::newRow("a free place between two") << bosluklu << boslukluSonra;
        QTest::newRow("all ten taken: left as they are") << dolu << dolu;
    }
    // A product found by its name keeps its barcodes; the list's barcode
    // goes to a free place, or nowhere. Its price is still brought in.
    void aNameMatchKeepsEveryBarcode()
    {
        QFETCH(QStringList, onceki);
        QFETCH(QStringList, sonraki);
        QVariantMap ek;
        // The first barcode is an argument of its own in Urun(), so the loop starts at index 1 and
        // fills BARKOD_2 to BARKOD_10.
        for (int i = 1; i < 10; ++i)
            ek.insert(QStringLiteral("BARKOD_%1").arg(i + 1), QString(QLatin1String("")) + onceki.at(i));
        const int stok = m_db.Urun(QString(QLatin1String("")) + onceki.at(0), QStringLiteral("ŞAMPUAN"), m_grup, ek);

        // The list's barcode is on none of the cards of the data rows and the name is in small
        // letters, so a match can come only from the name, compared without regard to letter case,
        // Turkish letters included.
        QCOMPARE(isle(liste({QStringLiteral("8690000000066|şampuan|5 00")})), TLorealUrunListesi::Aktarildi);

        QCOMPARE(barkodlar(stok), sonraki);
        QCOMPARE(fiyat(stok), 5.0);
        // The card was found and had no price, so there was nothing to ask: neither defining nor a
        // price change.
        QVERIFY(sorular().isEmpty());
    }

    void priceQuestions_data()
    {
        // The four expected prices are in the order of the cards, and soruSayisi counts the
        // questions of the whole run.
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::addColumn<int>("soruSayisi");
        QTest::addColumn<QList<double>>("fiyatlar");
        // Cards: 10, 20, none, 12.499 (12,50 rounded); the list: 11, 21, 5, 12.50.
        QTest::newRow("no to all") << QList<int>{mrNoToAll} << 1 << QList<double>{10, 20, 5, 12.499};
        // The one answer at the first card covers the second too: 10 becomes 11 and 20 becomes 21.
        // The third takes 5 without a question, and the fourth is not asked about.
        QTest::newRow("yes to all") << QList<int>{mrYesToAll} << 1 << QList<double>{11, 21, 5, 12.499};
        // A plain no holds for its own card: the first stays at 10, the second is asked about
        // again and becomes 21.
        QTest::newRow("no, then yes") << QList<int>{mrNo, mrYes} << 2 << QList<double>{10, 21, 5, 12.499};
        QTest::newRow("yes, then no") << QList<int>{mrYes, mrNo} << 2 << QList<double>{11, 20, 5, 12.499};
    }
    // Asked only where the card has a price that differs as written with two
    // decimals; an answer "to all" ends the questions; a card without a
    // price takes the list's whatever was answered.
    void priceQuestions()
    {
        QFETCH(QList<int>, cevaplar);
        QFETCH(int, soruSayisi);
        QFETCH(QList<double>, fiyatlar);
        const QDateTime eski(QDate(2025, 6, 1), QTime());
        const int a = m_db.Urun(QStringLiteral("8690000000101"), QStringLiteral("A"), m_grup);
        const int b = m_db.Urun(QStringLiteral("8690000000102"), QStringLiteral("B"), m_grup);
        const int c = m_db.Urun(QStringLiteral("8690000000103"), QStringLiteral("C"), m_grup);
        const int d = m_db.Urun(QStringLiteral("8690000000104"), QStringLiteral("D"), m_grup);
        m_db.Fiyat(a, kSatis, eski, 10);
        m_db.Fiyat(b, kSatis, eski, 20);
        // Written with two decimals 12.499 is 12,50, the same as the list's price, so no question
        // comes.
        m_db.Fiyat(d, kSatis, eski, 12.499);
        m_kayit->Answers.assign(cevaplar.begin(), cevaplar.end());

        QCOMPARE(isle(liste({QStringLiteral("8690000000101|A|11 00"), QStringLiteral("8690000000102|B|21"),
                             QStringLiteral("8690000000103|C|5 00"), QStringLiteral("8690000000104|D|12 50")})),
                 TLorealUrunListesi::Aktarildi);

        QCOMPARE(sorular().size(), soruSayisi);
        QCOMPARE(fiyat(a), fiyatlar.at(0));
        QCOMPARE(fiyat(b), fiyatlar.at(1));
        QCOMPARE(fiyat(c), fiyatlar.at(2));
        // 12.499 and not 12.5: a price that is equal as written is left as stored, not replaced by
        // the rounded one.
        QCOMPARE(fiyat(d), fiyatlar.at(3));
    }

    void notFoundProducts_data()
    {
        QTest::addColumn<QString>("oncekiListe");
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::addColumn<int>("soruSayisi");
        // The number of lines the run itself adds to the file; lines already there are not
        // counted.
        QTest::addColumn<int>("eklenen");
        // The same two heading lines the import writes, so the seeded file has the shape of a real
        // one.
        const QString baslik = QStringLiteral("      ÜRÜN KARTLARINDA BULUNMAYAN ÜRÜNLER LİSTESİ     \n")
                               + QString(70, u'-') + QStringLiteral("   \n");
        QTest::newRow("no, no: both listed") << QString() << QList<int>{mrNo, mrNo} << 2 << 2;
        // Cancel at the first product ends the questions for the second as well, and neither is
        // listed. The run still counts as complete.
        QTest::newRow("cancel: no further question, nothing listed") << QString() << QList<int>{mrCancel} << 1 << 0;
        // The first barcode is already in the file, so the single answer goes to the second
        // product and one line is added.
        QTest::newRow("listed before: not asked again")
            << baslik + QStringLiteral("01/02/2026 [8690000000201] [BİR                           ] [       1,00]\n")
            << QList<int>{mrNo} << 1 << 1;
        // The short barcode is in the file padded with blanks to 13 characters. It must be
        // recognised without the padding, or the product would be asked about again at each
        // import.
        QTest::newRow("a short barcode listed before")
            << baslik + QStringLiteral("01/02/2026 [86900002     ] [İKİ                           ] [       2,00]\n")
                  + QStringLiteral("01/02/2026 [8690000000201] [BİR                           ] [       1,00]\n")
            << QList<int>{} << 0 << 0;
    }
    // Two products that the cards do not have.
    void notFoundProducts()
    {
        QFETCH(QString, oncekiListe);
        QFETCH(QList<int>, cevaplar);
        QFETCH(int, soruSayisi);
        QFETCH(int, eklenen);
        // An empty text means that no earlier file exists at all, not that an empty one does.
        if (!oncekiListe.isEmpty())
            bulunamayanYaz(oncekiListe);
        // Chosen by the row's name, so this text must stay the same as the name given in
        // notFoundProducts_data(). With another name the row would use the long barcode, which its
        // seeded file does not hold.
        const QString ikinci = QTest::currentDataTag() == QByteArrayLiteral("a short barcode listed before")
                                   ? QStringLiteral("86900002")
                                   : QStringLiteral("8690000000202");
        m_kayit->Answers.assign(cevaplar.begin(), cevaplar.end());

        QCOMPARE(isle(liste({QStringLiteral("8690000000201|BİR|1 00"), ikinci + QStringLiteral("|İKİ|2 00")})),
                 TLorealUrunListesi::Aktarildi);

        QCOMPARE(sorular().size(), soruSayisi);
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QStringList satirlar = dosyaMetni(ayarlar().BulunamayanlarDosyasi).split(u'\n', Qt::SkipEmptyParts);
        // The seeded lines carry an older date, so counting the lines that begin with today's date
        // leaves the added ones.
        QCOMPARE(satirlar.filter(QRegularExpression(u'^' + QRegularExpression::escape(bugun))).size(), eklenen);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 0);
        // Both barcodes are recorded whatever was answered, also after Cancel and for products
        // listed before.
        QCOMPARE(urunDat().size(), 2);
    }

    // An error on a line ends the run: the digest and the barcodes stay as
    // the last complete import left them, and the next start goes through
    // the list again, the lines after the error included.
    void anInterruptedImportRunsAgain_data()
    {
        QTest::addColumn<bool>("kullaniciDurdurur");
        QTest::newRow("database error on the second line") << false;
        QTest::newRow("stopped by the user at the second line") << true;
    }
    void anInterruptedImportRunsAgain()
    {
        QFETCH(bool, kullaniciDurdurur);
        // All three cards hold the list's barcode and have no price, so the lines raise no
        // question and a price of -1 later shows that a line was not reached or not written.
        const int bir = m_db.Urun(QStringLiteral("8690000000301"), QStringLiteral("BİR"), m_grup);
        const int iki = m_db.Urun(QStringLiteral("8690000000302"), QStringLiteral("İKİ"), m_grup);
        const int uc = m_db.Urun(QStringLiteral("8690000000303"), QStringLiteral("ÜÇ"), m_grup);
        // A complete import of an earlier list.
        const QByteArray eski = liste({QStringLiteral("8690000000999|ESKİ|1 00")});
        // ESKİ is on no card, so this import asks once whether to define it.
        m_kayit->Answers = {mrNo};
        QCOMPARE(isle(eski), TLorealUrunListesi::Aktarildi);
        // Kept for the comparison after the interrupted run: the digest must still be that of the
        // earlier list.
        const QString eskiMd5 = iniMd5();
        m_kayit->Entries.clear();

        const QByteArray yeni = liste({QStringLiteral("8690000000301|BİR|1 00"), QStringLiteral("8690000000302|İKİ|66 60"),
                                       QStringLiteral("8690000000303|ÜÇ|3 00")});
        std::unique_ptr<IInteraction> kayitli;
        if (kullaniciDurdurur) {
            // With a mark of 1, position 0 lets the first line through and the stop comes before
            // the second line's price is written.
            kayitli = Tools::InstallInteraction(std::make_unique<TDurduranEtkilesim>(m_kayit, 1));
        } else {
            // Raises an error for the price 66.6 alone, which just the second line has, so the
            // first line is written normally. OR REPLACE is there because the trigger is dropped
            // afterwards but the function stays in the database.
            m_db.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION loreal_hata() RETURNS trigger AS $$ BEGIN "
                                     "IF NEW.FIYAT = 66.6 THEN RAISE EXCEPTION 'fiyat yazılamadı'; END IF; "
                                     "RETURN NEW; END $$ LANGUAGE plpgsql"));
            // Runs before the insert, so the failing row is never stored.
            m_db.Exec(QStringLiteral("CREATE TRIGGER loreal_hata BEFORE INSERT ON STOK_FIYAT FOR EACH ROW "
                                     "EXECUTE FUNCTION loreal_hata()"));
        }

        // The result is kept and compared only after the trigger or the stopping interaction is
        // gone. A failed comparison leaves the function at once and would otherwise leave them in
        // place for the later tests.
        const TLorealUrunListesi::TSonuc sonuc = isle(yeni);

        if (kullaniciDurdurur)
            Tools::InstallInteraction(std::move(kayitli));
        else
            m_db.Exec(QStringLiteral("DROP TRIGGER loreal_hata ON STOK_FIYAT"));
        QCOMPARE(sonuc, TLorealUrunListesi::Yarida);
        // An interrupted import still lets the sell-out posting start; an abandoned one does not,
        // as noGroupAbandonsTheImport() checks.
        QVERIFY(TLorealUrunListesi::SatisBildirimiAcilir(sonuc));
        // An error names the product it happened on; a stop by the user brings no message, since
        // the user knows of it.
        QCOMPARE(m_kayit->Texts(QStringLiteral("message")),
                 kullaniciDurdurur ? QStringList()
                                   : QStringList(QStringLiteral("Uyarı|[İKİ] İsimli Loreal ürününde sorun oluştu...")));
        QCOMPARE(iniMd5(), eskiMd5);
        QCOMPARE(urunDat(), QStringList(QStringLiteral("8690000000999")));
        QCOMPARE(sozluk(), QStringList(QStringLiteral("8690000000999")));
        // The first line's price stays although the run did not finish: lines are not undone
        // together.
        QCOMPARE(fiyat(bir), 1.0);
        QCOMPARE(fiyat(iki), -1.0);
        QCOMPARE(fiyat(uc), -1.0);

        // The same bytes as before, yet not Degismedi, because the interrupted run did not record
        // its digest. The first card already has 1,00, so going through its line again asks
        // nothing.
        QCOMPARE(isle(yeni), TLorealUrunListesi::Aktarildi);
        QCOMPARE(fiyat(iki), 66.6);
        QCOMPARE(fiyat(uc), 3.0);
        QCOMPARE(iniMd5(), md5(yeni));
        QCOMPARE(sozluk(), QStringList({QStringLiteral("8690000000301"), QStringLiteral("8690000000302"),
                                        QStringLiteral("8690000000303")}));
    }

    // No group chosen for a product to define: nothing of the run is
    // recorded, the program's barcodes stay and the posting does not start.
    void noGroupAbandonsTheImport()
    {
        // A first import with a folder of its own gives the program one barcode and leaves the
        // folder of ayarlar() untouched. The checks below for missing files therefore speak of the
        // abandoned run alone.
        TLorealUrunAyarlari digeri = ayarlar();
        digeri.Klasor = m_klasor->filePath(QStringLiteral("digeri"));
        digeri.BulunamayanlarDosyasi = m_klasor->filePath(QStringLiteral("digeri/bulunamayanlar.lst"));
        m_kayit->Answers = {mrNo};
        QCOMPARE(TLorealUrunListesi(digeri, m_db.connection.get())
                     .Isle(liste({QStringLiteral("8690000000888|DİĞER|1 00")}), [] { return -1; }),
                 TLorealUrunListesi::Aktarildi);
        m_kayit->Entries.clear();
        // Yes to defining the product leads to the group choice, which answers -1.
        m_kayit->Answers = {mrYes};

        const TLorealUrunListesi::TSonuc sonuc = isle(liste({QStringLiteral("8690000000401|YENİ|4 00")}), -1);

        QCOMPARE(sonuc, TLorealUrunListesi::Vazgecildi);
        QVERIFY(!TLorealUrunListesi::SatisBildirimiAcilir(sonuc));
        QCOMPARE(sorular().size(), 1);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 0);
        // Not even the list of products not found is written, nor the digest, so the next start
        // goes through the same list again.
        QVERIFY(!QFile::exists(ayarlar().Klasor + QStringLiteral("/Loreal.Ini")));
        QVERIFY(!QFile::exists(ayarlar().Klasor + QStringLiteral("/Urun.Dat")));
        QVERIFY(!QFile::exists(ayarlar().BulunamayanlarDosyasi));
        QCOMPARE(sozluk(), QStringList(QStringLiteral("8690000000888")));
    }

    void download_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        // The length the server announces; -1 in the rows that do not test it.
        QTest::addColumn<qint64>("bildirilen");
        QTest::addColumn<bool>("sessiz");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<bool>("https");
        const QByteArray l = liste({QStringLiteral("8690000000501|BEŞ|5 00")});
        QTest::newRow("the list") << 200 << l << qint64(-1) << false << int(TLorealUrunListesi::Aktarildi) << true;
        QTest::newRow("server error") << 500 << l << qint64(-1) << false << int(TLorealUrunListesi::Alinamadi) << true;
        // The server announces 100 bytes more than it sends, so the status is 200 but the body is
        // not complete.
        QTest::newRow("cut short") << 200 << l << qint64(l.size() + 100) << false
                                   << int(TLorealUrunListesi::Alinamadi) << true;
        // A complete answer with status 200 that is not a product list: the status alone is not
        // enough.
        QTest::newRow("another text") << 200 << QByteArray("<html>bakımda</html>") << qint64(-1) << false
                                      << int(TLorealUrunListesi::Alinamadi) << true;
        QTest::newRow("no answer: the time-out ends the wait")
            << 200 << l << qint64(-1) << true << int(TLorealUrunListesi::Alinamadi) << true;
        // The customer number is not sent in clear.
        QTest::newRow("plain http") << 200 << l << qint64(-1) << false << int(TLorealUrunListesi::Alinamadi) << false;
    }
    // The request names the customer number; only a complete list counts,
    // anything else is said once and the barcodes of the last import are
    // loaded all the same.
    void download()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(qint64, bildirilen);
        QFETCH(bool, sessiz);
        QFETCH(int, sonuc);
        QFETCH(bool, https);
        const int bes = m_db.Urun(QStringLiteral("8690000000501"), QStringLiteral("BEŞ"), m_grup);
        // The import before the download records barcode 8690000000777. The failing rows can then
        // show that the last import's barcodes are loaded, and the good row that they are
        // replaced.
        m_kayit->Answers = {mrNo};
        QCOMPARE(isle(liste({QStringLiteral("8690000000777|ÖNCEKİ|1 00")})), TLorealUrunListesi::Aktarildi);
        m_kayit->Entries.clear();
        // Without a certificate the server speaks plain HTTP.
        kalmora::test::ServerThread sunucu(https ? std::optional(kalmora::test::TestCertificate::processWide().serverTls)
                                                 : std::nullopt);
        // The blank of "ECZ 42" must arrive as %20. Answer and count belong to this exact path, so
        // a request encoded otherwise would not be counted here.
        const QString yol = QStringLiteral("/loreal/lorealnew.asp?seri_no=ECZ%2042");
        sunucu.server().setAnswer(yol, {durum, govde, bildirilen, sessiz});
        TLorealUrunAyarlari a = ayarlar();
        a.WebServisAdresi = sunucu.server().url(QString());
        // Short, so that the row with the silent server ends soon; the limit of 10 seconds below
        // leaves room for a slow machine.
        a.HttpZamanAsimiMs = 1500;

        QElapsedTimer sure;
        sure.start();
        // From here on the name hides the function liste(), so the lists of this test are built
        // above.
        TLorealUrunListesi liste(a, m_db.connection.get());
        // Fetching and importing are two steps, which lets the login job do the first in the
        // background. The optional goes to Isle() as it is, a failed fetch included, and Isle()
        // turns it into the message and the result.
        const std::optional<QByteArray> cevap = liste.Indir();
        QVERIFY(sure.elapsed() < 10000);
        QCOMPARE(int(liste.Isle(cevap, [] { return -1; })), sonuc);

        // Over plain HTTP the request must not even be made, so the count is 0. In the other rows
        // it is 1: a failed fetch is not tried again.
        QCOMPARE(sunucu.server().requestCount(yol), https ? 1 : 0);
        if (sonuc == TLorealUrunListesi::Aktarildi) {
            QCOMPARE(fiyat(bes), 5.0);
            QCOMPARE(sozluk(), QStringList(QStringLiteral("8690000000501")));
            QVERIFY(m_kayit->Texts(QStringLiteral("message")).isEmpty());
        } else {
            QCOMPARE(fiyat(bes), -1.0);
            // Exactly one message whatever the cause, and no trace of the import: the card still
            // has no price.
            QCOMPARE(m_kayit->Texts(QStringLiteral("message")),
                     QStringList(QStringLiteral("Uyarı|Loreal Ürünleri Alınamadı.")));
            QCOMPARE(sozluk(), QStringList(QStringLiteral("8690000000777")));
        }
    }

    void prices_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("blank for the separator") << "12 50" << 12.5 << "12,5";
        QTest::newRow("whole") << "7" << 7.0 << "7";
        QTest::newRow("four decimals") << "1 0005" << 1.0005 << "1,0005";
        // Reading keeps all five decimals, 2.00005; the rounding to four happens in writing and
        // gives 2,0001.
        QTest::newRow("five decimals rounded") << "2 00005" << 2.00005 << "2,0001";
        QTest::newRow("padded") << " 3 10 " << 3.1 << "3,1";
    }
    void prices()
    {
        QFETCH(QString, metin);
        QFETCH(double, fiyat);
        QFETCH(QString, yazilan);
        QCOMPARE(TLorealUrunListesi::FiyatOku(metin), fiyat);
        // Written from the expected number and not from the one just read, so a fault in reading
        // cannot hide one in writing. Trailing zeros are dropped: 12.5 gives "12,5" and 7 gives
        // "7".
        QCOMPARE(TLorealUrunListesi::FiyatMetni(fiyat), yazilan);
    }
    void pricesThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "on iki";
        // Blanks around a price are ignored, but inside it a single blank stands for the decimal
        // separator, so a second one makes the text no number.
        QTest::newRow("two blanks") << "1 2 3";
        QTest::newRow("negative") << "-5";
    }
    void pricesThatAreNoNumbers()
    {
        QFETCH(QString, metin);
        // An unreadable price is reported by an exception and not by a value such as 0, which
        // could be written to a card.
        QVERIFY_THROWS_EXCEPTION(std::exception, TLorealUrunListesi::FiyatOku(metin));
    }

    void notFoundLine_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("satir");
        // The widths are 13 for the barcode, 30 for the name and 11 for the price. Barcode and
        // name are filled up on the right, the price on the left: "9,5" gets eight blanks before
        // it.
        QTest::newRow("short values padded") << "123" << "RUJ" << "9,5"
                                             << "05/03/2026 [123          ] [RUJ                           ] [        9,5]";
        // Just the name is cut, at 30 characters. The 14 characters of the barcode and of the
        // price stay whole although they pass their widths; a cut barcode would no longer be
        // recognised at the next import.
        QTest::newRow("long values") << "12345678901234" << "ÇOK UZUN BİR ÜRÜN ADI OTUZ KARAKTERİ AŞAN"
                                     << "123456789,1234"
                                     << "05/03/2026 [12345678901234] [ÇOK UZUN BİR ÜRÜN ADI OTUZ KAR] [123456789,1234]";
    }
    void notFoundLine()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, ad);
        QFETCH(QString, fiyat);
        QFETCH(QString, satir);
        QCOMPARE(TLorealUrunListesi::BulunamayanSatiri(QDate(2026, 3, 5), barkod, ad, fiyat), satir);
    }

    // The login job: the list is fetched on the job's thread while the
    // program's thread goes on; the import then runs on the program's
    // thread and connection, and the sell-out posting starts after it.
    void loginJobFetchesInTheBackground()
    {
        const int bes = m_db.Urun(QStringLiteral("8690000000601"), QStringLiteral("ALTI"), m_grup);
        kalmora::test::ServerThread sunucu(kalmora::test::TestCertificate::processWide().serverTls);
        const QString yol = QStringLiteral("/loreal/lorealnew.asp?seri_no=ECZ%2042");
        sunucu.server().setAnswer(yol, {200, liste({QStringLiteral("8690000000601|ALTI|6 00")}), -1, false});
        THookRegistrations kancalar;
        // Empties each login slot first, so that the product list is the one job to run.
        // Background jobs and those on the program's thread have separate registration functions,
        // hence the choice.
        for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar()) {
            if (t.ArkaPlan)
                kancalar << TGirisIsleri::RegisterArkaPlan(t.Ad, {});
            else
                kancalar << TGirisIsleri::Register(t.Ad, {});
        }
        TLorealUrunAyarlari a = ayarlar();
        a.WebServisAdresi = sunucu.server().url(QString());
        // Serves two checks: null means that the posting has not started, and afterwards it tells
        // on which thread it did.
        QThread *baslatan = nullptr;
        // The three functions are the group choice, the start of the sell-out posting and the
        // settings. The settings are captured by value, so the job does not depend on this
        // function's own copy.
        kancalar << TLorealUrunListesi::Register([] { return -1; }, [&baslatan] { baslatan = QThread::currentThread(); },
                                     [a] { return a; });
        TGirisOrtami o;
        o.SemaGecerli = true;
        o.BaglantiDizesi = TDBConnection::GetInstance().ConnectionString();
        {
            TGirisIsleri isler;
            // One name, as the other slots are empty.
            QCOMPARE(isler.Calistir(o), QStringList(QStringLiteral("LorealListesi")));
            // Waits for the background part, the fetch, to end, so the request count below is
            // final.
            isler.Bekle();
        }
        // Fetched, not yet imported: that waits for the program's thread.
        QCOMPARE(sunucu.server().requestCount(yol), 1);
        // The fetch is over but the card has no price yet, which shows that the import is not done
        // on the job's thread.
        QCOMPARE(fiyat(bes), -1.0);
        // Turns the event loop until the posting starts, which lets the waiting import run on this
        // thread. The posting comes after the import, so the price and the barcodes below can be
        // compared without a further wait.
        QTRY_VERIFY(baslatan);
        QCOMPARE(baslatan, QThread::currentThread());
        QCOMPARE(fiyat(bes), 6.0);
        QCOMPARE(sozluk(), QStringList(QStringLiteral("8690000000601")));
        // Released while baslatan still exists, since the posting function holds a reference to
        // it.
        kancalar.Reset();
    }
};

// Also creates the application object, whose event loop the login job needs to hand its import to
// the program's thread.
QTEST_MAIN(tst_LorealUrunListesi)
#include "tst_lorealurunlistesi.moc"
