#pragma once

#include <QObject>

// Enumerations shared by the whole program. Their ordinals are stored in the
// database and in parameter models: never insert, remove or reorder a value.
// They live in a meta-object namespace so that their identifiers are known at
// run time (record-number keys, property mapping), and are visible unqualified.
namespace ApplicationConsts {
Q_NAMESPACE

enum TStokFisTipi : int {
    sftHepsi, sftAlisFaturasi, sftPerakendeSatis, sftReceteliSatis, sftSatisIade,
    sftAlisIadeFaturasi, sftStokGiris, sftTakas, sftZayiat, sftBorcIlac, sftSayim,
    sftHizliStokGirisi, sftDevir
};
Q_ENUM_NS(TStokFisTipi)

enum TTakasTipi : int { ttHepsi, ttAcik, ttUzlasilmis };
Q_ENUM_NS(TTakasTipi)

} // namespace ApplicationConsts

using namespace ApplicationConsts;
