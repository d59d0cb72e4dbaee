/*
 * Builds a prescription sale from one of two inputs, lines already rung up on a retail sale or a
 * scanned drug with a list of further codes, and stores it in one transaction. The static helpers
 * clean a scanned code and compare a product's prescription class with the chosen kind, and
 * HastaBul supplies the patient that Aktar refuses to work without. The prescription service is
 * created on the invoice service's object manager, so the loaded sale, the new prescription and
 * the direct SQL share one connection. Moved packs are re-pointed after Save, because the SQL
 * needs the id of the stored prescription line.
 */
#include "retail/OzelReceteAktarimi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"
#include "common/ToolsText.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/Fatura.h"
#include "data/YetkiManager.h"
#include "invoice/FaturaService.h"
#include "platform/orm/Connection.h"
#include "prescription/ReceteService.h"
#include "stock/StokSorgu.h"

TOzelReceteAktarimi::TOzelReceteAktarimi(TFaturaService &aFaturaService)
    : FFaturaService(aFaturaService), FReceteService(std::make_unique<TReceteService>(aFaturaService.ObjectManager()))
{
}

// Defined here and not in the header, because the unique_ptr member needs the complete
// TReceteService to destroy it and the header only forward-declares that type.
TOzelReceteAktarimi::~TOzelReceteAktarimi() = default;

TReceteTuru TOzelReceteAktarimi::RenkliReceteTuru(const TStok *aStok)
{
    // A null product is mapped to rtHepsi, which no case names, so it ends as rturOzel like a
    // product without a coloured class.
    switch (aStok ? aStok->ReceteTipi() : rtHepsi) {
    case rtYesilReceteKapsaminda:
        return rturYesil;
    case rtKirmiziReceteKapsaminda:
        return rturKirmizi;
    case rtMorReceteKapsaminda:
        return rturMor;
    case rtTuruncuReceteKapsaminda:
        return rturTuruncu;
    default:
        return rturOzel;
    }
}

// Kinds without a case of their own, rturOzel among them, get the caption "Özel". RenkUyarisi
// builds its message from these captions, so a change here also changes that text.
QString TOzelReceteAktarimi::TurAdi(TReceteTuru aTur)
{
    switch (aTur) {
    case rturBeyaz:
        return QStringLiteral("Beyaz");
    case rturYesil:
        return QStringLiteral("Yeşil");
    case rturKirmizi:
        return QStringLiteral("Kırmızı");
    case rturMor:
        return QStringLiteral("Mor");
    case rturTuruncu:
        return QStringLiteral("Turuncu");
    default:
        return QStringLiteral("Özel");
    }
}

QString TOzelReceteAktarimi::RenkUyarisi(TReceteTuru aSecilen, const TStok *aStok)
{
    const bool renkli = aSecilen == rturYesil || aSecilen == rturKirmizi || aSecilen == rturMor || aSecilen == rturTuruncu;
    const TReceteTuru urununki = RenkliReceteTuru(aStok);
    // Only a clash between two different colours gives a message. With green chosen, a red product
    // is refused with the "Kırmızı" text, while a green product or one without a coloured class
    // passes. If the chosen kind is itself not coloured, everything passes.
    if (!renkli || !aStok || urununki == rturOzel || urununki == aSecilen)
        return {};
    const QString ad = TurAdi(urununki);
    return aStok->UrunAdi() + QLatin1Char(' ') + ad + QStringLiteral(" Reçete kapsamındadır. ") + ad
        + QStringLiteral(" Reçete ile verilmesi gerekir!");
}

QString TOzelReceteAktarimi::KodTemizle(const QString &aTampon, const QStringList &aListe, QString &aMesaj)
{
    // Cleared first so that the caller can tell the two empty results apart: no message means
    // nothing was left of the scan, a message means the code is a duplicate.
    aMesaj.clear();
    QString kod = aTampon;
    if (const int caps = kod.indexOf(QChar(20)); caps >= 0)
        kod = kod.mid(caps + 1);
    // The test is > 0, not >= 0: a code that already starts with "010", or does not hold it, stays
    // as it is. "ab0101234" becomes "0101234".
    if (const int bas = kod.indexOf(QLatin1String("010")); bas > 0)
        kod = kod.mid(bas);
    kod = kod.trimmed();
    if (kod.isEmpty())
        return {};
    // The comparison is made after cleaning, so the list has to hold cleaned codes too, or the
    // same pack scanned with other noise in front would pass as new.
    if (aListe.contains(kod)) {
        aMesaj = QStringLiteral("İlaç daha önceden girilmiş!");
        return {};
    }
    return kod;
}

