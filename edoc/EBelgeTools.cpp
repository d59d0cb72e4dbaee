/*
 * Builds e-document numbers from a three-character prefix, the year and a nine-digit sequence.
 * GetSeriOnEki is the shared first step: it takes the series from the parameters, works the
 * document's age into it, or asks the installed dialog. GetFaturaNo then only computes the next
 * number, while FaturaNumarasiAyir and IadeNumarasiAyir reserve one in the register. An empty
 * prefix travels up as an empty number, whereas wrong settings, dates or forms raise. The rest
 * checks a series typed by the user and joins the outgoing lists of both services.
 */
#include "edoc/EBelgeTools.h"
#include "edoc/ubl/UblYazici.h"

#include "data/GecerliParametreler.h"
#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EBelgeNumaraKaydi.h"
#include "data/Fatura.h"
#include "common/ToolsText.h"
#include "data/ProgramParametreleri.h"
#include "data/ResmiFatura.h"
#include "edoc/ResmiFaturaService.h"
#include "invoice/FaturaService.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <utility>
#include <vector>

namespace {

// The institution kinds numbered from the SGK series. rfktipGkk is not among them, so callers that
// treat both alike test it separately.
bool SgkTuru(TResmiFaturaKurumTipi aKurumTipi)
{
    return aKurumTipi == rfktipSgk || aKurumTipi == rfktipMedical || aKurumTipi == rfktipSgkManuel
           || aKurumTipi == rfktipSgkOptik;
}

const QRegularExpression &OnEkDeseni()
{
    static const QRegularExpression desen(QStringLiteral("^[A-Z0-9]{3}$"));
    return desen;
}

// aAlan brings its own line break, which puts the field name on a line between the heading and the
// instruction.
[[noreturn]] void ParametreEksik(const QString &aAlan)
{
    throw Exception(QStringLiteral("Program Ayarları -> E-Belge Parametreleri\r\n") + aAlan
                    + QStringLiteral("Alanlarını doldurmalısınız."));
}

// The series of the document from the parameters; raises for a missing one.
QString Seri(const TProgramParametreleri &p, TEBelgeTipi aTip, TEBelgeFaturaTipi aFaturaTipi,
             TResmiFaturaKurumTipi aKurumTipi)
{
    // seri and eksik are filled side by side; a non-empty eksik at the end raises, whatever seri
    // holds.
    QString seri;
    QString eksik;
    const bool takip = p.FaturaNosunaGoreSeriNoTakibi;
    if (aTip == ebtDiger)
        throw Exception(QStringLiteral("e-Belge tipi seçilmemiş faturaya e-belge numarası verilemez!"));
    if (!takip || aTip == ebtEArsivInternet) {
        // No per-type parameter covers the internet invoices: their own
        // series, three characters, as without tracking.
        switch (aTip) {
        case ebtEArsiv:
            seri = p.EArsivBasSeri;
            if (seri.isEmpty())
                eksik = QStringLiteral("E-Arşiv Baş Seri\r\n");
            break;
        case ebtEFatura:
            seri = p.EFaturaBasSeri;
            if (seri.isEmpty())
                eksik = QStringLiteral("E-Fatura Baş Seri\r\n");
            break;
        default:
            seri = p.EArsivInternetBasSeri;
            if (seri.isEmpty())
                eksik = QStringLiteral("E-Arşiv Internet Baş Seri\r\n");
            break;
        }
        // Without tracking the SGK and GKK series must both be filled, whatever kind of document
        // is being numbered. Each test overwrites eksik, so the message names the last missing
        // field. The institution's series then replaces the one chosen by document type: an
        // e-archive invoice with "ABC" set and an SGK series "SGK" gets "SGK".
        if (!takip) {
            if (p.SgkBasSeri.isEmpty())
                eksik = QStringLiteral("SGK Başlangıç Seri\r\n");
            if (p.GkkBasSeri.isEmpty())
                eksik = QStringLiteral("GKK Başlangıç Seri\r\n");
            if (SgkTuru(aKurumTipi))
                seri = p.SgkBasSeri;
            else if (aKurumTipi == rfktipGkk)
                seri = p.GkkBasSeri;
        }
    } else {
        // With tracking the invoice kind selects the parameter. eksik is set in advance in each
        // case and cleared below once the series proves non-empty.
        const bool arsiv = aTip == ebtEArsiv;
        switch (aFaturaTipi) {
        case ebftIade:
            seri = arsiv ? p.EArsivIadeBasSeri : p.EFaturaIadeBasSeri;
            eksik = arsiv ? QStringLiteral("E-Arşiv İade Baş Seri\r\n") : QStringLiteral("E-Fatura İade Baş Seri\r\n");
            break;
        case ebftSahis:
            seri = arsiv ? p.EArsivSahisBasSeri : p.EFaturaSahisBasSeri;
            eksik = arsiv ? QStringLiteral("E-Arşiv Şahıs Baş Seri\r\n") : QStringLiteral("E-Fatura Şahıs Baş Seri\r\n");
            break;
        case ebftKurum:
            seri = arsiv ? p.EArsivOzelKurumBasSeri : p.EFaturaOzelKurumBasSeri;
            eksik = arsiv ? QStringLiteral("E-Arşiv Özel Kurum Baş Seri\r\n")
                          : QStringLiteral("E-Fatura Özel Kurum Baş Seri\r\n");
            break;
        // GKK and, in the default case, SGK have one series parameter each, shared by e-archive
        // and e-invoice documents.
        case ebftGkk:
            seri = p.EFaturaGKKKurumBasSeri;
            eksik = arsiv ? QStringLiteral("E-Arşiv GKK Kurum Baş Seri\r\n")
                          : QStringLiteral("E-Fatura GKK Kurum Baş Seri\r\n");
            break;
        default:
            seri = p.EFaturaSGKKurumBasSeri;
            eksik = arsiv ? QStringLiteral("E-Arşiv SGK Kurum Baş Seri\r\n")
                          : QStringLiteral("E-Fatura SGK Kurum Baş Seri\r\n");
            break;
        }
        if (!seri.isEmpty())
            eksik.clear();
    }
    if (!eksik.isEmpty())
        ParametreEksik(eksik);
    // Qt upper-cases independently of the locale, so "i" becomes "I" and not the dotted Turkish
    // capital, which the prefix pattern would refuse.
    return seri.trimmed().toUpper();
}

void OnEkDenetle(const QString &aOnEk)
{
    // Applies to computed and typed prefixes alike: "AB1" passes, while "AB" and "ABCD" raise.
    if (!OnEkDeseni().match(aOnEk).hasMatch())
        throw Exception(QStringLiteral("Geçersiz e-belge serisi \"%1\": seri 3 karakter, büyük harf ya da rakam "
                                       "olmalıdır. Program Ayarları -> E-Belge Parametreleri alanlarını kontrol ediniz.")
                            .arg(aOnEk));
}

QString NumaraYap(const QString &aOnEk, const QDateTime &ADate, int aSira)
{
    // rightJustified pads but does not cut, so a ten-digit sequence would make the number 17
    // characters long.
    if (aSira > 999999999)
        throw Exception(QStringLiteral("%1 serisinin numaraları dolmuştur (999999999). Yeni bir seri tanımlayınız.")
                            .arg(aOnEk));
    // "ABC", a date in 2024 and sequence 57 give "ABC2024000000057".
    const QString numara = aOnEk + QString::number(ADate.date().year()).rightJustified(4, QLatin1Char('0'))
                           + QString::number(aSira).rightJustified(9, QLatin1Char('0'));
    if (!EBelgeTools::GibNumarasiGecerli(numara))
        throw Exception(QStringLiteral("Geçersiz e-belge numarası: %1").arg(numara));
    return numara;
}

} // namespace

