#include "data/GrupServiceBase.h"

#include "data/GrupBase.h"

#include <QHash>

using kalmora::orm::ClassMapping;
using kalmora::orm::Model;

namespace {

QHash<const ClassMapping *, QStringList> GrupDenetimDisiTablosu()
{
    QHash<const ClassMapping *, QStringList> t;
    const QStringList ikisi{QStringLiteral("Kod"), QStringLiteral("Aciklama")};
    const QStringList kodsuz{QStringLiteral("Kod")};
    // Districts and quarters come without a code; diagnoses may lack or repeat either.
    for (const ClassMapping *c : {Model::Class<TUlke>(), Model::Class<TSehir>(), Model::Class<TIlce>(),
                                  Model::Class<TSemt>(), Model::Class<TMahalle>(), Model::Class<TTani>()})
        t.insert(c, ikisi);
    // Known by the description: the code is optional and may repeat.
    for (const ClassMapping *c :
         {Model::Class<TDoktorBrans>(), Model::Class<TDoktorUnite>(), Model::Class<TDoktorSaglikKurulus>(),
          Model::Class<TKurumOzelGrup1>(), Model::Class<TKurumOzelGrup2>(), Model::Class<TKurumOzelGrup3>(),
          Model::Class<TTevziFirma>(), Model::Class<TCalintiRecete>(), Model::Class<TStokIcAdet>(),
          Model::Class<TStokFormulBirim>(), Model::Class<TStokFarmasotikForm>(), Model::Class<TStokFarmasotikSekil>(),
          Model::Class<TStokFarmakolojikGrup>(), Model::Class<TStokDoz>(), Model::Class<TStokAzamiDoz>(),
          Model::Class<TStokKullanimSekli>(), Model::Class<TStokPerakendeUyari>(), Model::Class<TStokReceteUyari>(),
          Model::Class<TStokFirma>(), Model::Class<TStokRaf>(), Model::Class<TStokIcBirim>(),
          Model::Class<TStokButceTalimati>(), Model::Class<TStokOzelGrup1>(), Model::Class<TStokOzelGrup2>(),
          Model::Class<TStokOzelGrup3>(), Model::Class<TStokEtkenMadde>(), Model::Class<TStokEndikasyonMadde>()})
        t.insert(c, kodsuz);
    // The ATC list is keyed by its code.
    t.insert(Model::Class<TStokAtcKodu>(), QStringList{QStringLiteral("Aciklama")});
    return t;
}

} // namespace

QStringList GrupDenetimDisiAlanlar(const ClassMapping *aClass)
{
    static const QHash<const ClassMapping *, QStringList> tablo = GrupDenetimDisiTablosu();
    return tablo.value(aClass);
}

TFuncOfSkipValidate GrupDenetimAtlamaKurali(const ClassMapping *aClass)
{
    const QStringList alanlar = GrupDenetimDisiAlanlar(aClass);
    if (alanlar.isEmpty())
        return {};
    return [alanlar](const QString &aName) { return alanlar.contains(aName); };
}
