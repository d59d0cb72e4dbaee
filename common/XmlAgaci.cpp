#include "common/XmlAgaci.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDerinlik.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <deque>
#include <string_view>

namespace {

const QString &bosMetin()
{
    static const QString s;
    return s;
}

std::u16string_view gorunum(QStringView s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size())};
}

// Distinct names of elements and attributes a document may have: real
// documents have a few hundred.
constexpr qsizetype kEnCokAd = 10000;

} // namespace

struct TXmlBelgeVerisi {
    // One name of a document with the forms the look-ups use.
    struct TAd {
        QString Ad, Kucuk, Yerel, YerelKucuk, AdAlani;
    };
    // An attribute or a namespace declaration: its name (a declaration's
    // prefix, with kBildirim) and where its value lies. The records of an
    // element follow a head whose Uzunluk is their count.
    struct TNitelikKaydi {
        std::uint32_t Ad = 0;
        std::uint32_t Parca = 0;
        std::uint32_t Bas = 0;
        std::uint32_t Uzunluk = 0;
    };
    static constexpr std::uint32_t kBildirim = 1u << 31;
    enum class TOkumaSonucu { Tamam, KodlamaHatasi };

    // Builds the tree of the reader's document.
    TOkumaSonucu Kur(QXmlStreamReader &r, const QString &aNe);

    // 4096 nodes (128 KB) a block: the blocks never move, so neither do
    // the nodes.
    static constexpr int BlokBiti = 12;
    static constexpr std::uint32_t BlokMaskesi = (1u << BlokBiti) - 1;
    // Attribute values go side by side into pieces of this many characters.
    static constexpr qsizetype ParcaBoyu = 64 * 1024;

    std::vector<std::unique_ptr<TXmlDugum[]>> Bloklar;
    std::uint32_t Sayi = 1; // node 0 stands for none
    std::deque<TAd> Adlar;
    std::deque<QString> Metinler{QString()};
    std::deque<TNitelikKaydi> Nitelikler{TNitelikKaydi()};
    std::vector<std::unique_ptr<char16_t[]>> Parcalar;
    qsizetype ParcaDolu = ParcaBoyu;
    // Qualified name -> the names with it (one per namespace URI it has).
    std::unordered_map<std::u16string_view, std::vector<std::uint32_t>> AdDizini;
    std::deque<QString> AdAlanlariListesi;
    std::unordered_map<std::u16string_view, std::uint32_t> AdAlaniDizini;

    TXmlDugum *Dugum(std::uint32_t i) { return i ? &Bloklar[i >> BlokBiti][i & BlokMaskesi] : nullptr; }

    std::uint32_t YeniDugum()
    {
        if ((Sayi >> BlokBiti) >= Bloklar.size())
            Bloklar.push_back(std::unique_ptr<TXmlDugum[]>(new TXmlDugum[size_t(1) << BlokBiti]));
        TXmlDugum &d = Bloklar[Sayi >> BlokBiti][Sayi & BlokMaskesi];
        d.FBelge = this;
        return Sayi++;
    }

    const QString &AdAlaniMetni(QStringView aUri)
    {
        const auto it = AdAlaniDizini.find(gorunum(aUri));
        if (it != AdAlaniDizini.end())
            return AdAlanlariListesi[it->second];
        AdAlanlariListesi.push_back(aUri.toString());
        AdAlaniDizini.emplace(gorunum(AdAlanlariListesi.back()), std::uint32_t(AdAlanlariListesi.size() - 1));
        return AdAlanlariListesi.back();
    }

    std::uint32_t AdNumarasi(QStringView aAd, QStringView aYerel, QStringView aAdAlani)
    {
        const auto it = AdDizini.find(gorunum(aAd));
        if (it != AdDizini.end())
            for (const std::uint32_t n : it->second)
                if (Adlar[n].AdAlani == aAdAlani)
                    return n;
        if (qsizetype(Adlar.size()) >= kEnCokAd)
            throw Exception(QStringLiteral("XML belgesi %1 farklı addan fazla öğe ve nitelik adı içeriyor; okunmadı.")
                                .arg(kEnCokAd));
        const QString ad = aAd.toString();
        const QString yerel = aYerel == aAd ? ad : aYerel.toString();
        Adlar.push_back({ad, ad.toLower(), yerel, yerel.toLower(), AdAlaniMetni(aAdAlani)});
        const auto n = std::uint32_t(Adlar.size() - 1);
        if (it != AdDizini.end())
            it->second.push_back(n);
        else
            AdDizini.emplace(gorunum(Adlar.back().Ad), std::vector<std::uint32_t>{n});
        return n;
    }

