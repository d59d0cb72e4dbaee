/*
 * Keeps the swaps of goods with an account: one current document, reached through Entity(), with
 * incoming and outgoing lines and the packs under them. AcikTakasiAc loads or starts the account's
 * open swap, SatirKaydet and SeriAktar fill it, IsaretliHareketlerIcinUzlas moves lines into a new
 * reconciled swap and UzlasmayiSil moves them back. Callers hand in lines as DTOs, which are tied
 * to the loaded lines by TransientId. The moves are SQL updates that pass the loaded objects by,
 * so these are read again afterwards; on an error GeriYukle does the same for a stored swap.
 */
#include "stock/TakasService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "data/Takas.h"
#include "data/VeritabaniHatasi.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

// Explicit instantiation: the code of the base template's members for this document type is
// generated in this translation unit.
template class TStokFisService<TTakas, TTakasRepository>;

using kalmora::orm::Prop;

namespace {

const QString kHesapBos = QStringLiteral("Hesap Ünvanı Boş Geçilemez");

} // namespace

TTakasService::TTakasService(bool aOwnsObjects) : Base(aOwnsObjects) { Kur(); }

TTakasService::TTakasService(kalmora::orm::ObjectManager &aManager) : Base(aManager) { Kur(); }

TTakasService::TTakasService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects) : Base(aManager, aOwnsObjects)
{
    Kur();
}

TTakasService::~TTakasService() = default;

// Shared by all constructors. Both look-up services work on this service's own object manager, so
// an account they find belongs to the same manager as the swap it is set on.
void TTakasService::Kur()
{
    FCariService = std::make_unique<TCariServisi>(this->ObjectManager());
    FCariBaseService = std::make_unique<TCariBaseServisi>(this->ObjectManager());
    // A loaded swap (not only a new one) draws the reconciled swaps' numbers.
    FKayitNumarasiAnahtari = QStringLiteral("TTakas.sftTakas");
}

// --- life cycle ------------------------------------------------------------------

void TTakasService::AfterNew(TTakas *aEntity)
{
    // Every new buffer, also the one after a failed first save, is a stored kind.
    if (aEntity) {
        aEntity->SetTakasTipi(ttAcik);
        aEntity->SetTakasFiyatTipi(tftPerakende);
    }
}

void TTakasService::New(TTakasTipi aTakasTipi)
{
    Base::New(sftTakas, true);
    // Set after Base::New, so that the requested kind wins over the open kind that AfterNew gives
    // a new buffer.
    Entity()->SetTakasTipi(aTakasTipi);
    Entity()->SetTakasFiyatTipi(tftPerakende);
    Entity()->SetTarih(QDateTime::currentDateTime());
}

void TTakasService::Save()
{
    // No document and a document without an account are refused alike, with the same message.
    if (!Entity() || !Entity()->Cari())
        throw Exception(kHesapBos);
    Base::Save(Entity());
}

void TTakasService::Load(int aEntityId)
{
    FreeUnAttachedObjects();
    Base::Load(aEntityId);
}

// Keeps an account to one open swap. Only a new, open swap with an account is tested; reconciled
// swaps and later saves pass. It has to run inside the transaction that inserts the swap: the
// advisory lock lasts until that transaction ends, and outside one it would be gone as soon as the
// SELECT is done.
void TTakasService::KayitOncesiKontrol(TStokFis &aFis, bool aIsNew)
{
    auto *takas = dynamic_cast<TTakas *>(&aFis);
    if (!aIsNew || !takas || takas->TakasTipi() != ttAcik || takas->CariId() <= 0)
        return;
    const int cari = takas->CariId();
    // Two workstations that both found no open swap meet here one after the
    // other; the second sees the first one's swap once it is committed.
    Connection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('TAKAS_ACIK'), $1)"), {cari});
    const QVariant mevcut = StokSorgu::Deger(
        Manager(),
        QStringLiteral("SELECT f.NO FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
                       "WHERE f.CARI_ID = $1 AND f.FIS_TIPI = $2 AND t.TAKAS_TIPI = $3 LIMIT 1"),
        {cari, int(sftTakas), int(ttAcik)});
    if (mevcut.isValid())
        throw Exception(QStringLiteral("Bu hesabın %1 numaralı açık takası başka bir kullanıcı tarafından açılmış!\r\n"
                                       "Takası yeniden açıp işleminizi tekrarlayınız.")
                            .arg(mevcut.toString()));
}

// --- look-ups ---------------------------------------------------------------------

TCari *TTakasService::FindCariById(int aId)
{
    return aId > 0 ? FCariService->GetById(aId) : nullptr;
}

TCari *TTakasService::FindCariByKod(const QString &aKod)
{
    return aKod.isEmpty() ? nullptr : FCariService->GetByKod(aKod);
}

// Should the account have several open swaps, the one with the lowest Id is taken, so repeated
// calls agree.
TTakas *TTakasService::GetAcikTakasByCari(int aCariId)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Cari")) == aCariId && Prop(QStringLiteral("TakasTipi")) == int(ttAcik));
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<TTakas *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}

TTakas *TTakasService::GetKapaliTakasByCari(int aCariId)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Cari")) == aCariId && Prop(QStringLiteral("TakasTipi")) == int(ttUzlasilmis));
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<TTakas *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}

QList<TTakas *> TTakasService::GetTakasByCari(int aCariId)
{
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Cari")) == aCariId);
    c.OrderBy(QStringLiteral("Id"));
    return c.List();
}

TCariBase *TTakasService::FindTakasCarisiById(int aId)
{
    // An ordinary account is found whatever the setting says; the setting only opens the wider
    // look-up below.
    if (TCari *cari = FindCariById(aId))
        return cari;
    // Patients, doctors and institutions swap only where the pharmacy said so.
    if (aId <= 0 || !EczaneParametreleri().TakastaTumHesapTurleriGelsin)
        return nullptr;
    return FCariBaseService->GetById(aId);
}

