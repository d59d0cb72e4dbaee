// The invoice form on a real database, driven by keys: a purchase typed in
// line by line with the proposed prices and the discount carried over to
// each new line, an invoice number that never loads a document of the other
// type, the serial file written from a purchase and read into a return,
// linked invoices and the shelf column (the printing and tracking cases are
// in fatura_baski_takip.cpp).

#include "tests/invoice/forms/tst_fatura.h"

#include "stock/StokFisSeriBilgileri.h"
#include "tests/harness/RecordingInteraction.h"

#include "common/Hook.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/GrupBase.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "invoice/forms/FFaturaOwnerIade.h"
#include "prescription/EFaturaMukellefi.h"
#include "ui/Norvik_InputControlManager.h"

#include <QFile>
#include <QLineEdit>

void tst_Fatura::initTestCase()
{
    d.OpenShared();
    grup = d.Grup(QStringLiteral("İLAÇ GRUBU"), 10, 1, 25);
    for (const char *k : {"TFatura.sftAlisFaturasi", "TFatura.sftAlisIadeFaturasi"})
        if (d.Value(QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = $1"), {QString::fromLatin1(k)}).toInt() == 0)
            d.BelgeNumarasi(QString::fromLatin1(k), QStringLiteral("F"));
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
}

void tst_Fatura::cleanupTestCase() { d.CloseShared(); }

void tst_Fatura::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TFRepoHareket *>(w)) {
            form->InputControlManager()->SetModified(false);
            form->close();
        }
    closeShownWindows();
}

// Twenty drugs typed in: each a stored line with its sale price; the
// discount typed on the first line is carried to every new one.
void tst_Fatura::purchaseTypedInWithCarriedDiscount()
{
    TRecordedInteraction sessiz;
    TCari *cari = d.Depo(QStringLiteral("KLAVYE ECZA DEPOSU"));
    QStringList barkodlar;
    for (int i = 0; i < 20; ++i) {
        const QString barkod = QStringLiteral("86911100%1").arg(i, 5, 10, QLatin1Char('0'));
        const int id = d.Urun(barkod, QStringLiteral("KLAVYE İLAÇ %1").arg(i), grup,
                              {{"KDV_ORANI", 10}, {"KAR_ORANI", 25}, {"KAMU_INDIRIMI", 10}});
        d.Fiyat(id, int(sfytSatis), at(2020, 1, 1), 100 + i);
        barkodlar << barkod;
    }
    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    QVERIFY(CariSec(f, QStringLiteral("KLAVYE ECZA")));
    QCOMPARE(f->sbeCari->CurrentItemId(), cari->Id());
    QVERIFY(SatirGir(f, barkodlar.first(), 1));
    QCOMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("BrutFiyat")).toDouble(), 100.0);
    // İsk.1 of the first line: 10, typed into the stored line's cell.
    TNorvik_cxGrid *grid = f->MasterGrid();
    const int isk = f->Satirlar()->FindColumn(QStringLiteral("Iskonto1"));
    grid->setFocus();
    // A next line Enter on the barcode may have started is dropped.
    if (QWidget *editor = grid->ActiveEditor())
        QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!grid->ActiveEditor());
    if (f->Satirlar()->IsEditing())
        QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY(!f->Satirlar()->IsEditing());
    QCOMPARE(f->Satirlar()->rowCount(), 1);
    // The stored line's İsk.1 cell, clicked and typed into.
    const QModelIndex hucre = f->Satirlar()->index(0, isk);
    grid->scrollTo(hucre);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(hucre).center());
    QTRY_COMPARE(grid->currentIndex(), hucre);
    // F2 opens the cell's editor (a digit alone starts a new line).
    QTest::keyClick(grid, Qt::Key_F2);
    QTRY_VERIFY(grid->ActiveEditor());
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(grid->ActiveEditor(), QStringLiteral("10"));
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
    QTRY_COMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("Iskonto1")).toDouble(), 10.0);
    // Down from the edited last line posts it.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTRY_VERIFY(!f->Satirlar()->IsEditing());
    QCOMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("Iskonto1")).toDouble(), 10.0);
    QTest::keyClick(grid, Qt::Key_Insert);
    QTRY_COMPARE(f->Satirlar()->State(), TDataSetState::dsInsert);
    QCOMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("Iskonto1")).toDouble(), 10.0);
    QCOMPARE(f->Satirlar()->Value(f->Satirlar()->EditRow(), isk).toDouble(), 10.0);
    for (int i = 1; i < 20; ++i)
        QVERIFY2(SatirGir(f, barkodlar.at(i), i + 1), qPrintable(barkodlar.at(i)));
    const int faturaId = f->faturaService().Entity()->Id();
    QVERIFY(faturaId > 0);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {faturaId}).toInt(), 20);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND ISKONTO_1 = 10"),
                     {faturaId}).toInt(),
             20);
    QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(BRUT_FIYAT) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {faturaId}),
             20 * 100.0 + 190);
    // Scanning a product again adds a piece to its line.
    QVERIFY(SatirGir(f, barkodlar.first(), 20));
    QTRY_COMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET sh JOIN STOK s ON s.ID = sh.STOK_ID "
                                       "WHERE sh.STOK_FIS_ID = $1 AND s.BARKOD_1 = $2"),
                        {faturaId, barkodlar.first()}),
                 2.0);
    QVERIFY(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {faturaId}) > 0);
}

