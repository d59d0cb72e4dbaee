/*
 * Describes to the ORM how a prescription is stored and which form control goes with which field,
 * and gives access to the linked records. Map joins the class to the stock slip it extends,
 * registers the fields and adds the uniqueness rule on institution and transaction number. The
 * accessors below it pass straight through to the lazy references. They are defined here because
 * Recete.h merely forward-declares the linked classes, while this unit includes headers for them.
 */
#include "data/Recete.h"

#include "data/Doktor.h"
#include "data/GrupBase.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ResmiFatura.h"
#include "data/ValidationAttributes.h"

// Defaulted here and not in the class body, so that the lazy references are constructed where the
// headers of the linked classes are included.
TRecete::TRecete() = default;

// The private fields are registered in the order in which Recete.h declares them. A new field
// needs an entry here as well as its member and accessors, or the mapping knows nothing of it.
void TRecete::Map(kalmora::orm::ClassMap<TRecete> &m)
{
    // The prescription shares its identity with its stock slip: STOK_FIS_ID is the column that
    // joins the RECETE row to the row of the base class.
    m.Base<TStokFis>().PrimaryJoinColumn(QStringLiteral("STOK_FIS_ID"));
    const QString islemNoMesaji = QStringLiteral("Bu Reçete Numarasına Sahip Başka Kayıt Var");
    auto kurum = MapControlName(ORM_FIELD(m, FKurum), QStringLiteral("sbeKurumKartID"));
    // First half of a two-field rule. Both halves carry the group name IslemNo and the same
    // message, so number 100 may occur once under institution 1 and once under institution 2, but
    // not twice under either.
    ValidationType_Unique(kurum, QStringLiteral("IslemNo"), QStringLiteral("Kurum"), islemNoMesaji);
    MapControlName(ORM_FIELD(m, FHasta), QStringLiteral("sbeHastaID"));
    MapControlName(ORM_FIELD(m, FDoktor), QStringLiteral("sbeDoktorID"));
    MapControlName(ORM_FIELD(m, FUlke), QStringLiteral("lcbUlke"));
    // A bare ORM_FIELD, here and below, registers a field without a control name.
    ORM_FIELD(m, FResmiFatura);
    MapControlName(ORM_FIELD(m, FHastaTelefon), QStringLiteral("edtHastaTelefon"));
    MapControlName(ORM_FIELD(m, FReceteTarihi), QStringLiteral("dedRecTarihi"));
    MapControlName(ORM_FIELD(m, FAlisTarihi), QStringLiteral("dedAlisTarihi"));
    MapControlName(ORM_FIELD(m, FRaporBasTarihi), QStringLiteral("dedRapBasTarih"));
    MapControlName(ORM_FIELD(m, FRaporBitTarihi), QStringLiteral("dedRapBitTarih"));
    auto islemNo = MapControlName(ORM_FIELD(m, FIslemNo), QStringLiteral("edtIslemNo"));
    // Second half of the rule begun at FKurum. The group name must stay identical in both calls,
    // otherwise the two fields no longer form one key.
    ValidationType_Unique(islemNo, QStringLiteral("IslemNo"), QStringLiteral("IslemNo"), islemNoMesaji);
    MapControlName(ORM_FIELD(m, FProtokolNo), QStringLiteral("edtProtokolNo"));
    MapControlName(ORM_FIELD(m, FKontrolNo), QStringLiteral("edtKontrolNo"));
    MapControlName(ORM_FIELD(m, FSeriNo), QStringLiteral("edtSeriNo"));
    MapControlName(ORM_FIELD(m, FTeslimYakinlik), QStringLiteral("cbxTeslimAlan"));
    MapControlName(ORM_FIELD(m, FTeslimTCNo), QStringLiteral("edtTeslimNo"));
    MapControlName(ORM_FIELD(m, FTeslimAdiSoyadi), QStringLiteral("edtTeslimAdSoyad"));
    MapControlName(ORM_FIELD(m, FTesisKodu), QStringLiteral("edtTesisKodu"));
    MapControlName(ORM_FIELD(m, FSiraliDagitim), QStringLiteral("chkSiraliDagitim"));
    MapControlName(ORM_FIELD(m, FReceteTuru), QStringLiteral("cbxReceteTuru"));
    MapControlName(ORM_FIELD(m, FReceteAltTuru), QStringLiteral("cbxReceteAltTuru"));
    MapControlName(ORM_FIELD(m, FRecHastaTipi), QStringLiteral("cbxHastaTipi"));
    ORM_FIELD(m, FRaporlu);
    ORM_FIELD(m, FFFKurumdanAl);
    MapControlName(ORM_FIELD(m, FReceteKapsamTuru), QStringLiteral("cbxKapsamTuru"));
    MapControlName(ORM_FIELD(m, FYurtDisiSigortali), QStringLiteral("chkYDisiSigortali"));
    MapControlName(ORM_FIELD(m, FERaporNo), QStringLiteral("edtERaporNo"));
    MapControlName(ORM_FIELD(m, FERaporTarihi), QStringLiteral("dedERaporTarihi"));
    MapControlName(ORM_FIELD(m, FEReceteNo), QStringLiteral("edtEReceteNo"));
    ORM_FIELD(m, FSeriNo2);
    MapControlName(ORM_FIELD(m, FHastaTCNo), QStringLiteral("edtTCNo"));
    ORM_FIELD(m, FSgkRecetesi);
    ORM_FIELD(m, FERecete);
    ORM_FIELD(m, FDefterYili);
    ORM_FIELD(m, FDefterNo);
    ORM_FIELD(m, FItsBildirim);
    ORM_FIELD(m, FIskUrunden);
    ORM_FIELD(m, FMedulaSonlandirma);
    MapControlName(ORM_FIELD(m, FHkpHastadan), QStringLiteral("chkHKPHastadan"));
    MapControlName(ORM_FIELD(m, FTeshis), QStringLiteral("edtTeshis"));
    MapControlName(ORM_FIELD(m, FKanamaYeri), QStringLiteral("edtKanamaYeri"));
    MapControlName(ORM_FIELD(m, FSicilNo), QStringLiteral("edtSicilNo"));
    ORM_FIELD(m, FTevziyeAktarildi);
    ORM_FIELD(m, FTevziTip);
    ORM_FIELD(m, FKontrolEdildi);
    ORM_FIELD(m, FKontrolTarihi);
    ORM_FIELD(m, FEczIskontoToplam);
    ORM_FIELD(m, FFiyatFarkiToplam);
    ORM_FIELD(m, FIlacKatPayiToplam);
    MapControlName(ORM_FIELD(m, FRecKatilimElden), QStringLiteral("cedRecKatElden"));
    MapControlName(ORM_FIELD(m, FRecKatilimMaastan), QStringLiteral("cedRecKatMaas"));
    // Control names are plain text that the compiler does not check. This one is spelled
    // differently from the field, so it can't be derived from the field name.
    MapControlName(ORM_FIELD(m, FMuayeneKatilimElden), QStringLiteral("cedMuayneKatElden"));
    MapControlName(ORM_FIELD(m, FMuayeneKatilimMaastan), QStringLiteral("cedMuayneKatMaas"));
    ORM_FIELD(m, FRecBrutToplam);
    ORM_FIELD(m, FOdenecekTutar);
    ORM_FIELD(m, FEczOdenecekTutar);
    ORM_FIELD(m, FRecKDV8);
    ORM_FIELD(m, FRecKDV18);
    MapControlName(ORM_FIELD(m, FMuayeneUcretiVeresiye), QStringLiteral("chkMuayeneUcreti"));
    ORM_FIELD(m, FIlacKurumaIndirim);
    ORM_FIELD(m, FOKPKurumaIndirim);
    ORM_FIELD(m, FIlacHastaKatilimPayi);
    ORM_FIELD(m, FOKPHastaKatilimPayi);
    MapControlName(ORM_FIELD(m, FCetasRecetesi), QStringLiteral("chkCetasRecetesi"));
    ORM_FIELD(m, FCetasGonderildi);
    ORM_FIELD(m, FCetasReceteId);
    ORM_FIELD(m, FCetasMajistralKod);
    ORM_FIELD(m, FTanilar);
    ORM_FIELD(m, FKarekodHafizasi);
    MapControlName(ORM_FIELD(m, FSutunIzah1), QStringLiteral("edtSutunIzah1"));
    MapControlName(ORM_FIELD(m, FSutunIzah2), QStringLiteral("edtSutunIzah2"));
    MapControlName(ORM_FIELD(m, FSutunIzah3), QStringLiteral("edtSutunIzah3"));
    MapControlName(ORM_FIELD(m, FDevamRecetesi), QStringLiteral("chkDevamRecetesi"));
    MapControlName(ORM_FIELD(m, FIsMajistral), QStringLiteral("chkMajistral"));
    // Covers the transaction number alone, whereas the uniqueness rule also takes in the
    // institution; the same number can therefore appear here under several institutions.
    m.Index(QStringLiteral("IDX_RECETE_01"), QStringLiteral("ISLEM_NO"));
}

// Asks the reference itself and does not go through Get. The null test comes first so that a
// prescription without an institution yields 0.
int TRecete::KurumId() const { return FKurum.IsNull() ? 0 : FKurum.Id(); }

TKurum *TRecete::Kurum() const { return FKurum.Get(); }
void TRecete::SetKurum(TKurum *aValue) { FKurum.Set(aValue); }
THasta *TRecete::Hasta() const { return FHasta.Get(); }
void TRecete::SetHasta(THasta *aValue) { FHasta.Set(aValue); }
TDoktor *TRecete::Doktor() const { return FDoktor.Get(); }
void TRecete::SetDoktor(TDoktor *aValue) { FDoktor.Set(aValue); }
TUlke *TRecete::Ulke() const { return FUlke.Get(); }
void TRecete::SetUlke(TUlke *aValue) { FUlke.Set(aValue); }
TResmiFatura *TRecete::ResmiFatura() const { return FResmiFatura.Get(); }
void TRecete::SetResmiFatura(TResmiFatura *aValue) { FResmiFatura.Set(aValue); }
