/*
 * Takes a list of Miad dates with quantities and passes it to TopluMiadGirisi for one movement of
 * a document. The document's service, its kind and the movement id must be set before the window
 * is first shown, because showEvent chooses the column title and works out the quantity from them.
 * The rows live only in memory until btnAktarClick posts the open edit, asks for confirmation and
 * hands them all over. The window then closes with mrOk.
 */
#include "stock/forms/FTopluMiadGirisi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "stock/StokFisService.h"
#include "stock/TopluMiadGirisi.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QToolBar>
#include <QHBoxLayout>
#include <QLocale>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridColumn;

TFTopluMiadGirisi::TFTopluMiadGirisi(QWidget *aOwner)
    : TFRepoHareket(aOwner), FlblOlusMiktar(new QLabel(tsFisBilgileri())), FMiadList(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FTopluMiadGirisi"));
    setWindowTitle(QStringLiteral("Toplu Miad Girişi"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnDetail", "btnSelectAll",
                          "btnSelectNone"})
        Button(QString::fromLatin1(b))->setVisible(false);
    QAction *aktar = AddButton(QStringLiteral("btnAktar"), QStringLiteral("Aktar"), false);
    BarManager()->insertAction(Button(QStringLiteral("btnClose")), aktar);
    connect(aktar, &QAction::triggered, this, [this] { RunUserAction([this] { btnAktarClick(); }, this); });
    FlblOlusMiktar->setObjectName(QStringLiteral("lblOlusMiktar"));
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    ust->addWidget(FlblOlusMiktar);
    ust->addStretch(1);
    findChild<QWidget *>(QStringLiteral("pcAlt"))->hide();

    MasterGrid()->SetDataSource(FMiadList);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, false, true);
    // A newly inserted row starts with the default date at midnight and quantity 0. Columns are
    // addressed by position here: 0 is MiadTarihi and 1 is Miktar, as set up in showEvent.
    connect(FMiadList, &kalmora::ui::TGridModel::StateChanged, this, [this](TDataSetState aState) {
        if (aState != TDataSetState::dsInsert)
            return;
        FMiadList->SetValue(0, QDateTime(TopluMiadGirisi::VarsayilanMiad(QDate::currentDate()), QTime(0, 0)));
        FMiadList->SetValue(1, 0);
    });
}

TFTopluMiadGirisi::~TFTopluMiadGirisi()
{
    MasterGrid()->SetDataSource(nullptr);
}

// The number is cast back without a type check, so it must come from a TStokFisServiceCore
// pointer, and that service must outlive its use here. Zero raises an exception before the cast.
TStokFisServiceCore &TFTopluMiadGirisi::Servis() const
{
    if (!FStokFisServicePointer)
        throw Exception(QStringLiteral("Belgenin servisi yok."));
    return *reinterpret_cast<TStokFisServiceCore *>(FStokFisServicePointer);
}

void TFTopluMiadGirisi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FAcildi)
        return;
    FAcildi = true;
    // Opened without a document (a tour of the windows): nothing to create.
    const bool belgeVar = FStokFisServicePointer != 0 && FOwnerStokFisTipi != sftHepsi;
    // Affects only the quantity column's title: "Toplam Miktar" for a document kind that maps to
    // shrtGiris, except sftZayiat, and "Miktar" for the others or without a document.
    const bool toplam = belgeVar && Tools::StokFisTipiToStokHareketTipi(FOwnerStokFisTipi) == shrtGiris &&
                        FOwnerStokFisTipi != sftZayiat;
    TGridColumn miad = TGridColumn::Of(QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi"),
                                       QStringLiteral("DateEditEx"));
    miad.Required = true;
    TGridColumn miktar =
        TGridColumn::Of(QStringLiteral("Miktar"), toplam ? QStringLiteral("Toplam Miktar") : QStringLiteral("Miktar"));
    miktar.DisplayFormat = QStringLiteral(",0");
    FMiadList->Columns() = {miad, miktar};
    FMiadList->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(
        kalmora::ui::TMemoryRowSource::FieldsNamed({QStringLiteral("MiadTarihi"), QStringLiteral("Miktar")})));
    // This zero stands when there is no document; otherwise the computed quantity replaces it.
    FlblOlusMiktar->setText(QStringLiteral("Oluşturulacak Miktar : 0"));
    if (belgeVar)
        RunUserAction(
            [this] {
                FMiadMiktar = TopluMiadGirisi::OlusturulacakMiktar(Servis(), FStokHarTransID);
                // Shown without decimals and with Turkish grouping, so 1250 reads "1.250". Only
                // the text is rounded; FMiadMiktar keeps the computed value.
                FlblOlusMiktar->setText(QStringLiteral("Oluşturulacak Miktar :") + QStringLiteral(" ") +
                                        QLocale(QLocale::Turkish, QLocale::Turkey).toString(FMiadMiktar, 'f', 0));
            },
            this);
    MasterGrid()->setFocus();
}

void TFTopluMiadGirisi::btnAktarClick()
{
    // The order matters: the open cell's value goes into the row first, then the row is posted.
    // Otherwise the last typed quantity could be missing from the transfer. A refused post stops
    // here, before the question is asked.
    MasterGrid()->PostEditor();
    if (FMiadList->IsEditing() && !FMiadList->PostShown())
        return;
    if (FMiadList->rowCount() == 0)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Miad Bilgileri yeniden oluşturulacaktır!\r\nDevam etmek istiyor "
                                                  "musunuz?"),
                                   mbYes))
        return;
    QList<TopluMiadGirisi::TMiadListItem> satirlar;
    for (int r = 0; r < FMiadList->rowCount(); ++r) {
        const QVariant miad = FMiadList->Value(r, 0);
        TopluMiadGirisi::TMiadListItem item;
        // A cell may hold a plain date or a date with time. A plain date becomes midnight of that
        // day, so the items carry one type.
        item.MiadTarihi = miad.typeId() == QMetaType::QDate ? QDateTime(miad.toDate(), QTime(0, 0)) : miad.toDateTime();
        item.Miktar = FMiadList->Value(r, 1).toDouble();
        satirlar << item;
    }
    // If this throws, the lines below are skipped: the window keeps its rows and does not report
    // mrOk to its caller.
    TopluMiadGirisi::Aktar(Servis(), FStokHarTransID, FOwnerStokFisTipi, satirlar);
    InputControlManager()->SetModified(false);
    SetModalResult(mrOk);
}
