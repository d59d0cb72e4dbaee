#include "report/prescription/forms/FReceteRapor_KurumReceteleriListesi.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/KurumService.h"
#include "report/data/ReceteRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/providers/EntityProviders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TFReceteRapor_KurumReceteleriListesi::TFReceteRapor_KurumReceteleriListesi(QWidget *aOwner)
    : TFRaporEkrani(aOwner), FKurumService(std::make_unique<TKurumService>(StokRaporService().Manager()))
{
    setWindowTitle(QStringLiteral("Kurum Reçeteleri Listesi"));
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdAyBasindanBugune);
    lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum Adı"), lcbBaslangicKurum);
    lcbBitisKurum =
        ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"), QStringLiteral("lcbBitisKurum"));
    SatirEkle(QStringLiteral("Bit. Kurum Adı"), lcbBitisKurum);
    cbxHastaTipi = SabitSecimListesi(QStringLiteral("Hasta Tipi"),
                                     {{1, QStringLiteral("Çalışan")}, {2, QStringLiteral("Emekli")},
                                      {3, QStringLiteral("Raporlu İlacı Olan Hasta")}, {4, QStringLiteral("Yatan Hasta")},
                                      {5, QStringLiteral("Diğer")}},
                                     QStringLiteral("cbxHastaTipi"));
    cbxReceteTipi = SabitSecimListesi(QStringLiteral("Reçete Tipi"),
                                      {{1, QStringLiteral("Beyaz")}, {2, QStringLiteral("Yeşil")}, {3, QStringLiteral("Kırmızı")},
                                       {4, QStringLiteral("Mor")}, {5, QStringLiteral("Turuncu")}, {6, QStringLiteral("Özel")}},
                                      QStringLiteral("cbxReceteTipi"));
    lcbDurum = DurumListesi();
    lcbListeTipi = Liste(QStringLiteral("Liste Tipi"),
                         {QStringLiteral("Detay Liste"), QStringLiteral("Normal (Tek Kalem) Liste")},
                         QStringLiteral("lcbListeTipi"));
    lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"), {QStringLiteral("Tarihe Göre"), QStringLiteral("Kuruma Göre")},
                            QStringLiteral("lcbSiralamaTipi"));
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    const auto grup = [&](int n, TEntityComboBoxProviderPtr aProvider, const QString &aParametre) {
        const QString ad = QStringLiteral("cbxOzelGrup%1").arg(n);
        const QString etiket = aParametre.trimmed().isEmpty() ? QStringLiteral("Özel Grup %1").arg(n) : aParametre;
        return Satir(etiket, StokRaporKontrolleri::GrupListesi(tsGenel, ad, std::move(aProvider)), ad);
    };
    cbxOzelGrup1 = grup(1, std::make_shared<TKurumOzelGrup1Provider>(FKurumService->OzelGrup1Service(), QStringLiteral("Aciklama")),
                        ep ? ep->KurumOzelGrup1 : QString());
    cbxOzelGrup2 = grup(2, std::make_shared<TKurumOzelGrup2Provider>(FKurumService->OzelGrup2Service(), QStringLiteral("Aciklama")),
                        ep ? ep->KurumOzelGrup2 : QString());
    cbxOzelGrup3 = grup(3, std::make_shared<TKurumOzelGrup3Provider>(FKurumService->OzelGrup3Service(), QStringLiteral("Aciklama")),
                        ep ? ep->KurumOzelGrup3 : QString());
    lcbTaniKriteri = Liste(QStringLiteral("Tanı Kriteri"),
                           {QStringLiteral("Hepsi"), QStringLiteral("Boş Olanlar"), QStringLiteral("Dolu Olanlar")},
                           QStringLiteral("lcbTaniKriteri"));
    edtTani = SayiKutusu(QStringLiteral("Tanısı"), QStringLiteral("edtTani"));
    cbxOkcDurumu = OkcDurumuListesi();
    chkHastaAdi = Secim(QStringLiteral("Listede Hasta Adi"), QStringLiteral("chkHastaAdi"));
    chkReceteIlaclari = Secim(QStringLiteral("Listede Reçete İlaçları"), QStringLiteral("chkReceteIlaclari"));
    chkIzah = Secim(QStringLiteral("Listede İzahlar"), QStringLiteral("chkIzah"));
    // The grouped list only by institution; the date order keeps the type chosen.
    lcbListeTipi->setEnabled(false);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(lcbListeTipi))
        l->setEnabled(false);
    connect(lcbSiralamaTipi, &QComboBox::currentIndexChanged, this, [this] { SiralamaTipiDegisti(); });
    connect(lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });
    dsReceteIlaclari = BosReceteIlaclari();

    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"AlisTarihi", "Alış Tarihi", 40, false},   {"ReceteTarihi", "Reçete Tarihi", 40, false},
        {"KayitTarihi", "Kayıt Tarihi", 40, false}, {"KurumAdi", "Kurum Adi", 50, false},
        {"HastaTipi", "HT", 20, false},             {"ReceteTuru", "RT", 30, false},
        {"KurumIskonto", "Kurum İskontosu", 20, false}, {"Hkp", "Hasta Kat. Payı", 20, false},
        {"NetTutar", "Net Tutar", 20, true},        {"ReceteToplam", "Reçete Toplam", 20, true},
        {"RecDefterNo", "Reç.Def.No", 20, false},   {"HastaAdiSoyadi", "Hasta Adi", 80, true},
        {"Izah1", "1.İzah", 20, false},             {"Izah2", "2.İzah", 20, false},
        {"Izah3", "3.İzah", 20, false},             {"OkcState", "OKC Durumu", 20, false}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    HastaMenusu();
    ReceteEylemleri(popHasta);
    EskiVeriyiRenklendir();
}

