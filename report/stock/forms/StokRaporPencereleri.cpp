/*
 * Collects the registrations of the stock report windows and runs the reminders that open three of
 * those windows with their dates already filled in. The two functions share no state: the first
 * ties names to window classes, while the second picks its windows by C++ type and passes no
 * registered name. A reminder runs from a user setting, through a database check in two of the
 * cases, to a question, and then to a filter window that receives its starting values as
 * alternating names and values.
 */
#include "report/stock/forms/StokRaporPencereleri.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "report/stock/forms/FStokAylik.h"
#include "report/stock/forms/FStokAnaliz.h"
#include "report/stock/forms/FStokDoktorlar.h"
#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"
#include "report/stock/forms/FAdresEtiketBasimi.h"
#include "report/stock/forms/FEnvanterHazirlama.h"
#include "report/stock/forms/FFiyatBandrolBasimi.h"
#include "report/stock/forms/FItsHareketRapor.h"
#include "report/stock/forms/FKarekodKontrol.h"
#include "report/stock/forms/FUtsServisRaporlari.h"
#include "report/stock/forms/FTakibiZorunluIlaclarListesi.h"
#include "report/stock/forms/FKareKodYazdirma.h"
#include "report/stock/forms/FSayimKarsilastirma.h"
#include "report/stock/forms/FStokRapor_AlisFaturaListesi.h"
#include "report/stock/forms/FStokRapor_HareketGormeyenUrunlerListesi.h"
#include "report/stock/forms/FStokRapor_HareketListesi.h"
#include "report/stock/forms/FStokRapor_MiadiDolacakUrunlerListesi.h"
#include "report/stock/forms/FStokRapor_SeriHareketListesi.h"
#include "report/stock/forms/FStokRapor_SeriSonDurumListesi.h"
#include "report/stock/forms/FStokRapor_StokFazlasiUrunlerListesi.h"
#include "report/stock/forms/FStokRapor_TakaslarListesi.h"
#include "stock/SeriMiadService.h"
#include "report/stock/forms/FStokRapor_SatisKarlilik.h"
#include "report/stock/forms/FStokRapor_UrunListesi.h"
#include "report/stock/forms/FStokRapor_ZamAlanUrunFirma.h"
#include "ui/FRepoForm.h"

