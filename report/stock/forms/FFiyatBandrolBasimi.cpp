/*
 * Keeps a list of price tag rows in FListe, filled by the report query or one product at a time
 * from the product picker, and prints each row as many times as its count says. Goster turns
 * FListe into the data set behind the grid, and edits in the grid are copied back to FListe by row
 * number. Grid row r therefore has to stay FListe row r, which is why sorting is off. Any code
 * that changes FListe must call Goster afterwards, as the report and UrunEkle do. BandrolYazdir
 * reads FListe for the rows but takes the field layout from the loaded data set.
 */
#include "report/stock/forms/FFiyatBandrolBasimi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsText.h"
#include "data/GrupBase.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"
#include "report/RaporSorgusu.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokFiyatService.h"
#include "stock/StokService.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QShortcut>
#include <QToolBar>

using namespace ApplicationConsts;

// These are plain pointers, so destroying Ui does not delete the widgets.
struct TFFiyatBandrolBasimi::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxYeri = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbStokMevcudu = nullptr;
};

TFFiyatBandrolBasimi::TFFiyatBandrolBasimi(QWidget *aOwner) : TFStokRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Fiyat Bandrol Basımı"));
    ui->dtBasTar = TarihKutusu(QStringLiteral("Zam Tarih Aralığı"), QStringLiteral("dtBasTar"));
    ui->dtBitTar = TarihKutusu(QString(), QStringLiteral("dtBitTar"));
    VarsayilanTarihAraligi(ui->dtBasTar, ui->dtBitTar);
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    ui->cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));
    ui->cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    ui->cbxYeri = StokRaporKontrolleri::RafListesi(tsGenel, QStringLiteral("cbxYeri"), *FStokRaporService->StokService());
    SatirEkle(QStringLiteral("Yeri"), ui->cbxYeri);
    ui->lcbDurum = DurumListesi();
    ui->lcbStokMevcudu = Satir(QStringLiteral("Stok Mevcudu"),
                           SabitListe(EnumCaptions<TKullaniciRaporStokMevcudu>(), QStringLiteral("lcbStokMevcudu")),
                           QStringLiteral("lcbStokMevcudu"));
    FDataSourceColumnsList = {{QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Firma"), QStringLiteral("Firma")},
                              {QStringLiteral("UrunGrubu"), QStringLiteral("Ürün Grubu")},
                              {QStringLiteral("Mevcut"), QStringLiteral("Mevcut")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("ZamTarihi"), QStringLiteral("Zam Tarihi")},
                              {QStringLiteral("BasimAdedi"), QStringLiteral("Basım Adedi")}};
    // YerliUretim stays in each row and reaches the print data, though the grid load gets it as a
    // hidden field.
    HiddenFieldsList = {QStringLiteral("YerliUretim")};
    StokIdEnAz = 1;
    // Only the price and the number of tags are edited, in the list's order.
    MasterGrid->setSortingEnabled(false);
    // The triggers open editing for the whole grid; the ReadOnly flags set in Goster then narrow
    // it to two columns.
    MasterGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    // One signal can cover several rows, so the whole range is copied. The size check stops the
    // loop if the model has more rows than FListe. Other fields are not copied back, so a new
    // editable column needs its own line here.
    connect(dsMain, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &aSol, const QModelIndex &aSag) {
        for (int r = aSol.row(); r <= aSag.row() && r < FListe.size(); ++r) {
            FListe[r].Fiyat = dsMain->FieldValue(r, QStringLiteral("Fiyat")).toDouble();
            FListe[r].BasimAdedi = dsMain->FieldValue(r, QStringLiteral("BasimAdedi")).toInt();
        }
    });
    QAction *yeni = new QAction(QStringLiteral("Yeni"), this);
    yeni->setObjectName(QStringLiteral("btnYeni"));
    yeni->setShortcut(Qt::Key_Insert);
    // The new action goes before the toolbar's second one. If there is no second action, value(1)
    // gives null and Qt appends it at the end.
    BarManager->insertAction(BarManager->actions().value(1), yeni);
    connect(yeni, &QAction::triggered, this, [this] { Calistir([this] { btnYeniClick(); }); });
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // The handlers already tied to this action are removed first; otherwise one click would
        // run them as well as BandrolYazdir.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { BandrolYazdir(); }); });
    }
    if (QAction *sil = findChild<QAction *>(QStringLiteral("btnTasarimSil"))) {
        QObject::disconnect(sil, &QAction::triggered, nullptr, nullptr);
        connect(sil, &QAction::triggered, this, [this] { Calistir([this] { TasarimSilKorumali(); }); });
    }
    // Running this with an empty FListe gives the grid its columns at once, and gives
    // BandrolYazdir a field layout to copy.
    Goster();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares it.
