/*
 * Carries a stock document to the drug tracking service, the device tracking service and the cash
 * register, and brings the answers back. Each operation asks Belge() for its document: the one a
 * TBelgeKapsami has set for the call, otherwise the one the context supplies. An answer is set on
 * the movement objects in memory and at the same time written by SonuclariKaydet over a separate
 * connection, so it does not depend on the later save of the document. The plain flag updates and
 * the cash register state go through the object manager's own connection instead.
 */
#include "stock/StokFisKoprusu.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "data/AppManager.h"
#include "data/BorcIlac.h"
#include "data/CKBHareket.h"
#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/OkcTools.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

namespace {

// Sent as the GLN of a retail sale or return, and of a prescription that has no institution.
const QString kBosGln = QStringLiteral("0000000000000");

// The serial movements of a document with their lines and serial rows.
const QString kBelgeSerileri = QStringLiteral(
    " FROM STOK_HAREKET SH JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID "
    "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID ");

// A serial generated for a lot: the lot, "." and a running number.
const QString kUretilmisLotSerisi = QStringLiteral("left(SM.SERI_NO, length(SM.PARTI_NO) + 1) = SM.PARTI_NO || '.'");

// The flag columns hold the letters T and F as text, and the queries below compare with the same
// letters, so a flag has to pass through here before it is bound.
QString bayrak(bool aDeger) { return aDeger ? QStringLiteral("T") : QStringLiteral("F"); }

// The code sits on two unrelated card types, hence the two casts. A null card or one of another
// type gives an empty string.
QString utsKurumKodu(TCariBase *aCari)
{
    if (auto *cari = dynamic_cast<TCari *>(aCari))
        return cari->UtsKurumKodu();
    if (auto *kurum = dynamic_cast<TKurum *>(aCari))
        return kurum->UtsKurumKodu();
    return {};
}

// Takes a pointer to the wanted member, so one null check serves all the cancel addresses that
// UtsBildir reads. Without loaded parameters the result is empty.
QString eczaneParametresi(QString TEczaneParametreleri::*aAlan)
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    return p ? p->*aAlan : QString();
}

void hataBildirimi(const QString &aMesaj)
{
    TNotification n;
    n.Title = aMesaj;
    n.Rgb = TNotification::ErrorRgb;
    n.TimeOut = 3;
    Tools::Interaction().Notify(n);
}

} // namespace

// One movement's tracking result to store.
struct TStokFisKoprusu::TSonuc {
    // 0 for a movement that is not in the database yet; SonuclariKaydet passes over it.
    int SeriMiadHareketId = 0;
    // The state after the answer: true once notified, false after a cancel.
    bool Bildirim = false;
    QString Metin; // the GLN (drug tracking) or the notification id (device tracking)
    // Chooses the pair of columns to be written, and with it how Metin is to be read.
    bool Uts = false;
};

// The provider of the separate connection is only kept here and called when there is a result to
// write. Either service may be null: ItsIstemcisi then reports a failure in the DTO, while
// UtsBildir throws.
TStokFisKoprusu::TStokFisKoprusu(kalmora::orm::ObjectManager &aManager, TBaglantiSaglayici aKendiBaglantisi,
                                 TBaglam aBaglam, std::unique_ptr<IItsIslemleriService> aItsIslemleriService,
                                 std::unique_ptr<IUTSService> aUtsService)
    : FManager(aManager), FKendiBaglantisi(std::move(aKendiBaglantisi)), FBaglam(std::move(aBaglam)),
      FItsIslemleriService(std::move(aItsIslemleriService)), FUtsService(std::move(aUtsService))
{
}

TStokFisKoprusu::~TStokFisKoprusu() = default;

// The document of one call of the service, for the length of the call.
class TStokFisKoprusu::TBelgeKapsami {
public:
    // The document set before is remembered, so a call nested in another gives the outer call its
    // own document back instead of clearing it.
    TBelgeKapsami(TStokFisKoprusu &aKopru, TStokFis &aFis) : FKopru(aKopru), FOnceki(aKopru.FIslenenFis)
    {
        FKopru.FIslenenFis = &aFis;
    }
    // Runs on an exception too; otherwise FIslenenFis would go on pointing at a document whose
    // call is over, and Belge() would prefer it to the one from the context.
    ~TBelgeKapsami() { FKopru.FIslenenFis = FOnceki; }
    // A copy would put the old document back a second time, at the wrong moment.
    TBelgeKapsami(const TBelgeKapsami &) = delete;
    TBelgeKapsami &operator=(const TBelgeKapsami &) = delete;

private:
    TStokFisKoprusu &FKopru;
    TStokFis *FOnceki;
};

QString TStokFisKoprusu::CariGlnNo(TCariBase *aCari)
{
    if (auto *cari = dynamic_cast<TCari *>(aCari))
        return cari->GlnNo();
    if (auto *kurum = dynamic_cast<TKurum *>(aCari))
        return kurum->GLNNo();
    return {};
}

bool TStokFisKoprusu::CanDeleteSeriMiad(TStokFis &aFis, const QList<TSeriMiadHareket *> &aHareketler)
{
    // Has to stand before the inner call, which takes no document and finds it only through
    // Belge(). The two other overloads that take a document work the same way.
    TBelgeKapsami kapsam(*this, aFis);
    return CanDeleteSeriMiad(aHareketler);
}

// Returns null when there is no service or its check fails. The failure is then already noted in
// aDto, so a caller only has to stop.
IItsIslemleriService *TStokFisKoprusu::ItsIstemcisi(TITSIslemleriDto &aDto)
{
    IItsIslemleriService *its = FItsIslemleriService.get();
    if (its && its->ITSKontrol())
        return its;
    aDto.OperationFailed = true;
    aDto.ExceptionMsg = QStringLiteral("Kullanıcı adı veya şifre tanımlı değil");
    return nullptr;
}

