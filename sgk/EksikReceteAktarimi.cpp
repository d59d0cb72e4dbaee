/*
 * Takes a missing-prescription run from the chosen period to the written report. AralikHatasi
 * settles the days, then TEksikReceteTaramasi reads list pages; it keeps day and page between
 * calls, so the step that SayfaOku answers must be carried out before the next call.
 * ReceteSayfasiniOku turns a prescription page into a record, and KarekodBaslat and KarekodSonraki
 * choose the next button from the state and the page's source. ServisSerileriyleKaydet saves a
 * record with its serials through the service and leaves its outcome in TEksikReceteRaporu, which
 * Yaz writes to disk.
 */
#include "sgk/EksikReceteAktarimi.h"

#include "common/ApplicationExceptions.h"
#include "common/Karekod.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/Hasta.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "data/Recete.h"
#include "prescription/ReceteService.h"
#include "sgk/SGKTools.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <QSaveFile>

namespace {

// Calendar order matters: DonemAyi takes a name's position plus one as the month number, and
// Donemler writes the same names into the period texts.
const QStringList &ayAdlari()
{
    static const QStringList adlar{QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                                   QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                                   QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                                   QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return adlar;
}

const QString kIleri = QStringLiteral("İleriye Dönük sorgulama yapmazsınız");

// An element's text as the page shows it.
QString ogeMetni(const TSayfaGoruntusu &aSayfa, const QString &aId)
{
    const TSayfaOgesi *o = SGKTools::GetElementById(aSayfa, aId);
    if (!o)
        return {};
    // The sources are tried in a fixed order: the visible text, then the text read out of the
    // markup, and the form value only when the element has neither.
    if (!o->InnerText.trimmed().isEmpty())
        return o->InnerText.trimmed();
    if (!o->InnerHtml.isEmpty())
        return SGKTools::HtmlMetni(o->InnerHtml);
    return o->Value.trimmed();
}

// Exact id: the pager's links differ only in their last digits.
bool idVar(const TSayfaGoruntusu &aSayfa, const QString &aId)
{
    for (const TSayfaOgesi &o : aSayfa.IdliOgeler)
        if (o.Id == aId)
            return true;
    return false;
}

// Dots and hyphens become slashes first, so 05.02.2024 and 05-02-2024 both reach the date reader
// as 05/02/2024. The time is set to midnight, which lets SayfaOku compare dates directly.
QDateTime listeTarihi(QString aMetin)
{
    aMetin = aMetin.trimmed();
    aMetin.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('/'));
    return QDateTime(Tools::myStrToDate(aMetin), QTime(0, 0));
}

// Cutting as well as padding keeps the report's columns in line when a name is longer than 18
// characters.
QString doldur18(const QString &aMetin)
{
    return aMetin.left(18).leftJustified(18, QLatin1Char(' '));
}

} // namespace

namespace EksikRecete {

bool SayfadaVar(const QString &aKaynak, const QString &aMetin)
{
    if (aKaynak.contains(aMetin))
        return true;
    static const QRegularExpression ref(QStringLiteral("&#(\\d+);"));
    QString okunmus = aMetin;
    QRegularExpressionMatch m;
    // Each pass replaces one reference and searches again from the start, until none is left.
    // "Sonland&#305;rma" becomes "Sonlandırma", since 305 is the code of the dotless i.
    while ((m = ref.match(okunmus)).hasMatch())
        okunmus.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toUInt())));
    return okunmus != aMetin && aKaynak.contains(okunmus);
}

// The current year is listed with all twelve months, including those still to come; AralikHatasi
// is what turns a later month down.
QStringList Donemler(const QDate &aBugun)
{
    QStringList l;
    for (int y = aBugun.year(); y >= 2010; --y)
        for (int m = 12; m >= 1; --m)
            l << QStringLiteral("%1 %2").arg(y).arg(ayAdlari().at(m - 1));
    return l;
}

