/*
 * Builds the filter screen for patients' prescriptions, turns the chosen filters into a query and
 * lists its rows. The constructor fills Ui and the column tables once; btnShowReportClick then
 * reads the controls, runs the query and passes the rows to Goster. The same run refreshes
 * dsReceteIlaclari, which btnPrintClick hands to the printout, so the lines printed are those of
 * the last run.
 */
#include "report/prescription/forms/FReceteRapor_HastaReceteleriListesi.h"

#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Plain pointers, filled by the constructor through the base helpers. Destroying Ui frees the
// struct but none of the controls.
struct TFReceteRapor_HastaReceteleriListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBitisKurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicHasta = nullptr;
    TRaporAralikKutusu *lcbBitisHasta = nullptr;
    QComboBox *lcbDurum = nullptr;
    QLineEdit *edtTani = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkReceteIlaclari = nullptr;
};

TFReceteRapor_HastaReceteleriListesi::TFReceteRapor_HastaReceteleriListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Hasta Reçeteleri Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdAyBasindanBugune);
    // The institution list is asked for once for each end of the range, and both boxes show the
    // field Adi. btnShowReportClick passes both ends on as the text KartAdi gives.
    ui->lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum"), ui->lcbBaslangicKurum);
    ui->lcbBitisKurum =
        ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"), QStringLiteral("lcbBitisKurum"));
    SatirEkle(QStringLiteral("Bit. Kurum"), ui->lcbBitisKurum);
    ui->lcbBaslangicHasta = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHasta"));
    SatirEkle(QStringLiteral("Baş. Hasta"), ui->lcbBaslangicHasta);
    ui->lcbBitisHasta = AralikKutusu(arHasta, QStringLiteral("lcbBitisHasta"));
    SatirEkle(QStringLiteral("Bit. Hasta"), ui->lcbBitisHasta);
    ui->lcbDurum = DurumListesi();
    ui->edtTani = SayiKutusu(QStringLiteral("Tanısı"), QStringLiteral("edtTani"));
    ui->cbxOkcDurumu = OkcDurumuListesi();
    ui->chkReceteIlaclari = Secim(QStringLiteral("Listede Reçete İlaçları"), QStringLiteral("chkReceteIlaclari"));
    // Set before the first run, so that printing without a run hands over an empty set of lines.
    dsReceteIlaclari = BosReceteIlaclari();
    FDataSourceColumnsList = {{QStringLiteral("ReceteTarihi"), QStringLiteral("Reç.Tarihi")},
                              {QStringLiteral("KurumAdi"), QStringLiteral("Kurum Adi")},
                              {QStringLiteral("DoktorAdiSoyadi"), QStringLiteral("Doktor Adı")},
                              {QStringLiteral("Hkp"), QStringLiteral("Hasta Kat. Payı")},
                              {QStringLiteral("ReceteToplam"), QStringLiteral("Reçete Toplam")},
                              {QStringLiteral("HastaAdiSoyadi"), QStringLiteral("Hasta Adi")},
                              {QStringLiteral("OkcState"), QStringLiteral("OKC Durumu")}};
    FDataSourceColumnsWidths = {{QStringLiteral("ReceteTarihi"), 50}, {QStringLiteral("KurumAdi"), 50},
                                {QStringLiteral("DoktorAdiSoyadi"), 80}, {QStringLiteral("Hkp"), 80},
                                {QStringLiteral("ReceteToplam"), 20}, {QStringLiteral("HastaAdiSoyadi"), 80},
                                {QStringLiteral("OkcState"), 20}};
    for (const char *b : {"ReceteToplam", "HastaAdiSoyadi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("ReceteId"), QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaId"),
                        QStringLiteral("HiddenHastaTcNo")};
    HastaMenusu();
    // The prescription actions are given popHasta as well, so patient and prescription actions
    // share one menu.
    ReceteEylemleri(popHasta);
    EskiVeriyiRenklendir();
}

// Defaulted here and not in the header, because unique_ptr can delete Ui only where the struct is
// complete.
TFReceteRapor_HastaReceteleriListesi::~TFReceteRapor_HastaReceteleriListesi() = default;

void TFReceteRapor_HastaReceteleriListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // A combo box with nothing selected reports index -1; qMax turns that into 0, while index 2
    // stays 2. The OKC filter counts only when its box is not hidden inside this window:
    // isVisibleTo also answers true while the window itself is not shown yet. A hidden box sends
    // an empty list, whatever is ticked in it.
    const TRaporSorgu s = TReceteRaporService::GetHastaReceteleriListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartAdi(ui->lcbBaslangicKurum), KartAdi(ui->lcbBitisKurum),
        KartAdi(ui->lcbBaslangicHasta), KartAdi(ui->lcbBitisHasta), qMax(0, ui->lcbDurum->currentIndex()), ui->edtTani->text(),
        ui->cbxOkcDurumu->isVisibleTo(this) ? Secililer(ui->cbxOkcDurumu) : QList<int>{});
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // The lines are looked up from the listed rows, so this has to come before std::move gives
    // rows away to Goster. The set is assigned on each run, ticked or not, so the lines of an
    // earlier run do not stay behind.
    dsReceteIlaclari = ReceteIlaclari(rows, ui->chkReceteIlaclari->isChecked());
    Goster(std::move(rows));
}

void TFReceteRapor_HastaReceteleriListesi::btnPrintClick()
{
    ReceteListesiYazdir(dsReceteIlaclari, ui->chkReceteIlaclari->isChecked(), ui->dtBaslangicTarihi->Date(),
                        ui->dtBitisTarihi->Date());
}
