// Every shipped document design a daily window prints against the datasets
// that window hands to its preview: the window opened on a real database
// with a document in it, its print command, and every dataset and field the
// design names among the datasets and their columns as the window built
// them; the design prepared over them reaches a PDF.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/report/forms/TasarimAlanlari.h"
#include "tests/stock/forms/GunlukBelgeFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "data/YetkiManager.h"
#include "db/RaporTasarimService.h"
#include "invoice/forms/FCariHareketIslemleri.h"
#include "invoice/forms/FFatura.h"
#include "prescription/BorcIlacService.h"
#include "prescription/HastaService.h"
#include "prescription/forms/FBorcIlac.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"
#include "report/stock/forms/FFiyatBandrolBasimi.h"
#include "report/stock/forms/FKareKodYazdirma.h"
#include "retail/forms/FPerakendeSatisSec.h"
#include "stock/SiparisHareketService.h"
#include "stock/TakasService.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/forms/FSiparisHazirlama.h"
#include "stock/forms/FTakas.h"
#include "stock/forms/FVerilenSiparisler.h"
#include "stock/forms/FZayiat.h"
#include "stock/forms/TakasTarafi.h"
#include "ui/FRepoHareket.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace kalmora::test;
using namespace invoicefx;

namespace {

// Resource folder of the shipped designs. designs() appends section, dot and design name, giving
// for example ":/db/stored/mxsDokumler/TSeri.SeriBilgileri", so a table row's name is also a file
// name and must match it letter for letter.
const QString kDepo = QStringLiteral(":/db/stored/mxsDokumler/");

// Fixed id of the wholesaler of the order rows. initTestCase() inserts the account with it and
// verilenSiparisler() finds the account by it, so no other account may take this id.
const int kSiparisDeposu = 990951;

// A barcode of the 12 digits with its EAN-13 check digit: tags print it as a bar code.
QString ean13(const QString &a12)
{
    // Sum of the digits weighted 1, 3, 1, 3 and so on from the left. For 869000000001 it is 8 +
    // 6*3 + 9 + 1*3 = 38, so the check digit is 10 - 8 = 2 and the barcode 8690000000012.
    int toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += a12.at(i).digitValue() * (i % 2 ? 3 : 1);
    // The outer modulo is for sums that end in 0: a sum of 40 gives 10 - 0 = 10, which has to
    // become the digit 0, or the barcode would grow to 14 characters.
    return a12 + QString::number((10 - toplam % 10) % 10);
}

} // namespace

// A row runs one way: designs() stores the shipped design, hazirla() picks the builder for the
// row's section, the builder writes its records to the shared database and opens the window, and
// the returned command brings up the preview. The database stays open across rows, so builders
// make new products and accounts instead of counting on empty tables.
class tst_DokumAlanlari : public QObject {
    Q_OBJECT
    InvoiceDb d;
    // Made in initTestCase() once the database is open and the rights are loaded, and released in
    // cleanupTestCase() before the database closes, so the connection is there for as long as the
    // wiring exists.
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    QString m_neden; // why the row's window did not get its document

    // Lets a builder fail in one return statement: the reason is kept for designs() and the null
    // window tells it to stop. The builders return a value, so QVERIFY, which leaves its function
    // with a bare return, cannot be used in them.
    QWidget *olmadi(const QString &aNeden)
    {
        m_neden = aNeden;
        return nullptr;
    }

