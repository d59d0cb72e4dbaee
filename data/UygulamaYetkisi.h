#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// One node of the built-in permission catalogue. Codes are full dotted paths
// with the root segment ("kalmora.satışlar.perakendesatışlar.günceltarih.yeni").
class TUygulamaYetkisi {
public:
    TUygulamaYetkisi(const QString &aKod, const QString &aAdi);
    TUygulamaYetkisi(const TUygulamaYetkisi &) = delete;
    TUygulamaYetkisi &operator=(const TUygulamaYetkisi &) = delete;

    const QString &Kod() const { return FKod; }
    const QString &Adi() const { return FAdi; }
    // Not owned; nullptr for a root.
    TUygulamaYetkisi *UstYetki() const { return FUstYetki; }
    // Children in insertion order, owned by this node.
    QList<TUygulamaYetkisi *> AltYetkiler() const;

    // Adds a child whose code is this node's code, "." and aKodSegment.
    // Raises Exception "[<code>] yetkisi zaten var!" when a sibling already has it.
    TUygulamaYetkisi *AltYetkiEkle(const QString &aKodSegment, const QString &aAdi);

private:
    QString FKod;
    QString FAdi;
    TUygulamaYetkisi *FUstYetki = nullptr;
    std::vector<std::unique_ptr<TUygulamaYetkisi>> FAltYetkiler;
};
