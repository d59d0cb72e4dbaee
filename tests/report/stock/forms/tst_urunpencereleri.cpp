// The product's doctors list and analysis card, opened by class name as the
// product commands open them, on the stock reports' small pharmacy with a
// doctor, open orders, a carry-over line and sales around today.

#include "common/BStringList.h"
#include "data/AppManager.h"
#include "db/connection/ScriptRunner.h"
#include "report/stock/forms/FStokAnaliz.h"
#include "report/stock/forms/FStokAylik.h"
#include "report/stock/forms/FStokDoktorlar.h"
#include "report/stock/forms/StokRaporPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/report/data/StokRaporFixture.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

using namespace kalmora::test;
using namespace stokraporfixture;

namespace {

// Ids for the rows this test adds on top of the shared fixture, so they must stay clear of the ids
// used there for the same tables. KurumsuzRecete and Devir are STOK_FIS ids. Siparis1 is used both
// as the order's id and as the id of its first line, while Siparis2 is only the id of the second
// line of that same order.
enum : int { Doktor = 230, KurumsuzRecete = 60, Siparis1 = 61, Siparis2 = 62, Devir = 63, Fiyatli = 64 };

} // namespace

// All slots work on one database that initTestCase() fills once, and nothing is rolled back
// between them, so a row added for one test is seen by the others too. Qt Test runs cleanup()
// after each test function and feeds a slot from the _data slot of the same name. A change to a
// quantity or date in initTestCase() therefore has to be traced through the expected texts of
// every window test.
class TestUrunPencereleri : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Works on the connection inside m_db, so it has to be released before the database is closed.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    THookRegistrations m_kayitlar;
    // Last id handed out by satis(). It is raised before use, so the first sale gets 1001, well
    // above the 900 and 901 written by hand in STOK_HAREKET.
    int m_sonraki = 1000;

    // Opens aSinif modally by name as the launcher does, runs aBak on the
    // window once it shows with the title aBaslik, then closes it.
    template <class T>
    void ac(const QString &aSinif, const QString &aBaslik, bool aKart, const TFormParameters &aCiftler, int aId,
            const std::function<void(T &)> &aBak)
    {
        // Set by the callback and read after Execute returns. Without it, a window that never
        // opened, or opened without a T inside, would skip all the checks in aBak and the test
        // would pass with nothing tested.
        bool goruldu = false;
        TDialogAnswers dialogs;
        // The answer is registered before Execute because the modal call blocks until the window
        // is closed; only a callback can look at the window meanwhile. It may capture locals by
        // reference since it runs while ac() is still on the stack.
        dialogs.expectWindow<T>(aBaslik, [&](QWidget *aDialog) {
            if (T *w = aDialog->findChild<T *>()) {
                goruldu = true;
                // A failing QCOMPARE inside aBak returns from that lambda only, so control still
                // reaches the reject below and the modal loop ends instead of hanging the run.
                aBak(*w);
            }
            if (auto *d = qobject_cast<QDialog *>(aDialog))
                d->reject();
        });
        // The two branches pass different flags as well as different base classes: true, true for
        // a card and false, false for a list. aId goes in as its own argument, apart from the
        // InitialStokID in aCiftler.
        if (aKart)
            TFRepoKart::Execute(aSinif, nullptr, aId, true, true, aCiftler, fskModal);
        else
            TFRepoHareket::Execute(aSinif, nullptr, aId, false, false, aCiftler, fskModal);
        QVERIFY2(goruldu, qPrintable(aSinif));
    }
    // Writes one sale as a slip plus its movement line, both with the same id. At a price of 1.0
    // the amount equals the quantity, and FARK is the negated quantity, so selling 3 lowers the
    // stock by 3.
    void satis(int aStok, const QDate &aGun, double aMiktar)
    {
        RowWriter w(m_db.db);
        const int fis = ++m_sonraki;
        // The sale is stamped at 10:00, not midnight. One on the last day of a period is therefore
        // counted only if the period's end takes in that whole day.
        const QDateTime t(aGun, QTime(10, 0));
        w.insert("STOK_FIS", {{"ID", fis}, {"FIS_TIPI", 2}, {"TARIH", t}, {"NO", QString::number(fis)}});
        w.insert("STOK_HAREKET", {{"ID", fis}, {"STOK_FIS_ID", fis}, {"FIS_TIPI", 2}, {"HAREKET_TIPI", 2},
                                  {"STOK_ID", aStok}, {"ISLEM_TARIHI", t}, {"MIKTAR", aMiktar}, {"FIYAT", 1.0},
                                  {"TUTAR", aMiktar}, {"CIKAN", aMiktar}, {"FARK", -aMiktar}, {"GECICI", "F"}});
    }
    // Text of the line edit named aAd in aForm. A missing box gives a marker text instead of an
    // empty string, so a comparison failure tells a renamed box from one that was left blank.
    static QString metin(QWidget &aForm, const char *aAd)
    {
        auto *e = aForm.findChild<QLineEdit *>(QString::fromLatin1(aAd));
        return e ? e->text() : QStringLiteral("<yok>");
    }

