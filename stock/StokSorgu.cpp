#include "stock/StokSorgu.h"

#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"

#include <QSqlRecord>

namespace StokSorgu {

QSqlQuery Sec(kalmora::orm::ObjectManager &aManager, const QString &aSql, const QVariantList &aParams)
{
    return aManager.GetConnection().Select(aSql, aParams);
}

std::vector<TStokHareketiDto> DagitilanIlaclar(QSqlQuery &aSorgu)
{
    std::vector<TStokHareketiDto> rows;
    while (aSorgu.next()) {
        TStokHareketiDto r;
        r.StokId = aSorgu.value(0).toInt();
        r.Barkod = aSorgu.value(1).toString();
        r.UrunAdi = aSorgu.value(2).toString();
        r.IslemTarihi = aSorgu.value(3).toDateTime();
        r.FisTipi = TStokFisTipi(aSorgu.value(4).toInt());
        r.Miktar = aSorgu.value(5).toDouble();
        r.BrutFiyat = aSorgu.value(6).toDouble();
        r.IndirimliFiyat = aSorgu.value(7).toDouble();
        r.Tutar = aSorgu.value(8).toDouble();
        rows.push_back(std::move(r));
    }
    return rows;
}

QList<kalmora::orm::ResultRow> Satirlar(kalmora::orm::ObjectManager &aManager, const QString &aSql,
                                        const QVariantList &aParams)
{
    QSqlQuery q = Sec(aManager, aSql, aParams);
    QStringList names;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i).toUpper();
    const auto index = kalmora::orm::ResultRow::BuildIndex(names);
    QList<kalmora::orm::ResultRow> rows;
    while (q.next()) {
        QVariantList values;
        values.reserve(r.count());
        for (int i = 0; i < r.count(); ++i)
            values << q.value(i);
        rows.append(kalmora::orm::ResultRow(names, std::move(values), index));
    }
    return rows;
}

QVariant Deger(kalmora::orm::ObjectManager &aManager, const QString &aSql, const QVariantList &aParams)
{
    QSqlQuery q = Sec(aManager, aSql, aParams);
    return q.next() ? q.value(0) : QVariant();
}

int Yaz(kalmora::orm::ObjectManager &aManager, const QString &aSql, const QVariantList &aParams)
{
    kalmora::orm::Connection &c = aManager.GetConnection();
    QSqlQuery q = c.Execute(aSql, aParams);
    return c.RowsAffected(q);
}

QString BarkodDizisi(const QString &aAlias)
{
    const QString a = aAlias.isEmpty() ? QString() : aAlias + QLatin1Char('.');
    QStringList alanlar;
    for (int i = 1; i <= 10; ++i)
        alanlar << QStringLiteral("%1BARKOD_%2").arg(a).arg(i);
    return QStringLiteral("ARRAY[%1]::text[]").arg(alanlar.join(QStringLiteral(", ")));
}

QString BarkodKosulu(const QString &aAlias, int aParam)
{
    return QStringLiteral("%1 @> ARRAY[$%2::text]").arg(BarkodDizisi(aAlias)).arg(aParam);
}

QDateTime GunBasi(const QDateTime &aTarih)
{
    return QDateTime(aTarih.date(), QTime(0, 0));
}

QDateTime SonrakiGun(const QDateTime &aTarih)
{
    return QDateTime(aTarih.date().addDays(1), QTime(0, 0));
}

int AktifKullaniciId()
{
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    return k && k->Id() > 0 ? k->Id() : 1;
}

QString IdDizisi(const QList<int> &aIds)
{
    QStringList parts;
    for (int id : aIds)
        parts << QString::number(id);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString MetinDizisi(const QStringList &aTexts)
{
    QString r;
    r.reserve(aTexts.size() * 12 + 2);
    r += QLatin1Char('{');
    bool first = true;
    for (const QString &t : aTexts) {
        if (!first)
            r += QLatin1Char(',');
        first = false;
        if (t.isNull()) {
            r += QStringLiteral("NULL");
            continue;
        }
        r += QLatin1Char('"');
        for (const QChar c : t) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                r += QLatin1Char('\\');
            r += c;
        }
        r += QLatin1Char('"');
    }
    r += QLatin1Char('}');
    return r;
}

QString LikeDeseni(const QString &aText, int aSearchType)
{
    const QString t = Tools::EscapeLike(aText);
    switch (aSearchType) {
    case 1: return t + QLatin1Char('%');
    case 2: return QLatin1Char('%') + t + QLatin1Char('%');
    case 3: return QLatin1Char('%') + t;
    default: return t;
    }
}

} // namespace StokSorgu
