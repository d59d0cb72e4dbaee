// The cash-desk report's tabs on one day of a small pharmacy: a retail
// sale, a return, a prescription with an operation number, cash and card
// collections and payments, a credit sale to a patient and a discounted
// sale. Each tab is clicked and shows its captions (never a field name) and
// the row menu of its kind: the product items and the line's document on
// retail, the product items on returns, the prescription's window and its
// operation number on prescriptions, the row's account elsewhere (the
// credit-sales list by its own card field). A start after the end warns
// and lists nothing.

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/widgets/ToolsWindows.h"
#include "report/account/forms/FKasaRapor.h"
#include "report/account/forms/HesapRaporPencereleri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace ApplicationConsts;
using namespace kalmora::test;

namespace {

// Reads one entry of the global context list by key. sekmeler uses it after the row menu has
// opened, to see which account or product the screen published for the clicked row.
QString deger(const char *aAnahtar)
{
    return GlobalContextList().Values(QLatin1String(aAnahtar));
}

} // namespace

// Qt Test runs initTestCase once, then sekmeler once for each row of sekmeler_data, then
// baslangicBitistenSonra, and cleanupTestCase last. The data is inserted once and shared, while
// each run builds its own screen, so a test must not change the rows that the others count on.
class TestKasaRaporu : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Holds the hooks installed in initTestCase. Their lambdas capture this test object, so
    // cleanupTestCase releases them while it still exists.
    THookRegistrations kancalar;
    QList<QAction *> anaEylemler; // the main window's record actions, as the menus link them
    // Row ids known only after initTestCase has inserted the rows. The expected menu values and
    // opened documents are compared with them.
    int urun = 0, ayse = 0, depo = 0, retailHareket = 0, recete = 0;
    struct TAcilan {
        TStokFisTipi Tip;
        QString Degerler;
    };
    // What the hook recorded, one entry per request to open a document. sekmeler clears it before
    // triggering an item, so a size of 1 means that this trigger asked exactly once.
    QList<TAcilan> acilanlar;

    // Inserts one cash or card movement dated now. Types 3 and 9, the collections, get
    // HAREKET_TIPI 2 and other types get 1, so Ckb(9, 15, ayse, 3) writes direction 2 with POS
    // number 3. Cash rows keep POS number 0.
    void Ckb(int tip, double tutar, int cari, int pos = 0)
    {
        o.d.w->insert(QStringLiteral("CKBHAREKET"),
                      {{"ID", ++o.d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip}, {"OWNER_STOK_FIS_TIPI", 0},
                       {"HAREKET_TIPI", tip == 3 || tip == 9 ? 2 : 1}, {"ISLEM_TARIHI", QDateTime::currentDateTime()},
                       {"TUTAR", tutar}, {"CARI_ID", cari}, {"BANKA_POS_NO", pos}, {"ACIKLAMA", ""}});
    }
    // Creates a slip through the fixture, then sets its three totals with an update. The totals
    // are given by the caller and not worked out from the lines, so they must agree with the
    // movements added afterwards. Returns the slip's id, which those movements need.
    int Fis(int tip, int cari, double toplam, double iskonto, double tahsilat)
    {
        const int id = o.d.Fis(tip, QDateTime::currentDateTime(), cari);
        o.d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = ?, ISKONTO_TOPLAM = ?, TAHSILAT_TOPLAM = ? WHERE ID = ?"),
                 {toplam, iskonto, tahsilat, id});
        return id;
    }

    // Clicks the tab as the user does and waits for its list.
    void sekmeTikla(TFKasaRapor &e, TFKasaRapor::TSekme s)
    {
        // Taken before the click, so the wait below is for the load this click causes and not for
        // one already finished.
        const int once = e.SekmeYuklemeSayisi();
        QTabBar *bar = e.RaporPageControl->tabBar();
        // The enum value is used directly as the tab's index, so the order of TSekme has to match
        // the order of the tabs.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(s).center());
        QTRY_COMPARE(e.AktifSekme(), s);
        QTRY_COMPARE(e.SekmeYuklemeSayisi(), once + 1);
    }
    // Collects captions in the order of the data source's columns, using the same index to ask the
    // grid whether the column is hidden. A column that was only moved on screen would therefore
    // still appear at its model position.
    static QStringList gorunenBasliklar(TFKasaRapor &e)
    {
        QStringList r;
        const auto &kolonlar = e.dsMain->Columns();
        for (int k = 0; k < kolonlar.size(); ++k)
            if (!e.MasterGrid->isColumnHidden(k))
                r << kolonlar.at(k).Caption;
        return r;
    }
    // A right click on the first row; the menu shown.
    static QMenu *menuAc(TFKasaRapor &e)
    {
        // The event below is sent without a mouse press, so nothing else would make the first row
        // current. The menu acts on the current row.
        e.MasterGrid->setCurrentIndex(e.dsMain->index(0, 0));
        QWidget *vp = e.MasterGrid->viewport();
        const QPoint p = e.MasterGrid->visualRect(e.dsMain->index(0, 0)).center();
        // Item views take their context menu through the viewport, so the position is in viewport
        // coordinates and the event goes there. sendEvent delivers it before returning, which lets
        // the menu be read on the next line.
        QContextMenuEvent ev(QContextMenuEvent::Mouse, p, vp->mapToGlobal(p));
        QCoreApplication::sendEvent(vp, &ev);
        QMenu *m = e.MasterGrid->PopupMenu;
        // A menu that is assigned but was not shown counts as none. The caller checks for null
        // before using the result.
        return m && m->isVisible() ? m : nullptr;
    }
    // Names the items a user could choose now, by object name, or by caption where an item has
    // none. Separators, hidden and disabled items are left out, and submenus are not entered.
    static QStringList etkinler(QMenu *m)
    {
        QStringList r;
        for (QAction *a : m->actions())
            if (a->isVisible() && !a->isSeparator() && a->isEnabled())
                r << (a->objectName().isEmpty() ? a->text() : a->objectName());
        return r;
    }

