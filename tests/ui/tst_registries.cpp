/*
 * Checks that windows and queries can be reached by name through their registries, and what
 * happens when a name is unknown. Most tests fill a registry of their own, so entries do not leak
 * from one test to the next; only the window captions go through the program's shared instance. A
 * window test registers a factory, creates the window with parameters and looks at the result,
 * while bound actions show whether the class is registered at that moment. A missing window gives
 * a message and null, a missing query an exception. The query test needs a database.
 */
#include "UiTestSupport.h"

#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCluster.h"
#include "common/ApplicationExceptions.h"
#include "common/BUniQuery.h"
#include "ui/QueryRegistry.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QMetaProperty>

using namespace kalmora::test;

namespace {

// The MEMBER property lets setProperty write Baslik by name, and Q_OBJECT lets qobject_cast tell
// this window from a plain QWidget in the installation test.
class TFSampleList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Baslik MEMBER Baslik)
public:
    using QWidget::QWidget;
    QString Baslik;
};

// Parameters become properties by name. A name the class does not declare would end up as a
// dynamic property of the widget and leave its members unchanged.
std::unique_ptr<QWidget> createSampleList(QWidget *owner, const TFormParameters &parameters)
{
    auto window = std::make_unique<TFSampleList>(owner);
    for (const auto &[name, value] : parameters)
        window->setProperty(name.toUtf8().constData(), value);
    return window;
}

} // namespace

class tst_Registries : public QObject {
    Q_OBJECT

private slots:
    void windowByClassName();
    void unregisteredWindowSaysSo();
    void actionsFollowRegistration();
    void installationGivesBackTheEarlierEntry();
    void queryByName();
    void unregisteredQueryRaises();
    void programRegistriesAreShared();
};

void tst_Registries::windowByClassName()
{
    TWindowRegistry registry;
    registry.Register(QStringLiteral("TFSampleList"), createSampleList, QStringLiteral("TStok"));
    QVERIFY(registry.IsRegistered(QStringLiteral("TFSampleList")));
    QCOMPARE(registry.SectionCode(QStringLiteral("TFSampleList")), QStringLiteral("TStok"));
    QWidget owner;
    // The window has two owners, this pointer and its parent. It is declared after owner, so it is
    // destroyed first and leaves the parent's child list before the parent deletes its children.
    std::unique_ptr<QWidget> window =
        registry.Create(QStringLiteral("TFSampleList"), &owner, {{QStringLiteral("Baslik"), QStringLiteral("Ürünler")}});
    QVERIFY(window);
    QCOMPARE(static_cast<TFSampleList *>(window.get())->Baslik, QStringLiteral("Ürünler"));
    QCOMPARE(window->parentWidget(), &owner);
    QCOMPARE(registry.ClassNames(), QStringList{QStringLiteral("TFSampleList")});
}

void tst_Registries::unregisteredWindowSaysSo()
{
    TWindowRegistry registry;
    TRecordedInteraction recorded;
    // Never the class name: the feature's Turkish caption when the menu gave one.
    QVERIFY(!registry.Create(QStringLiteral("TFReceteKart"), nullptr, {}));
    // The caption is set on the shared registry, yet the local one finds it: the second message
    // names "Reçeteli Satışlar", where the first had no caption to show.
    TWindowRegistry::Instance().SetCaption(QStringLiteral("TFReceteKart"), QStringLiteral("Reçeteli Satışlar"));
    QVERIFY(!registry.Create(QStringLiteral("TFReceteKart"), nullptr, {}));
    QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
             (QStringList{QStringLiteral("Uyarı|Bu pencere bu sürümde henüz yok."),
                          QStringLiteral("Uyarı|\"Reçeteli Satışlar\" bu sürümde henüz yok.")}));
    // With false as the last argument the result is still null but nobody is told, so the record
    // stays at two entries.
    QVERIFY(!registry.Create(QStringLiteral("TFReceteKart"), nullptr, {}, false));
    QCOMPARE(recorded.Record->Entries.size(), 2);
    QCOMPARE(registry.SectionCode(QStringLiteral("TFReceteKart")), QString());
    registry.Register(QStringLiteral("TFBos"), {});   // no factory counts as none
    QVERIFY(!registry.IsRegistered(QStringLiteral("TFBos")));
}

