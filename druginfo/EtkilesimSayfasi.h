#pragma once

// The result page of an interaction check, built as HTML for the window's
// browser. Every text of the service is escaped and a colour is used only in
// the form #RRGGBB, so nothing the service sends can become markup or script.

#include "druginfo/VademecumDtos.h"

#include <QList>
#include <QString>

namespace EtkilesimSayfasi {

inline const QString BulunamadiMetni = QStringLiteral("ETKİLEŞİM BULUNAMADI ! ");

// aOnemler: the checked severity colour ids; empty shows every item.
QString GetEtkilesimHtml(const TEtkilesimJsonDto &aCevap, const QList<int> &aOnemler);
// The page when the check gave no answer: the failure named.
QString HataHtml(const QString &aHata);
// aRenk when it is a #RRGGBB colour, else the neutral border colour.
QString GuvenliRenk(const QString &aRenk);

} // namespace EtkilesimSayfasi
