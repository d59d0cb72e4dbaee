#include "sgk/web/StokBilgiPaneliWidget.h"

#include "ui/BantliBaslik.h"

#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "stock/StokService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem *Hucre(const QString &aMetin, Qt::Alignment aHiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *i = new QTableWidgetItem(aMetin);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    i->setTextAlignment(aHiza);
    return i;
}

QString Para(double aTutar)
{
    return Tools::TutarMetni(aTutar);
}

} // namespace

TStokBilgiPaneliWidget::TStokBilgiPaneliWidget(QWidget *aParent)
    : QWidget(aParent)
{
    auto *kok = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    FlblUrunAdi = new QLabel(this);
    FlblUrunAdi->setObjectName(QStringLiteral("lblUrunAdi"));
    FlblStokMiktari = new QLabel(QStringLiteral("0"), this);
    FlblStokMiktari->setObjectName(QStringLiteral("lblStokMiktari"));
    ust->addWidget(FlblUrunAdi, 1);
    ust->addWidget(new QLabel(QStringLiteral("Stok Miktarı :"), this));
    ust->addWidget(FlblStokMiktari);
    FbtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    FbtnKapat->setObjectName(QStringLiteral("btnStokBilgiKapat"));
    ust->addWidget(FbtnKapat);
    kok->addLayout(ust);

    FStokBilgiView = new QTableWidget(0, 4, this);
    FStokBilgiView->setObjectName(QStringLiteral("StokBilgiView"));
    TBantliBaslik::Kur(FStokBilgiView, {{QStringLiteral("Eşdeğerleri"), {0, 1, 2, 3}}});
    FStokBilgiView->setHorizontalHeaderLabels(
        {QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"), QStringLiteral("En Yakın Miad"), QStringLiteral("Kar (TL)")});
    FStokBilgiView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FStokBilgiView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FStokBilgiView->setSelectionMode(QAbstractItemView::SingleSelection);
    FStokBilgiView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kok->addWidget(FStokBilgiView, 2);

    kok->addWidget(new QLabel(QStringLiteral("İleri Tarihli Fiyat Listesi"), this));
    FIleriFiyatView = new QTableWidget(0, 3, this);
    FIleriFiyatView->setObjectName(QStringLiteral("ileriFiyatView"));
    FIleriFiyatView->setHorizontalHeaderLabels(
        {QStringLiteral("Ürün Adı"), QStringLiteral("İleri Fiyat Tarihi"), QStringLiteral("Değişecek Fiyat")});
    FIleriFiyatView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FIleriFiyatView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kok->addWidget(FIleriFiyatView, 1);
    FlblIleriFiyatBos = new QLabel(QStringLiteral("Gösterilecek İleri Fiyatlı Ürün Bulunamadı."), this);
    FlblIleriFiyatBos->setObjectName(QStringLiteral("lblIleriFiyatBos"));
    kok->addWidget(FlblIleriFiyatBos);

    connect(FbtnKapat, &QPushButton::clicked, this, [this] {
        Kapat();
        Q_EMIT Kapatildi();
    });
    connect(FStokBilgiView, &QTableWidget::cellDoubleClicked, this, [this](int aSatir, int) {
        if (aSatir < 0 || aSatir >= FBilgi.Satirlar.size())
            return;
        const int stokId = FBilgi.Satirlar.at(aSatir).StokID;
        const QString kutu = TStokBilgiPaneli::SecimKutusu(FBilgi.Id);
        Kapat();
        Q_EMIT EsdegerSecildi(stokId > 0 ? stokId : 0, kutu);
    });
    IleriFiyatlariGoster({});
}

TStokBilgiPaneliWidget::~TStokBilgiPaneliWidget() = default;

void TStokBilgiPaneliWidget::UrunleriGoster(const TStokBilgi &aBilgi)
{
    FBilgi = aBilgi;
    FlblUrunAdi->setText(aBilgi.UrunAdi);
    FlblStokMiktari->setText(QString::number(aBilgi.StokMiktari));
    FStokBilgiView->setUpdatesEnabled(false);
    FStokBilgiView->setRowCount(int(aBilgi.Satirlar.size()));
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < aBilgi.Satirlar.size(); ++r) {
        const TStokBilgiSatiri &s = aBilgi.Satirlar.at(r);
        FStokBilgiView->setItem(r, 0, Hucre(s.UrunAdi));
        FStokBilgiView->setItem(r, 1, Hucre(QString::number(s.Miktar), sag));
        FStokBilgiView->setItem(r, 2, Hucre(s.YakinMiad.isNull() ? QString() : s.YakinMiad.toString(QStringLiteral("dd.MM.yyyy"))));
        QTableWidgetItem *kar = Hucre(Para(s.Kar), sag);
        kar->setToolTip(TStokBilgiPaneli::KarIpucu(s));
        FStokBilgiView->setItem(r, 3, kar);
    }
    FStokBilgiView->setUpdatesEnabled(true);
    if (FStokBilgiView->rowCount() > 0)
        FStokBilgiView->setCurrentCell(0, 0);
}

void TStokBilgiPaneliWidget::IleriFiyatlariGoster(const QList<TIleriFiyatSatiri> &aSatirlar)
{
    FIleriFiyatView->setRowCount(int(aSatirlar.size()));
    for (int r = 0; r < aSatirlar.size(); ++r) {
        const TIleriFiyatSatiri &s = aSatirlar.at(r);
        FIleriFiyatView->setItem(r, 0, Hucre(s.UrunAdi));
        FIleriFiyatView->setItem(r, 1, Hucre(s.fiyatTarihi.toString(QStringLiteral("dd.MM.yyyy"))));
        FIleriFiyatView->setItem(r, 2, Hucre(Para(s.fiyat), Qt::AlignRight | Qt::AlignVCenter));
    }
    FlblIleriFiyatBos->setVisible(aSatirlar.isEmpty());
}

void TStokBilgiPaneliWidget::Kapat()
{
    FBilgi = TStokBilgi();
    FStokBilgiView->setRowCount(0);
    FlblUrunAdi->clear();
    FlblStokMiktari->setText(QStringLiteral("0"));
}
