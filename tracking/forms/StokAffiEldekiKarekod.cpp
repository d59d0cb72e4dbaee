#include "tracking/forms/StokAffiEldekiKarekod.h"

#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A placeholder until the tab's own implementation joins: an empty list.
TStokAffiEldekiKarekod::TStokAffiEldekiKarekod(QWidget *aParent)
    : QWidget(aParent), FcbxBolumler(new TNorvik_cxEntityComboBox(this)), FbtnUygula(new QPushButton(QStringLiteral("Uygula"), this)),
      FbtnItsBildir(new QPushButton(QStringLiteral(" Bildir"), this)), FListe(new kalmora::ui::TGridModel(this)),
      FGrid(new kalmora::ui::TNorvik_cxGrid(this)), FPnlBekle(nullptr), FlblBekle(nullptr)
{
    auto *l = new QVBoxLayout(this);
    l->addWidget(FcbxBolumler);
    l->addWidget(FbtnUygula);
    l->addWidget(FbtnItsBildir);
    l->addWidget(FGrid);
    FGrid->SetDataSource(FListe);
}
TStokAffiEldekiKarekod::~TStokAffiEldekiKarekod() { FGrid->SetDataSource(nullptr); }
void TStokAffiEldekiKarekod::Hazirla() {}
QString TStokAffiEldekiKarekod::SeciliBarkod() const { return {}; }
int TStokAffiEldekiKarekod::SeciliHareketId() const { return 0; }
int TStokAffiEldekiKarekod::SeciliStokFisId() const { return 0; }
int TStokAffiEldekiKarekod::SeciliStokHarId() const { return 0; }
TStokFisTipi TStokAffiEldekiKarekod::SeciliFisTipi() const { return sftHepsi; }
void TStokAffiEldekiKarekod::HareketinFisiniGoster() {}
void TStokAffiEldekiKarekod::btnUygulaClick() {}
void TStokAffiEldekiKarekod::btnItsBildirClick() {}
const TStokSeriBilgileriDto *TStokAffiEldekiKarekod::Odaktaki() const { return nullptr; }
void TStokAffiEldekiKarekod::Bekle(const QString &) {}
