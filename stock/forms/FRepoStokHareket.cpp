/*
 * Extends the movement window with a panel for the serials of the focused document line, plus
 * tracking commands and product shortcuts. Focusing, posting or rereading lines leads to
 * SeriHareketleriniYenile, which opens a new row source bound to the current service, the line's
 * transient id and the document's direction; edits in the serial grid go through that source into
 * the service. Product shortcuts work in two steps: opening a menu publishes the focused product
 * to the global context list, and the chosen item reads it back from there. Handlers signal a
 * silent stop by raising EAbort.
 */
#include "stock/forms/FRepoStokHareket.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/widgets/ToolsWindows.h"
#include "common/BStringList.h"
#include "data/SeriMiadHareket.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "stock/StokFisService.h"
#include "stock/TakipIstemcileri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <functional>
#include <QContextMenuEvent>
#include <QFont>
#include <QLayout>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using kalmora::ui::TDataSetState;
using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Used to find columns by name, so both must match the names given in SeriAlanlari.
const QString kItsBildirim = QStringLiteral("ItsBildirim");
const QString kUtsBildirim = QStringLiteral("UtsBildirim");

bool IsEditing(const TGridModel *aModel)
{
    return aModel && (aModel->State() == TDataSetState::dsEdit || aModel->State() == TDataSetState::dsInsert);
}

