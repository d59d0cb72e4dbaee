// "Eczane Tanımları": opened by the main menu's class name, the stored
// pharmacy parameters shown with the passwords masked, typing and F2, the
// save checks with their messages, the confirmations of cleared captions
// and shelf tracking, the customer-information flag and the close prompt.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/app/wiring/DialogAnswers.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include "app/wiring/Wiring.h"
#include "common/ApplicationExceptions.h"
#include "common/Hook.h"
#include "prescription/EFaturaMukellefi.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "stock/FiyatSunucusu.h"
#include "common/ToolsExchangeRates.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "main/MainMenu.h"
#include "main/forms/FEczane.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/KurumService.h"
#include "stock/StokUrunGrubuService.h"
#include "ui/Norvik_cxCheckListEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QPointer>
#include <QtTest>
#include <QTemporaryDir>

#include <deque>

using namespace kalmora::test;

namespace {

// What is stored now, read through a service of its own.
template <class F>
auto stored(F aRead)
{
    // A new service and model are made on each call, so the answer comes from the database and not
    // from the window or the program's cached copy. The model is freed on return; the plain auto
    // return type makes the result a copy, which stays valid.
    TEczaneParametreleriService service;
    const std::unique_ptr<TEczaneParametreleri> model = service.LoadParametre();
    return aRead(*model);
}
// Takes the member's bare name, as in STORED(GLN). Each use loads the parameters anew, so it can
// stand inside QTRY_VERIFY and follow a value until it changes.
#define STORED(member) stored([](const TEczaneParametreleri &p) { return p.member; })



// The file that serves as the customer-information flag. init() removes it, so a test can judge by
// its mere existence whether a save wrote it.
QString cusInfo() { return Tools::CusInfoIniFile(); }

} // namespace