// Each kind of account keeps its name in other fields, so the object's type decides, and the code
// stands in for a kind not listed. With nullptr every cast gives nullptr and the result is an
// empty text.
QString TTakasService::TakasCarisiAdi(const TCariBase *aCari)
{
    if (const auto *c = dynamic_cast<const TCari *>(aCari))
        return c->HesapUnvani();
    if (const auto *h = dynamic_cast<const THasta *>(aCari))
        return (h->Adi() + u' ' + h->Soyadi()).trimmed();
    if (const auto *d = dynamic_cast<const TDoktor *>(aCari))
        return (d->Adi() + u' ' + d->Soyadi()).trimmed();
    if (const auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->Adi();
    return aCari ? aCari->Kod() : QString();
}

// Makes the account's open swap the current document. When there is none, a new one is prepared
// but not saved here, so another workstation may do the same meanwhile; KayitOncesiKontrol settles
// that at the first save.
void TTakasService::AcikTakasiAc(int aCariId)
{
    TCariBase *cari = FindTakasCarisiById(aCariId);
    if (!cari)
        throw Exception(kHesapBos);
    if (TTakas *acik = GetAcikTakasByCari(aCariId)) {
        Load(acik->Id());
        return;
    }
    New(ttAcik);
    Entity()->SetCari(cari);
    Entity()->SetTarih(QDateTime::currentDateTime());
}

QList<TFBTakasEkstresiDO> TTakasService::GetFBTakasEkstresi(int aFbCariId)
{
    QList<TFBTakasEkstresiDO> satirlar;
    // An id below 1 stands for no linked account and gives an empty list without a query.
    if (aFbCariId < 1)
        return satirlar;
    QSqlQuery q = StokSorgu::Sec(Manager(),
                                 QStringLiteral("SELECT ID, STOK_ID, ISLEM_TARIHI, GIRIS_CIKIS, BARKOD, URUN_ADI, "
                                                "MIKTAR, FIYAT, TUTAR FROM dbo.GetFbUzlasilmamisTakasList($1) ORDER BY ID"),
                                 {aFbCariId});
    // The indexes follow the column order of the SELECT above; the two must be changed together.
    while (q.next()) {
        TFBTakasEkstresiDO d;
        d.Id = q.value(0).toInt();
        d.StokId = q.value(1).toInt();
        d.IslemTarihi = q.value(2).toDateTime();
        d.GirisCikis = TStokHareketTipi(q.value(3).toInt());
        d.Barkod = q.value(4).toString();
        d.UrunAdi = q.value(5).toString();
        d.Miktar = q.value(6).toDouble();
        d.Fiyat = q.value(7).toDouble();
        d.Tutar = q.value(8).toDouble();
        satirlar.append(d);
    }
    return satirlar;
}

// Incoming goods add to Alacak and outgoing ones to Borc; lines of any other type are left out.
// Incoming 100 and 50 with outgoing 30 give Alacak 150 and Borc 30.
TFBTakasToplamlari TTakasService::FBTakasToplamlari(const QList<TFBTakasEkstresiDO> &aSatirlar)
{
    TFBTakasToplamlari t;
    for (const TFBTakasEkstresiDO &d : aSatirlar) {
        if (d.GirisCikis == shrtGiris)
            t.Alacak += d.Tutar;
        else if (d.GirisCikis == shrtCikis)
            t.Borc += d.Tutar;
    }
    // Rounded after adding up, so that the rounding of single lines does not pile up in the
    // totals.
    t.Borc = Tools::RoundDecimal(t.Borc, 2);
    t.Alacak = Tools::RoundDecimal(t.Alacak, 2);
    return t;
}

TOwningList<TStokHareketiDto> TTakasService::GetFBTakasByCari(int aCariId)
{
    TOwningList<TStokHareketiDto> list;
    TCari *cari = FindCariById(aCariId);
    if (!cari)
        return list;
    // The extract is asked for by the account's FbId, not by its own id.
    for (const TFBTakasEkstresiDO &d : GetFBTakasEkstresi(cari->FbId())) {
        auto r = std::make_unique<TStokHareketiDto>();
        r->Id = d.Id;
        r->FisTipi = sftTakas;
        r->HareketTipi = d.GirisCikis;
        r->StokId = d.StokId;
        r->IslemTarihi = d.IslemTarihi;
        r->Barkod = d.Barkod;
        r->UrunAdi = d.UrunAdi;
        r->Miktar = d.Miktar;
        r->Fiyat = d.Fiyat;
        // The extract has a single price, which serves as both the gross and the net one.
        r->BrutFiyat = d.Fiyat;
        r->Tutar = d.Tutar;
        list.push_back(std::move(r));
    }
    return list;
}

QStringList TTakasService::SeriAktar(int aCariId, const QStringList &aKodlar, TStokHareketTipi aYon)
{
    QList<TKarekod> kodlar;
    kodlar.reserve(aKodlar.size());
    for (const QString &kod : aKodlar)
        kodlar.append(TKarekod::Coz(kod));
    return SeriAktar(aCariId, kodlar, aYon);
}

// Works in two passes. The first groups the codes by product without touching the swap; the second
// makes one line for each product and puts its packs under it. Trouble with a single code, product
// or pack becomes a message and the rest goes on, while a missing permission, an unknown account
// or a failing save throws.
QStringList TTakasService::SeriAktar(int aCariId, const QList<TKarekod> &aKodlar, TStokHareketTipi aYon)
{
    struct Paket {
        QString Barkod, SeriNo, PartiNo;
        QDateTime MiadTarihi;
    };
    struct Urun {
        TStok *Stok = nullptr;
        QList<Paket> Paketler;
    };
    QStringList mesajlar;
    QList<Urun> urunler; // in the order of their first code
    for (const TKarekod &kod : aKodlar) {
        if (kod.Metin.trimmed().isEmpty())
            continue;
        const QString &barkod = kod.Barkod;
        const QString &seriNo = kod.SeriNo;
        const QString &partiNo = kod.PartiNo;
        const QDate &miad = kod.MiadTarihi;
        TStok *stok = barkod.isEmpty() ? nullptr : FindStokByBarkod(barkod);
        if (!stok) {
            mesajlar << barkod + QStringLiteral("-") + seriNo + QStringLiteral(" nolu serinin stok kartı bulunamadı!");
            continue;
        }
        // Compared by pointer, so different barcodes of a product share one line when the look-up
        // returns the same object for them.
        auto it = std::find_if(urunler.begin(), urunler.end(), [stok](const Urun &u) { return u.Stok == stok; });
        if (it == urunler.end()) {
            urunler.append(Urun{stok, {}});
            it = std::prev(urunler.end());
        }
        // A code scanned twice counts once. Barcode and serial are compared without regard to
        // case, so "ab1" and "AB1" are one pack; batch and expiry date play no part.
        const bool ayni = std::any_of(it->Paketler.cbegin(), it->Paketler.cend(), [&](const Paket &p) {
            return p.Barkod.compare(barkod, Qt::CaseInsensitive) == 0
                && p.SeriNo.compare(seriNo, Qt::CaseInsensitive) == 0;
        });
        // A missing or empty expiry date is passed on as a null QDateTime, not as a date.
        if (!ayni)
            it->Paketler.append(Paket{barkod, seriNo, partiNo,
                                      miad.isValid() && miad != Tools::EmptyDate() ? QDateTime(miad, QTime(0, 0))
                                                                                 : QDateTime()});
    }
    // Leaves before the permission check and before a swap is opened, so a list without a usable
    // code changes nothing.
    if (urunler.isEmpty())
        return mesajlar;

    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, YetkiBolumu());
    AcikTakasiAc(aCariId);
    if (Entity()->Id() > 0)
        RefreshOnlyEntity(Entity());
    const QDateTime simdi = QDateTime::currentDateTime();
    for (const Urun &u : urunler) {
        TStokHareketiDto satir;
        satir.IslemTarihi = simdi;
        // The amount is the number of distinct packs: four codes with one repeated give 3.
        satir.Miktar = u.Paketler.size();
        // A negative price result is raised to 0, so the line starts without a price instead.
        satir.BrutFiyat = std::max(0.0, TakasFiyatiHesapla(u.Stok, simdi, Entity()->TakasFiyatTipi()));
        satir.KdvOrani = u.Stok->KdvOrani();
        satir.StokTipi = u.Stok->StokTipi();
        satir.StokId = u.Stok->Id();
        satir.HareketTipi = aYon;
        satir.FisTipi = sftTakas;
        try {
            // The packs below are attached through satir.TransientId, so the line has to exist
            // before them.
            AddUpdateStokHareketi(satir, QString(), QString(), QString(), QDateTime(), false, 0, false);
        } catch (const std::exception &e) {
            const QString hata = HataMesaji(e);
            mesajlar << u.Stok->Barkod1() + QStringLiteral("-") + QStringLiteral(" barkodlu ürüne ait stok hareketi "
                                                                                 "oluşturulamadı. (")
                            + hata + QStringLiteral(")");
            // Its packs have no line to go under.
            for (const Paket &p : u.Paketler)
                mesajlar << p.Barkod + QStringLiteral("-") + p.SeriNo
                                + QStringLiteral(" nolu seri aktarılamadı (ürünün satırı oluşturulamadı)");
            continue;
        }
        int eklenen = 0;
        for (const Paket &p : u.Paketler) {
            try {
                AddUpdateSeriMiadHareketi(satir.TransientId, QString(), aYon, p.Barkod, p.SeriNo, p.PartiNo,
                                          p.MiadTarihi, false, QString(), -1, 0, false, QString(), false);
                // Reached only when the pack went in; a refused one is reported and not counted.
                ++eklenen;
            } catch (const std::exception &e) {
                mesajlar << p.Barkod + QStringLiteral("-") + p.SeriNo + QStringLiteral(" nolu seri aktarılamadı (")
                                + HataMesaji(e) + QStringLiteral(")");
            }
        }
        // The line holds the packs that went in, and none when none did.
        if (eklenen == 0) {
            DeleteStokHareketiByTransientId(satir.TransientId);
        } else if (eklenen < u.Paketler.size()) {
            // Of five packs with two refused, eklenen is 3 and the line is written again with that
            // amount.
            satir.Miktar = eklenen;
            AddUpdateStokHareketi(satir, QString(), QString(), QString(), QDateTime(), false, 0, false);
        }
    }
    Save();
    return mesajlar;
}

