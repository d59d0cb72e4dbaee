/*
 * Shows the per-product swap quantities of one account in a read-only grid, with stock details of
 * the focused product below it. Yukle reads the rows from the swap service into FTumSatirlar, Suz
 * copies the wanted ones into the grid model, and OdakDegisti fills the labels. The first box
 * therefore causes a new read, while the second only filters what is in memory. The first load
 * happens when the window is first shown, so the account and a shared service have to be set
 * before that.
 */
#include "stock/forms/FTakasStokDurum.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/GrupBase.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/StokService.h"
#include "stock/TakasService.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/forms/TarihCariFiltresi.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

using kalmora::ui::TGridColumn;

namespace {

// Column positions in the grid model. The order must match Alanlar(), the value list built in
// Yukle and the field list in btnPrintClick, since rows are passed between them by position alone.
enum { fUrunAdi, fGiren, fCikan, fFark, fFiyat, fHareketTipiStr, fStokId, fBarkod };

const QStringList &Alanlar()
{
    static const QStringList alanlar{QStringLiteral("UrunAdi"), QStringLiteral("Giren"),
                                     QStringLiteral("Cikan"),   QStringLiteral("Fark"),
                                     QStringLiteral("Fiyat"),   QStringLiteral("HareketTipiStr"),
                                     QStringLiteral("StokId"),  QStringLiteral("Barkod")};
    return alanlar;
}

} // namespace

TFTakasStokDurum::TFTakasStokDurum(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()), FSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FTakasStokDurum"));
    setWindowTitle(QStringLiteral("Takas Stok Durumu"));
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);

    auto *ust = new QHBoxLayout(tsFisBilgileri());
    FchkUzlasGosterme = new QCheckBox(QStringLiteral("Uzlaşma Yapılan Ürünleri Gösterme"), tsFisBilgileri());
    FchkUzlasGosterme->setObjectName(QStringLiteral("chkUzlasGosterme"));
    FchkFarkiSifirGosterme = new QCheckBox(QStringLiteral("Farkı Sıfır Olanları Gösterme"), tsFisBilgileri());
    FchkFarkiSifirGosterme->setObjectName(QStringLiteral("chkFarkiSifirGosterme"));
    ust->addWidget(FchkUzlasGosterme);
    ust->addWidget(FchkFarkiSifirGosterme);
    ust->addStretch(1);

    // Six titles for eight fields. For StokId and Barkod, value(i) yields an empty title and the
    // column is hidden, yet their values stay readable through the model for the labels, the
    // context and the report. A new visible field has to come before the hidden ones.
    const QStringList basliklar{QStringLiteral("Ürün Adı"), QStringLiteral("Giren"), QStringLiteral("Çıkan"),
                                QStringLiteral("Fark"),     QStringLiteral("Fiyat"), QStringLiteral("İşlem Durum")};
    for (int i = 0; i < Alanlar().size(); ++i) {
        TGridColumn c = TGridColumn::Of(Alanlar().at(i), basliklar.value(i));
        c.ReadOnly = true;
        c.Visible = i < basliklar.size();
        if (i == fFiyat)
            c.DisplayFormat = QStringLiteral(",0.00 ₺");
        FSatirlar->Columns() << c;
    }
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { OdakDegisti(); });

    auto *pop = new kalmora::ui::TNorvik_cxPopupMenu(this);
    pop->setObjectName(QStringLiteral("popOzel"));
    pop->SetDataActions({});
    const QList<QAction *> eylemler = RecordActionLinks::Link(pop, PencereAraclari::UrunEylemleri());
    // The focused product is published just before the menu appears, so its actions work on the
    // current row. With no product on the row they are disabled, because the context could still
    // name an earlier one.
    pop->BeforePopup = [this, eylemler](QObject *) {
        const bool urunVar = PublishContext();
        for (QAction *a : eylemler)
            a->setEnabled(urunVar);
        return true;
    };
    MasterGrid()->PopupMenu = pop;

    auto *alt = new QGridLayout(tsAltToplamlar());
    auto etiket = [this](const char *aAd) {
        auto *l = new QLabel(tsAltToplamlar());
        l->setObjectName(QString::fromLatin1(aAd));
        return l;
    };
    FlblMevcut = etiket("lblMevcut");
    FlblYeri = etiket("lblYeri");
    FlblFiyat = etiket("lblFiyat");
    FlblDegismeTarihi = etiket("lblDegismeTarihi");
    alt->addWidget(new QLabel(QStringLiteral("Mevcut"), tsAltToplamlar()), 0, 0);
    alt->addWidget(FlblMevcut, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Bulunduğu Yer"), tsAltToplamlar()), 0, 2);
    alt->addWidget(FlblYeri, 0, 3);
    alt->addWidget(new QLabel(QStringLiteral("Fiyat"), tsAltToplamlar()), 1, 0);
    alt->addWidget(FlblFiyat, 1, 1);
    alt->addWidget(new QLabel(QStringLiteral("Değişme Tarihi"), tsAltToplamlar()), 1, 2);
    alt->addWidget(FlblDegismeTarihi, 1, 3);
    alt->setColumnStretch(4, 1);

    if (QAction *yazdir = Button(QStringLiteral("btnPrint"))) {
        yazdir->setText(QStringLiteral("Yazdır"));
        yazdir->setVisible(true);
        yazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    }
    resize(860, 560);
}

