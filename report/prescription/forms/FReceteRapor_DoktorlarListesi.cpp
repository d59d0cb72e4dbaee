#include "report/prescription/forms/FReceteRapor_DoktorlarListesi.h"

#include "report/data/ReceteRaporService.h"

#include <QComboBox>

TFReceteRapor_DoktorlarListesi::TFReceteRapor_DoktorlarListesi(QWidget *aOwner) : TFRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Doktorlar Listesi"));
    lcbBaslangicDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                     QStringLiteral("lcbBaslangicDoktor"));
    SatirEkle(QStringLiteral("Baş. Doktor Adı"), lcbBaslangicDoktor);
    lcbBitisDoktor = ListeKutusu(TStokRaporService::GetDoktorListAsCursor(), QStringLiteral("AdiSoyadi"),
                                 QStringLiteral("lcbBitisDoktor"));
    SatirEkle(QStringLiteral("Bit. Doktor Adı"), lcbBitisDoktor);
    lcbDurum = DurumListesi();
    FDataSourceColumnsList = {{QStringLiteral("DoktorAdiSoyadi"), QStringLiteral("Doktor Adı Soyadı")},
                              {QStringLiteral("Telefon1"), QStringLiteral("İş Telefonu")},
                              {QStringLiteral("Telefon2"), QStringLiteral("Ev Telefonu")},
                              {QStringLiteral("Fax"), QStringLiteral("Fax")},
                              {QStringLiteral("Gsm"), QStringLiteral("Cep Telefonu")}};
    FDataSourceColumnsWidths = {{QStringLiteral("DoktorAdiSoyadi"), 80}, {QStringLiteral("Telefon1"), 40},
                                {QStringLiteral("Telefon2"), 40},        {QStringLiteral("Fax"), 40},
                                {QStringLiteral("Gsm"), 40}};
    for (const char *b : {"DoktorAdiSoyadi", "Gsm"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    HiddenFieldsList = {QStringLiteral("HiddenCariId")};
    DoktorMenusu();
}

TFReceteRapor_DoktorlarListesi::~TFReceteRapor_DoktorlarListesi() = default;

void TFReceteRapor_DoktorlarListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const TRaporSorgu s = TReceteRaporService::GetDoktorlarListesiSorgusu(
        KartAdi(lcbBaslangicDoktor), KartAdi(lcbBitisDoktor), qMax(0, lcbDurum->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}
