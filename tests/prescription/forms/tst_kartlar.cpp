// The patient, doctor, institution and account cards, headless and driven
// by keys: a new card's defaults, typing, F2, the service's refusals shown,
// the code and identity-number lookups, the option rules of the institution
// card, deleting a patient, the close prompt and opening by class name.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "data/Hasta.h"
#include "invoice/forms/CariPencereleri.h"
#include "invoice/forms/FCari.h"
#include "prescription/forms/FDoktor.h"
#include "prescription/forms/FHasta.h"
#include "prescription/forms/FHastaAileFertleri.h"
#include "ui/GridModel.h"
#include "prescription/forms/FKurum.h"
#include "prescription/forms/KartPencereleri.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

using namespace kalmora::test;

namespace {

template <class T>
T *acikPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
        if (auto *form = w->findChild<T *>(); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// Opens the card non-modally for a new record (or aId) and waits until it is active.
template <class T>
T *ac(int aId = 0, const QVariantList &aParams = {})
{
    TFRepoKart::Execute<T>(nullptr, aId, true, true, aParams, fskNormal);
    T *card = acikPencere<T>();
    if (card)
        showActive(card);
    return card;
}

// Presses the button named aButton ("Yes", "No", "OK", …) of the next message, noting it.
void cevapla(TSeenDialog &aSeen, const QString &aButton)
{
    whenDialogShows([&aSeen, aButton](QWidget *dialog) {
        aSeen.Title = dialog->windowTitle();
        if (auto *message = dialog->findChild<QLabel *>(QStringLiteral("Message")))
            aSeen.Text = message->text();
        if (auto *button = dialog->findChild<QPushButton *>(aButton))
            button->click();
    });
}

// F2 where the user is typing.
void f2(QWidget *aCard)
{
    QWidget *focus = aCard->focusWidget();
    QTest::keyClick(focus ? focus : aCard, Qt::Key_F2);
}

void yaz(QLineEdit *aEdit, const QString &aText)
{
    aEdit->setFocus();
    aEdit->selectAll();
    typeText(aEdit, aText);
}

} // namespace

class TestKartlar : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;

