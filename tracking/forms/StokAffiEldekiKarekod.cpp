#include "tracking/forms/StokAffiEldekiKarekod.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "common/widgets/ToolsWindows.h"
#include "data/ServiceBase.h"
#include "platform/orm/ObjectManager.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/ItsEldekiKarekodlar.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/TakipPencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EnumerationProviders.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The shown columns first, then the row's keys; "Sira" is the row's place in
// the list, which a sorted or filtered grid no longer tells.
const QStringList kAlanlar = {QStringLiteral("Barkod"),     QStringLiteral("SeriNo"),  QStringLiteral("PartiNo"),
                              QStringLiteral("MiadTarihi"), QStringLiteral("UrunAdi"), QStringLiteral("SonIslemyeriStr"),
                              QStringLiteral("Id"),         QStringLiteral("StokHarId"), QStringLiteral("StokFisId"),
                              QStringLiteral("SonIslemyeri"), QStringLiteral("Sira")};
enum { fBarkod, fSeriNo, fPartiNo, fMiad, fUrunAdi, fDurumu, fId, fStokHarId, fStokFisId, fSonIslemyeri, fSira };

// Closes the wait window on every way out.
struct TBeklemeKapat {
    QWidget *Panel;
    ~TBeklemeKapat() { Tools::Panel_FormFree(Panel); }
};

struct TImlecNormal {
    ~TImlecNormal() { Tools::SetCursorNormal(); }
};

} // namespace

TStokAffiEldekiKarekod::TStokAffiEldekiKarekod(QWidget *aParent)
    : QWidget(aParent), FcbxBolumler(new TNorvik_cxEntityComboBox(this)),
      FbtnUygula(new QPushButton(QStringLiteral("Uygula"), this)),
      FbtnItsBildir(new QPushButton(QStringLiteral(" Bildir"), this)), FListe(new kalmora::ui::TGridModel(this)),
      FGrid(new kalmora::ui::TNorvik_cxGrid(this)), FPnlBekle(new QWidget(this)), FlblBekle(new QLabel(FPnlBekle))
{
    setObjectName(QStringLiteral("StokAffiEldekiKarekod"));
    FcbxBolumler->setObjectName(QStringLiteral("cbxBolumler"));
    FcbxBolumler->setMaxVisibleItems(20);
    FbtnUygula->setObjectName(QStringLiteral("btnUygula"));
    FbtnItsBildir->setObjectName(QStringLiteral("btnItsBildir"));
    FGrid->setObjectName(QStringLiteral("ItsEldekiKarekodGrid"));
    FListe->setObjectName(QStringLiteral("dsEldekiKarekod"));

    auto *ust = new QHBoxLayout;
    auto *durum = new QLabel(QStringLiteral("Durum"), this);
    durum->setBuddy(FcbxBolumler);
    ust->addWidget(durum);
    ust->addWidget(FcbxBolumler);
    ust->addWidget(FbtnUygula);
    ust->addWidget(FbtnItsBildir);
    ust->addStretch(1);
    auto *dikey = new QVBoxLayout(this);
    dikey->addLayout(ust);
    dikey->addWidget(FGrid, 1);

    connect(FbtnUygula, &QPushButton::clicked, this,
            [this] { TakipPencereAraclari::KullaniciIslemi([this] { btnUygulaClick(); }); });
    connect(FbtnItsBildir, &QPushButton::clicked, this,
            [this] { TakipPencereAraclari::KullaniciIslemi([this] { btnItsBildirClick(); }); });

    // The wait panel, shown as its own small window during a notification.
    TakipPencereAraclari::BeklemePaneliKur(FPnlBekle, FlblBekle);
    FPnlBekle->resize(320, 100);

    TakipPencereAraclari::SaltOkunurSutunlar(*FListe, kAlanlar,
                                             {QStringLiteral("Barkod"), QStringLiteral("Seri No"), QStringLiteral("Parti No"),
                                              QStringLiteral("Miad Tarihi"), QStringLiteral("Ürün Adı"),
                                              QStringLiteral("Durumu")},
                                             fId);
    FListe->Column(fBarkod).Summary = kalmora::ui::TSummaryKind::skCount;
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(kAlanlar, QList<QVariantList>{}));
    FGrid->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(FGrid, false, true, false, false, false, false, false, true);
    FGrid->SetDataOptions(false, false, false, false);
    FGrid->SetBands({{QStringLiteral("Norvik"), kAlanlar.mid(fBarkod, fDurumu - fBarkod + 1)}});
}

TStokAffiEldekiKarekod::~TStokAffiEldekiKarekod()
{
    Tools::Panel_FormFree(FPnlBekle);
    FGrid->SetDataSource(nullptr);
}

void TStokAffiEldekiKarekod::Hazirla()
{
    if (!FcbxBolumler->GetProvider())
        FcbxBolumler->SetProvider(
            std::make_shared<TStokEldekiSonDurumTipiProvider>(EnumCaptions<TStokEldekiSonDurumTipi>()), true, false);
    FcbxBolumler->ChangeSelectedItem(int(sedtITSHepsi));
}

