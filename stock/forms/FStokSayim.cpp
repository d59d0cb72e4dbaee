/*
 * Runs a stock count: products are typed, scanned, picked or read from a file into count rows,
 * which are saved as they are made and later applied to the stock. A typed row is saved by
 * SatirKaydet from BeforePost, a scanned pack by KodOkundu; both go through FService, whose
 * Entity() SatiriYaz copies back into the grid. A second grid holds the serials of the focused
 * count row. StoklariSayimaGoreKaydet applies the counts, then replaces the service and reloads.
 * Work that would reopen a grid during its own post is queued, and FIcYazim lets rows filled by
 * code past the saving hooks.
 */
#include "stock/forms/FStokSayim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "common/Interaction.h"
#include "data/Stok.h"
#include "data/StokSayim.h"
#include "data/StokUrunGrubu.h"
#include "data/YetkiManager.h"
#include "stock/StokSayimService.h"
#include "stock/StokService.h"
#include "stock/StokTanimla.h"
#include "stock/forms/FiyatAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCheckListEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// The values are column numbers: Columns() in the constructor and the rows built in Yukle follow
// the same order. fStokId has to stay last, because StoklariSayimaGoreKaydet copies a row by
// running from column 0 up to it.
enum TAlan { fBarkod, fUrunAdi, fFiyat, fMiktar, fSayimMiktar, fFarkMiktar, fTutar, fTransientId, fId, fStokId };
// The serial grid's counterpart, tied in the same way to the columns of FSeriler and the rows
// built in SerileriYukle.
enum TSeriAlan { sSiraNo, sBarkod, sSeriNo, sMiadTarihi, sPartiNo, sAdet, sTransientId, sId };

const QString kLotPenceresi = QStringLiteral("TFTopluUtsGiris");

// A column that is not edited cannot take the focus either, so the cursor moves only between cells
// the user can fill. Titles are read as UTF-8 for their Turkish letters, field names and formats
// as Latin-1.
TGridColumn sutun(const char *aAlan, const char *aBaslik, bool aDuzenlenir, const char *aFormat = "")
{
    TGridColumn c = TGridColumn::Of(QString::fromLatin1(aAlan), QString::fromUtf8(aBaslik));
    c.ReadOnly = !aDuzenlenir;
    c.Focusable = aDuzenlenir;
    c.DisplayFormat = QString::fromLatin1(aFormat);
    return c;
}

// No cell editor, or one nothing was typed into.
bool BosEditor(QWidget *aEditor)
{
    // The editor can be a line edit itself or a widget with one inside, so both are tried. An
    // editor without any line edit counts as empty, like no editor at all.
    auto *edit = qobject_cast<QLineEdit *>(aEditor);
    if (!edit && aEditor)
        edit = aEditor->findChild<QLineEdit *>();
    return !edit || edit->text().isEmpty();
}

// Hidden columns carry the keys of a row, so the row helpers can read them from the grid without
// asking the service.
TGridColumn gizli(const char *aAlan, const char *aBaslik)
{
    TGridColumn c = sutun(aAlan, aBaslik, false);
    c.Visible = false;
    return c;
}

// The fields are copied from the model's columns, so Columns() has to be filled before the first
// Open. Each value list in aRows must follow that column order.
std::unique_ptr<kalmora::ui::TMemoryRowSource> satirKaynagi(const TGridModel *aModel, QList<QVariantList> aRows)
{
    QList<kalmora::ui::TGridField> alanlar;
    for (const TGridColumn &c : aModel->Columns()) {
        kalmora::ui::TGridField f;
        f.FieldName = c.FieldName;
        f.ReadOnly = c.ReadOnly;
        alanlar.push_back(f);
    }
    return std::make_unique<kalmora::ui::TMemoryRowSource>(alanlar, std::move(aRows));
}

} // namespace

// Plain pointers only: the widgets belong to their Qt parents, and destroying this struct deletes
// none of them.
struct TFStokSayim::Ui {
    TNorvik_cxDateEdit *deTarih = nullptr;
    QCheckBox *chkAninda = nullptr;
    QCheckBox *chkEldekileriGetirme = nullptr;
    QPushButton *btnSayimaGore = nullptr;
    TSeriGrid *grdSayimSeri = nullptr;
};

