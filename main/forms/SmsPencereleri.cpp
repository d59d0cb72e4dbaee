#include "main/forms/SmsPencereleri.h"

#include "main/forms/FGenelMesajGonderimi.h"
#include "main/forms/FSmsSifre.h"
#include "main/forms/FSmsTanim.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kBolum = QStringLiteral("hizmetler.smsgönderme");

template <class TForm>
void Kaydet(const QString &aClassName, const QString &aBolum)
{
    TWindowRegistry::Instance().Register(
        aClassName,
        [](QWidget *aOwner, const TFormParameters &aParameters) {
            auto form = std::make_unique<TForm>(aOwner);
            TFRepoForm::SetFormParameters(form.get(), aParameters);
            return std::unique_ptr<QWidget>(std::move(form));
        },
        aBolum);
}

} // namespace

void SmsPencereleri::Register()
{
    Kaydet<TFSmsTanim>(QStringLiteral("TFSmsTanim"), kBolum);
    Kaydet<TFSmsSifre>(QStringLiteral("TFSmsSifre"), QString());
    Kaydet<TFGenelMesajGonderimi>(QStringLiteral("TFGenelMesajGonderimi"), kBolum);
}

void SmsPencereleri::Unregister()
{
    for (const char *ad : {"TFSmsTanim", "TFSmsSifre", "TFGenelMesajGonderimi"})
        TWindowRegistry::Instance().Unregister(QString::fromLatin1(ad));
}
