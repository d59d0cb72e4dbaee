/*
 * Prepares the statement query for a card and runs it through the shared card query helper; the
 * card's class and code decide the kind letter that is bound along with its two ids.
 */
#include "invoice/GetCariEkstresiService.h"

#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"

QString TGetCariEkstresiService::CariTipi(const TCariBase *aCari)
{
    // This test must stay ahead of the casts: a patient with id 57 and code "57" gets "C", not
    // "H".
    if (!aCari || aCari->Kod() == QString::number(aCari->Id()))
        return QStringLiteral("C");
    if (dynamic_cast<const THasta *>(aCari))
        return QStringLiteral("H");
    if (dynamic_cast<const TKurum *>(aCari))
        return QStringLiteral("K");
    if (dynamic_cast<const TDoktor *>(aCari))
        return QStringLiteral("D");
    return QStringLiteral("C");
}

TBrowseSorgu TGetCariEkstresiService::GetCariEkstresiSorgusu(const TCariBase *aCari)
{
    TBrowseSorgu s;
    s.Sql = QStringLiteral(
        "SELECT e.ID AS \"Id\", e.HAREKET_ID AS \"HareketId\", e.OLD_DATA AS \"OldData\", "
        "e.ISLEM_TARIHI AS \"IslemTarihi\", e.ACIKLAMA AS \"Aciklama\", e.FIS_TIPI AS \"FisTipi\", "
        "e.HAREKET_TIPI AS \"HareketTipi\", e.KAPALI AS \"Kapali\", e.BANKA_POS_NO AS \"BankaPosNo\", "
        "e.VADE_TARIHI AS \"VadeTarihi\", e.BORC AS \"Borc\", e.ALACAK AS \"Alacak\", "
        "e.BAKIYE AS \"Bakiye\" FROM dbo.GetCariEkstresi(?, ?, ?) e ORDER BY e.ID");
    // The values follow the order of the three placeholders. Without a card they are 0, 0 and "C".
    s.Params << (aCari ? aCari->Id() : 0) << (aCari ? aCari->FbId() : 0) << CariTipi(aCari);
    return s;
}

QList<kalmora::orm::ResultRow> TGetCariEkstresiService::GetCariEkstresiAsCursor(const TCariBase *aCari)
{
    return CariKartSorgu::Satirlar(FManager, GetCariEkstresiSorgusu(aCari));
}
