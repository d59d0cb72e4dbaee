#pragma once

#include "data/EntityBase.h"

#include <QString>

class TCariBase;
class TCariSube;

// Maps a wholesaler name written in e-invoices to an account and branch; both come with the row.
class TEFaturaDepo : public TEntityBase {
public:
    TEFaturaDepo() = default;
    explicit TEFaturaDepo(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<TEFaturaDepo> &m);

    int RowVersion() const { return FRowVersion; }
    QString DepoAdi() const { return FDepoAdi; }
    void SetDepoAdi(const QString &aValue) { FDepoAdi = aValue; }
    TCariBase *Cari() const;
    void SetCari(TCariBase *aValue);
    TCariSube *Sube() const;
    void SetSube(TCariSube *aValue);

private:
    int FRowVersion = 0;
    QString FDepoAdi;
    kalmora::orm::Lazy<TCariBase> FCari;
    kalmora::orm::Lazy<TCariSube> FSube;
};
