/*
 * Lists prescriptions of controlled kinds and the examination fee collections, six lists on one
 * screen. The kind chosen, a number from 1 to 6, drives everything: the print design, which
 * filters are visible, which columns are hidden and what is asked of the service.
 * ReceteTipiDegisti applies the kind to the screen, btnShowReportClick uses it to fetch and show
 * the rows, and printing reads the list first if there is none. A separate button prints a
 * petition from the rows as filtered and sorted in the grid.
 */
#include "report/prescription/forms/FReceteRapor_KymtReceteler.h"

#include "common/widgets/ToolsWindows.h"
#include "report/RaporSorgusu.h"
#include "report/data/ListeServisleri.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Print designs by prescription kind. The kinds start at 1, so the empty first entry only fills
// position 0. The order has to match the entries of lcbReceteTipi: its third entry, "Mor Reçete
// Kapsamında", is kind 3 and finds "Mor Reçete Listesi" here.
const char *const kTasarimlar[] = {"",
                                   "Yeşil Reçete Listesi",
                                   "Kırmızı Reçete Listesi",
                                   "Mor Reçete Listesi",
                                   "Turuncu Reçete Listesi",
                                   "Reçete ile Satışı Zorunlu İlaçlar Listesi",
                                   "Muayene Katılım Listesi"};

} // namespace

struct TFReceteRapor_KymtReceteler::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbReceteTipi = nullptr;
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    QLabel *lblKurumAdi = nullptr;
    QCheckBox *chkRenkliRecete = nullptr;
    QPushButton *btnDilekceHazirla = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popRecete = nullptr;
};

TFReceteRapor_KymtReceteler::TFReceteRapor_KymtReceteler(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kırmızı-Yeşil-Mor-Turuncu-Kontrola Tabi Reçeteler"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBuAy);
    // The position in this list plus one is the kind used throughout the class and sent to the
    // service. Moving or inserting an entry would shift the designs, the hidden columns and the
    // tests for kinds 5 and 6.
    ui->lcbReceteTipi = Liste(QStringLiteral("Reçete Tipi"),
                          {QStringLiteral("Yeşil Reçete Kapsamında"), QStringLiteral("Kırmızı Reçete Kapsamında"),
                           QStringLiteral("Mor Reçete Kapsamında"), QStringLiteral("Turuncu Reçete Kapsamında"),
                           QStringLiteral("Reçete İle Satışı Zorunlu"), QStringLiteral("Muayene Katılım Payı Tahsilat Listesi")},
                          QStringLiteral("lcbReceteTipi"));
    ui->lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum Adı"), ui->lcbBaslangicKurum);
    // Looked up once and kept, because the label has to be shown and hidden together with its box.
    // It may be null, so each use tests it.
    ui->lblKurumAdi = StokRaporKontrolleri::Etiketi(ui->lcbBaslangicKurum);
    if (ui->lblKurumAdi)
        ui->lblKurumAdi->setObjectName(QStringLiteral("lblKurumAdi"));
    ui->chkRenkliRecete = Secim(QStringLiteral("Renkli Reçete Uyarı"), QStringLiteral("chkRenkliRecete"));
    // Created by hand with tsGenel as parent, so Qt deletes it along with that parent.
    ui->btnDilekceHazirla = new QPushButton(QStringLiteral("Dilekçe Hazırla"), tsGenel);
    ui->btnDilekceHazirla->setObjectName(QStringLiteral("btnDilekceHazirla"));
    SatirEkle({}, ui->btnDilekceHazirla);
    connect(ui->btnDilekceHazirla, &QPushButton::clicked, this, [this] { Calistir([this] { btnDilekceHazirlaClick(); }); });
    connect(ui->lcbReceteTipi, &QComboBox::currentIndexChanged, this, [this] { ReceteTipiDegisti(); });

    // Field name, caption, width and bold flag of each column, for all six kinds together;
    // btnShowReportClick hides those the chosen kind does not need.
    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"Id", "Id", 0, false},
        {"OldData", "Old Data", 0, false},
        {"Self", "Self", 0, false},
        {"StokFisId", "Stok Fis Id", 0, false},
        {"SeriNo", "Seri No", 20, false},
        {"IslemNo", "İşlem No", 20, false},
        {"CariUnvani", "Hasta Adı Soyadı", 80, true},
        {"TcKimlik", "T.C Kimlik No", 50, false},
        {"ProtokolNo", "Protokol No", 30, false},
        {"DoktorAdSoyad", "Dr.Adı Soyadı", 80, false},
        {"DiplomaNo", "Dr.Dip.No", 20, false},
        {"RecYazilanIlac", "Rec. Yazılan İlaç", 60, true},
        {"RecYazilanMiktar", "Rec. Yazılan Mikt.", 15, false},
        {"StokId", "Stok Id", 0, false},
        {"StokHareketId", "Stok Hareket Id", 0, false},
        {"EczIlacAdi", "Ecz.İlac Adi", 80, false},
        {"EczVerdigiMiktar", "Ecz.Verd.Miktar", 20, false},
        {"RecDefterNo", "Rec. Def. No", 20, false},
        {"KontrolNo", "Kontrol No", 20, false},
        {"KurumAdi", "Hasta Kurum", 40, false},
        {"RafMevcudu", "Raf Mevcudu", 20, false},
        {"Teshis", "Teşhis", 20, false},
        {"KanamaYeri", "Kanama Yeri", 20, false},
        {"SicilNo", "Sicil No", 20, false},
        {"AlisTarihi", "Ilaç Alış Tarihi", 40, false},
        {"ReceteTarihi", "Recete Tarihi", 40, false},
        {"ERaporNo", "E-Rapor No", 15, false},
        {"ERaporTarihi", "E- Rapor Tarihi", 40, false},
        {"Uyari", "Uyarı", 20, false},
        {"DoktorKurum", "Dr.Kurum", 20, false},
        {"TahsilatTutar", "Tahsilat Tutar", 0, false},
        {"TedaviOldu", "Tedavi O.", 20, false}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        // A width of 0 means that none is set: Id and TahsilatTutar get a caption but no entry in
        // the width list.
        if (genislik)
            FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    ui->popRecete = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popRecete->setObjectName(QStringLiteral("popRecete"));
    MasterGrid->PopupMenu = ui->popRecete;
    // The same menu also opens from the detail button, if the window has one.
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(ui->popRecete);
    // The rows of this list have no ReceteId column, so the prescription actions are told to use
    // StokFisId.
    ReceteEylemleri(ui->popRecete, QStringLiteral("StokFisId"));
    // The signal fires only on a later change, so the first kind has to be applied by hand. The
    // check box and the institution box it shows or hides exist by now.
    ReceteTipiDegisti();
}