THasta *TOzelReceteAktarimi::HastaBul(THasta *aSecili, const QString &aAdiSoyadi, const QString &aTcKimlikNo,
                                      const QString &aTelefon, TKurum *aKurum, TRecHastaTipi aHastaTipi)
{
    // The typed phone goes whole into one of the two slots. "0 (532) ..." has '5' as its fourth
    // character and becomes the mobile number; a text of three characters or fewer counts as a
    // landline.
    QString gsm, telefon;
    const QString rakamlar = aTelefon;
    if (rakamlar.size() > 3 && rakamlar.at(3) == QLatin1Char('5'))
        gsm = aTelefon;
    else
        telefon = aTelefon;
    // The slot the typed phone did not fill is taken from the selected card, so that the update
    // does not receive an empty number for it.
    if (aSecili) {
        if (gsm.isEmpty())
            gsm = aSecili->Gsm();
        if (telefon.isEmpty())
            telefon = aSecili->Telefon1();
    }
    QString adi, soyadi;
    Tools::GetAdiSAdi(aAdiSoyadi, adi, soyadi);
    if (adi.trimmed().isEmpty() && !aSecili)
        return nullptr;
    THasta *bulunan = FReceteService->HastaKartiBul(-1, adi, soyadi, aTcKimlikNo.trimmed());
    THasta *hasta = FReceteService->AddUpdateHasta(bulunan ? aSecili : nullptr, aTcKimlikNo.trimmed(), adi, soyadi, gsm,
                                                   telefon, aKurum);
    if (hasta) {
        // The institution is set even when aKurum is null, so the card follows what was chosen for
        // this prescription. The patient type is different: htipHepsi means no choice and leaves
        // the card's type alone.
        hasta->SetKurum(aKurum);
        if (aHastaTipi != htipHepsi && hasta->HastaTipi() != aHastaTipi)
            hasta->SetHastaTipi(aHastaTipi);
    }
    return hasta;
}

