#include "wholesaler/DepoIndiricileri.h"

#include "common/ToolsDialogs.h"

namespace kalmora::wholesaler {

namespace {

const QString kTempuri = QStringLiteral("http://tempuri.org/");
const QString kEInvoiceYol = QStringLiteral("/EInvoiceService.asmx");

QString yerelAd(const TXmlDugum &d)
{
    return d.Ad().section(QLatin1Char(':'), -1);
}

bool hataOgesi(const TXmlDugum &d)
{
    return yerelAd(d).left(5) == QLatin1String("error");
}

// The description of an error answer: "error" holds it, a longer name
// holds it in its "Error".
QString hataAciklamasi(const TXmlDugum &d)
{
    const TXmlDugum *kap = yerelAd(d) == QLatin1String("error") ? &d : d.Cocuk(QStringLiteral("Error"));
    const TXmlDugum *a = kap ? kap->Cocuk(QStringLiteral("ErrorDescription")) : nullptr;
    if (!a)
        throw Exception(QStringLiteral("Depo servisinin hata cevabında ErrorDescription yok."));
    return a->Metin();
}

QString tarihSaat(const QDateTime &aTarih)
{
    return GunTire(aTarih.date()) + QStringLiteral("T00:00:00");
}

} // namespace

// ---- einvoiceservice ----

TEInvoiceServiceDownloader::TEInvoiceServiceDownloader(TEInvoiceUyesi aUye) : FUye(std::move(aUye)) {}

QString TEInvoiceServiceDownloader::DownloadEFaturaHeadersXml()
{
    try {
        TDepoServisAyari v;
        v.AdAlani = kTempuri;
        v.Yol = FUye.Yol;
        const TDepoServisAyari s = TDepoServisAyari::Oku(servisAnahtari(), v);
        const TSoapCevabi c = Cagir(s, QStringLiteral("getInvoicesITS"),
                                    {{QStringLiteral("UserName"), KullaniciAdi},
                                     {QStringLiteral("Password"), KullaniciSifresi},
                                     {QStringLiteral("requestStartDate"), GunNokta(BaslangicTarihi.date())},
                                     {QStringLiteral("requestEndDate"), GunNokta(BitisTarihi.date())}});
        const TXmlDugum *e = c.Parca(QStringLiteral("getInvoicesITSResult"));
        if (!FUye.HataKontrol || !hataOgesi(*e)) {
            if (FaturaHeaderXmlDownloaded)
                FaturaHeaderXmlDownloaded(TSoapCevabi::Yaz(*e), {}, {});
            return {};
        }
        const QString aciklama = hataAciklamasi(*e);
        if (FUye.IkiSatir)
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Fatura Aktarımında Hata Oluştu!\r\n\r\nHata Kodu: ") + aciklama);
        else
            Tools::MessageDialog(QString(), QStringLiteral("Fatura Aktarımında Hata Oluştu!\r\nHata Kodu: ") + aciklama);
    } catch (...) {
        SabitIleBildir(kFaturaAlimHatasiKullanici);
    }
    return {};
}

QString TEInvoiceServiceDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    ListedenVer(FaturaXmlDownloaded);
    return {};
}

TCinarDownloader::TCinarDownloader() : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Cinar"), kEInvoiceYol}) {}
TDoraDownloader::TDoraDownloader() : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Dora"), kEInvoiceYol}) {}
TSancakEczaDownloader::TSancakEczaDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Sancak"), kEInvoiceYol})
{
}
TBirlikDownloader::TBirlikDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Birlik"), QStringLiteral("/"), true, false})
{
}
TEminDownloader::TEminDownloader() : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Emin"), kEInvoiceYol, true, false})
{
}
TOrjinEczaDownloader::TOrjinEczaDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Orjin"), kEInvoiceYol, true, false})
{
}
TVelicDownloader::TVelicDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Velic"), QStringLiteral("/"), false})
{
}
TDempaDownloader::TDempaDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Dempa"), QStringLiteral("/"), false})
{
}
TAnakentDownloader::TAnakentDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.Anakent"), QStringLiteral("/"), false})
{
}
TYusufPasaDownloader::TYusufPasaDownloader()
    : TEInvoiceServiceDownloader({QStringLiteral("EInvoice.YusufPasa"), kEInvoiceYol, true, false})
{
}

