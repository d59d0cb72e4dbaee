// The distribution list window headless on a real database: the types and
// both lists load, the pages set the buttons, a sent prescription ticked
// with Space is marked unsent keeping its type, the lines of the focused
// prescription show, nothing ticked is told, and "Hepsini İşaretle /
// Kaldır" follows the first row.

#include "sgk/forms/FTevziListesi.h"

#include "data/Recete.h"
#include "data/TevziTipService.h"
#include "prescription/ReceteService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace kalmora::test;

class TestTevziListesiPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    int m_stok = 0;

    int Recete(const QString &aIslemNo, bool aGonderildi, int aTip, double aMiktar)
    {
        const QDateTime gun(QDate::currentDate().addDays(-2), QTime(0, 0));
        const int fis = d.Fis(sftReceteliSatis, gun);
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO, RECETE_TARIHI, ALIS_TARIHI, HASTA_TCNO, SIRALI_DAGITIM, "
                              "TEVZIYE_AKTARILDI, TEVZI_TIP) VALUES ($1, $2, $3, $3, '12345678950', 'T', $4, $5)"),
               {fis, aIslemNo, gun, aGonderildi ? QStringLiteral("T") : QStringLiteral("F"), aTip});
        if (aMiktar > 0)
            d.Hareket(fis, m_stok, sftReceteliSatis, shrtCikis, aMiktar, gun);
        return fis;
    }
    static void Tikla(QWidget *aPencere, const char *aAd)
    {
        auto *b = aPencere->findChild<QPushButton *>(QString::fromLatin1(aAd));
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void Sayfa(TFTevziListesi *f, int aSayfa)
    {
        QTabBar *bar = f->pcListeler()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(aSayfa).center());
        QCOMPARE(f->pcListeler()->currentIndex(), aSayfa);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        m_stok = d.Urun(QStringLiteral("8699180000001"), QStringLiteral("TEVZİ İLACI"));
        TTevziTipService tipler;
        TTevziTipDto t;
        t.TipID = 7;
        t.Adi = QStringLiteral("A GRUBU");
        t.IsSira = true;
        tipler.AddUpdateTevziTip(t);
    }
    void cleanupTestCase()
    {
        d.Close();
        m_db.Close();
    }

    void pencere()
    {
        const int gonderilmis = Recete(QStringLiteral("TVP01"), true, 7, 2);
        Recete(QStringLiteral("TVP02"), false, 0, 1);
        Recete(QStringLiteral("TVP03"), false, 0, 0);
        TRecordedInteraction kayit;

        auto form = TFRepoForm::CreateAndSetupForm<TFTevziListesi>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(form.get()));
        QCOMPARE(form->windowTitle(), QStringLiteral("Tevzi Listesi"));
        QCOMPARE(form->BrowseGridModel()->rowCount(), 1);
        QCOMPARE(form->BrowseGridModel()->FieldValue(0, QStringLiteral("Adi")).toString(), QStringLiteral("A GRUBU"));
        QCOMPARE(form->Aktarilmayanlar()->rowCount(), 2);
        QCOMPARE(form->Aktarilanlar()->rowCount(), 1);
        QCOMPARE(form->Aktarilanlar()->FieldValue(0, QStringLiteral("TevziTipAdi")).toString(), QStringLiteral("A GRUBU"));
        // The types page: nothing to send, delete or print.
        QVERIFY(!form->btnGonderSil()->isEnabled());
        QVERIFY(!form->btnOdaOnay()->isEnabled());

        Sayfa(form.get(), TFTevziListesi::spAktarilan);
        QCOMPARE(form->btnGonderSil()->text(), QStringLiteral("Tevziden Sil"));
        QCOMPARE(form->btnTevziAktarYap()->text(), QStringLiteral("Seçili Reçeteleri Aktarılmamış Yap"));
        QVERIFY(form->btnOdaOnay()->isEnabled());
        // The focused prescription's lines.
        QCOMPARE(form->Detay()->rowCount(), 1);
        QCOMPARE(form->Detay()->FieldValue(0, QStringLiteral("Miktar")).toDouble(), 2.0);
        // Nothing ticked: told, nothing deleted.
        Tikla(form.get(), "btnGonderSil");
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Tevziden silinecek kayıt bulunamadı")});

        // Ticked with Space and marked unsent: its type stays.
        auto *grid = form->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("AktarilanGridView"));
        grid->setFocus();
        grid->setCurrentIndex(form->Aktarilanlar()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(form->Aktarilanlar()->MarkedRows(), QList<int>{0});
        Tikla(form.get(), "btnTevziAktarYap");
        QCOMPARE(form->Aktarilanlar()->rowCount(), 0);
        QCOMPARE(form->Aktarilmayanlar()->rowCount(), 3);
        QCOMPARE(d.Value(QStringLiteral("SELECT TEVZIYE_AKTARILDI || ':' || TEVZI_TIP FROM RECETE WHERE STOK_FIS_ID = $1"),
                         {gonderilmis})
                     .toString(),
                 QStringLiteral("F:7"));

        Sayfa(form.get(), TFTevziListesi::spAktarilmayan);
        QCOMPARE(form->btnGonderSil()->text(), QStringLiteral("Tevziye Gönder"));
        QVERIFY(!form->btnOdaOnay()->isEnabled());
        // All ticked when the first is not, all cleared when it is.
        Tikla(form.get(), "btnSelectOrUnSelectAll");
        QCOMPARE(form->Aktarilmayanlar()->MarkCount(), 3);
        form->Aktarilmayanlar()->SetMarked(1, false);
        Tikla(form.get(), "btnSelectOrUnSelectAll");
        QCOMPARE(form->Aktarilmayanlar()->MarkCount(), 0);
        // A number restricts the list to that prescription.
        form->edtProvizyonNo()->setText(QStringLiteral("TVP02"));
        Tikla(form.get(), "btnSorgula");
        QCOMPARE(form->Aktarilmayanlar()->rowCount(), 1);
        QCOMPARE(form->Aktarilmayanlar()->FieldValue(0, QStringLiteral("IslemNo")).toString(), QStringLiteral("TVP02"));
        Tikla(form.get(), "btnGonderSil");
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Uyarı|Tevziye gönderilecek kayıt bulunamadı"));
        form->close();
    }
};

QTEST_MAIN(TestTevziListesiPenceresi)
#include "tst_tevzilistesi.moc"
