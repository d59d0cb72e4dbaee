/*
 * Lists price changes on two result pages that share one grid and one set of filters.
 * btnShowReportClick queries only for the page that is open and stores the rows in that page's
 * slot of FSayfalar, 0 for PSF and 1 for Kurum. SayfaGoster puts the open page's slot on the grid,
 * both after a query and when the tab changes, so switching pages never runs a query.
 */
#include "report/stock/forms/FStokRapor_ZamAlanUrunFirma.h"

#include "ui/Norvik_cxDateEdit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace ApplicationConsts;

struct TFStokRapor_ZamAlanUrunFirma::Ui {
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu, *cbxFirma;
    QComboBox *lcbFiyatDurum;
    QLineEdit *sedMinMevcut, *sedMaxMevcut;
    QTabBar *tbSayfalar;
};

TFStokRapor_ZamAlanUrunFirma::TFStokRapor_ZamAlanUrunFirma(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Zam Alan Ürün Firmalar"));
    ui->edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("edtBasTar"));
    ui->edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("edtBitTar"));
    TarihAraligiBagla(ui->edtBasTar, ui->edtBitTar);
    VarsayilanTarihAraligi(ui->edtBasTar, ui->edtBitTar);
    ui->cbxUrunGrubu = UrunGrubuListesi();
    ui->cbxFirma = FirmaListesi();
    // The index is cast straight to TStokRaporZamAlanFiyatDurumTipi, so the entries have to stand
    // in the enum's order: Zarar Edenler at index 2 becomes value 2.
    ui->lcbFiyatDurum = Satir(QStringLiteral("Fiyat Durumu"),
                          SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Zam Alanlar"), QStringLiteral("Zarar Edenler"),
                                      QStringLiteral("Zam Almayanlar"), QStringLiteral("Fiyatı Değişecekler")}, {}),
                          QStringLiteral("lcbFiyatDurum"));
    ui->sedMinMevcut = SayiKutusu(QStringLiteral("Min. Mevcudu"), QStringLiteral("sedMinMevcut"));
    ui->sedMaxMevcut = SayiKutusu(QStringLiteral("Max. Mevcudu"), QStringLiteral("sedMaxMevcut"));
    // The result pages: the grid shows the rows of the chosen one.
    ui->tbSayfalar = new QTabBar(tsRaporGenel);
    ui->tbSayfalar->setObjectName(QStringLiteral("tbSayfalar"));
    ui->tbSayfalar->addTab(QStringLiteral("PSF Fiyat"));
    ui->tbSayfalar->addTab(QStringLiteral("Kurum Fiyat"));
    if (auto *l = qobject_cast<QBoxLayout *>(tsRaporGenel->layout()))
        l->insertWidget(0, ui->tbSayfalar);
    // Connected after both tabs exist, because a QTabBar already reports a change when its first
    // tab is added, and SayfaGoster would then run in a half-built window.
    connect(ui->tbSayfalar, &QTabBar::currentChanged, this, [this](int) { Calistir([this] { SayfaGoster(); }); });
    FDataSourceColumnsList = {{"Barkod", "Barkod"}, {"UrunAdi", "Ürün Adı"}, {"EskiFiyat", "Eski Fiyat"},
                              {"YeniFiyat", "Yeni Fiyat"}, {"FiyatTarihi", "Fiyat Tarihi"}, {"ArtisMiktari", "Artış Miktarı"},
                              {"Durum", "Durum"}, {"Firma", "Firma"}, {"UrunGrubu", "Ürün Grubu"}, {"Mevcut", "Mevcut"},
                              {"Tutar", "Kar Tutar"}};
    FDataSourceColumnsWidths = {{"Barkod", 40}, {"UrunAdi", 80}, {"FiyatTarihi", 40}, {"Firma", 40}};
    FDataSourceColumnsBolds = {{"UrunAdi", true}, {"ArtisMiktari", true}, {"Durum", true}, {"Firma", true}};
}

TFStokRapor_ZamAlanUrunFirma::~TFStokRapor_ZamAlanUrunFirma() = default;

bool TFStokRapor_ZamAlanUrunFirma::KurumSayfasi() const
{
    return ui->tbSayfalar->currentIndex() == 1;
}

// Shows the open page without touching its stored rows. A page that was not queried yet gets an
// empty set.
void TFStokRapor_ZamAlanUrunFirma::SayfaGoster()
{
    const std::optional<TRaporVeriSeti> &sayfa = FSayfalar[KurumSayfasi() ? 1 : 0];
    // Replaces the caption under the key Tutar, since both pages share that field. It has to
    // happen before Goster shows the columns.
    FDataSourceColumnsList.insert(QStringLiteral("Tutar"), KurumSayfasi() ? QStringLiteral("Kurum Kar Tutar")
                                                                          : QStringLiteral("PSF Kar Tutar"));
    // A copy, because Goster takes the set by move and the slot must keep its rows for the next
    // tab change. An unqueried page borrows the field list of the data shown before, if there is
    // one, and has no rows.
    TRaporVeriSeti v = sayfa ? *sayfa : TRaporVeriSeti{};
    if (!sayfa && DataSourceList())
        v.Alanlar = DataSourceList()->Alanlar;
    Goster(std::move(v));
}

void TFStokRapor_ZamAlanUrunFirma::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // Read once, so that the price flag in the query and the slot that receives the rows belong to
    // the same page.
    const bool kurum = KurumSayfasi();
    const TRaporSorgu q = TStokRaporService::GetZamAlanUrunListesiSorgusu(
        ui->edtBasTar->Date(), ui->edtBitTar->Date(), TStokRaporZamAlanFiyatDurumTipi(ui->lcbFiyatDurum->currentIndex()),
        Secililer(ui->cbxFirma), Secililer(ui->cbxUrunGrubu), ui->sedMinMevcut->text(), ui->sedMaxMevcut->text(),
        kurum ? QStringLiteral("1") : QStringLiteral("0"));
    FSayfalar[kurum ? 1 : 0] = SorguCalistir(q.Sql, q.Params);
    SayfaGoster();
}
