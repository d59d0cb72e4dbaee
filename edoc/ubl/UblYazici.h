#pragma once

// The one UBL-TR invoice writer. Numbers and dates are written in the C
// form whatever the workstation's settings ("1234.50", "2024-03-07"); the
// tax totals are one cac:TaxTotal with one subtotal per rate; lines are
// VAT-exclusive with their discounts as cac:AllowanceCharge; the document
// totals are worked out from the lines so that they add up. A document
// leaves only after the UBL 2.1 schema has accepted it.

#include "edoc/ubl/UblBelge.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace UblYazici {

// "1234.50": two decimals, "." and no grouping.
QString Tutar(double aDeger);
// "1", "1.5", "12.34": shortest form, "." and no grouping.
QString Sayi(double aDeger);
// An e-document number: three of [A-Z0-9], 20yy and nine digits.
bool GecerliNo(const QString &aNo);

TUblToplamlar Toplamlar(const TUblBelge &aBelge);

// Every reason the record cannot become a document, one message each, all
// at once (empty: none).
QStringList Kontrol(const TUblBelge &aBelge);

// The document's bytes (UTF-8, no BOM) with aXslt embedded. Raises the
// messages of Kontrol.
QByteArray Xml(const TUblBelge &aBelge, const QByteArray &aXslt);

// The UBL 2.1 schema's complaints about a document; empty when it is valid.
// The schema set is parsed once per process.
QString SemaHatasi(const QByteArray &aXml);
// The same for an application response (the reply to a received invoice).
QString YanitSemaHatasi(const QByteArray &aXml);

// Writes aKlasor/<No>.xml and aKlasor/<No>.xslt through temporary files:
// either both are there afterwards or neither. Raises (Turkish message) on
// a record that fails Kontrol, a document the schema refuses, a file error.
void Yaz(const TUblBelge &aBelge, const QString &aKlasor, const QByteArray &aXslt);

} // namespace UblYazici