TOwningList<TUzlasilmisTakasDto> TTakasService::GetKapaliTakasByCariAll(int aCariId, const QDateTime &aStartDate,
                                                                       const QDateTime &aEndDate)
{
    // Whole days; an empty date (the editors' empty value) bounds nothing.
    QString sql = QStringLiteral(
        "SELECT f.ID, "
        "COALESCE(sum(CASE WHEN sh.HAREKET_TIPI = 1 THEN sh.MIKTAR END), 0), "
        "COALESCE(sum(CASE WHEN sh.HAREKET_TIPI = 1 THEN sh.TUTAR END), 0), "
        "COALESCE(sum(CASE WHEN sh.HAREKET_TIPI = 2 THEN sh.MIKTAR END), 0), "
        "COALESCE(sum(CASE WHEN sh.HAREKET_TIPI = 2 THEN sh.TUTAR END), 0) "
        "FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
        "LEFT JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID "
        "WHERE f.CARI_ID = $1 AND f.FIS_TIPI = $2 AND t.TAKAS_TIPI = $3");
    // The LEFT JOIN with COALESCE keeps a swap without lines in the result, with zeros as its
    // sums.
    QVariantList params{aCariId, int(sftTakas), int(ttUzlasilmis)};
    // The value is added first, so params.size() is the number of its placeholder. Three
    // parameters are fixed, so the first date given is $4, whether it is the start or the end.
    if (StokSorgu::TarihVar(aStartDate)) {
        params << StokSorgu::GunBasi(aStartDate);
        sql += QStringLiteral(" AND f.TARIH >= $%1").arg(params.size());
    }
    if (StokSorgu::TarihVar(aEndDate)) {
        // The upper bound is the start of the following day and is itself excluded: an end date of
        // 31 January lets in everything before 1 February.
        params << StokSorgu::SonrakiGun(aEndDate);
        sql += QStringLiteral(" AND f.TARIH < $%1").arg(params.size());
    }
    sql += QStringLiteral(" GROUP BY f.ID, f.TARIH ORDER BY f.TARIH, f.ID");
    TOwningList<TUzlasilmisTakasDto> list;
    QSqlQuery q = StokSorgu::Sec(Manager(), sql, params);
    while (q.next()) {
        TTakas *takas = GetById(q.value(0).toInt());
        // A swap that can no longer be loaded is passed over instead of ending the list.
        if (!takas)
            continue;
        list.push_back(std::make_unique<TUzlasilmisTakasDto>(takas->TransientId(), takas->Id(), takas->No(),
                                                             takas->Tarih(), q.value(1).toDouble(),
                                                             q.value(2).toDouble(), q.value(3).toDouble(),
                                                             q.value(4).toDouble()));
    }
    return list;
}

// Shortens the given list in place. Dates are compared without their time, so both end days belong
// to the range: with 31 January as the end, a movement at 23:59 that day stays. An empty bound
// does not limit its side.
void TTakasService::TarihAraligindakiler(TOwningList<TStokHareketiDto> &aKayitlar, const QDateTime &aBaslangic,
                                         const QDateTime &aBitis)
{
    const bool bas = StokSorgu::TarihVar(aBaslangic), bit = StokSorgu::TarihVar(aBitis);
    std::erase_if(aKayitlar, [&](const auto &k) {
        const QDate gun = k->IslemTarihi.date();
        return (bas && gun < aBaslangic.date()) || (bit && gun > aBitis.date());
    });
}

