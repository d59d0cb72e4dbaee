// The issued-invoice list's printouts: the prescriptions of the focused
// institution invoice (calculated, or with a Cetas invoice's stored amounts)
// and the list itself.

#include "edoc/forms/FKesilenFaturalar.h"

#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/GrupBase.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "edoc/ResmiFaturaService.h"
#include "prescription/ReceteDokum.h"
#include "prescription/ReceteDokumVeriSetleri.h"
#include "prescription/ReceteService.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QLocale>

using TVeriSeti = TRaporVeriSetiYapici;
using ReceteDokumVeriSetleri::Degerler;
using ReceteDokumVeriSetleri::UstBilgiler;

namespace {

// What both printouts share: the header, one row per prescription (the
// amounts from aTutarlar), the period.
struct TDokum {
    // ReceteleriTopla leaves FaturaToplamTutari unset. The two callers set it afterwards from the
    // invoice's NetTutar, so the printed total is the stored one and not a sum of the rows.
    TRDOK_UstBilgilerDto Ust;
    TVeriSeti Liste{QStringLiteral("Reçete Listesi")};
    // Raised before a row is written, so it serves as the row number from 1, and at the end as the
    // divisor of the average.
    int Sayi = 0;
};

// The amounts that the two printouts obtain differently. The zero defaults matter: the Cetas
// callback sets only ReceteTutari and FiyatFarki, so its rows print 0 for IthIndirim and Muaf.
struct TReceteTutarlari {
    double ReceteTutari = 0, FiyatFarki = 0, IthIndirim = 0, Muaf = 0;
};

} // namespace

namespace {

// Walks the prescriptions once and builds header and rows together. aTutarlar runs exactly once
// per prescription, in list order. HesapliReceteDokumuYazdir depends on this, because its callback
// also collects the movements and VAT items; a second call would hand it the same prescription
// again. The list must hold no null pointers, while a missing patient, doctor, institution or
// country gives a blank field.
template <class TTutarlar>
TDokum ReceteleriTopla(TReceteService &aReceteService, const QList<TRecete *> &aReceteler, TTutarlar aTutarlar)
{
    TDokum d;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Without pharmacy parameters the three pharmacy fields of the header keep their defaults and
    // the printout still goes on.
    if (p) {
        d.Ust.EczaciAdiSoyadi = p->EczaciAdi + QLatin1Char(' ') + p->EczaciSoyadi;
        d.Ust.EczaneAdi = p->EczaneAdi;
        d.Ust.EczaneVergiDairesiNo = p->VerDairesi + QStringLiteral(" / ") + p->VerNosu;
    }
    const TKurum *kurum = nullptr;
    double brut = 0;
    // Both start invalid, which lets the first prescription set both ends of the period. The list
    // therefore needs no particular date order.
    QDateTime enErken, enGec;
    for (TRecete *r : aReceteler) {
        ++d.Sayi;
        brut += r->RecBrutToplam();
        if (!enErken.isValid() || r->AlisTarihi() < enErken)
            enErken = r->AlisTarihi();
        if (!enGec.isValid() || r->AlisTarihi() > enGec)
            enGec = r->AlisTarihi();
        // The first institution found is kept for the later rows and for the header, as the
        // prescriptions belong to one invoice. Rows before it, if their prescriptions have none,
        // get an empty name and a service fee of 0.
        if (!kurum)
            kurum = r->Kurum();
        const TReceteTutarlari t = aTutarlar(r);
        const THasta *h = r->Hasta();
        const TDoktor *dr = r->Doktor();
        const double hizmet = kurum ? kurum->HizmetBedeli() : 0;
        const int hizmetKdv = kurum ? kurum->HizmetBedeliKdv() : 0;
        const double ith = Tools::NorvikRound(t.IthIndirim, 2, ytNormal);
        // No is text, because an "H" is added when HkpHastadan holds: the third row then reads
        // "3H". FiyatFarkiKurumdan comes from the institution kept above, FFKurumdan from this
        // prescription's own. Kalan is the amount less the exempt part, so 120 with a Muaf of 20
        // leaves 100. The fields are written in one fixed order for all rows.
        d.Liste.Satir()("No", QString::number(d.Sayi) + (r->HkpHastadan() ? QStringLiteral("H") : QString()))(
            "HastaAdi", h ? h->Adi() : QString())("HastaSoyadi", h ? h->Soyadi() : QString())(
            "DoktorAdi", dr ? dr->Adi() : QString())("DoktorSoyadi", dr ? dr->Soyadi() : QString())(
            "KurumAdi", kurum ? kurum->Adi() : QString())("FiyatFarkiKurumdan", kurum && kurum->FFKurumdanAl())(
            "HizmetBedeliAlinsin", kurum && kurum->HizmetBedeliAlinsin())("HizmetBedeli", hizmet)(
            "HizmetBedeliKDVOrani", hizmetKdv)(
            "HizmetBedeliKDV", Tools::RoundDecimal(hizmet - Tools::SubtractPercent(hizmet, hizmetKdv), 2))(
            "ReceteId", r->Id())("TCKimlikNo", r->HastaTCNo())("ReceteTarihi", r->ReceteTarihi())(
            "Yakinlik", EnumCaption(r->TeslimYakinlik()))("FisTarihi", r->AlisTarihi())(
            "HastaTipi", EnumCaption(r->RecHastaTipi()))("IslemNo", r->IslemNo())("SicilNo", r->SicilNo())(
            "DefterNo", r->DefterNo())("DenemeRecetesi", Tools::DenemeRecetesi(r->HastaTCNo()))(
            "Ulke", r->Ulke() ? r->Ulke()->Aciklama() : QString())("Hkp", r->IlacKatPayiToplam())(
            "KDV8Tutar", r->RecKDV8())("KDV18Tutar", r->RecKDV18())("OdenecekTutar", r->OdenecekTutar())(
            "MuayeneUcreti", r->MuayeneKatilimElden() + r->RecKatilimElden())("EczIskontoToplam", r->EczIskontoToplam())(
            "SGKRecetesi", r->SgkRecetesi())("ITSBildirim", r->ItsBildirim())(
            "FFKurumdan", r->Kurum() && r->Kurum()->FFKurumdanAl())("ReceteTutari", t.ReceteTutari)(
            "FiyatFarki", t.FiyatFarki)("IthIndirim", ith)("Muaf", t.Muaf)("Kalan", t.ReceteTutari - t.Muaf)(
            "KrmReceteTutari", t.ReceteTutari);
    }
    if (kurum)
        d.Ust.Kurumu = kurum->Adi();
    const QLocale tr(QLocale::Turkish);
    // An empty list leaves both dates invalid, and QLocale turns an invalid date into empty text,
    // so the period is then just " - ".
    d.Ust.Donem = tr.toString(enErken.date(), QLocale::ShortFormat) + QStringLiteral(" - ")
        + tr.toString(enGec.date(), QLocale::ShortFormat);
    d.Ust.DonemBasTarih = enErken;
    d.Ust.DonemBitTarih = enGec;
    d.Ust.ReceteSayisi = d.Sayi;
    // The average is taken from the gross totals, not from the amounts that aTutarlar returned, so
    // in the calculated printout it need not match the rows. A gross of 1000 over 3 prescriptions
    // gives 333.33. The test on Sayi keeps an empty list from dividing by zero.
    d.Ust.OrtalamaReceteTutari = brut > 0 && d.Sayi > 0 ? Tools::NorvikRound(brut / d.Sayi, 2, ytNormal) : 0;
    (void)aReceteService;
    return d;
}

// Handed to Set by both printouts. The list is built on the first call and returned by reference
// afterwards.
const QStringList &ListeAlanlari()
{
    static const QStringList a{QStringLiteral("No"), QStringLiteral("HastaAdi"), QStringLiteral("ReceteTutari")};
    return a;
}

} // namespace

