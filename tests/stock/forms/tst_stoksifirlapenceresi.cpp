// The stock reset and equalise dialogs: the pick lists exclude each other,
// nothing runs before the questions (the first names the number of
// products), and while a run lasts the window neither closes nor starts a
// second run.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "stock/forms/FStokSifirla.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QPushButton>

using namespace kalmora::test;

namespace {

// Records like the test interaction; while the first question is asked (the
// run is under way) it tries to close the window and to start it again.
class TMesgulkenDeneyen : public TRecordingInteraction {
public:
    TMesgulkenDeneyen(std::shared_ptr<TInteractionRecord> aRecord, std::function<void()> aDene)
        : TRecordingInteraction(std::move(aRecord)), FDene(std::move(aDene))
    {
    }
    int Ask(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons, const QStringList &aCaptions,
            TMsgDlgBtn aDefault) override
    {
        if (FDene) {
            auto dene = std::move(FDene);
            dene();
        }
        return TRecordingInteraction::Ask(aTitle, aText, aButtons, aCaptions, aDefault);
    }

private:
    std::function<void()> FDene;
};

} // namespace

class TestStokSifirlaPenceresi : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    int grup = 0, diger = 0, a = 0, b = 0;

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        u.d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        grup = u.d.Grup(QStringLiteral("SIFIRLANAN"));
        diger = u.d.Grup(QStringLiteral("DOKUNULMAYAN"));
        a = u.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("A"), grup);
        b = u.d.Urun(QStringLiteral("8690000000028"), QStringLiteral("B"), diger);
    }
    void init()
    {
        u.d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET"));
        u.Stokla(a, 5);
        u.Stokla(b, 4);
    }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { u.Close(); }

    void secimlerBirbiriniDislar()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFStokSifirla>(nullptr);
        QVERIFY(showActive(w.get()));
        QCOMPARE(w->btnOk->text(), QStringLiteral("Başla"));
        QCOMPARE(w->cbxUrunGrubu->DisplayText(), QStringLiteral("Hepsi"));
        w->cbxReceteTipi->SetChecked(1, true);
        w->cbxUrunGrubu->SetChecked(0, true);
        QCOMPARE(w->cbxReceteTipi->GetSelectedCount(), 0);
        w->cbxReceteTipi->SetChecked(2, true);
        QCOMPARE(w->cbxUrunGrubu->GetSelectedCount(), 0);
    }

    // The question names the products; while it is asked the run is on, so
    // closing and a second start are refused; Yes resets the group only.
    void tekCalismaVeUrunSayisi()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFStokSifirla>(nullptr);
        QVERIFY(showActive(w.get()));
        for (int i = 0; i < w->cbxUrunGrubu->count(); ++i)
            if (w->cbxUrunGrubu->itemText(i) == QStringLiteral("SIFIRLANAN"))
                w->cbxUrunGrubu->SetChecked(i, true);
        auto kayit = std::make_shared<TInteractionRecord>();
        bool kapanabildi = true, mesgul = false;
        Tools::TInteractionScope kapsam(std::make_unique<TMesgulkenDeneyen>(kayit, [&] {
            mesgul = w->Mesgul();
            kapanabildi = w->FormCloseQuery();
            w->btnOkClick(); // refused: one run at a time
        }));
        kayit->Answers = {mrYes, mrYes};
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QVERIFY(mesgul);
        QVERIFY(!kapanabildi);
        const QStringList sorular = kayit->Texts(QStringLiteral("question"));
        QCOMPARE(sorular.size(), 2);
        QVERIFY(sorular.constFirst().contains(QStringLiteral("Sıfırlanacak Ürün Sayısı : 1")));
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Bilgi|İşlem tamamlandı.")});
        QCOMPARE(u.d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {a}).toDouble(), 0.0);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {b}).toDouble(), 4.0);
        QVERIFY(!w->Mesgul());
        QVERIFY(w->btnOk->isEnabled());
        QVERIFY(w->FormCloseQuery());
    }

    // Declined: nothing is written.
    void reddedilinceYazmaz()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFStokSifirla>(nullptr);
        QVERIFY(showActive(w.get()));
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrNo};
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")).size(), 1);
        QVERIFY(kayit.Record->Texts(QStringLiteral("question")).constFirst().contains(QStringLiteral("Sıfırlanacak Ürün Sayısı : 2")));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {a}).toDouble(), 5.0);
    }

    // Equalise: a group is needed; the question names the products that change.
    void esitleme()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFStokMevcutEsitle>(nullptr);
        QVERIFY(showActive(w.get()));
        TRecordedInteraction kayit;
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Ürün Grubu Seçmelisiniz.")});
        QVERIFY(w->btnOk->isEnabled());
        w->lcbUrunGrubu->ChangeSelectedItem(grup);
        kayit.Record->Answers = {mrNo};
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QVERIFY(kayit.Record->Texts(QStringLiteral("question")).constLast().contains(QStringLiteral("Değişecek Ürün Sayısı : 1")));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {a}).toDouble(), 5.0);
        QVERIFY(w->btnOk->isEnabled());
    }
};

QTEST_MAIN(TestStokSifirlaPenceresi)
#include "tst_stoksifirlapenceresi.moc"
