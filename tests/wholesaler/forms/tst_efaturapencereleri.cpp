// The e-invoice windows headless on a real database: a wholesaler whose
// desktop program leaves its invoices in a file is fetched, listed (not yet
// imported rows in bold) and imported; the filter window keeps the typed
// credentials; the selection window's filter and "Aktar"; the return-file
// import hands back its invoice, and a file it cannot read is told; a
// wholesaler's service address is typed in the import's settings and read
// back by its client, and a fetch without one names the wholesaler.

#include "tests/invoice/InvoiceFixture.h"

#include "common/Tools.h"
#include "data/AppManager.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaService.h"
#include "wholesaler/EFaturaAktarim.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"
#include "wholesaler/EFaturaDownloader.h"
#include "wholesaler/forms/EFaturaPencereleri.h"
#include "wholesaler/forms/FDepoServisAdresi.h"
#include "wholesaler/forms/FEFaturaAktar.h"
#include "wholesaler/forms/FEFaturaDepo.h"
#include "wholesaler/forms/FEFaturaDepoSec.h"
#include "wholesaler/forms/FEFaturaFiltre.h"
#include "wholesaler/forms/FEFaturaSecim.h"
#include "wholesaler/forms/FIadeXmlAktar.h"

#include "common/TextCodec.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/WidgetInteraction.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "wholesaler/DepoIndiricileri.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolBar>
#include <QTest>

using namespace invoicefx;

// The test slots run in the order they are declared and share one database and one temporary
// directory. Invoices stored by one test are therefore still there for the next, so a new test
// should use its own invoice numbers and compare row counts with a starting value where earlier
// rows may be listed.
class TestEFaturaPencereleri : public QObject {
    Q_OBJECT
    InvoiceDb d;
    // Holds the application paths, the wine prefix and the XML files the tests write. It is
    // removed together with the test object.
    QTemporaryDir dir;

