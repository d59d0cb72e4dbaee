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

    // The two confirmations of the tool; false when either is answered No.
    static bool Onaylandi();

    // The whole tool: the confirmations, the reset, the counts deleted and
    // "İşlem tamamlandı.". False when the user declined; an error reaches the
    // caller (products finished before it stay reset, the counts stay).
    // Empty lists mean every group or every prescription class.
    bool Calistir(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi);

    // The reset alone, in a worker thread on a connection of its own behind
    // the progress window (position " / " total). Returns the number of
    // products that got lines.
    int Sifirla(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi);

    // The reset on a given connection (the worker's). aBaslangic is the
    // run's start: the day of the quick entry and the date of the prices.
    static int Sifirla(kalmora::orm::ObjectManager &aManager, const QList<int> &aUrunGrubu,
                       const QList<int> &aReceteTipi, const QDateTime &aBaslangic, IProgress &aProgress);

    static QString Aciklama() { return QStringLiteral("Stok Sıfırlama"); }

private:
    QString FConnectionString;
};
