/*
 * Holds one invoice in an edit buffer, FEntity, and covers its line arithmetic, saving, numbering,
 * cancelling and lists. Save recomputes the totals of a person's invoice or the ledger movements
 * of an institution's, then writes in a transaction. An e-document gets its number from
 * EBelgeNumarasiAyir after a first save and is marked by EBelgeGonderildiKaydet; from then on Save
 * accepts changes to its state only. The lists read the tables by SQL and do not touch the buffer.
 * The helper services work on the same FManager, so their writes join the transactions opened
 * here.
 */
#include "edoc/ResmiFaturaService.h"

#include "data/GecerliParametreler.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/Doktor.h"
#include "data/EBelgeNumaraKaydi.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFaturaHareket.h"
#include "data/Stok.h"
#include "invoice/CariBaseService.h"
#include "invoice/UblAlici.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/ReceteService.h"
#include "stock/StokService.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <utility>

using kalmora::orm::Prop;

namespace {

double Round2(double aValue) { return Tools::RoundDecimal(aValue, 2); }

// Date ranges are half open: from YilBasi(y) up to, but not including, YilBasi(y + 1), so 31
// December counts at any time of day.
QDateTime YilBasi(int aYil) { return QDateTime(QDate(aYil, 1, 1), QTime(0, 0)); }
// With addDays(1) this gives the excluded upper end of a range, which takes in the whole last day.
QDateTime GunBasi(const QDateTime &aTarih) { return QDateTime(aTarih.date(), QTime(0, 0)); }

// A person's invoice whose prices exclude VAT shows its VAT on top.
const char *const KdvDahilToplamSql =
    "CASE WHEN rf.FIS_TIPI = 1 AND rf.KDV_DURUMU = 1 "
    "THEN rf.NET_TUTAR + rf.KDVTUTAR + rf.KDVTUTAR_18 + rf.KDVTUTAR_20 + rf.KDVTUTAR_10 ELSE rf.NET_TUTAR END";

// "A" and 12 give "A 12"; without a series the number stands alone, with no leading blank.
QString FaturaNoMetni(const QString &aSeriNo, int aNo)
{
    return aSeriNo.isEmpty() ? QString::number(aNo) : aSeriNo + QLatin1Char(' ') + QString::number(aNo);
}

// An institution type not listed counts as ebftKurum. For a slip type that is neither person nor
// institution the returned value is only a filler, and aBilinen tells the caller not to name it.
TEBelgeFaturaTipi FaturaTipiOf(int aFisTipi, int aKurumTipi, bool &aBilinen)
{
    aBilinen = true;
    if (aFisTipi == rftipSahis)
        return ebftSahis;
    if (aFisTipi == rftipKurum) {
        switch (aKurumTipi) {
        case rfktipSgk: return ebftSgk;
        case rfktipMedical: return ebftMedical;
        case rfktipGkk: return ebftGkk;
        case rfktipSgkManuel: return ebftSgkManuel;
        case rfktipSgkOptik: return ebftSgkOptik;
        default: return ebftKurum;
        }
    }
    aBilinen = false;
    return ebftSahis;
}

// A rate as the shortest decimal text in the program's locale (18, 8,5).
QString OranMetni(double aOran)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(aOran, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Base has to be built first, because FManager comes from it and is dereferenced here. The
// prescription and stock services are made later, at first use.
TResmiFaturaService::TResmiFaturaService()
    : Base(), FCariBaseService(std::make_unique<TCariBaseService>(*FManager))
{
}

// Works on the caller's manager, so the caller's entities can be passed to Save and Delete.
TResmiFaturaService::TResmiFaturaService(kalmora::orm::ObjectManager &aManager)
    : Base(aManager), FCariBaseService(std::make_unique<TCariBaseService>(*FManager))
{
}

TResmiFaturaService::~TResmiFaturaService()
{
    // The buffer goes first: the services below share its manager.
    FreeEntity();
}

void TResmiFaturaService::SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler)
{
    FProgramParametreleri = std::move(aParametreler);
}

void TResmiFaturaService::SetEczaneParametreleri(std::shared_ptr<const TEczaneParametreleri> aParametreler)
{
    FEczaneParametreleri = std::move(aParametreler);
}

const TProgramParametreleri &TResmiFaturaService::ProgramParametreleri() const
{
    return GecerliProgramParametreleri(FProgramParametreleri.get());
}

const TEczaneParametreleri &TResmiFaturaService::EczaneParametreleri() const
{
    return GecerliEczaneParametreleri(FEczaneParametreleri.get());
}

TCariBaseService &TResmiFaturaService::CariBaseService() { return *FCariBaseService; }

// Made at first use on the shared manager, so what it writes in Delete and Iptal belongs to the
// transaction opened there.
TReceteService &TResmiFaturaService::ReceteService()
{
    if (!FReceteService)
        FReceteService = std::make_unique<TReceteService>(*FManager);
    return *FReceteService;
}

TStokService &TResmiFaturaService::StokService()
{
    if (!FStokService)
        FStokService = std::make_unique<TStokService>(*FManager);
    return *FStokService;
}

// For methods that cannot work without an invoice. Read methods such as GetResmiFaturaHareketleri
// test FEntity themselves and return an empty result instead.
TResmiFatura &TResmiFaturaService::Buffered() const
{
    if (!FEntity)
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    return *FEntity;
}

// --- the buffer and its lines ------------------------------------------------------------

void TResmiFaturaService::New(TResmiFaturaTipi aFisTipi, TResmiFaturaKurumTipi aKurumTipi)
{
    // Has to run first: it fills FEntity, which the next lines use.
    Base::New();
    FEntity->SetFisTipi(aFisTipi);
    FEntity->SetKurumTipi(aKurumTipi);
    // The invoice has its UUID from the start and keeps it through later saves, unless
    // EBelgeGonderildiKaydet is given another one.
    FEntity->SetEBelgeUUID(Tools::GenerateUUID());
}

// Goes by the flag in memory, whereas StoredAsSent goes by the value that was loaded. The editing
// methods call this before they change anything.
void TResmiFaturaService::GonderilmemisOlmali(const TResmiFatura &aFatura, const QString &aMesaj)
{
    if (aFatura.EBelgeGonderildi())
        throw Exception(aMesaj);
}

static const QString DegistirilemezMesaji()
{
    return QStringLiteral("Gönderilmiş e-belge değiştirilemez; yalnızca e-belge durumu güncellenebilir.");
}

// An empty or unknown TransientId makes a new line, a known one changes its line. The amounts are
// taken from the DTO as they are; for a person's invoice Save works them out again from quantity,
// price and rate.
TResmiFaturaHareket *TResmiFaturaService::AddUpdateFaturaHareketi(TResmiFaturaHareketDto &aDto)
{
    TResmiFatura &fatura = Buffered();
    GonderilmemisOlmali(fatura, DegistirilemezMesaji());
    if (aDto.Miktar == 0)
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    TResmiFaturaHareket *hareket = aDto.TransientId.isEmpty() ? nullptr : FindFaturaHareketByTransientId(aDto.TransientId);
    if (!hareket) {
        auto yeni = std::make_unique<TResmiFaturaHareket>();
        yeni->SetResmiFatura(&fatura);
        // The list takes ownership; the pointer returned stays usable only as long as the line is
        // in the list.
        hareket = fatura.ResmiFaturaHareketleri().Add(std::move(yeni));
    }
    hareket->SetStokId(aDto.StokId);
    hareket->SetAciklama(aDto.Aciklama);
    hareket->SetMiktar(aDto.Miktar);
    hareket->SetKdvOrani(aDto.KdvOrani);
    hareket->SetFiyat(aDto.Fiyat);
    hareket->SetKdvsizTutar(aDto.KDVsizTutar);
    hareket->SetKdvTutar(aDto.KDVTutar);
    hareket->SetTutar(aDto.Tutar);
    hareket->SetNotlar(aDto.Notlar);
    // Handing the id back lets the caller pass the same DTO again and change this line instead of
    // adding a second one.
    aDto.TransientId = hareket->TransientId();
    return hareket;
}

TResmiFaturaHareket *TResmiFaturaService::FindFaturaHareketByTransientId(const QString &aTransientId) const
{
    if (!FEntity)
        return nullptr;
    for (TResmiFaturaHareket *h : FEntity->ResmiFaturaHareketleri().Items())
        if (h->TransientId() == aTransientId)
            return h;
    return nullptr;
}

// An unknown id is ignored without an error, but a missing buffer or a sent invoice raises.
void TResmiFaturaService::DeleteFaturaHareketiByTransientId(const QString &aTransientId)
{
    TResmiFatura &fatura = Buffered();
    GonderilmemisOlmali(fatura, DegistirilemezMesaji());
    TResmiFaturaHareket *h = FindFaturaHareketByTransientId(aTransientId);
    if (!h)
        return;
    fatura.ResmiFaturaHareketleri().Remove(h);
    // A stored invoice is saved at once, which also recomputes its totals and writes other pending
    // changes of the buffer. An unsaved one changes only in memory.
    if (fatura.Id() > 0)
        Save(&fatura);
}

void TResmiFaturaService::DeleteFaturaHareketleri()
{
    TResmiFatura &fatura = Buffered();
    GonderilmemisOlmali(fatura, DegistirilemezMesaji());
    // A copy of the list, because Remove changes the collection while the loop below runs.
    const QList<TResmiFaturaHareket *> satirlar = fatura.ResmiFaturaHareketleri().Items();
    if (satirlar.isEmpty())
        return;
    for (TResmiFaturaHareket *h : satirlar)
        fatura.ResmiFaturaHareketleri().Remove(h);
    if (fatura.Id() > 0)
        Save(&fatura);
}

// Copies what a line stores. The discounts and KDVTenzili are not stored on it and stay at their
// defaults; SatirHesapla fills them when they are needed.
std::vector<TResmiFaturaHareketDto> TResmiFaturaService::GetResmiFaturaHareketleri() const
{
    std::vector<TResmiFaturaHareketDto> r;
    if (!FEntity)
        return r;
    for (const TResmiFaturaHareket *h : FEntity->ResmiFaturaHareketleri().Items()) {
        TResmiFaturaHareketDto d;
        d.Id = h->Id();
        d.TransientId = h->TransientId();
        d.StokId = h->StokId();
        d.Aciklama = h->Aciklama();
        d.Miktar = h->Miktar();
        d.Fiyat = h->Fiyat();
        d.KdvOrani = h->KdvOrani();
        d.Tutar = h->Tutar();
        d.KDVsizTutar = h->KdvsizTutar();
        d.KDVTutar = h->KdvTutar();
        d.Notlar = h->Notlar();
        r.push_back(std::move(d));
    }
    return r;
}

// --- arithmetic ----------------------------------------------------------------------------

double TResmiFaturaService::IskontolariUygula(TResmiFaturaHareketDto &aDto, double aTutar) const
{
    // Each discount of the line rounded once, the second on what the first
    // left: the line's payable is then whole kuruş, and the document's net
    // the plain sum of its lines.
    aDto.IskontoTutar1 = 0;
    aDto.IskontoTutar2 = 0;
    // Without an invoice there are no rates: the amount comes back unreduced and both discounts
    // are 0.
    if (!FEntity)
        return aTutar;
    // 100.00 with 10 % and 5 % gives 10.00, then 5 % of the remaining 90.00, which is 4.50; 85.50
    // is returned.
    const QList<double> i = Tools::ArdisikIndirimler(aTutar, {FEntity->IskontoOrani1(), FEntity->IskontoOrani2()});
    aDto.IskontoTutar1 = i.at(0);
    aDto.IskontoTutar2 = i.at(1);
    return Tools::KurusToplam({aTutar, -i.at(0), -i.at(1)});
}

// Fills the amounts of one line from its quantity, price and rate and the invoice's discounts.
// Without an invoice prices count as including VAT; any VAT state other than the two known ones
// leaves the DTO untouched.
void TResmiFaturaService::SatirHesapla(TResmiFaturaHareketDto &aDto) const
{
    const TKdvDurumu durum = FEntity ? FEntity->KdvDurumu() : kdvDahil;
    if (durum != kdvDahil && durum != kdvHaric)
        return;
    const double r = aDto.KdvOrani;
    // Rounded before the discounts are taken, so they are worked out on the amount that the line
    // shows as Tutar.
    const double brut = Tools::Kurusa(aDto.Fiyat * aDto.Miktar);
    const double iskontolu = IskontolariUygula(aDto, brut);
    // For 110.00 at 10 %, prices with VAT split into 100.00 and 10.00; prices without VAT keep
    // 110.00 as the base and add 11.00.
    const Tools::TKdvAyrimi a = durum == kdvDahil ? Tools::KdvDahilAyir(iskontolu, r) : Tools::KdvHaricEkle(iskontolu, r);
    aDto.KDVTutar = a.Kdv;
    // Prices without VAT contain none.
    aDto.KDVTenzili = durum == kdvDahil ? Round2(brut - brut / (1 + r / 100)) : 0;
    aDto.KDVsizTutar = a.Matrah;
    // Tutar stays the amount before discounts. KDVTenzili above is taken from this amount too,
    // while KDVTutar and KDVsizTutar are those after the discounts.
    aDto.Tutar = brut;
}

// Rewrites the lines' amounts and the totals of the buffered invoice. Only a person's invoice is
// computed from its lines; an institution's amounts come from outside and are left alone.
void TResmiFaturaService::FisiHesapla()
{
    if (!FEntity || FEntity->FisTipi() != rftipSahis)
        return;
    TResmiFatura &f = *FEntity;
    const bool dahil = f.KdvDurumu() == kdvDahil;
    QList<double> tutar, kdv, net;
    double isk1Kdvsiz = 0, isk2Kdvsiz = 0;
    for (TResmiFaturaHareket *h : f.ResmiFaturaHareketleri().Items()) {
        // Only quantity, price and rate are carried over, so amounts stored earlier on the line
        // have no influence on the result.
        TResmiFaturaHareketDto d;
        d.Miktar = h->Miktar();
        d.Fiyat = h->Fiyat();
        d.KdvOrani = h->KdvOrani();
        SatirHesapla(d);
        h->SetTutar(d.Tutar);
        h->SetKdvsizTutar(d.KDVsizTutar);
        h->SetKdvTutar(d.KDVTutar);
        tutar << d.Tutar;
        kdv << d.KDVTutar;
        // With VAT-inclusive prices the net is what the line pays (base and
        // VAT); without, its base (the VAT is added to it on the document).
        net << (dahil ? Tools::KurusToplam({d.KDVsizTutar, d.KDVTutar}) : d.KDVsizTutar);
        // The stored discounts exclude VAT. Under prices with VAT a discount of 11.00 at 10 % is
        // divided by 1.1 and counts as 10.00; otherwise the divisor is 1.
        const double bolen = dahil ? 1 + d.KdvOrani / 100 : 1;
        isk1Kdvsiz += d.IskontoTutar1 / bolen;
        isk2Kdvsiz += d.IskontoTutar2 / bolen;
    }
    // Two pieces at 55.00 with VAT of 10 % and a discount of 10 %: ToplamTutar 110.00, payable
    // 99.00, of which VAT is 9.00, so NetTutar is 99.00 and IskontoTutar1 is 10.00.
    f.SetToplamTutar(Tools::KurusToplam(tutar));
    f.SetKDVTutar(Tools::KurusToplam(kdv));
    f.SetNetTutar(Tools::KurusToplam(net));
    // The quotients are summed unrounded and rounded once here, so that rounding errors of single
    // lines do not add up.
    f.SetIskontoTutar1(Round2(isk1Kdvsiz));
    f.SetIskontoTutar2(Round2(isk2Kdvsiz));
}

// --- save, delete, cancel -------------------------------------------------------------------

bool TResmiFaturaService::StoredAsSent(const TResmiFatura &aFatura) const
{
    // An invoice without an id has no row, so nothing of it can be stored as sent.
    if (aFatura.Id() <= 0)
        return false;
    QVariant eski;
    // Asks for the value as it was loaded, not the one in memory: an invoice whose flag was set
    // just now still counts as unsent here. Without an old value the answer is false.
    if (!FManager->OldValue(&aFatura, QStringLiteral("EBELGE_GONDERILDI"), &eski))
        return false;
    // The old value can come as a boolean or as the column's own "T" text, so both are understood.
    if (eski.typeId() == QMetaType::Bool)
        return eski.toBool();
    return eski.toString() == QLatin1String("T");
}

// Raises if a sent invoice was changed in anything but its state. Three checks are needed: changed
// columns of the invoice, new or changed lines, and, by counting, removed lines.
void TResmiFaturaService::OnlyStateChanged(const TResmiFatura &aFatura) const
{
    static const QSet<QString> serbest{QStringLiteral("EBELGE_DURUM"), QStringLiteral("EBELGE_DURUM_KODU"),
                                       QStringLiteral("ROW_VERSION"), QStringLiteral("LAST_MODIFIER_USER_ID"),
                                       QStringLiteral("LAST_MODIFICATION_TIME")};
    for (const QString &kolon : FManager->ChangedColumns(&aFatura))
        if (!serbest.contains(kolon))
            throw Exception(DegistirilemezMesaji());
    auto &satirlar = const_cast<TResmiFatura &>(aFatura).ResmiFaturaHareketleri();
    // Lines that were never loaded cannot have been changed through this entity, so they are not
    // fetched just for the check.
    if (!satirlar.IsLoaded())
        return;
    for (const TResmiFaturaHareket *h : satirlar.Items())
        if (h->Id() <= 0 || !FManager->ChangedColumns(h).isEmpty())
            throw Exception(DegistirilemezMesaji());
    // A removed line is no longer in the list, so only the count gives it away: three rows stored
    // against two in memory is refused.
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {aFatura.Id()});
    if (q.next() && q.value(0).toInt() != satirlar.Count())
        throw Exception(DegistirilemezMesaji());
}