namespace StokRaporPencereleri {

// The registrations are gathered in a local object and handed to the caller, and this function
// keeps no copy of them. Dropping the result would lose the collection, and the header marks it
// nodiscard.
THookRegistrations Register()
{
    THookRegistrations r;
    // The quoted name is typed separately from the template argument, and the compiler does not
    // compare the two. Renaming a window class means changing both, or the window stays registered
    // under its old name.
    r << PencereKaydet<TFStokRapor_UrunListesi>(QStringLiteral("TFStokRapor_UrunListesi"),
                                                QStringLiteral("raporlar.stokraporlari.ürünlistesi"));
    // The dotted key does not follow from the class name by a fixed rule: here HareketListesi goes
    // with stokhareketlerilistesi. Take a key as it is written instead of deriving it from the
    // class.
    r << PencereKaydet<TFStokRapor_HareketListesi>(QStringLiteral("TFStokRapor_HareketListesi"),
                                                   QStringLiteral("raporlar.stokraporlari.stokhareketlerilistesi"));
    r << PencereKaydet<TFStokRapor_BitimSuresiDolacakListesi>(
        QStringLiteral("TFStokRapor_BitimSuresiDolacakListesi"),
        QStringLiteral("raporlar.stokraporlari.bitimsüresidolacakilaçlarlistesi"));
    // Dotted i and dotless ı are different characters in these keys. The group part stokraporlari
    // ends in a dotted i, while satışkarlılık uses the dotless one, so evening out the spelling
    // would produce a different key.
    r << PencereKaydet<TFStokRapor_SatisKarlilik>(QStringLiteral("TFStokRapor_SatisKarlilik"),
                                                  QStringLiteral("raporlar.stokraporlari.satışkarlılık"));
    // Registered by name alone: this call passes no dotted key, and neither do several of the
    // calls further down.
    r << PencereKaydet<TFStokRapor_SatisAnalizListesi>(QStringLiteral("TFStokRapor_SatisAnalizListesi"));
    r << PencereKaydet<TFStokRapor_ZamAlanUrunFirma>(QStringLiteral("TFStokRapor_ZamAlanUrunFirma"),
                                                     QStringLiteral("raporlar.stokraporlari.zamalanürünfirmalarlistesi"));
    r << PencereKaydet<TFStokRapor_MiadiDolacakUrunlerListesi>(
        QStringLiteral("TFStokRapor_MiadiDolacakUrunlerListesi"),
        QStringLiteral("raporlar.stokraporlari.miadıdolacakürünlerlistesi"));
    r << PencereKaydet<TFStokRapor_HareketGormeyenUrunlerListesi>(
        QStringLiteral("TFStokRapor_HareketGormeyenUrunlerListesi"),
        QStringLiteral("raporlar.stokraporlari.hareketgörmeyenürünlerlistesi"));
    r << PencereKaydet<TFStokRapor_StokFazlasiUrunlerListesi>(
        QStringLiteral("TFStokRapor_StokFazlasiUrunlerListesi"),
        QStringLiteral("raporlar.stokraporlari.stokfazlasıürünlerlistesi"));
    r << PencereKaydet<TFStokRapor_AlisFaturaListesi>(QStringLiteral("TFStokRapor_AlisFaturaListesi"),
                                                      QStringLiteral("raporlar.stokraporlari.alışfaturalistesi"));
    r << PencereKaydet<TFStokRapor_TakaslarListesi>(QStringLiteral("TFStokRapor_TakaslarListesi"),
                                                    QStringLiteral("raporlar.stokraporlari.takaslarlistesi"));
    r << PencereKaydet<TFStokRapor_SeriSonDurumListesi>(QStringLiteral("TFStokRapor_SeriSonDurumListesi"),
                                                        QStringLiteral("raporlar.stokraporlari.serisondurumlistesi"));
    r << PencereKaydet<TFStokRapor_SeriHareketListesi>(QStringLiteral("TFStokRapor_SeriHareketListesi"),
                                                       QStringLiteral("raporlar.stokraporlari.serihareketlerilistesi"));
    r << PencereKaydet<TFEnvanterHazirlama>(QStringLiteral("TFEnvanterHazirlama"), QStringLiteral("raporlar.envanterhazırlama"));
    r << PencereKaydet<TFSayimKarsilastirma>(QStringLiteral("TFSayimKarsilastirma"));
    r << PencereKaydet<TFKareKodYazdirma>(QStringLiteral("TFKareKodYazdirma"));
    r << PencereKaydet<TFItsHareketRapor>(QStringLiteral("TFItsHareketRapor"));
    r << PencereKaydet<TFTakibiZorunluIlaclarListesi>(QStringLiteral("TFTakibiZorunluIlaclarListesi"),
                                                      QStringLiteral("raporlar.takibizorunluilaçlistesi"));
    r << PencereKaydet<TFFiyatBandrolBasimi>(QStringLiteral("TFFiyatBandrolBasimi"));
    r << PencereKaydet<TFAdresEtiketBasimi>(QStringLiteral("TFAdresEtiketBasimi"), QStringLiteral("raporlar.adresetiketbasımı"));
    r << PencereKaydet<TFStokAylik>(QStringLiteral("TFStokAylik"));
    r << PencereKaydet<TFStokHastalar>(QStringLiteral("TFStokHastalar"));
    r << PencereKaydet<TFStokDoktorlar>(QStringLiteral("TFStokDoktorlar"));
    r << PencereKaydet<TFStokAnaliz>(QStringLiteral("TFStokAnaliz"));
    r << PencereKaydet<TFKarekodKontrol>(QStringLiteral("TFKarekodKontrol"));
    r << PencereKaydet<TFUtsServisRaporlari>(QStringLiteral("TFUtsServisRaporlari"));
    return r;
}

// The four reminders run in a fixed order and do not depend on each other: a setting of zero or
// less, or a refused question, skips just that one. Each condition tests the setting first, so a
// reminder that is switched off costs no query and shows no dialog.
void HatirlatmaRaporlari(QWidget *aOwner)
{
    TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    // The periods come from the user's own settings, so with nobody active there is nothing to
    // remind about.
    if (!kullanici)
        return;
    // Midnight today, taken once, so that all the ranges below are counted from the same moment
    // even if a dialog stays open past midnight.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    // Expiring packs in stock, then among owed drugs, N months ahead.
    TSeriMiadService seriler;
    // The question appears only if the lookup finds something within the period. The end date
    // moves by calendar months, and Qt shortens it to the last day where needed: from 30 November,
    // 3 months lead to the last day of February.
    if (const int ay = kullanici->MiadHatirlat(); ay > 0 && seriler.IsMiadiDolacakUrunlerAy(ay, false)
        && Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Miadı dolacak olan ürünler var.\r\nKontrol etmek ister misiniz?")))
        TFRepoRaporFiltre::Execute<TFStokRapor_MiadiDolacakUrunlerListesi>(
            aOwner, {QStringLiteral("InitialBasTar"), bugun, QStringLiteral("InitialBitTar"), bugun.addMonths(ay)});
    // Has its own month setting, so its period can differ from the one above, and a user may be
    // asked both questions in turn. The same report class opens, and the extra InitialisBorcIlac
    // value is what sets it apart. The names in the list are plain strings, so a misspelt one
    // still compiles.
    if (const int ay = kullanici->BorcMiadHatirlat(); ay > 0 && seriler.IsMiadiDolacakUrunlerAy(ay, true)
        && Tools::ConfirmationDialog(
            QStringLiteral("Onay"), QStringLiteral("Borç İlaçta Miadı dolacak olan ürünler var.\r\nKontrol etmek ister misiniz?")))
        TFRepoRaporFiltre::Execute<TFStokRapor_MiadiDolacakUrunlerListesi>(
            aOwner, {QStringLiteral("InitialBasTar"), bugun, QStringLiteral("InitialBitTar"), bugun.addMonths(ay),
                     QStringLiteral("InitialisBorcIlac"), true});
    // No lookup comes first, so the question is asked whenever the setting is above zero, even if
    // the report turns out empty. The period is in days here: with 10, on the 25th of a 30-day
    // month, the range ends on the 5th of the next.
    if (const int gun = kullanici->RapIlacHatirlat(); gun > 0
        && Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Raporlu ilaçların bitim tarihini kontrol etmek istiyor musunuz?"), mbNo))
        TFRepoRaporFiltre::Execute<TFStokRapor_BitimSuresiDolacakListesi>(
            aOwner, {QStringLiteral("InitialBasTar"), bugun, QStringLiteral("InitialBitTar"), bugun.addDays(gun)});
    // This range looks back instead of ahead: with 30 it starts at midnight thirty days ago and
    // has today's midnight as its end value. As above, nothing is checked before asking.
    if (const int gun = kullanici->BorcIlacHatirlat(); gun > 0
        && Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                     QStringLiteral("Borç ilaç listesi getirilecek. Kontrol etmek istiyor musunuz?"), mbNo))
        TFRepoRaporFiltre::Execute<TFStokRapor_HareketListesi>(
            aOwner, {QStringLiteral("InitialBasTar"), bugun.addDays(-gun), QStringLiteral("InitialBitTar"), bugun});
}

} // namespace StokRaporPencereleri
