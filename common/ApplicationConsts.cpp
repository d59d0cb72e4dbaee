/*
 * Holds the display texts and code values that belong to the application's enums, and the paths of
 * its working folders. Most of it is one caption list per enum, built on the first call and then
 * shared by reference, with the position in the list serving as the enum's number. A few enums
 * have a second list of codes in the same order, read through a bounds-checked lookup. Seven
 * caption lists are also copied into a registry that finds a caption by type name and number. The
 * folder paths stay empty until InitApplicationPaths has run, so it must come before their first
 * use.
 */
#include "common/ApplicationConsts.h"

#include "common/BStringList.h"
#include "common/ToolsSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaEnum>

namespace ApplicationConsts {

bool LorealUrunListesiYuklu = false;

// ---------------------------------------------------------------------------
// Caption tables
// ---------------------------------------------------------------------------

template <> const QStringList &EnumCaptions<TStokFisTipi>()
{
    // A function-local static is filled on the first call and lives until the program ends, so the
    // returned reference can be kept. The other tables here work the same way.
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alış Faturası"),
        QStringLiteral("Perakende Satış"),
        QStringLiteral("Reçeteli Satış"),
        QStringLiteral("Satış İade Faturası"),
        QStringLiteral("Alış İade Faturası"),
        QStringLiteral("Stok Girişi"),
        QStringLiteral("Takas"),
        QStringLiteral("Zayiat/Miadı Dolan Stok Çıkışı"),
        QStringLiteral("Borç İlaç"),
        QStringLiteral("Stok Sayım"),
        QStringLiteral("Hızlı Stok Girişi"),
        QStringLiteral("Devir Giriş"),
    };
    return captions;
}

// Position 0 stands for no restriction, 1 for stock coming in and 2 for stock going out. Many of
// the tables below open with the same "Hepsi" entry, but not all of them, so a caller can't skip
// position 0 blindly.
template <> const QStringList &EnumCaptions<TStokHareketTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Giriş"),
        QStringLiteral("Çıkış"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TStokTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("İlaç"),
        QStringLiteral("İlaç Dışı"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TSeriMiadDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Stokta"),
        QStringLiteral("Çıkmış"),
    };
    return captions;
}

// There is no "Hepsi" here: position 0 is a real state, in which no printing is needed. The failed
// state (2) stands before the printed one (3), so a comparison such as "at least 2" does not mean
// printed.
template <> const QStringList &EnumCaptions<TOkcState>()
{
    static const QStringList captions{
        QStringLiteral("Yazdırma Gerekmiyor"),
        QStringLiteral("Beklemede"),
        QStringLiteral("Yazdırma Hatası"),
        QStringLiteral("Yazdırıldı"),
        QStringLiteral("Durduruldu"),
    };
    return captions;
}

// Two real values and no "Hepsi": 0 is tax included and 1 is tax excluded, so a value left at zero
// reads as included.
template <> const QStringList &EnumCaptions<TKdvDurumu>()
{
    static const QStringList captions{
        QStringLiteral("Dahil"),
        QStringLiteral("Hariç"),
    };
    return captions;
}

// The third price is the one whose caption says that tax is included; the other two say nothing
// about it.
template <> const QStringList &EnumCaptions<TTakasFiyatTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Perakende Fiyatı"),
        QStringLiteral("Kurum Fiyatı"),
        QStringLiteral("Depocu Fiyatı (kdv dahil)"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TPeriyot>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Günde"),
        QStringLiteral("Haftada"),
        QStringLiteral("Ayda"),
        QStringLiteral("Yılda"),
    };
    return captions;
}

// Positions 1 to 3 are printf-style templates, not finished texts. The first two take the product
// name, the stock and the limit, in that order; the third takes the name and the stock alone.
// QString::arg fills markers such as %1 and would leave %s and %d standing. A translation must
// keep the number, order and type of the markers.
template <> const QStringList &EnumCaptions<TStokSeviyeUyariTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("[%s] adlı ürünün mevcudu [%d], belirlenen maksimum değerinin [%d] üstüne çıktı!"),
        QStringLiteral("[%s] adlı ürünün mevcudu [%d], belirlenen minimum değerinin [%d] altına düştü!"),
        QStringLiteral("[%s] adlı ürün, stoğunuzda kalmadı [%d]!"),
    };
    return captions;
}

// Position 0 switches the preparation off, and 1 to 6 are the ways to do it. The last two differ
// in scope: 5 fills products up to their maximum, while 6 does so just for those below their
// minimum.
template <> const QStringList &EnumCaptions<TOtomatikSiparisHazirlamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Yok"),
        QStringLiteral("Hareket görmüş olup stokta olmayan ürünler"),
        QStringLiteral("Stok adedini ortalama satışa tamamla"),
        QStringLiteral("Hareket görmüş olup minimumun altına düşenler"),
        QStringLiteral("Ürünleri minimum değere tamamla"),
        QStringLiteral("Ürünleri maksimum değere tamamla"),
        QStringLiteral("Sadece minimum altındakileri maksimuma tamamla"),
    };
    return captions;
}

// The number in the caption is one behind the position, because "Hepsi" takes 0: position 1 shows
// "Okuma Tipi 0" and position 2 shows "Okuma Tipi 1". Don't read the type number back from the
// text as an index.
template <> const QStringList &EnumCaptions<TBarkodOkumaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Okuma Tipi 0 (Varsayılan)"),
        QStringLiteral("Okuma Tipi 1"),
    };
    return captions;
}

// 1 works from below (from the inside) and 2 from above (from the outside).
template <> const QStringList &EnumCaptions<TIrsKarHesTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Aşağıdan (İçten)"),
        QStringLiteral("Yukarıdan (Dıştan)"),
    };
    return captions;
}

// From position 3 on, collections are odd and payments even: 3 and 4 cash, 5 and 6 cheque, 7 and 8
// promissory note, 9 and 10 credit card. A card cancellation stands two places after the movement
// it cancels, so 9 goes with 11 and 10 with 12.
template <> const QStringList &EnumCaptions<TCKBTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Borç Dekontu (Veresiye Vermek)"),
        QStringLiteral("Alacak Dekontu (Veresiye Almak)"),
        QStringLiteral("Nakit Tahsilat (Kasadan)"),
        QStringLiteral("Nakit Ödeme (Kasadan)"),
        QStringLiteral("Çekle Tahsilat"),
        QStringLiteral("Çekle Ödeme"),
        QStringLiteral("SenetleTahsilat"),
        QStringLiteral("Senetle Ödeme"),
        QStringLiteral("Kredi Kartıyla Tahsilat"),
        QStringLiteral("Kredi Kartıyla Ödeme"),
        QStringLiteral("Kredi Kartıyla Tahsilat İptali"),
        QStringLiteral("Kredi Kartıyla Ödeme İptali"),
    };
    return captions;
}

// Debit is 1 and credit is 2, the same order as the two slips at positions 1 and 2 of the TCKBTipi
// list.
template <> const QStringList &EnumCaptions<TCKBHareketTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Borç"),
        QStringLiteral("Alacak"),
    };
    return captions;
}

// These four account kinds appear again in the TCariSecimGrubu list, three places later.
template <> const QStringList &EnumCaptions<TCariHesapTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Depolar"),
        QStringLiteral("Eczaneler"),
        QStringLiteral("Genel Giderler"),
        QStringLiteral("Diğerleri"),
    };
    return captions;
}

