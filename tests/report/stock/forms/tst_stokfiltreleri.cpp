// The classification filters of the product list and the movement list,
// driven headless on the stock reports' small pharmacy: one ticked item (or
// two) per row, "Rapor Al" (F5), the listed products checked; the lists
// that depend on the pharmacy's settings shown or hidden; a filtered product
// list printed with its default design.

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "db/connection/ScriptRunner.h"
#include "report/stock/forms/FStokRapor_HareketListesi.h"
#include "report/stock/forms/FStokRapor_UrunListesi.h"
#include "report/stock/forms/StokRaporPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/report/data/StokRaporFixture.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/GridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSqlError>
#include <QtTest>

using namespace kalmora::test;
using namespace stokraporfixture;
using raporfx::ekran;
using raporfx::raporAl;
using raporfx::sutun;

namespace {

// Ids of the classification rows that initTestCase puts into GRUP and then links to products in
// STOK. The same number also serves as the row's KOD, written as text.
enum : int { Tablet = 500, Kapli = 501, Analjezik = 502, Agizdan = 503, Talimat = 504, Soguk = 505, Vitrin = 506,
             Kampanya = 507, Surup = 508 };

} // namespace

// Data is built once in initTestCase and shared by the tests, so a test that changes a pharmacy or
// program setting sets the value it needs first and puts it back at its end. Each test, and each
// data row of the table-driven ones, opens a new form, ticks boxes through isaretle, runs the
// report with raporAl and reads the product names back through urunler.
class TestStokFiltreleri : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Built on the connection of m_db, so it has to be released before m_db is closed.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    // Holds the window registrations made in initTestCase for as long as the tests run; assigning
    // an empty object drops them.
    THookRegistrations m_kayitlar;

    // Names come back in grid order and with repeats, one per row: a product with two movements
    // appears twice in the movement list.
    static QStringList urunler(TFRepoRaporFiltre &aForm) { return sutun(aForm, QStringLiteral("UrunAdi")); }
    // Ticks the items of the check list named aKutu; false when one is missing.
    static bool isaretle(QWidget &aForm, const QString &aKutu, const QStringList &aIsaretler)
    {
        // The lookup is by object name and type together, so a renamed box gives false here and
        // the test stops instead of running without its filter.
        auto *liste = aForm.findChild<TNorvik_cxEntityCheckComboBox *>(aKutu);
        if (!liste)
            return false;
        // Ticks add up over calls on one box: the "two forms" row calls this twice on the same
        // list and expects the products of both items.
        for (const QString &m : aIsaretler) {
            liste->CheckItem(m);
            // CheckItem's effect is checked by reading the list back. The item must be present
            // under exactly this text and be ticked; a text that is not in the list leaves var
            // false.
            bool var = false;
            for (int i = 0; i < liste->count(); ++i)
                var = var || (liste->itemText(i) == m && liste->IsChecked(i));
            if (!var)
                return false;
        }
        return true;
    }

private slots:
    void initTestCase();
    // Qt Test runs this after each test function and after each data row, so a form left visible
    // by one row cannot be picked up by the next.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase();
    void urunListesi_data();
    void urunListesi();
    void urunListesiUyariVeUts();
    void urunListesiEtiketleriVeYazdir();
    void hareketListesi_data();
    void hareketListesi();
    void hareketListesiAyaraBagliKutular();
};

