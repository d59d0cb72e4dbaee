#include "report/RaporSorgusu.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/ParametreModel.h"
#include "db/connection/DataConnection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace RaporSorgusu {

namespace {

QMetaType::Type alanTipi(const QMetaType &aType)
{
    switch (aType.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QMetaType::Int;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QMetaType::LongLong;
    case QMetaType::Double:
    case QMetaType::Float:
        return QMetaType::Double;
    case QMetaType::Bool:
        return QMetaType::Bool;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QMetaType::QDateTime;
    case QMetaType::QByteArray:
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

// Stops a running statement from another thread: libpq's cancel request is
// made for exactly that.
class TIptalBekcisi {
public:
    TIptalBekcisi(QSqlDatabase &aDb, IProgress *aProgress)
    {
        if (!aProgress)
            return;
        const QVariant handle = aDb.driver()->handle();
        // The driver names the libpq handle by its struct.
        if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
            return;
        PGconn *conn = *static_cast<PGconn *const *>(handle.constData());
        if (!conn)
            return;
        FCancel = PQgetCancel(conn);
        if (!FCancel)
            return;
        FThread = std::thread([this, aProgress] {
            std::unique_lock lock(FMutex);
            while (!FDone) {
                if (aProgress->Aborted()) {
                    char error[256];
                    FIptal = true;
                    PQcancel(FCancel, error, sizeof error);
                    return;
                }
                FWake.wait_for(lock, std::chrono::milliseconds(50));
            }
        });
    }
    ~TIptalBekcisi()
    {
        {
            std::lock_guard lock(FMutex);
            FDone = true;
        }
        FWake.notify_all();
        if (FThread.joinable())
            FThread.join();
        if (FCancel)
            PQfreeCancel(FCancel);
    }
    bool Iptal() const { return FIptal; }

private:
    PGcancel *FCancel = nullptr;
    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FDone = false;
    std::atomic<bool> FIptal = false;
};

} // namespace

TRaporVeriSeti Oku(QSqlQuery &aQuery, const QString &aAdi)
{
    TRaporVeriSeti v;
    v.Adi = aAdi;
    const QSqlRecord record = aQuery.record();
    const int n = record.count();
    QList<QMetaType::Type> types;
    for (int i = 0; i < n; ++i) {
        const QSqlField f = record.field(i);
        types << alanTipi(f.metaType());
        v.Alanlar << TRaporVeriAlani{f.name(), types.last(), 0};
    }
    while (aQuery.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant value = aQuery.value(i);
            if (value.isNull())
                row << QVariant();
            else if (types.at(i) == QMetaType::QDateTime && value.typeId() == QMetaType::QDate)
                row << QVariant(value.toDate().startOfDay());
            else
                row << value;
        }
        v.Satirlar << std::move(row);
    }
    return v;
}

TRaporVeriSeti Calistir(TDataConnection &aConnection, IProgress *aProgress, const QString &aSql,
                        const QVariantList &aParams, const QString &aAdi)
{
    QSqlDatabase &db = aConnection.Database();
    // A report statement runs once: compiling it (JIT) costs more than it
    // saves. The worker's connection is its own.
    QSqlQuery(db).exec(QStringLiteral("SET jit = off"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(aSql))
        throw Exception(QStringLiteral("Rapor alınamadı: %1").arg(query.lastError().text()));
    for (const QVariant &p : aParams)
        query.addBindValue(p);
    bool ok = false;
    bool iptal = false;
    {
        TIptalBekcisi bekci(db, aProgress);
        ok = query.exec();
        iptal = bekci.Iptal();
    }
    if (iptal || (aProgress && aProgress->Aborted()))
        throw EAbort(QStringLiteral("Rapor sorgusu durduruldu."));
    if (!ok)
        throw Exception(QStringLiteral("Rapor alınamadı: %1").arg(query.lastError().text()));
    return Oku(query, aAdi);
}

TRaporVeriSeti ParametreVeriSeti(const QString &aAdi, const TParametreClass &aClass, const void *aModel)
{
    return RaporVeriSetleri::ParametreVeriSeti(aAdi, aClass, aModel);
}

} // namespace RaporSorgusu
