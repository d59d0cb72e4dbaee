/*
 * Turns scanned pack codes into query rows and fills those rows from drug tracking's verification
 * answers, the pharmacy's stored serial movements and the portal's ownership pages. For
 * verification the rows are put into a request, the caller sends it, and the answers are matched
 * back by barcode and serial. For ownership the caller takes the start address, has each page
 * classified by its HTML and runs the login, query or result script that fits. The result script's
 * JSON becomes three cells, which are parsed into stakeholders on the matching rows. The functions
 * share no state.
 */
#include "tracking/KarekodSorgulama.h"

#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "common/ToolsJavaScript.h"
#include "data/Cari.h"
#include "data/CariBase.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "data/Takas.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadService.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace KarekodSorgulama {

namespace {

// The counterparty's name as the documents show it.
QString ad(const TCariBase *aCari)
{
    // A null pointer fails every cast, so a document without a counterparty gets an empty name,
    // just as a kind not listed here does.
    if (const auto *h = dynamic_cast<const THasta *>(aCari))
        return h->Adi() + QLatin1Char(' ') + h->Soyadi();
    if (const auto *c = dynamic_cast<const TCari *>(aCari))
        return c->HesapUnvani();
    if (const auto *d = dynamic_cast<const TDoktor *>(aCari))
        return d->Adi() + QLatin1Char(' ') + d->Soyadi();
    if (const auto *k = dynamic_cast<const TKurum *>(aCari))
        return k->Adi();
    return {};
}

} // namespace

std::optional<TKarekodSorgulaDto> Ayristir(const QString &aMetin)
{
    TKarekodSorgulaDto r;
    QDate miad;
    Tools::FetchBarcode(Tools::KarekodTamponunuAyikla(aMetin), 0, r.Barkod, r.SeriNo, r.PartiNo, miad);
    if (r.Barkod.isEmpty() && r.SeriNo.isEmpty())
        return std::nullopt;
    // One of barcode and serial is enough to get here. If no expiry was read, the invalid QDate
    // makes MiadTarihi an invalid QDateTime rather than a wrong day.
    r.MiadTarihi = QDateTime(miad, QTime(0, 0));
    return r;
}

std::unique_ptr<TITSIslemleriDto> DogrulamaIstegi(const std::vector<const TKarekodSorgulaDto *> &aSatirlar)
{
    auto d = std::make_unique<TITSIslemleriDto>(sftHepsi, QString(), QString(), true);
    // The pointers must not be null. The request gets no link back to the rows, which is why
    // DogrulamaSonucunuYaz has to find them again by barcode and serial.
    for (const TKarekodSorgulaDto *s : aSatirlar)
        d->Add(std::make_unique<TSeriNoItemDto>(-1, QString(), s->Barkod, s->SeriNo, s->PartiNo, s->MiadTarihi, false,
                                                s->UrunAdi, shrtHepsi));
    return d;
}

QString DogrulamaSonucunuYaz(const TITSIslemleriDto &aIstek, const std::vector<TKarekodSorgulaDto *> &aSatirlar)
{
    // An empty return means success, so a failure that came without any message still needs the
    // fixed text; otherwise the caller could not tell it from a good answer.
    if (aIstek.OperationFailed)
        return !aIstek.ExceptionMsg.isEmpty() ? aIstek.ExceptionMsg
               : !aIstek.ErrorMsg.isEmpty()   ? aIstek.ErrorMsg
                                              : QStringLiteral("İTS sorgulaması yapılamadı.");
    // Every row is compared with every item, so a pack listed twice gets the answer in both rows,
    // and a row without a match keeps its earlier ITSDurum.
    for (const auto &p : aIstek.SeriItems)
        for (TKarekodSorgulaDto *s : aSatirlar)
            if (s->Barkod == p->Barkod && s->SeriNo == p->SeriNo)
                s->ITSDurum = p->Aciklama;
    return {};
}

