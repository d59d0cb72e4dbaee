/*
 * Runs the drug-tracking operations against the remote service. Calistir does the work for all of
 * them: it loads the settings, splits the document's packs into requests, posts them and matches
 * the answers back to the packs by GTIN and serial. Login fetches a bearer token and stores it
 * through TItsOrtami, so Calistir has to reload the settings before it can use the new one. The
 * free functions decide per operation which address, packs and body go out and what a result code
 * means for a pack. Results already written stay when a later request fails.
 */
#include "tracking/ItsIslemleriService.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/JsonTools.h"
#include "common/ToolsDerinlik.h"
#include "common/ToolsItsErrors.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "tracking/TakipHttp.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

using TIslem = TItsIslemleriService::TIslem;

const QString KimlikYok = QStringLiteral("Kullanıcı adı veya şifre tanımlı değil");
const QString CevapYok = QStringLiteral("İTS bu ürün için cevap vermedi.");

// The operation's name in the texts of a reply without JSON.
QString IslemAdi(TIslem aIslem)
{
    switch (aIslem) {
    case TIslem::Dogrulama: return QStringLiteral("Ürün Doğrulama");
    case TIslem::Alis: return QStringLiteral("Alış");
    case TIslem::AlisIade: return QStringLiteral("Alış İade");
    case TIslem::Satis: return QStringLiteral("Satış");
    case TIslem::SatisIptal: return QStringLiteral("Satış İptal");
    case TIslem::DevirSatis: return QStringLiteral("Devir Satış");
    case TIslem::DevirIptal: return QStringLiteral("Devir Satış IPTAL");
    case TIslem::Deaktivasyon: return QStringLiteral("Deaktivasyon");
    case TIslem::DeaktivasyonIptal: return QStringLiteral("Deaktivasyon IPTAL");
    }
    // The switch names every enumerator, so only a value from outside the enumeration gets here.
    return {};
}

// The path of an operation below the base address. SatisIptal takes the SatisIade setting. A blank
// path makes Calistir stop before it logs in or sends anything.
QString Kaynak(TIslem aIslem, const TItsAyarlari &a)
{
    switch (aIslem) {
    case TIslem::Dogrulama: return a.Dogrulama;
    case TIslem::Alis: return a.Alis;
    case TIslem::AlisIade: return a.AlisIade;
    case TIslem::Satis: return a.Satis;
    case TIslem::SatisIptal: return a.SatisIade;
    case TIslem::DevirSatis: return a.Devir;
    case TIslem::DevirIptal: return a.DevirIptal;
    case TIslem::Deaktivasyon: return a.Deaktivasyon;
    case TIslem::DeaktivasyonIptal: return a.DeaktivasyonIptal;
    }
    return {};
}

// Gives an empty text for a code the table lacks; Govde then leaves the description member out of
// the body.
QString DeaktivasyonAciklamasi(const QString &aKod)
{
    static const QHash<QString, QString> aciklamalar{
        {QStringLiteral("10"), QStringLiteral("Sistemden Çıkarma Sebebiyle deaktivasyon")},
        {QStringLiteral("20"), QStringLiteral("Üretim Fireleri Sebebiyle deaktivasyon")},
        {QStringLiteral("30"), QStringLiteral("Geri Çekme Sebebiyle deaktivasyon")},
        {QStringLiteral("40"), QStringLiteral("Miat Sebebiyle deaktivasyon")},
        {QStringLiteral("50"), QStringLiteral("Revizyon Sebebiyle deaktivasyon")},
        {QStringLiteral("60"), QStringLiteral("Sarf Sebebiyle deaktivasyon")},
        {QStringLiteral("70"), QStringLiteral("Deaktivasyon")}};
    return aciklamalar.value(aKod);
}

