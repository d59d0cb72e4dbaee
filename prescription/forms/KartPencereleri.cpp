#include "prescription/forms/KartPencereleri.h"

#include "prescription/forms/FDoktor.h"
#include "prescription/forms/FHasta.h"
#include "prescription/forms/FHastaAileFertleri.h"
#include "prescription/forms/FKurum.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/WindowRegistry.h"

namespace {

const QStringList &siniflar()
{
    static const QStringList list{QStringLiteral("TFDoktor"), QStringLiteral("TFKurum"), QStringLiteral("TFHasta"),
                                  QStringLiteral("TFHastaAileFertleri")};
    return list;
}

} // namespace

void TKartPencereleri::Register()
{
    PencereKaydet<TFDoktor>(QStringLiteral("TFDoktor"), QStringLiteral("tanımlar.doktortanımları"));
    PencereKaydet<TFKurum>(QStringLiteral("TFKurum"), QStringLiteral("tanımlar.kurumtanımları"));
    PencereKaydet<TFHasta>(QStringLiteral("TFHasta"), QStringLiteral("tanımlar.hastatanımları"));
    PencereKaydet<TFHastaAileFertleri>(QStringLiteral("TFHastaAileFertleri"),
                                                     QStringLiteral("tanımlar.hastatanımları"));
}

void TKartPencereleri::Unregister()
{
    for (const QString &name : siniflar())
        TWindowRegistry::Instance().Unregister(name);
}
