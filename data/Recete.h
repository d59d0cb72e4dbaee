/*
 * Holds one prescription as an extension of the stock slip, with its state read and written
 * through paired accessors. The setters store what they are given: they do not validate, round or
 * recalculate, so changing one value leaves the others as they were. Rules that concern stored
 * data, such as the unique transaction number, are registered in Map. Institution, patient,
 * doctor, country and official invoice are lazy references to other entities, while the remaining
 * members are plain values kept in the object.
 */
#pragma once

#include "data/StokFis.h"

#include <QByteArray>

// Forward declarations are enough here because the header handles these classes just as pointers
// and lazy references. Code that uses what Kurum() or Hasta() returns has to include the header of
// that class itself.
class TDoktor;
class THasta;
class TKurum;
class TResmiFatura;
class TUlke;

// A prescription sale (table RECETE).
class TRecete : public TStokFis {
public:
    // Defined in Recete.cpp, where the linked classes are included.
    TRecete();

    // Static, since it describes the class and not one prescription; being a member, it can still
    // name the private fields.
    static void Map(kalmora::orm::ClassMap<TRecete> &m);

    // Id of the paying institution; 0 without one. With IslemNo it makes a
    // transaction number unique per institution.
    int KurumId() const;

    // These pointers come from the lazy references declared below. To learn whether an institution
    // is set, or just its id, KurumId() does without this pointer.
    TKurum *Kurum() const;
    void SetKurum(TKurum *aValue);
    THasta *Hasta() const;
    // Changes the link and nothing else: the phone and identity number kept on the prescription
    // are not filled from the patient.
    void SetHasta(THasta *aValue);
    TDoktor *Doktor() const;
    void SetDoktor(TDoktor *aValue);
    TUlke *Ulke() const;
    void SetUlke(TUlke *aValue);
    TResmiFatura *ResmiFatura() const;
    void SetResmiFatura(TResmiFatura *aValue);
    // The text, date and byte getters return a reference into this object. It shows the new value
    // after the next setter call and is invalid once the prescription is destroyed, so copy the
    // value to keep it longer.
    const QString &HastaTelefon() const { return FHastaTelefon; }
    void SetHastaTelefon(const QString &aValue) { FHastaTelefon = aValue; }
    const QDateTime &ReceteTarihi() const { return FReceteTarihi; }
    void SetReceteTarihi(const QDateTime &aValue) { FReceteTarihi = aValue; }
    const QDateTime &AlisTarihi() const { return FAlisTarihi; }
    void SetAlisTarihi(const QDateTime &aValue) { FAlisTarihi = aValue; }
    // Start and end of the report are independent values; neither setter compares them, so an end
    // before the start is stored as given.
    const QDateTime &RaporBasTarihi() const { return FRaporBasTarihi; }
    void SetRaporBasTarihi(const QDateTime &aValue) { FRaporBasTarihi = aValue; }
    const QDateTime &RaporBitTarihi() const { return FRaporBitTarihi; }
    void SetRaporBitTarihi(const QDateTime &aValue) { FRaporBitTarihi = aValue; }
    // Unique together with the institution, not by itself. A lookup by this number alone can find
    // prescriptions of several institutions, so compare KurumId() too.
    const QString &IslemNo() const { return FIslemNo; }
    void SetIslemNo(const QString &aValue) { FIslemNo = aValue; }
    const QString &ProtokolNo() const { return FProtokolNo; }
    void SetProtokolNo(const QString &aValue) { FProtokolNo = aValue; }
    const QString &KontrolNo() const { return FKontrolNo; }
    void SetKontrolNo(const QString &aValue) { FKontrolNo = aValue; }
    const QString &SeriNo() const { return FSeriNo; }
    void SetSeriNo(const QString &aValue) { FSeriNo = aValue; }
    // The recipient is described by three separate values, relation, identity number and name, and
    // setting one does not clear or fill the others.
    TYakinlik TeslimYakinlik() const { return FTeslimYakinlik; }
    void SetTeslimYakinlik(TYakinlik aValue) { FTeslimYakinlik = aValue; }
    const QString &TeslimTCNo() const { return FTeslimTCNo; }
    void SetTeslimTCNo(const QString &aValue) { FTeslimTCNo = aValue; }
    const QString &TeslimAdiSoyadi() const { return FTeslimAdiSoyadi; }
    void SetTeslimAdiSoyadi(const QString &aValue) { FTeslimAdiSoyadi = aValue; }
    const QString &TesisKodu() const { return FTesisKodu; }
    void SetTesisKodu(const QString &aValue) { FTesisKodu = aValue; }
    bool SiraliDagitim() const { return FSiraliDagitim; }
    void SetSiraliDagitim(bool aValue) { FSiraliDagitim = aValue; }
    TReceteTuru ReceteTuru() const { return FReceteTuru; }
    void SetReceteTuru(TReceteTuru aValue) { FReceteTuru = aValue; }
    // Not tied to ReceteTuru: changing the type keeps the subtype that was set before.
    TReceteAltTuru ReceteAltTuru() const { return FReceteAltTuru; }
    void SetReceteAltTuru(TReceteAltTuru aValue) { FReceteAltTuru = aValue; }
    TRecHastaTipi RecHastaTipi() const { return FRecHastaTipi; }
    void SetRecHastaTipi(TRecHastaTipi aValue) { FRecHastaTipi = aValue; }
    // A stored flag, not derived from the report dates or from ERaporNo; it has to be set on its
    // own.
    bool Raporlu() const { return FRaporlu; }
    void SetRaporlu(bool aValue) { FRaporlu = aValue; }
    // The member is called FFFKurumdanAl because the F prefix of fields goes before a name that
    // itself starts with FF.
    bool FFKurumdanAl() const { return FFFKurumdanAl; }
    void SetFFKurumdanAl(bool aValue) { FFFKurumdanAl = aValue; }
    TReceteKapsamTuru ReceteKapsamTuru() const { return FReceteKapsamTuru; }
    void SetReceteKapsamTuru(TReceteKapsamTuru aValue) { FReceteKapsamTuru = aValue; }
    bool YurtDisiSigortali() const { return FYurtDisiSigortali; }
    void SetYurtDisiSigortali(bool aValue) { FYurtDisiSigortali = aValue; }
    const QString &ERaporNo() const { return FERaporNo; }
    void SetERaporNo(const QString &aValue) { FERaporNo = aValue; }
    const QDateTime &ERaporTarihi() const { return FERaporTarihi; }
    void SetERaporTarihi(const QDateTime &aValue) { FERaporTarihi = aValue; }
    const QString &EReceteNo() const { return FEReceteNo; }
    void SetEReceteNo(const QString &aValue) { FEReceteNo = aValue; }
    // A second value beside SeriNo, mapped without a control name, while SeriNo has one.
    const QString &SeriNo2() const { return FSeriNo2; }
    void SetSeriNo2(const QString &aValue) { FSeriNo2 = aValue; }
    // The prescription's own copy, separate from the linked patient. Changing it does not touch
    // the patient record, and changing the patient record does not alter it.
    const QString &HastaTCNo() const { return FHastaTCNo; }
    void SetHastaTCNo(const QString &aValue) { FHastaTCNo = aValue; }
    bool SgkRecetesi() const { return FSgkRecetesi; }
    void SetSgkRecetesi(bool aValue) { FSgkRecetesi = aValue; }
    // Stored separately from EReceteNo, so entering a number does not raise this flag.
    bool ERecete() const { return FERecete; }
    void SetERecete(bool aValue) { FERecete = aValue; }
    // The year is text while the book number beside it is an integer; convert before comparing or
    // sorting by year as a number.
    const QString &DefterYili() const { return FDefterYili; }
    void SetDefterYili(const QString &aValue) { FDefterYili = aValue; }
    int DefterNo() const { return FDefterNo; }
    void SetDefterNo(int aValue) { FDefterNo = aValue; }
    // Text, although TRRecBazKKDokumDto has a flag of nearly the same name; filling that record
    // from here needs a conversion and not a plain assignment.
    const QString &ItsBildirim() const { return FItsBildirim; }
    void SetItsBildirim(const QString &aValue) { FItsBildirim = aValue; }
    bool IskUrunden() const { return FIskUrunden; }
    void SetIskUrunden(bool aValue) { FIskUrunden = aValue; }
    bool MedulaSonlandirma() const { return FMedulaSonlandirma; }
    void SetMedulaSonlandirma(bool aValue) { FMedulaSonlandirma = aValue; }
    bool HkpHastadan() const { return FHkpHastadan; }
    void SetHkpHastadan(bool aValue) { FHkpHastadan = aValue; }
    const QString &Teshis() const { return FTeshis; }
    void SetTeshis(const QString &aValue) { FTeshis = aValue; }
    const QString &KanamaYeri() const { return FKanamaYeri; }
    void SetKanamaYeri(const QString &aValue) { FKanamaYeri = aValue; }
    const QString &SicilNo() const { return FSicilNo; }
    void SetSicilNo(const QString &aValue) { FSicilNo = aValue; }
    bool TevziyeAktarildi() const { return FTevziyeAktarildi; }
    void SetTevziyeAktarildi(bool aValue) { FTevziyeAktarildi = aValue; }
    int TevziTip() const { return FTevziTip; }
    void SetTevziTip(int aValue) { FTevziTip = aValue; }
    // Does not stamp KontrolTarihi. Code that marks a prescription as checked sets the date in a
    // call of its own.
    bool KontrolEdildi() const { return FKontrolEdildi; }
    void SetKontrolEdildi(bool aValue) { FKontrolEdildi = aValue; }
    const QDateTime &KontrolTarihi() const { return FKontrolTarihi; }
    void SetKontrolTarihi(const QDateTime &aValue) { FKontrolTarihi = aValue; }
    // The totals from here on are stored results, not sums worked out on reading. After a change
    // to the prescription's lines they keep their old values until they are set again.
    double EczIskontoToplam() const { return FEczIskontoToplam; }
    void SetEczIskontoToplam(double aValue) { FEczIskontoToplam = aValue; }
    double FiyatFarkiToplam() const { return FFiyatFarkiToplam; }
    void SetFiyatFarkiToplam(double aValue) { FFiyatFarkiToplam = aValue; }
    double IlacKatPayiToplam() const { return FIlacKatPayiToplam; }
    void SetIlacKatPayiToplam(double aValue) { FIlacKatPayiToplam = aValue; }
    // The contribution is held in two parts, Elden for cash and Maastan for salary deduction. A
    // share of 30 with 10 paid in cash is kept as 10 and 20, and nothing here adds or balances the
    // two.
    double RecKatilimElden() const { return FRecKatilimElden; }
    void SetRecKatilimElden(double aValue) { FRecKatilimElden = aValue; }
    double RecKatilimMaastan() const { return FRecKatilimMaastan; }
    void SetRecKatilimMaastan(double aValue) { FRecKatilimMaastan = aValue; }
    // The examination contribution is split in the same two ways, independently of the
    // prescription contribution above.
    double MuayeneKatilimElden() const { return FMuayeneKatilimElden; }
    void SetMuayeneKatilimElden(double aValue) { FMuayeneKatilimElden = aValue; }
    double MuayeneKatilimMaastan() const { return FMuayeneKatilimMaastan; }
    void SetMuayeneKatilimMaastan(double aValue) { FMuayeneKatilimMaastan = aValue; }
    double RecBrutToplam() const { return FRecBrutToplam; }
    void SetRecBrutToplam(double aValue) { FRecBrutToplam = aValue; }
    double OdenecekTutar() const { return FOdenecekTutar; }
    void SetOdenecekTutar(double aValue) { FOdenecekTutar = aValue; }
    double EczOdenecekTutar() const { return FEczOdenecekTutar; }
    void SetEczOdenecekTutar(double aValue) { FEczOdenecekTutar = aValue; }
    double RecKDV8() const { return FRecKDV8; }
    void SetRecKDV8(double aValue) { FRecKDV8 = aValue; }
    double RecKDV18() const { return FRecKDV18; }
    void SetRecKDV18(double aValue) { FRecKDV18 = aValue; }
    // A flag among amounts: it holds no fee, and setting it leaves both examination contributions
    // unchanged.
    bool MuayeneUcretiVeresiye() const { return FMuayeneUcretiVeresiye; }
    void SetMuayeneUcretiVeresiye(bool aValue) { FMuayeneUcretiVeresiye = aValue; }
    double IlacKurumaIndirim() const { return FIlacKurumaIndirim; }
    void SetIlacKurumaIndirim(double aValue) { FIlacKurumaIndirim = aValue; }
    double OKPKurumaIndirim() const { return FOKPKurumaIndirim; }
    void SetOKPKurumaIndirim(double aValue) { FOKPKurumaIndirim = aValue; }
    double IlacHastaKatilimPayi() const { return FIlacHastaKatilimPayi; }
    void SetIlacHastaKatilimPayi(double aValue) { FIlacHastaKatilimPayi = aValue; }
    double OKPHastaKatilimPayi() const { return FOKPHastaKatilimPayi; }
    void SetOKPHastaKatilimPayi(double aValue) { FOKPHastaKatilimPayi = aValue; }
    bool CetasRecetesi() const { return FCetasRecetesi; }
    void SetCetasRecetesi(bool aValue) { FCetasRecetesi = aValue; }
    // Sending state and CetasReceteId are separate; setting the flag does not supply an id, and
    // setting an id does not raise the flag.
    bool CetasGonderildi() const { return FCetasGonderildi; }
    void SetCetasGonderildi(bool aValue) { FCetasGonderildi = aValue; }
    int CetasReceteId() const { return FCetasReceteId; }
    void SetCetasReceteId(int aValue) { FCetasReceteId = aValue; }
    // Raw bytes, as are Tanilar and KarekodHafizasi. This class neither builds nor parses them, so
    // their format is a matter between the code that writes and the code that reads them.
    const QByteArray &CetasMajistralKod() const { return FCetasMajistralKod; }
    void SetCetasMajistralKod(const QByteArray &aValue) { FCetasMajistralKod = aValue; }
    const QByteArray &Tanilar() const { return FTanilar; }
    void SetTanilar(const QByteArray &aValue) { FTanilar = aValue; }
    const QByteArray &KarekodHafizasi() const { return FKarekodHafizasi; }
    void SetKarekodHafizasi(const QByteArray &aValue) { FKarekodHafizasi = aValue; }
    const QString &SutunIzah1() const { return FSutunIzah1; }
    void SetSutunIzah1(const QString &aValue) { FSutunIzah1 = aValue; }
    const QString &SutunIzah2() const { return FSutunIzah2; }
    void SetSutunIzah2(const QString &aValue) { FSutunIzah2 = aValue; }
    const QString &SutunIzah3() const { return FSutunIzah3; }
    void SetSutunIzah3(const QString &aValue) { FSutunIzah3 = aValue; }
    bool DevamRecetesi() const { return FDevamRecetesi; }
    void SetDevamRecetesi(bool aValue) { FDevamRecetesi = aValue; }
    bool IsMajistral() const { return FIsMajistral; }
    void SetIsMajistral(bool aValue) { FIsMajistral = aValue; }

private:
    // Lazy references, reached in Recete.cpp through Get, Set, IsNull and Id. The members below
    // them have the same order as the entries in Map, which makes it easy to check that none is
    // left out.
    kalmora::orm::Lazy<TKurum> FKurum;
    kalmora::orm::Lazy<THasta> FHasta;
    kalmora::orm::Lazy<TDoktor> FDoktor;
    kalmora::orm::Lazy<TUlke> FUlke;
    kalmora::orm::Lazy<TResmiFatura> FResmiFatura;
    QString FHastaTelefon;
    // Dates start at the ORM's own empty value and not at a default-constructed QDateTime, so a
    // test for an unset date has to reckon with that value.
    QDateTime FReceteTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FAlisTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FRaporBasTarihi = kalmora::orm::EmptyDateTime();
    QDateTime FRaporBitTarihi = kalmora::orm::EmptyDateTime();
    QString FIslemNo;
    QString FProtokolNo;
    QString FKontrolNo;
    QString FSeriNo;
    // This and the other enum members start at the Hepsi value of their type. Without an
    // initializer they would hold an indeterminate value in a new prescription.
    TYakinlik FTeslimYakinlik = yknHepsi;
    QString FTeslimTCNo;
    QString FTeslimAdiSoyadi;
    QString FTesisKodu;
    bool FSiraliDagitim = false;
    TReceteTuru FReceteTuru = rturHepsi;
    TReceteAltTuru FReceteAltTuru = raltturHepsi;
    TRecHastaTipi FRecHastaTipi = htipHepsi;
    bool FRaporlu = false;
    bool FFFKurumdanAl = false;
    TReceteKapsamTuru FReceteKapsamTuru = rktHepsi;
    bool FYurtDisiSigortali = false;
    QString FERaporNo;
    QDateTime FERaporTarihi = kalmora::orm::EmptyDateTime();
    QString FEReceteNo;
    QString FSeriNo2;
    QString FHastaTCNo;
    bool FSgkRecetesi = false;
    bool FERecete = false;
    QString FDefterYili;
    int FDefterNo = 0;
    QString FItsBildirim;
    bool FIskUrunden = false;
    bool FMedulaSonlandirma = false;
    bool FHkpHastadan = false;
    QString FTeshis;
    QString FKanamaYeri;
    QString FSicilNo;
    bool FTevziyeAktarildi = false;
    int FTevziTip = 0;
    bool FKontrolEdildi = false;
    // Empty until set, even when FKontrolEdildi is already true.
    QDateTime FKontrolTarihi = kalmora::orm::EmptyDateTime();
    // Amounts start at 0, so a total that was never set cannot be told from one that came to zero.
    double FEczIskontoToplam = 0;
    double FFiyatFarkiToplam = 0;
    double FIlacKatPayiToplam = 0;
    double FRecKatilimElden = 0;
    double FRecKatilimMaastan = 0;
    double FMuayeneKatilimElden = 0;
    double FMuayeneKatilimMaastan = 0;
    double FRecBrutToplam = 0;
    double FOdenecekTutar = 0;
    double FEczOdenecekTutar = 0;
    double FRecKDV8 = 0;
    double FRecKDV18 = 0;
    bool FMuayeneUcretiVeresiye = false;
    double FIlacKurumaIndirim = 0;
    double FOKPKurumaIndirim = 0;
    double FIlacHastaKatilimPayi = 0;
    double FOKPHastaKatilimPayi = 0;
    bool FCetasRecetesi = false;
    bool FCetasGonderildi = false;
    // A plain number and not a lazy reference, so no record can be reached through it from here; 0
    // is the starting value.
    int FCetasReceteId = 0;
    QByteArray FCetasMajistralKod;
    QByteArray FTanilar;
    QByteArray FKarekodHafizasi;
    QString FSutunIzah1;
    QString FSutunIzah2;
    QString FSutunIzah3;
    bool FDevamRecetesi = false;
    bool FIsMajistral = false;
};
