/*
 * Runs an account movement report in two forms, chosen by lcbListeTipi: total rows (rgltNormal) or
 * single movements. That choice steers the print design, the enabled filters, the query arguments
 * and the hidden columns, so ListeTipiDegisti, btnShowReportClick and btnPrintClick have to agree
 * on it. Showing the report also fills FFaturaVadeDtoList, which printing passes on as detail
 * data. When the window opens with preset dates, showEvent sets the filters itself and starts the
 * report once.
 */
#include "report/account/forms/FCariRapor_HareketlerListesi.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "report/data/CariRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>

using namespace ApplicationConsts;

// Plain pointers that Ui does not delete; the constructor sets each of them before any handler can
// read it.
struct TFCariRapor_HareketlerListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *lcbIslemVade = nullptr;
    QComboBox *cbxHesapTipi = nullptr;
    QCheckBox *chkVadesiOlmayanlarGorunsun = nullptr;
    QCheckBox *chkVadeDetay = nullptr;
    QComboBox *lcbAcikKapali = nullptr;
    QComboBox *lcbIslemTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QComboBox *lcbIslemSekli = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *cbxBankaPos = nullptr;
};

TFCariRapor_HareketlerListesi::TFCariRapor_HareketlerListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Cari Hareketler Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);
    ui->sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), ui->sbeBaslangicCari);
    ui->sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), ui->sbeBitisCari);
    ui->lcbIslemVade = Liste(QStringLiteral("İşlem / Vade Tarihi"), EnumCaptions<TCariRaporHareketListesiSiralamaTipi>(),
                         QStringLiteral("lcbIslemVade"));
    ui->cbxHesapTipi = Liste(QStringLiteral("Hesap Adı"), EnumCaptions<TCariSecimGrubu>(), QStringLiteral("cbxHesapTipi"));
    ui->chkVadesiOlmayanlarGorunsun =
        Secim(QStringLiteral("Vadesi Olmayanlar Görünsün"), QStringLiteral("chkVadesiOlmayanlarGorunsun"));
    // The handler of lcbIslemVade runs only on a change, so the starting state has to be set here.
    ui->chkVadesiOlmayanlarGorunsun->setEnabled(false);
    ui->chkVadeDetay = Secim(QStringLiteral("Listede Vade Detayı"), QStringLiteral("chkVadeDetay"));
    ui->lcbAcikKapali = Liste(QStringLiteral("Açık / Kapalı"), EnumCaptions<TCariRaporHareketListesiAcikKapali>(),
                          QStringLiteral("lcbAcikKapali"));
    ui->lcbIslemTipi = Liste(QStringLiteral("İşlem Tipi"), EnumCaptions<TCKBHareketTipi>(), QStringLiteral("lcbIslemTipi"));
    ui->lcbDurum = DurumListesi();
    ui->lcbListeTipi =
        Liste(QStringLiteral("Liste Tipi"), EnumCaptions<TRaporlarGenelListeTipi>(), QStringLiteral("lcbListeTipi"));
    // Offers the first 13 captions, indexes 0 to 12. The list is cut at its end, so an item's
    // index is still its place in the full caption list, and that index goes to the query.
    ui->lcbIslemSekli =
        Liste(QStringLiteral("İşlem Şekli"), EnumCaptions<TCKBTipi>().mid(0, 13), QStringLiteral("lcbIslemSekli"));
    ui->lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"), EnumCaptions<TCariRaporHareketListesiSiralamaTipi>(),
                            QStringLiteral("lcbSiralamaTipi"));
    ui->cbxBankaPos = Liste(QStringLiteral("Banka Pos"), {QStringLiteral("Hepsi")}, QStringLiteral("cbxBankaPos"));
    // Item 0, "Hepsi", stands for number 0. Blank bank names are skipped below, so an item's index
    // can differ from its POS number: with names for 2 and 5 only, the list is 0, 2, 5 and item 2
    // means POS 5. Both lists must be filled in step.
    FBankaPosNolari << 0;
    for (int n = 1; n <= 5; ++n)
        if (const QString ad = BankaAdi(n); !ad.trimmed().isEmpty()) {
            ui->cbxBankaPos->addItem(ad);
            FBankaPosNolari << n;
        }

    // Index 1 enables the box and ticks it, though the user may untick it again. Any other index
    // unticks it as well as disabling it, because btnShowReportClick reads the tick without asking
    // whether the box is enabled.
    connect(ui->lcbIslemVade, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->chkVadesiOlmayanlarGorunsun->setEnabled(i == 1);
        ui->chkVadesiOlmayanlarGorunsun->setChecked(i == 1);
    });
    // ListeTipiDegisti touches lcbSiralamaTipi, chkVadeDetay and cbxBankaPos, so it may be
    // connected only once these exist. Its first run comes from showEvent.
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });

    // CalcBankaAdi is not read from the query: btnShowReportClick works it out from BankaPosNo.
    FDataSourceColumnsList = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                              {QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("HesapTipi"), QStringLiteral("Hesap Tipi")},
                              {QStringLiteral("IslemIzahi"), QStringLiteral("İşlem İzahi")},
                              {QStringLiteral("Yeri"), QStringLiteral("Yeri")},
                              {QStringLiteral("Sekli"), QStringLiteral("Şekli")},
                              {QStringLiteral("AK"), QStringLiteral("AK")},
                              {QStringLiteral("VadeTarihi"), QStringLiteral("Vade Tarihi")},
                              {QStringLiteral("Borc"), QStringLiteral("Borç")},
                              {QStringLiteral("Alacak"), QStringLiteral("Alacak")},
                              {QStringLiteral("Bakiye"), QStringLiteral("Bakiye")},
                              {QStringLiteral("Tipi"), QStringLiteral("Tipi")},
                              {QStringLiteral("CalcBankaAdi"), QStringLiteral("Banka Adı")},
                              {QStringLiteral("BankaPosNo"), QStringLiteral("BankaPosNo")}};
    // Gives every column 20 first; the inserts below replace that for the wider ones, so
    // IslemTarihi ends at 40 and HesapUnvani at 80. The order matters.
    for (auto it = FDataSourceColumnsList.cbegin(); it != FDataSourceColumnsList.cend(); ++it)
        FDataSourceColumnsWidths.insert(it.key(), 20);
    for (const char *g : {"IslemTarihi", "IslemIzahi", "Yeri", "VadeTarihi"})
        FDataSourceColumnsWidths.insert(QLatin1String(g), 40);
    FDataSourceColumnsWidths.insert(QStringLiteral("HesapUnvani"), 80);
    for (const char *b : {"HesapUnvani", "Borc", "Alacak", "Bakiye", "Tipi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    CariMenusu();
}

TFCariRapor_HareketlerListesi::~TFCariRapor_HareketlerListesi() = default;

// Brings the design and the enabled filters in line with the list type at each show, then starts
// the reminder if the window was opened with preset dates.
void TFCariRapor_HareketlerListesi::showEvent(QShowEvent *aEvent)
{
    TFRaporEkrani::showEvent(aEvent);
    ListeTipiDegisti();
    if (!OnAyarliAcilis() || FHatirlatmaBitti)
        return;
    // Set before the work starts, so a later show event, such as hiding and showing the window
    // again, does not repeat the reminder or overwrite the user's filters.
    FHatirlatmaBitti = true;
    // The payment reminder: the open movements of the period, at once.
    ui->dtBaslangicTarihi->SetDate(InitialBasTar.date());
    ui->dtBitisTarihi->SetDate(InitialBitTar.date());
    ui->lcbAcikKapali->setCurrentIndex(crhitakAcik);
    PageControl->hide();
    // Waits until the event loop runs again, so the report and its message box do not run inside
    // the show event. With this as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        Calistir([this] {
            btnShowReportClick();
            if (dsMain->rowCount() == 0) {
                // Without an active user the message names 0 days.
                const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
                Tools::MessageDialog(QStringLiteral("Bilgi"),
                                     QString::number(k ? k->OTHatirlat() : 0)
                                         + QStringLiteral(" gün önceye ve sonraya ait ödeme ve tahsilatınız yok!"));
            }
        });
    });
}