// A stored line's quantity typed and left with Tab: the keys go on along
// the line, through "M.Faz." to "Fiyat", each cell's editor open.
void tst_Fatura::tabFromQuantityReachesThePrice()
{
    TRecordedInteraction sessiz;
    d.Depo(QStringLiteral("SEKME ECZA DEPOSU"));
    const QString barkod = QStringLiteral("8691120000017");
    const int id = d.Urun(barkod, QStringLiteral("SEKME İLAÇ"), grup, {{"KDV_ORANI", 10}, {"KAR_ORANI", 25}});
    d.Fiyat(id, int(sfytSatis), at(2020, 1, 1), 50);
    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    QVERIFY(CariSec(f, QStringLiteral("SEKME ECZA")));
    QVERIFY(SatirGir(f, barkod, 1));
    TNorvik_cxGrid *grid = f->MasterGrid();
    grid->setFocus();
    if (QWidget *editor = grid->ActiveEditor())
        QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!grid->ActiveEditor());
    if (f->Satirlar()->IsEditing())
        QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY(!f->Satirlar()->IsEditing());
    const QModelIndex miktar = f->Satirlar()->index(0, f->Satirlar()->FindColumn(QStringLiteral("Miktar")));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(miktar).center());
    QTRY_COMPARE(grid->currentIndex(), miktar);
    QTest::keyClick(grid, Qt::Key_F2);
    QTRY_VERIFY(lineEditor(grid));
    lineEditor(grid)->selectAll();
    QTest::keyClicks(lineEditor(grid), QStringLiteral("3"));
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex().column(), f->Satirlar()->FindColumn(QStringLiteral("MalFazlasi")));
    QTRY_VERIFY(grid->ActiveEditor());
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex().column(), f->Satirlar()->FindColumn(QStringLiteral("BrutFiyat")));
    QTRY_VERIFY(grid->ActiveEditor());
    QCOMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("Miktar")).toDouble(), 3.0);
}