// Closes the open cell editor of aGrid, keeping its value.
void CloseEditor(TNorvik_cxGrid *aGrid)
{
    QWidget *editor = aGrid->ActiveEditor();
    if (!editor)
        return;
    // The value is posted before the editor closes, otherwise the typed text could be lost.
    // closeEditor is a protected slot of Qt's item views, hence the call by name; NoHint keeps the
    // view from opening another editor.
    aGrid->PostEditor();
    QMetaObject::invokeMethod(aGrid, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

// A flag as a cell shows it: an empty or unreadable text is false.
bool Bayrak(const QVariant &aValue)
{
    if (aValue.typeId() == QMetaType::Bool)
        return aValue.toBool();
    // Only "true" is read without regard to case: " TRUE " counts as set, while "t" or "yes" does
    // not.
    const QString text = aValue.toString().trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("T") ||
           text == QLatin1String("1");
}

// Whether the row is notified to drug or device tracking; nullopt when the
// model has neither column.
std::optional<bool> Bildirildi(const TGridModel &aModel, int aRow)
{
    const int its = aModel.FindColumn(kItsBildirim);
    const int uts = aModel.FindColumn(kUtsBildirim);
    // One column is enough for an answer. Nullopt is kept apart from false so that CellColors
    // doesn't paint rows of a model that knows nothing of tracking.
    if (its < 0 && uts < 0)
        return std::nullopt;
    return (its >= 0 && Bayrak(aModel.Value(aRow, its))) || (uts >= 0 && Bayrak(aModel.Value(aRow, uts)));
}

// The serial rows of one line of the document, read from and written to the
// stock-voucher service. A typed row of an incoming document becomes a
// serial movement of the line; a deleted row leaves the line.
class TSeriHareketRowSource : public kalmora::ui::TMemoryRowSource {
public:
    // These positions index the field list, the rows built by Row and the values handed to Post. A
    // new column has to be added at the same place in all of them.
    enum { colTransientId, colId, colSeriID, colBarkod, colSeriNo, colPartiNo, colMiadTarihi, colIts, colUts };

    using TKontrol = std::function<void(const QString &aSeriNo, const QString &aPartiNo)>;

    TSeriHareketRowSource(TStokFisServiceCore *aService, QString aLineTransientId, TStokHareketTipi aYon,
                          TKontrol aKontrol)
        : TMemoryRowSource(SeriAlanlari()), FService(aService), FLineTransientId(std::move(aLineTransientId)),
          FYon(aYon), FKontrol(std::move(aKontrol))
    {
    }

    static QList<TGridField> SeriAlanlari()
    {
        QList<TGridField> f;
        for (const char *name : {"TransientId", "Id", "SeriID", "Barkod", "SeriNo", "PartiNo", "MiadTarihi",
                                 "ItsBildirim", "UtsBildirim"})
            f << TGridField{QString::fromLatin1(name)};
        // The ids and the two tracking flags come from the service, so the user can't type over
        // them.
        f[colTransientId].ReadOnly = f[colId].ReadOnly = f[colSeriID].ReadOnly = true;
        f[colIts].ReadOnly = f[colUts].ReadOnly = true;
        return f;
    }
    void Reopen(int) override
    {
        FRows.clear();
        FRead = false;
        // With no service or no line the grid is simply empty; Post refuses rows in the same
        // situation.
        if (!FService || FLineTransientId.isEmpty())
            return;
        for (const auto &dto : FService->GetSeriMiadHareketleri(FLineTransientId))
            FRows << Row(*dto);
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // A serial can only hang on a line that already has a transient id.
        if (!FService || FLineTransientId.isEmpty())
            throw Exception(QStringLiteral("Seri girmek için önce ürün satırını giriniz."));
        // The window's check runs before the service is touched, so an exception from it leaves
        // the document as it was.
        if (FKontrol)
            FKontrol(aValues.value(colSeriNo).toString().trimmed(), aValues.value(colPartiNo).toString().trimmed());
        // An empty barcode cell takes the barcode of the document line, so the user needn't repeat
        // it for each serial.
        QString barkod = aValues.value(colBarkod).toString().trimmed();
        if (barkod.isEmpty())
            barkod = LineBarkod();
        // The row's own transient id goes along with the trimmed texts.
        TSeriMiadHareket *h = FService->AddUpdateSeriMiadHareketi(
            FLineTransientId, aValues.value(colTransientId).toString(), FYon, barkod,
            aValues.value(colSeriNo).toString().trimmed(), aValues.value(colPartiNo).toString().trimmed(),
            aValues.value(colMiadTarihi).toDateTime(), false, QString(), 0, 0, false, QString(), false);
        if (!h)
            throw Exception(QStringLiteral("Seri bilgisi eklenemedi."));
        // The service's view of the row (its transient id, the pack's data).
        for (const auto &dto : FService->GetSeriMiadHareketleri(FLineTransientId))
            if (dto->TransientId == h->TransientId())
                FRows[aRow] = Row(*dto);
        // Hands back the row as the service now holds it, including the transient id that a later
        // edit or delete needs. The row must already exist in FRows, since the assignment above
        // replaces an entry and doesn't append one.
        return FRows[aRow];
    }
    void Delete(int aRow) override
    {
        // A row without a transient id is unknown to the service and is only dropped from the
        // list. For the others the service goes first, so if it raises, the row stays visible.
        const QString id = FRows.value(aRow).value(colTransientId).toString();
        if (FService && !id.isEmpty())
            FService->DeleteSeriMiadHareketiByTransientId(FLineTransientId, id);
        FRows.removeAt(aRow);
    }

private:
    static QVariantList Row(const TSeriMiadHareketiDto &d)
    {
        return {d.TransientId, d.Id,         d.SeriID,      d.Barkod,     d.SeriNo,
                d.PartiNo,     d.MiadTarihi, d.ITSBildirim, d.UTSBildirim};
    }
    QString LineBarkod() const
    {
        // Post has checked FService before coming here. A line that isn't found gives an empty
        // barcode.
        for (const auto &dto : FService->GetStokHareketleri())
            if (dto->TransientId == FLineTransientId)
                return dto->Barkod;
        return {};
    }

    // Borrowed, not owned. A source keeps the service, line and direction it was made with; when
    // one of them changes, the window opens a new source instead of altering this one.
    TStokFisServiceCore *FService;
    QString FLineTransientId;
    TStokHareketTipi FYon;
    TKontrol FKontrol;
};

// A right click in a grid's viewport shows the grid's pop-up menu.
class TContextMenuFilter : public QObject {
public:
    TContextMenuFilter(QWidget *aViewport, std::function<void(const QPoint &)> aShow)
        : QObject(aViewport), FShow(std::move(aShow))
    {
        // The viewport is also the parent of the filter, so the two go together and the creator
        // needn't keep a pointer.
        aViewport->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() != QEvent::ContextMenu)
            return false;
        FShow(static_cast<QContextMenuEvent *>(aEvent)->globalPos());
        // Returning true ends the event here, so the view doesn't handle the same right click
        // again.
        return true;
    }

private:
    std::function<void(const QPoint &)> FShow;
};

// Where the product items lead: the window's class, whether it takes the
// product's id, and its pairs ("id", "name" stand for the product's).
struct TUrunPenceresi {
    const char *Button;
    const char *Caption;
    const char *ClassName;
    // Decides between the product's id and 0 as the id argument of the opened window; the pairs
    // are passed in both cases.
    bool WithId;
    QList<std::pair<const char *, const char *>> Pairs;
};

// The one list behind the menu items and their handling: CreateProductItems makes an action from
// each entry in this order, and RunProductItem finds the entry again by its button name. Being
// static, it also gives std::find_if both iterators from the same container.
const QList<TUrunPenceresi> &UrunPencereleri()
{
    static const QList<TUrunPenceresi> list = {
        {"btnStokBarkodCopy", "Ürün Barkod Kopyala", "", false, {}},
        {"btnStokKart", "Ürün Bilgisi", "TFStok", true, {}},
        {"btnStokAlisFiyat", "Ürünün Alış Fiyatları", "TFStokAlisFiyat", true, {{"StokID", "id"}}},
        {"btnStokSatisFiyat", "Ürünün Satış Fiyatları", "TFStokSatisFiyat", true, {{"StokID", "id"}}},
        {"btnStokEkstresi", "Ürünün Ekstresi", "TFStokEkstresi", true, {{"StokID", "id"}, {"InitialStokAdi", "name"}}},
        {"btnStokAylik", "Ürünün Aylık Raporu", "TFStokAylik", true, {{"InitialStokID", "id"}}},
        {"btnStokMuadil", "Ürünün Muadilleri", "TFStokMuadil", true, {}},
        {"btnStokEtken", "Ürünün Etken Maddeleri", "TFStokEtkenMadde", false,
         {{"InitialStokID", "id"}, {"InitialStokAdi", "name"}}},
        {"btnStokEndikasyon", "Ürünün Endikasyonu", "TFStokEndikasyon", false,
         {{"InitialStokID", "id"}, {"InitialStokAdi", "name"}}},
        {"btnStokHasta", "Ürünü Kullanan Hastalar", "TFStokHastalar", true,
         {{"InitialStokID", "id"}, {"InitialStokAdi", "name"}}},
        {"btnStokDoktor", "Ürünü Yazan Doktorlar", "TFStokDoktorlar", true,
         {{"InitialStokID", "id"}, {"InitialStokAdi", "name"}}},
        {"btnStokSiparisVer", "Ürün Siparişi Ver", "TFSiparisHazirlama", false, {{"InitialStokID", "id"}}},
        {"btnStokSeriBilgileri", "Ürün Seri Bilgileri", "TFStokSeriBilgileri", true, {{"StokID", "id"}}},
        {"btnVdUrunBilgisi", "Vademecum Ürün Bilgisi", "TFVademecumIlacBilgi", false, {}},
    };
    return list;
}

} // namespace

