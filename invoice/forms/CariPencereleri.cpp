#include "invoice/forms/CariPencereleri.h"

#include "invoice/forms/FCari.h"
#include "ui/WindowRegistry.h"

void TCariPencereleri::Register()
{
    TWindowRegistry::Instance().Register(
        QStringLiteral("TFCari"),
        [](QWidget *aOwner, const TFormParameters &aParameters) {
            auto form = std::make_unique<TFCari>(aOwner);
            TFRepoForm::SetFormParameters(form.get(), aParameters);
            return std::unique_ptr<QWidget>(std::move(form));
        },
        QStringLiteral("tanımlar.caritanımları"));
}

void TCariPencereleri::Unregister()
{
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFCari"));
}
