/*
 * Keeps one quick-entry stock document per user and day and writes its lines, where the sign of a
 * quantity decides between entry and exit. GunlukFisiAc finds or creates that document and leaves
 * it loaded as Entity(); the line methods change it in memory and store it with one Save.
 * SatirKaydet and BarkodlariAktar need it loaded beforehand, while HizliStokHareketiKaydet and
 * SerileriHizliCikisaAktar open it themselves. When a row save, a deletion or an import fails,
 * KayitliHalineDon brings back the stored document, so the next Save does not carry half a change.
 * The bulk and Native methods write through FastWriter() instead.
 */
#include "stock/HizliStokGirisiService.h"

#include "common/ApplicationExceptions.h"
#include "stock/BelgeSatiri.h"
#include "common/ToolsDocumentKinds.h"
#include "data/HizliStokGirisi.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "stock/StokFisService.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokService.h"

#include <QLocale>
#include <cmath>
#include "platform/orm/Connection.h"
#include "stock/StokSorgu.h"

// Explicit instantiation: the base template's members for these two types are generated in this
// translation unit.
template class TStokFisService<THizliStokGirisi, THizliStokGirisiRepository>;

using kalmora::orm::Prop;

void THizliStokGirisiService::Kur()
{
    // Quick entries carry no attribute rules of their own: nothing is validated.
    SetSkipSaveValidate([](const QString &) { return true; });
}

// Both arguments are ignored: a document made by this service is a quick entry whatever type the
// caller passes.
void THizliStokGirisiService::New(TStokFisTipi, bool)
{
    Base::New(sftHizliStokGirisi, true);
}

void THizliStokGirisiService::Load(int aEntityId)
{
    FreeUnAttachedObjects();
    Base::Load(aEntityId);
}

// Finds the document of a calendar day, with a half-open range so that 23:59:59 still belongs to
// it and the next midnight does not. Without a user id the documents of all users count. Where
// several match, the lowest Id wins, so repeated calls settle on the same one; nullptr when there
// is none.
THizliStokGirisi *THizliStokGirisiService::GununFisi(const QDateTime &aTarih, std::optional<int> aCreatorUserId)
{
    const QDate gun = aTarih.date();
    auto c = GetAll();
    c.Where(Prop(QStringLiteral("Tarih")) >= QDateTime(gun, QTime(0, 0))
            && Prop(QStringLiteral("Tarih")) < QDateTime(gun.addDays(1), QTime(0, 0))
            && Prop(QStringLiteral("FisTipi")) == int(sftHizliStokGirisi));
    if (aCreatorUserId)
        c.Where(Prop(QStringLiteral("CreatorUserId")) == *aCreatorUserId);
    c.OrderBy(QStringLiteral("Id")).Take(1);
    const QList<THizliStokGirisi *> l = c.List();
    return l.isEmpty() ? nullptr : l.first();
}

THizliStokGirisi *THizliStokGirisiService::GetHizliStokGirisiByTarih(const QDateTime &aTarih)
{
    return GununFisi(aTarih, std::nullopt);
}

THizliStokGirisi *THizliStokGirisiService::GetHizliStokGirisiByTarihAndUserId(int aCreatorUserId,
                                                                              const QDateTime &aTarih)
{
    return GununFisi(aTarih, aCreatorUserId);
}

// Gives the last carry-over line of a product up to the end of aTarih's day, whichever user's
// document holds it. Of two documents with the same date the higher ID wins. Nullopt means that no
// such line exists, which differs from a carry-over of zero.
std::optional<TStokDevirDurumuDto> THizliStokGirisiService::GetHizliStokGirisiDevirFisiByTarih(int aStokId,
                                                                                             const QDateTime &aTarih)
{
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT f.TARIH, sh.MIKTAR, sh.TUTAR FROM STOK_HAREKET sh "
                       "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                       "WHERE f.FIS_TIPI = $1 AND sh.STOK_ID = $2 AND sh.ACIKLAMA = 'Devir' "
                       "AND f.TARIH < $3 ORDER BY f.TARIH DESC, f.ID DESC LIMIT 1"),
        {int(sftHizliStokGirisi), aStokId, QDateTime(aTarih.date().addDays(1), QTime(0, 0))});
    if (!q.next())
        return std::nullopt;
    TStokDevirDurumuDto d;
    d.StokId = aStokId;
    d.Tarih = q.value(0).toDateTime();
    d.Miktar = q.value(1).toDouble();
    d.Tutar = q.value(2).toDouble();
    return d;
}

