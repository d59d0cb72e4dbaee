// The import of a prescription handed over by a payer's channel.

#include "prescription/ReceteService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/BorcIlac.h"
#include "data/CKBHareket.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/Kurum.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/SeriMiadYedek.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "data/TempBorcIlac.h"
#include "data/TempBorcIlacService.h"
#include "prescription/BorcIlacService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "platform/orm/SaveAll.h"
#include "stock/SeriMiadYedekService.h"
#include "stock/StokService.h"

#include <QScopeGuard>

namespace {

// Maps the channel's dosing period word to the enum by exact match. Whatever matches none of the
// three words, an empty text included, ends as yearly.
TPeriyot periyot(const QString &aMetin)
{
    if (aMetin == QLatin1String("Günde"))
        return pryGunde;
    if (aMetin == QLatin1String("Haftada"))
        return pryHaftada;
    if (aMetin == QLatin1String("Ayda"))
        return pryAyda;
    return pryYilda;
}

// The user an import runs for, and the one before it back at the end,
// whatever happens.
class TKullaniciDegisimi {
public:
    // Switches the active user only when aUserId is positive and differs from the one already
    // active. In the other cases FDegisti stays false and the destructor touches nothing.
    explicit TKullaniciDegisimi(int aUserId)
    {
        TAppManager &app = TAppManager::GetInstance();
        if (aUserId <= 0 || (app.AktifKullanici() && app.AktifKullanici()->Id() == aUserId))
            return;
        FOnceki = app.AktifKullanici();
        TKullanici gecici;
        gecici.SetId(aUserId);
        app.SetAktifKullanici(&gecici);
        FDegisti = true;
    }
    ~TKullaniciDegisimi()
    {
        if (FDegisti)
            TAppManager::GetInstance().SetAktifKullanici(FOnceki);
    }
    // Copying is barred because a second object would put the previous user back a second time,
    // possibly while the first is still in force.
    TKullaniciDegisimi(const TKullaniciDegisimi &) = delete;
    TKullaniciDegisimi &operator=(const TKullaniciDegisimi &) = delete;

private:
    TKullanici *FOnceki = nullptr;
    // Kept apart from FOnceki because a null FOnceki is a valid state to return to: it means that
    // nobody was active before the switch.
    bool FDegisti = false;
};

// True when one of the product's ten barcode slots equals aBarkod exactly. An empty barcode is
// turned away first, since it would otherwise match the first unused slot and tie a pack to the
// wrong product.
bool barkoduVar(const TStok *aStok, const QString &aBarkod)
{
    if (!aStok || aBarkod.isEmpty())
        return false;
    for (const QString *b : {&aStok->Barkod1(), &aStok->Barkod2(), &aStok->Barkod3(), &aStok->Barkod4(),
                             &aStok->Barkod5(), &aStok->Barkod6(), &aStok->Barkod7(), &aStok->Barkod8(),
                             &aStok->Barkod9(), &aStok->Barkod10()})
        if (*b == aBarkod)
            return true;
    return false;
}

} // namespace

// Chooses the payer's card from the channel the prescription came through. A null result makes
// SaveRecete return before it opens a transaction, so a missing card setting means that nothing is
// imported.
TKurum *TReceteService::AktarimKurumu(const TReceteDto &aDto)
{
    const TEczaneParametreleri &p = EczaneParametreleri();
    int id = 0;
    switch (aDto.ReceteAktarimTipi) {
    case raktipTSK:
        id = p.DefTSKKurumKartID;
        break;
    case raktipIsBank:
        id = p.DefISBANKKurumKartID;
        break;
    case raktipSenCard:
        // The card of the insurer chosen on the portal; Acıbadem's only when none is named.
        id = aDto.KurumId > 0 ? aDto.KurumId : p.DefACIBADEMKurumKartID;
        break;
    case raktipOzelSigorta:
        id = aDto.KurumId;
        break;
    case raktipSGK: {
        // A trial prescription looks for its own accounting office first and falls back on the
        // common GSS card. An ordinary one goes the other way: the common card wins when the
        // pharmacy gathers everything on it, and the accounting office is asked only when that
        // gave no card.
        const bool deneme = Tools::DenemeRecetesi(aDto.TCKimlikNo);
        TKurum *k = deneme ? FKurumService->GetKurumBySaymanlik(aDto.Saymanlik) : nullptr;
        if (!k && p.MedulaBirKurumaAktar && p.DefGSSKurumKartID > 0)
            k = FKurumService->GetById(p.DefGSSKurumKartID);
        if (!k && !deneme)
            k = FKurumService->GetKurumBySaymanlik(aDto.Saymanlik);
        return k;
    }
    default:
        break;
    }
    // An id of 0 means that the setting is empty or the channel is not handled above, so no
    // look-up is made for it.
    return id > 0 ? FKurumService->GetById(id) : nullptr;
}

// Checks the coverage, finds the payer, switches the user and then runs ReceteyiKaydet in one
// transaction. Returns null when there is no payer card; other failures reach the caller as the
// original exception, after the open document has been put back in order.
TRecete *TReceteService::SaveRecete(TReceteDto &aReceteDTO, const TStokTanimla &ProcStokTanimla)
{
    // A coverage the page showed and no value matched is never stored as another one.
    if (aReceteDTO.ReceteKapsamTuru == rktHepsi && !aReceteDTO.KapsamIzah.isEmpty())
        throw Exception(QStringLiteral("Reçetenin kapsamı tanınmadı: \"%1\". Reçete kaydedilmedi.").arg(aReceteDTO.KapsamIzah));
    TKurum *kurum = AktarimKurumu(aReceteDTO);
    if (!kurum)
        return nullptr;
    // The user is back and nothing is stored unless the whole import is.
    TKullaniciDegisimi kullanici(aReceteDTO.UserID);
    // Only the call that opened the transaction commits it or rolls it back. Inside a caller's
    // transaction a failure is just passed on, and the outer owner decides.
    const bool acti = !InTransaction();
    try {
        if (acti)
            StartTransaction();
        TRecete *r = ReceteyiKaydet(aReceteDTO, kurum, ProcStokTanimla);
        if (acti)
            Commit();
        return r;
    } catch (...) {
        // The id is read before the rollback and the clean-up, because it decides afterwards
        // whether a stored prescription is loaded again or an unsaved one gets a fresh buffer.
        const int id = FEntity ? FEntity->Id() : 0;
        if (acti && InTransaction())
            Rollback();
        // Restoring the buffer may fail as well. That second error is swallowed so that the
        // rethrow below still reports what stopped the import.
        try {
            if (FEntity)
                GeriAlinanlariBirak(*FEntity);
            if (id > 0)
                Load(id);
            else if (FEntity && IsAttached(FEntity))
                YeniTamponAfterFailedSave(FEntity);
        } catch (...) {
        }
        throw;
    }
}

