// The Medula screen's other windows and pages: the sale notice with the
// data-matrix memory, the usage label, the Medula copy's single window, the
// side buttons' windows, the used drugs from the continuation button, the
// data-matrix windows and the equivalent page's row limit.

#include "tests/sgk/web/tst_sgkaktarim.h"

#include "common/ToolsGS1.h"
#include "db/connection/DBConnection.h"
#include "prescription/ReceteService.h"
#include "sgk/KarekodHafizasi.h"
#include "sgk/MedulaYanIslemleri.h"
#include "stock/StokService.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Stands in for the usage-label window: it keeps the record and the number it was given.
class TTarifPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr TarifEtiketiPointer MEMBER FEtiket)
    Q_PROPERTY(QString PhoneNumber MEMBER FTelefon)
public:
    // Static, because the window itself may be gone by the time a test looks. The record is held
    // by value, one entry for each time the window is shown, and a test clears the list before it
    // starts.
    static inline QList<QPair<TTarifEtiketiDto, QString>> Acilislar;
    // The title is what the test's dialog answer looks for, so it must stay the same as the text
    // given to expectWindow.
    explicit TTarifPenceresi(QWidget *aOwner = nullptr) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Tarif")); }
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    // The pointer is read at show time and the record copied at once, as it belongs to the caller.
    // The property must hold a valid address by then; the initial 0 would be dereferenced
    // otherwise.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        Acilislar << qMakePair(*reinterpret_cast<const TTarifEtiketiDto *>(FEtiket), FTelefon);
    }

private:
    quintptr FEtiket = 0;
    QString FTelefon;
};

// Stands in for the patient list as a selector: it picks Secilen at once.
class THastaSecPenceresi : public TFRepoSecim {
    Q_OBJECT
public:
    // The id handed back as the selected patient. It is read when the window answers, so a test
    // sets it before clicking the button that opens the list.
    static inline int Secilen = 0;
    static inline int Acilis = 0;
    explicit THastaSecPenceresi(QWidget *aOwner = nullptr) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        ++Acilis;
        // The answer waits for the next turn of the event loop, so showEvent can finish first.
        // Passing this as the context cancels the call if the window is destroyed before then. The
        // modal result comes last, when the selection and its code are already in place.
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << Secilen;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

// Stands in for the used-drug window: it keeps what it was given, hands
// back Ilaclar (when Cevap is 1) and answers Cevap.
class TKullanilanIlaclarPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString TCKimlik MEMBER FTc)
    Q_PROPERTY(quintptr UrunListPointer MEMBER FListe)
    Q_PROPERTY(quintptr ProfilPointer MEMBER FProfil)
    Q_PROPERTY(QString MedulaAdresi MEMBER FAdres)
public:
    static inline QList<QVariantList> Acilislar; // identity number, profile, address
    // What the user is taken to have chosen. The list is copied into the caller's own, so a test
    // fills it before the window opens.
    static inline QList<TSGKIlacDto> Ilaclar;
    // 1 accepts the choice; the cancelling row of the test uses 2. Static values outlive a data
    // row, so the test sets this one anew each time.
    static inline int Cevap = 1;
    explicit TKullanilanIlaclarPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Kullanılan İlaçlar"));
    }

protected:
    // The result is prepared while the window appears, but the window stays open until the test
    // closes it. That way the caller really waits on it.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << QVariantList{FTc, FProfil, FAdres};
        // The list is written through the address the caller passed in, so it has to be alive
        // while the window is open. On any other answer the caller's list stays as it was.
        if (Cevap == 1)
            *reinterpret_cast<QList<TSGKIlacDto> *>(FListe) = Ilaclar;
        FormResult()->SetResult(Cevap);
        FormResult()->SetValue(QStringLiteral("TCKimlik"), FTc);
    }

private:
    QString FTc;
    quintptr FListe = 0;
    quintptr FProfil = 0;
    QString FAdres;
};

// Stands in for the data-matrix memory window of a prescription: answers OK with Secilen.
class TKarekodHafizasiPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int ReceteId MEMBER FRecete)
public:
    // The prescription ids the window was opened with, in order. Comparing the whole list also
    // proves that it was opened only once.
    static inline QList<int> Acilislar;
    static inline QString Secilen;
    explicit TKarekodHafizasiPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Karekod Hafızası"));
    }

protected:
    // The answer is set as soon as the window is shown, so the test only has to close it. No
    // deferred call is needed, since nothing here ends the window.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << FRecete;
        FormResult()->SetResult(FormResultCode::Ok);
        FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), Secilen);
    }

private:
    int FRecete = 0;
};

// Stands in for the data-matrix operations window of one product: answers 1 with Secilen, added to the list.
class TKarekodIslemleriPenceresi : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int StokId MEMBER FStok)
    Q_PROPERTY(QString KarekodListStr MEMBER FKutu)
public:
    // Holds the box's text as it was at opening, which lets the test show that the second window
    // sees the codes the first one added.
    static inline QList<QVariantList> Acilislar; // product id, the box's text
    static inline QString Secilen;
    explicit TKarekodIslemleriPenceresi(QWidget *aOwner = nullptr) : TFRepoInput(aOwner)
    {
        setWindowTitle(QStringLiteral("Karekod İşlemleri"));
    }

