/*
 * Lists the patients of one chosen institution in a period, narrowed by a patient name range,
 * patient type and status. An institution is required: btnShowReportClick warns and stops without
 * one, and btnPrintClick makes the same test before it prints. Printing runs the report first when
 * there is no list yet, so the warning can also appear from the print button.
 */
#include "report/prescription/forms/FReceteRapor_KurumaAitHastalar.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDialogs.h"
#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>

using namespace ApplicationConsts;

struct TFReceteRapor_KurumaAitHastalar::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    // The one institution of the report; unlike the patient names it has no closing end, so it is
    // an exact choice and not the start of a range.
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TRaporAralikKutusu *lcbBitisHastaAdi = nullptr;
    QComboBox *lcbHastaTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
};

TFReceteRapor_KurumaAitHastalar::TFReceteRapor_KurumaAitHastalar(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kuruma Ait Hastalar Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);
    ui->lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Kurum Adı"), ui->lcbBaslangicKurum);
    ui->lcbBaslangicHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHastaAdi"));
    SatirEkle(QStringLiteral("Baş. Hasta Adı"), ui->lcbBaslangicHastaAdi);
    ui->lcbBitisHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBitisHastaAdi"));
    SatirEkle(QStringLiteral("Bit. Hasta Adı"), ui->lcbBitisHastaAdi);
    ui->lcbHastaTipi = Liste(QStringLiteral("Hasta Tipi"), EnumCaptions<TRecRaporHastaTipi>(), QStringLiteral("lcbHastaTipi"));
    ui->lcbDurum = DurumListesi();
    FDataSourceColumnsList = {{QStringLiteral("HastaAdiSoyadi"), QStringLiteral("Hasta Adı")},
                              {QStringLiteral("HastaTipi"), QStringLiteral("Hasta Tipi")},
                              {QStringLiteral("KurumAdi"), QStringLiteral("Kurumu")}};
    for (const char *b : {"HastaAdiSoyadi", "KurumAdi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaId"), QStringLiteral("HiddenHastaTcNo"),
                        QStringLiteral("HiddenField")};
    HastaMenusu();
}

// Generated here because the header knows Ui by name only and could not delete it.
TFReceteRapor_KurumaAitHastalar::~TFReceteRapor_KurumaAitHastalar() = default;

void TFReceteRapor_KurumaAitHastalar::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const QString kurum = KartAdi(ui->lcbBaslangicKurum);
    // The base call above has already run by now, but no query is built and Goster is not reached.
    // A name of only spaces is refused like an empty one.
    if (kurum.trimmed().isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz !"));
        return;
    }
    // The position doubles as the patient type and is passed on only from 0 to 5. With nothing
    // selected the box gives -1, which is sent as 0; position 3 is sent as 3.
    const int tip = ui->lcbHastaTipi->currentIndex();
    const TRaporSorgu s = TReceteRaporService::GetKurumaAitHastalarSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartAdi(ui->lcbBaslangicHastaAdi), KartAdi(ui->lcbBitisHastaAdi), kurum,
        tip >= 0 && tip <= 5 ? tip : 0, qMax(0, ui->lcbDurum->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}

void TFReceteRapor_KurumaAitHastalar::btnPrintClick()
{
    // Reads the list only when there is none; an existing one is printed without running the query
    // again.
    if (!DataSourceList())
        btnShowReportClick();
    // btnShowReportClick returns nothing, so a run it refused cannot be told from its call. The
    // institution is tested again here, silently, as the warning belongs to the report run.
    if (KartAdi(ui->lcbBaslangicKurum).trimmed().isEmpty())
        return;
    // The extra values alternate between a name and its value, so they must be added in pairs. A
    // null QTime with a valid date gives midnight: 31 March is passed as 31 March 00:00.
    EkliYazdir({}, {QStringLiteral("RaporBaslangicTarih"), QDateTime(ui->dtBaslangicTarihi->Date(), QTime()),
                    QStringLiteral("RaporBitisTarih"), QDateTime(ui->dtBitisTarihi->Date(), QTime())});
}
