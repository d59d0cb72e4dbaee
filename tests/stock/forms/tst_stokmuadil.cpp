// The equivalents window on a real database, driven by keys: the group with
// its summary, the filters, the institution's rate, adding a product (one of
// the group already, one without a group, one of another group with or
// without its group), removing one, picking one for a caller, and the right
// of the product definitions inside each change.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Kurum.h"
#include "stock/StokService.h"
#include "stock/forms/FStokMuadil.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QLabel>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {

// Opens the equivalents window on six products and checks its list, summary labels and group
// changes against the STOK table. Tests get a window from ac(), or through a modal Execute when a
// result is wanted, and read it with etiket and adlar, the database with kod and grupNo.
// MUADIL_KODU and MUADIL_GRUP_NO tie a product to its group; init writes both afresh before each
// test, since many tests move products between groups. Answers and dialog handlers must be
// registered before the key that needs them, and cleanup removes the windows so that ac() finds
// the new one.
const QString kVarMesaji = QStringLiteral("Seçtiğiniz ürün [%1] ASPİRİN 100'e ait muadil ürün grubunda tanımlı!");

// A missing label gives "<yok>" instead of a crash, and so can't be taken for a label that is
// there but empty, as lblBarkod is for a product without a group.
QString etiket(QWidget *aWindow, const char *aName)
{
    auto *label = aWindow->findChild<QLabel *>(QString::fromLatin1(aName));
    return label ? label->text() : QStringLiteral("<yok>");
}

// Keeps the order of the rows, so a comparison checks the order of the list as well as its
// content.
QStringList adlar(const TGridModel *aRows)
{
    QStringList names;
    for (int r = 0; r < aRows->rowCount(); ++r)
        names << aRows->FieldValue(r, QStringLiteral("UrunAdi")).toString();
    return names;
}

} // namespace

// The database and the products live for the whole run; groups, rights and windows belong to a
// single test. The products are chosen so that price, form, stock and group each split them
// differently.
class TestStokMuadil : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // ASPİRİN 100, ASPİRİN EFERVESAN and ASPOSAL start in M1, EKSOFEN and EKSOFEN FORT in M2,
    // DOLOREX in no group.
    int aspirin = 0, efervesan = 0, asposal = 0, dolorex = 0, eksofen = 0, eksofenFort = 0;
    int tablet = 0, efervesanForm = 0;

    // The window as the product action opens it: by class name with the product's id.
    TFStokMuadil *ac(int aStokId, const TFormParameters &aParametreler = {})
    {
        // The window is not taken from Execute's result here but looked up afterwards among the
        // top-level widgets.
        TFRepoHareket::Execute(QStringLiteral("TFStokMuadil"), nullptr, aStokId, false, false, aParametreler,
                               fskNormal);
        // Returns the first visible window of the class, so one left open by an earlier test would
        // be mistaken for the new one. With none found the result is null, which callers check
        // first.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFStokMuadil *>(w); f && f->isVisible()) {
                showActive(f);
                return f;
            }
        return nullptr;
    }
    // NULL and an empty code both come back as an empty text, so "no group" has one form in the
    // comparisons; grupNo does the same with 0.
    QString kod(int aStok)
    {
        return u.d.Value(QStringLiteral("SELECT coalesce(MUADIL_KODU, '') FROM STOK WHERE ID = ?"), {aStok}).toString();
    }
    int grupNo(int aStok)
    {
        return u.d.Value(QStringLiteral("SELECT coalesce(MUADIL_GRUP_NO, 0) FROM STOK WHERE ID = ?"), {aStok}).toInt();
    }

