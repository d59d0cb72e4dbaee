// The tracking windows offscreen on a real database, driven by keys and
// buttons, their dialogs answered by title and text: the drug-tracking
// result window (shown rows, marks, the file of data-matrix texts, the exit
// of packs into the quick entry, an owed pack's exit moved there), the
// text report, the giving-notification pick and the two device lot windows.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/AppManager.h"
#include "data/Hasta.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/TakipIstemcileri.h"
#include "stock/ZayiatService.h"
#include "stock/forms/FRepoStokHareket.h"
#include "common/TextCodec.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/FItsSonuc.h"
#include "tracking/forms/FTopluUtsCikis.h"
#include "tracking/forms/FTopluUtsGiris.h"
#include "tracking/forms/FUtsAlmaBildirimSonuc.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;

namespace {

// The purchase-invoice form's class, as the result window sees its owner.
class TFFatura : public QWidget {
    Q_OBJECT
};

// A stock document window as the document windows derive it.
class TFOrnekBelge : public TFRepoStokHareket {
    Q_OBJECT
public:
    using TFRepoStokHareket::TFRepoStokHareket;
    // Both hooks are empty overrides, so the window needs neither a document nor a service.
    // ItsSonucunuGoster, the method under test, is inherited from the base unchanged.
    void NewEntity() override {}
    void LoadEntity(int) override {}
};

// Lot L1 and the expiry of 29 February 2028 are fixed here, and the expected file text in
// saveMarkedToFile relies on them. A change to either must be carried over there.
std::unique_ptr<TSeriNoItemDto> paket(const QString &aBarkod, const QString &aSeri, const QString &aAciklama,
                                      bool aCikis = false)
{
    auto p = std::make_unique<TSeriNoItemDto>(0, QString(), aBarkod, aSeri, QStringLiteral("L1"),
                                              QDateTime(QDate(2028, 2, 29), QTime()), false, QStringLiteral("İLAÇ ") + aSeri,
                                              shrtGiris);
    p->Aciklama = aAciklama;
    p->IsCikis = aCikis;
    // The code follows the text: an empty text stands for an accepted pack and gives 0, any other
    // text gives 11. A test therefore chooses between the two by the text alone.
    p->ResultCode = aAciklama.isEmpty() ? 0 : 11;
    return p;
}

// Answers the next save dialog with the file aPath.
void dosyaAdiVer(TDialogAnswers &aDialogs, const QString &aPath)
{
    // The answer is registered before the click that opens the dialog and runs later, when this
    // function has already returned. That is why the path is captured by value.
    aDialogs.expectWindow<QFileDialog>(QStringLiteral("Dosya Olarak Sakla"), [aPath](QWidget *aDialog) {
        auto *files = qobject_cast<QFileDialog *>(aDialog);
        QVERIFY(files);
        // fileNameEdit is the object name of the name field inside Qt's own file dialog. A native
        // platform dialog has no such child widget, so this works with the Qt dialog only.
        auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(aPath);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// Reads the raw bytes, one Latin-1 character per byte and without line-end translation, so control
// characters and "\r\n" can be compared exactly. A file that cannot be opened gives "<yok>", which
// keeps a missing file apart from an empty one.
QString dosya(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<yok>");
}

} // namespace

// The test functions share one database, one wiring and one temporary directory, and the rows they
// add are not removed between them. Tests that check stock therefore make a product of their own
// and filter by its id or by their own document. Setup goes straight into the tables through d,
// while m_setup is used where a mapped object is needed, such as the user or a patient.
class tst_TakipPencereleri : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    QTemporaryDir m_dir;
    // Id of the product group that urun gives to its products; it is 0 until initTestCase has
    // filled it.
    int grup = 0;
    int n = 0;

    // Makes a new product with a barcode and name that no earlier call used, and returns its id.
    // The counter is padded to nine digits after 8698, so the first call gives 8698000000001 and
    // the second 8698000000002. The barcode is handed out through aBarkod when the test needs
    // packs of that product.
    int urun(QString *aBarkod = nullptr)
    {
        ++n;
        const QString barkod = QStringLiteral("8698%1").arg(n, 9, 10, QLatin1Char('0'));
        if (aBarkod)
            *aBarkod = barkod;
        return d.Urun(barkod, QStringLiteral("PENCERE %1").arg(n), grup, {{"UTS", "T"}});
    }
    // The result window of aDto shown as a window of its own.
    std::unique_ptr<TFItsSonuc> sonucPenceresi(TITSIslemleriDto &aDto)
    {
        // The window gets the address of aDto as a number and works on that object itself: marks
        // set in the window show up in the test's dto. The dto must outlive the window, so the
        // tests declare it first and it is destroyed last.
        auto w = TFRepoForm::CreateAndSetupForm<TFItsSonuc>(
            nullptr, {QStringLiteral("ITSIslemleriDtoPointer"), QVariant::fromValue(reinterpret_cast<quintptr>(&aDto))});
        // QVERIFY returns without a value and cannot be used in this function, so a failure is
        // reported as null and each caller checks it with QVERIFY(w).
        if (!showActive(w.get()))
            return nullptr;
        return w;
    }
    static QStringList seriler(TFItsSonuc &w)
    {
        // Collected in model order, so a comparison with the expected list checks the order of the
        // shown rows as well as their serials.
        QStringList r;
        for (int i = 0; i < w.Satirlar()->rowCount(); ++i)
            r << w.Satirlar()->FieldValue(i, QStringLiteral("SeriNo")).toString();
        return r;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the fixture d works on the opened database, m_setup on its
        // connection, and the active user is set up through m_setup. The group and number rows
        // come after d has been opened.
        m_db.Open();
        d.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        grup = d.Grup(QStringLiteral("İlaç"));
        // The exit tests create no quick-entry document themselves; the exit command has to find
        // or make the one of the day, and a new document takes its number from this series.
        d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of initTestCase. The active user was set up through
        // m_setup, so the application's pointer to it is cleared before that manager is destroyed,
        // and the database closes last.
        m_wiring.reset();
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        d.Close();
        m_db.Close();
    }
    // Qt Test calls this after each test function and each data row, also after a failed one, so a
    // window left open by a failed check does not reach the next test.
    void cleanup() { closeShownWindows(); }

    void registered()
    {
        // The class name is passed as the message too, so a failure tells which of the five
        // windows is not registered.
        for (const char *c : {"TFItsSonuc", "TFITSSonuc2", "TFUtsAlmaBildirimSonuc", "TFTopluUtsGiris", "TFTopluUtsCikis"})
            QVERIFY2(TWindowRegistry::Instance().IsRegistered(QString::fromLatin1(c)), c);
    }

    // Only packs with a text that were not exited show; a verification
    // (every answered pack with a text) shows them all; all accepted: none.
    void shownRows_data()
    {
        QTest::addColumn<QStringList>("aciklamalar");
        QTest::addColumn<QStringList>("gosterilen");
        // Each entry is the pack's text, and the ending "|exited" also marks it as already exited.
        // Here S0 has no text and S2 has the text "x" but is exited, so S1 and S3 remain.
        QTest::newRow("mixed") << QStringList{"", "Ürün stokta yok", "x|exited", "Satılmış"} << QStringList{"S1", "S3"};
        QTest::newRow("verification") << QStringList{"Satılabilir", "Satılabilir"} << QStringList{"S0", "S1"};
        QTest::newRow("all accepted") << QStringList{"", ""} << QStringList{};
    }
    void shownRows()
    {
        QFETCH(QStringList, aciklamalar);
        QFETCH(QStringList, gosterilen);
        TITSIslemleriDto dto(sftAlisFaturasi, QString(), QString(), true);
        // The serial is built from the index, so position 2 becomes S2. For "x|exited" section()
        // keeps the "x" before the bar and endsWith() gives true for the exited flag.
        for (int i = 0; i < aciklamalar.size(); ++i)
            dto.Add(paket(QStringLiteral("8690000000011"), QStringLiteral("S%1").arg(i), aciklamalar[i].section('|', 0, 0),
                          aciklamalar[i].endsWith(QLatin1String("|exited"))));
        auto w = sonucPenceresi(dto);
        QVERIFY(w);
        QCOMPARE(seriler(*w), gosterilen);
        QCOMPARE(w->windowTitle(), QStringLiteral("Its Sonuç"));
    }

    // Opened for the purchase-invoice form the exit command is gone; for
    // another owner or none it is there. Through the stock engine's hook,
    // only a notification with refused packs and no communication failure opens it.
    void exitCommandByOwner()
    {
        TITSIslemleriDto dto(sftAlisFaturasi, QString(), QString(), true);
        dto.Add(paket(QStringLiteral("8690000000011"), QStringLiteral("E1"), QStringLiteral("Ürün stokta yok")));
        // The count is set by hand, next to the pack. The hook goes by this field: at the end of
        // the test a count of 0 keeps the window closed although E1 still has its text.
        dto.ErrorCount = 1;
        TFFatura fatura;
        for (QWidget *owner : {static_cast<QWidget *>(&fatura), static_cast<QWidget *>(nullptr)}) {
            // Reset for each owner, so the result of the first pass cannot be taken for that of
            // the second. The answer runs while the hook is still waiting for the dialog, so
            // capturing these locals by reference is valid.
            bool gorunur = false;
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Its Sonuç"), QString(), [&gorunur](QWidget *aDialog) {
                auto *form = aDialog->findChild<TFItsSonuc *>();
                QVERIFY(form);
                QCOMPARE(form->Satirlar()->rowCount(), 1);
                // isVisibleTo asks whether the button itself was hidden inside the form, whatever
                // the state of the windows around it; isVisible would also depend on those.
                gorunur = form->btnSeriCikis()->isVisibleTo(form);
                form->findChild<QPushButton *>(QStringLiteral("btnCikis"))->click();
            });
            QVERIFY(TakipSonuclari::ItsSonucunuGoster(owner, dto));
            QVERIFY(dialogs.allAnswered());
            // With the purchase-invoice owner the button must be hidden, with a null owner it must
            // be visible, so the expected value is simply whether the owner is null.
            QCOMPARE(gorunur, owner == nullptr);
        }
        // The two conditions are tested apart: first the failure flag alone stops the window while
        // the count is still 1, then a count of 0 alone stops it with the flag cleared. No answer
        // is registered here because no dialog may open.
        dto.OperationFailed = true;
        QVERIFY(!TakipSonuclari::ItsSonucunuGoster(nullptr, dto));
        dto.OperationFailed = false;
        dto.ErrorCount = 0;
        QVERIFY(!TakipSonuclari::ItsSonucunuGoster(nullptr, dto));
    }

