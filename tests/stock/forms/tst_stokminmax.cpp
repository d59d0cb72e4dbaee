// The min/max level window on a real database, driven by keys and clicks:
// a month whose minimum is above its maximum refused, the number of products
// confirmed before anything is written (all, a group, a firm, the movers of
// a day), "Aktif Değeri Tümüne Ata", the date edit following its check box,
// and the right of the product definitions.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "stock/StokService.h"
#include "stock/forms/FStokMinMaxDegerAta.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kalmora::test;

// Sets up three products that differ in group, firm and stock movement, then opens a fresh window
// for each test and compares what it says with what the database holds. initTestCase fills the
// database once; init zeroes the stored months, restores the rights and opens the window; cleanup
// destroys it. The tests type through yaz, press the window's buttons, read questions and messages
// from a TRecordedInteraction and read stored values back with deger. An answer has to be queued
// before the click that raises its question.
class TestStokMinMax : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // Ids filled once by initTestCase and shared by the tests, which change values of the products
    // but not their group or firm.
    int ilac = 0, kozmetik = 0, firma = 0;
    int a = 0, b = 0, c = 0;
    std::unique_ptr<TFStokMinMaxDegerAta> w;

    // The values as stored: minimum and maximum of a month.
    QPair<double, double> deger(int aStok, int aAy)
    {
        // The column names carry the month in two digits: month 3 gives "03", so the query reads
        // MINIMUM_03 and MAXIMUM_03.
        const QString ay = QString::number(aAy).rightJustified(2, QLatin1Char('0'));
        QSqlQuery q(u.d.db);
        // A column name can't be a bound value, so the month goes into the text, where one arg()
        // fills both %1 places; the id is bound.
        q.prepare(QStringLiteral("SELECT MINIMUM_%1, MAXIMUM_%1 FROM STOK WHERE ID = ?").arg(ay));
        q.addBindValue(aStok);
        q.exec();
        q.next();
        return {q.value(0).toDouble(), q.value(1).toDouble()};
    }
    // Types as a user does: the click comes first because the window takes the value clicked last
    // as the active one, which activeValueToAll depends on.
    static void yaz(TNorvik_cxSpinEdit *aEdit, int aDeger)
    {
        auto *edit = aEdit->findChild<QLineEdit *>();
        QTest::mouseClick(edit, Qt::LeftButton);
        retypeText(edit, QString::number(aDeger));
    }

