#include "stock/forms/FGunlukStokBelgesi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "stock/StokFisService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScopeGuard>
#include <utility>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;

// The lines of the day's document: a post or delete goes through the window
// to the service, which writes and saves; the grid is filled again after it.
class TGunlukSatirlar : public kalmora::ui::TMemoryRowSource {
public:
    TGunlukSatirlar(TFGunlukStokBelgesi &aForm, QList<TGridField> aFields, QList<QVariantList> aRows)
        : TMemoryRowSource(std::move(aFields), std::move(aRows)), FForm(aForm)
    {
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList values = aValues;
        const QString transientId = FForm.SatirKaydet(values);
        if (transientId.isEmpty()) // a row without a product: nothing to keep
            throw EAbort();
        values[FForm.Alan(QStringLiteral("TransientId"))] = transientId;
        FRows[aRow] = values;
        FForm.FTransientId = transientId;
        FForm.FSonKaydedilen = transientId;
        FForm.Sonra([form = QPointer<TFGunlukStokBelgesi>(&FForm), transientId] {
            if (form)
                form->Doldur(transientId);
        });
        return values;
    }
    void Delete(int aRow) override
    {
        const QString transientId = FRows.value(aRow).value(FForm.Alan(QStringLiteral("TransientId"))).toString();
        FForm.SatirSil(transientId); // a refusal keeps the row
        FRows.removeAt(aRow);
        FForm.Sonra([form = QPointer<TFGunlukStokBelgesi>(&FForm)] {
            if (form)
                form->Doldur();
        });
    }

private:
    TFGunlukStokBelgesi &FForm;
};

TFGunlukStokBelgesi::TFGunlukStokBelgesi(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), FdeTarih(new TNorvik_cxDateEdit(tsFisBilgileri())), FSatirlar(new TGridModel(this)),
      FBarkodDelegate(nullptr)
{
    FdeTarih->setObjectName(QStringLiteral("deTarih"));
    auto *etiket = new QLabel(QStringLiteral("Tarih"), tsFisBilgileri());
    etiket->setBuddy(FdeTarih);
    auto *ust = tsFisBilgileri()->layout() ? qobject_cast<QBoxLayout *>(tsFisBilgileri()->layout()) : nullptr;
    if (!ust)
        ust = new QHBoxLayout(tsFisBilgileri());
    ust->addWidget(etiket);
    ust->addWidget(FdeTarih);
    FdeTarih->setMaximumWidth(120);
    connect(FdeTarih, &QLineEdit::editingFinished, this, [this] { TarihDegisti(); });

    Button(QStringLiteral("btnNew"))->setVisible(false);
    Button(QStringLiteral("btnSelect"))->setVisible(false);
    kalmora::ui::TDevExpressGridProperties *p =
        kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, false, true);
    // Enter in a cell after the barcode's posts the line (the barcode's own
    // Enter belongs to the scan reader).
    p->OnEditKeyDown = [this](QKeyEvent *aEvent) {
        // F4 in the barcode cell: the product list, its choice entered.
        if (aEvent->key() == Qt::Key_F4 && MasterGrid()->currentIndex().column() == Alan(QStringLiteral("Barkod"))) {
            // The grid hands the cell its F4 once more: one list.
            if (std::exchange(FUrunListesi, true))
                return;
            const int row = FSatirlar->EditRow();
            Sonra([this, row] {
                const auto sifirla = qScopeGuard([this] { FUrunListesi = false; });
                const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
                if (secim && secim->Result() == FormResultCode::Ok && !secim->SelectedItems().isEmpty() &&
                    FSatirlar->EditRow() == row && row >= 0)
                    UrunSecildi(secim->SelectedItems().first());
            });
            return;
        }
        if (aEvent->key() != Qt::Key_Return && aEvent->key() != Qt::Key_Enter)
            return;
        if (MasterGrid()->currentIndex().column() == Alan(QStringLiteral("Barkod")))
            return;
        FSonKaydedilen.clear();
        // After the cell has handed its text over (the delegate does it once
        // the key has been handled).
        Sonra([this] { Sonra([this] { EnterIleKaydet(); }); });
    };
    MasterGrid()->SetDataSource(FSatirlar);

    connect(FSatirlar, &QAbstractItemModel::modelReset, this, [this] {
        const int barkod = Alan(QStringLiteral("Barkod"));
        if (barkod < 0)
            return;
        // The grid made the column's delegates again: the scan reader's goes on top.
        QAbstractItemDelegate *eski = MasterGrid()->itemDelegateForColumn(barkod);
        FBarkodDelegate = new kalmora::ui::TKarekodHucreDelegate(MasterGrid());
        MasterGrid()->setItemDelegateForColumn(barkod, FBarkodDelegate);
        if (eski)
            eski->deleteLater();
        // The code is taken once the cell has handed its text over and closed.
        connect(FBarkodDelegate, &kalmora::ui::TKarekodHucreDelegate::Okundu, this,
                [this](const QModelIndex &aIndex, const TKarekod &aKod) {
                    const int row = aIndex.row();
                    Sonra([this, row, aKod] {
                        Sonra([this, row, aKod] {
                            if (FSatirlar->EditRow() == row)
                                KodOkundu(row, aKod);
                        });
                    });
                });
    });
    connect(FSatirlar, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        if (FDolduruluyor || (aState != TDataSetState::dsInsert && aState != TDataSetState::dsEdit))
            return;
        const bool yeni = aState == TDataSetState::dsInsert;
        try {
            DuzenlemeKontrol(yeni);
        } catch (...) {
            // The edit does not start: the refusal is shown, the row as it was.
            kalmora::ui::ShowHandlerException();
            Sonra([this] {
                MasterGrid()->PostEditor();
                if (FSatirlar->IsEditing())
                    FSatirlar->Cancel();
            });
            return;
        }
        if (yeni)
            YeniSatir(FSatirlar->EditRow());
    });
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int aRow) { SatirOdaklandi(aRow); });
}

