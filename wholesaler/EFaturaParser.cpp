/*
 * Reads the invoice documents of the wholesalers into the two lists the class keeps: whole
 * invoices in FInternalfaturalar, rows of an invoice list in FInternalfaturalarList. A load method
 * parses one file, clears the list it fills, finds the root and hands the tree to a shared reader:
 * efaturaOku and listeSatirlari for the legacy format, ublOku for UBL-TR. Differences between
 * wholesalers come from the wholesaler code, the firm name and optional function members that map
 * tags, types and dates. Whole invoices are read strictly, so an unreadable amount throws and ends
 * the load, while list rows put up with bad values.
 */
#include "wholesaler/EFaturaParser.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/EFaturaService.h"
#include "db/DM.h"
#include "common/XmlAgaci.h"

#include <QHash>
#include <QSet>
#include <cmath>


namespace {

// Aciklama of the records read here. The approved-return text goes only to UBL invoices whose type
// ends up as IADE; the cooperatives' return file sets a text of its own.
const QString kAciklamaInternet = QStringLiteral("İNTERNETTEN AKTARILMIŞ FATURA");
const QString kAciklamaOnayliIade = QStringLiteral("İNTERNETTEN AKTARILMIŞ ONAYLANMIŞ İADE FATURASI");
// ubl() compares these namespaces, never the prefixes, so a document may bind any prefix to them.
const QString kNsFatura = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
const QString kNsCac = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
const QString kNsCbc = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");

// Changes only A to Z and leaves letters such as İ and Ç as they are, so the length stays the same
// and a Turkish tag keeps its own letters.
QString asciiKucuk(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

bool tarihVar(const QDateTime &t)
{
    return t.isValid();
}

// A UBL element by namespace and local name; an unprefixed document without
// namespaces is taken as UBL too.
bool ubl(const TXmlDugum &d, const QString &aNs, const QString &aYerelKucuk)
{
    // aYerelKucuk is compared as given, so callers pass it in lower case already. An element in
    // some other namespace is turned down even when its local name fits.
    return d.YerelKucuk() == aYerelKucuk && (d.AdAlani() == aNs || d.AdAlani().isEmpty());
}

// Looks at direct children only. A null parent gives null, which lets lookups be nested without a
// test at each step.
TXmlDugum *ublCocuk(const TXmlDugum *d, const QString &aNs, const QString &aYerel)
{
    if (!d)
        return nullptr;
    const QString k = aYerel.toLower();
    for (TXmlDugum *c : d->Cocuklar())
        if (ubl(*c, aNs, k))
            return c;
    return nullptr;
}

// The first match at any depth below d, d itself excluded. Being null-tolerant like ublCocuk, it
// can take the result of another search directly.
TXmlDugum *ublIlkAlt(const TXmlDugum *d, const QString &aNs, const QString &aYerel)
{
    if (!d)
        return nullptr;
    const QString k = aYerel.toLower();
    for (TXmlDugum *a = d->IlkCocuk(); a; a = d->SiradakiAlt(a))
        if (ubl(*a, aNs, k))
            return a;
    return nullptr;
}

// The outermost of them: one found is not searched within.
void ublTumAltlar(const TXmlDugum *d, const QString &aNs, const QString &aYerelKucuk, QList<TXmlDugum *> &aSonuc)
{
    for (TXmlDugum *a = d->IlkCocuk(); a;) {
        if (ubl(*a, aNs, aYerelKucuk)) {
            aSonuc << a;
            // Goes on after the whole subtree of the match, whereas SiradakiAlt below would step
            // into it.
            a = d->AltinSonrasi(a);
        } else {
            a = d->SiradakiAlt(a);
        }
    }
}

// The wholesalers that write an expiry date as day, month, year. MiadOku reads the six digits of
// all others as year, month, day.
bool genisMiad(TCalisilacakEczaDepo d)
{
    switch (d) {
    case cedSaglikEcza:
    case cedOksijenEcza:
    case cedMarmaraEcza:
    case cedBeyhekimEcza:
    case cedYediTepeEcza:
    case cedAfyonSifaEcza:
    case cedAnkapharmaEcza:
        return true;
    default:
        return false;
    }
}

QString gtinBarkod(const QString &aGtin)
{
    // Takes off a single leading zero, so a 14-digit GTIN starting with 0 becomes the 13-digit
    // barcode. The result may be empty, and callers drop such a record.
    const QString t = aGtin.trimmed();
    if (!t.isEmpty() && t.startsWith(u'0'))
        return t.mid(1, 25);
    return t;
}

// The wholesalers whose list rows get their invoice number cut by FaturaNoDuzenle. They are
// recognised by the caption of their code, since the list readers receive no wholesaler code; an
// empty firm name matches none.
bool noDuzenlenir(const QString &aFirma)
{
    for (TCalisilacakEczaDepo d : {cedNevzatEcza, cedFatihEcza, cedBaskentGrup, cedNazliEcza, cedZirveEcza,
                                   cedImsEcza, cedImajEcza, cedSimgeEcza})
        if (!aFirma.isEmpty() && aFirma == EnumCaption(d))
            return true;
    return false;
}

// The refusal of one invoice, naming the element.
[[noreturn]] void okunamadi(const QString &aFaturaNo, const QString &aEleman, const QString &aMetin)
{
    throw Exception(QStringLiteral("%1 numaralı fatura aktarılamaz: <%2> değeri okunamadı (\"%3\").")
                        .arg(aFaturaNo, aEleman, aMetin));
}

// A record is kept only when its amounts, quantities and lot counts may be
// stored: a wrong one refuses the document, as an unreadable value does.
void degerleriDenetle(const TEFaturaDto &aKayit)
{
    if (const QString hata = TEFaturaService::DegerHatasi(aKayit); !hata.isEmpty())
        throw Exception(hata);
}

// Sums of weighted due dates.
QDateTime ortalamaVade(const QList<TEFaturaVadeselDagilimDto> &aDilimler)
{
    double agirlik = 0, toplam = 0;
    for (const auto &v : aDilimler) {
        // A slice without a valid date stays out of both sums, otherwise its amount would pull the
        // average down.
        if (!tarihVar(v.OdemeTarihi))
            continue;
        agirlik += double(v.OdemeTarihi.toMSecsSinceEpoch()) * v.OdemeTutari;
        toplam += v.OdemeTutari;
    }
    if (toplam <= 0)
        return {};
    // Average due date weighted by amount: 100 due on the 10th and 300 due on the 30th give (100 x
    // 10 + 300 x 30) / 400, the 25th. A total of zero or less has returned an invalid date above,
    // which also avoids the division by zero.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(agirlik / toplam)));
}

} // namespace

QString EtiketEsle(const TEtiketHaritasi &aHarita, const QString &aAd)
{
    // The name is lowered before the lookup, so the keys of the map must be in lower case to
    // match. A name that is not in the map comes back lowered, not as it was passed.
    QString ad = asciiKucuk(aAd);
    for (const auto &[anahtar, deger] : aHarita)
        if (ad == anahtar)
            return deger;
    return ad;
}

TEFaturaXmlParserBase::~TEFaturaXmlParserBase() = default;

bool TEFaturaXmlParserBase::utsHazir() const
{
    // A function set in FUtsHazir takes precedence, so the answer can be given without asking TDM.
    return FUtsHazir ? FUtsHazir() : TDM::IsUtsReadyToUse();
}

// --- value reading -------------------------------------------------------------

bool TEFaturaXmlParserBase::SayiOku(const QString &aMetin, double &aDeger)
{
    QString t = aMetin.trimmed();
    if (t.isEmpty())
        return false;
    if (t.contains(u'e') || t.contains(u'E')) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok && std::isfinite(d))
            aDeger = d;
        return ok && std::isfinite(d);
    }
    // The last point or comma is the decimal separator and the ones before it are dropped:
    // "1.234,56" and "1,234.56" both give 1234.56. A lone separator therefore counts as decimal,
    // so "1.234" is a little over one, not a thousand.
    qsizetype ayirici = -1;
    for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (t.at(i) == u'.' || t.at(i) == u',') {
            ayirici = i;
            break;
        }
    QString sayi;
    sayi.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also accepts the digits of other scripts; the limit of 128 keeps it to 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            sayi += c;
        else if (i == ayirici)
            sayi += u'.';
        else if ((c == u'.' || c == u',') && i < ayirici)
            continue; // a thousands separator
        else if ((c == u'-' || c == u'+') && i == 0)
            sayi += c;
        else
            return false;
    }
    bool ok = false;
    const double d = sayi.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    // aDeger is written only on success, so a caller keeps the value it put there when the text is
    // empty or unreadable.
    aDeger = d;
    return true;
}

