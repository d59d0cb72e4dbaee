#include "common/XmlAgaci.h"

#include <QSet>

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <deque>
#include <string_view>
#include <unordered_map>

namespace {

bool ayniAd(const TXmlDugum &d, const QString &aKucuk)
{
    return d.AdKucuk == aKucuk;
}

bool ayniNs(const TXmlDugum &d, const QString &aAdAlani, const QString &aYerelKucuk)
{
    return d.YerelKucuk == aYerelKucuk && d.AdAlani == aAdAlani;
}

template <class F>
TXmlDugum *ilkAlt(const TXmlDugum &d, const F &uyar)
{
    for (const auto &c : d.Cocuklar) {
        if (uyar(*c))
            return c.get();
        if (TXmlDugum *a = ilkAlt(*c, uyar))
            return a;
    }
    return nullptr;
}

template <class F>
void tumAltlar(const TXmlDugum &d, const F &uyar, QList<TXmlDugum *> &aSonuc)
{
    for (const auto &c : d.Cocuklar) {
        if (uyar(*c))
            aSonuc << c.get();
        tumAltlar(*c, uyar, aSonuc);
    }
}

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

void yazDugum(QXmlStreamWriter &w, const TXmlDugum &d, const TXmlDugum *aHedef,
              const std::function<bool(const TXmlDugum &)> *aAyni, const QXmlStreamNamespaceDeclarations &aEk = {})
{
    w.writeStartElement(d.Ad);
    for (const auto &ns : aEk)
        w.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix().toString(),
                         ns.namespaceUri().toString());
    for (const auto &ns : d.AdAlanlari)
        w.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix().toString(),
                         ns.namespaceUri().toString());
    for (const auto &a : d.Nitelikler)
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    if (d.Cocuklar.empty() || !d.Metin.trimmed().isEmpty())
        w.writeCharacters(d.Metin);
    for (const auto &c : d.Cocuklar) {
        if (aHedef && c.get() != aHedef && !c->Ata(aHedef)) {
            // Another invoice, or an element holding one, stays out.
            if ((*aAyni)(*c) || ilkAlt(*c, *aAyni))
                continue;
        }
        yazDugum(w, *c, aHedef && (c.get() == aHedef) ? nullptr : aHedef, aAyni);
    }
    w.writeEndElement();
}

QByteArray yaz(const TXmlDugum &aKok, const TXmlDugum *aHedef, const std::function<bool(const TXmlDugum &)> *aAyni)
{
    QByteArray sonuc;
    QXmlStreamWriter w(&sonuc);
    w.writeStartDocument();
    yazDugum(w, aKok, aHedef, aAyni);
    w.writeEndDocument();
    return sonuc;
}

} // namespace

TXmlDugum *TXmlDugum::Cocuk(const QString &aAd) const
{
    const QString k = aAd.toLower();
    for (const auto &c : Cocuklar)
        if (ayniAd(*c, k))
            return c.get();
    return nullptr;
}

QList<TXmlDugum *> TXmlDugum::Cocuklari(const QString &aAd) const
{
    const QString k = aAd.toLower();
    QList<TXmlDugum *> s;
    for (const auto &c : Cocuklar)
        if (ayniAd(*c, k))
            s << c.get();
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
    QList<TXmlDugum *> s;
    tumAltlar(*this, [&](const TXmlDugum &d) { return ayniAd(d, k); }, s);
    return s;
}

TXmlDugum *TXmlDugum::CocukNs(const QString &aAdAlani, const QString &aYerel) const
{
    const QString k = aYerel.toLower();
    for (const auto &c : Cocuklar)
        if (ayniNs(*c, aAdAlani, k))
            return c.get();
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
    QList<TXmlDugum *> s;
    tumAltlar(*this, [&](const TXmlDugum &d) { return ayniNs(d, aAdAlani, k); }, s);
    return s;
}

bool TXmlDugum::Ata(const TXmlDugum *aAlt) const
{
    for (const TXmlDugum *u = aAlt ? aAlt->Ust : nullptr; u; u = u->Ust)
        if (u == this)
            return true;
    return false;
}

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
        throw Exception(QStringLiteral("XML dosyası çok büyük (%1 MB); en çok %2 MB okunabilir.")
                            .arg(f.size() / (1024 * 1024))
                            .arg(EnBuyukBoyut / (1024 * 1024)));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Dosya okunamadı: %1").arg(f.errorString()));
    return Oku(f.readAll());
}

