#include "sgk/EksikReceteKurallari.h"

#include "sgk/EksikReceteAktarimi.h"
#include "sgk/SGKTools.h"
#include "sgk/SayfaGoruntusu.h"

namespace {

using E = TEksikEylem;

E eylem(E::TTur aTur, const QString &aDeger = {}, const QString &aAd = {}, int aSira = 1)
{
    return E{aTur, aDeger, aAd, aSira};
}

bool icerir(const QString &aMetin, std::initializer_list<const char *> aMetinler)
{
    for (const char *m : aMetinler)
        if (EksikRecete::SayfadaVar(aMetin, QString::fromUtf8(m)))
            return true;
    return false;
}

QString ogeMetni(const TSayfaGoruntusu &aSayfa, const QString &aId)
{
    const TSayfaOgesi *o = SGKTools::GetElementById(aSayfa, aId);
    if (!o)
        return {};
    const QString t = o->InnerText.trimmed();
    return t.isEmpty() ? o->Value.trimmed() : t;
}

const QString kGeriDon = QStringLiteral("Geri Dön");

} // namespace

namespace EksikRecete {

void GirisiAcBayraklari(TEksikReceteBayraklari &b)
{
    b.LoginOldu = b.ReceteListeSorgula = b.IlkSogulaTiklandi = b.IkinciSogulaTiklandi = true;
}

QList<TEksikEylem> SayfaKurallari(const TSayfaGoruntusu &aSayfa, TEksikReceteBayraklari &b)
{
    QList<E> l;
    const QString &T = aSayfa.Kaynak;
    const QString &url = aSayfa.Adres;
    // 1, 2: logged out, or logging out.
    if (b.CikisYapildi)
        return l;
    if (b.CikisYap) {
        b.CikisYap = false;
        b.CikisYapildi = true;
        if (T.contains(QStringLiteral("Çıkış Yap")))
            l << eylem(E::IdTikla, QStringLiteral("form1:menuHtmlCommandExButton281"));
        return l;
    }
    // 3-5: the login's pages.
    if (T.contains(QStringLiteral("Sistem hatası"))) {
        l << eylem(E::Mesaj, QStringLiteral("Bilgi alımı esnasında sistem hatası ile karşılaşıldı.\r\nLütfen çıkıp tekrar deneyiniz!"))
          << eylem(E::GirisSekmesi);
    } else if (T.contains(QStringLiteral("Kullanıcı Girişi"))) {
        b.IlkSogulaTiklandi = false;
        b.LoginOldu = false;
        l << eylem(E::GirisSayfasiGeldi);
    } else if (T.contains(QStringLiteral("Kullanıcı adı veya şifre hatalı"))) {
        GirisiAcBayraklari(b);
        l << eylem(E::SifreHatasi, QStringLiteral("Kullanıcı adı veya şifre hatalı!")) << eylem(E::GirisiAc);
    }
    if (T.contains(QStringLiteral("Güvenlik Numarasını Yanlış Girdiniz.")))
        l << eylem(E::SifreHatasi, QStringLiteral("Güvenlik Numarasını Yanlış Girdiniz.!")) << eylem(E::GirisSekmesi);
    if (T.contains(QStringLiteral("j_password")) && T.contains(QStringLiteral("Giriş Yap")))
        l << eylem(E::GirisSekmesi);

    const bool listeBasligi = icerir(T, {"Reçete Listesi Sorgulama", "Re&#231;ete Listesi Sorgulama"});
    // 6-8: logged in, the list query, the day query and the list pages.
    if (!b.LoginOldu && !b.KullaniciAdi.isEmpty() && T.contains(u'(' + b.KullaniciAdi + u')')) {
        b.LoginOldu = true;
        l << eylem(E::FaturaSekmesi) << eylem(E::IdTikla, QStringLiteral("form1:menuHtmlCommandExButton41"));
    } else if (b.LoginOldu && !b.IlkSogulaTiklandi && listeBasligi) {
        b.IlkSogulaTiklandi = true;
        l << eylem(E::DegerTikla, QStringLiteral("Sorgula"), {}, 1) << eylem(E::BaglanEtkin);
    } else if (b.IlkSogulaTiklandi && !b.IkinciSogulaTiklandi && listeBasligi) {
        if (SayfadaVar(T, QStringLiteral("Bu d&#246;neme ait sonland&#305;r&#305;lmam&#305;&#351; re&#231;ete bulunamad&#305;"))) {
            l << eylem(E::ListeBos);
        } else {
            b.IkinciSogulaTiklandi = true;
            b.ReceteListeSorgula = false;
            l << eylem(E::Doldur, QString::number(b.Gun), QStringLiteral("form1:menu3"))
              << eylem(E::DegerTikla, QStringLiteral("Sorgula"), {}, 2);
        }
    } else if (b.IkinciSogulaTiklandi && !b.ReceteListeSorgula && listeBasligi) {
        l << eylem(E::ListeyiOku);
    }

    // 9-11: the prescription query page, or the pages of a prescription.
    if (icerir(T, {"Reçete Sorgulama", "Re&#231;ete Sorgulama"}) && !listeBasligi) {
        if (b.SatirlarBitti || b.Vazgecildi) {
            l << eylem(E::CalismaBitti);
            return l;
        }
        b.KKOnayAl = false;
        b.SGKSeriDurum = 0;
        if (b.TumReceteleriKaydet) {
            l << eylem(E::Durum, b.SatirIslemNo + QStringLiteral(" nolu Reçete Kaydediliyor"))
              << eylem(E::Doldur, b.SatirIslemNo, QStringLiteral("form1:text2"))
              << eylem(E::DegerTikla, QStringLiteral("Sorgula")) << eylem(E::SonrakiSatir);
        } else {
            l << eylem(E::Durum, b.SatirIslemNo + QStringLiteral(" nolu Reçete Aktarılıyor"));
            // A row already in the database: an empty query moves on.
            if (!b.HepsiniAktar && b.SatirAktarilmis)
                l << eylem(E::Doldur, QString(), QStringLiteral("form1:text2")) << eylem(E::SonrakiSatir)
                  << eylem(E::DegerTikla, QStringLiteral("Sorgula"));
            else
                l << eylem(E::Doldur, b.SatirIslemNo, QStringLiteral("form1:text2")) << eylem(E::DegerTikla, QStringLiteral("Sorgula"));
        }
    } else if (b.Vazgecildi) {
        l << eylem(E::Durum, QStringLiteral("Reçete Aktarım İşlemi Bitti...")) << eylem(E::CalismaBitti);
    } else if (!b.SeriServistenAktar) {
        // The QR-code path's states (the page read again below, rule 15).
        const TKarekodAdimi a = KarekodSonraki(b.SGKSeriDurum, b.KKOnayAl, T);
        if (a.Islendi) {
            b.SGKSeriDurum = a.Durum;
            if (a.SerileriOku)
                l << eylem(E::KarekodSerileriniOku);
            if (a.Kaydet)
                l << eylem(E::KarekodKaydet);
            if (!a.Tikla.isEmpty())
                l << eylem(E::DegerTikla, a.Tikla);
            if (a.SonrakiSatir)
                l << eylem(E::SonrakiSatir);
        }
    }

    // 12: the page's own buttons made usable.
    if (T.contains(QStringLiteral("Listele")) && SayfadaVar(T, QStringLiteral("ITS Sat&#305;&#351; &#304;ptali")))
        l << eylem(E::Betik, QStringLiteral("['form1:buttonListele','form1:buttonSatisIptali','form1:buttonSatisBildirimi']"
                                             ".forEach(function(i){var e=document.getElementById(i);if(e)e.disabled=false;});"));
    // 13: a prescription shown; a re-save run saves it on Medula.
    const bool listeSayfasi = icerir(url, {"ReceteListeGunluk.jsp", "ReceteSorgu.jsp", "ReceteListe.jsp"});
    const bool receteVar = T.contains(QStringLiteral("Reçete No :"))
        || (listeSayfasi && (!ogeMetni(aSayfa, QStringLiteral("f:textreceteno")).isEmpty()
                             || !ogeMetni(aSayfa, QStringLiteral("f:t13")).isEmpty()));
    if (receteVar && b.TumReceteleriKaydet) {
        l << eylem(E::KaydetTikla);
        return l;
    }
    const bool kaydedildi = icerir(T, {"Kayıt tamamlandı. Reçete numarası", "Kay&#305;t tamamland&#305;. Re&#231;ete numaras&#305;"});
    // 14: the re-save is done.
    if (b.TumReceteleriKaydet) {
        if (icerir(T, {"Kayıt tamamlandı. Reçete numarası :", "Kay&#305;t tamamland&#305;. Re&#231;ete numaras&#305; :"}))
            l << eylem(E::DurumEkle, QStringLiteral(" - Kaydedildi")) << eylem(E::DegerTikla, kGeriDon);
        return l;
    }
    // 15: a prescription page of a transfer run.
    if (!kaydedildi
        && (ogeMetni(aSayfa, QStringLiteral("f:t13")).isEmpty()
            || !icerir(url, {"ReceteSorgu.jsp", "ReceteListe.jsp", "ReceteListeGunluk.jsp", "ReceteIslem2.jsp"})))
        return l;
    if (b.SeriServistenAktar) {
        l << eylem(E::ReceteyiOku) << eylem(E::ServisSerileriyleKaydet) << eylem(E::DegerTikla, kGeriDon)
          << eylem(E::SonrakiSatir);
    } else if (b.SGKSeriDurum == 0) {
        l << eylem(E::ReceteyiOku);
        const TKarekodAdimi a = KarekodBaslat(T);
        if (a.Islendi) {
            b.SGKSeriDurum = a.Durum;
            b.KKOnayAl = a.KKOnayAl;
            l << eylem(E::DegerTikla, a.Tikla);
        }
    } else {
        // The path's later states read the page again (state 2 saves it).
        l << eylem(E::ReceteyiOku);
    }
    return l;
}

} // namespace EksikRecete
