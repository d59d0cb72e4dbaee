// The retail sale window on a real database, driven by scanner keys and the
// keyboard: three products (one pack with its serial), a split payment, F2
// to the stand-in cash register; the stock, serial and account movements
// that stay; a failed print keeps the sale; the barcode list of the price
// check; the cash-register dialogs, the product panel, card terminals and
// currencies (the windows and lists the sale opens, the sale list among
// them, are in perakendesatis_pencereler.cpp).

#include "tests/retail/forms/tst_perakendesatis.h"

#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/DovizService.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/StokDepartman.h"
#include "retail/OkcTools.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/PerakendePencereleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QScopeGuard>

void tst_PerakendeSatis::initTestCase()
{
    m_db.Open();
    d.OpenOn(m_db.db);
    m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
    TRol *rol = fixture::NewRol(*m_setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
    TKullanici *k = fixture::NewKullanici(*m_setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol);
    TKullaniciService service;
    TAppManager::GetInstance().SetAktifKullanici(service.GetById(k->Id()));
    // The same two sections are set again by the tests that alter the rights, so this pair is the
    // state every test expects to start from.
    fixture::SetRights(fixture::SectionRights(
        {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));

    auto c = std::make_unique<TCari>();
    c->SetHesapUnvani(QStringLiteral("PERAKENDE MÜŞTERİ"));
    c->SetKod(QStringLiteral("Perakende"));
    m_perakende = m_setup->Save(std::move(c)).Id();
    auto dep = std::make_unique<TStokDepartman>();
    dep->SetAdi(QStringLiteral("İLAÇ"));
    dep->SetKdvOrani(10);
    dep->SetNo(1);
    const int departman = m_setup->Save(std::move(dep)).Id();
    d.BelgeNumarasi(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"));
    // Prices and stock are dated yesterday so that they are already in force for a sale made
    // today. One of each product comes to 30 + 20 + 15 = 65, the total the payment tests split
    // into 40 and 25.
    const QDateTime dun = QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0));
    m_aspirin = d.Urun(kAspirin, QStringLiteral("ASPİRİN"), 0, {{"DEPARTMAN_ID", departman}});
    m_parol = d.Urun(kParol, QStringLiteral("PAROL"), 0, {{"DEPARTMAN_ID", departman}});
    // The cream differs from the other two by its stock type. The tests rely on that difference:
    // its price can be typed in the grid, while the price of a drug such as PAROL is read-only.
    m_krem = d.Urun(kKrem, QStringLiteral("KREM"), 0, {{"DEPARTMAN_ID", departman}, {"STOK_TIPI", 2}});
    d.Fiyat(m_aspirin, sfytSatis, dun, 30);
    d.Fiyat(m_parol, sfytSatis, dun, 20);
    d.Fiyat(m_krem, sfytSatis, dun, 15);
    const int fis = d.Fis(11, dun);
    // The id of the incoming aspirin line is kept because the serials below are attached to that
    // movement, not to the receipt as a whole. Two of the five units get a serial; SER1 is the
    // pack scanned in the three-product sale.
    const int giris = d.Hareket(fis, m_aspirin, 11, 1, 5, dun);
    m_seri = d.Seri(m_aspirin, QStringLiteral("SER1"), 1, 11, stockfx::at(2030, 6, 30), QStringLiteral("LOT1"));
    d.SeriHareket(m_seri, giris, 11, 1);
    m_seri2 = d.Seri(m_aspirin, QStringLiteral("SER2"), 1, 11, stockfx::at(2030, 6, 30), QStringLiteral("LOT1"));
    d.SeriHareket(m_seri2, giris, 11, 1);
    d.Hareket(fis, m_parol, 11, 1, 5, dun);
    d.Hareket(fis, m_krem, 11, 1, 5, dun);
    QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
    // The parameters are changed on the object held by the application manager, so the sale
    // windows opened later see them. UseOKCPerakende turns on the cash register for retail sales,
    // which the print tests depend on.
    TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
    QVERIFY(p);
    p->UseOKCPerakende = true;
    p->OkcMaxFisTutari = 4400;

    m_kancalar << PerakendePencereleri::Register();
    QDir(OkcTools::GetOkcXmlPath()).removeRecursively();
    QDir().mkpath(Tools::GetProgramConfigPath());
    Tools::WriteIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"), QStringLiteral("Settings"),
                    QStringLiteral("IsConnectedThisComputer"), QStringLiteral("True"));
    m_standin = std::make_unique<TOkcStandin>(QStringLiteral("okc-standin-pencere"), OkcTools::GetOkcPath(),
                                              OkcTools::GetOkcXmlPath());
    m_standin->Ayarla(QStringLiteral("Departmanlar"), QStringLiteral("1;İLAÇ;10|2;GENEL;20"));
}

// Runs before every test function and every data row. It gives each of them an empty record and
// puts the register's reply back to "done", so a test that chose "fail" or "none" does not
// influence the next one.
void tst_PerakendeSatis::init()
{
    m_record = std::make_shared<TInteractionRecord>();
    // The scope owns the recording interaction, while the record itself is shared with the test,
    // which reads messages, questions and notifications from it as "title|text". cleanup() has
    // already dropped the former scope, so two recorders are not installed at once.
    m_scope = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(m_record));
    m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("done"));
}

void tst_PerakendeSatis::cleanup()
{
    // Windows are closed while the recorder is still installed, so anything a window reports on
    // closing goes into the record instead of opening a dialog that would hold up the run.
    closeShownWindows();
    m_scope.reset();
}

void tst_PerakendeSatis::cleanupTestCase()
{
    QVERIFY(m_standin->Kapat());
    m_standin.reset();
    m_kancalar.Reset();
    m_setup.reset();
    d.Close();
    m_db.Close();
}

