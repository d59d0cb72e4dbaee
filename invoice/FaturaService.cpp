/*
 * Keeps one open invoice in FEntity and computes, posts, numbers, saves, notifies and imports it.
 * A save goes through Postala, which recomputes the totals with FisiHesapla and renews the ledger
 * movements, then through the base save, where KayitOncesiKontrol draws an e-document number if a
 * series was set. FEBelgeSeriNo and FCekilenNumara carry the series and the drawn number across
 * that save. An e-invoice import starts in FaturaAktar, which runs a second instance of the
 * service on its own manager in one transaction and hands a TAktarim from step to step.
 * FaturaAktar reports a failure by returning 0 with the reason in FSonHata, while the editing
 * methods throw.
 */
#include "invoice/FaturaService.h"

#include <QScopeGuard>

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/EBelgeNumaraKaydi.h"
#include "data/EFatura.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaService.h"
#include "data/EczaneParametreleri.h"
#include "data/EvrakKapamaHareket.h"
#include "data/Fatura.h"
#include "data/FaturaOwnerIade.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "invoice/CariBaseService.h"
#include "invoice/CariService.h"
#include "invoice/UblAlici.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokSorgu.h"
#include "stock/StokService.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>

using kalmora::orm::Prop;

namespace {

// Tells a real date from the two ways a date can be absent: an invalid QDateTime and the null date
// marker. Filters and expiry checks ask here first, so that neither form reaches a comparison.
bool faturaTarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && !Tools::IsNullDate(aTarih);
}

// Midnight at the start of the day. The day filters use it as an inclusive lower bound and, with
// one day added, as an exclusive upper bound, so a document at 23:59 still falls into its day.
QDateTime gunBasi(const QDateTime &aTarih)
{
    return QDateTime(aTarih.date(), QTime(0, 0));
}

// One day in milliseconds, to turn time differences into fractional day numbers and back in
// OrtalamaVadeHesapla.
constexpr qint64 kGunMs = 24LL * 60 * 60 * 1000;

} // namespace

// Keep the settings made here in step with those of the constructor below: neither constructor
// calls the other.
TFaturaService::TFaturaService() : Base(true)
{
    // A number clash is reported, not resolved with the next number.
    IncrementFisNoIfExist = false;
    // A retail sale may have no counterparty.
    SetSkipSaveValidate([this](const QString &aStep) {
        return Entity() && Entity()->FisTipi() == sftPerakendeSatis && aStep == QLatin1String("Cari");
    });
}

// Works on a manager the caller owns. The import uses this form to keep what it makes inside its
// own manager and transaction.
TFaturaService::TFaturaService(kalmora::orm::ObjectManager &aManager) : Base(aManager)
{
    IncrementFisNoIfExist = false;
    SetSkipSaveValidate([this](const QString &aStep) {
        return Entity() && Entity()->FisTipi() == sftPerakendeSatis && aStep == QLatin1String("Cari");
    });
}

TFaturaService::~TFaturaService() = default;


// --- life cycle -------------------------------------------------------------------

void TFaturaService::New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi)
{
    // The base call comes first because it opens the new document that the UUID is then written
    // to. The series is cleared so that one chosen for an earlier document cannot draw a number
    // for this one.
    Base::New(aFisTipi, aGetKayitNumarasi);
    FEBelgeSeriNo.clear();
    FEntity->SetEBelgeUUID(Tools::GenerateUUID());
}

