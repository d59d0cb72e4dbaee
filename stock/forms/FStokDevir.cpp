#include "stock/forms/FStokDevir.h"

#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TFStokDevir::TFStokDevir(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Devir Girişi"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    auto *form = new QFormLayout(this);
    ceAdet = new TNorvik_cxCurrencyEdit(this);
    ceAdet->setObjectName(QStringLiteral("ceAdet"));
    ceAdet->SetDecimalPlaces(0);
    ceAdet->SetValue(0);
    form->addRow(QStringLiteral("Adet"), ceAdet);
    ceFiyat = new TNorvik_cxCurrencyEdit(this);
    ceFiyat->setObjectName(QStringLiteral("ceFiyat"));
    ceFiyat->SetUseThousandSeparator(true);
    form->addRow(QStringLiteral("Fiyat"), ceFiyat);
    deTarih = new TNorvik_cxDateEdit(this);
    deTarih->setObjectName(QStringLiteral("deTarih"));
    form->addRow(QStringLiteral("Fiyat Tarihi"), deTarih);
    auto *buttons = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    form->addRow(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TFStokDevir::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    deTarih->SetDate(QDate::currentDate());
    ceAdet->setFocus();
}

void TFStokDevir::btnOkClick()
{
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("Adet"), ceAdet->Value().toDouble());
    FormResult()->SetValue(QStringLiteral("Fiyat"), ceFiyat->Value().toDouble());
    FormResult()->SetValue(QStringLiteral("Tarih"), deTarih->Date().startOfDay());
    SetModalResult(FormResultCode::Ok);
}

void TFStokDevir::btnCancelClick()
{
    FormResult()->SetResult(FormResultCode::Cancel);
    SetModalResult(FormResultCode::Cancel);
}