// Finds or creates the active user's document for the day and returns its id. On return Entity()
// is that document, which the callers rely on when they add lines straight afterwards.
int THizliStokGirisiService::GunlukFisiAc(const QDateTime &aTarih)
{
    const int kullanici = StokSorgu::AktifKullaniciId();
    StartTransaction();
    try {
        // The look-up and the first save of one user's day go one workstation
        // at a time; the lock ends with the transaction.
        Connection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('HIZLI_STOK_GIRISI'), hashtext($1))"),
                            {QStringLiteral("%1/%2").arg(kullanici).arg(aTarih.date().toString(Qt::ISODate))});
        int id = 0;
        if (THizliStokGirisi *f = GetHizliStokGirisiByTarihAndUserId(kullanici, aTarih)) {
            id = f->Id();
            // A document that is already open is not loaded again, so the object in memory stays
            // the same one.
            if (!Entity() || Entity()->Id() != id)
                Load(id);
        } else {
            New();
            // Date and creator are the fields the look-up filters on. Without them the next call
            // would not find this document and would create a second one for the day.
            Entity()->SetTarih(aTarih);
            Entity()->SetCreatorUserId(kullanici);
            Save();
            id = Entity()->Id();
        }
        Commit();
        return id;
    } catch (...) {
        // The failed step may already have ended the transaction, so this is asked first; the
        // original exception goes on to the caller either way.
        if (InTransaction())
            Rollback();
        throw;
    }
}

void THizliStokGirisiService::HizliStokHareketiKaydet(TStokHareketiDto &aStokHareketiDto,
                                                     const QList<TSeriMiadDto> &aSeriMiadDtoList)
{
    // The DTO is taken by reference, so the caller sees the time filled in here. It must be set
    // before the next call, which chooses the day's document by it.
    if (!aStokHareketiDto.IslemTarihi.isValid())
        aStokHareketiDto.IslemTarihi = QDateTime::currentDateTime();
    GunlukFisiAc(aStokHareketiDto.IslemTarihi);
    TStokHareket *h = AddUpdateStokHareketi(aStokHareketiDto, QString(), QString(), QString(), QDateTime(), false, 0,
                                            false);
    // The serials hang on the new line through its TransientId, since the line has not been saved
    // yet. Line and serials then go out with the one Save below.
    for (const TSeriMiadDto &s : aSeriMiadDtoList)
        AddUpdateSeriMiadHareketi(h->TransientId(), QString(), aStokHareketiDto.HareketTipi, s.Barkod, s.SeriNo,
                                  s.PartiNo, s.MiadTarihi, false, QString(), -1, 0, false, QString(), false);
    Save();
}

int THizliStokGirisiService::HizliStokHareketleriKaydet(const QDateTime &aTarih,
                                                       const std::vector<TStokFisFastWriter::TSatir> &aSatirlar)
{
    // This commits the document before the rows get a transaction of their own. If the rows fail,
    // the day's document remains, without them.
    const int fisId = GunlukFisiAc(aTarih);
    auto tx = FastWriter().BeginTransaction();
    FastWriter().AddStokHareketleriFast(fisId, aSatirlar);
    tx->Commit();
    return fisId;
}

int THizliStokGirisiService::AddStokHareketNative(int aStokFisId, const TStokHareketiDto &aStokHareketiDto)
{
    return FastWriter().AddStokHareketFast(aStokFisId, aStokHareketiDto);
}

void THizliStokGirisiService::AddSeriMiadHareketNative(int aStokHareketId, int aSeriMiadId, TStokFisTipi aFisTipi,
                                                       TStokHareketTipi aHareketTipi)
{
    // The writer takes the movement type before the document type, the reverse of this method's
    // own order.
    FastWriter().AddSeriMiadHareketFast(aStokHareketId, aSeriMiadId, aHareketTipi, aFisTipi);
}