private slots:
    void initTestCase();
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase();
    void doktorlar();
    void doktorlarMenusu();
    void satisDonemleri_data();
    void satisDonemleri();
    void satisDegeri_data();
    void satisDegeri();
    void analiz();
    void analizFiyatsizVeAlimsiz();
    void analizOncekiFiyatSifir();
    void analizEskiProgramdakiSonAlim();
    void hastalarMenusuVeEskiSatirlar();
    void hastalarBosListeYazdirilmaz();
};

void TestUrunPencereleri::initTestCase()
{
    // The order matters: the script runs before any row is written, and the fixture comes next
    // because the rows below refer to its products, its depot and its patient by id.
    m_db.Open();
    TScriptRunner::Execute(m_db.db, objectsScript());
    stokraporfixture::fixture(m_db.db);
    RowWriter w(m_db.db);
    w.insert("CARIBASE", {{"ID", Doktor}, {"KOD", "D1"}, {"DURUM", "T"}});
    w.insert("DOKTOR", {{"CARI_ID", Doktor}, {"ADI", "AYŞE"}, {"SOYADI", "IŞIK"}});
    QSqlQuery q(m_db.db);
    // Gives the fixture's prescription the doctor added above. It becomes the one row that
    // doktorlar() expects, dated 10.03.2024 with quantity 2.
    QVERIFY(q.exec(QStringLiteral("UPDATE RECETE SET DOKTOR_CARI_ID = %1 WHERE STOK_FIS_ID = %2").arg(Doktor).arg(Recete)));
    // A prescription without a doctor is not listed.
    w.insert("STOK_FIS", {{"ID", KurumsuzRecete}, {"FIS_TIPI", 3}, {"TARIH", an(2024, 3, 12)}, {"NO", "60"}});
    w.insert("RECETE", {{"STOK_FIS_ID", KurumsuzRecete}, {"HASTA_CARI_ID", Ayse}, {"ISLEM_NO", "IS60"}, {"RAPORLU", "F"},
                        {"SGK_RECETESI", "F"}});
    // This line sells the same product that doktorlar() opens. A list that also took prescriptions
    // without a doctor would show two rows there instead of one.
    w.insert("STOK_HAREKET", {{"ID", 900}, {"STOK_FIS_ID", KurumsuzRecete}, {"FIS_TIPI", 3}, {"HAREKET_TIPI", 2},
                              {"STOK_ID", Dvit}, {"ISLEM_TARIHI", an(2024, 3, 12)}, {"MIKTAR", 1.0}, {"FIYAT", 20.0},
                              {"TUTAR", 20.0}, {"CIKAN", 1.0}, {"FARK", -1.0}, {"GECICI", "F"}});
    // Open orders of aspirin at the depot: 4 + 1 free and 2.
    w.insert("SIPARIS", {{"ID", Siparis1}, {"CARI_CARI_ID", Depo}, {"TARIH", an(2024, 4, 1)}});
    // Both lines belong to the order Siparis1, yet the card lists them as two rows, so it counts
    // lines and not orders. The free goods are part of the pending total: 4 + 1 + 2 gives the 7
    // that analiz() expects.
    w.insert("SIPARIS_HAREKET", {{"ID", Siparis1}, {"SIPARIS_ID", Siparis1}, {"STOK_ID", Aspirin}, {"VERILEN", 4.0},
                                 {"MAL_FAZLASI", 1.0}, {"FIYAT", 9.0}});
    w.insert("SIPARIS_HAREKET", {{"ID", Siparis2}, {"SIPARIS_ID", Siparis1}, {"STOK_ID", Aspirin}, {"VERILEN", 2.0},
                                 {"MAL_FAZLASI", 0.0}, {"FIYAT", 9.5}});
    // A carry-over line of aspirin on a quick entry.
    w.insert("STOK_FIS", {{"ID", Devir}, {"FIS_TIPI", 11}, {"TARIH", an(2023, 12, 31)}, {"NO", "63"}});
    w.insert("STOK_HAREKET", {{"ID", 901}, {"STOK_FIS_ID", Devir}, {"FIS_TIPI", 11}, {"HAREKET_TIPI", 1},
                              {"STOK_ID", Aspirin}, {"ISLEM_TARIHI", an(2023, 12, 31)}, {"MIKTAR", 7.0}, {"FIYAT", 10.0},
                              {"TUTAR", 70.0}, {"GIREN", 7.0}, {"FARK", 7.0}, {"GECICI", "F"}, {"ACIKLAMA", "Devir"}});
    // Aspirin's sales around today, one month each.
    const QDate ay(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    satis(Aspirin, QDate::currentDate(), 2);
    satis(Aspirin, ay.addMonths(-1).addDays(14), 3);
    satis(Aspirin, ay.addMonths(-12).addDays(14), 4);
    // The first day of its month, and the sale after it is on the last day of its month, so both
    // edges of a period are covered. Each sale has a different quantity, which shows in the card
    // if two boxes are swapped.
    satis(Aspirin, ay.addMonths(-13), 5);
    satis(Aspirin, ay.addMonths(-10).addDays(-1), 6);
    // A price raise from 0.
    w.insert("STOK_FIYAT", {{"ID", Fiyatli}, {"STOK_ID", Isik}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", an(2024, 1, 1)},
                            {"FIYAT", 0.0}});
    // Takes the id after Fiyatli, so 65 is in use in STOK_FIYAT although the enum does not name
    // it.
    w.insert("STOK_FIYAT", {{"ID", Fiyatli + 1}, {"STOK_ID", Isik}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", an(2024, 2, 1)},
                            {"FIYAT", 5.0}});
    // The earlier program's deliveries of the never-bought product (its id there 77): an older and the last one.
    QVERIFY(q.exec(QStringLiteral("UPDATE STOK SET FB_ID = 77 WHERE ID = %1").arg(Negatif)));
    w.insert("kalmora_fb.CARI", {{"ID", 5}, {"HESUNVANI", "ESKİ DEPO"}});
    w.insert("kalmora_fb.CARI", {{"ID", 6}, {"HESUNVANI", "SON DEPO"}});
    w.insert("kalmora_fb.STOKHAR", {{"ID", 1}, {"URUNKARTID", 77}, {"CARIKARTID", 5}, {"ISLEMYERI", 11},
                                    {"ISLEMTARIHI", an(2019, 5, 1)}, {"RAFAGIRENCIKAN", 10.0}, {"FIYAT", 2.0},
                                    {"IRSMALFAZLASI_RHASTATIPI", 0.0}});
    // The later delivery differs from the older one in date, depot, quantity and price, so each
    // box of the card shows which row was picked. Its 4 units include 1 free, and the card is
    // expected to show 3.
    w.insert("kalmora_fb.STOKHAR", {{"ID", 2}, {"URUNKARTID", 77}, {"CARIKARTID", 6}, {"ISLEMYERI", 11},
                                    {"ISLEMTARIHI", an(2020, 6, 2)}, {"RAFAGIRENCIKAN", 4.0}, {"FIYAT", 2.5},
                                    {"IRSMALFAZLASI_RHASTATIPI", 1.0}});
    // The earlier program's prescription sale of that product to a patient without a number, and a number for Ayşe.
    w.insert("kalmora_fb.HASTA", {{"ID", 3}, {"ADI", "ESKİ"}, {"SADI", "HASTA"}, {"TCKIMNO", ""}});
    w.insert("kalmora_fb.RECKART", {{"ID", 9}, {"ISLEMTARIHI", an(2024, 3, 20)}, {"HASTAKARTID", 3}});
    // ISLEMNO 9 repeats the id of the RECKART row, whose HASTAKARTID 3 is the id of the HASTA row.
    // That chain leads from the movement to the patient, and the date lies in the March 2024 range
    // that the patient list test asks for.
    w.insert("kalmora_fb.STOKHAR", {{"ID", 3}, {"URUNKARTID", 77}, {"ISLEMNO", 9}, {"ISLEMYERI", 22},
                                    {"ISLEMTARIHI", an(2024, 3, 20)}, {"RAFAGIRENCIKAN", 1.0}, {"FIYAT", 4.0}});
    QVERIFY(q.exec(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '12345678901' WHERE CARI_ID = %1").arg(Ayse)));
    m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
    fixture::AktifKalfa(*m_setup);
    // The windows are opened by class name alone, so their registrations must exist before the
    // first ac(). They are kept in a member to last through all the tests.
    m_kayitlar << StokRaporPencereleri::Register();
}

void TestUrunPencereleri::cleanupTestCase()
{
    // Assigning an empty set drops the registrations first, then the object manager goes, and the
    // database they rely on closes last.
    m_kayitlar = THookRegistrations();
    m_setup.reset();
    m_db.Close();
}

void TestUrunPencereleri::doktorlar()
{
    TRecordedInteraction interaction;
    // The product name holds a quote, a percent sign and an underscore, characters with a meaning
    // of their own in SQL strings or LIKE patterns. The name has to come through to the title
    // unchanged.
    ac<TFStokDoktorlar>(QStringLiteral("TFStokDoktorlar"), QStringLiteral("D'VİT %5_A - Yazan Doktorlar Listesi"), false,
                        {{QStringLiteral("InitialStokID"), int(Dvit)}, {QStringLiteral("InitialStokAdi"), QStringLiteral("D'VİT %5_A")}},
                        Dvit, [](TFStokDoktorlar &f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("D'VİT %5_A - Yazan Doktorlar Listesi"));
        // Keeps the event loop running until the row is there, so the checks below do not depend
        // on the list being filled at the moment the window shows.
        QTRY_COMPARE(f.Satirlar()->rowCount(), 1);
        kalmora::ui::TGridModel &m = *f.Satirlar();
        QStringList basliklar;
        // Only visible columns are collected, but the index() calls below count hidden ones too.
        // The cell checks match these headings only while the five visible columns are the first
        // five of the model.
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.Column(c).Visible)
                basliklar << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(basliklar, (QStringList{QStringLiteral("Tarih"), QStringLiteral("Doktor Adı - Soyadı"),
                                         QStringLiteral("Kurum Adı"), QStringLiteral("Adet"), QStringLiteral("Fiyat")}));
        QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("10.03.2024 12:00"));
        QCOMPARE(m.index(0, 1).data().toString(), QStringLiteral("AYŞE IŞIK"));
        QCOMPARE(m.index(0, 2).data().toString(), QStringLiteral("SGK"));
        QCOMPARE(m.index(0, 3).data().toString(), QStringLiteral("2"));
        QCOMPARE(m.index(0, 4).data().toString(), QStringLiteral("20,00"));
        // Close only; no header or footer page.
        QStringList dugmeler;
        for (QAction *a : f.BarManager()->actions())
            if (a->isVisible() && !a->isSeparator())
                dugmeler << a->objectName();
        QCOMPARE(dugmeler, QStringList{QStringLiteral("btnClose")});
        QVERIFY(!f.tsFisBilgileri()->isVisible());
        QVERIFY(!f.tsAltToplamlar()->isVisible());
    });
}

