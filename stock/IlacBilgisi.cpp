/*
 * Passes product page look-ups to whichever function is installed in the Sorgu hook, and lets
 * callers test for one first.
 */
#include "stock/IlacBilgisi.h"

#include "common/ApplicationExceptions.h"

namespace IlacBilgisi {

namespace {

const TSorgu &sorgu()
{
    return *IlacBilgisi::Sorgu;
}

} // namespace

QString KapaliNedeni()
{
    return QStringLiteral("Vademecum servisinin adresi ayarlanmamış: program ayarlarına VademecumApiAdresi girilmeli.");
}

bool SorguVar()
{
    return bool(sorgu());
}

TCevap GetIlacBilgisiUrl(int aStokId)
{
    // An empty std::function would throw std::bad_function_call here, without this readable text.
    if (!sorgu())
        throw Exception(QStringLiteral("İlaç bilgisi servisi bu sürümde yok."));
    return sorgu()(aStokId);
}

} // namespace IlacBilgisi