TFGunlukStokBelgesi::~TFGunlukStokBelgesi()
{
    MasterGrid()->SetDataSource(nullptr);
}

int TFGunlukStokBelgesi::Alan(const QString &aFieldName) const
{
    return FSatirlar->FindColumn(aFieldName);
}

QDate TFGunlukStokBelgesi::Tarih() const
{
    return FGosterilenTarih.isValid() ? FGosterilenTarih : QDate::currentDate();
}

void TFGunlukStokBelgesi::SetTarih(const QDate &aTarih)
{
    FdeTarih->SetDate(aTarih);
    TarihDegisti();
}

void TFGunlukStokBelgesi::TarihDegisti()
{
    const QDate tarih = FdeTarih->Date();
    if (!tarih.isValid() || tarih == FGosterilenTarih)
        return;
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    FGosterilenTarih = tarih;
    RunUserAction([this] { Yukle(); }, this);
}

void TFGunlukStokBelgesi::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    if (FAcildi)
        return;
    FAcildi = true;
    IlkAcilis();
}

void TFGunlukStokBelgesi::IlkAcilis()
{
    SetStokFisService(&Servis());
    RunUserAction(
        [this] {
            if (FLoadStokFisId > 0) {
                const QDateTime tarih = BelgeyiAc(FLoadStokFisId);
                FGosterilenTarih = tarih.date();
                FdeTarih->SetDate(tarih.date());
                QString hedef;
                for (const auto &dto : Servis().GetStokHareketleri())
                    if (dto->Id == FLoadStokHareketId)
                        hedef = dto->TransientId;
                Doldur(hedef);
            } else {
                FGosterilenTarih = QDate::currentDate();
                FdeTarih->SetDate(FGosterilenTarih);
                Yukle();
            }
        },
        this);
    MasterGrid()->setFocus();
}