namespace {

// The names of a document, each kept once and shared by its elements.
class TAdlar {
public:
    struct TAd {
        QString Ad, Kucuk, YerelKucuk;
    };
    const TAd &Bul(QStringView aAd, QStringView aYerel)
    {
        const std::u16string_view anahtar(reinterpret_cast<const char16_t *>(aAd.utf16()), size_t(aAd.size()));
        const auto it = FDizin.find(anahtar);
        if (it != FDizin.end())
            return FAdlar[it->second];
        const QString ad = aAd.toString();
        FAdlar.push_back({ad, ad.toLower(), aYerel.toString().toLower()});
        const QString &k = FAdlar.back().Ad;
        FDizin.emplace(std::u16string_view(reinterpret_cast<const char16_t *>(k.utf16()), size_t(k.size())),
                       FAdlar.size() - 1);
        return FAdlar.back();
    }
    const QString &AdAlani(QStringView aUri)
    {
        for (const QString &u : FAdAlanlari)
            if (u == aUri)
                return u;
        FAdAlanlari.push_back(aUri.toString());
        return FAdAlanlari.back();
    }

private:
    std::deque<TAd> FAdlar;
    std::unordered_map<std::u16string_view, size_t> FDizin;
    std::deque<QString> FAdAlanlari;
};

enum class TOkumaSonucu { Tamam, KodlamaHatasi };

TOkumaSonucu agacKur(QXmlStreamReader &r, std::unique_ptr<TXmlDugum> &aKok)
{
    r.setNamespaceProcessing(true);
    TAdlar adlar;
    TXmlDugum *akim = nullptr;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            // No entity of a document is ever expanded.
            throw Exception(QStringLiteral("XML belgesi bir DOCTYPE tanımı içeriyor; güvenlik nedeniyle okunmadı."));
        case QXmlStreamReader::EntityReference:
            throw Exception(QStringLiteral("XML belgesi tanımsız bir varlık (&%1;) içeriyor.").arg(r.name()));
        case QXmlStreamReader::StartElement: {
            auto d = std::make_unique<TXmlDugum>();
            const TAdlar::TAd &ad = adlar.Bul(r.qualifiedName(), r.name());
            d->Ad = ad.Ad;
            d->AdKucuk = ad.Kucuk;
            d->YerelKucuk = ad.YerelKucuk;
            d->AdAlani = adlar.AdAlani(r.namespaceUri());
            if (!r.attributes().isEmpty())
                d->Nitelikler = r.attributes();
            if (!r.namespaceDeclarations().isEmpty())
                d->AdAlanlari = r.namespaceDeclarations();
            d->Ust = akim;
            TXmlDugum *yeni = d.get();
            if (akim)
                akim->Cocuklar.push_back(std::move(d));
            else
                aKok = std::move(d);
            akim = yeni;
            break;
        }
        case QXmlStreamReader::EndElement:
            akim = akim ? akim->Ust : nullptr;
            break;
        case QXmlStreamReader::Characters:
            // The layout between elements carries nothing.
            if (akim && !(r.isWhitespace() && !akim->Cocuklar.empty()))
                akim->Metin += r.text();
            break;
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
    if (!aKok)
        throw Exception(QStringLiteral("XML belgesi boş."));
    return TOkumaSonucu::Tamam;
}

} // namespace

std::unique_ptr<TXmlBelge> TXmlBelge::Oku(const QByteArray &aBaytlar)
{
    if (aBaytlar.size() > EnBuyukBoyut)
        throw Exception(QStringLiteral("XML belgesi çok büyük (%1 MB); en çok %2 MB okunabilir.")
                            .arg(aBaytlar.size() / (1024 * 1024))
                            .arg(EnBuyukBoyut / (1024 * 1024)));
    auto belge = std::make_unique<TXmlBelge>();
    // A plain UTF-8 document goes to the reader as it is; anything else (a
    // byte-order mark, another declared encoding, Turkish text in the
    // Windows code page) is decoded first.
    const QString kod = beyanKodlamasi(aBaytlar);
    const bool bom = aBaytlar.startsWith("\xEF\xBB\xBF") || aBaytlar.startsWith("\xFF\xFE")
        || aBaytlar.startsWith("\xFE\xFF") || (aBaytlar.size() >= 2 && (aBaytlar.at(0) == 0 || aBaytlar.at(1) == 0));
    if (!bom && (kod.isEmpty() || kod == QLatin1String("utf-8") || kod == QLatin1String("utf8"))) {
        QXmlStreamReader r(aBaytlar);
        if (agacKur(r, belge->FKok) == TOkumaSonucu::Tamam)
            return belge;
        belge->FKok.reset();
    }
    QXmlStreamReader r(MetneCevir(aBaytlar));
    if (agacKur(r, belge->FKok) != TOkumaSonucu::Tamam)
        throw Exception(QStringLiteral("XML belgesi okunamadı: karakter kodlaması bozuk."));
    return belge;
}

QByteArray TXmlBelge::Parca(const TXmlDugum &aKok, const TXmlDugum &aHedef,
                            const std::function<bool(const TXmlDugum &)> &aAyni)
{
    return yaz(aKok, &aHedef, &aAyni);
}

QByteArray TXmlBelge::Yaz(const TXmlDugum &aKok)
{
    return yaz(aKok, nullptr, nullptr);
}

QByteArray TXmlBelge::YazKapsamli(const TXmlDugum &aDugum)
{
    // The declarations of the elements above, nearest first, unless the
    // element or a nearer one declares the prefix itself.
    QXmlStreamNamespaceDeclarations ek;
    QSet<QString> onekler;
    for (const auto &ns : aDugum.AdAlanlari)
        onekler.insert(ns.prefix().toString());
    for (const TXmlDugum *u = aDugum.Ust; u; u = u->Ust)
        for (const auto &ns : u->AdAlanlari)
            if (!onekler.contains(ns.prefix().toString())) {
                onekler.insert(ns.prefix().toString());
                ek.append(ns);
            }
    QByteArray sonuc;
    QXmlStreamWriter w(&sonuc);
    w.writeStartDocument();
    yazDugum(w, aDugum, nullptr, nullptr, ek);
    w.writeEndDocument();
    return sonuc;
}
