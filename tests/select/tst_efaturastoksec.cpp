// Matching an incoming e-invoice line to a product on a real database: the
// explanation, the name search typed in the list, the incoming barcode
// written into the first empty additional slot, and a full product that
// gives up its tenth barcode only when the user says so.
#include "tests/ui/UiTestSupport.h"

#include "data/AppManager.h"
#include "select/FEFaturaStokSec.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

using namespace kalmora::test;

class TestEFaturaStokSec : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb m_stock;
    int m_uc = 0, m_dolu = 0;

    QString Slot(int aStok, int aSlot)
    {
        return m_stock.Value(QStringLiteral("SELECT BARKOD_%1 FROM STOK WHERE ID = ?").arg(aSlot), {aStok}).toString();
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_stock.OpenOn(m_db.db);
        const int grup = m_stock.Grup(QStringLiteral("İLAÇ"));
        m_stock.Urun(QStringLiteral("8690000000001"), QStringLiteral("ASPİRİN"), grup);
        m_uc = m_stock.Urun(QStringLiteral("8690000000011"), QStringLiteral("PAROL"), grup,
                            {{"BARKOD_2", "2"}, {"BARKOD_3", "3"}, {"BARKOD_4", "4"}});
        QVariantMap dolu;
        for (int i = 2; i <= 10; ++i)
            dolu.insert(QStringLiteral("BARKOD_%1").arg(i), QString::number(i));
        m_dolu = m_stock.Urun(QStringLiteral("8690000000028"), QStringLiteral("PAROLEX"), grup, dolu);
    }
    void cleanupTestCase()
    {
        m_stock.Close();
        m_db.Close();
    }

    // Typing in the list fills the name box and moves to the first product
    // whose name starts with it; Eşleştir (Yes) writes the barcode into the
    // first empty slot and returns the product.
    void typedNameAndMatchFillsFirstEmptySlot()
    {
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes};
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFEFaturaStokSec>(QStringLiteral("Ürün Seçimi"), [](QWidget *dialog) {
            auto *window = qobject_cast<TFEFaturaStokSec *>(dialog);
            window->Grid()->setFocus();
            typeText(window->Grid(), QStringLiteral("PAR"));
            QCOMPARE(window->edtUrunAdi()->text(), QStringLiteral("PAR"));
            QCOMPARE(window->GridModel()->FieldValue(window->Grid()->currentIndex().row(), "UrunAdi").toString(),
                     QStringLiteral("PAROL"));
            window->btnEslestir()->trigger();
            if (window->isVisible())
                window->reject();
        });
        const int id = TFEFaturaStokSec::SelectStok(QStringLiteral("DEPO123"), QStringLiteral("PAROL TB"));
        QCOMPARE(id, m_uc);
        QCOMPARE(Slot(m_uc, 5), QStringLiteral("DEPO123"));
        const QStringList messages = recorded.Record->Texts("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith("Uyarı|DEPO123 barkod numaralı PAROL TB ürünü bulunamadı."));
        QCOMPARE(recorded.Record->Texts("question"),
                 QStringList{"Onay|[PAROL] ürünü ile eşleşme yapılacaktır. Onaylıyor musunuz?"});
    }

    // All nine additional slots full: the tenth is replaced only after a Yes.
    void fullProductAsksBeforeReplacingTheTenth_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("tenth");
        QTest::addColumn<int>("result");
        QTest::newRow("No keeps every barcode") << int(mrNo) << "10" << -1;
        QTest::newRow("Yes replaces the tenth") << int(mrYes) << "DEPO999" << 1;
    }
    void fullProductAsksBeforeReplacingTheTenth()
    {
        QFETCH(int, answer);
        QFETCH(QString, tenth);
        QFETCH(int, result);
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes, answer};
        bool stayedOpen = false;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFEFaturaStokSec>(QStringLiteral("Ürün Seçimi"), [&](QWidget *dialog) {
            auto *window = qobject_cast<TFEFaturaStokSec *>(dialog);
            window->edtUrunAdi()->setText(QStringLiteral("PAROLE"));
            window->btnEslestir()->trigger();
            stayedOpen = window->isVisible();
            if (stayedOpen)
                window->reject();
        });
        const int id = TFEFaturaStokSec::SelectStok(QStringLiteral("DEPO999"), QStringLiteral("PAROLEX TB"));
        QCOMPARE(id, result == 1 ? m_dolu : -1);
        QCOMPARE(stayedOpen, result != 1);
        QCOMPARE(Slot(m_dolu, 10), tenth);
        QCOMPARE(recorded.Record->Texts("question").value(1),
                 "Onay|" + TFEFaturaStokSec::DoluBarkodSorusu(QStringLiteral("10"), QStringLiteral("DEPO999")));
        exec(m_stock.db, QStringLiteral("UPDATE STOK SET BARKOD_10 = '10', ROW_VERSION = ROW_VERSION + 1 WHERE ID = ?"),
             {m_dolu});
    }

    // "Yeni" while the product card is not there yet: said so, the window stays.
    void newWithoutTheProductCard()
    {
        TRecordedInteraction recorded;
        bool stayedOpen = false;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFEFaturaStokSec>(QStringLiteral("Ürün Seçimi"), [&](QWidget *dialog) {
            auto *window = qobject_cast<TFEFaturaStokSec *>(dialog);
            window->btnYeni()->trigger();
            stayedOpen = window->isVisible();
            window->reject();
        });
        QCOMPARE(TFEFaturaStokSec::SelectStok(QStringLiteral("X1"), QStringLiteral("YENİ ÜRÜN")), -1);
        QVERIFY(stayedOpen);
        QCOMPARE(recorded.Record->Texts("message").size(), 2);
    }
};

QTEST_MAIN(TestEFaturaStokSec)
#include "tst_efaturastoksec.moc"
