/*
 * Shows the departments as grid rows that are edited in place, and stores each change through the
 * department service. LoadBrowseList fills both the grid and FDepartmanlar, the map from id to the
 * loaded object. SaveRow, DeleteRow and DepartmanAta go from a row's ID through that map to the
 * object, so grid and map must change together. A false from SaveRow means that the error has
 * already been shown, while a refused row is reported by an exception.
 */
#include "select/FDepartmanSec.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/StokDepartman.h"
#include "data/VeritabaniHatasi.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QGuiApplication>
#include <QToolBar>

using kalmora::ui::TGridColumn;

TFDepartmanSec::TFDepartmanSec(QWidget *aOwner)
    : TFSatirDuzenlemeliSecim(aOwner), FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Departman Seçim"));
    // The departments go onto the products: the product card's rights.
    ApplyBolumYetkisi(BolumKodu());
    // A new installation has no departments: "Yeni" and "Sil" let the
    // pharmacist define them here.
    FbtnDepartmanAta = new QAction(QStringLiteral("Bütün Stoklara Departmanları Ata"), this);
    FbtnDepartmanAta->setObjectName(QStringLiteral("btnDepartmanAta"));
    BarManager()->insertAction(btnSelect(), FbtnDepartmanAta);
    connect(FbtnDepartmanAta, &QAction::triggered, this, [this] {
        RunAction([&] { DepartmanAta(); });
    });
}

TFDepartmanSec::~TFDepartmanSec()
{
    // The model is closed while FStokService still exists: the members are destroyed after this
    // body, and the base class part after them.
    BrowseGridModel()->Close();
}

void TFDepartmanSec::ExecuteAsBrowser(QWidget *aOwner, bool aAddEntityOnShow, TStokDepartman *aEntityToAdd)
{
    // The entity travels as a plain number under its property name, so no ownership moves and
    // nothing is copied: the opener must keep it alive until FillAddedRow has read it.
    TFRepoSecim::ExecuteAsBrowser<TFDepartmanSec>(
        aOwner, {QStringLiteral("AddEntityOnShow"), aAddEntityOnShow, QStringLiteral("EntityToAddPointer"),
                 QVariant::fromValue(quintptr(aEntityToAdd))});
}

std::shared_ptr<TSelectionResult<int>> TFDepartmanSec::ExecuteAsSelector(QWidget *aOwner, bool aAddEntityOnShow,
                                                                        TStokDepartman *aEntityToAdd,
                                                                        bool aSelectionMode)
{
    const QVariantList parameters{QStringLiteral("AddEntityOnShow"), aAddEntityOnShow,
                                  QStringLiteral("EntityToAddPointer"), QVariant::fromValue(quintptr(aEntityToAdd))};
    if (aSelectionMode)
        return TFRepoSecim::ExecuteAsSelector<TFDepartmanSec>(aOwner, parameters);
    TFRepoForm::Execute(CreateAndSetupForm<TFDepartmanSec>(aOwner, parameters), fskModal);
    return nullptr;
}

void TFDepartmanSec::LoadBrowseList(bool)
{
    FDepartmanlar.clear();
    QList<QVariantList> rows;
    for (TStokDepartman *d : FStokService->DepartmanService().GetAll().OrderBy(QStringLiteral("No")).List()) {
        FDepartmanlar.insert(d->Id(), d);
        // The values stand in the order of the columns given to OpenRows below; a new column needs
        // its value at the same place.
        rows.append({d->Id(), d->No(), d->Adi(), d->KdvOrani()});
    }
    OpenRows({TGridColumn::Of(QStringLiteral("ID"), QStringLiteral("ID")),
              TGridColumn::Of(QStringLiteral("No"), QStringLiteral("No")),
              TGridColumn::Of(QStringLiteral("Adi"), QStringLiteral("Adı")),
              TGridColumn::Of(QStringLiteral("KdvOrani"), QStringLiteral("Kdv Oranı"))},
             rows);
}

void TFDepartmanSec::FillAddedRow()
{
    if (const auto *entity = reinterpret_cast<const TStokDepartman *>(FEntityToAddPointer))
        SetEditValue(QStringLiteral("Adi"), entity->Adi());
}

