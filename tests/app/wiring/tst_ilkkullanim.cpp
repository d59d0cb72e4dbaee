// A pharmacy on its first day: a new database with nothing but its initial
// data passes the pharmacy's own checks ("Eczane Tanımları" saves at once, a
// new product takes the default group), and a save refused over a field
// takes the user to that field, its page brought up. Driven by keys.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/app/wiring/DialogAnswers.h"

#include "app/wiring/Wiring.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/DBFeeder.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "main/MainMenu.h"
#include "main/forms/FEczane.h"
#include "ui/FRepoKart.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxLookupComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace kalmora::test;

class tst_IlkKullanim : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;

    template <class T = TFRepoKart>
    static T *acikPencere(const QString &aClassName)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<T *>(w); form && form->isVisible() && w->metaObject()->className() == aClassName)
                return form;
        return nullptr;
    }
    // Opens a card by its class name as the menu does.
    static TFRepoKart *ac(const QString &aClassName)
    {
        TFRepoKart::Execute(aClassName, nullptr, 0, false, false, {}, fskNormal);
        TFRepoKart *form = acikPencere(aClassName);
        if (form)
            showActive(form);
        return form;
    }
    static bool alandaMi(QWidget *aField)
    {
        if (!aField)
            return false;
        QWidget *focus = aField->window()->focusWidget();
        return aField->isVisible() && focus && (focus == aField || aField->isAncestorOf(focus));
    }
    int deger(const QString &aSql) { return m_db.Value(aSql).toInt(); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_db.Open();
        // As a new installation has them: the stock balances a saved card reads.
        TScriptRunner::Execute(m_db.db, DatabaseObjectsScript());
        QVERIFY(TDBFeeder::GetInstance().CreateInitialEntities());
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        fixture::SetRights(fixture::SectionRights({QStringLiteral("tanımlar.ürüntanımları")}));
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        QTest::qWait(0);
        m_db.Close();
    }

    // The first F2 in "Eczane Tanımları" saves: the import group and the
    // Medula institution are there from the start.
    void pharmacySavesAtOnce()
    {
        const TMainMenuItem *item = MainMenu::Find(QStringLiteral("miEczaneTanimlari"));
        QVERIFY(item);
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TFRepoKart *card = ac(item->Target);
        QVERIFY(card);
        auto *fax = card->findChild<QLineEdit *>(QStringLiteral("edtFax"));
        QVERIFY(fax);
        card->PageControl()->setCurrentWidget(card->tsGenel());
        retypeText(fax, QStringLiteral("2125559999"));
        pressF2(card);
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen, QStringList());
        TEczaneParametreleriService service;
        const std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
        QCOMPARE(p->Fax, QStringLiteral("2125559999"));
        QVERIFY(p->AktarUrunGrubuID > 0);
        card->close();
    }

    // A new product: barcode and name typed, F2. The pharmacy's default
    // group is already chosen and the product is saved; with the group taken
    // away the save is refused and the user is taken to the group, its page
    // brought up, from wherever he was.
    void newProduct_data()
    {
        QTest::addColumn<bool>("grupsuz");
        QTest::addColumn<QString>("barkod");
        QTest::newRow("default group") << false << QStringLiteral("8699999000011");
        QTest::newRow("no group") << true << QStringLiteral("8699999000028");
    }
    void newProduct()
    {
        QFETCH(bool, grupsuz);
        QFETCH(QString, barkod);
        TDialogAnswers dialogs;
        if (grupsuz)
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Ürün Grubu Boş Olamaz!"));
        else // no opening stock
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Girdiğiniz ürüne ait adet ve fiyat girişi yapmak istiyor musunuz?"),
                           QStringLiteral("No"));
        TFRepoKart *card = ac(QStringLiteral("TFStok"));
        QVERIFY(card);
        auto *grup = card->findChild<QComboBox *>(QStringLiteral("lcbUrunGrubu"));
        QVERIFY(grup);
        QCOMPARE(grup->currentText(), QStringLiteral("Beşeri İlaç (Yerli)"));
        if (grupsuz)
            grup->setCurrentIndex(-1);
        retypeText(card->findChild<QLineEdit *>(QStringLiteral("edtBarkod1")), barkod);
        retypeText(card->findChild<QLineEdit *>(QStringLiteral("edtUrunAdi")), QStringLiteral("İLK ÜRÜN ") + barkod);
        card->PageControl()->setCurrentIndex(card->PageControl()->count() - 1);
        pressF2(card);
        const QString kayitli = QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '%1'").arg(barkod);
        if (grupsuz) {
            QTRY_VERIFY(dialogs.Seen.join(u'\n').contains(QStringLiteral("Ürün Grubu Boş Olamaz!")));
            QTRY_VERIFY(alandaMi(grup));
            QCOMPARE(deger(kayitli), 0);
            card->InputControlManager()->SetModified(false);
        } else {
            QTRY_COMPARE(deger(kayitli), 1);
            QCOMPARE(deger(QStringLiteral("SELECT g.STOK_TIPI FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID "
                                          "WHERE s.BARKOD_1 = '%1'").arg(barkod)),
                     int(stIlac));
            QVERIFY(!dialogs.Seen.join(u'\n').contains(QStringLiteral("Ürün Grubu Boş Olamaz!")));
        }
        card->close();
    }
};

QTEST_MAIN(tst_IlkKullanim)
#include "tst_ilkkullanim.moc"
