/*
 * Screen for listing incoming invoices or their due dates over a period and a range of depots. The
 * list type drives the rest: it selects the print design and decides which other filters can be
 * used. Showing the report turns the filters into a query, runs it and, if asked, collects the due
 * dates of the listed invoices; printing reuses those rows and due dates, running the query first
 * when there is no data yet. The VAT columns get their captions on the first show, from the
 * pharmacy's own rates.
 */
#include "report/account/forms/FCariRapor_GelenFaturalarListesi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "report/data/CariRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

using namespace ApplicationConsts;

// Plain pointers to the filter controls; the struct deletes none of them.
struct TFCariRapor_GelenFaturalarListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    QComboBox *lcbTarihTuru = nullptr;
    QComboBox *lcbOdemeDurumu = nullptr;
    QCheckBox *chkVadelerGorunsun = nullptr;
    TRaporAralikKutusu *lcbBaslangicDepo = nullptr;
    TRaporAralikKutusu *lcbBitisDepo = nullptr;
};

// Builds the filters in the order they are created here, then the column captions, widths and bold
// flags, which are keyed by the query's field names.
TFCariRapor_GelenFaturalarListesi::TFCariRapor_GelenFaturalarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Gelen Faturalar Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);
    ui->lcbDurum = DurumListesi();
    // mid(1, 2) leaves out the caption at 0, so box index 0 stands for enum value 1.
    // btnShowReportClick adds the 1 back; the date type box below works the same way, but the
    // payment box keeps its full list and needs no shift.
    ui->lcbListeTipi = Liste(QStringLiteral("Liste Tipi"), EnumCaptions<TCariRaporFaturalarListesiListeTipi>().mid(1, 2),
                         QStringLiteral("lcbListeTipi"));
    ui->lcbTarihTuru = Liste(QStringLiteral("Tarih Türü"), EnumCaptions<TCariRaporFaturalarListesiTarihTuru>().mid(1, 3),
                         QStringLiteral("lcbTarihTuru"));
    ui->lcbOdemeDurumu = Liste(QStringLiteral("Ödeme Durumu"), EnumCaptions<TCariRaporFaturalarListesiOdemeTuru>(),
                           QStringLiteral("lcbOdemeDurumu"));
    ui->chkVadelerGorunsun = Secim(QStringLiteral("Faturalara Ait Vadeler Görünsün"), QStringLiteral("chkVadelerGorunsun"));
    ui->lcbBaslangicDepo = AralikKutusu(arDepo, QStringLiteral("lcbBaslangicDepo"));
    SatirEkle(QStringLiteral("Baş. Depo Adı"), ui->lcbBaslangicDepo);
    ui->lcbBitisDepo = AralikKutusu(arDepo, QStringLiteral("lcbBitisDepo"));
    SatirEkle(QStringLiteral("Bit. Depo Adı"), ui->lcbBitisDepo);
    // Connected only after the controls the handler touches exist and are filled. The first run
    // comes from showEvent.
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiDegisti(); });

    FDataSourceColumnsList = {{QStringLiteral("FaturaTarih"), QStringLiteral("Fatura Tarih")},
                              {QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")},
                              {QStringLiteral("OrtalamaVade"), QStringLiteral("Ortalama Vade")},
                              {QStringLiteral("KdvToplam"), QStringLiteral("Kdv Toplam")},
                              {QStringLiteral("IskontoToplam"), QStringLiteral("İskonto Toplam")},
                              {QStringLiteral("AlisFaturaTutar"), QStringLiteral("A.Fatura Tutar")},
                              {QStringLiteral("Odeme"), QStringLiteral("Odeme")},
                              {QStringLiteral("BrutTutar"), QStringLiteral("Brüt Tutar")},
                              {QStringLiteral("NetTutar"), QStringLiteral("Net Tutar")},
                              {QStringLiteral("FaturaTutar"), QStringLiteral("Fatura Tutar")},
                              {QStringLiteral("VadeTarih"), QStringLiteral("Vade Tarih")},
                              {QStringLiteral("VadeTutar"), QStringLiteral("Vade Tutar")}};
    // Every column starts with width 20; the inserts after the loop replace it for single columns,
    // so they must stay behind it.
    for (auto it = FDataSourceColumnsList.cbegin(); it != FDataSourceColumnsList.cend(); ++it)
        FDataSourceColumnsWidths.insert(it.key(), 20);
    FDataSourceColumnsWidths.insert(QStringLiteral("HesapUnvani"), 60);
    FDataSourceColumnsWidths.insert(QStringLiteral("FaturaNo"), 15);
    FDataSourceColumnsWidths.insert(QStringLiteral("OrtalamaVade"), 40);
    FDataSourceColumnsWidths.insert(QStringLiteral("VadeTarih"), 40);
    for (const char *b : {"HesapUnvani", "AlisFaturaTutar", "BrutTutar", "NetTutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("StokFisId"), QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId")};
    CariMenusu();
}

// Defined here, where Ui is a complete type, as the unique_ptr needs in order to delete it.
TFCariRapor_GelenFaturalarListesi::~TFCariRapor_GelenFaturalarListesi() = default;

