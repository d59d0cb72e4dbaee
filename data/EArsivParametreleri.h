#pragma once

#include <QByteArray>
#include <QString>

// The custom XSLT style sheet of e-archive invoices;
// stored as the bytes of its PARAMETRE row
// "TEArsivParametreleri". Empty means not set.
class TEArsivParametreleri {
public:
    QByteArray Xslt;

    static QString ClassName() { return QStringLiteral("TEArsivParametreleri"); }
    QByteArray Data() const { return Xslt; }
    void SetData(const QByteArray &aValue) { Xslt = aValue; }
};
