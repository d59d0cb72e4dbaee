/*
 * Shows a small modal form that collects a note type and an amount and hands them to the caller
 * through FormResult. The constructor builds the controls and wires the two buttons to their
 * handlers; each handler fills FormResult first and then ends the dialog with SetModalResult.
 */
#include "invoice/forms/FDevir.h"

#include "common/ApplicationConsts.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TFDevir::TFDevir(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Devir Giriş"));
    auto *form = new QFormLayout(this);
    cbxHareketTipi = new QComboBox(this);
    cbxHareketTipi->setObjectName(QStringLiteral("cbxHareketTipi"));
    // The enum value travels as the item's data, so btnOKClick reads the type from there and not
    // from the caption or the position.
    for (TCKBTipi tip : {ckbBorcDekontu, ckbAlacakDekontu})
        cbxHareketTipi->addItem(EnumCaption(tip), int(tip));
    cbxHareketTipi->setCurrentIndex(0);
    form->addRow(QStringLiteral("Hareket Tipi"), cbxHareketTipi);
    cedTutar = new TNorvik_cxCurrencyEdit(this);
    cedTutar->setObjectName(QStringLiteral("cedTutar"));
    form->addRow(QStringLiteral("Tutar"), cedTutar);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("Tamam"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    form->addRow(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TFDevir::btnOKClick()
{
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("HareketTipi"), cbxHareketTipi->currentData().toInt());
    FormResult()->SetValue(QStringLiteral("Tutar"), cedTutar->Value().toDouble());
    SetModalResult(FormResultCode::Ok);
}

// Sets a result code but no values, so a caller must check the result before it reads
// "HareketTipi" or "Tutar".
void TFDevir::btnCancelClick()
{
    FormResult()->SetResult(FormResultCode::Cancel);
    SetModalResult(FormResultCode::Cancel);
}
