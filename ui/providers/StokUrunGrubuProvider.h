#pragma once

#include "stock/StokUrunGrubuService.h"
#include "ui/EntityComboBoxProvider.h"

extern template class TSecimDialogProviderBase<TStokUrunGrubu, TStokUrunGrubuRepository>;

// Product groups by name; the edit form is the product-group list.
class TStokUrunGrubuProvider final : public TSecimDialogProviderBase<TStokUrunGrubu, TStokUrunGrubuRepository> {
public:
    explicit TStokUrunGrubuProvider(TStokUrunGrubuService &aService);
    // The group list as selector, offering a new group named by the text
    // when it is not blank; -1000 when the list carried a group's changes
    // over to its products.
    int ExecuteEditForm(const QString &aInitialCreateText) override;
};
