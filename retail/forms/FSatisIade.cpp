/*
 * Runs the retail sales return window, which works on one return document per customer and day.
 * Choosing a customer or date loads that day's return or starts a new one, and the line grid is
 * then filled from the document held by satisIadeService. A posted or deleted line goes from the
 * grid's row source to the window, into the document, and a queued action then saves, recalculates
 * and reloads. FIcYazim marks writes made by the code itself, so the change handlers do not take
 * them for user input. transientId carries the line to focus across a reload, which uses it up and
 * clears it. Pack rows, device and medicine notices and the bulk expiry window work on the same
 * document.
 */
#include "retail/forms/FSatisIade.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/CariBase.h"
#include "data/SatisIade.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "db/DM.h"
#include "invoice/CariBaseService.h"
#include "invoice/CariService.h"
#include "retail/PerakendeSatisService.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokTanimla.h"
#include "stock/UTSIslemleriDto.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <cmath>

using kalmora::ui::TDataSetState;
using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// The line grid's fields, in order.
enum TSatirAlani {
    // The order is shared by the name list in TIadeSatirlari and by SatirDegerleri, so a new field
    // has to be added at the same place in all three. Ranges depend on it too: fMiktar to
    // fBrutFiyat are the inputs that trigger a recalculation, and everything from fTransientId on
    // is hidden from the user.
    fBarkod, fUrunAdi, fMiktar, fBrutFiyat, fTutar, fAciklama, fTransientId, fId, fStokId, fMalFazlasi, fFiyat,
    fKdvOrani, fEczaciKari, fDepocuFiyat, fSeriBarkod, fSeriNo, fPartiNo, fMiadTarihi, fIslemTarihi
};

// The four pack fields (fSeriBarkod, fSeriNo, fPartiNo, fMiadTarihi) come out empty for a line
// read from the document. They carry scanned data only while a new line waits to be posted, so
// re-posting a stored line sends no pack with it.
QVariantList SatirDegerleri(const TStokHareketiDto &h)
{
    return {h.Barkod,   h.UrunAdi,  h.Miktar,     h.BrutFiyat,   h.Tutar,     h.Aciklama, h.TransientId,
            h.Id,       h.StokId,   h.MalFazlasi, h.Fiyat,       h.KdvOrani,  h.EczaciKari, h.DepocuFiyat,
            QString(),  QString(),  QString(),    QVariant(),    h.IslemTarihi};
}

// The return's lines, read from the document; a post or delete goes to the window.
class TIadeSatirlari : public TMemoryRowSource {
public:
    // Field names match the enum by position, since values are read and written by index.
    explicit TIadeSatirlari(TFSatisIade &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Miktar"),
                                        QStringLiteral("BrutFiyat"), QStringLiteral("Tutar"), QStringLiteral("Aciklama"),
                                        QStringLiteral("TransientId"), QStringLiteral("Id"), QStringLiteral("StokId"),
                                        QStringLiteral("MalFazlasi"), QStringLiteral("Fiyat"), QStringLiteral("KdvOrani"),
                                        QStringLiteral("EczaciKari"), QStringLiteral("DepocuFiyat"),
                                        QStringLiteral("SeriBarkod"), QStringLiteral("SeriNo"), QStringLiteral("PartiNo"),
                                        QStringLiteral("MiadTarihi"), QStringLiteral("IslemTarihi")})),
          FForm(aForm)
    {
    }
    // Rebuilds the rows from the document on each open or refresh, so the grid drops whatever the
    // document does not hold. With no document loaded the list stays empty.
    void Reopen(int aFirst) override
    {
        FRows.clear();
        if (FForm.Service().Entity())
            for (const auto &h : FForm.Service().GetStokHareketleri())
                FRows << SatirDegerleri(*h);
        TMemoryRowSource::Reopen(aFirst);
    }
    // The window stores the line first and hands back the values to show, such as the new
    // TransientId. If it throws, the base class is not reached and the row is not stored.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        return TMemoryRowSource::Post(aRow, FForm.SatirKaydet(aValues));
    }
    void CheckDelete(int) override { FForm.SatirSilYetkisi(); }
    // The document is changed before the row goes. An exception from SatirSil therefore leaves the
    // row in FRows.
    void Delete(int aRow) override
    {
        FForm.SatirSil(FRows.value(aRow).value(fTransientId).toString());
        TMemoryRowSource::Delete(aRow);
    }

private:
    // Not owned. The form's destructor closes the model while the form and its service still
    // exist.
    TFSatisIade &FForm;
};

void Bildir(const QString &aBaslik, const QString &aMetin, unsigned aRenk)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRenk;
    n.TimeOut = 3;
    Tools::Interaction().Notify(n);
}

// Sets a flag for a scope, and puts the old value back however it ends.
class TBayrak {
public:
    // Keeping the old value makes nesting work: LoadEntity sets FIcYazim, then calls
    // HareketleriYukle, which sets it again. The inner guard puts back true, and only the outer
    // one returns it to false.
    explicit TBayrak(bool &aBayrak) : FBayrak(aBayrak), FEski(aBayrak) { FBayrak = true; }
    ~TBayrak() { FBayrak = FEski; }
    // A copy would restore the flag a second time, possibly after someone else had set it.
    TBayrak(const TBayrak &) = delete;
    TBayrak &operator=(const TBayrak &) = delete;

private:
    bool &FBayrak;
    bool FEski;
};

} // namespace

// The widgets become children of the header page once they are added to its layout, so Qt deletes
// them and these pointers do not own them.
struct TFSatisIade::Ui {
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    TNorvik_cxDateEdit *deTarih = nullptr;
};

