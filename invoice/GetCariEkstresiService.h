#pragma once

#include "platform/orm/ObjectManager.h"
#include "prescription/CariKartSorgu.h"

class TCariBase;

// The account statement of a card (any kind) over the database function
// dbo.GetCariEkstresi: its ledger rows, with the earlier program's rows of
// the card when it came from there; newest first. Columns Id, HareketId,
// OldData, IslemTarihi, Aciklama, FisTipi, HareketTipi, Kapali, BankaPosNo,
// VadeTarihi, Borc, Alacak, Bakiye (a row's debit minus credit).
class TGetCariEkstresiService {
public:
    explicit TGetCariEkstresiService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

    // The one-letter kind the function looks the earlier program's card up
    // by: "C" for an account and for a card whose code is its id's text,
    // else "H", "K" or "D".
    static QString CariTipi(const TCariBase *aCari);
    // The statement and its bound values; a card nobody has yet lists nothing.
    static TBrowseSorgu GetCariEkstresiSorgusu(const TCariBase *aCari);
    QList<kalmora::orm::ResultRow> GetCariEkstresiAsCursor(const TCariBase *aCari);
    kalmora::orm::Connection &GetConnection() const { return FManager.GetConnection(); }

private:
    kalmora::orm::ObjectManager &FManager;
};
