#pragma once

// The Medula screen's patient picker: the patients whose identity number
// begins with the digits typed so far, in the patient list's order (first
// name, surname, id), only the picker's columns. Thousands match three
// digits: the picker reads them a page at a time as it is scrolled.

#include "prescription/ReceteDto.h"

#include <QList>
#include <QString>

namespace kalmora::orm {
class ObjectManager;
}

namespace HastaSecimSorgusu {

// The rows from aBaslangic on, at most aAdet of them (all with a negative aAdet).
QList<TSGKHastaSecDto> Satirlar(kalmora::orm::ObjectManager &aManager, const QString &aTCNo, int aBaslangic = 0,
                                int aAdet = -1);

} // namespace HastaSecimSorgusu
