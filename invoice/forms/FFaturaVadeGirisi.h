#pragma once

#include "ui/FRepoHareket.h"

#include <QDateTime>

class QLabel;
class TFaturaService;
namespace kalmora::ui {
class TGridModel;
}

// "Vade Girişi": the due dates of the invoice open in the invoice window
// (its service, handed over as FaturaServicePointer); every change of a row
// saves the invoice. Spreads the total over monthly due dates and turns
// marked due dates into cheque payments that close the invoice.
class TFFaturaVadeGirisi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr FaturaServicePointer MEMBER FFaturaServicePointer)
public:
    explicit TFFaturaVadeGirisi(QWidget *aOwner = nullptr);
    ~TFFaturaVadeGirisi() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    TFaturaService &FaturaService() const;
    kalmora::ui::TGridModel *Vadeler() const { return FVadeler; }
    void VadeleriGoster();
    // "Otomatik Vadelendirme": asks for the first date and the count.
    void btnOtoVadeClick();
    // The check and the spread of the automatic due dates; false when the
    // user kept the existing rows.
    bool OtomatikVadelendir(const QDate &aIlkVade, int aAdet);
    void btnOdemeAktarClick();

    QLabel *lblOrtalamaVade = nullptr, *lblTutar = nullptr, *lblFaturaTutar = nullptr, *lblSeciliTutar = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    friend class TVadeKaynagi;
    void Kaydet();
    void SeciliTutar();

    quintptr FFaturaServicePointer = 0;
    bool FGosterildi = false;
    kalmora::ui::TGridModel *FVadeler = nullptr;
};
