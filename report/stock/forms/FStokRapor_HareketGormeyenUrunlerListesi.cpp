/*
 * Builds the criteria form of the screen, runs its query and can set the listed products passive
 * in bulk. The constructor fills Ui with controls; btnShowReportClick reads them back, asks
 * TStokRaporService for SQL and parameters and loads the result into the grid. The bulk step works
 * from what the grid shows at that moment, not from the query: GosterilenUrunler collects the
 * product ids and btnPasifClick saves each one, so a report must have been loaded first. The bulk
 * action sits in the popStok menu and is offered only while PublishContext succeeds.
 */
#include "report/stock/forms/FStokRapor_HareketGormeyenUrunlerListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

// The pointers are not owned here: Qt's parent widgets delete the controls. They stay null until
// the constructor assigns them.
struct TFStokRapor_HareketGormeyenUrunlerListesi::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QComboBox *lcbDurum = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteHesapTipi = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QSpinBox *edtMinMevcut = nullptr;
    QSpinBox *edtMaxMevcut = nullptr;
    QCheckBox *chkMevcut = nullptr;
    QCheckBox *chkHizliStokGirisi = nullptr;
    QAction *actPasif = nullptr;
};

TFStokRapor_HareketGormeyenUrunlerListesi::TFStokRapor_HareketGormeyenUrunlerListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FStokService(std::make_unique<TStokService>()), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Hareket Görmeyen Ürünler Listesi"));
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    // TarihCifti fills both date pointers, so the two calls below, which use them, must come after
    // it.
    form->addRow(QStringLiteral("Başlangıç / Bitiş Tarih"), K::TarihCifti(tsGenel, ui->dtBasTar, ui->dtBitTar));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    VarsayilanTarihAraligi(ui->dtBasTar, ui->dtBitTar);
    ui->cbxUrunGrubu = K::UrunGrubuListesi(tsGenel, QStringLiteral("cbxUrunGrubu"), *FStokService);
    form->addRow(QStringLiteral("Ürün grubu"), ui->cbxUrunGrubu);
    ui->cbxFirma = K::FirmaListesi(tsGenel, QStringLiteral("cbxFirma"), *FStokService);
    form->addRow(QStringLiteral("Firması"), ui->cbxFirma);
    ui->lcbDurum = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), ui->lcbDurum);
    ui->cbxReceteTipi = K::EnumCheckListesi(tsGenel, QStringLiteral("cbxReceteTipi"), EnumCaptions<TReceteTipi>(), true);
    form->addRow(QStringLiteral("Reçete tipi"), ui->cbxReceteTipi);
    ui->cbxReceteHesapTipi =
        K::EnumCheckListesi(tsGenel, QStringLiteral("cbxReceteHesapTipi"), EnumCaptions<TReceteHesapTipi>(), false);
    form->addRow(QStringLiteral("Reçete hesap tipi"), ui->cbxReceteHesapTipi);
    ui->lcbSiralamaTipi = K::EnumListesi<THareketGormeyenUrunlerSiralamaTipi>(tsGenel, QStringLiteral("lcbSiralamaTipi"));
    form->addRow(QStringLiteral("Sıralama Tipi"), ui->lcbSiralamaTipi);
    // The lower limit starts far below zero, so products with a negative stock are inside the
    // default range.
    ui->edtMinMevcut = K::SayiKutusu(tsGenel, QStringLiteral("edtMinMevcut"), -9999999);
    ui->edtMaxMevcut = K::SayiKutusu(tsGenel, QStringLiteral("edtMaxMevcut"), 999999);
    form->addRow(QStringLiteral("Minimum Mevcudu"), ui->edtMinMevcut);
    form->addRow(QStringLiteral("Maximum Mevcudu"), ui->edtMaxMevcut);
    ui->chkMevcut = new QCheckBox(QStringLiteral("Min / Max Mevcuda Göre"), tsGenel);
    ui->chkMevcut->setObjectName(QStringLiteral("chkMevcut"));
    ui->chkMevcut->setChecked(true);
    ui->chkHizliStokGirisi = new QCheckBox(QStringLiteral("Hızlı Stok Girişini Dikkate Alma"), tsGenel);
    ui->chkHizliStokGirisi->setObjectName(QStringLiteral("chkHizliStokGirisi"));
    ui->chkHizliStokGirisi->setChecked(true);
    form->addRow(QString(), ui->chkMevcut);
    form->addRow(QString(), ui->chkHizliStokGirisi);

    FDataSourceColumnsList = {{QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("Firma"), QStringLiteral("Firma")},
                              {QStringLiteral("UrunGrubu"), QStringLiteral("Urun Grubu")},
                              {QStringLiteral("Miktar"), QStringLiteral("Miktar")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("Tutar"), QStringLiteral("Tutar")}};
    FDataSourceColumnsWidths = {{QStringLiteral("UrunAdi"), 150}, {QStringLiteral("Barkod"), 40},
                                {QStringLiteral("Firma"), 40},    {QStringLiteral("UrunGrubu"), 40},
                                {QStringLiteral("Miktar"), 20},   {QStringLiteral("Fiyat"), 20},
                                {QStringLiteral("Tutar"), 20}};
    for (const char *b : {"UrunAdi", "Fiyat", "Tutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    StokIdEnAz = 1;

    ui->actPasif = new QAction(QStringLiteral("Listedekilerin Tümünü Pasif Yap"), this);
    ui->actPasif->setObjectName(QStringLiteral("btnPasif"));
    // An Exception thrown while saving is shown as a message here, as it must not escape through
    // Qt's signal dispatch.
    connect(ui->actPasif, &QAction::triggered, this, [this] {
        try {
            btnPasifClick();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    });
    popStok->addSeparator();
    popStok->addAction(ui->actPasif);
    // The base screen may already have put a handler on the menu. It is kept and called first, and
    // its result is returned unchanged, so this addition cannot alter whether the menu opens.
    auto onceki = popStok->BeforePopup;
    popStok->BeforePopup = [this, onceki](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        ui->actPasif->setEnabled(PublishContext());
        return r;
    };
}

// Defined here because the header only forward declares Ui and TStokService, and unique_ptr needs
// the complete types to delete them.
TFStokRapor_HareketGormeyenUrunlerListesi::~TFStokRapor_HareketGormeyenUrunlerListesi() = default;

void TFStokRapor_HareketGormeyenUrunlerListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // The combo indexes are cast straight to the enums, so the entries must keep the enum order.
    // With no sort chosen the index is -1, which qMax turns into the first sort. The upper stock
    // limit is passed before the lower one. The quick-entry box is worded as an exclusion while
    // the argument is its opposite, hence the negation.
    const TRaporSorgu s = TStokRaporService::GetHareketGormeyenUrunlerListesiSorgusu(
        ui->dtBasTar->Date(), ui->dtBitTar->Date(), TDurumTipi(ui->lcbDurum->currentIndex()),
        THareketGormeyenUrunlerSiralamaTipi(qMax(0, ui->lcbSiralamaTipi->currentIndex())), K::Secili(ui->cbxReceteTipi),
        K::Secili(ui->cbxReceteHesapTipi), K::Secili(ui->cbxUrunGrubu), K::Secili(ui->cbxFirma),
        QString::number(ui->edtMaxMevcut->value()), QString::number(ui->edtMinMevcut->value()), ui->chkMevcut->isChecked(),
        !ui->chkHizliStokGirisi->isChecked());
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(false);
}

// Ids come in grid source order and a product listed on two rows appears twice. The list is empty
// when the result has no id column, as before the first report.
QList<int> TFStokRapor_HareketGormeyenUrunlerListesi::GosterilenUrunler() const
{
    QList<int> ids;
    const int kolon = dsMain->FindColumn(StokIdAlani);
    if (kolon < 0)
        return ids;
    // Rows the user filtered away and rows without an id are left out: of 5 rows with 1 filtered
    // out and 1 null id, 3 ids remain.
    for (int r = 0; r < dsMain->rowCount(); ++r)
        if (!MasterGrid->FilteredOut(r) && !dsMain->Value(r, kolon).isNull())
            ids << dsMain->Value(r, kolon).toInt();
    return ids;
}

// The ids are collected before the question, so the number confirmed is the number processed. Each
// product is saved on its own; an exception ends the loop there and the later products are not
// reached.
void TFStokRapor_HareketGormeyenUrunlerListesi::btnPasifClick()
{
    const QList<int> ids = GosterilenUrunler();
    if (ids.isEmpty())
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Listedeki %1 stoğun tamamı pasif yapılacaktır. ONAYLIYOR MUSUNUZ ?")
                                       .arg(ids.size())))
        return;
    MasterGrid->DisableDataset(true);
    // Turns the grid's dataset back on when the method is left, also by an exception from a save.
    // Without it a failed save would leave the grid disabled.
    struct TAc {
        kalmora::ui::TNorvik_cxGrid *Grid;
        ~TAc() { Grid->EnableDataset(); }
    } ac{MasterGrid};
    std::unique_ptr<IProgress> progress = Tools::Interaction().BeginProgress(
        QStringLiteral("Pasif Yap"), QStringLiteral("Ürünler pasif yapılıyor.. Lütfen bekleyiniz ..."), int(ids.size()),
        false);
    TStokService service;
    for (int i = 0; i < ids.size(); ++i) {
        TStok *stok = service.GetStokById(ids.at(i));
        if (!stok)
            continue; // gone since the query
        stok->SetDurum(false);
        service.Save(stok);
        // The position counts skipped products too: with 3 ids and the second one gone, the
        // progress goes from 1 to 3.
        progress->Update(i + 1, stok->Barkod1());
    }
}
