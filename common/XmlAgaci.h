#pragma once

// A small read-only tree of an XML document from QXmlStreamReader, for the
// documents of outside services (SOAP answers, the wholesalers' invoices):
// names are looked up without regard to case (by the name as written, or by
// namespace URI and local name), a DOCTYPE is refused (no entity is ever
// expanded), and one part (an invoice) can be written back alone with the
// elements around it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>
#include <functional>
#include <memory>
#include <vector>

struct TXmlDugum {
    QString Ad;      // as written, with its prefix
    QString AdKucuk; // Ad in lower case, for the look-ups
    QString YerelKucuk;
    QString AdAlani; // namespace URI
    QString Metin;   // the element's own character data
    QXmlStreamAttributes Nitelikler;
    QXmlStreamNamespaceDeclarations AdAlanlari;
    TXmlDugum *Ust = nullptr;
    std::vector<std::unique_ptr<TXmlDugum>> Cocuklar;

    // By name as written (any case).
    TXmlDugum *Cocuk(const QString &aAd) const;
    QList<TXmlDugum *> Cocuklari(const QString &aAd) const;
    // Depth-first in document order, the element itself excluded.
    TXmlDugum *IlkAlt(const QString &aAd) const;
    QList<TXmlDugum *> TumAltlar(const QString &aAd) const;
    // By namespace and local name (any case).
    TXmlDugum *CocukNs(const QString &aAdAlani, const QString &aYerel) const;
    TXmlDugum *IlkAltNs(const QString &aAdAlani, const QString &aYerel) const;
    QList<TXmlDugum *> TumAltlarNs(const QString &aAdAlani, const QString &aYerel) const;
    bool Ata(const TXmlDugum *aAlt) const;
};

class TXmlBelge {
public:
    // Largest document read; a bigger one is refused with a message.
    static constexpr qsizetype EnBuyukBoyut = 40 * 1024 * 1024;

    // Reads the bytes (a byte-order mark or the declaration names the
    // encoding; without them UTF-8, else Windows-1254). Raises Exception with
    // a Turkish message on a document that is not well formed, has a DOCTYPE
    // or is too big.
    static std::unique_ptr<TXmlBelge> Oku(const QByteArray &aBaytlar);
    static std::unique_ptr<TXmlBelge> DosyadanOku(const QString &aDosyaAdi);
    static QString MetneCevir(const QByteArray &aBaytlar);

    TXmlDugum *Kok() const { return FKok.get(); }

    // The document with only aHedef of the elements aAyni tells apart
    // (other invoices): the root, every element on the way to aHedef and
    // every element holding no such one. UTF-8 with its declaration.
    static QByteArray Parca(const TXmlDugum &aKok, const TXmlDugum &aHedef,
                            const std::function<bool(const TXmlDugum &)> &aAyni);
    static QByteArray Yaz(const TXmlDugum &aKok);
    // An element of a larger document on its own, with the namespace
    // declarations of the elements around it that it may use.
    static QByteArray YazKapsamli(const TXmlDugum &aDugum);

private:
    std::unique_ptr<TXmlDugum> FKok;
};
