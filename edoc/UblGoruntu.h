#pragma once

// What the e-document viewer does with files: its working folder, the
// watermark line put into a display template, the embedded template of a
// received document, the built-in fallback templates, and the transform of a
// document with its template into HTML. The transform reads nothing but the
// two files it is given: no file, no network, no external entity, no
// imported or included style sheet.

#include "common/ApplicationConsts.h"

#include <QByteArray>
#include <QString>

namespace UblGoruntu {

// The program's temp folder of e-documents ("temp/" beside TempXmlPath's
// "xml/"), made for the program's user alone when missing; a trailing '/'.
QString GeciciKlasor();

// Puts one line "background-image: url("data:image/png;base64, <aPngBase64>");"
// after the first line holding "body {" at or after the first line holding
// <style type="text/css">. False (file unchanged) when the file is blank or
// has no such pair of lines; raises when it cannot be read or written.
bool FiligranEkle(const QString &aXsltDosyasi, const QByteArray &aPngBase64);
// The same on a template's text.
QByteArray FiligranEkle(const QByteArray &aXslt, const QByteArray &aPngBase64, bool *aEklendi = nullptr);

// The built-in template of a document kind: "eArsiv.xslt" for e-archive,
// "GibEFatura.xslt" for e-invoice, empty for any other kind.
QByteArray VarsayilanSablon(TEBelgeTipi aBelgeTipi);

// The first cac:Attachment's cbc:EmbeddedDocumentBinaryObject of the
// document, base64-decoded; empty when it has none.
QByteArray GomuluSablon(const QByteArray &aXml);
// Writes the embedded template of aXmlDosyasi as <same path>.xslt; false when it has none.
bool GomuluSablonuYaz(const QString &aXmlDosyasi);

// aXml transformed with aXslt into HTML text. Raises with the parser's or
// the processor's message when either is not well-formed, the template is
// not XSLT, or the template reaches for anything outside the two texts.
QString XsltDonustur(const QByteArray &aXml, const QByteArray &aXslt);
// The same on files; a missing file raises "Xml Dosyasına ulaşılamadı." or
// the template's own message.
QString XsltDonusturDosya(const QString &aXmlDosyasi, const QString &aXsltDosyasi);

// The template beside a document: same path and name, extension .xslt.
QString SablonDosyasi(const QString &aXmlDosyasi);

} // namespace UblGoruntu