// Finds or opens the prescription, fills it and saves it. The order matters: the header and the
// cards are set before the old lines are emptied, because the serials kept from those lines are
// stored with the transaction number, payer and patient found on the prescription. The lines
// follow, then the payment, and the packs go in last.
TRecete *TReceteService::ReceteyiKaydet(TReceteDto &d, TKurum *kurum, const TStokTanimla &aStokTanimla)
{
    const bool deneme = Tools::DenemeRecetesi(d.TCKimlikNo);
    const bool sgk = d.ReceteAktarimTipi == raktipSGK && !deneme;
    // A trial prescription gets its transaction number from ReceteIslemNoOlustur before the search
    // below, so that search and the stored header both use the same number.
    if (d.ReceteAktarimTipi == raktipSGK && deneme)
        d.IslemNo = ReceteIslemNoOlustur(d.IslemNo);

    double eskiTutar = 0;
    bool yeni = true;
    if (TRecete *mevcut = GetReceteByIslemNoKurum(d.IslemNo, kurum)) {
        Load(mevcut->Id());
        // Taken now because AktarilanTutarlar overwrites this field. AktarilanTahsilat needs the
        // former amount to tell whether the payments still fit.
        eskiTutar = FEntity->EczOdenecekTutar();
        yeni = false;
    } else {
        New(sftReceteliSatis, true);
    }
    TRecete *r = FEntity;
    if (!yeni)
        RefreshStokFisHareket(r);

    AktarilanBaslik(*r, d, kurum, sgk);
    AktarilanKisiler(*r, d, kurum);
    AktarilanTutarlar(*r, d, kurum);
    // The packs come back as plain copies of their values, so they outlive the lines they were on.
    const QList<TReceteSeriNoItemDto> eskiSeriler = SatirlariBosalt(*r);
    // The products and packs read ahead for the lines are let go when the
    // whole save has ended.
    const auto tazeBirak = qScopeGuard([this] { OnYuklemeleriBirak(); });
    // Besides returning whether a line has a report code, this call may append kept serials to
    // d.SeriItems, which the choice of packs further down reads. It must therefore run before that
    // choice.
    r->SetRaporlu(AktarilanSatirlar(d, sgk, aStokTanimla));

    // The stamp is written only for an import that names a user, and only when the prescription
    // does not already carry that user as its last modifier.
    if (TKullanici *k = TAppManager::GetInstance().AktifKullanici(); k && d.UserID > 0 && r->LastModifierUserId() != k->Id()) {
        r->SetLastModifierUserId(k->Id());
        r->SetLastModificationTime(QDateTime::currentDateTime());
    }
    // Placed after the lines because some channels have their amount recalculated from the
    // document instead of taken from the record.
    AktarilanTahsilat(*r, d, yeni, eskiTutar);
    QString mesaj;
    // Packs in the record win, including the kept serials just added to it. The packs copied from
    // the old lines serve only when the record has none, for instance when a payer other than SGK
    // sends the prescription again without serials.
    const QList<TReceteSeriNoItemDto> seriler = !d.SeriItems.isEmpty() ? d.SeriItems : eskiSeriler;
    // A new prescription takes its packs in the same save; one whose lines
    // were replaced first settles the dropped packs with its save.
    if (yeni && !seriler.isEmpty())
        SerileriEkle(seriler, d.KarekodSonlandirma, mesaj);
    Save();
    r = FEntity;
    if (r->Hasta())
        FHastaService->SilinenHastaBilgisiEkleDuzelt(r->Hasta(), r->EReceteNo(), r->TeslimTCNo(),
                                                     r->ReceteTarihi().toString(QStringLiteral("dd.MM.yyyy")));
    // Second half for an existing prescription: the first save has written the new lines, which
    // are read again, given their packs and saved once more.
    if (!yeni && !seriler.isEmpty()) {
        RefreshStokFisHareket(FEntity);
        SerileriEkle(seriler, d.KarekodSonlandirma, mesaj);
        Save();
    }
    // A new prescription without packs holds just what it wrote: its rows
    // are not read back. Packs may have been taken from other documents in
    // the save, so those rows are read again.
    if (!yeni || !seriler.isEmpty())
        RefreshStokFisHareket(FEntity);
    return FEntity;
}

