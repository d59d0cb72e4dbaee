// A retail sale (e-archive) or a purchase return (IADE, with the invoices it
// returns) as a UBL-TR record for the one writer of edoc/ubl, and the
// pre-send check. Lines are VAT-exclusive: the stored amount less its VAT,
// every discount rate of the line as an allowance; the document's discounts
// and rounding at the document's level.

#include "invoice/FaturaService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "data/CariBase.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/FaturaOwnerIade.h"
#include "data/ProgramParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "edoc/ubl/UblTaraflar.h"
#include "edoc/ubl/UblYazici.h"
#include "invoice/CariBaseService.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace {

double Round2(double v) { return Tools::RoundDecimal(v, 2); }

// Turns the fifteen separately named discount getters into one numbered series, so that
// SatisSatiri can walk them in a loop. A number outside 1 to 15 gives 0, which the caller treats
// as no discount.
double IskontoOrani(const TStokHareket &h, int n)
{
    switch (n) {
    case 1: return h.Iskonto1();
    case 2: return h.Iskonto2();
    case 3: return h.Iskonto3();
    case 4: return h.Iskonto4();
    case 5: return h.Iskonto5();
    case 6: return h.Iskonto6();
    case 7: return h.Iskonto7();
    case 8: return h.Iskonto8();
    case 9: return h.Iskonto9();
    case 10: return h.Iskonto10();
    case 11: return h.Iskonto11();
    case 12: return h.Iskonto12();
    case 13: return h.Iskonto13();
    case 14: return h.Iskonto14();
    case 15: return h.Iskonto15();
    default: return 0;
    }
}

// Builds one document line from one stock movement. aPerakende decides how many discount rates are
// read, fifteen for a retail sale and ten otherwise. A movement without a stock card gets an empty
// name instead of failing.
TUblSatir SatisSatiri(const TStokHareket &h, bool aPerakende)
{
    TUblSatir s;
    s.Ad = h.Stok() ? h.Stok()->UrunAdi() : QString();
    // Free goods count in the line's quantity: 10 sold with 2 free gives 12. The note keeps the
    // two figures apart, joined by a plus sign, and drops the second part when there are no free
    // goods.
    s.Miktar = h.Miktar() + h.MalFazlasi();
    s.Not = QStringLiteral("MIK:") + UblYazici::Sayi(h.Miktar()) +
            (h.MalFazlasi() > 0 ? QStringLiteral("+") + UblYazici::Sayi(h.MalFazlasi()) : QString()) +
            QStringLiteral("!#");
    s.KdvOrani = h.KdvOrani();
    // The stored amount includes its VAT: base and VAT by the kuruş rule,
    // so that the line comes to the stored amount.
    const Tools::TKdvAyrimi a = TFaturaService::KurusSatiri(h);
    s.KdvVerildi = true;
    s.KdvTutar = a.Kdv;
    s.MatrahVerildi = true;
    s.Matrah = a.Matrah;
    // The line's discounts, each on what the ones before left (retail: all
    // fifteen), from the gross without VAT they leave the base.
    QList<double> oranlar;
    // kalanPay is the share of the gross that survives the discounts, multiplied up rate by rate.
    // Rates of 10 and 5 leave 0.90 × 0.95 = 0.855, so a base of 85.50 goes back to a gross of
    // 100.00.
    double kalanPay = 1;
    for (int n = 1; n <= (aPerakende ? 15 : 10); ++n) {
        const double r = IskontoOrani(h, n);
        oranlar << r;
        // Every rate goes into oranlar, zeros included, so a rate keeps its position there. The
        // share takes in just those between 0 and 100: a rate of 100 would make it zero, and the
        // division below needs it above zero.
        if (r > 0 && r < 100)
            kalanPay *= 1 - r / 100;
    }
    // With no usable rate the share stays 1 and the gross is the base itself, without another
    // rounding.
    UblTaraflar::Indirimler(s, kalanPay > 0 && kalanPay < 1 ? Round2(s.Matrah / kalanPay) : s.Matrah, oranlar);
    return s;
}

} // namespace

// Finds the invoices the given series came in with, going from the series' shrtGiris movements
// over the stock movement and its slip to the invoice. DEPO_EFATURA_NO is preferred as the number;
// the slip's own NO steps in when that is null or empty. The result runs from the oldest invoice
// to the newest.
std::vector<TIadeKonuAlanFaturaDto> TFaturaService::GetIadeKonuAlanFaturaBilgileriDto(const QList<int> &aSeriMiadIds)
{
    std::vector<TIadeKonuAlanFaturaDto> r;
    if (aSeriMiadIds.isEmpty())
        return r;
    QStringList idler;
    for (int id : aSeriMiadIds)
        idler << QString::number(id);
    // The ids travel as one bound text, such as "4,9,12", which the database splits into an
    // integer array. The statement therefore stays the same for any number of ids.
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT COALESCE(NULLIF(fa.DEPO_EFATURA_NO, ''), f.NO), f.TARIH "
                       "FROM SERI_MIAD_HAREKET h JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID "
                       "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID "
                       "WHERE h.HAREKET_TIPI = $1 AND h.SERI_MIAD_ID = ANY(string_to_array($2, ',')::integer[]) "
                       "ORDER BY f.TARIH, f.ID"),
        {int(shrtGiris), idler.join(QLatin1Char(','))});
    // An invoice comes back once per matching movement, so several series or lines repeat its
    // number. The first row of a number wins, which by the ORDER BY is the earliest.
    QSet<QString> gorulen;
    while (q.next()) {
        const QString no = q.value(0).toString();
        if (gorulen.contains(no))
            continue;
        gorulen.insert(no);
        r.push_back({q.value(1).toDateTime(), no});
    }
    return r;
}

