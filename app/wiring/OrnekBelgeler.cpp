/*
 * Writes one sample day of a pharmacy through the document services, one function per kind of
 * document. Register() hands these functions to TDBFeeder, which passes an ObjectManager to them.
 * Each function first looks its cards up afresh through TKartlar, so the sections share nothing in
 * memory, only the database and the fixed pack numbers. The purchases in faturalar() bring in the
 * packs that the swap, the prescriptions, the owed drug and the count name later, so that section
 * has to run before them. A missing card ends a section with an exception before it has written a
 * document.
 */
#include "app/wiring/OrnekBelgeler.h"

#include "common/ApplicationExceptions.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/Doktor.h"
#include "data/Fatura.h"
#include "data/Hasta.h"
#include "data/HastaRepository.h"
#include "data/KurumRepository.h"
#include "data/StokRepository.h"
#include "data/CariRepository.h"
#include "data/DoktorRepository.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaDto.h"
#include "data/ServiceBase.h"
#include "data/Stok.h"
#include "db/DBFeeder.h"
#include "edoc/ResmiFaturaService.h"
#include "invoice/FaturaService.h"
#include "prescription/BorcIlacService.h"
#include "prescription/ReceteService.h"
#include "retail/SatisIadeService.h"
#include "stock/StokSayimService.h"
#include "stock/TakasService.h"
#include "stock/TempSiparisService.h"

#include <memory>

using kalmora::orm::ObjectManager;
using kalmora::orm::Prop;

namespace OrnekBelgeler {
namespace {

// The sample cards the documents are written on (made by the card sections).
struct TKartlar {
    // Plain pointers to entities read through the ObjectManager given to the constructor; this
    // struct frees none of them, and they must not be used after that manager is gone.
    TCari *Depo = nullptr;
    TCari *Eczane = nullptr;
    TCariSube *Sube = nullptr;
    TCari *Perakende = nullptr;
    THasta *Hasta = nullptr;
    THasta *Hasta2 = nullptr;
    TKurum *Sgk = nullptr;
    TDoktor *Doktor = nullptr;
    // Indexes 0 to 2 are traded in packs with serial numbers, index 3 by quantity alone. The index
    // also goes into the serial numbers, see seri().
    TStok *Urun[4] = {};
    std::shared_ptr<const TProgramParametreleri> Program;
    // The pharmacy's parameters, not an account: the underscore keeps the name apart from Eczane
    // above.
    std::shared_ptr<const TEczaneParametreleri> Eczane_;

