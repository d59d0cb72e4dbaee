// The data-matrix control screen on a small pharmacy (three packs in stock,
// four held for a patient on an owed-drug document) against the local
// drug-tracking stand-in: the rows and their filter, the state query (also
// when it fails as a whole), the receipt, the deactivation cancel's result
// files and closing message (only the files written are named; a request
// that failed as a whole shows its error), and both stock exits in one
// transaction each (a refused save keeps every document as stored and marks
// no row).

#include "common/ApplicationConsts.h"
#include "report/data/KarekodKontrolIslemleri.h"
#include "report/stock/forms/FKarekodKontrol.h"
#include "stock/TabloOkuyucu.h"
#include "stock/TakipIstemcileri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

using namespace kalmora::test;
namespace K = KarekodKontrolIslemleri;

namespace {

// The stand-in's answer: every pack of the request with the code its serial
// is given (0 when none).
CannedServer::Answer Kodlarla(const QByteArray &aGovde, const QHash<QString, int> &aKodlar)
{
    QJsonArray cevap;
    for (const QJsonValue &v : ItsUrunleri(aGovde)) {
        // Barcode and serial are echoed from the request, so the caller can match each answer to
        // its pack.
        const QJsonObject p = v.toObject();
        const QString sn = p.value(QLatin1String("sn")).toString();
        // The code is looked up by serial alone. With {H3: 10201} a request for S1, S2 and H3 is
        // answered 0, 0 and 10201; an empty table accepts every pack.
        cevap.append(QJsonObject{{"gtin", p.value(QLatin1String("gtin"))}, {"sn", sn}, {"uc", aKodlar.value(sn, 0)}});
    }
    // The HTTP status is 200 even when packs are refused. Tests of a request that fails as a whole
    // queue their own answer instead.
    return {200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
}

// Lot P1 and expiry 31.01.2028 are fixed here, and the texts expected in durumlarVeKarekodlar are
// built from them.
TKarekodKontrolDto Satir(const QString &aBarkod, const QString &aSeri, bool aAktarildi = false,
                         const QString &aDurum = {})
{
    TKarekodKontrolDto d;
    d.Barkod = aBarkod;
    d.SeriNo = aSeri;
    d.PartiNo = QStringLiteral("P1");
    d.MiadTarih = QDateTime(QDate(2028, 1, 31), QTime());
    d.Aktarildi = aAktarildi;
    d.SeriDurum = aDurum;
    return d;
}

} // namespace

// Drives the screen against one database that the tests share and change, so their order matters.
// The quick exit takes S1 out of the list, the refused wastage test then counts six rows, and the
// last test leaves B2, B3 and H3. Each screen test opens its own screen, so ticks and filters do
// not carry over, but stored documents do. A new test that moves packs changes the counts expected
// after it.
class TestKarekodKontrol : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    TItsStandin its;
    // Kept as members so that the hooks stay installed for the whole run, until cleanupTestCase
    // resets them.
    THookRegistration istemci, sonucPenceresi;
    int sonucPenceresiAcildi = 0;
    int urun = 0;
    // Line ids of the owed-drug document, named after their amounts: satir3 holds B1 to B3, satir1
    // holds B4.
    int satir3 = 0, satir1 = 0;
    QHash<QString, int> seriler; // serial number → serial row
    // Result codes by serial. The responders read these tables when a request arrives, so a test
    // sets them before it presses the button.
    QHash<QString, int> dogrulamaKodlari, iptalKodlari;

    // The result is a double even for counts, so expected values are written as 1.0 or 2.0:
    // QCOMPARE needs the same type on both sides.
    double sayi(const QString &sql, const QVariantList &p = {}) { return o.d.Value(sql, p).toDouble(); }

