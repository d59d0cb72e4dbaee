/*
 * Builds the permission tree node by node: each parent owns its children, derives their codes from
 * its own and hands out plain pointers to them.
 */
#include "data/UygulamaYetkisi.h"

#include "common/ApplicationExceptions.h"

TUygulamaYetkisi::TUygulamaYetkisi(const QString &aKod, const QString &aAdi) : FKod(aKod), FAdi(aAdi) {}

QList<TUygulamaYetkisi *> TUygulamaYetkisi::AltYetkiler() const
{
    QList<TUygulamaYetkisi *> r;
    r.reserve(qsizetype(FAltYetkiler.size()));
    for (const auto &child : FAltYetkiler)
        r.append(child.get());
    return r;
}

TUygulamaYetkisi *TUygulamaYetkisi::AltYetkiEkle(const QString &aKodSegment, const QString &aAdi)
{
    // On "kalmora", the segment "satışlar" gives "kalmora.satışlar".
    const QString kod = FKod + QLatin1Char('.') + aKodSegment;
    for (const auto &child : FAltYetkiler) {
        if (child->Kod() == kod)
            throw Exception(QStringLiteral("[%1] yetkisi zaten var!").arg(kod));
    }
    auto child = std::make_unique<TUygulamaYetkisi>(kod, aAdi);
    child->FUstYetki = this;
    FAltYetkiler.push_back(std::move(child));
    // Stays valid as the vector grows, since the node itself is on the heap.
    return FAltYetkiler.back().get();
}
