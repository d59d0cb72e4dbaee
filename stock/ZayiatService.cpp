/*
 * Keeps one stock-out document per calendar day and books goods onto it in three ways: a typed or
 * scanned row, a list of expired packs, or a list of serial ids. Each of them checks the user's
 * right, adds lines to the current document through AddUpdateStokHareketi and stores them with
 * Save. The current document is shared state, so a failed write puts it back through Geri and then
 * raises the error again. SatirKaydet and SatirSil work on whatever document is current, so one
 * has to be opened or started before them; the two bulk transfers call GunlukFisiAc themselves.
 */
#include "stock/ZayiatService.h"

#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/Zayiat.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "stock/BelgeSatiri.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"

#include <QSqlQuery>
#include <cmath>

// The header declares this instantiation extern, so the base template's code for these types is
// generated here; without this line its users could fail to link.
template class TStokFisService<TZayiat, TZayiatRepository>;

using kalmora::orm::Prop;

// Both arguments are ignored: whatever type a caller asks for through the base interface, the
// document is of type sftZayiat and true is passed on for the record number.
void TZayiatService::New(TStokFisTipi, bool)
{
    Base::New(sftZayiat, true);
}

void TZayiatService::Load(int aEntityId)
{
    // Comes before the base load on the way through GunlukFisiAc and Geri too; KayitliHalineDon
    // calls Base::Load directly and does not pass here.
    FreeUnAttachedObjects();
    Base::Load(aEntityId);
}

TZayiat *TZayiatService::GetZayiatByTarih(const QDateTime &aTarih)
{
    const QDate gun = aTarih.date();
    auto c = GetAll();
    // The range is half open: for 5 March 14:30 it runs from 5 March 00:00 up to, but not
    // including, 6 March 00:00, so a document stamped at any time of that day matches.
    c.Where(Prop(QStringLiteral("Tarih")) >= QDateTime(gun, QTime(0, 0))
            && Prop(QStringLiteral("Tarih")) < QDateTime(gun.addDays(1), QTime(0, 0))
            && Prop(QStringLiteral("FisTipi")) == int(sftZayiat));
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<TZayiat *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}

std::unique_ptr<TITSIslemleriDto> TZayiatService::ZayiatITSBildir(const QString &aItsTip)
{
    // Built before the document is looked at, so the caller gets a request object and not null
    // even when no document is current.
    auto dto = std::make_unique<TITSIslemleriDto>(sftZayiat, QString(), QString(), true);
    TZayiat *fis = Entity();
    if (!fis)
        return dto;
    for (TStokHareket *h : fis->StokHareketleri().Items()) {
        if (!h)
            continue;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            // A movement without its serial record has no barcode or serial number to report and
            // is passed over.
            if (!s || !s->SeriMiad())
                continue;
            const TSeriMiad *seri = s->SeriMiad();
            dto->Add(std::make_unique<TSeriNoItemDto>(s->Id(), s->TransientId(), seri->Barkod(), seri->SeriNo(),
                                                      seri->PartiNo(), seri->MiadTarihi(), s->ITSBildirim(),
                                                      h->Stok() ? h->Stok()->UrunAdi() : QString(), shrtHepsi));
        }
    }
    if (!dto->SeriItems.empty())
        ItsOnayBildir(*dto, aItsTip);
    return dto;
}

// --- the wastage window's rules -------------------------------------------------------

QString TZayiatService::Bolum()
{
    return QStringLiteral("stoklar.miadıdolanvezayiatçıkışları");
}

void TZayiatService::YetkiKontrol(TYetkiAksiyonTipi aAksiyon, const QDateTime &aTarih)
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum(), aTarih);
}

void TZayiatService::GunlukFisiAc(const QDateTime &aTarih)
{
    if (TZayiat *f = GetZayiatByTarih(aTarih)) {
        Load(f->Id());
        return;
    }
    New();
    // The new document keeps the time of aTarih, which does no harm to the search by day. Until it
    // is saved that search cannot find it, so another call for the same day starts a further new
    // document.
    Entity()->SetTarih(aTarih);
}

// There are three ways back: the stored document that is still current is dropped and reread,
// another stored one is loaded, and an id of 0 gives an empty new document dated aTarih. Whatever
// is raised in here is swallowed.
void TZayiatService::Geri(int aId, const QDateTime &aTarih)
{
    try {
        if (aId > 0 && Entity() && Entity()->Id() == aId) {
            KayitliHalineDon();
        } else if (aId > 0) {
            Load(aId);
        } else {
            New();
            Entity()->SetTarih(aTarih);
        }
    } catch (...) {
        // The first error is the one the user must see.
    }
}

