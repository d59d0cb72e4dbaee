/*
 * Turns each tracking operation into one or more HTTPS posts and the JSON answers into result
 * objects. An operation loads the settings through Ayarlar, checks its arguments with Gerekli,
 * fills a TGovde and hands its bytes on. Notifications go through Hareket, the two list queries
 * through Sayfali and the single-product query straight to Gonder, where all three paths meet and
 * where transport, HTTP and "errorCode" failures become exceptions. The free helpers at the top
 * read the text members of an answer and raise on malformed numbers and dates. Nothing is kept
 * between calls but FOrtam, which is set in the constructor and only read afterwards.
 */
#include "tracking/UTSService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "common/JsonTools.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "tracking/TakipHttp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Blank means empty or nothing but white space. This is the test for settings, arguments and
// request members, so a value of two spaces is refused by Gerekli and left out by Varsa.
bool Bos(const QString &aMetin) { return aMetin.trimmed().isEmpty(); }
// Used on answers, where an absent value may also arrive as the text "null". Without the second
// test that word would be parsed as a date, kept as a result id or sent back as a page cursor.
bool BosVeyaNull(const QString &aMetin) { return aMetin.isEmpty() || aMetin == QLatin1String("null"); }

QString KimlikTuru(TUtsKimlikBilgisiAciklamaTuru aTur)
{
    // The enumerator's value is the index, so this order must follow TUtsKimlikBilgisiAciklamaTuru
    // exactly. A new enumerator needs its text at the same position; there is no range check.
    static const char *const metinler[] = {"TC_KIMLIK_NUMARASI_VAR", "YABANCI_KIMLIK_NUMARASI_VAR",
                                           "PASAPORT_NUMARASI_VAR",  "YUPASS_NUMARASI_VAR",
                                           "YENI_DOGAN",             "KIMLIGI_BELIRSIZ",
                                           "DIGER"};
    return QString::fromLatin1(metinler[aTur]);
}

// Raises aMesaj as a plain exception when the condition is false. Operations call it before
// anything is posted, so a failed check means that no request went out.
void Gerekli(bool aKosul, const QString &aMesaj)
{
    if (!aKosul)
        throw Exception(aMesaj);
}

QString Metin(const QJsonObject &o, const char *aAd) { return Tools::JsonMemberText(o, QString::fromLatin1(aAd)); }

// Goes through the member's text, so "12" is read as 12. Empty text counts as 0, whereas text such
// as "12.5" or "abc" raises and names the member instead of passing as 0.
int Tamsayi(const QJsonObject &o, const char *aAd)
{
    const QString m = Metin(o, aAd);
    if (m.isEmpty())
        return 0;
    bool ok = false;
    const int n = m.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("ÜTS cevabındaki \"%1\" bir tam sayı değil: %2").arg(QLatin1String(aAd), m));
    return n;
}

// A count of units in an answer: whole, not below zero, within the
// quantity bound of everything that comes from outside.
int Adet(const QJsonObject &o, const char *aAd)
{
    // An empty count comes through here as 0 and passes. A negative one is refused before the
    // upper bound is looked at, so the user gets a message of its own for it.
    const int n = Tamsayi(o, aAd);
    if (n < 0)
        throw Exception(QStringLiteral("ÜTS cevabındaki \"%1\" eksi olamaz: %2").arg(QLatin1String(aAd)).arg(n));
    Tools::DisMiktar(n, QStringLiteral("\"%1\"").arg(QLatin1String(aAd)), QStringLiteral("ÜTS cevabı"));
    return n;
}