// The common course of a notification and a cancel. aCagrilar picks the service calls for the
// document's type; they run one after another on the same DTO, each one's answers are stored, and
// the document is saved only if none failed. An empty list ends it before anything is sent.
void TStokFisKoprusu::ItsBelgeIslemi(TITSIslemleriDto &aDto,
                                     const std::function<QList<TItsCagrisi>(TStokFis &)> &aCagrilar)
{
    IItsIslemleriService *its = ItsIstemcisi(aDto);
    if (!its)
        return;
    TStokFis *fis = Belge();
    if (!fis)
        return;
    const QList<TItsCagrisi> cagrilar = aCagrilar(*fis);
    if (cagrilar.isEmpty())
        return;
    // Each request's answered packs are stored as soon as they arrive: a
    // failure later in the run leaves what the service accepted recorded.
    bool cevapGeldi = false;
    // Takes the callback off the service on every way out, an exception included. The callback
    // holds references to locals of this function and must not outlive it.
    struct TGeriAl {
        IItsIslemleriService *Its;
        ~TGeriAl() { Its->SetCevapGeldi({}); }
    } geriAl{its};
    // Called by the service while a request runs, possibly several times in one call; the flag
    // tells the loop below that the answers have already been stored.
    its->SetCevapGeldi([&](TITSIslemleriDto &aKayit, const std::vector<TSeriNoItemDto *> &aPaketler) {
        cevapGeldi = true;
        ItsSonuclariniYaz(aKayit, aPaketler);
    });
    bool basarisiz = false;
    for (const TItsCagrisi &cagri : cagrilar) {
        // Reset for each call, or a first call that reported through the callback would hide that
        // the second one did not.
        cevapGeldi = false;
        cagri(*its, aDto);
        // A client that reports only at the end: its answered packs now.
        if (!cevapGeldi) {
            std::vector<TSeriNoItemDto *> cevaplananlar;
            // Only answered packs are taken. A pack the service never got to keeps its state
            // instead of being written as refused.
            for (const auto &item : aDto.SeriItems)
                if (item->Cevaplandi)
                    cevaplananlar.push_back(item.get());
            ItsSonuclariniYaz(aDto, cevaplananlar);
        }
        // Gathered over all calls, because the next call works on the same DTO and may overwrite
        // OperationFailed. A failure does not stop the calls that follow it.
        basarisiz = basarisiz || aDto.OperationFailed;
    }
    // After a failure the document is left unsaved, but the answers that came in are already
    // stored through the separate connection.
    if (!basarisiz)
        BelgeyiKaydet();
}

void TStokFisKoprusu::ItsOnayBildir(TStokFis &aFis, TITSIslemleriDto &aDto, const QString &aItsTip)
{
    TBelgeKapsami kapsam(*this, aFis);
    ItsOnayBildir(aDto, aItsTip);
}

void TStokFisKoprusu::UtsBildir(TStokFis &aFis, TUTSIslemleriDto &aDto, bool aIsIptal)
{
    TBelgeKapsami kapsam(*this, aFis);
    UtsBildir(aDto, aIsIptal);
}

TStokFis *TStokFisKoprusu::Belge() const
{
    // The document of the running call goes before the one from the context. The result can be
    // null, which is why the operations test it before they touch the document.
    if (FIslenenFis)
        return FIslenenFis;
    return FBaglam.Entity ? FBaglam.Entity() : nullptr;
}

void TStokFisKoprusu::BelgeyiKaydet()
{
    TStokFis *fis = Belge();
    // A document without an id is not saved from here: the results stay on its movement objects
    // and reach the database with its own first save.
    if (fis && fis->Id() > 0 && FBaglam.Save)
        FBaglam.Save();
}

TSeriMiadHareket *TStokFisKoprusu::BelgedekiHareket(int aId) const
{
    TStokFis *fis = Belge();
    // Ids up to 0 are refused because movements not stored yet have no id of their own; a search
    // for 0 would hit the first of them.
    if (!fis || aId <= 0)
        return nullptr;
    for (TSeriMiadHareket *h : fis->GetSeriMiadHareketleri())
        if (h && h->Id() == aId)
            return h;
    return nullptr;
}

TSeriMiadHareket *TStokFisKoprusu::BelgedekiHareketByTransientId(const QString &aTransientId) const
{
    TStokFis *fis = Belge();
    // The transient id also finds movements that have no database id yet. An empty one is refused,
    // since it could match a movement that has none.
    if (!fis || aTransientId.isEmpty())
        return nullptr;
    for (TSeriMiadHareket *h : fis->GetSeriMiadHareketleri())
        if (h && h->TransientId() == aTransientId)
            return h;
    return nullptr;
}

// Stored at once, in a transaction of the own connection that nothing else
// shares: the remote system has taken the notification whatever happens to
// the document afterwards. The row version stays: the document's next save
// writes the same values under the version it loaded.
void TStokFisKoprusu::SonuclariKaydet(const QList<TSonuc> &aSonuclar)
{
    // Parallel lists, one set per tracking system: position n in each list of a set belongs to the
    // same movement. unnest pairs them up again by position, so the three have to be filled
    // together.
    QList<int> itsId, utsId;
    QStringList itsDurum, itsGln, utsDurum, utsBildirimId;
    for (const TSonuc &s : aSonuclar) {
        if (s.SeriMiadHareketId <= 0)
            continue; // a movement not stored yet goes with its document
        if (s.Uts) {
            utsId << s.SeriMiadHareketId;
            utsDurum << bayrak(s.Bildirim);
            // A null QString is made an empty one, so that the list holds a text for every id.
            utsBildirimId << (s.Metin.isNull() ? QString(QLatin1String("")) : s.Metin);
        } else {
            itsId << s.SeriMiadHareketId;
            itsDurum << bayrak(s.Bildirim);
            itsGln << (s.Metin.isNull() ? QString(QLatin1String("")) : s.Metin);
        }
    }
    // Leaves before a connection is asked for when nothing can be stored, for instance when all
    // the movements are still new.
    if (itsId.isEmpty() && utsId.isEmpty())
        return;
    kalmora::orm::Connection &c = FKendiBaglantisi();
    // Has to come before the timeout: SET LOCAL lasts only until the end of the current
    // transaction. If a statement fails, the handle goes without Commit and neither update
    // remains.
    auto islem = c.BeginTransaction();
    // A row held by an open transaction elsewhere must not stop the program.
    c.Execute(QStringLiteral("SET LOCAL lock_timeout = '10s'"));
    // One statement for all rows. The GLN changes only with a T: a cancel clears the flag but
    // keeps the GLN that the pack was notified with, just as ItsSonuclariniYaz does on the object.
    if (!itsId.isEmpty())
        c.Execute(
            QStringLiteral("UPDATE SERI_MIAD_HAREKET SMH SET ITSBILDIRIM = u.durum, "
                           "GLNNO = CASE WHEN u.durum = 'T' THEN u.gln ELSE SMH.GLNNO END "
                           "FROM unnest($1::int[], $2::text[], $3::text[]) AS u(id, durum, gln) WHERE SMH.ID = u.id"),
            {StokSorgu::IdDizisi(itsId), StokSorgu::MetinDizisi(itsDurum), StokSorgu::MetinDizisi(itsGln)});
    // Here the id is written in both directions: after a cancel the row holds F together with the
    // id that the cancel returned.
    if (!utsId.isEmpty())
        c.Execute(
            QStringLiteral("UPDATE SERI_MIAD_HAREKET SMH SET UTSBILDIRIM = u.durum, UTSBILDIRIM_ID = u.bildirim_id "
                           "FROM unnest($1::int[], $2::text[], $3::text[]) AS u(id, durum, bildirim_id) "
                           "WHERE SMH.ID = u.id"),
            {StokSorgu::IdDizisi(utsId), StokSorgu::MetinDizisi(utsDurum), StokSorgu::MetinDizisi(utsBildirimId)});
    islem->Commit();
}

// --- drug tracking -------------------------------------------------------------

