#pragma once

#include "druginfo/VademecumDtos.h"
#include "prescription/UrunOneri.h"
#include "ui/FRepoForm.h"

class QTreeWidget;

// "LABA SABA Listesi": the products of a recommendation's LABA/SABA groups
// under their rule texts. "LabaSabaListPointer" is the opener's
// std::vector<TLabaSabaDto>, "LabaSabaNotlariPointer" the notes of a
// prescription's suggestion round (QList<UrunOneri::TLabaSaba>); the window
// shows copies.
class TFVademecumLabaSaba : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr LabaSabaListPointer MEMBER FLabaSabaListPointer)
    Q_PROPERTY(quintptr LabaSabaNotlariPointer MEMBER FLabaSabaNotlariPointer)
public:
    explicit TFVademecumLabaSaba(QWidget *aOwner = nullptr);

    QTreeWidget *MasterGridView() const { return FAgac; }
    const std::vector<TStokJsonDto> &MergeList() const { return FMergeList; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void LoadBrowseList();

    quintptr FLabaSabaListPointer = 0;
    quintptr FLabaSabaNotlariPointer = 0;
    bool FYuklendi = false;
    std::vector<TStokJsonDto> FMergeList;
    QTreeWidget *FAgac;
};