void TestUrunPencereleri::doktorlarMenusu()
{
    // The main window's product commands, in the list's order; they act on the shown product.
    std::vector<std::unique_ptr<QAction>> eylemler;
    // Stands in for the main window: each action asked for by name is created with that name as
    // its text. The menu's texts below are therefore the names it requested, in the order it added
    // them.
    THookRegistration kanca = RecordActionLinks::Provider.Install([&eylemler](const QString &aAd) {
        eylemler.push_back(std::make_unique<QAction>(aAd));
        return eylemler.back().get();
    });
    TFStokDoktorlar f;
    f.InitialStokID = Dvit;
    f.InitialStokAdi = QStringLiteral("D'VİT %5_A");
    QStringList adlar;
    for (QAction *a : Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&f, QStringLiteral("popStok"))->actions())
        adlar << a->text();
    QCOMPARE(adlar, (QStringList{"actStokBarkodCopy", "actStokKart", "actStokEkstre", "actStokAlisFiyat",
                                 "actStokSatisFiyat", "actStokMuadil", "actStokAylik", "actStokDoktor", "actStokHasta",
                                 "actStokEndikasyon", "actStokEtken", "actStokSeriBilgi"}));
    QCOMPARE(f.MasterGrid()->PopupMenu, Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(&f, QStringLiteral("popStok")));
    // A value from an earlier step could satisfy the check by chance, so the context is first set
    // to one that no product here has.
    GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("-1"));
    // A direct connection runs the method before invokeMethod returns, so the values can be read
    // at once. The call also returns false if the form has no invokable method of that name.
    QVERIFY(QMetaObject::invokeMethod(&f, "PublishContext", Qt::DirectConnection));
    QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(Dvit));
    // The form was given only the product's id and name, so the barcode has to be looked up by the
    // form itself.
    QCOMPARE(GlobalContextList().Values(QStringLiteral("StokBarkod")), QStringLiteral("8690000000002"));
    QCOMPARE(GlobalContextList().Values(QStringLiteral("StokAdi")), QStringLiteral("D'VİT %5_A"));
}