void TStokAffiEldekiKarekod::btnUygulaClick()
{
    Tools::SetCursorBusy();
    const TImlecNormal imlec;
    const int secili = FcbxBolumler->GetSelectedItemId();
    const TStokFisTipi bolum =
        Tools::EldekiSonDurumTipiToStokFisTipi(TStokEldekiSonDurumTipi(secili < 0 ? int(sedtITSHepsi) : secili));
    const auto manager = CreateServiceObjectManager(true);
    std::vector<TStokSeriBilgileriDto> liste = ItsEldekiKarekodlar::Liste(*manager, bolum);
    QList<QVariantList> rows;
    rows.reserve(qsizetype(liste.size()));
    int sira = 0;
    for (const TStokSeriBilgileriDto &d : liste)
        rows << QVariantList{d.Barkod,      d.SeriNo,   d.PartiNo,           d.MiadTarihi.date(), d.UrunAdi,
                             d.SonIslemyeriStr, d.Id,   d.StokHarId,         d.StokFisId,         int(d.SonIslemyeri),
                             sira++};
    FEldekiSeriListesi = std::move(liste);
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(kAlanlar, std::move(rows)));
    FListe->LoadAll();
}

void TStokAffiEldekiKarekod::Bekle(const QString &aMetin)
{
    FBeklemeMetinleri << aMetin;
    FlblBekle->setText(aMetin);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TStokAffiEldekiKarekod::btnItsBildirClick()
{
    // Nothing marked: the whole list; otherwise the marked rows in the
    // order they were marked.
    std::vector<TStokSeriBilgileriDto> paketler;
    const QList<int> secili = FListe->MarkedRows();
    if (secili.isEmpty()) {
        paketler = FEldekiSeriListesi;
    } else {
        for (int row : secili) {
            const int i = FListe->Value(row, fSira).toInt();
            if (i >= 0 && i < int(FEldekiSeriListesi.size()))
                paketler.push_back(FEldekiSeriListesi[size_t(i)]);
        }
    }
    if (paketler.empty())
        return;
    std::unique_ptr<IItsIslemleriService> its = TakipIstemcileri::KuruluItsIslemleriService();
    FBeklemeMetinleri.clear();
    QStringList rapor;
    {
        FlblBekle->clear();
        Tools::Panel_CreateForm(FPnlBekle, QStringLiteral("ITS Bildirim"));
        const TBeklemeKapat kapat{FPnlBekle};
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto manager = CreateServiceObjectManager(true);
        try {
            rapor = ItsEldekiKarekodlar::Bildir(*manager, *its, paketler, [this](const QString &aEtiket) { Bekle(aEtiket); });
        } catch (...) {
            // What was confirmed before the failure leaves the list.
            Tools::Panel_FormFree(FPnlBekle);
            btnUygulaClick();
            throw;
        }
    }
    its.reset();
    if (!rapor.isEmpty())
        TFITSSonuc2::Goster(this, rapor);
    btnUygulaClick();
}

const TStokSeriBilgileriDto *TStokAffiEldekiKarekod::Odaktaki() const
{
    const int row = FGrid->currentIndex().row();
    if (row < 0 || row >= FListe->rowCount())
        return nullptr;
    const int i = FListe->Value(row, fSira).toInt();
    return i >= 0 && i < int(FEldekiSeriListesi.size()) ? &FEldekiSeriListesi[size_t(i)] : nullptr;
}

QString TStokAffiEldekiKarekod::SeciliBarkod() const
{
    const TStokSeriBilgileriDto *d = Odaktaki();
    return d ? d->Barkod : QString();
}

int TStokAffiEldekiKarekod::SeciliHareketId() const
{
    const TStokSeriBilgileriDto *d = Odaktaki();
    return d ? d->Id : 0;
}

int TStokAffiEldekiKarekod::SeciliStokFisId() const
{
    const TStokSeriBilgileriDto *d = Odaktaki();
    return d ? d->StokFisId : 0;
}

int TStokAffiEldekiKarekod::SeciliStokHarId() const
{
    const TStokSeriBilgileriDto *d = Odaktaki();
    return d ? d->StokHarId : 0;
}

TStokFisTipi TStokAffiEldekiKarekod::SeciliFisTipi() const
{
    const TStokSeriBilgileriDto *d = Odaktaki();
    return d ? d->SonIslemyeri : sftHepsi;
}

void TStokAffiEldekiKarekod::HareketinFisiniGoster()
{
    const TStokSeriBilgileriDto *d = Odaktaki();
    if (!d || d->StokFisId <= 0)
        return;
    TakipPencereAraclari::HareketinFisiniGoster(this, d->SonIslemyeri, d->StokFisId, d->StokHarId);
}