protected:
    // Besides the codes, the result carries the flag "btnListeyeEkle". It asks for the codes to be
    // added to the box, and karekodPencereleri works out its expected text with the matching
    // argument set to true.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        Acilislar << QVariantList{FStok, FKutu};
        FormResult()->SetResult(1);
        FormResult()->SetValue(QStringLiteral("SelectedKarekodStr"), Secilen);
        FormResult()->SetValue(QStringLiteral("btnListeyeEkle"), true);
    }

private:
    int FStok = 0;
    QString FKutu;
};

// Medula's equivalent-selection page: the prescribed drug, aVerilen drugs
// that may be given instead, and the prescription's drug rows.
QString EsdegerSecimSayfasi(int aVerilen)
{
    QString verilen;
    // Barcodes follow the row: row 0 is 8690000020000 and row 1 is 8690000020001. The row limit
    // test relies on this to tell which tick was read.
    for (int r = 0; r < aVerilen; ++r)
        verilen += QStringLiteral("<tr><td><input type='checkbox' id='f:tableExHastayaVerilenIlacList:%1:checkbox3'></td>"
                                  "<td>86900000%2</td></tr>")
                       .arg(r)
                       .arg(20000 + r);
    // The headings stand in tables of their own, so the table of drugs to give has exactly
    // aVerilen rows. That makes 99 and 100 exact values on the two sides of the limit.
    return QStringLiteral("<form id='f'><h2>Eşdeğer Seçimi</h2><table><tr><td></td><td>Barkod</td></tr></table>"
                          "<table><tr><td><input type='checkbox' id='f:tableExRecetedeYazilanIlacList:0:checkbox6'></td>"
                          "<td>8690000000301</td></tr></table><table><tr><td></td><td>Barkod</td></tr></table><table>%1</table>"
                          "<table><tr><td></td><td>Barkod</td></tr><tr><td><input type='checkbox' id='f:tbl1:1:checkbox7'></td>"
                          "<td>X</td></tr></table><input type='button' id='f:buttonEsdegerSecimTamam' value='Tamam'></form>")
        .arg(verilen);
}

// Line breaks as a text box's value keeps them.
QString satirSonlari(QString aMetin)
{
    // The pair has to go first: "A\r\nB" becomes "A\nB". With single carriage returns replaced
    // first, the same text would get two line breaks. The argument is a copy, so the caller's text
    // is not changed.
    return aMetin.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}
} // namespace

