/*
 * Maps the issued invoice to the database and to its edit controls, and books its amounts as
 * account movements in a list the invoice owns. Each public set method calls its matching get
 * method, which picks a movement kind and a text and hands both to FindOrCreateHareket; the
 * movement found or made then goes to FillHareket, which overwrites its contents. Setting the same
 * amount twice therefore updates one movement instead of adding a second. The texts in the
 * descriptions double as lookup keys, so kind and text must stay stable once movements have been
 * stored.
 */
#include "data/ResmiFatura.h"

#include "common/ToolsDocumentKinds.h"
#include "common/ApplicationExceptions.h"
#include "data/CKBHareket.h"
#include "data/CariBase.h"
#include "data/ResmiFaturaHareket.h"
#include "data/ValidationAttributes.h"

TResmiFatura::TResmiFatura() = default;

// Fields wrapped in MapControlName also carry the name of an edit control; a bare ORM_FIELD has
// none. The names are plain strings, so renaming a control without changing it here still
// compiles.
void TResmiFatura::Map(kalmora::orm::ClassMap<TResmiFatura> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    MapControlName(ORM_FIELD(m, FTarih), QStringLiteral("dedTarih"));
    MapControlName(ORM_FIELD(m, FNo), QStringLiteral("sedFaturaNo"));
    ORM_FIELD(m, FFisTipi);
    ORM_FIELD(m, FKurumTipi);
    MapControlName(ORM_FIELD(m, FSeriNo), QStringLiteral("edtSeriNo"));
    MapControlName(ORM_FIELD(m, FAdres1), QStringLiteral("edtAdres1"));
    MapControlName(ORM_FIELD(m, FAdres2), QStringLiteral("edtAdres2"));
    MapControlName(ORM_FIELD(m, FIlce), QStringLiteral("edtIlce"));
    MapControlName(ORM_FIELD(m, FSehir), QStringLiteral("edtSehir"));
    MapControlName(ORM_FIELD(m, FVergiDairesi), QStringLiteral("edtVergiDairesi"));
    MapControlName(ORM_FIELD(m, FVergiNumarasi), QStringLiteral("edtVergiNumarasi"));
    MapControlName(ORM_FIELD(m, FReceteSayisi), QStringLiteral("sedReceteSayisi"));
    MapControlName(ORM_FIELD(m, FKDVTutar), QStringLiteral("cedKdvTutar"));
    MapControlName(ORM_FIELD(m, FKDVTutar18), QStringLiteral("cedKdvTutar18"));
    MapControlName(ORM_FIELD(m, FKDVTutar10), QStringLiteral("cedKdvTutar10"));
    MapControlName(ORM_FIELD(m, FKDVTutar20), QStringLiteral("cedKdvTutar20"));
    MapControlName(ORM_FIELD(m, FIskontoOrani1), QStringLiteral("sedIsk1"));
    MapControlName(ORM_FIELD(m, FIskontoOrani2), QStringLiteral("sedIsk2"));
    ORM_FIELD(m, FIskontoTutar1);
    ORM_FIELD(m, FIskontoTutar2);
    MapControlName(ORM_FIELD(m, FHKPTutari), QStringLiteral("cedHKPTutar"));
    MapControlName(ORM_FIELD(m, FHastadanAlinan), QStringLiteral("cedHastadanAlinan"));
    MapControlName(ORM_FIELD(m, FMuayeneUcreti), QStringLiteral("cedMuayeneUcreti"));
    MapControlName(ORM_FIELD(m, FHizmetBedeli), QStringLiteral("cedHizmetBedeli"));
    // The property name is given explicitly to match the accessor HizmetBedeliKdv(), since the
    // field itself ends in KDV.
    MapControlName(ORM_FIELD(m, FHizmetBedeliKDV).Property(QStringLiteral("HizmetBedeliKdv")),
                   QStringLiteral("cedHizmetBedeliKDV"));
    MapControlName(ORM_FIELD(m, FHizmetBedeliKdv20), QStringLiteral("cedHizmetBedeliKDV20"));
    MapControlName(ORM_FIELD(m, FHizmetBedeliTutar20), QStringLiteral("cedHizmetBedeli20"));
    ORM_FIELD(m, FToplamTutar);
    MapControlName(ORM_FIELD(m, FNetTutar), QStringLiteral("cedFaturaTutar"));
    MapControlName(ORM_FIELD(m, FCetasToplamKamuOdenen), QStringLiteral("cedKamuOdenen"));
    MapControlName(ORM_FIELD(m, FCetasToplamIskontoDusmus), QStringLiteral("cedIskontoDusmus"));
    MapControlName(ORM_FIELD(m, FCetasToplamIskontoKdvDusmus), QStringLiteral("cedIskontoKdvDusmus"));
    MapControlName(ORM_FIELD(m, FCetasToplamIskonto), QStringLiteral("cedIskonto"));
    MapControlName(ORM_FIELD(m, FCetasToplamKdv), QStringLiteral("cedKdv"));
    MapControlName(ORM_FIELD(m, FCetasToplamFiyatFarki), QStringLiteral("cedFiyatFarki"));
    ORM_FIELD(m, FCetasAciklama);
    ORM_FIELD(m, FCetasOnayDurum);
    ORM_FIELD(m, FCetasFaturaId);
    MapControlName(ORM_FIELD(m, FCari), QStringLiteral("sbeCari"));
    // The string names the property on the line that points back to this invoice, mapped there
    // from FResmiFatura; the movements below are tied through a property of the same name.
    ORM_LIST(m, FResmiFaturaHareketleri, QStringLiteral("ResmiFatura"));
    ORM_LIST(m, FCKBHareketleri, QStringLiteral("ResmiFatura"));
    MapControlName(ORM_FIELD(m, FDokumNo), QStringLiteral("edtDokumNo"));
    MapControlName(ORM_FIELD(m, FEBelgeTipi), QStringLiteral("cbxEBelgeTipi"));
    MapControlName(ORM_FIELD(m, FEBelgeGonderimSekli), QStringLiteral("cbxEBelgeGonderimSekli"));
    ORM_FIELD(m, FEBelgeGonderildi);
    ORM_FIELD(m, FEBelgeUUID);
    ORM_FIELD(m, FEBelgeDurum);
    ORM_FIELD(m, FEBelgeDurumKodu);
    ORM_FIELD(m, FSgkFaturaNo);
    ORM_FIELD(m, FSgkFaturaGrubu);
    ORM_FIELD(m, FSgkDonemBilgisi);
    ORM_FIELD(m, FSgkRecKatPayiElden);
    ORM_FIELD(m, FSgkRecKatPayiMaastan);
    ORM_FIELD(m, FSgkEczIndirimTutar);
    ORM_FIELD(m, FSgkIlacKatPayi);
    ORM_FIELD(m, FSgkKdvTutar8);
    ORM_FIELD(m, FSgkKdvTutar10);
    ORM_FIELD(m, FSgkKdvTutar18);
    ORM_FIELD(m, FSgkKdvTutar20);
    ORM_FIELD(m, FSgkMuayeneKatElden);
    ORM_FIELD(m, FSgkMuayeneKatMaastan);
    ORM_FIELD(m, FSgkOdenecekTutar);
    ORM_FIELD(m, FSgkOdenecekTutar8);
    ORM_FIELD(m, FSgkOdenecekTutar10);
    ORM_FIELD(m, FSgkOdenecekTutar18);
    ORM_FIELD(m, FSgkOdenecekTutar20);
    ORM_FIELD(m, FSgkToplamOdenecekTutar);
    MapControlName(ORM_FIELD(m, FAciklama), QStringLiteral("edtGrupBasligi"));
    MapControlName(ORM_FIELD(m, FDonem), QStringLiteral("edtDonem"));
    ORM_FIELD(m, FIsIptal);
    MapControlName(ORM_FIELD(m, FNotlar), QStringLiteral("memoNotlar"));
    MapControlName(ORM_FIELD(m, FKdvDurumu), QStringLiteral("cbxKdvDurumu"));
    MapControlName(ORM_FIELD(m, FOptikGrupBaslik1), QStringLiteral("edtOptikGrupBaslik1"));
    MapControlName(ORM_FIELD(m, FOptikGrupBaslik2), QStringLiteral("edtOptikGrupBaslik2"));
    MapControlName(ORM_FIELD(m, FOptikGrupBaslik3), QStringLiteral("edtOptikGrupBaslik3"));
    MapControlName(ORM_FIELD(m, FOptikGrupTutar1), QStringLiteral("cedOptikGrupTutar1"));
    MapControlName(ORM_FIELD(m, FOptikGrupTutar2), QStringLiteral("cedOptikGrupTutar2"));
    MapControlName(ORM_FIELD(m, FOptikGrupTutar3), QStringLiteral("cedOptikGrupTutar3"));
    MapControlName(ORM_FIELD(m, FDonemTarih), QStringLiteral("dedDonemTarih"));
}

