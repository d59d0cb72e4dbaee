#pragma once

// Direct SQL writing of stock lines, serial rows and serial movements for
// bulk work (quick stock entry, count application, the expired-goods exit),
// past the object manager. Every value is bound. The writes of one document
// or batch go into one transaction: open it with BeginTransaction and commit
// it; a failure half-way leaves nothing. An operation called without an open
// transaction runs in one of its own.

#include "common/ApplicationConsts.h"
#include "stock/StokHareketiDto.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace kalmora::orm {
class Connection;
class Transaction;
} // namespace kalmora::orm

class TStokFisFastWriter {
public:
    // One serial of a line in a batch.
    struct TSeri {
        QString Barkod;
        QString SeriNo;
        QString PartiNo;
        QDate MiadTarihi;
    };
    // One line of a batch with its serials.
    struct TSatir {
        TStokHareketiDto Hareket;
        std::vector<TSeri> Seriler;
    };
    // A serial row to be made under a line already written.
    struct TYeniSeri {
        int StokId = 0;
        int StokHareketId = 0;
        QString Barkod;
        QString SeriNo;
        QString PartiNo;
        QDate MiadTarihi;
        bool IsMiad = false;
        bool IsGecici = false;
    };

    // aConnection: a connection of its own, apart from the object manager's,
    // so that its transaction is the writer's alone.
    explicit TStokFisFastWriter(kalmora::orm::Connection &aConnection);
    ~TStokFisFastWriter();
    TStokFisFastWriter(const TStokFisFastWriter &) = delete;
    TStokFisFastWriter &operator=(const TStokFisFastWriter &) = delete;

    // The transaction of one document or batch: rolled back when the handle
    // goes without Commit.
    [[nodiscard]] std::unique_ptr<kalmora::orm::Transaction> BeginTransaction();

    // Inserts one line; returns its id. Giren/Cikan count the free goods too.
    int AddStokHareketFast(int aStokFisId, const TStokHareketiDto &aStokHareketiDto);
    // Inserts a serial movement and sets the serial's last state from it.
    void AddSeriMiadHareketFast(int aStokHareketId, int aSeriMiadId, TStokHareketTipi aHareketTipi,
                                TStokFisTipi aFisTipi);
    // The same for many known serial rows under one line, in one statement.
    void AddSeriMiadHareketleriFast(int aStokHareketId, const QList<int> &aSeriMiadIdList,
                                    TStokHareketTipi aHareketTipi, TStokFisTipi aFisTipi);
    // The product's serial row with that number, or a new one in stock. A
    // row without a number (an expiry or lot batch) is found by its lot and
    // expiry: two batches of one product stay two rows.
    int AddSeriMiadFast(int aStokId, const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
                        const QDate &aMiadTarihi);
    // Whether the product's serial already moved on a document of that type.
    bool SeriHareketiVarMiFast(int aStokId, const QString &aSeriNo, TStokFisTipi aStokFisTipi);

    // The same writes for many lines in a few statements: each line as by
    // AddStokHareketFast, then each of its serials as by AddSeriMiadFast and
    // AddSeriMiadHareketFast with the line's direction and type, in order.
    // Returns the line ids in the order of aSatirlar.
    QList<int> AddStokHareketleriFast(int aStokFisId, const std::vector<TSatir> &aSatirlar);

    // Each a new serial row, never one found again (a carry-over keeps
    // every row it is given as its own), with its movement of that direction
    // and type on its line; the last state follows the movement.
    void AddYeniSeriMiadlarFast(const std::vector<TYeniSeri> &aSeriler, TStokHareketTipi aHareketTipi,
                                TStokFisTipi aFisTipi);

    // Statements sent to the server so far (the benchmark's figure).
    int StatementCount() const { return FStatementCount; }

private:
    QList<int> YazParca(int aStokFisId, const std::vector<TSatir> &aSatirlar, size_t aBas, size_t aSon);

    kalmora::orm::Connection &FConnection;
    int FStatementCount = 0;
};
