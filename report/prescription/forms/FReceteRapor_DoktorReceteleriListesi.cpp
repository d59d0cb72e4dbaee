/*
 * Lists the prescriptions written by a range of doctors and, on request, collects their product
 * lines for the printout. Each run of btnShowReportClick produces two data sets: the
 * prescriptions, which go to Goster, and dsReceteIlaclari, which the form keeps. btnPrintClick
 * later passes that kept set on, so printing depends on what the last run left there. The
 * constructor gives it a starting value for a print that comes before the first report.
 */
#include "report/prescription/forms/FReceteRapor_DoktorReceteleriListesi.h"

#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Filled by the constructor. btnPrintClick reads the two dates and the check box again, so these
// pointers serve printing as well as the query.
struct TFReceteRapor_DoktorReceteleriListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicDoktor = nullptr;
    TRaporAralikKutusu *lcbBitisDoktor = nullptr;
    QComboBox *lcbReceteTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QLineEdit *edtTani = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkReceteIlaclari = nullptr;
};

TFReceteRapor_DoktorReceteleriListesi::TFReceteRapor_DoktorReceteleriListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Doktor Reçeteleri Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdAyBasindanBugune);
    ui->lcbBaslangicDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                     QStringLiteral("lcbBaslangicDoktor"));
    SatirEkle(QStringLiteral("Baş. Doktor Adı"), ui->lcbBaslangicDoktor);
    ui->lcbBitisDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                 QStringLiteral("lcbBitisDoktor"));
    SatirEkle(QStringLiteral("Bit. Doktor Adı"), ui->lcbBitisDoktor);
    // The position in this list is the value sent to the service: Hepsi is 0, Beyaz 1 and Özel 6.
    // A new type inserted in the middle would shift the ones after it.
    ui->lcbReceteTipi = Liste(QStringLiteral("Reçete Tipi"),
                          {QStringLiteral("Hepsi"), QStringLiteral("Beyaz"), QStringLiteral("Yeşil"), QStringLiteral("Kırmızı"),
                           QStringLiteral("Mor"), QStringLiteral("Turuncu"), QStringLiteral("Özel")},
                          QStringLiteral("lcbReceteTipi"));
    ui->lcbDurum = DurumListesi();
    // The content is passed on as text, without conversion to a number.
    ui->edtTani = SayiKutusu(QStringLiteral("Tanısı"), QStringLiteral("edtTani"));
    ui->cbxOkcDurumu = OkcDurumuListesi();
    ui->chkReceteIlaclari = Secim(QStringLiteral("Listede Reçete İlaçları"), QStringLiteral("chkReceteIlaclari"));
    // btnPrintClick hands this set on without checking whether a report has run, so it must hold
    // something usable from the start.
    dsReceteIlaclari = BosReceteIlaclari();
    // The loop below splits each entry into title, width and bold flag under the same field name.
    // NetTutar, for example, gets width 20 and a bold entry; Hkp gets width 20 only.
    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"ReceteTarihi", "Reçete Tarihi", 50, false}, {"DoktorAdiSoyadi", "Doktor Adi", 80, true},
        {"HastaAdiSoyadi", "Hasta Adi", 80, true},    {"ReceteTuru", "RT", 30, false},
        {"Hkp", "Hasta Kat. Payı", 20, false},        {"NetTutar", "Net Tutar", 20, true},
        {"ReceteToplam", "Reçete Toplam", 20, true},  {"OkcState", "OKC Durumu", 20, false}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    // These fields are kept out of the visible columns but remain in the rows that the query
    // returns.
    HiddenFieldsList = {QStringLiteral("ReceteId"), QStringLiteral("HiddenCariId"), QStringLiteral("HiddenField"),
                        QStringLiteral("HiddenIslemNo"), QStringLiteral("HiddenEreceteNo"), QStringLiteral("HiddenHastaId"),
                        QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaTcNo")};
    DoktorMenusu();
    EskiVeriyiRenklendir();
}

// The header knows Ui by name only, so the destructor has to be defined after the struct.
TFReceteRapor_DoktorReceteleriListesi::~TFReceteRapor_DoktorReceteleriListesi() = default;

void TFReceteRapor_DoktorReceteleriListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // The OKC filter counts only while its box is not hidden; otherwise an empty list is sent.
    // isVisibleTo(this) asks whether the box would show along with the form, so the answer does
    // not depend on the form itself being on screen. For both combo boxes an index of -1 becomes
    // 0.
    const TRaporSorgu s = TReceteRaporService::GetDoktorReceteleriListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartAdi(ui->lcbBaslangicDoktor), KartAdi(ui->lcbBitisDoktor),
        qMax(0, ui->lcbReceteTipi->currentIndex()), qMax(0, ui->lcbDurum->currentIndex()), ui->edtTani->text(),
        ui->cbxOkcDurumu->isVisibleTo(this) ? Secililer(ui->cbxOkcDurumu) : QList<int>{});
    // Not const, because the rows are moved into Goster at the end.
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // Must come before Goster: the prescription lines are worked out from rows, and rows may be
    // empty after the move.
    dsReceteIlaclari = ReceteIlaclari(rows, ui->chkReceteIlaclari->isChecked());
    Goster(std::move(rows));
}

// Replaces the base handler instead of extending it: ReceteListesiYazdir receives the kept lines,
// the check box state and the period, and TFRaporEkrani::btnPrintClick is not called from here.
void TFReceteRapor_DoktorReceteleriListesi::btnPrintClick()
{
    ReceteListesiYazdir(dsReceteIlaclari, ui->chkReceteIlaclari->isChecked(), ui->dtBaslangicTarihi->Date(),
                        ui->dtBitisTarihi->Date());
}
