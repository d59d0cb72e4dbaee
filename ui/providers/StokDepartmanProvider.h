#pragma once

#include "data/StokGrupServices.h"
#include "ui/EntityComboBoxProvider.h"

extern template class TSecimDialogProviderBase<TStokDepartman, TStokDepartmanRepository>;

// Cash-register departments by name; the edit form is the department list.
class TStokDepartmanProvider final : public TSecimDialogProviderBase<TStokDepartman, TStokDepartmanRepository> {
public:
    explicit TStokDepartmanProvider(TStokDepartmanService &aService);
    // The department list as selector in selection mode, offering a new
    // department named by the text when it is not blank.
    int ExecuteEditForm(const QString &aInitialCreateText) override;
};
