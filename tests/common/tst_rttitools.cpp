/*
 * Checks the helpers that work on Qt meta objects: creating instances by type, turning an enum
 * into "number=caption" lines, listing properties with their field types, and copying one object
 * into another. The sample types below each stand for one case, such as a gadget with a base
 * class, a QObject holding another QObject, or a class that cannot be built without an argument.
 * Registering a factory changes what later creation calls return, so the order of steps inside
 * createInstance() matters.
 */
#include "common/ApplicationConsts.h"
#include "common/RttiTools.h"

#include <QDateTime>
#include <QTest>

namespace {

int g_nextTransientId = 0;

struct TStokOrnek {
    Q_GADGET
    Q_PROPERTY(QString Kod MEMBER Kod)
    Q_PROPERTY(QString Barkod MEMBER Barkod)
public:
    QString Kod;
    QString Barkod;
    // The code moc generates for a MEMBER property compares the old value with the new one before
    // assigning, so a type used as a property, as Stok is, has to be comparable.
    bool operator==(const TStokOrnek &) const = default;
};

struct TTemelOrnek {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
public:
    int Id = 0;
    QString Name;
    // The number is taken when an object is constructed, so two objects with different numbers
    // prove that the initialisers ran. It is no property and therefore invisible to the meta
    // object.
    int TransientId = ++g_nextTransientId;
};

struct THareketOrnek : TTemelOrnek {
    Q_GADGET
    Q_PROPERTY(QString Adi MEMBER Adi)
    Q_PROPERTY(bool Aktif MEMBER Aktif)
    Q_PROPERTY(ApplicationConsts::TStokFisTipi FisTipi MEMBER FisTipi)
    Q_PROPERTY(qint64 Tutar MEMBER Tutar)
    Q_PROPERTY(double Oran MEMBER Oran)
    Q_PROPERTY(QDateTime Tarih MEMBER Tarih)
    Q_PROPERTY(uchar Kademe MEMBER Kademe)
    Q_PROPERTY(TStokOrnek Stok MEMBER Stok)
public:
    QString Adi;
    bool Aktif = false;
    TStokFisTipi FisTipi = sftHepsi;
    qint64 Tutar = 0;
    double Oran = 0;
    QDateTime Tarih;
    uchar Kademe = 0;
    TStokOrnek Stok;
};

// A repository-like class whose only constructor takes its manager.
class TDepoOrnek : public QObject {
    Q_OBJECT
public:
    // The constructor is not invokable, so the meta object offers no way to create this class; it
    // needs a registered factory.
    explicit TDepoOrnek(QObject *manager) : Manager(manager) {}
    QObject *Manager;
};

class TAltOrnek : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Kod READ Kod WRITE SetKod)
public:
    // Q_INVOKABLE makes the constructor reachable through the meta object, which is how an
    // instance can be made when only the type is known at run time.
    Q_INVOKABLE TAltOrnek() = default;
    QString Kod() const { return m_kod; }
    void SetKod(const QString &kod) { m_kod = kod; }
private:
    QString m_kod;
};

class TKartOrnek : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Kod READ Kod WRITE SetKod)
    Q_PROPERTY(int Adet READ Adet WRITE SetAdet)
    Q_PROPERTY(TAltOrnek *Alt READ Alt WRITE SetAlt)
public:
    Q_INVOKABLE TKartOrnek() = default;
    QString Kod() const { return m_kod; }
    void SetKod(const QString &kod) { m_kod = kod; }
    int Adet() const { return m_adet; }
    void SetAdet(int adet) { m_adet = adet; }
    TAltOrnek *Alt() const { return m_alt; }
    // The setter stores the pointer and takes no ownership; whoever creates the sub-object has to
    // arrange for its deletion.
    void SetAlt(TAltOrnek *alt) { m_alt = alt; }
private:
    QString m_kod;
    int m_adet = 0;
    TAltOrnek *m_alt = nullptr;
};

