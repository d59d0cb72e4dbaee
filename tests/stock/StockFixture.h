/*
 * Sets up a stock database for a test and fills it row by row. Open or OpenOn ends in Attach,
 * which builds the connection, the object manager and the row writer on one database, so one of
 * them has to run before the row helpers. Most row helpers take the next number from a shared
 * counter, insert one row and return its ID, which the caller passes on: group to product,
 * document and product to movement, serial and movement to serial movement. OzetDogru then
 * compares the stock summary with those movements.
 */
#pragma once

// A fresh database of the whole model with the objects scripts (the quantity
// summary included), an object manager for the services, and short helpers
// that write product, price, document and movement rows with plain SQL.

#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokBakiyeOzeti.h"
#include "tests/db/ListsFixture.h"

#include <QDateTime>
#include <QtTest>
#include <memory>

namespace stockfx {

using kalmora::test::at;

struct StockDb {
    QSqlDatabase db;
    std::unique_ptr<kalmora::orm::Connection> connection;
    // Built on a reference to the connection, so it must not outlive it.
    std::unique_ptr<kalmora::orm::ObjectManager> manager;
    std::unique_ptr<kalmora::test::RowWriter> w;
    // One counter serves all tables and is raised before use: the first row gets 1001, and a
    // product never shares its ID with a group or document written here. Close does not reset it.
    int nextId = 1000;

    void Open()
    {
        RegisterEntityModel();
        Attach(kalmora::test::objectsDatabase());
    }
    // A database that has the model's tables already: the objects scripts run on it.
    void OpenOn(QSqlDatabase aDb)
    {
        // The scripts run before Attach, so the connection and the manager start on a database
        // that already has those objects. Unlike Open, this path does not register the entity
        // model.
        TScriptRunner::Execute(aDb, DatabaseObjectsScript());
        Attach(aDb);
    }
    void Attach(QSqlDatabase aDb)
    {
        db = aDb;
        connection = std::make_unique<kalmora::orm::Connection>(db);
        manager = std::make_unique<kalmora::orm::ObjectManager>(*connection);
        w = std::make_unique<kalmora::test::RowWriter>(db);
    }
    void Close()
    {
        // The manager goes first because it refers to the connection.
        manager.reset();
        connection.reset();
        TAppManager::FreeInstance();
    }

    QVariant Value(const QString &sql, const QVariantList &params = {})
    {
        return kalmora::test::scalar(db, sql, params);
    }
    void Exec(const QString &sql, const QVariantList &params = {}) { kalmora::test::exec(db, sql, params); }

