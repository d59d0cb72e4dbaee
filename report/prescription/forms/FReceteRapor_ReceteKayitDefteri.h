#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QSpinBox;

// "Reçete Kayıt Defteri": the register book's lines of a year, a month
// range and a range of register numbers, the earlier program's lines
// painted and without prescription actions.
class TFReceteRapor_ReceteKayitDefteri : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_ReceteKayitDefteri(QWidget *aOwner = nullptr);
    ~TFReceteRapor_ReceteKayitDefteri() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;
    // "<year> Yılına Ait <start>-<end> Numaraları Arası Reçete Kayıt Defteri Dökümü", from the texts shown.
    QString Baslik() const;

private:
    // The controls, kept to the window (tests find them by object name).
    // The first line focused once the list is shown, and its stock under the grid.
    void IlkSatiraGec();

    struct Ui;
    std::unique_ptr<Ui> ui;
};
