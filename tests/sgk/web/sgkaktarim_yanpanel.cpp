// The Medula screen's side panel: its buttons and lists, the payment and
// owed-drug windows, the coloured prescription, suggestions and LABA/SABA
// notes, the drug report and the prescription check.

#include "tests/sgk/web/tst_sgkaktarim.h"

#include "common/ApplicationConsts.h"
#include "common/MedulaPipe.h"
#include "common/ToolsSettings.h"
#include "db/connection/DBConnection.h"
#include "prescription/ReceteService.h"
#include "sgk/web/OneriDugmeleri.h"
#include "sgk/web/RenkliReceteSorgusu.h"
#include "stock/IlacBilgisi.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"
#include "ui/GridModel.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// Stands in for the prescription payment dialog: it keeps what it was
// given and answers 1, as the real one does after a payment.
class TTahsilatPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr ReceteServicePointer MEMBER FServis)
    Q_PROPERTY(QString HastaAdi MEMBER FHastaAdi)
    Q_PROPERTY(double GuncelBorc MEMBER FBorc)
public:
    // Static, so the record outlives the window, which is gone by the time the test reads it. It
    // also carries over between tests, so a test clears it before opening anything.
    static inline QList<QVariantList> Acilislar; // the prescription's id, the name, the debt
    // The tests wait for a window by this exact title, so a change here has to be made in their
    // expectWindow calls too.
    explicit TTahsilatPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner) { setWindowTitle(QStringLiteral("Tahsilat")); }

protected:
    // The values are recorded on showing, not in the constructor: the constructor gets only the
    // owner, and the properties can be written only once the object exists.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        // The service travels as a plain number because a property of this kind carries no type.
        // The cast must name the very type the opener took the address of, and the pointer is used
        // only here, while the opener is still waiting with its service.
        const auto *servis = reinterpret_cast<TReceteService *>(FServis);
        // A missing service or entity is recorded as id 0, so the test fails on a comparison
        // instead of crashing.
        Acilislar << QVariantList{servis && servis->Entity() ? servis->Entity()->Id() : 0, FHastaAdi, FBorc};
        // The result is set while the window is being shown, so the test's callback has nothing to
        // press and only closes it.
        FormResult()->SetResult(1);
    }

private:
    quintptr FServis = 0;
    QString FHastaAdi;
    // Starts at -1 so that a debt that was never passed can be told from a passed debt of 0, which
    // is what the test expects.
    double FBorc = -1;
};

// Stands in for the owed-drug picker: it keeps the patient it was given.
class TBorcIlacPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int HastaID MEMBER FHastaID)
    Q_PROPERTY(QString HastaAdiSAdi MEMBER FHastaAdiSAdi)
public:
    static inline QList<QVariantList> Acilislar; // the patient's id and name
    explicit TBorcIlacPenceresi(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Borç İlaç")); }
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        Acilislar << QVariantList{FHastaID, FHastaAdiSAdi};
    }

private:
    // 0 means no patient was given; the test first makes sure that the real id is above 0, so the
    // two cannot be confused.
    int FHastaID = 0;
    QString FHastaAdiSAdi;
};

// Stands in for the suggestion window: it keeps the suggestions it was
// shown and hands back the product the test chose (none: -1).
class TOneriPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr OneriListPointer MEMBER FListe)
    Q_PROPERTY(bool SGKAktarimi MEMBER FSgk)
public:
    static inline QList<QStringList> Acilislar; // the suggested products' names, each opening
    // Shared by all openings and not reset by the window, so a test sets it before each opening
    // whose answer matters.
    static inline int Secilen = -1;
    explicit TOneriPenceresi(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Vademecum Ürün Öneri")); }
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        QStringList adlar;
        // Names are taken only when the list is there and the opener also set SGKAktarimi. Without
        // that flag the opening is recorded with no names and the test's comparison fails.
        if (const auto *l = reinterpret_cast<const QList<UrunOneri::TOneri> *>(FListe); l && FSgk)
            for (const UrunOneri::TOneri &o : *l)
                adlar << o.UrunAdi;
        // Added even when empty, so the size of Acilislar is the number of openings.
        Acilislar << adlar;
        FormResult()->SetValue(QStringLiteral("StokId"), Secilen);
        // Any id above 0 counts as a choice and answers 1; with Secilen at -1 the window answers 8
        // and StokId holds -1.
        FormResult()->SetResult(Secilen > 0 ? 1 : 8);
    }

private:
    quintptr FListe = 0;
    bool FSgk = false;
};

