/*
 * Edits the links of one product in a grid, where posting a row writes a link into the product
 * entity and saves it at once. The shared base class runs the window: the first show loads the
 * list, the model's BeforePost hook sends a posted row through SatirKaydet, and deletion takes its
 * own path. The two derived classes supply the data side, namely the list, the combo box provider,
 * and how a link is written or removed. Both write paths load the product into the service first,
 * since BagYaz and BagSil work through that service. After a write the list is read again, which a
 * posted row puts off until the event loop runs.
 */
#include "stock/forms/FStokEtkenMadde.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "data/StokEndikasyon.h"
#include "data/StokEtken.h"
#include "data/YetkiManager.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/providers/EntityProviders.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QKeyEvent>
#include <QToolBar>

using kalmora::ui::TDataSetState;
using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TEntityComboBoxDelegate;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// These names serve as the grid's columns and as the fields of the row source. The enum below and
// BagSatiri follow the same order, so a new field has to go into all three at the same position.
const QStringList kBagAlanlari{QStringLiteral("Id"),      QStringLiteral("TransientId"), QStringLiteral("StokId"),
                               QStringLiteral("GrupId"),  QStringLiteral("Aciklama"),    QStringLiteral("Kod")};
enum { colId, colTransientId, colStokId, colGrupId, colAciklama, colKod };

QVariantList BagSatiri(const TStokEtkenDto &d)
{
    return {d.Id, d.TransientId, d.StokId, d.GrupId, d.Aciklama, d.Kod};
}

void BagYetkisi()
{
    // Every change of a link is a change of the product card.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, TStokPencereleri::UrunTanimlari());
}

} // namespace

// Runs before the derived constructor, so it must not call Liste or Saglayici, which are pure
// virtual here. Those calls wait for the first show.
TFStokBagListesi::TFStokBagListesi(QWidget *aOwner, const QString &aBaslikEki, const QString &aKolonBasligi,
                                   const QString &aEksikSecimMesaji)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()), FSatirlar(new TGridModel(this)),
      FBaslikEki(aBaslikEki), FEksikSecimMesaji(aEksikSecimMesaji)
{
    for (const char *name : {"btnSelect", "btnDetail", "btnSelectAll", "btnSelectNone"})
        Button(QString::fromLatin1(name))->setVisible(false);
    // btnEditClick is no override of the base form, unlike the new, cancel and delete handlers, so
    // its button is connected by hand and placed in front of btnDelete.
    QAction *duzelt = Button(QStringLiteral("btnEdit"));
    BarManager()->insertAction(Button(QStringLiteral("btnDelete")), duzelt);
    connect(duzelt, &QAction::triggered, this, [this] { btnEditClick(); });
    // Hides the widget two levels above each sheet and not the sheet itself, so this depends on
    // how the base form nests them.
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();
    tsAltToplamlar()->parentWidget()->parentWidget()->hide();

    // Only Aciklama is seen and takes the focus. The id columns stay in the model because the
    // posting, editing and deleting paths read them from the row.
    for (const QString &alan : kBagAlanlari) {
        TGridColumn c = TGridColumn::Of(alan, alan);
        c.Visible = c.Focusable = alan == QLatin1String("Aciklama");
        FSatirlar->Columns() << c;
    }
    FSatirlar->Column(colAciklama).Caption = aKolonBasligi;
    FSatirlar->Column(colAciklama).Properties = QStringLiteral("EntityComboBox");
    resize(600, 450);
}

TFStokBagListesi::~TFStokBagListesi()
{
    // The grid lets go of the model before the rows are closed, so the view has nothing to read
    // from rows that are going away. The model is a child of the window and is freed with it.
    MasterGrid()->SetDataSource(nullptr);
    FSatirlar->Close();
}

