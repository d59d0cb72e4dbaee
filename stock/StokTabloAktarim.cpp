#include "stock/StokTabloAktarim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokUrunGrubu.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"
#include "stock/TabloOkuyucu.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {

// Columns of the sheets, from 0.
constexpr int kSutunA = 0, kSutunB = 1, kSutunE = 4, kSutunL = 11, kSutunAI = 34, kSutunAK = 36;

QString aktarimHatasi(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const Exception *>(&e))
        return k->Message();
    return QString::fromUtf8(e.what());
}

TStokUrunGrubu *beseriIlac(TStokService &s)
{
    return s.GetAddUrunGrubu(TStokTabloAktarim::BeseriIlacGrubu, 10, 20, stIlac);
}

// A new active drug of the group from a row.
void yeniUrun(TStokService &s, const QString &aBarkod, const QString &aAd)
{
    TStokUrunGrubu *grup = beseriIlac(s);
    s.New();
    TStok *stok = s.Entity();
    stok->SetBarkod1(aBarkod);
    stok->SetUrunAdi(aAd);
    stok->SetUrunGrubu(grup);
    stok->SetStokTipi(grup->StokTipi());
    stok->SetReceteHesapTipi(rhtIlac);
    stok->SetRReceteUyariTip(rrstipHepsi);
    stok->SetKarOrani(grup->KarOrani());
    stok->SetKdvOrani(grup->KdvOrani());
    stok->SetDurum(true);
    s.Save();
}

} // namespace

class TStokTabloAktarim::TSatirIsleyici {
public:
    TStokService &Stoklar;
    const QStringList &Satir;
    int SatirNo;
    QString Barkod;
    QString Ad;
    TSonuc &Sonuc;

    QString Hucre(int aSutun) const { return TabloOkuyucu::Hucre(Satir, aSutun); }
    void Okunamadi(const QString &aNeden)
    {
        Sonuc.Okunamayan << QStringLiteral("Satır %1 (%2): %3").arg(SatirNo).arg(Barkod, aNeden);
    }
};

TStokTabloAktarim::TStokTabloAktarim(kalmora::orm::Connection &aConnection,
                                     std::shared_ptr<const TProgramParametreleri> aParametreler)
    : FConnection(aConnection), FParametreler(std::move(aParametreler))
{
}

bool TStokTabloAktarim::AktifListe(const QString &aDosya)
{
    const QString ad = QFileInfo(aDosya).fileName();
    return ad.contains(QLatin1String("aktif"), Qt::CaseInsensitive)
        || QLocale(QLocale::Turkish).toLower(ad).contains(QLatin1String("aktif"));
}

TStokTabloAktarim::TSonuc TStokTabloAktarim::Aktar(const QString &aDosya, int aBarkodSutunu, int aAdSutunu,
                                                   const TIlerleme &aIlerleme,
                                                   const std::function<void(TSatirIsleyici &)> &aSatir)
{
    const QList<QStringList> satirlar = TabloOkuyucu::IlkSayfa(aDosya);
    if (!FParametreler) {
        // This thread's own copy, read on its connection.
        kalmora::orm::ObjectManager manager(FConnection, false);
        FParametreler = TProgramParametreleriService(manager).LoadParametre();
    }
    TSonuc sonuc;
    for (int i = 1; i < satirlar.size(); ++i) {
        const QString barkod = TabloOkuyucu::Hucre(satirlar[i], aBarkodSutunu);
        const QString ad = TabloOkuyucu::Hucre(satirlar[i], aAdSutunu);
        if (aIlerleme && !aIlerleme(int(satirlar.size()), i + 1, barkod))
            throw EAbort(QStringLiteral("Aktarım durduruldu."));
        if (barkod.isEmpty() || ad.isEmpty())
            continue;
        try {
            // A fresh object manager a row: each row is saved on its own.
            kalmora::orm::ObjectManager manager(FConnection, true);
            TStokService stoklar(manager);
            stoklar.SetProgramParametreleri(FParametreler);
            std::unique_ptr<kalmora::orm::Transaction> t = FConnection.BeginTransaction();
            TSatirIsleyici isleyici{stoklar, satirlar[i], i + 1, barkod, ad, sonuc};
            aSatir(isleyici);
            t->Commit();
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral("Satır %1 (%2): %3").arg(i + 1).arg(barkod, aktarimHatasi(e)));
        }
    }
    return sonuc;
}

