#include "stock/StokSifirlamaService.h"

#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokSayimService.h"
#include "stock/StokService.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString kSifirlamaBasligi = QStringLiteral("Stok Sıfırlama");

// The product's packs in stock, locked as a document that takes or gives
// them locks them (one order for everybody): a sale of one of them either
// committed before this or waits until the reset has committed.
const QString kSifirlamaPaketKilitleri = QStringLiteral(
    "SELECT pg_advisory_xact_lock(k.s, hashtext(k.n)) FROM "
    "(SELECT STOK_ID AS s, SERI_NO::text AS n FROM SERI_MIAD WHERE STOK_ID = $1::int AND SON_DURUMU = 1 "
    "AND SERI_NO <> '' ORDER BY 1, 2) k");
// The balance as committed now, held until the commit: a movement written
// meanwhile by another workstation updates this row, so it waits for us or
// we for it. The product list's kept row is taken before it, as every
// writer of movements takes them.
const QString kSifirlamaKilitleri = QStringLiteral("SELECT dbo.StokOzetleriniKilitle(ARRAY[$1::int])");
const QString kSifirlamaBakiye = QStringLiteral(
    "SELECT (GIREN - CIKAN)::double precision FROM STOK_BAKIYE WHERE STOK_ID = $1::int FOR UPDATE");
const QString kSifirlamaSeriler =
    QStringLiteral("SELECT ID FROM SERI_MIAD WHERE STOK_ID = $1::int AND SON_DURUMU = 1 ORDER BY ID");
const QString kSifirlamaUrun = QStringLiteral("SELECT STOK_TIPI, KDV_ORANI FROM STOK WHERE ID = $1::int");

TStokHareketiDto sifirlamaSatiri(int aStokId, int aStokTipi, double aKdvOrani, double aFiyat,
                                 TStokHareketTipi aYon, double aMiktar, const QDateTime &aTarih)
{
    TStokHareketiDto h;
    h.FisTipi = sftHizliStokGirisi;
    h.HareketTipi = aYon;
    h.StokId = aStokId;
    h.StokTipi = TStokTipi(aStokTipi);
    h.Miktar = aMiktar;
    h.MalFazlasi = 0;
    h.Fiyat = aFiyat;
    h.BrutFiyat = aFiyat;
    h.IndirimliFiyat = aFiyat;
    h.KdvOrani = aKdvOrani;
    h.IslemTarihi = aTarih;
    h.Tutar = 0;
    h.Aciklama = TStokSifirlamaService::Aciklama();
    return h;
}

// One product in one transaction of the writer's connection; true when lines were written.
bool urunuSifirla(kalmora::orm::Connection &aConnection, TStokFisFastWriter &aWriter, TStokService &aStokService,
                  int aFisId, int aStokId, const QDateTime &aBaslangic)
{
    auto islem = aConnection.BeginTransaction();
    QSqlQuery urun = aConnection.Select(kSifirlamaUrun, {aStokId});
    if (!urun.next())
        return false; // removed meanwhile
    const int stokTipi = urun.value(0).toInt();
    const double kdv = urun.value(1).toDouble();

    aConnection.Select(kSifirlamaPaketKilitleri, {aStokId});
    aConnection.Select(kSifirlamaKilitleri, {aStokId});
    QSqlQuery b = aConnection.Select(kSifirlamaBakiye, {aStokId});
    const double bakiye = b.next() ? b.value(0).toDouble() : 0;
    QList<int> seriler;
    QSqlQuery s = aConnection.Select(kSifirlamaSeriler, {aStokId});
    while (s.next())
        seriler << s.value(0).toInt();
    if (bakiye == 0 && seriler.isEmpty())
        return false;

    const double fiyat = aStokService.StokFiyatService().FiyatDegeri(aStokId, sfytSatis, aBaslangic);
    const double seriBakiye = double(seriler.size());
    // The serials go out on the first line; after it the balance is
    // bakiye - seriBakiye, and the second line brings it to zero.
    std::vector<TStokFisFastWriter::TSatir> satirlar;
    if (!seriler.isEmpty())
        satirlar.push_back({sifirlamaSatiri(aStokId, stokTipi, kdv, fiyat, shrtCikis, seriBakiye, aBaslangic), {}});
    const double fark = seriBakiye - bakiye;
    if (fark != 0)
        satirlar.push_back({sifirlamaSatiri(aStokId, stokTipi, kdv, fiyat, fark > 0 ? shrtGiris : shrtCikis,
                                            std::abs(fark), aBaslangic),
                            {}});
    const QList<int> ids = aWriter.AddStokHareketleriFast(aFisId, satirlar);
    if (!seriler.isEmpty())
        aWriter.AddSeriMiadHareketleriFast(ids.value(0), seriler, shrtCikis, sftHizliStokGirisi);
    islem->Commit();
    return true;
}

bool adayMi(const kalmora::orm::ResultRow &r)
{
    return r.Value(QStringLiteral("ID")).toInt() >= 1
        && (r.Value(QStringLiteral("BAKIYE")).toDouble() != 0 || r.Value(QStringLiteral("SERIBAKIYE")).toInt() != 0);
}

} // namespace

