#pragma once

#include "sgk/OzelSigortaAktarimi.h"
#include "ui/FRepoInput.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TReceteService;

// "Özel Sigorta Aktarımı": the claims of one institution's insurer for up
// to ten days, or one claim by its number, into local prescriptions. The
// service is asked in a worker that "Durdur" stops; the claims are saved
// on the program's connection behind a progress window.
class TFOzelSigortaAktarimi : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFOzelSigortaAktarimi(QWidget *aOwner = nullptr);
    ~TFOzelSigortaAktarimi() override;

    TNorvik_cxSearchButtonEdit *sbeKurum() const { return FsbeKurum; }
    QLineEdit *edtReceteNo() const { return FedtReceteNo; }
    TNorvik_cxDateEdit *dedBaslangic() const { return FdedBaslangic; }
    TNorvik_cxDateEdit *dedBitis() const { return FdedBitis; }
    QPushButton *btnAktar() const { return FbtnAktar; }

    void AktarClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TReceteService> receteService;
    TNorvik_cxSearchButtonEdit *FsbeKurum = nullptr;
    QLineEdit *FedtReceteNo = nullptr;
    TNorvik_cxDateEdit *FdedBaslangic = nullptr, *FdedBitis = nullptr;
    QPushButton *FbtnAktar = nullptr, *FbtnVazgec = nullptr;
    bool FGosterildi = false;
};
