/*
 * Recognises a Medula page from its HTML text, address and element values, and turns its tables
 * into prescription, invoice, data-matrix and stock records. Most readers work on a
 * TSayfaGoruntusu: they find a table by its header caption, then take cells by position and form
 * fields by element id. ReceteyiSayfadanAl builds a whole prescription from these parts, and
 * IlacTablosuSatirlari gives the rows that StokKolonlariBetigi writes back to the page as script.
 * TMedulaTusZinciri is the stateful part: Basla picks the first button for a key, and
 * SayfaTamamlandi, called once per finished page, picks the next one until a button is missing or
 * the prescription number changes.
 */
#include "sgk/MedulaSayfasi.h"

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "sgk/SGKTools.h"

#include <QRegularExpression>

namespace {

// The outer list is indexed by the integer value of TMedulaAnlam, so its entries must stay in the
// order of that enum: a value added there needs its entry at the same position here. Each entry
// holds the spellings of one message, often both as plain Turkish letters and as numeric HTML
// entities, because the search runs on raw page source where either form can occur.
const QStringList &Bicimler(TMedulaAnlam aAnlam)
{
    static const QList<QStringList> bicimler = {
        {QStringLiteral("Kayıt tamamlandı. Reçete numarası"),
         QStringLiteral("Kay&#305;t tamamland&#305;. Re&#231;ete numaras&#305;")},
        {QStringLiteral("nolu reçete silindi"), QStringLiteral("nolu re&#231;ete silindi")},
        {QStringLiteral("sat&#305;&#351; bildirimi yap&#305;ld&#305;"), QStringLiteral("Satış Bildirimi Yapıldı"),
         QStringLiteral("Sat&#305;&#351; Bildirimi Yap&#305;ld&#305;"), QStringLiteral("satış bildirimi yapıldı")},
        {QStringLiteral("sat&#305;&#351; iptali yap&#305;ld&#305;"), QStringLiteral("İTS'den satış iptali yapıldı."),
         QStringLiteral("Satış Bildirim İptali Yapıldı"), QStringLiteral("Sat&#305;&#351; &#304;ptali Yap&#305;ld&#305;"),
         QStringLiteral("satış iptali yapıldı"), QStringLiteral("Satış İptali Yapıldı")},
        {QStringLiteral("Karekod bilgileri ITS sisteminden &#231;ekildi"),
         QStringLiteral("Karekod bilgileri &#304;TS'den &#231;ekildi"),
         QStringLiteral("Karekod bilgileri ITS sisteminden çekildi"), QStringLiteral("Karekod bilgileri İTS'den çekildi")},
        {QStringLiteral("Karekod bilgileri iptal edildi")},
        {QStringLiteral("T.C. Kimlik No"), QStringLiteral("Reçete Sahibi T.C."), QStringLiteral("Re&#231;ete Sahibi T.C.")},
        {QStringLiteral("Reçeteyi kaydetmek istediğinizden emin misiniz"),
         QStringLiteral("Receteyi kaydetmek istediginizden emin misiniz")},
        {QStringLiteral("Reçeteyi silmek istediğinizden emin misiniz"),
         QStringLiteral("Receteyi silmek istediginizden emin misiniz")},
    };
    return bicimler.at(int(aAnlam));
}

// True when at least one of the texts occurs. The comparison is case sensitive and does not decode
// entities, which is why callers pass both the plain and the entity spelling of a caption.
bool Icerir(const QString &aKaynak, std::initializer_list<const char16_t *> aMetinler)
{
    for (const char16_t *m : aMetinler)
        if (aKaynak.contains(QString::fromUtf16(m)))
            return true;
    return false;
}

QString Etiket(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    return SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, aId));
}

// Trimming matters to the callers: table captions are compared with exact equality, so padding
// around a header cell would hide the table.
QString Hucre(const TSayfaGoruntusu &aDoc, int aTablo, int aSatir, int aSutun)
{
    return SGKTools::myGetCell(aDoc, aTablo, aSatir, aSutun).trimmed();
}

// The value of the form element with that id (last match), whatever its kind.
QString Deger(const TSayfaGoruntusu &aDoc, const QString &aId)
{
    // The loop runs on after a match, so a later element with the same id replaces an earlier
    // value. An id that is not on the page gives an empty string, the same as an empty field.
    QString r;
    for (const TSayfaOgesi &e : aDoc.IdliOgeler)
        if (e.Id.compare(aId, Qt::CaseInsensitive) == 0)
            r = e.Value;
    return r;
}

