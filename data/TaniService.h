#pragma once

#include "data/TaniRepository.h"
#include "data/GrupServiceBase.h"

// The diagnosis list. Diagnoses may share a code or a text, and may lack
// either (the group list's skip rule, GrupServiceBase.h).
class TTaniService : public TGrupServiceBase<TTani, TTaniRepository> {
public:
    using TGrupServiceBase<TTani, TTaniRepository>::TGrupServiceBase;

    // The first diagnosis (by id) with the code, nullptr for none; a list
    // that holds the code twice still answers.
    TTani *GetByKod(const QString &aKod) override;
    // The first diagnosis (by id) with the text, nullptr for none.
    TTani *GetByAdi(const QString &aAdi);
};

// The generic part, compiled once in data/TaniService.cpp.
extern template class IServiceBase<TTani>;
extern template class TServiceBase<TTani, TTaniRepository>;
