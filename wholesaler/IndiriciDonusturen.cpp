// The clients whose services answer with typed records: the answers are
// written as the legacy invoice document the parsers read.

#include "wholesaler/DepoIndiricileri.h"

#include "common/ToolsNumbers.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace kalmora::wholesaler {

namespace {

const QString kWsConfigAdAlani = QStringLiteral("urn:efaturaVi");

QString tarihSaat(const QDateTime &aTarih)
{
    return GunTire(aTarih.date()) + QStringLiteral("T00:00:00");
}

// An indented document with its declaration naming UTF-8.
QString belgeYaz(const std::function<void(QXmlStreamWriter &)> &aIcerik)
{
    QString s;
    QXmlStreamWriter w(&s);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    aIcerik(w);
    w.writeEndDocument();
    s.replace(0, s.indexOf(QStringLiteral("?>")) + 2, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    return s;
}

// The return value of an RPC answer (the response element's first child).
const TXmlDugum *rpcSonuc(const TSoapCevabi &c, const QString &aIslem)
{
    const TXmlDugum *y = c.Bul(aIslem + QStringLiteral("Response"));
    return y && !y->Cocuklar().empty() ? c.Coz(y->Cocuklar().front()) : nullptr;
}

} // namespace

// ---- wsConfig ----

TWsConfigDownloader::TWsConfigDownloader(QString aAnahtar, QString aSema, int aPort, TCalisilacakEczaDepo aDepo)
    : FAnahtar(std::move(aAnahtar)), FSema(std::move(aSema)), FPort(aPort), FDepo(aDepo)
{
}

TDepoServisAyari TWsConfigDownloader::servis() const
{
    TDepoServisAyari v;
    v.Sema = FSema;
    v.Port = FPort;
    v.Yol = QStringLiteral("/efatura/wsConfig");
    v.Sorgu = QStringLiteral("style=document");
    v.AdAlani = kWsConfigAdAlani;
    return TDepoServisAyari::Oku(FAnahtar, v);
}

QString TWsConfigDownloader::FormatVadeDate(const QString &aTarih)
{
    return aTarih.mid(8, 2) + QLatin1Char('/') + aTarih.mid(5, 2) + QLatin1Char('/') + aTarih.left(4);
}

QString TWsConfigDownloader::DownloadEFaturaHeadersXml()
{
    try {
        const TDepoServisAyari s = servis();
        // The end date goes first.
        const TSoapCevabi c = Gonder(s, TSoapSurumu::Soap11, QString(),
                                     TSoapIstemci::RpcZarfi(s.AdAlani, QStringLiteral("invoices"),
                                              {{QStringLiteral("BitisTarihi"), tarihSaat(BitisTarihi), QStringLiteral("dateTime")},
                                               {QStringLiteral("BaslangicTarihi"), tarihSaat(BaslangicTarihi),
                                                QStringLiteral("dateTime")},
                                               {QStringLiteral("Aktarilmislar"), QStringLiteral("X")}}),
                                     KullaniciAdi, KullaniciSifresi);
        QString metin;
        try {
            for (const TXmlDugum *f : c.Ogeler(rpcSonuc(c, QStringLiteral("invoices")))) {
                TFaturaHeaderList h;
                h.FaturaNo = c.AlanMetni(f, QStringLiteral("sayfano"));
                h.FaturaTipi = c.AlanMetni(f, QStringLiteral("faturatipi"));
                h.Tip = h.FaturaTipi.trimmed() == QLatin1String("IADE") ? QStringLiteral("1") : QStringLiteral("0");
                h.DepoKodu = c.AlanMetni(f, QStringLiteral("sirketkodu"));
                h.DepoAdi = c.AlanMetni(f, QStringLiteral("faturahazyeri"));
                h.GLN = c.AlanMetni(f, QStringLiteral("gln"));
                const QString t = c.AlanMetni(f, QStringLiteral("tarih")).trimmed();
                QDate d(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
                if (!d.isValid())
                    d = QDate::currentDate();
                h.FatTarihi = FormatDateHeader(QDateTime(d, QTime(0, 0)));
                h.IskSon = QStringLiteral("0");
                h.KdvTutar = QStringLiteral("0");
                h.GenelTutar = c.AlanMetni(f, QStringLiteral("tutar")).trimmed();
                FaturaHeaderList << h;
            }
            metin = FaturaHeaderXmlCreate();
        } catch (...) {
            throw Exception(kFaturaAlimHatasi);
        }
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(metin, {}, {});
    } catch (...) {
        TasimaIseGecir();
        throw Exception(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString TWsConfigDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    TDepoServisAyari s;
    try {
        s = servis();
    } catch (...) {
        throw Exception(kFaturaAlimHatasi);
    }
    for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
        try {
            const TSoapCevabi c = Gonder(s, TSoapSurumu::Soap11, QString(),
                                         TSoapIstemci::RpcZarfi(s.AdAlani, QStringLiteral("InvoiceDetails"),
                                                  {{QStringLiteral("Aktar"), QStringLiteral("X")},
                                                   {QStringLiteral("SayfaNo"), f.FaturaNo},
                                                   {QStringLiteral("Aktarilmislar"), QStringLiteral("X")}}),
                                         KullaniciAdi, KullaniciSifresi);
            const QList<const TXmlDugum *> detaylar = c.Ogeler(rpcSonuc(c, QStringLiteral("InvoiceDetails")));
            QString metin;
            if (!detaylar.isEmpty()) {
                const TXmlDugum *detay = detaylar.first();
                const QList<const TXmlDugum *> satirlar = c.Ogeler(c.Alan(detay, QStringLiteral("detay2s")));
                const QList<const TXmlDugum *> paketler = c.Ogeler(c.Alan(detay, QStringLiteral("kareKods")));
                const QList<const TXmlDugum *> birimler = c.Ogeler(c.Alan(detay, QStringLiteral("uts")));
                metin = belgeYaz([&](QXmlStreamWriter &w) {
                    const auto yaz = [&w](const QString &aAd, const QString &aDeger) { w.writeTextElement(aAd, aDeger); };
                    const auto alan = [&c](const TXmlDugum *d, const char *aAd) {
                        return c.AlanMetni(d, QString::fromLatin1(aAd));
                    };
                    w.writeStartElement(QStringLiteral("e_fatura"));
                    yaz(QStringLiteral("sirket"), EnumCaption(FDepo));
                    yaz(QStringLiteral("vergino"), {});
                    yaz(QStringLiteral("email"), {});
                    yaz(QStringLiteral("hesapno"), {});
                    yaz(QStringLiteral("versiyon"), QStringLiteral("version 1."));
                    w.writeStartElement(QStringLiteral("fatura"));
                    yaz(QStringLiteral("gln"), f.GLN);
                    yaz(QStringLiteral("tgln"), f.GLN);
                    yaz(QStringLiteral("sayfano"), f.FaturaNo);
                    yaz(QStringLiteral("tarih"), f.Tarihi);
                    yaz(QStringLiteral("faturatipi"), f.FaturaTipi);
                    yaz(QStringLiteral("yuvarlama"), f.Yuvarlama);
                    // Each due date and amount once per invoice.
                    QSet<QString> anahtarlar;
                    for (const TXmlDugum *l : satirlar) {
                        const QString vade = FormatVadeDate(alan(l, "vadetarihi"));
                        const QString anahtar = vade + QLatin1Char('|') + alan(l, "vadetutari") + QLatin1Char('|');
                        const bool yeni = !anahtarlar.contains(anahtar);
                        anahtarlar.insert(anahtar);
                        w.writeStartElement(QStringLiteral("vadeseldagilim"));
                        yaz(QStringLiteral("odemetarih"), FormatVadeDate(alan(l, "odemetarih")));
                        yaz(QStringLiteral("vadeseltoplam"), yeni ? SayiYaz(Tools::myStrToFloat(alan(l, "vadaseltoplam")))
                                                                  : QStringLiteral("0"));
                        for (const char *a : {"mfiskonto", "geneliskonto", "taksitsayisi", "taksitaralik"})
                            yaz(QString::fromLatin1(a), alan(l, a));
                        w.writeStartElement(QStringLiteral("odemeplani"));
                        w.writeStartElement(QStringLiteral("vade"));
                        yaz(QStringLiteral("vadetarihi"), yeni ? vade : QString());
                        yaz(QStringLiteral("vadetutari"), yeni ? alan(l, "vadetutari") : QStringLiteral("0"));
                        w.writeEndElement();
                        w.writeEndElement();
                        w.writeStartElement(QStringLiteral("ilac"));
                        yaz(QStringLiteral("isim"), alan(l, "isim"));
                        yaz(QStringLiteral("barkodu"), alan(l, "barkod"));
                        yaz(QStringLiteral("ilackodu"), alan(l, "ilackodu"));
                        yaz(QStringLiteral("etiketfiyati"), EtiketFiyati(alan(l, "etiketfiyati"), alan(l, "kdv"), alan(l, "kdvdus")));
                        for (const char *a : {"izlemekodu", "depocufiyati", "eczacifiyati", "miktar", "mf"})
                            yaz(QString::fromLatin1(a), alan(l, a));
                        for (int i = 1; i <= 15; ++i) {
                            const QString ad = QStringLiteral("iskontoorani%1").arg(i);
                            yaz(ad, c.AlanMetni(l, ad));
                        }
                        yaz(QStringLiteral("eczkarorani"), alan(l, "eczanekaroran"));
                        for (const char *a : {"eczkartutari", "ithal", "kdvdus", "kdv", "ilactipi", "miad"})
                            yaz(QString::fromLatin1(a), alan(l, a));
                        const QString ilackodu = alan(l, "ilackodu"), barkod = alan(l, "barkod");
                        for (const TXmlDugum *k : paketler) {
                            if (alan(k, "ilackodu") != ilackodu)
                                continue;
                            w.writeStartElement(QStringLiteral("its"));
                            yaz(QStringLiteral("GTIN"), alan(k, "gtin"));
                            yaz(QStringLiteral("SN"), alan(k, "sn"));
                            yaz(QStringLiteral("XD"), alan(k, "xd"));
                            yaz(QStringLiteral("BN"), alan(k, "bn"));
                            w.writeEndElement();
                        }
                        for (const TXmlDugum *u : birimler) {
                            if (alan(u, "uno") != barkod)
                                continue;
                            w.writeStartElement(QStringLiteral("uts"));
                            yaz(QStringLiteral("UNO"), alan(u, "uno"));
                            yaz(QStringLiteral("BID"), alan(u, "bid"));
                            yaz(QStringLiteral("ADT"), alan(u, "adt"));
                            yaz(QStringLiteral("SNO"), alan(u, "sno"));
                            yaz(QStringLiteral("LNO"), alan(u, "lno"));
                            w.writeEndElement();
                        }
                        w.writeEndElement(); // ilac
                        w.writeEndElement(); // vadeseldagilim
                    }
                    w.writeEndElement();
                    w.writeEndElement();
                });
            }
            FaturaXmlDownloaded(metin, QString());
        } catch (...) {
            Alinamadi(f.FaturaNo);
        }
    }
    return {};
}

TBursaDownloader::TBursaDownloader()
    : TWsConfigDownloader(QStringLiteral("WsConfig.Bursa"), QStringLiteral("https"), 443, cedBursaEczaKoop)
{
}

TIstanbulDownloader::TIstanbulDownloader()
    : TWsConfigDownloader(QStringLiteral("WsConfig.Istanbul"), QStringLiteral("https"), 443, cedIstanbulEczaKoop)
{
}

TGuneyDownloaderYeni::TGuneyDownloaderYeni()
    : TWsConfigDownloader(QStringLiteral("WsConfig.GuneyYeni"), QStringLiteral("http"), 80, cedGuneyEczaYeni)
{
}

// ---- Eczanem ----

TEczanemDownloader::TEczanemDownloader(QString aAnahtar, QString aDepoGln, TCalisilacakEczaDepo aDepo, bool aHataMesaji)
    : FAnahtar(std::move(aAnahtar)), FDepoGln(std::move(aDepoGln)), FDepo(aDepo), FHataMesaji(aHataMesaji)
{
}

namespace {

QString urunTipi(const QString &aTip)
{
    static const QStringList adlar{QStringLiteral("TANIMLIDEGIL"), QStringLiteral("beseri"), QStringLiteral("itriyat"),
                                   QStringLiteral("medikal")};
    bool sayi = false;
    const int i = aTip.trimmed().toInt(&sayi);
    if (sayi)
        return adlar.value(i, adlar.first());
    for (const QString &a : adlar)
        if (a.compare(aTip.trimmed(), Qt::CaseInsensitive) == 0)
            return a;
    return adlar.first();
}

QString eczanemBelgesi(const TSoapCevabi &c, const TXmlDugum *e, TCalisilacakEczaDepo aDepo)
{
    const QList<const TXmlDugum *> faturalar = c.Ogeler(c.Alan(e, QStringLiteral("faturaList")));
    if (faturalar.isEmpty())
        return {};
    const QString glnno = c.AlanMetni(e, QStringLiteral("glnno"));
    return belgeYaz([&](QXmlStreamWriter &w) {
        const auto yaz = [&w](const QString &aAd, const QString &aDeger) { w.writeTextElement(aAd, aDeger); };
        const auto alan = [&c](const TXmlDugum *d, const char *aAd) { return c.AlanMetni(d, QString::fromLatin1(aAd)); };
        w.writeStartElement(QStringLiteral("e-fatura"));
        yaz(QStringLiteral("sirket"), EnumCaption(aDepo));
        yaz(QStringLiteral("vergino"), {});
        yaz(QStringLiteral("email"), {});
        yaz(QStringLiteral("hesapno"), {});
        yaz(QStringLiteral("versiyon"), QStringLiteral("1.0"));
        yaz(QStringLiteral("glnno"), glnno);
        for (const TXmlDugum *f : faturalar) {
            w.writeStartElement(QStringLiteral("fatura"));
            yaz(QStringLiteral("gln"), glnno.trimmed());
            yaz(QStringLiteral("tgln"), glnno.trimmed());
            yaz(QStringLiteral("sayfano"), alan(f, "E-FaturaNo").trimmed());
            yaz(QStringLiteral("tarih"), alan(f, "tarih").trimmed());
            const QString tip = alan(f, "faturatipi").trimmed();
            yaz(QStringLiteral("faturatipi"), tip == QLatin1String("Invoice - Sales") ? QStringLiteral("NORMAL") : tip);
            yaz(QStringLiteral("yuvarlama"), alan(f, "yuvarlama").trimmed());
            // Each payment date and total once per invoice.
            QSet<QString> anahtarlar;
            for (const TXmlDugum *g : c.Ogeler(c.Alan(f, QStringLiteral("vadeseldagilimList")))) {
                const QString odeme = alan(g, "odemetarih"), toplam = alan(g, "vadeseltoplam");
                const QString anahtar = odeme + QLatin1Char('|') + toplam + QLatin1Char('|');
                const bool yeni = !anahtarlar.contains(anahtar);
                anahtarlar.insert(anahtar);
                w.writeStartElement(QStringLiteral("vadeseldagilim"));
                yaz(QStringLiteral("odemetarih"), odeme);
                yaz(QStringLiteral("vadeseltoplam"), yeni ? SayiYaz(Tools::myStrToFloat(toplam)) : QStringLiteral("0"));
                yaz(QStringLiteral("mfiskonto"), alan(g, "mfiskonto"));
                yaz(QStringLiteral("geneliskonto"), alan(g, "geneliskonto"));
                yaz(QStringLiteral("taksitsayisi"), QString::number(alan(g, "taksitsayisi").trimmed().toInt()));
                yaz(QStringLiteral("taksitaralik"), QString::number(alan(g, "taksitaralik").trimmed().toInt()));
                w.writeStartElement(QStringLiteral("odemeplani"));
                w.writeStartElement(QStringLiteral("vade"));
                yaz(QStringLiteral("vadetarihi"), yeni ? odeme : QString());
                yaz(QStringLiteral("vadetutari"), yeni ? toplam : QStringLiteral("0"));
                w.writeEndElement();
                w.writeEndElement();
                for (const TXmlDugum *l : c.Ogeler(c.Alan(g, QStringLiteral("ilacList")))) {
                    w.writeStartElement(QStringLiteral("ilac"));
                    yaz(QStringLiteral("isim"), alan(l, "isim"));
                    yaz(QStringLiteral("barkodu"), alan(l, "barkodu"));
                    yaz(QStringLiteral("ilackodu"), alan(l, "ilackodu"));
                    yaz(QStringLiteral("etiketfiyati"), EtiketFiyati(alan(l, "etiketfiyati"), alan(l, "kdv"), alan(l, "kdvdus")));
                    for (const char *a : {"izlemekodu", "depocufiyati", "eczacifiyati", "miktar", "mf", "iskontoorani1",
                                          "iskontoorani2", "iskontoorani3", "iskontoorani4", "iskontoorani5"})
                        yaz(QString::fromLatin1(a), alan(l, a));
                    for (int i = 6; i <= 15; ++i)
                        yaz(QStringLiteral("iskontoorani%1").arg(i), QStringLiteral("0"));
                    for (const char *a : {"eczkarorani", "eczkartutari", "ithal", "kdvdus", "kdv"})
                        yaz(QString::fromLatin1(a), alan(l, a));
                    yaz(QStringLiteral("ilactipi"), urunTipi(alan(l, "ilactipi")));
                    yaz(QStringLiteral("miad"), {});
                    for (const TXmlDugum *p : c.Ogeler(c.Alan(l, QStringLiteral("itsList")))) {
                        w.writeStartElement(QStringLiteral("its"));
                        for (const char *a : {"GTIN", "SN", "XD", "BN"})
                            yaz(QString::fromLatin1(a), alan(p, a));
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    });
}

} // namespace

QString TEczanemDownloader::DownloadEFaturaHeadersXml()
{
    bool geriCagirmada = false;
    try {
        TDepoServisAyari v;
        v.Yol = QStringLiteral("/eczanem.asmx");
        v.AdAlani = QStringLiteral("http://tempuri.org/");
        const TDepoServisAyari s = TDepoServisAyari::Oku(FAnahtar, v);
        const TSoapCevabi c = Cagir(s, QStringLiteral("GetByDate"),
                                    {{QStringLiteral("depoGLN"), FDepoGln},
                                     {QStringLiteral("eczaneGLN"), KullaniciAdi},
                                     {QStringLiteral("sifre"), KullaniciSifresi},
                                     {QStringLiteral("tarihIlk"), GunEgik(BaslangicTarihi.date())},
                                     {QStringLiteral("tarihSon"), GunEgik(BitisTarihi.date())}});
        const TXmlDugum *e = c.Bul(QStringLiteral("GetByDateResult"));
        if (!e)
            return {};
        if (FHataMesaji) {
            const QString hata = c.AlanMetni(e, QStringLiteral("hataMesaji")).trimmed();
            if (!hata.isEmpty())
                throw Exception(hata);
        }
        QString metin;
        try {
            metin = eczanemBelgesi(c, e, FDepo);
        } catch (...) {
            throw Exception(kFaturaAlimHatasi);
        }
        geriCagirmada = true;
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(metin, {}, {});
    } catch (...) {
        TasimaIseGecir();
        if (geriCagirmada)
            throw Exception(kFaturaAlimHatasiKullanici);
        HatayiBildir();
    }
    return {};
}

QString TEczanemDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    ListedenVer(FaturaXmlDownloaded);
    return {};
}

TDirilisDownloader::TDirilisDownloader()
    : TEczanemDownloader(QStringLiteral("Eczanem.Dirilis"), QStringLiteral("8681636201010"), cedDirilisEcza, false)
{
}

TYeniDoganDownloader::TYeniDoganDownloader()
    : TEczanemDownloader(QStringLiteral("Eczanem.YeniDogan"), QStringLiteral("8682205408250"), cedYeniDogan, true)
{
}

} // namespace kalmora::wholesaler
