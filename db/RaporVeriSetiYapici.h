#pragma once

// A print dataset built row by row, field by field:
//     TRaporVeriSetiYapici v(QStringLiteral("Üst Bilgiler"));
//     v.Satir()("EczaneAdi", adi)("ReceteSayisi", n);
// Each field takes its type from its value in the first row.

#include "db/SeriBilgileriRaporu.h"

#include <QStringList>
#include <QVariant>

class TRaporVeriSetiYapici {
public:
    explicit TRaporVeriSetiYapici(const QString &aAdi) { FSet.Adi = aAdi; }
    TRaporVeriSetiYapici &Satir()
    {
        FSet.Satirlar << QVariantList();
        FIlk = FSet.Satirlar.size() == 1;
        return *this;
    }
    TRaporVeriSetiYapici &operator()(const char *aAlan, const QVariant &aDeger)
    {
        if (FIlk) {
            QMetaType::Type tip = QMetaType::QString;
            switch (aDeger.typeId()) {
            case QMetaType::Double: tip = QMetaType::Double; break;
            case QMetaType::Int: tip = QMetaType::Int; break;
            case QMetaType::Bool: tip = QMetaType::Bool; break;
            case QMetaType::QDateTime: tip = QMetaType::QDateTime; break;
            case QMetaType::QDate: tip = QMetaType::QDate; break;
            default: break;
            }
            FSet.Alanlar << TRaporVeriAlani{QString::fromLatin1(aAlan), tip, 0};
        }
        FSet.Satirlar.last() << aDeger;
        return *this;
    }
    // A dataset without rows still names its fields for the design.
    TRaporVeriSeti Set(const QStringList &aBosAlanlar = {}) const
    {
        TRaporVeriSeti s = FSet;
        if (s.Alanlar.isEmpty())
            for (const QString &a : aBosAlanlar)
                s.Alanlar << TRaporVeriAlani{a, QMetaType::QString, 0};
        return s;
    }

private:
    TRaporVeriSeti FSet;
    bool FIlk = true;
};
