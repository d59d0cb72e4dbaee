/*
 * Checks the date helpers in both directions: dates written as SQL, XML and label texts, and typed
 * text read back as a date. Most expectations rest on one convention, that 1899-12-30 is day zero
 * and stands for "no date", both when an unset value is written and when a text cannot be read.
 * Tests with a _data slot run once per row. Two tests change state of the whole process, the
 * default locale and the TZ variable, and set it back at their end.
 */
#include "common/ToolsDates.h"

#include <QtTest>
#include <QTimeZone>

class TestToolsDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sqlAndCompactTexts()
    {
        // Day, month, hour and milliseconds all have one digit, so any missing zero padding shows:
        // 5 ms must be written as .005.
        const QDateTime moment(QDate(2024, 1, 5), QTime(9, 3, 7, 5));
        QCOMPARE(Tools::DateTimeToSQL(moment), QStringLiteral("2024-01-05 09:03:07.005"));
        QCOMPARE(Tools::DateToSQLDate(moment.date()), QStringLiteral("2024-01-05"));
        // Month first and without leading zeros, unlike the other formats here.
        QCOMPARE(Tools::DateToIBDate(moment.date()), QStringLiteral("1-5-2024"));
        QCOMPARE(Tools::DateToStrKarekodFormat(moment.date()), QStringLiteral("240105"));
        QCOMPARE(Tools::DateToStrFormat(moment.date(), QStringLiteral("/")), QStringLiteral("05/01/2024"));
        // An empty separator gives the eight digits run together, with day and month still padded
        // to two.
        QCOMPARE(Tools::DateToStrFormat(QDate(2024, 11, 23), QString()), QStringLiteral("23112024"));
        QCOMPARE(Tools::DateToIBDate(QDate(2024, 12, 31)), QStringLiteral("12-31-2024"));
        // The time of day is dropped from the database call.
        QCOMPARE(Tools::BuildEncodeDateTimeSql(QDateTime(QDate(2024, 3, 7), QTime(14, 0))),
                 QStringLiteral("dbo.EncodeDateTime(2024, 3, 7)"));
        QCOMPARE(Tools::SetXSDate(QDate(2024, 1, 5))->NativeToXS(), QStringLiteral("2024-01-05"));
    }

    void unsetValuesWriteTheEmptyDate()
    {
        // An invalid value is written as day zero, not as an empty text, so the SQL always
        // receives a readable date.
        QCOMPARE(Tools::DateTimeToSQL(QDateTime()), QStringLiteral("1899-12-30 00:00:00.000"));
        QCOMPARE(Tools::DateToSQLDate(QDate()), QStringLiteral("1899-12-30"));
    }

    void textsIgnoreProcessLocale()
    {
        // A default-constructed QLocale holds the current default, which makes it the value to
        // restore.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // other digits and month names
        const QDateTime moment(QDate(2024, 1, 5), QTime(9, 3, 7, 5));
        QCOMPARE(Tools::DateTimeToSQL(moment), QStringLiteral("2024-01-05 09:03:07.005"));
        QCOMPARE(Tools::DateToStrKarekodFormat(moment.date()), QStringLiteral("240105"));
        QCOMPARE(Tools::myStrToDate(QStringLiteral("12.05.2024")), QDate(2024, 5, 12));
        QLocale::setDefault(saved);
    }

    void monthNames_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                     "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
        for (int m = 1; m <= 12; ++m)
            QTest::newRow(names[m - 1]) << m << QString::fromUtf8(names[m - 1]);
    }
    void monthNames()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(Tools::GetMonthNameOfDate(QDate(2023, month, 15)), name);
    }

    // A date counts as empty when it lies less than 10000 days after 1899-12-30, including
    // everything before that day. The first date that counts as set is therefore 1927-05-18.
    void emptyDateRule_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<bool>("empty");
        const QDateTime zero = Tools::EmptyDateTime();
        QTest::newRow("the empty date (0)") << zero << true;
        QTest::newRow("day 2") << zero.addDays(2) << true;
        QTest::newRow("day -700000") << zero.addDays(-700000) << true;
        // Noon on day 9999 is still empty: the time of day must not round the value up to day
        // 10000.
        QTest::newRow("day 9999.5") << zero.addDays(9999).addSecs(12 * 3600) << true;
        QTest::newRow("day 10000") << zero.addDays(10000) << false;
        QTest::newRow("today") << QDateTime::currentDateTime() << false;
        QTest::newRow("invalid") << QDateTime() << true;
    }
    void emptyDateRule()
    {
        QFETCH(QDateTime, value);
        QFETCH(bool, empty);
        QCOMPARE(Tools::IsNullDate(value), empty);
        // The rule must agree for a date with and without its time. The invalid row is left out
        // here, since emptyDateIsDayZero checks an unset QDate.
        if (value.isValid())
            QCOMPARE(Tools::IsNullDate(value.date()), empty);
    }

    void emptyDateIsDayZero()
    {
        QCOMPARE(Tools::EmptyDate(), QDate(1899, 12, 30));
        QCOMPARE(Tools::EmptyDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        QCOMPARE(Tools::EmptyDate().addDays(10000), QDate(1927, 5, 18));
        QVERIFY(Tools::IsNullDate(QDate()));
    }

    // Day comes first, and hyphen, slash, blank and point all separate. Unreadable text gives the
    // empty date, not an invalid QDate, so callers test the result with IsNullDate.
    void myStrToDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        const QDate none = Tools::EmptyDate();
        const int year = QDate::currentDate().year();
        QTest::newRow("hyphens") << "12-05-2024" << QDate(2024, 5, 12);
        QTest::newRow("slashes") << "12/05/2024" << QDate(2024, 5, 12);
        QTest::newRow("blanks") << "12 05 2024" << QDate(2024, 5, 12);
        QTest::newRow("points") << "12.05.2024" << QDate(2024, 5, 12);
        QTest::newRow("one digit parts") << "1.5.2024" << QDate(2024, 5, 1);
        // Blanks at the ends are trimmed first; only those between the parts act as separators.
        QTest::newRow("blanks around") << "  3/4/2023 " << QDate(2023, 4, 3);
        QTest::newRow("two-digit year") << "01.05.24" << QDate(2024, 5, 1);
        // A missing year is filled in with the current one, so the expected date is built from
        // today's year.
        QTest::newRow("day and month only") << "7.3" << QDate(year, 3, 7);
        QTest::newRow("leap day") << "29.02.2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29.02.2023" << none;
        QTest::newRow("day beyond month") << "31/02/2024" << none;
        QTest::newRow("month 13") << "01.13.2024" << none;
        QTest::newRow("no digits") << "abc" << none;
        QTest::newRow("empty") << "" << none;
        // The first part is read as the day, so 2024 in that place is refused and the order is not
        // guessed.
        QTest::newRow("year first") << "2024-05-12" << none;
        QTest::newRow("four parts") << "1.2.3.4" << none;
        // Two separators in a row leave an empty part between them, and the text is refused.
        QTest::newRow("doubled separator") << "12..05.2024" << none;
        QTest::newRow("digits run together") << "12052024" << none;
    }
    void myStrToDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(Tools::myStrToDate(text), expected);
    }

    void twoDigitYearsStayNearToday()
    {
        // A two-digit year lies within fifty years before or after the current one.
        const int year = QDate::currentDate().year();
        // 49 is used because the years 50 before and 50 after share the same two digits. In 2026
        // both 1976 and 2076 end in 76, while 77 can only mean 1977 and 75 only 2075.
        const int pastYY = (year - 49) % 100;
        const int futureYY = (year + 49) % 100;
        // Padded to two digits, so a year such as 2005 is written 05 and not 5.
        QCOMPARE(Tools::myStrToDate(QStringLiteral("1.1.%1").arg(pastYY, 2, 10, QLatin1Char('0'))).year(), year - 49);
        QCOMPARE(Tools::myStrToDate(QStringLiteral("1.1.%1").arg(futureYY, 2, 10, QLatin1Char('0'))).year(), year + 49);
    }

    void clockHelpers()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const QString stamp = Tools::GenerateDatetimeStr();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(stamp.size(), 14);
        const QDateTime read = QDateTime::fromString(stamp, QStringLiteral("ddMMyyyyhhmmss"));
        QVERIFY(read.isValid());
        // The stamp has whole seconds. Taken at 10:00:00.700 it reads back as 10:00:00.000,
        // earlier than the moment before the call, hence the one second of slack.
        QVERIFY(read >= before.addSecs(-1) && read <= after);

        const QDateTime withTime = Tools::DateAddTime(QDate(2020, 2, 29));
        QCOMPARE(withTime.date(), QDate(2020, 2, 29));
        // The clock moves on between the call and this check, so the times may differ by up to two
        // seconds.
        QVERIFY(qAbs(withTime.time().secsTo(QTime::currentTime())) <= 2);

        const int y = QDate::currentDate().year();
        QCOMPARE(Tools::GetFirstDayOfTheYear(), QDateTime(QDate(y, 1, 1), QTime(0, 0)));
        // The year's end includes its last millisecond, so a range up to this value covers the
        // whole of 31 December.
        QCOMPARE(Tools::GetLastDayOfTheYear(), QDateTime(QDate(y, 12, 31), QTime(23, 59, 59, 999)));
    }

    // The start-up step names the zone file only where TZ is unset, and the
    // system zone Qt sees stays the same.
    void zoneFixedOnlyWhenUnset()
    {
        const QByteArray saved = qgetenv("TZ");
        // qgetenv returns an empty value both for an unset and for an empty TZ. This flag tells
        // them apart when the variable is restored.
        const bool wasSet = qEnvironmentVariableIsSet("TZ");
        qunsetenv("TZ");
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        const QDateTime moment(QDate(2026, 7, 1), QTime(12, 0));
        const int offset = moment.offsetFromUtc();
        Tools::SaatDiliminiSabitle();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
        // A new QDateTime is built so that the offset is worked out after TZ was set and not taken
        // from the earlier object.
        QCOMPARE(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), offset);
        // A zone that is already set must survive the call unchanged.
        qputenv("TZ", "Asia/Tokyo");
        Tools::SaatDiliminiSabitle();
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
    }
};

QTEST_GUILESS_MAIN(TestToolsDates)
#include "tst_toolsdates.moc"
