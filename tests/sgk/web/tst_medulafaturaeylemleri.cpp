// The Medula screen's invoice buttons on a real database, headless: the
// January rule and the missing page under "Uyarı", the GKK series check,
// the take-over refused without the institution card and stored once with
// it, the e-archive hand-over asking for its element file, the portal
// number window opened for the page's year with its number handed back,
// and the windows of other libraries unavailable until registered.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"

#include "common/widgets/WidgetInteraction.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "sgk/MedulaFatura.h"
#include "sgk/web/MedulaFaturaEylemleri.h"
#include "ui/FRepoInput.h"
#include "ui/FormResult.h"

#include <QDialog>
#include <QtTest>

using namespace kalmora::test;

namespace {

TSayfaGoruntusu sonlandirma(const QString &aTarih, bool aSayfa = true)
{
    TSayfaGoruntusu s;
    if (aSayfa) {
        TSayfaOgesi menu;
        menu.Etiket = QStringLiteral("SELECT");
        menu.Id = QStringLiteral("form1:menu1");
        menu.Value = QStringLiteral("2024 12");
        s.IdliOgeler << menu;
    }
    TSayfaOgesi tarih;
    tarih.Etiket = QStringLiteral("INPUT");
    tarih.Id = QStringLiteral("form1:text22");
    tarih.Value = aTarih;
    s.IdliOgeler << tarih;
    return s;
}

// Stands in for the portal's number window: it answers the year it was
// given, as the real one answers the number it read from the portal.
class TNumaraPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int SelectedYear MEMBER FYil)
public:
    explicit TNumaraPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Fatura Numarası Sorgulama"));
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        FormResult()->SetValue(QStringLiteral("FaturaNo"), QStringLiteral("GIB") + QString::number(FYil) + QStringLiteral("000000042"));
    }

private:
    int FYil = 0;
};

} // namespace

class TestMedulaFaturaEylemleri : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;

private Q_SLOTS:
    void initTestCase()
    {
        m_db.Open();
        m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>());
    }
    void cleanupTestCase()
    {
        m_pencereler.reset();
        m_db.Close();
    }

    void numberRefusals_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<bool>("sayfa");
        QTest::addColumn<bool>("gkk");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("15 january, empty date")
            << QDate(2025, 1, 15) << true << false
            << "Ocak ayı yıl geçiş ayı olduğundan fatura no belirlenebilmesi için önce faturanın tarih bilgisini girip "
               "sonra e-fat no butonuna tekrar basınız";
        QTest::newRow("january without the page") << QDate(2025, 1, 15) << false << false
                                                  << TMedulaFatura::SayfaAcikOlmaliMesaji();
        QTest::newRow("gkk series not set")
            << QDate(2025, 3, 15) << true << true
            << "Program Ayarları -> E-Belge Parametreleri -> GKK Başlangıç Seri alanını doldurmalısınız.";
    }
    void numberRefusals()
    {
        QFETCH(QDate, bugun);
        QFETCH(bool, sayfa);
        QFETCH(bool, gkk);
        QFETCH(QString, mesaj);
        TDialogAnswers d;
        d.expect(QStringLiteral("Uyarı"), mesaj);
        QCOMPARE(MedulaFaturaEylemleri::EFaturaNumarasi(nullptr, sonlandirma(QString(), sayfa), bugun, gkk), QString());
        QVERIFY(d.waitAllAnswered());
    }

    void eBelgeNoNeedsTheClosingPage()
    {
        TDialogAnswers d;
        d.expect(QStringLiteral("Uyarı"), TMedulaFatura::SayfaAcikOlmaliMesaji());
        MedulaFaturaEylemleri::EBelgeNo(nullptr, TSayfaGoruntusu());
        QVERIFY(d.waitAllAnswered());
        QVERIFY(MedulaFaturaEylemleri::SonlandirmaSayfasi(sonlandirma(QString())));
    }

    // On the closing page the window opens for the page's year (the menu
    // reads "2024 12"); the number it found comes back to the button.
    void eBelgeNoHandsBackTheNumber()
    {
        const THookRegistration pencere =
            TWindowRegistry::Instance().Install(QStringLiteral("TFEArsivPortalEx"), PencereFabrikasi<TNumaraPenceresi>());
        TDialogAnswers d;
        d.expectWindow<QDialog>(QStringLiteral("Fatura Numarası Sorgulama"), [](QWidget *w) { w->close(); });
        QCOMPARE(MedulaFaturaEylemleri::EBelgeNo(nullptr, sonlandirma(QString())), QStringLiteral("GIB2024000000042"));
        QVERIFY(d.waitAllAnswered());
    }

    void takeOver()
    {
        TFaturaUstBilgiDto u;
        u.Dokum = QStringLiteral("D-77");
        u.FaturaNo = QStringLiteral("SGK2025000000123");
        u.Tarih = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
        u.FaturaTuru = QStringLiteral("A Grubu");
        TFaturaBilgiDto b;
        b.ToplamOdenecekTutar = 500;
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        QVERIFY(p);
        p->DefGSSKurumKartID = 0;
        {
            TDialogAnswers d;
            d.expect(QStringLiteral("Uyarı"),
                     QStringLiteral("Eczane Parametreleri -> Reçete Aktarım Ayarları -> Medula Kurumu alanını doldurmalısınız."));
            QVERIFY(!MedulaFaturaEylemleri::FaturaAktar(b, u));
            QVERIFY(d.waitAllAnswered());
        }
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM RESMI_FATURA")).toInt(), 0);
        kalmora::orm::ObjectManager m(*m_db.connection);
        auto k = std::make_unique<TKurum>();
        k->SetKod(QStringLiteral("SGK1"));
        k->SetAdi(QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));
        p->DefGSSKurumKartID = m.Save(std::move(k)).Id();
        QVERIFY(MedulaFaturaEylemleri::FaturaAktar(b, u));
        b.ToplamOdenecekTutar = 600;
        QVERIFY(MedulaFaturaEylemleri::FaturaAktar(b, u));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM RESMI_FATURA")).toInt(), 1);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT SERI_NO || '/' || NO || '/' || NET_TUTAR FROM RESMI_FATURA")).toString(),
                 QStringLiteral("SGK2025/123/600"));
    }

    // Without the element file and without an https address to fetch it
    // from: the user is told so; nothing else opens.
    void eArchiveAsksForItsElementFile()
    {
        QVERIFY(!MedulaFaturaEylemleri::Kullanilabilir(QStringLiteral("TFEArsivPortal")));
        QVERIFY(!MedulaFaturaEylemleri::Kullanilabilir(QStringLiteral("TFFaturaYazdir")));
        TDialogAnswers d;
        d.expect(QStringLiteral("Uyarı"), QStringLiteral("Parametre dosyanız indirilemedi. Program ayarlarındaki "
                                                        "\"EArsivPortalParametreAdresi\" bir https adresi olmalıdır."));
        MedulaFaturaEylemleri::EArsivPortal(nullptr, TFaturaBilgiDto(), TFaturaUstBilgiDto());
        QVERIFY(d.waitAllAnswered());
    }
};

QTEST_MAIN(TestMedulaFaturaEylemleri)
#include "tst_medulafaturaeylemleri.moc"
