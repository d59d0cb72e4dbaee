// The patient, doctor, institution and account cards, headless and driven
// by keys: a new card's defaults, typing, F2, the service's refusals shown,
// the code and identity-number lookups, the option rules of the institution
// card and its recomputation question, deleting a patient, the close prompt
// and opening by class name; the taxpayer lookup with its city and district,
// pictures, the windows and record actions a card opens, the account's
// branches and carry-over.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/harness/RecordingInteraction.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "prescription/EFaturaMukellefi.h"
#include "common/Hook.h"
#include "data/Hasta.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "invoice/forms/FDevir.h"
#include "prescription/ReceteOranHesaplama.h"
#include "ui/FRepoInput.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/RecordActionLinks.h"
#include "invoice/forms/CariPencereleri.h"
#include "invoice/forms/FCari.h"
#include "prescription/forms/FDoktor.h"
#include "prescription/forms/FHasta.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "prescription/forms/FHastaAileFertleri.h"
#include "ui/GridModel.h"
#include "prescription/forms/FKurum.h"
#include "prescription/forms/KartPencereleri.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QBuffer>
#include <QDialog>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMainWindow>
#include <QPointer>

using namespace kalmora::test;

namespace {

// Opens the card non-modally for a new record (or aId) and waits until it is active.
template <class T>
T *ac(int aId = 0, const QVariantList &aParams = {})
{
    // The call is non-modal, so it returns while the card is still open and the test can drive it.
    // An aId of 0 opens an empty card, any other value the stored record with that id.
    TFRepoKart::Execute<T>(nullptr, aId, true, true, aParams, fskNormal);
    // The card is looked up among the open windows by its type alone, which cannot tell two open
    // cards of one type apart. The tests therefore close the first card before they open a second
    // of the same class. With no card found the result is null and showActive is skipped.
    T *card = acikPencere<T>();
    if (card)
        showActive(card);
    return card;
}

// F2 where the user is typing.


// The taxpayer lookup as the e-document library will register it: answers at once.
class TFSahteGIB : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString VknTc MEMBER FVknTc)
public:
    using TFRepoInput::TFRepoInput;
    // Both values are static because the registry creates the window and the test has no pointer
    // to it. Cevap has to be filled before the lookup opens; SonVknTc is read after it has closed.
    static inline QString SonVknTc;
    static inline QVariantMap Cevap;

protected:
    // The number is read on show, not in the constructor, because the opener sets the VknTc
    // property only once the object exists. The answer waits for a zero timer, so the window
    // finishes showing before it ends itself. With this as the timer's context, nothing runs if
    // the window is destroyed first.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        SonVknTc = FVknTc;
        QTimer::singleShot(0, this, [this] {
            // The keys of Cevap become the result's field names unchanged, so the test alone
            // decides which fields the card receives. They are written before the result is set to
            // Ok.
            for (auto it = Cevap.cbegin(); it != Cevap.cend(); ++it)
                FormResult()->SetValue(it.key(), it.value());
            FormResult()->SetResult(FormResultCode::Ok);
            // The form result and the modal result are two separate values: one carries the answer
            // with its fields, the other ends the window.
            SetModalResult(FormResultCode::Ok);
        });
    }

private:
    // Written through the VknTc property, whose MEMBER declaration needs no setter.
    QString FVknTc;
};

// A window of a later library: only records what it was opened with.
struct TKayitliPencere {
    // Holds the parameters of the latest opening only, while Acilis counts all of them.
    TFormParameters Parametreler;
    int Acilis = 0;
    void Kaydet(const QString &aClassName)
    {
        // The factory captures this, so the name has to be unregistered while this object is still
        // alive, as patientWindowsAndRecordActions does near its end.
        TWindowRegistry::Instance().Register(aClassName, [this](QWidget *, const TFormParameters &aParameters) {
            Parametreler = aParameters;
            ++Acilis;
            auto w = std::make_unique<QWidget>();
            // The empty window closes itself as soon as the event loop runs, so a caller that
            // waits for it goes on without any key being pressed.
            QTimer::singleShot(0, w.get(), &QWidget::close);
            return w;
        });
    }
};

// The first parameter with the name wins and its value is returned as text, so an id of 12 comes
// back as "12". A name that is absent gives an empty string.
QString parametre(const TFormParameters &aParameters, const QString &aName)
{
    for (const auto &[name, value] : aParameters)
        if (name == aName)
            return value.toString();
    return {};
}