// The imported prescription's own fields.
void TReceteService::AktarilanBaslik(TRecete &aRecete, const TReceteDto &d, TKurum *kurum, bool sgk)
{
    TRecete *r = &aRecete;
    r->SetSgkRecetesi(sgk);
    r->SetIslemNo(d.IslemNo);
    r->SetEReceteNo(d.EReceteNo);
    r->SetProtokolNo(d.ProtokolNo);
    // Without a valid delivery date the prescription counts as handed out today, at midnight.
    r->SetAlisTarihi(d.IlacVerTar.isValid() ? d.IlacVerTar : QDateTime(QDate::currentDate(), QTime(0, 0)));
    r->SetReceteTarihi(d.ReceteTarihi);
    // The document date joins the delivery day with the present time of day: a delivery dated the
    // 3rd and imported on the 5th at 14:20 is recorded as the 3rd, 14:20.
    r->SetTarih(QDateTime(r->AlisTarihi().date(), QTime::currentTime()));
    r->SetReceteTuru(d.ReceteTur);
    r->SetReceteAltTuru(d.ReceteAltTuru);
    r->SetHastaTCNo(d.TCKimlikNo);
    r->SetTesisKodu(d.TesisKodu);
    r->SetSiraliDagitim(d.SiraliDagitim);
    r->SetReceteKapsamTuru(d.ReceteKapsamTuru);
    r->SetRecHastaTipi(d.HastaTipi);
    r->SetKurum(kurum);
    r->SetFFKurumdanAl(kurum->FFKurumdanAl());
    r->SetERecete(d.ERecete);
    // Each import starts with the flag down. SerileriEkle raises it again when a notified pack
    // matches a line and the record asks for the closing.
    r->SetMedulaSonlandirma(false);
    // An identity number of ten characters marks the patient as insured abroad. With another
    // length the flag is left as it stands, so an earlier true is not taken back here.
    if (d.TCKimlikNo.size() == 10)
        r->SetYurtDisiSigortali(true);
    // The mobile number is preferred to the landline. When both are empty, the telephone already
    // on the prescription stays.
    if (!Tools::IsEmptyTelefon(d.HastaGSM))
        r->SetHastaTelefon(d.HastaGSM);
    else if (!Tools::IsEmptyTelefon(d.HastaTel))
        r->SetHastaTelefon(d.HastaTel);
}

// The patient's, the receiver's and the doctor's cards of an import.
void TReceteService::AktarilanKisiler(TRecete &aRecete, TReceteDto &d, TKurum *kurum)
{
    TRecete *r = &aRecete;
    const TEczaneParametreleri &p = EczaneParametreleri();
    // The patient: by identity number, else by name.
    THasta *hasta = FHastaService->HastaKartiBul(-1, d.HastaAdi, d.HastaSoyadi, d.TCKimlikNo);
    if (hasta) {
        // Gaps in the record are filled from the card, so the update below passes the known
        // numbers on instead of empty ones. A number that came with the record is not replaced.
        if (d.HastaGSM.isEmpty())
            d.HastaGSM = hasta->Gsm();
        // The landline: the second number, else the first.
        if (d.HastaTel.isEmpty())
            d.HastaTel = !hasta->Telefon2().isEmpty() ? hasta->Telefon2() : hasta->Telefon1();
    }
    // May buy on account; stored with the card's save here, or a new
    // card's with the save of its deleted-data lists after the prescription.
    if (hasta)
        hasta->SetVeresiye(true);
    hasta = FHastaService->AddUpdateHasta(hasta, d.TCKimlikNo, d.HastaAdi, d.HastaSoyadi, d.HastaGSM, d.HastaTel, kurum,
                                          d.HastaTipi);
    if (hasta)
        hasta->SetVeresiye(true);
    r->SetHasta(hasta);

    // The receiver as a card of its own, when the pharmacy keeps them.
    if (p.TeslimCariTanimla && (!d.TeslimTCKimlikNo.isEmpty() || !d.TeslimAd.isEmpty())) {
        THasta *teslim = FHastaService->HastaKartiBul(-1, d.TeslimAd, d.TeslimSoyad, d.TeslimTCKimlikNo);
        if (!teslim) {
            teslim = FHastaService->AddUpdateHasta(nullptr, d.TeslimTCKimlikNo, d.TeslimAd, d.TeslimSoyad, d.HastaGSM,
                                                   d.HastaTel, kurum, d.HastaTipi);
            if (teslim)
                FHastaService->Save(teslim);
        }
    }

    // The diploma number is tried first and the name only when it finds nobody. With a name or a
    // number in the record, AddUpdateDoktor is then called even if no card was found, and its
    // result replaces the one searched.
    TDoktor *doktor = !d.DrDiplomaNo.isEmpty() ? FDoktorService->GetDoktorByDiplomaNo(d.DrDiplomaNo) : nullptr;
    if (!doktor && !(d.DrAdi + d.DrSoyadi).isEmpty())
        doktor = FDoktorService->SearchByAdiSoyadiGetFirst(d.DrAdi + QLatin1Char(' ') + d.DrSoyadi);
    if (!(d.DrAdi + d.DrSoyadi + d.DrDiplomaNo).isEmpty())
        doktor = FDoktorService->AddUpdateDoktor(doktor, d.DrAdi, d.DrSoyadi, d.DrDiplomaNo);
    // A prescription that still has no doctor gets the first card on file. A SenCard one is stored
    // without a doctor instead.
    if (!doktor && d.ReceteAktarimTipi != raktipSenCard)
        doktor = FDoktorService->GetFirstDoktor();
    r->SetDoktor(doktor);
}