void tst_PerakendeSatis::registered()
{
    const TWindowRegistry &r = TWindowRegistry::Instance();
    // The section code is the same text that the fixture passes to SetRights. If the two drifted
    // apart, the granted rights would no longer apply to the sale window.
    QCOMPARE(r.SectionCode(QStringLiteral("TFPerakendeSatis")), QStringLiteral("satışlar.perakendesatışlar"));
    for (const char *sinif : {"TFPerakendeSatisSec", "TFOkcDepartmanListesi", "TFOkcQrCodeReader"})
        QVERIFY(r.IsRegistered(QString::fromLatin1(sinif)));
    // The setup empties this folder with everything below it, so its place under the program's
    // data folder matters beyond this check.
    QVERIFY(OkcTools::GetOkcXmlPath().startsWith(Tools::GetProgramDataPath()));
}

// Three products by scanner keys, card 25 (the cash becomes 40), F2:
// printed on the register, and the movements of a printed sale stay.
void tst_PerakendeSatis::sellsThreeProductsAndPrints()
{
    auto form = Ac();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Perakende Satış"));
    // A scanner types like a keyboard, so the barcode box must have the focus as soon as the
    // window opens or the first scan would land elsewhere.
    QVERIFY(Barkod(*form)->hasFocus());
    // Only the aspirin is scanned as a pack code that carries a serial; the other two are plain
    // barcodes. That is why the serial checks further down concern SER1 alone.
    scan(Barkod(*form), paket(kAspirin, QStringLiteral("SER1")));
    scan(Barkod(*form), kParol);
    scan(Barkod(*form), kKrem);
    TGridModel *s = form->Satirlar();
    QCOMPARE(s->rowCount(), 3);
    QCOMPARE(s->Value(0, fUrunAdi).toString(), QStringLiteral("ASPİRİN"));
    QCOMPARE(s->Value(2, fTutar).toDouble(), 15.0);
    // The id is remembered because a successful print moves the window on to a new sale. All later
    // queries about the printed sale go through this copy, not through the window's current
    // entity.
    const int fisId = form->Service().Entity()->Id();
    QVERIFY(fisId > 0); // every line saves the sale
    QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 65.0);
    QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), 65.0);
    // Not printed yet: nothing has left the stock.
    QCOMPARE(Sayi(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {m_aspirin}), 5.0);
    // The card part typed alone: the cash pays the rest, nothing is paid twice.
    Yaz(Alan(*form, "cedKrediKartiylaTahsilatTutari"), QStringLiteral("25"));
    QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), 40.0);

    // Here both amounts are typed. They already add up to 65, so entering the card part second
    // must leave the cash at 40.
    Yaz(Alan(*form, "cedNakitTahsilatTutari"), QStringLiteral("40"));
    Yaz(Alan(*form, "cedKrediKartiylaTahsilatTutari"), QStringLiteral("25"));
    QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), 40.0);
    QVERIFY(pressF2(form.get()));
    // The change of the entity's id is the sign that printing has finished and the window has gone
    // on to the next sale. The macro keeps processing events while it waits, for ten seconds at
    // most.
    QTRY_VERIFY_WITH_TIMEOUT(form->Service().Entity()->Id() != fisId, 10000);
    QVERIFY(m_record->Texts(QStringLiteral("notification")).contains(QStringLiteral("Fiş yazdırma başarılı.|Fiş yazdırıldı")));
    // A single request read by the register shows that one F2 sent the sale once.
    QCOMPARE(m_standin->Okunanlar().size(), 1);

    QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), int(okcYazdirildi));
    // GECICI tells a temporary line from a final one. Printing turns the three lines to 'F', and
    // only then does the stock fall, here from 5 to 4 for each product; the failed-print tests
    // look for 'T' instead.
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'F'"), {fisId})
                 .toInt(),
             3);
    for (int stok : {m_aspirin, m_parol, m_krem})
        QCOMPARE(Sayi(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {stok}), 4.0);
    // The scanned pack is marked as gone out, and exactly one serial movement links it to a line
    // of this sale. The join over STOK_HAREKET is needed because the serial movement knows its
    // line, not the sale.
    QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {m_seri}).toInt(), int(smdtCikmis));
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                    "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ? AND m.SERI_MIAD_ID = ?"),
                     {fisId, m_seri})
                 .toInt(),
             1);
    // Each kind of payment is stored as its own account movement, so the split can be checked part
    // by part: 40 in cash and 25 by card make the 65 of the sale's total.
    QCOMPARE(Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                  {fisId, int(ckbNakitTahsilat)}),
             40.0);
    QCOMPARE(Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                  {fisId, int(ckbKrediKartiylaTahsilat)}),
             25.0);
    QCOMPARE(Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {fisId}), 65.0);

    // The printed sale takes no change.
    form->LoadEntity(fisId);
    // Loading the printed sale again must disable the whole payment block, so the amounts cannot
    // be edited even though the fields are filled.
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("gbxOdeme"))->isEnabled());
    // The expected error is registered before the scan, since the scan itself brings the dialog up
    // and something has to be ready to answer it.
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Yazdırılan fişte değişiklik yapılamaz!"));
    scan(Barkod(*form), kParol);
    QVERIFY(dialogs.waitAllAnswered());
    // The refused scan must not leave a half-added line behind: the count stays at the three lines
    // that were printed.
    QCOMPARE(form->Satirlar()->rowCount(), 3);
}

