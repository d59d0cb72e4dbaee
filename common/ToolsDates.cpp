/*
 * Turns dates into the texts that SQL, barcodes and the screen need, and reads typed dates back.
 * An invalid date is replaced by EmptyDate() before it is formatted, and myStrToDate answers
 * unreadable input with the same value, so callers detect both through IsNullDate. Functions that
 * need today's date ask the system clock at each call.
 */
#include "common/ToolsDates.h"

#include <ctime>

#include "common/ToolsText.h"

#include <QStringList>

namespace {

// Day 10000 of the day count that begins on EmptyDate().
const QDate FirstRealDate(1927, 5, 18);

// A year typed with one or two digits lies within 50 years of the current one.
int widenYear(int year)
{
    // With 2025 as the current year the base is 1975 and its century 1900: 80 becomes 1980, while
    // 30 becomes 1930, lies below the base and moves to 2030.
    const int centuryBase = QDate::currentDate().year() - 50;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

} // namespace

namespace Tools {

bool IsNullDate(const QDateTime &aDatetime)
{
    // Real dates before 18 May 1927 count as null too; that day itself does not.
    return !aDatetime.isValid() || aDatetime.date() < FirstRealDate;
}

bool IsNullDate(const QDate &aDate)
{
    return !aDate.isValid() || aDate < FirstRealDate;
}

QString DateTimeToSQL(const QDateTime &ADateTime)
{
    const QDateTime value = ADateTime.isValid() ? ADateTime : EmptyDateTime();
    return value.toString(u"yyyy-MM-dd hh:mm:ss.zzz");
}

QString DateToSQLDate(const QDate &ADate)
{
    return (ADate.isValid() ? ADate : EmptyDate()).toString(u"yyyy-MM-dd");
}

QString DateToIBDate(const QDate &ADate)
{
    const QDate d = ADate.isValid() ? ADate : EmptyDate();
    // Month first and no leading zeros: 5 March 2024 gives "3-5-2024".
    return QStringLiteral("%1-%2-%3").arg(d.month()).arg(d.day()).arg(d.year());
}

QString DateToStrFormat(const QDate &ADate, const QString &DateSeperator)
{
    const QDate d = ADate.isValid() ? ADate : EmptyDate();
    // The separator fills both %2 places: with "." the same day gives "05.03.2024".
    return QStringLiteral("%1%2%3%2%4")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(DateSeperator)
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

QString DateToStrKarekodFormat(const QDate &ADate)
{
    const QDate d = ADate.isValid() ? ADate : EmptyDate();
    return d.toString(u"yyMMdd");
}

QString BuildEncodeDateTimeSql(const QDateTime &aDateTime)
{
    const QDate d = aDateTime.isValid() ? aDateTime.date() : EmptyDate();
    return QStringLiteral("dbo.EncodeDateTime(%1, %2, %3)").arg(d.year()).arg(d.month()).arg(d.day());
}

QString GenerateDatetimeStr()
{
    // Resolves to seconds, so two calls within one second give the same text.
    return QDateTime::currentDateTime().toString(u"ddMMyyyyhhmmss");
}

QDateTime DateAddTime(const QDate &aDate)
{
    return QDateTime(aDate, QTime::currentTime());
}

QDateTime GetFirstDayOfTheYear()
{
    return QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0));
}

QDateTime GetLastDayOfTheYear()
{
    return QDateTime(QDate(QDate::currentDate().year(), 12, 31), QTime(23, 59, 59, 999));
}

QString GetMonthNameOfDate(const QDate &aDateTime)
{
    static const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    const QDate d = aDateTime.isValid() ? aDateTime : EmptyDate();
    // month() is 0 for an invalid date, which would index before the array; the replacement above
    // prevents that.
    return QString::fromUtf8(names[d.month() - 1]);
}

QDate myStrToDate(const QString &inStr)
{
    QString text = TrimBlanks(inStr);
    if (text.isEmpty())
        return EmptyDate();
    // Every non-digit acts as the date separator.
    for (QChar &c : text) {
        if (c < u'0' || c > u'9')
            c = DateSeparator();
    }
    // Only one trailing separator is dropped: "05.03." reads as day and month.
    if (text.endsWith(DateSeparator()))
        text.chop(1);
    const QStringList parts = text.split(DateSeparator());
    if (parts.size() < 2 || parts.size() > 3)
        return EmptyDate();
    for (const QString &part : parts) {
        // Neighbouring separators leave an empty part, so "5..3" is refused.
        if (part.isEmpty() || part.size() > 4)
            return EmptyDate();
    }
    // Day, month, year: the Turkish order.
    const int day = parts[0].toInt();
    const int month = parts[1].toInt();
    int year = QDate::currentDate().year();
    if (parts.size() == 3) {
        year = parts[2].toInt();
        // The typed length decides, not the value: "24" is widened, "0024" stays the year 24.
        if (parts[2].size() <= 2)
            year = widenYear(year);
    }
    const QDate date(year, month, day);
    return date.isValid() ? date : EmptyDate();
}

std::unique_ptr<TXSDate> SetXSDate(const QDate &ADate)
{
    return std::make_unique<TXSDate>(ADate);
}

void SaatDiliminiSabitle()
{
    // A zone set from outside wins. Call this before other threads start, since changing the
    // environment can collide with their reads of it.
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    ::tzset();
}

} // namespace Tools
