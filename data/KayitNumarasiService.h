#pragma once

#include "data/KayitNumarasiRepository.h"
#include "data/ServiceBase.h"

#include <QHash>
#include <QString>

class TKayitNumarasiService : public TServiceBase<TKayitNumarasi, TKayitNumarasiRepository> {
public:
    using TServiceBase<TKayitNumarasi, TKayitNumarasiRepository>::TServiceBase;

    // The ids of the series rows this service has read, by key: advancing
    // one of them needs no look-up first.
    QHash<QString, int> &OkunanSeriler() { return FOkunanSeriler; }

private:
    QHash<QString, int> FOkunanSeriler;
};

// The generic part, compiled once in data/KayitNumarasiService.cpp.
extern template class IServiceBase<TKayitNumarasi>;
extern template class TServiceBase<TKayitNumarasi, TKayitNumarasiRepository>;
