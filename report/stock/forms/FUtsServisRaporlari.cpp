/*
 * Shows the tracking service's answers in tabbed read-only grids. Opening the awaiting or the
 * suspended page queries the service at once, the product page waits for its button, and two
 * further pages stay empty. All three queries run inside Yukle, which detaches the grid, runs the
 * query and reports a failure as a notification. Inside it a fresh client fetches the result,
 * Mesajlar shows the service's messages, and Bagla opens the model with the rows. Column tables at
 * the top fix the order of fields that those rows must follow.
 */
#include "report/stock/forms/FUtsServisRaporlari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/widgets/ToolsWindows.h"
#include "stock/TakipIstemcileri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// One grid column: the field name, read as Latin-1, and its caption, read as UTF-8 because of the
// Turkish letters.
struct TKolon {
    const char *Alan;
    const char *Baslik;
};

// The order binds AlimBekleyenleriYukle, which fills its rows by position. SeriNumarasi is fifth
// here, so the fifth value of a row must be the serial number; a column added on one side only
// shifts the values after it.
const QList<TKolon> kAlimBekleyen{{"GonderenKurumKodu", "Kurum Kodu"}, {"GonderenKurumUnvan", "Kurum Ünvan"},
                                  {"UrunNumarasi", "Barkod"},           {"LotNumarasi", "Lot Numarası"},
                                  {"SeriNumarasi", "Seri Numarası"},    {"Adet", "Adet"},
                                  {"BelgeNumarasi", "Belge Numarası"},  {"BildirimZamani", "Bildirim Zamanı"},
                                  {"BildirimTipi", "Bildirim Tipi"}};
// Has the same number of columns as the table above in another order: here UrunNumarasi comes
// first and GonderenKurumKodu eighth. AskidakilariYukle follows this order.
const QList<TKolon> kAskida{{"UrunNumarasi", "Barkod"},           {"LotNumarasi", "Lot Numarası"},
                            {"SeriNumarasi", "Seri Numarası"},    {"Adet", "Adet"},
                            {"BelgeNumarasi", "Belge Numarası"},  {"BildirimZamani", "Bildirim Zamanı"},
                            {"BildirimTipi", "Bildirim Tipi"},    {"GonderenKurumKodu", "Gönderen Kurum Kodu"},
                            {"AlanKurumUnvan", "Alan Kurum Ünvan"}};
// Matched by position with the rows of btnUrunSorgulaClick.
const QList<TKolon> kTekil{{"UrunNumarasi", "Barkod"},
                           {"LotNumarasi", "Lot Numarası"},
                           {"SeriNumarasi", "Seri Numarası"},
                           {"Adet", "Adet"},
                           {"UreticiKurumNumarasi", "Üretici Kurum Numarası"},
                           {"UreticiKurumUnvan", "Üretici Kurum Ünvan"},
                           {"Marka", "Marka"},
                           {"UretimTarihi", "Üretim Tarihi"},
                           {"SonKullanmaTarihi", "Son Kullanma Tarihi"}};

// Gives the field names in table order, which Bagla passes on as the names for the values in each
// row.
QStringList Alanlar(const QList<TKolon> &aKolonlar)
{
    QStringList l;
    for (const TKolon &k : aKolonlar)
        l << QString::fromLatin1(k.Alan);
    return l;
}

// A page with one read-only grid of those columns.
TNorvik_cxGrid *SayfaIzgarasi(QWidget *aSayfa, TGridModel *aModel, const QList<TKolon> &aKolonlar, const QString &aAd)
{
    // Appends without clearing, so a model may go through here once only; a second call would
    // double its columns.
    for (const TKolon &k : aKolonlar) {
        TGridColumn c = TGridColumn::Of(QString::fromLatin1(k.Alan), QString::fromUtf8(k.Baslik));
        c.ReadOnly = true;
        aModel->Columns() << c;
    }
    // The page becomes the grid's parent, but placing the grid in a layout is left to the caller.
    auto *grid = new TNorvik_cxGrid(aSayfa);
    grid->setObjectName(aAd);
    grid->SetDataSource(aModel);
    kalmora::ui::TDevExpressGridProperties::Prepare(grid, false, true);
    grid->SetDataOptions(false, false, false, false);
    grid->SetFilterRowVisible(true);
    return grid;
}

