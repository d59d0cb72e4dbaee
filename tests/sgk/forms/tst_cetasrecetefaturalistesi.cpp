// The prison prescriptions' list against the Cetas stand-in and a real
// database: fetched, compared, and the marked rows withdrawn at Cetas only
// behind the staff password and the confirmation.

#include "sgk/forms/FCetasReceteFaturaListesi.h"

#include "common/ToolsSettings.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/Kurum.h"
#include "sgk/CetasService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/sgk/CetasStandin.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace kalmora::test;

namespace {

class TNotlar : public TWidgetInteraction {
public:
    QStringList Bildirimler;
    void Notify(const TNotification &n) override { Bildirimler << n.Title + u'|' + n.Text; }
};

const QByteArray kListe =
    "{\"status\":1,\"data\":["
    "{\"hukumlu_ad_soyad\":\"ALİ VELİ\",\"hukumlu_tckn\":\"2\",\"recete_id\":501,\"recete_no\":\"IS1\",\"recete_tarih\":\"2024-03-15\","
    "\"toplam_fiyat_farki\":1,\"toplam_iskonto\":2,\"toplam_iskonto_dusmus\":3,\"toplam_iskonto_kdv_dusmus\":4,\"toplam_kamu_odenen\":100,\"toplam_kdv\":5},"
    "{\"hukumlu_ad_soyad\":\"O'NEIL \\\";</script>\",\"hukumlu_tckn\":\"3\",\"recete_id\":502,\"recete_no\":\"IS2\",\"recete_tarih\":\"2024-03-16\","
    "\"toplam_fiyat_farki\":0,\"toplam_iskonto\":0,\"toplam_iskonto_dusmus\":0,\"toplam_iskonto_kdv_dusmus\":0,\"toplam_kamu_odenen\":50,\"toplam_kdv\":2}]}";

} // namespace