QDate Tarih(const QJsonObject &o, const char *aAd)
{
    // An empty or "null" member gives an invalid QDate and no error, so readers must test isValid.
    // Text that is present but no date raises.
    const QString m = Metin(o, aAd);
    if (BosVeyaNull(m))
        return {};
    // Ten characters are exactly "yyyy-MM-dd", so a time that follows the date is cut off and does
    // not make the parse fail.
    const QDate d = QDate::fromString(m.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw Exception(QStringLiteral("ÜTS cevabındaki \"%1\" bir tarih değil: %2").arg(QLatin1String(aAd), m));
    return d;
}

QDateTime Zaman(const QJsonObject &o, const char *aAd)
{
    const QString m = Metin(o, aAd);
    if (BosVeyaNull(m))
        return {};
    // Nineteen characters end at the seconds, so "yyyy-MM-dd hh:mm:ss.zzz" loses its fraction and
    // still parses. A "T" between date and time does not match the blank in the pattern and
    // raises.
    const QDateTime z = QDateTime::fromString(m.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!z.isValid())
        throw Exception(QStringLiteral("ÜTS cevabındaki \"%1\" bir zaman değil: %2").arg(QLatin1String(aAd), m));
    return z;
}

// Appends to aListe and never clears it, so Sayfali can collect the messages of several pages in
// one list. A value that is not an array yields no entries, as toArray is then empty.
void Mesajlar(const QJsonValue &aDeger, std::vector<std::unique_ptr<TMSJ>> &aListe)
{
    for (const QJsonValue &v : aDeger.toArray()) {
        const QJsonObject m = v.toObject();
        QStringList parametreler;
        // A parameter that is not a string is wrapped in an array to be serialised, and the
        // brackets are then cut off: 5 becomes "[5]" and then "5". Text, numbers and nested values
        // thus all end up as strings.
        for (const QJsonValue &p : m.value(QLatin1String("MPA")).toArray())
            parametreler << (p.isString() ? p.toString() : QString::fromUtf8(QJsonDocument(QJsonArray{p}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
        aListe.push_back(std::make_unique<TMSJ>(Metin(m, "MET"), Metin(m, "KOD"), TUTSService::MesajTipi(Metin(m, "TIP")),
                                                parametreler));
    }
}

} // namespace

// The flat body: every value a string; "if set" members left out when missing.
class TUTSService::TGovde {
public:
    // Adds the member even when the value is empty; Varsa is the variant that leaves blanks out.
    // The members return the body itself so that calls can be chained.
    TGovde &Her(const char *aAd, const QString &aDeger)
    {
        FJson.Add(QString::fromLatin1(aAd), aDeger);
        return *this;
    }
    TGovde &Varsa(const char *aAd, const QString &aDeger) { return Bos(aDeger) ? *this : Her(aAd, aDeger); }
    // With aHer the count is sent whatever it is, so 0 goes out as "0". Without it a count of 0 or
    // less leaves "ADT" out, and 3 goes out as "3" either way.
    TGovde &Adet(int aAdet, bool aHer) { return aHer || aAdet > 0 ? Her("ADT", QString::number(aAdet)) : *this; }
    TGovde &Tarih(const char *aAd, const QDate &aTarih)
    {
        // An invalid date leaves the member out silently, so an operation that must have a date
        // has to check it before calling this.
        return aTarih.isValid() ? Her(aAd, aTarih.toString(QStringLiteral("yyyy-MM-dd"))) : *this;
    }
    // A generated lot serial ("<lot>.<n>") never goes out: the lot and the
    // count stand for it.
    TGovde &Seri(const QString &aSeri, const QString &aLot)
    {
        // With lot "A7" the serial "A7.3" is left out while "A7-3" is sent. The dot matters:
        // without it a real serial that merely begins with the lot's text would be lost.
        return Bos(aSeri) || aSeri.startsWith(aLot + QLatin1Char('.')) ? *this : Her("SNO", aSeri);
    }
    // Writes the person's members: the identity numbers and names that are set, and "TUR" in any
    // case. aKtn decides whether "KTN" may be sent; the call by product number allows it, the one
    // by unique identifier does not.
    TGovde &Tuketici(const TTuketiciBilgiDto &t, bool aKtn)
    {
        Varsa("TKN", t.TcKimlik).Varsa("TUA", t.Adi).Varsa("TUS", t.Soyadi).Varsa("YKN", t.YabanciKimlikNo);
        Varsa("PAN", t.PasaportNo).Her("TUR", KimlikTuru(t.KimlikBilgisiAciklamaTuru));
        if (aKtn)
            Varsa("KTN", t.KisiTanimlayiciNumara);
        // The free description belongs to the kind kbatDiger alone. For that kind "DTA" is sent
        // even when the text is empty.
        if (t.KimlikBilgisiAciklamaTuru == kbatDiger)
            Her("DTA", t.KimlikBilgisiDiger);
        return *this;
    }
    QByteArray Json() const { return FJson.Json(); }

private:
    Tools::TOrderedJson FJson;
};

// Builds the environment for normal running: settings come from the pharmacy parameters, while
// certificates, time limit and page limit keep their defaults. The loader is stored here and not
// run, so constructing the service reads no parameters.
TUtsOrtami TUtsOrtami::Program()
{
    TUtsOrtami o;
    o.AyarlariYukle = [] {
        TUtsAyarlari a;
        // Without parameters the settings stay empty and Ayarlar then raises the missing-token
        // message. The values are copied out, so the pointer is not needed after the loader
        // returns.
        if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle()) {
            a.UTSToken = p->UTSToken;
            a.BaseUrl = p->BaseUrl;
            a.VermeBildirim = p->VermeBildirim;
            a.VermeBildirimEssizKimlik = p->VermeBildirimEssizKimlik;
            a.AlmaBildirim = p->AlmaBildirim;
            a.AlmaBildirimEssizKimlik = p->AlmaBildirimEssizKimlik;
            a.TuketiciyeVermeBildirim = p->TuketiciyeVermeBildirim;
            a.TuketiciyeVermeBildirimEssizKimlik = p->TuketiciyeVermeBildirimEssizKimlik;
            a.TuketicidenIadeAlmaBildirim = p->TuketicidenIadeAlmaBildirim;
            a.TuketicidenIadeAlmaBildirimEssizKimlik = p->TuketicidenIadeAlmaBildirimEssizKimlik;
            a.AlmakIstemiyorum = p->AlmakIstemiyorum;
            a.AlmaBekleyenUrunSorgulama = p->AlmaBekleyenUrunSorgulama;
            a.AskidakiUrunSorgulama = p->AskidakiUrunSorgulama;
            a.TekilUrunSorgulama = p->TekilUrunSorgulama;
        }
        return a;
    };
    return o;
}

TUTSService::TUTSService(TUtsOrtami aOrtam) : FOrtam(std::move(aOrtam)) {}

// The comparison is exact, so "bilgi" in small letters or an empty text falls through to the
// warning.
TUtsMesajTipi TUTSService::MesajTipi(const QString &aTip)
{
    if (aTip == QLatin1String("BILGI"))
        return mtUtsBilgi;
    if (aTip == QLatin1String("HATA"))
        return mtUtsHata;
    return mtUtsUyari;
}

// Runs the loader and returns the settings only with a usable token. Operations call it first, so
// a missing token is reported before any missing argument, and they work on this one copy to the
// end even if the stored settings change meanwhile.
TUtsAyarlari TUTSService::Ayarlar(const char *aTokenYokMesaji)
{
    TUtsAyarlari a = FOrtam.AyarlariYukle();
    // A null aTokenYokMesaji selects the usual message; AlmaBildirByVermeBildirimId passes its own
    // wording.
    Gerekli(!Bos(a.UTSToken), aTokenYokMesaji ? QString::fromUtf8(aTokenYokMesaji) : QStringLiteral("Token boş olamaz!"));
    // It goes into a header: a line break would add headers of its own.
    Gerekli(Takip::TokenGecerli(a.UTSToken), QStringLiteral("ÜTS anahtarı (token) geçersiz karakter içeriyor."));
    return a;
}

// Posts one body and returns the answer's top-level object, or raises. The messages inside the
// answer are not judged here: an answer that carries an error message still returns normally.
QJsonObject TUTSService::Gonder(const TUtsAyarlari &a, const QString &aKaynak, const QByteArray &aGovde)
{
    Gerekli(!Bos(a.BaseUrl), QStringLiteral("ÜTS servis adresi tanımlı değil."));
    Takip::TIstek istek;
    istek.Taban = a.BaseUrl;
    istek.Kaynak = aKaynak;
    istek.Basliklar = {{"Accept", "application/json"},
                       {"Accept-Charset", "UTF-8"},
                       {"utsToken", a.UTSToken.toLatin1()},
                       {"Content-Type", "application/json;charset=UTF-8"}};
    istek.Govde = aGovde;
    istek.GuvenilenSertifikalar = FOrtam.GuvenilenSertifikalar;
    istek.ZamanAsimiMs = FOrtam.ZamanAsimiMs;
    // A transport failure comes back in Hata and not as an exception of its own, so it must be
    // tested before the body and the status are used.
    const Takip::TCevap c = Takip::Post(istek, QStringLiteral("ÜTS"));
    if (!c.Hata.isEmpty())
        throw Exception(c.Hata);
    const QJsonDocument doc = Tools::JsonOku(c.Http.Body, QStringLiteral("ÜTS cevabı"));
    // Tested before the HTTP status on purpose of content: when a refusal with status 400 also
    // carries "errorCode", the user sees the service's own text and not just the number.
    if (doc.isObject() && doc.object().contains(QLatin1String("errorCode")))
        throw Exception(Metin(doc.object(), "errorCode"));
    if (c.Http.Status < 200 || c.Http.Status > 299)
        throw Exception(QStringLiteral("ÜTS servisi isteği kabul etmedi (HTTP %1).").arg(c.Http.Status));
    // Valid JSON can also be an array, which the callers could not read. This stands after the
    // status test, so a refused request with such a body is still reported by its status.
    if (!doc.isObject())
        throw Exception(QStringLiteral("ÜTS servisinden dönen cevap okunamadı."));
    return doc.object();
}

// Runs a notification and reads the answer shared by the giving, taking, return and cancel
// operations. A return without exception does not mean acceptance: the caller has to look at
// MSJList and SNC.
IUTSService::TResult TUTSService::Hareket(const TUtsAyarlari &a, const QString &aKaynak, const QByteArray &aGovde)
{
    const QJsonObject o = Gonder(a, aKaynak, aGovde);
    auto r = std::make_unique<THareketBildirimResultDto>();
    const QString snc = Metin(o, "SNC");
    // SNC is assigned only when the answer has a real value, so the text "null" never looks like
    // an identifier.
    if (!BosVeyaNull(snc))
        r->SNC = snc;
    Mesajlar(o.value(QLatin1String("MSJ")), r->MSJList);
    // A missing "VBB" leaves the list empty. One entry with a bad count or date raises, and the
    // whole result is then lost although the service has already answered the notification.
    for (const QJsonValue &v : o.value(QLatin1String("VBB")).toArray()) {
        const QJsonObject b = v.toObject();
        r->VBBList.push_back(std::make_unique<TVBB>(Metin(b, "VBI"), Adet(b, "ADT"), Metin(b, "GKK"), ::Tarih(b, "TRH"),
                                                    Metin(b, "BNO")));
    }
    return r;
}

IUTSService::TResult TUTSService::VermeBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aBelgeNumarasi,
                                                          const QString &aKurumNumarasi, const QString &aLotNumarasi,
                                                          const QString &aSeriNumarasi, int aAdet,
                                                          const QString &aBedelsizNumune, const QDate &aGercekIslemTarihi)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(aUrunNumarasi), QStringLiteral("Ürün Numarası boş olamaz!"));
    Gerekli(!Bos(aBelgeNumarasi), QStringLiteral("Belge Numarası boş olamaz!"));
    Gerekli(!Bos(aKurumNumarasi), QStringLiteral("Uts Kurum Kodu boş olamaz!"));
    TGovde g;
    // Lot, serial, free-sample mark, count and date are optional and left out when unset. When
    // Seri drops a generated serial, "LNO" and "ADT" are what still describe the goods, so the
    // caller's count matters there.
    g.Her("UNO", aUrunNumarasi).Her("BNO", aBelgeNumarasi).Her("KUN", aKurumNumarasi).Varsa("LNO", aLotNumarasi);
    g.Seri(aSeriNumarasi, aLotNumarasi).Varsa("BEN", aBedelsizNumune).Adet(aAdet, false).Tarih("GIT", aGercekIslemTarihi);
    return Hareket(a, a.VermeBildirim, g.Json());
}

