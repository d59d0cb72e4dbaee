// The data-matrix query screen offscreen on a real database against the
// local drug-tracking stand-in: a scanned code (noise before it cut) is
// verified at drug tracking from a worker and every movement of its serial
// is listed with its document; an unknown pack says so and is still asked;
// the own page's barcode and serial query; the window opens by its class name.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/tracking/ItsTestVerisi.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "common/ToolsGS1.h"
#include "common/ToolsItsErrors.h"
#include "data/YetkiManager.h"
#include "tracking/StokAffi.h"
#include "tracking/forms/FKarekodSorgulama.h"
#include "ui/GridModel.h"
#include "ui/FRepoHareket.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {
// Stands for a document window: notes the document it was asked to open.
class TBelgeStandin : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TBelgeStandin(QWidget *aOwner) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Belge Standı")); }
    void NewEntity() override {}
    void LoadEntity(int aId) override { Acilan = aId; }
    static inline int Acilan = 0;
};

const QString kBarkod = QStringLiteral("8690000700019");
const QChar GS(0x1D);

QString karekod(const QString &aBarkod, const QString &aSeri)
{
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + GS + QStringLiteral("17290131") + QStringLiteral("10L7");
}

QStringList sutun(const TGridModel &m, const QString &aAlan)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i) {
        const QVariant v = m.FieldValue(i, aAlan);
        r << (v.metaType().id() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : v.toString());
    }
    return r;
}
} // namespace