void TResmiFaturaService::RemoveHareket(TResmiFatura &aFatura, TCKBHareket *aHareket)
{
    // A stored movement is deleted at the flush, a new one freed at once.
    aFatura.CKBHareketleri().Remove(aHareket);
}

void TResmiFaturaService::KurumTutarlariKurusa(TResmiFatura &f)
{
    // An institution invoice's amounts come typed or from a channel's
    // summary; its document, its ledger posting and its words take them to
    // the kuruş, so they are stored so.
    const auto k = [](double v) { return Tools::Kurusa(v); };
    f.SetNetTutar(k(f.NetTutar()));
    f.SetToplamTutar(k(f.ToplamTutar()));
    f.SetKDVTutar(k(f.KDVTutar()));
    f.SetKDVTutar10(k(f.KDVTutar10()));
    f.SetKDVTutar18(k(f.KDVTutar18()));
    f.SetKDVTutar20(k(f.KDVTutar20()));
    f.SetHizmetBedeli(k(f.HizmetBedeli()));
    f.SetHizmetBedeliKdv(k(f.HizmetBedeliKdv()));
    f.SetHizmetBedeliTutar20(k(f.HizmetBedeliTutar20()));
    f.SetHizmetBedeliKdv20(k(f.HizmetBedeliKdv20()));
    f.SetHKPTutari(k(f.HKPTutari()));
    f.SetHastadanAlinan(k(f.HastadanAlinan()));
    f.SetMuayeneUcreti(k(f.MuayeneUcreti()));
    // Cetas's totals, which a Cetas invoice's document states.
    f.SetCetasToplamKdv(k(f.CetasToplamKdv()));
    f.SetCetasToplamIskonto(k(f.CetasToplamIskonto()));
    f.SetCetasToplamFiyatFarki(k(f.CetasToplamFiyatFarki()));
}