// Tries the text by position against the format first, then as numbers between points. Returns
// midnight of the day, or an invalid date when neither reading works; it does not throw, so
// callers decide whether that refuses the invoice.
QDateTime TEFaturaXmlParserBase::TarihOku(const QString &aMetin, const QString &aFormat)
{
    const QString t = aMetin;
    if (t.trimmed().isEmpty())
        return {};
    // Puts a two-digit year in the hundred years from 60 before to 39 after the current one. With
    // 2025 as the current year, 64 becomes 2064 while 65 becomes 1965. Years from 100 up stay as
    // written.
    auto yuzyil = [](int y) {
        if (y >= 100)
            return y;
        const int simdi = QDate::currentDate().year();
        int aday = simdi - simdi % 100 + y;
        if (aday > simdi + 39)
            aday -= 100;
        else if (aday < simdi - 60)
            aday += 100;
        return aday;
    };
    const QString f = aFormat.toLower();
    // Each character goes to the day, month or year by the format letter at its position, and what
    // stands at a separator's position is ignored. So "25-01-2019" reads with "dd/mm/yyyy" too.
    // The size test keeps f.at(i) within the format.
    if (t.size() <= f.size()) {
        QString g, a, y;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == u' ')
                continue;
            switch (f.at(i).unicode()) {
            case 'd': g += c; break;
            case 'm': a += c; break;
            case 'y': y += c; break;
            default: break;
            }
        }
        bool o1 = false, o2 = false, o3 = false;
        const int gun = g.toInt(&o1), ay = a.toInt(&o2), yil = y.toInt(&o3);
        // "5.1.2019" fails here, because its first two characters "5." are not a number, and is
        // read by the split below.
        if (o1 && o2 && o3) {
            const QDate d(yuzyil(yil), ay, gun);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
    }
    // Two or three numbers between the date separators, in the format's order.
    const QStringList parcalar = t.trimmed().split(u'.');
    QList<int> sayilar;
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        const QString p = parcalar.at(i).trimmed();
        if (p.isEmpty() && i == parcalar.size() - 1 && i > 0)
            break; // one trailing separator
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || p.size() > 4)
            return {};
        sayilar << v;
    }
    if (sayilar.size() < 2 || sayilar.size() > 3)
        return {};
    // Two numbers stand for day and month in the format's order, and the year is the current one:
    // "25.01" with "dd/mm/yyyy" is 25 January of this year.
    const bool yilOnce = f.startsWith(u'y');
    int gun, ay, yil = QDate::currentDate().year();
    if (yilOnce) {
        if (sayilar.size() == 3) {
            yil = yuzyil(sayilar[0]);
            ay = sayilar[1];
            gun = sayilar[2];
        } else {
            ay = sayilar[0];
            gun = sayilar[1];
        }
    } else {
        gun = sayilar[0];
        ay = sayilar[1];
        if (sayilar.size() == 3)
            yil = yuzyil(sayilar[2]);
    }
    const QDate d(yil, ay, gun);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Reads six digits whose order depends on the wholesaler: "250131" is 31 January 2025 for most,
// but 25 January 2031 for those of genisMiad. Empty text and "0" mean no expiry date; any other
// text that does not fit throws.
QDateTime TEFaturaXmlParserBase::MiadOku(const QString &aMetin, TCalisilacakEczaDepo aEczaDeposu)
{
    const QString t = aMetin.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    const auto hata = [&] {
        return Exception(QStringLiteral("Son kullanma tarihi okunamadı: \"%1\" (YYAAGG biçiminde 6 rakam olmalı).")
                             .arg(t));
    };
    bool o1 = false, o2 = false, o3 = false;
    const int a = t.mid(0, 2).toInt(&o1), b = t.mid(2, 2).toInt(&o2), c = t.mid(4, 2).toInt(&o3);
    // The length is tested together with the three numbers, so a longer text is refused even when
    // its first six characters are digits.
    if (t.size() != 6 || !o1 || !o2 || !o3)
        throw hata();
    int yil, ay, gun;
    if (genisMiad(aEczaDeposu)) {
        gun = a;
        ay = b;
        yil = 2000 + c;
    } else {
        yil = 2000 + a;
        ay = b;
        gun = c;
    }
    const QDate d(yil, ay, gun);
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    // Only the month is checked here. A day the month does not have ends at the month's last day
    // as well: "250200" and "250231" both give 28 February 2025 in year-first order.
    if (ay < 1 || ay > 12)
        throw hata();
    // Day 00 of GS1 codes: the month's last moment.
    const QDate ilk(yil, ay, 1);
    return QDateTime(QDate(yil, ay, ilk.daysInMonth()), QTime(23, 59, 59, 999));
}

QString TEFaturaXmlParserBase::FaturaNoDuzenle(const QDateTime &aFaturaTarih, const QString &aFaturaNo)
{
    // From 25 January 2019 on, the first four characters are dropped and at most twelve kept:
    // "ABC2019000000123" becomes "019000000123". Earlier invoices and those without a valid date
    // keep their number.
    if (aFaturaTarih.isValid() && aFaturaTarih >= QDateTime(QDate(2019, 1, 25), QTime(0, 0)))
        return aFaturaNo.mid(4, 12);
    return aFaturaNo;
}

QDateTime TEFaturaXmlParserBase::GetTarihHedef(const QString &aTarih)
{
    if (aTarih.isEmpty())
        return {};
    QString g, a, y;
    // Eight characters are taken as year, month, day, so "20190125" becomes "25.01.2019". Any
    // other length is cut at the fixed places of dd.mm.yyyy, whatever the separators are. TarihOku
    // then decides whether it is a real date.
    if (aTarih.size() == 8) {
        y = aTarih.mid(0, 4);
        a = aTarih.mid(4, 2);
        g = aTarih.mid(6, 2);
    } else {
        g = aTarih.mid(0, 2);
        a = aTarih.mid(3, 2);
        y = aTarih.mid(6, 4);
    }
    return TarihOku(g + u'.' + a + u'.' + y, QStringLiteral("dd/mm/yyyy"));
}

QString TEFaturaXmlParserBase::GetNodeValueAsString(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                                    const QString &aDefault) const
{
    // The default stands in for an absent element or a null owner. An element that is there but
    // empty returns its own empty text.
    const TXmlDugum *c = aOwnerNode ? aOwnerNode->Cocuk(Etiket(aNodeName)) : nullptr;
    return c ? c->Metin() : aDefault;
}

double TEFaturaXmlParserBase::GetNodeValueAsFloat(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                                  double aDefault) const
{
    // An unreadable number quietly becomes the default. The readers of whole invoices use their
    // own sayi instead, which refuses it.
    double d = aDefault;
    return SayiOku(GetNodeValueAsString(aOwnerNode, aNodeName), d) ? d : aDefault;
}

int TEFaturaXmlParserBase::GetNodeValueAsInteger(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                                 int aDefault) const
{
    bool ok = false;
    const int v = GetNodeValueAsString(aOwnerNode, aNodeName).trimmed().toInt(&ok);
    return ok ? v : aDefault;
}

bool TEFaturaXmlParserBase::GetNodeValueAsBoolean(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                                  const QString &aDefault) const
{
    // Only H or h means false. Any other text is true, that of an empty element too, and aDefault
    // decides when there is no element.
    const TXmlDugum *c = aOwnerNode ? aOwnerNode->Cocuk(Etiket(aNodeName)) : nullptr;
    return asciiKucuk(c ? c->Metin() : aDefault) != QLatin1String("h");
}

