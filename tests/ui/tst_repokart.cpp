/*
 * Runs a small doctor card built on TFRepoKart through opening, typing, saving and closing, and
 * checks the outcome both on screen and in the database. The tests start with Execute, which hands
 * back a shared result object. Non-modal cards are then found with openWindow and driven directly,
 * while modal ones are driven from callbacks registered with TDialogAnswers before Execute blocks.
 * A save goes from the controls through the entity mapper into the service, and then FinishSave
 * reports the id to the result that the opener and the card share. The database stays open for the
 * whole run, so records saved by one test are still there for the next.
 */
#include "UiTestSupport.h"

#include "data/Doktor.h"
#include "data/DoktorService.h"
#include "data/GrupBase.h"
#include "tests/data/KullaniciTestFixture.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/FRepoKart.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

using namespace kalmora::test;

namespace {

// A doctor card as the program's cards are built: the service of its
// entity, controls named as the entity's attributes, the required names
// checked before the service saves.
class TFSampleDoktorKart : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFSampleDoktorKart(QWidget *aOwner = nullptr) : TFRepoKart(aOwner)
    {
        // The tests compare against this exact text: modal cards are awaited under it, and an
        // edited card shows it with "(Düzeltme) " in front.
        setWindowTitle(QStringLiteral("Doktor Kartı"));
        auto *layout = new QFormLayout(tsGenel());
        // edtKodu has to stay the first field, since newCardTypesIntoItsFirstField expects the
        // first keys of a new card to land there. Of the six fields only edtAdi and edtSoyadi are
        // required, which is why a save with an empty surname is refused while one without a code
        // is not stopped by that check.
        Kodu = Add<TNorvik_cxTextEdit>(layout, QStringLiteral("edtKodu"), QStringLiteral("Kodu"), false);
        Adi = Add<TNorvik_cxTextEdit>(layout, QStringLiteral("edtAdi"), QStringLiteral("Adı"), true);
        Soyadi = Add<TNorvik_cxTextEdit>(layout, QStringLiteral("edtSoyadi"), QStringLiteral("Soyadı"), true);
        Notlar = Add<TNorvik_cxMemo>(layout, QStringLiteral("reNotlar"), QStringLiteral("Notlar"), false);
        Veresiye = Add<TNorvik_cxCheckBox>(layout, QStringLiteral("chkVeresiye"), QStringLiteral("Veresiye"), false);
        Brans = Add<TNorvik_cxEntityComboBox>(layout, QStringLiteral("lcbBrans"), QStringLiteral("Branş"), false);
        // The list shows the Aciklama of a branch, so tests find an entry by a text such as
        // "DAHİLİYE" while the record stores its id. The provider works on this card's own
        // FBransService, which ties its lifetime to the card.
        Brans->SetProvider(std::make_shared<TDoktorBransProvider>(FBransService, QStringLiteral("Aciklama"), false, true),
                           false, false);
    }
    // The pick list's provider uses the service: both go before the service.
    ~TFSampleDoktorKart() override { delete Brans; }

    // Fills the controls in three layers, later ones winning: the fresh entity, then the opener's
    // parameters, then the default tick.
    void NewEntity() override
    {
        TFRepoKart::NewEntity();
        FService.New();
        TEntityControlMapper::mapEntityToControl(*FService.Entity(), this);
        // An empty parameter means the opener gave none, so the value mapped from the entity is
        // kept instead of being overwritten with an empty text.
        if (!Kod().isEmpty())
            Kodu->setText(Kod());
        if (!Ad().isEmpty())
            Adi->setText(Ad());
        Veresiye->setChecked(true);
        // Has to come last. Filling the fields must not count as an edit by the user, or a card
        // opened with the code DR-01 would start out titled "(Düzeltme) Doktor Kartı" and ask to
        // save when closed.
        InputControlManager()->SetModified(false);
    }