// At 1024×768 a purchase of an expensive drug in quantity keeps its
// figures whole: 250 boxes at 12.345,67, their amounts and the dates,
// while the product's long name gives way.
void tst_Fatura::figuresWholeAt1024()
{
    TRecordedInteraction sessiz;
    d.Depo(QStringLiteral("GENİŞ ECZA DEPOSU"));
    const QString barkod = QStringLiteral("8691120000031");
    const int id = d.Urun(barkod, QStringLiteral("ENOKSAPARİN SODYUM 6000 IU/0,6 ML KULLANIMA HAZIR ŞIRINGA 10 ADET"), grup,
                          {{"KDV_ORANI", 10}, {"KAR_ORANI", 25}});
    d.Fiyat(id, int(sfytSatis), at(2020, 1, 1), 12345.67);
    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    f->resize(1024, 600);
    QVERIFY(CariSec(f, QStringLiteral("GENİŞ ECZA")));
    QVERIFY(SatirGir(f, barkod, 1));
    TNorvik_cxGrid *grid = f->MasterGrid();
    grid->setFocus();
    if (QWidget *editor = grid->ActiveEditor())
        QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!grid->ActiveEditor());
    if (f->Satirlar()->IsEditing())
        QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY(!f->Satirlar()->IsEditing());
    const QModelIndex miktar = f->Satirlar()->index(0, f->Satirlar()->FindColumn(QStringLiteral("Miktar")));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(miktar).center());
    QTRY_COMPARE(grid->currentIndex(), miktar);
    QTest::keyClick(grid, Qt::Key_F2);
    QTRY_VERIFY(lineEditor(grid));
    lineEditor(grid)->selectAll();
    QTest::keyClicks(lineEditor(grid), QStringLiteral("250"));
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
    QTRY_COMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("Miktar")).toDouble(), 250.0);
    if (QWidget *editor = grid->ActiveEditor())
        QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_COMPARE(f->size(), QSize(1024, 600));
    QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(grid).isEmpty(), qPrintable(elidedFigureCells(grid).join(u'\n')), 5000);
    QVERIFY(elidedFigureCells(grid, {QStringLiteral("Miktar")}).isEmpty());
    QVERIFY(f->Satirlar()->IsFigureColumn(f->Satirlar()->FindColumn(QStringLiteral("BrutFiyat"))));
}