QDateTime TEFaturaXmlParserBase::GetNodeValueAsDateTime(const TXmlDugum *aOwnerNode, const QString &aNodeName,
                                                        const QString &aDateFormat) const
{
    return TarihOku(GetNodeValueAsString(aOwnerNode, aNodeName), aDateFormat);
}

// Accepts the root element itself or the first element of that name below it, so a wrapper around
// the invoices does no harm. Null when there is none; callers choose between an error and a
// fallback.
TXmlDugum *TEFaturaXmlParserBase::FindEFaturaRootNode(const TXmlBelge &aBelge, const QString &aNodeName) const
{
    const QString ad = Etiket(aNodeName);
    TXmlDugum *kok = aBelge.Kok();
    if (kok->Ad() == ad)
        return kok;
    return kok->IlkAlt(ad);
}

// Same search as FindEFaturaRootNode, but the name goes through the tag names of the return file.
TXmlDugum *TEFaturaXmlParserBase::FindIadeRootNode(const TXmlBelge &aBelge, const QString &aNodeName) const
{
    const QString ad = IadeEtiket(aNodeName);
    TXmlDugum *kok = aBelge.Kok();
    if (kok->Ad() == ad)
        return kok;
    return kok->IlkAlt(ad);
}

// --- the legacy invoice -------------------------------------------------------------

void TEFaturaXmlParserBase::LoadAndParseEFaturaXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                                   const QString &aFaturaNo)
{
    // Set for wholesalers whose invoice arrives in a SOAP envelope. The two readers differ in
    // finding the root and in the flag they pass to efaturaOku.
    if (FFaturaSoap)
        LoadAndParseEFaturaXmlOpti(aFileName, aEczaDeposu, aFaturaNo);
    else
        LoadAndParseEFaturaXmlDuz(aFileName, aEczaDeposu, aFaturaNo);
}

void TEFaturaXmlParserBase::LoadAndParseEFaturaXmlDuz(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                                      const QString &aFaturaNo)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    // Cleared before the root is looked for, so a file without one leaves no invoices of an
    // earlier load behind.
    FInternalfaturalar.clear();
    TXmlDugum *kok = FindEFaturaRootNode(
        *belge, aEczaDeposu == cedGuneyEczaYeni ? QStringLiteral("e_fatura") : QStringLiteral("e-fatura"));
    if (!kok)
        throw Exception(QStringLiteral("eFatura Root Node Bulunamadı!"));
    efaturaOku(*belge, *kok, aEczaDeposu, aFaturaNo, false);
}

void TEFaturaXmlParserBase::LoadAndParseEFaturaXmlOpti(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                                       const QString &aFaturaNo)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalar.clear();
    TXmlDugum *zarf = belge->Kok();
    // A file with another root element yields an empty list and no error; only an envelope without
    // an e-fatura in it throws. The name is compared with its prefix.
    if (zarf->Ad() != QLatin1String("soap:Envelope"))
        return;
    TXmlDugum *kok = zarf->IlkAlt(QStringLiteral("e-fatura"));
    if (!kok)
        throw Exception(QStringLiteral("eFatura Root Node Bulunamadı!"));
    efaturaOku(*belge, *kok, aEczaDeposu, aFaturaNo, true);
}

