// The institution invoice dialog, headless: a new invoice takes the
// opener's totals with the institution's fee (its VAT inside it) and price
// difference and its payment periods; F2 stores it with its account
// movement; a save without an institution, or one the database refuses,
// is shown and keeps the dialog open.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "data/Kurum.h"
#include "edoc/KurumFaturasi.h"
#include "edoc/forms/FKurumFaturasi.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/Norvik_Edits.h"

#include <QAction>
#include <QPointer>
#include <QSpinBox>

using namespace edocfx;
using namespace kalmora::test;

class TestKurumFaturasiPenceresi : public QObject {
    Q_OBJECT

    EdocDb d;
    int kurum = 0;

    TFKurumFaturasi *Ac(int aKurumId, int aId = 0, bool aCetas = false)
    {
        TFRepoKart::Execute<TFKurumFaturasi>(
            nullptr, aId, true, true,
            {QStringLiteral("IsCetas"), aCetas, QStringLiteral("KurumId"), aKurumId, QStringLiteral("KurumTipi"), int(rfktipHepsi),
             QStringLiteral("ReceteSayisi"), 10, QStringLiteral("FaturaTutar"), 1000.0, QStringLiteral("FiyatFarki"),
             50.0, QStringLiteral("HKPTutar"), 30.0, QStringLiteral("HastadanAlinan"), 10.0,
             QStringLiteral("MuayeneUcreti"), 5.0, QStringLiteral("KdvTutar10"), 90.91},
            fskNormal);
        TFKurumFaturasi *f = acikPencere<TFKurumFaturasi>();
        if (f)
            showActive(f);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        auto k = std::make_unique<TKurum>();
        k->SetKod(QStringLiteral("K-HB"));
        k->SetAdi(QStringLiteral("HİZMET BEDELLİ KURUM"));
        k->SetHizmetBedeliAlinsin(true);
        k->SetHizmetBedeli(0.25);
        k->SetHizmetBedeliKdv(18);
        k->SetFFKurumdanAl(true);
        k->SetTahOdemeSuresi(30);
        k->SetHKPTahOdemeSuresi(60);
        kurum = d.manager->Save(std::move(k)).Id();
    }
    void cleanupTestCase() { d.CloseShared(); }

    // Fee 2.50 with 0.38 VAT in it; amount = 1000 + fee + price difference.
    void newInvoiceWithFeeAndPriceDifference()
    {
        QPointer<TFKurumFaturasi> f = Ac(kurum);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Kesilen Fatura"));
        QCOMPARE(f->sbeCari->CurrentItemId(), kurum);
        QCOMPARE(f->cedHizmetBedeli->Value().toDouble(), 2.5);
        QCOMPARE(f->cedHizmetBedeliKDV->Value().toDouble(), 0.38);
        QCOMPARE(f->cedFaturaTutar->Value().toDouble(), 1052.5);
        QCOMPARE(f->cedKalanHKP->Value().toDouble(), 20.0);
        QCOMPARE(f->sedReceteSayisi->value(), 10);
        QCOMPARE(f->dedVadeTarihi->Date(), QDate::currentDate().addDays(30));
        QCOMPARE(f->dedHKPVadeTarihi->Date(), QDate::currentDate().addDays(60));
        QVERIFY(!f->btnIptal->isVisible());
        // No Cetas client: its steps stay off.
        QVERIFY(!f->btnCetasFaturaKaydet->isEnabled());
        QVERIFY(!f->btnCetasFaturaGuncelle->isEnabled());
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        f->edtDokumNo->setFocus();
        QTest::keyClicks(f->edtDokumNo, QStringLiteral("D-77"));
        QTest::keyClick(f->edtDokumNo, Qt::Key_F2);
        QTRY_VERIFY(sonuc->Result() == FormResultCode::Ok);
        const int id = sonuc->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?"), {id}).toDouble(), 1052.5);
        QCOMPARE(d.Value(QStringLiteral("SELECT HIZMET_BEDELI FROM RESMI_FATURA WHERE ID = ?"), {id}).toDouble(), 2.5);
        QCOMPARE(d.Value(QStringLiteral("SELECT DOKUM_NO FROM RESMI_FATURA WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("D-77"));
        QCOMPARE(d.Value(QStringLiteral("SELECT FIS_TIPI FROM RESMI_FATURA WHERE ID = ?"), {id}).toInt(), int(rftipKurum));
        // The amount's movement carries the amount and the institution's due date.
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(TUTAR) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ? "
                                        "AND position('Fatura Tutarı' in ACIKLAMA) > 0"),
                         {id})
                     .toDouble(),
                 1052.5);
        QCOMPARE(d.Value(QStringLiteral("SELECT VADE_TARIHI::date FROM CKBHAREKET WHERE RESMI_FATURA_ID = ? "
                                        "AND position('Fatura Tutarı' in ACIKLAMA) > 0"),
                         {id})
                     .toDate(),
                 QDate::currentDate().addDays(30));
        if (f)
            f->close();
    }

