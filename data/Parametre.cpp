/*
 * Builds a parameter row from its name and data, and maps its fields, row version and the index
 * that keeps names unique.
 */
#include "data/Parametre.h"

TParametre::TParametre(const QString &aParametreId, const QByteArray &aParametreData)
{
    FParametreId = aParametreId;
    FParametreData = aParametreData;
}

void TParametre::Map(kalmora::orm::ClassMap<TParametre> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FParametreId);
    ORM_FIELD(m, FParametreData).Column(QStringLiteral("PARAMETREDATA"));
    m.Index(QStringLiteral("UQ_PARAMETRE_PARAMETRE_ID"), QStringLiteral("PARAMETRE_ID"), true);
}
