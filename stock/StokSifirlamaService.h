#pragma once

// The stock reset: the quantity on hand of the chosen products goes to zero
// and every serial still in stock goes out, as lines "Stok Sıfırlama" of the
// active user's quick stock entry of the day. Each product is one
// transaction: its balance and serials are read again under the locks that
// documents take, then its lines are written and committed, so a failure
// leaves every product either reset whole or untouched. The pharmacy's
// near-expiry parameter is never touched; the run's own service skips the
// warning. After a successful run every pending stock count is deleted,
// since the counts no longer fit the stock.

#include <QDateTime>
#include <QList>
#include <QString>

class IProgress;

namespace kalmora::orm {
class Connection;
class ObjectManager;
} // namespace kalmora::orm

class TStokSifirlamaService {
public:
    // The program's database.
    TStokSifirlamaService();
    // The database of aConnectionString (TConnectionConfiguration::GetConnectionString).
    explicit TStokSifirlamaService(const QString &aConnectionString);

    // The two confirmations of the tool, the first naming how many products
    // it will change; false when either is answered No.
    static bool Onaylandi(int aUrunSayisi);
    // How many of the chosen products have stock or serials to reset.
    int UrunSayisi(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi);

    // The whole tool: the confirmations (none when there is nothing to reset:
    // a warning), the reset, the counts deleted and "İşlem tamamlandı.".
    // Stopped from the progress window, the products reset so far stay reset,
    // the counts stay and the user is told how many went. False when the
    // user declined; an error reaches the caller (products finished before
    // it stay reset, the counts stay).
    // Empty lists mean every group or every prescription class.
    bool Calistir(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi);

    // The reset alone, in a worker thread on a connection of its own behind
    // the progress window (position " / " total; its stop button ends the
    // run after the product at hand). Returns the number of products that
    // got lines; *aDurduruldu tells whether it was stopped.
    int Sifirla(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi, bool *aDurduruldu = nullptr);

    // The reset on a given connection (the worker's). aBaslangic is the
    // run's start: the day of the quick entry and the date of the prices.
    static int Sifirla(kalmora::orm::ObjectManager &aManager, const QList<int> &aUrunGrubu,
                       const QList<int> &aReceteTipi, const QDateTime &aBaslangic, IProgress &aProgress,
                       bool *aDurduruldu = nullptr);

    static QString Aciklama() { return QStringLiteral("Stok Sıfırlama"); }

private:
    QString FConnectionString;
};
