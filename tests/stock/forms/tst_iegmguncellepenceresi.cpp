// "Güncelleme Sonuç Listesi" (the official price-list update) driven by
// keyboard and mouse on a real database: a run opened with versions starts
// as the window shows, runs off the GUI thread and refuses closing and every
// other action until it ends; "Fiyat Getir" refuses a version at or below
// the one applied; the recommended prices are applied with the price-drop
// question and unknown records become cards.

#include "FiyatPencereFixture.h"
#include "tests/stock/FiyatDosyasiSupport.h"

#include "data/ProgramParametreleri.h"
#include "data/StokGrupServices.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"
#include "stock/FiyatDosyasi.h"
#include "stock/FiyatSunucusu.h"
#include "tests/harness/CannedServer.h"
#include "stock/IegmGuncellemeService.h"
#include "stock/forms/FiegmGuncelle.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace fiyatfx;
using stockfx::dosyaKoy;
using stockfx::fiyatYayini;

namespace {

// Builds one record of a price list file; callers vary the barcode, name, price and group while
// the rest stays fixed. The group decides the outcome: an unknown barcode in the default group
// becomes a card during the run itself, while "KOZMETİK" records end up as proposals (Itriyat) or
// as unknown records (Bulunamayan).
TFiyatDosyasiKaydi kayit(const QString &barkod, const QString &adi, double fiyat, const QString &grup = QStringLiteral("BEŞERİ İLAÇ"))
{
    TFiyatDosyasiKaydi k;
    // Two days back is later than the 40 day old prices the tests store on their cards, so the
    // list carries the newer price.
    k.STarih = QDate::currentDate().addDays(-2);
    k.Barkodlar[0] = barkod;
    k.UrunAdi = adi;
    k.IcBirim = QStringLiteral("TABLET");
    k.IcAdedi = 10;
    k.FirmaKod = QStringLiteral("F1");
    k.FirmaAdi = QStringLiteral("FİRMA");
    k.UrunGrubu = grup;
    k.ReceteTipi = 1;
    // Differs from the 20 that some tests give their cards, so a rate taken from the list can be
    // told from the card's own.
    k.KdvOrani = 10;
    k.Fiyat = fiyat;
    k.KurumKodu = QStringLiteral("A0001");
    k.Iegm = true;
    return k;
}

} // namespace