QString TZayiatService::KarekodSatiri(TStok *aStok, const QString &aBarkod, const QString &aSeriNo,
                                      const QString &aPartiNo, const QDateTime &aMiadTarihi, const QDateTime &aTarih)
{
    if (!aStok || aSeriNo.isEmpty())
        return {};
    // The price is the one valid now, while the line itself is dated aTarih when that is valid.
    const double fiyat = GetFiyat(aStok, sfytSatis, QDateTime::currentDateTime());
    if (fiyat <= 0)
        return {};
    TZayiatSatiri satir;
    satir.StokId = aStok->Id();
    satir.Miktar = 1;
    satir.BrutFiyat = fiyat;
    satir.IslemTarihi = aTarih.isValid() ? aTarih : QDateTime::currentDateTime();
    satir.SeriBarkod = aBarkod;
    satir.SeriNo = aSeriNo;
    satir.PartiNo = aPartiNo;
    satir.MiadTarihi = aMiadTarihi;
    return SatirKaydet(satir);
}

QString TZayiatService::SatirKaydet(const TZayiatSatiri &aSatir)
{
    // A row without a product is not an error: the empty id tells the caller that nothing was
    // checked or written.
    if (aSatir.StokId < 1)
        return {};
    // A row counts as new only when it has neither a transient id nor a stored id; with either of
    // them the right to edit is needed, checked for the line's own date.
    YetkiKontrol(aSatir.TransientId.isEmpty() && aSatir.Id < 1 ? yatYeni : yatDuzelt,
                 aSatir.IslemTarihi.isValid() ? aSatir.IslemTarihi : QDateTime::currentDateTime());
    // NaN needs its own test, since comparing it with 0 gives false.
    if (aSatir.Miktar == 0 || std::isnan(aSatir.Miktar))
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    // Negated on purpose: NaN > 0 is false, so this form refuses NaN together with zero and
    // negative prices, which a test for <= 0 would not.
    if (!(aSatir.BrutFiyat > 0))
        throw Exception(QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!"));
    if (!Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    TStok *stok = TStokFisServiceCore::FindStokById(aSatir.StokId);
    if (!stok)
        throw Exception(QStringLiteral("Ürün bulunamadı!"));

    if (const QString t = BelgeSatiri::GuncelTransientId(*this, aSatir.TransientId, aSatir.Id); !t.isEmpty()) {
        int seriSayisi = int(GetSeriMiadHareketleri(t).size());
        // Free goods count towards the room for packs: with 3 packs on the line, 2 plus 0 is
        // refused and 2 plus 1 passes. The small tolerance lets a sum such as 2.9999999999 still
        // count as 3.
        if (seriSayisi > aSatir.Miktar + aSatir.MalFazlasi + 1e-9)
            throw Exception(QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin "
                                           "Üzerine Gelip Silin"));
    }
    TStokHareketiDto dto;
    dto.TransientId = BelgeSatiri::GuncelTransientId(*this, aSatir.TransientId, aSatir.Id);
    dto.FisTipi = sftZayiat;
    dto.HareketTipi = shrtCikis;
    dto.StokId = stok->Id();
    dto.StokTipi = stok->StokTipi();
    dto.Miktar = aSatir.Miktar;
    dto.MalFazlasi = aSatir.MalFazlasi;
    dto.BrutFiyat = aSatir.BrutFiyat;
    dto.KdvOrani = stok->KdvOrani();
    dto.IslemTarihi = aSatir.IslemTarihi.isValid() ? aSatir.IslemTarihi : QDateTime::currentDateTime();
    dto.Aciklama = aSatir.Aciklama;

    // Noted before the write, so that the way back does not depend on Entity() after a failure.
    // The id the document holds at that moment is preferred when it is above 0, because a first
    // save may already have given it one.
    const int id = Entity()->Id();
    const QDateTime tarih = Entity()->Tarih();
    QString transientId;
    try {
        TStokHareket *h = AddUpdateStokHareketi(dto, aSatir.SeriBarkod, aSatir.SeriNo, aSatir.PartiNo,
                                                aSatir.MiadTarihi, false, 0, true);
        if (!h)
            throw Exception(QStringLiteral("Satır eklenemedi."));
        transientId = h->TransientId();
        Save();
    } catch (...) {
        // A line that was not stored never waits in memory for the next save.
        Geri(Entity() && Entity()->Id() > 0 ? Entity()->Id() : id, tarih);
        throw;
    }
    return transientId;
}

void TZayiatService::SatirSil(const QString &aTransientId, const QDateTime &aTarih)
{
    // Checked before the empty-id test, so a user without the right is refused even when there is
    // nothing to delete.
    YetkiKontrol(yatSil, aTarih);
    if (aTransientId.isEmpty() || !Entity())
        return;
    const int id = Entity()->Id();
    const QDateTime tarih = Entity()->Tarih();
    try {
        DeleteStokHareketiByTransientId(aTransientId);
        // A document that was never stored is not saved here: the line leaves it in memory only,
        // and removing a line does not create a document.
        if (Entity()->Id() > 0)
            Save();
    } catch (...) {
        Geri(id, tarih);
        throw;
    }
}

QString TZayiatService::BildirimHatasi(const TITSIslemleriDto &aDto)
{
    // Only this flag decides; a message without it yields no text.
    if (!aDto.OperationFailed)
        return {};
    return aDto.ExceptionMsg.isEmpty() ? QStringLiteral("İTS bildirimi yapılamadı!")
                                       : QStringLiteral("İTS bildirimi yapılamadı!\r\n") + aDto.ExceptionMsg;
}

TNotification TZayiatService::BildirimBasarili()
{
    TNotification n;
    n.Title = QStringLiteral("İTS Bildirimi");
    n.Text = QStringLiteral("İTS Bildirim Başarılı!");
    n.Rgb = TNotification::SuccessRgb;
    n.Height = 80;
    n.TimeOut = 3;
    return n;
}

std::vector<TMiadiDolanUrun> TZayiatService::GetMiadiDolanUrunlerListesi(const QDateTime &aTarih)
{
    const QDate gun = aTarih.isValid() ? aTarih.date() : QDate::currentDate();
    // The parameter is midnight after the chosen day and bounds both dates: for 10 May it is 11
    // May 00:00, so a pack expiring on 10 May is listed and a price entered that afternoon counts.
    // The lateral query takes the newest price, the higher id on a tie; the left join keeps a pack
    // without a price and shows it at 0.
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT sm.ID, s.ID, s.URUN_ADI, sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI, "
                       "COALESCE(f.FIYAT, 0) FROM SERI_MIAD sm JOIN STOK s ON s.ID = sm.STOK_ID "
                       "LEFT JOIN LATERAL (SELECT x.FIYAT FROM STOK_FIYAT x WHERE x.STOK_ID = s.ID AND x.FIYAT_TIPI = 2 "
                       "  AND x.ISLEM_TARIHI < $1 ORDER BY x.ISLEM_TARIHI DESC, x.ID DESC LIMIT 1) f ON true "
                       "WHERE sm.SON_DURUMU = 1 AND sm.IS_MIAD = 'F' AND COALESCE(sm.SERI_NO, '') <> '' "
                       "AND sm.MIAD_TARIHI < $1 ORDER BY s.URUN_ADI, sm.MIAD_TARIHI, sm.ID"),
        {QDateTime(gun.addDays(1), QTime(0, 0))});
    std::vector<TMiadiDolanUrun> list;
    while (q.next()) {
        TMiadiDolanUrun u;
        // Values are read by position, so this order has to follow the SELECT list.
        u.SeriMiadId = q.value(0).toInt();
        u.StokId = q.value(1).toInt();
        u.UrunAdi = q.value(2).toString();
        u.Barkod = q.value(3).toString();
        u.SeriNo = q.value(4).toString();
        u.PartiNo = q.value(5).toString();
        u.MiadTarihi = q.value(6).toDateTime();
        u.Fiyat = q.value(7).toDouble();
        list.push_back(std::move(u));
    }
    return list;
}