// The service has to exist before the header and buttons are built, because the customer search
// and the handlers reach it. The base class gets a plain pointer to it, while ownership stays with
// satisIadeService.
TFSatisIade::TFSatisIade(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), satisIadeService(std::make_unique<TSatisIadeService>()), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FSatisIade"));
    setWindowTitle(QStringLiteral("Satış İade"));
    SetFisTipi(sftSatisIade);
    // Both services share one object manager, so a customer found by the search field can be
    // looked up by id in SeciliCari and attached to the return.
    FCKBHareketService = std::make_unique<TCariBaseService>(satisIadeService->ObjectManager());
    // The window asks about packs that did not leave by a retail sale itself.
    satisIadeService->SkipSatisIadeException = true;
    SetStokFisService(satisIadeService.get());
    BuildHeader();
    BuildButtons();

    FSatirlar = new TGridModel(this);
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, true, true);
    BarkodOkuyucusu();
    // Runs after each model reset in case the barcode column has another delegate by then. The
    // call returns at once when the reader is still in place.
    connect(FSatirlar, &QAbstractItemModel::modelReset, this, [this] { BarkodOkuyucusu(); });
    // A changed quantity or price recomputes the line being edited.
    connect(FSatirlar, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &aFrom, const QModelIndex &aTo) {
        // SatiriHesapla writes the total back into the same row and so raises this signal again.
        // FIcYazim breaks that loop.
        if (FIcYazim || !FSatirlar->IsEditing() || aFrom.row() != FSatirlar->EditRow())
            return;
        // Tests whether the changed column range overlaps fMiktar (2) to fBrutFiyat (3). A change
        // of columns 0 to 2 passes, as 0 <= 3 and 2 >= 2, while a change of column 4 alone fails
        // on 4 <= 3.
        if (aFrom.column() <= fBrutFiyat && aTo.column() >= fMiktar)
            RunUserAction([this] { SatiriHesapla(FSatirlar->EditRow()); });
    });
    // A new line starts with the operation date now and quantity 1.
    connect(FSatirlar, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        // Setting the defaults must not count as editing, hence the guard two lines down. UruneAl
        // relies on this order: Append brings the defaults first, and the product's values then
        // overwrite them.
        if (aState != TDataSetState::dsInsert || FIcYazim)
            return;
        const TBayrak icYazim(FIcYazim);
        FSatirlar->SetValue(fIslemTarihi, QDateTime::currentDateTime());
        FSatirlar->SetValue(fMiktar, 1);
        for (int alan : {int(fBrutFiyat), int(fFiyat), int(fMalFazlasi), int(fKdvOrani), int(fEczaciKari), int(fTutar)})
            FSatirlar->SetValue(alan, 0);
    });
    // Typed serial rows are saved into the return at once.
    connect(SeriHareketleri(), &TGridModel::StateChanged, this, [this](TDataSetState aState) {
        // Compares the previous state with the new one to catch the moment an edit ends, for
        // example dsInsert followed by a browsing state. FSeriDuzenleme is updated even during the
        // code's own writes, otherwise the next comparison would start from a stale state.
        const bool duzenleme = aState == TDataSetState::dsEdit || aState == TDataSetState::dsInsert;
        const bool bitti = FSeriDuzenleme && !duzenleme;
        FSeriDuzenleme = duzenleme;
        // Queued, because the save reloads the grids and the serial model is still in the middle
        // of its state change here.
        if (bitti && !FIcYazim)
            QTimer::singleShot(0, this, [this] { RunUserAction([this] { SeriKaydetVeYukle(); }); });
    });
}

// FSatirlar is a child object of the window, and Qt deletes children after the window's own
// members are gone. Its row source reads through the form, so the grids are detached and the model
// closed here, while the service is still alive.
TFSatisIade::~TFSatisIade()
{
    MasterGrid()->SetDataSource(nullptr);
    SeriGrid()->SetDataSource(nullptr);
    if (FSatirlar)
        FSatirlar->Close();
    satisIadeService->FreeUnAttachedObjects();
}

void TFSatisIade::BuildHeader()
{
    auto *form = new QFormLayout(tsFisBilgileri());
    ui->sbeCari = new TNorvik_cxSearchButtonEdit;
    ui->sbeCari->setObjectName(QStringLiteral("sbeCari"));
    ui->sbeCari->SetAskForNewEntity(true);
    ui->sbeCari->SetProvider(std::make_shared<THastaCariDoktorKurumSearchButtonProvider>(
        csgHasta, *FCKBHareketService, &FCKBHareketService->HastaService(), &FCKBHareketService->CariService(),
        &FCKBHareketService->DoktorService(), &FCKBHareketService->KurumService()));
    if (ui->sbeCari->ButtonCount() > 0 && ui->sbeCari->ButtonKind(0) == TNorvik_cxSearchButtonEdit::bkEllipsis)
        ui->sbeCari->Button(0)->setVisible(false);
    form->addRow(QStringLiteral("Cari Kart"), ui->sbeCari);
    // CariGoster fills this field under FIcYazim, so showing a loaded return's customer does not
    // look up a document again. An id of 0 or less is ignored, and the current customer and
    // document stay as they are.
    connect(ui->sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        if (FIcYazim || ui->sbeCari->CurrentItemId() <= 0)
            return;
        FCariId = ui->sbeCari->CurrentItemId();
        RunUserAction([this] { BelgeSec(true); });
    });
    ui->deTarih = new TNorvik_cxDateEdit;
    ui->deTarih->setObjectName(QStringLiteral("deTarih"));
    form->addRow(QStringLiteral("Tarih"), ui->deTarih);
    // The signal can also come when the field is left without a change. Comparing with FTarih, the
    // day of the document on screen, keeps that from reloading the return.
    connect(ui->deTarih, &QLineEdit::editingFinished, this, [this] {
        if (FIcYazim || !ui->deTarih->Date().isValid() || ui->deTarih->Date() == FTarih || !SeciliCari())
            return;
        RunUserAction([this] { BelgeSec(false); });
    });
}

