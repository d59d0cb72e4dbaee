/*
 * Shows the product groups as an editable grid and writes changed rows back through the stock
 * service. LoadBrowseList fills the grid and, beside it, FGruplar, the map through which SaveRow
 * and DeleteRow find the entity behind a row; both update that map when a group is added or
 * removed. For an existing group, SaveRow compares the cells with the entity, asks about each
 * changed rate or type, and only then alters the entity and saves it along with the answers.
 */
#include "select/FStokUrunGrubuSecim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxLookupComboBox.h"

using kalmora::ui::TGridColumn;

namespace {

QString Sayi(double aValue)
{
    return QString::number(aValue, 'g', 15);
}

// The two types a group may be stored with; SaveRow refuses any other number before it touches an
// entity.
bool GecerliTip(int aTip)
{
    return aTip == stIlac || aTip == stIlacDisi;
}


} // namespace

TFStokUrunGrubuSecim::TFStokUrunGrubuSecim(QWidget *aOwner)
    : TFSatirDuzenlemeliSecim(aOwner), FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Stok Ürün Grubu Seçim"));
    // The groups set the products' VAT and margins: the product card's rights.
    ApplyBolumYetkisi(BolumKodu());
    // Rows are added by Insert in the grid and deleted by Delete.
    btnNew()->setVisible(false);
    btnDelete()->setVisible(false);
}

TFStokUrunGrubuSecim::~TFStokUrunGrubuSecim()
{
    // The grid is closed first, since the service and the entity map are destroyed after this body
    // has run.
    BrowseGridModel()->Close();
}

void TFStokUrunGrubuSecim::ExecuteAsBrowser(QWidget *aOwner, bool aAddEntityOnShow, TStokUrunGrubu *aEntityToAdd)
{
    // The entity is passed as an address and read later in FillAddedRow, so it must still be alive
    // then. Null arrives as 0 and leaves the added row without a name.
    TFRepoSecim::ExecuteAsBrowser<TFStokUrunGrubuSecim>(
        aOwner, {QStringLiteral("AddEntityOnShow"), aAddEntityOnShow, QStringLiteral("EntityToAddPointer"),
                 QVariant::fromValue(quintptr(aEntityToAdd))});
}

std::shared_ptr<TSelectionResult<int>> TFStokUrunGrubuSecim::ExecuteAsSelector(QWidget *aOwner,
                                                                              bool aAddEntityOnShow,
                                                                              TStokUrunGrubu *aEntityToAdd)
{
    return TFRepoSecim::ExecuteAsSelector<TFStokUrunGrubuSecim>(
        aOwner, {QStringLiteral("AddEntityOnShow"), aAddEntityOnShow, QStringLiteral("EntityToAddPointer"),
                 QVariant::fromValue(quintptr(aEntityToAdd))});
}

// For 20 and 25 the text starts with "Kâr Oranı %20 iken %25 olarak değiştirildi!".
QString TFStokUrunGrubuSecim::KarOraniSorusu(double aEski, double aYeni)
{
    return QStringLiteral("Kâr Oranı %") + Sayi(aEski) + QStringLiteral(" iken %") + Sayi(aYeni)
        + QStringLiteral(" olarak değiştirildi!\r\nDeğişen kâr oranı, ilgili ürünlerin kâr oranlarına yansıtılsın mı?");
}

QString TFStokUrunGrubuSecim::KdvOraniSorusu(double aEski, double aYeni)
{
    return QStringLiteral("Kdv Oranı %") + Sayi(aEski) + QStringLiteral(" iken %") + Sayi(aYeni)
        + QStringLiteral(" olarak değiştirildi!\r\nDeğişen Kdv oranı, ilgili ürünlerin Kdv oranlarına yansıtılsın mı?");
}

QString TFStokUrunGrubuSecim::StokTipiSorusu(TStokTipi aEski, TStokTipi aYeni)
{
    // The enum value serves as an index into the captions, so they must stand in enum order,
    // starting at 0. An index outside the list gives an empty text instead of failing.
    const QStringList &adlar = EnumCaptions<TStokTipi>();
    return QStringLiteral("Stok Tipi ") + adlar.value(aEski) + QStringLiteral(" iken ") + adlar.value(aYeni)
        + QStringLiteral(" olarak değiştirildi!\r\nDeğişen Stok Tipi, ilgili ürünlerin Stok Tiplerine yansıtılsın mı?");
}

void TFStokUrunGrubuSecim::LoadBrowseList(bool)
{
    // The map is rebuilt from the same entities as the rows, so each loaded ID in the grid has its
    // entry.
    FGruplar.clear();
    QList<QVariantList> rows;
    for (TStokUrunGrubu *g : FStokService->UrunGrubuService().GetAll().OrderBy(QStringLiteral("Adi")).List()) {
        FGruplar.insert(g->Id(), g);
        // The cells must follow the order of the column list below. The type goes in as a plain
        // int, which is what SaveRow reads back.
        rows.append({g->Id(), g->Adi(), g->KdvOrani(), int(g->StokTipi()), g->KarOrani(), g->MajistralIlac()});
    }
    QList<TGridColumn> columns{TGridColumn::Of(QStringLiteral("ID"), QStringLiteral("ID")),
                               TGridColumn::Of(QStringLiteral("Adi"), QStringLiteral("Adı")),
                               TGridColumn::Of(QStringLiteral("KdvOrani"), QStringLiteral("Kdv Oranı")),
                               TGridColumn::Of(QStringLiteral("StokTipi"), QStringLiteral("Stok Tipi")),
                               TGridColumn::Of(QStringLiteral("KarOrani"), QStringLiteral("Kâr Oranı")),
                               TGridColumn::Of(QStringLiteral("MajistralIlac"), QStringLiteral("Majistral İlaç"),
                                               kalmora::ui::CheckBoxProperties)};
    OpenRows(columns, rows);
    // Medicine or other goods; "Hepsi" is no type of a group.
    if (!stokTipiDataProvider)
        stokTipiDataProvider =
            TLookupComboBoxDataProvider::BuildWithEnumeration<TStokTipi>(this, EnumCaptions<TStokTipi>(), true);
    // Index 3 is the StokTipi column in the list above and has to change if that column moves. The
    // provider is built once and reused, while the column is decorated again on each load.
    TLookupComboBoxDataProvider::DecorateColumn(BrowseGrid(), 3, stokTipiDataProvider.get(), QStringLiteral("Id"),
                                                QStringLiteral("DisplayText"));
}