QString TYusufPasaDownloader::servisAnahtari() const
{
    return DepoYusufPasa == ypedSerra ? QStringLiteral("EInvoice.YusufPasaSerra") : QStringLiteral("EInvoice.YusufPasa");
}

// ---- one text operation on a date range ----

TMetinServisDownloader::TMetinServisDownloader(TMetinServisUyesi aUye) : FUye(std::move(aUye)) {}

QString TMetinServisDownloader::DownloadEFaturaHeadersXml()
{
    QString alinan;
    try {
        TDepoServisAyari v;
        v.AdAlani = kTempuri;
        v.Sema = FUye.Sema;
        v.Port = FUye.Port;
        v.Yol = FUye.Yol;
        const TDepoServisAyari s = TDepoServisAyari::Oku(FUye.Anahtar, v);
        QStringList degerler;
        if (FUye.EczaneKoduIle)
            degerler << EczaneKodu;
        degerler << KullaniciAdi << KullaniciSifresi << GunNokta(BaslangicTarihi.date()) << GunNokta(BitisTarihi.date());
        QList<std::pair<QString, QString>> alanlar;
        for (qsizetype i = 0; i < FUye.Alanlar.size(); ++i)
            alanlar.append({FUye.Alanlar.at(i), degerler.value(i)});
        alinan = Cagir(s, FUye.Islem, alanlar, FUye.Surum).Metin(FUye.Islem + QStringLiteral("Result"));
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(alinan, {}, {});
    } catch (...) {
        if (FUye.CevapKontrol)
            CevapKontroluIleBildir(alinan);
        SabitIleBildir(kFaturaAlimHatasiKullanici);
    }
    return {};
}

QString TMetinServisDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    ListedenVer(FaturaXmlDownloaded);
    return {};
}

namespace {

const QStringList kWsOnline{QStringLiteral("FIRMA_KODU"), QStringLiteral("KULLANICI_ADI"), QStringLiteral("KULLANICI_SIFRE"),
                            QStringLiteral("BAS_TARIH"), QStringLiteral("BIT_TARIH")};
const QStringList kEFaturaServis{QStringLiteral("KullaniciAdi"), QStringLiteral("Sifre"), QStringLiteral("Tarih1"),
                                 QStringLiteral("Tarih2")};

TMetinServisUyesi wsOnline(const QString &aAnahtar, const QString &aYol, bool aCevapKontrol)
{
    TMetinServisUyesi u;
    u.Anahtar = aAnahtar;
    u.Yol = aYol;
    u.Islem = QStringLiteral("GetXmlByDateNorvik");
    u.Alanlar = kWsOnline;
    u.CevapKontrol = aCevapKontrol;
    return u;
}

TMetinServisUyesi eFaturaServis(const QString &aAnahtar, int aPort, const QString &aYol)
{
    TMetinServisUyesi u;
    u.Anahtar = aAnahtar;
    u.Port = aPort;
    u.Yol = aYol;
    u.Islem = QStringLiteral("GetEFatura");
    u.Alanlar = kEFaturaServis;
    u.EczaneKoduIle = false;
    u.CevapKontrol = false;
    return u;
}

} // namespace