// Two calls with the same colour are expected to give the same bytes, which lets a test compare a
// stored picture with a fresh call instead of keeping a copy.
QByteArray pngResim(Qt::GlobalColor aRenk)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(aRenk);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which is complete once save returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The private slots are the tests and run in the order they are declared, with cleanup after each
// one and after each data row. They share one database, and cleanup closes windows without
// removing rows, so a new test should use names, codes and numbers that no other test uses.
class TestKartlar : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    // Opened once before the first test and closed after the last, so records saved by one test
    // are still there for the next unless that test deletes them.
    fixture::SharedDatabase m_db;

    // Reads by SQL, past the card and its service, so a check sees what was stored and not what
    // the form still holds.
    QVariant deger(const QString &sql, const QVariantList &params = {}) { return m_db.Value(sql, params); }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.Open();
        int id = 0;
        // A numbering row per card type has to exist before the first card opens. ON_EK is the
        // second letter of the key, so "TDoktor" gives "D", and the ids run from 1 to 4 because id
        // is raised before it is used.
        for (const char *key : {"TCari", "TDoktor", "THasta", "TKurum"})
            QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                             "SIFIRLA_DOLDUR, ROW_VERSION) VALUES (?, ?, ?, 6, 0, 'T', 1)"),
                              {++id, QString::fromLatin1(key), QString::fromLatin1(key).mid(1, 1)}));
    }
    void cleanupTestCase()
    {
        // Lets queued events run, deferred deletions among them, while the database is still open.
        // Closing first would leave windows being destroyed after their connection had gone.
        QTest::qWait(0);
        m_db.Close();
    }
    void cleanup()
    {
        // This also runs after a test that stopped at a failed check, so a card it left open is
        // not picked up by the next lookup by type. The predicate leaves main windows out.
        closeShownWindows([](QWidget *w) { return !qobject_cast<QMainWindow *>(w); });
    }

    // Goes through a refused save, a good save and a lookup by code with the same doctor. The code
    // is read from the first card before saving and typed into a second card at the end.
    void doctorNewRefusedSavedAndLookedUp()
    {
        TFDoktor *card = ac<TFDoktor>();
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Doktor Tanımları"));
        QVERIFY(card->findChild<QCheckBox *>(QStringLiteral("chkDurum"))->isChecked());
        QVERIFY(card->chkVeresiye->isChecked());
        // Without an e-invoice integrator the e-invoice group stays hidden; the scenario is the first.
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("gbxEFatura"))->isVisible());
        // Compared with the caption of enum value 0, so a reworded caption does not break the
        // test.
        QCOMPARE(card->findChild<QComboBox *>(QStringLiteral("cbxVarsayilanSenaryo"))->currentText(),
                 EnumCaption(TEFaturaSenaryo(0)));
        const QString kod = card->edtKodu->text();
        // The "D" comes from the numbering row that initTestCase inserted for "TDoktor".
        QVERIFY(kod.startsWith(QLatin1String("D")));

        retypeText(card->edtAdi, QStringLiteral("ayşe"));
        TSeenDialog seen;
        TDialogAnswers dialogs;
        // The answer is prepared before F2 because the error box opens and is answered while
        // pressF2 is still running. Set up afterwards, it would come too late.
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Doktor Soyadı Boş Olamaz"), noteAndClick(seen, QStringLiteral("OK")));
        pressF2(card);
        QCOMPARE(seen.Title, QStringLiteral("Hata"));
        QCOMPARE(seen.Text, QStringLiteral("Doktor Soyadı Boş Olamaz"));
        QVERIFY(card->isVisible());
        // The refused save leaves the typing in place, and "ayşe" has become "AYŞE" in the box
        // itself.
        QCOMPARE(card->edtAdi->text(), QStringLiteral("AYŞE"));

        // The error box took the activation, so the card is made active again before more keys are
        // sent to it.
        showActive(card);
        retypeText(card->edtSoyadi, QStringLiteral("işçi"));
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        // The stored surname shows the Turkish case rules: "işçi" becomes "İŞÇİ" with dotted
        // capitals, where plain upper-casing would give "IŞÇI".
        QCOMPARE(deger(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM DOKTOR WHERE CARI_ID = ?"), {id}).toString(),
                 QStringLiteral("AYŞE İŞÇİ"));
        card->btnCloseClick();

        // The code of a saved doctor typed into a new card loads it; on a stored card nothing happens.
        TFDoktor *yeni = ac<TFDoktor>();
        retypeText(yeni->edtKodu, kod);
        QTest::keyClick(yeni->edtKodu, Qt::Key_Return);
        QCOMPARE(yeni->doktorService().Entity()->Id(), id);
        QCOMPARE(yeni->edtAdi->text(), QStringLiteral("AYŞE"));
        // The card now holds a stored doctor, so Enter on another code must not replace it, and
        // the id stays the same as before.
        retypeText(yeni->edtKodu, QStringLiteral("BAŞKA"));
        QTest::keyClick(yeni->edtKodu, Qt::Key_Return);
        QCOMPARE(yeni->doktorService().Entity()->Id(), id);
    }

    // Checks first which options depend on which, then what a changed rate sets off at saving, and
    // last that a reloaded card starts without a pending change.
    void institutionOptionRules()
    {
        TFKurum *card = ac<TFKurum>();
        QVERIFY(card);
        // This flag tells whether a rate was edited. It is false on a new card, turns true when a
        // rate is set further down, and is false again on a card loaded from the database.
        QVERIFY(!card->HKPHesTipiChange());
        // Without the public-price discount the dependent options are off.
        QVERIFY(!card->chkKamuIndirim->isChecked());
        QVERIFY(!card->chkDokKurumFiyat->isEnabled() && !card->chkUcuzMuadil->isEnabled());
        QVERIFY(!card->cbxKrmFiyYuvTipi->isEnabled());
        QVERIFY(card->chkFaturadaKDVAyrimi->isEnabled());
        QVERIFY(!card->cedHizmetBedeli->isEnabled());

        // Checked while " Özet" is not: the importer detail is checked and enabled.
        card->chkKamuIndirim->click();
        QVERIFY(card->chkKamuIndirim->isChecked());
        QVERIFY(card->chkFatIthIskDetayi->isChecked() && card->chkFatIthIskDetayi->isEnabled());
        QVERIFY(card->chkDokKurumFiyat->isEnabled() && card->chkUcuzMuadil->isEnabled());
        // With " Özet" checked the same click leaves it disabled and unchecked.
        card->chkKamuIndirim->click();
        card->chkFaturaHesabiOzet->setChecked(true);
        card->chkKamuIndirim->click();
        QVERIFY(!card->chkFatIthIskDetayi->isChecked() && !card->chkFatIthIskDetayi->isEnabled());

        card->chkHizmetBedeliAlinsin->setChecked(true);
        QVERIFY(card->cedHizmetBedeli->isEnabled() && card->sedHizmetBedeliKdv->isEnabled());

        retypeText(card->edtAdi, QStringLiteral("kurum kart"));
        // Index 1 is the rate stored in ILAC_CALISAN_HKP: the 15 set here is read from that column
        // after the save, and from the same index when the card is loaded again.
        card->Oranlar.at(1)->setValue(15);
        QVERIFY(card->HKPHesTipiChange());
        // A change of the rates asks, after the save, which unbilled prescriptions to recompute.
        struct TSahte : IReceteOranHesaplama {
            // A pointer to the test's own list, because the factory builds a new object at each
            // call and the recorded ids have to outlive it. A local struct cannot capture the list
            // by itself.
            QList<int> *Kurumlar;
            QList<TRecete> FaturasizReceteler(int aKurumId, const QDateTime &) override
            {
                *Kurumlar << aKurumId;
                // No prescriptions are found, so there is nothing to recompute and TekrarHesapla
                // can stay empty. The recorded id alone proves that the search was made.
                return {};
            }
            void TekrarHesapla(int) override {}
        };
        QList<int> kurumlar;
        // The factory holds a reference to kurumlar, a local of this test, so the hook is reset
        // before the test ends. Left installed, it would point at a destroyed list when another
        // institution is saved.
        m_kancalar << ReceteOranHesaplama::Factory.Install([&kurumlar] {
            auto f = std::make_unique<TSahte>();
            f->Kurumlar = &kurumlar;
            return std::unique_ptr<IReceteOranHesaplama>(std::move(f));
        });
        QString baslik;
        bool guncellemedenSecili = false;
        TDialogAnswers dialogs;
        const QString oranSorusu = QStringLiteral("Kuruma ait indirim oranları ve / veya Hasta katılım payı oranlarındaki");
        // The dialog exists only while pressF2 runs, so its title and preselected choice are
        // copied out here and compared afterwards. The choice is then moved from rbHesapla2 to
        // rbHesapla1, which makes the card search for prescriptions.
        dialogs.expect(QStringLiteral("Reçete Oran Hesaplama"), oranSorusu, [&](QWidget *dialog) {
            baslik = dialog->windowTitle();
            guncellemedenSecili = dialog->findChild<QRadioButton *>(QStringLiteral("rbHesapla2"))->isChecked();
            dialog->findChild<QRadioButton *>(QStringLiteral("rbHesapla1"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("OK"))->click();
        });
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(baslik, QStringLiteral("Reçete Oran Hesaplama"));
        QVERIFY(guncellemedenSecili);
        // Exactly one search was made, and it was for the institution just saved.
        QCOMPARE(kurumlar, QList<int>{id});
        // Every later save in the window asks again; "Vazgeç" recomputes nothing.
        dialogs.expect(QStringLiteral("Reçete Oran Hesaplama"), oranSorusu,
                       [](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->click(); });
        card->btnSaveClick();
        // No rate was touched since the first save, yet the question has to come, which
        // allAnswered confirms. The unchanged list then shows that cancelling starts no second
        // search.
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(kurumlar, QList<int>{id});
        m_kancalar.Reset();
        const auto row = deger(QStringLiteral("SELECT ILAC_CALISAN_HKP || '/' || KAMU_INDIRIM || '/' || CALISAN_IZAHI "
                                              "FROM KURUM WHERE CARI_ID = ?"),
                               {id}).toString();
        // The three parts are the edited rate, the discount box left on by the third click, and a
        // caption that this test did not type, so it comes from the new card's defaults.
        QCOMPARE(row, QStringLiteral("15/T/ÇALIŞAN"));
        card->btnCloseClick();

        // Loading sets no rate change.
        TFKurum *yuklu = ac<TFKurum>(id);
        QVERIFY(!yuklu->HKPHesTipiChange());
        QCOMPARE(yuklu->Oranlar.at(1)->value(), 15.0);
    }

    // The first institution takes the code "SY-1" and is saved. The second, with another name but
    // the same code, has to be refused with the code in the message and stay open.
    void institutionCodeTakenIsShown()
    {
        TFKurum *card = ac<TFKurum>();
        retypeText(card->edtAdi, QStringLiteral("SAYMANLIKLI"));
        retypeText(card->edtSaymanlik, QStringLiteral("SY-1"));
        pressF2(card);
        QVERIFY(card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt() > 0);
        card->btnCloseClick();

        TFKurum *ikinci = ac<TFKurum>();
        retypeText(ikinci->edtAdi, QStringLiteral("İKİNCİ"));
        retypeText(ikinci->edtSaymanlik, QStringLiteral("SY-1"));
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("SY-1 Nolu Saymanlık Kodu SGK da Tanımlı!"),
                       noteAndClick(seen, QStringLiteral("OK")));
        pressF2(ikinci);
        QCOMPARE(seen.Text, QStringLiteral("SY-1 Nolu Saymanlık Kodu SGK da Tanımlı!"));
        QVERIFY(ikinci->isVisible());
    }

    // One patient is followed from the choice of institution through saving and lookup to
    // deletion. The institution is created first because the patient refers to it by id.
    void patientInstitutionIdentityNumberAndDelete()
    {
        TFKurum *kurumKart = ac<TFKurum>();
        retypeText(kurumKart->edtAdi, QStringLiteral("HASTA KURUMU"));
        pressF2(kurumKart);
        const int kurumId = kurumKart->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        kurumKart->btnCloseClick();

        TFHasta *card = ac<TFHasta>();
        QVERIFY(card);
        QVERIFY(!card->cbxHastaTipi->isVisible()); // no institution
        // The entry is found by the institution's id, not by its position, which depends on what
        // other tests have saved.
        card->sbeKurumKart->setCurrentIndex(card->sbeKurumKart->findData(kurumId));
        QVERIFY(card->cbxHastaTipi->isVisible());
        // Index 0 is the entry for no institution, so the patient type hides again. The
        // institution is chosen once more after this because it has to be saved with the patient.
        card->sbeKurumKart->setCurrentIndex(0);
        QVERIFY(!card->cbxHastaTipi->isVisible());
        card->sbeKurumKart->setCurrentIndex(card->sbeKurumKart->findData(kurumId));

        retypeText(card->edtTcKimlikNo, QStringLiteral("12312312312"));
        retypeText(card->edtAdi, QStringLiteral("ümit"));
        retypeText(card->edtSoyadi, QStringLiteral("ılık"));
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(deger(QStringLiteral("SELECT KURUM_CARI_ID FROM HASTA WHERE CARI_ID = ?"), {id}).toInt(), kurumId);
        // Dotted and dotless letters stay apart in upper case: "ümit" becomes "ÜMİT" and "ılık"
        // becomes "ILIK".
        QCOMPARE(deger(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM HASTA WHERE CARI_ID = ?"), {id}).toString(),
                 QStringLiteral("ÜMİT ILIK"));
        card->btnCloseClick();

        // The identity number typed into a new card and Enter: that patient.
        TFHasta *yeni = ac<TFHasta>();
        retypeText(yeni->edtTcKimlikNo, QStringLiteral("12312312312"));
        QTest::keyClick(yeni->edtTcKimlikNo, Qt::Key_Return);
        QCOMPARE(yeni->hastaService().Entity()->Id(), id);
        QCOMPARE(yeni->sbeKurumKart->currentData().toInt(), kurumId);
        QVERIFY(yeni->cbxHastaTipi->isVisible());

        // Deleting asks, then shows a new card.
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("[ÜMİT ILIK] Adlı Hasta Silinecektir! Onaylıyormusunuz?"),
                       noteAndClick(seen, QStringLiteral("Yes")));
        // The confirmation names the patient, and "Yes" removes the row. The same card then stays
        // in use as a new one, with entity id 0 and an empty name.
        yeni->btnDeleteClick();
        QCOMPARE(seen.Title, QStringLiteral("Onay"));
        QCOMPARE(seen.Text, QStringLiteral("[ÜMİT ILIK] Adlı Hasta Silinecektir! Onaylıyormusunuz?"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ?"), {id}).toInt(), 0);
        QCOMPARE(yeni->hastaService().Entity()->Id(), 0);
        QVERIFY(yeni->edtAdi->text().isEmpty());
    }

    // The head of family is picked by typing part of the name; it is saved,
    // shown again on the stored card, and a patient is no head of their own.
    void patientHeadOfFamily()
    {
        // The head has to be stored before the member's card opens, since the box finds people by
        // searching and the link is saved as the head's id.
        TFHasta *reisKart = ac<TFHasta>();
        retypeText(reisKart->edtAdi, QStringLiteral("NAZIM"));
        retypeText(reisKart->edtSoyadi, QStringLiteral("REİSOĞLU"));
        pressF2(reisKart);
        const int reis = reisKart->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(reis > 0);
        reisKart->btnCloseClick();

        TFHasta *card = ac<TFHasta>();
        QVERIFY(card->sbeAileReisi->isVisible());
        retypeText(card->edtAdi, QStringLiteral("SEVİM"));
        retypeText(card->edtSoyadi, QStringLiteral("REİSOĞLU"));
        card->sbeAileReisi->setFocus();
        // The list may open in the middle of the typing and then takes the keys, so the receiver
        // is looked up again for every letter. The letter travels as the event's text, which is
        // why the key code can be Key_unknown.
        for (const QChar c : QStringLiteral("NAZI")) {
            QWidget *popup = QApplication::activePopupWidget();
            QTest::sendKeyEvent(QTest::Click, popup ? popup : card->sbeAileReisi, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
        // The list need not be open right after the last letter, so the test waits up to three
        // seconds. Down and Return would be lost on a closed list.
        QTRY_VERIFY_WITH_TIMEOUT(card->sbeAileReisi->IsListDroppedDown(), 3000);
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : card->sbeAileReisi, Qt::Key_Down);
        popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : card->sbeAileReisi, Qt::Key_Return);
        QCOMPARE(card->sbeAileReisi->CurrentItemId(), reis);
        pressF2(card);
        const int uye = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(uye > 0);
        QCOMPARE(deger(QStringLiteral("SELECT AILE_REISI_CARI_ID FROM HASTA WHERE CARI_ID = ?"), {uye}).toInt(), reis);
        card->btnCloseClick();

        TFHasta *yuklu = ac<TFHasta>(uye);
        QCOMPARE(yuklu->sbeAileReisi->CurrentItemId(), reis);
        QVERIFY(yuklu->sbeAileReisi->CurrentItemText().contains(QStringLiteral("NAZIM")));
        yuklu->btnCloseClick();

        // The head's own card chosen as its head: saved without one.
        TFHasta *kendisi = ac<TFHasta>(reis);
        kendisi->sbeAileReisi->ShowItemId(reis);
        // ShowItemId fills the box from code and no key was pressed, so the card is marked as
        // changed by hand before F2.
        kendisi->InputControlManager()->SetModified(true);
        pressF2(kendisi);
        QVERIFY(deger(QStringLiteral("SELECT AILE_REISI_CARI_ID FROM HASTA WHERE CARI_ID = ?"), {reis}).isNull());
    }

    void patientDuplicateShownAndPrefilled()
    {
        // The parameters are a flat list in which names and values alternate. They fill the card
        // well enough for F2 to save it without any typing.
        TFHasta *card = ac<TFHasta>(0, {QStringLiteral("InitialAdi"), QStringLiteral("ZEKİ"),
                                        QStringLiteral("InitialSoyadi"), QStringLiteral("MÜREN")});
        QCOMPARE(card->edtAdi->text(), QStringLiteral("ZEKİ"));
        QCOMPARE(card->edtSoyadi->text(), QStringLiteral("MÜREN"));
        pressF2(card);
        QVERIFY(card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt() > 0);
        card->btnCloseClick();

        TFHasta *ikinci = ac<TFHasta>(0, {QStringLiteral("InitialAdi"), QStringLiteral("ZEKİ"),
                                          QStringLiteral("InitialSoyadi"), QStringLiteral("MÜREN")});
        TSeenDialog seen;
        TDialogAnswers dialogs;
        // Only the first line of the message is given here to recognise the box, and the whole
        // text, including the advice to enter an identity number, is compared below. No identity
        // number was typed, so the name alone makes the duplicate.
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("ZEKİ MÜREN Adlı Hasta Zaten Tanımlı!"), noteAndClick(seen, QStringLiteral("OK")));
        pressF2(ikinci);
        QCOMPARE(seen.Text, QStringLiteral("ZEKİ MÜREN Adlı Hasta Zaten Tanımlı!\r\n"
                                           "Aynı İsimde Hasta Tanımlamak İçin Hastanın TC.Kimlik Numarasını Giriniz!"));
        QVERIFY(ikinci->isVisible());
    }

    // The family is a head, two members and a stranger, written straight to the tables. The window
    // is opened for a member, not for the head, and still has to list all three relatives.
    void familyWindow()
    {
        auto hasta = [&](const QString &adi, const QVariant &reis) {
            // The CARIBASE row comes first because its new id becomes the CARI_ID of the HASTA
            // row. The "AF-" prefix keeps the codes apart from those of the other tests.
            const int id = deger(QStringLiteral("INSERT INTO CARIBASE (KOD, DURUM, ROW_VERSION) VALUES (?, 'T', 1) "
                                                "RETURNING ID"),
                                 {QStringLiteral("AF-") + adi})
                               .toInt();
            m_db.Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI, AILE_REISI_CARI_ID) VALUES (?, ?, 'AİLE', ?)"),
                      {id, adi, reis});
            return id;
        };
        const int reis = hasta(QStringLiteral("REİS"), QVariant());
        const int uye = hasta(QStringLiteral("ÜYE"), reis);
        hasta(QStringLiteral("DİĞER ÜYE"), reis);
        hasta(QStringLiteral("YABANCI"), QVariant());
        // BORC 0 less ALACAK 40 gives the FARK of -40, and the movement belongs to the member, so
        // it is the member's row that is checked for an amount.
        m_db.Exec(QStringLiteral("INSERT INTO CKBHAREKET (ID, CARI_ID, BORC, ALACAK, FARK, TUTAR, FIS_TIPI, HAREKET_TIPI, "
                                 "ISLEM_TARIHI, ROW_VERSION) VALUES (990001, ?, 0, 40, -40, 40, 2, 2, now(), 1)"),
                  {uye});

        auto window = TFRepoForm::CreateAndSetupForm<TFHastaAileFertleri>(
            nullptr, {QStringLiteral("InitialHastaID"), uye, QStringLiteral("InitialHastaIsmi"), QStringLiteral("ÜYEAİLE")});
        QVERIFY(showActive(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Hasta Aile Fertleri"));
        kalmora::ui::TGridModel *rows = window->Rows();
        // The head, "ÜYE" and "DİĞER ÜYE" make three rows; a fourth would mean the stranger was
        // let in.
        QCOMPARE(rows->rowCount(), 3);
        QStringList adlar;
        for (int r = 0; r < rows->rowCount(); ++r) {
            // Column 0 holds the patient's id, 1 the name, 3 the amount and 4 its side. Rows are
            // matched by id, so the test does not depend on their order.
            adlar << rows->index(r, 1).data().toString();
            if (rows->index(r, 0).data().toInt() == uye) {
                // A credit shows as a positive amount with "Alacak".
                QCOMPARE(rows->index(r, 3).data().toDouble(), 40.0);
                QCOMPARE(rows->index(r, 4).data().toString(), QStringLiteral("Alacak"));
            }
        }
        QVERIFY(!adlar.contains(QStringLiteral("YABANCI")));
    }

    void closePromptKeepsOrDrops()
    {
        TFCari *card = ac<TFCari>();
        retypeText(card->edtHesapUnvani, QStringLiteral("kapanış"));
        QVERIFY(card->InputControlManager()->Modified());
        // The QPointer turns null when the card is destroyed, which the raw pointer cannot show.
        // It is tested before card is used again after the prompt.
        QPointer<TFCari> izle(card);
        // Cancel keeps the card open with the typing.
        TSeenDialog seen;
        TDialogAnswers dialogs;
        const QString kaydetSorusu = QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?");
        dialogs.expect(QStringLiteral("Onay"), kaydetSorusu, noteAndClick(seen, QStringLiteral("Cancel")));
        card->btnCloseClick();
        QCOMPARE(seen.Text, QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"));
        QVERIFY(izle && card->isVisible());
        // No closes it and saves nothing.
        dialogs.expect(QStringLiteral("Onay"), kaydetSorusu, noteAndClick(seen, QStringLiteral("No")));
        card->btnCloseClick();
        // A closed card may be destroyed only when the event loop runs again, so the test waits
        // for it instead of checking at once.
        QTRY_VERIFY(!izle);
        // The name is searched in capitals because the card turns "kapanış" into "KAPANIŞ"; a
        // search for the typed form would find nothing even if the record had been saved.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CARI WHERE HESAP_UNVANI = 'KAPANIŞ'")).toInt(), 0);
    }

    void accountByRegisteredName()
    {
        // These registrations last only for this test. The last check confirms that resetting them
        // takes the names out of the registry again.
        THookRegistrations kancalar = TKartPencereleri::Register();
        kancalar << TCariPencereleri::Register();
        for (const char *name : {"TFHasta", "TFDoktor", "TFKurum", "TFCari"})
            QVERIFY2(TWindowRegistry::Instance().IsRegistered(QString::fromLatin1(name)), name);
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFCari")), QStringLiteral("tanımlar.caritanımları"));

        TDialogAnswers dialogs;
        // The card runs modally here, so Execute returns only after it has closed. Both answers
        // are therefore set up beforehand: this one saves the card, and the save leads to the
        // carry-over question that the next one declines.
        dialogs.expectWindow<TFCari>(QStringLiteral("Cari Tanımları"), [](QWidget *dialog) {
            auto *card = dialog->findChild<TFCari *>();
            QVERIFY(card);
            QCOMPARE(card->edtHesapUnvani->text(), QStringLiteral("YENİ ECZANE"));
            QCOMPARE(card->cbxHesapTipi->currentText(), QStringLiteral("Eczaneler"));
            QVERIFY(card->chkVeresiye->isChecked());
            card->btnSaveClick();
        });
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"), [](QWidget *question) {
            question->findChild<QPushButton *>(QStringLiteral("No"))->click();
        });
        // The class is given as text, so the card comes from the registry and the caller does not
        // need its type. The initial values are name and value pairs here, not the flat list used
        // by ac.
        const std::shared_ptr<TFormResult> result = TFRepoKart::Execute(
            QStringLiteral("TFCari"), nullptr, 0, true, true,
            {{QStringLiteral("InitialHesapUnvani"), QStringLiteral("YENİ ECZANE")},
             {QStringLiteral("InitialHesapTipi"), int(chtEczaneler)}},
            fskModal);
        QVERIFY(result);
        const int id = result->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(deger(QStringLiteral("SELECT HESAP_TIPI FROM CARI WHERE CARI_ID = ?"), {id}).toInt(), int(chtEczaneler));
        kancalar.Reset();
        QVERIFY(!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFCari")));
    }

    // The taxpayer lookup fills the card and adds the city and district under
    // "Türkiye"; a card shows the placeholder picture but never stores it.
    void addressLookupAndPicture()
    {
        QTemporaryDir klasor;
        // The path belongs to the whole application, so the old one is kept and put back at the
        // end. In between, the card finds its placeholder picture in the temporary folder.
        const QString eskiYol = TAppManager::GetInstance().ApplicationPath();
        TAppManager::GetInstance().SetApplicationPath(klasor.path() + QLatin1Char('/'));
        QDir(klasor.path()).mkpath(QStringLiteral("Resim"));
        {
            // The inner block closes the file before the card opens, so the picture is complete on
            // disk. Its bytes are PNG despite the .jpg name, which Qt can still recognise from the
            // content.
            QFile yer(klasor.path() + QStringLiteral("/Resim/Hasta.jpg"));
            QVERIFY(yer.open(QIODevice::WriteOnly));
            yer.write(pngResim(Qt::gray));
        }

        // Unregistered first so that the button starts disabled whatever ran before. Registering
        // the window afterwards has to enable the button on the card that is already open.
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFGIBCariDetay"));
        TFHasta *card = ac<TFHasta>();
        QVERIFY(!card->Button(QStringLiteral("btnGIB"))->isEnabled());
        const THookRegistration kayit = PencereKaydet<TFSahteGIB>(QStringLiteral("TFGIBCariDetay"));
        QVERIFY(card->Button(QStringLiteral("btnGIB"))->isEnabled());
        TFSahteGIB::Cevap = {{QStringLiteral("VknTC"), QStringLiteral("10000000146")},
                             {QStringLiteral("Ad"), QStringLiteral("NAZIM")},
                             {QStringLiteral("Soyad"), QStringLiteral("ADRESLİ")},
                             {QStringLiteral("VKN"), QStringLiteral("1234567890")},
                             {QStringLiteral("VergiDairesiAdi"), QStringLiteral("ÇANKAYA VD")},
                             {QStringLiteral("MahalleSemt"), QStringLiteral("KIZILAY MAH.")},
                             {QStringLiteral("CaddeSokak"), QStringLiteral("ATATÜRK BLV.")},
                             {QStringLiteral("KapiNO"), QStringLiteral("5")},
                             {QStringLiteral("DaireNO"), QString()},
                             {QStringLiteral("IlAdi"), QStringLiteral("ANKARA")},
                             {QStringLiteral("IlceAdi"), QStringLiteral("ÇANKAYA")}};
        retypeText(card->edtTcKimlikNo, QStringLiteral("10000000146"));
        card->Button(QStringLiteral("btnGIB"))->trigger();
        QVERIFY(showActive(card));
        QCOMPARE(TFSahteGIB::SonVknTc, QStringLiteral("10000000146"));
        QCOMPARE(card->edtAdi->text(), QStringLiteral("NAZIM"));
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("edtVergiDairesi"))->text(), QStringLiteral("ÇANKAYA VD"));
        // The parts are joined with fixed labels, and an empty value keeps its label: KapiNO "5"
        // and an empty DaireNO end the address in "Kapi No : 5 Daire No :".
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("edtAdres1"))->text(),
                 QStringLiteral("KIZILAY MAH. ATATÜRK BLV. Kapi No : 5 Daire No :"));
        QCOMPARE(card->Adres().lcbSehir->currentText(), QStringLiteral("ANKARA"));
        QCOMPARE(card->Adres().lcbIlce->currentText(), QStringLiteral("ÇANKAYA"));

        // The placeholder shows, yet the saved patient has no picture.
        QVERIFY(!card->Resim().imgFotograf->pixmap().isNull());
        QVERIFY(card->Resim().Bos());
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QVERIFY(deger(QStringLiteral("SELECT FOTOGRAF FROM HASTA WHERE CARI_ID = ?"), {id}).isNull());
        // The joins are inner joins, so a missing city, district or parent gives no row at all and
        // the comparison fails. The parent is reached from the city through UST_GRUP_ID.
        QCOMPARE(deger(QStringLiteral("SELECT s.ACIKLAMA || '/' || i.ACIKLAMA || '/' || u.ACIKLAMA FROM HASTA h "
                                      "JOIN GRUP s ON s.ID = h.SEHIR_ID JOIN GRUP i ON i.ID = h.ILCE_ID "
                                      "JOIN GRUP u ON u.ID = s.UST_GRUP_ID WHERE h.CARI_ID = ?"),
                       {id})
                     .toString(),
                 QStringLiteral("ANKARA/ÇANKAYA/Türkiye"));

        // A picture from a file is stored as read; cleared, nothing is stored again.
        const QString dosya = klasor.path() + QStringLiteral("/foto.png");
        {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pngResim(Qt::red));
        }
        QVERIFY(card->Resim().DosyadanYukle(dosya));
        QVERIFY(card->InputControlManager()->Modified());
        pressF2(card);
        // Compared byte for byte with a fresh encoding of the same image, so a picture that was
        // scaled or encoded again on the way would be noticed.
        QCOMPARE(deger(QStringLiteral("SELECT FOTOGRAF FROM HASTA WHERE CARI_ID = ?"), {id}).toByteArray(), pngResim(Qt::red));
        // A file that does not exist is reported by the return value, with no dialog to answer.
        QVERIFY(!card->Resim().DosyadanYukle(klasor.path() + QStringLiteral("/yok.png")));
        card->btnCloseClick();
        TFHasta *yuklu = ac<TFHasta>(id);
        QVERIFY(!yuklu->Resim().Bos());
        QCOMPARE(yuklu->Adres().lcbIlce->currentText(), QStringLiteral("ÇANKAYA"));
        yuklu->Resim().Temizle();
        pressF2(yuklu);
        QVERIFY(deger(QStringLiteral("SELECT FOTOGRAF FROM HASTA WHERE CARI_ID = ?"), {id}).isNull());

        TWindowRegistry::Instance().Unregister(QStringLiteral("TFGIBCariDetay"));
        TAppManager::GetInstance().SetApplicationPath(eskiYol);
    }

    // The patient's buttons wait for their windows and open them for a saved
    // patient only; the record actions of the pop-up follow the card's record.
    void patientWindowsAndRecordActions()
    {
        // The provider returns the same action whenever a name is asked for again, so the test can
        // examine the very object the card uses. Both locals are declared before the hook and so
        // outlive it; sahip deletes the actions.
        QHash<QString, QAction *> eylemler;
        QObject sahip;
        THookRegistration eylemKancasi = RecordActionLinks::Provider.Install([&](const QString &aName) {
            if (!eylemler.contains(aName)) {
                eylemler[aName] = new QAction(aName, &sahip);
                eylemler[aName]->setObjectName(aName);
            }
            return eylemler[aName];
        });
        TWindowRegistry::Instance().Unregister(TFHasta::BorcIlacPenceresi());
        TFHasta *card = ac<TFHasta>();
        auto *borcIlac = card->findChild<QToolButton *>(QStringLiteral("btnBorcIlacDurum"));
        QVERIFY(borcIlac && !borcIlac->isEnabled());
        TKayitliPencere pencere;
        pencere.Kaydet(TFHasta::BorcIlacPenceresi());
        QVERIFY(borcIlac->isEnabled());
        borcIlac->click();
        QCOMPARE(pencere.Acilis, 0); // nothing for an unsaved patient

        // The signal is emitted by hand, which refreshes the actions and the context values
        // without showing the menu. A menu really shown would take the keyboard and have to be
        // closed again.
        card->popOzel()->aboutToShow();
        QCOMPARE(card->popOzel()->actions().size(), 6);
        QVERIFY(!eylemler.value(QStringLiteral("actHastaBorcIlac"))->isEnabled());
        // With no saved patient the context holds "-1", so an action that reads it cannot take up
        // a patient from an earlier card.
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveHastaID")), QStringLiteral("-1"));

        retypeText(card->edtTcKimlikNo, QStringLiteral("22222222222"));
        retypeText(card->edtAdi, QStringLiteral("eylem"));
        retypeText(card->edtSoyadi, QStringLiteral("sahibi"));
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        // Emitted again because the menu is brought up to date when it is about to show. The same
        // action that was disabled before is now enabled, and the context holds the new patient's
        // id, number and name.
        card->popOzel()->aboutToShow();
        QVERIFY(eylemler.value(QStringLiteral("actHastaBorcIlac"))->isEnabled());
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveHastaID")), QString::number(id));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("HastaTCNo")), QStringLiteral("22222222222"));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("HastaIsmi")), QStringLiteral("EYLEM SAHİBİ"));

        borcIlac->click();
        QCOMPARE(pencere.Acilis, 1);
        // The first click on the unsaved card opened nothing, so this is the first opening, and it
        // carries the id of the saved patient.
        QCOMPARE(parametre(pencere.Parametreler, QStringLiteral("HastaID")), QString::number(id));
        TWindowRegistry::Instance().Unregister(TFHasta::BorcIlacPenceresi());
        QVERIFY(!borcIlac->isEnabled());
        eylemKancasi.Reset();
    }

    // Blood pressure: a new patient takes no measurement; a saved one stores each posted row.
    void bloodPressurePage()
    {
        TFHasta *card = ac<TFHasta>();
        // The page is found by its name, so moving the tabs about does not break the test. It is
        // selected before the list is used, and the list has to be active from then on.
        card->PageControl()->setCurrentIndex(card->PageControl()->indexOf(card->findChild<QWidget *>(QStringLiteral("tsTansiyonTakip"))));
        kalmora::ui::TGridModel *satirlar = card->Tansiyonlar();
        QVERIFY(satirlar->Active());
        QCOMPARE(satirlar->rowCount(), 0);
        satirlar->Append();
        // A new row comes with its date already filled in; the test enters only the readings and
        // the note.
        QVERIFY(satirlar->FieldValue(0, QStringLiteral("Tarih")).toDateTime().isValid());
        satirlar->SetValue(2, 140);
        QString mesaj;
        // The refusal arrives as an exception from Post, not as a dialog, because the patient has
        // no id yet for the row to refer to. The row is then cancelled so that it does not remain
        // when the patient is saved.
        try {
            satirlar->Post();
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QCOMPARE(mesaj, QStringLiteral("Tansiyon bilgisi girmek için önce hastayı kaydediniz."));
        satirlar->Cancel();

        retypeText(card->edtAdi, QStringLiteral("tansiyon"));
        retypeText(card->edtSoyadi, QStringLiteral("hastası"));
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        card->PageControl()->setCurrentIndex(card->PageControl()->indexOf(card->findChild<QWidget *>(QStringLiteral("tsTansiyonTakip"))));
        satirlar->Append();
        // Columns 2, 3 and 4 are the higher value, the lower value and the note, stored as
        // "140/90/SABAH".
        satirlar->SetValue(2, 140);
        satirlar->SetValue(3, 90);
        satirlar->SetValue(4, QStringLiteral("SABAH"));
        QVERIFY(satirlar->Post());
        const int olcum = satirlar->FieldValue(0, QStringLiteral("Id")).toInt();
        QVERIFY(olcum > 0);
        QCOMPARE(deger(QStringLiteral("SELECT BUYUK_TANSIYON || '/' || KUCUK_TANSIYON || '/' || NOTLAR FROM TANSIYON_TAKIP "
                                      "WHERE ID = ?"),
                       {olcum})
                     .toString(),
                 QStringLiteral("140/90/SABAH"));
        // Loaded again, the page shows it; deleted, it is gone.
        card->LoadEntity(id);
        card->TansiyonListesiniYukle();
        QCOMPARE(satirlar->rowCount(), 1);
        // Deleting needs the right to delete patients.
        bool reddedildi = false;
        // Without the right, Delete throws and the row stays in the list, so the later removal is
        // really the work of the granted right.
        try {
            satirlar->Delete(0);
        } catch (const Exception &) {
            reddedildi = true;
        }
        QVERIFY(reddedildi);
        QCOMPARE(satirlar->rowCount(), 1);
        // The right's code is the root code followed by the section and ".sil". It is a local
        // object handed over by pointer, so the rights are replaced by an empty list right after
        // the deletion, before it goes out of scope.
        TKullaniciYetki sil(TYetkiManager::KokKod + QStringLiteral(".tanımlar.hastatanımları.sil"), QStringLiteral("x"), 0);
        sil.SetYetkili(true);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({&sil}, false, false);
        satirlar->Delete(0);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, false, false);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM TANSIYON_TAKIP WHERE ID = ?"), {olcum}).toInt(), 0);
    }

    // A wholesaler's branches: a refused row stays in edit, a good one is saved with the card.
    void accountBranches()
    {
        TFCari *card = ac<TFCari>();
        QVERIFY(card->grdSubeler->isVisible());
        // The branch list follows the account type: hidden for pharmacies, shown for wholesalers.
        // The type is set back to wholesaler because the branch is entered next.
        card->cbxHesapTipi->setCurrentText(EnumCaption(chtEczaneler));
        QVERIFY(!card->grdSubeler->isVisible());
        card->cbxHesapTipi->setCurrentText(EnumCaption(chtDepolar));
        QVERIFY(card->grdSubeler->isVisible());

        kalmora::ui::TGridModel *subeler = card->Subeler();
        const int row = subeler->Append();
        subeler->SetValue(0, QStringLiteral("İZMİR"));
        // This number has 12 digits and is refused. The one entered later, 8680000000958, has the
        // 13 that the message asks for.
        subeler->SetValue(1, QStringLiteral("868000000091"));
        QString mesaj;
        try {
            subeler->Post();
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QCOMPARE(mesaj, QStringLiteral("GLN Numarası 13 Karakter Olmalıdır!"));
        // The row is still being edited after the refusal, so only the number needs correcting and
        // the name typed before is kept.
        QCOMPARE(subeler->EditRow(), row);
        subeler->SetValue(1, QStringLiteral("8680000000958"));
        QVERIFY(subeler->Post());

        retypeText(card->edtHesapUnvani, QStringLiteral("şubeli toptancı"));
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"),
                       noteAndClick(seen, QStringLiteral("No"))); // no carry-over
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(seen.Text, QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"));
        QCOMPARE(deger(QStringLiteral("SELECT ADI || '/' || GLN FROM CARI_SUBE WHERE CARI_CARI_ID = ?"), {id}).toString(),
                 QStringLiteral("İZMİR/8680000000958"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {id}).toInt(), 0);
        card->btnCloseClick();

        // Taken off a loaded card, the branch goes when the card is saved.
        TFCari *yuklu = ac<TFCari>(id);
        // The branch came back with the loaded card. Deleting it here changes only the card's list
        // until F2 writes it.
        QCOMPARE(yuklu->Subeler()->rowCount(), 1);
        yuklu->Subeler()->Delete(0);
        pressF2(yuklu);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CARI_SUBE WHERE CARI_CARI_ID = ?"), {id}).toInt(), 0);
    }

    // A new account saved with F2 while an integrator is in use: its tax
    // number is asked, a registered user is stored marked with its alias; a
    // failed check is a warning and the card is saved unmarked.
    void accountSaveMarksARegisteredUser_data()
    {
        QTest::addColumn<int>("cevap"); // 0 registered, 1 not registered, 2 failed check
        QTest::addColumn<QString>("uyari");
        QTest::newRow("registered") << 0 << "";
        QTest::newRow("not registered") << 1 << "";
        QTest::newRow("check failed") << 2 << "Servis meşgul";
    }
    // The taxpayer query is replaced by a hook whose answer depends on the data row. The test then
    // checks the number that was asked, the warning that was shown and the marks that were stored.
    void accountSaveMarksARegisteredUser()
    {
        QFETCH(int, cevap);
        QFETCH(QString, uyari);
        QString sorulan;
        THookRegistrations kanca;
        kanca << EFaturaMukellefi::Sorgu.Install([&](TEFaturaKullanimTipi, const QString &aVergiNo) {
            sorulan = aVergiNo;
            TEFaturaMukellefi m;
            // Case 0 is successful and registered, 1 successful but not registered, 2 neither. The
            // alias and the description are filled in for all three, so the checks below also
            // prove that the card ignores them where they do not apply.
            m.Basarili = cevap != 2;
            m.Aciklama = QStringLiteral("Servis meşgul");
            m.Mevcut = cevap == 0;
            m.KayitZamani = QDateTime(QDate(2022, 6, 1), QTime(9, 0));
            m.Alias = QStringLiteral("urn:mail:defaultpk@hesap.com.tr");
            return m;
        });
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        QVERIFY(p);
        // The parameters are one object shared by the whole application. The old value is put back
        // straight after F2, before the checks, so a failed check does not leave the integrator
        // switched on for later tests.
        const TEFaturaKullanimTipi eski = p->EFaturaKullanimTipi;
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        TFCari *card = ac<TFCari>();
        retypeText(card->edtHesapUnvani, QStringLiteral("mükellef ") + QString::fromLatin1(QTest::currentDataTag()));
        // The case number is padded to two digits, so case 1 gives 5555555501. Each data row gets
        // its own ten-digit number and does not meet an account saved by the row before.
        const QString vergiNo = QStringLiteral("55555555%1").arg(cevap, 2, 10, QLatin1Char('0'));
        retypeText(card->findChild<QLineEdit *>(QStringLiteral("edtVergiNosu")), vergiNo);
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"), QStringLiteral("No"));
        // The check's warning goes through the interaction.
        TRecordedInteraction kayit;
        pressF2(card);
        p->EFaturaKullanimTipi = eski;
        QVERIFY(dialogs.allAnswered());
        // A recorded message is its title and text joined by a bar, so the failed check gives
        // "Uyarı|Servis meşgul". The other two cases must give no message at all.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 uyari.isEmpty() ? QStringList() : QStringList{QStringLiteral("Uyarı|") + uyari});
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(sorulan, vergiNo);
        QCOMPARE(deger(QStringLiteral("SELECT EFATURA_KULLANICISI FROM CARIBASE WHERE ID = ?"), {id}).toString(),
                 cevap == 0 ? QStringLiteral("T") : QStringLiteral("F"));
        // An alias that was not stored may be null, and coalesce turns it into the empty text that
        // the comparison expects.
        QCOMPARE(deger(QStringLiteral("SELECT coalesce(EFATURA_ALIAS, '') FROM CARIBASE WHERE ID = ?"), {id}).toString(),
                 cevap == 0 ? QStringLiteral("urn:mail:defaultpk@hesap.com.tr") : QString());
        card->btnCloseClick();
    }

    // The carry-over question of a new account: declined or cancelled, no movement.
    void accountCarryOver_data()
    {
        // The first two columns are the buttons pressed in the question and in the carry-over
        // window, the second empty when that window does not open. The other two are the expected
        // number of movements and the balance.
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QString>("devir");
        QTest::addColumn<int>("hareket");
        QTest::addColumn<double>("bakiye");
        QTest::newRow("declined") << "No" << "" << 0 << 0.0;
        QTest::newRow("cancelled") << "Yes" << "btnCancel" << 0 << 0.0;
        // A credit of 500 is stored as ALACAK, so BORC less ALACAK gives 0 - 500 = -500.
        QTest::newRow("credit note of 500") << "Yes" << "btnOK" << 1 << -500.0;
    }
    void accountCarryOver()
    {
        QFETCH(QString, soru);
        QFETCH(QString, devir);
        QFETCH(int, hareket);
        QFETCH(double, bakiye);
        TFCari *card = ac<TFCari>();
        retypeText(card->edtHesapUnvani, QStringLiteral("devir ") + QString::fromLatin1(QTest::currentDataTag()));
        QString devirBasligi;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Devir Değeri Girmek İstiyormusunuz?"), [&](QWidget *dialog) {
            // The second window opens while the question is being answered, so its answer is set
            // up inside the first one, before the button is clicked. It is left out when the
            // question is declined, since no window comes then.
            if (!devir.isEmpty())
                dialogs.expectWindow<TFDevir>(QStringLiteral("Devir Giriş"), [&](QWidget *giris) {
                    devirBasligi = giris->windowTitle();
                    auto *form = giris->findChild<TFDevir *>();
                    QCOMPARE(form->cbxHareketTipi->count(), 2);
                    QCOMPARE(form->cbxHareketTipi->currentData().toInt(), int(ckbBorcDekontu));
                    // The list starts on the debit note, and index 1 is the only other entry. The
                    // amount is filled in for the cancelled case too, which shows that btnCancel
                    // drops values already entered.
                    form->cbxHareketTipi->setCurrentIndex(1);
                    form->cedTutar->SetValue(500.0);
                    giris->findChild<QPushButton *>(devir)->click();
                });
            dialog->findChild<QPushButton *>(soru)->click();
        });
        pressF2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        // The account itself is saved in all three cases; the answers decide only whether a
        // movement is added to it.
        QVERIFY(id > 0);
        if (!devir.isEmpty())
            QCOMPARE(devirBasligi, QStringLiteral("Devir Giriş"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {id}).toInt(), hareket);
        // Without movements the sum is null, and coalesce makes it the 0 that the declined and
        // cancelled rows expect.
        QCOMPARE(deger(QStringLiteral("SELECT coalesce(sum(BORC - ALACAK), 0) FROM CKBHAREKET WHERE CARI_ID = ?"), {id})
                     .toDouble(),
                 bakiye);
    }
};

// QTEST_MAIN supplies a main function that creates the application object and runs the slots. The
// .moc file has to be included because classes with Q_OBJECT are defined in this source and not in
// a header.
QTEST_MAIN(TestKartlar)
#include "tst_kartlar.moc"
