/*
 * Looks up drug packs by their data-matrix code in two places: the drug-tracking service and the
 * pharmacy's own serial movements. Each query fills FItsListesi or FKendiListesi, and Goster then
 * rebuilds both grids from these lists, which are the real data; the grid rows are copies.
 * ItsDogrula sends rows to the service from a worker and writes the answers back into them. An ITS
 * grid row carries its position in FItsListesi, so ItsSatiri finds the record even after sorting.
 * Pop-up menus publish the focused product to the global context before the main window's actions
 * run.
 */
#include "tracking/forms/FKarekodSorgulama.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "tracking/ItsIslemleriService.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadService.h"
#include "stock/StokService.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/StokAffi.h"
#include "tracking/forms/TakipPencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/FormMenuHelper.h"
#include "ui/RecordActionLinks.h"
#include "ui/ToolsControls.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using TakipPencereAraclari::KullaniciIslemi;

namespace {

const QString kBaslik = QStringLiteral("Karekod Sorgulama");
const QString kBulunamadi = QStringLiteral("Karekod Bulunamadı !");

// Names, enum and headings are three parallel lists, and Goster writes its row values in the same
// order.
const QStringList kItsAlanlari = {QStringLiteral("IsSelected"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"),
                                  QStringLiteral("SeriNo"),     QStringLiteral("PartiNo"), QStringLiteral("MiadTarihi"),
                                  QStringLiteral("ITSDurum"),   QStringLiteral("Sira")};
// iSira is no data of the pack but its position in FItsListesi; its column is hidden and has no
// heading.
enum { iIsSelected, iBarkod, iUrunAdi, iSeriNo, iPartiNo, iMiad, iITSDurum, iSira };
const QStringList kItsBasliklari = {QStringLiteral("*"),       QStringLiteral("Barkod"),      QStringLiteral("Ürün Adı"),
                                    QStringLiteral("Seri No"), QStringLiteral("Parti No"),    QStringLiteral("Miad Tarihi"),
                                    QStringLiteral("ITS Durum"), QString()};
const QStringList kKendiAlanlari = {QStringLiteral("Barkod"),     QStringLiteral("UrunAdi"),    QStringLiteral("SeriNo"),
                                    QStringLiteral("PartiNo"),    QStringLiteral("MiadTarihi"), QStringLiteral("Islemyeri"),
                                    QStringLiteral("ITSDurum"),   QStringLiteral("IslemTarihi"), QStringLiteral("IslemIzah"),
                                    QStringLiteral("IslemTipi")};
const QStringList kKendiBasliklari = {QStringLiteral("Barkod"),       QStringLiteral("Ürün Adı"),    QStringLiteral("Seri No"),
                                      QStringLiteral("Parti No"),     QStringLiteral("Miad Tarihi"), QStringLiteral("İşlem Yeri"),
                                      QStringLiteral("ITS"),          QStringLiteral("İşlem Tarihi"),
                                      QStringLiteral("İşlem İzahı"), QStringLiteral("İşlem Tipi")};

QVariant miad(const QDateTime &aMiad)
{
    // An invalid date and the program's empty date both become a null value, so the cell stays
    // blank.
    return aMiad.isValid() && aMiad.date() != Tools::EmptyDate() ? QVariant(aMiad.date()) : QVariant();
}

// Appends the columns to aModel, so it may be called only once per model. Every column starts read
// only; the ITS page opens its mark column for editing afterwards.
TNorvik_cxGrid *grid(QWidget *aSahibi, TGridModel *aModel, const QStringList &aAlanlar, const QStringList &aBasliklar,
                     const char *aAd)
{
    auto *g = new TNorvik_cxGrid(aSahibi);
    g->setObjectName(QString::fromLatin1(aAd));
    for (int i = 0; i < aAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(aAlanlar[i], aBasliklar[i]);
        c.ReadOnly = true;
        aModel->Columns() << c;
    }
    g->SetDataSource(aModel);
    kalmora::ui::TDevExpressGridProperties::Prepare(g, false, true, false, false, false, false, false, true);
    g->SetDataOptions(false, false, false, false);
    return g;
}

// The products the pop-ups offer, as the main window's actions.
const QStringList kUrunEylemleri = {
    QStringLiteral("actStokBarkodCopy"), QStringLiteral("actStokKart"),       QStringLiteral("actStokEkstre"),
    QStringLiteral("actStokAlisFiyat"),  QStringLiteral("actStokSatisFiyat"), QStringLiteral("actStokMuadil"),
    QStringLiteral("actStokAylik"),      QStringLiteral("actStokDoktor"),     QStringLiteral("actStokHasta"),
    QStringLiteral("actStokEndikasyon"), QStringLiteral("actStokEtken"),      QStringLiteral("actStokSeriBilgi"),
    QStringLiteral("actVdUrunBilgi")};

QLineEdit *alan(QWidget *aSahibi, const char *aAd)
{
    auto *e = new QLineEdit(aSahibi);
    e->setObjectName(QString::fromLatin1(aAd));
    return e;
}

// The action runs inside KullaniciIslemi, as the toolbar and menu commands do. The button keeps
// its own copy of aIs, so the caller's function may go out of scope.
QPushButton *dugme(QWidget *aSahibi, const char *aAd, const QString &aBaslik, std::function<void()> aIs)
{
    auto *b = new QPushButton(aBaslik, aSahibi);
    b->setObjectName(QString::fromLatin1(aAd));
    QObject::connect(b, &QPushButton::clicked, aSahibi, [aIs = std::move(aIs)] { KullaniciIslemi(aIs); });
    return b;
}

} // namespace

// The page controls start as null and are filled in as their pages are built. The two models are
// created first, because the grids are attached to them while the pages are built.
TFKarekodSorgulama::TFKarekodSorgulama(QWidget *aOwner)
    : TFRepoForm(aOwner), FedtKarekod(alan(this, "edtKarekod")), FedtBarkod(nullptr), FedtSeriNo(nullptr),
      FlblUrun(nullptr), FTopluMetin(nullptr), FSayfalar(new QTabWidget(this)), FItsModel(new TGridModel(this)),
      FKendiModel(new TGridModel(this)), FItsGrid(nullptr), FKendiGrid(nullptr)
{
    setObjectName(QStringLiteral("FKarekodSorgulama"));
    setWindowTitle(kBaslik);
    auto *ana = new QVBoxLayout(this);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("BarManager"));
    QAction *temizle = bar->addAction(QStringLiteral("Temizle"));
    temizle->setObjectName(QStringLiteral("btnTemizle"));
    connect(temizle, &QAction::triggered, this, [this] { KullaniciIslemi([this] { btnTemizleClick(); }); });
    QAction *mal = bar->addAction(QStringLiteral("Mal Bildirim"));
    mal->setObjectName(QStringLiteral("btnITSMalBildirim"));
    connect(mal, &QAction::triggered, this, [this] { KullaniciIslemi([this] { btnITSMalBildirimClick(); }); });
    FbtnSahiplik = bar->addAction(QStringLiteral("Sahiplik Sorgula"));
    FbtnSahiplik->setObjectName(QStringLiteral("btnSahiplikSorgula"));
    connect(FbtnSahiplik, &QAction::triggered, this, [this] { KullaniciIslemi([this] { btnSahiplikSorgulaClick(); }); });
    QAction *cik = bar->addAction(QStringLiteral("Çık"));
    cik->setObjectName(QStringLiteral("btnClose"));
    connect(cik, &QAction::triggered, this, [this] { CloseWindow(); });
    ana->addWidget(bar);