int DonemYili(const QString &aDonem)
{
    bool ok = false;
    const int y = aDonem.left(4).toInt(&ok);
    // A period needs a blank at position 4 and at least one character after it, so "2024" alone
    // gives 0. The other period functions take 0 as unreadable.
    return ok && aDonem.size() > 5 && aDonem.at(4) == QLatin1Char(' ') ? y : 0;
}

int DonemAyi(const QString &aDonem)
{
    if (!DonemYili(aDonem))
        return 0;
    // An unknown name has index -1 and so gives 0, the same mark as an unreadable year. "2024
    // Şubat" finds index 1 and gives 2.
    return int(ayAdlari().indexOf(aDonem.mid(5).trimmed())) + 1;
}

int AyinSonGunu(const QString &aDonem)
{
    const int y = DonemYili(aDonem), m = DonemAyi(aDonem);
    return y && m ? QDate(y, m, 1).daysInMonth() : 0;
}

QString DonemBaslangici(const QString &aDonem)
{
    const int y = DonemYili(aDonem), m = DonemAyi(aDonem);
    if (!y || !m)
        return {};
    // The day is appended apart from the pattern, because in "%1%201" Qt would read %20 as the
    // place marker. "2024 Şubat" gives 20240201.
    return QStringLiteral("%1%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')) + QStringLiteral("01");
}

QDate DonemGunu(const QString &aDonem, int aGun)
{
    const int son = AyinSonGunu(aDonem);
    // The test has to come before the clamp, whose upper bound must not be below 1. For "2024
    // Şubat" day 31 becomes 29 and day 0 becomes 1.
    if (!son)
        return {};
    return QDate(DonemYili(aDonem), DonemAyi(aDonem), std::clamp(aGun, 1, son));
}

QString DonemGunTarihi(const QString &aDonem, int aGun)
{
    const QDate d = DonemGunu(aDonem, aGun);
    return d.isValid() ? d.toString(u"dd.MM.yyyy") : QString();
}

int OnerilenSonGun(const QString &aDonem, const QDate &aBugun)
{
    if (DonemYili(aDonem) == aBugun.year() && DonemAyi(aDonem) == aBugun.month())
        return aBugun.day();
    return AyinSonGunu(aDonem);
}

QString AralikHatasi(const QString &aDonem, int aIlkGun, int &aSonGun, const QDate &aBugun)
{
    const int son = AyinSonGunu(aDonem);
    if (!son)
        return QStringLiteral("Dönem seçiniz.");
    // The last day is limited before it is compared. For February 2024 with days 31 to 31 the last
    // day becomes 29, and the range is then refused because its first day lies after it.
    aSonGun = std::clamp(aSonGun, 1, son);
    if (aIlkGun < 1 || aIlkGun > aSonGun)
        return QStringLiteral("Başlangıç günü bitiş gününden sonra olamaz.");
    const int y = DonemYili(aDonem), m = DonemAyi(aDonem);
    // Year and month together: December of last year is not "later".
    if (y * 100 + m > aBugun.year() * 100 + aBugun.month())
        return kIleri;
    if (y == aBugun.year() && m == aBugun.month() && (aSonGun > aBugun.day() || aIlkGun > aBugun.day())) {
        // The message is returned although the caller's last day is corrected. If today is the
        // 10th, days 5 to 20 are refused once and become 5 to 10, which passes when asked again.
        aSonGun = aBugun.day();
        return kIleri;
    }
    return {};
}

void IlacTablosunuOku(const TSayfaGoruntusu &aSayfa, int aTablo, TReceteDto &aRecete)
{
    // Cleared before the table test, so a page without a drug table leaves no lines from an
    // earlier reading. In that case Raporlu keeps the value it had.
    aRecete.IlacItems.clear();
    if (aTablo < 0)
        return;
    bool raporlu = false;
    const int satirlar = SGKTools::myGetRowCount(aSayfa, aTablo);
    for (int r = 1; r <= satirlar; ++r) {
        // Table row 0 holds the headings, while the form fields are numbered from 0. Row 1
        // therefore reads its inputs from "f:tbl1:0:", and a change to one index needs the same
        // change to the other.
        const QString on = QStringLiteral("f:tbl1:%1:").arg(r - 1);
        TReceteIlacItemDto i;
        i.Barkod = SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), on + QStringLiteral("t1")).trimmed();
        if (i.Barkod.isEmpty())
            continue;
        i.KurumFiyat = Tools::myStrToFloat(SGKTools::myGetCell(aSayfa, aTablo, r, 4));
        i.FiyatFarki = Tools::myStrToFloat(SGKTools::myGetCell(aSayfa, aTablo, r, 5));
        i.Miktar = Tools::myStrToFloat(SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), on + QStringLiteral("t2")).trimmed());
        i.KullanimMiktar = Tools::StringToFloat(SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), on + QStringLiteral("t3")).trimmed(), 0);
        i.KullanimDozuIzah = SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), on + QStringLiteral("t4")).trimmed();
        i.KullanimDozu = Tools::StringToFloat(i.KullanimDozuIzah, 0);
        const QString periyot = SGKTools::GetFormValue(aSayfa, QStringLiteral("select-one"), on + QStringLiteral("m1")).trimmed();
        static const QStringList adlar{QStringLiteral("Günde"), QStringLiteral("Haftada"), QStringLiteral("Ayda"), QStringLiteral("Yılda")};
        // The select's values 4, 5 and 6 map to 1, 2 and 3, and any other value, an empty one
        // included, to 0. The result indexes adlar, so value 5 gives "Ayda" and the order of that
        // list must stay.
        i.PeriyotIndex = periyot == u"4" ? 1 : periyot == u"5" ? 2 : periyot == u"6" ? 3 : 0;
        i.Periyot = adlar.at(i.PeriyotIndex);
        i.Adi = SGKTools::myGetCell(aSayfa, aTablo, r, 3);
        i.RaporKodu = SGKTools::myGetCell(aSayfa, aTablo, r, 6).trimmed();
        i.IlacBitimTarihi = QDateTime(Tools::myStrToDate(SGKTools::myGetCell(aSayfa, aTablo, r, 7)), QTime(0, 0));
        raporlu = raporlu || !i.RaporKodu.isEmpty();
        aRecete.IlacItems << i;
    }
    aRecete.Raporlu = raporlu;
}

