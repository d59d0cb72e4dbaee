/*
 * Edits any code list whose entities have an id, a code and a description, with one window for all
 * of them. The class name decides the rest: SetGrupClassName finds the mapping, takes the service
 * adapter for it and sets caption and rights, and until it has run the list stays empty. The grid
 * keeps only values, so SaveRow and DeleteRow build a TGrupBase from the row and give it to the
 * adapter. Refused input keeps the row open, while a failed update brings the stored rows back.
 */
#include "select/FGenericGrupSecim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/GrupCommonServiceAdapters.h"
#include "platform/orm/Mapping.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxGrid.h"

#include <QHash>

using kalmora::ui::TGridColumn;

namespace {

// Names and values alternate. The entity goes as a number without being copied, so it has to live
// until FillAddedRow has read it.
QVariantList Parametreler(const kalmora::orm::ClassMapping &aClass, bool aAddEntityOnShow, TGrupBase *aEntityToAdd,
                          bool aUseKod, bool aUseAciklama)
{
    return {QStringLiteral("GrupClass"),          aClass.ClassName(),
            QStringLiteral("AddEntityOnShow"),    aAddEntityOnShow,
            QStringLiteral("EntityToAddPointer"), QVariant::fromValue(quintptr(aEntityToAdd)),
            QStringLiteral("UseKod"),             aUseKod,
            QStringLiteral("UseAciklama"),        aUseAciklama};
}

} // namespace

TFGenericGrupSecim::TFGenericGrupSecim(QWidget *aOwner) : TFSatirDuzenlemeliSecim(aOwner)
{
    setWindowTitle(QStringLiteral("Seçim"));
}

TFGenericGrupSecim::~TFGenericGrupSecim() = default;

// The unnamed flag is accepted from callers but has no effect, here and in ExecuteAsSelector.
void TFGenericGrupSecim::ExecuteAsBrowser(QWidget *aOwner, const kalmora::orm::ClassMapping &aClass, bool,
                                          bool aAddEntityOnShow, TGrupBase *aEntityToAdd, bool aUseKod,
                                          bool aUseAciklama)
{
    TFRepoSecim::ExecuteAsBrowser<TFGenericGrupSecim>(
        aOwner, Parametreler(aClass, aAddEntityOnShow, aEntityToAdd, aUseKod, aUseAciklama));
}

std::shared_ptr<TSelectionResult<int>> TFGenericGrupSecim::ExecuteAsSelector(QWidget *aOwner,
                                                                            const kalmora::orm::ClassMapping &aClass,
                                                                            bool, bool aAddEntityOnShow,
                                                                            TGrupBase *aEntityToAdd, bool aUseKod,
                                                                            bool aUseAciklama)
{
    return TFRepoSecim::ExecuteAsSelector<TFGenericGrupSecim>(
        aOwner, Parametreler(aClass, aAddEntityOnShow, aEntityToAdd, aUseKod, aUseAciklama));
}

QString TFGenericGrupSecim::Caption(const QString &aClassName)
{
    // Built on the first call and then shared by later ones; a class name that is not listed gets
    // the plain "Seçim".
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> c{
            {QStringLiteral("TDoktorBrans"), QStringLiteral("Branş Seçimi")},
            {QStringLiteral("TDoktorUnite"), QStringLiteral("Ünite Seçimi")},
            {QStringLiteral("TDoktorSaglikKurulus"), QStringLiteral("Sağlık Kuruluşu Seçimi")},
            {QStringLiteral("TStokIcAdet"), QStringLiteral("İç Adet Seçimi")},
            {QStringLiteral("TStokFormulBirim"), QStringLiteral("Formul Birim Seçimi")},
            {QStringLiteral("TStokFarmasotikForm"), QStringLiteral("Farmasotik Form Seçimi")},
            {QStringLiteral("TStokFarmasotikSekil"), QStringLiteral("Farmasotik Şekil Seçimi")},
            {QStringLiteral("TStokFarmakolojikGrup"), QStringLiteral("Farmakolojik Grup Seçimi")},
            {QStringLiteral("TTani"), QStringLiteral("Tanı Seçimi")},
            {QStringLiteral("TStokDoz"), QStringLiteral("Doz Seçimi")},
            {QStringLiteral("TStokAzamiDoz"), QStringLiteral("Azami Doz Seçimi")},
            {QStringLiteral("TStokKullanimSekli"), QStringLiteral("Kullanım Şekli Seçimi")},
            {QStringLiteral("TStokPerakendeUyari"), QStringLiteral("Perakende Uyarı Seçimi")},
            {QStringLiteral("TStokReceteUyari"), QStringLiteral("Reçete Uyarı Seçimi")},
            {QStringLiteral("TStokFirma"), QStringLiteral("Firma Seçimi")},
            {QStringLiteral("TStokButceTalimati"), QStringLiteral("Bütçe Uygulama Talimatı Seçimi")},
            {QStringLiteral("TStokRaf"), QStringLiteral("Raf Seçimi")},
            {QStringLiteral("TStokAtcKodu"), QStringLiteral("Atc Kodu Seçimi")},
            {QStringLiteral("TStokIcBirim"), QStringLiteral("İç Birim Seçimi")},
            {QStringLiteral("TStokEtkenMadde"), QStringLiteral("Etken Madde Seçimi")},
            {QStringLiteral("TStokEndikasyonMadde"), QStringLiteral("Endikasyon Seçimi")},
        };
        // Adds 15 captions, three for each of five cards: "TStok" with i = 2 gives
        // "TStokOzelGrup2" and "Özel Grup 2 Seçimi".
        for (const char *kart : {"TDoktor", "TCari", "TStok", "THasta", "TKurum"})
            for (int i = 1; i <= 3; ++i)
                c.insert(QString::fromUtf8(kart) + QStringLiteral("OzelGrup%1").arg(i),
                         QStringLiteral("Özel Grup %1 Seçimi").arg(i));
        return c;
    }();
    return captions.value(aClassName, QStringLiteral("Seçim"));
}

