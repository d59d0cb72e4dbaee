#pragma once

// Small entity model of the ORM tests: every column type, a joined-table
// hierarchy, a single-table hierarchy with a self reference and a list,
// lazy and eager references, a document with lines.

#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "tests/harness/TestCluster.h"

#include <memory>
#include <optional>

namespace ormtest {
enum TRenk { rKirmizi, rYesil, rMavi };
} // namespace ormtest

using namespace kalmora::orm;

class TTemel : public Entity {
public:
    int FId = 0;
    int FCreatorUserId = 0;
    QDateTime FCreationTime;
    static void Map(ClassMap<TTemel> &m)
    {
        m.Abstract();
        ORM_ID(m, FId);
        ORM_FIELD(m, FCreatorUserId);
        ORM_FIELD(m, FCreationTime);
    }
};

class TTumTipler : public TTemel {
public:
    int FRowVersion = 0;
    QString FMetin;
    int FSayi = 0;
    qint16 FKisa = 0;
    std::optional<int> FSecimli;
    double FOndalik = 0;
    QDateTime FTarih;
    bool FAktif = false;
    ormtest::TRenk FRenk = ormtest::rKirmizi;
    QByteArray FVeri;
    LazyBlob FResim;
    QString FBarkod10;
    static void Map(ClassMap<TTumTipler> &m)
    {
        m.Base<TTemel>();
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FMetin).Attribute(QStringLiteral("Required"), {QStringLiteral("Metin Boş Olamaz")});
        ORM_FIELD(m, FSayi);
        ORM_FIELD(m, FKisa);
        ORM_FIELD(m, FSecimli);
        ORM_FIELD(m, FOndalik);
        ORM_FIELD(m, FTarih);
        ORM_FIELD(m, FAktif);
        ORM_FIELD(m, FRenk);
        ORM_FIELD(m, FVeri);
        ORM_FIELD(m, FResim).Column(QStringLiteral("RESIM"));
        ORM_FIELD(m, FBarkod10);
    }
};

// Joined tables: KART holds the identity, MUSTERI and HEKIM their own columns.
class TKart : public TTemel {
public:
    int FRowVersion = 0;
    QString FKod;
    static void Map(ClassMap<TKart> &m)
    {
        m.Base<TTemel>();
        m.Table(QStringLiteral("KART")).JoinedTables();
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FKod);
    }
};

class TMusteri : public TKart {
public:
    QString FUnvan;
    static void Map(ClassMap<TMusteri> &m)
    {
        m.Base<TKart>();
        m.PrimaryJoinColumn(QStringLiteral("KART_ID"));
        ORM_FIELD(m, FUnvan);
    }
};

class THekim : public TKart {
public:
    QString FUzmanlik;
    static void Map(ClassMap<THekim> &m)
    {
        m.Base<TKart>();
        m.PrimaryJoinColumn(QStringLiteral("KART_ID"));
        ORM_FIELD(m, FUzmanlik);
    }
};

// Single table with a discriminator; a group may have a parent group.
class TGrupTemel : public TTemel {
public:
    int FRowVersion = 0;
    QString FKod;
    Lazy<TGrupTemel> FUstGrup;
    List<TGrupTemel> FAltGruplar;
    static void Map(ClassMap<TGrupTemel> &m)
    {
        m.Base<TTemel>();
        m.Table(QStringLiteral("GRUPT")).SingleTable(QStringLiteral("GRUPT_TYPE"));
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FKod);
        ORM_FIELD(m, FUstGrup);
        ORM_LIST(m, FAltGruplar, QStringLiteral("UstGrup"));
    }
};

class TRaf : public TGrupTemel {
public:
    static void Map(ClassMap<TRaf> &m)
    {
        m.Base<TGrupTemel>();
        m.DiscriminatorValue(QStringLiteral("RAF"));
    }
};

class TSehir : public TGrupTemel {
public:
    static void Map(ClassMap<TSehir> &m)
    {
        m.Base<TGrupTemel>();
        m.DiscriminatorValue(QStringLiteral("SEHIR"));
    }
};

class THareket;

// A product: lazy reference to a shelf, eager reference to a card, a
// reference to a joined subclass, and its movements.
class TUrun : public TTemel {
public:
    int FRowVersion = 0;
    QString FAdi;
    double FFiyat = 0;
    Lazy<TRaf> FRaf;
    Lazy<TKart> FKart;
    Lazy<TMusteri> FMusteri;
    List<THareket> FHareketler;
    static void Map(ClassMap<TUrun> &m);
};

class THareket : public TTemel {
public:
    int FRowVersion = 0;
    Lazy<TUrun> FUrun;
    double FMiktar = 0;
    static void Map(ClassMap<THareket> &m)
    {
        m.Base<TTemel>();
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FUrun).NoCascade();
        ORM_FIELD(m, FMiktar);
        m.Index(QStringLiteral("IDX_HAREKET_01"), QStringLiteral("URUN_ID; MIKTAR"));
    }
};

inline void TUrun::Map(ClassMap<TUrun> &m)
{
    m.Base<TTemel>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FAdi);
    ORM_FIELD(m, FFiyat);
    ORM_FIELD(m, FRaf);
    ORM_FIELD(m, FKart).Eager();
    ORM_FIELD(m, FMusteri);
    ORM_LIST(m, FHareketler, QStringLiteral("Urun"));
}

// A chain of eager references to count the levels loaded at once.
class THalka : public TTemel {
public:
    int FRowVersion = 0;
    int FNo = 0;
    Lazy<THalka> FSonraki;
    static void Map(ClassMap<THalka> &m)
    {
        m.Base<TTemel>();
        ORM_VERSION(m, FRowVersion);
        ORM_FIELD(m, FNo);
        ORM_FIELD(m, FSonraki).Eager();
    }
};

inline void registerTestModel()
{
    Model::Register<TTumTipler>();
    Model::Register<TMusteri>();
    Model::Register<THekim>();
    Model::Register<TRaf>();
    Model::Register<TSehir>();
    Model::Register<TUrun>();
    Model::Register<THareket>();
    Model::Register<THalka>();
}

// A fresh database with the test model built in it.
struct OrmFixture {
    QSqlDatabase db;
    QString dbName;
    std::unique_ptr<Connection> conn;
    OrmFixture()
    {
        registerTestModel();
        db = kalmora::test::freshDatabase({}, &dbName);
        conn = std::make_unique<Connection>(db);
        DatabaseManager(*conn).BuildDatabase();
    }
    // A second, independent connection to the same database (another workstation).
    std::unique_ptr<Connection> second(const QString &name)
    {
        QSqlDatabase other = kalmora::test::connect(dbName, name);
        return std::make_unique<Connection>(other);
    }
};

// Collects the statements of a connection.
struct StatementLog {
    Connection &conn;
    int id;
    QStringList sql;
    QList<QVariantList> params;
    explicit StatementLog(Connection &c) : conn(c)
    {
        id = conn.AddStatementHook([this](const QString &s, const QVariantList &p) {
            sql.append(s);
            params.append(p);
        });
    }
    ~StatementLog() { conn.RemoveStatementHook(id); }
    QStringList matching(const QString &prefix) const
    {
        QStringList r;
        for (const QString &s : sql)
            if (s.startsWith(prefix, Qt::CaseInsensitive))
                r.append(s);
        return r;
    }
    void clear()
    {
        sql.clear();
        params.clear();
    }
};
