/*
 * Compares two inventory CSV files picked by the user and lists their products in a grid, painting
 * those found in a single file in that file's colour. The constructor sets up the file boxes,
 * buttons and columns; comparing or clearing changes FSonuclar, and Goster then turns that list
 * into a data set through VeriSeti and loads it into the grid. Painting reads FSonuclar and the
 * two colours directly, so Goster has to follow each change of the list to keep grid and list in
 * step.
 */
#include "report/stock/forms/FSayimKarsilastirma.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "report/RaporSorgusu.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

namespace {

// The folder icon and the F4 key share one lambda, so both open the same dialog. aAd names the box
// and, with "Sec" added, the icon's action: bedtList1 gives bedtList1Sec.
QLineEdit *dosyaKutusu(QWidget *aParent, const QString &aAd)
{
    auto *e = new QLineEdit(aParent);
    e->setObjectName(aAd);
    QAction *sec = e->addAction(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    sec->setObjectName(aAd + QStringLiteral("Sec"));
    sec->setToolTip(QStringLiteral("Dosya Seçiniz"));
    auto secim = [e] {
        const QString f = QFileDialog::getOpenFileName(e->window(), QStringLiteral("Dosya Seçiniz"), QString(),
                                                       QStringLiteral("CSV Dosyaları (*.csv *.CSV)"));
        // A cancelled dialog gives an empty name; the path already in the box then stays.
        if (!f.isEmpty())
            e->setText(f);
    };
    QObject::connect(sec, &QAction::triggered, e, secim);
    // Widget scope ties F4 to the box that has the focus. With window scope the two boxes' keys
    // would be ambiguous, and Qt would not emit activated for either.
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), e, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f4, &QShortcut::activated, e, secim);
    return e;
}

// name() yields the "#rrggbb" form, so QColor(128, 0, 128) becomes "background-color: #800080;".
void renkGoster(QPushButton *aButon, const QColor &aRenk)
{
    aButon->setStyleSheet(QStringLiteral("background-color: %1;").arg(aRenk.name()));
}

} // namespace

struct TFSayimKarsilastirma::Ui {
    QLineEdit *bedtList1 = nullptr;
    QLineEdit *bedtList2 = nullptr;
    QPushButton *btnKarsilastir = nullptr;
    QPushButton *btnTemizle = nullptr;
    QPushButton *ceListe1Exist = nullptr;
    QPushButton *ceListe2Exist = nullptr;
};

