/*
 * Maps a stock document and manages the account, cash and card movements that belong to it. The
 * find and get methods meet in FindOrCreateHareket, which searches the document's own list by kind
 * and, if asked, has CreateHareket add a new movement; the set methods then overwrite its values
 * through FillHareket. Card payments differ: setting them drops the old movements and builds new
 * ones, one per instalment. The document's type has to be set before movements are made, since it
 * picks the kind of the account movement and is copied into each new movement.
 */
#include "data/StokFis.h"

#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "common/ApplicationExceptions.h"
#include "data/CKBHareket.h"
#include "data/CariBase.h"
#include "data/CariSube.h"
#include "data/SeriMiadHareket.h"
#include "data/StokHareket.h"
#include "data/ValidationAttributes.h"

// Defaulted here because the header only forward-declares the line and movement types, while their
// definitions are included above.
TStokFis::TStokFis() = default;

TStokFis::TStokFis(TCariBase *aCari) { SetCari(aCari); }

void TStokFis::Map(kalmora::orm::ClassMap<TStokFis> &m)
{
    m.Base<TEntityBase>().JoinedTables();
    ORM_VERSION(m, FRowVersion);
    // A document number is unique per card, document class and year.
    const QString fisNoMesaji = QStringLiteral("Bu Fis Numarasına Sahip Başka Kayıt Var");
    auto cari = MapControlName(ORM_FIELD(m, FCari), QStringLiteral("sbeCari"));
    // The unique rules on card, number and date share the name CariNo and one message, so a change
    // to the key has to touch all three.
    ValidationType_Unique(cari, QStringLiteral("CariNo"), QStringLiteral("Cari"), fisNoMesaji);
    ORM_FIELD(m, FSube);
    ORM_FIELD(m, FFisTipi);
    auto no = MapControlName(ORM_FIELD(m, FNo), QStringLiteral("edtFisNo"));
    ValidationType_Required(no, QStringLiteral("Fis Numarası Boş Olamaz"));
    ValidationType_Unique(no, QStringLiteral("CariNo"), QStringLiteral("No"), fisNoMesaji);
    auto tarih = MapControlName(ORM_FIELD(m, FTarih), QStringLiteral("dedTarih"));
    ValidationType_Unique(tarih, QStringLiteral("CariNo"), QStringLiteral("Tarih"), fisNoMesaji);
    MapControlName(ORM_FIELD(m, FAciklama), QStringLiteral("edtAciklama"));
    ORM_FIELD(m, FKdvToplam);
    ORM_FIELD(m, FIskontoTutar1);
    ORM_FIELD(m, FIskontoTutar2);
    ORM_FIELD(m, FIskontoToplam);
    ORM_FIELD(m, FSatirIskontoToplam);
    ORM_FIELD(m, FTahsilatToplam);
    MapControlName(ORM_FIELD(m, FYuvarlama), QStringLiteral("cedYuvarlama"));
    ORM_FIELD(m, FToplam);
    ORM_FIELD(m, FOdenenGecmisBorcTutar);
    MapControlName(ORM_FIELD(m, FTutarMudahaleEdilsin), QStringLiteral("chkTutarMudahaleEdilsin"));
    ORM_FIELD(m, FFisHesaplansin);
    ORM_FIELD(m, FOkcState);
    ORM_LIST(m, FStokHareketleri, QStringLiteral("StokFisi"));
    ORM_LIST(m, FCKBHareketleri, QStringLiteral("StokFisi"));
}

TCariBase *TStokFis::Cari() const { return FCari.Get(); }
void TStokFis::SetCari(TCariBase *aValue) { FCari.Set(aValue); }
TCariSube *TStokFis::Sube() const { return FSube.Get(); }
void TStokFis::SetSube(TCariSube *aValue) { FSube.Set(aValue); }

int TStokFis::CariId() const
{
    // The id is known without loading the card.
    return FCari.IsNull() ? 0 : FCari.Id();
}

TCKBTipi TStokFis::CariHareketTipiOf(TStokFisTipi aFisTipi)
{
    return Tools::StokFisTipiToCKBTipi(aFisTipi);
}