// The register refuses: the sale stays on screen, its lines temporary,
// and the register's departments are shown.
void tst_PerakendeSatis::failedPrintKeepsTheSale()
{
    m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), kParol);
    const int fisId = form->Service().Entity()->Id();
    QVERIFY(pressF2(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_record->Texts(QStringLiteral("message"))
                                 .contains(QStringLiteral("Fiş yazdırma başarısız.|Kağıt bitti")),
                             10000);
    // After a refusal the window stays on the same sale, unlike after a successful print, where
    // the id changes. The error state and the line still marked 'T' show that the sale can be
    // tried again without stock having moved.
    QCOMPARE(form->Service().Entity()->Id(), fisId);
    QCOMPARE(form->Service().Entity()->OkcState(), okcYazdirmaHatasi);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'T'"), {fisId})
                 .toInt(),
             1);
    // The list may open a little after the message, so its appearance is polled before the pointer
    // to it is taken.
    QTRY_VERIFY(acikPencere<TFOkcDepartmanListesi>());
    TFOkcDepartmanListesi *liste = acikPencere<TFOkcDepartmanListesi>();
    QTRY_COMPARE(liste->Departmanlar()->rowCount(), 2);
    QCOMPARE(liste->Departmanlar()->Value(1, 2).toDouble(), 20.0);
    QCOMPARE(liste->Departmanlar()->Column(0).Caption, QStringLiteral("Departman No"));
}

// At 1024×768 (the window as the main window's work area holds it) the
// lines grid takes the room: eight lines and the whole payment block
// with its save button are in sight without scrolling.
void tst_PerakendeSatis::fitsTheSmallScreen_data()
{
    QTest::addColumn<QSize>("boyut");
    // Both rows use the height 600, so the second one varies the width only.
    QTest::newRow("1024x768") << QSize(1024, 600);
    QTest::newRow("1366x768") << QSize(1366, 600);
}

void tst_PerakendeSatis::fitsTheSmallScreen()
{
    QFETCH(QSize, boyut);
    auto form = Ac();
    QVERIFY(form);
    form->resize(boyut);
    scan(Barkod(*form), kParol);
    // A layout whose minimum size is larger than the requested size would make the window grow.
    // Comparing the size after the scan catches that before anything is measured.
    QTRY_COMPARE(form->size(), boyut);
    QApplication::processEvents();
    kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
    // Without this check a row height of zero would make the next comparison pass for a grid of
    // any height, because 8 × 0 is 0.
    QVERIFY(grid->rowHeight(0) > 0);
    QVERIFY2(grid->viewport()->height() >= 8 * grid->rowHeight(0),
             qPrintable(QStringLiteral("%1 px for lines of %2 px").arg(grid->viewport()->height()).arg(grid->rowHeight(0))));
    // The widgets sit in nested containers, so each position is first mapped into the window's own
    // coordinates. Visibility alone is not enough, as a widget cut off by the window's edge still
    // counts as visible; its whole rectangle has to lie inside.
    const QRect pencere = form->rect();
    for (const char *ad : {"gbxOdeme", "btnSaveFatura", "cedVeresiyeTutari", "lblAlinanTutar"}) {
        auto *w = form->findChild<QWidget *>(QString::fromLatin1(ad));
        QVERIFY2(w && w->isVisible(), ad);
        const QRect yer(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        QVERIFY2(pencere.contains(yer), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(QLatin1String(ad))
                                                      .arg(yer.x()).arg(yer.y()).arg(yer.width()).arg(yer.height())));
    }
}

// At 1024×768 a sale of an expensive product in quantity shows its figures
// whole: "Miktar" 250, "Fiyat" 12.345,67 and "Tutar" 3.086.417,50, never
// cut to "250…" while the product's name has room to give.
void tst_PerakendeSatis::figuresShowWholeAt1024()
{
    // The test brings its own product, so the price of 12345.67 and the stock of 300 do not
    // disturb the products shared with the other tests.
    const QString barkod = QStringLiteral("8690000000097");
    const QDateTime dun = QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0));
    // The setup keeps the department's id only in a local variable, so it is looked up again here.
    const int departman = d.Value(QStringLiteral("SELECT min(ID) FROM STOK_DEPARTMAN")).toInt();
    const int urun = d.Urun(barkod, QStringLiteral("İNSÜLİN GLARJİN 100 Ü/ML 3 ML 5 KULLANIMA HAZIR KALEM UZUN ADLI"), 0,
                            {{"DEPARTMAN_ID", departman}});
    d.Fiyat(urun, sfytSatis, dun, 12345.67);
    d.Hareket(d.Fis(11, dun), urun, 11, 1, 300, dun);
    auto form = Ac();
    QVERIFY(form);
    form->resize(1024, 600);
    scan(Barkod(*form), kParol);
    scan(Barkod(*form), barkod);
    TGridModel *s = form->Satirlar();
    QTRY_COMPARE(s->rowCount(), 2);
    // The row is found by the product's id, so the test does not depend on whether a new scan is
    // added above or below the earlier line.
    const int satir = s->Value(0, fStokId).toInt() == urun ? 0 : 1;
    kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
    grid->setFocus();
    grid->setCurrentIndex(s->index(satir, fMiktar));
    QVERIFY(typeIntoCell(grid, QStringLiteral("250")));
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
    QTRY_COMPARE(s->Value(satir, fMiktar).toDouble(), 250.0);
    // Return may close the editor and still leave the row in edit mode. Posting it makes the line
    // final, and the amount follows: 250 × 12345.67 = 3086417.5.
    if (s->IsEditing())
        s->PostShown();
    QTRY_COMPARE(s->Value(satir, fTutar).toDouble(), 3086417.5);
    // The large figures must not have widened the window, or the check on cut figures would no
    // longer be about 1024 pixels.
    QTRY_COMPARE(form->size(), QSize(1024, 600));
    // Collects the caption and width of each visible column for the failure text only, so that a
    // failing run shows which column took the room.
    const auto genislikler = [&] {
        QStringList l;
        for (int c = 0; c < s->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                l << QStringLiteral("%1=%2").arg(s->Columns().at(c).Caption).arg(grid->columnWidth(c));
        return QStringLiteral("%1 px: ").arg(grid->viewport()->width()) + l.join(u' ');
    };
    QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(grid).isEmpty(),
                              qPrintable(elidedFigureCells(grid).join(u'\n') + u'\n' + genislikler()), 5000);
    // The three columns the test is about must themselves be marked as figure columns; otherwise
    // an empty list of cut figure cells would say little about them.
    for (int alan : {int(fMiktar), int(fBrutFiyat), int(fTutar)})
        QVERIFY2(s->IsFigureColumn(alan), qPrintable(s->Columns().at(alan).Caption));
    // Whole figures could also be had by letting the columns run past the right edge. A hidden
    // horizontal scroll bar rules that out.
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
}

