#pragma once

#include "select/AramaCubugu.h"
#include "ui/FRepoSecim.h"

class QTimer;
class QVBoxLayout;

// A selection list whose page begins with the search bar (TAramaCubugu);
// the list adds its further rows below it, to Satirlar(). It loads once the
// typing pauses (the load timer).
class TFAramaliSecim : public TFRepoSecim {
    Q_OBJECT
public:
    // (Re)starts the typing pause; aforceLoadBrowseList loads even when
    // neither the text nor a filter changed.
    void LoadBrowseList(bool aforceLoadBrowseList) override;
    // The load the timer runs, at once.
    virtual void LoadTimerTimer() = 0;
    QTimer *LoadTimer() const { return FLoadTimer; }

    TNorvik_cxTextEdit *edtSearchText() const { return FArama.edtSearchText; }
    QComboBox *cbxSearchType() const { return FArama.cbxSearchType; }
    QComboBox *cbDurum() const { return FArama.cbDurum; }
    QHBoxLayout *SearchLayout() const { return FArama.Satir; }

protected:
    // aLoadInterval: the typing pause in ms.
    TFAramaliSecim(QWidget *aOwner, int aLoadInterval);
    QVBoxLayout *Satirlar() const { return FSatirlar; }

    bool forceLoadBrowseList = false;

private:
    QVBoxLayout *FSatirlar;
    TAramaCubugu FArama;
    QTimer *FLoadTimer;
};