TFSayimKarsilastirma::TFSayimKarsilastirma(QWidget *aOwner) : TFRepoRaporFiltre(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Sayım Karşılaştırma"));
    for (const char *gizli : {"btnRaporAl", "btnYazdir"})
        if (QAction *a = findChild<QAction *>(QLatin1String(gizli)))
            a->setVisible(false);
    auto *g = new QGridLayout(tsGenel);
    ui->bedtList1 = dosyaKutusu(tsGenel, QStringLiteral("bedtList1"));
    ui->bedtList2 = dosyaKutusu(tsGenel, QStringLiteral("bedtList2"));
    g->addWidget(new QLabel(QStringLiteral("Liste 1"), tsGenel), 0, 0);
    g->addWidget(ui->bedtList1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Liste 2"), tsGenel), 1, 0);
    g->addWidget(ui->bedtList2, 1, 1);
    ui->btnKarsilastir = new QPushButton(QStringLiteral("Karşılaştır"), tsGenel);
    ui->btnKarsilastir->setObjectName(QStringLiteral("btnKarsilastir"));
    ui->btnTemizle = new QPushButton(QStringLiteral("Temizle"), tsGenel);
    ui->btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    g->addWidget(ui->btnKarsilastir, 0, 2);
    g->addWidget(ui->btnTemizle, 1, 2);
    // Both colours must be set before renkGoster shows them on the buttons below. The second is
    // read from the palette once, here, so a later palette change does not reach it.
    Liste1Rengi = QColor(128, 0, 128);
    Liste2Rengi = palette().color(QPalette::Highlight);
    ui->ceListe1Exist = new QPushButton(tsGenel);
    ui->ceListe1Exist->setObjectName(QStringLiteral("ceListe1Exist"));
    ui->ceListe2Exist = new QPushButton(tsGenel);
    ui->ceListe2Exist->setObjectName(QStringLiteral("ceListe2Exist"));
    renkGoster(ui->ceListe1Exist, Liste1Rengi);
    renkGoster(ui->ceListe2Exist, Liste2Rengi);
    g->addWidget(new QLabel(QStringLiteral("Liste 1'de olup Liste 2'de olmayanlar"), tsGenel), 0, 3);
    g->addWidget(ui->ceListe1Exist, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Liste 2'de olup Liste 1'de olmayanlar"), tsGenel), 1, 3);
    g->addWidget(ui->ceListe2Exist, 1, 4);
    connect(ui->btnKarsilastir, &QPushButton::clicked, this, [this] { Calistir([this] { btnKarsilastirClick(); }); });
    connect(ui->btnTemizle, &QPushButton::clicked, this, [this] { btnTemizleClick(); });
    connect(ui->ceListe1Exist, &QPushButton::clicked, this, [this] { RenkSec(ui->ceListe1Exist, Liste1Rengi); });
    connect(ui->ceListe2Exist, &QPushButton::clicked, this, [this] { RenkSec(ui->ceListe2Exist, Liste2Rengi); });

    // Field name and caption of each column. The field names have to match those VeriSeti puts in
    // the data set.
    FDataSourceColumnsList = {{QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Mevcut1"), QStringLiteral("Mevcut 1")},
                              {QStringLiteral("Mevcut2"), QStringLiteral("Mevcut 2")},
                              {QStringLiteral("KarOrani1"), QStringLiteral("Kar Oranı 1")},
                              {QStringLiteral("KarOrani2"), QStringLiteral("Kar Oranı 2")},
                              {QStringLiteral("Kdv1"), QStringLiteral("Kdv 1")},
                              {QStringLiteral("Kdv2"), QStringLiteral("Kdv 2")},
                              {QStringLiteral("Maliyet1"), QStringLiteral("Maliyet 1 ")},
                              {QStringLiteral("Maliyet2"), QStringLiteral("Maliyet 2")},
                              {QStringLiteral("MaliyetTutar1"), QStringLiteral("Maliyet Tutar 1")},
                              {QStringLiteral("MaliyetTutar2"), QStringLiteral("Maliyet Tutar 2")}};
    HiddenFieldsList = {QStringLiteral("IsExistList1"), QStringLiteral("IsExistList2")};
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    // Returning false leaves the cell's colours alone: for a row outside the list, and for a
    // product whose two flags are equal. A product with IsExistList1 true and IsExistList2 false
    // gets Liste1Rengi with white text. The colours are read at paint time, so a new choice needs
    // a repaint and no reload.
    MasterGrid->OnCustomDrawCell = [this](int aRow, QColor &aArka, QColor &aYazi) {
        if (aRow < 0 || aRow >= FSonuclar.size())
            return false;
        const TKarsilastirDto &r = FSonuclar.at(aRow);
        if (r.IsExistList1 == r.IsExistList2)
            return false;
        aArka = r.IsExistList1 ? Liste1Rengi : Liste2Rengi;
        aYazi = Qt::white;
        return true;
    };
    // Loads the still empty list, which needs the column and hidden field lists set above.
    Goster();
}

// Defined here because unique_ptr can delete Ui only where the type is complete.
TFSayimKarsilastirma::~TFSayimKarsilastirma() = default;

TRaporVeriSeti TFSayimKarsilastirma::VeriSeti(const QList<TKarsilastirDto> &aListe)
{
    TRaporVeriSeti v;
    v.Adi = RaporSorgusu::KRaporHareketleri;
    using M = QMetaType;
    // The values of a row carry no names, so this order and the order of the QVariantList below
    // must stay the same; a new field goes into both at the same position.
    const QList<std::pair<const char *, M::Type>> alanlar = {
        {"Barkod", M::QString},      {"UrunAdi", M::QString},  {"Mevcut1", M::Int},          {"Mevcut2", M::Int},
        {"KarOrani1", M::Double},    {"KarOrani2", M::Double}, {"Kdv1", M::Double},          {"Kdv2", M::Double},
        {"Maliyet1", M::Double},     {"Maliyet2", M::Double},  {"MaliyetTutar1", M::Double}, {"MaliyetTutar2", M::Double},
        {"IsExistList1", M::Bool},   {"IsExistList2", M::Bool}};
    for (const auto &[ad, tip] : alanlar)
        v.Alanlar << TRaporVeriAlani{QLatin1String(ad), tip, 0};
    // Quantities become whole numbers, 2.4 giving 2 and 2.5 giving 3. The cost totals are passed
    // on as they come, not worked out again from the rounded quantities.
    for (const TKarsilastirDto &r : aListe)
        v.Satirlar << QVariantList{r.Barkod,    r.UrunAdi,   qRound(r.Mevcut1), qRound(r.Mevcut2), r.KarOrani1,
                                   r.KarOrani2, r.Kdv1,      r.Kdv2,            r.Maliyet1,        r.Maliyet2,
                                   r.MaliyetTutar1, r.MaliyetTutar2, r.IsExistList1, r.IsExistList2};
    return v;
}

void TFSayimKarsilastirma::Goster()
{
    SetDataSourceList(VeriSeti(FSonuclar));
    LoadDataSourceListToGrid(true, &HiddenFieldsList);
}

void TFSayimKarsilastirma::btnKarsilastirClick()
{
    // Both files are read before FSonuclar is touched, so an exception from either read leaves the
    // list as it was. Results of successive comparisons stack up until the list is cleared.
    const QStringList liste1 = EnvanterDosyasi::DosyaOku(ui->bedtList1->text().trimmed());
    const QStringList liste2 = EnvanterDosyasi::DosyaOku(ui->bedtList2->text().trimmed());
    FSonuclar << EnvanterDosyasi::Karsilastir(liste1, liste2);
    Goster();
}

void TFSayimKarsilastirma::btnTemizleClick()
{
    FSonuclar.clear();
    Goster();
}

// aRenk refers to the form's own colour member, so assigning it is what changes the grid's
// painting. A cancelled dialog returns an invalid colour and nothing changes.
void TFSayimKarsilastirma::RenkSec(QPushButton *aButon, QColor &aRenk)
{
    const QColor c = QColorDialog::getColor(aRenk, this);
    if (!c.isValid())
        return;
    aRenk = c;
    renkGoster(aButon, c);
    MasterGrid->viewport()->update();
}