TFReceteRapor_KymtReceteler::~TFReceteRapor_KymtReceteler() = default;

void TFReceteRapor_KymtReceteler::showEvent(QShowEvent *aEvent)
{
    // The base class goes first, otherwise its own handling would have the last word on the
    // design. Show events can come more than once, for instance when a minimised window is
    // restored, so what follows must bear repeating.
    TFRaporEkrani::showEvent(aEvent);
    // The design of the list chosen, over the one kept from last time.
    ReceteTipiDegisti();
}

int TFReceteRapor_KymtReceteler::ReceteTipi() const
{
    // Position 0 gives kind 1 and position 5 gives kind 6. With nothing selected the sum is 0,
    // which qBound raises to 1, so callers always get a usable kind.
    return qBound(1, ui->lcbReceteTipi->currentIndex() + 1, 6);
}

QString TFReceteRapor_KymtReceteler::TasarimAdi(int aReceteTipi)
{
    // Bounded again because the number comes from the caller: 0 gives the design of kind 1 and 9
    // that of kind 6, never a read outside the table.
    return QString::fromUtf8(kTasarimlar[qBound(1, aReceteTipi, 6)]);
}

bool TFReceteRapor_KymtReceteler::KurumGerekli() const
{
    // Only the examination fee list is made for one institution; the other kinds pass without one.
    return ReceteTipi() == 6 && KartAdi(ui->lcbBaslangicKurum).isEmpty();
}

void TFReceteRapor_KymtReceteler::ReceteTipiDegisti()
{
    const int tip = ReceteTipi();
    TasarimSec(TasarimAdi(tip));
    // The institution box belongs to kind 6 and the warning box to kind 5. Hiding them does not
    // clear them, so whoever reads them has to look at the kind as well.
    ui->lcbBaslangicKurum->setVisible(tip == 6);
    if (ui->lblKurumAdi)
        ui->lblKurumAdi->setVisible(tip == 6);
    ui->chkRenkliRecete->setVisible(tip == 5);
}