    QVariant deger(const QString &sql, const QVariantList &params = {}) { return m_db.Value(sql, params); }

private Q_SLOTS:
    void initTestCase()
    {
        m_db.Open();
        int id = 0;
        for (const char *key : {"TCari", "TDoktor", "THasta", "TKurum"})
            QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SON_NUMARA, "
                                             "SIFIRLA_DOLDUR, ROW_VERSION) VALUES (?, ?, ?, 6, 0, 'T', 1)"),
                              {++id, QString::fromLatin1(key), QString::fromLatin1(key).mid(1, 1)}));
    }
    void cleanupTestCase()
    {
        QTest::qWait(0);
        m_db.Close();
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMainWindow *>(w)) {
                w->hide(); // not found again by the next test
                w->deleteLater();
            }
        QTest::qWait(0);
    }

    void doctorNewRefusedSavedAndLookedUp()
    {
        TFDoktor *card = ac<TFDoktor>();
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Doktor Tanımları"));
        QVERIFY(card->findChild<QCheckBox *>(QStringLiteral("chkDurum"))->isChecked());
        QVERIFY(card->chkVeresiye->isChecked());
        // Without an e-invoice integrator the e-invoice group stays hidden; the scenario is the first.
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("gbxEFatura"))->isVisible());
        QCOMPARE(card->findChild<QComboBox *>(QStringLiteral("cbxVarsayilanSenaryo"))->currentText(),
                 EnumCaption(TEFaturaSenaryo(0)));
        const QString kod = card->edtKodu->text();
        QVERIFY(kod.startsWith(QLatin1String("D")));

        yaz(card->edtAdi, QStringLiteral("ayşe"));
        TSeenDialog seen;
        cevapla(seen, QStringLiteral("OK"));
        f2(card);
        QCOMPARE(seen.Title, QStringLiteral("Hata"));
        QCOMPARE(seen.Text, QStringLiteral("Doktor Soyadı Boş Olamaz"));
        QVERIFY(card->isVisible());
        QCOMPARE(card->edtAdi->text(), QStringLiteral("AYŞE"));

        showActive(card);
        yaz(card->edtSoyadi, QStringLiteral("işçi"));
        f2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(deger(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM DOKTOR WHERE CARI_ID = ?"), {id}).toString(),
                 QStringLiteral("AYŞE İŞÇİ"));
        card->btnCloseClick();

        // The code of a saved doctor typed into a new card loads it; on a stored card nothing happens.
        TFDoktor *yeni = ac<TFDoktor>();
        yaz(yeni->edtKodu, kod);
        QTest::keyClick(yeni->edtKodu, Qt::Key_Return);
        QCOMPARE(yeni->doktorService().Entity()->Id(), id);
        QCOMPARE(yeni->edtAdi->text(), QStringLiteral("AYŞE"));
        yaz(yeni->edtKodu, QStringLiteral("BAŞKA"));
        QTest::keyClick(yeni->edtKodu, Qt::Key_Return);
        QCOMPARE(yeni->doktorService().Entity()->Id(), id);
    }

    void institutionOptionRules()
    {
        TFKurum *card = ac<TFKurum>();
        QVERIFY(card);
        QVERIFY(!card->HKPHesTipiChange());
        // Without the public-price discount the dependent options are off.
        QVERIFY(!card->chkKamuIndirim->isChecked());
        QVERIFY(!card->chkDokKurumFiyat->isEnabled() && !card->chkUcuzMuadil->isEnabled());
        QVERIFY(!card->cbxKrmFiyYuvTipi->isEnabled());
        QVERIFY(card->chkFaturadaKDVAyrimi->isEnabled());
        QVERIFY(!card->cedHizmetBedeli->isEnabled());

        // Checked while " Özet" is not: the importer detail is checked and enabled.
        card->chkKamuIndirim->click();
        QVERIFY(card->chkKamuIndirim->isChecked());
        QVERIFY(card->chkFatIthIskDetayi->isChecked() && card->chkFatIthIskDetayi->isEnabled());
        QVERIFY(card->chkDokKurumFiyat->isEnabled() && card->chkUcuzMuadil->isEnabled());
        // With " Özet" checked the same click leaves it disabled and unchecked.
        card->chkKamuIndirim->click();
        card->chkFaturaHesabiOzet->setChecked(true);
        card->chkKamuIndirim->click();
        QVERIFY(!card->chkFatIthIskDetayi->isChecked() && !card->chkFatIthIskDetayi->isEnabled());

        card->chkHizmetBedeliAlinsin->setChecked(true);
        QVERIFY(card->cedHizmetBedeli->isEnabled() && card->sedHizmetBedeliKdv->isEnabled());

        yaz(card->edtAdi, QStringLiteral("kurum kart"));
        card->Oranlar.at(1)->setValue(15);
        QVERIFY(card->HKPHesTipiChange());
        f2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        const auto row = deger(QStringLiteral("SELECT ILAC_CALISAN_HKP || '/' || KAMU_INDIRIM || '/' || CALISAN_IZAHI "
                                              "FROM KURUM WHERE CARI_ID = ?"),
                               {id}).toString();
        QCOMPARE(row, QStringLiteral("15/T/ÇALIŞAN"));
        card->btnCloseClick();

        // Loading sets no rate change.
        TFKurum *yuklu = ac<TFKurum>(id);
        QVERIFY(!yuklu->HKPHesTipiChange());
        QCOMPARE(yuklu->Oranlar.at(1)->value(), 15.0);
    }

    void institutionCodeTakenIsShown()
    {
        TFKurum *card = ac<TFKurum>();
        yaz(card->edtAdi, QStringLiteral("SAYMANLIKLI"));
        yaz(card->edtSaymanlik, QStringLiteral("SY-1"));
        f2(card);
        QVERIFY(card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt() > 0);
        card->btnCloseClick();

        TFKurum *ikinci = ac<TFKurum>();
        yaz(ikinci->edtAdi, QStringLiteral("İKİNCİ"));
        yaz(ikinci->edtSaymanlik, QStringLiteral("SY-1"));
        TSeenDialog seen;
        cevapla(seen, QStringLiteral("OK"));
        f2(ikinci);
        QCOMPARE(seen.Text, QStringLiteral("SY-1 Nolu Saymanlık Kodu SGK da Tanımlı!"));
        QVERIFY(ikinci->isVisible());
    }

    void patientInstitutionIdentityNumberAndDelete()
    {
        TFKurum *kurumKart = ac<TFKurum>();
        yaz(kurumKart->edtAdi, QStringLiteral("HASTA KURUMU"));
        f2(kurumKart);
        const int kurumId = kurumKart->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        kurumKart->btnCloseClick();

        TFHasta *card = ac<TFHasta>();
        QVERIFY(card);
        QVERIFY(!card->cbxHastaTipi->isVisible()); // no institution
        card->sbeKurumKart->setCurrentIndex(card->sbeKurumKart->findData(kurumId));
        QVERIFY(card->cbxHastaTipi->isVisible());
        card->sbeKurumKart->setCurrentIndex(0);
        QVERIFY(!card->cbxHastaTipi->isVisible());
        card->sbeKurumKart->setCurrentIndex(card->sbeKurumKart->findData(kurumId));

        yaz(card->edtTcKimlikNo, QStringLiteral("12312312312"));
        yaz(card->edtAdi, QStringLiteral("ümit"));
        yaz(card->edtSoyadi, QStringLiteral("ılık"));
        f2(card);
        const int id = card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(deger(QStringLiteral("SELECT KURUM_CARI_ID FROM HASTA WHERE CARI_ID = ?"), {id}).toInt(), kurumId);
        QCOMPARE(deger(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM HASTA WHERE CARI_ID = ?"), {id}).toString(),
                 QStringLiteral("ÜMİT ILIK"));
        card->btnCloseClick();

        // The identity number typed into a new card and Enter: that patient.
        TFHasta *yeni = ac<TFHasta>();
        yaz(yeni->edtTcKimlikNo, QStringLiteral("12312312312"));
        QTest::keyClick(yeni->edtTcKimlikNo, Qt::Key_Return);
        QCOMPARE(yeni->hastaService().Entity()->Id(), id);
        QCOMPARE(yeni->sbeKurumKart->currentData().toInt(), kurumId);
        QVERIFY(yeni->cbxHastaTipi->isVisible());

        // Deleting asks, then shows a new card.
        TSeenDialog seen;
        cevapla(seen, QStringLiteral("Yes"));
        yeni->btnDeleteClick();
        QCOMPARE(seen.Title, QStringLiteral("Onay"));
        QCOMPARE(seen.Text, QStringLiteral("[ÜMİT ILIK] Adlı Hasta Silinecektir! Onaylıyormusunuz?"));
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ?"), {id}).toInt(), 0);
        QCOMPARE(yeni->hastaService().Entity()->Id(), 0);
        QVERIFY(yeni->edtAdi->text().isEmpty());
    }

    void patientDuplicateShownAndPrefilled()
    {
        TFHasta *card = ac<TFHasta>(0, {QStringLiteral("InitialAdi"), QStringLiteral("ZEKİ"),
                                        QStringLiteral("InitialSoyadi"), QStringLiteral("MÜREN")});
        QCOMPARE(card->edtAdi->text(), QStringLiteral("ZEKİ"));
        QCOMPARE(card->edtSoyadi->text(), QStringLiteral("MÜREN"));
        f2(card);
        QVERIFY(card->FormResult()->GetValue(QStringLiteral("EntityId")).toInt() > 0);
        card->btnCloseClick();

        TFHasta *ikinci = ac<TFHasta>(0, {QStringLiteral("InitialAdi"), QStringLiteral("ZEKİ"),
                                          QStringLiteral("InitialSoyadi"), QStringLiteral("MÜREN")});
        TSeenDialog seen;
        cevapla(seen, QStringLiteral("OK"));
        f2(ikinci);
        QCOMPARE(seen.Text, QStringLiteral("ZEKİ MÜREN Adlı Hasta Zaten Tanımlı!\r\n"
                                           "Aynı İsimde Hasta Tanımlamak İçin Hastanın TC.Kimlik Numarasını Giriniz!"));
        QVERIFY(ikinci->isVisible());
    }

    void familyWindow()
    {
        auto hasta = [&](const QString &adi, const QVariant &reis) {
            const int id = deger(QStringLiteral("INSERT INTO CARIBASE (KOD, DURUM, ROW_VERSION) VALUES (?, 'T', 1) "
                                                "RETURNING ID"),
                                 {QStringLiteral("AF-") + adi})
                               .toInt();
            m_db.Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI, AILE_REISI_CARI_ID) VALUES (?, ?, 'AİLE', ?)"),
                      {id, adi, reis});
            return id;
        };
        const int reis = hasta(QStringLiteral("REİS"), QVariant());
        const int uye = hasta(QStringLiteral("ÜYE"), reis);
        hasta(QStringLiteral("DİĞER ÜYE"), reis);
        hasta(QStringLiteral("YABANCI"), QVariant());
        m_db.Exec(QStringLiteral("INSERT INTO CKBHAREKET (ID, CARI_ID, BORC, ALACAK, FARK, TUTAR, FIS_TIPI, HAREKET_TIPI, "
                                 "ISLEM_TARIHI, ROW_VERSION) VALUES (990001, ?, 0, 40, -40, 40, 2, 2, now(), 1)"),
                  {uye});

        auto window = TFRepoForm::CreateAndSetupForm<TFHastaAileFertleri>(
            nullptr, {QStringLiteral("InitialHastaID"), uye, QStringLiteral("InitialHastaIsmi"), QStringLiteral("ÜYEAİLE")});
        QVERIFY(showActive(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Hasta Aile Fertleri"));
        kalmora::ui::TGridModel *rows = window->Rows();
        QCOMPARE(rows->rowCount(), 3);
        QStringList adlar;
        for (int r = 0; r < rows->rowCount(); ++r) {
            adlar << rows->index(r, 1).data().toString();
            if (rows->index(r, 0).data().toInt() == uye) {
                // A credit shows as a positive amount with "Alacak".
                QCOMPARE(rows->index(r, 3).data().toDouble(), 40.0);
                QCOMPARE(rows->index(r, 4).data().toString(), QStringLiteral("Alacak"));
            }
        }
        QVERIFY(!adlar.contains(QStringLiteral("YABANCI")));
    }

    void closePromptKeepsOrDrops()
    {
        TFCari *card = ac<TFCari>();
        yaz(card->edtHesapUnvani, QStringLiteral("kapanış"));
        QVERIFY(card->InputControlManager()->Modified());
        QPointer<TFCari> izle(card);
        // Cancel keeps the card open with the typing.
        TSeenDialog seen;
        cevapla(seen, QStringLiteral("Cancel"));
        card->btnCloseClick();
        QCOMPARE(seen.Text, QStringLiteral("Yapılan değişiklikleri kaydetmek istiyor musunuz?"));
        QVERIFY(izle && card->isVisible());
        // No closes it and saves nothing.
        cevapla(seen, QStringLiteral("No"));
        card->btnCloseClick();
        QTRY_VERIFY(!izle);
        QCOMPARE(deger(QStringLiteral("SELECT count(*) FROM CARI WHERE HESAP_UNVANI = 'KAPANIŞ'")).toInt(), 0);
    }

    void accountByRegisteredName()
    {
        TKartPencereleri::Register();
        TCariPencereleri::Register();
        for (const char *name : {"TFHasta", "TFDoktor", "TFKurum", "TFCari"})
            QVERIFY2(TWindowRegistry::Instance().IsRegistered(QString::fromLatin1(name)), name);
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFCari")), QStringLiteral("tanımlar.caritanımları"));

        whenDialogShows([](QWidget *dialog) {
            auto *card = dialog->findChild<TFCari *>();
            QVERIFY(card);
            QCOMPARE(card->edtHesapUnvani->text(), QStringLiteral("YENİ ECZANE"));
            QCOMPARE(card->cbxHesapTipi->currentText(), QStringLiteral("Eczaneler"));
            QVERIFY(card->chkVeresiye->isChecked());
            card->btnSaveClick();
        });
        const std::shared_ptr<TFormResult> result = TFRepoKart::Execute(
            QStringLiteral("TFCari"), nullptr, 0, true, true,
            {{QStringLiteral("InitialHesapUnvani"), QStringLiteral("YENİ ECZANE")},
             {QStringLiteral("InitialHesapTipi"), int(chtEczaneler)}},
            fskModal);
        QVERIFY(result);
        const int id = result->GetValue(QStringLiteral("EntityId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(deger(QStringLiteral("SELECT HESAP_TIPI FROM CARI WHERE CARI_ID = ?"), {id}).toInt(), int(chtEczaneler));
        TCariPencereleri::Unregister();
        TKartPencereleri::Unregister();
        QVERIFY(!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFCari")));
    }
};

QTEST_MAIN(TestKartlar)
#include "tst_kartlar.moc"
