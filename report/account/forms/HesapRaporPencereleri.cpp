/*
 * Registers eight report windows under their class names and runs the payment reminder. Register
 * pairs each window class with a name and a right code and returns the collected registrations to
 * its caller. OdemeHatirlatma works apart from that list: it names its window class directly and
 * opens it with a preset period.
 */
#include "report/account/forms/HesapRaporPencereleri.h"

#include "report/account/forms/FCariRapor_GelenFaturalarListesi.h"
#include "report/account/forms/FCariRapor_HareketGormeyenlerListesi.h"
#include "report/account/forms/FCariRapor_HareketlerListesi.h"
#include "report/account/forms/FCariRapor_KesilenFaturalarListesi.h"
#include "report/account/forms/FCariRapor_SonDurumListesi.h"
#include "report/account/forms/FKarlilikVeTahsilatAnalizi.h"
#include "report/account/forms/FKasaRapor.h"
#include "report/account/forms/FKullaniciTakipRapor.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "ui/FRepoForm.h"

namespace HesapRaporPencereleri {

// The name string repeats the class name by hand, so renaming a class means changing both. The
// result is marked nodiscard, so the caller is expected to keep it.
THookRegistrations Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFCariRapor_SonDurumListesi>(QStringLiteral("TFCariRapor_SonDurumListesi"),
                                                    QStringLiteral("raporlar.cariraporları.carisondurumlistesi"));
    r << PencereKaydet<TFCariRapor_HareketGormeyenlerListesi>(
        QStringLiteral("TFCariRapor_HareketGormeyenlerListesi"),
        QStringLiteral("raporlar.cariraporları.hareketgörmeyencarilerlistesi"));
    r << PencereKaydet<TFCariRapor_HareketlerListesi>(QStringLiteral("TFCariRapor_HareketlerListesi"),
                                                      QStringLiteral("raporlar.cariraporları.carihareketlerlistesi"));
    r << PencereKaydet<TFCariRapor_GelenFaturalarListesi>(QStringLiteral("TFCariRapor_GelenFaturalarListesi"),
                                                          QStringLiteral("raporlar.cariraporları.gelenfaturalarlistesi"));
    r << PencereKaydet<TFCariRapor_KesilenFaturalarListesi>(
        QStringLiteral("TFCariRapor_KesilenFaturalarListesi"), QStringLiteral("raporlar.cariraporları.kesilenfaturalarlistesi"));
    r << PencereKaydet<TFKullaniciTakipRapor>(QStringLiteral("TFKullaniciTakipRapor"),
                                              QStringLiteral("raporlar.kullanıcıtakipraporu"));
    r << PencereKaydet<TFKasaRapor>(QStringLiteral("TFKasaRapor"), QStringLiteral("raporlar.kasaraporu"));
    // The one code here under "analizler" instead of "raporlar".
    r << PencereKaydet<TFKarlilikVeTahsilatAnalizi>(QStringLiteral("TFKarlilikVeTahsilatAnalizi"),
                                                    QStringLiteral("analizler.cirokarlılıkvetahsilatanalizi"));
    return r;
}

// With no active user the day count is 0, which ends the method just as an unset reminder does.
void OdemeHatirlatma(QWidget *aOwner)
{
    const TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    const int gun = kullanici ? kullanici->OTHatirlat() : 0;
    // The order of the two tests matters: the question appears only when the day count is above
    // zero.
    if (gun <= 0
        || !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Ödeme ve/veya tahsilatlarınızı kontrol etmek istiyor musunuz?"), mbNo))
        return;
    // Midnight today, so both ends are whole days: with 7 days on 15 March the period runs from 8
    // March 00:00 to 22 March 00:00.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    // The list alternates name and value; each name must stay directly before its date.
    TFRepoRaporFiltre::Execute<TFCariRapor_HareketlerListesi>(
        aOwner, {QStringLiteral("InitialBasTar"), bugun.addDays(-gun), QStringLiteral("InitialBitTar"), bugun.addDays(gun)},
        fskModal);
}

} // namespace HesapRaporPencereleri
