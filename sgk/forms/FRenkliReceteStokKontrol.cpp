/*
 * Builds a form of seven tabbed tables that checks controlled-prescription stock against an ITS
 * list and reports packs to ITS. A chosen list file goes through Karsilastir, whose worker reads
 * and compares it; the results then fill FListe, and Goster draws each list into the table of the
 * same index. The ITS commands turn rows of FListe into StokAffi::TSatir copies, send them through
 * itsIle behind a progress window and match the answers back by barcode and serial number. The
 * last page works differently: its rows come from a file or from scanned codes, and comparisons
 * leave it alone. Tab index, TSayfa value, FGrid index and FListe index are one and the same
 * number, and table row r shows list element r.
 */
#include "sgk/forms/FRenkliReceteStokKontrol.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsSettings.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/forms/FITSSonuc2.h"
#include "common/widgets/ToolsWindows.h"
#include "tracking/forms/TakipPencereAraclari.h"
#include "ui/FRepoKart.h"
#include "ui/WindowRegistry.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ServiceBase.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "ui/DevExpressHelpers.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QSet>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kBaslik = QStringLiteral("Renkli Reçete Stok Kontrol İşlemleri");
// The class code of each colour page; the expired page has none.
constexpr std::array<int, TFRenkliReceteStokKontrol::SayfaSayisi> kSinif{3, 4, 5, 6, 2, 0, -1};
// The order must match the list of values that Goster builds: column c shows value c, and the
// table's column count comes from the size of this list.
const QStringList kSutunlar{QStringLiteral("Barkod"),      QStringLiteral("Seri No"),       QStringLiteral("Parti No"),
                            QStringLiteral("Miad Tarihi"), QStringLiteral("Ürün Adı"),      QStringLiteral("Karekod"),
                            QStringLiteral("Norvik Durumu"), QStringLiteral("İşlem Tarihi"), QStringLiteral("ITS Durumu"),
                            QStringLiteral("Stok Adedi"),  QStringLiteral("Seri Adedi")};
} // namespace

