// The institution, doctor and patient lists on a small pharmacy: each
// opened from its menu item (its right code), its rows under their
// captions and printed with its default design; the row menus write the
// focused row's keys (-1 without one); the name ranges bound by text.

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "main/MainMenu.h"
#include "report/prescription/forms/FReceteRapor_DoktorIlaclariListesi.h"
#include "report/prescription/forms/FReceteRapor_DoktorlarListesi.h"
#include "report/prescription/forms/FReceteRapor_HastaReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_HastalarListesi.h"
#include "report/prescription/forms/FReceteRapor_KurumaAitHastalar.h"
#include "report/prescription/forms/FReceteRapor_KurumlarListesi.h"
#include "report/prescription/forms/ReceteRaporPencereleri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QtTest>

using namespace kalmora::test;

class TestReceteListeleri : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    THookRegistrations recete;
    int sgk = 0, doktor = 0, ayse = 0, bekir = 0, receteId = 0;

    int Kart()
    {
        const int id = ++o.d.nextId;
        o.d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                    {"DURUM", "T"}});
        return id;
    }
    static QStringList gorunenBasliklar(TFRepoRaporFiltre &e)
    {
        QStringList r;
        for (int k = 0; k < e.dsMain->Columns().size(); ++k)
            if (!e.MasterGrid->isColumnHidden(k))
                r << e.dsMain->Columns().at(k).Caption;
        return r;
    }
    static QString deger(const char *a) { return GlobalContextList().Values(QLatin1String(a)); }

