#pragma once

#include <QByteArray>
#include <QString>

// The pharmacy's logo, JPEG bytes;
// stored as the bytes of its PARAMETRE row
// "TEFaturaLogoParametreleri". Empty means not set.
class TEFaturaLogoParametreleri {
public:
    QByteArray Logo;

    static QString ClassName() { return QStringLiteral("TEFaturaLogoParametreleri"); }
    QByteArray Data() const { return Logo; }
    void SetData(const QByteArray &aValue) { Logo = aValue; }
};
