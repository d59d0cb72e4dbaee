#pragma once

#include "common/Hook.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The stock documents' view of the cash-register exchange: where its
// request files go. The retail library registers the real folder; until
// then it is the program folder's "OKC/<computer>.<user>/".
namespace OkcTools {
// The exchange folder, with a trailing separator.
QString GetOkcXmlPath();
inline THook<std::function<QString()>> OkcXmlPathProvider;
// The request file's name of a document: "<No>.<ddMMyyyy>.xml", every
// character of the number but letters, digits, "-" and "_" made "_", so a
// number never names another folder.
QString IstekDosyasiAdi(const QString &aNo, const QDateTime &aTarih);
} // namespace OkcTools
