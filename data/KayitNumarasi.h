#pragma once

#include "data/EntityBase.h"

#include <QString>

// One record-number series. Its key is unique in the database too: two rows with one
// key would hand out the same numbers twice.
class TKayitNumarasi : public TEntityBase {
public:
    TKayitNumarasi() = default;
    TKayitNumarasi(const QString &aAnahtar, int aToplamUzunluk, const QString &aOnEk, int aSonNumara,
                   bool aSifirlaDoldur);

    static void Map(kalmora::orm::ClassMap<TKayitNumarasi> &m);

    int RowVersion() const { return FRowVersion; }
    QString Anahtar() const { return FAnahtar; }
    void SetAnahtar(const QString &aValue) { FAnahtar = aValue; }
    int ToplamUzunluk() const { return FToplamUzunluk; }
    void SetToplamUzunluk(int aValue) { FToplamUzunluk = aValue; }
    QString OnEk() const { return FOnEk; }
    void SetOnEk(const QString &aValue) { FOnEk = aValue; }
    int SonNumara() const { return FSonNumara; }
    void SetSonNumara(int aValue) { FSonNumara = aValue; }
    bool SifirlaDoldur() const { return FSifirlaDoldur; }
    void SetSifirlaDoldur(bool aValue) { FSifirlaDoldur = aValue; }

private:
    int FRowVersion = 0;
    QString FAnahtar;
    int FToplamUzunluk = 0;
    QString FOnEk;
    int FSonNumara = 0;
    bool FSifirlaDoldur = false;
};