// The invoice's prescriptions in one statement, with what the rows read.
static QList<TRecete *> FaturaReceteleri(TReceteService &aReceteService, int aFaturaId)
{
    QList<TRecete *> receteler = aReceteService.GetReceteListByResmiFaturaId(aFaturaId);
    // Has to come before ReceteleriTopla walks the list, since the rows and the calculated amounts
    // read the related records of each prescription.
    RecDokumTools::HesapliReceteDokumOnYukle(aReceteService, receteler);
    return receteler;
}

// Prints the invoice with the amounts already stored on it: the rows take the prescription's own
// totals and the report variables take the invoice's Cetas totals. Nothing is recalculated through
// RecDokumTools::HesapliReceteDokum_AltBilgi, unlike in HesapliReceteDokumuYazdir.
void TFKesilenFaturalar::CetasReceteDokumuYazdir(const QString &aTasarimAdi)
{
    // A negative row means that no invoice has the focus, and nothing is printed.
    const int r = OdakSatir();
    if (r < 0)
        return;
    const int id = Alan(r, QStringLiteral("ID")).toInt();
    // Read again by ID instead of taken from the grid, so the totals below are the current ones.
    // An invoice that no longer exists ends the printout without a message.
    const TResmiFatura *f = FService->GetByIdRefreshed(id);
    if (!f)
        return;
    TDokum d = ReceteleriTopla(*FReceteService, FaturaReceteleri(*FReceteService, id), [](TRecete *aRecete) {
        TReceteTutarlari t;
        t.ReceteTutari = aRecete->RecBrutToplam();
        t.FiyatFarki = aRecete->FiyatFarkiToplam();
        return t;
    });
    d.Ust.FaturaToplamTutari = f->NetTutar();
    // This dataset gets no rows here, only its field names in Set below, so a design that refers
    // to the movements still finds it by name.
    TVeriSeti har(QStringLiteral("Reçete Hareketleri"));
    const QList<TRaporVeriSeti> setler{UstBilgiler(d.Ust), d.Liste.Set(ListeAlanlari()),
                                       har.Set({QStringLiteral("UrunAdi"), QStringLiteral("Miktar"), QStringLiteral("Tutar")})};
    // The keys are the variable names that a report design refers to. They hold Turkish letters
    // and spaces and must stay exactly as written, or the design loses the value.
    const QVariantMap degiskenler{{QStringLiteral("Kamu Ödenen"), f->CetasToplamKamuOdenen()},
                                  {QStringLiteral("İskonto Düşmüş"), f->CetasToplamIskontoDusmus()},
                                  {QStringLiteral("İskonto Kdv Düşmüş"), f->CetasToplamIskontoKdvDusmus()},
                                  {QStringLiteral("İskonto"), f->CetasToplamIskonto()},
                                  {QStringLiteral("Kdv"), f->CetasToplamKdv()},
                                  {QStringLiteral("Fiyat Farkı"), f->CetasToplamFiyatFarki()},
                                  {QStringLiteral("Net Tutar"), f->NetTutar()}};
    PencereAraclari::RaporOnizle(nullptr, setler,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TRecete.CetasHesapliReceteDokumu")},
                                  {QStringLiteral("RaporTasarimAdi"), aTasarimAdi},
                                  {QStringLiteral("WhatsappButtonVisible"), false},
                                  {QStringLiteral("RaporDegiskenleri"), degiskenler}});
}