// Which packs of a document an operation sends.
bool Uygun(TIslem aIslem, const TITSIslemleriDto &aDto, const TSeriNoItemDto &p)
{
    // A pack without barcode, serial or batch is held back in every operation. It is not in the
    // request, so it later gets neither an answer nor the no-answer text.
    if (p.Barkod.isEmpty() || p.SeriNo.isEmpty() || p.PartiNo.isEmpty())
        return false;
    switch (aIslem) {
    // A quick entry's exits are corrections in the pharmacy only.
    case TIslem::Alis: return aDto.StokFisTipi != sftHizliStokGirisi || p.IslemTipi == shrtGiris;
    // In a sftTakas document only the packs with shrtGiris go back; in another document type each
    // complete pack does.
    case TIslem::AlisIade: return aDto.StokFisTipi != sftTakas || p.IslemTipi == shrtGiris;
    case TIslem::DevirSatis:
    case TIslem::DevirIptal: return p.IslemTipi == shrtCikis;
    // Without UrunleriGonder no pack qualifies and the list stays empty, which BosGider then lets
    // through.
    case TIslem::SatisIptal: return aDto.UrunleriGonder;
    default: return true;
    }
}

// Sent also without packs: a verification, and a sale cancel of the whole
// document by its number.
bool BosGider(TIslem aIslem, const TITSIslemleriDto &aDto)
{
    return aIslem == TIslem::Dogrulama || (aIslem == TIslem::SatisIptal && !aDto.UrunleriGonder);
}

// One pack as JSON. The barcode goes through Gtin just as the reply index does, so the service's
// gtin finds its pack again. The expiry is written like 2027-03-31; an invalid date becomes an
// empty text.
QByteArray PaketJson(const TSeriNoItemDto &p)
{
    return Tools::TOrderedJson()
        .Add(QStringLiteral("gtin"), TItsIslemleriService::Gtin(p.Barkod))
        .Add(QStringLiteral("sn"), p.SeriNo)
        .Add(QStringLiteral("bn"), p.PartiNo)
        .Add(QStringLiteral("xd"), p.MiadTarihi.date().toString(Qt::ISODate))
        .Json();
}

QString Bugun() { return QDate::currentDate().toString(Qt::ISODate); }

// Builds the body: first the head members that differ by operation, then the pack list. Alis and
// DevirIptal have no head, so their body is productList alone.
QByteArray Govde(TIslem aIslem, const TITSIslemleriDto &aDto, const TItsAyarlari &a, const QString &aItsTip,
                 const QByteArray &aUrunler)
{
    const QString gln = a.GLN.trimmed(), eid = a.EID.trimmed(), islemNo = aDto.IslemNo.trimmed();
    Tools::TOrderedJson j;
    switch (aIslem) {
    case TIslem::Dogrulama:
        j.Add(QStringLiteral("dt"), QStringLiteral("V")).Add(QStringLiteral("fr"), gln);
        break;
    case TIslem::AlisIade:
    case TIslem::DevirSatis:
        j.Add(QStringLiteral("togln"), aDto.GlnNo);
        break;
    case TIslem::Satis:
    case TIslem::SatisIptal: {
        const bool satis = aIslem == TIslem::Satis;
        j.Add(QStringLiteral("dt"), satis ? QStringLiteral("S") : QStringLiteral("C"))
            .Add(QStringLiteral("fr"), gln)
            .Add(QStringLiteral("to"), aDto.GlnNo.trimmed());
        // The document member goes only with a document number. A sale puts the day and the
        // patient's number in it as well; a cancel sends just eid and rkn.
        if (!islemNo.isEmpty()) {
            Tools::TOrderedJson belge;
            if (satis)
                belge.Add(QStringLiteral("dd"), Bugun())
                    .Add(QStringLiteral("dn"), QString())
                    .Add(QStringLiteral("dr"), QString())
                    .Add(QStringLiteral("cp"), aDto.HastaTcKimlik.trimmed());
            belge.Add(QStringLiteral("eid"), eid).Add(QStringLiteral("rkn"), islemNo);
            j.AddRaw(QStringLiteral("document"), belge.Json());
        }
        break;
    }
    case TIslem::Deaktivasyon:
    case TIslem::DeaktivasyonIptal: {
        // The cancel repeats the deactivation's members, the reason code included, and differs
        // only in this letter.
        j.Add(QStringLiteral("dt"), aIslem == TIslem::Deaktivasyon ? QStringLiteral("D") : QStringLiteral("C"))
            .Add(QStringLiteral("frGln"), gln)
            .Add(QStringLiteral("ds"), aItsTip);
        const QString aciklama = DeaktivasyonAciklamasi(aItsTip);
        if (!aciklama.isEmpty())
            j.Add(QStringLiteral("description"), aciklama);
        j.AddRaw(QStringLiteral("document"),
                 Tools::TOrderedJson().Add(QStringLiteral("dd"), Bugun()).Add(QStringLiteral("dn"), QString()).Json());
        break;
    }
    case TIslem::Alis:
    case TIslem::DevirIptal:
        break;
    }
    // The list is finished JSON already, so it is added raw; as a text value it would arrive
    // quoted. It is "[]" for an operation that goes without packs.
    j.AddRaw(QStringLiteral("productList"), aUrunler);
    return j.Json();
}

