#pragma once

// The prescription reports: institutions, doctors and patients with their
// prescriptions and drugs, the debtor patients, the register, the private
// prescriptions and the institutions' shares. Read only; each list is a
// statement (…Sorgusu, which a screen runs on its stoppable worker) and a
// run on the service's connection (rows whose fields carry the aliases the
// designs print). A period counts by calendar day, both ends inclusive; an
// invalid (zero) date, a blank text and an empty list set no bound; every
// caller value is bound.

#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "report/data/RaporSorgu.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

namespace kalmora::orm {
class ObjectManager;
}
class TFatura;
class TRecete;
class TStokFis;
class TStokHareket;
class TStokService;

// The turnover, profit and price-slice figures of a period ("Ciro /
// Karlılık ve Tahsilat Analizleri"): per document kind, per product group
// (returns subtract), per drug price slice (× quantity), and the amounts and
// percentages of the turnover tab.
struct TCiroAnalizi {
    TCiroKarlilikAnalizDto Perakende, Iade, Recete;
    QList<TUrunGrubuDagilimDto> UrunGruplari;
    QList<TIlacKarAnalizDto> IlacKarDilimleri;
    double PerSatisTutar = 0, SatisIadeTutar = 0, PerNetSatis = 0, PerKar = 0, PerKarOran = 0;
    double SatisIskonto = 0, PerNetKar = 0, PerNetKarOran = 0;
    double ReceteSatisTutar = 0, ReceteKar = 0, RecKarOran = 0, KurumIskonto = 0, KurumIskontoOran = 0;
    double ReceteNetKar = 0, ReceteNetKarOran = 0;
    double SatislarToplami = 0, SatisKar = 0, SatisKarOran = 0;
};

// Who and what the institution prescription list is asked for.
struct TKurumReceteFiltresi {
    QDate BaslangicTarih;
    QDate BitisTarih;
    QString BaslangicKurum;
    QString BitisKurum;
    QList<int> HastaTipi;  // TRecRaporHastaTipi values, ORed
    QList<int> ReceteTipi; // TReceteTuru values
    int SiralamaTipi = 0;  // TRecRaporKurumRecSiralamaTipi
    int ListeTipi = 0;     // TRaporlarGenelListeTipi: 0 detail, 1 one row per institution and patient
    int Durum = 0;         // TDurumTipi of the institution
    QString Tani;
    int TaniKriteri = 0; // TKriterTipi
    bool IzahlarGorunsun = false;
    QList<int> OzelGrup1, OzelGrup2, OzelGrup3, OkcDurumu;
};

// The debtor patients list.
struct TBorcluHastaFiltresi {
    QDate BaslangicTarih;
    QDate BitisTarih;
    QString BaslangicUrunAdi, BitisUrunAdi, BaslangicHasta, BitisHasta;
    QList<int> Firma;
    int Durum = 0;
    QList<int> UrunGrubu;
    int SiralamaTipi = 0; // TBorcluHastaSiralamaTipi
    int ListeTipi = 0;    // TRaporlarGenelListeTipi
    bool NegatifMevcutGosterme = false;
};

class TReceteRaporService {
public:
    // Own object manager, or the caller's (never freed here).
    TReceteRaporService();
    explicit TReceteRaporService(kalmora::orm::ObjectManager &aManager);
    ~TReceteRaporService();

    // The highest register number of the register year (four digits; the
    // current year when empty), 1 when the year has none.
    int GetLastEDefterNo(const QString &aDefterYili = QString());
    static bool isExist(int ANumber, const QVariantList &AArray);

    // Rows: HiddenKurumId, HesapUnvani, Telefon1, Telefon2, Fax.
    static TRaporSorgu GetKurumlarListesiSorgusu(const QString &aBaslangicKurum, const QString &aBitisKurum,
                                                 int aDurum);
    TRaporVeriSeti GetKurumlarListesi(const QString &aBaslangicKurum, const QString &aBitisKurum, int aDurum);

    static TRaporSorgu GetKurumReceteleriListesiSorgusu(const TKurumReceteFiltresi &f);
    TRaporVeriSeti GetKurumReceteleriListesi(const TKurumReceteFiltresi &f);

