/*
 * Builds rows for settings forms: each builder makes a control, gives it an object name, adds it
 * to the caller's form and returns it. The form's widget becomes the control's Qt parent and
 * deletes it, so callers may drop the pointer. The names matter later, because Edit and
 * SifreGoster find their edits by them.
 */
#include "main/forms/AyarSayfalari.h"

#include "common/ApplicationExceptions.h"
#include "ui/InputProperties.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGroupBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace AyarSayfalari {

QFormLayout *Sayfa(TNorvik_PageControl *aPages, const QString &aCaption, QWidget **aPage)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // The page has its layout by now; Qt wants that before setWidget, or the page may not show.
    scroll->setWidget(page);
    aPages->addTab(scroll, aCaption);
    // The caller gets the outer scroll area, so disabling it disables the whole page.
    if (aPage)
        *aPage = scroll;
    return form;
}

TNorvik_cxGroupBox *Grup(QFormLayout *aForm, const char *aName, const QString &aCaption, QFormLayout **aInner,
                         bool aCheckable)
{
    auto *group = new TNorvik_cxGroupBox;
    group->setObjectName(QString::fromLatin1(aName));
    group->setTitle(aCaption);
    if (aCheckable) {
        group->SetUseCheckBox(true);
        group->SetCaption(aCaption);
    }
    *aInner = new QFormLayout(group);
    aForm->addRow(group);
    return group;
}

TNorvik_cxTextEdit *Metin(QFormLayout *aForm, const char *aName, const QString &aCaption, int aMaxLength, bool aSifre)
{
    auto *edit = new TNorvik_cxTextEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    // With 0 the edit keeps Qt's own limit.
    if (aMaxLength > 0)
        edit->setMaxLength(aMaxLength);
    // A password is taken as typed: the window's keyboard filter leaves its case alone.
    if (aSifre) {
        edit->setEchoMode(QLineEdit::Password);
        edit->InputProperties()->SetPasswordInput(true);
    }
    aForm->addRow(aCaption, edit);
    return edit;
}

TNorvik_cxCheckBox *Secim(QFormLayout *aForm, const char *aName, const QString &aCaption)
{
    auto *check = new TNorvik_cxCheckBox;
    check->setObjectName(QString::fromLatin1(aName));
    check->setText(aCaption);
    aForm->addRow(check);
    return check;
}

TNorvik_cxSpinEdit *Sayi(QFormLayout *aForm, const char *aName, const QString &aCaption, double aMax, int aDecimals)
{
    auto *spin = new TNorvik_cxSpinEdit;
    spin->setObjectName(QString::fromLatin1(aName));
    spin->setDecimals(aDecimals);
    // The lower limit is fixed at 0, so a negative number cannot be entered.
    spin->setRange(0, aMax);
    aForm->addRow(aCaption, spin);
    return spin;
}

TNorvik_cxCurrencyEdit *Tutar(QFormLayout *aForm, const char *aName, const QString &aCaption, double aMax,
                              int aDecimals)
{
    auto *edit = new TNorvik_cxCurrencyEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    edit->SetDecimalPlaces(aDecimals);
    edit->SetRange(0, aMax);
    aForm->addRow(aCaption, edit);
    return edit;
}

TNorvik_cxDateEdit *Tarih(QFormLayout *aForm, const char *aName, const QString &aCaption)
{
    auto *edit = new TNorvik_cxDateEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    aForm->addRow(aCaption, edit);
    return edit;
}

QPushButton *Dugme(QFormLayout *aForm, const char *aName, const QString &aCaption)
{
    auto *button = new QPushButton(aCaption);
    button->setObjectName(QString::fromLatin1(aName));
    aForm->addRow(button);
    return button;
}

TNorvik_cxComboBox *Liste(QFormLayout *aForm, const char *aName, const QString &aCaption)
{
    auto *combo = new TNorvik_cxComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    aForm->addRow(aCaption, combo);
    return combo;
}

void SifreGoster(QCheckBox *aKutu, QWidget *aWindow, const QStringList &aSifreler)
{
    // The names are copied into the lambda and looked up at each toggle, so the edits may be
    // created after this call. A name that is missing then raises from Edit. With aWindow as
    // context the connection ends with the window.
    QObject::connect(aKutu, &QCheckBox::toggled, aWindow, [aWindow, aSifreler](bool aGoster) {
        for (const QString &name : aSifreler)
            Edit(aWindow, name)->setEchoMode(aGoster ? QLineEdit::Normal : QLineEdit::Password);
    });
}

void Odakla(TNorvik_PageControl *aPages, QWidget *aControl)
{
    // isAncestorOf looks through all levels, so a control inside a group inside a scroll area is
    // found. The page is changed before the focus is set, since a control on a hidden page cannot
    // take it visibly.
    for (int i = 0; i < aPages->count(); ++i)
        if (aPages->widget(i)->isAncestorOf(aControl))
            aPages->setCurrentIndex(i);
    aControl->setFocus();
}

QLineEdit *Edit(const QWidget *aWindow, const QString &aName)
{
    // Searches nested children too. Callers use the result without a null check, which the
    // exception below makes possible.
    auto *edit = aWindow->findChild<QLineEdit *>(aName);
    if (!edit)
        throw Exception(QStringLiteral("\"%1\" denetimi bulunamadı.").arg(aName));
    return edit;
}

} // namespace AyarSayfalari