IUTSService::TResult TUTSService::VermeBildirByEssizKimlik(const QString &aEssizKimlik, const QString &aKurumNo,
                                                         const QString &aBelgeNumarasi, int aAdet)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(aEssizKimlik), QStringLiteral("Eşşiz Kimlik boş olamaz!"));
    Gerekli(!Bos(aBelgeNumarasi), QStringLiteral("Belge Numarası boş olamaz!"));
    Gerekli(!Bos(aKurumNo), QStringLiteral("Uts Kurum Kodu boş olamaz!"));
    TGovde g;
    // The unique identifier replaces product, lot and serial, so none of those are sent. Receiver
    // and document number stay required as in the call by product number.
    g.Her("UDI", aEssizKimlik).Her("KUN", aKurumNo).Her("BNO", aBelgeNumarasi).Adet(aAdet, false);
    return Hareket(a, a.VermeBildirimEssizKimlik, g.Json());
}

IUTSService::TResult TUTSService::AlmaBildirByUrunNumarasi(const QString &aUrunNumarasi, const QString &aLotNumarasi,
                                                         const QString &aSeriNumarasi, int aAdet,
                                                         const QString &aGonderenKurumKodu)
{
    const TUtsAyarlari a = Ayarlar();
    TGovde g;
    // Unlike the giving calls, taking sends "ADT" in every case, so a count of 0 goes out as "0".
    // The sender's code is added only if it is set.
    g.Her("UNO", aUrunNumarasi).Varsa("LNO", aLotNumarasi).Seri(aSeriNumarasi, aLotNumarasi).Adet(aAdet, true);
    g.Varsa("GKK", aGonderenKurumKodu);
    return Hareket(a, a.AlmaBildirim, g.Json());
}

