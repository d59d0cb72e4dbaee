/*
 * Turns the due amounts of invoices into cheque payments, in two ways. The plan class gathers the
 * due rows of several invoices, lets them be edited, spreads their total over dates around the
 * average due date and books the result as closed payments. The free function books chosen due
 * rows of the one loaded invoice as open payments. In both, the bookings and their matching
 * against the invoices share one transaction, so a failure leaves neither behind. Yukle has to run
 * before the rest of the plan, as it sets the card, the invoice ids and the base date.
 */
#include "invoice/VadeOdemeleri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/EvrakKapamaHareket.h"
#include "data/Fatura.h"
#include "data/FaturaVade.h"
#include "invoice/FaturaService.h"

#include <algorithm>
#include <map>

namespace {

// A closed or open cheque payment to the card, due on the row's date.
int cekOdemesi(TCKBHareketService &aService, TCariBase *aCari, const QDateTime &aVade, double aTutar, bool aKapali,
               const QString &aAciklama)
{
    TCKBHareketiDto d;
    d.Cari = aCari;
    d.FisTipi = ckbCekleOdeme;
    d.HareketTipi = TCKBHareket::HareketTipiOf(ckbCekleOdeme);
    d.Kapali = aKapali;
    d.BankaPosNo = -1;
    d.IslemTarihi = QDateTime::currentDateTime();
    d.VadeTarihi = aVade;
    d.Aciklama = aAciklama;
    d.Borc = aTutar;
    d.Fark = aTutar;
    // The service reports the ids it wrote through this list; value(0) gives 0 if it is empty.
    QList<int> ids;
    aService.AddUpdateCKBHareket(d, &ids);
    return ids.value(0);
}

} // namespace

TOrtalamaVadeOdemePlani::TOrtalamaVadeOdemePlani(TFaturaService &aFaturaService) : FFaturaService(aFaturaService) {}

TOrtalamaVadeOdemePlani::~TOrtalamaVadeOdemePlani() = default;

// Starts afresh on each call, dropping earlier rows and edits. Ids that find no invoice are left
// out, also from the average below. FCari ends up as the card of the last invoice found, the one
// OdemeleriAktar books the payments to.
void TOrtalamaVadeOdemePlani::Yukle(const QList<int> &aFaturaIdList)
{
    FVadeler.clear();
    FFaturaIdList.clear();
    FCari = nullptr;
    // Keyed by day, so amounts due on the same day merge into one row and the rows come out in
    // date order.
    std::map<QDate, double> gunler;
    qint64 tarihToplami = 0;
    for (int id : aFaturaIdList) {
        TFatura *f = FFaturaService.GetById(id);
        if (!f)
            continue;
        FFaturaIdList << id;
        FCari = f->Cari();
        tarihToplami += f->Tarih().toMSecsSinceEpoch();
        const QList<TFaturaVade *> vadeler = f->VadeHareketleri().Items();
        // An invoice without due rows counts with its whole total on its own date.
        if (vadeler.isEmpty())
            gunler[f->Tarih().date()] += f->Toplam();
        for (const TFaturaVade *v : vadeler)
            gunler[v->Tarih().date()] += v->Tutar();
    }
    // The base date is the plain mean of the invoice dates, not weighted by amount: 1 and 11 March
    // give 6 March. With no invoice found it is now, which also avoids dividing by zero.
    FBaslangicTarihi = FFaturaIdList.isEmpty()
                           ? QDateTime::currentDateTime()
                           : QDateTime::fromMSecsSinceEpoch(tarihToplami / FFaturaIdList.size());
    for (const auto &[gun, tutar] : gunler)
        FVadeler.push_back(std::make_unique<TFaturaVade>(QDateTime(gun, QTime(0, 0)), Tools::RoundDecimal(tutar, 2)));
}

