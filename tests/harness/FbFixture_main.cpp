// kalmora_fbfixture <file.fdb> [volume]: builds the earlier program's test
// database (tests/harness/FbFixture.h); the benchmark keeps its volume file.
#include "tests/harness/FbFixture.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kalmora_fbfixture <file.fdb> [volume]\n");
        return 2;
    }
    try {
        kalmora::test::eskiProgramVeritabani(args.at(1), args.size() > 2 ? args.at(2).toInt() : 0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
