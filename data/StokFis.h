#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QList>

class TCariBase;
class TCariSube;
class TCKBHareket;
class TSeriMiadHareket;
class TStokHareket;

// A document that moves stock or money with a card; base of the joined
// family of the seven document kinds (table STOK_FIS, one table per kind
// keyed by STOK_FIS_ID). Quantity on hand is never stored: it is the sum of
// FARK over a product's non-temporary lines.
class TStokFis : public TEntityBase {
public:
    TStokFis();
    explicit TStokFis(TCariBase *aCari);

    static void Map(kalmora::orm::ClassMap<TStokFis> &m);

    int RowVersion() const { return FRowVersion; }
    TCariBase *Cari() const;
    void SetCari(TCariBase *aValue);
    TCariSube *Sube() const;
    void SetSube(TCariSube *aValue);
    TStokFisTipi FisTipi() const { return FFisTipi; }
    void SetFisTipi(TStokFisTipi aValue) { FFisTipi = aValue; }
    const QString &No() const { return FNo; }
    void SetNo(const QString &aValue) { FNo = aValue; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    const QString &Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    double KdvToplam() const { return FKdvToplam; }
    void SetKdvToplam(double aValue) { FKdvToplam = aValue; }
    double IskontoTutar1() const { return FIskontoTutar1; }
    void SetIskontoTutar1(double aValue) { FIskontoTutar1 = aValue; }
    double IskontoTutar2() const { return FIskontoTutar2; }
    void SetIskontoTutar2(double aValue) { FIskontoTutar2 = aValue; }
    double IskontoToplam() const { return FIskontoToplam; }
    void SetIskontoToplam(double aValue) { FIskontoToplam = aValue; }
    double SatirIskontoToplam() const { return FSatirIskontoToplam; }
    void SetSatirIskontoToplam(double aValue) { FSatirIskontoToplam = aValue; }
    double TahsilatToplam() const { return FTahsilatToplam; }
    void SetTahsilatToplam(double aValue) { FTahsilatToplam = aValue; }
    double Yuvarlama() const { return FYuvarlama; }
    void SetYuvarlama(double aValue) { FYuvarlama = aValue; }
    double Toplam() const { return FToplam; }
    void SetToplam(double aValue) { FToplam = aValue; }
    double OdenenGecmisBorcTutar() const { return FOdenenGecmisBorcTutar; }
    void SetOdenenGecmisBorcTutar(double aValue) { FOdenenGecmisBorcTutar = aValue; }
    bool TutarMudahaleEdilsin() const { return FTutarMudahaleEdilsin; }
    void SetTutarMudahaleEdilsin(bool aValue) { FTutarMudahaleEdilsin = aValue; }
    bool FisHesaplansin() const { return FFisHesaplansin; }
    void SetFisHesaplansin(bool aValue) { FFisHesaplansin = aValue; }
    TOkcState OkcState() const { return FOkcState; }
    void SetOkcState(TOkcState aValue) { FOkcState = aValue; }
    kalmora::orm::List<TStokHareket> &StokHareketleri() { return FStokHareketleri; }
    kalmora::orm::List<TCKBHareket> &CKBHareketleri() { return FCKBHareketleri; }

    // Id of the counterparty card; 0 without one. With No and Tarih it makes
    // a document number unique per card and year.
    int CariId() const;

    // Kind of the document's own account movement; ckbHepsi for the types
    // that have none.
    static TCKBTipi CariHareketTipiOf(TStokFisTipi aFisTipi);

    // The account, cash and bank movements of the document. A find looks for
    // the first movement of its kind (the card is not compared); a get also
    // creates it; a set gets it and fills it.
    TCKBHareket *FindCariHareketi(TCariBase *aCari);
    TCKBHareket *GetCariHareketi(TCariBase *aCari);
    void SetCariHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, const QDateTime &aVadeTarihi);
    TCKBHareket *GetBorcDekontuHareketi(TCariBase *aCari, bool aCreate);
    void SetBorcDekontuHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, bool aKapali);
    TCKBHareket *FindNakitOdemeHareketi(TCariBase *aCari);
    TCKBHareket *GetNakitOdemeHareketi(TCariBase *aCari);
    void SetNakitOdemeHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar);
    TCKBHareket *FindNakitTahsilatHareketi(TCariBase *aCari);
    TCKBHareket *GetNakitTahsilatHareketi(TCariBase *aCari);
    void SetNakitTahsilatHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, bool aKapali);
    TCKBHareket *FindKrediKartiylaTahsilatHareketi(TCariBase *aCari);
    TCKBHareket *GetKrediKartiylaTahsilatHareketi(TCariBase *aCari);
    // Number of card-payment instalments (1 when there is none) and the POS
    // number of the last one (left as it is when there is none).
    void GetKrediKartiylaTahsilatDetay(int &aPosNo, int &aTaksitSayisi);
    // Replaces the card-payment movements by aTaksitSayisi new ones; the
    // first falls due aHesabaGecisGunu days after aTarih, each further one a
    // calendar month later.
    void SetKrediKartiylaTahsilatHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, int aPosNo,
                                          int aTaksitSayisi, int aHesabaGecisGunu, bool aKapali);

    // Every serial movement of every line, line by line in list order; the
    // movements stay owned by their lines.
    QList<TSeriMiadHareket *> GetSeriMiadHareketleri();
    // Temporary lines do not count in quantity on hand (a sale waiting for
    // the cash register).
    void UpdateGeciciStokHareketleri(bool aGecici);
    kalmora::orm::List<TCKBHareket> &GetCKBHareketleri() { return FCKBHareketleri; }

private:
    TCKBHareket *FindOrCreateHareket(TCariBase *aCari, TCKBTipi aTip, bool aCreate);
    TCKBHareket *CreateHareket(TCariBase *aCari, TCKBTipi aTip);
    TCKBTipi CariHareketTipi() const;

    int FRowVersion = 0;
    kalmora::orm::Lazy<TCariBase> FCari;
    kalmora::orm::Lazy<TCariSube> FSube;
    TStokFisTipi FFisTipi = sftHepsi;
    QString FNo;
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FAciklama;
    double FKdvToplam = 0;
    double FIskontoTutar1 = 0;
    double FIskontoTutar2 = 0;
    double FIskontoToplam = 0;
    double FSatirIskontoToplam = 0;
    double FTahsilatToplam = 0;
    double FYuvarlama = 0;
    double FToplam = 0;
    double FOdenenGecmisBorcTutar = 0;
    bool FTutarMudahaleEdilsin = false;
    bool FFisHesaplansin = true;
    TOkcState FOkcState = okcYazdirmaGerekmiyor;
    kalmora::orm::List<TStokHareket> FStokHareketleri;
    kalmora::orm::List<TCKBHareket> FCKBHareketleri;
};