void tst_Registries::actionsFollowRegistration()
{
    TWindowRegistry registry;
    QAction open(QStringLiteral("Ürün Listesi"));
    // Binding sets the state at once: the class is not registered yet, so the action is disabled
    // until Register is called.
    registry.BindAction(&open, QStringLiteral("TFSampleList"));
    QVERIFY(!open.isEnabled());
    registry.Register(QStringLiteral("TFSampleList"), createSampleList);
    QVERIFY(open.isEnabled());
    QVERIFY(registry.Unregister(QStringLiteral("TFSampleList")));
    QVERIFY(!open.isEnabled());
    {
        // Destroyed at the end of this block while the registry still has it bound; the next
        // Register has to cope with that.
        QAction gone(QStringLiteral("Geçici"));
        registry.BindAction(&gone, QStringLiteral("TFSampleList"));
    }
    registry.Register(QStringLiteral("TFSampleList"), createSampleList);   // a freed action is skipped
    QVERIFY(open.isEnabled());
}

// An installed window lasts as long as its registration; then the class's
// earlier entry (factory and section) is back, or none, and its actions follow.
void tst_Registries::installationGivesBackTheEarlierEntry()
{
    TWindowRegistry registry;
    QAction open(QStringLiteral("Ürün Listesi"));
    registry.BindAction(&open, QStringLiteral("TFSampleList"));
    {
        // The registration must be kept in a variable, since the entry lasts only as long as it
        // does. Here the inner one ends first, which brings back the factory and section of the
        // outer one.
        const THookRegistration first = registry.Install(QStringLiteral("TFSampleList"), createSampleList,
                                                         QStringLiteral("tanımlar.ürüntanımları"));
        QVERIFY(open.isEnabled());
        {
            const THookRegistration test = registry.Install(
                QStringLiteral("TFSampleList"),
                [](QWidget *, const TFormParameters &) { return std::make_unique<QWidget>(); });
            QVERIFY(!qobject_cast<TFSampleList *>(registry.Create(QStringLiteral("TFSampleList"), nullptr, {}).get()));
            // The inner installation names no section, and the code is then empty rather than
            // taken over from the entry it covers.
            QCOMPARE(registry.SectionCode(QStringLiteral("TFSampleList")), QString());
        }
        QVERIFY(qobject_cast<TFSampleList *>(registry.Create(QStringLiteral("TFSampleList"), nullptr, {}).get()));
        QCOMPARE(registry.SectionCode(QStringLiteral("TFSampleList")), QStringLiteral("tanımlar.ürüntanımları"));
    }
    QVERIFY(!registry.IsRegistered(QStringLiteral("TFSampleList")));
    QVERIFY(!open.isEnabled());
}

void tst_Registries::queryByName()
{
    TQueryRegistry registry;
    // generate_series gives 1 to 5. With ENKUCUK set to 4 the rows 4 and 5 remain, so the names
    // are "Ürün 4" and "Ürün 5"; ORDER BY fixes their sequence for the comparison.
    registry.Register({QStringLiteral("StokArama"),
                       QStringLiteral("SELECT x AS ID, 'Ürün ' || x AS ADI FROM generate_series(1, 5) x "
                                      "WHERE x >= :ENKUCUK ORDER BY x"),
                       QStringLiteral("ID"), QStringLiteral("Ürün Arama")});
    QVERIFY(registry.IsRegistered(QStringLiteral("StokArama")));
    QCOMPARE(registry.Find(QStringLiteral("StokArama"))->Caption, QStringLiteral("Ürün Arama"));

    const QSqlDatabase db = freshDatabase();
    std::unique_ptr<TBUniQuery> query = registry.CreateQuery(QStringLiteral("StokArama"), db);
    query->ParamByName(QStringLiteral("ENKUCUK")).SetValue(4);
    query->Open();
    QStringList names;
    for (; !query->Eof(); query->Next())
        names << query->FieldByName(QStringLiteral("ADI")).AsString();
    QCOMPARE(names, QStringList({"Ürün 4", "Ürün 5"}));
}

void tst_Registries::unregisteredQueryRaises()
{
    TQueryRegistry registry;
    try {
        // A default QSqlDatabase is not a valid connection, which is enough here: the unknown name
        // must raise before a query is run.
        registry.CreateQuery(QStringLiteral("HastaArama"), QSqlDatabase());
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("\"HastaArama\" sorgusu bu sürümde henüz yok."));
    }
    // Removing a name that was never registered is no error; it returns false, where a successful
    // removal returns true.
    QVERIFY(!registry.Unregister(QStringLiteral("HastaArama")));
}

void tst_Registries::programRegistriesAreShared()
{
    // Equal addresses mean that a registration made in one place of the program is seen in every
    // other.
    QCOMPARE(&TWindowRegistry::Instance(), &TWindowRegistry::Instance());
    QCOMPARE(&TQueryRegistry::Instance(), &TQueryRegistry::Instance());
}

QTEST_MAIN(tst_Registries)
#include "tst_registries.moc"
