// The earlier program's database read through the embedded engine, and its
// interim copy in kalmora_fb of a real PostgreSQL database.

#include "common/ApplicationExceptions.h"
#include "transfer/AraVeritabani.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/FbFixture.h"
#include "tests/harness/TestCluster.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using kalmora::test::scalar;

namespace {

// Returns the SHA-256 digest, fed from the open device so the file need not be loaded whole. A
// file that cannot be opened gives an empty array, while an empty file still gives a full digest.
QByteArray ozet(const QString &aDosya)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// Changes a Firebird file directly (a copy made for one case).
void fbExec(const QString &aDosya, const QString &aSql)
{
    // The connection name is fixed, so two calls must not overlap. The database handle and the
    // query live in an inner block because Qt wants every user of a connection gone before
    // removeDatabase is called on its name.
    const QString ad = QStringLiteral("fbexec");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), ad);
        db.setDatabaseName(aDosya);
        db.setUserName(QStringLiteral("SYSDBA"));
        // Sets the connection's character set, so statements with Turkish letters travel as UTF-8.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec(aSql), qPrintable(q.lastError().text()));
        db.commit();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

// SUM over no rows, or over nulls only, is NULL, which counts as 0 here on both sides of a
// comparison. Going through text gives both drivers' numeric types one conversion path,
// independent of the locale.
double sayi(const QVariant &v) { return v.isNull() ? 0.0 : v.toString().toDouble(); }

} // namespace

