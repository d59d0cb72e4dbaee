#pragma once

#include "common/ApplicationExceptions.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <memory>

// Small readers the steps share over the interim copy.
namespace AktarimSorgulari {

// The whole result is fetched: the steps save through the same connection
// while they walk a source, and a row-by-row result would end at the first
// other statement.
inline QSqlQuery sorgu(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParametreler = {})
{
    QSqlQuery q(aDb);
    bool ok = q.prepare(aSql);
    for (const QVariant &v : aParametreler)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        throw Exception(q.lastError().text());
    return q;
}

inline qint64 sayi(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParametreler = {})
{
    QSqlQuery q = sorgu(aDb, aSql, aParametreler);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Names compared as the database compares them: Turkish letter case (i/İ, ı/I).
inline QString buyuk(const QString &aMetin)
{
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return turkce.toUpper(aMetin);
}

// A date of the old program: none stays none, a year before 1900 becomes
// 1899-12-30.
inline QDateTime eskiTarih(const QVariant &aTarih)
{
    if (aTarih.isNull())
        return {};
    QDateTime t = aTarih.toDateTime();
    if (t.isValid() && t.date().year() < 1900)
        t = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return t;
}

// A memo text as the cards store it: UTF-8 after a byte-order mark keeps
// every letter.
inline QByteArray notMetni(const QString &aMetin)
{
    return QByteArray("\xEF\xBB\xBF") + aMetin.toUtf8();
}

// The rows of a step written in transactions of a few hundred rows: the
// services' own transactions nest in it, so a row costs no commit of its
// own. A failed run drops its whole database, so nothing is lost by it.
class TPartiYazimi {
public:
    explicit TPartiYazimi(kalmora::orm::ObjectManager &aManager)
        : FBaglanti(aManager.GetConnection()), FTx(FBaglanti.BeginTransaction())
    {
    }
    // After every row.
    void Satir()
    {
        if (++FSayi % 50 == 0) {
            FTx->Commit();
            FTx = FBaglanti.BeginTransaction();
        }
    }
    void Bitir() { FTx->Commit(); }

private:
    kalmora::orm::Connection &FBaglanti;
    std::unique_ptr<kalmora::orm::Transaction> FTx;
    int FSayi = 0;
};

// The look-up groups of one old kind as entities of service S: one per
// name, names that differ only in letter case are one name, the largest of
// them; null and empty names make none.
template <class S>
void aramaGruplariniAktar(QSqlDatabase &aDb, kalmora::orm::ObjectManager &aManager, int aSahip,
                          const std::function<void(const QString &)> &aBaslik,
                          const std::function<void(qint64, qint64)> &aSatir)
{
    QSqlQuery q = sorgu(aDb,
                        QStringLiteral("SELECT max(GROUPNAME) FROM kalmora_fb.\"group\" WHERE OWNERID = ? AND GROUPNAME IS NOT NULL "
                                       "AND GROUPNAME <> '' GROUP BY upper(GROUPNAME) ORDER BY 1"),
                        {aSahip});
    QStringList adlar;
    while (q.next())
        adlar << q.value(0).toString();
    aBaslik(QString());
    S service(aManager);
    qint64 n = 0;
    for (const QString &ad : adlar) {
        service.New();
        auto *e = service.Entity();
        e->SetKod(ad);
        e->SetAciklama(ad);
        service.Save();
        aSatir(++n, adlar.size());
    }
}

} // namespace AktarimSorgulari