void TStokFisKoprusu::ItsSonuclariniYaz(const TITSIslemleriDto &aDto,
                                        const std::vector<TSeriNoItemDto *> &aCevaplananlar)
{
    QList<TSonuc> sonuclar;
    for (const TSeriNoItemDto *item : aCevaplananlar) {
        // Matched by transient id, so that movements of an unsaved document are found as well. A
        // pack that matches no movement of the document is left out.
        TSeriMiadHareket *h = BelgedekiHareketByTransientId(item->TransientId);
        if (!h)
            continue;
        h->SetITSBildirim(item->ItsBildirim);
        if (item->ItsBildirim)
            h->SetGLNNo(aDto.GlnNo);
        // The GLN goes along even for an F; the update statement decides whether to use it. With
        // an id of 0 only the object above carries the result.
        sonuclar.append({h->Id(), item->ItsBildirim, aDto.GlnNo, false});
    }
    SonuclariKaydet(sonuclar);
}

void TStokFisKoprusu::ItsOnayBildir(TITSIslemleriDto &aITSIslemleriDto, const QString &aItsTip)
{
    using S = IItsIslemleriService;
    // The lambda only chooses the calls by document type; sending and storing are left to
    // ItsBelgeIslemi. A type that is not listed gives an empty list and sends nothing.
    ItsBelgeIslemi(aITSIslemleriDto, [&](TStokFis &aFis) -> QList<TItsCagrisi> {
        switch (aFis.FisTipi()) {
        case sftAlisFaturasi:
            return {&S::Alis_ITSOnay};
        case sftPerakendeSatis:
        case sftReceteliSatis:
            return {&S::Satis_ITSOnay};
        case sftSatisIade:
            return {&S::SatisIptal_ITSOnay};
        case sftAlisIadeFaturasi:
            return {&S::AlisIade_ITSOnay};
        case sftTakas:
            // A swap has packs in both directions, so it needs two calls, which run in this order.
            return {&S::Alis_ITSOnay, &S::DevirSatis_ITSOnay};
        case sftHizliStokGirisi:
            // The incoming packs as a receipt (the client leaves the outgoing ones out).
            return {&S::Alis_ITSOnay};
        case sftZayiat: {
            // A caller that names no type gets this default. tip is captured by value because the
            // call is made after this scope has ended.
            const QString tip = aItsTip.isEmpty() ? QStringLiteral("40") : aItsTip;
            return {[tip](S &aIts, TITSIslemleriDto &aDto) { aIts.Deaktivasyon_ITSOnay(aDto, tip); }};
        }
        default:
            return {};
        }
    });
}

// Undoes a notification mostly by sending its opposite: a purchase is taken back with the purchase
// return call, a purchase return with the purchase call, and a sales return with the sale call.
// Sales have a cancel call of their own.
void TStokFisKoprusu::ItsIptalBildir(TITSIslemleriDto &aITSIslemleriDto)
{
    using S = IItsIslemleriService;
    ItsBelgeIslemi(aITSIslemleriDto, [&](TStokFis &aFis) -> QList<TItsCagrisi> {
        switch (aFis.FisTipi()) {
        case sftAlisFaturasi:
            return {&S::AlisIade_ITSOnay};
        case sftReceteliSatis:
            // The prescription's header is filled in here, before ItsBelgeIslemi makes the call,
            // because the call receives only the DTO.
            if (auto *recete = dynamic_cast<TRecete *>(&aFis)) {
                if (TKurum *kurum = recete->Kurum()) {
                    // With an institution the prescription number and the institution's GLN are
                    // sent and UrunleriGonder is switched off; without one the number is cleared
                    // and the packs themselves are sent. Both branches set all three fields, so
                    // nothing from an earlier use of the DTO remains.
                    aITSIslemleriDto.IslemNo = recete->IslemNo();
                    aITSIslemleriDto.GlnNo = kurum->GLNNo();
                    aITSIslemleriDto.UrunleriGonder = false;
                } else {
                    aITSIslemleriDto.IslemNo.clear();
                    aITSIslemleriDto.GlnNo = kBosGln;
                    aITSIslemleriDto.UrunleriGonder = true;
                }
                if (THasta *hasta = recete->Hasta())
                    aITSIslemleriDto.HastaTcKimlik = hasta->TcKimlikNo();
            }
            return {&S::SatisIptal_ITSOnay};
        case sftPerakendeSatis:
            return {&S::SatisIptal_ITSOnay};
        case sftSatisIade:
            return {&S::Satis_ITSOnay};
        case sftAlisIadeFaturasi:
            return {&S::Alis_ITSOnay};
        case sftTakas:
            return {&S::AlisIade_ITSOnay, &S::DevirIptal_ITSOnay};
        default:
            return {};
        }
    });
}

// Only asks the service: it needs no document, and no answer is stored in the database or on a
// movement.
void TStokFisKoprusu::UrunDogrulama(TITSIslemleriDto &aITSIslemleriDto)
{
    if (IItsIslemleriService *its = ItsIstemcisi(aITSIslemleriDto))
        its->UrunDogrulama(aITSIslemleriDto);
}

// Not a mere question: for movements already notified it sends the cancel and answers true only if
// that went through. Nothing to cancel also counts as true.
bool TStokFisKoprusu::CanDeleteSeriMiad(const QList<TSeriMiadHareket *> &aSeriMiadHareketleri)
{
    TStokFis *fis = Belge();
    if (!fis || fis->FisTipi() == sftBorcIlac || dynamic_cast<TBorcIlac *>(fis))
        return true; // owed drugs were never notified

    // The header values of the cancel, by kind of document: a prescription takes the GLN from its
    // institution, a retail sale or return uses the fixed one, and the others take it from the
    // card.
    QString gln, islemNo;
    auto *recete = dynamic_cast<TRecete *>(fis);
    if (recete) {
        islemNo = recete->IslemNo();
        if (TKurum *kurum = recete->Kurum())
            gln = kurum->GLNNo();
    } else if (fis->FisTipi() == sftPerakendeSatis || fis->FisTipi() == sftSatisIade) {
        gln = kBosGln;
    } else {
        gln = CariGlnNo(fis->Cari());
    }
    // The last argument is true unless the document is a prescription with an institution, the
    // same condition by which ItsIptalBildir sets UrunleriGonder.
    TITSIslemleriDto dto(fis->FisTipi(), gln, islemNo, !(recete && recete->Kurum()));
    for (TSeriMiadHareket *h : aSeriMiadHareketleri) {
        // Movements that were never notified have nothing to take back and are not sent.
        if (!h || !h->ITSBildirim())
            continue;
        TSeriMiad *seri = h->SeriMiad();
        TStokHareket *satir = h->StokHareketi();
        TStok *stok = satir ? satir->Stok() : nullptr;
        // The transient id must go along: ItsSonuclariniYaz finds the movement by it when the
        // answer arrives. A missing serial, line or product gives empty values instead of stopping
        // the deletion.
        dto.Add(std::make_unique<TSeriNoItemDto>(
            h->Id(), h->TransientId(), seri ? seri->Barkod() : QString(), seri ? seri->SeriNo() : QString(),
            seri ? seri->PartiNo() : QString(), seri ? seri->MiadTarihi() : QDateTime(), h->ITSBildirim(),
            stok ? stok->UrunAdi() : QString(), satir ? satir->HareketTipi() : shrtHepsi));
    }
    if (dto.SeriItems.empty())
        return true;
    ItsIptalBildir(dto);
    // Both are checked because a request can succeed as a whole while single packs in it are
    // refused.
    const bool basarili = !dto.OperationFailed && dto.ErrorCount == 0;
    // Quick stock entry shows no message here; its caller has only the return value to go by.
    if (fis->FisTipi() != sftHizliStokGirisi)
        GosterItsIptalSonucu(dto);
    return basarili;
}

