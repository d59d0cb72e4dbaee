#pragma once

// What the two sources of the retail sale window share.

#include "retail/forms/FPerakendeSatis.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QString>

namespace PerakendeSatisOrtak {

inline const QString kBolum = QStringLiteral("satışlar.perakendesatışlar");

// The line grid's fields, in order.
enum TSatirAlani {
    fTransientId, fId, fStokId, fBarkod, fUrunAdi, fKdvOrani, fMiktar, fBrutFiyat, fIndirimliFiyat, fTutar, fIskonto1,
    fIskontoTutar1, fIlacBitimTarihi, fStokBakiye, fAlanSayisi
};

inline double Deger(const TNorvik_cxCurrencyEdit *e) { return e->Value().toDouble(); }

} // namespace PerakendeSatisOrtak

// The window's controls.
struct TFPerakendeSatis::Ui {
    TNorvik_cxDateEdit *dedTarih = nullptr;
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    TNorvik_cxCurrencyEdit *cedGuncelBorc = nullptr;
    QCheckBox *chkGuncelBorcOdensin = nullptr;
    QLineEdit *edtBorcDekontAciklama = nullptr;
    QLineEdit *edtBarkod = nullptr;
    QLabel *PnlUrunAdi = nullptr;
    TNorvik_cxCurrencyEdit *cedFaturaOdenecekTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedOdenecekGecmisBorc = nullptr;
    TNorvik_cxCurrencyEdit *cedFaturaIskontoTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedHastaninOdeyecegiTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedNakitTahsilatTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiylaTahsilatTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedVeresiyeTutari = nullptr;
    QLabel *lblFisToplam = nullptr;
    QLabel *lblAlinanTutar = nullptr;
    QComboBox *cbxKrediKartiPos = nullptr;
    QSpinBox *sedKrediKartiTaksit = nullptr;
    QWidget *gbxOdeme = nullptr;
    QAction *btnSaveFatura = nullptr;
    TKrediKartiGrubu *gbxKrediKarti = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiKomisyon = nullptr;
    QPushButton *btnKrediTaksit = nullptr;
    TDovizGrubu *gbxDoviz = nullptr;
    TNorvik_cxCurrencyEdit *cedDovizTutar = nullptr;
    QWidget *ileriFiyatPanel = nullptr;
    QLabel *imgFotograf = nullptr;
    QComboBox *cbxTarifEtiketDili = nullptr;
    QToolButton *btnHeaderOzelRecete = nullptr;
    QToolButton *btnHeaderRRSorgu = nullptr;
};
