/*
 * Works out, checks, saves and deletes prescriptions, holding the current one in FEntity.
 * SatirHesapla prices one line, FisiHesapla sums the lines into the prescription, and Save takes
 * the patient's debt from those totals, so the recalculation has to come before the ledger rows.
 * The sub-services share this object's manager, so what they load can hang on the prescription and
 * one transaction covers the work. Several methods load the prescription they are given and so
 * replace the current one. The numbering methods search the stored prescriptions for the next free
 * number, and the remaining ones are look-ups or pass the call to a sub-service.
 */
#include "prescription/ReceteService.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/BorcIlac.h"
#include "data/CKBHareket.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ResmiFatura.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/TaniService.h"
#include "data/TempBorcIlac.h"
#include "data/TempBorcIlacService.h"
#include "prescription/BorcIlacService.h"
#include "prescription/CetasIstemcisi.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaSecimSorgusu.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteOranHesaplama.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadYedekService.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokService.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using kalmora::orm::Prop;

namespace {

const QString kHata = QStringLiteral("Hata");
const QString kUyari = QStringLiteral("Uyarı");

// A date can be valid for Qt and still be the application's null date; both tests are needed
// before a stored date is compared or used as a filter.
bool tarihVar(const QDateTime &aTarih)
{
    return aTarih.isValid() && !Tools::IsNullDate(aTarih);
}

double yuvarla(double x)
{
    return Tools::NorvikRound(x, 2, ytNormal);
}

// The colour as it stands in the messages; a type other than the four coloured ones gives an empty
// text.
QString renk(TReceteTuru aTur)
{
    switch (aTur) {
    case rturYesil:
        return QStringLiteral("Yeşil");
    case rturKirmizi:
        return QStringLiteral("Kırmızı");
    case rturMor:
        return QStringLiteral("Mor");
    case rturTuruncu:
        return QStringLiteral("Turuncu");
    default:
        return {};
    }
}

// Decides in SaveValidate whether the register number becomes the control number, and in
// ReceteStokTuruKontrol whether an unrestricted product is remarked on.
bool renkli(TReceteTuru aTur)
{
    return aTur == rturYesil || aTur == rturKirmizi || aTur == rturMor || aTur == rturTuruncu;
}

} // namespace

TReceteService::TReceteService() : Base(true)
{
    Kur();
}

TReceteService::TReceteService(kalmora::orm::ObjectManager &aManager) : Base(aManager)
{
    Kur();
}

TReceteService::~TReceteService() = default;

void TReceteService::Kur()
{
    // The sub-services share this manager, so that what they load can be
    // attached to the prescription and one transaction covers them all.
    FKurumService = std::make_unique<TKurumService>(*FManager);
    FDoktorService = std::make_unique<TDoktorService>(*FManager);
    FHastaService = std::make_unique<THastaService>(*FManager);
    FBorcIlacService = std::make_unique<TBorcIlacService>(*FManager);
    FTaniService = std::make_unique<TTaniService>(*FManager);
    FSeriMiadYedekService = std::make_unique<TSeriMiadYedekService>(*FManager);
    // A prescription needs no institution (a cash sale on prescription).
    SetSkipSaveValidate([this](const QString &aStep) {
        // The test runs at each validation and not once here, so it follows whichever prescription
        // is current then. Another document type still has its institution checked.
        return Entity() && Entity()->FisTipi() == sftReceteliSatis && aStep == QLatin1String("Kurum");
    });
}

// Calls the hook, if one is set, at named points of the delete. DeleteRecete reports
// "BorcIlacIade" and "Silindi" before its commit, so a hook that raises there makes the delete
// fail and roll back.
void TReceteService::Adim(const QString &aAdim)
{
    if (AdimKancasi)
        AdimKancasi(aAdim);
}

// --- life cycle ---------------------------------------------------------------------

void TReceteService::New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi)
{
    Base::New(aFisTipi, aGetKayitNumarasi);
}

void TReceteService::AfterNew(TRecete *aEntity)
{
    Base::AfterNew(aEntity);
    if (!aEntity)
        return;
    // These defaults come after the base has set up the new document, so they win over what it put
    // there. A new prescription is a white, normal one, handed to the patient in person, with the
    // drug share paid by the patient.
    aEntity->SetTeslimYakinlik(yknKendisi);
    aEntity->SetReceteTuru(rturBeyaz);
    aEntity->SetReceteAltTuru(raltturNormal);
    aEntity->SetRecHastaTipi(htipCalisan);
    aEntity->SetHkpHastadan(true);
    // Midnight on both dates: a new prescription starts with equal dates and passes the check that
    // it was not written after the purchase.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    aEntity->SetAlisTarihi(bugun);
    aEntity->SetReceteTarihi(bugun);
    aEntity->SetIslemNo(QString());
}

// The stricter way to save: it needs a patient, and a receiver marked as the patient may not carry
// another identity number. An empty receiver number passes. Methods here that call Save(FEntity)
// directly do not go through these two checks.
void TReceteService::Save()
{
    if (!FEntity || !FEntity->Hasta())
        throw Exception(QStringLiteral("Hasta Adı Boş Geçilemez"));
    if (FEntity->TeslimYakinlik() == yknKendisi && !FEntity->TeslimTCNo().isEmpty()
        && FEntity->TeslimTCNo() != FEntity->HastaTCNo())
        throw Exception(QStringLiteral("Teslim Alan kendisi seçildiğinde [Teslim T.C No], [TC. Kimlik No] farklı olamaz!"));
    Save(FEntity);
}

// The card that carries the debt: the family head's when the patient has one, else the patient's
// own, and null without a patient. The debit and the collections both use it, so they meet on one
// card. Without an argument the current prescription is meant.
TCariBase *TReceteService::OdeyenCari(const TRecete *aRecete) const
{
    const TRecete *r = aRecete ? aRecete : FEntity;
    if (!r || !r->Hasta())
        return nullptr;
    if (THasta *reis = r->Hasta()->AileReisi())
        return reis;
    return r->Hasta();
}