QString IslemIzahi(const TStokHareket &aHareket)
{
    const TStokFis *fis = aHareket.StokFisi();
    if (!fis)
        return aHareket.Aciklama();
    const QString no = fis->No();
    switch (fis->FisTipi()) {
    case sftAlisFaturasi: return QStringLiteral("İrs.No: ") + no + QStringLiteral(" - ") + ad(fis->Cari());
    case sftPerakendeSatis: return QStringLiteral("Per.No: ") + no + QLatin1Char(' ') + ad(fis->Cari());
    case sftReceteliSatis: {
        // The name comes from the prescription's patient here, not from Cari(). If the document is
        // no TRecete, or has no patient, the missing parts stay blank and only the label remains.
        const auto *recete = dynamic_cast<const TRecete *>(fis);
        const THasta *hasta = recete ? recete->Hasta() : nullptr;
        return QStringLiteral("İşl.No: ") + (recete ? recete->IslemNo() : QString()) + QLatin1Char(' ')
               + (hasta ? ad(hasta) : QString());
    }
    case sftSatisIade: return QStringLiteral("Sat. İade No: ") + no + QStringLiteral("  ") + ad(fis->Cari());
    case sftTakas: return QStringLiteral("Tak.No: ") + no + QStringLiteral("  ") + ad(fis->Cari());
    case sftBorcIlac: return QStringLiteral("Bor.İl.No: ") + no + QStringLiteral("  ") + ad(fis->Cari());
    default: return aHareket.Aciklama();
    }
}

std::vector<TKarekodSorgulaDto> Hareketler(TSeriMiadService &aServis, const TSeriMiad &aSeri, const QString &aUrunAdi)
{
    std::vector<TKarekodSorgulaDto> r;
    for (const TSeriMiadHareket *h : aServis.GetHareketListBySeriId(aSeri.Id())) {
        TKarekodSorgulaDto s;
        s.Barkod = aSeri.Barkod();
        s.PartiNo = aSeri.PartiNo();
        s.MiadTarihi = aSeri.MiadTarihi();
        s.SeriNo = aSeri.SeriNo();
        s.UrunAdi = aUrunAdi;
        s.SeriMiadHareketId = h->Id();
        // A serial movement without a stock movement still gives a row, but one with just the
        // pack's fields and SeriMiadHareketId; the document fields keep their defaults.
        if (const TStokHareket *sh = h->StokHareketi()) {
            const TStokFis *fis = sh->StokFisi();
            // Both ids are set or both are -1: a stock movement without a document does not pass
            // on its own id either.
            s.StokFisId = fis ? fis->Id() : -1;
            s.StokHareketId = fis ? sh->Id() : -1;
            s.ITSDurum = h->ITSBildirim() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
            s.IslemTipi = h->HareketTipi() == shrtGiris ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
            s.FisTipi = sh->FisTipi();
            // With fis null the cast gives null too, so this needs no check of its own and
            // TakasTipi stays ttHepsi.
            if (const auto *takas = dynamic_cast<const TTakas *>(fis))
                s.TakasTipi = takas->TakasTipi();
            s.Islemyeri = Tools::FisTipIzah(fis ? fis->FisTipi() : sh->FisTipi(), h->HareketTipi());
            s.IslemTarihi = sh->IslemTarihi().date();
            s.IslemIzah = IslemIzahi(*sh);
        }
        r.push_back(std::move(s));
    }
    return r;
}

TSahiplikSayfasi SahiplikSayfasi(const QString &aHtml)
{
    // The order of the tests decides: a page holding both "GTIN - SN" and "Sorgulama" is a result,
    // and one with a login field is the login page whatever else it says. The comparisons are
    // case-sensitive.
    if (aHtml.contains(QLatin1String("login_password")))
        return TSahiplikSayfasi::Giris;
    if (aHtml.contains(QLatin1String("GTIN - SN")))
        return TSahiplikSayfasi::Sonuc;
    if (aHtml.contains(QLatin1String("Sorgulama")))
        return TSahiplikSayfasi::Sorgu;
    return TSahiplikSayfasi::Diger;
}

QUrl SahiplikAdresi(const QString &aUrunSorgulama, const QString &aPortalAdresi)
{
    const auto adres = [](const QString &aMetin) {
        // Plain text such as "abc" parses as a valid relative URL, so the host is required as
        // well. Without that test a mistyped setting would be taken and the portal fallback
        // skipped.
        const QUrl u(aMetin.trimmed(), QUrl::StrictMode);
        return u.isValid() && !u.host().isEmpty() ? u : QUrl();
    };
    if (const QUrl u = adres(aUrunSorgulama); !u.isEmpty())
        return u;
    QUrl portal = adres(aPortalAdresi);
    if (portal.isEmpty())
        return {};
    // Scheme, host and port of the configured portal stay; its path is replaced and its query and
    // fragment are dropped.
    portal.setPath(QStringLiteral("/its-os/index.php"));
    portal.setQuery(QString());
    // The page's address ends in "?", as the portal gives it.
    return QUrl(portal.toString(QUrl::RemoveQuery | QUrl::RemoveFragment) + QLatin1Char('?'));
}

