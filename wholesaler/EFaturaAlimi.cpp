#include "wholesaler/EFaturaAlimi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/Tools.h"
#include "common/XmlAgaci.h"
#include "data/EFatura.h"
#include "data/EFaturaService.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "wholesaler/EFaturaDownloader.h"
#include "wholesaler/EFaturaParser.h"

#include <QDir>
#include <QFile>

namespace {

// A downloaded document in a file of the fetch folder, removed when it goes.
class TIndirilenDosya {
public:
    TIndirilenDosya(const QString &aKlasor, const QString &aAd, const QString &aXml) : FYol(aKlasor + aAd)
    {
        QDir().mkpath(aKlasor);
        QFile f(FYol);
        // Written as UTF-8, so the declaration says so.
        QString metin = aXml;
        if (metin.startsWith(QStringLiteral("<?xml"))) {
            const qsizetype son = metin.indexOf(QStringLiteral("?>"));
            if (son > 0)
                metin.replace(0, son + 2, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        }
        const QByteArray b = metin.toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
            throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(FYol));
    }
    ~TIndirilenDosya() { QFile::remove(FYol); }
    const QString &Yol() const { return FYol; }

private:
    QString FYol;
};

// One run in the worker: the downloader's callbacks parse each document
// and store its invoices on the worker's connection.
class TAlimIsi {
public:
    TAlimIsi(TCalisilacakEczaDepo aDepo, const QString &aKlasor, kalmora::orm::ObjectManager &aManager,
             TEFaturaAlimSonucu &aSonuc)
        : FDepo(aDepo), FKlasor(aKlasor), FService(aManager), FSonuc(aSonuc)
    {
    }

    void Bagla(TEFaturaDownloader &d)
    {
        d.FaturaXmlDownloaded = [this](const QString &x, const QString &no) { Fatura(x, no, false); };
        d.FaturaIadeUblDownloaded = [this](const QString &x, const QString &no) { Fatura(x, no, true); };
        d.FaturaHeaderXmlDownloaded = [this](const QString &x, const QString &k, const QString &a) { Liste(x, k, a, false); };
        d.FaturaIadeUblHeaderDownloaded = [this](const QString &x, const QString &k, const QString &a) {
            Liste(x, k, a, true);
        };
    }

    // A downloaded document is parsed from a file of the run's folder; an
    // empty one is said and passed over.
    template <typename F>
    void Oku(const QString &aXml, bool aUbl, F aParse)
    {
        if (aXml.trimmed().isEmpty()) {
            Tools::MessageDialog(QStringLiteral("E-Fatura"), QStringLiteral("Aktarılacak Fatura Bulunamadı!"));
            return;
        }
        const TIndirilenDosya dosya(FKlasor, aUbl ? QStringLiteral("iade.xml") : QStringLiteral("e-fatura.xml"), aXml);
        auto parser = okuyucu();
        aParse(*parser, dosya.Yol());
    }

    void Fatura(const QString &aXml, const QString &aFaturaNo, bool aUbl)
    {
        Oku(aXml, aUbl, [&](auto &aParser, const QString &aYol) {
            if (aUbl)
                aParser.LoadAndParseIadeUblXml(aYol, FDepo, aFaturaNo);
            else
                aParser.LoadAndParseEFaturaXml(aYol, FDepo, aFaturaNo);
            for (const TEFaturaDto &r : aParser.GetEFaturaAll()) {
                try {
                    FService.AddUpdateEFatura(FDepo, r);
                    ++FSonuc.Saklanan;
                } catch (const Exception &e) {
                    FSonuc.Hatalar << r.FaturaNo + QStringLiteral(": ") + e.Message();
                }
            }
        });
    }

    void Liste(const QString &aXml, const QString &aDepoKodu, const QString &aDepoAdi, bool aUbl)
    {
        Oku(aXml, aUbl, [&](auto &aParser, const QString &aYol) {
            if (aUbl)
                aParser.LoadAndParseIadeUblListXml(aYol, aDepoKodu, aDepoAdi);
            else
                aParser.LoadAndParseEFaturaListXml(aYol, aDepoKodu, aDepoAdi);
            FListe << aParser.GetEFaturaListAll();
        });
    }