// The cases share one old file and one PostgreSQL database, both made in initTestCase, and Qt runs
// the slots in the order they are declared. That order matters: kopyaSayilarVeToplamlar fills
// kalmora_fb, metinlerAyni and degerler read what it left without copying again, and
// eksikTabloVeDurdurma replaces it last. A case that damages or edits a Firebird file works on a
// copy from kopya, so the shared file stays good for the next one.
class tst_AraVeritabani : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    // Path of the shared old file, source of each kopya. Cases must not write to it, since the
    // later ones count on its rows.
    QString FEski;
    QSqlDatabase FDb;

    // Gives a writable copy of the old file under the given name, or an empty string when copying
    // fails. The earlier copy is removed first because QFile::copy does not overwrite, which lets
    // each data row reuse one name.
    QString kopya(const QString &aAd)
    {
        const QString yol = FKlasor.filePath(aAd);
        QFile::remove(yol);
        if (!QFile::copy(FEski, yol))
            return {};
        // QFile::copy carries the source's permissions over, so write access is set explicitly for
        // the cases that change the copy.
        QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return yol;
    }
    QVariant pg(const QString &aSql, const QVariantList &aParams = {}) { return scalar(FDb, aSql, aParams); }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        QVERIFY(FKlasor.isValid());
        FEski = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(FEski);
        FDb = kalmora::test::freshDatabase(QStringLiteral("ara"));
    }

    // Only exactly the supported data version is read.
    void surum_data()
    {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("tam") << "2022.0.0.3" << true;
        QTest::newRow("bir eksik") << "2022.0.0.2" << false;
        // Has the supported version as its beginning, so a comparison by prefix would wrongly
        // accept it.
        QTest::newRow("uzun") << "2022.0.0.30" << false;
        QTest::newRow("boş") << "" << false;
    }
    void surum()
    {
        QFETCH(QString, surum);
        QFETCH(bool, kabul);
        const QString yol = kopya(QStringLiteral("surum.fdb"));
        fbExec(yol, QStringLiteral("UPDATE \"VINFO\" SET \"DATA_VERSION\" = '%1'").arg(surum));
        TFirebirdVeritabani fb(yol);
        // Opening and reading the version must work for an unsupported version too; the refusal
        // comes only from SurumuDogrula.
        QCOMPARE(fb.VeriSurumu(), surum);
        // Stays true unless SurumuDogrula throws, so accepted and refused rows end in the same
        // comparison below.
        bool kabulEdildi = true;
        try {
            fb.SurumuDogrula();
        } catch (const Exception &e) {
            kabulEdildi = false;
            QVERIFY(e.Message().contains(QStringLiteral("\"Mirandol 2022.0.0.3\" versiyonu ile çalışmaktadır")));
        }
        QCOMPARE(kabulEdildi, kabul);
    }

    // A damaged file is refused, never read as if whole: the message names
    // the file, says in Turkish what is wrong and gives the engine's text
    // beside it.
    void hasarliDosya_data()
    {
        // The first two columns are fractions of the file's size. With "kes" true the file is cut
        // at "bas" and "son" has no effect; otherwise the pages from "bas" up to "son" are
        // overwritten with zeros.
        QTest::addColumn<double>("bas");
        QTest::addColumn<double>("son");
        QTest::addColumn<bool>("kes");
        QTest::newRow("yarıda kesilmiş") << 0.3 << 1.0 << true;
        QTest::newRow("sayfaları silinmiş") << 0.1 << 0.9 << false;
    }
    void hasarliDosya()
    {
        QFETCH(double, bas);
        QFETCH(double, son);
        QFETCH(bool, kes);
        const QString yol = kopya(QStringLiteral("hasarli.fdb"));
        {
            // The block closes the file, and so flushes the damage to disk, before the engine
            // opens it.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 boy = f.size();
            // Whole pages of 8 KiB, the header page kept.
            const qint64 a = std::max<qint64>(1, qint64(boy * bas) / 8192) * 8192;
            // Both ends are rounded down to a page. For a file of 10,000,000 bytes, 0.1 gives 122
            // pages, a = 999,424, and 0.9 gives 1098 pages, b = 8,994,816. The lower bound of one
            // page for a protects the header in a very small file.
            const qint64 b = qint64(boy * son) / 8192 * 8192;
            if (kes) {
                QVERIFY(f.resize(a));
            } else {
                // Overwrites in place: the file keeps its length, so its size alone does not
                // reveal the damage.
                f.seek(a);
                f.write(QByteArray(b - a, '\0'));
            }
        }
        QString mesaj;
        try {
            // The damage may show on opening or only when a certain page is read, so the
            // constructor and a walk over each table's values stand in one try block. The values
            // are dropped; reaching them is the point.
            TFirebirdVeritabani fb(yol);
            for (const QString &t : fb.Tablolar()) {
                const QList<TFbKolon> kolonlar = fb.Kolonlar(t);
                // Rows are ordered by the first column. value(0) yields a default column for an
                // empty list, where at(0) would be out of range.
                const auto imlec = fb.Oku(t, kolonlar, kolonlar.value(0).Adi);
                while (imlec->Next())
                    for (int i = 0; i < imlec->KolonSayisi(); ++i)
                        imlec->Deger(i);
            }
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QVERIFY2(!mesaj.isEmpty(), "a damaged file was read as whole");
        QVERIFY2(mesaj.startsWith(QStringLiteral("Mirandol veritabanı okunamadı: ") + QDir::toNativeSeparators(yol)),
                 qPrintable(mesaj));
        const QStringList satirlar = mesaj.split(QStringLiteral("\r\n"));
        // The three lines are the file, the explanation in Turkish and the engine's own text,
        // separated by CR LF.
        QCOMPARE(satirlar.size(), 3);
        QVERIFY2(satirlar.at(1).contains(QStringLiteral("(.fbk)")), qPrintable(mesaj));
        // The label is 23 characters long, so a size above 24 demands at least two characters of
        // engine text after it.
        QVERIFY2(satirlar.at(2).startsWith(QStringLiteral("Ayrıntı (destek için): ")) && satirlar.at(2).size() > 24,
                 qPrintable(mesaj));
    }

    // Files that cannot be read give a Turkish message and nothing else.
    void kotuDosya_data()
    {
        // "tur" selects how the file is prepared in kotuDosya, "mesaj" is a fragment the error
        // must contain. The "yok" row matches no branch there, so nothing is created at its path.
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("yok") << "yok" << "bulunamadı";
        QTest::newRow("klasör") << "klasor" << "bulunamadı";
        QTest::newRow("ODS 11") << "ods11" << "(.fbk)";
        QTest::newRow("veritabanı değil") << "cop" << "bir Mirandol veritabanı değil";
        QTest::newRow("bozuk yedek") << "fbk" << "yedeği açılamadı";
        QTest::newRow("okunamaz") << "okunamaz" << "okunamıyor";
        QTest::newRow("kullanımda") << "kilitli" << "kullanımda";
    }
    void kotuDosya()
    {
        QFETCH(QString, tur);
        QFETCH(QString, mesaj);
        QString yol = FKlasor.filePath(QStringLiteral("kotu_") + tur);
        if (tur == QLatin1String("klasor")) {
            QDir().mkpath(yol);
        } else if (tur == QLatin1String("ods11")) {
            yol = kopya(QStringLiteral("ods11.fdb"));
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Only two bytes of a good copy change, the first being 0x0b, the 11 of the row's
            // name. The refusal therefore comes from the header, not from broken content.
            f.seek(18);
            f.write(QByteArray::fromHex("0b80"));
        } else if (tur == QLatin1String("cop")) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (tur == QLatin1String("okunamaz")) {
            // Permission bits do not stop root, so the file would open and the expected error
            // would not come.
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            yol = kopya(QStringLiteral("okunamaz.fdb"));
            QFile::setPermissions(yol, QFileDevice::WriteOwner);
        } else if (tur == QLatin1String("fbk")) {
            // The ending sets this row apart from "cop": both files are 4096 bytes of filler, but
            // here the message must speak of a backup.
            yol += QStringLiteral(".fbk");
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x07'));
        }
        // A file the engine has open, as the old program or a server would.
        const QString baglanti = QStringLiteral("acik_tutan");
        if (tur == QLatin1String("kilitli")) {
            yol = kopya(QStringLiteral("kilitli.fdb"));
            // The connection stays open after this block although db goes out of scope, because Qt
            // keeps it under its name. It must last until the refusal has been checked.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), baglanti);
            db.setDatabaseName(yol);
            db.setUserName(QStringLiteral("SYSDBA"));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        }
        try {
            TFirebirdVeritabani fb(yol);
            QFAIL("opened");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(mesaj), qPrintable(e.Message()));
        }
        if (tur == QLatin1String("kilitli")) {
            // The false argument fetches the connection without opening it again if it is closed.
            QSqlDatabase::database(baglanti, false).close();
            QSqlDatabase::removeDatabase(baglanti);
            // Closed, the same file is read.
            TFirebirdVeritabani fb(yol);
            // Shows that the open connection was the reason for the refusal, not the file itself.
            QCOMPARE(fb.VeriSurumu(), TFirebirdVeritabani::DesteklenenSurum);
        }
    }

    // A backup is restored into the private folder; the user's file is
    // never changed and never the one opened.
    void yedekVeKopya()
    {
        const QByteArray once = ozet(FEski);
        {
            // The block destroys the reader before the digest is taken again, so a write held back
            // until closing would be noticed too.
            TFirebirdVeritabani fb(FEski);
            QVERIFY(fb.KopyaDosyasi() != FEski);
            // Looks at the folder holding the private copy: none of the masked bits for group and
            // others may be set.
            QCOMPARE(QFileInfo(QFileInfo(fb.KopyaDosyasi()).absolutePath()).permissions()
                         & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
                     QFileDevice::Permissions());
            // A deliberate write through the reader's connection. It has to land in the private
            // copy, which the digest comparison after the block confirms for the user's file.
            fb.Veritabani().exec(QStringLiteral("CREATE INDEX TMPBORCSERI_HASTAID ON TMPBORCSERI (HASTAID)"));
            QCOMPARE(fb.VeriSurumu(), TFirebirdVeritabani::DesteklenenSurum);
        }
        QCOMPARE(ozet(FEski), once);

        const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        // The case fails, rather than being skipped, on a machine without gbak.
        QVERIFY(!gbak.isEmpty());
        const QString fbk = FKlasor.filePath(QStringLiteral("Eczane.fbk"));
        QProcess p;
        p.start(gbak, {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), FEski, fbk});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // The same constructor takes a backup; the version and the row count show that the
        // restored data can be read.
        TFirebirdVeritabani fb(fbk);
        QCOMPARE(fb.VeriSurumu(), TFirebirdVeritabani::DesteklenenSurum);
        QCOMPARE(fb.SatirSayisi(QStringLiteral("STOK")), qint64(4));
    }

    // Every interim table holds the old rows: counts and each numeric
    // column's sum equal Firebird's.
    void kopyaSayilarVeToplamlar()
    {
        TFirebirdVeritabani fb(FEski);
        QStringList tablolarGorulen;
        TAraVeritabani::TIlerleme ilerleme;
        ilerleme.Tablo = [&](const QString &t, int, int) { tablolarGorulen << t; };
        TAraVeritabani::Kopyala(fb, FDb, ilerleme);
        const QStringList tablolar = TAraVeritabani::Tablolar(FDb);
        // Comparing whole lists checks the order as well, and that each table is reported exactly
        // once.
        QCOMPARE(tablolarGorulen, tablolar);
        QVERIFY(tablolar.contains(QStringLiteral("departman")));
        // A reserved word in SQL, so this table works only if its name is quoted, which is why the
        // queries here take names through SqlAdi.
        QVERIFY(tablolar.contains(QStringLiteral("group")));
        int dolu = 0;
        for (const QString &t : tablolar) {
            // Interim and old names differ, at least in case; EskiAdi leads back to the name used
            // on the Firebird side.
            const QString eski = TAraVeritabani::EskiAdi(t);
            const QList<TFbKolon> kolonlar = fb.Kolonlar(eski);
            QVERIFY2(!kolonlar.isEmpty(), qPrintable(t));
            const qint64 n = fb.SatirSayisi(eski);
            QCOMPARE(pg(QStringLiteral("SELECT count(*) FROM kalmora_fb.%1").arg(TAraVeritabani::SqlAdi(t))).toLongLong(), n);
            if (n)
                ++dolu;
            for (const TFbKolon &k : kolonlar) {
                using T = TFbKolon::TTur;
                if (k.Tur != T::Tamsayi && k.Tur != T::Ondalik && k.Tur != T::Kayan)
                    continue;
                const double a = sayi(fb.Deger(QStringLiteral("SELECT SUM(\"%1\") FROM \"%2\"").arg(k.Adi, eski)));
                const double b = sayi(pg(QStringLiteral("SELECT SUM(%1)::text FROM kalmora_fb.%2")
                                             .arg(TAraVeritabani::SqlAdi(k.Adi), TAraVeritabani::SqlAdi(t))));
                // The tolerance is relative, with a floor for small sums: a sum of 1,000,000 may
                // differ by 0.001, one of 0.5 by 1e-9. Floating-point sums depend on the order of
                // addition, so exact equality would be too strict.
                QVERIFY2(qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(a)), qPrintable(QStringLiteral("%1.%2: %3 / %4").arg(t, k.Adi).arg(a).arg(b)));
            }
        }
        // Empty tables match trivially; this keeps the case from passing on a nearly empty source.
        QVERIFY(dolu >= 12);
    }

    // Texts arrive byte-equal after decoding, those without a character
    // set (Windows-1254 bytes) as well as the Windows-1254 columns.
    void metinlerAyni()
    {
        TFirebirdVeritabani fb(FEski);
        int karsilastirilan = 0;
        for (const QString &t : {QStringLiteral("STOK"), QStringLiteral("CARI"), QStringLiteral("HASTA"),
                                 QStringLiteral("DOKTOR"), QStringLiteral("GROUP"), QStringLiteral("USER"),
                                 QStringLiteral("AYAR"), QStringLiteral("STOKHAR")}) {
            QList<TFbKolon> metinler;
            for (const TFbKolon &k : fb.Kolonlar(t))
                if (k.Adi == QLatin1String("ID") || k.Tur == TFbKolon::TTur::Metin || k.Tur == TFbKolon::TTur::MetinBlob)
                    metinler << k;
            const auto imlec = fb.Oku(t, metinler, QStringLiteral("ID"));
            while (imlec->Next()) {
                const QVariant id = imlec->Deger(0);
                for (int i = 1; i < metinler.size(); ++i) {
                    const QVariant eski = imlec->Deger(i);
                    if (eski.isNull())
                        continue;
                    const QVariant yeni = pg(QStringLiteral("SELECT %1 FROM kalmora_fb.%2 WHERE id = ?")
                                                 .arg(TAraVeritabani::SqlAdi(metinler.at(i).Adi), TAraVeritabani::SqlAdi(t)),
                                             {id});
                    // Compared as UTF-8 bytes. A text that became NULL in the copy turns into an
                    // empty array and so differs from any non-empty original.
                    QCOMPARE(yeni.toString().toUtf8(), eski.toString().toUtf8());
                    ++karsilastirilan;
                }
            }
        }
        // Nulls are skipped above, so the count proves that enough real texts were compared.
        QVERIFY(karsilastirilan >= 20);
        // The columns without a character set, decoded as Windows-1254.
        QCOMPARE(pg(QStringLiteral("SELECT hesunvani FROM kalmora_fb.cari WHERE id = 7")).toString(), QStringLiteral("Güneş Ecza Deposu"));
        QCOMPARE(pg(QStringLiteral("SELECT notlar FROM kalmora_fb.stok WHERE id = 2")).toString(), QStringLiteral("EKİNEZYA Şurup"));
        QCOMPARE(pg(QStringLiteral("SELECT adres1 FROM kalmora_fb.hasta WHERE id = 1")).toString(), QStringLiteral("Çınar Sok. No:5"));
        QCOMPARE(pg(QStringLiteral("SELECT notlar FROM kalmora_fb.doktor WHERE id = 1")).toString(), QStringLiteral("ŞİĞÜÖÇ şığüöç"));
        QCOMPARE(pg(QStringLiteral("SELECT groupinfo FROM kalmora_fb.\"group\" WHERE id = 100")).toString(), QStringLiteral("ÖZEL NOT"));
    }

    // Values as the steps read them: separators and line breaks kept, tiny
    // floats kept, null integers 0, null dates null, dates before 1900 the
    // earliest date.
    void degerler_data()
    {
        QTest::addColumn<QString>("sql");
        // The variant's type picks the comparison in degerler: an int is compared as a number,
        // anything else as text.
        QTest::addColumn<QVariant>("beklenen");
        QTest::newRow("ayraçlar") << "SELECT urunadi FROM kalmora_fb.stok WHERE id = 1" << QVariant(QStringLiteral("PAROL 500 MG | 20 TB"));
        QTest::newRow("tilde") << "SELECT urunadi FROM kalmora_fb.stok WHERE id = 2" << QVariant(QStringLiteral("EKİNEZYA ŞURUP ~ 100 ML"));
        QTest::newRow("satır sonu") << "SELECT notlar FROM kalmora_fb.stok WHERE id = 1"
                                    << QVariant(QStringLiteral("birinci satır\r\nikinci ~ satır | son"));
        // Its first lines (the pharmacy's keys follow them).
        QTest::newRow("ayar bloğu") << "SELECT split_part(extrainfo, 'TCKimlikNo=', 1) FROM kalmora_fb.ayar WHERE id = 1"
                                    << QVariant(QStringLiteral("SuiValue=1\r\nWS_Password=gizli\r\nEczaneAdi=Güneş\r\n"));
        // The comparison is made by the server, so the result does not depend on how a float is
        // printed; a value rounded to 0 would give "false".
        QTest::newRow("1E-7") << "SELECT (karorani = 1e-7)::text FROM kalmora_fb.stok WHERE id = 2" << QVariant(QStringLiteral("true"));
        QTest::newRow("1E-7 iskonto") << "SELECT (irsiskonto3 = 1e-7)::text FROM kalmora_fb.stokhar WHERE id = 1" << QVariant(QStringLiteral("true"));
        QTest::newRow("125.40") << "SELECT fiyat::text FROM kalmora_fb.stokhar WHERE id = 2" << QVariant(QStringLiteral("125.4000"));
        QTest::newRow("null tamsayı") << "SELECT islemno FROM kalmora_fb.stokhar WHERE id = 3" << QVariant(0);
        QTest::newRow("null bayrak") << "SELECT showspeedbar FROM kalmora_fb.\"user\" WHERE id = 3" << QVariant(0);
        QTest::newRow("null tarih") << "SELECT (islemtarihi IS NULL)::text FROM kalmora_fb.stokhar WHERE id = 3" << QVariant(QStringLiteral("true"));
        QTest::newRow("null ondalık") << "SELECT (fiyat IS NULL)::text FROM kalmora_fb.stokhar WHERE id = 3" << QVariant(QStringLiteral("true"));
        QTest::newRow("0001-01-01") << "SELECT ruhsattar::text FROM kalmora_fb.stok WHERE id = 2" << QVariant(QStringLiteral("1899-12-30"));
        QTest::newRow("1899-01-01") << "SELECT miadtarihi::date::text FROM kalmora_fb.stk_seri WHERE id = 4" << QVariant(QStringLiteral("1899-12-30"));
        QTest::newRow("tarih") << "SELECT ruhsattar::text FROM kalmora_fb.stok WHERE id = 1" << QVariant(QStringLiteral("2001-02-03"));
        QTest::newRow("saat") << "SELECT islemsaat::text FROM kalmora_fb.stokhar WHERE id = 1" << QVariant(QStringLiteral("10:11:12"));
    }
    void degerler()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, beklenen);
        const QVariant v = pg(sql);
        if (beklenen.typeId() == QMetaType::Int)
            QCOMPARE(v.toInt(), beklenen.toInt());
        else
            QCOMPARE(v.toString(), beklenen.toString());
    }

    // A table the old database lacks stays empty and the copy goes on; a
    // stopped copy leaves the earlier copy as it was.
    void eksikTabloVeDurdurma()
    {
        const QString yol = kopya(QStringLiteral("eksik.fdb"));
        fbExec(yol, QStringLiteral("DROP TABLE \"SMS\""));
        // One group fewer makes this copy recognisable: it leaves 15 groups, where the full file
        // gives 16.
        fbExec(yol, QStringLiteral("DELETE FROM \"GROUP\" WHERE \"ID\" = 103"));
        // A leftover row in the table the old file now lacks. The copy must clear it, not just
        // pass the table over.
        FDb.exec(QStringLiteral("INSERT INTO kalmora_fb.sms (id, izah) VALUES (1, 'eski')"));
        {
            TFirebirdVeritabani fb(yol);
            TAraVeritabani::Kopyala(fb, FDb);
        }
        QCOMPARE(pg(QStringLiteral("SELECT count(*) FROM kalmora_fb.sms")).toInt(), 0);
        QCOMPARE(pg(QStringLiteral("SELECT count(*) FROM kalmora_fb.\"group\"")).toInt(), 15);
        QCOMPARE(pg(QStringLiteral("SELECT count(*) FROM kalmora_fb.stok")).toInt(), 4);

        TFirebirdVeritabani fb(FEski);
        TAraVeritabani::TIlerleme ilerleme;
        // Asks for the stop from the first time the copy checks.
        ilerleme.Durdur = [] { return true; };
        try {
            TAraVeritabani::Kopyala(fb, FDb, ilerleme);
            QFAIL("not stopped");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Aktarım durduruldu."));
        }
        // Still 15, the count of the earlier copy. A stopped run that had kept its rows from the
        // full file would show 16.
        QCOMPARE(pg(QStringLiteral("SELECT count(*) FROM kalmora_fb.\"group\"")).toInt(), 15);
        // The interim script runs again without changing anything.
        TAraVeritabani::Hazirla(FDb);
        TAraVeritabani::Hazirla(FDb);
        QCOMPARE(pg(QStringLiteral("SELECT count(*) FROM kalmora_fb.stok")).toInt(), 4);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(tst_AraVeritabani)
#include "tst_aravertabani.moc"
