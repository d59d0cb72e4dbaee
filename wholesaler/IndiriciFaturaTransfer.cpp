#include "wholesaler/DepoIndiricileri.h"

#include "common/ToolsDates.h"

namespace kalmora::wholesaler {

namespace {

using U = TFaturaTransferUyesi;
const QString kGenel = QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx");
const QString kWebdepo = QStringLiteral("/webdepo/WebFaturaTransferGenel/FaturaTransfer.asmx");

struct TBolge {
    QString Ad;
    int Port;
    QString Yol;
};

// The Nevzat regions by TNevzatEczaDepo.
const TBolge *nevzatBolgesi(TNevzatEczaDepo aDepo)
{
    static const TBolge b[] = {{QStringLiteral("Ankara"), 8193, kWebdepo},   {QStringLiteral("Samsun"), 8194, kWebdepo},
                               {QStringLiteral("Antalya"), 8195, kWebdepo},  {QStringLiteral("Mersin"), 8196, kWebdepo},
                               {QStringLiteral("Trabzon"), 8197, kWebdepo},
                               {QStringLiteral("Erzurum"), 8198,
                                QStringLiteral("/WebDepo/WebFaturaTransferGenel/FaturaTransfer.asmx")}};
    const int i = int(aDepo);
    return i >= 1 && i <= 6 ? &b[i - 1] : nullptr;
}

} // namespace

TFaturaTransferDownloader::TFaturaTransferDownloader(TFaturaTransferUyesi aUye) : FUye(std::move(aUye)) {}

namespace {

TDepoServisAyari ftVarsayilan(int aPort, const QString &aYol)
{
    TDepoServisAyari v;
    v.AdAlani = QStringLiteral("http://tempuri.org/");
    v.Port = aPort;
    v.Yol = aYol;
    return v;
}

} // namespace

std::optional<TDepoServisAyari> TFaturaTransferDownloader::servis() const
{
    if (FUye.Fatura == U::Nevzat) {
        const TBolge *b = nevzatBolgesi(DepoNevzat);
        if (!b)
            return std::nullopt;
        return TDepoServisAyari::Oku(FUye.Anahtar + QLatin1Char('.') + b->Ad, ftVarsayilan(b->Port, b->Yol));
    }
    return TDepoServisAyari::Oku(FUye.Anahtar, ftVarsayilan(FUye.Port, FUye.Yol));
}

QList<TDepoServisi> TFaturaTransferDownloader::Servisler() const
{
    if (FUye.Fatura != U::Nevzat)
        return {{QStringLiteral("Servis Adresi"), *servis()}};
    QList<TDepoServisi> l;
    for (int i = 1; i <= 6; ++i) {
        const TBolge *b = nevzatBolgesi(TNevzatEczaDepo(i));
        l.append({b->Ad, TDepoServisAyari::Oku(FUye.Anahtar + QLatin1Char('.') + b->Ad, ftVarsayilan(b->Port, b->Yol))});
    }
    return l;
}

QString TFaturaTransferDownloader::metin(const std::optional<TDepoServisAyari> &s, const QString &aIslem,
                                         const QList<std::pair<QString, QString>> &aEk) const
{
    if (!s)
        return {};
    QList<std::pair<QString, QString>> alanlar{{QStringLiteral("eczaneKodu"), EczaneKodu},
                                               {QStringLiteral("kullaniciAdi"), KullaniciAdi},
                                               {QStringLiteral("parola"), KullaniciSifresi}};
    alanlar << aEk;
    return Cagir(*s, aIslem, alanlar).Metin(aIslem + QStringLiteral("Result"));
}

void TFaturaTransferDownloader::bildir(TFaturaTransferUyesi::TBaslikHatasi aTur, const QString &aAlinan) const
{
    switch (aTur) {
    case U::CevapKontrol:
        CevapKontroluIleBildir(aAlinan);
    case U::Sabit:
        SabitIleBildir(kFaturaAlimHatasiKullanici);
    case U::SebepIki:
        SabitIleBildir(kFaturaAlimHatasiKullanici + QStringLiteral("\r\n\r\n"), true);
    case U::SebepBir:
        SabitIleBildir(kFaturaAlimHatasiKullanici + QStringLiteral("\r\n"), true);
    case U::Bulunamadi:
        SabitIleBildir(QStringLiteral("Aktarılacak fatura bulunamadı!"));
    }
    SabitIleBildir(kFaturaAlimHatasiKullanici);
}

QString TFaturaTransferDownloader::DownloadEFaturaHeadersXml()
{
    QString alinan;
    try {
        alinan = metin(servis(), QStringLiteral("GetFaturaXmlWithDate"),
                       {{QStringLiteral("baslangicTarihi"), FormatDateHeader(BaslangicTarihi)},
                        {QStringLiteral("bitisTarihi"), FormatDateHeader(BitisTarihi)}});
        if (FUye.BosCevap && alinan == QLatin1String("0 - Fatura bulunamadi."))
            alinan.clear();
        if (FUye.ErkenKontrol) {
            const QString m = CevapKontrolMesaji(alinan);
            if (m.startsWith(QStringLiteral("Lütfen")) || m.startsWith(QStringLiteral("Maksimum")))
                throw Exception(m);
        }
        if (FaturaHeaderXmlDownloaded)
            FaturaHeaderXmlDownloaded(alinan, {}, {});
    } catch (...) {
        bildir(FUye.Baslik, alinan);
    }
    return {};
}

QString TFaturaTransferDownloader::DownloadEFaturaXml()
{
    FaturaAlimKontrol();
    if (FUye.Fatura == U::Liste) {
        ListedenVer(FaturaXmlDownloaded);
        return {};
    }
    const std::optional<TDepoServisAyari> s = servis();
    const QString islem = FUye.FaturaNoIle ? QStringLiteral("GetFaturaXmlWithFaturaNo") : QStringLiteral("GetFaturaXmlWithTakipNo");
    const QString anahtar = FUye.FaturaNoIle ? QStringLiteral("faturaNo") : QStringLiteral("takipNo");
    QString sonAlinan;
    for (const TAlinacakFatura &f : std::as_const(AlinacakFaturaListesi)) {
        try {
            const QString cevap = metin(s, islem, {{anahtar, f.FaturaNo}});
            if (FUye.Fatura == U::Nevzat && cevap.size() <= 231) {
                // Not found by its tracking number: the range's answer,
                // narrowed to the invoice by the parser.
                const QString aralik = metin(s, QStringLiteral("GetFaturaXmlWithDate"),
                                             {{QStringLiteral("baslangicTarihi"), FormatDateHeader(BaslangicTarihi)},
                                              {QStringLiteral("bitisTarihi"), FormatDateHeader(BitisTarihi)}});
                FaturaXmlDownloaded(aralik, FaturaNoDuzenle(f.FaturaNo, Tools::myStrToDate(f.Tarihi)));
                continue;
            }
            sonAlinan = cevap;
            if (FUye.ErkenKontrol) {
                const QString m = CevapKontrolMesaji(cevap);
                if (m.startsWith(QStringLiteral("Lütfen")) || m.startsWith(QStringLiteral("Maksimum")))
                    throw Exception(m);
            }
            FaturaXmlDownloaded(cevap, QString());
        } catch (...) {
            if (FUye.Fatura == U::TekTekDur)
                bildir(FUye.FaturaHatasi, sonAlinan);
            // The others go on with the next invoice; this one is told at the end.
            Alinamadi(f.FaturaNo);
        }
    }
    return {};
}

QString TFaturaTransferDownloader::DownloadEFaturaIadeUblHeaders()
{
    if (!FUye.Iade)
        return TEFaturaDownloader::DownloadEFaturaIadeUblHeaders();
    QString alinan;
    try {
        alinan = metin(servis(), QStringLiteral("GetIadeFaturaUblWithDate"),
                       {{QStringLiteral("tarih"), FormatIadeUblDateHeader(BaslangicTarihi)}});
        if (FaturaIadeUblHeaderDownloaded)
            FaturaIadeUblHeaderDownloaded(alinan, {}, {});
    } catch (...) {
        CevapKontroluIleBildir(alinan);
    }
    return {};
}

QString TFaturaTransferDownloader::DownloadEFaturaIadeUbl()
{
    if (!FUye.Iade)
        return TEFaturaDownloader::DownloadEFaturaIadeUbl();
    IadeKontrol();
    ListedenVer(FaturaIadeUblDownloaded);
    return {};
}

QString TFaturaTransferDownloader::FaturaNoDuzenle(const QString &aFaturaNo, const QDate &aTarih)
{
    if (aTarih >= QDate(2019, 1, 25))
        return QString::number(aTarih.year()) + aFaturaNo;
    return aFaturaNo;
}

TSelcukDownloader::TSelcukDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Selcuk"), 443, QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx"),
                                 U::CevapKontrol, U::Liste, U::Sabit, true})
{
}
TAfyonDownloader::TAfyonDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Afyon"), 443, kWebdepo, U::CevapKontrol, U::TekTekSessiz,
                                 U::Sabit, true})
{
}
TNevzatDownloader::TNevzatDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Nevzat"), 0, {}, U::CevapKontrol, U::Nevzat, U::Sabit, true})
{
}
TZirveDownloader::TZirveDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Zirve"), 8095, kGenel, U::CevapKontrol, U::TekTekDur, U::Sabit})
{
}
TDengeEczaDownloader::TDengeEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Denge"), 443, kGenel, U::Sabit, U::Liste, U::Sabit, true})
{
}
TRadEczaDownloader::TRadEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Rad"), 8095,
                                 QStringLiteral("/WebDepoGenel/WebFaturaTransferGenel/FaturaTransfer.asmx"), U::Sabit, U::Liste})
{
}
TNazliEczaDownloader::TNazliEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Nazli"), 8192, kGenel, U::SebepIki, U::TekTekDur, U::SebepIki,
                                 false, false, false, true})
{
}
TFatihDownloader::TFatihDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Fatih"), 8095, kGenel, U::Sabit, U::TekTekDur, U::Sabit})
{
}
TBaskentGrupDownloader::TBaskentGrupDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.BaskentGrup"), 443,
                                 QStringLiteral("/webfaturatransfergenel/FaturaTransfer.asmx"), U::Bulunamadi, U::TekTekDur,
                                 U::Bulunamadi})
{
}
TImsEczaDownloader::TImsEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Ims"), 443, kGenel, U::SebepBir, U::TekTekDur, U::SebepBir})
{
}
TImajEczaDownloader::TImajEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Imaj"), 8095, kGenel, U::SebepBir, U::TekTekDur, U::SebepBir})
{
}
TBerenMedikalDownloader::TBerenMedikalDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransferBeren.Beren"), 8080, QStringLiteral("/FaturaTransfer.asmx"),
                                 U::Sabit, U::TekTekDur, U::Sabit, false, true})
{
}
TCamEczaDownloader::TCamEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Cam"), 443, QStringLiteral("/FaturaTransfer.asmx"), U::Sabit,
                                 U::TekTekDur, U::Sabit})
{
}
TEgasEczaDownloader::TEgasEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Egas"), 8095, kGenel, U::CevapKontrol, U::Liste})
{
}
TSimgeEczaDownloader::TSimgeEczaDownloader()
    : TFaturaTransferDownloader({QStringLiteral("FaturaTransfer.Simge"), 8192, kGenel, U::CevapKontrol, U::TekTekDur,
                                 U::CevapKontrol, false, false, true})
{
}

} // namespace kalmora::wholesaler