void TReceteService::Save(TRecete *aEntity)
{
    if (!aEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    // FisiHesapla works on the current prescription alone, so another one is saved with the totals
    // it already carries. The recalculation must stand before GetReceteTutar, which reads the
    // totals it stores.
    if (aEntity == FEntity)
        FisiHesapla(false);
    const double tutar = GetReceteTutar(aEntity);
    // The document date is the purchase day with the present time: a purchase of 3 March saved at
    // 14:05 is dated 3 March 14:05. It must be set before the ledger rows are prepared, as the
    // debit takes its date from it.
    aEntity->SetTarih(QDateTime(aEntity->AlisTarihi().date(), QTime::currentTime()));
    auto &hareketler = aEntity->CKBHareketleri();
    // Walks a copy of the list from its end, so removing a row disturbs neither the loop nor the
    // rows still to be visited.
    const auto sifirlariAt = [&hareketler] {
        const QList<TCKBHareket *> liste = hareketler.Items();
        for (auto it = liste.crbegin(); it != liste.crend(); ++it)
            if ((*it)->Tutar() == 0)
                hareketler.Remove(*it);
    };
    // A Cetas prescription gets no debit for the patient here; its ledger rows are just cleared of
    // zero amounts.
    if (aEntity->CetasRecetesi())
        sifirlariAt();
    else
        CariHareketleriniHazirla(*aEntity, tutar);
    OranlariSakla(*aEntity);
    if (FBekleyenBaglar.isEmpty()) {
        Base::Save(aEntity);
        return;
    }
    // The links get the new id in the save's transaction.
    const bool acti = !InTransaction();
    // An outer transaction stays the caller's: this method commits or rolls back only what it
    // started itself.
    if (acti)
        StartTransaction();
    try {
        Base::Save(aEntity);
        for (TTempBorcIlac *bag : std::as_const(FBekleyenBaglar))
            if (bag && FManager->IsAttached(bag)) {
                // The link holds the prescription's id as text. DeleteRecete looks the link up by
                // the same text, so the two must keep one format. A new prescription has its id
                // only after the base save, hence the order.
                bag->SetIslemNo(QString::number(aEntity->Id()));
                FManager->Flush(bag);
            }
        if (acti)
            Commit();
    } catch (...) {
        if (acti && InTransaction())
            Rollback();
        throw;
    }
    // Reached only when the block above went through; after an exception the list is still there
    // for another save.
    FBekleyenBaglar.clear();
}

// Brings the ledger rows in line with the amount owed: one debit on the payer's card, no rows of
// 0, collections on that same card, and the collected total on the prescription.
void TReceteService::CariHareketleriniHazirla(TRecete &aRecete, double aTutar)
{
    TCariBase *odeyen = OdeyenCari(&aRecete);
    auto &hareketler = aRecete.CKBHareketleri();
    TCKBHareket *borc = aRecete.GetBorcDekontuHareketi(odeyen, true);
    // The debit is rewritten only when its amount or its card differs, so saving an unchanged
    // prescription again does not go through SetCariHareketi.
    if (borc->Tutar() != aTutar || borc->Cari() != odeyen)
        aRecete.SetCariHareketi(odeyen, aRecete.Tarih(), aTutar, aRecete.Tarih());
    borc->SetCari(odeyen);
    if (aRecete.IskontoToplam() > 0)
        borc->SetAciklama(QStringLiteral("İskontolu Reçete Hareketi"));
    borc->SetKapali(true);

    const QList<TCKBHareket *> liste = hareketler.Items();
    for (auto it = liste.crbegin(); it != liste.crend(); ++it)
        if ((*it)->Tutar() == 0) {
            // A prescription that costs the patient nothing loses its debit row here. The pointer
            // is cleared because the loop below still tests it and would otherwise write to a
            // removed row.
            if (*it == borc)
                borc = nullptr;
            hareketler.Remove(*it);
        }

    // Cash and card rows alone count as collected; with 30 in cash and 20 by card the
    // prescription's collected total becomes 50.
    double tahsilat = 0;
    for (TCKBHareket *h : hareketler.Items()) {
        // Collections and the debit go to the same card.
        if (h->FisTipi() == ckbNakitTahsilat || h->FisTipi() == ckbKrediKartiylaTahsilat) {
            tahsilat += h->Tutar();
            h->SetCari(odeyen);
        }
        if (borc) {
            // Set again at each row from the running total, so the value after the last row is the
            // one that stays: the debit is closed when something was collected and open when
            // nothing was. If a payment is stamped 14:05:00 and the debit is not earlier, the
            // debit moves to 14:04:59.
            borc->SetKapali(tahsilat != 0);
            // The debit stands before its payments in the ledger.
            if (h != borc && h->IslemTarihi() <= borc->IslemTarihi())
                borc->SetIslemTarihi(h->IslemTarihi().addSecs(-1));
        }
    }
    aRecete.SetTahsilatToplam(tahsilat);
}

// Copies the institution's present rates onto the prescription. SatirHesapla reads these copies
// when it works for a printout, so a later change on the institution's card does not alter the
// figures of a saved prescription. Without an institution the stored rates stay as they are.
void TReceteService::OranlariSakla(TRecete &aRecete)
{
    const TKurum *kurum = aRecete.Kurum();
    if (!kurum)
        return;
    aRecete.SetIlacKurumaIndirim(kurum->IlacKurumaIndirim());
    aRecete.SetOKPKurumaIndirim(kurum->OzelKurumaIndirim());
    switch (aRecete.RecHastaTipi()) {
    case htipCalisan:
        aRecete.SetIlacHastaKatilimPayi(kurum->IlacCalisanHKP());
        aRecete.SetOKPHastaKatilimPayi(kurum->OzelCalisanHKP());
        break;
    case htipEmekli:
        aRecete.SetIlacHastaKatilimPayi(kurum->IlacEmekliHKP());
        aRecete.SetOKPHastaKatilimPayi(kurum->OzelEmekliHKP());
        break;
    case htipDiger:
        aRecete.SetIlacHastaKatilimPayi(kurum->IlacDigerHKP());
        aRecete.SetOKPHastaKatilimPayi(kurum->OzelDigerHKP());
        break;
    // A patient type outside the three has no share rate of its own on the card, so the shares
    // already stored are kept.
    default:
        break;
    }
}

void TReceteService::SaveValidate(TRecete *aEntity)
{
    Base::SaveValidate(aEntity);
    if (!aEntity)
        return;
    // Compares the days and not the times: a prescription written at 15:00 and filled at 10:00 of
    // the same day passes. A missing prescription date is not checked.
    if (tarihVar(aEntity->ReceteTarihi()) && aEntity->AlisTarihi().date() < aEntity->ReceteTarihi().date())
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Reçete tarihi alınış tarihinden büyük olamaz!"),
                                        QStringLiteral("Hata"));
    // The report period is checked only when both of its ends are given; equal dates pass.
    if (tarihVar(aEntity->RaporBasTarihi()) && tarihVar(aEntity->RaporBitTarihi())
        && aEntity->RaporBitTarihi() < aEntity->RaporBasTarihi())
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Raporlu başlangıç tarihi bitiş tarihinden büyük olamaz!"),
                                        QStringLiteral("Hata"));
    // The control number is derived and overwritten at each validation. A coloured prescription
    // with register year 2024 and number 15 gets "2024-15"; one that is not coloured, or has no
    // register number, gets an empty one. Without an institution the field is left alone.
    if (aEntity->Kurum()) {
        if (renkli(aEntity->ReceteTuru()) && aEntity->DefterNo() > 0)
            aEntity->SetKontrolNo(aEntity->DefterYili() + QLatin1Char('-') + QString::number(aEntity->DefterNo()));
        else
            aEntity->SetKontrolNo(QString());
    }
}

// The register number is drawn at the last moment and only for a new prescription with an
// institution and no number yet, so a number given earlier is kept and a resave does not use up
// another.
void TReceteService::KayitOncesiKontrol(TStokFis &aFis, bool aIsNew)
{
    Base::KayitOncesiKontrol(aFis, aIsNew);
    if (auto *recete = dynamic_cast<TRecete *>(&aFis); recete && aIsNew && recete->Kurum() && recete->DefterNo() < 1)
        DefterNumarasiCek(*recete);
}

void TReceteService::DefterNumarasiCek(TRecete &aRecete)
{
    QString yili;
    int no = 0;
    // The purchase date picks the register year; without one, today does.
    const QDateTime tarih = tarihVar(aRecete.AlisTarihi()) ? aRecete.AlisTarihi() : QDateTime::currentDateTime();
    // One series at a time until the commit: the number read here is the
    // one stored, whoever saves at the same moment.
    Connection().Select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext($1))"),
                        {QStringLiteral("RECETE_DEFTER:%1%2")
                             .arg(tarih.date().year())
                             .arg(aRecete.Kurum()->RecKayitDefteri() ? QString() : QStringLiteral("!"))});
    GetDefterYilNo(tarih, aRecete.Kurum()->RecKayitDefteri(), yili, no);
    aRecete.SetDefterYili(yili);
    aRecete.SetDefterNo(no);
}

// --- delete ---------------------------------------------------------------------------