int THizliStokGirisiService::AddSeriMiadNative(int aStokId, const QString &aBarkod, const QDateTime &aMiadTarihi,
                                               const QString &aPartiNo, const QString &aSeriNo)
{
    // The writer expects the serial number before the batch number, the reverse of this method's
    // parameters. Both are strings, so a swap would compile unnoticed. Of the expiry just the date
    // is passed on.
    return FastWriter().AddSeriMiadFast(aStokId, aBarkod, aSeriNo, aPartiNo, aMiadTarihi.date());
}

// --- the quick-entry window's rules ---------------------------------------------------

QString THizliStokGirisiService::Bolum()
{
    return QStringLiteral("stoklar.hızlıstokgirişi");
}

void THizliStokGirisiService::YetkiKontrol(TYetkiAksiyonTipi aAksiyon, const QDateTime &aTarih)
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, Bolum(), aTarih);
}

// Adds or updates one row of the window and returns the TransientId of its line, or an empty
// string when the row has no product yet. The checks stand before the try block because nothing
// has been changed in memory up to there.
QString THizliStokGirisiService::SatirKaydet(const THizliStokSatiri &aSatir)
{
    if (aSatir.StokId < 1)
        return {};
    const QDateTime islemTarihi = aSatir.IslemTarihi.isValid() ? aSatir.IslemTarihi : QDateTime::currentDateTime();
    // A row with neither a TransientId nor a stored Id is new and needs the right to add;
    // otherwise the right to change is asked, for the day of the movement.
    YetkiKontrol(aSatir.TransientId.isEmpty() && aSatir.Id < 1 ? yatYeni : yatDuzelt, islemTarihi);
    // NaN is unequal to everything, zero included, so it needs its own test.
    if (aSatir.Miktar == 0 || std::isnan(aSatir.Miktar))
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    if (!Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));

    TStokHareketiDto dto;
    dto.TransientId = BelgeSatiri::GuncelTransientId(*this, aSatir.TransientId, aSatir.Id);
    dto.FisTipi = sftHizliStokGirisi;
    // The sign becomes the direction and the stored quantity is positive: -3 is an exit of 3, 5 an
    // entry of 5.
    dto.HareketTipi = aSatir.Miktar > 0 ? shrtGiris : shrtCikis;
    dto.StokId = aSatir.StokId;
    dto.Miktar = std::abs(aSatir.Miktar);
    dto.BrutFiyat = aSatir.BrutFiyat;
    dto.IslemTarihi = islemTarihi;
    dto.Aciklama = aSatir.Aciklama;

    QList<TSeriMiadHareket *> seriler;
    // A new row has no id to search for, and an id that finds nothing is treated alike: both leave
    // the list of serials empty.
    if (TStokHareket *h = dto.TransientId.isEmpty() ? nullptr : FindStokHareketByTransientId(dto.TransientId))
        seriler = h->SeriMiadHareketleri().Items();
    // Null entries go first, because the tests below look into the serials and the size is held
    // against the quantity.
    seriler.removeAll(nullptr);
    const bool gercekSeriVar =
        std::any_of(seriler.cbegin(), seriler.cend(), [](const TSeriMiadHareket *s) { return !BelgeSatiri::SadeceMiad(s); });
    // Real packs are never traded for expiry-only ones: only a line that
    // holds nothing else follows the row's expiry date.
    const bool miadModu = aSatir.MiadTarihi.isValid() && !gercekSeriVar;
    // Three serials with a quantity of 2 are refused, with 3 they pass. The small tolerance keeps
    // rounding in the double from refusing an equal count.
    if (gercekSeriVar && seriler.size() > dto.Miktar + 1e-9)
        throw Exception(QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine "
                                       "Gelip Silin"));

    try {
        // An invalid date tells SatiriYaz to leave the line's serials alone.
        return SatiriYaz(dto, miadModu ? aSatir.MiadTarihi : QDateTime(), seriler);
    } catch (...) {
        KayitliHalineDon();
        throw;
    }
}

