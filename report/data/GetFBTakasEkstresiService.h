#pragma once

#include "stock/TakasService.h"

#include <QList>
#include <QString>

// The earlier program's unsettled swaps with one pharmacy (by that
// program's account id): the statement rows and their balance.
class TGetFBTakasEkstresiService {
public:
    QList<TFBTakasEkstresiDO> GetFBTakasEkstresi(int aFbCariId);
    // Given goods (out) owed to us, received ones (in) owed by us; the
    // balance and its kind ("Borç", "Alacak", "Kapalı") of their difference.
    void GetFBTakasDetay(int aFbCariId, double &aBorc, double &aAlacak, double &aBakiye, QString &aBakiyeTipi);
    // The same over rows at hand.
    static void FBTakasDetayi(const QList<TFBTakasEkstresiDO> &aSatirlar, double &aBorc, double &aAlacak,
                              double &aBakiye, QString &aBakiyeTipi);
};