void TFSatisIade::BuildButtons()
{
    // These inherited actions have no place in this window. Their shortcuts are cleared as well,
    // which leaves the keys free for other actions.
    for (const char *ad : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelectAll", "btnSelectNone", "btnItsIptal",
                           "btnDetail", "btnSeriGecici", "btnSeriLocal"})
        if (QAction *a = Button(QString::fromLatin1(ad))) {
            a->setVisible(false);
            a->setShortcut({});
        }
    Button(QStringLiteral("btnSelect"))->setText(QStringLiteral("Seçim"));
    // Adds a button whose work runs through RunUserAction. The function is moved into the
    // connection, so it lives as long as the connection does.
    const auto buton = [this](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), aBaslik);
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
        return a;
    };
    // Qt moves an action that is added again to the end of the widget's list.
    if (QAction *onay = Button(QStringLiteral("btnItsOnay")))
        BarManager()->addAction(onay);
    buton("btnUtsBildir", QStringLiteral("Üts Bildir"), [this] { UtsBildir(false); });
    buton("btnUtsIptalBildir", QStringLiteral("Üts İptal Bildir"), [this] { UtsBildir(true); });
    // The serial bar's "Yeni", "Sil" and "Miad Girişi" act on the return.
    const std::pair<const char *, void (TFSatisIade::*)()> seri[] = {
        {"btnSeriNew", &TFSatisIade::SeriEkle}, {"btnSeriDelete", &TFSatisIade::SeriSil},
        {"btnSeriMiad", &TFSatisIade::MiadGirisi}};
    for (const auto &[ad, is] : seri) {
        QAction *a = Button(QString::fromLatin1(ad));
        // Drops handlers connected earlier with this window as the receiver. Without this, such a
        // handler would run on the same click in addition to the one connected next.
        disconnect(a, nullptr, this, nullptr);
        // The init-capture is needed because C++17 does not allow a structured binding to be
        // captured directly.
        connect(a, &QAction::triggered, this, [this, is = is] { RunUserAction([this, is] { (this->*is)(); }); });
    }
    // The barcode cell's list: F4 picks a product.
    QAction *urunSec = AddButton(QStringLiteral("btnUrunSec"), QStringLiteral("Ürün Listesi"), false);
    urunSec->setShortcut(QKeySequence(Qt::Key_F4));
    // Together with addAction on the window, this makes F4 work while the focus is in the window
    // or in one of its child widgets, including an open cell editor.
    urunSec->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    popOzel()->addAction(urunSec);
    addAction(urunSec);
    connect(urunSec, &QAction::triggered, this, [this] { RunUserAction([this] { UrunSec(); }); });
    // Insert in the serial grid runs "Yeni".
    SeriGrid()->installEventFilter(this);
}

// Puts the barcode-reading delegate on the barcode column. It may be called any number of times,
// as the constructor, the model reset and HareketleriYukle do.
void TFSatisIade::BarkodOkuyucusu()
{
    if (qobject_cast<kalmora::ui::TKarekodHucreDelegate *>(MasterGrid()->itemDelegateForColumn(fBarkod)))
        return;
    auto *okuyucu = new kalmora::ui::TKarekodHucreDelegate(MasterGrid());
    // A Qt view does not own the delegate set for a column, so the replaced one has to be disposed
    // of here. deleteLater lets an event that is still using it finish first.
    if (QAbstractItemDelegate *eski = MasterGrid()->itemDelegateForColumn(fBarkod))
        eski->deleteLater();
    MasterGrid()->setItemDelegateForColumn(fBarkod, okuyucu);
    connect(okuyucu, &kalmora::ui::TKarekodHucreDelegate::Okundu, this,
            [this](const QModelIndex &aIndex, const TKarekod &aKod) {
                // The row is kept as a plain number because a QModelIndex is not meant to be held
                // until a queued call runs. The row may be gone by then, so KodOkundu checks it
                // before moving to it.
                const int satir = aIndex.row();
                QPointer<TFSatisIade> self(this);
                // After the cell editor has given its text back.
                QMetaObject::invokeMethod(
                    this, [self, satir, aKod] { if (self) RunUserAction([&] { self->KodOkundu(satir, aKod); }); },
                    Qt::QueuedConnection);
            });
}

void TFSatisIade::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    // Qt sends a show event each time the window is shown again. The steps below run once, or a
    // later show could replace the document being worked on.
    if (FGosterildi)
        return;
    FGosterildi = true;
    const bool uts = TDM::IsUtsReadyToUse();
    Button(QStringLiteral("btnUtsBildir"))->setVisible(uts);
    Button(QStringLiteral("btnUtsIptalBildir"))->setVisible(uts);
    // Serial rows come from the picker or are typed after "Yeni".
    if (auto *p = kalmora::ui::TDevExpressGridProperties::GetGridProperties(SeriGrid()))
        p->InsertOnEnter = false;
    // A return opened through LoadEntity before the window was shown has a positive id and is
    // kept. Otherwise the window starts with today and the default retail customer.
    if (!satisIadeService->Entity() || satisIadeService->Entity()->Id() <= 0) {
        RunUserAction([this] {
            {
                // Without the guard, filling in the customer would already open a document through
                // the Changed handler. The scope ends before BelgeSec, which then opens it once.
                const TBayrak icYazim(FIcYazim);
                ui->deTarih->SetDate(QDate::currentDate());
                if (TCari *perakende = FCKBHareketService->CariService().GetPerakendeCari())
                    CariGoster(perakende);
            }
            // With no customer there is no document to choose. The grid is still opened, empty, so
            // that its columns exist.
            if (SeciliCari())
                BelgeSec(true);
            else
                HareketleriYukle();
        });
    }
}

bool TFSatisIade::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Esc on the new line the grid opened when it took the focus (nothing
    // typed into it) closes the window, as Esc on an empty window does.
    if (aEvent->type() == QEvent::KeyPress && aEvent->spontaneous()
        && static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Escape
        && FSatirlar->State() == kalmora::ui::TDataSetState::dsInsert && FSatirlar->EditRow() >= 0
        && FSatirlar->Value(FSatirlar->EditRow(), fStokId).toInt() == 0
        && FSatirlar->Value(FSatirlar->EditRow(), fBarkod).toString().isEmpty()
        && (QApplication::focusWidget() == MasterGrid() || MasterGrid()->isAncestorOf(QApplication::focusWidget()))) {
        // Text typed into the open cell editor has not reached the model yet, so an empty barcode
        // value in the row is not proof enough. If the editor holds text, Esc goes on to the
        // normal handling.
        QWidget *editor = MasterGrid()->ActiveEditor();
        auto *metin = qobject_cast<QLineEdit *>(editor);
        if (!metin && editor)
            metin = editor->findChild<QLineEdit *>();
        if (!metin || metin->text().isEmpty()) {
            // The empty line is cancelled before the window closes, so it is no longer being
            // edited at that point.
            FSatirlar->Cancel();
            CloseWindow();
            return true;
        }
    }
    if (aWatched == SeriGrid() && aEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Insert) {
        RunUserAction([this] { SeriEkle(); });
        return true;
    }
    return TFRepoStokHareket::eventFilter(aWatched, aEvent);
}

// Looks the customer up by id on each call instead of keeping a pointer. Gives null when no
// customer is chosen, and callers test for that.
TCariBase *TFSatisIade::SeciliCari() const
{
    return FCariId > 0 ? satisIadeService->ObjectManager().Find<TCariBase>(FCariId) : nullptr;
}

