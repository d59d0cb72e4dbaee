#include "wholesaler/DepoIndiricileri.h"

#include "common/ToolsDialogs.h"
#include "wholesaler/EFaturaParser.h"

#include <QDebug>
#include <QXmlStreamWriter>

namespace kalmora::wholesaler {

namespace {

const QString kTempuri = QStringLiteral("http://tempuri.org/");

TDepoServisAyari hedefServisi(const QString &aAd, const QString &aYol)
{
    TDepoServisAyari v;
    v.AdAlani = kTempuri;
    v.Yol = aYol;
    return TDepoServisAyari::Oku(QStringLiteral("Hedef.") + aAd, v);
}

QString hataMetni()
{
    try {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("bilinmeyen hata");
    }
}

bool hataOgesi(const TXmlDugum &d)
{
    return d.Ad().section(QLatin1Char(':'), -1).left(5) == QLatin1String("error");
}

} // namespace

// ---- Alliance Healthcare ----

THedefDownloader::THedefDownloader() = default;

QString THedefDownloader::DownloadEFaturaHeadersXml()
{
    return HedefV2 ? basliklarV2() : basliklarV1();
}

QString THedefDownloader::basliklarV1()
{
    try {
        const QList<std::pair<QString, QString>> kimlik{{QStringLiteral("CustomerCode"), EczaneKodu},
                                                        {QStringLiteral("UserName"), KullaniciAdi},
                                                        {QStringLiteral("Password"), KullaniciSifresi}};
        try {
            const TSoapCevabi c = Cagir(hedefServisi(QStringLiteral("Parametre"), QStringLiteral("/efatura/serviceParameters.asmx")),
                                        QStringLiteral("GetWorkingWarehouses"), kimlik);
            QList<Warehouse> l;
            for (const TXmlDugum *w : c.Ogeler(c.Bul(QStringLiteral("GetWorkingWarehousesResult"))))
                l.append({c.AlanMetni(w, QStringLiteral("Code")), c.AlanMetni(w, QStringLiteral("Name"))});
            FAllianceDepoList = l;
        } catch (const EAbort &) {
            throw;
        } catch (...) {
            Tools::MessageDialog(QStringLiteral("Depo Alımı"), hataMetni());
        }
        if (FAllianceDepoList.isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Depo Olmadan Fatura Listesi Alınamaz!"));
            return QStringLiteral("error");
        }
        if (FAllianceDepoList.first().Code == QLatin1String("00")) {
            Tools::MessageDialog(QStringLiteral("Hata"), FAllianceDepoList.first().Name_);
            return QStringLiteral("error");
        }
        const TDepoServisAyari s = hedefServisi(QStringLiteral("Fatura"), QStringLiteral("/efatura/ServiceInvoice.asmx"));
        for (const Warehouse &w : std::as_const(FAllianceDepoList)) {
            if (w.Code.isEmpty())
                continue;
            try {
                QList<std::pair<QString, QString>> a = kimlik;
                a << std::pair{QStringLiteral("warehouseCode"), w.Code}
                  << std::pair{QStringLiteral("StartDate"), FormatDateHeader(BaslangicTarihi)}
                  << std::pair{QStringLiteral("EndDate"), FormatDateHeader(BitisTarihi)};
                for (const char *bayrak : {"ShowSalesInvoice", "ShowSalesReturnInvoice", "ShowCancelledSalesInvoice",
                                           "ShowCancelledSalesReturnInvoice"})
                    a << std::pair{QString::fromLatin1(bayrak), QStringLiteral("1")};
                const TSoapCevabi c = Cagir(s, QStringLiteral("getInvoiceListITS"), a);
                if (FaturaHeaderXmlDownloaded)
                    FaturaHeaderXmlDownloaded(TSoapCevabi::Yaz(*c.Parca(QStringLiteral("getInvoiceListITSResult"))), w.Code,
                                              w.Name_);
            } catch (...) {
                // One warehouse's list failing leaves the others.
                TasimaIseGecir();
            }
        }
    } catch (...) {
        TasimaIseGecir();
        throw Exception(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString THedefDownloader::basliklarV2()
{
    try {
        const TDepoServisAyari s = hedefServisi(QStringLiteral("V2"), QStringLiteral("/EInvoiceService.asmx"));
        const QList<std::pair<QString, QString>> kimlik{{QStringLiteral("LinkCode"), EczaneKodu},
                                                        {QStringLiteral("UserName"), KullaniciAdi},
                                                        {QStringLiteral("Password"), KullaniciSifresi}};
        try {
            const TSoapCevabi c = Cagir(s, QStringLiteral("getWarehouses"), kimlik);
            const TXmlDugum *e = c.Parca(QStringLiteral("getWarehousesResult"));
            FAllianceDepoListV2 = TSoapCevabi::Yaz(*e);
            if (!hataOgesi(*e)) {
                EFaturaDepoList = TEFaturaParserFactory::Get(cedAllianceHealthcare)->GetDepoList(FAllianceDepoListV2);
            } else {
                const TXmlDugum *h = e->Cocuk(QStringLiteral("Error"));
                const TXmlDugum *a = h ? h->Cocuk(QStringLiteral("ErrorDescription")) : nullptr;
                Tools::MessageDialog(QString(), QStringLiteral("Fatura Aktarımında Hata Oluştu!\r\nHata Kodu: ")
                                                    + (a ? a->Metin() : QString()));
            }
        } catch (const EAbort &) {
            throw;
        } catch (...) {
            Tools::MessageDialog(QStringLiteral("Depo Alımı"), hataMetni());
        }
        if (EFaturaDepoList.isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Depo Olmadan Fatura Listesi Alınamaz!"));
            return QStringLiteral("error");
        }
        if (EFaturaDepoList.first().DepoKodu == QLatin1String("00")) {
            Tools::MessageDialog(QStringLiteral("Hata"), EFaturaDepoList.first().DepoAdi);
            return QStringLiteral("error");
        }
        for (const TEFaturaDepoDto &w : std::as_const(EFaturaDepoList)) {
            if (w.DepoKodu.isEmpty())
                continue;
            try {
                QList<std::pair<QString, QString>> a = kimlik;
                a << std::pair{QStringLiteral("WarehouseCode"), w.DepoKodu}
                  << std::pair{QStringLiteral("requestStartDate"), FormatIadeUblDateHeader(BaslangicTarihi)}
                  << std::pair{QStringLiteral("requestEndDate"), FormatIadeUblDateHeader(BitisTarihi)};
                const TSoapCevabi c = Cagir(s, QStringLiteral("getInvoicesList"), a);
                if (FaturaHeaderXmlDownloaded)
                    FaturaHeaderXmlDownloaded(TSoapCevabi::Yaz(*c.Parca(QStringLiteral("getInvoicesListResult"))),
                                              w.DepoKodu, w.DepoAdi);
            } catch (...) {
                TasimaIseGecir();
            }
        }
    } catch (...) {
        TasimaIseGecir();
        throw Exception(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString THedefDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    try {
        if (!HedefV2) {
            const TDepoServisAyari s = hedefServisi(QStringLiteral("Fatura"), QStringLiteral("/efatura/ServiceInvoice.asmx"));
            for (const Warehouse &w : std::as_const(FAllianceDepoList)) {
                QList<const TAlinacakFatura *> bunlar;
                for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi))
                    if (f.DepoKodu == w.Code)
                        bunlar << &f;
                if (bunlar.isEmpty())
                    continue;
                try {
                    const QByteArray zarf = TSoapIstemci::BelgeZarfi(
                        TSoapSurumu::Soap11, s.AdAlani, QStringLiteral("getInvoicesByInvoiceNumberITS"), [&](QXmlStreamWriter &x) {
                            x.writeTextElement(QStringLiteral("CustomerCode"), EczaneKodu);
                            x.writeTextElement(QStringLiteral("UserName"), KullaniciAdi);
                            x.writeTextElement(QStringLiteral("Password"), KullaniciSifresi);
                            x.writeTextElement(QStringLiteral("warehouseCode"), w.Code);
                            x.writeStartElement(QStringLiteral("invoiceList"));
                            x.writeStartElement(QStringLiteral("faturalarim"));
                            x.writeDefaultNamespace(QString());
                            for (const TAlinacakFatura *f : std::as_const(bunlar)) {
                                x.writeStartElement(QStringLiteral("fatura"));
                                if (!f->FaturaNo.isEmpty())
                                    x.writeTextElement(QStringLiteral("faturano"), f->FaturaNo);
                                if (!f->FaturaTipi.isEmpty())
                                    x.writeTextElement(QStringLiteral("tip"), f->FaturaTipi);
                                x.writeEndElement();
                            }
                            x.writeEndElement();
                            x.writeEndElement();
                        });
                    const TSoapCevabi c = Gonder(s, TSoapSurumu::Soap11,
                                                 s.AdAlani + QStringLiteral("getInvoicesByInvoiceNumberITS"), zarf);
                    FaturaXmlDownloaded(TSoapCevabi::Yaz(*c.Parca(QStringLiteral("getInvoicesByInvoiceNumberITSResult"))),
                                        QString());
                } catch (...) {
                    TasimaIseGecir();
                    Tools::MessageDialog(QStringLiteral("Hata"), kDahaAzFatura);
                    return QStringLiteral("error");
                }
            }
            return {};
        }
        const TDepoServisAyari s = hedefServisi(QStringLiteral("V2"), QStringLiteral("/EInvoiceService.asmx"));
        for (const TEFaturaDepoDto &w : std::as_const(EFaturaDepoList))
            for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
                if (f.DepoKodu != w.DepoKodu)
                    continue;
                try {
                    const TSoapCevabi c = Cagir(s, QStringLiteral("getInvoiceITSByID"),
                                                {{QStringLiteral("LinkCode"), EczaneKodu},
                                                 {QStringLiteral("UserName"), KullaniciAdi},
                                                 {QStringLiteral("Password"), KullaniciSifresi},
                                                 {QStringLiteral("WarehouseCode"), w.DepoKodu},
                                                 {QStringLiteral("InvoiceID"), f.FaturaId}});
                    FaturaXmlDownloaded(TSoapCevabi::Yaz(*c.Parca(QStringLiteral("getInvoiceITSByIDResult"))), QString());
                } catch (...) {
                    TasimaIseGecir();
                    Tools::MessageDialog(QStringLiteral("Hata"), kDahaAzFatura);
                    return QStringLiteral("error");
                }
            }
    } catch (...) {
        TasimaIseGecir();
        throw Exception(QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu! Kullanıcı Adı ve Şifresini kontrol ediniz!"));
    }
    return {};
}

// ---- Hand-built envelopes ----

QString TElleSoapDownloader::elleGonder(const QString &aAnahtar, const TDepoServisAyari &aVarsayilan, const QString &aIslem,
                                        const QList<std::pair<QString, QString>> &aAlanlar) const
{
    const TDepoServisAyari s = TDepoServisAyari::Oku(aAnahtar, aVarsayilan);
    QString m = Cagir(s, aIslem, aAlanlar).Metin(aIslem + QStringLiteral("Result"));
    if (m.startsWith(QChar(0xFEFF)))
        m.remove(0, 1);
    return m;
}

namespace {

TDepoServisAyari elleServis(int aPort, const QString &aYol, const QString &aSorgu = {})
{
    TDepoServisAyari v;
    v.AdAlani = kTempuri;
    v.Port = aPort;
    v.Yol = aYol;
    v.Sorgu = aSorgu;
    return v;
}

QString dilekTarih(const QDateTime &t)
{
    return t.date().toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

TDilekDownloader::TDilekDownloader() = default;

QString TDilekDownloader::DownloadEFaturaHeadersXml()
{
    try {
        const QString m = elleGonder(QStringLiteral("Elle.Dilek"),
                                     elleServis(5900, QStringLiteral("//efaturaded/dedinvoice3.asmx"), QStringLiteral("WSDL")),
                                     QStringLiteral("faturalist"),
                                     {{QStringLiteral("xusername"), KullaniciAdi},
                                      {QStringLiteral("xpassword"), KullaniciSifresi},
                                      {QStringLiteral("xstardate"), dilekTarih(BaslangicTarihi)},
                                      {QStringLiteral("xenddate"), dilekTarih(BitisTarihi)}});
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(m, {}, {});
    } catch (...) {
        SabitIleBildir(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString TDilekDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    const TAlinacakFatura &f = AlinacakFaturaListesi.last();
    const QString m = elleGonder(QStringLiteral("Elle.DilekDetay"), elleServis(5900, QStringLiteral("/edetay/dedinvoicedetay.asmx")),
                                 QStringLiteral("faturadetay"),
                                 {{QStringLiteral("xusername"), KullaniciAdi},
                                  {QStringLiteral("xpassword"), KullaniciSifresi},
                                  {QStringLiteral("xfaturano"), f.FaturaNo},
                                  {QStringLiteral("xyil"), f.Tarihi.mid(6, 4)}});
    FaturaXmlDownloaded(m, QString());
    return {};
}

TInvoiceIdDownloader::TInvoiceIdDownloader(QString aAnahtar, QString aYol, bool aPharmedica)
    : FAnahtar(std::move(aAnahtar)), FYol(std::move(aYol)), FPharmedica(aPharmedica)
{
}

QString TInvoiceIdDownloader::DownloadEFaturaHeadersXml()
{
    try {
        const QString m = elleGonder(FAnahtar, elleServis(80, FYol), QStringLiteral("getInvoicesList"),
                                     {{QStringLiteral("UserName"), KullaniciAdi},
                                      {QStringLiteral("Password"), KullaniciSifresi},
                                      {QStringLiteral("requestStartDate"), GunNokta(BaslangicTarihi.date())},
                                      {QStringLiteral("requestEndDate"), GunNokta(BitisTarihi.date())}});
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(m, {}, {});
    } catch (...) {
        if (FPharmedica)
            throw;
        SabitIleBildir(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString TInvoiceIdDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
        try {
            const QString m = elleGonder(FAnahtar, elleServis(80, FYol), QStringLiteral("getInvoiceITSByID"),
                                         {{QStringLiteral("UserName"), KullaniciAdi},
                                          {QStringLiteral("Password"), KullaniciSifresi},
                                          {QStringLiteral("InvoiceID"), f.FaturaNo}});
            FaturaXmlDownloaded(m, QString());
        } catch (...) {
            if (!FPharmedica)
                throw;
            SabitIleBildir(kFaturaAlimHatasiKullaniciTekSatir + QLatin1Char(' '), true);
        }
    }
    return {};
}

TPharmedicaDownloader::TPharmedicaDownloader() : TInvoiceIdDownloader(QStringLiteral("Elle.Pharmedica"), QStringLiteral("/"), true)
{
}

TLokmanDownloader::TLokmanDownloader()
    : TInvoiceIdDownloader(QStringLiteral("Elle.Lokman"), QStringLiteral("/einvoiceservice.asmx"), false)
{
}

THasekiDownloader::THasekiDownloader() = default;

QString THasekiDownloader::DownloadEFaturaHeadersXml()
{
    try {
        QString m = elleGonder(QStringLiteral("Elle.Haseki"),
                               elleServis(80, QStringLiteral("/EInvoiceService.asmx"), QStringLiteral("wsdl")),
                               QStringLiteral("getInvoicesITS"),
                               {{QStringLiteral("UserName"), KullaniciAdi},
                                {QStringLiteral("Password"), KullaniciSifresi},
                                {QStringLiteral("requestStartDate"), GunNokta(BaslangicTarihi.date())},
                                {QStringLiteral("requestEndDate"), GunNokta(BitisTarihi.date())}});
        // The wholesaler's words for no invoice in the range.
        if (m.contains(QStringLiteral("Belirtilen Tarih aralığında Fatura Bulunamadı")))
            m.clear();
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(m, {}, {});
    } catch (...) {
        SabitIleBildir(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString THasekiDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    ListedenVer(FaturaXmlDownloaded);
    return {};
}

TGalenosDownloader::TGalenosDownloader() = default;

QString TGalenosDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi))
        if (!f.FaturaNo.isEmpty())
            TakipNo = f.FaturaNo;
    try {
        TDepoServisAyari v;
        v.Yol = QStringLiteral("/scripts/efatura.dll");
        const TDepoServisAyari s = TDepoServisAyari::Oku(QStringLiteral("Galenos"), v);
        const auto kod = [](const QString &d) { return QString::fromLatin1(QUrl::toPercentEncoding(d)); };
        const QString sorgu = QStringLiteral("musterino=") + kod(KullaniciAdi) + QStringLiteral("&sifre=")
            + kod(KullaniciSifresi) + QStringLiteral("&takipno=") + kod(TakipNo) + QStringLiteral("&alias=&goster=1");
        const auto belge = TXmlBelge::Oku(HttpGetir(s, sorgu, Durduruldu), DepoServisi().Tamlayan + QStringLiteral(" cevabı"));
        FaturaXmlDownloaded(QString::fromUtf8(TXmlBelge::Yaz(*belge->Kok())), QString());
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        const QString m = hataMetni();
        qWarning().noquote() << QStringLiteral("TGalenosDownloader: ") + m;
        AlinamayanFaturalar << TakipNo + QStringLiteral(": ") + m;
    }
    return {};
}

// ---- EFaturaWs and FaturaWS ----

TEFaturaWsDownloader::TEFaturaWsDownloader(QString aAnahtar, QString aYol, int aPort, bool aEdak)
    : FAnahtar(std::move(aAnahtar)), FYol(std::move(aYol)), FPort(aPort), FEdak(aEdak)
{
}

QString TEFaturaWsDownloader::KurusYaz(qint64 aKurus)
{
    const bool eksi = aKurus < 0;
    const qint64 k = eksi ? -aKurus : aKurus;
    QString kesir = QStringLiteral("%1").arg(k % 100, 2, 10, QLatin1Char('0'));
    while (kesir.endsWith(QLatin1Char('0')))
        kesir.chop(1);
    return (eksi ? QStringLiteral("-") : QString()) + QString::number(k / 100) + QLatin1Char('.') + kesir;
}

namespace {

TDepoServisAyari wsServis(const QString &aAnahtar, const QString &aYol, int aPort)
{
    TDepoServisAyari v;
    v.AdAlani = kTempuri;
    v.Yol = aYol;
    v.Port = aPort;
    return TDepoServisAyari::Oku(aAnahtar, v);
}

} // namespace

QString TEFaturaWsDownloader::DownloadEFaturaHeadersXml()
{
    try {
        const TDepoServisAyari s = wsServis(FAnahtar, FYol, FPort);
        const QString islem = FEdak ? QStringLiteral("listeAl") : QStringLiteral("getFaturaList");
        const QStringList adlar = FEdak ? QStringList{QStringLiteral("cari"), QStringLiteral("pass"), QStringLiteral("bastar"),
                                                       QStringLiteral("bittar")}
                                        : QStringList{QStringLiteral("uyeKodu"), QStringLiteral("password"),
                                                      QStringLiteral("baslangicTarihi"), QStringLiteral("bitisTarihi")};
        const TSoapCevabi c = Cagir(s, islem,
                                    {{adlar[0], KullaniciAdi},
                                     {adlar[1], KullaniciSifresi},
                                     {adlar[2], GunTire(BaslangicTarihi.date())},
                                     {adlar[3], GunTire(BitisTarihi.date())}},
                                    TSoapSurumu::Soap11, QString());
        QString metin;
        try {
            const TXmlDugum *cevap = c.Bul(islem + QStringLiteral("Return"));
            const TXmlDugum *dizi = c.Alan(cevap, FEdak ? QStringLiteral("fatListResponse") : QStringLiteral("faturaListesi"));
            for (const TXmlDugum *f : c.Ogeler(dizi)) {
                const TXmlDugum *id = c.Alan(f, FEdak ? QStringLiteral("FATURAID") : QStringLiteral("faturaId"));
                TFaturaHeaderList h;
                h.FaturaNo = c.AlanMetni(id, QStringLiteral("faturaNo"));
                const QString tutar = c.AlanMetni(f, QStringLiteral("tutarYKR")).trimmed();
                bool ok = false;
                const qint64 kurus = tutar.toLongLong(&ok);
                if (!ok)
                    throw Exception(QStringLiteral("Tutar okunamadı: %1").arg(tutar));
                h.GenelTutar = KurusYaz(kurus);
                h.KdvTutar = QStringLiteral("0");
                h.IskSon = QStringLiteral("0");
                QDate t = QDate::fromString(c.AlanMetni(f, QStringLiteral("faturaTarihi")).trimmed().left(10),
                                            QStringLiteral("yyyy-MM-dd"));
                if (!t.isValid())
                    t = QDate::currentDate();
                h.FatTarihi = FormatDateHeader(QDateTime(t, QTime(0, 0)));
                h.DepoAdi = c.AlanMetni(f, QStringLiteral("subeAdi"));
                h.DepoKodu = c.AlanMetni(id, QStringLiteral("subeKodu"));
                const QString tur = c.AlanMetni(f, QStringLiteral("faturaTuru"));
                h.FaturaTipi = FEdak ? tur : c.AlanMetni(id, QStringLiteral("kategoriKodu"));
                h.Tip = tur.trimmed() == QLatin1String("IADE") ? QStringLiteral("1") : QStringLiteral("0");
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
        try {
            throw;
        } catch (const Exception &e) {
            if (e.Message() == kFaturaAlimHatasi)
                throw;
        } catch (...) {
        }
        throw Exception(kFaturaAlimHatasiKullaniciTekSatir);
    }
    return {};
}

QString TEFaturaWsDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    const TDepoServisAyari s = wsServis(FAnahtar, FYol, FPort);
    const QString islem = FEdak ? QStringLiteral("geTfatura") : QStringLiteral("getEFaturaXmlsWithIds");
    const QByteArray zarf = TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, s.AdAlani, islem, [&](QXmlStreamWriter &w) {
        w.writeTextElement(FEdak ? QStringLiteral("cari") : QStringLiteral("uyeKodu"), KullaniciAdi);
        w.writeTextElement(QStringLiteral("password"), KullaniciSifresi);
        w.writeStartElement(FEdak ? QStringLiteral("faturalar") : QStringLiteral("ids"));
        for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
            if (FEdak) {
                w.writeTextElement(QStringLiteral("item"), f.FaturaNo);
                continue;
            }
            w.writeStartElement(QStringLiteral("item"));
            w.writeTextElement(QStringLiteral("faturaNo"), f.FaturaNo);
            w.writeTextElement(QStringLiteral("kategoriKodu"), f.FaturaTipi);
            w.writeTextElement(QStringLiteral("subeKodu"), f.DepoKodu);
            w.writeEndElement();
        }
        w.writeEndElement();
    });
    std::optional<TSoapCevabi> c;
    try {
        c = Gonder(s, TSoapSurumu::Soap11, QString(), zarf);
    } catch (...) {
        TasimaIseGecir();
        Tools::MessageDialog(QStringLiteral("E-fatura"), kDahaAzFatura);
        return {};
    }
    try {
        const TXmlDugum *cevap = c->Bul(islem + QStringLiteral("Return"));
        const QString hata = c->AlanMetni(cevap, QStringLiteral("errorString"));
        if (!hata.isEmpty() && hata != QLatin1String("Ok")) {
            Tools::MessageDialog(QStringLiteral("E-fatura"), hata);
            return {};
        }
        FaturaXmlDownloaded(c->AlanMetni(cevap, FEdak ? QStringLiteral("XMLSTRING") : QStringLiteral("xmlString")), QString());
    } catch (...) {
        TasimaIseGecir();
        throw Exception(kFaturaAlimHatasi);
    }
    return {};
}

TGuneyDownloader::TGuneyDownloader()
    : TEFaturaWsDownloader(QStringLiteral("EFaturaWs.Guney"), QStringLiteral("/efaturaws/services/EFaturaWs"), 80, false)
{
}

TGekSepetiDownloader::TGekSepetiDownloader()
    : TEFaturaWsDownloader(QStringLiteral("EFaturaWs.GekSepeti"), QStringLiteral("/giixfatws/services/EFaturaWs"), 80, false)
{
}

TEdakDownloader::TEdakDownloader()
    : TEFaturaWsDownloader(QStringLiteral("FaturaWS.Edak"), QStringLiteral("/EFATURA/services/FaturaWS"), 8090, true)
{
}

} // namespace kalmora::wholesaler
