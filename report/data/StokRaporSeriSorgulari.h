#pragma once

#include "common/ApplicationConsts.h"

#include "report/data/RaporSorgu.h"

#include <QDate>
#include <QString>

// The statements of the serial, expiry, purchase-invoice, swap and
// screenless stock report queries, each with its bound values in order.
// The stock report service runs them on its connection; a screen may run
// the same statement in a worker with a stop (TFRepoRaporFiltre::SorguCalistir).
//
// Shared rules: a period is a range on the column itself (TSorguKosullari),
// an empty or zero date leaves that end open; names compare in the database's collation; every caller
// value is bound; per-product values (prices, balances, costs) and account
// titles are computed once per product or account of the result, never per
// movement row.
struct TUrunListesiFiltresi;

namespace StokRaporSeriSorgulari {

// Serial movements; one row per serial movement with Adet 1 and the line's
// amount divided among its packs (Tutar of one pack).
TRaporSorgu SeriHareketListesi(const QString &aBaslangicStok, const QString &aBitisStok,
                               const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aDurum,
                               const QList<int> &aIslemYeri, int aHareketTipi, const QList<int> &aRecete,
                               int aKullaniciId, int aCariUnvanId, const QString &aBarkod, const QString &aSeriNo,
                               const QString &aPartiNo, bool aMiadTarihiDikkateAl, const QDate &aMiadTarih);

TRaporSorgu SeriSonDurum(const QString &aBaslangicStok, const QString &aBitisStok, int aSeriSonDurumTipi,
                         bool aMiadTarihi, const QDate &aBaslangicTarih, const QDate &aBitisTarih);

// Step 1 (packs in stock) and step 2 (packs given out as owed drugs).
TRaporSorgu EldekiKarekodStokta();
TRaporSorgu EldekiKarekodBorcIlac(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

TRaporSorgu MiadiDolanUrunlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aDurum,
                                     const QList<int> &aUrunGrubu, const QString &amaxMevcut,
                                     const QString &aminMevcut, int aSiralamaTipi, bool aBorcIlac, bool aSeriOlsun,
                                     int aSeriDurum);

// The VAT rates are the pharmacy's Kdv1..Kdv4; a rate of 0 or less adds no columns.
TRaporSorgu AlisFaturaListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                              const QString &aBaslangicDepo, const QString &aBitisDepo, int aDurum, int aListeTipi,
                              const QList<double> &aKdvOranlari);

// With serials shown a line is listed once per serial movement, each row
// with one pack's quantity and amount.
TRaporSorgu TakaslarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aIslemTipi,
                            const QList<int> &aUrunGrubu, const QString &aBaslangicEczane,
                            const QString &aBitisEczane, int aDurum, int aSiralamaTip, bool aSeriGoster,
                            bool aUzlasilmisGosterme);

TRaporSorgu UrunListesi(const TUrunListesiFiltresi &aFiltre);

TRaporSorgu BitimSuresiDolacakListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                      const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                      const QString &aBaslangicHastaAdi, const QString &aBitisHastaAdi, int aDurum,
                                      const QList<int> &aFirma, int aHareketTipi);

// rrtHepsi: the rows of every prescription class, with the columns of all of them.
TRaporSorgu KymtReceteListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih, int aReceteTuru,
                              const QString &aBaslangicKurum);

TRaporSorgu ItsHareketRaporListesi(int aSorguTipi, int aStokId, const QDate &aBaslangicTarih,
                                   const QDate &aBitisTarih);

TRaporSorgu UrunGrubuKarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

// The address labels: every account (0), institution (1) or doctor (2),
// ordered by title; any other kind counts as 0.
TRaporSorgu EtiketBasimListesi(int aEtiketTipi);

} // namespace StokRaporSeriSorgulari

struct TSeriHareketleriListesiDto;
struct TRaporVeriSeti;
namespace StokRaporSeriSorgulari {
// One row of SeriHareketListesi as its record (Adet 1, the data-matrix text built).
TSeriHareketleriListesiDto SeriHareketi(const TRaporVeriSeti &aSet, const QVariantList &aRow);
} // namespace StokRaporSeriSorgulari