TCariBase *TResmiFatura::Cari() const { return FCari.Get(); }
void TResmiFatura::SetCari(TCariBase *aValue) { FCari.Set(aValue); }

// Number 42 in series ABC gives ABC000000042. rightJustified pads but does not cut, so a ten-digit
// number keeps all its digits, and an unset number of 0 gives nine zeros.
QString TResmiFatura::GetEBelgeNo() const
{
    return FSeriNo + QString::number(FNo).rightJustified(9, QLatin1Char('0'));
}

TCKBTipi TResmiFatura::CariHareketTipiOf(TResmiFaturaTipi aFisTipi)
{
    return Tools::ResmiFaturaFisTipiToCKBTipi(aFisTipi);
}

// Number 42 gives "42 Nolu " followed by the chosen text. FindOrCreateHareket searches for the
// text part alone, so a movement described under an old number is still found.
QString TResmiFatura::HareketAciklamasi(HareketMetni aMetin) const
{
    return QString::number(FNo) + QStringLiteral(" Nolu ") + ResmiFaturaCariHareketMetinleri().at(aMetin);
}

// Returns the first movement in the list that has this kind and whose description contains the
// text; the match is case-sensitive and ignores the card. Movements of the same kind are told
// apart by text alone, so the texts of hmFaturaTutari and hmKatilimPayi, both booked as
// ckbBorcDekontu, must not contain one another.
TCKBHareket *TResmiFatura::FindOrCreateHareket(TCariBase *aCari, TCKBTipi aTip, HareketMetni aMetin)
{
    const QString &metin = ResmiFaturaCariHareketMetinleri().at(aMetin);
    for (TCKBHareket *hareket : FCKBHareketleri.Items())
        if (hareket->FisTipi() == aTip && hareket->Aciklama().contains(metin))
            return hareket;

    auto hareket = std::make_unique<TCKBHareket>();
    hareket->SetCari(aCari);
    hareket->SetFisTipi(aTip);
    hareket->SetHareketTipi(TCKBHareket::HareketTipiOf(aTip));
    hareket->SetOwnerStokFisTipi(sftHepsi);
    hareket->SetOwnerResmiFaturaTipi(FFisTipi);
    hareket->SetAciklama(HareketAciklamasi(aMetin));
    hareket->SetResmiFatura(this);
    // The list takes ownership, so the returned pointer is for use only and must not be deleted.
    return FCKBHareketleri.Add(std::move(hareket));
}