    // Looks every card up by a fixed key and throws when one is missing, so a constructed TKartlar
    // has no null card and the sections use the pointers unchecked. The services are locals that
    // end here; the entities stay in use afterwards.
    explicit TKartlar(ObjectManager &m)
    {
        TServiceBase<TCari, TCariRepository> cariler(m);
        const auto cari = [&](const QString &aUnvan) {
            // Take(1) limits the answer to one row, so a second account with the same title does
            // not get in the way of UniqueResult().
            TCari *c = cariler.GetAll().Where(Prop(QStringLiteral("HesapUnvani")) == aUnvan).Take(1).UniqueResult();
            if (!c)
                throw Exception(QStringLiteral("Örnek cari bulunamadı: %1").arg(aUnvan));
            return c;
        };
        Depo = cari(QStringLiteral("Örnek Ecza Deposu"));
        Eczane = cari(QStringLiteral("Örnek Eczanesi"));
        // By its code: the retail window may have made it before, under the
        // same code, and a user may have renamed it since.
        Perakende = cariler.GetAll().Where(Prop(QStringLiteral("Kod")) == QStringLiteral("Perakende")).Take(1).UniqueResult();
        if (!Perakende)
            throw Exception(QStringLiteral("Örnek cari bulunamadı: %1").arg(QStringLiteral("Perakende Carisi")));
        TServiceBase<TCariSube, TCariSubeRepository> subeler(m);
        // The branch is searched under the Id of Eczane, so that account has to be found first.
        // The purchase that sets both then has a branch belonging to its own account.
        Sube = subeler.GetAll()
                   .Where(Prop(QStringLiteral("Cari")) == Eczane->Id() && Prop(QStringLiteral("Adi")) == QStringLiteral("Şube 1"))
                   .Take(1)
                   .UniqueResult();
        TServiceBase<THasta, THastaRepository> hastalar(m);
        const auto hasta = [&](const QString &aTc) {
            THasta *h = hastalar.GetAll().Where(Prop(QStringLiteral("TcKimlikNo")) == aTc).Take(1).UniqueResult();
            if (!h)
                throw Exception(QStringLiteral("Örnek hasta bulunamadı: %1").arg(aTc));
            return h;
        };
        Hasta = hasta(QStringLiteral("12345678950"));
        Hasta2 = hasta(QStringLiteral("23456789138"));
        TServiceBase<TKurum, TKurumRepository> kurumlar(m);
        Sgk = kurumlar.GetAll().Where(Prop(QStringLiteral("Kod")) == QStringLiteral("SGK")).Take(1).UniqueResult();
        TServiceBase<TDoktor, TDoktorRepository> doktorlar(m);
        // Whichever doctor has the lowest Id will do; the ordering makes a repeated run pick the
        // same one.
        Doktor = doktorlar.GetAll().OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
        TServiceBase<TStok, TStokRepository> stoklar(m);
        const QString barkodlar[4] = {QStringLiteral("8690000000012"), QStringLiteral("8690000000029"),
                                      QStringLiteral("8690000000036"), QStringLiteral("8690000000043")};
        for (int i = 0; i < 4; ++i) {
            Urun[i] = stoklar.GetAll().Where(Prop(QStringLiteral("Barkod1")) == barkodlar[i]).Take(1).UniqueResult();
            if (!Urun[i])
                throw Exception(QStringLiteral("Örnek ürün bulunamadı: %1").arg(barkodlar[i]));
        }
        // These three lookups do not throw on their own, unlike the lambdas and the product loop,
        // so they are tested together here.
        if (!Sgk || !Doktor || !Sube)
            throw Exception(QStringLiteral("Örnek kartlar eksik."));
        Program = TProgramParametreleriService(m).LoadParametre();
        Eczane_ = TEczaneParametreleriService(m).LoadParametre();
    }