TFFiyatBandrolBasimi::~TFFiyatBandrolBasimi() = default;

void TFFiyatBandrolBasimi::Goster()
{
    TRaporVeriSeti v;
    v.Adi = RaporSorgusu::KRaporHareketleri;
    using M = QMetaType;
    // The order here is the order of the values in each row below and in BandrolYazdir. A field
    // added or moved must change in all three places, or values land under the wrong name.
    const QList<std::pair<const char *, M::Type>> alanlar = {
        {"StokId", M::Int},      {"Barkod", M::QString}, {"UrunAdi", M::QString},      {"Firma", M::QString},
        {"UrunGrubu", M::QString}, {"Mevcut", M::Double}, {"Fiyat", M::Double},        {"ZamTarihi", M::QDateTime},
        {"BasimAdedi", M::Int},  {"YerliUretim", M::Bool}};
    for (const auto &[ad, tip] : alanlar)
        v.Alanlar << TRaporVeriAlani{QLatin1String(ad), tip, 0};
    for (const TRaporFiyatBandrolDto &d : FListe)
        v.Satirlar << QVariantList{d.StokId, d.Barkod, d.UrunAdi,   d.Firma,      d.UrunGrubu,
                                   d.Mevcut, d.Fiyat,  d.ZamTarihi, d.BasimAdedi, d.YerliUretim};
    // While the rows are loaded, the dataChanged handler must not run, since it would write
    // half-loaded cells back into FListe.
    const QSignalBlocker b(dsMain);
    SetDataSourceList(v);
    LoadDataSourceListToGrid(true, &HiddenFieldsList);
    for (int i = 0; i < dsMain->Columns().size(); ++i) {
        auto &c = dsMain->Columns()[i];
        c.ReadOnly = c.FieldName != QStringLiteral("Fiyat") && c.FieldName != QStringLiteral("BasimAdedi");
    }
}

void TFFiyatBandrolBasimi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // Index 1 gives 1 and index 2 gives 2; anything else, including -1 for no selection, gives 0.
    const int durum = ui->lcbDurum->currentIndex() == 1 ? 1 : ui->lcbDurum->currentIndex() == 2 ? 2 : 0;
    // No selection or the first entry gives 0, the second gives 1 and any later one gives 2.
    const int mevcut = ui->lcbStokMevcudu->currentIndex() <= 0 ? 0 : ui->lcbStokMevcudu->currentIndex() == 1 ? 1 : 2;
    // The result replaces FListe, so rows added by hand and edited prices or counts are lost when
    // the report runs again.
    FListe = FStokRaporService->GetFiyatBandrolBasimListesi(ui->dtBasTar->Date(), ui->dtBitTar->Date(), Secililer(ui->cbxYeri),
                                                            Secililer(ui->cbxUrunGrubu), Secililer(ui->cbxFirma),
                                                            TDurumTipi(durum), TKullaniciRaporStokMevcudu(mevcut));
    // Each product starts with one tag, whatever count the query returned.
    for (TRaporFiyatBandrolDto &d : FListe)
        d.BasimAdedi = 1;
    Goster();
}