// Widgets are made first and most signals connected last. Object names matter here, because Dugme
// and Eylem find buttons and menu actions by them.
TFRenkliReceteStokKontrol::TFRenkliReceteStokKontrol(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FRenkliReceteStokKontrol"));
    setWindowTitle(kBaslik);
    auto *dis = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("ITS Stok Listesi"), this));
    FedtDosya = new QLineEdit(this);
    FedtDosya->setObjectName(QStringLiteral("bedtDosyaSec"));
    // A file's path keeps the case typed.
    FedtDosya->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    ust->addWidget(FedtDosya, 1);
    auto *sec = new QPushButton(QStringLiteral("..."), this);
    sec->setObjectName(QStringLiteral("btnDosyaSec"));
    ust->addWidget(sec);
    auto *karsilastir = new QPushButton(QStringLiteral("Karşılaştır"), this);
    karsilastir->setObjectName(QStringLiteral("btnKarsilastir"));
    ust->addWidget(karsilastir);
    auto *tumuListesi = new QPushButton(QStringLiteral("Tümü Listesi"), this);
    tumuListesi->setObjectName(QStringLiteral("btnTumuListesi"));
    ust->addWidget(tumuListesi);
    FbtnKontrol = new QPushButton(QStringLiteral("  Kontrol  "), this);
    FbtnKontrol->setObjectName(QStringLiteral("btnKontrol"));
    ust->addWidget(FbtnKontrol);
    auto *kupur = new QPushButton(QStringLiteral("  Küpür Yazdır  "), this);
    kupur->setObjectName(QStringLiteral("btnKupurYazdir"));
    ust->addWidget(kupur);
    auto *hepsi = new QPushButton(QStringLiteral("Hepsi"), this);
    hepsi->setObjectName(QStringLiteral("btnHepsi"));
    ust->addWidget(hepsi);
    auto *kaldir = new QPushButton(QStringLiteral("Kaldır"), this);
    kaldir->setObjectName(QStringLiteral("btnKaldir"));
    ust->addWidget(kaldir);
    dis->addLayout(ust);
    auto *eylemler = new QHBoxLayout;
    const std::array<std::tuple<const char *, const char *, StokAffi::TEylem>, 4> dugmeler{
        std::tuple{"btnImha", " İmha Etme (30)", StokAffi::TEylem::Imha},
        std::tuple{"btnZayiat", " Zayiat Çıkışı (40)", StokAffi::TEylem::Zayiat},
        std::tuple{"btnDeaktivasyon", " Deaktivasyon(70)", StokAffi::TEylem::Deaktivasyon},
        std::tuple{"btnSistemdenCikarma", "Sistemden Çıkarma (10)", StokAffi::TEylem::SistemdenCikarma}};
    // The buttons are remembered with their actions because the wrapper their click handlers need,
    // guvenli, is defined further down.
    std::vector<std::pair<QPushButton *, StokAffi::TEylem>> eylemDugmeleri;
    for (const auto &[ad, baslik, eylem] : dugmeler) {
        // The captions hold Turkish letters and are decoded as UTF-8; the object names are plain
        // ASCII, so Latin-1 is enough.
        auto *b = new QPushButton(QString::fromUtf8(baslik), this);
        b->setObjectName(QString::fromLatin1(ad));
        eylemler->addWidget(b);
        eylemDugmeleri.emplace_back(b, eylem);
    }
    auto *dikkat = new QLabel(QStringLiteral("DİKKAT : İmha, Sistemden Çıkarma ve Zaiyat işlemlerinin geri dönüşü yoktur."), this);
    eylemler->addWidget(dikkat, 1);
    dis->addLayout(eylemler);
    FSayfalar = new QTabWidget(this);
    FSayfalar->setObjectName(QStringLiteral("pgRenkliRecete"));
    // One table per page, added in TSayfa order. A page added out of turn would break the rule
    // that the current tab index can be cast to TSayfa and used on FGrid and FListe.
    for (int i = 0; i < SayfaSayisi; ++i) {
        auto *g = new QTableWidget(0, int(kSutunlar.size()), FSayfalar);
        g->setObjectName(QStringLiteral("grd%1").arg(i));
        g->setHorizontalHeaderLabels(kSutunlar);
        // Cells are text copies of FListe, so a typed change would never reach the list that the
        // commands read.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->horizontalHeader()->setStretchLastSection(true);
        // The two labels below the pages follow the current row, not the selection.
        connect(g, &QTableWidget::currentCellChanged, this, [this] { SatirSecildi(); });
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position of this signal is in the viewport's coordinates for a scrolling view, so
        // the viewport does the mapping. The actions are enabled just before the menu opens, for
        // the row that is current at that moment.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint &aYer) {
            MenuyuHazirla();
            FpopMain->popup(g->viewport()->mapToGlobal(aYer));
        });
        FGrid[size_t(i)] = g;
        // The cancel page wraps its table in a widget with a file field, a scan field and buttons
        // of its own. The table is still stored in FGrid, so the selection, menu and printing code
        // treats it like the others.
        if (i == sDIptal) {
            auto *iptal = new QWidget(FSayfalar);
            auto *il = new QVBoxLayout(iptal);
            auto *satir = new QHBoxLayout;
            satir->addWidget(new QLabel(QStringLiteral("Its Karekod Listesi Seçiniz"), iptal));
            FedtIptalDosya = new QLineEdit(iptal);
            FedtIptalDosya->setObjectName(QStringLiteral("bedtDDosyaSec"));
            FedtIptalDosya->setInputMethodHints(Qt::ImhUrlCharactersOnly);
            satir->addWidget(FedtIptalDosya, 1);
            auto *yukle = new QPushButton(QStringLiteral("..."), iptal);
            yukle->setObjectName(QStringLiteral("btnDDosyaSec"));
            satir->addWidget(yukle);
            satir->addWidget(new QLabel(QStringLiteral("Karekod"), iptal));
            FedtKarekod = new QLineEdit(iptal);
            FedtKarekod->setObjectName(QStringLiteral("edtKarekod"));
            FedtKarekod->setInputMethodHints(Qt::ImhUrlCharactersOnly);
            satir->addWidget(FedtKarekod, 1);
            auto *gonder = new QPushButton(QStringLiteral(" Deaktivasyon İptal"), iptal);
            gonder->setObjectName(QStringLiteral("btnDeaktivasyonIptal"));
            satir->addWidget(gonder);
            auto *temizle = new QPushButton(QStringLiteral(" Listeyi Temizle"), iptal);
            temizle->setObjectName(QStringLiteral("btnTemizle"));
            satir->addWidget(temizle);
            il->addLayout(satir);
            il->addWidget(new QLabel(QStringLiteral("( Dosya formatı txt yada ........_OnayAlinan.xlsx dosyası seçilebilir )"), iptal));
            // The table was created as a child of the tab widget; it moves into the wrapper, which
            // is what becomes the tab.
            g->setParent(iptal);
            il->addWidget(g, 1);
            FSayfalar->addTab(iptal, QStringLiteral("Deaktivasyon İptal"));
            connect(FedtKarekod, &QLineEdit::returnPressed, this, [this] { KarekodOku(); });
            // These handlers catch for themselves, as guvenli does not exist yet at this point. An
            // exception must not leave a slot and run into Qt's event loop.
            connect(yukle, &QPushButton::clicked, this, [this] {
                const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"), QString(),
                                                                   QStringLiteral("TXT Dosyalar (*.txt *.TXT);;Excel Dosyaları (*.xls *.xlsx)"));
                if (!dosya.isEmpty())
                    FedtIptalDosya->setText(dosya);
                // A cancelled dialog leaves the path in the field as it was, and a path already
                // there is loaded again.
                if (!FedtIptalDosya->text().trimmed().isEmpty())
                    try {
                        IptalListesiYukle(FedtIptalDosya->text());
                    } catch (...) {
                        kalmora::ui::ShowHandlerException();
                    }
            });
            connect(gonder, &QPushButton::clicked, this, [this] {
                try {
                    DeaktivasyonIptal();
                } catch (...) {
                    kalmora::ui::ShowHandlerException();
                }
            });
            connect(temizle, &QPushButton::clicked, this, [this] { ListeyiTemizle(); });
            // The wrapper has already been added as this page's tab, so the plain addTab below
            // must be skipped.
            continue;
        }
        FSayfalar->addTab(g, RenkliReceteStokKontrol::SayfaBasligi(kSinif[size_t(i)]));
    }
    // The verification has nothing to ask of the cancel list.
    connect(FSayfalar, &QTabWidget::currentChanged, this, [this](int aSayfa) { FbtnKontrol->setEnabled(aSayfa != sDIptal); });
    // Connected after the tabs are added: the first addTab changes the current index and emits the
    // signal, and SatirSecildi would then write to labels that are not created until the lines
    // below.
    connect(FSayfalar, &QTabWidget::currentChanged, this, [this] { SatirSecildi(); });
    dis->addWidget(FSayfalar, 1);
    auto *alt = new QHBoxLayout;
    FlblStokAdedi = new QLabel(this);
    FlblStokAdedi->setObjectName(QStringLiteral("lblStokAdedi"));
    FlblSeriAdedi = new QLabel(this);
    FlblSeriAdedi->setObjectName(QStringLiteral("lblSeriAdedi"));
    alt->addWidget(FlblStokAdedi);
    alt->addWidget(FlblSeriAdedi);
    alt->addStretch();
    dis->addLayout(alt);
    // Wraps a job so that whatever it throws is shown to the user instead of leaving the slot. The
    // job is captured by value because the returned lambda outlives the constructor. Methods
    // called this way may throw to report a failure, as ItsHazir does.
    const auto guvenli = [this](auto aIs) {
        return [this, aIs] {
            try {
                aIs();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        };
    };
    // The pop-up of the lists.
    FpopMain = new QMenu(this);
    FpopMain->setObjectName(QStringLiteral("popMain"));
    const auto eylem = [this, &guvenli](const char *aAd, const QString &aBaslik, auto aIs) {
        // addAction makes the menu the parent of the action, and Eylem depends on that, since it
        // searches the menu's children by the name set next.
        auto *a = FpopMain->addAction(aBaslik);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, guvenli(aIs));
    };
    eylem("actKarekodKopyala", QStringLiteral("Karekod Kopyala"), [this] { KarekodKopyala(); });
    eylem("actHareketinFisiniGoster", QStringLiteral("Hareketin Fişini Göster"), [this] { HareketinFisiniGoster(); });
    eylem("actStokKart", QStringLiteral("Ürün Bilgisi"), [this] { StokKartiAc(); });
    eylem("actKupurYazdir", QStringLiteral("Seçili Seriler İçin Küpür Yazdır"), [this] { KupurYazdir(); });
    connect(sec, &QPushButton::clicked, this, guvenli([this] { DosyaSec(); }));
    // The two buttons run the same comparison on the file field; this one downloads the price list
    // first, the next one uses the stored copy.
    connect(karsilastir, &QPushButton::clicked, this, guvenli([this] { TumuFiyatIndir(); }));
    connect(tumuListesi, &QPushButton::clicked, this, guvenli([this] { Karsilastir(FedtDosya->text()); }));
    connect(kupur, &QPushButton::clicked, this, guvenli([this] { KupurYazdir(); }));
    connect(hepsi, &QPushButton::clicked, this, [this] { HepsiniSec(true); });
    connect(kaldir, &QPushButton::clicked, this, [this] { HepsiniSec(false); });
    connect(FbtnKontrol, &QPushButton::clicked, this, guvenli([this] { ItsDogrula(); }));
    // The action is copied into the handler as e, because C++17 does not let a lambda capture a
    // structured binding by its plain name.
    for (const auto &[b, eylem] : eylemDugmeleri)
        connect(b, &QPushButton::clicked, this, guvenli([this, e = eylem] { Deaktivasyon(e); }));
    // No row is current yet, so this gives both labels their captions without a number.
    SatirSecildi();
    resize(960, 560);
}

