// The special groups of the patient, account, doctor and institution cards,
// headless and driven by keys: a name typed in a group box that no group has
// opens the group list with that name as a new row, its code column shown and
// the keys in the row's first cell; the user types the code, writes the row
// and picks it, and the box shows the new group.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/YetkiManager.h"
#include "invoice/forms/FCari.h"
#include "prescription/forms/FDoktor.h"
#include "prescription/forms/FHasta.h"
#include "prescription/forms/FKurum.h"
#include "select/FGenericGrupSecim.h"
#include "select/SelectWindows.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QLineEdit>
#include <QMainWindow>

using namespace kalmora::test;

namespace {

// Opens the card non-modally for a new record and waits until it is active.
template <class T>
QWidget *yeniKart()
{
    TFRepoKart::Execute<T>(nullptr, 0, true, true, {}, fskNormal);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        T *card = qobject_cast<T *>(w);
        if (!card)
            card = w->findChild<T *>();
        if (card && card->isVisible()) {
            showActive(card);
            return card;
        }
    }
    return nullptr;
}

} // namespace

class TestKartGruplari : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;

private Q_SLOTS:
    void initTestCase()
    {
        m_db.Open();
        int id = 0;
        for (const char *key : {"TCari", "TDoktor", "THasta", "TKurum"})
            QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                             "SIFIRLA_DOLDUR, ROW_VERSION) VALUES (?, ?, ?, 6, 0, 'T', 1)"),
                              {++id, QString::fromLatin1(key), QString::fromLatin1(key).mid(1, 1)}));
        // A group box shows only when the pharmacy has named the group.
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        p->HastaOzelGrup1 = QStringLiteral("Kronik");
        p->CariOzelGrup1 = QStringLiteral("Bölge");
        p->DoktorOzelGrup1 = QStringLiteral("Hastane");
        p->KurumOzelGrup1 = QStringLiteral("Sözleşme");
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_kancalar << SelectWindows::Register();
    }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        QTest::qWait(0);
        m_db.Close();
    }
    void cleanup()
    {
        closeShownWindows([](QWidget *w) { return !qobject_cast<QMainWindow *>(w); });
    }

    void newGroupFromTheCard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("grupTipi");
        QTest::newRow("patient") << "TFHasta" << "cbxOzelGrup1" << "H_OG_1";
        QTest::newRow("account") << "TFCari" << "lcbOzelGrup1" << "C_OG_1";
        QTest::newRow("doctor") << "TFDoktor" << "lcbOzelGrup1" << "D_OG_1";
        QTest::newRow("institution") << "TFKurum" << "lcbOzelGrup1" << "K_OG_1";
    }
    void newGroupFromTheCard()
    {
        QFETCH(QString, card);
        QFETCH(QString, box);
        QFETCH(QString, grupTipi);
        QWidget *form = card == "TFHasta"  ? yeniKart<TFHasta>()
                        : card == "TFCari" ? yeniKart<TFCari>()
                        : card == "TFDoktor" ? yeniKart<TFDoktor>()
                                             : yeniKart<TFKurum>();
        QVERIFY(form);
        auto *combo = form->findChild<TNorvik_cxEntityComboBox *>(box);
        QVERIFY(combo && combo->isVisible() && combo->lineEdit());

        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes); // "… Bulunamadı! Tanımlamak İstermisiniz?"
        bool kodGorunur = false;
        QString yeniSatir;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFGenericGrupSecim>(QStringLiteral("Özel Grup 1 Seçimi"), [&](QWidget *dialog) {
            auto *list = dialog->findChild<TFGenericGrupSecim *>();
            QVERIFY(list);
            kalmora::ui::TGridModel *m = list->BrowseGridModel();
            kodGorunur = !list->BrowseGrid()->isColumnHidden(m->FindColumn("Kod"));
            yeniSatir = m->FieldValue(m->EditRow(), "Aciklama").toString();
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // The keys go where the user's would: to the focused control.
            const auto tus = [](Qt::Key aKey) { QTest::keyClick(QApplication::focusWidget(), aKey); };
            typeText(QApplication::focusWidget(), QStringLiteral("GK1"));
            tus(Qt::Key_Return); // to the description
            tus(Qt::Key_Return); // writes the row
            tus(Qt::Key_Return); // picks it
            if (dialog->isVisible())
                dialog->close();
        });
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        typeText(combo->lineEdit(), QStringLiteral("ŞEHİR İÇİ"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);

        QCOMPARE(yeniSatir, QStringLiteral("ŞEHİR İÇİ"));
        QVERIFY(kodGorunur);
        const QStringList messages = recorded.Record->Texts("message");
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        const int id = m_db.Value(QStringLiteral("SELECT ID FROM GRUP WHERE GRUP_TYPE = ? AND KOD = 'GK1' "
                                                 "AND ACIKLAMA = 'ŞEHİR İÇİ'"),
                                  {grupTipi})
                           .toInt();
        QVERIFY(id > 0);
        QCOMPARE(combo->GetSelectedItemId(), id);
        QCOMPARE(combo->currentText(), QStringLiteral("ŞEHİR İÇİ"));
    }
};

QTEST_MAIN(TestKartGruplari)
#include "tst_kartgruplari.moc"
