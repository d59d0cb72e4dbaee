#pragma once

// The invoice form's test on a real database, driven by keys: its fixture
// and helpers. The cases are in tst_fatura.cpp (typing in, numbers, serial
// files, linked invoices) and fatura_baski_takip.cpp (printing, drug and
// device tracking, e-document cancellation), two files so that neither
// takes long to compile.

#include "tests/invoice/InvoiceFixture.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "invoice/forms/FFatura.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QApplication>
#include <QtTest>

using namespace invoicefx;
using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TNorvik_cxGrid;

class tst_Fatura : public QObject {
    Q_OBJECT
    InvoiceDb d;
    int grup = 0;

    TFFatura *Ac(TStokFisTipi aTip, int aId = 0)
    {
        TFRepoHareket::Execute<TFFatura>(nullptr, aId, false, false, {QStringLiteral("FisTipi"), int(aTip)}, fskNormal);
        TFFatura *f = acikPencere<TFFatura>();
        if (!f || !showActive(f))
            return nullptr;
        return f;
    }
    // The account picked by typing its title and Enter.
    bool CariSec(TFFatura *f, const QString &aUnvan)
    {
        f->sbeCari->setFocus();
        for (const QChar c : aUnvan) {
            QWidget *popup = QApplication::activePopupWidget();
            QTest::sendKeyEvent(QTest::Click, popup ? popup : f->sbeCari, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        if (!QTest::qWaitFor([f] { return f->sbeCari->IsListDroppedDown(); }, 3000))
            return false;
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f->sbeCari, Qt::Key_Down);
        popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : f->sbeCari, Qt::Key_Return);
        return f->sbeCari->CurrentItemId() > 0;
    }
    // A new line: Insert (unless one is being entered already), the
    // barcode typed into its first cell, Enter.
    bool SatirGir(TFFatura *f, const QString &aBarkod, int aBeklenenSatir)
    {
        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        if (!f->Satirlar()->IsEditing())
            QTest::keyClick(grid, Qt::Key_Insert);
        if (!QTest::qWaitFor([f] { return f->Satirlar()->State() == TDataSetState::dsInsert; }, 3000))
            return false;
        if (grid->ActiveEditor() && grid->currentIndex().column() != 0)
            QTest::keyClick(grid->ActiveEditor(), Qt::Key_Escape);
        grid->setCurrentIndex(f->Satirlar()->index(f->Satirlar()->EditRow(), 0));
        if (!lineEditor(grid))
            QTest::keyClick(grid, Qt::Key(aBarkod.at(0).unicode()), Qt::NoModifier);
        if (!QTest::qWaitFor([grid] { return lineEditor(grid) != nullptr; }, 3000))
            return false;
        lineEditor(grid)->selectAll();
        QTest::keyClicks(lineEditor(grid), aBarkod);
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
        return QTest::qWaitFor([f, aBeklenenSatir] {
            return f->Satirlar()->rowCount() == aBeklenenSatir && !f->Satirlar()->IsEditing();
        }, 5000);
    }

    // A pack scanned, key by key with its group separators, into the
    // barcode cell of the line being entered (a new one started with Insert).
    bool PaketOkut(TFFatura *f, const QString &aKarekod)
    {
        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        if (!f->Satirlar()->IsEditing())
            QTest::keyClick(grid, Qt::Key_Insert);
        if (!QTest::qWaitFor([f] { return f->Satirlar()->State() == TDataSetState::dsInsert; }, 3000))
            return false;
        if (grid->ActiveEditor() && grid->currentIndex().column() != 0)
            QTest::keyClick(grid->ActiveEditor(), Qt::Key_Escape);
        grid->setCurrentIndex(f->Satirlar()->index(f->Satirlar()->EditRow(), 0));
        if (!lineEditor(grid))
            grid->OpenEditor();
        if (!QTest::qWaitFor([grid] { return lineEditor(grid) != nullptr; }, 3000))
            return false;
        scan(lineEditor(grid), aKarekod);
        return true;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void purchaseTypedInWithCarriedDiscount();
    void tabFromQuantityReachesThePrice();
    void figuresWholeAt1024();
    void f2OnALineWithoutAPrice();
    void scannedPacksKeepTheirBarcode_data();
    void scannedPacksKeepTheirBarcode();
    void partyCheckOnAccountChange_data();
    void partyCheckOnAccountChange();
    void numberLoadsOnlyTheFormsType();
    void serialFileRoundTrip();
    void refusedLineDeleteKeepsTheLine();
    void linkedInvoices();
    void purchasePrintsToPdf();
    void returnPrintFooter();
    void drugTrackingNotices();
    void drugTrackingNoticeWithoutPacks_data();
    void drugTrackingNoticeWithoutPacks();
    void deviceTrackingReceipt_data();
    void deviceTrackingReceipt();
    void returnSerialsPickedAndPrinted();
    void shelfColumn();
    void deviceLotEntry();
    void eDocumentCancellation_data();
    void eDocumentCancellation();
};