// F2 on the new line of a product without a price (it waits on "Miktar"
// for its price): the refusal is told, the line stays to be completed and
// the window goes on; typing the price then stores it.
void tst_Fatura::f2OnALineWithoutAPrice()
{
    TRecordedInteraction sessiz;
    d.Depo(QStringLiteral("FİYATSIZ ECZA DEPOSU"));
    const QString barkod = QStringLiteral("8691120000024");
    const int id = d.Urun(barkod, QStringLiteral("FİYATSIZ İLAÇ"), grup, {{"KDV_ORANI", 10}, {"KAR_ORANI", 25}});
    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    QVERIFY(CariSec(f, QStringLiteral("FİYATSIZ ECZA")));
    TNorvik_cxGrid *grid = f->MasterGrid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    QTRY_VERIFY(lineEditor(grid));
    lineEditor(grid)->selectAll();
    QTest::keyClicks(lineEditor(grid), barkod);
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
    QTRY_VERIFY(f->Satirlar()->IsEditing()
                && f->Satirlar()->FieldValue(f->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt() == id);
    QTRY_COMPARE(grid->currentIndex().column(), f->Satirlar()->FindColumn(QStringLiteral("Miktar")));
    QTest::keyClick(grid, Qt::Key_F2);
    QTRY_COMPARE(sessiz.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!")});
    QVERIFY(f->isVisible());
    QVERIFY(f->Satirlar()->IsEditing());
    const int fiyat = f->Satirlar()->FindColumn(QStringLiteral("BrutFiyat"));
    grid->setCurrentIndex(f->Satirlar()->index(f->Satirlar()->EditRow(), fiyat));
    grid->OpenEditor();
    QTRY_VERIFY(lineEditor(grid));
    lineEditor(grid)->selectAll();
    QTest::keyClicks(lineEditor(grid), QStringLiteral("40"));
    QTest::keyClick(grid->ActiveEditor(), Qt::Key_Down);
    QTRY_VERIFY(!f->Satirlar()->IsEditing() && f->Satirlar()->rowCount() == 1);
    QCOMPARE(f->Satirlar()->FieldValue(0, QStringLiteral("BrutFiyat")).toDouble(), 40.0);
}

// Each scanned pack is stored with its barcode, serial (in its case),
// batch and expiry: the first one, which makes the line (a product
// without a price: its line is completed by typing the price), and the
// second, which joins that line. A priced product's line is stored at
// once. The scanner's symbology identifier is no part of the code.
void tst_Fatura::scannedPacksKeepTheirBarcode_data()
{
    QTest::addColumn<int>("n"); // the row's own product, wholesaler and invoice
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QString>("prefix"); // what the scanner sends before the code
    QTest::addColumn<QString>("seri");   // the serials' beginning, in its case
    QTest::newRow("price typed for the line") << 1 << false << "" << "PK";
    QTest::newRow("price typed for the line, ]d2") << 2 << false << "]d2" << "PK";
    QTest::newRow("priced product, ]d2") << 3 << true << "]d2" << "PK";
    QTest::newRow("priced product, serials in small letters") << 4 << true << "]D2" << "pk";
}

void tst_Fatura::scannedPacksKeepTheirBarcode()
{
    QFETCH(int, n);
    QFETCH(bool, priced);
    QFETCH(QString, prefix);
    QFETCH(QString, seri);
    TRecordedInteraction sessiz;
    const QString barkod = QStringLiteral("869123450001%1").arg(n);
    const int stokId = d.Urun(barkod, QStringLiteral("KAREKOD İLACI %1").arg(n), grup,
                              {{"KDV_ORANI", 10}, {"KAR_ORANI", 25}});
    if (priced)
        d.Fiyat(stokId, int(sfytSatis), at(2020, 1, 1), 80);
    d.Depo(QStringLiteral("KAREKOD DEPOSU %1").arg(n));
    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    QVERIFY(CariSec(f, QStringLiteral("KAREKOD DEPOSU %1").arg(n)));
    f->edtFisNo->setText(QStringLiteral("KK-%1").arg(n));
    const QString GS(QChar(0x1D));
    const auto paket = [&](const QString &aSeri) {
        return prefix + QStringLiteral("010") + barkod + QStringLiteral("21") + aSeri + GS
             + QStringLiteral("17301231") + QStringLiteral("10LT5");
    };
    QVERIFY(PaketOkut(f, paket(seri + u'1')));
    if (!priced) {
        // The line waits for its price: typed into "Fiyat", then the line is left with Down.
        TNorvik_cxGrid *grid = f->MasterGrid();
        const int fiyat = f->Satirlar()->FindColumn(QStringLiteral("BrutFiyat"));
        QTRY_VERIFY(f->Satirlar()->IsEditing() && f->Satirlar()->FieldValue(f->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt() == stokId);
        grid->setCurrentIndex(f->Satirlar()->index(f->Satirlar()->EditRow(), fiyat));
        grid->OpenEditor();
        QTRY_VERIFY(lineEditor(grid));
        lineEditor(grid)->selectAll();
        QTest::keyClicks(lineEditor(grid), QStringLiteral("120"));
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Down);
    }
    QTRY_VERIFY(!f->Satirlar()->IsEditing() && f->Satirlar()->rowCount() == 1);
    const int faturaId = f->faturaService().Entity()->Id();
    QVERIFY(faturaId > 0);
    const QString paketBarkodu = QStringLiteral("SELECT sm.BARKOD FROM SERI_MIAD sm WHERE sm.STOK_ID = $1 AND sm.SERI_NO = $2");
    QTRY_COMPARE(d.Value(paketBarkodu, {stokId, seri + u'1'}).toString(), barkod);

    // The second pack joins the line.
    QVERIFY(PaketOkut(f, paket(seri + u'2')));
    QTRY_COMPARE(d.Value(paketBarkodu, {stokId, seri + u'2'}).toString(), barkod);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {faturaId}).toInt(), 1);
    QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {faturaId}), 2.0);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET sh ON sh.ID = "
                                    "m.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1"),
                     {faturaId}).toInt(),
             2);
    QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(PARTI_NO || '/' || to_char(MIAD_TARIHI, 'YYYY-MM-DD'), ',') "
                                    "FROM SERI_MIAD WHERE STOK_ID = $1"),
                     {stokId}).toString(),
             QStringLiteral("LT5/2030-12-31,LT5/2030-12-31"));
}

// The wholesaler picked on a form of a pharmacy with an integrator: a
// known registered user gives "e-Fatura" without asking; otherwise the
// integrator is asked, and a registered user is stored marked at once;
// an empty tax number and a failed check are warnings. The type list is
// locked in every case.
void tst_Fatura::partyCheckOnAccountChange_data()
{
    QTest::addColumn<QString>("vergiNo");
    QTest::addColumn<bool>("kayitli"); // already marked on its card
    QTest::addColumn<int>("cevap");    // 0 registered, 1 not registered, 2 failed check
    QTest::addColumn<bool>("soruldu");
    QTest::addColumn<bool>("eFatura");
    QTest::addColumn<QString>("uyari");
    QTest::newRow("registered on its card") << "1111111111" << true << 0 << false << true << "";
    QTest::newRow("registered by the integrator") << "2222222222" << false << 0 << true << true << "";
    QTest::newRow("not registered") << "3333333333" << false << 1 << true << false << "";
    QTest::newRow("empty tax number") << "" << false << 0 << false << false << "Vergi Kimlik Numarası Boş Olamaz";
    QTest::newRow("check failed") << "4444444444" << false << 2 << true << false << "Servis meşgul";
}