    // Without an institution the warning, nothing stored; a value the
    // database refuses is said, and the dialog stays open with it.
    void failedSaveIsShown()
    {
        const int once = d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA"));
        {
            QPointer<TFKurumFaturasi> f = Ac(-1);
            QVERIFY(f);
            QCOMPARE(f->sbeCari->CurrentItemId(), 0);
            QCOMPARE(f->cedFaturaTutar->Value().toDouble(), 1000.0);
            TRecordedInteraction recorded;
            f->edtDokumNo->setFocus();
            QTest::keyClick(f->edtDokumNo, Qt::Key_F2);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Kurum Seçmelisiniz..")});
            QVERIFY(f->isVisible());
            f->close();
        }
        {
            QPointer<TFKurumFaturasi> f = Ac(kurum);
            QVERIFY(f);
            f->edtDokumNo->setText(QString(300, QLatin1Char('X')));
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Kayıt Kaydedilemedi!"));
            f->edtDokumNo->setFocus();
            QTest::keyClick(f->edtDokumNo, Qt::Key_F2);
            QTRY_VERIFY(dialogs.allAnswered());
            QVERIFY(f->isVisible());
            QVERIFY(f->FormResult()->Result() != FormResultCode::Ok);
            f->close();
        }
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA")), once);
    }

    // A registration Cetas refuses: its error notification, and the invoice
    // is still stored here.
    void cetasRegistrationFailsStillSaves()
    {
        QList<int> kayitlar;
        KurumFaturasi::TCetasFaturaIslemleri sahte;
        sahte.FaturaKayit = [&kayitlar](const QList<int> &, int aCezaevi) {
            kayitlar << aCezaevi;
            return KurumFaturasi::TCetasCevap{0, QStringLiteral("Reçete bulunamadı"), 0};
        };
        sahte.GetFaturaById = [](int, int, const QDateTime &, const QDateTime &) { return KurumFaturasi::TCetasFatura{}; };
        const THookRegistration kayit = KurumFaturasi::Cetas.Install(sahte);
        QPointer<TFKurumFaturasi> f = Ac(kurum, 0, true);
        QVERIFY(f);
        QVERIFY(f->btnCetasFaturaKaydet->isEnabled());
        QVERIFY(!f->btnCetasFaturaGuncelle->isEnabled());
        QVERIFY(!f->cedFaturaTutar->isEnabled());
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        TRecordedInteraction recorded;
        f->btnCetasFaturaKaydet->trigger();
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("CETAS Hata!|Reçete bulunamadı")});
        QTRY_VERIFY(sonuc->Result() == FormResultCode::Ok);
        const int id = sonuc->GetValue(QStringLiteral("EntityId")).toInt();
        QCOMPARE(d.Value(QStringLiteral("SELECT CETAS_FATURA_ID FROM RESMI_FATURA WHERE ID = ?"), {id}).toInt(), 0);
        if (f)
            f->close();
    }
};

QTEST_MAIN(TestKurumFaturasiPenceresi)
#include "tst_kurumfaturasi.moc"
