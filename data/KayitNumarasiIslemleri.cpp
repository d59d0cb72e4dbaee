#include "data/KayitNumarasiIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "platform/orm/Connection.h"

#include <QSqlQuery>

namespace {

// A series row's columns as this file reads them.
const QString kSutunlar = QStringLiteral("ID, ON_EK, TOPLAM_UZUNLUK, SIFIRLA_DOLDUR, SON_NUMARA");

// The number text of the row's last number plus aEk.
QString Metin(const QSqlQuery &q, int aEk)
{
    return KayitNumarasiMetni(q.value(1).toString(), q.value(2).toInt(), q.value(3).toString() == QLatin1String("T"),
                              q.value(4).toInt() + aEk);
}

// A copy of the row held by the caller's manager (a window editing the
// series) follows what was just read or written.
void TutulaniTazele(TKayitNumarasiService &aService, int aId)
{
    if (TKayitNumarasi *seri = aService.ObjectManager().FindAttached<TKayitNumarasi>(aId))
        aService.Refresh(seri);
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
    // Within a transaction the row stays locked until it ends: another
    // workstation drawing from this series waits and then sees our IncSeed.
    // The row is read by the same statement that locks it.
    QSqlQuery q = connection.Select(QStringLiteral("SELECT %1 FROM KAYIT_NUMARASI WHERE ANAHTAR = $1%2")
                                        .arg(kSutunlar, connection.InTransaction() ? QStringLiteral(" FOR UPDATE")
                                                                                   : QString()),
                                    {aAnahtar});
    if (!q.next())
        throw Exception(QStringLiteral("Kayıt Numarası Anahtarı Bulunamadı!"));
    const QString numara = Metin(q, 1);
    TutulaniTazele(aService, q.value(0).toInt());
    return numara;
}

TKilitliKayitNumarasi GenerateAndIncSeed(TKayitNumarasiService &aService, const QString &aAnahtar)
{
    QSqlQuery q = aService.ObjectManager().GetConnection().Execute(
        QStringLiteral("UPDATE KAYIT_NUMARASI SET SON_NUMARA = SON_NUMARA + 1, ROW_VERSION = ROW_VERSION + 1 "
                       "WHERE ANAHTAR = $1 RETURNING ") + kSutunlar,
        {aAnahtar});
    TKilitliKayitNumarasi r;
    if (!q.next())
        return r;
    r.Id = q.value(0).toInt();
    r.Numara = Metin(q, 0);
    return r;
}

void IncSeed(TKayitNumarasiService &aService, const QString &aAnahtar)
{
    // One statement adds to what is in the table now, so two workstations
    // advancing the series at once both count and neither fails; an unknown
    // key is found by the look-up first and writes nothing.
    kalmora::orm::Connection &connection = aService.ObjectManager().GetConnection();
    QSqlQuery q = connection.Select(QStringLiteral("SELECT ID FROM KAYIT_NUMARASI WHERE ANAHTAR = $1"), {aAnahtar});
    if (!q.next())
        return;
    const int id = q.value(0).toInt();
    connection.Execute(QStringLiteral("UPDATE KAYIT_NUMARASI SET SON_NUMARA = SON_NUMARA + 1, ROW_VERSION = ROW_VERSION + 1 "
                                      "WHERE ID = $1"),
                       {id});
    TutulaniTazele(aService, id);
}