bool TFDepartmanSec::SaveRow(int aRow, bool aNew)
{
    const QString adi = Value(aRow, QStringLiteral("Adi")).toString();
    // An empty cell converts to 0, here and for No; only the name is required.
    const double kdv = Value(aRow, QStringLiteral("KdvOrani")).toDouble();
    const int no = Value(aRow, QStringLiteral("No")).toInt();
    if (adi.trimmed().isEmpty())
        throw Exception(QStringLiteral("Departman Adı Boş Geçilemez!"));
    if (aNew) {
        auto departman = std::make_unique<TStokDepartman>(adi, kdv, no);
        // The pointer is released only after Save: if Save throws, the unique_ptr still frees the
        // new department, and neither the map nor the row gets it.
        FStokService->DepartmanService().Save(departman.get());
        TStokDepartman *saved = departman.release(); // the object manager's now
        FDepartmanlar.insert(saved->Id(), saved);
        // The id is known only after saving. With it in the row, a later edit finds the object in
        // the map instead of ending in KayitYokMesaji.
        SetEditValue(QStringLiteral("ID"), saved->Id());
        return true;
    }
    TStokDepartman *departman = FDepartmanlar.value(Value(aRow, QStringLiteral("ID")).toInt());
    if (!departman)
        throw Exception(KayitYokMesaji());
    departman->SetAdi(adi);
    departman->SetKdvOrani(kdv);
    departman->SetNo(no);
    try {
        FStokService->DepartmanService().Save(departman);
    } catch (...) {
        kalmora::ui::ShowHandlerException();
        // The object keeps no value the database does not have.
        try {
            FStokService->DepartmanService().Refresh(departman);
        } catch (...) {
            // The object could be neither saved nor reread, so it leaves the map; until the reload
            // its row id leads to KayitYokMesaji.
            FDepartmanlar.remove(departman->Id());
        }
        ReloadLater();
        return false;
    }
    return true;
}

void TFDepartmanSec::DeleteRow(int aRow)
{
    const int id = Value(aRow, QStringLiteral("ID")).toInt();
    TStokDepartman *departman = FDepartmanlar.value(id);
    if (!departman)
        throw Exception(KayitYokMesaji());
    // Deleted first, then forgotten: when Delete throws, the map keeps the department. The pointer
    // is not used after Delete.
    FStokService->DepartmanService().Delete(departman);
    FDepartmanlar.remove(id);
}

void TFDepartmanSec::DepartmanAta()
{
    // It changes every product: the right to change products.
    CheckRight(yatDuzelt);
    // An open edit is stored first, so the assignment works with what the grid shows; when it
    // cannot be stored, nothing is assigned.
    if (!PostRow())
        return;
    kalmora::ui::TGridModel *model = BrowseGridModel();
    if (model->rowCount() == 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Departman Seçilmemiş"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), AtamaSorusu(), mbNo))
        return;
    // From the first row to the last: a later department of the same VAT rate wins.
    QList<TStokDepartman *> departmanlar;
    // With the rows as loaded, sorted by No, departments 1 and 4 both at rate 10 are passed as 1,
    // 4, and 4 gets the products of that rate. A row whose id is not in the map is left out.
    for (int row = 0; row < model->rowCount(); ++row)
        if (TStokDepartman *d = FDepartmanlar.value(Value(row, QStringLiteral("ID")).toInt()))
            departmanlar << d;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    model->DisableControls();
    QString hata;
    try {
        FStokService->SetAllStokDepartmanlar(departmanlar);
    } catch (const Exception &e) {
        // The message is only kept here, so that the grid and the cursor are restored before a
        // dialog opens.
        hata = e.Message();
    } catch (const std::exception &e) {
        hata = HataMesaji(e);
    }
    model->EnableControls();
    QGuiApplication::restoreOverrideCursor();
    // Done is said only when it was done.
    if (hata.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("İşlem Tamamlandı"));
    else
        Tools::MessageDialog(QStringLiteral("Hata"), AtamaHatasi() + QStringLiteral("\r\n") + hata);
}