TFRenkliReceteStokKontrol::~TFRenkliReceteStokKontrol() = default;

// F4 does the work of the ellipsis button on whichever page is active and goes no further; other
// keys are left to the base form. The handler catches here because guvenli covers only the
// constructor's connections.
void TFRenkliReceteStokKontrol::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_F4) {
        try {
            DosyaSec();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
        return;
    }
    TFRepoForm::keyPressEvent(aEvent);
}

void TFRenkliReceteStokKontrol::DosyaSec()
{
    const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"), QString(),
                                                       QStringLiteral("CSV Dosyalar (*.csv *.CSV);;Excel Dosyaları (*.xls *.xlsx)"));
    if (!dosya.isEmpty())
        FedtDosya->setText(dosya);
    // A cancelled dialog does not end the method: if the field already holds a path, that file is
    // downloaded for and compared again.
    if (!FedtDosya->text().trimmed().isEmpty())
        TumuFiyatIndir();
}

void TFRenkliReceteStokKontrol::TumuFiyatIndir() { Karsilastir(FedtDosya->text(), true); }

void TFRenkliReceteStokKontrol::Karsilastir(const QString &aDosya) { Karsilastir(aDosya, false); }

// Empties the six compared pages, lets a worker build the result in a local variable, then moves
// it into FListe from the form's side. A stop or an error therefore leaves those pages empty,
// never half filled. A stop ends quietly, while other exceptions go on to the caller's handler.
void TFRenkliReceteStokKontrol::Karsilastir(const QString &aDosya, bool aIndir)
{
    const QString dosya = aDosya.trimmed();
    // Tested before anything is cleared, so an empty path keeps the pages and the remembered file
    // name as they are.
    if (dosya.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Its Karekod Listesi Seçiniz..."));
        return;
    }
    FxlsDosyaAdi = StokAffi::DosyaTabani(dosya);
    // The day before the list's own date is what gets compared: a list of the 15th gives the 14th,
    // and a list of the 1st gives the last day of the previous month.
    FxlsDosyaTarihi = StokAffi::ListeTarihi(dosya).addDays(-1);
    // sDIptal is the last page, so stopping before it clears pages 0 to 5 and keeps the cancel
    // list. A page added after sDIptal would not be reached by this loop.
    for (int i = 0; i < sDIptal; ++i) {
        FListe[size_t(i)].clear();
        Goster(TSayfa(i));
    }
    // The classes first: a price list that does not read (or does not come)
    // stops here, told; every pass behind the progress window, stoppable.
    RenkliReceteStokKontrol::TSonuc s;
    // A local copy, so that the worker does not read the form's members.
    const QDate tarih = FxlsDosyaTarihi;
    try {
        TDBConnection::GetInstance().RunInWorker(
            kBaslik, aIndir ? QStringLiteral("Tümü Fiyat Dosyası İndiriliyor.") : QStringLiteral("Renkli Reçete Listesi Alınıyor"),
            0, true, [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                // The download has to come first, since the price list is read from the stored
                // file a few lines below. The qualified name is needed as well: the plain one
                // would find the form's own method and start over.
                if (aIndir)
                    RenkliReceteStokKontrol::TumuFiyatIndir(&aIlerleme);
                TKontrolluUrunler urunler;
                aIlerleme.SetCaption(QStringLiteral("Renkli Reçete Listesi Alınıyor"), QString());
                aIlerleme.SetMax(0);
                urunler.KontroleTabiListesiOku(RenkliReceteStokKontrol::KontroleTabiDosyasi(), &aIlerleme);
                urunler.TumFiyatListesiOku(RenkliReceteStokKontrol::TumuDosyasi(), &aIlerleme);
                aIlerleme.SetCaption(QStringLiteral("Listeden Karekodlar Alınıyor..."), QString());
                aIlerleme.SetMax(0);
                const std::vector<StokAffi::TSatir> liste = StokAffi::ListeOku(dosya, &aIlerleme);
                // ListeOku returns a plain vector that does not tell whether reading was cut
                // short. Asking here keeps a partial list from being compared as if it were
                // complete.
                if (aIlerleme.Aborted())
                    throw EAbort(QStringLiteral("İşlem durduruldu."));
                // The manager works on the worker's own connection, the one handed to this lambda.
                kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                s = RenkliReceteStokKontrol::Karsilastir(manager, liste, urunler, tarih, QDate::currentDate(), &aIlerleme);
            });
    } catch (const EAbort &) {
        return;
    }
    // The expired page has its own list in the result; the others are looked up by class code.
    // Page 0 takes the entry with key 3, page 4 the entry with key 2. A class without an entry
    // leaves its page empty, as cleared above. The lists are moved out, so s is used up after this
    // loop.
    for (int i = 0; i < sDIptal; ++i) {
        if (i == sMiadiDolan)
            FListe[size_t(i)] = std::move(s.MiadiDolan);
        else if (auto it = s.Sayfalar.find(kSinif[size_t(i)]); it != s.Sayfalar.end())
            FListe[size_t(i)] = std::move(it->second);
        Goster(TSayfa(i));
    }
    // The current cell may not have changed while its data did, so the labels are refreshed
    // explicitly.
    SatirSecildi();
}

