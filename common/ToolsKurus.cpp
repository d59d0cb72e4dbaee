/*
 * Does money arithmetic in whole kuruş held as 64-bit integers, so that sums and differences carry
 * no binary fraction. Amounts enter through Kurus(), are added or subtracted as integers and leave
 * through KurustanTl().
 */
#include "common/ToolsKurus.h"

#include "common/ToolsNumbers.h"

#include <cmath>

namespace Tools {

std::int64_t Kurus(double aTl)
{
    // llround and not a cast: 0.29 * 100 is 28.999999999999996, which a cast would cut to 28.
    return std::int64_t(std::llround(RoundDecimal(aTl, 2) * 100));
}

double KurustanTl(std::int64_t aKurus)
{
    // Through RoundDecimal: 1234 / 100 is the nearest double to 12.34, and
    // the same double as RoundDecimal(12.34, 2) gives.
    return RoundDecimal(double(aKurus) / 100, 2);
}

double Kurusa(double aTl)
{
    return KurustanTl(Kurus(aTl));
}

TKdvAyrimi KdvDahilAyir(double aBrut, double aOran)
{
    const std::int64_t brut = Kurus(aBrut);
    const std::int64_t matrah = aOran == 0 ? brut : Kurus(KurustanTl(brut) / (1 + aOran / 100));
    return {KurustanTl(brut), KurustanTl(matrah), KurustanTl(brut - matrah)};
}

TKdvAyrimi KdvHaricEkle(double aMatrah, double aOran)
{
    const std::int64_t matrah = Kurus(aMatrah);
    const std::int64_t kdv = Kurus(KurustanTl(matrah) * aOran / 100);
    return {KurustanTl(matrah + kdv), KurustanTl(matrah), KurustanTl(kdv)};
}

double KurusIndirim(double aTutar, double aOran)
{
    // Written as a negation so that a NaN rate gives 0 too.
    if (!(aOran > 0) || aOran > 100)
        return 0;
    return Kurusa(Kurusa(aTutar) * aOran / 100);
}

QList<double> ArdisikIndirimler(double aTutar, const QList<double> &aOranlar)
{
    QList<double> r;
    std::int64_t kalan = Kurus(aTutar);
    for (const double oran : aOranlar) {
        // 100 with rates 10 and 10 gives 10 and then 9, since the second applies to the 90 left.
        const std::int64_t i = Kurus(KurusIndirim(KurustanTl(kalan), oran));
        r << KurustanTl(i);
        kalan -= i;
    }
    return r;
}

double KurusToplam(const QList<double> &aTutarlar)
{
    std::int64_t t = 0;
    for (const double v : aTutarlar)
        t += Kurus(v);
    return KurustanTl(t);
}

} // namespace Tools
