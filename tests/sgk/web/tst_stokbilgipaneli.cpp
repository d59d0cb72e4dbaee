// The product panel beside the Medula pages, headless: rows by stock with
// the profit hint, a double click naming the product and the row's
// selection box, the forward-price list's empty text, and the screen's
// suggestion buttons: disabled and nothing asked until the drug-information
// library registers, one request per saved prescription, answers of an
// older save or of a closed screen dropped.

#include "tests/stock/StockFixture.h"

#include "data/Stok.h"
#include "sgk/web/OneriDugmeleri.h"
#include "sgk/web/StokBilgiPaneliWidget.h"
#include "stock/StokService.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace stockfx;

namespace {

// The registration point as a test fills it: the requests are kept and
// answered when the test says.
struct Istekler {
    QList<QPair<UrunOneri::TReceteIstegi, UrunOneri::TReceteCevapla>> Liste;
    THookRegistration Kur()
    {
        return UrunOneri::ReceteIstek.Install([this](const UrunOneri::TReceteIstegi &aIstek, UrunOneri::TReceteCevapla aCevapla) {
            Liste.append({aIstek, std::move(aCevapla)});
        });
    }
};

UrunOneri::TReceteCevabi Cevap(const QString &aUrun, const QString &aLabaSaba = {})
{
    UrunOneri::TReceteCevabi c;
    if (!aUrun.isEmpty()) {
        UrunOneri::TOneri o;
        o.UrunAdi = aUrun;
        o.Barkod = QStringLiteral("8690000000900");
        c.Oneriler << o;
    }
    if (!aLabaSaba.isEmpty()) {
        UrunOneri::TLabaSaba n;
        n.Bilgi = aLabaSaba;
        c.LabaSabaNotlari << n;
    }
    return c;
}

TReceteDto Recete(const QStringList &aBarkodlar)
{
    TReceteDto r;
    for (const QString &b : aBarkodlar) {
        TReceteIlacItemDto i;
        i.Barkod = b;
        i.Periyot = QStringLiteral("Haftada");
        i.PeriyotGun = 7.9;
        i.KullanimMiktar = 2.5;
        i.KullanimDozu = 1.2;
        r.IlacItems << i;
    }
    r.TaniItems << TReceteTaniItemDto{QStringLiteral("J45"), QStringLiteral("Astım")} << TReceteTaniItemDto{QStringLiteral(" "), {}};
    return r;
}

} // namespace

class TestStokBilgiPaneli : public QObject {
    Q_OBJECT
    StockDb d;

private Q_SLOTS:
    void initTestCase()
    {
        d.Open();
        const int grup = d.Grup(QStringLiteral("İlaç"));
        d.Urun(QStringLiteral("8690000000501"), QStringLiteral("KİMLİKSİZ"), grup);
        d.Urun(QStringLiteral("8690000000502"), QStringLiteral("KİMLİKLİ"), grup, {{"VADEMECUM_ID", 77}});
    }
    void cleanupTestCase() { d.Close(); }

