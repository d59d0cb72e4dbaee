#include "report/forms/RaporPencereleri.h"

#include "report/forms/FRaporOnizleme.h"

namespace RaporPencereleri {

void Register()
{
    PencereKaydet<TFRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
    TSeriBilgileriRaporu::SetRaporOnizleme(
        [](const QString &aBolum, const QString &aTasarimAdi, const QList<TRaporVeriSeti> &aVeriSetleri) {
            QStringList names;
            for (const TRaporVeriSeti &v : aVeriSetleri)
                names << v.Adi;
            TFRaporOnizleme::Execute(nullptr, aBolum, aTasarimAdi, aVeriSetleri, names);
        });
}

void Unregister()
{
    TSeriBilgileriRaporu::SetRaporOnizleme({});
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFRaporOnizleme"));
}

} // namespace RaporPencereleri
