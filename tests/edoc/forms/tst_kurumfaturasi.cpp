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
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "prescription/EFaturaMukellefi.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/Norvik_Edits.h"

#include <QAction>
#include <QPointer>
#include <QSpinBox>
#include <QGroupBox>
#include <QLabel>

using namespace edocfx;
using namespace kalmora::test;

// Each case opens its own dialog through Ac(), which hands over the same totals every time; the
// expected amounts below follow from these and from the institution set up in initTestCase().
class TestKurumFaturasiPenceresi : public QObject {
    Q_OBJECT

    EdocDb d;
    // Id of the institution with a service fee and payment periods; 0 until initTestCase() has
    // stored it.
    int kurum = 0;

    // Opens the dialog as a caller with collected totals would: 10 prescriptions, 1000 in all,
    // price difference 50, patient share 30 of which 10 is already taken. The VAT of 90.91 is the
    // part contained in 1000 at ten percent, 1000 - 1000 / 1.10. An aId of 0 means a new invoice
    // and an aKurumId of -1 none chosen.
    TFKurumFaturasi *Ac(int aKurumId, int aId = 0, bool aCetas = false, int aKurumTipi = rfktipHepsi)
    {
        TFRepoKart::Execute<TFKurumFaturasi>(
            nullptr, aId, true, true,
            {QStringLiteral("IsCetas"), aCetas, QStringLiteral("KurumId"), aKurumId, QStringLiteral("KurumTipi"), aKurumTipi,
             QStringLiteral("ReceteSayisi"), 10, QStringLiteral("FaturaTutar"), 1000.0, QStringLiteral("FiyatFarki"),
             50.0, QStringLiteral("HKPTutar"), 30.0, QStringLiteral("HastadanAlinan"), 10.0,
             QStringLiteral("MuayeneUcreti"), 5.0, QStringLiteral("KdvTutar10"), 90.91},
            fskNormal);
        // The dialog is looked up among the open windows after Execute returns. The result is null
        // when none is open, so callers check it, and they hold it in a QPointer because the
        // dialog may be gone once it has closed.
        TFKurumFaturasi *f = acikPencere<TFKurumFaturasi>();
        if (f)
            showActive(f);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        // The fee is 0.25 per prescription with 18 percent VAT inside it, the price difference is
        // charged to the institution, and the payment periods are 30 days for the amount and 60
        // for the patient share.
        auto k = std::make_unique<TKurum>();
        k->SetKod(QStringLiteral("K-HB"));
        k->SetAdi(QStringLiteral("HİZMET BEDELLİ KURUM"));
        k->SetHizmetBedeliAlinsin(true);
        k->SetHizmetBedeli(0.25);
        k->SetHizmetBedeliKdv(18);
        k->SetFFKurumdanAl(true);
        k->SetTahOdemeSuresi(30);
        k->SetHKPTahOdemeSuresi(60);
        // Save takes over the object, so the id is read from what it returns and not from k.
        kurum = d.manager->Save(std::move(k)).Id();
    }
    void cleanupTestCase() { d.CloseShared(); }
    // A case that failed half-way leaves no dialog for the next to find.
    void cleanup() { closeShownWindows(); }