// Brings the ledger movements in line with an institution invoice's amounts: the invoice amount,
// the share still due and the examination fee. It runs on each save of an unsent invoice, so
// changed amounts replace the earlier ones.
void TResmiFaturaService::KurumHareketleri(TResmiFatura &aFatura)
{
    TCariBase *cari = aFatura.Cari();
    // HKPTutari 50 with HastadanAlinan 20 posts 30. If more was taken than was due, the difference
    // is negative; the max below makes it 0 and the movement goes away.
    const double pay = aFatura.HKPTutari() - aFatura.HastadanAlinan();
    // Turns an invalid date and the null date into the one empty value, so that the movements hold
    // a single form of "no due date". The two due-date members are changed in place.
    auto tarihSifir = [](QDateTime &t) {
        if (!t.isValid() || Tools::IsNullDate(t))
            t = Tools::EmptyDateTime();
    };
    tarihSifir(VadeTarihi);
    tarihSifir(HKPVadeTarihi);
    if (Tools::IsNullDate(aFatura.DonemTarih()))
        aFatura.SetDonemTarih(Tools::EmptyDateTime());
    // Each movement follows its amount: set to the new amount, removed at 0
    // (an amount that dropped to 0 leaves no stale movement behind).
    aFatura.SetFaturaTutarHareketi(cari, aFatura.Tarih(), std::max(0.0, aFatura.NetTutar()), VadeTarihi);
    aFatura.SetKatilimPayiHareketi(cari, aFatura.Tarih(), std::max(0.0, pay), HKPVadeTarihi);
    aFatura.SetMuayeneUcretiHareketi(cari, aFatura.Tarih(), std::max(0.0, aFatura.MuayeneUcreti()), VadeTarihi);
    // All three are looked up before the first is removed, since a look-up can create a movement
    // that is missing. Those left at 0 are then taken out.
    for (TCKBHareket *h : {aFatura.GetFaturaTutarHareketi(cari), aFatura.GetKatilimPayiHareketi(cari),
                           aFatura.GetMuayeneUcretiHareketi(cari)})
        if (h->Tutar() == 0)
            RemoveHareket(aFatura, h);
}

// Settles the number of a new paper invoice at the moment of saving. A stored invoice keeps its
// number, and one without a positive number is left as it is.
void TResmiFaturaService::KagitNumarasi(TResmiFatura &aFatura)
{
    if (aFatura.Id() > 0 || aFatura.No() <= 0)
        return;
    kalmora::orm::Connection &c = FManager->GetConnection();
    // PostgreSQL holds this lock until the transaction ends, so a second save in the same series
    // waits until the first is committed and then sees its number. Outside a transaction it would
    // be released at once and protect nothing.
    c.Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext($1))"),
             {QStringLiteral("RESMI_FATURA_KAGIT:%1").arg(aFatura.SeriNo())});
    QSqlQuery q = c.Select(QStringLiteral("SELECT EXISTS (SELECT 1 FROM RESMI_FATURA WHERE SERI_NO = $1 AND NO = $2)"),
                           {aFatura.SeriNo(), aFatura.No()});
    if (q.next() && q.value(0).toBool()) {
        // Another workstation stored this number first: the next free one.
        QSqlQuery m = c.Select(QStringLiteral("SELECT coalesce(max(NO), 0) + 1 FROM RESMI_FATURA WHERE SERI_NO = $1"),
                               {aFatura.SeriNo()});
        // Counts on from the highest number, not from the one that was taken: if 41 is taken and
        // 57 is the highest, the invoice gets 58. Gaps are not filled.
        if (m.next())
            aFatura.SetNo(m.value(0).toInt());
    }
}

// Without a buffer the null pointer is passed on and the overload below raises.
void TResmiFaturaService::Save()
{
    Save(FEntity);
}

