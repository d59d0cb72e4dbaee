#include "tracking/forms/TakipPencereAraclari.h"

#include "common/BStringList.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FormMenuHelper.h"
#include "ui/GridModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace TakipPencereAraclari {

void KullaniciIslemi(const std::function<void()> &aIslem)
{
    try {
        aIslem();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

void BeklemePaneliKur(QWidget *aPanel, QLabel *aMetin)
{
    aPanel->setObjectName(QStringLiteral("PnlBekle"));
    aMetin->setObjectName(QStringLiteral("lblBekle"));
    auto *bekle = new QVBoxLayout(aPanel);
    auto *baslik = new QLabel(QStringLiteral("ITS Bildirim"), aPanel);
    QFont kalin = baslik->font();
    kalin.setBold(true);
    baslik->setFont(kalin);
    bekle->addWidget(baslik);
    bekle->addWidget(aMetin);
    bekle->addWidget(new QLabel(QStringLiteral("Lütfen bekleyiniz ..."), aPanel));
    aPanel->setAutoFillBackground(true);
    aPanel->hide();
}

void SaltOkunurSutunlar(kalmora::ui::TGridModel &aModel, const QStringList &aAlanlar, const QStringList &aBasliklar,
                        int aGorunen)
{
    for (int i = 0; i < aAlanlar.size(); ++i) {
        kalmora::ui::TGridColumn c = kalmora::ui::TGridColumn::Of(aAlanlar[i], aBasliklar.value(i, aAlanlar[i]));
        c.ReadOnly = true;
        c.Visible = i < aGorunen;
        aModel.Columns() << c;
    }
}

void HareketinFisiniGoster(QWidget *aOwner, TStokFisTipi aFisTipi, int aStokFisId, int aStokHarId)
{
    TBStringList list;
    list.Add(QStringLiteral("ID=") + QString::number(aStokFisId));
    list.Add(QStringLiteral("LoadStokFisId=") + QString::number(aStokFisId));
    list.Add(QStringLiteral("LoadStokHareketId=") + QString::number(aStokHarId));
    FormMenuHelper::HareketinYeriniGoster(aOwner, aFisTipi, list);
}

} // namespace TakipPencereAraclari
