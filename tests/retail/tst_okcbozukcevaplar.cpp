// The cash register's answer files as a broken or hostile service program
// might leave them: every file of the corpus (corpus/okc: cut, deep, huge
// numbers, entities, bad encodings, binary garbage), a few made here (too
// deep, too big) and seeded mutations of each, read as the department list
// and as a failure text. A reader gives sound values or raises the
// program's exception with a short message; it never crashes (the
// sanitizer build, ./dev.sh sanitize, runs this program too).

#include "common/ApplicationExceptions.h"
#include "retail/OkcTools.h"
#include "tests/harness/Mutasyon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Mutations of each corpus file.
constexpr int kMutasyon = 150;

bool dosyaYaz(const QString &aYol, const QByteArray &aIcerik)
{
    QFile f(aYol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aIcerik) == aIcerik.size();
}

// A refusal names what went wrong in a line, never with the file's bulk.
void kisaMesaj(const Exception &e)
{
    QVERIFY(!e.Message().isEmpty());
    QVERIFY2(e.Message().size() <= 300, qPrintable(e.Message().left(300)));
}

} // namespace

class TestOkcBozukCevaplar : public QObject {
    Q_OBJECT
    QTemporaryDir m_klasor;
    QList<QPair<QString, QByteArray>> m_derlem;

    QString yol(const char *aAd) const { return m_klasor.filePath(QString::fromLatin1(aAd)); }

    // Both readers on aIcerik (a failed check ends the calling test too).
    void oku(const QByteArray &aIcerik)
    {
        QVERIFY(dosyaYaz(yol("departmanlar.xml"), aIcerik));
        try {
            const OkcTools::TDepartmanListesi l = OkcTools::GetDepartmanListFromXmlFile(yol("departmanlar.xml"));
            for (const auto &d : l) {
                QVERIFY(d->Indx >= 0);
                QVERIFY(std::isfinite(d->KdvOrani) && d->KdvOrani >= 0 && d->KdvOrani <= 100);
                QVERIFY(!d->Adi.contains(QLatin1String("root:")));
            }
        } catch (const Exception &e) {
            kisaMesaj(e);
        }
        QVERIFY(dosyaYaz(yol("R1.fail"), aIcerik));
        try {
            QVERIFY(OkcTools::ReadResultFile(yol("R1.fail")).size() <= OkcTools::EnBuyukHataMetni);
        } catch (const Exception &e) {
            kisaMesaj(e);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_klasor.isValid());
        const QString klasor = QFINDTESTDATA("corpus/okc");
        QVERIFY(!klasor.isEmpty());
        for (const QFileInfo &f : QDir(klasor).entryInfoList(QDir::Files, QDir::Name)) {
            QFile dosya(f.filePath());
            QVERIFY(dosya.open(QIODevice::ReadOnly));
            m_derlem.append({f.fileName(), dosya.readAll()});
        }
        QVERIFY(m_derlem.size() >= 10);
    }

    void corpus()
    {
        for (const auto &[ad, icerik] : std::as_const(m_derlem)) {
            oku(icerik);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(ad));
        }
        // The good list reads, so the checks above met departments.
        for (const auto &[ad, icerik] : std::as_const(m_derlem))
            if (ad == QLatin1String("departmanlar-iyi.xml")) {
                QVERIFY(dosyaYaz(yol("departmanlar.xml"), icerik));
                QCOMPARE(OkcTools::GetDepartmanListFromXmlFile(yol("departmanlar.xml")).size(), size_t(3));
            }
    }

    // Too big for a file of the corpus: refused before anything is built.
    void madeHere_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("300,000 deep") << QByteArray("<a>").repeated(300000);
        QTest::newRow("deep in a field")
            << "<D><Departman><Indx>1</Indx><Adi>" + QByteArray("<b>").repeated(200000) + "</Adi></Departman></D>";
        QByteArray buyuk = "<D>";
        while (buyuk.size() <= OkcTools::EnBuyukDepartmanListesi)
            buyuk += "<Departman><Indx>1</Indx><Adi>A</Adi><KdvOrani>8</KdvOrani></Departman>";
        QTest::newRow("over a megabyte") << buyuk + "</D>";
        QTest::newRow("long failure text") << QByteArray("Kağıt bitti ").repeated(6000);
    }
    void madeHere()
    {
        QFETCH(QByteArray, icerik);
        oku(icerik);
    }

    void mutations()
    {
        QRandomGenerator rastgele(53);
        for (const auto &[ad, icerik] : std::as_const(m_derlem))
            for (int i = 0; i < kMutasyon; ++i) {
                oku(kalmora::test::Bozulmus(icerik, rastgele));
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("%1, mutation %2").arg(ad).arg(i)));
            }
    }
};

QTEST_GUILESS_MAIN(TestOkcBozukCevaplar)
#include "tst_okcbozukcevaplar.moc"