// --- serial grid ---------------------------------------------------------------

bool TSeriGrid::CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const
{
    const TGridModel *model = DataSource();
    const std::optional<bool> bildirildi = model ? Bildirildi(*model, aIndex.row()) : std::nullopt;
    // Notified rows and models without tracking columns keep the usual colours, so the light blue
    // below marks just the serials still to be notified.
    if (!bildirildi || *bildirildi)
        return TNorvik_cxGrid::CellColors(aIndex, aBackground, aText);
    aBackground = QColor(143, 215, 255);
    // The focused row gets dark blue text, to stay recognisable on the changed background.
    if (aIndex.row() == currentIndex().row())
        aText = QColor(0, 0, 128);
    return true;
}

QVariant TSeriGridModel::data(const QModelIndex &aIndex, int aRole) const
{
    // The counterpart of the cell colours: notified rows are bold. Without tracking columns
    // value_or(false) leaves the font alone.
    if (aRole == Qt::FontRole && aIndex.isValid() && Bildirildi(*this, aIndex.row()).value_or(false)) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return TGridModel::data(aIndex, aRole);
}

// --- window --------------------------------------------------------------------

TFRepoStokHareket::TFRepoStokHareket(QWidget *aOwner)
    : TFRepoHareket(aOwner), FSeriHareketleri(new TSeriGridModel(this))
{
    // The panel comes first, because it creates the serial grid and its pop-up, which the lines
    // below use.
    CreateSeriPanel();
    CreateItsButtons();
    CreateProductItems();
    // Both grids delete a row with a button at its end.
    TDevExpressGridProperties::GetGridProperties(MasterGrid())->PrepareDeleteColumn(true);
    TDevExpressGridProperties::GetGridProperties(FSeriGrid)->PrepareDeleteColumn(true);

    // Nothing needs to delete the filters; each belongs to the viewport it watches.
    new TContextMenuFilter(MasterGrid()->viewport(), [this](const QPoint &aAt) { popMain()->popup(aAt); });
    new TContextMenuFilter(FSeriGrid->viewport(), [this](const QPoint &aAt) { FPopSeri->popup(aAt); });
    connect(MasterGrid(), &TNorvik_cxGrid::FocusedRowChanged, this, [this] { SeriHareketleriniYenile(); });
    // Opens the serial model once at the start, so the grid has its columns and captions before a
    // line is focused.
    SeriHareketleriniYenile();
}

TFRepoStokHareket::~TFRepoStokHareket()
{
    // The grid and its model are both destroyed later as children; detaching them now makes the
    // order of that irrelevant.
    FSeriGrid->SetDataSource(nullptr);
}

