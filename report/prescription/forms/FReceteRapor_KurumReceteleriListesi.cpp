/*
 * Lists the prescriptions of institutions, either in detail or as a grouped list, and prints them
 * with their lines on request. The filter controls depend on each other: the order chosen decides
 * whether the list type can be changed, and the list type decides which extras can be ticked and
 * which print design is used. btnShowReportClick gathers the controls into one
 * TKurumReceteFiltresi, runs its query, rebuilds the shown and hidden columns, and stores the
 * lines for btnPrintClick before the rows go to the grid.
 */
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

struct TFReceteRapor_KurumReceteleriListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBitisKurum = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxHastaTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup1 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup2 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup3 = nullptr;
    QComboBox *lcbTaniKriteri = nullptr;
    QLineEdit *edtTani = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkHastaAdi = nullptr;
    QCheckBox *chkReceteIlaclari = nullptr;
    QCheckBox *chkIzah = nullptr;
};

// The base class is constructed first, which is why StokRaporService() can already be called in
// the initializer list. FKurumService has to exist before the body runs, because the three special
// group lists take their services from it.
TFReceteRapor_KurumReceteleriListesi::TFReceteRapor_KurumReceteleriListesi(QWidget *aOwner)
    : TFRaporEkrani(aOwner), FKurumService(std::make_unique<TKurumService>(StokRaporService().Manager())),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kurum Reçeteleri Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdAyBasindanBugune);
    ui->lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum Adı"), ui->lcbBaslangicKurum);
    ui->lcbBitisKurum =
        ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"), QStringLiteral("lcbBitisKurum"));
    SatirEkle(QStringLiteral("Bit. Kurum Adı"), ui->lcbBitisKurum);
    // These entries carry their own numbers, starting at 1, and several can be ticked at once. The
    // plain combo boxes below are read by position instead, starting at 0.
    ui->cbxHastaTipi = SabitSecimListesi(QStringLiteral("Hasta Tipi"),
                                     {{1, QStringLiteral("Çalışan")}, {2, QStringLiteral("Emekli")},
                                      {3, QStringLiteral("Raporlu İlacı Olan Hasta")}, {4, QStringLiteral("Yatan Hasta")},
                                      {5, QStringLiteral("Diğer")}},
                                     QStringLiteral("cbxHastaTipi"));
    ui->cbxReceteTipi = SabitSecimListesi(QStringLiteral("Reçete Tipi"),
                                      {{1, QStringLiteral("Beyaz")}, {2, QStringLiteral("Yeşil")}, {3, QStringLiteral("Kırmızı")},
                                       {4, QStringLiteral("Mor")}, {5, QStringLiteral("Turuncu")}, {6, QStringLiteral("Özel")}},
                                      QStringLiteral("cbxReceteTipi"));
    ui->lcbDurum = DurumListesi();
    ui->lcbListeTipi = Liste(QStringLiteral("Liste Tipi"),
                         {QStringLiteral("Detay Liste"), QStringLiteral("Normal (Tek Kalem) Liste")},
                         QStringLiteral("lcbListeTipi"));
    ui->lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"), {QStringLiteral("Tarihe Göre"), QStringLiteral("Kuruma Göre")},
                            QStringLiteral("lcbSiralamaTipi"));
    // May be null; each use below then falls back to an empty name, and the group gets its
    // numbered caption.
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // Adds one special group row and returns its control. The pharmacy's own name for the group
    // becomes the label, and a blank one gives the numbered caption: with n = 2 and a parameter of
    // only spaces the label is "Özel Grup 2" and the object name cbxOzelGrup2. The provider is
    // taken by value and moved on, so the caller keeps no share in it.
    const auto grup = [&](int n, TEntityComboBoxProviderPtr aProvider, const QString &aParametre) {
        const QString ad = QStringLiteral("cbxOzelGrup%1").arg(n);
        const QString etiket = aParametre.trimmed().isEmpty() ? QStringLiteral("Özel Grup %1").arg(n) : aParametre;
        return Satir(etiket, StokRaporKontrolleri::GrupListesi(tsGenel, ad, std::move(aProvider)), ad);
    };
    ui->cbxOzelGrup1 = grup(1, std::make_shared<TKurumOzelGrup1Provider>(FKurumService->OzelGrup1Service(), QStringLiteral("Aciklama")),
                        ep ? ep->KurumOzelGrup1 : QString());
    ui->cbxOzelGrup2 = grup(2, std::make_shared<TKurumOzelGrup2Provider>(FKurumService->OzelGrup2Service(), QStringLiteral("Aciklama")),
                        ep ? ep->KurumOzelGrup2 : QString());
    ui->cbxOzelGrup3 = grup(3, std::make_shared<TKurumOzelGrup3Provider>(FKurumService->OzelGrup3Service(), QStringLiteral("Aciklama")),
                        ep ? ep->KurumOzelGrup3 : QString());
    ui->lcbTaniKriteri = Liste(QStringLiteral("Tanı Kriteri"),
                           {QStringLiteral("Hepsi"), QStringLiteral("Boş Olanlar"), QStringLiteral("Dolu Olanlar")},
                           QStringLiteral("lcbTaniKriteri"));
    ui->edtTani = SayiKutusu(QStringLiteral("Tanısı"), QStringLiteral("edtTani"));
    ui->cbxOkcDurumu = OkcDurumuListesi();
    ui->chkHastaAdi = Secim(QStringLiteral("Listede Hasta Adi"), QStringLiteral("chkHastaAdi"));
    ui->chkReceteIlaclari = Secim(QStringLiteral("Listede Reçete İlaçları"), QStringLiteral("chkReceteIlaclari"));
    ui->chkIzah = Secim(QStringLiteral("Listede İzahlar"), QStringLiteral("chkIzah"));
    // The grouped list only by institution; the date order keeps the type chosen.
    ui->lcbListeTipi->setEnabled(false);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(ui->lcbListeTipi))
        l->setEnabled(false);
    // Connected only now, when the controls the handlers use exist: ListeTipiDegisti dereferences
    // chkHastaAdi and chkReceteIlaclari, which are null until created above. Filling the boxes
    // earlier therefore runs neither handler.
    connect(ui->lcbSiralamaTipi, &QComboBox::currentIndexChanged, this, [this] { SiralamaTipiDegisti(); });
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });
    dsReceteIlaclari = BosReceteIlaclari();

    // Each entry holds the field name, caption, width and whether the column is bold. NetTutar,
    // for example, gets the caption "Net Tutar", width 20 and an entry in the bold list.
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
        // The captions hold Turkish letters in UTF-8 and need fromUtf8; read as Latin-1 they would
        // come out garbled. The field names are ASCII.
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    HastaMenusu();
    ReceteEylemleri(popHasta);
    EskiVeriyiRenklendir();
}

