#pragma once

#include "sgk/HastaEReceteListesi.h"
#include "ui/FRepoInput.h"

#include <QList>
#include <memory>

class QPushButton;
class QTableWidget;
class QWidget;
class THastaService;

// One of a patient's two dated lists (e-prescription numbers, or the
// identity numbers of those who took the drugs) as an editable list. Every
// posted or deleted row is written straight back into the patient. "Seç"
// (when the opener asks for a result) answers 1 with "TeslimTc".
class TFHastaEReceteKimlik : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int HastaId MEMBER FHastaId)
    Q_PROPERTY(QString ColCaption MEMBER FColCaption)
    Q_PROPERTY(QString Details MEMBER FDetails)
    Q_PROPERTY(bool IsTeslimTc MEMBER FIsTeslimTc)
public:
    explicit TFHastaEReceteKimlik(QWidget *aOwner = nullptr);
    ~TFHastaEReceteKimlik() override;

    QTableWidget *grdDetay() const { return FGrid; }
    QPushButton *btnSec() const { return FbtnSec; }
    const QList<TInfoDto> &Satirlar() const { return FSatirlar; }

    // Writes every row into the patient's list and saves the patient.
    void Sakla();
    void SecClick();
    void KopyalaClick();
    void SatirEkle();
    void SatirSil();
    // Closes the window for the Esc key (27).
    void CloseOnEscKey(int aKey);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;

private:
    void Doldur();
    void HucreDegisti(int aRow, int aColumn);

    int FHastaId = 0;
    QString FColCaption;
    QString FDetails;
    bool FIsTeslimTc = false;
    bool FShown = false;
    bool FDolduruluyor = false;
    QList<TInfoDto> FSatirlar;
    std::unique_ptr<THastaService> FHastaService;
    QTableWidget *FGrid;
    QWidget *FAltPanel;
    QPushButton *FbtnSec;
};