    auto *ust = new QHBoxLayout;
    auto *etiket = new QLabel(QStringLiteral("Karekod"), this);
    etiket->setBuddy(FedtKarekod);
    ust->addWidget(etiket);
    ust->addWidget(FedtKarekod, 1);
    // The Return key and the button next to the field take different ways: Return runs
    // edtKarekodEnter, which handles only this field, while the button can fall back on the bar
    // code and serial fields.
    connect(FedtKarekod, &QLineEdit::returnPressed, this, [this] { KullaniciIslemi([this] { edtKarekodEnter(); }); });
    ust->addWidget(dugme(this, "btnKKSorgula", QStringLiteral(" Sorgula"), [this] { btnSorgulaClick(true); }));
    ana->addLayout(ust);

    FSayfalar->setObjectName(QStringLiteral("pcMain"));
    auto *its = new QWidget(FSayfalar);
    its->setObjectName(QStringLiteral("tsITSKKSorgulama"));
    FItsGrid = grid(its, FItsModel, kItsAlanlari, kItsBasliklari, "MasterGrid");
    {
        TGridColumn &secim = FItsModel->Columns()[iIsSelected];
        secim.Properties = kalmora::ui::CheckBoxProperties;
        secim.ReadOnly = false;
        // A tick is posted at once and is the row's mark.
        secim.OnValueChanged = [this](int aRow) {
            FItsModel->Post();
            // Post changes only the row source's copy of the values. The mark has to be carried
            // into FItsListesi as well, because Secilenler reads it there and Goster rebuilds the
            // rows from it.
            if (TKarekodSorgulaDto *s = ItsSatiri(aRow))
                s->IsSelected = FItsModel->Value(aRow, iIsSelected).toBool();
        };
        FItsModel->Columns()[iSira].Visible = false;
        FItsGrid->SetDataOptions(false, true, false, false);
        FItsGrid->ApplyColumnProperties();
    }
    connect(FItsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int aSutun) {
        // A click on the heading of the mark column inverts the marks; clicks on the other
        // headings do nothing here.
        if (aSutun == iIsSelected)
            KullaniciIslemi([this] { SecimiTersle(); });
    });
    // The labels at the bottom describe the focused pack, so they are written again whenever the
    // focus moves.
    connect(FItsGrid, &TNorvik_cxGrid::FocusedRowChanged, this, [this] { PaydaslariGoster(); });
    auto *il = new QVBoxLayout(its);
    il->addWidget(FItsGrid);
    // The form is the parent of this action, and Menu relies on that to keep it apart from the
    // linked product actions.
    auto *itsYer = new QAction(QStringLiteral("Hareketin Yerini Göster"), this);
    itsYer->setObjectName(QStringLiteral("btnITSHareketinYeriniGoster"));
    itsYer->setEnabled(false); // an ITS row belongs to no document
    FpopITS = Menu(FItsGrid, "popITS", itsYer);
    auto *kopyala = FpopITS->addAction(QStringLiteral("Seçili Karekodları Kopyala"));
    kopyala->setObjectName(QStringLiteral("btnKarekodKopyala"));
    connect(kopyala, &QAction::triggered, this, [this] { KullaniciIslemi([this] { btnKarekodKopyalaClick(); }); });
    FpopITS->addSeparator();
    RecordActionLinks::Link(FpopITS, kUrunEylemleri);
    auto *toplu = new QHBoxLayout;
    toplu->addWidget(dugme(its, "btnTopluSorgulama", QStringLiteral(" Toplu Sorgulama Yap"), [this] { btnTopluSorgulamaClick(); }));
    toplu->addStretch(1);
    il->addLayout(toplu);
    // Stays hidden on this page; btnTopluSorgulamaClick lends it to a dialog as the place to paste
    // many codes.
    FTopluMetin = new QPlainTextEdit(its);
    FTopluMetin->setObjectName(QStringLiteral("mmTopluSorgulama"));
    FTopluMetin->hide();
    FSayfalar->addTab(its, QStringLiteral("&ITS Karekod Sorgulama"));

    auto *kendi = new QWidget(FSayfalar);
    kendi->setObjectName(QStringLiteral("tsNorvikKKSorgulama"));
    auto *kl = new QVBoxLayout(kendi);
    auto *satir = new QHBoxLayout;
    FedtBarkod = alan(kendi, "edtBarkod");
    FedtSeriNo = alan(kendi, "edtSeriNo");
    for (auto [baslik, e] : {std::pair{QStringLiteral("Barkod"), FedtBarkod}, std::pair{QStringLiteral("SeriNo"), FedtSeriNo}}) {
        auto *l = new QLabel(baslik, kendi);
        l->setBuddy(e);
        satir->addWidget(l);
        satir->addWidget(e, 1);
    }
    satir->addWidget(dugme(kendi, "btnSorgula", QStringLiteral(" Sorgula"), [this] { btnSorgulaClick(false); }));
    FlblUrun = new QLabel(kBulunamadi, kendi);
    FlblUrun->setObjectName(QStringLiteral("lblUrun"));
    FlblUrun->hide();
    satir->addWidget(FlblUrun);
    kl->addLayout(satir);
    FKendiGrid = grid(kendi, FKendiModel, kKendiAlanlari, kKendiBasliklari, "NorvikKKSorgulamaGrid");
    kl->addWidget(FKendiGrid);
    auto *yer = new QAction(QStringLiteral("Hareketin Yerini Göster"), this);
    yer->setObjectName(QStringLiteral("btnHareketinYeriniGoster"));
    connect(yer, &QAction::triggered, this, [this] { KullaniciIslemi([this] { btnHareketinYeriniGosterClick(); }); });
    FpopMain = Menu(FKendiGrid, "popMain", yer);
    FpopMain->addSeparator();
    RecordActionLinks::Link(FpopMain, kUrunEylemleri);
    FSayfalar->addTab(kendi, QStringLiteral("&Norvik Karekod Sorgulama"));
    ana->addWidget(FSayfalar, 1);

    // The pack's stakeholders at the portal: the owner, and a second one
    // (sender or receiver) shown only when the portal names one.
    auto *paydaslar = new QWidget(this);
    paydaslar->setObjectName(QStringLiteral("pnlSahiplik"));
    auto *pl = new QVBoxLayout(paydaslar);
    pl->setContentsMargins(0, 0, 0, 0);
    // Builds one line of five labelled values and adds the value labels to aEtiketler.
    // PaydaslariGoster fills them by position, so the captions here and the values there must keep
    // the same order.
    const auto takim = [this, paydaslar, pl](QList<QLabel *> &aEtiketler, const char *aOnEk) {
        auto *panel = new QWidget(paydaslar);
        auto *g = new QHBoxLayout(panel);
        g->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        for (const QString &b : {QStringLiteral("Kurum Adı"), QStringLiteral("GLN No"), QStringLiteral("Şehir"),
                                 QStringLiteral("Telefon No"), QStringLiteral("E-Mail")}) {
            g->addWidget(new QLabel(b + QStringLiteral(" :"), panel));
            auto *l = new QLabel(panel);
            // The number is raised before use, so the names run from lblSahip1 to lblSahip5, and
            // the same for lblIkinci.
            l->setObjectName(QString::fromLatin1(aOnEk) + QString::number(++i));
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            g->addWidget(l, 1);
            aEtiketler << l;
        }
        pl->addWidget(panel);
        return panel;
    };
    takim(FSahip, "lblSahip");
    // Only the second panel is kept in a field, because only that one is hidden and shown.
    FIkinciPanel = takim(FIkinci, "lblIkinci");
    ana->addWidget(paydaslar);
    // The browser comes with the first ownership query (a web engine is heavy to start).
    FbtnSahiplik->setEnabled(static_cast<bool>(*SahiplikSorgusu));
    PaydaslariGoster();

    // Both lists are still empty; this opens the two models with sources of no rows, so that later
    // code finds them open.
    Goster();
    FedtKarekod->setFocus();
}