// Shows the customer without starting the document search behind the field. A null customer sets
// the id to 0, which SeciliCari answers with null.
void TFSatisIade::CariGoster(TCariBase *aCari)
{
    const TBayrak icYazim(FIcYazim);
    if (aCari) {
        ui->sbeCari->ShowItemId(aCari->Id());
        // The search field may have no text for this id; the customer's name is then written in
        // directly.
        if (ui->sbeCari->CurrentItemText().isEmpty())
            ui->sbeCari->setEditText(TPerakendeSatisService::CariAdi(aCari));
    }
    FCariId = aCari ? aCari->Id() : 0;
}

// Combines the chosen day with a time. A return stamped 09:15 keeps 09:15 when saved again on the
// same day; if another day is chosen at 16:40, the result is that day at 16:40. An invalid date
// field counts as today.
QDateTime TFSatisIade::BelgeTarihi() const
{
    const QDate gun = ui->deTarih->Date().isValid() ? ui->deTarih->Date() : QDate::currentDate();
    const TSatisIade *fis = satisIadeService->Entity();
    if (fis && fis->Tarih().date() == gun)
        return fis->Tarih();
    return QDateTime(gun, QTime::currentTime());
}

// Switches the window to the return of the chosen customer and day, keeping the rule of one return
// for each pair. A new return exists in memory until BelgeyiKaydet saves it. With no customer,
// nothing changes.
void TFSatisIade::BelgeSec(bool aCariDegisti)
{
    TCariBase *cari = SeciliCari();
    if (!cari)
        return;
    const QDate gun = ui->deTarih->Date().isValid() ? ui->deTarih->Date() : QDate::currentDate();
    FCariId = cari->Id();
    FTarih = gun;
    // The lookup gets midnight of the day, whereas a new return is stamped with the current time.
    if (TSatisIade *mevcut = satisIadeService->GetSatisIadeByCariAndTarih(cari->Id(), QDateTime(gun, QTime(0, 0)))) {
        satisIadeService->Load(mevcut->Id());
    } else {
        satisIadeService->New();
        satisIadeService->Entity()->SetTarih(QDateTime(gun, QTime::currentTime()));
        satisIadeService->Entity()->SetCari(satisIadeService->ObjectManager().Find<TCariBase>(cari->Id()));
    }
    // The remembered line belongs to the previous document. Once it is cleared, the reload focuses
    // the first line.
    transientId.clear();
    HareketleriYukle();
    // Filling the window is not a change by the user, so the document starts out as unmodified.
    InputControlManager()->SetModified(false);
    if (aCariDegisti) {
        // The focus moves after the search field has finished its own event handling. The guarded
        // pointer covers a grid that is gone by then.
        QPointer<TNorvik_cxGrid> grid(MasterGrid());
        QTimer::singleShot(0, this, [grid] { if (grid) grid->setFocus(); });
    }
}

// Shows a stored return by id and brings the date, the customer and FTarih in line with it. An id
// that yields no stored return raises an exception before any field is touched.
void TFSatisIade::LoadEntity(int aId)
{
    satisIadeService->Load(aId);
    TSatisIade *fis = satisIadeService->Entity();
    if (!fis || fis->Id() <= 0)
        throw Exception(QStringLiteral("Satış iadesi bulunamadı"));
    // Setting the date and customer with the handlers active would make BelgeSec choose a document
    // in the middle of this load.
    const TBayrak icYazim(FIcYazim);
    ui->deTarih->SetDate(fis->Tarih().date());
    CariGoster(fis->Cari());
    FTarih = fis->Tarih().date();
    transientId.clear();
    HareketleriYukle();
    InputControlManager()->SetModified(false);
}

// Refills the line grid from the document and then the pack grid for the focused line. The guard
// covers the whole reload, so state changes raised by the model do not start recalculations or
// saves.
void TFSatisIade::HareketleriYukle()
{
    const TBayrak icYazim(FIcYazim);
    if (!FSatirlar->Active())
        FSatirlar->Open(std::make_unique<TIadeSatirlari>(*this));
    else
        FSatirlar->Refresh();
    static const std::pair<int, const char *> basliklar[] = {
        {fBarkod, "Barkod"}, {fUrunAdi, "Ürün Adı"}, {fMiktar, "Miktar"},
        {fBrutFiyat, "Fiyat"}, {fTutar, "Tutar"}, {fAciklama, "Açıklama"}};
    for (const auto &[alan, baslik] : basliklar)
        FSatirlar->Column(alan).Caption = QString::fromUtf8(baslik);
    // Hides the 13 internal fields, 6 to 18. They stay in the model because SatirKaydet and
    // SatiriHesapla read them from the row.
    for (int alan = fTransientId; alan <= fIslemTarihi; ++alan)
        FSatirlar->Column(alan).Visible = false;
    // The name comes from the product and the total from SatiriHesapla, so typing in either would
    // have no lasting effect.
    for (int alan : {int(fUrunAdi), int(fTutar)}) {
        FSatirlar->Column(alan).ReadOnly = true;
        FSatirlar->Column(alan).Focusable = false;
    }
    FSatirlar->Column(fMiktar).DisplayFormat = QStringLiteral(",0");
    FSatirlar->Column(fMiktar).Summary = kalmora::ui::TSummaryKind::skSum;
    FSatirlar->Column(fBrutFiyat).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(fTutar).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(fTutar).Summary = kalmora::ui::TSummaryKind::skSum;
    MasterGrid()->ApplyColumnProperties();
    BarkodOkuyucusu();
    // Starts from the first line, or -1 for an empty grid. The remembered line replaces it if it
    // is found, so a line that has vanished falls back to the first.
    int satir = FSatirlar->rowCount() > 0 ? 0 : -1;
    if (!transientId.isEmpty())
        for (int r = 0; r < FSatirlar->rowCount(); ++r)
            if (FSatirlar->Value(r, fTransientId).toString() == transientId)
                satir = r;
    if (satir >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fMiktar));
    transientId.clear();
    // The pack grid belongs to the focused line, so it is refreshed after the current row has been
    // set.
    SeriHareketleriniYenile();
}

// Checks the action against the return's own date, or the current time if there is none. Callers
// continue as soon as this returns, so a refusal has to reach them as an exception.
void TFSatisIade::Yetki(TYetkiAksiyonTipi aAksiyon) const
{
    const TSatisIade *fis = satisIadeService->Entity();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum(),
                                                             fis ? fis->Tarih() : QDateTime::currentDateTime());
}