void TFRepoStokHareket::CreateSeriPanel()
{
    auto *pnlMain = findChild<QWidget *>(QStringLiteral("pnlMain"));
    auto *pnlHareket = findChild<QWidget *>(QStringLiteral("pnlHareket"));
    Q_ASSERT(pnlMain && pnlHareket);
    // The lines panel has to leave its layout before it moves into the splitter, which then takes
    // its place in pnlMain. The panel becomes the upper pane, the serials the lower one.
    pnlMain->layout()->removeWidget(pnlHareket);
    FSplitter = new QSplitter(Qt::Vertical, pnlMain);
    FSplitter->setObjectName(QStringLiteral("splMain"));
    FSplitter->setChildrenCollapsible(false);
    pnlMain->layout()->addWidget(FSplitter);
    FSplitter->addWidget(pnlHareket);

    FPnlSeri = new QWidget(FSplitter);
    FPnlSeri->setObjectName(QStringLiteral("pnlSeri"));
    FSplitter->addWidget(FPnlSeri);
    // Weights the panes 3 to 1 in favour of the document lines when the height is shared out.
    FSplitter->setStretchFactor(0, 3);
    FSplitter->setStretchFactor(1, 1);

    FSeriBar = new QToolBar(FPnlSeri);
    FSeriBar->setObjectName(QStringLiteral("SeriBar"));
    FSeriBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto seriButton = [this](const char *aName, const char *aCaption) {
        QAction *a = AddButton(QString::fromLatin1(aName), QString::fromUtf8(aCaption), false);
        FSeriBar->addAction(a);
        return a;
    };
    for (const auto &[name, caption] : {std::pair{"btnSeriNew", "Yeni"}, std::pair{"btnSeriDelete", "Sil"}}) {
        // Four buttons share one handler that tells them apart by name. The name is copied into
        // the connection, because the loop variable is gone when the button is pressed.
        const QString button = QString::fromLatin1(name);
        connect(seriButton(name, caption), &QAction::triggered, this,
                [this, button] { RunUserAction([&] { btnSeriNewClick(button); }); });
    }
    FSeriBar->addSeparator();
    for (const auto &[name, caption] : {std::pair{"btnSeriSave", "Kaydet"}, std::pair{"btnSeriCancel", "Vazgeç"}}) {
        const QString button = QString::fromLatin1(name);
        connect(seriButton(name, caption), &QAction::triggered, this,
                [this, button] { RunUserAction([&] { btnSeriNewClick(button); }); });
    }
    FSeriBar->addSeparator();
    QAction *local = seriButton("btnSeriLocal", "Yerel");
    local->setMenu(new QMenu(this));
    FSeriBar->addSeparator();
    seriButton("btnSeriMiad", "Miad Girişi");
    seriButton("btnSeriGecici", "Geçici Seri Girişi");

    FSeriGrid = new TSeriGrid(FPnlSeri);
    FSeriGrid->setObjectName(QStringLiteral("SeriGrid"));
    TDevExpressGridProperties::Prepare(FSeriGrid, false, false, true, true, true, true, false, false, false);
    auto *layout = new QVBoxLayout(FPnlSeri);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FSeriBar);
    layout->addWidget(FSeriGrid, 1);

    FPopSeri = new QMenu(this);
    FPopSeri->setObjectName(QStringLiteral("popSeri"));
    // Both copy items end in the same method; aAll chooses between the focused row and the whole
    // grid.
    auto copy = [this](const char *aName, const char *aCaption, bool aAll) {
        QAction *a = AddButton(QString::fromLatin1(aName), QString::fromUtf8(aCaption), false);
        FPopSeri->addAction(a);
        connect(a, &QAction::triggered, this, [this, aAll] { RunUserAction([&] { btnKarekodKopyalaClick(aAll); }); });
    };
    copy("btnKarekodKopyala", "Ürün Karekod Kopyala", false);
    copy("btnKarekodlariKopyala", "Ürün Karekodları Kopyala", true);
    struct TKomut {
        const char *Name;
        const char *Caption;
        // The reach of a command. It groups the menu and travels in the action's data to
        // ITSDurumDegistir and on to the service, where 2 stands for the whole document. The new
        // state isn't here but in the name: the prefix "btnItsEvet" means set.
        int Tag;
    };
    const TKomut komutlar[] = {
        {"btnItsHayir", "Üzerinde Bulunanı Sadece Eczanede ITS HAYIR Yap", 0},
        {"btnItsEvet", "Üzerinde Bulunanı Sadece Eczanede ITS EVET Yap", 0},
        {"btnItsHayirTum", "Bütün Kayıtları Sadece Eczanede ITS HAYIR Yap", 1},
        {"btnItsEvetTum", "Bütün Kayıtları Sadece Eczanede ITS EVET Yap", 1},
        {"btnItsHayirFisTum", "Fişteki Bütün Kayıtları Eczanede ITS HAYIR Yap", 2},
        {"btnItsEvetFisTum", "Fişteki Bütün Kayıtları Eczanede ITS EVET Yap", 2},
    };
    // Starts at a value no tag has, so the first command also gets a separator, dividing it from
    // the copy items. The tags 0, 0, 1, 1, 2, 2 give three separators.
    int grup = -1;
    for (const TKomut &k : komutlar) {
        if (k.Tag != grup)
            FPopSeri->addSeparator();
        grup = k.Tag;
        QAction *a = AddButton(QString::fromLatin1(k.Name), QString::fromUtf8(k.Caption), false);
        a->setData(k.Tag);
        FPopSeri->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { RunUserAction([&] { btnItsHayirClick(a); }); });
    }
}

void TFRepoStokHareket::CreateItsButtons()
{
    // After "Kaldır": "Onay" and "İptal" of the drug-tracking notification.
    const QList<QAction *> actions = BarManager()->actions();
    const qsizetype kaldir = actions.indexOf(Button(QStringLiteral("btnSelectNone")));
    // The neighbour after "Kaldır": if that is action 4 of 9, the new ones go before action 5.
    // When it is missing or last, before is null and Qt's insertAction appends at the end.
    QAction *before = kaldir >= 0 && kaldir + 1 < actions.size() ? actions.at(kaldir + 1) : nullptr;
    QAction *separator = new QAction(this);
    separator->setSeparator(true);
    BarManager()->insertAction(before, separator);
    QAction *onay = AddButton(QStringLiteral("btnItsOnay"), QStringLiteral("Onay"), false);
    QAction *iptal = AddButton(QStringLiteral("btnItsIptal"), QStringLiteral("İptal"), false);
    // Each action goes in front of the same neighbour, so the order of the calls is the order on
    // the bar: separator, "Onay", "İptal".
    BarManager()->insertAction(before, onay);
    BarManager()->insertAction(before, iptal);
    connect(onay, &QAction::triggered, this, [this] { RunUserAction([this] { btnItsOnayClick(); }); });
    connect(iptal, &QAction::triggered, this, [this] { RunUserAction([this] { btnItsIptalClick(); }); });
    // Placed by the descendants that page through documents.
    AddButton(QStringLiteral("btnPrior"), QStringLiteral("Önceki"), false);
    AddButton(QStringLiteral("btnNext"), QStringLiteral("Sonraki"), false);
}

