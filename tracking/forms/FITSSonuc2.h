#pragma once

#include "ui/FRepoForm.h"

class QPushButton;
class QTextEdit;

// "ITS Sonuç": a ready text report of a tracking run (one line per failed
// pack, under section headings), read only, with saving to a text file.
// The caller fills redtSonuc and shows it (Goster).
class TFITSSonuc2 : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFITSSonuc2(QWidget *aOwner = nullptr);

    // Shows aSatirlar modally.
    static void Goster(QWidget *aOwner, const QStringList &aSatirlar);

    QTextEdit *redtSonuc() const { return FSonuc; }
    void SetSatirlar(const QStringList &aSatirlar);
    QStringList Satirlar() const;
    // "Dosya Olarak Sakla": the lines into a chosen file.
    void btnDosyaOlarakSaklaClick();

private:
    QTextEdit *FSonuc;
    QPushButton *FDosyaOlarakSakla, *FCikis;
};
