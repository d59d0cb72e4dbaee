/*
 * Lists the products prescribed by doctors, filtered by period, company, product range, status and
 * one doctor. The constructor sets the controls and the fixed column maps; btnShowReportClick
 * reads the filters, runs the query and hands the rows to Goster. The list type is read once per
 * run and used twice, for the query and for deciding whether the date column is shown or hidden,
 * so rows and columns agree.
 */
#include "report/prescription/forms/FReceteRapor_DoktorIlaclariListesi.h"

#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>

// The controls are created by the constructor; until then each pointer is null. The doctor filter
// has a single box, not a start and end pair like the products.
struct TFReceteRapor_DoktorIlaclariListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    QComboBox *lcbDurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicDoktor = nullptr;
    QComboBox *lcbListeTipi = nullptr;
};

TFReceteRapor_DoktorIlaclariListesi::TFReceteRapor_DoktorIlaclariListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Doktor İlaçları Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdAyBasindanBugune);
    ui->cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    // The start and end boxes each get a list call of their own and are told apart by object name.
    ui->lcbBaslangicStok = ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"),
                                   QStringLiteral("lcbBaslangicStok"));
    SatirEkle(QStringLiteral("Başlangıç Stok"), ui->lcbBaslangicStok);
    ui->lcbBitisStok =
        ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"), QStringLiteral("lcbBitisStok"));
    SatirEkle(QStringLiteral("Bitiş Stok"), ui->lcbBitisStok);
    ui->lcbDurum = DurumListesi();
    ui->lcbBaslangicDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                     QStringLiteral("lcbBaslangicDoktor"));
    SatirEkle(QStringLiteral("Doktor Adı"), ui->lcbBaslangicDoktor);
    ui->lcbListeTipi = Liste(QStringLiteral("Liste Tipi"), {QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste")},
                         QStringLiteral("lcbListeTipi"));
    // Assigning replaces the whole map, so the five fields here are its full content afterwards.
    // The widths below use the same five keys; a new column needs an entry in both.
    FDataSourceColumnsList = {{QStringLiteral("DoktorAdiSoyadi"), QStringLiteral("Doktor Adı")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Firma"), QStringLiteral("Firma")},
                              {QStringLiteral("Adet"), QStringLiteral("Adet")},
                              {QStringLiteral("IslemTarih"), QStringLiteral("İşlem Tarih")}};
    FDataSourceColumnsWidths = {{QStringLiteral("DoktorAdiSoyadi"), 80}, {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("Firma"), 40},           {QStringLiteral("Adet"), 20},
                                {QStringLiteral("IslemTarih"), 40}};
    // Inserted one by one, unlike the two maps above, so entries already in the bold map would
    // stay.
    for (const char *b : {"DoktorAdiSoyadi", "UrunAdi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    DoktorMenusu();
}

// Placed in the source file because destroying the unique_ptr needs the complete Ui.
TFReceteRapor_DoktorIlaclariListesi::~TFReceteRapor_DoktorIlaclariListesi() = default;

void TFReceteRapor_DoktorIlaclariListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // Read once, before the query is built, so the SQL and the column lists below follow the same
    // list type.
    const int tip = ui->lcbListeTipi->currentIndex() == 1 ? 1 : 0;
    // KartAdi supplies the products and the doctor, Secililer the chosen companies. An unselected
    // status, index -1, is sent as 0.
    const TRaporSorgu s = TReceteRaporService::GetDoktorIlaclariListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartAdi(ui->lcbBaslangicStok), KartAdi(ui->lcbBitisStok),
        KartAdi(ui->lcbBaslangicDoktor), Secililer(ui->cbxFirma), qMax(0, ui->lcbDurum->currentIndex()), tip);
    // The date column only on the detail list.
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("StokId")};
    // Both lists are rebuilt at each run; otherwise IslemTarih from an earlier run would stay in
    // the other list. After a detailed run and then a normal one, the hidden list holds
    // HiddenCariId, StokId and IslemTarih and the visible list is empty.
    VisibleFieldsList.clear();
    (tip == 1 ? HiddenFieldsList : VisibleFieldsList) << QStringLiteral("IslemTarih");
    Goster(SorguCalistir(s.Sql, s.Params));
}
