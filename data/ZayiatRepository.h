/*
 * Gives TZayiat the generic repository with its inherited constructors; the extern declarations
 * keep including files from instantiating those templates again.
 */
#pragma once

#include "data/Zayiat.h"
#include "data/RepositoryBase.h"

using IZayiatRepository = IRepositoryBase<TZayiat>;

class TZayiatRepository : public TRepositoryBase<TZayiat> {
public:
    using TRepositoryBase<TZayiat>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TZayiat>;
extern template class TRepositoryBase<TZayiat>;