// Redraws a page from its list. Row r must stay element r, because Secilenler and OdaktakiSatir
// use the table's row number as an index into FListe; sorting the table on its own would make
// commands act on the wrong packs.
void TFRenkliReceteStokKontrol::Goster(TSayfa aSayfa)
{
    QTableWidget *g = FGrid[aSayfa];
    const std::vector<TRRStokKontrol> &l = FListe[aSayfa];
    g->setRowCount(int(l.size()));
    const QLocale yerel;
    for (int r = 0; r < int(l.size()); ++r) {
        const TRRStokKontrol &k = l[size_t(r)];
        // Same order as kSutunlar. An invalid date becomes an empty cell, and the quantities
        // follow the default locale, so 1234 reads 1.234 under Turkish settings.
        const QStringList degerler{k.Barkod, k.SeriNo, k.PartiNo,
                                   k.MiadTarihi.isValid() ? k.MiadTarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   k.UrunAdi, k.Karekod, k.NorvikDurumuStr,
                                   k.NorvikIslemTarihi.isValid() ? k.NorvikIslemTarihi.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   k.ITSDurumStr, yerel.toString(k.StokMiktar), yerel.toString(k.SeriMiktar)};
        for (int c = 0; c < degerler.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(degerler.at(c)));
    }
}