// The tests share one database that is not emptied between them. Each therefore sets the applied
// version first and uses a barcode range of its own; a new test must do the same, or cards left by
// another test will change its counts.
class TestIegmGuncellePenceresi : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    TFiyatVeritabani v;
    // Holds both HOME and the application path for the whole run; the directory is deleted
    // together with the test object.
    QTemporaryDir program;

    void koy(const QString &ad, const QByteArray &icerik) { dosyaKoy(TFiegmGuncelle::FiyatKlasoru(), ad, icerik); }
    // Reads the applied version through a new service on the test's connection, so the check does
    // not lean on anything the window holds.
    int versiyon() { return TIegmGuncellemeService(*v.D.connection, QString(), QString()).FiyatVersiyon(); }
    // Loads the parameters, changes one field and saves them back, which keeps the other
    // parameters as they were.
    void setVersiyon(int aVersiyon)
    {
        kalmora::orm::ObjectManager m(*v.D.connection);
        TProgramParametreleriService s(m);
        std::unique_ptr<TProgramParametreleri> p = s.LoadParametre();
        p->FiyatVersiyon = aVersiyon;
        s.SaveParametre(*p);
    }
    // The tests read 0 as "no card with this barcode".
    int stokId(const QString &barkod)
    {
        return v.D.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = ?"), {barkod}).toInt();
    }
    // Creates the window by its registered name, so initTestCase must have registered the stock
    // windows. The window has no parent, belongs to the caller and is not shown yet; without
    // parameters, showing it starts no run.
    std::unique_ptr<QWidget> ac(const TFormParameters &aParametreler = {})
    {
        return TWindowRegistry::Instance().Create(QStringLiteral("TFiegmGuncelle"), nullptr, aParametreler);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the database and the windows come up, so whatever looks up HOME later lands
        // in the temporary directory.
        qputenv("HOME", QFile::encodeName(program.filePath(QStringLiteral("ev"))));
        v.Ac();
        TAppManager::GetInstance().SetApplicationPath(program.path() + QLatin1Char('/'));
        m_kancalar << TStokPencereleri::Register();
    }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        v.Kapat();
    }
    // Qt Test calls this before each test function and each data row. Files left in the folder
    // would otherwise appear in the combo box, whose content fiyatGetirRefusesOldVersions compares
    // exactly.
    void init() { QDir(TFiegmGuncelle::FiyatKlasoru()).removeRecursively(); }

    // Opened with versions the run starts as the window shows. While it runs
    // the window stays open and refuses every action with its warning; the
    // run goes on off the GUI thread and, once it ended, the recommended
    // prices are proposed, selected, and closing is allowed with the warning
    // about the prices left.
    void refusesToCloseMidUpdate()
    {
        setVersiyon(299);
        const int krem = v.D.Urun(QStringLiteral("8682000000002"), QStringLiteral("KREM"), v.Grup, {{"KDV_ORANI", 20}});
        // Stored at 80 against the 90 in the list, so the run has a price change to propose.
        v.D.Fiyat(krem, 2, QDateTime::currentDateTime().addDays(-40), 80);
        // One record of each kind: an unknown medicine that becomes a card, and a known
        // non-medicine card that only gets a proposal.
        koy(QStringLiteral("300.fiy"), fiyatYayini(300, {kayit(QStringLiteral("8682000000001"), QStringLiteral("RESMİ İLAÇ"), 55),
                                                   kayit(QStringLiteral("8682000000002"), QStringLiteral("KREM"), 90,
                                                         QStringLiteral("KOZMETİK"))}));
        TEtkilesim e;
        // The start is the version already applied and is not itself read: only 300.fiy exists,
        // and the run from 299 to 300 succeeds with it.
        std::unique_ptr<QWidget> pencere = ac({{QStringLiteral("BasVersiyonNo"), 299}, {QStringLiteral("BitVersiyonNo"), 300}});
        auto *w = qobject_cast<TFiegmGuncelle *>(pencere.get());
        QVERIFY(w);
        bool acikKaldi = false, mesguldu = false;
        // Must be set before the window is shown, because showing starts the run. A QVERIFY
        // failing in here leaves only the lambda, so the flags are checked again in the test body
        // after the run.
        e.Etkilesim->IsSurerken = [&] {
            mesguldu = w->Mesgul();
            QVERIFY(!w->close());
            acikKaldi = w->isVisible();
            QTest::mouseClick(w->btnCik, Qt::LeftButton);
            QTest::mouseClick(w->btnTumFiyatlariAl, Qt::LeftButton);
            QTest::mouseClick(w->btnHepsiniSec, Qt::LeftButton);
        };
        QVERIFY(kalmora::test::showActive(w));
        // Waits for the run to be counted first; waiting only for "not busy" could pass before the
        // run has begun.
        QTRY_COMPARE(e.Etkilesim->IsSayisi, 1);
        QTRY_VERIFY(!w->Mesgul());
        QVERIFY(mesguldu);
        QVERIFY(acikKaldi);
        QVERIFY(w->isVisible());
        QVERIFY(e.Etkilesim->IsParcacigi.load() != qApp->thread());
        QVERIFY(e.Bildirimler().contains(QStringLiteral("Lütfen Bekleyiniz..|Fiyat Güncellemesi bitmeden kapatmayınız.")));
        // Exactly two: the full list and "Hepsini Seç" buttons. close() and btnCik are attempts to
        // close and get the other warning.
        QCOMPARE(e.Bildirimler().count(QStringLiteral("Lütfen Bekleyiniz..|Fiyat Güncellemesi bitmeden başka işlem yapmayınız.")), 2);
        QVERIFY(e.Sorular().isEmpty());

        // The version moves on although the proposed price of KREM has not been applied yet.
        QCOMPARE(versiyon(), 300);
        QCOMPARE(w->gvStok->DataSource()->rowCount(), 1);
        QCOMPARE(w->gvStok->DataSource()->FieldValue(0, QStringLiteral("Aciklama")).toString(), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(w->lblYeniStok->text(), QStringLiteral("1"));
        QCOMPARE(w->Itriyat().size(), 1);
        QVERIFY(w->Itriyat().first().Selected);
        QCOMPARE(w->pcAna->currentWidget(), w->pcIlacDisi);
        QCOMPARE(w->gvItriyat->DataSource()->FieldValue(0, QStringLiteral("YeniFiyat")).toDouble(), 90.0);
        // The run only proposes: the card keeps 80 until the user applies the 90.
        QCOMPARE(v.Fiyat(krem), 80.0);

        // The same call that failed during the run now succeeds; the proposal still open brings a
        // warning, not a refusal.
        QVERIFY(w->close());
        QVERIFY(e.Mesajlar().contains(QStringLiteral("Uyarı|İlaç dışı stoklarınızdan fiyatı yüklenmeyenler var. Kontrol Ediniz. ")));
    }

    // "Fiyat Getir" applies only a version newer than the one applied; the
    // full list counts by its version line. Files that are no version of the
    // list are not offered.
    void fiyatGetirRefusesOldVersions_data()
    {
        // sonVersiyon is the version expected after the click, starting from 181. It also picks
        // the branch at the end of the test: 181 means refused, 182 means applied.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("sonVersiyon");
        QTest::newRow("eski") << "180" << 181;
        QTest::newRow("aynı") << "181" << 181;
        // Refused because the content of Tumu.fiy says 178, below 181; the file name itself holds
        // no number.
        QTest::newRow("eski tüm liste") << "Tumu" << 181;
        QTest::newRow("yeni") << "182" << 182;
    }
    void fiyatGetirRefusesOldVersions()
    {
        QFETCH(QString, dosya);
        QFETCH(int, sonVersiyon);
        setVersiyon(181);
        koy(QStringLiteral("Tumu.fiy"), fiyatYayini(178, {kayit(QStringLiteral("8682100000001"), QStringLiteral("TÜM"), 10)}));
        // The number completes the 13 digit barcode and is the price too: 182 gives 8682100001182
        // at 182. The card found afterwards thus tells which file was applied.
        for (const int n : {180, 181, 182})
            koy(QStringLiteral("%1.fiy").arg(n),
                fiyatYayini(n, {kayit(QStringLiteral("8682100001%1").arg(n), QStringLiteral("SÜRÜM %1").arg(n), n)}));
        // Its version 900 would pass as newer than 181, so only its name can keep it out of the
        // combo box.
        koy(QStringLiteral("2025-01-01_Fiyat.fiy"), fiyatYayini(900, {}));
        TEtkilesim e;
        std::unique_ptr<QWidget> pencere = ac();
        auto *w = qobject_cast<TFiegmGuncelle *>(pencere.get());
        QVERIFY(kalmora::test::showActive(w));
        QCOMPARE(e.Etkilesim->IsSayisi, 0);
        QStringList sunulan;
        for (int i = 0; i < w->cbDosyalar->count(); ++i)
            sunulan << w->cbDosyalar->itemText(i);
        // Order matters here: the full list first, then the versions ascending.
        QCOMPARE(sunulan, QStringList({"Tumu.fiy", "180.fiy", "181.fiy", "182.fiy"}));
        QVERIFY(!w->btnFiyatGetir->isEnabled());
        w->gbMudahale->setFocus();
        // Space ticks the checkable group box; until then its button stays disabled.
        QTest::keyClick(w->gbMudahale, Qt::Key_Space);
        QVERIFY(w->btnFiyatGetir->isEnabled());
        w->cbDosyalar->setFocus();
        // Types into the combo box's keyboard search. "18" still matches 180.fiy, so only the
        // third digit decides; the next line makes sure the right file was reached.
        QTest::keyClicks(w->cbDosyalar, dosya);
        QCOMPARE(w->cbDosyalar->currentText(), dosya + QStringLiteral(".fiy"));
        QTest::mouseClick(w->btnFiyatGetir, Qt::LeftButton);
        // Checked without waiting, so the test relies on the click returning only after the update
        // has ended.
        QCOMPARE(versiyon(), sonVersiyon);
        // A refusal starts no run, gives one message naming the file, and creates no card from the
        // full list.
        if (sonVersiyon == 181) {
            QCOMPARE(e.Etkilesim->IsSayisi, 0);
            QCOMPARE(e.Mesajlar().size(), 1);
            QVERIFY(e.Mesajlar().first().startsWith(QStringLiteral("Uyarı|") + dosya + QStringLiteral(".fiy dosyasının fiyat sürümü")));
            QCOMPARE(stokId(QStringLiteral("8682100000001")), 0);
        } else {
            QVERIFY(stokId(QStringLiteral("8682100001182")) > 0);
            // Only the chosen file is applied; 181.fiy lies in the same folder but is not picked
            // up along with 182. This also relies on the "aynı" row having been refused, as the
            // rows share the database.
            QCOMPARE(stokId(QStringLiteral("8682100001181")), 0);
        }
    }

    // "Tüm Fiyatları Al" against a local server: the full list fetched with
    // its digest, then applied after the second question; the reference
    // lists that follow fail (not on the server) with a warning, leaving the
    // applied list in place.
    void fullListFromServer()
    {
        setVersiyon(150);
        // The server has a thread of its own, so it can answer while the test thread is still
        // inside the click below.
        kalmora::test::ServerThread thread;
        kalmora::test::CannedServer &srv = thread.server();
        const QByteArray tumu = fiyatYayini(700, {kayit(QStringLiteral("8682400000001"), QStringLiteral("SUNUCUDAN"), 33)});
        srv.setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("yenioto/tumu.fiy"), {200, tumu, -1});
        // The digest comes from the same bytes as the list, served under the same file name at the
        // digest address. Changing one answer means changing the other.
        srv.setAnswer(Tools::FLWebFiyatMd5() + QStringLiteral("yenioto/tumu.fiy"), {200, TFiyatSunucusu::Md5Of(tumu).toLatin1(), -1});
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, srv.url(QString()));
        TEtkilesim e;
        std::unique_ptr<QWidget> pencere = ac();
        auto *w = qobject_cast<TFiegmGuncelle *>(pencere.get());
        QVERIFY(kalmora::test::showActive(w));
        // Taken in order, one for the download and one for starting the update, so they must be in
        // place before the click.
        e.Kayit->Answers = {mrYes, mrYes};
        QTest::mouseClick(w->btnTumFiyatlariAl, Qt::LeftButton);
        // Reset right after the click and ahead of the checks: a failing QCOMPARE returns from the
        // function and would leave later tests with the address of a stopped server.
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, QString());
        QCOMPARE(e.Sorular(), QStringList({QStringLiteral("Onay|İnternet üzerinden tüm fiyatlar alınacaktır. Onaylıyor musunuz?"),
                                           QStringLiteral("Onay|tumu.fiy dosyası alındı.\r\n Fiyat güncelleme işlemine başlamak istiyor musunuz?")}));
        QCOMPARE(versiyon(), 700);
        QVERIFY(stokId(QStringLiteral("8682400000001")) > 0);
        // The server's file is tumu.fiy but the list shows Tumu.fiy; findText is case sensitive by
        // default, so the capital counts.
        QVERIFY(w->cbDosyalar->findText(QStringLiteral("Tumu.fiy")) >= 0);
        // One click leads to three counted runs, against one for a window opened with versions.
        QCOMPARE(e.Etkilesim->IsSayisi, 3);
        bool listeUyarisi = false;
        for (const QString &b : e.Bildirimler())
            listeUyarisi = listeUyarisi || (b.startsWith(QStringLiteral("Referans Listeleri|")) && b.contains(QStringLiteral("renklireceteliste")));
        QVERIFY(listeUyarisi);
    }

    // The filter boxes and the firm narrow the visible proposed list (and
    // the medicine price changes); "Hepsini Seç" takes the chosen firm's only.
    void filtersAndFirm()
    {
        setVersiyon(0);
        TStokFirmaService firmalar(*v.D.manager);
        firmalar.GetFirma(QStringLiteral("FA"));
        firmalar.GetFirma(QStringLiteral("FB"));
        const QString g = QStringLiteral("KOZMETİK");
        QList<TFiyatDosyasiKaydi> kayitlar;
        // Barcode, old price, new price, firm. The first falls (100 to 80), the other two rise (50
        // to 60, 40 to 45), and only the last is from FB. The row counts below follow from this: 2
        // rises, 1 fall, 1 for FB.
        const QList<std::tuple<QString, double, double, QString>> urunler{{QStringLiteral("8682300000001"), 100, 80, "FA"},
                                                                          {QStringLiteral("8682300000002"), 50, 60, "FA"},
                                                                          {QStringLiteral("8682300000003"), 40, 45, "FB"}};
        for (const auto &[barkod, eski, yeni, firma] : urunler) {
            const int id = v.D.Urun(barkod, QStringLiteral("FİLTRE ") + barkod, v.Grup);
            v.D.Fiyat(id, 2, QDateTime::currentDateTime().addDays(-40), eski);
            TFiyatDosyasiKaydi k = kayit(barkod, QStringLiteral("FİLTRE ") + barkod, yeni, g);
            k.FirmaKod = firma;
            kayitlar << k;
        }
        // A medicine without a card: it shows up among the medicine prices (gvFiyat), not among
        // the three proposals.
        kayitlar << kayit(QStringLiteral("8682300000004"), QStringLiteral("YENİ İLAÇ"), 12);
        koy(QStringLiteral("601.fiy"), fiyatYayini(601, kayitlar));
        TEtkilesim e;
        std::unique_ptr<QWidget> pencere = ac({{QStringLiteral("BasVersiyonNo"), 600}, {QStringLiteral("BitVersiyonNo"), 601}});
        auto *w = qobject_cast<TFiegmGuncelle *>(pencere.get());
        QVERIFY(kalmora::test::showActive(w));
        QTRY_COMPARE(w->Itriyat().size(), 3);
        QCOMPARE(w->gvItriyat->DataSource()->rowCount(), 3);

        w->chkZamAlan->setFocus();
        QTest::keyClick(w->chkZamAlan, Qt::Key_Space);
        QCOMPARE(w->gvItriyat->DataSource()->rowCount(), 2);
        // The new card's first price is no rise.
        QCOMPARE(w->gvFiyat->DataSource()->rowCount(), 0);
        w->chkFiyatiDusen->setFocus();
        // Ticking the fall filter clears the rise filter; the two are never on together here.
        QTest::keyClick(w->chkFiyatiDusen, Qt::Key_Space);
        QVERIFY(!w->chkZamAlan->isChecked());
        QCOMPARE(w->gvItriyat->DataSource()->rowCount(), 1);
        QCOMPARE(w->gvItriyat->DataSource()->FieldValue(0, QStringLiteral("Barkod")).toString(), QStringLiteral("8682300000001"));
        // A second press unticks the box, and with no filter left the new medicine is visible
        // again.
        QTest::keyClick(w->chkFiyatiDusen, Qt::Key_Space);
        QCOMPARE(w->gvFiyat->DataSource()->rowCount(), 1);

        w->lcbFirma->setFocus();
        QTest::keyClicks(w->lcbFirma, QStringLiteral("FB"));
        QCOMPARE(w->lcbFirma->currentText(), QStringLiteral("FB"));
        QCOMPARE(w->gvItriyat->DataSource()->rowCount(), 1);
        // Proposals can arrive already selected, as the first test shows. Clearing first, hidden
        // FA rows included, makes sure that what is selected afterwards comes from "Hepsini Seç"
        // alone.
        QTest::mouseClick(w->btnSecilenleriKaldir, Qt::LeftButton);
        QTest::mouseClick(w->btnHepsiniSec, Qt::LeftButton);
        QStringList secili;
        // Walks the window's whole list instead of the filtered grid, so an FA row selected while
        // hidden would be caught.
        for (const TFiyatDto &d : w->Itriyat())
            if (d.Selected)
                secili << d.Barkodlar[0];
        QCOMPARE(secili, QStringList{QStringLiteral("8682300000003")});
        QVERIFY(w->close());
    }

    // The proposed prices: "Hayır" to the drop keeps that price, the rise is
    // stored; an unknown record becomes a card with its price.
    void recommendedPricesAndNewCards()
    {
        setVersiyon(0);
        const int dusen = v.D.Urun(QStringLiteral("8682200000001"), QStringLiteral("DÜŞEN"), v.Grup, {{"KDV_ORANI", 20}});
        const int artan = v.D.Urun(QStringLiteral("8682200000002"), QStringLiteral("ARTAN"), v.Grup, {{"KDV_ORANI", 20}});
        v.D.Fiyat(dusen, 2, QDateTime::currentDateTime().addDays(-40), 100);
        v.D.Fiyat(artan, 2, QDateTime::currentDateTime().addDays(-40), 50);
        const QString g = QStringLiteral("KOZMETİK");
        // A fall from 100 to 80, a rise from 50 to 60, and a barcode without a card. The last name
        // is in lower case to check that the new card gets it in Turkish capitals, "yeni" becoming
        // "YENİ".
        koy(QStringLiteral("401.fiy"), fiyatYayini(401, {kayit(QStringLiteral("8682200000001"), QStringLiteral("DÜŞEN"), 80, g),
                                                   kayit(QStringLiteral("8682200000002"), QStringLiteral("ARTAN"), 60, g),
                                                   kayit(QStringLiteral("8682200000003"), QStringLiteral("yeni krem"), 25, g)}));
        TEtkilesim e;
        std::unique_ptr<QWidget> pencere = ac({{QStringLiteral("BasVersiyonNo"), 400}, {QStringLiteral("BitVersiyonNo"), 401}});
        auto *w = qobject_cast<TFiegmGuncelle *>(pencere.get());
        QVERIFY(kalmora::test::showActive(w));
        QTRY_COMPARE(w->Itriyat().size(), 2);
        QCOMPARE(w->Bulunamayan().size(), 1);

        // Yes to the update itself, No to the price drop.
        e.Kayit->Answers = {mrYes, mrNo};
        QTest::mouseClick(w->btnFiyatlariGuncelle, Qt::LeftButton);
        // Only the fall brings a question of its own; the rise to 60 passes without one.
        QCOMPARE(e.Sorular().size(), 2);
        QVERIFY(e.Sorular().at(1).startsWith(QStringLiteral("Fiyat Uyarısı|DÜŞEN ürününe ait aktarılmak istenen fiyat [80.00]")));
        QCOMPARE(v.Fiyat(dusen), 100.0);
        QCOMPARE(v.Fiyat(artan), 60.0);
        // "Hayır" holds back the price only: the card keeps 100, yet its VAT rate still goes from
        // 20 to the list's 10.
        QCOMPARE(v.Kdv(dusen), 10.0);
        // The declined proposal leaves the list too, not just the applied one.
        QVERIFY(w->Itriyat().isEmpty());
        QVERIFY(e.Bildirimler().contains(QStringLiteral("Güncelleme başarılı|İlaç dışı Fiyatlar Güncellendi.")));

        // "Hepsini Seç" must act on the unknown records, so their tab is brought to the front
        // before the click.
        w->pcIlacDisi->setCurrentWidget(w->gvBulunamayan);
        QTest::mouseClick(w->btnHepsiniSec, Qt::LeftButton);
        QVERIFY(w->Bulunamayan().first().Selected);
        e.Kayit->Answers = {mrYes};
        QTest::mouseClick(w->btnKartAc, Qt::LeftButton);
        const int yeni = stokId(QStringLiteral("8682200000003"));
        QVERIFY(yeni > 0);
        QCOMPARE(v.D.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {yeni}).toString(), QStringLiteral("YENİ KREM"));
        QCOMPARE(v.Fiyat(yeni), 25.0);
        QVERIFY(w->Bulunamayan().isEmpty());
        QVERIFY(e.Mesajlar().contains(QStringLiteral("Uyarı|Stok Kartları Oluşturuldu.")));
        QVERIFY(w->close());
    }
};

// The class uses real widgets, for which QTEST_MAIN sets up a QApplication. The moc file is
// included because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestIegmGuncellePenceresi)
#include "tst_iegmguncellepenceresi.moc"