TFKarekodSorgulama::~TFKarekodSorgulama()
{
    // Both grids let go of their models while these still exist; the models are deleted later as
    // children of the form.
    FItsGrid->SetDataSource(nullptr);
    FKendiGrid->SetDataSource(nullptr);
}

// Returns the product name and hands its id back in aStokId. An empty or unknown bar code gives an
// empty name and id 0, so callers test the id and not the name.
QString TFKarekodSorgulama::UrunAdi(const QString &aBarkod, int &aStokId)
{
    TStokService servis;
    const TStok *stok = aBarkod.isEmpty() ? nullptr : servis.GetByBarkodWithFirst(aBarkod);
    aStokId = stok ? stok->Id() : 0;
    return stok ? stok->UrunAdi() : QString();
}

// The answers are written through the pointers, so the rows must stay where they are during the
// call: a vector holding them may not grow or be cleared. Rows that cannot be asked about remain
// in their lists without an answer.
void TFKarekodSorgulama::ItsDogrula(const std::vector<TKarekodSorgulaDto *> &aSatirlar)
{
    if (aSatirlar.empty())
        return;
    const std::unique_ptr<IItsIslemleriService> kontrol = TakipIstemcileri::NewItsIslemleriService();
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    // With no service or no credentials the check is left out without a message, so the pharmacy's
    // own records can still be searched.
    if (!kontrol || !fabrika || !kontrol->ITSKontrol())
        return;
    // The request is built here, before the job starts, so the worker deals with the request alone
    // and not with the rows behind the grid.
    const std::unique_ptr<TITSIslemleriDto> istek =
        KarekodSorgulama::DogrulamaIstegi(std::vector<const TKarekodSorgulaDto *>(aSatirlar.begin(), aSatirlar.end()));
    // Drug tracking answers from a worker with a client of its own: the
    // window stays live meanwhile.
    Tools::Interaction().RunJob(kBaslik, QStringLiteral("Karekod İTS'de sorgulanıyor. Lütfen Bekleyiniz..."), 0, false,
                                [&](IProgress &) {
                                    // This client is created and destroyed inside the worker; the
                                    // one named kontrol served only for the check above. The
                                    // lambda captures by reference, so it depends on RunJob
                                    // returning only after the job has ended.
                                    const std::unique_ptr<IItsIslemleriService> its = fabrika();
                                    if (!its)
                                        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
                                    its->UrunDogrulama(*istek);
                                });
    // Back in the window's thread, the answers go from the request into the rows. An error text is
    // shown, but the rows are kept by the callers all the same.
    const QString hata = KarekodSorgulama::DogrulamaSonucunuYaz(*istek, aSatirlar);
    if (!hata.isEmpty())
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), hata, 0);
}