TSaglikDownloader::TSaglikDownloader()
    : TMetinServisDownloader(wsOnline(QStringLiteral("WSOnline.Saglik"), QStringLiteral("/WSonline.asmx"), true))
{
}
TAnkapharmaDownloader::TAnkapharmaDownloader()
    : TMetinServisDownloader(wsOnline(QStringLiteral("WSOnline.Ankapharma"), QStringLiteral("/WSOnline.asmx"), true))
{
}
TOksijenDownloader::TOksijenDownloader()
    : TMetinServisDownloader(wsOnline(QStringLiteral("WSOnline.Oksijen"), QStringLiteral("/wsOnline.asmx"), true))
{
}
TIdealEczaDownloader::TIdealEczaDownloader()
    : TMetinServisDownloader(wsOnline(QStringLiteral("WSOnline.Ideal"), QStringLiteral("/wsonline.asmx"), true))
{
}
TAfyonSifaDownloader::TAfyonSifaDownloader()
    : TMetinServisDownloader(wsOnline(QStringLiteral("WSOnline.AfyonSifa"), QStringLiteral("/wsonline.asmx"), false))
{
}
TAnadoluEczaDownloader::TAnadoluEczaDownloader()
    : TMetinServisDownloader(eFaturaServis(QStringLiteral("EFaturaServis.AnadoluEcza"), 80, QStringLiteral("/efaturaservis.asmx")))
{
}
TSentezEczaDownloader::TSentezEczaDownloader()
    : TMetinServisDownloader(
          eFaturaServis(QStringLiteral("EFaturaServis.Sentez"), 80, QStringLiteral("/efatura/efaturaservis.asmx")))
{
}
TGempaItriyatDownloader::TGempaItriyatDownloader()
    : TMetinServisDownloader(eFaturaServis(QStringLiteral("EFaturaServis.Gempa"), 8080, QStringLiteral("/efaturaservis.asmx")))
{
}
TAnadoluItriyatDownloader::TAnadoluItriyatDownloader()
    : TMetinServisDownloader(
          eFaturaServis(QStringLiteral("EFaturaServis.AnadoluItriyat"), 80, QStringLiteral("/efaturaservis.asmx")))
{
}
TAkinciEczaDownloader::TAkinciEczaDownloader()
    : TMetinServisDownloader(
          eFaturaServis(QStringLiteral("EFaturaServis.Akinci"), 8080, QStringLiteral("/EFatura/EFaturaServis.asmx")))
{
}
TAkvitaEczaDownloader::TAkvitaEczaDownloader()
    : TMetinServisDownloader(eFaturaServis(QStringLiteral("EFaturaServis.Akvita"), 8080, QStringLiteral("/EfaturaServis.asmx")))
{
}
TAlsatDownloader::TAlsatDownloader()
    : TMetinServisDownloader(wsOnline(QStringLiteral("Alsat"), QStringLiteral("/WSOnline.asmx"), true))
{
}

namespace {

TMetinServisUyesi ozunteks()
{
    TMetinServisUyesi u = wsOnline(QStringLiteral("Ozunteks"), QStringLiteral("/WSOnline.asmx"), true);
    u.Sema = QStringLiteral("https");
    u.Port = 443;
    u.Surum = TSoapSurumu::Soap12;
    return u;
}

TMetinServisUyesi doganlar()
{
    TMetinServisUyesi u;
    u.Anahtar = QStringLiteral("Doganlar");
    u.Yol = QStringLiteral("/LogoOnlineFatura.asmx");
    u.Islem = QStringLiteral("XMLForNorvik");
    u.Alanlar = {QStringLiteral("FirmaKodu"), QStringLiteral("KullaniciAdi"), QStringLiteral("Parola"),
                 QStringLiteral("Bas_Tarihi"), QStringLiteral("Bit_Tarihi")};
    u.CevapKontrol = false;
    return u;
}

} // namespace

TOzunteksDownloader::TOzunteksDownloader() : TMetinServisDownloader(ozunteks()) {}
TDoganlarDownloader::TDoganlarDownloader() : TMetinServisDownloader(doganlar()) {}

// ---- Avantaj ----

TAvantajEczaDownloader::TAvantajEczaDownloader() = default;

namespace {

TDepoServisAyari avantajServisi()
{
    TDepoServisAyari v;
    v.AdAlani = kTempuri;
    v.Yol = QStringLiteral("/efatura/ServiceInvoice.asmx");
    return TDepoServisAyari::Oku(QStringLiteral("Avantaj"), v);
}

} // namespace