TFStokSayim::TFStokSayim(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), FService(std::make_unique<TStokSayimService>()), FSatirlar(new TGridModel(this)),
      FSeriler(new TGridModel(this)), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FStokSayim"));
    setWindowTitle(QStringLiteral("Stok Sayım Fişi"));
    SetFisTipi(sftSayim);
    // These inherited actions have no part in a count. Their shortcuts are cleared along with
    // them, which leaves the keys free; a name without an action is skipped.
    for (const char *name : {"btnNew", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone", "btnDetail",
                             "btnHelp", "btnPrint", "btnSeriNew", "btnSeriMiad", "btnSeriGecici", "btnSeriLocal",
                             "btnItsOnay", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->setShortcut({});
        }
    // The serial bar's delete acts on the count's serial rows.
    QAction *seriSil = Button(QStringLiteral("btnSeriDelete"));
    // Drops the connections from this action to the window, the inherited handler among them.
    // Without it one click would run both that handler and the one connected next.
    disconnect(seriSil, nullptr, this, nullptr);
    connect(seriSil, &QAction::triggered, this, [this] { RunUserAction([this] { btnSeriDeleteClick(); }); });
    // Its save and cancel act on the count's serial grid.
    for (const char *ad : {"btnSeriSave", "btnSeriCancel"}) {
        QAction *a = Button(QString::fromLatin1(ad));
        disconnect(a, nullptr, this, nullptr);
        // The choice is worked out here and captured by value, so the handler does not compare
        // names on each click. Saving goes through PostShown, and so through BeforePost and
        // SeriKaydet; with no serial row in edit neither button does anything.
        const bool kaydet = QLatin1String(ad) == QLatin1String("btnSeriSave");
        connect(a, &QAction::triggered, this, [this, kaydet] {
            RunUserAction([&] {
                if (!FSeriler->IsEditing())
                    return;
                if (kaydet)
                    FSeriler->PostShown();
                else
                    FSeriler->Cancel();
            });
        });
    }
    QAction *lot = AddButton(QStringLiteral("btnUtsLotGiris"), QStringLiteral("Üts Lot Girişi"), false);
    SeriBar()->addAction(lot);
    connect(lot, &QAction::triggered, this, [this] { RunUserAction([this] { btnUtsLotGirisClick(); }); });
    // The job is moved into the connection, so it lives as long as the action does, although this
    // helper itself ends with the constructor.
    auto ozel = [this](const char *aAd, const char *aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), QString::fromUtf8(aBaslik), false);
        popOzel()->addAction(a);
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
    };
    ozel("btnTumunuSil", "Tümünü Sil", [this] { btnTumunuSilClick(); });
    ozel("btnDosyadanAl", "Dosyadan Al", [this] { btnDosyadanAlClick(); });
    ozel("btnSifirla", "Sayılmayan Stokları Sıfırla", [this] { btnSifirlaClick(); });

    // Header: the count date and the two options.
    auto *ust = new QGridLayout(tsFisBilgileri());
    ui->deTarih = new TNorvik_cxDateEdit(tsFisBilgileri());
    ui->deTarih->setObjectName(QStringLiteral("deTarih"));
    auto *tarihEtiketi = new QLabel(QStringLiteral("Tarih"), tsFisBilgileri());
    tarihEtiketi->setBuddy(ui->deTarih);
    ui->chkAninda = new QCheckBox(QStringLiteral("Sayımı Hemen Kaydet"), tsFisBilgileri());
    ui->chkAninda->setObjectName(QStringLiteral("chkAninda"));
    ui->chkAninda->setChecked(true);
    ui->chkEldekileriGetirme = new QCheckBox(QStringLiteral("Stokdaki Serileri Getirmeden Say"), tsFisBilgileri());
    ui->chkEldekileriGetirme->setObjectName(QStringLiteral("chkEldekileriGetirme"));
    ui->chkEldekileriGetirme->setEnabled(false);
    ui->btnSayimaGore = new QPushButton(QStringLiteral("Stokları Sayıma Göre Kaydet"), tsFisBilgileri());
    ui->btnSayimaGore->setObjectName(QStringLiteral("btnSayimaGore"));
    ust->addWidget(tarihEtiketi, 0, 0);
    ust->addWidget(ui->deTarih, 0, 1);
    ust->addWidget(ui->chkAninda, 0, 2);
    ust->addWidget(ui->chkEldekileriGetirme, 0, 3);
    ust->addWidget(ui->btnSayimaGore, 0, 4);
    ust->setColumnStretch(5, 1);
    connect(ui->btnSayimaGore, &QPushButton::clicked, this, [this] { RunUserAction([this] { btnSayimaGoreClick(); }); });
    // The two options exclude each other: ticking this one clears and disables the other, and
    // clearing it makes the other available. The window starts with this one ticked, which is why
    // the other is created disabled.
    connect(ui->chkAninda, &QCheckBox::toggled, this, [this](bool aTicked) {
        if (aTicked)
            ui->chkEldekileriGetirme->setChecked(false);
        ui->chkEldekileriGetirme->setEnabled(!aTicked);
    });
    connect(ui->chkEldekileriGetirme, &QCheckBox::toggled, this, [this](bool aTicked) {
        if (aTicked) {
            Tools::MessageDialog(
                QStringLiteral("Uyarı"),
                QStringLiteral("LÜTFEN OKUYUNUZ!\r\n\r\nBU SEÇENEK İŞARETLENDİĞİNDE SAYIM YAPILAN ÜRÜNÜN TEK SEFERDE "
                               "BİTİRİLMESİ GEREKMEKTEDİR.\r\n\r\n(ÖRNEĞİN X ÜRÜNÜNÜN TAMAMININ BİR KEREDE SAYILMASI "
                               "GEREKİYOR)\r\n\r\nAKSİ TAKDİRDE AYNI ÜRÜN TEKRAR TEKRAR ÇAĞIRILDIĞINDA EN SON OKUTULAN "
                               "SERİ GİRİŞLERİ DATAYA YANSIYACAKTIR.\r\n\r\nBİR ÖNCEKİ SAYIM SİLİNECEKTİR!"));
            // Without the blocker this tick would run the handler above, which would at once
            // untick the option the user has just chosen and disable it. Instant saving stays on
            // and locked for as long as that option is ticked.
            const QSignalBlocker b(ui->chkAninda);
            ui->chkAninda->setChecked(true);
        }
        ui->chkAninda->setEnabled(!aTicked);
    });

    // The count rows: the barcode cell reads scans, the counted quantity is typed.
    TGridColumn sayim = sutun("SayimMiktar", "Sayım Miktarı", true, "0");
    FSatirlar->Columns() = {sutun("Barkod", "Barkod", true),
                            sutun("UrunAdi", "Ürün Adı", false),
                            sutun("Fiyat", "Fiyat", false, ",0.00"),
                            sutun("Miktar", "Miktar", false),
                            sayim,
                            sutun("FarkMiktar", "Fark Miktar", false),
                            sutun("Tutar", "Tutar", false, ",0.00"),
                            gizli("TransientId", "Geçici No"),
                            gizli("Id", "Kayıt No"),
                            gizli("StokId", "Ürün No")};
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), true, false, false, true, true, true);
    MasterGrid()->SetDataOptions(true, true, false, false);
    // The grid sets its column editors again whenever the rows are read:
    // the barcode cell's reader follows.
    BarkodOkuyucusu();
    connect(FSatirlar, &QAbstractItemModel::modelReset, this, [this] { BarkodOkuyucusu(); });
    // Ctrl+Del runs the delete button.
    FTuslar.Ekle(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete), Button(QStringLiteral("btnDelete")));
    // F4 (the barcode cell's list): a product from the product list, counted without pack data.
    QAction *urunSec = AddButton(QStringLiteral("btnUrunSec"), QStringLiteral("Ürün Listesi"), false);
    urunSec->setToolTip(QStringLiteral("F4"));
    popOzel()->addAction(urunSec);
    connect(urunSec, &QAction::triggered, this, [this] { RunUserAction([this] { btnUrunSecClick(); }); });
    FTuslar.Ekle(QKeyCombination(Qt::Key_F4), urunSec);
    // The hook already installed is captured and run first, so this assignment has to come after
    // the grid is set up. Returning false keeps the row in edit. With FIcYazim set the post is let
    // through unchecked: SatiriYaz is only showing what the service already holds, and saving it
    // again would write the count twice.
    FSatirlar->BeforePost = [this, gerekli = FSatirlar->BeforePost] {
        if (FIcYazim)
            return true;
        if (gerekli && !gerekli())
            return false;
        try {
            return SatirKaydet(FSatirlar->EditRow());
        } catch (...) {
            kalmora::ui::ShowHandlerException();
            return false;
        }
    };
    // FSeriSatirId holds a grid row number, not a record id. SerileriYukle stores the row it has
    // read, so a focus signal for that same row costs no second read, while moving from row 2 to
    // row 3 loads the serials of row 3.
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this](int aRow) {
        if (aRow != FSeriSatirId)
            RunUserAction([this] { SerileriYukle(); });
    });

    // The count's serial rows in a grid of their own in the base's serial panel.
    SeriGrid()->hide();
    ui->grdSayimSeri = new TSeriGrid(SeriGrid()->parentWidget());
    ui->grdSayimSeri->setObjectName(QStringLiteral("SayimSeriGrid"));
    SeriGrid()->parentWidget()->layout()->addWidget(ui->grdSayimSeri);
    TGridColumn miad = sutun("MiadTarihi", "Miad Tarihi", true);
    miad.Properties = QStringLiteral("DateEditEx");
    FSeriler->Columns() = {sutun("SiraNo", "Sıra No", false), sutun("Barkod", "Barkod", false),
                           sutun("SeriNo", "Seri No", true),  miad,
                           sutun("PartiNo", "Parti No", true), sutun("Adet", "Adet", true, "0"),
                           gizli("TransientId", "Geçici No"),             gizli("Id", "Kayıt No")};
    ui->grdSayimSeri->SetDataSource(FSeriler);
    kalmora::ui::TDevExpressGridProperties::Prepare(ui->grdSayimSeri, false, false, false, true, true, true);
    FSeriler->BeforePost = [this, gerekli = FSeriler->BeforePost] {
        if (FIcYazim)
            return true;
        if (gerekli && !gerekli())
            return false;
        try {
            return SeriKaydet(FSeriler->EditRow());
        } catch (...) {
            kalmora::ui::ShowHandlerException();
            return false;
        }
    };
    // A new serial row starts with the barcode of the focused count row, today as its expiry date
    // and a quantity of 1. The barcode column cannot be edited, so this is where a hand-entered
    // serial gets its barcode.
    connect(FSeriler, &TGridModel::StateChanged, this, [this](kalmora::ui::TDataSetState aState) {
        const int r = FSeriler->EditRow();
        if (aState != kalmora::ui::TDataSetState::dsInsert || r < 0 || FIcYazim)
            return;
        const int satir = MasterGrid()->currentIndex().row();
        FSeriler->SetValue(sBarkod, satir >= 0 ? FSatirlar->Value(satir, fBarkod) : QVariant());
        FSeriler->SetValue(sMiadTarihi, QDateTime(QDate::currentDate(), QTime(0, 0)));
        FSeriler->SetValue(sAdet, 1);
    });
}