void TOrtalamaVadeOdemePlani::VadeEkle(const QDateTime &aTarih, double aTutar)
{
    if (aTutar == 0)
        throw Exception(QStringLiteral("Tutar Sıfır Olamaz!"));
    // The comparison is by day, so a due date on the base date itself is accepted at any hour.
    if (aTarih.date() < FBaslangicTarihi.date())
        throw Exception(QStringLiteral("Vade Tarihi Baz Alınan Tarihden Küçük Olamaz!"));
    FVadeler.push_back(std::make_unique<TFaturaVade>(aTarih, Tools::RoundDecimal(aTutar, 2)));
}

// All checks come before the two setters, so a refused change leaves the row as it was.
void TOrtalamaVadeOdemePlani::VadeGuncelle(int aIndex, const QDateTime &aTarih, double aTutar)
{
    if (aIndex < 0 || aIndex >= int(FVadeler.size()))
        throw Exception(QStringLiteral("Vade bulunamadı!"));
    if (aTutar == 0)
        throw Exception(QStringLiteral("Tutar Sıfır Olamaz!"));
    if (aTarih.date() < FBaslangicTarihi.date())
        throw Exception(QStringLiteral("Vade Tarihi Baz Alınan Tarihden Küçük Olamaz!"));
    FVadeler[aIndex]->SetTarih(aTarih);
    FVadeler[aIndex]->SetTutar(Tools::RoundDecimal(aTutar, 2));
}

// An index out of range is ignored here, whereas VadeGuncelle throws for it.
void TOrtalamaVadeOdemePlani::VadeSil(int aIndex)
{
    if (aIndex >= 0 && aIndex < int(FVadeler.size()))
        FVadeler.erase(FVadeler.begin() + aIndex);
}

void TOrtalamaVadeOdemePlani::Ortalama(QDateTime &aOrtalamaVade, double &aToplam) const
{
    // The list merely borrows the rows for this call; FVadeler keeps owning them.
    QList<TFaturaVade *> liste;
    for (const auto &v : FVadeler)
        liste << v.get();
    TFaturaService::OrtalamaVadeHesapla(liste, aOrtalamaVade, aToplam, true);
}

// Splits the total into aOdemeAdedi shares, 30 days apart and centred on the average due date. The
// plan is empty for a count below 1, for no due rows and when no average date comes out.
std::vector<TOdemePlaniSatiri> TOrtalamaVadeOdemePlani::Plan(int aOdemeAdedi, bool aOncekiTarihIzinVer) const
{
    std::vector<TOdemePlaniSatiri> plan;
    if (aOdemeAdedi < 1 || FVadeler.empty())
        return plan;
    QDateTime a;
    double t = 0;
    Ortalama(a, t);
    if (Tools::IsNullDate(a))
        return plan;
    const QDate ortalama = a.date();
    const QDate ilk = FVadeler.front()->Tarih().date();
    QList<QDate> tarihler;
    // An odd count puts one payment on the average and the others in pairs around it: 3 gives -30,
    // 0 and +30 days. An even count has no middle one and starts 15 days to either side: 4 gives
    // -45, -15, +15 and +45. Either way the dates average out at the centre.
    if (aOdemeAdedi % 2) {
        tarihler << ortalama;
        for (int k = 1; k <= (aOdemeAdedi - 1) / 2; ++k)
            tarihler << ortalama.addDays(-30 * k) << ortalama.addDays(30 * k);
    } else {
        for (int k = 0; k <= (aOdemeAdedi - 2) / 2; ++k)
            tarihler << ortalama.addDays(-15 - 30 * k) << ortalama.addDays(15 + 30 * k);
    }
    // The dates were added in pairs from the centre outwards. They must be in order before the
    // shares are dealt out, since a skipped share is carried to the next later date.
    std::sort(tarihler.begin(), tarihler.end());
    const QList<double> paylar = Tools::EsitParcalar(t, aOdemeAdedi);
    double devreden = 0;
    for (int i = 0; i < tarihler.size(); ++i) {
        const double pay = paylar.at(i);
        // A date before the first due row gets no payment and its share moves on. With three
        // shares of 100 and the first date too early, the plan has 200 on the second date and 100
        // on the third.
        if (!aOncekiTarihIzinVer && tarihler.at(i) < ilk) {
            devreden = Tools::RoundDecimal(devreden + pay, 2);
            continue;
        }
        plan.push_back({QDateTime(tarihler.at(i), QTime(0, 0)), Tools::RoundDecimal(devreden + pay, 2)});
        devreden = 0;
    }
    // Shares carried past the last date stay with the last payment.
    if (devreden != 0 && !plan.empty())
        plan.back().Tutar = Tools::RoundDecimal(plan.back().Tutar + devreden, 2);
    return plan;
}