// A failed print of a sale paid in cash and by card: the sale is kept,
// the fields show the stored collections (never the cash worked out
// again over the card) and the notification says it was kept.
void tst_PerakendeSatis::failedPrintShowsTheStoredPayment()
{
    m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), kAspirin);
    scan(Barkod(*form), kParol);
    scan(Barkod(*form), kKrem);
    QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 65.0);
    // Both parts are typed, 40 + 25 = 65, so the sale is fully paid when F2 is pressed and no
    // difference is left to be treated as a discount.
    Yaz(Alan(*form, "cedNakitTahsilatTutari"), QStringLiteral("40"));
    Yaz(Alan(*form, "cedKrediKartiylaTahsilatTutari"), QStringLiteral("25"));
    const int fisId = form->Service().Entity()->Id();
    QVERIFY(pressF2(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_record->Texts(QStringLiteral("message"))
                                 .contains(QStringLiteral("Fiş yazdırma başarısız.|Kağıt bitti")),
                             10000);
    QCOMPARE(form->Service().Entity()->Id(), fisId);
    // The whole list is compared, not just searched, so a second notification would fail the test
    // as well. The kept-sale text is taken from the department window, so the test follows its
    // wording.
    QCOMPARE(m_record->Texts(QStringLiteral("notification")),
             QStringList{QStringLiteral("Fiş yazdırma başarısız.|") + TFOkcDepartmanListesi::SatisSaklandiMetni()});
    // The stored amounts are read first and checked against 40 and 25, and then the fields are
    // compared with these same values. That ties the screen to the database and not only to what
    // was typed.
    const double nakit = Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                              {fisId, int(ckbNakitTahsilat)});
    const double kart = Sayi(QStringLiteral("SELECT TUTAR FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND FIS_TIPI = ?"),
                             {fisId, int(ckbKrediKartiylaTahsilat)});
    QCOMPARE(nakit, 40.0);
    QCOMPARE(kart, 25.0);
    QCOMPARE(Alan(*form, "cedNakitTahsilatTutari")->Value().toDouble(), nakit);
    QCOMPARE(Alan(*form, "cedKrediKartiylaTahsilatTutari")->Value().toDouble(), kart);
    QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 65.0);
    QTRY_VERIFY(acikPencere<TFOkcDepartmanListesi>());
}

// The register does not answer: the wait runs on a worker behind the
// progress window, the program's timers keep running, and its stop
// button, pressed by key, ends the wait as a failed print that keeps
// the sale with its lines temporary.
void tst_PerakendeSatis::registerWaitStopsOnTheStopButton()
{
    m_standin->Ayarla(QStringLiteral("Cevap"), QStringLiteral("none"));
    // Replaces the recorder with real windows for this test, because a progress window with a
    // button to press is needed. It is declared before the form and is therefore destroyed after
    // it, so the form closes while this scope is still in force.
    Tools::TInteractionScope pencereler(std::make_unique<TWidgetInteraction>());
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), kParol);
    const int fisId = form->Service().Entity()->Id();
    QVERIFY(fisId > 0);
    // Requests already read are counted beforehand; only a number above this one proves that the
    // register has taken this test's sale.
    const int okunan = m_standin->Okunanlar().size();

    // The counter is driven by a 10 ms timer of the test's own thread. It can grow during the wait
    // only if the event loop keeps running, which is what the test sets out to show.
    int tik = 0;
    QTimer saat;
    connect(&saat, &QTimer::timeout, this, [&] { ++tik; });
    saat.start(10);
    // A QPointer turns null when its window is deleted, so the timer callback can test it at any
    // moment and the end of the test can tell that the progress window is gone.
    QPointer<TFProgress> ilerleme;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Lütfen bekleyiniz"), QString(),
                   [&](QWidget *w) { ilerleme = qobject_cast<TFProgress *>(w); });
    dialogs.expect(QStringLiteral("Fiş yazdırma başarısız."), QStringLiteral("İşlem kullanıcı tarafından sonlandırıldı."));
    dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Programdaki departman tanımı cihazdaki ile uyumsuz!"),
                   QStringLiteral("No"));
    // Once the register has read the request the answer is awaited: a
    // few ticks of the program's timer later the stop key goes in (or
    // after ten seconds at most, which fails the test).
    int bekleyenTik = -1;
    // The two flags keep two cases apart: the stop button was pressed at all, and it was pressed
    // only because the time ran out. The label's text is saved with them, since the window no
    // longer exists when the result is checked.
    bool durduruldu = false;
    bool zamanAsimi = false;
    QString bilgi;
    QElapsedTimer sure;
    QTimer dur;
    // The key is sent from a timer callback, so it gets in while the wait is going on, whether or
    // not pressF2 has returned by then. The ten seconds are counted from the first time the
    // progress window is seen, not from F2.
    connect(&dur, &QTimer::timeout, this, [&] {
        if (!ilerleme || !ilerleme->isVisible())
            return;
        if (!sure.isValid())
            sure.start();
        // Both signs are required: the register has read a new request, and the window says it is
        // awaiting the answer. One of them alone could be true a moment before the wait proper
        // begins.
        const bool bekliyor = m_standin->Okunanlar().size() > okunan
            && ilerleme->lblInfo->text() == QStringLiteral("Satış OKC Cihazına iletildi. Cevap bekleniyor.");
        // Set once, at the first sight of the wait. If that is at tick 40, the button is pressed
        // at tick 45 or later, so at least five ticks fall within the wait.
        if (bekliyor && bekleyenTik < 0)
            bekleyenTik = tik;
        const bool yeterli = bekliyor && tik >= bekleyenTik + 5;
        if (!yeterli && sure.elapsed() < 10000)
            return;
        // The timer is stopped before the key is sent, because the key press may process events
        // and would otherwise let this callback run a second time.
        dur.stop();
        zamanAsimi = !yeterli;
        bilgi = ilerleme->lblInfo->text();
        ilerleme->btnAbort->setFocus();
        QTest::keyClick(ilerleme->btnAbort, Qt::Key_Space);
        durduruldu = true;
    });
    dur.start(20);
    QVERIFY(pressF2(form.get()));
    QVERIFY(dialogs.waitAllAnswered());
    QVERIFY(durduruldu);
    QVERIFY2(!zamanAsimi, qPrintable(bilgi));
    QVERIFY(tik >= bekleyenTik + 5);
    QVERIFY(!ilerleme); // the progress window is gone with the wait
    QCOMPARE(form->Service().Entity()->Id(), fisId);
    QCOMPARE(form->Service().Entity()->OkcState(), okcYazdirmaHatasi);
    // The error state is checked in the database as well as in the entity, so a state that was set
    // in memory but not saved would be noticed.
    QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(),
             int(okcYazdirmaHatasi));
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'T'"), {fisId})
                 .toInt(),
             1);
}