    // Replaces the service's entity with the stored record and shows it. The mark is cleared after
    // the mapping for the same reason as in NewEntity: a card that was just loaded must close on
    // Esc without a question.
    void LoadEntity(int aId) override
    {
        TFRepoKart::LoadEntity(aId);
        FService.Load(aId);
        TEntityControlMapper::mapEntityToControl(*FService.Entity(), this);
        InputControlManager()->SetModified(false);
    }

    TNorvik_cxTextEdit *Kodu;
    TNorvik_cxTextEdit *Adi;
    TNorvik_cxTextEdit *Soyadi;
    TNorvik_cxMemo *Notlar;
    TNorvik_cxCheckBox *Veresiye;
    TNorvik_cxEntityComboBox *Brans;

protected:
    // Reaches FinishSave only when the record is stored. Leaving earlier keeps the card marked as
    // changed and the opener's result as it was, which the refusal tests rely on.
    void SaveEntity() override
    {
        // Runs before the mapping, so a refused card leaves the entity untouched. The check itself
        // shows the warning and moves the focus to the empty field.
        if (!InputControlManager()->CheckRequiredFields())
            return;
        TEntityControlMapper::mapControlToEntity(this, *FService.Entity());
        // Nothing here looks at a return value, so a refusal by the service, such as a code
        // already in use, has to leave by an exception. That skips the two lines below, and the
        // card stays marked and open.
        FService.Save();
        InputControlManager()->SetModified(false);
        // The id is read after Save because a new record has its number only then; this value
        // reaches the opener as EntityId.
        FinishSave(FService.Entity()->Id());
    }

private:
    // Members are destroyed before the base class deletes its child widgets. Left to that order,
    // the pick list and its provider would outlive this service, hence the explicit delete in the
    // destructor.
    TDoktorBransService FBransService;

    // Creates a labelled control on the general page and returns it; the page owns both widgets.
    // The object name is what ties the control to an attribute of the entity, so edtSoyadi belongs
    // to Soyadi, and a misspelt name would break that link.
    template <class T>
    T *Add(QFormLayout *aLayout, const QString &aName, const QString &aCaption, bool aRequired)
    {
        auto *label = new QLabel(aCaption, tsGenel());
        auto *control = new T(tsGenel());
        control->setObjectName(aName);
        // Links the caption to the control, so that a refusal can name the field as the user sees
        // it, as in "Soyadı alanına geçerli bir değer girmelisiniz!".
        control->InputProperties()->SetEditLabel(label);
        control->InputProperties()->SetRequired(aRequired);
        aLayout->addRow(label, control);
        return control;
    }

    // Holds the entity being edited between NewEntity or LoadEntity and the save. A second save
    // from an open card works on that same entity.
    TServiceBase<TDoktor, TDoktorRepository> FService; // the generic service: no record numbering here
};

// Keys reach a modal card once its dialog is the active window; a dialog
// that does not close by then is ended, so that the test fails, not hangs.
bool activeModal(QWidget *aDialog)
{
    // The dialog is also the timer's context object, so the call is dropped if the dialog is
    // destroyed within the 10 seconds. The cast is unchecked: aDialog must really be a QDialog.
    QTimer::singleShot(10000, aDialog, [aDialog] { static_cast<QDialog *>(aDialog)->done(99); });
    return QTest::qWaitForWindowActive(aDialog);
}

// Finds the visible window of type T, or returns nullptr. The first pass looks for a T inside
// another top-level window, the second for a T that is itself top-level. With two such cards open
// the choice depends on the order of the top-level list, so a test should keep one open at a time.
template <class T>
T *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = w->findChild<T *>(); form && form->isVisible())
            return form;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// The text of the save question, compared letter for letter whether it comes from closing a card
// or from starting a new record.
const QString Question = QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?");

} // namespace