int TZayiatService::MiadiDolanlariAktar(const QDateTime &aTarih, const std::vector<TMiadiDolanUrun> &aSecilenler,
                                        const std::function<void(const QString &)> &aIlerleme)
{
    YetkiKontrol(yatYeni, aTarih);
    GunlukFisiAc(aTarih);
    // This is 0 when the day had no document yet; Geri then starts an empty one instead of
    // rereading.
    const int id = Entity()->Id();
    int eklenen = 0;
    try {
        for (const TMiadiDolanUrun &u : aSecilenler) {
            TStok *stok = TStokFisServiceCore::FindStokById(u.StokId);
            if (!stok)
                continue;
            // Told before the stock check, so a pack that is then skipped is reported too. An
            // error raised by the callback also undoes the transfer.
            if (aIlerleme)
                aIlerleme(stok->UrunAdi());
            const TSeriMiad *seri = GetSeriById(u.SeriMiadId);
            // The state is read again because the pack may have left stock since the list was
            // made.
            if (!seri || seri->SonDurumu() != smdtStokta)
                continue;
            TStokHareketiDto dto;
            dto.FisTipi = sftZayiat;
            dto.HareketTipi = shrtCikis;
            dto.StokId = stok->Id();
            dto.StokTipi = stok->StokTipi();
            dto.Miktar = 1;
            dto.Fiyat = dto.BrutFiyat = u.Fiyat;
            dto.KdvOrani = stok->KdvOrani();
            dto.IslemTarihi = aTarih;
            AddUpdateStokHareketi(dto, QString(), u.SeriNo, u.PartiNo, u.MiadTarihi, true, u.SeriMiadId, false);
            ++eklenen;
        }
        if (eklenen > 0)
            Save();
    } catch (...) {
        Geri(id, aTarih);
        throw;
    }
    return eklenen;
}

