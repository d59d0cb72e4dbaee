#pragma once

#include "ui/FRepoForm.h"

class QLineEdit;

// Reads the QR code of an information receipt (the sale's document id) and
// opens that sale.
class TFOkcQrCodeReader : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(bool CloseAfterRead MEMBER FCloseAfterRead)
public:
    explicit TFOkcQrCodeReader(QWidget *aOwner = nullptr);

    // The scanned text (Enter in the box).
    void Oku();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QLineEdit *edtQrCode = nullptr;
    bool FCloseAfterRead = false;
};
