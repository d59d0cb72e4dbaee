#include "sgk/RenkliReceteStokKontrol.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/FiyatSunucusu.h"
#include "stock/FiyatDosyasi.h"
#include "stock/SeriMiadService.h"
#include "stock/StokService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

void TKontrolluUrunler::Ekle(const TUrun &aUrun)
{
    FIlkBarkod.insert(aUrun.Barkod[0], FUrunler.size());
    FUrunler.push_back(aUrun);
    FHazir = false;
}

void TKontrolluUrunler::KontroleTabiListesiOku(const QString &aDosya, IProgress *aIlerleme)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream s(&f);
    if (!s.readLine().contains(QLatin1String("BARKOD")))
        return;
    while (!s.atEnd()) {
        const QString satir = s.readLine();
        const QString barkod = satir.section(QLatin1Char('|'), 0, 0).trimmed();
        const QString bayrak = satir.section(QLatin1Char('|'), 1, 1).trimmed();
        if (bayrak != QLatin1String("1") || barkod.isEmpty() || FIlkBarkod.contains(barkod))
            continue;
        TUrun u;
        u.Barkod[0] = barkod;
        u.UrunReceteTipi = 6;
        Ekle(u);
        if (aIlerleme && FUrunler.size() % 200 == 1)
            aIlerleme->Update(int(FUrunler.size()), QStringLiteral("Barkod -> ") + barkod);
    }
}

void TKontrolluUrunler::TumFiyatListesiOku(const QString &aDosya, IProgress *aIlerleme)
{
    const TFiyatDosyasi d = FiyatDosyasi::OkuDosya(aDosya);
    if (!d.YazarDosyasi)
        throw Exception(QStringLiteral("Tümü fiyat dosyası geçerli değil: \"***&&&***\" işareti yok (%1).").arg(aDosya));
    if (!d.Hatalar.isEmpty())
        throw Exception(QStringLiteral("Tümü fiyat dosyası okunamadı:\n") + d.Hatalar.mid(0, 10).join(QLatin1Char('\n')));
    if (aIlerleme) {
        aIlerleme->SetCaption(QStringLiteral("Tümü Fiyat Listesi Alınıyor"), QString());
        aIlerleme->SetMax(int(d.Kayitlar.size()));
    }
    // Filled aside: a stopped reading leaves the products as they were.
    TKontrolluUrunler yeni = *this;
    int n = 0;
    for (const TFiyatDosyasiKaydi &k : d.Kayitlar) {
        const int sinif = k.ReceteTipi;
        const QString ana = k.Barkodlar[0].trimmed();
        if (aIlerleme && ++n % 500 == 0) {
            if (aIlerleme->Aborted())
                throw EAbort(QStringLiteral("İşlem durduruldu."));
            aIlerleme->Update(n, QStringLiteral("Barkod -> ") + ana);
        }
        if (sinif < 2 || sinif > 6 || ana.isEmpty())
            continue;
        if (sinif == 6) {
            const auto it = yeni.FIlkBarkod.constFind(ana);
            if (it == yeni.FIlkBarkod.constEnd())
                continue;
            for (int i = 1; i < 10; ++i)
                yeni.FUrunler[*it].Barkod[size_t(i)] = k.Barkodlar[size_t(i)].trimmed();
            yeni.FHazir = false;
            continue;
        }
        TUrun u;
        for (int i = 0; i < 10; ++i)
            u.Barkod[size_t(i)] = k.Barkodlar[size_t(i)].trimmed();
        u.UrunReceteTipi = sinif;
        yeni.Ekle(u);
    }
    *this = std::move(yeni);
}

