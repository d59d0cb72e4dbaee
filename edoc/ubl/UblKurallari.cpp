/*
 * Checks an invoice record and its worked-out totals against GİB's rules before sending, and
 * returns the broken ones as Turkish messages; an empty list means that none was broken. Hatalar
 * is the full check: it passes one message list through the party, amount and exemption rules,
 * which add to it and never stop at the first error. MuafiyetAyariHatalari applies the same
 * exemption rules to a setting, before any invoice exists. The only lasting state is the code
 * list, built once and not changed afterwards.
 */
#include "edoc/ubl/UblKurallari.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// GİB's code lists (UBL-TR_Codelist), as far as the rules below use them.
const QSet<QString> &TumKodlar()
{
    // The lambda runs on the first call only; later calls share the finished set.
    static const QSet<QString> k = [] {
        QSet<QString> s;
        for (const QString &v :
             QStringLiteral("001,101,102,103,104,105,106,107,108,151,201,202,204,205,206,207,208,209,211,212,213,214,"
                            "215,216,217,218,219,220,221,223,225,226,227,228,229,230,231,232,234,235,236,237,238,239,"
                            "240,241,242,250,301,302,303,304,305,306,307,308,309,310,311,312,313,314,315,316,317,318,"
                            "319,320,321,322,323,324,325,326,327,328,329,330,331,332,333,334,335,336,337,338,339,340,"
                            "341,342,343,350,351,501,801,802,803,804,805,806,807,808,809,810,811,812,701,702,703,704")
                 .split(QLatin1Char(',')))
            s.insert(v);
        return s;
    }();
    return k;
}

// The three kinds do not overlap: "301" belongs here, "801" to OzelMatrah and "701" to Ihrac. A
// code missing from the list is of no kind, so it draws the invalid-code message without a type
// mismatch on top.
bool Istisna(const QString &aKod)
{
    // Every code of the list but 151 and 351 ("istisna olmayan diğer"), the
    // special-base (8xx) and export (7xx) ones.
    return TumKodlar().contains(aKod) && aKod != QLatin1String("151") && aKod != QLatin1String("351") &&
           !aKod.startsWith(QLatin1Char('8')) && !aKod.startsWith(QLatin1Char('7'));
}
bool OzelMatrah(const QString &aKod) { return TumKodlar().contains(aKod) && aKod.startsWith(QLatin1Char('8')); }
bool Ihrac(const QString &aKod) { return TumKodlar().contains(aKod) && aKod.startsWith(QLatin1Char('7')); }

// simplified() drops whitespace at both ends, so a text of only spaces or tabs counts as blank.
bool Bos(const QString &s) { return s.simplified().isEmpty(); }

// Counts the tax and personal numbers among a party's identities and tests their lengths. Other
// schemes, such as MERSISNO, are passed over.
void KimlikKurallari(QStringList &m, const TUblTaraf &t)
{
    int vkn = 0, tckn = 0;
    for (const TUblKimlik &k : t.Kimlikler) {
        if (k.Sema == QLatin1String("VKN")) {
            ++vkn;
            if (k.Deger.size() != 10)
                m << QStringLiteral("cbc:ID elemanının schemeID niteliği değeri 'VKN' olması durumunda cbc:ID elemanına "
                                    "10 haneli vergi kimlik numarası yazılmalıdır.");
        } else if (k.Sema == QLatin1String("TCKN")) {
            ++tckn;
            if (k.Deger.size() != 11)
                m << QStringLiteral("cbc:ID elemanının schemeID niteliği değeri 'TCKN' olması durumunda cbc:ID elemanına "
                                    "11 haneli TC kimlik numarası yazılmalıdır.");
        }
    }
    // This test and the next cannot both fire. No number at all, or two VKN and no TCKN, gives the
    // first message; one VKN together with one TCKN gives the second.
    if (vkn != 1 && tckn != 1)
        m << QStringLiteral("schemeID niteliği değeri 'VKN' ve ya 'TCKN' olan bir tane cbc:ID elemanı bulunmalıdır.");
    if (vkn == 1 && tckn == 1)
        m << QStringLiteral("schemeID niteliği değeri hem 'VKN' hem de 'TCKN' olan cbc:ID elemanları bulunmamalıdır.");
    // The writer leaves a blank name out.
    if (vkn > 0 && Bos(t.Ad))
        m << QStringLiteral("schemeID niteliği değeri 'VKN' olması durumunda cac:PartyName elemanı bulunmalıdır.");
    if (tckn > 0 && !t.Kisi)
        m << QStringLiteral("schemeID niteliği değeri 'TCKN' olması durumunda cac:Person elemanı bulunmalıdır.");
    // Needs Kisi to be set, so a party without a person gets only the message above and not a
    // second one about its names.
    if (tckn > 0 && t.Kisi && (Bos(t.KisiAdi) || Bos(t.KisiSoyadi)))
        m << QStringLiteral("cac:Person elemanı geçerli ve boş değer içermeyen cbc:FirstName ve cbc:FamilyName "
                            "elemanlarına sahip olmalıdır.");
}