    // Gives a screen loaded with its default settings, which include the owed drugs and a date
    // range from 1 January to today.
    std::unique_ptr<TFKarekodKontrol> ekran()
    {
        auto e = std::make_unique<TFKarekodKontrol>();
        showActive(e.get());
        e->btnKarekodGetirClick();
        return e;
    }
    // Searches the rows the model currently shows, so a row hidden by the screen's filter gives
    // -1. The number holds only until the list is filtered or loaded again.
    static int satirNo(TFKarekodKontrol &e, const QString &aSeri)
    {
        for (int r = 0; r < e.dsMain->rowCount(); ++r)
            if (e.dsMain->FieldValue(r, QStringLiteral("SeriNo")).toString() == aSeri)
                return r;
        return -1;
    }
    // Searches the screen's result list, not the displayed rows. The pointer refers to the list's
    // own element and should not be kept across a reload; a loop variable by value would leave it
    // dangling.
    static TKarekodKontrolDto *kayit(TFKarekodKontrol &e, const QString &aSeri)
    {
        for (TKarekodKontrolDto &s : e.ResultList())
            if (s.SeriNo == aSeri)
                return &s;
        return nullptr;
    }
    // Ticks the row through the grid's model, as a click on the tick does.
    static void isaretle(TFKarekodKontrol &e, const QStringList &aSeriler)
    {
        for (const QString &s : aSeriler) {
            const int r = satirNo(e, s);
            // A failed check here returns only from this helper. The failure is recorded, but the
            // calling test goes on.
            QVERIFY2(r >= 0, qPrintable(s));
            // This flips the tick rather than setting it, so naming a row that is already ticked
            // would clear it.
            e.dsMain->ToggleCheck(r, e.dsMain->FindColumn(QStringLiteral("Checked")));
        }
    }
    static QStringList gosterilenSeriler(TFKarekodKontrol &e)
    {
        QStringList l;
        for (int r = 0; r < e.dsMain->rowCount(); ++r)
            l << e.dsMain->FieldValue(r, QStringLiteral("SeriNo")).toString();
        // Sorting makes the comparison independent of the grid's order; expected lists must
        // therefore be written in sorted order, B before H before S.
        l.sort();
        return l;
    }
    // Installs or removes a database trigger that makes saving lines of one document type fail. It
    // works for the whole database, so each installation must be undone before later tests save
    // such lines.
    void tetikleyici(int aFisTipi, bool aKur)
    {
        if (aKur) {
            // Only lines of the given type raise the error. Other inserts pass through RETURN NEW;
            // a null returned from a BEFORE trigger would silently skip the row.
            o.d.Exec(QStringLiteral("CREATE FUNCTION kk_reddet() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                    "IF NEW.FIS_TIPI = %1 THEN RAISE EXCEPTION 'kayıt reddedildi'; END IF; RETURN NEW; END $$")
                         .arg(aFisTipi));
            o.d.Exec(QStringLiteral("CREATE TRIGGER kk_reddet BEFORE INSERT ON STOK_HAREKET FOR EACH ROW EXECUTE FUNCTION kk_reddet()"));
        } else {
            // The trigger goes first because PostgreSQL refuses to drop a function that a trigger
            // still uses.
            o.d.Exec(QStringLiteral("DROP TRIGGER kk_reddet ON STOK_HAREKET"));
            o.d.Exec(QStringLiteral("DROP FUNCTION kk_reddet()"));
        }
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase stops the whole run, so no test starts without the
        // certificate.
        QVERIFY2(its.Hazir(), "openssl could not make the test certificate");
        o.Open();
        // Number series for the two kinds of document that the stock exits create, wastage and
        // quick entry.
        o.d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        o.d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        urun = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), o.d.Grup(QStringLiteral("İLAÇ")));
        // The quick exit takes its line price from here: hizliStokCikisi expects 12.5.
        o.d.Fiyat(urun, 2, QDateTime::currentDateTime().addDays(-30), 12.5);
        const QDateTime miad(QDate(2028, 1, 31), QTime());
        const QDateTime alisTarihi = QDateTime::currentDateTime().addDays(-20);
        const int alis = o.d.Fis(sftAlisFaturasi, alisTarihi, o.Cari(QStringLiteral("DEPO"), 1));
        // Seven packs are bought: S1, S2 and H3 stay in stock, B1 to B4 are handed out on the
        // owed-drug document below.
        const int alisSatiri = o.d.Hareket(alis, urun, sftAlisFaturasi, 1, 7, alisTarihi);
        for (const char *no : {"S1", "S2", "H3"}) {
            // The two numbers after the serial are its last state and last movement section. State
            // 1 is a pack in stock; the B packs below get state 2 and the owed-drug section.
            const int s = o.d.Seri(urun, QString::fromLatin1(no), 1, 1, miad, QStringLiteral("P1"),
                                   {{"BARKOD", QStringLiteral("8690000000011")}});
            o.d.SeriHareket(s, alisSatiri, sftAlisFaturasi, 1);
            seriler.insert(QString::fromLatin1(no), s);
        }
        const int hasta = o.Hasta(QStringLiteral("Ayşe"), QStringLiteral("Işık"));
        // Today's date keeps the document inside the screen's default range, which ends today.
        const QDateTime borcTarihi(QDate::currentDate(), QTime(0, 0, 1));
        const int borc = o.d.Fis(sftBorcIlac, borcTarihi, hasta);
        o.d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borc});
        // One line of 3 and one of 1, so that taking one pack from each covers both outcomes: an
        // amount reduced and a line removed.
        satir3 = o.d.Hareket(borc, urun, sftBorcIlac, 2, 3, borcTarihi);
        satir1 = o.d.Hareket(borc, urun, sftBorcIlac, 2, 1, borcTarihi);
        for (int i = 1; i <= 4; ++i) {
            const int s = o.d.Seri(urun, QStringLiteral("B%1").arg(i), 2, sftBorcIlac, miad, QStringLiteral("P2"),
                                   {{"BARKOD", QStringLiteral("8690000000011")}});
            o.d.SeriHareket(s, alisSatiri, sftAlisFaturasi, 1);
            // B1, B2 and B3 belong to the line of 3, B4 to the line of 1. The number of serials on
            // a line equals its amount, a match the wastage tests check again afterwards.
            o.d.SeriHareket(s, i < 4 ? satir3 : satir1, sftBorcIlac, 2);
            seriler.insert(QStringLiteral("B%1").arg(i), s);
        }

        its.Baslat();
        // The path set here must agree with the "/iptal" responder below, or the cancel request
        // would not reach it.
        its.Ayarlar.DeaktivasyonIptal = QStringLiteral("iptal");
        its.server().setResponder(QStringLiteral("/islem"), [this](const QByteArray &b) { return Kodlarla(b, dogrulamaKodlari); });
        its.server().setResponder(QStringLiteral("/iptal"), [this](const QByteArray &b) { return Kodlarla(b, iptalKodlari); });
        istemci = its.IstemciKur();
        // Stands in for the result window: no window opens, and uzerimeAl reads how often one was
        // asked for.
        sonucPenceresi = TakipSonuclari::ItsSonucPenceresi.Install(
            [this](QObject *, TITSIslemleriDto &) { ++sonucPenceresiAcildi; });
    }
    void cleanupTestCase()
    {
        // Undone in reverse order: the hooks go while the server they lead to and the database are
        // still there.
        sonucPenceresi.Reset();
        istemci.Reset();
        its.Durdur();
        o.Close();
    }

    // The filter: off shows every row; on hides the rows taken out and,
    // with a state chosen, the rows of another state.
    void filtre_data()
    {
        QTest::addColumn<bool>("acik");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<bool>("aktarildi");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("gosterilir");
        // The state is compared as a whole text, so the spelling with a plain "i" in "kayitlidir"
        // must be kept exactly.
        const QString kayitli = QStringLiteral("Belirtilen ürün üzerinize kayitlidir.");
        // The row fails both conditions, taken out and not of the chosen state, and is still shown
        // because the filter is off.
        QTest::newRow("off: a row taken out") << false << kayitli << true << QString() << true;
        // With no state chosen, the taken-out mark alone hides the row, whatever its state text
        // says.
        QTest::newRow("on, any state: taken out hidden") << true << QString() << true << kayitli << false;
        QTest::newRow("on, any state: kept") << true << QString() << false << QString() << true;
        QTest::newRow("on, state matches") << true << kayitli << false << kayitli << true;
        QTest::newRow("on, other state") << true << kayitli << false << QStringLiteral("Ürün Eczane Tarafindan Satilmistir.")
                                         << false;
        // A row without a state matches no chosen state, so it disappears until the query has been
        // made.
        QTest::newRow("on, not queried yet") << true << kayitli << false << QString() << false;
    }
    void filtre()
    {
        QFETCH(bool, acik);
        QFETCH(QString, secim);
        QFETCH(bool, aktarildi);
        QFETCH(QString, durum);
        QFETCH(bool, gosterilir);
        // The rule is called directly, without a screen or database. Barcode and serial are the
        // same in each case and play no part in the result.
        QCOMPARE(K::Gosterilir(Satir(QStringLiteral("1"), QStringLiteral("S"), aktarildi, durum), acik, secim), gosterilir);
    }

    // Two rows of one barcode and serial both take the one answered text;
    // the texts of the ticked rows go one a line.
    void durumlarVeKarekodlar()
    {
        QList<TKarekodKontrolDto> l{Satir(QStringLiteral("8690000000011"), QStringLiteral("A")),
                                    Satir(QStringLiteral("8690000000011"), QStringLiteral("A")),
                                    Satir(QStringLiteral("8690000000011"), QStringLiteral("B"))};
        TITSIslemleriDto kayit;
        // The record takes ownership of the item and returns a reference to it, so the fields set
        // below reach the stored item.
        auto &p = kayit.Add(std::make_unique<TSeriNoItemDto>());
        p.Barkod = QStringLiteral("8690000000011");
        p.SeriNo = QStringLiteral("A");
        p.Aciklama = QStringLiteral("Ürün Eczane Tarafindan Satilmistir.");
        K::DurumlariYaz(kayit, l);
        QCOMPARE(l[0].SeriDurum, p.Aciklama);
        QCOMPARE(l[1].SeriDurum, p.Aciklama);
        // Serial B has no answer in the record and keeps its empty state, although its barcode is
        // the same: the match needs both values.
        QCOMPARE(l[2].SeriDurum, QString());
        // The second row stays unticked, so three rows give two texts.
        l[0].Checked = l[2].Checked = true;
        // For row A the text is 01 and the barcode padded to 14 digits, 21 and the serial, a dash,
        // 17 with the expiry 280131, then 10 with the lot P1.
        QCOMPARE(K::SeciliKarekodlar(l), (QStringList{QStringLiteral("0108690000000011") + QStringLiteral("21A-1728013110P1"),
                                                      QStringLiteral("0108690000000011") + QStringLiteral("21B-1728013110P1")}));
    }

    void acilisVeListe()
    {
        // Built by hand instead of through ekran(), because the defaults have to be read before
        // the first load.
        auto e = std::make_unique<TFKarekodKontrol>();
        QVERIFY(showActive(e.get()));
        QCOMPARE(e->windowTitle(), QStringLiteral("Karekod Kontrol"));
        QVERIFY(Kontrol<QCheckBox>(e, QStringLiteral("chkBorcIlac"))->isChecked());
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitTar"))->Date(), QDate::currentDate());
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBasTar"))->Date(), QDate(QDate::currentDate().year(), 1, 1));
        // The state list stays disabled until a state query has been made; durumSorgula checks
        // that it is then enabled.
        QVERIFY(!Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->isEnabled());
        QCOMPARE(Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->currentText(), QStringLiteral("Hepsi"));
        e->btnKarekodGetirClick();
        QCOMPARE(gosterilenSeriler(*e), (QStringList{"B1", "B2", "B3", "B4", "H3", "S1", "S2"}));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblKarekodSayisi"))->text(), QStringLiteral("Karekod Sayısı: 7"));
        const int b1 = satirNo(*e, QStringLiteral("B1"));
        QCOMPARE(e->dsMain->FieldValue(b1, QStringLiteral("HastaIsmi")).toString(), QStringLiteral("Ayşe Işık"));
        QVERIFY(e->dsMain->FieldValue(b1, QStringLiteral("StokFisId")).toInt() > 0);
        QVERIFY(!e->MasterGrid->isColumnHidden(e->dsMain->FindColumn(QStringLiteral("HastaIsmi"))));
        QCOMPARE(e->dsMain->Column(e->dsMain->FindColumn(QStringLiteral("SeriDurum"))).Caption, QStringLiteral("Seri Durum"));
        // only the tick is edited
        for (int c = 0; c < e->dsMain->columnCount(); ++c)
            QCOMPARE(bool(e->dsMain->flags(e->dsMain->index(0, c)) & Qt::ItemIsEditable),
                     e->dsMain->Column(c).FieldName == QLatin1String("Checked"));
        // the pop-up: the owed-drug document only for a row given out on one
        e->MasterGrid->setCurrentIndex(e->dsMain->index(b1, 1));
        // Called directly, without opening the menu. It sets the actions for the focused row, so
        // the row has to be focused first.
        QVERIFY(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(e, QStringLiteral("popMain"))->BeforePopup(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(e, QStringLiteral("popMain"))));
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("actBorcIlacaGit"))->isEnabled() && Kontrol<QAction>(e, QStringLiteral("actKarekodKopyala"))->isEnabled());
        // Preparing the menu also publishes the focused row's product id, as text, in the global
        // context.
        QCOMPARE(ApplicationConsts::GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(urun));
        e->MasterGrid->setCurrentIndex(e->dsMain->index(satirNo(*e, QStringLiteral("S1")), 1));
        QVERIFY(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(e, QStringLiteral("popMain"))->BeforePopup(Kontrol<kalmora::ui::TNorvik_cxPopupMenu>(e, QStringLiteral("popMain"))));
        // S1 is in stock and has no owed-drug document to go to.
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actBorcIlacaGit"))->isEnabled());
        // Clearing the box disables the dates and hides the patient column at once; the rows
        // themselves change with the next load.
        Kontrol<QCheckBox>(e, QStringLiteral("chkBorcIlac"))->setChecked(false);
        QVERIFY(!Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBasTar"))->isEnabled() && !Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitTar"))->isEnabled());
        QVERIFY(e->MasterGrid->isColumnHidden(e->dsMain->FindColumn(QStringLiteral("HastaIsmi"))));
        e->btnKarekodGetirClick();
        QCOMPARE(gosterilenSeriler(*e), (QStringList{"H3", "S1", "S2"}));
        // copying: the focused row, then the ticked ones in list order
        e->MasterGrid->setCurrentIndex(e->dsMain->index(satirNo(*e, QStringLiteral("S2")), 1));
        // False copies the focused row, here with nothing ticked; true, further down, copies the
        // ticked rows.
        e->btnKarekodKopyalaClick(false);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("010869000000001121S2-1728013110P1"));
        // a click on the tick cell ticks the row
        const QModelIndex tik = e->dsMain->index(satirNo(*e, QStringLiteral("S2")), e->dsMain->FindColumn(QStringLiteral("Checked")));
        QTest::mouseClick(e->MasterGrid->viewport(), Qt::LeftButton, {}, e->MasterGrid->visualRect(tik).center());
        // The tick may arrive after the click call returns, so the check polls for up to two
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(kayit(*e, QStringLiteral("S2"))->Checked, 2000);
        isaretle(*e, {QStringLiteral("S1")});
        e->btnKarekodKopyalaClick(true);
        // S2 was ticked by the mouse and S1 through the model, so two texts are expected, joined
        // by a carriage return and line feed.
        QCOMPARE(QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n")).size(), 2);
        e->btnSeciliKaldirClick();
        QVERIFY(!kayit(*e, QStringLiteral("S1"))->Checked);
        // "Tümünü Seç" ticks what the grid shows: its column filter applies
        e->MasterGrid->SetColumnFilter(e->dsMain->FindColumn(QStringLiteral("SeriNo")), QStringLiteral("h3"));
        // The filter text "h3" is in lower case and still finds H3. S1 is filtered out of the grid
        // and must stay unticked.
        e->btnTumunuSecClick();
        QVERIFY(kayit(*e, QStringLiteral("H3"))->Checked);
        QVERIFY(!kayit(*e, QStringLiteral("S1"))->Checked);
        e->MasterGrid->ClearFilters();
    }

    // The state of every row, ticked or not; the state list is enabled and
    // filters by the whole text. A failed request changes no row.
    void durumSorgula()
    {
        // S1 and B1 get a code of their own and the other packs fall back to 0, so the query
        // yields two different state texts.
        dogrulamaKodlari = {{QStringLiteral("S1"), 10303}, {QStringLiteral("B1"), 10303}};
        auto e = ekran();
        // Collects messages and questions from here to the end of the test; it must exist before
        // the button is pressed.
        TRecordedInteraction r;
        e->btnDurumSorgulaClick();
        QVERIFY(Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->isEnabled());
        QCOMPARE(kayit(*e, QStringLiteral("S1"))->SeriDurum, QStringLiteral("Belirtilen ürün üzerinize kayitlidir."));
        QCOMPARE(kayit(*e, QStringLiteral("S2"))->SeriDurum, QStringLiteral("Ürün üzerinde gerçeklestirilen islem basarilidir."));
        // The enum value serves as the index in the state list, so the items must keep the enum's
        // order.
        Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->setCurrentIndex(ItsdtUrunUzerinizeKayitli);
        QCOMPARE(gosterilenSeriler(*e), (QStringList{"B1", "S1"}));
        Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->setCurrentIndex(ItsdtHepsi);
        QCOMPARE(e->dsMain->rowCount(), 7);
        QCOMPARE(r.Record->Texts(QStringLiteral("message")), QStringList());

        // A queued answer takes the place of the responder's, so the next query fails as a whole
        // with HTTP 500.
        its.server().enqueue(QStringLiteral("/islem"), {500, QByteArray()});
        e->btnDurumSorgulaClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(r.Record->Texts(QStringLiteral("message")).at(0).contains(QStringLiteral("HTTP 500")));
        // S1 keeps the text from the first query, which shows that the failure did not clear it.
        QCOMPARE(kayit(*e, QStringLiteral("S1"))->SeriDurum, QStringLiteral("Belirtilen ürün üzerinize kayitlidir."));

        // an empty list sends nothing and still enables the state list
        TFKarekodKontrol bos;
        // This screen is never loaded, so its list is empty; an unchanged request count proves
        // that nothing was sent.
        QVERIFY(showActive(&bos));
        const int istekler = int(its.Yollar().size());
        bos.btnDurumSorgulaClick();
        QCOMPARE(int(its.Yollar().size()), istekler);
        QVERIFY(Kontrol<QComboBox>(&bos, QStringLiteral("lcbSeriDurum"))->isEnabled());
    }

    void uzerimeAl()
    {
        auto e = ekran();
        TRecordedInteraction r;
        // Nothing is ticked yet, so the command ends with a warning.
        e->btnUzerimeAlClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!")});
        // Taken before the notifications and compared at the end: reporting a receipt must not add
        // stock movements.
        const double hareketler = sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET"));
        isaretle(*e, {QStringLiteral("S1")});
        e->btnUzerimeAlClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("message")).last(), QStringLiteral("Bilgi|İTS Mal Alım, Bildirimi Başarılı!"));
        // One serial in the request body: the ticked pack is sent, not the whole list of seven.
        QCOMPARE(QString::fromUtf8(its.server().lastBody(QStringLiteral("/alis"))).count(QStringLiteral("\"sn\"")), 1);
        // a refused pack opens the result window
        isaretle(*e, {QStringLiteral("H3")});
        e->btnUzerimeAlClick();
        QCOMPARE(sonucPenceresiAcildi, 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET")), hareketler);
    }

    // The packs cancelled and refused in their own files; only the files
    // written are named; a request that failed as a whole shows its error.
    void deaktivasyonIptal_data()
    {
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<bool>("reddedilen");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("alinan");
        QTest::addColumn<int>("alinamayan");
        QTest::newRow("all cancelled: one file") << QStringList{"S1", "S2"} << false << 200 << 2 << 0;
        QTest::newRow("one refused: two files") << QStringList{"S1", "S2", "H3"} << true << 200 << 2 << 1;
        // The counts of -1 mark the case without a result: the test then expects the error message
        // and no files.
        QTest::newRow("failed as a whole: the error") << QStringList{"S1"} << false << 503 << -1 << -1;
    }
    void deaktivasyonIptal()
    {
        QFETCH(QStringList, secili);
        QFETCH(bool, reddedilen);
        QFETCH(int, durum);
        QFETCH(int, alinan);
        QFETCH(int, alinamayan);
        // Set anew for each data row, so that the refusal of one case does not reach the next.
        iptalKodlari = reddedilen ? QHash<QString, int>{{QStringLiteral("H3"), 10201}} : QHash<QString, int>{};
        if (durum != 200)
            its.server().enqueue(QStringLiteral("/iptal"), {durum, QByteArray()});
        QTemporaryDir klasor;
        auto e = ekran();
        // The folder inside the temporary one does not exist yet, so the command has to create it,
        // and it holds files of this run alone.
        e->ItsKlasoru = klasor.filePath(QStringLiteral("ITS"));
        isaretle(*e, secili);
        TRecordedInteraction r;
        e->btnDeaktivasyonIptalClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("question")).size(), 1);
        const QStringList mesajlar = r.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        const QStringList dosyalar = QDir(e->ItsKlasoru).entryList(QDir::Files);
        // After a failure as a whole there are no counts or files to examine, so the test ends
        // here.
        if (alinan < 0) {
            QVERIFY2(mesajlar.at(0).startsWith(QStringLiteral("İTS İletişim Hatası|")) && mesajlar.at(0).contains(QStringLiteral("503")),
                     qPrintable(mesajlar.at(0)));
            QCOMPARE(dosyalar, QStringList());
            return;
        }
        const QString mesaj = mesajlar.at(0);
        QVERIFY2(mesaj.contains(QStringLiteral("Deaktivasyonu iptal olan karekod sayısı : %1\r\n").arg(alinan))
                     && mesaj.contains(QStringLiteral("Deaktivasyonu iptal olmayan karekod sayısı : %1").arg(alinamayan)),
                 qPrintable(mesaj));
        // A file for the refused packs is written only when there are any: 2 and 0 give one file,
        // 2 and 1 give two.
        QCOMPARE(dosyalar.size(), alinamayan > 0 ? 2 : 1);
        for (const QString &f : dosyalar) {
            const bool alinanDosyasi = f.endsWith(QStringLiteral("_IptalOnayAlinan.xlsx"));
            QVERIFY2(alinanDosyasi || f.endsWith(QStringLiteral("_IptalOnayAlinamayan.xlsx")), qPrintable(f));
            // The message must name the full path of each file found in the folder.
            QVERIFY2(mesaj.contains(QDir(e->ItsKlasoru).filePath(f) + QStringLiteral(" olarak kaydedildi")), qPrintable(mesaj));
            const QList<QStringList> sayfa = TabloOkuyucu::IlkSayfa(QDir(e->ItsKlasoru).filePath(f));
            QCOMPARE(sayfa.value(0), (QStringList{QStringLiteral("Karekod"), QStringLiteral("Aciklama")}));
            // The first row is the header, so a sheet with two packs has three rows.
            QCOMPARE(int(sayfa.size()) - 1, alinanDosyasi ? alinan : alinamayan);
            if (!alinanDosyasi)
                QCOMPARE(sayfa.value(1).value(1), QStringLiteral("Belirtilen Ürün Sistemimizde Kayitli Degildir."));
        }
        QCOMPARE(mesaj.contains(QStringLiteral("iptal edilememiş")), alinamayan > 0);
        // Cancelling takes no pack out of stock, and the filter stays off, unlike after a quick
        // exit.
        QVERIFY(!e->FiltreAcik());
    }

    // A refused save of the quick entry: no document, no row marked.
    void hizliStokCikisiHepsiYaDaHicbiri()
    {
        auto e = ekran();
        isaretle(*e, {QStringLiteral("S1")});
        tetikleyici(sftHizliStokGirisi, true);
        TRecordedInteraction r;
        // Through the button: the save's failure is shown, the command ends.
        e->findChild<QAction *>(QStringLiteral("btnHizliStokCikis"))->trigger();
        // Removed before the checks, because a failed check leaves the test at once and the
        // trigger would then break later saves.
        tetikleyici(sftHizliStokGirisi, false);
        QVERIFY2(r.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("reddedildi")),
                 qPrintable(r.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QVERIFY(!kayit(*e, QStringLiteral("S1"))->Aktarildi);
        QCOMPARE(e->dsMain->rowCount(), 7);
        // The trigger acts on the lines table, not on the document table, so a document saved
        // ahead of its lines would remain here if the whole save were not rolled back.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 11")), 0.0);
        // State 1 means that S1 still counts as in stock, as seeded.
        QCOMPARE(sayi(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.value("S1")}), 1.0);
    }

    // A pack in stock leaves with its serial; one already out (held as an
    // owed drug) only adds the two lines; a second run skips both.
    void hizliStokCikisi()
    {
        auto e = ekran();
        // One pack of each kind: S1 is in stock, B2 was already handed out as an owed drug.
        isaretle(*e, {QStringLiteral("S1"), QStringLiteral("B2")});
        TRecordedInteraction r;
        e->btnHizliStokCikisClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Seçili ürünler ve serileri Hızlı Stok Çıkışına aktarılacaktır.\r\n"
                                            "Devam etmek istiyor musunuz?")});
        QCOMPARE(r.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Bilgi|Aktarım Tamamlandı")});
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 11")), 1.0);
        // Each pack gets one outgoing and one incoming line of 1, so both sums are 2 for the two
        // packs.
        QCOMPARE(sayi(QStringLiteral("SELECT sum(MIKTAR) FROM STOK_HAREKET WHERE FIS_TIPI = 11 AND HAREKET_TIPI = 2")), 2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT sum(MIKTAR) FROM STOK_HAREKET WHERE FIS_TIPI = 11 AND HAREKET_TIPI = 1")), 2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT max(FIYAT) FROM STOK_HAREKET WHERE FIS_TIPI = 11")), 12.5);
        // Only S1 gets a serial movement on the new document, so the count is 1 although there are
        // two packs.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET h JOIN STOK_HAREKET s ON s.ID = h.STOK_HAREKET_ID "
                                     "WHERE s.FIS_TIPI = 11")),
                 1.0);
        // S1 goes from state 1 to 2, while B2 below keeps its owed-drug section and can still go
        // to wastage later.
        QCOMPARE(sayi(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.value("S1")}), 2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.value("B2")}),
                 double(sftBorcIlac));
        // The command switches the filter on by itself, which hides the two rows just taken out.
        QVERIFY(e->FiltreAcik());
        QCOMPARE(gosterilenSeriler(*e), (QStringList{"B1", "B3", "B4", "H3", "S2"}));
        // "Hepsi" after a state shows the rows taken out again
        Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->setEnabled(true);
        // The list already stands on "Hepsi", and choosing the same index again would signal no
        // change. Going through another state first makes the second choice take effect.
        Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->setCurrentIndex(ItsdtUrunUzerinizeKayitli);
        Kontrol<QComboBox>(e, QStringLiteral("lcbSeriDurum"))->setCurrentIndex(ItsdtHepsi);
        QCOMPARE(e->dsMain->rowCount(), 7);
        // still ticked, already out: skipped
        e->btnHizliStokCikisClick();
        // The sum is still 2: both rows are ticked, but their taken-out mark keeps them from being
        // saved twice.
        QCOMPARE(sayi(QStringLiteral("SELECT sum(MIKTAR) FROM STOK_HAREKET WHERE FIS_TIPI = 11 AND HAREKET_TIPI = 2")), 2.0);
        QCOMPARE(gosterilenSeriler(*e), (QStringList{"B1", "B3", "B4", "H3", "S2"}));
    }

    // The owed-drug lines change only with the wastage lines: a refused
    // wastage save keeps both as stored and marks no row.
    void zayiatHepsiYaDaHicbiri()
    {
        auto e = ekran();
        // B1 comes from the owed line of 3 and B4 from the line of 1, so both the reduction and
        // the removal of a line have to be undone.
        isaretle(*e, {QStringLiteral("B1"), QStringLiteral("B4")});
        tetikleyici(sftZayiat, true);
        TRecordedInteraction r;
        e->findChild<QAction *>(QStringLiteral("btnMiadiDolanCikis"))->trigger();
        tetikleyici(sftZayiat, false);
        QVERIFY(r.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("reddedildi")));
        // Still 3: a reduction to 2 without the wastage line would lose a pack from the records.
        QCOMPARE(sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {satir3}), 3.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE ID = $1"), {satir1}), 1.0);
        // The three serial links of B1, B2 and B3 must survive together with the amount.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {satir3}), 3.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 8")), 0.0);
        QVERIFY(!kayit(*e, QStringLiteral("B1"))->Aktarildi);
        QCOMPARE(e->dsMain->rowCount(), 6); // S1 left stock before
    }

    // A pack of the owed line of 3 leaves it with 2; the pack of the line
    // of 1 removes the line; both and a pack in stock go to today's wastage.
    void zayiatCikisi()
    {
        auto e = ekran();
        // S2 is the pack in stock; it has no owed line to change and only gets its wastage line.
        isaretle(*e, {QStringLiteral("B1"), QStringLiteral("B4"), QStringLiteral("S2")});
        TRecordedInteraction r;
        e->btnMiadiDolanCikisClick();
        QCOMPARE(r.Record->Texts(QStringLiteral("message")), QStringList());
        // B1 leaves the line of 3, so 2 remain, and the serial links below fall from 3 to 2 with
        // it.
        QCOMPARE(sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {satir3}), 2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {satir3}), 2.0);
        // Removing B4 would leave the line at 0, so the line itself is deleted.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE ID = $1"), {satir1}), 0.0);
        // Each of the three packs has its own line of 1, and the next check shows that they share
        // one document.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 8 AND MIKTAR = 1")), 3.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(DISTINCT STOK_FIS_ID) FROM STOK_HAREKET WHERE FIS_TIPI = 8")), 1.0);
        for (const char *s : {"B1", "B4", "S2"})
            QCOMPARE(sayi(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.value(s)}),
                     double(sftZayiat));
        // Of the seven packs, S1 left with the quick exit and B1, B4 and S2 leave here. B2 is
        // still listed because the quick exit did not change its owed-drug state.
        QCOMPARE(gosterilenSeriler(*e), (QStringList{"B2", "B3", "H3"}));
    }
};

// The tests use widgets, mouse clicks and the clipboard, so they need the application object that
// this macro creates before it runs them.
QTEST_MAIN(TestKarekodKontrol)
#include "tst_karekodkontrol.moc"
