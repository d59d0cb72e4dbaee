#pragma once

// After an institution's rates changed, its prescriptions not yet invoiced
// are recomputed with the new rates. The prescriptions belong to the
// prescription service, which registers the two steps here; until it does,
// the institution card offers the recomputation but cannot run it.

#include "common/Hook.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class IReceteOranHesaplama {
public:
    struct TRecete {
        int Id = 0;
        QString IslemNo; // the Medula transaction number, shown in the progress
    };
    virtual ~IReceteOranHesaplama() = default;
    // The institution's prescriptions not yet invoiced, taken on or after
    // aBasTarih (all of them for a null date).
    virtual QList<TRecete> FaturasizReceteler(int aKurumId, const QDateTime &aBasTarih) = 0;
    // Recomputes and stores one prescription (institution prices as they are).
    virtual void TekrarHesapla(int aReceteId) = 0;
};

namespace ReceteOranHesaplama {

// The choices of the recomputation dialog.
enum TSecim { sBuAyVeOncekiAy = 0, sHepsi = 1, sGuncelleme = 2 };

using TFactory = std::function<std::unique_ptr<IReceteOranHesaplama>()>;
// Installed by the prescription library; an empty function removes it.
inline THook<TFactory> Factory;
bool Var();

// The first prescription date a choice takes: the first day of the month
// before aBugun for sBuAyVeOncekiAy, none (null) for sHepsi.
QDateTime BaslangicTarihi(TSecim aSecim, const QDate &aBugun);

// Recomputes the institution's unbilled prescriptions of the choice behind
// the interaction's progress ("Recete IslemNo -> <number>"); the stop button
// ends after the current prescription. Returns how many were recomputed;
// sGuncelleme recomputes nothing. Raises when no recomputation is installed.
int Hesapla(int aKurumId, TSecim aSecim);

} // namespace ReceteOranHesaplama