// Patient, doctor and institution come first, so the account kinds stand three places further than
// in the TCariHesapTipi list: wholesalers are 4 here and 1 there. A number from one enum can't be
// used in the other without that shift.
template <> const QStringList &EnumCaptions<TCariSecimGrubu>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Hasta"),
        QStringLiteral("Doktor"),
        QStringLiteral("Kurum"),
        QStringLiteral("Depolar"),
        QStringLiteral("Eczaneler"),
        QStringLiteral("Genel Giderler"),
        QStringLiteral("Diger"),
    };
    return captions;
}

// Green is 3 here and red is 4. Other prescription lists in this namespace put the colours at
// other numbers, so convert between them case by case and never by a cast. This list is registered
// in GlobalEnumList.
template <> const QStringList &EnumCaptions<TReceteTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Satışı Serbest"),
        QStringLiteral("Reçete İle Satışı Zorunlu"),
        QStringLiteral("Yeşil Reçete Kapsamında"),
        QStringLiteral("Kırmızı Reçete Kapsamında"),
        QStringLiteral("Mor Reçete Kapsamında"),
        QStringLiteral("Turuncu Reçete Kapsamında"),
    };
    return captions;
}

// Registered in GlobalEnumList with the keys 0 to 4. Positions 3 and 4 say who bears the cost, the
// institution or the patient, while 1 and 2 say what kind of item it is.
template <> const QStringList &EnumCaptions<TReceteHesapTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("İlaç"),
        QStringLiteral("Özel Katılım Paylı"),
        QStringLiteral("Bedelini Kurum Ödeyecek"),
        QStringLiteral("Bedelini Hasta Ödeyecek"),
    };
    return captions;
}

// Red comes before green here (1 and 2), the reverse of TReceteTipi and TReceteTuru. The last two
// entries are no colours but further grounds for a warning, and 0 means that there is none.
template <> const QStringList &EnumCaptions<TRenkliReceteUyariTip>()
{
    static const QStringList captions{
        QStringLiteral("Hiçbiri"),
        QStringLiteral("Kırmızı"),
        QStringLiteral("Yeşil"),
        QStringLiteral("Mor"),
        QStringLiteral("Turuncu"),
        QStringLiteral("Kontrole Tabi"),
        QStringLiteral("Antibiyotik"),
    };
    return captions;
}

// White takes position 1, so green is 2 and red is 3, one less than in TReceteTipi. Registered in
// GlobalEnumList.
template <> const QStringList &EnumCaptions<TReceteTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Beyaz"),
        QStringLiteral("Yeşil"),
        QStringLiteral("Kırmızı"),
        QStringLiteral("Mor"),
        QStringLiteral("Turuncu"),
        QStringLiteral("Özel"),
    };
    return captions;
}

// Registered in GlobalEnumList, where key 1 is a normal prescription and key 2 an inpatient one.
template <> const QStringList &EnumCaptions<TReceteAltTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Normal"),
        QStringLiteral("Yatan"),
    };
    return captions;
}

// Runs in step with ReceteKapsamTuruKodlari: both have 20 entries, and position i of one belongs
// to position i of the other. An entry added, removed or moved here needs the same change there,
// or the coverage kinds after it get a neighbour's code. The list is also registered in
// GlobalEnumList.
template <> const QStringList &EnumCaptions<TReceteKapsamTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("4A Sigortalı (S.S.K.)"),
        QStringLiteral("4B Sigortalı (Bağ-Kur)"),
        QStringLiteral("4C Sigortalı (Emekli Sandığı)"),
        QStringLiteral("Yeşil Kart"),
        QStringLiteral("2022 65 Yaş"),
        QStringLiteral("Sosyal Güvenlik Kurumu"),
        QStringLiteral("Vatansız"),
        QStringLiteral("Şeref Aylığı Alanlar (1005)"),
        QStringLiteral("SHÇEK"),
        QStringLiteral("Yabancı ülke vatandaşları"),
        QStringLiteral("İşsizlik ödeneği alanlar (4447)"),
        QStringLiteral("60/g sigortalılar"),
        QStringLiteral("18 Yaş Altı"),
        QStringLiteral("Üniversite Yabancı Uyruklu"),
        QStringLiteral("Stajyer Avukat"),
        QStringLiteral("Kapsam Dışı"),
        QStringLiteral("AiHM"),
        QStringLiteral("60/f12, f13, f14 kapsamında sigortalı olanlar"),
        QStringLiteral("Geçici Koruma Kanunu Kapsamında Olan Yabancılar"),
    };
    return captions;
}

// Registered in GlobalEnumList. "Diğer" is 3 here but 5 in the TRecRaporHastaTipi list, which has
// two more kinds before it.
template <> const QStringList &EnumCaptions<TRecHastaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Çalışan"),
        QStringLiteral("Emekli"),
        QStringLiteral("Diğer"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TYakinlik>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Kendisi"),
        QStringLiteral("Yakını"),
        QStringLiteral("Diğer"),
    };
    return captions;
}

// Position 2 ("Normal") is a mode of its own beside 1 ("Yuvarlama"); 3 goes to the smaller value
// and 4 to the larger.
template <> const QStringList &EnumCaptions<TYuvarlamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Yuvarlama"),
        QStringLiteral("Normal"),
        QStringLiteral("Küçüğe"),
        QStringLiteral("Büyüğe"),
    };
    return captions;
}

// Chooses the order of two steps in the calculation: 0 comes after the institution's discount and
// 1 before it. There is no neutral entry, so zero already means "after".
template <> const QStringList &EnumCaptions<THKPHesapSekli>()
{
    static const QStringList captions{
        QStringLiteral("Kuruma İndirimden Sonra"),
        QStringLiteral("Kuruma İndirimden Önce"),
    };
    return captions;
}

// Positions 2 and 3 use the same two fields in opposite order: first name then surname, and
// surname then first name.
template <> const QStringList &EnumCaptions<TRecBilgiSirasi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("İşlem Tarihi"),
        QStringLiteral("Hasta Ad-Soyad"),
        QStringLiteral("Hasta Soyad-Ad"),
        QStringLiteral("Giriş Sırası"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TDokumHesapTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Toplamdan Hesapla"),
        QStringLiteral("Reçete Arkasına Göre"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TRecKendisiMuadil>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("K"),
        QStringLiteral("M"),
    };
    return captions;
}

// In spite of the enum's name, these are no colours: the entries tell the care setting in which
// the prescription was written, such as outpatient, inpatient, discharge or emergency. The colours
// are in the TReceteTuru list.
template <> const QStringList &EnumCaptions<TRenkliReceteTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Ayaktan Reçetesi"),
        QStringLiteral("Yatan Reçetesi"),
        QStringLiteral("Taburcu Reçetesi"),
        QStringLiteral("Günübirlik Reçetesi"),
        QStringLiteral("Acil Reçetesi"),
        QStringLiteral("Yeşil Alan Reçetesi"),
        QStringLiteral("Evde Bakım Reçetesi"),
        QStringLiteral("Gezici Sağlık Hizmeti Reçetesi"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TYDSigortaTip>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Almanya(YUPASS)"),
    };
    return captions;
}

