#include "data/ParametreSerializer.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsCrypto.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Reading: a small JSON parser that keeps the pairs of an object in order,
// since the first pair of a key wins and keys compare without case.
// ---------------------------------------------------------------------------

struct JsonValue {
    enum Type { Null, Bool, Number, String, Array, Object };
    Type type = Null;
    bool boolean = false;
    double number = 0;
    QString text;
    std::vector<JsonValue> items;
    std::vector<std::pair<QString, JsonValue>> pairs;
};

class JsonReader {
public:
    explicit JsonReader(const QByteArray &text) : s(text) {}

    JsonValue ReadDocument()
    {
        JsonValue v = ReadValue(0);
        SkipBlanks();
        if (pos != s.size())
            Fail();
        return v;
    }

private:
    static constexpr int kMaxDepth = 64;

    [[noreturn]] void Fail() const
    {
        throw Exception(QStringLiteral("Parametre bilgisi okunamadı: geçersiz JSON (konum %1).").arg(pos + 1));
    }
    void SkipBlanks()
    {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\n' || s[pos] == '\r'))
            ++pos;
    }
    bool Take(char c)
    {
        SkipBlanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    void Expect(char c)
    {
        if (!Take(c))
            Fail();
    }
    bool Literal(const char *word)
    {
        const qsizetype n = qstrlen(word);
        if (s.mid(pos, n) != word)
            return false;
        pos += n;
        return true;
    }

    JsonValue ReadValue(int depth)
    {
        if (depth > kMaxDepth)
            Fail();
        SkipBlanks();
        if (pos >= s.size())
            Fail();
        JsonValue v;
        const char c = s[pos];
        if (c == '{') {
            ++pos;
            v.type = JsonValue::Object;
            if (Take('}'))
                return v;
            do {
                SkipBlanks();
                if (pos >= s.size() || s[pos] != '"')
                    Fail();
                QString key = ReadString();
                Expect(':');
                v.pairs.emplace_back(std::move(key), ReadValue(depth + 1));
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            ++pos;
            v.type = JsonValue::Array;
            if (Take(']'))
                return v;
            do
                v.items.push_back(ReadValue(depth + 1));
            while (Take(','));
            Expect(']');
        } else if (c == '"') {
            v.type = JsonValue::String;
            v.text = ReadString();
        } else if (Literal("true")) {
            v.type = JsonValue::Bool;
            v.boolean = true;
        } else if (Literal("false")) {
            v.type = JsonValue::Bool;
        } else if (Literal("null")) {
            v.type = JsonValue::Null;
        } else {
            v.type = JsonValue::Number;
            v.number = ReadNumber();
        }
        return v;
    }

    double ReadNumber()
    {
        static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?"));
        const QString rest = QString::fromLatin1(s.mid(pos, 64));
        const QRegularExpressionMatch m = number.match(rest);
        if (!m.hasMatch())
            Fail();
        pos += m.capturedLength();
        return m.captured().toDouble(); // C locale whatever the process locale
    }

    int HexDigit(char c) const
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        Fail();
    }

    QString ReadString()
    {
        ++pos; // the opening quote
        QByteArray utf8;
        QString out;
        const auto flush = [&] {
            out += QString::fromUtf8(utf8);
            utf8.clear();
        };
        for (;;) {
            if (pos >= s.size())
                Fail();
            const char c = s[pos++];
            if (c == '"')
                break;
            if (static_cast<unsigned char>(c) < 0x20)
                Fail();
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (pos >= s.size())
                Fail();
            const char e = s[pos++];
            flush();
            switch (e) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                if (pos + 4 > s.size())
                    Fail();
                int code = 0;
                for (int i = 0; i < 4; ++i)
                    code = code * 16 + HexDigit(s[pos++]);
                out += QChar(char16_t(code));
                break;
            }
            default:
                Fail();
            }
        }
        flush();
        return out;
    }

    const QByteArray &s;
    qsizetype pos = 0;
};