// The order matters: the checks, the path for sent invoices, the totals, the movements built from
// them, and last the transaction that numbers and writes. The movements have to come after the
// rounding because they copy the rounded amounts.
void TResmiFaturaService::Save(TResmiFatura *aEntity)
{
    if (!aEntity)
        throw Exception(QStringLiteral("Fatura Bulunamadı!"));
    if (!aEntity->Cari())
        throw Exception(QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
    // A sent invoice takes the short way: its state is written, but nothing is recomputed,
    // renumbered or posted.
    if (StoredAsSent(*aEntity)) {
        OnlyStateChanged(*aEntity);
        Base::Save(aEntity);
        return;
    }
    // The arithmetic reads the invoice from FEntity, so the one being saved is put there for the
    // calculation and the previous buffer is put back.
    TResmiFatura *onceki = FEntity;
    FEntity = aEntity;
    FisiHesapla();
    FEntity = onceki;
    if (aEntity->FisTipi() == rftipKurum) {
        KurumTutarlariKurusa(*aEntity);
        KurumHareketleri(*aEntity);
    } else {
        // Only institution invoices post to the ledger here. Any movement found on another
        // invoice, for example after its type was changed, is removed. The loop runs over a copy
        // of the list.
        const QList<TCKBHareket *> hareketler = aEntity->CKBHareketleri().Items();
        for (auto it = hareketler.crbegin(); it != hareketler.crend(); ++it)
            RemoveHareket(*aEntity, *it);
    }
    // With no integrator in use the invoice cannot be an e-document, whatever type was chosen
    // before.
    if (ProgramParametreleri().EFaturaKullanimTipi == efktKullanilmayacak)
        aEntity->SetEBelgeTipi(ebtDiger);
    // Taken out and emptied in one step, so the address serves this save alone and cannot reach
    // the party of the next invoice.
    const QString eMail = std::exchange(CariEMail, QString()).trimmed();
    // Opened before KagitNumarasi, whose lock must last until the new row is committed. The
    // party's e-mail is written in the same transaction, so it is not kept without the invoice.
    std::unique_ptr<kalmora::orm::Transaction> tx = FManager->GetConnection().BeginTransaction();
    KagitNumarasi(*aEntity);
    if (!eMail.isEmpty())
        CariEMailiYaz(*aEntity->Cari(), eMail);
    Base::Save(aEntity);
    tx->Commit();
}

void TResmiFaturaService::CariEMailiYaz(TCariBase &aCari, const QString &aEMail)
{
    // Every kind of party card keeps its own e-mail field.
    if (auto *h = dynamic_cast<THasta *>(&aCari))
        h->SetEmail(aEMail);
    else if (auto *d = dynamic_cast<TDoktor *>(&aCari))
        d->SetEmail(aEMail);
    else if (auto *k = dynamic_cast<TKurum *>(&aCari))
        k->SetEmail(aEMail);
    else if (auto *c = dynamic_cast<TCari *>(&aCari))
        c->SetEmail(aEMail);
    else
        return;
    // The party is an entity of its own, so it is written here explicitly. A card of any other
    // kind has returned above, and the address is dropped without an error.
    FManager->Flush(&aCari);
}

void TResmiFaturaService::Delete(TResmiFatura *aEntity)
{
    if (!aEntity)
        return;
    // The second half covers an invoice that has no row yet but is already marked as sent in
    // memory; StoredAsSent answers false for it.
    if (StoredAsSent(*aEntity) || (aEntity->Id() <= 0 && aEntity->EBelgeGonderildi()))
        throw Exception(QStringLiteral("Gönderilmiş e-belge silinemez."));
    // Without a row there is neither a registered number nor a prescription that could refer to
    // the invoice.
    if (aEntity->Id() <= 0) {
        Base::Delete(aEntity);
        return;
    }
    std::unique_ptr<kalmora::orm::Transaction> tx = FManager->GetConnection().BeginTransaction();
    // The number and the prescriptions are dealt with while the invoice still exists, and in one
    // transaction with its deletion, so no part of it is committed alone.
    TEBelgeNumaraKaydi::Birak(FManager->GetConnection(), TEBelgeNumaraKaydi::ResmiFaturaTablosu, aEntity->Id());
    ReceteService().UpdateReceteFaturaList(aEntity->Id(), nullptr);
    Base::Delete(aEntity);
    tx->Commit();
}

// Cancelling keeps the invoice and its lines but takes away its ledger movements and gives up its
// number and prescriptions. It works on the buffer and needs a stored invoice.
void TResmiFaturaService::Iptal()
{
    TResmiFatura &fatura = Buffered();
    if (fatura.Id() <= 0)
        throw Exception(QStringLiteral("Kaydedilmemiş fatura iptal edilemez!"));
    // A second call does nothing, so the number and the prescriptions are not released twice.
    if (fatura.IsIptal())
        return;
    std::unique_ptr<kalmora::orm::Transaction> tx = FManager->GetConnection().BeginTransaction();
    try {
        const QList<TCKBHareket *> hareketler = fatura.CKBHareketleri().Items();
        for (auto it = hareketler.crbegin(); it != hareketler.crend(); ++it)
            RemoveHareket(fatura, *it);
        fatura.SetIsIptal(true);
        ReceteService().UpdateReceteFaturaList(fatura.Id(), nullptr);
        TEBelgeNumaraKaydi::Birak(FManager->GetConnection(), TEBelgeNumaraKaydi::ResmiFaturaTablosu, fatura.Id());
        // Flush instead of Save: for an institution invoice Save would build the movements again
        // that were just removed.
        FManager->Flush(&fatura);
        tx->Commit();
    } catch (...) {
        tx->Rollback();
        // IsIptal is already true in memory; without reading the row again a later save would
        // write a cancellation that was rolled back.
        FManager->Refresh(&fatura);
        throw;
    }
}

// Writes straight to the table, so an invoice already loaded keeps its old state until it is
// refreshed. An empty UUID is turned away, as it would match each row whose UUID is empty.
void TResmiFaturaService::UpdateEBelgeDurumByUUID(const QString &aUUID, const QString &aDurum, int aDurumKodu)
{
    if (aUUID.isEmpty())
        return;
    FManager->GetConnection().Execute(
        QStringLiteral("UPDATE RESMI_FATURA SET EBELGE_DURUM = $1, EBELGE_DURUM_KODU = $2 WHERE EBELGE_UUID = $3"),
        {aDurum, aDurumKodu, aUUID});
}

// Tarih has to be equal including its time of day. Cancelled invoices are passed over, so a
// document that is taken in again after a cancellation gets a new invoice. With several matches
// the lowest Id wins.
TResmiFatura *TResmiFaturaService::FindByDokumNoAndTarih(const QString &aDokumNo, const QDateTime &aTarih)
{
    const QList<TResmiFatura *> bulunan =
        FManager->Find<TResmiFatura>()
            .Where(Prop(QStringLiteral("DokumNo")) == aDokumNo && Prop(QStringLiteral("Tarih")) == aTarih
                   && Prop(QStringLiteral("IsIptal")) == false
                   && Prop(QStringLiteral("KurumTipi"))
                          .In({int(rfktipSgk), int(rfktipGkk), int(rfktipMedical), int(rfktipSgkManuel),
                               int(rfktipSgkOptik)}))
            .OrderBy(QStringLiteral("Id"))
            .Take(1)
            .List();
    return bulunan.isEmpty() ? nullptr : bulunan.first();
}

// Takes in a summary: an invoice with the same document number and date is updated, otherwise a
// new one is made. Either way it becomes the buffer, replacing what was there, and is saved at the
// end.
void TResmiFaturaService::AddUpdateResmiFatura(const TResmiFaturaDto &d)
{
    if (TResmiFatura *f = FindByDokumNoAndTarih(d.DokumNo, d.Tarih)) {
        FreeEntity();
        FEntity = f;
    } else {
        New(d.FisTipi, d.KurumTipi);
    }
    TResmiFatura &f = *FEntity;
    // Stands before the first setter, so a sent invoice is refused while it is still unchanged.
    GonderilmemisOlmali(f, DegistirilemezMesaji());
    f.SetEBelgeTipi(d.EBelgeTipi);
    // With no id, or one that finds nobody, the party stays as it was. A new invoice then has
    // none, and Save raises.
    if (d.CariId > 0)
        if (TCariBase *cari = FindCariBaseByID(d.CariId))
            f.SetCari(cari);
    f.SetTarih(d.Tarih);
    f.SetReceteSayisi(d.ReceteSayisi);
    f.SetDokumNo(d.DokumNo);
    f.SetToplamTutar(d.ToplamTutar);
    f.SetNetTutar(d.NetTutar);
    f.SetKDVTutar(d.KDVTutar);
    f.SetKDVTutar18(d.KDVTutar18);
    f.SetKDVTutar10(d.KDVTutar10);
    f.SetKDVTutar20(d.KDVTutar20);
    f.SetHizmetBedeli(d.HizmetBedeli);
    f.SetHizmetBedeliKdv(d.HizmetBedeliKDV);
    f.SetHizmetBedeliKdv20(d.HizmetBedeliKdv20);
    f.SetHizmetBedeliTutar20(d.HizmetBedeliTutar20);
    f.SetSgkFaturaNo(d.SgkFaturaNo);
    f.SetSgkFaturaGrubu(d.SgkFaturaGrubu);
    f.SetSgkDonemBilgisi(d.SgkDonemBilgisi);
    f.SetSgkRecKatPayiElden(d.SgkRecKatPayiElden);
    f.SetSgkRecKatPayiMaastan(d.SgkRecKatPayiMaastan);
    f.SetSgkEczIndirimTutar(d.SgkEczIndirimTutar);
    f.SetSgkIlacKatPayi(d.SgkIlacKatPayi);
    f.SetSgkKdvTutar8(d.SgkKdvTutar8);
    f.SetSgkKdvTutar10(d.SgkKdvTutar10);
    f.SetSgkKdvTutar18(d.SgkKdvTutar18);
    f.SetSgkKdvTutar20(d.SgkKdvTutar20);
    f.SetSgkMuayeneKatElden(d.SgkMuayeneKatElden);
    f.SetSgkMuayeneKatMaastan(d.SgkMuayeneKatMaastan);
    f.SetSgkOdenecekTutar(d.SgkOdenecekTutar);
    f.SetSgkOdenecekTutar8(d.SgkOdenecekTutar8);
    f.SetSgkOdenecekTutar10(d.SgkOdenecekTutar10);
    f.SetSgkOdenecekTutar18(d.SgkOdenecekTutar18);
    f.SetSgkOdenecekTutar20(d.SgkOdenecekTutar20);
    f.SetSgkToplamOdenecekTutar(d.SgkToplamOdenecekTutar);
    f.SetSeriNo(d.SeriNo);
    f.SetNo(d.No);
    f.SetAciklama(d.Aciklama);
    // An empty note in the summary keeps the note already stored; the other fields are overwritten
    // even with 0 or an empty text.
    if (!d.Notlar.isEmpty())
        f.SetNotlar(d.Notlar.toUtf8());
    // These two amounts are what KurumHareketleri posts besides the net amount, so they must be
    // set before Save.
    f.SetHKPTutari(d.SgkRecKatPayiElden);
    f.SetMuayeneUcreti(d.SgkMuayeneKatElden);
    Save(&f);
}

// Drops unsaved changes. The movements are rows of their own, so each of them is read again after
// the invoice.
void TResmiFaturaService::RefreshResmiFatura(TResmiFatura *aEntity)
{
    if (!aEntity)
        return;
    FManager->Refresh(aEntity);
    for (TCKBHareket *h : aEntity->CKBHareketleri().Items())
        FManager->Refresh(h);
}

// --- numbers ---------------------------------------------------------------------------------

int TResmiFaturaService::GetEBelgeNumber(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi,
                                         const QString &aBasSeriNo)
{
    // The sequence belongs to a calendar year, so the invoice's date decides, not today's.
    const int yil = aFaturaTarih.date().year();
    kalmora::orm::Connection &c = FManager->GetConnection();
    // A sent invoice keeps prefix and year in SERI_NO and the sequence in NO.
    QSqlQuery q = c.Select(
        QStringLiteral("SELECT coalesce(max(NO), 0) FROM RESMI_FATURA WHERE TARIH >= $1 AND TARIH < $2 "
                       "AND EBELGE_TIPI = $3 AND EBELGE_GONDERILDI = 'T' AND SERI_NO LIKE $4"),
        {YilBasi(yil), YilBasi(yil + 1), int(aEBelgeTipi), Tools::EscapeLike(aBasSeriNo) + QLatin1Char('%')});
    // max(NO) is null when nothing was sent yet; coalesce makes it 0, and the first number becomes
    // 1.
    int enBuyuk = q.next() ? q.value(0).toInt() : 0;
    // The register holds every number given out, sent or not, of both tables.
    if (aBasSeriNo.size() == 3)
        enBuyuk = std::max(enBuyuk, TEBelgeNumaraKaydi::SonSira(c, TEBelgeNumaraKaydi::OnEk(aBasSeriNo, yil), aEBelgeTipi));
    // With 41 among the sent invoices and 43 in the register this gives 44. Nothing is reserved:
    // two callers can get the same answer, and only EBelgeNumarasiAyir gives a number to one
    // invoice.
    return enBuyuk + 1;
}

QString TResmiFaturaService::EBelgeNoOlustur(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi,
                                             const QString &aBasSeriNo)
{
    // Joins prefix, year and sequence, so "ABC", 2024 and 41 make "ABC2024000000041". The result
    // is a proposal and can be taken by another invoice before this one is sent.
    return TEBelgeNumaraKaydi::Numara(TEBelgeNumaraKaydi::OnEk(aBasSeriNo, aFaturaTarih.date().year()),
                                      GetEBelgeNumber(aFaturaTarih, aEBelgeTipi, aBasSeriNo));
}

QString TResmiFaturaService::GetEBelgeSgkFaturaNo(const QDateTime &aTarih)
{
    const TProgramParametreleri &p = ProgramParametreleri();
    // Two settings can hold the series; FaturaNosunaGoreSeriNoTakibi decides which of them is
    // used.
    return EBelgeNoOlustur(aTarih, ebtEFatura, p.FaturaNosunaGoreSeriNoTakibi ? p.EFaturaSGKKurumBasSeri : p.SgkBasSeri);
}

QString TResmiFaturaService::GetEBelgeGkkFaturaNo(const QDateTime &aTarih)
{
    const TProgramParametreleri &p = ProgramParametreleri();
    return EBelgeNoOlustur(aTarih, ebtEFatura, p.FaturaNosunaGoreSeriNoTakibi ? p.EFaturaGKKKurumBasSeri : p.GkkBasSeri);
}

// Tells whether a later invoice of this series has already been sent, in which case the given date
// would break the order of dates. Only the same year is searched, since the sequence starts anew
// with each year.
bool TResmiFaturaService::IleriTarihliFaturaVarMi(const QString &aSeriNo, const QDateTime &aFaturaTarih)
{
    const int yil = aFaturaTarih.date().year();
    // Strictly later by calendar day.
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM RESMI_FATURA WHERE EBELGE_GONDERILDI = 'T' AND TARIH >= $1 "
                       "AND TARIH < $2 AND SERI_NO LIKE $3 AND TARIH >= $4)"),
        {YilBasi(yil), YilBasi(yil + 1), Tools::EscapeLike(aSeriNo) + QLatin1Char('%'),
         GunBasi(aFaturaTarih).addDays(1)});
    return q.next() && q.value(0).toBool();
}

