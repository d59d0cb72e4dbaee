/*
 * Keeps a libpq cancel handle for each registered connection and uses these handles to ask the
 * server to stop running statements. Kaydet stores a handle under a new number and returns a
 * TKayit, whose destructor takes that number out again. IptalEt hands each stored handle to the
 * global thread pool. One mutex guards the table, so registering, removing and cancelling may come
 * from different threads.
 */
#include "transfer/SorguIptali.h"

#include "common/ApplicationExceptions.h"

#include <QSqlDriver>
#include <QThreadPool>
#include <QVariant>

#include <libpq-fe.h>

#include <utility>

pg_conn *TSorguIptali::PgBaglantisi(QSqlDatabase &aDb)
{
    const QVariant handle = aDb.driver() ? aDb.driver()->handle() : QVariant();
    // The type name is tested first because the cast below reads the variant's raw bytes as a
    // PGconn pointer; another driver's handle would be misread.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw Exception(QStringLiteral("Veritabanı bağlantısı PostgreSQL bağlantısı değil."));
    PGconn *conn = *static_cast<PGconn *const *>(handle.constData());
    if (!conn)
        throw Exception(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return conn;
}

TSorguIptali::TKayit TSorguIptali::Kaydet(QSqlDatabase &aDb)
{
    PGcancel *iptal = PQgetCancel(PgBaglantisi(aDb));
    if (!iptal)
        throw Exception(QStringLiteral("Veritabanı bağlantısının iptal bilgisi alınamadı."));
    QMutexLocker kilit(&FKilit);
    const int no = ++FSonNo;
    FIptaller.insert(no, std::shared_ptr<pg_cancel>(iptal, &PQfreeCancel));
    return TKayit(this, no);
}

void TSorguIptali::IptalEt()
{
    QMutexLocker kilit(&FKilit);
    for (const std::shared_ptr<pg_cancel> &iptal : std::as_const(FIptaller)) {
        // The request holds its own reference: it may outlive the registration.
        QThreadPool::globalInstance()->start([iptal] {
            char hata[256];
            if (!PQcancel(iptal.get(), hata, sizeof hata))
                qWarning("Veritabanı işlemi iptal edilemedi: %s", hata);
        });
    }
}

TSorguIptali::TKayit::TKayit(TKayit &&aDiger) noexcept
    : FIptal(std::exchange(aDiger.FIptal, nullptr)), FNo(std::exchange(aDiger.FNo, 0))
{
}

TSorguIptali::TKayit &TSorguIptali::TKayit::operator=(TKayit &&aDiger) noexcept
{
    if (this != &aDiger) {
        // The old registration moves into eski, whose destructor removes it from its table at the
        // end of this block, after the new one is taken over.
        TKayit eski(std::move(*this));
        FIptal = std::exchange(aDiger.FIptal, nullptr);
        FNo = std::exchange(aDiger.FNo, 0);
    }
    return *this;
}

TSorguIptali::TKayit::~TKayit()
{
    if (!FIptal)
        return;
    QMutexLocker kilit(&FIptal->FKilit);
    FIptal->FIptaller.remove(FNo);
}