    void NitelikEkle(std::uint32_t aAd, QStringView aDeger)
    {
        TNitelikKaydi k;
        k.Ad = aAd;
        k.Uzunluk = std::uint32_t(aDeger.size());
        if (!aDeger.isEmpty()) {
            if (ParcaDolu + aDeger.size() > ParcaBoyu || Parcalar.empty()) {
                const qsizetype boy = std::max(ParcaBoyu, aDeger.size());
                Parcalar.push_back(std::unique_ptr<char16_t[]>(new char16_t[size_t(boy)]));
                // A value longer than a piece fills its own.
                ParcaDolu = boy == ParcaBoyu ? 0 : boy;
                if (boy != ParcaBoyu) {
                    std::copy(aDeger.utf16(), aDeger.utf16() + aDeger.size(), Parcalar.back().get());
                    k.Parca = std::uint32_t(Parcalar.size() - 1);
                    Nitelikler.push_back(k);
                    return;
                }
            }
            k.Parca = std::uint32_t(Parcalar.size() - 1);
            k.Bas = std::uint32_t(ParcaDolu);
            std::copy(aDeger.utf16(), aDeger.utf16() + aDeger.size(), Parcalar.back().get() + ParcaDolu);
            ParcaDolu += aDeger.size();
        }
        Nitelikler.push_back(k);
    }

    QStringView Deger(const TNitelikKaydi &k) const
    {
        if (!k.Uzunluk)
            return {};
        return QStringView(Parcalar[k.Parca].get() + k.Bas, qsizetype(k.Uzunluk));
    }
};

// --- the node --------------------------------------------------------------------

const QString &TXmlDugum::Ad() const { return FBelge->Adlar[FAd].Ad; }
const QString &TXmlDugum::AdKucuk() const { return FBelge->Adlar[FAd].Kucuk; }
const QString &TXmlDugum::YerelKucuk() const { return FBelge->Adlar[FAd].YerelKucuk; }
const QString &TXmlDugum::AdAlani() const { return FBelge->Adlar[FAd].AdAlani; }
const QString &TXmlDugum::Metin() const { return FMetin ? FBelge->Metinler[FMetin] : bosMetin(); }
TXmlDugum *TXmlDugum::Ust() const { return FBelge->Dugum(FUst); }
TXmlDugum *TXmlDugum::IlkCocuk() const { return FBelge->Dugum(FIlk); }
TXmlDugum *TXmlDugum::Sonraki() const { return FBelge->Dugum(FSonraki); }

TXmlNitelikler TXmlDugum::Nitelikler() const
{
    if (!FNitelik)
        return TXmlNitelikler(FBelge, 0, 0);
    return TXmlNitelikler(FBelge, FNitelik + 1, FNitelik + 1 + FBelge->Nitelikler[FNitelik].Uzunluk);
}

QXmlStreamNamespaceDeclarations TXmlDugum::AdAlanlari() const
{
    QXmlStreamNamespaceDeclarations s;
    if (!FNitelik)
        return s;
    const std::uint32_t son = FNitelik + 1 + FBelge->Nitelikler[FNitelik].Uzunluk;
    for (std::uint32_t i = FNitelik + 1; i < son; ++i) {
        const auto &k = FBelge->Nitelikler[i];
        if (k.Ad & TXmlBelgeVerisi::kBildirim)
            s.append(QXmlStreamNamespaceDeclaration(FBelge->Adlar[k.Ad & ~TXmlBelgeVerisi::kBildirim].Ad,
                                                    FBelge->Deger(k).toString()));
    }
    return s;
}

// --- attributes ------------------------------------------------------------------