TCKBTipi TStokFis::CariHareketTipi() const
{
    const TCKBTipi tip = CariHareketTipiOf(FFisTipi);
    // ckbHepsi means no movement here, so GetCariHareketi and SetCariHareketi throw for such a
    // type, whereas FindCariHareketi returns null.
    if (tip == ckbHepsi)
        throw Exception(QStringLiteral("Bu fiş tipinin cari hareketi yok!"));
    return tip;
}

// Gives a movement its identity: kind, owner type and the link back to this document. The list
// takes ownership, so callers must not delete the returned pointer. A later SetFisTipi does not
// update the type copied here.
TCKBHareket *TStokFis::CreateHareket(TCariBase *aCari, TCKBTipi aTip)
{
    auto hareket = std::make_unique<TCKBHareket>();
    hareket->SetCari(aCari);
    hareket->SetFisTipi(aTip);
    hareket->SetHareketTipi(TCKBHareket::HareketTipiOf(aTip));
    hareket->SetOwnerStokFisTipi(FFisTipi);
    hareket->SetOwnerResmiFaturaTipi(rftipHepsi);
    hareket->SetStokFisi(this);
    return FCKBHareketleri.Add(std::move(hareket));
}

// aCari matters only when nothing is found, as the card of the new movement. With aCreate false, a
// missing kind gives null.
TCKBHareket *TStokFis::FindOrCreateHareket(TCariBase *aCari, TCKBTipi aTip, bool aCreate)
{
    for (TCKBHareket *hareket : FCKBHareketleri.Items())
        if (hareket->FisTipi() == aTip)
            return hareket;
    return aCreate ? CreateHareket(aCari, aTip) : nullptr;
}

namespace {

// Overwrites the card and all the values passed in, so a second set call changes the existing
// movement instead of adding one: cash collections of 50 and then 80 leave a single movement of
// 80. The amount goes to both SetTutar and SetBorcAlacak.
void FillHareket(TCKBHareket *aHareket, TCariBase *aCari, bool aKapali, bool aTaksitIslemi, int aPosNo,
                 const QDateTime &aVadeTarihi, double aTutar, const QDateTime &aTarih)
{
    aHareket->SetCari(aCari);
    aHareket->SetIslemTarihi(aTarih);
    aHareket->SetTutar(aTutar);
    aHareket->SetVadeTarihi(aVadeTarihi);
    aHareket->SetBankaPosNo(aPosNo);
    aHareket->SetTaksitIslemi(aTaksitIslemi);
    aHareket->SetKapali(aKapali);
    aHareket->SetBorcAlacak(aTutar);
}

// The empty date serves as the due date of debit note and cash movements, which have none.
QDateTime VadeYok() { return kalmora::orm::EmptyDateTime(); }

} // namespace

TCKBHareket *TStokFis::FindCariHareketi(TCariBase *aCari)
{
    const TCKBTipi tip = CariHareketTipiOf(FFisTipi);
    return tip == ckbHepsi ? nullptr : FindOrCreateHareket(aCari, tip, false);
}

TCKBHareket *TStokFis::GetCariHareketi(TCariBase *aCari) { return FindOrCreateHareket(aCari, CariHareketTipi(), true); }

void TStokFis::SetCariHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, const QDateTime &aVadeTarihi)
{
    FillHareket(GetCariHareketi(aCari), aCari, false, false, 0, aVadeTarihi, aTutar, aTarih);
}

TCKBHareket *TStokFis::GetBorcDekontuHareketi(TCariBase *aCari, bool aCreate)
{
    return FindOrCreateHareket(aCari, ckbBorcDekontu, aCreate);
}

void TStokFis::SetBorcDekontuHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, bool aKapali)
{
    FillHareket(GetBorcDekontuHareketi(aCari, true), aCari, aKapali, false, 0, VadeYok(), aTutar, aTarih);
}

TCKBHareket *TStokFis::FindNakitOdemeHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbNakitOdeme, false);
}
TCKBHareket *TStokFis::GetNakitOdemeHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbNakitOdeme, true);
}