// With aDefSeriNo the caller's aSeriNo is overwritten by the pharmacy's series, so the number
// belongs to the series handed back. An unused series starts at 1. The number is not held;
// KagitNumarasi settles a clash when the invoice is saved.
int TResmiFaturaService::GetFaturaNo(QString &aSeriNo, bool aDefSeriNo)
{
    if (aDefSeriNo)
        aSeriNo = EczaneParametreleri().FatSeriNo;
    QSqlQuery q = FManager->GetConnection().Select(
        QStringLiteral("SELECT coalesce(max(NO), 0) + 1 FROM RESMI_FATURA WHERE SERI_NO = $1"), {aSeriNo});
    return q.next() ? q.value(0).toInt() : 1;
}

// Reserves an e-document number for a stored invoice. The register hands it out and calls
// belgelerde for the highest sequence found in the documents, so a number used there but missing
// in the register is not given again.
QString TResmiFaturaService::EBelgeNumarasiAyir(TResmiFatura &aFatura, const QString &aBasSeriNo,
                                                TEBelgeSiraBellegi *aBellek, bool *aOncedenEntegratorde)
{
    GonderilmemisOlmali(aFatura, QStringLiteral("Gönderilmiş e-belgeye yeni numara verilemez."));
    // The register ties the number to the invoice's id, so the row has to exist first.
    if (aFatura.Id() <= 0)
        throw Exception(QStringLiteral("e-Belge numarası almadan önce faturayı kaydediniz!"));
    const QDateTime tarih = aFatura.Tarih();
    const TEBelgeTipi tip = aFatura.EBelgeTipi();
    const int yil = tarih.date().year();
    const QString onEk = TEBelgeNumaraKaydi::OnEk(aBasSeriNo, yil);
    kalmora::orm::Connection &c = FManager->GetConnection();
    // Under the lock, after the register (Ayir reads it): the sent issued
    // invoices and every 16-character number of the sale invoices of the
    // prefix (their own rows), in one statement.
    const auto belgelerde = [&] {
        // Characters 8 to 16 are the sequence: "ABC2024000000041" gives "000000041". All have nine
        // digits with leading zeros, so the greatest text is also the greatest number. The length
        // condition keeps out numbers of another form.
        QSqlQuery q = c.Select(
            QStringLiteral("SELECT (SELECT coalesce(max(NO), 0) FROM RESMI_FATURA WHERE TARIH >= $1 AND TARIH < $2 "
                           "AND EBELGE_TIPI = $3 AND EBELGE_GONDERILDI = 'T' AND SERI_NO LIKE $4), "
                           "(SELECT coalesce(max(SUBSTRING(f.NO, 8, 9)), '0') FROM STOK_FIS f "
                           "JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID WHERE f.TARIH >= $1 AND f.TARIH < $2 "
                           "AND fa.EBELGE_TIPI = $3 AND f.NO LIKE $5 AND length(f.NO) = 16)"),
            {YilBasi(yil), YilBasi(yil + 1), int(tip), Tools::EscapeLike(aBasSeriNo) + QLatin1Char('%'),
             Tools::EscapeLike(onEk) + QLatin1Char('%')});
        if (!q.next())
            return 0;
        // The two kinds of invoice draw on one sequence, so the higher of the two counts.
        return std::max(q.value(0).toInt(), q.value(1).toString().toInt());
    };
    // The last argument tells the register whether this caller can take the OncedenEntegratorde
    // answer; a caller that passes no pointer has no way to receive it.
    const TEBelgeNumaraKaydi::TAyrilan r = TEBelgeNumaraKaydi::Ayir(
        c, TEBelgeNumaraKaydi::ResmiFaturaTablosu, aFatura.Id(), onEk, tip, belgelerde, aBellek, aOncedenEntegratorde != nullptr);
    if (aOncedenEntegratorde)
        *aOncedenEntegratorde = r.OncedenEntegratorde;
    return r.Numara;
}

// Marks the invoice as sent under its final number. After this the editing methods refuse it and
// Save lets only its state through.
void TResmiFaturaService::EBelgeGonderildiKaydet(TResmiFatura &aFatura, const QString &aNumara, const QString &aUUID)
{
    GonderilmemisOlmali(aFatura, QStringLiteral("Fatura zaten gönderilmiş."));
    // Seven characters of series and year and nine of sequence: "ABC2024000000041" is stored as
    // SERI_NO "ABC2024" and NO 41. The lists pad NO to nine digits to show it whole again.
    if (aNumara.size() != 16)
        throw Exception(QStringLiteral("Geçersiz e-belge numarası: %1").arg(aNumara));
    bool tamam = false;
    // Nine digits fit into an int, and tamam is false if one of the characters is no digit.
    const int no = aNumara.mid(7).toInt(&tamam);
    if (!tamam)
        throw Exception(QStringLiteral("Geçersiz e-belge numarası: %1").arg(aNumara));
    // One statement: the table's trigger marks the register's number sent
    // with the invoice's own row.
    try {
        aFatura.SetSeriNo(aNumara.left(7));
        aFatura.SetNo(no);
        // A blank UUID keeps the one the invoice already has.
        if (!aUUID.trimmed().isEmpty())
            aFatura.SetEBelgeUUID(aUUID.trimmed());
        aFatura.SetEBelgeGonderildi(true);
        // Writes the invoice without going through Save, which would recompute its totals and
        // rebuild its movements.
        FManager->Flush(&aFatura);
    } catch (...) {
        // The flag is already set in memory; without the refresh an invoice whose write failed
        // would be treated as sent.
        FManager->Refresh(&aFatura);
        throw;
    }
}

// Gives back the number of an invoice that was not sent in the end. A sent one keeps its number,
// and an unsaved one cannot have any, so both are passed over silently.
void TResmiFaturaService::EBelgeNumarasiBirak(const TResmiFatura &aFatura)
{
    if (aFatura.Id() > 0 && !aFatura.EBelgeGonderildi())
        TEBelgeNumaraKaydi::Birak(FManager->GetConnection(), TEBelgeNumaraKaydi::ResmiFaturaTablosu, aFatura.Id());
}

// --- read side ---------------------------------------------------------------------------------

