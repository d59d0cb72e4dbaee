#include "stock/forms/FFiyatDegistir.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/StokUrunGrubu.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "data/YetkiManager.h"
#include "stock/FiyatDegistirService.h"
#include "stock/StokFiyatService.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/providers/EntityProviders.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/providers/StokUrunGrubuProvider.h"
#include "select/FUrunGrubuSec.h"
#include "ui/WindowRegistry.h"
#include <QStyle>
#include <QTabBar>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <cmath>

using kalmora::ui::IGridRowSource;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TSummaryKind;

namespace {

// Fields of the working grid, in column order; "Index" is the row's place in the list.
enum { wBarkod, wUrunAdi, wBakiye, wFiyat, wYeniFiyat, wZamTarihi, wArtis, wFark, wBasimAdedi, wIndex };
// Fields of the not-found grid.
enum { nBarkod, nUrunAdi, nYeniFiyat, nZamTarihi, nIndex };

const QString kPara = QStringLiteral(",0.00");

// "Fiyat Farkı" and "Artış Değeri" of a row: 0 without a new price.
double fiyatFarki(const TFiyatListItem &aSatir)
{
    return aSatir.YeniFiyat() <= 0 ? 0 : aSatir.YeniFiyat() - aSatir.Fiyat();
}

double artisDegeri(const TFiyatListItem &aSatir)
{
    if (aSatir.YeniFiyat() <= 0)
        return 0;
    return std::round(TStokFiyatService::FiyatArtisOrani(aSatir.Fiyat(), aSatir.YeniFiyat()) * 100) / 100;
}

// The rows of a price list as the grid shows them: a chosen part of the
// list (the filters), each row read from the list and posted into it.
class TFiyatListesiSatirlari : public IGridRowSource {
public:
    TFiyatListesiSatirlari(QList<TFiyatListItem> &aListe, QList<int> aGorunenler, bool aBulunamayan)
        : FListe(aListe), FGorunenler(std::move(aGorunenler)), FBulunamayan(aBulunamayan)
    {
    }
    QList<TGridField> Fields() const override
    {
        QList<TGridField> f;
        if (FBulunamayan) {
            for (const char *name : {"Barkod", "UrunAdi", "YeniFiyat", "ZamTarihi", "Index"})
                f.append({QString::fromLatin1(name), false, false, true});
            return f;
        }
        for (const char *name : {"Barkod", "UrunAdi", "Bakiye", "Fiyat", "YeniFiyat", "ZamTarihi", "ArtisDegeri",
                                 "FiyatFarki", "BasimAdedi", "Index"})
            f.append({QString::fromLatin1(name), false, false, true});
        for (int i : {wFiyat, wYeniFiyat, wZamTarihi, wBasimAdedi})
            f[i].ReadOnly = false;
        return f;
    }
    void Reopen(int) override { FOkunan = 0; }
    QList<QVariantList> Fetch(int aCount) override
    {
        QList<QVariantList> rows;
        for (; FOkunan < FGorunenler.size() && rows.size() < aCount; ++FOkunan)
            rows << Satir(FGorunenler.at(FOkunan));
        return rows;
    }
    bool AtEnd() const override { return FOkunan >= FGorunenler.size(); }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        const int index = FGorunenler.at(aRow);
        TFiyatListItem &s = FListe[index];
        s.SetFiyat(aValues.value(wFiyat).toDouble());
        s.SetYeniFiyat(aValues.value(wYeniFiyat).toDouble());
        s.SetZamTarihi(aValues.value(wZamTarihi).toDateTime());
        s.SetBasimAdedi(aValues.value(wBasimAdedi).toInt());
        return Satir(index);
    }
    void Delete(int aRow) override
    {
        FGorunenler.removeAt(aRow);
        if (aRow < FOkunan)
            --FOkunan;
    }
    void Reorder(const QList<int> &aOldRows) override
    {
        QList<int> yeni;
        for (int old : aOldRows)
            yeni << FGorunenler.at(old);
        FGorunenler = yeni;
    }
    std::optional<QVariant> Aggregate(TSummaryKind aKind, int aField) override
    {
        if (aKind != TSummaryKind::skSum || FBulunamayan || (aField != wFiyat && aField != wYeniFiyat))
            return std::nullopt;
        double toplam = 0;
        for (int i : std::as_const(FGorunenler))
            toplam += aField == wFiyat ? FListe.at(i).Fiyat() : FListe.at(i).YeniFiyat();
        return toplam;
    }

private:
    QVariantList Satir(int aIndex) const
    {
        const TFiyatListItem &s = FListe.at(aIndex);
        if (FBulunamayan)
            return {s.Barkod(), s.UrunAdi(), s.YeniFiyat(), s.ZamTarihi(), aIndex};
        return {s.Barkod(),    s.UrunAdi(),    s.Bakiye(),       s.Fiyat(),        s.YeniFiyat(),
                s.ZamTarihi(), artisDegeri(s), fiyatFarki(s),    s.BasimAdedi(),   aIndex};
    }