// Ui and TKurumService are only declared in the header. Both unique_ptr members need the full
// types to delete them, so the destructor is generated here.
TFReceteRapor_KurumReceteleriListesi::~TFReceteRapor_KurumReceteleriListesi() = default;

void TFReceteRapor_KurumReceteleriListesi::SiralamaTipiDegisti()
{
    // Position 1 is "Kuruma Göre", the only order in which the list type may be changed. The box
    // is only enabled or disabled here; its selection is left as it is, so ListeTipiDegisti does
    // not run from this.
    const bool kurumaGore = ui->lcbSiralamaTipi->currentIndex() == 1;
    ui->lcbListeTipi->setEnabled(kurumaGore);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(ui->lcbListeTipi))
        l->setEnabled(kurumaGore);
    if (kurumaGore)
        ui->chkHastaAdi->setEnabled(true);
}

void TFReceteRapor_KurumReceteleriListesi::ListeTipiDegisti()
{
    // Only position 1 is the single-line list. Anything else, also -1 for no selection, counts as
    // detail, in step with how btnShowReportClick sets f.ListeTipi.
    const bool detay = ui->lcbListeTipi->currentIndex() != 1;
    ui->chkHastaAdi->setEnabled(detay);
    ui->chkReceteIlaclari->setEnabled(detay);
    // A disabled check box keeps its tick, and both btnShowReportClick and btnPrintClick read that
    // tick. It is cleared here so that the grouped list does not ask for prescription lines.
    if (!detay)
        ui->chkReceteIlaclari->setChecked(false);
    TasarimSec(detay ? QStringLiteral("Detay Liste") : QStringLiteral("Tek Kalem Liste"));
}