bool TReceteService::DeleteRecete(TRecete *aRecete)
{
    if (!aRecete)
        return false;
    // Prescriptions that are finalized or invoiced are refused before anything is loaded or
    // changed. The user is told here, and EAbort is thrown without a text of its own.
    if (aRecete->MedulaSonlandirma()) {
        Tools::MessageDialog(QString(),
                             QStringLiteral("Medula üzerinden aktarılmış ve SGK Onay işlemi yapılmış reçete kaydını silemezsiniz"));
        throw EAbort();
    }
    if (aRecete->ResmiFatura()) {
        Tools::MessageDialog(QString(), QStringLiteral("Faturalanmış reçete kaydını silemezsiniz."));
        throw EAbort();
    }
    // The id is read before Load, which makes the stored prescription the current one. From here
    // on the work is done on that object and not on the one passed in. An unsaved prescription,
    // with an id of 0, is used as it stands.
    const int id = aRecete->Id();
    if (id > 0 && FEntity != aRecete)
        Load(id);
    TRecete *recete = id > 0 ? FEntity : aRecete;
    // The lines are read again so that the checks below see the packs as they are stored now.
    if (id > 0)
        RefreshStokFisHareket(recete);
    FDeletedSeriMiadIdList.clear();

    QList<TSeriMiadHareket *> seriler;
    for (TStokHareket *h : recete->StokHareketleri().Items())
        for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
            if (sh->SeriMiad() && sh->Id() > 0) {
                // A pack can be taken back only while this sale is its latest movement. If the
                // sale is movement 10 and the pack also has a movement 12, the delete stops here,
                // before any cancellation has been sent.
                TSeriMiadHareket *son = GetSonHareket(sh->SeriMiad()->Id());
                if (son && son->Id() != sh->Id())
                    throw Exception(QLatin1Char('[') + sh->SeriMiad()->SeriNo()
                                    + QStringLiteral("] Seri/Miad bilgilerinin başka hareketi mevcuttur, değişiklik yapılamaz!"));
            }
            seriler << sh;
        }

    // The tracking cancellations go out before the transaction (they wait
    // for the network); each result is stored as it comes by the bridge.
    if (!seriler.isEmpty() && !CanDeleteSeriMiad(seriler))
        throw Exception(QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));

    const bool acti = !InTransaction();
    QString hata;
    // Holds what is needed after the delete: the owed-drug link, the pack and its notification
    // flag. They are copied out first because the pack's movement on this prescription goes with
    // the prescription.
    struct TIade {
        TTempBorcIlac *Bag;
        TSeriMiad *Seri;
        bool ITSBildirim;
    };
    std::vector<TIade> iadeler;
    try {
        if (acti)
            StartTransaction();
        // Owed units go back inside the transaction: a failed delete keeps
        // them on the prescription.
        for (TStokHareket *h : recete->StokHareketleri().Items())
            for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
                TSeriMiad *seri = sh->SeriMiad();
                // The link is found by product, by the prescription's id as text, which is what
                // Save wrote into it, and by serial number. An unsaved prescription has no id to
                // search by, so nothing is looked up.
                TTempBorcIlac *bag = seri && id > 0 ? FBorcIlacService->TempBorcIlacService().GetTempBorcIlac(
                                                          h->Stok(), QString::number(id), seri->SeriNo())
                                                    : nullptr;
                // A pack that came from an owed drug is set aside to go back there; any other pack
                // goes straight on the list that DeleteUpdateSeriMiad works from.
                if (bag && h->Stok())
                    iadeler.push_back({bag, seri, sh->ITSBildirim()});
                else if (seri)
                    FDeletedSeriMiadIdList << seri->Id();
            }
        // The owed lines are made again before the delete, but their packs are attached only after
        // it, when the prescription no longer holds them. Each line is kept beside its link data
        // for that second step.
        std::vector<std::pair<TStokHareket *, TIade>> satirlar;
        for (const TIade &i : iadeler)
            satirlar.emplace_back(FBorcIlacService->RecetedenBorcIlacaGeriDon(i.Bag), i);
        Adim(QStringLiteral("BorcIlacIade"));
        try {
            if (Base::DeleteRecete(recete)) {
                // The packs are the owed lines' again.
                for (const auto &[satir, i] : satirlar)
                    if (satir) {
                        FBorcIlacService->SeriyiSatiraEkle(satir, i.Seri, i.ITSBildirim);
                        FDeletedSeriMiadIdList << i.Seri->Id();
                    }
                DeleteUpdateSeriMiad();
            }
            Adim(QStringLiteral("Silindi"));
        } catch (const std::exception &e) {
            // The message is kept and not thrown at once, so that the rollback and the rereading
            // below come first. It then reaches the caller as it is, while a failure outside this
            // inner block gets the general delete message around it.
            const auto *ex = dynamic_cast<const Exception *>(&e);
            hata = ex ? ex->Message() : QString::fromUtf8(e.what());
        }
        if (acti) {
            if (hata.isEmpty())
                Commit();
            else
                Rollback();
        }
    } catch (const std::exception &e) {
        if (acti && InTransaction())
            Rollback();
        const auto *ex = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Stok Fişi Silinirken Sorun Oluştu![")
                        + (ex ? ex->Message() : QString::fromUtf8(e.what())) + QLatin1Char(']'));
    }
    if (!hata.isEmpty()) {
        // What the rollback undid is read again: the owed-drug document is
        // let go (its new rows are gone), the packs and the prescription reread.
        if (TBorcIlac *b = FBorcIlacService->Entity(); b && FManager->IsAttached(b)) {
            FBorcIlacService->SetEntity(nullptr);
            FManager->Evict(b);
            // After the eviction the manager no longer looks after the document. If the manager
            // owned its objects, this pointer takes over and frees it at the end of the block;
            // otherwise it stays empty.
            std::unique_ptr<TBorcIlac> birakilan(FManager->OwnsObjects() ? b : nullptr);
        }
        for (const TIade &i : iadeler)
            if (i.Seri && FManager->IsAttached(i.Seri))
                FManager->Refresh(i.Seri);
        if (id > 0)
            Load(id);
        throw Exception(hata);
    }
    // The deleted prescription must not stay the current one, or a later save would work on an
    // object that is gone.
    FEntity = nullptr;
    return true;
}