void TStokFisKoprusu::GosterItsIptalSonucu(const TITSIslemleriDto &aDto)
{
    if (aDto.OperationFailed)
        hataBildirimi(aDto.ExceptionMsg);
    else if (aDto.ErrorCount > 0)
        hataBildirimi(QStringLiteral("İptal Bildirim Yapılamayan Ürünler Var!"));
    else
        hataBildirimi(QStringLiteral("İTS İptal Bildirimi Başarılı!"));
}

// Reads the document again from the database, from the serial movements up to the document itself.
// Rows without an id and objects the manager does not hold are passed over, as there is nothing to
// reload for them. Unsaved values on the refreshed objects give way to the stored ones.
void TStokFisKoprusu::BelgeHareketleriniYenile()
{
    TStokFis *fis = Belge();
    if (!fis || fis->Id() <= 0)
        return;
    for (TStokHareket *satir : fis->StokHareketleri().Items()) {
        if (!satir || satir->Id() <= 0)
            continue;
        for (TSeriMiadHareket *h : satir->SeriMiadHareketleri().Items()) {
            if (!h || h->Id() <= 0 || !FManager.IsAttached(h))
                continue;
            FManager.Refresh(h);
            if (TSeriMiad *seri = h->SeriMiad(); seri && FManager.IsAttached(seri))
                FManager.Refresh(seri);
        }
        if (FManager.IsAttached(satir))
            FManager.Refresh(satir);
    }
    if (FManager.IsAttached(fis))
        FManager.Refresh(fis);
}

void TStokFisKoprusu::UpdateItsBildirim(bool aDurum, int aTip, const QString &aSeriMiadHareketiTransientId,
                                        TStokHareketTipi aHareketTipi)
{
    TStokFis *fis = Belge();
    if (!fis)
        return;
    // Has to come before the flags are set, since a refresh afterwards would bring back the old
    // ones.
    BelgeHareketleriniYenile();
    // aTip sets the reach: 0 is the one movement, 1 every movement on the same line, 2 the whole
    // document, narrowed by aHareketTipi unless that is shrtHepsi. For 1 the transient id still
    // names a movement, through which the line is found.
    if (aTip == 0) {
        if (TSeriMiadHareket *h = BelgedekiHareketByTransientId(aSeriMiadHareketiTransientId))
            h->SetITSBildirim(aDurum);
    } else if (aTip == 1) {
        if (TSeriMiadHareket *h = BelgedekiHareketByTransientId(aSeriMiadHareketiTransientId))
            if (TStokHareket *satir = h->StokHareketi())
                for (TSeriMiadHareket *k : satir->SeriMiadHareketleri().Items())
                    k->SetITSBildirim(aDurum);
    } else if (aTip == 2) {
        for (TStokHareket *satir : fis->StokHareketleri().Items())
            if (aHareketTipi == shrtHepsi || satir->HareketTipi() == aHareketTipi)
                for (TSeriMiadHareket *k : satir->SeriMiadHareketleri().Items())
                    k->SetITSBildirim(aDurum);
    }
    // Saves without the id check of BelgeyiKaydet, so a document that is still new is saved here
    // too.
    if (FBaglam.Save)
        FBaglam.Save();
}

void TStokFisKoprusu::UpdateItsBildirimWithSql(bool aDurum, int aTip, int aStokFisId, int aStokHareketId,
                                               int aSeriMiadHareketId)
{
    // The ids come from the caller, but without an open document nothing is updated at all.
    if (!Belge())
        return;
    // The same three reaches as in UpdateItsBildirim, but by ids and in the opposite order: first
    // the update in the database, then a refresh so that the loaded objects show it. Otherwise a
    // later save could work from the old flag.
    if (aTip == 0) {
        UpdateItsBildirimBySeriMiadHareketId(aDurum, aSeriMiadHareketId);
        // FindAttached returns only an object that is already loaded; if there is none, no copy in
        // memory can be out of date.
        if (TSeriMiadHareket *h = FManager.FindAttached<TSeriMiadHareket>(aSeriMiadHareketId))
            FManager.Refresh(h);
    } else if (aTip == 1) {
        UpdateItsBildirimByStokHareketId(aDurum, aStokHareketId);
        if (TStokHareket *satir = FManager.FindAttached<TStokHareket>(aStokHareketId))
            for (TSeriMiadHareket *h : satir->SeriMiadHareketleri().Items())
                if (h->Id() > 0 && FManager.IsAttached(h))
                    FManager.Refresh(h);
    } else if (aTip == 2) {
        UpdateItsBildirimByStokFisId(aDurum, aStokFisId);
        BelgeHareketleriniYenile();
    }
}

void TStokFisKoprusu::UpdateItsBildirimByStokFisId(bool aDurum, int aStokFisId)
{
    // The movements do not carry the document's id, so they are reached through its lines. Only
    // the flag changes; the GLN stays as it is.
    FManager.GetConnection().Execute(
        QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = $1::text WHERE STOK_HAREKET_ID IN "
                       "(SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = $2::int)"),
        {bayrak(aDurum), aStokFisId});
}

void TStokFisKoprusu::UpdateItsBildirimByStokHareketId(bool aDurum, int aStokHareketId)
{
    FManager.GetConnection().Execute(
        QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = $1::text WHERE STOK_HAREKET_ID = $2::int"),
        {bayrak(aDurum), aStokHareketId});
}

void TStokFisKoprusu::UpdateItsBildirimBySeriMiadHareketId(bool aDurum, int aSeriMiadHareketId)
{
    FManager.GetConnection().Execute(
        QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = $1::text WHERE ID = $2::int"),
        {bayrak(aDurum), aSeriMiadHareketId});
}

// --- device tracking -----------------------------------------------------------