// Runs on a change of cell or page and after a comparison. The row is checked against the list as
// well as the table, because FListe is changed before Goster adjusts the row count, and the signal
// can arrive in between.
void TFRenkliReceteStokKontrol::SatirSecildi()
{
    const int sayfa = FSayfalar->currentIndex();
    const QTableWidget *g = sayfa >= 0 ? FGrid[size_t(sayfa)] : nullptr;
    const int r = g ? g->currentRow() : -1;
    const bool var = sayfa >= 0 && r >= 0 && r < int(FListe[size_t(sayfa)].size());
    const QLocale yerel;
    FlblStokAdedi->setText(QStringLiteral("Stok Adedi : ")
                           + (var ? yerel.toString(FListe[size_t(sayfa)][size_t(r)].StokMiktar) : QString()));
    FlblSeriAdedi->setText(QStringLiteral("Seri Adedi : ")
                           + (var ? yerel.toString(FListe[size_t(sayfa)][size_t(r)].SeriMiktar) : QString()));
}

// --- ITS actions ---------------------------------------------------------------------

namespace {

// Takes just the six fields that describe a pack; stock figures, document references and status
// texts stay behind in FListe.
StokAffi::TSatir satir(const TRRStokKontrol &k)
{
    StokAffi::TSatir s;
    s.Barkod = k.Barkod;
    s.SeriNo = k.SeriNo;
    s.PartiNo = k.PartiNo;
    s.MiadTarihi = k.MiadTarihi;
    s.UrunAdi = k.UrunAdi;
    s.Karekod = k.Karekod;
    return s;
}

// The reverse of satir, used for cancel rows. Fields that TSatir does not carry keep the defaults
// of TRRStokKontrol, so such a row has no product or document taken from a comparison.
TRRStokKontrol kontrol(const StokAffi::TSatir &s)
{
    TRRStokKontrol k;
    k.Barkod = s.Barkod;
    k.SeriNo = s.SeriNo;
    k.PartiNo = s.PartiNo;
    k.MiadTarihi = s.MiadTarihi;
    k.UrunAdi = s.UrunAdi;
    k.Karekod = s.Karekod;
    return k;
}

// aIs on a client of the worker's own, behind the progress window.
void itsIle(const QString &aMetin, int aAdet, const std::function<void(IItsIslemleriService &, IProgress &)> &aIs)
{
    // The factory is fetched before the job starts, but the client is created, used and destroyed
    // inside it. aIs runs there too, so it should fill captured variables and leave widgets alone.
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    Tools::Interaction().RunJob(kBaslik, aMetin, aAdet, true, [&](IProgress &aIlerleme) {
        const std::unique_ptr<IItsIslemleriService> its = fabrika ? fabrika() : nullptr;
        if (!its)
            throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
        aIs(*its, aIlerleme);
    });
}

} // namespace

QString TFRenkliReceteStokKontrol::SonucKlasoru()
{
    return QDir(TAppManager::GetInstance().ApplicationPath()).filePath(QStringLiteral("ITS"));
}

// findChild searches the whole tree, so the cancel page's buttons are found too. An unknown name
// gives null.
QPushButton *TFRenkliReceteStokKontrol::Dugme(const QString &aAd) const { return findChild<QPushButton *>(aAd); }

