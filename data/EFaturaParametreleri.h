#pragma once

#include <QByteArray>
#include <QString>

// The custom XSLT style sheet of e-invoices;
// stored as the bytes of its PARAMETRE row
// "TEFaturaParametreleri". Empty means not set.
class TEFaturaParametreleri {
public:
    QByteArray Xslt;

    static QString ClassName() { return QStringLiteral("TEFaturaParametreleri"); }
    QByteArray Data() const { return Xslt; }
    void SetData(const QByteArray &aValue) { Xslt = aValue; }
};
