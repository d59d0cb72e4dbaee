/*
 * Keeps the fixed table of record actions and works out what an action needs for the current
 * record. Find gives the action, ReadContext reads id, name and group from a string list by the
 * action's category, TargetOf picks the target and ParametersOf replaces the placeholders by
 * values. ClearContext writes the "no record" state into such a list. Nothing is opened here; the
 * results go back to the caller.
 */
#include "main/RecordActions.h"

#include "common/BStringList.h"

namespace {

using K = TRecordActionKind;
using TPairs = QList<QPair<QString, QString>>;

// Builds one table row by position. The last three arguments default to no parameters, PassId true
// and no shortcut, so a row with a shortcut must spell out the two before it, as actCariOdeme
// does. The texts are read as UTF-8 because captions hold Turkish letters; Latin-1 is enough for a
// shortcut such as "Ctrl+F3".
TRecordAction A(const char *aName, const char *aCaption, const char *aCategory, K aKind, const char *aTarget,
                TPairs aPairs = {}, bool aPassId = true, const char *aShortcut = "")
{
    TRecordAction a;
    a.Name = QString::fromUtf8(aName);
    a.Caption = QString::fromUtf8(aCaption);
    a.Category = QString::fromUtf8(aCategory);
    a.Kind = aKind;
    a.Target = QString::fromUtf8(aTarget);
    a.Parameters = std::move(aPairs);
    a.PassId = aPassId;
    a.Shortcut = QString::fromLatin1(aShortcut);
    return a;
}

// Pairs the target's parameter name with the source of its value: #id, #name, #true or a key of
// the context's list. ParametersOf resolves it later, so the table itself holds no record data.
QPair<QString, QString> P(const char *aName, const char *aKey) { return {QString::fromLatin1(aName), QString::fromLatin1(aKey)}; }

// Items hands the rows out in this order. Names must stay unique, since Find stops at the first
// match. Parameter names are passed on exactly as spelt, and the spelling differs between targets
// (InitialKurumId for TFReceteSec, InitialKurumID for TFKurumHastaIlaclari), so do not make them
// uniform here alone.
QList<TRecordAction> build()
{
    const char *S = "Stok", *C = "Cari", *H = "Hasta", *D = "Doktor", *U = "Kurum";
    // clang-format off
    return {
        A("actStokBarkodCopy", "Ürün Barkod Kopyala", S, K::Copy, "StokBarkod"),
        A("actStokKart", "Ürün Bilgisi", S, K::Card, "TFStok"),
        A("actStokSatisFiyat", "Ürünün Satış Fiyatları", S, K::Window, "TFStokSatisFiyat", {P("StokID", "#id")}),
        A("actStokAlisFiyat", "Ürünün Alış Fiyatları", S, K::Window, "TFStokAlisFiyat", {P("StokID", "#id")}),
        A("actStokMuadil", "Ürünün Muadilleri", S, K::Window, "TFStokMuadil"),
        A("actStokEkstre", "Ürünün Ekstresi", S, K::Window, "TFStokEkstresi", {P("StokID", "#id"), P("InitialStokAdi", "#name")}),
        A("actStokAylik", "Ürünün Aylık Raporu", S, K::Report, "TFStokAylik", {P("InitialStokID", "#id")}),
        A("actStokEtken", "Ürünün Etken Maddeleri", S, K::Window, "TFStokEtkenMadde", {P("InitialStokID", "#id"), P("InitialStokAdi", "#name")}, false),
        A("actStokEndikasyon", "Ürünün Endikasyonu", S, K::Window, "TFStokEndikasyon", {P("InitialStokID", "#id"), P("InitialStokAdi", "#name")}, false),
        A("actStokBekleyenSiparis", "Ürünün Bekleyen Siparişleri", S, K::None, ""),
        A("actStokHasta", "Ürünü Kullanan Hastalar", S, K::Report, "TFStokHastalar", {P("InitialStokID", "#id"), P("InitialStokAdi", "#name")}),
        A("actStokDoktor", "Ürünü Yazan Doktorlar", S, K::Window, "TFStokDoktorlar", {P("InitialStokID", "#id"), P("InitialStokAdi", "#name")}),
        A("actStokSiparisVer", "Ürün Siparişi Ver", S, K::Window, "TFSiparisHazirlama", {P("InitialStokID", "#id")}, false),
        A("actStokSeriBilgi", "Ürün Seri Bilgileri", S, K::Window, "TFStokSeriBilgileri", {P("StokID", "#id")}),
        A("actStokAnaliz", "Stok Analiz", S, K::Card, "TFStokAnaliz", {P("InitialStokID", "#id")}),
        A("actStokIlacEtkilesim", "İlaç Etkileşim", S, K::Card, "TFVademecumEtkilesim"),
        A("actVdUrunBilgi", "Vademecum Ürün Bilgisi", S, K::Command, "actVdUrunBilgi"),
        A("actCariKart", "Cari Kart Bilgisi", C, K::Card, "TFCari"),
        A("actCariOdeme", "Cari Ödeme / Tahsilatları", C, K::Window, "TFCariHareketIslemleri", {P("InitialCariId", "#id")}, false, "Ctrl+F3"),
        A("actCariAylik", "Cari Aylık", C, K::Window, "TFCariAylik", {P("InitialCariId", "#id")}, false),
        A("actHastaTCNoCopy", "Hasta T.C. Kimlik No Kopyala ", H, K::Copy, "HastaTCNo"),
        A("actHastaKart", "Hasta Bilgisi", H, K::Card, "TFHasta"),
        A("actHastaDoktor", "Hastanın Doktorları", H, K::Window, "TFHastaninDoktorlari", {P("InitialHastaID", "#id"), P("InitialHastaIsmi", "#name")}),
        A("actHastaIlac", "Hastanın Aldığı İlaçlar", H, K::Window, "TFHastaninAldigiilaclar", {P("InitialHastaID", "#id"), P("InitialHastaIsmi", "#name")}),
        A("actHastaBorcIlac", "Hastanın Borç Aldığı İlaçlar", H, K::Window, "TFBorcIlac", {P("HastaID", "#id")}, false),
        A("actHastaIlacBitim", "Hastanın İlaç Bitim Bilgileri", H, K::Window, "TFHastaninIlacBitim", {P("InitialHastaID", "#id"), P("InitialHastaIsmi", "#name")}),
        A("actHastaAileFertleri", "Hasta Aile Fertleri", H, K::Window, "TFHastaAileFertleri", {P("InitialHastaID", "#id"), P("InitialHastaIsmi", "#name")}),
        A("actDoktorHasta", "Doktorun Hastaları", D, K::Window, "TFDoktorunHastalari", {P("InitialDoktorID", "#id"), P("InitialDoktorIsmi", "#name")}),
        A("actDoktorIlaclari", "Doktorun Verdiği İlaçlar", D, K::Window, "TFDoktorIlaclari", {P("InitialDoktorID", "#id"), P("InitialDoktorIsmi", "#name")}),
        A("actKurumKart", "Kurum Bilgisi", U, K::Card, "TFKurum"),
        A("actKurumRecete", "Kurumun Reçeteleri", U, K::Selector, "TFReceteSec", {P("isHesapliReceteDokumu", "#true"), P("InitialKurumId", "#id")}, false),
        A("actKurumHastaIlac", "Kurum Hastalarının İlaçları", U, K::Window, "TFKurumHastaIlaclari", {P("InitialKurumID", "#id"), P("InitialKurumIsmi", "#name")}),
    };
    // clang-format on
}

struct TKeys {
    const char *Id;
    const char *Name;
};

// Tells under which keys the list holds a category's id and name. "Cari" has no name key, so
// ReadContext leaves its name unset. The last return serves "Kurum" and also catches an unknown
// category, so a new category needs its own test above it.
TKeys keysOf(const QString &aCategory)
{
    if (aCategory == QLatin1String("Stok"))
        return {"ActiveStokID", "StokAdi"};
    if (aCategory == QLatin1String("Cari"))
        return {"ActiveCariID", ""};
    if (aCategory == QLatin1String("Hasta"))
        return {"ActiveHastaID", "HastaIsmi"};
    if (aCategory == QLatin1String("Doktor"))
        return {"ActiveDoktorID", "DoktorIsmi"};
    return {"ActiveKurumID", "ActiveKurumIsmi"};
}

// Text that is no int, empty text included, gives aDefault. A number that is present is returned
// as it stands, also 0 or a negative one.
int intValue(const TBStringList &aList, const QString &aKey, int aDefault)
{
    bool ok = false;
    const int v = aList.Values(aKey).toInt(&ok);
    return ok ? v : aDefault;
}

} // namespace

