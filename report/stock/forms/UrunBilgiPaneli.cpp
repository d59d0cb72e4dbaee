/*
 * Builds a row of captioned read-only fields and fills it for one product at a time. Goster
 * empties the row before it looks anything up, so whatever the product lacks stays blank instead
 * of showing the previous product's value. The constructor creates the fields that the other
 * methods then use through the shared Ui pointers.
 */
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

// These pointers do not own the fields: the panel does, as their Qt parent, and the unique_ptr
// frees just this struct.
struct TUrunBilgiPaneli::Ui {
    QLineEdit *cedStokBakiyesi = nullptr;
    QLineEdit *cedStokFiyat = nullptr;
    QLineEdit *dedFiyatTarihi = nullptr;
    QLineEdit *edtStokRaf = nullptr;
};

TUrunBilgiPaneli::TUrunBilgiPaneli(QWidget *aParent) : QWidget(aParent), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("pnlUrunBilgi"));
    auto *satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 0, 0, 0);
    // Each call appends to the layout, so the order of the calls below is the order on screen.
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
    ui->cedStokBakiyesi = alan("cedStokBakiyesi", QStringLiteral("Mevcut"), 90);
    ui->cedStokFiyat = alan("cedStokFiyat", QStringLiteral("Fiyat"), 110);
    ui->dedFiyatTarihi = alan("dedFiyatTarihi", QStringLiteral("Fiyat Tarihi"), 100);
    ui->edtStokRaf = alan("edtStokRaf", QStringLiteral("Yeri"), 200);
    satir->addStretch(1);
}

// Defined here because destroying the unique_ptr needs the full Ui type, which the header only
// declares.
TUrunBilgiPaneli::~TUrunBilgiPaneli() = default;

void TUrunBilgiPaneli::Temizle()
{
    for (QLineEdit *e : {ui->cedStokBakiyesi, ui->cedStokFiyat, ui->dedFiyatTarihi, ui->edtStokRaf})
        e->clear();
}

void TUrunBilgiPaneli::Goster(TStokService &aStokService, int aStokId)
{
    Temizle();
    TStok *stok = aStokId > 0 ? aStokService.GetStokById(aStokId) : nullptr;
    if (!stok)
        return;
    // Rounded to a whole number with Turkish grouping: 1250 reads 1.250.
    ui->cedStokBakiyesi->setText(QLocale(QLocale::Turkish).toString(aStokService.GetBakiye(stok), 'f', 0));
    if (const TStokRaf *raf = stok->Rafi())
        ui->edtStokRaf->setText(raf->Aciklama());
    // Amount and date come from the same price record, so without a price both stay empty.
    if (const TStokFiyat *fiyat = aStokService.FiyatGetir(stok, ApplicationConsts::sfytSatis, QDateTime::currentDateTime())) {
        ui->cedStokFiyat->setText(Tools::CurrToStrF(fiyat->Fiyat()));
        ui->dedFiyatTarihi->setText(QLocale(QLocale::Turkish).toString(fiyat->IslemTarihi().date(), QStringLiteral("dd.MM.yyyy")));
    }
}
