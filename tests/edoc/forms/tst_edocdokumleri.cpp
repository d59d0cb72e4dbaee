// The issued-invoice printouts through the real preview, to a PDF: the
// print dialog in its shipped design (its total spelled out as typed), the
// institution-invoice list in its design.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "data/AppManager.h"
#include "data/KullaniciService.h"
#include "db/RaporTasarimService.h"
#include "edoc/forms/FFaturaYazdir.h"
#include "edoc/forms/FKesilenFaturalar.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/RaporPencereleri.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace edocfx;
using namespace kalmora::test;

// Drives two invoice windows from opening to finished output. Each PDF test installs an
// interaction that names a file in a temporary directory, opens the window, arms
// onizlemeyiPdfKaydet, triggers the print action and searches the text of the resulting PDF. The
// other tests cover what happens to a design when it is deleted or chosen. They all rely on the
// designs and window registrations that initTestCase puts in place, and they share one database,
// so what one test stores is there for the next.
class TestEdocDokumleri : public QObject {
    Q_OBJECT

    EdocDb d;
    // Held as a member so the preview windows stay registered from initTestCase until
    // cleanupTestCase resets them.
    THookRegistrations m_pencereler;

    // Copies a shipped design from the resources into the design store. Section and name are
    // joined with a dot, so TFFaturaYazdir and Varsayılan give
    // ":/db/stored/mxsDokumler/TFFaturaYazdir.Varsayılan". Both are also the key it is stored
    // under, so they must match what the windows and the tests look up. A failed QVERIFY leaves
    // this helper only, though the failure still counts for initTestCase.
    void Tasarim(const QString &aBolum, const QString &aAdi)
    {
        QFile f(QStringLiteral(":/db/stored/mxsDokumler/") + aBolum + QLatin1Char('.') + aAdi);
        QVERIFY(f.open(QIODevice::ReadOnly));
        TRaporTasarimService().SetRaporTasarim(aBolum, aAdi, f.readAll());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database has to be open first, because Tasarim writes through the design service.
        d.OpenEdoc();
        Tasarim(QStringLiteral("TFFaturaYazdir"), QStringLiteral("Varsayılan"));
        Tasarim(QStringLiteral("TFFaturaYazdir"), QStringLiteral("Sgk Tasarımı (Varsayılan)"));
        Tasarim(QStringLiteral("TFKesilenFaturalar"), QStringLiteral("Varsayılan"));
        m_pencereler = RaporPencereleri::Register();
    }
    void cleanupTestCase()
    {
        m_pencereler.Reset();
        // Windows still on screen are closed before the database they were opened on.
        closeShownWindows();
        d.CloseShared();
    }

    void faturaYazdirToPdf()
    {
        QTemporaryDir dir;
        auto record = std::make_shared<TInteractionRecord>();
        // The interaction is moved into the scope below, so the test keeps its own shared pointer
        // to the record for onizlemeyiPdfKaydet.
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = dir.filePath(QStringLiteral("fatura.pdf"));
        // Declared before the form, so the form is destroyed first, while this interaction is
        // still installed; the directory outlives both.
        Tools::TInteractionScope scope(std::move(interaction));
        auto f = TFRepoForm::CreateAndSetupForm<TFFaturaYazdir>(nullptr, {});
        QVERIFY(showActive(f.get()));
        QCOMPARE(f->windowTitle(), QStringLiteral("Fatura Yazdır"));
        QCOMPARE(f->cbxTasarim->currentText(), QStringLiteral("Varsayılan"));
        QVERIFY(f->MemBaslik->toPlainText().startsWith(QStringLiteral("T.C. SOSYAL GÜVENLIK KURUMU BASKANLIGI")));
        // The total is taken as the last row, and the object name check catches a change in the
        // order of the rows.
        TNorvik_cxCurrencyEdit *toplam = f->Satirlar.last();
        QCOMPARE(toplam->objectName(), QStringLiteral("edtRowToplamOdenecekTutar"));
        toplam->setFocus();
        // Selecting everything makes the typed amount replace the present content instead of being
        // added to it.
        toplam->selectAll();
        QTest::keyClicks(toplam, QStringLiteral("1234,5"));
        // Checked while the box still has the focus, so the words must follow the typing itself
        // and not wait for the box to be left.
        QVERIFY(f->edtYazi->text().contains(QStringLiteral("Bin")));
        f->edtFaturaNo->setText(QStringLiteral("SGK2027000000001"));
        QString failure;
        // Armed before the trigger; failure is passed in as a variable and read once the trigger
        // has returned. The PDF is read right after that, so printing must be complete by then.
        onizlemeyiPdfKaydet(this, record, failure);
        f->btnYazdir->trigger();
        QCOMPARE(failure, QString());
        const QString text = kalmora::test::pdfMetni(dir.filePath(QStringLiteral("fatura.pdf")));
        // The amount typed as 1234,5 must print as 1.234,50, with a thousands dot and two
        // decimals.
        QVERIFY2(text.contains(QStringLiteral("SGK2027000000001")) && text.contains(QStringLiteral("1.234,50"))
                     && text.contains(QStringLiteral("Toplam Ödenecek Tutar")),
                 qPrintable(text));
        // The box is back at the mode's default design.
        QCOMPARE(f->cbxTasarim->currentText(), QStringLiteral("Varsayılan"));
    }

