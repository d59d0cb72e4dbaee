// The price check's "Yazdır" through the real preview and the shipped
// design: the lines reach a PDF with their names and prices.

#include "data/KullaniciService.h"
#include "db/RaporTasarimService.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/RaporPencereleri.h"
#include "stock/forms/FFiyatGor.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

// Scans one priced product into the price check form, presses its print button and reads the text
// back from the PDF that the preview saved. The product, its price, the active user and the
// shipped design are stored before the form is created. A timer works the preview, and TDosyaSecen
// answers its save dialog.
class TestFiyatGorYazdir : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    THookRegistrations m_pencereler;
    stockfx::StockDb d;

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        kalmora::orm::ObjectManager setup(*m_db.connection);
        TRol *rol = fixture::NewRol(setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
        TKullanici *k = fixture::NewKullanici(setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol);
        TKullaniciService service;
        TAppManager::GetInstance().SetAktifKullanici(service.GetById(k->Id()));
        const int urun = d.Urun(QStringLiteral("8690000000005"), QStringLiteral("İYOT ÇÖZELTİSİ"));
        // The price starts a day back, so it is already in force when the barcode is scanned.
        d.Fiyat(urun, sfytSatis, QDateTime::currentDateTime().addDays(-1), 1234.5);
        QFile shipped(QStringLiteral(":/db/stored/mxsDokumler/TFFiyatGor.Varsayılan"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        TRaporTasarimService tasarimlar;
        tasarimlar.SetRaporTasarim(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan"), shipped.readAll());
        m_pencereler = RaporPencereleri::Register();
    }
    void cleanupTestCase()
    {
        // Registrations and windows go before the database closes, so no form is left open over a
        // closed connection.
        m_pencereler.Reset();
        closeShownWindows();
        m_db.Close();
    }

    void printsToPdf()
    {
        QTemporaryDir dir;
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = dir.filePath(QStringLiteral("fiyat.pdf"));
        // The scope takes over the interaction, while record stays shared with the test, so the
        // helper can read the messages.
        Tools::TInteractionScope scope(std::move(interaction));
        auto form = std::make_unique<TFFiyatGor>();
        QVERIFY(showActive(form.get()));
        QVERIFY(form->btnYazdir()->isEnabled());
        scan(form->edtBarkod(), QStringLiteral("8690000000005"));
        QCOMPARE(form->Satirlar()->rowCount(), 1);
        QString failure;
    // Has to be armed before the click: the preview runs modally inside click(), and only a timer
    // can press its buttons.
    onizlemeyiPdfKaydet(this, record, failure);
        form->btnYazdir()->click();
        QCOMPARE(failure, QString());
        const QString text = kalmora::test::pdfMetni(dir.filePath(QStringLiteral("fiyat.pdf")));
        QVERIFY(!text.isEmpty());
        // The stored 1234.5 must appear with a point for thousands, a decimal comma and two
        // decimals.
        QVERIFY2(text.contains(QStringLiteral("İYOT ÇÖZELTİSİ")) && text.contains(QStringLiteral("1.234,50 ₺")), qPrintable(text));
    }
};

QTEST_MAIN(TestFiyatGorYazdir)
#include "tst_fiyatgoryazdir.moc"