class TestCetasReceteFaturaListesi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<Tools::TInteractionScope> m_etkilesim;
    TNotlar *m_notlar = nullptr;
    int m_cezaevi = 0;

    void Recete(int aCetasId, const QString &aIslemNo)
    {
        const int fis = d.Fis(sftReceteliSatis, QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, CETAS_RECETESI, CETAS_RECETE_ID, ISLEM_NO, RECETE_TARIHI, "
                              "KURUM_CARI_ID) VALUES ($1, 'T', $2, $3, $4, $5)"),
               {fis, aCetasId, aIslemNo, QDateTime(QDate(2024, 3, 15), QTime(0, 0)), m_cezaevi});
    }
    static void Tikla(QWidget *aPencere, const char *aAd)
    {
        auto *b = aPencere->findChild<QPushButton *>(QString::fromLatin1(aAd));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        auto kurum = std::make_unique<TKurum>(QStringLiteral("CZ1"), QStringLiteral("SİNCAN CEZAEVİ"));
        kurum->SetCetasId(42);
        m_cezaevi = d.manager->Save(std::move(kurum)).Id();
        Recete(501, QStringLiteral("IS1"));
        Recete(0, QStringLiteral("IS9")); // never sent
        auto notlar = std::make_unique<TNotlar>();
        m_notlar = notlar.get();
        m_etkilesim = std::make_unique<Tools::TInteractionScope>(std::move(notlar));
        TCetasAyarlari::KorumaliYaz(QStringLiteral("CetasPersonelSifresi"), QStringLiteral("personel-1"));
    }
    void cleanupTestCase()
    {
        m_etkilesim.reset();
        d.Close();
        m_db.Close();
    }

    void listeKarsilastirSil()
    {
        CetasStandin s;
        s.cevap(QStringLiteral("recete/ReceteFaturaListesi"), kListe);
        s.cevap(QStringLiteral("recete/ReceteKayitSil"), R"({"status":1,"data":{"aciklama":"silindi"}})");
        THookRegistrations kancalar;
        kancalar << CetasIstemcisi::Factory.Install(
            [&s] { return std::unique_ptr<ICetasService>(std::make_unique<TCetasService>(s.ayarlar(), s.Oturum)); });
        kancalar << CetasIstemcisi::PersonelSifresiDenetle.Install(&TCetasAyarlari::PersonelSifresiDogru);

        auto form = TFRepoForm::CreateAndSetupForm<TFCetasReceteFaturaListesi>(
            nullptr, {QStringLiteral("KurumId"), m_cezaevi, QStringLiteral("BaslangicTar"),
                      QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QStringLiteral("BitisTar"), QDateTime(QDate(2024, 3, 31), QTime(0, 0))});
        QVERIFY(showActive(form.get()));
        QCOMPARE(form->windowTitle(), QStringLiteral("CETAS Recete Fatura Listesi"));

        // Nothing to compare yet: nothing happens.
        Tikla(form.get(), "btnKarsilastir");
        QVERIFY(form->CetasListesi().empty());

        Tikla(form.get(), "btnCetasGetir");
        QTRY_COMPARE(form->CetasListesi().size(), size_t(2));
        QCOMPARE(QJsonDocument::fromJson(s.govdeler(QStringLiteral("recete/ReceteFaturaListesi")).value(0)).object(),
                 (QJsonObject{{"Baslangic", "2024-03-01"}, {"Bitis", "2024-03-31"}, {"CezaeviID", 42}}));
        QCOMPARE(form->CetasListesi()[1].HukumluAdSoyad, QStringLiteral("O'NEIL \";</script>"));
        // The footer counts the prescriptions and sums each amount under its own column.
        {
            auto *g = form->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("CetasGridView"));
            QStringList altlar;
            for (int c = 0; c < form->CetasSatirlari()->columnCount(); ++c)
                altlar << g->FooterText(c);
            QCOMPARE(altlar, (QStringList{"2", "", "", "", "", "150,00", "1,00", "2,00", "3,00", "4,00", "7,00", ""}));
        }
        Tikla(form.get(), "btnNorvikGetir");
        QCOMPARE(form->KendiListesi().size(), size_t(2));
        QCOMPARE(form->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("NorvikGridView"))->FooterText(0),
                 QStringLiteral("2"));
        Tikla(form.get(), "btnKarsilastir");
        QVERIFY(form->CetasListesi()[0].IsExists);
        QVERIFY(!form->CetasListesi()[1].IsExists);
        int isaretli = 0;
        for (const TCetasKendiReceteSatiri &k : form->KendiListesi())
            isaretli += k.IsExists ? 1 : 0;
        QCOMPARE(isaretli, 1);

        // The second Cetas row marked with Space.
        auto *grid = form->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("CetasGridView"));
        grid->setFocus();
        grid->setCurrentIndex(form->CetasSatirlari()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(form->CetasSatirlari()->MarkedRows(), QList<int>{1});

        QAction *sil = nullptr;
        for (QAction *a : form->actions())
            if (a->objectName() == QLatin1String("btnCetastanSil"))
                sil = a;
        QVERIFY(sil);
        const QString baslik = QStringLiteral("Bu ekran Norvik Personeli kullanımına uygundur.");
        const auto sifreYaz = [](const QString &aSifre) {
            return [aSifre](QWidget *w) {
                auto *e = w->findChild<QLineEdit *>();
                QVERIFY(e && e->echoMode() == QLineEdit::Password);
                typeText(e, aSifre);
                QTest::keyClick(e, Qt::Key_Return);
            };
        };
        // A wrong password sends nothing.
        {
            TDialogAnswers dialogs;
            dialogs.expectWindow<QInputDialog>(baslik, sifreYaz(QStringLiteral("yanlis")));
            sil->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // The right one, refused at the question: nothing.
        const QString soru = QStringLiteral("Reçeteler CETAS Sisteminden Silinecektir! Silme işlemine devam etmek istiyor musunuz?");
        {
            TDialogAnswers dialogs;
            dialogs.expectWindow<QInputDialog>(baslik, sifreYaz(QStringLiteral("personel-1")));
            dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("No"));
            sil->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(s.sayi(QStringLiteral("recete/ReceteKayitSil")), 0);
        // Confirmed: the marked row only, then the list again.
        m_notlar->Bildirimler.clear();
        {
            TDialogAnswers dialogs;
            dialogs.expectWindow<QInputDialog>(baslik, sifreYaz(QStringLiteral("personel-1")));
            dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Yes"));
            sil->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(s.sayi(QStringLiteral("recete/ReceteFaturaListesi")), 2);
        QCOMPARE(s.govdeler(QStringLiteral("recete/ReceteKayitSil")),
                 QList<QByteArray>{QByteArray(R"({"recete_id":502})")});
        QCOMPARE(m_notlar->Bildirimler, QStringList{QStringLiteral("CETAS Başarılı|Hasta : O'NEIL \";</script> silindi")});
        // A fresh list starts without marks.
        QVERIFY(!form->CetasListesi()[0].IsExists);
    }
};

QTEST_MAIN(TestCetasReceteFaturaListesi)
#include "tst_cetasrecetefaturalistesi.moc"
