/*
 * Builds HTML fragments from string templates and wraps them as complete UTF-8 answers for the
 * test server. A fragment function returns body markup as a QString. Sayfa adds the document
 * around it, so callers can still edit the fragment or join it with others before handing it over.
 * The message from KayitMesaji is passed into ReceteSayfasi, and the drug rows come from
 * IlacSatiri. The C++ side keeps no state between calls; the continuation page alone carries a
 * script whose counters and choices live in its window object, where a test can read them back.
 */
#pragma once

// A Medula fixture site of our own, served by CannedServer: the login page,
// "Duyurular", a prescription page before and after Medula's confirmation
// (plain or with character references), the deleted message and the list
// pages the keys walk. Element ids follow the site's JSF naming.

#include "tests/harness/CannedServer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace medulafx {

// The fragment is joined with plus signs and not put in through a placeholder, so percent signs
// inside aGovde reach the browser unchanged.
inline kalmora::test::CannedServer::Answer Sayfa(const QString &aGovde)
{
    kalmora::test::CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Medula Eczane</title></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    // The header has to name the same encoding that toUtf8 produced, as the fixtures are full of
    // Turkish letters such as "ş" and "İ".
    a.contentType = "text/html; charset=utf-8";
    return a;
}

// The field names and the action j_security_check are those of Java's form-based login, which is
// what marks this page as a login page.
inline QString GirisSayfasi()
{
    return QStringLiteral("<form id='login' action='j_security_check' method='post'>Kullanıcı Adı <input name='j_username' "
                          "id='j_username'> Şifre <input type='password' name='j_password' id='j_password'>"
                          "<input type='submit' value='Giriş'></form>");
}

// One drug row (k from 0) of the table "f:tbl1".
inline QString IlacSatiri(int k, const QString &aBarkod, const QString &aAdi, const QString &aFiyat, const QString &aAdet)
{
    // The shared prefix of the row's element ids: k = 1 gives "f:tbl1:1:", so the barcode box of
    // the second drug is "f:tbl1:1:t1".
    const QString on = QStringLiteral("f:tbl1:%1:").arg(k);
    // The placeholders follow the id prefix, barcode, name, count and price, so aAdet fills %4 and
    // aFiyat %5 although the parameters come in the other order. All five go into one arg call,
    // which replaces in a single pass: a "%1" inside a drug name would stay as text. The eight
    // cells match the header row in ReceteSayfasi, so a cell added here needs one there.
    return QStringLiteral("<tr><td><input type='checkbox' id='%1checkbox7'></td><td><input id='%1t1' name='%1t1' value='%2'></td>"
                          "<td><input id='%1t2' name='%1t2' value='%4'><input id='%1t3' name='%1t3' value='2'>"
                          "<input id='%1t4' name='%1t4' value='1'><input id='%1t5' name='%1t5' value='1'>"
                          "<select id='%1m1' name='%1m1'><option value='3' selected>Günde</option><option value='4'>Haftada</option>"
                          "</select></td><td><span id='%1t6'>%3</span></td><td>%5</td><td>0,00</td><td></td><td></td></tr>")
        .arg(on, aBarkod, aAdi, aAdet, aFiyat);
}

