#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimeEdit;

// "Stok Hareket": movement lines, or one line per product with its
// incoming and outgoing totals; the three list types go with the three
// designs of the same names.
class TFStokRapor_HareketListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_HareketListesi(QWidget *aOwner = nullptr);
    void btnShowReportClick() override;
    // The filters as the query takes them.
    TStokHareketListesiFiltresi Filtre() const;

    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TRaporAralikKutusu *lcbBaslangicUrunAdi, *lcbBitisUrunAdi, *lcbKullanici, *lcbBasCari, *lcbBitCari;
    QComboBox *lcbIslemTipi, *lcbDurum, *lcbSiralamaTipi, *lcbHesapAdi, *lcbListeTipi;
    TNorvik_cxEntityCheckComboBox *cbxFirma, *cbxUrunGrubu, *cbxIslemYeri, *cbxReceteTipi, *cbxOkcDurumu;
    StokRaporKontrolleri::TOzelGrupListeleri OzelGruplar;
    QLineEdit *sedMinMevcut, *sedMaxMevcut, *edtMinFiyat, *edtMaxFiyat;
    QTimeEdit *edtBasSaat, *edtBitSaat;
    QCheckBox *chkNegatifMevcut, *chkSeriFarkli, *chkRenkliUyari, *chkUts;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ListeTipiDegisti(int aTip);
    bool FHazir = false;
    bool FTasarimDegisiyor = false;
    // The list type of the rows shown.
    int FGosterilenListeTipi = 0;
};
