#pragma once

#include "ui/FRepoHareket.h"

class QTableWidget;
struct TTarifEtiketiDto;

// "Tarif Düzenle": the usage labels of a patient's drugs with the texts of
// the drug-information service; the ticked lines, edited, go to the print
// (section "TFUrunTarif", design "Varsayılan"). The label set stays the
// opener's ("TarifEtiketiPointer"); the lines are edited in it.
class TFUrunTarif : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr TarifEtiketiPointer MEMBER FTarifEtiketiPointer)
    Q_PROPERTY(int Language MEMBER FLanguage)
    Q_PROPERTY(QString PhoneNumber MEMBER FPhoneNumber)
public:
    explicit TFUrunTarif(QWidget *aOwner = nullptr);

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnPrintClick() override;

    QTableWidget *Tablo() const { return FTablo; }
    TTarifEtiketiDto *Etiket() const { return reinterpret_cast<TTarifEtiketiDto *>(FTarifEtiketiPointer); }
    // "Hepsi" / "Kaldır": every line ticked or not.
    void HepsiniSec(bool aSecili);
    // "Düzelt": the focused line opens for typing.
    void Duzelt();
    const QString &GonderilenDizi() const { return FDizi; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Doldur();
    void SatiraYaz(int aSatir, int aSutun);

    quintptr FTarifEtiketiPointer = 0;
    int FLanguage = 0;
    QString FPhoneNumber;
    bool FGosterildi = false;
    bool FDolduruluyor = false;
    QString FDizi;
    QTableWidget *FTablo;
};
