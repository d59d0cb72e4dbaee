#include "stock/forms/StokPencereleri.h"

#include "stock/forms/FFiyatDosyasiOlustur.h"
#include "stock/forms/FKdvDegisim.h"
#include "stock/forms/FUrunResimleriniIndir.h"
#include "stock/forms/FiegmGuncelle.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

namespace {

template <class TForm>
void kaydet(const QString &aClassName, const QString &aSectionCode = {})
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

const QStringList &siniflar()
{
    static const QStringList list{QStringLiteral("TFKdvDegisim"), QStringLiteral("TFFiyatDosyasiOlustur"),
                                  QStringLiteral("TFiegmGuncelle"), QStringLiteral("TFUrunResimleriniIndir")};
    return list;
}

} // namespace

void TStokPencereleri::Register()
{
    // The price tools of the service menu are the super user's: no section right of their own.
    kaydet<TFKdvDegisim>(QStringLiteral("TFKdvDegisim"));
    kaydet<TFFiyatDosyasiOlustur>(QStringLiteral("TFFiyatDosyasiOlustur"));
    kaydet<TFiegmGuncelle>(QStringLiteral("TFiegmGuncelle"));
    kaydet<TFUrunResimleriniIndir>(QStringLiteral("TFUrunResimleriniIndir"));
}

void TStokPencereleri::Unregister()
{
    for (const QString &name : siniflar())
        TWindowRegistry::Instance().Unregister(name);
}
