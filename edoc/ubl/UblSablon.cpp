/*
 * Chooses between the user's template, handed back as it is, and a built-in one from the store,
 * whose fixed lines Hazirla overwrites through SatirlariDegistir. Replacing lines by number ties
 * the header's line constants to the built-in files: a line added above those places moves the
 * images. An empty logo or signature leaves its built-in lines untouched.
 */
#include "edoc/ubl/UblSablon.h"

#include "common/ApplicationExceptions.h"
#include "db/StoredFiles.h"

#include <QList>

namespace UblSablon {

// With aSatir 455 and two new lines, indexes 454 and 455 are overwritten, so the template needs at
// least 456 lines.
QByteArray SatirlariDegistir(const QByteArray &aSablon, int aSatir, const QList<QByteArray> &aYeni)
{
    QList<QByteArray> satirlar = aSablon.split('\n');
    // A final line break makes split return an empty last piece, which would count as a line and
    // add a blank one at the end.
    if (!satirlar.isEmpty() && satirlar.last().isEmpty())
        satirlar.removeLast();
    if (satirlar.size() < aSatir - 1 + aYeni.size())
        throw Exception(QStringLiteral("E-belge şablonu %1 satır; logo ve imza %2. satıra kadar yazılır. Şablon "
                                       "değiştirilmeden belge yazılamaz.")
                            .arg(satirlar.size())
                            .arg(aSatir - 1 + aYeni.size()));
    for (int i = 0; i < aYeni.size(); ++i)
        satirlar[aSatir - 1 + i] = aYeni[i];
    QByteArray sonuc;
    for (QByteArray s : satirlar) {
        if (s.endsWith('\r'))
            s.chop(1);
        sonuc += s + "\r\n";
    }
    return sonuc;
}

QByteArray Hazirla(const QByteArray &aParametre, TTur aTur, const QByteArray &aLogo, const QByteArray &aImza)
{
    if (!aParametre.isEmpty())
        return aParametre; // the user's own template goes in unchanged
    const bool arsiv = aTur == TTur::EArsiv;
    const QString ad = arsiv ? QStringLiteral("eArsiv.xslt") : QStringLiteral("eFatura.xslt");
    const auto yerlesik = TStoredFiles(QStringLiteral("mxsGenel")).Content(ad);
    if (!yerlesik || yerlesik->isEmpty())
        throw Exception(QStringLiteral("Yerleşik e-belge şablonu \"%1\" bulunamadı.").arg(ad));
    QByteArray s = *yerlesik;
    // Two lines replace two, so the numbering holds and ImzaSatiri still points at the same place
    // for the signature below.
    if (!aLogo.isEmpty())
        s = SatirlariDegistir(s, arsiv ? EArsivLogoSatiri : EFaturaLogoSatiri,
                              {QByteArray("  <img style=\"width:280px;height:80px;\"  align=\"middle\" alt=\"Firma Logo\""),
                               "    src=\"data:image/jpeg;base64," + aLogo.toBase64() + "\"/>"});
    if (arsiv && !aImza.isEmpty())
        s = SatirlariDegistir(s, ImzaSatiri,
                              {QByteArray("<td align=\"right\" width=\"40%\" valign=\"middle\">"),
                               QByteArray("  <img style=\"width:220px;height:150px;\"   align=\"middle\" alt=\"İmza Logo\""),
                               "    src=\"data:image/jpeg;base64," + aImza.toBase64() + "\"/>", QByteArray("</td>")});
    return s;
}

} // namespace UblSablon