// The first table whose header cell (row 0, column aSutun) is aBaslik; -1 without one.
int Tablo(const TSayfaGoruntusu &aDoc, int aSutun, const QString &aBaslik, int aSira = 1)
{
    // The counter moves only on tables whose caption matches, because && skips the increment
    // otherwise. With aSira = 2 the first matching table is passed over and the second one is
    // returned.
    int bulunan = 0;
    for (int t = 0; t < aDoc.Tablolar.size(); ++t)
        if (Hucre(aDoc, t, 0, aSutun) == aBaslik && ++bulunan == aSira)
            return t;
    return -1;
}

// For doses and periods, where a dot is always a decimal point: "0,5" gives 0.5 and "1.234" stays
// 1.234, unlike in Tutar. Text that is not a plain number gives 0, and aOk tells that apart from a
// real zero.
double Sayi(const QString &aMetin, bool *aOk = nullptr)
{
    bool ok = false;
    const double d = QString(aMetin).replace(u',', u'.').trimmed().toDouble(&ok);
    if (aOk)
        *aOk = ok;
    return ok ? d : 0;
}

} // namespace

namespace MedulaSayfasi {

bool Gosterir(const QString &aKaynak, TMedulaAnlam aAnlam)
{
    for (const QString &b : Bicimler(aAnlam))
        if (aKaynak.contains(b))
            return true;
    return false;
}

// The checks run from top to bottom and the first match wins, so their order is part of the rule.
// Several of them also ask for a form element's id, since a caption alone can appear on other
// pages, for example as a menu entry.
TMedulaSayfaTuru AktifSayfaBul(const QString &k)
{
    if (Icerir(k, {u"Karekod İşlemleri", u"Karekod &#304;&#351;lemleri"}) && k.contains(QLatin1String("form1:buttonSatisIptali")))
        return mstKarekod;
    const bool sonlandirilmamis = Icerir(k, {u"Sonlandırılmamış Reçeteler", u"Sonland&#305;r&#305;lmam&#305;&#351; Re&#231;eteler"});
    // The daily list must be tested before the general one: "Reçete Listesi Sorgulama" is also the
    // beginning of "Reçete Listesi Sorgulama (Günlük)", so in the opposite order a daily page with
    // that caption would be reported as mstReceteListesi.
    if (sonlandirilmamis
        && Icerir(k, {u"Reçete Listesi Sorgulama (Günlük)", u"Re&#231;ete Listesi Sorgulama (G&#252;nl&#252;k)",
                      u"Re&#231;ete Listesi (G&uuml;nl&uuml;k)", u"Reçete Listesi (Günlük)"}))
        return mstGunlukListe;
    if (sonlandirilmamis && Icerir(k, {u"Reçete Listesi Sorgulama", u"Re&#231;ete Listesi Sorgulama"}))
        return mstReceteListesi;
    if (Icerir(k, {u"İlaç İşlemleri", u"&#304;la&#231; &#304;&#351;lemleri"}) && k.contains(QLatin1String("form1:buttonBarkodSorgula")))
        return mstIlacIslemleri;
    if (Icerir(k, {u"İlaç Bilgileri", u"&#304;la&#231; Bilgileri"}) && k.contains(QLatin1String("f:t18")))
        return mstIlacBilgileri;
    if (Icerir(k, {u"Manuel Reçete", u"Manuel Re&#231;ete"}) && k.contains(QLatin1String("form1:buttonManuelReceteYeni")))
        return mstManuelRecete;
    if (Icerir(k, {u"Reçete Sorgulama", u"Re&#231;ete Sorgulama"}))
        return mstReceteSorgu;
    if (Icerir(k, {u"Kullanım Süresi Dolmamış İlaç Sorgu",
                   u"Kullan&#305;m S&#252;resi Dolmam&#305;&#351; &#304;la&#231; Sorgu"}))
        return mstIlacSorgu;
    if (Icerir(k, {u"E-Reçete Sorgu", u"E-Re&#231;ete Sorgu"}) && k.contains(QLatin1String("form1:textSmartDeger")))
        return mstEReceteSorgu;
    if (Icerir(k, {u"ÜTS İşlemleri", u"&#220;TS &#304;&#351;lemleri"})
        && Icerir(k, {u"ÜTS Bildirimi Zorunlu İlaçlar", u"&#220;TS Bildirimi Zorunlu &#304;la&#231;lar"}))
        return mstUts;
    return mstDiger;
}

// Matches by substring, so entries without ".jsp" cover a family of addresses: "ReceteListe" also
// accepts "ReceteListeGunluk.jsp". Upper and lower case must agree.
bool ReceteSayfasiAdresi(const QString &aAdres)
{
    for (const char *s : {"ReceteIslem.jsp", "ReceteIslem2.jsp", "KarekodIslem.jsp", "ReceteListeGunluk", "ReceteSorgu",
                          "ReceteListe", "KartsizEreceteSorgu.jsp", "IlacSorgu.jsp", "IlacListe.jsp"})
        if (aAdres.contains(QLatin1String(s)))
            return true;
    return false;
}

// Reads an amount in Turkish notation after dropping "&nbsp;", "TL" and all white space. Empty or
// unreadable text gives 0, so a caller can't tell a missing amount from a zero one.
double Tutar(const QString &aMetin)
{
    QString s = aMetin;
    s.remove(QStringLiteral("&nbsp;")).remove(QStringLiteral("TL"), Qt::CaseInsensitive);
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    if (s.isEmpty())
        return 0;
    // A comma settles the meaning: dots are then thousands separators and go first, so "1.234,56"
    // becomes "1234.56". Replacing the comma before removing the dots would lose the decimal
    // point. Without a comma, "1.234.567" gives 1234567 and "1.234" gives 1234, while "12.50" has
    // two digits after its dot and stays 12.5.
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (s.count(u'.') > 1 || QRegularExpression(QStringLiteral("^-?\\d{1,3}\\.\\d{3}$")).match(s).hasMatch()) {
        s.remove(u'.'); // "1.234": a thousands group, as Medula writes it
    }
    bool ok = false;
    const double d = s.toDouble(&ok); // QString::toDouble reads "." whatever the locale
    return ok ? d : 0;
}

// Decides whether the page is to be read. A saved prescription or one already shown is enough by
// itself; otherwise there must be a real number (empty and "0" both mean none) and one of the four
// addresses below.
bool OkumaKosulu(bool aKaydedildi, const QString &aGosterilen, const QString &aIslemNo, const QString &aAdres)
{
    if (aKaydedildi || !aGosterilen.isEmpty())
        return true;
    if (aIslemNo.isEmpty() || aIslemNo == QLatin1String("0"))
        return false;
    for (const char *s : {"ReceteSorgu.jsp", "ReceteListe.jsp", "ReceteListeGunluk.jsp", "ReceteIslem2.jsp"})
        if (aAdres.contains(QLatin1String(s)))
            return true;
    return false;
}

// The last table with both captions wins, as the loop doesn't stop at a match. Only when no table
// has both does the first one with "Barkod" in column 1 serve, and without that the result is -1.
int IlacTablosu(const TSayfaGoruntusu &aDoc)
{
    int son = -1;
    for (int t = 0; t < aDoc.Tablolar.size(); ++t)
        if (Hucre(aDoc, t, 0, 1) == QLatin1String("Barkod") && Hucre(aDoc, t, 0, 2) == QLatin1String("Adet / Periyot / Doz"))
            son = t;
    return son >= 0 ? son : Tablo(aDoc, 1, QStringLiteral("Barkod"));
}

// Fills the drug lines from two sources: names, prices and report data come from table cells,
// quantities and doses from the input fields of the same row. aEsdeger is read and lengthened
// here, never shortened, and keeps one text per page row.
void IlacListesiniAl(const TSayfaGoruntusu &aDoc, int aTablo, TReceteDto &aRecete, QStringList &aEsdeger)
{
    aRecete.IlacItems.clear();
    const int satirlar = SGKTools::myGetRowCount2(aDoc, aTablo);
    // Padding up to the row count guarantees that aEsdeger.at(r - 1) below exists for each drug
    // row, even when the caller passes an empty list.
    while (aEsdeger.size() < satirlar)
        aEsdeger << QString();
    // Table row 0 is the header while the element ids count from 0, so row r belongs to
    // "f:tbl1:(r-1):". Row 3, for example, reads its barcode from "f:tbl1:2:t1".
    for (int r = 1; r < satirlar; ++r) {
        const QString on = QStringLiteral("f:tbl1:%1:").arg(r - 1);
        const QString barkod = Deger(aDoc, on + QLatin1String("t1")).trimmed();
        if (barkod.isEmpty())
            continue;
        TReceteIlacItemDto i;
        i.Barkod = barkod;
        i.Adi = Hucre(aDoc, aTablo, r, 3);
        i.KurumFiyat = Tutar(Hucre(aDoc, aTablo, r, 4));
        i.FiyatFarki = Tutar(Hucre(aDoc, aTablo, r, 5));
        // The quantity goes through Tutar and the dose fields through Sayi, so the same text can
        // differ: "1.234" is 1234 as a quantity but 1.234 as a dose.
        i.Miktar = Tutar(Deger(aDoc, on + QLatin1String("t2")));
        i.KullanimMiktar = Sayi(Deger(aDoc, on + QLatin1String("t3")));
        // The dose text is kept beside its number because it need not be numeric: for such text
        // KullanimDozu becomes 0 and only KullanimDozuIzah still holds what the page said.
        i.KullanimDozuIzah = Deger(aDoc, on + QLatin1String("t4")).trimmed();
        i.KullanimDozu = Sayi(i.KullanimDozuIzah);
        i.PeriyotGun = Sayi(Deger(aDoc, on + QLatin1String("t5")));
        const QString periyot = Deger(aDoc, on + QLatin1String("m1"));
        // The select box's values "4", "5" and "6" become 1, 2 and 3; anything else, an empty
        // value included, falls to 0. The index therefore stays within the four names in adlar,
        // and "5" gives "Ayda".
        i.PeriyotIndex = periyot == QLatin1String("4") ? 1 : periyot == QLatin1String("5") ? 2 : periyot == QLatin1String("6") ? 3 : 0;
        static const QStringList adlar = {QStringLiteral("Günde"), QStringLiteral("Haftada"), QStringLiteral("Ayda"),
                                          QStringLiteral("Yılda")};
        i.Periyot = adlar.at(i.PeriyotIndex);
        i.RaporKodu = Hucre(aDoc, aTablo, r, 6);
        const QDate bitis = Tools::myStrToDate(Hucre(aDoc, aTablo, r, 7));
        if (bitis.isValid())
            i.IlacBitimTarihi = QDateTime(bitis, QTime(0, 0));
        // The lookup uses the page row, not the position in IlacItems, because rows without a
        // barcode are skipped and the two can drift apart. The text has the form
        // barcode~other~..., and only the second part is taken: with barcode A, "A~B~C" gives B.
        // The check on the prefix drops a text left over from another drug that stood in this row
        // before.
        const QString &esd = aEsdeger.at(r - 1);
        if (esd.startsWith(barkod + u'~'))
            i.RecYazBarkod = esd.mid(barkod.size() + 1).section(u'~', 0, 0);
        aRecete.IlacItems << i;
    }
    // Set after the loop since one line with a report code is enough. It replaces whatever value
    // aRecete.Raporlu had on entry.
    aRecete.Raporlu = std::any_of(aRecete.IlacItems.cbegin(), aRecete.IlacItems.cend(),
                                  [](const TReceteIlacItemDto &i) { return !i.RaporKodu.isEmpty(); });
}

// The header data comes first because it creates the record that the three list readers then fill.
// If there is no drug table, IlacItems and aEsdeger are left untouched by this method.
TReceteDto ReceteyiSayfadanAl(const TSayfaGoruntusu &aDoc, QStringList &aEsdeger)
{
    TReceteDto r = SGKTools::ReceteBilgileriniAl(aDoc);
    r.ERecete = aDoc.Kaynak.contains(QLatin1String("buttonEreceteGoruntule"));
    const int ilac = IlacTablosu(aDoc);
    if (ilac >= 0)
        IlacListesiniAl(aDoc, ilac, r, aEsdeger);
    // The compounded drugs are looked for in the second table with "Barkod" in column 1, hence the
    // 2; the index passed on is -1 when the page has just one such table.
    SGKTools::MajistralListesiniAl(aDoc, r, Tablo(aDoc, 1, QStringLiteral("Barkod"), 2));
    SGKTools::TaniListesiniAl(aDoc, r, Tablo(aDoc, 1, QStringLiteral("Tanılar")));
    return r;
}

// Three independent rules. Sequential distribution counts unless the drug is compounded, the
// number is one of the two placeholders or it has 10 characters. Ten-character numbers starting
// with 1000, 1001 or 1002 count only with aYurtDisiTevziAktar, so "1001234567" depends on that
// setting alone. The number 55555555555 counts whatever the flags say.
bool TevziRecetesi(const TReceteDto &aRecete, bool aYurtDisiTevziAktar)
{
    const QString &tc = aRecete.TCKimlikNo;
    if (aRecete.SiraliDagitim && tc != QLatin1String("11111111111") && tc != QLatin1String("22222222222")
        && !aRecete.IsMajistral && tc.size() != 10)
        return true;
    if (aYurtDisiTevziAktar && tc.size() == 10
        && (tc.startsWith(QLatin1String("1000")) || tc.startsWith(QLatin1String("1001")) || tc.startsWith(QLatin1String("1002"))))
        return true;
    return tc == QLatin1String("55555555555");
}

// Tells whether the page still belongs to aRecete. Pages that show a patient name or prescription
// number are compared with the record, and the drug information and compounded drug pages are
// accepted by their captions. With aTelefonBos the answer is false before the page is looked at.
bool AyniReceteSayfasiMi(const TSayfaGoruntusu &aDoc, const TReceteDto &aRecete, bool aTelefonBos)
{
    if (aTelefonBos)
        return false;
    const QString &k = aDoc.Kaynak;
    const auto var = [&k](std::initializer_list<const char16_t *> m) { return Icerir(k, m); };
    if (var({u"E-Reçete Bilgileri", u"E-Re&#231;ete Bilgileri"}) && Etiket(aDoc, QStringLiteral("form1:textKisiAdi")) == aRecete.HastaAdi)
        return true;
    if (var({u"Rapor Görme", u"Rapor G&#246;rme", u"Kullanılan İlaç Listesi", u"Kullan&#305;lan &#304;la&#231; Listes",
             u"Rapor Listesi", u"Muayene Detay"})
        && Etiket(aDoc, QStringLiteral("form1:text7")) == aRecete.HastaAdi)
        return true;
    if (var({u"İlaç Bilgileri", u"&#304;la&#231; Bilgileri"}) && k.contains(QLatin1String("SUT Bilgileri")))
        return true;
    if (var({u"Reçete Bilgi", u"Re&#231;ete Bilgi"}) && Etiket(aDoc, QStringLiteral("form1:text3")) == aRecete.IslemNo)
        return true;
    return var({u"Majistral İlaç İşlemleri", u"Majistral &#304;la&#231; &#304;&#351;lemleri"})
        && k.contains(QLatin1String("Hammadde Bilgileri"));
}

// Parses one scanned code per line and gives each result the same ITSBildirim value, aIts.
// Repeated codes are kept as separate entries, in the order of the text.
QList<TReceteSeriNoItemDto> KarekodListesiniAl(const QString &aMetin, bool aIts)
{
    QList<TReceteSeriNoItemDto> r;
    for (const QString &satir : aMetin.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (satir.trimmed().isEmpty())
            continue;
        QString barkod, seri, parti;
        QDate miad;
        Tools::FetchBarcode(satir.trimmed(), 0, barkod, seri, parti, miad);
        // Barcode and serial number together identify a pack, so a line lacking either is dropped
        // without notice. The lot number may be empty, and an invalid expiry date just leaves
        // MiadTarihi unset.
        if (barkod.isEmpty() || seri.isEmpty())
            continue;
        TReceteSeriNoItemDto s;
        s.Barkod = barkod;
        s.SeriNo = seri;
        s.PartiNo = parti;
        if (miad.isValid())
            s.MiadTarihi = QDateTime(miad, QTime(0, 0));
        s.ITSBildirim = aIts;
        r << s;
    }
    return r;
}

// Gives the number Medula reports as deleted, or nothing. An empty aNeden with no result means the
// page has no deletion message; a filled one means there was a message but it could not be matched
// to the prescription, so the local record must stay.
std::optional<QString> SilinenIslemNo(const QString &aKaynak, const QString &aGosterilen, QString &aNeden)
{
    aNeden.clear();
    qsizetype at = -1;
    for (const QString &b : Bicimler(TMedulaAnlam::Silindi)) {
        at = aKaynak.indexOf(b);
        if (at >= 0)
            break;
    }
    if (at < 0)
        return std::nullopt;
    // The number is the text between the last ">" before the message and the message itself:
    // "<span>3ABC12 nolu reçete silindi" gives "3ABC12". With no ">" at all, lastIndexOf returns
    // -1 and the text is taken from the start of the source.
    const qsizetype acilis = aKaynak.lastIndexOf(u'>', at);
    const QString no = aKaynak.mid(acilis + 1, at - acilis - 1).trimmed();
    static const QRegularExpression bicim(QStringLiteral("^[0-9A-Za-z]{4,20}$"));
    // Demanding 4 to 20 letters or digits keeps a piece of a sentence or an empty string from
    // being used as the number of a record to delete.
    if (!bicim.match(no).hasMatch()) {
        aNeden = QStringLiteral("Medula'nın silindi bildirdiği reçete numarası okunamadı; yerel reçete silinmedi.");
        return std::nullopt;
    }
    // The comparison is made only when a prescription is shown; with an empty or "0" aGosterilen
    // the number from the page is accepted as it is.
    if (!aGosterilen.isEmpty() && aGosterilen != QLatin1String("0") && no != aGosterilen) {
        aNeden = QStringLiteral("Medula'nın sildiği reçete (%1) ekrandaki reçete (%2) değil; yerel reçete silinmedi.")
                     .arg(no, aGosterilen);
        return std::nullopt;
    }
    return no;
}

// Both records are cleared first, so a page without the invoice table leaves them at their
// defaults and not with the previous invoice's values.
void FaturaBilgileriniAl(const TSayfaGoruntusu &aDoc, TFaturaUstBilgiDto &aUst, TFaturaBilgiDto &aBilgi)
{
    aUst = {};
    aBilgi = {};
    const int t = Tablo(aDoc, 0, QStringLiteral("Fatura Bilgileri"));
    if (t < 0)
        return;
    // The cells are addressed by fixed row and column, left values in column 2 and right ones in
    // column 6. A row inserted by Medula would shift all fields below it without any error, since
    // an unreadable amount simply reads as 0.
    const auto m = [&](int r, int c) { return Hucre(aDoc, t, r, c); };
    const auto n = [&](int r, int c) { return Tutar(m(r, c)); };
    aUst.Dokum = m(2, 2);
    aUst.Donem = m(3, 2);
    aUst.FaturaTuru = m(3, 6);
    aUst.FaturaNo = m(5, 2);
    const QDate tarih = Tools::myStrToDate(m(5, 6));
    if (tarih.isValid())
        aUst.Tarih = QDateTime(tarih, QTime(0, 0));
    aUst.ReceteAdeti = m(7, 6).toInt();
    aBilgi.IskontoTutar = n(6, 2);
    aBilgi.KatPayi = n(7, 2);
    aBilgi.RecKatPayElden = n(8, 2);
    aBilgi.RecKatPayMaastan = n(8, 6);
    aBilgi.MuayeneUcretiElden = n(9, 2);
    aBilgi.MuayeneUcreti = n(9, 6);
    aBilgi.Kdv8 = n(10, 2);
    aBilgi.Kdv18 = n(10, 6);
    aBilgi.Kdv10 = n(11, 2);
    aBilgi.Kdv20 = n(11, 6);
    aBilgi.OdenecekTutar8 = n(12, 2);
    aBilgi.OdenecekTutar18 = n(12, 6);
    aBilgi.OdenecekTutar10 = n(13, 2);
    aBilgi.OdenecekTutar20 = n(13, 6);
    aBilgi.GenelTutar = n(14, 2);
    aBilgi.OdenecekTutar = n(14, 6);
    aBilgi.HizmetBedeliKdv18 = n(15, 2);
    aBilgi.HizmetBedeliKdv20 = n(15, 6);
    aBilgi.HizmetBedeli = n(16, 2);
    aBilgi.HizmetBedeliTutar20 = n(16, 6);
    aBilgi.ToplamOdenecekTutar = n(18, 6);
    QStringList notlar;
    const struct {
        int Oran;
        double Kdv, Odenecek;
    } oranlar[] = {{8, aBilgi.Kdv8, aBilgi.OdenecekTutar8},
                   {18, aBilgi.Kdv18, aBilgi.OdenecekTutar18},
                   {10, aBilgi.Kdv10, aBilgi.OdenecekTutar10},
                   {20, aBilgi.Kdv20, aBilgi.OdenecekTutar20}};
    // Each rate with both a tax and a payable amount adds two lines. A tax of 10 and a payable of
    // 110 at 10% give "Ödenecek Tutar (%10 KDV dahil) : 110.00 TL" and "KDV Tutarı (%10) : 10.00
    // TL". The first arg leaves "%10" in the text, which the second doesn't touch because
    // QString::arg replaces the lowest marker number, here %2.
    for (const auto &o : oranlar)
        if (o.Kdv > 0 && o.Odenecek > 0) {
            // "%.2f" with "." whatever the locale.
            notlar << QStringLiteral("Ödenecek Tutar (%%1 KDV dahil) : %2 TL").arg(o.Oran).arg(QString::number(o.Odenecek, 'f', 2))
                   << QStringLiteral("KDV Tutarı (%%1) : %2 TL").arg(o.Oran).arg(QString::number(o.Kdv, 'f', 2));
        }
    aBilgi.Notlar = notlar.join(QStringLiteral("\r\n"));
}

// Keeps the page's own row index k with each barcode, so rows skipped for an empty barcode don't
// shift the ids the script builds later. The stock starts at 0 and has to be filled in before
// StokKolonlariBetigi is called, or each row is coloured as out of stock.
QList<TStokSatiri> IlacTablosuSatirlari(const TSayfaGoruntusu &aDoc)
{
    QList<TStokSatiri> r;
    const int satirlar = SGKTools::myGetRowCount2(aDoc, IlacTablosu(aDoc));
    for (int k = 0; k + 1 < satirlar; ++k) {
        const QString barkod = Deger(aDoc, QStringLiteral("f:tbl1:%1:t1").arg(k)).trimmed();
        if (!barkod.isEmpty())
            r << TStokSatiri{k, barkod, 0};
    }
    return r;
}

// Builds one self-calling function for the whole table, so its helper byId stays out of the page's
// global names. aReceteKontrol adds a second button to each row.
QString StokKolonlariBetigi(const QList<TStokSatiri> &aSatirlar, bool aReceteKontrol)
{
    QString b = QStringLiteral("(function(){var byId=function(i){return document.getElementById(i);};");
    for (const TStokSatiri &s : aSatirlar) {
        const QString on = QStringLiteral("f:tbl1:%1:").arg(s.Satir);
        // Each row gets a function of its own so that its variables c and n stay separate, and a
        // cell that is not on the page is passed over without stopping the rows after it. The 'g'
        // format with 12 digits writes 10 as "10" and 2.5 as "2.5", without trailing zeros.
        b += QStringLiteral("(function(){var c=byId('%1tdtext1');if(c){c.innerText='%2';c.style.textAlign='center';}")
                 .arg(on, QString::number(s.Bakiye, 'g', 12));
        if (s.Bakiye <= 0)
            b += QStringLiteral("var n=byId('%1t6');if(n)n.style.background='#edb1f9';").arg(on);
        b += QStringLiteral("})();");
        b += SGKTools::CreateVademecumRKButtonBetigi(on + QLatin1String("tdimg1"), on + QLatin1String("tdsimg1"), s.Barkod)
            + u';';
        if (aReceteKontrol)
            b += SGKTools::CreateRKButtonBetigi(on + QLatin1String("tdimg2"), QStringLiteral("f:tbl2:%1:tdsimg2").arg(s.Satir),
                                                s.Barkod)
                + u';';
    }
    return b + QStringLiteral("return true;})()");
}

// Row 0 holds the captions, so reading starts at 1. A row counts only with both a barcode and a
// name.
QList<TUtsZorunluIlac> UtsZorunluIlaclar(const TSayfaGoruntusu &aDoc)
{
    QList<TUtsZorunluIlac> r;
    const int t = Tablo(aDoc, 1, QStringLiteral("Barkod"));
    for (int s = 1; s < SGKTools::myGetRowCount2(aDoc, t); ++s) {
        TUtsZorunluIlac i{Hucre(aDoc, t, s, 1), Hucre(aDoc, t, s, 2)};
        if (!i.Barkod.isEmpty() && !i.Adi.isEmpty())
            r << i;
    }
    return r;
}

} // namespace MedulaSayfasi

