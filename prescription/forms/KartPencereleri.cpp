#include "prescription/forms/KartPencereleri.h"

#include "prescription/forms/FDoktor.h"
#include "prescription/forms/FHasta.h"
#include "prescription/forms/FKurum.h"
#include "ui/WindowRegistry.h"

namespace {

template <class TForm>
void kaydet(const QString &aClassName, const QString &aSectionCode)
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
    static const QStringList list{QStringLiteral("TFDoktor"), QStringLiteral("TFKurum"), QStringLiteral("TFHasta")};
    return list;
}

} // namespace

void TKartPencereleri::Register()
{
    kaydet<TFDoktor>(QStringLiteral("TFDoktor"), QStringLiteral("tanımlar.doktortanımları"));
    kaydet<TFKurum>(QStringLiteral("TFKurum"), QStringLiteral("tanımlar.kurumtanımları"));
    kaydet<TFHasta>(QStringLiteral("TFHasta"), QStringLiteral("tanımlar.hastatanımları"));
}

void TKartPencereleri::Unregister()
{
    for (const QString &name : siniflar())
        TWindowRegistry::Instance().Unregister(name);
}