// Runs in step with MCKurumBilgisiKodlari, 12 entries each. The captions are for display, while
// the codes there are spelled differently, so one can't be derived from the other by changing
// letters.
template <> const QStringList &EnumCaptions<TMCKurumBilgisi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Mapfre Sigorta"),
        QStringLiteral("Demir Hayat Sigorta"),
        QStringLiteral("AXA Sigorta"),
        QStringLiteral("Şeker Bank Sigorta"),
        QStringLiteral("Fortis Sigorta"),
        QStringLiteral("Ziraat Sigorta"),
        QStringLiteral("Sompo Sigorta"),
        QStringLiteral("Ankara Sigorta"),
        QStringLiteral("Akbank Tekaüt Sandığı Vakfı"),
        QStringLiteral("Halk Sigorta"),
        QStringLiteral("Ray Sigorta"),
    };
    return captions;
}

// Runs in step with SGKFaturaTuruKodlari, 40 entries each. Position 0 is a prompt to choose, not a
// kind of invoice. Most groups list the invoice, then the return for content, then the return
// under the regulations. Positions 25 to 30 have the two returns the other way round, and the code
// list follows that order too.
template <> const QStringList &EnumCaptions<TSGKFaturaTuru>()
{
    static const QStringList captions{
        QStringLiteral("Seçiniz"),
        QStringLiteral("A Grubu"),
        QStringLiteral("A Grubu İçerikten İade"),
        QStringLiteral("A Grubu Mevzuattan İade"),
        QStringLiteral("B Grubu"),
        QStringLiteral("B Grubu İçerikten İade"),
        QStringLiteral("B Grubu Mevzuattan İade"),
        QStringLiteral("C Grubu Sıralı Dağıtım"),
        QStringLiteral("C Grubu Sıralı Dağıtım İçerikten İade"),
        QStringLiteral("C Grubu Sıralı Dağıtım Mevzuattan İade"),
        QStringLiteral("C Grubu Kan Ürünleri"),
        QStringLiteral("C Grubu Kan Ürünleri İçerikten İade"),
        QStringLiteral("C Grubu Kan Ürünleri Mevzuattan İade"),
        QStringLiteral("G2D Grubu"),
        QStringLiteral("G2D Grubu İçerikten İade"),
        QStringLiteral("G2D Grubu Mevzuattan İade"),
        QStringLiteral("Yeşil Kart Normal"),
        QStringLiteral("Yeşil Kart Kan Ürünleri"),
        QStringLiteral("Yurtdışı İlaç Normal"),
        QStringLiteral("Yurtdışı İlaç Normal İçerikten İade"),
        QStringLiteral("Yurtdışı İlaç Normal Mevzuattan İade"),
        QStringLiteral("Yurtdışı İlaç Kan Ürünleri"),
        QStringLiteral("Yurtdışı İlaç Kan Ürünleri İçerikten İade"),
        QStringLiteral("Yurtdışı İlaç Kan Ürünleri Mevzuattan İade"),
        QStringLiteral("Şahıs Ödemeleri Reçeteleri"),
        QStringLiteral("Yurtdışı Sigortalı Normal"),
        QStringLiteral("Yurtdışı Sigortalı Normal Mevzuattan İade"),
        QStringLiteral("Yurtdışı Sigortalı Normal İçerikten İade"),
        QStringLiteral("Yurtdışı Sigortalı Kan Ürünleri"),
        QStringLiteral("Yurtdışı Sigortalı Kan Ürünleri Mevzuattan İade"),
        QStringLiteral("Yurtdışı Sigortalı Kan Ürünleri İçerikten İade"),
        QStringLiteral("Yurtdışı İlaç Yurtdışı Sigortalı Normal"),
        QStringLiteral("Yurtdışı İlaç Yurtdışı Sigortalı Normal İçerikten İade"),
        QStringLiteral("Yurtdışı İlaç Yurtdışı Sigortalı Normal Mevzuattan İade"),
        QStringLiteral("Yurtdışı İlaç Yurtdışı Sigortalı Kan Ürünleri"),
        QStringLiteral("Yurtdışı İlaç Yurtdışı Sigortalı Kan Ürünleri İçerikten İade"),
        QStringLiteral("Yurtdışı İlaç Yurtdışı Sigortalı Kan Ürünleri Mevzuattan İade"),
        QStringLiteral("Geçici Koruma Kanunu Kapsamında Olan Yabancılar"),
        QStringLiteral("Geçici Koruma Kanunu Kapsamında Olan Yabancılar İçerikten İade"),
        QStringLiteral("Geçici Koruma Kanunu Kapsamında Olan Yabancılar Mevzuattan İade"),
    };
    return captions;
}