TReceteDto ReceteSayfasiniOku(const TSayfaGoruntusu &aSayfa)
{
    TReceteDto r = SGKTools::ReceteBilgileriniAl(aSayfa);
    // -1 means not found. It also makes the first match win, since a table number is only stored
    // while its variable is still negative.
    int ilac = -1, majistral = -1, tani = -1;
    const int tablolar = SGKTools::myGetTableCount(aSayfa);
    for (int t = 0; t < tablolar; ++t) {
        const QString baslik = SGKTools::myGetCell(aSayfa, t, 0, 1).trimmed();
        // The drug and magistral tables have the same heading, so only their order on the page
        // tells them apart; a third table with it is ignored.
        if (baslik == u"Barkod") {
            if (ilac < 0)
                ilac = t;
            else if (majistral < 0)
                majistral = t;
        } else if (baslik == u"Tanılar" && tani < 0) {
            tani = t;
        }
    }
    IlacTablosunuOku(aSayfa, ilac, r);
    SGKTools::MajistralListesiniAl(aSayfa, r, majistral);
    SGKTools::TaniListesiniAl(aSayfa, r, tani);
    return r;
}

QSet<QString> AktarilanIslemNolari(const QStringList &aIslemNolar)
{
    QSet<QString> var;
    // Without this return an empty list would produce "IN ()" in the query.
    if (aIslemNolar.isEmpty())
        return var;
    QStringList yer;
    QVariantList degerler;
    for (const QString &n : aIslemNolar) {
        degerler << n;
        // The value is added before its marker is made, so the size is already the right number:
        // the first is $1, the second $2, in the order in which the values are bound.
        yer << QStringLiteral("$%1").arg(degerler.size());
    }
    // A number counts as transferred only when its record has a STOK_FIS_ID above 0. A
    // prescription stored without one is left out of the result, and the scan then lists it as not
    // transferred.
    QSqlQuery q = TDBConnection::GetInstance().Connection()->Select(
        QStringLiteral("SELECT DISTINCT ISLEM_NO FROM RECETE WHERE ISLEM_NO IN (%1) AND STOK_FIS_ID > 0").arg(yer.join(u',')),
        degerler);
    while (q.next())
        var.insert(q.value(0).toString());
    return var;
}

