#include "sgk/IlacSorgu.h"

#include "common/ToolsDates.h"
#include "common/ToolsMessages.h"
#include "common/ToolsText.h"
#include "data/PaylasimTools.h"
#include "data/SharingItemsService.h"
#include "sgk/SGKTools.h"

namespace {

const QString Liste = QStringLiteral("form1:tableExKisiIlacList");

QString Hucre(const TSayfaGoruntusu &aDoc, int aIndeks, const char *aSutun)
{
    return SGKTools::HtmlMetni(
        SGKTools::GetTextValue(aDoc, Liste + QLatin1Char(':') + QString::number(aIndeks) + QLatin1Char(':')
                                         + QLatin1String(aSutun)));
}

int Tamsayi(const QString &aMetin)
{
    bool tamam = false;
    const int n = aMetin.trimmed().toInt(&tamam);
    return tamam ? n : 0;
}

// The rows of the list's table that carry drugs: all but the header.
int VeriSatirlari(const TSayfaGoruntusu &aDoc, int aTablo)
{
    return aTablo < 0 ? 0 : SGKTools::myGetRowCount(aDoc, aTablo);
}

} // namespace

QDate TIlacSorgu::RaporluReceteGirisTarihi(const QDate &aVerTarihi)
{
    return aVerTarihi.isValid() ? aVerTarihi.addDays(-15) : QDate();
}

int TIlacSorgu::IlacTablosu(const TSayfaGoruntusu &aDoc)
{
    int bulunan = -1;
    for (int t = 0; t < SGKTools::myGetTableCount(aDoc); ++t)
        if (SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, t, 0, 1)) == QStringLiteral("Reçete No")
            && SGKTools::HtmlMetni(SGKTools::myGetCell(aDoc, t, 0, 2)) == QStringLiteral("İlaç Adı"))
            bulunan = t;
    return bulunan;
}

int TIlacSorgu::SayfaOfseti(const TSayfaGoruntusu &aDoc)
{
    const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, Liste + QStringLiteral(":web1__pagerWeb"));
    return e ? Tamsayi(e->Value) * 20 : 0;
}

QString TIlacSorgu::SonrakiSayfaBaglantisi(const TSayfaGoruntusu &aDoc)
{
    const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, Liste + QStringLiteral(":web1__pagerWeb"));
    const int sayfa = e ? Tamsayi(e->Value) : 0;
    const QString id = Liste + QStringLiteral(":web1__pagerWeb__") + QString::number(sayfa + 1);
    return SGKTools::GetElementById(aDoc, id) ? id : QString();
}

bool TIlacSorgu::KullanilanIlacSayfasi(const TSayfaGoruntusu &aDoc)
{
    return aDoc.Kaynak.contains(QStringLiteral("Kullanılan İlaç Listesi"))
           || aDoc.Kaynak.contains(QStringLiteral("Kullan&#305;lan &#304;la&#231; Listesi"));
}

QList<TSGKIlacDto> TIlacSorgu::KullanilanIlaclar(const TSayfaGoruntusu &aDoc)
{
    QList<TSGKIlacDto> r;
    const int tablo = IlacTablosu(aDoc);
    const int ofset = SayfaOfseti(aDoc);
    // The table's last row is the pager's.
    const int satirlar = VeriSatirlari(aDoc, tablo) - 1;
    for (int n = 0; n < satirlar; ++n) {
        const int k = ofset + n;
        TSGKIlacDto d;
        d.RaporKodu = Hucre(aDoc, k, "text26");
        if (d.RaporKodu.isEmpty())
            continue;
        d.VerTar = Tools::myStrToDate(Hucre(aDoc, k, "text13"));
        d.RecVerTar = RaporluReceteGirisTarihi(d.VerTar);
        d.ReceteNo = Hucre(aDoc, k, "text14");
        d.UrunAdi = Hucre(aDoc, k, "text15");
        d.RecTar = Tools::myStrToDate(Hucre(aDoc, k, "text10"));
        d.IlacAlimTarihi = Tools::myStrToDate(Hucre(aDoc, k, "text21"));
        d.Adet = Tamsayi(Hucre(aDoc, k, "text18"));
        d.DozStr = Hucre(aDoc, k, "text17");
        d.ParseDoz();
        r.append(d);
    }
    return r;
}

