#include "common/ToolsJavaScript.h"

namespace Tools {

namespace {

QString hex(char16_t c)
{
    return QString::number(c, 16).rightJustified(4, u'0');
}

} // namespace

QString JsStringContent(const QString &aText)
{
    QString out;
    out.reserve(aText.size() + 8);
    const qsizetype size = aText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = aText.at(i).unicode();
        switch (c) {
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'"': out += QLatin1String("\\\""); continue;
        case u'\'': out += QLatin1String("\\'"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(aText.at(i + 1).unicode())) {
            out += aText.at(i);
            out += aText.at(++i);
            continue;
        }
        // Control characters, the two line separators that end a line in a
        // script, and unpaired surrogates (which would not survive the trip
        // to the page's UTF-8) are written as escapes.
        if (c < 0x20 || c == 0x7f || c == 0x2028 || c == 0x2029 || QChar::isSurrogate(c))
            out += QLatin1String("\\u") + hex(c);
        else
            out += aText.at(i);
    }
    return out;
}

QString CssStringContent(const QString &aText)
{
    QString out;
    out.reserve(aText.size() + 8);
    for (const QChar ch : aText) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'"' || c == u'\'')
            out += QLatin1Char('\\') + ch;
        else if (c < 0x20 || c == 0x7f)
            // A hexadecimal escape ends at the blank after it.
            out += QLatin1Char('\\') + QString::number(c, 16) + QLatin1Char(' ');
        else
            out += ch;
    }
    return out;
}

} // namespace Tools