// Fills the whole record from the loaded invoice and writes nothing to disk. aAlici lets a caller
// that has already read the receiver pass it in; with null it is read here. It throws when no
// invoice is loaded or when the invoice is neither e-invoice nor e-archive.
TUblBelge TFaturaService::UblBelgesi(const QString &aFaturaNo, const TUblAliciDto *aAlici)
{
    TFatura *f = Entity();
    if (!f)
        throw Exception(QStringLiteral("UBL belgesi yazılacak fatura yok."));
    const TEczaneParametreleri &e = EczaneParametreleri();
    const TProgramParametreleri &p = ProgramParametreleri();
    const bool iade = f->FisTipi() == sftAlisIadeFaturasi;
    const TCariBase *cari = f->Cari();
    const TUblAliciDto alici = aAlici ? *aAlici : GetEFaturaAliciDto();

    TUblBelge b;
    switch (f->EBelgeTipi()) {
    case ebtEArsiv: b.Profil = TUblProfil::EArsivFatura; break;
    case ebtEFatura:
        // The commercial profile needs three things together: not a return, a card, and that
        // card's scenario set to efsTicariFatura. A return goes out under the basic profile
        // whatever its card says.
        b.Profil = !iade && cari && cari->EFaturaSenaryo() == efsTicariFatura ? TUblProfil::TicariFatura
                                                                              : TUblProfil::TemelFatura;
        break;
    default: throw Exception(QStringLiteral("Yalnızca e-fatura ve e-arşiv faturaları UBL belgesi olarak yazılabilir."));
    }
    b.TipKodu = iade ? QStringLiteral("IADE") : QStringLiteral("SATIS");
    b.No = aFaturaNo;
    b.Uuid = f->EBelgeUUID();
    b.Tarih = f->Tarih().date();
    b.Saat = f->Tarih().time();
    b.Notlar << QStringLiteral("YAZI İLE:") + Tools::NumberToWord(Round2(f->Toplam()), 2, false);
    if (!p.IBAN.trimmed().isEmpty())
        b.Notlar << QStringLiteral("IBAN  : ") + p.IBAN;
    UblTaraflar::EArsivGonderimi(b, p, f->EBelgeTipi() == ebtEArsiv, f->EBelgeGonderimSekli() == bgsElektronik);
    // A return names its invoices from two sources: those recorded on it by hand or otherwise in
    // OwnerFaturaBilgileri, then those traced from the series on its lines.
    if (iade) {
        QList<int> seriler;
        for (TFaturaOwnerIade *o : f->OwnerFaturaBilgileri().Items())
            b.IadeFaturalari << TUblReferans{o->FisNumarasi(), o->Tarih().date(), QStringLiteral("İADE"),
                                             QStringLiteral("İade Edilen Fatura"), {}};
        // Collects each series id once, though several lines may share a series. Movements without
        // a series are passed over.
        for (TStokHareket *h : f->StokHareketleri().Items())
            for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items())
                if (sh->SeriMiad() && !seriler.contains(sh->SeriMiad()->Id()))
                    seriler << sh->SeriMiad()->Id();
        for (const auto &r : GetIadeKonuAlanFaturaBilgileriDto(seriler))
            b.IadeFaturalari << TUblReferans{r.FaturaNo, r.Tarih.date(), QStringLiteral("İADE"),
                                             QStringLiteral("İade Edilen Fatura"), {}};
    }
    if (p.EFaturaKullanimTipi == efktDigitalPlanet) {
        b.ImzaVar = true;
        b.Imza = UblTaraflar::Imza(e, aFaturaNo);
    }
    b.Satici = UblTaraflar::Satici(e);
    b.Alici = UblTaraflar::Alici(alici);
    // The public buyer's party and the IBAN field are filled just when the card's alias is
    // recognised as a public mailbox. Without a card this block is skipped, while the IBAN note
    // above does not depend on it.
    if (cari && UblTaraflar::KamuPostaKutusu(p, cari->EFaturaAlias())) {
        b.KamuAlicisi = true;
        b.KamuTaraf = UblTaraflar::KamuTarafi(alici);
        b.Iban = p.IBAN;
    }
    // The lines have to be built before the document's discounts, because the sum of their rounded
    // bases is what those discounts are worked out on.
    QList<double> matrahlar;
    for (TStokHareket *h : f->StokHareketleri().Items()) {
        b.Satirlar << SatisSatiri(*h, f->FisTipi() == sftPerakendeSatis);
        matrahlar << b.Satirlar.last().Matrah;
    }
    // The document's discounts, as its total takes them, off the lines'
    // amount without VAT; its rounding as the payable's.
    const double matrah = Tools::KurusToplam(matrahlar);
    const QList<double> fisIskontolari = UygulananFisIskontolari(*f, matrah);
    // Without negative amounts, each discount above zero becomes its own allowance and keeps its
    // original number: 5, 0 and 3 give "Fiş İskontosu 1" and "Fiş İskontosu 3". With 5 and -2 the
    // other branch writes a single allowance of 3. An empty list passes the test and adds nothing.
    if (std::all_of(fisIskontolari.cbegin(), fisIskontolari.cend(), [](double x) { return x >= 0; })) {
        for (int i = 0; i < fisIskontolari.size(); ++i)
            if (fisIskontolari[i] > 0)
                b.BelgeIndirimleri << TUblIndirim{fisIskontolari[i], matrah,
                                                  QStringLiteral("Fiş İskontosu %1").arg(i + 1)};
    } else {
        // A negative one nets with the other: the allowance is what the total takes.
        b.BelgeIndirimleri << TUblIndirim{Tools::KurusToplam(fisIskontolari), matrah, QStringLiteral("Fiş İskontosu")};
    }
    b.Yuvarlama = Tools::Kurusa(f->Yuvarlama());
    UblTaraflar::Muafiyet(b, p);
    // The payable is handed over as given, from the invoice's stored total, and is not summed here
    // from the lines, discounts and rounding.
    b.OdenecekVerildi = true;
    b.Odenecek = f->Toplam();
    return b;
}

