#pragma once

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;
class TNorvik_cxEntityCheckComboBox;

// Helpers that windows share: a control shown in a small modal window, a
// combo box of a folder's files, the choices of a check combo box, finding
// open windows and the placeholder picture of a card.
namespace Tools {

// Shows aControl alone in a modal window with OK and Cancel buttons (a button
// with an empty caption is hidden; no button bar unless aButtonsVisible).
// True when OK was pressed and aCheck (when given) agreed; a check that
// disagrees keeps the window open. The control goes back to its parent with
// its size afterwards.
bool ShowControlForm(QWidget *aControl, const QString &aFormCaption, const QString &aOKCaption,
                     const QString &aCancelCaption, const std::function<bool(QObject *)> &aCheck,
                     bool aButtonsVisible, bool aIsDialog);

// Adds the files "<aFilePath>/*<aFileExtension>" to the items (those there
// stay), each without its last four characters unless the extension is ".*"
// or ".fiy"; then selects aDefItem when given (nothing when it is not there),
// else the first item.
void SetFileCombo(QComboBox *aComboBox, const QString &aFilePath, const QString &aFileExtension,
                  const QString &aDefItem, bool aFirstItemSave = false);

// The first letter of each checked item with a text, joined with ",".
QString GetSelectedItemText(const TNorvik_cxEntityCheckComboBox *aCheckComboBox);
// The ids of the checked items.
QVariantList GetSelectedItemValues(const TNorvik_cxEntityCheckComboBox *aCheckComboBox);

// A bar item's visibility: shown for true, hidden for false.
inline bool BoolToBarItemVisible(bool aVisible) { return aVisible; }

// The first open top-level window of that class that is not a tool window
// or a pop-up; nullptr when there is none.
QWidget *FindForm(const QMetaObject *aFormClass);
// The MDI child of aParentForm's area of that class, scanning from the most
// recent: with aMDICaption the one whose caption equals it, else the first
// of the class; nullptr when none.
QWidget *FindMDIChildOpen(QWidget *aParentForm, const QMetaObject *aMDIChildClass, const QString &aMDICaption);
// An open top-level window of that class, the active one first; nullptr when none.
QWidget *FindOpenedForm(const QMetaObject *aFormClass);

// The placeholder picture "Resim/<Stok|Cari|Doktor|Hasta>.jpg" of the
// program folder; an empty picture when the file is missing.
void SetNullImage(QLabel *aImage, TImageKind aImgKind);

// A product's picture: "<product images folder><aBarkod1>.jpg", stored
// encrypted with the product-image key (setting "UrunResimAnahtari" of
// ProgramAyar.ini); the product placeholder when there is none or it cannot
// be read.
void SetUrunResmi(QLabel *aImage, const QString &aBarkod1);

// Does nothing (the audit stamps come from the database-event hooks).
inline void SetCurrentUserAndCurrentDate(int &, QDateTime &) {}

} // namespace Tools
