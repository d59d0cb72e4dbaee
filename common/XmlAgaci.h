#pragma once

// A small read-only tree of an XML document from QXmlStreamReader, for the
// documents of outside services (SOAP answers, the wholesalers' invoices):
// names are looked up without regard to case (by the name as written, or by
// namespace URI and local name), a DOCTYPE is refused (no entity is ever
// expanded), elements nest at most Tools::EnBuyukDerinlik deep, and the
// parts of a list (its invoices) can be written back one by one with the
// elements around them.
//
// The tree is compact, since a document of 40 MB may hold ten million
// elements: the nodes live in blocks of their document and refer to each
// other by number; each name is kept once (10,000 names at most), texts only
// where an element has one, attribute values side by side in large pieces.
// No walk of the tree recurses.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

struct TXmlBelgeVerisi;
class TXmlCocuklar;
class TXmlNitelikler;

class TXmlDugum {
public:
    TXmlDugum(const TXmlDugum &) = delete;
    TXmlDugum &operator=(const TXmlDugum &) = delete;

    const QString &Ad() const; // as written, with its prefix
    const QString &AdKucuk() const; // Ad in lower case, for the look-ups
    const QString &YerelKucuk() const;
    const QString &AdAlani() const; // namespace URI
    const QString &Metin() const; // the element's own character data
    // Its attributes, and the namespace declarations it makes.
    TXmlNitelikler Nitelikler() const;
    QXmlStreamNamespaceDeclarations AdAlanlari() const;
    TXmlDugum *Ust() const;
    TXmlDugum *IlkCocuk() const;
    TXmlDugum *Sonraki() const; // the next sibling
    // The children in document order (a range of TXmlDugum *).
    TXmlCocuklar Cocuklar() const;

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
    // Walks of this one's content in document order (the element itself
    // excluded), without recursion: the element after aDugum, and the one
    // after aDugum's own content; null at the end.
    TXmlDugum *SiradakiAlt(const TXmlDugum *aDugum) const;
    TXmlDugum *AltinSonrasi(const TXmlDugum *aDugum) const;

private:
    friend struct TXmlBelgeVerisi;
    TXmlDugum() = default;

    TXmlBelgeVerisi *FBelge = nullptr;
    // Numbers within the document; 0 is none (no parent, child, text...).
    // FNitelik: the head of its attributes' records.
    std::uint32_t FAd = 0, FUst = 0, FIlk = 0, FSonraki = 0, FMetin = 0, FNitelik = 0;
};

// One attribute, read as QXmlStreamAttribute reads.
class TXmlNitelik {
public:
    QStringView qualifiedName() const;
    QStringView name() const;
    QStringView namespaceUri() const;
    QStringView value() const;

private:
    friend class TXmlNitelikler;
    TXmlNitelik(const TXmlBelgeVerisi *aBelge, std::uint32_t aSira) : FBelge(aBelge), FSira(aSira) {}
    const TXmlBelgeVerisi *FBelge;
    std::uint32_t FSira;
};

// The attributes of an element, looked up as QXmlStreamAttributes does.
class TXmlNitelikler {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TXmlNitelik;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TXmlNitelik;
        TXmlNitelik operator*() const { return TXmlNitelik(FBelge, FSira); }
        iterator &operator++();
        bool operator==(const iterator &b) const { return FSira == b.FSira; }

    private:
        friend class TXmlNitelikler;
        iterator(const TXmlBelgeVerisi *aBelge, std::uint32_t aSira, std::uint32_t aSon);
        const TXmlBelgeVerisi *FBelge;
        std::uint32_t FSira, FSon;
    };

    iterator begin() const { return iterator(FBelge, FBas, FSon); }
    iterator end() const { return iterator(FBelge, FSon, FSon); }
    bool isEmpty() const { return begin() == end(); }
    qsizetype size() const;
    // By qualified name, or by namespace URI and local name; empty when missing.
    QStringView value(QStringView aNitelikliAd) const;
    QStringView value(QStringView aAdAlani, QStringView aAd) const;
    bool hasAttribute(QStringView aNitelikliAd) const;
    bool hasAttribute(QStringView aAdAlani, QStringView aAd) const;

