#pragma once

// The pages of a card and their labelled controls: what every card window
// lays out the same way.

#include "ui/FRepoForm.h"
#include "ui/FRepoKart.h"
#include "ui/InputProperties.h"
#include "ui/WindowRegistry.h"

#include <QFormLayout>
#include <QLabel>
#include <QString>

#include <QList>
#include <QStringList>

#include <memory>

class IEntityComboBoxProviderInterface;
class TNorvik_cxEntityComboBox;

namespace KartSayfasi {

// A page of the card under aCaption with a form layout; the first page is
// the base's "Genel" page, renamed.
QFormLayout *Sayfa(TFRepoKart *aKart, const QString &aCaption, bool aIlkSayfa = false);

// A control named aName under aCaption on the layout's page.
template <class T>
T *Ekle(QFormLayout *aLayout, const QString &aName, const QString &aCaption)
{
    QWidget *page = aLayout->parentWidget();
    auto *label = new QLabel(aCaption, page);
    auto *control = new T(page);
    control->setObjectName(aName);
    label->setObjectName(QStringLiteral("lbl") + aName.mid(3));
    control->InputProperties()->SetEditLabel(label);
    aLayout->addRow(label, control);
    return control;
}

// Shows or hides a control together with its label.
void Goster(QFormLayout *aLayout, QWidget *aControl, bool aVisible);

// The card's three special-group boxes (aPrefix1 … aPrefix3), captioned with
// the pharmacy's names for them (aAdlar) and shown only when named.
QList<TNorvik_cxEntityComboBox *> OzelGruplar(QFormLayout *aLayout, const QString &aPrefix, const QStringList &aAdlar,
                                              const QList<std::shared_ptr<IEntityComboBoxProviderInterface>> &aProviders);

// A window of the registry by class name with its parameters, shown the way
// aKind asks (modal, or as a window of its own); a class not registered is
// reported. False when nothing was opened.
bool PencereAc(const QString &aClassName, QWidget *aOwner, const TFormParameters &aParameters, TFormShowKind aKind);

} // namespace KartSayfasi
