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

#include <QHash>
#include <QSqlResult>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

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

namespace {

// The result the PostgreSQL driver holds for the query's current row (the
// whole result, or the one row of a forward-only read); nullptr for any
// other driver.
const PGresult *pgSonucu(const QSqlQuery &aQuery, int &aSatir)
{
    const QSqlResult *result = aQuery.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGresult*") != 0 && qstrcmp(handle.typeName(), "pg_result*") != 0))
        return nullptr;
    const PGresult *pg = *static_cast<const PGresult *const *>(handle.constData());
    if (!pg)
        return nullptr;
    aSatir = aQuery.isForwardOnly() ? 0 : aQuery.at();
    return aSatir >= 0 && aSatir < PQntuples(pg) ? pg : nullptr;
}

// How a column's text becomes its value: read here as the driver reads it,
// or asked of the driver once per distinct text (dates, timestamps and
// anything else whose reading is the driver's own).
enum class TOkuma { Surucu, Mantiksal, Tamsayi, Ondalik, Metin };

TOkuma okumaBicimi(Oid aTip, QSql::NumericalPrecisionPolicy aKesinlik)
{
    switch (aTip) {
    case 16: return TOkuma::Mantiksal;             // bool
    case 21: case 23: return TOkuma::Tamsayi;       // int2, int4
    case 700: case 701: return TOkuma::Ondalik;     // float4, float8
    case 1700:                                      // numeric: as a double unless asked otherwise
        return aKesinlik == QSql::LowPrecisionDouble ? TOkuma::Ondalik : TOkuma::Surucu;
    case 25: case 1043: case 1042: case 19: return TOkuma::Metin; // text, varchar, bpchar, name
    default: return TOkuma::Surucu;
    }
}

QVariant surucuDegeri(QSqlQuery &aQuery, int aAlan, QMetaType::Type aTip)
{
    QVariant value = aQuery.value(aAlan);
    if (value.isNull())
        return {};
    if (aTip == QMetaType::QDateTime && value.typeId() == QMetaType::QDate)
        return QVariant(value.toDate().startOfDay());
    return value;
}

// A row's place in its list, ordered as the server orders the place
// column's type: a number, or a timestamp (to the microsecond). A NULL comes
// first.
using TSiraAnahtari = std::tuple<int, qint64, double>; // (0 NULL / 1, moment, number)

// "YYYY-MM-DD HH:MM:SS[.ffffff]", the server's text of a timestamp, as a
// number that orders as the moments do; false for any other text.
bool anBilesenleri(const char *aMetin, int aUzunluk, qint64 &aAnahtar)
{
    const auto sayi = [&](int aBas, int aHane, qint64 &aDeger) {
        aDeger = 0;
        for (int i = aBas; i < aBas + aHane; ++i) {
            if (i >= aUzunluk || aMetin[i] < '0' || aMetin[i] > '9')
                return false;
            aDeger = aDeger * 10 + (aMetin[i] - '0');
        }
        return true;
    };
    qint64 y, mo, d, h, mi, sn;
    if (aUzunluk < 19 || aMetin[4] != '-' || aMetin[7] != '-' || aMetin[10] != ' ' || aMetin[13] != ':' || aMetin[16] != ':'
        || !sayi(0, 4, y) || !sayi(5, 2, mo) || !sayi(8, 2, d) || !sayi(11, 2, h) || !sayi(14, 2, mi) || !sayi(17, 2, sn))
        return false;
    qint64 mikro = 0;
    if (aUzunluk > 19) {
        if (aMetin[19] != '.' || aUzunluk > 26)
            return false;
        qint64 kesir = 0;
        if (!sayi(20, aUzunluk - 20, kesir))
            return false;
        mikro = kesir;
        for (int i = aUzunluk - 20; i < 6; ++i)
            mikro *= 10;
    }
    aAnahtar = (((((y * 12 + mo) * 31 + d) * 24 + h) * 60 + mi) * 60 + sn) * 1000000 + mikro;
    return true;
}

TSiraAnahtari siraAnahtari(QSqlQuery &aQuery, const PGresult *aPg, int aSatir, int aAlan)
{
    constexpr int kDeger = 1; // after NULL
    if (aPg) {
        if (PQgetisnull(aPg, aSatir, aAlan))
            return {0, 0, 0};
        const char *metin = PQgetvalue(aPg, aSatir, aAlan);
        const int uzunluk = PQgetlength(aPg, aSatir, aAlan);
        constexpr Oid kTimestamp = 1114;
        if (PQftype(aPg, aAlan) == kTimestamp) {
            qint64 an = 0;
            if (anBilesenleri(metin, uzunluk, an))
                return {kDeger, an, 0};
        } else {
            double d = 0;
            const auto [son, hata] = std::from_chars(metin, metin + uzunluk, d);
            if (hata == std::errc() && son == metin + uzunluk)
                return {kDeger, 0, d};
        }
    }
    const QVariant deger = aQuery.value(aAlan);
    if (deger.isNull())
        return {0, 0, 0};
    if (deger.typeId() == QMetaType::QDateTime || deger.typeId() == QMetaType::QDate)
        return {kDeger, deger.toDateTime().toMSecsSinceEpoch() * 1000, 0};
    return {kDeger, 0, deger.toDouble()};
}

} // namespace