QString EBelgeTools::GetSeriNoSonEk(int aGunFarki, bool aSeriNoTakibi)
{
    // One character has to hold the day, hence letters first and then digits: 0 gives "A", 25 "Z",
    // 26 "1" and 34 "9". Beyond that the result is empty, which GetSeriOnEki never relies on
    // because it stops at 34.
    if (aSeriNoTakibi) {
        if (aGunFarki >= 0 && aGunFarki <= 25)
            return QString(QChar(u'A' + aGunFarki));
        if (aGunFarki >= 26 && aGunFarki <= 34)
            return QString::number(aGunFarki - 25);
        return {};
    }
    // Day 0 has no code here because the caller then uses the series unchanged.
    if (aGunFarki >= 1 && aGunFarki <= 7)
        return QString::number(aGunFarki);
    return {};
}

QString EBelgeTools::GetSeriNoSonEk(int aGunFarki)
{
    // Parameters that are not loaded count as no tracking.
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    return GetSeriNoSonEk(aGunFarki, p && p->FaturaNosunaGoreSeriNoTakibi);
}

bool EBelgeTools::isFaturaNoValid(const QString &aValue)
{
    if (aValue.size() != 16)
        return false;
    bool tamam = false;
    // Nine digits always fit an int. The first seven characters are not looked at, so this is
    // looser than GibNumarasiGecerli.
    aValue.mid(7).toInt(&tamam);
    return tamam;
}