void TFFiyatBandrolBasimi::btnYeniClick()
{
    // A cancelled picker or an empty selection changes nothing; of several picked products, the
    // first is taken.
    const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    if (secim && !secim->SelectedItems().isEmpty())
        UrunEkle(secim->SelectedItems().constFirst());
}

// Builds the row from the product record instead of the report query. There is no check for
// duplicates, so picking a product twice gives two rows with their own counts. An unknown id
// leaves the list as it was.
void TFFiyatBandrolBasimi::UrunEkle(int aStokId)
{
    TStokService &service = *FStokRaporService->StokService();
    TStok *s = service.GetById(aStokId);
    if (!s)
        return;
    TRaporFiyatBandrolDto d;
    d.StokId = s->Id();
    d.Barkod = s->Barkod1();
    d.UrunAdi = s->UrunAdi();
    // Company and product group may be missing on a product; the cell is then left empty.
    d.Firma = s->Firma() ? s->Firma()->Kod() : QString();
    d.UrunGrubu = s->UrunGrubu() ? s->UrunGrubu()->Adi() : QString();
    TStokFiyatService fiyatlar(service.ObjectManager());
    TStokFiyat *f = fiyatlar.FiyatGetir(s->Id(), sfytSatis, QDateTime::currentDateTime());
    // A product with no sales price at this moment gets 0, which can still be edited in the grid.
    d.Fiyat = f ? f->Fiyat() : 0;
    d.Mevcut = service.GetBakiye(s->Id());
    d.BasimAdedi = 1;
    d.ZamTarihi = QDateTime::currentDateTime();
    d.YerliUretim = s->YerliUretim();
    FListe << d;
    Goster();
}

// Rows with counts 2, 0 and 1 give three print rows: the first twice, the second not at all, the
// third once. A negative count also gives none.
QList<TRaporFiyatBandrolDto> TFFiyatBandrolBasimi::BasimListesi(const QList<TRaporFiyatBandrolDto> &aListe)
{
    QList<TRaporFiyatBandrolDto> l;
    for (const TRaporFiyatBandrolDto &d : aListe)
        for (int i = 0; i < d.BasimAdedi; ++i) {
            // The barcode is changed on a copy, so the row on screen keeps its own.
            TRaporFiyatBandrolDto k = d;
            k.Barkod = Tools::DeleteAlphaNumericChars(d.Barkod);
            l << k;
        }
    return l;
}

void TFFiyatBandrolBasimi::BandrolYazdir()
{
    if (FListe.isEmpty())
        btnShowReportClick();
    const QList<TRaporFiyatBandrolDto> l = BasimListesi(FListe);
    // Copying the loaded set keeps its name and field list; its rows are then replaced by the
    // repeated ones.
    TRaporVeriSeti v = *DataSourceList();
    v.Satirlar.clear();
    for (const TRaporFiyatBandrolDto &d : l)
        v.Satirlar << QVariantList{d.StokId, d.Barkod, d.UrunAdi,   d.Firma,      d.UrunGrubu,
                                   d.Mevcut, d.Fiyat,  d.ZamTarihi, d.BasimAdedi, d.YerliUretim};
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    sets << v;
    const QString tasarim = SeciliTasarim();
    TFRaporOnizleme::Execute(nullptr, BolumAdi(), tasarim, sets,
                             {QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri"),
                              RaporSorgusu::KRaporHareketleri},
                             {QStringLiteral("AskForTasarimAdi"), true});
    // The design list is read again after the preview, then the design used for printing is
    // selected again if its name is still found.
    RaporTasarimlariniYukle();
    if (const int i = cbxRaporTasarim->findText(tasarim); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

void TFFiyatBandrolBasimi::TasarimSilKorumali()
{
    // The two default designs are recognised by their exact names, so renaming one means changing
    // the text here too.
    const QString ad = SeciliTasarim();
    if (ad == QStringLiteral("Raf Etiketi (Varsayılan)") || ad == QStringLiteral("Yerli Üretim (Varsayılan)")) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Varsayılan Tasarımı Silemezsiniz!"));
        return;
    }
    TasarimSil();
}
