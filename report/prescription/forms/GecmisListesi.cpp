#include "report/prescription/forms/GecmisListesi.h"

#include "report/RaporSorgusu.h"
#include "report/forms/FRaporOnizleme.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

using kalmora::ui::TGridModel;

TFGecmisListesi::TFGecmisListesi(QWidget *aOwner) : TFRepoHareket(aOwner), FModel(new TGridModel(this))
{
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose"))
            a->setVisible(false);
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();
    tsAltToplamlar()->parentWidget()->parentWidget()->hide();
    const auto tarih = [this](const QString &aEtiket, const char *aAd) {
        BarManager()->addWidget(new QLabel(aEtiket, this));
        auto *d = new TNorvik_cxDateEdit(this);
        d->setObjectName(QLatin1String(aAd));
        BarManager()->addWidget(d);
        connect(d, &QLineEdit::editingFinished, this, [this] { RunUserAction([this] { Listele(); }, this); });
        return d;
    };
    deBaslangicTarihi = tarih(QStringLiteral("Başlangıç Tarihi"), "deBaslangicTarihi");
    deBitisTarihi = tarih(QStringLiteral("Bitiş Tarihi"), "deBitisTarihi");
    btnYazdir = BarManager()->addAction(QStringLiteral("Yazdır"));
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    connect(btnYazdir, &QAction::triggered, this, [this] { RunUserAction([this] { btnPrintClick(); }, this); });
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &aArka, QColor &aYazi) {
        if (!FModel->FieldValue(aRow, QStringLiteral("OldData")).toBool())
            return false;
        aArka = QColor(159, 189, 223);
        aYazi = Qt::white;
        return true;
    };
    resize(800, 500);
}

TFGecmisListesi::~TFGecmisListesi()
{
    MasterGrid()->SetDataSource(nullptr);
}

void TFGecmisListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    setWindowTitle(Baslik());
    const QDate bugun = QDate::currentDate();
    deBaslangicTarihi->SetDate(QDate(bugun.year(), bugun.month(), 1));
    deBitisTarihi->SetDate(bugun);
    RunUserAction([this] { Listele(); }, this);
    InputControlManager()->SetModified(false);
}

void TFGecmisListesi::Listele()
{
    FSatirlar = Oku(deBaslangicTarihi->Date(), deBitisTarihi->Date());
    QStringList alanlar;
    for (const TRaporVeriAlani &a : FSatirlar.Alanlar)
        alanlar << a.Adi;
    FModel->Open(std::make_unique<kalmora::ui::TFixedRowSource>(alanlar, FSatirlar.Satirlar));
    for (int i = 0; i < alanlar.size(); ++i) {
        kalmora::ui::TGridColumn &c = FModel->Column(i);
        c.Caption = Basliklar.value(alanlar.at(i), alanlar.at(i));
        c.Visible = !Gizliler.contains(alanlar.at(i));
        c.ReadOnly = true;
    }
    if (MasterGrid()->DataSource() != FModel) {
        MasterGrid()->SetDataSource(FModel);
        MasterGrid()->SetDataOptions(false, false, false, false);
    } else {
        MasterGrid()->ApplyColumnProperties();
    }
    for (int c = 0; c < FModel->columnCount(); ++c)
        MasterGrid()->setColumnHidden(c, !FModel->Column(c).Visible);
}

void TFGecmisListesi::btnPrintClick()
{
    TRaporVeriSeti satirlar = YazdirilacakSatirlar();
    if (!Yazdirilir || satirlar.Satirlar.isEmpty())
        return;
    satirlar.Adi = RaporSorgusu::KRaporHareketleri;
    TFRaporOnizleme::Execute(nullptr, QString::fromLatin1(metaObject()->className()), QStringLiteral("Varsayılan"),
                             {satirlar}, {RaporSorgusu::KRaporHareketleri}, {QStringLiteral("AskForTasarimAdi"), true},
                             nullptr, nullptr, KartAdi());
}

void TFGecmisListesi::DonemsizListe()
{
    for (QAction *a : BarManager()->actions())
        if (QWidget *w = BarManager()->widgetForAction(a); w == deBaslangicTarihi || w == deBitisTarihi || (w && w->inherits("QLabel")))
            a->setVisible(false);
}