// The drug entry page of prescription aIslemNo; aMesaj is Medula's message
// above it (its confirmation, say), aKodlu writes the labels with character references.
inline QString ReceteSayfasi(const QString &aIslemNo, const QString &aMesaj, bool aKodlu = false, int aIlacSayisi = 1,
                             const QString &aTc = QStringLiteral("12345678901"), const QString &aAdi = QStringLiteral("gülşen"))
{
    QString ilaclar;
    // The first drug is the fixed product 8699000000011. Later ones get a 13-digit barcode from
    // their index: k = 1 gives 10000 + 1, so "8699000010001" named "İLAÇ 1". A test that wants
    // such a drug to match a product has to create one with that barcode. An aIlacSayisi of 0
    // leaves the table with its header alone.
    for (int k = 0; k < aIlacSayisi; ++k)
        ilaclar += IlacSatiri(k, k == 0 ? QStringLiteral("8699000000011") : QStringLiteral("86990000%1").arg(10000 + k, 5, 10, QChar(u'0')),
                              k == 0 ? QStringLiteral("PORTAL İLACI") : QStringLiteral("İLAÇ %1").arg(k), QStringLiteral("12,50"),
                              QStringLiteral("1"));
    // A browser shows both spellings alike, since &#304; is "İ" and &#231; is "ç", but the raw
    // source differs. Code that searches the source for a label has to cope with either.
    const QString baslik = aKodlu ? QStringLiteral("&#304;la&#231; Bilgileri") : QStringLiteral("İlaç Bilgileri");
    const QString sahip = aKodlu ? QStringLiteral("Re&#231;ete Sahibi T.C.") : QStringLiteral("Reçete Sahibi T.C.");
    // The prescription number %3 is used twice: as the text of "f:t13" and in the address the save
    // button leads to. Saving prescription 5ABC therefore asks for ReceteIslem.jsp?onay=5ABC, and
    // a test decides what confirmation looks like by setting the answer at that address. An empty
    // aMesaj leaves an empty message box, which is the page before confirmation. The seven values
    // are replaced in one pass, so the rows in %7 are not searched for placeholders.
    return QStringLiteral(
               "<div class='mesaj'>%1</div><h2>%2</h2><form id='f' name='f' action='/medula/eczane/ReceteIslem.jsp'>"
               "<table><tr><td>İşlem No</td><td><span id='f:t13' class='outputText'>%3</span></td></tr>"
               "<tr><td>Reçete Tarihi</td><td><input type='text' id='f:t29' name='f:t29' value='14.03.2025'></td></tr>"
               "<tr><td>İlaç Veriliş</td><td><input type='text' id='f:t31' name='f:t31' value='15.03.2025'></td></tr>"
               "<tr><td>Protokol</td><td><input type='text' id='f:t24' name='f:t24' value='5544'></td></tr>"
               "<tr><td>Kapsam</td><td><span id='f:text29' class='outputText'>4C Sigortalı (Emekli Sandığı)</span></td></tr>"
               "<tr><td>%4</td><td><input type='text' id='f:t18' name='f:t18' value='%5'></td></tr>"
               "<tr><td>Ad</td><td><span id='f:t15' class='outputText'>%6</span></td></tr>"
               "<tr><td>Soyad</td><td><span id='f:t16' class='outputText'>öztürk</span></td></tr>"
               "<tr><td>Yakınlık</td><td><select id='f:menu4' name='f:menu4'><option value='K' selected>Kendisi</option></select></td></tr>"
               "<tr><td>Doktor</td><td><input type='text' id='f:t43' name='f:t43' value='98765'><input type='text' id='f:t41' "
               "name='f:t41' value='MEHMET'><input type='text' id='f:t42' name='f:t42' value='ŞAHİN'></td></tr>"
               "<tr><td>E-Reçete</td><td><span id='f:text45' class='outputText'>3BX91LP</span></td></tr>"
               "</table>"
               "<table id='f:tbl1'><tr><td></td><td>Barkod</td><td>Adet / Periyot / Doz</td><td>İlaç Adı</td><td>Fiyat</td>"
               "<td>Fark</td><td>Rapor</td><td>Bitiş</td></tr>%7</table>"
               "<input type='button' id='f:kaydet' value='Kaydet' onclick=\"location.href='/medula/eczane/ReceteIslem.jsp?onay=%3'\">"
               "<input type='button' id='f:listele' value='Listele' onclick=\"location.href='/medula/eczane/KarekodIslem.jsp'\">"
               "</form>")
        .arg(aMesaj, baslik, aIslemNo, sahip, aTc, aAdi, ilaclar);
}

// Gives only the sentence that ReceteSayfasi shows as aMesaj. aKodlu is separate from that
// function's own flag, so a page written wholly with character references needs it set in both
// calls.
inline QString KayitMesaji(const QString &aIslemNo, bool aKodlu = false)
{
    return (aKodlu ? QStringLiteral("Kay&#305;t tamamland&#305;. Re&#231;ete numaras&#305; : ")
                   : QStringLiteral("Kayıt tamamlandı. Reçete numarası : "))
        + aIslemNo;
}

inline QString SilindiSayfasi(const QString &aIslemNo)
{
    return QStringLiteral("<form id='form1'><b>%1 nolu reçete silindi</b></form>").arg(aIslemNo);
}

// One row of a prescription list page: number, state, the "K" mark.
struct TListeSatiriFx {
    // Ends up in the "text88" cell of the row. The fields can be filled by braces in this order,
    // and those left out keep the defaults below.
    QString No;
    QString Durum = QStringLiteral("Sonlandırıldı");
    // Empty unless set, which leaves the "text27" cell of the row without text.
    QString Isaret;
};