// Puts finished rows into the model. The row source takes over its own list of values, so the
// model does not depend on the service's result object.
void Bagla(TGridModel *aModel, const QList<TKolon> &aKolonlar, QList<QVariantList> aSatirlar)
{
    aModel->Open(std::make_unique<kalmora::ui::TFixedRowSource>(Alanlar(aKolonlar), std::move(aSatirlar)));
    aModel->LoadAll();
}

// Gives a client that is never null: a missing service becomes an exception, which Yukle turns
// into a notification. Callers use the client as a temporary that dies at the end of the
// statement, so only the result outlives the call.
std::unique_ptr<IUTSService> Istemci()
{
    std::unique_ptr<IUTSService> uts = TakipIstemcileri::NewUTSService();
    if (!uts)
        throw Exception(QStringLiteral("ÜTS servisi kurulu değil!"));
    return uts;
}

} // namespace

struct TFUtsServisRaporlari::Ui {
    QWidget *tsAlimBekleyen = nullptr;
    QWidget *tsAskida = nullptr;
    QWidget *tsUrunSorgulama = nullptr;
    QWidget *tsUzerimeKayitli = nullptr;
    QWidget *tsVermeBildirimi = nullptr;
    kalmora::ui::TGridModel *mtAlimBekleyen = nullptr;
    kalmora::ui::TGridModel *mtAskida = nullptr;
    kalmora::ui::TGridModel *mtTekil = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdAlimBekleyen = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdAskida = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdTekil = nullptr;
    QLineEdit *edtBarkod = nullptr;
    QLineEdit *edtLotNumarasi = nullptr;
    QLineEdit *edtSeriNumarasi = nullptr;
    QPushButton *btnUrunSorgula = nullptr;
    QMenu *popAlimBekleyen = nullptr;
    QAction *actLotKopyala = nullptr;
};

