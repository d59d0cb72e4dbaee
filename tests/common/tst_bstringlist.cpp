#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

class tst_BStringList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The look-ups must not depend on the process locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void baseValues()
    {
        TBStringList list;
        list.SetText(QStringLiteral("A=1\r\nnoname\nB=x=y\n=empty\n"));
        QCOMPARE(list.Count(), 4);
        QCOMPARE(list.Values("a"), QStringLiteral("1"));
        QCOMPARE(list.Values("B"), QStringLiteral("x=y"));
        QCOMPARE(list.Names(1), QString());
        QCOMPARE(list.Values("missing"), QString());
        QCOMPARE(list.IndexOfName("noname"), -1);

        list.SetValue("b", "2");                 // replaces the first line of the name
        QCOMPARE(list.Strings(2), QStringLiteral("b=2"));
        list.SetValue("C", "3");                 // appends
        QCOMPARE(list.Strings(4), QStringLiteral("C=3"));
        list.SetValue("A", QString());           // empty value deletes the line
        QCOMPARE(list.IndexOfName("A"), -1);
        QCOMPARE(list.Count(), 4);
        list.SetValue("absent", QString());      // nothing to delete
        QCOMPARE(list.Count(), 4);
        QCOMPARE(list.Text(), QStringLiteral("noname\r\nb=2\r\n=empty\r\nC=3\r\n"));

        QVERIFY_THROWS_EXCEPTION(Exception, list.Strings(4));
        QVERIFY_THROWS_EXCEPTION(Exception, list.Delete(-1));
    }

    void namesIgnoreCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("ascii upper/lower") << "ActiveStokID" << "activestokid" << true;
        QTest::newRow("ascii I vs i") << "HastaIsmi" << "HASTAISMI" << true;
        QTest::newRow("turkish dotted capital") << "İSİM" << "isim" << true;
        QTest::newRow("turkish dotless") << "ılık" << "ILIK" << true;
        QTest::newRow("turkish letters") << "ŞÜÇĞÖ" << "şüçğö" << true;
        QTest::newRow("different") << "StokAdi" << "StokAd" << false;
    }
    void namesIgnoreCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        TBStringList list;
        list.Add(stored + "=v");
        QCOMPARE(list.IndexOfName(asked) == 0, found);
        QCOMPARE(list.GetString(asked, "def"), found ? QStringLiteral("v") : QStringLiteral("def"));
    }

    void getBoolean_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("T") << "T" << false << true;
        QTest::newRow("true") << "true" << false << true;
        QTest::newRow("True") << "True" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("E") << "E" << true << false;
        QTest::newRow("yes") << "yes" << true << false;
        QTest::newRow("t lower") << "t" << true << false;
        QTest::newRow("absent default true") << QString() << true << true;
        QTest::newRow("absent default false") << QString() << false << false;
    }
    void getBoolean()
    {
        QFETCH(QString, value);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        TBStringList list;
        list.SetString("B", value);
        QCOMPARE(list.GetBoolean("B", def), expected);
    }

    void getInteger_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("blanks") << "  42 " << 42;
        QTest::newRow("negative") << "-7" << -7;
        QTest::newRow("not a number") << "4x" << -1;
        QTest::newRow("float") << "4,5" << -1;
        QTest::newRow("absent") << QString() << -1;
        QTest::newRow("overflow") << "99999999999" << -1;
    }
    void getInteger()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        TBStringList list;
        list.SetString("I", value);
        QCOMPARE(list.GetInteger("I", -1), expected);
    }

    void typedRoundTrips()
    {
        TBStringList list;
        list.SetBoolean("B1", true);
        list.SetBoolean("B0", false);
        QCOMPARE(list.GetString("B1"), QStringLiteral("1"));
        QCOMPARE(list.GetString("B0"), QStringLiteral("0"));
        list.SetInteger("I", -12);
        QCOMPARE(list.GetString("I"), QStringLiteral("-12"));
        QCOMPARE(list.GetInteger("I"), -12);
    }

    void floats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal comma") << 12.5 << "12,5";
        QTest::newRow("negative") << -0.25 << "-0,25";
        QTest::newRow("whole") << 8.0 << "8";
        QTest::newRow("15 digits") << 1.0 / 3.0 << "0,333333333333333";
        QTest::newRow("large exponent") << 1e20 << "1E20";
        QTest::newRow("small exponent") << 1e-6 << "1E-6";
    }
    void floats()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        TBStringList list;
        list.SetFloat("F", value);
        QCOMPARE(list.GetString("F"), text);
        QCOMPARE(list.GetFloat("F", 99), text.contains(u'E') ? value : text.replace(u',', u'.').toDouble());
    }

    void floatDefaults_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("absent") << QString();
        QTest::newRow("point is not the separator") << "1.5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("two commas") << "1,2,3";
    }
    void floatDefaults()
    {
        QFETCH(QString, value);
        TBStringList list;
        list.SetString("F", value);
        QCOMPARE(list.GetFloat("F", 7.5), 7.5);
    }

    void getDate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("expected");
        const QDate def(2000, 1, 1);
        QTest::newRow("slash") << "15/06/2024" << QDate(2024, 6, 15);
        QTest::newRow("dot") << "15.06.2024" << QDate(2024, 6, 15);
        QTest::newRow("dash short") << "5-6-2024" << QDate(2024, 6, 5);
        QTest::newRow("empty") << QString() << def;
        QTest::newRow("short text") << "ab" << def;
        QTest::newRow("invalid day") << "31.02.2024" << def;
        QTest::newRow("garbage") << "bugün" << def;
    }
    void getDate()
    {
        QFETCH(QString, value);
        QFETCH(QDate, expected);
        TBStringList list;
        list.SetString("D", value);
        QCOMPARE(list.GetDate("D", QDate(2000, 1, 1)), expected);
    }

    void multiLineValues()
    {
        TBStringList list;
        list.SetText(QStringLiteral("Not=first\nsecond\nthird\nNext=x\n"));
        QCOMPARE(list.GetLines("not"), QStringLiteral("first\r\nsecond\r\nthird"));
        QCOMPARE(list.GetLines("Next"), QStringLiteral("x"));
        QCOMPARE(list.GetLines("absent"), QString());

        list.SetLines("Not", "new");
        QCOMPARE(list.ToStringList(), QStringList({"Not=new", "Next=x"}));

        // At the end of the list, and an empty value removing the whole block.
        list.SetText(QStringLiteral("A=1\nNot=a\nb\n"));
        list.SetLines("Not", QString());
        QCOMPARE(list.ToStringList(), QStringList({"A=1"}));

        // A new name keeps its line breaks; reading it back gives them again.
        list.SetLines("Yeni", "x\r\ny");
        list.SetText(list.Text());
        QCOMPARE(list.GetLines("Yeni"), QStringLiteral("x\r\ny"));
    }

    void addCheckAndSetValues()
    {
        TBStringList list;
        list.AddCheck("A", "1");
        list.AddCheck("a", "2");
        QCOMPARE(list.ToStringList(), QStringList({"a=2"}));

        int changes = 0;
        list.OnChange = [&] { ++changes; };
        list.SetValues({"B", "C", "b"}, {"1", "2", "3"}, false);
        QCOMPARE(changes, 1);   // updates suspended during the whole call
        QCOMPARE(list.ToStringList(), QStringList({"a=2", "b=3", "C=2"}));
        list.SetValues({"X"}, {"9"}, true);
        QCOMPARE(list.ToStringList(), QStringList({"X=9"}));
        list.SetValues({}, {}, false);
        QCOMPARE(list.Count(), 1);
        QVERIFY_THROWS_EXCEPTION(Exception, list.SetValues({"A", "B"}, {"1"}, false));
        QCOMPARE(list.UpdateCount(), 0);
    }

    void countOfName()
    {
        TBStringList list;
        list.SetText(QStringLiteral("A=1\nA=2\na=3\nA\nB=A\n"));
        QCOMPARE(list.CountOfName("A"), 2);
        QCOMPARE(list.CountOfName("a"), 1);
        QCOMPARE(list.CountOfName("C"), 0);
    }

    void freeAllFreesAndClears()
    {
        TBStringList list;
        int destroyed = 0;
        for (int i = 0; i < 500; ++i) {
            auto object = std::make_unique<QObject>();
            connect(object.get(), &QObject::destroyed, this, [&] { ++destroyed; });
            list.AddObject(QStringLiteral("L%1=%1").arg(i), i % 7 == 3 ? nullptr : std::move(object));
        }
        const int withObject = 500 - 500 / 7 - (500 % 7 > 3 ? 1 : 0);
        destroyed = 0;   // the objects never handed over are gone already
        list.FreeAll();
        QCOMPARE(destroyed, withObject);
        QCOMPARE(list.Count(), 500);
        for (int i = 0; i < list.Count(); ++i)
            QCOMPARE(list.Objects(i), nullptr);
        list.FreeAll();   // a second call frees nothing twice
        QCOMPARE(destroyed, withObject);
    }

    void objectsFollowTheirLines()
    {
        int destroyed = 0;
        {
            TBStringList list;
            for (const char *line : {"C=3", "a=1", "B=2"}) {
                auto object = std::make_unique<QObject>();
                object->setObjectName(QString::fromLatin1(line));
                connect(object.get(), &QObject::destroyed, this, [&] { ++destroyed; });
                list.AddObject(QString::fromLatin1(line), std::move(object));
            }
            list.Sort();
            QCOMPARE(list.ToStringList(), QStringList({"a=1", "B=2", "C=3"}));
            for (int i = 0; i < 3; ++i)
                QCOMPARE(list.Objects(i)->objectName(), list.Strings(i));
            list.Delete(0);
            QCOMPARE(destroyed, 1);
            std::unique_ptr<QObject> taken = list.TakeObject(0);
            QVERIFY(taken);
            QCOMPARE(list.Objects(0), nullptr);
        }
        QCOMPARE(destroyed, 3);   // the taken one with `taken`, the last with the list
    }
};

QTEST_GUILESS_MAIN(tst_BStringList)
#include "tst_bstringlist.moc"