// Medula's prescription list ("Reçete Listesi Sorgulama") at page aPager
// (from 0): the rows' ids run from aPager × 20 on, as the site numbers them.
inline QString ReceteListesiSayfasi(int aPager, const QList<TListeSatiriFx> &aSatirlar)
{
    QString satirlar;
    for (int r = 0; r < aSatirlar.size(); ++r) {
        // The index continues across pages: row 3 on page 2 gets 2 × 20 + 3 = 43. A list of more
        // than 20 rows would run into the ids of the next page.
        const QString on = QStringLiteral("form1:tableExReceteList:%1:").arg(aPager * 20 + r);
        const TListeSatiriFx &s = aSatirlar.at(r);
        satirlar += QStringLiteral("<tr><td><a id='%1rowActionReceteSec' href='#'>&gt;</a></td><td><span id='%1text88'>%2</span></td>"
                                   "<td><span id='%1text89'>15.03.2025</span></td><td><span id='%1text15'>%3</span></td>"
                                   "<td><span id='%1text27'>%4</span></td><td><span id='%1text30'>Hayır</span></td></tr>")
                        .arg(on, s.No, s.Durum, s.Isaret);
    }
    // The hidden field carries the page number, counted from 0 like aPager. The number is put in
    // before the rows, so nothing in the rows' text is taken for a placeholder. An empty list
    // gives a table with only its header.
    return QStringLiteral("<h2>Reçete Listesi Sorgulama</h2><div>Sonlandırılmamış Reçeteler</div><form id='form1' name='form1'>"
                          "<input type='hidden' id='form1:tableExReceteList:web1__pagerWeb' "
                          "name='form1:tableExReceteList:web1__pagerWeb' value='%1'>"
                          "<table id='form1:tableExReceteList'><tr><th></th><th>Reçete No</th><th>Tarih</th><th>Durum</th>"
                          "<th>K</th><th>Kontrol</th></tr>%2</table></form>")
        .arg(aPager)
        .arg(satirlar);
}

// A report page: its active ingredients (code, names, dosage text) in the table after "Rapor Etkin Madde Bilgileri".
inline QString RaporSayfasi(const QList<QStringList> &aEtkenler)
{
    QString satirlar;
    // Ids count from 0 but the number shown in the first cell from 1, so the first ingredient has
    // "form1:tableEx1:0:text24" with the text 1.
    for (int k = 0; k < aEtkenler.size(); ++k) {
        const QString on = QStringLiteral("form1:tableEx1:%1:").arg(k);
        // Each arg call fills the lowest placeholders still left: the prefix takes %1, the row
        // number %2, and the last call the three texts. The texts are read with value, so an inner
        // list shorter than three gives empty cells instead of an index error.
        satirlar += QStringLiteral("<tr><td><span id='%1text24'>%2</span></td><td><span id='%1text62'>%3</span></td>"
                                   "<td><span id='%1text63'>%4</span></td><td><span id='%1text64'>-</span></td>"
                                   "<td><span id='%1text65'>-</span></td><td><span id='%1text66'>-</span></td>"
                                   "<td><span id='%1text76'>%5</span></td></tr>")
                        .arg(on)
                        .arg(k + 1)
                        .arg(aEtkenler.at(k).value(0), aEtkenler.at(k).value(1), aEtkenler.at(k).value(2));
    }
    // The title sits in a table of its own, and the ingredients are in the table that follows it.
    // Code looking for the rows has to step from the title's table to the next one.
    return QStringLiteral("<h2>Rapor Bilgileri</h2><div>Rapor Görme</div><form id='form1'>"
                          "<table><tr><td>Rapor Etkin Madde Bilgileri</td></tr></table>"
                          "<table id='form1:tableEx1'><tr><th>No</th><th>Kod</th><th>Etkin Madde</th><th>a</th><th>b</th><th>c</th>"
                          "<th>Doz</th></tr>%1</table></form>")
        .arg(satirlar);
}

// Medula's start page with its prescription entry menu (to aReceteAdres).
inline QString AnaSayfa(const QString &aReceteAdres)
{
    // The address lands inside a single-quoted script string within a double-quoted attribute, so
    // aReceteAdres must contain neither kind of quote.
    return QStringLiteral("<form id='form1'><div>Duyurular</div><input type='button' id='form1:menuHtmlCommandExButton21' "
                          "value='Reçete Giriş' onclick=\"location.href='%1'\"></form>")
        .arg(aReceteAdres);
}

