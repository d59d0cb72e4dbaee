/*
 * Lists issued invoices in a selection grid and lets the user pick, delete or print the focused
 * one. The first showEvent wires the row-change signal and loads the list; LoadBrowseList turns
 * the service's records into in-memory rows, which the paint callbacks and SatirDegisti then read
 * back through SatirDegeri. Deleting goes by the focused id to the service, which hands back the
 * invoice entity, and ends by loading the list again. Choosing a row only puts its id into the
 * selection result and closes with Ok.
 */
#include "edoc/forms/FResmiFaturaSec.h"
#include "edoc/EBelgeGonderimi.h"

#include "common/ToolsDialogs.h"
#include "data/ResmiFatura.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

namespace {
// These are positions in the row, so the order must match the value list, the field names and the
// captions in LoadBrowseList: cTutar is 4, the fifth entry of each.
enum { cId, cUnvani, cTarihi, cFaturaNo, cTutar, cDonem, cGonderildi, cIsIptal };
} // namespace

TFResmiFaturaSec::TFResmiFaturaSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), FService(std::make_unique<TResmiFaturaService>())
{
    setObjectName(QStringLiteral("FResmiFaturaSec"));
    setWindowTitle(QStringLiteral("Resmi Fatura Seçim"));
    // The loop skips any of these buttons that is null.
    for (QAction *a : {btnNew(), btnEdit(), btnDetailsMonitor(), btnPrint(), btnHelp(), btnLocal()})
        if (a)
            a->setVisible(false);
    btnSelect()->setText(QStringLiteral("Seç"));
    FbtnFaturaBasimi = new QAction(QStringLiteral("Fatura Basımı"), this);
    FbtnFaturaBasimi->setObjectName(QStringLiteral("btnFaturaBasimi"));
    FbtnFaturaBasimi->setShortcut(Qt::Key_F7);
    FbtnFaturaBasimi->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Asked once here, so the action keeps this state while the window lives.
    FbtnFaturaBasimi->setEnabled(PencereAraclari::RaporOnizlemeVar());
    popOzel()->addAction(FbtnFaturaBasimi);
    // The key works with the pop-up closed.
    addAction(FbtnFaturaBasimi);
    connect(FbtnFaturaBasimi, &QAction::triggered, this, [this] { RunAction([this] { btnFaturaBasimiClick(); }); });
    btnDelete()->setText(QStringLiteral("Sil"));
    // Sent: green and bold; cancelled: red (and not bold, whatever else it is).
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        QVariant iptal, gonderildi;
        // False leaves the row in its normal colours, also when the row can't be read.
        if (!SatirDegeri(cIsIptal, aRow, iptal) || !SatirDegeri(cGonderildi, aRow, gonderildi))
            return false;
        // Cancelled is tested first, so an invoice both sent and cancelled is red, not green.
        if (iptal.toBool())
            aText = QColor(255, 0, 0);
        else if (gonderildi.toBool())
            aText = QColor(0, 128, 0);
        else
            return false;
        return true;
    };
    BrowseGrid()->OnCustomBoldRow = [this](int aRow) {
        QVariant iptal, gonderildi;
        return SatirDegeri(cIsIptal, aRow, iptal) && SatirDegeri(cGonderildi, aRow, gonderildi) && !iptal.toBool()
            && gonderildi.toBool();
    };
}

TFResmiFaturaSec::~TFResmiFaturaSec()
{
    // This body runs before FService and the base class are destroyed, so the grid and its model
    // still exist here.
    BrowseGridModel()->Close();
}

// On false aValue is left untouched. Row -1, which Qt gives for no current index, is turned down
// here, so callers need no check of their own.
bool TFResmiFaturaSec::SatirDegeri(int aColumn, int aRow, QVariant &aValue) const
{
    TGridModel *m = BrowseGridModel();
    if (!m->Active() || aRow < 0 || aRow >= m->rowCount())
        return false;
    aValue = m->Value(aRow, aColumn);
    return true;
}

void TFResmiFaturaSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    // A window gets a show event each time it is shown; without this guard the signal would be
    // connected again and the list reloaded.
    if (FGosterildi)
        return;
    FGosterildi = true;
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    btnDelete()->setVisible(true);
    btnSelect()->setVisible(SelectionMode());
    // Connected before the first load, so that row changes made by the load are followed too.
    connect(BrowseGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SatirDegisti(); });
    RunAction([this] { LoadBrowseList(true); });
}