void TFReceteRapor_KymtReceteler::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const int tip = ReceteTipi();
    // Stops before the column lists are touched, so a refused run leaves those of the last one in
    // place.
    if (KurumGerekli()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz"), 0);
        return;
    }
    VisibleFieldsList.clear();
    // Internal keys, hidden for each kind. The list is assigned anew, not added to, since the
    // columns of the kind shown before must not stay hidden.
    HiddenFieldsList = {QStringLiteral("Id"),     QStringLiteral("Self"),   QStringLiteral("OldData"),
                        QStringLiteral("StokFisId"), QStringLiteral("StokId"), QStringLiteral("StokHareketId"),
                        QStringLiteral("IslemNo")};
    QStringList ek;
    // Columns hidden on top of the keys. Kinds 1 and 2 drop diagnosis, bleeding site and registry
    // number but keep the dates and e-report fields; kinds 3 and 4 do the reverse. Kind 5 follows
    // kinds 1 and 2 and also drops AlisTarihi. Kind 6 is a collection list and keeps just
    // CariUnvani, TcKimlik, TahsilatTutar and TedaviOldu.
    if (tip == 1 || tip == 2)
        ek = {"TahsilatTutar", "TedaviOldu", "Teshis", "KanamaYeri", "SicilNo"};
    else if (tip == 3 || tip == 4)
        ek = {"AlisTarihi", "ReceteTarihi", "ERaporNo", "ERaporTarihi", "Uyari", "DoktorKurum", "TahsilatTutar", "TedaviOldu"};
    else if (tip == 5)
        ek = {"AlisTarihi", "TahsilatTutar", "TedaviOldu", "Teshis", "KanamaYeri", "SicilNo"};
    else
        ek = {"SeriNo",      "IslemNo",     "ProtokolNo", "DoktorAdSoyad",    "DiplomaNo", "RecYazilanIlac",
              "RecYazilanMiktar", "EczIlacAdi", "EczVerdigiMiktar", "RecDefterNo", "KontrolNo", "RafMevcudu",
              "AlisTarihi",  "ReceteTarihi", "ERaporNo",  "ERaporTarihi",     "Uyari",     "DoktorKurum",
              "Teshis",      "KanamaYeri",  "KurumAdi",   "SicilNo"};
    HiddenFieldsList << ek;
    // The coloured-prescription warning only counts for its own kind.
    const QString renkli = tip == 5 && ui->chkRenkliRecete->isChecked() ? QStringLiteral("T") : QStringLiteral("H");
    // The key is used here, not the name. A key of 0 or less is sent as -1, while 42 is sent as
    // 42.
    const int kurum = Anahtar(ui->lcbBaslangicKurum);
    Goster(TGetKymtReceteListesiService(StokRaporService().GetConnection())
               .GetKymtReceteListesi(ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), tip, kurum > 0 ? kurum : -1, renkli));
}

void TFReceteRapor_KymtReceteler::btnPrintClick()
{
    if (!DataSourceList())
        btnShowReportClick();
    // Both tests are needed after the attempt above: the run may have been refused for lack of an
    // institution, or it may have left no list to print.
    if (KurumGerekli() || !DataSourceList())
        return;
    EkliYazdir({}, {QStringLiteral("RaporBaslangicTarih"), QDateTime(ui->dtBaslangicTarihi->Date(), QTime()),
                    QStringLiteral("RaporBitisTarih"), QDateTime(ui->dtBitisTarihi->Date(), QTime())},
               false, KartAdi(ui->lcbBaslangicKurum));
    // Printing may end on another design, so the one of the chosen kind is selected again.
    TasarimSec(TasarimAdi(ReceteTipi()));
}

void TFReceteRapor_KymtReceteler::btnDilekceHazirlaClick()
{
    // The petition prints the rows listed, as the grid shows them.
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    // Data sets and names are matched by position. The parameter sets come first with these names,
    // and the rows are added last together with theirs, so a set added later needs its name at the
    // same place.
    QStringList adlar{QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri")};
    TRaporVeriSeti satirlar;
    // Without a report run there is no list to filter; the petition then gets an empty set, so the
    // number of sets stays the same.
    if (DataSourceList())
        satirlar = ApplyGridFilterAndSort();
    sets << satirlar;
    adlar << RaporSorgusu::KRaporHareketleri;
    // The named values go in pairs, and both dates are passed as midnight of the day chosen, as
    // for the printed list.
    TFRaporOnizleme::Execute(nullptr, QStringLiteral("TRecete"), QStringLiteral("KymtDilekce"), sets, adlar,
                             {QStringLiteral("AskForTasarimAdi"), true, QStringLiteral("RaporBaslangicTarih"),
                              QDateTime(ui->dtBaslangicTarihi->Date(), QTime()), QStringLiteral("RaporBitisTarih"),
                              QDateTime(ui->dtBitisTarihi->Date(), QTime())});
}
