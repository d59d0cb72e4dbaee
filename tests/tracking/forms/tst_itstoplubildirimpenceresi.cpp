// The bulk notification window on a real database against the local
// drug-tracking stand-in: today's unnotified packs listed with their
// captions, the private-prescription box only for prescription exits, "ITS
// Bildir" on the marked packs showing the refused one in the result window
// and listing again without the sent ones.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/tracking/ItsTestVerisi.h"
#include "tests/tracking/forms/ItsSonucCevabi.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/YetkiManager.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/FITSTopluBildirim.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace kalmora::test;

class tst_ItsTopluBildirimPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Declared before paketler, which keeps a reference to it: members are destroyed in reverse
    // order, so that reference does not outlive it.
    stockfx::StockDb d;
    TItsStandin m_its;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    THookRegistration m_istemci;
    // Its counter runs on through the whole class, so no two packs share a product: the first gets
    // barcode 8692000000001, the second 8692000000002.
    TPaketBelgeleri paketler{d, QStringLiteral("8692"), QStringLiteral("PENCERE İLACI ")};

    // A document of its own for the pack.
    void paket(int aTip, int aYon, const QString &aSeriNo, const QDate &aGun)
    {
        // A list of one pack, so two calls make two documents; listAndSend relies on this when it
        // expects two requests.
        paketler.Belge(aTip, QDateTime(aGun, QTime(9, 0)), {{aSeriNo, aYon}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        m_its.Baslat();
        // Kept in a member so that the registration lasts through all the test methods, until
        // cleanupTestCase resets it.
        m_istemci = m_its.IstemciKur();
    }
    void cleanupTestCase()
    {
        m_istemci.Reset();
        m_its.Durdur();
        m_wiring.reset();
        d.Close();
        m_db.Close();
    }
    void cleanup() { closeShownWindows(); }

    void listAndSend()
    {
        const QDate bugun = QDate::currentDate();
        paket(sftAlisFaturasi, 1, QStringLiteral("WA1"), bugun);
        paket(sftAlisFaturasi, 1, QStringLiteral("HW2"), bugun);
        // Must stay out of the list: it is an exit and dated yesterday, so the window opens with
        // the two entries of today, WA1 and HW2.
        paket(sftPerakendeSatis, 2, QStringLiteral("WP0"), bugun.addDays(-1));
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFITSTopluBildirim")));
        TFITSTopluBildirim w;
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("ITS Toplu Bildirim"));
        QTRY_COMPARE(w.Liste()->rowCount(), 2);
        QStringList basliklar;
        // Hidden columns are skipped, so the comparison pins the captions the user sees and their
        // order.
        for (const auto &c : w.Liste()->Columns())
            if (c.Visible)
                basliklar << c.Caption;
        QCOMPARE(basliklar, (QStringList{"Ürün Adı", "Seri No", "Parti No", "Miad Tarihi", "İşlem Tarihi", "İşlem Yeri",
                                         "Açıklama"}));

        // The private-prescription box belongs to prescription exits only.
        QVERIFY(!w.chkOzelReceteleriGoster()->isVisibleTo(&w));
        // The enum value serves as the combo box index, so the entries of the box must stay in the
        // order of the enum.
        w.cbxBolumler()->setCurrentIndex(int(ssdtITSReceteCikis));
        QVERIFY(w.chkOzelReceteleriGoster()->isVisibleTo(&w));
        w.chkOzelReceteleriGoster()->setChecked(true);
        QCOMPARE(w.Liste()->rowCount(), 0);
        // Going back to entries must untick the box as well as hide it; otherwise a filter the
        // user can no longer see would stay set.
        w.cbxBolumler()->setCurrentIndex(int(ssdtITSIrsaliyeGiris));
        QVERIFY(!w.chkOzelReceteleriGoster()->isVisibleTo(&w));
        QVERIFY(!w.chkOzelReceteleriGoster()->isChecked());
        QCOMPARE(w.Liste()->rowCount(), 2);

        // Nothing marked: nothing goes out, and the window says why.
        {
            // The answer is registered before the button is triggered, because the warning can
            // open while trigger() is still running. The block ends this set of expectations
            // before the next one starts.
            TDialogAnswers bos;
            bos.expect(QStringLiteral("Uyarı"), QStringLiteral("Bildirilecek paketleri işaretleyiniz"));
            w.Button(QStringLiteral("btnITS"))->trigger();
            QVERIFY(bos.waitAllAnswered());
        }
        QVERIFY(m_its.Yollar().isEmpty());

        w.Button(QStringLiteral("btnSelectAll"))->trigger();
        QCOMPARE(w.Liste()->MarkCount(), 2);
        QString rapor;
        TDialogAnswers dialogs;
        ItsSonucunuOku(dialogs, rapor);
        // Both marked packs are sent, WA1 is accepted and HW2 refused, hence 1 of 2.
        dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("2 paketten 1 tanesi İTS'ye bildirildi."));
        w.Button(QStringLiteral("btnITS"))->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        // Each pack lies on a document of its own: a request each.
        QCOMPARE(m_its.Yollar(), (QStringList{QStringLiteral("/alis"), QStringLiteral("/alis")}));
        // One check text and one sending text: both packs lie on purchase invoices, so no other
        // document type has its turn.
        QCOMPARE(w.BeklemeMetinleri(), (QStringList{QStringLiteral("ITS Kontrolleri Yapılıyor"),
                                                     QStringLiteral("Alış Faturaları ITS'ye Bildiriliyor")}));
        QVERIFY2(rapor.startsWith(QStringLiteral("İRSALİYE BİLGİLERİ")), qPrintable(rapor));
        QVERIFY(rapor.contains(QStringLiteral(" - HW2 - ")));
        // Listed again: the refused pack stays.
        QCOMPARE(w.Liste()->rowCount(), 1);
        QCOMPARE(w.Liste()->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("HW2"));
    }

    // A grid sorted by the user shows the rows out of list order: the
    // marked row's own pack goes, not the one at its place in the list.
    void sortedGridSendsTheMarkedPack()
    {
        // HW2 was refused in listAndSend and is still unnotified; without this reset the list
        // would hold three rows instead of two.
        HepsiBildirilmis(d);
        // The log still holds the requests of earlier methods; mid(onceki) below cuts it down to
        // those of this one.
        const qsizetype onceki = m_its.server().requestLog().size();
        const QDate bugun = QDate::currentDate();
        paket(sftAlisFaturasi, 1, QStringLiteral("SR1"), bugun);
        paket(sftAlisFaturasi, 1, QStringLiteral("SR2"), bugun);
        TFITSTopluBildirim w;
        QVERIFY(showActive(&w));
        QTRY_COMPARE(w.Liste()->rowCount(), 2);
        QHeaderView *baslik = w.MasterGrid()->horizontalHeader();
        const QPoint seriNo(baslik->sectionViewportPosition(1) + baslik->sectionSize(1) / 2, baslik->height() / 2);
        // Clicks the header until SR2 is on top, at most twice, since one click may sort ascending
        // and the next descending. The list order is SR1, SR2, so with SR2 at row 0 a lookup by
        // row number would send the wrong pack.
        for (int i = 0; i < 2 && w.Liste()->FieldValue(0, QStringLiteral("SeriNo")).toString() != QLatin1String("SR2"); ++i)
            QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, seriNo);
        QCOMPARE(w.Liste()->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("SR2"));
        w.MasterGrid()->setCurrentIndex(w.Liste()->index(0, 0));
        QTest::keyClick(w.MasterGrid(), Qt::Key_Space);
        QCOMPARE(w.Liste()->MarkCount(), 1);
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("1 paketten 1 tanesi İTS'ye bildirildi."));
        w.Button(QStringLiteral("btnITS"))->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        QStringList gonderilen;
        // Token requests carry no packs and are passed over; from each other body the serials
        // under "sn" are gathered, whatever the number of requests.
        for (const auto &[yol, govde] : m_its.server().requestLog().mid(onceki))
            if (!yol.startsWith(QLatin1String("/token")))
                for (const QJsonValue &v : ItsUrunleri(govde))
                    gonderilen << v.toObject().value(QLatin1String("sn")).toString();
        QCOMPARE(gonderilen, QStringList{QStringLiteral("SR2")});
        QCOMPARE(w.Liste()->rowCount(), 1);
        QCOMPARE(w.Liste()->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("SR1"));
    }

    // An empty list: "Hepsi" and "ITS Bildir" each say there is nothing to send.
    void emptyListSaysSo_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("Hepsi") << QStringLiteral("btnSelectAll");
        QTest::newRow("ITS Bildir") << QStringLiteral("btnITS");
    }
    void emptyListSaysSo()
    {
        QFETCH(QString, dugme);
        HepsiBildirilmis(d);
        const qsizetype onceki = m_its.server().requestLog().size();
        TFITSTopluBildirim w;
        QVERIFY(showActive(&w));
        // A list not loaded yet has no rows either, so the count of 0 proves something only once
        // the list is active.
        QTRY_VERIFY(w.Liste()->Active());
        QCOMPARE(w.Liste()->rowCount(), 0);
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Listede bildirilmemiş paket yok"));
        w.Button(dugme)->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        // Compares the whole log, so even a token request would fail the test.
        QCOMPARE(m_its.server().requestLog().size(), onceki);
    }
};

QTEST_MAIN(tst_ItsTopluBildirimPenceresi)
#include "tst_itstoplubildirimpenceresi.moc"