const JsonValue *FirstPair(const JsonValue &object, const QString &name)
{
    for (const auto &[key, value] : object.pairs)
        if (key.compare(name, Qt::CaseInsensitive) == 0 && key.size() == name.size()) {
            // Qt's case folding is Unicode-wide; only ASCII letters may differ
            bool ascii = true;
            for (qsizetype i = 0; i < key.size() && ascii; ++i)
                ascii = key[i] == name[i] || (key[i].unicode() < 128 && name[i].unicode() < 128);
            if (ascii)
                return &value;
        }
    return nullptr;
}

// The stored form of an encrypted value: marker, then the hexadecimal text
// form of the cipher (32 digits of vector, then whole blocks).
bool IsCipherText(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-Fa-f]{32})+$"));
    return text.size() >= 64 && hex.match(text).hasMatch();
}

QString DecryptMember(const QString &stored, const TParametreSerializer::KeyFunc &key)
{
    const QString marker = TParametreSerializer::EncryptedMarker();
    if (!stored.startsWith(marker))
        return stored; // written before values were encrypted
    const QString cipher = stored.mid(marker.size());
    if (!IsCipherText(cipher))
        return {}; // damaged: the user enters the credential again
    try {
        return Tools::DecryptData(key(), cipher);
    } catch (const Exception &) {
        return {};
    }
}

void ReadObject(const TParametreClass &cls, void *model, const JsonValue &object,
                const TParametreSerializer::KeyFunc &key)
{
    for (const TParametreMember &m : cls.Members) {
        const JsonValue *v = FirstPair(object, m.Name);
        if (!v || v->type == JsonValue::Null)
            continue;
        // A value of another type than the member's leaves the member as it is.
        switch (m.Kind) {
        case TParametreMemberKind::Text:
            if (v->type == JsonValue::String)
                m.Set(model, m.Encrypted ? DecryptMember(v->text, key) : v->text);
            break;
        case TParametreMemberKind::Integer:
        case TParametreMemberKind::Enumeration:
            if (v->type == JsonValue::Number && std::trunc(v->number) == v->number
                && std::abs(v->number) <= 2147483647.0)
                m.Set(model, static_cast<int>(v->number));
            break;
        case TParametreMemberKind::Boolean:
            if (v->type == JsonValue::Bool)
                m.Set(model, v->boolean);
            break;
        case TParametreMemberKind::Float:
            if (v->type == JsonValue::Number)
                m.Set(model, v->number);
            break;
        case TParametreMemberKind::DateTime:
            if (v->type == JsonValue::String) {
                const QDateTime d = TParametreSerializer::ParseDateTime(v->text);
                if (d.isValid())
                    m.Set(model, d);
            }
            break;
        case TParametreMemberKind::ObjectList:
            if (v->type == JsonValue::Array)
                for (const JsonValue &item : v->items)
                    if (item.type == JsonValue::Object)
                        ReadObject(*m.ItemClass, m.AppendNew(model), item, key);
            break;
        }
    }
}

void WriteObject(const TParametreClass &cls, const void *model, const TParametreSerializer::KeyFunc &key,
                 QString &out)
{
    out += u'{';
    bool first = true;
    for (const TParametreMember &m : cls.Members) {
        if (!first)
            out += u',';
        first = false;
        out += TParametreSerializer::QuoteText(m.Name);
        out += u':';
        switch (m.Kind) {
        case TParametreMemberKind::Text: {
            QString text = m.Get(model).toString();
            if (m.Encrypted && !text.isEmpty()) {
                const QString cipher = Tools::EncryptData(key(), text);
                text = cipher.isEmpty() ? QString() : TParametreSerializer::EncryptedMarker() + cipher;
            }
            out += TParametreSerializer::QuoteText(text);
            break;
        }
        case TParametreMemberKind::Integer:
        case TParametreMemberKind::Enumeration:
            out += QString::number(m.Get(model).toInt());
            break;
        case TParametreMemberKind::Boolean:
            out += m.Get(model).toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case TParametreMemberKind::Float:
            out += TParametreSerializer::FormatFloat(m.Get(model).toDouble());
            break;
        case TParametreMemberKind::DateTime:
            out += TParametreSerializer::QuoteText(TParametreSerializer::FormatDateTime(m.Get(model).toDateTime()));
            break;
        case TParametreMemberKind::ObjectList: {
            out += u'[';
            const qsizetype n = m.Count(model);
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0)
                    out += u',';
                WriteObject(*m.ItemClass, m.At(model, i), key, out);
            }
            out += u']';
            break;
        }
        }
    }
    out += u'}';
}

} // namespace