std::unique_ptr<TUTSIslemleriDto> TStokFisKoprusu::GetUtsIslemleriDto(bool aIsIptal)
{
    // Without a document the caller gets an empty DTO, not null.
    auto dto = std::make_unique<TUTSIslemleriDto>();
    TStokFis *fis = Belge();
    if (!fis)
        return dto;

    TTuketiciBilgiDto &tuketici = *dto->TuketiciBilgiDto;
    // A prescription names its patient itself, while on a retail sale the card may be a patient.
    // The cast leaves null for any other card.
    THasta *hasta = nullptr;
    if (fis->FisTipi() == sftReceteliSatis) {
        if (auto *recete = dynamic_cast<TRecete *>(fis))
            hasta = recete->Hasta();
    } else if (fis->FisTipi() == sftPerakendeSatis) {
        hasta = dynamic_cast<THasta *>(fis->Cari());
    }
    if (fis->FisTipi() == sftReceteliSatis || fis->FisTipi() == sftPerakendeSatis) {
        if (hasta) {
            tuketici.Adi = hasta->Adi();
            tuketici.Soyadi = hasta->Soyadi();
            tuketici.TcKimlik = hasta->TcKimlikNo();
        }
        // A consumer without an identity number is still reported: the type changes to the other
        // kind, a fixed text explains it, and a number made from the date and time identifies the
        // person.
        if (!tuketici.TcKimlik.isEmpty()) {
            tuketici.KimlikBilgisiAciklamaTuru = kbatTcKimlikVar;
        } else {
            tuketici.KimlikBilgisiAciklamaTuru = kbatDiger;
            tuketici.KimlikBilgisiDiger = QStringLiteral("Kimlik Bilgisi Girilmemiş");
            tuketici.KisiTanimlayiciNumara = Tools::GenerateDatetimeStr();
        }
    } else if (fis->FisTipi() != sftTakas && fis->Cari()) {
        // Left out for a swap, so whoever sends a swap has to set KurumNumarasi before calling
        // UtsBildir.
        dto->FisBilgiDto->KurumNumarasi = utsKurumKodu(fis->Cari());
    }
    dto->FisBilgiDto->BelgeNumarasi = fis->No();
    dto->FisBilgiDto->GercekIslemTarihi = fis->Tarih().date();

    // The common part of both queries. The column order is fixed, as the values are read by
    // position, and the text ends in AND so that each query adds its own condition. For a
    // notification only rows still marked F are taken; for a cancel the flag does not limit the
    // rows.
    const QString secim = QStringLiteral(
        "SELECT SMH.ID, SM.SERI_NO, SM.PARTI_NO, SM.BARKOD, SMH.UTSBILDIRIM_ID, SMH.UTSBILDIRIM, SH.ID, S.ID"
        " FROM STOK_HAREKET SH JOIN STOK S ON S.ID = SH.STOK_ID"
        " JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID"
        " WHERE SH.STOK_FIS_ID = $1::int AND S.UTS = 'T' AND ($2::boolean OR SMH.UTSBILDIRIM = 'F') AND ");
    // Fills what both kinds of item share. SeriNo and Adet are left to the loops, since they are
    // what sets a single device apart from a lot.
    auto item = [](const QSqlQuery &q) {
        auto i = std::make_unique<TSeriItemsDto>();
        i->SeriMiadHareketId = q.value(0).toInt();
        i->PartiNo = q.value(2).toString();
        i->Barkod = q.value(3).toString();
        i->BildirimId = q.value(4).toString();
        i->IsBildirildi = q.value(5).toString() == QLatin1String("T");
        i->StokHareketId = q.value(6).toInt();
        return i;
    };

    // Single devices.
    QSqlQuery q = StokSorgu::Sec(FManager,
                                 secim + QStringLiteral("SM.SERI_NO <> '' AND NOT (") + kUretilmisLotSerisi
                                     + QStringLiteral(") ORDER BY SM.PARTI_NO, SMH.ID"),
                                 {fis->Id(), aIsIptal});
    // One item per movement. The generated serials were excluded by the condition, so a device is
    // not sent here and then again as part of its lot.
    while (q.next()) {
        auto i = item(q);
        i->SeriNo = q.value(1).toString();
        i->Adet = 1;
        dto->Add(std::move(i));
    }
    // Lots of generated serials: one item per lot of a product, with its count.
    QSqlQuery l = StokSorgu::Sec(FManager,
                                 secim + kUretilmisLotSerisi + QStringLiteral(" ORDER BY SM.PARTI_NO, S.ID, SMH.ID"),
                                 {fis->Id(), aIsIptal});
    // Groups by comparing each row with the last one, which works only because the query sorts by
    // lot and then product. Rows L1/5, L1/5, L1/7 and L2/5 give three items. ilk makes the first
    // row open a group whatever its values.
    QString sonLot;
    int sonStok = 0;
    bool ilk = true;
    while (l.next()) {
        const QString lot = l.value(2).toString();
        const int stok = l.value(7).toInt();
        if (!ilk && lot == sonLot && stok == sonStok)
            continue;
        ilk = false;
        sonLot = lot;
        sonStok = stok;
        auto i = item(l);
        // SeriNo stays empty, which is how LotHareketleri later recognises the item as a lot. The
        // count covers the whole document: 0 for the line and shrtHepsi for the direction.
        i->Adet = GetOlusturulanLotSayisi(stok, lot, 0, shrtHepsi, aIsIptal);
        dto->Add(std::move(i));
    }
    return dto;
}

// Counts the generated serials of a lot that the coming operation concerns: those marked F for a
// notification, those marked T for a cancel. For lot A1 the serial A1.7 counts, while A12.7 and a
// bare A1 do not.
int TStokFisKoprusu::GetOlusturulanLotSayisi(int aStokId, const QString &aLotNo, int aStokHareketId,
                                             TStokHareketTipi aStokHareketTipi, bool aIsIptal)
{
    TStokFis *fis = Belge();
    if (!fis)
        return 0;
    // A 0 for the direction or the line switches that filter off. The prefix is compared with
    // left() and not LIKE, so a percent sign or underscore in a lot number stands for itself.
    return StokSorgu::Deger(FManager,
                            QStringLiteral("SELECT COUNT(*)") + kBelgeSerileri
                                + QStringLiteral("WHERE SH.STOK_FIS_ID = $1::int AND ($2::int = 0 OR SH.HAREKET_TIPI = $2::int) "
                                                 "AND ($3::int = 0 OR SH.ID = $3::int) AND SH.STOK_ID = $4::int "
                                                 "AND left(SM.SERI_NO, length($5::text) + 1) = $5::text || '.' "
                                                 "AND SM.PARTI_NO = $5::text AND SMH.UTSBILDIRIM = $6::text"),
                            {fis->Id(), int(aStokHareketTipi), aStokHareketId, aStokId, aLotNo, bayrak(aIsIptal)})
        .toInt();
}

