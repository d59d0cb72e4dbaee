#pragma once

#include "ui/FRepoInput.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TNorvik_cxDateEdit;
class TReceteService;

// "Reçete Defter No Düzenleme": the register book renumbered from a date on,
// starting at a number no lower than the one due for that date; the ticked
// colour kinds keep their numbers.
class TFReceteDefterNoDuzenle : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFReceteDefterNoDuzenle(QWidget *aOwner = nullptr);
    ~TFReceteDefterNoDuzenle() override;

    void btnUygulaClick();
    // The number field follows the date: the number due for it.
    void dtBaslangicTarihiPropertiesEditValueChanged();

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    QSpinBox *sedDefterNo = nullptr;
    QCheckBox *chkYesil = nullptr;
    QCheckBox *chkKirmizi = nullptr;
    QCheckBox *chkMor = nullptr;
    QCheckBox *chkTuruncu = nullptr;
    QPushButton *btnUygula = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TReceteService> FReceteService;
    bool FAcildi = false;
    QDate FGosterilenTarih;
};
