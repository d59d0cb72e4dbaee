#pragma once

// What the two sources of the retail sale window share.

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