TFUtsServisRaporlari::TFUtsServisRaporlari(QWidget *aOwner) : TFRepoKart(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("ÜTS Servis Raporları"));
    // Nothing here is saved or made new: only the close button stays.
    for (const char *ad : {"btnNew", "btnDelete", "btnSave", "btnDetail", "btnHelp"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setVisible(false);

    ui->mtAlimBekleyen = new TGridModel(this);
    ui->mtAlimBekleyen->setObjectName(QStringLiteral("mtAlimBekleyen"));
    ui->mtAskida = new TGridModel(this);
    ui->mtAskida->setObjectName(QStringLiteral("mtAskida"));
    ui->mtTekil = new TGridModel(this);
    ui->mtTekil->setObjectName(QStringLiteral("mtTekil"));
    for (TGridModel *m : {ui->mtAlimBekleyen, ui->mtAskida, ui->mtTekil})
        m->SetGridMode(false);

    // The first page is the base class's general page under a new name and title; the others are
    // added behind it.
    ui->tsAlimBekleyen = tsGenel();
    ui->tsAlimBekleyen->setObjectName(QStringLiteral("tsAlimBekleyen"));
    PageControl()->setTabText(PageControl()->indexOf(ui->tsAlimBekleyen), QStringLiteral("Alım Bildirimi Bekleyenler"));
    ui->grdAlimBekleyen = SayfaIzgarasi(ui->tsAlimBekleyen, ui->mtAlimBekleyen, kAlimBekleyen, QStringLiteral("grdAlimBekleyen"));
    (new QVBoxLayout(ui->tsAlimBekleyen))->addWidget(ui->grdAlimBekleyen);

    // Adds an empty tab and returns it, so that the pointer can be kept and compared in
    // SayfaGosterildi.
    auto sayfa = [this](const char *aAd, const QString &aBaslik) {
        auto *w = new QWidget(PageControl());
        w->setObjectName(QString::fromLatin1(aAd));
        PageControl()->addTab(w, aBaslik);
        return w;
    };
    ui->tsAskida = sayfa("tsAskida", QStringLiteral("Askıda Kalanlar"));
    ui->grdAskida = SayfaIzgarasi(ui->tsAskida, ui->mtAskida, kAskida, QStringLiteral("grdAskida"));
    (new QVBoxLayout(ui->tsAskida))->addWidget(ui->grdAskida);

    ui->tsUrunSorgulama = sayfa("tsUrunSorgulama", QStringLiteral("Ürün Sorgulama"));
    auto *tekilDuzen = new QVBoxLayout(ui->tsUrunSorgulama);
    auto *kutular = new QHBoxLayout;
    // Creates a labelled edit and adds it to the row of boxes, so the order of the three calls
    // below is the order on the screen.
    auto kutu = [this, kutular](const char *aAd, const QString &aEtiket) {
        auto *form = new QFormLayout;
        auto *e = new QLineEdit(ui->tsUrunSorgulama);
        e->setObjectName(QString::fromLatin1(aAd));
        form->addRow(aEtiket, e);
        kutular->addLayout(form);
        return e;
    };
    ui->edtBarkod = kutu("edtBarkod", QStringLiteral("Barkod"));
    ui->edtLotNumarasi = kutu("edtLotNumarasi", QStringLiteral("Lot Numarası"));
    ui->edtSeriNumarasi = kutu("edtSeriNumarasi", QStringLiteral("Seri Numarası"));
    ui->btnUrunSorgula = new QPushButton(QStringLiteral("Ürün Sorgula"), ui->tsUrunSorgulama);
    ui->btnUrunSorgula->setObjectName(QStringLiteral("btnUrunSorgula"));
    kutular->addWidget(ui->btnUrunSorgula);
    kutular->addStretch();
    // Until this call kutular has no parent; from here on the page's layout owns it.
    tekilDuzen->addLayout(kutular);
    ui->grdTekil = SayfaIzgarasi(ui->tsUrunSorgulama, ui->mtTekil, kTekil, QStringLiteral("grdTekil"));
    // The stretch factor of 1 gives spare height to the grid and keeps the input row at its
    // natural height.
    tekilDuzen->addWidget(ui->grdTekil, 1);
    connect(ui->btnUrunSorgula, &QPushButton::clicked, this, [this] { btnUrunSorgulaClick(); });

    // Two pages that load nothing: empty grids.
    auto bosSayfa = [&](const char *aAd, const QString &aBaslik) {
        QWidget *w = sayfa(aAd, aBaslik);
        // The grid's name comes from the page's: tsUzerimeKayitli loses its first two letters and
        // becomes grdUzerimeKayitli. The column table is borrowed only to give the empty grid
        // headings.
        auto *g = SayfaIzgarasi(w, new TGridModel(this), kAlimBekleyen,
                                QStringLiteral("grd") + QString::fromLatin1(aAd).mid(2));
        (new QVBoxLayout(w))->addWidget(g);
        return w;
    };
    ui->tsUzerimeKayitli = bosSayfa("tsUzerimeKayitli", QStringLiteral("Üzerime Kayıtlılar"));
    ui->tsVermeBildirimi = bosSayfa("tsVermeBildirimi", QStringLiteral("Verme Bildirimi Yapılanlar"));

    ui->popAlimBekleyen = new QMenu(this);
    ui->popAlimBekleyen->setObjectName(QStringLiteral("popAlimBekleyen"));
    ui->actLotKopyala = ui->popAlimBekleyen->addAction(QStringLiteral("Lot Numarası Kopyala"));
    ui->actLotKopyala->setObjectName(QStringLiteral("actLotKopyala"));
    connect(ui->actLotKopyala, &QAction::triggered, this, [this] { LotNumarasiKopyala(); });
    ui->grdAlimBekleyen->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in the coordinates of its viewport, so the viewport
    // has to do the mapping; mapping from the grid itself would shift the menu by the header and
    // frame.
    connect(ui->grdAlimBekleyen, &QWidget::customContextMenuRequested, this, [this](const QPoint &aAt) {
        ui->popAlimBekleyen->popup(ui->grdAlimBekleyen->viewport()->mapToGlobal(aAt));
    });

    // Tab changes before the first show load nothing, because showEvent loads whichever page is
    // current by then. Without the test a page could be queried twice, or while the window is
    // still invisible.
    connect(PageControl(), &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (!FIlkGosterim)
            SayfaGosterildi(aIndex);
    });
    resize(1000, 600);
}

