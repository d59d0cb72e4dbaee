#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The default designs of the windows (documents) and of the report screens,
// named section + "." + design name, where the section is the class name of
// the window or report screen that prints it (it may contain a point itself).
namespace ReportDesigns {

// The 49 items of the document store, in store order.
const QStringList &DokumTasarimlari();
// The 65 items of the report store, in store order.
const QStringList &RaporTasarimlari();

// Splits an item name at its last point into section and design name.
std::pair<QString, QString> BolumVeAd(const QString &aItemName);

} // namespace ReportDesigns

// The report-design table as the report engine keeps it, keyed by section
// and design name. The report layer provides it; until it does, the default
// designs are not copied.
class IRaporTasarimDeposu {
public:
    virtual ~IRaporTasarimDeposu() = default;
    // True when the table already holds a design of that section and name.
    virtual bool GetByAdi(const QString &aBolumu, const QString &aAdi) = 0;
    // Replaces the content of the existing row or creates and saves a new one.
    virtual void SetRaporTasarim(const QString &aBolumu, const QString &aAdi, const QByteArray &aIcerik) = 0;
};
namespace kalmora::orm {
class Connection;
}
// The design table on aConnection; nullptr: on the program's connection.
using TRaporTasarimDeposuFactory = std::function<std::unique_ptr<IRaporTasarimDeposu>(kalmora::orm::Connection *aConnection)>;