// Stands in for the LABA/SABA window: it keeps the notes' rule texts.
class TLabaSabaPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr LabaSabaNotlariPointer MEMBER FNotlar)
public:
    // One flat list over all openings, with an entry for each note and not for each opening; an
    // opening without notes leaves no trace in it.
    static inline QStringList Kurallar;
    explicit TLabaSabaPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner) { setWindowTitle(QStringLiteral("LABA SABA Listesi")); }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        // A pointer of 0 skips the loop. The texts are copied at once, since the list belongs to
        // the opener.
        if (const auto *l = reinterpret_cast<const QList<UrunOneri::TLabaSaba> *>(FNotlar))
            for (const UrunOneri::TLabaSaba &n : *l)
                Kurallar << n.Bilgi;
    }

private:
    quintptr FNotlar = 0;
};

// Stands in for the drug-information page window: it keeps its address and whether it shows a report.
class TIlacBilgiPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString Url MEMBER FUrl)
    Q_PROPERTY(bool Report MEMBER FRapor)
public:
    static inline QStringList Acilislar; // "<url>|<report>"
    explicit TIlacBilgiPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner) { setWindowTitle(QStringLiteral("Vademecum İlaç Bilgileri")); }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << FUrl + u'|' + (FRapor ? QStringLiteral("rapor") : QStringLiteral("sayfa"));
    }

private:
    QString FUrl;
    bool FRapor = false;
};
} // namespace

