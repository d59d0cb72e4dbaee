/*
 * Shows a period's turnover and profit on four tabs, each with its own pie. The constructor builds
 * the tabs in TSekme order, appending pages to Sekmeler and pie series to FGrafikler, so the enum
 * value is the index into both. btnShowReportClick runs two statements: the turnover rows become
 * FAnaliz, which feeds the amounts, the product groups and the price slices, while the
 * distribution rows go to the base's grid. GrafigiDoldur fills and empties the pies, and Dilimler
 * and DilimRengi read them back. A new tab needs its enum value, page and pie at the same
 * position.
 */
#include "report/account/forms/FKarlilikVeTahsilatAnalizi.h"

#include "common/ToolsNumbers.h"
#include "report/RaporSorgusu.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QRandomGenerator>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Writes a number with the Turkish decimal comma, no thousands separator and just the digits it
// needs: 20 gives "20", 12.5 gives "12,5" and 1234.5 gives "1234,5".
QString yuzdeMetni(double aYuzde)
{
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    return tr.toString(aYuzde, 'f', QLocale::FloatingPointShortest);
}

// A pie's value as "0.### ₺".
QString dilimMetni(double aDeger)
{
    // Rounding has to come first, because the shortest form prints every digit the double needs: a
    // sum such as 0.1 + 0.2 would otherwise read "0,30000000000000004 ₺" instead of "0,3 ₺".
    return yuzdeMetni(Tools::RoundDecimal(aDeger, 3)) + QStringLiteral(" ₺");
}

} // namespace

// Borrowed pointers: the widgets and models belong to their Qt parents, so freeing this struct
// deletes none of them.
struct TFKarlilikVeTahsilatAnalizi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QLabel *lblPerKarOran = nullptr;
    QLabel *lblPerNetKarOran = nullptr;
    QLabel *lblRecKarOran = nullptr;
    QLabel *lblKurumIskonto = nullptr;
    QLabel *lblReceteNetKar = nullptr;
    QLabel *lblSatisKar = nullptr;
    kalmora::ui::TNorvik_cxGrid *UrunGrubuGrid = nullptr;
    kalmora::ui::TGridModel *dsUrunGrubu = nullptr;
    kalmora::ui::TGridModel *dsIlacKarAnalizi = nullptr;
};