// ---- keys -------------------------------------------------------------------

void TMedulaTusZinciri::Bitir()
{
    // Clears the step flags but not FIslemNo, which Basla sets anew for the next chain.
    FButonClick = FListele = FKarekodSon = FYazdir = FGeriDon = FItsKarekod = false;
}

// Returns the caption of the button to press, or an empty string for none; the pressing is left to
// the caller. aDegerler holds the button captions of the current page.
QString TMedulaTusZinciri::Basla(TTus aTus, const QStringList &aDegerler, const QString &aIslemNo)
{
    // A new key starts its own chain.
    Bitir();
    FIslemNo = aIslemNo;
    if (aTus != tusListeleSonlandir) {
        for (const QString &d : aDegerler)
            if (d == QLatin1String("Kaydet") || d == QStringLiteral("E-Reçete Kaydet")) {
                // Only tusKaydetIts continues after saving: the flag makes the next finished page
                // look for "ITS Karekod İşlemleri". The other save keys end with this one press.
                FItsKarekod = aTus == tusKaydetIts;
                return d;
            }
        return {};
    }
    FButonClick = true;
    // "Listele" takes precedence when the page has both buttons, and the chain then goes on with
    // the sales notification. "Karekod Sonlandır" alone enters it near the end, with only printing
    // left.
    if (aDegerler.contains(QStringLiteral("Listele"))) {
        FListele = true;
        return QStringLiteral("Listele");
    }
    if (aDegerler.contains(QStringLiteral("Karekod Sonlandır"))) {
        FYazdir = true;
        return QStringLiteral("Karekod Sonlandır");
    }
    // Neither button: the chain ends here rather than pressing a later page's button.
    Bitir();
    return {};
}

