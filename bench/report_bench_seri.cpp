// The serial, expiry, purchase-invoice and swap figures of the stock
// reports on the generated pharmacy: the statements the screens run.

#include "bench/ReportBench.h"
#include "common/ApplicationConsts.h"
#include "report/data/StokRaporSeriSorgulari.h"
#include "report/data/StokRaporService.h"

#include <QSqlQuery>

#include <cstdio>

using namespace ApplicationConsts;

namespace kalmora::bench {

void SeriRaporFigurleri(TRaporBenchOrtami &aOrtam)
{
    TStokRaporService &s = aOrtam.Servis;
    const QDate bugun = aOrtam.Bugun;
    // The generator's serial volume, for the notes.
    QSqlQuery q(aOrtam.Db);
    q.exec(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE SON_DURUMU = 1) FROM SERI_MIAD"));
    q.next();
    const QString seriler = QStringLiteral("%1 serials, %2 in stock").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong());
    std::printf("\nSerial, expiry, purchase-invoice and swap lists (%s):\n", qPrintable(seriler));

    // The expiring-products screen's defaults: a month ahead, per serial, its balance bounds.
    // The screen's period is one month; the generated packs in stock expire
    // 20 to 24 months after their purchase, so the month 22 months ahead is
    // one with packs. Two years ahead holds every pack in stock.
    const QDate ay = bugun.addMonths(22);
    Rakam(aOrtam, QStringLiteral("expiring packs in stock, one month, per serial"), 500, [&] {
        return int(s.GetMiadiDolanUrunlerListesi(ay, ay.addMonths(1), dtipHepsi, {}, QStringLiteral("999999"),
                                                 QStringLiteral("-999999"), srmstUrunAdiVeMiadaGore, false, true, 0)
                       .Satirlar.size());
    });
    Rakam(aOrtam, QStringLiteral("expiring packs in stock, one month, per product and expiry"), 500, [&] {
        return int(s.GetMiadiDolanUrunlerListesi(ay, ay.addMonths(1), dtipHepsi, {}, QStringLiteral("999999"),
                                                 QStringLiteral("-999999"), srmstUrunAdiVeMiadaGore, false, false, 0)
                       .Satirlar.size());
    });
    const auto miadi = [&](bool aSeriOlsun) {
        return TStokRaporService::GetMiadiDolanUrunlerListesiSorgusu(bugun, bugun.addYears(2), dtipHepsi, {},
                                                                     QStringLiteral("999999"), QStringLiteral("-999999"),
                                                                     srmstUrunAdiVeMiadaGore, false, aSeriOlsun, 0);
    };
    Rakam(aOrtam, QStringLiteral("expiring packs in stock, two years ahead, per serial"), 500, [&] {
        return int(s.GetMiadiDolanUrunlerListesi(bugun, bugun.addYears(2), dtipHepsi, {}, QStringLiteral("999999"),
                                                 QStringLiteral("-999999"), srmstUrunAdiVeMiadaGore, false, true, 0)
                       .Satirlar.size());
    }, {}, miadi(true));
    Rakam(aOrtam, QStringLiteral("expiring packs in stock, two years ahead, per product and expiry"), 500, [&] {
        return int(s.GetMiadiDolanUrunlerListesi(bugun, bugun.addYears(2), dtipHepsi, {}, QStringLiteral("999999"),
                                                 QStringLiteral("-999999"), srmstUrunAdiVeMiadaGore, false, false, 0)
                       .Satirlar.size());
    }, {}, miadi(false));
    // The same two statements counted on the server: what reading the rows adds.
    for (const bool seriOlsun : {true, false}) {
        Rakam(aOrtam,
              QStringLiteral("expiring packs in stock, two years ahead, %1, the statement alone (rows counted on the server)")
                  .arg(seriOlsun ? QStringLiteral("per serial") : QStringLiteral("per product and expiry")),
              500, [&] {
                  const TRaporSorgu q = miadi(seriOlsun);
                  const TRaporVeriSeti v =
                      s.Calistir({QStringLiteral("SELECT count(x.*) FROM (") + q.Sql + QStringLiteral(") x"), q.Params});
                  return v.Satirlar.value(0).value(0).toInt();
              });
    }
    Rakam(aOrtam, QStringLiteral("serial last state, every serial, with account columns"), 3000, [&] {
        return int(s.GetSeriSonDurum({}, {}, ssdtHepsi, false, {}, {}).Satirlar.size());
    }, {}, TStokRaporService::GetSeriSonDurumSorgusu({}, {}, ssdtHepsi, false, {}, {}));
    // The same statement counted on the server: what reading the rows adds.
    Rakam(aOrtam, QStringLiteral("serial last state, the statement alone (rows counted on the server)"), 3000, [&] {
        const TRaporSorgu q = TStokRaporService::GetSeriSonDurumSorgusu({}, {}, ssdtHepsi, false, {}, {});
        // Counting the whole rows keeps every column worked out (a bare count
        // lets the server leave out the joins whose columns it does not read).
        const TRaporVeriSeti v = s.Calistir({QStringLiteral("SELECT count(x.*) FROM (") + q.Sql + QStringLiteral(") x"), q.Params});
        return v.Satirlar.value(0).value(0).toInt();
    });
    Rakam(aOrtam, QStringLiteral("serial last state, packs in stock, with account columns"), 3000, [&] {
        return int(s.GetSeriSonDurum({}, {}, ssdtEldekiler, false, {}, {}).Satirlar.size());
    });
    // Four VAT rates, as a pharmacy's parameters give them.
    const QList<double> oranlar{1, 10, 20, 8};
    Rakam(aOrtam, QStringLiteral("purchase invoices with VAT columns, one year"), 1000, [&] {
        return int(s.Calistir(StokRaporSeriSorgulari::AlisFaturaListesi(bugun.addYears(-1).addDays(1), bugun, {}, {},
                                                                       dtipHepsi, srafltDetay, oranlar))
                       .Satirlar.size());
    });
    Rakam(aOrtam, QStringLiteral("purchase invoices per wholesaler, one year"), 1000, [&] {
        return int(s.Calistir(StokRaporSeriSorgulari::AlisFaturaListesi(bugun.addYears(-1).addDays(1), bugun, {}, {},
                                                                       dtipHepsi, srafltNormal, oranlar))
                       .Satirlar.size());
    });
    Rakam(aOrtam, QStringLiteral("swap lines with serials, one year"), 2000, [&] {
        return int(s.GetTakaslarListesi(bugun.addYears(-1).addDays(1), bugun, shrtHepsi, {}, {}, {}, dtipHepsi,
                                        srtlstTariheGore, srtlsltDetay, true, false)
                       .Satirlar.size());
    });
    Rakam(aOrtam, QStringLiteral("serial movements, one month"), 3000, [&] {
        return int(s.GetSeriHareketListesi({}, {}, bugun.addMonths(-1), bugun, dtipHepsi, {}, shrtHepsi, rltNormal, {},
                                           -1, -1, {}, {}, {}, false, {})
                       .size());
    });
}

} // namespace kalmora::bench