QString TResmiFaturaService::GetCariUnvan(const TCariBase *aCariBase)
{
    // A null party fails each cast and ends with an empty title, so callers need no check of their
    // own.
    if (const auto *h = dynamic_cast<const THasta *>(aCariBase))
        return h->Adi() + QLatin1Char(' ') + h->Soyadi();
    if (const auto *d = dynamic_cast<const TDoktor *>(aCariBase))
        return d->Adi() + QLatin1Char(' ') + d->Soyadi();
    if (const auto *c = dynamic_cast<const TCari *>(aCariBase))
        return c->HesapUnvani();
    if (const auto *k = dynamic_cast<const TKurum *>(aCariBase))
        return k->Adi();
    return {};
}

// Lists the persons' invoices without a date limit or an order, cancelled ones included and marked
// by IsIptal.
std::vector<TResmiFaturaSecDto> TResmiFaturaService::GetSahisFaturaList()
{
    std::vector<TResmiFaturaSecDto> r;
    QSqlQuery q = FManager->GetConnection().Select(
        // The party's title as dbo.GetCariHesapUnvani gives it, joined once
        // for the whole list rather than looked up row by row.
        QStringLiteral("SELECT rf.ID, rf.SERI_NO, rf.NO, rf.TARIH, %1, "
                       "COALESCE(h.ADI || ' ' || h.SOYADI, c.HESAP_UNVANI, d.ADI || ' ' || d.SOYADI, k.ADI, '')::varchar, "
                       "rf.EBELGE_GONDERILDI, rf.IS_IPTAL FROM RESMI_FATURA rf "
                       "LEFT JOIN HASTA h ON h.CARI_ID = rf.CARI_ID LEFT JOIN CARI c ON c.CARI_ID = rf.CARI_ID "
                       "LEFT JOIN DOKTOR d ON d.CARI_ID = rf.CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = rf.CARI_ID "
                       "WHERE rf.FIS_TIPI = $1")
            .arg(QLatin1String(KdvDahilToplamSql)),
        {int(rftipSahis)});
    while (q.next()) {
        TResmiFaturaSecDto d;
        d.Id = q.value(0).toInt();
        d.FaturaNo = FaturaNoMetni(q.value(1).toString(), q.value(2).toInt());
        d.Tarihi = q.value(3).toDateTime();
        d.Tutar = q.value(4).toDouble();
        d.Unvani = q.value(5).toString();
        // The flags are stored as "T" or "F". They are compared as text because QVariant's toBool
        // would take "F" for true.
        d.Gonderildi = q.value(6).toString() == QLatin1String("T");
        d.IsIptal = q.value(7).toString() == QLatin1String("T");
        r.push_back(std::move(d));
    }
    return r;
}

// Reads the rows by position, so the indexes 0 to 9 must follow the column order of
// KurumSatiriSql. Both callers build their query on that text.
static void KurumSatirlari(QSqlQuery &q, std::vector<TResmiFaturaSecDto> &r)
{
    while (q.next()) {
        TResmiFaturaSecDto d;
        d.Id = q.value(0).toInt();
        // "ABC2024" and 41 show as "ABC2024 000000041".
        d.FaturaNo = q.value(1).toString() + QLatin1Char(' ')
                     + QString::number(q.value(2).toInt()).rightJustified(9, QLatin1Char('0'));
        d.Tarihi = q.value(3).toDateTime();
        d.Tutar = q.value(4).toDouble();
        d.Unvani = q.value(5).toString();
        d.Donem = q.value(6).toString() + QLatin1Char(' ') + q.value(7).toString();
        d.Gonderildi = q.value(8).toString() == QLatin1String("T");
        d.IsIptal = q.value(9).toString() == QLatin1String("T");
        r.push_back(std::move(d));
    }
}

// Ends with a blank, so a WHERE can be appended directly. A column added in the middle would shift
// the indexes in KurumSatirlari.
static const char *const KurumSatiriSql =
    "SELECT rf.ID, rf.SERI_NO, rf.NO, rf.TARIH, rf.NET_TUTAR, dbo.GetCariHesapUnvani(rf.CARI_ID), "
    "rf.SGK_DONEM_BILGISI, rf.SGK_FATURA_GRUBU, rf.EBELGE_GONDERILDI, rf.IS_IPTAL FROM RESMI_FATURA rf ";

std::vector<TResmiFaturaSecDto> TResmiFaturaService::GetKurumFaturaList(TResmiFaturaKurumTipi)
{
    std::vector<TResmiFaturaSecDto> r;
    QSqlQuery q = FManager->GetConnection().Select(
        QLatin1String(KurumSatiriSql) + QStringLiteral("WHERE rf.FIS_TIPI = $1 AND rf.KURUM_TIPI IN ($2, $3)"),
        {int(rftipKurum), int(rfktipSgk), int(rfktipGkk)});
    KurumSatirlari(q, r);
    return r;
}

// Either end of the period may be the null date and is then left open. The end day counts in full.
std::vector<TResmiFaturaSecDto> TResmiFaturaService::GetKurumFaturalari(int aKurumCariId,
                                                                        const QDateTime &aBaslangicTarih,
                                                                        const QDateTime &aBitisTarih)
{
    std::vector<TResmiFaturaSecDto> r;
    QString sql = QLatin1String(KurumSatiriSql) + QStringLiteral("WHERE rf.CARI_ID = $1 AND rf.FIS_TIPI = $2");
    QVariantList p{aKurumCariId, int(rftipKurum)};
    // The value is appended first, so p.size() is the number of its placeholder: the first date is
    // $3, and a second one $4, or $3 if it is the only one.
    if (!Tools::IsNullDate(aBaslangicTarih)) {
        p << GunBasi(aBaslangicTarih);
        sql += QStringLiteral(" AND rf.TARIH >= $%1").arg(p.size());
    }
    if (!Tools::IsNullDate(aBitisTarih)) {
        p << GunBasi(aBitisTarih).addDays(1);
        sql += QStringLiteral(" AND rf.TARIH < $%1").arg(p.size());
    }
    sql += QStringLiteral(" ORDER BY rf.TARIH, rf.ID");
    QSqlQuery q = FManager->GetConnection().Select(sql, p);
    KurumSatirlari(q, r);
    return r;
}

// Gives the rows of the invoice browser as maps from field name to value. The optional filters are
// appended in turn, each taking the next free placeholder.
std::vector<QVariantMap> TResmiFaturaService::GetBrowseKurumFaturaList(const QDateTime &aBaslangicTarih,
                                                                       const QDateTime &aBitisTarih,
                                                                       const TKurum *aKurum, TOdemeDurumu aOdemeDurumu,
                                                                       const QString &aDokumNo)
{
    std::vector<QVariantMap> r;
    // Without a stored institution there is nothing to list, so no query is run.
    if (!aKurum || aKurum->Id() <= 0)
        return r;
    // The text inside GetFaturaOdendi has to stay equal to the one
    // KurumFaturasi::TahsilatAciklamasi builds, or collections made under it would no longer be
    // found. The due date comes from the oldest movement whose text mentions the invoice amount.
    QString sql = QStringLiteral(
        "SELECT rf.ID, rf.TARIH, rf.NO, rf.FIS_TIPI, rf.SERI_NO, rf.DOKUM_NO, rf.CREATION_TIME, rf.RECETE_SAYISI, "
        "rf.HKPTUTARI, rf.HASTADAN_ALINAN, rf.MUAYENE_UCRETI, rf.HIZMET_BEDELI, rf.HIZMET_BEDELI_KDV, "
        "rf.TOPLAM_TUTAR, rf.NET_TUTAR, rf.IS_IPTAL, rf.CETAS_ACIKLAMA, rf.CETAS_FATURA_ID, rf.CARI_ID, "
        "rf.SGK_DONEM_BILGISI || ' ' || rf.SGK_FATURA_GRUBU, rf.EBELGE_GONDERILDI, rf.CETAS_ONAY_DURUM, k.ADI, "
        "dbo.GetFaturaOdendi(rf.ID, rf.NO || ' Nolu Kurum Faturasının Tahsilatı'), "
        "(SELECT h.VADE_TARIHI FROM CKBHAREKET h WHERE h.RESMI_FATURA_ID = rf.ID "
        "AND position('Fatura Tutarı' in h.ACIKLAMA) > 0 ORDER BY h.ID LIMIT 1) "
        "FROM RESMI_FATURA rf LEFT JOIN KURUM k ON k.CARI_ID = rf.CARI_ID WHERE rf.FIS_TIPI = $1 AND rf.CARI_ID = $2");
    QVariantList p{int(rftipKurum), aKurum->Id()};
    if (!aDokumNo.isEmpty()) {
        p << aDokumNo;
        sql += QStringLiteral(" AND rf.DOKUM_NO = $%1").arg(p.size());
    }
    if (!Tools::IsNullDate(aBaslangicTarih)) {
        p << GunBasi(aBaslangicTarih);
        sql += QStringLiteral(" AND rf.TARIH >= $%1").arg(p.size());
    }
    if (!Tools::IsNullDate(aBitisTarih)) {
        p << GunBasi(aBitisTarih).addDays(1);
        sql += QStringLiteral(" AND rf.TARIH < $%1").arg(p.size());
    }
    // odHepsi adds no condition. The others compare the payment function with 1 for paid and 0 for
    // unpaid.
    if (aOdemeDurumu != odHepsi)
        sql += QStringLiteral(" AND dbo.GetFaturaOdendi(rf.ID, 'Fatura Tutarı') = %1")
                   .arg(aOdemeDurumu == odOdenmis ? 1 : 0);
    sql += QStringLiteral(" ORDER BY rf.TARIH, rf.ID");
    // One name for each selected column, in the same order, since the loop pairs them by index. A
    // new column needs its name at the same place, and the fixed positions 15, 20 and 21 below
    // must still fit.
    static const QStringList adlar{
        QStringLiteral("Id"),          QStringLiteral("Tarih"),        QStringLiteral("No"),
        QStringLiteral("FisTipi"),     QStringLiteral("SeriNo"),       QStringLiteral("DokumNo"),
        QStringLiteral("CreationTime"), QStringLiteral("ReceteSayisi"), QStringLiteral("HKPTutari"),
        QStringLiteral("HastadanAlinan"), QStringLiteral("MuayeneUcreti"), QStringLiteral("HizmetBedeli"),
        QStringLiteral("HizmetBedeliKDV"), QStringLiteral("ToplamTutar"), QStringLiteral("NetTutar"),
        QStringLiteral("IsIptal"),     QStringLiteral("CetasAciklama"), QStringLiteral("CetasFaturaId"),
        QStringLiteral("CariId"),      QStringLiteral("SgkDonem"),     QStringLiteral("Gonderildi"),
        QStringLiteral("CetasOnayDurum"), QStringLiteral("KurumAdi"),  QStringLiteral("OdemeYapildi"),
        QStringLiteral("VadeTarihi")};
    QSqlQuery q = FManager->GetConnection().Select(sql, p);
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < adlar.size(); ++i)
            m.insert(adlar.at(i), q.value(i));
        // Replaces the "T" or "F" text put in by the loop with a real boolean.
        m[QStringLiteral("IsIptal")] = q.value(15).toString() == QLatin1String("T");
        m[QStringLiteral("Gonderildi")] = q.value(20).toString() == QLatin1String("T");
        // A null reads as 0 and so shows as not processed; any value other than 0 and 1 shows as
        // rejected.
        const int onay = q.value(21).toInt();
        m[QStringLiteral("CetasOnayDurum")] = onay == 0   ? QStringLiteral("İşlem Görmemiş")
                                              : onay == 1 ? QStringLiteral("Onaylanmış")
                                                          : QStringLiteral("Reddedilmiş");
        r.push_back(std::move(m));
    }
    return r;
}