// The pack's state after its answer; false: the code is an error.
bool SonucuUygula(TIslem aIslem, const TITSIslemleriDto &aDto, TSeriNoItemDto &p, int aKod)
{
    const auto tip = aDto.StokFisTipi;
    switch (aIslem) {
    case TIslem::Dogrulama:
        // No flag changes for a verification; Calistir writes its text without calling this
        // function.
        return true;
    case TIslem::Alis: {
        // For a purchase 10210 and 10303 count as success beside 0, so they add nothing to
        // ErrorCount.
        const bool basari = aKod == 0 || aKod == 10210 || aKod == 10303;
        const bool iadeGeriAlma = tip == sftAlisIadeFaturasi;
        // On a purchase return, Alis takes the return back, so the flag turns round: code 0 gives
        // true != true, which is false, the return being no longer notified. An error code gives
        // true, since the return still stands.
        p.ItsBildirim = basari != iadeGeriAlma;
        return basari;
    }
    case TIslem::AlisIade: {
        const bool basari = aKod == 0;
        const bool alisGeriAlma = tip == sftAlisFaturasi || tip == sftTakas;
        // The same turn for AlisIade on a purchase or exchange document: code 0 clears ItsBildirim
        // because the purchase was undone, and another code sets it.
        p.ItsBildirim = basari != alisGeriAlma;
        return basari;
    }
    case TIslem::Satis:
    case TIslem::DevirSatis:
        // 10204 is taken as a success too. On an error code the flag keeps the value it had before
        // the request.
        if (aKod == 0 || aKod == 10204) {
            p.ItsBildirim = true;
            return true;
        }
        return false;
    case TIslem::SatisIptal:
        if (aKod == 0) {
            // For a sftSatisIade document the cancel counts as its own notification, so success
            // sets the flag; for other types success clears it. An error clears it in both cases.
            p.ItsBildirim = tip == sftSatisIade;
            return true;
        }
        p.ItsBildirim = false;
        return false;
    case TIslem::Deaktivasyon:
    case TIslem::DevirIptal:
    case TIslem::DeaktivasyonIptal:
        if (aKod == 0) {
            // Of these three only Deaktivasyon sets the flag and the two cancels clear it. An
            // error leaves it as it was.
            p.ItsBildirim = aIslem == TIslem::Deaktivasyon;
            return true;
        }
        return false;
    }
    return false;
}

// The control character between the parts keeps pairs apart that would join to the same text, such
// as "12" with "3" and "1" with "23".
QString Anahtar(const QString &aGtin, const QString &aSeriNo) { return aGtin + QChar(0x1f) + aSeriNo; }

QString HataKodu(const QJsonObject &o)
{
    return QStringLiteral("Hata Kodu : %1 Açıklama : %2")
        .arg(Tools::JsonMemberText(o, QStringLiteral("fc")), Tools::JsonMemberText(o, QStringLiteral("fm")));
}

// All three members must be there before a reply is read as a service error, so a normal answer
// that carries just one of them still passes.
bool ServisHatasi(const QJsonObject &o)
{
    return o.contains(QLatin1String("fc")) && o.contains(QLatin1String("fm")) && o.contains(QLatin1String("status"));
}

} // namespace

// --- settings ------------------------------------------------------------------

namespace {

// Copies the parameters into a plain value, so the client holds no pointer to the record. A null
// record gives blank settings, which the credential checks then refuse.
TItsAyarlari ayarlar(const TEczaneParametreleri *p)
{
    TItsAyarlari a;
    if (!p)
        return a;
    a.UserName = p->UserName;
    a.Password = p->Password;
    a.GLN = p->GLN;
    a.EID = p->EID;
    a.ItsBaseUrl = p->ItsBaseUrl;
    a.ItsLoginUrl = p->ItsLoginUrl;
    a.ItsToken = p->ItsToken;
    a.Dogrulama = p->Dogrulama;
    a.Alis = p->Alis;
    a.AlisIade = p->AlisIade;
    a.Satis = p->Satis;
    a.SatisIade = p->SatisIade;
    a.Devir = p->Devir;
    a.DevirIptal = p->DevirIptal;
    a.Deaktivasyon = p->Deaktivasyon;
    a.DeaktivasyonIptal = p->DeaktivasyonIptal;
    return a;
}

} // namespace