// Returns true once the serial is found, even if it has no movements to list. On false
// FKendiListesi is left alone, so callers clear it beforehand.
bool TFKarekodSorgulama::KendiKayitlariniDoldur(int aStokId, const QString &aSeriNo, const QString &aUrunAdi)
{
    TSeriMiadService servis;
    // Without a product id or a serial number the search is skipped and counts as not found.
    const TSeriMiad *seri = aStokId > 0 && !aSeriNo.isEmpty() ? servis.FindSeriByStokIdSeriNo(aStokId, aSeriNo) : nullptr;
    if (!seri)
        return false;
    FKendiListesi = KarekodSorgulama::Hareketler(servis, *seri, aUrunAdi);
    return true;
}

void TFKarekodSorgulama::edtKarekodEnter()
{
    FlblUrun->hide();
    const std::optional<TKarekodSorgulaDto> paket = KarekodSorgulama::Ayristir(FedtKarekod->text());
    // The own records belong to the latest query only, whereas FItsListesi keeps growing from one
    // scan to the next.
    FKendiListesi.clear();
    if (paket) {
        TKarekodSorgulaDto satir = *paket;
        int stokId = 0;
        satir.UrunAdi = UrunAdi(satir.Barkod, stokId);
        // The field is emptied only when the code could be read, so an unreadable one stays there
        // for correction.
        FedtKarekod->clear();
        // The answer is written into the local row first, and the finished row is then copied into
        // the list.
        ItsDogrula({&satir});
        FItsListesi.push_back(satir);
        // The label appears when the product is unknown or when it has no such serial; the second
        // search runs only if the product was found.
        if (stokId <= 0 || !KendiKayitlariniDoldur(stokId, satir.SeriNo, satir.UrunAdi))
            FlblUrun->show();
    }
    Goster();
    // The focus returns to the field so that the next code can be scanned without touching the
    // mouse.
    FedtKarekod->setFocus();
}