// The list type is applied on every show, the VAT captions only on the first.
void TFCariRapor_GelenFaturalarListesi::showEvent(QShowEvent *aEvent)
{
    TFRaporEkrani::showEvent(aEvent);
    ListeTipiDegisti();
    if (FVergiBasliklari)
        return;
    FVergiBasliklari = true;
    // The VAT columns' captions from the pharmacy's rates.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        // The order matters: the rate at position n - 1 belongs to the fields Kdv1Tutari,
        // Kdv1Matrahi and so on up to 7.
        const double oranlar[] = {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7};
        for (int n = 1; n <= 7; ++n) {
            FDataSourceColumnsWidths.insert(QStringLiteral("Kdv%1Tutari").arg(n), 20);
            FDataSourceColumnsWidths.insert(QStringLiteral("Kdv%1Matrahi").arg(n), 20);
            // The shortest form keeps captions tidy: 20.0 gives "Kdv Tutarı %20" and 8.5 gives
            // "Kdv Tutarı %8.5". A rate of 0 gives exactly "0", which the next test uses to leave
            // that pair without captions; its widths are already set by then.
            const QString oran = QString::number(oranlar[n - 1], 'g', QLocale::FloatingPointShortest);
            if (oran == QLatin1String("0"))
                continue;
            FDataSourceColumnsList.insert(QStringLiteral("Kdv%1Tutari").arg(n), QStringLiteral("Kdv Tutarı %") + oran);
            FDataSourceColumnsList.insert(QStringLiteral("Kdv%1Matrahi").arg(n), QStringLiteral("Kdv Matrahı %") + oran);
        }
    }
}

void TFCariRapor_GelenFaturalarListesi::ListeTipiDegisti()
{
    // Compared with 1 and not with 0, so a box with nothing selected (-1) counts as the invoice
    // list too.
    const bool faturalar = ui->lcbListeTipi->currentIndex() != 1;
    TasarimSec(faturalar ? QStringLiteral("Faturalar Listesi") : QStringLiteral("Vadeler Listesi"));
    ui->lcbTarihTuru->setEnabled(faturalar);
    ui->lcbOdemeDurumu->setEnabled(faturalar);
    ui->chkVadelerGorunsun->setEnabled(faturalar);
    // Disabling a box does not clear its tick, and both the show and the print handler read the
    // tick, so it is removed here.
    if (!faturalar)
        ui->chkVadelerGorunsun->setChecked(false);
}

// Reads the filters, runs the query and hands the rows to Goster. An exception on the way leaves
// before Goster is reached.
void TFCariRapor_GelenFaturalarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // Rates in the order Kdv1 to Kdv7; the list stays empty when there are no pharmacy parameters.
    QList<double> oranlar;
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        oranlar = {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7};
    // Back from box index to enum value: the first entry, index 0, is 1.
    const int listeTipi = ui->lcbListeTipi->currentIndex() + 1;
    const int tarihTuru = ui->lcbTarihTuru->currentIndex() + 1;
    // The invoice list has no due-date rows to bound by; that choice is
    // only for the due-date list.
    if (listeTipi == crfltFaturalar && tarihTuru == crfttVadeTarihineGore)
        throw Exception(QStringLiteral("Vade tarihine göre sıralama yalnızca Vadeler Listesi ile kullanılabilir."));
    // The payment and status indexes go in unshifted; qMax turns -1, nothing selected, into 0, the
    // first entry.
    const TRaporSorgu s = TCariRaporService::GetGelenFaturaListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartAdi(ui->lcbBaslangicDepo),
        KartAdi(ui->lcbBitisDepo), listeTipi, qMax(0, ui->lcbOdemeDurumu->currentIndex()), tarihTuru,
        qMax(0, ui->lcbDurum->currentIndex()), oranlar);
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // Cleared on each run, so due dates of an earlier listing cannot be printed under the new one.
    FFaturaVadeDtoList.clear();
    // Must come before Goster, since rows is moved from there.
    if (ui->chkVadelerGorunsun->isChecked())
        FFaturaVadeDtoList = ListelenenFaturaVadeleri(rows);
    Goster(std::move(rows));
}

void TFCariRapor_GelenFaturalarListesi::btnPrintClick()
{
    // Printing straight away first lists the report. If that raises, nothing is printed.
    if (!DataSourceList())
        btnShowReportClick();
    // Needs the tick now and due dates collected at the last listing. Ticking the box after
    // listing is not enough: the list is still empty and the report prints without details.
    const bool detayVar = ui->chkVadelerGorunsun->isChecked() && !FFaturaVadeDtoList.isEmpty();
    // Names and values alternate. The names match members of TReportJob, where SetNilToDetailData
    // unbinds the data band, hence the negated detayVar. A null QTime with a valid date means
    // midnight, so both dates go in as the start of their day.
    EkliYazdir({VadeDetaylari(FFaturaVadeDtoList)},
               {QStringLiteral("SetNilToDetailData"), !detayVar, QStringLiteral("RaporBaslangicTarih"),
                QDateTime(ui->dtBaslangicTarihi->Date(), QTime()), QStringLiteral("RaporBitisTarih"),
                QDateTime(ui->dtBitisTarihi->Date(), QTime())});
    // Selects the design for the current list type again after printing. The test and both names
    // must stay in step with ListeTipiDegisti.
    TasarimSec(ui->lcbListeTipi->currentIndex() != 1 ? QStringLiteral("Faturalar Listesi") : QStringLiteral("Vadeler Listesi"));
}
