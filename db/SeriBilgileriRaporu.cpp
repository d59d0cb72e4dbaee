/*
 * Turns plain records and parameter models into named tables of typed fields and rows for a report
 * preview. SeriBilgileriYazdir makes sure a preview is installed, lets VeriSetleri build the three
 * datasets and passes them on with the section and design name. ParametreVeriSeti is a separate
 * route that derives one dataset from a model's member descriptions. Rows carry no field names, so
 * values belong to fields by position alone and both lists must change together.
 */
#include "db/SeriBilgileriRaporu.h"

#include "data/ParametreModel.h"

#include "common/ApplicationExceptions.h"

namespace {

const TSeriBilgileriRaporu::TRaporOnizleme &onizleme()
{
    return *TSeriBilgileriRaporu::RaporOnizleme;
}

TRaporVeriAlani metin(const QString &aAdi, int aUzunluk = 0) { return {aAdi, QMetaType::QString, aUzunluk}; }

} // namespace

QList<TRaporVeriSeti> TSeriBilgileriRaporu::VeriSetleri(const QList<TRaporSeriMiadDto> &aSeriler,
                                                        const TRaporHastaDto *aHasta, const TRaporKurumDto *aKurum)
{
    TRaporVeriSeti seriler{QStringLiteral("Seri Bilgileri"),
                           {{QStringLiteral("Id"), QMetaType::Int, 0},
                            metin(QStringLiteral("Barkod")),
                            metin(QStringLiteral("KareKod"), 150),
                            metin(QStringLiteral("SeriNo")),
                            {QStringLiteral("MiadTarihi"), QMetaType::QDateTime, 0},
                            metin(QStringLiteral("PartiNo")),
                            {QStringLiteral("ITSBildirim"), QMetaType::Bool, 0},
                            metin(QStringLiteral("UrunAdi"))},
                           {}};
    for (const TRaporSeriMiadDto &s : aSeriler)
        seriler.Satirlar << QVariantList{s.Id,      s.Barkod,  s.KareKod,     s.SeriNo,
                                         s.MiadTarihi, s.PartiNo, s.ITSBildirim, s.UrunAdi};

    // Without a record the dataset is still returned with its name and fields, just with no row;
    // the patient dataset below works the same way.
    TRaporVeriSeti kurum{QStringLiteral("Kurum Bilgileri"), {metin(QStringLiteral("HesapUnvani"))}, {}};
    if (aKurum)
        kurum.Satirlar << QVariantList{aKurum->HesapUnvani};

    TRaporVeriSeti hasta{QStringLiteral("Hasta Bilgileri"),
                         {metin(QStringLiteral("Adi")), metin(QStringLiteral("Soyadi")),
                          metin(QStringLiteral("Tckimlik"))},
                         {}};
    if (aHasta)
        hasta.Satirlar << QVariantList{aHasta->Adi, aHasta->Soyadi, aHasta->Tckimlik};

    return {seriler, kurum, hasta};
}

void TSeriBilgileriRaporu::SeriBilgileriYazdir(const QList<TRaporSeriMiadDto> &aSeriler, const TRaporHastaDto *aHasta,
                                               const TRaporKurumDto *aKurum)
{
    // Tested before any dataset is built; calling an empty std::function would raise
    // std::bad_function_call instead of this message.
    if (!onizleme())
        throw Exception(QStringLiteral("Rapor önizleme kullanılamıyor!"));
    onizleme()(Bolum(), TasarimAdi(), VeriSetleri(aSeriler, aHasta, aKurum));
}

TRaporVeriSeti RaporVeriSetleri::ParametreVeriSeti(const QString &aAdi, const TParametreClass &aClass, const void *aModel)
{
    TRaporVeriSeti v;
    v.Adi = aAdi;
    QVariantList row;
    for (const TParametreMember &m : aClass.Members) {
        // Skipping here, ahead of both appends below, keeps fields and values aligned.
        if (m.Encrypted || m.Kind == TParametreMemberKind::ObjectList || !m.Get)
            continue;
        QMetaType::Type type = QMetaType::QString;
        switch (m.Kind) {
        case TParametreMemberKind::Integer:
        case TParametreMemberKind::Enumeration: type = QMetaType::Int; break;
        case TParametreMemberKind::Boolean: type = QMetaType::Bool; break;
        case TParametreMemberKind::Float: type = QMetaType::Double; break;
        case TParametreMemberKind::DateTime: type = QMetaType::QDateTime; break;
        // Kinds not listed above keep the QString type set before the switch.
        default: break;
        }
        v.Alanlar << TRaporVeriAlani{m.Name, type, 0};
        // A null model still gives one full row: three kept members yield three fields and three
        // invalid QVariants.
        row << (aModel ? m.Get(aModel) : QVariant());
    }
    v.Satirlar << row;
    return v;
}
