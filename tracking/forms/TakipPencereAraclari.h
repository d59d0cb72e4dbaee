#pragma once

#include "common/ApplicationConsts.h"

#include <QStringList>
#include <functional>

class QLabel;
class QWidget;
namespace kalmora::ui {
class TGridModel;
}

// Small pieces the tracking windows share.
namespace TakipPencereAraclari {

// A user's action: what it raises is shown (a stop silently).
void KullaniciIslemi(const std::function<void()> &aIslem);

// The "ITS Bildirim" wait panel: its bold title, aMetin (the pass under
// way) and "Lütfen bekleyiniz ..."; hidden until a run shows it.
void BeklemePaneliKur(QWidget *aPanel, QLabel *aMetin);

// Read-only columns of the fields with their captions (a missing caption:
// the field's name); the first aGorunen shown.
void SaltOkunurSutunlar(kalmora::ui::TGridModel &aModel, const QStringList &aAlanlar, const QStringList &aBasliklar,
                        int aGorunen);

// A movement's document opened at its line.
void HareketinFisiniGoster(QWidget *aOwner, TStokFisTipi aFisTipi, int aStokFisId, int aStokHarId);

} // namespace TakipPencereAraclari