// No "Hepsi" here: position 0 is already a document type, so a zero value shows as e-Arşiv.
template <> const QStringList &EnumCaptions<TEBelgeTipi>()
{
    static const QStringList captions{
        QStringLiteral("e-Arşiv"),
        QStringLiteral("e-Fatura"),
        QStringLiteral("e-Arşiv İnternet Faturası"),
        QStringLiteral("Diğer"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TEBelgeGonderimSekli>()
{
    static const QStringList captions{
        QStringLiteral("Kağıt"),
        QStringLiteral("Elektronik"),
    };
    return captions;
}

// Position 0 is the return invoice and not "all". A person's invoice is 1 and an institution's is
// 2, which differs from the order in TKesilenFaturalarFaturaTipi.
template <> const QStringList &EnumCaptions<TEBelgeFaturaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Iade"),
        QStringLiteral("Şahıs"),
        QStringLiteral("Kurum"),
        QStringLiteral("Sgk"),
        QStringLiteral("Medical"),
        QStringLiteral("Gkk"),
        QStringLiteral("Sgk Manuel"),
        QStringLiteral("Sgk Optik"),
    };
    return captions;
}

// Position 0 turns e-invoicing off; 1 and 2 each choose an integrator, so a value above 0 means
// that e-invoicing is in use.
template <> const QStringList &EnumCaptions<TEFaturaKullanimTipi>()
{
    static const QStringList captions{
        QStringLiteral("E-Fatura Kullanılmayacak"),
        QStringLiteral("Özel Entegratör - Digital Planet"),
        QStringLiteral("Özel Entegratör - E-Finans"),
    };
    return captions;
}

// Basic is 0 and commercial is 1, with no entry for an unchosen scenario.
template <> const QStringList &EnumCaptions<TEFaturaSenaryo>()
{
    static const QStringList captions{
        QStringLiteral("Temel Fatura"),
        QStringLiteral("Ticari Fatura"),
    };
    return captions;
}

// "Hepsi" is 0 and the entries run from 1 to 83. Position 12 is an invoice transfer and not a
// wholesaler. One wholesaler stands here twice, at 48 and at 69, the second marked as the new
// system, so a search by part of the name can hit the wrong one. The list isn't sorted, and a new
// name belongs at the end so that the existing numbers keep their meaning.
template <> const QStringList &EnumCaptions<TCalisilacakEczaDepo>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alliance-Healthcare"),
        QStringLiteral("İzmir Ecza Kooperatifi"),
        QStringLiteral("İstanbul Ecza Kooperatifi"),
        QStringLiteral("Bursa Ecza Kooperatifi"),
        QStringLiteral("Selçuk Ecza Deposu"),
        QStringLiteral("Galenos Ecza Deposu"),
        QStringLiteral("Dilek Ecza Deposu"),
        QStringLiteral("Anadolumed Ecza Deposu"),
        QStringLiteral("Vet-iş Ecza Deposu"),
        QStringLiteral("Nevzat Ecza Deposu"),
        QStringLiteral("Vetilpa Ecza Deposu"),
        QStringLiteral("Loreal Fatura Aktarımı"),
        QStringLiteral("Çınar Ecza Deposu"),
        QStringLiteral("Yusufpaşa Ecza Deposu"),
        QStringLiteral("Meltem Ecza Deposu"),
        QStringLiteral("Lokman Ecza Deposu"),
        QStringLiteral("Boyut Ecza Deposu"),
        QStringLiteral("Asya Ecza Deposu"),
        QStringLiteral("Melis Ecza Deposu"),
        QStringLiteral("Dempa Ecza Deposu"),
        QStringLiteral("Birlik Ecza Deposu"),
        QStringLiteral("Yeni Ecza Deposu"),
        QStringLiteral("Alsat Ecza Deposu"),
        QStringLiteral("AS Ecza Deposu"),
        QStringLiteral("Emin Ecza Deposu"),
        QStringLiteral("Haseki Ecza Deposu"),
        QStringLiteral("Seeay Pharma Ecza Deposu"),
        QStringLiteral("Afyon Ecza Deposu"),
        QStringLiteral("Zirve Ecza Deposu"),
        QStringLiteral("Duru Ecza Deposu"),
        QStringLiteral("İpek Ecza Deposu"),
        QStringLiteral("Sağlık Ecza Deposu"),
        QStringLiteral("Dündar Ecza Deposu"),
        QStringLiteral("Prestij Ecza Deposu"),
        QStringLiteral("Damla Ecza Deposu"),
        QStringLiteral("Mustafa Bahar Ecza Deposu"),
        QStringLiteral("Gürcan Ecza Deposu"),
        QStringLiteral("Nazlı Ecza Deposu"),
        QStringLiteral("Oksijen Ecza Deposu"),
        QStringLiteral("Marmara Doruk Ecza Deposu"),
        QStringLiteral("Orjin Ecza Deposu"),
        QStringLiteral("Fatih Ecza Deposu"),
        QStringLiteral("Duru İtriyat Ecza Deposu"),
        QStringLiteral("Beyhekim Ecza Deposu"),
        QStringLiteral("Egaş – Eczane Gereçleri A.Ş."),
        QStringLiteral("Velic Ecza Deposu"),
        QStringLiteral("Doğanlar Ecza Deposu"),
        QStringLiteral("Güney Ecza Deposu"),
        QStringLiteral("YediTepe Ecza Deposu"),
        QStringLiteral("Bahsel Ecza Deposu"),
        QStringLiteral("Atasever Ecza Deposu"),
        QStringLiteral("Bahar Ecza Deposu"),
        QStringLiteral("Afyon Şifa Ecza Deposu"),
        QStringLiteral("Anakent Ecza Deposu"),
        QStringLiteral("Denge Ecza Deposu"),
        QStringLiteral("Rad Ecza Deposu"),
        QStringLiteral("Upron Ecza Deposu"),
        QStringLiteral("Yeni Galenos Ankara Ecza Deposu"),
        QStringLiteral("Yeni Yaset Ecza Deposu"),
        QStringLiteral("Avantaj Ecza Deposu"),
        QStringLiteral("Ankapharma Ecza Deposu"),
        QStringLiteral("Pharmedica Ecza Deposu"),
        QStringLiteral("Diriliş Ecza Deposu"),
        QStringLiteral("Beren Medikal Ecza Deposu"),
        QStringLiteral("Anadolupharma Ecza Deposu"),
        QStringLiteral("Gempa Itriyat Ecza Deposu"),
        QStringLiteral("Gek İktisadi İşletmesi"),
        QStringLiteral("Anadolu İtriyat Ecza Deposu"),
        QStringLiteral("Güney Ecza Deposu (Yeni Sistem)"),
        QStringLiteral("Yenidoğan Ecza Deposu"),
        QStringLiteral("Sancak Ecza Deposu"),
        QStringLiteral("Başkent Grup Ecza Deposu"),
        QStringLiteral("Sentez Ecza Deposu"),
        QStringLiteral("IMS Ecza Deposu"),
        QStringLiteral("İdeal Ecza Deposu"),
        QStringLiteral("Çam Ecza Deposu"),
        QStringLiteral("Imaj Ecza Deposu"),
        QStringLiteral("Dora Ecza Deposu"),
        QStringLiteral("Akıncı Ecza Deposu"),
        QStringLiteral("Opti Sağlık Ecza Deposu"),
        QStringLiteral("Akvita Ecza Deposu"),
        QStringLiteral("Simge Ecza Deposu"),
        QStringLiteral("Ozunteks Ecza Deposu"),
    };
    return captions;
}

// Branches of one choice in the wholesaler list, with numbers of their own: 1 here has nothing to
// do with 1 in the TCalisilacakEczaDepo list.
template <> const QStringList &EnumCaptions<TGalenosEczaDepo>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("İstanbul Galenos"),
        QStringLiteral("Marmara Galenos"),
        QStringLiteral("Ankara Galenos"),
        QStringLiteral("Arı Ecza"),
        QStringLiteral("Yaset İlaç"),
    };
    return captions;
}

// The entries after "Hepsi" are cities, numbered 1 to 6 in this list alone.
template <> const QStringList &EnumCaptions<TNevzatEczaDepo>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Ankara"),
        QStringLiteral("Samsun"),
        QStringLiteral("Antalya"),
        QStringLiteral("Mersin"),
        QStringLiteral("Trabzon"),
        QStringLiteral("Erzurum"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TYusufPasaDepo>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Aksaray Şubesi"),
        QStringLiteral("Kadıköy Şubesi"),
        QStringLiteral("Çorlu Şubesi"),
        QStringLiteral("Kayseri Serra Şubesi"),
    };
    return captions;
}

// Position 6 is the one good answer, that the product is registered to the user. Position 1 is its
// opposite, and 2 to 5 give other reasons against the product, such as a ban on its sale, an
// earlier sale or a passed expiry date.
template <> const QStringList &EnumCaptions<TItsDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Belirtilen ürün üzerinize kayitli degildir."),
        QStringLiteral("Belirtilen Ürün Sistemimizde Kayitli Degildir."),
        QStringLiteral("Bu Ürünün Satisi Yasaklanmistir."),
        QStringLiteral("Ürün Eczane Tarafindan Satilmistir."),
        QStringLiteral("Ürünün Son Kullanma Tarihi Geçmistir. (Hastaya verilemez.)"),
        QStringLiteral("Belirtilen ürün üzerinize kayitlidir."),
    };
    return captions;
}

// 1 leaves the notification to the user. The other three differ in the moment: 2 when the program
// closes, 3 when it opens and 4 during the operation itself.
template <> const QStringList &EnumCaptions<TPerOtoBildir>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Manuel Olarak Bildir"),
        QStringLiteral("Program Kapanışında Otomatik Olarak Bildir"),
        QStringLiteral("Program Açılışında Otomatik Olarak Bildir"),
        QStringLiteral("İşlem Sırasında Otomatik Bildir"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TSmsFirmaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("MobilDEV"),
        QStringLiteral("MoBilişim"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TGonderilecekNumaraTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Cep Telefonu 1"),
        QStringLiteral("Cep Telefonu 2"),
    };
    return captions;
}

