/*
 * Declares mapped entity classes, their repositories and services, and the helpers that put them
 * on a fresh test database. An entity describes itself in a static Map, where Base names the class
 * it extends and the field, version and validation calls register its members. Classes gathers the
 * resulting mappings, and TestDatabase hands that list to DatabaseManager, which builds the
 * tables. Tests then work through the services, with SaveNew for storing new entities, CountRows
 * for looking at the tables directly and StatementCounter for seeing how often a connection was
 * used.
 */
#pragma once

// A small entity model of the tests' own, shaped like the program's
// entities (single-table lookup groups, joined-table cards and documents,
// references, validation attributes), so the data layer can be tested
// before the real model exists.

#include "data/EntityBase.h"
#include "data/HaveKod.h"
#include "data/RepositoryBase.h"
#include "data/ServiceBase.h"
#include "data/ValidationAttributes.h"
#include "platform/orm/Connection.h"
#include "platform/orm/DatabaseManager.h"
#include "tests/harness/TestCluster.h"

#include <QSqlQuery>
#include <memory>
#include <optional>

namespace tmodel {

using kalmora::orm::ClassMap;
using kalmora::orm::Lazy;

// Single table GRUP with the discriminator GRUP_TYPE.
class TGrupBase : public TEntityBase, public IHaveKod {
public:
    // The table and the discriminator column are set once, at the root of the hierarchy, so a
    // subclass has to give just its own discriminator value.
    static void Map(ClassMap<TGrupBase> &m)
    {
        m.Base<TEntityBase>().Table(QStringLiteral("GRUP")).SingleTable(QStringLiteral("GRUP_TYPE"));
        ORM_VERSION(m, FRowVersion);
        // The mapped field is kept in a variable because several rules are attached to it; fields
        // with one rule or none pass the result of ORM_FIELD straight on or drop it.
        auto kod = ORM_FIELD(m, FKod);
        ValidationType_Required(kod, QStringLiteral("Kod Boş Olamaz"));
        // The second argument names a uniqueness group, the third the property. Kod and Aciklama
        // have separate groups, so a repeated code is refused even with a new description, and the
        // reverse. TStokFis shows the other case, three fields in one group.
        ValidationType_Unique(kod, QStringLiteral("Kod"), QStringLiteral("Kod"),
                              QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
        MapControlName(kod, QStringLiteral("edtKod"));
        auto aciklama = ORM_FIELD(m, FAciklama);
        ValidationType_Required(aciklama, QStringLiteral("Açıklama Boş Olamaz"));
        ValidationType_Unique(aciklama, QStringLiteral("Aciklama"), QStringLiteral("Aciklama"),
                              QStringLiteral("Bu Açıklamaya Sahip Başka Kayıt Var"));
    }
    QString Kod() const override { return FKod; }
    void SetKod(const QString &v) override { FKod = v; }
    QString Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &v) { FAciklama = v; }
    int RowVersion() const { return FRowVersion; }

private:
    int FRowVersion = 0;
    QString FKod;
    QString FAciklama;
};

class TStokGrubu : public TGrupBase {
public:
    // Adds no member to the base: a row of this class differs from one of TMarkaGrubu by the text
    // StokGrubu in GRUP_TYPE, so changing this text cuts the class off from rows already stored.
    static void Map(ClassMap<TStokGrubu> &m) { m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("StokGrubu")); }
};

class TMarkaGrubu : public TGrupBase {
public:
    static void Map(ClassMap<TMarkaGrubu> &m) { m.Base<TGrupBase>().DiscriminatorValue(QStringLiteral("MarkaGrubu")); }
};