// Copies the customer and date from the window into the document and saves it. If no customer is
// selected, the document keeps the one it has. The modified mark is dropped only after the save
// has succeeded.
void TFSatisIade::BelgeyiKaydet()
{
    TSatisIade *fis = satisIadeService->Entity();
    if (!fis)
        return;
    if (TCariBase *cari = SeciliCari())
        fis->SetCari(satisIadeService->ObjectManager().Find<TCariBase>(cari->Id()));
    fis->SetTarih(BelgeTarihi());
    try {
        satisIadeService->Save();
    } catch (const ESatisIadeGunuDolu &e) {
        // Another workstation saved the day's return first: work on that one.
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        // The exception carries the id of the return that already fills this day. EAbort then
        // stops the caller, so that steps meant for the old document, such as FisiHesapla in
        // KaydetVeYukle, do not run on the newly loaded one.
        LoadEntity(e.SatisIadeId);
        throw EAbort();
    }
    InputControlManager()->SetModified(false);
}

// The usual end of a line change: save, recalculate, reload. On failure the grid is reloaded as
// well, so it shows what the document holds, and the error goes on to the caller.
void TFSatisIade::KaydetVeYukle()
{
    try {
        BelgeyiKaydet();
        satisIadeService->FisiHesapla(false);
    } catch (...) {
        HareketleriYukle();
        throw;
    }
    HareketleriYukle();
}

// Saves after a typed pack row without recalculating the document. The focused line is read first,
// because the reload moves the focus to the first line unless transientId names another.
void TFSatisIade::SeriKaydetVeYukle()
{
    const QString satir = FocusedLineTransientId();
    BelgeyiKaydet();
    transientId = satir;
    HareketleriYukle();
}

// Answers whether a pack may be returned. The service accepts it, refuses it with a message, or
// leaves the choice to the user; only in that last case does the answer come from a question.
bool TFSatisIade::SeriKabul(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi)
{
    const TIadeSeriDenetimi d = satisIadeService->IadeSerisiniDenetle(aStokId, aSeriNo, aMiadTarihi);
    switch (d.Karar) {
    case TIadeSeriKarari::Kabul:
        return true;
    case TIadeSeriKarari::Red:
        Tools::MessageDialog(QStringLiteral("Uyarı"), d.Mesaj);
        return false;
    case TIadeSeriKarari::Sor:
        break;
    }
    return Tools::ConfirmationDialog(QStringLiteral("Uyarı"), d.Mesaj + QStringLiteral("\r\n") + TSatisIadeService::IadeSorusu(),
                                     mbNo);
}

// Turns a scanned code into a return line. A known product goes straight to UruneAl, an unknown
// one is first defined or picked by the user. It runs after the cell editor has closed.
void TFSatisIade::KodOkundu(int aRow, const TKarekod &aKod)
{
    if (aKod.Barkod.isEmpty() || !satisIadeService->Entity())
        return;
    TStok *stok = satisIadeService->FindStokByBarkod(aKod.Barkod);
    TKarekod kod = aKod;
    if (!stok) {
        // Shows the scanned code in the line while the product window is open. The guard keeps
        // this from counting as a user's edit.
        if (FSatirlar->IsEditing()) {
            const TBayrak icYazim(FIcYazim);
            FSatirlar->SetValue(fBarkod, aKod.Barkod);
        }
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), aKod.Barkod}, yeni);
        // The product may have been created a moment ago in the definition window, so it is read
        // afresh.
        stok = id > 0 ? satisIadeService->FindStokByIdRefreshed(id) : nullptr;
        if (!stok) {
            MasterGrid()->setFocus();
            // The user gave up on the product: the focus returns to the barcode cell for another
            // scan, provided the row still exists.
            if (aRow >= 0 && aRow < FSatirlar->rowCount())
                MasterGrid()->setCurrentIndex(FSatirlar->index(aRow, fBarkod));
            return;
        }
        if (!yeni)
            kod = {}; // a product picked from the list: no pack data
    }
    UruneAl(aRow, stok, kod);
}

void TFSatisIade::UrunSec()
{
    if (!satisIadeService->Entity())
        return;
    const std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this, {});
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    TStok *stok = satisIadeService->FindStokByIdRefreshed(secim->SelectedItems().first());
    if (!stok)
        return;
    // There is no pack data, so UruneAl fills an editable line. With no current row the index is
    // -1, which matches no line being edited, and a new one is appended.
    UruneAl(MasterGrid()->currentIndex().row(), stok, {});
}

