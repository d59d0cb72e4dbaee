// The product card on a real database, driven by keys and scanner text: the
// required fields, a new product with its opening stock ("Devir Girişi") and
// what the card shows again, barcodes that belong to a product (loading it
// into a new card, refused on a loaded one), a data-matrix scan, the
// drug-information id written behind an open card, the rights of each save,
// the pop-up's product actions and the product-definition routine.

#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "main/forms/RecordActionList.h"
#include "stock/IlacBilgisi.h"
#include "stock/StokService.h"
#include "stock/StokTanimla.h"
#include "stock/UrunEkstresiService.h"
#include "stock/forms/FStok.h"
#include "stock/forms/FStokDevir.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "ui/FRepoHareket.h"
#include "ui/KartResmi.h"
#include "ui/KartSayfasi.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/RecordActionLinks.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QToolButton>
#include <cmath>

using namespace stockfx;
using namespace kalmora::test;

namespace {

// The group separator, character 29. In a GS1 code it ends a field of variable length, such as the
// serial number, when another field follows.
const QString GS(QChar(0x1D));

// Builds a GS1 text around a 13-digit barcode: 01 with a leading 0 to make 14 digits, 21 with the
// serial SERI42, 17 with the expiry 271130 (30 November 2027) and 10 with the lot LOT7. The serial
// needs GS behind it; the expiry has a fixed length and the lot comes last, so neither needs one.
QString karekod(const QString &aBarkod)
{
    return QStringLiteral("010") + aBarkod + QStringLiteral("21SERI42") + GS + QStringLiteral("1727113010LOT7");
}

// Fills the opening-stock dialog once it shows and confirms it.
void devirGir(TDialogAnswers &aDialogs, const QString &aAdet, const QString &aFiyat)
{
    // This only registers what to do, so it must be called before the key press that opens the
    // dialog. The texts are captured by value because the lambda runs after devirGir() has
    // returned.
    aDialogs.expectWindow<TFStokDevir>(QStringLiteral("Devir Girişi"), [aAdet, aFiyat](QWidget *dialog) {
        auto *devir = dialog->findChild<TFStokDevir *>();
        QVERIFY(devir);
        QCOMPARE(devir->deTarih->Date(), QDate::currentDate());
        // An empty text leaves the field as the dialog set it up. "0" is not empty, so it really
        // is typed; openingStock_data uses both cases.
        if (!aAdet.isEmpty())
            retypeText(devir->ceAdet, aAdet);
        if (!aFiyat.isEmpty())
            retypeText(devir->ceFiyat, aFiyat);
        QTest::mouseClick(devir->btnOk, Qt::LeftButton);
    });
}

// Runs aIslem; the text of the message aTitle/aText that shows meanwhile
// (then closed), or an empty text; the guard fails the test on any other.
// Leaves no expectation behind for later tests.
QString gosterilenMesaj(const QString &aTitle, const QString &aText, const std::function<void()> &aIslem)
{
    // Declared outside the inner block because the lambda writes to it by reference: the text must
    // outlive the guard that holds the lambda, and it is returned after the guard has gone.
    QString metin;
    {
        TDialogAnswers mesaj;
        mesaj.expect(aTitle, aText, [&metin](QWidget *dialog) {
            metin = dialogText(dialog);
            dismissDialog(dialog);
        });
        // The message opens and is closed inside this call, so metin is already filled when the
        // call returns. If no message comes, it stays empty.
        aIslem();
    }
    return metin;
}

// The card, non-modal, for a new product (or aId), active.
TFStok *ac(int aId = 0, const QVariantList &aParams = {})
{
    // The card is looked up by its type after opening. A test that opens a second card must hide
    // the first one before, or the lookup may find the old card. The result can be null, and the
    // callers check it.
    TFRepoKart::Execute<TFStok>(nullptr, aId, true, true, aParams, fskNormal);
    TFStok *card = acikPencere<TFStok>();
    if (card)
        showActive(card);
    return card;
}

// Rights of the active user: only these actions on the product definitions.
void haklar(const QList<TYetkiAksiyonTipi> &aAksiyonlar)
{
    QList<QPair<QString, bool>> haklar;
    // The four actions are all listed, with false for those not asked for, so a right that is
    // missing from aAksiyonlar is plainly denied and does not depend on what was loaded before.
    for (TYetkiAksiyonTipi a : {yatYeni, yatDuzelt, yatSil, yatGoruntule})
        haklar.append({QStringLiteral("tanımlar.ürüntanımları.") + TYetkiManager::AksiyonSegmenti(a), aAksiyonlar.contains(a)});
    fixture::SetRights(haklar);
}

// Puts back the unrestricted state. init() calls it before each test, so rights narrowed by
// haklar() do not reach the next one.
void tumHaklar()
{
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
}

// The product list as a selector: hands back the id it was told (or nothing).
class TFSahteStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    using TFRepoSecim::TFRepoSecim;
    // Static, because the routine under test creates the selector and the test never holds the
    // instance. A test sets both values before the call; a Secilen of 0 or less means that the
    // selector is cancelled.
    static inline int Secilen = -1;
    static inline int Acilis = 0;
    void LoadBrowseList(bool) override {}

protected:
    // Counts the opening and answers without a user. Each showing adds one to Acilis, which lets
    // productDefinition prove that the selector was opened once or not at all.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        ++Acilis;
        // The answer waits for the next turn of the event loop, so that the window has finished
        // showing before it is told to close. With this as the context the timer is dropped if the
        // form goes first.
        QTimer::singleShot(0, this, [this] {
            if (Secilen > 0) {
                SelectionResult()->SelectedItems() << Secilen;
                // Two results are set: SelectionResult() carries the picked ids and the outcome
                // back to the caller, and the modal result is set to the same code.
                SelectionResult()->SetResult(FormResultCode::Ok);
                SetModalResult(FormResultCode::Ok);
            } else {
                SelectionResult()->SetResult(FormResultCode::Cancel);
                SetModalResult(FormResultCode::Cancel);
            }
        });
    }
};

// A window of another engineer's library, as the record actions open it:
// notes its parameters and closes at once.
class TFSahteEkstre : public TFRepoHareket {
    Q_OBJECT
public:
    using TFRepoHareket::TFRepoHareket;
    void NewEntity() override {}
    void LoadEntity(int) override {}
};

// The stand-in statement under "TFStokEkstresi": notes the parameters it is
// opened with and closes at once (it has no title).
void sahteEkstreKaydet(TFormParameters &aAcilan, int &aAcilis, TDialogAnswers &aDialogs)
{
    // The stored function keeps references to the caller's variables, so a test must unregister
    // "TFStokEkstresi" before they go out of scope.
    TWindowRegistry::Instance().Register(
        QStringLiteral("TFStokEkstresi"), [&aAcilan, &aAcilis, &aDialogs](QWidget *aOwner, const TFormParameters &aParameters) {
            aAcilan = aParameters;
            ++aAcilis;
            auto form = TFRepoForm::CreateAndSetupForm<TFSahteEkstre>(aOwner);
            // The expectation is added while the window is being created. A test that never gets
            // as far as opening the statement therefore leaves no expectation unmet.
            aDialogs.expectWindow<TFSahteEkstre>({}, [](QWidget *aDialog) {
                if (auto *dialog = qobject_cast<QDialog *>(aDialog))
                    dialog->reject();
            });
            // The form is created under its own type and moved into a pointer to QWidget, the type
            // the registry's function returns; ownership passes to the caller.
            return std::unique_ptr<QWidget>(std::move(form));
        });
}

} // namespace