// Applies the list type to the window: any index other than rgltNormal counts as detail.
void TFCariRapor_HareketlerListesi::ListeTipiDegisti()
{
    const bool detay = ui->lcbListeTipi->currentIndex() != rgltNormal;
    TasarimSec(detay ? QStringLiteral("Detay Liste") : QStringLiteral("Tek Kalem Liste"));
    // The three filters that belong to the detail list are switched together with their labels; a
    // control may have no label, hence the null check. A disabled cbxBankaPos keeps its selection,
    // and btnShowReportClick passes 0 in its place.
    for (QWidget *w : {static_cast<QWidget *>(ui->lcbSiralamaTipi), static_cast<QWidget *>(ui->chkVadeDetay),
                       static_cast<QWidget *>(ui->cbxBankaPos)}) {
        w->setEnabled(detay);
        if (QLabel *l = StokRaporKontrolleri::Etiketi(w))
            l->setEnabled(detay);
    }
    // Unticked as well as disabled, since btnShowReportClick and btnPrintClick go by the tick
    // alone.
    if (!detay)
        ui->chkVadeDetay->setChecked(false);
}

void TFCariRapor_HareketlerListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const bool normal = ui->lcbListeTipi->currentIndex() == rgltNormal;
    // Translates the item index into the POS number; an index of -1 falls back to 0, the number of
    // "Hepsi".
    const int pos = FBankaPosNolari.value(ui->cbxBankaPos->currentIndex(), 0);
    // Most arguments are plain ints in a row, so two swapped ones would still compile. Keep the
    // order when adding a filter. An index of -1, nothing selected, is passed as 0.
    const TRaporSorgu s = TCariRaporService::GetCariHareketListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartId(ui->sbeBaslangicCari), KartId(ui->sbeBitisCari),
        qMax(0, ui->cbxHesapTipi->currentIndex()), qMax(0, ui->lcbDurum->currentIndex()), qMax(0, ui->lcbIslemVade->currentIndex()),
        qMax(0, ui->lcbSiralamaTipi->currentIndex()), qMax(0, ui->lcbAcikKapali->currentIndex()),
        qMax(0, ui->lcbIslemSekli->currentIndex()), qMax(0, ui->lcbIslemTipi->currentIndex()), normal ? 1 : 0,
        ui->chkVadesiOlmayanlarGorunsun->isChecked(), normal ? 0 : pos);
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // Built anew on each run: the total list appends the detail columns below, and without the
    // reset they would stay hidden after a change to the detail list.
    HiddenFieldsList = {QStringLiteral("StokFisId"), QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId"),
                        QStringLiteral("HiddenField"), QStringLiteral("BankaPosNo")};
    VisibleFieldsList.clear();
    const QStringList detayAlanlari{QStringLiteral("IslemTarihi"), QStringLiteral("IslemIzahi"), QStringLiteral("Yeri"),
                                    QStringLiteral("Sekli"),       QStringLiteral("AK"),         QStringLiteral("VadeTarihi"),
                                    QStringLiteral("Tipi"),        QStringLiteral("CalcBankaAdi")};
    if (normal)
        HiddenFieldsList << detayAlanlari;
    else
        VisibleFieldsList = detayAlanlari;
    // Adds the bank name as a computed column when the result has BankaPosNo; a negative index
    // means it does not, and the column is left out. The number itself stays hidden.
    if (const int k = AlanSirasi(rows, QStringLiteral("BankaPosNo")); k >= 0)
        AlanEkle(rows, QStringLiteral("CalcBankaAdi"), [k](const QVariantList &r) { return BankaAdi(r.value(k).toInt()); });
    // The due dates of the listed invoices, when asked for.
    FFaturaVadeDtoList.clear();
    // Has to come before Goster, which takes rows over by move. The list was emptied just above,
    // so due dates of an earlier run cannot reach the print.
    if (ui->chkVadeDetay->isChecked())
        FFaturaVadeDtoList = ListelenenFaturaVadeleri(rows);
    Goster(std::move(rows));
}

