/*
 * Shows one product's sale prices in a single grid and stores each row as it is posted or deleted.
 * The product id arrives as a property, so nothing is read before the first showEvent. A post runs
 * through BeforePost to SatirKaydet, a delete through the row source to SatirSil; both write
 * through FGecmis and queue Yukle, which hands the model a fresh row source. An exception during a
 * post refuses it and leaves the row in edit.
 */
#include "stock/forms/FStokSatisFiyat.h"
#include "stock/forms/TarihCariFiltresi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"

#include <QItemSelectionModel>
#include <QPointer>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;

namespace {

const QString FiyatBolumu = TStokFiyatGecmisi::FiyatBolumu();

// The values index the rows built in Yukle, the fields below and the columns set in the
// constructor, so these lists have to change together.
enum TAlan { fTarih, fBirimFiyat, fOran, fId };

// The sale-price rows; a post or delete goes through the window, which
// stores it and reads the list again.
class TSatisFiyatSatirlari : public kalmora::ui::IGridRowSource {
public:
    TSatisFiyatSatirlari(TFStokSatisFiyat &aForm, QList<QVariantList> aRows) : FForm(aForm), FRows(std::move(aRows)) {}
    QList<TGridField> Fields() const override
    {
        QList<TGridField> f{{QStringLiteral("Tarih"), true},
                            {QStringLiteral("BirimFiyat"), true},
                            {QStringLiteral("Oran")},
                            {QStringLiteral("Id")}};
        f[fOran].ReadOnly = f[fId].ReadOnly = true;
        return f;
    }
    void Reopen(int) override { FFetched = 0; }
    QList<QVariantList> Fetch(int aCount) override
    {
        const QList<QVariantList> rows = FRows.mid(FFetched, aCount);
        FFetched += int(rows.size());
        return rows;
    }
    bool AtEnd() const override { return FFetched >= FRows.size(); }
    // Id 0 marks a row not stored yet, which SatirKaydet takes as new. FFetched moves with the
    // list: with 3 rows read, an insert makes 4 and 4, so AtEnd stays true; left at 3, Fetch would
    // hand out the last row a second time.
    void InsertRow(int aRow) override
    {
        FRows.insert(aRow, QVariantList{QVariant(), QVariant(), QVariant(), 0});
        ++FFetched;
    }
    void CancelInsert(int aRow) override
    {
        FRows.removeAt(aRow);
        --FFetched;
    }
    // Stored by the window before the post (the model's BeforePost).
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        FRows[aRow] = aValues;
        return aValues;
    }
    void Delete(int aRow) override
    {
        // The grid's key handling lets nothing through: a refused delete is
        // shown and the list read again, which brings the row back.
        try {
            FForm.SatirSil(FRows.at(aRow).value(fId).toInt());
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
        FRows.removeAt(aRow);
        --FFetched;
    }

private:
    TFStokSatisFiyat &FForm;
    QList<QVariantList> FRows;
    int FFetched = 0;
};

} // namespace

TFStokSatisFiyat::TFStokSatisFiyat(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()),
      FGecmis(std::make_unique<TStokFiyatGecmisi>(*FStokService)), FFiyatlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FStokSatisFiyat"));
    setWindowTitle(QStringLiteral("Satış Fiyatı"));
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);
    // No filters and no sums: the grid alone.
    findChild<QWidget *>(QStringLiteral("pnlTop"))->hide();
    findChild<QWidget *>(QStringLiteral("pcAlt"))->hide();

    auto tarih = kalmora::ui::TGridColumn::Of(QStringLiteral("Tarih"), QStringLiteral("Tarih"));
    tarih.Required = true;
    auto fiyat = kalmora::ui::TGridColumn::Of(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"));
    fiyat.Required = true;
    fiyat.DisplayFormat = QStringLiteral(",0.00");
    auto oran = kalmora::ui::TGridColumn::Of(QStringLiteral("Oran"), QStringLiteral("Oran"));
    oran.ReadOnly = true;
    oran.Focusable = false;
    auto id = kalmora::ui::TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("Id"));
    id.ReadOnly = true;
    id.Visible = false;
    FFiyatlar->Columns() = {tarih, fiyat, oran, id};
    MasterGrid()->SetDataSource(FFiyatlar);
    // After the grid's required check the row is stored; a refusal is shown
    // and keeps the row in edit, as the grid keeps any refused post.
    FFiyatlar->BeforePost = [this, gerekliAlanlar = FFiyatlar->BeforePost] {
        if (gerekliAlanlar && !gerekliAlanlar())
            return false;
        const int row = FFiyatlar->EditRow();
        try {
            SatirKaydet(FFiyatlar->Value(row, fId).toInt(), FFiyatlar->Value(row, fTarih).toDateTime(),
                        FFiyatlar->Value(row, fBirimFiyat).toDouble());
            return true;
        } catch (...) {
            kalmora::ui::ShowHandlerException();
            return false;
        }
    };
    // Only an empty date cell is filled, so a date already put into the new row is kept.
    connect(FFiyatlar, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        if (aState == TDataSetState::dsInsert && FFiyatlar->EditRow() >= 0
            && FFiyatlar->Value(FFiyatlar->EditRow(), fTarih).isNull())
            FFiyatlar->SetValue(fTarih, QDateTime::currentDateTime());
    });
    connect(MasterGrid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFStokSatisFiyat::HucreDegisti);
}