// Refuses a document without a counterparty before anything is computed. Save(TFatura *) makes no
// such test of its own.
void TFaturaService::Save()
{
    if (!FEntity || !FEntity->Cari())
        throw Exception(QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
    Save(FEntity);
}

// The account that owes or receives the money: a retail sale to a patient with a family head is
// booked to the head, any other document to its own counterparty. Postala and the payment methods
// below both ask here, so the sale and its payments land on the same account. Null when no
// document is open or it has no counterparty.
TCariBase *TFaturaService::OdemeCarisi()
{
    TFatura *fis = FEntity;
    if (!fis)
        return nullptr;
    if (fis->FisTipi() == sftPerakendeSatis)
        if (auto *hasta = dynamic_cast<THasta *>(fis->Cari()); hasta && hasta->AileReisi())
            return hasta->AileReisi();
    return fis->Cari();
}

// The average due date, weighted by amount when TutarKullanilsin is set, else the plain mean of
// the dates. Dates become day numbers counted from the first of the earliest row's month. Example:
// 100 due 10 January and 300 due 9 February are days 10 and 40; (10 * 100 + 40 * 300) / 400 =
// 32.5, which is 1 February at noon. Unweighted it is (10 + 40) / 2 = 25, so 25 January.
void TFaturaService::OrtalamaVadeHesapla(const QList<TFaturaVade *> &aFaturaVadeList, QDateTime &OrtalamaVade,
                                         double &ToplamTutar, bool TutarKullanilsin)
{
    OrtalamaVade = kalmora::orm::EmptyDateTime();
    ToplamTutar = 0;
    if (aFaturaVadeList.isEmpty())
        return;
    // The earliest row is the base; ties keep the earlier row.
    const TFaturaVade *e = aFaturaVadeList.first();
    // Stays invalid until the first row has set it, so the first row needs no case of its own.
    QDateTime m;
    for (const TFaturaVade *r : aFaturaVadeList) {
        if (!m.isValid())
            m = r->Tarih();
        else if (r->Tarih() < m) {
            m = r->Tarih();
            e = r;
        }
    }
    // Day 1 is the first of the month itself. That is why 1 is added when a date becomes a day
    // number and taken off again when the mean is turned back into a date.
    const QDateTime b(QDate(e->Tarih().date().year(), e->Tarih().date().month(), 1), QTime(0, 0));
    double s = 0;
    double toplam = 0;
    for (const TFaturaVade *r : aFaturaVadeList) {
        // Day numbers count on past the end of the base month; a time of day
        // is a fraction, except on the base row.
        const double d = r == e ? double(e->Tarih().date().day())
                                : double(b.msecsTo(r->Tarih())) / double(kGunMs) + 1.0;
        s += TutarKullanilsin ? d * r->Tutar() : d;
        toplam += r->Tutar();
    }
    if (TutarKullanilsin) {
        // Without a positive total there is no weight to divide by. The outputs keep their
        // starting values: an empty date and a total of 0, whatever the rows add up to.
        if (toplam <= 0)
            return;
        OrtalamaVade = b.addMSecs(qint64(std::llround((s / toplam - 1.0) * double(kGunMs))));
    } else {
        OrtalamaVade = b.addMSecs(qint64(std::llround((s / aFaturaVadeList.size() - 1.0) * double(kGunMs))));
    }
    ToplamTutar = toplam;
}

// The order of the steps matters: document discounts are rounded first so the base computes with
// them, its results are then rounded per line, an imported document gets its stated VAT total, and
// the withholding comes off last. With FisHesaplansin off, only the base call runs. Postala runs
// all this again on every save, so a figure set by hand outside these steps does not last unless
// they take it up.
void TFaturaService::FisiHesapla(bool aKurumFiyatHesapla)
{
    TFatura *fatura = FEntity;
    const bool kurusa = fatura && fatura->FisHesaplansin() && KurusaYuvarlanir(fatura->FisTipi());
    if (kurusa) {
        // The document's discounts and rounding are kept to the kuruş: the
        // e-document states each of them, and the totals take them as stated.
        fatura->SetIskontoTutar1(Tools::Kurusa(fatura->IskontoTutar1()));
        fatura->SetIskontoTutar2(Tools::Kurusa(fatura->IskontoTutar2()));
        fatura->SetYuvarlama(Tools::Kurusa(fatura->Yuvarlama()));
    }
    Base::FisiHesapla(aKurumFiyatHesapla);
    if (kurusa)
        KurusaYuvarla(*fatura);
    // Holds only for the document an import is just building, marked by FAktarilanFis. It must
    // follow the rounding above, which would otherwise put the sum of the lines' VAT in place of
    // the stated total.
    if (fatura && fatura == FAktarilanFis && fatura->FisHesaplansin()) {
        fatura->SetKdvToplam(FAktarilanKdvToplami);
        fatura->SetIskontoToplam(Tools::Kurusa(fatura->IskontoToplam()));
    }
    // Taken off after the steps above have set the total. Placed before them, the subtraction
    // would be lost, since KurusaYuvarla writes the total anew from the lines.
    if (fatura && fatura->FisHesaplansin() && fatura->TevkifatTutari() != 0)
        fatura->SetToplam(fatura->Toplam() - fatura->TevkifatTutari());
}

bool TFaturaService::KurusaYuvarlanir(TStokFisTipi aFisTipi)
{
    // The documents that leave as e-documents; a purchase invoice keeps the
    // arithmetic its wholesaler's paper matches to the digit.
    return aFisTipi == sftPerakendeSatis || aFisTipi == sftAlisIadeFaturasi;
}

// Splits one line into gross, base and VAT in whole kuruş. Example at 10 per cent: a gross of 110
// holds 110 - 110 / 1.1 = 10 of VAT. A line stating 10 is split from its rounded gross; a line
// stating 12, because free goods were taxed too, keeps its own base of 98 and VAT of 12.
// Differences below half a kuruş count as equal.
Tools::TKdvAyrimi TFaturaService::KurusSatiri(const TStokHareket &h)
{
    const double brut = Tools::Kurusa(h.Tutar());
    // VAT charged on free goods (or typed over) is not what the gross holds
    // at its rate: the base the line states then stands.
    const double icindeki = h.Tutar() - h.Tutar() / (1 + h.KdvOrani() / 100);
    if (std::abs(h.KdvTutari() - icindeki) < 0.005)
        return Tools::KdvDahilAyir(brut, h.KdvOrani());
    const double matrah = Tools::Kurusa(h.Tutar() - h.KdvTutari());
    // The VAT is what is left of the gross, not the stated VAT rounded on its own, so base and VAT
    // add up to the gross. Example: amount 10.046 with VAT 1.003 gives gross 10.05, base 9.04 and
    // VAT 1.01; rounding the VAT alone would give 1.00 and leave one kuruş over.
    return {brut, matrah, Tools::KurusToplam({brut, -matrah})};
}

// Runs after the base computation, whose line amounts it reads and replaces. The totals are summed
// from the rounded lines, never rounded from an unrounded sum, so that adding up the printed lines
// gives the printed total.
void TFaturaService::KurusaYuvarla(TFatura &aFatura)
{
    // Every line's gross to the kuruş, its base and VAT from it: the lines,
    // the stored total, the ledger and the e-document then carry the same
    // figures.
    QList<double> tutarlar, kdvler;
    for (TStokHareket *h : aFatura.StokHareketleri().Items()) {
        const Tools::TKdvAyrimi a = KurusSatiri(*h);
        h->SetTutar(a.Brut);
        h->SetKdvMatrahi(a.Matrah);
        h->SetKdvTutari(a.Kdv);
        tutarlar << a.Brut;
        kdvler << a.Kdv;
    }
    const double kdvToplam = Tools::KurusToplam(kdvler);
    double toplam = Tools::KurusToplam(tutarlar);
    // Document discounts lower the total, not the VAT (as the lines' sums do).
    const QList<double> fisIskontolari = UygulananFisIskontolari(aFatura, Tools::KurusToplam({toplam, -kdvToplam}));
    if (!fisIskontolari.isEmpty())
        toplam = Tools::KurusToplam({toplam, -Tools::KurusToplam(fisIskontolari)});
    aFatura.SetKdvToplam(kdvToplam);
    aFatura.SetIskontoToplam(Tools::Kurusa(aFatura.IskontoToplam()));
    // Example: lines of 110 and 55 holding 15 of VAT, a document discount of 5 and a rounding of
    // 0.02 give 165 - 5 + 0.02 = 160.02. The VAT total stays 15.
    aFatura.SetToplam(Tools::KurusToplam({toplam, aFatura.Yuvarlama()}));
}

// The document discounts that really lower the total: both or none. They count only when their sum
// and the base they are taken from are positive. With 5 and 0 on a base of 150 the result is {5,
// 0}, so a zero entry can appear; an empty list means no discount applies.
QList<double> TFaturaService::UygulananFisIskontolari(const TFatura &aFatura, double aMatrahToplami)
{
    const double i1 = Tools::Kurusa(aFatura.IskontoTutar1());
    const double i2 = Tools::Kurusa(aFatura.IskontoTutar2());
    if (Tools::KurusToplam({i1, i2}) <= 0 || Tools::Kurusa(aMatrahToplami) <= 0)
        return {};
    return {i1, i2};
}

// Brings the derived figures and ledger movements in line with the document just before it is
// stored. FisiHesapla works on FEntity, and the callers in this file pass that same document.
void TFaturaService::Postala(TFatura &aFatura)
{
    FisiHesapla(false);
    double kar = 0;
    QDateTime ortalama = kalmora::orm::EmptyDateTime();
    double odeme = 0;
    // Profit, average due date and paid total exist for a purchase invoice only. Other kinds store
    // the starting values, which also clears figures left from an earlier state of the document.
    if (aFatura.FisTipi() == sftAlisFaturasi) {
        kar = Tools::FaturaKdvHaricKarlilikHesaplaDto(GetStokHareketleri());
        double vadeToplami = 0;
        OrtalamaVadeHesapla(aFatura.VadeHareketleri().Items(), ortalama, vadeToplami, true);
        for (const TEvrakKapamaHareket *k : aFatura.EvrakKapamaHareketleri().Items())
            if (k->CKBHareket())
                odeme += k->CKBHareket()->Tutar();
    }
    aFatura.SetToplamKar(kar);
    aFatura.SetOrtalamaVade(ortalama);
    aFatura.SetToplamOdeme(odeme);

    auto &hareketler = aFatura.CKBHareketleri();
    // A delivery note has no effect on the account, so any movement it had goes. An invoice
    // changed into a delivery note loses its earlier posting this way.
    if (aFatura.IsIrsaliye()) {
        for (TCKBHareket *h : hareketler.Items())
            hareketler.Remove(h);
    } else {
        TCariBase *cari = &aFatura == FEntity ? OdemeCarisi() : aFatura.Cari();
        // Must come after FisiHesapla, whose total is posted here, and before the loops below,
        // which look for this movement among the document's own.
        aFatura.SetCariHareketi(cari, aFatura.Tarih(), aFatura.Toplam(), ortalama);
        const QList<TCKBHareket *> liste = hareketler.Items();
        // Movements of amount 0 are dropped, also the document's own when its total is 0. The
        // search below may then find no main movement, hence the test of ana. The list is walked
        // from its end over a separate copy, so removals do not disturb the walk.
        for (auto it = liste.crbegin(); it != liste.crend(); ++it)
            if ((*it)->Tutar() == 0)
                hareketler.Remove(*it);
        const TCKBTipi anaTip = Tools::StokFisTipiToCKBTipi(aFatura.FisTipi());
        TCKBHareket *ana = nullptr;
        double tahsilat = 0;
        // The first movement of the document's own kind is the main one; cash and card collections
        // are added up beside it. Example: a sale of 100 with 40 in cash and 60 by card stores a
        // collected total of 100.
        for (TCKBHareket *h : hareketler.Items()) {
            if (!ana && h->FisTipi() == anaTip)
                ana = h;
            if (h->FisTipi() == ckbNakitTahsilat || h->FisTipi() == ckbKrediKartiylaTahsilat)
                tahsilat += h->Tutar();
        }
        aFatura.SetTahsilatToplam(tahsilat);
        const bool iskontolu = aFatura.IskontoToplam() + aFatura.IskontoTutar1() + aFatura.IskontoTutar2() > 0;
        // Only blank descriptions are filled, so a text already there survives repeated saves.
        for (TCKBHareket *h : hareketler.Items())
            if (h->Aciklama().trimmed().isEmpty())
                h->SetAciklama(iskontolu ? QStringLiteral("(iskontolu)") : QString());
        if (ana) {
            // Any collection marks the main movement as closed, whether or not it covers the whole
            // amount.
            ana->SetKapali(tahsilat != 0);
            // The main movement comes before its companions in the ledger.
            for (TCKBHareket *h : hareketler.Items())
                if (h != ana && h->IslemTarihi() <= ana->IslemTarihi())
                    ana->SetIslemTarihi(h->IslemTarihi().addMSecs(-1000));
        }
    }
    // An installation that does not use e-documents stores its invoices with the neutral kind,
    // whatever was chosen before. It is the last step, so it holds for every path above.
    if (ProgramParametreleri().EFaturaKullanimTipi == efktKullanilmayacak)
        aFatura.SetEBelgeTipi(ebtDiger);
}

// Computes and posts, then stores. The base save reaches KayitOncesiKontrol, which may leave a
// newly drawn number in FCekilenNumara; the register entry follows the save because only then does
// a new document have its id. An exception leaves FEBelgeSeriNo set, so a second attempt still
// draws from the chosen series.
void TFaturaService::Save(TFatura *aEntity)
{
    if (!aEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    Postala(*aEntity);
    // Cleared before the save so that a number left over from an earlier, failed attempt is not
    // entered in the register for this document.
    FCekilenNumara.clear();
    Base::Save(aEntity);
    // The number drawn goes into the register with the document's id.
    if (!FCekilenNumara.isEmpty() && aEntity->No() == FCekilenNumara)
        TEBelgeNumaraKaydi::Kaydet(Connection(), TEBelgeNumaraKaydi::FaturaTablosu, aEntity->Id(), FCekilenNumara,
                                   aEntity->EBelgeTipi());
    // The series counts for one successful save only. Later saves of the same document find it
    // empty and draw nothing.
    FCekilenNumara.clear();
    FEBelgeSeriNo.clear();
}

// The number is drawn as late as possible, after the base checks have accepted the document, so a
// refused document uses up no number. Without a chosen series the document keeps the number it
// has.
void TFaturaService::KayitOncesiKontrol(TStokFis &aFis, bool aIsNew)
{
    Base::KayitOncesiKontrol(aFis, aIsNew);
    if (auto *fatura = dynamic_cast<TFatura *>(&aFis); fatura && !FEBelgeSeriNo.isEmpty())
        EBelgeNumarasiCek(*fatura);
}

// Deletes an invoice unless the integrator turns out to hold it. In that case it throws, also when
// it could record the open purchase return as sent, so the caller learns that the invoice still
// exists. A null document is ignored.
void TFaturaService::Delete(TFatura *aEntity)
{
    if (!aEntity)
        return;
    const int id = aEntity->Id();
    // A document never stored has no number in the register, no downloaded record and nothing at
    // the integrator, so the base deletion is enough.
    if (id <= 0) {
        Base::Delete(aEntity);
        return;
    }
    kalmora::orm::ObjectManager &m = Manager();
    // A number that went to the integrator unanswered: the integrator is asked first.
    if (const TEBelgeNumaraKaydi::TEntegratordekiBelge b = TEBelgeNumaraKaydi::EntegratoreSor(
            m.GetConnection(), TEBelgeNumaraKaydi::FaturaTablosu, id, aEntity->EBelgeUUID(), aEntity->EBelgeTipi());
        b.Var) {
        const QString numara = TEBelgeNumaraKaydi::Ayrilan(m.GetConnection(), TEBelgeNumaraKaydi::FaturaTablosu, id);
        // EBelgeGonderildiKaydet works on the open document and accepts a purchase return only, so
        // both are tested before calling it. Other invoices are refused without being changed.
        if (aEntity == FEntity && aEntity->FisTipi() == sftAlisIadeFaturasi) {
            EBelgeGonderildiKaydet(numara, aEntity->EBelgeUUID(), aEntity->TutarMudahaleEdilsin());
            throw Exception(QStringLiteral("Fatura entegratörde %1 numarasıyla kayıtlı; gönderildi olarak kaydedildi ve "
                                           "silinmedi.")
                                .arg(numara));
        }
        throw Exception(QStringLiteral("Fatura entegratörde %1 numarasıyla kayıtlı; silinmedi. e-Belge Yönetimi'nden "
                                       "gönderdiğinizde gönderildi olarak kaydedilir.")
                            .arg(numara));
    }
    // Releasing the number, letting go of the downloaded record and deleting the invoice stand or
    // fall together. If the deletion fails, the number remains reserved and the record remains
    // linked.
    auto tx = m.GetConnection().BeginTransaction();
    try {
        // An unsent e-document number goes back to its series.
        TEBelgeNumaraKaydi::Birak(m.GetConnection(), TEBelgeNumaraKaydi::FaturaTablosu, id);
        // The downloaded record lets the invoice go, so it can be imported again.
        const QList<TEFatura *> kayitlar =
            m.Find<TEFatura>().Where(Prop(QStringLiteral("Fatura.Id")) == id).List();
        // The links are cleared and written before the deletion, so no downloaded record still
        // points to the invoice when its row goes.
        for (TEFatura *k : kayitlar) {
            k->SetFatura(nullptr);
            m.Flush(k);
        }
        // The invoice's own closing rows go with it (they are its list);
        // the payments and their other closing rows stay.
        Base::Delete(aEntity);
        tx->Commit();
    } catch (...) {
        tx->Rollback();
        throw;
    }
}

// --- lines and return references --------------------------------------------------------

void TFaturaService::DeleteStokHareket(const QString &aTransientId)
{
    if (TStokHareket *h = FindStokHareketByTransientId(aTransientId))
        FEntity->StokHareketleri().Remove(h);
}

void TFaturaService::DeleteStokHareketleri()
{
    if (!FEntity)
        return;
    // The ids are collected first because the deletions change the list that would otherwise be
    // walked.
    QList<int> idler;
    for (const TStokHareket *h : FEntity->StokHareketleri().Items())
        idler << h->Id();
    for (int id : std::as_const(idler))
        DeleteStokHareketiById(id);
}

std::vector<TFaturaOwnerIadeDto> TFaturaService::GetOwnerFaturaBilgileri()
{
    std::vector<TFaturaOwnerIadeDto> rows;
    if (!FEntity)
        return rows;
    for (const TFaturaOwnerIade *o : FEntity->OwnerFaturaBilgileri().Items())
        rows.push_back(TFaturaOwnerIadeDto{o->TransientId(), o->Id(), o->Tarih(), o->FisNumarasi(), false});
    return rows;
}

// An empty id finds nothing, even if some row had an empty one. AddUpdateFaturaOwnerIade depends
// on this: a DTO made for a new row carries no id and is therefore added.
TFaturaOwnerIade *TFaturaService::FindFaturaOwnerIadeByTransientId(const QString &aTransientId)
{
    if (!FEntity || aTransientId.isEmpty())
        return nullptr;
    for (TFaturaOwnerIade *o : FEntity->OwnerFaturaBilgileri().Items())
        if (o->TransientId() == aTransientId)
            return o;
    return nullptr;
}

// Updates the row with the given transient id, or adds a row when the id is empty or unknown. The
// change is made on the open document and reaches the database with its next save.
void TFaturaService::AddUpdateFaturaOwnerIade(const TFaturaOwnerIadeDto &aFaturaOwnerIadeDto)
{
    if (!FEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    if (TFaturaOwnerIade *o = FindFaturaOwnerIadeByTransientId(aFaturaOwnerIadeDto.TransientId)) {
        o->SetTarih(aFaturaOwnerIadeDto.Tarih);
        o->SetFisNumarasi(aFaturaOwnerIadeDto.FisNumarasi);
        return;
    }
    FEntity->OwnerFaturaBilgileri().Add(
        std::make_unique<TFaturaOwnerIade>(aFaturaOwnerIadeDto.Tarih, aFaturaOwnerIadeDto.FisNumarasi));
}

void TFaturaService::DeleteFaturaOwnerIade(const QString &aTransientId)
{
    if (TFaturaOwnerIade *o = FindFaturaOwnerIadeByTransientId(aTransientId))
        FEntity->OwnerFaturaBilgileri().Remove(o);
}

void TFaturaService::DeleteOwnerFaturaBilgileri()
{
    if (!FEntity)
        return;
    for (TFaturaOwnerIade *o : FEntity->OwnerFaturaBilgileri().Items())
        FEntity->OwnerFaturaBilgileri().Remove(o);
}

// The lines with the stock balance as it is now, not as it was on the invoice's date. Rows whose
// product is not found keep the balance they came with.
TOwningList<TStokHareketiDto> TFaturaService::GetStokHareketleriWithBakiye()
{
    TOwningList<TStokHareketiDto> rows = GetStokHareketleri();
    for (auto &r : rows)
        if (TStok *stok = FindStokById(r->StokId))
            r->StokBakiye = GetStokBakiye(stok);
    return rows;
}

// The lines as they would be priced today: the balance and the sale price in force replace the
// stored gross price. Only the returned rows change, not the invoice's lines. One moment is taken
// for the whole list, so a price change during the loop cannot split it.
TOwningList<TStokHareketiDto> TFaturaService::GetStokHareketleriWithGuncelFiyat()
{
    TOwningList<TStokHareketiDto> rows = GetStokHareketleri();
    const QDateTime simdi = QDateTime::currentDateTime();
    for (auto &r : rows)
        if (TStok *stok = FindStokById(r->StokId)) {
            r->StokBakiye = GetStokBakiye(stok);
            r->BrutFiyat = GetFiyat(stok, sfytSatis, simdi);
        }
    return rows;
}

// --- due dates ------------------------------------------------------------------------

std::vector<TFaturaVadeDto> TFaturaService::GetVadeHareketleri()
{
    std::vector<TFaturaVadeDto> rows;
    if (!FEntity)
        return rows;
    for (const TFaturaVade *v : FEntity->VadeHareketleri().Items())
        rows.push_back(TFaturaVadeDto{v->TransientId(), v->Id(), v->Tarih(), v->Tutar(), false});
    return rows;
}

TFaturaVade *TFaturaService::FindVadeHareketByTransientId(const QString &aTransientId)
{
    if (!FEntity || aTransientId.isEmpty())
        return nullptr;
    for (TFaturaVade *v : FEntity->VadeHareketleri().Items())
        if (v->TransientId() == aTransientId)
            return v;
    return nullptr;
}

// The amount is cut to two decimals before it is stored, for changed and new rows alike. As with
// the return references, an empty or unknown transient id adds a row.
void TFaturaService::AddUpdateFaturaVade(const TFaturaVadeDto &aFaturaVadeDTO)
{
    if (!FEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    const double tutar = Tools::RoundDecimal(aFaturaVadeDTO.Tutar, 2);
    if (TFaturaVade *v = FindVadeHareketByTransientId(aFaturaVadeDTO.TransientId)) {
        v->SetTarih(aFaturaVadeDTO.Tarih);
        v->SetTutar(tutar);
        return;
    }
    FEntity->VadeHareketleri().Add(std::make_unique<TFaturaVade>(aFaturaVadeDTO.Tarih, tutar));
}

void TFaturaService::DeleteFaturaVade(const QString &aTransientId)
{
    if (TFaturaVade *v = FindVadeHareketByTransientId(aTransientId))
        FEntity->VadeHareketleri().Remove(v);
}

void TFaturaService::DeleteFaturaVadeleri()
{
    if (!FEntity)
        return;
    for (TFaturaVade *v : FEntity->VadeHareketleri().Items())
        FEntity->VadeHareketleri().Remove(v);
}

// Replaces the due dates by aAdet equal parts of the invoice total, one month apart. The total is
// read as it stands, so it has to be computed beforehand.
void TFaturaService::OtomatikVadelendir(const QDateTime &aIlkVade, int aAdet)
{
    if (!FEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    if (aIlkVade.date() < FEntity->Tarih().date())
        throw Exception(QStringLiteral("İlk vade tarihi, faturanın tarihinden küçük olamaz!"));
    const QList<double> paylar = Tools::EsitParcalar(FEntity->Toplam(), aAdet);
    // The old rows go only after the date check has passed and the parts have been computed. A
    // refused call leaves the earlier due dates as they were.
    DeleteFaturaVadeleri();
    // The months are counted from the first due date, not from the previous one. With 31 January
    // the second falls on the last day of February and the third on 31 March again; stepping from
    // row to row would stay on the 28th.
    for (int k = 0; k < paylar.size(); ++k)
        AddUpdateFaturaVade(TFaturaVadeDto{{}, 0, aIlkVade.addMonths(k), paylar.at(k), false});
}

// --- payments ---------------------------------------------------------------------------

void TFaturaService::AddUpdateNakitOdeme(double aTutar)
{
    // Booked to the account OdemeCarisi names, as are the other payments below, since Postala
    // books the invoice itself there. With the counterparty used directly, a patient's payment
    // could miss the family head's debt.
    Base::AddUpdateNakitOdeme(OdemeCarisi(), aTutar);
}

void TFaturaService::AddUpdateNakitTahsilat(double aTutar, bool aKapali)
{
    Base::AddUpdateNakitTahsilat(OdemeCarisi(), aTutar, aKapali);
}

void TFaturaService::AddUpdateKrediKartiylaTahsilat(double aTutar, int aBankaPosNo, int aTaksitSayisi,
                                                    int aHesabaGecmeGunSayisi, bool aKapali)
{
    Base::AddUpdateKrediKartiylaTahsilat(OdemeCarisi(), aTutar, aBankaPosNo, aTaksitSayisi, aHesabaGecmeGunSayisi,
                                         aKapali);
}

void TFaturaService::AddUpdateBorcDekontu(double aTutar, bool aKapali)
{
    // Stored open whatever the flag says, as the document's own debit note.
    (void)aKapali;
    Base::AddUpdateBorcDekontu(OdemeCarisi(), aTutar);
}

// --- document closing --------------------------------------------------------------------

void TFaturaService::Kapamalar(int aFaturaId, const QList<TCKBHareket *> &aOdemeList, bool aEskileriSil)
{
    // The loaded document is compared with the id asked for, so that an unknown id cannot close
    // payments against whatever else is in FEntity.
    Load(aFaturaId);
    TFatura *fatura = FEntity;
    if (!fatura || fatura->Id() != aFaturaId)
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    auto &kapamalar = fatura->EvrakKapamaHareketleri();
    if (aEskileriSil)
        for (TEvrakKapamaHareket *k : kapamalar.Items())
            kapamalar.Remove(k);
    // Null entries are passed over, so the list may have gaps.
    for (TCKBHareket *odeme : aOdemeList)
        if (odeme)
            kapamalar.Add(std::make_unique<TEvrakKapamaHareket>(fatura, odeme));
    // The save does more than store the rows: for a purchase invoice Postala adds up the closed
    // payments again. Payments of 60 and 40 make ToplamOdeme 100.
    Save(fatura);
}

void TFaturaService::EvrakKapama(int aFaturaId, const QList<int> &aOdemeListId)
{
    // The payments are read through this service's own manager, since the closing rows link them
    // to an invoice loaded there. A missing payment raises before the invoice is touched, so the
    // old closings are then still in place.
    TCKBHareketService hareketler(Manager());
    QList<TCKBHareket *> odemeler;
    for (int id : aOdemeListId) {
        TCKBHareket *h = hareketler.GetById(id);
        if (!h)
            throw Exception(QStringLiteral("Ödeme Hareketi Bulunamadı!"));
        odemeler.append(h);
    }
    Kapamalar(aFaturaId, odemeler, true);
}

void TFaturaService::EvrakKapama(int aFaturaId, const QList<TCKBHareket *> &aOdemeList)
{
    Kapamalar(aFaturaId, aOdemeList, true);
}

// Adds closings to the existing ones, where EvrakKapama replaces them.
void TFaturaService::EvrakKapamaVadeGirisi(int aFaturaId, const QList<TCKBHareket *> &aOdemeList)
{
    Kapamalar(aFaturaId, aOdemeList, false);
}

void TFaturaService::EvrakKapamaBilgileriniGuncelle(int aFaturaId)
{
    TFatura *fatura = GetById(aFaturaId);
    if (!fatura)
        return;
    // Payments may have been changed elsewhere since the invoice was read, so it is read again
    // before the save adds up its payments anew. An unknown id has already returned without doing
    // anything.
    Manager().Refresh(fatura);
    Load(aFaturaId);
    Save(FEntity);
}

// --- tracking -----------------------------------------------------------------------------

std::vector<IUTSService::TResult> TFaturaService::FaturaAlmakIstemiyorumBildir()
{
    if (!FEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    // The refusals are sent against the delivery notifications found for this document. None found
    // means there is nothing to refuse, which is reported before the connection is even asked for.
    const QStringList ids = TakipKoprusu().GetFistekiUtsBildirimIdList();
    if (ids.isEmpty())
        throw Exception(QStringLiteral("Verme Bildirimi yapılmamış fatura, Almak İstemiyorum olarak işaretlenemez."));
    IUTSService *uts = TakipKoprusu().UtsService();
    if (!uts)
        throw Exception(QStringLiteral("ÜTS bağlantısı tanımlı değil!"));
    std::vector<IUTSService::TResult> sonuclar;
    // One call per notification, and the results keep the order of the ids. Each result stands for
    // itself: a refusal that fails does not stop the following ones unless the call throws.
    for (const QString &id : ids)
        sonuclar.push_back(uts->AlmakIstemiyorum(id));
    return sonuclar;
}

IUTSService::TResult TFaturaService::UtsAlmaBildirByVermeBildirimId(TSeriItemsDto &aItem,
                                                                    const QString &aVermeBildirimId,
                                                                    const QString &aKurumNumarasi)
{
    if (!FEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    IUTSService *uts = TakipKoprusu().UtsService();
    if (!uts)
        throw Exception(QStringLiteral("ÜTS bağlantısı tanımlı değil!"));
    IUTSService::TResult sonuc = uts->AlmaBildirByVermeBildirimId(aVermeBildirimId, aItem.Adet, aKurumNumarasi);
    // Only an answer whose first message is informational counts as accepted. Any other answer
    // goes back to the caller unchanged, with nothing marked and nothing saved.
    if (!sonuc || sonuc->MSJList.empty() || sonuc->MSJList.front()->TIP != mtUtsBilgi)
        return sonuc;
    // The id of the new notification is the answer's SNC or, when that is empty, the first
    // parameter of its first message. If that list is empty too, value(0) gives an empty text
    // instead of failing.
    const QString bildirimId = !sonuc->SNC.isEmpty() ? sonuc->SNC : sonuc->MSJList.front()->MPAList.value(0);
    // The movements of the whole lot are looked up, then only those on the open document are
    // marked. The item handed in is updated too, so the caller can show the result without loading
    // it again.
    const QList<int> ids = TakipKoprusu().GetSeriMiadHareketIdList(aItem.PartiNo, shrtHepsi, 0);
    for (TStokHareket *h : FEntity->StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (ids.contains(s->Id())) {
                s->SetUTSBildirim(true);
                s->SetUTSBildirimId(bildirimId);
            }
    aItem.BildirimId = bildirimId;
    aItem.IsBildirildi = true;
    Save();
    return sonuc;
}

std::unique_ptr<TITSIslemleriDto> TFaturaService::FaturaITSBildir(bool isIptal)
{
    TFatura *d = FEntity;
    if (!d)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    const bool iade = d->FisTipi() == sftAlisIadeFaturasi;
    const bool perakende = d->FisTipi() == sftPerakendeSatis;
    // Who has to be named depends on the kind. A purchase needs the other party's GLN only for a
    // cancel, a purchase return only for the notification itself, a retail sale for both. A retail
    // sale takes the fixed value below, the others take it from the counterparty's card.
    const bool glnGerekli = (isIptal && !iade) || (iade && !isIptal) || perakende;
    QString gln;
    if (glnGerekli) {
        if (perakende)
            gln = QStringLiteral("0000000000000");
        else if (auto *cari = dynamic_cast<TCari *>(d->Cari()))
            gln = cari->GlnNo();
        if (gln.trimmed().isEmpty())
            throw Exception(QStringLiteral("GLN Numarası Boş Olamaz!"));
    }
    auto dto = std::make_unique<TITSIslemleriDto>(d->FisTipi(), gln, QString(), true);
    // Packs are chosen by ItsPaketleri, the same walk that ItsBildirilecekPaketSayisi counts with,
    // so the number shown and the number sent agree. The callback reads the serial record and the
    // product without testing them because the walk leaves out packs lacking either.
    ItsPaketleri(*d, isIptal, [&dto](const TStokHareket &h, const TSeriMiadHareket &s) {
        const TSeriMiad *seri = s.SeriMiad();
        dto->Add(std::make_unique<TSeriNoItemDto>(s.Id(), s.TransientId(), seri->Barkod(), seri->SeriNo(),
                                                  seri->PartiNo(), seri->MiadTarihi(), s.ITSBildirim(),
                                                  h.Stok()->UrunAdi(), shrtHepsi));
    });
    ItsOnayVeyaIptalBildir(*dto, isIptal);
    return dto;
}

int TFaturaService::ItsBildirilecekPaketSayisi(bool isIptal) const
{
    int sayi = 0;
    if (FEntity)
        ItsPaketleri(*FEntity, isIptal, [&sayi](const TStokHareket &, const TSeriMiadHareket &) { ++sayi; });
    return sayi;
}

void TFaturaService::ItsPaketleri(TFatura &aFatura, bool isIptal,
                                  const std::function<void(const TStokHareket &, const TSeriMiadHareket &)> &aPaket)
{
    // A return or a retail sale sends what is not yet notified (its cancel
    // what is); a purchase sends every pack again, its cancel the notified.
    const bool iade = aFatura.FisTipi() == sftAlisIadeFaturasi;
    const bool perakende = aFatura.FisTipi() == sftPerakendeSatis;
    for (TStokHareket *h : aFatura.StokHareketleri().Items()) {
        // Products flagged as Uts are left out here, as are lines without a product.
        if (!h->Stok() || h->Stok()->Uts())
            continue;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            bool al;
            // Example with one notified and one open pack: a return or retail sale sends the open
            // one and cancels the notified one, while a purchase sends both and cancels the
            // notified one.
            if (iade || perakende)
                al = (!isIptal && !s->ITSBildirim()) || (isIptal && s->ITSBildirim());
            else
                al = !isIptal || s->ITSBildirim();
            if (al && s->SeriMiad())
                aPaket(*h, *s);
        }
    }
}

// --- e-document numbers --------------------------------------------------------------------

int TFaturaService::GetEBelgeNumber(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi, const QString &aBasSeriNo)
{
    // The next number after those of sent documents of this series, kind and year. A number is
    // three characters of series, four of year and nine of sequence, so the sequence starts at
    // character 8: ABC2024000000017 gives 17, and 18 is returned. The text maximum equals the
    // numeric one because the sequence is zero-padded. With no document yet, the null result reads
    // as 0 and gives 1.
    const int yil = aFaturaTarih.date().year();
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT MAX(SUBSTRING(f.NO, 8, 9)) FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID "
                       "WHERE f.TARIH >= $1 AND f.TARIH < $2 AND fa.EBELGE_TIPI = $3 AND fa.EBELGE_GONDERILDI = 'T' "
                       "AND f.NO LIKE $4"),
        {QDateTime(QDate(yil, 1, 1), QTime(0, 0)), QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0)), int(aEBelgeTipi),
         Tools::EscapeLike(aBasSeriNo) + QLatin1Char('%')});
    return (q.next() ? q.value(0).toString().toInt() : 0) + 1;
}

// A proposal only: nothing is locked or reserved, and unsent documents are not considered. The
// number that counts is drawn by EBelgeNumarasiCek during the save.
QString TFaturaService::EBelgeNoOlustur(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi,
                                        const QString &aBasSeriNo)
{
    return aBasSeriNo + QString::number(aFaturaTarih.date().year()).rightJustified(4, QLatin1Char('0'))
           + QString::number(GetEBelgeNumber(aFaturaTarih, aEBelgeTipi, aBasSeriNo)).rightJustified(9, QLatin1Char('0'));
}

// Gives the document the next number of FEBelgeSeriNo. The highest of three sources decides:
// numbers of other stored invoices sent or not, numbers of sent invoices, and the register. If
// these end at 41, 40 and 45, the document gets 46. Taking a single source could hand out a number
// that another one already knows.
void TFaturaService::EBelgeNumarasiCek(TFatura &aFatura)
{
    const QDateTime tarih = aFatura.Tarih();
    const int yil = tarih.date().year();
    const QString onEk = FEBelgeSeriNo + QString::number(yil).rightJustified(4, QLatin1Char('0'));
    // Saving an invoice again must not use up a second number. A change of series or year alters
    // the prefix, and then a new number is drawn.
    if (aFatura.No().startsWith(onEk) && aFatura.No().size() == 16)
        return; // it has its number already
    // One series, year and kind at a time until the commit: the number
    // drawn here is the one stored.
    TEBelgeNumaraKaydi::Kilitle(Connection(), onEk, aFatura.EBelgeTipi());
    // A number given to an unsent invoice is taken as well.
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT MAX(SUBSTRING(f.NO, 8, 9)) FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID "
                       "WHERE f.TARIH >= $1 AND f.TARIH < $2 AND fa.EBELGE_TIPI = $3 AND f.NO LIKE $4 "
                       "AND length(f.NO) = 16 AND f.ID <> $5"),
        {QDateTime(QDate(yil, 1, 1), QTime(0, 0)), QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0)),
         int(aFatura.EBelgeTipi()), Tools::EscapeLike(onEk) + QLatin1Char('%'), aFatura.Id()});
    // The register holds the numbers the issued invoices took of the series.
    const int siradaki = std::max({(q.next() ? q.value(0).toString().toInt() : 0) + 1,
                                   GetEBelgeNumber(tarih, aFatura.EBelgeTipi(), FEBelgeSeriNo),
                                   TEBelgeNumaraKaydi::SonSira(Connection(), onEk, aFatura.EBelgeTipi()) + 1});
    // The sequence has nine digits. One more would make the number 17 characters long, which
    // neither the length test above nor the queries would recognise.
    if (siradaki > 999999999)
        throw Exception(QStringLiteral("%1 serisinin numaraları dolmuştur (999999999). Yeni bir seri tanımlayınız.")
                            .arg(FEBelgeSeriNo));
    aFatura.SetNo(TEBelgeNumaraKaydi::Numara(onEk, siradaki));
    // Tells Save which number was drawn, so that it can be registered once the document has its
    // id.
    FCekilenNumara = aFatura.No();
}