namespace {

bool bildirim(const TXmlBelgeVerisi *b, std::uint32_t i)
{
    return b->Nitelikler[i].Ad & TXmlBelgeVerisi::kBildirim;
}

} // namespace

TXmlNitelikler::iterator::iterator(const TXmlBelgeVerisi *aBelge, std::uint32_t aSira, std::uint32_t aSon)
    : FBelge(aBelge), FSira(aSira), FSon(aSon)
{
    while (FSira < FSon && bildirim(FBelge, FSira))
        ++FSira;
}

TXmlNitelikler::iterator &TXmlNitelikler::iterator::operator++()
{
    ++FSira;
    while (FSira < FSon && bildirim(FBelge, FSira))
        ++FSira;
    return *this;
}

QStringView TXmlNitelik::qualifiedName() const { return FBelge->Adlar[FBelge->Nitelikler[FSira].Ad].Ad; }
QStringView TXmlNitelik::name() const { return FBelge->Adlar[FBelge->Nitelikler[FSira].Ad].Yerel; }
QStringView TXmlNitelik::namespaceUri() const { return FBelge->Adlar[FBelge->Nitelikler[FSira].Ad].AdAlani; }
QStringView TXmlNitelik::value() const { return FBelge->Deger(FBelge->Nitelikler[FSira]); }

qsizetype TXmlNitelikler::size() const
{
    qsizetype n = 0;
    for (auto it = begin(); it != end(); ++it)
        ++n;
    return n;
}

QStringView TXmlNitelikler::value(QStringView aNitelikliAd) const
{
    for (const TXmlNitelik a : *this)
        if (a.qualifiedName() == aNitelikliAd)
            return a.value();
    return {};
}

QStringView TXmlNitelikler::value(QStringView aAdAlani, QStringView aAd) const
{
    for (const TXmlNitelik a : *this)
        if (a.name() == aAd && a.namespaceUri() == aAdAlani)
            return a.value();
    return {};
}

bool TXmlNitelikler::hasAttribute(QStringView aNitelikliAd) const
{
    for (const TXmlNitelik a : *this)
        if (a.qualifiedName() == aNitelikliAd)
            return true;
    return false;
}

bool TXmlNitelikler::hasAttribute(QStringView aAdAlani, QStringView aAd) const
{
    for (const TXmlNitelik a : *this)
        if (a.name() == aAd && a.namespaceUri() == aAdAlani)
            return true;
    return false;
}

qsizetype TXmlCocuklar::size() const
{
    qsizetype n = 0;
    for (const TXmlDugum *c = FIlk; c; c = c->Sonraki())
        ++n;
    return n;
}

TXmlDugum *TXmlDugum::SiradakiAlt(const TXmlDugum *aDugum) const
{
    if (TXmlDugum *c = aDugum->IlkCocuk())
        return c;
    return AltinSonrasi(aDugum);
}

TXmlDugum *TXmlDugum::AltinSonrasi(const TXmlDugum *aDugum) const
{
    for (const TXmlDugum *d = aDugum; d && d != this; d = d->Ust())
        if (TXmlDugum *s = d->Sonraki())
            return s;
    return nullptr;
}

namespace {

bool ayniAd(const TXmlDugum &d, const QString &aKucuk)
{
    return d.AdKucuk() == aKucuk;
}

bool ayniNs(const TXmlDugum &d, const QString &aAdAlani, const QString &aYerelKucuk)
{
    return d.YerelKucuk() == aYerelKucuk && d.AdAlani() == aAdAlani;
}

template <class F>
TXmlDugum *ilkAlt(const TXmlDugum &d, const F &uyar)
{
    for (TXmlDugum *a = d.IlkCocuk(); a; a = d.SiradakiAlt(a))
        if (uyar(*a))
            return a;
    return nullptr;
}

template <class F>
QList<TXmlDugum *> tumAltlar(const TXmlDugum &d, const F &uyar)
{
    QList<TXmlDugum *> s;
    for (TXmlDugum *a = d.IlkCocuk(); a; a = d.SiradakiAlt(a))
        if (uyar(*a))
            s << a;
    return s;
}

} // namespace