// The model is a child of the window and is deleted only in the base destructors. Detaching it
// here keeps the grid from referring to it while the children are torn down.
TFTakasStokDurum::~TFTakasStokDurum()
{
    MasterGrid()->SetDataSource(nullptr);
}

// A service handed over takes precedence on each call. Otherwise one is created at first need and
// kept for the window's lifetime, so repeated reads share it.
TTakasService &TFTakasStokDurum::Service()
{
    if (FTakasService)
        return *FTakasService;
    if (!FKendiService)
        FKendiService = std::make_unique<TTakasService>();
    return *FKendiService;
}

void TFTakasStokDurum::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // Only the first show sets the boxes and loads; showing the window again keeps the user's
    // ticks and rows. Loading cannot move to the constructor, because the account is set as a
    // property after it.
    if (FGosterildi)
        return;
    FGosterildi = true;
    // Both boxes ticked before their handlers are connected.
    FchkUzlasGosterme->setChecked(true);
    FchkFarkiSifirGosterme->setChecked(true);
    connect(FchkUzlasGosterme, &QCheckBox::toggled, this, UserAction([this] { Yukle(); }));
    connect(FchkFarkiSifirGosterme, &QCheckBox::toggled, this, UserAction([this] {
                Suz();
                // Ticking a filter box is not an edit, so the window must not count as modified
                // afterwards.
                InputControlManager()->SetModified(false);
            }));
    RunUserAction([this] { Yukle(); });
}

// Without an account (an id of 0 or less) nothing is queried and the grid is emptied, so rows of
// an earlier account cannot remain.
void TFTakasStokDurum::Yukle()
{
    FTumSatirlar.clear();
    if (FCariId > 0) {
        // The list owns its records and frees them at the end of this block; the values are copied
        // into variants so that the rows outlive them.
        const TOwningList<TStokDurumDto> liste =
            Service().GetTakasStokDurumList(FCariId, FchkUzlasGosterme->isChecked() ? ttAcik : ttHepsi);
        for (const auto &d : liste)
            FTumSatirlar << QVariantList{d->UrunAdi, d->Giren, d->Cikan, d->Fark, d->Fiyat, d->HareketTipiStr,
                                         d->StokId,  d->Barkod};
    }
    Suz();
    InputControlManager()->SetModified(false);
}

// FTumSatirlar stays unfiltered, so clearing the box brings the hidden rows back without a read.
// With the box ticked, a row with Fark 0 is left out while rows with -3 or 0.5 stay; the test is
// against exactly zero, without rounding.
void TFTakasStokDurum::Suz()
{
    QList<QVariantList> rows;
    for (const QVariantList &r : FTumSatirlar)
        if (!FchkFarkiSifirGosterme->isChecked() || r.at(fFark).toDouble() != 0)
            rows << r;
    FSatirlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(Alanlar(), std::move(rows)));
    if (FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(0, 0));
    // Called directly because an empty result sets no current row, and the labels of the previous
    // product must still be cleared.
    OdakDegisti();
}