QString TFGenericGrupSecim::GrupBolumKodu(const QString &aClassName)
{
    // A list belongs to the card whose fields it fills.
    static const QList<std::pair<QString, QString>> kartlar{
        {QStringLiteral("TStok"), QStringLiteral("tanımlar.ürüntanımları")},
        {QStringLiteral("TDoktor"), QStringLiteral("tanımlar.doktortanımları")},
        {QStringLiteral("THasta"), QStringLiteral("tanımlar.hastatanımları")},
        {QStringLiteral("TKurum"), QStringLiteral("tanımlar.kurumtanımları")},
        {QStringLiteral("TCari"), QStringLiteral("tanımlar.caritanımları")},
        {QStringLiteral("TCalintiRecete"), QStringLiteral("tanımlar.çalıntıreçeteler")},
    };
    // The first matching prefix decides, and no prefix here begins another, so their order does
    // not matter. "TStokRaf" and "TStokOzelGrup1" both get the section of the product card; a name
    // with none of the prefixes gives an empty string.
    for (const auto &[onEk, bolum] : kartlar)
        if (aClassName.startsWith(onEk))
            return bolum;
    return QString();
}

QString TFGenericGrupSecim::GrupClassName() const
{
    // Empty until a class has been set.
    return FGrupClass ? FGrupClass->ClassName() : QString();
}

void TFGenericGrupSecim::SetGrupClassName(const QString &aClassName)
{
    const kalmora::orm::ClassMapping *cls = kalmora::orm::Model::Instance().FindClass(aClassName);
    std::shared_ptr<IGrupCommonService> service = cls ? GrupCommonServiceAdapterFactory::GetAdapter(cls) : nullptr;
    // An unknown class name and a mapped class without an adapter end the same way. The members
    // are assigned only after this check, so a refused name leaves the former class, service and
    // caption in place, and FGrupClass and FService always belong together.
    if (!service)
        throw Exception(QStringLiteral("\"%1\" bir kod listesi değil.").arg(aClassName));
    FGrupClass = cls;
    FService = std::move(service);
    setWindowTitle(Caption(aClassName));
    ApplyBolumYetkisi(GrupBolumKodu(aClassName));
}

void TFGenericGrupSecim::LoadBrowseList(bool)
{
    if (!FService)
        return; // opened without a lookup class: an empty list
    QList<QVariantList> rows;
    // The values are copied into the rows; the grid keeps no pointer to the group objects.
    for (const std::unique_ptr<TGrupBase> &g : FService->GetAllGrup())
        rows.append({g->Id(), g->Kod(), g->Aciklama()});
    QList<TGridColumn> columns{TGridColumn::Of(QStringLiteral("ID"), QStringLiteral("ID")),
                               TGridColumn::Of(QStringLiteral("Kod"), QStringLiteral("Kod")),
                               TGridColumn::Of(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"))};
    // The columns are hidden, not left out: SaveRow reads Kod and Aciklama from the row in either
    // case, so a hidden value is kept when the other one is edited. The indexes 1 and 2 follow the
    // column order above.
    columns[1].Visible = FUseKod;
    columns[2].Visible = FUseAciklama;
    OpenRows(columns, rows);
}

void TFGenericGrupSecim::FillAddedRow()
{
    // The opener's entity is only read. Its texts go into the row, and saving works on a separate
    // TGrupBase, so the entity itself gets no id.
    if (const auto *entity = reinterpret_cast<const TGrupBase *>(FEntityToAddPointer)) {
        SetEditValue(QStringLiteral("Kod"), entity->Kod());
        SetEditValue(QStringLiteral("Aciklama"), entity->Aciklama());
    }
}

bool TFGenericGrupSecim::SaveRow(int aRow, bool aNew)
{
    TGrupBase grup(Value(aRow, QStringLiteral("Kod")).toString(), Value(aRow, QStringLiteral("Aciklama")).toString());
    // Id 0 stands for a group not stored yet, while an edited row carries its own id into
    // ValidateGrup and SaveGrup.
    grup.SetId(aNew ? 0 : Value(aRow, QStringLiteral("ID")).toInt());
    // A code taken or a field left empty: said, and the row stays for correcting.
    try {
        // Only the two refusals below become a message and a false; any other exception leaves
        // SaveRow.
        FService->ValidateGrup(&grup);
    } catch (const EEntityAlreadyExist &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return false;
    } catch (const EEntityFieldCannotBeEmpty &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return false;
    }
    if (aNew) {
        // Nothing is caught here, unlike for an edited row: a failed insert goes on to the caller,
        // and the row gets no id.
        FService->SaveGrup(&grup);
        // SaveGrup has put the new id into grup. Stored in the row, it lets a later edit or delete
        // name the record: a row saved as 31 is edited with SetId(31).
        SetEditValue(QStringLiteral("ID"), grup.Id());
        return true;
    }
    try {
        FService->SaveGrup(&grup);
    } catch (...) {
        // The stored rows are shown again; this edit is given up.
        kalmora::ui::ShowHandlerException();
        ReloadLater();
        return false;
    }
    return true;
}

void TFGenericGrupSecim::DeleteRow(int aRow)
{
    TGrupBase grup;
    // Only the id is filled in; Kod and Aciklama stay empty, so the adapter has to find the record
    // by its id alone.
    grup.SetId(Value(aRow, QStringLiteral("ID")).toInt());
    FService->DeleteGrup(&grup);
}