// The loading waits for the first show because InitialStokID and InitialStokAdi are properties set
// after construction, and because Liste and Saglayici need the derived object.
void TFStokBagListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    // Set before the load, so a load that fails is reported once and not tried again each time the
    // window is shown.
    FGosterildi = true;
    setWindowTitle(FInitialStokAdi + FBaslikEki);
    try {
        const TStok *stok = FStokService->GetById(FInitialStokID);
        // A product that is not found leaves the window read-only, just as an IEGM product does.
        FDuzenlenebilir = stok && !stok->IEGM();
        TDevExpressGridProperties *grid = TDevExpressGridProperties::Prepare(
            MasterGrid(), false, false, false, FDuzenlenebilir, FDuzenlenebilir, FDuzenlenebilir);
        MasterGrid()->SetDataOptions(FDuzenlenebilir, FDuzenlenebilir, false, false);
        // Delete asks and removes the link as "Sil" does.
        grid->OnKeyDown = [this](QKeyEvent *aEvent) {
            if (aEvent->key() == Qt::Key_Delete && aEvent->modifiers() == Qt::NoModifier)
                btnDeleteClick();
        };
        if (!FDuzenlenebilir)
            MasterGrid()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The Delete key reaches btnDeleteClick without its button, so the handlers' own tests of
        // FDuzenlenebilir are still needed.
        for (const char *name : {"btnNew", "btnEdit", "btnDelete", "btnSave", "btnCancel"})
            Button(QString::fromLatin1(name))->setEnabled(FDuzenlenebilir);
        ListeyiYukle();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
    MasterGrid()->setFocus();
}

// Replaces all rows with what Liste returns for the product. Errors pass to the caller, and the
// callers in this file report them on screen.
void TFStokBagListesi::ListeyiYukle(const QString &aTransientId)
{
    // An editor left open on a posted row goes with the rows it was made for.
    EditoruKapat();
    TStok *stok = FStokService->GetById(FInitialStokID);
    QList<QVariantList> satirlar;
    for (const auto &d : Liste(stok))
        satirlar << BagSatiri(*d);
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(kalmora::ui::TMemoryRowSource::FieldsNamed(kBagAlanlari), satirlar));
    // One-time setup: on later calls the grid already holds the model, so the BeforePost hook is
    // not wrapped around itself again. The data source is set first, as the hook keeps the check
    // it finds on the model at that point.
    if (MasterGrid()->DataSource() != FSatirlar) {
        MasterGrid()->SetDataSource(FSatirlar);
        MasterGrid()->ApplyColumnProperties();
        // Every post of a row (Enter, "Kaydet", F2, leaving the row) writes
        // its link, after the grid's own check; a row that could not be
        // written stays in editing.
        FSatirlar->BeforePost = [this, check = FSatirlar->BeforePost] { return (!check || check()) && SatirKaydet(); };
        if (auto *kolon = qobject_cast<TEntityComboBoxDelegate *>(MasterGrid()->itemDelegateForColumn(colAciklama)))
            kolon->Properties().SetProvider(Saglayici(), false, false, kolon, QStringLiteral("GrupId"));
    }
    // With three rows and a match on the third, satir starts at 0 and ends at 2. An unknown id
    // leaves the focus on the first row, and an empty list sets none.
    int satir = FSatirlar->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < FSatirlar->rowCount() && !aTransientId.isEmpty(); ++r)
        if (FSatirlar->Value(r, colTransientId).toString() == aTransientId)
            satir = r;
    if (satir >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir, colAciklama));
}

void TFStokBagListesi::Kaydet(TStok *aStok)
{
    try {
        FStokService->Save();
    } catch (...) {
        // A failed save leaves the changed link in the entity, hence the refresh. An error of the
        // refresh itself is dropped, so that the bare throw below hands on the error of the save.
        try {
            FStokService->Refresh(aStok);
        } catch (...) {
        }
        throw;
    }
}