// The grids let go of their models while both still exist. The models are children of the window
// and the grids of its pages, so Qt might otherwise delete a model that a grid still uses. The ui
// pointers are valid here, since members are destroyed after this body.
TFUtsServisRaporlari::~TFUtsServisRaporlari()
{
    for (TNorvik_cxGrid *g : {ui->grdAlimBekleyen, ui->grdAskida, ui->grdTekil})
        g->SetDataSource(nullptr);
}

void TFUtsServisRaporlari::NewEntity() { TFRepoKart::NewEntity(); }

void TFUtsServisRaporlari::LoadEntity(int aId) { TFRepoKart::LoadEntity(aId); }

// Loads the current page on the first show only; later shows keep the rows that are there.
void TFUtsServisRaporlari::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (!FIlkGosterim)
        return;
    // Cleared before loading, so that a tab change from now on reaches SayfaGosterildi and a
    // further show event does not load again.
    FIlkGosterim = false;
    SayfaGosterildi(PageControl()->currentIndex());
}

// Compares page pointers and not indexes, so moving a tab does not break it. An index without a
// page gives null and matches nothing. Nothing is cached: coming back to one of these two pages
// queries the service again.
void TFUtsServisRaporlari::SayfaGosterildi(int aIndex)
{
    QWidget *w = PageControl()->widget(aIndex);
    if (w == ui->tsAlimBekleyen)
        AlimBekleyenleriYukle();
    else if (w == ui->tsAskida)
        AskidakilariYukle();
}

// Raises one notification per service message. A type outside the three cases is still shown, with
// the title and colour that TNotification starts with.
void TFUtsServisRaporlari::Mesajlar(const std::vector<std::unique_ptr<TMSJ>> &aMesajlar)
{
    for (const auto &m : aMesajlar) {
        TNotification n;
        n.TimeOut = 3;
        n.Text = m->MET;
        switch (m->TIP) {
        case mtUtsBilgi:
            n.Title = QStringLiteral("UTS BILGI");
            n.Rgb = TNotification::InfoRgb;
            break;
        case mtUtsUyari:
            n.Title = QStringLiteral("UTS UYARI");
            n.Rgb = TNotification::WarningRgb;
            break;
        case mtUtsHata:
            n.Title = QStringLiteral("UTS HATA");
            n.Rgb = TNotification::ErrorRgb;
            break;
        }
        Tools::Interaction().Notify(n);
    }
}

// Common frame of the three queries. aSorgu has to fill aModel itself and may throw; the grid is
// attached again after success and after a caught error, so the page stays usable.
void TFUtsServisRaporlari::Yukle(TGridModel *aModel, TNorvik_cxGrid *aGrid, const std::function<void()> &aSorgu)
{
    // The grid is detached first, so it does not follow the model while it is closed and refilled.
    aGrid->SetDataSource(nullptr);
    aModel->Close();
    QString hata;
    try {
        // Exception is caught ahead of std::exception so that the text comes from its own
        // Message().
        aSorgu();
    } catch (const Exception &e) {
        hata = e.Message();
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!hata.isEmpty()) {
        // The query may have opened the model before it failed, so it is closed again and the grid
        // comes back empty instead of half filled.
        aModel->Close();
        TNotification n;
        n.Title = QStringLiteral("UTS Hata");
        n.Text = hata;
        n.Rgb = TNotification::ErrorRgb;
        n.TimeOut = 3;
        Tools::Interaction().Notify(n);
    }
    aGrid->SetDataSource(aModel);
}