    // A stored invoice of the type with one line, opened in its window.
    QWidget *fatura(TStokFisTipi aTip)
    {
        TFaturaService s(*d.manager);
        s.New(aTip, false);
        s.Entity()->SetCari(d.Depo(QStringLiteral("DÖKÜM DEPOSU")));
        s.Entity()->SetNo(QStringLiteral("DK-%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 3, 10));
        TStokHareketiDto h = InvoiceDb::Satir(aTip, d.UrunEkle(QStringLiteral("DÖKÜM İLACI")), 2, 100, 25, 10);
        h.Iskonto1 = 5;
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // Has to come before Execute(): the window is handed the invoice's id and type, not the
        // entity, so the invoice must be in the database by then.
        s.Save();
        TFRepoHareket::Execute<TFFatura>(nullptr, s.Entity()->Id(), false, false, {QStringLiteral("FisTipi"), int(aTip)},
                                         fskNormal);
        auto *f = acikPencere<TFFatura>();
        return f ? f : olmadi(QStringLiteral("the window does not open on the invoice"));
    }

    // Today's wastage with one pack scanned in.
    QWidget *zayiat()
    {
        // The seven-digit prefix differs from builder to builder (8690000 here, 8690001 in the
        // price check) and the counter is padded to five digits, which gives the 12 digits ean13()
        // needs: counter 7 gives 869000000007.
        const QString barkod = ean13(QStringLiteral("8690000%1").arg(++d.n, 5, 10, QLatin1Char('0')));
        const int stok = d.Urun(barkod, QStringLiteral("ZAYİ İLAÇ"), d.grup);
        d.Fiyat(stok, sfytSatis, at(2020, 1, 1), 25);
        const QDateTime t = at(2024, 1, 1);
        // Product, receipt, movement, serial and the link between the last two are stored in this
        // order because each call takes an id that an earlier one returned. The window opens after
        // them, so the scanned pack is already known.
        const int h = d.Hareket(d.Fis(11, t), stok, 11, 1, 1, t);
        const int seri = d.Seri(stok, QStringLiteral("ZS-1"), 1, 11, at(2030, 12, 31), QStringLiteral("LOT1"),
                                {{"BARKOD", barkod}});
        d.SeriHareket(seri, h, 11, 1);
        TFRepoHareket::Execute<TFZayiat>(nullptr, 0, false, false, {}, fskNormal);
        auto *w = acikPencere<TFZayiat>();
        if (!w || !showActive(w))
            return olmadi(QStringLiteral("the window does not open"));
        if (!gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod, QStringLiteral("ZS-1"))))
            return olmadi(QStringLiteral("the scan reaches no cell"));
        // Both conditions are needed: the line is in the database, and the dataset is back in
        // browse state, so the window is done with the line before the print command runs. The
        // product is new, so lines of other rows are not counted.
        if (!QTest::qWaitFor([&] {
                return d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 8"), {stok})
                               .toInt() == 1
                    && w->Satirlar()->State() == kalmora::ui::TDataSetState::dsBrowse;
            }, 10000))
            return olmadi(QStringLiteral("the scanned line is not stored"));
        return w;
    }

    // The price check with one product scanned in.
    QWidget *fiyatGor()
    {
        const QString barkod = ean13(QStringLiteral("8690001%1").arg(++d.n, 5, 10, QLatin1Char('0')));
        const int stok = d.Urun(barkod, QStringLiteral("FİYATI SORULAN"), d.grup);
        d.Fiyat(stok, sfytSatis, QDateTime::currentDateTime().addDays(-1), 1234.5);
        auto *w = new TFFiyatGor();
        // The window is made with new and no parent, so this flag is what frees it when cleanup()
        // closes it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(w))
            return olmadi(QStringLiteral("the window does not open"));
        scan(w->edtBarkod(), barkod);
        // The row count is read once, without waiting, so the product has to be listed by the time
        // scan() returns.
        return w->Satirlar()->rowCount() == 1 ? w : olmadi(QStringLiteral("the scanned product is not listed"));
    }

