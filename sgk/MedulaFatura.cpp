/*
 * Maps the figures read from an invoice page to an issued invoice and to an e-archive record, and
 * settles the date, series and year used for e-document numbers. Aktar is the storing path: it
 * looks for an invoice already stored for the statement, lets SgkFaturasi fill the DTO and hands
 * that to the service. SgkFaturasi stores nothing and gets its paper number through a callback, so
 * it runs without the service. EArsivKaydi works from the same two inputs on its own, while
 * NumaraTarihi and GkkSeriEksigi report a missing setting or input as Turkish text instead of
 * raising it.
 */
#include "sgk/MedulaFatura.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "edoc/EBelgeTools.h"
#include "edoc/KurumFaturasi.h"
#include "data/ResmiFatura.h"
#include "edoc/ResmiFaturaService.h"

namespace {

const QString GkkGrubu = QStringLiteral("Geçici Koruma Kanunu Kapsamında Olan Yabancılar");

TEArsivPortalSatirDto Satir(const QString &aMalHizmet, double aTutar, const QString &aKdvOrani)
{
    TEArsivPortalSatirDto s;
    s.MalHizmet = aMalHizmet;
    s.Miktar = QStringLiteral("1");
    s.IskontoTutari = QStringLiteral("0");
    s.BirimFiyat = KurumFaturasi::PortalTutari(Tools::RoundDecimal(aTutar, 2));
    s.KdvOrani = aKdvOrani;
    return s;
}

} // namespace

// The outputs are written only after both checks have passed, so a caller may pass its own fields
// directly, as SgkFaturasi does. Nine digits reach at most 999999999, which fits an int.
bool TMedulaFatura::NumarayiAyir(const QString &aFaturaNo, QString &aSeriNo, int &aNo)
{
    const QString no = aFaturaNo.trimmed();
    if (!EBelgeTools::isFaturaNoValid(no))
        return false;
    // The last nine characters must be digits only: "SGK2025-00000012" is
    // no document number even though the number reader would take it.
    const QString sira = no.mid(7);
    for (const QChar c : sira)
        if (!c.isDigit())
            return false;
    aSeriNo = no.left(7);
    aNo = sira.toInt();
    return true;
}

TResmiFaturaDto TMedulaFatura::SgkFaturasi(const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst,
                                           const TEczaneParametreleri &aParametreler, const TSiradakiNo &aSiradakiNo)
{
    // The SGK card is required even for a GKK invoice, because this test comes before the group is
    // looked at.
    if (aParametreler.DefGSSKurumKartID < 1)
        throw Exception(QStringLiteral("Eczane Parametreleri -> Reçete Aktarım Ayarları -> Medula Kurumu alanını doldurmalısınız."));
    TResmiFaturaDto f;
    f.FisTipi = rftipKurum;
    if (aUst.FaturaTuru.contains(GkkGrubu)) {
        if (aParametreler.DefGKKKurumKartID < 1)
            throw Exception(QStringLiteral("Eczane Parametreleri -> Reçete Aktarım Ayarları -> \"GKK (Geçici Koruma Kanunu "
                                           "Kapsamında Olan Yabancılar) için fatura kesilecek kurum\" alanını doldurmalısınız."));
        f.CariId = aParametreler.DefGKKKurumKartID;
        f.KurumTipi = rfktipGkk;
    } else {
        f.CariId = aParametreler.DefGSSKurumKartID;
        f.KurumTipi = rfktipSgk;
    }
    f.EBelgeTipi = ebtEFatura;
    f.Tarih = aUst.Tarih;
    f.ReceteSayisi = aUst.ReceteAdeti;
    f.DokumNo = aUst.Dokum;
    f.ToplamTutar = aBilgi.ToplamOdenecekTutar;
    f.NetTutar = aBilgi.ToplamOdenecekTutar;
    f.HizmetBedeli = aBilgi.HizmetBedeli;
    f.HizmetBedeliKDV = aBilgi.HizmetBedeliKdv18;
    f.HizmetBedeliKdv20 = aBilgi.HizmetBedeliKdv20;
    f.HizmetBedeliTutar20 = aBilgi.HizmetBedeliTutar20;

    f.SgkFaturaNo = aUst.FaturaNo;
    if (!NumarayiAyir(aUst.FaturaNo, f.SeriNo, f.No)) {
        // The page's number could not be split, so a paper number is asked for. The callback may
        // change seri, which is why SeriNo is set after the call. Without a callback the number is
        // 0. The page's own text stays in SgkFaturaNo either way.
        QString seri = QStringLiteral("SGK");
        f.No = aSiradakiNo ? aSiradakiNo(seri) : 0;
        f.SeriNo = seri;
    }
    f.SgkFaturaGrubu = aUst.FaturaTuru;
    f.SgkDonemBilgisi = aUst.Donem;
    f.SgkRecKatPayiElden = aBilgi.RecKatPayElden;
    f.SgkRecKatPayiMaastan = aBilgi.RecKatPayMaastan;
    f.SgkIlacKatPayi = aBilgi.KatPayi;
    f.SgkKdvTutar8 = aBilgi.Kdv8;
    f.SgkKdvTutar10 = aBilgi.Kdv10;
    f.SgkKdvTutar18 = aBilgi.Kdv18;
    f.SgkKdvTutar20 = aBilgi.Kdv20;
    // The same VAT amounts are kept twice, in the Sgk fields and in the general ones; the general
    // field without a rate in its name takes the 8 % amount.
    f.KDVTutar = aBilgi.Kdv8;
    f.KDVTutar10 = aBilgi.Kdv10;
    f.KDVTutar18 = aBilgi.Kdv18;
    f.KDVTutar20 = aBilgi.Kdv20;
    f.SgkMuayeneKatMaastan = aBilgi.MuayeneUcreti;
    f.SgkMuayeneKatElden = aBilgi.MuayeneUcretiElden;
    f.SgkOdenecekTutar = aBilgi.OdenecekTutar;
    f.SgkOdenecekTutar8 = aBilgi.OdenecekTutar8;
    f.SgkOdenecekTutar10 = aBilgi.OdenecekTutar10;
    f.SgkOdenecekTutar18 = aBilgi.OdenecekTutar18;
    f.SgkOdenecekTutar20 = aBilgi.OdenecekTutar20;
    f.SgkToplamOdenecekTutar = aBilgi.ToplamOdenecekTutar;
    f.SgkEczIndirimTutar = aBilgi.IskontoTutar;
    f.Notlar = aBilgi.Notlar;
    return f;
}