// The imported amounts, the report dates, who pays the share and the diagnoses.
void TReceteService::AktarilanTutarlar(TRecete &aRecete, const TReceteDto &d, TKurum *kurum)
{
    TRecete *r = &aRecete;
    r->SetMuayeneKatilimElden(d.MuayeneKatilimElden);
    r->SetMuayeneKatilimMaastan(d.MuayeneKatilimMaas);
    r->SetRecKatilimElden(d.RecKatilimElden);
    r->SetRecKatilimMaastan(d.RecKatilimMaas);
    r->SetEczIskontoToplam(d.EczIskontoToplam);
    r->SetFiyatFarkiToplam(d.FiyatFarkiToplam);
    r->SetIlacKatPayiToplam(d.IlacKatPayiToplam);
    r->SetOdenecekTutar(d.OdenecekTutar);
    r->SetRecBrutToplam(d.RecBrutToplam);
    r->SetToplam(d.RecBrutToplam);
    r->SetEczOdenecekTutar(d.EczOdenecekTutar);
    r->SetRecKDV8(d.RecKDV8);
    r->SetRecKDV18(d.RecKDV18);
    r->SetIsMajistral(d.IsMajistral);
    r->SetTeslimYakinlik(d.Yakinlik);
    r->SetTeslimTCNo(d.TeslimTCKimlikNo);
    r->SetTeslimAdiSoyadi(d.TeslimIsim);
    // The record brings no report period here, so start and end both become the prescription date.
    // For the other prescriptions the two dates are not touched.
    if (d.HastaTipi == htipDiger || d.Raporlu || d.ReceteAltTuru == raltturYatan) {
        r->SetRaporBasTarihi(d.ReceteTarihi);
        r->SetRaporBitTarihi(d.ReceteTarihi);
    }
    // Decides whether the patient pays the medicine share in person. A ten-character identity
    // number settles it at once. For type htipDiger the ratio of share to gross decides, or a
    // report with a share above zero: with a report and a share of 12.50 the answer is yes
    // whatever the ratio says. The remaining types pay in person only when working.
    if (r->HastaTCNo().size() == 10)
        r->SetHkpHastadan(true);
    else if (d.HastaTipi == htipDiger)
        r->SetHkpHastadan(ReceteHastaTipHKPOran(d.IlacKatPayiToplam, d.RecBrutToplam, kurum) == htipCalisan
                          || (d.Raporlu && d.IlacKatPayiToplam > 0));
    else
        r->SetHkpHastadan(d.HastaTipi == htipCalisan);

    // One line for each diagnosis, so code A1 with text X becomes "A1 | X" and a line end. A
    // diagnosis without a text is left out, even if it has a code.
    QString tanilar;
    for (const TReceteTaniItemDto &t : std::as_const(d.TaniItems))
        if (!t.Aciklama.isEmpty())
            tanilar += t.Kodu + QStringLiteral(" | ") + t.Aciklama + QStringLiteral("\r\n");
    r->SetTanilar(tanilar.toUtf8());
}

// Empties the prescription and returns copies of the packs that were on it. The look-ups the
// deletion needs are read beforehand into FSilme, which BorcBagi and SeriYedekle use while its
// Aktif flag is set.
QList<TReceteSeriNoItemDto> TReceteService::SatirlariBosalt(TRecete &aRecete)
{
    TRecete *r = &aRecete;
    // The lines are replaced; the packs they had are kept for the new ones.
    QList<TReceteSeriNoItemDto> eskiSeriler;
    QList<int> eskiSatirlar;
    for (TStokHareket *h : r->StokHareketleri().Items()) {
        for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items())
            if (TSeriMiad *s = sh->SeriMiad()) {
                TReceteSeriNoItemDto item;
                item.Barkod = s->Barkod();
                item.SeriNo = s->SeriNo();
                item.PartiNo = s->PartiNo();
                item.MiadTarihi = s->MiadTarihi();
                item.ITSBildirim = sh->ITSBildirim();
                eskiSeriler << item;
            }
        // The ids are gathered first because DeleteStokHareketiById takes lines out of the very
        // collection this loop walks.
        eskiSatirlar << h->Id();
    }
    if (eskiSatirlar.isEmpty())
        return eskiSeriler;
    // The owed-drug links and the kept serials of every line are read once;
    // the kept serials made for the lines are saved together, and the
    // emptied lines deleted with them, before the new lines are made.
    FSilme = TSilmeOnYuklemesi();
    FSilme.Aktif = true;
    // FSilme holds bare pointers and ids that are right only for this deletion. Clearing it on
    // every way out keeps a later single-line deletion from answering out of old data.
    const auto bitti = qScopeGuard([this] { FSilme = TSilmeOnYuklemesi(); });
    if (r->Id() > 0)
        for (TTempBorcIlac *b : FBorcIlacService->TempBorcIlacService()
                                    .GetAll()
                                    .Where(kalmora::orm::Prop(QStringLiteral("IslemNo")) == QString::number(r->Id()))
                                    .OrderBy(QStringLiteral("Id"))
                                    .List())
            if (b->Stok())
                FSilme.Baglar[{b->Stok()->Id(), b->SeriNo()}] << b->Id();
    if (r->SgkRecetesi() && !r->IslemNo().isEmpty())
        for (TSeriMiadYedek *y : FSeriMiadYedekService->GetSeriMiadYedekList(r->IslemNo(), 0))
            if (y->Stok() && !FSilme.Yedekler.contains({y->Stok()->Id(), y->SeriNo()}))
                FSilme.Yedekler.insert({y->Stok()->Id(), y->SeriNo()}, y);
    for (int id : std::as_const(eskiSatirlar))
        DeleteStokHareketiById(id);
    // FSilme owns these new rows through unique_ptr, so they have to be saved before the guard
    // resets it.
    if (!FSilme.YeniYedekler.empty())
        kalmora::orm::SaveAll(ObjectManager(), FSilme.YeniYedekler);
    // Pending deletions and changes to kept serials are written now, so that the reading of kept
    // serials in AktarilanSatirlar finds them.
    ObjectManager().Flush();
    return eskiSeriler;
}

// Finds the owed-drug link of a pack. The rows read ahead answer only for the open prescription
// during SatirlariBosalt and only for a given product and serial; other questions go to the
// service.
TTempBorcIlac *TReceteService::BorcBagi(TStok *aStok, const QString &aReceteId, const QString &aSeriNo)
{
    if (!FSilme.Aktif || !aStok || aSeriNo.isEmpty() || !FEntity || aReceteId != QString::number(FEntity->Id()))
        return FBorcIlacService->TempBorcIlacService().GetTempBorcIlac(aStok, aReceteId, aSeriNo);
    // The first link still held: one given back meanwhile has left the manager.
    for (int id : FSilme.Baglar.value({aStok->Id(), aSeriNo}))
        if (TTempBorcIlac *b = ObjectManager().FindAttached<TTempBorcIlac>(id))
            return b;
    return nullptr;
}