// The argument is ignored: each call reads the list anew. With FInitialKurumTipi 0, the default,
// persons' invoices come; 1 or more is cast to the institution type to list.
void TFResmiFaturaSec::LoadBrowseList(bool)
{
    const std::vector<TResmiFaturaSecDto> faturalar = FInitialKurumTipi < 1
        ? FService->GetSahisFaturaList()
        : FService->GetKurumFaturaList(TResmiFaturaKurumTipi(FInitialKurumTipi));
    QList<QVariantList> satirlar;
    satirlar.reserve(int(faturalar.size()));
    for (const TResmiFaturaSecDto &f : faturalar)
        satirlar << QVariantList{f.Id, f.Unvani, f.Tarihi, f.FaturaNo, f.Tutar, f.Donem, f.Gonderildi, f.IsIptal};
    TGridModel *m = BrowseGridModel();
    m->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("ID"), QStringLiteral("Unvani"), QStringLiteral("Tarihi"),
                                       QStringLiteral("FaturaNo"), QStringLiteral("Tutar"), QStringLiteral("Donem"),
                                       QStringLiteral("Gonderildi"), QStringLiteral("IsIptal")},
                                      true),
        satirlar));
    const char *basliklar[] = {"#", "Unvan", "Tarihi", "Fatura No", "Tutar", "Dönem", "Gönderildi", "İptal"};
    // The captions are taken by position, so the model may not have more columns than the eight
    // given above.
    for (int c = 0; c < m->columnCount(); ++c)
        m->Column(c).Caption = QString::fromUtf8(basliklar[c]);
    for (int c : {cId, cGonderildi, cIsIptal})
        m->Column(c).Visible = false;
    m->Column(cTutar).DisplayFormat = QStringLiteral(",0.00");
    BrowseGrid()->ApplyColumnProperties();
    // The ID column is hidden, so the current cell is put in the first visible one.
    if (m->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(m->index(0, cUnvani));
    // Called directly because an empty list may bring no row change, and the delete button must
    // still be turned off.
    SatirDegisti();
}

void TFResmiFaturaSec::SatirDegisti()
{
    const int r = BrowseGrid()->currentIndex().row();
    QVariant iptal, gonderildi;
    const bool satir = SatirDegeri(cIsIptal, r, iptal) && SatirDegeri(cGonderildi, r, gonderildi);
    // Only sent and cancelled together disable the button. A sent invoice that isn't cancelled
    // keeps it enabled, and btnDeleteClick answers with a message.
    btnDelete()->setEnabled(satir && !(iptal.toBool() && gonderildi.toBool()));
}

void TFResmiFaturaSec::btnDeleteClick()
{
    const int id = FocusedId();
    if (id <= 0 || !btnDelete()->isEnabled())
        return;
    // The decision rests on the entity fetched here, not on the grid row, which dates from the
    // last load.
    TResmiFatura *fatura = FService->GetByIdRefreshed(id);
    if (!fatura)
        return;
    // The service refuses it too; the message is the window's.
    if (fatura->EBelgeGonderildi()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("GIB'e gönderilen faturalar silinemez"));
        return;
    }
    // With series "AB" and number 15 the question shows "AB 15"; without a series just "15".
    const QString numara = fatura->SeriNo().isEmpty() ? QString::number(fatura->No())
                                                      : fatura->SeriNo() + QLatin1Char(' ') + QString::number(fatura->No());
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + numara + QStringLiteral("] Numaralı Fatura Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    // Must come before Delete, while the invoice still exists; the entity isn't touched after
    // Delete.
    TEBelgeGonderimi::SilinmedenOnce(*FService, *fatura);
    FService->Delete(fatura);
    LoadBrowseList(true);
}

void TFResmiFaturaSec::btnFaturaBasimiClick()
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    // The printed invoice stays the service's current one until the next print.
    FService->Load(id);
    // Load reports nothing here, so the entity is checked before printing.
    if (FService->Entity())
        EBelgePencereAraclari::SahisFaturasiniBas(this, *FService);
}

void TFResmiFaturaSec::btnSelectClick()
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    // Cleared first, so the result holds exactly one id even if it was filled before.
    SelectionResult()->SelectedItems().clear();
    SelectionResult()->SelectedItems() << id;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}