TXmlDugum *TXmlDugum::Cocuk(const QString &aAd) const
{
    const QString k = aAd.toLower();
    for (TXmlDugum *c : Cocuklar())
        if (ayniAd(*c, k))
            return c;
    return nullptr;
}

QList<TXmlDugum *> TXmlDugum::Cocuklari(const QString &aAd) const
{
    const QString k = aAd.toLower();
    QList<TXmlDugum *> s;
    for (TXmlDugum *c : Cocuklar())
        if (ayniAd(*c, k))
            s << c;
    return s;
}

TXmlDugum *TXmlDugum::IlkAlt(const QString &aAd) const
{
    const QString k = aAd.toLower();
    return ilkAlt(*this, [&](const TXmlDugum &d) { return ayniAd(d, k); });
}

QList<TXmlDugum *> TXmlDugum::TumAltlar(const QString &aAd) const
{
    const QString k = aAd.toLower();
    return tumAltlar(*this, [&](const TXmlDugum &d) { return ayniAd(d, k); });
}

TXmlDugum *TXmlDugum::CocukNs(const QString &aAdAlani, const QString &aYerel) const
{
    const QString k = aYerel.toLower();
    for (TXmlDugum *c : Cocuklar())
        if (ayniNs(*c, aAdAlani, k))
            return c;
    return nullptr;
}

TXmlDugum *TXmlDugum::IlkAltNs(const QString &aAdAlani, const QString &aYerel) const
{
    const QString k = aYerel.toLower();
    return ilkAlt(*this, [&](const TXmlDugum &d) { return ayniNs(d, aAdAlani, k); });
}

QList<TXmlDugum *> TXmlDugum::TumAltlarNs(const QString &aAdAlani, const QString &aYerel) const
{
    const QString k = aYerel.toLower();
    return tumAltlar(*this, [&](const TXmlDugum &d) { return ayniNs(d, aAdAlani, k); });
}

bool TXmlDugum::Ata(const TXmlDugum *aAlt) const
{
    for (const TXmlDugum *u = aAlt ? aAlt->Ust() : nullptr; u; u = u->Ust())
        if (u == this)
            return true;
    return false;
}

// --- writing ---------------------------------------------------------------------

namespace {

void ekYaz(QXmlStreamWriter &w, const QXmlStreamNamespaceDeclarations &aAdAlanlari)
{
    for (const auto &ns : aAdAlanlari)
        w.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix().toString(),
                         ns.namespaceUri().toString());
}

// The start of an element: its name, declarations, attributes and text.
void basla(QXmlStreamWriter &w, const TXmlDugum &d, const QXmlStreamNamespaceDeclarations &aEk = {})
{
    w.writeStartElement(d.Ad());
    ekYaz(w, aEk);
    ekYaz(w, d.AdAlanlari());
    for (const TXmlNitelik a : d.Nitelikler())
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    // The layout between elements is not text of theirs.
    if (!d.IlkCocuk() || !d.Metin().trimmed().isEmpty())
        w.writeCharacters(d.Metin());
}

// An element with all it holds.
void tamYaz(QXmlStreamWriter &w, const TXmlDugum &d, const QXmlStreamNamespaceDeclarations &aEk = {})
{
    basla(w, d, aEk);
    const TXmlDugum *p = &d;
    for (;;) {
        if (const TXmlDugum *c = p->IlkCocuk()) {
            p = c;
            basla(w, *p);
            continue;
        }
        for (;;) {
            w.writeEndElement();
            if (p == &d)
                return;
            if (const TXmlDugum *s = p->Sonraki()) {
                p = s;
                basla(w, *p);
                break;
            }
            p = p->Ust();
        }
    }
}

} // namespace

QByteArray TXmlBelge::Yaz(const TXmlDugum &aKok)
{
    QByteArray sonuc;
    QXmlStreamWriter w(&sonuc);
    w.writeStartDocument();
    tamYaz(w, aKok);
    w.writeEndDocument();
    return sonuc;
}

