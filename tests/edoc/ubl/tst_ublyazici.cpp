// The UBL-TR writer on neutral records: each case against its golden
// document (tests/data/ubl, also run through GİB's schematron by the ctest
// "edoc/ubl.validate"), the totals of every golden document walked again
// from its lines, the same bytes under Turkish settings, and the records
// that must never leave: bad numbers, no lines, sums that do not add up.

#include "common/ApplicationExceptions.h"
#include "db/StoredFiles.h"
#include "edoc/ubl/UblSablon.h"
#include "edoc/ubl/UblYazici.h"
#include "tests/harness/UblKarsilastirma.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <functional>
#include <map>

namespace {

// A minimal stylesheet of three lines, the last closing tag included, each ending in CRLF. The
// tests use it in two roles: as the template handed to Xml and Yaz, where dosyalar expects its
// exact bytes in the .xslt, and as a user's own template in sablonlar.
const QByteArray sablon = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<xsl:stylesheet version=\"1.0\" "
    "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\"><html/></xsl:template>"
    "</xsl:stylesheet>\r\n");

// The seller of every case. It carries two identities, so the writer has to handle a list and not
// a single number; its address also serves as the signer's address in earsiv_imzali.
TUblTaraf Eczane()
{
    TUblTaraf t;
    t.WebSitesi = QStringLiteral("www.ornekeczane.com.tr");
    t.Kimlikler << TUblKimlik{QStringLiteral("VKN"), QStringLiteral("1234567890")}
                << TUblKimlik{QStringLiteral("MERSISNO"), QStringLiteral("0123456789000015")};
    t.Ad = QStringLiteral("Örnek Eczanesi");
    t.Adres = {QStringLiteral("Atatürk Cad. No:5"), QStringLiteral("Çankaya"), QStringLiteral("Ankara"),
               QStringLiteral("06690")};
    t.VergiDairesi = QStringLiteral("Kavaklıdere");
    t.Telefon = QStringLiteral("0312 000 00 00");
    t.EPosta = QStringLiteral("eczane@example.com");
    return t;
}

// A buyer who is a person: the Kisi flag is set, the name goes into KisiAdi and KisiSoyadi, and Ad
// and VergiDairesi stay empty. Firma is the opposite case, with Ad and a tax office and no flag.
TUblTaraf Kisi()
{
    TUblTaraf t;
    t.Kimlikler << TUblKimlik{QStringLiteral("TCKN"), QStringLiteral("10000000146")};
    t.Adres = {QStringLiteral("Gül Sok. 3"), QStringLiteral("Keçiören"), QStringLiteral("Ankara"), {}};
    t.Kisi = true;
    t.KisiAdi = QStringLiteral("Ayşe");
    t.KisiSoyadi = QStringLiteral("Yılmaz");
    return t;
}

TUblTaraf Firma()
{
    TUblTaraf t;
    t.Kimlikler << TUblKimlik{QStringLiteral("VKN"), QStringLiteral("9876543210")};
    t.Ad = QStringLiteral("Deneme Ticaret A.Ş.");
    t.Adres = {QStringLiteral("Sanayi Mah. 12"), QStringLiteral("Yenimahalle"), QStringLiteral("Ankara"), {}};
    t.VergiDairesi = QStringLiteral("Yenimahalle");
    return t;
}

// The common base of the cases: seller, company buyer, number, and a fixed UUID, date and time,
// since a generated value would differ from the golden file on each run. It has no lines, so a
// caller must add at least one before writing; reddedilenler uses it bare for its "no lines" row.
TUblBelge Temel()
{
    TUblBelge b;
    b.No = QStringLiteral("ABC2024000000001");
    b.Uuid = QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890");
    b.Tarih = QDate(2024, 3, 7);
    b.Saat = QTime(9, 5, 0);
    b.Satici = Eczane();
    b.Alici = Firma();
    return b;
}

// One line with its price without VAT and its rate in percent, so 20 means 20 %. Discounts are
// added by the caller as amounts already worked out.
TUblSatir Satir(const QString &ad, double miktar, double fiyat, double oran)
{
    TUblSatir s;
    s.Ad = ad;
    s.Miktar = miktar;
    s.BirimFiyat = fiyat;
    s.KdvOrani = oran;
    // The quantity goes through the writer's own number text, giving "MIK:1.5!#" for 1.5. A
    // locale-dependent conversion here would make the bytes in turkceAyarlar differ for a reason
    // outside the writer.
    s.Not = QStringLiteral("MIK:%1!#").arg(UblYazici::Sayi(miktar));
    return s;
}

