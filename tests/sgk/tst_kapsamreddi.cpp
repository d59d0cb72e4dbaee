// A Medula record whose coverage text matched no coverage is refused at the
// save, naming the text, and nothing is stored.

#include "tests/data/KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "prescription/ReceteService.h"
#include "sgk/SGKTools.h"

#include <QtTest>

// The reader accepts an unknown coverage text and the save refuses it, so the test takes one
// record through both.
class TestKapsamReddi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;

private Q_SLOTS:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void taninmayanKapsam()
    {
        TSayfaGoruntusu s;
        TSayfaOgesi e;
        e.Etiket = QStringLiteral("SPAN");
        e.Id = QStringLiteral("f:text29");
        e.ClassName = QStringLiteral("outputText");
        // The text is set as InnerHtml only, on an element with the id f:text29.
        e.InnerHtml = QStringLiteral("Yeni Bir Kapsam");
        s.IdliOgeler.append(e);
        TReceteDto r = SGKTools::ReceteBilgileriniAl(s);
        // No match gives rktHepsi and no exception here; refusing is left to SaveRecete.
        QCOMPARE(r.ReceteKapsamTuru, rktHepsi);
        QVERIFY(r.Saymanlik.isEmpty());
        r.IslemNo = QStringLiteral("KAPSAM1");
        TReceteService service;
        service.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
        service.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        try {
            service.SaveRecete(r);
            // QFAIL returns from the test, so a save that goes through is reported here.
            QFAIL("saved");
        } catch (const Exception &e) {
            // The quotes are part of the check: the message has to cite the text exactly.
            QVERIFY2(e.Message().contains(QStringLiteral("\"Yeni Bir Kapsam\"")), qPrintable(e.Message()));
        }
        // Counts the whole table, so a row stored under another number would be noticed too.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestKapsamReddi)
#include "tst_kapsamreddi.moc"