TItsOrtami TItsOrtami::Program()
{
    TItsOrtami o;
    o.VarsayilanAdres = Tools::ReadProgramAyarIni(QStringLiteral("ItsVarsayilanAdres"));
    o.AyarlariYukle = [] { return ayarlar(TAppManager::GetInstance().EczaneParametreleriniYukle()); };
    // The record is loaded again before the change, so that saving puts back the stored values
    // with just the token replaced. The last call is the same load that AyarlariYukle uses.
    o.TokenKaydet = [](const QString &aToken) {
        TEczaneParametreleriService service;
        std::unique_ptr<TEczaneParametreleri> model = service.LoadParametre();
        model->ItsToken = aToken;
        service.SaveParametre(*model);
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    };
    return o;
}

TItsOrtami TItsOrtami::KendiBaglantisiyla()
{
    TItsOrtami o;
    o.VarsayilanAdres = Tools::ReadProgramAyarIni(QStringLiteral("ItsVarsayilanAdres"));
    // Made on the thread that first reads, and used there only.
    struct TBaglanti {
        // The order of the members matters: they are destroyed in reverse, so the service goes
        // before the manager it works on, and the manager before its connection.
        std::unique_ptr<TDataConnection> Baglanti;
        std::unique_ptr<kalmora::orm::ObjectManager> Manager;
        std::unique_ptr<TEczaneParametreleriService> Servis;
    };
    // Both functions below share this holder, and so do copies of the returned TItsOrtami; the
    // connection closes when the last of them is gone.
    auto b = std::make_shared<TBaglanti>();
    auto servis = [b]() -> TEczaneParametreleriService & {
        // Servis is filled last. If connecting or building the manager throws, it is still null
        // and the next call tries again from the start.
        if (!b->Servis) {
            b->Baglanti = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
            b->Manager = std::make_unique<kalmora::orm::ObjectManager>(b->Baglanti->Orm());
            b->Servis = std::make_unique<TEczaneParametreleriService>(*b->Manager);
        }
        return *b->Servis;
    };
    o.AyarlariYukle = [servis] {
        const std::unique_ptr<TEczaneParametreleri> p = servis().LoadParametre();
        return ayarlar(p.get());
    };
    o.TokenKaydet = [servis](const QString &aToken) {
        TEczaneParametreleriService &s = servis();
        std::unique_ptr<TEczaneParametreleri> model = s.LoadParametre();
        model->ItsToken = aToken;
        s.SaveParametre(*model);
    };
    return o;
}

// --- client --------------------------------------------------------------------

TItsIslemleriService::TItsIslemleriService(TItsOrtami aOrtam) : FOrtam(std::move(aOrtam)) {}

// Pads on the left: "1234567890123" becomes "01234567890123". Fourteen characters or more stay as
// they are apart from the outer spaces, and an empty barcode gives fourteen zeros.
QString TItsIslemleriService::Gtin(const QString &aBarkod)
{
    const QString b = aBarkod.trimmed();
    return b.size() < 14 ? b.rightJustified(14, QLatin1Char('0')) : b;
}

// Tells only whether both credentials are filled in; the service is not asked whether they are
// right.
bool TItsIslemleriService::ITSKontrol()
{
    const TItsAyarlari a = FOrtam.AyarlariYukle();
    return !a.UserName.isEmpty() && !a.Password.isEmpty();
}

// Keeps only the latest message, while ErrorCount goes on rising. Calistir also raises that count
// per pack, so it is a mix of failed requests and failed packs.
void TItsIslemleriService::Hata(TITSIslemleriDto &aDto, const QString &aMesaj)
{
    aDto.OperationFailed = true;
    aDto.ExceptionMsg = aMesaj;
    ++aDto.ErrorCount;
}

