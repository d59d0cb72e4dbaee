/*
 * Swaps a model's handlers for the control's while the link lives and puts the saved ones back at
 * its end. Links on one model must therefore end in reverse order of creation, or a stale handler
 * returns.
 */
#include "ui/NorvikDataLink.h"

namespace kalmora::ui {

TNorvik_DataLink::TNorvik_DataLink(QObject *aControl, TGridModel *aModel, std::function<bool()> aUpdateData,
                                   std::function<void()> aCommitStep,
                                   std::function<void(TDataSetState)> aDataSetChanged)
    : FModel(aModel)
{
    if (!aModel)
        return;
    // Unlike OnCommit below, the earlier BeforePost is only kept, not called, while the link
    // lives.
    FBeforePostBackup = std::exchange(aModel->BeforePost, std::move(aUpdateData));
    FOnCommitBackup = aModel->OnCommit;
    aModel->OnCommit = [this, step = std::move(aCommitStep)] {
        if (step)
            step();
        if (FOnCommitBackup)
            FOnCommitBackup();
    };
    if (aDataSetChanged)
        FStateConnection = QObject::connect(aModel, &TGridModel::StateChanged, aControl, std::move(aDataSetChanged),
                                            Qt::AutoConnection);
}

TNorvik_DataLink::~TNorvik_DataLink()
{
    QObject::disconnect(FStateConnection);
    // The model may be destroyed first; FModel is then null.
    if (!FModel)
        return;
    FModel->BeforePost = std::move(FBeforePostBackup);
    FModel->OnCommit = std::move(FOnCommitBackup);
}

} // namespace kalmora::ui
