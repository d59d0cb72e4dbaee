#pragma once

#include "data/ParametreModel.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The stored JSON form of the parameter models, one serializer for all:
// - written as one object without white space, members in their stored
//   order, text escaped to pure ASCII (\u plus four lower-case hex digits),
//   numbers with at most 15 significant digits and a decimal point, date-times
//   as UTC "yyyy-MM-ddThh:mm:ss.zzzZ", lists as arrays of objects;
// - read tolerantly: keys matched without regard to ASCII case (the first
//   pair wins), unknown keys ignored, missing keys leave the constructor
//   value, list elements that are not objects skipped;
// - passwords and tokens written as a marker followed by the text encryption
//   of Tools under the installation's parameter key; a value without the
//   marker (an older row) is read as plain text.
class TParametreSerializer {
public:
    // The installation's parameter key, asked only when a value needs it.
    using KeyFunc = std::function<QString()>;

    static QByteArray ToJson(const TParametreClass &aClass, const void *aModel, const KeyFunc &aKey);
    // Raises Exception when the text is not a JSON object.
    static void FromJson(const TParametreClass &aClass, void *aModel, const QByteArray &aJson, const KeyFunc &aKey);

    template <class T>
    static QByteArray ToJson(const T &aModel, const KeyFunc &aKey)
    {
        return ToJson(ParametreClassOf<T>(), &aModel, aKey);
    }
    template <class T>
    static void FromJson(T &aModel, const QByteArray &aJson, const KeyFunc &aKey)
    {
        FromJson(ParametreClassOf<T>(), &aModel, aJson, aKey);
    }

    // The pieces of the format.
    static QString EncryptedMarker();
    static QString FormatFloat(double aValue);
    static QString QuoteText(const QString &aText);
    static QString FormatDateTime(const QDateTime &aValue);
    // Invalid for a text that is not one of the accepted forms.
    static QDateTime ParseDateTime(const QString &aText);
};