// Stores one edited line of the current swap: an empty TransientId means a new line, any other a
// change. False means there is nothing to store, because no product is chosen or the line is gone;
// values the user has to correct raise a message. On success aSatir takes the total of the saved
// line.
bool TTakasService::SatirKaydet(TStokHareketiDto &aSatir)
{
    TTakas *fis = Entity();
    if (!fis || !fis->Cari())
        throw Exception(kHesapBos);
    // Looked up before the permission check, because the result decides whether the right to
    // change or the right to add is asked for.
    TStokHareket *mevcut = aSatir.TransientId.isEmpty() ? nullptr : FindStokHareketByTransientId(aSatir.TransientId);
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(mevcut ? yatDuzelt : yatYeni, YetkiBolumu());
    if (aSatir.StokId <= 0)
        return false;
    if (aSatir.Miktar == 0)
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    if (aSatir.BrutFiyat <= 0)
        throw Exception(QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!"));
    if (!aSatir.TransientId.isEmpty() && !mevcut)
        return false; // the line left the swap meanwhile
    // Its serials must still fit the units the line had.
    if (mevcut && mevcut->SeriMiadHareketleri().Count() > mevcut->Miktar() + mevcut->MalFazlasi() + 1e-9)
        throw Exception(QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine "
                                       "Gelip Silin"));
    // The new amount must also cover the packs: with 5 of them, Miktar 3 plus MalFazlasi 1 is
    // refused and 4 plus 1 passes. The small margin absorbs floating-point remainders.
    if (mevcut && mevcut->SeriMiadHareketleri().Count() > aSatir.Miktar + aSatir.MalFazlasi + 1e-9)
        throw Exception(QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine "
                                       "Gelip Silin"));
    if (!mevcut && !aSatir.IslemTarihi.isValid())
        aSatir.IslemTarihi = QDateTime::currentDateTime();
    aSatir.FisTipi = sftTakas;
    if (TStok *stok = FindStokById(aSatir.StokId)) {
        aSatir.StokTipi = stok->StokTipi();
        // Only a new line takes the product's rate; a rate of 0 on a stored line may be meant and
        // stays.
        if (!mevcut && aSatir.KdvOrani == 0)
            aSatir.KdvOrani = stok->KdvOrani();
    }
    if (fis->Id() > 0)
        RefreshOnlyEntity(fis);
    try {
        AddUpdateStokHareketi(aSatir, aSatir.SeriBarkod, aSatir.SeriNo, aSatir.PartiNo, aSatir.MiadTarihi, false, 0,
                              true);
        Save();
        if (const TStokHareket *h = FindStokHareketByTransientId(aSatir.TransientId))
            aSatir.Tutar = h->Tutar();
    } catch (...) {
        // The line may already have been changed in memory, so without this the loaded swap would
        // go on showing values that were not saved. GeriYukle acts only on a stored swap; the
        // error then goes on to the caller.
        FreeUnAttachedObjects();
        GeriYukle(fis);
        throw;
    }
    return true;
}

// True for a serial whose one and only movement is the outgoing one of a swap. Callers can then
// put the question of TakasCikisiSorusu before the serial is entered.
bool TTakasService::TakasCikisiGorunuyor(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi)
{
    if (aStokId <= 0 || aSeriNo.trimmed().isEmpty())
        return false;
    TSeriMiad *seri = FindSeriMiad(aStokId, aSeriNo, aMiadTarihi, shrtGiris);
    if (!seri || seri->Id() <= 0)
        return false;
    const int hareketler =
        StokSorgu::Deger(Manager(), QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1"),
                         {seri->Id()})
            .toInt();
    // A serial with several movements, say an entry followed by an exit, has a count of 2 and
    // gives false.
    if (hareketler != 1)
        return false;
    const TSeriMiadHareket *son = GetSonHareket(seri->Id());
    const TStokHareket *h = son ? son->StokHareketi() : nullptr;
    return h && h->HareketTipi() == shrtCikis && h->FisTipi() == sftTakas;
}

QString TTakasService::TakasCikisiSorusu(const QString &aSeriNo)
{
    return u'"' + aSeriNo + u'"' + QStringLiteral(" nolu serinin durumu takas çıkış görünüyor.\r\n") +
           QStringLiteral("Giriş yaptığınızda serinin durumu Çıkış olarak görünmeye devam edecektir.\r\n\r\n") +
           QStringLiteral("Giriş olmasını istiyorsanız takas çıkış hareketini silmelisiniz.\r\n\r\n") +
           QStringLiteral("Serinin durumunu değiştirmeden devam etmek istiyor musunuz?");
}

// An empty pack id tests all packs of the line, a given one just that pack. A line that was not
// found passes without an error.
void TTakasService::UtsBildirilmisSeriKontrolu(TStokHareket *aSatir, const QString &aSeriMiadHareketiTransientId)
{
    if (!aSatir)
        return;
    for (const TSeriMiadHareket *s : aSatir->SeriMiadHareketleri().Items())
        if (s->UTSBildirim() && (aSeriMiadHareketiTransientId.isEmpty() || s->TransientId() == aSeriMiadHareketiTransientId))
            throw Exception(QStringLiteral("UTS bildirilmiş tekil ürünleri silemezsiniz."));
}

void TTakasService::DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                                        const QString &aSeriMiadHareketiTransientId)
{
    if (aSeriMiadHareketiTransientId.isEmpty())
        return;
    // Tested before the base class deletes, so that the exception leaves the pack in place.
    UtsBildirilmisSeriKontrolu(FindStokHareketByTransientId(aStokHareketiTransientId), aSeriMiadHareketiTransientId);
    Base::DeleteSeriMiadHareketiByTransientId(aStokHareketiTransientId, aSeriMiadHareketiTransientId);
}

void TTakasService::DeleteStokHareketiByTransientId(const QString &aTransientId)
{
    // With the empty pack id a single notified pack is enough to keep the whole line.
    UtsBildirilmisSeriKontrolu(FindStokHareketByTransientId(aTransientId), QString());
    Base::DeleteStokHareketiByTransientId(aTransientId);
}

void TTakasService::DeleteStokHareketiById(int aId)
{
    // The same rule as for deletion by TransientId; both ways need the check, or a notified pack
    // could go with its line.
    UtsBildirilmisSeriKontrolu(FindStokHareketById(aId), QString());
    Base::DeleteStokHareketiById(aId);
}

// Gives one row for each product over all the account's swaps of the asked kind, with ttHepsi for
// every kind. Incoming and outgoing amounts add up, while the price is that of the row read last;
// the swaps are walked by ascending Id.
TOwningList<TStokDurumDto> TTakasService::GetTakasStokDurumList(int aCariId, TTakasTipi aTakasTipi)
{
    TOwningList<TStokDurumDto> list;
    for (TTakas *takas : GetTakasByCari(aCariId)) {
        if (aTakasTipi != ttHepsi && takas->TakasTipi() != aTakasTipi)
            continue;
        for (const kalmora::orm::ResultRow &r : FStokHareketService->GetStokHareketListTakas(sftTakas, takas->Id())) {
            const int stokId = r.Value(QStringLiteral("STOKID")).toInt();
            auto it = std::find_if(list.begin(), list.end(), [stokId](const auto &d) { return d->StokId == stokId; });
            if (it != list.end()) {
                (*it)->Giren += r.Value(QStringLiteral("GIREN")).toDouble();
                (*it)->Cikan += r.Value(QStringLiteral("CIKAN")).toDouble();
                (*it)->Fiyat = r.Value(QStringLiteral("FIYAT")).toDouble();
                continue;
            }
            auto d = std::make_unique<TStokDurumDto>();
            d->StokId = stokId;
            if (TStok *stok = FindStokById(stokId)) {
                d->UrunAdi = stok->UrunAdi();
                d->Barkod = stok->Barkod1();
            }
            d->Giren = r.Value(QStringLiteral("GIREN")).toDouble();
            d->Cikan = r.Value(QStringLiteral("CIKAN")).toDouble();
            d->Fiyat = r.Value(QStringLiteral("FIYAT")).toDouble();
            list.push_back(std::move(d));
        }
    }
    // The difference needs the finished sums, hence a loop of its own. Giren 10 and Cikan 4 give 6
    // and "G", 4 and 10 give -6 and "C", and equal amounts give 0 and an empty letter.
    for (auto &d : list) {
        d->Fark = d->Giren - d->Cikan;
        d->HareketTipiStr = d->Fark > 0 ? QStringLiteral("G") : d->Fark < 0 ? QStringLiteral("C") : QString();
    }
    return list;
}