IUTSService::TResult TUTSService::AlmaBildirByEssizKimlik(const QString &aEssizKimlik, int aAdet,
                                                        const QString &aGonderenKurumKodu)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(aEssizKimlik), QStringLiteral("Eşsiz Kimlik boş olamaz!"));
    TGovde g;
    g.Her("UDI", aEssizKimlik).Adet(aAdet, true).Varsa("GKK", aGonderenKurumKodu);
    return Hareket(a, a.AlmaBildirimEssizKimlik, g.Json());
}

IUTSService::TResult TUTSService::AlmaBildirByVermeBildirimId(const QString &aVermeBildirimId, int aAdet,
                                                            const QString &aGonderenKurumKodu)
{
    const TUtsAyarlari a = Ayarlar("UTS Token Boş Olamaz");
    Gerekli(!Bos(a.AlmaBildirim), QStringLiteral("AlmaBildirim Adresi boş olamaz!"));
    TGovde g;
    // Posts to the same address as AlmaBildirByUrunNumarasi; the member "VBI" in place of "UNO"
    // shows which notification is meant. Changing the AlmaBildirim setting therefore affects both.
    g.Her("VBI", aVermeBildirimId).Adet(aAdet, true).Varsa("GKK", aGonderenKurumKodu);
    return Hareket(a, a.AlmaBildirim, g.Json());
}

