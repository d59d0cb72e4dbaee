// The small prescription tools on a real database: the register
// renumbering window, the manual patient merge window and the prescription
// sale collection dialog with its amounts and the collection checks.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ListsFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteService.h"
#include "prescription/ReceteTahsilat.h"
#include "invoice/FaturaService.h"
#include "prescription/forms/FManuelHastaBirlestir.h"
#include "retail/OzelReceteAktarimi.h"
#include "retail/forms/FOzelRecete.h"
#include "prescription/forms/FCalintiRecete.h"
#include "ui/Norvik_cxGrid.h"
#include <QHeaderView>
#include "data/TaniService.h"
#include "ui/WindowRegistry.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include "data/StokHareket.h"
#include "data/Stok.h"
#include "prescription/forms/FReceteDefterNoDuzenle.h"
#include "prescription/forms/FReceteSatisTahsilat.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/DialogGuard.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

using namespace kalmora::test;
using ReceteTahsilat::TDegisen;

// Drives the prescription helper windows and services against one real PostgreSQL database and
// judges them by the rows left there, the amounts computed and the texts shown to the user. Qt
// Test runs initTestCase first, then the slots in the order they are declared with cleanup after
// each, and cleanupTestCase at the end. The small helpers seed products, packs, patients and
// prescriptions through fixtures or services, and deger reads results back by SQL. No slot deletes
// the rows it seeded, so each uses its own barcodes, identity numbers and serials. User prompts
// are answered through TRecordedInteraction, which also records them.
class TestReceteAraclari : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    stockfx::StockDb objeler; // the objects scripts (balances) on the shared database
    // Built over shared.db, so it is created after the database opens and reset before it closes.
    std::unique_ptr<RowWriter> w;
    // Raised before each use and shared by all tables filled through it: the KAYIT_NUMARASI row
    // gets 700001, the three prescriptions of renumberingWindow 700002 to 700004.
    int nextId = 700000;

    // Reads one value straight from the database, so a check sees what was stored and not what a
    // window or service still holds in memory. The values in p fill $1, $2 and so on in order.
    QVariant deger(const QString &sql, const QVariantList &p = {}) { return scalar(shared.db, sql, p); }
    void yaz(const QString &sql, const QVariantList &p = {}) { exec(shared.db, sql, p); }
    // Writes the rows directly instead of going through TReceteService, so the register number is
    // exactly the one given. The document header and the prescription share one id, and the
    // register year is stored as text taken from the date.
    int recete(const QDate &tarih, int no, TReceteTuru tur = rturBeyaz)
    {
        const int id = ++nextId;
        w->insert(QStringLiteral("STOK_FIS"), {{"ID", id}, {"FIS_TIPI", 3}, {"TARIH", QDateTime(tarih, QTime(9, 0))},
                                               {"ROW_VERSION", 1}});
        w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", id}, {"RECETE_TARIHI", QDateTime(tarih, QTime(9, 0))},
                                             {"ALIS_TARIHI", QDateTime(tarih, QTime(9, 0))},
                                             {"DEFTER_YILI", QString::number(tarih.year())}, {"DEFTER_NO", no},
                                             {"RECETE_TURU", int(tur)}});
        return id;
    }
    int no(int id) { return deger(QStringLiteral("SELECT DEFTER_NO FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(); }
    // Goes through THastaService, so it depends on the number series and the patient rights that
    // initTestCase sets up. The id is read after Save and is the CARI_ID of the patient's row. All
    // patients get the surname Araç, which is why an expected text in collectionChecks_data names
    // "Tahsil Araç".
    int hasta(const QString &adi, const QString &tc)
    {
        THastaService s;
        s.New();
        s.Entity()->SetAdi(adi);
        s.Entity()->SetSoyadi(QStringLiteral("Araç"));
        s.Entity()->SetTcKimlikNo(tc);
        s.Save();
        return s.Entity()->Id();
    }

private Q_SLOTS:
    // The order matters: objeler and w both work on shared.db, so the database has to be open
    // before either is set up.
    void initTestCase()
    {
        shared.Open();
        objeler.OpenOn(shared.db);
        w = std::make_unique<RowWriter>(shared.db);
        // The number series for patients, found by its key THasta; the hasta helper saves new
        // patients through the service after this row exists.
        w->insert(QStringLiteral("KAYIT_NUMARASI"), {{"ID", ++nextId}, {"ANAHTAR", QStringLiteral("THasta")},
                                                     {"ON_EK", QStringLiteral("H")}, {"TOPLAM_UZUNLUK", 6},
                                                     {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        // The delete right for patients belongs here because a merge removes the source patient.
        // Prescription sales get new and edit both in general and under the günceltarih branch.
        fixture::SetRights({{QStringLiteral("tanımlar.hastatanımları.yeni"), true},
                            {QStringLiteral("tanımlar.hastatanımları.düzelt"), true},
                            {QStringLiteral("tanımlar.hastatanımları.sil"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.günceltarih.yeni"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.günceltarih.düzelt"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.yeni"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.düzelt"), true}});
        objeler.BelgeNumarasi(QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RC"));
    }
    // Runs after a failed slot too. QVERIFY and QCOMPARE leave the slot at the first failure, so
    // the f->close() at its end may never be reached, and an open window would otherwise stay
    // around for the next slot.
    void cleanup() { closeShownWindows(); }
    // Lets go in the reverse order of initTestCase, so nothing still refers to the database when
    // it closes.
    void cleanupTestCase()
    {
        w.reset();
        objeler.Close();
        shared.Close();
    }

    void renumberingWindow()
    {
        // The slot gives the window no date, so the prescriptions are dated today for it to find
        // them by itself.
        const QDate gun = QDate::currentDate();
        const int a = recete(gun, 50);
        const int yesil = recete(gun, 51, rturYesil);
        const int b = recete(gun, 52);
        // Allocated with new because WA_DeleteOnClose makes the window delete itself when closed;
        // an object on the stack would then be destroyed twice.
        auto *f = new TFReceteDefterNoDuzenle;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QVERIFY(showActive(f));
        // The window offers the lowest number of the day, 50. The check polls, since the value may
        // arrive only after the window is shown.
        QTRY_COMPARE(f->sedDefterNo->value(), 50);
        // Lowering the number is refused.
        {
            // The recorder lives in its own block, so the one created for the accepted run starts
            // with an empty record and the exact list comparisons hold.
            TRecordedInteraction recorded;
            f->sedDefterNo->setValue(49);
            QTest::mouseClick(f->btnUygula, Qt::LeftButton);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Girilen Reçete Defter Kayıt Numarası Bulunandan Küçük Olamaz.")});
            // Read from the table, this shows that 49 was not stored besides being warned about.
            QCOMPARE(no(a), 50);
        }
        // Raising it renumbers from there; the green one keeps its number.
        TRecordedInteraction recorded;
        // The answer has to be queued before the click, because the question is asked and answered
        // while mouseClick is still running.
        recorded.Record->Answers.push_back(mrYes);
        f->sedDefterNo->setValue(60);
        QTest::mouseClick(f->btnUygula, Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Uyarı|Reçete Defter Numaraları güncellenecektir. Onaylıyor musunuz ?")});
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Bilgi|Reçete Defter Numaraları Başarıyla Güncellendi.")});
        QCOMPARE(no(a), 60);
        QCOMPARE(no(yesil), 51);
        // 52 becomes 61 and not 62: the numbers are given one after another from 60, so the old
        // gap between 50 and 52 closes and the green prescription uses up none of them.
        QCOMPARE(no(b), 61);
        f->close();
    }

    // Clicks the merge button in three states: nobody chosen, the same patient on both sides, and
    // two different patients. The first two must end in a warning, the last must leave just the
    // main patient.
    void manualMergeWindow()
    {
        const int ana = hasta(QStringLiteral("Manuel"), QStringLiteral("80000000001"));
        const int kaynak = hasta(QStringLiteral("Manuel2"), QStringLiteral("80000000002"));
        auto *f = new TFManuelHastaBirlestir;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QVERIFY(showActive(f));
        {
            TRecordedInteraction recorded;
            QTest::mouseClick(f->btnBirlestir, Qt::LeftButton);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Hasta Secmelisiniz.")});
        }
        // Both fields get the same id on purpose. Treating this as an ordinary merge would remove
        // the source, which here is also the patient to keep, so the row count below matters as
        // much as the warning.
        f->sbeAnaHasta->ShowItemId(ana);
        f->sbeBirlestirilecekHasta->ShowItemId(ana);
        {
            TRecordedInteraction recorded;
            QTest::mouseClick(f->btnBirlestir, Qt::LeftButton);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Aynı hasta kendisiyle birleştirilemez.")});
            QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = $1"), {ana}).toInt(), 1);
        }
        f->sbeBirlestirilecekHasta->ShowItemId(kaynak);
        TRecordedInteraction recorded;
        QTest::mouseClick(f->btnBirlestir, Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Başarılı|Hasta Birleştirme Tamamlandı.")});
        // The merge removes the source patient's row, while the main patient's row stays exactly
        // once.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = $1"), {kaynak}).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = $1"), {ana}).toInt(), 1);
        f->close();
    }

    // The amounts follow the payment kind in use; what cash and card leave
    // is on account.
    void collectionAmounts_data()
    {
        // Each data row streams its values in this column order, and collectionAmounts fetches
        // them by the same names and types. The payment kind travels as an int and is cast back to
        // TDegisen there.
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<int>("degisen");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("beklenenNakit");
        QTest::addColumn<double>("beklenenKart");
        QTest::addColumn<double>("beklenenVeresiye");
        // amount 100, earlier debt 0
        QTest::newRow("discount with cash in use lowers cash") << 100.0 << 0.0 << int(TDegisen::Iskonto) << 10.0 << 90.0
                                                                << 0.0 << 0.0;
        // The discount comes off the card because the card is in use: 100 - 10 = 90, which leaves
        // 100 - 10 - 90 = 0 on account.
        QTest::newRow("discount with card in use lowers card") << 0.0 << 100.0 << int(TDegisen::Iskonto) << 10.0 << 0.0
                                                                << 90.0 << 0.0;
        // A typed cash amount is kept as it is and the rest moves: 100 - 40 = 60 on account.
        QTest::newRow("cash typed below: the rest on account") << 40.0 << 0.0 << int(TDegisen::Nakit) << 0.0 << 40.0
                                                                 << 0.0 << 60.0;
        // 100 - 80 - 30 = -10. The on-account amount is not cut off at zero, so collecting too
        // much stays visible as a negative value.
        QTest::newRow("cash and card above: negative on account") << 80.0 << 30.0 << int(TDegisen::KrediKarti) << 0.0
                                                                    << 80.0 << 30.0 << -10.0;
    }
    void collectionAmounts()
    {
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(int, degisen);
        QFETCH(double, iskonto);
        QFETCH(double, beklenenNakit);
        QFETCH(double, beklenenKart);
        QFETCH(double, beklenenVeresiye);
        TReceteTahsilatDegerleri d;
        // Only the amount, the two payments and the discount are set; the earlier debt keeps its
        // initial value, so it plays no part in these rows.
        d.Tutar = 100;
        d.Nakit = nakit;
        d.KrediKarti = kart;
        d.Iskonto = iskonto;
        // Hesapla changes d in place; its second argument says which field was edited last and so
        // decides which amount gives way.
        ReceteTahsilat::Hesapla(d, TDegisen(degisen));
        // QCOMPARE allows doubles a small relative difference, but that tolerance shrinks to
        // nothing against 0.0, so an expected zero has to come out exactly.
        QCOMPARE(d.Nakit, beklenenNakit);
        QCOMPARE(d.KrediKarti, beklenenKart);
        QCOMPARE(d.Veresiye, beklenenVeresiye);
    }

    void currentDebtTickedRaisesCash()
    {
        TReceteTahsilatDegerleri d;
        d.Tutar = 50;
        d.Nakit = 50;
        d.GuncelBorc = 30;
        // Ticking takes the current debt of 30 into the earlier debt and adds it to the cash in
        // use: 50 + 30 = 80, with nothing left on account.
        ReceteTahsilat::GuncelBorcOdensin(d, true);
        QCOMPARE(d.OncekiBorc, 30.0);
        QCOMPARE(d.Nakit, 80.0);
        QCOMPARE(d.Veresiye, 0.0);
        // Unticking has to undo exactly what ticking did, 80 - 30 = 50. Were the debt to stay in
        // the cash, ticking repeatedly would raise it each time.
        ReceteTahsilat::GuncelBorcOdensin(d, false);
        QCOMPARE(d.Nakit, 50.0);
        // Moves the whole amount on account. It comes after the unticking, so 50 moves and not 80.
        ReceteTahsilat::Veresiye(d);
        QCOMPARE(d.Veresiye, 50.0);
        QCOMPARE(d.Nakit, 0.0);
    }

    // Saving keeps the prescription collection's checks: the payer's
    // on-account permission and credit limit, more collected than due.
    void collectionChecks_data()
    {
        // cevap is the button that answers a question, kaydedildi whether the checks let the sale
        // through, and gorulen the exact text that must have been shown. An empty gorulen means
        // that no text about on-account permission may appear.
        QTest::addColumn<bool>("veresiyeIzni");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<QString>("gorulen");
        // 100 due with 20 in cash leaves 80 on account, which this patient is not allowed. The
        // refusal is an error message and not a question, so the queued yes does not change it.
        QTest::newRow("no on-account sales") << false << 0.0 << 20.0 << int(mrYes) << false
                                             << QStringLiteral("Hata|Bu cari karta ait veresiye satış yapamazsınız.\r\n"
                                                               "(cari kartında veresiye onaylanmamış)!");
        // 80 on account against a limit of 50 passes it by 80 - 50 = 30, the figure in the text.
        // The earlier debt is 0,00, so the excess comes from this sale alone.
        QTest::newRow("limit passed, no") << true << 50.0 << 20.0 << int(mrNo) << false
                                          << QStringLiteral("Onay|[ Tahsil Araç ] adlı carinin \r\nBorcu 0,00 TL ,\r\n"
                                                            "Kredi limiti 50,00 TL olup;\r\n\r\nBorcu kredi limitini "
                                                            "30,00 TL aşmaktadır!\r\nDevam etmek istiyor musunuz?");
        // The same amounts as the row before; the answer alone turns the refusal into a save.
        QTest::newRow("limit passed, yes") << true << 50.0 << 20.0 << int(mrYes) << true << QString();
        // 80 on account stays below the limit of 100, so no credit question is expected.
        QTest::newRow("within the limit") << true << 100.0 << 20.0 << int(mrYes) << true << QString();
        // 120 in cash for 100 due makes the on-account part -20. The patient has no on-account
        // permission either, yet the question about collecting too much is the one expected, since
        // nothing is being put on account.
        QTest::newRow("more than due, no") << false << 0.0 << 120.0 << int(mrNo) << false
                                           << QStringLiteral("Onay|Tahsil Edilmek İstenen Tutar Toplam Borçdan Fazladır! "
                                                             "Devam Etmek İstiyormusunuz?");
    }
    void collectionChecks()
    {
        QFETCH(bool, veresiyeIzni);
        QFETCH(double, limit);
        QFETCH(double, nakit);
        QFETCH(int, cevap);
        QFETCH(bool, kaydedildi);
        QFETCH(QString, gorulen);
        // The slot runs once for each data row, and a static keeps counting across those runs.
        // Each row therefore gets its own 11-digit number: 90000000001, 90000000002 and so on.
        static int n = 0;
        const int id = hasta(QStringLiteral("Tahsil"), QStringLiteral("9000000%1").arg(++n, 4, 10, QLatin1Char('0')));
        // Set by SQL after the patient is saved, and before GetHastaByID loads the patient into
        // the prescription below, so the checks see these values.
        yaz(QStringLiteral("UPDATE HASTA SET VERESIYE = $1, KREDI_LIMITI = $2 WHERE CARI_ID = $3"),
            {veresiyeIzni ? QStringLiteral("T") : QStringLiteral("F"), limit, id});
        TReceteService s;
        s.New(sftReceteliSatis, false);
        s.Entity()->SetHasta(s.GetHastaByID(id));
        // The amount the payer owes must agree with d.Tutar below, as the service and the
        // collection values describe the same sale.
        s.Entity()->SetEczOdenecekTutar(100);
        // Taken before the save, so a refused row can be shown to have added no prescription.
        const int once = deger(QStringLiteral("SELECT count(*) FROM RECETE")).toInt();
        TReceteTahsilatDegerleri d;
        d.Tutar = 100;
        d.Nakit = nakit;
        // Filled by hand because Hesapla is not called here: 80 for 20 in cash, -20 for 120.
        d.Veresiye = 100 - nakit;
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(cevap);
        bool sonuc = false;
        // Here a true result means that the checks let the sale through. An exception is accepted
        // just in the rows that expect a save; in a row that expects a refusal it fails the test
        // with its own text.
        try {
            sonuc = ReceteTahsilat::Kaydet(s, d);
        } catch (const Exception &e) {
            // A prescription without its lines may be refused by the save
            // itself; the checks came first.
            QVERIFY2(kaydedildi, qPrintable(e.Message()));
            sonuc = true;
        }
        QCOMPARE(sonuc, kaydedildi);
        // The refusals arrive in two ways, the missing permission as a message and the other two
        // as questions, so both lists are searched together.
        QStringList gorulenler = recorded.Record->Texts(QStringLiteral("message"))
            + recorded.Record->Texts(QStringLiteral("question"));
        // The filter is case sensitive and looks for "veresiye", which the credit limit question
        // does not contain. The row that answers that question with yes can therefore pass
        // although the question was shown.
        if (gorulen.isEmpty())
            QVERIFY2(gorulenler.filter(QStringLiteral("veresiye")).isEmpty(), qPrintable(gorulenler.join(u'\n')));
        else
            QVERIFY2(gorulenler.contains(gorulen), qPrintable(gorulenler.join(u'\n')));
        if (!kaydedildi)
            QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), once);
    }

    // Checks that each function key moves the whole amount to one payment kind and that the debt
    // tick follows the kind in use. The 75 due comes from the prescription and the 25 of debt from
    // the form parameters.
    void collectionDialogKeys()
    {
        TReceteService s;
        s.New(sftReceteliSatis, false);
        s.Entity()->SetEczOdenecekTutar(75);
        auto *f = new TFReceteSatisTahsilat;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // Parameters are set before show, so the dialog has them when it opens. The service
        // travels as a plain number holding its address, which is valid only while s lives; the
        // slot closes the dialog before s goes out of scope.
        TFRepoForm::SetFormParameters(f, {QStringLiteral("ReceteServicePointer"), QVariant::fromValue(quintptr(&s)),
                                          QStringLiteral("HastaAdi"), QStringLiteral("Ali Veli"),
                                          QStringLiteral("GuncelBorc"), 25.0});
        f->show();
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Reçete Satış Tahsilat"));
        QCOMPARE(f->lblHastaAdi->text(), QStringLiteral("Ali Veli"));
        f->cedNakitTahsilatTutari->setFocus();
        // Focus is given through the event loop, so the check waits for it before the keys are
        // sent.
        QTRY_VERIFY(f->cedNakitTahsilatTutari->hasFocus());
        // Nothing collected yet: all of it is on account.
        QCOMPARE(f->Degerler().Nakit, 0.0);
        QCOMPARE(f->Degerler().Veresiye, 75.0);
        // F4 puts all 75 on the card, F7 puts it on account and F5 turns it into cash. Each key
        // takes the amount away from the kind that held it before.
        QTest::keyClick(f->cedNakitTahsilatTutari, Qt::Key_F4);
        QCOMPARE(f->Degerler().KrediKarti, 75.0);
        QCOMPARE(f->Degerler().Nakit, 0.0);
        QTest::keyClick(f->cedNakitTahsilatTutari, Qt::Key_F7);
        QCOMPARE(f->Degerler().Veresiye, 75.0);
        QTest::keyClick(f->cedNakitTahsilatTutari, Qt::Key_F5);
        QCOMPARE(f->Degerler().Nakit, 75.0);
        // Cash is in use after F5, so the ticked debt is added there: 75 + 25 = 100. The field
        // with the total to pay has to rise with it.
        f->chkGuncelBorcOdensin->click();
        QCOMPARE(f->Degerler().OncekiBorc, 25.0);
        QCOMPARE(f->Degerler().Nakit, 100.0);
        QCOMPARE(f->cedHastaninOdeyecegiTutar->Value().toDouble(), 100.0);
        f->close();
    }

    // --- special prescription transfer ---------------------------------------------

    int urun(const QString &aBarkod, double aFiyat, double aKdv, int aReceteTipi = 1)
    {
        // The name is built from the last three digits of the barcode, so 8690000700011 becomes
        // "ÖZEL 011". The VAT rate and the prescription type are passed as extra columns.
        const int id = objeler.Urun(aBarkod, QStringLiteral("ÖZEL %1").arg(aBarkod.right(3)), 0,
                                    {{"KDV_ORANI", aKdv}, {"RECETE_TIPI", aReceteTipi}});
        // The price starts in 2020, well before the sales the slots make today, so it is already
        // in force for them.
        objeler.Fiyat(id, sfytSatis, at(2020, 1, 1), aFiyat);
        return id;
    }
    // A pack in stock of the product.
    int paket(int aStok, const QString &aBarkod, const QString &aSeri)
    {
        // The steps follow the ids: a document, its movement line, the serial, then the row that
        // ties serial and line together. Lot L1 and the expiry of 31 December 2030 are the same
        // values that kod writes into the code.
        const QDateTime t = at(2024, 1, 1);
        const int h = objeler.Hareket(objeler.Fis(11, t), aStok, 11, 1, 1, t);
        const int seri = objeler.Seri(aStok, aSeri, 1, 11, at(2030, 12, 31), QStringLiteral("L1"), {{"BARKOD", aBarkod}});
        objeler.SeriHareket(seri, h, 11, 1);
        return seri;
    }
    // Builds a GS1 data matrix text: 01 with the barcode padded to 14 digits, 21 with the serial,
    // 17 with the expiry as YYMMDD and 10 with the lot. A serial has no fixed length, so the group
    // separator 0x1D must end it; without it the expiry would be read as part of the serial. The
    // lot comes last and needs no separator.
    static QString kod(const QString &aBarkod, const QString &aSeri)
    {
        return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + QChar(0x1D) + QStringLiteral("17301231")
            + QStringLiteral("10L1");
    }

    void colourCaseUnitsKeepTheirVat()
    {
        const QString a = QStringLiteral("8690000700011"), b = QStringLiteral("8690000700028");
        const int kirmizi = urun(a, 40, 8, rtKirmiziReceteKapsaminda);
        const int diger = urun(b, 10, 18);
        paket(kirmizi, a, QStringLiteral("K-1"));
        paket(diger, b, QStringLiteral("D-1"));
        paket(diger, b, QStringLiteral("D-2"));
        const int h = hasta(QStringLiteral("Renkli"), QStringLiteral("81000000001"));
        // The invoice service works on this manager and the transfer on the invoice service, so
        // they are declared in this order and destroyed in reverse.
        kalmora::orm::ObjectManager m(*shared.connection);
        TFaturaService fatura(m);
        TOzelReceteAktarimi aktarim(fatura);
        TStok *stok = aktarim.ReceteService().FindStokByBarkod(a);
        // The colour is derived from the product's prescription type: a product under the red
        // prescription rule asks for rturKirmizi.
        QCOMPARE(TOzelReceteAktarimi::RenkliReceteTuru(stok), rturKirmizi);
        // A green prescription does not fit a red product, so the text names the colour needed.
        // The special kind in the next check gives no warning for the same product.
        QCOMPARE(TOzelReceteAktarimi::RenkUyarisi(rturYesil, stok),
                 stok->UrunAdi() + QStringLiteral(" Kırmızı Reçete kapsamındadır. Kırmızı Reçete ile verilmesi gerekir!"));
        QCOMPARE(TOzelReceteAktarimi::RenkUyarisi(rturOzel, stok), QString());
        QString mesaj;
        // Characters in front of the code are cut off: "xx" goes, the rest comes back unchanged,
        // separator included.
        QCOMPARE(TOzelReceteAktarimi::KodTemizle(QStringLiteral("xx") + kod(b, QStringLiteral("D-1")), {}, mesaj),
                 kod(b, QStringLiteral("D-1")));
        // The second argument lists the codes already entered; a code found among them is reported
        // through mesaj.
        TOzelReceteAktarimi::KodTemizle(kod(b, QStringLiteral("D-1")), {kod(b, QStringLiteral("D-1"))}, mesaj);
        QCOMPARE(mesaj, QStringLiteral("İlaç daha önceden girilmiş!"));

        TOzelReceteBilgisi bilgi;
        bilgi.Hasta = aktarim.ReceteService().GetHastaByID(h);
        bilgi.ReceteTuru = rturKirmizi;
        bilgi.ReceteTarihi = bilgi.AlisTarihi = QDateTime::currentDateTime();
        bilgi.RecStok = stok;
        bilgi.RRKarekod = kod(a, QStringLiteral("K-1"));
        // K-1 is given twice, as RRKarekod and again at the end of this list. Three barcodes are
        // expected back and not four, so the same pack must count once.
        bilgi.Karekodlar = {kod(b, QStringLiteral("D-1")), kod(b, QStringLiteral("D-2")), kod(a, QStringLiteral("K-1"))};
        QStringList barkodlar;
        const int id = aktarim.Aktar(bilgi, &barkodlar);
        QVERIFY(id > 0);
        QCOMPARE(barkodlar.size(), 3);
        QCOMPARE(deger(QStringLiteral("SELECT RECETE_TURU FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(), int(rturKirmizi));
        // The products have different rates, 8 and 18, so a single rate applied to the whole
        // prescription would show up in this check or in the one on the other product.
        QCOMPARE(deger(QStringLiteral("SELECT KDV_ORANI FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"),
                       {id, kirmizi}).toDouble(), 8.0);
        // The list's units gather on one line at their own VAT rate.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"),
                       {id, diger}).toInt(), 1);
        // D-1 and D-2 are two packs of one product, so they make one line with quantity 2 instead
        // of two lines.
        QCOMPARE(deger(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"),
                       {id, diger}).toDouble(), 2.0);
        QCOMPARE(deger(QStringLiteral("SELECT KDV_ORANI FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"),
                       {id, diger}).toDouble(), 18.0);
        // Each pack sold must have changed its state, those from the list as well as the red one.
        // The same column still reads 1 for a pack whose transfer failed in
        // colouredTransferOpensTheScreenOnlyAfterASave.
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO IN ('K-1', 'D-1', 'D-2') AND "
                                      "SON_DURUMU = 2")).toInt(), 3);
    }

    // Moves one of a sale's two lines to a prescription, first with a forced failure and then for
    // real. The failing run must leave the sale, the prescriptions and the pack as they were, and
    // the second run starts from that same sale.
    void retailLinesMoveInOneTransaction()
    {
        const QString a = QStringLiteral("8690000700035"), b = QStringLiteral("8690000700042");
        const int u1 = urun(a, 20, 10);
        const int u2 = urun(b, 30, 10);
        const int h = hasta(QStringLiteral("Perakende"), QStringLiteral("81000000002"));
        const QDateTime simdi = QDateTime::currentDateTime();
        const int satis = objeler.Fis(2, simdi);
        // The invoice row carries the id of the sale document, and that id is what goes into
        // FaturaId below.
        w->insert(QStringLiteral("FATURA"), {{"STOK_FIS_ID", satis}});
        const int satir1 = objeler.Hareket(satis, u1, 2, 2, 1, simdi, false, 0, 20);
        const int satir2 = objeler.Hareket(satis, u2, 2, 2, 1, simdi, false, 0, 30);
        yaz(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = FIYAT, KDV_ORANI = 10 WHERE STOK_FIS_ID = $1"), {satis});
        // The pack hangs on the first line, the one to be moved, so its link shows which line it
        // belongs to after each run.
        const int seri = objeler.Seri(u1, QStringLiteral("P-1"), 2, 2, at(2030, 12, 31), QStringLiteral("L1"), {{"BARKOD", a}});
        objeler.SeriHareket(seri, satir1, 2, 2);
        const auto satirlar = [&] {
            return deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {satis}).toInt();
        };
        const auto receteler = [&] { return deger(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(); };
        // Builds the request anew for each run and loads the patient through that run's own
        // transfer, as each run has its own object manager. Naming satir1 alone leaves the second
        // line in the sale.
        const auto bilgi = [&](TOzelReceteAktarimi &aAktarim) {
            TOzelReceteBilgisi b;
            b.Hasta = aAktarim.ReceteService().GetHastaByID(h);
            b.ReceteTarihi = b.AlisTarihi = QDateTime::currentDateTime();
            b.FaturaId = satis;
            b.StokHareketIdleri = {satir1};
            return b;
        };
        // A failure while the pack moves keeps the sale and stores nothing.
        {
            const int once = receteler();
            // The trigger raises when the pack's movement is switched to type 3, in the middle of
            // the transfer. Whatever the transfer has written by then has to be rolled back with
            // it.
            yaz(QStringLiteral("CREATE OR REPLACE FUNCTION test_ozel_hata() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'test: taşınamadı'; END $$ LANGUAGE plpgsql"));
            yaz(QStringLiteral("CREATE TRIGGER test_ozel_hata BEFORE UPDATE ON SERI_MIAD_HAREKET FOR EACH ROW "
                               "WHEN (NEW.HAREKET_FIS_TIPI = 3) EXECUTE FUNCTION test_ozel_hata()"));
            // Drops the trigger even when a check leaves the block early. Left in place, it would
            // make the real transfer below fail as well.
            const auto kaldir = qScopeGuard([this] { yaz(QStringLiteral("DROP TRIGGER IF EXISTS test_ozel_hata ON SERI_MIAD_HAREKET")); });
            kalmora::orm::ObjectManager m(*shared.connection);
            TFaturaService fatura(m);
            TOzelReceteAktarimi aktarim(fatura);
            try {
                // Returning an id at all is the failure here, so QFAIL reports it; the expected
                // path goes through the catch.
                const int r = aktarim.Aktar(bilgi(aktarim));
                QFAIL(qPrintable(QStringLiteral("stored %1").arg(r)));
            } catch (const std::exception &) {
            }
            // Together these checks show a full rollback: no new prescription, both lines still in
            // the sale and the pack still tied to the first one.
            QCOMPARE(receteler(), once);
            QCOMPARE(satirlar(), 2);
            QCOMPARE(deger(QStringLiteral("SELECT STOK_HAREKET_ID FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1"), {seri})
                         .toInt(), satir1);
        }
        // A new manager, so nothing the failed run held in memory reaches the real one.
        kalmora::orm::ObjectManager m(*shared.connection);
        TFaturaService fatura(m);
        TOzelReceteAktarimi aktarim(fatura);
        const int id = aktarim.Aktar(bilgi(aktarim));
        QVERIFY(id > 0);
        // The sale goes from two lines to one, and the next check shows that the remaining one is
        // satir2.
        QCOMPARE(satirlar(), 1);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE ID = $1"), {satir2}).toInt(), 1);
        // Looked up under the new prescription's id, so the check holds whether the line was moved
        // or written anew; the pack must point to it either way.
        const int yeniSatir = deger(QStringLiteral("SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}).toInt();
        QCOMPARE(deger(QStringLiteral("SELECT STOK_HAREKET_ID FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1"), {seri})
                     .toInt(), yeniSatir);
        QCOMPARE(deger(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seri}).toInt(), 3);
        // The total counts the moved line at 20; the 30 of the other line stays with the sale.
        QCOMPARE(deger(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {id}).toDouble(), 20.0);
    }

    // The coloured system's screen opens only for a prescription that was
    // stored; a failed transfer shows its error and opens nothing.
    void colouredTransferOpensTheScreenOnlyAfterASave()
    {
        const QString a = QStringLiteral("8690000700059");
        const int kirmizi = urun(a, 40, 8, rtKirmiziReceteKapsaminda);
        paket(kirmizi, a, QStringLiteral("R-1"));
        const int h = hasta(QStringLiteral("Sistem"), QStringLiteral("82000000001"));
        {
            // The one diagnosis stored by these slots; the combo box count of 1 and the choice of
            // index 0 further down rely on it.
            TTaniService tanilar;
            tanilar.New();
            tanilar.Entity()->SetKod(QStringLiteral("I10"));
            tanilar.Entity()->SetAciklama(QStringLiteral("Esansiyel hipertansiyon"));
            tanilar.Save();
        }
        int acilis = 0;
        TFormParameters parametreler;
        // Takes the place of the real screen: it counts the openings and keeps the parameters. The
        // lambda writes to locals by reference, and these are declared before kayit, so they
        // outlive the registration.
        THookRegistration kayit = TWindowRegistry::Instance().Install(
            QStringLiteral("TFReceteAktarim"),
            [&](QWidget *, const TFormParameters &aParametreler) {
                ++acilis;
                parametreler = aParametreler;
                // This w is a plain widget that hides the member of the same name. It closes
                // itself on the next turn of the event loop, so a caller waiting for the screen is
                // not held up.
                auto w = std::make_unique<QWidget>();
                QTimer::singleShot(0, w.get(), &QWidget::close);
                return w;
            },
            {});
        kalmora::orm::ObjectManager m(*shared.connection);
        TFaturaService fatura(m);
        const auto ac = [&] {
            auto *f = new TFOzelRecete;
            f->setAttribute(Qt::WA_DeleteOnClose);
            // The invoice service is handed over as an address in a number, so fatura has to
            // outlive the form.
            TFRepoForm::SetFormParameters(f, {QStringLiteral("faturaServicePointer"), QVariant::fromValue(quintptr(&fatura)),
                                              QStringLiteral("HastaId"), h, QStringLiteral("RecStokId"), kirmizi,
                                              QStringLiteral("RRKarekod"), kod(a, QStringLiteral("R-1")),
                                              QStringLiteral("RenkliReceteGonderim"), true});
            f->show();
            return f;
        };
        auto *f = ac();
        QVERIFY(showActive(f));
        // The colour in the title follows from the product passed in, not from a parameter of its
        // own.
        QCOMPARE(f->windowTitle(), QStringLiteral("Kırmızı Reçeteye Aktar"));
        QCOMPARE(f->edtTCNo->text(), QStringLiteral("82000000001"));
        // Ticking the group switches the plain transfer button off, which leaves saving together
        // with sending to the coloured system.
        f->gbxRRAktarim->setChecked(true);
        QVERIFY(!f->btnAktar->isEnabled());
        QCOMPARE(f->lcbTani->count(), 1);
        f->lcbTani->setCurrentIndex(0);
        {
            TRecordedInteraction recorded;
            QTest::mouseClick(f->btnKaydetRenkliReceteSistemineAktar, Qt::LeftButton);
            // The recorded text starts with the bar because this message has an empty title; the
            // other texts have their title in front of it.
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("|Protokol No boş geçilemez")});
        }
        f->edtProtokolNo->setText(QStringLiteral("P-77"));
        // The save fails: nothing is opened.
        yaz(QStringLiteral("CREATE OR REPLACE FUNCTION test_recete_hata() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'test: reçete saklanamadı'; END $$ LANGUAGE plpgsql"));
        // Makes the insert of the prescription itself fail, after the form's own checks have
        // passed.
        yaz(QStringLiteral("CREATE TRIGGER test_recete_hata BEFORE INSERT ON RECETE FOR EACH ROW "
                           "EXECUTE FUNCTION test_recete_hata()"));
        {
            // Removes the trigger at the end of the block, also after a failed check, so the next
            // click can save.
            const auto kaldir = qScopeGuard([this] { yaz(QStringLiteral("DROP TRIGGER IF EXISTS test_recete_hata ON RECETE")); });
            TRecordedInteraction recorded;
            QTest::mouseClick(f->btnKaydetRenkliReceteSistemineAktar, Qt::LeftButton);
            QVERIFY2(recorded.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("reçete saklanamadı")),
                     qPrintable(recorded.Record->Texts(QStringLiteral("message")).join(u'\n')));
            // A failed save must not open the screen, and the form stays open so that the user can
            // try again with the data already entered.
            QCOMPARE(acilis, 0);
            QVERIFY(f->isVisible());
        }
        // The pack still has its state from before the sale, so the failed save left the stock
        // untouched too.
        QCOMPARE(deger(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = 'R-1'")).toInt(), 1);
        // Stored: the screen opens once with the prescription's data.
        QPointer<TFOzelRecete> kapanan(f);
        QTest::mouseClick(f->btnKaydetRenkliReceteSistemineAktar, Qt::LeftButton);
        QCOMPARE(acilis, 1);
        // The form deletes itself on closing, so f may dangle here. The QPointer turns null in
        // that case, and either a deleted or a hidden form counts as closed.
        QTRY_VERIFY(!kapanan || !kapanan->isVisible());
        QVariantMap p;
        // The parameters arrive as name and value pairs; a map lets the checks find them by name
        // whatever their order. Inside this loop deger is the value and hides the reading helper.
        for (const auto &[ad, deger] : parametreler)
            p.insert(ad, deger);
        QCOMPARE(p.value(QStringLiteral("ReceteAktarimTipi")).toInt(), 6);
        QCOMPARE(p.value(QStringLiteral("ProtokolNo")).toString(), QStringLiteral("P-77"));
        QCOMPARE(p.value(QStringLiteral("TaniKodu")).toString(), QStringLiteral("I10"));
        QCOMPARE(deger(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = 'R-1'")).toInt(), 2);
    }

    // Stolen prescription serials: a row needs its serial and no code, a
    // serial is there once, rows are never deleted.
    void stolenPrescriptionRegister()
    {
        // The delete right is granted as well, so the hidden delete button below is a rule of the
        // window and not the effect of a missing right.
        QList<QPair<QString, bool>> haklar;
        for (const char *a : {"yeni", "düzelt", "sil", "görüntüle"})
            haklar.append({QStringLiteral("tanımlar.çalıntıreçeteler.") + QString::fromUtf8(a), true});
        fixture::SetRights(haklar);
        // On the stack this time: the window is not set to delete itself on close, so it ends with
        // the slot.
        TFCalintiRecete list;
        QVERIFY(showActive(&list));
        QCOMPARE(list.windowTitle(), QStringLiteral("Çalıntı Reçete Tanımları"));
        QVERIFY(!list.btnDelete()->isVisible());
        kalmora::ui::TGridModel *m = list.BrowseGridModel();
        // The serial is kept in the general description column under its own heading, which is why
        // the SQL checks look for it in GRUP.ACIKLAMA.
        const int c = m->FindColumn(QStringLiteral("Aciklama"));
        QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Reçete Seri Numarası"));
        // Adds a row the way a user would and returns whether it was accepted. After a refusal the
        // row is still being edited, so the caller has to cancel it before adding another.
        const auto ekle = [&](const QString &aSeri) {
            list.PressNew();
            m->SetValue(m->FindColumn(QStringLiteral("Aciklama")), aSeri);
            return list.PostRow();
        };
        QVERIFY(ekle(QStringLiteral("2A-123456")));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM GRUP WHERE ACIKLAMA = '2A-123456'")).toInt(), 1);
        // The first value repeats the serial just stored and the second is empty; each must be
        // refused with a single error message.
        for (const QString &seri : {QStringLiteral("2A-123456"), QString()}) {
            TRecordedInteraction recorded;
            QVERIFY(!ekle(seri));
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).size(), 1);
            QVERIFY(recorded.Record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Hata|")));
            list.CancelRow();
        }
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM GRUP WHERE ACIKLAMA = '2A-123456'")).toInt(), 1);
    }

    // The automatic merge waits until no two patients share a number: the
    // list is shown, and while it still has rows the run counts as cancelled.
    void automaticMergeCommand()
    {
        const int a = hasta(QStringLiteral("Otomatik"), QStringLiteral("83000000001"));
        const int b = hasta(QStringLiteral("Otomatik2"), QStringLiteral("83000000002"));
        // The shared number is written by SQL, past the patient service, after both patients were
        // saved with numbers of their own.
        yaz(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '83000000001' WHERE CARI_ID = $1"), {b});
        QString gosterilen;
        // Stays at -1 when the list is not found, which a count of zero rows could not be told
        // apart from.
        int satir = -1;
        TDialogAnswers dialogs;
        // Registered before the merge starts, because the list opens inside that call and the
        // callback has to read and close it there.
        dialogs.expectWindow<TFAyniKimlikNumaraliHastalar>(QStringLiteral("Aynı TC Kimlik Numarasına Sahip Hastalar"),
                                                           [&](QWidget *aPencere) {
            gosterilen = aPencere->windowTitle();
            // The window handed over may be the list itself or a frame around it, so its children
            // are searched when the cast fails.
            auto *liste = qobject_cast<TFAyniKimlikNumaraliHastalar *>(aPencere);
            if (!liste)
                liste = aPencere->findChild<TFAyniKimlikNumaraliHastalar *>();
            if (liste) {
                // Refreshes the list without changing the data, so the two patients sharing the
                // number are still there when the window closes, and the run ends as cancelled.
                liste->btnGuncelleClick();
                satir = liste->Rows()->rowCount();
            }
            aPencere->close();
        });
        {
            TRecordedInteraction recorded;
            recorded.Record->Answers.push_back(mrYes);
            HastaBirlestirme::OtomatikHastaBirlestir(nullptr);
            QCOMPARE(gosterilen, QStringLiteral("Aynı TC Kimlik Numarasına Sahip Hastalar"));
            QCOMPARE(satir, 2);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Bilgi|İşlem İptal Edildi!")});
        }
        // Put right: the run goes, nothing of that name to merge.
        yaz(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '83000000002' WHERE CARI_ID = $1"), {b});
        yaz(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '' WHERE TC_KIMLIK_NO = '50000000001'"));
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        // The number of patients merged depends on what the earlier slots left behind, so the
        // checks ask for no exact figure: the count must not grow, and the message is compared up
        // to where its number begins.
        const int once = deger(QStringLiteral("SELECT count(*) FROM HASTA")).toInt();
        HastaBirlestirme::OtomatikHastaBirlestir(nullptr);
        const QStringList mesajlar = recorded.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().startsWith(QStringLiteral("Bilgi|Hasta Birleştirme Tamamlandı!\r\nBirleştirilen Hasta Sayısı : ")),
                 qPrintable(mesajlar.first()));
        QVERIFY(deger(QStringLiteral("SELECT count(*) FROM HASTA")).toInt() <= once);
        Q_UNUSED(a);
    }
};

// Supplies a main with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestReceteAraclari)
#include "tst_recetearaclari.moc"