// Can be called again and again: a column that already has the reader is left alone, so a scan is
// not handled twice. A Qt view does not own its column delegates, so the replaced one is deleted
// here, and only later, as it may still be in use during the reset that leads to this call.
void TFStokSayim::BarkodOkuyucusu()
{
    if (qobject_cast<kalmora::ui::TKarekodHucreDelegate *>(MasterGrid()->itemDelegateForColumn(fBarkod)))
        return;
    auto *okuyucu = new kalmora::ui::TKarekodHucreDelegate(MasterGrid());
    if (QAbstractItemDelegate *eski = MasterGrid()->itemDelegateForColumn(fBarkod))
        eski->deleteLater();
    MasterGrid()->setItemDelegateForColumn(fBarkod, okuyucu);
    connect(okuyucu, &kalmora::ui::TKarekodHucreDelegate::Okundu, this,
            [this](const QModelIndex &aIndex, const TKarekod &aKod) {
                // Only the row number is carried into the queued call, since a model index must
                // not be kept across changes to the model. The row may be gone by then; KodOkundu
                // checks the range itself.
                const int satir = aIndex.row();
                QPointer<TFStokSayim> self(this);
                // After the cell editor has given its text back.
                QMetaObject::invokeMethod(
                    this, [self, satir, aKod] { if (self) RunUserAction([&] { self->KodOkundu(satir, aKod); }); },
                    Qt::QueuedConnection);
            });
}

// The models and the grids are all deleted by their Qt parents, in an order this class does not
// set. Detached first, no grid is left holding a model that has gone.
TFStokSayim::~TFStokSayim()
{
    MasterGrid()->SetDataSource(nullptr);
    ui->grdSayimSeri->SetDataSource(nullptr);
}

// The setup runs on the first show only. The date is set before Yukle, and a failed read is
// reported by RunUserAction, so the window still opens with the grid focused. Yukle ends in
// SerileriYukle, which decides again on the lot button for the focused row.
void TFStokSayim::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    ui->deTarih->SetDate(QDate::currentDate());
    // The bulk device-tracking lot entry stays disabled until its window registers.
    Button(QStringLiteral("btnUtsLotGiris"))->setEnabled(TWindowRegistry::Instance().IsRegistered(kLotPenceresi));
    RunUserAction([this] { Yukle(); });
    MasterGrid()->setFocus();
}

// The chosen day with the present time of day: a past day picked at 14:30 gives that day at 14:30,
// not midnight. An empty or invalid date field falls back to now. Each call reads the clock anew,
// so code that needs one fixed moment keeps the result.
QDateTime TFStokSayim::SayimTarihi() const
{
    const QDate d = ui->deTarih->Date();
    return d.isValid() ? QDateTime(d, QTime::currentTime()) : QDateTime::currentDateTime();
}

// Objects obtained from the old service must not be used after this call. The callers keep to
// that: they return, read the list again, or go on with plain ids and copied values.
void TFStokSayim::YeniServis()
{
    // What the service held (a failed change, rows another connection
    // removed) goes with it: the next action reads the count again.
    FService = std::make_unique<TStokSayimService>();
}

// The count date goes into the check, so the answer can depend on the day being counted. No caller
// tests a result: a refusal has to arrive as an exception, which is why this call stands before
// the write it guards.
void TFStokSayim::Yetki(TYetkiAksiyonTipi aAksiyon) const
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum(), SayimTarihi());
}

// 0 means no product: either the row is still empty, or aRow is out of range, such as the -1 of a
// grid without a current cell. Callers can therefore pass currentIndex().row() unchecked.
int TFStokSayim::SatirStokId(int aRow) const
{
    return aRow >= 0 && aRow < FSatirlar->rowCount() ? FSatirlar->Value(aRow, fStokId).toInt() : 0;
}

// 0 also stands for a row that has no count record: one not saved yet, or one already applied and
// kept only for display. Delete, serial entry and application all skip such rows.
int TFStokSayim::SatirId(int aRow) const
{
    return aRow >= 0 && aRow < FSatirlar->rowCount() ? FSatirlar->Value(aRow, fId).toInt() : 0;
}

// Returns the first match or -1. It searches the rows loaded into the model, so a product counted
// elsewhere but not shown here is not found.
int TFStokSayim::SatirOf(const QString &aAlan, const QVariant &aDeger) const
{
    const int sutunNo = FSatirlar->FindColumn(aAlan);
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (FSatirlar->Value(r, sutunNo) == aDeger)
            return r;
    return -1;
}

// Joins the rows already applied with the open count. With products 5 and 7 applied and 7 and 9 in
// the count, the grid shows the applied 5 and then the counted 7 and 9; the old row of 7 gives way
// to the new one. aTransientId names the row to focus, and when it is empty or not found the first
// row is taken.
void TFStokSayim::Yukle(const QString &aTransientId)
{
    ++FYuklemeSayisi;
    QList<QVariantList> rows;
    QList<QVariantList> sayim;
    QSet<int> sayilanlar;
    for (const auto &d : FService->GetStokSayimList()) {
        sayim << QVariantList{d->Barkod,     d->UrunAdi, d->Fiyat,       d->Miktar, d->SayimMiktar,
                              d->FarkMiktar, d->Tutar,   d->TransientId, d->Id,     d->StokId};
        sayilanlar.insert(d->StokId);
    }
    // The applied rows first, as counted; a product counted again shows its new row.
    for (const QVariantList &u : std::as_const(FUygulananlar))
        if (!sayilanlar.contains(u.value(fStokId).toInt()))
            rows << u;
    rows << sayim;
    FSatirlar->Open(satirKaynagi(FSatirlar, std::move(rows)));
    // SatirOf and BaskaSayimSatiriVar walk up to rowCount(), so the whole list has to be loaded
    // and not just a first batch.
    FSatirlar->LoadAll();
    const int satir = aTransientId.isEmpty() ? -1 : SatirOf(QStringLiteral("TransientId"), aTransientId);
    if (satir >= 0 || FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir >= 0 ? satir : 0, fBarkod));
    SerileriYukle();
    InputControlManager()->SetModified(false);
}

// Reads the serials of the focused count row. The row is noted before the read, so focus signals
// for it do not start another one. A row without a count record gives an empty grid, which also
// clears the serials of the row shown before.
void TFStokSayim::SerileriYukle()
{
    const int satir = MasterGrid()->currentIndex().row();
    FSeriSatirId = satir;
    const int id = SatirId(satir);
    QList<QVariantList> rows;
    if (id > 0)
        for (const auto &s : FService->GetSeriMiadListById(id))
            rows << QVariantList{s->SiraNo, s->Barkod, s->SeriNo, s->MiadTarihi, s->PartiNo, s->Adet, s->TransientId, s->Id};
    FSeriler->Open(satirKaynagi(FSeriler, std::move(rows)));
    FSeriler->LoadAll();
    if (FSeriler->rowCount() > 0)
        ui->grdSayimSeri->setCurrentIndex(FSeriler->index(FSeriler->rowCount() - 1, sSeriNo));
    // Serials of a device-tracked product come only through the lot entry.
    const TStok *stok = SatirStokId(satir) > 0 ? FService->FindStokById(SatirStokId(satir)) : nullptr;
    const bool uts = stok && stok->Uts();
    // These flags belong to the columns and not to a row, so they are set again at each load: a
    // device-tracked product locks both cells, and the next ordinary product has to unlock them.
    FSeriler->Column(sSeriNo).ReadOnly = FSeriler->Column(sPartiNo).ReadOnly = uts;
    FSeriler->Column(sSeriNo).Focusable = FSeriler->Column(sPartiNo).Focusable = !uts;
    ui->grdSayimSeri->SetDataOptions(id > 0 && !uts, id > 0, false, false);
    // The button needs all three: a device-tracked product, a saved count row to attach the lots
    // to, and a registered entry window.
    Button(QStringLiteral("btnUtsLotGiris"))
        ->setEnabled(uts && id > 0 && TWindowRegistry::Instance().IsRegistered(kLotPenceresi));
}