void TestUrunPencereleri::satisDonemleri_data()
{
    // kutu is the index of the period in the list, counted from 0, and bolen is the number of
    // months the total is divided by. The current day is passed in, so these cases do not depend
    // on the day of the run.
    QTest::addColumn<QDate>("bugun");
    QTest::addColumn<int>("kutu");
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<int>("bolen");
    const QDate ocak(2025, 1, 20), temmuz(2024, 7, 31);
    // In January the months before reach into the years before.
    QTest::newRow("Jan: last year, last month") << ocak << 0 << QDate(2023, 12, 1) << QDate(2023, 12, 31) << 1;
    QTest::newRow("Jan: last year, this month") << ocak << 1 << QDate(2024, 1, 1) << QDate(2024, 1, 31) << 1;
    // February 2024 is in a leap year, so the period has to end on the 29th.
    QTest::newRow("Jan: last year, next month") << ocak << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 1;
    QTest::newRow("Jan: last year's average") << ocak << 3 << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 12;
    QTest::newRow("Jan: last month is December") << ocak << 4 << QDate(2024, 12, 1) << QDate(2024, 12, 31) << 1;
    QTest::newRow("Jan: this month") << ocak << 5 << QDate(2025, 1, 1) << QDate(2025, 1, 31) << 1;
    // This year's period ends today, not at the end of the month, and its divisor is the number of
    // the current month: 1 in January, 7 in July. Last year's average is divided by 12.
    QTest::newRow("Jan: this year's average is January's") << ocak << 6 << QDate(2025, 1, 1) << ocak << 1;
    QTest::newRow("Jul: this year's average over seven") << temmuz << 6 << QDate(2024, 1, 1) << temmuz << 7;
    // One month back from 31 July must not run into 31 June or 1 July; the end is taken from
    // June's own length.
    QTest::newRow("Jul 31: last month ends on the 30th") << temmuz << 4 << QDate(2024, 6, 1) << QDate(2024, 6, 30) << 1;
    QTest::newRow("Jul: last year's next month") << temmuz << 2 << QDate(2023, 8, 1) << QDate(2023, 8, 31) << 1;
}