void TFRepoStokHareket::CreateProductItems()
{
    for (const TUrunPenceresi &p : UrunPencereleri()) {
        const QString name = QString::fromLatin1(p.Button);
        QAction *a = AddButton(name, QString::fromUtf8(p.Caption), false);
        // Disabled until a menu opens over a usable line; popOzelPopup then decides.
        a->setEnabled(false);
        popMain()->addAction(a);
        // Both menus hold the same action, so enabling it once is enough for the two.
        popOzel()->addAction(a);
        connect(a, &QAction::triggered, this, [this, name] { RunUserAction([&] { RunProductItem(name); }); });
        FProductItems << a;
    }
    // aboutToShow comes just before the menu appears, so the published product and the enabled
    // state belong to the line focused at that moment.
    connect(popMain(), &QMenu::aboutToShow, this, &TFRepoStokHareket::popOzelPopup);
    connect(popOzel(), &QMenu::aboutToShow, this, &TFRepoStokHareket::popOzelPopup);
}

void TFRepoStokHareket::SetStokFisService(TStokFisServiceCore *aService)
{
    // The service stays with the caller and may be null. It has to live as long as the window uses
    // it, or be replaced through this method.
    FService = aService;
    // The callback captures nothing, so it doesn't tie the service to the life of this window. It
    // hands over the new balance and the limit in the reverse of the order it gets them.
    if (FService)
        FService->ProcOfStokSeviyeKontrol = [](TStok *aStok, int aUyariTipi, bool &aDevam, double aLimit,
                                               double aYeniBakiye) {
            // The pattern names the new quantity on hand first, then the limit.
            StokSeviyeKontrol(aStok, TStokSeviyeUyariTipi(aUyariTipi), aYeniBakiye, aLimit, aDevam);
        };
    // The open row source still holds the previous service pointer; this replaces it.
    SeriHareketleriniYenile();
}

void TFRepoStokHareket::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // Outgoing serials can be taken in temporarily; a kind without direction has none.
    bool cikis = false;
    try {
        // HareketTipi raises for a kind of document without direction. The exception is swallowed
        // and cikis stays false, so such a document can still be shown.
        cikis = HareketTipi() == shrtCikis;
    } catch (const Exception &) {
    }
    Button(QStringLiteral("btnSeriGecici"))->setVisible(cikis);
    // Outgoing serials are picked, not typed: no new row in their grid.
    TDevExpressGridProperties *seri = TDevExpressGridProperties::GetGridProperties(FSeriGrid);
    // Set at each show, since it depends on the document's kind. btnSeriNewClick refuses new
    // outgoing rows as well, so a change of this rule concerns both places.
    seri->Inserting = seri->InsertOnEnter = !cikis;
    // Catches a lines model that was attached to the grid after the constructor ran.
    ConnectLines();
}

TStokHareketTipi TFRepoStokHareket::HareketTipi() const
{
    return Tools::StokFisTipiToStokHareketTipi(FFisTipi);
}

void TFRepoStokHareket::ConnectLines()
{
    TGridModel *lines = MasterGrid()->DataSource();
    // The same model keeps its connections; connecting again would refresh the serials several
    // times for one change.
    if (lines == FLines)
        return;
    // The old model may live on elsewhere, so its signals must be cut or it would go on refreshing
    // this window.
    for (const auto &c : std::as_const(FLineConnections))
        disconnect(c);
    FLineConnections.clear();
    FLines = lines;
    if (!lines)
        return;
    // A posted line has its transient id; rows read again may be others.
    FLineConnections << connect(lines, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        // Return to browsing means that the edit of the line has ended. Refreshing earlier could
        // look up a line that has no transient id yet.
        if (aState == TDataSetState::dsBrowse)
            SeriHareketleriniYenile();
    }) << connect(lines, &QAbstractItemModel::modelReset, this, [this] { SeriHareketleriniYenile(); });
}

QString TFRepoStokHareket::FocusedLineTransientId() const
{
    const TGridModel *lines = MasterGrid()->DataSource();
    const int row = MasterGrid()->currentIndex().row();
    // An empty id stands for "no line". The row source then shows nothing and refuses input, so
    // callers need no check of their own.
    if (!lines || !lines->Active() || row < 0 || row >= lines->rowCount())
        return {};
    return lines->FieldValue(row, QStringLiteral("TransientId")).toString();
}

void TFRepoStokHareket::SeriHareketleriniYenile()
{
    // Called here too, because the grid may have been given another lines model since the last
    // refresh.
    ConnectLines();
    // Stays in force when the document kind has no direction and HareketTipi raises.
    TStokHareketTipi yon = shrtHepsi;
    try {
        yon = HareketTipi();
    } catch (const Exception &) {
    }
    // Each refresh opens a new source instead of altering the old one, so line, service and
    // direction always match. The check is passed as a lambda that calls back into this window,
    // which owns the model.
    FSeriHareketleri->Open(std::make_unique<TSeriHareketRowSource>(
        FService, FocusedLineTransientId(), yon,
        [this](const QString &aSeriNo, const QString &aPartiNo) { SeriSatiriKontrol(aSeriNo, aPartiNo); }));
    // The column settings below are applied again after each Open. The hidden ids stay in the
    // model, because deleting, saving and the ITS commands read the transient id from it.
    FSeriHareketleri->Column(TSeriHareketRowSource::colTransientId).Visible = false;
    FSeriHareketleri->Column(TSeriHareketRowSource::colId).Visible = false;
    FSeriHareketleri->Column(TSeriHareketRowSource::colSeriID).Visible = false;
    const std::pair<int, const char *> captions[] = {
        {TSeriHareketRowSource::colBarkod, "Barkod"},     {TSeriHareketRowSource::colSeriNo, "Seri No"},
        {TSeriHareketRowSource::colPartiNo, "Parti No"},  {TSeriHareketRowSource::colMiadTarihi, "Miad Tarihi"},
        {TSeriHareketRowSource::colIts, "ITS Bildirim"}, {TSeriHareketRowSource::colUts, "ÜTS Bildirim"},
    };
    for (const auto &[column, caption] : captions)
        FSeriHareketleri->Column(column).Caption = QString::fromUtf8(caption);
    FSeriHareketleri->Column(TSeriHareketRowSource::colMiadTarihi).Properties = QStringLiteral("DateEditEx");
    for (const int bayrak : {int(TSeriHareketRowSource::colIts), int(TSeriHareketRowSource::colUts)}) {
        FSeriHareketleri->Column(bayrak).ReadOnly = true;
        FSeriHareketleri->Column(bayrak).Properties = kalmora::ui::CheckBoxProperties;
    }
    // The grid is attached once; on later refreshes it only has to take over the column properties
    // set above.
    if (FSeriGrid->DataSource() != FSeriHareketleri)
        FSeriGrid->SetDataSource(FSeriHareketleri);
    else
        FSeriGrid->ApplyColumnProperties();
}