// --- matching, reconciliation, prices -------------------------------------------------

void TTakasService::HareketleriEslestir(TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                                        TOwningList<TStokHareketiDto> &aStokHareketleriCikis)
{
    // Earlier marks are cleared first, so the result depends on the two lists alone.
    for (auto &g : aStokHareketleriGiris)
        g->IsSelected = false;
    for (auto &c : aStokHareketleriCikis)
        c->IsSelected = false;
    for (auto &g : aStokHareketleriGiris) {
        for (auto &c : aStokHareketleriCikis) {
            // Pairs lines one to one: an incoming line takes the first free outgoing line with the
            // same product and exactly the same amount. Two incoming lines of 5 and one outgoing
            // line of 5 leave the second incoming line unmarked, and 5 does not match 2 and 3
            // together.
            if (!c->IsSelected && c->StokId == g->StokId && c->Miktar == g->Miktar) {
                g->IsSelected = true;
                c->IsSelected = true;
                break;
            }
        }
    }
}

// Ties a caller's record to the loaded line. Callers must expect nullptr: the price updates skip
// such a record, while the reconciliation refuses the whole list.
TStokHareket *TTakasService::SatiriBul(const TStokHareketiDto &aKayit)
{
    return aKayit.TransientId.isEmpty() ? nullptr : FindStokHareketByTransientId(aKayit.TransientId);
}

// Does nothing for a null, unsaved or detached swap, so error paths can call it without testing
// first.
void TTakasService::GeriYukle(TStokFis *aFis)
{
    // What the rolled-back transaction changed in memory is read again.
    if (aFis && aFis->Id() > 0 && IsAttached(aFis)) {
        Manager().Refresh(aFis);
        RefreshStokFisHareket(aFis);
    }
}

// Has to be called inside an open transaction: the lock taken in KayitOncesiKontrol and the hold
// on the number series both last until its end. The number is read, the swap saved and the counter
// moved on before anyone else can draw from the series.
TTakas *TTakasService::YeniTakasKaydet(TTakasTipi aTakasTipi, TTakasFiyatTipi aFiyatTipi, TCariBase *aCari)
{
    auto yeni = std::make_unique<TTakas>();
    yeni->SetFisTipi(sftTakas);
    yeni->SetTakasTipi(aTakasTipi);
    yeni->SetTakasFiyatTipi(aFiyatTipi);
    yeni->SetCari(aCari);
    yeni->SetTarih(QDateTime::currentDateTime());
    // Called by hand, because this insert goes straight to the manager and not through Save().
    KayitOncesiKontrol(*yeni, true);
    // Inside the transaction the series row stays locked until the commit.
    yeni->SetNo(GetKayitNumarasi());
    // Ownership passes to the manager here; the returned pointer does not own the swap.
    TTakas &kayitli = Manager().Save(std::move(yeni));
    IncSeed(*FKayitNumarasiService, FKayitNumarasiAnahtari);
    return &kayitli;
}

void TTakasService::SatirlariTasi(const QList<TStokHareket *> &aSatirlar, int aKaynakId, int aHedefId)
{
    // Only the document reference changes, so the lines keep their packs,
    // flags, dates and prices. Each line moves from the version it was read
    // at: a line changed or moved elsewhere meanwhile stops the whole move.
    QList<int> ids, surumler;
    for (const TStokHareket *h : aSatirlar) {
        ids << h->Id();
        surumler << h->RowVersion();
    }
    // unnest pairs the two arrays by position, so ids and versions must be filled in step. Raising
    // ROW_VERSION makes the copies loaded before the move outdated, here as well as elsewhere, so
    // the callers read the lines again.
    const int tasinan = StokSorgu::Yaz(
        Manager(),
        QStringLiteral("UPDATE STOK_HAREKET sh SET STOK_FIS_ID = $1, ROW_VERSION = sh.ROW_VERSION + 1 "
                       "FROM unnest($2::int[], $3::int[]) AS u(id, surum) "
                       "WHERE sh.ID = u.id AND sh.ROW_VERSION = u.surum AND sh.STOK_FIS_ID = $4"),
        {aHedefId, StokSorgu::IdDizisi(ids), StokSorgu::IdDizisi(surumler), aKaynakId});
    // Three lines asked for and two updated means one was changed or moved meanwhile. The
    // exception leaves it to the caller's transaction to undo the two.
    if (tasinan != ids.size())
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
}

void TTakasService::YeniTakasiBirak(TTakas *aTakas)
{
    // Its insert was rolled back: the manager lets it go and it is freed.
    if (aTakas && IsAttached(aTakas)) {
        // The manager must let go first; deleting the swap while it is still registered would
        // leave the manager with a dangling pointer. The unique_ptr frees it at the end of the
        // block.
        Manager().Evict(aTakas);
        std::unique_ptr<TTakas> birakilan(aTakas);
    }
}

