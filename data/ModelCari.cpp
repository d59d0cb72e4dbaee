/*
 * Registers the entity classes of the cards, users, rights, parameters, messaging, e-documents,
 * logs and report designs with the ORM's Model. RegisterModelStok and RegisterModelStokFis do the
 * same for the product and stock movement classes, so the full set takes all three functions.
 */
#include "data/EntityModel.h"

#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/CariSube.h"
#include "data/DBLog.h"
#include "data/Doktor.h"
#include "data/Doviz.h"
#include "data/EBelge.h"
#include "data/EFatura.h"
#include "data/EFaturaDepo.h"
#include "data/Hasta.h"
#include "data/IegmLog.h"
#include "data/KayitNumarasi.h"
#include "data/Kullanici.h"
#include "data/Kurum.h"
#include "data/Parametre.h"
#include "data/Rol.h"
#include "data/SharingApps.h"
#include "data/RaporTasarim.h"
#include "data/SharingHeartbeat.h"
#include "data/SharingItems.h"
#include "data/Sms.h"
#include "data/SmsReport.h"
#include "data/TansiyonTakip.h"
#include "data/TevziTip.h"
#include "data/UserLog.h"
#include "data/YetkiBase.h"

// The list is fixed at compile time: a new entity of this group needs its header included above
// and a Register line here.
void RegisterModelCari()
{
    using kalmora::orm::Model;
    // Cards
    Model::Register<TCariBase>();
    Model::Register<TCari>();
    Model::Register<TCariSube>();
    // Only the card itself; its custom groups TKurumOzelGrup1 to 3 are registered in
    // RegisterModelStok with the other code lists.
    Model::Register<TKurum>();
    Model::Register<THasta>();
    Model::Register<TDoktor>();
    // Users, rights, parameters, record numbers
    Model::Register<TRol>();
    Model::Register<TKullanici>();
    Model::Register<TYetkiBase>();
    Model::Register<TKullaniciYetki>();
    Model::Register<TRolYetki>();
    // Its columns and its unique index are described in TParametre::Map.
    Model::Register<TParametre>();
    Model::Register<TKayitNumarasi>();
    // Messaging, sharing, e-documents, rates, logs
    Model::Register<TSms>();
    Model::Register<TSmsReport>();
    Model::Register<TSharingApps>();
    Model::Register<TSharingItems>();
    Model::Register<TSharingHeartbeat>();
    Model::Register<TEBelge>();
    Model::Register<TEFatura>();
    Model::Register<TEFaturaDepo>();
    Model::Register<TDoviz>();
    Model::Register<TTevziTip>();
    Model::Register<TTansiyonTakip>();
    Model::Register<TUserLog>();
    Model::Register<TDBLog>();
    // Report designs
    Model::Register<TRaporTasarim>();
    Model::Register<TIegmLog>();
}