    // A template because the services that take both parameter sets are of different classes. The
    // sections call it straight after making the service, before New() or LoadByHasta().
    template <typename S>
    void Parametreler(S &s) const
    {
        s.SetProgramParametreleri(Program);
        s.SetEczaneParametreleri(Eczane_);
    }
};

// Every document of the sample is dated today, in the order a day's work
// goes: purchases first, then the sales of what came in. aSira runs from 300
// (the first) down to 0; today's lists show them all whenever it runs.
QDateTime saat(int aSira)
{
    // The clock is read once, so the date and the elapsed time belong to the same moment even
    // around midnight. Another call reads it again: two calls with the same aSira can differ
    // slightly, which is why the invoice lines take f->Tarih() instead.
    const QDateTime simdi = QDateTime::currentDateTime();
    const QDateTime gunBasi(simdi.date(), QTime(0, 0));
    // Spreads the numbers over the part of today that has passed. At 12:00, aSira 150 gives
    // 151/302 of twelve hours, so 06:00; 300 gives 1/302, about 00:02; 0 gives 301/302, about
    // 11:57. The result is never in the future, and a higher aSira is never later than a lower
    // one.
    return gunBasi.addMSecs(gunBasi.msecsTo(simdi) * (301 - aSira) / 302);
}

// The expiry date common to the sample's packs: the first day of the current month, two years on.
const QDateTime &miad()
{
    // Adding 1 minus the day of the month goes back to the first: on the 17th that is -16 days.
    // The invalid QTime() makes QDateTime use midnight. Being static, the value is worked out
    // once, so a run across midnight at a month's end still gives its packs one date.
    static const QDateTime d(QDate::currentDate().addYears(2).addDays(1 - QDate::currentDate().addYears(2).day()), QTime());
    return d;
}

// One lot for the sample's packs; a later section has to repeat lot, expiry and serial number to
// name a pack that was bought.
const QString kLot = QStringLiteral("LT2601");

// Builds a pack's serial number from the product's index and a running number: seri(0, 3) is
// "SN1000003", the product counted from 1 and the number padded to six digits. The product part
// keeps pack 3 of one product apart from pack 3 of another.
QString seri(int aUrun, int aNo)
{
    return QStringLiteral("SN%1%2").arg(aUrun + 1).arg(aNo, 6, 10, QLatin1Char('0'));
}

// Fills the fields a stock line has in common for purchases, sales, returns, swaps and
// prescriptions. The caller picks the direction: shrtGiris brings goods in, shrtCikis takes them
// out. The VAT rate is 10 unless given; the lines of product 3 pass 20.
TStokHareketiDto satir(TStokFisTipi aTip, TStokHareketTipi aYon, const TStok *aUrun, double aMiktar, double aFiyat,
                       const QDateTime &aTarih, double aKdv = 10)
{
    TStokHareketiDto h;
    h.FisTipi = aTip;
    h.HareketTipi = aYon;
    h.StokId = aUrun->Id();
    h.StokTipi = aUrun->StokTipi();
    h.Miktar = aMiktar;
    h.BrutFiyat = aFiyat;
    // Only purchase lines carry the pharmacist's margin of 25; the other document types get 0.
    h.EczaciKari = aTip == sftAlisFaturasi ? 25 : 0;
    h.KdvOrani = aKdv;
    h.IslemTarihi = aTarih;
    return h;
}

// A line with one pack per serial number given.
template <typename S>
void seriliSatir(S &s, TStokHareketiDto aSatir, const TStok *aUrun, const QList<int> &aSeriler, int aUrunNo)
{
    // The line goes in before its packs, since they are tied to it by TransientId(), which serves
    // while the line is still unsaved. Nothing here compares aSatir.Miktar with the number of
    // serials: the caller keeps them equal, as in 6 with {1, 2, 3, 4, 5, 6}.
    TStokHareket *h = s.AddUpdateStokHareketi(aSatir, {}, {}, {}, {}, false, 0, false);
    for (int no : aSeriler)
        s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), aSatir.HareketTipi, aUrun->Barkod1(), seri(aUrunNo, no),
                                    kLot, miad(), false, QString(), 0, 0, true, QString(), false);
}

// Records a cheque payment on the debit side of the account, due 30 days after its date, and
// returns the stored movement so that its Id can be used to close an invoice.
TCKBHareket *cekleOdeme(ObjectManager &m, TCariBase *aCari, double aTutar, const QDateTime &aTarih)
{
    TCKBHareketService s(m);
    TCKBHareketiDto dto;
    dto.Cari = aCari;
    dto.FisTipi = ckbCekleOdeme;
    dto.HareketTipi = ckbhBorc;
    dto.IslemTarihi = aTarih;
    dto.VadeTarihi = aTarih.addDays(30);
    dto.Borc = aTutar;
    dto.Aciklama = QStringLiteral("Örnek çek ödemesi");
    QList<int> ids;
    s.AddUpdateCKBHareket(dto, &ids);
    // The service reports the Ids it wrote through the list; value(0) gives 0 instead of failing
    // when the list is empty.
    return m.Find<TCKBHareket>(ids.value(0));
}