TFKarlilikVeTahsilatAnalizi::TFKarlilikVeTahsilatAnalizi(QWidget *aOwner)
    : TFRaporEkrani(aOwner), FReceteRaporService(std::make_unique<TReceteRaporService>()), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Ciro / Karlılık ve Tahsilat Analizleri"));
    // Nothing to print, design or export here.
    static const QStringList gizli{QStringLiteral("btnTasarimSil"), QStringLiteral("btnExcelAktar"),
                                   QStringLiteral("btnYazdir"), QStringLiteral("btnDetay"),
                                   QStringLiteral("cbxRaporTasarim")};
    // A name may sit on the toolbar action or on the widget it carries, so both are compared; the
    // "Tasarım" caption is recognised by its text. The action is hidden rather than the widget,
    // because a toolbar shows and hides its embedded widgets through their actions.
    for (QAction *a : BarManager->actions()) {
        QWidget *w = BarManager->widgetForAction(a);
        const auto *etiket = qobject_cast<QLabel *>(w);
        if (gizli.contains(a->objectName()) || (w && gizli.contains(w->objectName()))
            || (etiket && etiket->text().trimmed() == QStringLiteral("Tasarım")))
            a->setVisible(false);
    }
    // "Baş. / Bit. Tarih": a month back to today; no date warnings here.
    auto *tarihler = new QWidget(tsGenel);
    // Both date boxes go into one container widget, so that SatirEkle can place them as a single
    // control behind one caption.
    auto *satir = new QHBoxLayout(tarihler);
    satir->setContentsMargins(0, 0, 0, 0);
    ui->dtBaslangicTarihi = new TNorvik_cxDateEdit(tarihler);
    ui->dtBaslangicTarihi->setObjectName(QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = new TNorvik_cxDateEdit(tarihler);
    ui->dtBitisTarihi->setObjectName(QStringLiteral("dtBitisTarihi"));
    satir->addWidget(ui->dtBaslangicTarihi);
    satir->addWidget(new QLabel(QStringLiteral("/"), tarihler));
    satir->addWidget(ui->dtBitisTarihi);
    SatirEkle(QStringLiteral("Baş. / Bit. Tarih"), tarihler);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);

    // Makes an empty pie and appends its series to FGrafikler, so it must be called once per tab
    // and in TSekme order. The chart takes over the series and the view takes over the chart; the
    // caller still has to put the returned view into a layout.
    const auto grafik = [this](QWidget *aSekme, const char *aAd) {
        auto *seri = new QPieSeries;
        auto *chart = new QChart;
        chart->addSeries(seri);
        chart->setTitle(QStringLiteral("Dağılım Grafiği"));
        chart->legend()->setAlignment(Qt::AlignRight);
        auto *view = new QChartView(chart, aSekme);
        view->setObjectName(QLatin1String(aAd));
        view->setMinimumSize(260, 200);
        FGrafikler << seri;
        return view;
    };
    // Adds a page and records it in Sekmeler. The calls below follow TSekme: skReceteDagilim,
    // skUrunGrubu, skIlacKarTablosu, skCiroAnalizi.
    const auto sekme = [this](const char *aAd, const QString &aBaslik) {
        auto *w = new QWidget(RaporPageControl);
        w->setObjectName(QLatin1String(aAd));
        RaporPageControl->addTab(w, aBaslik);
        Sekmeler << w;
        return w;
    };

    // The list tab of the base gives way to the four tabs; its grid shows
    // the institutions.
    RaporPageControl->removeTab(RaporPageControl->indexOf(tsRaporGenel));
    // removeTab takes the page off the tab bar without deleting it, so it is hidden as well.
    tsRaporGenel->hide();
    lblStokMevcudu->hide();
    StokMevcuduGosterilsin = false;

    QWidget *recete = sekme("tsReceteDagilim", QStringLiteral("Reçete Dağılımı "));
    auto *receteYerlesim = new QHBoxLayout(recete);
    // Adding the base's grid to this layout reparents it to the new tab, so the rows that Goster
    // loads appear here. The stretch factors 3 and 2 give the grid three fifths of the width and
    // the pie two fifths.
    receteYerlesim->addWidget(MasterGrid, 3);
    receteYerlesim->addWidget(grafik(recete, "grfReceteDagilim"), 2);
    // One caption table serves two grids: MasterGrid finds names such as KurumAdi here, and
    // btnShowReportClick passes the same list on for UrunGrubuGrid, which needs UrunGrupAdi,
    // SatisToplam, KarOran and KarToplam.
    FDataSourceColumnsList = {{QStringLiteral("KurumKodu"), QStringLiteral("Kurum Kodu")},
                              {QStringLiteral("KurumAdi"), QStringLiteral("Kurum Adı")},
                              {QStringLiteral("ReceteTutar"), QStringLiteral("Reçete Tutar")},
                              {QStringLiteral("UrunGrupAdi"), QStringLiteral("Ürün Grubu")},
                              {QStringLiteral("SatisToplam"), QStringLiteral("Satış Tutar")},
                              {QStringLiteral("KarOran"), QStringLiteral("Kar %")},
                              {QStringLiteral("KarToplam"), QStringLiteral("Kar Tutarı")},
                              {QStringLiteral("ToplamTutar"), QStringLiteral("Tutar")},
                              {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")}};

    QWidget *grup = sekme("tsUrunGrubu", QStringLiteral("Ürün Grup Analizi"));
    auto *grupYerlesim = new QHBoxLayout(grup);
    // The model is a child of the window while its grid is a child of the tab, so neither owns the
    // other; the destructor separates them.
    ui->dsUrunGrubu = new kalmora::ui::TGridModel(this);
    ui->dsUrunGrubu->setObjectName(QStringLiteral("dsUrunGrubu"));
    ui->UrunGrubuGrid = new kalmora::ui::TNorvik_cxGrid(grup);
    ui->UrunGrubuGrid->setObjectName(QStringLiteral("UrunGrubuGrid"));
    ui->UrunGrubuGrid->SetDataSource(ui->dsUrunGrubu);
    ui->UrunGrubuGrid->SetDataOptions(false, false, false, false);
    ui->UrunGrubuGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grupYerlesim->addWidget(ui->UrunGrubuGrid, 3);
    grupYerlesim->addWidget(grafik(grup, "grfUrunGrubu"), 2);

    // The slices' table is kept for the pie only; no grid shows it.
    QWidget *dilim = sekme("tsIlacKarTablosu", QStringLiteral("İlaç Kar Tablosu Dağılımı"));
    auto *dilimYerlesim = new QVBoxLayout(dilim);
    ui->dsIlacKarAnalizi = new kalmora::ui::TGridModel(this);
    ui->dsIlacKarAnalizi->setObjectName(QStringLiteral("dsIlacKarAnalizi"));
    dilimYerlesim->addWidget(grafik(dilim, "grfIlacKar"));

    QWidget *ciro = sekme("tsCiroAnalizi", QStringLiteral("Ciro Analizi"));
    auto *ciroYerlesim = new QHBoxLayout(ciro);
    auto *tablo = new QGridLayout;
    ciroYerlesim->addLayout(tablo, 2);
    ciroYerlesim->addWidget(grafik(ciro, "grfCiro"), 3);
    // Baslik is the UTF-8 caption, Tutar and Yuzde are object names. Yuzde is null for a row
    // without a percentage label.
    struct TSatir {
        const char *Baslik, *Tutar, *Yuzde;
    };
    // The row order is a contract: each row's box lands in Tutarlar at the row's index, which must
    // match TTutar and the array in CiroAnaliziniGoster. "cedPerKar", for instance, is row 3,
    // ctPerKar is 3, and a.PerKar is element 3 there.
    const TSatir satirlar[] = {{"Perakende Satışlar", "cedPerSatisTutar", nullptr},
                               {"Satış İadeleri", "cedSatisIadeTutar", nullptr},
                               {"Perakende Net Satışlar", "cedPerNetSatis", nullptr},
                               {"Perakende Kârı %", "cedPerKar", "lblPerKarOran"},
                               {"Satış İskontoları", "cedSatisIskonto", nullptr},
                               {"Perakende Net Kârı %", "cedPerNetKar", "lblPerNetKarOran"},
                               {"Reçeteli Satışlar", "cedReceteSatisTutar", nullptr},
                               {"Reçete Kârı %", "cedReceteKar", "lblRecKarOran"},
                               {"Kurum İskontoları %", "cedKurumIskonto", "lblKurumIskonto"},
                               {"Reçete Net Kârı %", "cedReceteNetKar", "lblReceteNetKar"},
                               {"Satışlar Toplamı", "cedSatislarToplami", nullptr},
                               {"Satış Kârı %", "cedSatisKar", "lblSatisKar"}};
    QFont kalin = font();
    kalin.setBold(true);
    QList<QLabel *> yuzdeler;
    for (int i = 0; i < int(std::size(satirlar)); ++i) {
        auto *baslik = new QLabel(QString::fromUtf8(satirlar[i].Baslik), ciro);
        auto *tutar = new QLineEdit(Tools::TutarMetni(0), ciro);
        tutar->setObjectName(QLatin1String(satirlar[i].Tutar));
        tutar->setReadOnly(true);
        tutar->setAlignment(Qt::AlignRight);
        tutar->setFont(kalin);
        baslik->setBuddy(tutar);
        tablo->addWidget(baslik, i, 0);
        tablo->addWidget(tutar, i, 1);
        Tutarlar << tutar;
        if (satirlar[i].Yuzde) {
            auto *yuzde = new QLabel(QStringLiteral("0"), ciro);
            yuzde->setObjectName(QLatin1String(satirlar[i].Yuzde));
            tablo->addWidget(yuzde, i, 2);
            yuzdeler << yuzde;
        }
    }
    // The empty row after the last one (index 12) takes the spare height, which keeps the twelve
    // rows together at the top.
    tablo->setRowStretch(int(std::size(satirlar)), 1);
    // yuzdeler holds labels just for the rows that name one, in row order: rows 3, 5, 7, 8, 9 and
    // 11 give positions 0 to 5. Adding or moving a percentage row shifts these positions, so the
    // assignments must change with it.
    ui->lblPerKarOran = yuzdeler.at(0);
    ui->lblPerNetKarOran = yuzdeler.at(1);
    ui->lblRecKarOran = yuzdeler.at(2);
    ui->lblKurumIskonto = yuzdeler.at(3);
    ui->lblReceteNetKar = yuzdeler.at(4);
    ui->lblSatisKar = yuzdeler.at(5);
    RaporPageControl->setCurrentIndex(0);
}

TFKarlilikVeTahsilatAnalizi::~TFKarlilikVeTahsilatAnalizi()
{
    // Both the grid and its model are deleted later, with the window's children. Detaching them
    // here, while ui still exists, means the grid holds no model by then, whichever of the two
    // goes first.
    ui->UrunGrubuGrid->SetDataSource(nullptr);
}

QColor TFKarlilikVeTahsilatAnalizi::GetRandomColor()
{
    // The process-wide generator gives other colours on each run, so a slice's colour carries no
    // meaning and cannot be relied on to stay the same.
    QRandomGenerator *r = QRandomGenerator::global();
    return QColor(r->bounded(255), r->bounded(255), r->bounded(255));
}

void TFKarlilikVeTahsilatAnalizi::btnShowReportClick()
{
    // The base's handler runs before the dates are read and before the first statement.
    TFRaporEkrani::btnShowReportClick();
    const QDate bas = ui->dtBaslangicTarihi->Date(), bit = ui->dtBitisTarihi->Date();
    // A run starts from empty product-group and slice tables; what it does
    // not reach (an error, "İşlemi Durdur") stays empty.
    ui->dsUrunGrubu->Close();
    ui->dsIlacKarAnalizi->Close();
    // An empty list clears the pie. The institution pie and the amounts are not cleared here; they
    // keep the former figures until their own step below replaces them.
    GrafigiDoldur(skUrunGrubu, {});
    GrafigiDoldur(skIlacKarTablosu, {});

    // This one result set is enough for three tabs: CiroAnalizi derives the amounts, UrunGruplari
    // and IlacKarDilimleri from it, and the later steps read them from FAnaliz without another
    // query.
    const TRaporSorgu ciro = TReceteRaporService::CiroSatirlariSorgusu(bas, bit);
    FAnaliz = FReceteRaporService->CiroAnalizi(SorguCalistir(ciro.Sql, ciro.Params));
    CiroAnaliziniGoster();

    const TRaporSorgu dagilim = TReceteRaporService::GetReceteDagilimListesiSorgusu(bas, bit);
    Goster(SorguCalistir(dagilim.Sql, dagilim.Params));
    QList<QPair<QString, double>> kurumlar;
    // The institution pie is read back from dsMain, so Goster must have loaded the rows first. The
    // columns are looked up by name once, before the loop.
    const int ad = dsMain->FindColumn(QStringLiteral("KurumAdi")), tutar = dsMain->FindColumn(QStringLiteral("ReceteTutar"));
    for (int r = 0; r < dsMain->rowCount(); ++r)
        kurumlar << qMakePair(dsMain->Value(r, ad).toString(), dsMain->Value(r, tutar).toDouble());
    GrafigiDoldur(skReceteDagilim, kurumlar);

    TRaporVeriSeti gruplar;
    gruplar.Adi = QStringLiteral("dsUrunGrubu");
    // The fields must stand in the same order as the values appended per group below, since a
    // value is matched to its field by position.
    gruplar.Alanlar = {{QStringLiteral("UrunGrupAdi"), QMetaType::QString, 0},
                       {QStringLiteral("SatisToplam"), QMetaType::Double, 0},
                       {QStringLiteral("KarOran"), QMetaType::Double, 0},
                       {QStringLiteral("KarToplam"), QMetaType::Double, 0},
                       {QStringLiteral("UrunGrupId"), QMetaType::Int, 0}};
    QList<QPair<QString, double>> grupDilimleri;
    for (const TUrunGrubuDagilimDto &g : FAnaliz.UrunGruplari) {
        gruplar.Satirlar << QVariantList{g.UrunGrupAdi, g.SatisToplam, g.KarOran, g.KarToplam, g.UrunGrupId};
        grupDilimleri << qMakePair(g.UrunGrupAdi, g.SatisToplam);
    }
    // UrunGrupId stays in the model's rows but is named as hidden, so the grid gets no column for
    // it.
    const QStringList gizli{QStringLiteral("UrunGrupId")};
    LoadResultListToGrid(gruplar, FDataSourceColumnsList, ui->dsUrunGrubu, ui->UrunGrubuGrid, true, &gizli);
    GrafigiDoldur(skUrunGrubu, grupDilimleri);

    QList<QVariantList> dilimSatirlari;
    QList<QPair<QString, double>> dilimler;
    for (const TIlacKarAnalizDto &d : FAnaliz.IlacKarDilimleri) {
        dilimSatirlari << QVariantList{d.ToplamTutar, d.No, d.Aciklama};
        dilimler << qMakePair(d.Aciklama, d.ToplamTutar);
    }
    // The names are positional too: ToplamTutar, No, Aciklama must match the order in which
    // dilimSatirlari was filled. The row source is handed over to the model as a unique_ptr.
    ui->dsIlacKarAnalizi->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("ToplamTutar"), QStringLiteral("No"), QStringLiteral("Aciklama")}, dilimSatirlari));
    GrafigiDoldur(skIlacKarTablosu, dilimler);
}

