#include "report/stock/forms/StokRaporPencereleri.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "report/stock/forms/FStokAylik.h"
#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"
#include "report/stock/forms/FStokRapor_HareketListesi.h"
#include "report/stock/forms/FStokRapor_SatisKarlilik.h"
#include "report/stock/forms/FStokRapor_UrunListesi.h"
#include "report/stock/forms/FStokRapor_ZamAlanUrunFirma.h"
#include "ui/FRepoForm.h"

namespace StokRaporPencereleri {

THookRegistrations Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFStokRapor_UrunListesi>(QStringLiteral("TFStokRapor_UrunListesi"),
                                                QStringLiteral("raporlar.stokraporlari.ürünlistesi"));
    r << PencereKaydet<TFStokRapor_HareketListesi>(QStringLiteral("TFStokRapor_HareketListesi"),
                                                   QStringLiteral("raporlar.stokraporlari.stokhareketlerilistesi"));
    r << PencereKaydet<TFStokRapor_BitimSuresiDolacakListesi>(
        QStringLiteral("TFStokRapor_BitimSuresiDolacakListesi"),
        QStringLiteral("raporlar.stokraporlari.bitimsüresidolacakilaçlarlistesi"));
    r << PencereKaydet<TFStokRapor_SatisKarlilik>(QStringLiteral("TFStokRapor_SatisKarlilik"),
                                                  QStringLiteral("raporlar.stokraporlari.satışkarlılık"));
    r << PencereKaydet<TFStokRapor_SatisAnalizListesi>(QStringLiteral("TFStokRapor_SatisAnalizListesi"));
    r << PencereKaydet<TFStokRapor_ZamAlanUrunFirma>(QStringLiteral("TFStokRapor_ZamAlanUrunFirma"),
                                                     QStringLiteral("raporlar.stokraporlari.zamalanürünfirmalarlistesi"));
    r << PencereKaydet<TFStokAylik>(QStringLiteral("TFStokAylik"));
    r << PencereKaydet<TFStokHastalar>(QStringLiteral("TFStokHastalar"));
    return r;
}

void HatirlatmaRaporlari(QWidget *aOwner)
{
    TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    if (!kullanici)
        return;
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    if (const int gun = kullanici->RapIlacHatirlat(); gun > 0
        && Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Raporlu ilaçların bitim tarihini kontrol etmek istiyor musunuz?"), mbNo))
        TFRepoRaporFiltre::Execute<TFStokRapor_BitimSuresiDolacakListesi>(
            aOwner, {QStringLiteral("InitialBasTar"), bugun, QStringLiteral("InitialBitTar"), bugun.addDays(gun)});
    if (const int gun = kullanici->BorcIlacHatirlat(); gun > 0
        && Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Borç ilaç listesi getirilecek. Kontrol etmek istiyor musunuz?"), mbNo))
        TFRepoRaporFiltre::Execute<TFStokRapor_HareketListesi>(
            aOwner, {QStringLiteral("InitialBasTar"), bugun.addDays(-gun), QStringLiteral("InitialBitTar"), bugun});
}

} // namespace StokRaporPencereleri
