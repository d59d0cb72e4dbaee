#include "sgk/EczaneStokIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/SoapIstemci.h"
#include "common/ToolsSettings.h"
#include "sgk/SoapHizmetTanimi.h"

#include <QXmlStreamWriter>

namespace EczaneStokIslemleri {

QUrl Adres()
{
    QString site = Tools::ReadProgramAyarIni(QStringLiteral("MedulaEczaneSitesi")).trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site.isEmpty() ? QUrl() : QUrl(site + QStringLiteral("/medula/eczane/eczaneStokIslemleriWS"));
}

QString AdAlani()
{
    return Tools::ReadProgramAyarIni(QStringLiteral("MedulaStokAdAlani")).trimmed();
}

void GovdeYaz(QXmlStreamWriter &w, const stokBilgisiSorgulamaDVO &aIstek)
{
    w.writeStartElement(QStringLiteral("arg0"));
    w.writeDefaultNamespace(QString());
    // Never assigned: not written at all.
    if (aIstek.receteSonIslemTarihi)
        w.writeTextElement(QStringLiteral("receteSonIslemTarihi"), *aIstek.receteSonIslemTarihi);
    w.writeTextElement(QStringLiteral("eczaneKodu"), QString::number(aIstek.eczaneKodu));
    w.writeEndElement();
}

QByteArray IstekZarfi(const QString &aAdAlani, const stokBilgisiSorgulamaDVO &aIstek, const TUsernameToken *aGuvenlik)
{
    return TSoapIstemci::BelgeZarfi(
        TSoapSurumu::Soap11, aAdAlani, SoapEylemi, [&](QXmlStreamWriter &w) { GovdeYaz(w, aIstek); }, aGuvenlik);
}

namespace {

struct TOkuyucu {
    const TSoapCevabi &C;

    const TXmlDugum *alan(const TXmlDugum *k, const char *ad) const { return C.Alan(k, QString::fromLatin1(ad)); }
    std::optional<QString> metin(const TXmlDugum *k, const char *ad) const
    {
        const TXmlDugum *d = alan(k, ad);
        return d ? std::optional<QString>(d->Metin()) : std::nullopt;
    }
    template <class N>
    N sayi(const TXmlDugum *k, const char *ad) const
    {
        const TXmlDugum *d = alan(k, ad);
        if (!d || d->Metin().trimmed().isEmpty())
            return N{};
        bool ok = false;
        N n{};
        if constexpr (std::is_same_v<N, double>)
            n = d->Metin().trimmed().toDouble(&ok);
        else if constexpr (std::is_same_v<N, qint64>)
            n = d->Metin().trimmed().toLongLong(&ok);
        else
            n = d->Metin().trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Medula stok cevabındaki \"%1\" sayı değil: %2")
                                .arg(QString::fromLatin1(ad), d->Metin().left(40)));
        return n;
    }
    // Every element of the name is one item; none leaves the list unset.
    template <class T, class F>
    std::optional<std::vector<T>> liste(const TXmlDugum *k, const char *ad, F oku) const
    {
        const QList<TXmlDugum *> ogeler = k->Cocuklari(QString::fromLatin1(ad));
        if (ogeler.isEmpty())
            return std::nullopt;
        std::vector<T> l;
        for (const TXmlDugum *o : ogeler)
            l.push_back(oku(C.Coz(o)));
        return l;
    }
};

} // namespace