// Successes and failures are mixed: 2, 8, 15, 16 and 17 are good results, while 3 to 7 and 9 to 14
// are problems. A test such as "greater than 2 is an error" would therefore call an up-to-date
// schema (8) a failure. Compare with the single values instead.
template <> const QStringList &EnumCaptions<TDBConnectionResult>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Yok"),
        QStringLiteral("Tamam"),
        QStringLiteral("Bağlantı Ayarları Dosyası Bulunamadı!"),
        QStringLiteral("Bağlantı Ayarları Hatalı!"),
        QStringLiteral("Veritabanı Sunucusuna Ulaşılamadı!"),
        QStringLiteral("Veritabanı Bulunamadı!"),
        QStringLiteral("Veritabanı Şeması Bulunamadı!"),
        QStringLiteral("Veritabanı Şeması Güncel!"),
        QStringLiteral("Veritabanı Şeması Güncel Değil!"),
        QStringLiteral("Veritabanı Fonksyonları Oluşturulamadı!"),
        QStringLiteral("Veritabanı Sunucusu Login Bilgileri Hatalı!"),
        QStringLiteral("Bilinmeyen Hata!"),
        QStringLiteral("Veritabanı Sürümü Daha Eski!"),
        QStringLiteral("Veritabanı Sürümü Daha Yeni!"),
        QStringLiteral("Veritabanı Sürümü Uyumlu!"),
        QStringLiteral("Veritabanı Oluşturuldu"),
        QStringLiteral("Veritabanı Yükleme Başarılı"),
    };
    return captions;
}

// 1 is an insert, 2 a change and 3 a deletion.
template <> const QStringList &EnumCaptions<TLogActionType>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Ekleme"),
        QStringLiteral("Değiştirme"),
        QStringLiteral("Silme"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TYedekSekli>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Programa Girişte"),
        QStringLiteral("Programdan Çıkışta"),
    };
    return captions;
}

// One value answers two questions, whether to warn and whether to print: 1 warns first, 2 prints
// without a warning, and 3 neither warns nor prints. A test for "no warning" alone can't decide
// about printing.
template <> const QStringList &EnumCaptions<TYazUyariGelsin>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Yazıcı Uyarısı Gelsin"),
        QStringLiteral("Uyarı Vermeden Yazıcıya Gönder"),
        QStringLiteral("Uyarı Verme ve Yazıcıya Gönderme"),
    };
    return captions;
}

// Position 0 means no search. The others tell where the typed text has to match: 1 at the
// beginning, 2 anywhere inside, 3 at the end, and 4 as the whole value.
template <> const QStringList &EnumCaptions<TEntitySearchType>()
{
    static const QStringList captions{
        QStringLiteral("Yok"),
        QStringLiteral("Başında"),
        QStringLiteral("İçinde"),
        QStringLiteral("Sonunda"),
        QStringLiteral("Eşittir"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Aktif"),
        QStringLiteral("Pasif"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TMevcutTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Olanlar"),
        QStringLiteral("Olmayanlar"),
    };
    return captions;
}

// Paid is 1 and unpaid is 2, so the positive case comes first here.
template <> const QStringList &EnumCaptions<TOdemeDurumu>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Ödenmiş"),
        QStringLiteral("Ödenmemiş"),
    };
    return captions;
}

// The negative case comes first: 1 is without an invoice and 2 with one. TOdemeDurumu and
// TEvetHayir have the positive case at 1, so the same number means the reverse here.
template <> const QStringList &EnumCaptions<TFaturaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Faturasiz"),
        QStringLiteral("Faturalı"),
    };
    return captions;
}

// A filter with three states, not a truth value. Casting a bool would turn true into 1 ("Evet"),
// but false into 0, which is "Hepsi" and not "Hayır"; "no" has to be 2.
template <> const QStringList &EnumCaptions<TEvetHayir>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Evet"),
        QStringLiteral("Hayır"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TAlinanAlinmayan>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alınanlar"),
        QStringLiteral("Alınmayanlar"),
    };
    return captions;
}

// Empty fields are 1 and filled ones are 2, again with the negative case first.
template <> const QStringList &EnumCaptions<TKriterTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Boş Olanlar"),
        QStringLiteral("Dolu Olanlar"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TIEGMTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Ödenir"),
        QStringLiteral("Ödenmez"),
    };
    return captions;
}

// Detail is 0 and normal is 1, without "Hepsi", so a zero value asks for the detailed list.
template <> const QStringList &EnumCaptions<TRaporListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Detay Liste"),
        QStringLiteral("Normal Liste"),
    };
    return captions;
}

// Position 1 is the normal list with one line per item. TStokHareketRaporListeTipi splits the two:
// there 1 is normal and the one-line form is 2.
template <> const QStringList &EnumCaptions<TRaporlarGenelListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Detay Liste"),
        QStringLiteral("Normal (Tek Kalem) Liste"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TSGKReceteTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Normal Reçeteler"),
        QStringLiteral("E-Reçeteler"),
    };
    return captions;
}

// Finalised prescriptions are 1 and those not yet finalised are 2; 0 leaves both in.
template <> const QStringList &EnumCaptions<TSGKOnayAlinmis>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Kesinleşmiş Reçeteler"),
        QStringLiteral("Kesinleşmemiş Reçeteler"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TITSOnayAlinmis>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alınmış Reçeteler"),
        QStringLiteral("Alınmamış Reçeteler"),
    };
    return captions;
}

// Chooses which of two dates a report goes by: 0 is the date of entry and 1 the date on the
// prescription. They can differ when a prescription is entered later than it was written.
template <> const QStringList &EnumCaptions<TOzelReceteTarihTipi>()
{
    static const QStringList captions{
        QStringLiteral("Kayıt Tarihi"),
        QStringLiteral("Reçete Tarihi"),
    };
    return captions;
}

// Positions 0 to 2 agree with TRecHastaTipi, and then two report-only kinds are inserted: patients
// with a drug under a medical report (3) and inpatients (4). That moves "Diğer" from 3 to 5.
template <> const QStringList &EnumCaptions<TRecRaporHastaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Çalışan"),
        QStringLiteral("Emekli"),
        QStringLiteral("Raporlu İlacı Olan Hasta"),
        QStringLiteral("Yatan Hasta"),
        QStringLiteral("Diğer"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TRecRaporKurumRecSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Tarihe Göre"),
        QStringLiteral("Kuruma Göre"),
    };
    return captions;
}

// Green is 1 here, against 2 in TTzilReceteTipi and 3 in TReceteTipi, because "sold on
// prescription only" comes after the colours, at 5. Position 6 is no kind of prescription but a
// list of collected examination fees, so code that filters by kind has to treat it apart.
template <> const QStringList &EnumCaptions<TReceteRaporKymtRecetelerReceteTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Yeşil Reçete Kapsamında"),
        QStringLiteral("Kırmızı Reçete Kapsamında"),
        QStringLiteral("Mor Reçete Kapsamında"),
        QStringLiteral("Turuncu Reçete Kapsamında"),
        QStringLiteral("Reçete İle Satışı Zorunlu"),
        QStringLiteral("Muayene Katılım Payı Tahsilat Listesi"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<THastaRaporTakibi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Yapılanlar"),
        QStringLiteral("Yapılmayanlar"),
    };
    return captions;
}

// Quantity and amount each take two places, ascending before descending: 2 and 3 for the quantity,
// 5 and 6 for the amount. The direction is part of the value, so no separate flag goes with it.
template <> const QStringList &EnumCaptions<TBorcluHastaSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("İşlem Tarihine Göre"),
        QStringLiteral("Adede Göre (Küçükten Büyüğe)"),
        QStringLiteral("Adede Göre (Büyükten Küçüğe)"),
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Tutara Göre (Küçükten Büyüğe)"),
        QStringLiteral("Tutara Göre (Büyükten Küçüğe)"),
        QStringLiteral("Hasta Adına Göre"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TStokRaporBitimSuresiHareketTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Raporlu Reçeteler"),
        QStringLiteral("Hasta Kartı Girişleri"),
    };
    return captions;
}