// Makes one stock line for each item of the record whose product is known or can be made.
// Products, prices and kept serials are fetched for all items before the loop. Returns true when
// at least one line made has a report code, and for SGK adds the kept serials to d.SeriItems.
bool TReceteService::AktarilanSatirlar(TReceteDto &d, bool sgk, const TStokTanimla &aStokTanimla)
{
    const TEczaneParametreleri &p = EczaneParametreleri();
    bool raporlu = false;
    // These channels report the payer's price themselves, so the sales price comes from the
    // product's price list at the prescription date. For the others the record's price is the
    // sales price and the payer's price is worked out from it.
    const bool kurumFiyatli = d.ReceteAktarimTipi == raktipSGK || d.ReceteAktarimTipi == raktipIsBank
                           || d.ReceteAktarimTipi == raktipSenCard;
    // The record's products, their prices and the packs kept for it, each in
    // one statement for all lines.
    QStringList barkodlar;
    for (const TReceteIlacItemDto &item : std::as_const(d.IlacItems)) {
        barkodlar << item.Barkod;
        if (!item.RecYazBarkod.isEmpty())
            barkodlar << item.RecYazBarkod;
    }
    const QHash<QString, int> urunIdleri = StokService().GetIdsByBarkodlarWithFirst(barkodlar);
    // The lines' cards held from before are read again together, as each
    // line would read its own; with those just read they are then taken by
    // the lines as they are, inside the import's transaction.
    QList<int> taze;
    QList<kalmora::orm::Entity *> tutulan;
    // Only dispensed barcodes count here, each product once. A product that was merely prescribed
    // is not refreshed, as the line uses nothing but its id.
    for (const TReceteIlacItemDto &item : std::as_const(d.IlacItems)) {
        const int id = urunIdleri.value(item.Barkod);
        if (id <= 0 || taze.contains(id))
            continue;
        taze << id;
        if (TStok *s = ObjectManager().FindAttached<TStok>(id))
            tutulan << s;
    }
    QHash<QString, TStok *> urunler = StokService().GetByIdler(urunIdleri);
    if (InTransaction()) {
        if (!tutulan.isEmpty())
            ObjectManager().Refresh(tutulan);
        TazeStoklar(taze);
    }
    QHash<int, double> fiyatlar;
    if (kurumFiyatli) {
        QList<int> idler;
        for (TStok *s : urunler)
            idler << s->Id();
        fiyatlar = StokService().FiyatDegerleri(idler, sfytSatis, d.ReceteTarihi);
    }
    QHash<int, QList<TSeriMiadYedek *>> yedekler;
    if (sgk)
        for (TSeriMiadYedek *y : FSeriMiadYedekService->GetSeriMiadYedekList(d.IslemNo, 0))
            if (y->Stok())
                yedekler[y->Stok()->Id()] << y;
    for (const TReceteIlacItemDto &item : std::as_const(d.IlacItems)) {
        TStok *stok = urunler.value(item.Barkod);
        TStok *yazilan = item.RecYazBarkod.isEmpty() ? nullptr : urunler.value(item.RecYazBarkod);
        // An unknown barcode is added straight away when controlled import is off. When it is on,
        // the callback lets the caller define the product and returns its id; with no callback, or
        // an id of 0 or less, there is no card.
        if (!stok) {
            if (!p.KontrolluAktarim) {
                stok = StokService().AddStok(item.Barkod, item.Adi, GetUrunGrubuById(p.AktarUrunGrubuID));
            } else if (aStokTanimla) {
                bool yeniStok = false;
                const int id = aStokTanimla({QStringLiteral("Kod"), item.Barkod, QStringLiteral("Ad"), item.Adi}, yeniStok);
                stok = id > 0 ? FindStokById(id) : nullptr;
            }
            // A second line of the same barcode takes the card just made.
            if (stok)
                urunler.insert(item.Barkod, stok);
        }
        // An item without a product card is skipped and the rest of the prescription is still
        // imported.
        if (!stok)
            continue;
        double fiyat = 0, kurumFiyat = 0, kamuOrani = 0, kamuTutari = 0;
        if (kurumFiyatli) {
            kurumFiyat = item.KurumFiyat;
            const auto f = fiyatlar.constFind(stok->Id());
            fiyat = f != fiyatlar.cend() ? f.value() : GetFiyat(stok, sfytSatis, d.ReceteTarihi); // a card made here
        } else {
            fiyat = item.Fiyat;
            // The public discount rate comes from the product card. It ends up in Iskonto2 with
            // its amount beside it, while both stay 0 for channels that report the payer's price.
            kamuOrani = stok->KamuIndirimi();
            kurumFiyat = KurumFiyatHesapla(item.Fiyat, kamuOrani);
            kamuTutari = Tools::Percent(item.Fiyat, kamuOrani);
        }
        TStokHareketiDto h;
        h.FisTipi = sftReceteliSatis;
        h.HareketTipi = shrtCikis;
        h.StokId = stok->Id();
        h.StokTipi = stok->StokTipi();
        h.Miktar = item.Miktar;
        h.BrutFiyat = fiyat;
        h.IndirimliFiyat = fiyat;
        h.KurumFiyat = kurumFiyat;
        h.KdvOrani = stok->KdvOrani();
        h.Iskonto2 = kamuOrani;
        h.IskontoTutar2 = kamuTutari;
        // -1 stands for no separately prescribed product: the record named none, or its barcode is
        // not on file.
        h.RecYazilanStokID = yazilan ? yazilan->Id() : -1;
        h.RecYazilanMiktar = 1;
        h.FiyatFarki = item.FiyatFarki;
        h.KullanimMiktar = item.KullanimMiktar;
        h.KullanimDozu = item.KullanimDozu;
        h.Periyot = periyot(item.Periyot);
        h.PeriyotSayisi = item.PeriyotGun;
        h.RaporluIlac = !item.RaporKodu.isEmpty();
        h.RaporKodu = item.RaporKodu;
        h.IlacBitimTarihi = item.IlacBitimTarihi;
        raporlu = raporlu || h.RaporluIlac;
        SatirHesapla(h, stok, false);
        AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // Serials kept under this transaction number return with their product. SeriYedekID
        // travels along so that SerileriEkle can delete the kept row once the pack is on a line
        // again.
        if (sgk)
            for (TSeriMiadYedek *y : std::as_const(yedekler[stok->Id()])) {
                TReceteSeriNoItemDto s;
                s.Barkod = y->Barkod();
                s.SeriNo = y->SeriNo();
                s.PartiNo = y->PartiNo();
                s.MiadTarihi = y->MiadTarihi();
                s.ITSBildirim = y->ITSBildirim();
                s.SeriYedekID = y->Id();
                d.SeriItems << s;
            }
    }
    return raporlu;
}