// Whether a sent invoice of the series exists on the same day or later within the same year.
// Because the comparison starts at midnight, one sent earlier on the same day counts as well.
// aSeriNo is matched as a prefix, with its wildcard characters escaped.
bool TFaturaService::IleriTarihliFaturaVarMi(const QString &aSeriNo, const QDateTime &aFaturaTarih)
{
    const int yil = aFaturaTarih.date().year();
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT count(*) FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID "
                       "WHERE fa.EBELGE_GONDERILDI = 'T' AND f.TARIH >= $1 AND f.TARIH < $2 AND f.NO LIKE $3 "
                       "AND f.TARIH >= $4"),
        {QDateTime(QDate(yil, 1, 1), QTime(0, 0)), QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0)),
         Tools::EscapeLike(aSeriNo) + QLatin1Char('%'), gunBasi(aFaturaTarih)});
    return q.next() && q.value(0).toInt() > 0;
}

// Written directly to the table by UUID, so an invoice already loaded keeps its old status until
// it is read again. A UUID that matches nothing changes nothing and raises no error.
void TFaturaService::UpdateEBelgeDurumByUUID(const QString &aUUID, const QString &aDurum, int aDurumKodu)
{
    Connection().Execute(QStringLiteral("UPDATE FATURA SET EBELGE_DURUM = $1, EBELGE_DURUM_KODU = $2 "
                                        "WHERE EBELGE_UUID = $3"),
                         {aDurum, aDurumKodu, aUUID});
}