// No test deletes the doctors it saves, so the tests keep apart by using codes of their own, DR-01
// to DR-09 and DR-P- with the answer. A new test that saves a doctor needs an unused code, or the
// service refuses it as a duplicate.
class tst_RepoKart : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

    // Counts by code in CARIBASE, so 0 proves that a refused save left no row there, and 1 that a
    // duplicate was not added.
    int DoktorCount(const QString &aKod)
    {
        return m_db.Value("SELECT count(*) FROM CARIBASE WHERE KOD = ?", {aKod}).toInt();
    }
    // Joins both names with a space, so one comparison covers the two columns, for example "ZEYNEP
    // SU".
    QString DoktorAdi(int aId)
    {
        return m_db.Value("SELECT ADI || ' ' || SOYADI FROM DOKTOR WHERE CARI_ID = ?", {aId}).toString();
    }
    // Stores a doctor without going through a card and returns its id.
    int NewDoktor(const QString &aKod, const QString &aAdi, const QString &aSoyadi)
    {
        TServiceBase<TDoktor, TDoktorRepository> service;
        auto doktor = std::make_unique<TDoktor>(aKod, aAdi, aSoyadi);
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
        // pointer stays usable while the service holds the entity. The id must be read before the
        // service goes out of scope.
        TDoktor *saved = doktor.get();
        service.SetEntity(std::move(doktor));
        service.Save();
        return saved->Id();
    }

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase()
    {
        // Lets pending events and deferred deletions run while the database is still open, so that
        // no leftover card is destroyed after the connection has closed.
        QTest::qWait(0);
        m_db.Close();
    }
    void cleanup()
    {
        // No window of a test outlives it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMainWindow *>(w))
                w->deleteLater();
        // deleteLater only queues the deletion. Running the event loop here carries it out before
        // the next test, whose openWindow could otherwise pick up the old card.
        QTest::qWait(0);
    }

    // Opened from parameters without an owner and shown non-modally: the
    // opener gets the result at once (code 8), and the window writes into
    // that same object when it is saved later.
    void typeCheckSaveReturn()
    {
        // Id 0 asks for a new record. The list holds a parameter name followed by its value, which
        // NewEntity then puts into the code field.
        std::shared_ptr<TFormResult> result = TFRepoKart::Execute<TFSampleDoktorKart>(
            nullptr, 0, true, true, {QStringLiteral("Kod"), QStringLiteral("DR-01")}, fskNormal);
        QVERIFY(result);
        QCOMPARE(result->Result(), FormResultCode::Closed);
        // -1 stands for no record yet; it is replaced by the real id after the successful save
        // below.
        QCOMPARE(result->GetValue(QStringLiteral("EntityId")).toInt(), -1);

        auto *card = openWindow<TFSampleDoktorKart>();
        QVERIFY(card);
        QVERIFY(showActive(card));
        QCOMPARE(card->Kodu->text(), QStringLiteral("DR-01"));
        QCOMPARE(card->windowTitle(), QStringLiteral("Doktor Kartı"));

        card->Adi->setFocus();
        typeText(card->Adi, QStringLiteral("ışığüöçi"));
        QCOMPARE(card->Adi->text(), QStringLiteral("IŞIĞÜÖÇİ"));
        QCOMPARE(card->windowTitle(), QStringLiteral("(Düzeltme) Doktor Kartı"));

        // F2 with the surname empty: refused, named, focused; nothing saved.
        TSeenDialog seen;
        // The answer has to be registered before F2 is sent, because the warning opens while
        // keyClick is still running and must be closed for the call to return.
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Soyadı alanına geçerli bir değer girmelisiniz!"),
                       noteAndClick(seen, QStringLiteral("OK")));
        QTest::keyClick(card->Adi, Qt::Key_F2);
        QCOMPARE(seen.Title, QStringLiteral("Uyarı"));
        QCOMPARE(seen.Text, QStringLiteral("Soyadı alanına geçerli bir değer girmelisiniz!"));
        // Asks the card for its focus widget, which works even while the window is inactive. The
        // application-wide check follows once the card is active again.
        QCOMPARE(card->focusWidget(), static_cast<QWidget *>(card->Soyadi));
        QCOMPARE(DoktorCount(QStringLiteral("DR-01")), 0);
        QCOMPARE(result->Result(), FormResultCode::Closed);

        QVERIFY(showActive(card)); // the offscreen platform does not give it back by itself
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card->Soyadi));
        typeText(card->Soyadi, QStringLiteral("şahin"));
        QCOMPARE(card->Soyadi->text(), QStringLiteral("ŞAHİN"));
        QTest::keyClick(card->Soyadi, Qt::Key_F2);
        QCOMPARE(DoktorCount(QStringLiteral("DR-01")), 1);
        // Read from the object returned at opening, which shows that the later save wrote into it
        // and not into a new result.
        const int id = result->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(result->Result(), FormResultCode::Ok);
        QCOMPARE(DoktorAdi(id), QStringLiteral("IŞIĞÜÖÇİ ŞAHİN"));
        QCOMPARE(card->windowTitle(), QStringLiteral("Doktor Kartı"));
        QVERIFY(card->isVisible()); // shown non-modally: it stays open
    }

    // The opener may drop the result of a non-modal card before the card is
    // saved: the card still holds it, so the save writes a live object.
    void resultOutlivesOpenerDroppingIt()
    {
        std::shared_ptr<TFormResult> result =
            TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, 0, true, true, {}, fskNormal);
        // A weak pointer watches the result without keeping it alive, so after the reset the
        // card's own reference is what holds it.
        std::weak_ptr<TFormResult> watched = result;
        result.reset();
        auto *card = openWindow<TFSampleDoktorKart>();
        QVERIFY(card && !watched.expired());
        QCOMPARE(card->FormResult(), watched.lock());

        card->Kodu->setText(QStringLiteral("DR-02"));
        card->Adi->setText(QStringLiteral("ALİ"));
        card->Soyadi->setText(QStringLiteral("VELİ"));
        card->btnSaveClick();
        QCOMPARE(card->FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(DoktorCount(QStringLiteral("DR-02")), 1);

        // The card was just saved and is unmarked, so it closes without a question. Its deletion
        // comes later through the event loop, hence the retrying check, and with the card goes the
        // last reference to the result.
        QPointer<TFSampleDoktorKart> gone(card);
        card->btnCloseClick();
        QTRY_VERIFY(!gone);
        QVERIFY(watched.expired());
    }

    // The service refuses the save: the card shows why and stays open with its changes.
    void refusedSaveKeepsCard()
    {
        // Takes the code first, so that the card's save below collides with it.
        NewDoktor(QStringLiteral("DR-07"), QStringLiteral("İLK"), QStringLiteral("KAYIT"));
        std::shared_ptr<TFormResult> result = TFRepoKart::Execute<TFSampleDoktorKart>(
            nullptr, 0, true, true, {QStringLiteral("Kod"), QStringLiteral("DR-07")}, fskNormal);
        auto *card = openWindow<TFSampleDoktorKart>();
        QVERIFY(showActive(card));
        card->Adi->setFocus();
        typeText(card->Adi, QStringLiteral("ikinci"));
        // Both required names are filled, so the save gets past the card's own check and the
        // refusal comes from the service.
        card->Soyadi->setText(QStringLiteral("KAYIT"));
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Bu Koda Sahip Başka Kayıt Var"), noteAndClick(seen, QStringLiteral("OK")));
        QTest::keyClick(card->Adi, Qt::Key_F2);
        QCOMPARE(seen.Title, QStringLiteral("Hata"));
        QCOMPARE(seen.Text, QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
        QVERIFY(card->isVisible());
        QCOMPARE(card->windowTitle(), QStringLiteral("(Düzeltme) Doktor Kartı"));
        QCOMPARE(result->Result(), FormResultCode::Closed);
        // The one row is the doctor stored at the start; the card's record was not added beside
        // it.
        QCOMPARE(DoktorCount(QStringLiteral("DR-07")), 1);

        // Corrected, it saves.
        card->Kodu->setText(QStringLiteral("DR-08"));
        card->btnSaveClick();
        QCOMPARE(result->Result(), FormResultCode::Ok);
        QCOMPARE(DoktorAdi(result->GetValue(QStringLiteral("EntityId")).toInt()), QStringLiteral("İKİNCİ KAYIT"));
    }

    // A reference shown in an entity pick list: loading selects the
    // provider's entry of the id, saving writes the chosen entry's id (none: null).
    void referenceInPickList()
    {
        QList<int> branslar;
        for (const QString &aciklama : {QStringLiteral("KARDİYOLOJİ"), QStringLiteral("DAHİLİYE")}) {
            TDoktorBransService service;
            auto brans = std::make_unique<TDoktorBrans>();
            // The codes come out as "KAR" and "DAH", so the two branches differ in code as well as
            // in text.
            brans->SetKod(aciklama.left(3));
            brans->SetAciklama(aciklama);
            TDoktorBrans *saved = brans.get();
            service.SetEntity(std::move(brans));
            service.Save();
            branslar << saved->Id();
        }
        const int id = NewDoktor(QStringLiteral("DR-09"), QStringLiteral("ECE"), QStringLiteral("SU"));
        // The reference is written by SQL, so the loading half of the test does not depend on the
        // saving half.
        QVERIFY(m_db.Exec("UPDATE DOKTOR SET BRANS_ID = ? WHERE CARI_ID = ?", {branslar.at(0), id}));

        TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, id, false, false, {}, fskNormal);
        auto *card = openWindow<TFSampleDoktorKart>();
        QVERIFY(card);
        QCOMPARE(card->Brans->currentText(), QStringLiteral("KARDİYOLOJİ"));

        // findText gives -1 for an unknown text, which would clear the choice; the comparison with
        // the second branch's id after the save would then fail.
        card->Brans->setCurrentIndex(card->Brans->findText(QStringLiteral("DAHİLİYE")));
        card->btnSaveClick();
        QCOMPARE(m_db.Value("SELECT BRANS_ID FROM DOKTOR WHERE CARI_ID = ?", {id}).toInt(), branslar.at(1));

        card->Brans->setCurrentIndex(-1);
        card->btnSaveClick();
        // Tested with isNull because toInt gives 0 for a null as well, which would hide a stored
        // 0.
        QVERIFY(m_db.Value("SELECT BRANS_ID FROM DOKTOR WHERE CARI_ID = ?", {id}).isNull());
    }

    void modalLoadSaveAndClose()
    {
        const int id = NewDoktor(QStringLiteral("DR-03"), QStringLiteral("AYŞE"), QStringLiteral("KAYA"));

        // Opened for a record without an owner: modal; F2 saves and closes with the id.
        TDialogAnswers dialogs;
        // A modal Execute does not return until the card is closed, so the callback is registered
        // first and runs while the dialog is open.
        dialogs.expectWindow<TFSampleDoktorKart>(QStringLiteral("Doktor Kartı"), [](QWidget *dialog) {
            // A failed check here leaves just the callback, not the test. The dialog then stays
            // open until the timer set by activeModal ends it.
            QVERIFY(activeModal(dialog));
            auto *card = dialog->findChild<TFSampleDoktorKart *>();
            QCOMPARE(card->Adi->text(), QStringLiteral("AYŞE"));
            card->Soyadi->setFocus();
            // Moves the cursor to the end without selecting, so typing appends: "KAYA" and
            // "yılmaz" give "KAYAYILMAZ".
            card->Soyadi->end(false);
            typeText(card->Soyadi, QStringLiteral("yılmaz"));
            QTest::keyClick(card->Soyadi, Qt::Key_F2);
        });
        std::shared_ptr<TFormResult> saved = TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, id, true, true);
        QVERIFY(saved);
        QCOMPARE(saved->Result(), FormResultCode::Ok);
        QCOMPARE(saved->GetValue(QStringLiteral("EntityId")).toInt(), id);
        QCOMPARE(DoktorAdi(id), QStringLiteral("AYŞE KAYAYILMAZ"));

        // Closed with Esc without a change: code 8, no id.
        dialogs.expectWindow<TFSampleDoktorKart>(QStringLiteral("Doktor Kartı"), [](QWidget *dialog) {
            QVERIFY(activeModal(dialog));
            auto *card = dialog->findChild<TFSampleDoktorKart *>();
            card->Adi->setFocus();
            QTest::keyClick(card->Adi, Qt::Key_Escape);
        });
        std::shared_ptr<TFormResult> closed = TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, id, true, true);
        QCOMPARE(closed->Result(), FormResultCode::Closed);
        QCOMPARE(closed->GetValue(QStringLiteral("EntityId")).toInt(), -1);

        // Without close-after-save, saving keeps the card open and the code 8.
        dialogs.expectWindow<TFSampleDoktorKart>(QStringLiteral("Doktor Kartı"), [](QWidget *dialog) {
            // Sets the text and calls the button handlers directly, so this callback does not need
            // the window to be active.
            auto *card = dialog->findChild<TFSampleDoktorKart *>();
            card->Adi->setText(QStringLiteral("FATMA"));
            card->btnSaveClick();
            QVERIFY(dialog->isVisible());
            card->btnCloseClick();
        });
        std::shared_ptr<TFormResult> kept = TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, id, false, true);
        // The result stays at Closed although the record was written. An opener that wants to know
        // of a save must not rely on this code when it turns close-after-save off.
        QCOMPARE(kept->Result(), FormResultCode::Closed);
        QCOMPARE(DoktorAdi(id), QStringLiteral("FATMA KAYAYILMAZ"));
    }

    // A new card takes the first keys in its first field, never in the section list.
    void newCardTypesIntoItsFirstField()
    {
        // Filled inside the callback and compared after Execute returns, when the card is already
        // gone.
        QString typed, focusedName;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFSampleDoktorKart>(QStringLiteral("Doktor Kartı"), [&](QWidget *dialog) {
            auto *card = dialog->findChild<TFSampleDoktorKart *>();
            // If the window does not become active this is null, the name stays empty and the
            // comparison at the end fails, without keys being sent to a null widget.
            QWidget *focused = activeModal(dialog) ? QApplication::focusWidget() : nullptr;
            focusedName = focused ? focused->objectName() : QString();
            if (focused)
                QTest::keyClicks(focused, QStringLiteral("DR-9"));
            typed = card->Kodu->text();
            // Ends the modal card with the typed text unsaved; without this, Execute would stay
            // blocked until the timer fires.
            card->SetModalResult(FormResultCode::Cancel);
        });
        TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, 0, true, true);
        QCOMPARE(focusedName, QStringLiteral("edtKodu"));
        QCOMPARE(typed, QStringLiteral("DR-9"));
    }

    // One row for each answer to the save question, with what it should leave behind: whether the
    // card is open and how many doctors are stored.
    void closePrompt_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("saved");
        QTest::newRow("cancel keeps it open") << QStringLiteral("Cancel") << true << 0;
        QTest::newRow("no closes without saving") << QStringLiteral("No") << false << 0;
        QTest::newRow("yes saves and closes") << QStringLiteral("Yes") << false << 1;
    }

    void closePrompt()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stillOpen);
        QFETCH(int, saved);
        // Gives each row its own code, such as DR-P-Yes, so the count at the end is not affected
        // by what another row saved.
        const QString kod = QStringLiteral("DR-P-") + answer;
        TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, 0, false, false, {QStringLiteral("Kod"), kod}, fskNormal);
        QPointer<TFSampleDoktorKart> card = openWindow<TFSampleDoktorKart>();
        QVERIFY(card);
        QVERIFY(showActive(card));
        card->Adi->setFocus();
        typeText(card->Adi, QStringLiteral("can"));
        card->Soyadi->setText(QStringLiteral("TAN"));

        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), Question, noteAndClick(seen, answer));
        QTest::keyClick(card->Adi, Qt::Key_Escape);
        QCOMPARE(seen.Title, QStringLiteral("Onay"));
        QCOMPARE(seen.Text, Question);
        if (stillOpen) {
            // The QPointer turns null when the card is destroyed, so it is tested before use.
            QVERIFY(card && card->isVisible());
            QCOMPARE(card->windowTitle(), QStringLiteral("(Düzeltme) Doktor Kartı"));
        } else {
            QTRY_VERIFY(!card);
        }
        QCOMPARE(DoktorCount(kod), saved);
    }

    // Yes with a save that is refused keeps the window and the changes.
    void yesWithRefusedSaveKeepsWindow()
    {
        TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, 0, false, false, {}, fskNormal);
        // The surname is left empty on purpose: it makes the save that follows Yes fail.
        QPointer<TFSampleDoktorKart> card = openWindow<TFSampleDoktorKart>();
        QVERIFY(showActive(card));
        card->Adi->setFocus();
        typeText(card->Adi, QStringLiteral("x"));
        TSeenDialog refusal;
        TDialogAnswers dialogs;
        // Yes saves first; the save refuses the empty surname.
        dialogs.expect(QStringLiteral("Onay"), Question, QStringLiteral("Yes"))
            .expect(QStringLiteral("Uyarı"), QStringLiteral("Soyadı alanına geçerli bir değer girmelisiniz!"),
                    noteAndClick(refusal, QStringLiteral("OK")));
        // Raises two dialogs in turn, first the question and then the warning, so the answers
        // above are registered in that order.
        card->btnCloseClick();
        QTRY_VERIFY(!refusal.Title.isEmpty());
        QCOMPARE(refusal.Text, QStringLiteral("Soyadı alanına geçerli bir değer girmelisiniz!"));
        QVERIFY(card && card->isVisible());
        QVERIFY(card->InputControlManager()->Modified());
    }

    // Starting a new record replaces the entity in the open card, so the unsaved change is asked
    // about first, as it is on closing.
    void newRecordPrompt()
    {
        const int id = NewDoktor(QStringLiteral("DR-04"), QStringLiteral("EMRE"), QStringLiteral("AK"));
        TFRepoKart::Execute<TFSampleDoktorKart>(nullptr, id, false, false, {}, fskNormal);
        QPointer<TFSampleDoktorKart> card = openWindow<TFSampleDoktorKart>();
        QVERIFY(showActive(card));
        card->Adi->setFocus();
        card->Adi->end(false);
        typeText(card->Adi, QStringLiteral("c"));

        // Cancel: the new record is not started.
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), Question, noteAndClick(seen, QStringLiteral("Cancel")));
        card->Button(QStringLiteral("btnNew"))->trigger();
        QCOMPARE(seen.Text, Question);
        // Still "EMRE" with the typed "C" at its end: after Cancel the card keeps both its record
        // and the edit.
        QCOMPARE(card->Adi->text(), QStringLiteral("EMREC"));

        // No: a new, unmarked record; nothing saved.
        dialogs.expect(QStringLiteral("Onay"), Question, noteAndClick(seen, QStringLiteral("No")));
        card->Button(QStringLiteral("btnNew"))->trigger();
        // The first round already filled seen, so its text would not prove that the question came
        // a second time; this check does.
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(card->Adi->text(), QString());
        // The tick is set by NewEntity and not by the user, so it shows that the card really
        // started over.
        QVERIFY(card->Veresiye->isChecked());
        QCOMPARE(card->windowTitle(), QStringLiteral("Doktor Kartı"));
        QCOMPARE(DoktorAdi(id), QStringLiteral("EMRE AK"));
    }

    // From the main window the card is an MDI child; Execute returns at once.
    void mdiChild()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
        // No window kind is passed: the main window as owner is what makes the card an MDI child
        // here.
        std::shared_ptr<TFormResult> result =
            TFRepoKart::Execute<TFSampleDoktorKart>(&main, 0, true, true, {QStringLiteral("Ad"), QStringLiteral("NUR")});
        QCOMPARE(area->subWindowList().size(), 1);
        auto *card = qobject_cast<TFSampleDoktorKart *>(area->subWindowList().first()->widget());
        QVERIFY(card);
        QCOMPARE(card->FormStyle(), 1);
        QCOMPARE(card->Adi->text(), QStringLiteral("NUR"));
        QCOMPARE(result->Result(), FormResultCode::Closed);
        card->Kodu->setText(QStringLiteral("DR-05"));
        card->Soyadi->setText(QStringLiteral("ER"));
        card->btnSaveClick();
        QCOMPARE(result->Result(), FormResultCode::Ok);
        QCOMPARE(area->subWindowList().size(), 1); // stays open
        // The save cleared the mark, so the card closes without a question. The subwindow leaves
        // the list through the event loop, hence the retry.
        area->closeAllSubWindows();
        QTRY_COMPARE(area->subWindowList().size(), 0);
    }

    // Record actions and menus open cards by class name.
    void byRegisteredName()
    {
        // Binds the name to the class, so that Execute can build the card from a string without
        // knowing its type.
        const THookRegistration kayit = PencereKaydet<TFSampleDoktorKart>(QStringLiteral("TFSampleDoktorKart"));
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFSampleDoktorKart>(QStringLiteral("Doktor Kartı"), [](QWidget *dialog) {
            auto *card = dialog->findChild<TFSampleDoktorKart *>();
            QCOMPARE(card->Kodu->text(), QStringLiteral("DR-06"));
            card->Adi->setText(QStringLiteral("ZEYNEP"));
            card->Soyadi->setText(QStringLiteral("SU"));
            // Close-after-save is on and the card is modal, so this also closes it and lets
            // Execute return.
            card->btnSaveClick();
        });
        std::shared_ptr<TFormResult> result = TFRepoKart::Execute(
            QStringLiteral("TFSampleDoktorKart"), nullptr, 0, true, true, {{QStringLiteral("Kod"), QStringLiteral("DR-06")}},
            fskModal);
        QCOMPARE(result->Result(), FormResultCode::Ok);
        QCOMPARE(DoktorAdi(result->GetValue(QStringLiteral("EntityId")).toInt()), QStringLiteral("ZEYNEP SU"));

        // An unknown name must throw, not return an empty result; reaching QFAIL means that it did
        // not.
        try {
            TFRepoKart::Execute(QStringLiteral("TFYok"), nullptr, 0, true, true);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), TWindowRegistry::NotRegisteredMessage(QStringLiteral("TFYok")));
        }
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFSampleDoktorKart"));
    }

    // Builds the cards without Execute, so no record is started or loaded, and the returned
    // pointers delete them when the test ends.
    void navigator()
    {
        auto card = TFRepoForm::CreateAndSetupForm<TFSampleDoktorKart>(nullptr);
        auto *adres = new QWidget;
        adres->setObjectName(QStringLiteral("tsAdres"));
        card->PageControl()->addTab(adres, QStringLiteral("Adres"));
        card->PageControl()->addTab(new QWidget, QStringLiteral("Kapalı"));
        // Index 2 is the "Kapalı" page, after "Genel" at 0 and "Adres" at 1. Being disabled it
        // must be left out of the navigator, which therefore shows two rows for three pages.
        card->PageControl()->setTabEnabled(2, false);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QVERIFY(card->PageControl()->tabBar()->isHidden());
        QCOMPARE(card->NavBarItems()->count(), 2);
        QCOMPARE(card->NavBarItems()->item(0)->text(), QStringLiteral("Genel"));
        QCOMPARE(card->NavBarItems()->item(1)->text(), QStringLiteral("Adres"));
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself. The card must be on screen by then for the rows to have their final
        // places.
        const QRect second = card->NavBarItems()->visualItemRect(card->NavBarItems()->item(1));
        QTest::mouseClick(card->NavBarItems()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(card->PageControl()->currentWidget(), adres);

        // Without the navigator the window is narrower by its width.
        auto plain = TFRepoForm::CreateAndSetupForm<TFSampleDoktorKart>(nullptr);
        plain->resize(800, 500);
        // Hidden before show, so the width that follows is 800 less NavBarWidth and not the width
        // given to resize.
        plain->NavBar()->hide();
        plain->show();
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        QCOMPARE(plain->width(), 800 - TFRepoKart::NavBarWidth);
    }
};

// Supplies main with a QApplication. The moc include after it carries the meta-object code of the
// two Q_OBJECT classes defined in this source, so it has to come after both.
QTEST_MAIN(tst_RepoKart)
#include "tst_repokart.moc"