// What the patient pays, as cash: a new prescription's; a changed amount
// replaces the old payments (told when they were not plain cash of it).
void TReceteService::AktarilanTahsilat(TRecete &aRecete, const TReceteDto &d, bool yeni, double eskiTutar)
{
    TRecete *r = &aRecete;
    double odenecek = d.EczOdenecekTutar;
    if (d.ReceteAktarimTipi == raktipTSK || d.ReceteAktarimTipi == raktipIsBank
        || d.ReceteAktarimTipi == raktipOzelSigorta || d.ReceteAktarimTipi == raktipSenCard) {
        // For these channels the amount due is taken from the recalculated document and not from
        // the record.
        FisiHesapla(false);
        odenecek = GetReceteTutar(r);
    }
    if (yeni) {
        AddUpdateNakitTahsilat(odenecek, true);
        AddUpdateKrediKartiylaTahsilat(0, 0, 1, 0, true);
    } else {
        // Suppose the old amount was 50 and the new one is 60. Cash of exactly 50 is replaced by
        // 60 without a word. Cash of 20 with the rest paid otherwise brings the message, then 60
        // in cash and a card payment of 0. If the amount is still 50, the payments stay as they
        // are.
        const double nakit = GetNakitTahsilatTutari();
        if (nakit > 0 && nakit == eskiTutar && eskiTutar != odenecek) {
            AddUpdateNakitTahsilat(odenecek, true);
        } else if (eskiTutar != odenecek) {
            Tools::MessageDialog(QStringLiteral("Dikkat"),
                                 QStringLiteral("Reçete Tutarı değişmiştir. \r\nEski Ödemeler silinip reçete "
                                                "\"Nakit\" olarak kaydedilecektir"));
            AddUpdateNakitTahsilat(odenecek, true);
            AddUpdateKrediKartiylaTahsilat(0, 0, 1, 0, true);
        }
    }
}

// Stores the line's serials under the transaction number so that a later import can put them back.
// Applies to SGK prescriptions only and must run while the packs are still on the line.
void TReceteService::SeriYedekle(TStokHareket *aSatir)
{
    TRecete *r = FEntity;
    if (!r || !r->SgkRecetesi() || !aSatir || !aSatir->Stok())
        return;
    for (TSeriMiadHareket *sh : aSatir->SeriMiadHareketleri().Items()) {
        TSeriMiad *s = sh->SeriMiad();
        if (!s)
            continue;
        // Outside the batch, or without a transaction number or serial to form a key, the service
        // finds and stores the row by itself.
        if (!FSilme.Aktif || r->IslemNo().isEmpty() || s->SeriNo().isEmpty()) {
            FSeriMiadYedekService->AddUpdateSeriMiadYedek(aSatir->Stok(), r->Kurum(), QDateTime::currentDateTime(),
                                                          s->Barkod(), s->SeriNo(), s->PartiNo(), s->MiadTarihi(),
                                                          r->IslemNo(), sh->ITSBildirim(), r->Hasta());
            continue;
        }
        // The row of (product, transaction number, serial) read before, or
        // one made now and saved with the others.
        TSeriMiadYedek *&y = FSilme.Yedekler[{aSatir->Stok()->Id(), s->SeriNo()}];
        if (!y) {
            FSilme.YeniYedekler.push_back(std::make_unique<TSeriMiadYedek>());
            y = FSilme.YeniYedekler.back().get();
        }
        y->SetStok(aSatir->Stok());
        y->SetKurum(r->Kurum());
        y->SetTarih(QDateTime::currentDateTime());
        y->SetBarkod(s->Barkod());
        y->SetSeriNo(s->SeriNo());
        y->SetPartiNo(s->PartiNo());
        y->SetMiadTarihi(s->MiadTarihi());
        y->SetIslemNo(r->IslemNo());
        y->SetITSBildirim(sh->ITSBildirim());
        y->SetHasta(r->Hasta());
        FSeriMiadYedekService->ValidateEntity(y);
    }
}

// Deals with packs leaving a line. One that was taken over from an owed drug goes back to that
// document and is removed from the line here. Another pack only has its id noted once in
// FDeletedSeriMiadIdList; its movement stays on the line, and the caller must remove it.
void TReceteService::SerileriBorcIlacaDondur(TStokHareket *aSatir, const QList<TSeriMiadHareket *> &aHareketler)
{
    const int receteId = FEntity ? FEntity->Id() : 0;
    for (TSeriMiadHareket *sh : aHareketler) {
        TSeriMiad *s = sh->SeriMiad();
        TTempBorcIlac *bag =
            s && receteId > 0 && aSatir->Stok() ? BorcBagi(aSatir->Stok(), QString::number(receteId), s->SeriNo()) : nullptr;
        if (bag) {
            // Read before the movement is removed from the line, since the owed drug's line needs
            // the notification state afterwards.
            const bool bildirim = sh->ITSBildirim();
            TStokHareket *borc = FBorcIlacService->RecetedenBorcIlacaGeriDon(bag);
            aSatir->SeriMiadHareketleri().Remove(sh);
            if (borc)
                FBorcIlacService->SeriyiSatiraEkle(borc, s, bildirim);
        } else if (s && !FDeletedSeriMiadIdList.contains(s->Id())) {
            FDeletedSeriMiadIdList << s->Id();
        }
    }
}