void TStokFis::SetNakitOdemeHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar)
{
    FillHareket(GetNakitOdemeHareketi(aCari), aCari, false, false, 0, VadeYok(), aTutar, aTarih);
}

TCKBHareket *TStokFis::FindNakitTahsilatHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbNakitTahsilat, false);
}
TCKBHareket *TStokFis::GetNakitTahsilatHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbNakitTahsilat, true);
}

void TStokFis::SetNakitTahsilatHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, bool aKapali)
{
    FillHareket(GetNakitTahsilatHareketi(aCari), aCari, aKapali, false, 0, VadeYok(), aTutar, aTarih);
}

// With instalments this is the first of several movements, so its amount is one share and not the
// whole payment.
TCKBHareket *TStokFis::FindKrediKartiylaTahsilatHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbKrediKartiylaTahsilat, false);
}
TCKBHareket *TStokFis::GetKrediKartiylaTahsilatHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbKrediKartiylaTahsilat, true);
}

// aPosNo must hold a usable value on entry, because it is written only when a card movement is
// found. With three card movements the count is 3 and the POS number is that of the third.
void TStokFis::GetKrediKartiylaTahsilatDetay(int &aPosNo, int &aTaksitSayisi)
{
    aTaksitSayisi = 0;
    for (TCKBHareket *hareket : FCKBHareketleri.Items()) {
        if (hareket->FisTipi() != ckbKrediKartiylaTahsilat)
            continue;
        ++aTaksitSayisi;
        aPosNo = hareket->BankaPosNo();
    }
    // Reports one payment when there is none, so the count can be passed on to
    // SetKrediKartiylaTahsilatHareketi, where 1 selects the branch without instalments.
    if (aTaksitSayisi == 0)
        aTaksitSayisi = 1;
}

void TStokFis::SetKrediKartiylaTahsilatHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, int aPosNo,
                                                int aTaksitSayisi, int aHesabaGecisGunu, bool aKapali)
{
    // With aTarih on 10 January, 30 days and three instalments, the due dates are 9 February, 9
    // March and 9 April.
    QDateTime vade = aTarih.addDays(aHesabaGecisGunu);
    // Removed movements that were saved are deleted at the next flush.
    for (TCKBHareket *hareket : FCKBHareketleri.Items())
        if (hareket->FisTipi() == ckbKrediKartiylaTahsilat)
            FCKBHareketleri.Remove(hareket);

    if (aTaksitSayisi == 1) {
        FillHareket(CreateHareket(aCari, ckbKrediKartiylaTahsilat), aCari, aKapali, false, aPosNo, vade, aTutar,
                    aTarih);
        return;
    }
    // The instalments add up to the amount: the last takes the remainder.
    const QList<double> paylar = Tools::EsitParcalar(aTutar, aTaksitSayisi);
    // i counts from 1 for the text, as in 2/3, while the list of shares counts from 0.
    for (int i = 1; i <= aTaksitSayisi; ++i) {
        TCKBHareket *taksit = CreateHareket(aCari, ckbKrediKartiylaTahsilat);
        FillHareket(taksit, aCari, aKapali, true, aPosNo, vade, paylar.at(i - 1), aTarih);
        taksit->SetAciklama(QStringLiteral(" Taksit: %1/%2").arg(i).arg(aTaksitSayisi));
        // A month later, clamped to the month's last day (31 Jan -> 28/29 Feb).
        vade = vade.addMonths(1);
    }
}

// The result is a snapshot of raw pointers: it does not follow later changes to the lines, and the
// pointers must not be deleted by the caller or kept longer than their lines.
QList<TSeriMiadHareket *> TStokFis::GetSeriMiadHareketleri()
{
    QList<TSeriMiadHareket *> result;
    for (TStokHareket *satir : FStokHareketleri.Items())
        result += satir->SeriMiadHareketleri().Items();
    return result;
}

// Sets the flag on the lines present now; a line added later keeps its own value until this is
// called again.
void TStokFis::UpdateGeciciStokHareketleri(bool aGecici)
{
    for (TStokHareket *satir : FStokHareketleri.Items())
        satir->SetGecici(aGecici);
}