    // The rows of the store leave the list (deleted by the user) or are
    // marked as taken already.
    QList<TEFaturaListDto> Isaretli()
    {
        QList<TEFaturaListDto> l = std::exchange(FListe, {});
        for (qsizetype i = l.size() - 1; i >= 0; --i) {
            const TEFaturaListDto &r = l.at(i);
            if (TEFatura *e = FService.SearchEFatura(FDepo, r.FaturaNo, r.FaturaTarihi)) {
                if (e->Silindi())
                    l.removeAt(i);
                else
                    l[i].Aktarildi = true;
            }
        }
        return l;
    }

private:
    std::shared_ptr<IEFaturaParser> okuyucu() const
    {
        auto parser = TEFaturaParserFactory::Get(FDepo);
        if (!parser)
            throw Exception(QStringLiteral("Deponun fatura okuyucusu yok."));
        return parser;
    }

    TCalisilacakEczaDepo FDepo;
    QString FKlasor;
    TEFaturaService FService;
    TEFaturaAlimSonucu &FSonuc;
    QList<TEFaturaListDto> FListe;
};

} // namespace

TEFaturaAlimi::TEFaturaAlimi(TCalisilacakEczaDepo aEczaDeposu)
    : XmlKlasoru(Tools::GetProgramDataPath() + QStringLiteral("eFatura/")), FEczaDeposu(aEczaDeposu)
{
}

bool TEFaturaAlimi::DosyadanAlinir(TCalisilacakEczaDepo d)
{
    return d == cedVetIsEcza || d == cedVetilpaEcza || d == cedMelisEcza || d == cedDuruItriyatEcza;
}

bool TEFaturaAlimi::TekTekAlinir(TCalisilacakEczaDepo d)
{
    static const QList<TCalisilacakEczaDepo> l{
        cedIstanbulEczaKoop, cedBursaEczaKoop, cedSelcukEcza,    cedDilekEcza,  cedNevzatEcza, cedCinarEcza,
        cedLokmanEcza,       cedDempaEcza,     cedAsEcza,        cedAfyonEcza,  cedSaglikEcza, cedVelicEcza,
        cedPharmedicaEcza,   cedDirilisEcza,   cedGuneyEczaYeni, cedYeniDogan,  cedDoraEcza};
    return l.contains(d);
}