QString THizliStokGirisiService::SatiriYaz(TStokHareketiDto &dto, const QDateTime &aMiad,
                                          const QList<TSeriMiadHareket *> &seriler)
{
    const bool miadModu = aMiad.isValid();
    // One expiry-only movement stands for one whole pack: a quantity of 3 asks for three, 2.5 for
    // two.
    const int adet = int(std::floor(dto.Miktar));
    TStokHareket *hareket =
        AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
    if (!hareket)
        throw Exception(QStringLiteral("Satır eklenemedi."));
    if (miadModu) {
        // When count, expiry day and direction already fit, the existing movements stay, so saving
        // a row with another price does not rebuild them. Just the first is compared, as the loop
        // below gives all of them one date and one direction. Going from 3 to 4 packs changes the
        // count, so the three are deleted and four are written.
        const bool ayni = seriler.size() == adet && !seriler.isEmpty() && seriler.first()->SeriMiad() &&
                          seriler.first()->SeriMiad()->MiadTarihi().date() == aMiad.date() &&
                          seriler.first()->HareketTipi() == dto.HareketTipi;
        if (!ayni) {
            // The ids are copied before the first deletion, since a deletion may free the object
            // its pointer refers to.
            QStringList eskiler;
            for (const TSeriMiadHareket *s : std::as_const(seriler))
                eskiler << s->TransientId();
            for (const QString &t : std::as_const(eskiler))
                DeleteSeriMiadHareketiByTransientId(hareket->TransientId(), t);
            const TStok *stok = hareket->Stok();
            // These movements carry an expiry date but neither serial nor batch number. The
            // barcode is the first one of the product card, or that of the DTO when the line has
            // no product object.
            for (int i = 0; i < adet; ++i)
                AddUpdateSeriMiadHareketi(hareket->TransientId(), QString(), dto.HareketTipi,
                                          stok ? stok->Barkod1() : dto.Barkod, QString(), QString(),
                                          aMiad, false, QString(), -1, 0, false, QString(), false);
        }
    }
    // Read before Save, so the result does not depend on what saving does to the line object.
    const QString transientId = hareket->TransientId();
    Save();
    return transientId;
}

void THizliStokGirisiService::SatirSil(const QString &aTransientId, const QDateTime &aTarih)
{
    // The right is checked even for an empty id, which afterwards counts as nothing to delete.
    YetkiKontrol(yatSil, aTarih);
    if (aTransientId.isEmpty())
        return;
    try {
        DeleteStokHareketiByTransientId(aTransientId);
        Save();
    } catch (...) {
        // What was taken off in memory before the refusal comes back.
        KayitliHalineDon();
        throw;
    }
}

namespace {

// What stands between the barcode and the quantity of the first line: the
// characters after the leading digits up to the quantity (a sign belongs to
// the quantity).
QString Ayirac(const QString &aIlkSatir)
{
    const QString satir = aIlkSatir.trimmed();
    int i = 0;
    // Skips the barcode. A line of digits alone ends here and gives an empty separator.
    while (i < satir.size() && satir.at(i).isDigit())
        ++i;
    QString ayirac;
    for (; i < satir.size(); ++i) {
        const QChar c = satir.at(i);
        // A sign counts as part of the quantity only directly before a digit: "123;-5" gives ";",
        // while the dash in "123 - 5" is itself the separator.
        if (c.isDigit() || ((c == u'-' || c == u'+') && i + 1 < satir.size() && satir.at(i + 1).isDigit()))
            break;
        ayirac += c;
    }
    // A separator of blanks or a tab is kept as it is, since trimming would leave nothing. Others
    // lose the blanks around them, so "123 ; 5" gives ";" and also fits a line written "123;5".
    return ayirac.trimmed().isEmpty() ? ayirac : ayirac.trimmed();
}

// A quantity in the program's format or with a point; nullopt when unreadable.
std::optional<double> Miktar(const QString &aMetin)
{
    bool ok = false;
    // Turkish comes first, and the order matters: "1.500" is read as 1500, not 1.5. "1,5" is read
    // here too, while "1.5" is no valid grouping in Turkish and falls through to the C locale.
    double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(aMetin, &ok);
    if (!ok)
        v = QLocale::c().toDouble(aMetin, &ok);
    if (!ok || std::isnan(v) || std::isinf(v))
        return std::nullopt;
    return v;
}

} // namespace