// The cases of the golden files.
const std::map<QString, std::function<TUblBelge()>> &Durumlar()
{
    // The key is both the test row's name and the golden file's name without ".xml", so renaming a
    // case means renaming its file. The values are functions, so each call builds a fresh record
    // and no test sees another's changes.
    static const std::map<QString, std::function<TUblBelge()>> d = {
        {QStringLiteral("kisi_kdvdahil_iskontolu"),
         [] {
             // Prices with VAT 11.00 at 10 %: unit 10.00 without it; 10 % then 5 % off.
             TUblBelge b = Temel();
             b.Profil = TUblProfil::EArsivFatura;
             b.Alici = Kisi();
             // 2 × 10.00 = 20.00; 10 % of 20.00 takes 2.00 and leaves 18.00; 5 % of 18.00 takes
             // 0.90 and leaves a base of 17.10. VAT of 1.71 brings it to the 18.81 given below as
             // the payable, which must agree or the record is refused.
             TUblSatir s = Satir(QStringLiteral("Parol 500 mg 20 tablet"), 2, 10.0, 10);
             s.Indirimler << TUblIndirim{2.00, 20.00, QStringLiteral("İskonto 1")}
                          << TUblIndirim{0.90, 18.00, QStringLiteral("İskonto 2")};
             b.Satirlar << s;
             b.Notlar << QStringLiteral("YAZI İLE:Onsekiz TL Seksenbir Kr");
             b.OdenecekVerildi = true;
             b.Odenecek = 18.81;
             return b;
         }},
        {QStringLiteral("kisi_kdvharic_iskontolu"),
         [] {
             TUblBelge b = Temel();
             // 3 × 120.50 = 361.50, less 36.15 is 325.35. The second discount, 5 % of that, is
             // 16.2675 and is given rounded as 16.27, which leaves a base of 309.08. This line
             // exercises the rounding that the first case avoids.
             TUblSatir s = Satir(QStringLiteral("Bebek maması"), 3, 120.5, 20);
             s.Indirimler << TUblIndirim{36.15, 361.50, QStringLiteral("İskonto 1")}
                          << TUblIndirim{16.27, 325.35, QStringLiteral("İskonto 2")};
             b.Satirlar << s << Satir(QStringLiteral("Termometre"), 1, 250, 20);
             return b;
         }},
        {QStringLiteral("karisik_oranlar"),
         [] {
             TUblBelge b = Temel();
             b.Profil = TUblProfil::TicariFatura;
             // Four lines but three rates: the two lines at 10 % must share one group with a base
             // of 60.00 + 33.33 = 93.33. The fractional quantity 1.5 and the tax of 3.333 on the
             // last line bring in decimals and rounding.
             b.Satirlar << Satir(QStringLiteral("Vitamin"), 1.5, 40, 10) << Satir(QStringLiteral("Şampuan"), 2, 55.55, 20)
                        << Satir(QStringLiteral("Ekmek"), 4, 12.5, 1) << Satir(QStringLiteral("Vitamin C"), 1, 33.33, 10);
             return b;
         }},
        {QStringLiteral("sifir_oran"),
         [] {
             TUblBelge b = Temel();
             // A line without VAT beside one with it. toplamlarTutar demands an exemption code and
             // reason in the zero-rate group, though the case itself sets neither.
             b.Satirlar << Satir(QStringLiteral("Muaf hizmet"), 1, 100, 0) << Satir(QStringLiteral("Maske"), 10, 2.5, 20);
             return b;
         }},
        {QStringLiteral("kotu_karakterler"),
         [] {
             TUblBelge b = Temel();
             b.Alici.Ad = QStringLiteral("Ali & Veli <Ortak> \"Ticaret\"");
             // A street of 200 characters, to pin down in the golden file how a very long address
             // line is written.
             b.Alici.Adres.Sokak = QString(200, QLatin1Char('A'));
             b.Notlar << QStringLiteral("Teslim: \"kapıya\" & <imza>");
             b.Satirlar << Satir(QStringLiteral("Krem <50 ml> & \"özel\""), 1, 80, 20);
             return b;
         }},
        {QStringLiteral("kamu_iban"),
         [] {
             TUblBelge b = Temel();
             // The public buyer is a party of its own, apart from Alici; here both hold the same
             // company. The IBAN is given twice, as a field and as readable text in a note.
             b.KamuAlicisi = true;
             b.KamuTaraf = Firma();
             b.Iban = QStringLiteral("TR330006100519786457841326");
             b.Notlar << QStringLiteral("IBAN  : TR330006100519786457841326");
             b.Satirlar << Satir(QStringLiteral("Reçete Bedeli"), 1, 1000, 10);
             return b;
         }},
        {QStringLiteral("earsiv_imzali"),
         [] {
             TUblBelge b = Temel();
             b.Profil = TUblProfil::EArsivFatura;
             b.Alici = Kisi();
             b.ImzaVar = true;
             b.Imza.ID = QStringLiteral("1234567890");
             b.Imza.Imzalayan = {QStringLiteral("VKN"), QStringLiteral("1234567890")};
             b.Imza.Adres = Eczane().Adres;
             // Built from the number, here "#Signature_ABC2024000000001", so it follows if Temel's
             // number changes.
             b.Imza.Uri = QStringLiteral("#Signature_") + b.No;
             b.SonReferanslar << TUblReferans{QStringLiteral("0"), b.Tarih, QStringLiteral("SendingType"),
                                              QStringLiteral("ELEKTRONIK"), {}};
             b.Satirlar << Satir(QStringLiteral("Kolonya"), 2, 45, 20);
             return b;
         }},
        {QStringLiteral("alis_iade"),
         [] {
             TUblBelge b = Temel();
             b.TipKodu = QStringLiteral("IADE");
             b.IadeFaturalari << TUblReferans{QStringLiteral("DEP2024000000101"), QDate(2024, 2, 1), QStringLiteral("IADE"), {}, {}}
                              << TUblReferans{QStringLiteral("DEP2024000000117"), QDate(2024, 2, 15), QStringLiteral("IADE"), {}, {}};
             b.Satirlar << Satir(QStringLiteral("Augmentin"), 2, 150.4, 10) << Satir(QStringLiteral("Dermokozmetik"), 1, 300, 20);
             // Only the last line gets another unit, while the first keeps the default, so both
             // lines must already be in the list at this point.
             b.Satirlar.last().Birim = QStringLiteral("NIU");
             return b;
         }},
    };
    return d;
}