void TestUrunPencereleri::satisDonemleri()
{
    QFETCH(QDate, bugun);
    QFETCH(int, kutu);
    const QList<TFStokAnaliz::TSatisDonemi> d = TFStokAnaliz::SatisDonemleri(bugun);
    // Checked before at(kutu), which asserts or misbehaves on an index outside the list.
    QCOMPARE(d.size(), 7);
    QTEST(d.at(kutu).Bas, "bas");
    QTEST(d.at(kutu).Bit, "bit");
    QTEST(d.at(kutu).Bolen, "bolen");
}

void TestUrunPencereleri::satisDegeri_data()
{
    QTest::addColumn<double>("toplam");
    QTest::addColumn<int>("bolen");
    QTest::addColumn<double>("deger");
    QTest::newRow("a month's total as it is") << 7.0 << 1 << 7.0;
    QTest::newRow("an average rounded") << 40.0 << 12 << 3.0;
    // 30 / 12 is 2.5 and goes down to 2, while 42 / 12 is 3.5 and goes up to 4. Plain rounding
    // away from zero would give 3 for the first, so this pair tells the two ways apart.
    QTest::newRow("a half to the even: down") << 30.0 << 12 << 2.0;
    QTest::newRow("a half to the even: up") << 42.0 << 12 << 4.0;
    QTest::newRow("nothing sold") << 0.0 << 7 << 0.0;
}