QList<TSGKIlacSorgulaYazdirDto> TIlacSorgu::SorgulaYazdirSatirlari(const TSayfaGoruntusu &aDoc)
{
    QList<TSGKIlacSorgulaYazdirDto> r;
    const int tablo = IlacTablosu(aDoc);
    const int ofset = SayfaOfseti(aDoc);
    const int satirlar = VeriSatirlari(aDoc, tablo);
    for (int n = 0; n < satirlar; ++n) {
        const int k = ofset + n;
        // A row of the table that is not a drug (the pager's) has no cells of the list.
        if (!SGKTools::GetElementById(aDoc, Liste + QLatin1Char(':') + QString::number(k) + QStringLiteral(":text15")))
            continue;
        TSGKIlacSorgulaYazdirDto d;
        d.UrunAdi = Hucre(aDoc, k, "text15");
        d.VerTarihi = Tools::myStrToDate(Hucre(aDoc, k, "text13"));
        d.RecTarihi = RaporluReceteGirisTarihi(d.VerTarihi);
        d.Miktar = Tamsayi(Hucre(aDoc, k, "text18"));
        d.KullanimDozu = Hucre(aDoc, k, "text17");
        d.RaporTeshis = Hucre(aDoc, k, "text26");
        r.append(d);
    }
    return r;
}

std::optional<QList<TIlacBitimListesiDto>> TIlacSorgu::IlacBitimSatirlari(const TSayfaGoruntusu &aDoc)
{
    if (IlacTablosu(aDoc) < 0)
        return std::nullopt;
    QList<TIlacBitimListesiDto> r;
    for (const TSGKIlacSorgulaYazdirDto &s : SorgulaYazdirSatirlari(aDoc))
        r.append({s.UrunAdi, s.VerTarihi.startOfDay(), s.RecTarihi.startOfDay(), s.Miktar, s.KullanimDozu, s.RaporTeshis});
    return r;
}

QString TIlacSorgu::HastaAdi(const TSayfaGoruntusu &aDoc)
{
    return (SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, QStringLiteral("form1:text7"))).trimmed() + QLatin1Char(' ')
            + SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, QStringLiteral("form1:text6"))).trimmed())
        .trimmed();
}

QString TIlacSorgu::HatirlananTc(const TSayfaGoruntusu &aDoc, const QString &aTc)
{
    const QString tc = SGKTools::HtmlMetni(SGKTools::GetTextValue(aDoc, QStringLiteral("form1:text18"))).section(u'*', 0, 0);
    return aTc.contains(tc) ? aTc : QString();
}

TPaylasimMessageDto TIlacSorgu::PaylasimMesaji(const QList<TSGKIlacSorgulaYazdirDto> &aSatirlar)
{
    TPaylasimMessageDto m;
    m.SetHeader(QStringLiteral("İLAÇ VERİLEBİLECEK TARİHLER"));
    m.Columns() << TPaylasimMessageItemDto(QStringLiteral("Verlcek.Tar"), 15, false)
                << TPaylasimMessageItemDto(QStringLiteral("R.Giriş.Tar"), 15, false)
                << TPaylasimMessageItemDto(QStringLiteral("Ürün Adı"), 20, true);
    const QString bicim = QStringLiteral("dd.MM.yyyy");
    for (const TSGKIlacSorgulaYazdirDto &s : aSatirlar)
        m.Rows() << TPaylasimMessageItemDto(s.VerTarihi.toString(bicim), 15, false)
                 << TPaylasimMessageItemDto(s.RecTarihi.toString(bicim), 15, false)
                 << TPaylasimMessageItemDto(s.UrunAdi, 20, true);
    return m;
}

QString TIlacSorgu::WhatsappPaylas(TSharingItemsService &aPaylasim, const QString &aHastaAdi, const QString &aTelefon,
                                   const QList<TSGKIlacSorgulaYazdirDto> &aSecilenler)
{
    // The sharing program's heartbeat in the database, whichever computer runs it.
    if (!aPaylasim.SharingAppsService().isSharingProgramRunning())
        return PaylasimTools::NotRunningMessage;
    if (aSecilenler.isEmpty())
        return QStringLiteral("Whatsapp gönderimi için ilaç seçmelisiniz.");
    QString telefon;
    if (!Tools::ValidatePhone(aTelefon, telefon))
        return aHastaAdi + QStringLiteral(" Hastasının Telefon numarası uyumsuz.");
    aPaylasim.AddSharingItem(psaWhatsapp, pmtText, telefon, QString(),
                             Tools::ConvertPaylasimMessage(PaylasimMesaji(aSecilenler)), QString());
    return {};
}