QString TAvantajEczaDownloader::DownloadEFaturaHeadersXml()
{
    try {
        const TDepoServisAyari s = avantajServisi();
        const TSoapCevabi c = Cagir(s, QStringLiteral("GetServisInvoiceList"),
                                    {{QStringLiteral("UserName"), KullaniciAdi},
                                     {QStringLiteral("Password"), KullaniciSifresi},
                                     {QStringLiteral("StartDate"), tarihSaat(BaslangicTarihi)},
                                     {QStringLiteral("EndDate"), tarihSaat(BitisTarihi)}});
        const TXmlDugum *e = c.Parca(QStringLiteral("GetServisInvoiceListResult"));
        if (!hataOgesi(*e)) {
            if (FaturaHeaderXmlDownloaded)
                FaturaHeaderXmlDownloaded(TSoapCevabi::Yaz(*e), {}, {});
            return {};
        }
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Fatura Aktarımında Hata Oluştu!\r\n\r\nHata Kodu: ") + hataAciklamasi(*e));
    } catch (...) {
        SabitIleBildir(kFaturaAlimHatasiKullanici);
    }
    return {};
}

QString TAvantajEczaDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    const TDepoServisAyari s = avantajServisi();
    for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
        try {
            const TSoapCevabi c = Cagir(s, QStringLiteral("GetServisInvoice"),
                                        {{QStringLiteral("UserName"), KullaniciAdi},
                                         {QStringLiteral("Password"), KullaniciSifresi},
                                         {QStringLiteral("FaturaNo"), f.FaturaNo}});
            FaturaXmlDownloaded(TSoapCevabi::Yaz(*c.Parca(QStringLiteral("GetServisInvoiceResult"))), QString());
        } catch (...) {
            Alinamadi(f.FaturaNo);
        }
    }
    return {};
}

// ---- Optik Sağlık (an ERP's RPC service) ----

TOptikSaglikDownloader::TOptikSaglikDownloader() = default;

QString TOptikSaglikDownloader::FormatDateHeader(const QDateTime &aTarih)
{
    return GunNokta(aTarih.date());
}