    // Reads the barcode of a product that really is in STOK, so that the invoice lines in the XML
    // documents can be matched to a product.
    QString barkod()
    {
        const int id = d.UrunEkle();
        return d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {id}).toString();
    }
    // Creates the folder first, because the path of the wholesaler's file lies in directories that
    // a fresh temporary directory does not have. The file is closed when f goes out of scope, so
    // its content is complete before the caller goes on.
    void yaz(const QString &yol, const QByteArray &b)
    {
        QDir().mkpath(QFileInfo(yol).path());
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    // Runs aIs on the window the next modal dialog shows, once it is up.
    template <class TPencere>
    void modalda(const std::function<void(TPencere &)> &aIs)
    {
        // Call this before the action that opens the dialog, since that action blocks in the
        // dialog's own event loop and the timer fires inside it. The window is searched among the
        // descendants of the active modal widget, not as that widget itself. Handlers for
        // different window types can be armed together, because each waits for its own type. aIs
        // has to close the dialog, or the blocked call does not return.
        auto *t = new QTimer(this);
        t->setInterval(20);
        connect(t, &QTimer::timeout, this, [t, aIs] {
            QWidget *m = QApplication::activeModalWidget();
            TPencere *p = m ? m->findChild<TPencere *>() : nullptr;
            if (!p)
                return;
            // Stopped before aIs runs, because aIs may open another event loop in which the timer
            // would fire again. deleteLater() is used because t is the sender of the slot that is
            // still running.
            t->stop();
            t->deleteLater();
            aIs(*p);
        });
        t->start();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The prefix is set before the application paths are initialised, and both point into the
        // temporary directory, so the test does not depend on the files of the user who runs it.
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("wine"))));
        QVERIFY(InitApplicationPaths(dir.path()));
        d.OpenShared();
        // The account row ties the name in the invoice XML to an account. "VETİŞ DEPO" and the
        // number 8680000000777 come back as sirket and glnno in the documents below, and "BURSA
        // ECZA KOOP." is the supplier name in the return file. Changing them here breaks those
        // imports.
        TCari *c = d.Depo(QStringLiteral("VETİŞ CARİ"), QStringLiteral("8680000000777"));
        auto row = std::make_unique<TEFaturaDepo>(c);
        row->SetDepoAdi(QStringLiteral("VETİŞ DEPO"));
        d.manager->Save(std::move(row));
        TCari *k = d.Depo(QStringLiteral("BURSA KOOP CARİ"), QStringLiteral("8680000000888"));
        auto koop = std::make_unique<TEFaturaDepo>(k);
        koop->SetDepoAdi(QStringLiteral("BURSA ECZA KOOP."));
        d.manager->Save(std::move(koop));
        // Two wholesalers are worked with, which is why the combo box of the import window is
        // expected to hold two entries. The parameters are written to the database first and then
        // loaded again into the application manager, which would otherwise go on with the values
        // it had.
        TEczaneParametreleriService(*d.manager).UpdateParametre([](TEczaneParametreleri &p) {
            p.CalisEczaDepolari = TCalisilacakEczaDepolari{cedVetIsEcza, cedSelcukEcza};
        });
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    }
    void cleanupTestCase() { d.CloseShared(); }

    void dosyadanAlVeAktar()
    {
        kalmora::test::TRecordedInteraction ia;
        const QString b1 = barkod(), b2 = barkod();
        // Two invoices that differ in number, date and barcode. The amounts fit together: 75 plus
        // 10 % VAT is the 82,5 of vadeseltoplam. The header declares windows-1254 and the file is
        // written in that encoding. The two must agree, or the Turkish letters, and with them the
        // wholesaler's name, are read wrongly.
        const QString belge = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"windows-1254\"?><e-fatura><sirket>VETİŞ DEPO</sirket><glnno>8680000000777</glnno>"
            "<fatura><sayfano>VT-1</sayfano><tarih>03.03.2026</tarih><vadeseldagilim><odemetarih>03.04.2026</odemetarih>"
            "<vadeseltoplam>82,5</vadeseltoplam><ilac><isim>İLAÇ</isim><barkodu>%1</barkodu><etiketfiyati>100</etiketfiyati>"
            "<eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv><eczkarorani>25</eczkarorani></ilac>"
            "</vadeseldagilim></fatura><fatura><sayfano>VT-2</sayfano><tarih>04.03.2026</tarih><vadeseldagilim>"
            "<odemetarih>04.04.2026</odemetarih><vadeseltoplam>82,5</vadeseltoplam><ilac><isim>İLAÇ 2</isim>"
            "<barkodu>%2</barkodu><etiketfiyati>100</etiketfiyati><eczacifiyati>75</eczacifiyati><miktar>1</miktar>"
            "<kdv>10</kdv><eczkarorani>25</eczkarorani></ilac></vadeseldagilim></fatura></e-fatura>")
                                  .arg(b1, b2);
        yaz(Tools::EczaDeposuPath(cedVetIsEcza), TextCodec::toWindows1254(belge));

        TFEFaturaAktar w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Depo Fatura Aktarımı"));
        QCOMPARE(w.cbxDepo->count(), 2);
        QVERIFY(!w.grpSecenekler->isChecked());
        // Chosen by the enum value stored with the entry, so the test does not depend on the order
        // of the list.
        w.cbxDepo->setCurrentIndex(w.cbxDepo->findData(int(cedVetIsEcza)));
        w.chkItsBildir->setChecked(false);
        w.chkUtsBildir->setChecked(false);
        w.btnFaturalariAl->trigger();
        QCOMPARE(w.Satirlar.size(), 2);
        QCOMPARE(w.Satirlar.at(0).FirmaAdi, QStringLiteral("VETİŞ DEPO"));
        auto *g = w.BrowseGrid();
        QCOMPARE(w.BrowseGridModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Firma Adı"));
        // Bold text needs more room: the width the delegate asks for tells the font.
        const auto genislik = [&](int r) {
            QStyleOptionViewItem opt;
            opt.initFrom(g);
            const QModelIndex i = w.BrowseGridModel()->index(r, 1);
            return g->itemDelegateForColumn(1)->sizeHint(opt, i).width();
        };
        // Taken before the import, while the row is still bold. The same cell is measured again
        // afterwards and must ask for less room.
        const int kalinGenislik = genislik(0);
        w.btnFaturalariAktar->trigger();
        // The messages are looked at before the rows, so that a failed import shows its own text
        // in the test output and not just a wrong count.
        QVERIFY2(!ia.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("Hata")),
                 qPrintable(ia.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QCOMPARE(w.Satirlar.size(), 2);
        // Importing keeps the rows in the list and gives each of the two the id of the invoice
        // made from it. The count in STOK_FIS then confirms that the invoices are in the database.
        QVERIFY(w.Satirlar.at(0).FaturaId > 0);
        QVERIFY(w.Satirlar.at(1).FaturaId > 0);
        QVERIFY(genislik(0) < kalinGenislik);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO IN ('VT-1', 'VT-2')")).toInt(), 2);
        // The import's unattended scope ended with it.
        QVERIFY(dynamic_cast<kalmora::test::TRecordingInteraction *>(&Tools::Interaction()));
        // a missing file is told
        QFile::remove(Tools::EczaDeposuPath(cedVetIsEcza));
        w.btnFaturalariAl->trigger();
        QVERIFY(ia.Record->Texts(QStringLiteral("message")).contains(QStringLiteral("E-Fatura|Fatura Dosyası Bulunamadı!")));
    }

    // A wholesaler's service (a fake here) gives the list of a range; the
    // user ticks the invoices in the selection window; each is fetched,
    // stored and listed; fetched again, a stored invoice shows as transferred.
    void sahteIndiriciIleTarihAraligi()
    {
        kalmora::test::TRecordedInteraction ia;
        const QString b1 = barkod(), b2 = barkod();
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // %1 and %2 are the barcodes and %3 is today's date. The filter window is accepted just as
        // it opens, without a range being typed, so the invoices carry the current day.
        const QString belge = QStringLiteral(
            "<e-fatura><sirket>VETİŞ DEPO</sirket><glnno>8680000000777</glnno>"
            "<fatura><sayfano>SL-1</sayfano><tarih>%3</tarih><geneltoplam>82,5</geneltoplam><vadeseldagilim>"
            "<odemetarih>%3</odemetarih><vadeseltoplam>82,5</vadeseltoplam><ilac><isim>A</isim><barkodu>%1</barkodu>"
            "<etiketfiyati>100</etiketfiyati><eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv></ilac>"
            "</vadeseldagilim></fatura><fatura><sayfano>SL-2</sayfano><tarih>%3</tarih><vadeseldagilim>"
            "<odemetarih>%3</odemetarih><vadeseltoplam>82,5</vadeseltoplam><ilac><isim>B</isim><barkodu>%2</barkodu>"
            "<etiketfiyati>100</etiketfiyati><eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv></ilac>"
            "</vadeseldagilim></fatura></e-fatura>")
                                  .arg(b1, b2, bugun);
        // Stands in for a wholesaler's client. It hands over the same whole document for the list
        // and again for each chosen invoice, so it is up to the receiving side to pick the one
        // invoice named by the number. The check on FatXml below relies on this.
        struct TSahte : TEFaturaDownloader {
            QString Belge;
            QStringList Istenen;
            QString DownloadEFaturaHeadersXml() override
            {
                FaturaHeaderXmlDownloaded(Belge, {}, {});
                return {};
            }
            QString DownloadEFaturaXml() override
            {
                FaturaAlimKontrol();
                // as_const keeps the range loop from detaching the shared Qt list.
                for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
                    Istenen << f.FaturaNo;
                    FaturaXmlDownloaded(Belge, f.FaturaNo);
                }
                return {};
            }
        };
        // The factory calls this function for a new client, and the document is captured by value,
        // so each client gets its own copy. The registration lasts as long as kayit does, which
        // has to cover the fetches below.
        THookRegistration kayit = EFaturaXmlDownloaderFactory::Register(cedSelcukEcza, [belge] {
            auto d = std::make_unique<TSahte>();
            d->Belge = belge;
            return std::unique_ptr<TEFaturaDownloader>(std::move(d));
        });
        TFEFaturaAktar w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cbxDepo->setCurrentIndex(w.cbxDepo->findData(int(cedSelcukEcza)));
        QCOMPARE(w.CalisEczDepo, cedSelcukEcza);
        bool secimGoruldu = false;
        // Both handlers are armed before the trigger, which does not return until the filter
        // window and then the selection window are closed. The second one keeps polling while the
        // filter window is up.
        modalda<TFEFaturaFiltre>([](TFEFaturaFiltre &f) { f.btnAl->click(); });
        modalda<TFEFaturaSecim>([&](TFEFaturaSecim &s) {
            // The flag is checked after the trigger. Without it the test could not tell a
            // selection window that passed its checks from one that never opened.
            secimGoruldu = true;
            QCOMPARE(s.Satirlar.size(), 2);
            s.HepsiniIsaretle(true);
            s.Aktar();
        });
        w.btnFaturalariAl->trigger();
        QVERIFY(secimGoruldu);
        QCOMPARE(w.Satirlar.size(), 2);
        QCOMPARE(w.Satirlar.at(0).FaturaNo, QStringLiteral("SL-1"));
        // each stored row carries only its own invoice
        QVERIFY(!QString::fromUtf8(w.Satirlar.at(0).FatXml).contains(QStringLiteral("SL-2")));
        QVERIFY(ia.Record->Steps.contains(QStringLiteral("Fatura No -> SL-2")));
        // fetched again: both already in the store, nothing new
        modalda<TFEFaturaFiltre>([](TFEFaturaFiltre &f) { f.btnAl->click(); });
        modalda<TFEFaturaSecim>([&](TFEFaturaSecim &s) {
            // The first row is now marked as transferred, and it is hidden because the selection
            // window starts with its "hide transferred" box ticked. The window is cancelled here,
            // so the row count stays at 2.
            QVERIFY(s.Satirlar.at(0).Aktarildi);
            QVERIFY(s.Grid->isRowHidden(0));
            s.SetModalResult(FormResultCode::Cancel);
        });
        w.btnFaturalariAl->trigger();
        QCOMPARE(w.Satirlar.size(), 2);
        // a wholesaler without a client opens the selection on an empty list
        kayit.Reset();
        bool bos = false;
        modalda<TFEFaturaFiltre>([](TFEFaturaFiltre &f) { f.btnAl->click(); });
        modalda<TFEFaturaSecim>([&](TFEFaturaSecim &s) {
            bos = s.Satirlar.isEmpty();
            s.SetModalResult(FormResultCode::Cancel);
        });
        w.btnFaturalariAl->trigger();
        QVERIFY(bos);
        QVERIFY(ia.Record->Texts(QStringLiteral("message"))
                    .contains(QStringLiteral("E-Fatura|Belirtiğiniz Tarih Aralığında Aktarılacak Faturalarınız Yok!")));
    }

    // An invoice the downloader could not take is told at the end with its
    // cause; the others are stored.
    void alinamayanlarGosterilir()
    {
        kalmora::test::TRecordedInteraction ia;
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // Both invoices use the same barcode, which is enough because AL-2 is not delivered and so
        // not stored.
        const QString belge = QStringLiteral(
            "<e-fatura><sirket>VETİŞ DEPO</sirket><glnno>8680000000777</glnno>"
            "<fatura><sayfano>AL-1</sayfano><tarih>%2</tarih><vadeseldagilim><odemetarih>%2</odemetarih>"
            "<vadeseltoplam>82,5</vadeseltoplam><ilac><isim>A</isim><barkodu>%1</barkodu><etiketfiyati>100</etiketfiyati>"
            "<eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv></ilac></vadeseldagilim></fatura>"
            "<fatura><sayfano>AL-2</sayfano><tarih>%2</tarih><vadeseldagilim><odemetarih>%2</odemetarih>"
            "<vadeseltoplam>82,5</vadeseltoplam><ilac><isim>B</isim><barkodu>%1</barkodu><etiketfiyati>100</etiketfiyati>"
            "<eczacifiyati>75</eczacifiyati><miktar>1</miktar><kdv>10</kdv></ilac></vadeseldagilim></fatura></e-fatura>")
                                  .arg(barkod(), bugun);
        // Delivers AL-1 and reports AL-2 as not taken. The list still offers both, so the user can
        // tick an invoice that then fails.
        struct TYarim : TEFaturaDownloader {
            QString Belge;
            QString DownloadEFaturaHeadersXml() override
            {
                FaturaHeaderXmlDownloaded(Belge, {}, {});
                return {};
            }
            QString DownloadEFaturaXml() override
            {
                FaturaAlimKontrol();
                for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
                    // The number and the cause go into the list of invoices not taken, in place of
                    // a call that delivers the document. The note window is expected to show this
                    // line unchanged.
                    if (f.FaturaNo == QLatin1String("AL-2"))
                        AlinamayanFaturalar << f.FaturaNo + QStringLiteral(": Depo servisi hata bildirdi: Kilitli");
                    else
                        FaturaXmlDownloaded(Belge, f.FaturaNo);
                }
                return {};
            }
        };
        THookRegistration kayit = EFaturaXmlDownloaderFactory::Register(cedSelcukEcza, [belge] {
            auto d = std::make_unique<TYarim>();
            d->Belge = belge;
            return std::unique_ptr<TEFaturaDownloader>(std::move(d));
        });
        TFEFaturaAktar w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cbxDepo->setCurrentIndex(w.cbxDepo->findData(int(cedSelcukEcza)));
        // Rows of this wholesaler stored by an earlier test, such as SL-1 and SL-2, may already be
        // listed. The result is compared with this start value: with 2 rows before, 3 are expected
        // after, since AL-1 is stored and AL-2 is not.
        const qsizetype once = w.Satirlar.size();
        QString not_;
        modalda<TFEFaturaFiltre>([](TFEFaturaFiltre &f) { f.btnAl->click(); });
        modalda<TFEFaturaSecim>([](TFEFaturaSecim &s) {
            s.HepsiniIsaretle(true);
            s.Aktar();
        });
        // modalda() does not fit here, because the note window is itself the active modal widget
        // and findChild() looks at descendants only. The timer therefore casts the modal widget
        // directly.
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [t, &not_] {
            auto *v = qobject_cast<TFNotView *>(QApplication::activeModalWidget());
            if (!v)
                return;
            t->stop();
            t->deleteLater();
            // The text is copied while the window is still open. reject() then closes it and lets
            // the blocked trigger return.
            not_ = v->windowTitle() + u'|' + v->Notlar->toPlainText();
            v->reject();
        });
        t->start(20);
        w.btnFaturalariAl->trigger();
        QCOMPARE(not_, QStringLiteral("Alınamayan Faturalar|AL-2: Depo servisi hata bildirdi: Kilitli"));
        QCOMPARE(w.Satirlar.size(), once + 1);
    }

    // A service that does not answer: the progress window shows, the window
    // keeps repainting, and "İşlemi Durdur" ends the wait within a second.
    void durdurPencereCizilirken()
    {
        // The server takes the request and stays silent, so the client is left waiting. It is
        // declared before the hook that refers to it, and so outlives that hook.
        const auto &sertifika = kalmora::test::TestCertificate::processWide();
        kalmora::test::ServerThread sunucu(sertifika.serverTls);
        kalmora::test::CannedServer::Answer sessiz;
        sessiz.silent = true;
        sunucu.server().setAnswer(QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx"), sessiz);
        // Unlike the tests above, this one uses the program's own clients. The hook below sends
        // them to the local server and makes them trust its certificate.
        THookRegistrations indiriciler = kalmora::wholesaler::TDepoIndiricileri::Register();
        THookRegistration ayar = kalmora::wholesaler::TDepoServisAyari::Degistirici.Install(
            [&](const QString &, kalmora::wholesaler::TDepoServisAyari &s) {
                s.Sunucu = QStringLiteral("127.0.0.1");
                s.Port = sunucu.server().port;
                s.Guvenilen = {sertifika.certificate};
                // A minute is far more than the second allowed below, so a timeout cannot be
                // mistaken for a working stop button.
                s.ZamanAsimiMs = 60000;
            });
        // Real windows are needed here: the test has to find and click the button of the progress
        // window, which an interaction that records its calls would not offer.
        Tools::TInteractionScope pencereler(std::make_unique<TWidgetInteraction>());
        TFEFaturaAktar w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cbxDepo->setCurrentIndex(w.cbxDepo->findData(int(cedSelcukEcza)));
        int boyama = 0;
        // Counts the paint events of the window. Returning false passes the event on, so the
        // window is still painted as usual.
        struct TSayac : QObject {
            int *n;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*n;
                return false;
            }
        } sayac;
        sayac.n = &boyama;
        w.installEventFilter(&sayac);
        // Asks for a repaint every 20 ms. update() only schedules one, so the counter grows only
        // if the event loop keeps running while the request waits.
        QTimer cizdir;
        connect(&cizdir, &QTimer::timeout, &w, [&w] { w.update(); });
        cizdir.start(20);
        modalda<TFEFaturaFiltre>([](TFEFaturaFiltre &f) { f.btnAl->click(); });
        QElapsedTimer sure;
        int bekleyenBoyama = -1;
        auto *t = new QTimer(this);
        // Goes through three stages, one tick at a time. It waits until the stop button is there
        // and the server has received the request, then notes the paint count, then waits for
        // three more paints before it clicks. With 7 paints noted, the click comes at 10 or later.
        connect(t, &QTimer::timeout, this, [&, t] {
            QWidget *m = QApplication::activeModalWidget();
            QPushButton *dur = nullptr;
            if (m)
                for (QPushButton *b : m->findChildren<QPushButton *>())
                    if (b->text() == QStringLiteral("İşlemi Durdur"))
                        dur = b;
            if (!dur || sunucu.server().requestCount(QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx")) < 1)
                return;
            // -1 means that no count has been noted yet.
            if (bekleyenBoyama < 0) {
                bekleyenBoyama = boyama;
                return;
            }
            if (boyama < bekleyenBoyama + 3)
                return; // painted again while the request waits
            t->stop();
            t->deleteLater();
            // The clock starts right before the click and is read after the trigger has returned,
            // so it covers the whole way from the button to the end of the fetch.
            sure.start();
            dur->click();
        });
        t->start(20);
        w.btnFaturalariAl->trigger();
        // isValid() is false until start() is called, so this proves that the button was found and
        // clicked and that the fetch did not end by itself beforehand.
        QVERIFY(sure.isValid());
        QVERIFY2(sure.elapsed() < 1000, qPrintable(QString::number(sure.elapsed())));
        QVERIFY(boyama >= bekleyenBoyama + 3);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void filtreKimlikBilgileriniSaklar()
    {
        {
            // This window is destroyed at the end of the block. The next one for the same
            // wholesaler therefore has to get the user name and password from where they were
            // stored.
            TFEFaturaFiltre f(cedSelcukEcza);
            QCOMPARE(f.windowTitle(), EnumCaption(cedSelcukEcza));
            // The credential fields are locked until btnDuzelt is clicked. That is why the click
            // comes before the text is set.
            QVERIFY(!f.edtKullaniciAdi->isEnabled());
            f.btnDuzelt->click();
            f.edtKullaniciAdi->setText(QStringLiteral("eczane1"));
            f.edtKullaniciSifresi->setText(QStringLiteral("gizli"));
            QVERIFY(f.rbTarih->isChecked());
            QVERIFY(!f.chkIadeUbl->isHidden());
            f.FaturalariAl();
            QCOMPARE(f.FiltreAlisTipi, 1);
        }
        TFEFaturaFiltre f(cedSelcukEcza);
        QCOMPARE(f.edtKullaniciAdi->text(), QStringLiteral("eczane1"));
        QCOMPARE(f.edtKullaniciSifresi->text(), QStringLiteral("gizli"));
        // The value depends on the wholesaler: with the windows left as they open, Galenos gives 0
        // and Haseki gives 1.
        TFEFaturaFiltre galenos(cedGalenosEcza);
        galenos.FaturalariAl();
        QCOMPARE(galenos.FiltreAlisTipi, 0);
        TFEFaturaFiltre haseki(cedHasekiEcza);
        haseki.FaturalariAl();
        QCOMPARE(haseki.FiltreAlisTipi, 1);
        // Nothing has been filled in, so fetching must fail with an exception. If none came, h
        // would stay empty and the comparison would fail.
        TFEFaturaFiltre alliance(cedAllianceHealthcare);
        QString h;
        try {
            alliance.FaturalariAl();
        } catch (const Exception &e) {
            h = e.Message();
        }
        QCOMPARE(h, QStringLiteral("Eczane Kodu Boş Geçilemez!"));
    }

    void secimPenceresi()
    {
        kalmora::test::TRecordedInteraction ia;
        QList<TEFaturaListDto> l;
        // One row for each case: row 0 is new, row 1 is already transferred, and row 2 has no
        // invoice number. Their dates run from 1 to 3 March 2026, inside the range given to the
        // window.
        for (int i = 0; i < 3; ++i) {
            TEFaturaListDto r(QStringLiteral("ID%1").arg(i), i == 2 ? QString() : QStringLiteral("N%1").arg(i), {}, {},
                              {}, {}, 0, at(2026, 3, 1 + i), 10, {}, false);
            r.Aktarildi = i == 1;
            l << r;
        }
        TFEFaturaSecim s(cedSelcukEcza, l, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(s.windowTitle(), QStringLiteral("E-Fatura Seçim"));
        QVERIFY(s.chkAktarilanlariGizle->isChecked());
        QVERIFY(!s.Grid->isRowHidden(0));
        QVERIFY(s.Grid->isRowHidden(1));
        // Row 1 has to be visible before the rows are ticked, as this test expects it among the
        // chosen ones. Of the three rows two are handed over, because the third has no number.
        s.chkAktarilanlariGizle->setChecked(false);
        QVERIFY(!s.Grid->isRowHidden(1));
        // Bold marks a row that is still to be transferred, as in the import window.
        QVERIFY(s.Grid->item(0, 1)->font().bold());
        QVERIFY(!s.Grid->item(1, 1)->font().bold());
        s.HepsiniIsaretle(true);
        QList<TEFaturaListDto> secilen;
        // Takes the place of the import: the callback receives the chosen rows, which can then be
        // compared.
        s.OnAktar = [&](const QList<TEFaturaListDto> &a) { secilen = a; };
        s.Aktar();
        // the row without a number is not taken
        QCOMPARE(secilen.size(), 2);
        QCOMPARE(secilen.at(0).FaturaID, QStringLiteral("ID0"));
        QCOMPARE(secilen.at(0).KDVTutar, 0.0);
    }

    void iadeDosyasindanAktar()
    {
        kalmora::test::TRecordedInteraction ia;
        const QString b = barkod();
        const QString yol = dir.filePath(QStringLiteral("iade.xml"));
        // The supplier name is that of the second account row made in initTestCase(), and the item
        // number is a barcode from STOK. The amounts agree: 100 plus 10 % VAT is 110.
        yaz(yol, QStringLiteral("<item><UNITINFO><SUPPLIERPARTYNAME>BURSA ECZA KOOP.</SUPPLIERPARTYNAME><URETICINO></URETICINO>"
                                "</UNITINFO><INVOICEHEAD><ORDERNUMBER>123</ORDERNUMBER><ISSUEDATE>2026-03-05</ISSUEDATE>"
                                "<TAXINCLUSIVEAMOUNT>110</TAXINCLUSIVEAMOUNT></INVOICEHEAD><INVOICELINE><item><ITEMNAME>İADE"
                                "</ITEMNAME><MANUFACTURERSITEMID>%1</MANUFACTURERSITEMID><ITEMQUANTITY>1</ITEMQUANTITY>"
                                "<VATPERCENT>10</VATPERCENT><PRICEAMOUNT>100</PRICEAMOUNT><VATINCLUSIVEAMOUNT>110"
                                "</VATINCLUSIVEAMOUNT></item></INVOICELINE></item>")
                     .arg(b)
                     .toUtf8());
        TFIadeXmlAktar w;
        QCOMPARE(w.windowTitle(), QStringLiteral("XML'den Aktar"));
        QCOMPARE(w.cbxDepo->count(), 2);
        // Closed is the result before anything has been imported. It changes to Ok only after a
        // successful import, so a caller can tell the two apart before it reads FaturaId.
        QCOMPARE(w.FormResult()->Result(), FormResultCode::Closed);
        w.cbxDepo->setCurrentIndex(1);
        QCOMPARE(w.CalisEczDepo, cedBursaEczaKoop);
        w.bedtXML->setText(yol);
        w.btnAktar->click();
        QVERIFY2(ia.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(ia.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QCOMPARE(w.FormResult()->Result(), FormResultCode::Ok);
        const int id = w.FormResult()->GetValue(QStringLiteral("FaturaId")).toInt();
        // The two columns are joined in the query so that one comparison covers both. Order number
        // 123 from the file becomes the invoice number IADE_123.
        QCOMPARE(d.Value(QStringLiteral("SELECT NO || '|' || FIS_TIPI FROM STOK_FIS WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("IADE_123|%1").arg(int(sftAlisIadeFaturasi)));
        // a file without UNITINFO: told, nothing handed back
        TFIadeXmlAktar w2;
        const QString bozuk = dir.filePath(QStringLiteral("bozuk.xml"));
        yaz(bozuk, "<item><INVOICEHEAD/></item>");
        w2.bedtXML->setText(bozuk);
        w2.btnAktar->click();
        QCOMPARE(w2.FormResult()->Result(), FormResultCode::Closed);
        // The first import left no messages, so entry 0 belongs to the second window. value(0)
        // gives an empty string if nothing was told, and the comparison then fails without reading
        // past the end of the list.
        QCOMPARE(ia.Record->Texts(QStringLiteral("message")).value(0),
                 QStringLiteral("Uyarı|İade dosyası okunamadı: Depo Node Bulunamadı!"));
    }

    // An invoice of a wholesaler no account row knows: the account card in
    // import mode makes the row, and the import goes on with it.
    void bilinmeyenDepoKartla()
    {
        kalmora::test::TRecordedInteraction ia;
        // An account is saved, but no TEFaturaDepo row for it. The import can thus not find the
        // wholesaler by itself and has to ask through the card.
        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(QStringLiteral("YENİ DEPO CARİ"));
        c->SetKod(QStringLiteral("YDC"));
        c->SetHesapTipi(chtDepolar);
        const int cariId = d.manager->Save(std::move(c)).Id();
        const QString b = barkod();
        TEFaturaDto satir;
        {
            TEFaturaService s;
            TEFaturaDto r;
            r.FaturaNo = QStringLiteral("YD-1");
            r.FaturaTarihi = at(2026, 3, 9);
            r.FirmaAdi = QStringLiteral("YENİ DEPO");
            r.GlnNo = QStringLiteral("8680000000555");
            r.FatXml = QStringLiteral("<e-fatura><sirket>YENİ DEPO</sirket><fatura><sayfano>YD-1</sayfano><gln>8680000000555</gln>"
                                      "<tarih>09.03.2026</tarih><vadeseldagilim><odemetarih>09.04.2026</odemetarih>"
                                      "<vadeseltoplam>82,5</vadeseltoplam><ilac><isim>A</isim><barkodu>%1</barkodu>"
                                      "<etiketfiyati>100</etiketfiyati><eczacifiyati>75</eczacifiyati><miktar>1</miktar>"
                                      "<kdv>10</kdv></ilac></vadeseldagilim></fatura></e-fatura>")
                           .arg(b)
                           .toUtf8();
            // The invoice is stored and then read back, so that the import gets the row as the
            // store hands it out and not the object filled in by hand.
            s.AddUpdateEFatura(cedMelisEcza, r);
            satir = s.GetFaturaListAsCursor(cedMelisEcza).value(0);
        }
        bool kartGoruldu = false;
        // The name comes already filled in and the number is read-only, so the user only has to
        // choose the account. Saving the card closes it and lets the import go on.
        modalda<TFEFaturaDepo>([&](TFEFaturaDepo &k) {
            kartGoruldu = true;
            QCOMPARE(k.windowTitle(), QStringLiteral("E-Fatura Depo"));
            QCOMPARE(k.edtDepoAdi->text(), QStringLiteral("YENİ DEPO"));
            QVERIFY(k.edtGlnNo->isReadOnly());
            QVERIFY(k.cbxSube->isHidden());
            k.cbxCari->setCurrentIndex(k.cbxCari->findData(cariId));
            k.btnKaydet->click();
        });
        TEFaturaAktarim a;
        a.ItsBildir = a.UtsBildir = false;
        // The import opens the card through this callback, which passes on the wholesaler's name
        // and number. If it were not set here, the card would have no way to open from this test.
        a.DepoKartiAc = [](const QString &f, const QString &g) { return TFEFaturaDepo::Ac(nullptr, 0, f, g); };
        const TEFaturaAktarimSonucu r = a.Aktar(cedMelisEcza, {satir});
        QVERIFY(kartGoruldu);
        QVERIFY2(r.Hatalar.isEmpty(), qPrintable(r.Hatalar.join(u'\n')));
        QCOMPARE(r.Aktarilan, 1);
        // The number of the invoice has to end up at the branch that the new account row points
        // to, so the query goes from EFATURA_DEPO to CARI_SUBE.
        QCOMPARE(d.Value(QStringLiteral("SELECT s.GLN FROM EFATURA_DEPO e JOIN CARI_SUBE s ON s.ID = e.SUBE_ID "
                                        "WHERE e.DEPO_ADI = 'YENİ DEPO'"))
                     .toString(),
                 QStringLiteral("8680000000555"));
        // the list of accounts shows it
        TFEFaturaDepoSec liste;
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        QCOMPARE(liste.windowTitle(), QStringLiteral("E-Fatura Depo Seçimi"));
        QCOMPARE(liste.BrowseGridModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Hesap Ünvanı"));
        bool bulundu = false;
        // Column 2 is the one whose heading was checked above. The whole list is searched because
        // the rows made in initTestCase() are there as well.
        for (int i = 0; i < liste.BrowseGridModel()->rowCount(); ++i)
            bulundu = bulundu || liste.BrowseGridModel()->Value(i, 2).toString() == QStringLiteral("YENİ DEPO CARİ");
        QVERIFY(bulundu);
        // Esc closes it, wherever the focus is.
        QApplication::setActiveWindow(&liste);
        // The key goes to the focused widget, as a real key press would. If nothing has the focus,
        // or it lies in another window, the list window itself gets the key.
        QWidget *odak = QApplication::focusWidget();
        QTest::keyClick(odak && liste.isAncestorOf(odak) ? odak : static_cast<QWidget *>(&liste), Qt::Key_Escape);
        // Waits up to two seconds, because closing may need a turn of the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!liste.isVisible(), 2000);
    }

    // "Depo Fatura Aktarımı" without the wholesaler's address names the
    // wholesaler and the window, and says nothing of a file; the address is
    // typed in "Ayarlar" → "Servis Adresleri", saved, and the wholesaler's
    // client reaches the service there; a plain-http address is refused.
    void servisAdresi()
    {
        using namespace kalmora::wholesaler;
        const auto &sertifika = kalmora::test::TestCertificate::processWide();
        kalmora::test::ServerThread sunucu(sertifika.serverTls);
        const QString yol = QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx");
        // The result inside the SOAP answer is escaped XML, so &lt;e-fatura/&gt; has to reach the
        // client's callback as <e-fatura/>. That is what the test compares further down.
        sunucu.server().setSoapAnswer(
            yol, QStringLiteral("http://tempuri.org/GetFaturaXmlWithDate"),
            {200, "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                  "<GetFaturaXmlWithDateResponse xmlns=\"http://tempuri.org/\"><GetFaturaXmlWithDateResult>"
                  "&lt;e-fatura/&gt;</GetFaturaXmlWithDateResult></GetFaturaXmlWithDateResponse></s:Body></s:Envelope>"});
        THookRegistrations indiriciler = TDepoIndiricileri::Register();
        // Addresses are kept in this file. It is removed first so that the fetch starts without
        // one, and again at the end so that later tests do not find the address of a server that
        // is gone.
        QFile::remove(Tools::GetProgramConfigPath() + QStringLiteral("DepoServisleri.ini"));
        kalmora::test::TRecordedInteraction ia;

        // the fetch without an address
        {
            TFEFaturaAktar w;
            w.resize(1024, 768);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.cbxDepo->setCurrentIndex(w.cbxDepo->findData(int(cedSelcukEcza)));
            modalda<TFEFaturaFiltre>([](TFEFaturaFiltre &f) { QTest::mouseClick(f.btnAl, Qt::LeftButton); });
            w.btnFaturalariAl->trigger();
            const QStringList m = ia.Record->Texts(QStringLiteral("message"));
            const QString beklenen = QStringLiteral("\"%1\" deposunun servis adresi tanımlı değil. Adresi \"Depo Fatura "
                                                    "Aktarımı\" penceresinde \"Ayarlar\" → \"Servis Adresleri\" ile giriniz.")
                                         .arg(EnumCaption(cedSelcukEcza));
            // The recorded text starts with the title of the message, so only its end is compared.
            // Exactly one message is allowed, which rules out a second one about a file.
            QVERIFY2(m.size() == 1 && m.first().endsWith(beklenen), qPrintable(m.join(u'\n')));
            QVERIFY(!m.first().contains(QStringLiteral("DepoServisleri.ini")));
            // With no address the client must stop before it connects, so the server has seen
            // nothing. This also makes the count of 1 further down exact.
            QCOMPARE(sunucu.server().rawRequests().size(), 0);
        }

        // the settings window opens the address window on the import's wholesaler
        TFEFaturaDepoSec ayarlar;
        // The address window is expected to open on this wholesaler, which is what the first check
        // on cbxDepo in the handler tests.
        ayarlar.setProperty("Depo", int(cedSelcukEcza));
        ayarlar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ayarlar));
        // The test clicks the tool bar's own button instead of triggering the action, so a button
        // that is missing or hidden makes it fail.
        QWidget *dugme = ayarlar.BarManager()->widgetForAction(ayarlar.btnServisAdresleri);
        QVERIFY(dugme && dugme->isVisible());
        const QString adres = QStringLiteral("127.0.0.1:%1").arg(sunucu.server().port);
        bool yazildi = false;
        modalda<TFDepoServisAdresi>([&](TFDepoServisAdresi &p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Depo Servis Adresleri"));
            QCOMPARE(p.cbxDepo->currentData().toInt(), int(cedSelcukEcza));
            QCOMPARE(p.Adresler.size(), 1);
            QCOMPARE(p.Adresler.first()->text(), QString());
            QTest::mouseClick(p.Adresler.first(), Qt::LeftButton);
            QTest::keyClicks(p.Adresler.first(), adres);
            QTest::mouseClick(p.btnKaydet, Qt::LeftButton);
            yazildi = true;
        });
        QTest::mouseClick(dugme, Qt::LeftButton);
        QVERIFY(yazildi);
        QVERIFY(!QApplication::activeModalWidget());

        // read back by the client, which reaches the service there
        const QList<TDepoServisi> servisler = DepoServisleri(cedSelcukEcza);
        QCOMPARE(servisler.size(), 1);
        QCOMPARE(servisler.first().Ayar.Adres().toString(),
                 QStringLiteral("https://%1%2").arg(adres, yol));
        auto indirici = EFaturaXmlDownloaderFactory::GetDownloader(cedSelcukEcza);
        indirici->KullaniciAdi = QStringLiteral("eczane1");
        indirici->KullaniciSifresi = QStringLiteral("gizli");
        QString liste;
        // The client hands over the list through this callback, so it has to be set before the
        // download starts.
        indirici->FaturaHeaderXmlDownloaded = [&](const QString &x, const QString &, const QString &) { liste = x; };
        indirici->DownloadEFaturaHeadersXml();
        QCOMPARE(liste, QStringLiteral("<e-fatura/>"));
        QCOMPARE(sunucu.server().rawRequests().size(), 1);

        // a plain-http address is refused, the saved one stays
        ia.Record->Entries.clear();
        bool reddedildi = false;
        modalda<TFDepoServisAdresi>([&](TFDepoServisAdresi &p) {
            QLineEdit *e = p.Adresler.first();
            QCOMPARE(e->text(), QStringLiteral("https://%1%2").arg(adres, yol));
            QTest::mouseClick(e, Qt::LeftButton);
            // Selects the saved address first, so that the typed text replaces it and is not added
            // to it.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QStringLiteral("http://127.0.0.1:1/Servis"));
            QTest::mouseClick(p.btnKaydet, Qt::LeftButton);
            // A modal window that is still up after the click on save shows that the address was
            // refused, since a successful save closes it. The window is then left with btnVazgec,
            // and the address read back afterwards must be the old one.
            reddedildi = QApplication::activeModalWidget() != nullptr;
            QTest::mouseClick(p.btnVazgec, Qt::LeftButton);
        });
        QTest::mouseClick(dugme, Qt::LeftButton);
        QVERIFY(reddedildi);
        const QStringList m = ia.Record->Texts(QStringLiteral("message"));
        QVERIFY2(m.size() == 1 && m.first().contains(QStringLiteral("Depo servisinin adresi https değil (http://127.0.0.1:1/Servis)")),
                 qPrintable(m.join(u'\n')));
        QCOMPARE(DepoServisleri(cedSelcukEcza).first().Ayar.Adres().toString(), QStringLiteral("https://%1%2").arg(adres, yol));
        QFile::remove(Tools::GetProgramConfigPath() + QStringLiteral("DepoServisleri.ini"));
    }

    void kayitlar()
    {
        // r holds the registrations while the registry is asked for the two window names.
        THookRegistrations r = TEFaturaPencereleri::Register();
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFEFaturaAktar")));
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFIadeXmlAktar")));
    }
};

// Creates the QApplication and runs the private slots, with initTestCase() first and
// cleanupTestCase() last. The helpers at the top of the class are not slots, so they are not run
// as tests.
QTEST_MAIN(TestEFaturaPencereleri)
#include "tst_efaturapencereleri.moc"