// Records a purchase return the integrator has accepted, under the number it has there. The
// document must be open, must be a purchase return and must not be marked as sent; a second call
// for the same document is refused.
void TFaturaService::EBelgeGonderildiKaydet(const QString &aNumara, const QString &aUUID, bool aTutarMudahaleEdilsin)
{
    TFatura *f = FEntity;
    if (!f || f->FisTipi() != sftAlisIadeFaturasi)
        throw Exception(QStringLiteral("Gönderilen alış iade faturası bulunamadı."));
    if (f->EBelgeGonderildi())
        throw Exception(QStringLiteral("Fatura zaten gönderilmiş."));
    if (aNumara.trimmed().isEmpty())
        throw Exception(QStringLiteral("Geçersiz e-belge numarası: %1").arg(aNumara));
    // Both switches are this save's only; a number another document holds
    // raises instead of being moved on (the integrator has this one).
    const bool oncekiAnahtar = TutarMudahaleEdilsin;
    const bool oncekiArttir = IncrementFisNoIfExist;
    // The guard puts both switches back on every way out, including the exceptions below, so later
    // saves by this service are not affected.
    const auto anahtariBirak = qScopeGuard([this, oncekiAnahtar, oncekiArttir] {
        TutarMudahaleEdilsin = oncekiAnahtar;
        IncrementFisNoIfExist = oncekiArttir;
    });
    kalmora::orm::Connection &c = Connection();
    auto tx = c.BeginTransaction();
    try {
        f->SetNo(aNumara.trimmed());
        if (!aUUID.trimmed().isEmpty())
            f->SetEBelgeUUID(aUUID.trimmed());
        f->SetEBelgeGonderildi(true);
        f->SetTutarMudahaleEdilsin(aTutarMudahaleEdilsin);
        TutarMudahaleEdilsin = aTutarMudahaleEdilsin;
        IncrementFisNoIfExist = false;
        // The save and the register entry share the transaction. A document marked as sent whose
        // number still counts as open in the register cannot result.
        Save(f);
        TEBelgeNumaraKaydi::Gonderildi(c, TEBelgeNumaraKaydi::FaturaTablosu, f->Id());
        tx->Commit();
    } catch (...) {
        tx->Rollback();
        // The rollback undoes the database only. The number, UUID and sent flag were also set on
        // the object in memory, so it is read again; otherwise it would look sent and a retry
        // would be refused.
        if (FEntity)
            Manager().Refresh(FEntity);
        throw;
    }
}

namespace {

// One query for both lists of purchase returns, e-invoice and e-archive, sent or unsent. The
// values are read by position, so a change to the column list has to be carried through to the
// indexes below.
template <class TDto>
std::vector<TDto> IadeListesi(kalmora::orm::Connection &c, const TProgramParametreleri &aParametre, bool aEFatura,
                              bool aGonderildi, const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    // Plain column filters on the returns; the card functions run on the rows found.
    QString sql = QStringLiteral(
        "SELECT f.ID, f.NO, f.TARIH, cb.KOD, dbo.GetCariHesapUnvani(f.CARI_ID), dbo.GetCariEMail(f.CARI_ID), "
        "dbo.GetCariVkn(f.CARI_ID), f.KDV_TOPLAM, f.TOPLAM, fa.EBELGE_UUID, fa.EBELGE_DURUM, fa.IS_IPTAL, "
        "fa.EBELGE_GONDERIM_SEKLI, f.TUTAR_MUDAHALE_EDILSIN, cb.EFATURA_SENARYO "
        "FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID LEFT JOIN CARIBASE cb ON cb.ID = f.CARI_ID "
        "WHERE f.FIS_TIPI = $1 AND fa.EBELGE_GONDERILDI = $2 AND fa.EBELGE_TIPI = $3");
    QVariantList p{int(sftAlisIadeFaturasi), aGonderildi ? QStringLiteral("T") : QStringLiteral("F"),
                   int(aEFatura ? ebtEFatura : ebtEArsiv)};
    // The lower bound is the later of the chosen start and the EFaturaTarih parameter. With a
    // start of 1 January and a parameter of 15 March the list begins on 15 March; with neither set
    // there is no lower bound.
    QDateTime bas = Tools::IsNullDate(aBasTar) ? QDateTime() : gunBasi(aBasTar);
    if (!Tools::IsNullDate(aParametre.EFaturaTarih) && (!bas.isValid() || gunBasi(aParametre.EFaturaTarih) > bas))
        bas = gunBasi(aParametre.EFaturaTarih);
    if (bas.isValid()) {
        // The value is appended before the placeholder is numbered, so p.size() is its position.
        // After the three fixed values the first optional condition becomes $4, whichever of the
        // two dates it is.
        p << bas;
        sql += QStringLiteral(" AND f.TARIH >= $%1").arg(p.size());
    }
    if (!Tools::IsNullDate(aBitTar)) {
        // The end day is included in full: 31 March becomes everything before 1 April at 00:00.
        p << gunBasi(aBitTar).addDays(1);
        sql += QStringLiteral(" AND f.TARIH < $%1").arg(p.size());
    }
    sql += QStringLiteral(" ORDER BY f.TARIH, f.ID");
    QSqlQuery q = c.Select(sql, p);
    std::vector<TDto> r;
    while (q.next()) {
        TDto d;
        d.Id = q.value(0).toInt();
        d.EBelgeFaturaTipi = ebftIade;
        d.EBelgeFaturaTipiName = EBelgeFaturaTipiName(ebftIade);
        d.FisNo = q.value(1).toString();
        d.Tarih = q.value(2).toDateTime();
        d.CariKodu = q.value(3).toString();
        d.CariAdi = q.value(4).toString();
        d.VergiNo = q.value(6).toString();
        d.KdvToplam = q.value(7).toDouble();
        d.GenelToplam = q.value(8).toDouble();
        d.UUID = q.value(9).toString();
        d.Durum = q.value(10).toString();
        d.Iptal = q.value(11).toString() == QLatin1String("T");
        // The two DTOs have different fields, so the branch is chosen at compile time; an ordinary
        // if would not compile for either type.
        if constexpr (std::is_same_v<TDto, TEBelgeFaturaDto>) {
            d.TutarMudahaleEdilsin = q.value(13).toString() == QLatin1String("T");
            d.Senaryo = TEFaturaSenaryo(q.value(14).toInt());
            d.SenaryoName = EFaturaSenaryoName(d.Senaryo);
        } else {
            d.GonderimSekli = TEBelgeGonderimSekli(q.value(12).toInt());
            d.GonderimSekliName = EBelgeGonderimSekliName(d.GonderimSekli);
            d.EMail = q.value(5).toString();
        }
        r.push_back(std::move(d));
    }
    return r;
}

} // namespace

std::vector<TEBelgeFaturaDto> TFaturaService::GetEFaturaList(bool aGonderildi, const QDateTime &aBasTar,
                                                             const QDateTime &aBitTar)
{
    return IadeListesi<TEBelgeFaturaDto>(Connection(), ProgramParametreleri(), true, aGonderildi, aBasTar, aBitTar);
}

std::vector<TEBelgeArsivDto> TFaturaService::GetEArsivList(bool aGonderildi, const QDateTime &aBasTar,
                                                           const QDateTime &aBitTar)
{
    return IadeListesi<TEBelgeArsivDto>(Connection(), ProgramParametreleri(), false, aGonderildi, aBasTar, aBitTar);
}