namespace {

// The return value of an RPC answer (the response element's first child).
const TXmlDugum *rpcSonuc(const TSoapCevabi &c, const QString &aIslem)
{
    const TXmlDugum *y = c.Bul(aIslem + QStringLiteral("Response"));
    if (!y || y->Cocuklar().empty())
        throw Exception(QStringLiteral("Depo servisinin %1 cevabı boş.").arg(aIslem));
    return c.Coz(y->Cocuklar().front());
}

const TXmlDugum *alan(const TSoapCevabi &c, const TXmlDugum *aKayit, const QString &aAd)
{
    return c.Alan(aKayit, aAd);
}

QString alanMetni(const TSoapCevabi &c, const TXmlDugum *aKayit, const QString &aAd)
{
    return c.AlanMetni(aKayit, aAd);
}

QString dogruYanlis(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString TOptikSaglikDownloader::DownloadEFaturaHeadersXml()
{
    TDepoServisAyari v;
    v.AdAlani = kTempuri;
    v.Port = 8080;
    v.Yol = QStringLiteral("/CaniasWS-v2/services/CaniasWebService");
    const TDepoServisAyari s = TDepoServisAyari::Oku(QStringLiteral("OptikSaglik"), v);
    const QString bas = FormatDateHeader(BaslangicTarihi), bit = FormatDateHeader(BitisTarihi);
    const TSoapCevabi giris = Gonder(
        s, TSoapSurumu::Soap11, QString(),
        TSoapIstemci::RpcZarfi(s.AdAlani, QStringLiteral("login"),
                 {{QStringLiteral("Client"), QStringLiteral("00")},
                  {QStringLiteral("Language"), QStringLiteral("T")},
                  {QStringLiteral("DBServer"), QStringLiteral("CANIAS")},
                  {QStringLiteral("DBName"), QStringLiteral("IKHA029")},
                  {QStringLiteral("ApplicationServer"), s.UygulamaSunucusu},
                  {QStringLiteral("Username"), KullaniciAdi},
                  {QStringLiteral("Password"), KullaniciSifresi},
                  {QStringLiteral("Encrypted"), dogruYanlis(false), QStringLiteral("boolean")},
                  {QStringLiteral("Compression"), dogruYanlis(false), QStringLiteral("boolean")},
                  {QStringLiteral("LCheck"), QString()},
                  {QStringLiteral("VKey"), QString()}}));
    const TXmlDugum *lr = rpcSonuc(giris, QStringLiteral("login"));
    if (alanMetni(giris, lr, QStringLiteral("Success")).trimmed().toLower() != QLatin1String("true"))
        throw Exception(QStringLiteral("Kullanıcı Adı ve Şifresini Kontrol Ediniz!\r\n Hata Detayı : ")
                        + alanMetni(giris, lr, QStringLiteral("ErrorMessage")));
    const QString oturum = alanMetni(giris, lr, QStringLiteral("SessionId"));
    const QString guvenlik = alanMetni(giris, lr, QStringLiteral("SecurityKey"));
    // The session is closed whatever follows (a failed close is not told).
    struct TCikis {
        const TOptikSaglikDownloader &d;
        const TDepoServisAyari &s;
        QString oturum;
        ~TCikis()
        {
            if (oturum.trimmed().isEmpty())
                return;
            try {
                d.Gonder(s, TSoapSurumu::Soap11, QString(),
                         TSoapIstemci::RpcZarfi(s.AdAlani, QStringLiteral("logout"), {{QStringLiteral("SessionId"), oturum}}));
            } catch (...) {
            }
        }
    } cikis{*this, s, oturum};
    // The values go into the parameter document as XML text.
    const QString parametreler = QStringLiteral("<PARAMETERS><PARAM>") + EczaneKodu.toHtmlEscaped()
        + QStringLiteral("</PARAM><PARAM>") + bas.toHtmlEscaped() + QStringLiteral("</PARAM><PARAM>")
        + bit.toHtmlEscaped() + QStringLiteral("</PARAM></PARAMETERS>");
    const TSoapCevabi cevap = Gonder(s, TSoapSurumu::Soap11, QString(),
                                     TSoapIstemci::RpcZarfi(s.AdAlani, QStringLiteral("callService"),
                                              {{QStringLiteral("SessionId"), oturum},
                                               {QStringLiteral("SecurityKey"), guvenlik},
                                               {QStringLiteral("ServiceId"), QStringLiteral("norvik")},
                                               {QStringLiteral("Parameters"), parametreler},
                                               {QStringLiteral("Compressed"), dogruYanlis(false), QStringLiteral("boolean")},
                                               {QStringLiteral("Permanent"), dogruYanlis(false), QStringLiteral("boolean")},
                                               {QStringLiteral("ExtraVariables"), QString()},
                                               {QStringLiteral("RequestId"), QStringLiteral("1"), QStringLiteral("int")}}));
    const TXmlDugum *cr = rpcSonuc(cevap, QStringLiteral("callService"));
    if (alanMetni(cevap, cr, QStringLiteral("SYSStatus")).trimmed().toInt() != 0)
        throw Exception(QStringLiteral("Belirtilen tarih arası faturalar alınamadı.\r\n Hata Detayı : ")
                        + alanMetni(cevap, cr, QStringLiteral("SYSStatusError")));
    const QString deger = alanMetni(cevap, alan(cevap, cr, QStringLiteral("Response")), QStringLiteral("Value"));
    if (FaturaHeaderXmlDownloaded)
        FaturaHeaderXmlDownloaded(deger, {}, {});
    return {};
}

QString TOptikSaglikDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    ListedenVer(FaturaXmlDownloaded);
    return {};
}

} // namespace kalmora::wholesaler