namespace {

// The common part of both outgoing lists. The filters are plain column
// comparisons the indexes serve; the card functions run on the rows found.
QString EBelgeListeSql(bool aEFatura)
{
    // Both lists share their first fifteen columns; the sixteenth is the party's scenario for
    // e-invoices and the invoice's way of sending for e-archive. $1 and $2 are the sent flag and
    // the document type, so further conditions start at $3.
    return QStringLiteral(
               "SELECT rf.ID, rf.NO, rf.SERI_NO, rf.TARIH, rf.FIS_TIPI, rf.KURUM_TIPI, cb.KOD, "
               "dbo.GetCariHesapUnvani(rf.CARI_ID), dbo.GetCariEMail(rf.CARI_ID), dbo.GetCariVkn(rf.CARI_ID), "
               "rf.KDVTUTAR + rf.KDVTUTAR_18 + rf.KDVTUTAR_20 + rf.KDVTUTAR_10, %1, rf.EBELGE_UUID, rf.EBELGE_DURUM, "
               "rf.IS_IPTAL, %2 FROM RESMI_FATURA rf JOIN CARIBASE cb ON cb.ID = rf.CARI_ID "
               "WHERE rf.EBELGE_GONDERILDI = $1 AND rf.EBELGE_TIPI = $2")
        .arg(QLatin1String(KdvDahilToplamSql),
             aEFatura ? QStringLiteral("cb.EFATURA_SENARYO") : QStringLiteral("rf.EBELGE_GONDERIM_SEKLI"));
}

} // namespace

// Runs the query for either kind of list and fills the matching DTO. aEFatura and TDto have to go
// together, because column 15 is read according to the type.
template <class TDto>
static std::vector<TDto> EBelgeListesi(kalmora::orm::Connection &c, const TProgramParametreleri &aParametre,
                                       bool aEFatura, bool aGonderildi, const QDateTime &aBasTar,
                                       const QDateTime &aBitTar)
{
    QString sql = EBelgeListeSql(aEFatura);
    QVariantList p{aGonderildi ? QStringLiteral("T") : QStringLiteral("F"), int(aEFatura ? ebtEFatura : ebtEArsiv)};
    QDateTime bas = Tools::IsNullDate(aBasTar) ? QDateTime() : GunBasi(aBasTar);
    // The list starts at the later of the asked date and EFaturaTarih: asked from 1 January with a
    // setting of 15 March it starts on 15 March. With neither date it has no lower limit.
    if (!Tools::IsNullDate(aParametre.EFaturaTarih) && (!bas.isValid() || GunBasi(aParametre.EFaturaTarih) > bas))
        bas = GunBasi(aParametre.EFaturaTarih);
    if (bas.isValid()) {
        p << bas;
        sql += QStringLiteral(" AND rf.TARIH >= $%1").arg(p.size());
    }
    if (!Tools::IsNullDate(aBitTar)) {
        p << GunBasi(aBitTar).addDays(1);
        sql += QStringLiteral(" AND rf.TARIH < $%1").arg(p.size());
    }
    sql += QStringLiteral(" ORDER BY rf.TARIH, rf.ID");
    QSqlQuery q = c.Select(sql, p);
    std::vector<TDto> r;
    while (q.next()) {
        TDto d;
        d.Id = q.value(0).toInt();
        bool bilinen = false;
        d.EBelgeFaturaTipi = FaturaTipiOf(q.value(4).toInt(), q.value(5).toInt(), bilinen);
        // For an unknown slip type the name stays empty, so the filler value of FaturaTipiOf is
        // not shown as a real type.
        d.EBelgeFaturaTipiName = bilinen ? EBelgeFaturaTipiName(d.EBelgeFaturaTipi) : QString();
        // Joined without a blank: "ABC2024" and 41 give back the sixteen characters the invoice
        // was sent under.
        d.FisNo = q.value(2).toString() + QString::number(q.value(1).toInt()).rightJustified(9, QLatin1Char('0'));
        d.Tarih = q.value(3).toDateTime();
        d.KurumTipi = TResmiFaturaKurumTipi(q.value(5).toInt());
        d.CariKodu = q.value(6).toString();
        d.CariAdi = q.value(7).toString();
        d.VergiNo = q.value(9).toString();
        d.KdvToplam = q.value(10).toDouble();
        d.GenelToplam = q.value(11).toDouble();
        d.UUID = q.value(12).toString();
        d.Durum = q.value(13).toString();
        d.Iptal = q.value(14).toString() == QLatin1String("T");
        // Decided at compile time, since each DTO has only its own fields and the other branch
        // would not compile for it.
        if constexpr (std::is_same_v<TDto, TEBelgeFaturaDto>) {
            d.Senaryo = TEFaturaSenaryo(q.value(15).toInt());
            d.SenaryoName = EFaturaSenaryoName(d.Senaryo);
        } else {
            d.GonderimSekli = TEBelgeGonderimSekli(q.value(15).toInt());
            d.GonderimSekliName = EBelgeGonderimSekliName(d.GonderimSekli);
            d.EMail = q.value(8).toString();
        }
        r.push_back(std::move(d));
    }
    return r;
}

std::vector<TEBelgeFaturaDto> TResmiFaturaService::GetEFaturaList(bool aGonderildi, const QDateTime &aBasTar,
                                                                   const QDateTime &aBitTar)
{
    return EBelgeListesi<TEBelgeFaturaDto>(FManager->GetConnection(), ProgramParametreleri(), true, aGonderildi,
                                           aBasTar, aBitTar);
}

std::vector<TEBelgeArsivDto> TResmiFaturaService::GetEArsivList(bool aGonderildi, const QDateTime &aBasTar,
                                                                 const QDateTime &aBitTar)
{
    return EBelgeListesi<TEBelgeArsivDto>(FManager->GetConnection(), ProgramParametreleri(), false, aGonderildi,
                                          aBasTar, aBitTar);
}

// Adds up the stored invoices of the buffered invoice's party that are not cancelled, for one day
// or, with the null date, for all time. An unsaved buffer is not in the sum. Without a stored
// party the result is 0.
double TResmiFaturaService::GetToplamTutar(const QDateTime &aTarih)
{
    const TCariBase *cari = FEntity ? FEntity->Cari() : nullptr;
    if (!cari || cari->Id() <= 0)
        return 0;
    QString sql = QStringLiteral("SELECT coalesce(sum(%1), 0) FROM RESMI_FATURA rf WHERE rf.CARI_ID = $1 "
                                 "AND rf.IS_IPTAL = 'F'")
                      .arg(QLatin1String(KdvDahilToplamSql));
    QVariantList p{cari->Id()};
    if (!Tools::IsNullDate(aTarih)) {
        sql += QStringLiteral(" AND rf.TARIH >= $2 AND rf.TARIH < $3");
        p << GunBasi(aTarih) << GunBasi(aTarih).addDays(1);
    }
    QSqlQuery q = FManager->GetConnection().Select(sql, p);
    return q.next() ? Round2(q.value(0).toDouble()) : 0;
}

