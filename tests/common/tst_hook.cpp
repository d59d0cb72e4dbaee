// Hooks and their registrations: an installation lasts as long as its
// registration and then gives back what was there before, whether the
// registrations go in order or not, are moved, or are held together.

#include "common/Hook.h"

#include <QHash>
#include <QtTest>

#include <functional>
#include <map>
#include <optional>

using TText = std::function<QString()>;

namespace {

QString value(const THook<TText> &aHook)
{
    return *aHook ? (*aHook)() : QStringLiteral("-");
}

TText text(const char *aText)
{
    return [t = QString::fromUtf8(aText)] { return t; };
}

} // namespace

class TestHook : public QObject {
    Q_OBJECT

private slots:
    // Two installations on one hook; the row says which registration goes
    // first. The latest living one counts, and none is left at the end.
    void installationsNestAndUndo_data()
    {
        QTest::addColumn<bool>("innerFirst");
        QTest::addColumn<QString>("afterFirst");
        QTest::newRow("inner goes first") << true << QStringLiteral("dış");
        QTest::newRow("outer goes first") << false << QStringLiteral("iç");
    }
    void installationsNestAndUndo()
    {
        QFETCH(bool, innerFirst);
        QFETCH(QString, afterFirst);
        THook<TText> hook;
        QCOMPARE(value(hook), QStringLiteral("-"));
        std::optional<THookRegistration> outer(hook.Install(text("dış")));
        std::optional<THookRegistration> inner(hook.Install(text("iç")));
        QCOMPARE(value(hook), QStringLiteral("iç"));
        (innerFirst ? inner : outer).reset();
        QCOMPARE(value(hook), afterFirst);
        (innerFirst ? outer : inner).reset();
        QCOMPARE(value(hook), QStringLiteral("-"));
    }

    // A moved registration undoes once, from its new owner; Reset undoes at once.
    void movedAndResetRegistrations()
    {
        THook<TText> hook;
        THookRegistration kept;
        {
            THookRegistration first = hook.Install(text("bir"));
            kept = std::move(first);
        }
        QCOMPARE(value(hook), QStringLiteral("bir"));
        THookRegistration second = hook.Install(text("iki"));
        kept = std::move(second); // the first goes as it is replaced
        QCOMPARE(value(hook), QStringLiteral("iki"));
        kept.Reset();
        QCOMPARE(value(hook), QStringLiteral("-"));
        kept.Reset(); // nothing left to undo
        QCOMPARE(value(hook), QStringLiteral("-"));
    }

    // Held together, the registrations undo last one first, so each hook
    // ends as it was before any of them.
    void heldTogetherUndoLastFirst()
    {
        THook<TText> a, b;
        const auto before = a.Install(text("önce"));
        QStringList undone;
        {
            THookRegistrations all;
            all << a.Install(text("a1")) << THookRegistration([&] { undone << value(a); });
            THookRegistrations more;
            more << a.Install(text("a2")) << b.Install(text("b1"));
            all << std::move(more);
            QCOMPARE(value(a), QStringLiteral("a2"));
            QCOMPARE(value(b), QStringLiteral("b1"));
        }
        QCOMPARE(undone, QStringList{QStringLiteral("a1")});
        QCOMPARE(value(a), QStringLiteral("önce"));
        QCOMPARE(value(b), QStringLiteral("-"));
    }

    // A keyed place: the key's earlier value comes back, a key that had
    // none is taken out, an empty value hides the key meanwhile.
    void keyedPlaces()
    {
        QHash<QString, TText> names{{QStringLiteral("var"), text("eski")}};
        std::map<int, TText> kinds;
        {
            THookRegistrations r;
            r << InstallInto(names, QStringLiteral("var"), text("yeni"));
            r << InstallInto(names, QStringLiteral("yok"), text("ilk"));
            r << InstallInto(kinds, 3, text("üç"));
            QCOMPARE(names.value(QStringLiteral("var"))(), QStringLiteral("yeni"));
            QCOMPARE(names.value(QStringLiteral("yok"))(), QStringLiteral("ilk"));
            QCOMPARE(kinds.at(3)(), QStringLiteral("üç"));
            const THookRegistration hidden = InstallInto(names, QStringLiteral("var"), TText());
            QVERIFY(!names.contains(QStringLiteral("var")));
        }
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.value(QStringLiteral("var"))(), QStringLiteral("eski"));
        QVERIFY(kinds.empty());
    }
};

QTEST_GUILESS_MAIN(TestHook)
#include "tst_hook.moc"