bool EBelgeTools::GibNumarasiGecerli(const QString &aValue)
{
    // The UBL writer's own rule is used, so a number accepted here is one the writer's check
    // accepts too.
    return UblYazici::GecerliNo(aValue);
}

QString EBelgeTools::GetSeriOnEki(TResmiFaturaService &, TFaturaService &, const TProgramParametreleri &p,
                                  const QDate &aBugun, const QDateTime &ADate, TEBelgeTipi aEBelgeTipi,
                                  TResmiFaturaKurumTipi aKurumTipi, TEBelgeFaturaTipi aEBelgeFaturaTipi)
{
    const QString seri = Seri(p, aEBelgeTipi, aEBelgeFaturaTipi, aKurumTipi);
    // daysTo is positive when the document lies after today; its negation below is the age in
    // days.
    const qint64 ileri = aBugun.daysTo(ADate.date());
    if (ileri > 0)
        throw Exception(QStringLiteral("İleri tarihli faturaya e-belge numarası verilemez!"));
    const int gun = int(-ileri);
    // Internet invoices are left out of tracking here just as in Seri; the two conditions have to
    // agree, or a series would get the wrong kind of day code.
    const bool takip = p.FaturaNosunaGoreSeriNoTakibi && aEBelgeTipi != ebtEArsivInternet;
    QString onEk;
    // Take series "ABC". At 3 days old, tracking gives "ABD", no tracking gives "AB3", and an
    // untracked SGK or GKK document keeps "ABC". At 10 days, tracking gives "ABK", the
    // institutions still keep "ABC", and other untracked documents leave onEk empty and go to the
    // dialog. From 35 days on, every document goes there.
    if (gun < 35) {
        const bool kurum = SgkTuru(aKurumTipi) || aKurumTipi == rfktipGkk;
        if (takip)
            onEk = seri.left(2) + GetSeriNoSonEk(gun, true);
        else if (gun == 0 || kurum)
            onEk = seri;
        else if (gun <= 7)
            onEk = seri.left(2) + GetSeriNoSonEk(gun, false);
    }
    if (onEk.isEmpty()) {
        // Too old for a day code: the user's series.
        // Without the dialog (no windows) there is no number.
        const TSeriNoSor &sor = *SeriNoUret;
        if (!sor)
            return {};
        const std::optional<QString> girilen = sor(ADate);
        // Giving up is not an error: the empty result tells the caller that there is no number. A
        // blank answer, by contrast, reaches the prefix check below and raises.
        if (!girilen)
            return {};
        onEk = girilen->trimmed().toUpper();
    }
    OnEkDenetle(onEk);
    return onEk;
}

