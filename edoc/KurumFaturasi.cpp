/*
 * Works out the fee, the amount, the texts and the portal data of an institution invoice from the
 * cards and values passed in. The fee of HizmetBedeli can go into FaturaTutari, and PortalKaydi
 * later splits a finished invoice into portal lines again. Nothing is stored or changed here, and
 * only the login address comes from the settings.
 */
#include "edoc/KurumFaturasi.h"

#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/GrupBase.h"
#include "data/Kurum.h"
#include "data/ResmiFatura.h"

#include <QDir>
#include <QRegularExpression>

namespace KurumFaturasi {

// Without an institution, or with one that is billed no fee, all three fields stay 0. Ten
// prescriptions at 12.00 with 20 % give Tutar 120.00, of which Kdv is 20.00.
THizmetBedeli HizmetBedeli(const TKurum *aKurum, int aReceteSayisi)
{
    THizmetBedeli h;
    if (!aKurum || !aKurum->HizmetBedeliAlinsin())
        return h;
    h.Tutar = Tools::RoundDecimal(aReceteSayisi * aKurum->HizmetBedeli(), 2);
    h.KdvOrani = aKurum->HizmetBedeliKdv();
    // The fee holds its VAT.
    h.Kdv = Tools::KdvDahilAyir(h.Tutar, h.KdvOrani).Kdv;
    return h;
}

// An extra the card does not ask for is left out whatever was passed: 1000, 120 and 30 give 1150
// with both flags, 1030 with only FFKurumdanAl.
double FaturaTutari(const TKurum *aKurum, double aFaturaTutar, double aHizmetBedeli, double aFiyatFarki)
{
    double tutar = aFaturaTutar;
    if (aKurum && aKurum->HizmetBedeliAlinsin())
        tutar += aHizmetBedeli;
    if (aKurum && aKurum->FFKurumdanAl())
        tutar += aFiyatFarki;
    return Tools::RoundDecimal(tutar, 2);
}

QString TahsilatAciklamasi(int aFaturaNo)
{
    return QString::number(aFaturaNo) + QStringLiteral(" Nolu Kurum Faturasının Tahsilatı");
}

QString PortalTutari(double aTutar)
{
    return QString::number(Tools::RoundDecimal(aTutar, 2), 'f', 2);
}

TEArsivPortalDto PortalKaydi(const TResmiFatura &aFatura, const TKurum &aKurum)
{
    TEArsivPortalDto d;
    d.VergiNo = aKurum.VergiNosu();
    d.Unvani = aKurum.Adi();
    d.SehirId = aKurum.IlKodu();
    if (const TIlce *ilce = aKurum.Ilce())
        d.Ilce = ilce->Aciklama();
    d.FaturaTipi = pftSatis;
    d.Tarih = aFatura.Tarih();
    // NetTutar includes the fee, so it comes off first: with 1220 and a fee of 120 this line
    // starts from 1100.
    d.SatirList.push_back({QStringLiteral("Fatura Tutarı"), QStringLiteral("1"),
                           PortalTutari(Tools::SubtractPercent(aFatura.NetTutar() - aFatura.HizmetBedeli(), 10)),
                           QStringLiteral("0"), QStringLiteral("10")});
    if (aKurum.HizmetBedeliAlinsin())
        d.SatirList.push_back({QStringLiteral("Hizmet Bedeli"), QStringLiteral("1"),
                               PortalTutari(Tools::SubtractPercent(aFatura.HizmetBedeli(), 20)), QStringLiteral("0"),
                               QStringLiteral("20")});
    return d;
}

std::optional<int> PortalElemanNo(const QString &aDeger)
{
    // Nine digits at most keep the value inside an int, so toInt below cannot overflow.
    static const QRegularExpression sayi(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    if (!sayi.match(aDeger).hasMatch())
        return std::nullopt;
    return aDeger.trimmed().toInt();
}

// "ABC2024000000041" gives "ABC2024000000042" for 2024 and "ABC2025000000001" for 2025. aHata is
// cleared first, so a caller can reuse one variable for several calls.
QString SonrakiPortalNumarasi(const QString &aSonNumara, int aYil, QString &aHata)
{
    aHata.clear();
    static const QRegularExpression bicim(QStringLiteral("^(.{3})(\\d{4})(\\d{9})$"));
    const QRegularExpressionMatch m = bicim.match(aSonNumara.trimmed());
    if (!m.hasMatch()) {
        aHata = QStringLiteral("Numara Formatı Hatalı. Kontrol Edin");
        return {};
    }
    if (m.captured(2).toInt() != aYil)
        return m.captured(1) + QString::number(aYil) + QStringLiteral("000000001");
    const qint64 sira = m.captured(3).toLongLong() + 1;
    // Nine digits hold the sequence; the portal has no number after the last.
    if (sira > 999999999) {
        aHata = QStringLiteral("Fatura sıra numarası 999999999'u aşamaz. Kontrol Edin");
        return {};
    }
    return m.captured(1) + m.captured(2) + QStringLiteral("%1").arg(sira, 9, 10, QLatin1Char('0'));
}

QString PortalGirisAdresi()
{
    return Tools::ReadProgramAyarIni(QStringLiteral("EArsivPortalAdresi")).trimmed();
}

} // namespace KurumFaturasi