QList<TReceteSeriNoItemDto> ReceteninSerileri(const QList<TReceteSeriNoItemDto> &aTumu, const QString &aIslemNo)
{
    QList<TReceteSeriNoItemDto> l;
    for (const TReceteSeriNoItemDto &s : aTumu)
        if (aIslemNo.isEmpty() || s.ReceteNo == aIslemNo)
            l.append(s);
    return l;
}

QList<TReceteSeriNoItemDto> KarekodAlanindanSerileriAl(const QString &aMetin, bool aITSBildirim)
{
    QList<TReceteSeriNoItemDto> l;
    for (const QString &satir : aMetin.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const TKarekod k = TKarekod::Coz(satir.trimmed());
        // Blank or unreadable lines are passed over without a message, so the result can be
        // shorter than the text.
        if (k.Barkod.isEmpty() || k.SeriNo.isEmpty())
            continue;
        TReceteSeriNoItemDto s;
        s.Barkod = k.Barkod;
        s.SeriNo = k.SeriNo;
        s.PartiNo = k.PartiNo;
        s.MiadTarihi = QDateTime(k.MiadTarihi, QTime(0, 0));
        s.ITSBildirim = aITSBildirim;
        l.append(s);
    }
    return l;
}

TKarekodAdimi KarekodBaslat(const QString &aKaynak)
{
    TKarekodAdimi a;
    // Without the cancel button none of the branches applies, and the step goes back with Islendi
    // false and no button to click.
    const bool iptal = SayfadaVar(aKaynak, QStringLiteral("Karekod Sonland&#305;rma &#304;ptal"));
    if (iptal && SayfadaVar(aKaynak, QStringLiteral("ITS Karekod &#304;&#351;lemleri"))
        && aKaynak.contains(QLatin1String("f:buttonKarekodSonlandir"))) {
        a.Durum = 1;
        a.Tikla = QStringLiteral("ITS Karekod İşlemleri");
        a.Islendi = true;
    } else if (iptal) {
        a.Durum = 0;
        a.Tikla = QStringLiteral("Karekod Sonlandırma İptal");
        // Remembers whether the page said the prescription was finished before the cancel is
        // clicked. The caller hands this back to KarekodSonraki, which needs it in state 2 to
        // choose between finishing again and only going back.
        a.KKOnayAl = SayfadaVar(aKaynak, QStringLiteral("Re&#231;ete Sonland&#305;r&#305;ld&#305;"));
        a.Islendi = true;
    }
    return a;
}

// Moves one state forward only when both the state and the page text fit. The path is cancel (0),
// open the QR-code page (1), read the serials (2), save (3), done (4). On any other page the state
// comes back unchanged with Islendi false, so the same state can be tried again on a later page.
TKarekodAdimi KarekodSonraki(int aDurum, bool aKKOnayAl, const QString &aKaynak)
{
    TKarekodAdimi a;
    a.Durum = aDurum;
    a.KKOnayAl = aKKOnayAl;
    a.Islendi = true;
    if (aDurum == 0 && aKaynak.contains(QLatin1String("Karekod bilgileri iptal edildi"))) {
        a.Durum = 1;
        a.Tikla = QStringLiteral("ITS Karekod İşlemleri");
    } else if (aDurum == 1 && SayfadaVar(aKaynak, QStringLiteral("Karekod &#304;&#351;lemleri"))) {
        a.Durum = 2;
        a.SerileriOku = true;
        a.Tikla = QStringLiteral("Geri Dön");
    } else if (aDurum == 2 && SayfadaVar(aKaynak, QStringLiteral("Karekod Sonland&#305;rma &#304;ptal"))) {
        a.Durum = 3;
        a.Kaydet = true;
        a.SonrakiSatir = true;
        // With aKKOnayAl the finish cancelled in state 0 is made again; otherwise the page is
        // simply left.
        a.Tikla = aKKOnayAl ? QStringLiteral("Karekod Sonlandır") : QStringLiteral("Geri Dön");
    } else if (aDurum == 3
               && (SayfadaVar(aKaynak, QStringLiteral("Karekod bilgileri ITS sisteminden &#231;ekildi"))
                   || SayfadaVar(aKaynak, QStringLiteral("Karekod bilgileri &#304;TS'den &#231;ekildi")))) {
        a.Durum = 4;
        a.Tikla = QStringLiteral("Geri Dön");
    } else {
        a.Islendi = false;
    }
    return a;
}

} // namespace EksikRecete