// aBaslikDugmesi is true for the button beside the code field and false for the one on the
// own-records page. It decides whether the code field is read and whether drug tracking is asked.
void TFKarekodSorgulama::btnSorgulaClick(bool aBaslikDugmesi)
{
    FlblUrun->hide();
    const QString baslik = FedtKarekod->text().trimmed();
    // With all three fields blank the call returns before the lists are touched, so the earlier
    // result stays visible.
    if (baslik.isEmpty() && FedtBarkod->text().trimmed().isEmpty() && FedtSeriNo->text().trimmed().isEmpty())
        return;
    FKendiListesi.clear();
    std::optional<TKarekodSorgulaDto> paket;
    // A code in the top field comes first when its own button was pressed. Otherwise the bar code
    // and the serial must both be filled, since one alone identifies no pack.
    if (aBaslikDugmesi && !baslik.isEmpty()) {
        paket = KarekodSorgulama::Ayristir(baslik);
        FedtKarekod->clear();
    } else if (!FedtBarkod->text().trimmed().isEmpty() && !FedtSeriNo->text().trimmed().isEmpty()) {
        paket = TKarekodSorgulaDto{};
        paket->Barkod = FedtBarkod->text().trimmed();
        paket->SeriNo = FedtSeriNo->text().trimmed();
        // A pack typed in as two fields is searched in the own records only, even if the top
        // button started the query.
        aBaslikDugmesi = false;
    }
    bool bulundu = false;
    if (paket) {
        int stokId = 0;
        paket->UrunAdi = UrunAdi(paket->Barkod, stokId);
        // Replaces the empty name, so that the row in the ITS grid says why it has no product.
        if (stokId <= 0)
            paket->UrunAdi = QStringLiteral("Karekod Bulunamadı");
        // Drug tracking is asked only about a code that gave both bar code and serial. The row is
        // appended whatever the answer, and also for a product the pharmacy does not know.
        if (aBaslikDugmesi && !paket->Barkod.isEmpty() && !paket->SeriNo.isEmpty()) {
            TKarekodSorgulaDto satir = *paket;
            ItsDogrula({&satir});
            FItsListesi.push_back(satir);
        }
        bulundu = stokId > 0 && KendiKayitlariniDoldur(stokId, paket->SeriNo, paket->UrunAdi);
    }
    // Covers an unreadable code, an unknown product and an unknown serial alike.
    if (!bulundu)
        FlblUrun->show();
    Goster();
}

// Empties both result lists and the two fields of the own-records page; the text in the top code
// field is left as it is.
void TFKarekodSorgulama::btnTemizleClick()
{
    FedtBarkod->clear();
    FedtSeriNo->clear();
    FItsListesi.clear();
    FKendiListesi.clear();
    Goster();
}

// Must be called after each change to either list, because the grids hold copies. Marks survive,
// as they are read from the records, but the focused row is not kept here; SecimiTersle restores
// it itself.
void TFKarekodSorgulama::Goster()
{
    QList<QVariantList> its;
    for (size_t i = 0; i < FItsListesi.size(); ++i) {
        const TKarekodSorgulaDto &s = FItsListesi[i];
        // The last value is the record's index in FItsListesi, which ItsSatiri reads back through
        // iSira.
        its << QVariantList{s.IsSelected, s.Barkod, s.UrunAdi, s.SeriNo, s.PartiNo, miad(s.MiadTarihi), s.ITSDurum, int(i)};
    }
    QList<kalmora::ui::TGridField> alanlar = kalmora::ui::TMemoryRowSource::FieldsNamed(kItsAlanlari, true);
    alanlar[iIsSelected].ReadOnly = false;
    FItsModel->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(alanlar, its));
    FItsModel->LoadAll();
    // A new answer can change the stakeholders of the focused row without the focus moving, so the
    // labels are refreshed directly.
    PaydaslariGoster();
    QList<QVariantList> kendi;
    for (const TKarekodSorgulaDto &s : FKendiListesi)
        kendi << QVariantList{s.Barkod,   s.UrunAdi,     s.SeriNo,    s.PartiNo,  miad(s.MiadTarihi),
                              s.Islemyeri, s.ITSDurum, s.IslemTarihi.isValid() ? QVariant(s.IslemTarihi) : QVariant(),
                              s.IslemIzah, s.IslemTipi};
    FKendiModel->Open(std::make_unique<kalmora::ui::TFixedRowSource>(kKendiAlanlari, kendi));
    FKendiModel->LoadAll();
}

// The pointer leads into FItsListesi and goes bad as soon as that vector grows or is cleared.
TKarekodSorgulaDto *TFKarekodSorgulama::ItsSatiri(int aRow)
{
    if (aRow < 0 || aRow >= FItsModel->rowCount())
        return nullptr;
    // Example: if sorting puts the third record into grid row 0, that row holds 2 in iSira and
    // FItsListesi[2] is returned. The bounds test turns a position outside the list into null.
    const int i = FItsModel->Value(aRow, iSira).toInt();
    return i >= 0 && size_t(i) < FItsListesi.size() ? &FItsListesi[size_t(i)] : nullptr;
}

