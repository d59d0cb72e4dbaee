#pragma once

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>

#include <memory>

struct pg_conn;
struct pg_cancel;

// Cancels, from any thread, the statement running on each PostgreSQL
// connection registered with it: a stop then never waits for a long
// statement to end by itself. The statement ends with the server's
// "canceling statement" error, which its caller takes for the stop.
class TSorguIptali {
public:
    // The libpq connection behind an open QPSQL connection; Exception
    // (Turkish) when there is none.
    static pg_conn *PgBaglantisi(QSqlDatabase &aDb);

    // Registered while it lives; made in the connection's own thread while
    // the connection is open, gone before the connection closes.
    class TKayit {
    public:
        TKayit() = default;
        TKayit(TKayit &&aDiger) noexcept;
        TKayit &operator=(TKayit &&aDiger) noexcept;
        TKayit(const TKayit &) = delete;
        TKayit &operator=(const TKayit &) = delete;
        ~TKayit();

    private:
        friend class TSorguIptali;
        TKayit(TSorguIptali *aIptal, int aNo) : FIptal(aIptal), FNo(aNo) {}
        TSorguIptali *FIptal = nullptr;
        int FNo = 0;
    };
    [[nodiscard]] TKayit Kaydet(QSqlDatabase &aDb);

    // Asks the server to cancel what each registered connection runs. The
    // requests go from a pool thread: the caller (the window's thread)
    // never waits for the server. A connection that runs nothing ignores it.
    void IptalEt();

private:
    QMutex FKilit;
    QHash<int, std::shared_ptr<pg_cancel>> FIptaller;
    int FSonNo = 0;
};