private slots:
    void initTestCase()
    {
        u.Open();
        ilac = u.d.Grup(QStringLiteral("İLAÇ"));
        kozmetik = u.d.Grup(QStringLiteral("KOZMETİK"));
        firma = u.Grup(QStringLiteral("S_FRM"), QStringLiteral("ABDİ"));
        // The three products tell the filters apart: A has the group and the firm, B the group
        // alone, C the firm with another group.
        a = u.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("A"), ilac, {{"FIRMA_ID", firma}});
        b = u.d.Urun(QStringLiteral("8690000000028"), QStringLiteral("B"), ilac);
        c = u.d.Urun(QStringLiteral("8690000000035"), QStringLiteral("C"), kozmetik, {{"FIRMA_ID", firma}});
        u.Stokla(b, 1); // b moved today
    }
    // Runs before each test and each data row, so values written by one "Yes" row can't make the
    // next one pass.
    void init()
    {
        // Collects the 24 assignments for one UPDATE; without a WHERE it resets every product.
        // arg(ay, 2, 10, '0') pads the month as deger does.
        QStringList sifirla;
        for (int ay = 1; ay <= 12; ++ay)
            sifirla << QStringLiteral("MINIMUM_%1 = 0, MAXIMUM_%1 = 0").arg(ay, 2, 10, QLatin1Char('0'));
        u.d.Exec(QStringLiteral("UPDATE STOK SET ") + sifirla.join(QStringLiteral(", ")));
        // Gives back the edit right that writingNeedsTheEditRight takes away.
        urunfx::Yetkiler(true, true, true);
        w = TFRepoForm::CreateAndSetupForm<TFStokMinMaxDegerAta>(nullptr);
        QVERIFY(showActive(w.get()));
    }
    // Also runs after a failed check, so the window is gone before cleanupTestCase closes the
    // database.
    void cleanup() { w.reset(); }
    void cleanupTestCase() { u.Close(); }

    void opensWithTodayDisabled()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Minimum Maksimum Değer Atama"));
        QCOMPARE(w->dedTarih()->Date(), QDate::currentDate());
        QVERIFY(!w->dedTarih()->isEnabled());
        // Clicks near the left edge at half height, where the box is drawn; the middle of a wide
        // check box may lie outside its clickable part.
        QTest::mouseClick(w->chkTarih(), Qt::LeftButton, {}, QPoint(5, w->chkTarih()->height() / 2));
        QVERIFY(w->dedTarih()->isEnabled());
        QCOMPARE(w->sedMinimum(1)->maximum(), 9999999.0);
        QCOMPARE(w->sedMaximum(12)->minimum(), 0.0);
    }

    // A month whose minimum is above its maximum: refused before anything is asked or written.
    void minimumAboveMaximumIsRefused()
    {
        TRecordedInteraction recorded;
        // March alone is wrong, 5 over 2; the other months stay at 0 and 0, which is allowed.
        yaz(w->sedMinimum(3), 5);
        yaz(w->sedMaximum(3), 2);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTamam")), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Mart ayının minimum değeri maksimum değerinden büyük olamaz!")});
        QVERIFY(recorded.Record->Texts(QStringLiteral("question")).isEmpty());
        // Still the zeros from init, so the refusal came before any write.
        QCOMPARE(deger(a, 3), qMakePair(0.0, 0.0));
        QVERIFY(w->isVisible());
    }

    // The filters decide the products; their number is asked about first.
    void confirmedWithTheNumberOfProducts_data()
    {
        // Words looked for by the test: "grup+firma" contains both and sets both filters, an empty
        // text sets none.
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QList<bool>>("degisen"); // a, b, c
        // Yes and No expect the same number, since it is counted before the answer; only the
        // stored values differ.
        QTest::newRow("all, Yes") << "" << int(mrYes) << 3 << QList<bool>{true, true, true};
        QTest::newRow("all, No") << "" << int(mrNo) << 3 << QList<bool>{false, false, false};
        QTest::newRow("group") << "grup" << int(mrYes) << 2 << QList<bool>{true, true, false};
        QTest::newRow("firm") << "firma" << int(mrYes) << 2 << QList<bool>{true, false, true};
        // Filters narrow each other: A and B have the group, A and C the firm, so A alone is left.
        QTest::newRow("group and firm") << "grup+firma" << int(mrYes) << 1 << QList<bool>{true, false, false};
        QTest::newRow("moved today") << "tarih" << int(mrYes) << 1 << QList<bool>{false, true, false};
    }
    void confirmedWithTheNumberOfProducts()
    {
        QFETCH(QString, filtre);
        QFETCH(int, cevap);
        QFETCH(int, sayi);
        QFETCH(QList<bool>, degisen);
        TRecordedInteraction recorded;
        // Queued before the click, because the question is raised and answered while the click is
        // being handled.
        recorded.Record->Answers.push_back(cevap);
        if (filtre.contains(QLatin1String("grup")))
            w->lcbUrunGrubu()->ChangeSelectedItem(ilac);
        if (filtre.contains(QLatin1String("firma")))
            w->lcbFirma()->ChangeSelectedItem(firma);
        // The date edit already holds today, the day B moved, so ticking the box is enough to
        // select B.
        if (filtre == QLatin1String("tarih"))
            w->chkTarih()->setChecked(true);
        // Each month gets its own pair, n and 10n, so values landing in a wrong column would show;
        // the minimum stays below the maximum and passes the window's check.
        for (int ay = 1; ay <= 12; ++ay) {
            yaz(w->sedMinimum(ay), ay);
            yaz(w->sedMaximum(ay), ay * 10);
        }
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTamam")), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|%1 adet ürünün minimum ve maksimum değerleri değiştirilecektir. "
                                            "Onaylıyor musunuz?")
                                 .arg(sayi)});
        // The result message has an empty title, hence the leading '|'; after No there is no
        // message at all.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 cevap == mrYes ? QStringList{u'|' + TStokService::MinMaxSonucMesaji(sayi)} : QStringList());
        const int urunler[] = {a, b, c};
        // Reads the first and last month of each product: 1 and 10, 12 and 120 where changed,
        // zeros where not.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(deger(urunler[i], 1), degisen[i] ? qMakePair(1.0, 10.0) : qMakePair(0.0, 0.0));
            QCOMPARE(deger(urunler[i], 12), degisen[i] ? qMakePair(12.0, 120.0) : qMakePair(0.0, 0.0));
        }
        QVERIFY(w->isVisible()); // open for another assignment
    }

    void noProductMatchesNothingAsked()
    {
        TRecordedInteraction recorded;
        // C is the one product of this group and has no movement, so both filters together select
        // nothing.
        w->lcbUrunGrubu()->ChangeSelectedItem(kozmetik);
        w->chkTarih()->setChecked(true); // c never moved
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTamam")), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Seçilen koşullara uyan ürün bulunamadı!")});
        QVERIFY(recorded.Record->Texts(QStringLiteral("question")).isEmpty());
    }

    // The value clicked last goes to its eleven siblings; the other row stays.
    void activeValueToAll()
    {
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        // The order matters: the maximum is typed last, so its row is the active one and 7 is
        // copied, not 2.
        yaz(w->sedMinimum(5), 2);
        yaz(w->sedMaximum(3), 7);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnAktifDegeriTumuneAta")), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Aktif minimum / maksimum değeri, diğerlerine atamak istiyor musunuz?")});
        for (int ay = 1; ay <= 12; ++ay) {
            QCOMPARE(w->sedMaximum(ay)->value(), 7.0);
            QCOMPARE(w->sedMinimum(ay)->value(), ay == 5 ? 2.0 : 0.0);
        }
        // Then the minimum typed last, its row alone.
        recorded.Record->Answers.push_back(mrYes);
        // Retypes the value already there; the click is what makes the minimum row active. The
        // maximums must keep the 7 from the first round.
        yaz(w->sedMinimum(5), 2);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnAktifDegeriTumuneAta")), Qt::LeftButton);
        for (int ay = 1; ay <= 12; ++ay) {
            QCOMPARE(w->sedMinimum(ay)->value(), 2.0);
            QCOMPARE(w->sedMaximum(ay)->value(), 7.0);
        }
    }

    void activeValueBeforeAnyClickDoesNothing()
    {
        TRecordedInteraction recorded;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnAktifDegeriTumuneAta")), Qt::LeftButton);
        // Entries covers questions and messages alike, so the button has to stay silent.
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    void writingNeedsTheEditRight()
    {
        // Taken away after init opened the window with full rights, so the right has to be checked
        // when the button is pressed, not just at opening.
        urunfx::Yetkiler(true, false, true);
        TRecordedInteraction recorded;
        // A Yes is ready, so a missing confirmation can't be the reason why nothing is written.
        recorded.Record->Answers.push_back(mrYes);
        yaz(w->sedMaximum(1), 4);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnTamam")), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|") + ExceptionMessages::DuzeltYetkisiYok});
        QCOMPARE(deger(a, 1), qMakePair(0.0, 0.0));
    }
};

// Supplies main() with a QApplication, which widgets need; the .moc include below is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestStokMinMax)
#include "tst_stokminmax.moc"
