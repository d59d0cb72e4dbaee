/*
 * Lists the SMS text templates in the grid and returns the chosen id to the caller, who can turn
 * it into the text with Icerik. All templates are read at once through the form's service, on the
 * first show and again after a delete. New and Edit hand over to the card window by its class
 * name.
 */
#include "select/FSmsSec.h"

#include "common/ToolsDialogs.h"
#include "data/Sms.h"
#include "data/SmsService.h"
#include "platform/orm/Mapping.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>

using kalmora::ui::TEntityRowSource;
using kalmora::ui::TGridColumn;

TFSmsSec::TFSmsSec(QWidget *aOwner) : TFRepoSecim(aOwner), smsService(std::make_unique<TSmsService>())
{
    setWindowTitle(QStringLiteral("Sms Seçimi"));
    // The list has no search box, so the container two levels above the tab sheet is hidden as a
    // whole.
    cxTabSheet1()->parentWidget()->parentWidget()->hide();
    for (QAction *a : {btnGridMode(), btnDetail(), btnDetailsMonitor()})
        a->setVisible(false);
    ApplyBolumYetkisi(BolumKodu());
    // The template card belongs to a later part of the program: off until it is there.
    TWindowRegistry::Instance().BindAction(btnNew(), KartClassName());
    TWindowRegistry::Instance().BindAction(btnEdit(), KartClassName());
}

TFSmsSec::~TFSmsSec()
{
    // The grid's row source was built from entities of smsService, which is destroyed before the
    // base form; the rows therefore go first.
    BrowseGridModel()->Close();
}

void TFSmsSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FShown)
        return;
    // A window can be shown several times, but only the first show loads the list.
    FShown = true;
    RunAction([&] { LoadBrowseList(false); });
    BrowseGrid()->setFocus();
}

void TFSmsSec::LoadBrowseList(bool)
{
    // The argument is ignored: each call reads the templates again. The old rows are closed before
    // new entities are collected.
    BrowseGridModel()->Close();
    QList<kalmora::orm::Entity *> rows;
    for (TSms *s : smsService->GetAll().OrderBy(QStringLiteral("Izah")).List())
        rows << s;
    BrowseGridModel()->Columns() = {TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("ID")),
                                    TGridColumn::Of(QStringLiteral("Izah"), QStringLiteral("Kısa Açıklama"))};
    BrowseGridModel()->Open(std::make_unique<TEntityRowSource>(
        *kalmora::orm::Model::Class<TSms>(), QStringList{QStringLiteral("Id"), QStringLiteral("Izah")}, rows));
    BrowseGridModel()->LoadAll();
    BrowseGrid()->setColumnHidden(0, true);
    // Column 0 holds the hidden id, so the cursor goes to column 1, the first one the user can
    // see.
    if (BrowseGridModel()->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, 1));
}

QString TFSmsSec::Icerik(int aId)
{
    TSmsService service;
    // An id below 1 is not looked up. The text is returned as a value, so it outlives the local
    // service that read the template.
    const TSms *sms = aId > 0 ? service.GetById(aId) : nullptr;
    return sms ? sms->Icerik() : QString();
}

void TFSmsSec::btnNewClick()
{
    ExecuteKart(KartClassName(), 0);
}

void TFSmsSec::btnEditClick()
{
    if (FocusedId() < 1)
        return;
    ExecuteKart(KartClassName(), FocusedId());
}

void TFSmsSec::btnDeleteClick()
{
    // The template is read again by its id before the question. Null, for no focused row or a
    // template not found, ends the action silently.
    TSms *sms = FocusedId() > 0 ? smsService->GetByIdRefreshed(FocusedId()) : nullptr;
    if (!sms)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + sms->Izah()
                                       + QStringLiteral("] İzah Bilgisi Silinecektir! Onaylıyor musunuz?"),
                                   mbNo))
        return;
    smsService->Delete(sms);
    // The open row source was made from a list that held the deleted entity, so the list is
    // rebuilt at once.
    LoadBrowseList(true);
}

void TFSmsSec::btnSelectClick()
{
    const int id = FocusedId();
    if (id < 1)
        return;
    // The id is put into the result before the modal result is set, so the opener finds it when
    // the window closes.
    SelectionResult()->SelectedItems() << id;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}