// Looks into the list at the time of the call, whereas Id, Name and CariGrup are values taken by
// ReadContext; the two can differ once the list changes. Without a list the text is empty.
QString TRecordContext::Value(const QString &aKey) const { return List ? List->Values(aKey) : QString(); }

namespace RecordActions {

// Built on the first call, which C++ guards against concurrent threads, and not changed
// afterwards. References to it and the pointers from Find therefore stay valid while the program
// runs.
const QList<TRecordAction> &Items()
{
    static const QList<TRecordAction> items = build();
    return items;
}

// Compares the exact name, case included; a name not in the table gives nullptr, which the caller
// has to test.
const TRecordAction *Find(const QString &aName)
{
    for (const TRecordAction &a : Items())
        if (a.Name == aName)
            return &a;
    return nullptr;
}

TRecordContext ReadContext(const QString &aCategory, const TBStringList &aList)
{
    const TKeys keys = keysOf(aCategory);
    TRecordContext c;
    // The context points to the caller's list and holds no copy, so the list must outlive it. The
    // const is cast away to fit the member; this function and Value only read through it.
    c.List = const_cast<TBStringList *>(&aList);
    // -1 means no record, the same value that ClearContext writes.
    c.Id = intValue(aList, QString::fromLatin1(keys.Id), -1);
    if (*keys.Name)
        c.Name = aList.Values(QString::fromLatin1(keys.Name));
    // A missing group counts as 2, which TargetOf does not single out, so actCariKart then leads
    // to TFCari.
    c.CariGrup = intValue(aList, QStringLiteral("ActiveCariGrup"), 2);
    return c;
}

// Sets ids to -1, texts to empty and the group to 2, which ReadContext reads back as no record.
// Other entries of the list stay. A key added to keysOf must be added here as well, or the former
// record would linger under it.
void ClearContext(TBStringList &aList)
{
    for (const char *key : {"ActiveStokID", "ActiveKurumID", "ActiveDoktorID", "ActiveHastaID", "ActiveCariID"})
        aList.SetValue(QString::fromLatin1(key), QStringLiteral("-1"));
    for (const char *key : {"StokBarkod", "StokAdi", "ActiveKurumIsmi", "DoktorIsmi", "HastaTCNo", "HastaIsmi"})
        aList.SetValue(QString::fromLatin1(key), QString());
    aList.SetValue(QStringLiteral("ActiveCariGrup"), QStringLiteral("2"));
}

// Only actCariKart depends on the record: its group decides which card opens, so 1 gives TFHasta,
// 4 gives TFKurum and 2 or an unknown number TFCari. Other actions keep the target of their row.
QString TargetOf(const TRecordAction &aAction, const TRecordContext &aContext)
{
    if (aAction.Name == QLatin1String("actCariKart")) {
        switch (aContext.CariGrup) {
        case 1: return QStringLiteral("TFHasta");
        case 3: return QStringLiteral("TFDoktor");
        case 4: return QStringLiteral("TFKurum");
        default: return QStringLiteral("TFCari");
        }
    }
    return aAction.Target;
}

// Keeps the order of the row's pairs. For actStokEkstre with id 42 and name "X" the result is
// StokID = 42 and InitialStokAdi = "X". #true gives a bool, and a key without a placeholder gives
// the list's text, not a number. An action without pairs gives an empty list.
QList<QPair<QString, QVariant>> ParametersOf(const TRecordAction &aAction, const TRecordContext &aContext)
{
    QList<QPair<QString, QVariant>> result;
    for (const auto &[name, key] : aAction.Parameters) {
        if (key == QLatin1String("#id"))
            result.append({name, aContext.Id});
        else if (key == QLatin1String("#name"))
            result.append({name, aContext.Name});
        else if (key == QLatin1String("#true"))
            result.append({name, true});
        else
            result.append({name, aContext.Value(key)});
    }
    return result;
}

} // namespace RecordActions