stokBilgisiSorgulamaCevapDVO CevapOku(const TSoapCevabi &aCevap)
{
    const TXmlDugum *yanit = aCevap.Bul(QStringLiteral("gunlukStokBilgisiSorgulamaResponse"));
    if (!yanit)
        throw Exception(QStringLiteral("Medula stok servisinin cevabı okunamadı: gunlukStokBilgisiSorgulamaResponse yok."));
    const TXmlDugum *donus = yanit->Cocuk(QStringLiteral("return"));
    const TXmlDugum *k = donus ? aCevap.Coz(donus) : yanit;
    const TOkuyucu o{aCevap};
    stokBilgisiSorgulamaCevapDVO c;
    c.sonucKodu = o.metin(k, "sonucKodu");
    c.sonucMesaji = o.metin(k, "sonucMesaji");
    c.uyariMesaji = o.metin(k, "uyariMesaji");
    c.receteListesi = o.liste<receteStokDVO>(k, "receteListesi", [&](const TXmlDugum *i) {
        receteStokDVO r;
        r.receteNo = o.metin(i, "receteNo");
        r.receteTarihi = o.metin(i, "receteTarihi");
        r.ilacAlimTarihi = o.metin(i, "ilacAlimTarihi");
        r.kapsamTuru = o.sayi<int>(i, "kapsamTuru");
        r.receteTuru = o.sayi<int>(i, "receteTuru");
        r.karekodVar = o.metin(i, "karekodVar");
        r.siraliDagitimRecetesi = o.metin(i, "siraliDagitimRecetesi");
        r.eczaneIndirimTutari = o.sayi<double>(i, "eczaneIndirimTutari");
        r.ilacKatilimPayiTutari = o.sayi<double>(i, "ilacKatilimPayiTutari");
        r.toplamTutar = o.sayi<double>(i, "toplamTutar");
        r.odenecekTutar = o.sayi<double>(i, "odenecekTutar");
        return r;
    });
    c.receteIlacListesi = o.liste<receteIlacStokDVO>(k, "receteIlacListesi", [&](const TXmlDugum *i) {
        receteIlacStokDVO r;
        r.receteNo = o.metin(i, "receteNo");
        r.barkod = o.sayi<qint64>(i, "barkod");
        r.adet = o.sayi<int>(i, "adet");
        r.raporlu = o.metin(i, "raporlu");
        r.toplamTutar = o.sayi<double>(i, "toplamTutar");
        r.ilacAdi = o.metin(i, "ilacAdi");
        return r;
    });
    c.receteMajistralIlacListesi = o.liste<receteMajistralIlacStokDVO>(k, "receteMajistralIlacListesi", [&](const TXmlDugum *i) {
        receteMajistralIlacStokDVO r;
        r.receteNo = o.metin(i, "receteNo");
        r.raporlu = o.metin(i, "raporlu");
        r.genelTutar = o.sayi<double>(i, "genelTutar");
        return r;
    });
    c.receteSilinenListesi = o.liste<receteSilinenStokDVO>(k, "receteSilinenListesi", [&](const TXmlDugum *i) {
        return receteSilinenStokDVO{o.metin(i, "receteNo")};
    });
    c.receteKarekodListesi = o.liste<receteKarekodStokDVO>(k, "receteKarekodListesi", [&](const TXmlDugum *i) {
        receteKarekodStokDVO r;
        r.receteNo = o.metin(i, "receteNo");
        r.gtin = o.sayi<qint64>(i, "gtin");
        r.sn = o.metin(i, "sn");
        r.bn = o.metin(i, "bn");
        r.xd = o.metin(i, "xd");
        return r;
    });
    return c;
}

std::unique_ptr<TEczaneStokIslemleriIstemcisi> GetEczaneStokIslemleri(bool aHizmetTanimi, const QUrl &aAdres,
                                                                       TSoapHedefi aHedef)
{
    const QUrl adres = aAdres.isEmpty() ? Adres() : aAdres;
    if (adres.isEmpty())
        throw Exception(QStringLiteral("Medula stok servisinin adresi ayarlanmamış (MedulaEczaneSitesi)."));
    if (aHedef.AdAlani.isEmpty())
        aHedef.AdAlani = AdAlani();
    aHedef.Adres = adres;
    if (aHizmetTanimi)
        aHedef.Adres = SoapHizmetTanimi::Adres(aHedef, Servis, Port);
    return std::make_unique<TEczaneStokIslemleriIstemcisi>(std::move(aHedef));
}

} // namespace EczaneStokIslemleri

stokBilgisiSorgulamaCevapDVO TEczaneStokIslemleriIstemcisi::gunlukStokBilgisiSorgulama(const stokBilgisiSorgulamaDVO &arg0) const
{
    TSoapIstemci istemci(FHedef);
    istemci.Durduruldu = Durduruldu;
    const TSoapCevabi c = istemci.Cagir(EczaneStokIslemleri::SoapEylemi, EczaneStokIslemleri::SoapEylemi,
                                       [&](QXmlStreamWriter &w) { EczaneStokIslemleri::GovdeYaz(w, arg0); });
    return EczaneStokIslemleri::CevapOku(c);
}
