/*
 * Builds JSON text in the caller's member order, parses outside JSON behind a depth check, and
 * turns single members into text. The builder appends straight to a byte buffer, so a repeated
 * name appears twice.
 */
#include "common/JsonTools.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDerinlik.h"
#include "common/ToolsText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Tools {

void TOrderedJson::Name(const QString &aName)
{
    // The buffer starts as a lone {, so a length above 1 means a member precedes and needs a
    // comma.
    if (FText.size() > 1)
        FText += ',';
    FText += JsonString(aName).toUtf8() + ':';
}

TOrderedJson &TOrderedJson::Add(const QString &aName, const QString &aText)
{
    Name(aName);
    FText += JsonString(aText).toUtf8();
    return *this;
}

TOrderedJson &TOrderedJson::Add(const QString &aName, const QJsonValue &aValue)
{
    if (aValue.isString())
        return Add(aName, aValue.toString());
    Name(aName);
    // QJsonDocument holds an array or object, not a bare value, so the value is wrapped and the
    // brackets cut off again: [12.5] becomes 12.5.
    FText += QJsonDocument(QJsonArray{aValue}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return *this;
}

TOrderedJson &TOrderedJson::AddRaw(const QString &aName, const QByteArray &aJson)
{
    Name(aName);
    FText += aJson;
    return *this;
}

QByteArray OrderedJson(const TJsonMembers &aMembers)
{
    TOrderedJson json;
    for (const auto &[name, value] : aMembers)
        json.Add(name, value);
    return json.Json();
}

QJsonDocument JsonOku(const QByteArray &aJson, const QString &aNe, QJsonParseError *aHata)
{
    // Qt's parser refuses only beyond 1024 levels, with an English message.
    if (const auto m = JsonDerinlikHatasi(aJson, aNe))
        throw Exception(*m);
    // A syntax error does not throw: it gives a null document, with details in aHata when passed.
    return QJsonDocument::fromJson(aJson, aHata);
}

QString JsonMemberText(const QJsonObject &aObject, const QString &aName)
{
    const QJsonValue v = aObject.value(aName);
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // JSON null ends here too, so it reads the same as a missing member.
    default:
        return {};
    }
}

} // namespace Tools
