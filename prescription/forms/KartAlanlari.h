#pragma once

// Small helpers of the party cards: a labelled control on a page, a page of
// the card's page control, and the code lookup of a new card.

#include "ui/FRepoKart.h"
#include "ui/InputProperties.h"
#include "ui/WindowRegistry.h"

#include <QFormLayout>
#include <QLabel>
#include <QString>

#include <functional>

class QLineEdit;

namespace KartAlanlari {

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

// The group "e-Fatura Bilgiler" (gbxEFatura) with the card's e-invoice
// fields; shown only when the pharmacy uses an e-invoice integrator.
QWidget *EFaturaGrubu(QFormLayout *aLayout);
// A new card's scenario: the default of the program parameters.
void VarsayilanSenaryo(QWidget *aKart);

// Enter in the code field of a new card: aYukle(kod) with the typed code.
void KodAramasi(QLineEdit *aKodu, std::function<bool()> aYeniMi, std::function<void(const QString &)> aYukle);

// The window class TForm in the window registry under aClassName.
template <class TForm>
void PencereKaydet(const QString &aClassName, const QString &aSectionCode)
{
    TWindowRegistry::Instance().Register(
        aClassName,
        [](QWidget *aOwner, const TFormParameters &aParameters) {
            auto form = std::make_unique<TForm>(aOwner);
            TFRepoForm::SetFormParameters(form.get(), aParameters);
            return std::unique_ptr<QWidget>(std::move(form));
        },
        aSectionCode);
}

} // namespace KartAlanlari
