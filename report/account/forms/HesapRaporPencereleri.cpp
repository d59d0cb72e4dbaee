#include "report/account/forms/HesapRaporPencereleri.h"

#include "report/account/forms/FCariRapor_GelenFaturalarListesi.h"
#include "report/account/forms/FCariRapor_HareketGormeyenlerListesi.h"
#include "report/account/forms/FCariRapor_HareketlerListesi.h"
#include "report/account/forms/FCariRapor_KesilenFaturalarListesi.h"
#include "report/account/forms/FCariRapor_SonDurumListesi.h"
#include "report/account/forms/FKullaniciTakipRapor.h"
#include "ui/FRepoForm.h"

namespace HesapRaporPencereleri {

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
    return r;
}

} // namespace HesapRaporPencereleri
