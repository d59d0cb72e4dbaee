#include "report/stock/forms/UrunBilgiPaneli.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/GrupBase.h"
#include "stock/StokService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

TUrunBilgiPaneli::TUrunBilgiPaneli(QWidget *aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("pnlUrunBilgi"));
    auto *satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    const auto alan = [this, satir](const char *aAd, const QString &aBaslik, int aGenislik) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(aAd));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(aGenislik);
        auto *l = new QLabel(aBaslik, this);
        l->setBuddy(e);
        satir->addWidget(l);
        satir->addWidget(e);
        return e;
    };
    cedStokBakiyesi = alan("cedStokBakiyesi", QStringLiteral("Mevcut"), 90);
    cedStokFiyat = alan("cedStokFiyat", QStringLiteral("Fiyat"), 110);
    dedFiyatTarihi = alan("dedFiyatTarihi", QStringLiteral("Fiyat Tarihi"), 100);
    edtStokRaf = alan("edtStokRaf", QStringLiteral("Yeri"), 200);
    satir->addStretch(1);
}

void TUrunBilgiPaneli::Temizle()
{
    for (QLineEdit *e : {cedStokBakiyesi, cedStokFiyat, dedFiyatTarihi, edtStokRaf})
        e->clear();
}

void TUrunBilgiPaneli::Goster(TStokService &aStokService, int aStokId)
{
    Temizle();
    TStok *stok = aStokId > 0 ? aStokService.GetStokById(aStokId) : nullptr;
    if (!stok)
        return;
    cedStokBakiyesi->setText(QLocale(QLocale::Turkish).toString(aStokService.GetBakiye(stok), 'f', 0));
    if (const TStokRaf *raf = stok->Rafi())
        edtStokRaf->setText(raf->Aciklama());
    if (const TStokFiyat *fiyat = aStokService.FiyatGetir(stok, ApplicationConsts::sfytSatis, QDateTime::currentDateTime())) {
        cedStokFiyat->setText(Tools::CurrToStrF(fiyat->Fiyat()));
        dedFiyatTarihi->setText(QLocale(QLocale::Turkish).toString(fiyat->IslemTarihi().date(), QStringLiteral("dd.MM.yyyy")));
    }
}