TEksikReceteTaramasi::TEksikReceteTaramasi(int aIlkGun, int aSonGun) : Gun(aIlkGun), TopGun(aSonGun) {}

// Reads the rows of the loaded page into Liste, then answers the next step: the next page, the
// next day or the end. Gun and SayfaNo are moved forward here, so each loaded page must be passed
// in exactly once.
TTaramaAdimi TEksikReceteTaramasi::SayfaOku(const TSayfaGoruntusu &aSayfa)
{
    TTaramaAdimi adim;
    // The page now loaded still belongs to the day already read. Its rows are skipped, as reading
    // them would count them a second time, and Gun was already raised when the return was asked
    // for.
    if (FIlkSayfayaDonuluyor) {
        // Back on the previous day's first page: now the next day.
        FIlkSayfayaDonuluyor = false;
        adim.Tur = TTaramaAdimi::GunuSorgula;
        adim.Gun = Gun;
        return adim;
    }

    struct THam {
        QString IslemNo, SonIslem, Tarih, Adi, Soyadi, Karekod;
    };
    QList<THam> satirlar;
    for (int i = 0; i < 20; ++i) {
        // Row numbers run on across the pages: on the second page SayfaNo is 1, so its fourth row
        // has the number 23. An id that is absent is skipped, which covers a page with fewer than
        // 20 rows.
        const QString p = QStringLiteral("form1:tableExReceteList:%1").arg(SayfaNo * 20 + i);
        if (!idVar(aSayfa, p + QStringLiteral(":text97")))
            continue;
        satirlar.append({ogeMetni(aSayfa, p + QStringLiteral(":text97")), ogeMetni(aSayfa, p + QStringLiteral(":text98")),
                         ogeMetni(aSayfa, p + QStringLiteral(":text99")),
                         Tools::MakeTurkLettersUpperCase(ogeMetni(aSayfa, p + QStringLiteral(":text10"))),
                         Tools::MakeTurkLettersUpperCase(ogeMetni(aSayfa, p + QStringLiteral(":text19"))),
                         ogeMetni(aSayfa, p + QStringLiteral(":text18"))});
    }
    QStringList nolar;
    for (const THam &h : satirlar)
        if (!h.IslemNo.isEmpty())
            nolar << h.IslemNo;
    // Without a look-up callback, or with no numbers on the page, the set stays empty and the rows
    // count as not transferred.
    const QSet<QString> dbde = Aktarilanlar && !nolar.isEmpty() ? Aktarilanlar(nolar) : QSet<QString>();

    QString oncekiTarih;
    for (const THam &h : satirlar) {
        Durum = QStringLiteral("%1 -> %2.Sayfa Alınıyor...").arg(oncekiTarih).arg(SayfaNo + 1);
        oncekiTarih = h.SonIslem;
        const bool var = dbde.contains(h.IslemNo);
        const QDateTime tarih = listeTarihi(h.Tarih);
        bool ayni = false;
        // Number and date together identify a row. A repeated one is not listed again and the
        // first entry stays as it is, but both counters below still include it, so RecCount can
        // exceed the size of Liste.
        for (const TEksikReceteDto &r : std::as_const(Liste))
            ayni = ayni || (r.IslemNo == h.IslemNo && r.ReceteTarihi == tarih);
        if (!ayni) {
            TEksikReceteDto r;
            r.IslemNo = h.IslemNo;
            r.ReceteTarihi = tarih;
            r.SonIslemTarihi = listeTarihi(h.SonIslem);
            r.HastaAdi = h.Adi;
            r.HastaSoyadi = h.Soyadi;
            r.Karekod = h.Karekod;
            r.Aktarilmis = var;
            Liste.append(r);
        }
        ARecCount += var ? 1 : 0;
        ++RecCount;
    }

    // Raised before the pager is searched: after the first page it is 1, and the link ending in
    // "__1" is the one looked for.
    ++SayfaNo;
    const QString sonraki = EksikRecete::PagerOneki + QString::number(SayfaNo);
    if (idVar(aSayfa, sonraki)) {
        adim.Tur = TTaramaAdimi::SayfayaGit;
        adim.Id = sonraki;
        return adim;
    }
    // The day's last page.
    if (Gun >= TopGun) {
        adim.Tur = TTaramaAdimi::Bitti;
        Durum = adim.Durum = Liste.isEmpty() ? QStringLiteral("Aktarılacak Reçete Bulunamadı...")
                                             : QStringLiteral("Reçete Tarama İşlemi Bitti...");
        return adim;
    }
    ++Gun;
    SayfaNo = 0;
    const QString ilk = EksikRecete::PagerOneki + QStringLiteral("0");
    if (idVar(aSayfa, ilk)) {
        // Going back to the first page takes a step of its own, so the flag tells the next call
        // not to read that page. When there is no link to page 0, the new day is asked for at
        // once.
        FIlkSayfayaDonuluyor = true;
        adim.Tur = TTaramaAdimi::SayfayaGit;
        adim.Id = ilk;
        return adim;
    }
    adim.Tur = TTaramaAdimi::GunuSorgula;
    adim.Gun = Gun;
    return adim;
}