// Failures come out as exceptions; the return value is true whenever the call returns at all.
bool TFaturaService::UblCreate(const QString &aPath, const QString &aFaturaNo)
{
    // Building the record comes first: it throws when no invoice is loaded, so the next line can
    // dereference Entity().
    const TUblBelge b = UblBelgesi(aFaturaNo);
    UblYazici::Yaz(b, aPath, UblTaraflar::Sablon(Entity()->EBelgeTipi() == ebtEArsiv));
    return true;
}

// Collects its findings in the result instead of stopping at the first one, and builds the same
// record UblCreate would write so that the checks see the real content. A missing invoice still
// throws.
TValidateUblDto TFaturaService::ValidateUbl()
{
    TValidateUblDto r;
    TFatura *f = Entity();
    if (!f)
        throw Exception(QStringLiteral("UBL belgesi yazılacak fatura yok."));
    const TCariBase *cari = f->Cari();
    // Both stay empty when the invoice has no card, and go to the party checks like that.
    QString ilce, il;
    if (cari) {
        TCariBaseService cs(Manager());
        const QStringList yer =
            cs.ExecScalarDbFunctions(cari->Id(), {QStringLiteral("dbo.GetIlce({Id})"), QStringLiteral("dbo.GetIl({Id})")});
        ilce = yer.at(0);
        il = yer.at(1);
    }
    const TProgramParametreleri &p = ProgramParametreleri();
    UblTaraflar::TarafKontrolleri(r, cari && UblTaraflar::KamuPostaKutusu(p, cari->EFaturaAlias()), p.IBAN, ilce, il,
                                  EczaneParametreleri());
    // The receiver is read once for the checks and the document.
    std::optional<TUblAliciDto> alici;
    // Reads the receiver on the first call and returns the same object afterwards. It hands out a
    // reference into alici, so the address passed to UblBelgesi below stays valid until this
    // function ends.
    const auto aliciDto = [&]() -> const TUblAliciDto & {
        if (!alici)
            alici = GetEFaturaAliciDto();
        return *alici;
    };
    if (p.EFaturaKullanimTipi == efktDigitalPlanet && f->EBelgeTipi() == ebtEArsiv)
        UblTaraflar::EArsivAliciKontrolleri(r, aliciDto());
    // UblBelgesi throws for these types, so they are reported as a finding and the function
    // returns before reaching it.
    if (f->EBelgeTipi() != ebtEArsiv && f->EBelgeTipi() != ebtEFatura) {
        r.Hata(QStringLiteral("Yalnızca e-fatura ve e-arşiv faturaları UBL belgesi olarak gönderilebilir."));
        return r;
    }
    // The number is put together for this check from a prefix, the invoice's year and a serial: an
    // invoice of 2024 gives AAA2024000000001, 16 characters.
    TUblBelge b = UblBelgesi(QStringLiteral("AAA") + QString::number(f->Tarih().date().year()) + QStringLiteral("000000001"),
                             &aliciDto());
    // The record is moved into the checks, so b must not be read after this line.
    UblTaraflar::BelgeKontrolleri(r, std::move(b));
    return r;
}
