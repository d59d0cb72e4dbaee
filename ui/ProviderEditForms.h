#pragma once

#include "common/Hook.h"
#include "ui/FormResult.h"

#include <QString>

#include <functional>
#include <memory>

class TGrupBase;
class TStokDepartman;
class TStokUrunGrubu;
namespace kalmora::orm {
class ClassMapping;
}

// The selection dialogs that the combo providers open for "new or pick an
// entry". They live in the selection-window library above ui/, which
// installs them here (in the program's wiring); while one is not installed,
// the provider tells the user so and selects nothing.
//
// Each runs its dialog as a modal selector and returns the dialog's result
// (code and chosen ids). aNewObject, when given, is the entry the dialog
// offers to add as it opens; it stays the caller's.
class TProviderEditForms {
public:
    // TFGenericGrupSecim over the lookup-group class aClass, in selection mode.
    using TGenericGrupSecim = std::function<std::shared_ptr<TSelectionResult<int>>(
        const kalmora::orm::ClassMapping &aClass, TGrupBase *aNewObject, bool aUseKod, bool aUseAciklama)>;
    // TFStokUrunGrubuSecim (its result is -1000 when it carried a group's
    // changes over to the group's products).
    using TStokUrunGrubuSecim = std::function<std::shared_ptr<TSelectionResult<int>>(TStokUrunGrubu *aNewObject)>;
    // TFDepartmanSec in selection mode.
    using TDepartmanSec = std::function<std::shared_ptr<TSelectionResult<int>>(TStokDepartman *aNewObject)>;
    // TFKullaniciSec.
    using TKullaniciSec = std::function<std::shared_ptr<TSelectionResult<int>>()>;

    static inline THook<TGenericGrupSecim> GenericGrupSecimDialog;
    static inline THook<TStokUrunGrubuSecim> StokUrunGrubuSecimDialog;
    static inline THook<TDepartmanSec> DepartmanSecDialog;
    static inline THook<TKullaniciSec> KullaniciSecDialog;

    // Run the installed dialog; without one the user is told that the window
    // is missing and nullptr is returned.
    static std::shared_ptr<TSelectionResult<int>> GenericGrupSecim(const kalmora::orm::ClassMapping &aClass,
                                                                   TGrupBase *aNewObject, bool aUseKod,
                                                                   bool aUseAciklama);
    static std::shared_ptr<TSelectionResult<int>> StokUrunGrubuSecim(TStokUrunGrubu *aNewObject);
    static std::shared_ptr<TSelectionResult<int>> DepartmanSec(TStokDepartman *aNewObject);
    static std::shared_ptr<TSelectionResult<int>> KullaniciSec();

    // The id a combo selects after a dialog: the first chosen id when the
    // dialog's result is 1, the dialog's -1000 as it is, else -1.
    static int ResultId(const std::shared_ptr<TSelectionResult<int>> &aResult, bool aPassOnMinus1000 = false);
};