QString EBelgeTools::GetFaturaNo(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                                 const TProgramParametreleri &p, const QDate &aBugun, const QDateTime &ADate,
                                 TEBelgeTipi aEBelgeTipi, TResmiFaturaKurumTipi aKurumTipi,
                                 TEBelgeFaturaTipi aEBelgeFaturaTipi)
{
    const QString onEk = GetSeriOnEki(aResmiFaturaService, aFaturaService, p, aBugun, ADate, aEBelgeTipi, aKurumTipi,
                                      aEBelgeFaturaTipi);
    if (onEk.isEmpty())
        return {};
    // Institution invoices are numbered from the issued invoices alone, and their sequence is
    // looked up as ebtEFatura even when the document is an e-archive one.
    if (SgkTuru(aKurumTipi) || aKurumTipi == rfktipGkk)
        return NumaraYap(onEk, ADate, aResmiFaturaService.GetEBelgeNumber(ADate, ebtEFatura, onEk));
    // One sequence per prefix for the issued and the sale invoices.
    const int sira = std::max(aResmiFaturaService.GetEBelgeNumber(ADate, aEBelgeTipi, onEk),
                              aFaturaService.GetEBelgeNumber(ADate, aEBelgeTipi, onEk));
    // Each service proposes its next number and the larger one is free on both sides: 41 and 58
    // give 58.
    return NumaraYap(onEk, ADate, sira);
}

QString EBelgeTools::GetFaturaNo(const QDateTime &ADate, TEBelgeTipi aEBelgeTipi, TResmiFaturaKurumTipi aKurumTipi,
                                 TEBelgeFaturaTipi aEBelgeFaturaTipi)
{
    // Builds its own services for the one call and takes the computer's current date as today,
    // which decides the day code.
    TResmiFaturaService resmi;
    TFaturaService fatura;
    return GetFaturaNo(resmi, fatura, GecerliProgramParametreleri(), QDate::currentDate(), ADate, aEBelgeTipi, aKurumTipi,
                       aEBelgeFaturaTipi);
}

QString EBelgeTools::FaturaNumarasiAyir(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                                        const TProgramParametreleri &p, const QDate &aBugun, TResmiFatura &aFatura,
                                        TEBelgeFaturaTipi aEBelgeFaturaTipi, TEBelgeSiraBellegi *aBellek,
                                        bool *aOncedenEntegratorde)
{
    // Date, document type and institution kind come from the invoice itself, so they must be final
    // before a number is reserved.
    const QString onEk = GetSeriOnEki(aResmiFaturaService, aFaturaService, p, aBugun, aFatura.Tarih(),
                                      aFatura.EBelgeTipi(), aFatura.KurumTipi(), aEBelgeFaturaTipi);
    if (onEk.isEmpty())
        return {};
    const QString numara = aResmiFaturaService.EBelgeNumarasiAyir(aFatura, onEk, aBellek, aOncedenEntegratorde);
    // The check follows the reservation because the register may hand back a number the invoice
    // already held, not one just built from onEk.
    if (!GibNumarasiGecerli(numara))
        throw Exception(QStringLiteral("Geçersiz e-belge numarası: %1").arg(numara));
    return numara;
}

