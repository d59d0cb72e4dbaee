/*
 * Lists institutions by name range and status, with their account title, phones and fax. The
 * constructor prepares the filters, the columns and the institution menu, and each
 * btnShowReportClick reads the filters anew, runs the query and replaces the rows shown. Printing
 * is not overridden.
 */
#include "report/prescription/forms/FReceteRapor_KurumlarListesi.h"

#include "report/data/ReceteRaporService.h"

#include <QComboBox>

struct TFReceteRapor_KurumlarListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicKurum = nullptr;
    TRaporAralikKutusu *lcbBitisKurum = nullptr;
    QComboBox *lcbDurum = nullptr;
};

TFReceteRapor_KurumlarListesi::TFReceteRapor_KurumlarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kurumlar Listesi"));
    ui->lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum Adı"), ui->lcbBaslangicKurum);
    // A second box over the same institution list for the upper end of the range; both ends reach
    // the query as text from KartAdi.
    ui->lcbBitisKurum =
        ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"), QStringLiteral("lcbBitisKurum"));
    SatirEkle(QStringLiteral("Bit. Kurum Adı"), ui->lcbBitisKurum);
    ui->lcbDurum = DurumListesi();
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvani")},
                              {QStringLiteral("Telefon1"), QStringLiteral("Telefon 1")},
                              {QStringLiteral("Telefon2"), QStringLiteral("Telefon 2")},
                              {QStringLiteral("Fax"), QStringLiteral("Fax")}};
    for (const char *b : {"HesapUnvani", "Telefon1"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("HiddenKurumId")};
    KurumMenusu();
}

// Ui is complete only in this file, and its unique_ptr needs that to delete it.
TFReceteRapor_KurumlarListesi::~TFReceteRapor_KurumlarListesi() = default;

void TFReceteRapor_KurumlarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // With no status selected the index is -1 and 0 is sent instead; position 1 is sent as 1.
    const TRaporSorgu s = TReceteRaporService::GetKurumlarListesiSorgusu(KartAdi(ui->lcbBaslangicKurum), KartAdi(ui->lcbBitisKurum),
                                                                         qMax(0, ui->lcbDurum->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}
