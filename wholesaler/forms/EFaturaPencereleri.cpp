/*
 * Registers the two import windows by class name and gives a grid one delegate per column that
 * asks a predicate, by row number, whether the cell's text is bold.
 */
#include "wholesaler/forms/EFaturaPencereleri.h"

#include "ui/EditPropertiesRegistry.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"
#include "wholesaler/forms/FEFaturaAktar.h"
#include "wholesaler/forms/FIadeXmlAktar.h"

namespace {

class TKalinDelegate : public kalmora::ui::TGridItemDelegate {
public:
    TKalinDelegate(std::function<bool(int)> aKalin, QObject *aParent)
        : kalmora::ui::TGridItemDelegate(aParent), FKalin(std::move(aKalin))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override
    {
        kalmora::ui::TGridItemDelegate::initStyleOption(aOption, aIndex);
        // Set after the base call, which takes the font from the model and would undo it. An empty
        // predicate leaves the row plain.
        aOption->font.setBold(FKalin && FKalin(aIndex.row()));
    }

private:
    std::function<bool(int)> FKalin;
};

} // namespace

void EFaturaPencere::KalinSatirlar(QWidget *aGrid, int aKolonSayisi, std::function<bool(int aSatir)> aKalin)
{
    auto *grid = qobject_cast<kalmora::ui::TNorvik_cxGrid *>(aGrid);
    if (!grid)
        return;
    for (int c = 0; c < aKolonSayisi; ++c) {
        // The view does not own its delegates, so old ones would pile up with each list reload;
        // deleteLater lets pending events finish with them first.
        if (QAbstractItemDelegate *eski = grid->itemDelegateForColumn(c))
            eski->deleteLater();
        grid->setItemDelegateForColumn(c, new TKalinDelegate(aKalin, grid));
    }
}

THookRegistrations TEFaturaPencereleri::Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFEFaturaAktar>(QStringLiteral("TFEFaturaAktar"), QString());
    r << PencereKaydet<TFIadeXmlAktar>(QStringLiteral("TFIadeXmlAktar"), QString());
    return r;
}