TFStokSatisFiyat::~TFStokSatisFiyat()
{
    // FFiyatlar is a child of the window and outlives this class's own members, so the grid lets
    // go of it before they are destroyed.
    MasterGrid()->SetDataSource(nullptr);
}

TStok *TFStokSatisFiyat::Stok() const
{
    return FStokService->GetById(FStokID);
}

// FGosterildi is set before the load, so hiding and showing the window again does not read the
// list twice. A product that is not found leaves the grid read-only, like an official-list one.
void TFStokSatisFiyat::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] {
        const TStok *stok = Stok();
        FDuzenlenebilir = stok && !stok->IEGM();
        kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, FDuzenlenebilir,
                                                        FDuzenlenebilir, FDuzenlenebilir);
        MasterGrid()->SetDataOptions(FDuzenlenebilir, FDuzenlenebilir, FDuzenlenebilir, true);
        Yukle();
    });
}

void TFStokSatisFiyat::Yukle()
{
    QList<QVariantList> rows;
    for (const auto &f : FGecmis->SatisFiyatlari(FStokID))
        rows << QVariantList{f->Tarih, f->BirimFiyat, f->Oran, f->Id};
    FFiyatlar->Open(std::make_unique<TSatisFiyatSatirlari>(*this, std::move(rows)));
    FFiyatlar->LoadAll();
    if (FFiyatlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FFiyatlar->index(FFiyatlar->rowCount() - 1, fBirimFiyat));
    InputControlManager()->SetModified(false);
}

// Open replaces the row source, and that source may be the very object whose Delete is still
// running, so the reload waits for the event loop.
void TFStokSatisFiyat::YenidenYukle()
{
    // Not inside the model's own post or delete.
    QPointer<TFStokSatisFiyat> self(this);
    QMetaObject::invokeMethod(
        this, [self] { if (self) RunUserAction([&] { self->Yukle(); }); }, Qt::QueuedConnection);
}

// An empty price cell reads as 0 and is refused with it; 0.01 passes. aId 0 asks for the right to
// add, aId 42 for the right to change. The reload is queued last, so a refusal does not replace
// the row the user is still editing.
void TFStokSatisFiyat::SatirKaydet(int aId, const QDateTime &aTarih, double aFiyat)
{
    if (aFiyat <= 0)
        throw Exception(QStringLiteral("Girilen Fiyat Sıfırdan Büyük Olmalı!"));
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aId > 0 ? yatDuzelt : yatYeni, FiyatBolumu);
    TStokFiyatDto satir;
    satir.Id = aId;
    satir.Tarih = aTarih;
    satir.BirimFiyat = aFiyat;
    FGecmis->SatisFiyatiKaydet(Stok(), satir);
    YenidenYukle();
}

// The reload is queued first, so the list is read again even when the right check or the delete
// throws; the row source drops its row in either case.
void TFStokSatisFiyat::SatirSil(int aId)
{
    // The grid has asked "Kayıt Silinecektir! Onaylıyormusunuz?" (default No) already.
    YenidenYukle();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, FiyatBolumu);
    FGecmis->SatisFiyatiSil(Stok(), aId);
}

// Warns when the cursor leaves a cell of the row in edit for another column. With price 0, moving
// from the price to the date cell of the same row shows the message and sends the cursor back,
// queued because the current cell is still changing. A bad price left for another row is not
// stopped here; SatirKaydet refuses it. An early date on a new row is only a warning and can still
// be stored.
void TFStokSatisFiyat::HucreDegisti(const QModelIndex &aCurrent, const QModelIndex &aPrevious)
{
    const int row = FFiyatlar->EditRow();
    if (!aPrevious.isValid() || row < 0 || aPrevious.row() != row || aPrevious.column() == aCurrent.column())
        return;
    if (aPrevious.column() == fBirimFiyat && aCurrent.row() == row
        && FFiyatlar->Value(row, fBirimFiyat).toDouble() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Girilen Fiyat Sıfırdan Büyük Olmalı!"));
        QPointer<TFStokSatisFiyat> self(this);
        QMetaObject::invokeMethod(
            this, [self, aPrevious] { if (self) self->MasterGrid()->setCurrentIndex(aPrevious); }, Qt::QueuedConnection);
    } else if (aPrevious.column() == fTarih && FFiyatlar->State() == TDataSetState::dsInsert
               && FFiyatlar->Value(row, fTarih).toDateTime().date() < QDate::currentDate()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Fiyat değişme tarihi güncel tarihten küçük!"));
    }
}
