/*
 * Collects two registrations into one returned object: the window class under its name, and a
 * lambda that hands a lower layer's design name and data sets to the preview.
 */
#include "report/forms/RaporPencereleri.h"

#include "report/forms/FRaporOnizleme.h"

namespace RaporPencereleri {

THookRegistrations Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
    r << TSeriBilgileriRaporu::RaporOnizleme.Install(
        [](const QString &aBolum, const QString &aTasarimAdi, const QList<TRaporVeriSeti> &aVeriSetleri) {
            // Built in the order of aVeriSetleri, so name i belongs to data set i.
            QStringList names;
            for (const TRaporVeriSeti &v : aVeriSetleri)
                names << v.Adi;
            TFRaporOnizleme::Execute(nullptr, aBolum, aTasarimAdi, aVeriSetleri, names);
        });
    return r;
}

} // namespace RaporPencereleri
