// The card-merge window on a real database, driven by keys and scanner
// text: the main card from a scanned medicine pack, cards added through the
// product list, the confirmation, the merge summing the stock and moving the
// barcodes, the refusals, a failure half way that keeps only the cards still
// to merge, and the rights of the product definitions.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "stock/forms/FStokBirlestirme.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"

#include <QAction>
#include <QPushButton>

using namespace kalmora::test;

namespace {

const QString kSoru = QStringLiteral("Onay|Dikkat! Seçili Ürünler Birleştirilip Silinecektir! Onaylıyor musunuz?");
const QChar GS(29);

} // namespace

class TestStokBirlestirme : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    int grup = 0;
    int ana = 0, kaynak1 = 0, kaynak2 = 0;

    TFStokBirlestirme *ac()
    {
        TFRepoHareket::Execute(QStringLiteral("TFStokBirlestirme"), nullptr, 0, false, false, {}, fskNormal);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFStokBirlestirme *>(w); f && f->isVisible()) {
                showActive(f);
                return f;
            }
        return nullptr;
    }
    double bakiye(int aStok)
    {
        return u.d.Value(QStringLiteral("SELECT coalesce((SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?), 0)"),
                         {aStok})
            .toDouble();
    }
    bool var(int aStok) { return u.d.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE ID = ?"), {aStok}).toInt() == 1; }
    // The main card by a scanned data-matrix code of its pack.
    static void anaStokOkut(TFStokBirlestirme *w, const QString &aBarkod)
    {
        w->beAnaStok()->setFocus();
        scan(w->beAnaStok(), QStringLiteral("010") + aBarkod + QStringLiteral("21SERI123") + GS +
                                         QStringLiteral("17300630") + QStringLiteral("10PARTI9"));
    }
    // "Stok Ekle" with a product picked by barcode in the list.
    static void stokEkle(TFStokBirlestirme *w, const QString &aBarkod)
    {
        TDialogAnswers dialogs;
        urunfx::urunSec(dialogs, aBarkod);
        QTest::mouseClick(w->btnStokEkle(), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        u.Open();
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
    }
    void init()
    {
        // Three fresh cards: 5, 3 and 2 packs in stock.
        ana = u.d.Urun(QStringLiteral("869%1").arg(u.d.nextId + 1, 10, 10, QLatin1Char('0')), QStringLiteral("PAROL 500"), grup);
        kaynak1 = u.d.Urun(QStringLiteral("869%1").arg(u.d.nextId + 1, 10, 10, QLatin1Char('0')), QStringLiteral("PAROL 500 ESKİ"), grup);
        kaynak2 = u.d.Urun(QStringLiteral("869%1").arg(u.d.nextId + 1, 10, 10, QLatin1Char('0')), QStringLiteral("PAROL TB"), grup);
        u.Stokla(ana, 5);
        u.Stokla(kaynak1, 3);
        u.Stokla(kaynak2, 2);
        urunfx::Yetkiler(true, true, true);
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFStokBirlestirme *>(w)) {
                w->hide();
                w->deleteLater();
            }
        QTest::qWait(0);
    }
    void cleanupTestCase() { u.Close(); }

    QString barkod(int aStok)
    {
        return u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {aStok}).toString();
    }

    // The merge of the story: scanned main card, two cards added,
    // asked, merged: the others are gone, the stock summed, the barcodes moved.
    void mergeSumsTheStockAndMovesTheBarcodes()
    {
        const QString b1 = barkod(kaynak1), b2 = barkod(kaynak2);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stok Birleştirme"));
        anaStokOkut(w, barkod(ana));
        QVERIFY(w->AnaStok());
        QCOMPARE(w->AnaStok()->Id(), ana);
        QCOMPARE(w->beAnaStok()->text(), QStringLiteral("PAROL 500"));
        stokEkle(w, b1);
        stokEkle(w, b2);
        QCOMPARE(w->Satirlar()->rowCount(), 2);
        QCOMPARE(w->Satirlar()->FieldValue(0, QStringLiteral("Barkod")).toString(), b1);
        QCOMPARE(w->Satirlar()->FieldValue(1, QStringLiteral("UrunAdi")).toString(), QStringLiteral("PAROL TB"));
        QCOMPARE(w->Satirlar()->FieldValue(1, QStringLiteral("Fiyat")).toDouble(), 0.0);

        QTest::mouseClick(w->btnBirlestir(), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), QStringList{kSoru});
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).isEmpty());
        QVERIFY(!var(kaynak1));
        QVERIFY(!var(kaynak2));
        QCOMPARE(bakiye(ana), 10.0);
        QVERIFY(u.d.OzetDogru());
        QStringList barkodlar;
        for (int i = 1; i <= 10; ++i)
            barkodlar << u.d.Value(QStringLiteral("SELECT BARKOD_%1 FROM STOK WHERE ID = ?").arg(i), {ana}).toString();
        QVERIFY(barkodlar.contains(b1));
        QVERIFY(barkodlar.contains(b2));
        // Back to an empty screen.
        QCOMPARE(w->Satirlar()->rowCount(), 0);
        QVERIFY(!w->AnaStok());
        QVERIFY(w->beAnaStok()->text().isEmpty());
    }

    // Declined: nothing merged, the list kept.
    void declinedMergeChangesNothing()
    {
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrNo);
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        anaStokOkut(w, barkod(ana));
        stokEkle(w, barkod(kaynak1));
        QTest::mouseClick(w->btnBirlestir(), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), QStringList{kSoru});
        QVERIFY(var(kaynak1));
        QCOMPARE(bakiye(ana), 5.0);
        QCOMPARE(w->Satirlar()->rowCount(), 1);
    }

    // The guards: adding without a main card, merging without one or without cards.
    void guards_data()
    {
        QTest::addColumn<bool>("anaSec");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("add without main") << false << "ekle" << "Hata|Öncelikle Ana Stok Seçmelisiniz!";
        QTest::newRow("merge without main") << false << "birlestir" << "Hata|Ana Stok Seçilmemiş!";
        QTest::newRow("merge without cards") << true << "birlestir" << "Hata|Birleştirilecek Stok Seçilmemiş!";
    }
    void guards()
    {
        QFETCH(bool, anaSec);
        QFETCH(QString, eylem);
        QFETCH(QString, mesaj);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        if (anaSec)
            anaStokOkut(w, barkod(ana));
        QTest::mouseClick(eylem == QLatin1String("ekle") ? w->btnStokEkle() : w->btnBirlestir(), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{mesaj});
        QVERIFY(var(ana));
    }

    // A listed card cannot become the main card; the main card and cards
    // listed already are not added again.
    void mainCardAndListStayApart()
    {
        TRecordedInteraction recorded;
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        anaStokOkut(w, barkod(ana));
        stokEkle(w, barkod(kaynak1));
        stokEkle(w, barkod(kaynak1));
        stokEkle(w, barkod(ana));
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        anaStokOkut(w, barkod(kaynak1));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Bu Ürün Birleştirilecek Ürünler Listesinde Mevcut!")});
        QCOMPARE(w->AnaStok()->Id(), ana);
        QCOMPARE(w->beAnaStok()->text(), QStringLiteral("PAROL 500"));
    }

    // A barcode no card carries empties the field and the main card.
    void unknownBarcodeClearsTheMainCard()
    {
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        anaStokOkut(w, barkod(ana));
        QVERIFY(w->AnaStok());
        w->beAnaStok()->setFocus();
        w->beAnaStok()->selectAll();
        typeText(w->beAnaStok(), QStringLiteral("8699999999999"));
        QTest::keyClick(w->beAnaStok(), Qt::Key_Return);
        QVERIFY(!w->AnaStok());
        QVERIFY(w->beAnaStok()->text().isEmpty());
    }

    // The second card vanished (another workstation) after the first was
    // merged: the error is shown, the first stays merged and leaves the list,
    // the main card stays chosen.
    void failureHalfWayKeepsOnlyTheCardsStillToMerge()
    {
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        anaStokOkut(w, barkod(ana));
        stokEkle(w, barkod(kaynak1));
        stokEkle(w, barkod(kaynak2));
        u.d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOK_ID = ?"), {kaynak2});
        u.d.Exec(QStringLiteral("DELETE FROM STOK_BAKIYE WHERE STOK_ID = ?"), {kaynak2});
        u.d.Exec(QStringLiteral("DELETE FROM STOK WHERE ID = ?"), {kaynak2});
        QTest::mouseClick(w->btnBirlestir(), Qt::LeftButton);
        const QStringList mesajlar = recorded.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().startsWith(QLatin1String("Hata|")), qPrintable(mesajlar.first()));
        QVERIFY(!var(kaynak1));
        QCOMPARE(bakiye(ana), 8.0);
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        QCOMPARE(w->Satirlar()->FieldValue(0, QStringLiteral("StokId")).toInt(), kaynak2);
        QVERIFY(w->AnaStok());
        QCOMPARE(w->AnaStok()->Id(), ana);
    }

    // The merge changes the main card and removes the others: both rights are asked.
    void mergeNeedsEditAndDeleteRights_data()
    {
        QTest::addColumn<bool>("duzelt");
        QTest::addColumn<bool>("sil");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no edit right") << false << true << ExceptionMessages::DuzeltYetkisiYok;
        QTest::newRow("no delete right") << true << false << ExceptionMessages::SilYetkisiYok;
    }
    void mergeNeedsEditAndDeleteRights()
    {
        QFETCH(bool, duzelt);
        QFETCH(bool, sil);
        QFETCH(QString, mesaj);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        anaStokOkut(w, barkod(ana));
        stokEkle(w, barkod(kaynak1));
        urunfx::Yetkiler(true, duzelt, sil);
        QTest::mouseClick(w->btnBirlestir(), Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|") + mesaj});
        QVERIFY(var(kaynak1));
        QCOMPARE(w->Satirlar()->rowCount(), 1);
    }

    // Closing never asks to save the list.
    void closingDoesNotAsk()
    {
        TRecordedInteraction recorded;
        TFStokBirlestirme *w = ac();
        QVERIFY(w);
        anaStokOkut(w, barkod(ana));
        w->Button(QStringLiteral("btnClose"))->trigger();
        QTest::qWait(0);
        QVERIFY(!w->isVisible());
        QVERIFY(recorded.Record->Entries.isEmpty());
    }
};

QTEST_MAIN(TestStokBirlestirme)
#include "tst_stokbirlestirme.moc"
