#pragma once

#include <QList>

// Appends to arrays; over QVariant it builds the flat name/value arrays with
// which forms are opened (names and values alternate).
template <class T>
class TArrayAppender {
public:
    static void Append(QList<T> &aArray, const T &aValue) { aArray.append(aValue); }

    static void AppendNameValue(QList<T> &aArray, const T &aName, const T &aValue)
    {
        aArray.append(aName);
        aArray.append(aValue);
    }
};
