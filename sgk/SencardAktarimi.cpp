#include "sgk/SencardAktarimi.h"

#include "common/Interaction.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "prescription/ReceteService.h"
#include "sgk/SGKTools.h"

#include <QRegularExpression>

namespace {

bool icerir(const TSayfaGoruntusu &s, const char *a, const char *b)
{
    return s.Kaynak.contains(QString::fromUtf8(a)) && s.Kaynak.contains(QString::fromUtf8(b));
}

QString hucre(const QString &aHtml)
{
    const qsizetype bas = aHtml.indexOf(QLatin1Char('>'));
    const qsizetype son = aHtml.indexOf(QLatin1String("</td>"), bas + 1, Qt::CaseInsensitive);
    return bas < 0 || son < 0 ? QString() : aHtml.mid(bas + 1, son - bas - 1).trimmed();
}

// A number as the portal writes it: "1.234,56", "12,5" or "12.50".
bool sayi(const QString &aMetin, double &aDeger)
{
    QString t = aMetin.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    aDeger = t.toDouble(&ok);
    return ok;
}

} // namespace

TSenCardActivePage TSencardAktarimi::Sayfa(const TSayfaGoruntusu &s)
{
    if (icerir(s, "İlaç İşlemleri", "MainContent_rdProvisionOperationType_0"))
        return scapIlacBilgileri;
    if (icerir(s, "Doktor Adı", "MainContent_txtDoctorName"))
        return scapTaniDoktorBilgileri;
    if (icerir(s, "Sigorta Şirketi Seçimi", "MainContent_insCmp1"))
        return scapSigortaSirketSecimi;
    if (icerir(s, "Sigortalı Arama Ekranı", "ctl00_MainContent_drpCustomerNumberSearch_ClientState"))
        return scapSigortaliArama;
    if (icerir(s, "Reçete Tipi", "ctl00_MainContent_drpRecipeType_DropDown"))
        return scapReceteBilgileri;
    return scapNone;
}

TSencardAktarimTipi TSencardAktarimi::SigortaTipi(const QString &aId)
{
    if (aId == QLatin1String("MainContent_insCmp1"))
        return sctAciBademSigorta;
    if (aId == QLatin1String("MainContent_insCmp2"))
        return sctAkSigorta;
    if (aId == QLatin1String("MainContent_insCmp153"))
        return sctFibaEmeklilik;
    if (aId == QLatin1String("MainContent_insCmp3"))
        return sctAegon;
    return sctNone;
}

int TSencardAktarimi::KurumKartId(const TEczaneParametreleri &p, TSencardAktarimTipi aTip)
{
    int id = 0;
    switch (aTip) {
    case sctAciBademSigorta: id = p.DefACIBADEMKurumKartID; break;
    case sctAkSigorta: id = p.DefAKSIGORTAKurumKartID; break;
    case sctFibaEmeklilik: id = p.DefFIBAEMEKLILIKKurumKartID; break;
    case sctAegon: id = p.DefAEGONKurumKartID; break;
    default: break;
    }
    return id > 0 ? id : 0;
}

void TSencardAktarimi::SayfaYuklendi(const TSayfaGoruntusu &aSayfa)
{
    ActivePage = Sayfa(aSayfa);
    if (ActivePage == scapSigortaliArama) {
        const QString tc = SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), QStringLiteral("ctl00$MainContent$txtCustomerNumberSearch")).trimmed();
        if (!tc.isEmpty())
            TCNo = tc;
    }
}

void TSencardAktarimi::Tiklandi(const TSayfaGoruntusu &aSayfa, const TActiveElement &aEleman)
{
    ActivePage = Sayfa(aSayfa);
    const auto bosalt = [this] {
        TCNo.clear();
        Doktor.clear();
        ReceteTarihi = QDate();
        Tanilar.clear();
    };
    // A new insured search starts another claim of the same insurer: the
    // person's data go, the insurer chosen before the search stays.
    if (aEleman.Id == QLatin1String("MainContent_btnSearch"))
        bosalt();
    if (ActivePage == scapSigortaSirketSecimi) {
        bosalt();
        SigortaSirketi = SigortaTipi(aEleman.Id);
    }
    const bool ilerle = aEleman.ClassName.contains(QLatin1String("rwzText")) || aEleman.InnerText.trimmed() == QLatin1String("Devam Et");
    if (!ilerle && aSayfa.Kaynak.contains(QLatin1String("ctl00$MainContent$rdDateRecipe$dateInput"))) {
        const QString t = SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), QStringLiteral("ctl00$MainContent$rdDateRecipe$dateInput")).trimmed();
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            ReceteTarihi = d;
    }
    if (!ilerle && aSayfa.Kaynak.contains(QLatin1String("ctl00$MainContent$txtDoctorName"))) {
        const QString dr = SGKTools::GetFormValue(aSayfa, QStringLiteral("text"), QStringLiteral("ctl00$MainContent$txtDoctorName")).trimmed();
        if (!dr.isEmpty())
            Doktor = dr;
        for (int n = 0; n <= 50; ++n) {
            const QString satir = SGKTools::GetTextValue(aSayfa, QStringLiteral("ctl00_MainContent_rdGridIcd10Added_ctl00__%1").arg(n));
            if (satir.isEmpty())
                break;
            // The 2nd and 3rd cells: code and description.
            QStringList hucreler;
            static const QRegularExpression kTd(QStringLiteral("<td[^>]*>.*?</td>"), QRegularExpression::CaseInsensitiveOption
                                                                                        | QRegularExpression::DotMatchesEverythingOption);
            for (auto it = kTd.globalMatch(satir); it.hasNext();)
                hucreler << hucre(it.next().captured(0));
            if (hucreler.size() < 3)
                continue;
            // A diagnosis once per code, however often the page is clicked.
            const QString kod = hucreler.at(1);
            if (kod.isEmpty() || std::any_of(Tanilar.cbegin(), Tanilar.cend(), [&](const TReceteTaniItemDto &t) { return t.Kodu == kod; }))
                continue;
            Tanilar.append({kod, hucreler.at(2)});
        }
    }
    if (aEleman.Id == QLatin1String("MainContent_btnCancelClaim"))
        BekleyenIptal = SGKTools::GetTextValue(aSayfa, QStringLiteral("MainContent_lblClaimId")).trimmed();
}

