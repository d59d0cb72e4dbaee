#include "wholesaler/EFaturaDownloader.h"

#include "common/ApplicationExceptions.h"
#include "data/EczaneParametreleri.h"

#include <QXmlStreamWriter>

namespace {

std::map<TCalisilacakEczaDepo, EFaturaXmlDownloaderFactory::TUretici> &ureticiler()
{
    static std::map<TCalisilacakEczaDepo, EFaturaXmlDownloaderFactory::TUretici> m;
    return m;
}

} // namespace

QString TEFaturaDownloader::DownloadEFaturaIadeUbl()
{
    throw Exception(QStringLiteral("Bu depodan onaylanmış iade faturaları alınamıyor."));
}

QString TEFaturaDownloader::DownloadEFaturaIadeUblHeaders()
{
    throw Exception(QStringLiteral("Bu depodan onaylanmış iade faturaları alınamıyor."));
}

void TEFaturaDownloader::FiltreyiUygula(const TEFaturaFiltresi &aFiltre)
{
    EczaneKodu = aFiltre.EczaneKodu;
    KullaniciAdi = aFiltre.KullaniciAdi;
    KullaniciSifresi = aFiltre.KullaniciSifresi;
    FaturaNo = aFiltre.FaturaNo;
    BaslangicTarihi = QDateTime(aFiltre.Baslangic, QTime(0, 0));
    BitisTarihi = QDateTime(aFiltre.Bitis, QTime(0, 0));
    DosyaYolu = aFiltre.DosyaYolu;
    HedefV2 = aFiltre.HedefV2;
    IadeUbl = aFiltre.IadeUbl;
    if (Depo == cedGalenosEcza)
        DepoGalenos = TGalenosEczaDepo(aFiltre.Bolge);
    else if (Depo == cedNevzatEcza)
        DepoNevzat = TNevzatEczaDepo(aFiltre.Bolge);
    else if (Depo == cedYusufpasaEcza)
        DepoYusufPasa = TYusufPasaDepo(aFiltre.Bolge);
}

int TEFaturaDownloader::KayitliBolge(TCalisilacakEczaDepo aDepo, const TEczaneEFaturaDepo &aAyar)
{
    switch (aDepo) {
    case cedGalenosEcza:
        return int(aAyar.DepoGalenos);
    case cedNevzatEcza:
        return int(aAyar.DepoNevzat);
    case cedYusufpasaEcza:
        return int(aAyar.DepoYusufPasa);
    default:
        return 0;
    }
}

void TEFaturaDownloader::BolgeyiKaydet(TCalisilacakEczaDepo aDepo, TEczaneEFaturaDepo &aAyar, int aBolge)
{
    if (aDepo == cedGalenosEcza)
        aAyar.DepoGalenos = TGalenosEczaDepo(aBolge);
    else if (aDepo == cedNevzatEcza)
        aAyar.DepoNevzat = TNevzatEczaDepo(aBolge);
    else if (aDepo == cedYusufpasaEcza)
        aAyar.DepoYusufPasa = TYusufPasaDepo(aBolge);
}

void TEFaturaDownloader::FaturaAlimKontrol() const
{
    if (AlinacakFaturaListesi.isEmpty())
        throw Exception(QStringLiteral("Alinacak Fatura Listesi Boş!"));
    if (!FaturaXmlDownloaded)
        throw Exception(QStringLiteral("Alınan Fatura İçin Handler Tanımlanmamış!"));
}

QString TEFaturaDownloader::FaturaHeaderXmlCreate() const
{
    if (FaturaHeaderList.isEmpty())
        return {};
    QString sonuc;
    QXmlStreamWriter w(&sonuc);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("faturalistesi"));
    w.writeStartElement(QStringLiteral("faturalar"));
    for (const TFaturaHeaderList &h : FaturaHeaderList) {
        w.writeStartElement(QStringLiteral("fatura"));
        const std::pair<const char *, const QString *> alanlar[] = {
            {"depokodu", &h.DepoKodu},         {"depoadi", &h.DepoAdi},   {"gln", &h.GLN},
            {"tip", &h.Tip},                   {"faturatipi", &h.FaturaTipi}, {"faturatarihi", &h.FatTarihi},
            {"faturano", &h.FaturaNo},         {"iskson", &h.IskSon},     {"kdvtutar", &h.KdvTutar},
            {"geneltutar", &h.GenelTutar}};
        for (const auto &[ad, deger] : alanlar)
            if (!deger->isEmpty())
                w.writeTextElement(QLatin1String(ad), *deger);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The writer of a text leaves the declaration without an encoding.
    sonuc.replace(0, sonuc.indexOf(QStringLiteral("?>")) + 2, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    return sonuc;
}

QString TEFaturaDownloader::FormatDateHeader(const QDateTime &aTarih)
{
    return aTarih.date().toString(QStringLiteral("yyyyMMdd"));
}

QString TEFaturaDownloader::FormatIadeUblDateHeader(const QDateTime &aTarih)
{
    return aTarih.date().toString(QStringLiteral("dd/MM/yyyy"));
}

TOtherDownloader::TOtherDownloader()
{
    FaturaXmlDownloaded = nullptr;
    FaturaHeaderXmlDownloaded = nullptr;
}

std::unique_ptr<TEFaturaDownloader> EFaturaXmlDownloaderFactory::GetDownloader(TCalisilacakEczaDepo aEczaDeposu)
{
    const auto it = ureticiler().find(aEczaDeposu);
    std::unique_ptr<TEFaturaDownloader> d;
    if (it != ureticiler().end() && it->second)
        d = it->second();
    if (!d)
        d = std::make_unique<TOtherDownloader>();
    d->Depo = aEczaDeposu;
    return d;
}

THookRegistration EFaturaXmlDownloaderFactory::Register(TCalisilacakEczaDepo aEczaDeposu, TUretici aUretici)
{
    return InstallInto(ureticiler(), aEczaDeposu, std::move(aUretici));
}