void tst_Fatura::partyCheckOnAccountChange()
{
    QFETCH(QString, vergiNo);
    QFETCH(bool, kayitli);
    QFETCH(int, cevap);
    QFETCH(bool, soruldu);
    QFETCH(bool, eFatura);
    QFETCH(QString, uyari);
    QString sorulan;
    THookRegistrations kanca;
    kanca << EFaturaMukellefi::Sorgu.Install([&](TEFaturaKullanimTipi aEntegrator, const QString &aVergiNo) {
        sorulan = aVergiNo;
        TEFaturaMukellefi m;
        m.Basarili = aEntegrator == efktDigitalPlanet && cevap != 2;
        m.Aciklama = QStringLiteral("Servis meşgul");
        m.Mevcut = cevap == 0;
        m.KayitZamani = QDateTime(QDate(2021, 4, 5), QTime(10, 0));
        m.Alias = QStringLiteral("urn:mail:defaultpk@depo.com.tr");
        return m;
    });
    TRecordedInteraction kayit;
    const QString unvan = QStringLiteral("MÜKELLEF DEPOSU %1").arg(QString::fromLatin1(QTest::currentDataTag()).toUpper());
    TCari *cari = d.Depo(unvan);
    d.Exec(QStringLiteral("UPDATE CARI SET VERGI_NOSU = ? WHERE CARI_ID = ?"), {vergiNo, cari->Id()});
    d.Exec(QStringLiteral("UPDATE CARIBASE SET EFATURA_KULLANICISI = ? WHERE ID = ?"),
           {kayitli ? QStringLiteral("T") : QStringLiteral("F"), cari->Id()});
    TFFatura *f = Ac(sftAlisIadeFaturasi);
    QVERIFY(f);
    auto p = std::make_shared<TProgramParametreleri>();
    p->EFaturaKullanimTipi = efktDigitalPlanet;
    f->faturaService().SetProgramParametreleri(p);
    f->cbxEBelgeTipi->setCurrentIndex(ebtEArsiv);
    QVERIFY(CariSec(f, unvan));
    QTRY_VERIFY(!f->cbxEBelgeTipi->isEnabled());
    QCOMPARE(sorulan, soruldu ? vergiNo : QString());
    QCOMPARE(f->cbxEBelgeTipi->currentIndex(), eFatura ? int(ebtEFatura) : int(ebtEArsiv));
    QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
             uyari.isEmpty() ? QStringList() : QStringList{QStringLiteral("Uyarı|") + uyari});
    const auto satir = kalmora::test::rows(d.db, QStringLiteral("SELECT EFATURA_KULLANICISI, coalesce(EFATURA_ALIAS, '') "
                                                                "FROM CARIBASE WHERE ID = ?"),
                                           {cari->Id()})
                           .value(0);
    QCOMPARE(satir.value(0).toString() == QLatin1String("T"), eFatura);
    QCOMPARE(satir.value(1).toString(), soruldu && eFatura ? QStringLiteral("urn:mail:defaultpk@depo.com.tr") : QString());
}