void TFKarlilikVeTahsilatAnalizi::CiroAnaliziniGoster()
{
    const TCiroAnalizi &a = FAnaliz;
    // Twelve values in TTutar order. The loop below runs over Tutarlar, so a box added in the
    // constructor needs its value here at the same index, or the loop would read past the array.
    const double tutarlar[] = {a.PerSatisTutar,    a.SatisIadeTutar, a.PerNetSatis,   a.PerKar,
                               a.SatisIskonto,     a.PerNetKar,      a.ReceteSatisTutar, a.ReceteKar,
                               a.KurumIskonto,     a.ReceteNetKar,   a.SatislarToplami,  a.SatisKar};
    for (int i = 0; i < Tutarlar.size(); ++i)
        Tutarlar.at(i)->setText(Tools::TutarMetni(tutarlar[i]));
    ui->lblPerKarOran->setText(yuzdeMetni(a.PerKarOran));
    ui->lblPerNetKarOran->setText(yuzdeMetni(a.PerNetKarOran));
    ui->lblRecKarOran->setText(yuzdeMetni(a.RecKarOran));
    ui->lblKurumIskonto->setText(yuzdeMetni(a.KurumIskontoOran));
    ui->lblReceteNetKar->setText(yuzdeMetni(a.ReceteNetKarOran));
    ui->lblSatisKar->setText(yuzdeMetni(a.SatisKarOran));
    // The retail slice takes PerNetSatis, not PerSatisTutar, and the prescription slice
    // ReceteSatisTutar; the two names here are what Dilimler(skCiroAnalizi) returns.
    GrafigiDoldur(skCiroAnalizi, {{QStringLiteral("Perakende"), a.PerNetSatis}, {QStringLiteral("Reçete"), a.ReceteSatisTutar}});
}

