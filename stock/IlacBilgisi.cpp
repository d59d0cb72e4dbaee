#include "stock/IlacBilgisi.h"

#include "common/ApplicationExceptions.h"

namespace IlacBilgisi {

namespace {

TSorgu &sorgu()
{
    static TSorgu instance;
    return instance;
}

} // namespace

void SetSorgu(TSorgu aSorgu)
{
    sorgu() = std::move(aSorgu);
}

bool SorguVar()
{
    return bool(sorgu());
}

TCevap GetIlacBilgisiUrl(int aStokId)
{
    if (!sorgu())
        throw Exception(QStringLiteral("İlaç bilgisi servisi bu sürümde yok."));
    return sorgu()(aStokId);
}

} // namespace IlacBilgisi