// What the price check hands over: the listed price, the card price,
// an item that does not read is named.
void tst_PerakendeSatis::barcodeListOfThePriceCheck()
{
    // The quotes keep the first item together, since the comma in "12,5" would otherwise split it.
    // The items are then PAROL, 2 pieces at 12.5; KREM, 1 piece with no price given, so the card's
    // 15 applies; and "=abc", which has no barcode and adds no line.
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("\"%1=2|12,5\",%2=1,=abc").arg(kParol, kKrem)});
    QVERIFY(form);
    TGridModel *s = form->Satirlar();
    QCOMPARE(s->rowCount(), 2);
    QCOMPARE(s->Value(0, fMiktar).toDouble(), 2.0);
    QCOMPARE(s->Value(0, fIndirimliFiyat).toDouble(), 12.5);
    QCOMPARE(s->Value(1, fIndirimliFiyat).toDouble(), 15.0);
    // One message for three items: the unreadable one is reported and the other two go in without
    // remark.
    QCOMPARE(m_record->Texts(QStringLiteral("message")).size(), 1);
    QVERIFY(m_record->Texts(QStringLiteral("message")).first().contains(QStringLiteral("\"=abc\" okunamadı")));
}

// 80 of 100 in cash on the retail account: the 20 become the discount.
void tst_PerakendeSatis::shortfallIsTheDiscount()
{
    auto form = Ac();
    QVERIFY(form);
    // Repeated scans of the same barcode gather in one line, so five scans give row 0 the quantity
    // 5 and a total of 5 × 20 = 100.
    for (int i = 0; i < 5; ++i)
        scan(Barkod(*form), kParol);
    QCOMPARE(form->Satirlar()->Value(0, fMiktar).toDouble(), 5.0);
    Yaz(Alan(*form, "cedNakitTahsilatTutari"), QStringLiteral("80"));
    QVERIFY(pressF2(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_record->Texts(QStringLiteral("notification")).size() == 1, 10000);
    // The window announces that the difference goes to the discount and then carries on; the
    // message does not stop the print.
    QVERIFY(m_record->Texts(QStringLiteral("message"))
                .contains(QStringLiteral("Hata|Tahsilat toplamı ile satış toplam tutarı arasındaki fark iskontoya "
                                         "atılacaktır.")));
    // The window has moved on by now, so the discount is read from the most recent sale in the
    // database: 100 due less 80 taken gives 20.
    QCOMPARE(Sayi(QStringLiteral("SELECT ISKONTO_TUTAR_1 FROM STOK_FIS WHERE FIS_TIPI = 2 ORDER BY ID DESC LIMIT 1")),
             20.0);
}

// Keypad plus and minus keep the unit discount; a deleted line leaves
// the stored sale too; a line of a printed sale stays, with the reason.
void tst_PerakendeSatis::linesChangeAndDelete()
{
    // PAROL is handed over at 18 against a card price of 20, which is a discount of 2 on each
    // unit.
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=2|18").arg(kParol)});
    QVERIFY(form);
    TGridModel *s = form->Satirlar();
    QCOMPARE(s->Value(0, fMiktar).toDouble(), 2.0);
    kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
    grid->setFocus();
    grid->setCurrentIndex(s->index(0, fMiktar));
    QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
    QTRY_COMPARE(s->Value(0, fMiktar).toDouble(), 3.0);
    const int fisId = form->Service().Entity()->Id();
    // The stored discount has to grow with the quantity. At 2 per unit it is 4 for two pieces and
    // 6 once the plus key has made them three; a discount kept as a fixed sum would still read 4.
    QCOMPARE(Sayi(QStringLiteral("SELECT ISKONTO_TUTAR_1 FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}), 6.0);
    QCOMPARE(Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}), 3.0);

    scan(Barkod(*form), kKrem);
    QCOMPARE(s->rowCount(), 2);
    QVERIFY(s->DeleteShown(1));
    // The deletion is checked in the database and in the grid separately, because a line that
    // vanished only from the screen would come back when the sale is loaded again.
    QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}).toInt(), 1);
    QTRY_COMPARE(s->rowCount(), 1);

    QVERIFY(pressF2(form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form->Service().Entity()->Id() != fisId, 10000);
    form->LoadEntity(fisId);
    // Earlier messages are dropped so that the first entry read below is the one raised by the
    // refused deletion. section(u'|', 1) then cuts off the title and leaves the reason.
    m_record->Entries.clear();
    QVERIFY(!s->DeleteShown(0));
    QCOMPARE(m_record->Texts(QStringLiteral("message")).value(0).section(u'|', 1),
             QStringLiteral("Yazdırılan fişte değişiklik yapılamaz!"));
    QTRY_COMPARE(s->rowCount(), 1);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fisId}).toInt(), 1);
}