// Tells whether an instant application would have anything to do. Applied rows have Id 0 and do
// not count: with product 5 applied and product 7 saved under Id 31, asking for 7 gives false;
// once product 9 is saved too, it gives true.
bool TFStokSayim::BaskaSayimSatiriVar(int aStokId) const
{
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (SatirId(r) > 0 && SatirStokId(r) != aStokId)
            return true;
    return false;
}

// Copies the service's current count record into a grid row and returns the row used. A row number
// outside the list, such as -1 for a product not shown yet, appends a new one. Without a current
// record the grid is left as it is. The service must therefore still hold the record just saved,
// so this has to run before any YeniServis.
int TFStokSayim::SatiriYaz(int aRow)
{
    const TStokSayim *s = FService->Entity();
    if (!s)
        return aRow;
    const TStok *stok = s->Stok();
    FIcYazim = true;
    // The guard clears the flag on each way out, an exception included; left set, it would let
    // later typed rows post without being saved.
    const auto geriAl = qScopeGuard([this] { FIcYazim = false; });
    if (aRow < 0 || aRow >= FSatirlar->rowCount())
        aRow = FSatirlar->Append();
    else if (!FSatirlar->IsEditing())
        FSatirlar->Edit(aRow);
    FSatirlar->SetValue(fBarkod, stok ? stok->Barkod1() : QString());
    FSatirlar->SetValue(fUrunAdi, stok ? stok->UrunAdi() : QString());
    FSatirlar->SetValue(fFiyat, s->Fiyat());
    FSatirlar->SetValue(fMiktar, s->Miktar());
    FSatirlar->SetValue(fSayimMiktar, s->SayimMiktar());
    FSatirlar->SetValue(fFarkMiktar, s->FarkMiktar());
    FSatirlar->SetValue(fTutar, s->Tutar());
    FSatirlar->SetValue(fTransientId, s->TransientId());
    FSatirlar->SetValue(fId, s->Id());
    FSatirlar->SetValue(fStokId, stok ? stok->Id() : 0);
    FSatirlar->Post();
    return aRow;
}

// Runs inside the model's BeforePost: true lets the post go on, false or an exception keeps the
// row in edit. A row without a product is given up with EAbort rather than an error text. Nothing
// here may reopen the grid directly, so the follow-up work is queued.
bool TFStokSayim::SatirKaydet(int aRow)
{
    const int stokId = SatirStokId(aRow);
    if (stokId <= 0)
        throw EAbort();
    const int id = SatirId(aRow);
    Yetki(id > 0 ? yatDuzelt : yatYeni);
    const double sayilan = FSatirlar->Value(aRow, fSayimMiktar).toDouble();
    // The limits are tested on the typed value, before rounding: 12.6 passes and is stored as 13,
    // while -0.4 is refused although it would round to zero.
    if (sayilan < 0 || sayilan > 99999)
        throw Exception(QStringLiteral("Sayım miktarı 0 ile 99999 arasında olmalıdır!"));
    try {
        // Keeps one count record per product. For a new row (id 0) a record found with Id 31 is a
        // duplicate; for row 31 itself the same record is no conflict.
        if (TStokSayim *diger = FService->GetByStokId(id, stokId); diger && diger->Id() != id)
            throw Exception(QStringLiteral("[") + FSatirlar->Value(aRow, fUrunAdi).toString()
                            + QStringLiteral("] ürünü zaten kayıtlı!"));
    } catch (const Exception &e) {
        // EAbort derives from Exception and would be shown as an error here, so it is passed on.
        // For other errors the edit is cancelled through the event queue, because the post that
        // called this function is still running.
        if (dynamic_cast<const EAbort *>(&e))
            throw;
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        QPointer<TFStokSayim> self(this);
        QMetaObject::invokeMethod(this, [self] { if (self && self->FSatirlar->IsEditing()) self->FSatirlar->Cancel(); },
                                  Qt::QueuedConnection);
        return false;
    }
    // An existing record is loaded first, so that the update below works on it. A new row has
    // nothing to load.
    if (id > 0)
        FService->Load(id);
    TStokSayimDto dto(FSatirlar->Value(aRow, fTransientId).toString(), 0, 0,
                      std::nearbyint(FSatirlar->Value(aRow, fSayimMiktar).toDouble()), FSatirlar->Value(aRow, fFiyat).toDouble(),
                      FSatirlar->Value(aRow, fMiktar).toDouble(), FSatirlar->Value(aRow, fUrunAdi).toString(),
                      FSatirlar->Value(aRow, fBarkod).toString(), stokId, id);
    // With 10 in stock, 7 counted and a price of 5.00 the difference is -3 and the amount 15.00.
    // The amount is taken without its sign, so a surplus of 3 gives 15.00 as well.
    dto.FarkMiktar = dto.SayimMiktar - dto.Miktar;
    dto.Tutar = std::fabs(dto.FarkMiktar) * dto.Fiyat;
    FService->AddUpdateStokSayim(dto, !ui->chkEldekileriGetirme->isChecked(), {}, {}, {}, {});
    FService->Save();
    // The saved figures go back into the row while it is still in edit, so the running post keeps
    // them. The Id matters most: without it the next edit of this row would be treated as a new
    // record and run into the duplicate check above.
    const TStokSayim *s = FService->Entity();
    FSatirlar->SetValue(fSayimMiktar, s->SayimMiktar());
    FSatirlar->SetValue(fFarkMiktar, s->FarkMiktar());
    FSatirlar->SetValue(fTutar, s->Tutar());
    FSatirlar->SetValue(fTransientId, s->TransientId());
    FSatirlar->SetValue(fId, s->Id());
    FTransientId = s->TransientId();
    // With instant saving on, finishing one product applies the others: once product 7 is saved,
    // the earlier product 5 goes into the stock and 7 stays open for more counting. With no other
    // saved row there is nothing to apply, and only the serials are read again.
    if (ui->chkAninda->isChecked() && BaskaSayimSatiriVar(stokId)) {
        QPointer<TFStokSayim> self(this);
        QMetaObject::invokeMethod(
            this, [self, stokId] { if (self) RunUserAction([&] { self->StoklariSayimaGoreKaydet(stokId); }); },
            Qt::QueuedConnection);
    } else {
        QPointer<TFStokSayim> self(this);
        QMetaObject::invokeMethod(this, [self] { if (self) RunUserAction([&] { self->SerileriYukle(); }); },
                                  Qt::QueuedConnection);
    }
    return true;
}