class TArgumanli : public QObject {
    Q_OBJECT
public:
    // Invokable, but not without an argument, so creation by type must give null for it.
    Q_INVOKABLE explicit TArgumanli(int) {}
};

} // namespace

namespace RttiOrnek {
// moc needs a named namespace to register an enum outside a class. The gaps in the values, 0, 5
// and 7, tell an enum's value apart from its index.
Q_NAMESPACE
enum TBosluklu { bIlk = 0, bIkinci = 5, bUcuncu = 7 };
Q_ENUM_NS(TBosluklu)
} // namespace RttiOrnek

class tst_RttiTools : public QObject {
    Q_OBJECT

private slots:
    void createInstance()
    {
        const std::unique_ptr<THareketOrnek> a = TRttiTools::CreateInstance<THareketOrnek>();
        const std::unique_ptr<THareketOrnek> b = TRttiTools::CreateInstance<THareketOrnek>();
        QVERIFY(a && b);
        QVERIFY(a->TransientId != b->TransientId);   // the constructor ran

        // This has to come before the registration below, after which the same call succeeds.
        QVERIFY(!TRttiTools::CreateInstance<TDepoOrnek>());   // no way without its manager
        TRttiTools::RegisterClass<TDepoOrnek>([] { return std::make_unique<TDepoOrnek>(nullptr); });
        const std::unique_ptr<TDepoOrnek> depo = TRttiTools::CreateInstance<TDepoOrnek>();
        QVERIFY(depo);
        QCOMPARE(depo->Manager, nullptr);
        // The registered factory also serves the lookup by meta object, not just the typed call.
        QVERIFY(qobject_cast<TDepoOrnek *>(TRttiTools::CreateInstanceByClassType(&TDepoOrnek::staticMetaObject).get()));

        const std::unique_ptr<QObject> kart = TRttiTools::CreateInstanceByClassType(&TKartOrnek::staticMetaObject);
        QVERIFY(qobject_cast<TKartOrnek *>(kart.get()));
        QVERIFY(!TRttiTools::CreateInstanceByClassType(&TArgumanli::staticMetaObject));
        QVERIFY(!TRttiTools::CreateInstance<TArgumanli>());
        QVERIFY(!TRttiTools::CreateInstanceByClassType(&TStokOrnek::staticMetaObject));   // not a QObject
        QVERIFY(!TRttiTools::CreateInstanceByClassType(nullptr));
    }