// Has two ways of saying no. A missing factory throws, and the caller's handler shows it; missing
// credentials give a message and false, on which callers simply return.
bool TFRenkliReceteStokKontrol::ItsHazir()
{
    if (!StokAffi::IstemciFabrikasi())
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    const std::unique_ptr<IItsIslemleriService> kontrol = TakipIstemcileri::NewItsIslemleriService();
    if (kontrol && kontrol->ITSKontrol())
        return true;
    // Said, not silent: the user would not know why nothing happened.
    Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kullanıcı adı veya şifre tanımlı değil"));
    return false;
}

// Returns copies, so later changes to the list do not affect what is being sent or printed. Qt
// does not promise that selected rows come in table order.
std::vector<StokAffi::TSatir> TFRenkliReceteStokKontrol::Secilenler(TSayfa aSayfa) const
{
    std::vector<StokAffi::TSatir> l;
    const QTableWidget *g = FGrid[aSayfa];
    for (const QModelIndex &i : g->selectionModel()->selectedRows())
        if (i.row() >= 0 && i.row() < int(FListe[aSayfa].size()))
            l.push_back(satir(FListe[aSayfa][size_t(i.row())]));
    return l;
}

// Sends copies of the page's rows and writes the answers back by barcode and serial number. The
// cancel page is refused here as well as by the disabled button, since the method is public.
void TFRenkliReceteStokKontrol::ItsDogrula()
{
    const int sayfa = FSayfalar->currentIndex();
    if (sayfa < 0 || sayfa == sDIptal || !ItsHazir())
        return;
    std::vector<TRRStokKontrol> &liste = FListe[size_t(sayfa)];
    // Every row of the page, selected or not.
    std::vector<StokAffi::TSatir> satirlar;
    for (const TRRStokKontrol &k : liste)
        satirlar.push_back(satir(k));
    if (satirlar.empty())
        return;
    StokAffi::TDurumSonucu r;
    itsIle(QStringLiteral("ITS Durumları Sorgulanıyor..."), int(satirlar.size()),
           [&](IItsIslemleriService &aIts, IProgress &aIlerleme) { r = StokAffi::DurumSorgula(aIts, satirlar, &aIlerleme); });
    // Keyed by the pair, as one barcode is shared by many serials. If the answer holds the same
    // pair twice, the later text replaces the earlier one.
    QHash<QPair<QString, QString>, QString> metinler;
    for (const StokAffi::TDurumSonucu::TPaket &p : r.Paketler)
        metinler.insert({p.Barkod, p.SeriNo}, p.Aciklama);
    // Rows without an answer keep the status text they had.
    for (TRRStokKontrol &k : liste)
        if (const auto it = metinler.constFind({k.Barkod, k.SeriNo}); it != metinler.constEnd())
            k.ITSDurumStr = *it;
    Goster(TSayfa(sayfa));
    // The error is told after the redraw, so answers that did arrive are already visible behind
    // the message.
    if (!r.Hata.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), r.Hata);
}

