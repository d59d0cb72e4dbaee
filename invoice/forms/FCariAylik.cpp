/*
 * Shows one account's debit and credit for the twelve months of a year as a table, a bar chart and
 * footer totals. The first show and each later change of the year run Hesapla, which reads the
 * totals once and fills all three from the same list. Printing does not query again; it copies the
 * rows already in the table into a data set for the preview window. The account id arrives as a
 * property after construction, so nothing is calculated in the constructor.
 */
#include "invoice/forms/FCariAylik.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/Cari.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Indexed by month number minus one, and used for both the table and the chart's axis. The texts
// are UTF-8 and have to be read with fromUtf8.
const char *const kAylar[12] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

// Names the heavier side: debit 100 and credit 150 give ALACAK, the reverse gives BORÇ. Equal
// sums, a month without movements included, give KAPALI.
QString BakiyeTipi(double aBorc, double aAlacak)
{
    if (aAlacak > aBorc)
        return QStringLiteral("ALACAK");
    if (aAlacak < aBorc)
        return QStringLiteral("BORÇ");
    return QStringLiteral("KAPALI");
}

QString Tl(double aValue) { return Tools::TutarMetni(aValue) + QStringLiteral(" TL"); }

} // namespace

TFCariAylik::TFCariAylik(QWidget *aOwner)
    : TFRepoHareket(aOwner), FCKBHareketService(std::make_unique<TCKBHareketService>()), FAylar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FCariAylik"));
    setWindowTitle(QStringLiteral("Cari Aylık"));
    // Hides the base form's record buttons, as there is nothing to edit or select here. A button
    // the base does not have comes back null and is skipped.
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone",
                          "btnDetail"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    if (QAction *p = Button(QStringLiteral("btnPrint")))
        p->setText(QStringLiteral("Yazdır"));
    auto *ust = new QGridLayout(tsFisBilgileri());
    sedYil = new QSpinBox(tsFisBilgileri());
    sedYil->setObjectName(QStringLiteral("sedYil"));
    sedYil->setRange(1900, 2050);
    // Set before the signal is connected, so the starting year triggers no calculation.
    sedYil->setValue(QDate::currentDate().year());
    chkDegerleriGoster = new QCheckBox(QStringLiteral("Değerleri Göster"), tsFisBilgileri());
    chkDegerleriGoster->setObjectName(QStringLiteral("chkDegerleriGoster"));
    ust->addWidget(new QLabel(QStringLiteral("Rapor Yılı"), tsFisBilgileri()), 0, 0);
    ust->addWidget(sedYil, 0, 1);
    ust->addWidget(chkDegerleriGoster, 0, 2);

    // The table stays the line grid; the chart is a page beside it.
    auto *pnlMain = MasterGrid()->parentWidget();
    // The grid's parent is fetched before this, because addTab gives the grid a new parent. The
    // grid leaves the old layout first and the tab widget takes its place there.
    pcRapor = new QTabWidget(pnlMain);
    pcRapor->setObjectName(QStringLiteral("pcRapor"));
    if (QLayout *l = pnlMain->layout()) {
        l->removeWidget(MasterGrid());
        l->addWidget(pcRapor);
    }
    pcRapor->addTab(MasterGrid(), QStringLiteral("Cari Aylık Rapor"));
    FChart = new QChart;
    // The chart owns the series once it is added, and the view owns the chart, so none of them is
    // deleted by hand.
    FSeriler = new QBarSeries(FChart);
    FChart->addSeries(FSeriler);
    FChartView = new QChartView(FChart, pcRapor);
    FChartView->setObjectName(QStringLiteral("chartCariAylik"));
    pcRapor->addTab(FChartView, QStringLiteral("Cari Aylık Grafik"));
    // Bars are placed by position: the first value of a set stands over the first category. The
    // axis therefore needs the same month order as the loop in Hesapla.
    auto *eksen = new QBarCategoryAxis(FChart);
    for (const char *ay : kAylar)
        eksen->append(QString::fromUtf8(ay));
    // An axis has to belong to the chart before a series can be attached to it; the value axis
    // below follows the same order.
    FChart->addAxis(eksen, Qt::AlignBottom);
    FSeriler->attachAxis(eksen);
    auto *deger = new QValueAxis(FChart);
    FChart->addAxis(deger, Qt::AlignLeft);
    FSeriler->attachAxis(deger);

    auto *alt = new QGridLayout(tsAltToplamlar());
    lblBorcToplami = new QLabel(tsAltToplamlar());
    lblBorcToplami->setObjectName(QStringLiteral("lblBorcToplami"));
    lblAlacakToplami = new QLabel(tsAltToplamlar());
    lblAlacakToplami->setObjectName(QStringLiteral("lblAlacakToplami"));
    lblBakiyeToplami = new QLabel(tsAltToplamlar());
    lblBakiyeToplami->setObjectName(QStringLiteral("lblBakiyeToplami"));
    lblBakiyeTipi = new QLabel(tsAltToplamlar());
    lblBakiyeTipi->setObjectName(QStringLiteral("lblBakiyeTipi"));
    alt->addWidget(new QLabel(QStringLiteral("Borç Toplamı"), tsAltToplamlar()), 0, 0);
    alt->addWidget(lblBorcToplami, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Alacak Toplamı"), tsAltToplamlar()), 0, 2);
    alt->addWidget(lblAlacakToplami, 0, 3);
    alt->addWidget(new QLabel(QStringLiteral("Bakiye Toplamı"), tsAltToplamlar()), 0, 4);
    alt->addWidget(lblBakiyeToplami, 0, 5);
    alt->addWidget(lblBakiyeTipi, 0, 6);

    // Until the first show a year change only moves the value, since the account id may not be set
    // yet; showEvent then calculates with whatever year is there.
    connect(sedYil, &QSpinBox::valueChanged, this, [this] {
        if (FGosterildi)
            RunUserAction([this] { Hesapla(); });
    });
    connect(chkDegerleriGoster, &QCheckBox::toggled, this, [this](bool aOn) { FSeriler->setLabelsVisible(aOn); });
}

