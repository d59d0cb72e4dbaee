/*
 * Builds a condition text and its bound values side by side, in two lists. Both grow in call
 * order, so the question marks of the joined text, read left to right, meet their values. A
 * statement with parameters of its own has to place them around Degerler() in that same order.
 */
#include "report/data/RaporSorgu.h"

#include "common/ApplicationExceptions.h"

void TSorguKosullari::Ekle(const QString &aKosul, const QVariantList &aDegerler)
{
    FKosullar << aKosul;
    FDegerler << aDegerler;
}

void TSorguKosullari::Icinde(const QString &aIfade, const QList<int> &aDegerler)
{
    // No values means no restriction, not an empty result. For {4, 7} the text ends in IN (?,?)
    // and 4, 7 are appended.
    if (aDegerler.isEmpty())
        return;
    QStringList yerler;
    for (int d : aDegerler) {
        yerler << QStringLiteral("?");
        FDegerler << d;
    }
    FKosullar << aIfade + QStringLiteral(" IN (") + yerler.join(QLatin1Char(',')) + QLatin1Char(')');
}

void TSorguKosullari::GunAraligi(const QString &aKolon, const QDate &aBaslangic, const QDate &aBitis)
{
    if (aBaslangic.isValid())
        Ekle(aKolon + QStringLiteral(" >= ?"), {GunBasi(aBaslangic)});
    if (aBitis.isValid())
        Ekle(aKolon + QStringLiteral(" <= ?"), {GunSonu(aBitis)});
}

void TSorguKosullari::Donem(const QString &aKolon, const QDate &aBaslangic, const QDate &aBitis)
{
    if (aBaslangic.isValid())
        Ekle(aKolon + QStringLiteral(" >= ?"), {GunBasi(aBaslangic)});
    // An end of 31 January binds 1 February 00:00 with <, so times after 23:59:59.999 still count.
    if (aBitis.isValid())
        Ekle(aKolon + QStringLiteral(" < ?"), {GunBasi(aBitis.addDays(1))});
}

void TSorguKosullari::Durum(const QString &aKolon, int aDurumTipi)
{
    if (aDurumTipi == 1)
        FKosullar << aKolon + QStringLiteral(" = 'T'");
    else if (aDurumTipi == 2)
        FKosullar << QStringLiteral("coalesce(%1, 'F') <> 'T'").arg(aKolon);
}

void TSorguKosullari::AdAraligi(const QString &aIfade, const QString &aBaslangic, const QString &aBitis)
{
    if (!aBaslangic.isEmpty())
        Ekle(aIfade + QStringLiteral(" >= ?"), {aBaslangic});
    if (!aBitis.isEmpty())
        Ekle(aIfade + QStringLiteral(" <= ?"), {aBitis});
}

void TSorguKosullari::SayiAraligi(const QString &aIfade, const QString &aEnAz, const QString &aEnCok)
{
    if (!aEnAz.trimmed().isEmpty())
        Ekle(aIfade + QStringLiteral(" >= ?"), {Sayi(aEnAz)});
    if (!aEnCok.trimmed().isEmpty())
        Ekle(aIfade + QStringLiteral(" <= ?"), {Sayi(aEnCok)});
}

QString TSorguKosullari::Where() const
{
    return FKosullar.isEmpty() ? QString() : QStringLiteral(" WHERE ") + Ve();
}

QString TSorguKosullari::Ve() const
{
    // The "true" keeps the text valid where a caller puts it after its own AND.
    return FKosullar.isEmpty() ? QStringLiteral("true") : FKosullar.join(QStringLiteral(" AND "));
}

double TSorguKosullari::Sayi(const QString &aMetin)
{
    QString t = aMetin.trimmed();
    // "12,5" parses as 12.5, but "1.234,5" becomes "1.234.5" and throws, as does an empty text.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' Geçerli Bir Sayı Değil").arg(aMetin.trimmed()));
    return d;
}
