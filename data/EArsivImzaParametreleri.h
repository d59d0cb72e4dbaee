#pragma once

#include <QByteArray>
#include <QString>

// The signature image printed on e-archive invoices, JPEG bytes;
// stored as the bytes of its PARAMETRE row
// "TEArsivImzaParametreleri". Empty means not set.
class TEArsivImzaParametreleri {
public:
    QByteArray Imza;

    static QString ClassName() { return QStringLiteral("TEArsivImzaParametreleri"); }
    QByteArray Data() const { return Imza; }
    void SetData(const QByteArray &aValue) { Imza = aValue; }
};