    QList<TFiyatListItem> &FListe;
    QList<int> FGorunenler;
    bool FBulunamayan;
    int FOkunan = 0;
};

QLabel *altEtiket(QWidget *aParent, QGridLayout *aLayout, int aColumn, const QString &aName, const QString &aCaption)
{
    aLayout->addWidget(new QLabel(aCaption, aParent), 0, aColumn);
    auto *l = new QLabel(aParent);
    l->setObjectName(QStringLiteral("lbl") + aName);
    aLayout->addWidget(l, 1, aColumn);
    return l;
}

} // namespace

TFFiyatDegistir::TFFiyatDegistir(QWidget *aOwner)
    : TFRepoSecim(aOwner), FStokService(std::make_unique<TStokService>()),
      FService(std::make_unique<TFiyatDegistirService>(*FStokService)), FBulunamayanModel(std::make_unique<TGridModel>())
{
    setObjectName(QStringLiteral("FFiyatDegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değişikliği"));
    for (QAction *a : {btnGridMode(), btnDetail(), btnSelect(), btnDetailsMonitor()})
        a->setVisible(false);

    // The search page: sources, filters and the bulk actions.
    QWidget *ust = cxTabSheet1();
    auto *g = new QGridLayout(ust);
    FlcbFirma = new TNorvik_cxEntityComboBox(ust);
    FlcbFirma->setObjectName(QStringLiteral("lcbFirma"));
    FlcbFirma->SetProvider(std::make_shared<TStokFirmaProvider>(FStokService->FirmaService(), QStringLiteral("Aciklama")),
                           false, false);
    FlcbUrunGrubu = new TNorvik_cxEntityComboBox(ust);
    FlcbUrunGrubu->setObjectName(QStringLiteral("lcbUrunGrubu"));
    FlcbUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FStokService->UrunGrubuService()), false,
                               false);
    for (TNorvik_cxEntityComboBox *c : {FlcbFirma, FlcbUrunGrubu}) {
        c->setCurrentIndex(-1);
        c->SetEditButtonVisible(false);
    }
    FcbDurum = new QComboBox(ust);
    FcbDurum->setObjectName(QStringLiteral("cbDurum"));
    FcbDurum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    FcbStokMevcudu = new QComboBox(ust);
    FcbStokMevcudu->setObjectName(QStringLiteral("cbStokMevcudu"));
    FcbStokMevcudu->addItems({QStringLiteral("Hepsi"), QStringLiteral("Olanlar"), QStringLiteral("Olmayanlar")});
    FbtnHazirla = new QPushButton(QStringLiteral("Hazırla ve Getir"), ust);
    FbtnHazirla->setObjectName(QStringLiteral("btnHazirla"));
    FedtExcelDosyasi = new QLineEdit(ust);
    FedtExcelDosyasi->setObjectName(QStringLiteral("edtExcelDosyasi"));
    FedtExcelDosyasi->setPlaceholderText(QStringLiteral("Excel Dosyası Seçiniz..."));
    QAction *dosya = FedtExcelDosyasi->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    dosya->setObjectName(QStringLiteral("btnExcelDosyasi"));
    dosya->setToolTip(QStringLiteral("Dosya Seçiniz (F4)"));
    FbtnExcel = new QPushButton(QStringLiteral("Excel'den Getir"), ust);
    FbtnExcel->setObjectName(QStringLiteral("btnExcel"));
    FsedArtis = new QDoubleSpinBox(ust);
    FsedArtis->setObjectName(QStringLiteral("sedArtis"));
    FsedArtis->setRange(0, 100);
    FsedArtis->setDecimals(2);
    FsedArtis->setSuffix(QStringLiteral(" %"));
    FdedArtisTarih = new QDateEdit(ust);
    FdedArtisTarih->setObjectName(QStringLiteral("dedArtisTarih"));
    FdedArtisTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    FdedArtisTarih->setCalendarPopup(true);
    FbtnFiyatArttir = new QPushButton(QStringLiteral("Fiyat Arttır"), ust);
    FbtnFiyatArttir->setObjectName(QStringLiteral("btnFiyatArttir"));
    FbtnKaydet = new QPushButton(QStringLiteral("Kaydet"), ust);
    FbtnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    FbtnStokKartiAc = new QPushButton(QStringLiteral("Stok Kartı Aç"), ust);
    FbtnStokKartiAc->setObjectName(QStringLiteral("btnStokKartiAc"));
    g->addWidget(new QLabel(QStringLiteral("Firması"), ust), 0, 0);
    g->addWidget(FlcbFirma, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ürün Grubu"), ust), 0, 2);
    g->addWidget(FlcbUrunGrubu, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Durum"), ust), 0, 4);
    g->addWidget(FcbDurum, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Stok Mevcudu"), ust), 0, 6);
    g->addWidget(FcbStokMevcudu, 0, 7);
    g->addWidget(FbtnHazirla, 0, 8);
    g->addWidget(FedtExcelDosyasi, 1, 0, 1, 8);
    g->addWidget(FbtnExcel, 1, 8);
    g->addWidget(new QLabel(QStringLiteral("Artış Oranı"), ust), 2, 0);
    g->addWidget(FsedArtis, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Artış Tarihi"), ust), 2, 2);
    g->addWidget(FdedArtisTarih, 2, 3);
    g->addWidget(FbtnFiyatArttir, 2, 4);
    g->addWidget(FbtnKaydet, 2, 7);
    g->addWidget(FbtnStokKartiAc, 2, 8);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The two pages: the working list and the not-found rows (shown only when there are some).
    FSayfalar = findChild<QTabWidget *>(QStringLiteral("pcBrowseGrid"));
    FSayfalar->tabBar()->show();
    FSayfalar->setTabText(0, QStringLiteral("Fiyat Değişikliği Sayfası"));
    FBulunamayanSayfa = new QWidget(FSayfalar);
    FBulunamayanSayfa->setObjectName(QStringLiteral("tsBulunamayan"));
    auto *bl = new QVBoxLayout(FBulunamayanSayfa);
    bl->setContentsMargins(0, 0, 0, 0);
    FBulunamayanGrid = new kalmora::ui::TNorvik_cxGrid(FBulunamayanSayfa);
    FBulunamayanGrid->setObjectName(QStringLiteral("BulunamayanGrid"));
    FBulunamayanGrid->SetDataSource(FBulunamayanModel.get());
    kalmora::ui::TDevExpressGridProperties::Prepare(FBulunamayanGrid, true, false, false, false, false, false, false,
                                                    true);
    FBulunamayanGrid->SetDataOptions(false, false, false, false);
    bl->addWidget(FBulunamayanGrid);
    FSayfalar->addTab(FBulunamayanSayfa, QStringLiteral("Bulunamayan Ürünler"));
    FSayfalar->setTabVisible(1, false);

    // The footer of the focused row.
    FAltBilgi = new QWidget(this);
    FAltBilgi->setObjectName(QStringLiteral("pnlAltBilgi"));
    auto *al = new QGridLayout(FAltBilgi);
    altEtiket(FAltBilgi, al, 0, QStringLiteral("Mevcut"), QStringLiteral("Mevcut"));
    altEtiket(FAltBilgi, al, 1, QStringLiteral("Fiyat"), QStringLiteral("Fiyat"));
    altEtiket(FAltBilgi, al, 2, QStringLiteral("DegistirmeTarihi"), QStringLiteral("Değiştirme Tarihi"));
    altEtiket(FAltBilgi, al, 3, QStringLiteral("UrunGrubu"), QStringLiteral("Ürün Grubu"));
    altEtiket(FAltBilgi, al, 4, QStringLiteral("Firma"), QStringLiteral("Firma İsmi"));
    layout()->addWidget(FAltBilgi);

    // The working grid: prices, dates and label counts are edited in place.
    TGridModel *model = BrowseGridModel();
    model->Columns() = {TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                        TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")),
                        TGridColumn::Of(QStringLiteral("Bakiye"), QStringLiteral("Bakiye")),
                        TGridColumn::Of(QStringLiteral("Fiyat"), QStringLiteral("Fiyat"),
                                        QStringLiteral("CurrencyEditWithButtons")),
                        TGridColumn::Of(QStringLiteral("YeniFiyat"), QStringLiteral("Yeni Fiyat"),
                                        QStringLiteral("CurrencyEditWithButtons")),
                        TGridColumn::Of(QStringLiteral("ZamTarihi"), QStringLiteral("Zam Tarihi"),
                                        QStringLiteral("DateEditEx")),
                        TGridColumn::Of(QStringLiteral("ArtisDegeri"), QStringLiteral("Artış Değeri")),
                        TGridColumn::Of(QStringLiteral("FiyatFarki"), QStringLiteral("Fiyat Farkı")),
                        TGridColumn::Of(QStringLiteral("BasimAdedi"), QStringLiteral("Basım Adedi"),
                                        QStringLiteral("SpinEditWithButtons")),
                        TGridColumn::Of(QStringLiteral("Index"), QString())};
    for (int c : {wBarkod, wUrunAdi, wBakiye, wArtis, wFark, wIndex})
        model->Column(c).ReadOnly = true;
    model->Column(wIndex).Visible = false;
    model->Column(wIndex).Focusable = false;
    for (int c : {wFiyat, wYeniFiyat, wArtis, wFark})
        model->Column(c).DisplayFormat = kPara;
    model->Column(wFiyat).Summary = TSummaryKind::skSum;
    model->Column(wYeniFiyat).Summary = TSummaryKind::skSum;
    FBulunamayanModel->Columns() = {TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                                    TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")),
                                    TGridColumn::Of(QStringLiteral("YeniFiyat"), QStringLiteral("Fiyat")),
                                    TGridColumn::Of(QStringLiteral("ZamTarihi"), QStringLiteral("Zam Tarihi")),
                                    TGridColumn::Of(QStringLiteral("Index"), QString())};
    FBulunamayanModel->Column(nYeniFiyat).DisplayFormat = kPara;
    FBulunamayanModel->Column(nIndex).Visible = false;

    kalmora::ui::TDevExpressGridProperties *properties =
        kalmora::ui::TDevExpressGridProperties::Prepare(BrowseGrid(), false, false, false, true, false, false);
    properties->OnKeyDown = [this](QKeyEvent *aEvent) { BrowseGridViewKeyDown(aEvent); };
    BrowseGrid()->SetDataOptions(false, true, false, false);
    model->BeforePost = [this, check = model->BeforePost] { return (!check || check()) && SatirOnayla(); };
    // Enter in a row being edited writes it.
    FExecuteEnterKey = [this] {
        if (!BrowseGridModel()->IsEditing() && !BrowseGrid()->ActiveEditor())
            return true;
        BrowseGrid()->PostEditor();
        if (BrowseGridModel()->IsEditing())
            BrowseGridModel()->Post();
        return false;
    };
    connect(BrowseGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int aRow) { AltBilgiGoster(aRow); });

    connect(FbtnHazirla, &QPushButton::clicked, this, [this] { Calistir([this] { btnHazirlaClick(); }); });
    connect(FbtnExcel, &QPushButton::clicked, this, [this] { Calistir([this] { btnExceldenGetirClick(); }); });
    connect(FbtnKaydet, &QPushButton::clicked, this, [this] { Calistir([this] { btnKaydetClick(); }); });
    connect(FbtnFiyatArttir, &QPushButton::clicked, this, [this] { Calistir([this] { btnFiyatArttirClick(); }); });
    connect(FbtnStokKartiAc, &QPushButton::clicked, this, [this] { Calistir([this] { btnStokKartiAcClick(); }); });
    connect(dosya, &QAction::triggered, this, [this] { Calistir([this] { DosyaSec(); }); });
    for (QComboBox *c : {static_cast<QComboBox *>(FlcbFirma), static_cast<QComboBox *>(FlcbUrunGrubu), FcbDurum,
                         FcbStokMevcudu})
        connect(c, &QComboBox::currentTextChanged, this, [this] { Calistir([this] { FiltreUygula(); }); });

    ApplyBolumYetkisi(Bolum());
    // Rows come only from the two sources: none is typed in.
    btnNew()->setVisible(false);
    Yukle({}, {});
    resize(1100, 640);
}

TFFiyatDegistir::~TFFiyatDegistir()
{
    delete FBulunamayanGrid;
    FBulunamayanModel->Close();
    BrowseGridModel()->Close();
}

void TFFiyatDegistir::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    FdedArtisTarih->setDate(QDate::currentDate());
    BrowseGrid()->setFocus();
}

void TFFiyatDegistir::Calistir(const std::function<void()> &aAction)
{
    RunAction([&] { aAction(); });
}

void TFFiyatDegistir::Arkaplanda(const QString &aBaslik, const QList<int> &aIndexler, QList<TFiyatListItem> &aSatirlar,
                                 const std::function<void(TFiyatDegistirService &, IProgress &)> &aIs,
                                 QList<TFiyatListItem> *aListe)
{
    // What was stored before a failure or the stop button stays marked, so
    // it is neither hidden wrongly nor written twice (a raise twice).
    const auto geriYaz = [&] {
        QList<TFiyatListItem> &liste = aListe ? *aListe : FListe;
        for (int i = 0; i < aIndexler.size(); ++i)
            liste[aIndexler.at(i)] = aSatirlar.at(i);
        FiltreUygula();
    };
    // Thousands of rows take minutes: they are written in a worker thread on a
    // connection of its own, behind a progress window whose button stops them.
    try {
        TDBConnection::GetInstance().RunInWorker(
            aBaslik, QStringLiteral("Fiyatlar Kaydediliyor..."), int(aSatirlar.size()), true,
            [&aIs](TDataConnection &aConnection, IProgress &aProgress) {
                kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
                TStokService stoklar(manager);
                TFiyatDegistirService servis(stoklar);
                aIs(servis, aProgress);
            });
    } catch (...) {
        geriYaz();
        throw;
    }
    geriYaz();
}

void TFFiyatDegistir::CheckBolumRight(TYetkiAksiyonTipi aAksiyon) const
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum());
}