class tst_KarekodSorgulama : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    TItsStandin m_its;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    THookRegistration m_istemci, m_arkaPlan;
    int m_giris = 0, m_cikis = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        m_istemci = m_its.IstemciKur();
        m_arkaPlan = StokAffi::ArkaPlanIstemcisi.Install(
            [this]() -> std::unique_ptr<IItsIslemleriService> { return m_its.Istemci(); });
        // One pack bought from a wholesaler, then sold.
        const int depo = GlnliCari(d, QStringLiteral("SORGU DEPOSU"), QStringLiteral("8680000000077"));
        const int stok = d.Urun(kBarkod, QStringLiteral("SORGU İLACI"));
        const QDateTime miad(QDate(2029, 1, 31), QTime());
        const int seri = d.Seri(stok, QStringLiteral("KS1"), smdtCikmis, sftPerakendeSatis, miad, QStringLiteral("L7"),
                                {{"BARKOD", kBarkod}});
        m_giris = d.Fis(sftAlisFaturasi, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), depo);
        d.SeriHareket(seri, d.Hareket(m_giris, stok, sftAlisFaturasi, 1, 1, QDateTime(QDate(2026, 3, 2), QTime(9, 0))),
                      sftAlisFaturasi, 1);
        m_cikis = d.Fis(sftPerakendeSatis, QDateTime(QDate(2026, 3, 5), QTime(11, 0)));
        d.SeriHareket(seri, d.Hareket(m_cikis, stok, sftPerakendeSatis, 2, 1, QDateTime(QDate(2026, 3, 5), QTime(11, 0))),
                      sftPerakendeSatis, 2);
    }
    void cleanupTestCase()
    {
        m_arkaPlan.Reset();
        m_istemci.Reset();
        m_wiring.reset();
        d.Close();
        m_db.Close();
    }
    void init()
    {
        m_its.Baslat();
        m_its.server().setResponder(QStringLiteral("/islem"), ItsPaketKurali);
    }
    void cleanup()
    {
        closeShownWindows();
        m_its.Durdur();
    }

    void opensByClassName() { QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFKarekodSorgulama"))); }

    // Scanned with noise before the code: one verification request, the ITS
    // row with drug tracking's answer, the serial's two movements with their
    // documents; the field is empty and keeps the focus for the next scan.
    void scanVerifiesAndListsTheMovements()
    {
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Karekod Sorgulama"));
        w.edtKarekod()->setFocus();
        QTest::keyClicks(w.edtKarekod(), QStringLiteral("]d2"));
        w.edtKarekod()->insert(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 1, 10000);
        QCOMPARE(m_its.Istekler(), QStringList{QStringLiteral("/islem:KS1")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("UrunAdi")), QStringList{QStringLiteral("SORGU İLACI")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("PartiNo")), QStringList{QStringLiteral("L7")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("MiadTarihi")), QStringList{QStringLiteral("31.01.2029")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("ITSDurum")), QStringList{Tools::GetItsErrorCode(0)});
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("IslemIzah")),
                 (QStringList{QStringLiteral("İrs.No: F%1 - SORGU DEPOSU").arg(m_giris),
                              QStringLiteral("Per.No: F%1 ").arg(m_cikis)}));
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("IslemTipi")), (QStringList{"Giriş", "Çıkış"}));
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("ITSDurum")), (QStringList{"Hayır", "Hayır"}));
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("IslemTarihi")), (QStringList{"02.03.2026", "05.03.2026"}));
        QVERIFY(!sutun(*w.KendiListesi(), QStringLiteral("Islemyeri")).contains(QString()));
        QVERIFY(w.lblUrun()->isHidden());
        QVERIFY(w.edtKarekod()->text().isEmpty());
        QVERIFY(w.edtKarekod()->hasFocus());
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());

        // "Hareketin Yerini Göster" opens the focused movement's document.
        {
            const THookRegistration belgeKaydi =
                TWindowRegistry::Instance().Install(QStringLiteral("TFPerakendeSatis"), PencereFabrikasi<TBelgeStandin>());
            TBelgeStandin::Acilan = 0;
            TDialogAnswers belge;
            belge.expect(QStringLiteral("Belge Standı"), QString(), [](QWidget *aDialog) {
                auto *form = qobject_cast<TBelgeStandin *>(aDialog);
                if (!form)
                    form = aDialog->findChild<TBelgeStandin *>();
                QVERIFY(form);
                form->SetModalResult(2);
            });
            w.KendiGrid()->setCurrentIndex(w.KendiListesi()->index(1, 1));
            auto *yer = w.findChild<QAction *>(QStringLiteral("btnHareketinYeriniGoster"));
            QVERIFY(yer);
            yer->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(TBelgeStandin::Acilan, m_cikis, 5000);
            QVERIFY(belge.allAnswered());
        }

        // The same pack again: a second ITS row.
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 2, 10000);

        // "Temizle" empties both lists.
        w.btnTemizleClick();
        QCOMPARE(w.ItsListesi()->rowCount(), 0);
        QCOMPARE(w.KendiListesi()->rowCount(), 0);
    }

    // A pack the pharmacy does not hold is asked at drug tracking (its
    // refusal shown in the row) and says "Karekod Bulunamadı !"; a code that
    // reads as nothing adds nothing; a failed request is shown.
    void unknownPackAndFailures()
    {
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        w.edtKarekod()->setText(karekod(QStringLiteral("8690000799995"), QStringLiteral("H9")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 1, 10000);
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("ITSDurum")), QStringList{Tools::GetItsErrorCode(11)});
        QVERIFY(!w.lblUrun()->isHidden());
        QCOMPARE(w.lblUrun()->text(), QStringLiteral("Karekod Bulunamadı !"));
        QCOMPARE(w.KendiListesi()->rowCount(), 0);

        m_its.server().enqueue(QStringLiteral("/islem"), {503, "kapalı"});
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 2, 10000);
        QCOMPARE(kayit->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY2(kayit->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Hata|")),
                 qPrintable(kayit->Texts(QStringLiteral("message")).first()));
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("ITSDurum")).last(), QString());
    }

    // Pasted codes, one a line: every line with a barcode and a serial is a
    // row (a product the pharmacy lacks named so), all verified in one request.
    void bulkQuery()
    {
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Toplu Sorgulama"), QString(), [&](QWidget *aDialog) {
            auto *metin = aDialog->findChild<QPlainTextEdit *>();
            QVERIFY(metin);
            QVERIFY(metin->toPlainText().isEmpty());
            metin->setPlainText(karekod(kBarkod, QStringLiteral("KS1")) + QStringLiteral("\nABC\n\n")
                                + karekod(QStringLiteral("8690000799995"), QStringLiteral("H5")) + QStringLiteral("\n"));
            QPushButton *tamam = nullptr;
            for (QPushButton *b : aDialog->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("&Tamam"))
                    tamam = b;
            QVERIFY(tamam);
            QTest::mouseClick(tamam, Qt::LeftButton);
        });
        auto *b = w.findChild<QPushButton *>(QStringLiteral("btnTopluSorgulama"));
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral(" Toplu Sorgulama Yap"));
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 2, 10000);
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(m_its.Istekler(), QStringList{QStringLiteral("/islem:KS1,H5")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("UrunAdi")),
                 (QStringList{QStringLiteral("SORGU İLACI"), QStringLiteral("Karekod Bulunamadı!")}));
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("ITSDurum")),
                 (QStringList{Tools::GetItsErrorCode(0), Tools::GetItsErrorCode(11)}));
    }

    // "Mal Bildirim" sends the marked rows only: none marked is refused, a
    // refused pack opens the result window, all accepted is notified.
    // "Seçili Karekodları Kopyala" puts the marked rows' codes on the clipboard.
    void receiptNotificationAndCopy()
    {
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        for (const char *seri : {"KS1", "H7"}) {
            w.edtKarekod()->setText(karekod(kBarkod, QString::fromLatin1(seri)));
            QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 2, 10000);
        auto *mal = w.findChild<QAction *>(QStringLiteral("btnITSMalBildirim"));
        QVERIFY(mal);
        QCOMPARE(mal->text(), QStringLiteral("Mal Bildirim"));
        mal->trigger();
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|ITS'ye gönderilecek kayıt bulunamadı!")});
        QVERIFY(!m_its.Yollar().contains(QStringLiteral("/alis")));

        w.ItsListesi()->SetMarked(0, true);
        w.ItsListesi()->SetMarked(1, true);
        bool sonuc = false;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Its Sonuç"), QString(), [&](QWidget *aDialog) {
            sonuc = true;
            aDialog->close();
        });
        mal->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(sonuc, 10000);
        QCOMPARE(m_its.Istekler().last(), QStringLiteral("/alis:KS1,H7"));

        w.ItsListesi()->SetMarked(1, false);
        mal->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_its.Istekler().last(), QStringLiteral("/alis:KS1"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(kayit->Texts(QStringLiteral("notification"))
                                     .contains(QStringLiteral("İTS Onay Bildirimi Başarılı!|İTS Onay Bildirimi Başarılı!")),
                                 5000);

        QGuiApplication::clipboard()->clear();
        w.ItsListesi()->SetMarked(1, true);
        auto *kopyala = w.findChild<QAction *>(QStringLiteral("btnKarekodKopyala"));
        QVERIFY(kopyala);
        kopyala->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 Tools::KarekodOlustur(kBarkod, QStringLiteral("KS1"), QStringLiteral("L7"), QStringLiteral("290131"),
                                       QStringLiteral("-"))
                     + QStringLiteral("\r\n")
                     + Tools::KarekodOlustur(kBarkod, QStringLiteral("H7"), QStringLiteral("L7"), QStringLiteral("290131"),
                                             QStringLiteral("-")));
    }

    // The own page: barcode and serial typed, " Sorgula" lists the movements
    // and asks nothing of drug tracking.
    void ownPageQuery()
    {
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        w.Sayfalar()->setCurrentIndex(1);
        QTest::keyClicks(w.edtBarkod(), kBarkod);
        QTest::keyClicks(w.edtSeriNo(), QStringLiteral("KS1"));
        auto *b = w.findChild<QPushButton *>(QStringLiteral("btnSorgula"));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.KendiListesi()->rowCount(), 2, 5000);
        QCOMPARE(w.ItsListesi()->rowCount(), 0);
        QVERIFY(m_its.Istekler().isEmpty());
        QVERIFY(w.lblUrun()->isHidden());

        QTest::keyClicks(w.edtSeriNo(), QStringLiteral("X"));
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.lblUrun()->isHidden(), 5000);
        QCOMPARE(w.KendiListesi()->rowCount(), 0);
    }
};

QTEST_MAIN(tst_KarekodSorgulama)

#include "tst_karekodsorgulama.moc"
