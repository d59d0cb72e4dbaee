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
#include "prescription/forms/FManuelHastaBirlestir.h"
#include "prescription/forms/FReceteDefterNoDuzenle.h"
#include "prescription/forms/FReceteSatisTahsilat.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

using namespace kalmora::test;
using ReceteTahsilat::TDegisen;

class TestReceteAraclari : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    stockfx::StockDb objeler; // the objects scripts (balances) on the shared database
    std::unique_ptr<RowWriter> w;
    int nextId = 700000;

    QVariant deger(const QString &sql, const QVariantList &p = {}) { return scalar(shared.db, sql, p); }
    void yaz(const QString &sql, const QVariantList &p = {}) { exec(shared.db, sql, p); }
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
    void initTestCase()
    {
        shared.Open();
        objeler.OpenOn(shared.db);
        w = std::make_unique<RowWriter>(shared.db);
        w->insert(QStringLiteral("KAYIT_NUMARASI"), {{"ID", ++nextId}, {"ANAHTAR", QStringLiteral("THasta")},
                                                     {"ON_EK", QStringLiteral("H")}, {"TOPLAM_UZUNLUK", 6},
                                                     {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        fixture::SetRights({{QStringLiteral("tanımlar.hastatanımları.yeni"), true},
                            {QStringLiteral("tanımlar.hastatanımları.düzelt"), true},
                            {QStringLiteral("tanımlar.hastatanımları.sil"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.günceltarih.yeni"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.günceltarih.düzelt"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.yeni"), true},
                            {QStringLiteral("satışlar.reçetelisatışlar.düzelt"), true}});
    }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase()
    {
        w.reset();
        objeler.Close();
        shared.Close();
    }

    void renumberingWindow()
    {
        const QDate gun = QDate::currentDate();
        const int a = recete(gun, 50);
        const int yesil = recete(gun, 51, rturYesil);
        const int b = recete(gun, 52);
        auto *f = new TFReceteDefterNoDuzenle;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QVERIFY(showActive(f));
        QTRY_COMPARE(f->sedDefterNo->value(), 50);
        // Lowering the number is refused.
        {
            TRecordedInteraction recorded;
            f->sedDefterNo->setValue(49);
            QTest::mouseClick(f->btnUygula, Qt::LeftButton);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Girilen Reçete Defter Kayıt Numarası Bulunandan Küçük Olamaz.")});
            QCOMPARE(no(a), 50);
        }
        // Raising it renumbers from there; the green one keeps its number.
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        f->sedDefterNo->setValue(60);
        QTest::mouseClick(f->btnUygula, Qt::LeftButton);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Uyarı|Reçete Defter Numaraları güncellenecektir. Onaylıyor musunuz ?")});
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Bilgi|Reçete Defter Numaraları Başarıyla Güncellendi.")});
        QCOMPARE(no(a), 60);
        QCOMPARE(no(yesil), 51);
        QCOMPARE(no(b), 61);
        f->close();
    }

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
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = $1"), {kaynak}).toInt(), 0);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = $1"), {ana}).toInt(), 1);
        f->close();
    }

    // The amounts follow the payment kind in use; what cash and card leave
    // is on account.
    void collectionAmounts_data()
    {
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
        QTest::newRow("discount with card in use lowers card") << 0.0 << 100.0 << int(TDegisen::Iskonto) << 10.0 << 0.0
                                                                << 90.0 << 0.0;
        QTest::newRow("cash typed below: the rest on account") << 40.0 << 0.0 << int(TDegisen::Nakit) << 0.0 << 40.0
                                                                 << 0.0 << 60.0;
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
        d.Tutar = 100;
        d.Nakit = nakit;
        d.KrediKarti = kart;
        d.Iskonto = iskonto;
        ReceteTahsilat::Hesapla(d, TDegisen(degisen));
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
        ReceteTahsilat::GuncelBorcOdensin(d, true);
        QCOMPARE(d.OncekiBorc, 30.0);
        QCOMPARE(d.Nakit, 80.0);
        QCOMPARE(d.Veresiye, 0.0);
        ReceteTahsilat::GuncelBorcOdensin(d, false);
        QCOMPARE(d.Nakit, 50.0);
        ReceteTahsilat::Veresiye(d);
        QCOMPARE(d.Veresiye, 50.0);
        QCOMPARE(d.Nakit, 0.0);
    }

    // Saving keeps the prescription collection's checks: the payer's
    // on-account permission and credit limit, more collected than due.
    void collectionChecks_data()
    {
        QTest::addColumn<bool>("veresiyeIzni");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<QString>("gorulen");
        QTest::newRow("no on-account sales") << false << 0.0 << 20.0 << int(mrYes) << false
                                             << QStringLiteral("Hata|Bu cari karta ait veresiye satış yapamazsınız.\r\n"
                                                               "(cari kartında veresiye onaylanmamış)!");
        QTest::newRow("limit passed, no") << true << 50.0 << 20.0 << int(mrNo) << false
                                          << QStringLiteral("Onay|[ Tahsil Araç ] adlı carinin \r\nBorcu 0.00 TL ,\r\n"
                                                            "Kredi limiti 50.00 TL olup;\r\n\r\nBorcu kredi limitini "
                                                            "30.00 TL aşmaktadır!\r\nDevam etmek istiyor musunuz?");
        QTest::newRow("limit passed, yes") << true << 50.0 << 20.0 << int(mrYes) << true << QString();
        QTest::newRow("within the limit") << true << 100.0 << 20.0 << int(mrYes) << true << QString();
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
        static int n = 0;
        const int id = hasta(QStringLiteral("Tahsil"), QStringLiteral("9000000%1").arg(++n, 4, 10, QLatin1Char('0')));
        yaz(QStringLiteral("UPDATE HASTA SET VERESIYE = $1, KREDI_LIMITI = $2 WHERE CARI_ID = $3"),
            {veresiyeIzni ? QStringLiteral("T") : QStringLiteral("F"), limit, id});
        TReceteService s;
        s.New(sftReceteliSatis, false);
        s.Entity()->SetHasta(s.GetHastaByID(id));
        s.Entity()->SetEczOdenecekTutar(100);
        const int once = deger(QStringLiteral("SELECT count(*) FROM RECETE")).toInt();
        TReceteTahsilatDegerleri d;
        d.Tutar = 100;
        d.Nakit = nakit;
        d.Veresiye = 100 - nakit;
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(cevap);
        bool sonuc = false;
        try {
            sonuc = ReceteTahsilat::Kaydet(s, d);
        } catch (const Exception &e) {
            // A prescription without its lines may be refused by the save
            // itself; the checks came first.
            QVERIFY2(kaydedildi, qPrintable(e.Message()));
            sonuc = true;
        }
        QCOMPARE(sonuc, kaydedildi);
        QStringList gorulenler = recorded.Record->Texts(QStringLiteral("message"))
            + recorded.Record->Texts(QStringLiteral("question"));
        if (gorulen.isEmpty())
            QVERIFY2(gorulenler.filter(QStringLiteral("veresiye")).isEmpty(), qPrintable(gorulenler.join(u'\n')));
        else
            QVERIFY2(gorulenler.contains(gorulen), qPrintable(gorulenler.join(u'\n')));
        if (!kaydedildi)
            QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), once);
    }

    void collectionDialogKeys()
    {
        TReceteService s;
        s.New(sftReceteliSatis, false);
        s.Entity()->SetEczOdenecekTutar(75);
        auto *f = new TFReceteSatisTahsilat;
        f->setAttribute(Qt::WA_DeleteOnClose);
        TFRepoForm::SetFormParameters(f, {QStringLiteral("ReceteServicePointer"), QVariant::fromValue(quintptr(&s)),
                                          QStringLiteral("HastaAdi"), QStringLiteral("Ali Veli"),
                                          QStringLiteral("GuncelBorc"), 25.0});
        f->show();
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Reçete Satış Tahsilat"));
        QCOMPARE(f->lblHastaAdi->text(), QStringLiteral("Ali Veli"));
        f->cedNakitTahsilatTutari->setFocus();
        QTRY_VERIFY(f->cedNakitTahsilatTutari->hasFocus());
        // Nothing collected yet: all of it is on account.
        QCOMPARE(f->Degerler().Nakit, 0.0);
        QCOMPARE(f->Degerler().Veresiye, 75.0);
        QTest::keyClick(f->cedNakitTahsilatTutari, Qt::Key_F4);
        QCOMPARE(f->Degerler().KrediKarti, 75.0);
        QCOMPARE(f->Degerler().Nakit, 0.0);
        QTest::keyClick(f->cedNakitTahsilatTutari, Qt::Key_F7);
        QCOMPARE(f->Degerler().Veresiye, 75.0);
        QTest::keyClick(f->cedNakitTahsilatTutari, Qt::Key_F5);
        QCOMPARE(f->Degerler().Nakit, 75.0);
        f->chkGuncelBorcOdensin->click();
        QCOMPARE(f->Degerler().OncekiBorc, 25.0);
        QCOMPARE(f->Degerler().Nakit, 100.0);
        QCOMPARE(f->cedHastaninOdeyecegiTutar->Value().toDouble(), 100.0);
        f->close();
    }
};

QTEST_MAIN(TestReceteAraclari)
#include "tst_recetearaclari.moc"