    static TRaporSorgu GetKurumaAitHastalarSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                   const QString &aBaslangicHasta, const QString &aBitisHasta,
                                                   const QString &aBaslangicKurum, int aHastaTipi, int aDurum);
    TRaporVeriSeti GetKurumaAitHastalar(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                        const QString &aBaslangicHasta, const QString &aBitisHasta,
                                        const QString &aBaslangicKurum, int aHastaTipi, int aDurum);

    static TRaporSorgu GetDoktorlarListesiSorgusu(const QString &aBaslangicDoktor, const QString &aBitisDoktor,
                                                  int aDurum);
    TRaporVeriSeti GetDoktorlarListesi(const QString &aBaslangicDoktor, const QString &aBitisDoktor, int aDurum);

    static TRaporSorgu GetDoktorReceteleriListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                         const QString &aBaslangicDoktor,
                                                         const QString &aBitisDoktor, int aReceteTipi, int aDurum,
                                                         const QString &aTani, const QList<int> &aOkcDurumu);
    TRaporVeriSeti GetDoktorReceteleriListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                              const QString &aBaslangicDoktor, const QString &aBitisDoktor,
                                              int aReceteTipi, int aDurum, const QString &aTani,
                                              const QList<int> &aOkcDurumu);

    static TRaporSorgu GetDoktorIlaclariListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                       const QString &aBaslangicUrunAdi,
                                                       const QString &aBitisUrunAdi, const QString &aBaslangicDoktor,
                                                       const QList<int> &aFirma, int aDurum, int aListeTipi);
    TRaporVeriSeti GetDoktorIlaclariListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                            const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                            const QString &aBaslangicDoktor, const QList<int> &aFirma, int aDurum,
                                            int aListeTipi);

    static TRaporSorgu GetHastalarListesiSorgusu(const QString &aBaslangicHasta, const QString &aBitisHasta,
                                                 int aDurum, int aRaporTipi);
    TRaporVeriSeti GetHastalarListesi(const QString &aBaslangicHasta, const QString &aBitisHasta, int aDurum,
                                      int aRaporTipi);

    static TRaporSorgu GetHastaReceteleriListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                        const QString &aBaslangicKurum, const QString &aBitisKurum,
                                                        const QString &aBaslangicHasta, const QString &aBitisHasta,
                                                        int aDurum, const QString &aTani,
                                                        const QList<int> &aOkcDurumu);
    TRaporVeriSeti GetHastaReceteleriListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                             const QString &aBaslangicKurum, const QString &aBitisKurum,
                                             const QString &aBaslangicHasta, const QString &aBitisHasta, int aDurum,
                                             const QString &aTani, const QList<int> &aOkcDurumu);

    static TRaporSorgu GetHastaIlaclariListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                      const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                                      const QString &aBaslangicHasta, const QList<int> &aFirma,
                                                      int aDurum, int aListeTipi);
    TRaporVeriSeti GetHastaIlaclariListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                           const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                           const QString &aBaslangicHasta, const QList<int> &aFirma, int aDurum,
                                           int aListeTipi);

    static TRaporSorgu GetBorcluHastalarListesiSorgusu(const TBorcluHastaFiltresi &f);
    TRaporVeriSeti GetBorcluHastalarListesi(const TBorcluHastaFiltresi &f);

    // The register lines of a register year; the number and month bounds
    // are texts of whole numbers (anything else raises Exception).
    static TRaporSorgu GetReceteKayitDefteriSorgusu(const QString &DokumYili, const QString &BaslangicDefterNo,
                                                    const QString &BitisDefterNo, const QString &BaslangicAy,
                                                    const QString &BitisAy, int aDurum);
    TRaporVeriSeti GetReceteKayitDefteri(const QString &DokumYili, const QString &BaslangicDefterNo,
                                         const QString &BitisDefterNo, const QString &BaslangicAy,
                                         const QString &BitisAy, int aDurum);

    // aTarihTipi: 0 by the record date, 1 by the prescription date.
    static TRaporSorgu GetOzelReceteListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                   const QList<int> &aKurum, int aTarihTipi);
    TRaporVeriSeti GetOzelReceteListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                        const QList<int> &aKurum, int aTarihTipi);

    static TRaporSorgu GetReceteDagilimListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    TRaporVeriSeti GetReceteDagilimListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

    // The period's documents (retail 2, returns 4, prescriptions 3) by
    // their date, lines summed per (kind, product, price) in the database;
    // the profit rule is asked once per distinct product and price.
    TCiroAnalizi GetCiroAnalizi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    static TRaporSorgu CiroSatirlariSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    // The figures from the rows of that statement (run elsewhere, e.g. on a
    // screen's stoppable worker).
    TCiroAnalizi CiroAnalizi(const TRaporVeriSeti &aSatirlar);

    // The period's entities themselves, by calendar day (an invalid date is
    // no bound). They belong to the service's managers and live until the
    // service goes; the stock documents are loaded on a manager of their
    // own, as the general stock-document service does.
    QList<TFatura *> GetPerakendeForCiroAnaliz(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    QList<TStokHareket *> GetStokHareketForCiroAnaliz(int aFisTipi, const QDate &aBaslangicTarih,
                                                      const QDate &aBitisTarih);
    QList<TStokFis *> GetStokFisForCiroAnaliz(int aFisTipi, const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    QList<TRecete *> GetReceteListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

    TStokService &FStokService();

    TRaporVeriSeti Oku(const TRaporSorgu &aSorgu);

private:
    std::unique_ptr<kalmora::orm::ObjectManager> FOwnManager;
    kalmora::orm::ObjectManager &FManager;
    std::unique_ptr<kalmora::orm::ObjectManager> FStokFisManager;
    // On FManager; freed before it.
    std::unique_ptr<TStokService> FStok;
};
