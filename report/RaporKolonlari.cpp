/*
 * Answers questions about a result's columns from their names and types alone, using fixed name
 * tables. The two sets serve yes/no lookups on lowered names; the two lists are walked in order
 * because their order becomes the order of the footer sums. The tables are function-local statics,
 * built on first use and unchanged after, so the functions share no other state.
 */
#include "report/RaporKolonlari.h"

#include <QSet>

namespace RaporKolonlari {

namespace {

// Entries must be written in lower case, since the lookup lowers the field's name first; a
// mixed-case entry would never match.
const QSet<QString> &teknikAlanlar()
{
    static const QSet<QString> names{
        QStringLiteral("id"),           QStringLiteral("self"),
        QStringLiteral("getilacbitimtarihindegelen"), QStringLiteral("stokid"),
        QStringLiteral("hiddenbarkod"), QStringLiteral("hiddenhastaid"),
        QStringLiteral("hiddenkurumid"), QStringLiteral("hiddenhastatcno"),
        QStringLiteral("hiddenhastaadisoyadi"), QStringLiteral("hiddencariid"),
        QStringLiteral("hiddencarigrubuid"), QStringLiteral("hiddenislemno"),
        QStringLiteral("hiddenstokhareketid"), QStringLiteral("stokfisid"),
        QStringLiteral("receteid"),     QStringLiteral("hiddenfield"),
        QStringLiteral("hiddenfield1"), QStringLiteral("hiddenfield2"),
        QStringLiteral("hiddenfield3"), QStringLiteral("hiddenfield4")};
    return names;
}

// Lower case here too. This set decides decimals only and has no say in sums: "miktar" is in it
// and also heads the list of summed fields.
const QSet<QString> &miktarAlanlari()
{
    static const QSet<QString> names{
        QStringLiteral("miktar"),     QStringLiteral("malfazlasi"),   QStringLiteral("fbid"),
        QStringLiteral("serimevcut"), QStringLiteral("eldekiserisayisi"), QStringLiteral("fazlalik"),
        QStringLiteral("mevcut"),     QStringLiteral("hesaplanan"),   QStringLiteral("rafmevcudu"),
        QStringLiteral("recyazilanmiktar"), QStringLiteral("recdefterno"), QStringLiteral("sno"),
        QStringLiteral("eczverdigimiktar"), QStringLiteral("giren"),  QStringLiteral("cikan"),
        QStringLiteral("receteadet"), QStringLiteral("basmevcut"),    QStringLiteral("islemnumarasi"),
        QStringLiteral("adet")};
    return names;
}

// The position in this list is the position of the sum. The spelling serves only to find the
// field, case aside; the result carries the field's own spelling.
const QStringList &ilkToplamlar()
{
    static const QStringList names{
        QStringLiteral("Miktar"), QStringLiteral("Tutar"), QStringLiteral("KamuTutari"), QStringLiteral("IskontoTutar"),
        QStringLiteral("EskiFiyat"), QStringLiteral("YeniFiyat"), QStringLiteral("ArtisMiktari"), QStringLiteral("Mevcut"),
        QStringLiteral("SonAlisFiyati"), QStringLiteral("SgkToplamTutar"), QStringLiteral("SgkOdenecekTutar"),
        QStringLiteral("ToplamTutar"), QStringLiteral("OdenecekTutar"), QStringLiteral("EczOdenecekTutar"),
        QStringLiteral("RecBrutToplam"), QStringLiteral("EczIskontoToplam"), QStringLiteral("Hkp"),
        QStringLiteral("FiyatFarkiToplam"), QStringLiteral("HastadanAlinan"), QStringLiteral("MuayeneKatilim"),
        QStringLiteral("ReceteKatilim"), QStringLiteral("MuayeneUcreti"), QStringLiteral("ReceteToplam"),
        QStringLiteral("IskontoToplam"), QStringLiteral("Kdv8"), QStringLiteral("KdvMatrahi"), QStringLiteral("KdvToplam"),
        QStringLiteral("AlisTutari"), QStringLiteral("SatisTutari"), QStringLiteral("KarTutariKdvsiz"),
        QStringLiteral("KarTutariKdvli"), QStringLiteral("MaliyetKdvli"), QStringLiteral("MaliyetToplami"),
        QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye"), QStringLiteral("FaturaTutar"),
        QStringLiteral("VadeTutar"), QStringLiteral("AlisFaturaTutar"), QStringLiteral("NetTutar"),
        QStringLiteral("BrutTutar")};
    return names;
}

// These come after the sums per VAT rate, so they can't simply be joined to the first list without
// changing the order.
const QStringList &sonToplamlar()
{
    static const QStringList names{QStringLiteral("Maliyet"),         QStringLiteral("MaliyetTutar"),
                                   QStringLiteral("GirenlerToplami"), QStringLiteral("CikanlarToplami"),
                                   QStringLiteral("Giren"),           QStringLiteral("Cikan"),
                                   QStringLiteral("Adet"),            QStringLiteral("ReceteTutar")};
    return names;
}

bool sayiMi(QMetaType::Type aTipi)
{
    return aTipi == QMetaType::Double || aTipi == QMetaType::Int || aTipi == QMetaType::LongLong
        || aTipi == QMetaType::Float;
}

} // namespace

bool TeknikAlanMi(const QString &aAlanAdi)
{
    // QString lowers by locale-independent rules, so "ID" becomes "id" even on a Turkish system,
    // where the local rule would give a dotless i.
    return teknikAlanlar().contains(aAlanAdi.toLower());
}

bool MiktarAlaniMi(const QString &aAlanAdi)
{
    return miktarAlanlari().contains(aAlanAdi.toLower());
}

QString GosterimFormati(const QString &aAlanAdi, QMetaType::Type aTipi)
{
    // The type is tested before the name: "Miktar" as a Double gives ",0.", "Tutar" as a Double
    // ",0.00", and "Miktar" as an Int an empty format.
    if (aTipi == QMetaType::Double || aTipi == QMetaType::Float)
        return MiktarAlaniMi(aAlanAdi) ? QStringLiteral(",0.") : QStringLiteral(",0.00");
    return {};
}

QString Baslik(const QString &aAlanAdi, const QString &aVerilenBaslik)
{
    return aVerilenBaslik.isEmpty() ? u'[' + aAlanAdi + u']' : aVerilenBaslik;
}

QString KdvOraniMetni(double aOran)
{
    // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 gives "0.3". The text is
    // appended to field names, so a stray digit would make the match fail.
    return QString::number(aOran, 'g', 15);
}

QStringList ToplamAlanlari(const QStringList &aAlanlar, const QList<QMetaType::Type> &aTipler,
                           const QList<double> &aKdvOranlari)
{
    // Field names compare without regard to case; each field gets one sum.
    auto bul = [&](const QString &aAd) -> int {
        // The first field with the name decides: if it isn't a number, the search ends with -1 and
        // no later namesake is tried. A type list shorter than the field list is harmless, as a
        // missing type counts as text.
        for (int i = 0; i < aAlanlar.size(); ++i)
            if (aAlanlar.at(i).compare(aAd, Qt::CaseInsensitive) == 0)
                return sayiMi(aTipler.value(i, QMetaType::QString)) ? i : -1;
        return -1;
    };
    QStringList result;
    auto ekle = [&](const QString &aAd) {
        const int i = bul(aAd);
        // The check uses the field's own spelling, so a rate given twice still adds its field
        // once.
        if (i >= 0 && !result.contains(aAlanlar.at(i)))
            result << aAlanlar.at(i);
    };
    for (const QString &n : ilkToplamlar())
        ekle(n);
    // For rate 10 the text is "10": if "KdvTutari10" is among the fields, "KdvMatrahi10" is tried,
    // and added if it exists as a number. "KdvTutari10" itself need only be present, whatever its
    // type.
    for (double oran : aKdvOranlari) {
        const QString text = KdvOraniMetni(oran);
        bool tutar = false;
        for (const QString &f : aAlanlar)
            tutar = tutar || f.compare(QStringLiteral("KdvTutari") + text, Qt::CaseInsensitive) == 0;
        if (tutar)
            ekle(QStringLiteral("KdvMatrahi") + text);
    }
    for (const QString &n : sonToplamlar())
        ekle(n);
    return result;
}

} // namespace RaporKolonlari
