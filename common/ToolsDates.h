#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

namespace Tools {

// The program's date format: Turkish, fixed, whatever the process locale is.
inline constexpr QChar DateSeparator() { return QChar(u'.'); }
inline QString ShortDateFormat() { return QStringLiteral("dd.MM.yyyy"); }

// The one "empty date" of the whole program: the zero of the earlier program's
// day-count dates, 30 December 1899 00:00. Unset date columns and dates that
// did not read hold it.
inline QDate EmptyDate() { return QDate(1899, 12, 30); }
inline QDateTime EmptyDateTime() { return QDateTime(EmptyDate(), QTime(0, 0)); }

// A date counts as empty before 18 May 1927 (day 10000 of the day count);
// an invalid value counts as empty too.
bool IsNullDate(const QDateTime &aDatetime);
bool IsNullDate(const QDate &aDate);

// "yyyy-MM-dd hh:mm:ss.zzz"
QString DateTimeToSQL(const QDateTime &ADateTime);
// "yyyy-MM-dd"
QString DateToSQLDate(const QDate &ADate);
// month-day-year without padding: "1-5-2024"
QString DateToIBDate(const QDate &ADate);
// "dd<sep>MM<sep>yyyy"
QString DateToStrFormat(const QDate &ADate, const QString &DateSeperator);
// "yyMMdd", the expiry form of the data-matrix code
QString DateToStrKarekodFormat(const QDate &ADate);
// "dbo.EncodeDateTime(2024, 3, 7)": the date part only
QString BuildEncodeDateTimeSql(const QDateTime &aDateTime);
// now as ddMMyyyyhhmmss, for file names and unique texts
QString GenerateDatetimeStr();
QDateTime DateAddTime(const QDate &aDate);
QDateTime GetFirstDayOfTheYear();
QDateTime GetLastDayOfTheYear();
QString GetMonthNameOfDate(const QDate &aDateTime);
// A loosely typed date ("12-05-2024", "12/5/24", "12 05"); EmptyDate() when it does not read.
QDate myStrToDate(const QString &inStr);

// The XML-schema date of the SOAP clients; its text form is yyyy-MM-dd.
class TXSDate {
public:
    explicit TXSDate(const QDate &date) : m_date(date) {}
    QDate AsDate() const { return m_date; }
    QString NativeToXS() const { return m_date.toString(u"yyyy-MM-dd"); }

private:
    QDate m_date;
};

std::unique_ptr<TXSDate> SetXSDate(const QDate &ADate);

// Names the system's own zone file in TZ when TZ is unset. Without it the C
// library looks at /etc/localtime again for every local time it converts,
// which the database driver does for every timestamp of a result. Call once
// at start-up, before threads start.
void SaatDiliminiSabitle();

} // namespace Tools
