/*
 * Lists patients filtered by a name range, a status and the state of their report tracking. The
 * constructor sets up the filters, the columns and the patient menu; btnShowReportClick turns the
 * filters into a query and shows its rows in one step. There is no period to choose, and printing
 * is left to the base class.
 */
#include "report/prescription/forms/FReceteRapor_HastalarListesi.h"

#include "common/ApplicationConsts.h"
#include "report/data/ReceteRaporService.h"

#include <QComboBox>

using namespace ApplicationConsts;

struct TFReceteRapor_HastalarListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbRapor = nullptr;
};

TFReceteRapor_HastalarListesi::TFReceteRapor_HastalarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Hastalar Listesi"));
    ui->lcbBaslangicHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHastaAdi"));
    SatirEkle(QStringLiteral("Baş. Hasta Adı"), ui->lcbBaslangicHastaAdi);
    ui->lcbBitisHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBitisHastaAdi"));
    SatirEkle(QStringLiteral("Bit. Hasta Adı"), ui->lcbBitisHastaAdi);
    ui->lcbDurum = DurumListesi();
    // btnShowReportClick sends the bare index of this box, so the order in which EnumCaptions
    // gives the captions of THastaRaporTakibi decides what the query receives.
    ui->lcbRapor = Liste(QStringLiteral("Rapor Takibi"), EnumCaptions<THastaRaporTakibi>(), QStringLiteral("lcbRapor"));
    FDataSourceColumnsList = {{QStringLiteral("HastaAdiSoyadi"), QStringLiteral("Hasta Adı Soyadı")},
                              {QStringLiteral("Telefon1"), QStringLiteral("İş Telefonu")},
                              {QStringLiteral("Telefon2"), QStringLiteral("Ev Telefonu")},
                              {QStringLiteral("Gsm"), QStringLiteral("Cep Telefonu")},
                              {QStringLiteral("KurumAdi"), QStringLiteral("Kurum Adı")}};
    FDataSourceColumnsWidths = {{QStringLiteral("HastaAdiSoyadi"), 80}, {QStringLiteral("Telefon1"), 40},
                                {QStringLiteral("Telefon2"), 40},       {QStringLiteral("Gsm"), 40},
                                {QStringLiteral("KurumAdi"), 50}};
    // The field names are plain ASCII, so QLatin1String is enough for these keys; the captions
    // above hold Turkish letters and need QStringLiteral.
    for (const char *b : {"HastaAdiSoyadi", "Gsm"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("HiddenHastaId"), QStringLiteral("HiddenHastaTcNo"), QStringLiteral("HiddenKurumId")};
    HastaMenusu();
}

// The header only declares Ui, so the destructor has to be generated here, where its definition is
// known.
TFReceteRapor_HastalarListesi::~TFReceteRapor_HastalarListesi() = default;

void TFReceteRapor_HastalarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // Both combo boxes give -1 with nothing selected. qMax sends 0 for that and passes index 1 as
    // 1, so the query is never handed a negative number.
    const TRaporSorgu s = TReceteRaporService::GetHastalarListesiSorgusu(
        KartAdi(ui->lcbBaslangicHastaAdi), KartAdi(ui->lcbBitisHastaAdi), qMax(0, ui->lcbDurum->currentIndex()),
        qMax(0, ui->lcbRapor->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}