void TFTakasStokDurum::OdakDegisti()
{
    // Cleared before anything is looked up, so each early return, and a product without a shelf or
    // price, leaves blanks and not the previous product's values.
    FlblMevcut->clear();
    FlblYeri->clear();
    FlblFiyat->clear();
    FlblDegismeTarihi->clear();
    const int row = MasterGrid()->currentIndex().row();
    if (row < 0 || row >= FSatirlar->rowCount())
        return;
    TStok *stok = FStokService->GetStokById(FSatirlar->Value(row, fStokId).toInt());
    if (!stok)
        return;
    const QLocale tr(QLocale::Turkish);
    FlblMevcut->setText(tr.toString(FStokService->GetBakiye(stok), 'f', 2));
    if (const TStokRaf *raf = stok->Rafi())
        FlblYeri->setText(raf->Aciklama());
    // Price and change date come from the same record, the sale price found for this moment. It is
    // looked up separately from the grid's Fiyat column, so the two may differ.
    if (const TStokFiyat *fiyat = FStokService->FiyatGetir(stok, sfytSatis, QDateTime::currentDateTime())) {
        FlblFiyat->setText(Tools::CurrToStrF(fiyat->Fiyat()));
        FlblDegismeTarihi->setText(tr.toString(fiyat->IslemTarihi().date(), QStringLiteral("dd.MM.yyyy")));
    }
}

bool TFTakasStokDurum::PublishContext()
{
    const int row = MasterGrid()->currentIndex().row();
    // 0 stands for no usable row. The method then returns false and leaves the context untouched,
    // so callers must heed the result before using it.
    const int stokId = row >= 0 && row < FSatirlar->rowCount() ? FSatirlar->Value(row, fStokId).toInt() : 0;
    if (stokId <= 0)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
    context.SetValue(QStringLiteral("StokBarkod"), FSatirlar->Value(row, fBarkod).toString());
    context.SetValue(QStringLiteral("StokAdi"), FSatirlar->Value(row, fUrunAdi).toString());
    return true;
}

void TFTakasStokDurum::btnPrintClick()
{
    // The fields are declared in the order of Alanlar(), because the loop below fills each row by
    // column number.
    TRaporVeriSeti veri{QStringLiteral("Stok Bilgileri"),
                        {{QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                         {QStringLiteral("Giren"), QMetaType::Double, 0},
                         {QStringLiteral("Cikan"), QMetaType::Double, 0},
                         {QStringLiteral("Fark"), QMetaType::Double, 0},
                         {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                         {QStringLiteral("HareketTipiStr"), QMetaType::QString, 0},
                         {QStringLiteral("StokId"), QMetaType::Int, 0},
                         {QStringLiteral("Barkod"), QMetaType::QString, 0}},
                        {}};
    // Reads the grid model and not FTumSatirlar, so the report holds just the rows that passed the
    // filter, including the values of the hidden columns.
    for (int r = 0; r < FSatirlar->rowCount(); ++r) {
        QVariantList satir;
        for (int c = 0; c < Alanlar().size(); ++c)
            satir << FSatirlar->Value(r, c);
        veri.Satirlar << satir;
    }
    // An account that is not found leaves the name out of the title but does not stop the report.
    QString unvan;
    if (TCari *cari = Service().FindCariById(FCariId))
        unvan = cari->HesapUnvani();
    QList<TRaporVeriSeti> veriSetleri{veri};
    PencereAraclari::RaporOnizle(
        this, veriSetleri,
        {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFTakasStokDurum")},
         {QStringLiteral("RaporTasarimAdi"), QStringLiteral("StokDurumListesi")},
         {QStringLiteral("RaporBaslik"), unvan + QStringLiteral(" VERİLEN-ALINAN TAKAS ÜRÜNLERİ DURUMU")}});
}
