/*
 * Compiles the repository interface and base templates for the common stock document and its seven
 * kinds in one place. Each explicit instantiation generates the template's members here, and code
 * that sees a matching extern declaration, such as those for TStokFis, depends on them at link
 * time. Another document kind handled this way needs its own pair of lines.
 */
#include "data/BorcIlacRepository.h"
#include "data/FaturaRepository.h"
#include "data/HizliStokGirisiRepository.h"
#include "data/ReceteRepository.h"
#include "data/SatisIadeRepository.h"
#include "data/StokFisRepository.h"
#include "data/TakasRepository.h"
#include "data/ZayiatRepository.h"

// The generic repositories of the group, compiled once here.
template class IRepositoryBase<TBorcIlac>;
template class TRepositoryBase<TBorcIlac>;
template class IRepositoryBase<TFatura>;
template class TRepositoryBase<TFatura>;
template class IRepositoryBase<THizliStokGirisi>;
template class TRepositoryBase<THizliStokGirisi>;
template class IRepositoryBase<TRecete>;
template class TRepositoryBase<TRecete>;
template class IRepositoryBase<TSatisIade>;
template class TRepositoryBase<TSatisIade>;
template class IRepositoryBase<TStokFis>;
template class TRepositoryBase<TStokFis>;
template class IRepositoryBase<TTakas>;
template class TRepositoryBase<TTakas>;
template class IRepositoryBase<TZayiat>;
template class TRepositoryBase<TZayiat>;
