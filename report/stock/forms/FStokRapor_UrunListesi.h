#pragma once

#include "report/data/ListeServisleri.h"
#include "report/stock/forms/StokRaporEkrani.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Stok Raporları": products with their quantity on hand, sale price and
// value, from the database's product list function.
class TFStokRapor_UrunListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_UrunListesi(QWidget *aOwner = nullptr);
    void btnShowReportClick() override;

    TRaporAralikKutusu *lcbBaslangicStok, *lcbBitisStok;
    QComboBox *cbxKdvOrani, *lcbDurum, *lcbSiralamaTipi;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu, *cbxFirma, *cbxFarmasotikForm, *cbxFarmasotikSekil, *cbxReceteTipi,
        *cbxFarmakolojikGrup, *cbxReceteHesapTipi, *cbxKullanimSekli, *cbxButceTalimati;
    StokRaporKontrolleri::TOzelGrupListeleri OzelGruplar;
    QComboBox *lcbRRUyariTipi;
    QLineEdit *sedMinMevcut, *sedMaxMevcut;
    QCheckBox *chkMevcudaGore, *chkMinLimit, *chkMaxLimit, *chkSeriMevcudu, *chkKamuOrani, *chkSeriFarkli, *chkRenkliUyari,
        *chkUts;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool FHazir = false;
};