// Two cheque payments; three purchases (one paid in cash and closed against
// the cheques, one of two lines, one from a pharmacy branch with its packs);
// two retail sales (cash; half cash, half card with a pack) and a return.
void faturalar(ObjectManager &m)
{
    const TKartlar k(m);
    // The cheques come first because the first invoice below is closed against them. Their amounts
    // fit it: 20 x 25 is 500, with 20 percent on top 600, the same as 50 in cash plus 250 and 300.
    const TCKBHareket *cek1 = cekleOdeme(m, k.Depo, 250, saat(300));
    const TCKBHareket *cek2 = cekleOdeme(m, k.Depo, 300, saat(295));

    {
        // A service holds one document, so each document gets its own in its own block; the
        // ObjectManager is shared.
        TFaturaService s(m);
        k.Parametreler(s);
        s.New(sftAlisFaturasi, true);
        TFatura *f = s.Entity();
        f->SetCari(k.Depo);
        f->SetTarih(saat(290));
        TStokHareketiDto h = satir(sftAlisFaturasi, shrtGiris, k.Urun[3], 20, 25, f->Tarih(), 20);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.AddUpdateNakitOdeme(50);
        s.Save();
        // The closing names the invoice and the cheques by Id, so it stands after Save().
        s.EvrakKapama(f->Id(), QList<int>{cek1->Id(), cek2->Id()});
    }
    {
        TFaturaService s(m);
        k.Parametreler(s);
        s.New(sftAlisFaturasi, true);
        TFatura *f = s.Entity();
        f->SetCari(k.Depo);
        f->SetTarih(saat(280));
        for (int i : {0, 1}) {
            // The price follows the index: 40 for product 0, 50 for product 1. These packless
            // lines add quantity only; the serial numbers come with the next purchase.
            TStokHareketiDto h = satir(sftAlisFaturasi, shrtGiris, k.Urun[i], 5, 40 + 10 * i, f->Tarih());
            s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        }
        s.OtomatikVadelendir(f->Tarih().addDays(30), 2);
        s.Save();
    }
    {
        TFaturaService s(m);
        k.Parametreler(s);
        s.New(sftAlisFaturasi, true);
        TFatura *f = s.Entity();
        f->SetCari(k.Eczane);
        f->SetSube(k.Sube);
        f->SetTarih(saat(270));
        // The packs the rest of the day draws on. Of product 0, number 1 goes to the retail sale,
        // 2 to a prescription, 3 to the owed drug, and 4 to 6 are counted. Of product 1, numbers 1
        // and 2 go to prescriptions and 3 to the swap; of product 2, number 1 to a prescription
        // and 2 to the swap. Using a number twice would give out the same pack twice.
        seriliSatir(s, satir(sftAlisFaturasi, shrtGiris, k.Urun[0], 6, 40, f->Tarih()), k.Urun[0], {1, 2, 3, 4, 5, 6}, 0);
        seriliSatir(s, satir(sftAlisFaturasi, shrtGiris, k.Urun[1], 6, 50, f->Tarih()), k.Urun[1], {1, 2, 3, 4, 5, 6}, 1);
        seriliSatir(s, satir(sftAlisFaturasi, shrtGiris, k.Urun[2], 4, 120, f->Tarih()), k.Urun[2], {1, 2, 3, 4}, 2);
        s.Save();
    }
    {
        TFaturaService s(m);
        k.Parametreler(s);
        s.New(sftPerakendeSatis, true);
        TFatura *f = s.Entity();
        f->SetCari(k.Perakende);
        f->SetTarih(saat(200));
        TStokHareketiDto h = satir(sftPerakendeSatis, shrtCikis, k.Urun[3], 2, 35, f->Tarih(), 20);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // The full price of the line, 2 x 35; a change of quantity or price has to be repeated
        // here.
        s.AddUpdateNakitTahsilat(70, true);
        s.Save();
    }
    {
        TFaturaService s(m);
        k.Parametreler(s);
        s.New(sftPerakendeSatis, true);
        TFatura *f = s.Entity();
        f->SetCari(k.Hasta2);
        f->SetTarih(saat(190));
        seriliSatir(s, satir(sftPerakendeSatis, shrtCikis, k.Urun[0], 1, 60, f->Tarih()), k.Urun[0], {1}, 0);
        // Cash and card halves add up to the line's 60.
        s.AddUpdateNakitTahsilat(30, true);
        s.AddUpdateKrediKartiylaTahsilat(30, 0, 0, 0, true);
        s.Save();
    }
    {
        TSatisIadeService s(m);
        k.Parametreler(s);
        s.New();
        s.Entity()->SetCari(k.Perakende);
        s.Entity()->SetTarih(saat(180));
        // One of the two pieces sold above comes back at the same price and VAT rate, so the
        // direction is inward although the document belongs to sales.
        TStokHareketiDto h = satir(sftSatisIade, shrtGiris, k.Urun[3], 1, 35, s.Entity()->Tarih(), 20);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.Save();
    }
}