QByteArray TXmlBelge::YazKapsamli(const TXmlDugum &aDugum)
{
    // The declarations of the elements above, nearest first, unless the
    // element or a nearer one declares the prefix itself.
    QXmlStreamNamespaceDeclarations ek;
    QSet<QString> onekler;
    for (const auto &ns : aDugum.AdAlanlari())
        onekler.insert(ns.prefix().toString());
    for (const TXmlDugum *u = aDugum.Ust(); u; u = u->Ust())
        for (const auto &ns : u->AdAlanlari())
            if (!onekler.contains(ns.prefix().toString())) {
                onekler.insert(ns.prefix().toString());
                ek.append(ns);
            }
    QByteArray sonuc;
    QXmlStreamWriter w(&sonuc);
    w.writeStartDocument();
    tamYaz(w, aDugum, ek);
    w.writeEndDocument();
    return sonuc;
}

TXmlParcaYazici::TXmlParcaYazici(const TXmlDugum &aKok, const std::function<bool(const TXmlDugum &)> &aAyni)
    : FKok(aKok)
{
    // Each part and the elements above it, each climb ending at the first
    // one already found.
    for (const TXmlDugum *a = aKok.IlkCocuk(); a; a = aKok.SiradakiAlt(a)) {
        if (!aAyni(*a))
            continue;
        for (const TXmlDugum *u = a; u && FTasiyanlar.try_emplace(u).second && u != &aKok; u = u->Ust()) {
        }
    }
    for (auto &[d, t] : FTasiyanlar) {
        qsizetype sira = 0;
        for (const TXmlDugum *c : d->Cocuklar()) {
            const auto it = FTasiyanlar.find(c);
            if (it != FTasiyanlar.end())
                it->second.Sira = sira;
            else
                t.Kalanlar.emplace_back(sira, c);
            ++sira;
        }
    }
}

QByteArray TXmlParcaYazici::Yaz(const TXmlDugum &aHedef) const
{
    std::vector<const TXmlDugum *> yol;
    for (const TXmlDugum *u = &aHedef; u; u = u->Ust()) {
        yol.push_back(u);
        if (u == &FKok)
            break;
    }
    if (yol.back() != &FKok)
        throw Exception(QStringLiteral("XML parçası belgenin içinde değil."));
    std::reverse(yol.begin(), yol.end());

    QByteArray sonuc;
    QXmlStreamWriter w(&sonuc);
    w.writeStartDocument();
    // The way down, one element a level: the depth is bounded.
    const std::function<void(size_t)> inis = [&](size_t i) {
        const TXmlDugum &d = *yol[i];
        const auto t = FTasiyanlar.find(&d);
        const bool hedef = i + 1 == yol.size();
        if (t == FTasiyanlar.end() || (hedef && i > 0)) {
            // Holds no other part (or is the part): whole.
            tamYaz(w, d);
            return;
        }
        basla(w, d);
        const auto &kalanlar = t->second.Kalanlar;
        size_t k = 0;
        if (!hedef) {
            const auto alt = FTasiyanlar.find(yol[i + 1]);
            // Among the rest (holds no part) when not found.
            if (alt != FTasiyanlar.end()) {
                for (; k < kalanlar.size() && kalanlar[k].first < alt->second.Sira; ++k)
                    tamYaz(w, *kalanlar[k].second);
                inis(i + 1);
            }
        }
        for (; k < kalanlar.size(); ++k)
            tamYaz(w, *kalanlar[k].second);
        w.writeEndElement();
    };
    inis(0);
    w.writeEndDocument();
    return sonuc;
}

// --- reading ---------------------------------------------------------------------

