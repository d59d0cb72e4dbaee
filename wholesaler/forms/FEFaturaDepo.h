#pragma once

#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QLabel;
class TEFaturaDepoService;

// "E-Fatura Depo": which account (and branch) the invoices of a wholesaler
// name go to. Opened by the import with the invoice's name and GLN (import
// mode: a new row for them), or from the list for a row (normal mode).
class TFEFaturaDepo : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString FirmaAdi MEMBER FFirmaAdi)
    Q_PROPERTY(QString GLNNo MEMBER FGLNNo)
    Q_PROPERTY(int EntityId MEMBER FEntityId)
public:
    explicit TFEFaturaDepo(QWidget *aOwner = nullptr);
    ~TFEFaturaDepo() override;

    // Modal; the id of the saved row, 0 when closed without saving.
    static int Ac(QWidget *aOwner, int aId, const QString &aFirmaAdi = {}, const QString &aGLNNo = {});

    QLineEdit *edtDepoAdi, *edtGlnNo;
    QComboBox *cbxCari, *cbxSube;
    QLabel *lblSube;
    QPushButton *btnKaydet, *btnVazgec;
    int KaydedilenId = 0;

    void Kaydet();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void subeleriDoldur(int aSeciliSubeId);
    bool iceAktarim() const { return !FFirmaAdi.isEmpty() || !FGLNNo.isEmpty(); }
    std::unique_ptr<TEFaturaDepoService> FService;
    QString FFirmaAdi, FGLNNo;
    int FEntityId = 0;
    bool FGosterildi = false;
};