QLabel *TFFiyatDegistir::Alt(const QString &aName) const
{
    return FAltBilgi->findChild<QLabel *>(QStringLiteral("lbl") + aName);
}

// --- loading and filters ---------------------------------------------------------

void TFFiyatDegistir::Yukle(QList<TFiyatListItem> aListe, QList<TFiyatListItem> aBulunamayan)
{
    BrowseGridModel()->Close();
    FBulunamayanModel->Close();
    FListe = std::move(aListe);
    FBulunamayan = std::move(aBulunamayan);
    FSayfalar->setTabVisible(1, !FBulunamayan.isEmpty());
    FiltreUygula();
}

QList<int> TFFiyatDegistir::Gorunenler() const
{
    QList<int> indexler;
    const TGridModel *model = BrowseGridModel();
    if (!model->Active())
        return indexler;
    for (int r = 0; r < model->rowCount(); ++r)
        indexler << model->FieldValue(r, QStringLiteral("Index")).toInt();
    return indexler;
}

void TFFiyatDegistir::FiltreUygula()
{
    const QString firma = FlcbFirma->currentIndex() >= 0 ? FlcbFirma->currentText().trimmed() : QString();
    const QString grup = FlcbUrunGrubu->currentIndex() >= 0 ? FlcbUrunGrubu->currentText().trimmed() : QString();
    const int durum = FcbDurum->currentIndex();
    const int mevcut = FcbStokMevcudu->currentIndex();
    QList<int> gorunen;
    gorunen.reserve(FListe.size());
    for (int i = 0; i < FListe.size(); ++i) {
        const TFiyatListItem &s = FListe.at(i);
        if (s.Aktarildi() || (!firma.isEmpty() && s.Firma() != firma) || (!grup.isEmpty() && s.UrunGrubu() != grup))
            continue;
        if ((durum == dtipAktif && !s.Durum()) || (durum == dtipPasif && s.Durum()))
            continue;
        if ((mevcut == mevtOlan && s.Bakiye() <= 0) || (mevcut == mevtOlmayan && s.Bakiye() > 0))
            continue;
        gorunen << i;
    }
    QList<int> bulunamayan;
    for (int i = 0; i < FBulunamayan.size(); ++i)
        if (!FBulunamayan.at(i).Aktarildi())
            bulunamayan << i;

    TGridModel *model = BrowseGridModel();
    const int odak = std::max(0, BrowseGrid()->currentIndex().row());
    model->Close();
    model->Open(std::make_unique<TFiyatListesiSatirlari>(FListe, std::move(gorunen), false));
    BrowseGrid()->ApplyColumnProperties();
    FBulunamayanModel->Close();
    FBulunamayanModel->Open(std::make_unique<TFiyatListesiSatirlari>(FBulunamayan, std::move(bulunamayan), true));
    if (model->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(model->index(std::min(odak, model->rowCount() - 1), wYeniFiyat));
    AltBilgiGoster(BrowseGrid()->currentIndex().row());
}

void TFFiyatDegistir::LoadBrowseList(bool aforceLoadBrowseList)
{
    Q_UNUSED(aforceLoadBrowseList);
    VeritabanindanYukle();
}

void TFFiyatDegistir::VeritabanindanYukle()
{
    TStokFirma *firma = FlcbFirma->currentIndex() >= 0 ? FStokService->GetFirmaById(FlcbFirma->GetSelectedItemId())
                                                        : nullptr;
    TStokUrunGrubu *grup = FlcbUrunGrubu->currentIndex() >= 0
                               ? FStokService->GetUrunGrubuById(FlcbUrunGrubu->GetSelectedItemId())
                               : nullptr;
    Yukle(FService->VeritabanindanGetir(firma, grup, static_cast<TDurumTipi>(std::max(0, FcbDurum->currentIndex())),
                                        static_cast<TMevcutTipi>(std::max(0, FcbStokMevcudu->currentIndex()))),
          {});
}

void TFFiyatDegistir::ExceldenYukle(const QString &aDosya)
{
    QList<TFiyatListItem> liste, bulunamayan;
    // A workbook of thousands of rows asks for each product: read in a worker.
    TDBConnection::GetInstance().RunInWorker(
        QStringLiteral("Excel'den Getir"), QStringLiteral("Stoklar Alınıyor..."), 0, true,
        [&](TDataConnection &aConnection, IProgress &aProgress) {
            kalmora::orm::ObjectManager manager(aConnection.Orm(), true);
            TStokService stoklar(manager);
            liste = TFiyatDegistirService(stoklar).ExceldenGetir(aDosya, bulunamayan, &aProgress);
        });
    const bool eksik = !bulunamayan.isEmpty();
    Yukle(std::move(liste), std::move(bulunamayan));
    if (eksik) {
        TNotification n;
        n.Title = QStringLiteral("Uyarı");
        n.Text = QStringLiteral("Bulunamayan Ürünler Var..");
        n.Rgb = 0xC0504D;
        Tools::Interaction().Notify(n);
    }
}

void TFFiyatDegistir::btnHazirlaClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), SilinecekSorusu(), mbNo))
        return;
    VeritabanindanYukle();
}