// Adds a product to the return in one of two ways. With a serial number and a price, the line is
// stored and saved at once; otherwise an editable line is filled and SatirKaydet stores it when it
// is posted. Pack data of an unpriced scan waits in the hidden fields until then.
void TFSatisIade::UruneAl(int aRow, TStok *aStok, const TKarekod &aKod)
{
    const double fiyat = satisIadeService->GetFiyat(aStok, sfytSatis, QDateTime::currentDateTime());
    double kar = 0, karTutari = 0;
    TStokFisHesaplama::GetKarOraniForFiyat(satisIadeService->StokService(), aStok->StokTipi(), fiyat, aStok->KarOrani(),
                                           aStok->KdvOrani(), kar, karTutari);
    // A missing expiry date stays an invalid QDateTime, so later checks can tell it from a real
    // one.
    const QDateTime miad = aKod.MiadTarihi.isValid() ? QDateTime(aKod.MiadTarihi, QTime(0, 0)) : QDateTime();
    // A price of 0 means the user still has to type one, so even a scanned pack takes this path.
    if (aKod.SeriNo.isEmpty() || fiyat == 0) {
        // Into the line being entered; it is stored when the user leaves it.
        const bool kendiSatiri = FSatirlar->IsEditing() && FSatirlar->EditRow() == aRow
            && FSatirlar->Value(aRow, fTransientId).toString().isEmpty();
        // The current line is reused only if it is the scanned row and has no TransientId, meaning
        // it is not in the document yet. Any other line being edited is cancelled and a new one
        // appended, so a stored line is not overwritten with another product.
        if (!kendiSatiri) {
            if (FSatirlar->IsEditing())
                FSatirlar->Cancel();
            Yetki(yatYeni);
            aRow = FSatirlar->Append();
        }
        // Keeps the change handler from recalculating on each value. SatiriHesapla runs once,
        // after all its inputs are in place.
        const TBayrak icYazim(FIcYazim);
        FSatirlar->SetValue(fStokId, aStok->Id());
        // The line shows the product's main barcode. The code that was scanned is kept in
        // fSeriBarkod for the pack.
        FSatirlar->SetValue(fBarkod, aStok->Barkod1());
        FSatirlar->SetValue(fUrunAdi, aStok->UrunAdi());
        FSatirlar->SetValue(fMiktar, 1);
        FSatirlar->SetValue(fKdvOrani, aStok->KdvOrani());
        FSatirlar->SetValue(fFiyat, 0);
        FSatirlar->SetValue(fBrutFiyat, fiyat);
        FSatirlar->SetValue(fSeriBarkod, aKod.Barkod);
        FSatirlar->SetValue(fSeriNo, aKod.SeriNo);
        FSatirlar->SetValue(fPartiNo, aKod.PartiNo);
        FSatirlar->SetValue(fMiadTarihi, miad);
        FSatirlar->SetValue(fEczaciKari, kar);
        // For stIlac the price is used as the sale price directly; for other product types it is
        // first worked out from the gross price, VAT rate and margin. The margin is then taken off
        // to get fDepocuFiyat.
        const double satis = aStok->StokTipi() == stIlac
            ? fiyat
            : Tools::BrutFiyattanSatisFiyatHesapla(aStok->StokTipi(), fiyat, aStok->KdvOrani(), kar);
        FSatirlar->SetValue(fDepocuFiyat, Tools::DecreasePercent(satis, kar));
        SatiriHesapla(aRow);
        MasterGrid()->setCurrentIndex(FSatirlar->index(aRow, fMiktar));
        return;
    }
    // A pack with its price: a line of its own at once.
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    // Asked before the document is touched, so a refused pack leaves nothing behind. On the other
    // path SatirKaydet makes the same check.
    if (!SeriKabul(aStok->Id(), aKod.SeriNo, miad))
        return;
    Yetki(yatYeni);
    TStokHareketiDto dto;
    dto.FisTipi = sftSatisIade;
    dto.HareketTipi = shrtGiris;
    dto.StokId = aStok->Id();
    dto.StokTipi = aStok->StokTipi();
    // A serial number stands for a single pack, so the quantity is 1.
    dto.Miktar = 1;
    dto.BrutFiyat = fiyat;
    dto.KdvOrani = aStok->KdvOrani();
    dto.EczaciKari = kar;
    dto.IslemTarihi = QDateTime::currentDateTime();
    try {
        satisIadeService->AddUpdateStokHareketi(dto, aKod.Barkod, aKod.SeriNo, aKod.PartiNo, miad, false, 0, false);
    } catch (...) {
        // The document may hold part of it: the grid shows what it holds.
        HareketleriYukle();
        throw;
    }
    transientId = dto.TransientId;
    // Copied because the reload inside KaydetVeYukle clears the member, and the id is needed again
    // to find the row.
    const QString satir = transientId;
    KaydetVeYukle();
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (FSatirlar->Value(r, fTransientId).toString() == satir)
            MasterGrid()->setCurrentIndex(FSatirlar->index(r, fMiktar));
    MasterGrid()->setFocus();
}

// Recalculates a row from its inputs and writes back just the total and fDepocuFiyat. A row that
// is being edited stays in edit mode; another row is opened, changed and posted, but only if no
// other edit is in progress.
void TFSatisIade::SatiriHesapla(int aRow)
{
    if (aRow < 0 || aRow >= FSatirlar->rowCount())
        return;
    TStokHareketiDto dto;
    dto.FisTipi = sftSatisIade;
    dto.HareketTipi = shrtGiris;
    dto.Miktar = FSatirlar->Value(aRow, fMiktar).toDouble();
    dto.MalFazlasi = FSatirlar->Value(aRow, fMalFazlasi).toDouble();
    dto.Fiyat = FSatirlar->Value(aRow, fFiyat).toDouble();
    dto.BrutFiyat = FSatirlar->Value(aRow, fBrutFiyat).toDouble();
    dto.DepocuFiyat = FSatirlar->Value(aRow, fDepocuFiyat).toDouble();
    dto.KdvOrani = FSatirlar->Value(aRow, fKdvOrani).toDouble();
    dto.EczaciKari = FSatirlar->Value(aRow, fEczaciKari).toDouble();
    dto.IslemTarihi = FSatirlar->Value(aRow, fIslemTarihi).toDateTime();
    dto.TransientId = FSatirlar->Value(aRow, fTransientId).toString();
    TStokFisHesaplama::SatirHesapla(dto, false, satisIadeService->TutarMudahaleEdilsin);
    const bool duzenleniyor = FSatirlar->IsEditing() && FSatirlar->EditRow() == aRow;
    if (!duzenleniyor && FSatirlar->IsEditing())
        return;
    {
        // The scope ends before Post. With the flag back at its earlier value, a post outside the
        // code's own writes passes through SatirKaydet and reaches the document.
        const TBayrak icYazim(FIcYazim);
        if (!duzenleniyor)
            FSatirlar->Edit(aRow);
        FSatirlar->SetValue(fTutar, dto.Tutar);
        FSatirlar->SetValue(fDepocuFiyat, dto.DepocuFiyat);
    }
    if (!duzenleniyor)
        FSatirlar->Post();
}