// The grid and its model are both deleted with the form's children. Detaching them here keeps the
// grid from reaching a deleted model, whichever goes first.
TFCariAylik::~TFCariAylik()
{
    MasterGrid()->SetDataSource(nullptr);
}

// Calculates on the first show only; showing the window again keeps the figures. The flag is set
// before the calculation, so a failed one is not repeated at every show, but choosing another year
// tries again.
void TFCariAylik::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    pcRapor->setCurrentIndex(0);
    RunUserAction([this] { Hesapla(); });
}

// Rebuilds table, footer and chart for the chosen year. It can be called repeatedly: totals
// restart at zero and the old bars are dropped.
void TFCariAylik::Hesapla()
{
    const int yil = sedYil->value();
    QList<TCariAyToplami> aylar;
    const QList<std::pair<double, double>> toplamlar = FCKBHareketService->GetCariAylikToplamlari(FInitialCariId, yil);
    // value() gives a zero pair past the end of the list, so there are twelve months even if the
    // service returns fewer. Entry 0 is January, shown as month 1.
    for (int i = 0; i < 12; ++i)
        aylar << TCariAyToplami{i + 1, toplamlar.value(i).first, toplamlar.value(i).second};
    BorcToplam = AlacakToplam = 0;
    QList<QVariantList> rows;
    auto *borcSet = new QBarSet(QStringLiteral("Borç Tutar"));
    auto *alacakSet = new QBarSet(QStringLiteral("Alacak Tutar"));
    for (const TCariAyToplami &a : aylar) {
        BorcToplam += a.Borc;
        AlacakToplam += a.Alacak;
        // The row's balance has no sign; its side is in the last column. Debit 300 and credit 450
        // give 150 and ALACAK.
        rows << QVariantList{a.AyNo, QString::fromUtf8(kAylar[a.AyNo - 1]), a.Borc, a.Alacak,
                             std::abs(a.Alacak - a.Borc), BakiyeTipi(a.Borc, a.Alacak)};
        *borcSet << a.Borc;
        *alacakSet << a.Alacak;
    }
    FAylar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("AyNo"), QStringLiteral("AyName"), QStringLiteral("BorcTutar"),
                    QStringLiteral("AlacakTutar"), QStringLiteral("BakiyeTutar"), QStringLiteral("BakiyeTipi")},
        rows));
    // Same order as the field names above. The columns are set up after Open, which brings in the
    // six fields they belong to.
    const char *basliklar[] = {"Ay No", "Ay", "Borç Tutar", "Alacak Tutar", "Bakiye Tutar", "Bakiye Tipi"};
    for (int i = 0; i < 6; ++i) {
        FAylar->Column(i).Caption = QString::fromUtf8(basliklar[i]);
        FAylar->Column(i).ReadOnly = true;
    }
    FAylar->Column(0).Visible = false;
    for (int i : {2, 3, 4})
        FAylar->Column(i).DisplayFormat = QStringLiteral(",0.00");
    // The model is attached on the first run only; later runs just have the grid take over the
    // column settings again.
    if (MasterGrid()->DataSource() != FAylar) {
        MasterGrid()->SetDataSource(FAylar);
        MasterGrid()->SetDataOptions(false, false, false, false);
    } else {
        MasterGrid()->ApplyColumnProperties();
    }
    lblBorcToplami->setText(Tl(BorcToplam));
    lblAlacakToplami->setText(Tl(AlacakToplam));
    // Unlike the rows, the year's balance keeps its sign: credit 1000 and debit 1500 show -500,
    // with BORÇ beside it.
    lblBakiyeToplami->setText(Tl(AlacakToplam - BorcToplam));
    lblBakiyeTipi->setText(BakiyeTipi(BorcToplam, AlacakToplam));
    // clear() deletes the previous year's sets, and append() hands the new ones over to the
    // series.
    FSeriler->clear();
    FSeriler->append(borcSet);
    FSeriler->append(alacakSet);
    // The bar sets are new, so the check box is applied to them again.
    FSeriler->setLabelsVisible(chkDegerleriGoster->isChecked());
    double enBuyuk = 0;
    for (const TCariAyToplami &a : aylar)
        enBuyuk = std::max({enBuyuk, a.Borc, a.Alacak});
    // Leaves a tenth of free space above the tallest bar: a maximum of 2000 gives an axis up to
    // 2200. A year with no amounts gets 0 to 1, because 0 to 0 would be no range at all.
    for (QAbstractAxis *e : FChart->axes(Qt::Vertical))
        e->setRange(0.0, enBuyuk > 0 ? enBuyuk * 1.1 : 1.0);
    FChart->setTitle(QString::number(yil) + QStringLiteral(" YILI RAPOR GRAFİĞİ"));
    // Changing the year is not an edit, so the form must not ask to save because of it.
    InputControlManager()->SetModified(false);
}

