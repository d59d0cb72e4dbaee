#include "report/prescription/forms/FBorcluHastalarListesi.h"

#include "report/data/ReceteRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TFBorcluHastalarListesi::TFBorcluHastalarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Borçlu Hastalar Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdAyBasindanBugune);
    lcbBaslangicStok = ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"),
                                   QStringLiteral("lcbBaslangicStok"));
    SatirEkle(QStringLiteral("Baş. Stok"), lcbBaslangicStok);
    lcbBitisStok =
        ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"), QStringLiteral("lcbBitisStok"));
    SatirEkle(QStringLiteral("Bit. Stok"), lcbBitisStok);
    cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));
    lcbDurum = DurumListesi();
    lcbBaslangicHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHastaAdi"));
    SatirEkle(QStringLiteral("Baş. Hasta Adı"), lcbBaslangicHastaAdi);
    lcbBitisHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBitisHastaAdi"));
    SatirEkle(QStringLiteral("Bit. Hasta Adı"), lcbBitisHastaAdi);
    lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"),
                            {QStringLiteral("İşlem Tarihine Göre"), QStringLiteral("Adede Göre (Küçükten Büyüğe)"),
                             QStringLiteral("Adede Göre (Büyükten Küçüğe)"), QStringLiteral("Ürün Adına Göre"),
                             QStringLiteral("Tutara Göre (Küçükten Büyüğe)"), QStringLiteral("Tutara Göre (Büyükten Küçüğe)"),
                             QStringLiteral("Hasta Adına Göre")},
                            QStringLiteral("lcbSiralamaTipi"));
    chkNegatifMevcutGosterme =
        Secim(QStringLiteral("Negatif Mevcutluları Gösterme"), QStringLiteral("chkNegatifMevcutGosterme"));
    lcbListeTipi = Liste(QStringLiteral("Liste Tipi"),
                         {QStringLiteral("Detay Liste"), QStringLiteral("Normal (Tek Kalem) Liste")},
                         QStringLiteral("lcbListeTipi"));
    connect(lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });
    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"IslemTarihi", "İşlem Tarihi", 25, false}, {"UrunAdi", "Ürün Adı", 80, true},
        {"CariUnvani", "Hasta Adı", 40, true},      {"Gsm", "Gsm", 40, false},
        {"BorcluBakiye", "Bakiye", 20, false},      {"Kdv", "Kdv", 20, false},
        {"Adet", "Adet", 20, false},                {"SeriMevcut", "Seri Adet", 20, false},
        {"Fiyat", "Fiyat", 20, false},              {"Tutar", "Tutar", 20, true},
        {"Kullanici", "Kullanıcı", 40, false},      {"SonAlisFiyati", "Son Alış Fiyatı", 20, false},
        {"BakiyeTipi", "Bakiye Tipi", 25, false}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    HiddenFieldsList = {QStringLiteral("StokId"), QStringLiteral("HiddenBarkod"), QStringLiteral("HiddenField")};
    // The product menu and the stock label follow the detailed list's
    // product; the single-line list has none, so both stay as they are.
    BarkodAlani = QStringLiteral("HiddenBarkod");
    StokMevcuduGosterilsin = true;
    lblStokMevcudu->show();
}

TFBorcluHastalarListesi::~TFBorcluHastalarListesi() = default;

void TFBorcluHastalarListesi::showEvent(QShowEvent *aEvent)
{
    TFRaporEkrani::showEvent(aEvent);
    // The design of the list chosen, over the one kept from last time.
    ListeTipiDegisti();
}

void TFBorcluHastalarListesi::ListeTipiDegisti()
{
    const bool detay = lcbListeTipi->currentIndex() != 1;
    TasarimSec(detay ? QStringLiteral("Detay Liste") : QStringLiteral("Tek Kalem Liste"));
    lcbSiralamaTipi->setEnabled(detay);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(lcbSiralamaTipi))
        l->setEnabled(detay);
}

void TFBorcluHastalarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    TBorcluHastaFiltresi f;
    f.BaslangicTarih = dtBaslangicTarihi->Date();
    f.BitisTarih = dtBitisTarihi->Date();
    f.BaslangicUrunAdi = KartAdi(lcbBaslangicStok);
    f.BitisUrunAdi = KartAdi(lcbBitisStok);
    f.BaslangicHasta = KartAdi(lcbBaslangicHastaAdi);
    f.BitisHasta = KartAdi(lcbBitisHastaAdi);
    f.Firma = Secililer(cbxFirma);
    f.Durum = qMax(0, lcbDurum->currentIndex());
    f.UrunGrubu = Secililer(cbxUrunGrubu);
    // The sort chosen stays in force on the single-line list too.
    f.SiralamaTipi = lcbSiralamaTipi->currentIndex() + 1;
    f.ListeTipi = lcbListeTipi->currentIndex() == 1 ? 1 : 0;
    f.NegatifMevcutGosterme = chkNegatifMevcutGosterme->isChecked();
    const TRaporSorgu s = TReceteRaporService::GetBorcluHastalarListesiSorgusu(f);
    Goster(SorguCalistir(s.Sql, s.Params));
}

void TFBorcluHastalarListesi::btnPrintClick()
{
    TFRaporEkrani::btnPrintClick();
    TasarimSec(lcbListeTipi->currentIndex() == 1 ? QStringLiteral("Tek Kalem Liste") : QStringLiteral("Detay Liste"));
}
