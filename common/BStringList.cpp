#include "common/BStringList.h"

#include "common/ApplicationExceptions.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QChar kSeparator = u'=';

const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

QString nameOf(const QString &line)
{
    const qsizetype p = line.indexOf(kSeparator);
    return p < 0 ? QString() : line.left(p);
}

QString valueOf(const QString &line)
{
    const qsizetype p = line.indexOf(kSeparator);
    return p < 0 ? QString() : line.mid(p + 1);
}

bool hasName(const QString &line) { return !nameOf(line).isEmpty(); }

int compareText(const QString &a, const QString &b)
{
    if (TBStringList::SameName(a, b))
        return 0;
    return QString::compare(turkish().toUpper(a), turkish().toUpper(b));
}

} // namespace

TBStringList::TBStringList() = default;
TBStringList::~TBStringList() = default;
TBStringList::TBStringList(TBStringList &&) noexcept = default;
TBStringList &TBStringList::operator=(TBStringList &&) noexcept = default;

bool TBStringList::SameName(const QString &a, const QString &b)
{
    if (QString::compare(a, b, Qt::CaseInsensitive) == 0)
        return true;
    return turkish().toUpper(a) == turkish().toUpper(b);
}

const TBStringList::Line &TBStringList::lineAt(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(index));
    return m_lines[size_t(index)];
}

TBStringList::Line &TBStringList::lineAt(int index)
{
    return const_cast<Line &>(std::as_const(*this).lineAt(index));
}

void TBStringList::changed()
{
    if (m_updateCount > 0) {
        m_changedWhileSuspended = true;
        return;
    }
    if (OnChange)
        OnChange();
}

QString TBStringList::Strings(int index) const { return lineAt(index).text; }

void TBStringList::SetStrings(int index, const QString &line)
{
    lineAt(index).text = line;
    changed();
}

QString TBStringList::Names(int index) const { return nameOf(lineAt(index).text); }

QString TBStringList::ValueFromIndex(int index) const { return valueOf(lineAt(index).text); }

int TBStringList::Add(const QString &line) { return AddObject(line, nullptr); }

int TBStringList::AddObject(const QString &line, std::unique_ptr<QObject> object)
{
    Q_ASSERT(!object || !object->parent());
    m_lines.push_back(Line{line, std::move(object)});
    changed();
    return Count() - 1;
}

void TBStringList::Insert(int index, const QString &line)
{
    if (index < 0 || index > Count())
        throw Exception(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(index));
    m_lines.insert(m_lines.begin() + index, Line{line, nullptr});
    changed();
}

void TBStringList::Delete(int index)
{
    lineAt(index);
    m_lines.erase(m_lines.begin() + index);
    changed();
}

void TBStringList::Clear()
{
    if (m_lines.empty())
        return;
    m_lines.clear();
    changed();
}

int TBStringList::IndexOf(const QString &line) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameName(m_lines[size_t(i)].text, line))
            return i;
    return -1;
}

int TBStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &text = m_lines[size_t(i)].text;
        const qsizetype p = text.indexOf(kSeparator);
        if (p >= 0 && SameName(text.left(p), name))
            return i;
    }
    return -1;
}

QString TBStringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : valueOf(m_lines[size_t(i)].text);
}

void TBStringList::SetValue(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i < 0)
        Add(name + kSeparator + value);
    else
        SetStrings(i, name + kSeparator + value);
}

QObject *TBStringList::Objects(int index) const { return lineAt(index).object.get(); }

void TBStringList::SetObject(int index, std::unique_ptr<QObject> object)
{
    Q_ASSERT(!object || !object->parent());
    lineAt(index).object = std::move(object);
    changed();
}

std::unique_ptr<QObject> TBStringList::TakeObject(int index)
{
    return std::move(lineAt(index).object);
}

QString TBStringList::Text() const
{
    QString result;
    for (const Line &line : m_lines) {
        result += line.text;
        result += QLatin1String("\r\n");
    }
    return result;
}

void TBStringList::SetText(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the line break that ends the last line
    SetStringList(lines);
}

QStringList TBStringList::ToStringList() const
{
    QStringList result;
    result.reserve(Count());
    for (const Line &line : m_lines)
        result << line.text;
    return result;
}

void TBStringList::SetStringList(const QStringList &lines)
{
    BeginUpdate();
    Clear();
    for (const QString &line : lines)
        Add(line);
    EndUpdate();
}

void TBStringList::Sort()
{
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const Line &a, const Line &b) {
        return compareText(a.text, b.text) < 0;
    });
    changed();
}

void TBStringList::BeginUpdate() { ++m_updateCount; }

void TBStringList::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0 && m_changedWhileSuspended) {
        m_changedWhileSuspended = false;
        changed();
    }
}

// --- typed access ----------------------------------------------------------