private:
    friend class TXmlDugum;
    TXmlNitelikler(const TXmlBelgeVerisi *aBelge, std::uint32_t aBas, std::uint32_t aSon)
        : FBelge(aBelge), FBas(aBas), FSon(aSon)
    {
    }
    const TXmlBelgeVerisi *FBelge;
    std::uint32_t FBas, FSon;
};

class TXmlCocuklar {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TXmlDugum *;
        using difference_type = std::ptrdiff_t;
        using pointer = TXmlDugum *const *;
        using reference = TXmlDugum *;
        iterator() = default;
        explicit iterator(TXmlDugum *aDugum) : FDugum(aDugum) {}
        TXmlDugum *operator*() const { return FDugum; }
        iterator &operator++()
        {
            FDugum = FDugum->Sonraki();
            return *this;
        }
        iterator operator++(int)
        {
            iterator e = *this;
            ++*this;
            return e;
        }
        bool operator==(const iterator &) const = default;

    private:
        TXmlDugum *FDugum = nullptr;
    };

    explicit TXmlCocuklar(TXmlDugum *aIlk) : FIlk(aIlk) {}
    iterator begin() const { return iterator(FIlk); }
    iterator end() const { return iterator(); }
    bool empty() const { return !FIlk; }
    TXmlDugum *front() const { return FIlk; }
    qsizetype size() const;

private:
    TXmlDugum *FIlk;
};

inline TXmlCocuklar TXmlDugum::Cocuklar() const { return TXmlCocuklar(IlkCocuk()); }

class TXmlBelge {
public:
    // Largest document read; a bigger one is refused with a message.
    static constexpr qsizetype EnBuyukBoyut = 40 * 1024 * 1024;

    TXmlBelge();
    ~TXmlBelge();
    TXmlBelge(const TXmlBelge &) = delete;
    TXmlBelge &operator=(const TXmlBelge &) = delete;

    // Reads the bytes (a byte-order mark or the declaration names the
    // encoding; without them UTF-8, else Windows-1254). Raises Exception with
    // a Turkish message on a document that is not well formed, has a DOCTYPE,
    // nests too deep or is too big; aNe names the document in the message of
    // one that nests too deep ("XML belgesi" when empty).
    static std::unique_ptr<TXmlBelge> Oku(const QByteArray &aBaytlar, const QString &aNe = {});
    static std::unique_ptr<TXmlBelge> DosyadanOku(const QString &aDosyaAdi);
    static QString MetneCevir(const QByteArray &aBaytlar);

    TXmlDugum *Kok() const;

    static QByteArray Yaz(const TXmlDugum &aKok);
    // An element of a larger document on its own, with the namespace
    // declarations of the elements around it that it may use.
    static QByteArray YazKapsamli(const TXmlDugum &aDugum);

private:
    std::unique_ptr<TXmlBelgeVerisi> FVeri;
};

// The parts of a document, one at a time: a part is the document with only
// one of the elements aAyni tells apart (an invoice of a list): the root,
// every element on the way to it and every element holding none of them.
// The elements holding one are found once, so each part costs its own size
// and not the whole document's. UTF-8 with its declaration.
class TXmlParcaYazici {
public:
    TXmlParcaYazici(const TXmlDugum &aKok, const std::function<bool(const TXmlDugum &)> &aAyni);
    QByteArray Yaz(const TXmlDugum &aHedef) const;

private:
    // An element that is one of those parts or holds one: its place among
    // its parent's children and those of its children that hold none.
    struct TTasiyan {
        qsizetype Sira = 0;
        std::vector<std::pair<qsizetype, const TXmlDugum *>> Kalanlar;
    };
    const TXmlDugum &FKok;
    std::unordered_map<const TXmlDugum *, TTasiyan> FTasiyanlar;
};
