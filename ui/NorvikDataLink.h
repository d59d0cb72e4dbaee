#pragma once

#include "ui/GridModel.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>

namespace kalmora::ui {

// Ties a grid or tree list to its data model: the control's required check
// becomes the model's update-data step (a failed check aborts the post
// silently), and the model's commit handler is replaced by the link's, which
// runs the control's commit step and then the handler it found. Both are
// given back when the link goes — when the control changes its data or is
// destroyed — so the model never calls into a control that is gone.
class TNorvik_DataLink {
public:
    TNorvik_DataLink(QObject *aControl, TGridModel *aModel, std::function<bool()> aUpdateData, std::function<void()> aCommitStep,
                     std::function<void(TDataSetState)> aDataSetChanged);
    virtual ~TNorvik_DataLink();
    TNorvik_DataLink(const TNorvik_DataLink &) = delete;
    TNorvik_DataLink &operator=(const TNorvik_DataLink &) = delete;

    TGridModel *DataSet() const { return FModel; }

private:
    QPointer<TGridModel> FModel;
    std::function<bool()> FBeforePostBackup;
    std::function<void()> FOnCommitBackup;
    QMetaObject::Connection FStateConnection;
};

class TNorvik_GridDataLink : public TNorvik_DataLink {
public:
    using TNorvik_DataLink::TNorvik_DataLink;
};

class TNorvik_TreeDataLink : public TNorvik_DataLink {
public:
    using TNorvik_DataLink::TNorvik_DataLink;
};

} // namespace kalmora::ui