// The tests share one pattern: init() stores known parameters, ac() opens the window on them, the
// expected dialogs are named before the key or click that raises them, and STORED reads back what
// reached the database. Slots run in the order they are declared, and parameters that init() does
// not set keep what an earlier test saved.
class tst_Eczane : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Lives from the opening of the database to just before its closing. It also supplies the
    // query used by the e-invoice row that installs none of its own.
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    // Ids of the two product groups stored by initTestCase(). init() makes the first one the
    // stored transfer group, and transferGroupRules() turns its codes 1 and 2 into these ids.
    int m_ilac = 0;
    int m_kozmetik = 0;

    // Opens the window as the menu command does, by the item's class name.
    TFEczane *ac()
    {
        const TMainMenuItem *item = MainMenu::Find(QStringLiteral("miEczaneTanimlari"));
        if (!item)
            return nullptr;
        TFRepoKart::Execute(item->Target, nullptr, 0, false, false, {}, fskNormal);
        // The window is looked for among the visible top-level ones, so one that was closed but
        // not yet deleted is passed over. That matters where a test closes the window and opens it
        // a second time.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFEczane *>(w); form && form->isVisible()) {
                showActive(form);
                return form;
            }
        return nullptr;
    }
    // Gives null when the window has no line edit of that name. The names passed include dedIMSAy,
    // bedIMSDizin and cedBankaKomisyonOrani2, so those controls have to stay derived from
    // QLineEdit.
    static QLineEdit *edit(TFEczane *aCard, const char *aName)
    {
        return aCard->findChild<QLineEdit *>(QString::fromLatin1(aName));
    }
    template <class T>
    static T *ctl(TFEczane *aCard, const char *aName)
    {
        return aCard->findChild<T *>(QString::fromLatin1(aName));
    }
    // A refused save leaves the user on the field: its page shown, the focus in it.
    static bool alandaMi(QWidget *aField)
    {
        // Asks the field's own window for its focus widget, which holds even while another window
        // is active. The ancestor test covers controls made of several parts, where an inner edit
        // has the focus. A field on a page that is not in front is not visible and fails the
        // check.
        QWidget *focus = aField->window()->focusWidget();
        return aField->isVisible() && focus && (focus == aField || aField->isAncestorOf(focus));
    }
    // Brings the page holding aControl to the front, as the section list does.
    static void sayfayaGit(TFEczane *aCard, QWidget *aControl)
    {
        for (int i = 0; i < aCard->PageControl()->count(); ++i)
            if (aCard->PageControl()->widget(i)->isAncestorOf(aControl))
                aCard->PageControl()->setCurrentIndex(i);
        // Lets pending events run, so the page is laid out and shown before the caller sets focus
        // or clicks in it.
        QTest::qWait(0);
    }
    static void harfler(QWidget *aTarget, const QString &aText)
    {
        // Each character travels as the text of a key event without a key code, so letters outside
        // the plain key set, such as the Ç of "ÇIN", arrive unchanged.
        for (const QChar c : aText)
            QTest::sendKeyEvent(QTest::Click, aTarget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Moves a combo box to the entry shown as aText with the arrow keys.
    static bool secKlavyeyle(QComboBox *aCombo, const QString &aText)
    {
        // An unknown text gives -1: the loop is skipped and the answer is false. Otherwise each
        // step moves one entry towards the target, so from entry 0 to entry 3 it presses Down
        // three times. The limit of 100 steps ends the loop on a combo box that does not follow
        // the keys.
        const int hedef = aCombo->findText(aText);
        for (int adim = 0; hedef >= 0 && aCombo->currentIndex() != hedef && adim < 100; ++adim)
            QTest::keyClick(aCombo, aCombo->currentIndex() < hedef ? Qt::Key_Down : Qt::Key_Up);
        return hedef >= 0 && aCombo->currentIndex() == hedef;
    }
    // Stores a card through its own service S and returns the id, read after Save(). The service
    // owns the card and both are gone on return, so the id is what callers keep.
    template <class S, class E>
    static int kaydet(std::unique_ptr<E> aKart)
    {
        S service;
        service.SetEntity(std::move(aKart));
        service.Save();
        return service.Entity()->Id();
    }
    static std::unique_ptr<TCari> cari(const QString &aKod, const QString &aUnvan, TCariHesapTipi aTip)
    {
        auto c = std::make_unique<TCari>();
        c->SetKod(aKod);
        c->SetHesapUnvani(aUnvan);
        c->SetHesapTipi(aTip);
        return c;
    }

private slots:
    void initTestCase()
    {
        // Set before the first window is made. The tests type numbers and dates the Turkish way:
        // "1,5" has to be read as 1.5, and 01.03.2026 as the first of March.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_db.Open();
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        TStokUrunGrubuService gruplar;
        gruplar.SetEntity(std::make_unique<TStokUrunGrubu>(QStringLiteral("İLAÇ"), 10, stIlac, 25, false));
        gruplar.Save();
        m_ilac = gruplar.Entity()->Id();
        // The service is used again with a second group. The id of the first one had to be read
        // before this line, since SetEntity() replaces the entity.
        gruplar.SetEntity(std::make_unique<TStokUrunGrubu>(QStringLiteral("KOZMETİK"), 20, stIlacDisi, 40, false));
        gruplar.Save();
        m_kozmetik = gruplar.Entity()->Id();
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        // Handles events still pending after the wiring is gone, deferred deletions among them,
        // while the database is open.
        QTest::qWait(0);
        m_db.Close();
    }
    void init()
    {
        // The stored parameters are loaded and only the fields below are overwritten. Others, such
        // as Fax or the default cards, carry over from test to test.
        TEczaneParametreleriService service;
        auto p = service.LoadParametre();
        p->EczaneAdi = QStringLiteral("MERKEZ ECZANESİ");
        p->EMail = QStringLiteral("merkez@ornek.com.tr");
        p->Web = QStringLiteral("www.ornek.com.tr");
        p->GLN = QStringLiteral("8680001000010");
        p->Password = QStringLiteral("its-gizli");
        p->RafTakip = true;
        p->CariOzelGrup2 = QStringLiteral("Bölge");
        p->CariOzelGrup3 = QStringLiteral("Tür");
        // Tests below switch these options on, and transferGroupRules() saves KontrolluAktarim as
        // set. Put back to false here, a single click on the box is again sure to turn it on.
        p->MedulaBirKurumaAktar = false;
        p->KontrolluAktarim = false;
        // Without the stock check a save needs a transfer group. With none stored, F2 would be
        // refused with a message in tests that are about other fields.
        p->AktarUrunGrubuID = m_ilac;
        service.SaveParametre(*p);
        QFile::remove(cusInfo());
    }
    // Called by the framework after each test, and once by servicePageOnlyInServiceMode() itself
    // to be rid of its first window before it opens the second.
    void cleanup()
    {
        closeShownWindows([](QWidget *w) { return qobject_cast<TFEczane *>(w) != nullptr; });
    }

    void opensFromTheMenuWithTheStoredParameters()
    {
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFEczane")),
                 QStringLiteral("tanımlar.eczanetanımları"));
        TFEczane *card = ac();
        QVERIFY(card);
        // "Eczane Tanımları" is 16 characters long, so just the start of the title is compared and
        // more may follow it.
        QCOMPARE(card->windowTitle().left(16), QStringLiteral("Eczane Tanımları"));
        QCOMPARE(edit(card, "edtEczaneAdi")->text(), QStringLiteral("MERKEZ ECZANESİ"));
        QCOMPARE(edit(card, "edtGLN")->text(), QStringLiteral("8680001000010"));
        QCOMPARE(edit(card, "edtCariOzelGrup2")->text(), QStringLiteral("Bölge"));
        QVERIFY(card->findChild<QCheckBox *>(QStringLiteral("chkRafTakip"))->isChecked());
        // Passwords are masked until "Şifreleri Göster".
        QLineEdit *sifre = edit(card, "edtPassword");
        // text() gives the real password even while it is masked; what the user sees depends on
        // the echo mode checked next.
        QCOMPARE(sifre->text(), QStringLiteral("its-gizli"));
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        Kontrol<QCheckBox>(card, QStringLiteral("chkSifreleriGoster"))->click();
        QCOMPARE(sifre->echoMode(), QLineEdit::Normal);
        // A button that does not exist is as good as a hidden one, so visibility is asked only of
        // those found.
        for (const char *hidden : {"btnSelect", "btnNew", "btnDelete"})
            if (QAction *a = card->Button(QString::fromLatin1(hidden)))
                QVERIFY(!a->isVisible());
        // Neither filling the fields nor showing the passwords may count as an edit, or closing
        // the untouched window would ask about saving.
        QVERIFY(!card->InputControlManager()->Modified());
    }

    void glnLengthChecked_data()
    {
        QTest::addColumn<QString>("gln");
        QTest::addColumn<bool>("saved");
        QTest::newRow("12 digits") << "868000100001" << false;
        QTest::newRow("13 digits") << "8680001000027" << true;
        // An empty number is let through: the length matters only when something is typed.
        QTest::newRow("empty") << "" << true;
    }
    void glnLengthChecked()
    {
        QFETCH(QString, gln);
        QFETCH(bool, saved);
        TDialogAnswers dialogs;
        if (!saved)
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Eczane GLN No alanının uzunluğu 13 karakter olmalıdır!"));
        TFEczane *card = ac();
        QVERIFY(card);
        retypeText(edit(card, "edtGLN"), gln);
        // A second field is edited along with the GLN, to show that a refused save stores nothing
        // at all, not just that it leaves out the bad number.
        retypeText(edit(card, "edtEczaneAdi"), QStringLiteral("YENİ ECZANE"));
        QVERIFY(pressF2(card));
        // For the saved rows this is true at once, so the save has to be finished when pressF2()
        // returns. The refused row waits here until its message has been seen.
        QTRY_VERIFY(saved || !dialogs.Seen.isEmpty());
        if (saved) {
            QCOMPARE(dialogs.Seen.join(u'\n'), QString());
            QCOMPARE(STORED(GLN), gln);
            QCOMPARE(STORED(EczaneAdi), QStringLiteral("YENİ ECZANE"));
            // The program's cached copy is loaded again.
            QCOMPARE(TAppManager::GetInstance().EczaneParametreleri()->EczaneAdi, QStringLiteral("YENİ ECZANE"));
            QVERIFY(!card->InputControlManager()->Modified());
        } else {
            QCOMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Uyarı|Eczane GLN No alanının uzunluğu 13 karakter olmalıdır!")});
            QCOMPARE(STORED(GLN), QStringLiteral("8680001000010"));
            QCOMPARE(STORED(EczaneAdi), QStringLiteral("MERKEZ ECZANESİ"));
            // What was typed is still pending after the refusal, so the user can correct the
            // number and save again without losing the name.
            QVERIFY(card->InputControlManager()->Modified());
            QTRY_VERIFY(alandaMi(edit(card, "edtGLN")));
        }
    }

    // Needs a database without a stored Medula institution. init() does not clear
    // DefGSSKurumKartID and defaultCardsShownAndSaved() stores one, so this test has to stay
    // declared before that one.
    void medulaInstitutionRequired()
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Meduladan gelen reçeteler bir kurumda toplansın işaretlendiğinden, "
                                                              "Medula Kurumu seçmelisiniz!"));
        TFEczane *card = ac();
        card->findChild<QCheckBox *>(QStringLiteral("chkMedulaBirKurumaAktar"))->click();
        QVERIFY(pressF2(card));
        QTRY_COMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Uyarı|Meduladan gelen reçeteler bir kurumda toplansın işaretlendiğinden, "
                                                "Medula Kurumu seçmelisiniz!")});
        QVERIFY(!STORED(MedulaBirKurumaAktar));
        QTRY_VERIFY(alandaMi(card->findChild<QWidget *>(QStringLiteral("sbeDefGSSKurumKart"))));
    }

    // Two captions of one kind cleared: one question; No keeps the stored captions.
    void clearedCaptionsAskOnce()
    {
        TDialogAnswers dialogs;
        // The opening sentence is enough for expect(), while Seen keeps the title and the whole
        // text, with "|" between title and text and between the lines.
        const QString soru = QStringLiteral("Cari Grup İzahlarından bir veya birkaçı iptal edilmiş.");
        TFEczane *card = ac();
        retypeText(edit(card, "edtCariOzelGrup2"), QString());
        retypeText(edit(card, "edtCariOzelGrup3"), QString());
        dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("No"));
        QVERIFY(pressF2(card));
        QTRY_COMPARE(dialogs.Seen.size(), 1);
        QCOMPARE(dialogs.Seen.first(),
                 QStringLiteral("Onay|Cari Grup İzahlarından bir veya birkaçı iptal edilmiş.|Bu işlem cari kartlarında "
                                "daha önce tanımlanmış ilgili|izah bilgilerini silecek.Devam etmek istiyor musunuz?"));
        // No stops the whole save. The edits are still empty in the window, so the second F2 below
        // asks the same question again without retyping.
        QCOMPARE(STORED(CariOzelGrup2), QStringLiteral("Bölge"));
        dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Yes"));
        QVERIFY(pressF2(card));
        QTRY_COMPARE(dialogs.Seen.size(), 2);
        // Time for a further question to turn up. Checked at once, the count of 2 would prove
        // nothing, since a second question for the other caption might still be on its way.
        QTest::qWait(50);
        QCOMPARE(dialogs.Seen.size(), 2);
        QCOMPARE(STORED(CariOzelGrup2), QString());
        QCOMPARE(STORED(CariOzelGrup3), QString());
    }

    void shelfTrackingOffIsConfirmed()
    {
        TDialogAnswers dialogs;
        const QString soru = QStringLiteral("Raf Takibi iptal edilmiş.");
        TFEczane *card = ac();
        // init() stores shelf tracking as on, so this one click turns it off. The question comes
        // at F2 and not at the click, hence the expectation is set in between.
        card->findChild<QCheckBox *>(QStringLiteral("chkRafTakip"))->click();
        dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("No"));
        QVERIFY(pressF2(card));
        QTRY_COMPARE(dialogs.Seen.size(), 1);
        QVERIFY(dialogs.Seen.first().startsWith(QStringLiteral("Onay|Raf Takibi iptal edilmiş.")));
        QVERIFY(STORED(RafTakip));
        dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Yes"));
        QVERIFY(pressF2(card));
        QTRY_VERIFY(!STORED(RafTakip));
    }

    void customerInformationFlag_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("flagged");
        // Both rows type the same text and differ only in the control, so the flag file can be due
        // to nothing but the field that was changed.
        QTest::newRow("web address") << QByteArray("edtWeb") << false;
        QTest::newRow("e-mail") << QByteArray("edtEMail") << true;
    }
    void customerInformationFlag()
    {
        QFETCH(QByteArray, control);
        QFETCH(bool, flagged);
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TFEczane *card = ac();
        retypeText(edit(card, control.constData()), QStringLiteral("yeni@ornek.com.tr"));
        QVERIFY(pressF2(card));
        // The modified mark is cleared by a finished save, so the checks on the file and on the
        // dialogs start after this.
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen.join(u'\n'), QString());
        QCOMPARE(QFile::exists(cusInfo()), flagged);
        if (flagged)
            QCOMPARE(Tools::ReadIni(cusInfo(), QStringLiteral("Config"), QStringLiteral("Gonderildi_1")),
                     QStringLiteral("0"));
    }

    void closePromptSavesOrKeeps()
    {
        TDialogAnswers dialogs;
        const QString soru = QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?");
        TFEczane *card = ac();
        retypeText(edit(card, "edtFax"), QStringLiteral("2125550000"));
        QVERIFY(card->InputControlManager()->Modified());
        // Turns null when the window is deleted, whereas card would be left dangling. The checks
        // after the Escape keys go through this pointer for that reason.
        QPointer<TFEczane> izle(card);
        dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Cancel"));
        QTest::keyClick(card->focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(dialogs.Seen,
                     QStringList{QStringLiteral("Onay|Yapılan değişiklikleri kaydetmek istiyor musunuz?")});
        QVERIFY(izle && izle->isVisible());
        dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Yes"));
        // The answered question may have taken the activation with it, so the window is made
        // active again before the second Escape.
        showActive(card);
        QTest::keyClick(card->focusWidget() ? card->focusWidget() : card, Qt::Key_Escape);
        // Deleted or merely hidden both count as closed. The null test has to come first, as a
        // deleted window cannot be asked.
        QTRY_VERIFY(!izle || !izle->isVisible());
        QCOMPARE(STORED(Fax), QStringLiteral("2125550000"));
    }

    // Stored default cards are shown by name; a card that no longer exists
    // leaves its edit empty and is saved as none; a card found by typing
    // is saved by its id.
    void defaultCardsShownAndSaved()
    {
        const int doktor = kaydet<TDoktorService>(std::make_unique<TDoktor>(QStringLiteral("D1"), QStringLiteral("AHMET"),
                                                                           QStringLiteral("YILMAZ")));
        const int kurum = kaydet<TKurumService>(std::make_unique<TKurum>(QStringLiteral("K1"), QStringLiteral("EMEKLİ SANDIĞI")));
        // The wholesaler and the pharmacy are both TCari cards and differ in their account type,
        // chtDepolar against chtEczaneler.
        const int depo = kaydet<TCariService>(cari(QStringLiteral("C1"), QStringLiteral("SELÇUK ECZA DEPOSU"), chtDepolar));
        const int takas = kaydet<TCariService>(cari(QStringLiteral("C2"), QStringLiteral("ÇINAR ECZANESİ"), chtEczaneler));
        {
            TEczaneParametreleriService service;
            auto p = service.LoadParametre();
            p->DefDoktorID = doktor;
            // An id that no card has, unlike the -1 further down, which means none. Both show as
            // an empty edit, but after the save this one must have become -1 as well.
            p->DefKurumID = 999999;
            p->DefEczDepoID = depo;
            p->DefTakasEczID = -1;
            p->DefGSSKurumKartID = kurum;
            p->DefAEGONKurumKartID = kurum;
            service.SaveParametre(*p);
        }
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TFEczane *card = ac();
        QVERIFY(card);
        const auto metin = [card](const char *aName) { return ctl<QComboBox>(card, aName)->currentText(); };
        QCOMPARE(metin("sbeDefDoktor"), QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(metin("sbeDefKurum"), QString());
        QCOMPARE(metin("sbeDefEczDepo"), QStringLiteral("SELÇUK ECZA DEPOSU"));
        QCOMPARE(metin("sbeDefGSSKurumKart"), QStringLiteral("EMEKLİ SANDIĞI"));
        QCOMPARE(metin("sbeDefAEGONKurumKart"), QStringLiteral("EMEKLİ SANDIĞI"));
        QCOMPARE(metin("sbeDefTakasEcz"), QString());
        // The edit left empty by the vanished card differs from the stored id, yet opening the
        // window must not count that as a change.
        QVERIFY(!card->InputControlManager()->Modified());

        auto *takasEdit = ctl<TNorvik_cxSearchButtonEdit>(card, "sbeDefTakasEcz");
        // The page has to be in front first, because a widget on a hidden page cannot take the
        // focus and the typed letters would not get into the search.
        sayfayaGit(card, takasEdit);
        takasEdit->setFocus();
        harfler(takasEdit, QStringLiteral("ÇIN"));
        QTRY_VERIFY(takasEdit->IsListDroppedDown());
        // While the list is open the keys belong to the popup, otherwise to the edit. The popup is
        // asked for again before Return, since Down may have changed which one is active.
        QWidget *liste = QApplication::activePopupWidget();
        QTest::keyClick(liste ? liste : takasEdit, Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : takasEdit, Qt::Key_Return);
        // Waits until the found card is taken over with its id. F2 pressed sooner could save the
        // field without it.
        QTRY_COMPARE(takasEdit->CurrentItemId(), takas);
        QVERIFY(pressF2(card));
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen.join(u'\n'), QString());
        QCOMPARE(STORED(DefDoktorID), doktor);
        QCOMPARE(STORED(DefKurumID), -1);
        QCOMPARE(STORED(DefEczDepoID), depo);
        QCOMPARE(STORED(DefTakasEczID), takas);
        QCOMPARE(STORED(DefGSSKurumKartID), kurum);
        QCOMPARE(STORED(DefAEGONKurumKartID), kurum);
    }

    void transferGroupRules_data()
    {
        QTest::addColumn<bool>("grupYok");
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<bool>("stokKontrollu");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("storedGroup"); // 1 İLAÇ, 2 KOZMETİK, -1 none
        // The refused row stands first on purpose: the test tells a save by the Fax number, which
        // init() does not reset. After a row that saved 2125559999, a refused row would find that
        // number stored and look as if it had saved.
        QTest::newRow("no stock check and no group")
            << true << QString() << false
            << QStringLiteral("Uyarı|Stok kontrollü aktarım seçilmediği için Aktarımda Varsayılan Ürün Grubu seçmelisiniz!")
            << false << -1;
        QTest::newRow("no stock check, another group") << false << QStringLiteral("KOZMETİK") << false << QString() << true << 2;
        // A notice and not a refusal: the message comes, the save goes through, and the group
        // chosen before is dropped, stored as -1.
        QTest::newRow("stock check with a group")
            << false << QString() << true
            << QStringLiteral("Bilgi|Stok kontrollü aktarım seçildiği için Aktarımda Varsayılan Ürün Grubu dikkate "
                              "alınmayacaktır!")
            << true << -1;
    }
    void transferGroupRules()
    {
        QFETCH(bool, grupYok);
        QFETCH(QString, secilen);
        QFETCH(bool, stokKontrollu);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        QFETCH(int, storedGroup);
        // Overrides the group that init() has just stored; the window has to be opened after this
        // to show an empty group.
        if (grupYok) {
            TEczaneParametreleriService service;
            auto p = service.LoadParametre();
            p->AktarUrunGrubuID = -1;
            service.SaveParametre(*p);
        }
        TDialogAnswers dialogs;
        // The column holds title and text joined by "|". The split is made at the first one, so
        // "Bilgi|Stok kontrollü ..." gives the title "Bilgi" and the rest as the text.
        if (!message.isEmpty())
            dialogs.expect(message.section(u'|', 0, 0), message.section(u'|', 1));
        TFEczane *card = ac();
        QVERIFY(card);
        auto *grup = ctl<QComboBox>(card, "cbxAktarUrunGrubu");
        QCOMPARE(grup->currentText(), grupYok ? QString() : QStringLiteral("İLAÇ"));
        if (!secilen.isEmpty())
            QVERIFY(secKlavyeyle(grup, secilen));
        if (stokKontrollu)
            ctl<QCheckBox>(card, "chkKontrolluAktarim")->click();
        // Gives each row a change of its own to save and serves as the mark of it: the number is
        // found in the database exactly when the save went through.
        retypeText(edit(card, "edtFax"), QStringLiteral("2125559999"));
        QVERIFY(pressF2(card));
        // With a message the modified mark is no guide, since it stays set after a refusal, so
        // those rows wait for the dialog instead.
        if (message.isEmpty())
            QTRY_VERIFY(!card->InputControlManager()->Modified());
        else
            QTRY_COMPARE(dialogs.Seen, QStringList{message});
        QTRY_COMPARE(STORED(Fax) == QStringLiteral("2125559999"), saved);
        // Refused over a field of another page: that page comes up with the field focused.
        if (!saved)
            QTRY_VERIFY(alandaMi(grup));
        const int beklenen = storedGroup == 1 ? m_ilac : storedGroup == 2 ? m_kozmetik : -1;
        QCOMPARE(STORED(AktarUrunGrubuID), beklenen);
        // The save empties the group in the open window too, so the window agrees with the stored
        // -1.
        if (saved && stokKontrollu)
            QCOMPARE(grup->currentIndex(), -1);
    }

    // Controls of their own: wholesalers, MediClaim accounts, bank columns,
    // the medical-supply VAT, the hidden options and the device-tracking
    // addresses come back as stored and are saved as edited.
    void settingsOfTheirOwnRoundTrip()
    {
        {
            TEczaneParametreleriService service;
            auto p = service.LoadParametre();
            p->CalisEczaDepolari = {cedAllianceHealthcare, cedBursaEczaKoop};
            // Starts from no insurer accounts, so the count at the end speaks only of those made
            // here.
            p->MCSigorta.clear();
            p->RapIlacTakibi = true;
            p->SeriGirisGLNNo = QStringLiteral("8680001000099");
            p->ButonKonum = 1;
            p->Kdv1 = 8;
            p->Kdv2 = 18;
            p->TibbiMalzemeKdvOrani = 18;
            p->BaseUrl = QStringLiteral("https://uts.test");
            service.SaveParametre(*p);
        }
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TFEczane *card = ac();
        QVERIFY(card);
        // Items stand in the order of the enumeration without its first entry, so the item of a
        // wholesaler is its value minus one and the list is one shorter than the captions.
        auto *depolar = ctl<TNorvik_cxCheckListEdit>(card, "cleCalisEczaDepolari")->InputPropertiesEx();
        QCOMPARE(depolar->Items().size(), EnumCaptions<TCalisilacakEczaDepo>().size() - 1);
        QVERIFY(depolar->GetChecked(int(cedAllianceHealthcare) - 1));
        QVERIFY(depolar->GetChecked(int(cedBursaEczaKoop) - 1));
        QVERIFY(!depolar->GetChecked(int(cedIzmirEczaKoop) - 1));
        // One of the two stored wholesalers is taken out and another is put in. Bursa stays
        // untouched, so the saved set must be Bursa and Selçuk.
        depolar->SetChecked(int(cedAllianceHealthcare) - 1, false);
        depolar->SetChecked(int(cedSelcukEcza) - 1, true);

        // MediClaim: the chosen insurer's account, one entry however often it is chosen.
        auto *mc = ctl<QComboBox>(card, "cbxMediClaimKurum");
        const QString dh = EnumCaptions<TMCKurumBilgisi>().at(mckDHSigorta);
        const QString mapfre = EnumCaptions<TMCKurumBilgisi>().at(mckMapfreSigorta);
        QVERIFY(secKlavyeyle(mc, dh));
        retypeText(edit(card, "edtMCKullaniciAdi"), QStringLiteral("dh34"));
        retypeText(edit(card, "edtMCSifre"), QStringLiteral("Dh-Gizli"));
        // Going to another insurer must show that one's empty account, and coming back must bring
        // up what was typed. The user name returns as "DH34", because that field turns letters
        // into capitals.
        QVERIFY(secKlavyeyle(mc, mapfre));
        QCOMPARE(edit(card, "edtMCKullaniciAdi")->text(), QString());
        QVERIFY(secKlavyeyle(mc, dh));
        QCOMPARE(edit(card, "edtMCKullaniciAdi")->text(), QStringLiteral("DH34"));

        retypeText(edit(card, "cedBankaKomisyonOrani2"), QStringLiteral("1,5"));
        // The keys have to go to the line edit inside the spin box, which is the part that takes
        // typed text.
        retypeText(ctl<QDoubleSpinBox>(card, "sedtBankaGunSayisi2")->findChild<QLineEdit *>(), QStringLiteral("30"));
        ctl<QCheckBox>(card, "chkBankaTaksit2")->click();

        // The rates of the pharmacy that are not negative, the stored one chosen.
        auto *kdv = ctl<QComboBox>(card, "cbTibbiMalzemeKdvOrani");
        QCOMPARE(kdv->itemText(0), QStringLiteral("8"));
        QCOMPARE(kdv->itemText(1), QStringLiteral("18"));
        QCOMPARE(kdv->currentText(), QStringLiteral("18"));
        // From 18 at index 1 this takes one step up to 8 at index 0; the value saved is then
        // checked as 8.0.
        QVERIFY(secKlavyeyle(kdv, QStringLiteral("8")));

        QCOMPARE(edit(card, "edtBaseUrl")->text(), QStringLiteral("https://uts.test"));
        auto *almak = edit(card, "edtAlmakIstemiyorum");
        // Put in with setText() and not by keys, and the save must still pick it up.
        almak->setText(QStringLiteral("https://uts.test/almak"));
        QVERIFY(pressF2(card));
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(dialogs.Seen.join(u'\n'), QString());

        TEczaneParametreleriService service;
        const auto p = service.LoadParametre();
        QCOMPARE(p->CalisEczaDepolari.Values(), (QList<TCalisilacakEczaDepo>{cedBursaEczaKoop, cedSelcukEcza}));
        // Counted rather than looked up, because choosing the insurer twice must not leave two
        // accounts for it.
        int dhHesaplari = 0;
        for (const TMCSigorta &h : p->MCSigorta)
            if (h.Id == mckDHSigorta) {
                ++dhHesaplari;
                QCOMPARE(h.KullaniciAdi, QStringLiteral("DH34"));
                QCOMPARE(h.KullaniciSifresi, QStringLiteral("Dh-Gizli"));
            }
        QCOMPARE(dhHesaplari, 1);
        QCOMPARE(p->BankaKomisyonOrani2, 1.5);
        QCOMPARE(p->BankaGunSayisi2, 30);
        QVERIFY(p->BankaTaksit2);
        QCOMPARE(p->TibbiMalzemeKdvOrani, 8.0);
        // This option, the serial-entry GLN and the button position were stored at the start and
        // not touched since, so they show that a save hands on what the test did not edit.
        QVERIFY(p->RapIlacTakibi);
        QCOMPARE(p->SeriGirisGLNNo, QStringLiteral("8680001000099"));
        QCOMPARE(p->ButonKonum, 1);
        QCOMPARE(p->AlmakIstemiyorum, QStringLiteral("https://uts.test/almak"));
    }

    // Addresses and the e-mail keep what is typed, by keys as the user
    // types them; a name field still turns into capitals.
    void addressesKeptAsTyped_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kalan");
        const QString medula = QStringLiteral("https://127.0.0.1/medula/login.jsp");
        QTest::newRow("Medula web address") << "edtMedulaWeb1" << medula << medula;
        QTest::newRow("ITS service address") << "edtAlis" << "https://its.test/ws/alis" << "https://its.test/ws/alis";
        QTest::newRow("UTS service address") << "edtBaseUrl" << "https://uts.test/api" << "https://uts.test/api";
        QTest::newRow("e-mail") << "edtEMail" << "eczane@ornek.com.tr" << "eczane@ornek.com.tr";
        // The counterpart of the address rows: here the text changes, and the small i must become
        // the dotted capital İ.
        QTest::newRow("name: capitals") << "edtEczaneAdi" << "merkez eczanesi" << "MERKEZ ECZANESİ";
    }
    void addressesKeptAsTyped()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(QString, kalan);
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TFEczane *card = ac();
        QVERIFY(card);
        QLineEdit *e = edit(card, alan.toLatin1().constData());
        QVERIFY(e);
        sayfayaGit(card, e);
        retypeText(e, yazilan);
        QCOMPARE(e->text(), kalan);
        // Takes back the modified mark so that closing asks nothing. The question would be an
        // unexpected dialog and would fail the test.
        card->InputControlManager()->SetModified(false);
        card->close();
    }

    // Passwords are masked and taken as typed (letters elsewhere become
    // capitals); each "Göster" box shows its own passwords.
    void passwordsMaskedAndTakenAsTyped()
    {
        TDialogAnswers dialogs; // none expected: any dialog fails the test
        TFEczane *card = ac();
        QVERIFY(card);
        QLineEdit *tm = edit(card, "edtTMSifresi");
        QLineEdit *isBank = edit(card, "edtIsBankSifresi");
        sayfayaGit(card, tm);
        // The passwords mix capitals and small letters, so a field that turned its text into
        // capitals would be found out by the stored values at the end.
        retypeText(tm, QStringLiteral("Tm-Gizli1"));
        retypeText(isBank, QStringLiteral("Is-Gizli2"));
        retypeText(edit(card, "edtPassword"), QStringLiteral("Its-Gizli3"));
        for (QLineEdit *e : {tm, isBank, edit(card, "edtPassword"), edit(card, "edtMCSifre"), edit(card, "edtUtsToken"),
                             edit(card, "edtVademecumKullaniciSifresi")})
            QCOMPARE(e->echoMode(), QLineEdit::Password);
        Kontrol<QCheckBox>(card, QStringLiteral("chkIsBankSifreGoster"))->click();
        QCOMPARE(isBank->echoMode(), QLineEdit::Normal);
        // The İş Bankası box must uncover its own password alone, so the other one is checked to
        // be still masked before its box is clicked.
        QCOMPARE(tm->echoMode(), QLineEdit::Password);
        Kontrol<QCheckBox>(card, QStringLiteral("chckTMSifreGoster"))->click();
        QCOMPARE(tm->echoMode(), QLineEdit::Normal);
        QVERIFY(pressF2(card));
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(STORED(TMSifresi), QStringLiteral("Tm-Gizli1"));
        QCOMPARE(STORED(IsBankSifresi), QStringLiteral("Is-Gizli2"));
        QCOMPARE(STORED(Password), QStringLiteral("Its-Gizli3"));
        // This "Göster" box is itself a parameter, saved together with the passwords.
        QVERIFY(STORED(TMSifreGoster));
    }

    // The service page works only in service mode; its IMS button checks
    // its three fields in turn.
    void servicePageOnlyInServiceMode()
    {
        TDialogAnswers dialogs;
        TFEczane *card = ac();
        QVERIFY(card);
        // First the state outside service mode: the page's controls are there but disabled.
        QVERIFY(!Kontrol<QPushButton>(card, QStringLiteral("btnIMSOlustur"))->isEnabled());
        QVERIFY(!edit(card, "edtVademecumKullaniciAdi")->isEnabled());
        cleanup();
        // A switch of the whole program, so the window is closed before it is set and opened anew
        // after. It is turned off again before the last comparisons, to keep later tests out of
        // service mode.
        TAppManager::GetInstance().SetIsInServiceMode(true);
        card = ac();
        QVERIFY(card);
        QPushButton *ims = Kontrol<QPushButton>(card, QStringLiteral("btnIMSOlustur"));
        QVERIFY(ims->isEnabled());
        QVERIFY(edit(card, "edtVademecumKullaniciAdi")->isEnabled());
        sayfayaGit(card, ims);
        // The button stops at the first field that is empty, so each click gives one message. The
        // test fills in the field just named and clicks again, which walks through the checks in
        // their order.
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("IMS Gün Başlangıç Tarihi Seçiniz"));
        ims->click();
        QTRY_COMPARE(dialogs.Seen.size(), 1);
        retypeText(edit(card, "dedIMSGunBaslangic"), QStringLiteral("01.03.2026"));
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("IMS Ay Tarihi Seçiniz"));
        ims->click();
        QTRY_COMPARE(dialogs.Seen.size(), 2);
        retypeText(edit(card, "dedIMSAy"), QStringLiteral("01.03.2026"));
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("IMS Dosyalarının kaydedileceği dizini seçiniz"));
        ims->click();
        QTRY_COMPARE(dialogs.Seen.size(), 3);
        // With the three filled in, the files are written into the folder:
        // the two days before yesterday up to yesterday, and last month.
        const QDate bugun = QDate::currentDate();
        // Two days back as the start gives two daily files: on 10 March these are 8 and 9 March.
        // Together with one monthly file that makes the three archives counted at the end.
        retypeText(edit(card, "dedIMSGunBaslangic"), bugun.addDays(-2).toString(QStringLiteral("dd.MM.yyyy")));
        // Goes to the first of this month before stepping back one month, so the day exists in
        // every month and January leads to December of the year before.
        retypeText(edit(card, "dedIMSAy"), QDate(bugun.year(), bugun.month(), 1).addMonths(-1).toString(QStringLiteral("dd.MM.yyyy")));
        QTemporaryDir klasor;
        retypeText(edit(card, "bedIMSDizin"), klasor.path());
        // The sale movements come through the database's list functions.
        TScriptRunner::Execute(m_db.db, DatabaseObjectsScript());
        dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("IMS dosyaları oluşturuldu:"));
        ims->click();
        QTRY_COMPARE(dialogs.Seen.size(), 4);
        TAppManager::GetInstance().SetIsInServiceMode(false);
        QCOMPARE(dialogs.Seen, (QStringList{QStringLiteral("Hata|IMS Gün Başlangıç Tarihi Seçiniz"),
                                            QStringLiteral("Hata|IMS Ay Tarihi Seçiniz"),
                                            QStringLiteral("Hata|IMS Dosyalarının kaydedileceği dizini seçiniz"),
                                            QStringLiteral("Bilgi|IMS dosyaları oluşturuldu: 2 günlük, 1 aylık.")}));
        QCOMPARE(QDir(klasor.path()).entryList({QStringLiteral("*.zip")}, QDir::Files).size(), 3);
    }

    // "e-Fatura Aktivasyonu Kontrol Et", pressed by keyboard, asks eFinans
    // through the installation's query account for the typed number: a
    // registered user turns the button green; a failed check, an error and
    // the missing account are told; nothing is asked without a number.
    void eInvoiceCheckThroughTheQueryAccount_data()
    {
        QTest::addColumn<QString>("vergiNo");
        QTest::addColumn<bool>("sahte"); // a stand-in in place of the wiring's query
        QTest::addColumn<int>("cevap");  // 0 registered, 1 not registered, 2 failed check, 3 raised
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("kullanilabilir");
        QTest::newRow("registered") << "1234567890" << true << 0 << QStringList() << true;
        QTest::newRow("not registered") << "1234567890" << true << 1 << QStringList() << false;
        QTest::newRow("check failed")
            << "1234567890" << true << 2 << QStringList{QStringLiteral("e-Finans Uyarı|Servis meşgul")} << false;
        QTest::newRow("raised")
            << "1234567890" << true << 3 << QStringList{QStringLiteral("e-Finans Uyarı|Bağlantı kurulamadı")} << false;
        // The query is installed in this row too, but must not be reached: the empty field is told
        // first, and the list of asked numbers stays empty.
        QTest::newRow("no number")
            << "" << true << 0 << QStringList{QStringLiteral("Uyarı|\"TC(e-fatura) / VKN\" alanı boş olamaz.")} << false;
        QTest::newRow("no query account in this installation")
            << "1234567890" << false << 0
            << QStringList{QStringLiteral("e-Finans Uyarı|e-Fatura sorgulama hesabı bu kurulumda tanımlı değil.")} << false;
    }
    void eInvoiceCheckThroughTheQueryAccount()
    {
        QFETCH(QString, vergiNo);
        QFETCH(bool, sahte);
        QFETCH(int, cevap);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, kullanilabilir);
        // Declared ahead of kanca, because the installed function refers to this list and the list
        // has to outlive it.
        QStringList sorulan;
        THookRegistrations kanca;
        if (sahte)
            kanca << EFaturaMukellefi::SorguHesabi.Install([&](const QString &aVergiNo) {
                sorulan << aVergiNo;
                if (cevap == 3)
                    throw Exception(QStringLiteral("Bağlantı kurulamadı"));
                TEFaturaMukellefi m;
                // Codes 0 and 1 are successful checks that differ in Mevcut, code 2 is a failed
                // one whose Aciklama is shown as the message, and code 3 has already left through
                // the exception.
                m.Basarili = cevap != 2;
                m.Aciklama = QStringLiteral("Servis meşgul");
                m.Mevcut = cevap == 0;
                return m;
            });
        TDialogAnswers dialogs;
        for (const QString &m : mesajlar)
            dialogs.expectMessage(m);
        TFEczane *card = ac();
        QVERIFY(card);
        retypeText(edit(card, "edtVerNosu"), vergiNo);
        QPushButton *dugme = Kontrol<QPushButton>(card, QStringLiteral("btnEFaturaKontrol"));
        // The Space key works the button only while it has the focus, so the focus is set and
        // waited for first.
        dugme->setFocus();
        QTRY_VERIFY(dugme->hasFocus());
        QTest::keyClick(dugme, Qt::Key_Space);
        QTRY_COMPARE(dialogs.Seen, mesajlar);
        // The typed number must have been asked exactly once, and not at all when it is empty or
        // no query was installed here.
        QCOMPARE(sorulan, sahte && !vergiNo.isEmpty() ? QStringList{vergiNo} : QStringList());
        QCOMPARE(dugme->text(), kullanilabilir ? QStringLiteral("e-Fatura Kullanılabilir.")
                                               : QStringLiteral("e-Fatura Aktivasyonu Kontrol Et"));
        QCOMPARE(dugme->font().bold(), kullanilabilir);
        // Compares two truths, so the row fails both when the green is missing for a registered
        // user and when it shows for one who is not.
        QCOMPARE(dugme->palette().color(QPalette::ButtonText) == QColor(0x00, 0x80, 0x00), kullanilabilir);
    }

    // "Şifre Gönder" of the private-insurance page: the typed account and the
    // stored EOS account go to the PAI service (a stand-in here), whose
    // answer decides the message.
    void insurerPasswordSent_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("updated") << QByteArray("PASSWORD HAS BEEN UPDATED") << QStringLiteral("Uyarı|Şifreniz başarıyla değiştirildi.");
        QTest::newRow("refused") << QByteArray("INVALID USER")
                                 << QStringLiteral("Uyarı|Şifre Değiştirme işleminde hata oluştu.|Lütfen kullanıcı adını ve "
                                                   "şifrenizi kontrol ederek tekrar deneyiniz.");
    }
    void insurerPasswordSent()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, mesaj);
        const QString ns = QStringLiteral("http://pai.example.com.tr/PaiIts");
        // The server answers from a thread of its own, so a request that blocks the window's
        // thread can still be served.
        kalmora::test::ServerThread pai;
        kalmora::test::CannedServer::Answer a;
        a.contentType = "text/xml; charset=utf-8";
        a.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<UserInsertUpdateResponse xmlns=\"" + ns.toUtf8() + "\"><UserInsertUpdateResult>" + cevap
                 + "</UserInsertUpdateResult></UserInsertUpdateResponse></soap:Body></soap:Envelope>";
        // The answer is tied to the path and to the SOAP action made of the namespace and the
        // method name. A call with another action would not get it.
        pai.server().setSoapAnswer(QStringLiteral("/PaiIts/PaiIts.asmx"), ns + QStringLiteral("/UserInsertUpdate"), a);
        // The stand-in is plain http, which the setting names.
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaPaiAdresi"), pai.server().url(QString()));
        // The namespace setting has to equal the one in the canned answer and action above, which
        // is why both are built from the same variable.
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaPaiAdAlani"), ns);
        {
            // The EOS account comes from the stored parameters, not from fields typed in this
            // test, so it is saved before the window opens.
            TEczaneParametreleriService service;
            auto p = service.LoadParametre();
            p->EOSID = QStringLiteral("EOS-7");
            p->EOSUser = QStringLiteral("eosuser");
            p->EOSPassword = QStringLiteral("eos-gizli");
            service.SaveParametre(*p);
        }
        TDialogAnswers dialogs;
        dialogs.expectMessage(mesaj);
        TFEczane *card = ac();
        QVERIFY(card);
        QLineEdit *kullanici = edit(card, "edtOSUserName");
        sayfayaGit(card, kullanici);
        retypeText(kullanici, QStringLiteral("ECZ01"));
        retypeText(edit(card, "edtOSPassword"), QStringLiteral("yeni-sifre"));
        QPushButton *sifreGonder = Kontrol<QPushButton>(card, QStringLiteral("btnOSSifreGonder"));
        sifreGonder->setFocus();
        QTRY_VERIFY(sifreGonder->hasFocus());
        QTest::keyClick(sifreGonder, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.Seen, QStringList{mesaj}, 15000);
        // value(0) gives an empty text when no request has come in, so the checks below fail
        // plainly instead of reading past the list.
        const QByteArray istek = pai.server().rawRequests().value(0);
        QVERIFY(istek.contains("<_PhUserName>ECZ01</_PhUserName>"));
        QVERIFY(istek.contains("<_PhPassword>yeni-sifre</_PhPassword>"));
        // The request joins two sources: user name and password from the typed fields, the EOS
        // values from the database.
        QVERIFY(istek.contains("<_EOSID>EOS-7</_EOSID>"));
        QVERIFY(istek.contains("<_PhSiteID></_PhSiteID>"));
        QVERIFY(istek.contains("<_EOSPassword>eos-gizli</_EOSPassword>"));
    }

    // The outside services are not connected: a message, nothing sent, no crash.
    void outsideServicesSayTheyAreUnavailable()
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("\"TC(e-fatura) / VKN\" alanı boş olamaz."));
        TFEczane *card = ac();
        // The empty number is told before a query is tried, so this holds whether or not a query
        // account exists.
        retypeText(edit(card, "edtVerNosu"), QString());
        Kontrol<QPushButton>(card, QStringLiteral("btnEFaturaKontrol"))->click();
        QTRY_COMPARE(dialogs.Seen, QStringList{QStringLiteral("Uyarı|\"TC(e-fatura) / VKN\" alanı boş olamaz.")});
    }

    // "Yenile" on the İTS and ÜTS pages and "Ayarları Yenile": the maker's
    // address list from the configured https server fills the address
    // edits; an empty, cut or non-https list, or a server that is not https,
    // says so and leaves every edit as typed.
    void addressRefresh_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("mesaj");
        QStringList tam{QStringLiteral("ADRES GUNCELLE")};
        // With the heading at index 0 the list has 42 lines, and line n ends in /n, so a value in
        // an edit tells which line it came from.
        for (int i = 1; i < 42; ++i)
            tam << QStringLiteral("https://its.ornek.com.tr/servis/%1").arg(i);
        // These lines hold accounts and not addresses, so the check for https must leave them
        // alone.
        for (int i : {10, 11, 12, 13, 17, 18, 19})
            tam[i] = QStringLiteral("hesap%1").arg(i);
        const QString sorun = QStringLiteral("Dosya alınırken sorun oluştu!\n");
        QStringList http = tam;
        http[1] = QStringLiteral("http://its.ornek.com.tr/servis/1");
        QTest::newRow("İTS, whole list") << "btnItsYenile" << tam << true << QStringLiteral("Ayarlar başarıyla güncellendi!");
        QTest::newRow("ÜTS, whole list") << "btnUtsYenile" << tam << true << QStringLiteral("Ayarlar başarıyla güncellendi!");
        QTest::newRow("insurance, whole list") << "btnOSAyarlariYenile" << tam << true
                                               << QStringLiteral("Ayarlar başarıyla güncellendi!");
        QTest::newRow("empty") << "btnItsYenile" << QStringList{} << true
                               << sorun + QStringLiteral("Adres listesinin ilk satırı \"ADRES GUNCELLE\" değil.");
        QTest::newRow("cut short") << "btnUtsYenile" << tam.mid(0, 20) << true
                                   << sorun + QStringLiteral("Adres listesi eksik: 42 satır bekleniyordu, 20 satır geldi.");
        QTest::newRow("an address not https") << "btnItsYenile" << http << true
                                              << sorun + QStringLiteral("Adres listesinin 1. satırı bir https adresi değil: "
                                                                        "http://its.ornek.com.tr/servis/1");
        QTest::newRow("server not https") << "btnItsYenile" << tam << false
                                          << sorun + QStringLiteral("FiyatSunucuAdresi bir https adresi olmalıdır.");
    }
    void addressRefresh()
    {
        QFETCH(QString, dugme);
        QFETCH(QStringList, liste);
        QFETCH(bool, https);
        QFETCH(QString, mesaj);
        // With https the server uses the test certificate; without it the same list is served over
        // plain http, and the refusal is then about the server's address and not about the list.
        ServerThread sunucu(https ? std::optional<QSslConfiguration>(TestCertificate::processWide().serverTls) : std::nullopt);
        sunucu.server().setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("nws.txt"),
                                  {200, liste.join(QStringLiteral("\r\n")).toUtf8(), -1});
        const QString eskiAdres = Tools::ReadProgramAyarIni(TFiyatSunucusu::AdresAyari);
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, sunucu.server().url(QString()));
        // Puts the old address back however the test ends, a failed check included, so later tests
        // do not ask a server that is gone.
        const auto geri = qScopeGuard([&] { Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, eskiAdres); });
        TFEczane *card = ac();
        // Typed values for the refresh to overwrite, or to leave as they are when the list is
        // refused.
        retypeText(edit(card, "edtDogrulama"), QStringLiteral("https://yazilan.ornek/dogrulama"));
        retypeText(edit(card, "edtBaseUrl"), QStringLiteral("https://yazilan.ornek/uts"));
        retypeText(edit(card, "edtEczaneAdi"), QStringLiteral("YAZILAN ECZANE"));
        // As the edits keep them (name fields upper-case what is typed).
        const QString dogrulama = edit(card, "edtDogrulama")->text(), baseUrl = edit(card, "edtBaseUrl")->text(),
                      eczaneAdi = edit(card, "edtEczaneAdi")->text();
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), mesaj);
        auto *b = card->findChild<QPushButton *>(dugme);
        QVERIFY(b);
        // A mouse click is aimed at the button's place on screen, so its page must be in front.
        sayfayaGit(card, b);
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.Seen, QStringList{QStringLiteral("Uyarı|") + mesaj}, 20000);
        const bool alindi = liste.size() >= 42 && https && liste.at(1).startsWith(QLatin1String("https"));
        QCOMPARE(edit(card, "edtDogrulama")->text(), alindi ? QStringLiteral("https://its.ornek.com.tr/servis/1") : dogrulama);
        QCOMPARE(edit(card, "edtBaseUrl")->text(), alindi ? QStringLiteral("https://its.ornek.com.tr/servis/22") : baseUrl);
        // What is not an address stays as typed.
        QCOMPARE(edit(card, "edtEczaneAdi")->text(), eczaneAdi);
        // Nothing reaches the database before "Kaydet".
        QVERIFY(TEczaneParametreleriService().LoadParametre()->Dogrulama != QStringLiteral("https://its.ornek.com.tr/servis/1"));
        card->InputControlManager()->SetModified(false);
        card->close();
    }
};

QTEST_MAIN(tst_Eczane)
#include "tst_eczane.moc"
