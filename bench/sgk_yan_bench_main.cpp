// The side channels' benchmark: each group of cases is a function of its
// own file, run in turn under one application object.
//
//   sgk_yan_bench [--runs n]

#include "bench/BenchMain.h"
#include <QCoreApplication>

int SgkYanEksikBenchmarklari(int argc, char **argv);

static int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return SgkYanEksikBenchmarklari(argc, argv);
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