    // A patient's owed drugs with one pack scanned in.
    QWidget *borcIlac()
    {
        const QString barkod = ean13(QStringLiteral("8690002%1").arg(++d.n, 5, 10, QLatin1Char('0')));
        const int stok = d.Urun(barkod, QStringLiteral("BORÇ İLACI"), d.grup);
        d.Fiyat(stok, sfytSatis, at(2020, 1, 1), 12.5);
        const QDateTime t = at(2024, 1, 1);
        const int h = d.Hareket(d.Fis(11, t), stok, 11, 1, 1, t);
        const int seri = d.Seri(stok, QStringLiteral("BI-1"), 1, 11, at(2030, 12, 31), QStringLiteral("LOT1"),
                                {{"BARKOD", barkod}});
        d.SeriHareket(seri, h, 11, 1);
        THastaService hs;
        hs.New();
        hs.Entity()->SetAdi(QStringLiteral("DÖKÜM"));
        hs.Entity()->SetSoyadi(QStringLiteral("BORÇLU"));
        // A leading 1 and the counter padded to ten digits make 11 digits, for example
        // 10000000012, and another number for each patient.
        hs.Entity()->SetTcKimlikNo(QStringLiteral("1%1").arg(++d.n, 10, 10, QLatin1Char('0')));
        hs.Entity()->SetVeresiye(true);
        hs.Save();
        const int hasta = hs.Entity()->Id();
        TFRepoHareket::Execute<TFBorcIlac>(nullptr, 0, false, false, {QStringLiteral("HastaID"), hasta}, fskNormal);
        auto *w = acikPencere<TFBorcIlac>();
        // The patient is waited for separately, because the window can be open before HastaID() is
        // set. The scan must come after that, as its line is to be stored for this patient.
        if (!w || !showActive(w) || !QTest::qWaitFor([w, hasta] { return w->HastaID() == hasta; }, 30000))
            return olmadi(QStringLiteral("the window does not open on the patient"));
        if (!gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod, QStringLiteral("BI-1"))))
            return olmadi(QStringLiteral("the scan reaches no cell"));
        if (!QTest::qWaitFor([&] {
                return d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 9"), {stok})
                               .toInt() == 1
                    && w->Satirlar()->State() == kalmora::ui::TDataSetState::dsBrowse;
            }, 10000))
            return olmadi(QStringLiteral("the scanned line is not stored"));
        return w;
    }

    // The day's retail sales with one sale of a pack, marked.
    QWidget *perakendeSatislar()
    {
        const QString barkod = ean13(QStringLiteral("8690003%1").arg(++d.n, 5, 10, QLatin1Char('0')));
        const int stok = d.Urun(barkod, QStringLiteral("SATILAN İLAÇ"), d.grup);
        const QDateTime t = at(2024, 1, 1);
        const int giris = d.Hareket(d.Fis(11, t), stok, 11, 1, 1, t);
        const int seri = d.Seri(stok, QStringLiteral("PS-1"), 2, 2, at(2030, 6, 30), QStringLiteral("LOT1"),
                                {{"BARKOD", barkod}});
        d.SeriHareket(seri, giris, 11, 1);
        const QDateTime simdi = QDateTime::currentDateTime();
        const int fis = d.Fis(sftPerakendeSatis, simdi);
        d.w->insert(QStringLiteral("FATURA"), {{"STOK_FIS_ID", fis}});
        const int satis = d.Hareket(fis, stok, sftPerakendeSatis, 2, 1, simdi, false, 0, 20);
        d.SeriHareket(seri, satis, sftPerakendeSatis, 2);
        auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
        // release() ends the smart pointer's ownership. From here WA_DeleteOnClose frees the
        // window, so the flag is set before the first early return.
        auto *w = liste.release();
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(w))
            return olmadi(QStringLiteral("the window does not open"));
        kalmora::ui::TGridModel *m = w->BrowseGridModel();
        // Rows can arrive after the window is shown, and the marking loop below would mark nothing
        // on an empty list.
        if (!QTest::qWaitFor([m] { return m->rowCount() > 0; }, 10000))
            return olmadi(QStringLiteral("the sale is not listed"));
        for (int r = 0; r < m->rowCount(); ++r)
            m->SetMarked(r, true);
        return w;
    }

    // Price tags of one product, in the design of that name.
    QWidget *bandrol(const QString &aTasarim)
    {
        const int stok = d.Urun(ean13(QStringLiteral("8690004%1").arg(++d.n, 5, 10, QLatin1Char('0'))), QStringLiteral("ETİKETLİ İLAÇ"),
                                d.grup);
        d.Fiyat(stok, sfytSatis, QDateTime::currentDateTime().addDays(-3), 45.5);
        auto *e = new TFFiyatBandrolBasimi();
        e->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(e))
            return olmadi(QStringLiteral("the window does not open"));
        e->UrunEkle(stok);
        e->Goster();
        // A missing combo box and a design that is not offered both end as -1, so one check covers
        // the two.
        auto *tasarimlar = e->findChild<QComboBox *>(QStringLiteral("cbxRaporTasarim"));
        const int i = tasarimlar ? tasarimlar->findText(aTasarim) : -1;
        if (i < 0)
            return olmadi(QStringLiteral("the window does not offer the design"));
        tasarimlar->setCurrentIndex(i);
        return e;
    }

    // Data-matrix labels of three packs made up in the window.
    QWidget *kareKod()
    {
        const QString barkod = ean13(QStringLiteral("8690005%1").arg(++d.n, 5, 10, QLatin1Char('0')));
        d.Urun(barkod, QStringLiteral("KAREKODLU İLAÇ"), d.grup);
        auto *e = new TFKareKodYazdirma();
        e->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(e))
            return olmadi(QStringLiteral("the window does not open"));
        Kontrol<QLineEdit>(e, QStringLiteral("edtBarkod"))->setText(barkod);
        Kontrol<QLineEdit>(e, QStringLiteral("edtSeriNo"))->setText(QStringLiteral("KK1"));
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtMiadTarihi"))->SetDate(QDate(2027, 6, 30));
        Kontrol<QLineEdit>(e, QStringLiteral("edtPartiNo"))->setText(QStringLiteral("L1"));
        Kontrol<QSpinBox>(e, QStringLiteral("edtAdet"))->setValue(3);
        Kontrol<QPushButton>(e, QStringLiteral("btnSeriOlustur"))->click();
        return e->SeriBilgileriList().size() == 3 ? e : olmadi(QStringLiteral("the packs are not made up"));
    }

    // An order list of one line in the making.
    QWidget *siparisHazirlama()
    {
        // A line left by an earlier row would be placed along with the new one by
        // verilenSiparisler(), which then waits for exactly one line.
        d.Exec(QStringLiteral("DELETE FROM TEMP_SIPARIS"));
        const int stok = d.Urun(ean13(QStringLiteral("8690006%1").arg(++d.n, 5, 10, QLatin1Char('0'))),
                                QStringLiteral("SİPARİŞ İLACI"), d.grup);
        d.w->insert(QStringLiteral("TEMP_SIPARIS"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"STOK_ID", stok},
                                                     {"HESAPLANAN", 10}, {"VERILEN", 6}, {"MAL_FAZLASI", 1},
                                                     {"FIYAT", 2.5}, {"BEKLEYEN", 0}, {"ECZACI_KARI", 0}});
        return siparisPenceresi<TFSiparisHazirlama>();
    }

    // The placed orders of a wholesaler, the wholesaler picked as a user types it.
    QWidget *verilenSiparisler()
    {
        // Called for the order line it stores, which SiparisiOnayla() places below. The window it
        // opens is not needed and is closed before that.
        siparisHazirlama();
        closeShownWindows();
        TSiparisHareketService(*d.manager).SiparisiOnayla(d.manager->Find<TCari>(kSiparisDeposu), QDateTime::currentDateTime());
        auto *w = static_cast<TFVerilenSiparisler *>(siparisPenceresi<TFVerilenSiparisler>());
        if (!w)
            return olmadi(QStringLiteral("the window does not open"));
        w->sbeCari->setFocus();
        typeText(w->sbeCari, QStringLiteral("Sipariş Deposu"));
        if (!QTest::qWaitFor([w] { return w->sbeCari->IsListDroppedDown(); }, 5000))
            return olmadi(QStringLiteral("the wholesaler list does not drop down"));
        // The keys go to the list view and not to the edit: Down moves onto the found account,
        // Return takes it, and the orders are listed after that.
        QTest::keyClick(w->sbeCari->ListView(), Qt::Key_Down);
        QTest::keyClick(w->sbeCari->ListView(), Qt::Key_Return);
        if (!QTest::qWaitFor([w] { return w->Satirlar()->rowCount() == 1; }, 10000))
            return olmadi(QStringLiteral("the placed order is not listed"));
        return w;
    }
    // Shared by the two order windows. CreateAndSetupForm() hands over an owning pointer,
    // release() lets it go and WA_DeleteOnClose takes over, so closing the window frees it. A
    // window that cannot be shown gives null with its reason, like the other builders.
    template <class T>
    QWidget *siparisPenceresi()
    {
        T *p = TFRepoForm::CreateAndSetupForm<T>(nullptr).release();
        p->setAttribute(Qt::WA_DeleteOnClose);
        return showActive(p) ? p : olmadi(QStringLiteral("the window does not open"));
    }

    // An account's ledger with a debit note of a product and a credit note.
    QWidget *cariHareketleri()
    {
        TCari *cari = d.Depo(QStringLiteral("DÖKÜM CARİSİ %1").arg(++d.n));
        const QDateTime bugun = QDateTime::currentDateTime();
        // Type 1 is the debit note and type 2 the credit note. FARK is BORC minus ALACAK: 25 - 0 =
        // 25 for the first and 0 - 25 = -25 for the second, so the two cancel out.
        for (const int tip : {1, 2}) {
            const int fis = d.Fis(sftPerakendeSatis, bugun, cari->Id());
            d.Hareket(fis, d.UrunEkle(QStringLiteral("CARİ İLACI %1").arg(tip)), sftPerakendeSatis, 2, 2, bugun, false, 0, 12.5);
            d.w->insert(QStringLiteral("CKBHAREKET"),
                        {{"ID", ++d.nextId}, {"CARI_ID", cari->Id()}, {"STOK_FIS_ID", fis}, {"BORC", tip == 1 ? 25.0 : 0.0},
                         {"ALACAK", tip == 1 ? 0.0 : 25.0}, {"FARK", tip == 1 ? 25.0 : -25.0}, {"TUTAR", 25.0},
                         {"ISLEM_TARIHI", bugun}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", tip}, {"ROW_VERSION", 1}});
        }
        TFRepoHareket::Execute<TFCariHareketIslemleri>(nullptr, 0, false, true, {QStringLiteral("InitialCariId"), cari->Id()},
                                                        fskNormal);
        auto *f = acikPencere<TFCariHareketIslemleri>();
        return f && showActive(f) ? f : olmadi(QStringLiteral("the window does not open on the account"));
    }

    // A swap with a pharmacy: a pack received from it and one given to it,
    // the pharmacy picked as a user types it, the design of that name chosen.
    QWidget *takas(const QString &aTasarim)
    {
        // Stores a pharmacy and returns its id. Code and 13-digit GLN use the same counter value:
        // 15 gives TK15 and 8680000000015.
        const auto eczane = [this](const QString &aUnvan) {
            auto c = std::make_unique<TCari>();
            c->SetKod(QStringLiteral("TK%1").arg(++d.n));
            c->SetHesapUnvani(aUnvan);
            c->SetHesapTipi(chtEczaneler);
            c->SetGlnNo(QStringLiteral("8680000%1").arg(d.n, 6, 10, QLatin1Char('0')));
            return d.manager->Save(std::move(c)).Id();
        };
        const auto kod = [this](const QString &aAdi, const QString &aSeri) {
            const QString barkod = ean13(QStringLiteral("8690007%1").arg(++d.n, 5, 10, QLatin1Char('0')));
            d.Fiyat(d.Urun(barkod, aAdi, d.grup), sfytSatis, at(2026, 1, 1), 30);
            return Tools::KarekodOlustur(barkod, aSeri, QStringLiteral("LT7"), QStringLiteral("300101"), gunlukfx::GS);
        };
        const QString unvan = QStringLiteral("Takas Eczanesi %1").arg(d.n);
        const int cari = eczane(unvan);
        const QString alinan = kod(QStringLiteral("ALINAN İLAÇ"), QStringLiteral("TA1"));
        const QString verilen = kod(QStringLiteral("VERİLEN İLAÇ"), QStringLiteral("TV1"));
        // The pack to give is first received from another pharmacy. Had it come from the swap
        // partner, the partner's received side would hold two lines and the wait below for one
        // line on each side would fail. An empty answer from SeriAktar() is taken as success.
        if (!TTakasService().SeriAktar(eczane(QStringLiteral("Stok Eczanesi %1").arg(d.n)), {verilen}, shrtGiris).isEmpty())
            return olmadi(QStringLiteral("the pack to give is not stocked"));
        TTakasService s;
        if (!s.SeriAktar(cari, {alinan}, shrtGiris).isEmpty() || !s.SeriAktar(cari, {verilen}, shrtCikis).isEmpty())
            return olmadi(QStringLiteral("the swap's packs are not stored"));
        TFTakas *w = TFRepoForm::CreateAndSetupForm<TFTakas>(nullptr, {}).release();
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(w))
            return olmadi(QStringLiteral("the window does not open"));
        w->sbeCari()->setFocus();
        typeText(w->sbeCari(), unvan);
        if (!QTest::qWaitFor([w] { return w->sbeCari()->IsListDroppedDown(); }, 5000))
            return olmadi(QStringLiteral("the account list does not drop down"));
        QTest::keyClick(w->sbeCari()->ListView(), Qt::Key_Down);
        QTest::keyClick(w->sbeCari()->ListView(), Qt::Key_Return);
        if (!QTest::qWaitFor([w] { return w->Alinan()->GosterilenKayitlar().size() == 1
                                         && w->Verilen()->GosterilenKayitlar().size() == 1; }, 10000))
            return olmadi(QStringLiteral("the swap's lines are not shown"));
        const int i = w->cbxRaporTasarim()->findText(aTasarim);
        if (i < 0)
            return olmadi(QStringLiteral("the window does not offer the design"));
        w->cbxRaporTasarim()->setCurrentIndex(i);
        return w;
    }

    // The row's window with a document to print, and its print command.
    std::pair<QWidget *, std::function<void()>> hazirla(const QString &aSatir)
    {
        const QString bolum = aSatir.section(u'.', 0, 0);
        if (bolum == QStringLiteral("TFFiyatGor")) {
            auto *f = static_cast<TFFiyatGor *>(fiyatGor());
            if (f && f->btnYazdir()->isVisible() && f->btnYazdir()->isEnabled())
                return {f, [f] { f->btnYazdir()->click(); }};
            return {f, {}};
        }
        QWidget *w = nullptr;
        // The command used unless a branch below names another one. A new section needs a branch
        // of its own: a name that matches none leaves w null, and designs() stops at its first
        // check of the window.
        QString komut = QStringLiteral("btnPrint");
        // The two TFFatura rows, like the two TFPerakendeSatis rows, are told apart by their full
        // name, because one section needs a different document or command per design. The other
        // branches need the section alone.
        if (aSatir == QStringLiteral("TFFatura.AlisFaturaBasim"))
            w = fatura(sftAlisFaturasi);
        else if (aSatir == QStringLiteral("TFFatura.AlisIadeFaturaBasim"))
            w = fatura(sftAlisIadeFaturasi);
        else if (bolum == QStringLiteral("TFZayiat"))
            w = zayiat();
        else if (bolum == QStringLiteral("TFBorcIlac"))
            w = borcIlac();
        else if (bolum == QStringLiteral("TFSiparisHazirlama"))
            w = siparisHazirlama();
        else if (bolum == QStringLiteral("TFVerilenSiparisler"))
            w = verilenSiparisler();
        else if (bolum == QStringLiteral("TSeri")) {
            // The packs of the marked owed-drug lines.
            auto *b = static_cast<TFBorcIlac *>(borcIlac());
            if (b)
                for (int r = 0; r < b->Satirlar()->rowCount(); ++r)
                    b->Satirlar()->SetMarked(r, true);
            w = b;
            komut = QStringLiteral("btnSeriBilgileri");
        } else if (bolum == QStringLiteral("TFTakas"))
            w = takas(aSatir.section(u'.', 1));
        else if (bolum == QStringLiteral("TFCariHareketIslemleri"))
            w = cariHareketleri();
        else if (aSatir == QStringLiteral("TFPerakendeSatis.Varsayılan")) {
            // Designs of the section TFPerakendeSatis are printed from the TFPerakendeSatisSec
            // window, so the section is not the class name of the window here. The same holds for
            // TSeri, which borrows the owed-drugs window.
            w = perakendeSatislar();
            komut = QStringLiteral("btnListe");
        } else if (aSatir == QStringLiteral("TFPerakendeSatis.Kupur")) {
            w = perakendeSatislar();
            komut = QStringLiteral("btnKupurYazdir");
        } else if (bolum == QStringLiteral("TFFiyatBandrolBasimi")) {
            w = bandrol(aSatir.section(u'.', 1));
            komut = QStringLiteral("btnYazdir");
        } else if (bolum == QStringLiteral("TFKareKodYazdirma")) {
            w = kareKod();
            komut = QStringLiteral("btnYazdir");
        }
        // Commands are found by object name. With a missing, hidden or disabled one the window is
        // still returned but the function is empty, so designs() can tell "no window" from "no
        // command".
        QAction *a = w ? w->findChild<QAction *>(komut) : nullptr;
        if (!a || !a->isVisible() || !a->isEnabled())
            return {w, {}};
        return {w, [a] { a->trigger(); }};
    }

private slots:
    void initTestCase()
    {
        d.OpenShared();
        // These two number series are added only when absent, as the shared database may already
        // hold them; the series below are set without asking.
        for (const char *k : {"TFatura.sftAlisFaturasi", "TFatura.sftAlisIadeFaturasi"})
            if (d.Value(QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = $1"), {QString::fromLatin1(k)})
                    .toInt() == 0)
                d.BelgeNumarasi(QString::fromLatin1(k), QStringLiteral("F"));
        d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        d.BelgeNumarasi(QStringLiteral("TBorcIlac.sftBorcIlac"), QStringLiteral("BI"));
        d.BelgeNumarasi(QStringLiteral("THasta"), QStringLiteral("H"));
        d.BelgeNumarasi(QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK"));
        // The active user is set before the rights are loaded for the active user, and both before
        // the wiring is made.
        fixture::AktifKalfa(*d.manager);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        d.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, KOD, DURUM) VALUES ($1, 'SD1', 'T')"), {kSiparisDeposu});
        d.Exec(QStringLiteral("INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI) VALUES ($1, 1, 'Sipariş Deposu')"),
               {kSiparisDeposu});
    }
    void cleanupTestCase()
    {
        m_wiring.reset();
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        d.CloseShared();
    }
    // Every right: the rows print, none of them is about rights.
    void init() { TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false); }
    // Runs after failed rows too, so the next row's acikPencere() cannot come upon a window of the
    // same class left from this one.
    void cleanup() { closeShownWindows(); }

    // A row per design; where the window opens its preview on another design
    // of its section (the user picks this one there), that design's name.
    void designs_data()
    {
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("tasarim");
        QTest::addColumn<QString>("acilan");
        // First the row's name as section, dot and design, then the design the preview opens on,
        // with null for the row's own. Only the second ledger row differs: it opens on
        // "Varsayılan".
        const QList<std::pair<const char *, const char *>> satirlar{
            {"TFFatura.AlisFaturaBasim", nullptr},
            {"TFFatura.AlisIadeFaturaBasim", nullptr},
            {"TFZayiat.Miadı Dolanlar Listesi", nullptr},
            {"TFPerakendeSatis.Varsayılan", nullptr},
            {"TFPerakendeSatis.Kupur", nullptr},
            {"TFBorcIlac.Varsayılan", nullptr},
            {"TFFiyatGor.Varsayılan", nullptr},
            {"TFFiyatBandrolBasimi.Varsayılan", nullptr},
            {"TFFiyatBandrolBasimi.Raf Etiketi (Varsayılan)", nullptr},
            {"TFFiyatBandrolBasimi.Yerli Üretim (Varsayılan)", nullptr},
            {"TFSiparisHazirlama.SiparisHazirlama", nullptr},
            {"TFVerilenSiparisler.VerilenSiparisler", nullptr},
            {"TFCariHareketIslemleri.Varsayılan", nullptr},
            {"TFCariHareketIslemleri.Müşteri Bilgi Formu (Varsayılan)", "Varsayılan"},
            {"TFTakas.Alınan İlaçlar(Varsayılan)", nullptr},
            {"TFTakas.Verilen İlaçlar(Varsayılan)", nullptr},
            {"TFKareKodYazdirma.Varsayılan", nullptr},
            {"TSeri.SeriBilgileri", nullptr},
        };
        for (const auto &[satir, acilan] : satirlar) {
            const QString s = QString::fromUtf8(satir);
            // Takes what follows the first dot, so a further dot in a design name would be kept.
            // "TFTakas.Alınan İlaçlar(Varsayılan)" splits into "TFTakas" and "Alınan
            // İlaçlar(Varsayılan)".
            const QString t = s.section(u'.', 1);
            QTest::newRow(satir) << s.section(u'.', 0, 0) << t << (acilan ? QString::fromUtf8(acilan) : t);
        }
    }
    void designs()
    {
        QFETCH(QString, bolum);
        QFETCH(QString, tasarim);
        QFETCH(QString, acilan);
        QFile f(kDepo + bolum + u'.' + tasarim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        // The shipped text is stored as the current design before the window opens, so what the
        // preview loads is the file under test and not an older copy in the database.
        TRaporTasarimService().SetRaporTasarim(bolum, tasarim, xml);

        TRecordedInteraction recorded;
        // The ledger asks whether to print the products behind its notes.
        if (bolum == QStringLiteral("TFCariHareketIslemleri"))
            recorded.Record->Answers.push_back(int(mrYes));
        // Emptied for each row, so a failure does not report the reason of an earlier one.
        m_neden.clear();
        const auto [pencere, yazdir] = hazirla(bolum + u'.' + tasarim);
        QVERIFY2(pencere, qPrintable(m_neden));
        QVERIFY(showActive(pencere));
        QVERIFY2(bool(yazdir), "no print command, or it is disabled");

        TOnizlemeVerisi onizleme;
        // Set up before the command runs, because the preview opens while yazdir() is at work. The
        // wait below looks at the Goruldu flag of the same object.
        onizlemeVerisiniAl(pencere, onizleme);
        yazdir();
        QTRY_VERIFY2_WITH_TIMEOUT(onizleme.Goruldu, qPrintable(QStringLiteral("no preview; said: ") + soylenenler(recorded)), 10000);
        onizlemeyiDenetle(recorded, onizleme, xml, acilan);
        // A failed check inside a helper leaves just that helper, so the test has to ask for
        // itself whether to go on. Without this it would prepare the report from data already
        // found wrong.
        if (QTest::currentTestFailed())
            return;
        const TPreparedReport rapor = onizlemeRaporu(onizleme, xml);
        QVERIFY(!rapor.Pages.empty());
        QVERIFY(pdfBoyutu(rapor) > 0);
    }
};

QTEST_MAIN(tst_DokumAlanlari)
#include "tst_dokumalanlari.moc"