// Used when an import replaces lines. The serials are kept first, then owed packs are returned,
// and the line goes last, because both earlier steps read its packs.
void TReceteService::DeleteStokHareketiById(int aId)
{
    TStokHareket *satir = FindStokHareketById(aId);
    if (!satir)
        return;
    SeriYedekle(satir);
    SerileriBorcIlacaDondur(satir, satir->SeriMiadHareketleri().Items());
    // The channel's record replaces the line: its packs stay notified (no
    // cancellation is sent) and come back on the new line.
    if (TStokFis *fis = satir->StokFisi())
        fis->StokHareketleri().Remove(satir);
}

// Removes a line together with its packs, unlike the import's deletion, only after two checks: no
// saved pack may have a different last movement, and the notification must be cancellable. Both
// come before the first change, so a refusal leaves the line whole.
void TReceteService::DeleteStokHareketiByTransientId(const QString &aTransientId)
{
    TStokHareket *satir = FindStokHareketByTransientId(aTransientId);
    if (!satir)
        return;
    const QList<TSeriMiadHareket *> seriler = satir->SeriMiadHareketleri().Items();
    // A movement with id 0 has not been stored yet, so it is not compared with the pack's last
    // stored movement.
    for (TSeriMiadHareket *sh : seriler)
        if (TSeriMiad *s = sh->SeriMiad(); s && sh->Id() > 0)
            if (TSeriMiadHareket *son = GetSonHareket(s->Id()); son && son->Id() != sh->Id()) {
                ESeriAlreadyOutOfStock e(GetSonHareketBilgisi(
                    s->Id(), QLatin1Char('[') + s->SeriNo()
                                 + QStringLiteral("] Nolu Serinin başka hareketi mevcuttur, değişiklik yapılamaz!")));
                // The exception carries the pack and its latest movement, so that a handler can
                // tell which ones are in the way.
                e.SeriMiadId = s->Id();
                e.SeriMiadHareketId = son->Id();
                throw e;
            }
    if (!seriler.isEmpty() && !CanDeleteSeriMiad(seriler))
        throw Exception(QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));
    SerileriBorcIlacaDondur(satir, seriler);
    if (TStokFis *fis = satir->StokFisi())
        fis->StokHareketleri().Remove(satir);
}

// Removes one pack from a line. The base class handles it unless the pack is linked to an owed
// drug; an unknown line or movement also goes to the base, because no link can be found for it.
void TReceteService::DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                                        const QString &aSeriMiadHareketiTransientId)
{
    TStokHareket *satir = FindStokHareketByTransientId(aStokHareketiTransientId);
    TSeriMiadHareket *hareket = nullptr;
    if (satir)
        for (TSeriMiadHareket *s : satir->SeriMiadHareketleri().Items())
            if (s->TransientId() == aSeriMiadHareketiTransientId)
                hareket = s;
    TSeriMiad *seri = hareket ? hareket->SeriMiad() : nullptr;
    const int receteId = FEntity ? FEntity->Id() : 0;
    const bool bagli = seri && receteId > 0 && satir->Stok()
                    && FBorcIlacService->TempBorcIlacService().GetTempBorcIlac(satir->Stok(), QString::number(receteId),
                                                                             seri->SeriNo());
    if (!bagli) {
        Base::DeleteSeriMiadHareketiByTransientId(aStokHareketiTransientId, aSeriMiadHareketiTransientId);
        return;
    }
    // A pack taken over from an owed drug goes back to it.
    if (!CanDeleteSeriMiad({hareket}))
        throw Exception(QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));
    SerileriBorcIlacaDondur(satir, {hareket});
}

// Takes all packs off a line without asking for a notification to be cancelled. It walks a copied
// list from the end, since the line's own list shrinks meanwhile.
void TReceteService::DeleteSeriMiadHareketiAll(const QString &aStokHareketiTransientId)
{
    TStokHareket *satir = FindStokHareketByTransientId(aStokHareketiTransientId);
    if (!satir)
        return;
    const QList<TSeriMiadHareket *> liste = satir->SeriMiadHareketleri().Items();
    for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
        // The count shows whether the pack has already gone. With three packs, a return to an owed
        // drug leaves two and nothing more is done; if there are still three, the movement is
        // removed below.
        const int once = int(satir->SeriMiadHareketleri().Items().size());
        SerileriBorcIlacaDondur(satir, {*it});
        // A pack of no owed drug leaves the line; its serial is settled at the save.
        if (int(satir->SeriMiadHareketleri().Items().size()) == once)
            satir->SeriMiadHareketleri().Remove(*it);
    }
}