// The answer comes from a count in the database and not from the delete: true means that no
// prescription carries the number any more, also when there was none to begin with. The count
// ignores the institution, so another institution's prescription with the same number makes it
// false. An error from the delete is raised again after the count.
bool TReceteService::DeleteReceteByIslemNo(const QString &aIslemNo, TKurum *aKurum)
{
    if (aIslemNo.isEmpty())
        return false;
    TRecete *r = aKurum ? GetReceteByIslemNoKurum(aIslemNo, aKurum) : GetReceteIDByIslemNo(aIslemNo, 0);
    std::exception_ptr hata;
    if (r) {
        try {
            DeleteRecete(r);
        } catch (...) {
            hata = std::current_exception();
        }
    }
    QSqlQuery q = Connection().Select(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = $1"), {aIslemNo});
    const bool yok = q.next() && q.value(0).toInt() == 0;
    if (hata)
        std::rethrow_exception(hata);
    return yok;
}

// --- checks -------------------------------------------------------------------------------

bool TReceteService::ReceteKaydetKontrol()
{
    const TEczaneParametreleri &p = EczaneParametreleri();
    // Either a controlled transfer or a default product group is enough to go on; only when both
    // are absent is the user told and the transfer stopped.
    if (p.KontrolluAktarim || p.AktarUrunGrubuID > 0)
        return true;
    Tools::MessageDialog(kUyari,
                         QStringLiteral("Aktarımın başlaması için Eczane Tanımlarından, \"Aktarımda Varsayılan Ürün "
                                        "Grubu\" alanına bir değer girmelisiniz!"));
    return false;
}

// Checks the product's prescription colour against the prescription's. False means the product may
// not go on it: a product that needs a red prescription is refused on a green one as well as on a
// white one. No product, or a product without a colour rule, passes.
bool TReceteService::ReceteStokTuruKontrol(TReceteTuru aReceteTur, TStok *aStok, bool iscontrol)
{
    if (!aStok)
        return true;
    TReceteTuru gereken = rturHepsi;
    switch (aStok->ReceteTipi()) {
    case rtYesilReceteKapsaminda:
        gereken = rturYesil;
        break;
    case rtKirmiziReceteKapsaminda:
        gereken = rturKirmizi;
        break;
    case rtMorReceteKapsaminda:
        gereken = rturMor;
        break;
    case rtTuruncuReceteKapsaminda:
        gereken = rturTuruncu;
        break;
    case rtSatisiSerbest:
        // Just a remark: an unrestricted product on a coloured prescription is still accepted.
        // Callers that do not want the message leave iscontrol false.
        if (iscontrol && renkli(aReceteTur))
            Tools::MessageDialog(kUyari, QStringLiteral("Bu ilaç ") + renk(aReceteTur)
                                             + QStringLiteral(" reçete kapsamında değildir") + QStringLiteral("\r\n")
                                             + renk(aReceteTur) + QStringLiteral(" reçete ile verilmesi gerekir."));
        return true;
    default:
        return true;
    }
    if (aReceteTur == gereken)
        return true;
    Tools::MessageDialog(QString(), aStok->UrunAdi() + QLatin1Char(' ') + renk(gereken)
                                        + QStringLiteral(" reçete kapsamındadır. ") + QStringLiteral("\r\n")
                                        + renk(gereken) + QStringLiteral(" reçete ile verilmesi gerekir!"));
    return false;
}

// Only a purchase before the prescription date gives false. Exceeding the institution's limit of
// days shows a message and still returns true, so the caller goes on.
bool TReceteService::ReceteTarihKontrol(const QDateTime &RecTarihi, const QDateTime &AlisTarihi, TKurum *aKurum)
{
    if (AlisTarihi < RecTarihi) {
        Tools::MessageDialog(kHata, QStringLiteral("Reçete tarihi alınış tarihinden büyük olamaz!"));
        return false;
    }
    if (!aKurum || aKurum->RecKayitGunu() <= 0)
        return true;
    int izin = aKurum->RecKayitGunu();
    // The limit grows by two days when its last day falls on a Saturday, Sunday or Monday. With a
    // limit of 3, a prescription written on a Wednesday ends on Saturday and gets 5 days; one
    // written on a Tuesday ends on Friday and keeps 3. The message names the institution's own
    // figure, here 3.
    const int gun = RecTarihi.date().addDays(aKurum->RecKayitGunu()).dayOfWeek();
    if (gun == Qt::Saturday || gun == Qt::Sunday || gun == Qt::Monday)
        izin += 2;
    // The difference is in days with fractions, so the time of day counts: 5 days and 6 hours is
    // 5.25 and exceeds a limit of 5.
    const double fark = double(RecTarihi.msecsTo(AlisTarihi)) / (24.0 * 60 * 60 * 1000);
    if (fark > izin)
        Tools::MessageDialog(kHata, QStringLiteral("Reçetenin yazıldığı tarih ile alınış tarihi arası\r\n")
                                        + QString::number(aKurum->RecKayitGunu())
                                        + QStringLiteral(" iş gününü geçmektedir!"));
    return true;
}

// True when a product asks for the entry warning and its warning type is neither the general one
// nor antibiotic, so an antibiotic alone does not make it true.
bool TReceteService::RenkliReceteliIlacVarmi(TRecete *aRecete)
{
    if (!aRecete)
        return false;
    for (TStokHareket *h : aRecete->StokHareketleri().Items())
        if (TStok *s = h->Stok(); s && s->RenkliReceteGirisUyarisi() && s->RReceteUyariTip() != rrstipHepsi
                                   && s->RReceteUyariTip() != rrstipAntibiyotik)
            return true;
    return false;
}

// With aRefresh the lines of a saved prescription are read again first; an unsaved one has nothing
// stored to read and is searched as it is.
bool TReceteService::RecetedeSeriVar(TRecete *aRecete, bool aRefresh)
{
    if (!aRecete)
        return false;
    if (aRefresh && aRecete->Id() > 0)
        RefreshStokFisHareket(aRecete);
    for (TStokHareket *h : aRecete->StokHareketleri().Items())
        if (!h->SeriMiadHareketleri().Items().isEmpty())
            return true;
    return false;
}

// --- payments -------------------------------------------------------------------------------

void TReceteService::AddUpdateNakitTahsilat(double aTutar, bool aKapali)
{
    // The payer is worked out here, so a caller cannot book a collection on a different card than
    // the one CariHareketleriniHazirla debits.
    Base::AddUpdateNakitTahsilat(OdeyenCari(), aTutar, aKapali);
}

void TReceteService::AddUpdateKrediKartiylaTahsilat(double aTutar, int aBankaPosNo, int aTaksitSayisi,
                                                    int aHesabaGecmeGunSayisi, bool aKapali)
{
    Base::AddUpdateKrediKartiylaTahsilat(OdeyenCari(), aTutar, aBankaPosNo, aTaksitSayisi, aHesabaGecmeGunSayisi,
                                         aKapali);
}

void TReceteService::AddUpdateBorcDekontu(double aTutar)
{
    Base::AddUpdateBorcDekontu(OdeyenCari(), aTutar);
}

// --- pricing ------------------------------------------------------------------------------------

bool TReceteService::ProvizyonsuzKurum(const TKurum *aKurum)
{
    return TKurumService::ProvizyonsuzKurum(aKurum);
}

// The price less the product's public discount. The discount is rounded first, in the
// institution's way, and then subtracted: 12.35 at 11 percent gives 1.3585, rounded normally to
// 1.36, and leaves 10.99. Without a product, or for one the patient pays in full, the price comes
// back unchanged.
double TReceteService::ReceteKurumFiyatHesapla(double aFiyat, TStok *aStok)
{
    if (!aStok || aStok->ReceteHesapTipi() == rhtBedeliniHastaOdeyecek)
        return aFiyat;
    const TKurum *kurum = FEntity ? FEntity->Kurum() : nullptr;
    const TYuvarlamaTipi t = kurum ? kurum->KrmFiyYuvTipi() : ytNormal;
    return aFiyat - Tools::NorvikRound(aFiyat * aStok->KamuIndirimi() / 100.0, 2, t);
}

// Products the institution pays in full share the drug discount rate. A product the patient pays
// gets 0, as there is nothing to bill to the institution.
double TReceteService::KurumIndirimOranGetir(TStok *aStok, TKurum *aKurum)
{
    if (!aKurum || !aStok)
        return 0;
    switch (aStok->ReceteHesapTipi()) {
    case rhtIlac:
    case rhtBedeliniKurumOdeyecek:
        return aKurum->IlacKurumaIndirim();
    case rhtOzelKatilimPayli:
        return aKurum->OzelKurumaIndirim();
    default:
        return 0;
    }
}

// The patient's share depends on the product's kind and on the patient type of the current
// prescription. A product the institution pays in full falls to the default and gets 0, although
// it has a discount rate above. With the sub-type raltturYatan the share is 0 for every product.
double TReceteService::KurumHKPOranGetir(TStok *aStok, TKurum *aKurum)
{
    if (!aKurum || !aStok)
        return 0;
    const TRecHastaTipi tip = FEntity ? FEntity->RecHastaTipi() : htipHepsi;
    if (FEntity && FEntity->ReceteAltTuru() == raltturYatan)
        return 0;
    switch (aStok->ReceteHesapTipi()) {
    case rhtIlac:
        return tip == htipCalisan  ? aKurum->IlacCalisanHKP()
               : tip == htipEmekli ? aKurum->IlacEmekliHKP()
               : tip == htipDiger  ? aKurum->IlacDigerHKP()
                                   : 0;
    case rhtOzelKatilimPayli:
        return tip == htipCalisan  ? aKurum->OzelCalisanHKP()
               : tip == htipEmekli ? aKurum->OzelEmekliHKP()
               : tip == htipDiger  ? aKurum->OzelDigerHKP()
                                   : 0;
    default:
        return 0;
    }
}

// Prices one line in place, for FisiHesapla and for the rows of GetStokHareketleriForRecete alike.
// With quantity 2, price 50, discount 3 percent and share 10 percent, the gross is 100 and the
// discount 3. The share is 10, or 9.70 when the institution takes it after the discount. The first
// case leaves 87 for the institution.
void TReceteService::SatirHesapla(TStokHareketiDto &d, TStok *aStok, bool aDokumHesabi)
{
    TRecete *r = FEntity;
    TKurum *kurum = r ? r->Kurum() : nullptr;
    if (!aStok)
        aStok = FindStokById(d.StokId);
    const bool ozel = r && r->ReceteTuru() == rturOzel;
    const bool kamuDus = r && r->IskUrunden() && EczaneParametreleri().KrmIskUrunden;
    // No institution is treated like a provision-free one: no discount is given, and the patient's
    // share is the whole amount unless the drug is reported.
    const bool provizyonsuz = !kurum || ProvizyonsuzKurum(kurum);
    // A stored institution price replaces the gross price only for an institution with provision,
    // and on a printout only when that institution wants institution prices printed.
    const bool kurumFiyat = d.KurumFiyat > 0 && kurum && (!aDokumHesabi || kurum->DokKurumFiyat()) && !provizyonsuz;

    double fiyat = kurumFiyat ? d.KurumFiyat : d.BrutFiyat;
    // The gross amount is fixed before the public discount may lower the price. With quantity 2,
    // price 50 and 10 percent public discount BrutTutar is 100, while Tutar below becomes 90. A
    // stored institution price already has its reduction, so it is not lowered a second time.
    d.BrutTutar = yuvarla(d.Miktar * fiyat);
    if (kamuDus && !kurumFiyat && !provizyonsuz && !ozel)
        fiyat = ReceteKurumFiyatHesapla(d.BrutFiyat, aStok);
    d.Tutar = yuvarla(fiyat * d.Miktar);

    double indirim = 0;
    double pay = 0;
    // Live work takes the rates from the institution's card as it is now; a printout takes the
    // ones OranlariSakla left on the prescription.
    if (!aDokumHesabi) {
        indirim = KurumIndirimOranGetir(aStok, kurum);
        pay = KurumHKPOranGetir(aStok, kurum);
    } else if (r && aStok) {
        switch (aStok->ReceteHesapTipi()) {
        case rhtIlac:
            indirim = r->IlacKurumaIndirim();
            pay = r->IlacHastaKatilimPayi();
            break;
        case rhtOzelKatilimPayli:
            indirim = r->OKPKurumaIndirim();
            pay = r->OKPHastaKatilimPayi();
            break;
        case rhtBedeliniKurumOdeyecek:
            indirim = r->IlacKurumaIndirim();
            break;
        default:
            break;
        }
    }

    // When the institution also pays the price difference, that difference belongs to the base of
    // discount and share. FisiHesapla and GetReceteTutar then leave it out of what the patient
    // pays.
    const double taban = kurum && kurum->FFKurumdanAl() ? d.Tutar + d.FiyatFarki : d.Tutar;
    if (ozel || provizyonsuz) {
        d.EczIskontoTutari = 0;
        d.EczIskontoOrani = 0;
    } else {
        d.EczIskontoTutari = yuvarla(Tools::Percent(taban, indirim));
        d.EczIskontoOrani = indirim;
    }
    // The order of the cases matters: a reported drug has no share even on a private prescription.
    // Next, a private or provision-free line is wholly the patient's, and only then do the rates
    // apply. The share rate is written in the last case alone; the other two leave the rate the
    // line came with.
    if (d.RaporluIlac) {
        d.IlacKatPayiTutari = 0;
    } else if (ozel || provizyonsuz) {
        d.IlacKatPayiTutari = taban;
    } else {
        d.IlacKatPayiOrani = pay;
        const double b = kurum && kurum->HKPHesTipi() == hkphKurumIndSonra ? taban - d.EczIskontoTutari : taban;
        d.IlacKatPayiTutari = Tools::Percent(b, pay);
    }
    const double net = taban - (d.EczIskontoTutari + d.IlacKatPayiTutari);
    d.KdvMatrahi = Tools::SubtractPercent(net, d.KdvOrani);
    // Taken as the remainder and not worked out from the rate, so that base and tax add up exactly
    // to the net amount.
    d.KdvTutari = net - d.KdvMatrahi;
}

void TReceteService::FisiHesapla(bool aKurumFiyatHesapla)
{
    TRecete *r = FEntity;
    // Amounts of these two kinds come from outside and must stay as they were received; working
    // them out again here would overwrite them.
    if (!r || r->SgkRecetesi() || r->CetasRecetesi())
        return;
    const bool ozel = r->ReceteTuru() == rturOzel;
    double brut = 0;
    double fiyatFarki = 0;
    double indirim = 0;
    double katPayi = 0;
    bool raporlu = false;
    for (TStokHareket *h : r->StokHareketleri().Items()) {
        TStok *stok = h->Stok();
        // The row is copied into the form SatirHesapla takes and the results are copied back,
        // which lets stored rows and grid rows share one calculation. A field that the calculation
        // reads or leaves untouched, such as the share rate, must be filled in here or the row
        // would lose it.
        TStokHareketiDto d;
        d.StokId = stok ? stok->Id() : 0;
        d.FisTipi = h->FisTipi();
        d.HareketTipi = h->HareketTipi();
        d.Miktar = h->Miktar();
        d.Fiyat = h->Fiyat();
        d.BrutFiyat = h->BrutFiyat();
        d.DepocuFiyat = h->DepocuFiyat();
        d.KurumFiyat = h->KurumFiyat();
        d.KdvOrani = h->KdvOrani();
        d.EczaciKari = h->EczaciKari();
        d.FiyatFarki = h->FiyatFarki();
        d.RaporluIlac = h->RaporluIlac();
        d.IlacKatPayiOrani = h->IlacKatPayiOrani();
        // On request the institution price is derived again from the gross price and the public
        // discount. It has to be set before SatirHesapla, which prices the line from it when it is
        // above 0.
        if (aKurumFiyatHesapla && stok)
            d.KurumFiyat = KurumFiyatHesapla(d.BrutFiyat, stok->KamuIndirimi());
        SatirHesapla(d, stok, false);
        h->SetFiyat(d.Fiyat);
        h->SetTutar(d.BrutTutar);
        if (aKurumFiyatHesapla && stok)
            h->SetKurumFiyat(d.KurumFiyat);
        h->SetEczIskontoOrani(d.EczIskontoOrani);
        h->SetEczIskontoTutari(d.EczIskontoTutari);
        h->SetIlacKatPayiOrani(d.IlacKatPayiOrani);
        h->SetIlacKatPayiTutari(d.IlacKatPayiTutari);
        h->SetKdvMatrahi(d.KdvMatrahi);
        h->SetKdvTutari(d.KdvTutari);

        fiyatFarki += d.FiyatFarki;
        // A product the patient pays in full is no part of the institution's gross and counts as a
        // price difference. A line of 100 and such a line of 20 give a gross of 100 and a
        // difference of 20. On a private prescription both stay in the gross.
        if (stok && stok->ReceteHesapTipi() == rhtBedeliniHastaOdeyecek && !ozel)
            fiyatFarki += d.BrutTutar;
        else
            brut += d.BrutTutar;
        indirim += d.EczIskontoTutari;
        katPayi += d.IlacKatPayiTutari;
        raporlu = raporlu || d.RaporluIlac;
    }
    TKurum *kurum = r->Kurum();
    const bool provizyonsuz = ProvizyonsuzKurum(kurum);
    r->SetRecBrutToplam(brut);
    r->SetToplam(brut);
    r->SetFiyatFarkiToplam(fiyatFarki);
    r->SetEczIskontoToplam(Tools::RoundDecimal(indirim, 2));
    // The line shares are summed unrounded and rounded once here, so that small fractions do not
    // pile up. The line discounts were already rounded one by one.
    r->SetIlacKatPayiToplam(Tools::RoundDecimal(katPayi, 2));
    r->SetRaporlu(raporlu);
    // What the institution pays: with a gross of 100, a discount of 3 and a share of 10 it is 87.
    // A private or provision-free prescription is not billed, so it is 0.
    r->SetOdenecekTutar(ozel || provizyonsuz ? 0 : brut - (r->EczIskontoToplam() + r->IlacKatPayiToplam()));
    // What the patient pays at the counter: the contributions in hand, the drug share where it is
    // the patient's, and the price difference unless the institution takes it. The granted
    // discount is not subtracted here; GetReceteTutar does that.
    double hasta = r->RecKatilimElden() + r->MuayeneKatilimElden();
    if (ozel || provizyonsuz || r->HkpHastadan())
        hasta += r->IlacKatPayiToplam();
    if (!kurum || !kurum->FFKurumdanAl())
        hasta += r->FiyatFarkiToplam();
    r->SetEczOdenecekTutar(hasta);
}

// Loads the prescription as the current one, recalculates and saves it. The save recalculates once
// more without deriving institution prices, so the ones set in the first pass stay.
void TReceteService::ReceteleriTekrarHesapla(TRecete *aRecete, bool aKurumFiyatHesapla)
{
    if (!aRecete)
        return;
    Load(aRecete->Id());
    FisiHesapla(aKurumFiyatHesapla);
    Save(FEntity);
}

// The amount that becomes the patient's debit. With contributions of 5 and 3, a drug share of 10,
// a price difference of 4 and a discount of 2 it is 20. It relies on totals already on the
// prescription and works out no lines itself.
double TReceteService::GetReceteTutar(TRecete *aRecete)
{
    if (!aRecete)
        return 0;
    const TKurum *kurum = aRecete->Kurum();
    double odenen = aRecete->RecKatilimElden();
    if (aRecete->HkpHastadan() || ProvizyonsuzKurum(kurum))
        odenen += aRecete->IlacKatPayiToplam();
    double sonuc = odenen + aRecete->MuayeneKatilimElden() - aRecete->IskontoToplam();
    if (!kurum || !kurum->FFKurumdanAl())
        sonuc += aRecete->FiyatFarkiToplam();
    return sonuc;
}

// Guesses the patient type back from the share actually taken, as a percentage of the gross. With
// rates of 10 for retired and 20 for working patients, 10.50 on 100 gives retired, 19 gives
// working and 15 gives other. Where both rates are close enough, retired wins because it is tested
// first.
TRecHastaTipi TReceteService::ReceteHastaTipHKPOran(double aIlacKatPayiToplam, double aRecBrutToplam,
                                                   const TKurum *aKurum)
{
    // Without a gross there is no share to compare.
    if (!aKurum || aRecBrutToplam == 0)
        return htipDiger;
    const double c = aIlacKatPayiToplam * 100.0 / aRecBrutToplam;
    // Two percentage points either way are tolerated; the tiny addition keeps a difference of
    // exactly 2 inside despite floating-point error.
    constexpr double kPay = 2.0 + 1e-9;
    if (std::fabs(c - aKurum->IlacEmekliHKP()) <= kPay)
        return htipEmekli;
    if (std::fabs(c - aKurum->IlacCalisanHKP()) <= kPay)
        return htipCalisan;
    return htipDiger;
}

TRecHastaTipi TReceteService::KurumOranaGoreDigerHastaTipi(TRecete *aRecete)
{
    if (!aRecete || aRecete->RecHastaTipi() != htipDiger || !aRecete->Kurum())
        return htipDiger;
    return ReceteHastaTipHKPOran(aRecete->IlacKatPayiToplam(), aRecete->RecBrutToplam(), aRecete->Kurum());
}

// Sums the tax of the stored lines at one rate, so changes not yet saved are not in it. A
// prescription without lines at that rate gives 0.
double TReceteService::GetKdvToplamFromStokHareketleri(int aReceteId, double aKdvOran)
{
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT coalesce(sum(sh.KDV_TUTARI), 0) FROM STOK_HAREKET sh JOIN RECETE r ON "
                       "r.STOK_FIS_ID = sh.STOK_FIS_ID WHERE r.STOK_FIS_ID = $1 AND sh.KDV_ORANI = $2"),
        {aReceteId, aKdvOran});
    return q.next() ? q.value(0).toDouble() : 0;
}