// Opened by the price check in another user's name: the sale is that
// user's, and the active user stays.
void tst_PerakendeSatis::saleInTheNameOfAnotherUser()
{
    // The second user shares the active user's role, so the two differ as persons and not in what
    // they may do.
    TKullanici *satici = fixture::NewKullanici(*m_setup, QStringLiteral("satici"), QStringLiteral("x"),
                                               TAppManager::GetInstance().AktifKullanici()->Rol());
    const int aktif = TAppManager::GetInstance().AktifKullanici()->Id();
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=1").arg(kParol), QStringLiteral("KullaniciId"),
                    satici->Id()});
    QVERIFY(form);
    const int fisId = form->Service().Entity()->Id();
    // The seller is read from the stored sale, and the active user is compared with the id taken
    // before the window opened. Switching the active user to make the sale would pass the first
    // check and fail the second.
    QCOMPARE(d.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), satici->Id());
    QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), aktif);
}

// The product panel of the focused line: prices, stock, the payer's
// price and the forward price while there is one.
void tst_PerakendeSatis::productPanel()
{
    // A price dated ten days ahead is not in force yet: the panel must go on showing 15 as the
    // price and offer 17 as the forward price.
    d.Fiyat(m_krem, sfytSatis, QDateTime(QDate::currentDate().addDays(10), QTime(0, 0)), 17);
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), kKrem);
    // The panel follows the focused line after the scan, so the name is polled first; once it
    // reads KREM the other labels are compared directly.
    QTRY_COMPARE(form->findChild<QLabel *>(QStringLiteral("PnlUrunAdi"))->text(), QStringLiteral("KREM"));
    const auto panel = [&](const char *ad) { return form->findChild<QLabel *>(QString::fromLatin1(ad))->text(); };
    QCOMPARE(panel("Fiyat"), Tools::CurrToStrF(15));
    QCOMPARE(panel("KurumFiyati"), QStringLiteral("ÖDENMEZ"));
    QVERIFY(!panel("StokMevcudu").isEmpty());
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("ileriFiyatPanel"))->isVisible());
    QCOMPARE(panel("ileriFiyat"), Tools::CurrToStrF(17));
    QVERIFY(form->findChild<QTimer *>(QStringLiteral("tmrileriFiyat"))->isActive());
    QVERIFY(!form->Satirlar()->Column(fBrutFiyat).ReadOnly); // other goods: the price is typed
    scan(Barkod(*form), kParol);
    QTRY_VERIFY(form->Satirlar()->Column(fBrutFiyat).ReadOnly); // a drug's is the card's
    QTRY_COMPARE(form->findChild<QLabel *>(QStringLiteral("PnlUrunAdi"))->text(), QStringLiteral("PAROL"));
    // PAROL has no price in the future, so moving to its line must hide the forward price and also
    // stop its timer, which would otherwise keep running for a hidden panel.
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("ileriFiyatPanel"))->isVisible());
    QVERIFY(!form->findChild<QTimer *>(QStringLiteral("tmrileriFiyat"))->isActive());
    // The forward price is removed because discountedPriceAboveTheCard reads the newest price of
    // the cream by date and would find 17 there where it expects 15. RETURNING gives the helper a
    // value to read from the DELETE.
    d.Value(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT = 17 RETURNING ID"), {m_krem});
}

// A discounted price typed above the card's price of other goods asks
// whether the card takes it; yes stores it from today. A user without the
// price right is not asked, and the card keeps its price.
void tst_PerakendeSatis::discountedPriceAboveTheCard_data()
{
    QTest::addColumn<bool>("fiyatYetkisi");
    QTest::newRow("with the price right") << true;
    QTest::newRow("without it") << false;
}

void tst_PerakendeSatis::discountedPriceAboveTheCard()
{
    QFETCH(bool, fiyatYetkisi);
    QStringList bolumler{QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")};
    if (fiyatYetkisi)
        bolumler << QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği");
    fixture::SetRights(fixture::SectionRights(bolumler));
    // The guard restores the usual rights at every exit, including the early return of a failed
    // check, so the extra price right does not leak into other tests.
    const auto geriAl = qScopeGuard([] {
        fixture::SetRights(fixture::SectionRights(
            {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));
    });
    d.Exec(QStringLiteral("UPDATE STOK SET URUN_GRUBU_ID = ? WHERE ID = ?"), {d.Grup(QStringLiteral("GENEL"), 10, 2), m_krem});
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), kKrem);
    TGridModel *s = form->Satirlar();
    QCOMPARE(s->rowCount(), 1);
    kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
    grid->setFocus();
    grid->setCurrentIndex(s->index(0, fIndirimliFiyat));
    QVERIFY(grid->OpenEditor());
    QWidget *editor = grid->ActiveEditor();
    // The grid's editor can be the line edit itself or a composite widget that holds one, so both
    // are tried before typing.
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line && editor)
        line = editor->findChild<QLineEdit *>();
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("18"));
    QTest::keyClick(line, Qt::Key_Return);
    if (s->IsEditing())
        s->PostShown();

    // A discounted price of 18 above the gross price of 15 lifts the gross price of the line to 18
    // too. This holds with and without the right, since it concerns the sale and not the product's
    // card.
    QTRY_COMPARE(s->Value(0, fBrutFiyat).toDouble(), 18.0);
    // The presence of the question is compared with the flag, so one statement covers both rows:
    // it must be asked with the right and must not be asked without it.
    QCOMPARE(m_record->Texts(QStringLiteral("question"))
                 .contains(QStringLiteral("Onay|[KREM] adlı ürünün satış fiyatı [%1]\r\rkartındaki [%2] satış fiyatından "
                                          "büyük,\ryeni fiyat karta işlensin mi?")
                               .arg(Tools::CurrToStrF(18), Tools::CurrToStrF(15))),
             fiyatYetkisi);
    // The newest price by date decides. With the right a price of 18 from today overtakes
    // yesterday's 15; without it 15 is still the latest.
    QTRY_COMPARE(Sayi(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? ORDER BY ISLEM_TARIHI DESC, ID DESC "
                                     "LIMIT 1"),
                      {m_krem}),
                 fiyatYetkisi ? 18.0 : 15.0);
    // Takes back the price that the first data row stored, so the second row finds the card at 15
    // again. Where nothing was stored, the statement deletes nothing.
    d.Value(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT = 18 RETURNING ID"), {m_krem});
}