int TOzelReceteAktarimi::Aktar(const TOzelReceteBilgisi &b, QStringList *aStokBarkodList)
{
    // The right and the patient are checked before the transaction opens, so a refusal here leaves
    // nothing to roll back. The right is asked for the prescription date, not for today.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, QStringLiteral("satışlar.reçetelisatışlar"),
                                                            b.ReceteTarihi);
    if (!b.Hasta)
        throw Exception(QStringLiteral("[Hasta Adı] alanını boş geçemezsiniz..!"));
    TReceteService &r = *FReceteService;
    kalmora::orm::Connection &baglanti = FFaturaService.ObjectManager().GetConnection();
    std::unique_ptr<kalmora::orm::Transaction> t = baglanti.BeginTransaction();
    QList<QPair<int, TStokHareket *>> tasinacak; // the sale line → its prescription line
    try {
        r.New(sftReceteliSatis, true);
        TRecete *recete = r.Entity();
        recete->SetRecHastaTipi(b.HastaTipi);
        recete->SetReceteKapsamTuru(b.KapsamTuru);
        // The retail case keeps this kind; the coloured case replaces it with b.ReceteTuru further
        // down.
        recete->SetReceteTuru(rturOzel);
        recete->SetReceteAltTuru(raltturNormal);
        recete->SetReceteTarihi(b.ReceteTarihi);
        recete->SetAlisTarihi(b.AlisTarihi);
        recete->SetSeriNo(b.SeriNo);
        recete->SetProtokolNo(b.ProtokolNo);
        // The day of AlisTarihi with the present time of day: an AlisTarihi at 00:00, entered at
        // 14:20, is stored as that day at 14:20.
        recete->SetTarih(QDateTime(b.AlisTarihi.date(), QTime::currentTime()));
        recete->SetHastaTelefon(b.Telefon);
        recete->SetHastaTCNo(b.TcKimlikNo.trimmed());
        recete->SetHasta(b.Hasta);
        recete->SetDoktor(b.Doktor);
        recete->SetKurum(b.Kurum);
        recete->SetIslemNo(b.Kurum ? QString::number(r.ProvizyonsuzKurumIslemNoGetir(b.Kurum)) : QString());

        if (!b.StokHareketIdleri.isEmpty()) {
            // The chosen retail lines: the same quantities and prices; their
            // packs follow below, movement and tracking flag unchanged.
            FFaturaService.Load(b.FaturaId);
            QList<TStokHareket *> satisSatirlari;
            if (TStokFis *satis = FFaturaService.Entity())
                satisSatirlari = satis->StokHareketleri().Items();
            for (int id : b.StokHareketIdleri) {
                // A line deleted from the sale meanwhile is not found and not moved.
                const auto bulunan = std::find_if(satisSatirlari.cbegin(), satisSatirlari.cend(),
                                                  [id](const TStokHareket *s) { return s->Id() == id; });
                TStokHareket *h = bulunan == satisSatirlari.cend() ? nullptr : *bulunan;
                // Lines without a product are skipped as well. If no chosen line is left, the
                // prescription stays empty and the method returns 0 below.
                if (!h || !h->Stok())
                    continue;
                TStokHareketiDto dto;
                dto.FisTipi = sftReceteliSatis;
                dto.HareketTipi = shrtCikis;
                dto.StokId = h->Stok()->Id();
                dto.StokTipi = h->Stok()->StokTipi();
                dto.Miktar = h->Miktar();
                dto.Fiyat = h->Fiyat();
                dto.BrutFiyat = h->BrutFiyat();
                dto.KdvOrani = h->KdvOrani();
                dto.RecYazilanStokID = -1;
                dto.RecYazilanMiktar = 1;
                TStokHareket *yeni = r.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0,
                                                             false);
                // Remembers the pair by the old line's id and the new line's pointer, since the
                // new id is read only after Save.
                tasinacak.append({id, yeni});
            }
        } else if (b.RecStok) {
            recete->SetReceteTuru(b.ReceteTuru);
            QList<QPair<QString, QString>> alinan; // serial → barcode
            // Adds one unit of a product, with the serial, batch and expiry read from its code.
            // Price and gross price are the same value, taken for AlisTarihi, so the line starts
            // without a discount. The code is appended to the caller's list, which is not cleared
            // first.
            const auto ekle = [&](TStok *aStok, const QString &aKod, bool aBirlestir) {
                QString barkod, seri, parti;
                QDate miad;
                Tools::FetchBarcode(aKod, 0, barkod, seri, parti, miad);
                TStokHareketiDto dto;
                dto.FisTipi = sftReceteliSatis;
                dto.HareketTipi = shrtCikis;
                dto.StokId = aStok->Id();
                dto.StokTipi = aStok->StokTipi();
                dto.Miktar = 1;
                const double fiyat = r.GetFiyat(aStok, sfytSatis, b.AlisTarihi);
                dto.Fiyat = fiyat;
                dto.BrutFiyat = fiyat;
                // Every unit at its product's own VAT rate.
                dto.KdvOrani = aStok->KdvOrani();
                dto.RecYazilanStokID = -1;
                dto.RecYazilanMiktar = 1;
                r.AddUpdateStokHareketi(dto, barkod, seri, parti, miad.isValid() ? QDateTime(miad, QTime(0, 0)) : QDateTime(),
                                        aBirlestir, 0, false);
                alinan.append({seri, barkod});
                if (aStokBarkodList)
                    aStokBarkodList->append(aKod);
            };
            ekle(b.RecStok, b.RRKarekod, false);
            for (const QString &satir : b.Karekodlar) {
                QString barkod, seri, parti;
                QDate miad;
                Tools::FetchBarcode(satir.trimmed(), 0, barkod, seri, parti, miad);
                // Compares serial and barcode together: two packs of one product with different
                // serials are both taken, while a pack listed twice, or the first scanned one
                // repeated in the list, is taken once. Codes of unknown products are passed over
                // without a message.
                if (barkod.isEmpty() || alinan.contains({seri, barkod}))
                    continue;
                TStok *stok = r.FindStokByBarkod(barkod);
                if (!stok)
                    continue;
                ekle(stok, satir.trimmed(), true);
            }
        }
        if (recete->StokHareketleri().Items().isEmpty()) {
            t->Rollback();
            r.New(sftReceteliSatis, false);
            return 0;
        }
        // The totals must be computed before the cash collection is written, because
        // EczOdenecekTutar is read from them. The card collection is set to zero beside it.
        r.FisiHesapla(false);
        r.AddUpdateNakitTahsilat(recete->EczOdenecekTutar(), false);
        r.AddUpdateKrediKartiylaTahsilat(0, 0, 1, 0, false);
        r.Save();
        // The packs of the moved sale lines: the same movement, now of the
        // prescription's line; the sale line goes.
        for (const auto &[eski, yeni] : tasinacak) {
            // The order of the three statements matters. The packs are found through the movements
            // of the old line, so they are updated before those movements are given to the new
            // line; the old line is deleted last, when no movement refers to it any more.
            StokSorgu::Yaz(r.ObjectManager(),
                           QStringLiteral("UPDATE SERI_MIAD SET SON_HAREKET_BOLUMU = 3, ROW_VERSION = ROW_VERSION + 1 "
                                          "WHERE ID IN (SELECT SERI_MIAD_ID FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?)"),
                           {eski});
            StokSorgu::Yaz(r.ObjectManager(),
                           QStringLiteral("UPDATE SERI_MIAD_HAREKET SET STOK_HAREKET_ID = ?, HAREKET_FIS_TIPI = 3, "
                                          "ROW_VERSION = ROW_VERSION + 1 WHERE STOK_HAREKET_ID = ?"),
                           {yeni->Id(), eski});
            StokSorgu::Yaz(r.ObjectManager(), QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = ?"), {eski});
        }
        if (b.Kurum)
            r.ProvizyonsuzKurumIslemNoKaydet();
        const int id = recete->Id();
        t->Commit();
        // The prescription is committed by now. A failing refresh is swallowed, since letting it
        // out would reach the outer handler and report a stored prescription as failed.
        try {
            // The sale's moved lines are gone: the manager reads what is stored.
            r.RefreshAllEntitiesInObjectManager();
        } catch (...) {
        }
        return id;
    } catch (...) {
        if (t->IsActive())
            t->Rollback();
        // A second failure during the clean-up is swallowed so that the rethrow below still
        // carries the exception that stopped the work.
        try {
            // What the manager holds is what the database keeps.
            r.RefreshAllEntitiesInObjectManager();
            r.New(sftReceteliSatis, false);
        } catch (...) {
        }
        throw;
    }
}