Takip::TCevap TItsIslemleriService::Gonder(const TItsAyarlari &a, const QString &aKaynak, const QByteArray &aGovde,
                                          bool aYetkili)
{
    Takip::TIstek istek;
    istek.Taban = a.ItsBaseUrl.trimmed().isEmpty() ? FOrtam.VarsayilanAdres : a.ItsBaseUrl;
    istek.Kaynak = aKaynak;
    istek.Basliklar = {{"Content-Type", "application/json;charset=UTF-8"}, {"Accept", "application/json"}, {"Accept-Charset", "UTF-8"}};
    // Login asks without this header, since it has no token yet.
    if (aYetkili)
        istek.Basliklar.append({"Authorization", "Bearer " + a.ItsToken.toLatin1()});
    istek.Govde = aGovde;
    istek.GuvenilenSertifikalar = FOrtam.GuvenilenSertifikalar;
    istek.ZamanAsimiMs = FOrtam.ZamanAsimiMs;
    return Takip::Post(istek, QStringLiteral("İTS"));
}

// Fetches and stores a token. The first check that fails records its reason and returns, leaving
// the stored token as it was. The new token is not handed back, so the caller tests
// OperationFailed and reloads the settings.
void TItsIslemleriService::Login(TITSIslemleriDto &aDto)
{
    const TItsAyarlari a = FOrtam.AyarlariYukle();
    if (a.UserName.isEmpty() || a.Password.isEmpty())
        return Hata(aDto, KimlikYok);
    const QString kaynak = a.ItsLoginUrl.trimmed().isEmpty() ? QStringLiteral("token/app/token") : a.ItsLoginUrl;
    const QByteArray govde = Tools::TOrderedJson()
                                 .Add(QStringLiteral("username"), a.UserName)
                                 .Add(QStringLiteral("password"), a.Password)
                                 .Json();
    const Takip::TCevap c = Gonder(a, kaynak, govde, false);
    if (!c.Hata.isEmpty())
        return Hata(aDto, c.Hata);
    if (c.Http.Status < 200 || c.Http.Status > 299)
        return Hata(aDto, QStringLiteral("İTS oturumu açılamadı (HTTP %1).").arg(c.Http.Status));
    // The nesting depth is checked before parsing. A body nested too deep is not parsed at all;
    // doc stays empty and the depth message is reported in place of the general one.
    const auto derin = Tools::JsonDerinlikHatasi(c.Http.Body, QStringLiteral("İTS cevabı"));
    const QJsonDocument doc = derin ? QJsonDocument() : QJsonDocument::fromJson(c.Http.Body);
    if (!doc.isObject())
        return Hata(aDto, derin.value_or(QStringLiteral("token servisinden dönen json geçerli değil not assigned")));
    const QJsonObject o = doc.object();
    if (o.contains(QLatin1String("error")))
        return Hata(aDto, Tools::JsonMemberText(o, QStringLiteral("error")) + QStringLiteral(" : ")
                              + Tools::JsonMemberText(o, QStringLiteral("error_description")));
    if (ServisHatasi(o))
        return Hata(aDto, HataKodu(o));
    const QString token = Tools::JsonMemberText(o, QStringLiteral("token"));
    // It goes into a header: a line break would add headers of its own.
    if (!Takip::TokenGecerli(token))
        return Hata(aDto, QStringLiteral("İTS oturum anahtarı (token) geçersiz geldi; kaydedilmedi."));
    // Storing can fail as well. The exception becomes an error of the document, so Calistir ends
    // instead of going on with the old token.
    try {
        FOrtam.TokenKaydet(token);
    } catch (const std::exception &e) {
        return Hata(aDto, QString::fromUtf8(e.what()));
    }
    // Clears a failure left from before, because Calistir reads this flag right after the call.
    // Failures of earlier requests are not lost by it: Calistir keeps them in hataVar.
    aDto.OperationFailed = false;
}