TEFaturaAlimSonucu TEFaturaAlimi::Al(TEFaturaDownloader &aIndirici, TEFaturaAlimModu aMod)
{
    TEFaturaAlimSonucu sonuc;
    const QString baglanti = EnumCaption(FEczaDeposu) + QStringLiteral(" Ecza Deposu Bağlantısı Yapılıyor!");
    // One run in the worker: its connection, its services, the downloader's
    // callbacks and stop; what the downloader could not take is collected
    // however the run ends.
    const auto calistir = [&](const QString &aBilgi, int aMax, const std::function<void(TAlimIsi &, IProgress &)> &aIs) {
        const auto topla = [&] {
            aIndirici.Durduruldu = nullptr;
            aIndirici.FaturaXmlDownloaded = nullptr;
            aIndirici.FaturaIadeUblDownloaded = nullptr;
            aIndirici.FaturaHeaderXmlDownloaded = nullptr;
            aIndirici.FaturaIadeUblHeaderDownloaded = nullptr;
            sonuc.Hatalar << std::exchange(aIndirici.AlinamayanFaturalar, {});
        };
        try {
            TDBConnection::GetInstance().RunInWorker(Baslik, aBilgi, aMax, true,
                                                     [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                kalmora::orm::ObjectManager manager(aBaglanti.Orm());
                TAlimIsi is(FEczaDeposu, XmlKlasoru, manager, sonuc);
                is.Bagla(aIndirici);
                aIndirici.Durduruldu = [&aIlerleme] { return aIlerleme.Aborted(); };
                aIs(is, aIlerleme);
            });
        } catch (...) {
            topla();
            throw;
        }
        topla();
    };

    if (aMod == TEFaturaAlimModu::Dosya) {
        QFile f(aIndirici.DosyaYolu);
        if (aIndirici.DosyaYolu.isEmpty() || !f.exists()) {
            Tools::MessageDialog(QStringLiteral("E-Fatura"), QStringLiteral("Fatura Dosyası Bulunamadı!"));
            return sonuc;
        }
        if (f.size() > TXmlBelge::EnBuyukBoyut)
            throw Exception(QStringLiteral("Fatura dosyası çok büyük: %1").arg(aIndirici.DosyaYolu));
        calistir(QStringLiteral("Fatura dosyası okunuyor..."), 0, [&](TAlimIsi &aIs, IProgress &) {
            QFile dosya(aIndirici.DosyaYolu);
            if (!dosya.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Fatura dosyası okunamadı: %1").arg(dosya.errorString()));
            // A byte-order mark or the declaration names the encoding; else
            // UTF-8, and text that is not UTF-8 is the Windows code page.
            aIs.Fatura(TXmlBelge::MetneCevir(dosya.readAll()), QString(), false);
        });
        return sonuc;
    }

    QList<TEFaturaListDto> secilenler;
    if (aMod == TEFaturaAlimModu::TarihAraligi) {
        QString cevap;
        QList<TEFaturaListDto> liste;
        calistir(baglanti, 0, [&](TAlimIsi &aIs, IProgress &) {
            cevap = aIndirici.IadeUbl ? aIndirici.DownloadEFaturaIadeUblHeaders() : aIndirici.DownloadEFaturaHeadersXml();
            liste = aIs.Isaretli();
        });
        // The downloader told the user already.
        if (cevap == QLatin1String("error"))
            return sonuc;
        if (Secim)
            secilenler = Secim(liste);
    } else {
        TEFaturaListDto r;
        r.FaturaNo = aIndirici.FaturaNo;
        secilenler << r;
    }
    if (secilenler.isEmpty())
        return sonuc;

    if (aMod == TEFaturaAlimModu::TarihAraligi && TekTekAlinir(FEczaDeposu)) {
        // One request an invoice: a failure is noted and the next one
        // fetched; a stop ends after the invoice in hand.
        const bool idIle = FEczaDeposu == cedDilekEcza || FEczaDeposu == cedLokmanEcza || FEczaDeposu == cedPharmedicaEcza;
        calistir(baglanti, int(secilenler.size()), [&](TAlimIsi &, IProgress &aIlerleme) {
            for (qsizetype i = 0; i < secilenler.size(); ++i) {
                const TEFaturaListDto &r = secilenler.at(i);
                aIndirici.AlinacakFaturaListesi << TAlinacakFatura{
                    idIle ? r.FaturaID : r.FaturaNo, r.FaturaID, r.FaturaTipi,
                    r.FaturaTarihi.date().toString(QStringLiteral("dd/MM/yyyy")), r.DepoKodu, r.GLN, r.Yuvarlama,
                    QString::fromUtf8(r.FatXml)};
                try {
                    if (Tools::isXmlStringUbl(QString::fromUtf8(r.FatXml)))
                        aIndirici.DownloadEFaturaIadeUbl();
                    else
                        aIndirici.DownloadEFaturaXml();
                } catch (const EAbort &) {
                    aIndirici.AlinacakFaturaListesi.clear();
                    break;
                } catch (const Exception &e) {
                    sonuc.Hatalar << r.FaturaNo + QStringLiteral(": ") + e.Message();
                }
                aIndirici.AlinacakFaturaListesi.clear();
                aIlerleme.Update(int(i + 1), QStringLiteral("Fatura No -> ") + r.FaturaNo);
                if (aIlerleme.Aborted())
                    break;
            }
        });
        return sonuc;
    }

    for (const TEFaturaListDto &r : std::as_const(secilenler))
        aIndirici.AlinacakFaturaListesi << TAlinacakFatura{
            r.FaturaNo, r.FaturaID,
            FEczaDeposu == cedGuneyEcza || FEczaDeposu == cedGekSepeti ? r.FaturaTipi : QString::number(r.Tipi),
            r.FaturaTarihi.date().toString(Tools::ShortDateFormat()), r.DepoKodu, r.GLN, r.Yuvarlama,
            QString::fromUtf8(r.FatXml)};
    const bool ubl = Tools::isXmlStringUbl(QString::fromUtf8(secilenler.last().FatXml));
    try {
        calistir(baglanti, 0, [&](TAlimIsi &, IProgress &) {
            if (ubl)
                aIndirici.DownloadEFaturaIadeUbl();
            else
                aIndirici.DownloadEFaturaXml();
        });
    } catch (...) {
        aIndirici.AlinacakFaturaListesi.clear();
        throw;
    }
    aIndirici.AlinacakFaturaListesi.clear();
    return sonuc;
}
