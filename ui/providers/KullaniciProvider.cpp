/*
 * Feeds a user picker with the rows of AktifKullaniciList and reloads them after the user list
 * closes.
 */
#include "ui/providers/KullaniciProvider.h"

#include "data/KullaniciIslemleri.h"

template class TSecimDialogProviderBase<TKullanici, TKullaniciRepository>;

TKullaniciProvider::TKullaniciProvider(TKullaniciService &aService)
    : TSecimDialogProviderBase(aService, QStringLiteral("kod")), FKullaniciService(aService)
{
    // Called here because a virtual call from the base constructor would not yet reach this
    // class's ListRows.
    LoadList(false);
}

QList<TKullanici *> TKullaniciProvider::ListRows()
{
    return AktifKullaniciList(FKullaniciService);
}

int TKullaniciProvider::ExecuteEditForm(const QString &)
{
    const int id = TProviderEditForms::ResultId(TProviderEditForms::KullaniciSec(), true);
    LoadList();
    return id;
}