void TFRenkliReceteStokKontrol::Deaktivasyon(StokAffi::TEylem aEylem)
{
    const int sayfa = FSayfalar->currentIndex();
    if (sayfa < 0 || !ItsHazir())
        return;
    // No is the default button, and anything but an explicit yes ends here. The selection is read
    // only after the answer.
    if (Tools::Interaction().Ask(QStringLiteral("Onay"), StokAffi::OnaySorusu(aEylem), {mbYes, mbNo},
                                 {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, mbNo)
        != mrYes)
        return;
    const std::vector<StokAffi::TSatir> secilen = Secilenler(TSayfa(sayfa));
    if (secilen.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!"));
        return;
    }
    Bildir(aEylem, TSayfa(sayfa), secilen);
}

// Unlike Deaktivasyon, this ignores the selection and sends every row of the cancel list.
void TFRenkliReceteStokKontrol::DeaktivasyonIptal()
{
    if (!ItsHazir())
        return;
    if (Tools::Interaction().Ask(QStringLiteral("Onay"), StokAffi::OnaySorusu(StokAffi::TEylem::DeaktivasyonIptal),
                                 {mbYes, mbNo}, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, mbNo)
        != mrYes)
        return;
    if (FListe[sDIptal].empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS ye gönderilecek kayıt bulunamadı."));
        return;
    }
    std::vector<StokAffi::TSatir> hepsi;
    for (const TRRStokKontrol &k : FListe[sDIptal])
        hepsi.push_back(satir(k));
    Bildir(StokAffi::TEylem::DeaktivasyonIptal, sDIptal, hepsi);
}

// The common end of both reporting commands: sends the rows, marks the acknowledged ones in
// FListe, writes the result files and then shows the outcome. aSayfa must be the page the rows
// were taken from, or the marks would land in another list.
void TFRenkliReceteStokKontrol::Bildir(StokAffi::TEylem aEylem, TSayfa aSayfa, const std::vector<StokAffi::TSatir> &aSatirlar)
{
    // The cancel's reason is the pharmacy's to set; "40" unless told otherwise.
    QString kod;
    // For other actions the code stays empty. The setting is trimmed first, so one holding only
    // spaces also counts as unset and gives 40.
    if (aEylem == StokAffi::TEylem::DeaktivasyonIptal) {
        kod = Tools::ReadProgramAyarIni(QStringLiteral("RenkliReceteIptalNedeni")).trimmed();
        if (kod.isEmpty())
            kod = QStringLiteral("40");
    }
    StokAffi::TEylemSonucu r;
    itsIle(QStringLiteral("ITS'ye bildiriliyor..."), int(aSatirlar.size()), [&](IItsIslemleriService &aIts, IProgress &aIlerleme) {
        r = StokAffi::Gonder(aIts, aEylem, aSatirlar, &aIlerleme, kod);
    });
    // Nothing was sent, so no row is marked, no file is written and no message is shown here.
    if (!r.Gonderildi)
        return;
    // Rows are marked by what ITS acknowledged, not by what was sent: with two packs sent and one
    // accepted, one pair enters the set. No redraw follows, because isBildirim has no column.
    QSet<QPair<QString, QString>> alinan;
    for (const StokAffi::TSonucSatiri &s : r.Sonuclar)
        if (s.isBildirildi)
            alinan.insert({s.Barkod, s.SeriNo});
    for (TRRStokKontrol &k : FListe[aSayfa])
        if (alinan.contains({k.Barkod, k.SeriNo}))
            k.isBildirim = true;
    // The folder must exist before the results are written; mkpath also creates missing parents
    // and accepts an existing folder. The file name is based on the last compared list, for
    // cancellations too.
    QDir().mkpath(SonucKlasoru());
    StokAffi::SonuclariYaz(r, aEylem, SonucKlasoru(), StokAffi::SonucTabani(FxlsDosyaAdi));
    Tools::MessageDialog(QStringLiteral("Bilgi"), r.Mesaj);
    if (!r.ItsInfoStr.isEmpty())
        TFITSSonuc2::Goster(this, r.ItsInfoStr);
}

// The text is taken and the field cleared and focused before any check, so the next scan can
// follow whether this code is accepted, unreadable or already listed. The last two end without a
// message.
void TFRenkliReceteStokKontrol::KarekodOku()
{
    const QString metin = FedtKarekod->text();
    FedtKarekod->clear();
    FedtKarekod->setFocus();
    StokAffi::TSatir s;
    if (!StokAffi::KarekodSatiri(metin, s))
        return;
    // A pack is its barcode plus serial number; scanning the same one twice adds a single row.
    for (const TRRStokKontrol &v : FListe[sDIptal])
        if (v.Barkod == s.Barkod && v.SeriNo == s.SeriNo)
            return;
    const auto manager = CreateServiceObjectManager(true);
    // The name is looked up only for a new pack. An unknown barcode gives an empty name, and the
    // row is added all the same.
    s.UrunAdi = StokAffi::UrunAdlari(*manager, {s.Barkod}).value(s.Barkod);
    FListe[sDIptal].push_back(kontrol(s));
    Goster(sDIptal);
}

// Replaces the whole cancel list, scanned rows included. It is emptied before the path is checked,
// so an empty path or a failed read leaves it empty.
void TFRenkliReceteStokKontrol::IptalListesiYukle(const QString &aDosya)
{
    FListe[sDIptal].clear();
    Goster(sDIptal);
    const QString dosya = aDosya.trimmed();
    if (dosya.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Deaktivasyon İptal için karekod listesi seçiniz..."));
        return;
    }
    std::vector<StokAffi::TSatir> liste;
    TDBConnection::GetInstance().RunInWorker(kBaslik, QStringLiteral("Listeden Karekodlar Alınıyor..."), 0, true,
                                             [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                                                 liste = StokAffi::IptalListesiOku(dosya, &aIlerleme);
                                                 // The barcodes are collected first so that the names
                                                 // come from one call for the whole list, not one per
                                                 // row. A barcode without a name gets an empty one.
                                                 QStringList barkodlar;
                                                 for (const StokAffi::TSatir &s : liste)
                                                     barkodlar << s.Barkod;
                                                 kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                                                 const QHash<QString, QString> adlar = StokAffi::UrunAdlari(manager, barkodlar);
                                                 for (StokAffi::TSatir &s : liste)
                                                     s.UrunAdi = adlar.value(s.Barkod);
                                             });
    // Done after the worker has returned, so FListe and the table are not touched from inside it.
    for (const StokAffi::TSatir &s : liste)
        FListe[sDIptal].push_back(kontrol(s));
    Goster(sDIptal);
}

void TFRenkliReceteStokKontrol::ListeyiTemizle()
{
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                  QStringLiteral("Listedeki tüm kayıtlar silinecektir. Devam etmek istiyormusunuz"), mbNo)) {
        FedtIptalDosya->clear();
        FListe[sDIptal].clear();
        Goster(sDIptal);
    }
    // The focus goes back to the scan field whatever the answer, ready for the next code.
    FedtKarekod->setFocus();
}