private slots:
    void initTestCase()
    {
        o.Open();
        for (const char *ad : {"actStokBarkodCopy", "actStokKart", "actStokAlisFiyat", "actStokSatisFiyat",
                               "actStokEkstre", "actStokAylik", "actStokMuadil", "actStokEtken", "actStokEndikasyon",
                               "actStokHasta", "actStokDoktor", "actStokBekleyenSiparis", "actStokSiparisVer",
                               "actStokSeriBilgi", "actCariKart", "actCariOdeme"}) {
            auto *a = new QAction(QLatin1String(ad), this);
            a->setObjectName(QLatin1String(ad));
            anaEylemler << a;
        }
        // Gives the record links the action of that name, or null for a name outside the list.
        // actHareketYeri is not in it: the test looks that one up on the screen itself.
        kancalar << RecordActionLinks::Provider.Install([this](const QString &aAd) -> QAction * {
            for (QAction *a : anaEylemler)
                if (a->objectName() == aAd)
                    return a;
            return nullptr;
        });
        // Keeps the slip type and the values as text, so the test can check which document was
        // asked for without needing its window.
        kancalar << Tools::HareketinYeriniGosterHook.Install([this](QObject *, TStokFisTipi aTip, TBStringList &aDegerler) {
            acilanlar << TAcilan{aTip, aDegerler.Text()};
        });
        kancalar << HesapRaporPencereleri::Register();
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFKasaRapor"));
        urun = o.d.Urun(QStringLiteral("8690000100011"), QStringLiteral("AĞRI KESİCİ"));
        ayse = o.Hasta(QStringLiteral("AYŞE"), QStringLiteral("YILMAZ"));
        depo = o.Cari(QStringLiteral("MERKEZ DEPO"), 1);
        const QDateTime simdi = QDateTime::currentDateTime();
        // A retail sale on credit to Ayşe (100, 60 paid), discounted by 5.
        const int satis = Fis(sftPerakendeSatis, ayse, 100, 5, 60);
        // Two at 50 make the slip's total of 100. The line's id is kept because the retail menu
        // must open this movement and not just its slip.
        retailHareket = o.d.Hareket(satis, urun, sftPerakendeSatis, 2, 2, simdi, false, 0, 50);
        const int iade = Fis(sftSatisIade, ayse, 15, 0, 0);
        o.d.Hareket(iade, urun, sftSatisIade, 1, 1, simdi, false, 0, 15);
        recete = Fis(sftReceteliSatis, ayse, 80, 0, 0);
        // Tied to the slip by STOK_FIS_ID. ISLEM_NO is the text that the copy item must put on the
        // clipboard.
        o.d.w->insert(QStringLiteral("RECETE"),
                      {{"STOK_FIS_ID", recete}, {"ALIS_TARIHI", simdi}, {"RECETE_TARIHI", simdi}, {"ISLEM_NO", "2AB34CD"},
                       {"RAPORLU", "F"}, {"HKP_HASTADAN", "T"}, {"SGK_RECETESI", "F"}, {"RECETE_TURU", 1},
                       {"REC_BRUT_TOPLAM", 80.0}, {"FIYAT_FARKI_TOPLAM", 0.0}, {"ILAC_KAT_PAYI_TOPLAM", 0.0},
                       {"ODENECEK_TUTAR", 80.0}, {"ECZ_ODENECEK_TUTAR", 0.0}, {"ECZ_ISKONTO_TOPLAM", 0.0},
                       {"MUAYENE_KATILIM_ELDEN", 0.0}, {"REC_KATILIM_ELDEN", 0.0}, {"HASTA_CARI_ID", ayse}});
        o.d.Hareket(recete, urun, sftReceteliSatis, 2, 1, simdi, false, 0, 80);
        // Collections go to the patient and payments to the depot, so a tab that listed the wrong
        // direction would also publish the wrong account id.
        Ckb(3, 20, ayse);     // cash collection
        Ckb(4, 30, depo);     // cash payment
        Ckb(9, 15, ayse, 3);  // card collection
        Ckb(10, 12, depo, 1); // card payment
    }
    void cleanupTestCase()
    {
        // The hooks go first, while the environment they were installed in is still open.
        kancalar.Reset();
        o.Close();
    }

    // Each tab's captions in the order given, and its menu on the first row.
    void sekmeler_data()
    {
        // The names must match those in QFETCH, and each row below must stream its values in this
        // order.
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("etkin"); // enabled items of interest
        QTest::addColumn<QString>("cari");      // "ActiveCariID" written, empty when not an account menu
        const QStringList urunler{"actStokBarkodCopy", "actStokKart", "actStokSeriBilgi"};
        const QStringList cari{"actCariKart", "actCariOdeme"};
        // Captions are compared as a whole list, so a missing, extra or reordered column fails.
        // Retail alone adds actHareketYeri to the product items.
        QTest::newRow("retail") << int(TFKasaRapor::skPerakende)
                                << QStringList{"İşlem Tarihi", "Kullanıcı", "Ürün Adı", "Tutar", "Kar Oran", "Kdv Oran",
                                               "Ürün Grubu", "Kar Tutarı (KDVSİZ)", "Okc Durumu"}
                                << "popStok" << (urunler + QStringList{"actHareketYeri"}) << "";
        QTest::newRow("prescriptions")
            << int(TFKasaRapor::skRecete)
            << QStringList{"Kullanıcı", "Kurum", "İşlem Tarihi", "Reçete Tipi", "Açıklama", "Sgk Toplam Tutar",
                           "Sgk Ödenecek Tutar", "Ecz. Ödenecek Tutar", "Toplam Tutar", "Ödenecek Tutar",
                           "Rec.Brüt Toplam", "Ecz. İsk. Toplam", "Fiyat Farkı", "Hkp", "Hkp Maaştan",
                           "(HKP+Fiyat Farkı)Hastadan Alınan", "Muayene Katılım", "Recete Katılım",
                           "(Mu.Kat+Reç.Kat)Muayene Ücreti", "Kar Tutarı", "OKC Durumu"}
            << "popRecete" << QStringList{"btnReceteBilgisi", "btnSgkIslemNoKopyala"} << "";
        // Cash collections and payments share their five captions, so only the account tells the
        // two tabs apart. The card tabs add the bank's name before the amount.
        QTest::newRow("cash collections") << int(TFKasaRapor::skNakitTahsilat)
                                          << QStringList{"İşlem Tarihi", "İşlem Yeri", "Açıklama", "Tutar", "Kullanıcı"}
                                          << "popCari" << cari << "ayse";
        QTest::newRow("cash payments") << int(TFKasaRapor::skNakitOdeme)
                                       << QStringList{"İşlem Tarihi", "İşlem Yeri", "Açıklama", "Tutar", "Kullanıcı"}
                                       << "popCari" << cari << "depo";
        QTest::newRow("card collections")
            << int(TFKasaRapor::skKrediliTahsilat)
            << QStringList{"İşlem Tarihi", "İşlem Yeri", "Açıklama", "Banka Adı", "Tutar", "Kullanıcı"} << "popCari"
            << cari << "ayse";
        QTest::newRow("card payments")
            << int(TFKasaRapor::skKrediliOdeme)
            << QStringList{"İşlem Tarihi", "İşlem Yeri", "Açıklama", "Banka Adı", "Tutar", "Kullanıcı"} << "popCari"
            << cari << "depo";
        QTest::newRow("credit sales") << int(TFKasaRapor::skVeresiye)
                                      << QStringList{"Tarih", "Açıklama", "Tutar", "Kullanıcı"} << "popCari" << cari
                                      << "ayse";
        QTest::newRow("discounts") << int(TFKasaRapor::skIskonto)
                                   << QStringList{"İşlem Tarihi", "Açıklama", "Iskonto Tutar", "Toplam Tutar",
                                                  "Alınan Tutar", "Kullanıcı"}
                                   << "popCari" << cari << "ayse";
        // Uses the same menu as retail but without actHareketYeri, which sekmeler then expects to
        // be hidden.
        QTest::newRow("returns") << int(TFKasaRapor::skSatisIade)
                                 << QStringList{"İşlem Tarihi", "Açıklama", "Tutar", "Kullanıcı"} << "popStok" << urunler
                                 << "";
    }
    void sekmeler()
    {
        QFETCH(int, sekme);
        QFETCH(QStringList, basliklar);
        QFETCH(QString, menu);
        QFETCH(QStringList, etkin);
        QFETCH(QString, cari);
        auto e = raporfx::ekran<TFKasaRapor>();
        raporfx::raporAl(*e);
        sekmeTikla(*e, TFKasaRapor::TSekme(sekme));
        // The menu is opened on row 0, so an empty list has to stop the test here.
        QVERIFY2(e->dsMain->rowCount() >= 1, qPrintable(QString::number(e->dsMain->rowCount())));
        QCOMPARE(gorunenBasliklar(*e), basliklar);
        QMenu *m = menuAc(*e);
        QVERIFY(m);
        QCOMPARE(m->objectName(), menu);
        const QStringList acik = etkinler(m);
        // Only the listed items are required; further enabled ones do not fail the row. The
        // message shows what the menu really offered.
        for (const QString &a : etkin)
            QVERIFY2(acik.contains(a), qPrintable(a + QStringLiteral(" / ") + acik.join(u',')));
        // The data row names the account in words, turned here into the id given at insertion. An
        // empty word skips the check.
        if (!cari.isEmpty()) {
            QCOMPARE(deger("ActiveCariID"), QString::number(cari == QLatin1String("ayse") ? ayse : depo));
            QVERIFY(deger("ActiveCariGrup").toInt() >= 1);
        }
        if (sekme == TFKasaRapor::skPerakende || sekme == TFKasaRapor::skSatisIade) {
            QCOMPARE(deger("ActiveStokID"), QString::number(urun));
            QCOMPARE(deger("StokBarkod"), QStringLiteral("8690000100011"));
            QCOMPARE(deger("StokAdi"), QStringLiteral("AĞRI KESİCİ"));
            // The stock label under the grid.
            QVERIFY2(e->lblStokMevcudu->text().startsWith(QStringLiteral("Stok Mevcudu : ")),
                     qPrintable(e->lblStokMevcudu->text()));
            // Looked up on the screen and not through etkinler, because the item exists on both
            // tabs and only its visibility differs.
            auto *yer = e->findChild<QAction *>(QStringLiteral("actHareketYeri"));
            QCOMPARE(yer->isVisible(), sekme == TFKasaRapor::skPerakende);
        }
        // The items that open windows open the row's document.
        acilanlar.clear();
        if (sekme == TFKasaRapor::skPerakende) {
            m->findChild<QAction *>(QStringLiteral("actHareketYeri"));
            e->findChild<QAction *>(QStringLiteral("actHareketYeri"))->trigger();
            QCOMPARE(acilanlar.size(), 1);
            QCOMPARE(acilanlar.at(0).Tip, sftPerakendeSatis);
            // The values are kept as name=value text, so the id is searched for within it.
            QVERIFY2(acilanlar.at(0).Degerler.contains(QStringLiteral("LoadStokHareketId=%1").arg(retailHareket)),
                     qPrintable(acilanlar.at(0).Degerler));
        } else if (sekme == TFKasaRapor::skRecete) {
            Kontrol<QAction>(e, QStringLiteral("btnReceteBilgisi"))->trigger();
            QCOMPARE(acilanlar.size(), 1);
            QCOMPARE(acilanlar.at(0).Tip, sftReceteliSatis);
            // Here the slip's id is expected, unlike retail, which passes the movement's id.
            QVERIFY2(acilanlar.at(0).Degerler.contains(QStringLiteral("ID=%1").arg(recete)), qPrintable(acilanlar.at(0).Degerler));
            QCOMPARE(Kontrol<QAction>(e, QStringLiteral("btnSgkIslemNoKopyala"))->text(), QStringLiteral("Sgk İşlem No Kopyala"));
            QVERIFY(!Kontrol<QAction>(e, QStringLiteral("btnEReceteNoKopyala"))->isVisible() && !Kontrol<QAction>(e, QStringLiteral("btnReceteArkasiYazdir"))->isVisible());
            Kontrol<QAction>(e, QStringLiteral("btnSgkIslemNoKopyala"))->trigger();
            // An exact match: the number alone is copied, without a caption or spaces.
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2AB34CD"));
        }
        m->hide();
    }

    // A start after the end: the warning when the date is left, then
    // "Rapor Al" lists nothing and reports no error.
    void baslangicBitistenSonra()
    {
        auto e = raporfx::ekran<TFKasaRapor>();
        // Created before the first report run, so the last loop also sees messages from that run.
        TRecordedInteraction kayit;
        raporfx::raporAl(*e);
        sekmeTikla(*e, TFKasaRapor::skPerakende);
        // The warning comes when the edit loses focus, so it must really have the focus before Tab
        // is pressed.
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi"))->setFocus();
        QTRY_VERIFY(Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi"))->hasFocus());
        // Relies on the end date being earlier than three days from today, as the test leaves it
        // untouched.
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi"))->SetDate(QDate::currentDate().addDays(3));
        QTest::keyClick(Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi")), Qt::Key_Tab);
        QTRY_VERIFY(kayit.Record->Texts(QStringLiteral("message"))
                        .contains(QStringLiteral("Uyarı|Başlangıç Tarihi Bitiş Tarihinden Büyük Olamaz.")));
        // The grid may still hold the first run's rows, so the row count is read only after one
        // more load has been counted.
        const int once = e->SekmeYuklemeSayisi();
        raporfx::raporAl(*e);
        QTRY_COMPARE(e->SekmeYuklemeSayisi(), once + 1);
        QCOMPARE(e->dsMain->rowCount(), 0);
        // These tabs have rows in the earlier test's period, so zero rows here comes from the
        // reversed dates.
        for (TFKasaRapor::TSekme s : {TFKasaRapor::skVeresiye, TFKasaRapor::skRecete, TFKasaRapor::skSatisIade}) {
            sekmeTikla(*e, s);
            QCOMPARE(e->dsMain->rowCount(), 0);
        }
        // Only the date warning (repeated as the edit's value changes), no error.
        for (const QString &m : kayit.Record->Texts(QStringLiteral("message")))
            QVERIFY2(m == QStringLiteral("Uyarı|Başlangıç Tarihi Bitiş Tarihinden Büyük Olamaz.")
                         || m == QStringLiteral("Uyarı|Bitiş Tarihi Başlangıç Tarihinden Küçük Olamaz."),
                     qPrintable(m));
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestKasaRaporu)
#include "tst_kasaraporu.moc"
