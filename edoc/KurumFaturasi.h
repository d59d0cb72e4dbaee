#pragma once

// The rules of an institution invoice that its windows share: the service
// fee and the amount of a new invoice, the collection movement's text, the
// lines an institution invoice takes to the e-archive portal, the portal's
// element numbers and its next document number; and the Cetas steps, which
// the Cetas client (above this library) installs.

#include "common/Hook.h"
#include "data/RaporDto.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TKurum;
class TResmiFatura;

namespace KurumFaturasi {

// The fee billed for aReceteSayisi prescriptions, its VAT inside it.
struct THizmetBedeli {
    double Tutar = 0;
    double Kdv = 0;
    int KdvOrani = 0;
};
THizmetBedeli HizmetBedeli(const TKurum *aKurum, int aReceteSayisi);

// A new invoice's amount: the prescriptions' amount, the fee the
// institution bills and the price difference it pays (each posted, so each
// in the amount).
double FaturaTutari(const TKurum *aKurum, double aFaturaTutar, double aHizmetBedeli, double aFiyatFarki);

// The collection movement of an invoice number: "<no> Nolu Kurum Faturasının Tahsilatı".
QString TahsilatAciklamasi(int aFaturaNo);

// The invoice as the e-archive portal takes it: the institution's tax
// number, name and city; one line per VAT rate (the amount without the fee
// at 10 %, the fee at 20 % when the institution bills one), net of VAT,
// two decimals with ".".
TEArsivPortalDto PortalKaydi(const TResmiFatura &aFatura, const TKurum &aKurum);
// An amount as the portal's fields take it: two decimals, ".".
QString PortalTutari(double aTutar);

// A value of the portal's element file: a whole number, or none (a text
// such as "1);alert(1" is refused, never put into a script).
std::optional<int> PortalElemanNo(const QString &aDeger);

// The number after the last document aSonNumara (3 series characters, the
// year, 9 digits) in aYil: the next sequence in the same year, 000000001 in
// another. Empty with aHata set when the number is not of that form or the
// sequence would pass 999999999.
QString SonrakiPortalNumarasi(const QString &aSonNumara, int aYil, QString &aHata);

// The e-archive portal's login address (ProgramAyar.ini "EArsivPortalAdresi"),
// for the portal windows; its element file is PencereAraclari's.
QString PortalGirisAdresi();

// --- Cetas ----------------------------------------------------------------------
// An invoice as Cetas keeps it; Status 1 is success, Aciklama Cetas's text.
struct TCetasFatura {
    int Status = 0;
    QString Aciklama;
    int FaturaId = 0;
    int OnayDurum = 0;
    QString OnayDurumAciklama;
    QDateTime FaturaTarihi;
    double ToplamFaturaTutari = 0, ToplamIskontoKdvDusmus = 0, ToplamIskonto = 0, ToplamKdv = 0,
           ToplamHizmetBedeli = 0, ToplamHizmetBedeliKdv = 0, Kdv10 = 0, Kdv20 = 0, ToplamFiyatFarki = 0,
           ToplamKamuOdenen = 0, ToplamIskontoDusmus = 0;
};
struct TCetasCevap {
    int Status = 0;
    QString Aciklama;
    int FaturaId = 0;
};
// The Cetas client's calls for institution invoices. The windows keep their
// Cetas commands disabled, and an invoice with a Cetas id undeleted, while
// no client is installed.
struct TCetasFaturaIslemleri {
    std::function<TCetasCevap(const QList<int> &aCetasReceteIdleri, int aCezaeviId)> FaturaKayit;
    std::function<TCetasFatura(int aCetasFaturaId, int aCezaeviId, const QDateTime &aBas, const QDateTime &aBit)>
        GetFaturaById;
    std::function<TCetasCevap(int aCetasFaturaId)> FaturaSil;
};
inline THook<TCetasFaturaIslemleri> Cetas;

// The Cetas institution's GLN number.
inline const QString CetasGlnNo = QStringLiteral("8680001001798");

} // namespace KurumFaturasi