// Reads the invoices below aKok and appends them to FInternalfaturalar. An empty aFaturaNo takes
// them all, otherwise only the first one with that page number. aSoap switches off the special
// cases that hold for the plain format alone.
void TEFaturaXmlParserBase::efaturaOku(const TXmlBelge &aBelge, TXmlDugum &aKok, TCalisilacakEczaDepo aEczaDeposu,
                                       const QString &aFaturaNo, bool aSoap)
{
    // The company name is shared by all invoices of the file. "%C7" is a percent-encoded Ç left in
    // the text and is put back; one wholesaler takes its name from FFirmaName instead.
    const QString firma = !aSoap && aEczaDeposu == cedPharmedicaEcza
        ? FFirmaName
        : GetNodeValueAsString(&aKok, QStringLiteral("sirket")).replace(QStringLiteral("%C7"), QStringLiteral("Ç"));
    const QString vergiNo = GetNodeValueAsString(&aKok, QStringLiteral("vergino"));
    const QString hesapNo = GetNodeValueAsString(&aKok, QStringLiteral("hesapno"));
    const QString glnNo =
        aEczaDeposu == cedGempaItriyat ? QString() : GetNodeValueAsString(&aKok, QStringLiteral("glnno"));
    // Asked once for the file, so all its invoices are read under the same answer.
    const bool uts = utsHazir();
    const auto faturaMi = [](const TXmlDugum &d) { return d.AdKucuk() == QLatin1String("fatura"); };
    // One writer serves the whole document; Yaz then gives the XML of a single invoice, which is
    // kept with its record.
    const TXmlParcaYazici parcalar(*aBelge.Kok(), faturaMi);

    for (TXmlDugum *f : aKok.TumAltlar(QStringLiteral("fatura"))) {
        const QString sayfaNo = GetNodeValueAsString(f, QStringLiteral("sayfano"));
        if (!aFaturaNo.isEmpty() && sayfaNo != aFaturaNo)
            continue;
        // Amounts and dates must read: an invoice with an unreadable one is
        // refused whole, naming the element.
        const auto sayi = [&](const TXmlDugum *aSahip, const QString &aAd) {
            // A missing or blank amount counts as 0; only text that is there and unreadable
            // refuses the invoice. The message gives the element name as this wholesaler's file
            // has it.
            const QString m = GetNodeValueAsString(aSahip, aAd);
            double d = 0;
            if (!m.trimmed().isEmpty() && !SayiOku(m, d))
                okunamadi(sayfaNo, Etiket(aAd), m);
            return d;
        };
        // With aGerekli an absent date refuses the invoice as well; without it only an unreadable
        // text does.
        const auto tarih = [&](const TXmlDugum *aSahip, const QString &aAd, const QString &aFormat, bool aGerekli) {
            const QString m = GetNodeValueAsString(aSahip, aAd);
            const QDateTime t = TarihOku(m, aFormat);
            if (!t.isValid() && (aGerekli || !m.trimmed().isEmpty()))
                okunamadi(sayfaNo, Etiket(aAd), m);
            return t;
        };

        TEFaturaDto r;
        r.AktarimTipi = dfatWebServisten;
        r.FatXml = parcalar.Yaz(*f);
        r.FirmaAdi = firma;
        r.FirmaID = aEczaDeposu;
        r.VergiNo = vergiNo;
        r.HesapNo = hesapNo;
        r.Aciklama = kAciklamaInternet;
        const QString gln = GetNodeValueAsString(f, QStringLiteral("gln"));
        // The invoice's own GLN comes first, the one at the root is the fallback.
        r.GlnNo = gln.isEmpty() ? glnNo : gln;
        r.SubeGlnNo = GetNodeValueAsString(f, QStringLiteral("tgln"));
        // This wholesaler is identified by the branch GLN, so the value chosen above is replaced.
        // SubeGlnNo has to be read before this.
        if (!aSoap && aEczaDeposu == cedAnkapharmaEcza)
            r.GlnNo = r.SubeGlnNo;
        r.FaturaNo = sayfaNo;
        r.EFaturaNo = GetNodeValueAsString(f, QStringLiteral("efaturano"));
        r.FaturaTipi = GetNodeValueAsString(f, QStringLiteral("faturatipi"));
        if (FGetFaturaTipi)
            r.FaturaTipi = FGetFaturaTipi(r.FaturaTipi);
        r.FaturaTarihi = tarih(f, QStringLiteral("tarih"), QStringLiteral("dd/mm/yyyy"), true);
        r.UTSKurumKodu = GetNodeValueAsString(f, QStringLiteral("utsKurumKodu"));

        // Barcode to position in IlacItems. A product that appears again, in the same or another
        // due-date slice, is merged into its first line. The sets below use the same position, so
        // serials and lots are compared over the whole invoice.
        QHash<QString, qsizetype> satirlar;
        QHash<qsizetype, QSet<QString>> seriler, partiler;
        for (TXmlDugum *v : f->Cocuklari(QStringLiteral("vadeseldagilim"))) {
            const double vadeToplam = sayi(v, QStringLiteral("vadeseltoplam"));
            // Only a slice with a positive total must have a due date, and only such slices enter
            // the average due date. The total is added to the invoice in either case.
            if (vadeToplam > 0) {
                TEFaturaVadeselDagilimDto dilim;
                dilim.OdemeTarihi = tarih(v, QStringLiteral("odemetarih"), QStringLiteral("dd.mm.yyyy"), true);
                dilim.OdemeTutari = vadeToplam;
                r.VadeselDagilimItems << dilim;
            }
            r.Toplam += vadeToplam;
            for (TXmlDugum *ilac : v->Cocuklari(QStringLiteral("ilac"))) {
                const QString barkod = GetNodeValueAsString(ilac, QStringLiteral("barkodu"));
                qsizetype i = satirlar.value(barkod, -1);
                const bool birlesik = i >= 0;
                if (!birlesik) {
                    i = r.IlacItems.size();
                    r.IlacItems.append(TEFaturaIlacItemDto());
                    satirlar.insert(barkod, i);
                }
                // The reference is taken after the append, which may move the list's elements. It
                // must not be kept for the next product.
                TEFaturaIlacItemDto &s = r.IlacItems[i];
                const double miktar = sayi(ilac, QStringLiteral("miktar"));
                const double mf = sayi(ilac, QStringLiteral("mf"));
                s.Adi = GetNodeValueAsString(ilac, QStringLiteral("isim"));
                s.Barkod = barkod;
                s.EtiketFiyati = sayi(ilac, QStringLiteral("etiketfiyati"));
                s.DepocuFiyati = sayi(ilac, QStringLiteral("depocufiyati"));
                s.EczaciFiyati = sayi(ilac, QStringLiteral("eczacifiyati"));
                // Quantity and free goods add up over merged rows, while name, prices and rates
                // are overwritten by the latest row.
                s.Miktar += miktar;
                s.MalFazlasi += mf;
                s.KdvOrani = sayi(ilac, QStringLiteral("kdv"));
                s.EczaciKarOrani = sayi(ilac, QStringLiteral("eczkarorani"));
                s.EczaciKarTutari = sayi(ilac, QStringLiteral("eczkartutari"));
                s.KdvDus = GetNodeValueAsBoolean(ilac, QStringLiteral("kdvdus"), QStringLiteral("H"));
                // For this wholesaler the label price is lowered by the VAT rate, but only when
                // the row says so and states no pharmacist's margin.
                if (aEczaDeposu == cedSelcukEcza && s.KdvDus && s.EczaciKarOrani == 0)
                    s.EtiketFiyati = Tools::RoundDecimal(Tools::SubtractPercent(s.EtiketFiyati, s.KdvOrani), 2);
                // The invoice totals grow by this row's own quantity, the line amount below by the
                // merged one. Rows of 5 plus 1 free and of 4, at price 10 and 10 percent VAT, add
                // 60 and 40 to EczTutar and 6 and 4 to KDVTutar; the line ends at 10 x 10 plus
                // VAT, 110.
                const double tutar = (miktar + mf) * s.EczaciFiyati;
                r.EczTutar += tutar;
                r.KDVTutar += tutar * s.KdvOrani / 100;
                double birim = s.EczaciFiyati;
                // These wholesalers may leave the pharmacist's price at 0. The wholesale price
                // then replaces it in the line amount only; EczTutar and KDVTutar keep using the
                // pharmacist's price.
                if (birim == 0
                    && (aEczaDeposu == cedIstanbulEczaKoop || aEczaDeposu == cedBursaEczaKoop
                        || aEczaDeposu == cedGuneyEczaYeni))
                    birim = s.DepocuFiyati;
                s.Tutar = (s.Miktar + s.MalFazlasi) * birim;
                // The line amount includes VAT here, unlike the lines ublOku makes.
                s.Tutar = s.Tutar + s.Tutar * s.KdvOrani / 100;

                // The file numbers its discounts 1 to 20, with gaps. The positive ones are packed
                // to the front: if only iskontoorani2 = 5 and iskontoorani4 = 3 are set,
                // Iskonto[0] is 5 and Iskonto[1] is 3.
                int k = 0;
                for (int n = 1; n <= 20; ++n) {
                    const double oran = sayi(ilac, QStringLiteral("iskontoorani") + QString::number(n));
                    if (oran <= 0)
                        continue;
                    // Tested before the write, so a sixteenth positive discount refuses the
                    // invoice instead of going past the fifteenth slot.
                    if (k == 15)
                        throw Exception(QStringLiteral("Iskonto Sayısı 15 den Fazla!!!"));
                    s.Iskonto[k++] = oran;
                }
                // The first discount of this wholesaler is not counted. Its slot stays, so the
                // others keep their places.
                if (aEczaDeposu == cedDilekEcza && k > 0)
                    s.Iskonto[0] = 0;

                QSet<QString> &seriSet = seriler[i];
                for (TXmlDugum *its : ilac->Cocuklari(QStringLiteral("its"))) {
                    // Upper case before the comparison, so one serial number written in two ways
                    // is still taken once.
                    const QString sn = GetNodeValueAsString(its, QStringLiteral("sn")).toUpper();
                    if (seriSet.contains(sn))
                        continue; // a pack listed twice is taken once
                    TEFaturaSeriNoItemDto seri;
                    seri.Barkod = gtinBarkod(GetNodeValueAsString(its, QStringLiteral("gtin")));
                    seri.SeriNo = sn;
                    seri.PartiNo = GetNodeValueAsString(its, QStringLiteral("bn")).toUpper();
                    seri.MiadTarihi = MiadOku(GetNodeValueAsString(its, QStringLiteral("xd")), aEczaDeposu);
                    seri.IsUts = false;
                    if (seri.Barkod.isEmpty())
                        continue;
                    // Recorded only when the pack is really added: an entry without a barcode does
                    // not block a later, complete one with the same serial number.
                    seriSet.insert(sn);
                    s.SeriItems << seri;
                }
                if (uts) {
                    QSet<QString> &partiSet = partiler[i];
                    for (TXmlDugum *u : ilac->Cocuklari(QStringLiteral("uts"))) {
                        const QString lno = GetNodeValueAsString(u, QStringLiteral("LNO")).toUpper();
                        // In the first row of a product all records are kept, even several of one
                        // lot, as they may differ in serial number. In a later row of the same
                        // barcode a lot already taken is skipped.
                        if (birlesik && partiSet.contains(lno))
                            continue;
                        TEFaturaSeriNoItemDto seri;
                        // The record gets the barcode of its product line, so a line without a
                        // barcode has no UTS records.
                        seri.Barkod = gtinBarkod(s.Barkod);
                        seri.SeriNo = GetNodeValueAsString(u, QStringLiteral("SNO")).toUpper();
                        seri.PartiNo = lno;
                        seri.Adet = GetNodeValueAsInteger(u, QStringLiteral("ADT"));
                        seri.BildirimId = GetNodeValueAsString(u, QStringLiteral("BID")).toUpper();
                        const QString md = GetNodeValueAsString(u, QStringLiteral("MD"));
                        seri.MiadTarihi = md.isEmpty() ? QDateTime() : MiadOku(md, aEczaDeposu);
                        seri.IsUts = true;
                        if (seri.Barkod.isEmpty())
                            continue;
                        partiSet.insert(lno);
                        s.SeriItems << seri;
                    }
                }
            }
            // The running totals are rounded after every slice, not once at the end: two slices of
            // 10.004 give 10.00 and then 20.00, where a single rounding of 20.008 would give
            // 20.01. Moving this out of the loop can change totals by a kuruş.
            r.Toplam = Tools::RoundDecimal(r.Toplam, 2);
            r.EczTutar = Tools::RoundDecimal(r.EczTutar, 2);
            r.KDVTutar = Tools::RoundDecimal(r.KDVTutar, 2);
            r.OrtVade = ortalamaVade(r.VadeselDagilimItems);
        }
        // Counts lines after merging, not the rows of the file.
        r.KalemSayisi = r.IlacItems.size();
        // Checked before the append, so a refused invoice does not enter the list. The exception
        // ends the load, and invoices read before it remain in FInternalfaturalar.
        degerleriDenetle(r);
        FInternalfaturalar << std::move(r);
        if (!aFaturaNo.isEmpty())
            break;
    }
}

