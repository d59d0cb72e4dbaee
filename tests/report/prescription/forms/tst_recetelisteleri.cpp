// The institution, doctor and patient lists on a small pharmacy: each
// opened from its menu item (its right code), its rows under their
// captions and printed with its default design; the row menus write the
// focused row's keys (-1 without one); the name ranges bound by text.

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "report/prescription/forms/FBorcluHastalarListesi.h"
#include "report/prescription/forms/FOzelReceteListesi.h"
#include "main/MainMenu.h"
#include "report/prescription/forms/FReceteRapor_DoktorIlaclariListesi.h"
#include "report/prescription/forms/FReceteRapor_DoktorReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_HastaIlaclariListesi.h"
#include "report/prescription/forms/FReceteRapor_KurumReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_DoktorlarListesi.h"
#include "report/prescription/forms/FReceteRapor_HastaReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_HastalarListesi.h"
#include "report/prescription/forms/FReceteRapor_KurumaAitHastalar.h"
#include "report/prescription/forms/FReceteRapor_KurumlarListesi.h"
#include "report/prescription/forms/FReceteRapor_KymtReceteler.h"
#include "report/prescription/forms/FReceteRapor_ReceteKayitDefteri.h"
#include "report/prescription/forms/FSGKRaporluIlacKontrol.h"
#include "report/prescription/forms/GecmisPencereleri.h"
#include "report/stock/forms/UrunBilgiPaneli.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/RecordActionLinks.h"
#include "common/ToolsNumbers.h"
#include "report/data/RaporluIlacKontrol.h"
#include "common/widgets/ToolsWindows.h"
#include "report/prescription/forms/ReceteRaporPencereleri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "stock/StokService.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

using namespace kalmora::test;

// Drives the prescription report windows against one small seeded set of cards, slips and lines.
// initTestCase registers the windows and stores the seeded ids in fields. A test then opens a
// window, sets its filters, runs the report, compares captions and columns, and often prints to
// PDF and reads the text back. The rows and the global context list are shared, and Qt Test runs
// the slots in declaration order, so the tests that leave extra prescriptions behind,
// kymtReceteler and ozelReceteListesi, stand last. Tests that alter seeded rows put the old values
// back before the next test.
class TestReceteListeleri : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Holds what ReceteRaporPencereleri::Register returned for the whole run, since the tests look
    // windows up by name in the registry. cleanupTestCase resets it before the environment is
    // closed.
    THookRegistrations recete;
    // Ids of the seeded rows, filled by initTestCase and read by the tests. receteId is the slip's
    // id, which RECETE carries as STOK_FIS_ID, so SeciliRecete is compared with it directly.
    // ozelRecete stays 0 until ozelReceteListesi has inserted its own rows, and doubles as the
    // flag that they exist.
    int sgk = 0, doktor = 0, ayse = 0, bekir = 0, receteId = 0, urun = 0, ozelRecete = 0;

    // Inserts the base card and returns its ID. Institution, doctor and patient rows point to that
    // ID through CARI_ID, so the card has to be made before the row that describes it.
    int Kart()
    {
        // The counter is raised before use, so ID and KOD carry the same number: with nextId at 41
        // the card gets ID 42 and KOD "K42". The shelf group in hastaninAldigiIlaclarUrunu draws
        // from the same counter, which keeps the ids apart.
        const int id = ++o.d.nextId;
        o.d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                    {"DURUM", "T"}});
        return id;
    }
    // Collects the captions the user can see, in the model's column order. It asks the grid about
    // column k and reads the caption from the model's column k, so it counts on both using the
    // same index. Hidden columns stay in the model and are left out here only.
    static QStringList gorunenBasliklar(TFRepoRaporFiltre &e)
    {
        QStringList r;
        for (int k = 0; k < e.dsMain->Columns().size(); ++k)
            if (!e.MasterGrid->isColumnHidden(k))
                r << e.dsMain->Columns().at(k).Caption;
        return r;
    }
    // Reads one value from the global context list that the row menus write to. The list outlives
    // the windows, so a value published by an earlier test is still there; tests that must prove a
    // fresh publication set the key to -1 first.
    static QString deger(const char *a) { return GlobalContextList().Values(QLatin1String(a)); }

