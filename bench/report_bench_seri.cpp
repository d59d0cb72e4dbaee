#include "bench/ReportBench.h"

namespace kalmora::bench {

void SeriRaporFigurleri(TRaporBenchOrtami &)
{
}

} // namespace kalmora::bench