// The order matters: the fixture's products and sales must exist before the UPDATE statements
// below can classify them, and the group rows go in before the products that refer to them. The
// parameter objects are loaded last, and the tests then change them in place.
void TestStokFiltreleri::initTestCase()
{
    m_db.Open();
    TScriptRunner::Execute(m_db.db, objectsScript());
    stokraporfixture::fixture(m_db.db);
    RowWriter w(m_db.db);
    // The type code tip decides which check list a row belongs to. TABLET and ŞURUP share S_FFRM,
    // so both appear in the pharmaceutical form list.
    const auto grup = [&](int id, const char *tip, const QString &ad) {
        w.insert("GRUP", {{"ID", id}, {"GRUP_TYPE", tip}, {"KOD", QString::number(id)}, {"ACIKLAMA", ad}});
    };
    grup(Tablet, "S_FFRM", QStringLiteral("TABLET"));
    grup(Surup, "S_FFRM", QStringLiteral("ŞURUP"));
    grup(Kapli, "S_FSKL", QStringLiteral("KAPLI"));
    grup(Analjezik, "S_FGRP", QStringLiteral("ANALJEZİK"));
    grup(Agizdan, "S_KSKL", QStringLiteral("AĞIZDAN"));
    // The apostrophe would end an SQL string literal if the name were pasted into a query, so a
    // product found by this item shows that the filter copes with it.
    grup(Talimat, "S_BTLM", QStringLiteral("TALİMAT'1"));
    grup(Soguk, "S_OG_1", QStringLiteral("SOĞUK ZİNCİR"));
    grup(Vitrin, "S_OG_2", QStringLiteral("VİTRİN"));
    // The characters _ and % are wildcards in an SQL LIKE pattern; here they are part of the name
    // and must be found as plain text.
    grup(Kampanya, "S_OG_3", QStringLiteral("KAMPANYA_%"));
    QSqlQuery q(m_db.db);
    // Values are bound in the order of the question marks, with the product's id last for the
    // WHERE clause. A failing QVERIFY2 returns from the lambda, not from initTestCase, but still
    // marks the set-up as failed.
    const auto yaz = [&q](const QString &aSql, const QVariantList &aDegerler) {
        q.prepare(aSql);
        for (const QVariant &v : aDegerler)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    };
    // Aspirin gets the tablet form, the analgesic group and special group 1. It is the one product
    // that satisfies two lists at once, which the "both must hold" row relies on.
    yaz(QStringLiteral("UPDATE STOK SET FARMASOTIK_FORM_ID = ?, FARMAKOLOJIK_GRUP_ID = ?, OZEL_GRUP_1_ID = ? WHERE ID = ?"),
        {int(Tablet), int(Analjezik), int(Soguk), int(Aspirin)});
    // Dvit gets the other form, ŞURUP, and the shape KAPLI. Since no product has both TABLET and
    // KAPLI, that pair must give an empty list. RECETE_TIPI 3 is the value behind the item "Yeşil
    // Reçete Kapsamında".
    yaz(QStringLiteral("UPDATE STOK SET FARMASOTIK_FORM_ID = ?, FARMASOTIK_SEKIL_ID = ?, OZEL_GRUP_2_ID = ?, "
                       "RECETE_TIPI = 3 WHERE ID = ?"),
        {int(Surup), int(Kapli), int(Vitrin), int(Dvit)});
    // RECETE_HESAP_TIPI 2 is what the payment kind item "Özel Katılım Paylı" has to find.
    yaz(QStringLiteral("UPDATE STOK SET KULLANIM_SEKLI_ID = ?, OZEL_GRUP_3_ID = ?, RECETE_HESAP_TIPI = 2 WHERE ID = ?"),
        {int(Agizdan), int(Kampanya), int(Isik)});
    // RRECETE_UYARI_TIP 1 matches index 1 of the warning kind box in urunListesiUyariVeUts.
    yaz(QStringLiteral("UPDATE STOK SET BUTCE_TALIMATI_ID = ?, RRECETE_UYARI_TIP = 1 WHERE ID = ?"), {int(Talimat), int(Inci)});
    // The one product these updates mark for device tracking; both chkUts tests expect it alone.
    yaz(QStringLiteral("UPDATE STOK SET UTS = 'T' WHERE ID = ?"), {int(Sifir)});
    // The sale of 23:59 waits on a failed register print.
    yaz(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 2 WHERE ID = ?"), {int(SatisGece)});
    m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
    fixture::AktifKalfa(*m_setup);
    // Has to be loaded before a test asks for EczaneParametreleri(), whose result the tests write
    // to directly.
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
    QVERIFY(p);
    p->EczaneAdi = QStringLiteral("GÜNEŞ ECZANESİ");
    QVERIFY(TAppManager::GetInstance().ProgramParametreleriniYukle());
    // The product list is the one screen printed in this class, so its designs are enough.
    raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFStokRapor_UrunListesi"));
    m_kayitlar << StokRaporPencereleri::Register();
}

// Taken down in reverse order of the set-up: the registrations, then the object manager that uses
// the connection, then the database itself.
void TestStokFiltreleri::cleanupTestCase()
{
    m_kayitlar = THookRegistrations();
    m_setup.reset();
    m_db.Close();
}

// The first two columns run in parallel: item i of isaretler is ticked in box i of kutular. Two
// ticks in one list widen the result (TABLET or ŞURUP gives two products), while ticks in
// different lists narrow it (TABLET and KAPLI gives none).
void TestStokFiltreleri::urunListesi_data()
{
    QTest::addColumn<QStringList>("kutular");
    QTest::addColumn<QStringList>("isaretler");
    QTest::addColumn<QStringList>("beklenen");
    const auto r = [](const char *ad, QStringList kutular, QStringList isaretler, QStringList beklenen) {
        QTest::newRow(ad) << kutular << isaretler << beklenen;
    };
    r("pharmaceutical form", {"cbxFarmasotikForm"}, {"TABLET"}, {"ASPİRİN"});
    // The box is named twice because there must be one box entry for each ticked item.
    r("two forms", {"cbxFarmasotikForm", "cbxFarmasotikForm"}, {"TABLET", "ŞURUP"}, {"ASPİRİN", "D'VİT %5_A"});
    r("pharmaceutical shape", {"cbxFarmasotikSekil"}, {"KAPLI"}, {"D'VİT %5_A"});
    r("pharmacological group", {"cbxFarmakolojikGrup"}, {"ANALJEZİK"}, {"ASPİRİN"});
    r("usage form", {"cbxKullanimSekli"}, {"AĞIZDAN"}, {"IŞIK KREM"});
    r("budget instruction with a quote", {"cbxButceTalimati"}, {"TALİMAT'1"}, {"İNCİ SABUN"});
    r("special group 1", {"cbxOzelGrup1"}, {"SOĞUK ZİNCİR"}, {"ASPİRİN"});
    r("special group 2", {"cbxOzelGrup2"}, {"VİTRİN"}, {"D'VİT %5_A"});
    r("special group 3 with % and _", {"cbxOzelGrup3"}, {"KAMPANYA_%"}, {"IŞIK KREM"});
    r("prescription kind", {"cbxReceteTipi"}, {"Yeşil Reçete Kapsamında"}, {"D'VİT %5_A"});
    r("payment kind", {"cbxReceteHesapTipi"}, {"Özel Katılım Paylı"}, {"IŞIK KREM"});
    r("lists together: both must hold", {"cbxFarmasotikForm", "cbxOzelGrup1"}, {"TABLET", "SOĞUK ZİNCİR"}, {"ASPİRİN"});
    r("lists together: none holds both", {"cbxFarmasotikForm", "cbxFarmasotikSekil"}, {"TABLET", "KAPLI"}, {});
}

void TestStokFiltreleri::urunListesi()
{
    QFETCH(QStringList, kutular);
    QFETCH(QStringList, isaretler);
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_UrunListesi>();
    // Both lists of a row must have the same length, as the index of kutular is also used on
    // isaretler. The message names the box and the item that could not be ticked.
    for (int i = 0; i < kutular.size(); ++i)
        QVERIFY2(isaretle(*form, kutular.at(i), {isaretler.at(i)}), qPrintable(kutular.at(i) + u' ' + isaretler.at(i)));
    raporAl(*form);
    // QTEST fetches the column "beklenen" itself, which is why it has no QFETCH above. The
    // comparison is not sorted, so the expected names must stand in the order of the grid.
    QTEST(urunler(*form), "beklenen");
}

// The token is set before the form is opened, and the second state gets a form of its own, because
// the check is on how the screen looks when it opens.
void TestStokFiltreleri::urunListesiUyariVeUts()
{
    TRecordedInteraction interaction;
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    p->UTSToken.clear();
    {
        // The warning kind: only products of that kind; no device-tracking box without its token.
        auto form = ekran<TFStokRapor_UrunListesi>();
        // isHidden() tells that the box itself was hidden. Further down isVisible() is used, which
        // also needs the form around it to be on screen.
        QVERIFY(Kontrol<QCheckBox>(form, QStringLiteral("chkUts"))->isHidden());
        // Pins the order of the items, since the filter below is chosen by index and not by text.
        QCOMPARE(Kontrol<QComboBox>(form, QStringLiteral("lcbRRUyariTipi"))->itemText(6), QStringLiteral("Antibiyotik"));
        Kontrol<QComboBox>(form, QStringLiteral("lcbRRUyariTipi"))->setCurrentIndex(1);
        raporAl(*form);
        QCOMPARE(urunler(*form), QStringList{QStringLiteral("İNCİ SABUN")});
    }
    // The text itself does not matter to the test, just that the token is no longer empty.
    p->UTSToken = QStringLiteral("jeton");
    auto form = ekran<TFStokRapor_UrunListesi>();
    QVERIFY(Kontrol<QCheckBox>(form, QStringLiteral("chkUts"))->isVisible());
    Kontrol<QCheckBox>(form, QStringLiteral("chkUts"))->setChecked(true);
    raporAl(*form);
    QCOMPARE(urunler(*form), QStringList{QStringLiteral("SIFIR")});
    p->UTSToken.clear();
}

void TestStokFiltreleri::urunListesiEtiketleriVeYazdir()
{
    TRecordedInteraction interaction;
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Group 1 gets a name of its own and group 2 is left blank, so one form shows both cases:
    // "Saklama" and the fallback "Özel Grup 2".
    p->UrunOzelGrup1 = QStringLiteral("Saklama");
    p->UrunOzelGrup2.clear();
    auto form = ekran<TFStokRapor_UrunListesi>();
    // A special group's label is the pharmacy's name of it, when set.
    QCOMPARE(StokRaporKontrolleri::Etiketi(form->OzelGruplar.Grup1)->text(), QStringLiteral("Saklama"));
    QCOMPARE(StokRaporKontrolleri::Etiketi(form->OzelGruplar.Grup2)->text(), QStringLiteral("Özel Grup 2"));
    // The open form has already taken its labels, so the name can be put back before the printing
    // part.
    p->UrunOzelGrup1.clear();
    QVERIFY(isaretle(*form, QStringLiteral("cbxFarmasotikForm"), {QStringLiteral("TABLET")}));
    raporAl(*form);
    QString hata;
    // The print action is triggered inside the helper, which returns the text of the printout and
    // reports a problem through hata.
    const QString metin = raporfx::yazdirPdf(this, [&form] { form->findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger(); },
                                             &hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    QVERIFY2(metin.contains(QStringLiteral("ASPİRİN")), qPrintable(metin));
    // The other product must be missing: the printout has to follow the filter and not list the
    // whole stock.
    QVERIFY2(!metin.contains(QStringLiteral("D'VİT")), qPrintable(metin));
}

// The expected names are one per movement, not one per product: two March movements of Aspirin
// give "ASPİRİN" twice.
void TestStokFiltreleri::hareketListesi_data()
{
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QStringList>("isaretler");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("special group 1") << "cbxOzelGrup1" << QStringList{"SOĞUK ZİNCİR"}
                                     << QStringList{"ASPİRİN", "ASPİRİN"};
    QTest::newRow("special group 2") << "cbxOzelGrup2" << QStringList{"VİTRİN"} << QStringList{"D'VİT %5_A", "D'VİT %5_A"};
    QTest::newRow("special group 3") << "cbxOzelGrup3" << QStringList{"KAMPANYA_%"} << QStringList{"IŞIK KREM"};
    QTest::newRow("prescription kind") << "cbxReceteTipi" << QStringList{"Yeşil Reçete Kapsamında"}
                                       << QStringList{"D'VİT %5_A", "D'VİT %5_A"};
    // Finds the one document that initTestCase set to OKC_STATE 2, the sale of 23:59.
    QTest::newRow("failed register print") << "cbxOkcDurumu" << QStringList{"Yazdırma Hatası"}
                                           << QStringList{"ASPİRİN"};
    // A second ticked state must not shut out the first: the failed print is still listed, and
    // "Yazdırıldı" adds no row.
    QTest::newRow("two register states") << "cbxOkcDurumu" << QStringList{"Yazdırma Hatası", "Yazdırıldı"}
                                         << QStringList{"ASPİRİN"};
}

void TestStokFiltreleri::hareketListesi()
{
    QFETCH(QString, kutu);
    QFETCH(QStringList, isaretler);
    QFETCH(QStringList, beklenen);
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_HareketListesi>();
    // The period is set by hand because the fixture's movements lie in March 2024, whatever the
    // day the test is run.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    QVERIFY(isaretle(*form, kutu, isaretler));
    raporAl(*form);
    QStringList bulunan = urunler(*form);
    // Both sides are sorted, so which movements are found is checked and their order is not.
    bulunan.sort();
    beklenen.sort();
    QCOMPARE(bulunan, beklenen);
}

void TestStokFiltreleri::hareketListesiAyaraBagliKutular()
{
    TRecordedInteraction interaction;
    TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Both switches have to be off for the register state box to disappear; the second half turns
    // on just one of them and expects the box back.
    pp->UseOKCPerakende = pp->UseOKCRecete = false;
    p->UTSToken.clear();
    {
        auto form = ekran<TFStokRapor_HareketListesi>();
        QVERIFY(Kontrol<TNorvik_cxEntityCheckComboBox>(form, QStringLiteral("cbxOkcDurumu"))->isHidden());
        // The label is a separate widget and must go together with its box, or a caption would
        // stand alone on the form.
        QVERIFY(StokRaporKontrolleri::Etiketi(Kontrol<TNorvik_cxEntityCheckComboBox>(form, QStringLiteral("cbxOkcDurumu")))->isHidden());
        QVERIFY(Kontrol<QCheckBox>(form, QStringLiteral("chkUts"))->isHidden());
    }
    pp->UseOKCRecete = true;
    p->UTSToken = QStringLiteral("jeton");
    auto form = ekran<TFStokRapor_HareketListesi>();
    QVERIFY(Kontrol<TNorvik_cxEntityCheckComboBox>(form, QStringLiteral("cbxOkcDurumu"))->isVisible());
    QCOMPARE(StokRaporKontrolleri::Etiketi(Kontrol<TNorvik_cxEntityCheckComboBox>(form, QStringLiteral("cbxOkcDurumu")))->text(), QStringLiteral("Okc Durumu"));
    QCOMPARE(Kontrol<TNorvik_cxEntityCheckComboBox>(form, QStringLiteral("cbxOkcDurumu"))->itemText(0), QStringLiteral("Yazdırma Gerekmiyor"));
    QVERIFY(Kontrol<QCheckBox>(form, QStringLiteral("chkUts"))->isVisible());
    // Device-tracking products only: the one such product's March sale.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    Kontrol<QCheckBox>(form, QStringLiteral("chkUts"))->setChecked(true);
    raporAl(*form);
    QCOMPARE(urunler(*form), QStringList{QStringLiteral("SIFIR")});
    // The parameter objects outlive the form and are shared by the tests, so both settings go back
    // to their empty state.
    pp->UseOKCRecete = false;
    p->UTSToken.clear();
}

// Supplies main() and runs the private slots. The class is declared in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(TestStokFiltreleri)
#include "tst_stokfiltreleri.moc"