TFReceteRapor_KurumReceteleriListesi::~TFReceteRapor_KurumReceteleriListesi() = default;

void TFReceteRapor_KurumReceteleriListesi::SiralamaTipiDegisti()
{
    const bool kurumaGore = lcbSiralamaTipi->currentIndex() == 1;
    lcbListeTipi->setEnabled(kurumaGore);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(lcbListeTipi))
        l->setEnabled(kurumaGore);
    if (kurumaGore)
        chkHastaAdi->setEnabled(true);
}

void TFReceteRapor_KurumReceteleriListesi::ListeTipiDegisti()
{
    const bool detay = lcbListeTipi->currentIndex() != 1;
    chkHastaAdi->setEnabled(detay);
    chkReceteIlaclari->setEnabled(detay);
    if (!detay)
        chkReceteIlaclari->setChecked(false);
    TasarimSec(detay ? QStringLiteral("Detay Liste") : QStringLiteral("Tek Kalem Liste"));
}

void TFReceteRapor_KurumReceteleriListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    TKurumReceteFiltresi f;
    f.BaslangicTarih = dtBaslangicTarihi->Date();
    f.BitisTarih = dtBitisTarihi->Date();
    f.BaslangicKurum = KartAdi(lcbBaslangicKurum);
    f.BitisKurum = KartAdi(lcbBitisKurum);
    f.HastaTipi = Secililer(cbxHastaTipi);
    f.ReceteTipi = Secililer(cbxReceteTipi);
    f.SiralamaTipi = lcbSiralamaTipi->currentIndex() + 1;
    f.ListeTipi = lcbListeTipi->currentIndex() == 1 ? 1 : 0;
    f.Durum = qMax(0, lcbDurum->currentIndex());
    f.Tani = edtTani->text();
    f.TaniKriteri = qMax(0, lcbTaniKriteri->currentIndex());
    f.IzahlarGorunsun = chkIzah->isChecked();
    f.OzelGrup1 = Secililer(cbxOzelGrup1);
    f.OzelGrup2 = Secililer(cbxOzelGrup2);
    f.OzelGrup3 = Secililer(cbxOzelGrup3);
    if (cbxOkcDurumu->isVisibleTo(this))
        f.OkcDurumu = Secililer(cbxOkcDurumu);
    const TRaporSorgu s = TReceteRaporService::GetKurumReceteleriListesiSorgusu(f);
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    HiddenFieldsList = {QStringLiteral("ReceteId"), QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaId"),
                        QStringLiteral("HiddenHastaTcNo"), QStringLiteral("HiddenIslemNo"), QStringLiteral("HiddenField")};
    VisibleFieldsList.clear();
    (chkHastaAdi->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("HastaAdiSoyadi");
    for (const char *i : {"Izah1", "Izah2", "Izah3"})
        (chkIzah->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QLatin1String(i);
    HiddenFieldsList << QStringLiteral("HiddenEreceteNo");
    dsReceteIlaclari = ReceteIlaclari(rows, chkReceteIlaclari->isChecked() && f.ListeTipi == 0);
    Goster(std::move(rows));
}

void TFReceteRapor_KurumReceteleriListesi::btnPrintClick()
{
    ReceteListesiYazdir(dsReceteIlaclari, chkReceteIlaclari->isChecked(), dtBaslangicTarihi->Date(),
                        dtBitisTarihi->Date());
    TasarimSec(lcbListeTipi->currentIndex() == 1 ? QStringLiteral("Tek Kalem Liste") : QStringLiteral("Detay Liste"));
}
