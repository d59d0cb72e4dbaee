#pragma once

// A Medula fixture site of our own, served by CannedServer: the login page,
// "Duyurular", a prescription page before and after Medula's confirmation
// (plain or with character references), the deleted message and the list
// pages the keys walk. Element ids follow the site's JSF naming.

#include "tests/harness/CannedServer.h"

#include <QString>

namespace medulafx {

inline kalmora::test::CannedServer::Answer Sayfa(const QString &aGovde)
{
    kalmora::test::CannedServer::Answer a;
    a.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Medula Eczane</title></head><body>") + aGovde
              + QStringLiteral("</body></html>"))
                 .toUtf8();
    a.contentType = "text/html; charset=utf-8";
    return a;
}

inline QString GirisSayfasi()
{
    return QStringLiteral("<form id='login' action='j_security_check' method='post'>Kullanıcı Adı <input name='j_username' "
                          "id='j_username'> Şifre <input type='password' name='j_password' id='j_password'>"
                          "<input type='submit' value='Giriş'></form>");
}

// One drug row (k from 0) of the table "f:tbl1".
inline QString IlacSatiri(int k, const QString &aBarkod, const QString &aAdi, const QString &aFiyat, const QString &aAdet)
{
    const QString on = QStringLiteral("f:tbl1:%1:").arg(k);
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
    for (int k = 0; k < aIlacSayisi; ++k)
        ilaclar += IlacSatiri(k, k == 0 ? QStringLiteral("8699000000011") : QStringLiteral("86990000%1").arg(10000 + k, 5, 10, QChar(u'0')),
                              k == 0 ? QStringLiteral("PORTAL İLACI") : QStringLiteral("İLAÇ %1").arg(k), QStringLiteral("12,50"),
                              QStringLiteral("1"));
    const QString baslik = aKodlu ? QStringLiteral("&#304;la&#231; Bilgileri") : QStringLiteral("İlaç Bilgileri");
    const QString sahip = aKodlu ? QStringLiteral("Re&#231;ete Sahibi T.C.") : QStringLiteral("Reçete Sahibi T.C.");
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

} // namespace medulafx