    int Grup(const QString &adi, double kdv = 10, int stokTipi = 1, double kar = 25)
    {
        const int id = ++nextId;
        w->insert(QStringLiteral("STOK_URUN_GRUBU"), {{"ID", id}, {"ADI", adi}, {"KDV_ORANI", kdv},
                                                      {"STOK_TIPI", stokTipi}, {"KAR_ORANI", kar}, {"ROW_VERSION", 1}});
        return id;
    }
    // The document-number series of a document kind (its key, e.g.
    // "TTakas.sftTakas"): eight characters after the prefix, from 0.
    void BelgeNumarasi(const QString &anahtar, const QString &onEk)
    {
        w->insert(QStringLiteral("KAYIT_NUMARASI"), {{"ID", ++nextId}, {"ROW_VERSION", 1}, {"ANAHTAR", anahtar},
                                                     {"TOPLAM_UZUNLUK", 8}, {"ON_EK", onEk}, {"SON_NUMARA", 0},
                                                     {"SIFIRLA_DOLDUR", "T"}});
    }
    // A product; extra columns by name (BARKOD_7, MUADIL_KODU, ICADEDI …).
    int Urun(const QString &barkod, const QString &adi, int grup = 0, const QVariantMap &extra = {})
    {
        const int id = ++nextId;
        QVariantMap row{{"ID", id}, {"ROW_VERSION", 1}, {"BARKOD_1", barkod}, {"URUN_ADI", adi},
                        {"STOK_TIPI", 1}, {"DURUM", "T"}, {"ICADEDI", 1}, {"KDV_ORANI", 10}};
        // Group 0 means no group: the column is left out of the insert.
        if (grup)
            row.insert("URUN_GRUBU_ID", grup);
        // Extra values go in last and replace a default of the same name, so {"KDV_ORANI", 20}
        // wins over the 10 above.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        w->insert(QStringLiteral("STOK"), row);
        return id;
    }
    int Fiyat(int stok, int tip, const QDateTime &tarih, double fiyat)
    {
        const int id = ++nextId;
        w->insert(QStringLiteral("STOK_FIYAT"), {{"ID", id}, {"ROW_VERSION", 1}, {"STOK_ID", stok}, {"FIYAT_TIPI", tip},
                                                 {"ISLEM_TARIHI", tarih}, {"FIYAT", fiyat}});
        return id;
    }
    int Fis(int tip, const QDateTime &tarih, const QVariant &cari = QVariant())
    {
        const int id = ++nextId;
        QVariantMap row{{"ID", id}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip}, {"TARIH", tarih},
                        {"NO", QStringLiteral("F%1").arg(id)}};
        // Without a valid cari the column is left out of the insert.
        if (cari.isValid())
            row.insert("CARI_ID", cari);
        w->insert(QStringLiteral("STOK_FIS"), row);
        return id;
    }
    // One movement line: direction from the document type's kind, quantity
    // plus free goods in GIREN or CIKAN.
    int Hareket(int fis, int stok, int fisTipi, int yon, double miktar, const QDateTime &tarih, bool gecici = false,
                double malFazlasi = 0, double fiyat = 10)
    {
        // The caller gives fisTipi and yon; neither is read from the document row, so they have to
        // match the one passed as fis. With miktar 10, malFazlasi 2, fiyat 5 and yon 2, CIKAN is
        // 12, GIREN 0 and FARK -12, while TUTAR is 50 because free goods add quantity but no
        // amount.
        const int id = ++nextId;
        const double adet = miktar + malFazlasi;
        w->insert(QStringLiteral("STOK_HAREKET"),
                  {{"ID", id}, {"ROW_VERSION", 1}, {"STOK_FIS_ID", fis}, {"STOK_ID", stok}, {"FIS_TIPI", fisTipi},
                   {"HAREKET_TIPI", yon}, {"ISLEM_TARIHI", tarih}, {"MIKTAR", miktar}, {"MAL_FAZLASI", malFazlasi},
                   {"FIYAT", fiyat}, {"TUTAR", fiyat * miktar}, {"GIREN", yon == 1 ? adet : 0.0},
                   {"CIKAN", yon == 2 ? adet : 0.0}, {"FARK", yon == 1 ? adet : -adet},
                   {"GECICI", gecici ? "T" : "F"}});
        return id;
    }
    int Seri(int stok, const QString &seriNo, int sonDurumu, int sonBolum, const QDateTime &miad,
             const QString &parti = QString(), const QVariantMap &extra = {})
    {
        const int id = ++nextId;
        // Qt binds a null QString as SQL NULL, so a null serial or batch number, the default for
        // parti, is swapped for a non-null string first.
        QVariantMap row{{"ID", id}, {"ROW_VERSION", 1}, {"STOK_ID", stok}, {"SERI_NO", seriNo.isNull() ? QString(QLatin1String("")) : seriNo}, {"PARTI_NO", parti.isNull() ? QString(QLatin1String("")) : parti},
                        {"SON_DURUMU", sonDurumu}, {"SON_HAREKET_BOLUMU", sonBolum}, {"MIAD_TARIHI", miad}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        w->insert(QStringLiteral("SERI_MIAD"), row);
        return id;
    }
    int SeriHareket(int seri, int hareket, int fisTipi, int yon)
    {
        // Document type and direction are stored again here as passed, not looked up from the
        // movement.
        const int id = ++nextId;
        w->insert(QStringLiteral("SERI_MIAD_HAREKET"), {{"ID", id}, {"ROW_VERSION", 1}, {"SERI_MIAD_ID", seri},
                                                        {"STOK_HAREKET_ID", hareket}, {"HAREKET_FIS_TIPI", fisTipi},
                                                        {"HAREKET_TIPI", yon}});
        return id;
    }

    // The summary agrees with the movements.
    bool OzetDogru()
    {
        // Each difference is logged with its product and both balances before the result is
        // returned, so a failing check shows which product is off.
        const auto farklar = TStokBakiyeOzeti::Farklar(*connection);
        for (const auto &f : farklar)
            qWarning() << "summary differs" << f.StokId << f.OzetBakiye << f.HareketBakiye;
        return farklar.isEmpty();
    }
};

} // namespace stockfx
