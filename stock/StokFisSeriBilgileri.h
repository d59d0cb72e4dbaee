#pragma once

#include <QList>
#include <QStringList>

class TStokFisServiceCore;
struct TRaporSeriMiadDto;

// The serial list print-out of the lines aTransientIds of the document that
// aService holds: each of their packs whose serial record exists (by product
// and serial number), with the data-matrix text without the separator,
// sorted by product name. Invoices and prescriptions print it alike.
QList<TRaporSeriMiadDto> StokFisSeriBilgileri(TStokFisServiceCore &aService, const QStringList &aTransientIds);
