/*
 * Fills a distribution type from a full set of values and registers its fields with the mapper.
 */
#include "data/TevziTip.h"

TTevziTip::TTevziTip(int aTipID, const QString &aAdi, bool aIsSira, const QString &aSiraKimde,
                     const QString &aSiraIletisim, int aLimit, double aToplam)
{
    // The body assigns over the in-class defaults; FRowVersion is not a parameter and keeps its 0.
    FTipID = aTipID;
    FAdi = aAdi;
    FIsSira = aIsSira;
    FSiraKimde = aSiraKimde;
    FSiraIletisim = aSiraIletisim;
    FLimit = aLimit;
    FToplam = aToplam;
}

void TTevziTip::Map(kalmora::orm::ClassMap<TTevziTip> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FTipID);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FIsSira);
    ORM_FIELD(m, FSiraKimde);
    ORM_FIELD(m, FSiraIletisim);
    ORM_FIELD(m, FLimit);
    ORM_FIELD(m, FToplam);
}