// Only the name is taken from the opener's entity. The user still has to choose a type, because
// SaveRow refuses the row without a valid one.
void TFStokUrunGrubuSecim::FillAddedRow()
{
    if (const auto *entity = reinterpret_cast<const TStokUrunGrubu *>(FEntityToAddPointer))
        SetEditValue(QStringLiteral("Adi"), entity->Adi());
}

// Returns true when the row was stored, and false after a Cancel or a failed save of an existing
// group. A missing type or an unknown id throws instead. The cells are read once at the top, and
// both the new and the changed row work from those values.
bool TFStokUrunGrubuSecim::SaveRow(int aRow, bool aNew)
{
    const QString adi = Value(aRow, QStringLiteral("Adi")).toString();
    const double kdv = Value(aRow, QStringLiteral("KdvOrani")).toDouble();
    const int tip = Value(aRow, QStringLiteral("StokTipi")).toInt();
    const double kar = Value(aRow, QStringLiteral("KarOrani")).toDouble();
    const bool majistral = Value(aRow, QStringLiteral("MajistralIlac")).toBool();
    // The row stays for the user to choose a type.
    if (!GecerliTip(tip))
        throw Exception(StokTipiBosMesaji());

    if (aNew) {
        // A new group has no products yet: nothing to carry over.
        auto grup = std::make_unique<TStokUrunGrubu>(adi, kdv, TStokTipi(tip), kar, majistral);
        // Ownership is given up only after Save has returned; if Save throws, the unique_ptr still
        // deletes the new group.
        FStokService->UrunGrubuService().Save(grup.get());
        TStokUrunGrubu *saved = grup.release(); // the object manager's now
        FGruplar.insert(saved->Id(), saved);
        // The id exists only after the save. Writing it into the row lets a later edit or delete
        // find the group in FGruplar.
        SetEditValue(QStringLiteral("ID"), saved->Id());
        return true;
    }

    TStokUrunGrubu *grup = FGruplar.value(Value(aRow, QStringLiteral("ID")).toInt());
    if (!grup)
        throw Exception(KayitYokMesaji());
    // Every question first; the products change only with the group's save.
    TStokService::TUrunGrubuYansitma yansit;
    bool vazgecildi = false;
    // Yes sets the flag passed in and Cancel sets vazgecildi. Any other answer leaves both alone,
    // so the group is saved without that value being carried over.
    const auto sor = [&vazgecildi](const QString &aSoru, bool &aYansit) {
        const int cevap = Tools::YesNoCancelDialog(QStringLiteral("Onay"), aSoru);
        if (cevap == mrYes)
            aYansit = true;
        else if (cevap == mrCancel)
            vazgecildi = true;
    };
    // Each question depends on its own value: a margin changed from 20 to 25 with the VAT rate and
    // type untouched asks once. A changed name or MajistralIlac asks nothing.
    if (grup->KarOrani() != kar)
        sor(KarOraniSorusu(grup->KarOrani(), kar), yansit.KarOrani);
    if (grup->KdvOrani() != kdv)
        sor(KdvOraniSorusu(grup->KdvOrani(), kdv), yansit.KdvOrani);
    if (int(grup->StokTipi()) != tip)
        sor(StokTipiSorusu(grup->StokTipi(), TStokTipi(tip)), yansit.StokTipi);
    // No setter has run yet, so leaving here keeps the entity at its old values.
    if (vazgecildi)
        return false;

    grup->SetAdi(adi);
    grup->SetKdvOrani(kdv);
    grup->SetStokTipi(TStokTipi(tip));
    grup->SetKarOrani(kar);
    grup->SetMajistralIlac(majistral);
    // The setters have already changed the entity, so a failed save needs a reload as well as the
    // message. The exception ends here, and false tells the caller that the row was not stored.
    try {
        FStokService->UrunGrubuKaydet(grup, yansit);
    } catch (...) {
        // Nothing was stored: the stored rows are shown again.
        kalmora::ui::ShowHandlerException();
        ReloadLater();
        return false;
    }
    // Reached only once the save has succeeded, so a cancelled or failed carry-over does not
    // report -1000.
    if (yansit.Var())
        SelectionResult()->SetResult(YansitildiSonucu);
    return true;
}

void TFStokUrunGrubuSecim::DeleteRow(int aRow)
{
    const int id = Value(aRow, QStringLiteral("ID")).toInt();
    TStokUrunGrubu *grup = FGruplar.value(id);
    if (!grup)
        throw Exception(KayitYokMesaji());
    // The map entry is removed after the delete, so a Delete that throws leaves the group
    // reachable for another try. The id comes from the grid, and the entity is not touched again
    // after the call.
    FStokService->UrunGrubuService().Delete(grup);
    FGruplar.remove(id);
}
