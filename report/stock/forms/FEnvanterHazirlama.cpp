/*
 * Prepares the stock inventory as of a chosen date: a list, its totals, a printout and a CSV file.
 * Sorgu turns the filter controls into a statement for the list or for the totals alone. Showing
 * the report runs the list statement and splits its result, while opening the totals page runs the
 * totals statement by itself; both end in AltToplamlariGoster, which keeps the totals in
 * FAltToplam for printing. Printing and CSV export first run the report if no list has been
 * loaded, and both take their list rows as filtered and sorted in the grid.
 */
#include "report/stock/forms/FEnvanterHazirlama.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "report/RaporSorgusu.h"
#include "report/data/EnvanterDosyasi.h"
#include "report/forms/FRaporOnizleme.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ApplicationConsts;

// Plain pointers to objects owned by their Qt parents; destroying Ui does not delete them.
struct TFEnvanterHazirlama::Ui {
    TNorvik_cxDateEdit *dtEnvanterTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QComboBox *cbxKdv = nullptr;
    QComboBox *lcbDurum = nullptr;
    QCheckBox *chkBorcIlac = nullptr;
    QCheckBox *chkEldekiler = nullptr;
    QComboBox *lcbMaliyetTuru = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *lcbFiyatTuru = nullptr;
    QWidget *tsAltToplamlar = nullptr;
    kalmora::ui::TGridModel *dsAltToplam = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdAltToplam = nullptr;
};

