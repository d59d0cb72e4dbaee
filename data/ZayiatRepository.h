#pragma once

#include "data/Zayiat.h"
#include "data/RepositoryBase.h"

using IZayiatRepository = IRepositoryBase<TZayiat>;

class TZayiatRepository : public TRepositoryBase<TZayiat> {
public:
    using TRepositoryBase<TZayiat>::TRepositoryBase;
};
