// The issued invoice as a UBL-TR record (edoc/ubl writes and checks it) and
// the pre-send check. Institution lines are VAT-exclusive: an amount that
// includes its VAT gives its base as the amount less that VAT.

#include "edoc/ResmiFaturaService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/CariBase.h"
#include "data/EArsivImzaParametreleri.h"
#include "data/EArsivParametreleri.h"
#include "data/EFaturaLogoParametreleri.h"
#include "data/EFaturaParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFaturaHareket.h"
#include "edoc/ubl/UblTaraflar.h"
#include "edoc/ubl/UblYazici.h"
#include "invoice/CariBaseService.h"

#include <QFile>

#include <optional>

#include <algorithm>

namespace {

// Every base, discount and total worked out here goes through this, so figures compared or
// subtracted later carry two decimals.
double Round2(double v) { return Tools::RoundDecimal(v, 2); }

// The kinds that are billed to the social security institution itself: type code SGK, the fixed
// receiver, a period and the extra references. rfktipGkk is left out on purpose of the test: it
// shares the lines and amount notes of rfktipSgk but goes out as SATIS to the receiver of its own
// card.
bool SosyalGuvenlik(int k)
{
    return k == rfktipSgk || k == rfktipMedical || k == rfktipSgkManuel || k == rfktipSgkOptik;
}

// One institution line: quantity 1, so the unit price equals the base. Base and VAT are both
// marked as given. Only the base is rounded here; the VAT goes in as the caller passes it, so a
// caller that computes it must round it first.
TUblSatir KurumSatiri(const QString &ad, double matrah, double kdv, double oran)
{
    TUblSatir s;
    s.Ad = ad;
    s.Miktar = 1;
    s.MatrahVerildi = true;
    s.Matrah = Round2(matrah);
    s.KdvVerildi = true;
    s.KdvTutar = kdv;
    s.KdvOrani = oran;
    s.BirimFiyat = s.Matrah;
    s.Not = QStringLiteral("MIK:1!#");
    return s;
}

// An amount that includes the VAT of one or more rates: one line per rate
// that carries VAT, its base the VAT worked back; the last line takes what
// rounding leaves so that the lines come to the amount. No VAT: one 0 % line.
void OranlaraBol(QList<TUblSatir> &satirlar, const QString &ad, double kdvDahil,
                 const QList<std::pair<double, double>> &oranVergi)
{
    // Only rates with posted VAT get a line. An amount whose rate has none is not lost: it stays
    // in the remaining base and ends up in the last line.
    QList<std::pair<double, double>> dolu;
    double vergi = 0;
    for (const auto &ov : oranVergi)
        if (ov.second > 0) {
            dolu << ov;
            vergi += ov.second;
        }
    // Example: 328 with VAT 8 at 8 % and 20 at 10 % leaves a base of 300. The first line takes 8 *
    // 100 / 8 = 100, the last the remaining 200, and 300 + 28 is 328 again.
    const double matrah = Round2(kdvDahil - vergi);
    if (dolu.isEmpty()) {
        // Without VAT the whole amount is the base; zero or a negative amount adds no line at all.
        if (matrah > 0)
            satirlar << KurumSatiri(ad, matrah, 0, 0);
        return;
    }
    double kalan = matrah;
    for (int i = 0; i < dolu.size(); ++i) {
        const auto [oran, kdv] = dolu[i];
        // With a single rate this is already the last line, so its base is the amount less the VAT
        // and is never worked back from the rate.
        const double m = i + 1 == dolu.size() ? kalan : Round2(kdv * 100 / oran);
        kalan = Round2(kalan - m);
        // The rate is part of the name only when several lines would otherwise share it: a second
        // percent sign stays as text, giving "name (%8)".
        const QString satirAdi = dolu.size() == 1 ? ad : QStringLiteral("%1 (%%2)").arg(ad, UblYazici::Sayi(oran));
        satirlar << KurumSatiri(satirAdi, m, kdv, oran);
    }
}

// The receiver of every social security invoice, whatever the party's card holds. UblBelgesi also
// uses it as the public buyer, there without the tax office.
TUblTaraf SgkTarafi()
{
    TUblTaraf t;
    t.Kimlikler << TUblKimlik{QStringLiteral("VKN"), QStringLiteral("7750409379")};
    t.Ad = QStringLiteral("SOSYAL GÜVENLİK KURUMU");
    t.Adres = {{}, QStringLiteral("Çankaya"), QStringLiteral("Ankara"), {}};
    t.VergiDairesi = QStringLiteral("HİTİT");
    return t;
}

// The notes of the amounts: the total in words, then an institution's
// figures of its kind.
void TutarNotlari(QStringList &aNotlar, const TResmiFatura &f, const TEczaneParametreleri &e,
                  const TProgramParametreleri &p)
{
    const bool kurum = f.FisTipi() == rftipKurum;
    // For a person's invoice the kind is 0, which says nothing about an institution; each test of
    // kt therefore goes together with kurum.
    const int kt = kurum ? int(f.KurumTipi()) : 0;
    const bool sgkGkk = kurum && (kt == rfktipSgk || kt == rfktipGkk);
    const bool dahil = f.KdvDurumu() == kdvDahil;
    // The amount in words starts from the net total and is replaced by kind. A person's invoice
    // with prices excluding VAT, net 100 and VAT 20, is written as 120, the same sum UblBelgesi
    // gives as payable.
    double yazili = f.NetTutar();
    if (sgkGkk)
        yazili = f.SgkToplamOdenecekTutar();
    else if (kurum && kt == rfktipCetas)
        yazili = f.ToplamTutar();
    else if (!dahil && !(kurum && kt == rfktipHepsi))
        yazili = f.NetTutar() + f.KDVTutar();
    aNotlar << QStringLiteral("YAZI İLE:") + Tools::NumberToWord(Round2(yazili), 2, false);
    // The labels are narrow literals with Turkish letters, hence the UTF-8 decoding; their padding
    // lines up the colons in the printed notes.
    auto tutarNotu = [&](const char *etiket, double v) {
        aNotlar << QString::fromUtf8(etiket) + UblYazici::Tutar(v);
    };
    const QString receteAdedi = QString::number(f.ReceteSayisi());
    // These figures are written even when they are zero, unlike those of the next branch, which
    // appear only above zero.
    if (sgkGkk) {
        tutarNotu("Ecz.İnd.Tutar   : ", f.SgkEczIndirimTutar());
        tutarNotu("İlaç Kat. Pay   : ", f.SgkIlacKatPayi());
        tutarNotu("Rec.Kat.Elden   : ", f.SgkRecKatPayiElden());
        tutarNotu("Rec.Kat.Maastan : ", f.SgkRecKatPayiMaastan());
        // The service fee is kept in two fields, one per VAT rate (18 % and 20 %); the note shows
        // their sum without VAT.
        tutarNotu("Ecz.Hiz.Bedeli  : ", f.HizmetBedeli() + f.HizmetBedeliTutar20());
        aNotlar << QStringLiteral("Reç.Adeti       : ") + receteAdedi
                << QStringLiteral("Ecz.Sicil No    : ") + e.EID << QStringLiteral("Döküm No        : ") + f.DokumNo();
    } else if (kurum && (kt == rfktipMedical || kt == rfktipSgkManuel || kt == rfktipSgkOptik)) {
        if (f.HKPTutari() > 0)
            tutarNotu("HKP Tutar   : ", f.HKPTutari());
        if (f.HastadanAlinan() > 0)
            tutarNotu("Hastadan Alınan : ", f.HastadanAlinan());
        if (f.MuayeneUcreti() > 0)
            tutarNotu("Muayene Ücreti  : ", f.MuayeneUcreti());
        if (f.HizmetBedeli() + f.HizmetBedeliTutar20() > 0)
            tutarNotu("Ecz.Hiz.Bedeli  : ", f.HizmetBedeli() + f.HizmetBedeliTutar20());
        aNotlar << QStringLiteral("Reç.Adeti       : ") + receteAdedi;
        // An optical invoice identifies its issuer by the facility code, the others by the
        // pharmacy's registry number; the references in UblBelgesi make the same choice.
        if (kt == rfktipSgkOptik)
            aNotlar << QStringLiteral("Optik Tesis Kodu : ") + p.OptikTesisKodu;
        else
            aNotlar << QStringLiteral("Ecz.Sicil No    : ") + e.EID;
        aNotlar << QStringLiteral("Referans No     : ") + f.DokumNo();
    }
}

} // namespace

