/*
 * Converts between protocol objects and compact JSON text; gateway and client both use it, so a
 * change here affects both ends.
 */
#include "db/ChatProtocol.h"

#include <QJsonDocument>

namespace ChatProtocol {

QString Encode(const QJsonObject &aMessage)
{
    return QString::fromUtf8(QJsonDocument(aMessage).toJson(QJsonDocument::Compact));
}

QJsonObject Decode(const QString &aText)
{
    const QJsonDocument doc = QJsonDocument::fromJson(aText.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace ChatProtocol