// Joined tables CARIBASE / CARI.
class TCariBase : public TEntityBase, public IHaveKod {
public:
    static void Map(ClassMap<TCariBase> &m)
    {
        m.Base<TEntityBase>().Table(QStringLiteral("CARIBASE")).JoinedTables();
        ORM_VERSION(m, FRowVersion);
        auto kod = ORM_FIELD(m, FKod);
        ValidationType_Required(kod, QStringLiteral("Kod Boş Olamaz"));
        ValidationType_Unique(kod, QStringLiteral("Kod"), QStringLiteral("Kod"),
                              QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
    }
    QString Kod() const override { return FKod; }
    void SetKod(const QString &v) override { FKod = v; }

private:
    int FRowVersion = 0;
    QString FKod;
};

class TCari : public TCariBase {
public:
    static void Map(ClassMap<TCari> &m)
    {
        // CARI holds just the members declared here; CARI_ID is its key and joins the row to the
        // CARIBASE row that holds the code and the version.
        m.Base<TCariBase>().PrimaryJoinColumn(QStringLiteral("CARI_ID"));
        auto unvan = ORM_FIELD(m, FHesapUnvani);
        ValidationType_Required(unvan, QStringLiteral("Hesap Ünvanı Boş Olamaz"));
        ValidationType_Unique(unvan, QStringLiteral("HesapUnvani"), QStringLiteral("HesapUnvani"),
                              QStringLiteral("Bu Hesap Ünvanına Sahip Başka Kayıt Var"));
        // The rule applies to the length of the text, so the number is kept as a QString, which
        // also preserves leading zeros.
        ValidationType_AlphanumericLength(ORM_FIELD(m, FGlnNo), 13,
                                          QStringLiteral("GLN Numarası 13 Karakter Olmalıdır"));
    }
    QString HesapUnvani() const { return FHesapUnvani; }
    void SetHesapUnvani(const QString &v) { FHesapUnvani = v; }
    QString GlnNo() const { return FGlnNo; }
    void SetGlnNo(const QString &v) { FGlnNo = v; }

private:
    QString FHesapUnvani;
    QString FGlnNo;
};

// Joined tables STOK_FIS / FATURA; a document number is unique per account and year.
class TStokFis : public TEntityBase {
public:
    static void Map(ClassMap<TStokFis> &m)
    {
        // No table name is given here, unlike TCariBase, so it comes from the class name: TStokFis
        // becomes STOK_FIS, which the join column of TFatura has to match.
        m.Base<TEntityBase>().JoinedTables();
        ORM_VERSION(m, FRowVersion);
        // One message serves the three fields because they form a single key, and a clash cannot
        // be blamed on one of them.
        const QString msg = QStringLiteral("Bu Fis Numarasına Sahip Başka Kayıt Var");
        auto cari = ORM_FIELD(m, FCari);
        // Cari, No and Tarih share the group CariNo, so they are compared together. Number 7 may
        // exist once for account 1 and once for account 2; with separate groups the second
        // document would be refused.
        ValidationType_Unique(cari, QStringLiteral("CariNo"), QStringLiteral("Cari"), msg);
        auto no = ORM_FIELD(m, FNo);
        ValidationType_Required(no, QStringLiteral("Fis Numarası Boş Olamaz"));
        ValidationType_Unique(no, QStringLiteral("CariNo"), QStringLiteral("No"), msg);
        ValidationType_Unique(ORM_FIELD(m, FTarih), QStringLiteral("CariNo"), QStringLiteral("Tarih"), msg);
    }
    TCariBase *Cari() const { return FCari.Get(); }
    // Takes the base type, so a TCari fits as well as any other account class. The document refers
    // to the account and does not take a unique_ptr, so ownership stays elsewhere.
    void SetCari(TCariBase *v) { FCari.Set(v); }
    QString No() const { return FNo; }
    void SetNo(const QString &v) { FNo = v; }
    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &v) { FTarih = v; }

private:
    int FRowVersion = 0;
    Lazy<TCariBase> FCari;
    QString FNo;
    QDateTime FTarih;
};

class TFatura : public TStokFis {
public:
    static void Map(ClassMap<TFatura> &m)
    {
        m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
        ORM_FIELD(m, FFaturaNotu);
    }
    void SetFaturaNotu(const QString &v) { FFaturaNotu = v; }

private:
    QString FFaturaNotu;
};

