#pragma once

#include "report/data/ListeServisleri.h"

// The back print of one prescription: one row per line that the
// institution or the special share pays, reported lines first, then by VAT
// rate, with the prescription's, the patient's, the doctor's and the
// institution's fields on every row and the line's packs as data-matrix texts.
class TGetReceteArkasiService : public TListeServisi {
public:
    using TListeServisi::TListeServisi;
    // aReceteId: the prescription's stock-document id.
    TRaporVeriSeti GetReceteArkasi(int aReceteId);
    // The print fields, in the order of the rows' values.
    static QStringList Alanlar();
};
