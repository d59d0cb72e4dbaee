#pragma once

#include "common/ApplicationConsts.h"
#include "stock/FiyatDosyasi.h"

#include <functional>
#include <optional>

namespace kalmora::orm {
class ObjectManager;
}

// Which sale price each product contributes to the written price list.
enum class TFiyatDosyasiSecimi {
    IleriFiyatlariAyniOlanlar, // today's price, when the latest forward price is the same
    TumFiyatListesi,           // today's price
    IleriFiyat,                // the latest forward price
    TariheGore                 // the latest price of a period
};

struct TFiyatDosyasiSecenekleri {
    TFiyatDosyasiSecimi Secim = TFiyatDosyasiSecimi::IleriFiyatlariAyniOlanlar;
    QDate Baslangic; // the period of TariheGore, whole days
    QDate Bitis;
    TIEGMTipi Iegm = IEGMHepsi;
    QString UrunGrubu; // a group name; empty: every group
    std::optional<double> KdvOrani;
};

// The engine of the price-file writer: a price-list file from the
// pharmacy's own active products and dated sale prices.
class TFiyatDosyasiOlusturService {
public:
    explicit TFiyatDosyasiOlusturService(kalmora::orm::ObjectManager &aManager);

    // The records to write, by name; aIlerleme (total, position) after every product.
    QList<TFiyatDosyasiKaydi> Kayitlar(const TFiyatDosyasiSecenekleri &aSecenekler, const QDate &aBugun,
                                       const std::function<void(int, int)> &aIlerleme = {});
    // Writes "<today yyyy-MM-dd>_Fiyat.fiy" into aKlasor (made when missing)
    // and returns its path. Raises when the file cannot be written.
    QString Olustur(const TFiyatDosyasiSecenekleri &aSecenekler, const QString &aKlasor,
                    const std::function<void(int, int)> &aIlerleme = {});

private:
    kalmora::orm::ObjectManager &FManager;
};