// An invoice to the social-security institution in series "A" and one to a person.
void resmiFaturalar(ObjectManager &m)
{
    const TKartlar k(m);
    {
        TResmiFaturaService s(m);
        s.New(rftipKurum, rfktipSgk);
        // The institution here and the patient below are of different card classes; looking them
        // up by Id through the service gives both as the common account type that SetCari() gets.
        s.Entity()->SetCari(s.FindCariBaseByID(k.Sgk->Id()));
        s.Entity()->SetSeriNo(QStringLiteral("A"));
        s.Entity()->SetTarih(saat(100));
        TResmiFaturaHareketDto h({}, QStringLiteral("Reçete Bedeli"), 1, 10, 1000, 0, 1000, {});
        s.AddUpdateFaturaHareketi(h);
        s.Save();
    }
    {
        TResmiFaturaService s(m);
        s.New(rftipSahis, rfktipHepsi);
        s.Entity()->SetCari(s.FindCariBaseByID(k.Hasta->Id()));
        s.Entity()->SetTarih(saat(95));
        TResmiFaturaHareketDto h({}, QStringLiteral("Muayene Ücreti"), 1, 20, 250, 0, 250, {});
        s.AddUpdateFaturaHareketi(h);
        s.Save();
    }
}

// An open swap with the pharmacy: two lines in, two out, each with its packs.
void takaslar(ObjectManager &m)
{
    const TKartlar k(m);
    TTakasService s(m);
    k.Parametreler(s);
    s.New(ttAcik);
    s.Entity()->SetCari(k.Eczane);
    s.Entity()->SetTarih(saat(170));
    // The incoming packs carry number 20, outside the ranges bought (1 to 6 and 1 to 4), so they
    // are new to the stock. The outgoing ones are bought packs that no other section uses. Both
    // directions come to 50 + 120 = 170, so the swap is even in value.
    seriliSatir(s, satir(sftTakas, shrtGiris, k.Urun[1], 1, 50, saat(170)), k.Urun[1], {20}, 1);
    seriliSatir(s, satir(sftTakas, shrtGiris, k.Urun[2], 1, 120, saat(170)), k.Urun[2], {20}, 2);
    seriliSatir(s, satir(sftTakas, shrtCikis, k.Urun[1], 1, 50, saat(170)), k.Urun[1], {3}, 1);
    seriliSatir(s, satir(sftTakas, shrtCikis, k.Urun[2], 1, 120, saat(170)), k.Urun[2], {2}, 2);
    s.Save();
}

// Two prescriptions of the first patient at the institution, each of two
// packed lines; the second one's share is collected in cash.
void receteler(ObjectManager &m)
{
    const TKartlar k(m);
    struct TSatir {
        int Urun, Seri;
    };
    // Pairs of product index and pack number, one inner list per prescription: {0, 2} is pack 2 of
    // product 0. The packs must be among those bought and not yet given out.
    const QList<QList<TSatir>> receteler = {{{0, 2}, {1, 1}}, {{1, 2}, {2, 1}}};
    // Not minutes, despite the name, but the position handed to saat(). It falls by 10 per
    // prescription, so the second one is dated later than the first.
    int dakika = 160;
    for (qsizetype r = 0; r < receteler.size(); ++r, dakika -= 10) {
        TReceteService s(m);
        k.Parametreler(s);
        s.New(sftReceteliSatis, true);
        TRecete *recete = s.Entity();
        recete->SetHasta(k.Hasta);
        recete->SetHastaTCNo(k.Hasta->TcKimlikNo());
        recete->SetKurum(k.Sgk);
        recete->SetDoktor(k.Doktor);
        recete->SetAlisTarihi(saat(dakika));
        recete->SetReceteTarihi(saat(dakika));
        recete->SetTarih(saat(dakika));
        for (const TSatir &l : receteler.at(r))
            seriliSatir(s, satir(sftReceteliSatis, shrtCikis, k.Urun[l.Urun], 1, 40 + 10 * l.Urun, saat(dakika)),
                        k.Urun[l.Urun], {l.Seri}, l.Urun);
        s.Save();
        // The patient's share is read from the entity after the first Save(), and the collection
        // then needs a Save() of its own. With a share of 0 no collection is written.
        if (r == 1 && s.Entity()->IlacKatPayiToplam() > 0) {
            s.AddUpdateNakitTahsilat(s.Entity()->IlacKatPayiToplam(), true);
            s.Save();
        }
    }
}