// Moves the given lines from the current open swap into a new reconciled one and returns that; the
// current document stays the open swap. IsSelected is not read here: every record in either list
// moves, so callers pass just the ones that are meant.
TTakas *TTakasService::IsaretliHareketlerIcinUzlas(const TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                                                   const TOwningList<TStokHareketiDto> &aStokHareketleriCikis)
{
    TTakas *acik = Entity();
    if (!acik || acik->Id() <= 0 || acik->TakasTipi() != ttAcik)
        throw Exception(QStringLiteral("Uzlaşma İçin Kaydedilmiş Açık Takas Yüklenmelidir!"));
    if (aStokHareketleriGiris.empty() && aStokHareketleriCikis.empty())
        throw Exception(QStringLiteral("Uzlaşmak İçin En Az Bir İlaç İşaretli Olmalıdır!"));
    RefreshOnlyEntity(acik);
    // Every record must be a stored line of this swap, else nothing moves.
    QList<TStokHareket *> satirlar;
    for (const auto *liste : {&aStokHareketleriGiris, &aStokHareketleriCikis})
        for (const auto &kayit : *liste) {
            TStokHareket *h = SatiriBul(*kayit);
            if (!h || h->Id() <= 0)
                throw Exception(QStringLiteral("Uzlaşılacak hareket takasta bulunamadı! [%1]").arg(kayit->UrunAdi));
            // A line listed twice must count once: the update touches its row a single time, and
            // the number of moved rows would then fall short of the ids and stop the move.
            if (!satirlar.contains(h))
                satirlar.append(h);
        }

    // The new swap and the moved lines commit together: a failure leaves
    // every line in the open swap.
    const bool acti = !InTransaction();
    // acti tells whether this method opened the transaction. Called inside another one, it leaves
    // the commit or rollback to whoever started that.
    StartTransaction();
    TTakas *uzlasilan = nullptr;
    try {
        FisiHesapla(false);
        // Pending changes are written before the SQL update, and SatirlariTasi then reads the row
        // versions as they stand after the flush.
        Manager().Flush();
        uzlasilan = YeniTakasKaydet(ttUzlasilmis, acik->TakasFiyatTipi(), acik->Cari());
        SatirlariTasi(satirlar, acik->Id(), uzlasilan->Id());
        if (acti)
            Commit();
    } catch (...) {
        if (acti)
            Rollback();
        // After the rollback the new swap has no row to read, so it leaves the manager before the
        // open swap is restored. The pointer is still null when the insert itself failed.
        YeniTakasiBirak(uzlasilan);
        GeriYukle(acik);
        throw;
    }
    // The moved lines and both swaps as stored now.
    RefreshStokFisHareket(acik);
    // The moved lines still carry the old document and version in memory; those the manager still
    // holds are read again.
    for (TStokHareket *h : satirlar)
        if (Manager().IsAttached(h))
            Manager().Refresh(h);
    Manager().Refresh(uzlasilan);
    return uzlasilan;
}

// Undoes a reconciliation: its lines go back to the account's open swap, then the emptied swap is
// deleted. An unknown id and a swap that is not reconciled are refused before anything changes.
void TTakasService::UzlasmayiSil(int aId)
{
    TTakas *uzlasilan = aId > 0 ? GetById(aId) : nullptr;
    if (!uzlasilan || uzlasilan->TakasTipi() != ttUzlasilmis)
        throw Exception(QStringLiteral("Uzlaşılmış Takas Bulunamadı!"));
    // 0 means there is no stored current swap to come back to: none is loaded, it has no id yet,
    // or it is the one being removed. The id is kept rather than the pointer, because the steps
    // below can replace the loaded object.
    const int gecerliId = Entity() && Entity() != uzlasilan ? Entity()->Id() : 0;
    Manager().Refresh(uzlasilan); // its lines as stored now
    TTakas *acik = GetAcikTakasByCari(uzlasilan->CariId());

    // The lines go back and the reconciled swap goes in one transaction.
    const bool acti = !InTransaction();
    StartTransaction();
    TTakas *yeniAcik = nullptr;
    // Kept as a list of its own, because the swap's collection is expected to be empty after the
    // move, while these lines still have to be refreshed then and in the error path.
    const QList<TStokHareket *> satirlar = uzlasilan->StokHareketleri().Items();
    try {
        Manager().Flush();
        if (!acik) {
            // The lines never stay without a document: the account gets its
            // open swap back.
            yeniAcik = YeniTakasKaydet(ttAcik, tftPerakende, uzlasilan->Cari());
            acik = yeniAcik;
        }
        SatirlariTasi(satirlar, uzlasilan->Id(), acik->Id());
        // The SQL update did not touch the loaded objects. Lines and swap are read again, so that
        // the test below sees the collection as the database has it.
        for (TStokHareket *h : satirlar)
            Manager().Refresh(h);
        Manager().Refresh(uzlasilan);
        // Removing the reconciled swap must never take a line with it.
        const int kalan = StokSorgu::Deger(Manager(),
                                           QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"),
                                           {uzlasilan->Id()})
                              .toInt();
        // The table and the loaded collection are tested separately: lines left in either one stop
        // the deletion and roll the move back.
        if (kalan != 0 || uzlasilan->StokHareketleri().Count() != 0)
            throw Exception(QStringLiteral("Uzlaşılmış takasın hareketleri açık takasa taşınamadı!"));
        Delete(uzlasilan);
        if (acti)
            Commit();
    } catch (...) {
        if (acti)
            Rollback();
        // The rollback put the lines back under the reconciled swap; the loaded ones have to
        // follow.
        for (TStokHareket *h : satirlar)
            if (Manager().IsAttached(h))
                Manager().Refresh(h);
        if (yeniAcik) {
            YeniTakasiBirak(yeniAcik);
            // acik pointed at the object just given up; as nullptr it makes GeriYukle do nothing.
            acik = nullptr;
        }
        GeriYukle(acik);
        if (IsAttached(uzlasilan))
            GeriYukle(uzlasilan);
        // The caller's document is loaded again only when it is no longer the current one.
        if (gecerliId > 0 && (!Entity() || Entity()->Id() != gecerliId))
            Load(gecerliId);
        throw;
    }
    // The caller's current swap stays; when it was the removed one, the open
    // swap takes its place.
    Load(gecerliId > 0 ? gecerliId : acik->Id());
    // In both branches the open swap is read again, so that it shows the lines that came back.
    if (TTakas *fis = Entity(); fis && fis->Id() == acik->Id())
        RefreshStokFisHareket(fis);
    else
        Manager().Refresh(acik);
}

// Gives each line that is found the sale price of its own date, whatever price basis the swap has,
// and keeps line and record equal. Unlike FiyatTipiniUygula it also sets Fiyat and writes with a
// flush in a transaction instead of through Save().
void TTakasService::UrunFiyatlariniGuncelle(TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                                            TOwningList<TStokHareketiDto> &aStokHareketleriCikis)
{
    TTakas *fis = Entity();
    if (!fis)
        return;
    bool degisti = false;
    for (auto *liste : {&aStokHareketleriGiris, &aStokHareketleriCikis})
        for (auto &kayit : *liste) {
            TStokHareket *h = SatiriBul(*kayit);
            TStok *stok = h ? h->Stok() : nullptr;
            if (!stok)
                continue;
            const double fiyat = GetFiyat(stok, sfytSatis, h->IslemTarihi());
            // No sale price on that day: the line keeps the price it has.
            if (fiyat <= 0)
                continue;
            // The total is worked out on a DTO copy of the line and then carried over to both the
            // line and the caller's record.
            TStokHareketiDto dto = TStokFisHesaplama::ToDto(*h, stok->StokTipi());
            dto.BrutFiyat = fiyat;
            TStokFisHesaplama::SatirHesapla(dto, TStokFisHesaplama::MalFazlasiKdvAlinsin(*fis), false);
            h->SetBrutFiyat(fiyat);
            h->SetFiyat(fiyat);
            h->SetTutar(dto.Tutar);
            kayit->BrutFiyat = fiyat;
            kayit->Fiyat = fiyat;
            kayit->Tutar = dto.Tutar;
            degisti = true;
        }
    // Nothing is written when no price was found. For an unsaved swap the new prices stay in
    // memory until a later save.
    if (!degisti || fis->Id() <= 0)
        return;
    const bool acti = !InTransaction();
    StartTransaction();
    try {
        Manager().Flush();
        if (acti)
            Commit();
    } catch (...) {
        if (acti)
            Rollback();
        GeriYukle(fis);
        throw;
    }
    RefreshStokFisHareket(fis);
}

