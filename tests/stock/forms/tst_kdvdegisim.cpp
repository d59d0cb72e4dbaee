// "KDV Değişim" driven by keyboard and mouse on a real database: the manual
// change with prices carried (118.00 at 18 % becomes 120.00 at 20 %), the
// change of the rate alone, the one busy state that refuses other actions
// and closing while a run is under way, and the automatic run of AutoStart.

#include "FiyatPencereFixture.h"

#include "stock/forms/FKdvDegisim.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

using namespace fiyatfx;

namespace {

// The rate chosen in a rate list by typing it, as a user does.
void oranSec(QComboBox *aCombo, const QString &aOran)
{
    aCombo->setFocus();
    QTest::keyClicks(aCombo, aOran);
    QCOMPARE(aCombo->currentText(), aOran);
}

void isaretle(QCheckBox *aKutu)
{
    aKutu->setFocus();
    QTest::keyClick(aKutu, Qt::Key_Space);
}

QVariant deger(kalmora::ui::TNorvik_cxGrid *aGrid, int aRow, const char *aAlan)
{
    return aGrid->DataSource()->FieldValue(aRow, QString::fromLatin1(aAlan));
}

int satiri(kalmora::ui::TNorvik_cxGrid *aGrid, const QString &aBarkod)
{
    for (int r = 0; r < aGrid->DataSource()->rowCount(); ++r)
        if (deger(aGrid, r, "Barkod").toString() == aBarkod)
            return r;
    return -1;
}

} // namespace

class TestKdvDegisim : public QObject {
    Q_OBJECT
    TFiyatVeritabani v;
    int barkod = 0;

    int urun(double kdv, double fiyat = 0)
    {
        const QString b = QStringLiteral("86900%1").arg(++barkod, 8, 10, QLatin1Char('0'));
        const int id = v.D.Urun(b, QStringLiteral("ÜRÜN ") + b, v.Grup, {{"KDV_ORANI", kdv}});
        if (fiyat > 0)
            v.D.Fiyat(id, 2, QDateTime::currentDateTime().addDays(-30), fiyat);
        return id;
    }
    QString barkodu(int id) { return v.D.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {id}).toString(); }

