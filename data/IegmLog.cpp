#include "data/IegmLog.h"

void TIegmLog::Map(kalmora::orm::ClassMap<TIegmLog> &m)
{
    m.Base<TEntityBase>();
    ORM_FIELD(m, FTarih);
    ORM_FIELD(m, FBarkod1);
    ORM_FIELD(m, FBarkod2);
    ORM_FIELD(m, FBarkod3);
    ORM_FIELD(m, FBarkod4);
    ORM_FIELD(m, FBarkod5);
    ORM_FIELD(m, FBarkod6);
    ORM_FIELD(m, FBarkod7);
    ORM_FIELD(m, FBarkod8);
    ORM_FIELD(m, FBarkod9);
    ORM_FIELD(m, FBarkod10);
    ORM_FIELD(m, FUrunAdi);
    ORM_FIELD(m, FIcAdedi);
    ORM_FIELD(m, FMuadilGrupNo);
    ORM_FIELD(m, FAtcKod);
    ORM_FIELD(m, FAtcAciklama);
    ORM_FIELD(m, FIthal);
    ORM_FIELD(m, FFirmaKod);
    ORM_FIELD(m, FFirmaAdi);
    ORM_FIELD(m, FUrunGrubu);
    ORM_FIELD(m, FReceteTipi);
    ORM_FIELD(m, FKdvOrani);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FKamuIndirim);
    ORM_FIELD(m, FKurumKodu);
    ORM_FIELD(m, FIegm);
    ORM_FIELD(m, FHataKodu);
    ORM_FIELD(m, FHataAciklama);
}