// Prices the lines anew by the given basis and records that basis on the swap. The result counts
// the lines that got a price: of 10 records with one not found and two without a price, it is 7.
int TTakasService::FiyatTipiniUygula(TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                                     TOwningList<TStokHareketiDto> &aStokHareketleriCikis,
                                     TTakasFiyatTipi aTakasFiyatTipi, const std::function<void(const QString &)> &aIlerleme)
{
    TTakas *fis = Entity();
    if (!fis)
        return 0;
    // Asked before the first line changes, so a missing right leaves the swap as it was.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, YetkiBolumu());
    if (fis->Id() > 0)
        RefreshOnlyEntity(fis);
    int degisen = 0;
    for (auto *liste : {&aStokHareketleriGiris, &aStokHareketleriCikis})
        for (auto &kayit : *liste) {
            TStokHareket *h = SatiriBul(*kayit);
            TStok *stok = h ? h->Stok() : nullptr;
            // Reported before the skips below, so the progress covers every record, also those
            // that keep their price.
            if (aIlerleme)
                aIlerleme(stok ? stok->UrunAdi() : kayit->UrunAdi);
            if (!stok)
                continue;
            const double fiyat = TakasFiyatiHesapla(stok, h->IslemTarihi(), aTakasFiyatTipi);
            // No price by this basis: the line keeps the one it has.
            if (fiyat <= 0)
                continue;
            TStokHareketiDto dto = TStokFisHesaplama::ToDto(*h, stok->StokTipi());
            dto.BrutFiyat = fiyat;
            TStokFisHesaplama::SatirHesapla(dto, TStokFisHesaplama::MalFazlasiKdvAlinsin(*fis), false);
            h->SetBrutFiyat(fiyat);
            h->SetTutar(dto.Tutar);
            kayit->BrutFiyat = fiyat;
            kayit->Tutar = dto.Tutar;
            ++degisen;
        }
    // Kept on the document because later lines use it: SeriAktar prices its products by the
    // current swap's basis.
    fis->SetTakasFiyatTipi(aTakasFiyatTipi);
    // A stored swap is saved even when no line changed, since its basis may have. An unsaved one
    // is saved only when at least one line was priced.
    if (fis->Id() > 0 || degisen > 0) {
        try {
            Save();
        } catch (...) {
            GeriYukle(fis);
            throw;
        }
    }
    return degisen;
}

// Starts from the product's sale price on the given date and applies the basis to it; any basis
// without a case of its own keeps the sale price. Callers take a result of 0 or less as no price.
double TTakasService::TakasFiyatiHesapla(TStok *aStok, const QDateTime &aTarih, TTakasFiyatTipi aTakasFiyatTipi)
{
    if (!aStok)
        return 0;
    double p = GetFiyat(aStok, sfytSatis, aTarih);
    switch (aTakasFiyatTipi) {
    case tftKamu:
        // KamuIndirimi is a percentage: 200 with 10 becomes 200 - 20 = 180.
        p -= p * aStok->KamuIndirimi() / 100;
        break;
    case tftDepocu: {
        double k = 0, karTutari = 0;
        // k and karTutari are filled by the call; of the two, k alone is used below, as a
        // percentage.
        TStokFisHesaplama::GetKarOraniForFiyat(StokService(), aStok->StokTipi(), p, aStok->KarOrani(), aStok->KdvOrani(),
                                               k, karTutari);
        double v = p;
        if (aStok->StokTipi() == stIlacDisi) {
            // A product without a group counts with a group rate of 0.
            const TStokUrunGrubu *grup = aStok->UrunGrubu();
            const double g = grup ? grup->KarOrani() : 0;
            v = p * (1 + g / 100) * (1 + aStok->KdvOrani() / 100);
        }
        // With k = 20 and v = 125 the result is 125 - 25 = 100. For stIlacDisi v was built up
        // first: 100 with a group rate of 20 and VAT of 10 is 132, otherwise v is the sale price
        // itself.
        p = v - v * k / 100;
        break;
    }
    default:
        break;
    }
    return Tools::RoundDecimal(p, 2);
}

// --- tracking ----------------------------------------------------------------------------

bool TTakasService::ITSKontrol()
{
    IItsIslemleriService *its = TakipKoprusu().ItsIslemleriService();
    // Without a service the answer is false, not an error.
    return its && its->ITSKontrol();
}

void TTakasService::UrunDogrulama(TITSIslemleriDto &aITSIslemleriDto)
{
    TakipKoprusu().UrunDogrulama(aITSIslemleriDto);
}

// Collects the packs of the selected records. They are read from the loaded lines rather than from
// the records, so their notification marks are those of the swap. A cancellation takes only packs
// already notified; a notification takes all of them, and TakasITSBildirimIstegi sifts them.
// Either list may be null.
std::unique_ptr<TITSIslemleriDto> TTakasService::TakasITslemleriDto(
    const TOwningList<TStokHareketiDto> *aStokHareketleriGiris,
    const TOwningList<TStokHareketiDto> *aStokHareketleriCikis, bool isIptal)
{
    TTakas *fis = Entity();
    auto dto = std::make_unique<TITSIslemleriDto>(sftTakas, fis ? TStokFisKoprusu::CariGlnNo(fis->Cari()) : QString(),
                                                  QString(), true);
    for (const auto *liste : {aStokHareketleriGiris, aStokHareketleriCikis}) {
        if (!liste)
            continue;
        for (const auto &kayit : *liste) {
            if (!kayit->IsSelected)
                continue;
            TStokHareket *h = SatiriBul(*kayit);
            if (!h)
                continue;
            const QString urunAdi = h->Stok() ? h->Stok()->UrunAdi() : QString();
            for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
                if (isIptal && !s->ITSBildirim())
                    continue;
                // A pack without a serial record still goes in, with empty texts and no date.
                const TSeriMiad *seri = s->SeriMiad();
                dto->Add(std::make_unique<TSeriNoItemDto>(
                    s->Id(), s->TransientId(), seri ? seri->Barkod() : QString(), seri ? seri->SeriNo() : QString(),
                    seri ? seri->PartiNo() : QString(), seri ? seri->MiadTarihi() : QDateTime(), s->ITSBildirim(),
                    urunAdi, h->HareketTipi()));
            }
        }
    }
    return dto;
}