void TZayiatService::KayitliHalineDon()
{
    TZayiat *fis = Entity();
    // A document that was never stored, or that the manager does not hold, is left as it is.
    if (!fis || fis->Id() <= 0 || !ObjectManager().IsAttached(fis))
        return;
    const int id = fis->Id();
    // Evicted first, so that the load below builds the document from the database and does not get
    // the changed object back.
    FRepository->Evict(fis);
    // After the eviction the manager no longer deletes the object, so this pointer takes it over,
    // but only if the manager owned it. It is freed at the end of the method, after the reload.
    std::unique_ptr<TZayiat> birakilan(ObjectManager().OwnsObjects() ? fis : nullptr);
    FEntity = nullptr;
    FreeYeniSeriler();
    Base::Load(id);
}

int TZayiatService::SerileriZayiataAktar(const QList<int> &aSeriIdleri)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    YetkiKontrol(yatYeni, simdi);
    if (aSeriIdleri.isEmpty())
        return 0;
    // The owed-drug documents' saves nest in this transaction, so a pack is
    // never off its owed-drug line without being on the wastage document.
    auto islem = ObjectManager().GetConnection().BeginTransaction();
    // Stays 0 until the day's document is open, so a failure in the owed-drug pass ends with a new
    // empty document.
    int id = 0;
    int aktarilan = 0;
    try {
        // Must precede the loop, which books only packs that are in stock by then. The test is
        // needed because calling an empty std::function throws.
        if (*BorcIlacCozucu)
            (*BorcIlacCozucu)(ObjectManager(), aSeriIdleri);
        GunlukFisiAc(simdi);
        id = Entity()->Id();
        for (int seriId : aSeriIdleri) {
            const TSeriMiad *seri = GetSeriById(seriId);
            // An unknown serial gives a null product here, and the test below stops on that before
            // it touches seri.
            TStok *stok = seri ? seri->Stok() : nullptr;
            if (!stok || seri->SonDurumu() != smdtStokta)
                continue;
            TStokHareketiDto dto;
            dto.FisTipi = sftZayiat;
            dto.HareketTipi = shrtCikis;
            dto.StokId = stok->Id();
            dto.StokTipi = stok->StokTipi();
            dto.KdvOrani = stok->KdvOrani();
            dto.Miktar = 1;
            dto.IslemTarihi = simdi;
            AddUpdateStokHareketi(dto, seri->Barkod(), seri->SeriNo(), seri->PartiNo(), seri->MiadTarihi(), false,
                                  seriId, false);
            ++aktarilan;
        }
        // With nothing booked, the document just opened or started is put back instead of being
        // saved.
        if (aktarilan > 0)
            Save();
        else
            Geri(id, simdi);
        islem->Commit();
    } catch (...) {
        // The rollback comes first, since the refresh and Geri read the database and would
        // otherwise see the rows of the failed transfer.
        RollbackQuietly(islem.get());
        // What the owed-drug pass changed in memory is undone with the rows.
        try {
            // Has its own try so that a failing refresh neither skips Geri nor replaces the first
            // error.
            RefreshAllEntitiesInObjectManager();
        } catch (...) {
        }
        Geri(id, simdi);
        throw;
    }
    return aktarilan;
}