void TFGunlukStokBelgesi::Yukle()
{
    GunuAc(QDateTime(Tarih(), QTime::currentTime()));
    Doldur();
    InputControlManager()->SetModified(false);
}

void TFGunlukStokBelgesi::Doldur(const QString &aTransientId)
{
    if (FSatirlar->IsEditing())
        return; // the user is on a row already: the next post fills
    FDolduruluyor = true;
    const QList<TGridColumn> sutunlar = Sutunlar();
    QList<TGridField> alanlar;
    for (const TGridColumn &c : sutunlar) {
        TGridField f{c.FieldName};
        f.ReadOnly = c.ReadOnly;
        alanlar << f;
    }
    QList<QVariantList> satirlar;
    for (const auto &dto : Servis().GetStokHareketleri()) {
        QVariantList satir = Satir(*dto);
        if (!satir.isEmpty())
            satirlar << satir;
    }
    FSatirlar->Columns() = sutunlar;
    FSatirlar->Open(std::make_unique<TGunlukSatirlar>(*this, alanlar, satirlar));
    FSatirlar->LoadAll();
    FDolduruluyor = false;
    const int tid = Alan(QStringLiteral("TransientId"));
    int row = FSatirlar->rowCount() - 1;
    for (int r = 0; r < FSatirlar->rowCount() && !aTransientId.isEmpty(); ++r)
        if (FSatirlar->Value(r, tid).toString() == aTransientId)
            row = r;
    if (row >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(row, std::max(0, Alan(QStringLiteral("Miktar")))));
    FTransientId.clear();
    SeriHareketleriniYenile();
    SatirOdaklandi(row);
    InputControlManager()->SetModified(false);
}

void TFGunlukStokBelgesi::Sonra(std::function<void()> aAction)
{
    QPointer<TFGunlukStokBelgesi> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, aAction = std::move(aAction)] {
            if (self)
                RunUserAction(aAction, self);
        },
        Qt::QueuedConnection);
}

void TFGunlukStokBelgesi::SutunaGit(const QString &aFieldName)
{
    const int column = Alan(aFieldName);
    const int row = FSatirlar->EditRow();
    if (column < 0 || row < 0)
        return;
    Sonra([this, column] {
        const int r = FSatirlar->EditRow();
        if (r < 0)
            return;
        MasterGrid()->PostEditor();
        MasterGrid()->setCurrentIndex(FSatirlar->index(r, column));
        MasterGrid()->OpenEditor();
    });
}

void TFGunlukStokBelgesi::btnDeleteClick()
{
    const int row = MasterGrid()->currentIndex().row();
    if (row < 0 || row >= FSatirlar->rowCount())
        return;
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Kayıt Silinecektir! Onaylıyormusunuz?"), mbNo))
        FSatirlar->DeleteShown(row);
}

void TFGunlukStokBelgesi::btnCancelClick()
{
    EditoruKapat();
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
}

void TFGunlukStokBelgesi::EditoruKapat()
{
    QWidget *editor = MasterGrid()->ActiveEditor();
    if (!editor)
        return;
    QMetaObject::invokeMethod(MasterGrid(), "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void TFGunlukStokBelgesi::EnterIleKaydet()
{
    // The cell's Enter may have posted the line already and the grid's own
    // Enter put it back into edit: that edit is given up.
    const int row = FSatirlar->EditRow();
    if (FSatirlar->State() == TDataSetState::dsEdit && !FSonKaydedilen.isEmpty() && row >= 0 &&
        FSatirlar->Value(row, Alan(QStringLiteral("TransientId"))).toString() == FSonKaydedilen) {
        EditoruKapat();
        FSatirlar->Cancel();
    } else if (FSatirlar->IsEditing()) {
        MasterGrid()->PostEditor();
        FSatirlar->PostShown();
    }
    FSonKaydedilen.clear();
}