// The side panel after a save: the control mark toggles and is stored; the patient's notes make "Notlar" blink;
// windows of other libraries that are not registered leave their buttons disabled.
void TestSgkAktarim::yanPanel()
{
  // A std::exception, for instance from a database call, becomes a failure of this test with its
  // own text instead of leaving the test function.
  try {
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QPushButton *kontrol = f->YanDugme(QStringLiteral("btnKontrol"));
    QVERIFY(kontrol && !kontrol->isEnabled());
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=3KONTROL"))));
    // The save is not finished when the page has loaded, so the test polls the table until the row
    // is there. The number 3KONTROL belongs to this test's page, so the count goes from 0 to 1.
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '3KONTROL'")), 1, 20000);
    QVERIFY(kontrol->isEnabled());
    QCOMPARE(kontrol->text(), QStringLiteral("Kontrol Edilmedi"));
    QTest::mouseClick(kontrol, Qt::LeftButton);
    QVERIFY(kontrol->text() != QStringLiteral("Kontrol Edilmedi"));
    // After the click the caption is the time of the check. fromString gives an invalid value
    // unless the whole text fits the pattern, so any other caption fails here.
    QVERIFY(QDateTime::fromString(kontrol->text(), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid());
    // Read without waiting: mouseClick returns after the click has been handled, so the mark must
    // be stored within the click itself. The same holds for taking it back below.
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '3KONTROL' AND KONTROL_EDILDI = 'T'")), 1);
    QTest::mouseClick(kontrol, Qt::LeftButton);
    QCOMPARE(kontrol->text(), QStringLiteral("Kontrol Edilmedi"));
    QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '3KONTROL' AND KONTROL_EDILDI = 'T'")), 0);
    // The button's name is passed as the failure text, so a failing pass of the loop shows which
    // button it was.
    for (const char *ad : {"btnTahsilat", "btnRaporlar", "btnVademecumEtkilesim", "btnTarifYazdir", "btnBorcIlac"})
        QVERIFY2(!f->YanDugme(QLatin1String(ad))->isEnabled(), ad);

    // The patient has notes now: the prescription shown again makes "Notlar" blink.
    QPushButton *notlar = f->YanDugme(QStringLiteral("btnNotlar"));
    // The patient has no notes up to this point, which makes the enabled state below the effect of
    // the update alone.
    QVERIFY(!notlar->isEnabled());
    // The notes are written straight to the table, past the screen, so it can learn of them only
    // by reading the patient again. convert_to turns the text into UTF-8 bytes.
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE HASTA SET NOTLAR = convert_to('Şeker hastası', 'UTF8') WHERE TC_KIMLIK_NO = '12345678906'"));
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
    QVERIFY(notlar->isEnabled());
    // The style is read first and then compared until it differs: one change within five seconds
    // is enough to prove blinking, whichever phase was caught here.
    const QString once = notlar->styleSheet();
    QTRY_VERIFY_WITH_TIMEOUT(notlar->styleSheet() != once, 5000);
    // The local prescription's stored state shows on its page.
    QCOMPARE(kontrol->text(), QStringLiteral("Kontrol Edilmedi"));
    // The button is enabled here without a new save, because the prescription shown is already
    // stored locally.
    QVERIFY(kontrol->isEnabled());
    // Back resets the side panel.
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnBack")), Qt::LeftButton);
    // Both buttons were enabled just before, so this shows that going back clears them, and does
    // so within the click.
    QVERIFY(!notlar->isEnabled());
    QVERIFY(!kontrol->isEnabled());
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// "İlaç Sorgu Yazdır" hands the used-drug page's rows (page 2: ids from
// 20, the dose as shown, the entry date 15 days before) and the page's
// patient to the end-date window; a page without the drug table opens
// nothing.
void TestSgkAktarim::ilacBitimListesi()
{
  try {
    QList<QVariantMap> acilan;
    QList<QList<TIlacBitimListesiDto>> listeler;
    // The factory writes into the two lists by reference, so the registration must not outlive
    // them. It is declared after them and is therefore destroyed first.
    const THookRegistration kayit = TWindowRegistry::Instance().Install(
        QStringLiteral("TFRecIlacBitimListesi"), [&](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
            // The parameters come as name and value pairs; the map lets the checks look them up by
            // name, whatever their order.
            QVariantMap m;
            for (const auto &[ad, deger] : aParametreler)
                m.insert(ad, deger);
            acilan << m;
            // The list is copied while the factory runs, because the pointer is the caller's and
            // need not be valid once the click has been handled.
            listeler << *reinterpret_cast<const QList<TIlacBitimListesiDto> *>(m.value(QStringLiteral("IlacAktarimListPointer")).value<quintptr>());
            // No window is built, so nothing is shown that the test would have to close.
            return nullptr;
        });
    const QString l = QStringLiteral("form1:tableExKisiIlacList:");
    // The identity number ends in a star on purpose: it is not a plain number, and the check on
    // TcNo below expects nothing to be passed on for it.
    QString t = QStringLiteral("<form id='form1'><h1>Kullanılan İlaç Listesi</h1><span id='form1:text18'>12345678901*</span>"
                               "<span id='form1:text7'>AYŞE </span><span id='form1:text6'>YILMAZ</span>"
                               "<table><tr><td></td><td>Reçete No</td><td>İlaç Adı</td></tr>");
    // Each row holds the name, the date, the report's diagnosis code and the amount. The second
    // row has no code and an amount that is not a number, to test the fallbacks.
    const QList<QStringList> satirlar{{"A İLAÇ", "20.03.2025", "04.02", "3"}, {"B İLAÇ", "01.04.2025", "", "x"}};
    for (int r = 0; r < satirlar.size(); ++r) {
        // The row number is part of every id: the first row's name is in
        // "form1:tableExKisiIlacList:20:text15". Code that counted from 0 on each page would find
        // nothing here.
        const QString k = l + QString::number(20 + r) + QLatin1Char(':');
        const auto span = [&](const char *aSutun, const QString &aMetin) {
            // The three values go into one arg call, which replaces all markers in a single pass,
            // so a percent sign within a value would not be taken for a marker.
            return QStringLiteral("<span id='%1%2'>%3</span>").arg(k, QLatin1String(aSutun), aMetin);
        };
        // The first marker is the row number, which gives R20 and R21 as prescription numbers; the
        // other five are the spans that share the third cell.
        t += QStringLiteral("<tr><td></td><td>R%1</td><td>%2%3%4%5%6</td></tr>")
                 .arg(QString::number(20 + r), span("text15", satirlar.at(r).at(0)), span("text13", satirlar.at(r).at(1)),
                      span("text26", satirlar.at(r).at(2)), span("text18", satirlar.at(r).at(3)),
                      span("text17", QStringLiteral("Günde 2 x 1")));
    }
    // The pager field holds 1 on the second page, so it counts from zero, in step with row ids
    // that begin at 20. Both %1 markers are filled by the one arg call.
    t += QStringLiteral("<tr><td>1 2</td></tr></table><input type='hidden' id='%1web1__pagerWeb' name='%1web1__pagerWeb' "
                        "value='1'></form>")
             .arg(l);
    https->server().setAnswer(QStringLiteral("/medula/eczane/KullanilanIlac.jsp"), Sayfa(t));

    TFSGKAktarim *f = Ac();
    QPushButton *b = f->YanDugme(QStringLiteral("dxBarLargeButton1"));
    QVERIFY(b && b->isEnabled());
    QCOMPARE(b->text(), QStringLiteral("İlaç Sorgu Yazdır"));
    // The page without the drug table comes first. That its click opened nothing is proved further
    // down, where a single opening is counted after both clicks.
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    QTest::mouseClick(b, Qt::LeftButton);
    // Checked at once after the click, so that the wait on the next line ends because the run
    // finished and not because it never began.
    QVERIFY(f->Surucu()->IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/KullanilanIlac.jsp"))));
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(acilan.size(), 1, 10000);
    QCOMPARE(acilan.at(0).value(QStringLiteral("HastaAdi")).toString(), QStringLiteral("AYŞE YILMAZ"));
    // An absent parameter would also read as an empty text here, so this holds whether TcNo is
    // passed empty or left out.
    QCOMPARE(acilan.at(0).value(QStringLiteral("TcNo")).toString(), QString());
    const QList<TIlacBitimListesiDto> &r = listeler.at(0);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r.at(0).StokAdi, QStringLiteral("A İLAÇ"));
    QCOMPARE(r.at(0).VerilecegiTarih.date(), QDate(2025, 3, 20));
    // 15 days before 20.03.2025 is 05.03.2025; the page itself shows no entry date.
    QCOMPARE(r.at(0).RecGirisTarihi.date(), QDate(2025, 3, 5));
    QCOMPARE(r.at(0).Miktar, 3.0);
    QCOMPARE(r.at(0).KullanimDozu, QStringLiteral("Günde 2 x 1"));
    QCOMPARE(r.at(0).RaporTeshis, QStringLiteral("04.02"));
    QCOMPARE(r.at(1).StokAdi, QStringLiteral("B İLAÇ"));
    // The amount "x" becomes 0 and the row is kept, as the list's size of 2 shows.
    QCOMPARE(r.at(1).Miktar, 0.0);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// "Tahsilat" opens the payment dialog on the saved prescription with the
// patient's name and no debt; its answer 1 has the main copy close and
// load that prescription again. "Borç İlaç" and F7 open the owed-drug
// picker for the prescription's patient.
void TestSgkAktarim::tahsilatVeBorcIlac()
{
  try {
    // The test has its own prescription number and patient, so its counts and lookups do not meet
    // rows left by other tests. The first name is in small letters to show the conversion on
    // saving.
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4TAHSIL"),
                              Sayfa(ReceteSayfasi(QStringLiteral("4TAHSIL"), KayitMesaji(QStringLiteral("4TAHSIL")), false, 1,
                                                  QStringLiteral("12345678907"), QStringLiteral("nermin"))));
    // Both windows are registered here, which is what lets their buttons become enabled; yanPanel
    // sees the same two buttons stay disabled without it.
    const THookRegistration kayit =
        TWindowRegistry::Instance().Install(QStringLiteral("TFReceteSatisTahsilat"), PencereFabrikasi<TTahsilatPenceresi>());
    const THookRegistration borcKaydi =
        TWindowRegistry::Instance().Install(QStringLiteral("TFSGKBorcIlac"), PencereFabrikasi<TBorcIlacPenceresi>());
    TTahsilatPenceresi::Acilislar.clear();
    TBorcIlacPenceresi::Acilislar.clear();
    // The receiving end of the pipe runs in the test itself. It must be active before the page
    // loads, since the save already sends messages.
    TMedulaServer pipe;
    pipe.SetActive(true);
    QVERIFY(pipe.Active());
    mesajlar.clear();
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QPushButton *b = f->YanDugme(QStringLiteral("btnTahsilat"));
    QVERIFY(b && !b->isEnabled());
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4TAHSIL"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '4TAHSIL'")), 1, 20000);
    // The id the payment dialog and the load message are compared with is STOK_FIS_ID, not the
    // number shown on the page.
    const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '4TAHSIL'"));
    // Both messages of the save must have arrived before the list is cleared; a late one would
    // otherwise be counted with those of the payment.
    QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000); // the save's own
    mesajlar.clear();
    QVERIFY(b->isEnabled());
    TDialogAnswers cevap;
    // The answer is prepared before the click, because the click opens the window and this
    // callback is what closes it.
    cevap.expectWindow<QDialog>(QStringLiteral("Tahsilat"), [](QWidget *w) { w->close(); });
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(cevap.waitAllAnswered());
    QCOMPARE(TTahsilatPenceresi::Acilislar.size(), 1);
    QCOMPARE(TTahsilatPenceresi::Acilislar.at(0).at(0).toInt(), id);
    // "nermin" has become "NERMİN" with the dotted capital, so the Turkish rule for capitals was
    // applied. Only the start is compared, as the surname follows.
    QVERIFY(TTahsilatPenceresi::Acilislar.at(0).at(1).toString().startsWith(QStringLiteral("NERMİN")));
    QCOMPARE(TTahsilatPenceresi::Acilislar.at(0).at(2).toDouble(), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000);
    // The order matters: the main copy closes its prescription first and then loads the given one,
    // so it reads the state after the payment.
    QCOMPARE(mesajlar.at(0), qMakePair(int(ApplicationConsts::midCloseRecete), 0));
    QCOMPARE(mesajlar.at(1), qMakePair(int(ApplicationConsts::midLoadRecete), id));

    const int hasta = d.Sayac(QStringLiteral("SELECT CARI_ID FROM HASTA WHERE TC_KIMLIK_NO = '12345678907'"));
    QVERIFY(hasta > 0);
    QPushButton *borc = f->YanDugme(QStringLiteral("btnBorcIlac"));
    QVERIFY(borc && borc->isEnabled());
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Borç İlaç"), [](QWidget *w) { w->close(); });
        QTest::mouseClick(borc, Qt::LeftButton);
        QVERIFY(c.waitAllAnswered());
    }
    {
        // A fresh set of answers for the second opening, so that the click's window cannot stand
        // in for the one F7 must open.
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Borç İlaç"), [](QWidget *w) { w->close(); });
        QVERIFY(keyClickActive(borc, Qt::Key_F7));
        QVERIFY(c.waitAllAnswered());
    }
    // One opening by the click and one by the key; the loop then holds both to the same patient.
    QCOMPARE(TBorcIlacPenceresi::Acilislar.size(), 2);
    for (const QVariantList &a : TBorcIlacPenceresi::Acilislar) {
        QCOMPARE(a.at(0).toInt(), hasta);
        QVERIFY2(a.at(1).toString().startsWith(QStringLiteral("NERMİN ")), qPrintable(a.at(1).toString()));
    }
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// "RR Hasta İlaçları" without the pharmacy's ITS user name says what is missing and queries nothing.
void TestSgkAktarim::renkliReceteItsBilgisiYok()
{
  try {
    TRecordedInteraction etkilesim;
    const QString kullanici = ep->UserName;
    const QString sifre = ep->Password;
    // The pharmacy record is shared with other tests. QVERIFY and QCOMPARE leave the function on
    // failure, so the guard, not a last line, puts the values back.
    const auto geri = qScopeGuard([&] {
        ep->UserName = kullanici;
        ep->Password = sifre;
    });
    ep->UserName.clear();
    // The password is filled in, so the warning can come only from the missing user name.
    ep->Password = QStringLiteral("Gizli-2");
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    QPushButton *b = f->YanDugme(QStringLiteral("cxButton3"));
    QVERIFY(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    // The whole list is compared, so a second message would fail the test as well.
    QCOMPARE(etkilesim.Record->Texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Uyarı|Renkli Reçete Sorgulaması yapabilmek için Eczane Tanımlarında ITS kullanıcı "
                                        "adı ve ITS kullanıcı şifresi girilmiş olmalı")});
    QVERIFY(!f->Surucu()->IsRunning());
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// "RR Hasta İlaçları" asks the coloured-prescription site in the screen's own second browser (the patient
// of the page's identity field), and its result opens the patient-drug window.
void TestSgkAktarim::renkliReceteIkinciTarayici()
{
  try {
    CannedServer &s = http->server();
    s.setAnswer(QStringLiteral("/rr"), Sayfa(QStringLiteral("<h1>Eczane Reçete Giriş</h1>")));
    // The page only defines GetPatientDrugList and never calls it: the screen has to fill in
    // PATIENTCK and call it. The table appears 100 ms later, so the screen must wait for the
    // result, and the typed identity number comes back in the product column.
    s.setAnswer(QStringLiteral("/rr/EBS/PatientDrug"), Sayfa(QStringLiteral(
        "<input name='PATIENTCK'><div id='sonuc'></div><script>function GetPatientDrugList(){"
        "var tc=document.getElementsByName('PATIENTCK')[0].value;setTimeout(function(){"
        "document.getElementById('sonuc').innerHTML='<b>SONUÇ</b><table><tr><td>Reçete No</td><td>Ürün</td><td>Tarih</td>"
        "<td>Bitiş</td><td>Miktar</td><td>Kullanım</td><td>Eczaneden</td></tr><tr><td>1R2</td><td>'+tc+'</td>"
        "<td>01.02.2026</td><td>01.05.2026</td><td>2</td><td>2x1</td><td>Evet</td></tr></table>';},100);}</script>")));
    const QString eskiAdres = Tools::LoadLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), QString());
    const QString kullanici = ep->UserName;
    const QString sifre = ep->Password;
    const auto geri = qScopeGuard([&] {
        Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), eskiAdres);
        ep->UserName = kullanici;
        ep->Password = sifre;
    });
    // The address and the user are set before the screen opens, and the address points to the
    // local server, so no real site is asked.
    Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), s.url(QStringLiteral("/rr")));
    ep->UserName = QStringLiteral("its1");
    ep->Password = QStringLiteral("Gizli-3");
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    // The second browser does not exist until the first query; the same call returns it after the
    // click.
    QVERIFY(!f->RREmbeddedWB());
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
    // Stays -1 if the window opens without the expected form in it, which the final comparison
    // with 1 then reports.
    int satir = -1;
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Renkli Reçete Hasta İlaç Sorgulama"), [&](QWidget *w) {
            // The form may be the window itself or sit inside a dialog around it, so both are
            // tried.
            auto *p = qobject_cast<TFRReceteHastaIlac *>(w);
            if (!p)
                p = w->findChild<TFRReceteHastaIlac *>();
            if (p)
                satir = p->Ilaclar()->rowCount();
            w->close();
        });
        QTest::mouseClick(f->YanDugme(QStringLiteral("cxButton3")), Qt::LeftButton);
        // A longer limit than elsewhere: the second browser has to load its pages and wait for the
        // table before the window can open.
        QVERIFY(c.waitAllAnswered(30000));
    }
    QVERIFY(f->RREmbeddedWB());
    QCOMPARE(f->RREmbeddedWB()->window(), static_cast<QWidget *>(f)); // in the screen, not a window of its own
    QCOMPARE(f->RREmbeddedWB()->url().path(), QStringLiteral("/rr/EBS/PatientDrug"));
    QCOMPARE(f->RRSorgu()->IslemSirasi(), 3);
    // The table has two rows, but the one with the headings is not a result.
    QCOMPARE(f->RRSorgu()->Sonuc().size(), 1);
    QCOMPARE(f->RRSorgu()->Sonuc().at(0).UrunAdi, QStringLiteral("12345678901")); // the page's identity number reached the site
    QCOMPARE(satir, 1);
    QVERIFY(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty());
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// After a save the prescription is asked once through the registration point; its suggestions open by
// themselves, a chosen product goes to the main copy's retail sale for the patient; "K.K.İ" opens the same
// suggestions; "LabaSaba" shows the round's notes.
void TestSgkAktarim::oneriVeLabaSaba()
{
  try {
    const THookRegistration oneriPenceresi =
        TWindowRegistry::Instance().Install(QStringLiteral("TFVademecumStokOneri"), PencereFabrikasi<TOneriPenceresi>());
    const THookRegistration labaSabaPenceresi =
        TWindowRegistry::Instance().Install(QStringLiteral("TFVademecumLabaSaba"), PencereFabrikasi<TLabaSabaPenceresi>());
    // Each request is kept together with its reply function, so the test decides when the answer
    // comes and can look at the request first.
    QList<QPair<UrunOneri::TReceteIstegi, UrunOneri::TReceteCevapla>> istekler;
    const THookRegistration istek = UrunOneri::ReceteIstek.Install(
        [&istekler](const UrunOneri::TReceteIstegi &aIstek, UrunOneri::TReceteCevapla aCevapla) { istekler.append({aIstek, std::move(aCevapla)}); });
    QList<QPair<int, QString>> perakende;
    // Takes the place of the main copy's retail sale: the patient's id is in Param1 and the
    // product in Data.
    const THookRegistration perakendeMesaji = TMedulaServer::SetHandler(
        ApplicationConsts::midLoadPerakende, [&perakende](const TMessagePacket &p) { perakende << qMakePair(p.Param1, p.Data); });
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5ONERI"),
                              Sayfa(ReceteSayfasi(QStringLiteral("5ONERI"), KayitMesaji(QStringLiteral("5ONERI")), false, 1,
                                                  QStringLiteral("12345678908"), QStringLiteral("selin"))));
    TOneriPenceresi::Acilislar.clear();
    TLabaSabaPenceresi::Kurallar.clear();
    TMedulaServer pipe;
    pipe.SetActive(true);
    QVERIFY(pipe.Active());
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    TOneriDugmeleri *o = f->OneriDugmeleri();
    QVERIFY(!o->btnVademecumOneri()->isEnabled() && !o->btnKurumIskontosu()->isEnabled() && !o->btnVademecumLabaSaba()->isEnabled());
    // With the suggestion buttons the side panel still fits a 1024-pixel screen.
    QVERIFY2(f->minimumSizeHint().width() <= 1024, qPrintable(QString::number(f->minimumSizeHint().width())));
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5ONERI"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5ONERI'")), 1, 20000);
    // Checked as soon as the row is seen, so the request must go out with the save; a size of 2
    // would mean the prescription was asked twice.
    QCOMPARE(istekler.size(), 1);
    QCOMPARE(istekler.at(0).first.Ilaclar.size(), 1);
    QCOMPARE(istekler.at(0).first.Ilaclar.at(0).Barkod, QStringLiteral("8699000000011"));
    const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
    const int hasta = d.Sayac(QStringLiteral("SELECT CARI_ID FROM HASTA WHERE TC_KIMLIK_NO = '12345678908'"));
    QVERIFY(hasta > 0);

    UrunOneri::TReceteCevabi cevap;
    UrunOneri::TOneri oneri;
    oneri.UrunAdi = QStringLiteral("ÖNERİLEN");
    oneri.Barkod = QStringLiteral("8699000000011");
    cevap.Oneriler << oneri;
    UrunOneri::TLabaSaba not1;
    not1.Bilgi = QStringLiteral("LABA notu");
    cevap.LabaSabaNotlari << not1;
    TOneriPenceresi::Secilen = stok;
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Vademecum Ürün Öneri"), [](QWidget *w) { w->close(); });
        // Calling the kept function plays the service's reply. It happens inside this block
        // because the suggestions open without a click, and the answer for that window must be in
        // place.
        istekler.at(0).second(cevap);
        QVERIFY(c.waitAllAnswered());
    }
    QCOMPARE(TOneriPenceresi::Acilislar, QList<QStringList>{QStringList{QStringLiteral("ÖNERİLEN")}});
    // The name is PORTAL İLACI and not ÖNERİLEN, so it belongs to the chosen stock id and is not
    // taken from the suggestion's text.
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Perakende Satışa Aktarıldı.")),
             QStringList{QStringLiteral("Perakende Satışa Aktarıldı.|PORTAL İLACI")});
    QTRY_COMPARE_WITH_TIMEOUT(perakende.size(), 1, 10000);
    QCOMPARE(perakende.at(0), qMakePair(hasta, QStringLiteral("8699000000011=1")));

    // "K.K.İ": the same suggestions; closed without a choice, nothing goes to the retail sale.
    QVERIFY(o->btnKurumIskontosu()->isEnabled());
    // The window now answers 8 without a product, the case of closing it without a choice.
    TOneriPenceresi::Secilen = -1;
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Vademecum Ürün Öneri"), [](QWidget *w) { w->close(); });
        QTest::mouseClick(o->btnKurumIskontosu(), Qt::LeftButton);
        QVERIFY(c.waitAllAnswered());
    }
    // The second opening came from the stored answer: no new request was replied to in between.
    QCOMPARE(TOneriPenceresi::Acilislar.size(), 2);
    QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Perakende Satışa Aktarıldı.")).size(), 1);

    // "LabaSaba" shows the notes of the round.
    QVERIFY(o->btnVademecumLabaSaba()->isEnabled());
    QTest::mouseClick(o->btnVademecumLabaSaba(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(TLabaSabaPenceresi::Kurallar, QStringList{QStringLiteral("LABA notu")}, 5000);
    QCOMPARE(perakende.size(), 1);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The "VD" button of a drug row asks the drug-information report with the row's barcode and the
// prescription's diagnoses: a link opens the report page; no link is said; a failure is shown and opens nothing.
void TestSgkAktarim::ilacRaporu_data()
{
    // Column names and types must match the QFETCH lines of ilacRaporu exactly. The first three
    // columns make up the service's answer, the last three are the expected windows, messages and
    // notifications; each row expects just one of these.
    QTest::addColumn<bool>("basarili");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QStringList>("pencereler");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<QStringList>("bildirimler");
    QTest::newRow("a link") << true << QStringLiteral("https://rapor.example/7") << QString()
                            << QStringList{QStringLiteral("https://rapor.example/7|rapor")} << QStringList() << QStringList();
    QTest::newRow("no link") << true << QString() << QString() << QStringList() << QStringList()
                             << QStringList{QStringLiteral("Vademecum|Vademecumdan Rapor URL si gelmedi")};
    QTest::newRow("not known to the service") << false << QString() << QStringLiteral("Ürün Vademecumda bulunamadı.") << QStringList()
                                              << QStringList{QStringLiteral("Uyarı Vademecum|Ürün Vademecumda bulunamadı.")} << QStringList();
}

void TestSgkAktarim::ilacRaporu()
{
  try {
    QFETCH(bool, basarili);
    QFETCH(QString, url);
    QFETCH(QString, hata);
    QFETCH(QStringList, pencereler);
    // This local list hides the list of pipe messages of the same name that tahsilatVeBorcIlac
    // uses.
    QFETCH(QStringList, mesajlar);
    QFETCH(QStringList, bildirimler);
    const THookRegistration pencere =
        TWindowRegistry::Instance().Install(QStringLiteral("TFVademecumIlacBilgi"), PencereFabrikasi<TIlacBilgiPenceresi>());
    QStringList sorulan;
    // Unlike the suggestions, this hook returns its answer directly. It records the question as
    // barcode, a bar, then the diagnoses joined by commas.
    const THookRegistration sorgu = IlacBilgisi::RaporSorgu.Install(
        [&](const QString &aBarkod, const QStringList &aTeshisler) {
            sorulan << aBarkod + u'|' + aTeshisler.join(u',');
            IlacBilgisi::TRaporCevabi c;
            c.Basarili = basarili;
            c.Url = url;
            c.Hata = hata;
            return c;
        });
    TIlacBilgiPenceresi::Acilislar.clear();
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
    const QString vd = QStringLiteral("norvik_vademecum_rk_button_f:tbl1:0:tdsimg1");
    // The button is not part of the served page; the screen adds it after loading, so the test
    // waits until it is there. The 0 in the id is the drug's row.
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("!!document.getElementById('%1')").arg(vd)), QStringLiteral("true"), 10000);
    {
        // The report page opens modal.
        TDialogAnswers c;
        // Prepared only for the row with a link; otherwise waitAllAnswered would wait for a window
        // that must not open.
        if (!pencereler.isEmpty())
            c.expectWindow<QDialog>(QStringLiteral("Vademecum İlaç Bilgileri"), [](QWidget *w) { w->close(); });
        QVERIFY(Tikla(f, vd));
        QTRY_COMPARE_WITH_TIMEOUT(sorulan.size(), 1, 10000);
        QVERIFY(c.waitAllAnswered());
    }
    // Takes the part before the first bar, which is the barcode of the page's first drug row.
    QCOMPARE(sorulan.at(0).section(u'|', 0, 0), QStringLiteral("8699000000011"));
    QTRY_COMPARE_WITH_TIMEOUT(TIlacBilgiPenceresi::Acilislar, pencereler, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(etkilesim.Record->Texts(QStringLiteral("message")), mesajlar, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Vademecum")), bildirimler, 5000);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The "RK" button hands the row's barcode to the prescription-control program's file, alone and without a
// line break; a name the page changed into anything but a barcode is refused and reaches no file.
void TestSgkAktarim::receteKontrolProgrami()
{
  try {
    QTemporaryDir kok;
    QVERIFY(kok.isValid());
    // The test does not create this folder, so it is there only once the screen's own code has
    // made it.
    const QString klasor = kok.path() + QStringLiteral("/RKEOS");
    Tools::SaveLocalSettingAsString(QStringLiteral("ReceteKontrolProgramiKlasoru"), klasor);
    // Declared after the temporary folder, so it runs first and the setting no longer names the
    // folder when that is removed.
    const auto geri = qScopeGuard([this] {
        ep->ReceteKontrolProgramiKullan = false;
        Tools::SaveLocalSettingAsString(QStringLiteral("ReceteKontrolProgramiKlasoru"), QString());
    });
    // Switched on before the page loads, since the screen adds its row buttons to the page after
    // loading.
    ep->ReceteKontrolProgramiKullan = true;
    QCOMPARE(TFSGKAktarim::ReceteKontrolDosyasi(), klasor + QStringLiteral("/RKBarcode.txt"));
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=3KONTROL"))));
    const QString rk = QStringLiteral("norvik_rk_button_f:tbl2:0:tdsimg2");
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("!!document.getElementById('%1')").arg(rk)), QStringLiteral("true"), 10000);
    QFile dosya(TFSGKAktarim::ReceteKontrolDosyasi());
    QVERIFY(Tikla(f, rk));
    QTRY_VERIFY_WITH_TIMEOUT(dosya.exists(), 10000);
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even a line end after the barcode would fail.
    QCOMPARE(dosya.readAll(), QByteArray("8699000000011"));
    dosya.close();
    // The button's name is what carries the barcode to the screen. The new one holds a path out of
    // the folder and a line break; the doubled backslashes leave the escapes for the script to
    // read, and the closing "true" gives it a simple result.
    betik(f, QStringLiteral("document.getElementById('%1').name='../../disari\\r\\n1';true").arg(rk));
    QVERIFY(Tikla(f, rk));
    // The notification marks the end of the second click's handling, so the file is looked at only
    // after the refusal.
    QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Reçete Kontrol")).size(), 1, 10000);
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    // Still the first barcode: the refused name neither replaced nor extended the content.
    QCOMPARE(dosya.readAll(), QByteArray("8699000000011"));
    // Both folders are listed in full, so a file written under another name, in the target folder
    // or one level up, would show.
    QCOMPARE(QDir(kok.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("RKEOS")});
    QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("RKBarcode.txt")});
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

#include "sgkaktarim_yanpanel.moc"
