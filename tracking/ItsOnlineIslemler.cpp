/*
 * Reads product, pack and transfer lists from the tracking portal by scripts meant for its web
 * page, and turns chosen packs into a deactivation request or an exit to wastage. TPortalOkumasi
 * keeps a queue of scripts with their readers: SiradakiBetik gives the next script, and its result
 * goes to Cevapla, whose reader may queue more. The list methods of TItsPortalOkuyucu return empty
 * lists at once that fill as the answers come, so a list is whole only when the queue has run
 * empty. ZayiataAktar needs no portal: it writes cards, document and movements to the database in
 * one transaction.
 */
#include "tracking/ItsOnlineIslemler.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/JsonTools.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsJavaScript.h"
#include "common/ToolsSettings.h"
#include "data/Stok.h"
#include "data/StokUrunGrubu.h"
#include "data/Zayiat.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/BorcIlacService.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "stock/StokTabloAktarim.h"
#include "stock/ZayiatService.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

namespace ItsOnlineIslemler {

namespace {

constexpr int kIlkSayfa = 10000;

// A parameter's value in the query, as the page's request library writes it.
QString sorguDegeri(const QVariant &aDeger)
{
    const bool sayi = aDeger.typeId() == QMetaType::Int || aDeger.typeId() == QMetaType::LongLong;
    const QString metin = sayi ? QString::number(aDeger.toLongLong()) : aDeger.toString();
    return QString::fromLatin1(QUrl::toPercentEncoding(metin));
}

// Keeps the order and repeats a name given twice. An empty value still sends its name, as in
// "gtin=&sEcho=2".
QString sorgu(const QList<TParametre> &aParametreler)
{
    QStringList parcalar;
    for (const TParametre &p : aParametreler)
        parcalar << QString::fromLatin1(QUrl::toPercentEncoding(p.Ad)) + u'=' + sorguDegeri(p.Deger);
    return parcalar.join(u'&');
}

// A cell of a row as text: strings as they are, numbers without a fraction
// as whole numbers, null as empty.
QString hucre(const QJsonArray &aSatir, int aSutun)
{
    // A column past the end of the row reads as undefined and so gives an empty text too; sayi and
    // tarih then refuse it where a value is needed.
    const QJsonValue v = aSatir.at(aSutun);
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // 5.0 becomes "5", which sayi can read; 2.5 keeps its fraction, and sayi refuses it.
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Accepts whole numbers from zero up within the range of int. An empty text, "2.5" or "-1" throws,
// so a damaged count ends the read instead of passing as zero.
int sayi(const QString &aMetin)
{
    bool ok = false;
    const int n = aMetin.trimmed().toInt(&ok);
    if (!ok || n < 0)
        throw Exception(QStringLiteral("İTS portalının cevabındaki sayı okunamadı: \"%1\"").arg(aMetin));
    return n;
}

// A count of the answer, a number or a text of one.
int sayiDegeri(const QJsonValue &aDeger)
{
    // 150.0 is written as "150" and accepted. A missing member is no number and its text is empty,
    // so sayi throws for it as well.
    if (aDeger.isDouble()) {
        const double d = aDeger.toDouble();
        return sayi(d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d));
    }
    return sayi(aDeger.toString());
}

// The text must fit aBicim exactly. The portal's lists do not share one form (dashes in one, dots
// in others), so each reader passes its own.
QDate tarih(const QString &aMetin, const QString &aBicim)
{
    const QDate d = QDate::fromString(aMetin.trimmed(), aBicim);
    if (!d.isValid())
        throw Exception(QStringLiteral("İTS portalının cevabındaki tarih okunamadı: \"%1\"").arg(aMetin));
    return d;
}

// The transfers are read with midnight as their time, so a day goes back to the portal like
// "05.03.2026 00:00:00".
QString transferTarihi(const QDateTime &aTarih)
{
    return aTarih.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Reads a whole list: a first call of 10 000, then the rest from the rows
// read; aSonra once it is whole. aOku(start, length, list, then) asks for one part.
template <class TListe, class TOku>
void sayfali(TOku aOku, std::shared_ptr<TListe> aListe, std::function<void()> aSonra)
{
    aOku(0, kIlkSayfa, aListe, [aOku, aListe, aSonra] {
        // With 12 500 records the first call brings 10 000; the second starts at 10 000 and asks
        // for 12 500, more than the 2 500 left. The part's reader must have set TotalRecords and
        // added its rows before this runs. What the second call brings is not compared with the
        // total again.
        const int okunan = int(aListe->Items.size());
        if (okunan != aListe->TotalRecords && aListe->TotalRecords > okunan)
            aOku(okunan, aListe->TotalRecords, aListe, aSonra);
        else if (aSonra)
            aSonra();
    });
}

const QString kBulunamadi = QStringLiteral("Ürün bulunamadı.");

} // namespace

// Decides whether the credentials may be filled in on a page: it must be the login page on the
// scheme, host and port of the portal setting. A single difference gives false.
bool GirisBilgileriDoldurulurMu(const QUrl &aAdres, const QString &aPortalAdresi)
{
    // The setting has to be a full https address; a bare host name has no scheme and gives false.
    const QUrl portal(aPortalAdresi.trimmed(), QUrl::StrictMode);
    if (!portal.isValid() || portal.host().isEmpty() || portal.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return false;
    if (!aAdres.isValid() || aAdres.scheme() != QLatin1String("https") || !aAdres.userInfo().isEmpty())
        return false;
    // A missing port counts as 443, so the address with ":443" and the one without it are the same
    // place.
    if (aAdres.host().compare(portal.host(), Qt::CaseInsensitive) != 0 || aAdres.port(443) != portal.port(443))
        return false;
    return aAdres.toString().contains(kGirisSayfasi);
}

// Builds the script that fills in the two login fields. It tests scheme, host and login page again
// when it runs, since the page can have changed after GirisBilgileriDoldurulurMu looked at it. Its
// value is true only when both fields were found and filled; it does not submit the form.
QString GirisDoldurmaBetigi(const QString &aPortalAdresi, const QString &aKullanici, const QString &aSifre)
{
    const QUrl portal(aPortalAdresi.trimmed(), QUrl::StrictMode);
    // The text "false" is itself a script, with the same value as a page that does not fit.
    if (!portal.isValid() || portal.host().isEmpty())
        return QStringLiteral("false");
    const int port = portal.port(443);
    // The browser's location.host carries the port only when it is not the default one, so 443 is
    // left out here and 8443, say, is kept.
    const QString host = portal.host().toLower() + (port == 443 ? QString() : u':' + QString::number(port));
    // The arg call with four texts replaces all places in one pass, so a password that contains
    // "%1" goes in unchanged. Each value passes through JsStringContent because it stands inside a
    // quoted script string.
    return QStringLiteral(
               "(function () {\n"
               "  if (location.protocol !== 'https:' || location.host.toLowerCase() !== '%1'\n"
               "      || location.href.indexOf('%2') < 0)\n"
               "    return false;\n"
               "  var k = document.getElementsByName('_username')[0], s = document.getElementsByName('_password')[0];\n"
               "  if (!k || !s)\n"
               "    return false;\n"
               "  k.value = '%3';\n"
               "  s.value = '%4';\n"
               "  return true;\n"
               "})()")
        .arg(Tools::JsStringContent(host), Tools::JsStringContent(kGirisSayfasi), Tools::JsStringContent(aKullanici), Tools::JsStringContent(aSifre));
}

// Builds a script whose own value is the answer. The request is synchronous for that reason: the
// script ends only when the reply is there. aYol has no host, so the request goes to the site of
// the open page. Status and body come back in a small JSON envelope, with durum 0 when the request
// could not be made.
QString IstekBetigi(const QString &aYol, const QList<TParametre> &aParametreler)
{
    const QString adres = aYol + u'?' + sorgu(aParametreler);
    return QStringLiteral(
               "(function () {\n"
               "  var x = new XMLHttpRequest();\n"
               "  try {\n"
               "    x.open('GET', '%1', false);\n"
               "    x.setRequestHeader('Accept', 'application/json, text/javascript, */*; q=0.01');\n"
               "    x.setRequestHeader('X-Requested-With', 'XMLHttpRequest');\n"
               "    x.send(null);\n"
               "  } catch (e) {\n"
               "    return JSON.stringify({ durum: 0, metin: '' });\n"
               "  }\n"
               "  return JSON.stringify({ durum: x.status, metin: x.responseText });\n"
               "})()")
        .arg(Tools::JsStringContent(adres));
}

// Unpacks two layers: the envelope written by IstekBetigi, then the table the portal sent as its
// body. Whatever does not fit throws, with a text for the user.
TTabloCevabi CevabiOku(const QString &aBetikCevabi)
{
    const QJsonDocument zarf = Tools::JsonOku(aBetikCevabi.toUtf8(), QStringLiteral("İTS portalının cevabı"));
    if (!zarf.isObject())
        throw Exception(QStringLiteral("İTS portalından cevap alınamadı. Bağlantınızı kontrol edip tekrar deneyiniz."));
    // A missing or non-numeric durum reads as 0 and so counts as no answer.
    const int durum = zarf.object().value(QLatin1String("durum")).toInt();
    if (durum == 0)
        throw Exception(QStringLiteral("İTS portalından cevap alınamadı. Bağlantınızı kontrol edip tekrar deneyiniz."));
    if (durum < 200 || durum > 299)
        throw Exception(QStringLiteral("İTS portalı isteği kabul etmedi (HTTP %1). Portala yeniden giriş yapıp tekrar "
                                       "deneyiniz.")
                            .arg(durum));
    const QString govde = zarf.object().value(QLatin1String("metin")).toString().trimmed();
    TTabloCevabi cevap;
    // An empty or null body is a table without rows, not an error.
    if (govde.isEmpty() || govde == QLatin1String("null"))
        return cevap;
    const QJsonDocument belge = Tools::JsonOku(govde.toUtf8(), QStringLiteral("İTS portalının cevabı"));
    const QJsonObject o = belge.object();
    if (!belge.isObject() || !o.value(QLatin1String("aaData")).isArray())
        throw Exception(QStringLiteral("İTS portalının cevabı okunamadı. Portala yeniden giriş yapıp tekrar deneyiniz."));
    // Both counts must be there: sayiDegeri throws for a missing one.
    cevap.TotalRecords = sayiDegeri(o.value(QLatin1String("iTotalRecords")));
    cevap.TotalDisplayRecords = sayiDegeri(o.value(QLatin1String("iTotalDisplayRecords")));
    for (const QJsonValue &satir : o.value(QLatin1String("aaData")).toArray()) {
        // The readers take cells by position, so a row that is not an array cannot be used, and
        // one such row refuses the whole answer.
        if (!satir.isArray())
            throw Exception(QStringLiteral("İTS portalının cevabı okunamadı. Portala yeniden giriş yapıp tekrar deneyiniz."));
        cevap.Satirlar << satir.toArray();
    }
    return cevap;
}

// --- the read ----------------------------------------------------------------------------

void TPortalOkumasi::Iste(const QString &aBetik, TOkuyucu aOkuyucu)
{
    // A request made from inside a reader goes to the side list that Cevapla set up; one made from
    // outside goes to the end of the queue.
    TIstek istek{aBetik, std::move(aOkuyucu)};
    if (FEklenen)
        FEklenen->push_back(std::move(istek));
    else
        FIstekler.push_back(std::move(istek));
}

// The script stays at the front until Cevapla takes it, so asking twice gives the same one. An
// empty text means the read is finished.
QString TPortalOkumasi::SiradakiBetik() const
{
    return FIstekler.empty() ? QString() : FIstekler.front().Betik;
}

// Hands the answer to the reader of the front request. The caller must give the answers in the
// order of the scripts, one per script, since nothing in the answer tells which request it belongs
// to.
void TPortalOkumasi::Cevapla(const QString &aCevap)
{
    if (FIstekler.empty())
        return;
    // Taken out of the queue before the reader runs, because the reader can itself add requests.
    TIstek istek = std::move(FIstekler.front());
    FIstekler.pop_front();
    std::vector<TIstek> eklenen;
    FEklenen = &eklenen;
    try {
        if (istek.Okuyucu)
            istek.Okuyucu(aCevap);
    } catch (...) {
        // FEklenen points to a local list and must not outlive this call. The waiting requests are
        // dropped too, since they would go on filling lists that now have a gap.
        FEklenen = nullptr;
        FIstekler.clear();
        throw;
    }
    FEklenen = nullptr;
    // New requests go to the front in their own order: with B waiting, an answer that adds A1 and
    // A2 leaves A1, A2, B. A list is thus read to its end before the next one begins.
    FIstekler.insert(FIstekler.begin(), std::make_move_iterator(eklenen.begin()), std::make_move_iterator(eklenen.end()));
}

// --- readers ---------------------------------------------------------------------------

TItsPortalOkuyucu::TItsPortalOkuyucu(TPortalOkumasi &aOkuma) : FOkuma(&aOkuma) {}

QString TItsPortalOkuyucu::GirisDenetimBetigi()
{
    return QStringLiteral("CheckLogin();");
}

// Spaces and letter case do not matter; another answer, an empty one included, means not logged
// in.
bool TItsPortalOkuyucu::GirisYapildi(const QString &aCevap)
{
    return aCevap.trimmed().toLower() == QLatin1String("true");
}

// Puts CevabiOku between the raw answer and aOku, so that a reader sees only checked tables. aOku
// runs later, out of Cevapla, and must therefore hold what it uses by value or by shared pointer.
// What it throws ends the whole read.
void TItsPortalOkuyucu::Iste(const QString &aYol, const QList<TParametre> &aParametreler,
                             std::function<void(const TTabloCevabi &)> aOku) const
{
    FOkuma->Iste(IstekBetigi(aYol, aParametreler),
                 [aOku = std::move(aOku)](const QString &aCevap) { aOku(CevabiOku(aCevap)); });
}

// Adds the rows to aList instead of replacing them, which lets sayfali read one list in two calls.
// aSonra comes last, after counts and rows, because sayfali compares the two there.
void TItsPortalOkuyucu::GetMiadiDolacakStokList(int aStart, int aLength,
                                                std::shared_ptr<TItsOnlineIslemlerStokListDto> aList,
                                                std::function<void()> aSonra) const
{
    Iste(QStringLiteral("/ExpiredProduct/GetExpiredDrugList"),
         {{QStringLiteral("gtin"), QString()},
          {QStringLiteral("sEcho"), 2},
          {QStringLiteral("iColumns"), 4},
          {QStringLiteral("iDisplayStart"), aStart},
          {QStringLiteral("iDisplayLength"), aLength}},
         [aList, aSonra](const TTabloCevabi &c) {
             aList->TotalRecords = c.TotalRecords;
             aList->TotalDisplayRecords = c.TotalDisplayRecords;
             for (const QJsonArray &r : c.Satirlar)
                 aList->Items.push_back({hucre(r, 1), hucre(r, 0), sayi(hucre(r, 2))});
             if (aSonra)
                 aSonra();
         });
}

// Reads the packs of one product into a new list and hands it over to aSonuc in one go. The rows
// carry no product name, so UrunAdi stays empty for urunPaketleri to fill in. The dates have
// dashes here.
void TItsPortalOkuyucu::GetMiadiDolacakSeriList(
    const QString &aGtin, int aStart, int aLength,
    std::function<void(std::unique_ptr<TItsOnlineIslemlerSeriListDto>)> aSonuc) const
{
    Iste(QStringLiteral("/ExpiredProduct/GetExpiredProductList"),
         {{QStringLiteral("gtin"), aGtin},
          {QStringLiteral("sEcho"), 2},
          {QStringLiteral("iColumns"), 4},
          {QStringLiteral("iDisplayStart"), aStart},
          {QStringLiteral("iDisplayLength"), aLength}},
         [aSonuc](const TTabloCevabi &c) {
             auto liste = std::make_unique<TItsOnlineIslemlerSeriListDto>();
             liste->TotalRecords = c.TotalRecords;
             liste->TotalDisplayRecords = c.TotalDisplayRecords;
             for (const QJsonArray &r : c.Satirlar)
                 liste->Items.push_back({QString(), hucre(r, 0), hucre(r, 1), hucre(r, 2),
                                         tarih(hucre(r, 3), QStringLiteral("dd-MM-yyyy"))});
             if (aSonuc)
                 aSonuc(std::move(liste));
         });
}

void TItsPortalOkuyucu::GetAradaKalanUrunBilgisiList(
    int aStart, int aLength, std::shared_ptr<TItsOnlineIslemlerAradaKalanUrunBilgisiListDto> aList,
    std::function<void()> aSonra) const
{
    Iste(QStringLiteral("/Product/GetProductInBetween"),
         {{QStringLiteral("gtin"), QString()},
          {QStringLiteral("sEcho"), 2},
          {QStringLiteral("iColumns"), 9},
          {QStringLiteral("iDisplayStart"), aStart},
          {QStringLiteral("iDisplayLength"), aLength},
          {QStringLiteral("startDate"), QString()},
          {QStringLiteral("endDate"), QString()},
          {QStringLiteral("stakeholderType"), QString()},
          {QStringLiteral("stakeholderGln"), QString()}},
         [aList, aSonra](const TTabloCevabi &c) {
             aList->TotalRecords = c.TotalRecords;
             aList->TotalDisplayRecords = c.TotalDisplayRecords;
             for (const QJsonArray &r : c.Satirlar) {
                 TItsOnlineIslemlerAradaKalanUrunBilgisiDto d;
                 // The portal gives just the day; midnight completes it. GetAradaKalanStokListesi
                 // sends this value back to name the transfer, so it must stay as read.
                 d.TransferTarihi = QDateTime(tarih(hucre(r, 0), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
                 d.GondericiGln = hucre(r, 1);
                 d.GondericiAdi = hucre(r, 2);
                 d.GondericiTip = hucre(r, 3);
                 d.AliciGln = hucre(r, 4);
                 d.AliciAdi = hucre(r, 5);
                 d.AliciTip = hucre(r, 6);
                 d.UrunSayisi = sayi(hucre(r, 7));
                 aList->Items.push_back(d);
             }
             if (aSonra)
                 aSonra();
         });
}

// Reads the products of one transfer, which is named by its two GLNs and its date. The rows do not
// bring these three, so each item gets them from the arguments and can be traced to its transfer
// afterwards.
void TItsPortalOkuyucu::GetAradaKalanStokListesi(int aStart, int aLength, const QString &aPreviousGln,
                                                 const QString &aLastGln, const QDateTime &aTransferDate,
                                                 std::shared_ptr<TItsOnlineIslemlerAradaKalanStokListDto> aList,
                                                 std::function<void()> aSonra) const
{
    Iste(QStringLiteral("/Product/GetInBetweenProductDrugsList"),
         {{QStringLiteral("iColumns"), 4},
          {QStringLiteral("iDisplayStart"), aStart},
          {QStringLiteral("iDisplayLength"), aLength},
          {QStringLiteral("previousGln"), aPreviousGln},
          {QStringLiteral("lastGln"), aLastGln},
          {QStringLiteral("transferDate"), transferTarihi(aTransferDate)}},
         [aList, aSonra, aPreviousGln, aLastGln, aTransferDate](const TTabloCevabi &c) {
             aList->TotalRecords = c.TotalRecords;
             aList->TotalDisplayRecords = c.TotalDisplayRecords;
             for (const QJsonArray &r : c.Satirlar)
                 aList->Items.push_back(
                     {hucre(r, 1), hucre(r, 0), sayi(hucre(r, 2)), aPreviousGln, aLastGln, aTransferDate});
             if (aSonra)
                 aSonra();
         });
}

// Asks for the rows in ascending order of the first column, so that both calls of sayfali cut
// their part from one order. The dates have dots here, unlike those of GetMiadiDolacakSeriList.
void TItsPortalOkuyucu::GetSTKsiYaklasanSeriList(int aStart, int aLength,
                                                 std::shared_ptr<TItsOnlineIslemlerSeriListDto> aList,
                                                 std::function<void()> aSonra) const
{
    Iste(QStringLiteral("/Report/GetExpiredInYearReport"),
         {{QStringLiteral("sEcho"), 1},
          {QStringLiteral("iColumns"), 4},
          {QStringLiteral("iDisplayStart"), aStart},
          {QStringLiteral("iDisplayLength"), aLength},
          {QStringLiteral("mDataProp_0"), 0},
          {QStringLiteral("mDataProp_1"), 1},
          {QStringLiteral("mDataProp_2"), 2},
          {QStringLiteral("mDataProp_3"), 3},
          {QStringLiteral("bSortable_0"), QStringLiteral("true")},
          {QStringLiteral("bSortable_1"), QStringLiteral("false")},
          {QStringLiteral("bSortable_2"), QStringLiteral("true")},
          {QStringLiteral("bSortable_3"), QStringLiteral("true")},
          {QStringLiteral("iSortCol_0"), 0},
          {QStringLiteral("sSortDir_0"), QStringLiteral("asc")},
          {QStringLiteral("iSortingCols"), 1},
          {QStringLiteral("iDisplayLength"), aLength}},
         [aList, aSonra](const TTabloCevabi &c) {
             aList->TotalRecords = c.TotalRecords;
             aList->TotalDisplayRecords = c.TotalDisplayRecords;
             for (const QJsonArray &r : c.Satirlar)
                 aList->Items.push_back({QString(), hucre(r, 0), hucre(r, 1), hucre(r, 2),
                                         tarih(hucre(r, 3), QStringLiteral("dd.MM.yyyy"))});
             if (aSonra)
                 aSonra();
         });
}

std::shared_ptr<TItsOnlineIslemlerStokListDto> TItsPortalOkuyucu::MiadiDolanUrunler() const
{
    auto liste = std::make_shared<TItsOnlineIslemlerStokListDto>();
    // The lambdas hold a copy of the reader, since this one may be gone when the answers come. The
    // copy queues into the same TPortalOkumasi.
    const TItsPortalOkuyucu okuyucu = *this;
    sayfali([okuyucu](int s, int l, auto d, auto sonra) { okuyucu.GetMiadiDolacakStokList(s, l, d, sonra); }, liste, {});
    return liste;
}

std::shared_ptr<TItsOnlineIslemlerAradaKalanUrunBilgisiListDto> TItsPortalOkuyucu::AradaKalanTransferler() const
{
    auto liste = std::make_shared<TItsOnlineIslemlerAradaKalanUrunBilgisiListDto>();
    const TItsPortalOkuyucu okuyucu = *this;
    sayfali([okuyucu](int s, int l, auto d, auto sonra) { okuyucu.GetAradaKalanUrunBilgisiList(s, l, d, sonra); },
            liste, {});
    return liste;
}

std::shared_ptr<TItsOnlineIslemlerSeriListDto> TItsPortalOkuyucu::SKTsiYaklasanPaketler() const
{
    auto liste = std::make_shared<TItsOnlineIslemlerSeriListDto>();
    const TItsPortalOkuyucu okuyucu = *this;
    // No step follows the whole list here, so aSonra is empty; sayfali and the reader both test it
    // before the call.
    sayfali([okuyucu](int s, int l, auto d, auto sonra) { okuyucu.GetSTKsiYaklasanSeriList(s, l, d, sonra); }, liste,
            {});
    return liste;
}

namespace {

// The packs of the products from aSira on, one product's request at a time.
void urunPaketleri(const TItsPortalOkuyucu &aOkuyucu, std::shared_ptr<const TItsOnlineIslemlerStokListDto> aUrunler,
                   size_t aSira, std::shared_ptr<std::vector<TItsOnlineIslemlerSeriDto>> aPaketler, IProgress *aIlerleme)
{
    // Past the last product nothing more is queued, and that ends the chain; an empty product list
    // ends it at once.
    if (aSira >= aUrunler->Items.size())
        return;
    const TItsOnlineIslemlerStokDto &u = aUrunler->Items[aSira];
    // The progress window is used from later answers as well, so it has to live until the queue is
    // empty.
    if (aIlerleme)
        aIlerleme->Update(int(aSira), u.UrunAdi);
    // Asks for as many packs as the product list counted, from the first on, so one request per
    // product is enough.
    aOkuyucu.GetMiadiDolacakSeriList(
        u.Barkod, 0, u.Adet,
        [aOkuyucu, aUrunler, aSira, aPaketler, aIlerleme](std::unique_ptr<TItsOnlineIslemlerSeriListDto> aListe) {
            for (TItsOnlineIslemlerSeriDto p : aListe->Items) {
                p.UrunAdi = aUrunler->Items[aSira].UrunAdi;
                aPaketler->push_back(std::move(p));
            }
            // This only queues the next request; its answer comes in a later Cevapla call. The
            // calls therefore do not nest, however many products there are.
            urunPaketleri(aOkuyucu, aUrunler, aSira + 1, aPaketler, aIlerleme);
        });
}

// The products of the transfers from aSira on, one transfer's request at a time.
void transferUrunleri(const TItsPortalOkuyucu &aOkuyucu,
                      std::shared_ptr<const TItsOnlineIslemlerAradaKalanUrunBilgisiListDto> aTransferler, size_t aSira,
                      std::shared_ptr<std::vector<TItsOnlineIslemlerAradaKalanStokDto>> aUrunler, IProgress *aIlerleme)
{
    if (aSira >= aTransferler->Items.size())
        return;
    const TItsOnlineIslemlerAradaKalanUrunBilgisiDto &t = aTransferler->Items[aSira];
    if (aIlerleme)
        aIlerleme->Update(int(aSira) + 1, t.GondericiAdi);
    // A list of its own for each transfer, so its items can be moved out below without touching
    // those of another.
    auto liste = std::make_shared<TItsOnlineIslemlerAradaKalanStokListDto>();
    aOkuyucu.GetAradaKalanStokListesi(0, kIlkSayfa, t.GondericiGln, t.AliciGln, t.TransferTarihi, liste,
                                      [aOkuyucu, aTransferler, aSira, aUrunler, aIlerleme, liste] {
                                          for (auto &u : liste->Items)
                                              aUrunler->push_back(std::move(u));
                                          transferUrunleri(aOkuyucu, aTransferler, aSira + 1, aUrunler, aIlerleme);
                                      });
}

} // namespace

// Works in two stages: the whole product list first, then the packs product by product. The
// returned vector grows with each answer and holds a part of the packs if the read is broken off.
std::shared_ptr<std::vector<TItsOnlineIslemlerSeriDto>> TItsPortalOkuyucu::MiadiDolanPaketler(IProgress *aIlerleme) const
{
    auto urunler = std::make_shared<TItsOnlineIslemlerStokListDto>();
    auto paketler = std::make_shared<std::vector<TItsOnlineIslemlerSeriDto>>();
    const TItsPortalOkuyucu okuyucu = *this;
    sayfali([okuyucu](int s, int l, auto d, auto sonra) { okuyucu.GetMiadiDolacakStokList(s, l, d, sonra); }, urunler,
            [okuyucu, urunler, paketler, aIlerleme] {
                // The number of steps is known only now that all products are read.
                if (aIlerleme)
                    aIlerleme->SetMax(int(urunler->Items.size()));
                urunPaketleri(okuyucu, urunler, 0, paketler, aIlerleme);
            });
    return paketler;
}

std::shared_ptr<std::vector<TItsOnlineIslemlerAradaKalanStokDto>>
TItsPortalOkuyucu::AradaKalanUrunler(IProgress *aIlerleme) const
{
    auto transferler = std::make_shared<TItsOnlineIslemlerAradaKalanUrunBilgisiListDto>();
    auto urunler = std::make_shared<std::vector<TItsOnlineIslemlerAradaKalanStokDto>>();
    const TItsPortalOkuyucu okuyucu = *this;
    // The products are asked for only after the last transfer is read; from then on each answer
    // queues the next transfer.
    sayfali([okuyucu](int s, int l, auto d, auto sonra) { okuyucu.GetAradaKalanUrunBilgisiList(s, l, d, sonra); },
            transferler, [okuyucu, transferler, urunler, aIlerleme] {
                if (aIlerleme)
                    aIlerleme->SetMax(int(transferler->Items.size()));
                transferUrunleri(okuyucu, transferler, 0, urunler, aIlerleme);
            });
    return urunler;
}

// Gives a script that moves the page itself to the export address. It brings back no table, so it
// does not belong in the queue of Iste. The empty parameters are sent by name all the same.
QString TItsPortalOkuyucu::ExportInBetweenProductUnitToExcel(const QString &aPreviousGln, const QString &aLastGln,
                                                             const QDateTime &aTransferDate, const QString &aGtin)
{
    const QString adres = QStringLiteral("/Product/ExportInBetweenProductUnitToExcel?")
                          + sorgu({{QStringLiteral("previousGln"), aPreviousGln},
                                   {QStringLiteral("lastGln"), aLastGln},
                                   {QStringLiteral("type"), QString()},
                                   {QStringLiteral("gtin"), aGtin},
                                   {QStringLiteral("transferDate"), transferTarihi(aTransferDate)},
                                   {QStringLiteral("startDate"), QString()},
                                   {QStringLiteral("endDate"), QString()}});
    return QStringLiteral("window.location.href = '%1';").arg(Tools::JsStringContent(adres));
}

// --- packs ---------------------------------------------------------------------------------

QString Barkod(const QString &aGtin)
{
    // Takes off one zero at most: "01234567890123" becomes "1234567890123", while "11234567890123"
    // stays. A short barcode padded to fourteen keeps its other zeros.
    const QString g = aGtin.trimmed();
    // Only the 14-digit GTIN carries the zero: a barcode given already stays.
    return g.size() == 14 && g.startsWith(u'0') ? g.mid(1) : g;
}

QString Karekod(const TItsOnlineIslemlerSeriDto &aPaket)
{
    // A pack without a valid expiry date gets an empty text in that place.
    return Tools::KarekodOlustur(Barkod(aPaket.Barkod), aPaket.SeriNo, aPaket.PartiNo,
                                 aPaket.SKT.isValid() ? Tools::DateToStrKarekodFormat(aPaket.SKT) : QString(),
                                 QString());
}

namespace {

// The lowest product id carrying each barcode, in one statement.
QHash<QString, QPair<int, QString>> urunlerByBarkod(kalmora::orm::ObjectManager &aManager, const QStringList &aBarkodlar)
{
    QHash<QString, QPair<int, QString>> sonuc;
    if (aBarkodlar.isEmpty())
        return sonuc;
    // Each barcode is looked for in all ten barcode fields of the cards. The cross join leaves out
    // a barcode that no card has, so the caller knows it by its missing key: three barcodes with
    // one unknown give two entries.
    QSqlQuery q = aManager.GetConnection().Select(
        QStringLiteral("SELECT b.kod, S.ID, S.URUN_ADI FROM unnest($1::text[]) b(kod) "
                       "CROSS JOIN LATERAL (SELECT ID, URUN_ADI FROM STOK X WHERE ARRAY[X.BARKOD_1, X.BARKOD_2, "
                       "X.BARKOD_3, X.BARKOD_4, X.BARKOD_5, X.BARKOD_6, X.BARKOD_7, X.BARKOD_8, X.BARKOD_9, "
                       "X.BARKOD_10]::text[] @> ARRAY[b.kod] ORDER BY X.ID LIMIT 1) S"),
        {StokSorgu::MetinDizisi(aBarkodlar)});
    while (q.next())
        sonuc.insert(q.value(0).toString(), {q.value(1).toInt(), q.value(2).toString()});
    return sonuc;
}

// Keeps the first of each and drops empty ones: A, "", B, A gives A, B. The result no longer lines
// up with the packs, so it serves for the lookup only.
QStringList farkliBarkodlar(const std::vector<QString> &aBarkodlar)
{
    QStringList l;
    QSet<QString> gorulen;
    for (const QString &b : aBarkodlar)
        if (!b.isEmpty() && !gorulen.contains(b)) {
            gorulen.insert(b);
            l << b;
        }
    return l;
}

} // namespace

// Changes the packs in place: the barcode is cut to the form on the product cards first, as the
// lookup compares whole texts, and the name is then replaced, by the not-found text if no card has
// the barcode.
void UrunAdlariniYaz(kalmora::orm::ObjectManager &aManager, std::vector<TItsOnlineIslemlerSeriDto> &aPaketler)
{
    std::vector<QString> barkodlar;
    for (TItsOnlineIslemlerSeriDto &p : aPaketler) {
        p.Barkod = Barkod(p.Barkod);
        barkodlar.push_back(p.Barkod);
    }
    const auto urunler = urunlerByBarkod(aManager, farkliBarkodlar(barkodlar));
    for (TItsOnlineIslemlerSeriDto &p : aPaketler) {
        const auto it = urunler.constFind(p.Barkod);
        p.UrunAdi = it == urunler.cend() ? kBulunamadi : it->second;
    }
}

const std::vector<TDeaktivasyon> &Deaktivasyonlar()
{
    // Built at the first call and kept to the end of the program, so a reference or pointer to an
    // entry stays good.
    static const std::vector<TDeaktivasyon> l = {
        {QStringLiteral("btnITSOnay"), QStringLiteral("Onay (40)"), QStringLiteral("Zayiat Bildirimi İTS Onay"),
         QStringLiteral("40")},
        {QStringLiteral("btnITSImha"), QStringLiteral("Imha (30)"), QStringLiteral("İmha Bildirimi"), QStringLiteral("30")},
        {QStringLiteral("btnITSSistemdenCikarma"), QStringLiteral("Sistemden Çıkarma (10)"),
         QStringLiteral("Sistemden Çıkarma"), QStringLiteral("10")},
    };
    return l;
}

QString DeaktivasyonSorusu(const TDeaktivasyon &aIslem, int aAdet)
{
    return QStringLiteral("Seçtiğiniz %1 karekod için %2 işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?")
        .arg(aAdet)
        .arg(aIslem.Islem);
}

// Turns the chosen packs into a document for the deactivation operations. Null entries are left
// out, so it can hold fewer packs than the list. The packs come from the portal and have no serial
// movement here, hence the 0 as id.
std::unique_ptr<TITSIslemleriDto> DeaktivasyonIstegi(const std::vector<const TItsOnlineIslemlerSeriDto *> &aPaketler)
{
    auto dto = std::make_unique<TITSIslemleriDto>(sftZayiat, QString(), QString(), true);
    for (const TItsOnlineIslemlerSeriDto *p : aPaketler) {
        if (!p)
            continue;
        dto->Add(std::make_unique<TSeriNoItemDto>(0, QString(), Barkod(p->Barkod), p->SeriNo, p->PartiNo,
                                                  QDateTime(p->SKT, QTime(0, 0)), false, p->UrunAdi, shrtHepsi));
    }
    return dto;
}

// --- the exit to wastage --------------------------------------------------------------

TZayiatAktarimi ZayiataAktar(kalmora::orm::ObjectManager &aManager,
                             const std::vector<const TItsOnlineIslemlerSeriDto *> &aPaketler, const QDateTime &aSimdi,
                             IProgress *aIlerleme)
{
    // Checked before the list is looked at, so the permission rule holds for an empty choice too.
    TZayiatService::YetkiKontrol(yatYeni, aSimdi);
    TZayiatAktarimi sonuc;
    // Without packs no document is opened for the day.
    if (aPaketler.empty())
        return sonuc;
    kalmora::orm::Connection &baglanti = aManager.GetConnection();
    // Cards, the day's document, the owed-drug documents and the lines all
    // go in this one transaction: a failure leaves none of them.
    auto islem = baglanti.BeginTransaction();
    // The two services work on aManager and the writer on its connection, so what they write falls
    // inside the transaction begun above.
    TZayiatService zayiat(aManager);
    TStokService stoklar(aManager);
    TStokFisFastWriter yazici(baglanti);

    // The day has one wastage document: a second run on the same day loads it and adds its lines
    // there.
    if (TZayiat *gunluk = zayiat.GetZayiatByTarih(aSimdi)) {
        zayiat.Load(gunluk->Id());
    } else {
        zayiat.New();
        zayiat.Entity()->SetTarih(aSimdi);
        // Saved before any line is written, because the lines need its id.
        zayiat.Save();
    }
    sonuc.ZayiatId = zayiat.Entity()->Id();

    std::vector<QString> barkodlar;
    // One entry per pack, in the same order, as the loop below reads barkodlar by the pack's
    // index. The list must hold no null entries.
    for (const TItsOnlineIslemlerSeriDto *p : aPaketler)
        barkodlar.push_back(Barkod(p->Barkod));
    auto urunler = urunlerByBarkod(aManager, farkliBarkodlar(barkodlar));

    struct TYazilacak {
        // The packs to write are collected first and written in a second loop, because the
        // owed-drug documents have to be settled between the two.
        const TItsOnlineIslemlerSeriDto *Paket;
        int StokId;
        int SeriId;
    };
    std::vector<TYazilacak> yazilacaklar;
    QSet<QPair<int, QString>> secilenler;
    QList<int> seriler;
    for (size_t i = 0; i < aPaketler.size(); ++i) {
        const TItsOnlineIslemlerSeriDto &p = *aPaketler[i];
        const QString barkod = barkodlar[i];
        if (aIlerleme)
            aIlerleme->Update(int(i), p.SeriNo);
        auto it = urunler.find(barkod);
        if (it == urunler.end()) {
            // No card has this barcode, so one is made from the pack's name and barcode, with
            // type, margin and tax rate taken from the drug group.
            TStokUrunGrubu *grup = stoklar.GetAddUrunGrubu(TStokTabloAktarim::BeseriIlacGrubu, 8, 20, stIlac);
            stoklar.New();
            TStok *stok = stoklar.Entity();
            stok->SetBarkod1(barkod);
            stok->SetUrunAdi(p.UrunAdi);
            stok->SetUrunGrubu(grup);
            stok->SetStokTipi(grup->StokTipi());
            stok->SetKarOrani(grup->KarOrani());
            stok->SetKdvOrani(grup->KdvOrani());
            stok->SetReceteHesapTipi(rhtIlac);
            stok->SetRReceteUyariTip(rrstipHepsi);
            stok->SetDurum(true);
            stoklar.Save();
            // Entered in the map at once: the next pack with this barcode finds the new card and
            // does not make a second one.
            it = urunler.insert(barkod, {stoklar.Entity()->Id(), p.UrunAdi});
        }
        const int stokId = it->first;
        // A pack chosen twice in one run goes out once.
        const QPair<int, QString> anahtar(stokId, p.SeriNo);
        // The database check cannot see the packs of this run, whose lines are written later, so
        // secilenler covers those. Of three packs with two alike, two go out and the third is
        // listed by its data matrix text.
        if (secilenler.contains(anahtar) || yazici.SeriHareketiVarMiFast(stokId, p.SeriNo, sftZayiat)) {
            sonuc.Aktarilamayanlar << Karekod(p);
            continue;
        }
        secilenler.insert(anahtar);
        const int seriId = yazici.AddSeriMiadFast(stokId, barkod, p.SeriNo, p.PartiNo, p.SKT);
        seriler << seriId;
        // Points to the caller's pack, which outlives this list.
        yazilacaklar.push_back({&p, stokId, seriId});
    }

    // Packs held for a patient leave the owed-drug document first (a unit
    // less there), so that they are not out twice.
    if (!seriler.isEmpty())
        TBorcIlacService(aManager).SerileriBorcIlactanCikar(seriler);

    for (const TYazilacak &y : yazilacaklar) {
        // If the card cannot be loaded, the line still goes out, with the drug type and a zero tax
        // rate.
        const TStok *stok = stoklar.GetStokById(y.StokId);
        TStokHareketiDto h;
        h.FisTipi = sftZayiat;
        h.HareketTipi = shrtCikis;
        h.StokId = y.StokId;
        h.StokTipi = stok ? stok->StokTipi() : stIlac;
        h.KdvOrani = stok ? stok->KdvOrani() : 0;
        // One line for each pack, so ten packs of one product give ten lines of quantity 1, each
        // with its own serial movement.
        h.Miktar = 1;
        h.IslemTarihi = aSimdi;
        h.RecYazilanStokID = -1;
        h.RecYazilanMiktar = 1;
        const int satir = yazici.AddStokHareketFast(sonuc.ZayiatId, h);
        // Needs the id of the line just written, so the stock line comes first.
        yazici.AddSeriMiadHareketFast(satir, y.SeriId, shrtCikis, sftZayiat);
        ++sonuc.Aktarilan;
    }
    islem->Commit();
    return sonuc;
}

// Writes the packs that stayed out to a text file in the program's folder, one per line in UTF-8,
// and returns its path. The list of an earlier run is replaced.
QString AktarilamayanlariKaydet(const QStringList &aKarekodlar)
{
    const QString yol = QDir(Tools::GetRunningPath()).filePath(QStringLiteral("AktarilamayanSeriler.txt"));
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(yol, f.errorString()));
    for (const QString &k : aKarekodlar)
        f.write(k.toUtf8() + "\r\n");
    // QSaveFile writes to a temporary file and puts it in place here. It remembers a failed write,
    // so the single writes need no check: commit then returns false and the earlier file stays.
    if (!f.commit())
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(yol, f.errorString()));
    return yol;
}

} // namespace ItsOnlineIslemler