// Reads the buffered invoice and changes nothing in it. The kind of invoice decides profile,
// receiver, references and the line branch, and every line branch sets its own payable amount.
// Raises for an invoice that is neither e-invoice nor e-archive, so ValidateUbl rules that out
// before calling.
TUblBelge TResmiFaturaService::UblBelgesi(const QString &aFaturaNo, const TUblAliciDto *aAlici)
{
    const TResmiFatura &f = Buffered();
    const TEczaneParametreleri &e = EczaneParametreleri();
    const TProgramParametreleri &p = ProgramParametreleri();
    const bool kurum = f.FisTipi() == rftipKurum;
    const int kt = kurum ? int(f.KurumTipi()) : 0;
    const bool sosyal = kurum && SosyalGuvenlik(kt);
    const bool sgkGkk = kurum && (kt == rfktipSgk || kt == rfktipGkk);
    const bool dahil = f.KdvDurumu() == kdvDahil;
    const TCariBase *cari = f.Cari();
    const TUblAliciDto alici = aAlici ? *aAlici : GetEFaturaAliciDto();

    TUblBelge b;
    switch (f.EBelgeTipi()) {
    case ebtEArsiv: b.Profil = TUblProfil::EArsivFatura; break;
    case ebtEFatura:
        // Institution invoices other than rfktipHepsi and rfktipCetas are always basic, whatever
        // the card says; for those two and for persons the card's scenario decides, and without a
        // card the basic profile is used.
        b.Profil = (kurum && kt != rfktipHepsi && kt != rfktipCetas) || !cari ||
                           cari->EFaturaSenaryo() == efsTemelFatura
                       ? TUblProfil::TemelFatura
                       : TUblProfil::TicariFatura;
        break;
    default:
        // GİB takes no document without a profile.
        throw Exception(QStringLiteral("Yalnızca e-fatura ve e-arşiv faturaları UBL belgesi olarak yazılabilir."));
    }
    b.TipKodu = sosyal ? QStringLiteral("SGK") : QStringLiteral("SATIS");
    b.No = aFaturaNo;
    b.Uuid = f.EBelgeUUID();
    b.Tarih = f.Tarih().date();
    b.Saat = f.Tarih().time();

    // --- notes ---
    TutarNotlari(b.Notlar, f, e, p);
    if (!f.Notlar().isEmpty())
        b.Notlar << QString::fromUtf8(f.Notlar());
    if (!Tools::IsEmpty(p.IBAN))
        b.Notlar << QStringLiteral("IBAN  : ") + p.IBAN;
    // One receiver is recognised by its tax number: it gets this extra note and, below, one
    // reference per patient of the invoice.
    const bool isbank = alici.VknTc == QLatin1String("4810058590");
    if (isbank)
        b.Notlar << QStringLiteral("*180*");
    const bool arsiv = f.EBelgeTipi() == ebtEArsiv;
    // The delivery method is stated for e-archive only, as a note for one integrator and as a
    // reference for another.
    const QString gonderim = f.EBelgeGonderimSekli() == bgsElektronik ? QStringLiteral("ELEKTRONIK") : QStringLiteral("KAGIT");
    if (p.EFaturaKullanimTipi == efktEFinans && arsiv)
        b.Notlar << QStringLiteral("Gönderim Şekli:") + gonderim;

    if (kurum && (kt == rfktipSgk || kt == rfktipMedical || kt == rfktipSgkManuel))
        b.MaliyetMerkezi = QStringLiteral("SAGLIK_ECZ");
    else if (kurum && kt == rfktipSgkOptik)
        b.MaliyetMerkezi = QStringLiteral("SAGLIK_OPT");
    if (sosyal) {
        // Without a period date the invoice's own month is the period.
        const QDate ay = Tools::IsNullDate(f.DonemTarih()) ? b.Tarih : f.DonemTarih().date();
        b.DonemVar = true;
        b.DonemBaslangic = QDate(ay.year(), ay.month(), 1);
        // First day plus a month less a day gives the month's end for any length: a period date of
        // 15 February 2024 gives 1 to 29 February.
        b.DonemBitis = b.DonemBaslangic.addMonths(1).addDays(-1);
        const bool optik = kt == rfktipSgkOptik;
        b.EkReferanslar << TUblReferans{QStringLiteral("1234"), b.Tarih, QStringLiteral("MUKELLEF_KODU"),
                                        optik ? p.OptikTesisKodu : e.EID,
                                        optik ? QStringLiteral("Mükellef Kodu") : QStringLiteral("Eczane Sicil Numarası")}
                        << TUblReferans{QStringLiteral("1234"), b.Tarih, QStringLiteral("MUKELLEF_ADI"),
                                        optik ? p.OptikFirmaAdi : e.EczaneAdi,
                                        optik ? QStringLiteral("Mükellef Adı") : QStringLiteral("Eczane Adı")};
        if (!Tools::IsEmpty(f.DokumNo()))
            b.EkReferanslar << TUblReferans{QStringLiteral("1234"), b.Tarih, QStringLiteral("DOSYA_NO"), f.DokumNo(),
                                            QStringLiteral("Döküm No")};
    }
    if (isbank)
        for (const auto &h : GetReceteHastalari(f.Id()))
            b.EkReferanslar << TUblReferans{QStringLiteral("1234"), b.Tarih, QStringLiteral("ISBANK_HASTA"), h.TcKimlikNo,
                                            h.Adi + QLatin1Char(' ') + h.Soyadi};
    if (p.EFaturaKullanimTipi == efktDigitalPlanet && arsiv)
        b.SonReferanslar << TUblReferans{QStringLiteral("0"), b.Tarih, QStringLiteral("SendingType"), gonderim, {}};
    if (p.EFaturaKullanimTipi == efktDigitalPlanet) {
        b.ImzaVar = true;
        b.Imza = UblTaraflar::Imza(e, aFaturaNo);
    }
    b.Satici = UblTaraflar::Satici(e);
    // The receiver's record is still used for the tax number test above when the fixed party
    // replaces it here.
    b.Alici = sosyal ? SgkTarafi() : UblTaraflar::Alici(alici);
    // A public mailbox on the card adds the public buyer and the IBAN to the record; the IBAN note
    // above does not depend on it.
    if (cari && UblTaraflar::KamuPostaKutusu(p, cari->EFaturaAlias())) {
        b.KamuAlicisi = true;
        if (sosyal) {
            b.KamuTaraf = SgkTarafi();
            // The copy loses its tax office; the receiver set above keeps it.
            b.KamuTaraf.VergiDairesi.clear();
        } else {
            b.KamuTaraf = UblTaraflar::KamuTarafi(alici);
        }
        b.Iban = p.IBAN;
    }

    // --- lines ---
    const QString n = f.ReceteSayisi() >= 1 ? QString::number(f.ReceteSayisi()) : QString();
    // Joins prefix, count and body without stray blanks: with prefix "X" and 12 prescriptions "X
    // 12 Adet Reçete Bedeli", without a count "X Reçete Bedeli", with neither the body alone. With
    // adet false the word "Adet" is dropped.
    auto adli = [&](const QString &onEk, const QString &govde, bool adet = true) {
        QString s = onEk;
        if (!n.isEmpty())
            s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + n + (adet ? QStringLiteral(" Adet") : QString());
        return (s.isEmpty() ? QString() : s + QLatin1Char(' ')) + govde;
    };
    if (!kurum) {
        // The cast only gives access to the line collection; the loop reads the lines and changes
        // none.
        for (TResmiFaturaHareket *h : const_cast<TResmiFatura &>(f).ResmiFaturaHareketleri().Items()) {
            const double oran = h->KdvOrani();
            // The line's amount before discounts and without VAT, from which the discounts start:
            // 120 at 20 % gives 100. With a 10 % discount the stored base below is 90, so the two
            // differ by the discount.
            const double haricBrut = dahil ? Round2(h->Tutar() / (1 + oran / 100)) : Round2(h->Tutar());
            TUblSatir s;
            s.Ad = h->Aciklama();
            s.Miktar = h->Miktar();
            s.Not = QStringLiteral("MIK:") + UblYazici::Sayi(h->Miktar()) + QStringLiteral("!#");
            s.KdvOrani = oran;
            s.MatrahVerildi = true;
            s.Matrah = h->KdvsizTutar();
            s.KdvVerildi = true;
            s.KdvTutar = h->KdvTutar();
            // The invoice's two discount rates, the second on what the first left.
            UblTaraflar::Indirimler(s, haricBrut, {f.IskontoOrani1(), f.IskontoOrani2()});
            b.Satirlar << s;
        }
        // Taken from the invoice's totals and not summed from the lines, so that the check can
        // still find a difference between them.
        b.Odenecek = dahil ? f.NetTutar() : f.NetTutar() + f.KDVTutar();
    } else if (sgkGkk) {
        const QString dg = f.SgkDonemBilgisi() + QLatin1Char(' ') + f.SgkFaturaGrubu();
        // This table and the VAT table below are matched by index; a new rate needs an entry in
        // both and a higher loop limit.
        const std::pair<double, double> recete[] = {{8, f.SgkOdenecekTutar8()}, {10, f.SgkOdenecekTutar10()},
                                                   {18, f.SgkOdenecekTutar18()}, {20, f.SgkOdenecekTutar20()}};
        const double kdv[] = {f.SgkKdvTutar8(), f.SgkKdvTutar10(), f.SgkKdvTutar18(), f.SgkKdvTutar20()};
        for (int i = 0; i < 4; ++i) {
            const auto [oran, tutar] = recete[i];
            // A payable of 108 with VAT 8 gives a base of 100. The count carries the word "Adet"
            // only for the rates under 18.
            if (tutar > 0) // the Medula summary's payables include their VAT
                b.Satirlar << KurumSatiri(adli(dg, QStringLiteral("Reçete Bedeli (%%1)").arg(int(oran)), oran < 18),
                                          tutar - kdv[i], kdv[i], oran);
        }
        // Medula gives the fees apart from their VAT.
        if (f.HizmetBedeli() > 0)
            b.Satirlar << KurumSatiri(adli(dg, QStringLiteral("Hizmet Bedeli (%18)")), f.HizmetBedeli(),
                                      f.HizmetBedeliKdv(), 18);
        if (f.HizmetBedeliTutar20() > 0)
            b.Satirlar << KurumSatiri(adli(dg, QStringLiteral("Hizmet Bedeli (%20)")), f.HizmetBedeliTutar20(),
                                      f.HizmetBedeliKdv20(), 20);
        b.Odenecek = f.NetTutar();
    } else if (kt == rfktipMedical || kt == rfktipSgkManuel) {
        // The fee has its own line, so it is taken out before the split. KDVTutar is the 8 % VAT
        // here, whereas on a person's invoice it is the whole VAT.
        OranlaraBol(b.Satirlar, adli(f.Aciklama(), QStringLiteral("Reçete Bedeli")), f.NetTutar() - f.HizmetBedeli(),
                    {{8, f.KDVTutar()}, {10, f.KDVTutar10()}, {18, f.KDVTutar18()}, {20, f.KDVTutar20()}});
        if (f.HizmetBedeli() > 0) // the institution dialog's fee includes its VAT
            b.Satirlar << KurumSatiri(adli(f.Aciklama(), QStringLiteral("Hizmet Bedeli (%20)")),
                                      f.HizmetBedeli() - f.HizmetBedeliKdv(), f.HizmetBedeliKdv(), 20);
        // The fee line subtracts its VAT because the amount includes it: 60 with VAT 10 gives a
        // base of 50. The fees of the branch above are VAT-exclusive and go in as they are.
        b.Odenecek = f.NetTutar();
    } else if (kt == rfktipSgkOptik) {
        const std::pair<QString, double> gruplar[] = {{f.OptikGrupBaslik1(), f.OptikGrupTutar1()},
                                                      {f.OptikGrupBaslik2(), f.OptikGrupTutar2()},
                                                      {f.OptikGrupBaslik3(), f.OptikGrupTutar3()}};
        double toplam = 0;
        // The heading alone decides: a group without one gets no line, and its amount is left out
        // of the payable too. The amounts include 10 % VAT, so 110 becomes 100 and 10.
        for (const auto &[baslik, tutar] : gruplar)
            if (!Tools::IsEmpty(baslik)) {
                const double kdv = Tools::KdvDahilAyir(tutar, 10).Kdv;
                b.Satirlar << KurumSatiri(baslik, tutar - kdv, kdv, 10);
                toplam += tutar;
            }
        b.Odenecek = Round2(toplam);
    } else if (kt == rfktipCetas) {
        // The prescriptions' VAT is 10 % unless 18 % is posted; then Cetas's
        // total VAT is not of one stated rate and the line names none.
        const bool onluk = f.KDVTutar18() <= 0;
        const double oran = onluk ? 10 : 18;
        // Cetas's total VAT holds the fee's and the price difference's too
        // (its total is the invoice's amount): the prescriptions' line takes
        // what is left of it, so the lines come to that amount.
        const double ffKdv = f.CetasToplamFiyatFarki() > 0 ? Round2(Tools::Percent(f.CetasToplamFiyatFarki(), 10)) : 0;
        // Example: net 1275, price difference 50 (VAT 5), fee 120 (VAT 20), total VAT 125. Then
        // kdv is 105 and tutar 1105; the prescriptions' line gets base 1000 and VAT 100, and 1100
        // + 55 + 120 is 1275. The difference's VAT is in both kdv and tutar, so it drops out of
        // the base.
        const double kdv = f.CetasToplamKdv() - f.HizmetBedeliKdv();
        const double tutar = f.NetTutar() - f.CetasToplamFiyatFarki() - f.HizmetBedeli();
        TUblSatir s = KurumSatiri(adli({}, QStringLiteral("Reçete Bedeli")), tutar - kdv, Round2(kdv - ffKdv), oran);
        s.OranYazilir = onluk;
        if (f.CetasToplamIskonto() > 0) {
            // The discount includes VAT and is brought to the line's VAT-exclusive level: 110 at
            // 10 % is 100. The unit price is raised by it, from 1000 to 1100, so that price less
            // discount is still the base.
            const double indirim = Round2(f.CetasToplamIskonto() / (1 + oran / 100));
            s.BirimFiyat = Round2(s.Matrah + indirim);
            s.Indirimler << TUblIndirim{indirim, s.BirimFiyat, QStringLiteral("İskonto")};
        }
        if (s.Matrah > 0)
            b.Satirlar << s;
        if (f.HizmetBedeli() > 0)
            b.Satirlar << KurumSatiri(QStringLiteral("Hizmet Bedeli (%20)"), f.HizmetBedeli() - f.HizmetBedeliKdv(),
                                      f.HizmetBedeliKdv(), 20);
        // Unlike the fee, the price difference is VAT-exclusive, so its VAT comes on top and
        // nothing is subtracted.
        if (f.CetasToplamFiyatFarki() > 0)
            b.Satirlar << KurumSatiri(QStringLiteral("Fiyat Farkı "), f.CetasToplamFiyatFarki(), ffKdv, 10);
        b.Odenecek = f.ToplamTutar();
    } else {
        const double vergi = f.KDVTutar() + f.KDVTutar10() + f.KDVTutar18() + f.KDVTutar20();
        // OranlaraBol expects an amount including VAT, so with VAT-exclusive prices the VAT is
        // added first: 100 and VAT 10 go in as 110 and come out as base 100.
        const double tutar = f.NetTutar() - f.CetasToplamFiyatFarki() - f.HizmetBedeli() + (dahil ? 0 : vergi);
        OranlaraBol(b.Satirlar, adli({}, QStringLiteral("Reçete Bedeli")), tutar,
                    {{8, f.KDVTutar()}, {10, f.KDVTutar10()}, {18, f.KDVTutar18()}, {20, f.KDVTutar20()}});
        b.Odenecek = dahil ? f.NetTutar() : f.NetTutar() + vergi;
    }
    UblTaraflar::Muafiyet(b, p);
    // Declares the payable amount as given; a new line branch must therefore set Odenecek itself.
    b.OdenecekVerildi = true;
    return b;
}