TFEnvanterHazirlama::TFEnvanterHazirlama(QWidget *aOwner) : TFStokRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Envanter Hazırlama"));
    ui->dtEnvanterTarihi = TarihKutusu(QStringLiteral("Envanter Tarihi"), QStringLiteral("dtEnvanterTarihi"));
    ui->dtEnvanterTarihi->SetDate(QDate::currentDate());
    ui->lcbBaslangicStok = Satir(QStringLiteral("Başlangıç Stok"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicStok"));
    ui->lcbBitisStok = Satir(QStringLiteral("Bitiş Stok"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisStok"));
    ui->cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));
    ui->cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    // Hepsi has to stay first, since Sorgu takes position 0 as no VAT filter. Without pharmacy
    // parameters it is the only entry.
    QStringList kdvler{QStringLiteral("Hepsi")};
    // The shortest form that reads back to the same number is used, for example 8 for 8.0 and 1.5
    // for 1.5, so that Sorgu can turn the chosen text into the rate again.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        for (double k : {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7})
            kdvler << QString::number(k, 'g', QLocale::FloatingPointShortest);
    ui->cbxKdv = Satir(QStringLiteral("KDV Oranı"), SabitListe(kdvler, QStringLiteral("cbxKdv")), QStringLiteral("cbxKdv"));
    ui->lcbDurum = DurumListesi();
    ui->chkBorcIlac = Secim(QStringLiteral("Borç İlaçları Getir"), QStringLiteral("chkBorcIlac"));
    ui->chkEldekiler = Secim(QStringLiteral("Sadece Eldeki Ürünleri Listele"), QStringLiteral("chkEldekiler"));
    ui->lcbMaliyetTuru = Satir(QStringLiteral("Maliyet Türü"),
                           SabitListe(EnumCaptions<TEnvanterRaporMaliyetTuru>(), QStringLiteral("lcbMaliyetTuru")),
                           QStringLiteral("lcbMaliyetTuru"));
    // The enum value is used as the list position, which holds as long as the captions come in the
    // order of the enum.
    ui->lcbMaliyetTuru->setCurrentIndex(ermtSonAlisFiyati);
    ui->lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"),
                            SabitListe(EnumCaptions<TEnvanterRaporSiralamaTipi>(), QStringLiteral("lcbSiralamaTipi")),
                            QStringLiteral("lcbSiralamaTipi"));
    ui->lcbFiyatTuru = Satir(QStringLiteral("Fiyat Türü"),
                         SabitListe(EnumCaptions<TEnvanterRaporFiyatTuru>(), QStringLiteral("lcbFiyatTuru")),
                         QStringLiteral("lcbFiyatTuru"));
    // Hidden by hand at the start, because the handler below runs only when the cost type changes.
    // It shows the price type for ermtSatisFiyatiMaliyetHaric and hides it for the others.
    ui->lcbFiyatTuru->setVisible(false);
    connect(ui->lcbMaliyetTuru, &QComboBox::currentIndexChanged, this,
            [this](int aIndex) { ui->lcbFiyatTuru->setVisible(aIndex == ermtSatisFiyatiMaliyetHaric); });

    FDataSourceColumnsList = {{QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Mevcut"), QStringLiteral("Mevcut")},
                              {QStringLiteral("KdvOrani"), QStringLiteral("Kdv Oranı")},
                              {QStringLiteral("Kar"), QStringLiteral("Kar %")},
                              {QStringLiteral("Maliyet"), QStringLiteral("Maliyet")},
                              {QStringLiteral("MaliyetTutar"), QStringLiteral("Maliyet Tutar")},
                              {QStringLiteral("UrunGrubu"), QStringLiteral("Ürün Grubu")},
                              {QStringLiteral("Firma"), QStringLiteral("Firma")}};
    FDataSourceColumnsWidths = {{QStringLiteral("Barkod"), 40},  {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("Mevcut"), 20},  {QStringLiteral("KdvOrani"), 20},
                                {QStringLiteral("Kar"), 20},     {QStringLiteral("Maliyet"), 20},
                                {QStringLiteral("MaliyetTutar"), 20}, {QStringLiteral("UrunGrubu"), 20},
                                {QStringLiteral("Firma"), 20}};
    // These columns are marked in the bold list by field name, so the names have to match those of
    // the caption list above.
    for (const char *b : {"UrunAdi", "MaliyetTutar", "Kar", "Mevcut"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokIdEnAz = 1;

    // The "Alt Toplamlar" page.
    ui->tsAltToplamlar = new QWidget(RaporPageControl);
    ui->tsAltToplamlar->setObjectName(QStringLiteral("tsAltToplamlar"));
    RaporPageControl->addTab(ui->tsAltToplamlar, QStringLiteral("Alt Toplamlar"));
    // The totals have a model and a grid of their own, so loading them leaves the rows of the main
    // list alone.
    ui->dsAltToplam = new kalmora::ui::TGridModel(this);
    ui->dsAltToplam->setObjectName(QStringLiteral("dsAltToplam"));
    ui->grdAltToplam = new kalmora::ui::TNorvik_cxGrid(ui->tsAltToplamlar);
    ui->grdAltToplam->setObjectName(QStringLiteral("grdAltToplam"));
    ui->grdAltToplam->SetDataSource(ui->dsAltToplam);
    ui->grdAltToplam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *l = new QVBoxLayout(ui->tsAltToplamlar);
    l->addWidget(ui->grdAltToplam);
    // A page change also selects the matching print design. Each visit to the totals page runs the
    // totals statement again, with the filters as they stand at that moment; going to another page
    // queries nothing.
    connect(RaporPageControl, &QTabWidget::currentChanged, this, [this] {
        const bool alt = RaporPageControl->currentWidget() == ui->tsAltToplamlar;
        TasarimiSec(alt ? QStringLiteral("Alt Toplam") : QStringLiteral("Varsayılan"));
        if (alt)
            Calistir([this] { AltToplamlariHesapla(); });
    });

    QAction *csv = BarManager->addAction(QStringLiteral("Csv Aktar"));
    csv->setObjectName(QStringLiteral("btnCsvAktar"));
    connect(csv, &QAction::triggered, this, [this] { Calistir([this] { CsvAktar(); }); });
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // Removes the handlers already on the print button, so that a click leads to
        // EnvanterYazdir alone.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { EnvanterYazdir(); }); });
    }
}

TFEnvanterHazirlama::~TFEnvanterHazirlama() = default;

// The control gives a day without a time; the last second of it is used so that the whole day
// counts. Choosing 31 December gives 31 December 23:59:59.
QDateTime TFEnvanterHazirlama::EnvanterTarihi() const
{
    return QDateTime(ui->dtEnvanterTarihi->Date(), QTime(23, 59, 59, 0));
}

// Reads the filters once for both statements, so the totals and the list are narrowed in the same
// way. The list statement takes the sort order as an extra argument.
TRaporSorgu TFEnvanterHazirlama::Sorgu(bool aAltToplam) const
{
    bool ok = false;
    // The first entry or no choice gives -1; otherwise the text is read as a number, so an entry 8
    // gives 8.0.
    const double kdv = ui->cbxKdv->currentIndex() <= 0 ? -1 : ui->cbxKdv->currentText().toDouble(&ok);
    // Positions 0 and 1 keep their value, and every other position, including no choice, becomes
    // 2.
    const int durum = ui->lcbDurum->currentIndex() == 0 ? 0 : ui->lcbDurum->currentIndex() == 1 ? 1 : 2;
    // Keeps the position inside the enum range before the cast: -1 for no choice becomes 0.
    const auto maliyet = TEnvanterRaporMaliyetTuru(qBound(0, ui->lcbMaliyetTuru->currentIndex(), int(ermtSatisFiyatiMaliyetHaric)));
    // The price type is passed on even while its list is hidden; a position other than 1 means the
    // active sale price.
    const auto fiyat = ui->lcbFiyatTuru->currentIndex() == 1 ? erftEnvanterTarihindekiSatisFiyat : erftAktifSatisFiyat;
    if (aAltToplam)
        return TStokRaporService::GetEnvanterAltToplamListesiSorgusu(
            EnvanterTarihi(), ui->lcbBaslangicStok->currentText(), ui->lcbBitisStok->currentText(), Secililer(ui->cbxUrunGrubu),
            Secililer(ui->cbxFirma), kdv, TDurumTipi(durum), maliyet, fiyat, ui->chkEldekiler->isChecked(), ui->chkBorcIlac->isChecked());
    return TStokRaporService::GetEnvanterListesiToplamlariylaSorgusu(
        EnvanterTarihi(), ui->lcbBaslangicStok->currentText(), ui->lcbBitisStok->currentText(), Secililer(ui->cbxUrunGrubu),
        Secililer(ui->cbxFirma), kdv, TDurumTipi(durum), maliyet, fiyat, ui->chkEldekiler->isChecked(), ui->chkBorcIlac->isChecked(),
        TEnvanterRaporSiralamaTipi(qMax(0, ui->lcbSiralamaTipi->currentIndex())));
}

// The base handler runs first, then the query. The result is split into list and totals, so after
// this call DataSourceList and FAltToplam come from the same run.
void TFEnvanterHazirlama::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // The list and its totals from one statement.
    const TRaporSorgu s = Sorgu(false);
    TStokRaporService::TEnvanterListesi l = TStokRaporService::EnvanterToplamlariniAyir(SorguCalistir(s.Sql, s.Params));
    // Both parts are moved out of l, which must not be read again after the next two lines.
    SetDataSourceList(std::move(l.Liste));
    AltToplamlariGoster(std::move(l.AltToplam));
    LoadDataSourceListToGrid(true);
}

void TFEnvanterHazirlama::AltToplamlariHesapla()
{
    // One row: on the screen's own connection, without the worker's window.
    AltToplamlariGoster(FStokRaporService->Calistir(Sorgu(true)));
}

// The one place where FAltToplam is set, reached from both the full report and the totals page.
// Taking the set by value lets it be moved into the member, where EnvanterYazdir finds it later.
void TFEnvanterHazirlama::AltToplamlariGoster(TRaporVeriSeti aAltToplam)
{
    FAltToplam = std::move(aAltToplam);
    // Has to match the name EnvanterYazdir lists when it prints the totals next to the list.
    FAltToplam->Adi = QStringLiteral("Alt Toplamlar");
    LoadResultListToGrid(*FAltToplam,
                         {{QStringLiteral("SatisFiyatToplamKdvli"), QStringLiteral("Satış Fiyat Toplamı (KDVLİ)")},
                          {QStringLiteral("SatisFiyatToplamKdvsiz"), QStringLiteral("Satış Fiyat Toplamı (KDVSİZ)")},
                          {QStringLiteral("MaliyetToplami"), QStringLiteral("Maliyet Toplamı(KDVsiz)")}},
                         ui->dsAltToplam, ui->grdAltToplam, true);
}

// Picks a print design by its exact text, upper and lower case included. If there is no such
// design, the current choice stays.
void TFEnvanterHazirlama::TasarimiSec(const QString &aAd)
{
    const int i = cbxRaporTasarim->findText(aAd, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

// Makes sure that list and totals exist, then prints what fits the open page: the totals alone, or
// the list together with its totals.
void TFEnvanterHazirlama::EnvanterYazdir()
{
    if (!DataSourceList())
        btnShowReportClick();
    // Covers a list that was loaded without totals; after btnShowReportClick they are already
    // there.
    if (!FAltToplam)
        AltToplamlariHesapla();
    const bool alt = RaporPageControl->currentWidget() == ui->tsAltToplamlar;
    const QString beklenen = alt ? QStringLiteral("Alt Toplam") : QStringLiteral("Varsayılan");
    const QString tasarim = SeciliTasarim();
    // The message is only a warning: printing goes on with the design the user chose.
    if (tasarim != beklenen)
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Lütfen rapor ile uyumlu tasarım seçiniz!"));
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    QStringList names{QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri")};
    if (alt) {
        // Works on a copy because the totals take the place of the main rows here and need that
        // name, while FAltToplam has to keep its own for the next printout of the list.
        TRaporVeriSeti v = *FAltToplam;
        v.Adi = RaporSorgusu::KRaporHareketleri;
        sets << v;
        names << RaporSorgusu::KRaporHareketleri;
    } else {
        // Sets and names are added in the same order, totals before rows; keep the two lines in
        // step.
        sets << *FAltToplam << ApplyGridFilterAndSort();
        names << QStringLiteral("Alt Toplamlar") << RaporSorgusu::KRaporHareketleri;
    }
    // The named values go in as pairs of name and value, so an addition has to bring both. The
    // inventory date is passed as the report's start date, and the caption of the cost type goes
    // along as text.
    TFRaporOnizleme::Execute(nullptr, BolumAdi(), tasarim, sets, names,
                             {QStringLiteral("AskForTasarimAdi"), true, QStringLiteral("RaporBaslangicTarih"), EnvanterTarihi()},
                             nullptr, nullptr, ui->lcbMaliyetTuru->currentText());
    // The reload may change the selection, so the design that belongs to the open page is selected
    // afterwards, not the one just printed.
    RaporTasarimlariniYukle();
    TasarimiSec(beklenen);
}

// Collects the rows first and asks for the file name last, so the rows written are those the grid
// showed when the export began.
void TFEnvanterHazirlama::CsvAktar()
{
    if (!DataSourceList())
        btnShowReportClick();
    const TRaporVeriSeti rows = ApplyGridFilterAndSort();
    // Finds a column by its exact name and returns the first match, or -1 if the rows have no such
    // field.
    auto alan = [&rows](const QString &aAd) {
        for (int i = 0; i < rows.Alanlar.size(); ++i)
            if (rows.Alanlar.at(i).Adi == aAd)
                return i;
        return -1;
    };
    // Looked up once before the loop, so the names are not searched again for every row.
    const int barkod = alan(QStringLiteral("Barkod")), ad = alan(QStringLiteral("UrunAdi")),
              mevcut = alan(QStringLiteral("Mevcut")), kar = alan(QStringLiteral("Kar")),
              kdv = alan(QStringLiteral("KdvOrani")), maliyet = alan(QStringLiteral("Maliyet")),
              tutar = alan(QStringLiteral("MaliyetTutar"));
    std::unique_ptr<IProgress> progress =
        Tools::Interaction().BeginProgress(QStringLiteral("Csv Aktar"), QStringLiteral("Dosya Olusturuluyor..."),
                                           int(rows.Satirlar.size()), false);
    QList<TEnvanterDosyaSatiri> satirlar;
    for (int i = 0; i < rows.Satirlar.size(); ++i) {
        const QVariantList &r = rows.Satirlar.at(i);
        // A column that was not found gives an empty value, which ends up as an empty text or 0 in
        // the file row instead of reading outside the list.
        auto deger = [&r](int aKolon) { return aKolon >= 0 ? r.at(aKolon) : QVariant(); };
        TEnvanterDosyaSatiri s;
        s.Barkod = deger(barkod).toString();
        s.UrunAdi = deger(ad).toString();
        s.Mevcut = deger(mevcut).toDouble();
        s.Kar = deger(kar).toDouble();
        s.KdvOrani = deger(kdv).toDouble();
        s.Maliyet = deger(maliyet).toDouble();
        s.MaliyetTutar = deger(tutar).toDouble();
        satirlar << s;
        // Counts from 1, so with 250 rows the last step reports 250, the total given when the
        // progress was started.
        progress->Update(i + 1, s.Barkod);
    }
    // Ends the progress before the save dialog and the closing message appear.
    progress.reset();
    // Goes into the dialog as the suggested name and is used afterwards as the path to write. If
    // the user cancels, the function returns without writing a file or showing a message.
    QString dosya = QStringLiteral("EnvanterListe1");
    if (!Tools::SaveFileDialog(QStringLiteral("Kaydet"), QString(), QStringLiteral("CSV Dosyaları (*.csv)|*.CSV"),
                               QStringLiteral(".csv"), dosya))
        return;
    EnvanterDosyasi::DosyaYaz(dosya, satirlar);
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Liste başarıyla \"%1\" kaydedildi.").arg(dosya));
}