private slots:
    // Runs once before the tests. The order matters: the environment is opened before anything is
    // inserted, and a row is inserted only after the rows whose ids it carries, such as the
    // institution before its patient and the slip before its prescription and line.
    void initTestCase()
    {
        o.Open();
        recete = ReceteRaporPencereleri::Register();
        // Names whose designs are set up for the printing tests. Some are not window names:
        // "TRecete.ReceteArkasiDokum", for example, belongs to the printout of a prescription's
        // back, which receteEylemleri triggers from the row menu. A new window that is to be
        // printed with its default design needs its name in this list.
        for (const char *b : {"TFReceteRapor_KurumlarListesi", "TFReceteRapor_DoktorlarListesi", "TFReceteRapor_HastalarListesi",
                              "TFReceteRapor_HastaReceteleriListesi",
                              "TFReceteRapor_KurumaAitHastalar", "TFReceteRapor_DoktorIlaclariListesi",
                              "TFReceteRapor_KurumReceteleriListesi", "TFReceteRapor_DoktorReceteleriListesi",
                              "TFReceteRapor_HastaIlaclariListesi", "TFReceteRapor_ReceteKayitDefteri", "TFBorcluHastalarListesi",
                              "TFReceteRapor_KymtReceteler", "TRecete", "TRecete.ReceteArkasiDokum", "TFOzelReceteListesi",
                              "TFDoktorunHastalari", "TFDoktorIlaclari", "TFKurumHastaIlaclari",
                              "TFHastaninAldigiilaclar"})
            raporfx::TEkranOrtami::Tasarimlar(QLatin1String(b));
        // The institution comes first because Ayşe's row stores its id in KURUM_CARI_ID, and so
        // does her prescription.
        sgk = Kart();
        o.d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", sgk}, {"ADI", "SGK"}, {"TELEFON_1", "0312 000 00 00"}});
        doktor = Kart();
        o.d.w->insert(QStringLiteral("DOKTOR"), {{"CARI_ID", doktor}, {"ADI", "ZEYNEP"}, {"SOYADI", "KAYA"}, {"GSM", "0532 111 11 11"}});
        ayse = Kart();
        o.d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", ayse}, {"ADI", "AYŞE"}, {"SOYADI", "YILMAZ"},
                                                 {"TC_KIMLIK_NO", "11111111110"}, {"KURUM_CARI_ID", sgk}, {"GSM", "0533 222 22 22"}});
        // Bekir is left without an institution, national id or phone. satirMenuleri relies on this
        // to see -1 published for the institution, and kurumaAitHastalar relies on it to see him
        // left out of the institution's patients.
        bekir = Kart();
        o.d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", bekir}, {"ADI", "BEKİR"}, {"SOYADI", "ŞAHİN"}});
        // Ayşe's prescription of yesterday, and one the earlier program kept.
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(10, 0));
        receteId = o.d.Fis(ApplicationConsts::sftReceteliSatis, dun, ayse);
        // No ISLEM_NO is given, so the copy actions for the operation number must be off for this
        // prescription; kayitDefteri sets one for its own run. DEFTER_NO 5 is the value the
        // register test finds as its last number and builds its ranges around.
        o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", receteId}, {"HASTA_CARI_ID", ayse}, {"DOKTOR_CARI_ID", doktor},
                                                  {"KURUM_CARI_ID", sgk}, {"RECETE_TARIHI", dun}, {"ALIS_TARIHI", dun}, {"ILAC_KAT_PAYI_TOPLAM", 3.5},
                                                  {"REC_BRUT_TOPLAM", 40.0}, {"FIYAT_FARKI_TOPLAM", 2.0}, {"DEFTER_NO", 5},
                                                  {"DEFTER_YILI", QString::number(QDate::currentDate().year())}});
        // The only product on Ayşe's prescription. Many tests expect exactly one row with this
        // name, so a second line on the slip would change their results.
        urun = o.d.Urun(QStringLiteral("8690000000777"), QStringLiteral("AĞRI KESİCİ"));
        o.d.Hareket(receteId, urun, ApplicationConsts::sftReceteliSatis, 2, 1, dun, false, 0, 40);
        // Ayşe took a syrup on account.
        const int borc = o.d.Fis(9, dun, ayse);
        // This line sits on a slip of type 9, apart from the prescription. The debtor list must
        // show it, while the drug lists of the doctor, the institution and the patient are
        // expected to hold only AĞRI KESİCİ, so it also proves that they leave such slips out.
        const int surup = o.d.Urun(QStringLiteral("8690000000888"), QStringLiteral("ŞURUP VERESİYE"));
        o.d.Hareket(borc, surup, 9, 2, 2, dun, false, 0, 15);
    }
    // The window registrations are dropped before the environment closes, the reverse of the order
    // in initTestCase.
    void cleanupTestCase()
    {
        recete.Reset();
        o.Close();
    }

    // One row for each menu item: the item's name, the window title, the visible captions in
    // order, and a text from the seeded data that must appear in the printout. Captions are
    // compared letter by letter, so uneven spellings such as "Kurum Adi" beside "Kurum Adı" have
    // to match the window.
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
        // The captions include the date column, the set that doktorIlaclari expects for list type
        // 0. The row thus also fixes that the window opens on the detail list.
        QTest::newRow("doctor drugs") << "miDoktorIlaclariListesi" << "Doktor İlaçları Listesi"
                                      << QStringList{"İşlem Tarih", "Doktor Adı", "Ürün Adı", "Firma", "Adet"} << "AĞRI KESİCİ";
        QTest::newRow("prescriptions") << "miHastaReceteleriListesi" << "Hasta Reçeteleri Listesi"
                                       << QStringList{"Reç.Tarihi", "Kurum Adi", "Doktor Adı", "Hasta Adi", "Hasta Kat. Payı",
                                                      "Reçete Toplam", "OKC Durumu"}
                                       << "AYŞE YILMAZ";
        // "Hasta Adi" is not among the captions: the patient's name is hidden until "Listede Hasta
        // Adi" is ticked, which kurumReceteleriHastaAdi checks.
        QTest::newRow("institution prescriptions")
            << "miKurumReceteleriListesi" << "Kurum Reçeteleri Listesi"
            << QStringList{"Alış Tarihi", "Reçete Tarihi", "Kayıt Tarihi", "Kurum Adi", "HT", "RT", "Kurum İskontosu",
                           "Hasta Kat. Payı", "Net Tutar", "Reçete Toplam", "Reç.Def.No", "OKC Durumu"}
            << "SGK";
        QTest::newRow("doctor prescriptions")
            << "miDoktorReceteleriListesi" << "Doktor Reçeteleri Listesi"
            << QStringList{"Reçete Tarihi", "Doktor Adi", "Hasta Adi", "RT", "Hasta Kat. Payı", "Net Tutar", "Reçete Toplam",
                           "OKC Durumu"}
            << "ZEYNEP KAYA";
        QTest::newRow("patient drugs") << "miHastaIlaclariListesi" << "Hasta İlaçları Listesi"
                                       << QStringList{"Ürün Adı", "Adı", "Soyadı", "Firma", "Adet", "İşlem Tarih"}
                                       << "AĞRI KESİCİ";
        // The printout is searched for the product, which only the detail list shows; the
        // single-line list in borcluHastalar has no product column. The row therefore also fixes
        // the list type the window opens with.
        QTest::newRow("debtor patients")
            << "miBorcluHastaRaporu" << "Borçlu Hastalar Listesi"
            << QStringList{"İşlem Tarihi", "Ürün Adı", "Hasta Adı", "Gsm", "Bakiye", "Bakiye Tipi", "Kdv", "Adet", "Seri Adet",
                           "Fiyat", "Tutar", "Kullanıcı", "Son Alış Fiyatı"}
            << "ŞURUP VERESİYE";
        QTest::newRow("register") << "miReceteKayitDefteri" << "Reçete Kayıt Defteri"
                                  << QStringList{"Yılı", "Defter No", "Doktor Adı", "Tarih", "Ürün Adı", "Adet", "Hasta Adı",
                                                 "Tc Kimlik No", "Fiyat"}
                                  << "AĞRI KESİCİ";
        QTest::newRow("patients") << "miHastalarListesi" << "Hastalar Listesi"
                                  << QStringList{"Hasta Adı Soyadı", "İş Telefonu", "Ev Telefonu", "Kurum Adı", "Cep Telefonu"}
                                  << "AYŞE YILMAZ";
    }
    // Follows one item from the menu to the printed page: the item is found, its right is checked,
    // its target window is created through the registry, and the report is run and printed with
    // the design the window chose itself.
    void menudenAcilis()
    {
        QFETCH(QString, item);
        QFETCH(QString, baslik);
        QFETCH(QStringList, basliklar);
        QFETCH(QString, basili);
        const TMainMenuItem *m = MainMenu::Find(item);
        QVERIFY(m);
        TWindowRegistry &registry = TWindowRegistry::Instance();
        // The code is kept twice, on the menu item and on the registered window. If the two
        // drifted apart, the menu would ask for one right and the window would be registered under
        // another.
        QCOMPARE(registry.SectionCode(m->Target), m->SectionCode);
        TMenuContext c;
        // Grants the item's own code and refuses the rest, so the item can only be visible if the
        // menu asks for exactly this code. The second callback refuses everything, and the item
        // must then disappear; without it an item shown to everyone would pass.
        c.HasViewRight = [&](const QString &aCode, bool) { return aCode == m->SectionCode; };
        QVERIFY(MainMenu::States(c).value(item).Visible);
        c.HasViewRight = [](const QString &, bool) { return false; };
        QVERIFY(!MainMenu::States(c).value(item).Visible);
        // The unique_ptr owns the window; e is only a typed view of it and must not be deleted. A
        // target that is not a TFRaporEkrani gives a null e and stops the test before any use.
        std::unique_ptr<QWidget> w = registry.Create(m->Target, nullptr, {});
        auto *e = qobject_cast<TFRaporEkrani *>(w.get());
        QVERIFY(e);
        QVERIFY(showActive(e));
        // windowTitle returns the text with Qt's "[*]" placeholder for unsaved changes still in
        // it. It is cut from the returned copy, and the window's own title stays as it is.
        QCOMPARE(e->windowTitle().remove(QStringLiteral("[*]")), baslik);
        raporfx::raporAl(*e);
        QCOMPARE(gorunenBasliklar(*e), basliklar);
        QString hata;
        // The click runs inside yazdirPdf, which gives back the printed text. hata is filled on
        // the side and appended to the failure message, so a failed print shows its reason beside
        // the text that was found.
        const QString text = raporfx::yazdirPdf(this, [&] { e->btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(baslik) && text.contains(basili), qPrintable(text + hata));
    }

    // The patient menu: the row's patient, national id, name and
    // institution, a patient without institution -1; the doctor menu the doctor card (group 3).
    void satirMenuleri()
    {
        TFReceteRapor_HastalarListesi h;
        QVERIFY(showActive(&h));
        // BeforePopup is called directly, so no menu has to open on screen. No report has been run
        // yet and there is no focused row, so the patient key must become -1 instead of keeping
        // whatever an earlier window published.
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
        // Moving to Bekir checks the overwrite: the context still holds Ayşe's institution from
        // the lines above, and since he has none the key must turn to -1. If the menu skipped
        // empty values, SGK would remain and his actions would run with her institution.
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
        Kontrol<TRaporAralikKutusu>(&k, QStringLiteral("lcbBitisKurum"))->showPopup();
        Kontrol<TRaporAralikKutusu>(&k, QStringLiteral("lcbBitisKurum"))->hidePopup();
        // The box is given the card's ID, while the range itself compares names. SGK is the bound
        // and also the only institution, so finding it shows that the end bound includes its own
        // name and that an empty start bound cuts nothing off.
        Kontrol<TRaporAralikKutusu>(&k, QStringLiteral("lcbBitisKurum"))->SetEditValue(sgk);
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
        // The record is shared with the interaction object, so its messages can still be read
        // after the scope has ended. The inner block limits the recording to the two clicks; the
        // report and the print further down run with the normal interaction again.
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.btnShowReportClick();
            e.btnPrintClick();
        }
        // Each click must warn by itself, hence the same entry twice, written as title, bar, text.
        // Print cannot lean on the earlier warning from the report button: it has to check the
        // institution on its own.
        QCOMPARE(record->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Uyarı|Kurum Seçmelisiniz !"), QStringLiteral("Uyarı|Kurum Seçmelisiniz !")}));
        // The refused clicks must leave no data set behind, since an empty list that was really
        // queried would look the same in the grid.
        QVERIFY(!e.DataSourceList());
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicKurum"))->showPopup();
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicKurum"))->hidePopup();
        Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicKurum"))->SetEditValue(sgk);
        e.btnShowReportClick();
        // Only Ayşe's row carries this institution's id. The same window is used after the
        // refusal, so the test also shows that a warning does not block a later report.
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
        // The list type is the combo box index: 1 for the normal list, 0 for the detail list. The
        // detail captions are built from the normal ones by putting the date in front, four
        // captions becoming five, so a change to the shared columns is made in one place.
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
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(listeTipi);
        // The doctor is chosen only in the second data row. There is a single doctor with a single
        // prescription, so both rows expect the same product and doctor; what must differ between
        // them is the date column.
        if (doktorlu) {
            Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicDoktor"))->showPopup();
            Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicDoktor"))->hidePopup();
            Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicDoktor"))->SetEditValue(doktor);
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
        // Checked before any report is run. The actions exist from the start and must be off
        // without a focused row, since they have no prescription to work on.
        QVERIFY(!Kontrol<QAction>(&e, QStringLiteral("btnReceteBilgisi"))->isEnabled() && !Kontrol<QAction>(&e, QStringLiteral("btnSgkIslemNoKopyala"))->isEnabled() && !Kontrol<QAction>(&e, QStringLiteral("btnReceteArkasiYazdir"))->isEnabled());
        // 0 is the answer for "no prescription". With Ayşe's row focused, the same call returns
        // the slip's id.
        QCOMPARE(e.SeciliRecete(), 0);
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HastaAdiSoyadi")), QStringList{QStringLiteral("AYŞE YILMAZ")});
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(e.SeciliRecete(), receteId);
        QCOMPARE(deger("ActiveHastaID"), QString::number(ayse));
        // A focused row alone is not enough for the copy actions: the seeded prescription has no
        // numbers to copy. Printing its back needs only the prescription itself, so that action is
        // on for the same row.
        QVERIFY(!Kontrol<QAction>(&e, QStringLiteral("btnSgkIslemNoKopyala"))->isEnabled() && !Kontrol<QAction>(&e, QStringLiteral("btnEReceteNoKopyala"))->isEnabled());
        // The back of the focused prescription prints with its default design.
        QVERIFY(Kontrol<QAction>(&e, QStringLiteral("btnReceteArkasiYazdir"))->isEnabled());
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { Kontrol<QAction>(&e, QStringLiteral("btnReceteArkasiYazdir"))->trigger(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("AYŞE")) && text.contains(QStringLiteral("AĞRI KESİCİ")), qPrintable(text + hata));
    }

    // The history windows of one card: titled with the name given, the
    // period's rows (a posted date change reloads), printed under the name;
    // a period before the prescription lists nothing and prints nothing.
    void gecmisPencereleri_data()
    {
        // kimlik is a property name without its ending. The test adds "ID" and "Ismi" to it, so
        // "InitialDoktor" becomes InitialDoktorID and InitialDoktorIsmi. alan is the field to read
        // and deger the one value it must hold while the prescription lies in the period.
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("isim");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        QTest::newRow("doctor's patients") << "TFDoktorunHastalari" << "InitialDoktor" << "ZEYNEP KAYA"
                                           << "ZEYNEP KAYA Doktorunun Hastaları" << "HastaIsmi" << "AYŞE YILMAZ";
        QTest::newRow("doctor's drugs") << "TFDoktorIlaclari" << "InitialDoktor" << "ZEYNEP KAYA"
                                        << "ZEYNEP KAYA Doktorunun Verdiği Ilaclar" << "UrunAdi" << "AĞRI KESİCİ";
        QTest::newRow("institution's drugs") << "TFKurumHastaIlaclari" << "InitialKurum" << "SGK"
                                             << "SGK Hastalarının İlaçları" << "UrunAdi" << "AĞRI KESİCİ";
        QTest::newRow("patient's drugs") << "TFHastaninAldigiilaclar" << "InitialHasta" << "AYŞE YILMAZ"
                                         << "AYŞE YILMAZ Hastasının Aldığı İlaçlar" << "UrunAdi" << "AĞRI KESİCİ";
        QTest::newRow("patient's doctors") << "TFHastaninDoktorlari" << "InitialHasta" << "AYŞE YILMAZ"
                                           << "AYŞE YILMAZ Hastasının Doktorları" << "DoktorIsmi" << "ZEYNEP KAYA";
    }
    void gecmisPencereleri()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, kimlik);
        QFETCH(QString, isim);
        QFETCH(QString, baslik);
        QFETCH(QString, alan);
        // This local hides the class's helper of the same name for the rest of the method, so
        // context values cannot be read with deger("...") here.
        QFETCH(QString, deger);
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(sinif, nullptr, {});
        auto *e = qobject_cast<TFGecmisListesi *>(w.get());
        QVERIFY(e);
        // Turns the property name into the seeded card: doctor, institution, and the patient for
        // the remaining case. A data row with a new kind of card needs its own branch, or it would
        // silently get Ayşe's id.
        const int id = kimlik == QLatin1String("InitialDoktor") ? doktor : kimlik == QLatin1String("InitialKurum") ? sgk : ayse;
        // setProperty returns true only for a property the class declares. A misspelt name would
        // merely add a dynamic property and return false, so the check stops the test instead of
        // letting the window open without a card. The values are set before showing, because the
        // title and the first list depend on them.
        QVERIFY(e->setProperty(qPrintable(kimlik + QStringLiteral("ID")), id));
        QVERIFY(e->setProperty(qPrintable(kimlik + QStringLiteral("Ismi")), isim));
        QVERIFY(showActive(e));
        QCOMPARE(e->windowTitle(), baslik);
        // Reads the column anew from the model on each call, so the same helper serves before and
        // after a change of period.
        const auto sutunu = [&] {
            QStringList r;
            for (int i = 0; i < e->Model()->rowCount(); ++i)
                r << e->Model()->FieldValue(i, alan).toString();
            return r;
        };
        const QDate dun = QDate::currentDate().addDays(-1);
        // With today as the 10th, the prescription is from the 9th and this period runs from the
        // 6th to the 7th, so nothing may be listed. Setting the dates in code stands for typing,
        // and the editingFinished signal sent by hand stands for leaving the box, which posts the
        // change.
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("deBaslangicTarihi"))->SetDate(dun.addDays(-3));
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("deBitisTarihi"))->SetDate(dun.addDays(-2));
        emit Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("deBitisTarihi"))->editingFinished();
        QCOMPARE(sutunu(), QStringList{});
        QString hata;
        // With no rows the click must print nothing, which shows here as an empty text.
        QCOMPARE(raporfx::yazdirPdf(this, [&] { e->btnPrintClick(); }, &hata), QString());
        // Only the end moves, to the prescription's own day: 6th to 9th in the same example. The
        // prescription was made at 10:00 that day, so the end date has to count as the whole day
        // and not as its midnight.
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("deBitisTarihi"))->SetDate(dun);
        emit Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("deBitisTarihi"))->editingFinished();
        QCOMPARE(sutunu(), QStringList{deger});
        // A history window without a visible print action has nothing more to check, so its data
        // row ends here as passed.
        if (!Kontrol<QAction>(e, QStringLiteral("btnYazdir"))->isVisible())
            return;
        const QString text = raporfx::yazdirPdf(this, [&] { e->btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(isim) && text.contains(deger), qPrintable(text + hata));
    }

    // The patient's medication end dates: no period, the lines with an end
    // date only, latest first.
    void hastaninIlacBitim()
    {
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE STOK_FIS_ID = ?"),
                 {QDateTime(QDate::currentDate().addDays(10), QTime(0, 0)), receteId});
        // The guard also runs when a failing check leaves the method early, so the end date cannot
        // leak into later tests. The window is declared after it and is therefore destroyed first,
        // before the row is changed back.
        const auto geriAl = qScopeGuard([&] {
            o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE STOK_FIS_ID = ?"), {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), receteId});
        });
        TFHastaninIlacBitim e;
        e.InitialHastaID = ayse;
        e.InitialHastaIsmi = QStringLiteral("AYŞE YILMAZ");
        QVERIFY(showActive(&e));
        QCOMPARE(e.windowTitle(), QStringLiteral("AYŞE YILMAZ Hastasının İlaç Bitim Bilgileri"));
        QVERIFY(!Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("deBaslangicTarihi"))->isVisible() && !Kontrol<QAction>(&e, QStringLiteral("btnYazdir"))->isVisible());
        // Ayşe has two lines, the prescription's drug and the syrup on account, but only the drug
        // was given an end date. One row therefore shows that lines without one are filtered out.
        QCOMPARE(e.Model()->rowCount(), 1);
        QCOMPARE(e.Model()->FieldValue(0, QStringLiteral("UrunAdi")).toString(), QStringLiteral("AĞRI KESİCİ"));
        QCOMPARE(e.Model()->FieldValue(0, QStringLiteral("IlacBitimTarihi")).toDate(), QDate::currentDate().addDays(10));
    }

    // The patient's drugs: the focused row's product under the list (on
    // hand, today's sale price and its date, shelf); the product commands
    // in the grid's pop-up and "Detay", enabled and publishing the product
    // (an earlier program's row the migrated one), off on an empty list;
    // "Hepsini Seç" marks every row for the printout.
    void hastaninAldigiIlaclarUrunu()
    {
        // Owns the actions that the hook hands out as plain pointers. It is declared before the
        // hook registration and the window, so it is destroyed after both; the lambda, which
        // refers to it, is not left with a vector that is gone.
        std::vector<std::unique_ptr<QAction>> eylemler;
        // Stands in for the program's own action provider. Each action gets the requested name as
        // its object name, which is what the later comparison with UrunEylemleri reads back from
        // the menu.
        THookRegistration kanca = RecordActionLinks::Provider.Install([&eylemler](const QString &aAd) {
            eylemler.push_back(std::make_unique<QAction>(aAd));
            eylemler.back()->setObjectName(aAd);
            return eylemler.back().get();
        });
        const int raf = ++o.d.nextId;
        o.d.w->insert(QStringLiteral("GRUP"), {{"ID", raf}, {"GRUP_TYPE", "S_RAF"}, {"KOD", "A1"}, {"ACIKLAMA", "ÖN RAF A1"},
                                                {"ROW_VERSION", 1}});
        o.d.Exec(QStringLiteral("UPDATE STOK SET RAFI_ID = ? WHERE ID = ?"), {raf, urun});
        const QDateTime fiyatTarihi(QDate::currentDate().addDays(-20), QTime(9, 0));
        // The price is dated 20 days back, so the panel has to find the price in force today and
        // show the day it began, not today's date.
        const int fiyat = o.d.Fiyat(urun, ApplicationConsts::sfytSatis, fiyatTarihi, 42.5);
        // Takes the shelf off the product and deletes the price, as the product is shared with the
        // other tests. The GRUP row stays, with no product pointing to it.
        const auto geriAl = qScopeGuard([&] {
            o.d.Exec(QStringLiteral("UPDATE STOK SET RAFI_ID = NULL WHERE ID = ?"), {urun});
            o.d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE ID = ?"), {fiyat});
        });
        TFHastaninAldigiilaclar e;
        e.InitialHastaID = ayse;
        e.InitialHastaIsmi = QStringLiteral("AYŞE YILMAZ");
        QVERIFY(showActive(&e));
        QCOMPARE(e.Model()->rowCount(), 1);
        QVERIFY(Kontrol<TUrunBilgiPaneli>(&e, QStringLiteral("pnlUrunBilgi"))->isVisible());
        e.MasterGrid()->setFocus();
        // The column is found by field name, so a change in column order does not break the test.
        // The current cell is what the panel and the menu take their product from.
        e.MasterGrid()->setCurrentIndex(e.Model()->index(0, e.Model()->FindColumn(QStringLiteral("UrunAdi"))));
        // The panel is filled some time after the row is focused, so this line waits by running
        // the event loop. Once the shelf is in, the other boxes are read without waiting; they
        // count on being filled in the same go.
        QTRY_COMPARE(Kontrol<QLineEdit>(&e, QStringLiteral("edtStokRaf"))->text(), QStringLiteral("ÖN RAF A1"));
        // Expected text and box go through the same currency formatting, so the comparison does
        // not depend on the decimal sign of the machine.
        QCOMPARE(Kontrol<QLineEdit>(&e, QStringLiteral("cedStokFiyat"))->text(), Tools::CurrToStrF(42.5));
        QCOMPARE(Kontrol<QLineEdit>(&e, QStringLiteral("dedFiyatTarihi"))->text(), fiyatTarihi.date().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!Kontrol<QLineEdit>(&e, QStringLiteral("cedStokBakiyesi"))->text().isEmpty());

        // The grid and the "Detay" button must share one menu object. Two menus could drift apart,
        // and BeforePopup on one would leave the actions of the other as they were.
        QCOMPARE(e.MasterGrid()->PopupMenu, e.popStok);
        QCOMPARE(e.Button(QStringLiteral("btnDetail"))->menu(), static_cast<QMenu *>(e.popStok));
        QVERIFY(e.Button(QStringLiteral("btnDetail"))->isVisible());
        QStringList adlar;
        // Separators are skipped, because UrunEylemleri lists only the commands. The comparison
        // covers the order as well as the names.
        for (QAction *a : e.popStok->actions())
            if (!a->isSeparator())
                adlar << a->objectName();
        QCOMPARE(adlar, StokRaporKontrolleri::UrunEylemleri());
        // Cleared first, so that the product found afterwards can only come from this BeforePopup
        // and not from an earlier test.
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("-1"));
        e.popStok->BeforePopup(e.popStok);
        QCOMPARE(deger("ActiveStokID"), QString::number(urun));
        QCOMPARE(deger("StokBarkod"), QStringLiteral("8690000000777"));
        for (QAction *a : e.popStok->actions())
            QVERIFY2(a->isSeparator() || a->isEnabled(), qPrintable(a->objectName()));

        // "Hepsini Seç" marks the row, "Seçilenleri Kaldır" clears the marks.
        e.Button(QStringLiteral("btnSelectAll"))->trigger();
        QCOMPARE(e.Model()->MarkedRows(), QList<int>{0});
        QCOMPARE(e.Button(QStringLiteral("btnSelectAll"))->text(), QStringLiteral("Hepsini Seç"));
        e.Button(QStringLiteral("btnSelectNone"))->trigger();
        QVERIFY(e.Model()->MarkedRows().isEmpty());

        // An empty period: nothing published, the commands off, the panel empty.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("deBaslangicTarihi"))->SetDate(QDate(2001, 1, 1));
        // A period in 2001 holds no sales, which empties the list. The signal after it posts both
        // dates at once.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("deBitisTarihi"))->SetDate(QDate(2001, 1, 2));
        emit Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("deBitisTarihi"))->editingFinished();
        QCOMPARE(e.Model()->rowCount(), 0);
        // With no row, BeforePopup publishes nothing, so the context still holds the product from
        // the call above. That stale value is why the commands must be off: an enabled one would
        // act on a product no longer in the list.
        e.popStok->BeforePopup(e.popStok);
        QCOMPARE(deger("ActiveStokID"), QString::number(urun));
        for (QAction *a : e.popStok->actions())
            QVERIFY(a->isSeparator() || !a->isEnabled());
    }

    // An earlier program's rows name their product by its old id: the
    // migrated product is published and shown; an old id that matches no
    // product publishes nothing and leaves the commands and panel off.
    void hastaninAldigiIlaclarEskiVeri()
    {
        // Replaces the query with two fixed rows marked as old data, whatever the period, so the
        // window's own handling of such rows is tested without old tables. Everything else is
        // inherited unchanged.
        struct TEskiSatirlar : TFHastaninAldigiilaclar {
            TRaporVeriSeti Oku(const QDate &, const QDate &) override
            {
                TRaporVeriSeti v;
                // All the fields are declared as text first; the two lines after the loop then
                // correct StokId and OldData by position. Reordering the names here means changing
                // those indexes too.
                for (const char *a : {"Id", "StokId", "OldData", "Barkod", "UrunAdi"})
                    v.Alanlar << TRaporVeriAlani{QLatin1String(a), QMetaType::QString, 0};
                v.Alanlar[1].Tipi = QMetaType::Int;
                v.Alanlar[2].Tipi = QMetaType::Bool;
                // The first row's 9003 is the old id given to the real product below, so it must
                // lead to that product's own ID. 9999 is given to no product, so the second row
                // cannot be resolved, although it has a barcode and a name.
                v.Satirlar << QVariantList{1, 9003, true, QStringLiteral("8690000000777"), QStringLiteral("ESKİ AĞRI KESİCİ")}
                           << QVariantList{2, 9999, true, QStringLiteral("8690000000000"), QStringLiteral("BİLİNMEYEN")};
                return v;
            }
        };
        o.d.Exec(QStringLiteral("UPDATE STOK SET FB_ID = ? WHERE ID = ?"), {9003, urun});
        const auto geriAl = qScopeGuard([&] { o.d.Exec(QStringLiteral("UPDATE STOK SET FB_ID = ? WHERE ID = ?"), {-1, urun}); });
        TEskiSatirlar e;
        e.InitialHastaID = ayse;
        e.InitialHastaIsmi = QStringLiteral("AYŞE YILMAZ");
        QVERIFY(showActive(&e));
        QCOMPARE(e.Model()->rowCount(), 2);
        e.MasterGrid()->setCurrentIndex(e.Model()->index(0, e.Model()->FindColumn(QStringLiteral("UrunAdi"))));
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("-1"));
        // The method is called by name through the meta-object, so it must remain invokable under
        // this name; the check fails if it is not found. The direct connection runs it at once,
        // and the context can be read on the next line.
        QVERIFY(QMetaObject::invokeMethod(&e, "PublishContext", Qt::DirectConnection));
        QCOMPARE(deger("ActiveStokID"), QString::number(urun));
        QTRY_VERIFY(!Kontrol<QLineEdit>(&e, QStringLiteral("cedStokBakiyesi"))->text().isEmpty());
        e.MasterGrid()->setCurrentIndex(e.Model()->index(1, e.Model()->FindColumn(QStringLiteral("UrunAdi"))));
        // The box was filled for the first row, so seeing it empty proves that the panel followed
        // the focus and cleared itself rather than keeping the last product's stock.
        QTRY_VERIFY(Kontrol<QLineEdit>(&e, QStringLiteral("cedStokBakiyesi"))->text().isEmpty());
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("-1"));
        // Starts as true, so a false result can only have been written by the call. The context is
        // reset to -1 for the same reason and must remain so, unlike for the first row.
        bool yayinlandi = true;
        QVERIFY(QMetaObject::invokeMethod(&e, "PublishContext", Qt::DirectConnection, Q_RETURN_ARG(bool, yayinlandi)));
        QVERIFY(!yayinlandi);
        QCOMPARE(deger("ActiveStokID"), QStringLiteral("-1"));
    }

    // The patient's end dates: the product commands publish the line's
    // product and barcode; "Hareketin Yerini Göster" opens the line's
    // prescription on that line through the program's document opener.
    void hastaninIlacBitimMenusu()
    {
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE STOK_FIS_ID = ?"),
                 {QDateTime(QDate::currentDate().addDays(10), QTime(0, 0)), receteId});
        const auto geriAl = qScopeGuard([&] {
            o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE STOK_FIS_ID = ?"),
                     {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), receteId});
        });
        // Keeps what the document opener was given. FisTipi starts at -1, so an opener that was
        // not called cannot pass the comparison of slip types.
        struct TAcilan {
            int FisTipi = -1;
            QString Id, FisId, HareketId;
        } acilan;
        // Takes the place of the program's document opener for this test. It is declared after the
        // record it writes to, so it is destroyed first and its reference stays valid while it is
        // installed.
        THookRegistration belge = Tools::HareketinYeriniGosterHook.Install(
            [&acilan](QObject *, ApplicationConsts::TStokFisTipi aTip, TBStringList &aDegerler) {
                acilan = {int(aTip), aDegerler.Values(QStringLiteral("ID")), aDegerler.Values(QStringLiteral("LoadStokFisId")),
                          aDegerler.Values(QStringLiteral("LoadStokHareketId"))};
            });
        TFHastaninIlacBitim e;
        e.InitialHastaID = ayse;
        e.InitialHastaIsmi = QStringLiteral("AYŞE YILMAZ");
        QVERIFY(showActive(&e));
        QCOMPARE(e.Model()->rowCount(), 1);
        e.MasterGrid()->setCurrentIndex(e.Model()->index(0, e.Model()->FindColumn(QStringLiteral("UrunAdi"))));
        e.popStok->BeforePopup(e.popStok);
        QCOMPARE(deger("ActiveStokID"), QString::number(urun));
        QCOMPARE(deger("StokBarkod"), QStringLiteral("8690000000777"));
        QVERIFY(Kontrol<QAction>(&e, QStringLiteral("actHareketYeri")) && Kontrol<QAction>(&e, QStringLiteral("actHareketYeri"))->isEnabled());
        // toInt gives 0 when the field is missing or is no number. The check above 0 keeps the
        // last comparison from passing with "0" on both sides.
        const int hareket = e.Model()->FieldValue(0, QStringLiteral("stokHareketId")).toInt();
        QVERIFY(hareket > 0);
        Kontrol<QAction>(&e, QStringLiteral("actHareketYeri"))->trigger();
        QCOMPARE(acilan.FisTipi, int(ApplicationConsts::sftReceteliSatis));
        // Both the opener's ID and its LoadStokFisId must be the prescription's slip, while
        // LoadStokHareketId names the line within it. With the line id wrong, the right document
        // would open on the wrong row.
        QCOMPARE(acilan.Id, QString::number(receteId));
        QCOMPARE(acilan.FisId, QString::number(receteId));
        QCOMPARE(acilan.HareketId, QString::number(hareket));
    }

    // The reported-drug check window, handed the prescription the Medula
    // screen read: the opener's lines take the findings; the drug grid
    // shows them under its captions, coloured — no product and no SGK code
    // plain, equal dose and period green, another period red.
    void raporluIlacKontrol()
    {
        // Two products with an SGK code and one without. The fourth barcode used below,
        // 8690000009999, is not inserted, which gives the case of a drug unknown to the stock.
        o.d.Urun(QStringLiteral("8690000000901"), QStringLiteral("RAPORLU A"), 0, {{"SGK_KODU", "SGKB01"}});
        o.d.Urun(QStringLiteral("8690000000902"), QStringLiteral("RAPORLU B"), 0, {{"SGK_KODU", "SGKB02"}});
        o.d.Urun(QStringLiteral("8690000000903"), QStringLiteral("KODSUZ"));
        TReceteDto r;
        // Adds one drug line to the prescription. The order of the four calls below fixes the row
        // numbers used by the later checks and by the colour list, so a new drug belongs at the
        // end.
        const auto ilac = [&r](const char *barkod, const char *adi, double doz, int periyot) {
            TReceteIlacItemDto i;
            i.Barkod = QLatin1String(barkod);
            i.Adi = QString::fromUtf8(adi);
            i.Miktar = 1;
            i.KullanimMiktar = doz;
            i.KullanimDozuIzah = QStringLiteral("1");
            i.PeriyotIndex = periyot;
            r.IlacItems << i;
        };
        ilac("8690000009999", "BİLİNMEYEN", 1, 1);
        ilac("8690000000903", "KODSUZ", 1, 1);
        ilac("8690000000901", "RAPORLU A", 2, 1);
        ilac("8690000000902", "RAPORLU B", 1, 1);
        // The report's side of the comparison. SGKB01 has dose 2 and period 1, the same as RAPORLU
        // A. SGKB02 has dose 1 like RAPORLU B, but period 3 against the drug's 1, so only the
        // period can be what is found wrong there.
        for (const char *kod : {"SGKB01", "SGKB02"}) {
            TReceteEtkenMaddeItemDto m;
            m.Kodu = QLatin1String(kod);
            // Counted from 1, because the size is read before the line is added: SGKB01 gets 1 and
            // SGKB02 gets 2. The drug matched to SGKB02 must later carry this 2 as its RowIndex.
            m.RowIndex = r.EtkenMaddeItems.size() + 1;
            m.KullanimMiktar = m.Kodu == QLatin1String("SGKB01") ? 2 : 1;
            m.KullanimDozuIzah = QStringLiteral("1");
            m.PeriyotIndex = m.Kodu == QLatin1String("SGKB01") ? 1 : 3;
            r.EtkenMaddeItems << m;
        }
        r.TaniItems << TReceteTaniItemDto{QStringLiteral("E11"), QStringLiteral("DİYABET")};
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFSGKRaporluIlacKontrol")));
        // The window gets the address of r as a number, not a copy, and writes its findings
        // straight into it. r must therefore live as long as the window; being declared earlier,
        // it is destroyed after w.
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
            QStringLiteral("TFSGKRaporluIlacKontrol"), nullptr,
            {{QStringLiteral("ReceteBilgiDTO"), QVariant::fromValue(quintptr(&r))}});
        auto *e = qobject_cast<TFSGKRaporluIlacKontrol *>(w.get());
        QVERIFY(e);
        QVERIFY(showActive(e));
        QCOMPARE(e->windowTitle(), QStringLiteral("Raporlu İlaç Kontrol"));
        // The opener's record carries the findings.
        QCOMPARE(r.IlacItems.at(2).SGKKodu, QStringLiteral("SGKB01"));
        // 0 stands for no finding: dose and period agree with the report. The next drug shows the
        // other case, with the rikPeriyot code and its text in Aciklama.
        QCOMPARE(r.IlacItems.at(2).Durum, 0);
        QCOMPARE(r.IlacItems.at(3).SGKKodu, QStringLiteral("SGKB02"));
        QCOMPARE(r.IlacItems.at(3).RowIndex, 2);
        QCOMPARE(r.IlacItems.at(3).Durum, int(RaporluIlacKontrol::rikPeriyot));
        QCOMPARE(r.IlacItems.at(3).Aciklama, RaporluIlacKontrol::KPeriyotFarkli);
        QStringList basliklar;
        // The same walk as gorunenBasliklar, but the model and the grid are fetched by their
        // object names from this window.
        for (int k = 0; k < Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlac"))->Columns().size(); ++k)
            if (!Kontrol<kalmora::ui::TNorvik_cxGrid>(e, QStringLiteral("MasterGridView"))->isColumnHidden(k))
                basliklar << Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlac"))->Columns().at(k).Caption;
        QCOMPARE(basliklar, (QStringList{"SGK Kodu", "Adı", "Miktar", "Doz1", "Doz2", "Periyot", "Rapor Kodu", "Açıklama"}));
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlac"))->rowCount(), 4);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlac"))->FieldValue(3, QStringLiteral("Aciklama")).toString(), RaporluIlacKontrol::KPeriyotFarkli);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsTani"))->FieldValue(0, QStringLiteral("Aciklama")).toString(), QStringLiteral("DİYABET"));
        // One entry for each drug row, in the order the drugs were added. An invalid colour means
        // the row is not painted: the unknown drug and the one without a code. Green belongs to
        // RAPORLU A and red to RAPORLU B.
        const QList<QColor> renkler{QColor(), QColor(), QColor(128, 255, 0), QColor(255, 0, 0)};
        for (int i = 0; i < renkler.size(); ++i) {
            QColor arka, yazi;
            // The return value says whether the row is painted and arka receives its background.
            // The colour is compared only for a painted row, as it has no meaning otherwise.
            const bool boyali = Kontrol<kalmora::ui::TNorvik_cxGrid>(e, QStringLiteral("MasterGridView"))->OnCustomDrawCell(i, arka, yazi);
            QCOMPARE(boyali, renkler.at(i).isValid());
            if (boyali)
                QCOMPARE(arka, renkler.at(i));
        }
    }

    // The register: the year's lines between the register numbers typed;
    // a start above the end lists nothing; the title shows the numbers as
    // typed; the line's prescription and operation number in its menu.
    void kayitDefteri_data()
    {
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QStringList>("urunler");
        // The seeded prescription has register number 5. The range 1 to 5 must include it, so the
        // end counts; 1 to 4 must miss it; and 9 to 5 must give an empty list, not a range turned
        // around.
        QTest::newRow("number in range") << 1 << 5 << QStringList{QStringLiteral("AĞRI KESİCİ")};
        QTest::newRow("number above the range") << 1 << 4 << QStringList{};
        QTest::newRow("start above end") << 9 << 5 << QStringList{};
    }
    void kayitDefteri()
    {
        QFETCH(int, bas);
        QFETCH(int, bit);
        QFETCH(QStringList, urunler);
        // Gives the prescription an operation number, so the copy action can be seen switched on;
        // receteEylemleri checks the same action without one. The guard puts the field back on
        // every way out, including the early return for empty lists.
        o.d.Exec(QStringLiteral("UPDATE RECETE SET ISLEM_NO = ? WHERE STOK_FIS_ID = ?"), {QStringLiteral("3TK2X"), receteId});
        const auto geriAl = qScopeGuard(
            [&] { o.d.Exec(QStringLiteral("UPDATE RECETE SET ISLEM_NO = ? WHERE STOK_FIS_ID = ?"), {QStringLiteral(""), receteId}); });
        TFReceteRapor_ReceteKayitDefteri e;
        QVERIFY(showActive(&e));
        QCOMPARE(Kontrol<QSpinBox>(&e, QStringLiteral("sedBitDefNo"))->value(), 5); // the last register number given
        Kontrol<QSpinBox>(&e, QStringLiteral("sedDokumYili"))->setValue(QDate::currentDate().addDays(-1).year());
        Kontrol<QSpinBox>(&e, QStringLiteral("sedBasDefNo"))->setValue(bas);
        Kontrol<QSpinBox>(&e, QStringLiteral("sedBitDefNo"))->setValue(bit);
        raporfx::raporAl(e);
        QCOMPARE(raporfx::sutun(e, QStringLiteral("UrunAdi")), urunler);
        // The checks below need a focused first row, so the two empty ranges end here.
        if (urunler.isEmpty())
            return;
        QCOMPARE(gorunenBasliklar(e), (QStringList{QStringLiteral("Yılı"), QStringLiteral("Defter No"), QStringLiteral("Doktor Adı"),
                                                   QStringLiteral("Tarih"), QStringLiteral("Ürün Adı"), QStringLiteral("Adet"),
                                                   QStringLiteral("Hasta Adı"), QStringLiteral("Tc Kimlik No"), QStringLiteral("Fiyat")}));
        // The first line is focused with the list, and the footer shows its
        // product's stock on hand (not "0").
        const int stokId = e.dsMain->FieldValue(0, QStringLiteral("StokId")).toInt();
        QVERIFY(stokId > 0);
        // The expected stock is asked from the service instead of being written as a number, so
        // new seed lines for this product do not break the test. It must not be 0, or a footer
        // that was never filled could pass.
        const double mevcut = TStokService().GetBakiye(stokId);
        QVERIFY(mevcut != 0);
        // No row has been selected by the test yet: the window must focus the first one itself.
        // This and the footer may come a moment later, so both lines wait.
        QTRY_COMPARE(e.MasterGrid->currentIndex().row(), 0);
        QTRY_COMPARE(e.lblStokMevcudu->text(), QStringLiteral("Stok Mevcudu : ") + QLocale(QLocale::Turkish).toString(mevcut));
        QVERIFY(e.lblStokMevcudu->isVisible());
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&e, QStringLiteral("popRecete"))->BeforePopup(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&e, QStringLiteral("popRecete")));
        QCOMPARE(e.SeciliRecete(), receteId);
        QVERIFY(Kontrol<QAction>(&e, QStringLiteral("btnSgkIslemNoKopyala"))->isEnabled());
        // Each arg call fills the lowest placeholder still open: the year, then the start, then
        // the end. For 1 and 5 in 2024 it gives "2024 Yılına Ait 1-5 Numaraları Arası Reçete Kayıt
        // Defteri Dökümü". The printout must bear the same title.
        const QString baslik = QStringLiteral("%1 Yılına Ait %2-%3 Numaraları Arası Reçete Kayıt Defteri Dökümü")
                                   .arg(Kontrol<QSpinBox>(&e, QStringLiteral("sedDokumYili"))->value()).arg(bas).arg(bit);
        QCOMPARE(e.Baslik(), baslik);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(baslik) && text.contains(QStringLiteral("AĞRI KESİCİ")) && text.contains(QStringLiteral("AYŞE YILMAZ")),
                 qPrintable(text + hata));
    }

    // The prescriptions' lines reach the printout under each prescription
    // only when "Listede Reçete İlaçları" is ticked.
    void receteIlaclari_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<QString>("basili");
        // Each window comes with a text that its printout must hold in both cases. It is taken
        // from the prescription's own row and not from its lines, so it does not depend on the
        // box.
        for (const auto &[sinif, basili] : {std::pair{"TFReceteRapor_KurumReceteleriListesi", "SGK"},
                                           std::pair{"TFReceteRapor_DoktorReceteleriListesi", "ZEYNEP KAYA"},
                                           std::pair{"TFReceteRapor_HastaReceteleriListesi", "AYŞE YILMAZ"}}) {
            // addRow formats the name like printf, so each window gives two separate rows, such as
            // "TFReceteRapor_KurumReceteleriListesi, lines", and a failure names the window and
            // the case.
            QTest::addRow("%s, lines", sinif) << QString::fromLatin1(sinif) << true << QString::fromUtf8(basili);
            QTest::addRow("%s, no lines", sinif) << QString::fromLatin1(sinif) << false << QString::fromUtf8(basili);
        }
    }
    void receteIlaclari()
    {
        QFETCH(QString, sinif);
        QFETCH(bool, isaretli);
        QFETCH(QString, basili);
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(sinif, nullptr, {});
        auto *e = qobject_cast<TFRaporEkrani *>(w.get());
        QVERIFY(e);
        QVERIFY(showActive(e));
        auto *chk = e->findChild<QCheckBox *>(QStringLiteral("chkReceteIlaclari"));
        QVERIFY(chk && !chk->isChecked());
        // The box is ticked with a real click, near the left edge at half height, where the
        // indicator is. This also proves that it is enabled and can be reached, which setChecked
        // would not show.
        if (isaretli)
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(5, chk->height() / 2));
        QCOMPARE(chk->isChecked(), isaretli);
        raporfx::raporAl(*e);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e->btnPrintClick(); }, &hata);
        // The prescription must be printed whether or not its lines are. Without this check an
        // empty page would satisfy the "no lines" rows.
        QVERIFY2(text.contains(basili), qPrintable(text + hata));
        QCOMPARE(text.contains(QStringLiteral("AĞRI KESİCİ")), isaretli);
    }

    // The lines of a long list's prescriptions (70,000 ids): read at once,
    // each prescription once however often it is listed, a prescription that
    // is gone adding nothing.
    void receteIlaclariCokRecete()
    {
        // The window is not shown and no report is run: ReceteIlaclari takes the prescription ids
        // from the data set it is handed.
        TFReceteRapor_KurumReceteleriListesi e;
        TRaporVeriSeti satirlar;
        satirlar.Alanlar << TRaporVeriAlani{QStringLiteral("ReceteId"), QMetaType::Int, 0};
        // Ids 10000000 to 10069999 stand for prescriptions that are gone. They come before the
        // real id, so a read that stopped after a first portion of the list would miss it and
        // return no row.
        for (int i = 0; i < 70000; ++i)
            satirlar.Satirlar << QVariantList{10000000 + i};
        // The one existing prescription is listed twice, 70,002 rows in all. It has a single line,
        // so a result of 1 shows both that the repeat is merged and that the unknown ids add
        // nothing.
        satirlar.Satirlar << QVariantList{receteId} << QVariantList{receteId};
        const TRaporVeriSeti ilaclar = e.ReceteIlaclari(satirlar, true);
        QCOMPARE(ilaclar.Satirlar.size(), 1);
        QCOMPARE(ilaclar.Satirlar.first().value(0).toInt(), receteId);
        QCOMPARE(ilaclar.Satirlar.first().value(2).toString(), QStringLiteral("AĞRI KESİCİ"));
    }

    // The institution prescriptions by institution, one row per institution
    // and patient: the design follows the list type, the lines are off, and
    // the date order keeps the grouped list it cannot change.
    void kurumReceteleriTekKalem()
    {
        TFReceteRapor_KurumReceteleriListesi e;
        QVERIFY(showActive(&e));
        // The window opens in an order where the list type cannot be changed; order 1 unlocks it a
        // few lines below.
        QVERIFY(!Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->isEnabled());
        // Ticked beforehand on purpose: choosing the single-line type must clear the box as well
        // as disable it. Had it been unticked already, the check would say nothing about the
        // clearing.
        Kontrol<QCheckBox>(&e, QStringLiteral("chkReceteIlaclari"))->setChecked(true);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSiralamaTipi"))->setCurrentIndex(1);
        QVERIFY(Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->isEnabled());
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(1);
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Tek Kalem Liste"));
        QVERIFY(!Kontrol<QCheckBox>(&e, QStringLiteral("chkReceteIlaclari"))->isEnabled() && !Kontrol<QCheckBox>(&e, QStringLiteral("chkReceteIlaclari"))->isChecked());
        // Going back to order 0 locks the list type again but must not reset it to 0. The report
        // that follows is run in just this state, locked with the grouped list chosen.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSiralamaTipi"))->setCurrentIndex(0);
        QVERIFY(!Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->isEnabled());
        QCOMPARE(Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->currentIndex(), 1);
        e.btnShowReportClick();
        QCOMPARE(gorunenBasliklar(e), (QStringList{QStringLiteral("Kurum Adi"), QStringLiteral("Kurum İskontosu"),
                                                   QStringLiteral("Hasta Kat. Payı"), QStringLiteral("Net Tutar"),
                                                   QStringLiteral("Reçete Toplam")}));
        QCOMPARE(raporfx::sutun(e, QStringLiteral("KurumAdi")), QStringList{QStringLiteral("SGK")});
        // A grouped row can stand for several prescriptions, so the model has no ReceteId at all;
        // FindColumn answers -1 for a missing field. The prescription action must therefore be
        // off, while the patient menu still works.
        QCOMPARE(e.dsMain->FindColumn(QStringLiteral("ReceteId")), -1);
        // The patient menu still names the row's patient; no prescription to open.
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QString::number(ayse));
        QVERIFY(!Kontrol<QAction>(&e, QStringLiteral("btnReceteBilgisi"))->isEnabled());
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Tek Kalem")) && text.contains(QStringLiteral("SGK")), qPrintable(text + hata));
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Tek Kalem Liste"));
    }

    // "Listede Hasta Adi" unticked: the name is in the rows, hidden in the
    // grid and in the printout; ticked it shows in both.
    void kurumReceteleriHastaAdi_data()
    {
        QTest::addColumn<bool>("hastaAdi");
        QTest::newRow("name hidden") << false;
        QTest::newRow("name shown") << true;
    }
    void kurumReceteleriHastaAdi()
    {
        QFETCH(bool, hastaAdi);
        TFReceteRapor_KurumReceteleriListesi e;
        QVERIFY(showActive(&e));
        Kontrol<QCheckBox>(&e, QStringLiteral("chkHastaAdi"))->setChecked(hastaAdi);
        e.btnShowReportClick();
        // The column must be in the model in both cases; the box only decides whether it is shown.
        // The row menu and the printout therefore read from the same rows, and each has to respect
        // the box by itself.
        QVERIFY(e.dsMain->FindColumn(QStringLiteral("HastaAdiSoyadi")) >= 0);
        QCOMPARE(gorunenBasliklar(e).contains(QStringLiteral("Hasta Adi")), hastaAdi);
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(e.SeciliRecete(), receteId);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("SGK")), qPrintable(text + hata));
        // Without the tick the name must be missing from the paper as well, where a hidden grid
        // column alone would not keep it out.
        QCOMPARE(text.contains(QStringLiteral("AYŞE YILMAZ")), hastaAdi);
    }

    // The patient drugs: a row of this program names its patient and
    // institution; an earlier program's row the migrated cards by their old
    // ids, and without a migrated patient the menu stays off.
    void hastaIlaclariMenusu()
    {
        TFReceteRapor_HastaIlaclariListesi e;
        QVERIFY(showActive(&e));
        e.btnShowReportClick();
        QCOMPARE(raporfx::sutun(e, QStringLiteral("UrunAdi")), QStringList{QStringLiteral("AĞRI KESİCİ")});
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QString::number(ayse));
        QCOMPARE(deger("ActiveKurumID"), QString::number(sgk));
        QCOMPARE(deger("HastaIsmi"), QStringLiteral("AYŞE YILMAZ"));

        // Old ids for the migrated cards: 9001 leads to Bekir and 9002 to the institution. The
        // rows below carry these instead of current IDs.
        o.d.Exec(QStringLiteral("UPDATE CARIBASE SET FB_ID = ? WHERE ID = ?"), {9001, bekir});
        o.d.Exec(QStringLiteral("UPDATE CARIBASE SET FB_ID = ? WHERE ID = ?"), {9002, sgk});
        TRaporVeriSeti eski;
        for (const char *a : {"OldData", "HastaId", "KurumId", "HastaAdi", "HastaSoyadi", "HastaTcKimlik", "StokId", "UrunAdi"})
            eski.Alanlar << TRaporVeriAlani{QLatin1String(a), QMetaType::QString, 0};
        eski.Alanlar[0].Tipi = QMetaType::Bool;
        // The first row must be resolved through FB_ID: HastaId 9001 gives Bekir's card and
        // KurumId 9002 gives SGK's. In the second, 9999 matches no card, so the patient key must
        // become -1 even though the row has a name.
        eski.Satirlar << QVariantList{true, 9001, 9002, QStringLiteral("BEKİR"), QStringLiteral("ŞAHİN"), QStringLiteral("2"), 1, QStringLiteral("ESKİ")}
                      << QVariantList{true, 9999, QVariant(), QStringLiteral("YOK"), QStringLiteral("KİŞİ"), QString(), 1, QStringLiteral("ESKİ")};
        // Puts the made-up rows in place of the report's own and loads them into the grid, so the
        // menu is tried on old data in the same window that has just shown a current row.
        e.SetDataSourceList(eski);
        e.LoadDataSourceListToGrid(true, &e.HiddenFieldsList, &e.VisibleFieldsList);
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QString::number(bekir));
        QCOMPARE(deger("ActiveKurumID"), QString::number(sgk));
        QCOMPARE(deger("HastaIsmi"), QStringLiteral("BEKİR ŞAHİN"));
        e.MasterGrid->setCurrentIndex(e.dsMain->index(1, 0));
        e.popHasta->BeforePopup(e.popHasta);
        QCOMPARE(deger("ActiveHastaID"), QStringLiteral("-1"));
        o.d.Exec(QStringLiteral("UPDATE CARIBASE SET FB_ID = ? WHERE ID = ?"), {-1, bekir});
        o.d.Exec(QStringLiteral("UPDATE CARIBASE SET FB_ID = ? WHERE ID = ?"), {-1, sgk});
    }

    // A long list shows its first page at once and the whole list right
    // after, where the user stands; printing before the rest is in prints
    // every row, never just the first page.
    void hastaIlaclariIlkSayfa_data()
    {
        // The full list has 5 rows, the seeded prescription's line and four sales. The page sizes
        // 2, 5 and 10 put the page below, at and above that number.
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<bool>("hemenYazdir");
        QTest::newRow("page shorter than the list") << 2 << false;
        QTest::newRow("page as long as the list") << 5 << false;
        QTest::newRow("list within the page") << 10 << false;
        QTest::newRow("printed before the rest is in") << 2 << true;
    }
    void hastaIlaclariIlkSayfa()
    {
        QFETCH(int, sayfa);
        QFETCH(bool, hemenYazdir);
        // Bekir's four retail sales of today after Ayşe's prescription of yesterday.
        QList<int> fisler, urunler;
        const QDate bugun = QDate::currentDate();
        // Each round makes one product, one slip and one line at 08:01 to 08:04. The different
        // minutes give the four sales a fixed order by date, after the prescription of yesterday.
        for (int i = 1; i <= 4; ++i) {
            urunler << o.d.Urun(QStringLiteral("869000000090%1").arg(i), QStringLiteral("SAYFA ÜRÜNÜ %1").arg(i));
            fisler << o.d.Fis(ApplicationConsts::sftPerakendeSatis, QDateTime(bugun, QTime(8, i)), bekir);
            o.d.Hareket(fisler.last(), urunler.last(), ApplicationConsts::sftPerakendeSatis, 2, i, QDateTime(bugun, QTime(8, i)),
                        false, 0, 10);
        }
        // Lines are deleted before their slips, and products last, so no row is left pointing to
        // one already gone. The seeded prescription is not touched.
        const auto temizle = qScopeGuard([&] {
            for (const int f : fisler) {
                o.d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {f});
                o.d.Exec(QStringLiteral("DELETE FROM STOK_FIS WHERE ID = ?"), {f});
            }
            for (const int u : urunler)
                o.d.Exec(QStringLiteral("DELETE FROM STOK WHERE ID = ?"), {u});
        });
        const QStringList hepsi{QStringLiteral("AĞRI KESİCİ"), QStringLiteral("SAYFA ÜRÜNÜ 1"), QStringLiteral("SAYFA ÜRÜNÜ 2"),
                                QStringLiteral("SAYFA ÜRÜNÜ 3"), QStringLiteral("SAYFA ÜRÜNÜ 4")};
        TFReceteRapor_HastaIlaclariListesi e;
        // Set before the report is run, since it decides how many rows the first read brings.
        e.IlkSayfa = sayfa;
        QVERIFY(showActive(&e));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBaslangicTarihi"))->SetDate(bugun.addDays(-1));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitisTarihi"))->SetDate(bugun);
        e.btnShowReportClick();
        // mid cuts the expected list to the page: 2 names for page 2, and all 5 for pages 5 and
        // 10, as a length beyond the end is simply shortened.
        QCOMPARE(raporfx::sutun(e, QStringLiteral("UrunAdi")), hepsi.mid(0, sayfa));
        // Complete at once only if the page was not filled: 10 > 5 is true, 2 > 5 and 5 > 5 are
        // not. A page that is exactly full cannot tell whether more rows follow, so with 5 the
        // window still has to read on.
        QCOMPARE(e.Tamam(), sayfa > hepsi.size());
        if (hemenYazdir) {
            QString hata;
            const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
            for (const QString &u : hepsi)
                QVERIFY2(text.contains(u), qPrintable(u + u'\n' + text + hata));
            // Printing must have brought in the rest by itself, so the list is complete right
            // after it and no waiting is needed.
            QVERIFY(e.Tamam());
        } else {
            // The user moves to the second row while only the first page is in. Once the whole
            // list has replaced it, the focus must still be there and not back on the first row.
            e.MasterGrid->setCurrentIndex(e.dsMain->index(1, 0));
        }
        // The rest arrives while the event loop runs, so this waits for up to ten seconds and goes
        // on as soon as the list is complete.
        QTRY_VERIFY_WITH_TIMEOUT(e.Tamam(), 10000);
        QCOMPARE(raporfx::sutun(e, QStringLiteral("UrunAdi")), hepsi);
        if (!hemenYazdir)
            QCOMPARE(e.MasterGrid->currentIndex().row(), 1);
        // The ids are the whole list's, also on the first page.
        QCOMPARE(raporfx::sutun(e, QStringLiteral("Id")), (QStringList{"1", "2", "3", "4", "5"}));
    }

    // The debtor patients: the detailed list per product line with the
    // product menu and the stock label, the single-line list per patient
    // without either; the design follows the list type, also after a print.
    void borcluHastalar_data()
    {
        QTest::addColumn<int>("listeTipi");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QString>("tasarim");
        QTest::newRow("detail list") << 0
                                     << QStringList{"İşlem Tarihi", "Ürün Adı", "Hasta Adı", "Gsm", "Bakiye", "Bakiye Tipi", "Kdv",
                                                    "Adet", "Seri Adet", "Fiyat", "Tutar", "Kullanıcı", "Son Alış Fiyatı"}
                                     << "Detay Liste";
        QTest::newRow("single-line list") << 1 << QStringList{"Hasta Adı", "Gsm", "Bakiye", "Bakiye Tipi", "Tutar"}
                                          << "Tek Kalem Liste";
    }
    void borcluHastalar()
    {
        QFETCH(int, listeTipi);
        QFETCH(QStringList, basliklar);
        QFETCH(QString, tasarim);
        TFBorcluHastalarListesi e;
        QVERIFY(showActive(&e));
        // The order is moved off its default while it can still be changed: with the single-line
        // list chosen next, the box must be disabled.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSiralamaTipi"))->setCurrentIndex(3);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(listeTipi);
        QCOMPARE(e.cbxRaporTasarim->currentText(), tasarim);
        QCOMPARE(Kontrol<QComboBox>(&e, QStringLiteral("lcbSiralamaTipi"))->isEnabled(), listeTipi == 0);
        raporfx::raporAl(e);
        QCOMPARE(gorunenBasliklar(e), basliklar);
        QCOMPARE(raporfx::sutun(e, QStringLiteral("CariUnvani")), QStringList{QStringLiteral("AYŞE YILMAZ")});
        // The label and the product key are emptied first, so whatever they hold afterwards comes
        // from the row and the menu below. In the single-line list both must stay as set here, as
        // a row there stands for a patient and not for a product.
        e.lblStokMevcudu->clear();
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("-1"));
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 1));
        e.popStok->BeforePopup(e.popStok);
        for (QAction *a : e.popStok->actions())
            if (!a->isSeparator())
                QCOMPARE(a->isEnabled(), listeTipi == 0);
        QCOMPARE(deger("ActiveStokID") != QStringLiteral("-1"), listeTipi == 0);
        QCOMPARE(e.lblStokMevcudu->text().startsWith(QStringLiteral("Stok Mevcudu : ")), listeTipi == 0);
        // A design chosen by hand prints, then gives way to the list type's.
        if (listeTipi == 0)
            e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Tek Kalem Liste")));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("AYŞE YILMAZ")) && text.contains(QStringLiteral("Borçlu Hastalar Listesi")),
                 qPrintable(text + hata));
        // Holds for both data rows by different ways: the single-line list has this design from
        // its list type, and the detail list was just switched to it by hand. For the detail list
        // the design box must then be back on "Detay Liste".
        QVERIFY(text.contains(QStringLiteral("(Tek Kalem)")));
        QCOMPARE(e.cbxRaporTasarim->currentText(), tasarim);
    }

    // The controlled prescriptions: the green list on opening, the
    // institution and the warning box only for their kinds; the
    // examination-fee list needs an institution; a green prescription's
    // line listed and printed with its kind's design, chosen again after
    // the print; its menu names the prescription; the petition prints.
    void kymtReceteler()
    {
        const QDateTime bugun(QDate::currentDate(), QTime(9, 0));
        // A prescription of today for Bekir, with RECETE_TURU 2 and a product with RECETE_TIPI 3.
        // It is not removed afterwards, which would add rows to the patient and doctor lists
        // tested above; only ozelReceteListesi still runs after it.
        const int yesil = o.d.Fis(ApplicationConsts::sftReceteliSatis, bugun, bekir);
        o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", yesil}, {"HASTA_CARI_ID", bekir}, {"DOKTOR_CARI_ID", doktor},
                                                  {"RECETE_TARIHI", bugun}, {"ALIS_TARIHI", bugun}, {"RECETE_TURU", 2},
                                                  {"ISLEM_NO", "YSL1"}});
        const int ilac = o.d.Urun(QStringLiteral("8690000000999"), QStringLiteral("YEŞİL İLAÇ"), 0, {{"RECETE_TIPI", 3}});
        o.d.Hareket(yesil, ilac, ApplicationConsts::sftReceteliSatis, 2, 1, bugun, false, 0, 25);

        TFReceteRapor_KymtReceteler e;
        QVERIFY(showActive(&e));
        QCOMPARE(Kontrol<QComboBox>(&e, QStringLiteral("lcbReceteTipi"))->currentText(), QStringLiteral("Yeşil Reçete Kapsamında"));
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Yeşil Reçete Listesi"));
        QVERIFY(!Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicKurum"))->isVisible() && !Kontrol<QCheckBox>(&e, QStringLiteral("chkRenkliRecete"))->isVisible());
        // The kind is chosen by its index in the box: 4 shows the warning box and hides the
        // institution, 5 shows the institution, and 0 is the green list. Inserting a kind in
        // between would shift these numbers.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbReceteTipi"))->setCurrentIndex(4);
        QVERIFY(Kontrol<QCheckBox>(&e, QStringLiteral("chkRenkliRecete"))->isVisible() && !Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicKurum"))->isVisible());
        Kontrol<QComboBox>(&e, QStringLiteral("lcbReceteTipi"))->setCurrentIndex(5);
        QVERIFY(Kontrol<TRaporAralikKutusu>(&e, QStringLiteral("lcbBaslangicKurum"))->isVisible() && Kontrol<QLabel>(&e, QStringLiteral("lblKurumAdi"))->isVisible());
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Muayene Katılım Listesi"));
        auto record = std::make_shared<TInteractionRecord>();
        {
            // Messages are recorded only for the two clicks. As in kurumaAitHastalar, the report
            // and the print must each refuse by themselves, and no data set may be left behind.
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.btnShowReportClick();
            e.btnPrintClick();
        }
        QCOMPARE(record->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Uyarı|Kurum Seçmelisiniz"), QStringLiteral("Uyarı|Kurum Seçmelisiniz")}));
        QVERIFY(!e.DataSourceList());

        // Back to the green list in the same window: the missing institution must no longer hold
        // up the report, because this kind does not ask for one.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbReceteTipi"))->setCurrentIndex(0);
        raporfx::raporAl(e);
        QCOMPARE(raporfx::sutun(e, QStringLiteral("EczIlacAdi")), QStringList{QStringLiteral("YEŞİL İLAÇ")});
        QVERIFY(!gorunenBasliklar(e).contains(QStringLiteral("Tahsilat Tutar")));
        QVERIFY(gorunenBasliklar(e).contains(QStringLiteral("Hasta Adı Soyadı")));
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&e, QStringLiteral("popRecete"))->BeforePopup(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&e, QStringLiteral("popRecete")));
        QCOMPARE(e.SeciliRecete(), yesil);
        QVERIFY(Kontrol<QAction>(&e, QStringLiteral("btnSgkIslemNoKopyala"))->isEnabled());
        // Another kind's design is picked by hand before printing. The printout must still hold
        // the green prescription's patient and drug, and afterwards the box must be back on the
        // design of the chosen kind.
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Mor Reçete Listesi")));
        QString hata;
        QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("BEKİR ŞAHİN")) && text.contains(QStringLiteral("YEŞİL İLAÇ")), qPrintable(text + hata));
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Yeşil Reçete Listesi"));
        // The petition has its own button, separate from the list's print, and is recognised by
        // the office it is addressed to.
        text = raporfx::yazdirPdf(this, [&] { e.btnDilekceHazirlaClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("İL SAĞLIK MÜDÜRLÜĞÜNE")), qPrintable(text + hata));
    }

    // The private prescriptions: registered today, written last week; by
    // the record date today's period lists it, by the prescription date
    // only a period holding last week; a coloured prescription, or one
    // without an institution, never.
    void ozelReceteListesi_data()
    {
        // gunOnce is how many days before today the period starts. The prescription is dated 6
        // days ago and recorded today, so by prescription date a start of 0 days back misses it
        // and a start of 7 days back catches it.
        QTest::addColumn<int>("tarihTipi");
        QTest::addColumn<int>("gunOnce");
        QTest::addColumn<QStringList>("hastalar");
        QTest::newRow("record date, today") << 0 << 0 << QStringList{QStringLiteral("AYŞE YILMAZ")};
        QTest::newRow("prescription date, today") << 1 << 0 << QStringList{};
        QTest::newRow("prescription date, from last week") << 1 << 7 << QStringList{QStringLiteral("AYŞE YILMAZ")};
    }
    void ozelReceteListesi()
    {
        QFETCH(int, tarihTipi);
        QFETCH(int, gunOnce);
        QFETCH(QStringList, hastalar);
        // The method runs once for each data row, while the two prescriptions may be inserted only
        // once. A second insert would list Ayşe twice and break the comparisons.
        if (!ozelRecete) {
            const QDateTime bugun(QDate::currentDate(), QTime(8, 0));
            const QDateTime gecenHafta(QDate::currentDate().addDays(-6), QTime(8, 0));
            ozelRecete = o.d.Fis(ApplicationConsts::sftReceteliSatis, bugun, ayse);
            o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", ozelRecete}, {"HASTA_CARI_ID", ayse}, {"KURUM_CARI_ID", sgk},
                                                      {"RECETE_TARIHI", gecenHafta}, {"ALIS_TARIHI", bugun}, {"RECETE_TURU", 6},
                                                      {"ISLEM_NO", "OZ1"}});
            // The counter-example: same kind, today's dates, but no institution. Only that can
            // keep Bekir out of the list, so his name turning up would point straight to the
            // institution rule.
            const int kurumsuz = o.d.Fis(ApplicationConsts::sftReceteliSatis, bugun, bekir);
            o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", kurumsuz}, {"HASTA_CARI_ID", bekir}, {"RECETE_TARIHI", bugun},
                                                      {"ALIS_TARIHI", bugun}, {"RECETE_TURU", 6}});
        }
        TFOzelReceteListesi e;
        QVERIFY(showActive(&e));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBaslangicTarihi"))->Date(), QDate::currentDate());
        Kontrol<QComboBox>(&e, QStringLiteral("lcbTarihTipi"))->setCurrentIndex(tarihTipi);
        // Only the start is moved; the end stays where the window put it. With a start 7 days
        // back, yesterday's seeded prescription is in the period too and has an institution, but
        // it was stored without a RECETE_TURU and must not be listed.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBaslangicTarihi"))->SetDate(QDate::currentDate().addDays(-gunOnce));
        raporfx::raporAl(e);
        QCOMPARE(raporfx::sutun(e, QStringLiteral("HastaAdiSoyadi")), hastalar);
        if (hastalar.isEmpty())
            return;
        QCOMPARE(gorunenBasliklar(e), (QStringList{QStringLiteral("Kayıt Tarihi"), QStringLiteral("Reç.Tarihi"), QStringLiteral("Kurum Adi"),
                                                   QStringLiteral("İşlem No"), QStringLiteral("Hasta Adi"), QStringLiteral("TC.Kimlik"),
                                                   QStringLiteral("Tutar")}));
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&e, QStringLiteral("popRecete"))->BeforePopup(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&e, QStringLiteral("popRecete")));
        // Names the focused prescription by its slip id. It was inserted with an operation number,
        // so the copy action must be on, in contrast to the seeded prescription in
        // receteEylemleri.
        QCOMPARE(e.SeciliRecete(), ozelRecete);
        QVERIFY(Kontrol<QAction>(&e, QStringLiteral("btnSgkIslemNoKopyala"))->isEnabled());
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.btnPrintClick(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Özel Reçete Listesi")) && text.contains(QStringLiteral("AYŞE YILMAZ")), qPrintable(text + hata));
    }
};

// Supplies main with the application object the windows need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestReceteListeleri)
#include "tst_recetelisteleri.moc"