// Handles a code typed or scanned into the barcode cell. An empty barcode is ignored. A code
// without a serial number only prepares a row and waits for the user to type the count; one with a
// serial number is saved straight away. An unknown barcode first goes through product definition.
void TFStokSayim::KodOkundu(int aRow, const TKarekod &aKod)
{
    if (aKod.Barkod.isEmpty())
        return;
    TStok *stok = FService->FindStokByBarkod(aKod.Barkod);
    if (!stok) {
        // No such product: defined on a new card or picked from the list; a
        // picked product is counted without the pack's data.
        bool yeni = false;
        const int stokId = StokTanimlama::Tanimla({QStringLiteral("Kod"), aKod.Barkod}, yeni);
        stok = stokId > 0 ? FService->FindStokById(stokId) : nullptr;
        if (!stok) {
            MasterGrid()->setFocus();
            return;
        }
        // For a product picked from the list the call starts over with its own first barcode and
        // no serial number, so it takes the typed path. It does not loop: an empty barcode returns
        // on the first line. A newly created card goes on below with the scanned pack data.
        if (!yeni) {
            TKarekod secilen;
            secilen.Barkod = stok->Barkod1();
            KodOkundu(aRow, secilen);
            return;
        }
    }
    const int stokId = stok->Id();
    const double fiyat = FService->GetStokFiyat(stokId);
    const double mevcut = FService->GetStokBakiye(stokId);
    int satir = SatirOf(QStringLiteral("StokId"), stokId);
    // Asked only before a new row would be made for a typed barcode. A product already on screen
    // skips it, and so does a pack, whose refusal comes from the save itself.
    if (aKod.SeriNo.isEmpty() && satir < 0 && !BaskasininSayimiDegil(aRow, stokId))
        return;
    // Picks the row to fill. A product already listed is sent to its own row. Otherwise the row of
    // the scan is used if it has no product yet, and a new row is appended if it has one: scanning
    // product 9 on the row of product 5 must not overwrite 5.
    if (aKod.SeriNo.isEmpty()) {
        // A typed barcode: the row gets the product, the user types the count.
        if (satir < 0 && (aRow < 0 || aRow >= FSatirlar->rowCount() || SatirStokId(aRow) != 0))
            aRow = FSatirlar->Append();
        else if (satir >= 0)
            aRow = satir;
        if (!FSatirlar->IsEditing())
            FSatirlar->Edit(aRow);
        FIcYazim = true;
        const auto geriAl = qScopeGuard([this] { FIcYazim = false; });
        FSatirlar->SetValue(fStokId, stokId);
        FSatirlar->SetValue(fBarkod, stok->Barkod1());
        FSatirlar->SetValue(fUrunAdi, stok->UrunAdi());
        // Only a new row gets starting figures; a listed product keeps the count it has. With 12
        // in stock at 5.00 it starts as counted 0, difference -12 and amount 60.00. None of this
        // is stored until the row is posted.
        if (satir < 0) {
            FSatirlar->SetValue(fFiyat, fiyat);
            FSatirlar->SetValue(fMiktar, mevcut);
            FSatirlar->SetValue(fSayimMiktar, 0);
            FSatirlar->SetValue(fFarkMiktar, -mevcut);
            FSatirlar->SetValue(fTutar, std::fabs(mevcut) * fiyat);
        }
        MasterGrid()->setCurrentIndex(FSatirlar->index(aRow, fSayimMiktar));
        return;
    }
    // A pack: recorded at once, the edit of the row given up.
    const QString transientId = satir >= 0 ? FSatirlar->Value(satir, fTransientId).toString() : QString();
    // The keys are read before the Cancel below, since cancelling can remove an unsaved row and
    // its values with it.
    const int id = satir >= 0 ? SatirId(satir) : 0;
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    Yetki(id > 0 ? yatDuzelt : yatYeni);
    // The counted quantity goes in as 0 because the pack is passed separately; the figure shown
    // afterwards is the service's own, brought into the grid by SatiriYaz.
    TStokSayimDto dto(transientId, 0, -mevcut, 0, fiyat, mevcut, stok->UrunAdi(), stok->Barkod1(), stokId, id);
    try {
        // A pack without a valid expiry date passes a null date-time instead of one built from an
        // invalid day.
        FService->AddUpdateStokSayim(dto, !ui->chkEldekileriGetirme->isChecked(), aKod.Barkod, aKod.SeriNo, aKod.PartiNo,
                                     aKod.MiadTarihi.isValid() ? QDateTime(aKod.MiadTarihi, QTime(0, 0)) : QDateTime());
        FService->Save();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // The count stays as it was before the scan.
        YeniServis();
        FiyatAraclari::Bildir(QStringLiteral("Hata"), e.Message(), FiyatAraclari::kUyariRengi);
        return;
    }
    // Remembered so that a reload after a failed application can return to this row.
    FTransientId = FService->Entity()->TransientId();
    satir = SatiriYaz(satir);
    MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fSayimMiktar));
    SerileriYukle();
    // Can run directly here, unlike in SatirKaydet: the reader queues its call to this function
    // and no post is in progress.
    if (ui->chkAninda->isChecked() && BaskaSayimSatiriVar(stokId))
        StoklariSayimaGoreKaydet(stokId);
}

// True means the count may go on. The lookup is made only for the exception it raises, and its
// result is not used. On a refusal the edit is cancelled only when it is the still empty row of
// the scan; a row that already has a product is left alone.
bool TFStokSayim::BaskasininSayimiDegil(int aRow, int aStokId)
{
    // A product in another user's count is refused at once: a row with its
    // stock and a zero count would read as counted until its save refuses it.
    try {
        FService->GetByStokIdNative(0, aStokId);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        if (FSatirlar->IsEditing() && FSatirlar->EditRow() == aRow && SatirStokId(aRow) == 0)
            FSatirlar->Cancel();
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        MasterGrid()->setFocus();
        return false;
    }
}

// Only the barcode is handed on, so the picked product takes the typed path of KodOkundu. When
// several are selected, the first one is used.
void TFStokSayim::btnUrunSecClick()
{
    const int satir = MasterGrid()->currentIndex().row();
    const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    if (!secim || secim->SelectedItems().isEmpty())
        return;
    if (const TStok *stok = FService->FindStokById(secim->SelectedItems().constFirst())) {
        TKarekod kod;
        kod.Barkod = stok->Barkod1();
        KodOkundu(satir, kod);
    }
}

void TFStokSayim::btnSayimaGoreClick()
{
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Ekrandaki sayım değerlerine göre stoklarınız düzenlenecektir!\r\nNot : Oluşacak hareketlerin "
                           "işlem tarihi ")
                + ui->deTarih->text() + QStringLiteral(" olacaktır.") + QStringLiteral("\r\n") + QStringLiteral("\r\n")
                + QStringLiteral("Stoklarınızı güncellemeden önce lütfen YEDEK alınız!") + QStringLiteral("\r\n")
                + QStringLiteral("Devam etmek istiyor musunuz?"),
            mbNo))
        return;
    // -1 leaves no product out, so the whole count is applied.
    StoklariSayimaGoreKaydet(-1);
}