// --- the lists ------------------------------------------------------------------

QList<TEFaturaListDto> TEFaturaXmlParserBase::GetEFaturaListAll()
{
    // Hands the rows over and leaves the member empty, so a second call without a new load returns
    // nothing.
    return std::exchange(FInternalfaturalarList, {});
}

void TEFaturaXmlParserBase::LoadAndParseEFaturaListXml(const QString &aFileName, const QString &aDepoCode,
                                                       const QString &aDepoName)
{
    // FListeTuru tells how this wholesaler's list is built. All the readers fill the same list.
    switch (FListeTuru) {
    case TListeTuru::Duz:
        LoadAndParseEFaturaListXmlDuz(aFileName, aDepoCode, aDepoName);
        break;
    case TListeTuru::Baslik:
        LoadAndParseEFaturaListXmlHedef(aFileName, aDepoCode, aDepoName);
        break;
    case TListeTuru::Soap:
        LoadAndParseEFaturaListXmlOpti(aFileName, aDepoCode, aDepoName);
        break;
    case TListeTuru::DuzSonraBaslik:
        // The first pass only proves the file holds invoices.
        LoadAndParseEFaturaListXmlDuz(aFileName, aDepoCode, aDepoName);
        // This reader clears the list before filling it, so the rows of the first pass do not stay
        // beside its own. A file without an e-fatura root has thrown before reaching this line.
        LoadAndParseEFaturaListXmlHedef(aFileName, aDepoCode, aDepoName);
        break;
    }
}

// Shared by the plain and the SOAP list. Values are read with the lenient getters, so a bad amount
// or date does not keep the other rows from being shown.
void TEFaturaXmlParserBase::listeSatirlari(TXmlDugum &aKok, bool aSoap)
{
    const QString depoAdi =
        GetNodeValueAsString(&aKok, QStringLiteral("sirket")).replace(QStringLiteral("%C7"), QStringLiteral("Ç"));
    const bool ankapharma = !aSoap && !FFirmaName.isEmpty() && FFirmaName == EnumCaption(cedAnkapharmaEcza);
    const bool duzenle = !aSoap && noDuzenlenir(FFirmaName);
    const auto faturaMi = [](const TXmlDugum &d) { return d.AdKucuk() == QLatin1String("fatura"); };
    // Only the list's root is passed in, so the top of the document is found by climbing; the
    // writer is built from there, as in efaturaOku.
    TXmlDugum *belgeKoku = &aKok;
    while (belgeKoku->Ust())
        belgeKoku = belgeKoku->Ust();
    const TXmlParcaYazici parcalar(*belgeKoku, faturaMi);
    for (TXmlDugum *f : aKok.TumAltlar(QStringLiteral("fatura"))) {
        TEFaturaListDto r;
        r.FirmaAdi = FFirmaName;
        r.DepoAdi = depoAdi;
        r.FaturaTarihi = GetNodeValueAsDateTime(f, QStringLiteral("faturatarihi"), QStringLiteral("dd/mm/yyyy"));
        r.FaturaNo = GetNodeValueAsString(f, QStringLiteral("sayfano"));
        // Needs the date read just above, as FaturaNoDuzenle cuts the number only from a certain
        // day on.
        if (duzenle)
            r.FaturaNo = FaturaNoDuzenle(r.FaturaTarihi, r.FaturaNo);
        r.Aciklama = kAciklamaInternet;
        r.FatXml = parcalar.Yaz(*f);
        r.FaturaTipi = GetNodeValueAsString(f, QStringLiteral("faturatipi"));
        if (FGetFaturaTipi)
            r.FaturaTipi = FGetFaturaTipi(r.FaturaTipi);
        // One wholesaler is known by its branch GLN; efaturaOku makes the same choice for the
        // whole invoice.
        r.GLN = GetNodeValueAsString(f, ankapharma ? QStringLiteral("tgln") : QStringLiteral("gln"));
        r.Tipi = GetNodeValueAsInteger(f, QStringLiteral("tip"));
        r.KDVTutar = GetNodeValueAsFloat(f, QStringLiteral("kdvtutar"));
        r.Tutar = GetNodeValueAsFloat(f, QStringLiteral("geneltutar"));
        // Some lists give no grand total. The row then shows the sum of its due-date slices: 100
        // and 50 give 150.
        if (r.Tutar == 0)
            for (TXmlDugum *v : f->Cocuklari(QStringLiteral("vadeseldagilim")))
                r.Tutar += GetNodeValueAsFloat(v, QStringLiteral("vadeseltoplam"));
        FInternalfaturalarList << std::move(r);
    }
}

// The warehouse code and name are not used by this reader; the rows take the warehouse name from
// the document.
void TEFaturaXmlParserBase::LoadAndParseEFaturaListXmlDuz(const QString &aFileName, const QString &,
                                                          const QString &)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalarList.clear();
    TXmlDugum *kok = FindEFaturaRootNode(*belge, QStringLiteral("e-fatura"));
    if (!kok)
        throw Exception(QStringLiteral("eFatura Root Node Bulunamadı!"));
    listeSatirlari(*kok, false);
}

void TEFaturaXmlParserBase::LoadAndParseEFaturaListXmlOpti(const QString &aFileName, const QString &,
                                                           const QString &)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalarList.clear();
    TXmlDugum *zarf = belge->Kok();
    // As with the whole invoice, a file that is not an envelope gives an empty list rather than an
    // error.
    if (zarf->Ad() != QLatin1String("soap:Envelope"))
        return;
    TXmlDugum *kok = zarf->IlkAlt(QStringLiteral("e-fatura"));
    if (!kok)
        throw Exception(QStringLiteral("eFatura Root Node Bulunamadı!"));
    listeSatirlari(*kok, true);
}

// Reads the header list, where each fatura carries its own warehouse and the wholesaler's id.
// These rows have no FatXml.
void TEFaturaXmlParserBase::LoadAndParseEFaturaListXmlHedef(const QString &aFileName, const QString &aDepoCode,
                                                            const QString &aDepoName)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalarList.clear();
    TXmlDugum *kok = FindEFaturaRootNode(*belge, QStringLiteral("faturalar"));
    // A document without a faturalar element is searched from its root, so this reader does not
    // refuse a file for its structure.
    if (!kok)
        kok = belge->Kok();
    for (TXmlDugum *f : kok->TumAltlar(QStringLiteral("fatura"))) {
        TEFaturaListDto r;
        r.FirmaAdi = FFirmaName;
        r.DepoKodu = GetNodeValueAsString(f, QStringLiteral("depokodu"));
        // The caller's warehouse fills in only where the row names none. For the name, the firm's
        // own is the last resort.
        if (r.DepoKodu.isEmpty())
            r.DepoKodu = aDepoCode;
        r.DepoAdi = GetNodeValueAsString(f, QStringLiteral("depoadi"));
        if (r.DepoAdi.isEmpty())
            r.DepoAdi = aDepoName.isEmpty() ? FFirmaName : aDepoName;
        r.FaturaNo = GetNodeValueAsString(f, QStringLiteral("faturano"));
        r.FaturaID = GetNodeValueAsString(f, QStringLiteral("faturaid"));
        const QString tarih = GetNodeValueAsString(f, QStringLiteral("faturatarihi"));
        // A wholesaler with its own date form sets FGetTarih; the others write day, month, year.
        r.FaturaTarihi = FGetTarih ? FGetTarih(tarih) : TarihOku(tarih, QStringLiteral("dd/mm/yyyy"));
        r.FaturaTipi = GetNodeValueAsString(f, QStringLiteral("faturatipi"));
        if (FGetFaturaTipi)
            r.FaturaTipi = FGetFaturaTipi(r.FaturaTipi);
        r.GLN = GetNodeValueAsString(f, QStringLiteral("gln"));
        r.Tipi = GetNodeValueAsInteger(f, QStringLiteral("tip"));
        r.KDVTutar = GetNodeValueAsFloat(f, QStringLiteral("kdvtutar"));
        r.Tutar = GetNodeValueAsFloat(f, QStringLiteral("geneltutar"));
        r.Aciklama = kAciklamaInternet;
        FInternalfaturalarList << std::move(r);
    }
}