std::vector<TKarekodSorgulaDto *> TFKarekodSorgulama::Secilenler()
{
    // A tick still open in the cell editor is posted first; otherwise the pack the user has just
    // marked would be missing.
    FItsGrid->PostEditor();
    if (FItsModel->State() != kalmora::ui::TDataSetState::dsBrowse)
        FItsModel->Post();
    std::vector<TKarekodSorgulaDto *> r;
    // The list is read and not the grid, so marked packs count even when a filter hides their
    // rows. The pointers hold only until FItsListesi changes.
    for (TKarekodSorgulaDto &s : FItsListesi)
        if (s.IsSelected)
            r.push_back(&s);
    return r;
}

void TFKarekodSorgulama::SecimiTersle()
{
    // Inverts each shown row by itself: marks on, off, on become off, on, off. Filtered and hidden
    // rows keep their marks.
    for (int row = 0; row < FItsModel->rowCount(); ++row)
        if (!FItsGrid->FilteredOut(row) && !FItsGrid->isRowHidden(row))
            if (TKarekodSorgulaDto *s = ItsSatiri(row))
                s->IsSelected = !s->IsSelected;
    // Goster opens new sources, so the focused row number is saved before it and set again
    // afterwards.
    const int odak = FItsGrid->currentIndex().row();
    Goster();
    if (odak >= 0 && odak < FItsModel->rowCount())
        FItsGrid->setCurrentIndex(FItsModel->index(odak, iBarkod));
}

// Builds the pop-up of one grid. aYer becomes the first entry, and the caller adds the rest later;
// that works because the handlers below look at the menu's actions only when it opens.
QMenu *TFKarekodSorgulama::Menu(TNorvik_cxGrid *aGrid, const char *aAd, QAction *aYer)
{
    auto *m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(aAd));
    m->addAction(aYer);
    aGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(aGrid, &QWidget::customContextMenuRequested, this,
            [m, aGrid](const QPoint &aAt) { m->popup(aGrid->viewport()->mapToGlobal(aAt)); });
    // The focused row's product for the linked actions, which are offered
    // only when the pharmacy has it; the main window's actions are given
    // back as they were when the menu closes.
    auto onceki = std::make_shared<QHash<QAction *, bool>>();
    connect(m, &QMenu::aboutToShow, this, [this, m, aGrid, aYer, onceki] {
        // Tells PublishContext which grid the menu belongs to, so it has to be set before that
        // call.
        FMenuGrid = aGrid;
        const bool urun = PublishContext();
        onceki->clear();
        for (QAction *a : m->actions())
            if (!a->isSeparator() && a->parent() != this) {
                // The state is saved before it is changed. The linked actions belong to the main
                // window too, so it must get them back unchanged.
                onceki->insert(a, a->isEnabled());
                // An action can only be switched off here: one that the main window has disabled
                // stays disabled even when the product is known.
                a->setEnabled(urun && a->isEnabled());
            }
        if (aGrid == FKendiGrid) {
            const int row = FKendiGrid->currentIndex().row();
            aYer->setEnabled(row >= 0 && size_t(row) < FKendiListesi.size() && FKendiListesi[size_t(row)].StokFisId > 0);
        }
    });
    connect(m, &QMenu::aboutToHide, this, [onceki] {
        // Puts back the states saved at opening. The map is then cleared, so a second hide without
        // a new opening changes nothing.
        for (auto it = onceki->cbegin(); it != onceki->cend(); ++it)
            it.key()->setEnabled(it.value());
        onceki->clear();
    });
    return m;
}

// Writes the product of the focused row into the global context, where the linked actions can read
// it, and returns whether the pharmacy has that product.
bool TFKarekodSorgulama::PublishContext()
{
    const TKarekodSorgulaDto *s = nullptr;
    if (FMenuGrid == FKendiGrid) {
        const int row = FKendiGrid->currentIndex().row();
        if (row >= 0 && size_t(row) < FKendiListesi.size())
            s = &FKendiListesi[size_t(row)];
    } else {
        s = ItsSatiri(FItsGrid->currentIndex().row());
    }
    int stokId = -1;
    const QString ad = s ? UrunAdi(s->Barkod, stokId) : QString();
    TBStringList &context = GlobalContextList();
    // UrunAdi gives id 0 for an unknown bar code, while no focused row leaves -1; both are
    // published as -1. An id left over from an earlier row is therefore always overwritten.
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId > 0 ? stokId : -1));
    context.SetValue(QStringLiteral("StokBarkod"), s ? s->Barkod : QString());
    // The stock name is preferred; for an unknown product the text already in the row is used, and
    // without a row the name is empty.
    context.SetValue(QStringLiteral("StokAdi"), stokId > 0 ? ad : (s ? s->UrunAdi : QString()));
    return stokId > 0;
}