TUblAliciDto TFaturaService::GetEFaturaAliciDto()
{
    if (!Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    TCariBaseService cariler(Manager());
    return UblAlici::Olustur(cariler, Entity()->Cari());
}

// --- queries -------------------------------------------------------------------------------

std::vector<TFaturaListeSatiri> TFaturaService::GetBrowseList(const TFaturaListeFiltresi &aFiltre)
{
    // The conditions use unnumbered placeholders, so each value must be appended to p in the order
    // its question mark appears in the text. The columns are read by position further down and
    // have to keep their order as well.
    QString sql = QStringLiteral(
        "SELECT f.ID, f.NO, f.TARIH, f.TOPLAM, f.TOPLAM + f.ISKONTO_TOPLAM, fa.TOPLAM_KAR, fa.TOPLAM_ODEME, "
        "f.TAHSILAT_TOPLAM, f.ISKONTO_TOPLAM, fa.ORTALAMA_VADE, fa.EBELGE_GONDERILDI, fa.IS_IPTAL, f.ACIKLAMA, "
        "f.CARI_ID, dbo.GetCariGrubu(f.CARI_ID), dbo.GetFaturaOdemeTip(f.ID), k.ADI, dbo.GetCariGlnNo(f.CARI_ID), "
        "dbo.GetCariHesapUnvani(f.CARI_ID), dbo.GetCariYetkili(f.CARI_ID), dbo.GetSeriHareketDurum(f.FIS_TIPI, f.ID), "
        "f.OKC_STATE "
        "FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID "
        "LEFT JOIN KULLANICI k ON k.ID = f.CREATOR_USER_ID "
        "WHERE f.FIS_TIPI = ?");
    QVariantList p{int(aFiltre.FisTipi)};
    // Limits the list to sales whose register state is waiting or failed in printing.
    if (aFiltre.GeciciSatislar) {
        sql += QStringLiteral(" AND f.OKC_STATE IN (?, ?)");
        p << int(okcBeklemede) << int(okcYazdirmaHatasi);
    }
    if (aFiltre.CariId > 0) {
        sql += QStringLiteral(" AND f.CARI_ID = ?");
        p << aFiltre.CariId;
    }
    if (aFiltre.SubeId > 0) {
        sql += QStringLiteral(" AND f.SUBE_ID = ?");
        p << aFiltre.SubeId;
    }
    if (!aFiltre.Kullanicilar.isEmpty()) {
        sql += QStringLiteral(" AND f.CREATOR_USER_ID = ANY(?::int[])");
        p << StokSorgu::IdDizisi(aFiltre.Kullanicilar);
    }
    if (aFiltre.StokId > 0) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_HAREKET sh WHERE sh.STOK_FIS_ID = f.ID AND sh.STOK_ID = ?)");
        p << aFiltre.StokId;
    }
    // A closing movement names its invoices whatever their dates.
    if (aFiltre.EvrakKapamaCKBHareketId < 1) {
        if (faturaTarihVar(aFiltre.BaslangicTarihi)) {
            sql += QStringLiteral(" AND f.TARIH >= ?");
            p << aFiltre.BaslangicTarihi;
        }
        if (faturaTarihVar(aFiltre.BitisTarihi)) {
            sql += QStringLiteral(" AND f.TARIH <= ?");
            // The end is compared with its time of day as given, unlike the day bounds of the
            // e-document lists. A caller wanting the whole last day has to pass its end.
            p << aFiltre.BitisTarihi;
        }
    }
    if (!aFiltre.No.isEmpty()) {
        sql += QStringLiteral(" AND f.NO = ?");
        p << aFiltre.No;
    }
    if (!aFiltre.Seri.isEmpty()) {
        QString barkod, seriNo, parti;
        QDate miad;
        // The text may be a complete scanned code and is split into barcode and serial number
        // first. The condition is added only when they lead to a known product and one of its
        // serial records.
        Tools::FetchBarcode(aFiltre.Seri, 0, barkod, seriNo, parti, miad);
        TStok *stok = barkod.isEmpty() ? nullptr : FindStokByBarkod(barkod);
        TSeriMiad *seri = stok && !seriNo.isEmpty() ? SeriMiadService().FindSeriByStokIdSeriNo(stok->Id(), seriNo)
                                                    : nullptr;
        if (seri) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_HAREKET sh JOIN SERI_MIAD_HAREKET smh "
                                  "ON smh.STOK_HAREKET_ID = sh.ID WHERE sh.STOK_FIS_ID = f.ID AND sh.STOK_ID = ? "
                                  "AND smh.SERI_MIAD_ID = ?)");
            p << stok->Id() << seri->Id();
        }
    }
    // Searches for a part of the number, whereas the No filter above wants the exact one. Wildcard
    // characters typed by the user are escaped and match themselves.
    if (!aFiltre.FisNo.isEmpty()) {
        sql += QStringLiteral(" AND f.NO LIKE ?");
        p << QLatin1Char('%') + Tools::EscapeLike(aFiltre.FisNo) + QLatin1Char('%');
    }
    // Judged by the stored total of closed payments that Postala keeps, so a part payment already
    // counts as paid. Any other value of OdemeDurumu adds no condition.
    if (aFiltre.OdemeDurumu == odOdenmis)
        sql += QStringLiteral(" AND fa.TOPLAM_ODEME > 0");
    else if (aFiltre.OdemeDurumu == odOdenmemis)
        sql += QStringLiteral(" AND fa.TOPLAM_ODEME = 0");
    if (aFiltre.EvrakKapamaCKBHareketId >= 1) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM EVRAK_KAPAMA_HAREKET e WHERE e.FATURA_FIS_ID = f.ID "
                              "AND e.CKB_HAREKET_ID = ?)");
        p << aFiltre.EvrakKapamaCKBHareketId;
    }
    sql += QStringLiteral(" ORDER BY f.TARIH, f.NO, f.ID");
    QSqlQuery q = Connection().Select(sql, p);
    std::vector<TFaturaListeSatiri> rows;
    while (q.next()) {
        TFaturaListeSatiri r;
        r.Id = q.value(0).toInt();
        r.No = q.value(1).toString();
        r.Tarih = q.value(2).toDateTime();
        // Two totals are shown: what the document amounts to and the same before its discounts. A
        // stored total of 90 with 10 of discount gives FatToplam 90 and Toplam 100.
        r.FatToplam = q.value(3).toDouble();
        r.Toplam = q.value(4).toDouble();
        r.ToplamKar = q.value(5).toDouble();
        r.ToplamOdeme = q.value(6).toDouble();
        r.TahsilatToplam = q.value(7).toDouble();
        r.IskontoToplam = q.value(8).toDouble();
        r.OrtalamaVade = q.value(9).toDateTime();
        r.Gonderildi = q.value(10).toString() == QLatin1String("T");
        r.IsIptal = q.value(11).toString() == QLatin1String("T");
        r.Aciklama = q.value(12).toString();
        r.HiddenCariId = q.value(13).toInt();
        r.HiddenCariGrubuId = q.value(14).toInt();
        r.OdemeTip = q.value(15).toString();
        r.Kullanici = q.value(16).toString();
        r.GlnNo = q.value(17).toString();
        r.HesapUnvani = q.value(18).toString();
        r.Yetkili = q.value(19).toString();
        r.ItsDurum = q.value(20).toString();
        r.OkcState = TOkcState(q.value(21).toInt());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Matches the exact moment, not the day. Of several documents the one with the lowest id is
// returned, and limiting the result to one row keeps UniqueResult from meeting duplicates. Null
// when there is none.
TFatura *TFaturaService::FindByDate(TStokFisTipi aFisTipi, const QDateTime &aTarih)
{
    return GetAll()
        .Where(Prop(QStringLiteral("FisTipi")) == int(aFisTipi))
        .Where(Prop(QStringLiteral("Tarih")) == aTarih)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

// Searches all kinds of document, so a purchase and a return under the same number can both match;
// the lower id wins. Use the overload with the kind where that matters.
TFatura *TFaturaService::FindFaturaByNo(const TCariBase *aCari, const QString &aFisNo)
{
    if (!aCari)
        return nullptr;
    return GetAll()
        .Where(Prop(QStringLiteral("Cari.Id")) == aCari->Id())
        .Where(Prop(QStringLiteral("No")) == aFisNo)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

TFatura *TFaturaService::FindFaturaByNo(const TCariBase *aCari, const QString &aFisNo, TStokFisTipi aFisTipi)
{
    if (!aCari)
        return nullptr;
    return GetAll()
        .Where(Prop(QStringLiteral("Cari.Id")) == aCari->Id())
        .Where(Prop(QStringLiteral("No")) == aFisNo)
        .Where(Prop(QStringLiteral("FisTipi")) == int(aFisTipi))
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

std::vector<TStokHareketiDto> TFaturaService::GetHastaninAldigiIlaclar(int aHastaId)
{
    // The selected columns and the reader of the rows both come from StokSorgu and belong
    // together; adding a column here alone would break the reading. Only retail sales booked to
    // the patient's own account are found.
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT ") + StokSorgu::DagitilanIlacSutunlari()
            + QStringLiteral(" FROM STOK_FIS f JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID "
                             "JOIN STOK s ON s.ID = sh.STOK_ID WHERE f.CARI_ID = $1 AND f.FIS_TIPI = $2 "
                             "ORDER BY sh.ISLEM_TARIHI, sh.ID"),
        {aHastaId, int(sftPerakendeSatis)});
    return StokSorgu::DagitilanIlaclar(q);
}

// Made on first use and kept. It works on this service's manager, so the cards it returns can be
// set on the open invoice.
TCariService &TFaturaService::CariService()
{
    if (!FCariService)
        FCariService = std::make_unique<TCariService>(Manager());
    return *FCariService;
}

TCari *TFaturaService::FindCariById(int aId)
{
    return CariService().GetById(aId);
}

TCari *TFaturaService::FindCariByKod(const QString &aKod)
{
    return CariService().GetByKod(aKod);
}

TCari *TFaturaService::SearchCariByHesapUnvani(const QString &aHesapUnvani)
{
    return CariService().SearchByHesapUnvaniGetFirst(aHesapUnvani);
}

TCari *TFaturaService::GetPerakendeCari()
{
    return CariService().GetPerakendeCari();
}

TCariSube *TFaturaService::GetCariSubeByGLNAdi(int aId, const QString &aGln, const QString &aAdi)
{
    return CariService().GetCariSubeByGLNAdi(aId, aGln, aAdi);
}

// --- import of a parsed e-invoice -------------------------------------------------------

namespace {

using TDtoAlani = double TStokHareketiDto::*;
// The fifteen numbered fields as an indexable list: entry k stands for Iskonto(k+1). The order has
// to match the list of amounts below, because loops use one index for both.
constexpr TDtoAlani kIskontoOranlari[15] = {
    &TStokHareketiDto::Iskonto1,  &TStokHareketiDto::Iskonto2,  &TStokHareketiDto::Iskonto3,
    &TStokHareketiDto::Iskonto4,  &TStokHareketiDto::Iskonto5,  &TStokHareketiDto::Iskonto6,
    &TStokHareketiDto::Iskonto7,  &TStokHareketiDto::Iskonto8,  &TStokHareketiDto::Iskonto9,
    &TStokHareketiDto::Iskonto10, &TStokHareketiDto::Iskonto11, &TStokHareketiDto::Iskonto12,
    &TStokHareketiDto::Iskonto13, &TStokHareketiDto::Iskonto14, &TStokHareketiDto::Iskonto15};
constexpr TDtoAlani kIskontoTutarlari[15] = {
    &TStokHareketiDto::IskontoTutar1,  &TStokHareketiDto::IskontoTutar2,  &TStokHareketiDto::IskontoTutar3,
    &TStokHareketiDto::IskontoTutar4,  &TStokHareketiDto::IskontoTutar5,  &TStokHareketiDto::IskontoTutar6,
    &TStokHareketiDto::IskontoTutar7,  &TStokHareketiDto::IskontoTutar8,  &TStokHareketiDto::IskontoTutar9,
    &TStokHareketiDto::IskontoTutar10, &TStokHareketiDto::IskontoTutar11, &TStokHareketiDto::IskontoTutar12,
    &TStokHareketiDto::IskontoTutar13, &TStokHareketiDto::IskontoTutar14, &TStokHareketiDto::IskontoTutar15};

// The price an imported line is entered with: the label price if it is not 0, else the pharmacist
// price, else the wholesaler price. A line with 0, 82.50 and 75 gets 82.50; a line with none of
// them gets 0.
double satirFiyati(const TEFaturaIlacItemDto &aItem)
{
    if (aItem.EtiketFiyati != 0)
        return aItem.EtiketFiyati;
    if (aItem.EczaciFiyati > 0)
        return aItem.EczaciFiyati;
    if (aItem.DepocuFiyati > 0)
        return aItem.DepocuFiyati;
    return 0;
}

// A line of VAT-exclusive figures (UBL-TR: unit price, amount after the
// line discounts, VAT) put as the computation reads a purchase line: a
// drug's gross price is its VAT-inclusive label price before the
// pharmacist's margin (the line's, else the card's), another product's its
// VAT-exclusive cost; the line discounts become one rate. The computation
// then gives the line's amount as its net amount plus VAT.
void KdvHaricSatir(const TEFaturaIlacItemDto &aItem, const TStok &aStok, TStokHareketiDto &h)
{
    const double miktar = aItem.Miktar;
    double birim = aItem.EtiketFiyati;
    // Without a label price the unit price is what the line really cost. Unit price times quantity
    // then equals the amount, and the discount computed next is 0.
    if (birim <= 0 && miktar > 0)
        birim = aItem.Tutar / miktar;
    const double brut = birim * miktar;
    // The line discounts folded into one rate. Label price 100, quantity 10 and an amount of 850
    // give a gross of 1000 and a rate of 15. A gross of 0 gives no discount instead of a division
    // by zero.
    const double iskonto = brut > 0 ? (brut - aItem.Tutar) / brut * 100 : 0;
    for (int k = 0; k < 15; ++k) {
        h.*kIskontoOranlari[k] = 0;
        h.*kIskontoTutarlari[k] = 0;
    }
    // What is left by floating-point division, such as 0.00000000001, is treated as no discount,
    // so that the line does not appear discounted.
    h.*kIskontoOranlari[0] = std::fabs(iskonto) < 1e-9 ? 0 : iskonto;
    if (aStok.StokTipi() == stIlac) {
        double kar = aItem.EczaciKarOrani > 0 ? aItem.EczaciKarOrani : aStok.KarOrani();
        // The margin is divided out as 1 - kar / 100 below. At 100 that would be a division by
        // zero and above it the price would turn negative, so such rates count as no margin.
        if (kar >= 100 || kar < 0)
            kar = 0;
        h.EczaciKari = kar;
        // Works back from the cost to the label price. Unit price 100, VAT 10 and margin 20 per
        // cent give 110 / 0.8 = 137.50; taking off 20 per cent and then the VAT leads back to 100.
        h.BrutFiyat = Tools::IncreasePercent(birim, aItem.KdvOrani) / (1 - kar / 100);
    } else {
        h.EczaciKari = aItem.EczaciKarOrani > 0 ? aItem.EczaciKarOrani : aStok.KarOrani();
        h.BrutFiyat = birim;
    }
    h.IndirimliFiyat = h.BrutFiyat;
    // A wholesaler price stated in the record has priority; the unit price only fills the gap.
    if (h.DepocuFiyat <= 0)
        h.DepocuFiyat = birim;
    h.KdvTutari = aItem.KdvTutari;
    h.Tutar = aItem.Tutar + aItem.KdvTutari;
}

} // namespace

// Reports a named stage to the hook if one is set. During an import the hook runs inside the
// transaction, so a standard exception thrown from it rolls the import back.
void TFaturaService::Adim(const QString &aAdim)
{
    if (AdimKancasi)
        AdimKancasi(aAdim);
}

// Finds the invoice an earlier import of the same record made: same wholesaler, same number, same
// calendar day, whatever its time of day. Without a card or a date nothing can be matched and null
// is returned, which the import takes as a new invoice.
TFatura *TFaturaService::SearchEFatura(const TEFaturaDto &aEFaturaDTO, const TEFaturaDepo &efaturaDepo)
{
    if (!efaturaDepo.Cari() || !faturaTarihVar(aEFaturaDTO.FaturaTarihi))
        return nullptr;
    const QDateTime gun = gunBasi(aEFaturaDTO.FaturaTarihi);
    return GetAll()
        .Where(Prop(QStringLiteral("Cari.Id")) == efaturaDepo.Cari()->Id())
        .Where(Prop(QStringLiteral("No")) == aEFaturaDTO.FaturaNo)
        .Where(Prop(QStringLiteral("Tarih")) >= gun)
        .Where(Prop(QStringLiteral("Tarih")) < gun.addDays(1))
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

// The import ran on a manager of its own, so the finished invoice is loaded here again and becomes
// this service's open document. Null means failure, with the reason in FSonHata.
TFatura *TFaturaService::SaveFatura(const TEFaturaDto &aEFaturaDTO, const TEFaturaDepo &efaturaDepo, bool aKontrollu,
                                    QString &aSeriUyariMsg, QStringList &aMiadDolanLst)
{
    const int faturaId = FaturaAktar(aEFaturaDTO, efaturaDepo, aKontrollu, aSeriUyariMsg, aMiadDolanLst);
    if (faturaId <= 0)
        return nullptr;
    Load(faturaId);
    return FEntity;
}

// Books a parsed e-invoice and returns the invoice's id, or 0 with the reason in FSonHata. The
// checks that need no database writes and the questions to the user come first, then one
// transaction does the rest. With aKontrollu the user matches unknown products; without it they
// are created. A record imported before is not booked twice but completed with its missing packs.
int TFaturaService::FaturaAktar(const TEFaturaDto &aEFaturaDTO, const TEFaturaDepo &efaturaDepo, bool aKontrollu,
                                QString &aSeriUyariMsg, QStringList &aMiadDolanLst, int aEFaturaId)
{
    FSonHata.clear();
    if (!efaturaDepo.Cari()) {
        FSonHata = QStringLiteral("Deponun Cari Kartı Tanımlanmamış!");
        return 0;
    }
    // Nothing of a record whose amounts or lot counts cannot be stored is written.
    FSonHata = TEFaturaService::DegerHatasi(aEFaturaDTO);
    if (!FSonHata.isEmpty())
        return 0;
    // A file of another firm is not booked to the chosen wholesaler.
    if (const auto *depoCari = dynamic_cast<const TCari *>(efaturaDepo.Cari())) {
        const QString dosyadaki = aEFaturaDTO.VergiNo.trimmed(), karttaki = depoCari->VergiNosu().trimmed();
        // Only two known and different tax numbers stop the import. If the file or the card states
        // none, there is nothing to compare and it goes on.
        if (!dosyadaki.isEmpty() && !karttaki.isEmpty() && dosyadaki != karttaki) {
            FSonHata = QStringLiteral("%1 numaralı faturayı kesen firmanın vergi numarası %2, seçilen depo \"%3\" ise %4 "
                                      "vergi numaralı. Fatura bu depoya aktarılmadı.")
                           .arg(aEFaturaDTO.FaturaNo, dosyadaki, depoCari->HesapUnvani().trimmed(),
                                karttaki);
            return 0;
        }
    }
    // A line without a barcode names no product: the invoice is not booked
    // (a nameless product would be made or asked for), the others go on.
    {
        QStringList barkodsuz;
        for (int i = 0; i < aEFaturaDTO.IlacItems.size(); ++i)
            if (aEFaturaDTO.IlacItems.at(i).Barkod.trimmed().isEmpty())
                barkodsuz << QStringLiteral("%1. satır (%2)").arg(i + 1).arg(aEFaturaDTO.IlacItems.at(i).Adi.trimmed());
        if (!barkodsuz.isEmpty()) {
            FSonHata = QStringLiteral("%1 numaralı faturada barkodu olmayan satır var: %2. Fatura aktarılmadı.")
                           .arg(aEFaturaDTO.FaturaNo, barkodsuz.join(QStringLiteral(", ")));
            return 0;
        }
    }
    // The import works on a manager of its own: after a failure nothing it
    // made (products, serial rows, the invoice) stays behind in the caller's
    // manager, and the rollback leaves nothing in the database. It takes the
    // wholesaler's card and branch as the caller read them, without reading
    // them again (a write to them checks their row version).
    kalmora::orm::Connection &baglanti = Manager().GetConnection();
    kalmora::orm::ObjectManager yonetici(baglanti);
    QList<std::pair<kalmora::orm::Entity *, kalmora::orm::Entity *>> kopyalar; // the caller's, the import's
    for (kalmora::orm::Entity *e : {static_cast<kalmora::orm::Entity *>(efaturaDepo.Cari()),
                                    static_cast<kalmora::orm::Entity *>(efaturaDepo.Sube())})
        if (e && Manager().IsAttached(e))
            kopyalar.append(std::make_pair(e, yonetici.AttachCopy(Manager(), e)));
    QHash<QString, int> eslesenler;
    // Three states, which Aktar relies on: -1 means not looked up yet, so Aktar searches itself; 0
    // means looked up and not there; a positive value is the id of the invoice imported before.
    int mevcutId = -1;
    // Barcode to product id for the products already on file. Handed to Aktar only if
    // barkodlarOkundu is set, since an empty table could also mean that nothing was found.
    QHash<QString, int> bilinen;
    QList<kalmora::orm::Entity *> okunanUrunler;
    bool barkodlarOkundu = false;
    // Only the controlled import needs the answer this early, to know whether there are products
    // to ask about. The other one leaves mevcutId at -1 and asks nothing.
    if (aKontrollu) {
        const TFatura *onceki = SearchEFatura(aEFaturaDTO, efaturaDepo);
        mevcutId = onceki ? onceki->Id() : 0;
    }
    // The products of unknown barcodes are picked by the user first: no
    // question waits inside the import's transaction. What is read for that
    // (the invoice imported before, the barcodes' products, into the
    // import's manager) is not read again.
    if (mevcutId == 0) {
        QStringList barkodlar;
        for (const TEFaturaIlacItemDto &item : aEFaturaDTO.IlacItems)
            barkodlar << item.Barkod;
        const QHash<QString, TStok *> urunler = TStokService(yonetici).GetByBarkodlarBirlikte(barkodlar);
        for (auto it = urunler.cbegin(); it != urunler.cend(); ++it) {
            bilinen.insert(it.key(), it.value()->Id());
            if (!okunanUrunler.contains(it.value()))
                okunanUrunler << it.value();
        }
        barkodlarOkundu = true;
        for (const TEFaturaIlacItemDto &item : aEFaturaDTO.IlacItems) {
            // A barcode appearing on several lines is asked about once; the answer holds for all
            // of them.
            if (eslesenler.contains(item.Barkod) || (!item.Barkod.isEmpty() && bilinen.contains(item.Barkod)))
                continue;
            const TStokEslestir &eslestir = *StokEslestir;
            // The line cannot be imported without a product: an answer naming
            // no product asks again; closing the question ends the import.
            TStok *stok = nullptr;
            // At most ten rounds, so a callback that keeps naming unknown products cannot hold the
            // import forever. With no callback set the loop does not run and the import ends with
            // the message below.
            for (int deneme = 0; eslestir && !stok && deneme < 10; ++deneme) {
                const int id = eslestir(item.Barkod, item.Adi);
                if (id <= 0)
                    break;
                stok = FindStokById(id);
            }
            if (!stok) {
                FSonHata = QStringLiteral("%1 barkodlu ürün eşleştirilemedi.").arg(item.Barkod);
                return 0;
            }
            // Only the id is kept, because the product found here belongs to the caller's manager
            // and the import reads it again in its own.
            eslesenler.insert(item.Barkod, stok->Id());
        }
    }
    // The warnings and the expiry list are collected in local copies and handed over after the
    // commit. A failed import therefore leaves the caller's texts as they were.
    QString uyarilar;
    QStringList miadlar = aMiadDolanLst;
    int faturaId = 0;
    auto tx = baglanti.BeginTransaction();
    try {
        // The user took his time over a question: the products as they are now.
        if (!eslesenler.isEmpty() && !okunanUrunler.isEmpty())
            yonetici.Refresh(okunanUrunler);
        // The instance doing the work lives on the import's manager. It starts with no settings of
        // the caller, so whatever influences the computation has to be passed on here; a new
        // setting of this kind must be added too.
        TFaturaService aktarim(yonetici);
        aktarim.FProgramParametreleri = FProgramParametreleri;
        aktarim.FEczaneParametreleri = FEczaneParametreleri;
        // UBL-TR lines are computed from their own price, discount and VAT:
        // typed amounts would replace the label price by the cost.
        aktarim.TutarMudahaleEdilsin = TutarMudahaleEdilsin
                                       && !(aEFaturaDTO.SatirlarKdvHaric && aEFaturaDTO.AktarimTipi != dfatOnaylanmisIade);
        aktarim.AdimKancasi = AdimKancasi;
        // The caller's price question decides the sale prices the purchase sets.
        aktarim.FuncOfFarkliFiyatOnay = FuncOfFarkliFiyatOnay;
        TFatura *fatura = aktarim.Aktar(aEFaturaDTO, efaturaDepo.Cari()->Id(),
                                        efaturaDepo.Sube() ? efaturaDepo.Sube()->Id() : 0, aKontrollu, eslesenler,
                                        uyarilar, miadlar, mevcutId, barkodlarOkundu ? &bilinen : nullptr);
        faturaId = fatura->Id();
        // The downloaded record is linked in the same transaction, so it never points to an
        // invoice that was rolled back.
        if (aEFaturaId > 0)
            TEFaturaService(yonetici).FaturayaBagla(aEFaturaId, faturaId);
        Adim(QStringLiteral("commit"));
        tx->Commit();
        // What the import wrote to the card (its device-tracking code) the
        // caller's copy takes too, with the new row version.
        const QString surum = QStringLiteral("ROW_VERSION");
        // A card is merged back only if its row version differs between the two managers. Without
        // this the caller's copy would keep the old version, and its next save would fail the
        // version check.
        for (const auto &[arayan, kopya] : std::as_const(kopyalar)) {
            QVariant once, sonra;
            if (yonetici.IsAttached(kopya) && Manager().OldValue(arayan, surum, &once)
                && yonetici.OldValue(kopya, surum, &sonra) && once != sonra)
                Manager().Merge(kopya);
        }
    } catch (const std::exception &e) {
        tx->Rollback();
        // The program's own exceptions carry their text in Message(); others are read through
        // what(). Either way the caller gets 0 and a text, not the exception.
        const auto *ex = dynamic_cast<const Exception *>(&e);
        FSonHata = ex ? ex->Message() : QString::fromUtf8(e.what());
        qWarning().noquote() << "E-fatura aktarılamadı:" << aEFaturaDTO.FaturaNo << FSonHata;
        return 0;
    }
    aSeriUyariMsg += uyarilar;
    aMiadDolanLst = miadlar;
    return faturaId;
}

// The state of one import, shared by its steps.
struct TFaturaService::TAktarim {
    // Several members are references to objects owned by the callers of Aktar, so this state must
    // not outlive that call.
    const TEFaturaDto &d;
    bool Kontrollu = false;
    // Barcode to the product id the user chose before the transaction; empty in an uncontrolled
    // import.
    const QHash<QString, int> &Eslesenler;
    QString &SeriUyariMsg;
    QStringList &MiadDolanLst;
    // Null when the barcodes have not been read beforehand. AktarimUrunleri then looks them up
    // itself.
    const QHash<QString, int> *BarkodIdleri = nullptr;
    TCariBase *Cari = nullptr;
    TCariSube *Sube = nullptr;
    // The invoice imported before: a repeated import adds only the packs it misses.
    TFatura *Mevcut = nullptr;
    // Each line's product (none where a repeated import cannot name it).
    std::vector<TStok *> Urunler;
    // The record's serials that the pharmacy has already, and their last movements.
    std::map<std::pair<int, QString>, TSeriMiad *> Kayitli;
    // Keyed by the id of the serial record. A record without an entry has no movement yet.
    QHash<int, TSonSeriHareketi> SonHareketler;
    // True for a purchase, false for a return. It decides whether a pack already in stock is
    // turned away.
    bool Alis = false;
    QString FaturaNo;
    QDateTime FaturaTarihi;
    // The number of days around today within which an expiry date is reported; 0 switches the
    // report off.
    int MiadGunu = 0;
    // Generated serials of a device batch continue from the highest running
    // number used, also across the items of this import.
    std::map<std::pair<int, QString>, int> SonNumaralar;
};

// Runs on the import's own instance and inside the transaction of FaturaAktar, and reports failure
// by throwing. Finding the earlier invoice comes first because the product step treats a repeated
// import differently, and the serial step needs the products. Only then do the two ways part.
TFatura *TFaturaService::Aktar(const TEFaturaDto &d, int aCariId, int aSubeId, bool aKontrollu,
                               const QHash<QString, int> &aEslesenler, QString &aSeriUyariMsg,
                               QStringList &aMiadDolanLst, int aMevcutId, const QHash<QString, int> *aBarkodIdleri)
{
    kalmora::orm::ObjectManager &m = Manager();
    TAktarim a{.d = d,
               .Kontrollu = aKontrollu,
               .Eslesenler = aEslesenler,
               .SeriUyariMsg = aSeriUyariMsg,
               .MiadDolanLst = aMiadDolanLst,
               .BarkodIdleri = aBarkodIdleri};
    // Taken by id from this instance's manager, since entities of the caller's manager must not be
    // mixed into the invoice built here.
    a.Cari = m.Find<TCariBase>(aCariId);
    if (!a.Cari)
        throw Exception(QStringLiteral("Deponun Cari Kartı Bulunamadı!"));
    a.Sube = aSubeId > 0 ? m.Find<TCariSube>(aSubeId) : nullptr;
    TEFaturaDepo depo(a.Cari);
    depo.SetSube(a.Sube);
    Adim(QStringLiteral("ara"));
    a.Mevcut = aMevcutId < 0 ? SearchEFatura(d, depo) : aMevcutId > 0 ? m.Find<TFatura>(aMevcutId) : nullptr;
    AktarimUrunleri(a);
    Adim(QStringLiteral("urunler"));
    AktarimSerileriniOku(a);
    return a.Mevcut ? MevcutFaturayaAktar(a) : YeniFaturaAktar(a);
}

void TFaturaService::AktarimUrunleri(TAktarim &a)
{
    // Products by barcode, made or matched when missing (only a new invoice
    // makes them; a repeated import skips lines it cannot name).
    const TEFaturaDto &d = a.d;
    // Urunler gets one entry per line in the same order, also where no product is known, because
    // the later steps use the line's index for both lists.
    a.Urunler.reserve(d.IlacItems.size());
    QStringList barkodlar;
    for (const TEFaturaIlacItemDto &item : d.IlacItems)
        barkodlar << item.Barkod;
    // Every barcode of the document in one statement (or read before the transaction).
    QHash<QString, TStok *> bilinen =
        a.BarkodIdleri ? StokService().GetByIdler(*a.BarkodIdleri) : StokService().GetByBarkodlarWithFirst(barkodlar);
    for (const TEFaturaIlacItemDto &item : d.IlacItems) {
        TStok *stok = item.Barkod.isEmpty() ? nullptr : bilinen.value(item.Barkod);
        if (!stok && !a.Mevcut) {
            if (a.Kontrollu) {
                // The user's choice, asked before the transaction began.
                const int id = a.Eslesenler.value(item.Barkod, 0);
                // An id that no longer leads to a product, for instance one deleted in the
                // meantime, ends the import instead of producing a line without a product.
                stok = id > 0 ? FindStokById(id) : nullptr;
                if (!stok)
                    throw Exception(QStringLiteral("%1 barkodlu ürün eşleştirilemedi.").arg(item.Barkod));
            } else {
                // An uncontrolled import creates the missing product from the line's barcode and
                // name, in the product group set in the pharmacy's parameters.
                TStokUrunGrubu *grup = GetUrunGrubuById(EczaneParametreleri().AktarUrunGrubuID);
                stok = StokService().AddStok(item.Barkod, item.Adi, grup);
            }
            // A later line of the same barcode takes this product.
            if (stok && !item.Barkod.isEmpty())
                bilinen.insert(item.Barkod, stok);
        }
        a.Urunler.push_back(stok);
    }
}

void TFaturaService::AktarimSerileriniOku(TAktarim &a)
{
    const TEFaturaDto &d = a.d;
    // The serials of the record that the pharmacy has already: one statement;
    // the packs below look their rows up there, not one by one.
    {
        // stoklar and seriler run in parallel: entry k of both together names one pack. Product 7
        // with serials A and B and product 9 with C give 7, 7, 9 and A, B, C. urunIdleri has one
        // entry per line, also for lines without serials.
        QList<int> stoklar;
        QStringList seriler;
        QList<int> urunIdleri;
        for (int i = 0; i < d.IlacItems.size(); ++i)
            if (a.Urunler[i]) {
                urunIdleri << a.Urunler[i]->Id();
                for (const TEFaturaSeriNoItemDto &s : d.IlacItems.at(i).SeriItems)
                    if (!s.SeriNo.isEmpty()) {
                        stoklar << a.Urunler[i]->Id();
                        seriler << s.SeriNo;
                    }
            }
        // Locked with the products' quantity summaries first, as the save
        // locks them: a pack another import books meanwhile is seen here as
        // received, and the save checks these packs without reading again.
        // A new purchase reads the prices its save records with them.
        const bool yeniAlis = !a.Mevcut && d.FaturaTipi != QLatin1String("IADE");
        a.Kayitli = SerileriKilitleVeOnYukle(stoklar, seriler, urunIdleri, yeniAlis ? d.FaturaTarihi : QDateTime());
        // Read (or made) for this import: the lines take them as they are.
        TazeStoklar(urunIdleri);
    }
    // In a repeated import the stored invoice decides the kind, number and date, not the record,
    // because it may have been changed since. Warnings then name the invoice as the user finds it.
    a.Alis = a.Mevcut ? a.Mevcut->FisTipi() == sftAlisFaturasi : d.FaturaTipi != QLatin1String("IADE");
    a.FaturaNo = a.Mevcut ? a.Mevcut->No() : d.FaturaNo;
    a.FaturaTarihi = a.Mevcut ? a.Mevcut->Tarih() : d.FaturaTarihi;
    const TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    a.MiadGunu = kullanici ? kullanici->FatMiadHatirlat() : 0;
    // The last movements of the packs the pharmacy has already, with their
    // lines and documents, read together for the test of AktarimdaAlinmis.
    if (a.Alis && !a.Kayitli.empty()) {
        QSet<int> idler;
        for (const auto &[anahtar, seri] : a.Kayitli)
            idler.insert(seri->Id());
        // The set removes ids that occur more than once before the movements are read.
        a.SonHareketler = GetSonHareketler(QList<int>(idler.cbegin(), idler.cend()));
    }
}

// True when the pack must be passed over, and then a line for the user is added to SeriUyariMsg.
// Returns, devices, packs without a serial and serials not on file are never held back here.
bool TFaturaService::AktarimdaAlinmis(TAktarim &a, TStok *aStok, const TEFaturaSeriNoItemDto &aSeri)
{
    // A pack received already (its last movement is incoming) is not taken
    // twice on a purchase, unless it is a device.
    if (!a.Alis || aStok->Uts() || aSeri.SeriNo.isEmpty())
        return false;
    const auto it = a.Kayitli.find({aStok->Id(), aSeri.SeriNo});
    if (it == a.Kayitli.end())
        return false;
    // Read with the others before; a row without movements has none.
    const auto son = a.SonHareketler.constFind(it->second->Id());
    if (son == a.SonHareketler.constEnd())
        return false;
    // A pack whose last movement is outgoing has left the stock and may come in again, for example
    // after a return to the wholesaler. Only an incoming last movement means that it is still
    // here.
    if (son->HareketTipi != shrtGiris)
        return false;
    const QString q = QStringLiteral("\"");
    a.SeriUyariMsg += a.FaturaNo + QStringLiteral(" nolu faturada ") + aSeri.SeriNo + QStringLiteral(" numaralı serinin ")
                      + q + (son->Satir ? son->IslemTarihi.toString(Tools::ShortDateFormat()) : QString()) + q
                      + QStringLiteral(" tarihinde ") + q + (son->Belge ? son->BelgeNo : QString()) + q
                      + QStringLiteral(" numaralı ") + EnumCaption(son->Belge ? son->BelgeTipi : son->HareketFisTipi)
                      + QStringLiteral(" hareketi mevcuttur.\r\n");
    return true;
}

// Adds a pack close to its expiry date to the list shown to the user; the pack itself is imported
// either way.
void TFaturaService::AktarimMiadi(TAktarim &a, TStok *aStok, const TEFaturaSeriNoItemDto &aSeri)
{
    if (a.MiadGunu == 0 || !faturaTarihVar(aSeri.MiadTarihi))
        return;
    // The distance counts in both directions. With 30 days, a pack expiring in 30 days and one
    // expired 20 days ago are listed, one expiring in 31 days is not.
    if (std::abs(QDate::currentDate().daysTo(aSeri.MiadTarihi.date())) > a.MiadGunu)
        return;
    // The heading is written once, with the first entry. The list carries over from the caller, so
    // several invoices imported in a row share one heading. The fields below follow its order.
    if (a.MiadDolanLst.isEmpty())
        a.MiadDolanLst << QStringLiteral("Barkod | Ürün Adı | Seri No | Miad Tarihi | Fatura No | Fatura Tarihi | Cari Kodu");
    a.MiadDolanLst << QStringList{aSeri.Barkod,
                                  aStok->UrunAdi(),
                                  aSeri.SeriNo,
                                  aSeri.MiadTarihi.toString(Tools::ShortDateFormat()),
                                  a.FaturaNo,
                                  a.FaturaTarihi.toString(Tools::ShortDateFormat()),
                                  a.Cari->Kod()}
                          .join(QLatin1Char('|'));
}

void TFaturaService::AktarimUrunuGuncelle(TStok *aStok, const TEFaturaSeriNoItemDto &aSeri, bool aUtsAyarla)
{
    // The product learns the pack's barcode and whether it is a device;
    // saved once per change, not once per pack.
    bool degisti = false;
    if (aUtsAyarla && aStok->Uts() != aSeri.IsUts) {
        aStok->SetUts(aSeri.IsUts);
        degisti = true;
    }
    if (!aSeri.Barkod.isEmpty()) {
        int bos = -1;
        bool var = false;
        // Looks for the barcode and remembers the first free slot on the way. With A, empty, B in
        // the slots, B changes nothing and C goes into the second one. When all ten are taken, a
        // new barcode is not stored.
        for (int i = 0; i < 10 && !var; ++i) {
            const QString b = TStokService::BarkodSlot(*aStok, i);
            var = b == aSeri.Barkod;
            if (bos < 0 && b.isEmpty())
                bos = i;
        }
        if (!var && bos >= 0) {
            TStokService::SetBarkodSlot(*aStok, bos, aSeri.Barkod);
            degisti = true;
        }
    }
    if (degisti)
        StokService().Save(aStok);
}

// Adds to the stored invoice the packs of the record that it lacks. Lines and quantities are not
// added or changed by this method, and products missing from the invoice are passed over.
TFatura *TFaturaService::MevcutFaturayaAktar(TAktarim &a)
{
    const TEFaturaDto &d = a.d;
    // A repeated import: only the packs the stored invoice is missing.
    Load(a.Mevcut->Id());
    FEntity->SetTutarMudahaleEdilsin(TutarMudahaleEdilsin);
    const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(FEntity->FisTipi());
    // The serial numbers each stored line has, read at once.
    QHash<int, QSet<QString>> satirSerileri;
    {
        QSqlQuery q = Connection().Select(
            QStringLiteral("SELECT sh.ID, sm.SERI_NO FROM STOK_HAREKET sh JOIN SERI_MIAD_HAREKET smh "
                           "ON smh.STOK_HAREKET_ID = sh.ID JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID "
                           "WHERE sh.STOK_FIS_ID = $1"),
            {FEntity->Id()});
        while (q.next())
            satirSerileri[q.value(0).toInt()].insert(q.value(1).toString());
    }
    int eklenen = 0;
    for (int i = 0; i < d.IlacItems.size(); ++i) {
        TStok *stok = a.Urunler[i];
        if (!stok)
            continue;
        for (TStokHareket *satir : FEntity->StokHareketleri().Items()) {
            if (!satir->Stok() || satir->Stok()->Id() != stok->Id())
                continue;
            // The index operator creates an empty set for a line that has no serials yet, so such
            // a line needs no special case.
            QSet<QString> &olanlar = satirSerileri[satir->Id()];
            for (const TEFaturaSeriNoItemDto &seri : d.IlacItems.at(i).SeriItems) {
                if (seri.SeriNo.isEmpty() || olanlar.contains(seri.SeriNo) || AktarimdaAlinmis(a, stok, seri))
                    continue;
                try {
                    AktarimMiadi(a, stok, seri);
                    AktarimUrunuGuncelle(stok, seri, false);
                    AddUpdateSeriMiadHareketi(satir->TransientId(), QString(), yon, seri.Barkod, seri.SeriNo,
                                              seri.PartiNo, seri.MiadTarihi, false, QString(), -1, 0, false,
                                              QString(), false);
                    // Recorded at once, so a serial listed twice in the record is added to this
                    // line only once.
                    olanlar.insert(seri.SeriNo);
                    ++eklenen;
                } catch (const Exception &) {
                    // A pack the serial rules refuse is skipped.
                }
            }
        }
    }
    Adim(QStringLiteral("seriler"));
    OnYuklemeleriBirak();
    // Nothing new: the stored invoice stays as it was posted.
    if (eklenen > 0)
        Save(FEntity);
    return FEntity;
}

// The steps build on each other: the lines take their kind and direction from the opened header,
// and the final totals need every line.
TFatura *TFaturaService::YeniFaturaAktar(TAktarim &a)
{
    TFatura *fis = AktarimFaturasiniAc(a);
    for (int i = 0; i < a.d.IlacItems.size(); ++i) {
        AktarimSatiri(a, i);
        Adim(QStringLiteral("satir"));
    }
    return AktarimiKaydet(a, *fis);
}

// Opens the invoice with the header figures of the record. The totals set here are provisional:
// AktarimiKaydet computes them again from the lines, unless the document is excluded from
// computing.
TFatura *TFaturaService::AktarimFaturasiniAc(TAktarim &a)
{
    const TEFaturaDto &d = a.d;
    // The record type IADE makes a purchase return, any other a purchase invoice.
    // AktarimSerileriniOku decides by the same test, and the two have to stay alike.
    New(d.FaturaTipi == QLatin1String("IADE") ? sftAlisIadeFaturasi : sftAlisFaturasi, false);
    TFatura *fis = FEntity;
    fis->SetTutarMudahaleEdilsin(TutarMudahaleEdilsin);
    fis->SetEBelgeTipi(ProgramParametreleri().EFaturaKullanimTipi != efktKullanilmayacak ? ebtEFatura : ebtDiger);
    // The tracking code is written to the card only when the record states one that differs, to
    // avoid a needless new row version. Once committed, FaturaAktar passes the change to the
    // caller's copy.
    if (!d.UTSKurumKodu.isEmpty())
        if (auto *depoCari = dynamic_cast<TCari *>(a.Cari); depoCari && depoCari->UtsKurumKodu() != d.UTSKurumKodu) {
            depoCari->SetUtsKurumKodu(d.UTSKurumKodu);
            Manager().Flush(depoCari);
        }
    fis->SetCari(a.Cari);
    fis->SetSube(a.Sube);
    fis->SetNo(d.FaturaNo);
    fis->SetDepoEFaturaNo(d.EFaturaNo);
    fis->SetTarih(d.FaturaTarihi);
    fis->SetAciklama(d.Aciklama);
    fis->SetKdvToplam(Tools::Kurusa(d.KDVTutar));
    fis->SetIskontoToplam(Tools::Kurusa(d.IskontoTutar));
    fis->SetToplam(d.Toplam);
    fis->SetTevkifatTutari(d.TevkifatTutari);
    // A UBL-TR document states its VAT total to the kuruş: the stored total
    // is that one, not the lines' sum computed again.
    if (d.SatirlarKdvHaric) {
        // From here until the import's save has finished, FisiHesapla gives this document the
        // stated VAT total instead of the lines' sum.
        FAktarilanFis = fis;
        FAktarilanKdvToplami = Tools::Kurusa(d.KDVTutar);
    }
    // An approved return keeps the figures it was approved with: for it FisiHesapla leaves out the
    // rounding, the stated VAT total and the withholding.
    if (d.AktarimTipi == dfatOnaylanmisIade)
        fis->SetFisHesaplansin(false);
    for (const TEFaturaVadeselDagilimDto &v : d.VadeselDagilimItems)
        fis->VadeHareketleri().Add(std::make_unique<TFaturaVade>(v.OdemeTarihi, v.OdemeTutari));
    return fis;
}

// Turns line i of the record into an invoice line and then books its packs. The product must be
// known here, which AktarimUrunleri ensures for a new invoice.
void TFaturaService::AktarimSatiri(TAktarim &a, int i)
{
    const TEFaturaDto &d = a.d;
    const TEFaturaIlacItemDto &item = d.IlacItems.at(i);
    TStok *stok = a.Urunler[i];
    const TStokFisTipi tip = FEntity->FisTipi();
    const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(tip);
    // Lines priced without VAT (UBL-TR) are computed from their own figures.
    const bool kdvHaric = d.SatirlarKdvHaric && d.AktarimTipi != dfatOnaylanmisIade;
    const double fiyat = satirFiyati(item);
    double kar = item.EczaciKarOrani;
    // The record's margin is replaced when the parameter asks for the program's own, or when a
    // return read from a file states none. A drug then gets the margin found for its price,
    // another product the rate on its card.
    if (ProgramParametreleri().KarOraniDatadan || (d.AktarimTipi == dfatIadeDosyadan && kar == 0)) {
        if (stok->StokTipi() == stIlac) {
            double karTutari = 0;
            StokService().GetKarOraniForFiyat(stok->StokTipi(), fiyat, stok->KarOrani(), stok->KdvOrani(), kar,
                                              karTutari, false);
        } else {
            kar = stok->KarOrani();
        }
    }
    TStokHareketiDto h;
    h.FisTipi = tip;
    h.HareketTipi = yon;
    h.StokId = stok->Id();
    h.StokTipi = stok->StokTipi();
    h.Miktar = item.Miktar;
    h.MalFazlasi = item.MalFazlasi;
    h.Fiyat = 0;
    h.BrutFiyat = fiyat;
    h.IndirimliFiyat = fiyat;
    h.DepocuFiyat = item.DepocuFiyati;
    h.KurumFiyat = 0;
    h.KdvOrani = item.KdvOrani;
    h.EczaciKari = kar;
    for (int k = 0; k < 15; ++k) {
        h.*kIskontoOranlari[k] = item.Iskonto[k];
        h.*kIskontoTutarlari[k] = item.IskontoTutar[k];
    }
    // Replaces prices, margin and discounts just filled in, so it has to come after them.
    if (kdvHaric)
        KdvHaricSatir(item, *stok, h);
    h.RecYazilanStokID = -1;
    h.RecYazilanMiktar = 1;
    h.Tutar = item.Tutar;
    h.KdvTutari = item.KdvTutari;
    // An approved UBL return holds its lines as a return typed in does:
    // the amount with VAT and the unit cost with VAT (its lines carry
    // amounts without VAT).
    if (d.AktarimTipi == dfatOnaylanmisIade && d.SatirlarKdvHaric) {
        // Example: amount 100, VAT 10 and quantity 4 give a line amount of 110 and a unit cost of
        // 27.50. A quantity of 0 gives a unit cost of 0 instead of a division by zero.
        h.Tutar = Tools::RoundDecimal(item.Tutar + item.KdvTutari, 2);
        h.Fiyat = item.Miktar > 0 ? h.Tutar / item.Miktar : 0;
    }
    TStokHareket *satir = AddUpdateStokHareketi(h, QString(), QString(), QString(), QDateTime(),
                                                d.AktarimTipi != dfatOnaylanmisIade, 0, false);
    // The line is passed by its transient id because it has no database id before the invoice is
    // saved.
    AktarimSatirSerileri(a, i, satir->TransientId(), yon);
}

// Books the packs of line i onto the invoice line aSatirId. A device batch without serials takes
// its serials from temporary lots already on file or, when there are none, gets generated ones;
// any other pack is booked as the record states it. A pack refused by the serial rules is left
// out, while an exception of another type ends the whole import.
void TFaturaService::AktarimSatirSerileri(TAktarim &a, int i, const QString &aSatirId, TStokHareketTipi aYon)
{
    TStok *stok = a.Urunler[i];
    std::vector<TTopluGirisDto> geciciLotlar;
    bool lotlarOkundu = false;
    for (const TEFaturaSeriNoItemDto &seri : a.d.IlacItems.at(i).SeriItems) {
        if (AktarimdaAlinmis(a, stok, seri))
            continue;
        try {
            AktarimMiadi(a, stok, seri);
            AktarimUrunuGuncelle(stok, seri, true);
            if (seri.IsUts && seri.SeriNo.isEmpty()) {
                if (!lotlarOkundu) {
                    lotlarOkundu = true;
                    for (auto &lot : SeriMiadService().GetGeciciLotlar(stok->Id(), seri.PartiNo))
                        geciciLotlar.push_back(*lot);
                }
                if (!geciciLotlar.empty()) {
                    for (int k = 0; k < seri.Adet && !geciciLotlar.empty(); ++k) {
                        const TTopluGirisDto lot = geciciLotlar.front();
                        // A lot taken is removed from the list, so the next pack of this line
                        // cannot get the same serial.
                        geciciLotlar.erase(geciciLotlar.begin());
                        AddUpdateSeriMiadHareketi(aSatirId, QString(), aYon, seri.Barkod, lot.SeriNo, lot.LotNo,
                                                  lot.MiadTarihi, false, QString(), -1, 0, false, seri.BildirimId,
                                                  false);
                    }
                } else {
                    // Example: the highest number in use for batch P is 4 and three devices
                    // arrive. They become P.5, P.6 and P.7, and 7 is remembered. The next item of
                    // the same product and batch continues with P.8, although the database may not
                    // show the new ones yet.
                    const std::pair<int, QString> anahtar{stok->Id(), seri.PartiNo};
                    auto it = a.SonNumaralar.find(anahtar);
                    if (it == a.SonNumaralar.end())
                        it = a.SonNumaralar
                                 .emplace(anahtar, SeriMiadService().GetSonSeriNumarasi(stok->Id(), seri.PartiNo,
                                                                                        QStringLiteral("."), smdtHepsi))
                                 .first;
                    for (int k = 1; k <= seri.Adet; ++k)
                        AddUpdateSeriMiadHareketi(aSatirId, QString(), aYon, seri.Barkod,
                                                  seri.PartiNo + QLatin1Char('.') + QString::number(it->second + k),
                                                  seri.PartiNo, seri.MiadTarihi, false, QString(), -1, 0, false,
                                                  seri.BildirimId, false);
                    it->second += seri.Adet;
                }
            } else {
                // The notification id is passed on for devices only; other packs are booked
                // without one.
                AddUpdateSeriMiadHareketi(aSatirId, QString(), aYon, seri.Barkod, seri.SeriNo, seri.PartiNo,
                                          seri.MiadTarihi, false, QString(), -1, 0, false,
                                          seri.IsUts ? seri.BildirimId : QString(), false);
            }
        } catch (const Exception &) {
            // A pack the serial rules refuse is skipped.
        }
    }
}

// Closes the import of a new invoice: computes it, fits it to the stated payable and saves it.
TFatura *TFaturaService::AktarimiKaydet(TAktarim &a, TFatura &aFis)
{
    OnYuklemeleriBirak();
    FisiHesapla(false);
    // The document's payable (whole kuruş) is what the wholesaler is owed:
    // the rounding takes up what the computed lines leave beside it, so the
    // stored total and the posting are the payable itself.
    const double hesaplanan = aFis.Toplam() - aFis.Yuvarlama();
    // Example: the lines come to 1000.03 and the record states 1000.00, so the rounding becomes
    // -0.03. The difference has to go into Yuvarlama, because Save computes the totals once more
    // and a total set alone would be overwritten.
    if (a.d.Toplam != hesaplanan)
        aFis.SetYuvarlama(a.d.Toplam - hesaplanan);
    aFis.SetToplam(hesaplanan + aFis.Yuvarlama());
    Adim(QStringLiteral("kaydet"));
    Save(&aFis);
    // Cleared only after the save, whose own computation still needs the stated VAT total. From
    // then on the document is computed like any other.
    FAktarilanFis = nullptr;
    return &aFis;
}