// --- numbers ----------------------------------------------------------------------------------------

void TReceteService::GetDefterYilNo(const QDateTime &aTarih, bool aRecKayitDefteri, QString &DefterYili,
                                    int &DefterNo)
{
    // Two series run side by side in a year: "2024" for institutions kept in the register and
    // "2024!" for the others, each counting from 1. The number is only read and not reserved, so a
    // caller that stores it must hold the lock taken in DefterNumarasiCek.
    DefterYili = QString::number(aTarih.date().year()).rightJustified(4, QLatin1Char('0'));
    if (!aRecKayitDefteri)
        DefterYili += QLatin1Char('!');
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT coalesce(max(DEFTER_NO), 0) FROM RECETE WHERE DEFTER_YILI = $1"), {DefterYili});
    DefterNo = (q.next() ? q.value(0).toInt() : 0) + 1;
}

// The register number at which a day begins: the lowest one of that day or, if the day has none,
// one above the highest of the earlier days of the year. If the days before ended at 40, an empty
// day gives 41. The series with "!" is not looked at.
int TReceteService::GetDefterNo(const QDateTime &aTarih)
{
    const QDateTime gun(aTarih.date(), QTime(0, 0));
    const QString yili = QString::number(aTarih.date().year()).rightJustified(4, QLatin1Char('0'));
    QSqlQuery q = Connection().Select(QStringLiteral("SELECT min(DEFTER_NO) FROM RECETE WHERE DEFTER_YILI = $1 "
                                                     "AND RECETE_TARIHI >= $2 AND RECETE_TARIHI < $3"),
                                      {yili, gun, gun.addDays(1)});
    // An aggregate returns a row even when nothing matches, so the null test, and not next(),
    // tells that the day is empty.
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toInt();
    q = Connection().Select(
        QStringLiteral("SELECT coalesce(max(DEFTER_NO), 0) FROM RECETE WHERE DEFTER_YILI = $1 AND RECETE_TARIHI < $2"),
        {yili, gun});
    return (q.next() ? q.value(0).toInt() : 0) + 1;
}

