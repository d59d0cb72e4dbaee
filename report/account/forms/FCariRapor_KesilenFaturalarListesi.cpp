#include "report/account/forms/FCariRapor_KesilenFaturalarListesi.h"

#include "common/ApplicationConsts.h"
#include "report/data/CariRaporService.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QComboBox>

using namespace ApplicationConsts;

TFCariRapor_KesilenFaturalarListesi::TFCariRapor_KesilenFaturalarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Kesilen Faturalar Listesi"));
    // The two dates are not checked against each other here.
    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    VarsayilanDonem(dtBaslangicTarihi, dtBitisTarihi, vdBirAyOnce);
    lcbDurum = DurumListesi();
    sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), sbeBaslangicCari);
    sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), sbeBitisCari);
    lcbSiralamaTipi = Liste(QStringLiteral("Sıralama Tipi"), EnumCaptions<TKesilenFaturalarSiralamaTipi>(),
                            QStringLiteral("lcbSiralamaTipi"));
    lcbFaturaTipi =
        Liste(QStringLiteral("Fatura Tipi"), EnumCaptions<TKesilenFaturalarFaturaTipi>(), QStringLiteral("lcbFaturaTipi"));
    lcbOdemeDurumu = Liste(QStringLiteral("Ödeme Durumu"), EnumCaptions<TCariRaporFaturalarListesiOdemeTuru>(),
                           QStringLiteral("lcbOdemeDurumu"));
    lcbOdemeDurumu->setEnabled(false);
    connect(lcbFaturaTipi, &QComboBox::currentIndexChanged, this, [this](int i) {
        lcbOdemeDurumu->setEnabled(i == kfftKurum);
        if (i != kfftKurum)
            lcbOdemeDurumu->setCurrentIndex(0);
    });
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("FaturaTipi"), QStringLiteral("Fatura Tipi")},
                              {QStringLiteral("FaturaTarih"), QStringLiteral("Fatura Tarih")},
                              {QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")},
                              {QStringLiteral("FaturaTutar"), QStringLiteral("Fatura Tutar")}};
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId"),
                        QStringLiteral("KurumIskonto"), QStringLiteral("HastaKatPayi"), QStringLiteral("GenelYekun")};
    CariMenusu();
}

TFCariRapor_KesilenFaturalarListesi::~TFCariRapor_KesilenFaturalarListesi() = default;

void TFCariRapor_KesilenFaturalarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const int tip = qMax(0, lcbFaturaTipi->currentIndex());
    const TRaporSorgu s = TCariRaporService::GetKesilenFaturaListesiSorgusu(
        dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), KartAdi(sbeBaslangicCari), KartAdi(sbeBitisCari),
        tip == 1 || tip == 2 ? tip : tip == 0 ? 0 : 3, qMax(0, lcbOdemeDurumu->currentIndex()),
        qMax(0, lcbDurum->currentIndex()));
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // Invoice numbers compare as text.
    Sirala(rows, lcbSiralamaTipi->currentIndex() == kfftFaturaNo ? QStringLiteral("FaturaNo") : QStringLiteral("HesapUnvani"));
    Goster(std::move(rows));
}

void TFCariRapor_KesilenFaturalarListesi::btnPrintClick()
{
    EkliYazdir({}, {QStringLiteral("RaporBaslangicTarih"), QDateTime(dtBaslangicTarihi->Date(), QTime()),
                    QStringLiteral("RaporBitisTarih"), QDateTime(dtBitisTarihi->Date(), QTime())});
}
