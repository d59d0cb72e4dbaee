#pragma once

// The check that stored money holds whole kuruş: a statement listing the
// values of aKolon in aTablo, for the rows whose aAnahtar is one of aIdler,
// that carry more than two decimals (empty text when none do).

#include <QList>
#include <QString>
#include <QStringList>

namespace kalmora::test {

inline QString KesirliTutarSorgusu(const QString &aTablo, const QString &aKolon, const QString &aAnahtar,
                                   const QList<int> &aIdler)
{
    QStringList idler;
    for (int id : aIdler)
        idler << QString::number(id);
    return QStringLiteral("SELECT string_agg(%2::text, ', ') FROM %1 WHERE %3 = ANY(string_to_array('%4', ',')::integer[]) "
                          "AND %2::numeric <> round(%2::numeric, 2)")
        .arg(aTablo, aKolon, aAnahtar, idler.join(u','));
}

} // namespace kalmora::test