bool SahiplikGirisiUygun(const QUrl &aSayfa, const QUrl &aBaslangic)
{
    const auto https = [](const QUrl &u) {
        return u.isValid() && u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !u.host().isEmpty()
            && u.userInfo().isEmpty();
    };
    // port(443) fills in the default, so an address with ":443" equals one without a port, while
    // ":8443" differs from both. An address carrying user information is refused on either side.
    return https(aSayfa) && https(aBaslangic) && aSayfa.host().compare(aBaslangic.host(), Qt::CaseInsensitive) == 0
        && aSayfa.port(443) == aBaslangic.port(443);
}

QString PortalGtin(const QString &aBarkod)
{
    // The length is not checked: 13 digits become 14, a code already starting with "0" is returned
    // as it is, and an empty barcode gives "0".
    return aBarkod.startsWith(QLatin1Char('0')) ? aBarkod : QLatin1Char('0') + aBarkod;
}

namespace {

QString parantezsiz(QString aMetin)
{
    return aMetin.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed();
}

QStringList satirlar(const QString &aMetin)
{
    QString m = aMetin;
    // "\r\n" must be replaced first. If the lone "\r" went first, each "\r\n" would become two
    // breaks, and the empty line between them would push city, e-mail and phone out of place.
    m.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return m.split(QLatin1Char('\n'));
}

void digerSatirlar(const QStringList &aSatirlar, TPaydas &aPaydas)
{
    // value() gives an empty text past the end, so a cell with fewer than four lines leaves the
    // missing fields empty.
    aPaydas.Sehir = aSatirlar.value(1).trimmed();
    aPaydas.Email = aSatirlar.value(2).trimmed();
    aPaydas.Telefon = aSatirlar.value(3).trimmed();
}

} // namespace

TPaydas SahipOku(const QString &aMetin)
{
    TPaydas p;
    const QStringList s = satirlar(aMetin);
    const QString ilk = s.value(0);
    // For "X Eczanesi (86800)" the cut falls before "86": the left part "X Eczanesi (" loses its
    // bracket and becomes the name, and "86800)" becomes the GLN "86800". Without "86" the whole
    // line is the name.
    const qsizetype gln = ilk.indexOf(QLatin1String("86"));
    p.KurumAdi = parantezsiz(gln < 0 ? ilk : ilk.left(gln));
    p.GLNNo = gln < 0 ? QString() : parantezsiz(ilk.mid(gln));
    digerSatirlar(s, p);
    return p;
}

TPaydas IkinciPaydasOku(const QString &aMetin)
{
    TPaydas p;
    const QStringList s = satirlar(aMetin);
    const QString ilk = s.value(0);
    const qsizetype ac = ilk.indexOf(QLatin1Char('('));
    p.KurumAdi = parantezsiz(ac < 0 ? ilk : ilk.left(ac));
    if (ac >= 0) {
        // The GLN in its parentheses (what follows them is no part of it).
        const qsizetype kapa = ilk.indexOf(QLatin1Char(')'), ac);
        // In "B Depo (86800) x" the brackets stand at 7 and 13, so 13 - 7 + 1 = 7 characters,
        // "(86800)", are taken. An unclosed bracket takes the rest of the line.
        p.GLNNo = parantezsiz(kapa < 0 ? ilk.mid(ac) : ilk.mid(ac, kapa - ac + 1));
    }
    digerSatirlar(s, p);
    return p;
}