    void enumToStringList()
    {
        const QStringList &captions = EnumCaptions<TStokFisTipi>();
        QVERIFY(!captions.isEmpty());
        const std::unique_ptr<TBStringList> list = TRttiTools::EnumToStringList<TStokFisTipi>(captions);
        // In this enum each value equals its index, as the expected lines below rely on.
        QCOMPARE(list->Count(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(list->Strings(i), QString::number(i) + u'=' + captions[i]);

        const std::unique_ptr<TBStringList> gaps =
            TRttiTools::EnumToStringList<RttiOrnek::TBosluklu>({"Birinci", "İkinci", "Üçüncü"});
        // The captions are matched by position but numbered by value: the second caption belongs
        // to bIkinci and so becomes "5=İkinci".
        QCOMPARE(gaps->ToStringList(), QStringList({"0=Birinci", "5=İkinci", "7=Üçüncü"}));
        // Without captions there are no lines, although the enum has three values.
        QCOMPARE(TRttiTools::EnumToStringList<RttiOrnek::TBosluklu>({})->Count(), 0);
    }

    void propertyNamesAndTypes()
    {
        const TPropertyTypeMap map = TRttiTools::GetClassPropertyNamesAndTypes(&THareketOrnek::staticMetaObject);
        // Own properties come first, in the order of declaration, then those of the base. An enum
        // carries its type name after a colon. Stok is absent because an object property has to be
        // asked for.
        QCOMPARE(map.Keys(), QStringList({"Adi", "Aktif", "FisTipi:TStokFisTipi", "Oran", "Tarih", "Kademe", "Id"}));
        QCOMPARE(map.Value("Adi"), ftString);
        QCOMPARE(map.Value("Aktif"), ftBoolean);
        QCOMPARE(map.Value("FisTipi:TStokFisTipi"), ftObject);
        QCOMPARE(map.Value("Oran"), ftFloat);
        QCOMPARE(map.Value("Tarih"), ftDateTime);
        QCOMPARE(map.Value("Kademe"), ftInteger);
        QCOMPARE(map.Value("Id"), ftInteger);
        QVERIFY(!map.ContainsKey("Tutar"));   // a type without a field
        QVERIFY(!map.ContainsKey("Name"));

        const TPropertyTypeMap withStok =
            TRttiTools::GetClassPropertyNamesAndTypes(&THareketOrnek::staticMetaObject, {"stok"});
        // The name is matched without regard to case, and the object is replaced by its own
        // properties under a dotted key, which adds two entries.
        QCOMPARE(withStok.Value("Stok.Kod"), ftString);
        QCOMPARE(withStok.Value("Stok.Barkod"), ftString);
        QVERIFY(!withStok.ContainsKey("Stok"));
        QCOMPARE(withStok.Count(), map.Count() + 2);

        // A QObject's own name is no data.
        const TPropertyTypeMap kart = TRttiTools::GetClassPropertyNamesAndTypes(&TKartOrnek::staticMetaObject);
        QCOMPARE(kart.Keys(), QStringList({"Kod", "Adet"}));
        // The third argument is put in front of each key, giving the same keys as the expansion
        // above.
        QCOMPARE(TRttiTools::GetClassPropertyNamesAndTypes(&TStokOrnek::staticMetaObject, {}, "Stok").Keys(),
                 QStringList({"Stok.Kod", "Stok.Barkod"}));
    }

    void copyObjectWithMembers()
    {
        THareketOrnek source;
        source.Id = 4;
        source.Name = "ad";
        source.Adi = QStringLiteral("Ağrı kesici");
        source.FisTipi = sftTakas;
        source.Stok.Kod = "S1";
        THareketOrnek target;
        // The copy covers the inherited Id and takes the gadget Stok along with its contents.
        TRttiTools::CopyObjectWithMembers(&source, &target);
        QCOMPARE(target.Id, 4);
        QCOMPARE(target.Adi, source.Adi);
        QCOMPARE(target.FisTipi, sftTakas);
        QCOMPARE(target.Stok.Kod, QStringLiteral("S1"));
        QCOMPARE(target.Name, QString());   // names are not copied

        TKartOrnek kaynak, hedef;
        TAltOrnek alt;
        kaynak.SetKod("K1");
        kaynak.SetAdet(3);
        alt.SetKod("ALT");
        kaynak.SetAlt(&alt);
        TRttiTools::CopyObjectWithMembers(&kaynak, &hedef);
        QCOMPARE(hedef.Kod(), QStringLiteral("K1"));
        QCOMPARE(hedef.Adet(), 3);
        // The target had no sub-object, so the copy made one of its own; sharing the pointer would
        // tie both cards to the same object.
        QVERIFY(hedef.Alt() && hedef.Alt() != &alt);
        QCOMPARE(hedef.Alt()->Kod(), QStringLiteral("ALT"));
        // SetAlt() does not take ownership, so without this parent nobody would delete the new
        // object.
        QCOMPARE(hedef.Alt()->parent(), &hedef);   // owned by the target

        // A missing sub-object fails the check.
        TKartOrnek bos, yarim;
        // Neither card has an Alt, so it is the nested copy that meets the null and raises.
        try {
            TRttiTools::CopyObjectWithMembers(&bos, &yarim);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Source and Target objects must be assigned!"));
        }
        // A null source at the top level is refused in the same way; the cast gives it a type.
        QVERIFY_THROWS_EXCEPTION(Exception, TRttiTools::CopyObjectWithMembers(static_cast<QObject *>(nullptr), &yarim));
    }
};

QTEST_GUILESS_MAIN(tst_RttiTools)
#include "tst_rttitools.moc"
