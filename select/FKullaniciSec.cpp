#include "select/FKullaniciSec.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "platform/orm/Mapping.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

using kalmora::orm::Prop;
using kalmora::ui::TEntityRowSource;
using kalmora::ui::TGridColumn;

TFKullaniciSec::TFKullaniciSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), kullaniciService(std::make_unique<TKullaniciService>())
{
    setWindowTitle(QStringLiteral("Kullanıcı Seçimi"));
    auto *top = new QHBoxLayout(cxTabSheet1());
    top->addWidget(new QLabel(QStringLiteral("Durum"), cxTabSheet1()));
    FcbDurum = new QComboBox(cxTabSheet1());
    FcbDurum->setObjectName(QStringLiteral("cbDurum"));
    top->addWidget(FcbDurum);
    top->addStretch(1);
    // The user card's rights; at the login screen nobody has any.
    FOturumVar = TAppManager::GetInstance().AktifKullanici() != nullptr;
    if (FOturumVar) {
        ApplyBolumYetkisi(BolumKodu());
    } else {
        for (QAction *a : {btnNew(), btnEdit(), btnDelete()})
            a->setVisible(false);
    }
    TWindowRegistry::Instance().BindAction(btnNew(), KartClassName());
    TWindowRegistry::Instance().BindAction(btnEdit(), KartClassName());
    connect(FcbDurum, &QComboBox::currentIndexChanged, this, [this] {
        if (!FShown)
            return;
        RunAction([&] { LoadBrowseList(true); });
    });
}

TFKullaniciSec::~TFKullaniciSec()
{
    BrowseGridModel()->Close();
}

void TFKullaniciSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FShown)
        return;
    FcbDurum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    FcbDurum->setCurrentIndex(1);
    FShown = true;
    RunAction([&] { LoadBrowseList(false); });
    BrowseGrid()->setFocus();
}

void TFKullaniciSec::LoadBrowseList(bool)
{
    // Loads at once: a few rows, no search box.
    BrowseGridModel()->Close();
    kalmora::orm::Criteria<TKullanici> c = kullaniciService->GetAll();
    if (FcbDurum->currentIndex() == 1)
        c.Where(Prop(QStringLiteral("Durum")) == true);
    else if (FcbDurum->currentIndex() == 2)
        c.Where(Prop(QStringLiteral("Durum")) == false);
    FRows = c.OrderBy(QStringLiteral("Adi")).List();
    QList<kalmora::orm::Entity *> rows;
    for (TKullanici *k : FRows)
        rows << k;
    BrowseGridModel()->Columns() = {TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("ID")),
                                    TGridColumn::Of(QStringLiteral("Kod"), QStringLiteral("Kullanıcı Adı")),
                                    TGridColumn::Of(QStringLiteral("Adi"), QStringLiteral("Adı Soyadı"))};
    BrowseGridModel()->Open(std::make_unique<TEntityRowSource>(
        *kalmora::orm::Model::Class<TKullanici>(),
        QStringList{QStringLiteral("Id"), QStringLiteral("Kod"), QStringLiteral("Adi")}, rows));
    BrowseGridModel()->LoadAll();
    BrowseGrid()->setColumnHidden(0, true);
    if (BrowseGridModel()->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, 1));
}

void TFKullaniciSec::CheckOturum() const
{
    if (!FOturumVar)
        throw Exception(OturumYokMesaji());
}

void TFKullaniciSec::btnNewClick()
{
    CheckOturum();
    ExecuteKart(KartClassName(), 0);
}

void TFKullaniciSec::btnEditClick()
{
    CheckOturum();
    if (FocusedId() < 1)
        return;
    QCoreApplication::processEvents();
    ExecuteKart(KartClassName(), FocusedId());
}

void TFKullaniciSec::btnDeleteClick()
{
    CheckOturum();
    TKullanici *k = FocusedId() > 0 ? kullaniciService->GetByIdRefreshed(FocusedId()) : nullptr;
    if (!k)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + k->Kod()
                                       + QStringLiteral("] Adlı Kullanıcı Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    kullaniciService->Delete(k);
    LoadBrowseList(true);
}

void TFKullaniciSec::btnSelectClick()
{
    ReturnMarkedOrFocused();
}