// Takes every movement of the lot whatever its serial looks like and whether or not it was
// notified, which makes it wider than LotHareketleri. A 0 for the direction or the line means no
// limit.
QList<int> TStokFisKoprusu::GetSeriMiadHareketIdList(const QString &aLotNumarasi, TStokHareketTipi aStokHareketTipi,
                                                     int aStokHareketId)
{
    QList<int> ids;
    TStokFis *fis = Belge();
    if (!fis)
        return ids;
    QSqlQuery q = StokSorgu::Sec(FManager,
                                 QStringLiteral("SELECT SMH.ID") + kBelgeSerileri
                                     + QStringLiteral("WHERE SH.STOK_FIS_ID = $1::int AND SM.PARTI_NO = $2::text "
                                                      "AND ($3::int = 0 OR SH.HAREKET_TIPI = $3::int) "
                                                      "AND ($4::int = 0 OR SH.ID = $4::int) ORDER BY SMH.ID"),
                                 {fis->Id(), aLotNumarasi, int(aStokHareketTipi), aStokHareketId});
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

QStringList TStokFisKoprusu::GetFistekiUtsBildirimIdList()
{
    QStringList ids;
    TStokFis *fis = Belge();
    if (!fis)
        return ids;
    // DISTINCT because all movements of a lot share the id of their one notification, which should
    // appear once in the list.
    QSqlQuery q = StokSorgu::Sec(FManager,
                                 QStringLiteral("SELECT DISTINCT SMH.UTSBILDIRIM_ID") + kBelgeSerileri
                                     + QStringLiteral("WHERE SH.STOK_FIS_ID = $1::int AND SMH.UTSBILDIRIM_ID <> '' "
                                                      "ORDER BY 1"),
                                 {fis->Id()});
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

// The movements one successful answer stands for. A single device is its own
// movement only; a lot item stands for the generated serials of that lot of
// the same product that it counted, never for single packs that merely share
// the lot number (their own calls may have failed).
QList<int> TStokFisKoprusu::LotHareketleri(const TSeriItemsDto &aItem, bool aIsIptal)
{
    // A lot item has no serial, or one that is the lot, a dot and at least one more character.
    // With lot A1, A1.7 is a lot item, while A1 and A1. are single devices.
    const bool lotKalemi = aItem.SeriNo.isEmpty()
        || (aItem.SeriNo.startsWith(aItem.PartiNo + QLatin1Char('.')) && aItem.SeriNo.size() > aItem.PartiNo.size() + 1);
    // An item without a movement id stands for no movement, so nothing will be stored for it.
    if (!lotKalemi)
        return aItem.SeriMiadHareketId > 0 ? QList<int>{aItem.SeriMiadHareketId} : QList<int>{};
    QList<int> ids;
    TStokFis *fis = Belge();
    if (!fis)
        return ids;
    // A swap holds both sides, often the same lot received and given: an
    // item is counted per line there.
    const int satir = fis->FisTipi() == sftTakas ? aItem.StokHareketId : 0;
    // Only movements still in the state before the call are taken, F for a notification and T for
    // a cancel, so earlier results are not overwritten. The product is looked up through the
    // item's own movement, because two products can have the same lot number; without a movement
    // id that limit is off.
    QSqlQuery q = StokSorgu::Sec(
        FManager,
        QStringLiteral("SELECT SMH.ID") + kBelgeSerileri
            + QStringLiteral("WHERE SH.STOK_FIS_ID = $1::int AND SM.PARTI_NO = $2::text AND ")
            + kUretilmisLotSerisi
            + QStringLiteral(" AND SMH.UTSBILDIRIM = $3::text AND ($4::int = 0 OR SM.STOK_ID = (SELECT SM2.STOK_ID "
                             "FROM SERI_MIAD_HAREKET SMH2 JOIN SERI_MIAD SM2 ON SM2.ID = SMH2.SERI_MIAD_ID "
                             "WHERE SMH2.ID = $4::int)) AND ($5::int = 0 OR SH.ID = $5::int) ORDER BY SMH.ID"),
        {fis->Id(), aItem.PartiNo, bayrak(aIsIptal), aItem.SeriMiadHareketId, satir});
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

void TStokFisKoprusu::UtsSonucunuIsle(TUTSIslemleriDto &aDto, TSeriItemsDto &aItem,
                                      THareketBildirimResultDto &aResult, bool aIsIptal)
{
    // An answer without any message decides nothing, so neither the movements nor the error count
    // change.
    if (aResult.MSJList.empty())
        return;
    // The first message alone decides between success and error.
    const TMSJ &ilkMesaj = *aResult.MSJList.front();
    if (ilkMesaj.TIP == mtUtsBilgi) {
        // The id comes from SNC or, when that is empty, from the first parameter of the message;
        // value(0) gives an empty string when there is none.
        const QString bildirimId = !aResult.SNC.isEmpty() ? aResult.SNC : ilkMesaj.MPAList.value(0);
        QList<TSonuc> sonuclar;
        // Must be asked before SonuclariKaydet, which changes the very flag these movements are
        // selected by.
        for (int id : LotHareketleri(aItem, aIsIptal)) {
            sonuclar.append({id, !aIsIptal, bildirimId, true});
            // A movement that is not among the loaded ones is still in sonuclar, so its row is
            // updated all the same.
            if (TSeriMiadHareket *h = BelgedekiHareket(id)) {
                h->SetUTSBildirim(!aIsIptal);
                h->SetUTSBildirimId(bildirimId);
            }
        }
        aItem.IsBildirildi = !aIsIptal;
        aItem.BildirimId = bildirimId;
        // Stored once per item, so what was accepted remains recorded if a later item in the run
        // fails.
        SonuclariKaydet(sonuclar);
    } else if (ilkMesaj.TIP == mtUtsHata) {
        ++aDto.ErrorCount;
    }
    // The answer is gone after this round of the caller's loop, so the DTO gets copies of its own.
    // Of the message parameters only the first is kept.
    aItem.ResultDto->MSJList.push_back(std::make_unique<TMSJ>(
        ilkMesaj.MET, ilkMesaj.KOD, ilkMesaj.TIP,
        ilkMesaj.MPAList.isEmpty() ? QStringList() : QStringList{ilkMesaj.MPAList.first()}));
    for (const auto &vbb : aResult.VBBList)
        aItem.ResultDto->VBBList.push_back(std::make_unique<TVBB>(*vbb));
    aItem.ResultDto->SNC = aResult.SNC;
}

void TStokFisKoprusu::UtsBildir(TUTSIslemleriDto &aUTSIslemleriDto, bool aIsIptal)
{
    TStokFis *fis = Belge();
    if (!fis)
        return;
    // Other document types have no device notification and are left without an error.
    const TStokFisTipi tip = fis->FisTipi();
    if (tip != sftAlisFaturasi && tip != sftPerakendeSatis && tip != sftReceteliSatis && tip != sftSatisIade
        && tip != sftAlisIadeFaturasi && tip != sftTakas)
        return;
    // Device tracking has no cancel of a receipt: the receive notification
    // would only be sent again.
    if (aIsIptal && tip == sftAlisFaturasi)
        throw Exception(QStringLiteral("Alış faturasının ÜTS alma bildirimi iptal edilemez! "
                                       "ÜTS alma bildirimi için iptal işlemi sunmuyor."));
    // Tested after the type checks, so a document that has nothing to send does not fail for want
    // of a connection.
    IUTSService *uts = FUtsService.get();
    if (!uts)
        throw Exception(QStringLiteral("ÜTS bağlantısı tanımlı değil!"));

    const TFisBilgiDto &belge = *aUTSIslemleriDto.FisBilgiDto;
    const TTuketiciBilgiDto &tuketici = *aUTSIslemleriDto.TuketiciBilgiDto;
    // One request per item, with its answer processed before the next is sent. The items are
    // changed in place, so afterwards the caller reads each result from its own DTO.
    for (const auto &itemPtr : aUTSIslemleriDto.SeriItemsDtoList) {
        TSeriItemsDto &i = *itemPtr;
        IUTSService::TResult sonuc;
        switch (tip) {
        case sftAlisFaturasi:
            // The most exact identification available is used: the id of the supplier's
            // notification, then the code read from the pack, then product, lot and serial number.
            if (!i.BildirimId.isEmpty())
                sonuc = uts->AlmaBildirByVermeBildirimId(i.BildirimId, i.Adet, belge.KurumNumarasi);
            else if (!i.Karekod.isEmpty())
                sonuc = uts->AlmaBildirByEssizKimlik(i.Karekod, i.Adet, belge.KurumNumarasi);
            else
                sonuc = uts->AlmaBildirByUrunNumarasi(i.Barkod, i.PartiNo, i.SeriNo, i.Adet, belge.KurumNumarasi);
            break;
        case sftPerakendeSatis:
        case sftReceteliSatis:
            // A cancel needs the id stored with the notification and an address from the
            // pharmacy's parameters. The cancel branches of the returns below work the same way.
            if (aIsIptal)
                sonuc = uts->IptalBildirByUrl(i.BildirimId,
                                              eczaneParametresi(&TEczaneParametreleri::TuketiciyeVermeIptalBildirim));
            else if (!i.Karekod.isEmpty())
                sonuc = uts->TuketiciyeVermeBildirByEssizKimlik(i.Karekod, belge.GercekIslemTarihi, i.Adet,
                                                                i.BedelsizNumune, tuketici);
            else
                sonuc = uts->TuketiciyeVermeBildirByUrunNumarasi(i.Barkod, belge.GercekIslemTarihi, i.PartiNo,
                                                                 i.SeriNo, i.Adet, i.BedelsizNumune, tuketici);
            break;
        case sftSatisIade:
            if (aIsIptal)
                sonuc = uts->IptalBildirByUrl(
                    i.BildirimId, eczaneParametresi(&TEczaneParametreleri::TuketicidenIadeAlmaIptalBildirim));
            else if (!i.BildirimId.isEmpty())
                sonuc = uts->TuketicidenIadeAlmaBildirByBildirimId(i.BildirimId, i.Adet);
            else if (!i.Karekod.isEmpty())
                sonuc = uts->TuketicidenIadeAlmaBildirByEssizKimlik(i.Karekod, i.Adet);
            else
                sonuc = uts->TuketicidenIadeAlmaBildirByUrunNumarasi(i.Barkod, i.PartiNo, i.Adet);
            break;
        case sftAlisIadeFaturasi:
            if (aIsIptal)
                sonuc = uts->IptalBildirByUrl(i.BildirimId,
                                              eczaneParametresi(&TEczaneParametreleri::VermeIptalBildirim));
            else if (!i.Karekod.isEmpty())
                sonuc = uts->VermeBildirByEssizKimlik(i.Karekod, belge.KurumNumarasi, belge.BelgeNumarasi, i.Adet);
            else
                sonuc = uts->VermeBildirByUrunNumarasi(i.Barkod, belge.BelgeNumarasi, belge.KurumNumarasi,
                                                       i.PartiNo, i.SeriNo, i.Adet, i.BedelsizNumune,
                                                       belge.GercekIslemTarihi);
            break;
        case sftTakas:
            // Four cases, from direction and cancel. Given goods are notified as given and
            // cancelled through the address; received goods are notified as received, but their
            // cancel is sent as a giving, since a receipt has no cancel.
            if (aUTSIslemleriDto.TakasTipi == ttVerilen && aIsIptal)
                sonuc = uts->IptalBildirByUrl(i.BildirimId,
                                              eczaneParametresi(&TEczaneParametreleri::VermeIptalBildirim));
            else if (aUTSIslemleriDto.TakasTipi == ttVerilen || aIsIptal)
                // Giving, and the cancel of a receipt: the goods go (back) to the counterparty.
                sonuc = uts->VermeBildirByUrunNumarasi(i.Barkod, belge.BelgeNumarasi, belge.KurumNumarasi, i.PartiNo,
                                                       i.SeriNo, i.Adet, i.BedelsizNumune, i.Tarih);
            else if (i.Karekod.isEmpty())
                sonuc = uts->AlmaBildirByUrunNumarasi(i.Barkod, i.PartiNo, i.SeriNo, i.Adet, belge.KurumNumarasi);
            else
                sonuc = uts->AlmaBildirByEssizKimlik(i.Karekod, i.Adet, belge.KurumNumarasi);
            break;
        default:
            break;
        }
        // sonuc stays empty when the service returned nothing; the item then keeps its state.
        if (sonuc)
            UtsSonucunuIsle(aUTSIslemleriDto, i, *sonuc, aIsIptal);
    }
    // Saved even when single items were refused, unlike in ItsBelgeIslemi. If a call throws, this
    // line is not reached, but the results so far are already stored.
    BelgeyiKaydet();
}

// --- cash register -------------------------------------------------------------

std::unique_ptr<TOkcXmlDto> TStokFisKoprusu::PrepareOkcXmlDto(TStokFis *aStokFis)
{
    // Without a document the DTO stays empty. A document that is neither a retail sale nor a
    // prescription gets the header and the departments but no lines or totals.
    auto dto = std::make_unique<TOkcXmlDto>();
    if (!aStokFis)
        return dto;
    dto->Filename = OkcTools::GetOkcXmlPath() + OkcTools::IstekDosyasiAdi(aStokFis->No(), aStokFis->Tarih());
    dto->Tarih = aStokFis->Tarih();
    dto->FisTipi = QStringLiteral("satis");
    dto->FaturaTipi = QStringLiteral("0");
    dto->FaturaNo = aStokFis->No();
    // All departments are sent, not just those in use, sorted by their number.
    for (TStokDepartman *d : FManager.Find<TStokDepartman>().OrderBy(QStringLiteral("No")).List())
        dto->Departmanlar.push_back(std::make_unique<TOkcDepartmanDto>(d->No(), d->KdvOrani(), d->Adi()));

    // Shared by both kinds of sale. A payment movement that does not exist counts as 0.
    auto tahsilatlar = [&] {
        TCKBHareket *nakit = aStokFis->GetNakitTahsilatHareketi(aStokFis->Cari());
        TCKBHareket *kart = aStokFis->GetKrediKartiylaTahsilatHareketi(aStokFis->Cari());
        dto->Nakit = nakit ? nakit->Tutar() : 0;
        dto->KrediKarti = kart ? kart->Tutar() : 0;
        dto->OdemeKarti = 0;
    };
    // Adds a line that stands for an amount rather than a product: one unit whose net and gross
    // price are both that amount.
    auto satir = [&](const QString &aAdi, double aTutar, int aDepartman, int aMatrahsizTipi) {
        auto s = std::make_unique<TOkcXmlSatirDto>();
        s->Adi = aAdi;
        s->Miktar = 1;
        s->Fiyat = aTutar;
        s->BrutFiyat = aTutar;
        s->Departman = aDepartman;
        s->MatrahsizTipi = aMatrahsizTipi;
        dto->Satirlar.push_back(std::move(s));
    };

    if (aStokFis->FisTipi() == sftPerakendeSatis) {
        dto->VergiNo.clear();
        dto->Toplam = aStokFis->Toplam();
        tahsilatlar();
        // What is still owed: a total of 100 with 60 collected leaves 40.
        dto->Acik = aStokFis->Toplam() - aStokFis->TahsilatToplam();
        dto->FisIskontoTutar = aStokFis->IskontoTutar1();
        dto->FisIskontoOran = 0;
        for (TStokHareket *h : aStokFis->StokHareketleri().Items()) {
            auto s = std::make_unique<TOkcXmlSatirDto>();
            TStok *stok = h->Stok();
            s->Barkod = stok ? stok->Barkod1() : QString();
            s->Adi = stok ? stok->UrunAdi() : QString();
            s->Miktar = h->Miktar();
            s->Fiyat = h->Fiyat();
            s->BrutFiyat = h->BrutFiyat();
            s->SatirIskontoOran = h->Iskonto1();
            s->SatirIskontoTutar = h->IskontoTutar1();
            TStokDepartman *departman = stok ? stok->Departman() : nullptr;
            // Negative values are no department numbers but mark a problem: -1 for a missing
            // product or department, -2 when the department's VAT rate differs from the line's, as
            // with 10 against 20.
            if (!departman)
                s->Departman = -1;
            else if (departman->KdvOrani() != h->KdvOrani())
                s->Departman = -2;
            else
                s->Departman = departman->No();
            dto->Satirlar.push_back(std::move(s));
        }
    } else if (auto *recete = dynamic_cast<TRecete *>(aStokFis); recete && aStokFis->FisTipi() == sftReceteliSatis) {
        // The prescription and examination contributions, both those paid in hand and those taken
        // from the salary.
        const double katilim = recete->RecKatilimElden() + recete->RecKatilimMaastan() + recete->MuayeneKatilimElden()
            + recete->MuayeneKatilimMaastan();
        const bool emekli = recete->RecHastaTipi() == htipEmekli;
        dto->VergiNo = recete->HastaTCNo();
        dto->TcKimlikNo = recete->HastaTCNo();
        dto->Toplam = recete->IlacKatPayiToplam() + recete->FiyatFarkiToplam() + katilim;
        if (emekli) {
            // For a pensioner the drug share and all contributions are listed as unpaid. The note
            // below names only the part cut from the salary, with a decimal comma: 12.5 becomes
            // 12,50.
            dto->Odemesiz = recete->IlacKatPayiToplam() + katilim;
            const double maastan = recete->MuayeneKatilimMaastan() + recete->RecKatilimMaastan();
            dto->Notlar.push_back(std::make_unique<TOkcXmlNotDto>(
                QString::number(maastan, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                + QStringLiteral(" tutar karşılığı muayene ücreti")));
            dto->Notlar.push_back(std::make_unique<TOkcXmlNotDto>(QStringLiteral("MAAŞINIZDAN KESİLECEKTİR.")));
        }
        if (THasta *hasta = recete->Hasta())
            dto->Notlar.push_back(
                std::make_unique<TOkcXmlNotDto>(QStringLiteral("Hasta Ad: ") + hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi()));
        dto->Notlar.push_back(std::make_unique<TOkcXmlNotDto>(QStringLiteral("İşlem No: ") + recete->IslemNo()));
        tahsilatlar();
        // Open is what is left of the amount due after both the payments and the discounts.
        dto->Acik = recete->EczOdenecekTutar() - (aStokFis->TahsilatToplam() + aStokFis->IskontoToplam());
        dto->FisIskontoTutar = aStokFis->IskontoToplam();
        dto->FisIskontoOran = 0;

        const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        // A department that is not set in the parameters, or whose id no longer exists, gives -1,
        // the same mark as on the retail lines.
        auto departmanNo = [this](int aId) {
            TStokDepartman *d = aId > 0 ? FManager.Find<TStokDepartman>(aId) : nullptr;
            return d ? d->No() : -1;
        };
        const int fiyatFarki = departmanNo(p ? p->OkcFiyatFarkiDepartmanId : 0);
        const int hkp = departmanNo(p ? p->OkcHKPDepartmanId : 0);
        const int muayene = departmanNo(p ? p->OkcMuayeneUcretiDepartmanId : 0);
        // A prescription goes out as four fixed lines instead of its drugs, even where an amount
        // is 0. Together they add up to Toplam, so a new part of the total needs a line here as
        // well.
        satir(QStringLiteral("FİYAT FARKI"), recete->FiyatFarkiToplam(), fiyatFarki, 0);
        satir(emekli ? QStringLiteral("HASTA K.P.(maaştan)") : QStringLiteral("HASTA K.P.(elden)"),
              recete->IlacKatPayiToplam(), hkp, 0);
        // This line and the next share a department; MatrahsizTipi, 2 or 3, tells them apart.
        satir(QStringLiteral("MUAYENE KATILIM P"), recete->MuayeneKatilimElden() + recete->MuayeneKatilimMaastan(),
              muayene, 2);
        satir(QStringLiteral("RECETE KATILIM P"), recete->RecKatilimElden() + recete->RecKatilimMaastan(), muayene, 3);
    }
    return dto;
}

void TStokFisKoprusu::UpdateOkcStateById(int aStokFisId, TOkcState aOkcState)
{
    kalmora::orm::Connection &c = FManager.GetConnection();
    // The state of the document and the mark on its lines have to change together; if the second
    // statement fails, the first is undone with it.
    auto islem = c.BeginTransaction();
    c.Execute(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = $1::int WHERE ID = $2::int"), {int(aOkcState), aStokFisId});
    // The lines count as temporary while the receipt is waiting or its printing has failed; any
    // other state clears the mark. Objects already loaded are not refreshed here.
    c.Execute(QStringLiteral("UPDATE STOK_HAREKET SET GECICI = $1::text WHERE STOK_FIS_ID = $2::int"),
              {bayrak(aOkcState == okcBeklemede || aOkcState == okcYazdirmaHatasi), aStokFisId});
    islem->Commit();
}