QString TSencardAktarimi::IptalGosterildi(const TSayfaGoruntusu &aSayfa)
{
    if (BekleyenIptal.isEmpty())
        return {};
    const QString id = SGKTools::GetTextValue(aSayfa, QStringLiteral("MainContent_lblClaimId")).trimmed();
    if (id != BekleyenIptal)
        return {};
    if (!SGKTools::GetTextValue(aSayfa, QStringLiteral("MainContent_lblClaimStatus")).contains(IptalMetni, Qt::CaseInsensitive))
        return {};
    const QString iptal = BekleyenIptal;
    BekleyenIptal.clear();
    return iptal;
}

TReceteDto TSencardAktarimi::KayitOlustur(const TSayfaGoruntusu &aSayfa, int aKurumId, QStringList &aUyarilar) const
{
    TReceteDto r = SGKTools::SendCardBilgileriniAl(aSayfa);
    r.KurumId = aKurumId;
    r.SenCardTipi = SigortaSirketi;
    if (!TCNo.isEmpty()) {
        r.TCKimlikNo = TCNo;
        r.TeslimTCKimlikNo = TCNo;
    }
    if (!Doktor.isEmpty()) {
        QString adi, soyadi;
        SGKTools::AdiBilgisiAl(Doktor, adi, soyadi);
        r.DrAdi = adi.trimmed();
        r.DrSoyadi = soyadi.trimmed();
        r.DrIsmi = Doktor.trimmed();
    }
    if (ReceteTarihi.isValid())
        r.ReceteTarihi = QDateTime(ReceteTarihi, QTime(0, 0));
    if (!Tanilar.isEmpty()) {
        r.TaniItems.clear();
        for (const TReceteTaniItemDto &t : Tanilar)
            if (!t.Aciklama.isEmpty())
                r.TaniItems.append(t);
    }
    r.IlacItems.clear();
    for (int tablo = 0; tablo < aSayfa.Tablolar.size(); ++tablo) {
        if (SGKTools::myGetCell(aSayfa, tablo, 0, 0).trimmed() != QLatin1String("BARKOD"))
            continue;
        const QList<QStringList> &satirlar = aSayfa.Tablolar.at(tablo);
        for (int s = 1; s < satirlar.size(); ++s) {
            const QStringList &h = satirlar.at(s);
            const QString barkod = h.value(0).trimmed();
            if (barkod.isEmpty() || barkod.contains(QLatin1String("Data pager")))
                continue;
            TReceteIlacItemDto i;
            i.Barkod = barkod;
            i.Adi = h.value(1).trimmed();
            double miktar = 0, toplam = 0;
            const bool okundu = sayi(h.value(2), miktar) && sayi(h.value(3), toplam) && miktar > 0;
            if (okundu) {
                i.Miktar = miktar;
                i.KurumFiyat = std::round(toplam / miktar * 100) / 100;
            } else {
                // Kept for the pharmacist to price, one pack, and said so.
                i.Miktar = miktar > 0 ? miktar : 1;
                i.KurumFiyat = 0;
                aUyarilar << QStringLiteral("%1 %2: tutar (%3) adede (%4) bölünemedi; fiyatı girilmedi.")
                                 .arg(i.Barkod, i.Adi, h.value(3).trimmed(), h.value(2).trimmed());
            }
            i.KullanimMiktar = 1;
            i.KullanimDozu = 1;
            i.FiyatFarki = 0;
            i.Periyot = QStringLiteral("Günde");
            i.PeriyotIndex = 1;
            r.IlacItems.append(i);
        }
        break;
    }
    return r;
}

bool TSencardAktarimi::ReceteyiSil(TReceteService &aService, const QString &aIslemNo, int aKurumId)
{
    if (aIslemNo.isEmpty() || aKurumId <= 0)
        return false;
    TKurum *kurum = aService.GetKurumByID(aKurumId);
    TRecete *r = kurum ? aService.GetReceteByIslemNoKurum(aIslemNo, kurum) : nullptr;
    if (!r)
        return false;
    if (Tools::Interaction().Ask(QStringLiteral("Onay"),
                                 QStringLiteral("%1 işlem numaralı provizyon portalda iptal edildi.\r\nReçete silinsin mi?").arg(aIslemNo),
                                 {mbYes, mbNo}, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, mbNo)
        != mrYes)
        return false;
    if (!aService.DeleteRecete(r))
        return false;
    TNotification n;
    n.Title = QStringLiteral("Reçete Silindi");
    n.Text = QStringLiteral("İşlem No : ") + aIslemNo;
    n.Rgb = TNotification::SuccessRgb;
    Tools::Interaction().Notify(n);
    return true;
}