TRaporVeriSeti Oku(QSqlQuery &aQuery, const QString &aAdi)
{
    TRaporVeriSeti v;
    v.Adi = aAdi;
    const QSqlRecord record = aQuery.record();
    // The place column, when there is one, is read apart and left out.
    const bool yerli = record.count() > 0 && record.fieldName(record.count() - 1) == KSiraAlani;
    const int n = yerli ? record.count() - 1 : record.count();
    std::vector<std::pair<TSiraAnahtari, qsizetype>> yerler;
    if (aQuery.size() > 0) {
        v.Satirlar.reserve(aQuery.size());
        if (yerli)
            yerler.reserve(std::size_t(aQuery.size()));
    }
    QList<QMetaType::Type> types;
    for (int i = 0; i < n; ++i) {
        const QSqlField f = record.field(i);
        types << alanTipi(f.metaType());
        v.Alanlar << TRaporVeriAlani{f.name(), types.last(), 0};
    }
    // The driver's own reading costs a parse per value (a timestamp's
    // above all); the same values are read from its result directly, the
    // driver asked once per distinct text where its reading is its own.
    std::vector<TOkuma> okumalar;
    struct TBellek {
        QHash<QByteArray, QVariant> Degerler;
        qsizetype Isabet = 0;
        bool Acik = true;
    };
    std::vector<TBellek> onbellek(std::size_t(std::max(n, 0)));
    // A column's text in the row before and the value made from it.
    struct TSonMetin {
        std::string Metin;
        QVariant Deger;
        bool Var = false;
        bool Ayni(const char *aMetin, int aUzunluk) const
        {
            return Var && Metin.size() == std::size_t(aUzunluk) && std::memcmp(Metin.data(), aMetin, Metin.size()) == 0;
        }
        void Sakla(const char *aMetin, int aUzunluk, QVariant aDeger)
        {
            Deger = std::move(aDeger);
            Metin.assign(aMetin, std::size_t(aUzunluk));
            Var = true;
        }
    };
    std::vector<TSonMetin> sonMetinler(std::size_t(std::max(n, 0)));
    bool ilk = true;
    while (aQuery.next()) {
        int satir = 0;
        const PGresult *pg = pgSonucu(aQuery, satir);
        if (ilk && pg) {
            for (int i = 0; i < n; ++i)
                okumalar.push_back(i < PQnfields(pg) ? okumaBicimi(PQftype(pg, i), aQuery.numericalPrecisionPolicy())
                                                     : TOkuma::Surucu);
        }
        ilk = false;
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (!pg || okumalar.empty()) {
                row << surucuDegeri(aQuery, i, types.at(i));
                continue;
            }
            if (PQgetisnull(pg, satir, i)) {
                row << QVariant();
                continue;
            }
            const char *metin = PQgetvalue(pg, satir, i);
            const int uzunluk = PQgetlength(pg, satir, i);
            switch (okumalar[std::size_t(i)]) {
            case TOkuma::Mantiksal: row << QVariant(metin[0] == 't'); break;
            case TOkuma::Tamsayi: row << QVariant(int(std::atoi(metin))); break;
            case TOkuma::Ondalik: {
                double d = 0;
                const auto [son, hata] = std::from_chars(metin, metin + uzunluk, d);
                if (hata == std::errc() && son == metin + uzunluk)
                    row << QVariant(d);
                else
                    row << surucuDegeri(aQuery, i, types.at(i));
                break;
            }
            case TOkuma::Metin: {
                // The lines of one document come together and repeat its
                // texts (kind, place, account, user): the text the column
                // had just before is used again rather than made anew.
                TSonMetin &son = sonMetinler[std::size_t(i)];
                if (!son.Ayni(metin, uzunluk))
                    son.Sakla(metin, uzunluk, QVariant(QString::fromUtf8(metin, uzunluk)));
                row << son.Deger;
                break;
            }
            case TOkuma::Surucu: {
                // The row before's value again for the same text (a
                // document's lines share their moment), else as remembered,
                // else the driver's reading.
                TSonMetin &son = sonMetinler[std::size_t(i)];
                if (son.Ayni(metin, uzunluk)) {
                    row << son.Deger;
                    break;
                }
                const auto oku = [&]() -> QVariant {
                    TBellek &bellek = onbellek[std::size_t(i)];
                    if (!bellek.Acik)
                        return surucuDegeri(aQuery, i, types.at(i));
                    const QByteArray anahtar = QByteArray::fromRawData(metin, uzunluk);
                    if (const auto it = bellek.Degerler.constFind(anahtar); it != bellek.Degerler.cend()) {
                        ++bellek.Isabet;
                        return *it;
                    }
                    const QVariant deger = surucuDegeri(aQuery, i, types.at(i));
                    bellek.Degerler.insert(QByteArray(metin, uzunluk), deger);
                    // Nearly every text new (timestamps to the second): the driver reads them straight.
                    if (bellek.Degerler.size() >= 4096 && bellek.Isabet < bellek.Degerler.size()) {
                        bellek.Acik = false;
                        bellek.Degerler.clear();
                    }
                    return deger;
                };
                son.Sakla(metin, uzunluk, oku());
                row << son.Deger;
                break;
            }
            }
        }
        if (yerli)
            yerler.emplace_back(siraAnahtari(aQuery, pg, satir, n), v.Satirlar.size());
        v.Satirlar << std::move(row);
    }
    if (yerli) {
        std::stable_sort(yerler.begin(), yerler.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<QVariantList> sirali;
        sirali.reserve(v.Satirlar.size());
        for (const auto &[yer, i] : yerler)
            sirali << std::move(v.Satirlar[i]);
        v.Satirlar = std::move(sirali);
    }
    return v;
}

