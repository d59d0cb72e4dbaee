// Threads that make the first queries of entity classes at once, as the
// login jobs do on their own threads while the window thread starts, each
// thread on a connection of its own. Every tenth round's classes are new to
// the model, so those rounds register them, finalize the model and build
// their load plans from eight threads together; before the rounds between,
// a table rename (to the same name) drops every plan, so each round builds
// the plans anew from eight threads.

#include "platform/orm/DatabaseManager.h"
#include "platform/orm/ObjectManager.h"
#include "tests/harness/TestCluster.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest>

#include <array>
#include <barrier>
#include <functional>
#include <memory>
#include <utility>

using namespace kalmora::orm;

namespace yaris {

// The base every round's classes share, as the program's entities share theirs.
class TKayit : public Entity {
public:
    int FId = 0;
    int FRowVersion = 0;
    static void Map(ClassMap<TKayit> &m)
    {
        m.Abstract();
        ORM_ID(m, FId);
        ORM_VERSION(m, FRowVersion);
    }
};

template <int N>
class TSatir;

// A document with its lines; a return is a document with a table of its
// own. Every round maps the same tables.
template <int N>
class TBelge : public TKayit {
public:
    QString FNo;
    List<TSatir<N>> FSatirlar;
    static void Map(ClassMap<TBelge> &m)
    {
        m.template Base<TKayit>();
        m.Table(QStringLiteral("YARIS_BELGE")).JoinedTables();
        ORM_FIELD(m, FNo);
        ORM_LIST(m, FSatirlar, QStringLiteral("Belge"));
    }
};

template <int N>
class TIade : public TBelge<N> {
public:
    QString FNeden;
    static void Map(ClassMap<TIade> &m)
    {
        m.template Base<TBelge<N>>();
        m.Table(QStringLiteral("YARIS_IADE")).PrimaryJoinColumn(QStringLiteral("BELGE_ID"));
        ORM_FIELD(m, FNeden);
    }
};

template <int N>
class TSatir : public TKayit {
public:
    Lazy<TBelge<N>> FBelge;
    double FMiktar = 0;
    static void Map(ClassMap<TSatir> &m)
    {
        m.template Base<TKayit>();
        m.Table(QStringLiteral("YARIS_SATIR"));
        ORM_FIELD(m, FBelge);
        ORM_FIELD(m, FMiktar);
    }
};

struct TSiniflar {
    const ClassMapping *Belge, *Iade, *Satir;
};

// Registers the classes of round N in an order of the thread's own.
template <int N>
TSiniflar kaydet(int aSira)
{
    std::array<const ClassMapping *(*)(), 3> kayit = {&Model::Class<TBelge<N>>, &Model::Class<TIade<N>>,
                                                      &Model::Class<TSatir<N>>};
    for (int i = 0; i < 3; ++i)
        kayit[std::size_t((i + aSira) % 3)]();
    return {Model::Class<TBelge<N>>(), Model::Class<TIade<N>>(), Model::Class<TSatir<N>>()};
}

using TKayitFn = TSiniflar (*)(int);
template <int... N>
constexpr std::array<TKayitFn, sizeof...(N)> turlar(std::integer_sequence<int, N...>)
{
    return {&kaydet<N>...};
}

constexpr int kTur = 100;
constexpr int kSinifTakimi = 10; // rounds on one set of classes
constexpr int kIs = 8;

QString metin(const ClassMapping *aSinif, const Entity &aNesne, const char *aUye)
{
    return aSinif->GetMember(QLatin1String(aUye)).Value(aNesne).toString();
}

// The queries of one thread in one round, their first one on a class the
// thread picks; an empty text when every answer is right.
QString sorgula(ObjectManager &aOm, const TSiniflar &s, int aSira)
{
    QStringList hatalar;
    const auto belgeler = [&] {
        const QList<Entity *> l = aOm.CreateCriteria(s.Belge).OrderBy(QStringLiteral("No")).ListEntities();
        if (l.size() != 2 || metin(s.Belge, *l[0], "No") != QLatin1String("B1")
            || &Model::Instance().ClassOf(*l[0]) != s.Belge || &Model::Instance().ClassOf(*l[1]) != s.Iade
            || metin(s.Iade, *l[1], "Neden") != QStringLiteral("Hasarlı"))
            hatalar << QStringLiteral("belgeler");
        else if (s.Belge->GetMember(QStringLiteral("Satirlar")).ListOf(*l[0])->Count() != 3)
            hatalar << QStringLiteral("belgenin satırları");
    };
    const auto satirlar = [&] {
        const QList<Entity *> l = aOm.CreateCriteria(s.Satir)
                                      .Where(Expr(QStringLiteral("Belge.No")) == QStringLiteral("B1"))
                                      .OrderBy(QStringLiteral("Miktar"))
                                      .ListEntities();
        double toplam = 0;
        for (Entity *e : l)
            toplam += s.Satir->GetMember(QStringLiteral("Miktar")).Value(*e).toDouble();
        if (l.size() != 3 || toplam != 6.0)
            hatalar << QStringLiteral("satırlar");
        else if (Entity *b = s.Satir->GetMember(QStringLiteral("Belge")).RefOf(*l[0])->GetEntity();
                 !b || metin(s.Belge, *b, "No") != QLatin1String("B1"))
            hatalar << QStringLiteral("satırın belgesi");
    };
    const auto iadeler = [&] {
        const QList<Entity *> l = aOm.CreateCriteria(s.Iade).ListEntities();
        if (l.size() != 1 || metin(s.Iade, *l[0], "No") != QLatin1String("R1"))
            hatalar << QStringLiteral("iadeler");
    };
    const std::array<std::function<void()>, 3> adimlar = {belgeler, satirlar, iadeler};
    for (int i = 0; i < 3; ++i)
        adimlar[std::size_t((i + aSira) % 3)]();
    return hatalar.join(u',');
}

} // namespace yaris