void TFUtsServisRaporlari::AlimBekleyenleriYukle()
{
    Yukle(ui->mtAlimBekleyen, ui->grdAlimBekleyen, [this] {
        // The old result is dropped before the request, so a failed query leaves a null pointer
        // here and not the previous answer.
        FAlimBekleyen.reset();
        FAlimBekleyen = Istemci()->AlmaBekleyenUrunler(QString(), 500);
        // Messages are shown before the rows are built, so they appear even when the product list
        // is empty.
        Mesajlar(FAlimBekleyen->MSJList);
        QList<QVariantList> satirlar;
        for (const auto &u : FAlimBekleyen->UrunList)
            satirlar << QVariantList{u->GonderenKurumKodu, u->GonderenKurumUnvan, u->UrunNumarasi,
                                     u->LotNumarasi,       u->SeriNumarasi,       u->Adet,
                                     u->BelgeNumarasi,     u->BildirimZamani,     u->BildirimTipi};
        Bagla(ui->mtAlimBekleyen, kAlimBekleyen, satirlar);
    });
}

void TFUtsServisRaporlari::AskidakilariYukle()
{
    Yukle(ui->mtAskida, ui->grdAskida, [this] {
        // Cleared ahead of the request for the same reason as in AlimBekleyenleriYukle.
        FAskida.reset();
        FAskida = Istemci()->AskidakiUrunler(QString(), QString(), QString(), QString(), 500);
        Mesajlar(FAskida->MSJList);
        QList<QVariantList> satirlar;
        for (const auto &u : FAskida->UrunList)
            satirlar << QVariantList{u->UrunNumarasi,  u->LotNumarasi,    u->SeriNumarasi,
                                     u->Adet,          u->BelgeNumarasi,  u->BildirimZamani,
                                     u->BildirimTipi,  u->GonderenKurumKodu, u->AlanKurumUnvan};
        Bagla(ui->mtAskida, kAskida, satirlar);
    });
}

// Runs only on the button and not on opening the page, because it needs the user's input. The
// three texts go to the service as they were typed.
void TFUtsServisRaporlari::btnUrunSorgulaClick()
{
    Yukle(ui->mtTekil, ui->grdTekil, [this] {
        FTekil.reset();
        FTekil = Istemci()->TekilUrunSorgula(ui->edtBarkod->text(), ui->edtLotNumarasi->text(), ui->edtSeriNumarasi->text());
        Mesajlar(FTekil->MSJList);
        QList<QVariantList> satirlar;
        for (const auto &u : FTekil->UrunList)
            satirlar << QVariantList{u->UrunNumarasi,      u->LotNumarasi,       u->SeriNumarasi,
                                     u->Adet,              u->UreticiKurumNumarasi, u->UreticiKurumUnvan,
                                     u->Marka,             u->UretimTarihi,      u->SonKullanmaTarihi};
        Bagla(ui->mtTekil, kTekil, satirlar);
    });
}

void TFUtsServisRaporlari::LotNumarasiKopyala()
{
    // No current cell gives row -1. After a failed load the model is closed, which the Active test
    // catches; with three rows only 0 to 2 pass, and otherwise the clipboard keeps its content.
    const int r = ui->grdAlimBekleyen->currentIndex().row();
    if (!ui->mtAlimBekleyen->Active() || r < 0 || r >= ui->mtAlimBekleyen->rowCount())
        return;
    Tools::CopyToMemory(ui->mtAlimBekleyen->FieldValue(r, QStringLiteral("LotNumarasi")).toString());
}