// Writes the column directly; a prescription already loaded keeps its old number until it is read
// again.
void TReceteService::UpdateReceteDefterNo(int aReceteId, int aDefterNo)
{
    Connection().Execute(QStringLiteral("UPDATE RECETE SET DEFTER_NO = $1 WHERE STOK_FIS_ID = $2"),
                         {aDefterNo, aReceteId});
}

// An empty result means that the given number is already taken. Otherwise the answer is a new
// number from the sequence and not the given one; "0" asks for a new number without that check.
QString TReceteService::ReceteIslemNoOlustur(const QString &aIslemNo)
{
    if (aIslemNo != QLatin1String("0") && GetReceteIDByIslemNo(aIslemNo, 0))
        return {};
    // A sequence gives every workstation its own number, never a negative one.
    for (;;) {
        QSqlQuery q = Connection().Select(QStringLiteral("SELECT nextval('RECETE_ISLEM_NO_SEQ')"));
        const QString no = q.next() ? q.value(0).toString().left(20) : QString();
        // A sequence value may already be in use as a number that came from elsewhere, so the loop
        // draws until one is free.
        if (no.isEmpty() || !GetReceteIDByIslemNo(no, 0))
            return no;
    }
}

// Gives the next number and not the last one: after "RAPOR000041" it returns "RAPOR000042", and
// with none stored the first of the series. The prescription with the highest id decides. Text
// after the prefix that is not a number raises, so that no doubtful number is handed out.
QString TReceteService::GetLastDevamRecetesiIslemNo()
{
    QSqlQuery q = Connection().Select(QStringLiteral(
        "SELECT r.ISLEM_NO FROM RECETE r WHERE r.CETAS_RECETESI = 'T' AND r.ISLEM_NO LIKE 'RAPOR%' "
        "ORDER BY r.STOK_FIS_ID DESC LIMIT 1"));
    if (!q.next())
        return QStringLiteral("RAPOR000001");
    bool ok = false;
    const int n = q.value(0).toString().mid(5, 6).toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Devam reçetesi için ISLEM_NO oluşturulurken hata meydana geldi. Son reçetenin "
                                       "ISLEM_NO formatı uyumsuz. "));
    return QStringLiteral("RAPOR") + QString::number(n + 1).rightJustified(6, QLatin1Char('0'));
}

// --- links ------------------------------------------------------------------------------------------------

void TReceteService::UpdateReceteFatura2(int aReceteId, const TResmiFatura *aResmiFatura)
{
    if (aReceteId <= 0)
        return;
    // Writes the link without loading or recalculating the prescription; UpdateReceteFatura does
    // the same through a full save. Without an invoice a typed null goes in and clears the link.
    Connection().Execute(QStringLiteral("UPDATE RECETE SET RESMI_FATURA_ID = $1 WHERE STOK_FIS_ID = $2"),
                         {aResmiFatura ? QVariant(aResmiFatura->Id()) : QVariant(QMetaType(QMetaType::Int)),
                          aReceteId});
}