TStokSifirlamaService::TStokSifirlamaService() : FConnectionString(TDBConnection::GetInstance().ConnectionString()) {}

TStokSifirlamaService::TStokSifirlamaService(const QString &aConnectionString) : FConnectionString(aConnectionString)
{
}

bool TStokSifirlamaService::Onaylandi(int aUrunSayisi)
{
    return Tools::ConfirmationDialog(
               QStringLiteral("Onay"),
               QStringLiteral("Stok bakiye sıfırlama ve seri sıfırlama işlemine başlanacaktır.\r\n\r\nNOT : Programın "
                              "açık olduğu diğer kullanıcıları kapatınız.\r\nVerilerinizin yedeğini alınız\r\n\r\n"
                              "Sıfırlanacak Ürün Sayısı : ")
                   + QString::number(aUrunSayisi) + QStringLiteral("\r\n\r\nİşleme devam etmek istiyor musunuz?"),
               mbNo)
        && Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("İyi düşündünüz mü?"), mbNo);
}

int TStokSifirlamaService::UrunSayisi(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi)
{
    const std::unique_ptr<TDataConnection> baglanti = TDBConnection::CreateUniConnection(FConnectionString);
    baglanti->Connect();
    kalmora::orm::ObjectManager manager(baglanti->Orm());
    TStokService stokService(manager);
    int n = 0;
    for (const kalmora::orm::ResultRow &r : stokService.StokSifirlama_GetStokList(aUrunGrubu, aReceteTipi))
        if (adayMi(r))
            ++n;
    return n;
}

bool TStokSifirlamaService::Calistir(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi)
{
    const int urunSayisi = UrunSayisi(aUrunGrubu, aReceteTipi);
    if (urunSayisi == 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Sıfırlanacak ürün bulunamadı."));
        return false;
    }
    if (!Onaylandi(urunSayisi))
        return false;
    bool durduruldu = false;
    const int sifirlanan = Sifirla(aUrunGrubu, aReceteTipi, &durduruldu);
    if (durduruldu)
        Tools::MessageDialog(QStringLiteral("Bilgi"),
                             QStringLiteral("İşlem durduruldu.\r\nSıfırlanan ürün sayısı : %1").arg(sifirlanan));
    else
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("İşlem tamamlandı."));
    return true;
}

int TStokSifirlamaService::Sifirla(const QList<int> &aUrunGrubu, const QList<int> &aReceteTipi, bool *aDurduruldu)
{
    const QDateTime baslangic = QDateTime::currentDateTime();
    int sifirlanan = 0;
    bool durduruldu = false;
    // Stoppable between products: each product is reset whole or not at all.
    TDBConnection::RunInWorkerOn(FConnectionString, kSifirlamaBasligi, kSifirlamaBasligi, 0, true,
                                 [&](TDataConnection &aConnection, IProgress &aProgress) {
        kalmora::orm::ObjectManager manager(aConnection.Orm());
        sifirlanan = Sifirla(manager, aUrunGrubu, aReceteTipi, baslangic, aProgress, &durduruldu);
        // Only a reset that went through makes the pending counts useless.
        if (!durduruldu)
            TStokSayimService::AllDelete(aConnection.Orm());
    });
    if (aDurduruldu)
        *aDurduruldu = durduruldu;
    return sifirlanan;
}

int TStokSifirlamaService::Sifirla(kalmora::orm::ObjectManager &aManager, const QList<int> &aUrunGrubu,
                                   const QList<int> &aReceteTipi, const QDateTime &aBaslangic, IProgress &aProgress,
                                   bool *aDurduruldu)
{
    kalmora::orm::Connection &baglanti = aManager.GetConnection();
    TStokService stokService(aManager);
    const QList<kalmora::orm::ResultRow> urunler = stokService.StokSifirlama_GetStokList(aUrunGrubu, aReceteTipi);
    aProgress.SetMax(int(urunler.size()));

    THizliStokGirisiService hizli(aManager);
    hizli.SkipRefreshMechanism = true;
    hizli.SkipFreeUnAttachedObjects = true;
    hizli.SkipEFaturaException = true;
    hizli.SkipYakinMiadUyarisi = true;
    const int fisId = hizli.GunlukFisiAc(aBaslangic);
    // The lines go on the run's own connection, where each product's
    // balance is read again inside its transaction.
    TStokFisFastWriter writer(baglanti);

    int sifirlanan = 0;
    const int toplam = int(urunler.size());
    for (int i = 0; i < toplam; ++i) {
        if (aProgress.Aborted()) {
            if (aDurduruldu)
                *aDurduruldu = true;
            break;
        }
        const kalmora::orm::ResultRow &r = urunler.at(i);
        aProgress.Update(i + 1, QStringLiteral("%1 / %2").arg(i + 1).arg(toplam));
        const int stokId = r.Value(QStringLiteral("ID")).toInt();
        // The list's figures only choose the candidates; the transaction reads them again.
        if (!adayMi(r))
            continue;
        if (urunuSifirla(baglanti, writer, stokService, fisId, stokId, aBaslangic))
            ++sifirlanan;
    }
    return sifirlanan;
}