// GİB's amount form: no sign, at most seventeen digits before the point.
void TutarKurali(QStringList &m, const QString &aAd, double aDeger)
{
    // Zero passes and -0.01 does not. The single arg fills both %1 places with the element's name.
    if (aDeger < 0 || aDeger >= 1e17)
        m << QStringLiteral("Geçersiz cbc:%1 elemanı değeri. cbc:%1 elemanı noktadan önce en fazla 15 , noktadan "
                            "sonra(kuruş) en fazla 2 haneli olmalıdır.")
                 .arg(aAd);
}

} // namespace

namespace UblKurallari {

// The invoice types that MuafiyetAyariHatalari tries a setting against. A type added here makes
// that check stricter.
QStringList YazilanTipler()
{
    return {QStringLiteral("SATIS"), QStringLiteral("IADE"), QStringLiteral("SGK")};
}

// Checks one exemption code and reason against one invoice type. The rules are independent, so
// several messages can come back: a blank reason on SATIS gives two, the blank-value one and the
// last one, while on IADE it gives only the first.
QStringList MuafiyetHatalari(const QString &aKod, const QString &aNeden, const QString &aTipKodu)
{
    QStringList m;
    const QString &t = aTipKodu;
    const auto tipten = [&](std::initializer_list<const char *> aTipler) {
        for (const char *x : aTipler)
            if (t == QLatin1String(x))
                return true;
        return false;
    };
    if (Bos(aNeden))
        m << QStringLiteral("cbc:TaxExemptionReason(vergi istisna muhafiyet sebebi) elemanı boş değer içermemelidir.");
    if (Bos(aKod) || !TumKodlar().contains(aKod))
        m << QStringLiteral("Geçersiz cbc:TaxExemptionReasonCode niteliği : '%1' cbc:TaxExemptionReason(vergi istisna "
                            "muhafiyet sebebi) elemanı varken cbc:TaxExemptionReasonCode elamanı dolu ve geçerli bir "
                            "değer olmalıdır. Geçerli değerler için kod listesine bakınız.")
                 .arg(aKod);
    // Code "301" on a SATIS invoice is reported here, but on IADE or SGK it passes. "151" and
    // "351" are of none of the three kinds, so no type is refused for them.
    if (Istisna(aKod) && !tipten({"ISTISNA", "IADE", "IHRACKAYITLI", "SGK"}))
        m << QStringLiteral("Uyumsuz fatura tipi: '%1'. Vergi istisna muhafiyet kodu : '%2' için fatura tipi "
                            "ISTISNA,IADE,IHRACKAYITLI veya  SGK olabilir.")
                 .arg(t, aKod);
    if (OzelMatrah(aKod) && !tipten({"OZELMATRAH", "IADE", "SGK"}))
        m << QStringLiteral("Uyumsuz fatura tipi: '%1'.  Vergi istisna muhafiyet kodu : '%2' için fatura tipi "
                            "OZELMATRAH,IADE veya SGK olabilir.")
                 .arg(t, aKod);
    if (Ihrac(aKod) && !tipten({"IHRACKAYITLI", "IADE", "SGK"}))
        m << QStringLiteral("Uyumsuz fatura tipi: '%1'.  Vergi istisna muhafiyet kodu : '%2' için fatura tipi "
                            "IHRACKAYITLI,IADE veya SGK olabilir.")
                 .arg(t, aKod);
    if (Bos(aNeden) && !tipten({"IADE", "IHRACKAYITLI", "OZELMATRAH", "SGK", "KONAKLAMAVERGISI"}))
        m << QStringLiteral("Vergi miktarı 0 olan 0015 vergi kodlu KDV için cbc:TaxExemptionReason(vergi istisna "
                            "muhafiyet sebebi) elemanı bulunmalıdır ve boş değer içermemelidir.");
    return m;
}

// This code and the reason below repeat the defaults of TUblBelge's MuafiyetKodu and
// MuafiyetNedeni as separate literals. A change to one place has to be made in the other.
QString VarsayilanMuafiyetKodu() { return QStringLiteral("351"); }
QString VarsayilanMuafiyetNedeni() { return QStringLiteral("KDV - İstisna Olmayan Diğer"); }

// Tests the exemption setting against all the types in YazilanTipler. As SATIS is among them and
// accepts no code of the three kinds, a setting of "301" is reported although IADE and SGK would
// take it; "151" and "351" pass when they have a reason.
QStringList MuafiyetAyariHatalari(const QString &aKod, const QString &aNeden)
{
    const QString kod = aKod.trimmed();
    // A blank code means that nothing is set, which is not an error, even if a reason was entered.
    if (kod.isEmpty())
        return {};
    // Only the default code gets its reason filled in. Any other code with a blank reason is
    // reported.
    const QString neden =
        aNeden.trimmed().isEmpty() && kod == VarsayilanMuafiyetKodu() ? VarsayilanMuafiyetNedeni() : aNeden.trimmed();
    QStringList m;
    for (const QString &tip : YazilanTipler())
        for (const QString &h : MuafiyetHatalari(kod, neden, tip))
            if (!m.contains(h))
                m << h;
    return m;
}

// The totals must be the ones worked out from this same record, since nothing is recalculated
// here.
QStringList Hatalar(const TUblBelge &b, const TUblToplamlar &t)
{
    QStringList m;
    if (b.TipKodu == QLatin1String("IADE")) {
        if (b.Profil == TUblProfil::TicariFatura)
            m << QStringLiteral("Fatura tipi IADE iken fatura profili sadece TEMELFATURA , EARSIVFATURA veya "
                                "ILAC_TIBBICIHAZ olabilir");
        bool iadeReferansi = false;
        // Both spellings are accepted. The dotted İ is outside Latin-1, which is why that one is
        // compared through QStringLiteral.
        for (const TUblReferans &r : b.IadeFaturalari)
            iadeReferansi = iadeReferansi || r.TipKodu == QStringLiteral("İADE") || r.TipKodu == QLatin1String("IADE");
        // A return without any billed invoice also ends here, as the flag then stays false.
        if (!iadeReferansi)
            m << QStringLiteral("IADE ve TEVKIFATIADE fatura tiplerinde iade fatura bilgilerini içeren "
                                "cbc:DocumentTypeCode değeri İADE olan en az bir "
                                "cac:BillingReference/cac:InvoiceDocumentReference elemanı içermelidir.");
    }
    if (b.ImzaVar) {
        // The ID may be either number, so both lengths are allowed; the signatory's scheme is
        // tested separately below.
        if (b.Imza.ID.size() != 10 && b.Imza.ID.size() != 11)
            m << QStringLiteral("schemeID niteliği 'VKN_TCKN' ye eşit olan elemanın uzunluğu vergi kimlik numarası için "
                                "10 karakter TC kimlik numrası için 11 karakter olmalıdır.");
        if (b.Imza.Imzalayan.Sema != QLatin1String("VKN") && b.Imza.Imzalayan.Sema != QLatin1String("TCKN"))
            m << QStringLiteral("cac:SignatoryParty alanı schemeID niteliği değeri 'VKN' veya 'TCKN' olan en az bir "
                                "cac:PartyIdentification/cbc:ID elemanı içermelidir.");
    }
    KimlikKurallari(m, b.Satici);
    KimlikKurallari(m, b.Alici);
    TutarKurali(m, QStringLiteral("TaxAmount"), t.Vergi);
    // A subtotal without tax carries the exemption (the writer writes it
    // for every such subtotal).
    bool muafiyetli = false;
    // One group without tax is enough, whatever its rate. With no such group the exemption fields
    // are not looked at, so a wrong code there does not stop a fully taxed invoice.
    for (const TUblVergiGrubu &g : t.Gruplar)
        muafiyetli = muafiyetli || g.Vergi == 0;
    if (muafiyetli)
        for (const QString &h : MuafiyetHatalari(b.MuafiyetKodu, b.MuafiyetNedeni, b.TipKodu))
            if (!m.contains(h))
                m << h;
    TutarKurali(m, QStringLiteral("LineExtensionAmount"), t.SatirToplami);
    TutarKurali(m, QStringLiteral("TaxExclusiveAmount"), t.VergiHaric);
    TutarKurali(m, QStringLiteral("TaxInclusiveAmount"), t.VergiDahil);
    TutarKurali(m, QStringLiteral("AllowanceTotalAmount"), t.Indirim);
    TutarKurali(m, QStringLiteral("PayableAmount"), t.Odenecek);
    return m;
}

} // namespace UblKurallari
