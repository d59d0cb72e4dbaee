// Merging duplicate patient cards.

#include "prescription/HastaService.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/Hasta.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokSorgu.h"

namespace {



// The references of a patient card, moved by one statement each; the row
// versions go up so that a window holding one of them sees the change.
struct TReferans {
    // The step's name, handed to BirlestirmeKancasi once the statement has run.
    const char *Adim;
    // Takes two parameters in this order: the target's id for SET, then the source's id for WHERE.
    const char *Sql;
};

constexpr TReferans kOncekiler[] = {
    {"ResmiFatura", "UPDATE RESMI_FATURA SET CARI_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE CARI_ID = ?"},
    {"TempBorcIlac",
     "UPDATE TEMP_BORC_ILAC SET HASTA_CARI_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE HASTA_CARI_ID = ?"},
};

// These run after the owed-drug documents are merged. Were STOK_FIS moved earlier, both documents
// would already stand under the target's id, and borcIlacFisi could no longer tell the source's
// from the target's.
constexpr TReferans kSonrakiler[] = {
    {"StokFis", "UPDATE STOK_FIS SET CARI_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE CARI_ID = ?"},
    {"Recete", "UPDATE RECETE SET HASTA_CARI_ID = ? WHERE HASTA_CARI_ID = ?"},
    {"CKBHareket", "UPDATE CKBHAREKET SET CARI_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE CARI_ID = ?"},
    {"AileReisi", "UPDATE HASTA SET AILE_REISI_CARI_ID = ? WHERE AILE_REISI_CARI_ID = ?"},
    {"SmsReport", "UPDATE SMS_REPORT SET CARI_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE CARI_ID = ?"},
};

// Gives the lowest id if there are several documents of type 9. Without one, min yields NULL,
// which toInt turns into 0, hence the tests for > 0 below.
int borcIlacFisi(kalmora::orm::ObjectManager &m, int aHastaId)
{
    return StokSorgu::Deger(m, QStringLiteral("SELECT min(ID) FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = ?"),
                            {aHastaId})
        .toInt();
}

} // namespace

// Moves what refers to the second card over to the first, then deletes the second, all in one
// transaction. Returns 1 after a merge and 0 when the pair is refused: a null card, the same card
// twice, or a card not stored yet. A failure is rolled back and raised again, so 0 does not stand
// for an error.
int THastaService::HastalariBirlestir(THasta *aAnaHasta, THasta *aBirlestirilecekHasta)
{
    if (!aAnaHasta || !aBirlestirilecekHasta)
        return 0;
    // Moving a patient onto itself would delete it.
    if (aAnaHasta == aBirlestirilecekHasta || aAnaHasta->Id() == aBirlestirilecekHasta->Id() || aAnaHasta->Id() < 1
        || aBirlestirilecekHasta->Id() < 1)
        return 0;
    const int hedef = aAnaHasta->Id();
    const int kaynak = aBirlestirilecekHasta->Id();
    kalmora::orm::Connection &baglanti = FManager->GetConnection();
    std::unique_ptr<kalmora::orm::Transaction> t = baglanti.BeginTransaction();
    try {
        // A manager of its own: nothing half-moved stays in the caller's.
        kalmora::orm::ObjectManager m(baglanti);
        // The hook runs inside the try block, so an exception thrown by it undoes the whole merge.
        const auto adim = [this](const char *aAd) {
            if (BirlestirmeKancasi)
                BirlestirmeKancasi(QString::fromLatin1(aAd));
        };
        for (const TReferans &r : kOncekiler) {
            StokSorgu::Yaz(m, QString::fromLatin1(r.Sql), {hedef, kaynak});
            adim(r.Adim);
        }
        // Owed drugs: a target with a document absorbs the source's lines
        // (one document per patient), else it takes the source's document.
        const int kaynakFis = borcIlacFisi(m, kaynak);
        const int hedefFis = borcIlacFisi(m, hedef);
        // Say the source has document 50 with total 20 and the target document 40 with total 30.
        // The lines of 50 go to 40, whose total becomes 50, and document 50 is deleted. If just
        // the source has a document, nothing happens here and the StokFis statement below hands it
        // over.
        if (kaynakFis > 0 && hedefFis > 0) {
            StokSorgu::Yaz(m, QStringLiteral("UPDATE STOK_HAREKET SET STOK_FIS_ID = ? WHERE STOK_FIS_ID = ?"),
                           {hedefFis, kaynakFis});
            // The source's total is read from its row, so this must come before that row is
            // deleted. A NULL total counts as 0 on either side.
            StokSorgu::Yaz(m,
                           QStringLiteral("UPDATE STOK_FIS SET TOPLAM = coalesce(TOPLAM, 0) + coalesce((SELECT TOPLAM "
                                          "FROM STOK_FIS WHERE ID = ?), 0), ROW_VERSION = ROW_VERSION + 1 WHERE ID = ?"),
                           {kaynakFis, hedefFis});
            // Both deletes go through FManager and not m, but the two managers share one
            // connection, so they belong to the same transaction. The BORC_ILAC rows go first
            // because they refer to the document.
            DeleteBorcIlacById(kaynakFis);
            DeleteStokFisById(kaynakFis);
        }
        adim("BorcIlac");
        for (const TReferans &r : kSonrakiler) {
            StokSorgu::Yaz(m, QString::fromLatin1(r.Sql), {hedef, kaynak});
            adim(r.Adim);
        }
        // The two history lists: the source's lines after the target's.
        THastaService hastalar(m);
        THasta *ana = hastalar.GetById(hedef);
        THasta *eski = hastalar.GetById(kaynak);
        if (!ana || !eski)
            throw Exception(QStringLiteral("Birleştirilecek hastalardan biri bulunamadı!"));
        // Plain joining of the bytes works because ListeyeEkle ends its lines with a line break.
        // No limit is applied here, so the joined list may be longer than ListeyeEkle allows; that
        // method then replaces a line instead of adding one.
        ana->SetTeslimTc(ana->TeslimTc() + eski->TeslimTc());
        ana->SetEReceteNo(ana->EReceteNo() + eski->EReceteNo());
        hastalar.Save(ana);
        adim("Hasta");
        // The source card goes last, when its references and lists have been taken over.
        hastalar.Delete(eski);
        adim("Sil");
        t->Commit();
    } catch (...) {
        // A transaction that has already ended must not be rolled back a second time.
        if (t->IsActive())
            t->Rollback();
        throw;
    }
    // The caller's copies of the two cards are stale now.
    if (FManager->IsAttached(aAnaHasta))
        FManager->Refresh(aAnaHasta);
    // The source's row no longer exists, so its card is dropped from the manager where the
    // target's is read again.
    if (FManager->IsAttached(aBirlestirilecekHasta))
        FManager->Evict(aBirlestirilecekHasta);
    return 1;
}

