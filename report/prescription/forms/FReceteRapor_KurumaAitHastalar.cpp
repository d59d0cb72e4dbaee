#include "report/prescription/forms/FReceteRapor_KurumaAitHastalar.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDialogs.h"
#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>

using namespace ApplicationConsts;

TFReceteRapor_KurumaAitHastalar::TFReceteRapor_KurumaAitHastalar(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Kuruma Ait Hastalar Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdBirAyOnce);
    lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Kurum Adı"), lcbBaslangicKurum);
    lcbBaslangicHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHastaAdi"));
    SatirEkle(QStringLiteral("Baş. Hasta Adı"), lcbBaslangicHastaAdi);
    lcbBitisHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBitisHastaAdi"));
    SatirEkle(QStringLiteral("Bit. Hasta Adı"), lcbBitisHastaAdi);
    lcbHastaTipi = Liste(QStringLiteral("Hasta Tipi"), EnumCaptions<TRecRaporHastaTipi>(), QStringLiteral("lcbHastaTipi"));
    lcbDurum = DurumListesi();
    FDataSourceColumnsList = {{QStringLiteral("HastaAdiSoyadi"), QStringLiteral("Hasta Adı")},
                              {QStringLiteral("HastaTipi"), QStringLiteral("Hasta Tipi")},
                              {QStringLiteral("KurumAdi"), QStringLiteral("Kurumu")}};
    for (const char *b : {"HastaAdiSoyadi", "KurumAdi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaId"), QStringLiteral("HiddenHastaTcNo"),
                        QStringLiteral("HiddenField")};
    HastaMenusu();
}

TFReceteRapor_KurumaAitHastalar::~TFReceteRapor_KurumaAitHastalar() = default;

void TFReceteRapor_KurumaAitHastalar::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const QString kurum = KartAdi(lcbBaslangicKurum);
    if (kurum.trimmed().isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz !"));
        return;
    }
    const int tip = lcbHastaTipi->currentIndex();
    const TRaporSorgu s = TReceteRaporService::GetKurumaAitHastalarSorgusu(
        dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), KartAdi(lcbBaslangicHastaAdi), KartAdi(lcbBitisHastaAdi), kurum,
        tip >= 0 && tip <= 5 ? tip : 0, qMax(0, lcbDurum->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}

void TFReceteRapor_KurumaAitHastalar::btnPrintClick()
{
    if (!DataSourceList())
        btnShowReportClick();
    if (KartAdi(lcbBaslangicKurum).trimmed().isEmpty())
        return;
    EkliYazdir({}, {QStringLiteral("RaporBaslangicTarih"), QDateTime(dtBaslangicTarihi->Date(), QTime()),
                    QStringLiteral("RaporBitisTarih"), QDateTime(dtBitisTarihi->Date(), QTime())});
}