namespace {

QString beyanKodlamasi(const QByteArray &b)
{
    if (!b.startsWith("<?xml"))
        return {};
    const qsizetype son = b.indexOf("?>");
    if (son < 0)
        return {};
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const auto m = re.match(QString::fromLatin1(b.left(son)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

[[noreturn]] void cokBuyuk(const QString &aNe, qsizetype aBoyut)
{
    throw Exception(QStringLiteral("XML %1 çok büyük (%2 MB); en çok %3 MB okunabilir.")
                        .arg(aNe)
                        .arg(aBoyut / (1024 * 1024))
                        .arg(TXmlBelge::EnBuyukBoyut / (1024 * 1024)));
}

} // namespace

TXmlBelgeVerisi::TOkumaSonucu TXmlBelgeVerisi::Kur(QXmlStreamReader &r, const QString &aNe)
{
    TXmlBelgeVerisi &v = *this;
    r.setNamespaceProcessing(true);
    // The open elements, outermost first.
    struct TAcik {
        std::uint32_t Dugum;
        std::uint32_t SonCocuk = 0;
        bool BoslukMetni = true; // its text so far is only layout
    };
    std::vector<TAcik> acik;
    acik.reserve(Tools::EnBuyukDerinlik);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            // No entity of a document is ever expanded.
            throw Exception(QStringLiteral("XML belgesi bir DOCTYPE tanımı içeriyor; güvenlik nedeniyle okunmadı."));
        case QXmlStreamReader::EntityReference:
            throw Exception(QStringLiteral("XML belgesi tanımsız bir varlık (&%1;) içeriyor.").arg(r.name()));
        case QXmlStreamReader::StartElement: {
            // Refused before the reader goes any deeper.
            if (acik.size() >= size_t(Tools::EnBuyukDerinlik))
                throw Exception(Tools::DerinlikMesaji(aNe.isEmpty() ? QStringLiteral("XML belgesi") : aNe));
            const std::uint32_t n = v.YeniDugum();
            TXmlDugum &d = *v.Dugum(n);
            d.FAd = v.AdNumarasi(r.qualifiedName(), r.name(), r.namespaceUri());
            const QXmlStreamAttributes nitelikler = r.attributes();
            const QXmlStreamNamespaceDeclarations adAlanlari = r.namespaceDeclarations();
            if (!nitelikler.isEmpty() || !adAlanlari.isEmpty()) {
                d.FNitelik = std::uint32_t(v.Nitelikler.size());
                v.Nitelikler.push_back({0, 0, 0, std::uint32_t(nitelikler.size() + adAlanlari.size())});
                for (const QXmlStreamNamespaceDeclaration &ns : adAlanlari)
                    v.NitelikEkle(v.AdNumarasi(ns.prefix(), ns.prefix(), {}) | TXmlBelgeVerisi::kBildirim,
                                  ns.namespaceUri());
                for (const QXmlStreamAttribute &a : nitelikler)
                    v.NitelikEkle(v.AdNumarasi(a.qualifiedName(), a.name(), a.namespaceUri()), a.value());
            }
            if (!acik.empty()) {
                TAcik &u = acik.back();
                TXmlDugum &ust = *v.Dugum(u.Dugum);
                d.FUst = u.Dugum;
                if (u.SonCocuk) {
                    v.Dugum(u.SonCocuk)->FSonraki = n;
                } else {
                    ust.FIlk = n;
                    // The layout before the first child is no text: it is
                    // the last text kept, so its place goes too.
                    if (ust.FMetin && u.BoslukMetni && ust.FMetin + 1 == v.Metinler.size()) {
                        v.Metinler.pop_back();
                        ust.FMetin = 0;
                    }
                }
                u.SonCocuk = n;
            }
            acik.push_back({n});
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!acik.empty())
                acik.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            if (acik.empty())
                break;
            TAcik &u = acik.back();
            const bool bosluk = r.isWhitespace();
            // The layout between elements carries nothing.
            if (bosluk && u.SonCocuk)
                break;
            TXmlDugum &d = *v.Dugum(u.Dugum);
            if (d.FMetin) {
                v.Metinler[d.FMetin] += r.text();
            } else {
                v.Metinler.push_back(r.text().toString());
                d.FMetin = std::uint32_t(v.Metinler.size() - 1);
            }
            u.BoslukMetni = u.BoslukMetni && bosluk;
            break;
        }
        default:
            break;
        }
    }
    if (r.hasError()) {
        if (r.error() == QXmlStreamReader::NotWellFormedError
            && r.errorString().contains(QLatin1String("encoded"), Qt::CaseInsensitive))
            return TOkumaSonucu::KodlamaHatasi;
        throw Exception(QStringLiteral("XML belgesi okunamadı (satır %1, sütun %2): %3")
                            .arg(r.lineNumber())
                            .arg(r.columnNumber())
                            .arg(r.errorString()));
    }
    if (v.Sayi < 2)
        throw Exception(QStringLiteral("XML belgesi boş."));
    return TOkumaSonucu::Tamam;
}