    // Fee 2.50 with 0.38 VAT in it; amount = 1000 + fee + price difference.
    void newInvoiceWithFeeAndPriceDifference()
    {
        QPointer<TFKurumFaturasi> f = Ac(kurum);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Kesilen Fatura"));
        QCOMPARE(f->sbeCari->CurrentItemId(), kurum);
        // 10 prescriptions at 0.25 each.
        QCOMPARE(f->cedHizmetBedeli->Value().toDouble(), 2.5);
        // The VAT is taken out of the fee, not added to it: 2.50 - 2.50 / 1.18 = 0.38 after
        // rounding.
        QCOMPARE(f->cedHizmetBedeliKDV->Value().toDouble(), 0.38);
        // 1000 + 2.50 + 50. The fee's VAT is not added again.
        QCOMPARE(f->cedFaturaTutar->Value().toDouble(), 1052.5);
        // Share 30 less the 10 already taken from the patient.
        QCOMPARE(f->cedKalanHKP->Value().toDouble(), 20.0);
        QCOMPARE(f->sedReceteSayisi->value(), 10);
        QCOMPARE(f->dedVadeTarihi->Date(), QDate::currentDate().addDays(30));
        QCOMPARE(f->dedHKPVadeTarihi->Date(), QDate::currentDate().addDays(60));
        QVERIFY(!f->btnIptal->isVisible());
        // No Cetas client: its steps stay off.
        QVERIFY(!f->btnCetasFaturaKaydet->isEnabled());
        QVERIFY(!f->btnCetasFaturaGuncelle->isEnabled());
        // Fetched before the save and held by shared pointer, because the dialog closes on success
        // and its result has to be read after that.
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
        // The cast drops the time of day, so the date can be compared with today plus 30. The
        // filter on the text picks the amount's movement, whose period differs from the 60 days of
        // the patient share.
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
        // Counted before both attempts and compared after them, so a row stored by either one
        // fails the case.
        const int once = d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA"));
        {
            QPointer<TFKurumFaturasi> f = Ac(-1);
            QVERIFY(f);
            QCOMPARE(f->sbeCari->CurrentItemId(), 0);
            // With no institution there is neither a fee nor a price difference to charge, so the
            // amount is the bare 1000 and not 1052.50.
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
            // 300 characters are more than the database takes for this field, so the refusal comes
            // from the database during the save and not from a check in the dialog.
            f->edtDokumNo->setText(QString(300, QLatin1Char('X')));
            // The error box appears while F2 is being handled, so the answer has to be prepared
            // before the key is sent.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Kayıt Kaydedilemedi!"));
            f->edtDokumNo->setFocus();
            QTest::keyClick(f->edtDokumNo, Qt::Key_F2);
            QTRY_VERIFY(dialogs.allAnswered());
            QVERIFY(f->isVisible());
            // Staying visible is not enough: the result must not read Ok either, or the caller
            // would take the invoice as stored.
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
        // Refuses the registration with status 0 and notes each call, so the case can tell one
        // attempt from none or several.
        sahte.FaturaKayit = [&kayitlar](const QList<int> &, int aCezaevi) {
            kayitlar << aCezaevi;
            return KurumFaturasi::TCetasCevap{0, QStringLiteral("Reçete bulunamadı"), 0};
        };
        sahte.GetFaturaById = [](int, int, const QDateTime &, const QDateTime &) { return KurumFaturasi::TCetasFatura{}; };
        const THookRegistration kayit = KurumFaturasi::Cetas.Install(sahte);
        QPointer<TFKurumFaturasi> f = Ac(kurum, 0, true);
        QVERIFY(f);
        // With a client installed and a new invoice, registering is possible but updating is not,
        // as there is nothing at Cetas to update yet. The amount is locked in this mode.
        QVERIFY(f->btnCetasFaturaKaydet->isEnabled());
        QVERIFY(!f->btnCetasFaturaGuncelle->isEnabled());
        QVERIFY(!f->cedFaturaTutar->isEnabled());
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        TRecordedInteraction recorded;
        f->btnCetasFaturaKaydet->trigger();
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("CETAS Hata!|Reçete bulunamadı")});
        // The refusal does not stop the local save: the dialog still ends with Ok, and the stored
        // invoice has no Cetas id.
        QTRY_VERIFY(sonuc->Result() == FormResultCode::Ok);
        const int id = sonuc->GetValue(QStringLiteral("EntityId")).toInt();
        QCOMPARE(d.Value(QStringLiteral("SELECT CETAS_FATURA_ID FROM RESMI_FATURA WHERE ID = ?"), {id}).toInt(), 0);
        if (f)
            f->close();
    }

    // With an integrator: the e-document group instead of typed numbers; the
    // sending form only for e-archive and the mail only for an electronic
    // one; an institution chosen is asked of the integrator, marked when
    // registered and then takes e-invoices (the type fixed); what the
    // groups hold is stored with the invoice.
    void eDocumentGroupWithIntegrator()
    {
        // The integrator setting belongs to the whole application, so the guard puts it back even
        // when a check below returns early.
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        const auto geri = qScopeGuard([p] { p->EFaturaKullanimTipi = efktKullanilmayacak; });
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        auto k = std::make_unique<TKurum>();
        k->SetKod(QStringLiteral("K-EF"));
        k->SetAdi(QStringLiteral("E-FATURALI KURUM"));
        k->SetVergiNosu(QStringLiteral("7750409379"));
        const int efKurum = d.manager->Save(std::move(k)).Id();
        QStringList sorulan;
        // Reports whatever number it is asked about as registered and notes it. The list is
        // declared before the registration, so it outlives the function that refers to it.
        const THookRegistration kanca = EFaturaMukellefi::Sorgu.Install([&](TEFaturaKullanimTipi, const QString &aNo) {
            sorulan << aNo;
            TEFaturaMukellefi m;
            m.Basarili = true;
            m.Mevcut = true;
            m.KayitZamani = QDateTime(QDate(2020, 2, 3), QTime(8, 0));
            m.Alias = QStringLiteral("urn:mail:defaultpk@kurum.gov.tr");
            return m;
        });
        // Opened without an institution, so that the groups can be checked first and the
        // integrator is asked only once one is chosen.
        QPointer<TFKurumFaturasi> f = Ac(-1);
        QVERIFY(f);
        QVERIFY(f->gbxEBelge->isVisible());
        QVERIFY(!f->edtSeriNo->isEnabled());
        QVERIFY(!f->sedFaturaNo->isEnabled());
        QVERIFY(f->cbxKdvDurumu->isVisible());
        QVERIFY(!f->gbxOptik->isVisible());
        QVERIFY(!f->gbxCetas->isVisible());
        QCOMPARE(f->cbxEBelgeTipi->currentText(), QStringLiteral("e-Arşiv"));
        QVERIFY(f->cbxEBelgeGonderimSekli->isVisible());
        QVERIFY(!f->edtEMail->isVisible());
        f->cbxEBelgeGonderimSekli->setFocus();
        // Typing in the combo box selects the entry that starts with the typed text. The mail
        // field follows this choice.
        QTest::keyClicks(f->cbxEBelgeGonderimSekli, QStringLiteral("E"));
        QCOMPARE(f->cbxEBelgeGonderimSekli->currentText(), QStringLiteral("Elektronik"));
        QVERIFY(f->edtEMail->isVisible());
        f->cbxEBelgeTipi->setFocus();
        // Three letters are needed, because e-Arşiv and e-Fatura both start with "e-".
        QTest::keyClicks(f->cbxEBelgeTipi, QStringLiteral("e-F"));
        QCOMPARE(f->cbxEBelgeTipi->currentText(), QStringLiteral("e-Fatura"));
        QVERIFY(!f->cbxEBelgeGonderimSekli->isVisible());
        QVERIFY(!f->edtEMail->isVisible());
        // The institution: asked once, marked, e-invoice, the type fixed.
        f->sbeCari->ShowItemId(efKurum);
        Q_EMIT f->sbeCari->Changed(f->sbeCari); // as the search list's pick does
        // Comparing the whole list checks the number and also that it was asked once.
        QTRY_COMPARE(sorulan, QStringList{QStringLiteral("7750409379")});
        QCOMPARE(d.Value(QStringLiteral("SELECT EFATURA_KULLANICISI FROM CARIBASE WHERE ID = ?"), {efKurum}).toString(),
                 QStringLiteral("T"));
        QCOMPARE(f->cbxEBelgeTipi->currentText(), QStringLiteral("e-Fatura"));
        // The type already read e-Fatura from the step before, so the effect of choosing a
        // registered institution shows in the box being locked.
        QVERIFY(!f->cbxEBelgeTipi->isEnabled());
        f->cbxKdvDurumu->setFocus();
        // Picks the entry starting with H, which is stored as kdvHaric and read back at the end.
        QTest::keyClicks(f->cbxKdvDurumu, QStringLiteral("H"));
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        f->edtDokumNo->setFocus();
        QTest::keyClick(f->edtDokumNo, Qt::Key_F2);
        QTRY_VERIFY(sonuc->Result() == FormResultCode::Ok);
        const int id = sonuc->GetValue(QStringLiteral("EntityId")).toInt();
        QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_TIPI FROM RESMI_FATURA WHERE ID = ?"), {id}).toInt(), int(ebtEFatura));
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_DURUMU FROM RESMI_FATURA WHERE ID = ?"), {id}).toInt(), int(kdvHaric));
        if (f)
            f->close();
    }

    // The institution's e-mail shows in the mail field when the dialog
    // opens with it and when it is chosen; the address typed there goes
    // into the institution's card with the invoice.
    void institutionEMail()
    {
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        const auto geri = qScopeGuard([p] { p->EFaturaKullanimTipi = efktKullanilmayacak; });
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        // The query succeeds without setting Mevcut, so the institution is not reported as
        // registered. The sending form then stays available, which the mail field depends on.
        const THookRegistration kanca = EFaturaMukellefi::Sorgu.Install([](TEFaturaKullanimTipi, const QString &) {
            TEFaturaMukellefi m;
            m.Basarili = true;
            return m;
        });
        auto k = std::make_unique<TKurum>();
        k->SetKod(QStringLiteral("K-EP"));
        k->SetAdi(QStringLiteral("E-POSTALI KURUM"));
        k->SetVergiNosu(QStringLiteral("1111111111"));
        k->SetEmail(QStringLiteral("fatura@kurum.gov.tr"));
        const int epKurum = d.manager->Save(std::move(k)).Id();
        {
            QPointer<TFKurumFaturasi> f = Ac(epKurum);
            QVERIFY(f);
            QCOMPARE(f->edtEMail->text(), QStringLiteral("fatura@kurum.gov.tr"));
            f->close();
        }
        QPointer<TFKurumFaturasi> f = Ac(-1);
        QVERIFY(f);
        QCOMPARE(f->edtEMail->text(), QString());
        f->sbeCari->ShowItemId(epKurum);
        Q_EMIT f->sbeCari->Changed(f->sbeCari); // as the search list's pick does
        QTRY_COMPARE(f->edtEMail->text(), QStringLiteral("fatura@kurum.gov.tr"));
        f->cbxEBelgeGonderimSekli->setFocus();
        QTest::keyClicks(f->cbxEBelgeGonderimSekli, QStringLiteral("E"));
        QVERIFY(f->edtEMail->isVisible());
        f->edtEMail->setFocus();
        // The institution's address is already in the field, so it is cleared first; otherwise the
        // typed one would be added to it.
        f->edtEMail->selectAll();
        QTest::keyClick(f->edtEMail, Qt::Key_Delete);
        QTest::keyClicks(f->edtEMail, QStringLiteral("muhasebe@kurum.gov.tr"));
        // What the field really holds is kept for the comparison with the database. The check
        // before saving makes sure that the typing arrived whole: 21 characters with the @ among
        // them.
        const QString yazilan = f->edtEMail->text();
        QVERIFY2(yazilan.size() == 21 && yazilan.contains(u'@'), qPrintable(yazilan));
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        // F2 is sent while the mail field still has the focus, so the save has to pick up a text
        // that was only just typed.
        QTest::keyClick(f->edtEMail, Qt::Key_F2);
        QTRY_VERIFY(sonuc->Result() == FormResultCode::Ok);
        // The address goes to the institution's own row in KURUM, not to the invoice.
        QCOMPARE(d.Value(QStringLiteral("SELECT EMAIL FROM KURUM WHERE CARI_ID = ?"), {epKurum}).toString(), yazilan);
        if (f)
            f->close();
    }

    // An optician's invoice shows its three groups and stores them; a Cetas
    // one shows Cetas's amounts in place of the dialog's own.
    void opticalAndCetasGroups()
    {
        {
            QPointer<TFKurumFaturasi> f = Ac(kurum, 0, false, rfktipSgkOptik);
            QVERIFY(f);
            QVERIFY(f->gbxOptik->isVisible());
            QVERIFY(!f->edtGrupBasligi->isVisible());
            QVERIFY(f->edtDonem->isVisible());
            QVERIFY(!f->cbxKdvDurumu->isVisible());
            // The groups are indexed from 0 in the dialog and numbered from 1 in the table, so
            // index 1 is read back from the columns ending in _2.
            f->edtOptikGrupBaslik[1]->setFocus();
            QTest::keyClicks(f->edtOptikGrupBaslik[1], QStringLiteral("CAM GRUBU"));
            f->cedOptikGrupTutar[1]->setFocus();
            // Selecting the content makes the typed 550 replace the amount shown and not join it.
            f->cedOptikGrupTutar[1]->selectAll();
            QTest::keyClicks(f->cedOptikGrupTutar[1], QStringLiteral("550"));
            const std::shared_ptr<TFormResult> sonuc = f->FormResult();
            QTest::keyClick(f->cedOptikGrupTutar[1], Qt::Key_F2);
            QTRY_VERIFY(sonuc->Result() == FormResultCode::Ok);
            const int id = sonuc->GetValue(QStringLiteral("EntityId")).toInt();
            QCOMPARE(d.Value(QStringLiteral("SELECT OPTIK_GRUP_BASLIK_2 FROM RESMI_FATURA WHERE ID = ?"), {id}).toString(),
                     QStringLiteral("CAM GRUBU"));
            QCOMPARE(d.Value(QStringLiteral("SELECT OPTIK_GRUP_TUTAR_2 FROM RESMI_FATURA WHERE ID = ?"), {id}).toDouble(), 550.0);
            if (f)
                f->close();
        }
        // The same institution in Cetas mode: the Cetas group takes the place of the dialog's own
        // amounts, and the VAT choice is hidden as it is for the optician.
        QPointer<TFKurumFaturasi> f = Ac(kurum, 0, true);
        QVERIFY(f);
        QVERIFY(f->gbxCetas->isVisible());
        QVERIFY(!f->gbxNorvik->isVisible());
        QVERIFY(!f->gbxOptik->isVisible());
        QVERIFY(f->lblCetas->isVisible());
        QVERIFY(!f->cbxKdvDurumu->isVisible());
        if (f)
            f->close();
    }
};

QTEST_MAIN(TestKurumFaturasiPenceresi)
#include "tst_kurumfaturasi.moc"
