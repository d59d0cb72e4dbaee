/*
 * Loads the product groups on construction and again after each run of the group dialog, before
 * the chosen id is returned.
 */
#include "ui/providers/StokUrunGrubuProvider.h"

// The header declares this instantiation extern, so it has to be defined here or its users fail to
// link.
template class TSecimDialogProviderBase<TStokUrunGrubu, TStokUrunGrubuRepository>;

TStokUrunGrubuProvider::TStokUrunGrubuProvider(TStokUrunGrubuService &aService)
    : TSecimDialogProviderBase(aService, QStringLiteral("adi"))
{
    LoadList(false);
}

int TStokUrunGrubuProvider::ExecuteEditForm(const QString &aInitialCreateText)
{
    std::unique_ptr<TStokUrunGrubu> newObject;
    if (!aInitialCreateText.trimmed().isEmpty()) {
        newObject = std::make_unique<TStokUrunGrubu>();
        SetPropertyValue(*newObject, FDisplayFieldName, aInitialCreateText);
    }
    const int id = TProviderEditForms::ResultId(TProviderEditForms::StokUrunGrubuSecim(newObject.get()), true);
    LoadList();
    return id;
}
