// The distribution list window headless on a real database: the types and
// both lists load, the pages set the buttons, a sent prescription ticked
// with Space is marked unsent keeping its type, the lines of the focused
// prescription show, nothing ticked is told, and "Hepsini İşaretle /
// Kaldır" follows the first row. "Tevziye Gönder" by keys and mouse against
// a stand-in of the chamber's service on 127.0.0.1 (https): 16 ticked are
// refused before anything is sent, 15 go under the type picked, the first
// refusal stops the rest. "  Yazdır" hands the shown page to its design.

#include "sgk/forms/FTevziListesi.h"
#include "sgk/forms/SgkPencereleri.h"
#include "sgk/web/FSGKAktarim.h"

#include "common/Hook.h"
#include "common/ToolsSettings.h"
#include "db/SeriBilgileriRaporu.h"
#include "select/FTevziTipSec.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/TestCertificate.h"

#include "data/Recete.h"
#include "data/TevziTipService.h"
#include "prescription/ReceteService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

using namespace kalmora::test;

namespace {

// The responder is registered under this path and the address setting is built from it, so the
// window and the local server meet at the same place.
const QString kYol = QStringLiteral("/18/rpc/tevzi.php");

// Wraps aIc in a SOAP envelope whose response element is named after aIslem. The content goes in
// as it is, without escaping, so it has to be well-formed XML already.
QByteArray cevap(const QByteArray &aIslem, const QByteArray &aIc)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body><ns1:"
           + aIslem + "Response>" + aIc + "</ns1:" + aIslem + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

} // namespace

// The slots share one database, and QtTest runs them in the order they are declared. That order
// matters: pencere counts exactly two unsent and one sent prescription, so it must come before
// tevziyeGonder adds nineteen more, while yazdir relies on the sent rows tevziyeGonder leaves
// behind. A new slot that inserts prescriptions belongs after pencere, or its counts change.
class TestTevziListesiPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    // Id of the one medicine created in initTestCase; Recete puts it on each line it adds.
    int m_stok = 0;
    // Started in tevziyeGonder and kept as a member, because the address setting written there
    // still points to it while the later slots run.
    std::unique_ptr<ServerThread> sunucu;
    // Empty at first, so the first round is accepted whole; tevziyeGonder fills it before its
    // second round.
    QStringList reddedilen; // numbers the stand-in refuses
    // A number is added before the answer is chosen, so refused prescriptions appear here too.
    QStringList gonderilen; // numbers the stand-in was sent, in order

    // Ticks the row of aIslemNo in the unsent grid with Space.
    static void Isaretle(TFTevziListesi *f, const QString &aIslemNo)
    {
        auto *grid = f->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("AktarilmayanGridView"));
        kalmora::ui::TGridModel *m = f->Aktarilmayanlar();
        // The row is looked up by number, so the callers need not know how the list is sorted.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->FieldValue(r, QStringLiteral("IslemNo")).toString() == aIslemNo) {
                grid->setFocus();
                // Space acts on the current row, so focus and current cell are set before the key
                // is sent.
                grid->setCurrentIndex(m->index(r, 1));
                // The key toggles: on a row that is already ticked it clears the tick, which
                // tevziyeGonder uses to get from sixteen to fifteen.
                QTest::keyClick(grid, Qt::Key_Space);
                return;
            }
        // QFAIL returns from this helper alone; the calling slot goes on to its next statement,
        // though the test is already recorded as failed.
        QFAIL(qPrintable(aIslemNo + QStringLiteral(" is not listed")));
    }
    // Gives the sent flag and the type as one text, so a single comparison covers both: "T:7" is
    // sent under type 7, "F:0" is unsent without a type. The coalesce is needed because joining a
    // NULL type would make the whole text NULL.
    QString Durum(const QString &aIslemNo)
    {
        return d.Value(QStringLiteral("SELECT TEVZIYE_AKTARILDI || ':' || coalesce(TEVZI_TIP, 0) FROM RECETE WHERE ISLEM_NO = $1"),
                       {aIslemNo})
            .toString();
    }

    // Inserts a sale receipt, its prescription and, when aMiktar is above zero, one line of the
    // test medicine. The return value is the receipt's id, which is also the key used to find the
    // prescription again. A type of 0 is stored as 0, not as NULL.
    int Recete(const QString &aIslemNo, bool aGonderildi, int aTip, double aMiktar)
    {
        const QDateTime gun(QDate::currentDate().addDays(-2), QTime(0, 0));
        const int fis = d.Fis(sftReceteliSatis, gun);
        // $3 is used twice, so the prescription date and the purchase date are the same day.
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO, RECETE_TARIHI, ALIS_TARIHI, HASTA_TCNO, SIRALI_DAGITIM, "
                              "TEVZIYE_AKTARILDI, TEVZI_TIP) VALUES ($1, $2, $3, $3, '12345678950', 'T', $4, $5)"),
               {fis, aIslemNo, gun, aGonderildi ? QStringLiteral("T") : QStringLiteral("F"), aTip});
        // With a quantity of 0 the prescription has no lines at all, as for TVP03, which must
        // still be listed.
        if (aMiktar > 0)
            d.Hareket(fis, m_stok, sftReceteliSatis, shrtCikis, aMiktar, gun);
        return fis;
    }
    // Clicks a button found by its object name. The enabled check comes first because a click on a
    // disabled button has no effect, and the test would then fail later at a less telling place.
    static void Tikla(QWidget *aPencere, const char *aAd)
    {
        auto *b = aPencere->findChild<QPushButton *>(QString::fromLatin1(aAd));
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Changes the page by a real click on the tab, so the window reacts as it does for a user. The
    // tab's rectangle is needed for this, so the form must already be shown. The same number
    // serves as tab index and page index.
    static void Sayfa(TFTevziListesi *f, int aSayfa)
    {
        QTabBar *bar = f->pcListeler()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(aSayfa).center());
        QCOMPARE(f->pcListeler()->currentIndex(), aSayfa);
    }