TStokTabloAktarim::TSonuc TStokTabloAktarim::UrunleriAl(const QString &aDosya, const TIlerleme &aIlerleme)
{
    const bool aktif = AktifListe(aDosya);
    return Aktar(aDosya, kSutunA, kSutunB, aIlerleme, [aktif](TSatirIsleyici &r) {
        TStok *stok = r.Stoklar.GetByBarkodWithFirst(r.Barkod);
        if (!stok) {
            yeniUrun(r.Stoklar, r.Barkod, r.Ad);
            ++r.Sonuc.Eklenen;
            return;
        }
        if (aktif && stok->Barkod1() != r.Barkod) {
            // The row's barcode becomes the first; the former first takes its slot.
            for (int slot = 1; slot < 10; ++slot)
                if (TStokService::BarkodSlot(*stok, slot) == r.Barkod) {
                    TStokService::SetBarkodSlot(*stok, slot, TStokService::BarkodSlot(*stok, 0));
                    TStokService::SetBarkodSlot(*stok, 0, r.Barkod);
                }
        }
        TStokUrunGrubu *grup = beseriIlac(r.Stoklar);
        stok->SetUrunGrubu(grup);
        stok->SetStokTipi(grup->StokTipi());
        stok->SetReceteHesapTipi(rhtIlac);
        stok->SetKarOrani(grup->KarOrani());
        stok->SetKdvOrani(grup->KdvOrani());
        r.Stoklar.Save(stok);
        ++r.Sonuc.Guncellenen;
    });
}

TStokTabloAktarim::TSonuc TStokTabloAktarim::FiyatVeUrunGrubuGuncelle(const QString &aDosya,
                                                                      const TIlerleme &aIlerleme)
{
    return Aktar(aDosya, kSutunA, kSutunL, aIlerleme, [](TSatirIsleyici &r) {
        TStok *stok = r.Stoklar.GetByBarkodWithFirst(r.Barkod);
        if (!stok) {
            yeniUrun(r.Stoklar, r.Barkod, r.Ad);
            ++r.Sonuc.Eklenen;
            return;
        }
        stok->SetUrunGrubu(beseriIlac(r.Stoklar));
        r.Stoklar.Save(stok);
        ++r.Sonuc.Guncellenen;
        const std::optional<double> fiyat = TabloOkuyucu::Sayi(r.Hucre(kSutunAI));
        const std::optional<QDate> tarih = TabloOkuyucu::Tarih(r.Hucre(kSutunAK));
        if (!fiyat || *fiyat <= 0)
            r.Okunamadi(QStringLiteral("fiyat okunamadı (\"%1\"), fiyatı değiştirilmedi.").arg(r.Hucre(kSutunAI)));
        else if (const QString hata = Tools::DisSayiHatasi(*fiyat, Tools::EnBuyukDisTutar, QStringLiteral("fiyat"), {});
                 !hata.isEmpty())
            r.Okunamadi(hata + QStringLiteral(" Fiyatı değiştirilmedi."));
        else if (!tarih)
            r.Okunamadi(QStringLiteral("fiyat tarihi okunamadı (\"%1\"), fiyatı değiştirilmedi.").arg(r.Hucre(kSutunAK)));
        else
            r.Stoklar.AddUpdateFiyat(stok, sfytSatis, QDateTime(*tarih, QTime(0, 0)), *fiyat);
    });
}

TStokTabloAktarim::TSonuc TStokTabloAktarim::KdvGuncelle(const QString &aDosya, const TIlerleme &aIlerleme)
{
    // The rate is the row's key besides the barcode.
    return Aktar(aDosya, kSutunB, kSutunE, aIlerleme, [](TSatirIsleyici &r) {
        TStok *stok = r.Stoklar.GetByBarkodWithFirst(r.Barkod);
        if (!stok)
            return;
        const std::optional<double> oran = TabloOkuyucu::Sayi(r.Ad);
        if (!oran || *oran < 0 || *oran > 100) {
            r.Okunamadi(QStringLiteral("KDV oranı okunamadı (\"%1\"), değiştirilmedi.").arg(r.Ad));
            return;
        }
        stok->SetKdvOrani(*oran);
        r.Stoklar.Save(stok);
        ++r.Sonuc.Guncellenen;
    });
}
