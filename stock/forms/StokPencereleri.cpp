#include "stock/forms/StokPencereleri.h"

#include "stock/forms/FFiyatDegistir.h"
#include "stock/forms/FFiyatDosyasiOlustur.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/forms/FKdvDegisim.h"
#include "stock/forms/FStokAlisFiyat.h"
#include "stock/forms/FStokBirlestirme.h"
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

template <class TForm>
void PencereKaydet(const QString &aClassName, const QString &aSectionCode)
{
    TWindowRegistry::Instance().Register(
        aClassName,
        [](QWidget *aOwner, const TFormParameters &aParameters) {
            auto form = std::make_unique<TForm>(aOwner);
            TFRepoForm::SetFormParameters(form.get(), aParameters);
            return std::unique_ptr<QWidget>(std::move(form));
        },
        aSectionCode);
}

} // namespace

namespace {

const QStringList &siniflar()
{
    static const QStringList list{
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

void TStokPencereleri::Register()
{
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
}

void TStokPencereleri::Unregister()
{
    for (const QString &name : siniflar())
        TWindowRegistry::Instance().Unregister(name);
}
