#include "data/KayitNumarasiIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "platform/orm/Connection.h"

#include <QSqlQuery>

using kalmora::orm::Prop;

namespace {

TKayitNumarasi *Bul(TKayitNumarasiService &aService, const QString &aAnahtar)
{
    return aService.GetAll().Where(Prop(QStringLiteral("Anahtar")) == aAnahtar).UniqueResult();
}

} // namespace

QString KayitNumarasiMetni(const QString &aOnEk, int aToplamUzunluk, bool aSifirlaDoldur, int aNumara)
{
    const QString numara = QString::number(aNumara);
    if (!aSifirlaDoldur)
        return aOnEk + numara;
    const qsizetype dolgu = aToplamUzunluk - (aOnEk.size() + numara.size());
    return aOnEk + QString(qMax<qsizetype>(dolgu, 0), QLatin1Char('0')) + numara;
}

QString Generate(TKayitNumarasiService &aService, const QString &aAnahtar)
{
    kalmora::orm::Connection &connection = aService.ObjectManager().GetConnection();
    // The series' row read as it is now, in one statement. Within a
    // transaction the row stays locked until it ends: another workstation
    // drawing from this series waits and then sees our IncSeed.
    QString sql = QStringLiteral("SELECT ON_EK, TOPLAM_UZUNLUK, SIFIRLA_DOLDUR, SON_NUMARA FROM KAYIT_NUMARASI "
                                 "WHERE ANAHTAR = $1");
    if (connection.InTransaction())
        sql += QStringLiteral(" FOR UPDATE");
    QSqlQuery q = connection.Select(sql, {aAnahtar});
    if (!q.next())
        throw Exception(QStringLiteral("Kayıt Numarası Anahtarı Bulunamadı!"));
    return KayitNumarasiMetni(q.value(0).toString(), q.value(1).toInt(), q.value(2).toString() == QLatin1String("T"),
                              q.value(3).toInt() + 1);
}

TKilitliKayitNumarasi GenerateAndIncSeed(TKayitNumarasiService &aService, const QString &aAnahtar)
{
    QSqlQuery q = aService.ObjectManager().GetConnection().Execute(
        QStringLiteral("UPDATE KAYIT_NUMARASI SET SON_NUMARA = SON_NUMARA + 1, ROW_VERSION = ROW_VERSION + 1 "
                       "WHERE ANAHTAR = $1 RETURNING ID, ON_EK, TOPLAM_UZUNLUK, SIFIRLA_DOLDUR, SON_NUMARA"),
        {aAnahtar});
    TKilitliKayitNumarasi r;
    if (!q.next())
        return r;
    r.Id = q.value(0).toInt();
    r.Numara = KayitNumarasiMetni(q.value(1).toString(), q.value(2).toInt(),
                                  q.value(3).toString() == QLatin1String("T"), q.value(4).toInt());
    return r;
}

void IncSeed(TKayitNumarasiService &aService, const QString &aAnahtar)
{
    TKayitNumarasi *seri = Bul(aService, aAnahtar);
    if (!seri)
        return;
    // One statement adds to what is in the table now, so two workstations
    // advancing the series at once both count and neither fails.
    aService.ObjectManager().GetConnection().Execute(
        QStringLiteral("UPDATE KAYIT_NUMARASI SET SON_NUMARA = SON_NUMARA + 1, ROW_VERSION = ROW_VERSION + 1 "
                       "WHERE ID = $1"),
        {seri->Id()});
    aService.Refresh(seri);
}