void TestUrunPencereleri::satisDegeri()
{
    QFETCH(double, toplam);
    QFETCH(int, bolen);
    QTEST(TFStokAnaliz::SatisDegeri(toplam, bolen), "deger");
}

void TestUrunPencereleri::analiz()
{
    TRecordedInteraction interaction;
    ac<TFStokAnaliz>(QStringLiteral("TFStokAnaliz"), QStringLiteral("Stok Analiz"), true, {{QStringLiteral("InitialStokID"), int(Aspirin)}}, Aspirin,
                     [this](TFStokAnaliz &f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Stok Analiz"));
        // The stock box serves as the sign that the card is filled; the other boxes are read only
        // after it has a text. The remaining card tests wait on the same box.
        QTRY_VERIFY(!Kontrol<QLineEdit>(&f, QStringLiteral("edtMevcut"))->text().isEmpty());
        // 20 bought, 7 carried over; 5 sold in 2024 and 20 around today.
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtMevcut"))->text(), QStringLiteral("2"));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtFiyatTarihi"))->Date(), QDate(2024, 3, 15));
        QCOMPARE(Kontrol<TNorvik_cxCurrencyEdit>(&f, QStringLiteral("edtFiyat"))->Value().toDouble(), 12.5);
        // The raise is a percentage of the previous price: from 10 to 12.5 is 2.5 / 10, shown as
        // 25.
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtArtisOrani"))->text(), QStringLiteral("25"));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtAlimTarihi"))->Date(), QDate(2024, 1, 2));
        // The 7 carried over are not taken as a purchase; they appear only in the edtDevir boxes
        // below.
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtAlimAdet"))->text(), QStringLiteral("20"));
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtCariUnvani"))->text(), QStringLiteral("SELVİ DEPO"));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtDevirTarihi"))->Date(), QDate(2023, 12, 31));
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtDevirAdet"))->text(), QStringLiteral("7"));
        QCOMPARE(Kontrol<TNorvik_cxCurrencyEdit>(&f, QStringLiteral("edtDevirTutar"))->Value().toDouble(), 70.0);
        // The months around today.
        QCOMPARE(metin(f, "edtSatis1"), QStringLiteral("5"));
        QCOMPARE(metin(f, "edtSatis2"), QStringLiteral("4"));
        QCOMPARE(metin(f, "edtSatis3"), QStringLiteral("6"));
        QCOMPARE(metin(f, "edtSatis5"), QStringLiteral("3"));
        QCOMPARE(metin(f, "edtSatis6"), QStringLiteral("2"));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtSonSatisTarihi"))->Date(), QDate::currentDate());
        // Open orders and their pending total.
        QCOMPARE(f.Siparisler()->rowCount(), 2);
        QCOMPARE(f.Siparisler()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Depo Ünvanı"));
        QCOMPARE(f.Siparisler()->index(0, 0).data().toString(), QStringLiteral("SELVİ DEPO"));
        QCOMPARE(Kontrol<QLabel>(&f, QStringLiteral("lblSiparisToplam"))->text(), QStringLiteral("Toplam: 7"));
        // Read only: no new, delete or save.
        for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnDetail", "btnHelp"})
            QVERIFY2(!f.Button(QString::fromLatin1(b))->isVisible(), b);
        QVERIFY(f.Button(QStringLiteral("btnClose"))->isVisible());
        Q_UNUSED(this);
    });
}

