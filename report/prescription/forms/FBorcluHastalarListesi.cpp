/*
 * Builds the filter form for patients in debt and turns its controls into one
 * TBorcluHastaFiltresi, from which the report service makes the SQL and its parameters. The
 * constructor creates the controls and fills the column maps; btnShowReportClick reads the
 * controls, runs the query and hands the rows to Goster. The list type ties the rest together:
 * index 1 is the single-line list and any other index the detailed one, and that same test picks
 * the print design, the state of the sort box and the query's ListeTipi.
 */
#include "report/prescription/forms/FBorcluHastalarListesi.h"

#include "report/data/ReceteRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

// Plain pointers that stay null until the constructor fills them; deleting this struct does not
// delete the controls.
struct TFBorcluHastalarListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    QComboBox *lcbDurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QCheckBox *chkNegatifMevcutGosterme = nullptr;
    QComboBox *lcbListeTipi = nullptr;
};

TFBorcluHastalarListesi::TFBorcluHastalarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Borçlu Hastalar Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdAyBasindanBugune);
    ui->lcbBaslangicStok = ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"),
                                   QStringLiteral("lcbBaslangicStok"));
    SatirEkle(QStringLiteral("Baş. Stok"), ui->lcbBaslangicStok);
    ui->lcbBitisStok =
        ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"), QStringLiteral("lcbBitisStok"));
    SatirEkle(QStringLiteral("Bit. Stok"), ui->lcbBitisStok);
    ui->cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    ui->cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));
    ui->lcbDurum = DurumListesi();
    ui->lcbBaslangicHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHastaAdi"));
    SatirEkle(QStringLiteral("Baş. Hasta Adı"), ui->lcbBaslangicHastaAdi);
    ui->lcbBitisHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBitisHastaAdi"));
    SatirEkle(QStringLiteral("Bit. Hasta Adı"), ui->lcbBitisHastaAdi);
    ui->lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"),
                            {QStringLiteral("İşlem Tarihine Göre"), QStringLiteral("Adede Göre (Küçükten Büyüğe)"),
                             QStringLiteral("Adede Göre (Büyükten Küçüğe)"), QStringLiteral("Ürün Adına Göre"),
                             QStringLiteral("Tutara Göre (Küçükten Büyüğe)"), QStringLiteral("Tutara Göre (Büyükten Küçüğe)"),
                             QStringLiteral("Hasta Adına Göre")},
                            QStringLiteral("lcbSiralamaTipi"));
    ui->chkNegatifMevcutGosterme =
        Secim(QStringLiteral("Negatif Mevcutluları Gösterme"), QStringLiteral("chkNegatifMevcutGosterme"));
    ui->lcbListeTipi = Liste(QStringLiteral("Liste Tipi"),
                         {QStringLiteral("Detay Liste"), QStringLiteral("Normal (Tek Kalem) Liste")},
                         QStringLiteral("lcbListeTipi"));
    // Connected once the list has been filled and the sort box exists, so filling it cannot call
    // ListeTipiDegisti too early. The first call comes from showEvent.
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });
    // Each entry holds field name, title, width and bold flag. UrunAdi ends up in all three maps
    // with width 80, while Kdv gets a title and width 20 but no entry among the bold ones.
    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"IslemTarihi", "İşlem Tarihi", 25, false}, {"UrunAdi", "Ürün Adı", 80, true},
        {"CariUnvani", "Hasta Adı", 40, true},      {"Gsm", "Gsm", 40, false},
        {"BorcluBakiye", "Bakiye", 20, false},      {"Kdv", "Kdv", 20, false},
        {"Adet", "Adet", 20, false},                {"SeriMevcut", "Seri Adet", 20, false},
        {"Fiyat", "Fiyat", 20, false},              {"Tutar", "Tutar", 20, true},
        {"Kullanici", "Kullanıcı", 40, false},      {"SonAlisFiyati", "Son Alış Fiyatı", 20, false},
        {"BakiyeTipi", "Bakiye Tipi", 25, false}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        // The titles hold Turkish letters and must be decoded as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    HiddenFieldsList = {QStringLiteral("StokId"), QStringLiteral("HiddenBarkod"), QStringLiteral("HiddenField")};
    // The product menu and the stock label follow the detailed list's
    // product; the single-line list has none, so both stay as they are.
    BarkodAlani = QStringLiteral("HiddenBarkod");
    StokMevcuduGosterilsin = true;
    lblStokMevcudu->show();
}

// Defined here because unique_ptr needs the complete Ui to delete it, and the header only declares
// that struct.
TFBorcluHastalarListesi::~TFBorcluHastalarListesi() = default;

// Runs at every show, not just the first, so the design and the sort box are brought back in line
// with the list type each time.
void TFBorcluHastalarListesi::showEvent(QShowEvent *aEvent)
{
    TFRaporEkrani::showEvent(aEvent);
    // The design of the list chosen, over the one kept from last time.
    ListeTipiDegisti();
}

void TFBorcluHastalarListesi::ListeTipiDegisti()
{
    // A combo box with nothing selected gives -1, which counts as the detailed list here.
    const bool detay = ui->lcbListeTipi->currentIndex() != 1;
    TasarimSec(detay ? QStringLiteral("Detay Liste") : QStringLiteral("Tek Kalem Liste"));
    ui->lcbSiralamaTipi->setEnabled(detay);
    // The label is looked up from its control and may be missing, hence the null test.
    if (QLabel *l = StokRaporKontrolleri::Etiketi(ui->lcbSiralamaTipi))
        l->setEnabled(detay);
}

void TFBorcluHastalarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    TBorcluHastaFiltresi f;
    f.BaslangicTarih = ui->dtBaslangicTarihi->Date();
    f.BitisTarih = ui->dtBitisTarihi->Date();
    f.BaslangicUrunAdi = KartAdi(ui->lcbBaslangicStok);
    f.BitisUrunAdi = KartAdi(ui->lcbBitisStok);
    f.BaslangicHasta = KartAdi(ui->lcbBaslangicHastaAdi);
    f.BitisHasta = KartAdi(ui->lcbBitisHastaAdi);
    f.Firma = Secililer(ui->cbxFirma);
    // With nothing selected the index is -1; qMax turns that into 0, the first entry.
    f.Durum = qMax(0, ui->lcbDurum->currentIndex());
    f.UrunGrubu = Secililer(ui->cbxUrunGrubu);
    // The sort chosen stays in force on the single-line list too.
    f.SiralamaTipi = ui->lcbSiralamaTipi->currentIndex() + 1;
    // The same rule as in ListeTipiDegisti: only index 1 asks for the single-line list.
    f.ListeTipi = ui->lcbListeTipi->currentIndex() == 1 ? 1 : 0;
    f.NegatifMevcutGosterme = ui->chkNegatifMevcutGosterme->isChecked();
    const TRaporSorgu s = TReceteRaporService::GetBorcluHastalarListesiSorgusu(f);
    Goster(SorguCalistir(s.Sql, s.Params));
}

// The base handler runs first, then the design is chosen again from the list type, so it matches
// the list type once this returns, whatever the handler left selected.
void TFBorcluHastalarListesi::btnPrintClick()
{
    TFRaporEkrani::btnPrintClick();
    TasarimSec(ui->lcbListeTipi->currentIndex() == 1 ? QStringLiteral("Tek Kalem Liste") : QStringLiteral("Detay Liste"));
}
