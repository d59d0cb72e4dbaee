/*
 * Runs a report of issued invoices, filtered by period, card range, status, invoice type and
 * payment state. The constructor builds the filters and ties the payment state to the invoice
 * type; btnShowReportClick queries, sorts the rows in memory and passes them to Goster.
 * btnPrintClick adds the period to the print as parameters.
 */
#include "report/account/forms/FCariRapor_KesilenFaturalarListesi.h"

#include "common/ApplicationConsts.h"
#include "report/data/CariRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>

using namespace ApplicationConsts;

// Plain pointers that Ui does not delete; the constructor sets each of them.
struct TFCariRapor_KesilenFaturalarListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbDurum = nullptr;
    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QComboBox *lcbFaturaTipi = nullptr;
    QComboBox *lcbOdemeDurumu = nullptr;
};

TFCariRapor_KesilenFaturalarListesi::TFCariRapor_KesilenFaturalarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kesilen Faturalar Listesi"));
    // The two dates are not checked against each other here.
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);
    ui->lcbDurum = DurumListesi();
    ui->sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), ui->sbeBaslangicCari);
    ui->sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), ui->sbeBitisCari);
    ui->lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"), EnumCaptions<TKesilenFaturalarSiralamaTipi>(),
                            QStringLiteral("lcbSiralamaTipi"));
    ui->lcbFaturaTipi =
        Liste(QStringLiteral("Fatura Tipi"), EnumCaptions<TKesilenFaturalarFaturaTipi>(), QStringLiteral("lcbFaturaTipi"));
    ui->lcbOdemeDurumu = Liste(QStringLiteral("Ödeme Durumu"), EnumCaptions<TCariRaporFaturalarListesiOdemeTuru>(),
                           QStringLiteral("lcbOdemeDurumu"));
    // Starts disabled because the handler below runs only when the invoice type changes.
    ui->lcbOdemeDurumu->setEnabled(false);
    // The payment state applies to kfftKurum alone. Leaving that type also resets the list to 0,
    // because btnShowReportClick reads its index even while it is disabled: a choice of 2 would
    // otherwise go on filtering person invoices.
    connect(ui->lcbFaturaTipi, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->lcbOdemeDurumu->setEnabled(i == kfftKurum);
        if (i != kfftKurum)
            ui->lcbOdemeDurumu->setCurrentIndex(0);
    });
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("FaturaTipi"), QStringLiteral("Fatura Tipi")},
                              {QStringLiteral("FaturaTarih"), QStringLiteral("Fatura Tarih")},
                              {QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")},
                              {QStringLiteral("FaturaTutar"), QStringLiteral("Fatura Tutar")}};
    // Fields of the result that the grid does not show: the two card ids and three amounts beside
    // FaturaTutar.
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId"),
                        QStringLiteral("KurumIskonto"), QStringLiteral("HastaKatPayi"), QStringLiteral("GenelYekun")};
    CariMenusu();
}

TFCariRapor_KesilenFaturalarListesi::~TFCariRapor_KesilenFaturalarListesi() = default;

void TFCariRapor_KesilenFaturalarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const int tip = qMax(0, ui->lcbFaturaTipi->currentIndex());
    // The card range goes in by name (KartAdi), not by id. Types 0, 1 and 2 pass unchanged and
    // anything higher becomes 3; nothing selected was already turned into 0 above.
    const TRaporSorgu s = TCariRaporService::GetKesilenFaturaListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartAdi(ui->sbeBaslangicCari), KartAdi(ui->sbeBitisCari),
        tip == 1 || tip == 2 ? tip : tip == 0 ? 0 : 3, qMax(0, ui->lcbOdemeDurumu->currentIndex()),
        qMax(0, ui->lcbDurum->currentIndex()));
    // The order is not part of the query: the rows are sorted here, by FaturaNo if chosen and by
    // HesapUnvani in any other case. This must happen before Goster, which takes the rows over by
    // move.
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // Invoice numbers compare as text.
    Sirala(rows, ui->lcbSiralamaTipi->currentIndex() == kfftFaturaNo ? QStringLiteral("FaturaNo") : QStringLiteral("HesapUnvani"));
    Goster(std::move(rows));
}

void TFCariRapor_KesilenFaturalarListesi::btnPrintClick()
{
    // No extra detail data, just name and value pairs for the period. The null QTime() makes both
    // values midnight of their day, so the end date marks the start of that day.
    EkliYazdir({}, {QStringLiteral("RaporBaslangicTarih"), QDateTime(ui->dtBaslangicTarihi->Date(), QTime()),
                    QStringLiteral("RaporBitisTarih"), QDateTime(ui->dtBitisTarihi->Date(), QTime())});
}