void TestUrunPencereleri::analizFiyatsizVeAlimsiz()
{
    TRecordedInteraction interaction;
    // Never priced, never bought, no earlier program's data: those boxes stay empty.
    ac<TFStokAnaliz>(QStringLiteral("TFStokAnaliz"), QStringLiteral("Stok Analiz"), true, {{QStringLiteral("InitialStokID"), int(Hareketsiz)}},
                     Hareketsiz, [](TFStokAnaliz &f) {
        QTRY_VERIFY(!Kontrol<QLineEdit>(&f, QStringLiteral("edtMevcut"))->text().isEmpty());
        // With no movement at all the stock is still written as 0 and not left blank, which is
        // what lets the wait above end for this product.
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtMevcut"))->text(), QStringLiteral("0"));
        QVERIFY(!Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtFiyatTarihi"))->Date().isValid());
        QVERIFY(Kontrol<QLineEdit>(&f, QStringLiteral("edtArtisOrani"))->text().isEmpty());
        // The text is read here and not the value, so that an empty box is told apart from one
        // that shows 0.
        QVERIFY(Kontrol<TNorvik_cxCurrencyEdit>(&f, QStringLiteral("edtFiyat"))->text().isEmpty());
        QVERIFY(!Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtAlimTarihi"))->Date().isValid());
        QVERIFY(Kontrol<QLineEdit>(&f, QStringLiteral("edtCariUnvani"))->text().isEmpty());
        QVERIFY(Kontrol<QLineEdit>(&f, QStringLiteral("edtAlimAdet"))->text().isEmpty());
        QVERIFY(!Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtSonSatisTarihi"))->Date().isValid());
        QCOMPARE(Kontrol<QLabel>(&f, QStringLiteral("lblSiparisToplam"))->text(), QStringLiteral("Toplam: 0"));
    });
}

void TestUrunPencereleri::analizOncekiFiyatSifir()
{
    TRecordedInteraction interaction;
    // A raise from a price of 0 shows 0.
    ac<TFStokAnaliz>(QStringLiteral("TFStokAnaliz"), QStringLiteral("Stok Analiz"), true, {{QStringLiteral("InitialStokID"), int(Isik)}}, Isik,
                     [](TFStokAnaliz &f) {
        QTRY_VERIFY(!Kontrol<QLineEdit>(&f, QStringLiteral("edtMevcut"))->text().isEmpty());
        QCOMPARE(Kontrol<TNorvik_cxCurrencyEdit>(&f, QStringLiteral("edtFiyat"))->Value().toDouble(), 5.0);
        // The usual percentage would divide by the previous price, here 0, so this case needs an
        // answer of its own. The new price of 5 is still shown.
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtArtisOrani"))->text(), QStringLiteral("0"));
    });
}

void TestUrunPencereleri::analizEskiProgramdakiSonAlim()
{
    TRecordedInteraction interaction;
    // Bought only in the earlier program: its last delivery, not its first.
    ac<TFStokAnaliz>(QStringLiteral("TFStokAnaliz"), QStringLiteral("Stok Analiz"), true, {{QStringLiteral("InitialStokID"), int(Negatif)}}, Negatif,
                     [](TFStokAnaliz &f) {
        QTRY_VERIFY(!Kontrol<QLineEdit>(&f, QStringLiteral("edtMevcut"))->text().isEmpty());
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(&f, QStringLiteral("edtAlimTarihi"))->Date(), QDate(2020, 6, 2));
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtCariUnvani"))->text(), QStringLiteral("SON DEPO"));
        // 4 units moved less 1 free makes 3. The older delivery would have given 10 units at a
        // price of 2.
        QCOMPARE(Kontrol<QLineEdit>(&f, QStringLiteral("edtAlimAdet"))->text(), QStringLiteral("3"));
        QCOMPARE(Kontrol<TNorvik_cxCurrencyEdit>(&f, QStringLiteral("edtAlimFiyat"))->Value().toDouble(), 2.5);
    });
}

void TestUrunPencereleri::hastalarMenusuVeEskiSatirlar()
{
    TRecordedInteraction interaction;
    std::vector<std::unique_ptr<QAction>> eylemler;
    THookRegistration kanca = RecordActionLinks::Provider.Install([&eylemler](const QString &aAd) {
        eylemler.push_back(std::make_unique<QAction>(aAd));
        return eylemler.back().get();
    });
    // The parameters are one flat list in which names and values take turns, unlike the pairs that
    // ac() receives.
    auto form = TFRepoForm::CreateAndSetupForm<TFStokHastalar>(
        nullptr, {QStringLiteral("InitialStokID"), int(Negatif), QStringLiteral("InitialStokAdi"), QStringLiteral("NEGATİF")});
    showActive(form.get());
    // The report must be there before the button is clicked, and it may arrive only after the
    // window is shown.
    QTRY_COMPARE(form->RaporSayisi(), 1);
    // March 2024 takes in both sales to patients and leaves out the 2019 and 2020 deliveries in
    // the earlier program's tables.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    form->btnShowReportClick();
    // The current sale to Ayşe, then the earlier program's.
    QCOMPARE(form->dsMain->rowCount(), 2);
    QCOMPARE(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(form, QStringLiteral("popHastaTC"))->actions().size(), 1);
    QAction *kopyala = Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(form, QStringLiteral("popHastaTC"))->actions().first();
    QCOMPARE(kopyala->text(), QStringLiteral("actHastaTCNoCopy"));
    QColor arka, yazi;
    // satir is the row to select, eski tells whether it comes from the earlier program, and acik
    // whether its number can be copied.
    const struct {
        int satir;
        bool eski;
        bool acik;
    } satirlar[] = {{0, false, true}, {1, true, false}};
    for (const auto &s : satirlar) {
        // Emptied for each row, so the number published for the first row cannot be left over when
        // the second one is checked.
        GlobalContextList().SetValue(QStringLiteral("HastaTCNo"), QString());
        // The row has to be selected first, because the menu's handler is called with the menu
        // alone and must take the patient from the current row.
        form->MasterGrid->setCurrentIndex(form->dsMain->index(s.satir, 0));
        // Called directly, so no menu pops up. It must return true for the second row as well: the
        // menu may still open there, with its one command disabled.
        QVERIFY(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(form, QStringLiteral("popHastaTC"))->BeforePopup(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(form, QStringLiteral("popHastaTC"))));
        QCOMPARE(kopyala->isEnabled(), s.acik);
        QCOMPARE(GlobalContextList().Values(QStringLiteral("HastaTCNo")), s.acik ? QStringLiteral("12345678901") : QString());
        // The return value says whether the row has colours of its own. arka and yazi are filled
        // in by the call and compared only when it is true, since an ordinary row is not expected
        // to set them.
        QCOMPARE(form->MasterGrid->OnCustomDrawCell(s.satir, arka, yazi), s.eski);
        if (s.eski) {
            QCOMPARE(arka, QColor(159, 189, 223));
            QCOMPARE(yazi, QColor(Qt::white));
        }
    }
}

void TestUrunPencereleri::hastalarBosListeYazdirilmaz()
{
    TRecordedInteraction interaction;
    raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFStokHastalar"));
    auto form = TFRepoForm::CreateAndSetupForm<TFStokHastalar>(
        nullptr, {QStringLiteral("InitialStokID"), int(Negatif), QStringLiteral("InitialStokAdi"), QStringLiteral("NEGATİF")});
    showActive(form.get());
    QTRY_COMPARE(form->RaporSayisi(), 1);
    // January 2023 comes before all sales of this product, so the report runs and gives an empty
    // list. That is a different state from a report that has not been run yet.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2023, 1, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2023, 1, 31));
    form->btnShowReportClick();
    QCOMPARE(form->dsMain->rowCount(), 0);
    // No preview opens: a modal one would be an unexpected dialog here.
    form->findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger();
    // Lets pending events run first, so a window whose opening was only queued would be visible to
    // the loop below.
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w == form.get(), qPrintable(w->metaObject()->className()));
    // With rows the design prints them.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    form->btnShowReportClick();
    QString hata;
    // The trigger is passed as a callback so that the helper can be ready before printing starts.
    // It returns the printed text and reports trouble through hata, which is checked first. This
    // local metin hides the class's static method of the same name.
    const QString metin = raporfx::yazdirPdf(
        this, [&form] { form->findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger(); }, &hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    QVERIFY2(metin.contains(QStringLiteral("AYŞE YILMAZ")), qPrintable(metin));
}

// Supplies main() with a QApplication, which the windows need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestUrunPencereleri)
#include "tst_urunpencereleri.moc"