// A product card whose fields carry the naming rule's examples.
class TStok : public TEntityBase {
public:
    static void Map(ClassMap<TStok> &m)
    {
        m.Base<TEntityBase>();
        ORM_VERSION(m, FRowVersion);
        ValidationType_Required(ORM_FIELD(m, FUrunAdi), QStringLiteral("Ürün Adı Boş Olamaz!"));
        // From here on the member names are the test data: trailing digits (1 against 10 and 01),
        // runs of capitals and mixed-case abbreviations. Renaming a member changes what the naming
        // rule is given, even if no test reads the value.
        ORM_FIELD(m, FBarkod1);
        ORM_FIELD(m, FBarkod10);
        ORM_FIELD(m, FMinimum01);
        ORM_FIELD(m, FKDVTutar18);
        ORM_FIELD(m, FSgkKdvTutar8);
        ORM_FIELD(m, FRecArkDokGrp2Izahi);
        ORM_FIELD(m, FRecKDV18);
        ORM_FIELD(m, FGLNNo);
        ORM_FIELD(m, FITSBildirim);
        ORM_FIELD(m, FFirmaID);
        ORM_FIELD(m, FUUID);
        ORM_FIELD(m, FFisIskontoTutar1);
        ORM_FIELD(m, FHKPHesTipi);
        ORM_FIELD(m, FMiktar);
        ORM_FIELD(m, FAdet);
        // References are mapped with the same macro as plain values; the Lazy type of the member
        // tells them apart.
        ORM_FIELD(m, FFatura);
        ORM_FIELD(m, FUrunGrubu);
    }
    QString UrunAdi() const { return FUrunAdi; }
    void SetUrunAdi(const QString &v) { FUrunAdi = v; }
    QString Barkod1() const { return FBarkod1; }
    void SetBarkod1(const QString &v) { FBarkod1 = v; }
    double Miktar() const { return FMiktar; }
    void SetMiktar(double v) { FMiktar = v; }
    std::optional<int> Adet() const { return FAdet; }
    void SetAdet(std::optional<int> v) { FAdet = v; }
    int RowVersion() const { return FRowVersion; }
    // The parameter is the root of the group hierarchy, so a TStokGrubu and a TMarkaGrubu can both
    // be set.
    void SetUrunGrubu(TGrupBase *v) { FUrunGrubu.Set(v); }

private:
    int FRowVersion = 0;
    QString FUrunAdi;
    QString FBarkod1;
    QString FBarkod10;
    // The numbers and flags need these initial values: without them a TStok saved with just a name
    // would write indeterminate values.
    int FMinimum01 = 0;
    double FKDVTutar18 = 0;
    double FSgkKdvTutar8 = 0;
    QString FRecArkDokGrp2Izahi;
    double FRecKDV18 = 0;
    QString FGLNNo;
    bool FITSBildirim = false;
    int FFirmaID = 0;
    QString FUUID;
    double FFisIskontoTutar1 = 0;
    int FHKPHesTipi = 0;
    double FMiktar = 0;
    // Empty and 0 are different answers here: a new product has no count at all, while SetAdet(0)
    // states one.
    std::optional<int> FAdet;
    Lazy<TFatura> FFatura;
    Lazy<TGrupBase> FUrunGrubu;
};

// A movement that refers to a product: deleting the product must fail.
class TStokHareket : public TEntityBase {
public:
    static void Map(ClassMap<TStokHareket> &m)
    {
        m.Base<TEntityBase>();
        ORM_VERSION(m, FRowVersion);
        // This reference is what ties a movement to its product; without it a product with
        // movements would have nothing to hold it back from deletion.
        ORM_FIELD(m, FStok);
        ORM_FIELD(m, FMiktar);
    }
    void SetStok(TStok *v) { FStok.Set(v); }
    void SetMiktar(double v) { FMiktar = v; }

private:
    int FRowVersion = 0;
    Lazy<TStok> FStok;
    double FMiktar = 0;
};

// Also the other spelling of two names (which differ from TStok's only in case).
class TCKBHareket : public TEntityBase {
public:
    static void Map(ClassMap<TCKBHareket> &m)
    {
        m.Base<TEntityBase>();
        ORM_VERSION(m, FRowVersion);
        // FGlnNo here stands against FGLNNo in TStok, and FItsBildirim against FITSBildirim. The
        // class has no accessors, since its mapping is the point.
        ORM_FIELD(m, FGlnNo);
        ORM_FIELD(m, FItsBildirim);
    }

private:
    int FRowVersion = 0;
    QString FGlnNo;
    bool FItsBildirim = false;
};

class TEFaturaDepo : public TEntityBase {
public:
    static void Map(ClassMap<TEFaturaDepo> &m)
    {
        m.Base<TEntityBase>();
        // The version is the one member added to the base, which leaves the class name as the
        // thing this entity contributes.
        ORM_VERSION(m, FRowVersion);
    }

private:
    int FRowVersion = 0;
};

