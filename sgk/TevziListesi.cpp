/*
 * Carries out the distribution list's actions on chosen prescriptions: sending, deleting, marking,
 * and building the approval statement. Gonder and Sil check the selection and then run through
 * herBiri, which loads each prescription into the shared TReceteService, makes the remote call
 * and, on success, stores the new state. That service holds one current prescription, so loading,
 * calling and updating have to follow each other for the same id. The statement is built
 * separately: OnayDokumu makes flat rows and OnayDokumuVeriSetleri turns them into report
 * datasets.
 */
#include "sgk/TevziListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/TevziTip.h"
#include "data/TevziTipService.h"
#include "prescription/ReceteDto.h"
#include "prescription/ReceteService.h"
#include "sgk/TevziUploader.h"

namespace TevziListesi {

QString SecimHatasi(int aSecili, bool aGonderim)
{
    if (aSecili <= 0)
        return aGonderim ? QStringLiteral("Tevziye gönderilecek kayıt bulunamadı")
                         : QStringLiteral("Tevziden silinecek kayıt bulunamadı");
    // The text spells out the limit, so it has to change together with EnFazlaRecete.
    if (aSecili > EnFazlaRecete)
        return QStringLiteral("Seçilen reçete sayısı 15'ten fazla olamaz");
    return {};
}

namespace {

// The loop of both: each prescription loaded, aIs on it; false from aIs stops.
template <class F>
TSonuc herBiri(TReceteService &aServis, const QList<int> &aIdler, IProgress *aProgress, F aIs)
{
    TSonuc s;
    if (aProgress)
        aProgress->SetMax(int(aIdler.size()));
    int i = 0;
    for (int id : aIdler) {
        // Asked before each prescription, so one already begun is finished. A stop leaves Hata
        // empty; the caller can see it only by Islenen being lower than the number of ids, which
        // skipped rows also cause.
        if (aProgress && aProgress->Aborted())
            break;
        // Counts the position in the list, skipped rows included, while Islenen counts only those
        // done. With the second of three skipped, the last update reports 3 and Islenen ends at 2.
        ++i;
        aServis.Load(id);
        TRecete *r = aServis.Entity();
        // A row whose prescription cannot be loaded is skipped.
        if (!r)
            continue;
        try {
            if (!aIs(*r, s.Hata))
                break;
        } catch (const EAbort &) {
            // An abort goes on to the caller instead of becoming an error text, and the count
            // reached so far is not returned.
            throw;
        } catch (const Exception &e) {
            // A failure inside the step ends the loop like a refusal, and the result still tells
            // how many went through before it. Loading stands outside the try, so its exceptions
            // reach the caller.
            s.Hata = e.Message();
            break;
        }
        ++s.Islenen;
        if (aProgress)
            aProgress->Update(i, QStringLiteral("Recete IslemNo -> ") + r->IslemNo());
    }
    return s;
}

} // namespace

TTevziCagrisi Cagri(TTevziUploader &aUploader)
{
    // The two functions hold a reference to the uploader, which must outlive the returned value.
    // The type is copied here, while the envelope takes it from the uploader at each call, so it
    // has to be set before Cagri and left alone during the run, or the stored type would differ
    // from the one sent.
    TTevziCagrisi c;
    c.TevziTipID = aUploader.TevziTipID;
    c.Ekle = [&aUploader](const TTevziRecete &aRecete, QString &aDurum) { return aUploader.UploadReceteTevzi(aRecete, aDurum); };
    c.Sil = [&aUploader](const QString &aIslemNo, QString &aMesaj) { return aUploader.DeleteReceteTevzi(aIslemNo, aMesaj); };
    return c;
}

TSonuc Gonder(TReceteService &aServis, const TTevziCagrisi &aCagri, const QList<int> &aIdler, IProgress *aProgress)
{
    if (const QString h = SecimHatasi(int(aIdler.size()), true); !h.isEmpty())
        return TSonuc{0, h};
    if (aCagri.TevziTipID < 1)
        return TSonuc{0, QStringLiteral("Tevziye gönderim yapabilmek için bir reçete tipi seçmelisiniz")};
    return herBiri(aServis, aIdler, aProgress, [&](TRecete &r, QString &aHata) {
        QString durum;
        if (!aCagri.Ekle(TTevziRecete::From(r), durum)) {
            // Hata must not stay empty on a refusal, since an empty one means that all went well;
            // hence the own text when the service gives none.
            aHata = durum.isEmpty() ? QStringLiteral("Tevzi servisi reçeteyi kabul etmedi.") : durum;
            return false;
        }
        // Marked only after the service has accepted, so a refused prescription keeps its local
        // state. The call takes no id and works on the one that herBiri has just loaded.
        aServis.UpdateReceteTevzi(true, aCagri.TevziTipID);
        return true;
    });
}

TSonuc Sil(TReceteService &aServis, const TTevziCagrisi &aCagri, const QList<int> &aIdler, IProgress *aProgress)
{
    if (const QString h = SecimHatasi(int(aIdler.size()), false); !h.isEmpty())
        return TSonuc{0, h};
    return herBiri(aServis, aIdler, aProgress, [&](TRecete &r, QString &aHata) {
        QString mesaj;
        if (!aCagri.Sil(r.IslemNo(), mesaj)) {
            aHata = mesaj.isEmpty() ? QStringLiteral("Tevzi servisi reçeteyi silmedi.") : mesaj;
            return false;
        }
        // Follows the service's consent for the same reason as in Gonder. No type is needed for
        // deleting, so Sil does not check TevziTipID.
        aServis.UpdateReceteTevzi(false, -1);
        return true;
    });
}

void Isaretle(TReceteService &aServis, const QList<int> &aIdler, bool aGonderildi)
{
    // Neither the limit of 15 nor a progress applies here. Ids that cannot be loaded are passed
    // over silently, and an exception stops the rest.
    for (int id : aIdler) {
        aServis.Load(id);
        if (TRecete *r = aServis.Entity())
            aServis.UpdateReceteTevzi(aGonderildi, r->TevziTip());
    }
}

namespace {

// A row per line of the prescription, the head's values as given.
void SatirlariEkle(QList<TTOD_ReceteBilgiDto> &l, const TRecete &r, const TTOD_ReceteBilgiDto &aBas)
{
    const THasta *hasta = r.Hasta();
    const TDoktor *doktor = r.Doktor();
    QString tescil;
    // The registration number is preferred and the diploma number stands in when it is empty;
    // without a doctor the field stays empty.
    if (doktor)
        tescil = doktor->SicilNo().isEmpty() ? doktor->DiplomaNo() : doktor->SicilNo();
    // StokHareketleri() cannot be called on a const prescription, hence the cast; the lines are
    // only read here.
    for (TStokHareket *h : const_cast<TRecete &>(r).StokHareketleri().Items()) {
        TTOD_ReceteBilgiDto o = aBas;
        o.TcKimlikNo = hasta ? hasta->TcKimlikNo() : QString();
        o.DrTecilNo = tescil;
        // A line without a product still gives a row, with its quantity and price but no barcode
        // or name.
        if (const TStok *s = h->Stok()) {
            o.Barkod = s->Barkod1();
            o.UrunAdi = s->UrunAdi();
        }
        o.Miktar = h->Miktar();
        o.KurumFiyat = h->KurumFiyat();
        l.append(o);
    }
}

} // namespace

QList<TTOD_ReceteBilgiDto> OnayDokumu(TReceteService &aServis, const QList<TReceteDto> &aSecili)
{
    QList<TTOD_ReceteBilgiDto> l;
    for (const TReceteDto &d : aSecili) {
        TRecete *r = aServis.GetById(d.ID);
        if (!r)
            continue;
        // The head comes from the list row as the window showed it; the loaded prescription
        // supplies the lines, the patient's number and the doctor's registration.
        TTOD_ReceteBilgiDto bas;
        bas.ReceteTarihi = d.ReceteTarihi;
        bas.HastaIsmi = d.HastaIsmi;
        bas.TevziTipAdi = d.TevziTipAdi;
        bas.DrIsmi = d.DrIsmi;
        bas.IslemNo = d.IslemNo;
        bas.RecBrutToplam = d.RecBrutToplam;
        SatirlariEkle(l, *r, bas);
    }
    return l;
}

QList<TTOD_ReceteBilgiDto> OnayDokumu(const TRecete &aRecete)
{
    TTOD_ReceteBilgiDto bas;
    bas.ReceteTarihi = aRecete.ReceteTarihi();
    if (const THasta *h = aRecete.Hasta())
        bas.HastaIsmi = h->Adi() + QLatin1Char(' ') + h->Soyadi();
    if (const TDoktor *d = aRecete.Doktor())
        bas.DrIsmi = d->Adi() + QLatin1Char(' ') + d->Soyadi();
    TTevziTipService tipler;
    // A type that is not among the stored ones leaves the name empty.
    if (const TTevziTip *t = tipler.GetTevziTipByTipID(aRecete.TevziTip()))
        bas.TevziTipAdi = t->Adi();
    bas.IslemNo = aRecete.IslemNo();
    bas.RecBrutToplam = aRecete.RecBrutToplam();
    QList<TTOD_ReceteBilgiDto> l;
    SatirlariEkle(l, aRecete, bas);
    return l;
}

QList<TRaporVeriSeti> OnayDokumuVeriSetleri(const QList<TTOD_ReceteBilgiDto> &aSatirlar, const TEczaneParametreleri &aEczane)
{
    using T = QMetaType::Type;
    TRaporVeriSeti rows;
    rows.Adi = QStringLiteral("Reçete Onay Döküm");
    // The order here is the contract with the value lists below: values are matched to fields by
    // position, so a field added or moved in one must be so in the other.
    const QList<std::pair<const char *, T>> alanlar{
        {"ReceteTarihi", QMetaType::QDateTime}, {"HastaIsmi", QMetaType::QString}, {"TcKimlikNo", QMetaType::QString},
        {"TevziTipAdi", QMetaType::QString},    {"DrIsmi", QMetaType::QString},    {"DrTecilNo", QMetaType::QString},
        {"IslemNo", QMetaType::QString},        {"RecBrutToplam", QMetaType::Double}, {"Barkod", QMetaType::QString},
        {"UrunAdi", QMetaType::QString},        {"Miktar", QMetaType::Double},     {"KurumFiyat", QMetaType::Double}};
    for (const auto &[ad, tip] : alanlar)
        rows.Alanlar << TRaporVeriAlani{QString::fromLatin1(ad), tip, 0};
    // RecBrutToplam repeats on each line of a prescription, so a plain sum of that column counts a
    // three-line prescription three times.
    for (const TTOD_ReceteBilgiDto &r : aSatirlar)
        rows.Satirlar << QVariantList{r.ReceteTarihi, r.HastaIsmi, r.TcKimlikNo, r.TevziTipAdi, r.DrIsmi, r.DrTecilNo,
                                      r.IslemNo,      r.RecBrutToplam, r.Barkod, r.UrunAdi,     r.Miktar, r.KurumFiyat};
    TRaporVeriSeti eczane;
    eczane.Adi = QStringLiteral("Eczane Parametreleri");
    for (const char *ad : {"EczaneAdi", "EczaciAdi", "Adres1", "Adres2", "Telefon1", "Telefon2"})
        eczane.Alanlar << TRaporVeriAlani{QString::fromLatin1(ad), QMetaType::QString, 0};
    eczane.Satirlar << QVariantList{aEczane.EczaneAdi, aEczane.EczaciAdi, aEczane.Adres1,
                                    aEczane.Adres2,    aEczane.Telefon1,  aEczane.Telefon2};
    return {rows, eczane};
}

} // namespace TevziListesi