const TParametreMember *TParametreClass::Member(const QString &aName) const
{
    for (const TParametreMember &m : Members)
        if (m.Name == aName)
            return &m;
    return nullptr;
}

template <>
const TParametreClass &ParametreClassOf<TEnumItem>()
{
    static const TParametreClass description = [] {
        TParametreClass c(QStringLiteral("TEnumItem"));
        TParametreClassBuilder<TEnumItem> b(c);
        b.Add("Id", &TEnumItem::Id, "");
        return c;
    }();
    return description;
}

// A control character cannot be typed into a password box, so no plain value begins with it.
QString TParametreSerializer::EncryptedMarker() { return QStringLiteral("\x01KPE1:"); }

QString TParametreSerializer::QuoteText(const QString &aText)
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(aText.size() + 2);
    out += u'"';
    for (const QChar ch : aText) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\b': out += QStringLiteral("\\b"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\f': out += QStringLiteral("\\f"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default:
            if (c < 32 || c > 126) {
                out += QStringLiteral("\\u");
                out += QLatin1Char(hex[(c >> 12) & 15]);
                out += QLatin1Char(hex[(c >> 8) & 15]);
                out += QLatin1Char(hex[(c >> 4) & 15]);
                out += QLatin1Char(hex[c & 15]);
            } else {
                out += ch;
            }
        }
    }
    out += u'"';
    return out;
}

QString TParametreSerializer::FormatFloat(double aValue)
{
    if (aValue == 0 || !std::isfinite(aValue))
        return QStringLiteral("0");
    // 15 significant digits, then the shortest general form of them.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::abs(aValue));
    const QString scientific = QString::fromLatin1(buffer); // d.dddddddddddddde±xx
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString out = aValue < 0 ? QStringLiteral("-") : QString();
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
        } else if (digits.size() <= exponent + 1) {
            out += digits + QString(exponent + 1 - digits.size(), u'0');
        } else {
            out += digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        }
    } else {
        out += digits.left(1);
        if (digits.size() > 1)
            out += u'.' + digits.mid(1);
        out += u'E';
        out += QString::number(exponent); // a minus only when negative, no leading zeros
    }
    return out;
}

QString TParametreSerializer::FormatDateTime(const QDateTime &aValue)
{
    const QDateTime local = aValue.isValid() ? aValue : Tools::EmptyDateTime();
    return local.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
}

QDateTime TParametreSerializer::ParseDateTime(const QString &aText)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,3}))?)?(Z|([+-])(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(aText);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        const QString fraction = m.captured(7);
        const int ms = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    }
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time);
    int offset = 0;
    if (zone != QStringLiteral("Z")) {
        offset = (m.captured(10).toInt() * 60 + m.captured(11).toInt()) * 60;
        if (m.captured(9) == QStringLiteral("-"))
            offset = -offset;
    }
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

QByteArray TParametreSerializer::ToJson(const TParametreClass &aClass, const void *aModel, const KeyFunc &aKey)
{
    QString out;
    WriteObject(aClass, aModel, aKey, out);
    return out.toLatin1(); // pure ASCII by construction
}

void TParametreSerializer::FromJson(const TParametreClass &aClass, void *aModel, const QByteArray &aJson,
                                    const KeyFunc &aKey)
{
    const JsonValue root = JsonReader(aJson).ReadDocument();
    if (root.type != JsonValue::Object)
        throw Exception(QStringLiteral("Parametre bilgisi okunamadı: JSON nesnesi bekleniyordu."));
    ReadObject(aClass, aModel, root, aKey);
}