// The card terminals: the chosen one's commission, instalments only where allowed.
void tst_PerakendeSatis::cardTerminals()
{
    // These are the shared parameters, changed in memory before the window opens, because the list
    // of terminals is checked straight after opening.
    TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    ep->BankaPosAdi1 = QStringLiteral("Ziraat");
    ep->BankaPosAdi2 = QString();
    ep->BankaPosAdi3 = QStringLiteral("Garanti");
    ep->BankaKomisyonOrani1 = 1.5;
    ep->BankaKomisyonOrani3 = 2.25;
    ep->BankaTaksit1 = false;
    ep->BankaTaksit3 = true;
    auto form = Ac();
    QVERIFY(form);
    auto *pos = form->KrediKartiGrubu()->findChild<QComboBox *>(QStringLiteral("cbxKrediKartiPos"));
    auto *komisyon = form->KrediKartiGrubu()->findChild<TNorvik_cxCurrencyEdit *>(QStringLiteral("cedKrediKartiKomisyon"));
    auto *taksit = form->KrediKartiGrubu()->findChild<QSpinBox *>(QStringLiteral("sedKrediKartiTaksit"));
    // The second terminal has no name and is left out, so the box has two entries for three slots.
    // Index 1 in the box is therefore the third slot, with the commission 2.25 and instalments
    // allowed.
    QCOMPARE(pos->count(), 2);
    QCOMPARE(pos->currentText(), QStringLiteral("Ziraat"));
    QCOMPARE(komisyon->Value().toDouble(), 1.5);
    QVERIFY(!taksit->isEnabled());
    pos->setCurrentIndex(1);
    QCOMPARE(komisyon->Value().toDouble(), 2.25);
    QVERIFY(taksit->isEnabled());
    QVERIFY(form->findChild<QPushButton *>(QStringLiteral("btnKrediTaksit"))->isVisible());
    // "Taksit" shows the group in a small window closed by "&Kapat"; the group stays the window's.
    bool grupGorundu = false;
    // The answer is set up before the click, as the small window appears in response to it.
    // Finding the terminal box inside that window shows that the real group was moved there.
    TDialogAnswers pencere;
    pencere.expect(QStringLiteral("Taksit"), QString(), [&](QWidget *aPencere) {
        grupGorundu = aPencere->findChild<QComboBox *>(QStringLiteral("cbxKrediKartiPos")) != nullptr;
        QVERIFY(pressDialogButton(aPencere, QStringLiteral("Kapat")));
    });
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnKrediTaksit")), Qt::LeftButton);
    QVERIFY(pencere.waitAllAnswered());
    QVERIFY(grupGorundu);
    // The group was lent to the small window. It must have the sale window as its parent again, or
    // it would be destroyed along with the window that borrowed it.
    QCOMPARE(form->KrediKartiGrubu()->parentWidget(), form.get());
    // The third terminal is cleared again, since the parameter object outlives this test.
    ep->BankaPosAdi3 = QString();
}