private slots:
    void initTestCase()
    {
        // The database is opened first because the stock helper works on its connection.
        m_db.Open();
        d.OpenOn(m_db.db);
        m_stok = d.Urun(QStringLiteral("8699180000001"), QStringLiteral("TEVZİ İLACI"));
        TTevziTipService tipler;
        TTevziTipDto t;
        // The id is fixed at 7 because the slots insert prescriptions with this type and compare
        // texts such as "T:7".
        t.TipID = 7;
        t.Adi = QStringLiteral("A GRUBU");
        t.IsSira = true;
        tipler.AddUpdateTevziTip(t);
    }
    void cleanupTestCase()
    {
        // Taken down in reverse: the server first, then the stock helper, then the database it was
        // opened on.
        sunucu.reset();
        d.Close();
        m_db.Close();
    }

    // The window says when the chamber's service is not set, or set to an
    // address it will not send the password to, and is quiet once it is.
    void servisAyariSoylenir_data()
    {
        QTest::addColumn<QString>("adres");
        // Holds just the beginning of the expected text; empty means that no warning may be shown.
        QTest::addColumn<QString>("uyari");
        QTest::newRow("ayarsız") << QString() << QStringLiteral("Tevzi servisinin adresi ayarlanmamış (TevziAdres).");
        // Nothing is sent in this test, so no server has to listen at the addresses of these rows.
        QTest::newRow("https değil") << QStringLiteral("http://127.0.0.1:9/18/rpc/tevzi.php")
                                     << QStringLiteral("Tevzi servisinin adresi https değil");
        QTest::newRow("https") << QStringLiteral("https://127.0.0.1:9/18/rpc/tevzi.php") << QString();
    }
    void servisAyariSoylenir()
    {
        QFETCH(QString, adres);
        QFETCH(QString, uyari);
        const QString eski = Tools::ReadProgramAyarIni(QStringLiteral("TevziAdres"));
        // The guard puts the old address back even when a failed check leaves the slot early, so
        // the following rows and slots don't inherit this one.
        const auto geriAl = qScopeGuard([&] { Tools::WriteProgramAyarIni(QStringLiteral("TevziAdres"), eski); });
        // Written before the form is created, so the window finds the row's address from the
        // start.
        Tools::WriteProgramAyarIni(QStringLiteral("TevziAdres"), adres);
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFTevziListesi>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(form.get()));
        auto *etiket = form->findChild<QLabel *>(QStringLiteral("lblServisAyari"));
        QVERIFY(etiket);
        // Visible exactly when the row expects a warning; the https row has an empty text, so
        // there the label must be hidden.
        QCOMPARE(etiket->isVisible(), !uyari.isEmpty());
        if (!uyari.isEmpty()) {
            QVERIFY2(etiket->text().startsWith(uyari), qPrintable(etiket->text()));
            QVERIFY(etiket->text().endsWith(QStringLiteral("Reçeteler tevziye gönderilemez, tevziden silinemez.")));
        }
        // The warning stays in the label; opening the window must not raise a message box as well.
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).isEmpty());
        form->close();
    }

    void pencere()
    {
        // The three cover the cases the lists must tell apart: TVP01 sent under type 7 with a
        // quantity of 2, TVP02 unsent with a line, TVP03 unsent without lines.
        const int gonderilmis = Recete(QStringLiteral("TVP01"), true, 7, 2);
        Recete(QStringLiteral("TVP02"), false, 0, 1);
        Recete(QStringLiteral("TVP03"), false, 0, 0);
        TRecordedInteraction kayit;

        auto form = TFRepoForm::CreateAndSetupForm<TFTevziListesi>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(form.get()));
        QCOMPARE(form->windowTitle(), QStringLiteral("Tevzi Listesi"));
        QCOMPARE(form->BrowseGridModel()->rowCount(), 1);
        QCOMPARE(form->BrowseGridModel()->FieldValue(0, QStringLiteral("Adi")).toString(), QStringLiteral("A GRUBU"));
        // TVP02 and TVP03: a prescription without lines counts too.
        QCOMPARE(form->Aktarilmayanlar()->rowCount(), 2);
        QCOMPARE(form->Aktarilanlar()->rowCount(), 1);
        // The prescription stores the number 7; the list shows the name that belongs to it.
        QCOMPARE(form->Aktarilanlar()->FieldValue(0, QStringLiteral("TevziTipAdi")).toString(), QStringLiteral("A GRUBU"));
        // The types page: nothing to send, delete or print.
        QVERIFY(!form->btnGonderSil()->isEnabled());
        QVERIFY(!form->btnOdaOnay()->isEnabled());

        Sayfa(form.get(), TFTevziListesi::spAktarilan);
        // The same button deletes on this page and sends on the unsent page, so its caption has to
        // follow the page.
        QCOMPARE(form->btnGonderSil()->text(), QStringLiteral("Tevziden Sil"));
        QCOMPARE(form->btnTevziAktarYap()->text(), QStringLiteral("Seçili Reçeteleri Aktarılmamış Yap"));
        QVERIFY(form->btnOdaOnay()->isEnabled());
        // The focused prescription's lines.
        QCOMPARE(form->Detay()->rowCount(), 1);
        // TVP01 is the one row on this page, so the quantity of 2 given above must appear without
        // a click on the row.
        QCOMPARE(form->Detay()->FieldValue(0, QStringLiteral("Miktar")).toDouble(), 2.0);
        // Nothing ticked: told, nothing deleted.
        Tikla(form.get(), "btnGonderSil");
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Tevziden silinecek kayıt bulunamadı")});

        // Ticked with Space and marked unsent: its type stays.
        auto *grid = form->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("AktarilanGridView"));
        grid->setFocus();
        grid->setCurrentIndex(form->Aktarilanlar()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(form->Aktarilanlar()->MarkedRows(), QList<int>{0});
        Tikla(form.get(), "btnTevziAktarYap");
        // Both lists must be refreshed by the action itself: the sent list goes from 1 to 0 and
        // the unsent one from 2 to 3, without reopening the window.
        QCOMPARE(form->Aktarilanlar()->rowCount(), 0);
        QCOMPARE(form->Aktarilmayanlar()->rowCount(), 3);
        // Read from the table, so the change is proved to be stored and not just shown. "F:7"
        // means that the flag was cleared and the type kept.
        QCOMPARE(d.Value(QStringLiteral("SELECT TEVZIYE_AKTARILDI || ':' || TEVZI_TIP FROM RECETE WHERE STOK_FIS_ID = $1"),
                         {gonderilmis})
                     .toString(),
                 QStringLiteral("F:7"));

        Sayfa(form.get(), TFTevziListesi::spAktarilmayan);
        QCOMPARE(form->btnGonderSil()->text(), QStringLiteral("Tevziye Gönder"));
        QVERIFY(!form->btnOdaOnay()->isEnabled());
        // All ticked when the first is not, all cleared when it is.
        Tikla(form.get(), "btnSelectOrUnSelectAll");
        // No row was ticked, the first included, so one click ticks all three.
        QCOMPARE(form->Aktarilmayanlar()->MarkCount(), 3);
        // Leaves two of three ticked with the first among them. The next click must clear
        // everything, which shows that the first row decides and not whether all rows are ticked.
        form->Aktarilmayanlar()->SetMarked(1, false);
        Tikla(form.get(), "btnSelectOrUnSelectAll");
        QCOMPARE(form->Aktarilmayanlar()->MarkCount(), 0);
        // A number restricts the list to that prescription.
        form->edtProvizyonNo()->setText(QStringLiteral("TVP02"));
        Tikla(form.get(), "btnSorgula");
        QCOMPARE(form->Aktarilmayanlar()->rowCount(), 1);
        QCOMPARE(form->Aktarilmayanlar()->FieldValue(0, QStringLiteral("IslemNo")).toString(), QStringLiteral("TVP02"));
        // The prescription left by the search is listed but not ticked, so there is still nothing
        // to send.
        Tikla(form.get(), "btnGonderSil");
        // The recorder still holds the message from the sent page, so the newest one is compared.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Uyarı|Tevziye gönderilecek kayıt bulunamadı"));
        form->close();
    }
    void tevziyeGonder()
    {
        // Trust in the test certificate is set up before the window makes its first https
        // connection to the local server.
        TestCertificate::processWide().trustInProcess();
        sunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        // Answers each ReceteEkle request: the number is read from the request and noted, then
        // refused if it is in reddedilen and accepted otherwise.
        sunucu->server().setSoapResponder(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteEkle"), [this](const QByteArray &b) {
            // The pattern allows attributes on the element, such as a type, and captures the text
            // up to the next tag.
            const QString no = QRegularExpression(QStringLiteral("<provizyonNo[^>]*>([^<]*)<")).match(QString::fromLatin1(b)).captured(1);
            gonderilen << no;
            CannedServer::Answer a;
            a.contentType = "text/xml; charset=ISO-8859-1";
            // The status text is the whole verdict: "OK" accepts, and the other text must reach
            // the user as it stands, which the last round checks.
            a.body = cevap("ReceteEkle", "<Durum>" + QByteArray(reddedilen.contains(no) ? "Limit doldu" : "OK") + "</Durum>");
            return a;
        });
        // Possible only once the server exists, since the address comes from it.
        Tools::WriteProgramAyarIni(QStringLiteral("TevziAdres"), sunucu->server().url(kYol));
        Tools::WriteProgramAyarIni(QStringLiteral("TevziOtomasyonSifresi"), QStringLiteral("oto"));
        QStringList numaralar;
        // Nineteen cover both rounds: indexes 0 to 15 for the limit and the fifteen that are sent,
        // 16 to 18 for the refusal.
        for (int i = 0; i < 19; ++i) {
            // Padded to two digits, so 3 gives "TVG03" and sorting the numbers as text keeps the
            // order in which they were made.
            numaralar << QStringLiteral("TVG%1").arg(i, 2, 10, QLatin1Char('0'));
            Recete(numaralar.last(), false, 0, 1);
        }
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFTevziListesi>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(form.get()));
        Sayfa(form.get(), TFTevziListesi::spAktarilmayan);

        // Sixteen ticked: refused before the picker opens or anything is sent.
        for (int i = 0; i < 16; ++i)
            Isaretle(form.get(), numaralar[i]);
        QCOMPARE(form->Aktarilmayanlar()->MarkCount(), 16);
        Tikla(form.get(), "btnGonderSil");
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Seçilen reçete sayısı 15'ten fazla olamaz")});
        // The count is taken at the server, so it shows that the limit is checked before the first
        // request and not after some were sent.
        QCOMPARE(sunucu->server().requestCount(kYol), 0);
        QCOMPARE(Durum(numaralar[0]), QStringLiteral("F:0"));

        // Fifteen: the type picked by keys, every one sent and moved to the sent page with it.
        Isaretle(form.get(), numaralar[15]);
        // TVG15 was ticked already, so the second Space cleared it: sixteen became fifteen, the
        // largest number allowed.
        QCOMPARE(form->Aktarilmayanlar()->MarkCount(), 15);
        // Run on the type window when it opens. It starts on the empty choice, and one Down
        // reaches the only type in the database.
        const auto tipSec = [](QWidget *aDialog) {
            auto *tip = aDialog->findChild<QComboBox *>(QStringLiteral("lcbTevziTip"));
            QVERIFY(tip);
            QCOMPARE(tip->currentText(), QStringLiteral("BOŞ"));
            tip->setFocus();
            QTest::keyClick(tip, Qt::Key_Down);
            QCOMPARE(tip->currentText(), QStringLiteral("A GRUBU"));
            QTest::mouseClick(aDialog->findChild<QPushButton *>(QStringLiteral("btnTamam")), Qt::LeftButton);
        };
        {
            // The answer is registered before the click, because the type window opens during it.
            TDialogAnswers dialogs;
            dialogs.expectWindow<TFTevziTipSec>(QStringLiteral("Tevzi Tip Seçimi"), tipSec);
            Tikla(form.get(), "btnGonderSil");
            QVERIFY(dialogs.waitAllAnswered());
        }
        // Compares order as well as content: TVG00 to TVG14, one request each, in the order of the
        // list.
        QCOMPARE(gonderilen, numaralar.mid(0, 15));
        for (int i = 0; i < 15; ++i)
            QCOMPARE(Durum(numaralar[i]), QStringLiteral("T:7"));
        // The unticked one was neither sent nor given the type.
        QCOMPARE(Durum(numaralar[15]), QStringLiteral("F:0"));
        // Still the one message about the limit, so a round that succeeds adds none.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).size(), 1);
        int gonderilmis = 0;
        // Rows are counted by prefix so that prescriptions of other slots in the shared database
        // don't affect the result.
        for (int r = 0; r < form->Aktarilanlar()->rowCount(); ++r)
            gonderilmis += form->Aktarilanlar()->FieldValue(r, QStringLiteral("IslemNo")).toString().startsWith(u"TVG") ? 1 : 0;
        QCOMPARE(gonderilmis, 15);

        // The service refuses the second of three: the first stays sent, the third is never sent.
        reddedilen = {numaralar[17]};
        // Cleared so that the second round is compared without the fifteen numbers of the first.
        gonderilen.clear();
        for (int i = 16; i < 19; ++i)
            Isaretle(form.get(), numaralar[i]);
        {
            TDialogAnswers dialogs;
            dialogs.expectWindow<TFTevziTipSec>(QStringLiteral("Tevzi Tip Seçimi"), tipSec);
            Tikla(form.get(), "btnGonderSil");
            QVERIFY(dialogs.waitAllAnswered());
        }
        // TVG17 is here because it reached the server and was refused there; TVG18 is missing
        // because the sending stopped.
        QCOMPARE(gonderilen, (QStringList{numaralar[16], numaralar[17]}));
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).last(), QStringLiteral("Uyarı|Limit doldu"));
        QCOMPARE(Durum(numaralar[16]), QStringLiteral("T:7"));
        // The picked type is not stored for a refused prescription: it stays at 0, as it does for
        // TVG18, which was not tried.
        QCOMPARE(Durum(numaralar[17]), QStringLiteral("F:0"));
        QCOMPARE(Durum(numaralar[18]), QStringLiteral("F:0"));
        form->close();
    }

    // "  Yazdır": the shown page's rows, in the grid's order, to the page's design.
    void yazdir()
    {
        QString tasarim;
        TRaporVeriSeti set;
        // The preview hook keeps the design and first dataset of the latest print. The variables
        // it writes to are declared before the registration, so they outlive it when the slot
        // ends.
        THookRegistration kanca = TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&](const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aSetler) {
                tasarim = aBolum + u'.' + aTasarim;
                // value(0) yields an empty dataset when none is passed, so the checks below fail
                // instead of reading out of range.
                set = aSetler.value(0);
            });
        TRecordedInteraction kayit;
        auto form = TFRepoForm::CreateAndSetupForm<TFTevziListesi>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(form.get()));
        // Reads the dataset at the moment of the call, so after each new print it gives the new
        // columns.
        const auto alanlar = [&] {
            QStringList l;
            for (const TRaporVeriAlani &a : std::as_const(set.Alanlar))
                l << a.Adi;
            return l;
        };

        Tikla(form.get(), "btnYazdir");
        // The section is the form's class name and the design is named after the page.
        QCOMPARE(tasarim, QStringLiteral("TFTevziListesi.Reçete Tipleri"));
        QCOMPARE(set.Adi, QStringLiteral("Rapor Hareketleri"));
        // The order is compared too, because a row's values are read by position.
        QCOMPARE(alanlar(), (QStringList{QStringLiteral("Adi"), QStringLiteral("IsSira"), QStringLiteral("SiraKimde"),
                                         QStringLiteral("SiraIletisim"), QStringLiteral("Limit"), QStringLiteral("Toplam")}));
        QCOMPARE(set.Satirlar.size(), 1);
        QCOMPARE(set.Satirlar[0].value(0).toString(), QStringLiteral("A GRUBU"));

        Sayfa(form.get(), TFTevziListesi::spAktarilan);
        // Sorted by the number, descending: printed in the grid's order.
        form->Aktarilanlar()->sort(form->Aktarilanlar()->FindColumn(QStringLiteral("IslemNo")), Qt::DescendingOrder);
        Tikla(form.get(), "btnYazdir");
        QCOMPARE(tasarim, QStringLiteral("TFTevziListesi.Aktarılan Reçeteler"));
        // This check and the next fix the positions 2 and 4 from which the printed rows are read
        // below.
        QCOMPARE(alanlar().value(2), QStringLiteral("TevziTipAdi"));
        QCOMPARE(alanlar().value(4), QStringLiteral("IslemNo"));
        QStringList gosterilen, basilan;
        for (int r = 0; r < form->Aktarilanlar()->rowCount(); ++r)
            gosterilen << form->Aktarilanlar()->FieldValue(r, QStringLiteral("IslemNo")).toString();
        for (const QVariantList &r : std::as_const(set.Satirlar))
            basilan << r.value(4).toString();
        // With fewer than two rows the order would prove nothing. The rows come from
        // tevziyeGonder, so this slot can't pass when run alone.
        QVERIFY(gosterilen.size() >= 2);
        QCOMPARE(basilan, gosterilen);
        // Confirms that the sort really took effect; equal lists alone would also pass with the
        // order unsorted.
        QVERIFY(basilan.first() > basilan.last());
        QCOMPARE(set.Satirlar.first().value(2).toString(), QStringLiteral("A GRUBU"));

        Sayfa(form.get(), TFTevziListesi::spAktarilmayan);
        Tikla(form.get(), "btnYazdir");
        QCOMPARE(tasarim, QStringLiteral("TFTevziListesi.Aktarılmayan Reçeteler"));
        QCOMPARE(set.Satirlar.size(), form->Aktarilmayanlar()->rowCount());
        // Unsent prescriptions are printed without a type name, and the internal ID column stays
        // off the sheet.
        QVERIFY(!alanlar().contains(QStringLiteral("TevziTipAdi")));
        QVERIFY(!alanlar().contains(QStringLiteral("ID")));
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')));
        form->close();
    }

    // The Medula screen's "Oda Onaylı Döküm Al" after a distribution: the
    // program installs the sheet's printing, one row per line of the
    // prescription with its type's name.
    void medulaEkraniOdaOnayi()
    {
        const int fis = Recete(QStringLiteral("TVM01"), true, 7, 3);
        THookRegistrations pencereler = TSgkPencereleri::Register();
        // The hook must be filled by the registration above before it can be called through.
        QVERIFY(bool(*TFSGKAktarim::OdaOnayDokumuYazdir));
        QString basilan;
        QList<TRaporVeriSeti> setler;
        const THookRegistration onizleme = TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&](const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aSetler) {
                basilan = aBolum + u'.' + aTasarim;
                // The whole list is kept here, since this sheet is printed with two datasets.
                setler = aSetler;
            });
        TReceteService servis;
        TRecete *r = servis.GetById(fis);
        QVERIFY(r);
        (*TFSGKAktarim::OdaOnayDokumuYazdir)(nullptr, *r);
        QCOMPARE(basilan, QStringLiteral("TTevzi.TevziOdaOnay"));
        QCOMPARE(setler.size(), 2);
        const TRaporVeriSeti &satirlar = setler.at(0);
        QCOMPARE(satirlar.Adi, QStringLiteral("Reçete Onay Döküm"));
        QCOMPARE(satirlar.Satirlar.size(), 1);
        // Finds the value by column name, so the check doesn't depend on the column order. An
        // unknown name gives an invalid QVariant, which reads as empty text or 0 and fails the
        // comparison.
        const auto alan = [&](const char *aAd) {
            for (int i = 0; i < satirlar.Alanlar.size(); ++i)
                if (satirlar.Alanlar.at(i).Adi == QLatin1String(aAd))
                    return satirlar.Satirlar.at(0).at(i);
            return QVariant();
        };
        QCOMPARE(alan("IslemNo").toString(), QStringLiteral("TVM01"));
        QCOMPARE(alan("UrunAdi").toString(), QStringLiteral("TEVZİ İLACI"));
        QCOMPARE(alan("TevziTipAdi").toString(), QStringLiteral("A GRUBU"));
        // The quantity of 3 given to Recete, carried by the one line of TVM01.
        QCOMPARE(alan("Miktar").toDouble(), 3.0);
    }
};

QTEST_MAIN(TestTevziListesiPenceresi)
#include "tst_tevzilistesi.moc"
