#pragma once

#include "report/RaporDto.h"

#include <QJsonObject>

// The notification history the tracking system's stakeholder portal gives
// for a pack (one page of its answer).
namespace ItsPortalHareketleri {
// The notifications of one answer whose result is "00000", each with the
// pack's data-matrix text and batch. A notification time that cannot be
// read, or a null one, stays empty: a printed history never shows a time
// that did not happen.
QList<TItsHareketRaporPortalDto> Oku(const QJsonObject &aCevap, const QString &aKarekod, const QString &aPartiNo);
} // namespace ItsPortalHareketleri