// These pass an empty aItsTip, which Govde reads for the two deactivation operations alone.
void TItsIslemleriService::UrunDogrulama(TITSIslemleriDto &aDto) { Calistir(TIslem::Dogrulama, aDto, {}); }
void TItsIslemleriService::Alis_ITSOnay(TITSIslemleriDto &aDto) { Calistir(TIslem::Alis, aDto, {}); }
void TItsIslemleriService::AlisIade_ITSOnay(TITSIslemleriDto &aDto) { Calistir(TIslem::AlisIade, aDto, {}); }
void TItsIslemleriService::Satis_ITSOnay(TITSIslemleriDto &aDto) { Calistir(TIslem::Satis, aDto, {}); }
void TItsIslemleriService::SatisIptal_ITSOnay(TITSIslemleriDto &aDto) { Calistir(TIslem::SatisIptal, aDto, {}); }
void TItsIslemleriService::DevirSatis_ITSOnay(TITSIslemleriDto &aDto) { Calistir(TIslem::DevirSatis, aDto, {}); }
void TItsIslemleriService::DevirIptal_ITSOnay(TITSIslemleriDto &aDto) { Calistir(TIslem::DevirIptal, aDto, {}); }
void TItsIslemleriService::Deaktivasyon_ITSOnay(TITSIslemleriDto &aDto, const QString &aItsTip)
{
    Calistir(TIslem::Deaktivasyon, aDto, aItsTip);
}
void TItsIslemleriService::DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &aDto, const QString &aItsTip)
{
    Calistir(TIslem::DeaktivasyonIptal, aDto, aItsTip);
}