bool TFStokBagListesi::SatirKaydet()
{
    const int row = FSatirlar->EditRow();
    // A new row without a choice has an empty GrupId, which toInt reads as 0, so the test catches
    // it too.
    if (FSatirlar->Value(row, colGrupId).toInt() < 1) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), FEksikSecimMesaji);
        return false;
    }
    try {
        BagYetkisi();
        // Makes the product the service's current entity, which BagYaz then changes and Kaydet
        // saves.
        FStokService->Load(FInitialStokID);
        TStok *stok = FStokService->Entity();
        if (!stok)
            throw Exception(QStringLiteral("Ürün bulunamadı!"));
        const QString transientId =
            BagYaz(FSatirlar->Value(row, colTransientId).toString(), FSatirlar->Value(row, colGrupId).toInt());
        Kaydet(stok);
        // The link is found by its transient id, since a new row has no stored Id to search with.
        // Copying the values back matters because btnEditClick and btnDeleteClick ignore a row
        // whose Id is below 1.
        for (const auto &d : Liste(stok))
            if (d->TransientId == transientId) {
                const QVariantList satir = BagSatiri(*d);
                for (int c = 0; c < satir.size(); ++c)
                    FSatirlar->SetValue(c, satir.at(c));
            }
        SonraYukle(transientId);
        return true;
    } catch (...) {
        kalmora::ui::ShowHandlerException();
        return false;
    }
}