void TFKarlilikVeTahsilatAnalizi::GrafigiDoldur(TSekme aSekme, const QList<QPair<QString, double>> &aDilimler)
{
    // value() gives null for a tab without a series, and the call then does nothing.
    QPieSeries *seri = FGrafikler.value(aSekme);
    if (!seri)
        return;
    // clear() also deletes the old slices, so no QPieSlice pointer may be kept from one run to the
    // next.
    seri->clear();
    for (const auto &[ad, deger] : aDilimler) {
        // The label joins the name and the amount: "Perakende" with 1250.5 shows as "Perakende
        // 1250,5 ₺". The bare name is kept in the "ad" property, so that Dilimler need not cut it
        // out of the label.
        QPieSlice *s = seri->append(ad + QStringLiteral(" ") + dilimMetni(deger), deger);
        s->setColor(GetRandomColor());
        s->setProperty("ad", ad);
    }
}

QList<QPair<QString, double>> TFKarlilikVeTahsilatAnalizi::Dilimler(TSekme aSekme) const
{
    // Returns the bare names and unrounded values; a tab without a series gives an empty list.
    QList<QPair<QString, double>> r;
    if (const QPieSeries *seri = FGrafikler.value(aSekme))
        for (const QPieSlice *s : seri->slices())
            r << qMakePair(s->property("ad").toString(), s->value());
    return r;
}

QColor TFKarlilikVeTahsilatAnalizi::DilimRengi(TSekme aSekme, int aDilim) const
{
    const QPieSeries *seri = FGrafikler.value(aSekme);
    // An index outside the slices, or a tab without a pie, gives an invalid QColor instead of
    // failing in at().
    return seri && aDilim >= 0 && aDilim < seri->count() ? seri->slices().at(aDilim)->color() : QColor();
}