// The drug entry page a continuation prescription is built on: five drug
// rows, "f:buttonIlacEkle" adds one (window.__ilacEkle counts), the drug
// search fills the next row, the diagnosis panel takes the special case
// (window.__ozelDurum). Scripts of the page itself, as Medula's.
inline QString DevamReceteSayfasi()
{
    QString satirlar;
    // Five rows, numbered 0 to 4. The script below starts its row counter at 5, so the two numbers
    // have to change together or added rows would repeat or skip ids.
    for (int k = 0; k < 5; ++k)
        satirlar += QStringLiteral("<tr><td><input id='f:tbl1:%1:t1'></td><td><input id='f:tbl1:%1:t2'><input id='f:tbl1:%1:t3'>"
                                   "<input id='f:tbl1:%1:t4'><input id='f:tbl1:%1:t5'><select id='f:tbl1:%1:m1'><option value='3'>Günde"
                                   "</option><option value='4'>Haftada</option><option value='5'>Ayda</option></select></td></tr>")
                        .arg(k);
    // The script tracks two positions: rows is the next index to add and satir the next row to
    // fill. With seven drugs, rows 5 and 6 must be added before they are filled, or byId finds no
    // box. A search result carries a disabled attribute and ignores clicks until it is removed;
    // choosing it then writes 8699000020000 into row 0, 8699000020001 into row 1 and so on.
    // Handlers are attached after each innerHTML change because the elements are new. The literals
    // join without line breaks, so statements need their semicolons.
    return QStringLiteral(
               "<form id='f'><h2>İlaç Bilgileri</h2>Reçete Sahibi T.C. <input id='f:t18' value='0'> Teslim Alan <input id='f:text37'>"
               "<select id='f:menu4'><option value=''></option><option value='K'>Kendisi</option></select>"
               "<table id='f:tbl1'><tr><td></td><td>Barkod</td><td>Adet / Periyot / Doz</td></tr>%1</table>"
               "<input type='button' id='f:buttonIlacEkle' value='İlaç Ekle'><input type='button' id='f:buttonIlacArama' value='İlaç Ara'>"
               "<div id='arama'></div><input type='button' id='f:buttonReceteTeshis' value='Teşhis'><div id='teshis'></div></form>"
               "<script>"
               "var satir=0,rows=5;window.__ilacEkle=0;window.__ozelDurum='';window.__aranan=[];"
               "function byId(i){return document.getElementById(i);}"
               "byId('f:buttonIlacEkle').onclick=function(){window.__ilacEkle++;var k=rows++;var tr=document.createElement('tr');"
               "tr.innerHTML=\"<td><input id='f:tbl1:\"+k+\":t1'></td><td><input id='f:tbl1:\"+k+\":t2'><input id='f:tbl1:\"+k+\":t3'>"
               "<input id='f:tbl1:\"+k+\":t4'><input id='f:tbl1:\"+k+\":t5'><select id='f:tbl1:\"+k+\":m1'><option value='3'>Günde"
               "</option><option value='4'>Haftada</option></select></td>\";byId('f:tbl1').appendChild(tr);};"
               "byId('f:buttonIlacArama').onclick=function(){byId('arama').innerHTML=\"<input id='f:text56'>"
               "<input type='button' id='f:buttonIlacAra' value='Ara'>\";"
               "byId('f:buttonIlacAra').onclick=function(){var ad=byId('f:text56').value;window.__aranan.push(ad);"
               "byId('arama').innerHTML=\"<a id='f:tableExIlacList:0:rowActionIlacSec__hidden_action' disabled='disabled' href='#'>\"+"
               "ad+\"</a>\";var a=byId('f:tableExIlacList:0:rowActionIlacSec__hidden_action');"
               "a.onclick=function(){if(a.hasAttribute('disabled'))return false;byId('f:tbl1:'+satir+':t1').value='86990000'+(20000+satir);"
               "satir++;byId('arama').innerHTML='';return false;};};};"
               "byId('f:buttonReceteTeshis').onclick=function(){byId('teshis').innerHTML=\"<a id='f:link2' href='#'>Özel Durum</a>\";"
               "byId('f:link2').onclick=function(){byId('teshis').innerHTML=\"<select id='f:menu1'><option value=''></option>"
               "<option value='418'>418</option><option value='484'>484</option></select>"
               "<input type='button' id='f:buttonOzelDurumEkle' value='Ekle'><input type='button' id='f:buttonReceteTeshisPanelKapat' "
               "value='Kapat'>\";byId('f:buttonOzelDurumEkle').onclick=function(){window.__ozelDurum=byId('f:menu1').value;};"
               "byId('f:buttonReceteTeshisPanelKapat').onclick=function(){window.__teshisKapandi=1;};return false;};};"
               "</script>")
        .arg(satirlar);
}

} // namespace medulafx