private slots:
    void initTestCase()
    {
        o.Open();
        recete = ReceteRaporPencereleri::Register();
        for (const char *b : {"TFReceteRapor_KurumlarListesi", "TFReceteRapor_DoktorlarListesi", "TFReceteRapor_HastalarListesi",
                              "TFReceteRapor_HastaReceteleriListesi",
                              "TFReceteRapor_KurumaAitHastalar", "TFReceteRapor_DoktorIlaclariListesi"})
            raporfx::TEkranOrtami::Tasarimlar(QLatin1String(b));
        sgk = Kart();
        o.d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", sgk}, {"ADI", "SGK"}, {"TELEFON_1", "0312 000 00 00"}});
        doktor = Kart();
        o.d.w->insert(QStringLiteral("DOKTOR"), {{"CARI_ID", doktor}, {"ADI", "ZEYNEP"}, {"SOYADI", "KAYA"}, {"GSM", "0532 111 11 11"}});
        ayse = Kart();
        o.d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", ayse}, {"ADI", "AYŞE"}, {"SOYADI", "YILMAZ"},
                                                 {"TC_KIMLIK_NO", "11111111110"}, {"KURUM_CARI_ID", sgk}, {"GSM", "0533 222 22 22"}});
        bekir = Kart();
        o.d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", bekir}, {"ADI", "BEKİR"}, {"SOYADI", "ŞAHİN"}});
        // Ayşe's prescription of yesterday, and one the earlier program kept.
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(10, 0));
        receteId = o.d.Fis(ApplicationConsts::sftReceteliSatis, dun, ayse);
        o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", receteId}, {"HASTA_CARI_ID", ayse}, {"DOKTOR_CARI_ID", doktor},
                                                  {"KURUM_CARI_ID", sgk}, {"RECETE_TARIHI", dun}, {"ALIS_TARIHI", dun}, {"ILAC_KAT_PAYI_TOPLAM", 3.5},
                                                  {"REC_BRUT_TOPLAM", 40.0}, {"FIYAT_FARKI_TOPLAM", 2.0}});
        const int urun = o.d.Urun(QStringLiteral("8690000000777"), QStringLiteral("AĞRI KESİCİ"));
        o.d.Hareket(receteId, urun, ApplicationConsts::sftReceteliSatis, 2, 1, dun, false, 0, 40);
    }
    void cleanupTestCase()
    {
        recete.Reset();
        o.Close();
    }

    void menudenAcilis_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QString>("basili");
        QTest::newRow("institutions") << "miKurumlarListesi" << "Kurumlar Listesi"
                                      << QStringList{"Hesap Ünvani", "Telefon 1", "Telefon 2", "Fax"} << "SGK";
        QTest::newRow("doctors") << "miDoktorlarListesi" << "Doktorlar Listesi"
                                 << QStringList{"Doktor Adı Soyadı", "İş Telefonu", "Ev Telefonu", "Cep Telefonu", "Fax"}
                                 << "ZEYNEP KAYA";
        QTest::newRow("doctor drugs") << "miDoktorIlaclariListesi" << "Doktor İlaçları Listesi"
                                      << QStringList{"İşlem Tarih", "Doktor Adı", "Ürün Adı", "Firma", "Adet"} << "AĞRI KESİCİ";
        QTest::newRow("prescriptions") << "miHastaReceteleriListesi" << "Hasta Reçeteleri Listesi"
                                       << QStringList{"Reç.Tarihi", "Kurum Adi", "Doktor Adı", "Hasta Adi", "Hasta Kat. Payı",
                                                      "Reçete Toplam", "OKC Durumu"}
                                       << "AYŞE YILMAZ";
        QTest::newRow("patients") << "miHastalarListesi" << "Hastalar Listesi"
                                  << QStringList{"Hasta Adı Soyadı", "İş Telefonu", "Ev Telefonu", "Kurum Adı", "Cep Telefonu"}
                                  << "AYŞE YILMAZ";
    }
    void menudenAcilis()
    {
        QFETCH(QString, item);
        QFETCH(QString, baslik);
        QFETCH(QStringList, basliklar);
        QFETCH(QString, basili);
        const TMainMenuItem *m = MainMenu::Find(item);
        QVERIFY(m);
        TWindowRegistry &registry = TWindowRegistry::Instance();
        QCOMPARE(registry.SectionCode(m->Target), m->SectionCode);
        TMenuContext c;
        c.HasViewRight = [&](const QString &aCode, bool) { return aCode == m->SectionCode; };
        QVERIFY(MainMenu::States(c).value(item).Visible);
        c.HasViewRight = [](const QString &, bool) { return false; };
        QVERIFY(!MainMenu::States(c).value(item).Visible);
        std::unique_ptr<QWidget> w = registry.Create(m->Target, nullptr, {});
        auto *e = qobject_cast<TFRaporEkrani *>(w.get());
        QVERIFY(e);
        QVERIFY(showActive(e));
        QCOMPARE(e->windowTitle().remove(QStringLiteral("[*]")), baslik);
        raporfx::raporAl(*e);
        QCOMPARE(gorunenBasliklar(*e), basliklar);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e->btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(baslik) && text.contains(basili), qPrintable(text + hata));
    }

    // The patient menu: the row's patient, national id, name and
    // institution, a patient without institution -1; the doctor menu the doctor card (group 3).
    void satirMenuleri()
    {
        TFReceteRapor_HastalarListesi h;
        QVERIFY(showActive(&h));
        h.popHasta->BeforePopup(h.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QStringLiteral("-1"));
        h.btnShowReportClick();
        QCOMPARE(raporfx::sutun(h, QStringLiteral("HastaAdiSoyadi")),
                 (QStringList{QStringLiteral("AYŞE YILMAZ"), QStringLiteral("BEKİR ŞAHİN")}));
        h.MasterGrid->setCurrentIndex(h.dsMain->index(0, 0));
        h.popHasta->BeforePopup(h.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QString::number(ayse));
        QCOMPARE(deger("ActiveKurumID"), QString::number(sgk));
        QCOMPARE(deger("HastaTCNo"), QStringLiteral("11111111110"));
        QCOMPARE(deger("HastaIsmi"), QStringLiteral("AYŞE YILMAZ"));
        h.MasterGrid->setCurrentIndex(h.dsMain->index(1, 0));
        h.popHasta->BeforePopup(h.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QString::number(bekir));
        QCOMPARE(deger("ActiveKurumID"), QStringLiteral("-1"));

        TFReceteRapor_DoktorlarListesi d;
        QVERIFY(showActive(&d));
        d.btnShowReportClick();
        d.MasterGrid->setCurrentIndex(d.dsMain->index(0, 0));
        d.popDoktor->BeforePopup(d.popDoktor);
        QCOMPARE(deger("ActiveCariID"), QString::number(doktor));
        QCOMPARE(deger("ActiveCariGrup"), QStringLiteral("3"));

        // An end bound alone: every name at or before it.
        TFReceteRapor_KurumlarListesi k;
        QVERIFY(showActive(&k));
        k.lcbBitisKurum->showPopup();
        k.lcbBitisKurum->hidePopup();
        k.lcbBitisKurum->SetEditValue(sgk);
        k.btnShowReportClick();
        QCOMPARE(raporfx::sutun(k, QStringLiteral("HesapUnvani")), QStringList{QStringLiteral("SGK")});
        k.MasterGrid->setCurrentIndex(k.dsMain->index(0, 0));
        k.popKurum->BeforePopup(k.popKurum);
        QCOMPARE(deger("ActiveKurumID"), QString::number(sgk));
    }

    // Without an institution: the warning, no query, nothing printed; with
    // it, the institution's patients.
    void kurumaAitHastalar()
    {
        TFReceteRapor_KurumaAitHastalar e;
        QVERIFY(showActive(&e));
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.btnShowReportClick();
            e.btnPrintClick();
        }
        QCOMPARE(record->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Uyarı|Kurum Seçmelisiniz !"), QStringLiteral("Uyarı|Kurum Seçmelisiniz !")}));
        QVERIFY(!e.DataSourceList());
        e.lcbBaslangicKurum->showPopup();
        e.lcbBaslangicKurum->hidePopup();
        e.lcbBaslangicKurum->SetEditValue(sgk);
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HastaAdiSoyadi")), QStringList{QStringLiteral("AYŞE YILMAZ")});
        QCOMPARE(gorunenBasliklar(e), (QStringList{QStringLiteral("Kurumu"), QStringLiteral("Hasta Adı"), QStringLiteral("Hasta Tipi")}));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Kuruma Ait Hastalar Listesi")) && text.contains(QStringLiteral("AYŞE YILMAZ")),
                 qPrintable(text + hata));
    }

    // The doctor drugs: the normal list hides the date column, the detail
    // list shows it; a chosen doctor keeps only his prescriptions' lines.
    void doktorIlaclari_data()
    {
        QTest::addColumn<int>("listeTipi");
        QTest::addColumn<bool>("doktorlu");
        QTest::addColumn<QStringList>("basliklar");
        const QStringList normal{"Doktor Adı", "Ürün Adı", "Firma", "Adet"};
        QTest::newRow("normal list") << 1 << false << normal;
        QTest::newRow("detail list, doctor chosen") << 0 << true << (QStringList{"İşlem Tarih"} + normal);
    }
    void doktorIlaclari()
    {
        QFETCH(int, listeTipi);
        QFETCH(bool, doktorlu);
        QFETCH(QStringList, basliklar);
        TFReceteRapor_DoktorIlaclariListesi e;
        QVERIFY(showActive(&e));
        e.lcbListeTipi->setCurrentIndex(listeTipi);
        if (doktorlu) {
            e.lcbBaslangicDoktor->showPopup();
            e.lcbBaslangicDoktor->hidePopup();
            e.lcbBaslangicDoktor->SetEditValue(doktor);
        }
        e.btnShowReportClick();
        QCOMPARE(gorunenBasliklar(e), basliklar);
        QCOMPARE(raporfx::sutun(e, QStringLiteral("UrunAdi")), QStringList{QStringLiteral("AĞRI KESİCİ")});
        QCOMPARE(raporfx::sutun(e, QStringLiteral("DoktorAdiSoyadi")), QStringList{QStringLiteral("ZEYNEP KAYA")});
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popDoktor->BeforePopup(e.popDoktor);
        QCOMPARE(deger("ActiveCariID"), QString::number(doktor));
    }

    // The prescription actions follow the row: without a row, or without an
    // operation number, they are off; the focused row names its prescription.
    void receteEylemleri()
    {
        TFReceteRapor_HastaReceteleriListesi e;
        QVERIFY(showActive(&e));
        e.popHasta->BeforePopup(e.popHasta);
        QVERIFY(!e.btnReceteBilgisi->isEnabled() && !e.btnSgkIslemNoKopyala->isEnabled());
        QCOMPARE(e.SeciliRecete(), 0);
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HastaAdiSoyadi")), QStringList{QStringLiteral("AYŞE YILMAZ")});
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(e.SeciliRecete(), receteId);
        QCOMPARE(deger("ActiveHastaID"), QString::number(ayse));
        QVERIFY(!e.btnSgkIslemNoKopyala->isEnabled() && !e.btnEReceteNoKopyala->isEnabled());
    }
};

QTEST_MAIN(TestReceteListeleri)
#include "tst_recetelisteleri.moc"