void TFKarekodSorgulama::PaydaslariGoster()
{
    const TKarekodSorgulaDto *s = ItsSatiri(FItsGrid->currentIndex().row());
    // Without a focused row both stakeholders are empty ones, so the labels are cleared and do not
    // keep the previous pack's data.
    const TPaydas sahip = s ? s->Sahip : TPaydas{}, ikinci = s ? s->Ikinci : TPaydas{};
    const auto yaz = [](const QList<QLabel *> &aEtiketler, const TPaydas &p) {
        // The order matches the captions in the constructor: name, GLN, city, telephone, e-mail.
        const QStringList degerler{p.KurumAdi, p.GLNNo, p.Sehir, p.Telefon, p.Email};
        for (int i = 0; i < aEtiketler.size(); ++i)
            aEtiketler[i]->setText(degerler.value(i));
    };
    yaz(FSahip, sahip);
    yaz(FIkinci, ikinci);
    // The name alone decides: a second stakeholder without one stays hidden even if other values
    // came.
    FIkinciPanel->setVisible(!ikinci.KurumAdi.isEmpty());
}

void TFKarekodSorgulama::btnSahiplikSorgulaClick()
{
    // The list has to hold at least one pack; the call to btnSorgulaClick further down may add
    // rows but removes none, so front() is valid later.
    if (FItsListesi.empty())
        return;
    // The query object is made at the first use and kept, so its browser is placed into the layout
    // only once. If the factory gives nothing, the next click tries again.
    if (!FSahiplik) {
        const TSahiplikSorgusuFabrikasi &fabrika = *SahiplikSorgusu;
        FSahiplik = fabrika ? fabrika(this) : nullptr;
        if (!FSahiplik)
            return;
        if (QWidget *tarayici = FSahiplik->Tarayici()) {
            tarayici->setMinimumHeight(120);
            layout()->addWidget(tarayici);
            tarayici->show();
        }
    }
    // A code waiting in the top field is queried first and joins the list. With all input fields
    // blank this call does nothing.
    btnSorgulaClick(true);
    const TKarekodSorgulaDto *s = ItsSatiri(FItsGrid->currentIndex().row());
    // With no focused row the first pack of the list is asked about.
    if (!s)
        s = &FItsListesi.front();
    // The code and serial are copied, because s points into the list and the list may have changed
    // by the time the answer arrives.
    const QString gtin = KarekodSorgulama::PortalGtin(s->Barkod.trimmed());
    const QString seri = s->SeriNo;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const TItsAyarlari ayar = TItsOrtami::Program().AyarlariYukle();
    setCursor(Qt::BusyCursor);
    // The answer may come after the window has been closed. The guarded pointer turns null then,
    // and both callbacks return without touching the form.
    QPointer<TFKarekodSorgulama> self(this);
    FSahiplik->Sorgula(p ? p->UrunSorgulama : QString(), ayar.UserName, ayar.Password, gtin, seri,
                       [self, gtin, seri](const QStringList &aHucreler) {
                           if (!self)
                               return;
                           self->unsetCursor();
                           // The pack is looked up again by code and serial, so the answer does
                           // not depend on a row number or on what has the focus now.
                           KarekodSorgulama::SahiplikYaz(self->FItsListesi, gtin, seri, aHucreler);
                           self->PaydaslariGoster();
                       },
                       [self](const QString &aHata) {
                           if (!self)
                               return;
                           self->unsetCursor();
                           Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), aHata, 0);
                       });
}

void TFKarekodSorgulama::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // The opening query belongs to the first show only; showing the window again must not repeat
    // it.
    if (FGosterildi)
        return;
    FGosterildi = true;
    if (FLoadSeriMiadId > 0)
        KullaniciIslemi([this] { AcilisSerisi(); });
}

// Opened at a serial: its code is asked as typed, and its movement is shown.
void TFKarekodSorgulama::AcilisSerisi()
{
    TSeriMiadService servis;
    const TSeriMiad *seri = servis.GetById(FLoadSeriMiadId);
    // A serial id that is no longer found leaves the window open and empty.
    if (!seri)
        return;
    FedtKarekod->setText(Tools::KarekodOlustur(seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                                               Tools::DateToStrKarekodFormat(seri->MiadTarihi().date()),
                                               QStringLiteral("-")));
    // Taking the way of the top button also asks drug tracking, so both lists are filled for the
    // opening serial.
    btnSorgulaClick(true);
    for (size_t i = 0; i < FKendiListesi.size(); ++i)
        if (FKendiListesi[i].SeriMiadHareketId == FLoadSeriMiadHareketId)
            FKendiGrid->setCurrentIndex(FKendiModel->index(int(i), 0));
    // Page 1 holds the own records, where the movement the window was opened for is listed.
    FSayfalar->setCurrentIndex(1);
}

