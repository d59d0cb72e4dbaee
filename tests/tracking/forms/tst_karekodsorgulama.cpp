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
#include "common/BStringList.h"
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
#include <QHeaderView>
#include <QMenu>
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
    // The title is what the dialog expectation in scanVerifiesAndListsTheMovements looks for.
    explicit TBelgeStandin(QWidget *aOwner) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Belge Standı")); }
    void NewEntity() override {}
    void LoadEntity(int aId) override { Acilan = aId; }
    // Static because the window is made by a registered factory and the test holds no pointer to
    // it. It outlives the window, so a test sets it to 0 before use.
    static inline int Acilan = 0;
};

// Thirteen digits; karekod and the portal query put a 0 in front to reach the fourteen of a GTIN.
const QString kBarkod = QStringLiteral("8690000700019");
// The ASCII group separator, which ends a field of variable length in a GS1 code.
const QChar GS(0x1D);

// Builds a GS1 code from the fields 01 (GTIN), 21 (serial), 17 (expiry as YYMMDD) and 10 (lot).
// The serial varies in length and needs GS after it; the expiry is always six digits and the lot
// comes last, so neither does. For KS1 the text is 010869000070001921KS1, GS, 1729013110L7, which
// reads as expiry 31.01.2029 and lot L7.
QString karekod(const QString &aBarkod, const QString &aSeri)
{
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + GS + QStringLiteral("17290131") + QStringLiteral("10L7");
}

// A click on the "*" cell of an ITS row.
void tikla(TFKarekodSorgulama &w, int aRow)
{
    // The row counts as shown in the grid, after sorting and filtering, and visualRect gives
    // viewport coordinates, so the click has to go to the viewport and not to the grid itself.
    QTest::mouseClick(w.ItsGrid()->viewport(), Qt::LeftButton, {},
                      w.ItsGrid()->visualRect(w.ItsListesi()->index(aRow, 0)).center());
}

// Stands for the portal's browser: notes what it was asked and answers
// with the result page's cells it is given.
class TSahiplikStandi : public ISahiplikSorgusu {
public:
    struct TIstek {
        QString UrunSorgulama, Kullanici, Sifre, Gtin, SeriNo;
    };
    // Shared by all instances, because the window makes its own through the factory: a test sets
    // the answer before it triggers the query and reads the requests afterwards. The values stay
    // from one use to the next, so they are set anew first.
    static inline QList<TIstek> Istekler;
    static inline QStringList Hucreler;
    static inline QString Hata;
    // The widget belongs to aSahibi through Qt's parent rule, so this class does not delete it.
    // The object name is how ownershipQuery finds it in the window.
    explicit TSahiplikStandi(QWidget *aSahibi) : FTarayici(new QWidget(aSahibi)) { FTarayici->setObjectName(QStringLiteral("EmbeddedWB")); }
    QWidget *Tarayici() override { return FTarayici; }
    void Sorgula(const QString &aUrunSorgulama, const QString &aKullanici, const QString &aSifre, const QString &aGtin,
                 const QString &aSeriNo, std::function<void(const QStringList &)> aSonuc,
                 std::function<void(const QString &)> aHata) override
    {
        // Answers before it returns, through exactly one of the two callbacks: the error one as
        // soon as Hata has a text. That is why ownershipQuery can compare straight after trigger()
        // without waiting.
        Istekler << TIstek{aUrunSorgulama, aKullanici, aSifre, aGtin, aSeriNo};
        if (Hata.isEmpty())
            aSonuc(Hucreler);
        else
            aHata(Hata);
    }

private:
    QWidget *FTarayici;
};