// Does nothing while the table has no rows, as before the first calculation. If the preview window
// is not registered, the user gets a message instead.
void TFCariAylik::btnPrintClick()
{
    if (FAylar->rowCount() == 0)
        return;
    const QString sinif = QStringLiteral("TFRaporOnizleme");
    if (!TWindowRegistry::Instance().IsRegistered(sinif)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TWindowRegistry::NotRegisteredMessage(sinif));
        return;
    }
    // The fields stand in the order of the model's columns, because the loop below copies the
    // values by index. A column added in Hesapla has to be added here and in the loop's limit as
    // well.
    TRaporVeriSeti veri{QStringLiteral("Rapor Hareketleri"),
                        {{QStringLiteral("AyNo"), QMetaType::Int, 0},
                         {QStringLiteral("AyName"), QMetaType::QString, 0},
                         {QStringLiteral("BorcTutar"), QMetaType::Double, 0},
                         {QStringLiteral("AlacakTutar"), QMetaType::Double, 0},
                         {QStringLiteral("BakiyeTutar"), QMetaType::Double, 0},
                         {QStringLiteral("BakiyeTipi"), QMetaType::QString, 0}},
                        {}};
    for (int r = 0; r < FAylar->rowCount(); ++r) {
        QVariantList v;
        for (int c = 0; c < 6; ++c)
            v << FAylar->Value(r, c);
        veri.Satirlar << v;
    }
    QList<TRaporVeriSeti> veriler{veri};
    QString baslik;
    // Without a matching account the report is still opened, with an empty title.
    if (auto *cari = FCKBHareketService->ObjectManager().Find<TCari>(FInitialCariId))
        baslik = cari->HesapUnvani();
    // The preview receives the address of the local list veriler. That holds only because the form
    // is run modally below, so this method does not return while the preview is open.
    std::unique_ptr<QWidget> onizleme = TWindowRegistry::Instance().Create(
        sinif, this,
        {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFCariAylik")},
         {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
         {QStringLiteral("RaporBaslik"), baslik},
         {QStringLiteral("AskForTasarimAdi"), true},
         {QStringLiteral("DatasetsPointer"), quintptr(&veriler)}});
    // Ownership passes to Execute: the first pointer lets go before the second takes over, so
    // there is one owner at a time. A window that is no TFRepoForm is not shown and is deleted on
    // return.
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        onizleme.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
