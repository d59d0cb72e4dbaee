#pragma once

// A print dataset built field by field: each field takes its type from its
// first row's value.

#include "db/SeriBilgileriRaporu.h"

#include <QVariant>

namespace EBelgeRapor {

class TVeriSeti {
public:
    explicit TVeriSeti(const QString &aAdi) { FSet.Adi = aAdi; }
    TVeriSeti &Satir()
    {
        FSet.Satirlar << QVariantList();
        FIlk = FSet.Satirlar.size() == 1;
        return *this;
    }
    TVeriSeti &operator()(const char *aAlan, const QVariant &aDeger)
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

} // namespace EBelgeRapor