    void rowsAndEquivalentChoice()
    {
        TStokBilgiPaneliWidget w;
        w.resize(600, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TStokBilgi b;
        b.Id = QStringLiteral("f:tbl1:3:t6");
        b.UrunAdi = QStringLiteral("KENDİSİ 'A\";</script>");
        b.StokMiktari = 4;
        b.Satirlar = {{QStringLiteral("BİR"), 9, {}, 11.5, 5, 3.5, 15}, {QStringLiteral("İKİ"), 4, {}, 0, 6, 0, 0}};
        w.UrunleriGoster(b);
        QCOMPARE(w.lblUrunAdi()->text(), b.UrunAdi);
        QCOMPARE(w.lblStokMiktari()->text(), QStringLiteral("4"));
        QCOMPARE(w.StokBilgiView()->rowCount(), 2);
        QCOMPARE(w.StokBilgiView()->item(0, 3)->text(), QStringLiteral("11,50"));
        QCOMPARE(w.StokBilgiView()->item(0, 3)->toolTip(), QStringLiteral("Tutar(KurumFiyat) - Maliyet\n15 - 3.5"));
        QVERIFY(w.lblIleriFiyatBos()->isVisible());

        QSignalSpy secilen(&w, &TStokBilgiPaneliWidget::EsdegerSecildi);
        QTableWidget *g = w.StokBilgiView();
        const QRect r = g->visualItemRect(g->item(1, 0));
        // The view takes a double click as the second press right after a click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_COMPARE_WITH_TIMEOUT(secilen.count(), 1, 5000);
        QCOMPARE(secilen.at(0).at(0).toInt(), 6);
        QCOMPARE(secilen.at(0).at(1).toString(), QStringLiteral("f:tbl1:3:checkbox7"));
        QCOMPARE(g->rowCount(), 0); // the panel closed

        w.IleriFiyatlariGoster({{QStringLiteral("BİR"), QDate(2031, 1, 2), 12.5}});
        QCOMPARE(w.ileriFiyatView()->item(0, 1)->text(), QStringLiteral("02.01.2031"));
        QVERIFY(!w.lblIleriFiyatBos()->isVisible());
    }

    void suggestionsOnlyThroughTheRegistration()
    {
        TStokService stoklar(*d.manager);
        QWidget yer;
        TOneriDugmeleri b(&yer);
        b.PencereVar(true, true);
        QSignalSpy oneriAc(&b, &TOneriDugmeleri::OneriAcilsin);
        QSignalSpy labaSabaAc(&b, &TOneriDugmeleri::LabaSabaAcilsin);
        QSignalSpy oturum(&b, &TOneriDugmeleri::OturumAcilamadi);
        const auto kapali = [&b] {
            return !b.btnVademecumOneri()->isEnabled() && !b.btnKurumIskontosu()->isEnabled() && !b.btnVademecumLabaSaba()->isEnabled();
        };
        QVERIFY(!TOneriTakibi::Kullanilabilir());
        b.ReceteKaydedildi(Recete({QStringLiteral("8690000000501")}), stoklar);
        QVERIFY(kapali());

        Istekler istekler;
        THookRegistration kayit = istekler.Kur();
        QVERIFY(TOneriTakibi::Kullanilabilir());
        // One request for the prescription: a barcode no product has, and a
        // drug without a barcode, are left out; the dosage in whole numbers.
        b.ReceteKaydedildi(Recete({QStringLiteral("8690000000501"), QStringLiteral("8690000000502"), QStringLiteral("8690000009999"),
                                   QString()}),
                           stoklar);
        QCOMPARE(istekler.Liste.size(), 1);
        const UrunOneri::TReceteIstegi &ilk = istekler.Liste.at(0).first;
        QCOMPARE(ilk.Ilaclar.size(), 2);
        QCOMPARE(ilk.Ilaclar.at(0).VademecumId, 0);
        QCOMPARE(ilk.Ilaclar.at(0).Barkod, QStringLiteral("8690000000501"));
        QCOMPARE(ilk.Ilaclar.at(0).Period, 4);
        QCOMPARE(ilk.Ilaclar.at(0).PeriodAmount, 7);
        QCOMPARE(ilk.Ilaclar.at(0).DosagePeriod, 2);
        QCOMPARE(ilk.Ilaclar.at(0).Dosage, 1);
        QCOMPARE(ilk.Ilaclar.at(1).VademecumId, 77);
        QCOMPARE(ilk.TeshisKodlari, QStringList{QStringLiteral("J45")});

        // A newer save: the first round's answer is dropped.
        b.ReceteKaydedildi(Recete({QStringLiteral("8690000000502")}), stoklar);
        QCOMPARE(istekler.Liste.size(), 2);
        istekler.Liste.at(0).second(Cevap(QStringLiteral("ESKİ")));
        QVERIFY(b.Takip().Oneriler().isEmpty());
        QVERIFY(kapali());
        // An error answer brings nothing; a session that could not be renewed is said.
        UrunOneri::TReceteCevabi hata;
        hata.HataKodu = QStringLiteral("9001");
        hata.Durum = QStringLiteral("500");
        istekler.Liste.at(1).second(hata);
        QVERIFY(b.Takip().Oneriler().isEmpty());
        QCOMPARE(oturum.count(), 0);
        hata.Durum = QStringLiteral("401");
        istekler.Liste.at(1).second(hata);
        QCOMPARE(oturum.count(), 1);
        QVERIFY(kapali());
        // Suggestions: "Ürün Öneri" and "K.K.İ" open them, they blink, and open once by themselves.
        istekler.Liste.at(1).second(Cevap(QStringLiteral("YENİ")));
        QCOMPARE(b.Takip().Oneriler().size(), 1);
        QCOMPARE(b.Takip().Oneriler().at(0).UrunAdi, QStringLiteral("YENİ"));
        QVERIFY(b.btnVademecumOneri()->isEnabled() && b.btnKurumIskontosu()->isEnabled());
        QVERIFY(!b.btnVademecumLabaSaba()->isEnabled());
        QVERIFY(b.tmrUrunOneri()->isActive());
        QVERIFY(!b.tmrLabaSaba()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(oneriAc.count(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(b.btnVademecumOneri()->font().bold(), 5000);
        QTest::mouseClick(b.btnKurumIskontosu(), Qt::LeftButton);
        QTest::mouseClick(b.btnVademecumOneri(), Qt::LeftButton);
        QCOMPARE(oneriAc.count(), 3);

        // A save puts the buttons back to their plain look; notes alone make "LabaSaba" blink and open.
        b.OtomatikAc = false;
        b.ReceteKaydedildi(Recete({QStringLiteral("8690000000502")}), stoklar);
        QVERIFY(kapali());
        QVERIFY(!b.tmrUrunOneri()->isActive());
        QVERIFY(!b.btnVademecumOneri()->font().bold());
        istekler.Liste.last().second(Cevap(QString(), QStringLiteral("LABA kuralı")));
        QVERIFY(b.btnVademecumLabaSaba()->isEnabled());
        QVERIFY(!b.btnVademecumOneri()->isEnabled());
        QVERIFY(b.tmrLabaSaba()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(labaSabaAc.count(), 1, 5000);
        QTest::mouseClick(b.btnVademecumLabaSaba(), Qt::LeftButton);
        QCOMPARE(labaSabaAc.count(), 2);
        // Opened by hand (the pharmacy's choice): the suggestions only blink.
        b.ReceteKaydedildi(Recete({QStringLiteral("8690000000502")}), stoklar);
        istekler.Liste.last().second(Cevap(QStringLiteral("ELLE")));
        QVERIFY(b.btnVademecumOneri()->isEnabled());
        QCoreApplication::processEvents();
        QCOMPARE(oneriAc.count(), 3);
        // Windows that are not registered keep the buttons disabled and open nothing.
        b.PencereVar(false, false);
        b.OtomatikAc = true;
        b.ReceteKaydedildi(Recete({QStringLiteral("8690000000502")}), stoklar);
        istekler.Liste.last().second(Cevap(QStringLiteral("KAYITSIZ"), QStringLiteral("not")));
        QVERIFY(kapali());
        QCoreApplication::processEvents();
        QCOMPARE(oneriAc.count(), 3);
        QCOMPARE(labaSabaAc.count(), 2);

        // The screen gone: a late answer is dropped without harm.
        auto *gecici = new QWidget;
        auto *dugmeler = new TOneriDugmeleri(gecici);
        dugmeler->ReceteKaydedildi(Recete({QStringLiteral("8690000000501")}), stoklar);
        const int n = int(istekler.Liste.size());
        delete gecici;
        istekler.Liste.at(n - 1).second(Cevap(QStringLiteral("GEÇ")));
    }
};

QTEST_MAIN(TestStokBilgiPaneli)
#include "tst_stokbilgipaneli.moc"