// KALMORA_UBL_GOLDEN has to be a string literal set by the build, because it is joined to "/" by
// literal concatenation.
QString GoldenYolu(const QString &ad) { return QStringLiteral(KALMORA_UBL_GOLDEN "/") + ad + QStringLiteral(".xml"); }

double Sayi(const QDomElement &e) { return e.text().toDouble(); }
} // namespace

// golden ties the writer to the files, while toplamlarTutar checks the files by arithmetic without
// calling the writer. So a golden file rewritten with wrong sums still fails, even though golden
// would then agree with it. Each slot ending in _data supplies the rows of the slot named before
// it.
class TestUblYazici : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void golden_data()
    {
        QTest::addColumn<QString>("ad");
        for (const auto &[ad, f] : Durumlar())
            QTest::newRow(qPrintable(ad)) << ad;
    }
    // Written document = golden document, compared canonicalised with the
    // embedded template masked; KALMORA_UBL_GOLDEN_YAZ=1 rewrites them.
    void golden()
    {
        QFETCH(QString, ad);
        const QByteArray xml = UblYazici::Xml(Durumlar().at(ad)(), sablon);
        // The schema check comes before the rewriting branch, so a document that breaks the schema
        // can't become a golden file.
        QVERIFY2(UblYazici::SemaHatasi(xml).isEmpty(), qPrintable(UblYazici::SemaHatasi(xml)));
        QVERIFY(!xml.startsWith("\xEF\xBB\xBF"));
        QFile f(GoldenYolu(ad));
        // Any non-zero number turns rewriting on; unset or non-numeric text counts as 0. The row
        // then returns without comparing, so a rewriting run says nothing about whether the output
        // changed.
        if (qEnvironmentVariableIntValue("KALMORA_UBL_GOLDEN_YAZ")) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ublkarsilastirma::Maskele(xml));
            return;
        }
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray beklenen = ublkarsilastirma::Kanonik(f.readAll());
        // Without this, two empty canonical results would compare as equal and the test would pass
        // on nothing.
        QVERIFY(!beklenen.isEmpty());
        QCOMPARE(QString::fromUtf8(ublkarsilastirma::Kanonik(xml)), QString::fromUtf8(beklenen));
    }

    // Turkish settings change nothing: "." and no grouping, whatever the locale.
    void turkceAyarlar()
    {
        // A default-constructed QLocale takes the current default, so this has to be read before
        // setDefault replaces it.
        const QLocale eski;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Qt's default locale and the C library's LC_NUMERIC are separate settings. Both are
        // switched, so that formatting through either one would show up as a comma.
        QVERIFY2(std::setlocale(LC_NUMERIC, "tr_TR.UTF-8"), "tr_TR.UTF-8 (LOCPATH of the test) is missing");
        char sayi[16];
        // Proves that the switch took effect. If printf still wrote "1.5", the comparisons that
        // follow would pass without testing anything.
        std::snprintf(sayi, sizeof sayi, "%.1f", 1.5);
        QCOMPARE(QByteArray(sayi), QByteArray("1,5")); // the C library does write Turkish now
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
        // The documents are kept while the Turkish settings hold and compared only after both are
        // put back, so the two sets of bytes come from different settings.
        std::map<QString, QByteArray> turkce;
        for (const auto &[ad, f] : Durumlar())
            turkce[ad] = UblYazici::Xml(f(), sablon);
        QCOMPARE(UblYazici::Sayi(1.5), QStringLiteral("1.5"));
        QCOMPARE(UblYazici::Tutar(1234.5), QStringLiteral("1234.50"));
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(eski);
        // The same bytes as under the C settings.
        for (const auto &[ad, f] : Durumlar())
            QVERIFY2(UblYazici::Xml(f(), sablon) == turkce[ad], qPrintable(ad));
    }

    // Every golden document's totals, walked from its lines as UBL 2.1 defines them.
    // Every golden document of the folder, also those of the issued-invoice service.
    void toplamlarTutar_data()
    {
        QTest::addColumn<QString>("ad");
        const QStringList dosyalar = QDir(QStringLiteral(KALMORA_UBL_GOLDEN)).entryList({QStringLiteral("*.xml")}, QDir::Files);
        // An empty or wrong folder gives an empty list, which would otherwise leave no rows to
        // fail. More files than cases are fine.
        QVERIFY(dosyalar.size() >= int(Durumlar().size()));
        // The row is named after the file, but its value drops the four characters of ".xml",
        // because GoldenYolu adds them again.
        for (const QString &d : dosyalar)
            QTest::newRow(qPrintable(d)) << d.chopped(4);
    }
    void toplamlarTutar()
    {
        QFETCH(QString, ad);
        QFile f(GoldenYolu(ad));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QDomDocument doc;
        // The second argument turns on namespace processing. Without it localName() is empty and
        // no lookup below would find an element.
        QVERIFY(doc.setContent(&f, true));
        const QDomElement kok = doc.documentElement();
        // Namespace-aware lookups by local name.
        auto cocuk = [](const QDomElement &e, const QString &yerel) {
            // Looks at direct children only. TaxTotal, AllowanceCharge and LineExtensionAmount
            // occur both in the lines and at document level, and a deep search would mix the two.
            // A missing child comes back as a null element, which can be passed on to the next
            // lookup.
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                if (c.localName() == yerel)
                    return c;
            return QDomElement();
        };
        auto cocuklar = [](const QDomElement &e, const QString &yerel) {
            QList<QDomElement> l;
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                if (c.localName() == yerel)
                    l << c;
            return l;
        };
        const auto satirlar = cocuklar(kok, QStringLiteral("InvoiceLine"));
        QCOMPARE(cocuk(kok, QStringLiteral("LineCountNumeric")).text().toInt(), satirlar.size());
        QVERIFY(!satirlar.isEmpty());
        double satirToplami = 0, satirVergisi = 0;
        // Keyed by the percent's text, not its value, so a rate must be written the same way in
        // the lines and in the document's groups.
        std::map<QString, std::pair<double, double>> oranlar; // rate -> base, tax
        for (const auto &s : satirlar) {
            const double matrah = Sayi(cocuk(s, QStringLiteral("LineExtensionAmount")));
            double indirim = 0;
            for (const auto &a : cocuklar(s, QStringLiteral("AllowanceCharge")))
                indirim += Sayi(cocuk(a, QStringLiteral("Amount")));
            const double miktar = Sayi(cocuk(s, QStringLiteral("InvoicedQuantity")));
            const double fiyat = Sayi(cocuk(cocuk(s, QStringLiteral("Price")), QStringLiteral("PriceAmount")));
            // VAT-exclusive lines: quantity × price − discounts = base.
            QVERIFY2(qAbs(miktar * fiyat - indirim - matrah) < 0.011, qPrintable(ad));
            const QDomElement vt = cocuk(s, QStringLiteral("TaxTotal"));
            const auto alt = cocuklar(vt, QStringLiteral("TaxSubtotal"));
            // One subtotal per line means one VAT rate per line, which the sums by rate below
            // depend on.
            QCOMPARE(alt.size(), 1);
            const double vergi = Sayi(cocuk(vt, QStringLiteral("TaxAmount")));
            QCOMPARE(Sayi(cocuk(alt[0], QStringLiteral("TaxableAmount"))), matrah);
            const QString oran = cocuk(alt[0], QStringLiteral("Percent")).text();
            // Line tax is rounded: 33.33 at 10 % is 3.333 and written 3.33, well inside the
            // tolerance.
            QVERIFY(qAbs(matrah * oran.toDouble() / 100 - vergi) < 0.011);
            oranlar[oran].first += matrah;
            oranlar[oran].second += vergi;
            satirToplami += matrah;
            satirVergisi += vergi;
        }
        const auto vergiToplamlari = cocuklar(kok, QStringLiteral("TaxTotal"));
        QCOMPARE(vergiToplamlari.size(), 1);
        const auto gruplar = cocuklar(vergiToplamlari[0], QStringLiteral("TaxSubtotal"));
        QCOMPARE(gruplar.size(), int(oranlar.size()));
        double grupVergisi = 0;
        for (const auto &g : gruplar) {
            const QString oran = cocuk(g, QStringLiteral("Percent")).text();
            // Checked before the lookups below, because operator[] would quietly add an empty
            // entry for a rate that no line has.
            QVERIFY2(oranlar.count(oran), qPrintable(oran));
            QVERIFY(qAbs(Sayi(cocuk(g, QStringLiteral("TaxableAmount"))) - oranlar[oran].first) < 0.005);
            // The group's tax is held against the sum of the rounded line taxes, not against base
            // × rate. With under half a kuruş allowed, sums of two-decimal amounts have to agree
            // to the kuruş.
            QVERIFY(qAbs(Sayi(cocuk(g, QStringLiteral("TaxAmount"))) - oranlar[oran].second) < 0.005);
            grupVergisi += Sayi(cocuk(g, QStringLiteral("TaxAmount")));
            if (oran.toDouble() == 0) {
                const QDomElement kat = cocuk(g, QStringLiteral("TaxCategory"));
                QVERIFY(!cocuk(kat, QStringLiteral("TaxExemptionReasonCode")).text().isEmpty());
                QVERIFY(!cocuk(kat, QStringLiteral("TaxExemptionReason")).text().isEmpty());
            }
        }
        const double toplamVergi = Sayi(cocuk(vergiToplamlari[0], QStringLiteral("TaxAmount")));
        QVERIFY(qAbs(toplamVergi - grupVergisi) < 0.005);
        QVERIFY(qAbs(toplamVergi - satirVergisi) < 0.005);
        const QDomElement lmt = cocuk(kok, QStringLiteral("LegalMonetaryTotal"));
        const double lea = Sayi(cocuk(lmt, QStringLiteral("LineExtensionAmount")));
        const double tea = Sayi(cocuk(lmt, QStringLiteral("TaxExclusiveAmount")));
        const double tia = Sayi(cocuk(lmt, QStringLiteral("TaxInclusiveAmount")));
        const double ata = Sayi(cocuk(lmt, QStringLiteral("AllowanceTotalAmount")));
        const double pa = Sayi(cocuk(lmt, QStringLiteral("PayableAmount")));
        // The document's own discounts are its allowances; its rounding (when
        // written) takes the amount with VAT to the payable.
        const double yuvarlama = Sayi(cocuk(lmt, QStringLiteral("PayableRoundingAmount")));
        double belgeIndirimi = 0;
        // Only allowances directly under the root count here. Line discounts are already taken off
        // in LineExtensionAmount, and counting them again would reduce the total twice.
        for (const auto &a : cocuklar(kok, QStringLiteral("AllowanceCharge")))
            belgeIndirimi += Sayi(cocuk(a, QStringLiteral("Amount")));
        QVERIFY(qAbs(lea - satirToplami) < 0.005);
        QVERIFY(qAbs(ata - belgeIndirimi) < 0.005);
        QVERIFY(qAbs(tea - (lea - ata)) < 0.005);
        QVERIFY(qAbs(tia - (tea + toplamVergi)) < 0.005);
        QVERIFY(qAbs(pa - (tia + yuvarlama)) < 0.005);
    }

    // Texts with "&", "<" and '"' come back as written.
    void kacisKarakterleri()
    {
        const TUblBelge b = Durumlar().at(QStringLiteral("kotu_karakterler"))();
        QDomDocument doc;
        QVERIFY(doc.setContent(UblYazici::Xml(b, sablon), true));
        // toString escapes the parsed text again, so this looks at the serialised form, where "&"
        // and "<" are escaped but ">" and quotes in text are not. The check after it uses text(),
        // which gives the decoded characters.
        const QString metin = doc.toString();
        QVERIFY(metin.contains(QStringLiteral("Ali &amp; Veli &lt;Ortak> \"Ticaret\"")));
        QVERIFY(doc.documentElement().text().contains(QStringLiteral("Krem <50 ml> & \"özel\"")));
    }

    // In these rows −1 stands for "no payable given", and mesaj is a part of the error text that
    // must appear.
    void reddedilenler_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("satirsiz");
        QTest::addColumn<double>("odenecek");
        QTest::addColumn<QString>("mesaj");
        // "../" and thirteen digits make sixteen characters, the same length as a good number, so
        // a check of the length alone would let this one through.
        QTest::newRow("slash") << QStringLiteral("../2024000000001") << false << -1.0 << QStringLiteral("Geçersiz e-belge numarası");
        QTest::newRow("lower case") << QStringLiteral("abc2024000000001") << false << -1.0 << QStringLiteral("Geçersiz e-belge numarası");
        QTest::newRow("short") << QStringLiteral("ABC202400001") << false << -1.0 << QStringLiteral("Geçersiz e-belge numarası");
        QTest::newRow("no lines") << QStringLiteral("ABC2024000000001") << true << -1.0 << QStringLiteral("satır yok");
        // The line comes to 15.50 + 3.10 = 18.60, so a given payable of 19.00 is 0.40 off. The
        // message shows the amount with a Turkish comma.
        QTest::newRow("sums off") << QStringLiteral("ABC2024000000001") << false << 19.0 << QStringLiteral("fark 0,40 TL");
        // Two faults in one record: the message must name both, the number through this column and
        // the missing lines through the extra check in the test.
        QTest::newRow("all at once") << QStringLiteral("a/b") << true << -1.0 << QStringLiteral("numarası: \"a/b\"");
    }
    // Nothing written for a record that cannot leave; a bad number never becomes a path.
    void reddedilenler()
    {
        QFETCH(QString, no);
        QFETCH(bool, satirsiz);
        QFETCH(double, odenecek);
        QFETCH(QString, mesaj);
        TUblBelge b = Temel();
        b.No = no;
        if (!satirsiz)
            b.Satirlar << Satir(QStringLiteral("Krem"), 1, 15.5, 20); // 18.60 to pay
        if (odenecek >= 0) {
            b.OdenecekVerildi = true;
            b.Odenecek = odenecek;
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        try {
            UblYazici::Yaz(b, dir.path(), sablon);
            QFAIL("written");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(mesaj), qPrintable(e.Message()));
            if (QTest::currentDataTag() == QByteArray("all at once"))
                QVERIFY(e.Message().contains(QStringLiteral("satır yok")));
        }
        // Hidden entries are listed too, so a temporary file left behind would also fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // With the number "../2024000000001" used as a file name, the document would land one
        // folder above dir, where the listing just before can't see it.
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/../2024000000001.xml")));
    }

    // Both files or neither; an old document of the number is replaced.
    void dosyalar()
    {
        QTemporaryDir dir;
        TUblBelge b = Durumlar().at(QStringLiteral("sifir_oran"))();
        QFile eski(dir.filePath(b.No + QStringLiteral(".xml")));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
        // Closing flushes the old text and releases the file before Yaz has to replace it.
        eski.close();
        UblYazici::Yaz(b, dir.path(), sablon);
        QFile x(dir.filePath(b.No + QStringLiteral(".xml"))), s(dir.filePath(b.No + QStringLiteral(".xslt")));
        QVERIFY(x.open(QIODevice::ReadOnly) && s.open(QIODevice::ReadOnly));
        // Relies on Xml giving the same bytes for the same record each time; a clock or a random
        // value in the output would break this.
        QCOMPARE(x.readAll(), UblYazici::Xml(b, sablon));
        QCOMPARE(s.readAll(), sablon);
        // An unwritable folder: a clear error, nothing left.
        try {
            // Neither level of "yok/yok" exists, so Yaz must report the failure and not create the
            // folders.
            UblYazici::Yaz(b, dir.filePath(QStringLiteral("yok/yok")), sablon);
            QFAIL("written");
        } catch (const Exception &e) {
            QVERIFY(e.Message().contains(QStringLiteral("yazılamadı")));
        }
    }

    // The built-in templates: the logo and the signature on their fixed lines,
    // a parameter template untouched, a short template refused.
    void sablonlar()
    {
        using namespace UblSablon;
        const QByteArray logo("LOGO"), imza("IMZA");
        for (TTur tur : {TTur::EArsiv, TTur::EFatura}) {
            const bool arsiv = tur == TTur::EArsiv;
            // An empty template selects the built-in one for the type. This copy without images is
            // also the reference for the line count below.
            const QByteArray bos = Hazirla({}, tur, {}, {});
            QVERIFY(bos.contains("xsl:stylesheet"));
            QVERIFY(!bos.contains("<script") && !bos.contains("http://www.w3.org/1999/xhtml\"") &&
                    !bos.contains("src=\"http") && !bos.contains("href="));
            // Splitting at "\n" leaves the "\r" on each piece, which is why the expected lines end
            // in it. The signature is passed for e-Arşiv only.
            const QList<QByteArray> satir = Hazirla({}, tur, logo, arsiv ? imza : QByteArray()).split('\n');
            // The line constants count from 1 and the list from 0, so satir[l - 1] is the named
            // line and satir[l] the one after it, holding the image data.
            const int l = arsiv ? EArsivLogoSatiri : EFaturaLogoSatiri;
            QCOMPARE(satir[l - 1], QByteArray("  <img style=\"width:280px;height:80px;\"  align=\"middle\" alt=\"Firma Logo\"\r"));
            QCOMPARE(satir[l], "    src=\"data:image/jpeg;base64," + logo.toBase64() + "\"/>\r");
            if (arsiv) {
                QCOMPARE(satir[ImzaSatiri - 1], QByteArray("<td align=\"right\" width=\"40%\" valign=\"middle\">\r"));
                QCOMPARE(satir[ImzaSatiri + 1], "    src=\"data:image/jpeg;base64," + imza.toBase64() + "\"/>\r");
                QCOMPARE(satir[ImzaSatiri + 2], QByteArray("</td>\r"));
            }
            // The lines kept their places: the same count as without images.
            QCOMPARE(satir.size(), bos.split('\n').size());
            // A template of the user's is embedded unchanged, logo or not.
            QCOMPARE(Hazirla(sablon, tur, logo, imza), sablon);
        }
        // The small test template ends long before the logo's line, so the replacement has to
        // throw and not return a template without the image.
        QVERIFY_THROWS_EXCEPTION(Exception, SatirlariDegistir(sablon, EArsivLogoSatiri, {"a", "b"}));
        QVERIFY(TStoredFiles(QStringLiteral("mxsGenel")).Content(QStringLiteral("GibEFatura.xslt")).has_value());
    }

    // The schema check catches a document out of UBL's order.
    void semaHatasi()
    {
        QByteArray xml = UblYazici::Xml(Durumlar().at(QStringLiteral("sifir_oran"))(), sablon);
        QVERIFY(UblYazici::SemaHatasi(xml).isEmpty());
        // "hayır" is no XML boolean, so the document stays well-formed and only validation can
        // object. If the writer stopped producing this exact element, replace would change nothing
        // and the next check would fail.
        xml.replace("<cbc:CopyIndicator>false</cbc:CopyIndicator>", "<cbc:CopyIndicator>hayır</cbc:CopyIndicator>");
        QVERIFY(!UblYazici::SemaHatasi(xml).isEmpty());
        // Text that isn't even well-formed XML must also give an error message, as an empty result
        // means valid.
        QVERIFY(!UblYazici::SemaHatasi("<a").isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestUblYazici)
#include "tst_ublyazici.moc"
