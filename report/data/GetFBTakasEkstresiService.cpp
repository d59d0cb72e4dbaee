#include "report/data/GetFBTakasEkstresiService.h"

#include "common/ToolsNumbers.h"

QList<TFBTakasEkstresiDO> TGetFBTakasEkstresiService::GetFBTakasEkstresi(int aFbCariId)
{
    TTakasService takas;
    return takas.GetFBTakasEkstresi(aFbCariId);
}

void TGetFBTakasEkstresiService::GetFBTakasDetay(int aFbCariId, double &aBorc, double &aAlacak, double &aBakiye,
                                                 QString &aBakiyeTipi)
{
    aBorc = aAlacak = aBakiye = 0;
    aBakiyeTipi.clear();
    FBTakasDetayi(GetFBTakasEkstresi(aFbCariId), aBorc, aAlacak, aBakiye, aBakiyeTipi);
}

void TGetFBTakasEkstresiService::FBTakasDetayi(const QList<TFBTakasEkstresiDO> &aSatirlar, double &aBorc,
                                               double &aAlacak, double &aBakiye, QString &aBakiyeTipi)
{
    const TFBTakasToplamlari t = TTakasService::FBTakasToplamlari(aSatirlar);
    aBorc = t.Borc;
    aAlacak = t.Alacak;
    Tools::SetBalanceAndBalanceType(t.Bakiye(), aBakiye, aBakiyeTipi);
}