// Queued because the call comes from inside BeforePost, where opening a new row source would
// replace the rows in the middle of the post. The lambda runs outside SatirKaydet's catch and so
// needs its own. With this as context, Qt drops the call if the window is destroyed first.
void TFStokBagListesi::SonraYukle(const QString &aTransientId)
{
    // The rows are read again once the grid has finished with the posted row.
    QMetaObject::invokeMethod(
        this,
        [this, aTransientId] {
            try {
                ListeyiYukle(aTransientId);
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        },
        Qt::QueuedConnection);
}

// Returns -1 for a closed model, no focus or an index past the last row, so callers need one test.
int TFStokBagListesi::OdakSatir() const
{
    const int row = MasterGrid()->currentIndex().row();
    return FSatirlar->Active() && row >= 0 && row < FSatirlar->rowCount() ? row : -1;
}

void TFStokBagListesi::btnNewClick()
{
    if (!FDuzenlenebilir || FSatirlar->IsEditing())
        return;
    MasterGrid()->setFocus();
    TDevExpressGridProperties::AppendRecord(MasterGrid(), true, true);
}

void TFStokBagListesi::btnEditClick()
{
    const int row = OdakSatir();
    // A new row has no Id yet and is not opened this way. A row already in dsEdit is left alone,
    // so its open editor is not started again.
    if (!FDuzenlenebilir || row < 0 || FSatirlar->Value(row, colId).toInt() < 1 ||
        FSatirlar->State() == TDataSetState::dsEdit)
        return;
    MasterGrid()->setFocus();
    MasterGrid()->setCurrentIndex(FSatirlar->index(row, colAciklama));
    FSatirlar->Edit(row);
    MasterGrid()->OpenEditor();
}

void TFStokBagListesi::EditoruKapat()
{
    // closeEditor is a protected slot of the Qt view, so it is called by name. It closes without
    // committing, and the direct connection means the editor is closed before this method returns,
    // which ListeyiYukle relies on.
    if (QWidget *editor = MasterGrid()->ActiveEditor())
        QMetaObject::invokeMethod(MasterGrid(), "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void TFStokBagListesi::btnCancelClick()
{
    // The typed choice is dropped; the row itself stays in editing.
    EditoruKapat();
}

void TFStokBagListesi::btnDeleteClick()
{
    try {
        const int row = OdakSatir();
        if (!FDuzenlenebilir || row < 0 || FSatirlar->Value(row, colId).toInt() <= 0 || FSatirlar->IsEditing())
            return;
        BagYetkisi();
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Kayıt silinecektir, emin misiniz?"),
                                       mbNo))
            return;
        FStokService->Load(FInitialStokID);
        TStok *stok = FStokService->Entity();
        if (!stok)
            throw Exception(QStringLiteral("Ürün bulunamadı!"));
        BagSil(FSatirlar->Value(row, colTransientId).toString());
        Kaydet(stok);
        // Called directly and not through SonraYukle, since a row in editing was ruled out above
        // and no post is under way.
        ListeyiYukle();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

// --- the twins -------------------------------------------------------------------------

TFStokEtkenMadde::TFStokEtkenMadde(QWidget *aOwner)
    : TFStokBagListesi(aOwner, QStringLiteral(" - Ürününe Ait Etken Madde Listesi"), QStringLiteral("Etken Madde Adı"),
                       QStringLiteral("Etken Madde seçmelisiniz!"))
{
    setObjectName(QStringLiteral("FStokEtkenMadde"));
    setWindowTitle(QStringLiteral("Stok Etken Madde Listesi"));
}

TOwningList<TStokEtkenDto> TFStokEtkenMadde::Liste(TStok *aStok)
{
    return FStokService->GetStokEtkenList(aStok);
}

TEntityComboBoxProviderPtr TFStokEtkenMadde::Saglayici()
{
    return std::make_shared<TStokEtkenMaddeProvider>(FStokService->StokEtkenMaddeService(), QStringLiteral("Aciklama"));
}

// Changes the link with this transient id in place, or adds a new one when none is found, as for a
// new row. Nothing is stored until the caller saves.
QString TFStokEtkenMadde::BagYaz(const QString &aTransientId, int aGrupId)
{
    TStok *stok = FStokService->Entity();
    TStokEtken *bag = FStokService->FindStokEtkenByTransientId(aTransientId);
    if (!bag) {
        auto yeni = std::make_unique<TStokEtken>();
        // The raw pointer is taken before the move, because yeni is empty afterwards and the
        // product's list owns the link.
        bag = yeni.get();
        stok->StokEtkenleri().Add(std::move(yeni));
    }
    bag->SetStok(stok);
    bag->SetStokEtkenMadde(FStokService->GetStokEtkenMaddeById(aGrupId));
    return bag->TransientId();
}

void TFStokEtkenMadde::BagSil(const QString &aTransientId)
{
    FStokService->DeleteStokEtkenByTransientId(aTransientId);
}

TFStokEndikasyon::TFStokEndikasyon(QWidget *aOwner)
    : TFStokBagListesi(aOwner, QStringLiteral(" - Ürününe Ait Endikasyon Listesi"), QStringLiteral("Endikasyon Adı"),
                       QStringLiteral("Endikasyon seçmelisiniz!"))
{
    setObjectName(QStringLiteral("FStokEndikasyon"));
    setWindowTitle(QStringLiteral("Stok Endikasyon Listesi"));
}

// Indications travel in TStokEtkenDto too, which lets the base class build the rows of both
// windows with BagSatiri.
TOwningList<TStokEtkenDto> TFStokEndikasyon::Liste(TStok *aStok)
{
    return FStokService->GetStokEndikasyonList(aStok);
}

TEntityComboBoxProviderPtr TFStokEndikasyon::Saglayici()
{
    return std::make_shared<TStokEndikasyonMaddeProvider>(FStokService->StokEndikasyonMaddeService(),
                                                          QStringLiteral("Aciklama"));
}

// Takes the same steps as TFStokEtkenMadde::BagYaz on the indications, so a change of the steps
// there usually belongs here as well.
QString TFStokEndikasyon::BagYaz(const QString &aTransientId, int aGrupId)
{
    TStok *stok = FStokService->Entity();
    TStokEndikasyon *bag = FStokService->FindStokEndikasyonByTransientId(aTransientId);
    if (!bag) {
        auto yeni = std::make_unique<TStokEndikasyon>();
        bag = yeni.get();
        stok->StokEndikasyonlari().Add(std::move(yeni));
    }
    bag->SetStok(stok);
    bag->SetStokEndikasyonMadde(FStokService->GetStokEndikasyonMaddeById(aGrupId));
    return bag->TransientId();
}

void TFStokEndikasyon::BagSil(const QString &aTransientId)
{
    FStokService->DeleteStokEndikasyonByTransientId(aTransientId);
}
