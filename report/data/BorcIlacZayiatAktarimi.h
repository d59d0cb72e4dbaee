#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kalmora::orm {
class ObjectManager;
}

// A listed expiring pack held for a patient in an owed-drug document.
struct TMiadiDolanPaket {
    int SeriMiadId = 0;
    int StokId = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    double Fiyat = 0;
};

// Takes expiring packs back from their owed-drug documents into the day's
// wastage document ("Zayiat / Miadı Dolan Stok Çıkışı"). Everything runs in
// one transaction of the manager's connection: a pack leaves its owed-drug
// document only together with its wastage line, and a failure anywhere
// leaves every document as it was. Packs that are not (any more) held as an
// owed drug, or whose product is gone, are left alone.
namespace BorcIlacZayiatAktarimi {

// The number of wastage lines written (0: nothing changed).
int Aktar(kalmora::orm::ObjectManager &aManager, const QList<TMiadiDolanPaket> &aPaketler, const QDateTime &aBugun);

} // namespace BorcIlacZayiatAktarimi
