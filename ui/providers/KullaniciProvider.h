#pragma once

#include "data/KullaniciService.h"
#include "ui/EntityComboBoxProvider.h"

extern template class TSecimDialogProviderBase<TKullanici, TKullaniciRepository>;

// The active users by code; the edit form is the user list.
class TKullaniciProvider final : public TSecimDialogProviderBase<TKullanici, TKullaniciRepository> {
public:
    explicit TKullaniciProvider(TKullaniciService &aService);
    // The user list as a plain selector; the typed text is not used.
    int ExecuteEditForm(const QString &aInitialCreateText) override;

protected:
    QList<TKullanici *> ListRows() override;

private:
    TKullaniciService &FKullaniciService;
};