// Tells the patients who came within the period in which their medicine ran out (1) from those who
// did not (2).
template <> const QStringList &EnumCaptions<TStokRaporBitimSuresiHastaDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Bitim Süresinde Gelenler"),
        QStringLiteral("Bitim Süresinde Gelmeyenler"),
    };
    return captions;
}

// A sort order, so there is no "Hepsi": 0 already sorts by product name.
template <> const QStringList &EnumCaptions<TStokRaporBitimSuresiSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Bitim Tarihine Göre"),
        QStringLiteral("Hasta Adı Soyadına Göre"),
    };
    return captions;
}

// Here "sold on prescription only" comes first at 1, followed by green, red, purple and orange at
// 2 to 5. Each of these is one less than in TReceteTipi, which has free sale at 1.
template <> const QStringList &EnumCaptions<TTzilReceteTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Reçete İle Satışı Zorunlu"),
        QStringLiteral("Yeşil Reçete Kapsamında"),
        QStringLiteral("Kırmızı Reçete Kapsamında"),
        QStringLiteral("Mor Reçete Kapsamında"),
        QStringLiteral("Turuncu Reçete Kapsamında"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TTzilIslemYeri>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Perakende Satışlar"),
        QStringLiteral("Reçeteli Satışlar"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TCariRaporFaturalarListesiOdemeTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Ödenenler"),
        QStringLiteral("Ödenmeyenler"),
    };
    return captions;
}

// The average due date (2) stands between the invoice date (1) and the due date (3). An invoice
// paid in parts can have several due dates but has one average.
template <> const QStringList &EnumCaptions<TCariRaporFaturalarListesiTarihTuru>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Fatura Tarihine Göre"),
        QStringLiteral("Ortalama Vade Tarihine Göre"),
        QStringLiteral("Vade Tarihine Göre"),
    };
    return captions;
}

// 1 lists invoices and 2 lists their due dates, so the choice changes what a row stands for and
// not just which rows are shown.
template <> const QStringList &EnumCaptions<TCariRaporFaturalarListesiListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Faturalar Listesi"),
        QStringLiteral("Vadeler Listesi"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TCariRaporHareketListesiAcikKapali>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Açık"),
        QStringLiteral("Kapalı"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TCariRaporHareketListesiSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("İşlem Tarihine Göre"),
        QStringLiteral("Vade Tarihine Göre"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TCariRaporVeresiyeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Veresiye Verilen"),
        QStringLiteral("Veresiye Verilmeyen"),
    };
    return captions;
}

// Besides debit (1) and credit (2) there is a third case, the closed balance (3).
template <> const QStringList &EnumCaptions<TCariRaporBakiyeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Borç"),
        QStringLiteral("Alacak"),
        QStringLiteral("Kapalı"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TKesilenFaturalarSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hesap Ünvanına Göre"),
        QStringLiteral("Fatura Numarasına Göre"),
    };
    return captions;
}

// The return invoice stands between the person's (1) and the institution's (3), at 2. In
// TEBelgeFaturaTipi the return is 0, the person 1 and the institution 2, so the numbers can't be
// exchanged.
template <> const QStringList &EnumCaptions<TKesilenFaturalarFaturaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Şahıs Faturası"),
        QStringLiteral("İade Faturası"),
        QStringLiteral("Kurum Faturası"),
    };
    return captions;
}

// No "Hepsi": labels are printed for one kind of record at a time, and 0 is already the account
// label.
template <> const QStringList &EnumCaptions<TEtiketBasimTipi>()
{
    static const QStringList captions{
        QStringLiteral("Cari Etiket Basımı"),
        QStringLiteral("Kurum Etiket Basımı"),
        QStringLiteral("Doktor Etiket Basımı"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TKullaniciRaporStokMevcudu>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Olanlar"),
        QStringLiteral("Olmayanlar"),
    };
    return captions;
}

// Ascending quantity is 4 and descending is 5, while TBorcluHastaSiralamaTipi has the same two
// captions at 2 and 3. Equal texts don't mean equal numbers.
template <> const QStringList &EnumCaptions<THareketGormeyenUrunlerSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Barkoda Göre"),
        QStringLiteral("Firmaya Göre"),
        QStringLiteral("Ürün Grubuna Göre"),
        QStringLiteral("Adede Göre (Küçükten Büyüğe)"),
        QStringLiteral("Adede Göre (Büyükten Küçüğe)"),
    };
    return captions;
}

// Positions 1 to 3 describe what a price change has done, and 4 the products whose price is still
// going to change.
template <> const QStringList &EnumCaptions<TStokRaporZamAlanFiyatDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Zam Alanlar"),
        QStringLiteral("Zarar Edenler"),
        QStringLiteral("Zam Almayanlar"),
        QStringLiteral("Fiyatı Değişecekler"),
    };
    return captions;
}

// After the product name at 0 come two pairs, ascending before descending: 1 and 2 by the quantity
// that came in, 3 and 4 by the quantity that went out.
template <> const QStringList &EnumCaptions<TStokRaporHareketTekKalemListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Girene Göre (Küçükten Büyüğe)"),
        QStringLiteral("Girene Göre (Büyükten Küçüğe)"),
        QStringLiteral("Çıkana Göre (Küçükten Büyüğe)"),
        QStringLiteral("Çıkana Göre (Büyükten Küçüğe)"),
    };
    return captions;
}

// Positions 1 to 4 are ways in and 5 to 11 are ways out. The last two name no route: 12 is what is
// on hand and 13 what has left. Code that tests for an exit with "5 or more" would also take in
// 12, the items still in stock.
template <> const QStringList &EnumCaptions<TStokRaporSeriSonDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alış Faturası İle Giriş"),
        QStringLiteral("Takas İle Giriş"),
        QStringLiteral("Hızlı Stok Giriş"),
        QStringLiteral("Satış İade İle Giriş"),
        QStringLiteral("Perakendeden Çıkış"),
        QStringLiteral("Reçeteden Çıkış"),
        QStringLiteral("Takas İle Çıkış"),
        QStringLiteral("Hızlı Stok Çıkış"),
        QStringLiteral("Alis Iade Çıkış"),
        QStringLiteral("Miadı Dolanların Çıkışı"),
        QStringLiteral("Borç İlaç Çıkış"),
        QStringLiteral("Eldekiler"),
        QStringLiteral("Çıkanlar"),
    };
    return captions;
}

// Agrees with TStokRaporSeriSonDurumTipi up to position 7. The quick stock exit is left out after
// that, so the purchase return moves from 9 to 8 and the expired items from 10 to 9.
template <> const QStringList &EnumCaptions<TStokSeriSonDurumTipiITS>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alış Faturasi İle Giriş"),
        QStringLiteral("Takas İle Giriş"),
        QStringLiteral("Hızlı Stok Giriş"),
        QStringLiteral("Satış İade İle Giriş"),
        QStringLiteral("Perakendeden Çıkış"),
        QStringLiteral("Reçeteden Çıkış"),
        QStringLiteral("Takas İle Çıkış"),
        QStringLiteral("Alis Iade Çıkış"),
        QStringLiteral("Miadı Dolanların Çıkışı"),
    };
    return captions;
}

