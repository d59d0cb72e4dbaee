#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The rules by which a report screen's grid builds its columns from the
// fields of a result: technical fields hidden, the quantity fields without
// decimals, the fields that get a footer sum.
namespace RaporKolonlari {

// Ids and hidden helper fields: kept for menus and prints, never shown.
bool TeknikAlanMi(const QString &aAlanAdi);
// Counts and quantities: shown without decimals.
bool MiktarAlaniMi(const QString &aAlanAdi);
// The display format of a field of that type: ",0." for a quantity,
// ",0.00" for another number with decimals, empty for the rest.
QString GosterimFormati(const QString &aAlanAdi, QMetaType::Type aTipi);
// The caption: the one given, else the field's name in square brackets.
QString Baslik(const QString &aAlanAdi, const QString &aVerilenBaslik);
// A VAT rate as the fields name it: the shortest decimal text (10 → "10", 0.5 → "0.5").
QString KdvOraniMetni(double aOran);

// The fields (of aAlanlar, by their own spelling) that get a footer sum, in
// the order the sums are added: the fixed names, then "KdvMatrahi<rate>" for
// each of the pharmacy's VAT rates whose "KdvTutari<rate>" is also a field,
// then the later fixed names. Only number fields qualify.
QStringList ToplamAlanlari(const QStringList &aAlanlar, const QList<QMetaType::Type> &aTipler,
                           const QList<double> &aKdvOranlari);

inline const QString KToplamFormati = QStringLiteral(",0.##");

} // namespace RaporKolonlari
