#include "report/prescription/forms/FReceteRapor_DoktorIlaclariListesi.h"

#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>

TFReceteRapor_DoktorIlaclariListesi::TFReceteRapor_DoktorIlaclariListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Doktor İlaçları Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdAyBasindanBugune);
    cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    lcbBaslangicStok = ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"),
                                   QStringLiteral("lcbBaslangicStok"));
    SatirEkle(QStringLiteral("Başlangıç Stok"), lcbBaslangicStok);
    lcbBitisStok =
        ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"), QStringLiteral("lcbBitisStok"));
    SatirEkle(QStringLiteral("Bitiş Stok"), lcbBitisStok);
    lcbDurum = DurumListesi();
    lcbBaslangicDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                     QStringLiteral("lcbBaslangicDoktor"));
    SatirEkle(QStringLiteral("Doktor Adı"), lcbBaslangicDoktor);
    lcbListeTipi = Liste(QStringLiteral("Liste Tipi"), {QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste")},
                         QStringLiteral("lcbListeTipi"));
    FDataSourceColumnsList = {{QStringLiteral("DoktorAdiSoyadi"), QStringLiteral("Doktor Adı")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Firma"), QStringLiteral("Firma")},
                              {QStringLiteral("Adet"), QStringLiteral("Adet")},
                              {QStringLiteral("IslemTarih"), QStringLiteral("İşlem Tarih")}};
    FDataSourceColumnsWidths = {{QStringLiteral("DoktorAdiSoyadi"), 80}, {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("Firma"), 40},           {QStringLiteral("Adet"), 20},
                                {QStringLiteral("IslemTarih"), 40}};
    for (const char *b : {"DoktorAdiSoyadi", "UrunAdi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    DoktorMenusu();
}

TFReceteRapor_DoktorIlaclariListesi::~TFReceteRapor_DoktorIlaclariListesi() = default;

void TFReceteRapor_DoktorIlaclariListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const int tip = lcbListeTipi->currentIndex() == 1 ? 1 : 0;
    const TRaporSorgu s = TReceteRaporService::GetDoktorIlaclariListesiSorgusu(
        dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), KartAdi(lcbBaslangicStok), KartAdi(lcbBitisStok),
        KartAdi(lcbBaslangicDoktor), Secililer(cbxFirma), qMax(0, lcbDurum->currentIndex()), tip);
    // The date column only on the detail list.
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("StokId")};
    VisibleFieldsList.clear();
    (tip == 1 ? HiddenFieldsList : VisibleFieldsList) << QStringLiteral("IslemTarih");
    Goster(SorguCalistir(s.Sql, s.Params));
}
