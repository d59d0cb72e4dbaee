/*
 * Lists doctors with their contact numbers, filtered by a name range and a status; there is no
 * period. The constructor prepares the controls, the column maps and the doctor menu once, and
 * btnShowReportClick only has to read three filters, run the query and hand the rows to Goster.
 */
#include "report/prescription/forms/FReceteRapor_DoktorlarListesi.h"

#include "report/data/ReceteRaporService.h"

#include <QComboBox>

struct TFReceteRapor_DoktorlarListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicDoktor = nullptr;
    TRaporAralikKutusu *lcbBitisDoktor = nullptr;
    QComboBox *lcbDurum = nullptr;
};

TFReceteRapor_DoktorlarListesi::TFReceteRapor_DoktorlarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Doktorlar Listesi"));
    // The start and end boxes are filled by separate calls of the same doctor list and show the
    // AdiSoyadi field.
    ui->lcbBaslangicDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                     QStringLiteral("lcbBaslangicDoktor"));
    SatirEkle(QStringLiteral("Baş. Doktor Adı"), ui->lcbBaslangicDoktor);
    ui->lcbBitisDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                 QStringLiteral("lcbBitisDoktor"));
    SatirEkle(QStringLiteral("Bit. Doktor Adı"), ui->lcbBitisDoktor);
    ui->lcbDurum = DurumListesi();
    // Titles and widths are keyed by the same five field names, so a column added here needs a
    // width below as well.
    FDataSourceColumnsList = {{QStringLiteral("DoktorAdiSoyadi"), QStringLiteral("Doktor Adı Soyadı")},
                              {QStringLiteral("Telefon1"), QStringLiteral("İş Telefonu")},
                              {QStringLiteral("Telefon2"), QStringLiteral("Ev Telefonu")},
                              {QStringLiteral("Fax"), QStringLiteral("Fax")},
                              {QStringLiteral("Gsm"), QStringLiteral("Cep Telefonu")}};
    FDataSourceColumnsWidths = {{QStringLiteral("DoktorAdiSoyadi"), 80}, {QStringLiteral("Telefon1"), 40},
                                {QStringLiteral("Telefon2"), 40},        {QStringLiteral("Fax"), 40},
                                {QStringLiteral("Gsm"), 40}};
    for (const char *b : {"DoktorAdiSoyadi", "Gsm"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    // HiddenCariId comes with each row but is not meant as a visible column.
    HiddenFieldsList = {QStringLiteral("HiddenCariId")};
    DoktorMenusu();
}

// Ui is complete only in this file, and deleting it through unique_ptr requires that.
TFReceteRapor_DoktorlarListesi::~TFReceteRapor_DoktorlarListesi() = default;

void TFReceteRapor_DoktorlarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // The status index is raised from -1 to 0 when nothing is selected, so the service is never
    // given a negative status.
    const TRaporSorgu s = TReceteRaporService::GetDoktorlarListesiSorgusu(
        KartAdi(ui->lcbBaslangicDoktor), KartAdi(ui->lcbBitisDoktor), qMax(0, ui->lcbDurum->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}