// --- checks --------------------------------------------------------------------

bool TFRepoStokHareket::StokSeriMiktarKontrol(double StokMiktar, double SeriMiktar)
{
    // Written as a negated comparison so that a NaN on either side raises as well. 5 pieces with 5
    // serials pass, 5 with 6 raise. The method never returns false.
    if (!(StokMiktar >= SeriMiktar))
        throw Exception(QStringLiteral(
            "Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin"));
    return true;
}

void TFRepoStokHareket::StokSeviyeKontrol(TStok *aStok, TStokSeviyeUyariTipi aStokSeviyeUyariTipi, double aMevcut,
                                          double aMiktar, bool &IslemeDevamEt)
{
    // This check only warns: processing goes on after the message too.
    IslemeDevamEt = true;
    if (aStokSeviyeUyariTipi == ssutHepsi)
        return;
    // The kind's caption is its message: the name, then the whole numbers
    // (cut towards zero) of the quantity on hand and the quantity.
    const auto tam = [](double aValue) {
        // 2.9 becomes "2" and -2.9 becomes "-2". A NaN or infinite value is shown as "0", since
        // converting it to an integer is undefined.
        return std::isfinite(aValue) ? QString::number(qint64(std::trunc(aValue))) : QStringLiteral("0");
    };
    QString text = EnumCaption(aStokSeviyeUyariTipi);
    text.replace(text.indexOf(QLatin1String("%s")), 2, aStok ? aStok->UrunAdi() : QString());
    // Each pass replaces the first "%d" still left, so the order of the values decides their
    // places: 3.7 and 10 turn "%d / %d" into "3 / 10". A caption with fewer places simply leaves a
    // value out.
    for (const double value : {aMevcut, aMiktar})
        if (const qsizetype at = text.indexOf(QLatin1String("%d")); at >= 0)
            text.replace(at, 2, tam(value));
    Tools::MessageDialog(QStringLiteral("Uyarı"), text);
}

// --- serial bar -----------------------------------------------------------------

void TFRepoStokHareket::btnSeriNewClick(const QString &aButton)
{
    const TStokHareketTipi yon = HareketTipi(); // a kind without direction raises here
    // Serials can be handled only where goods clearly come in or go out; for any other direction
    // the four buttons do nothing.
    if (yon != shrtGiris && yon != shrtCikis)
        return;
    TGridModel *seriler = FSeriHareketleri;
    if (aButton == QLatin1String("btnSeriNew")) {
        // Outgoing serials are picked, not typed. Entering an empty grid may
        // have started the new row already.
        FSeriGrid->setFocus();
        if (yon != shrtGiris || seriler->State() == TDataSetState::dsInsert)
            return;
        // The row being edited is posted first (its editor's value with it).
        CloseEditor(FSeriGrid);
        // If the open row can't be posted, no new one is started and the user stays on the
        // unfinished row.
        if (IsEditing(seriler) && !seriler->Post())
            return;
        TDevExpressGridProperties::AppendRecord(FSeriGrid, true, true);
    } else if (aButton == QLatin1String("btnSeriCancel")) {
        if (IsEditing(seriler))
            seriler->Cancel();
    } else if (aButton == QLatin1String("btnSeriDelete")) {
        // An empty grid or a missing cursor is ignored without a question. The row number is taken
        // before the dialog opens.
        const int row = FSeriGrid->currentIndex().row();
        if (seriler->rowCount() > 0 && row >= 0 &&
            Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Emin misiniz?"),
                                      mbNo))
            seriler->Delete(row);
    } else if (aButton == QLatin1String("btnSeriSave")) {
        // Without an open edit there is nothing to save. If a required field is missing, the
        // editor stays open and the row isn't posted.
        if (IsEditing(seriler))
            if (FSeriGrid->CheckRequiredFields()) {
                CloseEditor(FSeriGrid);
                seriler->Post();
            }
    }
}

// --- drug tracking ----------------------------------------------------------------