// Prints the invoice with amounts worked out from the prescription movements. The callback given
// to ReceteleriTopla fills hareketler, kdvler and alt as a side effect, so the datasets made from
// them can only be built after that call has returned.
void TFKesilenFaturalar::HesapliReceteDokumuYazdir(const QString &aTasarimAdi)
{
    const int r = OdakSatir();
    if (r < 0)
        return;
    const int id = Alan(r, QStringLiteral("ID")).toInt();
    const TResmiFatura *f = FService->GetByIdRefreshed(id);
    if (!f)
        return;
    THRD_ReceteAltBilgiItemDto alt;
    std::vector<THRD_ReceteHareketItemDto> hareketler;
    std::vector<THRD_ReceteKDVItemDto> kdvler;
    TDokum d = ReceteleriTopla(*FReceteService, FaturaReceteleri(*FReceteService, id), [&](TRecete *aRecete) {
        // Remembers where this prescription's movements will begin, so the loop below does not run
        // again over those of earlier prescriptions. With 5 movements already collected and 3
        // added, it visits indexes 5 to 7.
        const size_t onceki = hareketler.size();
        RecDokumTools::HesapliReceteDokum_AltBilgi(*FReceteService, aRecete, hareketler, alt, &kdvler);
        TReceteTutarlari t;
        for (size_t i = onceki; i < hareketler.size(); ++i)
            if (hareketler[i].ReceteId == aRecete->Id()) {
                t.ReceteTutari += hareketler[i].Tutar;
                t.IthIndirim += hareketler[i].IthIndirim;
                t.FiyatFarki += hareketler[i].FiyatFarki;
            }
        // alt is shared by all the calls, so MuafTutar is read here, before the next prescription
        // is passed through it.
        t.Muaf = alt.MuafTutar;
        return t;
    });
    // The invoice's payable total, spelled out (the header carries it too).
    d.Ust.FaturaToplamTutari = f->NetTutar();
    // Worked out once from the invoice's net total and repeated in each group row, next to that
    // group's own OdenecekTutar.
    const QString yaziyla = Tools::NumberToWord(f->NetTutar(), 2, true);
    TVeriSeti altBilgi(QStringLiteral("Alt Bilgiler"));
    const std::pair<const char *, const THRD_ReceteAltBilgiItemDto::TGrup *> gruplar[] = {
        {"ÇALIŞAN", &alt.Calisan}, {"EMEKLİ", &alt.Emekli}, {"YATAN", &alt.Yatan},
        {"RAPORLU", &alt.Raporlu}, {"DİĞER", &alt.Diger}};
    for (const auto &[ad, g] : gruplar) {
        // A patient group without a positive total gets no row, so an invoice of retired patients
        // alone prints one line. If no group qualifies, the dataset has only the field names given
        // to Set.
        if (!(g->Toplam.ToplamTutar > 0))
            continue;
        altBilgi.Satir()("HastaTipi", QString::fromUtf8(ad));
        // The four blocks go into the same row, and the suffix tells their fields apart.
        Degerler(altBilgi, g->Toplam, "");
        Degerler(altBilgi, g->Ilac, "_Ilac");
        Degerler(altBilgi, g->OKP, "_OKP");
        Degerler(altBilgi, g->BKO, "_BKO");
        altBilgi("OdenecekTutar", g->Toplam.OdenecekTutar)("OdenecekTutar_Yaziyla", yaziyla);
    }
    TVeriSeti kdv(QStringLiteral("Alt KDV Bilgisi"));
    for (const THRD_ReceteKDVItemDto &k : kdvler)
        kdv.Satir()("KDVOrani", k.KDVOrani)("KDVTutar", k.KDVTutar);
    TVeriSeti har(QStringLiteral("Reçete Hareketleri"));
    for (const THRD_ReceteHareketItemDto &h : hareketler)
        har.Satir()("UrunAdi", h.UrunAdi)("Miktar", h.Miktar)("Fiyat", h.Fiyat)("KurumFiyati", h.KurumFiyati)(
            "Tutar", h.Tutar)("FiyatFarki", h.FiyatFarki)("IthIndirim", h.IthIndirim)("ReceteId", h.ReceteId)(
            "RecIslemNo", h.RecIslemNo);
    const QList<TRaporVeriSeti> setler{
        UstBilgiler(d.Ust), d.Liste.Set(ListeAlanlari()),
        altBilgi.Set({QStringLiteral("HastaTipi"), QStringLiteral("ToplamTutar"), QStringLiteral("OdenecekTutar"),
                      QStringLiteral("OdenecekTutar_Yaziyla")}),
        kdv.Set({QStringLiteral("KDVOrani"), QStringLiteral("KDVTutar")}),
        har.Set({QStringLiteral("UrunAdi"), QStringLiteral("Miktar"), QStringLiteral("Tutar")})};
    PencereAraclari::RaporOnizle(nullptr, setler,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TRecete.HesapliReceteDokumu")},
                                  {QStringLiteral("RaporTasarimAdi"), aTasarimAdi},
                                  {QStringLiteral("WhatsappButtonVisible"), false}});
}

