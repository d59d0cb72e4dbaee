#pragma once

// The sale movements of the IMS sell-out files: outgoing lines of retail
// sales, prescriptions and swaps (types 2, 3, 7) of a range of days, and the
// earlier program's sale and swap exits of that range when its data was
// migrated, from the database function dbo.GetIMSStokHareketList.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace kalmora::orm {
class ObjectManager;
}

struct TIMSStokHareketDto {
    int Id = 0;
    int StokId = 0;
    QString Barkod1;
    QString UrunAdi;
    QDateTime IslemTarihi;
    int FisTipi = 0;
    double Fiyat = 0;
    double Miktar = 0;
    double KdvOrani = 0;
    int StokFisId = 0;
};

class TIMSStokHareketService {
public:
    explicit TIMSStokHareketService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

    // The rows of the days from the first to the last date (both included),
    // in the function's order. Raises when the query fails.
    std::vector<TIMSStokHareketDto> GetList(int basDay, int basMonth, int BasYear, int bitDay, int bitMonth,
                                            int BitYear);
    std::vector<TIMSStokHareketDto> GetList(const QDate &aBaslangic, const QDate &aBitis)
    {
        return GetList(aBaslangic.day(), aBaslangic.month(), aBaslangic.year(), aBitis.day(), aBitis.month(),
                       aBitis.year());
    }

private:
    kalmora::orm::ObjectManager &FManager;
};
