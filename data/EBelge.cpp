/*
 * Ties each field of the incoming document to the ORM, after the mapping inherited from the base
 * entity.
 */
#include "data/EBelge.h"

void TEBelge::Map(kalmora::orm::ClassMap<TEBelge> &m)
{
    m.Base<TEntityBase>();
    // The row version is registered apart from the ordinary fields; the class offers no setter for
    // it.
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FUUID);
    ORM_FIELD(m, FFaturaNo);
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FGondericiFirma);
    ORM_FIELD(m, FGondericiVKN);
    ORM_FIELD(m, FEFinansBelgeNo);
    // the inbox asks for documents after the highest one stored
    ORM_FIELD(m, FEFinansBelgeSiraNo);
    ORM_FIELD(m, FDurumKodu);
    ORM_FIELD(m, FDurumAciklama);
    ORM_FIELD(m, FSenaryo);
    ORM_FIELD(m, FFaturaTipi);
    ORM_FIELD(m, FToplamTutar);
}