// Checks a posted line, writes it into the document and returns the values the grid should show.
// Saving is left to a queued action. Exceptions refuse the post; EAbort is used where the user
// needs no further message.
QVariantList TFSatisIade::SatirKaydet(const QVariantList &aYeni)
{
    // A post made by the code itself, as during a reload, is stored in the grid as it is and does
    // not touch the document.
    if (FIcYazim)
        return aYeni;
    const int stokId = aYeni.value(fStokId).toInt();
    if (stokId <= 0)
        throw EAbort(); // a line without a product is not stored
    QString id = aYeni.value(fTransientId).toString();
    const bool yeni = id.isEmpty();
    // A line that is in the document but not yet in the database has Id 0 and still counts as new.
    // With a TransientId and Id 0 the check is yatYeni; with Id 57 it is yatDuzelt.
    Yetki(yeni || aYeni.value(fId).toInt() <= 0 ? yatYeni : yatDuzelt);
    const double miktar = aYeni.value(fMiktar).toDouble();
    if (miktar == 0)
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    const QString seriNo = aYeni.value(fSeriNo).toString();
    const QDateTime miad = aYeni.value(fMiadTarihi).toDateTime();
    // Only a new line brings pack data. If the pack is refused, the line is cancelled from the
    // event loop, because the model is still inside its post here; EAbort ends that post.
    if (yeni && !seriNo.isEmpty() && !SeriKabul(stokId, seriNo, miad)) {
        QTimer::singleShot(0, this, [this] {
            if (FSatirlar->State() == TDataSetState::dsInsert)
                FSatirlar->Cancel();
        });
        throw EAbort();
    }
    // An existing line starts from its stored data, so values the grid does not carry survive the
    // update. The row's values are then laid over it.
    TStokHareketiDto dto;
    if (!yeni)
        for (const auto &h : satisIadeService->GetStokHareketleri())
            if (h->TransientId == id)
                dto = *h;
    dto.FisTipi = sftSatisIade;
    dto.HareketTipi = shrtGiris;
    dto.StokId = stokId;
    if (TStok *stok = satisIadeService->FindStokById(stokId))
        dto.StokTipi = stok->StokTipi();
    dto.Miktar = miktar;
    dto.MalFazlasi = aYeni.value(fMalFazlasi).toDouble();
    dto.BrutFiyat = aYeni.value(fBrutFiyat).toDouble();
    dto.DepocuFiyat = aYeni.value(fDepocuFiyat).toDouble();
    dto.KdvOrani = aYeni.value(fKdvOrani).toDouble();
    dto.EczaciKari = aYeni.value(fEczaciKari).toDouble();
    dto.Aciklama = aYeni.value(fAciklama).toString();
    if (yeni) {
        dto.Fiyat = 0;
        dto.IslemTarihi = aYeni.value(fIslemTarihi).toDateTime().isValid() ? aYeni.value(fIslemTarihi).toDateTime()
                                                                             : QDateTime::currentDateTime();
    }
    TStokHareket *satir = yeni ? nullptr : satisIadeService->FindStokHareketByTransientId(id);
    // Compares the full quantity with the packs the line already holds, before anything is
    // changed. Quantity 3 plus 1 extra on a line with 2 packs is checked as 4 against 2; a new
    // line has 0 packs.
    StokSeriMiktarKontrol(dto.Miktar + dto.MalFazlasi, satir ? double(satir->SeriMiadHareketleri().Items().size()) : 0.0);
    satisIadeService->AddUpdateStokHareketi(dto, aYeni.value(fSeriBarkod).toString(), seriNo,
                                            aYeni.value(fPartiNo).toString(), miad, false, 0, false);
    // For a new line the service fills in the TransientId. It links the grid row to the document's
    // line from here on.
    id = dto.TransientId;
    transientId = id;
    QPointer<TFSatisIade> self(this);
    // KaydetVeYukle refreshes the model that is posting right now, so it has to wait until the
    // post is done. The id is set again inside, since another reload may have cleared it in
    // between.
    QTimer::singleShot(0, this, [self, id] {
        if (!self)
            return;
        RunUserAction([self, id] {
            self->transientId = id;
            self->KaydetVeYukle();
        });
    });
    // Returns the line as the document holds it, including calculated values and the new
    // TransientId.
    for (const auto &h : satisIadeService->GetStokHareketleri())
        if (h->TransientId == id)
            return SatirDegerleri(*h);
    return aYeni;
}

void TFSatisIade::SatirSilYetkisi() const
{
    Yetki(yatSil);
}

// Removes a line from the document on behalf of the row source. Returning normally lets the row
// go; throwing keeps it. The save follows from the event loop, after the grid has finished its
// delete.
void TFSatisIade::SatirSil(const QString &aTransientId)
{
    SatirSilYetkisi();
    try {
        satisIadeService->DeleteStokHareketiByTransientId(aTransientId);
    } catch (const ESeriAlreadyOutOfStock &e) {
        // A pack of the line left the stock again: the line stays.
        QTimer::singleShot(0, this, [this, aTransientId] {
            transientId = aTransientId;
            HareketleriYukle();
        });
        Tools::HareketinYeriniGoster(e);
        throw EAbort();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // Other refusals of the removal are passed over.
    }
    // The reload also brings the grid back in line with the document if the removal was refused in
    // a way that was passed over.
    QTimer::singleShot(0, this, [this] { RunUserAction([this] { KaydetVeYukle(); }); });
}

// Runs the checks for a typed pack row. The pack being entered is not in the line yet, so 1 is
// added: quantity 2 plus 1 extra with 2 packs present is checked as 3 against 3. An edited row
// adds no pack and needs only the permission.
void TFSatisIade::SeriSatiriKontrol(const QString &, const QString &)
{
    const bool yeni = SeriHareketleri()->State() == TDataSetState::dsInsert;
    Yetki(yeni ? yatYeni : yatDuzelt);
    if (!yeni)
        return;
    const QString tid = FocusedLineTransientId();
    TStokHareket *satir = tid.isEmpty() ? nullptr : satisIadeService->FindStokHareketByTransientId(tid);
    if (satir)
        StokSeriMiktarKontrol(satir->Miktar() + satir->MalFazlasi(), double(satir->SeriMiadHareketleri().Items().size() + 1));
}