void TFReceteRapor_KurumReceteleriListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    TKurumReceteFiltresi f;
    f.BaslangicTarih = ui->dtBaslangicTarihi->Date();
    f.BitisTarih = ui->dtBitisTarihi->Date();
    f.BaslangicKurum = KartAdi(ui->lcbBaslangicKurum);
    f.BitisKurum = KartAdi(ui->lcbBitisKurum);
    f.HastaTipi = Secililer(ui->cbxHastaTipi);
    f.ReceteTipi = Secililer(ui->cbxReceteTipi);
    // The order is counted from 1 and the list type from 0: choosing "Kuruma Göre" (position 1)
    // with "Normal (Tek Kalem) Liste" (position 1) gives SiralamaTipi 2 and ListeTipi 1. Date
    // order with the detail list gives 1 and 0.
    f.SiralamaTipi = ui->lcbSiralamaTipi->currentIndex() + 1;
    f.ListeTipi = ui->lcbListeTipi->currentIndex() == 1 ? 1 : 0;
    f.Durum = qMax(0, ui->lcbDurum->currentIndex());
    f.Tani = ui->edtTani->text();
    f.TaniKriteri = qMax(0, ui->lcbTaniKriteri->currentIndex());
    f.IzahlarGorunsun = ui->chkIzah->isChecked();
    f.OzelGrup1 = Secililer(ui->cbxOzelGrup1);
    f.OzelGrup2 = Secililer(ui->cbxOzelGrup2);
    f.OzelGrup3 = Secililer(ui->cbxOzelGrup3);
    // While the OKC box is hidden in this window the field keeps its default value, so ticks the
    // user cannot see do not narrow the list.
    if (ui->cbxOkcDurumu->isVisibleTo(this))
        f.OkcDurumu = Secililer(ui->cbxOkcDurumu);
    const TRaporSorgu s = TReceteRaporService::GetKurumReceteleriListesiSorgusu(f);
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // The hidden list is rebuilt from scratch on each run, and the visible one is cleared, because
    // the check boxes may have changed since the last run and appending alone would leave a column
    // in both lists. The patient name and the three Izah columns then go to one list or the other
    // by their check box. This must be finished before Goster shows the rows.
    HiddenFieldsList = {QStringLiteral("ReceteId"), QStringLiteral("HiddenKurumId"), QStringLiteral("HiddenHastaId"),
                        QStringLiteral("HiddenHastaTcNo"), QStringLiteral("HiddenIslemNo"), QStringLiteral("HiddenField")};
    VisibleFieldsList.clear();
    (ui->chkHastaAdi->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("HastaAdiSoyadi");
    for (const char *i : {"Izah1", "Izah2", "Izah3"})
        (ui->chkIzah->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QLatin1String(i);
    HiddenFieldsList << QStringLiteral("HiddenEreceteNo");
    // Lines are asked for only with the detail list, even if the box is ticked. The call reads
    // rows, so it has to stand before they are moved into Goster.
    dsReceteIlaclari = ReceteIlaclari(rows, ui->chkReceteIlaclari->isChecked() && f.ListeTipi == 0);
    Goster(std::move(rows));
}

void TFReceteRapor_KurumReceteleriListesi::btnPrintClick()
{
    ReceteListesiYazdir(dsReceteIlaclari, ui->chkReceteIlaclari->isChecked(), ui->dtBaslangicTarihi->Date(),
                        ui->dtBitisTarihi->Date());
    // Selected again once the print call has returned, so that the screen ends on the design of
    // its list type whatever design printing left chosen. As in ListeTipiDegisti, only position 1
    // means the single-line design.
    TasarimSec(ui->lcbListeTipi->currentIndex() == 1 ? QStringLiteral("Tek Kalem Liste") : QStringLiteral("Detay Liste"));
}
