#pragma once

// JSON for the web-service clients: request bodies whose members keep the
// service's order (QJsonObject sorts them), answers read with their depth
// bounded, and member values read as text.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace Tools {

using TJsonMembers = QList<QPair<QString, QJsonValue>>;

// One object built member by member in the order given.
class TOrderedJson {
public:
    TOrderedJson &Add(const QString &aName, const QString &aText);
    TOrderedJson &Add(const QString &aName, const QJsonValue &aValue);
    // aJson: ready JSON text (an object or array built in order).
    TOrderedJson &AddRaw(const QString &aName, const QByteArray &aJson);
    QByteArray Json() const { return FText + '}'; }

private:
    void Name(const QString &aName);
    QByteArray FText = "{";
};

QByteArray OrderedJson(const TJsonMembers &aMembers);

// An outside JSON text read: one nesting deeper than EnBuyukDerinlik
// (common/ToolsDerinlik.h) raises Exception with DerinlikMesaji(aNe) before
// it is parsed; otherwise QJsonDocument::fromJson.
QJsonDocument JsonOku(const QByteArray &aJson, const QString &aNe, QJsonParseError *aHata = nullptr);

// A member as text: a string's value, a number's or Boolean's text, an
// object's or array's JSON; empty when missing.
QString JsonMemberText(const QJsonObject &aObject, const QString &aName);

} // namespace Tools