QString TBStringList::GetString(const QString &FName, const QString &FDefault) const
{
    const QString value = Values(FName);
    return value.isEmpty() ? FDefault : value;
}

void TBStringList::SetString(const QString &FName, const QString &FValue) { SetValue(FName, FValue); }

int TBStringList::GetInteger(const QString &FName, int FDefault) const
{
    bool ok = false;
    const int value = Values(FName).trimmed().toInt(&ok, 10);
    return ok ? value : FDefault;
}

void TBStringList::SetInteger(const QString &FName, int FValue) { SetValue(FName, QString::number(FValue)); }

bool TBStringList::GetBoolean(const QString &FName, bool FDefault) const
{
    const QString value = Values(FName);
    if (value.isEmpty())
        return FDefault;
    return value == QLatin1String("1") || value == QLatin1String("T")
        || value.toUpper() == QLatin1String("TRUE");
}

void TBStringList::SetBoolean(const QString &FName, bool FValue)
{
    SetValue(FName, FValue ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TBStringList::FloatToText(double value)
{
    if (!std::isfinite(value))
        return value != value ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        // Exponent as 1E20 / 1E-6: upper-case, no plus sign, no leading zeros.
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        if (exponent.startsWith(u'-') || exponent.startsWith(u'+'))
            exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(u'.', u',');
    return text;
}

bool TBStringList::TextToFloat(const QString &text, double &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'.'))
        return false;
    for (const QChar c : trimmed)
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'-' && c != u'+'
            && c != u'e' && c != u'E')
            return false;
    QString c = trimmed;
    c.replace(u',', u'.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double TBStringList::GetFloat(const QString &FName, double FDefault) const
{
    const QString value = Values(FName);
    double result = 0;
    if (value.isEmpty() || !TextToFloat(value, result))
        return FDefault;
    return result;
}

void TBStringList::SetFloat(const QString &FName, double FValue) { SetValue(FName, FloatToText(FValue)); }

QDate TBStringList::GetDate(const QString &FName, const QDate &FDefault) const
{
    QString value = Values(FName);
    const QChar separator = value.isEmpty() ? QChar(u' ')
                          : value.size() < 5 ? value.at(0)
                                             : value.at(value.size() - 5);
    value.replace(separator, u'.');

    // Short date format dd.MM.yyyy, read leniently as day.month.year.
    const QStringList parts = value.trimmed().split(u'.');
    if (parts.size() != 3)
        return FDefault;
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts[i];
        if (part.isEmpty() || part.size() > 4)
            return FDefault;
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return FDefault;
        numbers[i] = part.toInt();
    }
    int year = numbers[2];
    if (parts[2].size() <= 2)
        year += 2000;
    const QDate date(year, numbers[1], numbers[0]);
    return date.isValid() ? date : FDefault;
}

QString TBStringList::GetLines(const QString &FName) const
{
    const QString value = Values(FName);
    if (value.isEmpty())
        return {};
    QString result = value;
    const QString head = FName + kSeparator + value;
    int i = IndexOf(head);
    if (i < 0)
        return result;
    for (++i; i < Count() && !hasName(m_lines[size_t(i)].text); ++i)
        result += QLatin1String("\r\n") + m_lines[size_t(i)].text;
    return result;
}

void TBStringList::SetLines(const QString &FName, const QString &FValue)
{
    if (IndexOfName(FName) < 0) {
        Add(FName + kSeparator + FValue);
        return;
    }
    const int head = IndexOf(FName + kSeparator + Values(FName));
    if (head >= 0)
        while (head + 1 < Count() && !hasName(m_lines[size_t(head + 1)].text))
            Delete(head + 1);
    SetValue(FName, FValue);
}

void TBStringList::AddCheck(const QString &FName, const QString &FValue)
{
    if (IndexOfName(FName) < 0)
        Add(FName + kSeparator + FValue);
    else
        SetValue(FName, FValue);
}

void TBStringList::SetValues(const QStringList &FName, const QStringList &FValue, bool isClear)
{
    if (FName.size() != FValue.size())
        throw Exception(QStringLiteral("Ad ve değer listelerinin uzunlukları farklı (%1, %2).")
                            .arg(FName.size()).arg(FValue.size()));
    BeginUpdate();
    try {
        if (isClear)
            Clear();
        for (qsizetype i = 0; i < FName.size(); ++i)
            AddCheck(FName[i], FValue[i]);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TBStringList::CountOfName(const QString &AName) const
{
    int count = 0;
    for (const Line &line : m_lines) {
        const qsizetype p = line.text.indexOf(kSeparator);
        if (p >= 0 && QStringView(line.text).left(p) == AName)
            ++count;
    }
    return count;
}

void TBStringList::FreeAll()
{
    for (Line &line : m_lines)
        line.object.reset();
}