// Prints the list as the grid holds it at the moment; the rows are not read again from the
// database. An inactive grid model gives a list without rows, and the report still opens.
void TFKesilenFaturalar::ListeYazdir()
{
    TVeriSeti liste(QStringLiteral("Rapor Hareketleri"));
    kalmora::ui::TGridModel *m = BrowseGridModel();
    for (int r = 0; m->Active() && r < m->rowCount(); ++r)
        liste.Satir()("Tarih", Alan(r, QStringLiteral("Tarih")).toDateTime())("SeriNo", Alan(r, QStringLiteral("SeriNo")).toString())(
            "No", Alan(r, QStringLiteral("No")).toInt())("NetTutar", Alan(r, QStringLiteral("NetTutar")).toDouble())(
            "ReceteSayisi", Alan(r, QStringLiteral("ReceteSayisi")).toInt())(
            "VadeTarihi", Alan(r, QStringLiteral("VadeTarihi")).toDateTime())(
            "OdemeDurum", Alan(r, QStringLiteral("OdemeDurum")).toString())(
            "DokumNo", Alan(r, QStringLiteral("DokumNo")).toString())("SgkDonem", Alan(r, QStringLiteral("SgkDonem")).toString());
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    TVeriSeti eczane(QStringLiteral("Eczane Parametreleri"));
    // One row is written even without pharmacy parameters, with empty texts, so the design always
    // finds the three fields.
    eczane.Satir()("EczaneAdi", p ? p->EczaneAdi : QString())("EczaciAdi", p ? p->EczaciAdi : QString())(
        "EczaciSoyadi", p ? p->EczaciSoyadi : QString());
    TVeriSeti program(QStringLiteral("Program Parametreleri"));
    program.Satir()("EFaturaKullanimTipi", int(Service().ProgramParametreleri().EFaturaKullanimTipi));
    const QList<TRaporVeriSeti> setler{
        liste.Set({QStringLiteral("Tarih"), QStringLiteral("No"), QStringLiteral("NetTutar")}), eczane.Set(), program.Set()};
    // The title carries the text chosen in the institution box, in the form "[ name ] Kesilen
    // Fatura Listesi". Unlike the prescription printouts, no design name comes from the caller:
    // "Varsayılan" is passed together with AskForTasarimAdi.
    PencereAraclari::RaporOnizle(
        nullptr, setler,
        {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFKesilenFaturalar")},
         {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
         {QStringLiteral("RaporBaslik"),
          QStringLiteral("[ ") + sbeKurumKartID->CurrentItemText() + QStringLiteral(" ] Kesilen Fatura Listesi")},
         {QStringLiteral("AskForTasarimAdi"), true}});
}
