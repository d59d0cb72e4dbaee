/*
 * Fills the department list on construction and loads it again after the selection dialog returns,
 * whatever id came back.
 */
#include "ui/providers/StokDepartmanProvider.h"

template class TSecimDialogProviderBase<TStokDepartman, TStokDepartmanRepository>;

TStokDepartmanProvider::TStokDepartmanProvider(TStokDepartmanService &aService)
    : TSecimDialogProviderBase(aService, QStringLiteral("adi"))
{
    LoadList(false);
}

int TStokDepartmanProvider::ExecuteEditForm(const QString &aInitialCreateText)
{
    std::unique_ptr<TStokDepartman> newObject;
    if (!aInitialCreateText.trimmed().isEmpty()) {
        newObject = std::make_unique<TStokDepartman>();
        SetPropertyValue(*newObject, FDisplayFieldName, aInitialCreateText);
    }
    // The new object stays owned here; the dialog only borrows it, and gets null when the text was
    // blank.
    const int id = TProviderEditForms::ResultId(TProviderEditForms::DepartmanSec(newObject.get()), true);
    LoadList();
    return id;
}
