#pragma once

#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDBTreeList.h"

#include <QString>

#include <memory>

// The rights grid shared by the role and user windows: column 0 id, 1 the
// parent's id, 2 the code, 4 granted.
namespace YetkiModeli {

// Opens the model on the rights rows (Id, UstYetkiId, Kod, Adi, Yetkili)
// showing only the right's name, read-only, and its check box; returns the
// check column.
inline kalmora::ui::TGridColumn &Ac(kalmora::ui::TGridModel &aModel,
                                     std::unique_ptr<kalmora::ui::IGridRowSource> aSource)
{
    aModel.Open(std::move(aSource));
    aModel.LoadAll();
    for (int c : {0, 1, 2})
        aModel.Column(c).Visible = false;
    aModel.Column(3).Caption = QStringLiteral("Yetkiler");
    aModel.Column(3).ReadOnly = true;
    kalmora::ui::TGridColumn &check = aModel.Column(4);
    check.Caption = QString();
    check.Properties = kalmora::ui::CheckBoxProperties;
    return check;
}

// A right's code names its parent's ("kalmora.satışlar.x" under
// "kalmora.satışlar"): the tree holds the rows of a role before any of them
// is stored, as the preview of a chosen role.
inline QVariant UstKod(const QVariant &aKod)
{
    const QString kod = aKod.toString();
    const qsizetype dot = kod.lastIndexOf(u'.');
    return dot > 0 ? QVariant(kod.left(dot)) : QVariant();
}

// Shows the rights as a tree, the root's first level open.
inline void Bagla(kalmora::ui::TNorvik_cxDBTreeList &aTree, kalmora::ui::TGridModel &aModel)
{
    aTree.SetDataSource(&aModel, QStringLiteral("Kod"), UstKod);
    aTree.collapseAll();
    aTree.expand(aTree.model()->index(0, 0));
}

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
