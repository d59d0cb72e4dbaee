#include "report/prescription/forms/FReceteRapor_DoktorReceteleriListesi.h"

#include "report/data/ReceteRaporService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TFReceteRapor_DoktorReceteleriListesi::TFReceteRapor_DoktorReceteleriListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Doktor Reçeteleri Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdAyBasindanBugune);
    lcbBaslangicDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                     QStringLiteral("lcbBaslangicDoktor"));
    SatirEkle(QStringLiteral("Baş. Doktor Adı"), lcbBaslangicDoktor);
    lcbBitisDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                 QStringLiteral("lcbBitisDoktor"));
    SatirEkle(QStringLiteral("Bit. Doktor Adı"), lcbBitisDoktor);
    lcbReceteTipi = Liste(QStringLiteral("Reçete Tipi"),
                          {QStringLiteral("Hepsi"), QStringLiteral("Beyaz"), QStringLiteral("Yeşil"), QStringLiteral("Kırmızı"),
                           QStringLiteral("Mor"), QStringLiteral("Turuncu"), QStringLiteral("Özel")},
                          QStringLiteral("lcbReceteTipi"));
    lcbDurum = DurumListesi();
    edtTani = SayiKutusu(QStringLiteral("Tanısı"), QStringLiteral("edtTani"));
    cbxOkcDurumu = OkcDurumuListesi();
    chkReceteIlaclari = Secim(QStringLiteral("Listede Reçete İlaçları"), QStringLiteral("chkReceteIlaclari"));
    dsReceteIlaclari = BosReceteIlaclari();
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
    HiddenFieldsList = {QStringLiteral("ReceteId"), QStringLiteral("HiddenCariId"), QStringLiteral("HiddenField"),
                        QStringLiteral("HiddenIslemNo"), QStringLiteral("HiddenEreceteNo"), QStringLiteral("HiddenHastaId"),
                        QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaTcNo")};
    DoktorMenusu();
    EskiVeriyiRenklendir();
}

TFReceteRapor_DoktorReceteleriListesi::~TFReceteRapor_DoktorReceteleriListesi() = default;

void TFReceteRapor_DoktorReceteleriListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const TRaporSorgu s = TReceteRaporService::GetDoktorReceteleriListesiSorgusu(
        dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), KartAdi(lcbBaslangicDoktor), KartAdi(lcbBitisDoktor),
        qMax(0, lcbReceteTipi->currentIndex()), qMax(0, lcbDurum->currentIndex()), edtTani->text(),
        cbxOkcDurumu->isVisibleTo(this) ? Secililer(cbxOkcDurumu) : QList<int>{});
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    dsReceteIlaclari = ReceteIlaclari(rows, chkReceteIlaclari->isChecked());
    Goster(std::move(rows));
}

void TFReceteRapor_DoktorReceteleriListesi::btnPrintClick()
{
    ReceteListesiYazdir(dsReceteIlaclari, chkReceteIlaclari->isChecked(), dtBaslangicTarihi->Date(),
                        dtBitisTarihi->Date());
}
