/*
 * Registers the stock voucher entities, their movement rows and the invoice records tied to them
 * with the ORM's Model, as the third part of the model beside RegisterModelCari and
 * RegisterModelStok.
 */
#include "data/EntityModel.h"

#include "data/BorcIlac.h"
#include "data/CKBHareket.h"
#include "data/EvrakKapamaHareket.h"
#include "data/Fatura.h"
#include "data/FaturaOwnerIade.h"
#include "data/FaturaVade.h"
#include "data/HizliStokGirisi.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaHareket.h"
#include "data/SatisIade.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "data/Takas.h"
#include "data/Zayiat.h"

void RegisterModelStokFis()
{
    using kalmora::orm::Model;
    Model::Register<TStokFis>();
    Model::Register<TFatura>();
    Model::Register<TRecete>();
    Model::Register<TTakas>();
    Model::Register<TZayiat>();
    Model::Register<TSatisIade>();
    Model::Register<TBorcIlac>();
    Model::Register<THizliStokGirisi>();
    // Refers to products whose class, TStok, is registered in RegisterModelStok, so this part is
    // of little use without that one.
    Model::Register<TStokHareket>();
    Model::Register<TSeriMiad>();
    Model::Register<TSeriMiadHareket>();
    Model::Register<TCKBHareket>();
    Model::Register<TEvrakKapamaHareket>();
    Model::Register<TFaturaVade>();
    Model::Register<TFaturaOwnerIade>();
    Model::Register<TResmiFatura>();
    Model::Register<TResmiFaturaHareket>();
}