// A number the account has on a return does not load the return into
// a purchase form (its save would make it a purchase); a purchase does.
void tst_Fatura::numberLoadsOnlyTheFormsType()
{
    TRecordedInteraction sessiz;
    TCari *cari = d.Depo(QStringLiteral("NUMARA DEPOSU"));
    TFaturaService s(*d.manager);
    d.Alis(s, cari, 1, QStringLiteral("ALIS-7"));
    const int alisId = s.Entity()->Id();
    s.New(sftAlisIadeFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("IADE-7"));
    s.Entity()->SetTarih(at(2026, 3, 2, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, d.UrunEkle(), 1, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.Save();
    const int iadeId = s.Entity()->Id();

    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    QVERIFY(CariSec(f, QStringLiteral("NUMARA DEP")));
    retypeText(f->edtFisNo, QStringLiteral("IADE-7"));
    QTest::keyClick(f->edtFisNo, Qt::Key_Tab);
    QCOMPARE(f->faturaService().Entity()->Id(), 0);
    QCOMPARE(f->FisTipi(), sftAlisFaturasi);
    retypeText(f->edtFisNo, QStringLiteral("ALIS-7"));
    QTest::keyClick(f->edtFisNo, Qt::Key_Tab);
    QTRY_COMPARE(f->faturaService().Entity()->Id(), alisId);
    QCOMPARE(d.Value(QStringLiteral("SELECT FIS_TIPI FROM STOK_FIS WHERE ID = $1"), {iadeId}).toInt(),
             int(sftAlisIadeFaturasi));
}

// The packs of a purchase written to KareBarkod.txt and read into a new
// return: one line of the product with its three packs.
void tst_Fatura::serialFileRoundTrip()
{
    TRecordedInteraction sessiz;
    TCari *cari = d.Depo(QStringLiteral("SERİ DOSYA DEPOSU"));
    TFaturaService s(*d.manager);
    const int stokId = d.UrunEkle();
    d.Fiyat(stokId, int(sfytSatis), at(2020, 1, 1), 100);
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("SD-1"));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, stokId, 3, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    for (int i = 1; i <= 3; ++i)
        s.AddUpdateSeriMiadHareketi(h.TransientId, {}, shrtGiris, {}, QStringLiteral("SD%1").arg(i), QStringLiteral("L"),
                                    at(2030, 6, 30), false, {}, 0, 0, true, {}, false);
    s.Save();
    QFile::remove(KareBarkodDosyasi());

    TFFatura *alis = Ac(sftAlisFaturasi, s.Entity()->Id());
    QVERIFY(alis);
    QCOMPARE(alis->Satirlar()->rowCount(), 1);
    alis->Button(QStringLiteral("btnSelectAll"))->trigger();
    alis->Button(QStringLiteral("btnSeriDosyayaKaydet"))->trigger();
    QVERIFY(sessiz.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("dosyaya kaydedildi!")));
    QFile dosya(KareBarkodDosyasi());
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    QCOMPARE(dosya.readAll().count("\r\n"), 3);
    alis->close();

    TFFatura *iade = Ac(sftAlisIadeFaturasi);
    QVERIFY(iade);
    QVERIFY(CariSec(iade, QStringLiteral("SERİ DOSYA")));
    iade->DosyaSecici = [] { return KareBarkodDosyasi(); };
    iade->Button(QStringLiteral("btnSeriDosyadanAl"))->trigger();
    const int iadeId = iade->faturaService().Entity()->Id();
    QVERIFY(iadeId > 0);
    QCOMPARE(iade->Satirlar()->rowCount(), 1);
    QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {iadeId}), 3.0);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET h JOIN STOK_HAREKET sh ON sh.ID = "
                                    "h.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1"),
                     {iadeId}).toInt(),
             3);
}

// A refused line delete (here: no delete right) is shown and the line
// stays, in the grid and in the invoice.
void tst_Fatura::refusedLineDeleteKeepsTheLine()
{
    TRecordedInteraction sessiz;
    TCari *cari = d.Depo(QStringLiteral("SİLME DEPOSU"));
    TFaturaService s(*d.manager);
    const int alisId = d.Alis(s, cari, 2)->Id();
    TFFatura *f = Ac(sftAlisFaturasi, alisId);
    QVERIFY(f);
    QCOMPARE(f->Satirlar()->rowCount(), 1);
    fixture::SetRights({{QStringLiteral("alışlar.alışfaturası.sil"), false},
                        {QStringLiteral("alışlar.alışfaturası.günceltarih"), true}});
    const bool silindi = f->Satirlar()->DeleteShown(0);
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
    QVERIFY(!silindi);
    QCOMPARE(f->Satirlar()->rowCount(), 1);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {alisId}).toInt(), 1);
    // With the right the line goes, and the invoice is stored without it.
    QVERIFY(f->Satirlar()->DeleteShown(0));
    QCOMPARE(f->Satirlar()->rowCount(), 0);
    QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {alisId}).toInt(), 0);
}