bool SahiplikYaz(std::vector<TKarekodSorgulaDto> &aSatirlar, const QString &aGtin, const QString &aSeriNo,
                 const QStringList &aHucreler)
{
    TPaydas sahip, ikinci;
    // A filled middle cell means one owner, and the outer cells are then ignored. Otherwise the
    // first cell is the owner and the third, if filled, the second stakeholder.
    if (!aHucreler.value(1).trimmed().isEmpty()) {
        sahip = SahipOku(aHucreler.value(1));
    } else {
        sahip = SahipOku(aHucreler.value(0));
        if (!aHucreler.value(2).trimmed().isEmpty())
            ikinci = IkinciPaydasOku(aHucreler.value(2));
    }
    // The row whose barcode was asked (as the portal's GTIN): a barcode that
    // began with "0" was asked as it is, so cutting the GTIN's first digit
    // would miss it.
    bool bulundu = false;
    for (TKarekodSorgulaDto &s : aSatirlar)
        if (PortalGtin(s.Barkod.trimmed()) == aGtin.trimmed() && s.SeriNo == aSeriNo) {
            s.Sahip = sahip;
            // Written even when empty, so that a second stakeholder left by an earlier query does
            // not survive beside a new owner.
            s.Ikinci = ikinci;
            bulundu = true;
        }
    return bulundu;
}

namespace {

// Clicks the element of the form whose value is aDeger.
const char *const kTikla = "function tikla(f, d) {\n"
                           "  if (!f) return false;\n"
                           "  for (var i = 0; i < f.elements.length; i++)\n"
                           "    if (f.elements[i].value === d) { f.elements[i].click(); return true; }\n"
                           "  return false;\n"
                           "}\n"
                           "function alan(a) { return document.getElementsByName(a)[0] || document.getElementById(a); }\n";

} // namespace

QString SahiplikGirisBetigi(const QUrl &aBaslangic, const QString &aKullanici, const QString &aSifre)
{
    // Comparing the address with itself leaves just the https, host and user information tests. A
    // refused address gives a script that evaluates to false and contains no credentials.
    if (!SahiplikGirisiUygun(aBaslangic, aBaslangic))
        return QStringLiteral("false");
    const int port = aBaslangic.port(443);
    // Built the way the browser reports location.host: lower case, with the port only when it is
    // not the default 443. Any other form would make the script's comparison fail.
    const QString host = aBaslangic.host().toLower() + (port == 443 ? QString() : u':' + QString::number(port));
    // The four-argument arg() replaces all markers in one pass, so a password that itself contains
    // "%1" or "%2" is not expanded. Chained arg() calls would not have this property.
    return QStringLiteral("(function () {\n%1"
                          "  if (location.protocol !== 'https:' || location.host.toLowerCase() !== '%2') return false;\n"
                          "  var k = alan('username'), s = alan('password');\n"
                          "  if (!k || !s) return false;\n"
                          "  k.value = '%3';\n"
                          "  s.value = '%4';\n"
                          "  return tikla(document.forms[0], 'Giriş Yap');\n"
                          "})()")
        .arg(QString::fromLatin1(kTikla), Tools::JsStringContent(host), Tools::JsStringContent(aKullanici),
             Tools::JsStringContent(aSifre));
}

QString SahiplikSorguBetigi(const QString &aGtin, const QString &aSeriNo)
{
    // Depends on the page's layout: the query form is the third form. If a field or the button is
    // not found the script gives false.
    return QStringLiteral("(function () {\n%1"
                          "  var g = alan('gtin'), s = alan('sn');\n"
                          "  if (!g || !s) return false;\n"
                          "  g.value = '%2';\n"
                          "  s.value = '%3';\n"
                          "  return tikla(document.forms[2], 'Sorgula');\n"
                          "})()")
        .arg(QString::fromLatin1(kTikla), Tools::JsStringContent(aGtin), Tools::JsStringContent(aSeriNo));
}

QString SahiplikSonucBetigi()
{
    // Reads the first row of the fifth table. A missing table or cell gives empty texts, so the
    // answer has three entries on any page.
    return QStringLiteral("(function () {\n"
                          "  var t = document.getElementsByTagName('table')[4], r = [];\n"
                          "  var c = t && t.rows[0] ? t.rows[0].cells : [];\n"
                          "  for (var i = 0; i < 3; i++) r.push(c[i] ? c[i].innerText : '');\n"
                          "  return JSON.stringify(r);\n"
                          "})()");
}

QStringList SahiplikHucreleri(const QString &aCevap)
{
    QStringList r;
    // A reply that is no JSON array yields an empty array here, and the padding below turns it
    // into three empty cells, so callers can index 0 to 2.
    for (const QJsonValue &v : QJsonDocument::fromJson(aCevap.toUtf8()).array())
        r << v.toString();
    while (r.size() < 3)
        r << QString();
    return r;
}

} // namespace KarekodSorgulama