// Puts the given packs on the open prescription's lines, matched by barcode, in place of those
// already there. A pack that fails is reported through aMsg and does not stop the others. Saving
// is left to the caller.
void TReceteService::SerileriEkle(const QList<TReceteSeriNoItemDto> &aRecSerList, bool aKarekodSonlandirma,
                                  QString &aMsg)
{
    // Every line's packs read in one go (inside a transaction locked first,
    // as the save locks them), not one look-up and refresh a pack.
    {
        QList<int> stoklar, urunler;
        QStringList seriNolari;
        for (TStokHareket *h : FEntity->StokHareketleri().Items()) {
            TStok *stok = h->Stok();
            if (!stok)
                continue;
            urunler << stok->Id();
            // The two lists run in step, one entry in each for a pair: product 7 with serials A
            // and B gives 7, 7 and A, B. Adding to one without the other would pair serials with
            // wrong products.
            for (const TReceteSeriNoItemDto &item : aRecSerList)
                if (!item.SeriNo.isEmpty() && barkoduVar(stok, item.Barkod)) {
                    stoklar << stok->Id();
                    seriNolari << item.SeriNo;
                }
        }
        if (Connection().InTransaction())
            SerileriKilitleVeOnYukle(stoklar, seriNolari, urunler);
        else
            SerileriOnYukle(stoklar, seriNolari);
    }
    // The pairs answer only this call's look-ups; the save reads the packs'
    // state itself, since taking a pack from an owed drug here writes that
    // drug's document after the read.
    const auto onYuklemeyiBirak = qScopeGuard([this] {
        OnYuklemeleriBirak();
        FOnKilit = TOnKilit();
    });
    bool bildirimli = false;
    // The kept serials a line took back, deleted together afterwards.
    QList<int> geriAlinanYedekler;
    for (TStokHareket *h : FEntity->StokHareketleri().Items()) {
        DeleteSeriMiadHareketiAll(h->TransientId());
        TStok *stok = h->Stok();
        for (const TReceteSeriNoItemDto &item : aRecSerList) {
            if (!barkoduVar(stok, item.Barkod))
                continue;
            // Noted before the quantity is checked, so a notified pack that matches a line counts
            // even if that line is already full.
            if (item.ITSBildirim)
                bildirimli = true;
            // A line takes no more packs than its quantity: with a quantity of 2, a third matching
            // pack is passed over.
            if (h->SeriMiadHareketleri().Items().size() >= h->Miktar())
                continue;
            try {
                TSeriMiad *seri = FindSeriMiad(stok->Id(), item.SeriNo, item.MiadTarihi, shrtCikis);
                // A pack last given on credit is taken over from that owed drug.
                if (seri && seri->SonDurumu() == smdtCikmis && seri->SonHareketBolumu() == sftBorcIlac)
                    if (TBorcIlac *belge = FBorcIlacService->GetBorcIlacByStokIdAndSeriNo(stok->Id(), item.SeriNo))
                        if (auto *sahibi = dynamic_cast<THasta *>(belge->Cari());
                            sahibi && SeriyiBorcIlactanGetir(h, sahibi, stok, item)) {
                            // The kept row is marked for deletion only after the pack is on the
                            // line. If adding it throws, the row survives for another import.
                            if (item.SeriYedekID > 0)
                                geriAlinanYedekler << item.SeriYedekID;
                            continue;
                        }
                AddUpdateSeriMiadHareketi(h->TransientId(), {}, shrtCikis, item.Barkod, item.SeriNo, item.PartiNo,
                                          item.MiadTarihi, item.ITSBildirim, {}, 0, seri ? seri->Id() : 0, true, {},
                                          false);
                if (item.SeriYedekID > 0)
                    geriAlinanYedekler << item.SeriYedekID;
            } catch (const std::exception &) {
                aMsg = QStringLiteral("Bazı Serilerin Çıkışı Başarısız!Kontrol Ediniz!");
            }
        }
    }
    FSeriMiadYedekService->DeleteByIDs(geriAlinanYedekler);
    // The notification mark is set or cleared by what this call matched, so an empty pack list
    // clears it. MedulaSonlandirma is only ever raised here, never lowered.
    if (bildirimli) {
        FEntity->SetItsBildirim(QStringLiteral("999"));
        if (aKarekodSonlandirma)
            FEntity->SetMedulaSonlandirma(true);
    } else {
        FEntity->SetItsBildirim(QString());
    }
}

// Places a given set of packs on a prescription, importing the prescription first if it is not
// stored yet. Packs that this import added are then replaced by those of aRecSerList.
TRecete *TReceteService::SaveReceteSeri(TReceteDto &aReceteDTO, const QList<TReceteSeriNoItemDto> &aRecSerList,
                                        QString &aMsg)
{
    aMsg.clear();
    TKurum *kurum = aReceteDTO.KurumId > 0 ? FKurumService->GetById(aReceteDTO.KurumId) : nullptr;
    // With a known payer the transaction number is searched under that payer. Without a payer id,
    // or when its card is missing, the number alone decides.
    TRecete *r = kurum ? GetReceteByIslemNoKurum(aReceteDTO.IslemNo, kurum) : GetReceteIDByIslemNo(aReceteDTO.IslemNo, 0);
    if (!r)
        r = SaveRecete(aReceteDTO, *StokTanimlama::Kurulu);
    if (!r)
        return nullptr;
    if (FEntity != r)
        Load(r->Id());
    RefreshStokFisHareket(FEntity);
    SerileriEkle(aRecSerList, aReceteDTO.KarekodSonlandirma, aMsg);
    Save();
    RefreshStokFisHareket(FEntity);
    return FEntity;
}

// Sets or clears the closing flag on a stored prescription and imports it first when it is
// missing. The operation type has the last word: a type other than raitKKSonlandir clears the
// flag, even if the import has just raised it.
TRecete *TReceteService::UpdateKarekodSonlandir(TReceteDto &aReceteDto)
{
    TRecete *r = GetReceteIDByIslemNo(aReceteDto.IslemNo, 0);
    if (!r)
        r = SaveRecete(aReceteDto, *StokTanimlama::Kurulu);
    if (!r)
        return nullptr;
    Load(r->Id());
    RefreshStokFisHareket(FEntity);
    FEntity->SetMedulaSonlandirma(aReceteDto.ReceteAktarIslemTipi == raitKKSonlandir);
    // The mobile number goes into the first empty one of the card's two fields. When both are
    // taken, the card is left alone and the number is not stored.
    if (THasta *h = FEntity->Hasta(); h && !Tools::IsEmptyTelefon(aReceteDto.HastaGSM)) {
        if (h->Gsm().isEmpty())
            h->SetGsm(aReceteDto.HastaGSM);
        else if (h->Gsm2().isEmpty())
            h->SetGsm2(aReceteDto.HastaGSM);
    }
    Save();
    return FEntity;
}