// Takes the XML as text, not as a file, and leaves both lists of the class alone. A document
// without the expected root gives an empty list.
QList<TEFaturaDepoDto> TEFaturaXmlParserBase::GetDepoList(const QString &aDepoXML)
{
    QList<TEFaturaDepoDto> sonuc;
    auto belge = TXmlBelge::Oku(aDepoXML.toUtf8());
    TXmlDugum *kok = FindEFaturaRootNode(*belge, QStringLiteral("Depolar"));
    if (!kok)
        return sonuc;
    for (TXmlDugum *d : kok->TumAltlar(QStringLiteral("Depo"))) {
        TEFaturaDepoDto r;
        r.DepoKodu = GetNodeValueAsString(d, QStringLiteral("DepoKodu"));
        r.DepoAdi = GetNodeValueAsString(d, QStringLiteral("DepoAdı"));
        sonuc << r;
    }
    return sonuc;
}

// --- UBL-TR ----------------------------------------------------------------------

namespace {

QString ublMetin(const TXmlDugum *d, const QString &aNs, const QString &aYerel)
{
    // An absent element and an empty one both give empty text, so callers cannot tell them apart
    // here.
    const TXmlDugum *c = ublCocuk(d, aNs, aYerel);
    return c ? c->Metin() : QString();
}

// Splits a note such as "MIKYAZ:5|SG_MFA:1": MIKYAZ becomes "5" and SG_MFA becomes "1". Unknown
// keys and pieces without exactly one colon are passed over, and a key given twice keeps its last
// value. Fields not named keep what they had.
void notuOku(const QString &aNot, TEFaturaItemNoteDto &n)
{
    // Runs parallel to anahtarlar: the position of a key there selects the field here. A new key
    // must go to the same place in both.
    QString *const alanlar[] = {&n.SG_KRO, &n.SG_MFA, &n.SG_TCO, &n.SG_ODO, &n.ETKFYT, &n.ECZKAR,
                                &n.DPCFYT, &n.ISKYAZ, &n.MIKYAZ, &n.STATU,  &n.KDV,    &n.YRI};
    static const QStringList anahtarlar{
        QStringLiteral("SG_KRO"), QStringLiteral("SG_MFA"), QStringLiteral("SG_TCO"), QStringLiteral("SG_ODO"),
        QStringLiteral("ETKFYT"), QStringLiteral("ECZKAR"), QStringLiteral("DPCFYT"), QStringLiteral("ISKYAZ"),
        QStringLiteral("MIKYAZ"), QStringLiteral("STATU"),  QStringLiteral("KDV"),    QStringLiteral("YRI")};
    for (const QString &parca : aNot.split(u'|')) {
        const QStringList kv = parca.trimmed().split(u':');
        if (kv.size() != 2)
            continue;
        const qsizetype i = anahtarlar.indexOf(kv.at(0));
        if (i >= 0)
            *alanlar[i] = kv.at(1);
    }
}

} // namespace

namespace {

// The supplier party's VKN, else its TCKN (the first of each).
QString saticiVergiNosu(const TXmlDugum *aSatici)
{
    QString vkn, tckn;
    const TXmlDugum *taraf = ublIlkAlt(aSatici, kNsCac, QStringLiteral("Party"));
    if (!taraf)
        return {};
    // Only the identifications directly under the party count, so those of another party nested in
    // it are not picked up.
    for (const TXmlDugum *c : taraf->Cocuklar()) {
        if (!ubl(*c, kNsCac, QStringLiteral("partyidentification")))
            continue;
        const TXmlDugum *id = ublCocuk(c, kNsCbc, QStringLiteral("ID"));
        if (!id)
            continue;
        const QString sema = id->Nitelikler().value(u"schemeID").toString().trimmed().toUpper();
        if (sema == QLatin1String("VKN") && vkn.isEmpty())
            vkn = id->Metin().trimmed();
        else if (sema == QLatin1String("TCKN") && tckn.isEmpty())
            tckn = id->Metin().trimmed();
    }
    // The company tax number wins wherever it stands among the identifications; the personal one
    // serves only when there is none.
    return vkn.isEmpty() ? tckn : vkn;
}

} // namespace