int TKontrolluUrunler::Sinif(const QString &aBarkod) const
{
    if (!FHazir) {
        for (auto &h : FSlotlar)
            h.clear();
        for (const TUrun &u : FUrunler)
            for (size_t i = 0; i < 10; ++i)
                if (!u.Barkod[i].isEmpty() && !FSlotlar[i].contains(u.Barkod[i]))
                    FSlotlar[i].insert(u.Barkod[i], u.UrunReceteTipi);
        FHazir = true;
    }
    for (const auto &h : FSlotlar)
        if (const auto it = h.constFind(aBarkod); it != h.constEnd())
            return *it;
    return 0;
}

namespace RenkliReceteStokKontrol {

QString TumuDosyasi()
{
    return QDir(TAppManager::GetInstance().ApplicationPath()).filePath(QStringLiteral("Fiyat/tumu.fiy"));
}

QString KontroleTabiDosyasi()
{
    return QDir(TAppManager::GetInstance().ApplicationPath()).filePath(QStringLiteral("download/kontroletabiliste.txt"));
}

QString SayfaBasligi(int aSinif)
{
    switch (aSinif) {
    case 2: return QStringLiteral("Kontrole Tabi (Renkli Reçete)");
    case 3: return QStringLiteral("Yeşil Reçete");
    case 4: return QStringLiteral("Kırmızı Reçete");
    case 5: return QStringLiteral("Mor Reçete");
    case 6: return QStringLiteral("Turuncu Reçete");
    default: return QStringLiteral("Miadı Dolanlar");
    }
}

TSonuc Karsilastir(kalmora::orm::ObjectManager &aManager, const std::vector<StokAffi::TSatir> &aListe,
                   const TKontrolluUrunler &aUrunler, const QDate &aTarih, const QDate &aBugun, IProgress *aIlerleme)
{
    TSonuc s;
    s.Okunan = int(aListe.size());
    // Only the packs of controlled products go to the statement.
    std::vector<StokAffi::TSatir> kontrollu;
    std::vector<int> siniflar;
    for (const StokAffi::TSatir &r : aListe) {
        QString b = r.Barkod.trimmed();
        if (b.startsWith(QLatin1Char('0')))
            b.remove(0, 1);
        const int sinif = aUrunler.Sinif(b);
        if (sinif < 2 || sinif > 6)
            continue;
        kontrollu.push_back(r);
        siniflar.push_back(sinif);
    }
    if (aIlerleme) {
        aIlerleme->SetCaption(QStringLiteral("Karşılaştırma Yapılıyor..."), QString());
        aIlerleme->SetMax(int(kontrollu.size()));
    }
    const std::vector<StokAffi::TSatir> son = StokAffi::SonHareketler(aManager, kontrollu, aTarih);
    QHash<int, std::pair<double, double>> miktarlar;
    TStokService stok(aManager, false);
    TSeriMiadService seri(aManager);
    for (size_t i = 0; i < son.size(); ++i) {
        if (aIlerleme) {
            if (aIlerleme->Aborted())
                break;
            if (i % 500 == 0)
                aIlerleme->Update(int(i), son[i].Barkod);
        }
        const StokAffi::TSatir &r = son[i];
        if (r.Id && r.NorvikHareketTipi != shrtCikis)
            continue; // in stock
        TRRStokKontrol k;
        k.Barkod = r.Barkod;
        k.SeriNo = r.SeriNo;
        k.PartiNo = r.PartiNo;
        k.MiadTarihi = r.MiadTarihi;
        k.Karekod = r.Karekod;
        k.UrunAdi = r.UrunAdi;
        if (r.Id) {
            k.NorvikDurumuStr = r.NorvikDurumuStr;
            k.NorvikIslemTarihi = r.NorvikIslemTarihi;
            k.NorvikStokHarId = r.NorvikStokHarId;
            k.NorvikFisTipi = TStokFisTipi(r.NorvikDurum);
            k.NorvikFisID = r.NorvikStokFisId;
        }
        if (r.StokId > 0) {
            auto it = miktarlar.find(r.StokId);
            if (it == miktarlar.end())
                it = miktarlar.insert(r.StokId, {stok.GetBakiye(r.StokId), double(seri.GetEldekiSeriSayisi(r.StokId))});
            k.StokID = r.StokId;
            k.StokMiktar = it->first;
            k.SeriMiktar = it->second;
        }
        if (k.MiadTarihi.isValid() && k.MiadTarihi.date() < aBugun)
            s.MiadiDolan.push_back(k);
        s.Sayfalar[siniflar[i]].push_back(std::move(k));
    }
    if (aIlerleme)
        aIlerleme->Update(int(son.size()), QString());
    return s;
}

bool TumuIsaretli(const QByteArray &aIcerik)
{
    return aIcerik.left(20).contains("***&&&***");
}

void TumuFiyatIndir(IProgress *aIlerleme)
{
    const TFiyatSunucusu sunucu(TFiyatSunucusu::AyarliAdres(), 1, 30000);
    if (aIlerleme) {
        aIlerleme->SetCaption(QStringLiteral("ITS Bildirim"),
                              QStringLiteral("Tümü Fiyat Dosyası İndiriliyor.\r\n\r\n       Lütfen Bekleyiniz...."));
        aIlerleme->SetMax(0);
    }
    std::optional<QByteArray> icerik;
    try {
        icerik = sunucu.Indir(
            QStringLiteral("yenioto/tumu.fiy"), [aIlerleme] { return aIlerleme && aIlerleme->Aborted(); },
            [aIlerleme](qint64 aGelen, qint64) {
                if (aIlerleme)
                    aIlerleme->Update(0, QStringLiteral("%1 KB").arg(aGelen / 1024));
            });
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("İnternetten Tümü.Fiy dosyası indirilemedi\r\n") + e.Message());
    }
    if (!icerik || icerik->isEmpty())
        throw Exception(QStringLiteral("İnternetten Tümü.Fiy dosyası indirilemedi"));
    // A body without the marker is no price list; the stored one is kept.
    if (!TumuIsaretli(*icerik))
        throw Exception(QStringLiteral("İnternetten indirilen Tümü.Fiy dosyası geçerli değil (\"***&&&***\" işareti yok); "
                                       "kayıtlı dosya korundu."));
    const QString hedef = TumuDosyasi();
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    QSaveFile f(hedef);
    if (!f.open(QIODevice::WriteOnly) || f.write(*icerik) != icerik->size() || !f.commit())
        throw Exception(QStringLiteral("Tümü.Fiy dosyası yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(hedef), f.errorString()));
}

QList<TRaporSeriMiadDto> KupurSerileri(const std::vector<StokAffi::TSatir> &aSeriler)
{
    QList<TRaporSeriMiadDto> l;
    for (const StokAffi::TSatir &s : aSeriler) {
        TRaporSeriMiadDto d;
        d.Barkod = s.Barkod;
        d.ITSBildirim = false;
        d.MiadTarihi = s.MiadTarihi;
        d.KareKod = !s.Karekod.trimmed().isEmpty()
                        ? s.Karekod
                        : Tools::KarekodOlustur(s.Barkod, s.SeriNo, s.PartiNo,
                                                s.MiadTarihi.isValid() ? Tools::DateToStrKarekodFormat(s.MiadTarihi.date())
                                                                       : QString(),
                                                QString());
        d.UrunAdi = s.UrunAdi;
        d.PartiNo = s.PartiNo;
        d.SeriNo = s.SeriNo;
        l << d;
    }
    std::stable_sort(l.begin(), l.end(), [](const TRaporSeriMiadDto &a, const TRaporSeriMiadDto &b) {
        return QString::localeAwareCompare(a.UrunAdi, b.UrunAdi) < 0;
    });
    return l;
}

void KupurYazdir(const std::vector<StokAffi::TSatir> &aSeriler)
{
    const TRaporHastaDto hasta;
    const TRaporKurumDto kurum;
    TSeriBilgileriRaporu::SeriBilgileriYazdir(KupurSerileri(aSeriler), &hasta, &kurum);
}

} // namespace RenkliReceteStokKontrol
