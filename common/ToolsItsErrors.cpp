/*
 * Turns a numeric result code of the drug-tracking service into the Turkish text shown for it.
 * Three internal pieces feed one lookup table: a list of accepted codes, exact texts for some of
 * them, and code ranges that supply a general text for the others. The table is built by walking
 * the code list, so that list alone decides which codes get a text. It is filled on the first call
 * and only read afterwards; a code outside the list comes back as an empty string.
 */
#include "common/ToolsItsErrors.h"

#include <QHash>
#include <QList>

namespace Tools {

namespace {

// Every result code the drug-tracking service answers with.
const QList<int> &itsCodes()
{
    // Being in this list is what makes a code known. A new code has to be added here even when
    // documentedTexts() has its text or a range covers it, because buildTable() walks nothing
    // else. 10203 has no exact text and gets that of its range, while 10208, absent here, yields
    // an empty string although 10000 to 10999 spans it.
    static const QList<int> codes{
        0, 10007, 10008, 10201, 10202, 10203, 10204, 10205, 10206, 10207, 10209, 10210, 10211, 10219,
        10220, 10221, 10222, 10223, 10224, 10225, 10227, 10230, 10231, 10232, 10233, 10234, 10235,
        10236, 10237, 10238, 10301, 10302, 10303, 10304, 10305, 10306, 10307, 10308, 10309, 11001,
        11002, 11003, 11004, 11005, 11006, 11009, 11011, 11012, 11013, 11014, 11015, 11016, 11017,
        11018, 11019, 11020, 11021, 11022, 11023, 11024, 11025, 11026, 11027, 11028, 11029, 11030,
        11031, 11032, 11033, 11034, 11035, 11036, 11037, 11038, 11039, 11040, 11045, 11208, 11213,
        11215, 11216, 11217, 11901, 11902, 11903, 11904, 11905, 11906, 11907, 12001, 12002, 12100,
        15000, 15001, 15010, 15021, 15022, 15023, 15024, 15025, 15026, 15029, 15032, 15033, 15101,
        15102, 15103, 15106, 15107, 20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008, 20009,
        20100, 20101, 20201, 21001, 21002, 21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010,
        21011, 21012, 21013, 21014, 21015, 21016, 30001, 31000, 40001, 40002, 40003, 40004, 40005,
        40006, 40007, 40008, 40009, 40010, 40011, 40012, 40013, 40014, 40015, 50001, 50002, 50003,
        60000, 60001, 60002, 60003, 60004, 60005, 60006, 60007, 60008, 60010, 60011, 60012, 60013,
        60014, 60015, 60016, 60017, 60018, 60019, 60020, 60021, 60050, 70100, 70101, 70102, 70103,
        70104, 70105, 70106, 70107, 70108, 70110, 70111, 70112, 70113, 70114, 70115, 70116, 70117
    };
    return codes;
}

// Codes whose text the service documents word for word; the spelling
// (with or without Turkish letters, final stop or none) is kept as sent.
const QHash<int, QString> &documentedTexts()
{
    // An entry here takes the place of the general range text for its code. The texts are passed
    // on exactly as written: nothing in this lookup fills in the # of 21012 or adds to the "IP:"
    // that ends 70101. QHash keeps a single value per key, so a code entered twice would silently
    // lose one of its texts.
    static const QHash<int, QString> texts{
        {0, QStringLiteral("Ürün üzerinde gerçeklestirilen islem basarilidir.")},
        {10007, QStringLiteral("Bu Sira Numarasi Zaten Kayitli!")},
        {10008, QStringLiteral("Tanimlanmamis Kayit Hatasi.")},
        {10201, QStringLiteral("Belirtilen Ürün Sistemimizde Kayitli Degildir.")},
        {10202, QStringLiteral("Ürünün Son Kullanma Tarihi Geçmistir. (Hastaya verilemez.)")},
        {10204, QStringLiteral("Belirtilen Ürün Önceden Satilmistir.")},
        {10205, QStringLiteral("Bu Ürünün Satisi Yasaklanmistir.")},
        {10209, QStringLiteral("Ürün Su Anda Baska Bir Eczane Stokunda Görünüyor.")},
        {10210, QStringLiteral("Ürün Stokunuzda Görünüyor.")},
        {10211, QStringLiteral("Ürün Stokunuzda Görünmüyor!")},
        {10220, QStringLiteral("Ürün Geri Ödeme Kurumuna Satilmistir. Satisin Reçete Bazli Iptal Edilmesi Gerekir")},
        {10222, QStringLiteral("Ürün Üzerinize Kayitli Degil")},
        {10227, QStringLiteral("Girilen GLN, eczane GLNsi degildir. GLNnin size ait oldugundan emin olunuz.")},
        {10230, QStringLiteral("Ürün sarf edilmistir.")},
        {10233, QStringLiteral("Ürün için sarf iptal süreniz geçmiştir")},
        {10236, QStringLiteral("30 koduyla geri çekilmiş ürünler deaktive edilebilir")},
        {10237, QStringLiteral("40 koduyla SKTsi geçmiş ürünler deaktive edilebilir")},
        {10301, QStringLiteral("Girilen satici GLNsi yanlistir. Ürünü aldiginiz paydasin GLNsini belirttiginizden emin olunuz.")},
        {10302, QStringLiteral("Girilen alici GLNsi yanlistir. Ürünü sattiginiz paydasin GLNsini belirttiginizden emin olunuz.")},
        {10303, QStringLiteral("Belirtilen ürün üzerinize kayitlidir.")},
        {11004, QStringLiteral("Yanlis GTIN Numarasi. Bu Numarada Kayitli Ürün Yok.")},
        {11016, QStringLiteral("<XD> Son Kullanma Tarihi Bilgisi Yok ya da Yanlis.")},
        {11027, QStringLiteral("Bu Reçete Kayit Numarasi Zaten Kayitli")},
        {11031, QStringLiteral("Gönderilen XML Veri Yapisi WSDL Dokümanindaki Sema ile Uyumlu Degildir")},
        {11032, QStringLiteral("Sira Numarasi Formati Geçersiz")},
        {11038, QStringLiteral("(XD) Ürün Son Kullanma Tarihi, Üretim Tarihinden Itibaren 7 Yili Geçemez")},
        {11045, QStringLiteral("Belirtilen parti numarasina geri çekme uygulanmistir.")},
        {12002, QStringLiteral("Belirtilen Tanı Kodu Sistemimizde Kayıtlı Değildir.")},
        {15001, QStringLiteral("Aynı İl içerisindeki eczanelerle ürün takasında bulunabilirsiniz")},
        {15106, QStringLiteral("İlacın belirtilen eczaneye satış limit aşılmıştır")},
        {20009, QStringLiteral("Dosya boyutu en fazla 10MB olabilir.")},
        {21012, QStringLiteral("Alinmak istenen paket # defa alinmaya çalisilmis. Bir paket en fazla 100 defa alinabilir, Lütfen süreçlerinizi kontrol ediniz.")},
        {30001, QStringLiteral("Kota değeri aşılmıştır.")},
        {31000, QStringLiteral("Reçete Silme Hatası")},
        {40002, QStringLiteral("Ürün üzerinize kayitli degildir.")},
        {40003, QStringLiteral("Ürün üzerinize kayitli degildir.")},
        {40010, QStringLiteral("Bu ilaç elden satışa kapalıdır.")},
        {40012, QStringLiteral("Bu ilacın TC Kimlik Numarası girilmeden satışı yapılamaz!")},
        {40013, QStringLiteral("Bu hasta için daha önceden satış yapılmıştır !")},
        {60000, QStringLiteral("Ürün Deaktif.")},
        {60003, QStringLiteral("Ürün Eczanede.")},
        {60010, QStringLiteral("Ürün GLN2 ile sizin aranızda. Mal Alım yapabilirsiniz")},
        {60013, QStringLiteral("Ürün GLN1 ile GLN2 arasında. Ürün üzerinde işlem yapma yetkiniz yoktur.")},
        {70101, QStringLiteral("Kullanici sorgusu yapilamadi! Yazilimcinizla görüsünüz! IP:")},
        {70110, QStringLiteral("Kisi mernis kayitlarina göre vefat etmistir.Vefat etmis birine ilaç satilamaz.")},
    };
    return texts;
}

// For the remaining codes: what the code range is about, with the code, so
// the user can still look it up.
QString rangeText(int code)
{
    // Both ends are inclusive. The subject points to a UTF-8 literal and becomes a QString just
    // for the row that matches.
    struct Range {
        int first;
        int last;
        const char *subject;
    };
    // The ranges do not overlap, so their order does not affect the result. Each code in
    // itsCodes() falls into one of them; a code from a new block, say 80001, would need its own
    // row here to get more than the default subject.
    static const Range ranges[] = {
        {0, 0, "İşlem başarılı"},
        {10000, 10999, "Ürünün durumu veya sahibi ile ilgili hata"},
        {11000, 11999, "Bildirim alanları veya kullanıcı yetkisi ile ilgili hata"},
        {12000, 12999, "Tanı kodu veya geri çekme deaktivasyonu ile ilgili hata"},
        {15000, 15999, "İade, takas, hastane satışı, üretim bildirimi veya satış limiti ile ilgili hata"},
        {20000, 21999, "Paydaşlar arası paket transferi ile ilgili hata"},
        {30000, 31999, "Kota veya reçete silme ile ilgili hata"},
        {40000, 40999, "Ürünün satış kontrolü ile ilgili hata"},
        {50000, 50999, "İhracat bildirimi ile ilgili hata"},
        {60000, 60999, "Ürün durum sorgusu yanıtı"},
        {70000, 70999, "Kimlik veya reçete takip servisi ile ilgili hata"},
    };
    QString subject = QStringLiteral("İlaç Takip Sistemi hatası");
    for (const Range &r : ranges) {
        if (code >= r.first && code <= r.last) {
            subject = QString::fromUtf8(r.subject);
            break;
        }
    }
    // arg() binds to the literal before the subject is joined on, so a percent sign in a subject
    // is not taken for a placeholder. Code 10203 gives "Ürünün durumu veya sahibi ile ilgili hata
    // (İTS kodu: 10203)."
    return subject + QStringLiteral(" (İTS kodu: %1).").arg(code);
}

QHash<int, QString> buildTable()
{
    QHash<int, QString> table;
    const QHash<int, QString> &known = documentedTexts();
    // The exact text wins and the range text is the fallback. The fallback is an ordinary
    // argument, so it is composed for each code even where an exact text exists.
    for (const int code : itsCodes())
        table.insert(code, known.value(code, rangeText(code)));
    return table;
}

} // namespace

QString GetItsErrorCode(int aCode)
{
    // A function-local static is initialised on the first call, and the language makes concurrent
    // first callers wait until it is complete. Later calls cost one hash lookup.
    static const QHash<int, QString> table = buildTable();
    return table.value(aCode);
}

} // namespace Tools
