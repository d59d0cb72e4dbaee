/*
 * Splits a dose text in place: "Günde 3 x 1.5" gives Periyot "Günde", KullanimAdet "3" and Doz
 * "1,5"; without an x the whole text becomes Doz.
 */
#include "data/RaporDto.h"

void TSGKIlacDto::ParseDoz()
{
    const qsizetype x = DozStr.indexOf(u'x');
    if (x < 0) {
        Periyot.clear();
        KullanimAdet.clear();
        Doz = DozStr.trimmed().replace(u'.', u',');
        return;
    }
    const QString once = DozStr.left(x);
    Periyot.clear();
    KullanimAdet.clear();
    for (const QChar c : once)
        (c.isDigit() ? KullanimAdet : Periyot) += c;
    Periyot = Periyot.trimmed();
    Doz = DozStr.mid(x + 1).trimmed().replace(u'.', u',');
}