private slots:
    void initTestCase()
    {
        u.Open();
        tablet = u.Grup(QStringLiteral("S_FFRM"), QStringLiteral("TABLET"));
        efervesanForm = u.Grup(QStringLiteral("S_FFRM"), QStringLiteral("EFERVESAN TABLET"));
        // Prices are dated yesterday, which is the date groupWithSummary expects in lblDegTarihi.
        const QDateTime dun = QDateTime::currentDateTime().addDays(-1);
        const int grup = u.d.Grup(QStringLiteral("İLAÇ"));
        // Gives each product the same group, 20 units and 10 percent public discount, so that form
        // and price are what differ; institutionRate calculates with these numbers.
        auto urun = [&](const char *barkod, const char *adi, int form, double fiyat) {
            const int id = u.d.Urun(QString::fromLatin1(barkod), QString::fromUtf8(adi), grup,
                                    {{"FARMASOTIK_FORM_ID", form}, {"ICADEDI", 20}, {"KAMU_INDIRIMI", 10.0}});
            u.d.Fiyat(id, sfytSatis, dun, fiyat);
            return id;
        };
        // M1's prices are 20, 15 and 15: one dearest product, and two that tie for the cheapest.
        aspirin = urun("8690000000011", "ASPİRİN 100", tablet, 20);
        efervesan = urun("8690000000028", "ASPİRİN EFERVESAN", efervesanForm, 15);
        asposal = urun("8690000000035", "ASPOSAL", tablet, 15);
        dolorex = urun("8690000000042", "DOLOREX", tablet, 12);
        eksofen = urun("8690000000059", "EKSOFEN", tablet, 30);
        eksofenFort = urun("8690000000066", "EKSOFEN FORT", tablet, 40);
        // ASPOSAL alone gets a second barcode, so the label can be checked with two codes and with
        // one.
        u.d.Exec(QStringLiteral("UPDATE STOK SET BARKOD_2 = '8690000000999' WHERE ID = ?"), {asposal});
        // Two members of M1 have stock and ASPİRİN EFERVESAN has none, which is what the in-stock
        // filter is tested on.
        u.Stokla(aspirin, 5);
        u.Stokla(asposal, 2);
    }
    void init()
    {
        // The groups as each test starts: three of M1, two of M2, one without.
        u.d.Exec(QStringLiteral("UPDATE STOK SET MUADIL_KODU = 'M1', MUADIL_GRUP_NO = 1 WHERE ID IN (?, ?, ?)"),
                 {aspirin, efervesan, asposal});
        u.d.Exec(QStringLiteral("UPDATE STOK SET MUADIL_KODU = 'M2', MUADIL_GRUP_NO = 2 WHERE ID IN (?, ?)"),
                 {eksofen, eksofenFort});
        u.d.Exec(QStringLiteral("UPDATE STOK SET MUADIL_KODU = '', MUADIL_GRUP_NO = 0 WHERE ID = ?"), {dolorex});
        urunfx::Yetkiler(true, true, true);
    }
    // Hiding comes first, so ac() passes over a window that still awaits deletion. deleteLater
    // keeps the pointers of the running loop valid, and the wait lets the event loop carry out the
    // deletions before the next test.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFStokMuadil *>(w)) {
                w->hide();
                w->deleteLater();
            }
        QTest::qWait(0);
    }
    void cleanupTestCase() { u.Close(); }

    // The group of the product, the cheapest and dearest, the average and the
    // focused (last) row's barcodes and price date.
    void groupWithSummary()
    {
        TFStokMuadil *w = ac(aspirin);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stok Muadil"));
        QCOMPARE(adlar(w->Satirlar()), (QStringList{"ASPİRİN 100", "ASPİRİN EFERVESAN", "ASPOSAL"}));
        QCOMPARE(etiket(w, "lblMuadilKodu"), QStringLiteral("M1"));
        QCOMPARE(etiket(w, "lblEnUcuz"), QStringLiteral("15.00 ₺"));
        // ASPİRİN EFERVESAN and ASPOSAL both cost 15; the one higher in the list is named.
        QCOMPARE(etiket(w, "lblEnUcuzUrunAdi"), QStringLiteral("ASPİRİN EFERVESAN"));
        QCOMPARE(etiket(w, "lblEnPahali"), QStringLiteral("20.00 ₺"));
        QCOMPARE(etiket(w, "lblEnPahaliUrunAdi"), QStringLiteral("ASPİRİN 100"));
        // (20 + 15 + 15) / 3 = 16.666..., shown rounded to two decimals.
        QCOMPARE(etiket(w, "lblOrtFiyat"), QStringLiteral("16.67 ₺"));
        // Row 2 is ASPOSAL, the product with two barcodes; the label joins them with " / ".
        QCOMPARE(w->MasterGrid()->currentIndex().row(), 2);
        QCOMPARE(etiket(w, "lblBarkod"), QStringLiteral("8690000000035 / 8690000000999"));
        QCOMPARE(etiket(w, "lblDegTarihi"), QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
        // Up: the focused row's own barcode, without a second one.
        QTest::keyClick(w->MasterGrid(), Qt::Key_Up);
        QCOMPARE(etiket(w, "lblBarkod"), QStringLiteral("8690000000028"));
    }

    void productWithoutGroupShowsZeros()
    {
        TFStokMuadil *w = ac(dolorex);
        QVERIFY(w);
        // Products without a group are not equivalents of each other, and the product itself isn't
        // listed either.
        QCOMPARE(w->Satirlar()->rowCount(), 0);
        QCOMPARE(etiket(w, "lblEnUcuz"), QStringLiteral("0.00 ₺"));
        QCOMPARE(etiket(w, "lblEnPahali"), QStringLiteral("0.00 ₺"));
        QCOMPARE(etiket(w, "lblOrtFiyat"), QStringLiteral("0.00 ₺"));
        QCOMPARE(etiket(w, "lblBarkod"), QString());
    }

    void filters()
    {
        TFStokMuadil *w = ac(aspirin);
        QVERIFY(w);
        // The list follows the choice at once, without a button: of M1, two products are tablets.
        w->lcbFarmasotikForm()->ChangeSelectedItem(tablet);
        QCOMPARE(adlar(w->Satirlar()), (QStringList{"ASPİRİN 100", "ASPOSAL"}));
        // Index -1 clears the form filter, so the next check sees the stock filter alone.
        w->lcbFarmasotikForm()->setCurrentIndex(-1);
        QTest::mouseClick(w->chkStokMevcut(), Qt::LeftButton, {}, QPoint(5, w->chkStokMevcut()->height() / 2));
        QVERIFY(w->chkStokMevcut()->isChecked());
        // The same two names as before, now for another reason: ASPİRİN EFERVESAN is left out
        // because it has no stock.
        QCOMPARE(adlar(w->Satirlar()), (QStringList{"ASPİRİN 100", "ASPOSAL"}));
        w->lcbFarmasotikForm()->ChangeSelectedItem(efervesanForm);
        // Both filters apply together: the one effervescent product of M1 has no stock, so nothing
        // is left.
        QCOMPARE(w->Satirlar()->rowCount(), 0);
    }

    // A caller's institution gives its drug discount; otherwise the program's default.
    void institutionRate()
    {
        TKurum kurum;
        kurum.SetIlacKurumaIndirim(5);
        // The institution travels as its address in a number, so the object has to exist while the
        // window uses it.
        TFStokMuadil *w = ac(aspirin, {{QStringLiteral("KurumPointer"), quintptr(&kurum)}});
        QVERIFY(w);
        // The institution's 5 percent is taken after the public discount: 20 less 10 percent is
        // 18, 5 percent of 18 is 0.90, and 17.10 / 20 units gives 0.855.
        QCOMPARE(w->KurumIndirimOrani(), 5.0);
        // (20 - 2.00 public - 0.90 institution) / 20 units
        QCOMPARE(w->Satirlar()->FieldValue(0, QStringLiteral("StokEsdeger")).toDouble(), 0.855);
    }

    // Insert opens the product list; the picked product joins the group as the answers say.
    void addingAnEquivalent_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<int>("cevap"); // to the move-the-group question, 0 when none is asked
        QTest::addColumn<QStringList>("liste");
        // The code of EKSOFEN FORT, which is never picked itself: it shows whether the rest of M2
        // came along with EKSOFEN.
        QTest::addColumn<QString>("fortKodu");
        // DOLOREX belongs to no group, so nothing has to be asked and M2 is not touched.
        QTest::newRow("without a group") << "8690000000042" << 0
                                         << QStringList{"ASPİRİN 100", "ASPİRİN EFERVESAN", "ASPOSAL", "DOLOREX"}
                                         << "M2";
        QTest::newRow("other group, whole group") << "8690000000059" << int(mrYes)
                                                  << QStringList{"ASPİRİN 100", "ASPİRİN EFERVESAN", "ASPOSAL",
                                                                 "EKSOFEN", "EKSOFEN FORT"}
                                                  << "M1";
        // No still adds the picked product; it leaves the others of its group in M2. Cancel, in
        // the next row, adds nothing.
        QTest::newRow("other group, only itself") << "8690000000059" << int(mrNo)
                                                  << QStringList{"ASPİRİN 100", "ASPİRİN EFERVESAN", "ASPOSAL",
                                                                 "EKSOFEN"}
                                                  << "M2";
        QTest::newRow("other group, cancelled") << "8690000000059" << int(mrCancel)
                                                << QStringList{"ASPİRİN 100", "ASPİRİN EFERVESAN", "ASPOSAL"}
                                                << "M2";
    }
    void addingAnEquivalent()
    {
        QFETCH(QString, barkod);
        QFETCH(int, cevap);
        QFETCH(QStringList, liste);
        QFETCH(QString, fortKodu);
        TRecordedInteraction recorded;
        if (cevap)
            recorded.Record->Answers.push_back(cevap);
        TFStokMuadil *w = ac(aspirin);
        QVERIFY(w);
        // Prepared before the key press, because Insert opens a modal list and keyClick doesn't
        // return until that list is closed.
        TDialogAnswers dialogs;
        urunfx::urunSec(dialogs, barkod);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Insert);
        QCOMPARE(adlar(w->Satirlar()), liste);
        QCOMPARE(kod(eksofenFort), fortKodu);
        // Whatever the answer, products come to ASPİRİN 100's group; its own number stays 1.
        QCOMPARE(grupNo(aspirin), 1);
        const QStringList sorular = recorded.Record->Texts(QStringLiteral("question"));
        // The rows with an answer all pick EKSOFEN, so its name can stand fixed in the expected
        // text; the question's title is empty, hence the leading '|'.
        if (cevap)
            QCOMPARE(sorular, QStringList{QStringLiteral("|Seçtiğiniz [EKSOFEN] adlı ürün,\r\nBaşka bir muadil grubunda "
                                                         "tanımlı!\r\n\r\nÜrünün ait olduğu muadil grubuda aktarılsın mı?")});
        else
            QVERIFY(sorular.isEmpty());
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).isEmpty());
    }

    // The same product a second time: refused with the group's message, nothing written.
    void equivalentAddedTwiceIsRefused()
    {
        TRecordedInteraction recorded;
        TFStokMuadil *w = ac(aspirin);
        QVERIFY(w);
        TDialogAnswers dialogs;
        urunfx::urunSec(dialogs, QStringLiteral("8690000000042"));
        QTest::keyClick(w->MasterGrid(), Qt::Key_Insert);
        // Three from init plus DOLOREX: the first addition worked, so the second one is a real
        // duplicate.
        QCOMPARE(w->Satirlar()->rowCount(), 4);
        // Read after the first addition and compared at the end: an unchanged version means the
        // refused attempt didn't write the row, not even with the same values.
        const QVariant surum = u.d.Value(QStringLiteral("SELECT ROW_VERSION FROM STOK WHERE ID = ?"), {dolorex});
        urunfx::urunSec(dialogs, QStringLiteral("8690000000042"));
        w->btnNewClick();
        // Shows that the list was opened and the product picked a second time, so the refusal
        // comes after the pick.
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|") + kVarMesaji.arg(QStringLiteral("DOLOREX"))});
        QCOMPARE(w->Satirlar()->rowCount(), 4);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT ROW_VERSION FROM STOK WHERE ID = ?"), {dolorex}), surum);
    }

    // A product without a group opens an empty list; adding one without a
    // group puts both into a new group; adding one of a group brings this
    // product into that group.
    void productWithoutGroupJoins_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("yeniKod"); // empty: a new group number
        // The barcode of ASPİRİN 100, which the test takes out of M1 first; the other row picks
        // EKSOFEN, still in M2.
        QTest::newRow("both without a group") << "8690000000011" << QString();
        QTest::newRow("into the picked group") << "8690000000059" << "M2";
    }
    void productWithoutGroupJoins()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, yeniKod);
        TRecordedInteraction recorded;
        // Ready in case the window asks about moving a group; the test doesn't check whether it
        // does.
        recorded.Record->Answers.push_back(mrNo);
        if (barkod == QLatin1String("8690000000011"))
            u.d.Exec(QStringLiteral("UPDATE STOK SET MUADIL_KODU = '', MUADIL_GRUP_NO = 0 WHERE ID = ?"), {aspirin});
        // Must be read before the window adds anything: with init's groups 1 and 2 the next number
        // is 3.
        const int yeniNo = u.d.Value(QStringLiteral("SELECT max(MUADIL_GRUP_NO) + 1 FROM STOK")).toInt();
        TFStokMuadil *w = ac(dolorex);
        QVERIFY(w);
        TDialogAnswers dialogs;
        urunfx::urunSec(dialogs, barkod);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Insert);
        // A new group's code is its number as text, such as "3"; otherwise the picked product's
        // code is taken over.
        const QString beklenen = yeniKod.isEmpty() ? QString::number(yeniNo) : yeniKod;
        QCOMPARE(kod(dolorex), beklenen);
        // The window itself has to move to the new code, since it was opened with none.
        QCOMPARE(w->MuadilGrupKodu(), beklenen);
        // Two rows for the new pair, three when DOLOREX joins EKSOFEN and EKSOFEN FORT.
        QCOMPARE(w->Satirlar()->rowCount(), yeniKod.isEmpty() ? 2 : 3);
        QCOMPARE(etiket(w, "lblMuadilKodu"), beklenen);
    }

    void removing_data()
    {
        // Rows of M1 as listed: 0 is ASPİRİN 100, the product the window was opened for, and 1 is
        // ASPİRİN EFERVESAN.
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("soruldu");
        QTest::addColumn<QString>("efervesanKodu");
        // The window's own product can't be removed from its list, so Delete there is ignored
        // without a question.
        QTest::newRow("own row: nothing, no question") << 0 << 0 << false << "M1";
        QTest::newRow("another row, No") << 1 << int(mrNo) << true << "M1";
        QTest::newRow("another row, Yes") << 1 << int(mrYes) << true << "";
    }
    void removing()
    {
        QFETCH(int, satir);
        QFETCH(int, cevap);
        QFETCH(bool, soruldu);
        QFETCH(QString, efervesanKodu);
        TRecordedInteraction recorded;
        if (cevap)
            recorded.Record->Answers.push_back(cevap);
        TFStokMuadil *w = ac(aspirin);
        QVERIFY(w);
        // Opening leaves the focus on the last row and Delete works on the focused one, so the row
        // is chosen first.
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(satir, 3));
        QTest::keyClick(w->MasterGrid(), Qt::Key_Delete);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 soruldu ? QStringList{QStringLiteral("Onay|Muadil hareket kaydı silinecektir! Silme işlemine devam "
                                                      "etmek istiyor musunuz?")}
                         : QStringList());
        // Removing empties the product's group code; the product itself stays in STOK.
        QCOMPARE(kod(efervesan), efervesanKodu);
        QCOMPARE(kod(aspirin), QStringLiteral("M1"));
        QCOMPARE(w->Satirlar()->rowCount(), efervesanKodu.isEmpty() ? 2 : 3);
    }

    // Without the right to change product definitions neither change runs:
    // the list is not even opened, the question not asked.
    void changesNeedTheEditRight()
    {
        // Taken away before the window is opened, and ac() still has to succeed: looking at the
        // group doesn't need the edit right.
        urunfx::Yetkiler(true, false, true);
        TRecordedInteraction recorded;
        TFStokMuadil *w = ac(aspirin);
        QVERIFY(w);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Insert);
        // Insert must come back without a list; no dialog answer is prepared that could close one.
        QVERIFY(!QApplication::activeModalWidget());
        // Another product's row, because on the own row Delete does nothing even with the right.
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(1, 3));
        QTest::keyClick(w->MasterGrid(), Qt::Key_Delete);
        // One refusal for Insert and one for Delete, in the same words.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList(2, QStringLiteral("Hata|") + ExceptionMessages::DuzeltYetkisiYok));
        QVERIFY(recorded.Record->Texts(QStringLiteral("question")).isEmpty());
        QCOMPARE(kod(efervesan), QStringLiteral("M1"));
    }

    // Opened by a caller for a result: Enter hands back the focused row's product.
    void enterPicksForTheCaller()
    {
        std::shared_ptr<TFormResult> sonuc;
        TDialogAnswers dialogs;
        // Registered before Execute, which blocks on the modal window; the handler does its work
        // while that window is open.
        dialogs.expectWindow<TFStokMuadil>(QStringLiteral("Stok Muadil"), [](QWidget *aDialog) {
            auto *w = aDialog->findChild<TFStokMuadil *>();
            QVERIFY(w);
            QVERIFY(showActive(aDialog));
            w->MasterGrid()->setFocus();
            // From the last row up to ASPİRİN EFERVESAN, so the id handed back can't be confused
            // with that of the product the window was opened for.
            QTest::keyClick(w->MasterGrid(), Qt::Key_Up);
            QTest::keyClick(w->MasterGrid(), Qt::Key_Return);
            QTimer::singleShot(2000, aDialog, [aDialog] { aDialog->close(); }); // never left hanging
        });
        // Unlike in ac(), the fifth argument is true and the window modal, so Execute returns
        // after it closes, with the result.
        sonuc = TFRepoHareket::Execute(QStringLiteral("TFStokMuadil"), nullptr, aspirin, false, true, {}, fskModal);
        QVERIFY(sonuc);
        QCOMPARE(sonuc->Result(), FormResultCode::Ok);
        QCOMPARE(sonuc->GetValue(QStringLiteral("StokID")).toInt(), efervesan);
    }

    void escapeClosesWithoutAResult()
    {
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokMuadil>(QStringLiteral("Stok Muadil"), [](QWidget *aDialog) {
            auto *w = aDialog->findChild<TFStokMuadil *>();
            QVERIFY(w);
            QVERIFY(showActive(aDialog));
            w->MasterGrid()->setFocus();
            // Started before the key press, so the window closes even if Escape has no effect.
            // With the dialog as context object, the timer's call is dropped if the dialog is
            // destroyed earlier.
            QTimer::singleShot(2000, aDialog, [aDialog] { aDialog->close(); }); // never left hanging
            QTest::keyClick(w->MasterGrid(), Qt::Key_Escape);
        });
        const auto sonuc =
            TFRepoHareket::Execute(QStringLiteral("TFStokMuadil"), nullptr, aspirin, false, true, {}, fskModal);
        // A result object comes back after Escape too, so a caller has to look at the code and not
        // at the pointer to tell a pick from a cancel.
        QVERIFY(sonuc);
        QCOMPARE(sonuc->Result(), FormResultCode::Cancel);
    }
};

// Supplies main() with the QApplication that the windows and topLevelWidgets() need.
QTEST_MAIN(TestStokMuadil)
#include "tst_stokmuadil.moc"