TResmiFaturaDto TMedulaFatura::Aktar(TResmiFaturaService &aService, const TFaturaBilgiDto &aBilgi,
                                     const TFaturaUstBilgiDto &aUst)
{
    // A statement taken over again keeps the number it was given: the next
    // number of the series would count the stored invoice itself.
    const TResmiFatura *onceki = aService.FindByDokumNoAndTarih(aUst.Dokum, aUst.Tarih);
    // The callback runs only when NumarayiAyir refused the page's number, and it is asked with
    // "SGK". If the stored invoice has that series and number 57, 57 is used again; with another
    // series or no stored invoice the service gives the number. A missing institution card raises
    // here, before anything is stored.
    TResmiFaturaDto f = SgkFaturasi(aBilgi, aUst, aService.EczaneParametreleri(), [&](QString &aSeri) {
        if (onceki && onceki->SeriNo() == aSeri)
            return onceki->No();
        return aService.GetFaturaNo(aSeri, false);
    });
    aService.AddUpdateResmiFatura(f);
    return f;
}

TEArsivPortalDto TMedulaFatura::EArsivKaydi(const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst,
                                            const QString &aIban, const QString &aSicilNo)
{
    TEArsivPortalDto d;
    d.VergiNo = QStringLiteral("7750409379");
    d.Unvani = QStringLiteral("SOSYAL GÜVENLİK KURUMU");
    d.VergiDairesi = QStringLiteral("ÇANKAYA VERGİ DAİRESİ MÜD.");
    d.Adres = QStringLiteral("ÇANKAYA/ANKARA");
    d.FaturaTipi = pftSatis;
    d.Tarih = aUst.Tarih;

    const QString grup = aUst.Donem + QLatin1Char(' ') + aUst.FaturaTuru;
    // The gross amounts decide which lines appear. With only OdenecekTutar20 = 1200 and Kdv20 =
    // 200, the 10 % line is left out and the 20 % line carries 1200 - 200 = 1000.
    const bool onVar = aBilgi.OdenecekTutar8 > 0 || aBilgi.OdenecekTutar10 > 0;
    const bool yirmiVar = aBilgi.OdenecekTutar18 > 0 || aBilgi.OdenecekTutar20 > 0;
    // The 10 % line stands also on a page without amounts, so that the
    // record always has a line.
    if (onVar || !yirmiVar)
        d.SatirList.push_back(Satir(grup + QStringLiteral(" Reçete Bedeli (%10)"),
                                    (aBilgi.OdenecekTutar8 - aBilgi.Kdv8) + (aBilgi.OdenecekTutar10 - aBilgi.Kdv10),
                                    QStringLiteral("10")));
    if (yirmiVar)
        d.SatirList.push_back(Satir(grup + QStringLiteral(" Reçete Bedeli (%20)"),
                                    (aBilgi.OdenecekTutar18 - aBilgi.Kdv18) + (aBilgi.OdenecekTutar20 - aBilgi.Kdv20),
                                    QStringLiteral("20")));
    // At most one fee line is written, and the 18 % VAT field wins over the 20 % one. In the
    // second case the fee's own 20 % amount is the base if it is there, else the whole fee:
    // HizmetBedeliTutar20 = 120 with HizmetBedeliKdv20 = 20 gives 100. With neither VAT amount
    // above 0 there is no fee line.
    if (aBilgi.HizmetBedeliKdv18 > 0)
        d.SatirList.push_back(Satir(grup + QStringLiteral(" Eczane hizmet bedeli %20"),
                                    aBilgi.HizmetBedeli - aBilgi.HizmetBedeliKdv18, QStringLiteral("20")));
    else if (aBilgi.HizmetBedeliKdv20 > 0)
        d.SatirList.push_back(Satir(grup + QStringLiteral(" Eczane hizmet bedeli %20"),
                                    (aBilgi.HizmetBedeliTutar20 > 0 ? aBilgi.HizmetBedeliTutar20 : aBilgi.HizmetBedeli)
                                        - aBilgi.HizmetBedeliKdv20,
                                    QStringLiteral("20")));

    const QString crlf = QStringLiteral("\r\n");
    QString not_ = grup + crlf;
    not_ += QStringLiteral("Döküm No : ") + aUst.Dokum + crlf;
    not_ += QStringLiteral("Reçete Adedi : ") + QString::number(aUst.ReceteAdeti) + crlf;
    not_ += QStringLiteral("İlaç Katılım Payı Toplamı : ") + Tools::TutarMetni(aBilgi.KatPayi) + crlf;
    not_ += QStringLiteral("Muayene Ücreti Elden : ") + Tools::TutarMetni(aBilgi.MuayeneUcretiElden) + crlf;
    not_ += QStringLiteral("Muayene Ücreti Maaştan : ") + Tools::TutarMetni(aBilgi.MuayeneUcreti) + crlf;
    not_ += QStringLiteral("Reçete Katılım Payı Elden : ") + Tools::TutarMetni(aBilgi.RecKatPayElden) + crlf;
    not_ += QStringLiteral("Reçete Katılım Payı Maaştan : ") + Tools::TutarMetni(aBilgi.RecKatPayMaastan) + crlf;
    // The IBAN line is left out when the IBAN is blank; the registry number closes the note
    // without a line break.
    if (!aIban.trimmed().isEmpty())
        not_ += QStringLiteral("IBAN : ") + aIban.trimmed() + crlf;
    not_ += QStringLiteral("ECZANE SİCİL NO : ") + aSicilNo;
    d.Notu = not_;
    return d;
}