// Imports lines of barcode, separator and quantity into the open document. Refused lines are
// collected in the result and do not stop the rest; the accepted ones are saved together at the
// end.
TBarkodAktarimi THizliStokGirisiService::BarkodlariAktar(const QStringList &aSatirlar, const QDateTime &aTarih)
{
    YetkiKontrol(yatYeni, aTarih);
    if (!Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    TBarkodAktarimi sonuc;
    QString ayirac;
    for (const QString &s : aSatirlar)
        if (!s.trimmed().isEmpty()) {
            // The first line that is not blank sets the separator for the whole list.
            ayirac = Ayirac(s);
            break;
        }
    // Without a separator no line can be split, so the result comes back empty and nothing is
    // saved.
    if (ayirac.isEmpty())
        return sonuc;
    try {
        for (const QString &ham : aSatirlar) {
            const QString satir = ham.trimmed();
            const int at = satir.indexOf(ayirac, 0, Qt::CaseInsensitive);
            // Blank lines and lines without the separator are passed over and appear in neither
            // list.
            if (satir.isEmpty() || at < 0)
                continue;
            const QString barkod = satir.left(at).trimmed();
            // With ";" the line "123;-5" splits into barcode 123 and quantity -5, which becomes an
            // exit of 5 below.
            const std::optional<double> miktar = Miktar(satir.mid(at + ayirac.size()).trimmed());
            TStok *stok = barkod.isEmpty() ? nullptr : FindStokByBarkod(barkod);
            // Looked at before the quantity, so a line wrong in both is listed as not found. The
            // list keeps the line untrimmed, as it was given.
            if (!stok) {
                sonuc.Bulunamayanlar << ham;
                continue;
            }
            // The empty optional is tested first, which makes the dereferences after it valid. 2.5
            // is refused, -2 is accepted.
            if (!miktar || *miktar == 0 || *miktar != std::floor(*miktar)) {
                sonuc.Reddedilenler << QStringLiteral("%1 : Miktar tam sayı olmalı ve sıfır olamaz.").arg(satir);
                continue;
            }
            const double fiyat = GetFiyat(stok, sfytSatis, QDateTime::currentDateTime());
            TStokHareketiDto dto;
            dto.FisTipi = sftHizliStokGirisi;
            dto.HareketTipi = *miktar > 0 ? shrtGiris : shrtCikis;
            dto.StokId = stok->Id();
            dto.StokTipi = stok->StokTipi();
            dto.KdvOrani = stok->KdvOrani();
            dto.Miktar = std::abs(*miktar);
            dto.Fiyat = dto.BrutFiyat = dto.KurumFiyat = fiyat;
            dto.IslemTarihi = Entity()->Tarih();
            // An error in one line is noted and the loop goes on. EAbort is caught ahead of the
            // general handler and passed on, so it ends the import instead of counting as a
            // refused line.
            try {
                AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), true, 0, false);
                ++sonuc.Eklenen;
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                // The program's own exceptions carry a Unicode message; of others there is just
                // what(), read in the local 8-bit encoding.
                const auto *ex = dynamic_cast<const Exception *>(&e);
                sonuc.Reddedilenler << QStringLiteral("%1 : %2").arg(satir, ex ? ex->Message() : QString::fromLocal8Bit(e.what()));
            }
        }
        // Calculated and saved once after the last line, and not at all when every line was
        // refused.
        if (sonuc.Eklenen > 0) {
            FisiHesapla(false);
            Save();
        }
    } catch (...) {
        // Nothing of the file stays half in memory for the next save.
        KayitliHalineDon();
        throw;
    }
    return sonuc;
}

// Returns the card's sale price when it differs from aFiyat, for the caller to compare or offer.
// Nullopt means there is nothing to report: unknown product, a product flagged IEGM, or a
// difference below 0.005. Against a card price of 12.50, 12.504 counts as equal and 12.51 returns
// 12.50. A card without a price counts as 0.
std::optional<double> THizliStokGirisiService::FarkliKartFiyati(int aStokId, double aFiyat, const QDateTime &aTarih)
{
    TStok *stok = TStokFisServiceCore::FindStokById(aStokId);
    if (!stok || stok->IEGM())
        return std::nullopt;
    const TStokFiyat *f = StokService().FiyatGetir(stok, sfytSatis, aTarih.isValid() ? aTarih : QDateTime::currentDateTime());
    const double kart = f ? f->Fiyat() : 0;
    if (std::abs(kart - aFiyat) < 0.005)
        return std::nullopt;
    return kart;
}