// Repositories and services as the concrete ones are declared.
template <class T>
class TRepo : public TRepositoryBase<T> {
public:
    using TRepositoryBase<T>::TRepositoryBase;
};
// Has no using declaration like the one in TRepo, so base constructors that take parameters are
// not inherited here.
class TStokRepository : public TRepositoryBase<TStok> {};
class TStokGrubuRepository : public TRepositoryBase<TStokGrubu> {};

class TStokService : public TServiceBase<TStok, TStokRepository> {
public:
    using TServiceBase<TStok, TStokRepository>::TServiceBase;
    int AfterNewCalls = 0;

protected:
    // Leaves two traces: the counter tells how often the hook ran, and the barcode tells that it
    // was given the entity the caller then sees.
    void AfterNew(TStok *e) override
    {
        ++AfterNewCalls;
        e->SetBarkod1(QStringLiteral("869"));
    }
};
using TStokGrubuService = TServiceBase<TStokGrubu, TStokGrubuRepository>;
using TCariService = TServiceBase<TCari, TRepo<TCari>>;
using TFaturaService = TServiceBase<TFatura, TRepo<TFatura>>;
using TStokHareketService = TServiceBase<TStokHareket, TRepo<TStokHareket>>;

inline QList<const kalmora::orm::ClassMapping *> Classes()
{
    using kalmora::orm::Model;
    // A new model class must be added here to get its table by default. The order keeps a base
    // before its subclasses and a referenced class before the one that refers to it, as TGrupBase
    // and TFatura come before TStok.
    return {Model::Class<TGrupBase>(),  Model::Class<TStokGrubu>(),   Model::Class<TMarkaGrubu>(),
            Model::Class<TCariBase>(),  Model::Class<TCari>(),        Model::Class<TStokFis>(),
            Model::Class<TFatura>(),    Model::Class<TStok>(),        Model::Class<TStokHareket>(),
            Model::Class<TCKBHareket>(), Model::Class<TEFaturaDepo>()};
}

// A fresh database with the test model's tables, and the shared connection on it.
struct TestDatabase {
    // Filled in by freshDatabase; Other needs it to reach the same database again.
    QString name;
    QSqlDatabase db;
    // Declared after db, so it is destroyed first, while the database handle it was made from
    // still exists.
    std::unique_ptr<kalmora::orm::Connection> connection;

    // A test can pass a shorter or different list to build another schema. The steps depend on
    // each other: the database, then the connection on it, then the tables.
    explicit TestDatabase(const QList<const kalmora::orm::ClassMapping *> &classes = Classes())
    {
        db = kalmora::test::freshDatabase(QString(), &name);
        connection = std::make_unique<kalmora::orm::Connection>(db);
        kalmora::orm::DatabaseManager(*connection, classes).BuildDatabase();
    }
    // A second, independent connection to the same database (another workstation).
    std::unique_ptr<kalmora::orm::Connection> Other(const QString &connectionName)
    {
        // The caller owns the result and should drop it before the database is needed no more.
        return std::make_unique<kalmora::orm::Connection>(kalmora::test::connect(name, connectionName));
    }
    // Reads the first column of the first row. A count over an empty table gives 0, while failing
    // SQL or a result without rows gives -1, so the two cannot be confused. It queries db
    // directly, so a StatementCounter on the connection does not see it.
    int CountRows(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
};

// Saves a new entity through a service; the manager owns it afterwards.
template <class S, class T>
T *SaveNew(S &service, std::unique_ptr<T> entity)
{
    // Save comes before release, so if it throws, the unique_ptr still holds the entity and frees
    // it. After release the caller must not delete the returned pointer.
    service.Save(entity.get());
    return entity.release();
}

// Counts the statements a connection executes.
struct StatementCounter {
    kalmora::orm::Connection &connection;
    int id;
    int count = 0;
    explicit StatementCounter(kalmora::orm::Connection &c) : connection(c)
    {
        // The hook captures this, so the counter must stay at the address where it was built.
        // Statements run before this point are not counted.
        id = c.AddStatementHook([this](const QString &, const QVariantList &) { ++count; });
    }
    // Removing the hook here keeps later statements from writing to a counter that is gone; the
    // connection must therefore outlive it.
    ~StatementCounter() { connection.RemoveStatementHook(id); }
};

} // namespace tmodel
