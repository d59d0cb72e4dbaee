#pragma once

#include "common/ApplicationConsts.h"
#include "ui/WindowRegistry.h"

class QWidget;

// Opens a window of the window registry the way its kind is launched: a card
// through the card base's launcher, a document or list window through the
// document base's, a selection list as a browser or a selector through the
// selection base's, any other window shown as it is (a window base's own
// Execute, a dialog modally, else an MDI child of the owner's area or a
// window of its own).
struct TWindowLaunch {
    enum TKind { Card, Document, Browse, Selector, Other };

    QString ClassName;
    TKind Kind = Other;
    QWidget *Owner = nullptr;
    int Id = 0;
    TFormParameters Parameters;
    TFormShowKind ShowKind = fskNone;
    bool CloseAfterSave = false;
    bool ReturnFormResult = false;
    bool OnlyOneInstance = false;

    // True when the window was made (false: not registered, told to the user).
    // Raises what the window's launcher raises.
    bool Open() const;
};