void TFFiyatDegistir::btnExceldenGetirClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), SilinecekSorusu(), mbNo))
        return;
    ExceldenYukle(FedtExcelDosyasi->text().trimmed());
}

void TFFiyatDegistir::DosyaSec()
{
    QFileDialog dialog(this, QStringLiteral("Dosya Seçiniz"));
    dialog.setNameFilter(QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        FedtExcelDosyasi->setText(dialog.selectedFiles().first());
}

void TFFiyatDegistir::HandleFormKey(int &aKey)
{
    // F4 in the file field opens the file dialog, as its button does.
    if (aKey == Qt::Key_F4 && QApplication::focusWidget() == FedtExcelDosyasi) {
        aKey = 0;
        Calistir([this] { DosyaSec(); });
        return;
    }
    TFRepoSecim::HandleFormKey(aKey);
}

// --- the focused row ---------------------------------------------------------------

void TFFiyatDegistir::AltBilgiGoster(int aRow)
{
    for (QLabel *l : FAltBilgi->findChildren<QLabel *>())
        if (l->objectName().startsWith(QLatin1String("lbl")))
            l->clear();
    const TGridModel *model = BrowseGridModel();
    if (aRow < 0 || !model->Active() || aRow >= model->rowCount())
        return;
    const TFiyatListItem &s = FListe.at(model->FieldValue(aRow, QStringLiteral("Index")).toInt());
    const QLocale yerel;
    Alt(QStringLiteral("Mevcut"))->setText(yerel.toString(s.Bakiye(), 'f', 2));
    Alt(QStringLiteral("Fiyat"))->setText(yerel.toString(s.Fiyat(), 'f', 2));
    if (s.IslemTarihi().isValid() && s.IslemTarihi().date() > QDate(1900, 1, 1))
        Alt(QStringLiteral("DegistirmeTarihi"))->setText(s.IslemTarihi().toString(QStringLiteral("dd.MM.yyyy")));
    Alt(QStringLiteral("UrunGrubu"))->setText(s.UrunGrubu());
    Alt(QStringLiteral("Firma"))->setText(s.Firma());
}

// --- row edits -------------------------------------------------------------------------

bool TFFiyatDegistir::SatirOnayla()
{
    const TGridModel *model = BrowseGridModel();
    try {
        CheckBolumRight(model->State() == TDataSetState::dsInsert ? yatYeni : yatDuzelt);
        const int row = model->EditRow();
        const TFiyatListItem &s = FListe.at(model->Value(row, wIndex).toInt());
        const QDateTime zam = model->Value(row, wZamTarihi).toDateTime();
        // Dated prices count by the calendar day.
        if (!zam.isValid() || (s.IslemTarihi().isValid() && zam.date() < s.IslemTarihi().date())) {
            BrowseGrid()->setCurrentIndex(model->index(row, wFiyat));
            throw Exception(TarihHatasi());
        }
        return true;
    } catch (...) {
        kalmora::ui::ShowHandlerException();
        return false;
    }
}

void TFFiyatDegistir::btnEditClick()
{
    TGridModel *model = BrowseGridModel();
    const int row = BrowseGrid()->currentIndex().row();
    if (model->IsEditing() || row < 0)
        return;
    model->Edit(row);
    BrowseGrid()->setFocus();
    BrowseGrid()->SetCellSelect(true);
    BrowseGrid()->setCurrentIndex(model->index(row, wYeniFiyat));
    BrowseGrid()->OpenEditor();
}

void TFFiyatDegistir::btnDeleteClick()
{
    TGridModel *model = BrowseGridModel();
    const int row = BrowseGrid()->currentIndex().row();
    if (row < 0 || row >= model->rowCount())
        return;
    if (model->IsEditing())
        model->Cancel();
    // Off the working list only: nothing is stored.
    const int index = model->FieldValue(row, QStringLiteral("Index")).toInt();
    FListe.removeAt(index);
    FiltreUygula();
}

// --- writing -----------------------------------------------------------------------------

void TFFiyatDegistir::btnKaydetClick()
{
    CheckBolumRight(yatDuzelt);
    btnSaveClick();
    if (BrowseGridModel()->IsEditing() && !BrowseGridModel()->Post())
        return;
    const QList<int> indexler = Gorunenler();
    if (indexler.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Kayıt Bulunamadı"));
        return;
    }
    QList<TFiyatListItem> satirlar;
    for (int i : indexler)
        satirlar << FListe.at(i);
    const int yeni = FService->DegisecekUrunSayisi(satirlar, true);
    if (yeni == 0)
        return;
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("%1 ürünün yeni satış fiyatı kaydedilecek. Devam etmek istiyor musunuz?").arg(yeni), mbNo))
        return;
    QStringList hatalar;
    Arkaplanda(QStringLiteral("Kaydet"), indexler, satirlar,
               [&](TFiyatDegistirService &aServis, IProgress &aIlerleme) { hatalar = aServis.Kaydet(satirlar, &aIlerleme); });
    if (!hatalar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Fiyatı kaydedilemeyen ürünler:\r\n") + hatalar.join(QStringLiteral("\r\n")));
}

