#pragma once

// The chamber-approval statement of distribution prescriptions ("Oda
// Onaylı Döküm"): one printing for every window that offers it (the
// distribution list, the Medula screen).

#include "sgk/TevziListesi.h"

#include <QList>

class TReceteService;

class TTevziOdaOnay {
public:
    // Prints the rows with the shipped design "TTevzi.TevziOdaOnay" over the
    // pharmacy's parameters of the program; the user is told when there is
    // no row or no preview.
    static void Yazdir(const QList<TTOD_ReceteBilgiDto> &aSatirlar);
    // The rows of the ticked sent prescriptions, then printed.
    static void Yazdir(TReceteService &aServis, const QList<TReceteDto> &aSecili);
};