// Takes at most one step per finished page. A step's flag is cleared before its button is looked
// for, so no step runs twice, and a missing button ends the chain instead of waiting for a later
// page.
QString TMedulaTusZinciri::SayfaTamamlandi(const QStringList &aDegerler, const QString &aIslemNo)
{
    if (!Suruyor())
        return {};
    // Stops the chain when the user has moved to another prescription: started on "1234", a page
    // showing "5678" ends it with no press. An empty number or "0" on either side is no evidence
    // of a change and lets it go on.
    if (!aIslemNo.isEmpty() && aIslemNo != QLatin1String("0") && !FIslemNo.isEmpty() && FIslemNo != QLatin1String("0")
        && aIslemNo != FIslemNo) {
        Bitir();
        return {};
    }
    // A chain started before the prescription had a number takes the first one it meets, and from
    // then on the check above compares against it.
    if (FIslemNo.isEmpty() || FIslemNo == QLatin1String("0"))
        FIslemNo = aIslemNo;
    // The captions are narrow literals with Turkish letters, so they must be decoded as UTF-8 to
    // equal the page's strings.
    const auto bas = [&](const char *aDeger) { return aDegerler.contains(QString::fromUtf8(aDeger)); };
    if (FItsKarekod) {
        FItsKarekod = false;
        if (bas("ITS Karekod İşlemleri"))
            return QStringLiteral("ITS Karekod İşlemleri");
        Bitir();
        return {};
    }
    if (FListele) {
        FListele = false;
        if (bas("ITS Satış Bildirimi"))
            return QStringLiteral("ITS Satış Bildirimi");
        Bitir();
        return {};
    }
    if (FYazdir) {
        if (bas("Yazdır")) {
            Bitir();
            return QStringLiteral("Yazdır");
        }
        Bitir();
        return {};
    }
    if (FKarekodSon) {
        FKarekodSon = false;
        // Closing the data-matrix step arms FYazdir, so the page that loads next is the one
        // searched for "Yazdır".
        if (bas("Karekod Sonlandır")) {
            FYazdir = true;
            return QStringLiteral("Karekod Sonlandır");
        }
        Bitir();
        return {};
    }
    if (FGeriDon && FButonClick) {
        FGeriDon = false;
        if (bas("Geri Dön")) {
            FKarekodSon = true;
            return QStringLiteral("Geri Dön");
        }
        Bitir();
        return {};
    }
    return {};
}
