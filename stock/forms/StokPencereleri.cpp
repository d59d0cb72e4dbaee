#include "stock/forms/StokPencereleri.h"

#include "stock/StokTanimla.h"
#include "stock/forms/FFiyatDegistir.h"
#include "stock/forms/FFiyatDosyasiOlustur.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/forms/FKdvDegisim.h"
#include "stock/forms/FStok.h"
#include "stock/forms/FStokAlisFiyat.h"
#include "stock/forms/FStokBirlestirme.h"
#include "stock/forms/FStokDevir.h"
#include "stock/forms/FStokEkstresi.h"
#include "stock/forms/FStokEtkenMadde.h"
#include "stock/forms/FStokMinMaxDegerAta.h"
#include "stock/forms/FStokMuadil.h"
#include "stock/forms/FStokSatisFiyat.h"
#include "stock/forms/FUrunResimleriniIndir.h"
#include "stock/forms/FiegmGuncelle.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"


namespace {

const QStringList &siniflar()
{
    static const QStringList list{
        QStringLiteral("TFStok"),
        QStringLiteral("TFStokDevir"),
        QStringLiteral("TFKdvDegisim"),
        QStringLiteral("TFFiyatDosyasiOlustur"),
        QStringLiteral("TFiegmGuncelle"),
        QStringLiteral("TFUrunResimleriniIndir"),
        QStringLiteral("TFStokEkstresi"),
        QStringLiteral("TFStokSatisFiyat"),
        QStringLiteral("TFStokAlisFiyat"),
        QStringLiteral("TFFiyatGor"),
        QStringLiteral("TFFiyatDegistir"),
        QStringLiteral("TFStokMuadil"),
        QStringLiteral("TFStokEtkenMadde"),
        QStringLiteral("TFStokEndikasyon"),
        QStringLiteral("TFStokBirlestirme"),
        QStringLiteral("TFStokMinMaxDegerAta"),
    };
    return list;
}

} // namespace

// Not registered yet, so that their menu items and buttons stay disabled:
// the usage labels (TFUrunTarif) and the drug-information suggestions
// (TFVademecumStokOneri) wait for the drug-information client, the product
// campaign SMS list (TFUrunKampanyaBilgileri) for the report engine.

void TStokPencereleri::Register()
{
    PencereKaydet<TFStok>(QStringLiteral("TFStok"), UrunTanimlari());
    PencereKaydet<TFStokDevir>(QStringLiteral("TFStokDevir"), UrunTanimlari());
    // The price tools of the service menu are the super user's: no section right of their own.
    PencereKaydet<TFKdvDegisim>(QStringLiteral("TFKdvDegisim"), {});
    PencereKaydet<TFFiyatDosyasiOlustur>(QStringLiteral("TFFiyatDosyasiOlustur"), {});
    PencereKaydet<TFiegmGuncelle>(QStringLiteral("TFiegmGuncelle"), {});
    PencereKaydet<TFUrunResimleriniIndir>(QStringLiteral("TFUrunResimleriniIndir"), {});
    PencereKaydet<TFStokEkstresi>(QStringLiteral("TFStokEkstresi"), UrunTanimlari());
    PencereKaydet<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği"));
    PencereKaydet<TFStokAlisFiyat>(QStringLiteral("TFStokAlisFiyat"), QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği"));
    PencereKaydet<TFFiyatGor>(QStringLiteral("TFFiyatGor"), TFFiyatGor::Bolum());
    PencereKaydet<TFFiyatDegistir>(QStringLiteral("TFFiyatDegistir"), TFFiyatDegistir::Bolum());
    PencereKaydet<TFStokMuadil>(QStringLiteral("TFStokMuadil"), UrunTanimlari());
    PencereKaydet<TFStokEtkenMadde>(QStringLiteral("TFStokEtkenMadde"), UrunTanimlari());
    PencereKaydet<TFStokEndikasyon>(QStringLiteral("TFStokEndikasyon"), UrunTanimlari());
    PencereKaydet<TFStokBirlestirme>(QStringLiteral("TFStokBirlestirme"), UrunTanimlari());
    PencereKaydet<TFStokMinMaxDegerAta>(QStringLiteral("TFStokMinMaxDegerAta"), UrunTanimlari());
    StokTanimlama::SetStokTanimla(&TFStok::StokTanimla);
}

void TStokPencereleri::Unregister()
{
    StokTanimlama::SetStokTanimla({});
    for (const QString &name : siniflar())
        TWindowRegistry::Instance().Unregister(name);
}
