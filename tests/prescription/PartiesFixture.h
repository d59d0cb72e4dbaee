#pragma once

// A fresh database of the whole model with the objects scripts and the
// record-number series of the four card kinds, an object manager for the
// services, and helpers that write ledger rows and documents with plain SQL.

#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ListsFixture.h"

#include <QDateTime>
#include <QtTest>
#include <memory>

namespace partiesfx {

struct PartiesDb {
    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;
    std::unique_ptr<kalmora::orm::ObjectManager> manager;
    std::unique_ptr<kalmora::test::RowWriter> w;
    int nextId = 900000;

    void Open()
    {
        RegisterEntityModel();
        db = kalmora::test::objectsDatabase();
        connection = std::make_unique<kalmora::orm::Connection>(db);
        manager = std::make_unique<kalmora::orm::ObjectManager>(*connection);
        w = std::make_unique<kalmora::test::RowWriter>(db);
        int id = 0;
        for (const char *key : {"TCari", "TDoktor", "THasta", "TKurum"})
            w->insert(QStringLiteral("KAYIT_NUMARASI"),
                      {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QString::fromLatin1(key).mid(1, 1)},
                       {"TOPLAM_UZUNLUK", 6}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
    }
    void Close()
    {
        manager.reset();
        connection.reset();
        TAppManager::FreeInstance();
    }

    QVariant Value(const QString &sql, const QVariantList &params = {}) { return kalmora::test::scalar(db, sql, params); }
    void Exec(const QString &sql, const QVariantList &params = {}) { kalmora::test::exec(db, sql, params); }

    // One ledger row of the card: debit or credit, FARK and TUTAR as every writer keeps them.
    void Hareket(int cariId, double borc, double alacak, const QDateTime &tarih = QDateTime::currentDateTime())
    {
        w->insert(QStringLiteral("CKBHAREKET"), {{"ID", ++nextId}, {"CARI_ID", cariId}, {"BORC", borc},
                                                 {"ALACAK", alacak}, {"FARK", borc - alacak},
                                                 {"TUTAR", qAbs(borc - alacak)}, {"ISLEM_TARIHI", tarih},
                                                 {"FIS_TIPI", borc > 0 ? 1 : 2}, {"HAREKET_TIPI", borc > 0 ? 1 : 2},
                                                 {"ROW_VERSION", 1}});
    }
    // A stock document of the card (9: owed drugs) with its total.
    int Fis(int cariId, int fisTipi, double toplam)
    {
        const int id = ++nextId;
        w->insert(QStringLiteral("STOK_FIS"), {{"ID", id}, {"CARI_ID", cariId}, {"FIS_TIPI", fisTipi},
                                               {"TOPLAM", toplam}, {"TARIH", QDateTime::currentDateTime()},
                                               {"ROW_VERSION", 1}});
        return id;
    }
};

// The ids of a list's rows, in order.
template <class Rows>
QList<int> ids(const Rows &aRows)
{
    QList<int> result;
    for (const auto &r : aRows)
        result << r.Value(0).toInt();
    return result;
}

} // namespace partiesfx
