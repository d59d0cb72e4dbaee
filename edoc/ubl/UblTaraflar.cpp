/*
 * Turns the pharmacy's settings and the receiver record into the party, signature, discount and
 * reference parts of a TUblBelge, and runs the checks before sending. The builders only copy and
 * choose; which blank fields are left out is decided later by UblYazici. EArsivGonderimi reads the
 * document's date, and Indirimler reads a line's base and quantity, so those must be filled first.
 * The checks add their messages to one TValidateUblDto, and BelgeKontrolleri ends them by building
 * the real XML and validating it.
 */
#include "edoc/ubl/UblTaraflar.h"

#include "common/ToolsKurus.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/EArsivImzaParametreleri.h"
#include "data/EArsivParametreleri.h"
#include "data/EFaturaLogoParametreleri.h"
#include "data/EFaturaParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "edoc/ubl/UblKurallari.h"
#include "edoc/ubl/UblSablon.h"
#include "edoc/ubl/UblYazici.h"

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

namespace {

// The first address part is cut to 99 characters before the second is joined with a space;
// trimming removes that space when either part is empty.
TUblAdres Adres(const TEczaneParametreleri &e)
{
    return {(e.Adres1.left(99) + QLatin1Char(' ') + e.Adres2).trimmed(), e.Ilce, e.Il, e.PostaKodu};
}

// "VKN" for a 10-character tax number, else "TCKN" (the pharmacist as a person).
TUblKimlik Kimlik(const TEczaneParametreleri &e, bool *kisi = nullptr)
{
    // The length decides alone: ten characters after trimming mean a company, and anything else,
    // an empty number included, makes kisi true.
    const bool vkn = e.VerNosu.trimmed().size() == 10;
    if (kisi)
        *kisi = !vkn;
    // Without a tax number the pharmacist's own identity number identifies the party, in line with
    // kisi, which is already true here.
    if (Tools::IsEmpty(e.VerNosu))
        return {QStringLiteral("TCKN"), e.TCKimlikNo};
    return {vkn ? QStringLiteral("VKN") : QStringLiteral("TCKN"), e.VerNosu.trimmed()};
}

} // namespace