void THizliStokGirisiService::KartFiyatiniKaydet(int aStokId, double aFiyat, const QDateTime &aTarih)
{
    YetkiKontrol(yatDuzelt, aTarih);
    // Besides the right to change entries on that day, a separate right to change sale prices is
    // required. Both are settled before the product is looked up.
    if (!TStokFiyatGecmisi::SatisFiyatiDegistirebilir())
        throw EDuzeltYetkisiYok(ExceptionMessages::DuzeltYetkisiYok);
    TStok *stok = TStokFisServiceCore::FindStokById(aStokId);
    if (!stok)
        throw Exception(QStringLiteral("Ürün bulunamadı!"));
    StokService().AddUpdateFiyat(stok, sfytSatis, aTarih, aFiyat);
}

// Throws away the document in memory and loads its stored state again. A document that was never
// saved, or is not attached to the manager, has nothing to go back to and stays as it is. Pointers
// to the old document or its lines must not be used after this call.
void THizliStokGirisiService::KayitliHalineDon()
{
    THizliStokGirisi *fis = Entity();
    if (!fis || fis->Id() <= 0 || !ObjectManager().IsAttached(fis))
        return;
    // Copied first, because it is still needed once the object has been given up.
    const int id = fis->Id();
    FRepository->Evict(fis);
    // After the eviction the manager no longer looks after the object. If it owned its objects,
    // this pointer takes over and deletes the old document when the method ends, also when Load
    // raises; otherwise it stays empty and the object is left to its owner.
    std::unique_ptr<THizliStokGirisi> birakilan(ObjectManager().OwnsObjects() ? fis : nullptr);
    // Cleared before loading, so the service does not hold on to the given-up object if Load
    // fails.
    FEntity = nullptr;
    FreeYeniSeriler();
    Base::Load(id);
}

// Books the chosen serials of a product out through the day's document and returns how many were
// taken. An exit line carries the serials and an entry line of the same quantity follows it
// without serials, so the product's total stays level while the serials leave.
int THizliStokGirisiService::SerileriHizliCikisaAktar(int aStokId, const QList<int> &aSeriIdleri)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    YetkiKontrol(yatYeni, simdi);
    TStok *stok = TStokFisServiceCore::FindStokById(aStokId);
    if (!stok || aSeriIdleri.isEmpty())
        return 0;
    // Outside the try block, as it handles its own rollback. It also makes sure the document is
    // stored, which KayitliHalineDon needs to be able to go back.
    GunlukFisiAc(simdi);
    int aktarilan = 0;
    try {
        const double fiyat = GetFiyat(stok, sfytSatis, simdi);
        TStokHareketiDto cikis;
        cikis.FisTipi = sftHizliStokGirisi;
        cikis.HareketTipi = shrtCikis;
        cikis.StokId = stok->Id();
        cikis.StokTipi = stok->StokTipi();
        cikis.KdvOrani = stok->KdvOrani();
        cikis.Miktar = aSeriIdleri.size();
        cikis.Fiyat = cikis.BrutFiyat = cikis.KurumFiyat = fiyat;
        cikis.IslemTarihi = simdi;
        cikis.RecYazilanStokID = -1;
        cikis.RecYazilanMiktar = 1;
        // Copied before the exit is added, so the entry starts from the same values and takes over
        // nothing that the call may write into the exit's DTO.
        TStokHareketiDto giris = cikis;
        TStokHareket *h = AddUpdateStokHareketi(cikis, QString(), QString(), QString(), QDateTime(), true, 0, false);
        for (int id : aSeriIdleri) {
            const TSeriMiad *seri = GetSeriById(id);
            // Unknown ids and serials that are not in stock are passed over and not counted.
            if (!seri || seri->SonDurumu() != smdtStokta)
                continue;
            AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtCikis, seri->Barkod(), seri->SeriNo(),
                                      seri->PartiNo(), seri->MiadTarihi(), false, QString(), -1, id, false, QString(),
                                      false);
            ++aktarilan;
        }
        // The exit line is already in memory at this point though no serial qualified. Reloading
        // drops it before anything is saved.
        if (aktarilan == 0) {
            KayitliHalineDon();
            return 0;
        }
        giris.HareketTipi = shrtGiris;
        AddUpdateStokHareketi(giris, QString(), QString(), QString(), QDateTime(), false, 0, false);
        FisiHesapla(false);
        // Exit and entry are stored by the same Save, after both have been added.
        Save();
    } catch (...) {
        KayitliHalineDon();
        throw;
    }
    return aktarilan;
}