void TFCariRapor_HareketlerListesi::btnPrintClick()
{
    // Printing without a report shown first runs it with the current filters, which also fills the
    // due dates.
    if (!DataSourceList())
        btnShowReportClick();
    // Due dates are printed only if the box is ticked and the last run found some. Ticked with an
    // empty list gives false, so SetNilToDetailData is passed as true.
    const bool detayVar = ui->chkVadeDetay->isChecked() && !FFaturaVadeDtoList.isEmpty();
    // The second list alternates names and values. QTime() is a null time, which QDateTime turns
    // into midnight for a valid date.
    EkliYazdir({VadeDetaylari(FFaturaVadeDtoList)},
               {QStringLiteral("SetNilToDetailData"), !detayVar, QStringLiteral("RaporBaslangicTarih"),
                QDateTime(ui->dtBaslangicTarihi->Date(), QTime()), QStringLiteral("RaporBitisTarih"),
                QDateTime(ui->dtBitisTarihi->Date(), QTime())});
    // Selects the design of the current list type again once printing is done. The names must
    // match those in ListeTipiDegisti.
    TasarimSec(ui->lcbListeTipi->currentIndex() == rgltNormal ? QStringLiteral("Tek Kalem Liste")
                                                          : QStringLiteral("Detay Liste"));
}