void TFFiyatDegistir::btnFiyatArttirClick()
{
    const double oran = FsedArtis->value();
    const QDate tarih = FdedArtisTarih->date();
    if (oran <= 0 || !tarih.isValid())
        return;
    CheckBolumRight(yatDuzelt);
    if (BrowseGridModel()->IsEditing() && !BrowseGridModel()->Post())
        return;
    const QList<int> indexler = Gorunenler();
    QList<TFiyatListItem> satirlar;
    for (int i : indexler)
        satirlar << FListe.at(i);
    const int urunler = FService->DegisecekUrunSayisi(satirlar, false);
    if (urunler == 0) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Kayıt Bulunamadı"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("%1 ürünün satış fiyatı %%2 arttırılarak %3 tarihli kaydedilecek. "
                                                  "Devam etmek istiyor musunuz?")
                                       .arg(urunler)
                                       .arg(QLocale().toString(oran, 'f', 2))
                                       .arg(tarih.toString(QStringLiteral("dd.MM.yyyy"))),
                                   mbNo))
        return;
    QStringList atlananlar;
    Arkaplanda(QStringLiteral("Fiyat Arttır"), indexler, satirlar,
               [&](TFiyatDegistirService &aServis, IProgress &aIlerleme) {
                   atlananlar = aServis.FiyatArttir(satirlar, oran, tarih, &aIlerleme);
               });
    QString mesaj = QStringLiteral("Stok Fiyat Arttırım İşlemi Tamamlandı");
    if (!atlananlar.isEmpty())
        mesaj += QStringLiteral("\r\n\r\nFiyatı arttırılmayan ürünler:\r\n") + atlananlar.join(QStringLiteral("\r\n"));
    Tools::MessageDialog(QStringLiteral("Fiyat Arttır"), mesaj);
}

