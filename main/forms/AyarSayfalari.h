#pragma once

// Building blocks of the settings windows (pharmacy and program settings):
// scrolling pages of a card, labelled edits, check boxes, number edits and
// choices of enumeration values, each named after its model member's control.

#include "common/ApplicationConsts.h"
#include "ui/Norvik_Edits.h"

#include <QFormLayout>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;
class TNorvik_cxCheckBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxGroupBox;

namespace AyarSayfalari {

// A scrolling page of the page control under aCaption; aPage receives the page itself.
QFormLayout *Sayfa(TNorvik_PageControl *aPages, const QString &aCaption, QWidget **aPage = nullptr);
// A group box with a form inside, added to aForm; with aCheckable its caption is a check box.
TNorvik_cxGroupBox *Grup(QFormLayout *aForm, const char *aName, const QString &aCaption, QFormLayout **aInner,
                         bool aCheckable = false);

TNorvik_cxTextEdit *Metin(QFormLayout *aForm, const char *aName, const QString &aCaption, int aMaxLength = 0,
                          bool aSifre = false);
TNorvik_cxCheckBox *Secim(QFormLayout *aForm, const char *aName, const QString &aCaption);
TNorvik_cxSpinEdit *Sayi(QFormLayout *aForm, const char *aName, const QString &aCaption, double aMax,
                         int aDecimals = 0);
TNorvik_cxCurrencyEdit *Tutar(QFormLayout *aForm, const char *aName, const QString &aCaption, double aMax,
                              int aDecimals = 2);
TNorvik_cxDateEdit *Tarih(QFormLayout *aForm, const char *aName, const QString &aCaption);
QPushButton *Dugme(QFormLayout *aForm, const char *aName, const QString &aCaption);
// A plain choice: the item data is the value the model stores.
TNorvik_cxComboBox *Liste(QFormLayout *aForm, const char *aName, const QString &aCaption);

// The enumeration's values aFirst..aLast by their captions; the item data is the ordinal.
template <class E>
TNorvik_cxComboBox *Degerler(QFormLayout *aForm, const char *aName, const QString &aCaption, int aFirst, int aLast)
{
    TNorvik_cxComboBox *combo = Liste(aForm, aName, aCaption);
    const QStringList &captions = EnumCaptions<E>();
    for (int i = aFirst; i <= aLast && i < captions.size(); ++i)
        combo->addItem(captions.at(i), i);
    return combo;
}

// A check box that shows the named password edits of aWindow in plain text while checked.
void SifreGoster(QCheckBox *aKutu, QWidget *aWindow, const QStringList &aSifreler);

// Brings the page holding aControl to the front and focuses the control.
void Odakla(TNorvik_PageControl *aPages, QWidget *aControl);

// The line edit named aName in aWindow (raises when the window has none).
QLineEdit *Edit(const QWidget *aWindow, const QString &aName);

} // namespace AyarSayfalari
