#include "report/prescription/forms/FReceteRapor_KurumlarListesi.h"

#include "report/data/ReceteRaporService.h"

#include <QComboBox>

TFReceteRapor_KurumlarListesi::TFReceteRapor_KurumlarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Kurumlar Listesi"));
    lcbBaslangicKurum = ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"),
                                    QStringLiteral("lcbBaslangicKurum"));
    SatirEkle(QStringLiteral("Baş. Kurum Adı"), lcbBaslangicKurum);
    lcbBitisKurum =
        ListeKutusu(TStokRaporService::GetKurumListAsCursor(), QStringLiteral("Adi"), QStringLiteral("lcbBitisKurum"));
    SatirEkle(QStringLiteral("Bit. Kurum Adı"), lcbBitisKurum);
    lcbDurum = DurumListesi();
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvani")},
                              {QStringLiteral("Telefon1"), QStringLiteral("Telefon 1")},
                              {QStringLiteral("Telefon2"), QStringLiteral("Telefon 2")},
                              {QStringLiteral("Fax"), QStringLiteral("Fax")}};
    for (const char *b : {"HesapUnvani", "Telefon1"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("HiddenKurumId")};
    KurumMenusu();
}

TFReceteRapor_KurumlarListesi::~TFReceteRapor_KurumlarListesi() = default;

void TFReceteRapor_KurumlarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const TRaporSorgu s = TReceteRaporService::GetKurumlarListesiSorgusu(KartAdi(lcbBaslangicKurum), KartAdi(lcbBitisKurum),
                                                                         qMax(0, lcbDurum->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}