QString EBelgeTools::IadeNumarasiAyir(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                                      const TProgramParametreleri &p, const QDate &aBugun, TFatura &aIade,
                                      TEBelgeTipi aEBelgeTipi, bool *aOncedenEntegratorde)
{
    // These three refusals come before the dialog can open and before the register is touched. The
    // id is required because the reservation is stored under it.
    if (aIade.FisTipi() != sftAlisIadeFaturasi)
        throw Exception(QStringLiteral("Yalnızca alış iade faturası iade serisinden numara alır."));
    if (aIade.EBelgeGonderildi())
        throw Exception(QStringLiteral("Gönderilmiş e-belgeye yeni numara verilemez."));
    if (aIade.Id() <= 0)
        throw Exception(QStringLiteral("e-Belge numarası almadan önce faturayı kaydediniz!"));
    // rfktipHepsi keeps a return out of the SGK and GKK branches. With tracking, ebftIade selects
    // the return series; without it, the general series of the document type applies, with its day
    // code.
    const QString seri = GetSeriOnEki(aResmiFaturaService, aFaturaService, p, aBugun, aIade.Tarih(), aEBelgeTipi,
                                      rfktipHepsi, ebftIade);
    if (seri.isEmpty())
        return {};
    const QDateTime tarih = aIade.Tarih();
    const int yil = tarih.date().year();
    // The register's prefix includes the year, so each year has a sequence of its own. The query
    // below relies on it being seven characters long, as it reads the sequence from character 8.
    const QString onEk = TEBelgeNumaraKaydi::OnEk(seri, yil);
    kalmora::orm::Connection &c = aFaturaService.ObjectManager().GetConnection();
    // Passed to the register as the source of the highest number in use. GetEBelgeNumber returns
    // the next number, so one is taken off to compare like with like: a next number of 58 means 57
    // is used, and a sale-side maximum of 60 makes the result 60.
    const auto sonSira = [&] {
        // Under the lock: the sent issued invoices and every other
        // 16-character number of the sale side of the prefix.
        int sira = aResmiFaturaService.GetEBelgeNumber(tarih, aEBelgeTipi, seri) - 1;
        // max works on text here because zero-padded sequences of equal length sort like numbers.
        // The year is a half-open range, up to but excluding 1 January of the next one. The
        // return's own row is excluded so that its present number does not push the sequence on.
        QSqlQuery q = c.Select(
            QStringLiteral("SELECT coalesce(max(SUBSTRING(f.NO, 8, 9)), '0') FROM STOK_FIS f "
                           "JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID WHERE f.TARIH >= $1 AND f.TARIH < $2 "
                           "AND fa.EBELGE_TIPI = $3 AND f.NO LIKE $4 AND length(f.NO) = 16 AND f.ID <> $5"),
            {QDateTime(QDate(yil, 1, 1), QTime(0, 0)), QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0)), int(aEBelgeTipi),
             Tools::EscapeLike(onEk) + QLatin1Char('%'), aIade.Id()});
        if (q.next())
            sira = std::max(sira, q.value(0).toString().toInt());
        return sira;
    };
    // The last argument asks for the number to be marked at the integrator, and is true only when
    // the caller passed aOncedenEntegratorde to receive the answer.
    const TEBelgeNumaraKaydi::TAyrilan r = TEBelgeNumaraKaydi::Ayir(c, TEBelgeNumaraKaydi::FaturaTablosu, aIade.Id(), onEk,
                                                                    aEBelgeTipi, sonSira, nullptr, aOncedenEntegratorde != nullptr);
    if (aOncedenEntegratorde)
        *aOncedenEntegratorde = r.OncedenEntegratorde;
    const QString &numara = r.Numara;
    if (!GibNumarasiGecerli(numara))
        throw Exception(QStringLiteral("Geçersiz e-belge numarası: %1").arg(numara));
    return numara;
}