IUTSService::TResult TUTSService::AlmakIstemiyorum(const QString &aVermeBildirimId)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.AlmakIstemiyorum), QStringLiteral("Almak İstemiyorum Adresi boş olamaz!"));
    Gerekli(!Bos(aVermeBildirimId), QStringLiteral("Verme Bildirim Id boş olamaz!"));
    // The body holds the notification id alone, so this call has no way to name a part of the
    // quantity.
    return Hareket(a, a.AlmakIstemiyorum, TGovde().Her("BID", aVermeBildirimId).Json());
}

IUTSService::TResult TUTSService::TuketiciyeVermeBildirByUrunNumarasi(const QString &aUrunNumarasi, const QDate &aIslemTarihi,
                                                                    const QString &aLotNumarasi, const QString &aSeriNumarasi,
                                                                    int aAdet, const QString &aBedelsizNumune,
                                                                    const TTuketiciBilgiDto &aTuketiciBilgiDto)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(aUrunNumarasi), QStringLiteral("Ürün Numarası boş olamaz!"));
    // The date is required here, while VermeBildirByUrunNumarasi accepts none. Without this check
    // TGovde::Tarih would quietly leave "GIT" out.
    Gerekli(aIslemTarihi.isValid(), QStringLiteral("İşlem Tarihi Girilmelidir."));
    TGovde g;
    g.Her("UNO", aUrunNumarasi).Tarih("GIT", aIslemTarihi).Varsa("LNO", aLotNumarasi).Seri(aSeriNumarasi, aLotNumarasi);
    g.Adet(aAdet, false).Varsa("BEN", aBedelsizNumune).Tuketici(aTuketiciBilgiDto, true);
    return Hareket(a, a.TuketiciyeVermeBildirim, g.Json());
}

