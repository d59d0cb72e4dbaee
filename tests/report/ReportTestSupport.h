#pragma once

#include "db/SeriBilgileriRaporu.h"

#include <QString>
#include <QVariantList>

namespace reporttest {

// A dataset of text columns named by aFields, rows as given.
inline TRaporVeriSeti veriSeti(const QString &aName, const QStringList &aFields, const QList<QVariantList> &aRows)
{
    TRaporVeriSeti v;
    v.Adi = aName;
    for (const QString &f : aFields)
        v.Alanlar << TRaporVeriAlani{f, QMetaType::QString, 0};
    v.Satirlar = aRows;
    return v;
}

// A design of A5 landscape-free size 100 x 60 mm, margins 5, around the given bands.
inline QByteArray tasarim(const QString &aBands, const QString &aPage = QStringLiteral(
                                                      R"(<page width="100" height="60" left="5" top="5" right="5" bottom="5"/>)"),
                          const QString &aVariables = QString())
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><report formatVersion="1">)") + aPage + aVariables
            + aBands + QStringLiteral("</report>"))
        .toUtf8();
}

} // namespace reporttest