// Reads one field of every row in the order the model shows. Dates come out as dd.MM.yyyy, such as
// 31.01.2029, other values as QVariant writes them: a bool as "true" or "false", a missing value
// as an empty text.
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
    // Ids of the purchase and the sale document, used in the expected texts ("F" and the id) and
    // to tell which document was opened.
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
        // A separate hook for the worker that verifies scanned codes. It is a factory, so each
        // call hands over a client that the caller owns. The lambda captures this, so the
        // registration has to be reset while the test object still lives.
        m_arkaPlan = StokAffi::ArkaPlanIstemcisi.Install(
            [this]() -> std::unique_ptr<IItsIslemleriService> { return m_its.Istemci(); });
        // One pack bought from a wholesaler, then sold.
        const int depo = GlnliCari(d, QStringLiteral("SORGU DEPOSU"), QStringLiteral("8680000000077"));
        const int stok = d.Urun(kBarkod, QStringLiteral("SORGU İLACI"));
        const QDateTime miad(QDate(2029, 1, 31), QTime());
        // The serial row is written in its final state, out of stock through a retail sale,
        // because the documents below are plain rows and do not move the stock status themselves.
        const int seri = d.Seri(stok, QStringLiteral("KS1"), smdtCikmis, sftPerakendeSatis, miad, QStringLiteral("L7"),
                                {{"BARKOD", kBarkod}});
        // The purchase is written before the sale. Later tests depend on it: row 0 of the
        // movements is the entry, row 1 the exit, and opensAtASerial takes the highest movement id
        // for the sale.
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
        // Started anew for each test, so that comparisons such as "/islem:KS1" as the only request
        // are not upset by what an earlier test sent.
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
        // The record is shared: the scope takes over the recorder, while the test keeps this
        // pointer to read the messages.
        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Karekod Sorgulama"));
        w.edtKarekod()->setFocus();
        // "]d2" is the symbology identifier a scanner can send ahead of a GS1 DataMatrix. It is
        // typed key by key, then the code is inserted behind it as one text, separator included.
        QTest::keyClicks(w.edtKarekod(), QStringLiteral("]d2"));
        w.edtKarekod()->insert(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        // The answer comes from a worker thread, so the row has to be waited for with the event
        // loop running.
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 1, 10000);
        QCOMPARE(m_its.Istekler(), QStringList{QStringLiteral("/islem:KS1")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("UrunAdi")), QStringList{QStringLiteral("SORGU İLACI")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("PartiNo")), QStringList{QStringLiteral("L7")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("MiadTarihi")), QStringList{QStringLiteral("31.01.2029")});
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("ITSDurum")), QStringList{Tools::GetItsErrorCode(0)});
        // The purchase names its account after the document number. The sale was written without
        // one, so its text ends in the space behind the number.
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("IslemIzah")),
                 (QStringList{QStringLiteral("İrs.No: F%1 - SORGU DEPOSU").arg(m_giris),
                              QStringLiteral("Per.No: F%1 ").arg(m_cikis)}));
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("IslemTipi")), (QStringList{"Giriş", "Çıkış"}));
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("ITSDurum")), (QStringList{"Hayır", "Hayır"}));
        QCOMPARE(sutun(*w.KendiListesi(), QStringLiteral("IslemTarihi")), (QStringList{"02.03.2026", "05.03.2026"}));
        // An empty QString equals a null one, so this catches a place left blank in either form.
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
                // The dialog found by its title may be the form itself or a frame around it, so
                // both are tried.
                if (!form)
                    form = aDialog->findChild<TBelgeStandin *>();
                QVERIFY(form);
                form->SetModalResult(2);
            });
            // Row 1 is the sale, so m_cikis is expected; a command that took the first row would
            // open m_giris instead.
            w.KendiGrid()->setCurrentIndex(w.KendiListesi()->index(1, 1));
            auto *yer = w.findChild<QAction *>(QStringLiteral("btnHareketinYeriniGoster"));
            QVERIFY(yer);
            yer->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(TBelgeStandin::Acilan, m_cikis, 5000);
            QVERIFY(belge.allAnswered());
        }

        // The same pack again: a second ITS row.
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        // A repeated scan is not merged with the earlier one: the list grows from one row to two.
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

        // Queued for the next "/islem" request, where it takes the place of the responder's
        // answer.
        m_its.server().enqueue(QStringLiteral("/islem"), {503, "kapalı"});
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        // The row is added although its request fails; only its status stays empty, and the error
        // goes to the user as a single message.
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
            // Five lines, two of them usable: KS1 and H5 become rows, while ABC, the blank line
            // and the end after the last line break are dropped without a message.
            metin->setPlainText(karekod(kBarkod, QStringLiteral("KS1")) + QStringLiteral("\nABC\n\n")
                                + karekod(QStringLiteral("8690000799995"), QStringLiteral("H5")) + QStringLiteral("\n"));
            QPushButton *tamam = nullptr;
            // Found by its caption, ampersand included, because text() returns the shortcut mark
            // as well.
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
        // Both serials stand in one entry, which shows a single request for the whole paste; two
        // requests would make two entries.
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
            // The second code is entered without waiting for the first answer, so two
            // verifications may be under way together; the wait below covers both rows.
            QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 2, 10000);
        auto *mal = w.findChild<QAction *>(QStringLiteral("btnITSMalBildirim"));
        QVERIFY(mal);
        QCOMPARE(mal->text(), QStringLiteral("Mal Bildirim"));
        // Nothing is ticked yet: the command has to stop at the warning, and the missing "/alis"
        // path shows that no request went out.
        mal->trigger();
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|ITS'ye gönderilecek kayıt bulunamadı!")});
        QVERIFY(!m_its.Yollar().contains(QStringLiteral("/alis")));

        tikla(w, 0);
        tikla(w, 1);
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("IsSelected")), (QStringList{"true", "true"}));
        bool sonuc = false;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Its Sonuç"), QString(), [&](QWidget *aDialog) {
            // The sending ends after trigger() has returned, so the flag tells the wait below that
            // the result window has come. It must be set before the window is closed.
            sonuc = true;
            aDialog->close();
        });
        mal->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(sonuc, 10000);
        QCOMPARE(m_its.Istekler().last(), QStringLiteral("/alis:KS1,H7"));

        // A click on a ticked row unticks it. That leaves KS1 alone, which is accepted, so this
        // time a notification appears and no result window.
        tikla(w, 1);
        mal->trigger();
        // Until the new request arrives the last entry is still "/alis:KS1,H7", so the comparison
        // is repeated. The notification follows the answer and is waited for on its own.
        QTRY_COMPARE_WITH_TIMEOUT(m_its.Istekler().last(), QStringLiteral("/alis:KS1"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(kayit->Texts(QStringLiteral("notification"))
                                     .contains(QStringLiteral("İTS Onay Bildirimi Başarılı!|İTS Onay Bildirimi Başarılı!")),
                                 5000);

        // Emptied first, so that text left from before cannot satisfy the comparison.
        QGuiApplication::clipboard()->clear();
        // Ticks H7 again; KS1 has kept its tick through the sending, so both codes are copied, in
        // list order, with a line break between them and none at the end.
        tikla(w, 1);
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

    // The "*" header changes every row the filter shows, twice gives the
    // first ticks back; a sorted list still ticks the row clicked.
    void selectionHeader()
    {
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        // The serials are entered in an order that is neither ascending nor descending, so a
        // sorted grid differs from the list whichever way it is sorted.
        for (const char *seri : {"B1", "A2", "C3"}) {
            w.edtKarekod()->setText(karekod(QStringLiteral("8690000700026"), QString::fromLatin1(seri)));
            QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 3, 10000);
        // Reads the window's own rows and not the grid, so the result keeps the order of entry,
        // B1, A2, C3, however the grid is sorted.
        const auto secili = [&w] {
            QStringList r;
            for (const TKarekodSorgulaDto &s : w.ItsSatirlari())
                if (s.IsSelected)
                    r << s.SeriNo;
            return r;
        };
        tikla(w, 1);
        QCOMPARE(secili(), QStringList{"A2"});
        QHeaderView *h = w.ItsGrid()->horizontalHeader();
        const auto basliga = [h] { QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 4, 10)); };
        // Each row is inverted, not set: with A2 ticked, the first click leaves B1 and C3, the
        // second A2 alone.
        basliga();
        QCOMPARE(secili(), (QStringList{"B1", "C3"}));
        basliga();
        QCOMPARE(secili(), QStringList{"A2"});

        w.ItsGrid()->SetFilterRowVisible(true);
        // Column 3 holds the serial, and the filter "3" leaves C3 as the one row shown. The header
        // click inverts that row only, so A2, hidden at the time, keeps its tick.
        w.ItsGrid()->SetColumnFilter(3, QStringLiteral("3"));
        basliga();
        QCOMPARE(secili(), (QStringList{"A2", "C3"})); // only the shown row changed
        w.ItsGrid()->SetFilterRowVisible(false);

        w.ItsGrid()->sortByColumn(3, Qt::DescendingOrder); // C3, B1, A2
        QCOMPARE(sutun(*w.ItsListesi(), QStringLiteral("SeriNo")), (QStringList{"C3", "B1", "A2"}));
        // Row 1 of the sorted grid is B1, row 1 of the list is A2. Were the click taken as a list
        // row, A2 would lose its tick and B1 would not get one.
        tikla(w, 1);
        QCOMPARE(secili(), (QStringList{"B1", "A2", "C3"}));
    }

    // The pop-ups: the focused row's product in the context list and the
    // main window's product actions only when the pharmacy has it; the ITS
    // rows belong to no document, a movement with one can show it.
    void popupsPublishTheProduct()
    {
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        w.edtKarekod()->setText(karekod(QStringLiteral("8690000709999"), QStringLiteral("X1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 2, 10000);
        QVERIFY(w.popITS()->actions().contains(w.findChild<QAction *>(QStringLiteral("btnKarekodKopyala"))));
        w.ItsGrid()->setCurrentIndex(w.ItsListesi()->index(0, 1));
        // The menu's signals are emitted by hand, which runs the window's preparation without
        // opening a pop-up that would wait for the user.
        emit w.popITS()->aboutToShow();
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokBarkod")), kBarkod);
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokAdi")), QStringLiteral("SORGU İLACI"));
        QVERIFY(GlobalContextList().Values(QStringLiteral("ActiveStokID")).toInt() > 0);
        QVERIFY(!w.findChild<QAction *>(QStringLiteral("btnITSHareketinYeriniGoster"))->isEnabled());
        emit w.popITS()->aboutToHide();
        // This barcode has no product card. The id published for the row before must be replaced
        // by -1, or the product actions would work on the wrong product.
        w.ItsGrid()->setCurrentIndex(w.ItsListesi()->index(1, 1));
        emit w.popITS()->aboutToShow();
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QStringLiteral("-1"));
        emit w.popITS()->aboutToHide();

        // Starts again from empty lists, so that the two movements waited for below come from this
        // scan.
        w.btnTemizleClick();
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.KendiListesi()->rowCount(), 2, 10000);
        w.KendiGrid()->setCurrentIndex(w.KendiListesi()->index(1, 1));
        emit w.popMain()->aboutToShow();
        QVERIFY(w.findChild<QAction *>(QStringLiteral("btnHareketinYeriniGoster"))->isEnabled());
        QVERIFY(GlobalContextList().Values(QStringLiteral("ActiveStokID")).toInt() > 0);
        emit w.popMain()->aboutToHide();
    }

    // Opened at a serial, the window asks its code and shows its movement on
    // the own page.
    void opensAtASerial()
    {
        const int seriId = d.Value(QStringLiteral("SELECT ID FROM SERI_MIAD WHERE SERI_NO = 'KS1'")).toInt();
        // The highest id is the sale, the movement written last, so the window is expected to
        // focus row 1 of two.
        const int hareketId =
            d.Value(QStringLiteral("SELECT max(ID) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1"), {seriId}).toInt();
        QVERIFY(seriId > 0 && hareketId > 0);
        TFKarekodSorgulama w;
        // Handed over as dynamic properties before the window is shown, because it starts its
        // query from them on opening.
        w.setProperty("LoadSeriMiadId", seriId);
        w.setProperty("LoadSeriMiadHareketId", hareketId);
        QVERIFY(showActive(&w));
        QTRY_COMPARE_WITH_TIMEOUT(w.KendiListesi()->rowCount(), 2, 10000);
        QCOMPARE(w.Sayfalar()->currentIndex(), 1);
        QCOMPARE(w.ItsListesi()->rowCount(), 1);
        QCOMPARE(w.KendiGrid()->currentIndex().row(), 1);
    }

    // "Sahiplik Sorgula": the focused pack's GTIN and serial go to the
    // portal with the pharmacy's drug-tracking user; the owner alone, or the
    // sender and the receiver, come under the grid (the second set only when
    // the portal names one). Without the browser the command is off.
    void ownershipQuery()
    {
        {
            // An empty function stands for a missing browser. The window looks at the hook while
            // it is built, so the command is already off without being shown; the block ends both
            // before the working factory is installed.
            const THookRegistration yok = TFKarekodSorgulama::SahiplikSorgusu.Install({});
            TFKarekodSorgulama w;
            QVERIFY(!w.findChild<QAction *>(QStringLiteral("btnSahiplikSorgula"))->isEnabled());
        }
        const THookRegistration tarayici = TFKarekodSorgulama::SahiplikSorgusu.Install(
            [](QWidget *aSahibi) -> std::unique_ptr<ISahiplikSorgusu> { return std::make_unique<TSahiplikStandi>(aSahibi); });
        TSahiplikStandi::Istekler.clear();
        TSahiplikStandi::Hata.clear();
        // Three cells: sender, owner, receiver. Only the middle one is filled here, so the window
        // shows one set of labels. The cell is split into name, number in brackets, city, mail and
        // phone; the labels put the phone before the mail.
        TSahiplikStandi::Hucreler = {QString(), QStringLiteral("SAHİP ECZANESİ (8680001112223)\nANKARA\ns@e.tr\n0312 1"), QString()};
        TFKarekodSorgulama w;
        QVERIFY(showActive(&w));
        auto *sahiplik = w.findChild<QAction *>(QStringLiteral("btnSahiplikSorgula"));
        QVERIFY(sahiplik->isEnabled());
        // Without a focused pack the command must neither ask the portal nor create the browser
        // widget.
        sahiplik->trigger();
        QVERIFY(TSahiplikStandi::Istekler.isEmpty()); // no pack yet
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("EmbeddedWB")));
        w.edtKarekod()->setText(karekod(kBarkod, QStringLiteral("KS1")));
        QTest::keyClick(w.edtKarekod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.ItsListesi()->rowCount(), 1, 10000);
        w.ItsGrid()->setCurrentIndex(w.ItsListesi()->index(0, 1));
        sahiplik->trigger();
        QCOMPARE(TSahiplikStandi::Istekler.size(), 1);
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("EmbeddedWB"))->isVisible());
        // The GTIN is the barcode filled up to fourteen digits: 08690000700019.
        QCOMPARE(TSahiplikStandi::Istekler[0].Gtin, QStringLiteral("0") + kBarkod);
        QCOMPARE(TSahiplikStandi::Istekler[0].SeriNo, QStringLiteral("KS1"));
        const auto metinler = [](const QList<QLabel *> &aEtiketler) {
            QStringList r;
            for (QLabel *l : aEtiketler)
                r << l->text();
            return r;
        };
        QCOMPARE(metinler(w.SahipEtiketleri()),
                 (QStringList{"SAHİP ECZANESİ", "8680001112223", "ANKARA", "0312 1", "s@e.tr"}));
        QVERIFY(w.IkinciPaneli()->isHidden());

        // Now the outer cells are filled and the owner is empty, so the second set appears. The
        // sender's number stands without brackets, the receiver's with them; both must be split
        // from the name.
        TSahiplikStandi::Hucreler = {QStringLiteral("GÖNDEREN DEPO 8680000000077"), QString(),
                                     QStringLiteral("ALICI ECZANE (8680009998887)")};
        sahiplik->trigger();
        w.ItsGrid()->setCurrentIndex(w.ItsListesi()->index(0, 1));
        QCOMPARE(metinler(w.SahipEtiketleri()).first(), QStringLiteral("GÖNDEREN DEPO"));
        QCOMPARE(metinler(w.IkinciEtiketleri()).mid(0, 2), (QStringList{"ALICI ECZANE", "8680009998887"}));
        QVERIFY(!w.IkinciPaneli()->isHidden());

        auto kayit = std::make_shared<TInteractionRecord>();
        Tools::TInteractionScope kapsam(std::make_unique<TRecordingInteraction>(kayit));
        TSahiplikStandi::Hata = QStringLiteral("Sorgu sayfası açılamadı.");
        sahiplik->trigger();
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|Sorgu sayfası açılamadı.")});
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

        // Typed behind the text already there, so the serial becomes KS1X, which does not exist.
        QTest::keyClicks(w.edtSeriNo(), QStringLiteral("X"));
        QTest::mouseClick(b, Qt::LeftButton);
        // The label was hidden after the first query, so its appearance marks the end of the
        // second; only then is it certain that the earlier two movements have to be gone.
        QTRY_VERIFY_WITH_TIMEOUT(!w.lblUrun()->isHidden(), 5000);
        QCOMPARE(w.KendiListesi()->rowCount(), 0);
    }
};

QTEST_MAIN(tst_KarekodSorgulama)

#include "tst_karekodsorgulama.moc"
