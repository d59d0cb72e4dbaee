// The in-hand serials tab on its own, offscreen, on a real database against
// the local drug-tracking stand-in: the combo of entry kinds, the columns
// and the footer count, "Uygula" by kind; " Bildir" sending every row when
// none is marked, else the marked rows (right ones also in a sorted grid),
// one request per document; the refused or failed packs shown in the result
// window with their text and listed again, the confirmed ones gone.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/tracking/ItsTestVerisi.h"
#include "tests/tracking/forms/ItsSonucCevabi.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/YetkiManager.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/StokAffiEldekiKarekod.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

class tst_StokAffiEldekiKarekod : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Works on the connection that m_db opens, so it is opened after m_db and closed before it.
    stockfx::StockDb d;
    TItsStandin m_its;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    THookRegistration m_istemci;
    // Must be declared after d, because its initializer uses d and members are built in order of
    // declaration.
    TPaketBelgeleri paketler{d, QStringLiteral("8694"), QStringLiteral("SEKME İLACI ")};
    // Stays 0 until initTestCase creates the depot. giris turns 0 into a null QVariant, so 0 is
    // not passed on as an id.
    int depo = 0;

    // A document of the type with one in-hand pack a serial, each with an
    // unconfirmed entry movement.
    void giris(int aTip, const QStringList &aSeriler)
    {
        paketler.Giris(aTip, QDateTime(QDate::currentDate(), QTime(9, 0)), aSeriler, depo ? QVariant(depo) : QVariant());
    }
    void hepsiOnayli() { HepsiBildirilmis(d); }
    // One string per request: the path, a colon and the serials in the order sent, as in
    // "/alis:XA1,XA2,XA3".
    QStringList istekler() { return m_its.Istekler(); }
    static QStringList listelenen(TStokAffiEldekiKarekod &w)
    {
        // Reads the model by row, so after a header click the result follows the sorted order.
        QStringList r;
        for (int i = 0; i < w.Liste()->rowCount(); ++i)
            r << w.Liste()->FieldValue(i, QStringLiteral("SeriNo")).toString();
        return r;
    }
    // A row marked as the user does: focus it, then Space.
    static void isaretle(TStokAffiEldekiKarekod &w, const QString &aSeriNo)
    {
        // Looks the row up by serial and not by position, which keeps the helper usable after
        // sorting.
        for (int i = 0; i < w.Liste()->rowCount(); ++i)
            if (w.Liste()->FieldValue(i, QStringLiteral("SeriNo")).toString() == aSeriNo) {
                w.Grid()->setCurrentIndex(w.Liste()->index(i, 0));
                QTest::keyClick(w.Grid(), Qt::Key_Space);
                return;
            }
        // QFAIL leaves just this helper and the calling test runs on. In selection the MarkCount
        // comparison then stops it before anything is sent.
        QFAIL(qPrintable(QStringLiteral("no row of %1").arg(aSeriNo)));
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes QtTest skip the test functions, so this check comes
        // before the database is opened.
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        m_istemci = m_its.IstemciKur();
        depo = GlnliCari(d, QStringLiteral("SEKME DEPOSU"), QStringLiteral("8680000000066"));
    }
    void cleanupTestCase()
    {
        // Undone in reverse order of set-up: the client registration and the wiring go while the
        // database is still open.
        m_istemci.Reset();
        m_wiring.reset();
        d.Close();
        m_db.Close();
    }
    void init()
    {
        m_its.Baslat();
        // Without this, XA2 and XB1 left over from the row "two of one invoice" could be listed
        // again in "sorted grid" and break its count of four rows.
        hepsiOnayli();
    }
    void cleanup()
    {
        closeShownWindows();
        m_its.Durdur();
    }

    void kindsColumnsAndLoad()
    {
        // Three kinds of document with 2 + 1 + 1 packs give the four rows and the footer "4"
        // expected under "Hepsi".
        giris(sftAlisFaturasi, {"KA1", "KA2"});
        giris(sftTakas, {"KT1"});
        giris(sftSatisIade, {"KS1"});
        TStokAffiEldekiKarekod w;
        w.Hazirla();
        QVERIFY(showActive(&w));
        QStringList kalemler;
        for (int i = 0; i < w.cbxBolumler()->count(); ++i)
            kalemler << w.cbxBolumler()->itemText(i);
        QCOMPARE(kalemler, (QStringList{"Hepsi", "Alış Faturası İle Giriş", "Takas İle Giriş", "Hızlı Stok Giriş",
                                        "Satış İade İle Giriş"}));
        QCOMPARE(w.cbxBolumler()->currentText(), QStringLiteral("Hepsi"));
        QCOMPARE(w.btnItsBildir()->text(), QStringLiteral(" Bildir"));
        QStringList basliklar;
        for (const auto &c : w.Liste()->Columns())
            if (c.Visible)
                basliklar << c.Caption;
        QCOMPARE(basliklar, (QStringList{"Barkod", "Seri No", "Parti No", "Miad Tarihi", "Ürün Adı", "Durumu"}));
        QCOMPARE(kalmora::test::bandsShown(w.Grid()),
                 QStringList{"Norvik: Barkod, Seri No, Parti No, Miad Tarihi, Ürün Adı, Durumu"});
        // Nothing listed before "Uygula".
        QCOMPARE(w.Liste()->rowCount(), 0);
        // With no row focused the getters give 0 and an empty string, so a caller can ask before
        // anything is listed.
        QCOMPARE(w.SeciliHareketId(), 0);
        QVERIFY(w.SeciliBarkod().isEmpty());

        QTest::mouseClick(w.btnUygula(), Qt::LeftButton);
        QCOMPARE(listelenen(w), (QStringList{"KA1", "KA2", "KT1", "KS1"}));
        QCOMPARE(w.Grid()->FooterText(0), QStringLiteral("4"));

        // The enumeration value serves directly as the combo index, so the entries checked above
        // must keep the order of the enumeration. A new kind put in between would shift the
        // filter.
        w.cbxBolumler()->setCurrentIndex(int(sedtITSTakasGiris));
        QTest::mouseClick(w.btnUygula(), Qt::LeftButton);
        QCOMPARE(listelenen(w), QStringList{"KT1"});
        QCOMPARE(w.Liste()->FieldValue(0, QStringLiteral("SonIslemyeriStr")).toString(), EnumCaption(sftTakas));
        // The Secili getters answer for the focused row, so the row is focused before they are
        // compared.
        w.Grid()->setCurrentIndex(w.Liste()->index(0, 0));
        QCOMPARE(w.SeciliBarkod(), w.Liste()->FieldValue(0, QStringLiteral("Barkod")).toString());
        QCOMPARE(w.SeciliFisTipi(), sftTakas);
        // The expected id is read straight from the tables through the serial. This needs KT1 to
        // have a single movement, which giris provides.
        QCOMPARE(w.SeciliHareketId(),
                 d.Value(QStringLiteral("SELECT h.ID FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
                                        "WHERE sm.SERI_NO = 'KT1'"))
                     .toInt());
        QVERIFY(w.SeciliStokHarId() > 0);
        QVERIFY(w.SeciliStokFisId() > 0);
    }

    // Which rows go: all when none is marked, else the marked ones (in a
    // sorted grid too), grouped by document in the order first marked.
    void selection_data()
    {
        // The order inside isaretli is the order of marking, and beklenen depends on it. kalan is
        // given in ascending order.
        QTest::addColumn<QStringList>("isaretli");
        QTest::addColumn<bool>("sirali");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QStringList>("kalan");
        QTest::newRow("none marked") << QStringList{} << false << QStringList{"/alis:XA1,XA2,XA3", "/alis:XB1"}
                                     << QStringList{};
        // XA3 is marked before XA1, so the one request carries XA3,XA1 and not the list order. The
        // unmarked XA2 and XB1 stay.
        QTest::newRow("two of one invoice") << QStringList{"XA3", "XA1"} << false << QStringList{"/alis:XA3,XA1"}
                                            << QStringList{"XA2", "XB1"};
        // XB1 is marked first, so its document goes out first although it was entered second.
        QTest::newRow("sorted grid") << QStringList{"XB1", "XA2"} << true << QStringList{"/alis:XB1", "/alis:XA2"}
                                     << QStringList{"XA1", "XA3"};
    }
    void selection()
    {
        QFETCH(QStringList, isaretli);
        QFETCH(bool, sirali);
        QFETCH(QStringList, beklenen);
        QFETCH(QStringList, kalan);
        // Two calls make two documents of the same type. That is why four packs with none marked
        // leave as two requests.
        giris(sftAlisFaturasi, {"XA1", "XA2", "XA3"});
        giris(sftAlisFaturasi, {"XB1"});
        TStokAffiEldekiKarekod w;
        w.Hazirla();
        QVERIFY(showActive(&w));
        QTest::mouseClick(w.btnUygula(), Qt::LeftButton);
        QCOMPARE(w.Liste()->rowCount(), 4);
        if (sirali) {
            // Descending by serial: the rows no longer lie in list order.
            QHeaderView *baslik = w.Grid()->horizontalHeader();
            // Section 1 is the serial column. The click goes to the middle of it, away from the
            // edges where a drag would resize the section.
            const int x = baslik->sectionViewportPosition(1) + baslik->sectionSize(1) / 2;
            QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, QPoint(x, baslik->height() / 2));
            // The first click may sort ascending, which puts XA1 on top. A second click then turns
            // the order round, so the test does not depend on the initial direction.
            if (w.Liste()->FieldValue(0, QStringLiteral("SeriNo")).toString() != QLatin1String("XB1"))
                QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, QPoint(x, baslik->height() / 2));
            QCOMPARE(listelenen(w), (QStringList{"XB1", "XA3", "XA2", "XA1"}));
        }
        for (const QString &s : isaretli)
            isaretle(w, s);
        // Checks the marking by itself first, so a lost key press shows up here and not as a wrong
        // request.
        QCOMPARE(w.Liste()->MarkCount(), int(isaretli.size()));
        QTest::mouseClick(w.btnItsBildir(), Qt::LeftButton);
        QCOMPARE(istekler(), beklenen);
        // One waiting text is expected even when two requests go out, since both documents are of
        // the same kind.
        QCOMPARE(w.BeklemeMetinleri(), QStringList{QStringLiteral("Alış Faturaları ITS'ye Bildiriliyor")});
        QStringList kalanlar = listelenen(w);
        // In the sorted grid the rest is listed as XA3, XA1 while kalan holds XA1, XA3, so the
        // order is levelled before comparing.
        kalanlar.sort();
        QCOMPARE(kalanlar, kalan);
    }

    // Refused packs and a request failing as a whole: the result window
    // names each pack with its text, and the packs stay listed.
    void failures_data()
    {
        QTest::addColumn<bool>("coktu");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QStringList>("kalan");
        QTest::newRow("refused") << false << QStringList{" - HF2 - "} << QStringList{"HF2"};
        // A failed request has no answer per pack, so both packs get the same HTTP 500 text and
        // both stay.
        QTest::newRow("request failed") << true
                                        << QStringList{" - FF1 - İTS servisi hata döndü (HTTP 500).",
                                                       " - HF2 - İTS servisi hata döndü (HTTP 500)."}
                                        << QStringList{"FF1", "HF2"};
    }
    void failures()
    {
        QFETCH(bool, coktu);
        QFETCH(QStringList, satirlar);
        QFETCH(QStringList, kalan);
        giris(sftAlisFaturasi, {"FF1", "HF2"});
        if (coktu)
            m_its.server().setResponder(QStringLiteral("/alis"),
                                        [](const QByteArray &) { return CannedServer::Answer{500, "{}"}; });
        TStokAffiEldekiKarekod w;
        w.Hazirla();
        QVERIFY(showActive(&w));
        QTest::mouseClick(w.btnUygula(), Qt::LeftButton);
        QString rapor;
        TDialogAnswers dialogs;
        // Has to come before the click: the result window is modal, so the click does not return
        // until the window is answered. rapor is filled meanwhile.
        ItsSonucunuOku(dialogs, rapor);
        QTest::mouseClick(w.btnItsBildir(), Qt::LeftButton);
        QVERIFY(dialogs.allAnswered());
        QVERIFY2(rapor.startsWith(QStringLiteral("İRSALİYE BİLGİLERİ\n") + QString(66, QLatin1Char('-'))), qPrintable(rapor));
        for (const QString &s : satirlar)
            QVERIFY2(rapor.contains(s), qPrintable(rapor));
        // The heading, its rule and one line a pack.
        QCOMPARE(rapor.split(u'\n').size(), 2 + int(satirlar.size()));
        // FF1 is gone in the row "refused" without another click on "Uygula", so sending refreshes
        // the list by itself.
        QCOMPARE(listelenen(w), kalan);
    }

    // Without ITS settings nothing goes out and nothing is asked; without a
    // client set up at all the user is told so. The list stays.
    void nothingSent_data()
    {
        QTest::addColumn<bool>("istemciYok");
        QTest::newRow("no settings") << false;
        QTest::newRow("no client") << true;
    }
    void nothingSent()
    {
        QFETCH(bool, istemciYok);
        giris(sftAlisFaturasi, {"NS1"});
        m_its.Ayarlar.UserName.clear();
        THookRegistration yok;
        if (istemciYok)
            yok = TakipIstemcileri::ItsIslemleriServiceFactory.Install(
                []() -> std::unique_ptr<IItsIslemleriService> { return nullptr; });
        TStokAffiEldekiKarekod w;
        w.Hazirla();
        QVERIFY(showActive(&w));
        QTest::mouseClick(w.btnUygula(), Qt::LeftButton);
        TDialogAnswers dialogs;
        if (istemciYok)
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("İTS servisi kurulu değil!"));
        QTest::mouseClick(w.btnItsBildir(), Qt::LeftButton);
        QVERIFY(dialogs.allAnswered());
        // Holds for both rows: a missing user name and a missing client each stop the sending
        // before a request is made.
        QVERIFY(istekler().isEmpty());
        QCOMPARE(listelenen(w), QStringList{"NS1"});
    }
};

// Supplies main with a QApplication. The moc output is included below it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_StokAffiEldekiKarekod)
#include "tst_stokaffieldekikarekod.moc"