// Moves counted quantities into the stock. With a product id it is the instant form: the other
// saved rows are applied and the given product stays in the count. With -1 all of it is applied in
// the background and the outcome is reported. An open edit is dropped first, since both forms end
// by reading the grid again. Counts that must be included therefore have to be saved before the
// call.
void TFStokSayim::StoklariSayimaGoreKaydet(int aHaricStokId)
{
    // The lines go into the user's quick stock entry.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, HizliGirisBolumu(), SayimTarihi());
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    TSayimUygulamaSonucu sonuc;
    const QDateTime tarih = SayimTarihi();
    // The saved rows the instant application takes off the count (all but
    // the product being counted), kept on screen as they were.
    QList<QVariantList> uygulanacak;
    // The copies have to be taken before the application, because the reload afterwards no longer
    // finds these rows in the count. For the whole count the loop does not run and the list stays
    // empty.
    for (int r = 0; aHaricStokId > 0 && r < FSatirlar->rowCount(); ++r)
        if (SatirId(r) > 0 && SatirStokId(r) != aHaricStokId) {
            QVariantList v;
            for (int c = 0; c <= fStokId; ++c)
                v << FSatirlar->Value(r, c);
            // Without its keys the copy is for display only: it cannot be deleted, does not count
            // as an open row, and is saved as a new record if the product is counted again.
            v[fTransientId] = QString();
            v[fId] = 0;
            uygulanacak << v;
        }
    try {
        if (aHaricStokId > 0) {
            // The instant application of the rows left: a few, at once.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Restores the cursor on an exception too, before the handler below reloads the grid.
            const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            sonuc = FService->StoklariSayimaGoreKaydet(tarih, aHaricStokId);
        } else {
            // The whole count off the window's thread, behind the wait window,
            // on a connection and a count service of its own.
            FiyatAraclari::Arkaplanda(QStringLiteral("Stok Sayım Düzenle"), QStringLiteral("Stok Sayımınız Kaydediliyor."),
                                      0, false, [&](TDataConnection &aBaglanti, IProgress &) {
                // The job fills sonuc by reference, so it has to be finished before this function
                // reads it. The date was taken beforehand, because SayimTarihi reads a widget and
                // Qt allows that only on the window's own thread.
                kalmora::orm::ObjectManager manager(aBaglanti.Orm());
                TStokSayimService servis(manager);
                sonuc = servis.StoklariSayimaGoreKaydet(tarih, -1);
            });
        }
    } catch (...) {
        // After a failure the list is read again through a new service, with the focus back on the
        // last saved row, and the error then goes on to the caller. FUygulananlar has not been
        // touched yet, so no row is shown as applied by mistake.
        YeniServis();
        Yukle(FTransientId);
        throw;
    }
    if (aHaricStokId > 0) {
        for (const QVariantList &v : std::as_const(uygulanacak)) {
            const int stokId = v.value(fStokId).toInt();
            // Keeps one applied row per product, the latest: when product 5 is counted and applied
            // a second time, its older copy is removed before the new one is added.
            FUygulananlar.erase(std::remove_if(FUygulananlar.begin(), FUygulananlar.end(),
                                               [stokId](const QVariantList &u) { return u.value(fStokId).toInt() == stokId; }),
                                FUygulananlar.end());
            FUygulananlar << v;
        }
    } else {
        FUygulananlar.clear(); // the whole count is in the stock
    }
    YeniServis();
    Yukle();
    // Puts the cursor back on the quantity of the product being counted, since Yukle has just
    // moved it to the first row.
    if (const int kalan = SatirOf(QStringLiteral("StokId"), aHaricStokId); aHaricStokId > 0 && kalan >= 0) {
        MasterGrid()->setCurrentIndex(FSatirlar->index(kalan, fSayimMiktar));
        SerileriYukle();
    }
    // The whole count's application says what it changed; the instant one
    // is seen in the rows it leaves.
    if (aHaricStokId <= 0)
        Tools::MessageDialog(QStringLiteral("Bilgi"), UygulamaMetni(sonuc));
    if (!sonuc.HataliSeriler.isEmpty())
        DosyaYaz(QStringLiteral("HataliSeriler"), sonuc.HataliSeriler, QStringLiteral("Hatalı seriler [%1] dosyasına kayıt edildi!"));
}

QString TFStokSayim::UygulamaMetni(const TSayimUygulamaSonucu &aSonuc)
{
    if (aSonuc.UygulananSayim <= 0)
        return QStringLiteral("Stoklara işlenecek sayım yok.");
    return QStringLiteral("%1 ürünün sayımı stoklara işlendi (%2 stok hareketi yazıldı).")
        .arg(aSonuc.UygulananSayim)
        .arg(aSonuc.SatirSayisi);
}

// Writes the lines to a file named after aAd and the current day, so a second list of the same
// kind on one day replaces the first. aMesaj has to contain %1, which is filled with the path.
void TFStokSayim::DosyaYaz(const QString &aAd, const QStringList &aSatirlar, const QString &aMesaj)
{
    const QString yol = QDir(FiyatAraclari::KullaniciVeriKlasoru())
                            .filePath(aAd + QLatin1Char('-') + QDate::currentDate().toString(Qt::ISODate)
                                      + QStringLiteral(".txt"));
    // The data goes to a temporary file and takes the final name only in commit(), so a failed
    // write leaves an earlier file of that name intact.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(yol)));
    dosya.write((aSatirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!dosya.commit())
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(yol)));
    Tools::MessageDialog(QStringLiteral("Uyarı"), aMesaj.arg(QDir::toNativeSeparators(yol)));
}

void TFStokSayim::btnDeleteClick()
{
    const int satir = MasterGrid()->currentIndex().row();
    if (satir < 0)
        return;
    const int id = SatirId(satir);
    FTransientId.clear();
    // A row without a record has nothing to delete in the database: a new row being typed is
    // simply cancelled, and an applied row stays on screen.
    if (id <= 0) {
        if (FSatirlar->IsEditing())
            FSatirlar->Cancel();
        return;
    }
    Yetki(yatSil); // no question before a refusal
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Üzerinde bulunduğunuz kayıt silinecektir!\r\rDevam etmek istiyor musunuz?"),
                                   mbNo))
        return;
    FService->Load(id);
    // The record may be gone by now if another connection removed it. In that case nothing is
    // deleted, and the reload below takes the row off the screen.
    if (TStokSayim *s = FService->Entity())
        FService->Delete(s);
    Yukle();
}

// Clears the saved count and the list of applied rows. For the applied ones only the display goes;
// what they changed in the stock is not undone here.
void TFStokSayim::btnTumunuSilClick()
{
    Yetki(yatSil);
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Tüm Satırlar Silinecek!\r\n\r\nDevam etmek istiyor musunuz?"), mbNo))
        return;
    FService->TumunuSil();
    FUygulananlar.clear();
    YeniServis();
    Yukle();
}

