#pragma once

#include <functional>

class QGridLayout;
class QObject;
class QWidget;
class TCariBase;
class TFRepoEntityForm;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;

namespace kalmora::orm {
class ObjectManager;
}

// What the lists of a product's movements and prices share: the period and
// wholesaler filters (its statement, its purchases) and a tool bar without
// the record buttons.
namespace TarihCariFiltresi {

struct TKontroller {
    TNorvik_cxDateEdit *BasTarih = nullptr;
    TNorvik_cxDateEdit *BitTarih = nullptr;
    TNorvik_cxSearchButtonEdit *Cari = nullptr;
};

// "Tarih Aralığı" (dedBasTarih, dedBitTarih) and "Cari Ünvanı" (sbeCari) on
// the first row of aLayout; the account column stretches.
TKontroller Olustur(QWidget *aParent, QGridLayout *aLayout);

// This year's first day to today, the wholesalers in the account edit (on
// aManager), and
// aDegisti after a date is left, an account chosen or the account text
// emptied. Called once the window is shown, so setting the dates reloads
// nothing.
void Baslat(const TKontroller &aKontroller, kalmora::orm::ObjectManager &aManager, QObject *aContext,
            const std::function<void()> &aDegisti);

// The chosen account; nullptr for all (an empty text).
TCariBase *SeciliCari(const TNorvik_cxSearchButtonEdit *aCari);

// Hides the tool bar's record buttons (new, delete, save, cancel, select):
// these windows show their rows, or edit them in the grid alone.
void DuzenlemeDugmeleriniGizle(TFRepoEntityForm *aForm);

} // namespace TarihCariFiltresi
