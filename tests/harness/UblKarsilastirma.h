#pragma once

// Header only: comparing UBL documents as XML, not as bytes. Both sides are
// canonicalised (C14N 1.0, layout whitespace dropped) with the embedded
// display template masked, so a template edit or an indentation change
// does not touch the documents' meaning; and every written document can be
// run through the schema and GİB's schematron (tests/data/ubl-tr/validate.sh).

#include "edoc/ubl/UblYazici.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>

namespace ublkarsilastirma {

// Stands for any embedded template (valid Base64, so a masked golden
// document still passes the schema).
inline const QByteArray &Maske()
{
    static const QByteArray m = QByteArrayLiteral("c2FibG9u");
    return m;
}

// The document's bytes with the text of every embedded binary object masked
// (for writing a golden file that stays readable).
inline QByteArray Maskele(const QByteArray &aXml)
{
    static const QRegularExpression re(QStringLiteral("(<cbc:EmbeddedDocumentBinaryObject[^>]*>)[^<]*(</)"));
    QString s = QString::fromUtf8(aXml);
    s.replace(re, QStringLiteral("\\1") + QString::fromLatin1(Maske()) + QStringLiteral("\\2"));
    return s.toUtf8();
}

namespace detail {
inline void maskele(xmlNodePtr aNode)
{
    for (xmlNodePtr n = aNode; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST "EmbeddedDocumentBinaryObject"))
            xmlNodeSetContent(n, BAD_CAST Maske().constData());
        else
            maskele(n->children);
    }
}
} // namespace detail

// The canonical form (C14N 1.0, no comments) of aXml with the templates
// masked; empty when aXml is not well-formed.
inline QByteArray Kanonik(const QByteArray &aXml)
{
    xmlDocPtr doc = xmlReadMemory(aXml.constData(), int(aXml.size()), "belge.xml", nullptr,
                                  XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return {};
    detail::maskele(xmlDocGetRootElement(doc));
    xmlChar *out = nullptr;
    const int n = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &out);
    QByteArray r = n > 0 ? QByteArray(reinterpret_cast<const char *>(out), n) : QByteArray();
    xmlFree(out);
    xmlFreeDoc(doc);
    return r;
}

// validate.sh over aDosyalar: empty when every one passed, else its report.
inline QString Dogrula(const QStringList &aDosyalar, const QString &aBetik, const QString &aOnbellek)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(aBetik, QStringList{QStringLiteral("--cache"), aOnbellek} + aDosyalar);
    // Java starts once per document type for all the files; bounded, never
    // waited for ever.
    if (!p.waitForFinished(int(120000 + 500 * aDosyalar.size()))) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("validate.sh did not finish");
    }
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : out;
}

// What does not add up inside the record's lines: quantity × price less
// the allowances is the line's base to the kuruş, and every allowance
// states its rate. Empty when every line holds.
inline QStringList SatirTutarsizliklari(const TUblBelge &aBelge)
{
    QStringList r;
    const TUblToplamlar t = UblYazici::Toplamlar(aBelge);
    for (int i = 0; i < aBelge.Satirlar.size(); ++i) {
        const TUblSatir &s = aBelge.Satirlar[i];
        double kalan = s.Miktar * s.BirimFiyat;
        for (const TUblIndirim &d : s.Indirimler) {
            kalan -= d.Tutar;
            if (!(d.Oran > 0) || d.Tutar <= 0)
                r << QStringLiteral("line %1: allowance %2 of rate %3").arg(i + 1).arg(d.Tutar).arg(d.Oran);
        }
        if (std::llround(kalan * 100) != std::llround(t.SatirMatrahlari[i] * 100))
            r << QStringLiteral("line %1: %2 x %3 less allowances is %4, the base %5")
                     .arg(i + 1)
                     .arg(s.Miktar)
                     .arg(s.BirimFiyat, 0, 'g', 12)
                     .arg(kalan, 0, 'f', 4)
                     .arg(t.SatirMatrahlari[i], 0, 'f', 2);
    }
    return r;
}

} // namespace ublkarsilastirma
