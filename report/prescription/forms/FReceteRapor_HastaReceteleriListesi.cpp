#include "report/prescription/forms/FReceteRapor_HastaReceteleriListesi.h"

#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TFReceteRapor_HastaReceteleriListesi::TFReceteRapor_HastaReceteleriListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Hasta Reçeteleri Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdAyBasindanBugune);
    lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum"), lcbBaslangicKurum);
    lcbBitisKurum =
        ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"), QStringLiteral("lcbBitisKurum"));
    SatirEkle(QStringLiteral("Bit. Kurum"), lcbBitisKurum);
    lcbBaslangicHasta = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHasta"));
    SatirEkle(QStringLiteral("Baş. Hasta"), lcbBaslangicHasta);
    lcbBitisHasta = AralikKutusu(arHasta, QStringLiteral("lcbBitisHasta"));
    SatirEkle(QStringLiteral("Bit. Hasta"), lcbBitisHasta);
    lcbDurum = DurumListesi();
    edtTani = SayiKutusu(QStringLiteral("Tanısı"), QStringLiteral("edtTani"));
    cbxOkcDurumu = OkcDurumuListesi();
    chkReceteIlaclari = Secim(QStringLiteral("Listede Reçete İlaçları"), QStringLiteral("chkReceteIlaclari"));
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
    ReceteEylemleri(popHasta);
    EskiVeriyiRenklendir();
}

TFReceteRapor_HastaReceteleriListesi::~TFReceteRapor_HastaReceteleriListesi() = default;

void TFReceteRapor_HastaReceteleriListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const TRaporSorgu s = TReceteRaporService::GetHastaReceteleriListesiSorgusu(
        dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), KartAdi(lcbBaslangicKurum), KartAdi(lcbBitisKurum),
        KartAdi(lcbBaslangicHasta), KartAdi(lcbBitisHasta), qMax(0, lcbDurum->currentIndex()), edtTani->text(),
        cbxOkcDurumu->isVisibleTo(this) ? Secililer(cbxOkcDurumu) : QList<int>{});
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    dsReceteIlaclari = ReceteIlaclari(rows, chkReceteIlaclari->isChecked());
    Goster(std::move(rows));
}

void TFReceteRapor_HastaReceteleriListesi::btnPrintClick()
{
    ReceteListesiYazdir(dsReceteIlaclari, chkReceteIlaclari->isChecked(), dtBaslangicTarihi->Date(),
                        dtBitisTarihi->Date());
}