// A stored sale's date changes only with the edit right for its day.
void tst_PerakendeSatis::dateNeedsTheEditRight()
{
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), kParol);
    QVERIFY(form->Service().Entity()->Id() > 0);
    auto *tarih = form->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dedTarih"));
    // The section stays open, but the second list names only the new and delete rights, so the
    // edit right is the one that is missing. The sale was stored by the scan above, which makes a
    // change of its date an edit.
    fixture::SetRights(fixture::SectionRights({QStringLiteral("satışlar.perakendesatışlar"),
                                               QStringLiteral("satışlar.perakendesatışlar.günceltarih")},
                                              {QStringLiteral("yeni"), QStringLiteral("sil")}));
    tarih->setFocus();
    retypeText(tarih, QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    Barkod(*form)->setFocus(); // leaving the box
    fixture::SetRights(fixture::SectionRights(
        {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));
    // The refusal happens as the focus leaves the box, so the usual rights could already be
    // restored before this point. The date has to fall back to today, with one error message in
    // the record.
    QTRY_COMPARE(tarih->Date(), QDate::currentDate());
    QCOMPARE(m_record->Texts(QStringLiteral("message")).size(), 1);
    QVERIFY(m_record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Hata|")));
    // With the right the date moves.
    tarih->setFocus();
    retypeText(tarih, QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    Barkod(*form)->setFocus(); // leaving the box
    QCOMPARE(tarih->Date(), QDate::currentDate().addDays(-1));
    // The joined text equals the single earlier message, which shows that the second change, made
    // with the right, raised no message of its own.
    QCOMPARE(m_record->Texts(QStringLiteral("message")).join(u'#'), QStringLiteral("Hata|Kullanıcının Kayıt Düzeltme Yetkisi Yok!"));
}

// The currency view: the latest rate of each currency, the amount due in
// it, a typed rate kept for today.
void tst_PerakendeSatis::currencyView()
{
    // The time 15:30 is chosen so that it can be found again in the group's info label, which
    // names the moment at which the rates were set.
    const QDateTime dun(QDate::currentDate().addDays(-1), QTime(15, 30));
    TDovizService kurlar(*m_setup);
    kurlar.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), dun, 40);
    kurlar.AddUpdateKurDegeri(QStringLiteral("EUR"), QStringLiteral("EURO"), dun, 50);
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=4").arg(kParol)}); // 80 due
    QVERIFY(form);
    form->DovizListesiniDoldur();
    QGroupBox *g = form->DovizGrubu();
    auto *cins = g->findChild<QComboBox *>(QStringLiteral("cbxDovizCinsi"));
    QCOMPARE(cins->count(), 2);
    QVERIFY(g->findChild<QLabel *>(QStringLiteral("lblInfo"))->text().contains(QStringLiteral("15:30 tarihinde belirlenen")));
    const int usd = cins->findText(QStringLiteral("ABD DOLARI"));
    cins->setCurrentIndex(usd);
    form->DovizSecildi(usd);
    auto *dovizTutari = g->findChild<TNorvik_cxCurrencyEdit *>(QStringLiteral("cedDovizTutar"));
    // 80 due at a rate of 40 makes 2 dollars.
    QCOMPARE(dovizTutari->Value().toDouble(), 2.0);
    QCOMPARE(g->findChild<QLabel *>(QStringLiteral("lblDovizKodu"))->text(), QStringLiteral("USD"));
    // The chosen entry is remembered in the user's settings as its index in the list.
    QCOMPARE(TAppManager::GetInstance().AktifKullanici()->GetAyarAsInteger(
                 QStringLiteral("TCMBDoviz.cbxDovizCinsi.ItemIndex"), -1),
             usd);
    // The rate is written with the locale's decimal sign, as a user would type it. The call with
    // -1 then works the amount out again without choosing another currency: 80 / 32 = 2.5.
    auto *kur = g->findChild<QLineEdit *>(QStringLiteral("bedKurDeger"));
    kur->setText(QLocale().toString(32.0, 'f', 2));
    form->DovizSecildi(-1);
    QCOMPARE(dovizTutari->Value().toDouble(), 2.5);
    // 2 dollars taken at 32 for the 80 due: the 16 short become the discount.
    form->DovizGrubu()->show();
    // The group is shown beforehand because a hidden widget cannot take the focus, and it is
    // leaving the amount box that carries the figure over to the sale. 2 × 32 = 64 is taken, and
    // 80 - 64 = 16 goes to the discount.
    dovizTutari->setFocus();
    retypeText(dovizTutari, QStringLiteral("2"));
    g->findChild<QLineEdit *>(QStringLiteral("bedKurDeger"))->setFocus(); // leaving the amount
    QTRY_COMPARE(Alan(*form, "cedFaturaIskontoTutari")->Value().toDouble(), 16.0);
    QCOMPARE(Alan(*form, "cedHastaninOdeyecegiTutar")->Value().toDouble(), 64.0);
    form->DovizGrubu()->hide();
    form->KurDegeriSakla();
    QVERIFY(m_record->Texts(QStringLiteral("question")).contains(QStringLiteral("Onay|[USD] Kur Değeri Güncellenecektir. \r\nDevam etmek istiyor musunuz?")));
    // The typed rate is stored under today's date at midnight, so it stands beside yesterday's
    // rate of 40 from 15:30 and does not overwrite it.
    QCOMPARE(Sayi(QStringLiteral("SELECT DEGER FROM DOVIZ WHERE KODU = 'USD' AND TARIH = ?"),
                  {QDateTime(QDate::currentDate(), QTime(0, 0))}),
             32.0);
}

// Other goods kept by pack: a quantity raised with the plus key takes
// the nearest-expiry packs on hand.
void tst_PerakendeSatis::plusKeyTakesPacks()
{
    const QString barkod = QStringLiteral("8690000000059");
    const int bandaj = d.Urun(barkod, QStringLiteral("BANDAJ"), 0, {{"STOK_TIPI", 2}});
    d.Fiyat(bandaj, sfytSatis, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)), 5);
    const int fis = d.Fis(11, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    const int giris = d.Hareket(fis, bandaj, 11, 1, 3, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    // The packs are entered out of expiry order: B2 in 8 months, B1 in 4, B3 in 12. Taking them in
    // the order of entry would give B2 first, so the test can tell a choice by expiry from a
    // choice by id.
    for (const auto &[seri, ay] : {std::pair{"B2", 8}, std::pair{"B1", 4}, std::pair{"B3", 12}}) {
        const int id = d.Seri(bandaj, QString::fromLatin1(seri), 1, 11,
                              QDateTime(QDate::currentDate().addMonths(ay), QTime(0, 0)), QStringLiteral("L"),
                              {{"BARKOD", barkod}});
        d.SeriHareket(id, giris, 11, 1);
    }
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), barkod); // other goods leave with their nearest pack
    TGridModel *s = form->Satirlar();
    QCOMPARE(s->rowCount(), 1);
    // The line's transient id is the key under which the service keeps the packs taken for it. The
    // lambda asks the service anew at each call, so the same question can be put before and after
    // the plus key.
    const QString tid = s->Value(0, fTransientId).toString();
    const auto seriler = [&] {
        QStringList l;
        for (const auto &h : form->Service().GetSeriMiadHareketleri(tid))
            l << h->SeriNo;
        return l;
    };
    QCOMPARE(seriler(), QStringList{QStringLiteral("B1")});
    kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
    grid->setFocus();
    grid->setCurrentIndex(s->index(0, fMiktar));
    QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
    QTRY_COMPARE(s->Value(0, fMiktar).toDouble(), 2.0);
    // The second unit adds B2, the next to expire, and keeps B1. B3, with the latest date, stays
    // on the shelf.
    QCOMPARE(seriler(), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
}

// Supplies the main function, which creates the application object the widgets need and runs the
// test slots with init() and cleanup() around each.
QTEST_MAIN(tst_PerakendeSatis)