bool SirayiOkuyucuKurar(const QString &aSql)
{
    return aSql.contains(QLatin1Char('"') + KSiraAlani + QLatin1Char('"'));
}

TRaporVeriSeti Calistir(TDataConnection &aConnection, IProgress *aProgress, const QString &aSql,
                        const QVariantList &aParams, const QString &aAdi)
{
    QSqlDatabase &db = aConnection.Database();
    // A report statement runs once: compiling it (JIT) costs more than it
    // saves; a year's rows are sorted in memory rather than on disk (at
    // least 64 MB; a larger setting stays). The worker's connection is its own.
    QSqlQuery(db).exec(QStringLiteral("SET jit = off"));
    QSqlQuery(db).exec(QStringLiteral("SELECT set_config('work_mem', '64MB', false) "
                                      "WHERE pg_size_bytes(current_setting('work_mem')) < 67108864"));
    // Parallel workers for a statement whose order the reader makes; the
    // server's own costing for any other.
    if (SirayiOkuyucuKurar(aSql))
        QSqlQuery(db).exec(QStringLiteral("SET parallel_tuple_cost = %1").arg(QLatin1String(KParalelSatirMaliyeti)));
    else
        QSqlQuery(db).exec(QStringLiteral("RESET parallel_tuple_cost"));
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