// Holds the four ways in, at the same positions 0 to 4 as in the two longer lists above.
template <> const QStringList &EnumCaptions<TStokEldekiSonDurumTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Alış Faturası İle Giriş"),
        QStringLiteral("Takas İle Giriş"),
        QStringLiteral("Hızlı Stok Giriş"),
        QStringLiteral("Satış İade İle Giriş"),
    };
    return captions;
}

// The same captions in the same order as in TTzilIslemYeri, but tied to an enum of its own, so a
// change to one doesn't reach the other.
template <> const QStringList &EnumCaptions<TStokRaporSatisKarlilikIslemYeri>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Perakende Satışlar"),
        QStringLiteral("Reçeteli Satışlar"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TStokRaporSatisKarlilikSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("İşlem Tarihi"),
        QStringLiteral("İşlem Yeri"),
        QStringLiteral("Ürün Adı"),
    };
    return captions;
}

// Last purchase price is 0 and average cost is 1. TEnvanterRaporMaliyetTuru has them at 2 and 0,
// so a cost choice can't be passed from one report to the other as a number.
template <> const QStringList &EnumCaptions<TStokRaporSatisKarlilikMaliyetTuru>()
{
    static const QStringList captions{
        QStringLiteral("Son Alış Fiyatına Göre Maliyet"),
        QStringLiteral("Ortalama Maliyet"),
    };
    return captions;
}

// 0 values the stock at today's sale price and 1 at the price that held on the inventory date. The
// two differ as soon as a price has changed in between.
template <> const QStringList &EnumCaptions<TEnvanterRaporFiyatTuru>()
{
    static const QStringList captions{
        QStringLiteral("Aktif Satış Fiyatı"),
        QStringLiteral("Envanter Tarihindeki Satış Fiyatı"),
    };
    return captions;
}

// Positions 1 and 2 sort by two keys: the group or the firm first, and the product name within it.
template <> const QStringList &EnumCaptions<TEnvanterRaporSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Ürün Grubu + Ürün Adına Göre"),
        QStringLiteral("Firma Adı + Ürün Adına Göre"),
    };
    return captions;
}

// The first three are costs, from the average, the sale price or the last purchase price. Position
// 3 shows sale prices and leaves cost out, so a profit can't be worked out from it.
template <> const QStringList &EnumCaptions<TEnvanterRaporMaliyetTuru>()
{
    static const QStringList captions{
        QStringLiteral("Ortalama Maliyet"),
        QStringLiteral("Satış Fiyatına Göre Maliyet"),
        QStringLiteral("Son Alış Fiyatına Göre Maliyet"),
        QStringLiteral("Satış Fiyatları (Maliyet Harici)"),
    };
    return captions;
}

// 0 lists what was sold and 1 what is still on hand, so a zero value gives the sales.
template <> const QStringList &EnumCaptions<TItsHareketRaporSorguTipi>()
{
    static const QStringList captions{
        QStringLiteral("Satış Listesi"),
        QStringLiteral("Eldekiler"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TStokRaporTakaslarListesiListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Detay Liste"),
        QStringLiteral("Normal Liste"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TStokRaporTakaslarListesiSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Takas Tarihine Göre"),
        QStringLiteral("Ürün İsmine Göre"),
        QStringLiteral("Cari Ünvanına Göre"),
    };
    return captions;
}

template <> const QStringList &EnumCaptions<TStokRaporAlisFaturaListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Detay Liste"),
        QStringLiteral("Normal (Tek Kalem) Liste"),
    };
    return captions;
}

// A sort list that does start with "Hepsi", unlike most of the others, so the first real key is 1
// (the name). Quantity takes two places, 10 ascending and 11 descending.
template <> const QStringList &EnumCaptions<TStokRaporSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Hepsi"),
        QStringLiteral("Adına Göre"),
        QStringLiteral("Barkoduna Göre"),
        QStringLiteral("Kar Oranına Göre"),
        QStringLiteral("Firmasına Göre"),
        QStringLiteral("Grubuna Göre"),
        QStringLiteral("Farmasötik Şekline Göre"),
        QStringLiteral("Farmasötik Formuna Göre"),
        QStringLiteral("Farmakolojik Grubuna Göre"),
        QStringLiteral("Kullanım Şekline Göre"),
        QStringLiteral("Miktara Göre (Artan)"),
        QStringLiteral("Miktara Göre Azalan"),
        QStringLiteral("Yerine Göre"),
    };
    return captions;
}

// Has three forms where TRaporListeTipi has two: 0 with details, 1 normal and 2 normal with one
// line per item.
template <> const QStringList &EnumCaptions<TStokHareketRaporListeTipi>()
{
    static const QStringList captions{
        QStringLiteral("Detay Liste"),
        QStringLiteral("Normal Liste"),
        QStringLiteral("Normal(Tek Kalem) Liste"),
    };
    return captions;
}

// Quantity is at 1 and 2 and amount at 4 and 5, ascending first in both pairs. Position 6 refines
// 0: it adds the time of day, so movements of the same date also get an order.
template <> const QStringList &EnumCaptions<TStokHareketRaporSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("İşlem Tarihine Göre"),
        QStringLiteral("Adede Göre(Artan)"),
        QStringLiteral("Adede Göre(Azalan)"),
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Tutara Göre(Artan)"),
        QStringLiteral("Tutara Göre(Azalan)"),
        QStringLiteral("İşlem Tarihine + Saatine Göre"),
        QStringLiteral("İşlem Izahına Göre"),
    };
    return captions;
}

// Position 0 sorts by name and then by expiry date, which puts the batches of one product in the
// order they expire.
template <> const QStringList &EnumCaptions<TStokRaporMiadSiralamaTipi>()
{
    static const QStringList captions{
        QStringLiteral("Ürün Adı + Miada Göre"),
        QStringLiteral("Ürün Adına Göre"),
        QStringLiteral("Miada Göre"),
    };
    return captions;
}
// ---------------------------------------------------------------------------
// Code tables
// ---------------------------------------------------------------------------

namespace {

// Reads the entry at an enum's number and gives an empty value when the number is outside the
// list, negative ones included: a null QString for texts, 0 for the qint16 codes. QList::at itself
// requires a valid index, so the range has to be checked first.
template <typename List, typename E>
auto valueAt(const List &list, E value) -> typename List::value_type
{
    // The explicit cast works for scoped and unscoped enums alike.
    const int i = static_cast<int>(value);
    return i >= 0 && i < list.size() ? list.at(i) : typename List::value_type{};
}

} // namespace

// Codes in the order of the TReceteKapsamTuru captions, not in numeric order: positions 4 to 8
// hold 4, 6, 12, 5 and 7. Sorting the list would give coverage kinds the wrong codes.
const QStringList &ReceteKapsamTuruKodlari()
{
    static const QStringList codes{
        QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
        QStringLiteral("4"),  QStringLiteral("6"),  QStringLiteral("12"), QStringLiteral("5"),
        QStringLiteral("7"),  QStringLiteral("10"), QStringLiteral("14"), QStringLiteral("15"),
        QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
        QStringLiteral("21"), QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("26"),
    };
    return codes;
}

// The value with number 6 gives "12", and a number outside the 20 entries gives a null string. The
// code at position 0 is "0" and not empty, so an empty result means that the number was out of
// range.
QString ReceteKapsamTuruKodu(TReceteKapsamTuru value)
{
    return valueAt(ReceteKapsamTuruKodlari(), value);
}