QString TEksikReceteRaporu::Satir(const QString &aIslemNo, const QString &aAdi, const QString &aSoyadi,
                                  const QDate &aAlisTarihi, const QString &aNot)
{
    // Ten blanks are as wide as a dd.MM.yyyy date, so the note starts in the same column on lines
    // without one.
    const QString tarih = aAlisTarihi.isValid() ? aAlisTarihi.toString(u"dd.MM.yyyy") : QString(10, QLatin1Char(' '));
    return aIslemNo + QStringLiteral("  ") + doldur18(aAdi) + QLatin1Char(' ') + doldur18(aSoyadi) + QLatin1Char(' ')
           + tarih + QLatin1Char(' ') + aNot;
}

void TEksikReceteRaporu::Ekle(const QString &aIslemNo, const QString &aAdi, const QString &aSoyadi,
                              const QDate &aAlisTarihi, bool aSeriVar)
{
    FSatirlar << Satir(aIslemNo, aAdi, aSoyadi, aAlisTarihi, aSeriVar ? QString() : SeriYokNotu);
}

void TEksikReceteRaporu::HataEkle(const QString &aIslemNo, const QString &aAdi, const QString &aSoyadi,
                                  const QString &aNeden)
{
    // Line breaks inside a reason are folded into blanks, which keeps each failure on one line of
    // the report.
    QString neden = aNeden.simplified();
    FSatirlar << Satir(aIslemNo, aAdi, aSoyadi, QDate(), QStringLiteral("AKTARILAMADI: ") + neden);
    ++FHata;
}

void TEksikReceteRaporu::Temizle()
{
    // The lines and the count go together, because Mesaj speaks of failures that the report is
    // expected to explain.
    FSatirlar.clear();
    FHata = 0;
}

