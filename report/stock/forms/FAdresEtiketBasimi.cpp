/*
 * Lists accounts by label type and prints address labels for the rows the user selects.
 * btnShowReportClick runs the query and fills the grid, Etiketler copies the selected rows from
 * dsMain into a row set, and EtiketYazdir sends that set with the parameter sets to the preview.
 * The address fields are not shown in the grid but have to be in dsMain, since the labels are
 * built from there and not from a second query.
 */
#include "report/stock/forms/FAdresEtiketBasimi.h"

#include "report/RaporSorgusu.h"
#include "report/data/CariRaporService.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>
#include <QToolButton>

using namespace ApplicationConsts;

struct TFAdresEtiketBasimi::Ui {
    QComboBox *lcbEtiketTipi = nullptr;
};

TFAdresEtiketBasimi::TFAdresEtiketBasimi(QWidget *aOwner) : TFRepoRaporFiltre(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Adres Etiket Basımı"));
    auto *form = new QFormLayout(tsGenel);
    // The position in this list is what btnShowReportClick passes on as the label type, so the
    // order of the enum captions matters.
    ui->lcbEtiketTipi = StokRaporKontrolleri::EnumListesi<TEtiketBasimTipi>(tsGenel, QStringLiteral("lcbEtiketTipi"));
    form->addRow(QStringLiteral("Etiket Tipi"), ui->lcbEtiketTipi);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, false, false, false, false, true);
    QAction *hepsi = new QAction(QStringLiteral("Hepsi"), this);
    hepsi->setObjectName(QStringLiteral("btnHepsi"));
    QAction *kaldir = new QAction(QStringLiteral("Kaldır"), this);
    kaldir->setObjectName(QStringLiteral("btnKaldir"));
    // The positions count the actions as they are at that moment. With A, B, C on the bar, the
    // first insert goes before B and gives A, Hepsi, B, C; B is then at position 2, so the second
    // gives A, Hepsi, Kaldır, B, C.
    BarManager->insertAction(BarManager->actions().value(1), hepsi);
    BarManager->insertAction(BarManager->actions().value(2), kaldir);
    connect(hepsi, &QAction::triggered, this, [this] { kalmora::ui::TDevExpressGridProperties::SelectAll(MasterGrid); });
    connect(kaldir, &QAction::triggered, this, [this] { kalmora::ui::TDevExpressGridProperties::ClearSelection(MasterGrid); });
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // Drops the handlers already connected to the button; otherwise they would run along with
        // the label printing connected below.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { EtiketYazdir(); }); });
    }
    // The grid's pop-up and "Detay" are the account menu; the group is the row's own.
    MasterGrid->PopupMenu = popCari;
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(popCari);
    // Runs before the account menu opens and publishes the account context of the current row. The
    // entries are enabled only if that succeeds. With no current row the group passed on is 0.
    popCari->BeforePopup = [this](QObject *) {
        const int row = MasterGrid->currentIndex().row();
        const int grup = row >= 0 ? dsMain->FieldValue(row, QStringLiteral("HiddenCariGrubuId")).toInt() : 0;
        const bool var = CariBaglaminiYayinla(grup);
        for (QAction *a : popCari->actions())
            if (!a->isSeparator())
                a->setEnabled(var);
        return true;
    };
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("Telefon1"), QStringLiteral("Telefon 1")},
                              {QStringLiteral("Telefon2"), QStringLiteral("Telefon 2")}};
    FDataSourceColumnsWidths = {{QStringLiteral("HesapUnvani"), 40}, {QStringLiteral("Telefon1"), 40},
                                {QStringLiteral("Telefon2"), 40}, {QStringLiteral("HiddenCariId"), 10},
                                {QStringLiteral("HiddenCariGrubuId"), 10}};
    // Fields the grid leaves out; Etiketler still reads them for the printed address.
    HiddenFieldsList = {QStringLiteral("Adres"), QStringLiteral("Postakodu"), QStringLiteral("Il"), QStringLiteral("Ilce")};
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
}

// Placed here because Ui is a complete type only in this source file.
TFAdresEtiketBasimi::~TFAdresEtiketBasimi() = default;

void TFAdresEtiketBasimi::btnShowReportClick()
{
    TFRepoRaporFiltre::btnShowReportClick();
    // Positions 0 to 2 are passed on unchanged; anything else, such as -1 for no choice, becomes
    // 0.
    const int tip = ui->lcbEtiketTipi->currentIndex() >= 0 && ui->lcbEtiketTipi->currentIndex() <= 2 ? ui->lcbEtiketTipi->currentIndex() : 0;
    const TRaporSorgu s = TCariRaporService::GetEtiketBasimListesiSorgusu(tip);
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(false, &HiddenFieldsList);
}

TRaporVeriSeti TFAdresEtiketBasimi::Etiketler() const
{
    TRaporVeriSeti v;
    // The set carries the name that EtiketYazdir also gives to the preview, so both places have to
    // use the same constant.
    v.Adi = RaporSorgusu::KRaporHareketleri;
    for (const char *a : {"HesapUnvani", "Telefon1", "Telefon2", "Adres", "PostaKodu", "Il", "Ilce"})
        v.Alanlar << TRaporVeriAlani{QLatin1String(a), QMetaType::QString, 0};
    // A grid without its properties object counts as having no selection; the result then has the
    // seven fields but no rows.
    const QList<int> secili = MasterGrid->GridProperties ? MasterGrid->GridProperties->SelectedRecords() : QList<int>();
    // Values are matched to the fields above by position, so a new field has to be added at the
    // same place in both lists.
    for (int r : secili)
        v.Satirlar << QVariantList{dsMain->FieldValue(r, QStringLiteral("HesapUnvani")),
                                   dsMain->FieldValue(r, QStringLiteral("Telefon1")),
                                   dsMain->FieldValue(r, QStringLiteral("Telefon2")),
                                   dsMain->FieldValue(r, QStringLiteral("Adres")),
                                   dsMain->FieldValue(r, QStringLiteral("Postakodu")),
                                   dsMain->FieldValue(r, QStringLiteral("Il")),
                                   dsMain->FieldValue(r, QStringLiteral("Ilce"))};
    return v;
}

// The label set goes last, after the parameter sets, in the same order as the names handed to the
// preview.
void TFAdresEtiketBasimi::EtiketYazdir()
{
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    sets << Etiketler();
    // Remembered before the preview opens, because the design list is loaded again afterwards and
    // the choice has to be restored by its text. If the design is no longer in the list, the
    // selection is left as the reload set it.
    const QString tasarim = SeciliTasarim();
    TFRaporOnizleme::Execute(nullptr, BolumAdi(), tasarim, sets,
                             {QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri"),
                              RaporSorgusu::KRaporHareketleri},
                             {QStringLiteral("AskForTasarimAdi"), true});
    RaporTasarimlariniYukle();
    if (const int i = cbxRaporTasarim->findText(tasarim); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}
