/*
 * Declares one Qt Test class, so the cases of both sources run on a single object and share its
 * database and product ids. Its helpers let a case open the window (Ac), reach its controls
 * (Barkod, Alan), type (Yaz) and read stored figures (Sayi). YeniPaket puts a pack in stock and
 * paket builds the scanner text for it; both carry the same expiry and lot, so change them
 * together.
 */
#pragma once

// The retail sale window's test: its database, the stand-in cash register,
// the product codes and the helpers that drive the window. The cases are in
// tst_perakendesatis.cpp (the sale, its payment and the register) and
// perakendesatis_pencereler.cpp (the windows and lists it opens), two files
// so that neither takes long to compile.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/OkcStandin.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "common/Hook.h"
#include "common/Interaction.h"
#include "retail/forms/FPerakendeSatis.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QLineEdit>
#include <QtTest>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace perakendefx {

const QString GS(QChar(0x1D));
const QString kAspirin = QStringLiteral("8690000000011");
const QString kParol = QStringLiteral("8690000000028");
const QString kKrem = QStringLiteral("8690000000035");

inline QString paket(const QString &aBarkod, const QString &aSeri)
{
    // GS1 fields: 01 takes 14 digits, hence the 0 before the 13-digit barcode. The serial after 21
    // varies in length, so GS must end it; 17 has a fixed length (300630 is 30 June 2030) and lot
    // 10 comes last, so neither needs one.
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + GS + QStringLiteral("17300630")
        + QStringLiteral("10LOT1");
}

// Numbered from 0, so fBarkod is 3 and fTutar 9; a name inserted in the middle shifts those after
// it.
enum { fTransientId, fId, fStokId, fBarkod, fUrunAdi, fKdvOrani, fMiktar, fBrutFiyat, fIndirimliFiyat, fTutar, fIskonto1,
       fIskontoTutar1 };

} // namespace perakendefx

using namespace perakendefx;

class tst_PerakendeSatis : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    // Declared after m_db, so it is destroyed before it.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    std::shared_ptr<TInteractionRecord> m_record;
    std::unique_ptr<Tools::TInteractionScope> m_scope;
    std::unique_ptr<TOkcStandin> m_standin;
    int m_aspirin = 0, m_parol = 0, m_krem = 0, m_seri = 0, m_seri2 = 0, m_perakende = 0;

    // The caller owns the window and must check for null, which means it did not become active.
    std::unique_ptr<TFPerakendeSatis> Ac(const QVariantList &aParametreler = {})
    {
        auto form = TFRepoForm::CreateAndSetupForm<TFPerakendeSatis>(nullptr, aParametreler);
        form->NewEntity();
        if (!showActive(form.get()))
            return nullptr;
        return form;
    }
    static QLineEdit *Barkod(TFPerakendeSatis &f) { return f.findChild<QLineEdit *>(QStringLiteral("edtBarkod")); }
    static TNorvik_cxCurrencyEdit *Alan(TFPerakendeSatis &f, const char *aAd)
    {
        // Null when no descendant has both this name and this type.
        return f.findChild<TNorvik_cxCurrencyEdit *>(QString::fromLatin1(aAd));
    }
    // A null or non-numeric value also reads as 0, so comparing with 0 does not prove that a row
    // exists.
    double Sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toDouble(); }
    // One more ASPİRİN pack on hand.
    int YeniPaket(const QString &aSeri)
    {
        // Yesterday, so the entry precedes today's sales at whatever hour the test runs.
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(9, 0));
        const int fis = d.Fis(11, dun);
        const int giris = d.Hareket(fis, m_aspirin, 11, 1, 1, dun);
        const int seri = d.Seri(m_aspirin, aSeri, 1, 11, stockfx::at(2030, 6, 30), QStringLiteral("LOT1"),
                                {{"BARKOD", kAspirin}});
        // Comes last because it links the pack to its stock entry and needs both ids.
        d.SeriHareket(seri, giris, 11, 1);
        return seri;
    }
    static void Yaz(TNorvik_cxCurrencyEdit *aAlan, const QString &aMetin)
    {
        aAlan->setFocus();
        retypeText(aAlan, aMetin);
        // Tab leaves the field, so what the window does on leaving it happens too.
        QTest::keyClick(aAlan, Qt::Key_Tab);
    }

private slots:
    // Qt Test runs private slots in declaration order, with init and cleanup around each case;
    // helpers therefore stay above this section.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void registered();
    void sellsThreeProductsAndPrints();
    void failedPrintKeepsTheSale();
    void fitsTheSmallScreen_data();
    void fitsTheSmallScreen();
    void figuresShowWholeAt1024();
    void failedPrintShowsTheStoredPayment();
    void registerWaitStopsOnTheStopButton();
    void barcodeListOfThePriceCheck();
    void shortfallIsTheDiscount();
    void linesChangeAndDelete();
    void saleInTheNameOfAnotherUser();
    void itsButtonNotifiesThePacks();
    void registerElsewherePutsTheSaleOnHold();
    void printouts();
    void colouredPrescriptionDrugIsNotAdded();
    void productFromTheList();
    void qrReader();
    void saleListShowsTheDay();
    void saleListPrintsAndRefuses();
    void productPanel();
    // Supplies the rows for the case of the same name, which runs once per row.
    void discountedPriceAboveTheCard_data();
    void discountedPriceAboveTheCard();
    void cardTerminals();
    void dateNeedsTheEditRight();
    void currencyView();
    void serialsPickedFromStock();
    void plusKeyTakesPacks();
    void suggestionsOfANewLine();
    void personalInvoiceFromTheSale();
    void drugInformationButtonsSayWhyTheyAreOff();
    void privatePrescriptionTakesTheLines();
    void colouredPrescriptionQuery();
    void dataMatrixFile();
    void saleListCommands();
};