// --- the lists' commands -------------------------------------------------------------

QAction *TFRenkliReceteStokKontrol::Eylem(const QString &aAd) const { return FpopMain->findChild<QAction *>(aAd); }

// The row is checked against FListe, so a result of 0 or more can be used as an index into the
// active page's list without another test.
int TFRenkliReceteStokKontrol::OdaktakiSatir() const
{
    const int sayfa = FSayfalar->currentIndex();
    if (sayfa < 0)
        return -1;
    const int r = FGrid[size_t(sayfa)]->currentRow();
    return r >= 0 && r < int(FListe[size_t(sayfa)].size()) ? r : -1;
}

void TFRenkliReceteStokKontrol::MenuyuHazirla()
{
    const int sayfa = FSayfalar->currentIndex();
    const int r = OdaktakiSatir();
    // Points into the vector, so it is valid only while the list is unchanged.
    const TRRStokKontrol *k = r >= 0 ? &FListe[size_t(sayfa)][size_t(r)] : nullptr;
    const bool iptal = sayfa == sDIptal;
    // Cancel rows have no product or document behind them, so the two opening commands are off
    // there; copying needs just a row. The three names must match those given in the constructor,
    // as Eylem's result is used without a null test.
    Eylem(QStringLiteral("actStokKart"))->setEnabled(!iptal && k && k->StokID > 0);
    Eylem(QStringLiteral("actHareketinFisiniGoster"))->setEnabled(!iptal && k && k->NorvikFisID > 0);
    Eylem(QStringLiteral("actKarekodKopyala"))->setEnabled(k != nullptr);
}

void TFRenkliReceteStokKontrol::KarekodKopyala()
{
    const int r = OdaktakiSatir();
    if (r < 0)
        return;
    // The text is copied as stored, untrimmed; the trim below only tests for a blank code, which
    // leaves the clipboard as it was.
    const QString kod = FListe[size_t(FSayfalar->currentIndex())][size_t(r)].Karekod;
    if (!kod.trimmed().isEmpty())
        Tools::CopyToMemory(kod);
}

// Repeats the conditions of MenuyuHazirla, because the method is public and can be called without
// the menu. A row with no document, such as one with NorvikFisID 0, does nothing.
void TFRenkliReceteStokKontrol::HareketinFisiniGoster()
{
    const int r = OdaktakiSatir();
    if (r < 0 || FSayfalar->currentIndex() == sDIptal)
        return;
    const TRRStokKontrol &k = FListe[size_t(FSayfalar->currentIndex())][size_t(r)];
    if (k.NorvikFisID <= 0)
        return;
    TakipPencereAraclari::HareketinFisiniGoster(this, k.NorvikFisTipi, k.NorvikFisID, k.NorvikStokHarId);
}

void TFRenkliReceteStokKontrol::StokKartiAc()
{
    const int r = OdaktakiSatir();
    if (r < 0 || FSayfalar->currentIndex() == sDIptal)
        return;
    const int id = FListe[size_t(FSayfalar->currentIndex())][size_t(r)].StokID;
    if (id <= 0)
        return;
    const QString kart = QStringLiteral("TFStok");
    // The card is opened by its registered name, so the registration is checked first and a
    // missing one is told instead of being executed.
    if (!TWindowRegistry::Instance().IsRegistered(kart)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(kart));
        return;
    }
    TFRepoKart::Execute(kart, this, id, false, false);
}

void TFRenkliReceteStokKontrol::KupurYazdir()
{
    const int sayfa = FSayfalar->currentIndex();
    if (sayfa < 0)
        return;
    const std::vector<StokAffi::TSatir> secilen = Secilenler(TSayfa(sayfa));
    if (secilen.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Küpür yazdırılacak seri seçilmedi."));
        return;
    }
    // The qualified name is required: a plain KupurYazdir would look for an overload among this
    // form's own methods.
    RenkliReceteStokKontrol::KupurYazdir(secilen);
}

// Changes the selection but not the current row, so the labels and the menu's row-based commands
// keep referring to the same row.
void TFRenkliReceteStokKontrol::HepsiniSec(bool aSecili)
{
    const int sayfa = FSayfalar->currentIndex();
    if (sayfa < 0)
        return;
    QTableWidget *g = FGrid[size_t(sayfa)];
    if (aSecili)
        g->selectAll();
    else
        g->clearSelection();
}