// Medula's sale notification on the data-matrix page keeps the box's codes, as they were at the click, in the
// local prescription's data-matrix memory (after a line break), without saving the prescription; the ITS sale
// that follows keeps them.
void TestSgkAktarim::satisBildirimiKarekodHafizasi()
{
  // Exceptions are turned into a test failure here, as one that escaped a Qt slot would take the
  // whole test program down.
  try {
    CannedServer &s = https->server();
    s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6HAFIZA"),
                Sayfa(ReceteSayfasi(QStringLiteral("6HAFIZA"), KayitMesaji(QStringLiteral("6HAFIZA")), false, 1,
                                    QStringLiteral("12345678909"), QStringLiteral("derya"))));
    const QString kutu = QStringLiteral("<textarea id='form1:textarea1' name='form1:textarea1'>%1</textarea>");
    // The button's own handler empties the box and then leaves the page. The codes therefore exist
    // only at the moment of the click, and a screen that read the box afterwards would find
    // nothing.
    s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?bildir=1"),
                Sayfa(QStringLiteral("<h3>Karekod İşlemleri</h3><form id='form1'>") + kutu.arg(QString())
                      + QStringLiteral("<input type='button' id='form1:buttonSatisBildirimi' value='Satış Bildirimi' "
                                       "onclick=\"document.getElementById('form1:textarea1').value='';"
                                       "location.href='/medula/eczane/KarekodIslem.jsp?bildirildi=1'\">"
                                       "<input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>"
                                       "<input type='button' id='form1:buttonGeriDon' value='Geri Dön'></form>")));
    // The two codes differ only in their serial, HF1 and HF2, so the checks below can tell both
    // their presence and their order. Character 29 is the group separator used between GS1 fields.
    const QString kod1 = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("HF1"), QStringLiteral("P1"),
                                               QStringLiteral("270531"), QString(QChar(29)));
    const QString kod2 = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("HF2"), QStringLiteral("P1"),
                                               QStringLiteral("270531"), QString(QChar(29)));
    // The page after the notification shows both codes in its box again. The later checks prove
    // that this second sight of them does not add them to the memory a second time.
    s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?bildirildi=1"),
                Sayfa(QStringLiteral("<h3>Karekod İşlemleri</h3><form id='form1'><b>Satış Bildirimi Yapıldı</b>")
                      + kutu.arg(kod1 + u'\n' + kod2) + QStringLiteral("</form>")));
    // Created before the screen, so messages raised while it opens and loads are recorded too.
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, s.url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=6HAFIZA"))));
    // Capture runs on after the page has loaded, so the row is awaited before its id is read on
    // the next line.
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '6HAFIZA'")), 1, 20000);
    const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '6HAFIZA'"));
    // The column holds bytes, which are decoded as UTF-8 text here. A null is read as empty, so a
    // prescription without any memory compares equal to an empty string.
    const auto hafiza = [this, id] {
        return d.Value(QStringLiteral("SELECT convert_from(coalesce(KAREKOD_HAFIZASI, ''::bytea), 'UTF8') FROM RECETE WHERE STOK_FIS_ID = $1"), {id})
            .toString();
    };
    // The version sits on STOK_FIS, the row that shares its id with the prescription. A rise shows
    // that the write also marked the record as changed.
    const auto surum = [this, id] { return d.Sayac(QStringLiteral("SELECT ROW_VERSION FROM STOK_FIS WHERE ID = $1"), {id}); };
    QCOMPARE(hafiza(), QString());
    // Returns a bool because the QVERIFY macros return from the function they stand in, which
    // would here be the lambda. The codes are packed into a one-element JSON array and the outer
    // brackets cut off: ["a\nb"] leaves "a\nb", a quoted script string with line breaks and the
    // separator character escaped.
    const auto bildir = [&](const QString &aKodlar) {
        if (!Yukle(f, s.url(QStringLiteral("/medula/eczane/KarekodIslem.jsp?bildir=1"))) || f->ActivePage() != mstKarekod)
            return false;
        // What the pharmacist scanned into the box.
        betik(f, QStringLiteral("document.getElementById('form1:textarea1').value=%1;true")
                     .arg(QString::fromUtf8(QJsonDocument(QJsonArray{aKodlar}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
        // The count of handled pages is taken before the click, so Bekle waits for the page that
        // follows and is not satisfied by the one already shown.
        const int once = f->IslenenSayfa();
        return Tikla(f, QStringLiteral("form1:buttonSatisBildirimi")) && Bekle(f, once);
    };
    const int ilkSurum = surum();
    // The blank line and the trailing break are there on purpose: the memory must come out as the
    // two codes with one CR LF between them.
    QVERIFY(bildir(kod1 + QStringLiteral("\n\n") + kod2 + u'\n'));
    QTRY_COMPARE_WITH_TIMEOUT(hafiza(), kod1 + QStringLiteral("\r\n") + kod2, 10000);
    QVERIFY(surum() > ilkSurum);
    // This notification marks that the step after the sale has run. Only then does it mean
    // something to check that the memory is still the same.
    QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Seri Bilgileri")).size(), 1, 10000);
    QCOMPARE(hafiza(), kod1 + QStringLiteral("\r\n") + kod2);
    // A second notification appends after a line break.
    QVERIFY(bildir(QStringLiteral("  ") + kod1 + QStringLiteral("  ")));
    // The spaces around the code are dropped, and a code that is already in the memory is added
    // again: the result is HF1, HF2, HF1.
    QTRY_COMPARE_WITH_TIMEOUT(hafiza(), kod1 + QStringLiteral("\r\n") + kod2 + QStringLiteral("\r\n") + kod1, 10000);
    QVERIFY(Bildirimler(etkilesim, QStringLiteral("Karekod Hafızası")).isEmpty());

    // The service call alone: no prescription, or nothing to add, changes nothing.
    TReceteService servis;
    // The id is moved far beyond the saved one so that no prescription matches. Both refused calls
    // return false, and the last comparison shows that the stored text was not touched.
    QVERIFY(!servis.KarekodHafizasinaEkle(id + 100000, kod1));
    QVERIFY(!servis.KarekodHafizasinaEkle(id, QStringLiteral(" \r\n \n")));
    QCOMPARE(hafiza(), kod1 + QStringLiteral("\r\n") + kod2 + QStringLiteral("\r\n") + kod1);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The usage labels: each drug with its product's usage text and ids, ticked; a drug without a barcode has no product.
void TestSgkAktarim::tarifEtiketi()
{
  try {
    const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
    // Gives the product values that could not come from the prescription, so finding them in the
    // label proves that the product was looked up. They are cleared again at the end, as the
    // product is shared with other tests.
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE STOK SET TARIF_ACIKLAMA = 'Tok karnına', VADEMECUM_ID = 4711 WHERE ID = $1"), {stok});
    TReceteDto r;
    r.HastaIsmi = QStringLiteral("GÜLŞEN ÖZTÜRK");
    r.DrIsmi = QStringLiteral("MEHMET ŞAHİN");
    r.AlisTarihi = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
    // The first drug can be found by its barcode. The second has just a name, which must not be
    // enough to find a product.
    TReceteIlacItemDto a, b;
    a.Barkod = QStringLiteral("8699000000011");
    a.Adi = QStringLiteral("PORTAL İLACI");
    a.KullanimMiktar = 2;
    a.KullanimDozu = 1;
    a.PeriyotGun = 1;
    a.Periyot = QStringLiteral("Günde");
    b.Adi = QStringLiteral("BARKODSUZ");
    r.IlacItems << a << b;
    TStokService stoklar;
    const TTarifEtiketiDto e = TMedulaYanIslemleri::TarifEtiketi(r, stoklar);
    QCOMPARE(e.HastaAdSoyad, QStringLiteral("GÜLŞEN ÖZTÜRK"));
    QCOMPARE(e.DoktorAdSoyad, QStringLiteral("MEHMET ŞAHİN"));
    QCOMPARE(int(e.IlacList.size()), 2);
    QVERIFY(e.IlacList.at(0).Selected);
    QCOMPARE(e.IlacList.at(0).StokId, stok);
    QCOMPARE(e.IlacList.at(0).VademecumStokId, 4711);
    QCOMPARE(e.IlacList.at(0).Aciklama, QStringLiteral("Tok karnına"));
    // The repeat count comes from KullanimMiktar, the one usage figure set to 2; the dose and the
    // period are 1, so a mixed-up field would show.
    QCOMPARE(e.IlacList.at(0).Tekrar, 2.0);
    QCOMPARE(e.IlacList.at(0).AlisTarih, r.AlisTarihi);
    // A drug without a product still gets its label row, with id 0 and an empty text, and does not
    // stop the others.
    QCOMPARE(e.IlacList.at(1).StokId, 0);
    QVERIFY(e.IlacList.at(1).Aciklama.isEmpty());
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE STOK SET TARIF_ACIKLAMA = '', VADEMECUM_ID = 0 WHERE ID = $1"), {stok});
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The Medula-mode copy's start: the screen is the copy's only window,
// maximised, on the Medula address; a pop-up page opens another screen
// 50 px to the right whose closing leaves the copy running; closing the
// screen closes the hidden main window, which ends the copy.
void TestSgkAktarim::medulaKopyasininTekPenceresi()
{
  try {
    TRecordedInteraction etkilesim;
    // The link has a fixed size as a block, which gives the click a definite area, and its target
    // asks the browser for a new window.
    http->server().setAnswer(QStringLiteral("/medula/eczane/Acilir.jsp"),
                             Sayfa(QStringLiteral("<a id='acilir' href='/medula/eczane/ReceteIslem.jsp' target='_blank' "
                                                  "style='display:block;width:300px;height:40px'>Reçete Girişi</a>")));
    const QString eski = ep->MedulaWeb1;
    // The settings object is shared, so the old address is put back by a guard. It also runs when
    // a failed check leaves the function early.
    const auto geri = qScopeGuard([&] { ep->MedulaWeb1 = eski; });
    ep->MedulaWeb1 = http->server().url(QStringLiteral("/medula/eczane/Acilir.jsp"));
    // Plays the hidden main window and counts its close events. It is a local declared before the
    // screen and is not the screen's parent, so it is still alive when the screen closes it.
    struct TGizliAna : QWidget {
        int Kapanis = 0;
        void closeEvent(QCloseEvent *aEvent) override
        {
            ++Kapanis;
            QWidget::closeEvent(aEvent);
        }
    } ana;
    // Looks at visible top-level windows only, since hidden ones such as the main window also
    // belong to the application's list.
    const auto gorunenler = [] {
        QList<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                r << w;
        return r;
    };
    // The later comparisons count windows, so one left open by an earlier test would falsify them.
    QVERIFY(gorunenler().isEmpty());
    // A guarded pointer, because the screen deletes itself after closing. It turns null then,
    // which is what the waits below look for.
    QPointer<TFSGKAktarim> f = TFSGKAktarim::MedulaKopyasindaAc(&ana);
    QVERIFY(f);
    QVERIFY(!f->parentWidget());
    QVERIFY(f->windowState() & Qt::WindowMaximized);
    QCOMPARE(gorunenler(), QList<QWidget *>{f.data()});
    QVERIFY(!ana.isVisible());
    // A handled page alone is not enough: the driver must also be idle before the link is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(f->IslenenSayfa() > 0 && !f->Surucu()->IsRunning(), 20000);
    QCOMPARE(f->Web()->url().path(), QStringLiteral("/medula/eczane/Acilir.jsp"));

    QVERIFY(Tikla(f, QStringLiteral("acilir")));
    QPointer<TFSGKAktarim> acilir;
    QTRY_VERIFY_WITH_TIMEOUT(gorunenler().size() == 2, 10000);
    // The new screen is found as the visible window that is not the first one. Should it be of
    // another class, the cast gives null and the next check fails.
    for (QWidget *w : gorunenler())
        if (w != f)
            acilir = qobject_cast<TFSGKAktarim *>(w);
    QVERIFY(acilir);
    QCOMPARE(acilir->frameGeometry().left(), f->frameGeometry().left() + 50);
    QTRY_COMPARE_WITH_TIMEOUT(acilir->Web()->url().path(), QStringLiteral("/medula/eczane/ReceteIslem.jsp"), 20000);
    acilir->close();
    QTRY_VERIFY_WITH_TIMEOUT(!acilir, 10000);
    // Checked after the pop-up is really gone, so a late close of the main window would be
    // noticed. Only the first screen may end the copy.
    QCOMPARE(ana.Kapanis, 0);
    QVERIFY(f && f->isVisible());
    f->close();
    QTRY_VERIFY_WITH_TIMEOUT(!f, 10000);
    QCOMPARE(ana.Kapanis, 1);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The side buttons on a captured prescription, pressed with the mouse:
// "İlaç Tarif Yazdır" hands the usage-label window the drugs and the
// patient's mobile number; "Vademecum Etkileşim" the ids of the drugs'
// products; "Raporlar" the captured prescription, non-modally; "Hasta TC."
// writes the chosen patient's number into "f:t18" and the phone box,
// "Teslim TC. - F9" only into "f:text37".
void TestSgkAktarim::yanDugmePencereleri()
{
  try {
    // The barcode is the one ReceteSayfasi works out for its second row. Without this product the
    // second drug would have no id to pass on.
    const int ikinciUrun = d.Urun(QStringLiteral("8699000010001"), QStringLiteral("İKİNCİ İLAÇ"), d.grup);
    const int ilkUrun = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5YANDGM"),
                              Sayfa(ReceteSayfasi(QStringLiteral("5YANDGM"), KayitMesaji(QStringLiteral("5YANDGM")), false, 2,
                                                  QStringLiteral("12345678908"), QStringLiteral("sevgi"))));
    // Both lists are declared before the hooks that write to them by reference. Locals are
    // destroyed in reverse order, so the lists outlive the hooks.
    QList<QList<int>> etkilesimler;
    QList<TReceteDto> raporlar;
    const THookRegistration tarif = PencereKaydet<TTarifPenceresi>(QStringLiteral("TFUrunTarif"));
    const THookRegistration hastaSec = PencereKaydet<THastaSecPenceresi>(QStringLiteral("TFHastaSec"));
    // Instead of a window this hook gives back null and just notes its parameters. The id list is
    // copied while the call runs, as the address in the parameter belongs to the caller.
    const THookRegistration vademecum = TWindowRegistry::Instance().Install(
        QStringLiteral("TFVademecumEtkilesim"), [&](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
            for (const auto &[ad, deger] : aParametreler)
                if (ad == QLatin1String("SelectedStokIdListPointer"))
                    etkilesimler << *reinterpret_cast<const QList<int> *>(deger.value<quintptr>());
            return nullptr;
        });
    // Works like the hook above, but copies the whole prescription record, so the checks can still
    // read it after the screen has moved on.
    const THookRegistration rapor = TWindowRegistry::Instance().Install(
        QStringLiteral("TFSGKRaporluIlacKontrol"), [&](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
            for (const auto &[ad, deger] : aParametreler)
                if (ad == QLatin1String("ReceteBilgiDTO"))
                    raporlar << *reinterpret_cast<const TReceteDto *>(deger.value<quintptr>());
            return nullptr;
        });
    TTarifPenceresi::Acilislar.clear();
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5YANDGM"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5YANDGM'")), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
    // The number is added after the capture because the update needs the patient's row to exist.
    // Brackets and a dash are used so that the formatting has to be dealt with.
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE HASTA SET GSM = '(532) 111-2233' WHERE TC_KIMLIK_NO = '12345678908'"));
    // The prescription's page shown again: read afresh, the saved one found.
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=5YANDGM"),
                              Sayfa(ReceteSayfasi(QStringLiteral("5YANDGM"), QString(), false, 2, QStringLiteral("12345678908"),
                                                  QStringLiteral("sevgi"))
                                        .replace(QStringLiteral("</form>"),
                                                 QStringLiteral("Teslim Alan <input id='f:text37' name='f:text37'></form>"))));
    // This address has no confirmation message, and its page has the receiver field "f:text37"
    // that ReceteSayfasi lacks. It is put in just before the form's closing tag.
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem2.jsp?goster=5YANDGM"))));
    QCOMPARE(f->ReceteDto().IlacItems.size(), 2);

    {
        // The answer is set up before the click, as a modal window keeps the click from returning
        // until it is closed.
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Tarif"), [](QWidget *w) { w->close(); });
        QTest::mouseClick(f->YanDugme(QStringLiteral("btnTarifYazdir")), Qt::LeftButton);
        QVERIFY(c.waitAllAnswered());
    }
    QCOMPARE(TTarifPenceresi::Acilislar.size(), 1);
    const TTarifEtiketiDto &e = TTarifPenceresi::Acilislar.at(0).first;
    // Stops before the last letter on purpose. In Turkish "sevgi" is written "SEVGİ" in capitals,
    // and a plain case-blind comparison does not treat "İ" and "i" as equal.
    QVERIFY2(e.HastaAdSoyad.startsWith(QStringLiteral("sevg"), Qt::CaseInsensitive), qPrintable(e.HastaAdSoyad));
    QCOMPARE(int(e.IlacList.size()), 2);
    QCOMPARE(e.IlacList.at(0).StokId, ilkUrun);
    QCOMPARE(e.IlacList.at(1).StokId, ikinciUrun);
    QVERIFY(!TTarifPenceresi::Acilislar.at(0).second.isEmpty());
    // Only the digits are compared, and only at the end: "(532) 111-2233" gives 5321112233, and a
    // leading zero or country code would be accepted.
    QVERIFY2(QString(TTarifPenceresi::Acilislar.at(0).second).remove(QRegularExpression(QStringLiteral("\\D"))).endsWith(QStringLiteral("5321112233")),
             qPrintable(TTarifPenceresi::Acilislar.at(0).second));

    QPushButton *etkilesimDugmesi = f->YanDugme(QStringLiteral("btnVademecumEtkilesim"));
    QVERIFY(etkilesimDugmesi->isEnabled());
    QTest::mouseClick(etkilesimDugmesi, Qt::LeftButton);
    // The whole nested list is compared, which covers three things at once: one call, both
    // products, and the order of the drug rows.
    QCOMPARE(etkilesimler, (QList<QList<int>>{{ilkUrun, ikinciUrun}}));

    QTest::mouseClick(f->YanDugme(QStringLiteral("btnRaporlar")), Qt::LeftButton);
    QCOMPARE(raporlar.size(), 1);
    QCOMPARE(raporlar.at(0).IslemNo, QStringLiteral("5YANDGM"));
    QCOMPARE(raporlar.at(0).IlacItems.size(), 2);

    // Another patient chosen from the list goes into the page's patient field and the phone box.
    const int baska = d.Hasta(QStringLiteral("SEÇİLEN"));
    // The new patient gets a number and a phone unlike those of the prescription, so a value left
    // over from before cannot pass for the chosen one.
    TDBConnection::GetInstance().Connection()->Execute(
        QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '12345670001', GSM = '(544) 999-8877' WHERE CARI_ID = ?"), {baska});
    THastaSecPenceresi::Secilen = baska;
    THastaSecPenceresi::Acilis = 0;
    QTest::mouseClick(f->YanDugme(QStringLiteral("btnHastaTC")), Qt::LeftButton);
    // Compared without waiting: the list opens and answers while the click is still being handled.
    // The page field below is filled by a script and has to be awaited.
    QCOMPARE(THastaSecPenceresi::Acilis, 1);
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('f:t18').value")), QStringLiteral("12345670001"), 10000);
    QCOMPARE(f->edtHastaTel()->text().remove(QRegularExpression(QStringLiteral("\\D"))).right(10), QStringLiteral("5449998877"));
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:text37').value||''")), QString());
    // The receiver's button writes the receiver field only.
    const QString telefon = f->edtHastaTel()->text();
    // The patient field is set back to the old number first. If the receiver's button wrote there
    // as well, it would change again and the check below would fail.
    betik(f, QStringLiteral("document.getElementById('f:t18').value='12345678908';true"));
    QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
    QTest::mouseClick(f->YanDugme(QStringLiteral("btnTeslimTc")), Qt::LeftButton);
    // The counter was not reset after the first button, so 2 means one more opening.
    QCOMPARE(THastaSecPenceresi::Acilis, 2);
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('f:text37').value")), QStringLiteral("12345670001"), 10000);
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t18').value")), QStringLiteral("12345678908"));
    QCOMPARE(f->edtHastaTel()->text(), telefon);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The continuation buttons of the e-prescription query page, clicked with
// the mouse: the used-drug window opens modally with the typed identity
// number, the screen's profile and the Medula address; the drugs chosen
// there become the continuation (or natural-disaster) prescription; a
// cancelled window builds nothing; without a number it says so and opens nothing.
void TestSgkAktarim::devamDugmesindenKullanilanIlaclara_data()
{
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<int>("cevap");
    QTest::addColumn<QString>("ozelDurum"); // empty: nothing built
    // The last column is the value expected in window.__ozelDurum. Both codes are options in the
    // menu of DevamReceteSayfasi, which could not be selected otherwise.
    QTest::newRow("continuation") << "form1:NorvikDevamRecetesi" << "12345678901" << 1 << "418";
    QTest::newRow("natural disaster") << "form1:NorvikDogalAfetRecetesi" << "12345678901" << 1 << "484";
    QTest::newRow("window cancelled") << "form1:NorvikDevamRecetesi" << "12345678901" << 2 << "";
    QTest::newRow("no identity number") << "form1:NorvikDevamRecetesi" << "" << 1 << "";
}

// Follows one click through three possible ends. Without a number it stops at a message, a
// cancelled window leaves the query page in place, and an accepted one runs on through the start
// page to the filled-in prescription. The two early returns end the first two cases.
void TestSgkAktarim::devamDugmesindenKullanilanIlaclara()
{
  try {
    QFETCH(QString, dugme);
    QFETCH(QString, tc);
    QFETCH(int, cevap);
    QFETCH(QString, ozelDurum);
    https->server().setAnswer(QStringLiteral("/medula/eczane/EReceteSorgu.jsp"),
                              Sayfa(QStringLiteral("<form id='form1'><h2>E-Reçete Sorgu</h2>T.C. Kimlik No "
                                                   "<input id='form1:textSmartDeger' name='form1:textSmartDeger' value='%1'>"
                                                   "<input type='button' id='form1:buttonSorgula' value='Sorgula'></form>")
                                        .arg(tc)));
    const THookRegistration kayit = PencereKaydet<TKullanilanIlaclarPenceresi>(QStringLiteral("TFSGKKullanilanIlaclar"));
    TKullanilanIlaclarPenceresi::Acilislar.clear();
    TKullanilanIlaclarPenceresi::Cevap = cevap;
    TKullanilanIlaclarPenceresi::Ilaclar.clear();
    // Seven drugs against the page's five rows: the run has to add two rows, which is the count
    // expected of window.__ilacEkle at the end.
    for (int i = 0; i < 7; ++i) {
        TSGKIlacDto l;
        l.Selected = true;
        l.UrunAdi = QStringLiteral("KULLANILAN %1").arg(i);
        l.Adet = 1;
        l.Periyot = QStringLiteral("Günde");
        l.KullanimAdet = QStringLiteral("2");
        l.Doz = QStringLiteral("1");
        TKullanilanIlaclarPenceresi::Ilaclar << l;
    }
    const QString eski = ep->MedulaWeb1;
    const auto geri = qScopeGuard([&] { ep->MedulaWeb1 = eski; });
    // This address has a double role: it is passed to the used-drug window, and the test compares
    // it there with what the window received.
    ep->MedulaWeb1 = https->server().url(QStringLiteral("/medula/anasayfa.jsp"));
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/EReceteSorgu.jsp"))));
    QCOMPARE(f->ActivePage(), mstEReceteSorgu);
    // The served markup has no such button, so finding it proves that the screen has added its own
    // buttons to the page before they are clicked.
    QCOMPARE(betik(f, QStringLiteral("!!document.getElementById('form1:NorvikDogalAfetRecetesi')")), QStringLiteral("true"));
    if (tc.isEmpty()) {
        QVERIFY(Tikla(f, dugme));
        // A recorded message is its title and its text joined by a bar. Comparing the complete
        // list also rules out a second message.
        QTRY_COMPARE_WITH_TIMEOUT(etkilesim.Record->Texts(QStringLiteral("message")),
                                  QStringList{QStringLiteral("Uyarı|TC Kimlik boş olamaz")}, 10000);
        QVERIFY(TKullanilanIlaclarPenceresi::Acilislar.isEmpty());
        QVERIFY(!f->DevamRecetesiSuruyor());
        return;
    }
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Kullanılan İlaçlar"), [](QWidget *w) { w->close(); });
        QVERIFY(Tikla(f, dugme));
        QVERIFY(c.waitAllAnswered());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
    QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.size(), 1);
    QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.at(0).at(0).toString(), tc);
    // The profile is compared as an address. Pages of one web profile share their cookies, so
    // being given this very object lets the window use the same login.
    QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.at(0).at(1).value<quintptr>(), quintptr(f->Web()->page()->profile()));
    QCOMPARE(TKullanilanIlaclarPenceresi::Acilislar.at(0).at(2).toString(), ep->MedulaWeb1);
    if (ozelDurum.isEmpty()) {
        QVERIFY(!f->DevamRecetesiSuruyor());
        QCOMPARE(f->Web()->url().path(), QStringLiteral("/medula/eczane/EReceteSorgu.jsp"));
        return;
    }
    // The long wait covers several page loads and a separate search for each of the seven drugs.
    QTRY_VERIFY_WITH_TIMEOUT(!f->DevamRecetesiSuruyor(), 60000);
    // The recorded notifications are printed on failure, so the log says what went wrong while the
    // prescription was being built.
    QVERIFY2(etkilesim.Record->Texts(QStringLiteral("notification")).isEmpty(),
             qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')));
    QCOMPARE(f->Web()->url().path(), QStringLiteral("/medula/eczane/DevamIlac.jsp"));
    // The script turns the counter into text, so it is compared with "2" and not with a number.
    QCOMPARE(betik(f, QStringLiteral("String(window.__ilacEkle)")), QStringLiteral("2"));
    QCOMPARE(betik(f, QStringLiteral("window.__aranan.join('|')")),
             QStringLiteral("KULLANILAN 0|KULLANILAN 1|KULLANILAN 2|KULLANILAN 3|KULLANILAN 4|KULLANILAN 5|KULLANILAN 6"));
    QCOMPARE(betik(f, QStringLiteral("window.__ozelDurum")), ozelDurum);
    // The page is served with 0 in this field, so the number found here must have been written by
    // the run.
    QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:t18').value")), tc);
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// The data-matrix page's modal windows, opened by clicks on the page:
// "Karekod Hafızası" opens the saved prescription's memory and puts the
// chosen codes before the box's text; a drug's name cell opens the
// operations window of its product with the box's text, whose answer is
// added to the box.
void TestSgkAktarim::karekodPencereleri()
{
  try {
    https->server().setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5KAREKOD"),
                              Sayfa(ReceteSayfasi(QStringLiteral("5KAREKOD"), KayitMesaji(QStringLiteral("5KAREKOD")), false, 1,
                                                  QStringLiteral("12345678910"), QStringLiteral("kader"))));
    const THookRegistration hafiza = PencereKaydet<TKarekodHafizasiPenceresi>(QStringLiteral("TFSGKKarekodHafizasi"));
    const THookRegistration islemler = PencereKaydet<TKarekodIslemleriPenceresi>(QStringLiteral("TFSGKKarekodIslemleri"));
    TKarekodHafizasiPenceresi::Acilislar.clear();
    TKarekodIslemleriPenceresi::Acilislar.clear();
    const QString onceki = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("ONCEKI1"), QStringLiteral("P1"),
                                                  QStringLiteral("270531"), QString(QChar(29)));
    const QString yeni = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("YENI1"), QStringLiteral("P1"),
                                               QStringLiteral("270531"), QString(QChar(29)));
    // The answers are built with the same helper class as the texts expected below, so the test
    // does not fix the separator between codes itself.
    TKarekodHafizasiPenceresi::Secilen = TKarekodHafizasi::SecilenlerMetni({onceki});
    TKarekodIslemleriPenceresi::Secilen = TKarekodHafizasi::SecilenlerMetni({yeni});
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=5KAREKOD"))));
    QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5KAREKOD'")), 1, 20000);
    // The memory window is opened with STOK_FIS_ID, the id a prescription shares with its stock
    // record, so that is the value to compare with.
    const int recete = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '5KAREKOD'"));
    const int stok = d.Sayac(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000000011'"));
    QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/KarekodIslem.jsp?sayim=1"))));
    QCOMPARE(f->ActivePage(), mstKarekod);
    const QString kutuDegeri = QStringLiteral("document.getElementById('form1:textarea1').value");
    const QString kutu0 = betik(f, kutuDegeri);
    // The box must hold something to begin with; on an empty one, putting codes before the text
    // and after it would look the same.
    QVERIFY(!kutu0.isEmpty());
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Karekod Hafızası"), [](QWidget *w) { w->close(); });
        QVERIFY(Tikla(f, QStringLiteral("form1:NorvikKarekodHafizasi")));
        QVERIFY(c.waitAllAnswered());
    }
    QCOMPARE(TKarekodHafizasiPenceresi::Acilislar, QList<int>{recete});
    // The expected text goes through satirSonlari because a browser gives back a text box's value
    // with bare line feeds, whatever was written into it.
    const QString kutu1 = satirSonlari(TKarekodHafizasi::OncekileriEkle(kutu0, TKarekodHafizasiPenceresi::Secilen));
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, kutuDegeri), kutu1, 10000);
    // Checks the order without the helper, which was also used to work out the expected text and
    // could not reveal its own mistake.
    QVERIFY(kutu1.startsWith(satirSonlari(onceki)));
    {
        TDialogAnswers c;
        c.expectWindow<QDialog>(QStringLiteral("Karekod İşlemleri"), [](QWidget *w) { w->close(); });
        QVERIFY(Tikla(f, QStringLiteral("f:tblIlacList:0:ts2")));
        QVERIFY(c.waitAllAnswered());
    }
    QCOMPARE(TKarekodIslemleriPenceresi::Acilislar.size(), 1);
    QCOMPARE(TKarekodIslemleriPenceresi::Acilislar.at(0).at(0).toInt(), stok);
    // The second window must get the box as the first one left it, so the comparison is with kutu1
    // and not with the text the page was loaded with.
    QCOMPARE(satirSonlari(TKarekodIslemleriPenceresi::Acilislar.at(0).at(1).toString()), kutu1);
    TStokService stoklar;
    // The expected text is worked out from kutu1, the product's id and a lookup from codes to
    // products. The final true stands for the flag the window returned under "btnListeyeEkle".
    const QString kutu2 = satirSonlari(TKarekodHafizasi::IslemSonucunuUygula(
        kutu1, stok, TKarekodHafizasi::UrunBulucu(stoklar), TKarekodIslemleriPenceresi::Secilen, true));
    QTRY_COMPARE_WITH_TIMEOUT(betik(f, kutuDegeri), kutu2, 10000);
    QVERIFY(kutu2.contains(yeni));
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

// Medula's equivalent page: with 100 rows in a list the choice is not
// read and the screen says so once; with 99 it is read and nothing is said.
void TestSgkAktarim::esdegerSayfasiSatirSiniri_data()
{
    QTest::addColumn<int>("satir");
    QTest::addColumn<bool>("cokUzun");
    QTest::newRow("100 rows") << 100 << true;
    QTest::newRow("99 rows") << 99 << false;
}

void TestSgkAktarim::esdegerSayfasiSatirSiniri()
{
  try {
    QFETCH(int, satir);
    QFETCH(bool, cokUzun);
    // The row count is part of the address, so the two data rows use different pages and neither
    // can be given the other's answer.
    const QString yol = QStringLiteral("/medula/eczane/Esdeger%1.jsp").arg(satir);
    https->server().setAnswer(yol, Sayfa(EsdegerSecimSayfasi(satir)));
    TRecordedInteraction etkilesim;
    TFSGKAktarim *f = Ac();
    QVERIFY(Yukle(f, https->server().url(yol)));
    QVERIFY(f->EsdegerSecimleri().isEmpty());
    // Two ticks serve both cases. On the long page they give the notice a second chance to appear,
    // though it may come only once; on the short one they show which tick counts.
    QVERIFY(Tikla(f, QStringLiteral("f:tableExHastayaVerilenIlacList:0:checkbox3")));
    QVERIFY(Tikla(f, QStringLiteral("f:tableExHastayaVerilenIlacList:1:checkbox3")));
    QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
    if (cokUzun) {
        QTRY_COMPARE_WITH_TIMEOUT(Bildirimler(etkilesim, QStringLiteral("Eşdeğer Seçimi")).size(), 1, 10000);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Eşdeğer Seçimi")).at(0).contains(QStringLiteral("99'dan fazla satır")));
        QVERIFY(f->EsdegerSecimleri().isEmpty());
    } else {
        // Key 0 is the prescribed drug in row 0. The value is 20000 + 1 behind the common prefix,
        // the barcode of the row ticked last, so the second tick has replaced the first.
        QTRY_COMPARE_WITH_TIMEOUT(f->EsdegerSecimleri().value(0), QStringLiteral("8690000020001"), 10000);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Eşdeğer Seçimi")).isEmpty());
    }
  } catch (const std::exception &e) { QFAIL(e.what()); }
}

#include "sgkaktarim_pencereler.moc"
