#include "stock/forms/FStokBirlestirme.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "stock/StokKartBirlestirme.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

const QStringList kBirlestirmeAlanlari{QStringLiteral("StokId"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"),
                                       QStringLiteral("Fiyat")};

} // namespace

TFStokBirlestirme::TFStokBirlestirme(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()), FSatirlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FStokBirlestirme"));
    setWindowTitle(QStringLiteral("Stok Birleştirme"));
    // Nothing is saved here: only closing stays on the bar.
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose"))
            a->setVisible(false);
    tsAltToplamlar()->parentWidget()->parentWidget()->hide();

    QWidget *ust = tsFisBilgileri();
    auto *ustLayout = new QHBoxLayout(ust);
    auto *etiket = new QLabel(QStringLiteral("Ana Stok Barkodu"), ust);
    FAnaStokEdit = new TNorvik_cxButtonEdit(ust);
    FAnaStokEdit->setObjectName(QStringLiteral("beAnaStok"));
    etiket->setBuddy(FAnaStokEdit);
    FStokEkle = new QPushButton(QStringLiteral("Stok Ekle"), ust);
    FStokEkle->setObjectName(QStringLiteral("btnStokEkle"));
    FBirlestir = new QPushButton(QStringLiteral("Birleştir"), ust);
    FBirlestir->setObjectName(QStringLiteral("btnBirlestir"));
    ustLayout->addWidget(etiket);
    ustLayout->addWidget(FAnaStokEdit, 1);
    ustLayout->addWidget(FStokEkle);
    ustLayout->addWidget(FBirlestir);

    // A scanned medicine pack gives its barcode; a name shown after a choice is not read again.
    auto *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(FAnaStokEdit, false);
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this,
            [this](const TKarekod &aKod) { Calistir([&] { AnaStokBarkodla(aKod); }); });
    connect(FAnaStokEdit, &QLineEdit::editingFinished, this, [this] {
        const QString gosterilen = FAnaStok ? FAnaStok->UrunAdi() : QString();
        if (FAnaStokEdit->text() != gosterilen)
            Calistir([this] { AnaStokBarkodla(TKarekod::Tampondan(FAnaStokEdit->text())); });
    });
    connect(FAnaStokEdit, &TNorvik_cxButtonEdit::ButtonClick, this,
            [this] { Calistir([this] { beAnaStokButtonClick(); }); });
    connect(FStokEkle, &QPushButton::clicked, this, [this] { Calistir([this] { btnStokEkleClick(); }); });
    connect(FBirlestir, &QPushButton::clicked, this, [this] { Calistir([this] { btnBirlestirClick(); }); });

    for (const QString &alan : kBirlestirmeAlanlari) {
        TGridColumn c = TGridColumn::Of(alan, alan);
        c.ReadOnly = true;
        FSatirlar->Columns() << c;
    }
    FSatirlar->Column(0).Visible = false;
    FSatirlar->Column(2).Caption = QStringLiteral("Ürün Adı");
    TDevExpressGridProperties::Prepare(MasterGrid(), true, false, false, false, false, false, false, false, false);
    MasterGrid()->SetDataOptions(false, false, false, false);
    ListeyiGoster();
    MasterGrid()->setColumnWidth(1, 150);
    MasterGrid()->setColumnWidth(2, 300);
    MasterGrid()->setColumnWidth(3, 100);
    resize(700, 500);
}

TFStokBirlestirme::~TFStokBirlestirme()
{
    MasterGrid()->SetDataSource(nullptr);
    FSatirlar->Close();
}

