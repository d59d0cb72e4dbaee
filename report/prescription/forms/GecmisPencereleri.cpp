#include "report/prescription/forms/GecmisPencereleri.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DBConnection.h"
#include "report/data/ListeServisleri.h"

namespace {

kalmora::orm::Connection &baglanti()
{
    kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
    if (!c)
        throw Exception(QStringLiteral("Veritabanı bağlantısı kurulamadı."));
    return *c;
}

} // namespace

TFDoktorunHastalari::TFDoktorunHastalari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FDoktorunHastalari"));
    Basliklar = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                 {QStringLiteral("HastaIsmi"), QStringLiteral("Hasta Adı Soyadı")}};
}

TRaporVeriSeti TFDoktorunHastalari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TGetDoktorHastalariService(baglanti()).GetDoktorHastalari(aBaslangic, aBitis, InitialDoktorID);
}

TFDoktorIlaclari::TFDoktorIlaclari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FDoktorIlaclari"));
    Basliklar = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                 {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")}};
}

TRaporVeriSeti TFDoktorIlaclari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TGetDoktorIlaclariService(baglanti()).GetDoktorIlaclari(aBaslangic, aBitis, InitialDoktorID);
}

TFKurumHastaIlaclari::TFKurumHastaIlaclari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FKurumHastaIlaclari"));
    Basliklar = {{QStringLiteral("Tarih"), QStringLiteral("Tarih")}, {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")}};
}

TRaporVeriSeti TFKurumHastaIlaclari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TKurumHastaIlacService(baglanti()).GetList(aBaslangic, aBitis, InitialKurumID);
}

TFHastaninDoktorlari::TFHastaninDoktorlari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FHastaninDoktorlari"));
    Yazdirilir = false;
    btnYazdir->setVisible(false);
    Basliklar = {{QStringLiteral("DoktorIsmi"), QStringLiteral("Doktor İsmi")},
                 {QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")}};
}

TRaporVeriSeti TFHastaninDoktorlari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TGetHastaDoktorlariService(baglanti()).GetHastaDoktorlari(aBaslangic, aBitis, InitialHastaID);
}