private Q_SLOTS:
    void initTestCase() { v.Ac(); }
    void cleanupTestCase() { v.Kapat(); }
    void init() { v.D.Exec(QStringLiteral("UPDATE STOK SET KDV_ORANI = 1")); }

    // The manual change with "Fiyatlara Yansıt": the listed products of 18 %
    // get 20 % and their prices carried over, a product without a price keeps
    // having none, a product of another rate is left alone.
    void manualChangeCarriesPrices()
    {
        const int a = urun(18, 118.00);
        const int b = urun(18, 59.99);
        const int fiyatsiz = urun(18);
        const int baska = urun(10, 50.00);
        TEtkilesim e;
        TFKdvDegisim w;
        QVERIFY(kalmora::test::showActive(&w));
        QVERIFY(!w.btnListeHazirla->isEnabled());
        isaretle(w.chkManuel);
        QVERIFY(w.btnListeHazirla->isEnabled());
        QVERIFY(!w.btnOtomatik->isEnabled());
        oranSec(w.cbKdv, QStringLiteral("18"));
        QTest::mouseClick(w.btnListeHazirla, Qt::LeftButton);
        QCOMPARE(w.gvUrunler->DataSource()->rowCount(), 3);
        QCOMPARE(w.lblUrunSayisi->text(), QStringLiteral("Toplam Kayıt Sayısı : 3"));
        QVERIFY(e.Etkilesim->IsParcacigi.load() && e.Etkilesim->IsParcacigi.load() != qApp->thread());

        oranSec(w.cbYeniKdv, QStringLiteral("20"));
        isaretle(w.chkFiyatYansit);
        QVERIFY(e.Mesajlar().contains(
            QStringLiteral("Uyarı|Dikkat! Kdv değişiminden dolayı ürün fiyatlarınız da güncellenecektir.")));
        QTest::mouseClick(w.btnTumunuEkle, Qt::LeftButton);
        kalmora::ui::TNorvik_cxGrid *g = w.gvDegisecekler;
        QCOMPARE(g->DataSource()->rowCount(), 3);
        const int ra = satiri(g, barkodu(a));
        QCOMPARE(deger(g, ra, "EskiFiyat").toDouble(), 118.00);
        QCOMPARE(deger(g, ra, "YeniFiyat").toDouble(), 120.00);
        QCOMPARE(deger(g, ra, "EskiKdv").toDouble(), 18.0);
        QCOMPARE(deger(g, ra, "YeniKdv").toDouble(), 20.0);
        QCOMPARE(deger(g, satiri(g, barkodu(b)), "YeniFiyat").toDouble(), 61.01);
        QCOMPARE(deger(g, satiri(g, barkodu(fiyatsiz)), "YeniFiyat").toDouble(), 0.0);
        // Building the list changes nothing yet.
        QCOMPARE(v.Kdv(a), 18.0);

        e.Kayit->Answers.push_back(mrYes);
        QTest::mouseClick(w.btnAktar, Qt::LeftButton);
        QVERIFY(e.Sorular().contains(
            QStringLiteral("Onay|kdv değişiminden dolayı ürün fiyatları da güncellenecektir. onaylıyor musunuz?")));
        QCOMPARE(v.Kdv(a), 20.0);
        QCOMPARE(v.Fiyat(a), 120.00);
        QCOMPARE(v.Kdv(b), 20.0);
        QCOMPARE(v.Fiyat(b), 61.01);
        QCOMPARE(v.Kdv(fiyatsiz), 20.0);
        QCOMPARE(v.FiyatSayisi(fiyatsiz), 0);
        QCOMPARE(v.Kdv(baska), 10.0);
        QCOMPARE(v.Fiyat(baska), 50.00);
        QCOMPARE(g->DataSource()->rowCount(), 0);
        QVERIFY(e.Bildirimler().contains(QStringLiteral("İşlem Tamamlandı|KDV si değişen stoklar ve fiyatları güncellendi")));
    }

    // Without "Fiyatlara Yansıt" the new price is the old one and "Aktar"
    // writes the rate only; a declined confirmation writes nothing; a row
    // removed from the list is left alone.
    void rateAloneAndDeclined()
    {
        const int a = urun(18, 118.00);
        const int b = urun(18, 30.00);
        TEtkilesim e;
        TFKdvDegisim w;
        QVERIFY(kalmora::test::showActive(&w));
        isaretle(w.chkManuel);
        oranSec(w.cbKdv, QStringLiteral("18"));
        QTest::mouseClick(w.btnListeHazirla, Qt::LeftButton);
        oranSec(w.cbYeniKdv, QStringLiteral("20"));
        QTest::mouseClick(w.btnTumunuEkle, Qt::LeftButton);
        kalmora::ui::TNorvik_cxGrid *g = w.gvDegisecekler;
        QCOMPARE(deger(g, satiri(g, barkodu(a)), "YeniFiyat").toDouble(), 118.00);

        e.Kayit->Answers.push_back(mrNo);
        QTest::mouseClick(w.btnAktar, Qt::LeftButton);
        QVERIFY(e.Sorular().contains(QStringLiteral("Onay|KDVler güncellenecektir. Onaylıyor musunuz?")));
        QCOMPARE(v.Kdv(a), 18.0);
        QCOMPARE(g->DataSource()->rowCount(), 2);

        const QModelIndex hucre = g->DataSource()->index(satiri(g, barkodu(b)), 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(hucre).center());
        QCOMPARE(g->currentIndex().row(), hucre.row());
        QTest::mouseClick(w.btnKaldir, Qt::LeftButton);
        QCOMPARE(g->DataSource()->rowCount(), 1);
        e.Kayit->Answers.push_back(mrYes);
        QTest::mouseClick(w.btnAktar, Qt::LeftButton);
        QCOMPARE(v.Kdv(a), 20.0);
        QCOMPARE(v.FiyatSayisi(a), 1);
        QCOMPARE(v.Fiyat(a), 118.00);
        QCOMPARE(v.Kdv(b), 18.0);
    }

    // While a run is under way the window refuses closing and every other
    // action with its warning; afterwards both work again.
    void busyRefusesActionsAndClosing()
    {
        urun(18, 118.00);
        TEtkilesim e;
        TFKdvDegisim w;
        QVERIFY(kalmora::test::showActive(&w));
        isaretle(w.chkManuel);
        oranSec(w.cbKdv, QStringLiteral("18"));
        bool acikKaldi = false;
        e.Etkilesim->IsSurerken = [&] {
            QVERIFY(w.Mesgul());
            QVERIFY(!w.close());
            acikKaldi = w.isVisible();
            QTest::mouseClick(w.btnListeHazirla, Qt::LeftButton);
            QTest::mouseClick(w.btnCikis, Qt::LeftButton);
        };
        QTest::mouseClick(w.btnListeHazirla, Qt::LeftButton);
        QVERIFY(acikKaldi);
        QCOMPARE(e.Etkilesim->IsSayisi, 1);
        QVERIFY(e.Bildirimler().contains(QStringLiteral("Lütfen Bekleyiniz..|İşlem sonlanmadan kapatmayınız.")));
        QVERIFY(e.Bildirimler().contains(
            QStringLiteral("Lütfen Bekleyiniz..|Aktif işlem sonlanmadan başka işlem yapmayınız.")));
        QCOMPARE(w.gvUrunler->DataSource()->rowCount(), 1);
        QVERIFY(!w.Mesgul());
        QVERIFY(w.close());
    }

    // Opened from its registration with AutoStart: 8 → 10 with prices kept,
    // 18 → 20 with prices carried, then the window closes by itself.
    void autoStartRunsAndCloses()
    {
        const int sekiz = urun(8, 10.80);
        const int onsekiz = urun(18, 118.00);
        TEtkilesim e;
        THookRegistrations kancalar = TStokPencereleri::Register();
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFKdvDegisim")));
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
            QStringLiteral("TFKdvDegisim"), nullptr, {{QStringLiteral("AutoStart"), true}});
        QVERIFY(w);
        w->show();
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(v.Kdv(sekiz), 10.0);
        QCOMPARE(v.Fiyat(sekiz), 10.80);
        QCOMPARE(v.Kdv(onsekiz), 20.0);
        QCOMPARE(v.Fiyat(onsekiz), 120.00);
        QCOMPARE(e.Etkilesim->IsSayisi, 1);
        kancalar.Reset();
    }
};

QTEST_MAIN(TestKdvDegisim)
#include "tst_kdvdegisim.moc"