// Adds packs to the focused line, through the picker if one is registered and otherwise by typing.
// Picked packs are saved together at the end; a typed row is saved by the serial grid's state
// handler.
void TFSatisIade::SeriEkle()
{
    const QString tid = FocusedLineTransientId();
    TStokHareket *satir = tid.isEmpty() ? nullptr : satisIadeService->FindStokHareketByTransientId(tid);
    if (!satir || !satir->Stok())
        return;
    Yetki(yatYeni);
    const QList<TSeriMiadHareket *> mevcut = satir->SeriMiadHareketleri().Items();
    // Room for one more pack is required. With quantity 2 and 1 pack, 2 >= 2 goes on; with 2
    // packs, 2 >= 3 fails and nothing opens.
    if (!(satir->Miktar() + satir->MalFazlasi() >= double(mevcut.size() + 1)))
        return; // the line takes no more packs
    const QString secici = QStringLiteral("TFStokSeriSec");
    if (!TWindowRegistry::Instance().IsRegistered(secici)) {
        // No picker: a row to type the pack into.
        btnSeriNewClick(QStringLiteral("btnSeriNew"));
        return;
    }
    const std::shared_ptr<TSelectionResult<int>> secim = SatirSerisiSec(this, *satir, true);
    if (!secim || secim->Result() != FormResultCode::Ok) {
        if (SeriHareketleri()->IsEditing())
            SeriHareketleri()->Cancel();
        return;
    }
    // Held to the end of the method, so state changes in the serial grid do not queue saves of
    // their own.
    const TBayrak icYazim(FIcYazim);
    for (const int seriId : secim->SelectedItems()) {
        // Each pack has its own handler: one that fails shows its message and the remaining packs
        // are still added. An EAbort skips the pack silently.
        try {
            TSeriMiad *seri = satisIadeService->GetSeriById(seriId);
            if (!seri)
                continue;
            // The device-tracking notice of the pack's retail-sale exit comes along.
            const TSeriMiadHareket *cikis = satisIadeService->GetSonHareket(seriId);
            satisIadeService->AddUpdateSeriMiadHareketi(tid, QString(), shrtGiris, seri->Barkod(), seri->SeriNo(),
                                                        seri->PartiNo(), seri->MiadTarihi(), false, QString(), 0, 0,
                                                        false, cikis ? cikis->UTSBildirimId() : QString(), false);
        } catch (const EAbort &) {
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    }
    BelgeyiKaydet();
    transientId = tid;
    HareketleriYukle();
}

void TFSatisIade::SeriSil()
{
    const int row = SeriGrid()->currentIndex().row();
    if (row < 0 || row >= SeriHareketleri()->rowCount())
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Eminmisiniz?"), mbNo))
        return;
    Yetki(yatSil);
    // Read before the delete and reload, so the same line can be focused again afterwards.
    const QString satir = FocusedLineTransientId();
    try {
        // The delete is saved explicitly below, so the serial grid's state handler must not queue
        // a second save.
        const TBayrak icYazim(FIcYazim);
        SeriHareketleri()->Delete(row);
    } catch (const ESeriAlreadyOutOfStock &e) {
        // The pack has left the stock again and cannot be removed. The pack grid is refreshed from
        // the document, and nothing is saved.
        SeriHareketleriniYenile();
        Tools::HareketinYeriniGoster(e);
        return;
    }
    BelgeyiKaydet();
    transientId = satir;
    HareketleriYukle();
}

// Opens the bulk expiry entry for the focused line. That window works on this window's document in
// memory, so when it closes the document is saved, recalculated and reloaded here, whatever the
// outcome was.
void TFSatisIade::MiadGirisi()
{
    const QString tid = FocusedLineTransientId();
    if (tid.isEmpty())
        return;
    // The service travels as a number. It is cast to TStokFisServiceCore first because the
    // receiver has to turn it back into exactly that type; the address of a base part can differ
    // from that of the whole object. The modal call keeps the service alive meanwhile.
    TFRepoHareket::Execute(QStringLiteral("TFTopluMiadGirisi"), this, 0, false, false,
                           TFormParameters{{QStringLiteral("StokHarTransID"), tid},
                                           {QStringLiteral("OwnerStokFisTipi"), int(sftSatisIade)},
                                           {QStringLiteral("StokFisServicePointer"),
                                            quintptr(static_cast<TStokFisServiceCore *>(satisIadeService.get()))}},
                           fskModal);
    transientId = tid;
    KaydetVeYukle();
}

void TFSatisIade::btnSelectClick()
{
    RunUserAction([this] {
        const std::shared_ptr<TSelectionResult<int>> secim =
            TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFSatisIadeSec"), this, {});
        if (secim && secim->Result() == FormResultCode::Ok && !secim->SelectedItems().isEmpty())
            LoadEntity(secim->SelectedItems().first());
    });
}

void TFSatisIade::btnItsOnayClick()
{
    RunUserAction([this] { ItsBildir(false); });
}

void TFSatisIade::btnItsIptalClick()
{
    RunUserAction([this] { ItsBildir(true); });
}

// Sends the İTS approval or cancellation after the user confirms. The base call comes first and
// has to throw to stop this method, as nothing is returned to test.
void TFSatisIade::ItsBildir(bool aIptal)
{
    TFRepoStokHareket::btnItsOnayClick(); // unsaved changes stop it
    if (SeciliCari()) {
        const QString metin = ui->sbeCari->currentText() + QStringLiteral(",") + QStringLiteral("\r\n")
            + QStringLiteral("carisine ait perakende satisIadenın İTS ")
            + (aIptal ? QStringLiteral("İptal") : QStringLiteral("Onay")) + QStringLiteral(" işlemi yapılacaktır.")
            + QStringLiteral("\r\n\r\n") + QStringLiteral("ONAYLIYOR MUSUNUZ ?");
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"), metin, mbYes)) {
            const std::unique_ptr<TITSIslemleriDto> sonuc = satisIadeService->SatisIadeITSBildir(aIptal);
            // Errors open the detailed result. Success is announced only when a notification id
            // came back; a missing result or an empty id shows no message.
            if (sonuc && (sonuc->ErrorCount > 0 || sonuc->OperationFailed))
                ItsSonucunuGoster(*sonuc);
            else if (sonuc && !sonuc->ITSBildirimID.isEmpty())
                Bildir(QStringLiteral("İTS Bildirimi"),
                       aIptal ? QStringLiteral("İTS İptal Başarılı!") : QStringLiteral("İTS Onay Başarılı!"),
                       TNotification::SuccessRgb);
        }
    }
    SeriHareketleriniYenile();
}

// Sends the ÜTS notice or its cancellation and shows the outcome pack by pack. The service writes
// the answers into the same dto, which is why it is read again after the call.
void TFSatisIade::UtsBildir(bool aIptal)
{
    try {
        std::unique_ptr<TUTSIslemleriDto> dto = satisIadeService->TakipKoprusu().GetUtsIslemleriDto(aIptal);
        satisIadeService->UtsBildir(*dto, aIptal);
        for (const auto &item : dto->SeriItemsDtoList) {
            // A pack without an answer is skipped, and of several messages only the first is
            // shown.
            if (!item->ResultDto || item->ResultDto->MSJList.empty())
                continue;
            const TMSJ &m = *item->ResultDto->MSJList.front();
            Bildir(QStringLiteral("UTS ")
                       + (m.TIP == mtUtsHata    ? QStringLiteral("HATA")
                              : m.TIP == mtUtsUyari ? QStringLiteral("UYARI")
                                                    : QStringLiteral("BILGI")),
                   m.MET,
                   m.TIP == mtUtsHata    ? TNotification::ErrorRgb
                       : m.TIP == mtUtsUyari ? TNotification::WarningRgb
                                             : TNotification::InfoRgb);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // A failure is shown as a notification and goes no further, so the pack grid is still
        // refreshed below. EAbort is passed on and skips that refresh.
        Bildir(QStringLiteral("UTS Hata"), e.Message(), TNotification::ErrorRgb);
    }
    SeriHareketleriniYenile();
}
