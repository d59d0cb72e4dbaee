#pragma once

#include "data/EntityBase.h"

#include <QString>

class TCari;

// Branch of a current account (a wholesaler's depot), told apart by its GLN.
class TCariSube : public TEntityBase {
public:
    TCariSube() = default;
    TCariSube(TCari *aCari, const QString &aAdi, const QString &aGLN);

    static void Map(kalmora::orm::ClassMap<TCariSube> &m);

    int RowVersion() const { return FRowVersion; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    QString GLN() const { return FGLN; }
    void SetGLN(const QString &aValue) { FGLN = aValue; }
    TCari *Cari() const;
    void SetCari(TCari *aValue);

private:
    int FRowVersion = 0;
    QString FAdi;
    QString FGLN;
    kalmora::orm::Lazy<TCari> FCari;
};