void TFStokBirlestirme::Calistir(const std::function<void()> &aAction)
{
    try {
        aAction();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

bool TFStokBirlestirme::FormCloseQuery()
{
    // The list lives only until the merge: closing never asks to save it.
    InputControlManager()->SetModified(false);
    return true;
}

bool TFStokBirlestirme::ListedeVar(int aStokId) const
{
    return std::any_of(FBirlesecekStokList.cbegin(), FBirlesecekStokList.cend(),
                       [aStokId](const auto &d) { return d->StokId == aStokId; });
}

void TFStokBirlestirme::ListeyiGoster()
{
    QList<QVariantList> satirlar;
    for (const auto &d : FBirlesecekStokList)
        satirlar.append({d->StokId, d->Barkod, d->UrunAdi, d->Fiyat});
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(kalmora::ui::TMemoryRowSource::FieldsNamed(kBirlestirmeAlanlari), satirlar));
    if (MasterGrid()->DataSource() != FSatirlar)
        MasterGrid()->SetDataSource(FSatirlar);
    MasterGrid()->ApplyColumnProperties();
}

void TFStokBirlestirme::AnaStokSec(int aStokId)
{
    if (ListedeVar(aStokId)) {
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Bu Ürün Birleştirilecek Ürünler Listesinde Mevcut!"));
        FAnaStokEdit->setText(FAnaStok ? FAnaStok->UrunAdi() : QString());
        return;
    }
    FAnaStok = FStokService->GetById(aStokId);
    FAnaStokEdit->setText(FAnaStok ? FAnaStok->UrunAdi() : QString());
}

void TFStokBirlestirme::AnaStokBarkodla(const TKarekod &aKod)
{
    const QString &barkod = aKod.Barkod;
    if (TStok *stok = barkod.isEmpty() ? nullptr : FStokService->GetByBarkodWithFirst(barkod)) {
        AnaStokSec(stok->Id());
        return;
    }
    FAnaStok = nullptr;
    FAnaStokEdit->clear();
}

void TFStokBirlestirme::beAnaStokButtonClick()
{
    const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    if (secim && secim->Result() == FormResultCode::Ok && !secim->SelectedItems().isEmpty())
        AnaStokSec(secim->SelectedItems().first());
}

void TFStokBirlestirme::btnStokEkleClick()
{
    if (!FAnaStok) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Öncelikle Ana Stok Seçmelisiniz!"));
        return;
    }
    const auto secim =
        TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this, {{QStringLiteral("MultiSelect"), true}});
    if (!secim || secim->Result() != FormResultCode::Ok)
        return;
    for (const int id : secim->SelectedItems()) {
        if (id == FAnaStok->Id() || ListedeVar(id))
            continue;
        if (const TStok *stok = FStokService->GetById(id))
            FBirlesecekStokList.push_back(
                std::make_unique<TStokBirlestirmeDto>(stok->Id(), stok->Barkod1(), stok->UrunAdi(), 0));
    }
    ListeyiGoster();
}

void TFStokBirlestirme::btnBirlestirClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Dikkat! Seçili Ürünler Birleştirilip Silinecektir! Onaylıyor musunuz?"),
                                   mbNo))
        return;
    if (!FAnaStok) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Ana Stok Seçilmemiş!"));
        return;
    }
    if (FBirlesecekStokList.empty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Birleştirilecek Stok Seçilmemiş!"));
        return;
    }
    // The main card changes and the others are removed.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, TStokPencereleri::UrunTanimlari());
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, TStokPencereleri::UrunTanimlari());
    const int anaId = FAnaStok->Id();
    TStokKartBirlestirme birlestirme(FStokService->ObjectManager().GetConnection());
    MasterGrid()->DataSource()->DisableControls();
    const auto bitir = [this] {
        // What the window's manager held of the merged cards is stale now.
        FAnaStok = FAnaStok ? FStokService->GetByIdRefreshed(FAnaStok->Id()) : nullptr;
        ListeyiGoster();
    };
    try {
        while (!FBirlesecekStokList.empty()) {
            const TStokBirlestirmeDto &d = *FBirlesecekStokList.front();
            birlestirme.Birlestir(anaId, d.StokId, d.Barkod, false);
            // A merged card leaves the list at once: a later failure never offers it again.
            FBirlesecekStokList.erase(FBirlesecekStokList.begin());
        }
    } catch (...) {
        MasterGrid()->DataSource()->EnableControls();
        bitir();
        throw;
    }
    MasterGrid()->DataSource()->EnableControls();
    FStokService = std::make_unique<TStokService>();
    FAnaStok = nullptr;
    FAnaStokEdit->clear();
    ListeyiGoster();
}