class TestModelThreads : public QObject {
    Q_OBJECT

    QString m_db;

private slots:
    void initTestCase()
    {
        using namespace yaris;
        QSqlDatabase db = kalmora::test::freshDatabase({}, &m_db);
        Connection c(db);
        const TSiniflar s = kaydet<-1>(0);
        DatabaseManager(c, {s.Belge, s.Iade, s.Satir}).BuildDatabase();
        ObjectManager om(c);
        auto belge = std::make_unique<TBelge<-1>>();
        belge->FNo = QStringLiteral("B1");
        for (double miktar : {1.0, 2.0, 3.0}) {
            auto satir = std::make_unique<TSatir<-1>>();
            satir->FMiktar = miktar;
            satir->FBelge.Set(belge.get());
            belge->FSatirlar.Add(std::move(satir));
        }
        om.Save(std::move(belge));
        auto iade = std::make_unique<TIade<-1>>();
        iade->FNo = QStringLiteral("R1");
        iade->FNeden = QStringLiteral("Hasarlı");
        auto satir = std::make_unique<TSatir<-1>>();
        satir->FMiktar = 5;
        satir->FBelge.Set(iade.get());
        iade->FSatirlar.Add(std::move(satir));
        om.Save(std::move(iade));
    }

    // Eight threads, a hundred rounds: in each the threads start together
    // on classes whose plans no one has built yet.
    void firstQueriesAtOnce()
    {
        using namespace yaris;
        static constexpr auto kayitlar = turlar(std::make_integer_sequence<int, kTur / kSinifTakimi>());
        // Run by the last thread to arrive, before any goes on into the round.
        int tur = -1;
        const auto turBasi = [&]() noexcept {
            ++tur;
            if (tur % kSinifTakimi != 0)
                Model::Instance().SetTableName(kayitlar[std::size_t(tur / kSinifTakimi)](0).Belge,
                                               QStringLiteral("YARIS_BELGE"));
        };
        std::barrier baslangic(kIs, turBasi);
        QMutex kilit;
        QStringList hatalar;
        std::vector<std::unique_ptr<QThread>> isler;
        for (int is = 0; is < kIs; ++is) {
            isler.emplace_back(QThread::create([&, is] {
                const QString ad = QStringLiteral("yaris_%1").arg(is);
                {
                    QSqlDatabase db;
                    try {
                        db = kalmora::test::connect(m_db, ad);
                    } catch (const std::exception &e) {
                        const QMutexLocker l(&kilit);
                        hatalar << QString::fromUtf8(e.what());
                    }
                    std::unique_ptr<Connection> c = db.isOpen() ? std::make_unique<Connection>(db) : nullptr;
                    for (int t = 0; t < kTur; ++t) {
                        baslangic.arrive_and_wait();
                        if (!c)
                            continue;
                        QString hata;
                        try {
                            ObjectManager om(*c);
                            hata = sorgula(om, kayitlar[std::size_t(t / kSinifTakimi)](is), is + t);
                        } catch (const std::exception &e) {
                            hata = QString::fromUtf8(e.what());
                        }
                        if (!hata.isEmpty()) {
                            const QMutexLocker l(&kilit);
                            hatalar << QStringLiteral("tur %1, iş %2: %3").arg(t).arg(is).arg(hata);
                        }
                    }
                }
                QSqlDatabase::removeDatabase(ad);
            }));
        }
        for (auto &t : isler)
            t->start();
        for (auto &t : isler)
            QVERIFY(t->wait(120000));
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.mid(0, 10).join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestModelThreads)
#include "tst_modelthreads.moc"
