/*
 * Filters exchange movements by period, partner range, product group and several list options, and
 * shows the query result in the inherited grid. The serial check box links the parts: the list
 * type controls it, and its state goes both to the query and to the choice of visible columns. The
 * constructor sets up that link, and btnShowReportClick reads the state once for both uses. Data
 * is set before the grid is loaded from it.
 */
#include "report/stock/forms/FStokRapor_TakaslarListesi.h"

#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QCheckBox>
#include <QFormLayout>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

// Holds the filter widgets for later reading without owning them.
struct TFStokRapor_TakaslarListesi::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QComboBox *lcbIslemTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TRaporAralikKutusu *lcbBaslangicEczane = nullptr;
    TRaporAralikKutusu *lcbBitisEczane = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QCheckBox *chkSeriGoster = nullptr;
    QComboBox *lcbDurum = nullptr;
    QCheckBox *chkUzlasilmisGosterme = nullptr;
};

TFStokRapor_TakaslarListesi::TFStokRapor_TakaslarListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FStokService(std::make_unique<TStokService>()), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Takaslar Listesi"));
    // The filters sit in their own form inside one row of the base screen, so that pairs such as
    // the two partner boxes can share a line.
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    // Fills dtBasTar and dtBitTar through the arguments; the two calls that follow would otherwise
    // receive null pointers.
    form->addRow(QStringLiteral("Baş. / Bit. Tarih"), K::TarihCifti(tsGenel, ui->dtBasTar, ui->dtBitTar));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    VarsayilanTarihAraligi(ui->dtBasTar, ui->dtBitTar);
    // The enum lists on this screen are read back by row index and cast to their type, so a list
    // whose order differs from its enum would select the wrong value.
    ui->lcbIslemTipi = K::EnumListesi<TStokHareketTipi>(tsGenel, QStringLiteral("lcbIslemTipi"));
    form->addRow(QStringLiteral("İşlem Tipi"), ui->lcbIslemTipi);
    ui->cbxUrunGrubu = K::UrunGrubuListesi(tsGenel, QStringLiteral("cbxUrunGrubu"), *FStokService);
    form->addRow(QStringLiteral("Ürün Grubu"), ui->cbxUrunGrubu);
    // The object name is passed to AralikKutusu directly, as these two boxes are placed in a
    // layout by hand.
    ui->lcbBaslangicEczane = AralikKutusu(arEczane, QStringLiteral("lcbBaslangicEczane"));
    ui->lcbBitisEczane = AralikKutusu(arEczane, QStringLiteral("lcbBitisEczane"));
    auto *eczaneler = new QHBoxLayout;
    eczaneler->addWidget(ui->lcbBaslangicEczane);
    eczaneler->addWidget(ui->lcbBitisEczane);
    form->addRow(QStringLiteral("Baş. / Bit. Hesap Unv."), eczaneler);
    ui->lcbSiralamaTipi = K::EnumListesi<TStokRaporTakaslarListesiSiralamaTipi>(tsGenel, QStringLiteral("lcbSiralamaTipi"));
    form->addRow(QStringLiteral("Sıralama Tipi"), ui->lcbSiralamaTipi);
    ui->lcbListeTipi = K::EnumListesi<TStokRaporTakaslarListesiListeTipi>(tsGenel, QStringLiteral("lcbListeTipi"));
    form->addRow(QStringLiteral("Liste Tipi"), ui->lcbListeTipi);
    ui->chkSeriGoster = new QCheckBox(QStringLiteral("Serileri Göster"), tsGenel);
    ui->chkSeriGoster->setObjectName(QStringLiteral("chkSeriGoster"));
    // Checked before the handler below is connected, which only reacts to later changes of the
    // list type.
    ui->chkSeriGoster->setChecked(true);
    form->addRow(QString(), ui->chkSeriGoster);
    // Serials belong to the first list type only. Switching to another type disables the box and
    // also clears it, so the report cannot run with a hidden but active choice. Going back to
    // index 0 checks it again, even if the user had cleared it before: from unchecked at 0, moving
    // to 1 and back to 0 leaves it checked.
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        ui->chkSeriGoster->setEnabled(aIndex == 0);
        ui->chkSeriGoster->setChecked(aIndex == 0);
    });
    ui->lcbDurum = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), ui->lcbDurum);
    ui->chkUzlasilmisGosterme = new QCheckBox(QStringLiteral("Uzlaşılmış Takasları Gösterme"), tsGenel);
    ui->chkUzlasilmisGosterme->setObjectName(QStringLiteral("chkUzlasilmisGosterme"));
    form->addRow(QString(), ui->chkUzlasilmisGosterme);

    // Keys are the result's field names and values are the headings. The Adet field is headed
    // "Adet+MalFazlasi", so the heading cannot be used to look the column up.
    FDataSourceColumnsList = {{QStringLiteral("IslemTarih"), QStringLiteral("İşlem Tarihi")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("IslemTipi"), QStringLiteral("İşlem Tipi")},
                              {QStringLiteral("Adet"), QStringLiteral("Adet+MalFazlasi")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("MiadTarih"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Unvanı")}};
    FDataSourceColumnsWidths = {{QStringLiteral("IslemTarih"), 40}, {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("IslemTipi"), 20},  {QStringLiteral("Adet"), 20},
                                {QStringLiteral("Fiyat"), 20},      {QStringLiteral("Tutar"), 20},
                                {QStringLiteral("SeriNo"), 30},     {QStringLiteral("PartiNo"), 30},
                                {QStringLiteral("MiadTarih"), 40},  {QStringLiteral("HesapUnvani"), 50}};
    // These names are plain ASCII, so QLatin1String converts them without loss.
    for (const char *b : {"UrunAdi", "IslemTipi", "Fiyat", "Tutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokIdEnAz = 1;
    // This field has no entry in the column table above, so it gets no heading or width.
    BarkodAlani = QStringLiteral("HiddenBarkod");
}

// Needs the full types of both TStokService and Ui, which are known only in this source.
TFStokRapor_TakaslarListesi::~TFStokRapor_TakaslarListesi() = default;

void TFStokRapor_TakaslarListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // The lists keep their content between runs. Without clearing, the serial, lot and expiry
    // fields could stay in the hidden list after the user has asked for them.
    HiddenFieldsList.clear();
    VisibleFieldsList.clear();
    // One reading of the check box decides both the columns and the query argument, so the two
    // cannot disagree within a run. When it is off, all three pack fields are hidden together.
    const bool seri = ui->chkSeriGoster->isChecked();
    (seri ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("SeriNo") << QStringLiteral("PartiNo")
                                                  << QStringLiteral("MiadTarih");
    // For the sort and list types, qMax turns the -1 of an empty selection into 0, the first
    // entry.
    const TRaporSorgu s = TStokRaporService::GetTakaslarListesiSorgusu(
        ui->dtBasTar->Date(), ui->dtBitTar->Date(), TStokHareketTipi(ui->lcbIslemTipi->currentIndex()), K::Secili(ui->cbxUrunGrubu),
        ui->lcbBaslangicEczane->currentText(), ui->lcbBitisEczane->currentText(), TDurumTipi(ui->lcbDurum->currentIndex()),
        TStokRaporTakaslarListesiSiralamaTipi(qMax(0, ui->lcbSiralamaTipi->currentIndex())),
        TStokRaporTakaslarListesiListeTipi(qMax(0, ui->lcbListeTipi->currentIndex())), seri,
        ui->chkUzlasilmisGosterme->isChecked());
    // Run after the field lists are complete, because the load on the next line receives pointers
    // to them.
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(true, &HiddenFieldsList, &VisibleFieldsList);
}