void TReceteService::UpdateReceteFaturaList(int aFaturaId, const TResmiFatura *aResmiFatura)
{
    QSqlQuery q =
        Connection().Select(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE RESMI_FATURA_ID = $1"), {aFaturaId});
    // The ids are collected before the first update, because the updates change the very column
    // the query selects by.
    QList<int> idler;
    while (q.next())
        idler << q.value(0).toInt();
    for (int id : std::as_const(idler))
        UpdateReceteFatura2(id, aResmiFatura);
}

void TReceteService::UpdateReceteKontrolEdildi(const QString &aIslemNo, bool aDurum)
{
    if (aIslemNo.isEmpty())
        return;
    if (TRecete *r = GetReceteIDByIslemNo(aIslemNo, 0)) {
        // The prescription found becomes the current one and goes through the full save, which
        // also recalculates it.
        Load(r->Id());
        FEntity->SetKontrolEdildi(aDurum);
        FEntity->SetKontrolTarihi(QDateTime::currentDateTime());
        Save(FEntity);
    }
}

bool TReceteService::KarekodHafizasinaEkle(int aReceteId, const QString &aKodlar)
{
    QStringList satirlar;
    // The pair is tried before the single characters, so a Windows line break splits once. Codes
    // are trimmed and blank lines dropped: "A", a blank line and "B" are stored as two lines.
    for (const QString &s : aKodlar.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
        if (!s.trimmed().isEmpty())
            satirlar << s.trimmed();
    if (aReceteId <= 0 || satirlar.isEmpty())
        return false;
    const QByteArray yeni = satirlar.join(QStringLiteral("\r\n")).toUtf8();
    const bool acti = !InTransaction();
    if (acti)
        StartTransaction();
    try {
        // An empty memory takes the codes alone; else they follow a line break.
        QSqlQuery q = Connection().Execute(
            QStringLiteral("UPDATE RECETE SET KAREKOD_HAFIZASI = CASE WHEN KAREKOD_HAFIZASI IS NULL OR "
                           "octet_length(KAREKOD_HAFIZASI) = 0 THEN $1::bytea ELSE KAREKOD_HAFIZASI || $2::bytea || $1::bytea END "
                           "WHERE STOK_FIS_ID = $3 RETURNING STOK_FIS_ID"),
            {yeni, QByteArrayLiteral("\r\n"), aReceteId});
        if (!q.next()) {
            if (acti)
                Rollback();
            return false;
        }
        // The append does not go through the entity's save, so the row version is raised by hand
        // in the same transaction; a copy loaded earlier then no longer has the stored version.
        Connection().Execute(QStringLiteral("UPDATE STOK_FIS SET ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"), {aReceteId});
        if (acti)
            Commit();
    } catch (...) {
        if (acti && InTransaction())
            Rollback();
        throw;
    }
    return true;
}

void TReceteService::UpdateReceteTevzi(bool aDurum, int aTevziTipID)
{
    if (!FEntity)
        return;
    // The save below recalculates from the lines, so they are read again first to keep it from
    // working on old ones.
    if (FEntity->Id() > 0)
        RefreshStokFisHareket(FEntity);
    FEntity->SetTevziyeAktarildi(aDurum);
    FEntity->SetTevziTip(aTevziTipID);
    Save(FEntity);
}

// --- look-ups -----------------------------------------------------------------------------------------------

TRecete *TReceteService::GetReceteIDByIslemNo(const QString &aIslemNo, int aReceteID)
{
    if (aIslemNo.isEmpty())
        return nullptr;
    auto c = GetAll().Where(Prop(QStringLiteral("IslemNo")) == aIslemNo);
    // A prescription can leave itself out by its id and so ask whether another one has its number.
    // Among several matches the lowest id is returned.
    if (aReceteID > 0)
        c.Where(Prop(QStringLiteral("Id")) != aReceteID);
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

TRecete *TReceteService::GetReceteByIslemNoKurum(const QString &aIslemNo, TKurum *aKurum)
{
    if (aIslemNo.isEmpty())
        return nullptr;
    auto c = GetAll().Where(Prop(QStringLiteral("IslemNo")) == aIslemNo);
    if (aKurum)
        c.Where(Prop(QStringLiteral("Kurum.Id")) == aKurum->Id());
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

TRecete *TReceteService::GetReceteIDByEReceteNo(const QString &aEreceteNo)
{
    if (aEreceteNo.isEmpty())
        return nullptr;
    return GetAll()
        .Where(Prop(QStringLiteral("EReceteNo")) == aEreceteNo)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

TRecete *TReceteService::GetReceteByCetasId(int aCetasId)
{
    return GetAll()
        .Where(Prop(QStringLiteral("CetasReceteId")) == aCetasId)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

QList<TRecete *> TReceteService::GetReceteListByTarih(const QDateTime &aTarih)
{
    auto c = GetAll();
    // Without a usable date there is no filter and every prescription is listed.
    if (tarihVar(aTarih))
        c.Where(Prop(QStringLiteral("ReceteTarihi")) >= aTarih);
    return c.OrderBy(QStringLiteral("ReceteTarihi")).OrderBy(QStringLiteral("Id")).List();
}

TStokEtkenMadde *TReceteService::StokEtkenMaddesi(TStok *)
{
    return nullptr;
}

TRecete *TReceteService::FindRecete(TCariBase *, const QString &, const QDateTime &)
{
    return nullptr;
}

QList<TRecete *> TReceteService::GetReceteByKurumDate(TKurum *aKurum, const QDateTime &aBasTarih, bool aSGKRec)
{
    auto c = GetAll();
    if (aKurum)
        c.Where(Prop(QStringLiteral("Kurum.Id")) == aKurum->Id());
    if (tarihVar(aBasTarih))
        c.Where(Prop(QStringLiteral("AlisTarihi")) >= aBasTarih);
    // Only prescriptions not yet invoiced are taken, as an invoiced one must keep its amounts. The
    // social-security flag has to match exactly: false leaves those prescriptions out and does not
    // mean both kinds.
    c.Where(Prop(QStringLiteral("ResmiFatura")).IsNull());
    c.Where(Prop(QStringLiteral("SgkRecetesi")) == aSGKRec);
    return c.OrderBy(QStringLiteral("Id")).List();
}

std::vector<TStokHareketiDto> TReceteService::GetHastaninAldigiIlaclar(int aHastaId)
{
    return FHastaService->GetHastaninAldigiIlaclar(aHastaId);
}

// --- the institution card's recomputation -----------------------------------------------------------------------

namespace {

// Lets the institution's card recompute its open prescriptions after a rate change. It has a
// service of its own, so loading one prescription after another does not replace the one a window
// is working on.
class TReceteOranHesaplayici : public IReceteOranHesaplama {
public:
    QList<TRecete> FaturasizReceteler(int aKurumId, const QDateTime &aBasTarih) override
    {
        QList<TRecete> r;
        // Within this class the plain name is the interface's small record of id and number; the
        // leading colons reach the prescription entity. Social-security prescriptions are left
        // out, since FisiHesapla would not change them.
        for (::TRecete *recete : FService.GetReceteByKurumDate(FService.KurumService().GetById(aKurumId), aBasTarih,
                                                               false))
            r.append(TRecete{recete->Id(), recete->IslemNo()});
        return r;
    }
    void TekrarHesapla(int aReceteId) override
    {
        FService.Load(aReceteId);
        FService.ReceteleriTekrarHesapla(FService.Entity(), false);
    }

private:
    TReceteService FService;
};

} // namespace

THookRegistration TReceteService::OranHesaplamaKur()
{
    return ReceteOranHesaplama::Factory.Install([] { return std::make_unique<TReceteOranHesaplayici>(); });
}

// --- links and tracking ---------------------------------------------------------------------------------------

void TReceteService::UpdateReceteFatura(int aReceteId, TResmiFatura *aResmiFatura)
{
    if (aReceteId > 0)
        Load(aReceteId);
    if (!FEntity)
        return;
    // Goes through the full save, with its recalculation and ledger rows. An id of 0 or less means
    // the current prescription.
    FEntity->SetResmiFatura(aResmiFatura);
    Save(FEntity);
}

void TReceteService::UpdateReceteItsOnay(const QString &aITsBildirim)
{
    if (!FEntity)
        return;
    FEntity->SetItsBildirim(aITsBildirim);
    // Takes the stricter save, so a prescription without a patient raises here.
    Save();
}

std::unique_ptr<TITSIslemleriDto> TReceteService::ReceteITSBildir(bool isIptal, bool aSeriDurumOnemli)
{
    TRecete *r = FEntity;
    // The notification needs a stored prescription; for an unsaved one the user is told and null
    // comes back, which the caller has to expect.
    if (!r || r->Id() <= 0) {
        Tools::MessageDialog(QString(), QStringLiteral("Önce reçeteyi kaydediniz."));
        return nullptr;
    }
    const TKurum *kurum = r->Kurum();
    auto dto = kurum ? std::make_unique<TITSIslemleriDto>(r->FisTipi(), kurum->GLNNo(), r->IslemNo(), false)
                     : std::make_unique<TITSIslemleriDto>(r->FisTipi(), QStringLiteral("0000000000000"), QString(), true);
    dto->HastaTcKimlik = r->Hasta() ? r->Hasta()->TcKimlikNo() : r->HastaTCNo();
    for (TStokHareket *h : r->StokHareketleri().Items()) {
        if (!h->Stok() || h->Stok()->Uts())
            continue;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            // When the state of the packs matters, a cancellation leaves out packs that were never
            // notified. A notification, or a cancellation without that flag, takes every pack of
            // the lines that are not skipped.
            if (isIptal && aSeriDurumOnemli && !s->ITSBildirim())
                continue;
            const TSeriMiad *seri = s->SeriMiad();
            if (!seri)
                continue;
            dto->Add(std::make_unique<TSeriNoItemDto>(s->Id(), s->TransientId(), seri->Barkod(), seri->SeriNo(),
                                                      seri->PartiNo(), seri->MiadTarihi(), s->ITSBildirim(),
                                                      h->Stok()->UrunAdi(), shrtHepsi));
        }
    }
    ItsOnayVeyaIptalBildir(*dto, isIptal);
    return dto;
}

// Gives -1 for an empty number, for no match and for a null result alike. Without a date a typed
// null is passed to the database function.
int TReceteService::GetSGKReceteByIslemNo(const QString &aIslemNo, bool aFBBilgiGetir, const QDate &aTarih)
{
    if (aIslemNo.isEmpty())
        return -1;
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT ReceteId FROM dbo.GetReceteSGKByIslemNo($1, $2, $3)"),
        {aIslemNo, aFBBilgiGetir ? 1 : 0, aTarih.isValid() ? QVariant(aTarih) : QVariant(QMetaType(QMetaType::QDate))});
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : -1;
}

// Asks whether the patient had the drug as a reported one on a Cetas prescription in the days
// before. The start counts and the end does not: for 30 June and 30 days the window runs from 31
// May up to, but not including, 30 June.
bool TReceteService::IsDevamRecetesi(int aStokId, int aHastaId, const QDateTime &aReceteTarihi, int aTotalDays)
{
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT count(*) FROM RECETE r JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = r.STOK_FIS_ID "
                       "WHERE r.CETAS_RECETESI = 'T' AND r.HASTA_CARI_ID = $1 AND sh.STOK_ID = $2 AND sh.RAPORLU_ILAC = 'T' "
                       "AND r.RECETE_TARIHI >= $3 AND r.RECETE_TARIHI < $4"),
        {aHastaId, aStokId, aReceteTarihi.addDays(-aTotalDays), aReceteTarihi});
    return q.next() && q.value(0).toInt() > 0;
}

int TReceteService::ProvizyonsuzKurumIslemNoGetir(TKurum *)
{
    // The search begins at the stored parameter and never below 1. With 100 stored and 100 and 101
    // taken it gives 102. Nothing is reserved; ProvizyonsuzKurumIslemNoKaydet moves the parameter
    // on.
    int no = std::max(1, EczaneParametreleri().ProvizyonsuzKurumNo);
    // The first free one; the unique index keeps two saves from both taking it.
    while (GetReceteIDByIslemNo(QString::number(no), 0))
        ++no;
    return no;
}

TRecete *TReceteService::FindByDate(TStokFisTipi aFisTipi, const QDateTime &aTarih)
{
    return GetAll()
        .Where(Prop(QStringLiteral("FisTipi")) == int(aFisTipi))
        .Where(Prop(QStringLiteral("Tarih")) == aTarih)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

TSeriMiadHareket *TReceteService::FindSeriMiadHareketByTransientIdForRecete(TRecete *aRecete,
                                                                          const QString &aTransientId)
{
    if (!aRecete)
        return nullptr;
    for (TStokHareket *h : aRecete->StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (s->TransientId() == aTransientId)
                return s;
    return nullptr;
}

// --- look-ups through the sub-services ------------------------------------------------------------------------------

THasta *TReceteService::GetHastaByID(int aId)
{
    return FHastaService->GetById(aId);
}

THasta *TReceteService::GetHastaByTCNo(const QString &aTCNo)
{
    return FHastaService->GetHastaByTCNo(aTCNo);
}

THasta *TReceteService::GetFirstHasta()
{
    return FHastaService->GetFirstHasta();
}

THasta *TReceteService::HastaKartiBul(int HID, const QString &HAdi, const QString &HSAdi, const QString &HTCNo)
{
    return FHastaService->HastaKartiBul(HID, HAdi, HSAdi, HTCNo);
}

THasta *TReceteService::AddUpdateHasta(THasta *aHasta, const QString &aTCKimlikNo, const QString &aAdi,
                                       const QString &aSoyadi, const QString &aGSM, const QString &aTelNo, TKurum *aKurum)
{
    return FHastaService->AddUpdateHasta(aHasta, aTCKimlikNo, aAdi, aSoyadi, aGSM, aTelNo, aKurum, htipCalisan);
}

double TReceteService::GetHastaBakiye(THasta *aHasta)
{
    return FHastaService->GetBakiye(aHasta);
}

TKurum *TReceteService::GetKurumByID(int aId)
{
    return FKurumService->GetById(aId);
}

TKurum *TReceteService::GetKurumBySaymanlik(const QString &aSaymanlik)
{
    return FKurumService->GetKurumBySaymanlik(aSaymanlik);
}

TKurum *TReceteService::GetFirstKurum()
{
    return FKurumService->GetFirstKurum();
}

TKurum *TReceteService::GetKurumByCetasID(int aCetasID)
{
    return FKurumService->GetKurumByCetasID(aCetasID);
}

TKurum *TReceteService::GetKurumByFBID(int aFBID)
{
    return FKurumService->GetKurumByFBID(aFBID);
}

TDoktor *TReceteService::GetDoktorByFBID(int aFBID)
{
    return FDoktorService->GetDoktorByFBID(aFBID);
}

TStok *TReceteService::GetStokByFBID(int aFBID)
{
    return StokService().GetStokByFBID(aFBID);
}

namespace {

QList<TSGKHastaSecDto> hastaSecimSatirlari(const QList<THasta *> &aHastalar)
{
    const int buYil = QDate::currentDate().year();
    QList<TSGKHastaSecDto> result;
    result.reserve(aHastalar.size());
    for (const THasta *h : aHastalar) {
        TSGKHastaSecDto r;
        r.Id = h->Id();
        r.TcKimlikNo = h->TcKimlikNo();
        r.Adi = h->Adi();
        r.Soyadi = h->Soyadi();
        if (tarihVar(h->DogumTarihi())) {
            // The age is the difference of the years, whatever the month: someone born in December
            // 2000 shows 24 from January 2024. An age of 0 and a missing birth date both leave the
            // column empty.
            const int yas = buYil - h->DogumTarihi().date().year();
            if (yas != 0)
                r.Yasi = QString::number(yas);
        }
        result << r;
    }
    return result;
}

} // namespace

QList<TSGKHastaSecDto> TReceteService::SearchByTCNoGetAll(const QString &aTCNo)
{
    // Typed digit by digit on 30k patients: the picker's columns only, in
    // THastaService::SearchByTCNoGetAll's order.
    return HastaSecimSorgusu::Satirlar(*FManager, aTCNo);
}

QList<TSGKHastaSecDto> TReceteService::SearchByTeslimTCNoGetAll(const QString &aTCNo)
{
    return hastaSecimSatirlari(FHastaService->SearchByTeslimTCNoGetAll(aTCNo));
}

void TReceteService::RefreshBorcIlac(int aHastaID)
{
    FBorcIlacService->RefreshBorcIlac(aHastaID);
}

// Moves the stored parameter past the number of the current prescription, so the next search
// starts higher. It answers with that next number, or with an empty text when the institution is
// not provision-free.
QString TReceteService::ProvizyonsuzKurumIslemNoKaydet()
{
    if (!FEntity || !ProvizyonsuzKurum(FEntity->Kurum()))
        return {};
    int no = FEntity->IslemNo().toInt();
    // The prescription's own id is left out, or its own number would count as taken. With number
    // 102 and no other prescription on it, the parameter becomes 103.
    while (GetReceteIDByIslemNo(QString::number(no), FEntity->Id()))
        ++no;
    const int sonraki = no + 1;
    if (sonraki > EczaneParametreleri().ProvizyonsuzKurumNo) {
        TEczaneParametreleriService p(*FManager);
        p.UpdateParametre([sonraki](TEczaneParametreleri &aModel) {
            // The maximum is taken again on the model being updated, so a higher value already
            // written by another station is not lowered.
            aModel.ProvizyonsuzKurumNo = std::max(aModel.ProvizyonsuzKurumNo, sonraki);
        });
    }
    return QString::number(sonraki);
}

void TReceteService::UpdateCetasRecete(TRecete *aRecete, const TRespReceteDto &aCetasRecete)
{
    if (!aRecete)
        return;
    if (aRecete != FEntity)
        Load(aRecete->Id());
    FEntity->SetCetasGonderildi(true);
    // Must be set before the save: it keeps FisiHesapla from replacing the amounts below with its
    // own and keeps Save from making a debit for the patient.
    FEntity->SetCetasRecetesi(true);
    FEntity->SetCetasReceteId(aCetasRecete.ReceteId);
    FEntity->SetRecBrutToplam(aCetasRecete.ToplamKamuOdenen);
    FEntity->SetOdenecekTutar(aCetasRecete.ToplamIskontoDusmus);
    FEntity->SetFiyatFarkiToplam(aCetasRecete.ToplamFiyatFarki);
    FEntity->SetEczIskontoToplam(aCetasRecete.ToplamIskonto);
    Save(FEntity);
}

TOwningList<TStokHareketiDto> TReceteService::GetStokHareketleriForRecete()
{
    TOwningList<TStokHareketiDto> rows = GetStokHareketleri();
    for (auto &r : rows) {
        // A drug written on the prescription, with an id of 1 or more, means that the line gives
        // an equivalent; otherwise the line is the written drug itself.
        const bool muadil = r->RecYazilanStokID >= 1;
        r->KendisiMuadil = muadil ? rkmMuadil : rkmKendisi;
        r->KendisiMuadilStr = muadil ? QStringLiteral("M") : QStringLiteral("K");
        if (r->Periyot == pryHepsi)
            r->Periyot = pryGunde;
        TStok *stok = FindStokById(r->StokId);
        SatirHesapla(*r, stok, false);
        // The last purchase cost is raised by the line's tax rate, so that it compares with sale
        // amounts that include tax: 40 at 10 percent becomes 44.
        r->Maliyet = StokService().GetSonAlisFiyatinaGoreMaliyet(r->StokId) * (1 + r->KdvOrani / 100.0);
        // With an amount of 100, a price difference of 5, a discount of 3 and two units costing 44
        // each, the profit is 102 less 88, which is 14.
        r->KarTutar = (r->Tutar + r->FiyatFarki - r->EczIskontoTutari) - r->Maliyet * r->Miktar;
    }
    return rows;
}

// Both results are worked out with the same institution discount, so that they can be compared:
// the product's own equivalent price, and what the institution covers by the cheapest equivalent
// on the given date.
void TReceteService::UcuzEsdegeriGetir(TStok *aStok, const QDateTime &aTarih, double aSatisFiyat,
                                       double aKurumIndirimOrani, double &KKarsiladigi, double &StokEsdeger)
{
    StokEsdeger = TStokFisHesaplama::StokEsdegerHesapla(aStok, aSatisFiyat, aKurumIndirimOrani);
    KKarsiladigi = TStokFisHesaplama::EnUcuzEsdegereGoreKKarsiladigi(StokService(), aStok, aTarih, aKurumIndirimOrani);
}
