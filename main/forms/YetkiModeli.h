#pragma once

#include "ui/GridModel.h"

#include <QString>

// The rights grid shared by the role and user windows: column 0 id, 1 the
// parent's id, 2 the code, 4 granted.
namespace YetkiModeli {

inline int SatirOf(const kalmora::ui::TGridModel &aModel, const QString &aKod)
{
    for (int row = 0; row < aModel.rowCount(); ++row)
        if (aModel.Value(row, 2).toString() == aKod)
            return row;
    return -1;
}

inline void Ayarla(kalmora::ui::TGridModel &aModel, int aRow, bool aYetkili)
{
    if (aRow < 0 || aModel.Value(aRow, 4).toBool() == aYetkili)
        return;
    aModel.ToggleCheck(aRow, 4);
}

} // namespace YetkiModeli