// Reads UBL invoices in two ways. With aListe each becomes a row of FInternalfaturalarList and
// unreadable values are tolerated; without it each becomes a whole record of FInternalfaturalar
// and such a value refuses it. aFaturaNo filters only the second way.
void TEFaturaXmlParserBase::ublOku(const TXmlBelge &aBelge, const QString &aFaturaNo, bool aListe)
{
    TXmlDugum *ust = aBelge.Kok();
    QList<TXmlDugum *> faturalar;
    // Several invoices come wrapped in a Faturalar element, which may be the root or lie anywhere
    // below it. Without one, the root itself has to be the invoice.
    TXmlDugum *toplu = ust->Ad() == QLatin1String("Faturalar") ? ust : ust->IlkAlt(QStringLiteral("Faturalar"));
    if (toplu)
        ublTumAltlar(toplu, kNsFatura, QStringLiteral("invoice"), faturalar);
    else if (ubl(*ust, kNsFatura, QStringLiteral("invoice")))
        faturalar << ust; // one UBL-TR invoice on its own
    else
        throw Exception(QStringLiteral("eFatura Root Node Bulunamadı!"));
    const auto faturaMi = [](const TXmlDugum &d) { return ubl(d, kNsFatura, QStringLiteral("invoice")); };
    const TXmlParcaYazici parcalar(*ust, faturaMi);

    for (TXmlDugum *inv : faturalar) {
        const QString no = ublMetin(inv, kNsCbc, QStringLiteral("ID"));
        if (!aListe && !aFaturaNo.isEmpty() && no != aFaturaNo)
            continue;
        // Missing or blank gives 0, and the sign is dropped, so a return written as -120.50 is
        // read as 120.50. An unreadable amount is 0 in a list row and refuses a whole invoice.
        const auto sayi = [&](const TXmlDugum *aSahip, const QString &aAd) {
            const TXmlDugum *c = ublCocuk(aSahip, kNsCbc, aAd);
            double d = 0;
            if (c && !c->Metin().trimmed().isEmpty() && !SayiOku(c->Metin(), d)) {
                if (aListe)
                    return 0.0;
                okunamadi(no, QStringLiteral("cbc:") + aAd, c->Metin());
            }
            return std::fabs(d);
        };
        const QString tarihMetni = ublMetin(inv, kNsCbc, QStringLiteral("IssueDate"));
        QDateTime tarih = TarihOku(tarihMetni, QStringLiteral("yyyy-mm-dd"));
        // A list row may go on without a valid date; a whole invoice may not.
        if (!tarih.isValid() && !aListe)
            okunamadi(no, QStringLiteral("cbc:IssueDate"), tarihMetni);
        // The time of issue where the document gives one (hh:mm:ss, any zone or fraction dropped).
        if (const QString saat = ublMetin(inv, kNsCbc, QStringLiteral("IssueTime")).trimmed(); tarih.isValid() && !saat.isEmpty()) {
            // The first eight characters must be a full time: "14:30:05.123+03:00" gives 14:30:05,
            // but "14:30" does not fit. The list then stays at midnight and the whole invoice is
            // refused.
            const QTime t = QTime::fromString(saat.left(8), QStringLiteral("HH:mm:ss"));
            if (t.isValid())
                tarih.setTime(t);
            else if (!aListe)
                okunamadi(no, QStringLiteral("cbc:IssueTime"), saat);
        }
        // Amounts in another currency are booked in lira at the invoice's rate.
        double kur = 1;
        // No currency code counts as lira, like TRY, TRL and TL, and the rate stays 1. For 100 in
        // a foreign currency at a rate of 30, the amounts below are booked as 3000.
        const QString para = ublMetin(inv, kNsCbc, QStringLiteral("DocumentCurrencyCode")).trimmed().toUpper();
        if (!para.isEmpty() && para != QLatin1String("TRY") && para != QLatin1String("TRL")
            && para != QLatin1String("TL")) {
            // The rate as written: a negative one is refused, never turned round as an amount is.
            const TXmlDugum *oran = ublCocuk(ublIlkAlt(inv, kNsCac, QStringLiteral("PricingExchangeRate")), kNsCbc,
                                             QStringLiteral("CalculationRate"));
            // Zero marks that no usable rate was found, so an absent, blank or zero rate all end
            // in the test below.
            kur = 0;
            if (oran && !oran->Metin().trimmed().isEmpty()
                && (!SayiOku(oran->Metin(), kur) || !std::isfinite(kur) || kur < 0)) {
                if (aListe)
                    kur = 0;
                else
                    okunamadi(no, QStringLiteral("cbc:CalculationRate"), oran->Metin());
            }
            if (kur <= 0) {
                // A list row without a rate shows its amounts in the invoice's own currency.
                // Booking such an amount as lira would be wrong, so the whole invoice is refused.
                if (aListe)
                    kur = 1;
                else
                    throw Exception(QStringLiteral("%1 numaralı fatura aktarılamaz: %2 cinsinden, ama döviz kuru "
                                                   "(cac:PricingExchangeRate) yok.")
                                        .arg(no, para));
            }
        }
        const QString tip = ublMetin(inv, kNsCbc, QStringLiteral("InvoiceTypeCode")).trimmed().toUpper();
        // An invoice without a type code is treated as a return. The type also decides the
        // description here and AktarimTipi further down.
        const QString faturaTipi = tip.isEmpty() || tip == QLatin1String("IADE") ? QStringLiteral("IADE") : tip;
        const QString aciklama = faturaTipi == QLatin1String("IADE") ? kAciklamaOnayliIade : kAciklamaInternet;
        // Amounts in lira are stored to the kuruş.
        const auto kurus = [](double aTutar) { return Tools::RoundDecimal(aTutar, 2); };
        // The invoice's own totals, before those of any line.
        const auto toplamlar = [&](const QString &aAd) {
            // Lines have elements of the same names, such as TaxTotal, so the direct child of the
            // invoice is preferred. Only without one is the first found at any depth taken.
            const TXmlDugum *c = ublCocuk(inv, kNsCac, aAd);
            return c ? c : ublIlkAlt(inv, kNsCac, aAd);
        };
        // Converted first and rounded after, so the rate is applied to the full amount in the
        // document.
        const double kdv = kurus(sayi(toplamlar(QStringLiteral("TaxTotal")), QStringLiteral("TaxAmount")) * kur);
        const double toplam =
            kurus(sayi(toplamlar(QStringLiteral("LegalMonetaryTotal")), QStringLiteral("PayableAmount")) * kur);
        // The supplier's tax number: the importer checks it against the
        // wholesaler the file is booked to.
        const TXmlDugum *satici = ublIlkAlt(inv, kNsCac, QStringLiteral("AccountingSupplierParty"));
        const QString saticiVergiNo = saticiVergiNosu(satici);
        const QByteArray xml = parcalar.Yaz(*inv);

        if (aListe) {
            TEFaturaListDto r;
            r.FirmaAdi = FFirmaName;
            r.DepoAdi = ublMetin(ublIlkAlt(satici, kNsCac, QStringLiteral("PartyName")), kNsCbc, QStringLiteral("Name"));
            r.FaturaTarihi = tarih;
            r.FaturaNo = no;
            r.Aciklama = aciklama;
            r.FatXml = xml;
            r.FaturaTipi = faturaTipi;
            r.Tipi = GetNodeValueAsInteger(inv, QStringLiteral("tip"));
            r.KDVTutar = kdv;
            r.Tutar = toplam;
            FInternalfaturalarList << std::move(r);
            // A list row needs none of the line details, so its checks on lines and totals do not
            // run either.
            continue;
        }

        TEFaturaDto r;
        // Only a return is booked as the wholesaler's approved figures; every
        // other kind is a purchase whose lines are computed on import.
        r.AktarimTipi = faturaTipi == QLatin1String("IADE") ? dfatOnaylanmisIade : dfatWebServisten;
        // The line amounts come from LineExtensionAmount, which is net of VAT, whereas efaturaOku
        // stores them with VAT. This flag tells the two kinds apart.
        r.SatirlarKdvHaric = true;
        r.TevkifatTutari =
            kurus(sayi(toplamlar(QStringLiteral("WithholdingTaxTotal")), QStringLiteral("TaxAmount")) * kur);
        r.FirmaAdi = FFirmaName;
        r.VergiNo = saticiVergiNo;
        r.FaturaTarihi = tarih;
        r.FaturaNo = no;
        r.Aciklama = aciklama;
        r.FatXml = xml;
        r.FaturaTipi = faturaTipi;
        r.KDVTutar = kdv;
        r.Toplam = toplam;
        QList<TXmlDugum *> satirlar;
        // Outermost lines only, so a line nested in another is not added as well and the sum
        // checked below does not count it twice.
        ublTumAltlar(inv, kNsCac, QStringLiteral("invoiceline"), satirlar);
        for (const TXmlDugum *l : satirlar) {
            TEFaturaIlacItemDto s;
            const TXmlDugum *urun = ublIlkAlt(l, kNsCac, QStringLiteral("Item"));
            s.Adi = ublMetin(urun, kNsCbc, QStringLiteral("Name"));
            // The buyer's identification is tried first, then the standard one, then the seller's;
            // the first that is not blank becomes the barcode.
            for (const char *kimlik : {"BuyersItemIdentification", "StandardItemIdentification",
                                       "SellersItemIdentification"}) {
                s.Barkod = ublMetin(ublIlkAlt(urun, kNsCac, QLatin1String(kimlik)), kNsCbc, QStringLiteral("ID"))
                               .trimmed();
                if (!s.Barkod.isEmpty())
                    break;
            }
            const TXmlDugum *alt =
                ublIlkAlt(ublIlkAlt(l, kNsCac, QStringLiteral("TaxTotal")), kNsCac, QStringLiteral("TaxSubtotal"));
            s.KdvOrani = sayi(alt, QStringLiteral("Percent"));
            s.KdvTutari = kurus(sayi(alt, QStringLiteral("TaxAmount")) * kur);
            // A unit price in lira keeps its digits; one converted from another
            // currency is rounded like every converted amount.
            s.EtiketFiyati = sayi(ublIlkAlt(l, kNsCac, QStringLiteral("Price")), QStringLiteral("PriceAmount")) * kur;
            if (kur != 1)
                s.EtiketFiyati = kurus(s.EtiketFiyati);
            s.Tutar = kurus(sayi(l, QStringLiteral("LineExtensionAmount")) * kur);
            TEFaturaItemNoteDto not_;
            notuOku(ublMetin(l, kNsCbc, QStringLiteral("Note")), not_);
            // The same rule for numbers from the note: blank is 0, the sign is dropped, unreadable
            // text refuses the invoice. The message names the key within the note.
            const auto notSayi = [&](const QString &aMetin, const QString &aAnahtar) {
                double d = 0;
                if (!aMetin.trimmed().isEmpty() && !SayiOku(aMetin, d))
                    okunamadi(no, QStringLiteral("cbc:Note ") + aAnahtar, aMetin);
                return std::fabs(d);
            };
            // The quantity of the note where the wholesaler wrote one, else
            // the standard invoiced quantity.
            s.Miktar = !not_.MIKYAZ.isEmpty() ? notSayi(not_.MIKYAZ, QStringLiteral("MIKYAZ"))
                                              : sayi(l, QStringLiteral("InvoicedQuantity"));
            // Free goods and the pharmacist's margin are read from the note alone, so they are 0
            // when it has none.
            s.MalFazlasi = notSayi(not_.SG_MFA, QStringLiteral("SG_MFA"));
            s.EczaciKarOrani = notSayi(not_.ECZKAR, QStringLiteral("ECZKAR"));
            s.IskontoTutar[0] = kurus(notSayi(not_.ISKYAZ, QStringLiteral("ISKYAZ")) * kur);
            s.DepocuFiyati = notSayi(not_.DPCFYT, QStringLiteral("DPCFYT")) * kur;
            if (kur != 1)
                s.DepocuFiyati = kurus(s.DepocuFiyati);
            // The note's discount has precedence. The standard element is read only when the note
            // has none, so a discount given in both places is not taken twice.
            if (not_.ISKYAZ.isEmpty()) {
                // A standard line discount.
                for (const TXmlDugum *c : l->Cocuklar()) {
                    if (!ubl(*c, kNsCac, QStringLiteral("allowancecharge")))
                        continue;
                    // True marks a surcharge, which is not a discount. An entry without the
                    // indicator is taken as a discount.
                    if (ublMetin(c, kNsCbc, QStringLiteral("ChargeIndicator")).trimmed().toLower()
                        == QLatin1String("true"))
                        continue;
                    // The factor is a fraction and Iskonto holds a percentage: 0.10 becomes 10.
                    // Only the first discount of the line is used.
                    s.Iskonto[0] = sayi(c, QStringLiteral("MultiplierFactorNumeric")) * 100;
                    s.IskontoTutar[0] = kurus(sayi(c, QStringLiteral("Amount")) * kur);
                    break;
                }
            }
            r.IlacItems << std::move(s);
        }
        r.KalemSayisi = r.IlacItems.size();
        // The lines must add up to the invoice's own line total: a document
        // whose figures disagree is refused whole.
        if (const TXmlDugum *mt = toplamlar(QStringLiteral("LegalMonetaryTotal"));
            mt && ublCocuk(mt, kNsCbc, QStringLiteral("LineExtensionAmount"))) {
            // Converted and rounded in the same way as the lines, so both sides of the comparison
            // are in lira. An invoice that states no line total is not compared.
            const double beyan = kurus(sayi(mt, QStringLiteral("LineExtensionAmount")) * kur);
            double satirToplami = 0;
            for (const TEFaturaIlacItemDto &s : std::as_const(r.IlacItems))
                satirToplami += s.Tutar;
            // The tolerance is one kuruş for lira and grows with the rate, because a cent lost in
            // the foreign currency is worth more in lira. Sums of 100.02 against 100.00 are
            // refused in lira, while at a rate of 30 a difference of 0.25 passes.
            if (std::fabs(satirToplami - beyan) > 0.01 * std::max(1.0, kur))
                throw Exception(QStringLiteral("%1 numaralı fatura aktarılamaz: satır tutarlarının toplamı (%2), "
                                               "faturanın mal/hizmet toplamından (%3) farklı.")
                                    .arg(no, Tools::TutarMetni(satirToplami), Tools::TutarMetni(beyan)));
        }
        // Has to come before the move into the list, which leaves r without usable contents.
        degerleriDenetle(r);
        FInternalfaturalar << std::move(r);
        if (!aFaturaNo.isEmpty())
            break;
    }
}

