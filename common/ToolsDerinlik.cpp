/*
 * Refuses XML and JSON that nest too deep, in one forward pass that keeps a counter and builds no
 * tree. The check functions return the refusal text or nothing, and the raising form wraps the XML
 * check, so a caller has to run them before handing the same bytes to a recursive reader.
 */
#include "common/ToolsDerinlik.h"

#include "common/ApplicationExceptions.h"

#include <QXmlStreamReader>

namespace Tools {

QString DerinlikMesaji(const QString &aNe)
{
    return QStringLiteral("%1 %2 düzeyden derin iç içe yapı içeriyor; okunmadı.").arg(aNe).arg(EnBuyukDerinlik);
}

std::optional<QString> XmlDerinlikHatasi(const QByteArray &aXml, const QString &aNe)
{
    // The stream reader itself walks any depth without recursing; only the
    // elements' count is kept.
    QXmlStreamReader r(aXml);
    int derinlik = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            // Level 256 still passes; the opening that makes 257 ends the scan at once.
            if (++derinlik > EnBuyukDerinlik)
                return DerinlikMesaji(aNe);
            break;
        case QXmlStreamReader::EndElement:
            --derinlik;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

void XmlDerinliginiDenetle(const QByteArray &aXml, const QString &aNe)
{
    if (const auto m = XmlDerinlikHatasi(aXml, aNe))
        throw Exception(*m);
}

std::optional<QString> JsonDerinlikHatasi(const QByteArray &aJson, const QString &aNe)
{
    int derinlik = 0;
    bool dizgide = false;
    for (qsizetype i = 0; i < aJson.size(); ++i) {
        const char c = aJson.at(i);
        if (dizgide) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. {"a":"[["} therefore counts one level, not three.
            if (c == '\\')
                ++i;
            else if (c == '"')
                dizgide = false;
            continue;
        }
        if (c == '"') {
            dizgide = true;
        } else if (c == '[' || c == '{') {
            if (++derinlik > EnBuyukDerinlik)
                return DerinlikMesaji(aNe);
        } else if (c == ']' || c == '}') {
            --derinlik;
        }
    }
    return std::nullopt;
}

} // namespace Tools