// One database, one user and one set of parameters serve all the tests. Products are not removed
// between them, so each test stores its own under new barcodes and looks for those.
class TestStokKarti : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    // The shared database is opened first and closed last. The fixture d works on one connection
    // to it, and writtenBehindTheCard opens another to play a second workstation.
    fixture::SharedDatabase m_shared;
    StockDb d;
    // The default group for new cards. It is stored with 10 and 25, the VAT and profit rates that
    // requiredFields expects to see on a card nobody has touched yet.
    int m_grup = 0;
    int m_ilacDisi = 0;
    int m_n = 0;
    TKullanici *m_kullanici = nullptr;

    // Gives 869900 and a seven-digit counter, 13 digits in all: the first call returns
    // 8699000000001. The counter is never set back, so no barcode repeats within a run. The last
    // digit just counts and is no check digit.
    QString yeniBarkod() { return QStringLiteral("869900%1").arg(++m_n, 7, 10, QLatin1Char('0')); }
    // Stores a product in the default group and returns its id. extra gives further columns by
    // name, such as BARKOD_2 or IEGM, for tests that need a special product.
    int urun(const QString &barkod, const QString &adi, const QVariantMap &extra = {})
    {
        return d.Urun(barkod, adi, m_grup, extra);
    }
    // Reads one number. An empty value becomes 0, which is why the tests that look up an id check
    // that it is above 0 before they use it.
    int sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_shared.Open();
        // The fixture gets its own named connection to the database that m_shared has just opened,
        // so this line cannot come earlier.
        d.OpenOn(kalmora::test::connect(m_shared.name, QStringLiteral("stockfx")));
        m_grup = d.Grup(QStringLiteral("BEŞERİ İLAÇ"), 10, 1, 25);
        m_ilacDisi = d.Grup(QStringLiteral("İTRİYAT"), 20, 2, 40);
        // A number series for quick stock entries; openingStock expects a saved card to produce a
        // document of that kind.
        d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        TRol *rol = fixture::NewRol(*d.manager, QStringLiteral("Eczacı"), QStringLiteral("ECZ"), 0);
        m_kullanici = fixture::NewKullanici(*d.manager, QStringLiteral("ALI"), QStringLiteral("x"), rol);
        // The user is made active before the parameters are loaded and the rights are set, because
        // tumHaklar() works on the rights of the active user.
        TAppManager::GetInstance().SetAktifKullanici(m_kullanici);
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        // The parameters are changed on the object that the manager keeps in memory, and the cards
        // opened later are expected to follow them. Nothing here stores them.
        p->UrunGrubuID = m_grup;
        p->Kdv1 = 1;
        p->Kdv2 = 10;
        p->Kdv3 = 20;
        // Three of the seven VAT slots are filled with 1, 10 and 20 and the other four are empty,
        // so the card has to offer exactly three rates.
        p->Kdv4 = p->Kdv5 = p->Kdv6 = p->Kdv7 = -1;
        QVERIFY(TAppManager::GetInstance().ProgramParametreleriniYukle());
        tumHaklar();
        // The windows are registered last, when the database, the user and the parameters that
        // they rely on are ready.
        m_kancalar << TStokPencereleri::Register();
    }
    // Takes down in the reverse order of the setup. The user object came from the fixture's
    // manager, so it is withdrawn from TAppManager before the fixture closes, and waiting events
    // are handled while the connection is still open.
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        QTest::qWait(0);
        d.Close();
        m_shared.Close();
    }
    void init() { tumHaklar(); }
    void cleanup()
    {
        // Main windows are left alone. Every other visible window is marked unchanged first, since
        // a refused save, as in requiredFields, leaves a card with changes in it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMainWindow *>(w)) {
                // A card can sit inside a host window or be the top-level window itself, so both
                // ways of reaching the form are tried.
                if (auto *form = w->findChild<TFRepoForm *>())
                    form->InputControlManager()->SetModified(false);
                if (auto *form = qobject_cast<TFRepoForm *>(w))
                    form->InputControlManager()->SetModified(false);
                w->hide(); // not found again by the next test
                w->deleteLater();
            }
        QTest::qWait(0);
    }

    // A new card takes the pharmacy's default group with its rates; each
    // required field missing is refused with its message and nothing is stored.
    void requiredFields_data()
    {
        QTest::addColumn<bool>("barkod");
        QTest::addColumn<bool>("ad");
        QTest::addColumn<bool>("grup");
        QTest::addColumn<QString>("message");
        // Each row leaves out one field and fills the other two, so the expected message can have
        // just one cause.
        QTest::newRow("no name") << true << false << true << "Ürün Adı Boş Olamaz!";
        QTest::newRow("no barcode") << false << true << true << "Barkod Alanı Boş Olamaz!";
        QTest::newRow("no group") << true << true << false << "Ürün Grubu Boş Olamaz!";
    }
    void requiredFields()
    {
        QFETCH(bool, barkod);
        QFETCH(bool, ad);
        QFETCH(bool, grup);
        QFETCH(QString, message);
        const int once = sayi(QStringLiteral("SELECT count(*) FROM STOK"));
        TFStok *card = ac();
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Ürün Tanımları"));
        // The state of a fresh card is checked before anything is typed: the focus on the first
        // barcode, and the group, the kind and both rates taken over from the default group.
        QCOMPARE(QApplication::focusWidget(), card->edtBarkod[0]);
        QCOMPARE(card->lcbUrunGrubu->GetSelectedItemId(), m_grup);
        QCOMPARE(card->chkStokTipi->currentText(), QStringLiteral("İlaç"));
        QCOMPARE(card->cbKdvOrani->currentText(), QStringLiteral("10"));
        QCOMPARE(card->sedKarOrani->value(), 25.0);
        QCOMPARE(card->cbKdvOrani->count(), 3); // the empty slots (-1) are not listed
        // The card has already filled in the default group, so it has to be cleared. A new card's
        // barcode and name need no clearing; they are simply not typed.
        if (!grup)
            card->lcbUrunGrubu->setCurrentIndex(-1);
        if (barkod)
            retypeText(card->edtBarkod[0], yeniBarkod());
        if (ad)
            retypeText(card->edtUrunAdi, QStringLiteral("PAROL"));
        // Declared before the dialog guard because the guard's callback writes into it. Locals are
        // destroyed in reverse order, so seen outlives the guard.
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), message, noteAndPress(seen));
        pressF2(card);
        QCOMPARE(seen.Title, QStringLiteral("Hata"));
        QCOMPARE(seen.Text, message);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK")), once);
        // A refused save must keep the card marked as changed; otherwise the user could close it
        // without knowing that the entries were not stored.
        QVERIFY(card->InputControlManager()->Modified());
    }

    // A new product with two barcodes asks for its opening stock; what the
    // dialog gives becomes a quick stock entry line and a dated sale price,
    // shown again when the card is reopened.
    void openingStock_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<int>("satir");
        QTest::addColumn<double>("aktifFiyat");
        // The price is typed with a decimal comma and must arrive as 45.5. The quantity decides
        // about the ledger line: 10 gives one line, while "0" with 12,75 gives none but still sets
        // the sale price.
        QTest::newRow("10 packs at 45,50") << true << "10" << "45,50" << 1 << 45.5;
        QTest::newRow("confirmed empty") << true << "" << "" << 0 << 0.0;
        QTest::newRow("price only") << true << "0" << "12,75" << 0 << 12.75;
        QTest::newRow("declined") << false << "" << "" << 0 << 0.0;
    }
    void openingStock()
    {
        QFETCH(bool, evet);
        QFETCH(QString, adet);
        QFETCH(QString, fiyat);
        QFETCH(int, satir);
        QFETCH(double, aktifFiyat);
        TFStok *card = ac();
        QVERIFY(card);
        const QString b1 = yeniBarkod();
        const QString b2 = yeniBarkod();
        retypeText(card->edtBarkod[0], b1);
        retypeText(card->edtBarkod[1], b2);
        retypeText(card->edtUrunAdi, QStringLiteral("DEVİRLİ ÜRÜN"));
        TSeenDialog soru;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), TFStok::DevirSorusu, noteAndClick(soru, evet ? QStringLiteral("Yes") : QStringLiteral("No")));
        // The opening-stock dialog is expected just after a Yes. After a No it must not appear, so
        // nothing is prepared for it.
        if (evet)
            devirGir(dialogs, adet, fiyat);
        pressF2(card);
        QCOMPARE(soru.Title, QStringLiteral("Onay"));
        QCOMPARE(soru.Text, TFStok::DevirSorusu);
        // No has the focus, so an Enter pressed without thinking does not start an opening stock.
        QCOMPARE(soru.FocusedButton, QStringLiteral("No"));
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        // Looking for both barcodes at once also proves that the second one was stored in its own
        // column.
        const int id = sayi(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = $1 AND BARKOD_2 = $2"), {b1, b2});
        QVERIFY(id > 0);

        // The ledger (one set-based statement) has the quick stock entry line.
        const TStokSecimListesiSorgusu sorgu = TGetUrunEkstresiService::GetUrunEkstresiSorgusu(id, 0);
        QSqlQuery q = kalmora::orm::ExecuteStatement(d.db, sorgu.Sql, sorgu.Params);
        QList<QPair<QString, double>> satirlar;
        // The columns are read by position, so a change in the column order of the ledger query
        // has to be followed here: 4 is the document type and 7 the quantity.
        while (q.next())
            satirlar.append({q.value(4).toString(), q.value(7).toDouble()}); // FIS_TIPI (its name), MIKTAR
        QCOMPARE(satirlar.size(), satir);
        if (satir) {
            QCOMPARE(satirlar.first().first, QStringLiteral("Hızlı Stok Girişi"));
            // The fixed 10 is enough because the one data row with a ledger line types a quantity
            // of 10.
            QCOMPARE(satirlar.first().second, 10.0);
        }

        // Hidden so that ac() finds the newly opened card. The values below then come from what
        // was stored and not from the fields that were typed into.
        card->hide();
        TFStok *yeniden = ac(id);
        QVERIFY(yeniden && yeniden != card);
        QCOMPARE(yeniden->edtBarkod[1]->text(), b2);
        QCOMPARE(yeniden->ceAktifFiyati->Value().toDouble(), aktifFiyat);
        // The shelf stock must agree with the ledger: 10 packs when a line was written, otherwise
        // 0, even when a price was given.
        QCOMPARE(yeniden->ceRafMevcudu->Value().toDouble(), satir ? 10.0 : 0.0);
        // The price is dated today and so already applies, which leaves nothing to announce as a
        // coming price.
        QVERIFY(!yeniden->lblileriFiyat->isVisible());
        QCOMPARE(yeniden->lblInfo->text(), QStringLiteral("ÖDENMEZ")); // a human drug not on the official list
    }

    // Without the question (isFiyat off) a new product is only saved.
    void noOpeningStockQuestion()
    {
        // The parameters form one flat list of names, each followed by its value. No dialog answer
        // is prepared, because saving must not ask anything here. The fixed barcode lies outside
        // the 869900 range of yeniBarkod() and cannot clash with it.
        TFStok *card = ac(0, {QStringLiteral("isFiyat"), false, QStringLiteral("Kod"), QStringLiteral("8691111111111"),
                              QStringLiteral("Ad"), QStringLiteral("FATURADAN GELEN")});
        QVERIFY(card);
        QCOMPARE(card->edtBarkod[0]->text(), QStringLiteral("8691111111111"));
        QCOMPARE(card->edtUrunAdi->text(), QStringLiteral("FATURADAN GELEN"));
        pressF2(card);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8691111111111'")), 1);
    }

    // A barcode of a stored product typed or scanned into a new card (into
    // any of its barcode fields) loads that product instead of a duplicate.
    void barcodeOfProductLoadsIt_data()
    {
        QTest::addColumn<int>("alan");
        QTest::addColumn<bool>("ikinciBarkod");
        QTest::addColumn<bool>("karekodla");
        // The rows mix the field typed into with the barcode that is stored, so a lookup that
        // compared a field only with its own column would fail.
        QTest::newRow("second barcode into the first field") << 0 << true << false;
        QTest::newRow("first barcode into the second field") << 1 << false << false;
        QTest::newRow("data matrix of the second barcode") << 0 << true << true;
    }
    void barcodeOfProductLoadsIt()
    {
        QFETCH(int, alan);
        QFETCH(bool, ikinciBarkod);
        QFETCH(bool, karekodla);
        const QString b1 = yeniBarkod();
        const QString b2 = yeniBarkod();
        // Stored before the card opens. The card itself starts as a new product, and what is typed
        // into it decides whether it changes over to this one.
        const int id = urun(b1, QStringLiteral("İLK KART"), {{"BARKOD_2", b2}});
        TFStok *card = ac();
        QVERIFY(card);
        const QString barkod = ikinciBarkod ? b2 : b1;
        card->edtBarkod[alan]->setFocus();
        if (karekodla)
            scan(card->edtBarkod[alan], karekod(barkod));
        else {
            // Typed digits are confirmed with Enter, whereas scan() gets the complete data-matrix
            // text, from which the card has to take the barcode by itself.
            typeText(card->edtBarkod[alan], barkod);
            QTest::keyClick(card->edtBarkod[alan], Qt::Key_Return);
        }
        // Waits for the product, since the loading need not be finished when the key press
        // returns.
        QTRY_COMPARE(card->Stok()->Id(), id);
        QCOMPARE(card->edtUrunAdi->text(), QStringLiteral("İLK KART"));
        // Both barcodes must stand in the fields where they are stored, wherever they were typed.
        // In the second row b1 goes into the second field, yet it has to end up in the first with
        // b2 behind it.
        QCOMPARE(card->edtBarkod[0]->text(), b1);
        QCOMPARE(card->edtBarkod[1]->text(), b2);
        // Loading a product is not an edit: the card must not ask to save what it has just read.
        QVERIFY(!card->InputControlManager()->Modified());
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = $1"), {b1}), 1);
    }

    // A data-matrix scan of an unknown product leaves only its barcode.
    void dataMatrixLeavesBarcode()
    {
        TFStok *card = ac();
        QVERIFY(card);
        const QString barkod = yeniBarkod();
        scan(card->edtBarkod[0], karekod(barkod));
        QCOMPARE(card->edtBarkod[0]->text(), barkod);
        // A lookup started by the scan may run a little later. The short wait gives it time, so
        // that an id of 0 means "not found" and not "not asked yet".
        QTest::qWait(20);
        QCOMPARE(card->Stok()->Id(), 0);
    }

    // A card closed while a barcode is being typed goes without checking it.
    void destroyedWhileTypingBarcode()
    {
        // Uses a loaded card, where a foreign barcode would be refused with a message. The new
        // barcode in the second field is typed but never confirmed.
        TFStok *card = ac(urun(yeniBarkod(), QStringLiteral("KAPANAN")));
        QVERIFY(card);
        card->edtBarkod[1]->setFocus();
        typeText(card->edtBarkod[1], yeniBarkod());
        QCOMPARE(QApplication::focusWidget(), card->edtBarkod[1]);
        // Deleted at once while the field still has the focus, so the field loses it during
        // destruction. The test passes if that causes neither a crash nor a dialog.
        delete card;
    }

    // A loaded card refuses a barcode that another product has, naming it:
    // at Enter (the field gets its own value back) and at saving.
    void barcodeOfOtherProductRefused_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("at Enter") << true;
        QTest::newRow("at saving") << false;
    }
    void barcodeOfOtherProductRefused()
    {
        QFETCH(bool, enter);
        const QString kendi = yeniBarkod();
        const QString baskasi = yeniBarkod();
        const int id = urun(kendi, QStringLiteral("YÜKLÜ KART"));
        // The other product has the barcode in its fifth field, and its first one differs by a
        // leading X. The check has to look beyond the first barcode to find it.
        urun(QStringLiteral("X") + baskasi, QStringLiteral("BAŞKA ÜRÜN"), {{"BARKOD_5", baskasi}});
        TFStok *card = ac(id);
        QVERIFY(card);
        TSeenDialog seen;
        TDialogAnswers dialogs;
        // Told on Enter, refused on saving.
        dialogs.expect(enter ? QStringLiteral("Uyarı") : QStringLiteral("Hata"),
                       TFStok::BaskaUrununBarkoduMesaji(baskasi, QStringLiteral("BAŞKA ÜRÜN")), noteAndPress(seen));
        if (enter) {
            // The fourth barcode field is on the last page. The page must be in front before the
            // field can take the focus and the keys.
            card->PageControl()->setCurrentIndex(card->PageControl()->count() - 1); // "Barkodlar"
            retypeText(card->edtBarkod[3], baskasi);
            QTest::keyClick(card->edtBarkod[3], Qt::Key_Return);
            QTRY_COMPARE(seen.Title, QStringLiteral("Uyarı"));
            // This product has no fourth barcode, so its own value, which the field gets back, is
            // an empty text.
            QCOMPARE(card->edtBarkod[3]->text(), QString());
        } else {
            // setText() is not typing, so the card is marked as changed by hand. Since Enter is
            // never pressed, the check at saving is the one left to catch the barcode.
            card->edtBarkod[3]->setText(baskasi); // pasted, never confirmed
            card->InputControlManager()->SetModified(true);
            pressF2(card);
            QTRY_COMPARE(seen.Title, QStringLiteral("Hata"));
        }
        QCOMPARE(seen.Text, TFStok::BaskaUrununBarkoduMesaji(baskasi, QStringLiteral("BAŞKA ÜRÜN")));
        QCOMPARE(card->Stok()->Id(), id);
        // Whichever way it was refused, the barcode must not have reached this product's fourth
        // column.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_4 = $1"), {baskasi}), 0);
    }

    // The drug-information client writes the product's id behind the open
    // card: the card still saves, keeping the id. A change made by another
    // workstation is still refused as before.
    void writtenBehindTheCard_data()
    {
        QTest::addColumn<bool>("ilacBilgisi");
        QTest::newRow("drug-information id") << true;
        QTest::newRow("name by another workstation") << false;
    }
    void writtenBehindTheCard()
    {
        QFETCH(bool, ilacBilgisi);
        const int id = urun(yeniBarkod(), QStringLiteral("AÇIK KART"));
        // The card has to be open before the other write happens; it then holds the older state of
        // the row, which is the situation being tested.
        TFStok *card = ac(id);
        QVERIFY(card);
        {
            // A separate connection and manager, so the card's own object learns nothing of the
            // change. The block ends before the card saves, so the other side is finished by then.
            auto baglanti = m_shared.Other(QStringLiteral("istemci"));
            kalmora::orm::ObjectManager manager(*baglanti);
            TStokService baska(manager);
            if (ilacBilgisi) {
                // The two writes take different routes: the id goes in through its own method,
                // while the name is changed on a loaded product that is then saved as another card
                // would do it.
                baska.SetVademecumId(id, 4711);
            } else {
                baska.Load(id);
                baska.Entity()->SetUrunAdi(QStringLiteral("BAŞKA MASA"));
                baska.Save();
            }
        }
        retypeText(card->edtUrunAdi, QStringLiteral("KARTTAN"));
        // Just the name change expects a message. With the drug-information id F2 is pressed
        // without any expectation, as the save has to go through quietly.
        const QString mesaj = ilacBilgisi ? (pressF2(card), QString())
                                          : gosterilenMesaj(QStringLiteral("Hata"),
                                                            QStringLiteral("Belge Sizden Önce Başkası Tarafından Değiştirilmiş!"),
                                                            [card] { pressF2(card); });
        if (ilacBilgisi) {
            QCOMPARE(mesaj, QString());
            QVERIFY(!card->InputControlManager()->Modified());
            QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = $1"), {id}).toString(),
                     QStringLiteral("KARTTAN"));
            // Both values must be there: the card's save writes the new name and must not put its
            // older, empty id over the one written meanwhile.
            QCOMPARE(sayi(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = $1"), {id}), 4711);
        } else {
            // The shown text may go on after this sentence, so its beginning is compared.
            QVERIFY2(mesaj.startsWith(QStringLiteral("Belge Sizden Önce Başkası Tarafından Değiştirilmiş!")),
                     qPrintable(mesaj));
            // The other workstation's name has to stand; the refused save must not have written
            // anything over it.
            QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = $1"), {id}).toString(),
                     QStringLiteral("BAŞKA MASA"));
        }
    }

    // Saving needs the right of the product definitions: new or edit.
    void rightsOfSave_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<QString>("message");
        QTest::newRow("new product") << true << ExceptionMessages::YeniYetkisiYok;
        QTest::newRow("stored product") << false << ExceptionMessages::DuzeltYetkisiYok;
    }
    void rightsOfSave()
    {
        QFETCH(bool, yeni);
        QFETCH(QString, message);
        // An id of 0 opens a new card, any other id the stored product, so one test body covers
        // both kinds of save.
        const int id = yeni ? 0 : urun(yeniBarkod(), QStringLiteral("HAKSIZ"));
        TFStok *card = ac(id);
        QVERIFY(card);
        // Every right of the section but the one this save needs.
        haklar({yatGoruntule, yatSil, yeni ? yatDuzelt : yatYeni});
        const QString barkod = yeniBarkod();
        retypeText(card->edtBarkod[0], barkod);
        retypeText(card->edtUrunAdi, QStringLiteral("YETKİSİZ"));
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), message, noteAndPress(seen));
        pressF2(card);
        QCOMPARE(seen.Text, message);
        // The barcode typed here belongs to no product, so a count of 0 proves that neither an
        // insert nor an update got through.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = $1"), {barkod}), 0);
    }

    // The pop-up's product actions run the main window's actions on the
    // card's product: only for a stored product, only once their window is
    // registered.
    void popupProductActions()
    {
        QWidget sahip;
        TRecordActionList eylemler(nullptr, &sahip);
        // The hook refers to the local action list, so it is declared after the list and also
        // reset at the end of the test; it must never be called once the list is gone.
        THookRegistration eylemKancasi = RecordActionLinks::Provider.Install([&eylemler](const QString &aName) { return eylemler.Action(aName); });
        TFormParameters acilan;
        int acilis = 0;
        TDialogAnswers dialogs;
        sahteEkstreKaydet(acilan, acilis, dialogs);
        // Taken out of the registry so that this window is missing for certain, whatever was
        // registered before.
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokMuadil"));
        auto eylem = [](TFStok *aCard, const char *aName) {
            return aCard->popOzel()->findChild<QAction *>(QString::fromLatin1(aName));
        };

        TFStok *yeni = ac();
        QVERIFY(yeni);
        // The number of entries in the pop-up is fixed here, so adding or removing one means
        // changing this line as well.
        QCOMPARE(yeni->popOzel()->actions().size(), 13);
        // The card is expected to update its entries when the menu is about to show. The signal is
        // sent by hand, so the menu itself never opens and does not have to be closed.
        emit yeni->popOzel()->aboutToShow();
        for (QAction *a : yeni->popOzel()->actions())
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        yeni->hide();

        const QString barkod = yeniBarkod();
        const int id = urun(barkod, QStringLiteral("EKSTRELİ"));
        TFStok *card = ac(id);
        QVERIFY(card);
        emit card->popOzel()->aboutToShow();
        QVERIFY(eylem(card, "actStokBarkodCopy")->isEnabled());
        QVERIFY(eylem(card, "actStokEkstre")->isEnabled());
        QVERIFY(!eylem(card, "actStokMuadil")->isEnabled()); // its window is not built yet
        eylem(card, "actStokEkstre")->trigger();
        QCOMPARE(acilis, 1);
        // Looks a parameter up by its name. A name that was not passed gives an empty text, and
        // the comparison then fails.
        auto deger = [&acilan](const char *aName) {
            for (const auto &[name, value] : acilan)
                if (name == QLatin1String(aName))
                    return value.toString();
            return QString();
        };
        QCOMPARE(deger("StokID"), QString::number(id));
        QCOMPARE(deger("InitialStokAdi"), QStringLiteral("EKSTRELİ"));
        // Running the action also leaves the product's barcode in the shared context list, under
        // StokBarkod.
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokBarkod")), barkod);

        // With the window gone from the registry, the same entry of the same card has to be
        // disabled the next time the menu is about to show.
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokEkstresi"));
        emit card->popOzel()->aboutToShow();
        QVERIFY(!eylem(card, "actStokEkstre")->isEnabled());
        eylemKancasi.Reset();
    }

    // Each month's button on the min-max page opens the product's statement
    // over the latest such month (this year's, or last year's for a month to
    // come); disabled on a new card and while the statement is not registered.
    void monthDetailOpensStatement_data()
    {
        QTest::addColumn<int>("ay");
        QTest::newRow("January") << 1;
        QTest::newRow("December") << 12;
    }
    void monthDetailOpensStatement()
    {
        QFETCH(int, ay);
        // The month has two digits in the button's name: 1 gives btnAyDetay_01 and 12 gives
        // btnAyDetay_12.
        const QString dugmeAdi = QStringLiteral("btnAyDetay_%1").arg(ay, 2, 10, QLatin1Char('0'));
        TFormParameters acilan;
        int acilis = 0;
        TDialogAnswers dialogs;
        sahteEkstreKaydet(acilan, acilis, dialogs);
        // Also runs when a check fails and leaves the test early. It is declared after the
        // variables that the registered function refers to, so it takes the function away before
        // they are destroyed.
        const auto geri = qScopeGuard([] { TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokEkstresi")); });

        TFStok *yeni = ac();
        QVERIFY(yeni);
        QVERIFY(!yeni->findChild<QToolButton *>(dugmeAdi)->isEnabled());
        yeni->hide();

        const int id = urun(yeniBarkod(), QStringLiteral("AYLIK"));
        TFStok *card = ac(id);
        QVERIFY(card);
        auto *dugme = card->findChild<QToolButton *>(dugmeAdi);
        QVERIFY(dugme->isEnabled());
        QCOMPARE(dugme->toolTip(), QStringLiteral("Ürünün %1 ayına ait alım - satım detayı")
                                       .arg(ay == 1 ? QStringLiteral("Ocak") : QStringLiteral("Aralık")));
        // The page is two levels above the button. It has to be in front, or the mouse click would
        // go to a button that is not visible.
        card->PageControl()->setCurrentWidget(dugme->parentWidget()->parentWidget());
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(acilis, 1);
        QMap<QString, QVariant> deger;
        for (const auto &[name, value] : acilan)
            deger.insert(name, value);
        const QDate bugun = QDate::currentDate();
        // The current month still counts as this year's. In June, January means 1 January of this
        // year and December 1 December of last year. A test run in December expects this year for
        // both.
        const QDate ilk(ay <= bugun.month() ? bugun.year() : bugun.year() - 1, ay, 1);
        QCOMPARE(deger.value(QStringLiteral("StokID")).toInt(), id);
        QCOMPARE(deger.value(QStringLiteral("InitialStokAdi")).toString(), QStringLiteral("AYLIK"));
        QCOMPARE(deger.value(QStringLiteral("BaslangicTarihi")).toDate(), ilk);
        // The period ends on the last day of the month, which daysInMonth() supplies; both months
        // tried here have 31 days.
        QCOMPARE(deger.value(QStringLiteral("BitisTarihi")).toDate(), QDate(ilk.year(), ay, ilk.daysInMonth()));
    }

    // The card's own picture: pasted or loaded from a file, it is stored with
    // the save and shown again; a save that leaves the picture alone does not
    // rewrite it; "Temizle" and a save store none; a file that is no picture
    // is refused and the picture stays.
    void pictureStoredWithTheCard()
    {
        QTemporaryDir dir;
        QImage kirmizi(4, 4, QImage::Format_RGB32);
        kirmizi.fill(Qt::red);
        const QString dosya = dir.filePath(QStringLiteral("urun.png"));
        QVERIFY(kirmizi.save(dosya));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file's bytes are kept because the picture must be stored exactly as it was loaded,
        // not encoded again.
        const QByteArray bytes = f.readAll();
        const QString bozuk = dir.filePath(QStringLiteral("bozuk.jpg"));
        QFile b(bozuk);
        QVERIFY(b.open(QIODevice::WriteOnly));
        // Plain text under a .jpg name: the loader has to judge the content and not the file's
        // extension.
        b.write("resim değil");
        b.close();
        // Reads the picture column straight from the table, so the checks do not depend on what
        // the card itself believes it has stored.
        auto saklanan = [this](int aId) {
            return d.Value(QStringLiteral("SELECT FOTOGRAF FROM STOK WHERE ID = $1"), {aId}).toByteArray();
        };

        const int id = urun(yeniBarkod(), QStringLiteral("RESİMLİ"));
        TFStok *card = ac(id);
        QVERIFY(card);
        QVERIFY(card->Resim()->Bos());
        // The broken file comes first, while the card has no picture; after the refusal it must
        // still have none.
        QVERIFY(!card->Resim()->DosyadanYukle(bozuk));
        QVERIFY(card->Resim()->Bos());
        QVERIFY(card->Resim()->DosyadanYukle(dosya));
        QVERIFY(card->InputControlManager()->Modified());
        pressF2(card);
        QCOMPARE(saklanan(id), bytes);
        card->hide();

        card = ac(id);
        QVERIFY(card);
        QCOMPARE(card->Resim()->Fotograf(), bytes);
        // Checks the label as well as the stored bytes, since the picture could be loaded
        // correctly and yet not be shown.
        QCOMPARE(card->imgFotograf->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
        card->edtUrunAdi->setFocus();
        // This save changes the name alone. The card is marked as changed by hand, as setText()
        // does not count as typing.
        card->edtUrunAdi->setText(QStringLiteral("RESİMLİ 2"));
        card->InputControlManager()->SetModified(true);
        pressF2(card);
        QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = $1"), {id}).toString(),
                 QStringLiteral("RESİMLİ 2"));
        QCOMPARE(saklanan(id), bytes);

        QImage mavi(3, 3, QImage::Format_RGB32);
        mavi.fill(Qt::blue);
        // The clipboard holds an image and no file, so there are no bytes to compare with. The
        // stored data is read back as a picture, and one pixel must be blue where red was before.
        QGuiApplication::clipboard()->setImage(mavi);
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("btnPastePicture")), Qt::LeftButton);
        pressF2(card);
        QImage okunan;
        QVERIFY(okunan.loadFromData(saklanan(id)));
        QCOMPARE(okunan.pixelColor(1, 1), QColor(Qt::blue));

        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("btnClearPicture")), Qt::LeftButton);
        // "Temizle" empties the card at once, but the stored picture is not gone until the card is
        // saved.
        QVERIFY(card->Resim()->Bos());
        pressF2(card);
        QVERIFY(saklanan(id).isEmpty());
    }

    // A product of the official price list is locked in the fields the list
    // supplies; "Yeni" starts an editable new product.
    void officialListProductLocked()
    {
        const int id = urun(yeniBarkod(), QStringLiteral("LİSTEDE"), {{"IEGM", "T"}});
        TFStok *card = ac(id);
        QVERIFY(card);
        QCOMPARE(card->lblInfo->text(), QStringLiteral("ÖDENİR"));
        QVERIFY(card->edtBarkod[0]->isReadOnly());
        QVERIFY(card->edtUrunAdi->isReadOnly());
        QVERIFY(!card->lcbUrunGrubu->isEnabled());
        QVERIFY(!card->sedKarOrani->isEnabled());
        // The same card goes on with a new product, so the locks and the label of the listed
        // product must not be left behind.
        card->Button(QStringLiteral("btnNew"))->trigger();
        QCOMPARE(card->Stok()->Id(), 0);
        QVERIFY(!card->edtBarkod[0]->isReadOnly());
        QVERIFY(card->lcbUrunGrubu->isEnabled());
        QCOMPARE(card->lblInfo->text(), QString());
    }

    // "Aktif Değeri Tümüne Ata": the monthly minimum left last goes into all
    // twelve months after the question; the maximums stay.
    void monthlyValueToAll()
    {
        TFStok *card = ac(urun(yeniBarkod(), QStringLiteral("MEVSİMLİK")));
        QVERIFY(card);
        auto spin = [card](const QString &aName) { return card->findChild<TNorvik_cxSpinEdit *>(aName); };
        // The month fields are on their own page, which has to be in front before they can take
        // the focus.
        card->PageControl()->setCurrentWidget(spin(QStringLiteral("sedMinimum_03"))->parentWidget()->parentWidget());
        // The focus goes from the minimum to the maximum and back, so both values are entered and
        // left. It ends on the minimum, which makes 7 and not 40 the value to spread.
        spin(QStringLiteral("sedMinimum_03"))->setFocus();
        spin(QStringLiteral("sedMinimum_03"))->setValue(7);
        spin(QStringLiteral("sedMaximum_03"))->setFocus(); // the minimum is left
        spin(QStringLiteral("sedMaximum_03"))->setValue(40);
        spin(QStringLiteral("sedMinimum_03"))->setFocus();
        TSeenDialog soru;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), TFStok::TumuneAtaSorusu, noteAndClick(soru, QStringLiteral("Yes")));
        // click() is used in place of a mouse click, so the focus stays on the minimum of March
        // while the button does its work.
        card->findChild<QToolButton *>(QStringLiteral("btnAktifDegeriTumuneAta"))->click();
        QCOMPARE(soru.Text, TFStok::TumuneAtaSorusu);
        for (int ay = 1; ay <= 12; ++ay) {
            const QString iki = QStringLiteral("%1").arg(ay, 2, 10, QLatin1Char('0'));
            QCOMPARE(spin(QStringLiteral("sedMinimum_") + iki)->value(), 7.0);
            // The maximums show that the other column was not touched: March keeps 40 and the
            // remaining months stay at 0.
            QCOMPARE(spin(QStringLiteral("sedMaximum_") + iki)->value(), ay == 3 ? 40.0 : 0.0);
        }
        pressF2(card);
        // December was never typed into, so finding 7 there proves that the spread values were
        // saved too and not merely shown.
        QCOMPARE(d.Value(QStringLiteral("SELECT MINIMUM_12 FROM STOK WHERE ID = $1"), {card->Stok()->Id()}).toDouble(),
                 7.0);
    }

    // Only a prescription-only product may carry the coloured-prescription
    // warning; once ticked, its kind is asked for.
    void colouredPrescriptionWarning()
    {
        TFStok *card = ac();
        QVERIFY(card);
        QVERIFY(!card->chkRenkliReceteGirisUyarisi->isEnabled());
        card->cbxReceteTipi->setCurrentText(EnumCaption(rtReceteIleSatisiZorunlu));
        QVERIFY(card->chkRenkliReceteGirisUyarisi->isEnabled());
        QVERIFY(!card->cbxRRUyariTip->isEnabled());
        // Emptied first, so that the "Hiçbiri" seen further down must have been put there by
        // ticking the box.
        card->cbxRRUyariTip->setCurrentIndex(-1);
        card->chkRenkliReceteGirisUyarisi->setFocus();
        QTest::keyClick(card->chkRenkliReceteGirisUyarisi, Qt::Key_Space);
        QVERIFY(card->chkRenkliReceteGirisUyarisi->isChecked());
        QVERIFY(card->cbxRRUyariTip->isEnabled());
        QCOMPARE(card->cbxRRUyariTip->currentText(), QStringLiteral("Hiçbiri"));
        // Going back to free sale must clear the tick as well as disable the box; otherwise a
        // hidden warning would be stored with the product.
        card->cbxReceteTipi->setCurrentText(EnumCaption(rtSatisiSerbest));
        QVERIFY(!card->chkRenkliReceteGirisUyarisi->isChecked());
        QVERIFY(!card->chkRenkliReceteGirisUyarisi->isEnabled());
        QVERIFY(!card->cbxRRUyariTip->isEnabled());
    }

    // A device-tracked product with lot movements keeps its flag.
    void deviceTrackingFlagKept()
    {
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        // Set before the card opens, since the flag is expected to be visible with it. The guard
        // clears it again, even after a failed check, because the parameters are shared by all the
        // tests.
        p->UTSToken = QStringLiteral("belirteç");
        const auto geri = qScopeGuard([p] { p->UTSToken.clear(); });
        const QDateTime simdi = QDateTime::currentDateTime();
        const int lotlu = urun(yeniBarkod(), QStringLiteral("LOTLU"), {{"UTS", "T"}});
        const int fis = d.Fis(11, simdi);
        // Gives the product a lot, LOT1, without a serial number and ties it to a movement line.
        // That link is what keeps the flag from being taken off.
        d.SeriHareket(d.Seri(lotlu, QString(), 1, 11, simdi.addYears(2), QStringLiteral("LOT1")),
                      d.Hareket(fis, lotlu, 11, 1, 1, simdi), 11, 1);
        TFStok *card = ac(lotlu);
        QVERIFY(card);
        QVERIFY(card->chkUts->isVisible());
        QVERIFY(card->chkUts->isChecked());
        TSeenDialog seen;
        TDialogAnswers dialogs;
        // The title ends with a blank, and the comparison below is exact, so the blank belongs to
        // the expected text.
        dialogs.expect(QStringLiteral("Uyarı "), TFStok::UtsDegismezMesaji, noteAndPress(seen));
        card->chkUts->setFocus();
        QTest::keyClick(card->chkUts, Qt::Key_Space);
        QTRY_COMPARE(seen.Text, TFStok::UtsDegismezMesaji);
        QCOMPARE(seen.Title, QStringLiteral("Uyarı "));
        // The key press tried to clear the tick; after the message the box must show it again.
        QVERIFY(card->chkUts->isChecked());

        // Without lot movements the flag may go.
        card->hide();
        // The counterpart: the same flag and no movements. No message is prepared, and a single
        // key press has to be enough.
        TFStok *serbest = ac(urun(yeniBarkod(), QStringLiteral("LOTSUZ"), {{"UTS", "T"}}));
        QVERIFY(serbest);
        serbest->chkUts->setFocus();
        QTest::keyClick(serbest->chkUts, Qt::Key_Space);
        QVERIFY(!serbest->chkUts->isChecked());
    }

    // The drug-information bar: disabled until its window is registered;
    // a stored product's page opens with the section, a failure is told.
    void drugInformationBar()
    {
        const int id = urun(yeniBarkod(), QStringLiteral("BİLGİLİ"));
        TFStok *card = ac(id);
        QVERIFY(card);
        auto *sut = card->findChild<QToolButton *>(QStringLiteral("btnVdSut"));
        auto *endikasyon = card->findChild<QToolButton *>(QStringLiteral("btnVdEndikasyon"));
        QVERIFY(sut && endikasyon);
        // The window is not registered yet. The same button is checked again after the
        // registration without opening the card anew, so the bar has to follow the registry by
        // itself.
        QVERIFY(!sut->isEnabled());
        TFormParameters acilan;
        TWindowRegistry::Instance().Register(QStringLiteral("TFVademecumIlacBilgi"),
                                             [&acilan](QWidget *, const TFormParameters &aParameters) {
                                                 acilan = aParameters;
                                                 auto w = std::make_unique<QWidget>();
                                                 // Closes at the next turn of the event loop, after
                                                 // the caller has shown the window, so a caller that
                                                 // waits for it is not held up.
                                                 QTimer::singleShot(0, w.get(), &QWidget::close);
                                                 return w;
                                             });
        THookRegistrations sorgu;
        const auto geri = qScopeGuard([] { TWindowRegistry::Instance().Unregister(QStringLiteral("TFVademecumIlacBilgi")); });
        QVERIFY(sut->isEnabled());
        int sorulan = 0;
        // Replaces the real query with a fixed answer, so no service is asked, and notes the id to
        // prove that the card asked about its own product.
        sorgu << IlacBilgisi::Sorgu.Install([&sorulan](int aStokId) {
            sorulan = aStokId;
            return IlacBilgisi::TCevap{true, QStringLiteral("https://127.0.0.1/product/7"), QString()};
        });
        sut->click();
        QCOMPARE(sorulan, id);
        // Two parameters are passed on, in this order: the address from the answer, then the
        // caption of the pressed button, by which the page can find its section.
        QCOMPARE(acilan.size(), 2);
        QCOMPARE(acilan.at(0).second.toString(), QStringLiteral("https://127.0.0.1/product/7"));
        QCOMPARE(acilan.at(1), (QPair<QString, QVariant>(QStringLiteral("ClickedButtonText"), QStringLiteral("Sut"))));

        // The later hook has to take over from the first one, so the next click gets a failure
        // with its reason.
        sorgu << IlacBilgisi::Sorgu.Install([](int) { return IlacBilgisi::TCevap{false, QString(), QStringLiteral("Yetkisiz")}; });
        // Emptied so that the last check can show that a failed query opens no window.
        acilan.clear();
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Vademecum"), QStringLiteral("Error : Yetkisiz"), noteAndPress(seen));
        endikasyon->click();
        QTRY_COMPARE(seen.Text, QStringLiteral("Error : Yetkisiz"));
        QCOMPARE(seen.Title, QStringLiteral("Vademecum"));
        QVERIFY(acilan.isEmpty());
    }

    // With "profit rate by price" on, a new product's opening price sets its
    // profit rate; without a price the typed rate stays.
    void profitRateFromPrice_data()
    {
        QTest::addColumn<QString>("fiyat");
        QTest::newRow("opening price") << "45,50";
        QTest::newRow("no price") << "";
    }
    void profitRateFromPrice()
    {
        QFETCH(QString, fiyat);
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        // Switched on before the card opens. The guard switches it off again because the other
        // tests expect the group's rate of 25 to stay.
        p->KarOraniFiyataGore = true;
        p->MinFiyat1 = 100;
        p->FiyKOran1 = 20;
        const auto geri = qScopeGuard([p] { p->KarOraniFiyataGore = false; });
        TFStok *card = ac();
        QVERIFY(card);
        const QString barkod = yeniBarkod();
        retypeText(card->edtBarkod[0], barkod);
        retypeText(card->edtUrunAdi, QStringLiteral("KÂRLI"));
        TSeenDialog soru;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), TFStok::DevirSorusu, noteAndClick(soru, QStringLiteral("Yes")));
        // A quantity of 1 is given in both rows, so the price is the one thing that differs
        // between them.
        devirGir(dialogs, QStringLiteral("1"), fiyat);
        pressF2(card);
        QTRY_VERIFY(!card->InputControlManager()->Modified());
        double beklenen = 25;
        if (!fiyat.isEmpty()) {
            TStokService hesap;
            double tutar = 0;
            // The expected rate is worked out by the service with the price 45.5 and the group's
            // own 25 and 10. The test therefore checks that the card uses that calculation, not
            // what the calculation gives.
            hesap.GetKarOraniForFiyat(stIlac, 45.5, 25, 10, beklenen, tutar, true);
            // Makes sure that the price really changes the rate. If the result were 25 again, the
            // two data rows could not be told apart.
            QVERIFY(beklenen != 25);
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT KAR_ORANI FROM STOK WHERE BARKOD_1 = $1"), {barkod}).toDouble(),
                 beklenen);
        // The table keeps the full value while the field shows two decimals: a rate of 16.6667
        // would be stored as it is and shown as 16.67.
        QCOMPARE(card->sedKarOrani->value(), std::round(beklenen * 100) / 100);
    }

    // The product-definition routine the documents call: Yes defines the
    // product on a new card with the code, No picks one from the list.
    void productDefinition_data()
    {
        QTest::addColumn<bool>("tanimla");
        QTest::addColumn<bool>("kodlu");
        QTest::addColumn<bool>("sec");
        // The three rows cover both answers, and after a No both outcomes of the selector: a
        // picked product and a cancelled list.
        QTest::newRow("defined on a new card") << true << true << false;
        QTest::newRow("picked from the list") << false << true << true;
        QTest::newRow("nothing picked, no code") << false << false << false;
    }
    void productDefinition()
    {
        QFETCH(bool, tanimla);
        QFETCH(bool, kodlu);
        QFETCH(bool, sec);
        const THookRegistration kayit = PencereKaydet<TFSahteStokSec>(QStringLiteral("TFStokSec"), TFStok::Bolum);
        const int secilen = urun(yeniBarkod(), QStringLiteral("LİSTEDEN"));
        // Both statics are set anew for each row, as they would otherwise keep the values of the
        // row before.
        TFSahteStokSec::Secilen = sec ? secilen : -1;
        TFSahteStokSec::Acilis = 0;
        const QString kod = yeniBarkod();
        TSeenDialog soru;
        TDialogAnswers dialogs;
        // The expectation gets the part of the question that is the same with and without a code.
        // The complete text, with the code in brackets, is compared after the call.
        dialogs.expect(QStringLiteral("Ürün"), QStringLiteral("Ürün Bulunamadı!\r\nTanımlamak istiyor musunuz?"),
                       noteAndClick(soru, tanimla ? QStringLiteral("Yes") : QStringLiteral("No")));
        if (tanimla) {
            // The new card, modal, with the code; F2 and no opening stock.
            dialogs.expectWindow<TFStok>(QStringLiteral("Ürün Tanımları"), [](QWidget *dialog) {
                // Tanimla() does not return while its modal card is open, so the card has to be
                // filled in and saved from inside this callback.
                auto *card = dialog->findChild<TFStok *>();
                QVERIFY(card);
                retypeText(card->edtUrunAdi, QStringLiteral("YENİ TANIM"));
                pressF2(card);
            });
            dialogs.expect(QStringLiteral("Onay"), TFStok::DevirSorusu, QStringLiteral("No"));
        }
        bool yeni = false;
        // Without a code the list of pairs is empty, and the question must then leave out the
        // brackets as well.
        const QVariantList pairs = kodlu ? QVariantList{QStringLiteral("Kod"), kod} : QVariantList{};
        const int id = StokTanimlama::Tanimla(pairs, yeni);
        QCOMPARE(soru.Title, QStringLiteral("Ürün"));
        QCOMPARE(soru.Text, kodlu ? QStringLiteral("(") + kod + QStringLiteral(") Ürün Bulunamadı!\r\nTanımlamak istiyor musunuz?")
                                  : QStringLiteral("Ürün Bulunamadı!\r\nTanımlamak istiyor musunuz?"));
        // The routine reports through yeni whether the product was newly defined; a product picked
        // from the list must not count as new.
        QCOMPARE(yeni, tanimla);
        if (tanimla) {
            QCOMPARE(id, sayi(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = $1"), {kod}));
            QVERIFY(id > 0);
            QCOMPARE(TFSahteStokSec::Acilis, 0);
        } else {
            QCOMPARE(TFSahteStokSec::Acilis, 1);
            // A cancelled selector gives -1 and not 0, so a caller can tell it from a product's
            // id.
            QCOMPARE(id, sec ? secilen : -1);
        }
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFStokSec"));
    }

    // The opening-stock dialog alone: confirmed without typing it returns
    // zeros and today; cancelled it returns 2 and nothing.
    void openingStockDialog_data()
    {
        QTest::addColumn<bool>("tamam");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void openingStockDialog()
    {
        QFETCH(bool, tamam);
        TDialogAnswers dialogs;
        // Prepared before the call, because Execute() returns only after the dialog has been
        // closed from this callback.
        dialogs.expectWindow<TFStokDevir>(QStringLiteral("Devir Girişi"), [tamam](QWidget *dialog) {
            auto *devir = dialog->findChild<TFStokDevir *>();
            QVERIFY(devir);
            QCOMPARE(devir->windowTitle(), QStringLiteral("Devir Girişi"));
            QTest::mouseClick(tamam ? devir->btnOk : devir->btnCancel, Qt::LeftButton);
        });
        const auto sonuc = TFRepoInput::Execute(QStringLiteral("TFStokDevir"), nullptr, true);
        QVERIFY(sonuc);
        QCOMPARE(sonuc->Result(), tamam ? int(FormResultCode::Ok) : int(FormResultCode::Cancel));
        QCOMPARE(sonuc->GetValue(QStringLiteral("Adet")).toDouble(), 0.0);
        QCOMPARE(sonuc->GetValue(QStringLiteral("Fiyat")).toDouble(), 0.0);
        // A cancelled dialog gives no date, and the conversion then yields an invalid QDate, which
        // is equal to QDate(). The zeros above are expected in both cases, so the date and the
        // result code are what tell them apart.
        QCOMPARE(sonuc->GetValue(QStringLiteral("Tarih")).toDateTime().date(),
                 tamam ? QDate::currentDate() : QDate());
    }
};

QTEST_MAIN(TestStokKarti)
#include "tst_stokkarti.moc"