// Empty for an invoice that is neither e-archive nor e-invoice; otherwise the template of its
// type.
QByteArray TResmiFaturaService::UblSablonu() const
{
    const TEBelgeTipi t = Buffered().EBelgeTipi();
    if (t != ebtEArsiv && t != ebtEFatura)
        return {};
    return UblTaraflar::Sablon(t == ebtEArsiv);
}

bool TResmiFaturaService::UblCreate(const QString &aPath, const QString &aFaturaNo, const TUblAliciDto *aAlici)
{
    // The record is complete before the writer is called, so an invoice that cannot be turned into
    // one raises with nothing written. The result is never false: failure comes as an exception.
    const TUblBelge b = UblBelgesi(aFaturaNo, aAlici);
    UblYazici::Yaz(b, aPath, UblSablonu());
    return true;
}

// Collects errors instead of stopping at the first: parties, optical settings, e-archive receiver,
// then the document built by UblBelgesi itself. Only an invoice of another document type ends
// early, as no document can be built for it.
TValidateUblDto TResmiFaturaService::ValidateUbl(std::optional<TUblAliciDto> *aAlici)
{
    const TResmiFatura &f = Buffered();
    const TEczaneParametreleri &e = EczaneParametreleri();
    const TProgramParametreleri &p = ProgramParametreleri();
    TValidateUblDto r;
    const TCariBase *cari = f.Cari();
    const bool ubl = f.EBelgeTipi() == ebtEArsiv || f.EBelgeTipi() == ebtEFatura;
    // The receiver is read once for the checks and the document; its
    // district and city come with it.
    std::optional<TUblAliciDto> alici;
    QString ilce, il;
    if (cari && ubl) {
        alici = GetEFaturaAliciDto();
        ilce = alici->CitySubdivisionName;
        il = alici->CityName;
    } else if (cari) {
        // No document will be built here, so only district and city are fetched, both in one call
        // and read back in the order asked. Without a card both stay empty.
        const QStringList yer = CariBaseService().ExecScalarDbFunctions(
            cari->Id(), {QStringLiteral("dbo.GetIlce({Id})"), QStringLiteral("dbo.GetIl({Id})")});
        ilce = yer.at(0);
        il = yer.at(1);
    }
    UblTaraflar::TarafKontrolleri(r, cari && UblTaraflar::KamuPostaKutusu(p, cari->EFaturaAlias()), p.IBAN, ilce, il, e);
    // The two settings that UblBelgesi writes as issuer code and name in an optical invoice's
    // references.
    if (f.FisTipi() == rftipKurum && f.KurumTipi() == rfktipSgkOptik) {
        if (Tools::IsEmpty(p.OptikTesisKodu))
            r.Hata(QStringLiteral("\"Optik Tesis Kodu\" girilmesi zorunludur Program Ayarları -> Optisyen Bilgileri "
                                  "bölümünden girebilirsiniz."));
        if (Tools::IsEmpty(p.OptikFirmaAdi))
            r.Hata(QStringLiteral("\"Optik Firma Adı\" girilmesi zorunludur Program Ayarları -> Optisyen Bilgileri "
                                  "bölümünden girebilirsiniz."));
    }
    // Covers an invoice without a card, whose receiver was not read above: it is read on first use
    // and kept, so later calls return the same record.
    const auto aliciDto = [&]() -> const TUblAliciDto & {
        if (!alici)
            alici = GetEFaturaAliciDto();
        return *alici;
    };
    if (p.EFaturaKullanimTipi == efktDigitalPlanet && f.EBelgeTipi() == ebtEArsiv) {
        UblTaraflar::EArsivAliciKontrolleri(r, aliciDto());
    }
    // What the document itself would be refused for (no lines, sums that do
    // not add up, the schema), in the same list. The number is not known yet:
    // a well-formed placeholder stands for it.
    if (f.EBelgeTipi() != ebtEArsiv && f.EBelgeTipi() != ebtEFatura) {
        r.Hata(QStringLiteral("Yalnızca e-fatura ve e-arşiv faturaları UBL belgesi olarak gönderilebilir."));
        // Returns before the call to UblBelgesi, which would raise for this type; the caller's
        // aAlici stays as it was.
        return r;
    }
    // Three letters, the year and nine digits make 16 characters, for example AAA2024000000001.
    // Nothing is reserved in the number register by this.
    TUblBelge b = UblBelgesi(QStringLiteral("AAA") + QString::number(f.Tarih().date().year()) + QStringLiteral("000000001"),
                             &aliciDto());
    UblTaraflar::BelgeKontrolleri(r, std::move(b));
    // The receiver is certain to be filled by now, since building the record asked for it. Passed
    // on to UblCreate, it makes the written document use the same receiver that was checked.
    if (aAlici)
        *aAlici = alici;
    return r;
}