namespace UblTaraflar {

bool KamuPostaKutusu(const TProgramParametreleri &p, const QString &aAlias)
{
    // The configured addresses are trimmed but aAlias is compared as given, with case counting, so
    // a receiver's alias with a stray space is not taken for a public body.
    const QString kamu = p.EFaturaKamuPostaKutusu.trimmed().isEmpty() ? QStringLiteral("urn:mail:defaultpk@muhasebat.gov.tr")
                                                                      : p.EFaturaKamuPostaKutusu.trimmed();
    const QString sgk = p.EFaturaSgkPostaKutusu.trimmed().isEmpty() ? QStringLiteral("urn:mail:defaultpk@sgk.gov.tr")
                                                                    : p.EFaturaSgkPostaKutusu.trimmed();
    return !aAlias.isEmpty() && (aAlias == kamu || aAlias == sgk);
}

void Muafiyet(TUblBelge &b, const TProgramParametreleri &p)
{
    // A blank setting leaves the code and reason that the record already holds. A reason is filled
    // in only for the default code; any other code without one keeps its empty reason.
    if (!p.KdvMuafiyetKodu.trimmed().isEmpty()) {
        b.MuafiyetKodu = p.KdvMuafiyetKodu.trimmed();
        b.MuafiyetNedeni = p.KdvMuafiyetNedeni.trimmed();
        if (b.MuafiyetNedeni.isEmpty() && b.MuafiyetKodu == UblKurallari::VarsayilanMuafiyetKodu())
            b.MuafiyetNedeni = UblKurallari::VarsayilanMuafiyetNedeni();
    }
}

TUblTaraf Satici(const TEczaneParametreleri &e)
{
    TUblTaraf t;
    t.WebSitesi = e.Web;
    // Besides giving the first identity, this call sets t.Kisi, which makes the writer add a
    // Person element with the names copied below.
    t.Kimlikler << Kimlik(e, &t.Kisi);
    if (!Tools::IsEmpty(e.TicaretSicilNo))
        t.Kimlikler << TUblKimlik{QStringLiteral("TICARETSICILNO"), e.TicaretSicilNo};
    if (!Tools::IsEmpty(e.MersisNo))
        t.Kimlikler << TUblKimlik{QStringLiteral("MERSISNO"), e.MersisNo};
    t.Ad = e.EczaneAdi;
    t.Adres = Adres(e);
    t.VergiDairesi = e.VerDairesi;
    t.Telefon = e.Telefon1;
    t.Faks = e.Fax;
    t.EPosta = e.EMail;
    t.KisiAdi = e.EczaciAdi;
    t.KisiSoyadi = e.EczaciSoyadi;
    return t;
}

TUblImza Imza(const TEczaneParametreleri &e, const QString &aFaturaNo)
{
    TUblImza i;
    i.ID = Tools::IsEmpty(e.VerNosu) ? e.TCKimlikNo : e.VerNosu;
    i.Imzalayan = Kimlik(e);
    i.Adres = Adres(e);
    i.Uri = QStringLiteral("#Signature_") + aFaturaNo;
    return i;
}

// A person gets no Ad, so the writer leaves PartyName out and names the receiver in Person
// instead. The personal names are copied for companies too, but are not written while Kisi is
// false.
TUblTaraf Alici(const TUblAliciDto &a)
{
    TUblTaraf t;
    t.Kimlikler << TUblKimlik{a.IsPerson ? QStringLiteral("TCKN") : QStringLiteral("VKN"), a.VknTc};
    if (!a.IsPerson)
        t.Ad = a.PartyName;
    t.Adres = {a.StreetName, a.CitySubdivisionName, a.CityName, a.PostalZone};
    t.VergiDairesi = a.TaxScheme;
    t.Telefon = a.Telephone;
    t.EPosta = a.ElectronicMail;
    t.Kisi = a.IsPerson;
    t.KisiAdi = a.FirstName;
    t.KisiSoyadi = a.FamilyName;
    return t;
}

// Street and postcode stay empty and are therefore left out. The writer puts this party in without
// tax office, contact or person.
TUblTaraf KamuTarafi(const TUblAliciDto &a)
{
    TUblTaraf t;
    t.Kimlikler << TUblKimlik{QStringLiteral("VKN"), a.VknTc};
    t.Ad = a.PartyName;
    t.Adres = {{}, a.CitySubdivisionName, a.CityName, {}};
    return t;
}

// Needs s.Matrah and s.Miktar set, and replaces any allowances the line had. Example: gross 100,
// rates 10 and 5, base 85.50 give amounts 10.00 and 4.50 on bases 100.00 and 90.00; with quantity
// 2 the price is 50.
void Indirimler(TUblSatir &s, double aBrut, const QList<double> &aOranlar)
{
    s.Indirimler.clear();
    QList<int> siralar;
    QList<double> oranlar;
    // Rates outside 0 to 100, both ends excluded, are skipped, but the others keep their place in
    // the label: rates 10, 0, 5 become "İskonto 1" and "İskonto 3".
    for (int k = 0; k < aOranlar.size(); ++k)
        if (aOranlar[k] > 0 && aOranlar[k] < 100) {
            siralar << k + 1;
            oranlar << aOranlar[k];
        }
    double brut = s.Matrah;
    // When the gross is not above the base there is nothing to explain as a discount, so the price
    // comes straight from the base.
    if (!oranlar.isEmpty() && aBrut > s.Matrah) {
        const QList<double> tutarlar = Tools::ArdisikIndirimler(aBrut, oranlar);
        // The gross is rebuilt from the base and the rounded amounts instead of taken from aBrut.
        // If the base above were 85.49, it would be 99.99, and price, allowances and base would
        // still agree.
        brut = Tools::KurusToplam(QList<double>{s.Matrah} + tutarlar);
        double taban = brut;
        for (int k = 0; k < oranlar.size(); ++k) {
            // A discount that rounds to nothing gets no allowance element.
            if (tutarlar[k] > 0)
                s.Indirimler << TUblIndirim{tutarlar[k], taban, QStringLiteral("İskonto %1").arg(siralar[k]), oranlar[k]};
            taban = Tools::KurusToplam({taban, -tutarlar[k]});
        }
    }
    // A zero quantity gives price 0 instead of a division by zero. The price stays unrounded here,
    // since rounding it to the kuruş could move quantity × price off the gross.
    s.BirimFiyat = s.Miktar != 0 ? brut / s.Miktar : 0;
}

// Does nothing for an e-invoice or for another integrator. The reference copies b.Tarih, so the
// date must be set before the call.
void EArsivGonderimi(TUblBelge &b, const TProgramParametreleri &p, bool aEArsiv, bool aElektronik)
{
    const QString sekil = aElektronik ? QStringLiteral("ELEKTRONIK") : QStringLiteral("KAGIT");
    if (p.EFaturaKullanimTipi == efktEFinans && aEArsiv)
        b.Notlar << QStringLiteral("Gönderim Şekli:") + sekil;
    if (p.EFaturaKullanimTipi == efktDigitalPlanet && aEArsiv)
        b.SonReferanslar << TUblReferans{QStringLiteral("0"), b.Tarih, QStringLiteral("SendingType"), sekil, {}};
}

QByteArray Sablon(bool aEArsiv)
{
    TAppManager &m = TAppManager::GetInstance();
    // Read fresh on the program's own thread; a sender on a worker thread
    // (whose connection is not the program's) takes the cached models.
    const bool tazele = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (tazele)
        aEArsiv ? (void)m.EArsivParametreleriniYukle() : (void)m.EFaturaParametreleriniYukle();
    // A model that is not loaded counts as an empty template, which makes Hazirla fall back to the
    // built-in one; the logo and signature matter only in that case.
    const QByteArray blob = aEArsiv ? (m.EArsivParametreleri() ? m.EArsivParametreleri()->Xslt : QByteArray())
                                    : (m.EFaturaParametreleri() ? m.EFaturaParametreleri()->Xslt : QByteArray());
    const QByteArray logo = m.EFaturaLogoParametreleri() ? m.EFaturaLogoParametreleri()->Logo : QByteArray();
    const QByteArray imza = m.EArsivImzaParametreleri() ? m.EArsivImzaParametreleri()->Imza : QByteArray();
    return UblSablon::Hazirla(blob, aEArsiv ? UblSablon::TTur::EArsiv : UblSablon::TTur::EFatura, logo, imza);
}

// No check returns early, so one run reports all the gaps. A public receiver without a district
// gets both the institution's message and the general one.
void TarafKontrolleri(TValidateUblDto &r, bool aKamu, const QString &aIban, const QString &aIlce, const QString &aIl,
                      const TEczaneParametreleri &e)
{
    if (aKamu) {
        if (Tools::IsEmpty(aIban))
            r.Hata(QStringLiteral("Kamu kurumlarına gönderilecek efaturalarda \"IBAN bilgisi\" zorunludur. "
                                  "[Tanımlar->Program Ayarları->Genel->IBAN Numarası] bölümünden girebilirsiniz."));
        if (Tools::IsEmpty(aIlce))
            r.Hata(QStringLiteral("Kamu kurumlarına gönderilecek efaturalarda \"Kurum İlçe\" girilmesi zorunludur. "
                                  "Kurum Kartından girebilirsiniz."));
        if (Tools::IsEmpty(aIl))
            r.Hata(QStringLiteral("Kamu kurumlarına gönderilecek efaturalarda \"Kurum İl\" girilmesi zorunludur. "
                                  "Kurum Kartından girebilirsiniz."));
    }
    if (Tools::IsEmpty(aIlce))
        r.Hata(QStringLiteral("\"Alıcı İlçe\" girilmesi zorunludur. Cari Kartından girebilirsiniz."));
    if (Tools::IsEmpty(aIl))
        r.Hata(QStringLiteral("\"Alıcı İl\" girilmesi zorunludur. Cari Kartından girebilirsiniz."));
    if (Tools::IsEmpty(e.Il))
        r.Hata(QStringLiteral("\"Gönderici İl\" girilmesi zorunludur. Eczane tanımlarından girebilirsiniz."));
    if (Tools::IsEmpty(e.Ilce))
        r.Hata(QStringLiteral("\"Gönderici İlçe\" girilmesi zorunludur. Eczane tanımlarından girebilirsiniz."));
    if (Tools::IsEmpty(e.EID))
        r.Hata(QStringLiteral("\"Eczane Sicil Numarası\" girilmesi zorunludur. Eczane tanımlarından girebilirsiniz."));
    if (Tools::IsEmpty(e.EczaneAdi))
        r.Hata(QStringLiteral("\"Eczane Adı\" girilmesi zorunludur Eczane tanımlarından girebilirsiniz."));
}

void EArsivAliciKontrolleri(TValidateUblDto &r, const TUblAliciDto &a)
{
    // A single character counts as missing: "A" is refused and "Al" passes.
    auto eksik = [](const QString &s) { return Tools::IsEmpty(s) || s.size() < 2; };
    if (a.IsPerson) {
        if (eksik(a.FirstName))
            r.Hata(QStringLiteral("e-Arşiv fatura gönderilirken \"Alıcı Adı\" en az 2 karakter olacak şekilde "
                                  "girilmesi zorunludur."));
        if (eksik(a.FamilyName))
            r.Hata(QStringLiteral("e-Arşiv fatura gönderilirken \"Alıcı Soyadı\" en az 2 karakter olacak şekilde "
                                  "girilmesi zorunludur."));
        if (Tools::IsEmpty(a.VknTc))
            r.Hata(QStringLiteral("e-Arşiv fatura gönderilirken \"Alıcı TC Kimlik\" girilmesi zorunludur."));
    } else {
        if (eksik(a.PartyName))
            r.Hata(QStringLiteral("e-Arşiv fatura gönderilirken \"Alıcı Hesap Unvanı\" en az 2 karakter olacak "
                                  "şekilde girilmesi zorunludur."));
        if (Tools::IsEmpty(a.VknTc))
            r.Hata(QStringLiteral("e-Arşiv fatura gönderilirken \"Alıcı Vergi Numarası\" girilmesi zorunludur."));
    }
}

// The record is taken by value, so a UUID made here stays in this copy and the caller's record
// does not change.
void BelgeKontrolleri(TValidateUblDto &r, TUblBelge b)
{
    if (QUuid::fromString(b.Uuid).isNull())
        b.Uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QStringList hatalar = UblYazici::Kontrol(b) + UblKurallari::Hatalar(b, UblYazici::Toplamlar(b));
    for (const QString &m : hatalar)
        r.Hata(m);
    // Xml raises an exception on anything Kontrol reports, so it is reached only with no messages
    // so far. The empty template is enough here, because the schema check concerns the structure
    // and not the display.
    if (hatalar.isEmpty())
        if (const QString sema = UblYazici::SemaHatasi(UblYazici::Xml(b, {})); !sema.isEmpty())
            r.Hata(QStringLiteral("UBL belgesi şemaya uymuyor: ") + sema);
}

} // namespace UblTaraflar
