#pragma once

#include "data/EFaturaDepoRepository.h"
#include "data/ServiceBase.h"

class TCari;
class TCariSube;

// One row of the wholesaler-account list.
struct TEFaturaDepoSatiri {
    int Id = 0;
    QString DepoAdi;
    QString HesapUnvani;
    QString SubeAdi;
    QString SubeGLNNo;
};

// The wholesaler accounts: which account and branch an e-invoice belongs to,
// found by the wholesaler name and GLN the invoice carries.
class TEFaturaDepoService : public TServiceBase<TEFaturaDepo, TEFaturaDepoRepository> {
public:
    using TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>::TServiceBase;

    // The row of the name bound to the branch of that GLN; else, when the
    // name is known under another GLN, a new row for the name and its
    // account bound to that GLN's branch (made when missing); none when no
    // row has the name or its account is gone.
    TEFaturaDepo *AktarDepoKontrol(const QString &aDepoAdi, const QString &aGln);
    // Id of the first row of the name (and, with aSubeEslestir, of a branch
    // with that GLN); -1 when none.
    int FindDepoSubeIDByName(const QString &aDepoAdi, const QString &aGln, bool aSubeEslestir);
    // A new row of the name for the account, bound to the branch of the GLN
    // (made on the account as "Depo-<n>" when no account has it). A GLN of
    // another account's branch is refused.
    TEFaturaDepo *SaveDepo(const QString &aDepoAdi, const QString &aGln, TCari *aCari);
    QList<TEFaturaDepoSatiri> GetBrowseList();
    // The account card's save: the row aId (a new one for 0) with its name,
    // account and branch (may be none); the account takes the branch's GLN
    // when it has none.
    TEFaturaDepo *KartKaydet(int aId, const QString &aDepoAdi, TCari *aCari, TCariSube *aSube);
    // The wholesalers' accounts, by title.
    QList<TCari *> DepoCarileri();

    TCari *FindCariById(int aId);
    TCari *FindCariByKod(const QString &aKod);
    TCariSube *FindCariSubeById(int aId);
    TCari *SearchCariByHesapUnvani(const QString &aHesapUnvani);
};

// The generic part, compiled once in data/EFaturaDepoService.cpp.
extern template class IServiceBase<TEFaturaDepo>;
extern template class TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>;