// Position 0 holds the word "Hepsi" and not a code, so looking up the "all" value gives that word
// rather than an empty string. The other entries follow the order of the TMCKurumBilgisi captions.
const QStringList &MCKurumBilgisiKodlari()
{
    static const QStringList codes{
        QStringLiteral("Hepsi"),         QStringLiteral("MAPFRESIGORTA"), QStringLiteral("DEMIRHAYATSIGORTA"),
        QStringLiteral("AXASIGORTA"),    QStringLiteral("SEKERSANDIK"),   QStringLiteral("FORTISSANDIK"),
        QStringLiteral("ZIRAATSIGORTA"), QStringLiteral("SOMPOSIGORTA"),  QStringLiteral("ANKARASIGORTA"),
        QStringLiteral("AKSANDIK"),      QStringLiteral("HALKSIGORTA"),   QStringLiteral("RAYSIGORTA"),
    };
    return codes;
}

QString MCKurumBilgisiKodu(TMCKurumBilgisi value)
{
    return valueAt(MCKurumBilgisiKodlari(), value);
}

// One code for each TSGKFaturaTuru caption, in the same order. The codes jump: position 7 has 28,
// position 10 has 7 and position 24 has 99. At 26 and 27 they read 24 and 23, because the captions
// there name the return under the regulations before the one for content.
const QList<qint16> &SGKFaturaTuruKodlari()
{
    static const QList<qint16> codes{
        0,  1,  2,  3,  4,  5,  6,  28, 29, 30, 7,  8,  9,  25, 26, 27, 16, 19, 10, 11,
        12, 13, 14, 15, 99, 22, 24, 23, 31, 33, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42,
    };
    return codes;
}

// Position 13 gives 25. A number outside the list gives 0, which is also the code of the "Seçiniz"
// prompt at position 0, so the two cases look the same to the caller.
qint16 SGKFaturaTuruKodu(TSGKFaturaTuru value)
{
    return valueAt(SGKFaturaTuruKodlari(), value);
}

// Counts from 0 for January, so a calendar month needs 1 taken off. AyAdi does that.
const QStringList &AyAdlari()
{
    static const QStringList names{
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık"),
    };
    return names;
}

// Takes the calendar month from 1 to 12: month 3 reads index 2 and gives "Mart". Other numbers,
// such as 0 or 13, give a null string.
QString AyAdi(int month)
{
    return month >= 1 && month <= 12 ? AyAdlari().at(month - 1) : QString();
}

// Position 0 means that no text was chosen; 1 to 3 name the amount that an account movement stands
// for.
const QStringList &ResmiFaturaCariHareketMetinleri()
{
    static const QStringList texts{
        QStringLiteral("Hiçbiri"),
        QStringLiteral("Fatura Tutarı"),
        QStringLiteral("Katılım Payı"),
        QStringLiteral("Muayene Ücreti"),
    };
    return texts;
}

// ---------------------------------------------------------------------------
// Caption registry
// ---------------------------------------------------------------------------

namespace {

// Copies the captions of E into the registry under the enum's own name. E has to be known to Qt's
// meta-object system (Q_ENUM or Q_ENUM_NS), or QMetaEnum::fromType doesn't compile. A second call
// for the same enum writes the same keys again and does no harm.
template <typename E>
void RegisterEnumCaptions(TGlobalEnumList &list)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    const QStringList &captions = EnumCaptions<E>();
    // operator[] creates an empty map when the name is new. The name comes without its namespace,
    // so two enums of the same name in different scopes would share one map.
    TEnumCaptionMap &map = list[QString::fromLatin1(meta.name())];
    // The key is the position in the list and not the enumerator's value from the meta-object. The
    // two agree just as long as the enumerators count up from 0 without gaps.
    for (int i = 0; i < captions.size(); ++i)
        map.insert(i, captions.at(i));
}

// Only the enums named here can be found by name. The other caption lists work through
// EnumCaptions alone, and one more call here is enough to add an enum.
TGlobalEnumList buildGlobalEnumList()
{
    TGlobalEnumList list;
    RegisterEnumCaptions<TStokFisTipi>(list);
    RegisterEnumCaptions<TRecHastaTipi>(list);
    RegisterEnumCaptions<TReceteTipi>(list);
    RegisterEnumCaptions<TReceteHesapTipi>(list);
    RegisterEnumCaptions<TReceteTuru>(list);
    RegisterEnumCaptions<TReceteAltTuru>(list);
    RegisterEnumCaptions<TReceteKapsamTuru>(list);
    return list;
}

} // namespace

// Built on the first call and const afterwards. The language makes sure that it is built once,
// even when two threads call at the same moment.
const TGlobalEnumList &GlobalEnumList()
{
    static const TGlobalEnumList list = buildGlobalEnumList();
    return list;
}

// Looks up the type name first and then the number. A miss doesn't give an empty string but a
// readable message, so a caller can't detect it with isEmpty. For "TReceteAltTuru", 2 gives
// "Yatan" and 3 gives "3 Değeri TReceteAltTuru da Bulunamadı!".
QString GetEnumCaption(const QString &typeName, int ordinal)
{
    const TGlobalEnumList &list = GlobalEnumList();
    // constFind leaves the registry as it is. The name has to match exactly, capitals included,
    // and without a namespace in front.
    const auto type = list.constFind(typeName);
    if (type == list.constEnd())
        return typeName + QStringLiteral(" GlobalEnumList e Register Edilmemiş!");
    const auto caption = type->constFind(ordinal);
    if (caption == type->constEnd())
        return QString::number(ordinal) + QStringLiteral(" Değeri ") + typeName + QStringLiteral(" da Bulunamadı!");
    return *caption;
}

// Hands out one modifiable list for the whole program: what one caller adds or removes, the others
// see. It is created on the first call.
TBStringList &GlobalContextList()
{
    static TBStringList list;
    return list;
}

// ---------------------------------------------------------------------------
// Working folders
// ---------------------------------------------------------------------------

namespace {
// Both paths are empty until InitApplicationPaths sets them, and they end in a slash afterwards.
QString g_tempXmlPath;
QString g_downloadPath;
} // namespace

// The trailing slash lets a caller append a file name directly. Before InitApplicationPaths the
// result is empty, and an appended name would then point into the current directory.
QString TempXmlPath()
{
    return g_tempXmlPath;
}

QString DownloadPath()
{
    return g_downloadPath;
}

// Sets both paths and creates the folders. With "/opt/app" they become "/opt/app/temp/xml/" and
// "/opt/app/download/"; an empty programDir falls back to the program data path. Call it before
// code that writes into the folders, and check the result: on failure it returns false, although
// both paths are already set.
bool InitApplicationPaths(const QString &programDir, QString *error)
{
    QString base = programDir.isEmpty() ? Tools::GetProgramDataPath() : programDir;
    // Without this slash the folder name would run into the next part, as in "/opt/apptemp/xml/".
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    g_tempXmlPath = base + QStringLiteral("temp/xml/");
    g_downloadPath = base + QStringLiteral("download/");

    // Stops at the first folder that fails, so the second may not have been created by then.
    for (const QString &path : {g_tempXmlPath, g_downloadPath}) {
        // mkpath also creates the missing parent folders and succeeds when the folder already
        // exists, so a second start or a repeated call is no error.
        if (!QDir().mkpath(path)) {
            // The caller may pass null when it needs no message. A string that is passed is
            // written on failure alone and keeps its old content on success.
            if (error)
                *error = QStringLiteral("Çalışma klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    return true;
}

} // namespace ApplicationConsts