void TFRepoStokHareket::btnItsOnayClick()
{
    // Looks at three places for unsaved work: the header controls, the line being edited and the
    // serial being edited. It returns normally only when all three are at rest; otherwise EAbort
    // stops whatever was to follow in the same action.
    if (InputControlManager()->Modified() || IsEditing(MasterGrid()->DataSource()) || IsEditing(FSeriHareketleri)) {
        Tools::MessageDialog(QString(), QStringLiteral("Fiş üzerinde değişiklik yapılmış. Önce fişi kaydediniz."));
        throw EAbort();
    }
}

bool TFRepoStokHareket::ItsSonucunuGoster(TITSIslemleriDto &aDto)
{
    // A failed operation is reported with its own message and counts as shown, so the common
    // result display is skipped. Otherwise that display decides the return value.
    if (aDto.OperationFailed) {
        Tools::MessageDialog(QStringLiteral("Hata"), aDto.ExceptionMsg);
        return true;
    }
    return TakipSonuclari::ItsSonucunuGoster(this, aDto);
}

void TFRepoStokHareket::ITSDurumDegistir(QAction *aSender, TNorvik_cxGrid *GridDBTableView)
{
    const int tag = aSender->data().toInt();
    const QString subject = tag == 2 ? QStringLiteral("Bütün karekod bilgilerinin")
                                     : QStringLiteral("Üzerinde bulunduğunuz karekod bilgisinin");
    // Kept in a member because btnItsHayirClick passes it to the service afterwards. It is set
    // before the checks, so it holds the wish of the last command even when that was given up.
    FITSDurum = aSender->objectName().startsWith(QLatin1String("btnItsEvet"));
    const QString word = FITSDurum ? QStringLiteral("EVET") : QStringLiteral("HAYIR");
    if (tag != 2) {
        const TGridModel *rows = GridDBTableView ? GridDBTableView->DataSource() : nullptr;
        const int row = GridDBTableView ? GridDBTableView->currentIndex().row() : -1;
        // No serial row under the cursor: nothing to change.
        if (!rows || row < 0 || row >= rows->rowCount())
            throw EAbort();
        // The row already has the wanted state, so the command ends without asking.
        if (Bayrak(rows->FieldValue(row, kItsBildirim)) == FITSDurum)
            throw EAbort();
    }
    // The method returns normally only after a yes; a no leaves through EAbort, so the caller
    // needs no result to test.
    if (!Tools::YNSor(subject + QStringLiteral(" ITS durumu sadece Eczane programında ") + word +
                          QStringLiteral(" yapılacaktır!\r\n\r\nDevam etmek istiyor musunuz?"),
                      QStringLiteral("Onay")))
        throw EAbort();
}

void TFRepoStokHareket::btnItsHayirClick(QAction *aSender)
{
    // Raises EAbort when there is nothing to change or the user declines, and then nothing below
    // runs.
    ITSDurumDegistir(aSender, FSeriGrid);
    if (!FService)
        throw Exception(QStringLiteral("Belgenin servisi yok."));
    const int row = FSeriGrid->currentIndex().row();
    // Empty when no serial row is focused, which can happen with the commands for the whole
    // document, as they need no row.
    const QString seriTransientId =
        row >= 0 && row < FSeriHareketleri->rowCount()
            ? FSeriHareketleri->FieldValue(row, QStringLiteral("TransientId")).toString()
            : QString();
    FService->UpdateItsBildirim(FITSDurum, aSender->data().toInt(), seriTransientId, shrtHepsi);
    SeriHareketleriniYenile();
    // Reopening the model loses the cursor, so the same row number is focused again if it still
    // exists. The serial number column is used because the first three columns are hidden.
    if (row >= 0 && row < FSeriHareketleri->rowCount())
        FSeriGrid->setCurrentIndex(FSeriHareketleri->index(row, TSeriHareketRowSource::colSeriNo));
}

// --- data-matrix copy ------------------------------------------------------------

TNorvik_cxGrid *TFRepoStokHareket::FocusedGrid() const
{
    // Real keyboard focus decides first, the lines before the serials. Only when neither grid has
    // it does the active grid count, and the serial grid is the last resort.
    if (MasterGrid()->HasFocusWithin())
        return MasterGrid();
    if (FSeriGrid->HasFocusWithin())
        return FSeriGrid;
    // From the pop-up of the serial grid the focus is in the menu.
    return ActiveGrid() ? ActiveGrid() : FSeriGrid;
}

