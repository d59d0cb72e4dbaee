#pragma once

#include "common/ApplicationConsts.h"
#include "ui/WindowRegistry.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QPushButton;

class QMdiArea;
class TNorvik_InputControlManager;
namespace kalmora::ui {
class TNorvik_cxGrid;
}

// Base of the program's windows. A window receives its parameters as
// name/value pairs written into its Q_PROPERTYs before it is shown (objects
// travel as the address in a quintptr property named ...Pointer, and stay the
// opener's). It carries the window's input-control manager, the Turkish
// keyboard filter and the "(Düzeltme) " caption marker while there are
// unsaved changes.
class TFRepoForm : public QWidget {
    Q_OBJECT
public:
    explicit TFRepoForm(QWidget *aOwner = nullptr);
    ~TFRepoForm() override;

    // Creates the window with aOwner and writes the pairs (name, value, name,
    // value, …) into its properties; not shown. Raises the parameter errors;
    // a window whose parameters fail is freed at once.
    template <typename TForm>
    static std::unique_ptr<TForm> CreateAndSetupForm(QWidget *aOwner, const QVariantList &aPropNamesAndValues = {})
    {
        auto form = std::make_unique<TForm>(aOwner);
        SetFormParameters(form.get(), aPropNamesAndValues);
        return form;
    }
    // Writes the pairs into aForm's properties, names matched without regard
    // to case. Only declared properties are written (never a new dynamic one).
    static void SetFormParameters(QObject *aForm, const QVariantList &aPropNamesAndValues);
    static void SetFormParameters(QObject *aForm, const TFormParameters &aParameters);

    // The MDI area of an owner that is one (or a main window around one), else nullptr.
    static QMdiArea *MdiAreaOf(QWidget *aOwner);

    // Shows the window: fskNone decides by the owner (an MDI owner gives a
    // non-modal MDI child, any other owner or none a modal dialog). Modal: runs it in a dialog, frees it afterwards and
    // returns its modal result (2 when closed without one). Non-modal: an MDI
    // child of the owner's area (or a window of its own without one) that is
    // freed when closed; returns 0.
    static int Execute(std::unique_ptr<TFRepoForm> aForm, TFormShowKind aShowKind = fskNone);

    QWidget *Owner() const { return FOwner; }
    TNorvik_InputControlManager *InputControlManager() const { return FInputControlManager; }
    bool IsVisible() const { return FIsVisible; }

    int ModalResult() const { return FModalResult; }
    // Stores the code and closes the window (ends its modal run).
    void SetModalResult(int aValue);
    // Closes the frame the window is shown in (its modal dialog, its MDI
    // frame, or itself), asking FormCloseQuery first.
    void CloseWindow();
    // The modal dialog or MDI frame around the window; nullptr when it is a
    // window of its own.
    QWidget *Frame() const;
    // Shown inside another window of this base (a page of it).
    bool IsInsideAnotherForm() const;

    // The caption marker of unsaved changes.
    static QString ModifiedCaption(const QString &aCaption, bool aModified);

    // Writes the value being typed in aControl: a grid cell's editor into its
    // row, a stand-alone editor validates. False when the editor refuses it.
    bool CommitActiveEdit(QWidget *aControl);
    // The first step of every Save button: posts the grid row being edited
    // under the focus, or commits the focused editor.
    virtual void btnSaveClick();
    // Asked before the window closes (its own close, its MDI frame's or its
    // dialog's, Esc included); false keeps it open. SetModalResult does not ask.
    virtual bool FormCloseQuery() { return true; }
    // On a 1366×768 screen the window shrinks to 1366/1680 of its designed
    // size (for windows laid out for larger screens); elsewhere nothing.
    void ScaleForSmallScreen();

    // The grid that holds the focus as of the last key handled (nullptr when none).
    kalmora::ui::TNorvik_cxGrid *ActiveGrid() const;

protected:
    // The "Tamam"/"Vazgeç" row of a small dialog: "Tamam" runs aTamam (what it
    // raises is shown), "Vazgeç" closes with Cancel. The buttons are named
    // btnTamam and btnVazgec.
    QHBoxLayout *TamamVazgecSatiri(std::function<void()> aTamam, QPushButton *&aTamamButton,
                                   QPushButton *&aVazgecButton);
    // Every key pressed in a control of the window, before the control sees
    // it. Esc cancels the grid row or cell being edited and F2 posts it;
    // either then sets aKey to 0, and overrides (which close on Esc and save
    // on F2) leave a 0 alone.
    virtual void HandleFormKey(int &aKey);
    // Numeric-keypad plus or minus pressed in a grid of the active window.
    // Document windows change the focused line's quantity and set aHandled;
    // the grid then does not get the key.
    virtual void HandleGridPlusMinus(int &aKey, bool &aHandled);
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    // Selection dialogs show no caption marker.
    virtual bool ShowsModifiedMarker() const { return true; }
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    void InputControlManagerModified();
    // Finds the grid around aControl; true when its row is being edited or a
    // cell editor is open (written into the row when aCommit).
    bool PrepareActiveGrid(QWidget *aControl, bool aCommit);

    QPointer<QWidget> FOwner;
    TNorvik_InputControlManager *FInputControlManager;
    bool FIsVisible = false;
    int FModalResult = 0;
    QPointer<kalmora::ui::TNorvik_cxGrid> FActiveGrid;
    // Set by HandleFormKey when the control must still get the key (a cell
    // editor reverts itself on Esc).
    bool FPassKeyOn = false;
    // SetModalResult closes without asking.
    bool FClosingWithResult = false;
};

// The window registry's factory of the window class TForm: made with its
// owner, its parameters written, not shown.
template <class TForm>
TWindowRegistry::TFactory PencereFabrikasi()
{
    return [](QWidget *aOwner, const TFormParameters &aParameters) -> std::unique_ptr<QWidget> {
        auto form = std::make_unique<TForm>(aOwner);
        TFRepoForm::SetFormParameters(form.get(), aParameters);
        return form;
    };
}

// The window class TForm in the window registry under aClassName, with the
// section code of its rights.
template <class TForm>
[[nodiscard]] THookRegistration PencereKaydet(const QString &aClassName, const QString &aSectionCode = {})
{
    return TWindowRegistry::Instance().Install(aClassName, PencereFabrikasi<TForm>(), aSectionCode);
}