void TFStokSayim::btnDosyadanAlClick()
{
    Yetki(yatYeni);
    QFileDialog dialog(this, QStringLiteral("Dosya Seçiniz"));
    dialog.setNameFilter(QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(FiyatAraclari::KullaniciVeriKlasoru());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QFile dosya(dialog.selectedFiles().constFirst());
    // Text mode turns a Windows line end into a single newline, so splitting on that character
    // leaves no carriage return behind. A file that ends in a newline yields one empty last line,
    // which is passed on as well.
    if (!dosya.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Dosya okunamadı: %1").arg(QDir::toNativeSeparators(dosya.fileName())));
    DosyadanAl(QString::fromUtf8(dosya.readAll()).split(QLatin1Char('\n')));
}

// Takes the lines of a file into the count. An edit in progress is dropped, because the reload
// replaces the rows. Problems do not undo the rest: the list is read again first, then the errors
// are shown, and barcodes that were not found go to a text file.
void TFStokSayim::DosyadanAl(const QStringList &aSatirlar)
{
    Yetki(yatYeni);
    if (FSatirlar->IsEditing())
        FSatirlar->Cancel();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TSayimDosyaSonucu sonuc;
    try {
        sonuc = FService->DosyadanAl(aSatirlar, !ui->chkEldekileriGetirme->isChecked());
    } catch (...) {
        // The wait cursor is restored on both ways out, before an error or message box can appear.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    YeniServis();
    Yukle();
    if (!sonuc.Hatalar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), sonuc.Hatalar.join(QStringLiteral("\r\n")));
    if (!sonuc.Bulunamayanlar.isEmpty())
        DosyaYaz(QStringLiteral("BulunamayanKarekod"), sonuc.Bulunamayanlar,
                 QStringLiteral("Barkodu bulunamayan stoklar [%1] dosyasına kayıt edildi!"));
}

void TFStokSayim::btnSifirlaClick()
{
    Yetki(yatYeni);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlSifirla"));
    auto *l = new QGridLayout(panel);
    auto *aciklama = new QLabel(QStringLiteral("Belirtilecek tarihler arasında sayım yapılmamış, işaretli ürün gruplarına "
                                               "ait stokların mevcutları, son sayım tarihinde sıfıra eşitlenecektir."),
                                panel);
    aciklama->setWordWrap(true);
    auto *ilk = new TNorvik_cxDateEdit(panel);
    ilk->setObjectName(QStringLiteral("deIlkSayim"));
    auto *son = new TNorvik_cxDateEdit(panel);
    son->setObjectName(QStringLiteral("deSonSayim"));
    ilk->SetDate(QDate::currentDate());
    son->SetDate(QDate::currentDate());
    auto *gruplar = new TNorvik_CheckListBox(panel);
    gruplar->setObjectName(QStringLiteral("cleUrunGruplari"));
    QList<TStokUrunGrubu *> grupListesi = FService->StokService().UrunGrubuService().GetAllList();
    // The entries are added in the order of grupListesi, and the check further down pairs them by
    // index. Sorting or filtering the box would make a tick select the wrong group.
    for (const TStokUrunGrubu *g : grupListesi) {
        auto *oge = new QListWidgetItem(g->Adi(), gruplar);
        oge->setFlags(oge->flags() | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
    l->addWidget(aciklama, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("İlk Sayım Tarihi"), panel), 1, 0);
    l->addWidget(ilk, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Son Sayım Tarihi"), panel), 2, 0);
    l->addWidget(son, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("Ürün Grupları"), panel), 3, 0);
    l->addWidget(gruplar, 3, 1);
    // Deletion is deferred, so the two date fields can still be read after the dialog has closed.
    const auto temizle = qScopeGuard([panel] { panel->deleteLater(); });
    QList<int> secilen;
    // The check turns down reversed dates, an empty selection and a No to the question; the same
    // day in both fields is accepted. The chosen groups are passed out through secilen.
    const bool tamam = Tools::ShowControlForm(
        panel, QStringLiteral("Sayılmayan Ürünlerin Stok Mevcutlarını Sıfırla"), QStringLiteral("&Tamam"),
        QStringLiteral("&Vazgeç"),
        [&](QObject *) {
            if (ilk->Date() > son->Date()) {
                Tools::MessageDialog(QStringLiteral("Uyarı"),
                                     QStringLiteral("Son Sayım Tarihi, İlk Sayım Tarihinden küçük olamaz!"), 2000);
                return false;
            }
            // The check can run again after a refusal, so groups collected by an earlier try are
            // dropped first.
            secilen.clear();
            QStringList adlari;
            for (int i = 0; i < grupListesi.size(); ++i)
                if (gruplar->item(i)->checkState() == Qt::Checked) {
                    secilen << grupListesi.at(i)->Id();
                    adlari << grupListesi.at(i)->Adi();
                }
            if (secilen.isEmpty()) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Ürün grubu seçmelisiniz!"), 2000);
                return false;
            }
            return Tools::ConfirmationDialog(
                QStringLiteral("Onay"),
                ilk->text() + QStringLiteral(" ve ") + son->text()
                    + QStringLiteral(" tarihleri arasında sayımı yapılmamış,") + QStringLiteral("\r\n")
                    + QStringLiteral("[") + adlari.join(QStringLiteral(", "))
                    + QStringLiteral("] ürün gruplarına ait stokların,") + QStringLiteral("\r\n")
                    + QStringLiteral("mevcutlarının sayım tarihi itibari ile sıfırlanmasını istiyor musunuz?"),
                mbNo);
        },
        true, true);
    if (tamam)
        SayilmayanlariSifirla(secilen, ilk->Date(), son->Date());
}

// Enters a count of zero for each product the service lists for the groups and dates. This only
// fills the count; the stock changes when the count is applied. Both days are covered in full,
// from 00:00:00 of the first to 23:59:59 of the last. A product that fails is reported at the end
// and does not stop the others.
void TFStokSayim::SayilmayanlariSifirla(const QList<int> &aGruplar, const QDate &aIlk, const QDate &aSon)
{
    Yetki(yatYeni);
    QStringList hatalar;
    for (int grupId : aGruplar) {
        // The group is looked up afresh by id on each round, because the handler below may have
        // replaced the service an earlier one came from. A group that no longer exists is skipped.
        TStokUrunGrubu *grup = FService->StokService().UrunGrubuService().GetById(grupId);
        if (!grup)
            continue;
        for (const kalmora::orm::ResultRow &r :
             FService->GetStokSifirlamaList(grup, QDateTime(aIlk, QTime(0, 0)), QDateTime(aSon, QTime(23, 59, 59)))) {
            const int stokId = r.Value(QStringLiteral("Id")).toInt();
            const QString adi = r.Value(QStringLiteral("UrunAdi")).toString();
            const int satir = SatirOf(QStringLiteral("StokId"), stokId);
            const double miktar = r.Value(QStringLiteral("Bakiye")).toDouble();
            // A balance of 8 becomes counted 0 with a difference of -8; a negative balance of -3
            // gives +3. A product already in the grid passes its keys along, so its record is
            // updated instead of a second one being made.
            TStokSayimDto dto(satir >= 0 ? FSatirlar->Value(satir, fTransientId).toString() : QString(), 0, -miktar, 0,
                              FService->GetStokFiyat(stokId), miktar, adi, r.Value(QStringLiteral("Barkod")).toString(),
                              stokId > 0 ? stokId : -1, satir >= 0 ? SatirId(satir) : 0);
            try {
                FService->AddUpdateStokSayim(dto, false, {}, {}, {}, {});
                FService->Save();
            } catch (const EAbort &) {
                throw;
            } catch (const Exception &e) {
                // The product stays out of the count, and the user is told.
                YeniServis();
                hatalar << QStringLiteral("%1: %2").arg(adi, e.Message());
            }
        }
    }
    Yukle();
    if (!hatalar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Sıfırlanamayan ürünler:\r\n") + hatalar.join(QStringLiteral("\r\n")));
}

// Saves a serial row from the serial grid's BeforePost, with the same meaning of true and false as
// in SatirKaydet. It needs a saved count row to belong to and gives up with EAbort without one.
bool TFStokSayim::SeriKaydet(int aRow)
{
    const int satir = MasterGrid()->currentIndex().row();
    const int id = SatirId(satir);
    if (id <= 0)
        throw EAbort();
    const QString seri = FSeriler->Value(aRow, sSeriNo).toString().trimmed();
    const QString parti = FSeriler->Value(aRow, sPartiNo).toString().trimmed();
    // Serial and lot number go together. Both filled is a single tracked pack, both empty is a
    // plain quantity with an expiry date, and one without the other is refused.
    if (!seri.isEmpty() && parti.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Parti No alanı boş kayıt edilemez!"), 2000);
        return false;
    }
    if (seri.isEmpty() && !parti.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Seri No alanı boş kayıt edilemez!"), 2000);
        return false;
    }
    Yetki(FSeriler->Value(aRow, sId).toInt() > 0 ? yatDuzelt : yatYeni);
    // Whole packs; a serial stands for one.
    double adet = std::nearbyint(FSeriler->Value(aRow, sAdet).toDouble());
    if (adet < 0)
        throw Exception(QStringLiteral("Adet sıfırdan küçük olamaz!"));
    // A quantity of 5 typed beside a serial number is saved as 1, and so is a 0 without one.
    // Without a serial number, 2.4 is saved as 2.
    if (!seri.isEmpty() || adet == 0)
        adet = 1;
    FTransientId = FSatirlar->Value(satir, fTransientId).toString();
    try {
        FService->Load(id);
        FService->AddUpdateSeriMiadHareketi(id, FSeriler->Value(aRow, sTransientId).toString(),
                                            FSeriler->Value(aRow, sBarkod).toString(), seri, parti,
                                            FSeriler->Value(aRow, sMiadTarihi).toDateTime(), adet);
        FService->Save();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // The half-made change is thrown away with the service, so that the next save does not
        // carry it along; the row stays in edit for the user to correct.
        YeniServis();
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return false;
    }
    // The row's counted quantity follows its serials.
    QPointer<TFStokSayim> self(this);
    // Queued because SerileriYukle reopens the serial grid, whose own post is still running.
    // SatiriYaz comes first, while the service still holds the count record saved above.
    QMetaObject::invokeMethod(
        this,
        [self, satir] {
            if (self)
                RunUserAction([&] {
                    self->SatiriYaz(satir);
                    self->SerileriYukle();
                });
        },
        Qt::QueuedConnection);
    return true;
}

// Works on saved serial rows only; one still being typed is given up with the cancel button. The
// serial is addressed by its transient id inside the loaded count record, so Load has to come
// before it. No post is running here, so both grids are refreshed directly.
void TFStokSayim::btnSeriDeleteClick()
{
    const int r = ui->grdSayimSeri->currentIndex().row();
    const int satir = MasterGrid()->currentIndex().row();
    if (r < 0 || r >= FSeriler->rowCount() || FSeriler->Value(r, sId).toInt() <= 0 || SatirId(satir) <= 0)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Silmek istediğinize emin misiniz?"), mbNo))
        return;
    Yetki(yatDuzelt);
    FTransientId = FSatirlar->Value(satir, fTransientId).toString();
    FService->Load(SatirId(satir));
    FService->DeleteSeriMiadHareketiByTransientId(FSeriler->Value(r, sTransientId).toString());
    FService->Save();
    SatiriYaz(satir);
    SerileriYukle();
}

void TFStokSayim::btnUtsLotGirisClick()
{
    const int satir = MasterGrid()->currentIndex().row();
    const int id = SatirId(satir);
    if (id <= 0 || !TWindowRegistry::Instance().IsRegistered(kLotPenceresi))
        return;
    Yetki(yatDuzelt);
    FService->Load(id);
    // The window works on this window's own service through a raw pointer, so FService must not be
    // replaced while it is open. It is run modally, and the count record is loaded beforehand for
    // it to add to.
    std::unique_ptr<QWidget> pencere = TWindowRegistry::Instance().Create(
        kLotPenceresi, this,
        {{QStringLiteral("OwnerStokFisTipi"), int(sftSayim)},
         {QStringLiteral("StokSayimServicePointer"), quintptr(FService.get())},
         {QStringLiteral("StokSayimId"), id}});
    if (auto *form = qobject_cast<TFRepoForm *>(pencere.get())) {
        // The ownership passes to Execute, so the first pointer has to let go or the form would be
        // deleted twice. A window of another type is not run and is deleted by pencere at the end.
        pencere.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
    // The lot rows the window added are held by the service: saved now, so
    // closing the count does not lose them.
    if (FService->Entity() && FService->Entity()->Id() == id)
        FService->Save();
    SatiriYaz(satir);
    SerileriYukle();
}

// Keys are tried in a fixed order: the shortcuts, Esc on an empty new row, Return in the quantity
// editor, then Esc on a row with a product. Returning true ends the handling of the key; whatever
// is left goes to the base class.
bool TFStokSayim::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Key presses only: the filter also sees the events of the window's making.
    if (aEvent->type() != QEvent::KeyPress)
        return TFRepoStokHareket::eventFilter(aWatched, aEvent);
    if (FTuslar.Calistir(aWatched, aEvent, this))
        return true;
    // Esc on the new row nothing was typed into closes the window, as on a list.
    const int satir = FSatirlar->EditRow();
    // Each condition keeps this from closing the window too early: a real key press, a new row, no
    // product, no barcode in the row or in the open editor, and the focus inside the grid. With a
    // product on the row, Esc reaches the question further down instead.
    if (static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Escape && aEvent->spontaneous()
        && FSatirlar->State() == kalmora::ui::TDataSetState::dsInsert && satir >= 0 && SatirStokId(satir) == 0
        && FSatirlar->Value(satir, fBarkod).toString().isEmpty()
        && (QApplication::focusWidget() == MasterGrid() || MasterGrid()->isAncestorOf(QApplication::focusWidget()))
        && BosEditor(MasterGrid()->ActiveEditor())) {
        FSatirlar->Cancel();
        RunUserAction([this] { btnCloseClick(); });
        return true;
    }
    // Return in the counted quantity's editor ends the row as Tab and F2
    // do: the count is written (at once with "Sayımı Hemen Kaydet"), not
    // left in the row until it is left some other way.
    const int tus = static_cast<QKeyEvent *>(aEvent)->key();
    QWidget *editor = MasterGrid()->ActiveEditor();
    // The key is taken only in the quantity column of a row with a product. The watched object may
    // be the editor or a widget inside it, so both are accepted.
    if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && aEvent->spontaneous() && editor && FSatirlar->IsEditing()
        && satir >= 0 && SatirStokId(satir) > 0 && MasterGrid()->currentIndex().column() == fSayimMiktar
        && (aWatched == editor || editor->isAncestorOf(qobject_cast<QWidget *>(aWatched)))) {
        // Posting the editor may already delete it, and the guarded pointer then turns null so
        // that the close is skipped. closeEditor is a protected slot of the Qt view, hence the
        // call by name.
        const QPointer<QWidget> acik(editor);
        RunUserAction([this, acik] {
            MasterGrid()->PostEditor();
            // Closed, so that the next scan's first digit starts a new row.
            if (acik)
                QMetaObject::invokeMethod(MasterGrid(), "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, acik.data()),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            if (FSatirlar->IsEditing())
                FSatirlar->PostShown();
        });
        return true;
    }
    // Esc on a row with its product and a count being typed: the count is
    // not dropped unasked.
    if (static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Escape && aEvent->spontaneous() && FSatirlar->IsEditing()
        && satir >= 0 && SatirStokId(satir) > 0
        && (QApplication::focusWidget() == MasterGrid() || MasterGrid()->isAncestorOf(QApplication::focusWidget()))) {
        QPointer<QWidget> odak = QApplication::focusWidget();
        RunUserAction([this, odak] {
            if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                          QStringLiteral("Sayım satırı kaydedilmedi.\r\nKaydedilsin mi?"), mbYes)) {
                // Text still in the cell editor has to reach the row before the post, or the old
                // quantity would be saved. The edit state is tested again afterwards, because the
                // commit may already have ended it.
                if (odak)
                    CommitActiveEdit(odak);
                if (FSatirlar->IsEditing())
                    FSatirlar->PostShown();
            } else if (FSatirlar->IsEditing()) {
                FSatirlar->Cancel();
            }
        });
        return true;
    }
    return TFRepoStokHareket::eventFilter(aWatched, aEvent);
}