IUTSService::TResult TUTSService::TuketiciyeVermeBildirByEssizKimlik(const QString &aEssizKimlik, const QDate &aIslemTarihi,
                                                                   int aAdet, const QString &aBedelsizNumune,
                                                                   const TTuketiciBilgiDto &aTuketiciBilgiDto)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(aEssizKimlik), QStringLiteral("Eşsiz Kimlik boş olamaz!"));
    Gerekli(aIslemTarihi.isValid(), QStringLiteral("İşlem Tarihi Girilmelidir."));
    TGovde g;
    g.Her("UDI", aEssizKimlik).Tarih("GIT", aIslemTarihi).Adet(aAdet, false).Varsa("BEN", aBedelsizNumune);
    // The false keeps "KTN" out even when the person has that value.
    g.Tuketici(aTuketiciBilgiDto, false);
    return Hareket(a, a.TuketiciyeVermeBildirimEssizKimlik, g.Json());
}

IUTSService::TResult TUTSService::TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &aUrunNumarasi,
                                                                        const QString &aLotNumarasi, int aAdet)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.TuketicidenIadeAlmaBildirim), QStringLiteral("İade Alma Bildirim Adresi boş olamaz!"));
    // The lot is added with Her, so "LNO" is in the body even when it is empty, unlike in the
    // giving and taking calls.
    return Hareket(a, a.TuketicidenIadeAlmaBildirim,
                   TGovde().Her("UNO", aUrunNumarasi).Adet(aAdet, true).Her("LNO", aLotNumarasi).Json());
}

IUTSService::TResult TUTSService::TuketicidenIadeAlmaBildirByEssizKimlik(const QString &aEssizKimlik, int aAdet)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.TuketicidenIadeAlmaBildirimEssizKimlik), QStringLiteral("İade Alma Bildirim Adresi boş olamaz!"));
    Gerekli(!Bos(aEssizKimlik), QStringLiteral("Eşsiz Kimlik boş olamaz!"));
    // This return has an address of its own, whereas the ones by product number and by
    // notification id share TuketicidenIadeAlmaBildirim.
    return Hareket(a, a.TuketicidenIadeAlmaBildirimEssizKimlik, TGovde().Her("UDI", aEssizKimlik).Adet(aAdet, true).Json());
}

IUTSService::TResult TUTSService::TuketicidenIadeAlmaBildirByBildirimId(const QString &aVermeBildirimId, int aAdet)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.TuketicidenIadeAlmaBildirim), QStringLiteral("İade Alma Bildirim Adresi boş olamaz!"));
    Gerekli(!Bos(aVermeBildirimId), QStringLiteral("Bildirim ID boş olamaz!"));
    // The id goes out as "TID" here; the taking call names it "VBI" and the refusing and
    // cancelling calls "BID". The names are not interchangeable between bodies.
    return Hareket(a, a.TuketicidenIadeAlmaBildirim, TGovde().Her("TID", aVermeBildirimId).Adet(aAdet, true).Json());
}

IUTSService::TResult TUTSService::IptalBildirByUrl(const QString &aBildirimId, const QString &aUrl)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(aUrl), QStringLiteral("İptal Bildirim URL Adresi boş olamaz!"));
    Gerekli(!Bos(aBildirimId), QStringLiteral("Bildirim ID boş olamaz!"));
    // The address comes from the caller, since the settings hold none for cancelling. It is still
    // used as the resource next to BaseUrl and goes out with the same token.
    return Hareket(a, aUrl, TGovde().Her("BID", aBildirimId).Json());
}