// Needs a Yukle that found an invoice, otherwise there is no card to pay. Returns the ids of the
// new payments in the order of the plan.
QList<int> TOrtalamaVadeOdemePlani::OdemeleriAktar(const std::vector<TOdemePlaniSatiri> &aSatirlar)
{
    if (!FCari)
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    kalmora::orm::ObjectManager &m = FFaturaService.ObjectManager();
    auto tx = m.GetConnection().BeginTransaction();
    QList<int> odemeler;
    try {
        TCKBHareketService hareketler(m);
        for (const TOdemePlaniSatiri &s : aSatirlar)
            odemeler << cekOdemesi(hareketler, FCari, s.Tarih, s.Tutar, true, QString());
        // Each invoice is matched against the full list of payments, so this runs after all of
        // them have been booked.
        for (int faturaId : std::as_const(FFaturaIdList))
            FFaturaService.EvrakKapama(faturaId, odemeler);
        tx->Commit();
    } catch (...) {
        // Undoes the payments already booked in this call, then passes the error on to the caller.
        tx->Rollback();
        throw;
    }
    return odemeler;
}

// Needs a loaded invoice that has been saved, with an id above 0. Returns the ids booked; rows
// already paid are described in aAtlananlar, which is added to and not cleared.
QList<int> VadeleriOdemeyeAktar(TFaturaService &aFaturaService, const std::vector<TFaturaVadeDto> &aSeciliVadeler,
                               QStringList &aAtlananlar)
{
    TFatura *fatura = aFaturaService.Entity();
    if (!fatura || fatura->Id() <= 0)
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    double secili = 0;
    for (const TFaturaVadeDto &v : aSeciliVadeler)
        secili += v.Tutar;
    // An empty selection sums to 0 and is refused here, before a transaction is opened.
    if (secili <= 0)
        throw Exception(QStringLiteral("Faturanın ödemelerine aktarmak istediğiniz vadeleri seçmelisiniz."));
    kalmora::orm::ObjectManager &m = aFaturaService.ObjectManager();
    auto tx = m.GetConnection().BeginTransaction();
    QList<int> odemeler;
    try {
        TCKBHareketService hareketler(m);
        QList<TCKBHareket *> yeni;
        for (const TFaturaVadeDto &v : aSeciliVadeler) {
            bool odenmis = false;
            // A row counts as paid when a cheque already matched to the invoice has exactly the
            // same amount and the same due day; the time of day is ignored.
            for (const TEvrakKapamaHareket *k : fatura->EvrakKapamaHareketleri().Items())
                if (const TCKBHareket *h = k->CKBHareket();
                    h && h->Tutar() == v.Tutar && h->VadeTarihi().date() == v.Tarih.date())
                    odenmis = true;
            if (odenmis) {
                aAtlananlar << v.Tarih.toString(Tools::ShortDateFormat())
                                   + QStringLiteral(" Tarihli Vade Ödemesi Daha Önceden Yapılmış.");
                continue;
            }
            // Booked as open, unlike the payments of a plan, with the invoice number in the
            // description.
            const int id = cekOdemesi(hareketler, fatura->Cari(), v.Tarih, v.Tutar, false,
                                      fatura->No() + QStringLiteral(" Nolu Faturanın Vade Ödemesi"));
            odemeler << id;
            yeni << hareketler.GetById(id);
        }
        // If every chosen row was already paid there is nothing to match; the empty transaction is
        // committed and an empty list returned.
        if (!yeni.isEmpty())
            aFaturaService.EvrakKapamaVadeGirisi(fatura->Id(), yeni);
        tx->Commit();
    } catch (...) {
        tx->Rollback();
        throw;
    }
    return odemeler;
}