TXmlBelge::TXmlBelge() = default;
TXmlBelge::~TXmlBelge() = default;

TXmlDugum *TXmlBelge::Kok() const { return FVeri ? FVeri->Dugum(1) : nullptr; }

QString TXmlBelge::MetneCevir(const QByteArray &b)
{
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.constData() + 3, b.size() - 3);
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF") || (b.size() >= 2 && b.at(0) == '<' && b.at(1) == 0)
        || (b.size() >= 2 && b.at(0) == 0 && b.at(1) == '<')) {
        QStringDecoder d(b.startsWith("\xFE\xFF") || b.at(0) == 0 ? QStringDecoder::Utf16BE
                                                                   : QStringDecoder::Utf16LE);
        QString s = d(b);
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    const QString kod = beyanKodlamasi(b);
    if (kod == QLatin1String("windows-1254") || kod == QLatin1String("cp1254") || kod == QLatin1String("iso-8859-9")
        || kod == QLatin1String("latin5"))
        return TextCodec::fromWindows1254(b);
    if (kod == QLatin1String("iso-8859-1") || kod == QLatin1String("latin1"))
        return QString::fromLatin1(b);
    // UTF-8 by the standard; older stored rows and some wholesalers write
    // Turkish text in the Windows code page without saying so.
    QStringDecoder d(QStringDecoder::Utf8);
    QString s = d(b);
    if (d.hasError())
        return TextCodec::fromWindows1254(b);
    return s;
}

std::unique_ptr<TXmlBelge> TXmlBelge::DosyadanOku(const QString &aDosyaAdi)
{
    QFile f(aDosyaAdi);
    if (!f.exists())
        throw Exception(QStringLiteral("Dosya Bulunamadı!"));
    if (f.size() > EnBuyukBoyut)
        cokBuyuk(QStringLiteral("dosyası"), f.size());
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Dosya okunamadı: %1").arg(f.errorString()));
    return Oku(f.readAll(), QStringLiteral("\"%1\" dosyası").arg(QDir::toNativeSeparators(aDosyaAdi)));
}

std::unique_ptr<TXmlBelge> TXmlBelge::Oku(const QByteArray &aBaytlar, const QString &aNe)
{
    if (aBaytlar.size() > EnBuyukBoyut)
        cokBuyuk(QStringLiteral("belgesi"), aBaytlar.size());
    auto belge = std::make_unique<TXmlBelge>();
    // A plain UTF-8 document goes to the reader as it is; anything else (a
    // byte-order mark, another declared encoding, Turkish text in the
    // Windows code page) is decoded first.
    const QString kod = beyanKodlamasi(aBaytlar);
    const bool bom = aBaytlar.startsWith("\xEF\xBB\xBF") || aBaytlar.startsWith("\xFF\xFE")
        || aBaytlar.startsWith("\xFE\xFF") || (aBaytlar.size() >= 2 && (aBaytlar.at(0) == 0 || aBaytlar.at(1) == 0));
    if (!bom && (kod.isEmpty() || kod == QLatin1String("utf-8") || kod == QLatin1String("utf8"))) {
        belge->FVeri = std::make_unique<TXmlBelgeVerisi>();
        // Read through a device, the reader decodes a piece at a time
        // rather than the whole document at once.
        QBuffer girdi;
        girdi.setData(aBaytlar);
        girdi.open(QIODevice::ReadOnly);
        QXmlStreamReader r(&girdi);
        if (belge->FVeri->Kur(r, aNe) == TXmlBelgeVerisi::TOkumaSonucu::Tamam)
            return belge;
    }
    belge->FVeri = std::make_unique<TXmlBelgeVerisi>();
    QXmlStreamReader r(MetneCevir(aBaytlar));
    if (belge->FVeri->Kur(r, aNe) != TXmlBelgeVerisi::TOkumaSonucu::Tamam)
        throw Exception(QStringLiteral("XML belgesi okunamadı: karakter kodlaması bozuk."));
    return belge;
}