QString TEksikReceteRaporu::Yaz(const QString &aKlasor) const
{
    const QString yol = QDir(aKlasor).absoluteFilePath(DosyaAdi);
    QSaveFile f(yol);
    QByteArray b;
    for (const QString &s : FSatirlar)
        b += s.toUtf8() + "\r\n";
    // The tests run in this order and stop at the first failure. QSaveFile replaces the old report
    // only on commit, so a failed write leaves the earlier file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        throw Exception(QStringLiteral("Aktarılan reçete bilgileri %1 dosyasına yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(yol), f.errorString()));
    return QDir::toNativeSeparators(yol);
}

QString TEksikReceteRaporu::Mesaj(const QString &aDosya) const
{
    QString m = QStringLiteral("Aktarılan reçete bilgileri %1|dosyası olarak saklandı!").arg(aDosya);
    if (FHata > 0)
        m += QStringLiteral("\r\n%1 reçete aktarılamadı; nedenleri raporda yazılıdır.").arg(FHata);
    return m;
}

namespace EksikRecete {

bool ServisSerileriyleKaydet(TReceteService &aServis, TReceteDto &aDto, const QList<TReceteSeriNoItemDto> &aTumSeriler,
                             TEksikReceteRaporu &aRapor, const TStokTanimla &aStokTanimla)
{
    TRecete *recete = nullptr;
    try {
        recete = aServis.SaveRecete(aDto, aStokTanimla);
    } catch (const EAbort &) {
        // An abort has to end the run instead of becoming a report line, so its handler stands
        // before the general one.
        throw;
    } catch (const std::exception &e) {
        aRapor.HataEkle(aDto.IslemNo, aDto.HastaAdi, aDto.HastaSoyadi, QString::fromUtf8(e.what()));
        return false;
    }
    if (!recete) {
        aRapor.HataEkle(aDto.IslemNo, aDto.HastaAdi, aDto.HastaSoyadi, QStringLiteral("Reçete kaydedilemedi."));
        return false;
    }
    // Number, names and date are taken here, before the serial calls below can put another record
    // in recete. The values read from the page stand in where the saved record has no number or no
    // patient.
    const QString islemNo = recete->IslemNo().isEmpty() ? aDto.IslemNo : recete->IslemNo();
    const THasta *hasta = recete->Hasta();
    const QString adi = hasta ? hasta->Adi() : aDto.HastaAdi;
    const QString soyadi = hasta ? hasta->Soyadi() : aDto.HastaSoyadi;
    const QDate alis = recete->AlisTarihi().date();

    const QList<TReceteSeriNoItemDto> seriler = ReceteninSerileri(aTumSeriler, aDto.IslemNo);
    QString seriHatasi;
    if (!seriler.isEmpty()) {
        try {
            QString mesaj;
            if (TRecete *r = aServis.SaveReceteSeri(aDto, seriler, mesaj))
                recete = r;
            // A message can come back without an exception. It is reported as a serial failure
            // too, yet the finishing call below is still made.
            seriHatasi = mesaj.simplified();
            // Set before the call that receives aDto, and it stays set in the caller's object
            // afterwards.
            aDto.ReceteAktarIslemTipi = raitKKSonlandir;
            if (TRecete *r = aServis.UpdateKarekodSonlandir(aDto))
                recete = r;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            // The prescription is already saved at this point, so the error is only kept for the
            // report. The line counts as a failure while the function still returns true.
            seriHatasi = QString::fromUtf8(e.what()).simplified();
        }
    }
    bool seriVar = false;
    try {
        // Asked even when the run had no serials for this prescription, since the answer decides
        // whether the line gets the missing-serial note.
        seriVar = aServis.RecetedeSeriVar(recete, true);
    } catch (const std::exception &) {
        // Unknown: told as missing.
    }
    if (!seriHatasi.isEmpty())
        aRapor.HataEkle(islemNo, adi, soyadi, QStringLiteral("Reçete kaydedildi, seriler: ") + seriHatasi);
    else
        aRapor.Ekle(islemNo, adi, soyadi, alis, seriVar);
    return true;
}

} // namespace EksikRecete
