// The Medula screen's small windows, opened by class name from the window
// registry, headless on a real database and driven by keys: the
// data-matrix memory and operations windows' answers, the drug-query
// print's rows and its WhatsApp refusal without the sharing program's
// heartbeat, and the patient phone dialog.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/ui/UiTestSupport.h"

#include "common/widgets/WidgetInteraction.h"
#include "data/PaylasimTools.h"
#include "sgk/KarekodHafizasi.h"
#include "sgk/forms/FIlacSorgulaYazdir.h"
#include "sgk/forms/FSGKKarekodHafizasi.h"
#include "sgk/forms/SgkPencereleri.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace kalmora::test;

namespace {

QString Kod(const QString &aBarkod, const QString &aSeri, const QString &aParti)
{
    TSeriMiadDto s;
    s.Barkod = aBarkod;
    s.SeriNo = aSeri;
    s.PartiNo = aParti;
    s.MiadTarihi = QDateTime(QDate(2027, 5, 31), QTime(0, 0));
    return TKarekodHafizasi::Karekod(s);
}

template <class T>
T *Ac(const QString &aSinif, const TFormParameters &aParametreler = {})
{
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(aSinif, nullptr, aParametreler);
    auto *f = qobject_cast<T *>(w.get());
    if (!f)
        return nullptr;
    w.release();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    showActive(f);
    return f;
}

// Chooses rows of a multi-selection grid by keys: the row focused, Space.
void SatirSec(QTableWidget *aGrid, int aSatir)
{
    aGrid->setFocus();
    aGrid->setCurrentCell(aSatir, 0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(aGrid, Qt::Key_Space);
}

} // namespace

class TestMedulaPencereleri : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    THookRegistrations m_kayit;
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;
    int m_a = 0;

private Q_SLOTS:
    void initTestCase()
    {
        m_db.Open();
        m_kayit = TSgkPencereleri::Register();
        m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>());
        m_a = 5001;
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, "
                                         "KDV_ORANI) VALUES (5001, 1, '8690000000101', 'a karekod i', 1, 'T', 1, 10), "
                                         "(5002, 1, '8690000000102', 'B KAREKOD', 1, 'T', 1, 10)")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, PARTI_NO, "
                                         "SON_DURUMU, SON_HAREKET_BOLUMU, MIAD_TARIHI) VALUES "
                                         "(7001, 1, 5001, '8690000000101', 'EL1', 'P1', 1, 1, '2027-05-31'), "
                                         "(7002, 1, 5001, '8690000000101', 'EL2', 'P2', 1, 1, '2027-05-31'), "
                                         "(7003, 1, 5001, '8690000000101', 'GITTI', 'P3', 2, 2, '2027-05-31')")));
    }
    void cleanupTestCase()
    {
        m_pencereler.reset();
        m_kayit.Reset();
        m_db.Close();
    }

    void dataMatrixOperations()
    {
        const QString a1 = Kod(QStringLiteral("8690000000101"), QStringLiteral("SERA1"), QStringLiteral("LOT1"));
        const QString b1 = Kod(QStringLiteral("8690000000102"), QStringLiteral("SERB1"), QStringLiteral("LOT2"));
        const QString partisiz = QStringLiteral("010869000000010121SERA3-1727053110");
        auto *f = Ac<TFSGKKarekodIslemleri>(
            QStringLiteral("TFSGKKarekodIslemleri"),
            {{QStringLiteral("StokId"), m_a},
             {QStringLiteral("KarekodListStr"), a1 + "\r\n" + b1 + "\r\n" + partisiz},
             {QStringLiteral("ReturnFormResult"), true}});
        QVERIFY(f);
        std::unique_ptr<TFSGKKarekodIslemleri> sahip(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Karekod İşlemleri"));
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("pnlUrunAdi"))->text(), QStringLiteral("A KAREKOD İ"));
        QCOMPARE(f->EldekiGrid()->rowCount(), 2);
        QCOMPARE(f->ListelenenGrid()->rowCount(), 1);
        QCOMPARE(f->ListelenenGrid()->item(0, 1)->text(), QStringLiteral("SERA1"));

        // Nothing chosen: the warning, the window stays.
        {
            TDialogAnswers d;
            d.expect(QStringLiteral("Uyarı"), QStringLiteral("Karekod Seçiniz."));
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnListeyeEkle")), Qt::LeftButton);
            QVERIFY(d.waitAllAnswered());
        }
        QVERIFY(f->isVisible());
        SatirSec(f->EldekiGrid(), 1);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnListeyeEkle")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 5000);
        QCOMPARE(f->FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(f->FormResult()->GetValue(QStringLiteral("btnListeyeEkle")).toBool(), true);
        QCOMPARE(f->FormResult()->GetValue(QStringLiteral("SelectedKarekodStr")).toString(),
                 Kod(QStringLiteral("8690000000101"), QStringLiteral("EL2"), QStringLiteral("P2")) + "\r\n");

        // Every listed code removed: an empty answer that replaces.
        auto *g = Ac<TFSGKKarekodIslemleri>(QStringLiteral("TFSGKKarekodIslemleri"),
                                            {{QStringLiteral("StokId"), m_a}, {QStringLiteral("KarekodListStr"), a1},
                                             {QStringLiteral("ReturnFormResult"), true}});
        std::unique_ptr<TFSGKKarekodIslemleri> sahip2(g);
        g->Sekmeler()->setCurrentIndex(1);
        g->ListelenenGrid()->setCurrentCell(0, 0);
        QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("btnSatirSil")), Qt::LeftButton);
        QCOMPARE(g->ListelenenGrid()->rowCount(), 0);
        QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("btnUygula")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 5000);
        QCOMPARE(g->FormResult()->GetValue(QStringLiteral("btnListeyeEkle")).toBool(), false);
        QCOMPARE(g->FormResult()->GetValue(QStringLiteral("SelectedKarekodStr")).toString(), QString());
    }

    void dataMatrixMemoryOfAMissingPrescription()
    {
        auto *f = Ac<TFSGKKarekodHafizasi>(QStringLiteral("TFSGKKarekodHafizasi"),
                                           {{QStringLiteral("ReceteId"), 987654}, {QStringLiteral("ReturnFormResult"), true}});
        QVERIFY(f);
        std::unique_ptr<TFSGKKarekodHafizasi> sahip(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Önceki Karekodlar"));
        QCOMPARE(f->Grid()->rowCount(), 0);
        TDialogAnswers d;
        d.expect(QStringLiteral("Uyarı"), QStringLiteral("Aktarılacak Karekod Seçiniz."));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnAktar")), Qt::LeftButton);
        QVERIFY(d.waitAllAnswered());
        QVERIFY(f->isVisible());
    }

    void drugQueryPrintRowsAndShare()
    {
        auto *f = Ac<TFIlacSorgulaYazdir>(QStringLiteral("TFIlacSorgulaYazdir"));
        QVERIFY(f);
        std::unique_ptr<TFIlacSorgulaYazdir> sahip(f);
        QList<TSGKIlacSorgulaYazdirDto> satirlar;
        for (const char *ad : {"BİR", "İKİ", "ÜÇ"}) {
            TSGKIlacSorgulaYazdirDto s;
            s.UrunAdi = QString::fromUtf8(ad);
            s.VerTarihi = QDate(2025, 3, 20);
            s.RecTarihi = QDate(2025, 3, 5);
            satirlar << s;
        }
        f->SetSatirlar(satirlar);
        QCOMPARE(f->Grid()->item(0, 2)->text(), QStringLiteral("05.03.2025"));
        QCOMPARE(f->YazdirilacakSatirlar().size(), 3);
        SatirSec(f->Grid(), 0);
        SatirSec(f->Grid(), 2);
        QCOMPARE(f->YazdirilacakSatirlar().size(), 2);
        QCOMPARE(f->YazdirilacakSatirlar().at(1).UrunAdi, QStringLiteral("ÜÇ"));
        f->edtHastaAdi()->setText(QStringLiteral("AYŞE"));
        f->edtGsm()->setText(QStringLiteral("05321234567"));
        // No heartbeat of the sharing program: refused, nothing queued.
        TDialogAnswers d;
        d.expect(QStringLiteral("Uyarı"), PaylasimTools::NotRunningMessage);
        QTest::mouseClick(f->btnWhatsapp(), Qt::LeftButton);
        QVERIFY(d.waitAllAnswered());
        QVERIFY(f->btnWhatsapp()->isEnabled());
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SHARING_ITEMS")).toInt(), 0);
    }

    // An opener of another library hands the rows and the header over by name.
    void drugQueryPrintOpenedByClassName()
    {
        QList<TSGKIlacSorgulaYazdirDto> satirlar(2);
        satirlar[0].UrunAdi = QStringLiteral("BİR");
        satirlar[1].UrunAdi = QStringLiteral("İKİ");
        auto *f = Ac<TFIlacSorgulaYazdir>(QStringLiteral("TFIlacSorgulaYazdir"),
                                          {{QStringLiteral("SatirlarPointer"), QVariant::fromValue(quintptr(&satirlar))},
                                           {QStringLiteral("TcNo"), QStringLiteral("12345678901")},
                                           {QStringLiteral("HastaAdi"), QStringLiteral("AYŞE YILMAZ")},
                                           {QStringLiteral("Gsm"), QStringLiteral("05321234567")}});
        QVERIFY(f);
        std::unique_ptr<TFIlacSorgulaYazdir> sahip(f);
        QCOMPARE(f->Grid()->rowCount(), 2);
        QCOMPARE(f->Satirlar().at(1).UrunAdi, QStringLiteral("İKİ"));
        QCOMPARE(f->edtTcNo()->text(), QStringLiteral("12345678901"));
        QCOMPARE(f->edtHastaAdi()->text(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(f->edtGsm()->text(), QStringLiteral("05321234567"));
    }

    void patientPhoneDialog()
    {
        auto *f = Ac<TFHastaBilgi>(QStringLiteral("TFHastaBilgi"), {{QStringLiteral("ReturnFormResult"), true}});
        QVERIFY(f);
        std::unique_ptr<TFHastaBilgi> sahip(f);
        QCOMPARE(f->edtCepTelefonu1()->displayText(), QStringLiteral("(0-___)___-____"));
        f->edtCepTelefonu1()->setFocus();
        QTest::keyClicks(f->edtCepTelefonu1(), QStringLiteral("5321234567"));
        QCOMPARE(f->edtCepTelefonu1()->displayText(), QStringLiteral("(0-532)123-4567"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 5000);
        QCOMPARE(f->FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(f->FormResult()->GetValue(QStringLiteral("Gsm")).toString(), QStringLiteral("(0-532)123-4567"));
        // Nothing typed but the prefix: no number.
        QCOMPARE(f->FormResult()->GetValue(QStringLiteral("Tel")).toString(), QString());
    }
};

QTEST_MAIN(TestMedulaPencereleri)
#include "tst_medulapencereleri.moc"