// Adds the conditions for sending to TakasITslemleriDto: the account needs a GLN number, and packs
// already notified drop out. The request can thus come back without any packs, which the caller
// has to expect.
std::unique_ptr<TITSIslemleriDto> TTakasService::TakasITSBildirimIstegi(
    const TOwningList<TStokHareketiDto> *aStokHareketleriGiris,
    const TOwningList<TStokHareketiDto> *aStokHareketleriCikis, bool isIptal)
{
    std::unique_ptr<TITSIslemleriDto> istek = TakasITslemleriDto(aStokHareketleriGiris, aStokHareketleriCikis, isIptal);
    if (istek->GlnNo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Takas yapılan hesabın GLN numarası tanımlı değil! Hesap kartına GLN "
                                       "numarasını girip tekrar deneyiniz."));
    // A pack already notified is not approved again.
    if (!isIptal)
        std::erase_if(istek->SeriItems, [](const auto &aItem) { return aItem->ItsBildirim; });
    return istek;
}

void TTakasService::TakasITSBildir(TITSIslemleriDto &aITSIslemleriDto, bool isIptal)
{
    ItsOnayVeyaIptalBildir(aITSIslemleriDto, isIptal);
}

void TTakasService::TakasUtsBildir(TUTSIslemleriDto &aUTSIslemleriDto, bool aIsIptal, TUtsTakasTipi)
{
    // The side is the request's own (TakasTipi), as the window built it.
    UtsBildir(aUTSIslemleriDto, aIsIptal);
}

// Builds the request for one side of the swap from the given line ids: ttVerilen takes outgoing
// lines, the other side incoming ones, and ids that do not fit are skipped. Without a current swap
// the request holds nothing but its side.
std::unique_ptr<TUTSIslemleriDto> TTakasService::TakasUtsIstegi(const QStringList &aSatirlar, TUtsTakasTipi aTaraf,
                                                                bool aIsIptal)
{
    auto dto = std::make_unique<TUTSIslemleriDto>();
    dto->TakasTipi = aTaraf;
    TTakas *fis = Entity();
    if (!fis)
        return dto;
    // Only a TCari carries this institution number; for any other kind of account the field is
    // left as it was made.
    if (auto *cari = dynamic_cast<TCari *>(fis->Cari()))
        dto->FisBilgiDto->KurumNumarasi = cari->UtsKurumKodu();
    dto->FisBilgiDto->BelgeNumarasi = fis->No();
    dto->FisBilgiDto->GercekIslemTarihi = fis->Tarih().date();
    const TStokHareketTipi yon = aTaraf == ttVerilen ? shrtCikis : shrtGiris;
    for (const QString &id : aSatirlar) {
        TStokHareket *h = FindStokHareketByTransientId(id);
        if (!h || h->HareketTipi() != yon)
            continue;
        // Starts empty for each line, so the same lot on two lines gives an item for each of them.
        QString oncekiLot;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            // One test serves both directions: a notification skips packs already notified, a
            // cancellation skips those that are not.
            if (s->UTSBildirim() != aIsIptal)
                continue;
            const TSeriMiad *seri = s->SeriMiad();
            if (!seri)
                continue;
            auto item = std::make_unique<TSeriItemsDto>();
            // A serial made of the batch, a point and more marks a lot: batch "L7" with serial
            // "L7.3" is one, "L73" is not. A pack without a batch is taken as a single serial.
            const bool lotSerisi = !seri->PartiNo().isEmpty() && seri->SeriNo().startsWith(seri->PartiNo() + u'.');
            if (lotSerisi) {
                // One item for the lot's packs on the line.
                if (seri->PartiNo() == oncekiLot)
                    continue;
                oncekiLot = seri->PartiNo();
                // The amount is asked for by lot, line and direction, because the loop passes over
                // the lot's following packs and cannot count them itself.
                item->Adet = TakipKoprusu().GetOlusturulanLotSayisi(h->Stok() ? h->Stok()->Id() : 0, seri->PartiNo(),
                                                                    h->Id(), yon, aIsIptal);
            } else {
                item->SeriNo = seri->SeriNo();
                item->Adet = 1;
            }
            // For a lot this is the id of the pack that opened the item; it stands for the whole
            // lot.
            item->SeriMiadHareketId = s->Id();
            item->StokHareketId = h->Id();
            item->BildirimId = s->UTSBildirimId();
            item->Barkod = seri->Barkod();
            item->PartiNo = seri->PartiNo();
            item->IsBildirildi = s->UTSBildirim();
            item->Tarih = h->IslemTarihi().date();
            dto->Add(std::move(item));
        }
    }
    return dto;
}

// Reports the receipt that answers a delivery notification and, when the service accepts it, marks
// the packs. A missing swap or service throws before anything is sent.
IUTSService::TResult TTakasService::TakasUtsAlmaBildirByVermeBildirimId(TSeriItemsDto &aItem,
                                                                       const QString &aVermeBildirimId,
                                                                       const QString &aKurumNumarasi)
{
    TTakas *fis = Entity();
    if (!fis)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    IUTSService *uts = TakipKoprusu().UtsService();
    if (!uts)
        throw Exception(QStringLiteral("ÜTS bağlantısı tanımlı değil!"));
    IUTSService::TResult sonuc = uts->AlmaBildirByVermeBildirimId(aVermeBildirimId, aItem.Adet, aKurumNumarasi);
    // Only an answer whose first message is of type mtUtsBilgi counts as accepted. Any other, an
    // empty one included, goes back to the caller with nothing marked.
    if (!sonuc || sonuc->MSJList.empty() || sonuc->MSJList.front()->TIP != mtUtsBilgi)
        return sonuc;
    // The id comes from SNC or, when that is empty, from the first entry of the message's list;
    // value(0) gives an empty text when the list has none.
    const QString bildirimId = !sonuc->SNC.isEmpty() ? sonuc->SNC : sonuc->MSJList.front()->MPAList.value(0);
    // aItem can stand for a whole lot, so the ids are asked for by batch and line, and all the
    // packs found get the same notification id.
    const QList<int> ids = TakipKoprusu().GetSeriMiadHareketIdList(aItem.PartiNo, shrtGiris, aItem.StokHareketId);
    for (TStokHareket *h : fis->StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (ids.contains(s->Id())) {
                s->SetUTSBildirim(true);
                s->SetUTSBildirimId(bildirimId);
            }
    // The caller's item is updated along with the packs, so both show the same state without being
    // built again.
    aItem.BildirimId = bildirimId;
    aItem.IsBildirildi = true;
    // On an unsaved swap the marks stay in memory until it is first saved.
    if (fis->Id() > 0)
        Save();
    return sonuc;
}