QString EBelgeTools::SeriNoKontrol(const QString &aSeriNo, const QDateTime &aFaturaTarih,
                                   const TProgramParametreleri &p, TResmiFaturaService &aResmiFaturaService,
                                   TFaturaService &aFaturaService)
{
    const QString seri = aSeriNo.trimmed().toUpper();
    // Each series parameter is paired with the name shown in the message. A series parameter added
    // to Seri belongs here too, or users could type it as their own.
    const std::vector<std::pair<QString, const char *>> seriler{
        {p.EArsivBasSeri, "E-Arşiv"},
        {p.EFaturaBasSeri, "E-Fatura"},
        {p.EArsivInternetBasSeri, "E-Arşiv Internet"},
        {p.EArsivIadeBasSeri, "E-Arşiv Iade"},
        {p.EArsivSahisBasSeri, "E-Arşiv Şahıs"},
        {p.EArsivOzelKurumBasSeri, "E-Arşiv Özel Kurum"},
        {p.EFaturaIadeBasSeri, "E-Fatura Iade"},
        {p.EFaturaSahisBasSeri, "E-Fatura Şahıs"},
        {p.EFaturaOzelKurumBasSeri, "E-Fatura Özel Kurum"},
        {p.EFaturaSGKKurumBasSeri, "E-Fatura SGK Kurum"},
        {p.EFaturaGKKKurumBasSeri, "E-Fatura GKK Kurum"},
        {p.SgkBasSeri, "SGK"},
        {p.GkkBasSeri, "GKK"},
    };
    QString mesaj;
    for (const auto &[deger, ad] : seriler) {
        const QString v = deger.trimmed().toUpper();
        // An unfilled parameter collides with nothing. The length test also protects seri.at(2)
        // below, which needs three characters.
        if (v.isEmpty() || seri.size() != 3)
            continue;
        // A two-letter tracked series gives every third character; a
        // three-letter one the day digits of back-dated invoices.
        const bool ayni = v == seri
                          || (v.size() >= 2 && v.left(2) == seri.left(2) && (v.size() == 2 || seri.at(2).isDigit()));
        if (ayni)
            mesaj = QStringLiteral("Girilen seri %1 başlangıç serisi ile aynı olamaz.!").arg(QString::fromUtf8(ad));
    }
    static const QRegularExpression harfler(QStringLiteral("^[A-Z]{3}$"));
    // The form is judged last and replaces a collision message: "AB3" is reported as not being all
    // letters even when it also matched a parameter.
    if (seri.size() != 3)
        mesaj = QStringLiteral("Girilen seri 3 haneli olmalıdır.");
    else if (!harfler.match(seri).hasMatch())
        mesaj = QStringLiteral("Girilen seri yalnızca harflerden (A-Z) oluşmalıdır.");
    if (!mesaj.isEmpty())
        return mesaj;
    // Reached only by a well-formed series that collides with no parameter, so the two services
    // are not queried for input already refused. One later-dated invoice on either side is enough
    // to refuse.
    if (aResmiFaturaService.IleriTarihliFaturaVarMi(seri, aFaturaTarih)
        || aFaturaService.IleriTarihliFaturaVarMi(seri, aFaturaTarih))
        return QStringLiteral("Girilen seri bilgisi tarihe göre uyumsuzdur. Farklı seri üretmelisiniz.");
    return {};
}

std::vector<TEBelgeFaturaDto> EBelgeTools::GetEFaturaList(TResmiFaturaService &aResmiFaturaService,
                                                          TFaturaService &aFaturaService, bool aGonderildi,
                                                          const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    std::vector<TEBelgeFaturaDto> r = aResmiFaturaService.GetEFaturaList(aGonderildi, aBasTar, aBitTar);
    std::vector<TEBelgeFaturaDto> iadeler = aFaturaService.GetEFaturaList(aGonderildi, aBasTar, aBitTar);
    // The returns are appended as a block, so rows are not ordered by date across the two sources.
    // Moving is fine because iadeler is not used again.
    r.insert(r.end(), std::make_move_iterator(iadeler.begin()), std::make_move_iterator(iadeler.end()));
    return r;
}

std::vector<TEBelgeArsivDto> EBelgeTools::GetEArsivList(TResmiFaturaService &aResmiFaturaService,
                                                        TFaturaService &aFaturaService, bool aGonderildi,
                                                        const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    std::vector<TEBelgeArsivDto> r = aResmiFaturaService.GetEArsivList(aGonderildi, aBasTar, aBitTar);
    std::vector<TEBelgeArsivDto> iadeler = aFaturaService.GetEArsivList(aGonderildi, aBasTar, aBitTar);
    // Same joining as in GetEFaturaList: issued invoices first, then returns, with no common sort.
    r.insert(r.end(), std::make_move_iterator(iadeler.begin()), std::make_move_iterator(iadeler.end()));
    return r;
}
