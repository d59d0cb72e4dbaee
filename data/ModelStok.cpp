/*
 * Registers the product, price, code list, stock count, order and work list entities with the
 * ORM's Model. Most of the list is code lists, and these serve the customer, institution, patient
 * and doctor cards as well as the products. The cards themselves are registered by
 * RegisterModelCari, so neither function covers a card together with its groups alone.
 */
#include "data/EntityModel.h"

#include "data/GrupBase.h"
#include "data/SeriMiadYedek.h"
#include "data/Siparis.h"
#include "data/SiparisHareket.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokEndikasyon.h"
#include "data/StokEtken.h"
#include "data/StokFiyat.h"
#include "data/StokSayim.h"
#include "data/StokSayimSeriMiad.h"
#include "data/StokUrunGrubu.h"
#include "data/TempBorcIlac.h"
#include "data/TempSiparis.h"

void RegisterModelStok()
{
    using kalmora::orm::Model;
    // Products and prices
    Model::Register<TStok>();
    Model::Register<TStokUrunGrubu>();
    Model::Register<TStokDepartman>();
    Model::Register<TStokFiyat>();
    Model::Register<TStokEtken>();
    Model::Register<TStokEndikasyon>();
    // Code lists, all in GRUP
    Model::Register<TGrupBase>();
    Model::Register<TStokRaf>();
    Model::Register<TStokAtcKodu>();
    Model::Register<TStokIcBirim>();
    Model::Register<TStokEtkenMadde>();
    Model::Register<TStokEndikasyonMadde>();
    Model::Register<TStokFormulBirim>();
    Model::Register<TStokIcAdet>();
    Model::Register<TStokFarmasotikForm>();
    Model::Register<TStokFarmasotikSekil>();
    Model::Register<TStokFarmakolojikGrup>();
    Model::Register<TStokDoz>();
    Model::Register<TStokAzamiDoz>();
    Model::Register<TStokKullanimSekli>();
    Model::Register<TStokFirma>();
    Model::Register<TStokButceTalimati>();
    Model::Register<TStokPerakendeUyari>();
    Model::Register<TStokReceteUyari>();
    Model::Register<TStokOzelGrup1>();
    Model::Register<TStokOzelGrup2>();
    Model::Register<TStokOzelGrup3>();
    Model::Register<TUlke>();
    Model::Register<TSehir>();
    Model::Register<TIlce>();
    Model::Register<TSemt>();
    Model::Register<TMahalle>();
    // Custom groups of the cards come in threes, one class for each group, and each class needs
    // its own line: registering the first does not bring in the other two.
    Model::Register<TCariOzelGrup1>();
    Model::Register<TCariOzelGrup2>();
    Model::Register<TCariOzelGrup3>();
    // These are the same three classes whose repositories and services are instantiated in
    // data/KurumService.cpp.
    Model::Register<TKurumOzelGrup1>();
    Model::Register<TKurumOzelGrup2>();
    Model::Register<TKurumOzelGrup3>();
    Model::Register<THastaYakinlik>();
    Model::Register<THastaMemurUnite>();
    Model::Register<THastaOzelGrup1>();
    Model::Register<THastaOzelGrup2>();
    Model::Register<THastaOzelGrup3>();
    Model::Register<TDoktorBrans>();
    Model::Register<TDoktorSaglikKurulus>();
    Model::Register<TDoktorUnite>();
    Model::Register<TDoktorOzelGrup1>();
    Model::Register<TDoktorOzelGrup2>();
    Model::Register<TDoktorOzelGrup3>();
    // TTevziTip is not among these code lists; RegisterModelCari registers it.
    Model::Register<TTevziFirma>();
    Model::Register<TTani>();
    Model::Register<TCalintiRecete>();
    // Stock count, orders, work lists
    Model::Register<TStokSayim>();
    Model::Register<TStokSayimSeriMiad>();
    Model::Register<TSiparis>();
    Model::Register<TSiparisHareket>();
    Model::Register<TTempSiparis>();
    Model::Register<TTempBorcIlac>();
    // Its relatives TSeriMiad and TSeriMiadHareket are registered in RegisterModelStokFis.
    Model::Register<TSeriMiadYedek>();
}