// Overwrites the movement rather than adding to it: filling 50 and later 75 leaves 75. The kind,
// movement type and owner types are not touched, as they are set once at creation. The due date
// comes before the amount and the document date comes last, unlike in the public set methods; both
// dates have the same type, so swapping them would compile.
void TResmiFatura::FillHareket(TCKBHareket *aHareket, TCariBase *aCari, HareketMetni aMetin,
                               const QDateTime &aVadeTarihi, double aTutar, const QDateTime &aTarih) const
{
    // A movement found by kind and text may still belong to another card, so the card is set again
    // here.
    aHareket->SetCari(aCari);
    aHareket->SetIslemTarihi(aTarih);
    aHareket->SetTutar(aTutar);
    aHareket->SetVadeTarihi(aVadeTarihi);
    aHareket->SetBankaPosNo(0);
    aHareket->SetTaksitIslemi(false);
    // The number may have changed since the movement was made.
    aHareket->SetAciklama(HareketAciklamasi(aMetin));
    aHareket->SetBorcAlacak(aTutar);
}

// The kind follows the invoice's current type, so FFisTipi must be set first. A type without a
// movement of its own throws before the list is touched, so no movement is created.
TCKBHareket *TResmiFatura::GetCariHareketi(TCariBase *aCari)
{
    const TCKBTipi tip = CariHareketTipiOf(FFisTipi);
    if (tip == ckbHepsi)
        throw Exception(QStringLiteral("Faturanın tipi seçilmeden cari hareketi oluşturulamaz!"));
    return FindOrCreateHareket(aCari, tip, hmHicbiri);
}

void TResmiFatura::SetCariHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                   const QDateTime &aVadeTarihi)
{
    FillHareket(GetCariHareketi(aCari), aCari, hmHicbiri, aVadeTarihi, aTutar, aTarih);
}

TCKBHareket *TResmiFatura::GetFaturaTutarHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbBorcDekontu, hmFaturaTutari);
}

void TResmiFatura::SetFaturaTutarHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                          const QDateTime &aVadeTarihi)
{
    FillHareket(GetFaturaTutarHareketi(aCari), aCari, hmFaturaTutari, aVadeTarihi, aTutar, aTarih);
}

TCKBHareket *TResmiFatura::GetKatilimPayiHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbBorcDekontu, hmKatilimPayi);
}

void TResmiFatura::SetKatilimPayiHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                          const QDateTime &aVadeTarihi)
{
    FillHareket(GetKatilimPayiHareketi(aCari), aCari, hmKatilimPayi, aVadeTarihi, aTutar, aTarih);
}

// Booked as ckbAlacakDekontu, unlike the hmFaturaTutari and hmKatilimPayi movements, so the kind
// alone already separates it from those two.
TCKBHareket *TResmiFatura::GetMuayeneUcretiHareketi(TCariBase *aCari)
{
    return FindOrCreateHareket(aCari, ckbAlacakDekontu, hmMuayeneUcreti);
}

void TResmiFatura::SetMuayeneUcretiHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                            const QDateTime &aVadeTarihi)
{
    FillHareket(GetMuayeneUcretiHareketi(aCari), aCari, hmMuayeneUcreti, aVadeTarihi, aTutar, aTarih);
}