// One owed-drug document of the second patient with one pack.
void borcIlaclar(ObjectManager &m)
{
    const TKartlar k(m);
    TBorcIlacService s(m);
    k.Parametreler(s);
    // There is no New() or Save() in this section: the service is opened on the patient, and
    // SatirKaydet() below stores the line.
    s.LoadByHasta(k.Hasta2->Id());
    TBorcIlacSatiri satir;
    satir.StokId = k.Urun[0]->Id();
    satir.Miktar = 1;
    satir.BrutFiyat = 60;
    satir.IslemTarihi = saat(120);
    satir.SeriBarkod = k.Urun[0]->Barkod1();
    satir.SeriNo = seri(0, 3);
    satir.PartiNo = kLot;
    satir.MiadTarihi = miad();
    // An empty result is taken as a line that was not stored and ends the section with an
    // exception.
    if (s.SatirKaydet(satir).isEmpty())
        throw Exception(QStringLiteral("Örnek borç ilaç satırı kaydedilemedi."));
}

// One order-preparation row; then a count of the supply by quantity and
// price and of the first drug by its three packs left on the shelf.
void siparisVeSayim(ObjectManager &m)
{
    const TKartlar k(m);
    {
        TTempSiparisService s(m);
        s.AddSiparis(k.Urun[2], 5, 5, 0, 0);
    }
    TStokSayimService s(m);
    {
        TStokSayimDto dto;
        dto.StokId = k.Urun[3]->Id();
        // The counted quantity is set to the balance the service reports, so the difference is 0
        // and the count confirms the stock. This sample's own movements of the product are 20 in,
        // 2 out and 1 back, a net 19.
        dto.Miktar = s.GetStokBakiye(dto.StokId);
        dto.Fiyat = s.GetStokFiyat(dto.StokId);
        dto.SayimMiktar = dto.Miktar;
        dto.FarkMiktar = 0;
        s.AddUpdateStokSayim(dto, false, QString(), QString(), QString(), QDateTime());
        s.Save();
    }
    // Of the six packs bought, 1 to 3 have gone to the sale, the prescription and the owed drug.
    // These rows name a pack by barcode, serial number, lot and expiry, and leave quantity and
    // price unset.
    for (int no : {4, 5, 6}) {
        TStokSayimDto dto;
        dto.StokId = k.Urun[0]->Id();
        s.AddUpdateStokSayim(dto, false, k.Urun[0]->Barkod1(), seri(0, no), kLot, miad());
        s.Save();
    }
}

} // namespace

// The caller has to keep the returned registrations for as long as the sections are to stay
// installed; TWiring adds them to its own. The invoices are listed first because later sections
// use the packs they bring in.
THookRegistrations Register()
{
    THookRegistrations r;
    r << TDBFeeder::SetSampleDocumentSection(QStringLiteral("invoices"), &faturalar);
    r << TDBFeeder::SetSampleDocumentSection(QStringLiteral("officialInvoices"), &resmiFaturalar);
    r << TDBFeeder::SetSampleDocumentSection(QStringLiteral("swaps"), &takaslar);
    r << TDBFeeder::SetSampleDocumentSection(QStringLiteral("prescriptions"), &receteler);
    r << TDBFeeder::SetSampleDocumentSection(QStringLiteral("owedDrugs"), &borcIlaclar);
    r << TDBFeeder::SetSampleDocumentSection(QStringLiteral("orderPreparation"), &siparisVeSayim);
    return r;
}

} // namespace OrnekBelgeler