// Cards without a number are left out, otherwise they would count as duplicates of one another.
// Sorting by number puts the cards that share one next to each other.
QList<kalmora::orm::ResultRow> THastaService::AyniTcKimlikNumaraliHastalariGetir()
{
    return StokSorgu::Satirlar(
        *FManager,
        QStringLiteral("SELECT h.CARI_ID AS Id, h.ADI AS Adi, h.SOYADI AS Soyadi, h.TC_KIMLIK_NO AS TcKimlikNo "
                       "FROM HASTA h WHERE coalesce(h.TC_KIMLIK_NO, '') <> '' AND h.TC_KIMLIK_NO IN (SELECT "
                       "TC_KIMLIK_NO FROM HASTA GROUP BY TC_KIMLIK_NO HAVING count(*) > 1) "
                       "ORDER BY h.TC_KIMLIK_NO, h.CARI_ID"));
}

// Merges cards without an identity number into the numbered card of the same name. Returns how
// many were merged, 0 without candidates, and -1 when the user stops it.
int THastaService::AyniIsimliHastalariBirlestir()
{
    // Patients with a number whose exact name a patient without one carries.
    const QString nitelikli = QStringLiteral(
        "FROM HASTA h WHERE coalesce(h.ADI, '') <> '' AND coalesce(h.SOYADI, '') <> '' "
        "AND coalesce(h.TC_KIMLIK_NO, '') <> '' AND EXISTS (SELECT 1 FROM HASTA n WHERE coalesce(n.TC_KIMLIK_NO, '') = '' "
        "AND n.ADI = h.ADI AND n.SOYADI = h.SOYADI)");
    // The candidates are read before the first merge, so the loop looks up the current state for
    // each name again.
    const QList<kalmora::orm::ResultRow> adaylar = StokSorgu::Satirlar(
        *FManager, QStringLiteral("SELECT h.CARI_ID, h.ADI, h.SOYADI ") + nitelikli + QStringLiteral(" ORDER BY h.CARI_ID"));
    if (adaylar.isEmpty())
        return 0;
    std::unique_ptr<IProgress> ilerleme = Tools::Interaction().BeginProgress(
        QStringLiteral("Hasta Birleştirme"), QStringLiteral("Aynı isimdeki hastalar birleştiriliyor...!"),
        int(adaylar.size()), true);
    kalmora::orm::Connection &baglanti = FManager->GetConnection();
    std::unique_ptr<kalmora::orm::Transaction> t = baglanti.BeginTransaction();
    int sayi = 0;
    try {
        kalmora::orm::ObjectManager m(baglanti);
        THastaService hastalar(m);
        // The merges run on this second service, which would otherwise not report its steps to the
        // caller's hook.
        hastalar.BirlestirmeKancasi = BirlestirmeKancasi;
        int sira = 0;
        for (const kalmora::orm::ResultRow &aday : adaylar) {
            // One transaction spans the loop, so stopping at the fifth candidate also undoes the
            // merges of the first four.
            if (ilerleme && ilerleme->Aborted()) {
                t->Rollback();
                return -1;
            }
            const int id = aday.Value(0).toInt();
            const QString adi = aday.Value(1).toString();
            const QString soyadi = aday.Value(2).toString();
            // The candidate itself is counted, so 1 means that no other numbered card has the
            // name.
            const int numarali = StokSorgu::Deger(m,
                                                  QStringLiteral("SELECT count(*) FROM HASTA WHERE ADI = ? AND SOYADI = ? "
                                                                 "AND coalesce(TC_KIMLIK_NO, '') <> ''"),
                                                  {adi, soyadi})
                                     .toInt();
            // Two numbered patients of one name: whose the card is, is unclear.
            if (numarali == 1) {
                // Takes the lowest id among the cards without a number, one for each candidate.
                // None left gives 0, and the candidate is skipped.
                const int kaynak = StokSorgu::Deger(m,
                                                    QStringLiteral("SELECT min(CARI_ID) FROM HASTA WHERE ADI = ? AND "
                                                                   "SOYADI = ? AND coalesce(TC_KIMLIK_NO, '') = ''"),
                                                    {adi, soyadi})
                                       .toInt();
                THasta *ana = hastalar.GetById(id);
                THasta *eski = kaynak > 0 ? hastalar.GetById(kaynak) : nullptr;
                if (ana && eski)
                    sayi += hastalar.HastalariBirlestir(ana, eski);
            }
            if (ilerleme)
                ilerleme->Update(++sira, adi + QLatin1Char(' ') + soyadi);
        }
        t->Commit();
    } catch (...) {
        if (t->IsActive())
            t->Rollback();
        throw;
    }
    return sayi;
}