void TFKarekodSorgulama::btnITSMalBildirimClick()
{
    // Only marked packs are sent; the focused row alone is not enough.
    const std::vector<TKarekodSorgulaDto *> secilenler = Secilenler();
    if (secilenler.empty()) {
        Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"),
                                     QStringLiteral("ITS'ye gönderilecek kayıt bulunamadı!"), 0);
        return;
    }
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    if (!fabrika)
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    // The request is a separate object: the service's outcome is read from it below, and the rows
    // in the list are not updated by this command.
    const std::unique_ptr<TITSIslemleriDto> istek =
        KarekodSorgulama::DogrulamaIstegi(std::vector<const TKarekodSorgulaDto *>(secilenler.begin(), secilenler.end()));
    Tools::Interaction().RunJob(kBaslik, QStringLiteral("Mal bildirimi ITS'ye gönderiliyor. Lütfen Bekleyiniz..."), 0,
                                false, [&](IProgress &) {
                                    const std::unique_ptr<IItsIslemleriService> its = fabrika();
                                    if (!its)
                                        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
                                    its->Alis_ITSOnay(*istek);
                                });
    TNotification n;
    // Three outcomes are told apart. A failed operation shows its error, with the exception text
    // preferred to the service's own. No errors gives a success notice. Otherwise some packs were
    // refused, and the result window lists them in place of a notice.
    if (istek->OperationFailed) {
        n.Title = QStringLiteral("İTS İletişim Hatası");
        n.Text = !istek->ExceptionMsg.isEmpty() ? istek->ExceptionMsg : istek->ErrorMsg;
        n.Rgb = TNotification::ErrorRgb;
    } else if (istek->ErrorCount == 0) {
        n.Title = QStringLiteral("İTS Onay Bildirimi Başarılı!");
        n.Text = n.Title;
        n.Rgb = TNotification::SuccessRgb;
    } else {
        TakipSonuclari::ItsSonucunuGoster(this, *istek);
        return;
    }
    Tools::Interaction().Notify(n);
}

void TFKarekodSorgulama::btnKarekodKopyalaClick()
{
    QStringList satirlar;
    // Each marked pack is written as a code built anew from its fields, so the text is not
    // necessarily the one that was scanned.
    for (const TKarekodSorgulaDto *s : Secilenler())
        satirlar << Tools::KarekodOlustur(s->Barkod, s->SeriNo, s->PartiNo,
                                          Tools::DateToStrKarekodFormat(s->MiadTarihi.date()), QStringLiteral("-"));
    const QString metin = satirlar.join(QStringLiteral("\r\n"));
    // With nothing marked the clipboard keeps what it held before.
    if (!metin.trimmed().isEmpty())
        QGuiApplication::clipboard()->setText(metin);
}

void TFKarekodSorgulama::btnTopluSorgulamaClick()
{
    // The text box lives as long as the page, so the codes of the previous bulk query are removed
    // first.
    FTopluMetin->clear();
    const bool tamam = Tools::ShowControlForm(FTopluMetin, QStringLiteral("Toplu Sorgulama"), QStringLiteral("&Tamam"),
                                              QStringLiteral("&Vazgeç"), {}, true, true);
    // The dialog has only borrowed the text box; it is hidden again whether the user confirmed or
    // cancelled.
    FTopluMetin->hide();
    const QStringList satirlar = FTopluMetin->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!tamam || satirlar.isEmpty())
        return;
    // The old list is dropped only after the dialog was confirmed with some text, so cancelling
    // keeps it.
    FItsListesi.clear();
    for (const QString &s : satirlar) {
        std::optional<TKarekodSorgulaDto> paket = KarekodSorgulama::Ayristir(s.trimmed());
        // Lines that give no bar code or no serial are passed over without a message: three lines
        // with one unreadable give two rows.
        if (!paket || paket->Barkod.isEmpty() || paket->SeriNo.isEmpty())
            continue;
        int stokId = 0;
        paket->UrunAdi = UrunAdi(paket->Barkod, stokId);
        if (stokId <= 0)
            paket->UrunAdi = QStringLiteral("Karekod Bulunamadı!");
        FItsListesi.push_back(*paket);
    }
    // The pointers are collected in a second loop on purpose: while the list is still growing,
    // push_back can move its elements and would leave earlier pointers dangling.
    std::vector<TKarekodSorgulaDto *> hepsi;
    for (TKarekodSorgulaDto &s : FItsListesi)
        hepsi.push_back(&s);
    // All packs go to drug tracking in one request, not one by one. FKendiListesi is not touched,
    // so the own-records grid keeps its last result.
    ItsDogrula(hepsi);
    Goster();
}

void TFKarekodSorgulama::btnHareketinYeriniGosterClick()
{
    const int row = FKendiGrid->currentIndex().row();
    if (row < 0 || size_t(row) >= FKendiListesi.size())
        return;
    const TKarekodSorgulaDto &s = FKendiListesi[size_t(row)];
    // A movement without a stock document has no place to open.
    if (s.StokFisId <= 0)
        return;
    TBStringList list;
    // The document id is passed under two names, followed by the movement to find in it.
    list.Add(QStringLiteral("ID=") + QString::number(s.StokFisId));
    list.Add(QStringLiteral("LoadStokFisId=") + QString::number(s.StokFisId));
    list.Add(QStringLiteral("LoadStokHareketId=") + QString::number(s.StokHareketId));
    // These two ids are the ones this window was opened with, not values of the focused row.
    list.Add(QStringLiteral("LoadSeriMiadId=") + QString::number(FLoadSeriMiadId));
    list.Add(QStringLiteral("LoadSeriMiadHareketId=") + QString::number(FLoadSeriMiadHareketId));
    list.Add(QStringLiteral("LoadTakasTipi=") + QString::number(int(s.TakasTipi)));
    FormMenuHelper::HareketinYeriniGoster(this, s.FisTipi, list);
}