    // A stock document window's tracking outcome: a failed request shows its
    // message, refused packs the result window over the document.
    void documentWindowShowsOutcome()
    {
        TFOrnekBelge belge;
        TITSIslemleriDto dto(sftZayiat, QString(), QString(), true);
        dto.Add(paket(QStringLiteral("8690000000011"), QStringLiteral("D1"), QStringLiteral("Ürün stokta yok")));
        // The error count is not set yet, so what is shown here comes from the failure alone. The
        // hook still returns true, since the user was shown something.
        dto.OperationFailed = true;
        dto.ExceptionMsg = QStringLiteral("İTS servisi 1 saniye içinde cevap vermedi.");
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("İTS servisi 1 saniye içinde cevap vermedi."));
            QVERIFY(belge.ItsSonucunuGoster(dto));
            QVERIFY(dialogs.allAnswered());
        }
        dto.OperationFailed = false;
        dto.ExceptionMsg.clear();
        dto.ErrorCount = 1;
        // Starts at -1, a value no row count can have, so the later comparison with 1 also fails
        // if the answer never got to read the form.
        int satir = -1;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Its Sonuç"), QString(), [&satir](QWidget *aDialog) {
            auto *form = aDialog->findChild<TFItsSonuc *>();
            QVERIFY(form);
            satir = form->Satirlar()->rowCount();
            QTest::keyClick(aDialog, Qt::Key_Escape);
        });
        QVERIFY(belge.ItsSonucunuGoster(dto));
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(satir, 1);
        dto.ErrorCount = 0;
        QVERIFY(!belge.ItsSonucunuGoster(dto)); // all accepted: nothing to show
    }

    // "Hepsi" marks every shown row, "Dosya Olarak Sakla" writes their
    // data-matrix texts (".txt" added to a name without it); with no row
    // marked the file is empty; a click on a check box marks one row.
    void saveMarkedToFile()
    {
        TITSIslemleriDto dto(sftAlisFaturasi, QString(), QString(), true);
        dto.Add(paket(QStringLiteral("8690000000011"), QStringLiteral("F1"), QStringLiteral("Ürün stokta yok")));
        dto.Add(paket(QStringLiteral("8690000000028"), QStringLiteral("F2"), QStringLiteral("Ürün stokta yok")));
        auto w = sonucPenceresi(dto);
        QVERIFY(w);
        w->findChild<QAction *>(QStringLiteral("btnSelectAll"))->trigger();
        // The marks are read from the packs in the dto, not from the grid: the command in the
        // window must reach the objects that the file is later written from.
        QVERIFY(dto.SeriItems[0]->IsSelected && dto.SeriItems[1]->IsSelected);
        const QString yol = m_dir.filePath(QStringLiteral("karekodlar"));
        // One answer object serves both save dialogs of this test; the answer for each is added
        // just before the click that opens it.
        TDialogAnswers dosyalar;
        dosyaAdiVer(dosyalar, yol);
        w->findChild<QPushButton *>(QStringLiteral("btnDosyaSakla"))->click();
        // Traced for the first pack: 01 with the barcode padded to 14 digits (08690000000011), 21
        // with the serial F1, 17 with the expiry as yymmdd (280229) and 10 with the lot L1. Each
        // pack ends with "\r\n", the last one too.
        QCOMPARE(dosya(yol + QStringLiteral(".txt")),
                 QStringLiteral("0108690000000011" "21F1-17280229" "10L1\r\n" "0108690000000028" "21F2-17280229" "10L1\r\n"));

        w->findChild<QAction *>(QStringLiteral("btnSelectNone"))->trigger();
        QVERIFY(!dto.SeriItems[0]->IsSelected);
        const QString bos = m_dir.filePath(QStringLiteral("bos.txt"));
        dosyaAdiVer(dosyalar, bos);
        w->findChild<QPushButton *>(QStringLiteral("btnDosyaSakla"))->click();
        // An empty result means that the file was written without content; had no file been made,
        // dosya would return "<yok>" and the comparison would fail.
        QCOMPARE(dosya(bos), QString());

        // One check box clicked: that pack alone is marked, at once.
        kalmora::ui::TNorvik_cxGrid *grid = w->Grid();
        // Row 1 is the second pack, F2, and column 1 holds the check box. visualRect gives
        // viewport coordinates, so the click must be sent to the viewport and not to the grid.
        const QRect cell = grid->visualRect(w->Satirlar()->index(1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The mark may reach the pack only after the event loop has run, so this check waits for
        // it. The browse state below shows that the row was posted and not left in editing.
        QTRY_VERIFY(dto.SeriItems[1]->IsSelected);
        QVERIFY(!dto.SeriItems[0]->IsSelected);
        QCOMPARE(w->Satirlar()->State(), TDataSetState::dsBrowse);
    }

    // "Serinin Çıkışını Yap": a pack in stock leaves it through two lines of
    // the user's quick entry of the day (in without serial, out with it);
    // an unknown product's pack is only marked; both rows vanish.
    void exitIntoQuickEntry()
    {
        QString barkod;
        const int stok = urun(&barkod);
        // The purchase lies three days back, so it cannot be mistaken for the quick-entry document
        // of today that the exit command writes to.
        const int fis = d.Fis(sftAlisFaturasi, QDateTime::currentDateTime().addDays(-3));
        const int h = d.Hareket(fis, stok, sftAlisFaturasi, shrtGiris, 1, QDateTime::currentDateTime().addDays(-3));
        const int seri = d.Seri(stok, QStringLiteral("X1"), smdtStokta, sftAlisFaturasi, QDateTime(QDate(2028, 2, 29), QTime()),
                                QStringLiteral("L1"), {{"BARKOD", barkod}});
        d.SeriHareket(seri, h, sftAlisFaturasi, shrtGiris);
        TITSIslemleriDto dto(sftAlisFaturasi, QString(), QString(), true);
        dto.Add(paket(barkod, QStringLiteral("X1"), QStringLiteral("Ürün stokta yok")));
        // Products made by urun have barcodes starting with 8698, so this one can never belong to
        // a product of the test database, whatever the order of the tests.
        dto.Add(paket(QStringLiteral("8690009999999"), QStringLiteral("X2"), QStringLiteral("Ürün stokta yok")));
        auto w = sonucPenceresi(dto);
        QVERIFY(w);
        w->findChild<QAction *>(QStringLiteral("btnSelectAll"))->trigger();
        TDialogAnswers dialogs;
        dialogs.expect(QString(), QStringLiteral("İşlem Tamamlandı"));
        w->btnSeriCikis()->click();
        // The closing message may come after click() has returned, so the test waits for it before
        // it reads the rows and the database.
        QVERIFY(dialogs.waitAllAnswered());
        QCOMPARE(w->Satirlar()->rowCount(), 0);
        QVERIFY(dto.SeriItems[0]->IsCikis && dto.SeriItems[1]->IsCikis);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {seri}).toInt(), int(smdtCikmis));
        // Each line is written as type:quantity:number of serials, in the order of creation.
        // "1:1:0" is one unit in without a serial, "2:1:1" one unit out with one serial. The
        // filter on the product keeps out lines that other tests put into the same day's document.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SH.HAREKET_TIPI || ':' || SH.MIKTAR || ':' || "
                                        "(SELECT count(*) FROM SERI_MIAD_HAREKET SMH WHERE SMH.STOK_HAREKET_ID = SH.ID), "
                                        "',' ORDER BY SH.ID) FROM STOK_HAREKET SH JOIN STOK_FIS F ON F.ID = SH.STOK_FIS_ID "
                                        "WHERE SH.STOK_ID = $1 AND F.FIS_TIPI = $2"),
                         {stok, int(sftHizliStokGirisi)})
                     .toString(),
                 QStringLiteral("1:1:0,2:1:1"));
        // The purchase gives +1, and the two quick-entry lines +1 and -1 cancel out, so the stock
        // stays at 1 although the serial has left.
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble(), 1.0);
    }

    // A pack that left on a patient's owed-drug document: the button moves
    // that exit to the quick entry of the day, the owed line goes and the
    // row vanishes.
    void owedPackExitMoves()
    {
        QString barkod;
        const int stok = urun(&barkod);
        // The purchase is three days old and the owed document two, so the pack comes in before it
        // goes out and both documents are older than today's quick entry.
        const QDateTime once = QDateTime::currentDateTime().addDays(-3);
        const int fis = d.Fis(sftAlisFaturasi, once);
        const int h = d.Hareket(fis, stok, sftAlisFaturasi, shrtGiris, 1, once);
        THasta &hasta = m_setup->Save(std::make_unique<THasta>(QStringLiteral("PH1"), QStringLiteral("BORÇLU"),
                                                               QStringLiteral("PENCERE")));
        // Flushed at once, because the documents below are written directly into the tables and
        // refer to the patient by id.
        m_setup->Flush(&hasta);
        const int borcFis = d.Fis(sftBorcIlac, once.addDays(1), hasta.Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        const int bh = d.Hareket(borcFis, stok, sftBorcIlac, shrtCikis, 1, once.addDays(1));
        // Unlike in the previous test the serial is already out, with the owed document as its
        // last place of movement. It therefore gets two movement records, in by the purchase and
        // out by the owed line.
        const int seri = d.Seri(stok, QStringLiteral("BX1"), smdtCikmis, sftBorcIlac,
                                QDateTime(QDate(2028, 2, 29), QTime()), QStringLiteral("L1"), {{"BARKOD", barkod}});
        d.SeriHareket(seri, h, sftAlisFaturasi, shrtGiris);
        d.SeriHareket(seri, bh, sftBorcIlac, shrtCikis);
        TITSIslemleriDto dto(sftAlisFaturasi, QString(), QString(), true);
        dto.Add(paket(barkod, QStringLiteral("BX1"), QStringLiteral("Ürün stokta yok")));
        auto w = sonucPenceresi(dto);
        QVERIFY(w);
        w->findChild<QAction *>(QStringLiteral("btnSelectAll"))->trigger();
        TDialogAnswers dialogs;
        dialogs.expect(QString(), QStringLiteral("İşlem Tamamlandı"));
        w->btnSeriCikis()->click();
        QVERIFY(dialogs.waitAllAnswered());
        QCOMPARE(w->Satirlar()->rowCount(), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {borcFis}).toInt(), 0);
        // The last place of movement was set to sftBorcIlac above, so this value shows that the
        // serial itself was carried over, not just the document line.
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seri}).toInt(),
                 int(sftHizliStokGirisi));
        // Purchase +1 and the moved exit -1 give 0. If the exit had been added while the owed line
        // stayed, the sum would be -1.
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble(), 0.0);
    }

    // The report window shows the lines and saves them as given.
    void textReport()
    {
        const QStringList satirlar{QStringLiteral("PERAKENDE BİLGİLERİ"), QString(66, QLatin1Char('-')),
                                   QStringLiteral("8690000000011 - İLAÇ - S1 - Ürün stokta yok")};
        TFITSSonuc2 w;
        w.SetSatirlar(satirlar);
        QVERIFY(showActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("ITS Sonuç"));
        QVERIFY(w.redtSonuc()->isReadOnly());
        QCOMPARE(w.Satirlar(), satirlar);
        const QString yol = m_dir.filePath(QStringLiteral("rapor.txt"));
        TDialogAnswers dosyalar;
        dosyaAdiVer(dosyalar, yol);
        w.findChild<QPushButton *>(QStringLiteral("btnDosyaOlarakSakla"))->click();
        // Read here and not through dosya, because that helper decodes Latin-1 and would turn
        // Turkish letters such as İ into others. The report is in Windows-1254, with "\r\n" after
        // each line including the last.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(TextCodec::fromWindows1254(f.readAll()), satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // The offered notifications with the account titles of their senders;
    // a double click picks one; closed without one the id is empty.
    void givingNotificationPick()
    {
        // Takes the next free id from the fixture's counter, so the account cannot collide with
        // rows made by d. The base row and the account row share this id.
        const int cari = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", cari}, {"ROW_VERSION", 1}, {"KOD", "UTS1"}, {"DURUM", "T"}});
        d.w->insert(QStringLiteral("CARI"), {{"CARI_ID", cari}, {"HESAP_UNVANI", "ECZA DEPOSU A"}, {"HESAP_TIPI", 1},
                                             {"UTS_KURUM_KODU", "2600000000001"}});
        THareketBildirimResultDto sonuc;
        // Two messages are given on purpose: the label above the list is later compared with the
        // second one, so showing "İlk" would fail.
        sonuc.MSJList.push_back(std::make_unique<TMSJ>(QStringLiteral("İlk"), QStringLiteral("K1"), mtUtsHata, QStringList{}));
        sonuc.MSJList.push_back(
            std::make_unique<TMSJ>(QStringLiteral("Eşleşen verme bildirimi yok"), QStringLiteral("UTS-X"), mtUtsHata, QStringList{}));
        // The sender of V-1 has the institution code of the account inserted above, and that of
        // V-2 belongs to no account. The titles therefore read "ECZA DEPOSU A|", with nothing
        // after the bar.
        sonuc.VBBList.push_back(std::make_unique<TVBB>(QStringLiteral("V-1"), 3, QStringLiteral("2600000000001"),
                                                       QDate(2026, 9, 1), QStringLiteral("B1")));
        sonuc.VBBList.push_back(std::make_unique<TVBB>(QStringLiteral("V-2"), 1, QStringLiteral("2699999999999"),
                                                       QDate(2026, 9, 2), QStringLiteral("B2")));
        // Filled by the answer while the window is open and compared after it has closed; a failed
        // check inside the answer would only leave the lambda, not the test.
        QString unvanlar, ust;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Alma Bildirim"), QString(), [&](QWidget *aDialog) {
            auto *form = aDialog->findChild<TFUtsAlmaBildirimSonuc *>();
            QVERIFY(form);
            ust = form->UstMesaj()->text();
            unvanlar = form->Satirlar()->FieldValue(0, QStringLiteral("GonderenKurumUnvani")).toString() + u'|'
                + form->Satirlar()->FieldValue(1, QStringLiteral("GonderenKurumUnvani")).toString();
            kalmora::ui::TNorvik_cxGrid *grid = form->Grid();
            // Row 1 is V-2, the second notification. Picking it rather than the first shows that
            // the id comes from the clicked row and not from a default.
            const QModelIndex cell = form->Satirlar()->index(1, 0);
            grid->setCurrentIndex(cell);
            const QPoint yer = grid->visualRect(cell).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, yer);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, yer);
            // Not picked: closed, so that the check below fails instead of waiting.
            if (aDialog->isVisible())
                QTest::keyClick(aDialog, Qt::Key_Escape);
        });
        QCOMPARE(TakipSonuclari::UtsAlmaBildirimiSec(nullptr, sonuc), QStringLiteral("V-2"));
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(ust, QStringLiteral("Eşleşen verme bildirimi yok"));
        QCOMPARE(unvanlar, QStringLiteral("ECZA DEPOSU A|"));

        TDialogAnswers kapat;
        kapat.expect(QStringLiteral("Alma Bildirim"), QString(), [](QWidget *aDialog) {
            QTest::keyClick(aDialog, Qt::Key_Escape);
        });
        // The same result object is offered again, now through Execute directly, because the
        // returned form result tells the closing code as well as the id.
        const auto result = TFUtsAlmaBildirimSonuc::Execute(
            nullptr, {QStringLiteral("AlmaBildirimPointer"), QVariant::fromValue(reinterpret_cast<quintptr>(&sonuc))});
        QCOMPARE(result->GetValue(QStringLiteral("BildirimId")).toString(), QString());
        QCOMPARE(result->Result(), FormResultCode::Closed);
    }

    // The lot entry of a quick-entry line of 3: a lot row typed in, "Aktar"
    // makes the lot's generated serials and closes with OK; more units than
    // the line has without serial are refused before anything is added.
    void bulkEntryWindow()
    {
        const int stok = urun();
        const QDateTime t = QDateTime::currentDateTime();
        const int fis = d.Fis(sftHizliStokGirisi, t);
        // The quick entry consists of a general document row and this row of its own with the same
        // id; both must exist before the service loads it.
        d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", fis}});
        d.Hareket(fis, stok, sftHizliStokGirisi, shrtGiris, 3, t);
        THizliStokGirisiService s;
        s.Load(fis);
        // The window finds its line by the transient id inside the loaded document, so the id must
        // come from the same service object whose pointer is passed along with it.
        const QString satir = s.Entity()->StokHareketleri().Items().front()->TransientId();
        // The service pointer is first cast to its base TStokFisServiceCore and only then to a
        // number. The number carries no type, and a base part may lie at another address than the
        // whole object, so both ends must agree on the base type.
        auto ac = [&] {
            return TFRepoForm::CreateAndSetupForm<TFTopluUtsGiris>(
                nullptr, {QStringLiteral("StokHarTransID"), satir, QStringLiteral("OwnerStokFisTipi"), int(sftHizliStokGirisi),
                          QStringLiteral("StokFisServicePointer"),
                          QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<TStokFisServiceCore *>(&s)))});
        };
        // Types into the last row, where a new row appears. The text goes to the editor without
        // selecting what is there, so an existing value has to be removed by the caller.
        auto yaz = [](TFTopluUtsGiris &w, int aKolon, const QString &aMetin) {
            kalmora::ui::TNorvik_cxGrid *grid = w.MasterGrid();
            grid->setCurrentIndex(w.Satirlar()->index(w.Satirlar()->rowCount() - 1, aKolon));
            QVERIFY(grid->OpenEditor());
            QVERIFY(lineEditor(grid));
            QTest::keyClicks(lineEditor(grid), aMetin);
            grid->PostEditor();
        };
        {
            auto w = ac();
            QVERIFY(showActive(w.get()));
            QCOMPARE(w->StokHareketMiktar(), 3.0);
            w->Button(QStringLiteral("btnNew"))->trigger();
            QCOMPARE(w->Satirlar()->State(), TDataSetState::dsInsert);
            QVERIFY(w->Satirlar()->FieldValue(0, QStringLiteral("MiadTarihi")).toDateTime().date()
                    == QDate::currentDate().addMonths(60));
            // Column 3 takes the lot number and column 4 the number of units. Four units against
            // the three of the line must be refused.
            yaz(*w, 3, QStringLiteral("G5"));
            yaz(*w, 4, QStringLiteral("4"));
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Girilen Stok adedi, oluşturulacak Lot adedinden fazla!"));
            w->Button(QStringLiteral("btnAktar"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
            // Still three units without a serial: the refusal came before any serial was attached
            // to the line.
            QCOMPARE(w->StokHareketMiktar(), 3.0);
            w->Satirlar()->Edit(0);
            // The editor still holds "4"; the backspace removes it before the 2 is typed, or the
            // value would become 42.
            yaz(*w, 4, QStringLiteral("\b2"));
            w->Button(QStringLiteral("btnAktar"))->trigger();
            QCOMPARE(w->ModalResult(), FormResultCode::Ok);
        }
        // Two units of lot G5 give the serials G5.1 and G5.2, numbered from 1. The line has three
        // units, so one stays without a serial, which the window allows.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SM.SERI_NO, ',' ORDER BY SMH.ID) FROM SERI_MIAD_HAREKET SMH "
                                        "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID JOIN STOK_HAREKET SH ON "
                                        "SH.ID = SMH.STOK_HAREKET_ID WHERE SH.STOK_FIS_ID = $1"),
                         {fis})
                     .toString(),
                 QStringLiteral("G5.1,G5.2"));
    }

    // The lot exit lists the lots in stock; a second row of a listed lot is
    // removed after its warning, a given quantity above the one in hand is cut.
    void bulkExitWindow()
    {
        const int stok = urun();
        const QDateTime t = QDateTime::currentDateTime();
        const int giris = d.Fis(sftHizliStokGirisi, t.addDays(-1));
        d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", giris}});
        const int gh = d.Hareket(giris, stok, sftHizliStokGirisi, shrtGiris, 2, t.addDays(-1));
        // Two serials of one lot, named as the entry window generates them: the lot, a dot and a
        // number. Both hang on the one incoming line of 2.
        for (int i : {1, 2}) {
            const int seri = d.Seri(stok, QStringLiteral("C4.%1").arg(i), smdtStokta, sftHizliStokGirisi,
                                    QDateTime(QDate(2029, 1, 1), QTime()), QStringLiteral("C4"));
            d.SeriHareket(seri, gh, sftHizliStokGirisi, shrtGiris);
        }
        const int fis = d.Fis(sftZayiat, t);
        d.w->insert(QStringLiteral("ZAYIAT"), {{"STOK_FIS_ID", fis}});
        d.Hareket(fis, stok, sftZayiat, shrtCikis, 2, t);
        TZayiatService s;
        s.Load(fis);
        auto w = TFRepoForm::CreateAndSetupForm<TFTopluUtsCikis>(
            nullptr, {QStringLiteral("StokHarTransID"), s.Entity()->StokHareketleri().Items().front()->TransientId(),
                      QStringLiteral("OwnerStokFisTipi"), int(sftZayiat), QStringLiteral("StokFisServicePointer"),
                      QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<TStokFisServiceCore *>(&s)))});
        QVERIFY(showActive(w.get()));
        kalmora::ui::TGridModel *m = w->Satirlar();
        // The window lists lots, not serials, so C4.1 and C4.2 become a single row with 2 in hand.
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->FieldValue(0, QStringLiteral("LotNo")).toString(), QStringLiteral("C4"));
        QCOMPARE(m->FieldValue(0, QStringLiteral("EldekiMiktar")).toDouble(), 2.0);
        kalmora::ui::TNorvik_cxGrid *grid = w->MasterGrid();
        // Takes the row as an argument, since this test edits both the listed row and a new one.
        // It selects the whole text first, so what is typed replaces the old value.
        auto yaz = [&](int aSatir, int aKolon, const QString &aMetin) {
            grid->setCurrentIndex(m->index(aSatir, aKolon));
            QVERIFY(grid->OpenEditor());
            QVERIFY(lineEditor(grid));
            lineEditor(grid)->selectAll();
            QTest::keyClicks(lineEditor(grid), aMetin);
            grid->PostEditor();
        };
        // 5 given of 2 in hand: cut to 2 after the warning.
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("uyarı"), QStringLiteral("Verilen miktar eldeki miktardan fazla olamaz."));
            yaz(0, 5, QStringLiteral("5"));
            // The limit is checked when the row is posted, not while typing. The post still
            // succeeds, because the quantity is corrected to 2 instead of being refused.
            QVERIFY(m->PostShown());
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(m->FieldValue(0, QStringLiteral("VerilenMiktar")).toDouble(), 2.0);
        }
        // A typed row of the same lot goes again.
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("uyarı"), QStringLiteral("Lot numarası listede zaten var."));
            w->Button(QStringLiteral("btnNew"))->trigger();
            // A row added by hand starts with the exited status, before any lot has been typed
            // into it.
            QCOMPARE(m->FieldValue(1, QStringLiteral("SonDurumu")).toInt(), int(smdtCikmis));
            yaz(1, 3, QStringLiteral("C4"));
            QVERIFY(m->PostShown());
            QVERIFY(dialogs.waitAllAnswered());
            // The duplicate row may be removed after the post has returned, so the count is polled
            // until it is back to 1.
            QTRY_COMPARE(m->rowCount(), 1);
        }
        w->Button(QStringLiteral("btnAktar"))->trigger();
        QCOMPARE(w->ModalResult(), FormResultCode::Ok);
        // The given quantity was cut to 2, so both serials of the lot now hang on the outgoing
        // line; the removed duplicate row has left no trace.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SM.SERI_NO, ',' ORDER BY SMH.ID) FROM SERI_MIAD_HAREKET SMH "
                                        "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID JOIN STOK_HAREKET SH ON "
                                        "SH.ID = SMH.STOK_HAREKET_ID WHERE SH.STOK_FIS_ID = $1"),
                         {fis})
                     .toString(),
                 QStringLiteral("C4.1,C4.2"));
    }
};

// Supplies main() with the application object that the widgets need. The classes with Q_OBJECT are
// defined in this .cpp file, so the generated moc code has to be included after them.
QTEST_MAIN(tst_TakipPencereleri)
#include "tst_takippencereleri.moc"