// Fetches a list page by page into one R, which needs a MSJList; aSatir puts each row into it. An
// exception on a later page discards the rows read so far, while the two stops below return them
// with a warning.
template <class R>
std::unique_ptr<R> TUTSService::Sayfali(const TUtsAyarlari &a, const QString &aKaynak,
                                        const std::function<void(TGovde &)> &aGovde,
                                        const std::function<void(R &, const QJsonObject &)> &aSatir)
{
    auto r = std::make_unique<R>();
    QString imlec;
    QSet<QString> gorulen;
    // With cursors "a", "b" and then an empty one, three requests are made: the first without
    // "OFF", then with "a" and "b". The limit is tested before a request, so a limit of 1000
    // allows 1000 posts, and a list that ends exactly there gets no warning.
    for (int sayfa = 0;; ++sayfa) {
        // A service that hands out a cursor again, or never ends, must not
        // keep the pharmacist waiting for ever.
        if (sayfa >= FOrtam.SayfaSiniri) {
            r->MSJList.push_back(std::make_unique<TMSJ>(
                QStringLiteral("Sorgu %1 sayfada durduruldu; liste eksik olabilir.").arg(sayfa), QString(), mtUtsUyari,
                QStringList()));
            break;
        }
        TGovde g;
        // The body is built anew for each page, so aGovde is called repeatedly and must write the
        // same filters every time. Reusing one body would add "OFF" to it again and again.
        aGovde(g);
        g.Varsa("OFF", imlec);
        // In these answers "SNC" is an object with the rows, messages and cursor. If it is
        // missing, the object is empty, no row is added and the loop ends after this page.
        const QJsonObject snc = Gonder(a, aKaynak, g.Json()).value(QLatin1String("SNC")).toObject();
        for (const QJsonValue &v : snc.value(QLatin1String("LST")).toArray())
            aSatir(*r, v.toObject());
        if (snc.contains(QLatin1String("MSJ")) && !snc.value(QLatin1String("MSJ")).isNull())
            Mesajlar(snc.value(QLatin1String("MSJ")), r->MSJList);
        imlec = Metin(snc, "OFF");
        if (BosVeyaNull(imlec))
            break;
        // The rows of the current page are already stored when the cursor is found repeated; what
        // is avoided is asking for the same page again. All earlier cursors are remembered, so a
        // longer circle such as a, b, a is caught too.
        if (gorulen.contains(imlec)) {
            r->MSJList.push_back(std::make_unique<TMSJ>(
                QStringLiteral("ÜTS aynı sayfayı yeniden verdi; sorgu durduruldu."), QString(), mtUtsUyari, QStringList()));
            break;
        }
        gorulen.insert(imlec);
    }
    return r;
}

std::unique_ptr<TAlimBekleyenRaporDto> TUTSService::AlmaBekleyenUrunler(const QString &aGonderenKurumKodu, int aAdet)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.AlmaBekleyenUrunSorgulama), QStringLiteral("Alma Bekleyen Ürün Sorgulama Adresi boş olamaz!"));
    // The lambda may capture the arguments by reference because Sayfali calls it only before it
    // returns. A count of 0 or less means that no "ADT" filter is sent.
    return Sayfali<TAlimBekleyenRaporDto>(
        a, a.AlmaBekleyenUrunSorgulama, [&](TGovde &g) { g.Varsa("GKK", aGonderenKurumKodu).Adet(aAdet, false); },
        [](TAlimBekleyenRaporDto &r, const QJsonObject &o) {
            auto s = std::make_unique<TAlimBekleyenDto>();
            s->UrunNumarasi = Metin(o, "UNO");
            s->LotNumarasi = Metin(o, "LNO");
            s->SeriNumarasi = Metin(o, "SNO");
            // A bad count or time in a single row raises and ends the whole query, so a faulty row
            // is not skipped silently.
            s->Adet = Adet(o, "ADT");
            s->GonderenKurumKodu = Metin(o, "GKK");
            s->GonderenKurumUnvan = Metin(o, "GKU");
            s->BelgeNumarasi = Metin(o, "BNO");
            s->BildirimZamani = Zaman(o, "BZA");
            s->BildirimTipi = Metin(o, "BTI");
            r.UrunList.push_back(std::move(s));
        });
}