    // Each expected message is the title and the text joined by a bar.
    void designDeleteRefusesDefaults_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("empty") << "" << "Hata|Bir tasarım seçiniz!";
        QTest::newRow("default") << "Varsayılan" << "Hata|Varsayılan Tasarımı Silemezsiniz!";
        QTest::newRow("SGK default") << "Sgk Tasarımı (Varsayılan)" << "Hata|Varsayılan Tasarımı Silemezsiniz!";
    }
    void designDeleteRefusesDefaults()
    {
        QFETCH(QString, ad);
        QFETCH(QString, mesaj);
        auto f = TFRepoForm::CreateAndSetupForm<TFFaturaYazdir>(nullptr, {});
        QVERIFY(showActive(f.get()));
        f->cbxTasarim->setCurrentText(ad);
        // Installed after the window is shown, so only messages from the delete action are
        // recorded. The comparison with a one-item list also fails on a second message.
        TRecordedInteraction recorded;
        f->btnTasarimSil->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{mesaj});
        QVERIFY(TRaporTasarimService().GetByAdi(QStringLiteral("TFFaturaYazdir"), QStringLiteral("Varsayılan")));
    }

    void chosenDesignKeptForUser()
    {
        const TKullanici *k = fixture::AktifKalfa(*d.manager);
        // The SGK design comes first because the box opens on Varsayılan, so the first pass needs
        // a real change. The second pass then shows that a stored choice can be replaced.
        for (const QString ad : {QStringLiteral("Sgk Tasarımı (Varsayılan)"), QStringLiteral("Varsayılan")}) {
            {
                auto f = TFRepoForm::CreateAndSetupForm<TFFaturaYazdir>(nullptr, {});
                QVERIFY(showActive(f.get()));
                f->cbxTasarim->setCurrentText(ad);
            }
            // The inner block has destroyed the form by now, so the setting is read after the
            // window is gone, through a service created for this pass.
            TKullaniciService kullanicilar;
            TKullanici *okunan = kullanicilar.GetById(k->Id());
            QVERIFY(okunan);
            QCOMPARE(okunan->GetAyarAsString(QStringLiteral("TFFaturaYazdir")), ad);
        }
        // Clears the active user set for this test, so the next one does not run under it.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
    }

    void kesilenFaturaListesiToPdf()
    {
        auto o = d.Yeni();
        o.s->New(rftipKurum, rfktipSgk);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.kurumId));
        // The test sets no date on the list, so an invoice of today has to be among those it shows
        // by default.
        o.s->Entity()->SetTarih(QDateTime(QDate::currentDate(), QTime(0, 0)));
        o.s->Entity()->SetNetTutar(1234.5);
        o.s->Entity()->SetDokumNo(QStringLiteral("DÖKÜM-9"));
        o.s->Save();
        QTemporaryDir dir;
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = dir.filePath(QStringLiteral("liste.pdf"));
        Tools::TInteractionScope scope(std::move(interaction));
        auto f = TFRepoForm::CreateAndSetupForm<TFKesilenFaturalar>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(f.get()));
        // Picks the same institution the invoice was saved for; the refresh below must then find
        // it.
        f->sbeKurumKartID->ShowItemId(d.kurumId);
        f->btnYenile->trigger();
        // A minimum, not an exact count, so further invoices of this institution do not break the
        // test.
        QVERIFY(f->BrowseGridModel()->rowCount() >= 1);
        QString failure;
        onizlemeyiPdfKaydet(this, record, failure);
        f->btnPrint()->trigger();
        QCOMPARE(failure, QString());
        const QString text = kalmora::test::pdfMetni(dir.filePath(QStringLiteral("liste.pdf")));
        QVERIFY2(text.contains(QStringLiteral("DÖKÜM-9")) && text.contains(QStringLiteral("1.234,50"))
                     && text.contains(QStringLiteral("Kesilen Fatura Listesi")),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestEdocDokumleri)
#include "tst_edocdokumleri.moc"