// Sends the document part by part. A transport failure, a failed login or a result code that is no
// number ends the operation; a bad HTTP status, an unreadable body or a service error fails just
// its own part, and the next part still goes.
void TItsIslemleriService::Calistir(TIslem aIslem, TITSIslemleriDto &aDto, const QString &aItsTip)
{
    TItsAyarlari a = FOrtam.AyarlariYukle();
    auto &paketler = aDto.SeriItems;
    // Also stops a cancel by document number, which needs at least one pack in the document. For a
    // single-request sale it keeps parcaBoyu from being zero in the division below.
    if (paketler.empty())
        return;
    if (a.UserName.isEmpty() || a.Password.isEmpty())
        return Hata(aDto, KimlikYok);
    if (Kaynak(aIslem, a).trimmed().isEmpty() || (a.ItsBaseUrl.trimmed().isEmpty() && FOrtam.VarsayilanAdres.trimmed().isEmpty()))
        return Hata(aDto, QStringLiteral("%1 için İTS servis adresi tanımlı değil.").arg(IslemAdi(aIslem)));

    const qsizetype n = aIslem == TIslem::Deaktivasyon ? DeaktivasyonParcaBoyu : ParcaBoyu;
    // A prescription sale or its cancel is not split: 450 packs go in one request, where another
    // sale would go as 200, 200 and 50.
    const bool tekIstek = (aIslem == TIslem::Satis || aIslem == TIslem::SatisIptal) && aDto.StokFisTipi == sftReceteliSatis;
    const qsizetype parcaBoyu = tekIstek ? paketler.size() : n;
    // Rounds up: 450 packs give (450 + 199) / 200 = 3 parts, and 400 packs in a deactivation give
    // (400 + 399) / 400 = 1.
    const qsizetype parcaSayisi = (static_cast<qsizetype>(paketler.size()) + parcaBoyu - 1) / parcaBoyu;

    // Replies are matched on the GTIN and serial over the whole document.
    QHash<QString, std::vector<TSeriNoItemDto *>> dizin;
    dizin.reserve(static_cast<qsizetype>(paketler.size()));
    // Each key holds a list, since the same pack can stand in the document twice and both then
    // take the answer. The pointers hold because the document owns the packs and is not resized
    // here.
    for (auto &p : paketler)
        dizin[Anahtar(Gtin(p->Barkod), p->SeriNo)].push_back(p.get());

    // A stored token unfit for a header is no token: log in for a new one.
    bool girisYapildi = false;
    if (!Takip::TokenGecerli(a.ItsToken)) {
        // Uses up the one login of this run; a 401 that follows is reported and not tried again.
        girisYapildi = true;
        Login(aDto);
        if (aDto.OperationFailed)
            return;
        a = FOrtam.AyarlariYukle();
    }

    // The deactivations report each request handled (sent or skipped) and
    // stop between requests when the user asks; a window of their own when
    // the caller gave none.
    const bool deaktivasyon = aIslem == TIslem::Deaktivasyon || aIslem == TIslem::DeaktivasyonIptal;
    std::unique_ptr<IProgress> kendiIlerlemesi;
    IProgress *ilerleme = nullptr;
    if (deaktivasyon) {
        const QString metin = aIslem == TIslem::Deaktivasyon
                                  ? QStringLiteral("Deaktivasyon İşlemi Yapılıyor...%1 adet karekod %2 parça halinde gönderiliyor.")
                                        .arg(paketler.size())
                                        .arg(parcaSayisi)
                                  : QStringLiteral("Deaktivasyon İptal İşlemi Yapılıyor...");
        const QString baslik = QStringLiteral("İTS Bildirimi");
        ilerleme = FIlerleme;
        if (!ilerleme) {
            kendiIlerlemesi = Tools::Interaction().BeginProgress(baslik, metin, int(parcaSayisi), true);
            ilerleme = kendiIlerlemesi.get();
        }
        ilerleme->SetCaption(baslik, metin);
        ilerleme->SetMax(int(parcaSayisi));
    }
    struct TAdim {
        IProgress *Ilerleme;
        int Sira;
        // Working from the destructor counts the part on each way out of the loop body: the normal
        // end, continue and return.
        ~TAdim()
        {
            if (Ilerleme)
                Ilerleme->Update(Sira, QString());
        }
    };

    bool hataVar = false, gonderildi = false;
    for (qsizetype k = 0; k < parcaSayisi; ++k) {
        // Looked at only between requests, so one under way is finished first. With 1000 packs in
        // a deactivation and a stop before the second part, k is 1: packs 400 to 999 get the text
        // and ErrorCount rises by 600.
        if (ilerleme && ilerleme->Aborted()) {
            // Stopped: what was answered stays; the rest is told as not sent.
            for (qsizetype i = k * parcaBoyu; i < static_cast<qsizetype>(paketler.size()); ++i) {
                paketler[i]->Aciklama = DurdurulduMetni();
                ++aDto.ErrorCount;
            }
            break;
        }
        // Comes after the stop check, so a part that was stopped is not reported as handled.
        const TAdim adim{ilerleme, int(k + 1)};
        QByteArray urunler = "[";
        std::vector<TSeriNoItemDto *> gidenler;
        const qsizetype son = std::min<qsizetype>(static_cast<qsizetype>(paketler.size()), (k + 1) * parcaBoyu);
        for (qsizetype i = k * parcaBoyu; i < son; ++i)
            if (Uygun(aIslem, aDto, *paketler[i])) {
                if (urunler.size() > 1)
                    urunler += ',';
                urunler += PaketJson(*paketler[i]);
                gidenler.push_back(paketler[i].get());
            }
        urunler += ']';
        // Two characters are just "[]": no pack of this part qualifies, and the part is skipped
        // unless the operation may go empty.
        if (urunler.size() == 2 && !BosGider(aIslem, aDto))
            continue;
        const QByteArray govde = Govde(aIslem, aDto, a, aItsTip, urunler);

        Takip::TCevap c = Gonder(a, Kaynak(aIslem, a), govde, true);
        // An expired token: one new login, then this request again; the
        // accepted ones before it are not sent twice.
        if (c.Hata.isEmpty() && c.Http.Status == 401 && !girisYapildi) {
            // Set before the login, so that a 401 on the repeated request or in a later part falls
            // through to the status check below.
            girisYapildi = true;
            Login(aDto);
            if (aDto.OperationFailed)
                return;
            a = FOrtam.AyarlariYukle();
            c = Gonder(a, Kaynak(aIslem, a), govde, true);
        }
        gonderildi = true;
        if (!c.Hata.isEmpty()) {
            Hata(aDto, c.Hata);
            return; // a transport failure ends the operation
        }
        const int durum = c.Http.Status;
        if (durum < 200 || durum > 299) {
            // The packs of this part get no result and no text of their own. A caller sees them by
            // Cevaplandi, as PerakendeSatisBildir does when it gives them ExceptionMsg.
            hataVar = true;
            Hata(aDto, durum == 401 ? QStringLiteral("İTS oturumu kabul edilmedi (HTTP 401).")
                                    : QStringLiteral("İTS servisi hata döndü (HTTP %1).").arg(durum));
            continue;
        }
        const auto derin = Tools::JsonDerinlikHatasi(c.Http.Body, QStringLiteral("İTS cevabı"));
        const QJsonDocument doc = derin ? QJsonDocument() : QJsonDocument::fromJson(c.Http.Body);
        if (!doc.isObject()) {
            hataVar = true;
            Hata(aDto, derin.value_or(QStringLiteral("%1 ITS servisinden dönen json geçerli değil not assigned")
                                          .arg(IslemAdi(aIslem))));
            continue;
        }
        const QJsonObject o = doc.object();
        if (ServisHatasi(o)) {
            hataVar = true;
            Hata(aDto, HataKodu(o));
            continue;
        }
        // Every answer is read before any pack changes: a bad one marks none.
        struct TSatir {
            // Points into dizin, which is not changed after it was filled, so the pointer holds
            // until the rows are applied.
            std::vector<TSeriNoItemDto *> *Paketler;
            int Kod;
        };
        std::vector<TSatir> satirlar;
        const QJsonArray liste = o.value(QLatin1String("productList")).toArray();
        satirlar.reserve(static_cast<size_t>(liste.size()));
        QString gecersiz;
        for (const QJsonValue &v : liste) {
            const QJsonObject e = v.toObject();
            bool ok = false;
            const QString ucMetni = Tools::JsonMemberText(e, QStringLiteral("uc"));
            const int kod = ucMetni.toInt(&ok);
            if (!ok) {
                gecersiz = ucMetni.left(20); // shown in a message: never the answer's bulk
                break;
            }
            // Both sides of the key are padded alike, so a reply with the 13-digit form still
            // finds its pack. An answer for a pack outside the document is passed over.
            const auto it = dizin.find(Anahtar(Gtin(Tools::JsonMemberText(e, QStringLiteral("gtin"))),
                                               Tools::JsonMemberText(e, QStringLiteral("sn"))));
            if (it != dizin.end())
                satirlar.push_back({&it.value(), kod});
        }
        if (!gecersiz.isNull()) {
            // The return skips the assignment at the end of the method, so OperationFailed stays
            // true as Hata set it.
            Hata(aDto, QStringLiteral("%1: İTS cevabındaki sonuç kodu sayı değil (\"%2\").").arg(IslemAdi(aIslem), gecersiz));
            return;
        }
        // The id is looked for under both spellings.
        QString id = Tools::JsonMemberText(o, QStringLiteral("notificationid"));
        if (id.isEmpty())
            id = Tools::JsonMemberText(o, QStringLiteral("notificationId"));
        // Each answered part overwrites the id, so FCevapGeldi sees the id of the part it is
        // called for.
        aDto.ITSBildirimID = id;
        std::vector<TSeriNoItemDto *> cevaplananlar;
        for (const TSatir &s : satirlar)
            for (TSeriNoItemDto *p : *s.Paketler) {
                p->ResultCode = s.Kod;
                p->Cevaplandi = true;
                // A verification writes the text of whatever code came and touches neither
                // ItsBildirim nor ErrorCount.
                if (aIslem == TIslem::Dogrulama)
                    p->Aciklama = Tools::GetItsErrorCode(s.Kod);
                else if (SonucuUygula(aIslem, aDto, *p, s.Kod))
                    p->Aciklama.clear();
                else {
                    // A code the table lacks still reads as a failure, never as
                    // the empty text of a success.
                    p->Aciklama = Tools::GetItsErrorCode(s.Kod);
                    if (p->Aciklama.isEmpty())
                        p->Aciklama = QStringLiteral("İTS hata kodu: %1").arg(s.Kod);
                    ++aDto.ErrorCount;
                }
                cevaplananlar.push_back(p);
            }
        // Every pack sent comes back with its own result: one the answer
        // leaves out (an empty list, say) is not taken for a success.
        const QSet<TSeriNoItemDto *> cevapli(cevaplananlar.begin(), cevaplananlar.end());
        // Looks just at the packs put in this request; those held back by Uygun are not counted as
        // unanswered.
        for (TSeriNoItemDto *p : gidenler)
            if (!cevapli.contains(p)) {
                p->Aciklama = CevapYok;
                ++aDto.ErrorCount;
            }
        // Called once per answered part and before the next request goes, so the receiver has
        // these results even if a later part fails.
        if (FCevapGeldi && !cevaplananlar.empty())
            FCevapGeldi(aDto, cevaplananlar);
    }
    // If no request went out, OperationFailed keeps its value. Otherwise one failed part is
    // enough: HTTP 500 on the first of three parts gives true even when the other two succeed.
    if (gonderildi)
        aDto.OperationFailed = hataVar;
}