void TFFiyatDegistir::btnStokKartiAcClick()
{
    CheckBolumRight(yatYeni);
    QList<int> indexler;
    for (int row : FBulunamayanModel->MarkedRows())
        indexler << FBulunamayanModel->FieldValue(row, QStringLiteral("Index")).toInt();
    const bool secili = !indexler.isEmpty();
    if (!secili)
        for (int r = 0; r < FBulunamayanModel->rowCount(); ++r)
            indexler << FBulunamayanModel->FieldValue(r, QStringLiteral("Index")).toInt();
    if (indexler.isEmpty())
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Fiyat listesinde olup, ürün kartlarınızda bulunamayan ") +
                                       (secili ? QStringLiteral("seçili") : QStringLiteral("tüm")) +
                                       QStringLiteral(" ürünleri tanımlamak ister misiniz?"),
                                   mbNo))
        return;
    TStokUrunGrubu *grup = nullptr;
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri(); p && p->AktarUrunGrubuID > 0)
        grup = FStokService->GetUrunGrubuById(p->AktarUrunGrubuID);
    if (!grup) {
        const bool itriyatDisi = std::any_of(indexler.cbegin(), indexler.cend(), [this](int i) {
            return FBulunamayan.at(i).UrunGrubu() != TStokService::ItriyatGrubu;
        });
        // Only rows outside "İTRİYAT" need a chosen group.
        if (itriyatDisi) {
            const int id = TFUrunGrubuSec::Execute(this);
            grup = id > 0 ? FStokService->GetUrunGrubuById(id) : nullptr;
            if (!grup)
                return;
        }
    }
    QList<TFiyatListItem> satirlar;
    for (int i : indexler)
        satirlar << FBulunamayan.at(i);
    const int grupId = grup ? grup->Id() : 0;
    Arkaplanda(QStringLiteral("Stok Kartı Aç"), indexler, satirlar,
               [&](TFiyatDegistirService &aServis, IProgress &aIlerleme) {
                   TStokService &stoklar = aServis.StokService();
                   aServis.StokKartiAc(satirlar, grupId > 0 ? stoklar.GetUrunGrubuById(grupId) : nullptr, &aIlerleme);
               },
               &FBulunamayan);
}
