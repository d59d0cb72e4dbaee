// The product panel beside the Medula pages, headless: rows by stock with
// the profit hint, a double click naming the product and the row's
// selection box, the forward-price list's empty text, and the suggestion
// buttons: disabled and nothing asked until the drug-information library
// registers, answers of an older save or of a closed panel dropped.

#include "tests/stock/StockFixture.h"

#include "data/Stok.h"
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
    struct TIstek {
        int VademecumId;
        QString Barkod;
        UrunOneri::TCevapla Cevapla;
    };
    QList<TIstek> Liste;
    THookRegistration Kur()
    {
        return UrunOneri::Istek.Install([this](int aId, const QString &aBarkod, UrunOneri::TCevapla aCevapla) {
            Liste.append({aId, aBarkod, std::move(aCevapla)});
        });
    }
};

UrunOneri::TCevap Cevap(const QString &aUrun)
{
    UrunOneri::TCevap c;
    UrunOneri::TOneri o;
    o.UrunAdi = aUrun;
    o.Barkod = QStringLiteral("8690000000900");
    c.Oneriler << o;
    return c;
}

TReceteDto Recete(const QStringList &aBarkodlar)
{
    TReceteDto r;
    for (const QString &b : aBarkodlar) {
        TReceteIlacItemDto i;
        i.Barkod = b;
        r.IlacItems << i;
    }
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
        TStokBilgiPaneliWidget w;
        QVERIFY(!TOneriTakibi::Kullanilabilir());
        w.ReceteKaydedildi(Recete({QStringLiteral("8690000000501")}), stoklar);
        QVERIFY(!w.btnVademecumOneri()->isEnabled());
        QVERIFY(!w.btnVademecumLabaSaba()->isEnabled());

        Istekler istekler;
        THookRegistration kayit = istekler.Kur();
        QVERIFY(TOneriTakibi::Kullanilabilir());
        // A barcode no product has is not asked; a repeated one once.
        w.ReceteKaydedildi(Recete({QStringLiteral("8690000000501"), QStringLiteral("8690000000502"),
                                   QStringLiteral("8690000000501"), QStringLiteral("8690000009999"), QString()}),
                           stoklar);
        QCOMPARE(istekler.Liste.size(), 2);
        QCOMPARE(istekler.Liste.at(0).VademecumId, 0);
        QCOMPARE(istekler.Liste.at(1).VademecumId, 77);
        QCOMPARE(istekler.Liste.at(1).Barkod, QStringLiteral("8690000000502"));

        // A newer save: the first round's answers are dropped.
        w.ReceteKaydedildi(Recete({QStringLiteral("8690000000502")}), stoklar);
        QCOMPARE(istekler.Liste.size(), 3);
        istekler.Liste.at(0).Cevapla(Cevap(QStringLiteral("ESKİ")));
        QVERIFY(w.Oneriler().isEmpty());
        QVERIFY(!w.btnVademecumOneri()->isEnabled());
        // An error answer brings nothing.
        UrunOneri::TCevap hata;
        hata.HataKodu = QStringLiteral("9001");
        hata.Durum = QStringLiteral("500");
        istekler.Liste.at(2).Cevapla(hata);
        QVERIFY(w.Oneriler().isEmpty());
        istekler.Liste.at(2).Cevapla(Cevap(QStringLiteral("YENİ")));
        QCOMPARE(w.Oneriler().size(), 1);
        QCOMPARE(w.Oneriler().at(0).UrunAdi, QStringLiteral("YENİ"));
        QVERIFY(w.btnVademecumOneri()->isEnabled());
        QVERIFY(w.tmrUrunOneri()->isActive());
        QSignalSpy ac(&w, &TStokBilgiPaneliWidget::OneriAcilsin);
        QTest::mouseClick(w.btnVademecumOneri(), Qt::LeftButton);
        QCOMPARE(ac.count(), 1);

        // The panel gone: a late answer is dropped without harm.
        auto *gecici = new TStokBilgiPaneliWidget;
        gecici->ReceteKaydedildi(Recete({QStringLiteral("8690000000501")}), stoklar);
        QCOMPARE(istekler.Liste.size(), 4);
        delete gecici;
        istekler.Liste.at(3).Cevapla(Cevap(QStringLiteral("GEÇ")));
    }
};

QTEST_MAIN(TestStokBilgiPaneli)
#include "tst_stokbilgipaneli.moc"
