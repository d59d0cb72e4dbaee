#include "sgk/SGKTools.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsJavaScript.h"
#include "common/ToolsNumbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

bool AyniHarfsiz(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QDateTime Tarih(const QString &aText)
{
    return QDateTime(Tools::myStrToDate(aText.trimmed()), QTime(0, 0));
}

// "'…'" with the value escaped for the string it sits in.
QString Js(const QString &aText)
{
    return QLatin1Char('\'') + Tools::JsStringContent(aText) + QLatin1Char('\'');
}

// Finds an element by id ignoring case, as the page readers do.
const QString kById = QStringLiteral(
    "function byId(x){var e=document.getElementById(x);if(e)return e;var a=document.getElementsByTagName('*'),l=x.toLowerCase();"
    "for(var i=0;i<a.length;i++)if(a[i].id&&a[i].id.toLowerCase()===l)return a[i];return null;}");

// A bold button or span of ours appended beside an element of the page.
QString YanaEkleBetigi(const QString &aAnchorId, const QString &aTag, const QString &aId, const QString &aCaption,
                       const QString &aClass, const QString &aColour = {})
{
    const bool dugme = aTag == QLatin1String("input");
    return QStringLiteral("(function(){%1var a=byId(%2);if(!a||!a.parentNode)return false;if(byId(%3))return true;"
                          "var e=document.createElement('%4');e.id=%3;e.className=%5;%6"
                          "e.style.fontWeight='bold';e.style.marginLeft='5px';%7a.parentNode.appendChild(e);return true;})()")
        .arg(kById, Js(aAnchorId), Js(aId), aTag, Js(aClass),
             dugme ? QStringLiteral("e.type='button';e.name=%1;e.value=%2;").arg(Js(aId), Js(aCaption))
                   : QStringLiteral("e.innerText=%1;").arg(Js(aCaption)),
             aColour.isEmpty() ? QString() : QStringLiteral("e.style.color=%1;").arg(Js(aColour)));
}

const QString kRkIkonu = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAACAAAAAgCAYAAABzenr0AAAAOElEQVR42u3WsQ0AMAgDQSZh/1HYKhkiBRCdpe+vdFTm6SwAAADGA14HAAAAAAAAsB/gEQEAfA+4JJQFlxgo7W4AAAAASUVORK5CYII=");
const QString kVademecumIkonu = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAACAAAAAgCAYAAABzenr0AAAAOUlEQVR42u3WsQ0AIAwDwUySwZiYrcIQFAnoLH1/pSPXrs4CAABgPOB2AAAAAAAAAO8DPCIAgO8BBxdsuZeU8h4rAAAAAElFTkSuQmCC");

QString RkButonBetigi(const QString &aPrefix, const QString &aIcon, const QString &aID, const QString &aImgID,
                      const QString &aName)
{
    return QStringLiteral("(function(){%1var p=byId(%2);if(!p)return false;var e=document.createElement('input');"
                          "e.id=%3;e.setAttribute('type','button');e.name=%4;e.setAttribute('width','32');"
                          "e.setAttribute('height','32');e.style.width='32px';e.style.height='32px';"
                          "e.style.backgroundImage='url(\"%5\")';e.style.cursor='pointer';e.style.backgroundRepeat='no-repeat';"
                          "e.style.backgroundPosition='center';e.style.backgroundSize='cover';p.appendChild(e);return true;})()")
        .arg(kById, Js(aID), Js(aPrefix + aImgID), Js(aName), aIcon);
}

QString Sayi(double aValue)
{
    QString s = QString::number(aValue, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

// ---- element lookup -------------------------------------------------------------

const TSayfaOgesi *SGKTools::GetElementById(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    if (aId.isEmpty())
        return nullptr;
    for (const TSayfaOgesi &e : aDoc.IdliOgeler)
        if (AyniHarfsiz(e.Id, aId))
            return &e;
    return nullptr;
}

QString SGKTools::GetInputNameById(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    for (const TSayfaOgesi &e : aDoc.IdliOgeler)
        if (e.Etiket == QLatin1String("INPUT") && AyniHarfsiz(e.Id, aId))
            return e.Name;
    return {};
}

QString SGKTools::GetInputValue(const TSayfaGoruntusu &aDoc, const QString &aId, const QString &aName,
                                const QString &aType)
{
    for (const TSayfaOgesi &e : aDoc.IdliOgeler)
        if (e.Etiket == QLatin1String("INPUT") && AyniHarfsiz(e.Id, aId) && AyniHarfsiz(e.Name, aName)
            && AyniHarfsiz(e.Type, aType))
            return e.Value;
    return {};
}

bool SGKTools::IsSelectElement(const TSayfaOgesi &aElement)
{
    return aElement.Etiket == QLatin1String("SELECT");
}

// ---- value readers --------------------------------------------------------------

QString SGKTools::GetTextValue(const TSayfaGoruntusu &aDoc, const QString &aClassID)
{
    for (const TSayfaOgesi &e : aDoc.IdliOgeler)
        if (e.Id == aClassID)
            return e.InnerHtml;
    return {};
}

QString SGKTools::GetFormValue(const TSayfaGoruntusu &aDoc, const QString &aClassType, const QString &aClassName)
{
    QString r;
    for (const QList<TSayfaOgesi> &form : aDoc.Formlar)
        for (const TSayfaOgesi &e : form)
            if (!e.Id.isEmpty() && e.Type == aClassType && AyniHarfsiz(e.Name, aClassName))
                r = e.Value;
    return r;
}

QString SGKTools::GetFormIDValue(const TSayfaGoruntusu &aDoc, const QString &aClassType, const QString &aClassID)
{
    QString r;
    for (const QList<TSayfaOgesi> &form : aDoc.Formlar)
        for (const TSayfaOgesi &e : form)
            if (!e.Id.isEmpty() && e.Type == aClassType && AyniHarfsiz(e.Id, aClassID))
                r = e.Value;
    return r;
}

double SGKTools::GetFloatValue(const TSayfaGoruntusu &aDoc, const QString &aClassName, const QString &aClassID)
{
    double r = 0;
    for (const TSayfaOgesi &e : aDoc.IdliOgeler)
        if (e.ClassName == aClassName && AyniHarfsiz(e.Id, aClassID))
            r = Tools::myStrToFloat(e.InnerText.trimmed());
    return r;
}

bool SGKTools::GetCheckBoxValue(const TSayfaGoruntusu &aDoc, const QString &aClassID)
{
    bool r = false;
    for (const QList<TSayfaOgesi> &form : aDoc.Formlar)
        for (const TSayfaOgesi &e : form)
            if (!aClassID.isEmpty() && e.Name == aClassID)
                r = e.Checked;
    return r;
}

bool SGKTools::GetRowSelectValue(const TSayfaGoruntusu &aDoc, const QString &aClassID)
{
    bool r = false;
    for (const QList<TSayfaOgesi> &form : aDoc.Formlar)
        for (const TSayfaOgesi &e : form)
            if (!aClassID.isEmpty() && e.Name == aClassID) {
                const QString v = e.Value.trimmed();
                bool sayi = false;
                const double d = v.toDouble(&sayi);
                r = sayi ? d != 0 : AyniHarfsiz(v, QStringLiteral("true"));
            }
    return r;
}

void SGKTools::GetListBoxOptions(const TSayfaGoruntusu &aDoc, const QString &aListBoxName, int aInstance,
                                 QString &aText, int &aSelected)
{
    aText.clear();
    aSelected = -1;
    int sira = -1;
    for (const TSayfaOgesi &e : aDoc.IdliOgeler) {
        if (!IsSelectElement(e) || e.Name != aListBoxName)
            continue;
        if (++sira == aInstance) {
            aSelected = e.SelectedIndex;
            aText = e.SecilenMetin;
        }
    }
}

// ---- tables ---------------------------------------------------------------------

int SGKTools::myGetTableCount(const TSayfaGoruntusu &aDoc)
{
    return int(aDoc.Tablolar.size());
}

int SGKTools::myGetRowCount(const TSayfaGoruntusu &aDoc, int aTable)
{
    const int n = myGetRowCount2(aDoc, aTable);
    return n > 0 ? n - 1 : 0;
}

int SGKTools::myGetRowCount2(const TSayfaGoruntusu &aDoc, int aTable)
{
    if (aTable < 0 || aTable >= aDoc.Tablolar.size())
        return 0;
    return int(aDoc.Tablolar.at(aTable).size());
}

QString SGKTools::myGetCell(const TSayfaGoruntusu &aDoc, int aTable, int aRow, int aCol)
{
    if (aTable < 0 || aTable >= aDoc.Tablolar.size())
        return {};
    const QList<QStringList> &t = aDoc.Tablolar.at(aTable);
    if (aRow < 0 || aRow >= t.size())
        return {};
    return t.at(aRow).value(aCol);
}

// ---- texts ----------------------------------------------------------------------

QString SGKTools::DelChars(const QString &aText, QChar aChr)
{
    QString r = aText;
    r.remove(aChr);
    return r;
}

QString SGKTools::TcNoDuzenle(const QString &aTcNo)
{
    QString r;
    for (const QChar c : aTcNo)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

void SGKTools::AdiBilgisiAl(const QString &aAdi, QString &aGivenNames, QString &aSurname)
{
    aGivenNames.clear();
    aSurname.clear();
    if (aAdi.trimmed().isEmpty())
        return;
    QString kalan = Tools::MakeTurkLettersUpperCase(aAdi.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed());
    qsizetype bosluk = 0;
    while ((bosluk = kalan.indexOf(u' ')) >= 0) {
        aGivenNames += QLatin1Char(' ') + kalan.left(bosluk).trimmed();
        kalan = kalan.mid(bosluk + 1).trimmed();
    }
    aSurname = kalan.trimmed();
}

QString SGKTools::HtmlMetni(const QString &aMarkup)
{
    static const QRegularExpression etiket(QStringLiteral("<[^>]*>"));
    static const QRegularExpression karakter(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString metin = aMarkup;
    metin.remove(etiket);
    QString r;
    r.reserve(metin.size());
    qsizetype son = 0;
    for (auto it = karakter.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(metin).mid(son, m.capturedStart() - son);
        const QString ad = m.captured(1);
        char32_t kod = 0;
        if (ad.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            kod = ad.mid(2).toUInt(nullptr, 16);
        else if (ad.startsWith(u'#'))
            kod = ad.mid(1).toUInt();
        else {
            static const QHash<QString, char32_t> adlar{
                {QStringLiteral("amp"), U'&'},   {QStringLiteral("lt"), U'<'},     {QStringLiteral("gt"), U'>'},
                {QStringLiteral("quot"), U'"'},  {QStringLiteral("apos"), U'\''},  {QStringLiteral("nbsp"), U' '},
                {QStringLiteral("Ccedil"), U'Ç'}, {QStringLiteral("ccedil"), U'ç'}, {QStringLiteral("Ouml"), U'Ö'},
                {QStringLiteral("ouml"), U'ö'},  {QStringLiteral("Uuml"), U'Ü'},   {QStringLiteral("uuml"), U'ü'},
            };
            kod = adlar.value(ad, 0);
        }
        if (kod == 0 || kod > 0x10FFFF)
            r += m.captured(0);
        else
            r += QString::fromUcs4(&kod, 1);
        son = m.capturedEnd();
    }
    r += QStringView(metin).mid(son);
    r.replace(QChar(0xA0), QLatin1Char(' '));
    return r.trimmed();
}

// ---- prescription records -------------------------------------------------------

TReceteDto SGKTools::ReceteBilgileriniAl(const TSayfaGoruntusu &aDoc)
{
    const auto etiket = [&](const char *id) { return HtmlMetni(GetTextValue(aDoc, QLatin1String(id))); };
    const auto girdi = [&](const char *tip, const char *ad) {
        return GetFormValue(aDoc, QLatin1String(tip), QLatin1String(ad)).trimmed();
    };
    const auto tutar = [&](const char *id) { return GetFloatValue(aDoc, QStringLiteral("outputText"), QLatin1String(id)); };

    TReceteDto r;
    r.ReceteAktarimTipi = raktipSGK;
    r.ReceteAktarIslemTipi = raitRecete;
    r.IslemNo = etiket("f:t13");
    r.ReceteTarihi = Tarih(girdi("text", "f:t29"));
    r.AlisTarihi = Tarih(girdi("text", "f:t31"));
    r.IlacVerTar = r.AlisTarihi;
    r.ProtokolNo = girdi("text", "f:t24");
    r.KarekodSonlandirma = etiket("f:text21").contains(QStringLiteral("Reçete Sonlandırıldı"));

    r.KapsamIzah = etiket("f:text29");
    r.Saymanlik.clear();
    const QStringList &kapsamlar = EnumCaptions<TReceteKapsamTuru>();
    for (int v = rkt4ASigortali; v <= rktGKK && v < kapsamlar.size(); ++v)
        if (kapsamlar.at(v) == r.KapsamIzah) {
            r.ReceteKapsamTuru = TReceteKapsamTuru(v);
            r.Saymanlik = ReceteKapsamTuruKodu(r.ReceteKapsamTuru);
            break;
        }

    r.TCKimlikNo = girdi("text", "f:t18");
    r.HastaAdi = Tools::MakeTurkLettersUpperCase(etiket("f:t15"));
    r.HastaSoyadi = Tools::MakeTurkLettersUpperCase(etiket("f:t16"));
    r.HastaIsmi = r.HastaAdi + QLatin1Char(' ') + r.HastaSoyadi;
    const QString yakinlik = girdi("select-one", "f:menu4");
    r.Yakinlik = yakinlik == QLatin1String("K") ? yknKendisi : yakinlik == QLatin1String("Y") ? yknYakini : yknDiger;
    r.TeslimTCKimlikNo = girdi("text", "f:text37");
    r.TeslimAd = etiket("f:text40");
    r.TeslimSoyad = etiket("f:text39");
    r.TeslimIsim = r.TeslimAd + QLatin1Char(' ') + r.TeslimSoyad;
    // Names keep their apostrophes: every value reaches the database as a bound parameter.
    r.HastaGSM.clear();
    r.HastaTel.clear();
    r.DrDiplomaNo = girdi("text", "f:t43");
    r.DrAdi = girdi("text", "f:t41");
    r.DrSoyadi = girdi("text", "f:t42");
    r.TesisKodu = girdi("text", "f:t33");
    r.SiraliDagitim = GetCheckBoxValue(aDoc, QStringLiteral("f:checkbox2"));
    r.EReceteNo = etiket("f:text45");
    r.HastaTipiIzah = etiket("f:text32");
    r.HastaTipi = r.HastaTipiIzah == QLatin1String("Emekli")  ? htipEmekli
                  : r.HastaTipiIzah == QStringLiteral("Çalışan") ? htipCalisan
                                                                  : htipDiger;
    const QString tur = girdi("select-one", "f:m4").left(1);
    if (tur == QLatin1String("1"))
        r.ReceteTur = rturBeyaz;
    else if (tur == QLatin1String("2"))
        r.ReceteTur = rturKirmizi;
    else if (tur == QLatin1String("3"))
        r.ReceteTur = rturTuruncu;
    else if (tur == QLatin1String("4"))
        r.ReceteTur = rturMor;
    else if (tur == QLatin1String("5"))
        r.ReceteTur = rturYesil;
    const QString altTur = girdi("select-one", "f:m8").left(1);
    if (!altTur.isEmpty())
        r.ReceteAltTuru = altTur == QLatin1String("2") ? raltturYatan : raltturNormal;

    r.RecKatilimElden = tutar("f:text831");
    r.RecKatilimMaas = tutar("f:text27");
    r.MuayeneKatilimElden = tutar("f:text83");
    r.MuayeneKatilimMaas = tutar("f:text82");
    r.EczIskontoToplam = tutar("f:text62");
    r.FiyatFarkiToplam = tutar("f:text98");
    r.IlacKatPayiToplam = tutar("f:text63");
    r.OdenecekTutar = tutar("f:text64");
    r.RecBrutToplam = tutar("f:text65");
    r.EczOdenecekTutar = tutar("f:text16");
    r.RecKDV8 = tutar("f:text60");
    r.RecKDV18 = tutar("f:text61");
    return r;
}

void SGKTools::TaniListesiniAl(const TSayfaGoruntusu &aDoc, TReceteDto &aRecete, int aTaniTableIdx)
{
    aRecete.TaniItems.clear();
    if (aTaniTableIdx < 0)
        return;
    const int n = myGetRowCount(aDoc, aTaniTableIdx);
    for (int i = 0; i < n; ++i) {
        const QString onEk = QStringLiteral("f:tableEx1:%1:").arg(i);
        TReceteTaniItemDto t;
        t.Kodu = GetFormValue(aDoc, QStringLiteral("text"), onEk + QLatin1String("text7")).trimmed();
        t.Aciklama = GetFormValue(aDoc, QStringLiteral("text"), onEk + QLatin1String("text3")).trimmed();
        if (!t.Aciklama.isEmpty())
            aRecete.TaniItems.append(t);
    }
}

void SGKTools::MajistralListesiniAl(const TSayfaGoruntusu &aDoc, TReceteDto &aRecete, int aMajTableIdx)
{
    if (aMajTableIdx < 0)
        return;
    const int n = myGetRowCount(aDoc, aMajTableIdx);
    for (int satir = 1; satir <= n; ++satir) {
        TReceteIlacItemDto i;
        i.Barkod = myGetCell(aDoc, aMajTableIdx, satir, 1).trimmed();
        i.Adi = myGetCell(aDoc, aMajTableIdx, satir, 2).trimmed();
        i.KurumFiyat = Tools::myStrToFloat(myGetCell(aDoc, aMajTableIdx, satir, 4).trimmed());
        i.Miktar = 1;
        aRecete.IlacItems.append(i);
        aRecete.IsMajistral = true;
    }
}

namespace {

void KartSahibiTeslimAlan(TReceteDto &r)
{
    r.TeslimTCKimlikNo = r.TCKimlikNo;
    r.TeslimAd = r.HastaAdi;
    r.TeslimSoyad = r.HastaSoyadi;
    r.TeslimIsim = r.HastaAdi + QLatin1Char(' ') + r.HastaSoyadi;
}

TReceteDto KartliRecete(TReceteAktarimTipi aTip)
{
    TReceteDto r;
    r.ReceteAktarimTipi = aTip;
    r.ReceteAktarIslemTipi = raitRecete;
    r.HastaTipi = htipCalisan;
    r.ReceteTur = rturBeyaz;
    r.ReceteAltTuru = raltturNormal;
    r.ReceteKapsamTuru = rkt4ASigortali;
    r.Yakinlik = yknKendisi;
    return r;
}

} // namespace

TReceteDto SGKTools::SendCardBilgileriniAl(const TSayfaGoruntusu &aDoc)
{
    const auto metin = [&](const char *id) { return HtmlMetni(GetTextValue(aDoc, QLatin1String(id))); };
    TReceteDto r = KartliRecete(raktipSenCard);
    r.IslemNo = metin("MainContent_lblClaimId");
    const QDateTime tarih = Tarih(metin("MainContent_lblDate").left(10));
    r.AlisTarihi = r.IlacVerTar = r.ReceteTarihi = tarih;
    r.EReceteNo.clear();
    r.SigortaliNo = metin("MainContent_lblPersonId");
    QString adi, soyadi;
    AdiBilgisiAl(metin("MainContent_lblName"), adi, soyadi);
    r.HastaAdi = adi.trimmed();
    r.HastaSoyadi = soyadi.trimmed();
    r.HastaIsmi = (r.HastaAdi + QLatin1Char(' ') + r.HastaSoyadi).trimmed();
    r.TCKimlikNo.clear();
    r.ProtokolNo.clear();
    r.DrDiplomaNo.clear();
    r.DrAdi.clear();
    r.DrSoyadi.clear();
    KartSahibiTeslimAlan(r);
    return r;
}

TReceteDto SGKTools::ISBankReceteBilgileriniAl(const TSayfaGoruntusu &aDoc)
{
    const auto girdi = [&](const char *tip, const char *ad) {
        return GetFormValue(aDoc, QLatin1String(tip), QLatin1String(ad)).trimmed();
    };
    TReceteDto r = KartliRecete(raktipIsBank);
    r.IslemNo = girdi("hidden", "ctl00$MainContent$hdnReceteId");
    r.AlisTarihi = r.IlacVerTar = Tarih(girdi("text", "ctl00$MainContent$txtIlacVerTarihi"));
    const QString receteTarihi = girdi("text", "ctl00$MainContent$txtReceteTarihi");
    r.ReceteTarihi = receteTarihi.isEmpty() ? r.IlacVerTar : Tarih(receteTarihi);
    r.EReceteNo.clear();

    const QStringList satirlar = myGetCell(aDoc, 1, 0, 0).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QString adi, soyadi;
    AdiBilgisiAl(satirlar.value(10).trimmed(), adi, soyadi);
    if (const qsizetype parantez = soyadi.indexOf(u'('); parantez >= 0)
        soyadi.truncate(parantez);
    r.HastaAdi = adi.trimmed();
    r.HastaSoyadi = soyadi.trimmed();
    r.HastaIsmi = (r.HastaAdi + QLatin1Char(' ') + r.HastaSoyadi).trimmed();
    r.TCKimlikNo = girdi("text", "ctl00$MainContent$Hasta1$txtHastaTcKimlik");
    r.ProtokolNo = girdi("text", "ctl00$MainContent$txtProtokolNo");
    r.DrDiplomaNo = girdi("text", "ctl00$MainContent$txtDrDipNo");
    KartSahibiTeslimAlan(r);
    QString drAdi, drSoyadi;
    AdiBilgisiAl(girdi("text", "ctl00$MainContent$txtDrAdSoyad"), drAdi, drSoyadi);
    r.DrAdi = drAdi.trimmed();
    r.DrSoyadi = drSoyadi.trimmed();
    return r;
}

QByteArray SGKTools::RenkliReceteGirisGovdesi(const QString &aKullaniciAdi, const QString &aSifre, int aTip,
                                              const QString &aGuvenlikKodu)
{
    if (aKullaniciAdi.isEmpty() || aSifre.isEmpty())
        return {};
    const auto alan = [](const char *ad, const QString &deger) {
        return QByteArray(ad) + '=' + QUrl::toPercentEncoding(deger);
    };
    return QByteArrayList{alan("userType", QString::number(aTip)), alan("username", aKullaniciAdi),
                          alan("password", aSifre),           alan("captcha", aGuvenlikKodu),
                          alan("doctorTc", {}),               alan("PIN", {}),
                          alan("remember", QStringLiteral("on"))}
        .join('&');
}

// ---- actions --------------------------------------------------------------------

QString SGKTools::ButonClickByIdBetigi(const QString &aId)
{
    return QStringLiteral("(function(){var f=document.forms[0];if(!f)return false;var e=f.elements;"
                          "for(var i=0;i<e.length;i++)if(e[i].id===%1){e[i].click();return true;}return false;})()")
        .arg(Js(aId));
}

QString SGKTools::ButonClickByValueBetigi(const QString &aValue, int aSiraIndex)
{
    return QStringLiteral("(function(){var f=document.forms[0];if(!f)return false;var e=f.elements,n=0;"
                          "for(var i=0;i<e.length;i++)if(e[i].value===%1&&++n===%2){e[i].click();return true;}return false;})()")
        .arg(Js(aValue), QString::number(aSiraIndex));
}

QString SGKTools::SgkReceteKaydetClickBetigi()
{
    return QStringLiteral("(function(){var f=document.forms[0];if(!f)return false;var e=f.elements;"
                          "for(var i=0;i<e.length;i++)if(e[i].value==='Kaydet'||e[i].value===%1){e[i].click();return true;}"
                          "return false;})()")
        .arg(Js(QStringLiteral("E-Reçete Kaydet")));
}

QString SGKTools::SGKMenuListClickBetigi(const QString &aMenuItemName)
{
    return QStringLiteral("(function(){var e=document.getElementsByTagName('input'),n=0;"
                          "for(var i=0;i<e.length;i++)if(e[i].name===%1){e[i].click();n++;}return n;})()")
        .arg(Js(aMenuItemName));
}

QString SGKTools::CheckFillFormBetigi(const QString &aElementId, bool aSelect)
{
    return QStringLiteral("(function(){%1var e=byId(%2);if(!e||e.tagName!=='INPUT'||(e.type!=='checkbox'&&e.type!=='radio'))"
                          "return false;e.checked=%3;return true;})()")
        .arg(kById, Js(aElementId), aSelect ? QStringLiteral("true") : QStringLiteral("false"));
}

QString SGKTools::AlanDoldurBetigi(const QString &aFieldName, const QString &aValue, const QString &aFunction)
{
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!aFunction.isEmpty() && !ad.match(aFunction).hasMatch())
        throw Exception(QStringLiteral("Geçersiz sayfa işlevi adı: ") + aFunction);
    return QStringLiteral("(function(){var e=document.getElementsByName(%1)[0];if(!e)return '0';e.value=%2;%3return '1';})()")
        .arg(Js(aFieldName), Js(aValue),
             aFunction.isEmpty() ? QString()
                                 : QStringLiteral("if(typeof window.%1==='function')window.%1();").arg(aFunction));
}

// ---- elements added to the pages --------------------------------------------------

QString SGKTools::ileriFiyatButonEkleBetigi()
{
    return YanaEkleBetigi(QStringLiteral("f:buttonRaporSecim"), QStringLiteral("input"),
                          QStringLiteral("f:NorvikileriFiyat"), QStringLiteral("İleri Fiyat"),
                          QStringLiteral("commandExButton"));
}

QString SGKTools::PerakendeToplamSpanEkleBetigi(const QString &aInnerText)
{
    return YanaEkleBetigi(QStringLiteral("f:text9"), QStringLiteral("span"), QStringLiteral("f:NorvikPerakendeToplamText"),
                          aInnerText, QStringLiteral("outputText"), QStringLiteral("blue"));
}

QString SGKTools::DevamRecetesiButonEkleBetigi()
{
    return YanaEkleBetigi(QStringLiteral("form1:textSmartDeger"), QStringLiteral("input"),
                          QStringLiteral("form1:NorvikDevamRecetesi"), QStringLiteral("Devam Reçetesi Giriş"),
                          QStringLiteral("commandExButton"));
}

QString SGKTools::DogalAfetRecetesiButonEkleBetigi()
{
    return YanaEkleBetigi(QStringLiteral("form1:NorvikDevamRecetesi"), QStringLiteral("input"),
                          QStringLiteral("form1:NorvikDogalAfetRecetesi"), QStringLiteral("Doğal Afet Reçetesi Giriş"),
                          QStringLiteral("commandExButton"));
}

QString SGKTools::KarekodIslemleriButonEkleBetigi()
{
    return YanaEkleBetigi(QStringLiteral("form1:buttonGeriDon"), QStringLiteral("input"),
                          QStringLiteral("form1:NorvikKarekodHafizasi"), QStringLiteral("Karekod Hafızası"),
                          QStringLiteral("commandExButton"));
}

QString SGKTools::CreateRKButtonBetigi(const QString &aID, const QString &aImgID, const QString &aName)
{
    return RkButonBetigi(QStringLiteral("norvik_rk_button_"), kRkIkonu, aID, aImgID, aName);
}

QString SGKTools::CreateVademecumRKButtonBetigi(const QString &aID, const QString &aImgID, const QString &aName)
{
    return RkButonBetigi(QStringLiteral("norvik_vademecum_rk_button_"), kVademecumIkonu, aID, aImgID, aName);
}

QString SGKTools::KarekodIslemleriTableEkleBetigi(const TReceteDto &aRecete, bool aRafTakip)
{
    QJsonArray satirlar;
    for (const TReceteIlacItemDto &i : aRecete.IlacItems) {
        QJsonArray h{i.Barkod,
                     i.Adi,
                     Sayi(i.Miktar),
                     Sayi(i.Bakiye),
                     Sayi(i.KullanimMiktar) + QLatin1Char('x') + i.KullanimDozuIzah + QStringLiteral(" (")
                         + Sayi(i.PeriyotGun) + i.Periyot + QLatin1Char(')'),
                     Sayi(i.Miktar - i.KarekodSayisi)};
        if (aRafTakip)
            h.append(i.Rafi);
        satirlar.append(h);
    }
    QStringList basliklar{QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"), QStringLiteral("Mevcut"),
                          QStringLiteral("Doz"), QStringLiteral("Eksik KK.")};
    if (aRafTakip)
        basliklar.append(QStringLiteral("Yer Bilgisi"));
    // The rows go in as JSON, read by JSON.parse from a string literal: no
    // value of a line is ever script text.
    const QString veri = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("b"), QJsonArray::fromStringList(basliklar)},
                                                                     {QStringLiteral("s"), satirlar}})
                                               .toJson(QJsonDocument::Compact));
    return QStringLiteral(
               "(function(){%1var t=byId('form1:textarea1');if(!t)return false;var a=t;"
               "for(var i=0;i<7;i++){if(!a.parentNode)return false;a=a.parentNode;}"
               "var d=JSON.parse(%2),tr=document.createElement('tr'),td=document.createElement('td'),tb=document.createElement('table');"
               "tb.setAttribute('width','100%');tb.setAttribute('class','borderTable');"
               "var th=document.createElement('thead'),hr=document.createElement('tr');"
               "d.b.forEach(function(b){var c=document.createElement('th');c.className='headerClass';c.innerText=b;"
               "c.style.fontWeight='bold';hr.appendChild(c);});th.appendChild(hr);tb.appendChild(th);"
               "var bd=document.createElement('tbody');"
               "d.s.forEach(function(s,i){var r=document.createElement('tr');r.className='rowClass'+((i&1)?'2':'1');"
               "s.forEach(function(v,k){var c=document.createElement('td');c.className='outputText';c.id='f:tblIlacList:'+i+':ts'+(k+1);"
               "c.innerText=v;c.style.fontWeight='bold';if(k===0)c.style.display='None';"
               "else if(k===1)c.title='Buraya tıklayarak ürünün karekod bilgilerine ulaşabilirsiniz.';"
               "else c.style.textAlign='right';r.appendChild(c);});bd.appendChild(r);});"
               "tb.appendChild(bd);td.appendChild(tb);tr.appendChild(td);a.insertBefore(tr,a.firstChild);return true;})()")
        .arg(kById, Js(veri));
}