QString TMedulaFatura::SayfaAcikOlmaliMesaji()
{
    return QStringLiteral("Medula üzerinde \"Fatura Sonlandırma\" sayfasının açık olması gerekmektedir.");
}

std::optional<QDate> TMedulaFatura::NumaraTarihi(const QDate &aBugun, bool aSonlandirmaSayfasi,
                                                 const QString &aGirilenTarih, bool aGkk, QString &aHata)
{
    aHata.clear();
    // Outside January the page and the typed date are not looked at. On 05.01.2026 a typed
    // 31.12.2025 is returned as it is, so the number is sought in 2025.
    if (aBugun.month() != 1)
        return aBugun;
    // The open page is tested before the date, since without the page there is no field to type
    // the date into.
    if (!aSonlandirmaSayfasi) {
        aHata = SayfaAcikOlmaliMesaji();
        return std::nullopt;
    }
    const QString girilen = aGirilenTarih.trimmed();
    const QDate tarih = QDate::fromString(girilen, QStringLiteral("dd.MM.yyyy"));
    if (girilen.isEmpty() || !tarih.isValid()) {
        aHata = QStringLiteral("Ocak ayı yıl geçiş ayı olduğundan fatura no belirlenebilmesi için önce faturanın tarih "
                               "bilgisini girip sonra %1 butonuna tekrar basınız")
                    .arg(aGkk ? QStringLiteral("Gkk no") : QStringLiteral("e-fat no"));
        return std::nullopt;
    }
    return tarih;
}

// FaturaNosunaGoreSeriNoTakibi decides which of the two series settings must be filled; the other
// one is not checked. An empty result means nothing is missing.
QString TMedulaFatura::GkkSeriEksigi(const TProgramParametreleri &aParametreler)
{
    if (aParametreler.FaturaNosunaGoreSeriNoTakibi) {
        if (aParametreler.EFaturaGKKKurumBasSeri.trimmed().isEmpty())
            return QStringLiteral("Program Ayarları -> E-Belge Parametreleri -> E-Fatura GKK Kurum Baş Seri alanını doldurmalısınız.");
    } else if (aParametreler.GkkBasSeri.trimmed().isEmpty()) {
        return QStringLiteral("Program Ayarları -> E-Belge Parametreleri -> GKK Başlangıç Seri alanını doldurmalısınız.");
    }
    return {};
}

// "2025/01" gives 2025. "25/01" is cut to "25/0", which is no number, and "0025" is below 1900, so
// both give 0.
int TMedulaFatura::SecilenYil(const QString &aSecilenDeger)
{
    bool tamam = false;
    const int yil = aSecilenDeger.trimmed().left(4).toInt(&tamam);
    return tamam && yil >= 1900 ? yil : 0;
}