std::unique_ptr<TAskidakiUrunlerRaporDto> TUTSService::AskidakiUrunler(const QString &aGonderenKurumKodu,
                                                                       const QString &aUrunNumarasi,
                                                                       const QString &aLotNumarasi,
                                                                       const QString &aSeriNumarasi, int aAdet)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.AskidakiUrunSorgulama), QStringLiteral("Askıdaki Ürün Sorgulama Adresi boş olamaz!"));
    return Sayfali<TAskidakiUrunlerRaporDto>(
        a, a.AskidakiUrunSorgulama,
        [&](TGovde &g) {
            // All filters are optional; with none set, the first request has an empty body object.
            // A generated serial is dropped here too, which leaves the lot as the filter.
            g.Varsa("GKK", aGonderenKurumKodu).Varsa("UNO", aUrunNumarasi).Varsa("LNO", aLotNumarasi);
            g.Seri(aSeriNumarasi, aLotNumarasi).Adet(aAdet, false);
        },
        [](TAskidakiUrunlerRaporDto &r, const QJsonObject &o) {
            auto s = std::make_unique<TAskidakiUrunlerDto>();
            s->UrunNumarasi = Metin(o, "UNO");
            s->LotNumarasi = Metin(o, "LNO");
            s->SeriNumarasi = Metin(o, "SNO");
            s->Adet = Adet(o, "ADT");
            // The rows are read by other names than in AlmaBekleyenUrunler: the institution's code
            // comes from "KUN" and its title from "AKU".
            s->GonderenKurumKodu = Metin(o, "KUN");
            s->AlanKurumUnvan = Metin(o, "AKU");
            s->BelgeNumarasi = Metin(o, "BNO");
            s->BildirimZamani = Zaman(o, "BZA");
            s->BildirimTipi = Metin(o, "BTI");
            r.UrunList.push_back(std::move(s));
        });
}

std::unique_ptr<TTekilUrunResultDto> TUTSService::TekilUrunSorgula(const QString &aUrunNumarasi,
                                                                   const QString &aLotNumarasi,
                                                                   const QString &aSeriNumarasi)
{
    const TUtsAyarlari a = Ayarlar();
    Gerekli(!Bos(a.TekilUrunSorgulama), QStringLiteral("Tekil Ürün Sorgulama Adresi boş olamaz!"));
    Gerekli(!Bos(aUrunNumarasi), QStringLiteral("Ürün Numarası boş olamaz!"));
    TGovde g;
    g.Her("UNO", aUrunNumarasi).Varsa("LNO", aLotNumarasi).Seri(aSeriNumarasi, aLotNumarasi);
    // This answer is not paged and its "SNC" is an array of products, so neither Sayfali nor
    // Hareket fits. Its messages stand at the top level and not inside "SNC".
    const QJsonObject o = Gonder(a, a.TekilUrunSorgulama, g.Json());
    auto r = std::make_unique<TTekilUrunResultDto>();
    for (const QJsonValue &v : o.value(QLatin1String("SNC")).toArray()) {
        const QJsonObject u = v.toObject();
        auto s = std::make_unique<TStokTekilUrunDto>();
        s->UrunNumarasi = Metin(u, "UNO");
        s->LotNumarasi = Metin(u, "LNO");
        s->SeriNumarasi = Metin(u, "SNO");
        s->Adet = Adet(u, "ADT");
        s->Marka = Metin(u, "MME");
        // A product without these dates gets invalid ones, not an error, so callers must test them
        // before use.
        s->UretimTarihi = ::Tarih(u, "URT");
        s->SonKullanmaTarihi = ::Tarih(u, "SKT");
        r->UrunList.push_back(std::move(s));
    }
    if (o.contains(QLatin1String("MSJ")) && !o.value(QLatin1String("MSJ")).isNull())
        Mesajlar(o.value(QLatin1String("MSJ")), r->MSJList);
    return r;
}
