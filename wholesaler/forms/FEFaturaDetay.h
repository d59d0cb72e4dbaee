#pragma once

#include "common/ApplicationConsts.h"
#include "data/EFaturaDto.h"
#include "ui/FRepoForm.h"

class QLineEdit;
class QTableWidget;

// One stored invoice read again from its own XML: lines, packs of the
// focused line and the payment plan.
class TFEFaturaDetay : public TFRepoForm {
    Q_OBJECT
public:
    TFEFaturaDetay(const QString &aFirmaAdi, const QString &aFaturaTarihi, const QString &aFaturaNo,
                   const QByteArray &aFatXml, TCalisilacakEczaDepo aEczaDeposu, QWidget *aOwner = nullptr);

    QTableWidget *Urunler, *Seriler, *Vadeler;
    QLineEdit *edtOrtVade, *edtEczTutar, *edtKdv, *edtToplam;
    QList<TEFaturaDto> Kayitlar;
    // The data-matrix texts of the shown packs, one per line.
    QString Karekodlar(bool aHepsi) const;

private:
    void seriGoster(int aSatir);
    QString FFaturaNo;
};