void TEFaturaXmlParserBase::LoadAndParseIadeUblListXml(const QString &aFileName, const QString &, const QString &)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalarList.clear();
    // No invoice number and list mode: all invoices of the file become rows.
    ublOku(*belge, QString(), true);
}

// The wholesaler code is not used: the record gets its firm name from FFirmaName and the
// supplier's tax number from the document, and FirmaID is not set.
void TEFaturaXmlParserBase::LoadAndParseIadeUblXml(const QString &aFileName, TCalisilacakEczaDepo,
                                                   const QString &aFaturaNo)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalar.clear();
    ublOku(*belge, aFaturaNo, false);
}

// --- the cooperatives' return file --------------------------------------------

void TEFaturaXmlParserBase::LoadAndParseIadeEFaturaXml(const QString &aFileName, TCalisilacakEczaDepo aEczaDeposu,
                                                       const QString &)
{
    auto belge = TXmlBelge::DosyadanOku(aFileName);
    FInternalfaturalar.clear();
    // Only wholesalers with tag names for a return file can be read here; the others are refused
    // with a message.
    if (!FGetIadeTagName)
        throw Exception(QStringLiteral("Bu deponun iade dosyası okunamaz."));
    TXmlDugum *kok = FindIadeRootNode(*belge, QStringLiteral("root"));
    if (!kok)
        throw Exception(QStringLiteral("İade dosyası okunamadı: Iade Root Node Bulunamadı!"));
    // Finds a section anywhere below the root, so their order and depth do not matter.
    const auto bul = [&](const QString &aAd) { return kok->IlkAlt(IadeEtiket(aAd)); };
    const TXmlDugum *depo = bul(QStringLiteral("depoBilgileri"));
    // Only the warehouse section is required. Without the header section its texts are empty: the
    // number is just "IADE_", the total 0 and the date today's.
    if (!depo)
        throw Exception(QStringLiteral("İade dosyası okunamadı: Depo Node Bulunamadı!"));
    const TXmlDugum *ust = bul(QStringLiteral("ustBilgiler"));
    const TXmlDugum *satirlar = bul(QStringLiteral("ilacbilgileri"));
    const auto metin = [&](const TXmlDugum *aSahip, const QString &aAd) {
        const TXmlDugum *c = aSahip ? aSahip->Cocuk(IadeEtiket(aAd)) : nullptr;
        return c ? c->Metin() : QString();
    };
    TEFaturaDto r;
    r.AktarimTipi = dfatIadeDosyadan;
    r.FaturaTipi = QStringLiteral("IADE");
    // Set before the first amount is read, because sayi below captures r by reference and names
    // this number in its message.
    r.FaturaNo = QStringLiteral("IADE_") + metin(ust, QStringLiteral("siparisno"));
    const auto sayi = [&](const TXmlDugum *aSahip, const QString &aAd) {
        const QString m = metin(aSahip, aAd);
        double d = 0;
        if (!m.trimmed().isEmpty() && !SayiOku(m, d))
            okunamadi(r.FaturaNo, IadeEtiket(aAd), m);
        return d;
    };
    r.FaturaTarihi = TarihOku(metin(ust, QStringLiteral("tarih")), QStringLiteral("yyyy-mm-dd"));
    // Unlike the other readers of whole invoices, an absent or unreadable date does not refuse the
    // file; today at midnight is used.
    if (!r.FaturaTarihi.isValid())
        r.FaturaTarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    r.FirmaAdi = metin(depo, QStringLiteral("firmaadi"));
    r.GlnNo = metin(depo, QStringLiteral("gln"));
    r.VergiNo = metin(depo, QStringLiteral("vergino"));
    r.FirmaID = aEczaDeposu;
    r.Toplam = sayi(ust, QStringLiteral("toplam"));
    r.Aciklama = QStringLiteral("DOSYADAN AKTARILMIŞ FATURA");
    // A file without the line section still gives a record, with no lines and KalemSayisi 0.
    if (satirlar)
        for (const TXmlDugum *l : satirlar->Cocuklari(QStringLiteral("item"))) {
            TEFaturaIlacItemDto s;
            s.Adi = metin(l, QStringLiteral("isim"));
            s.Barkod = metin(l, QStringLiteral("barkod"));
            s.Miktar = sayi(l, QStringLiteral("miktar"));
            s.KdvOrani = sayi(l, QStringLiteral("kdvoran"));
            s.KdvTutari = sayi(l, QStringLiteral("kdvtutar"));
            s.EtiketFiyati = sayi(l, QStringLiteral("fiyat"));
            s.Tutar = sayi(l, QStringLiteral("tutar"));
            r.IlacItems << std::move(s);
        }
    r.KalemSayisi = r.IlacItems.size();
    // The same check as for the other formats, again before the record enters the list; a failure
    // leaves the list empty, as it was cleared above.
    degerleriDenetle(r);
    FInternalfaturalar << std::move(r);
}