// The linked invoices of an unsaved return: a row saves the return; two
// rows and the first deleted leave one entry; an empty number is refused.
void tst_Fatura::linkedInvoices()
{
    TRecordedInteraction sessiz;
    TCari *cari = d.Depo(QStringLiteral("BAĞLI DEPO"));
    TFaturaService s(*d.manager);
    s.New(sftAlisIadeFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("BG-1"));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TFFaturaOwnerIade f;
    f.setProperty("FaturaServicePointer", quintptr(&s));
    QVERIFY(showActive(&f));
    auto *m = f.Satirlar();
    const int no = m->FindColumn(QStringLiteral("FisNumarasi"));
    const int tarih = m->FindColumn(QStringLiteral("Tarih"));
    m->Append();
    m->SetValue(tarih, at(2026, 2, 1));
    QVERIFY(!m->PostShown());
    QVERIFY(sessiz.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("Fiş Numarası Boş olamaz!")) ||
            m->IsEditing());
    m->SetValue(no, QStringLiteral("A-1"));
    QVERIFY(m->PostShown());
    QVERIFY(s.Entity()->Id() > 0);
    QTRY_COMPARE(m->rowCount(), 1);
    m->Append();
    m->SetValue(tarih, at(2026, 2, 2));
    m->SetValue(no, QStringLiteral("A-2"));
    QVERIFY(m->PostShown());
    QTRY_COMPARE(m->rowCount(), 2);
    QVERIFY(m->DeleteShown(0));
    QTRY_COMPARE(m->rowCount(), 1);
    QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(FIS_NUMARASI, ',') FROM FATURA_OWNER_IADE WHERE FATURA_FIS_ID = $1"),
                     {s.Entity()->Id()}).toString(),
             QStringLiteral("A-2"));
}

// Shelves in use: the "Rafı" column shows, and a product typed in
// brings its shelf onto the stored line; not in use: no column.
void tst_Fatura::shelfColumn()
{
    TRecordedInteraction sessiz;
    if (!TAppManager::GetInstance().EczaneParametreleri())
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    QVERIFY(p);
    const bool eski = p->RafTakip;
    const auto geri = qScopeGuard([p, eski] { p->RafTakip = eski; });
    auto yeniRaf = std::make_unique<TStokRaf>();
    yeniRaf->SetKod(QStringLiteral("R1"));
    yeniRaf->SetAciklama(QStringLiteral("A RAFI"));
    TStokRaf &raf = d.manager->Save(std::move(yeniRaf));
    const QString barkod = QStringLiteral("8691119990001");
    const int stokId = d.Urun(barkod, QStringLiteral("RAFLI İLAÇ"), grup, {{"KDV_ORANI", 10}, {"KAR_ORANI", 25}});
    d.Fiyat(stokId, int(sfytSatis), at(2020, 1, 1), 100);
    TStok *stok = d.manager->Find<TStok>(stokId);
    QVERIFY(stok);
    stok->SetRafi(&raf);
    d.manager->Update(stok);
    d.manager->Flush();
    d.Depo(QStringLiteral("RAF DEPOSU"));

    p->RafTakip = false;
    TFFatura *kapali = Ac(sftAlisFaturasi);
    QVERIFY(kapali);
    const int kolon = kapali->Satirlar()->FindColumn(QStringLiteral("StokRaf"));
    QVERIFY(kolon >= 0);
    QVERIFY(!kapali->Satirlar()->Column(kolon).Visible);
    kapali->InputControlManager()->SetModified(false);
    kapali->close();

    p->RafTakip = true;
    TFFatura *f = Ac(sftAlisFaturasi);
    QVERIFY(f);
    QVERIFY(f->Satirlar()->Column(kolon).Visible);
    QCOMPARE(f->Satirlar()->Column(kolon).Caption, QStringLiteral("Rafı"));
    QVERIFY(CariSec(f, QStringLiteral("RAF DEPOSU")));
    f->edtFisNo->setText(QStringLiteral("RAF-1"));
    QVERIFY(SatirGir(f, barkod, 1));
    QTRY_COMPARE(f->Satirlar()->Value(0, kolon).toString(), QStringLiteral("A RAFI"));
    const auto satirlar = f->faturaService().GetStokHareketleri();
    QCOMPARE(satirlar.size(), 1);
    QCOMPARE(satirlar.front()->StokRafId, raf.Id());
}

QTEST_MAIN(tst_Fatura)
#include "moc_tst_fatura.cpp"