// Only asked when no integrator is in use. A total equal to the limit already counts as reaching
// it.
bool TResmiFaturaService::isEArsivPortal(const QDateTime &aTarih)
{
    if (ProgramParametreleri().EFaturaKullanimTipi != efktKullanilmayacak || !FEntity || !FEntity->Cari())
        return false;
    return GetToplamTutar(aTarih) >= TCariBaseService::GetEArsivPortalCariLimit(FEntity->Cari());
}

void TResmiFaturaService::GetVadeTarihleri(QDateTime &aVadeTarihi, QDateTime &aHKPVadeTarihi) const
{
    // Set first, so a missing movement or an empty buffer leaves the empty date and not what the
    // caller had in the variable.
    aVadeTarihi = Tools::EmptyDateTime();
    aHKPVadeTarihi = Tools::EmptyDateTime();
    if (!FEntity)
        return;
    // Read without making the movements a look-up would create.
    const QString &tutarMetni = ResmiFaturaCariHareketMetinleri().at(1);
    const QString &payMetni = ResmiFaturaCariHareketMetinleri().at(2);
    for (const TCKBHareket *h : FEntity->CKBHareketleri().Items()) {
        // Only debit slips carry these due dates; other movements may have a similar text and are
        // skipped.
        if (h->FisTipi() != ckbBorcDekontu)
            continue;
        if (h->Aciklama().indexOf(tutarMetni) > 0)
            aVadeTarihi = h->VadeTarihi();
        else if (h->Aciklama().indexOf(payMetni) > 0)
            aHKPVadeTarihi = h->VadeTarihi();
    }
}

TUblAliciDto TResmiFaturaService::GetEFaturaAliciDto()
{
    return UblAlici::Olustur(*FCariBaseService, Buffered().Cari());
}

void TResmiFaturaService::AltToplamEkle(std::vector<TResmiFaturaAltBilgiDto> &aFaturaAltBilgiList,
                                        const QString &aAciklama, double aTutar)
{
    aFaturaAltBilgiList.push_back({aAciklama, aTutar});
}

// Adds one row for each line and then the totals block to the caller's lists, without clearing
// them. The invoice's own data is repeated in each row. An invoice without lines gives no rows but
// still its totals.
void TResmiFaturaService::ResmiFaturaBasimi(std::vector<TResmiFaturaBasimDto> &aResmiFaturaList,
                                            std::vector<TResmiFaturaAltBilgiDto> &aFaturaAltBilgiList) const
{
    if (!FEntity)
        return;
    const TResmiFatura &f = *FEntity;
    const QString no = FaturaNoMetni(f.SeriNo(), f.No());
    const QString unvan = GetCariUnvan(f.Cari());
    // Prices without VAT: the payable amount is the net plus its VAT.
    const double odenecek = f.KdvDurumu() == kdvHaric ? Round2(f.NetTutar() + f.KDVTutar()) : f.NetTutar();
    const QString yaziyla = Tools::NumberToWord(odenecek, 2, false);
    // VAT is collected by rate, in the order in which the rates first appear on the lines; the
    // totals block prints them in that order.
    std::vector<TResmiFaturaKDVDto> gruplar;
    int k = 0;
    for (const TResmiFaturaHareket *h : const_cast<TResmiFatura &>(f).ResmiFaturaHareketleri().Items()) {
        TResmiFaturaBasimDto b;
        b.No = ++k;
        b.Unvani = unvan;
        b.Tarihi = f.Tarih();
        b.FaturaNo = no;
        b.Adres1 = f.Adres1();
        b.Adres2 = f.Adres2();
        b.Ilce = f.Ilce();
        b.Sehir = f.Sehir();
        b.VergiDairesi = f.VergiDairesi();
        b.VergiNo = f.VergiNumarasi();
        b.HarId = h->Id();
        b.HarStokId = h->StokId();
        b.HarAciklama = h->Aciklama();
        b.HarMiktar = h->Miktar();
        b.HarKdvOrani = h->KdvOrani();
        b.HarFiyat = h->Fiyat();
        b.HarNotlar = h->Notlar();
        b.HarTutar = h->Tutar();
        b.HarKDVsizTutar = h->KdvsizTutar();
        // The line is computed again because the VAT contained in its gross amount is not stored
        // with it. Only the two VAT figures are taken from this; the other amounts printed are the
        // stored ones.
        TResmiFaturaHareketDto d;
        d.Miktar = h->Miktar();
        d.Fiyat = h->Fiyat();
        d.KdvOrani = h->KdvOrani();
        SatirHesapla(d);
        b.HarKDVTutar = d.KDVTutar;
        b.HarKDVTenzili = d.KDVTenzili;
        b.NetTutarYaziyla = yaziyla;
        auto grup = std::find_if(gruplar.begin(), gruplar.end(),
                                 [&](const TResmiFaturaKDVDto &g) { return g.KDVOrani == h->KdvOrani(); });
        if (grup == gruplar.end())
            gruplar.emplace_back(h->KdvOrani(), d.KDVTutar, d.KDVTenzili);
        else {
            grup->KDVTutar += d.KDVTutar;
            grup->KDVTenzil += d.KDVTenzili;
        }
        aResmiFaturaList.push_back(std::move(b));
    }
    // Two pieces at 55.00 with VAT of 10 % and a discount of 10 %: total 110.00, contained VAT
    // 10.00, subtotal 100.00, discount 10.00, subtotal 90.00, VAT 9.00, net total 99.00.
    double kalan = f.ToplamTutar();
    AltToplamEkle(aFaturaAltBilgiList, QStringLiteral("FATURA TOPLAMI"), f.ToplamTutar());
    // Takes the VAT out of the gross total before the discounts, which are stored without VAT.
    // Prices that exclude VAT have no such amount, so no line appears.
    for (const TResmiFaturaKDVDto &g : gruplar)
        if (g.KDVTenzil > 0) {
            kalan -= g.KDVTenzil;
            AltToplamEkle(aFaturaAltBilgiList, QStringLiteral("%") + OranMetni(g.KDVOrani) + QStringLiteral(" KDV TENZİLİ"),
                          Round2(g.KDVTenzil));
        }
    AltToplamEkle(aFaturaAltBilgiList, QStringLiteral("ARA TOPLAM"), Round2(kalan));
    // Prints a discount and the subtotal after it and carries kalan on, so the calls must follow
    // the order of the discounts. One of 0 prints neither line.
    auto iskonto = [&](double aTutar, double aOran) {
        if (aTutar <= 0)
            return;
        AltToplamEkle(aFaturaAltBilgiList,
                      QStringLiteral("ISKONTO ORANI (%") + OranMetni(aOran) + QLatin1Char(')'), aTutar);
        kalan -= aTutar;
        AltToplamEkle(aFaturaAltBilgiList, QStringLiteral("ARA TOPLAM"), Round2(kalan));
    };
    iskonto(f.IskontoTutar1(), f.IskontoOrani1());
    iskonto(f.IskontoTutar2(), f.IskontoOrani2());
    // This is the VAT on the amounts after discount, so it can be lower than the contained VAT
    // taken off above.
    for (const TResmiFaturaKDVDto &g : gruplar)
        if (g.KDVTutar > 0)
            AltToplamEkle(aFaturaAltBilgiList, QStringLiteral("%") + OranMetni(g.KDVOrani) + QStringLiteral(" KDV TUTARI"),
                          Round2(g.KDVTutar));
    // The same amount that is written out in words on the rows.
    AltToplamEkle(aFaturaAltBilgiList, QStringLiteral("FATURA NET TOPLAMI"), odenecek);
}

// --- look-ups ----------------------------------------------------------------------------------

TCariBase *TResmiFaturaService::FindCariBaseByID(int aId) { return FCariBaseService->GetById(aId); }

TCari *TResmiFaturaService::FindCariByKod(const QString &aKod) { return FCariBaseService->CariService().GetByKod(aKod); }

TKurum *TResmiFaturaService::FindKurumByKod(const QString &aKod)
{
    return FCariBaseService->KurumService().GetKurumByKodu(aKod);
}

TStok *TResmiFaturaService::FindStokById(int aId) { return StokService().GetById(aId); }

// A null product has a balance of 0, and the stock service is not even made for it.
double TResmiFaturaService::GetStokBakiye(TStok *aStok) { return aStok ? StokService().GetBakiye(aStok) : 0; }

TStokFiyat *TResmiFaturaService::FindStokFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    // Null means either no product or no price found, so callers have to check it.
    return aStok ? StokService().FiyatGetir(aStok, aFiyatTipi, aIslemTarihi) : nullptr;
}

QList<TReceteService::TRaporHastaDto> TResmiFaturaService::GetReceteHastalari(int aFaturaId)
{
    return ReceteService().GetReceteHastaListByResmiFaturaId(aFaturaId);
}