void TFRepoStokHareket::btnKarekodKopyalaClick(bool aAll)
{
    TNorvik_cxGrid *grid = FocusedGrid();
    const TGridModel *rows = grid ? grid->DataSource() : nullptr;
    if (!rows || !rows->Active())
        return;
    // Reads the fields by name, so it works for whichever of the two grids was chosen. An invalid
    // expiry date gives an empty part instead of a wrong one.
    auto karekod = [rows](int aRow) {
        const QDateTime miad = rows->FieldValue(aRow, QStringLiteral("MiadTarihi")).toDateTime();
        return Tools::KarekodOlustur(rows->FieldValue(aRow, QStringLiteral("Barkod")).toString(),
                                     rows->FieldValue(aRow, QStringLiteral("SeriNo")).toString(),
                                     rows->FieldValue(aRow, QStringLiteral("PartiNo")).toString(),
                                     miad.isValid() ? Tools::DateToStrKarekodFormat(miad.date()) : QString(),
                                     QStringLiteral("-"));
    };
    QStringList lines;
    if (aAll) {
        for (int r = 0; r < rows->rowCount(); ++r)
            lines << karekod(r);
    } else if (const int row = grid->currentIndex().row(); row >= 0 && row < rows->rowCount()) {
        lines << karekod(row);
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    // A grid without rows, or no focused row, gives blank text; nothing is copied then, so what
    // was copied before is not overwritten.
    if (!text.trimmed().isEmpty())
        Tools::CopyToMemory(text);
}

// --- product pop-up ----------------------------------------------------------------

bool TFRepoStokHareket::PublishContext()
{
    const TGridModel *lines = MasterGrid()->DataSource();
    const int row = MasterGrid()->currentIndex().row();
    if (!lines || !lines->Active() || row < 0 || row >= lines->rowCount())
        return false;
    const int stokId = lines->FieldValue(row, QStringLiteral("StokId")).toInt();
    // An empty or unreadable id converts to 0 and counts as no product. Each early return leaves
    // the global list untouched, so it may still hold the previous product; the caller has to
    // respect the result.
    if (stokId < 1)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
    context.SetValue(QStringLiteral("StokBarkod"), lines->FieldValue(row, QStringLiteral("Barkod")).toString());
    context.SetValue(QStringLiteral("StokAdi"), lines->FieldValue(row, QStringLiteral("UrunAdi")).toString());
    return true;
}

void TFRepoStokHareket::popOzelPopup()
{
    // Publishes and enables in one step, so an item can be chosen only when the context list holds
    // the product of the focused line.
    const bool urunVar = PublishContext();
    for (QAction *a : std::as_const(FProductItems))
        a->setEnabled(urunVar);
}

void TFRepoStokHareket::RunProductItem(const QString &aName)
{
    const auto it = std::find_if(UrunPencereleri().cbegin(), UrunPencereleri().cend(),
                                 [&aName](const TUrunPenceresi &p) { return aName == QLatin1String(p.Button); });
    if (it == UrunPencereleri().cend())
        return;
    // The product comes from the context list, not from the grid, so this works only after
    // popOzelPopup has published it.
    const TBStringList &context = GlobalContextList();
    const QString stokAdi = context.Values(QStringLiteral("StokAdi"));
    bool ok = false;
    int stokId = context.Values(QStringLiteral("ActiveStokID")).toInt(&ok);
    // A missing or unreadable id becomes -1, which is no valid product, since PublishContext
    // accepts ids from 1 up.
    if (!ok)
        stokId = -1;
    // Must come before the window lookup: this entry has an empty class name and opens no window.
    if (aName == QLatin1String("btnStokBarkodCopy")) {
        Tools::CopyToMemory(context.Values(QStringLiteral("StokBarkod")));
        return;
    }
    const QString className = QString::fromLatin1(it->ClassName);
    // The drug-information page needs its service's address for the product,
    // which this layer cannot ask for: the main window's action opens it.
    if (aName == QLatin1String("btnVdUrunBilgisi") || !TWindowRegistry::Instance().IsRegistered(className)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(className));
        return;
    }
    TFormParameters pairs;
    // The word "id" is replaced by the product's number and any other word by its name. For
    // product 42, btnStokEkstresi passes StokID = 42 and InitialStokAdi = the product's name.
    for (const auto &[name, value] : it->Pairs)
        pairs.append({QString::fromLatin1(name), qstrcmp(value, "id") == 0 ? QVariant(stokId) : QVariant(stokAdi)});
    // Entries without WithId open with id 0 and learn the product from their pairs alone, as
    // TFStokEtkenMadde does through InitialStokID.
    const int id = it->WithId ? stokId : 0;
    // The product card is opened through TFRepoKart, the other windows through TFRepoHareket; both
    // are opened with fskModal.
    if (className == QLatin1String("TFStok"))
        TFRepoKart::Execute(className, nullptr, id, true, true, pairs, fskModal);
    else
        TFRepoHareket::Execute(className, nullptr, id, false, false, pairs, fskModal);
}

std::shared_ptr<TSelectionResult<int>> TFRepoStokHareket::SatirSerisiSec(QWidget *aOwner, TStokHareket &aSatir,
                                                                         bool aSadecePerakendedenCikanlar)
{
    const QString secici = QStringLiteral("TFStokSeriSec");
    // Null tells the caller that no selection took place, because the line has no product or the
    // selector window isn't registered.
    if (!aSatir.Stok() || !TWindowRegistry::Instance().IsRegistered(secici))
        return nullptr;
    QList<int> secilmis;
    // Collects the packs already on the line. A movement without a pack has no id to give and is
    // passed over.
    for (const TSeriMiadHareket *h : aSatir.SeriMiadHareketleri().Items())
        if (h->SeriMiad())
            secilmis << h->SeriMiad()->Id();
    // The limit is the line's quantity cut to whole packs, so 2.5 allows 2. The selector gets the
    // address of the local list above, which is valid only until this method returns and must not
    // be kept.
    TFormParameters ozellikler{{QStringLiteral("StokID"), aSatir.Stok()->Id()},
                                              {QStringLiteral("MaxSelectedCount"), int(std::trunc(aSatir.Miktar()))},
                                              {QStringLiteral("SecilmisSerilerPointer"), quintptr(&secilmis)}};
    // Passed only when wanted; otherwise the selector keeps its own default.
    if (aSadecePerakendedenCikanlar)
        ozellikler.append({QStringLiteral("SadecePerakendedenCikanlar"), true});
    return TFRepoSecim::ExecuteAsSelector(secici, aOwner, ozellikler);
}
