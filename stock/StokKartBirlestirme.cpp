/*
 * Merges one product card into another inside a single transaction on an object manager of its
 * own. Birlestir loads both cards, re-points the rows that refer to the source, and then hands the
 * barcodes, prices and serials to the product service, which may remove the source card. Once the
 * transaction has begun, an error rolls it back before it goes on to the caller.
 */
#include "stock/StokKartBirlestirme.h"

#include "common/ApplicationExceptions.h"
#include "data/ResmiFaturaHareketService.h"
#include "data/Stok.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/SeriMiadYedekService.h"
#include "stock/StokSayimService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "stock/TempSiparisService.h"

namespace {

// The table name is put into the text because a name cannot be bound; both ids are bound, target
// first. The row version rises with the write, as in the other re-pointing statements.
void StokuDegistir(kalmora::orm::ObjectManager &m, const char *aTablo, int aKaynak, int aHedef)
{
    StokSorgu::Yaz(m,
                   QStringLiteral("UPDATE %1 SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE STOK_ID = ?")
                       .arg(QLatin1String(aTablo)),
                   {aHedef, aKaynak});
}

} // namespace

TStokKartBirlestirme::TStokKartBirlestirme(kalmora::orm::Connection &aConnection, QString aRaporKlasoru)
    : FConnection(aConnection), FRaporKlasoru(std::move(aRaporKlasoru))
{
}

TStokKartBirlestirme::TSonuc TStokKartBirlestirme::Birlestir(int aAnaStokId, int aKaynakStokId, const QString &aBarkod,
                                                             bool aIegmFiyat)
{
    kalmora::orm::ObjectManager manager(FConnection);
    TStokService stokService(manager);
    TStok *ana = stokService.GetById(aAnaStokId);
    TStok *kaynak = stokService.GetById(aKaynakStokId);
    // Thrown before the transaction begins, so there is nothing to roll back.
    if (!ana || !kaynak)
        throw Exception(QStringLiteral("AnaStok yada Birleştirilecek Stokdan Biri Bulunamadı!"));
    if (!aIegmFiyat && !aBarkod.isEmpty())
        TStokService::BirlestirmeBarkodKontrol(*ana, *kaynak);

    TSonuc sonuc;
    std::unique_ptr<kalmora::orm::Transaction> t = FConnection.BeginTransaction();
    try {
        TTempSiparisService(manager).StokTempSiparisHareketleriniDegistir(kaynak, ana);
        TStokSayimService::StokSayimHareketleriniDegistir(manager, aKaynakStokId, aAnaStokId, aBarkod);
        StokuDegistir(manager, "TEMP_BORC_ILAC", aKaynakStokId, aAnaStokId);
        // Issued-invoice lines keep the product as a plain id and show its name.
        TResmiFaturaHareketService(manager).ResmiFaturaHareketleriniDegistir(*kaynak, *ana);
        TSeriMiadYedekService(manager).SeriMiadYedeklerineAitStoklariDegistir(kaynak, ana);
        // Runs last: it may remove the source card, and by then the rows above no longer point to
        // it.
        stokService.StokBirlestir(aAnaStokId, aKaynakStokId, sonuc.SorunluSilinenSeriVar, aBarkod, aIegmFiyat,
                                  FRaporKlasoru);
        // Read inside the transaction, so it already sees a removal that is not yet committed.
        sonuc.KaynakSilindi =
            !StokSorgu::Deger(manager, QStringLiteral("SELECT EXISTS (SELECT 1 FROM STOK WHERE ID = ?)"), {aKaynakStokId})
                 .toBool();
        t->Commit();
    } catch (const Exception &) {
        // Application errors keep their own type and text; the handler below wraps other standard
        // exceptions in one.
        t->Rollback();
        throw;
    } catch (const std::exception &e) {
        t->Rollback();
        throw Exception(QStringLiteral("Stok kartları birleştirilemedi, değişiklik yapılmadı:\r\n")
                        + QString::fromUtf8(e.what()));
    }
    return sonuc;
}
