// The issued invoice as a UBL-TR document on a real database: one fixture per
// layout whose parts add up to its payable, each against its golden document
// (tests/data/ubl/rf_*.xml, which "edoc/ubl.validate" runs through GİB's
// schematron), and the pre-send check's messages in their order.

#include "EdocFixture.h"
#include "tests/harness/KurusDenetimi.h"
#include "tests/harness/RunFolder.h"
#include "tests/harness/UblKarsilastirma.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsKurus.h"
#include "common/ToolsNumbers.h"
#include "edoc/ubl/UblKurallari.h"
#include "edoc/ubl/UblTaraflar.h"
#include "edoc/ubl/UblYazici.h"
#include "data/AppManager.h"
#include "data/EArsivImzaParametreleri.h"
#include "data/EArsivParametreleri.h"
#include "data/EFaturaLogoParametreleri.h"
#include "data/ParametreService.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <clocale>

using namespace edocfx;

namespace {

// Minimal stylesheet with CRLF line ends that parametreler() hands straight to UblYazici::Xml.
// That test looks at tax and payment elements alone, so the template has to be no more than
// well-formed bytes to embed.
const QByteArray sablon = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<xsl:stylesheet version=\"1.0\" "
    "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\"><html/></xsl:template>"
    "</xsl:stylesheet>\r\n");

// Builds a new object on each call, so a test may clear Il, VerNosu or EczaciAdi on its own copy
// without changing the pharmacy of the next test. VerNosu has ten digits, which makes the supplier
// a VKN party. TCKimlikNo is left unset here, and the tests that need the pharmacist as a person
// fill it in themselves.
std::shared_ptr<TEczaneParametreleri> Eczane()
{
    auto e = std::make_shared<TEczaneParametreleri>();
    e->EczaneAdi = QStringLiteral("Örnek Eczanesi");
    e->EczaciAdi = QStringLiteral("Mehmet");
    e->EczaciSoyadi = QStringLiteral("Demir");
    e->VerNosu = QStringLiteral("1234567890");
    e->VerDairesi = QStringLiteral("Kavaklıdere");
    e->Adres1 = QStringLiteral("Atatürk Cad. No:5");
    e->Ilce = QStringLiteral("Çankaya");
    e->Il = QStringLiteral("Ankara");
    e->PostaKodu = QStringLiteral("06690");
    e->Telefon1 = QStringLiteral("0312 000 00 00");
    e->EID = QStringLiteral("06123456");
    return e;
}


// The elements under aKok along a path of local names ("InvoiceLine[2]/Item/Name",
// 1-based indexes), any prefix.
QList<QDomElement> Bul(const QDomElement &aKok, const QString &aYol)
{
    // The search goes level by level: l starts as the root alone and each path part replaces it
    // with the matching children of what it held. An empty path therefore returns the root itself,
    // and a part without a match leaves an empty list that stays empty to the end.
    QList<QDomElement> l{aKok};
    for (const QString &parca : aYol.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString ad = parca;
        int sira = 0;
        // For "InvoiceLine[2]" the bracket is at index 11, so ad becomes "InvoiceLine", and
        // mid(12) gives "2]", which loses its last character and reads as 2. Without a bracket
        // sira stays 0, which takes every child of that name.
        if (const int k = parca.indexOf(QLatin1Char('[')); k > 0) {
            ad = parca.left(k);
            sira = parca.mid(k + 1).chopped(1).toInt();
        }
        QList<QDomElement> sonraki;
        for (const QDomElement &e : std::as_const(l)) {
            // The count starts again for each parent, so "InvoiceLine/Note[1]" would take the
            // first note of each line and not the first note of the document. The name is tested
            // before ++n, so children of other names do not use up an index.
            int n = 0;
            // localName() is filled only when the document was parsed with namespace processing. A
            // QDomDocument read without it has null local names, and no path would match.
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                if (c.localName() == ad && (sira == 0 || ++n == sira))
                    sonraki << c;
        }
        l = sonraki;
    }
    return l;
}

// One check of a written document: "P=v" the first P's text is v; "P~v"
// some P's text is v; "!P" no P; "#P=n" n of P; "$t=n" the text t stands n
// times in the document; "P@a=v" an attribute.
QString Denetle(const QDomDocument &aDoc, const QByteArray &aXml, const QString &aKural)
{
    // The rule kinds are told apart by their first character and, failing that, by which of '~'
    // and '=' comes first. An empty result means the rule holds. Otherwise the rule's own text
    // comes back, mostly with the value found, so that the caller can list it as it is.
    const QDomElement kok = aDoc.documentElement();
    if (aKural.startsWith(QLatin1Char('!')))
        return Bul(kok, aKural.mid(1)).isEmpty() ? QString() : aKural;
    // The first '=' ends the path, so an expected value may hold further ones. In "#InvoiceLine=2"
    // it is at index 12, and mid(1, 11) is the path between the '#' and it.
    const int esit = aKural.indexOf(QLatin1Char('='));
    if (aKural.startsWith(QLatin1Char('#'))) {
        const int n = int(Bul(kok, aKural.mid(1, esit - 1)).size());
        return n == aKural.mid(esit + 1).toInt() ? QString() : aKural + QStringLiteral(" (%1)").arg(n);
    }
    if (aKural.startsWith(QLatin1Char('$'))) {
        // Counts in the raw text and not in the tree, so attribute values and markup count too.
        // The bytes are decoded from UTF-8 first, which lets Turkish letters in a rule match as
        // characters. The embedded template does not add hits for its plain words, because it
        // stands in the document as base64.
        const int n = int(QString::fromUtf8(aXml).count(aKural.mid(1, esit - 1)));
        return n == aKural.mid(esit + 1).toInt() ? QString() : aKural + QStringLiteral(" (%1)").arg(n);
    }
    const int herhangi = aKural.indexOf(QLatin1Char('~'));
    // '~' selects this kind only when it comes before the first '='. "Note~a=b" looks for a note
    // with the text "a=b", while a '~' to the right of an '=' belongs to the expected value.
    if (herhangi > 0 && (esit < 0 || herhangi < esit)) {
        const QString deger = aKural.mid(herhangi + 1);
        for (const QDomElement &e : Bul(kok, aKural.left(herhangi)))
            if (e.text() == deger)
                return {};
        return aKural;
    }
    QString yol = aKural.left(esit), nitelik;
    // '@' is searched in the path part alone, so an expected value with an '@' in it, such as a
    // postbox, is not cut. "InvoiceLine/InvoicedQuantity@unitCode=C62" gives the path
    // "InvoiceLine/InvoicedQuantity" and the attribute unitCode.
    if (const int a = yol.indexOf(QLatin1Char('@')); a > 0) {
        nitelik = yol.mid(a + 1);
        yol = yol.left(a);
    }
    // This kind judges the first match and ignores later ones. A rule on a repeated element needs
    // an index in its path, or '~' when the position does not matter.
    const QList<QDomElement> l = Bul(kok, yol);
    if (l.isEmpty())
        return aKural + QStringLiteral(" (none)");
    // A missing attribute reads as an empty string, so it fails against a non-empty value and is
    // reported with empty brackets, whereas a missing element is reported as "(none)".
    const QString var = nitelik.isEmpty() ? l.first().text() : l.first().attribute(nitelik);
    return var == aKural.mid(esit + 1) ? QString() : aKural + QStringLiteral(" (") + var + QLatin1Char(')');
}

// Gives the tests that call UblYazici directly the template held by the service, so that their
// documents embed what UblSablonu() returns for the same set-up.
QByteArray UblSablonu(const TResmiFaturaService &s) { return s.UblSablonu(); }

// A written document against its golden file (tests/data/ubl/<ad>.xml),
// canonicalised with the embedded template masked.
void Golden(const QByteArray &aXml, const QString &ad)
{
    // The QVERIFY and QCOMPARE macros return from the function they stand in. A failure here ends
    // Golden() and not the calling test, so the call belongs at the end of a test, where nothing
    // else relies on its success.
    QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/%1.xml").arg(ad));
    // With the variable set to a non-zero number the golden file is written from the current
    // output and the comparison is left out, so such a run proves nothing about the document. An
    // unset or non-numeric value counts as 0 and leads to the comparison.
    if (qEnvironmentVariableIntValue("KALMORA_UBL_GOLDEN_YAZ")) {
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(ublkarsilastirma::Maskele(aXml));
        return;
    }
    QVERIFY2(g.open(QIODevice::ReadOnly), qPrintable(g.fileName()));
    const QByteArray beklenen = ublkarsilastirma::Kanonik(g.readAll());
    // Guards the comparison below: if the golden text came out empty, a document whose canonical
    // form is empty as well would otherwise pass.
    QVERIFY(!beklenen.isEmpty());
    QCOMPARE(QString::fromUtf8(ublkarsilastirma::Kanonik(aXml)), QString::fromUtf8(beklenen));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and this class relies on it. The earlier
// tests fill yazilanlar, belgeler, kurallar and onKontrolKabul, and the last three slots judge
// what has gathered there. New tests that write documents go before those three. Running one of
// the three alone fails on its check that something was gathered.
class TestResmiFaturaUbl : public QObject {
    Q_OBJECT

    EdocDb d;
    // Every document the service writes here goes through validate.sh at the end.
    QDir yazilanlar{kalmora::test::ownProcessFolder(QStringLiteral(KALMORA_UBL_YAZILAN))};
    // Numbers the copies as kenar_01.xml, kenar_02.xml and so on, since the row names hold spaces,
    // colons and percent signs. It goes up when a row reaches its copy, so a row that fails
    // earlier shifts the numbers of those after it.
    int kenarSayaci = 0;
    // The invoices stored here, for the check of their stored figures.
    QList<int> belgeler;
    // The bad inputs' documents (written whatever the pre-send check says)
    // and the pre-send check's verdict on each.
    QDir kurallar{QStringLiteral(KALMORA_UBL_YAZILAN "_kurallar")};
    // The key is the file name in kurallar without ".xml", for example "k01", and the value is
    // what ValidateUbl() said. badInputs() fills it and badInputsSameVerdictAsValidator() looks up
    // the files by these keys.
    QHash<QString, bool> onKontrolKabul;

    // A patient or an institution card with its address and the given number.
    int AdresliKart(bool aKurum, QString aNumara, const QString &aAd = QStringLiteral("KART"))
    {
        if (aNumara.isNull())
            aNumara = QStringLiteral(""); // an empty number, not NULL
        // The province and district ids are the two GRUP rows that initTestCase() inserts, so both
        // kinds of card have a full address and the number is what varies. The returned id is the
        // CARI_ID that the tests pass to FindCariBaseByID().
        if (aKurum) {
            const int id = d.Kurum(aAd);
            d.Exec("UPDATE KURUM SET SEHIR_ID = 990001, ILCE_ID = 990002, VERGI_NOSU = ?, VERGI_DAIRESI = 'HİTİT' "
                   "WHERE CARI_ID = ?",
                   {aNumara, id});
            return id;
        }
        const int id = d.Hasta(aAd);
        d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = ?, SEHIR_ID = 990001, ILCE_ID = 990002 WHERE CARI_ID = ?", {aNumara, id});
        return id;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The folder must start empty for two reasons: the last test judges every XML file it
        // finds there, so a leftover of an earlier run would count, and QFile::copy refuses to
        // overwrite, so the same row would fail on its second run.
        QVERIFY(yazilanlar.removeRecursively() || !yazilanlar.exists());
        QVERIFY(yazilanlar.mkpath(QStringLiteral(".")));
        QVERIFY(kurallar.removeRecursively() || !kurallar.exists());
        QVERIFY(kurallar.mkpath(QStringLiteral(".")));
        d.OpenEdoc();
        // The province and district rows go in after OpenEdoc() and before the cards that refer to
        // them by id.
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990001}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "IL"}, {"KOD", "06"},
                                             {"ACIKLAMA", "Ankara"}});
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990002}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "ILCE"}, {"KOD", "0601"},
                                             {"ACIKLAMA", "Keçiören"}});
        // The shared patient and institution get a full address and numbers of the right length,
        // 11 and 10 digits. Tests that use these two cards thus pass the receiver checks, and a
        // message they see comes from what they set up themselves.
        d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = '10000000146', SEHIR_ID = 990001, ILCE_ID = 990002 WHERE CARI_ID = ?",
               {d.hastaId});
        d.Exec("UPDATE KURUM SET SEHIR_ID = 990001, ILCE_ID = 990002, VERGI_NOSU = '7750409379', "
               "VERGI_DAIRESI = 'HİTİT' WHERE CARI_ID = ?",
               {d.kurumId});
    }
    void cleanupTestCase() { d.CloseShared(); }

    // The enums travel through the table as int and layouts() casts them back. The row name is
    // also the file name: the golden document and the copy for the validator are both
    // rf_<row>.xml, so renaming a row means renaming its golden file.
    void layouts_data()
    {
        QTest::addColumn<int>("kurumTipi"); // -1: a person's invoice
        QTest::addColumn<int>("kdv");
        QTest::addColumn<int>("belge");
        QTest::addColumn<int>("entegrator");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("ek"); // "elektronik": sent by e-mail; "kamu": a public receiver with IBAN; "hizmet": fees only
        // A line reads quantity x price @ VAT rate, with semicolons between the lines.
        // "2x11@10;1x59@20" is two pieces at 11 with 10 % and one at 59 with 20 %, the prices
        // holding their VAT here because the row says kdvDahil.
        QTest::newRow("kisi_kdvdahil") << -1 << int(kdvDahil) << int(ebtEArsiv) << int(efktEFinans) << "2x11@10;1x59@20" << "";
        QTest::newRow("kisi_efinans_elektronik") << -1 << int(kdvDahil) << int(ebtEArsiv) << int(efktEFinans) << "1x24@20" << "elektronik";
        QTest::newRow("kisi_kdvharic") << -1 << int(kdvHaric) << int(ebtEArsiv) << int(efktDigitalPlanet) << "2x10@10;3x17.35@20" << "";
        QTest::newRow("kisi_karisik") << -1 << int(kdvDahil) << int(ebtEArsiv) << int(efktEFinans) << "1x10.1@1;1x110@10;2x60@20;1x5.5@10" << "";
        QTest::newRow("kisi_sifir") << -1 << int(kdvDahil) << int(ebtEArsiv) << int(efktEFinans) << "1x50@0;1x12@20" << "";
        // Institution rows leave satir empty, since their amounts are set by the switch in
        // layouts() according to kurumTipi. "sgk" and "sgk_hizmet" share one type and differ by ek
        // alone.
        QTest::newRow("sgk") << int(rfktipSgk) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("sgk_hizmet") << int(rfktipSgk) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "hizmet";
        QTest::newRow("gkk") << int(rfktipGkk) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("medical") << int(rfktipMedical) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("sgk_manuel") << int(rfktipSgkManuel) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("optik") << int(rfktipSgkOptik) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("cetas") << int(rfktipCetas) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("diger_kurum") << int(rfktipHepsi) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "";
        QTest::newRow("kamu_iban") << int(rfktipHepsi) << int(kdvDahil) << int(ebtEFatura) << int(efktEFinans) << "" << "kamu";
    }
    void layouts()
    {
        QFETCH(int, kurumTipi);
        QFETCH(int, kdv);
        QFETCH(int, belge);
        QFETCH(int, entegrator);
        QFETCH(QString, satir);
        QFETCH(QString, ek);
        auto p = eBelgeParametreleri();
        p->EFaturaKullanimTipi = TEFaturaKullanimTipi(entegrator);
        // The IBAN goes into the sender's parameters in this one row. parametreler() shows that a
        // public receiver is what brings it into the document.
        if (ek == QLatin1String("kamu"))
            p->IBAN = QStringLiteral("TR330006100519786457841326");
        // Both texts are set for every row. The optician document prints them, and validate()
        // shows that the pre-send check asks for both when the invoice is of that type.
        p->OptikTesisKodu = QStringLiteral("OPT-77");
        p->OptikFirmaAdi = QStringLiteral("Net Optik");
        auto o = d.Yeni(p);
        o.s->SetEczaneParametreleri(Eczane());
        TResmiFaturaService &s = *o.s;
        const bool kisi = kurumTipi < 0;
        s.New(kisi ? rftipSahis : rftipKurum, kisi ? rfktipHepsi : TResmiFaturaKurumTipi(kurumTipi));
        TResmiFatura &f = *s.Entity();
        f.SetCari(s.FindCariBaseByID(kisi ? d.hastaId : d.kurumId));
        // The date and the UUID below are fixed because the document is compared with a golden
        // file and with a second writing of itself. A value that changes from run to run would
        // break both comparisons.
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetKdvDurumu(TKdvDurumu(kdv));
        f.SetEBelgeTipi(TEBelgeTipi(belge));
        f.SetEBelgeGonderimSekli(ek == QLatin1String("elektronik") ? bgsElektronik : bgsKagit);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        f.SetReceteSayisi(kisi ? 0 : 12);
        // The postbox is what makes this receiver a public institution. It is set on the card
        // object of the invoice and taken off again further down.
        if (ek == QLatin1String("kamu"))
            f.Cari()->SetEFaturaAlias(QStringLiteral("urn:mail:defaultpk@muhasebat.gov.tr"));
        f.SetDokumNo(kisi ? QString() : QStringLiteral("D-4411"));
        if (kisi) {
            // The discount rates are set before the lines are added, and FisiHesapla() comes last.
            // A person's totals come from the lines, so this branch never sets NetTutar, while the
            // institution cases below set it by hand.
            f.SetIskontoOrani1(10);
            f.SetIskontoOrani2(5);
            for (TResmiFaturaHareketDto h : satirlar(satir))
                s.AddUpdateFaturaHareketi(h);
            s.FisiHesapla();
        }
        // A person's row carries -1 and falls through to default. In the other cases the parts
        // must add up to NetTutar to the kuruş, because an invoice whose parts miss its payable is
        // refused, as sumsOff() shows.
        switch (kurumTipi) {
        case rfktipSgk:
        case rfktipGkk:
            // Payables with their VAT; fees apart from theirs.
            f.SetSgkDonemBilgisi(QStringLiteral("2026/02"));
            f.SetSgkFaturaGrubu(QStringLiteral("A Grubu"));
            // The period and the group are set before this branch, as the name of the fee line is
            // made from them. The fee comes without its VAT, so 50 + 9 = 59, and the break leaves
            // the switch before the prescription amounts are set.
            if (ek == QLatin1String("hizmet")) {
                // The 18 % fee is the invoice's only VAT.
                f.SetHizmetBedeli(50);
                f.SetHizmetBedeliKdv(9);
                f.SetNetTutar(59);
                f.SetSgkToplamOdenecekTutar(59);
                break;
            }
            f.SetSgkOdenecekTutar10(1100);
            f.SetSgkKdvTutar10(100);
            f.SetSgkOdenecekTutar20(120);
            f.SetSgkKdvTutar20(20);
            f.SetHizmetBedeli(50);
            f.SetHizmetBedeliKdv(9);
            f.SetHizmetBedeliTutar20(30);
            f.SetHizmetBedeliKdv20(6);
            // 1100 and 120 already hold their VAT, while the fees are counted with theirs: 1100 +
            // 120 + (50 + 9) + (30 + 6) = 1315. The 100 and 20 set as VAT are parts of the
            // payables and are not added again.
            f.SetNetTutar(1315);
            f.SetSgkToplamOdenecekTutar(1315);
            break;
        case rfktipMedical:
        case rfktipSgkManuel:
            f.SetAciklama(QStringLiteral("Şubat 2026"));
            f.SetKDVTutar10(100);
            f.SetHizmetBedeli(50);
            f.SetHizmetBedeliKdv(8.33);
            // VAT of 100 at 10 % stands for 1000 + 100 = 1100, and the fee of 50 already holds its
            // 8.33, so 1100 + 50 = 1150. HKPTutari, set below, is not part of this sum.
            f.SetNetTutar(1150);
            f.SetToplamTutar(1150);
            f.SetHKPTutari(25);
            break;
        case rfktipSgkOptik:
            f.SetOptikGrupBaslik1(QStringLiteral("Gözlük Camı"));
            f.SetOptikGrupTutar1(1100);
            f.SetOptikGrupBaslik3(QStringLiteral("Çerçeve"));
            f.SetOptikGrupTutar3(550);
            f.SetNetTutar(1650);
            break;
        case rfktipCetas:
            // Prescriptions 880 with 80 VAT, fee 60 with 10 VAT, price difference 50 + 5 VAT;
            // as the institution window stores it, Cetas's total is both amounts and its
            // VAT holds every part's.
            f.SetCetasToplamKdv(95);
            f.SetHizmetBedeli(60);
            f.SetHizmetBedeliKdv(10);
            f.SetCetasToplamFiyatFarki(50);
            f.SetCetasToplamIskonto(44);
            // The parts are 880 + 60 + 50 + 5 = 995, and their VAT 80 + 10 + 5 = 95 is
            // CetasToplamKdv. The discount of 44 is not subtracted in this sum, whereas KDVTutar
            // below holds the prescriptions' 80 alone.
            f.SetNetTutar(995);
            f.SetToplamTutar(995);
            f.SetKDVTutar(80);
            break;
        case rfktipHepsi:
            f.SetKDVTutar10(100);
            f.SetNetTutar(1100);
            break;
        default: break;
        }
        const TUblBelge b = s.UblBelgesi(QStringLiteral("ABC2026000000001"));
        // Kontrol() returns one message for each broken rule. An empty list has to come before the
        // files are written, since a document with messages is not one to freeze as a golden file.
        QCOMPARE(UblYazici::Kontrol(b), QStringList());
        // Through the service to the files, with the built-in template.
        const QString ad = QString::fromLatin1(QTest::currentDataTag());
        // Each row writes into a folder of its own, because all rows use the same invoice number
        // and so the same file name. The validator at the end lists the files of yazilanlar itself
        // and not of its subfolders, hence the copy below under the row's name.
        QDir klasor(yazilanlar.filePath(ad));
        QVERIFY(klasor.mkpath(QStringLiteral(".")));
        QVERIFY(s.UblCreate(klasor.path() + QLatin1Char('/'), QStringLiteral("ABC2026000000001")));
        QFile x(klasor.filePath(QStringLiteral("ABC2026000000001.xml")));
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QByteArray xml = x.readAll();
        QVERIFY(QFile::copy(x.fileName(), yazilanlar.filePath(QStringLiteral("rf_%1.xml").arg(ad))));
        // Turkish settings write the same bytes.
        {
            const QLocale eski;
            // The default locale steers Qt's locale-aware conversions and LC_NUMERIC those of the
            // C library, where Turkish settings use a decimal comma. Both are switched, so that a
            // number written through either way would show as a difference in the bytes.
            QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
            // setlocale returns null and changes nothing when the system lacks the locale, and the
            // comparison would then pass without having tested the C library. The result is kept
            // and checked once the settings are restored.
            const bool clib = std::setlocale(LC_NUMERIC, "tr_TR.UTF-8") != nullptr;
            QDir tr(klasor.filePath(QStringLiteral("tr")));
            tr.mkpath(QStringLiteral("."));
            s.UblCreate(tr.path() + QLatin1Char('/'), QStringLiteral("ABC2026000000001"));
            // Both settings go back before the next QVERIFY2. A failing check leaves the function
            // at once, and the tests after this one would otherwise run with a decimal comma.
            std::setlocale(LC_NUMERIC, "C");
            QLocale::setDefault(eski);
            QVERIFY2(clib, "tr_TR.UTF-8 (LOCPATH of the test) is missing");
            QFile t(tr.filePath(QStringLiteral("ABC2026000000001.xml")));
            QVERIFY(t.open(QIODevice::ReadOnly));
            // Compares raw bytes and not the canonical form, so a change in whitespace or
            // attribute order fails too.
            QVERIFY(t.readAll() == xml);
        }
        // Done ahead of the golden part, which can leave the function early, either by a failed
        // check or by the return of a run that rewrites the golden files.
        if (ek == QLatin1String("kamu"))
            f.Cari()->SetEFaturaAlias(QString());
        // These are the steps of Golden() written out in place, with the prefix "rf_" put before
        // the row name. A change to how golden files are masked or compared has to be made in
        // both.
        QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/rf_%1.xml").arg(ad));
        if (qEnvironmentVariableIntValue("KALMORA_UBL_GOLDEN_YAZ")) {
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(ublkarsilastirma::Maskele(xml));
            return;
        }
        QVERIFY2(g.open(QIODevice::ReadOnly), qPrintable(g.fileName()));
        const QByteArray beklenen = ublkarsilastirma::Kanonik(g.readAll());
        QVERIFY(!beklenen.isEmpty());
        QCOMPARE(QString::fromUtf8(ublkarsilastirma::Kanonik(xml)), QString::fromUtf8(beklenen));
    }

    // The service call to the files: the document with the built-in template
    // embedded beside that template; a bad number leaves nothing.
    void ublCreate()
    {
        auto o = d.Yeni();
        o.s->SetEczaneParametreleri(Eczane());
        o.s->New(rftipSahis, rfktipHepsi);
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(d.hastaId));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(ebtEArsiv);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        for (TResmiFaturaHareketDto h : satirlar("1x11@10"))
            o.s->AddUpdateFaturaHareketi(h);
        o.s->FisiHesapla();
        QTemporaryDir dir;
        // The folder is passed with a slash at its end, as in the other calls of UblCreate() here.
        // The XML and the template are then found in it under the invoice number.
        QVERIFY(o.s->UblCreate(dir.path() + QLatin1Char('/'), QStringLiteral("ABC2026000000007")));
        QFile x(dir.filePath(QStringLiteral("ABC2026000000007.xml"))), t(dir.filePath(QStringLiteral("ABC2026000000007.xslt")));
        QVERIFY(x.open(QIODevice::ReadOnly) && t.open(QIODevice::ReadOnly));
        const QByteArray xml = x.readAll(), xslt = t.readAll();
        QVERIFY(xslt.contains("alt=\"Firma Logo\""));
        // The bytes embedded in the document and those of the file beside it must be the same.
        // Encoding the file just read and searching for it in the XML proves this without parsing
        // the document.
        QVERIFY(xml.contains(xslt.toBase64()));
        QVERIFY(UblYazici::SemaHatasi(xml).isEmpty());
        // Both numbers have 16 characters, as a good one does, so it is not their length that gets
        // them refused. The first would lead out of the folder if it were used as a file name, and
        // the second has its series in lower case.
        for (const QString &no : {QStringLiteral("../2026000000007"), QStringLiteral("abc2026000000007")}) {
            QTemporaryDir bos;
            QVERIFY_THROWS_EXCEPTION(Exception, o.s->UblCreate(bos.path() + QLatin1Char('/'), no));
            // The folder is new for each number, so being empty afterwards shows that the refusal
            // came before the XML or the template was written.
            QVERIFY(QDir(bos.path()).isEmpty());
        }
    }

    // The public postboxes and the 0 % exemption from the parameters, the
    // published ones and GİB's 351 when they are empty.
    void parametreler_data()
    {
        // The expected code is 351 in all four rows. In the third it comes from the parameter, and
        // in the others the parameter is empty and the fallback has to supply it.
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("kamuParametresi");
        QTest::addColumn<QString>("muafiyet");
        QTest::addColumn<bool>("kamu");
        QTest::addColumn<QString>("kod");
        QTest::newRow("published accounting postbox") << "urn:mail:defaultpk@muhasebat.gov.tr" << "" << "" << true << "351";
        QTest::newRow("published SGK postbox") << "urn:mail:defaultpk@sgk.gov.tr" << "" << "" << true << "351";
        QTest::newRow("parameter postbox") << "urn:mail:kamu@ornek.gov.tr" << "urn:mail:kamu@ornek.gov.tr" << "351" << true << "351";
        QTest::newRow("other postbox") << "urn:mail:defaultpk@firma.com.tr" << "" << "" << false << "351";
    }
    void parametreler()
    {
        QFETCH(QString, alias);
        QFETCH(QString, kamuParametresi);
        QFETCH(QString, muafiyet);
        QFETCH(bool, kamu);
        QFETCH(QString, kod);
        auto p = eBelgeParametreleri();
        p->EFaturaKamuPostaKutusu = kamuParametresi;
        p->KdvMuafiyetKodu = muafiyet;
        p->KdvMuafiyetNedeni = muafiyet.isEmpty() ? QString() : QStringLiteral("Diğer");
        // Set in each row, including the one with an ordinary receiver. There an empty b.Iban
        // shows that the IBAN is left out because of the receiver and not because none was given.
        p->IBAN = QStringLiteral("TR330006100519786457841326");
        auto o = d.Yeni(p);
        o.s->SetEczaneParametreleri(Eczane());
        o.s->New(rftipKurum, rfktipHepsi);
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(d.kurumId));
        f.Cari()->SetEFaturaAlias(alias);
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(ebtEFatura);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        f.SetNetTutar(500); // no VAT: one 0 % line
        const TUblBelge b = o.s->UblBelgesi(QStringLiteral("ABC2026000000001"));
        // The postbox is needed while UblBelgesi() reads the card and is taken off before the
        // first check that could leave the function.
        f.Cari()->SetEFaturaAlias(QString());
        QCOMPARE(b.KamuAlicisi, kamu);
        QCOMPARE(b.Iban.isEmpty(), !kamu);
        QCOMPARE(b.MuafiyetKodu, kod);
        const QByteArray xml = UblYazici::Xml(b, sablon);
        QVERIFY(xml.contains("<cbc:TaxExemptionReasonCode>" + kod.toUtf8() + "</cbc:TaxExemptionReasonCode>"));
        // The structure and the written text are checked apart: b carries the decision about the
        // receiver, and the XML must hold payment means in the same cases and no others.
        QCOMPARE(xml.contains("<cac:PaymentMeans>"), kamu);
        QVERIFY(UblYazici::SemaHatasi(xml).isEmpty());
    }

    // Amounts that do not come to the payable stop the document, with the difference.
    void sumsOff()
    {
        auto o = d.Yeni();
        o.s->SetEczaneParametreleri(Eczane());
        o.s->New(rftipKurum, rfktipSgk);
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(d.kurumId));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(ebtEFatura);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        f.SetSgkOdenecekTutar10(1100);
        f.SetSgkKdvTutar10(100);
        // The part is 1100 with its VAT of 100 inside, so a payable of 1150 leaves 50 unexplained.
        // The message gives the difference with a decimal comma, "50,00".
        f.SetNetTutar(1150);
        const TValidateUblDto r = o.s->ValidateUbl();
        QVERIFY(!r.Success);
        QVERIFY2(r.Messages.contains(QStringLiteral("fark 50,00 TL")), qPrintable(r.Messages));
        // All amounts 0: no line, refused.
        f.SetSgkOdenecekTutar10(0);
        f.SetSgkKdvTutar10(0);
        // The payable goes to 0 along with the parts. The sums then agree, and what is refused is
        // a document without a line.
        f.SetNetTutar(0);
        QVERIFY(o.s->ValidateUbl().Messages.contains(QStringLiteral("satır yok")));
        f.SetEBelgeTipi(ebtDiger);
        // ValidateUbl() reports by way of Messages, whereas UblBelgesi() throws. A caller that
        // skips the pre-send check therefore needs a catch.
        QVERIFY_THROWS_EXCEPTION(Exception, o.s->UblBelgesi(QStringLiteral("ABC2026000000001")));
    }

    void validate_data()
    {
        QTest::addColumn<bool>("eczaneIlsiz");
        QTest::addColumn<int>("kurumTipi");
        QTest::addColumn<QStringList>("mesajlar");
        // The list holds the complete text of the expected messages in their order, and an empty
        // list means that the invoice must be accepted. A change of wording or order in the check
        // has to be repeated here.
        QTest::newRow("everything filled") << false << int(rfktipSgk) << QStringList();
        QTest::newRow("pharmacy without city")
            << true << int(rfktipSgk) << QStringList{QStringLiteral("\"Gönderici İl\" girilmesi zorunludur. Eczane tanımlarından girebilirsiniz.")};
        QTest::newRow("optician without its data")
            << false << int(rfktipSgkOptik)
            << QStringList{QStringLiteral("\"Optik Tesis Kodu\" girilmesi zorunludur Program Ayarları -> Optisyen Bilgileri bölümünden girebilirsiniz."),
                           QStringLiteral("\"Optik Firma Adı\" girilmesi zorunludur Program Ayarları -> Optisyen Bilgileri bölümünden girebilirsiniz.")};
    }
    void validate()
    {
        QFETCH(bool, eczaneIlsiz);
        QFETCH(int, kurumTipi);
        QFETCH(QStringList, mesajlar);
        auto o = d.Yeni();
        auto e = Eczane();
        if (eczaneIlsiz)
            e->Il.clear();
        o.s->SetEczaneParametreleri(e);
        o.s->New(rftipKurum, TResmiFaturaKurumTipi(kurumTipi));
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(d.kurumId));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(ebtEFatura);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        // The social-security amounts and the optician group are both filled, each coming to 1100.
        // One set-up so serves either institution type, and the sums never add a message of their
        // own.
        f.SetSgkOdenecekTutar10(1100);
        f.SetSgkKdvTutar10(100);
        f.SetNetTutar(1100);
        f.SetOptikGrupBaslik1(QStringLiteral("Cam"));
        f.SetOptikGrupTutar1(1100);
        const TValidateUblDto r = o.s->ValidateUbl();
        // Success must be true exactly when no message is expected, so a message that comes with
        // Success still true, or a silent refusal, fails as well.
        QVERIFY2(r.Success == mesajlar.isEmpty(), qPrintable(r.Messages));
        // Skipping empty parts turns an empty Messages into an empty list, which equals the
        // expected one, and drops the empty piece after a closing newline.
        QCOMPARE(r.Messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts), mesajlar);
    }

    // The documents' edge cases, one row each: how the invoice is set up and
    // what the written document must and must not hold.
    void documentEdgeCases_data()
    {
        // The row name does more than name: documentEdgeCases() picks the set-up, the integrator
        // and the pharmacy by words in it. Renaming a row can change what it tests, and a new row
        // needs a branch there. The rules in the list are read by Denetle().
        QTest::addColumn<QStringList>("kurallar");
        // Common start of the paths that lead to the receiver's party, used by the rules on who
        // stands as the customer.
        const QString sgk = QStringLiteral("AccountingCustomerParty/Party/");
        // The counts close what the paths leave open: "OPT-77" stands twice, in the note and in
        // the second document reference, and "Net Optik" once, in the third. A further copy
        // elsewhere in the document fails the row.
        QTest::newRow("optician, two of three groups")
            << QStringList{"LineCountNumeric=2", "#InvoiceLine=2", "AccountingCost=SAGLIK_OPT",
                           "Note~Optik Tesis Kodu : OPT-77", "AdditionalDocumentReference[2]/DocumentType=OPT-77",
                           "AdditionalDocumentReference[3]/DocumentType=Net Optik", "$OPT-77=2", "$Net Optik=1",
                           "InvoiceLine[1]/Item/Name=Gözlük Camı", "InvoiceLine[2]/Item/Name=Çerçeve"};
        QTest::newRow("optician, only the second group")
            << QStringList{"#InvoiceLine=1", "InvoiceLine/ID=1", "InvoiceLine/Item/Name=Lens"};
        // GKK and SGK are set up with the same amounts and differ in type. The zero counts here
        // and the customer's name prove that the parts special to SGK stay out of a GKK document.
        QTest::newRow("GKK: social-security notes, a sale from the receiver record")
            << QStringList{"InvoiceTypeCode=SATIS", "Note~Ecz.İnd.Tutar   : 0.00", "Note~Reç.Adeti       : 12",
                           "!AccountingCost", "!InvoicePeriod", "$MUKELLEF_KODU=0", "$SOSYAL GÜVENLİK KURUMU=0",
                           sgk + "PartyName/Name=SGK İL MÜDÜRLÜĞÜ"};
        QTest::newRow("SGK: zero note amounts are written, the institution is the customer")
            << QStringList{"InvoiceTypeCode=SGK", "Note~İlaç Kat. Pay   : 0.00", "Note~Rec.Kat.Elden   : 0.00",
                           "AccountingCost=SAGLIK_ECZ", sgk + "PartyName/Name=SOSYAL GÜVENLİK KURUMU",
                           "AdditionalDocumentReference[2]/DocumentTypeCode=MUKELLEF_KODU"};
        QTest::newRow("SGK without a period: the month of the invoice date")
            << QStringList{"InvoicePeriod/StartDate=2024-02-01", "InvoicePeriod/EndDate=2024-02-29"};
        // The lines go up by rate with the fee last, although the set-up fills 10 % before 8 %.
        // LineCountNumeric and the number of lines are checked separately, since one is a written
        // figure and the other the actual count.
        QTest::newRow("SGK at 8 and 10 with a fee: lines 1 and 2, the fee 3")
            << QStringList{"LineCountNumeric=3", "#InvoiceLine=3", "InvoiceLine[1]/TaxTotal/TaxSubtotal/Percent=8",
                           "InvoiceLine[2]/TaxTotal/TaxSubtotal/Percent=10", "InvoiceLine[3]/ID=3",
                           "InvoiceLine[3]/Item/Name=2026/02 A Grubu 12 Adet Hizmet Bedeli (%18)"};
        // The rate follows from the amounts: VAT of 9 on a fee of 50 is 18 %. The count of one
        // subtotal shows that the prescription amounts, set to 0 in this row, leave no empty 10 %
        // entry.
        QTest::newRow("SGK whose only VAT is the 18 % fee")
            << QStringList{"#InvoiceLine=1", "#TaxTotal/TaxSubtotal=1", "TaxTotal/TaxSubtotal/Percent=18",
                           "TaxTotal/TaxSubtotal/TaxAmount=9.00", "InvoiceLine/Item/Name=2026/02 A Grubu 12 Adet Hizmet Bedeli (%18)"};
        // The line name drops "12 Adet" when the count is 0 instead of saying "0 Adet", while the
        // note still states the 0.
        QTest::newRow("SGK without a prescription count: names without it")
            << QStringList{"InvoiceLine[1]/Item/Name=2026/02 A Grubu Reçete Bedeli (%10)", "Note~Reç.Adeti       : 0"};
        QTest::newRow("medical supply at 10 and 20 %: one line per rate")
            << QStringList{"#InvoiceLine=2", "InvoiceLine[1]/TaxTotal/TaxSubtotal/Percent=10",
                           "InvoiceLine[2]/TaxTotal/TaxSubtotal/Percent=20", "#TaxTotal/TaxSubtotal=2"};
        QTest::newRow("Cetas without a discount: no allowance")
            << QStringList{"!InvoiceLine/AllowanceCharge", "!AllowanceCharge", "InvoiceLine[1]/TaxTotal/TaxSubtotal/Percent=10"};
        QTest::newRow("Cetas at 18 %: the prescription line names no rate")
            << QStringList{"#InvoiceLine=1", "!InvoiceLine[1]/TaxTotal/TaxSubtotal/Percent",
                           "InvoiceLine[1]/TaxTotal/TaxAmount=80.00", "TaxTotal/TaxSubtotal/Percent=18"};
        QTest::newRow("public receiver without IBAN: payment means without an account number")
            << QStringList{"PaymentMeans/PaymentMeansCode=30", "PaymentMeans/PayeeFinancialAccount/CurrencyCode=TRY",
                           "!PaymentMeans/PayeeFinancialAccount/ID", "BuyerCustomerParty/Party/PartyName/Name=SGK İL MÜDÜRLÜĞÜ"};
        // The three e-archive rows cover how the sending type is passed on: through eFinans it is
        // a note, through Digital Planet a document reference along with a signature, and without
        // an integrator it appears nowhere.
        QTest::newRow("e-archive on paper through eFinans")
            << QStringList{"Note~Gönderim Şekli:KAGIT", "!Signature", "$SendingType=0", "ProfileID=EARSIVFATURA"};
        QTest::newRow("e-archive on paper through Digital Planet")
            << QStringList{"$Gönderim Şekli=0", "Signature/ID@schemeID=VKN_TCKN",
                           "Signature/DigitalSignatureAttachment/ExternalReference/URI=#Signature_ABC2026000000001",
                           "AdditionalDocumentReference[2]/ID=0", "AdditionalDocumentReference[2]/DocumentTypeCode=SendingType",
                           "AdditionalDocumentReference[2]/DocumentType=KAGIT"};
        QTest::newRow("e-archive without an integrator")
            << QStringList{"$Gönderim Şekli=0", "!Signature", "$SendingType=0"};
        // The set-up gives the pharmacist a TC number in every row, so this one also shows that a
        // ten-digit tax number wins over it. Once the tax number is cleared, the next row falls
        // back to the TC number and then has to name the person.
        QTest::newRow("pharmacy with a ten-digit tax number")
            << QStringList{"AccountingSupplierParty/Party/PartyIdentification/ID@schemeID=VKN",
                           "AccountingSupplierParty/Party/PartyIdentification/ID=1234567890",
                           "!AccountingSupplierParty/Party/Person"};
        QTest::newRow("pharmacy without a tax number")
            << QStringList{"AccountingSupplierParty/Party/PartyIdentification/ID@schemeID=TCKN",
                           "AccountingSupplierParty/Party/PartyIdentification/ID=10000000146",
                           "AccountingSupplierParty/Party/Person/FirstName=Mehmet",
                           "AccountingSupplierParty/Party/Person/FamilyName=Demir"};
        // The prices hold their VAT: the two lines at 10 % come to 22 + 11 = 33, which is 30.00 +
        // 3.00, and the line at 20 % to 12, which is 10.00 + 2.00. The repeated rate is joined in
        // the total but not in the lines.
        QTest::newRow("person lines at 10, 20, 10: one total, two rates, the lines keep theirs")
            << QStringList{"#TaxTotal=1", "#TaxTotal/TaxSubtotal=2", "TaxTotal/TaxSubtotal[1]/Percent=10",
                           "TaxTotal/TaxSubtotal[1]/TaxableAmount=30.00", "TaxTotal/TaxSubtotal[2]/Percent=20",
                           "TaxTotal/TaxSubtotal[2]/TaxableAmount=10.00", "InvoiceLine[3]/TaxTotal/TaxSubtotal/Percent=10"};
        QTest::newRow("person line at 0 %: rate 0 with the exemption")
            << QStringList{"TaxTotal/TaxSubtotal/Percent=0", "TaxTotal/TaxSubtotal/TaxAmount=0.00",
                           "TaxTotal/TaxSubtotal/TaxCategory/TaxExemptionReasonCode=351",
                           "InvoiceLine/TaxTotal/TaxSubtotal/Percent=0"};
        // Both the note and the quantity need a point as decimal sign, even while the default
        // locale would write 1,5.
        QTest::newRow("quantity 1.5 under Turkish settings")
            << QStringList{"InvoiceLine/Note=MIK:1.5!#", "InvoiceLine/InvoicedQuantity=1.5",
                           "InvoiceLine/InvoicedQuantity@unitCode=C62"};
    }
    void documentEdgeCases()
    {
        QFETCH(QStringList, kurallar);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        auto p = eBelgeParametreleri();
        // An integrator is taken from the row name, with eFinans for the rows that do not mention
        // another.
        p->EFaturaKullanimTipi = tag.contains(QStringLiteral("Digital Planet")) ? efktDigitalPlanet
            : tag.contains(QStringLiteral("without an integrator"))             ? efktKullanilmayacak
                                                                                : efktEFinans;
        p->OptikTesisKodu = QStringLiteral("OPT-77");
        p->OptikFirmaAdi = QStringLiteral("Net Optik");
        auto o = d.Yeni(p);
        auto e = Eczane();
        // Set for all rows, as the supplier can only turn into a person when the tax number is
        // missing and a TC number is there to replace it.
        e->TCKimlikNo = QStringLiteral("10000000146");
        if (tag.contains(QStringLiteral("without a tax number")))
            e->VerNosu.clear();
        o.s->SetEczaneParametreleri(e);
        TResmiFaturaService &s = *o.s;
        // The three helpers below do the set-up the rows share. kurum() and kisi() call s.New(),
        // so the reference to the entity is taken after them and not before.
        const auto kurum = [&](TResmiFaturaKurumTipi aTip) {
            s.New(rftipKurum, aTip);
            s.Entity()->SetCari(s.FindCariBaseByID(d.kurumId));
            s.Entity()->SetEBelgeTipi(ebtEFatura);
            s.Entity()->SetReceteSayisi(12);
        };
        const auto kisi = [&](const QString &aSatirlar) {
            s.New(rftipSahis, rfktipHepsi);
            s.Entity()->SetCari(s.FindCariBaseByID(d.hastaId));
            s.Entity()->SetEBelgeTipi(ebtEArsiv);
            for (TResmiFaturaHareketDto h : satirlar(aSatirlar))
                s.AddUpdateFaturaHareketi(h);
            s.FisiHesapla();
        };
        // One prescription amount of 1100 with 100 VAT inside, which already agrees with the
        // payable. A row that adds or clears an amount afterwards has to set NetTutar and
        // SgkToplamOdenecekTutar again.
        const auto sgkTutarlari = [&](TResmiFatura &f) {
            f.SetSgkDonemBilgisi(QStringLiteral("2026/02"));
            f.SetSgkFaturaGrubu(QStringLiteral("A Grubu"));
            f.SetSgkOdenecekTutar10(1100);
            f.SetSgkKdvTutar10(100);
            f.SetNetTutar(1100);
            f.SetSgkToplamOdenecekTutar(1100);
        };
        bool turkce = false;
        // The order of the branches matters, because the later ones search for a piece of the
        // name. "medical supply at 10 and 20 %" contains "0 %" as well and would be set up as a
        // person's line if that test came first.
        if (tag.startsWith(QStringLiteral("optician"))) {
            kurum(rfktipSgkOptik);
            TResmiFatura &f = *s.Entity();
            if (tag.contains(QStringLiteral("second"))) {
                f.SetOptikGrupBaslik2(QStringLiteral("Lens"));
                f.SetOptikGrupTutar2(440);
                f.SetNetTutar(440);
            } else {
                f.SetOptikGrupBaslik1(QStringLiteral("Gözlük Camı"));
                f.SetOptikGrupTutar1(1100);
                f.SetOptikGrupBaslik3(QStringLiteral("Çerçeve"));
                f.SetOptikGrupTutar3(550);
                f.SetNetTutar(1650);
            }
        } else if (tag.startsWith(QStringLiteral("GKK"))) {
            kurum(rfktipGkk);
            sgkTutarlari(*s.Entity());
        } else if (tag.startsWith(QStringLiteral("SGK"))) {
            kurum(rfktipSgk);
            TResmiFatura &f = *s.Entity();
            sgkTutarlari(f);
            // 2024 is a leap year, so the period of an invoice dated 10 February has to end on the
            // 29th. This catches an end date computed with a fixed length of the month.
            if (tag.contains(QStringLiteral("without a period")))
                f.SetTarih(at(2024, 2, 10, 9));
            if (tag.contains(QStringLiteral("prescription count")))
                f.SetReceteSayisi(0);
            if (tag.contains(QStringLiteral("8 and 10"))) {
                f.SetSgkOdenecekTutar8(540);
                f.SetSgkKdvTutar8(40);
                f.SetHizmetBedeli(50);
                f.SetHizmetBedeliKdv(9);
                // 1100 + 540 + 50 + 9 = 1699. The 40 set as VAT at 8 % is already inside the 540,
                // while the fee's 9 comes on top.
                f.SetNetTutar(1699);
                f.SetSgkToplamOdenecekTutar(1699);
            }
            if (tag.contains(QStringLiteral("only VAT"))) {
                // sgkTutarlari() has filled the prescription amounts before, so they have to be
                // cleared for the fee to be the one part left: 50 + 9 = 59.
                f.SetSgkOdenecekTutar10(0);
                f.SetSgkKdvTutar10(0);
                f.SetHizmetBedeli(50);
                f.SetHizmetBedeliKdv(9);
                f.SetNetTutar(59);
                f.SetSgkToplamOdenecekTutar(59);
            }
        } else if (tag.startsWith(QStringLiteral("medical"))) {
            kurum(rfktipMedical);
            TResmiFatura &f = *s.Entity();
            f.SetAciklama(QStringLiteral("Şubat 2026"));
            f.SetKDVTutar10(100);
            f.SetKDVTutar20(20);
            // 100 at 10 % stands for 1100 with VAT and 20 at 20 % for 120, together 1220. The
            // gross amounts are not set, so the document has to work them out from the VAT.
            f.SetNetTutar(1220);
            f.SetToplamTutar(1220);
        } else if (tag.startsWith(QStringLiteral("Cetas"))) {
            kurum(rfktipCetas);
            TResmiFatura &f = *s.Entity();
            f.SetCetasToplamKdv(80);
            if (tag.contains(QStringLiteral("18 %")))
                f.SetKDVTutar18(80);
            else
                f.SetKDVTutar(80);
            f.SetNetTutar(880);
            f.SetToplamTutar(880);
        } else if (tag.startsWith(QStringLiteral("public receiver"))) {
            kurum(rfktipHepsi);
            s.Entity()->SetKDVTutar10(100);
            s.Entity()->SetNetTutar(1100);
            // No IBAN is set for this row, and the postbox alone makes the receiver public. The
            // payment means therefore have to appear with their currency and without an account
            // number.
            s.Entity()->Cari()->SetEFaturaAlias(QStringLiteral("urn:mail:defaultpk@muhasebat.gov.tr"));
        } else if (tag.startsWith(QStringLiteral("e-archive")) || tag.startsWith(QStringLiteral("pharmacy"))) {
            kisi(QStringLiteral("1x11@10"));
            s.Entity()->SetEBelgeGonderimSekli(bgsKagit);
        } else if (tag.contains(QStringLiteral("10, 20, 10"))) {
            kisi(QStringLiteral("2x11@10;1x12@20;1x11@10"));
        } else if (tag.contains(QStringLiteral("0 %"))) {
            kisi(QStringLiteral("1x50@0"));
        } else if (tag.contains(QStringLiteral("1.5"))) {
            kisi(QStringLiteral("1.5x11@10"));
            turkce = true;
        } else {
            QFAIL("no set-up for this row");
        }
        TResmiFatura &f = *s.Entity();
        // An unset QDate has the year 0, so the rows without a date of their own get the fixed one
        // here, while the row of February 2024 keeps its date.
        if (f.Tarih().date().year() < 2000)
            f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        f.SetDokumNo(QStringLiteral("D-4411"));
        QTemporaryDir dir;
        const QLocale eski;
        // The Turkish locale covers the writing alone and goes back to the previous one on the
        // line after the call, before a check can leave the function.
        if (turkce)
            QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const bool yazildi = s.UblCreate(dir.path() + QLatin1Char('/'), QStringLiteral("ABC2026000000001"));
        QLocale::setDefault(eski);
        // The result of the writing is kept in yazildi and checked after this, so that the postbox
        // comes off the card even when nothing was written.
        if (f.Cari())
            f.Cari()->SetEFaturaAlias(QString());
        QVERIFY(yazildi);
        QFile x(dir.filePath(QStringLiteral("ABC2026000000001.xml")));
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QByteArray xml = x.readAll();
        QVERIFY(QFile::copy(x.fileName(), yazilanlar.filePath(QStringLiteral("kenar_%1.xml").arg(++kenarSayaci, 2, 10, QLatin1Char('0')))));
        QDomDocument doc;
        // The second argument turns on namespace processing, without which Bul() finds no element
        // by its local name.
        QVERIFY(doc.setContent(xml, true));
        // The broken rules are gathered and reported together, so one run shows all that is wrong
        // with a row and not just the first of them.
        QStringList tutmayan;
        for (const QString &k : std::as_const(kurallar))
            if (const QString h = Denetle(doc, xml, k); !h.isEmpty())
                tutmayan << h;
        QVERIFY2(tutmayan.isEmpty(), qPrintable(tutmayan.join(QStringLiteral("\n"))));
    }

    // A template of the user's (the parameters' blob) is embedded as it
    // stands, no line replaced, even with a logo and a signature set; the
    // built-in one gets the logo.
    void userTemplateEmbeddedUnchanged_data()
    {
        QTest::addColumn<bool>("kullanici");
        QTest::newRow("user's template with a logo set") << true;
        QTest::newRow("built-in template with a logo set") << false;
    }
    void userTemplateEmbeddedUnchanged()
    {
        QFETCH(bool, kullanici);
        // The CRLF ends, the Turkish letter and the 900 filler lines are there to be preserved. A
        // template that is split into lines, recoded or patched at a fixed line on its way would
        // no longer equal these bytes.
        QByteArray sablonu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        for (int i = 0; i < 900; ++i)
            sablonu += "<!-- satır -->\r\n";
        sablonu += "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>\r\n";
        // Each service loads its record, changes one field and saves it back, which leaves the
        // record's other fields as they were. The logo and the signature are then loaded again
        // into TAppManager, because the saved values would otherwise not reach what it already
        // holds.
        const auto yaz = [](const QByteArray &aXslt, const QByteArray &aLogo, const QByteArray &aImza) {
            TEArsivParametreleriService xs;
            auto x = xs.LoadParametre();
            x->Xslt = aXslt;
            xs.SaveParametre(*x);
            TEFaturaLogoParametreleriService ls;
            auto l = ls.LoadParametre();
            l->Logo = aLogo;
            ls.SaveParametre(*l);
            TEArsivImzaParametreleriService is;
            auto i = is.LoadParametre();
            i->Imza = aImza;
            is.SaveParametre(*i);
            TAppManager::GetInstance().EFaturaLogoParametreleriniYukle();
            TAppManager::GetInstance().EArsivImzaParametreleriniYukle();
        };
        // An empty template stands for the built-in one. The parameters are stored before d.Yeni()
        // creates the service, so that it starts out with them.
        yaz(kullanici ? sablonu : QByteArray(), QByteArrayLiteral("LOGO"), QByteArrayLiteral("IMZA"));
        auto o = d.Yeni();
        o.s->SetEczaneParametreleri(Eczane());
        o.s->New(rftipSahis, rfktipHepsi);
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(d.hastaId));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(ebtEArsiv);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        for (TResmiFaturaHareketDto h : satirlar("1x11@10"))
            o.s->AddUpdateFaturaHareketi(h);
        o.s->FisiHesapla();
        QTemporaryDir dir;
        const bool yazildi = o.s->UblCreate(dir.path() + QLatin1Char('/'), QStringLiteral("ABC2026000000002"));
        // The parameters are shared by the tests that follow, so they are emptied before the first
        // check. A failure below then does not leave a template, logo or signature behind.
        yaz({}, {}, {});
        QVERIFY(yazildi);
        QFile x(dir.filePath(QStringLiteral("ABC2026000000002.xml"))), t(dir.filePath(QStringLiteral("ABC2026000000002.xslt")));
        QVERIFY(x.open(QIODevice::ReadOnly) && t.open(QIODevice::ReadOnly));
        const QByteArray xml = x.readAll(), xslt = t.readAll();
        QVERIFY(xml.contains(xslt.toBase64()));
        if (kullanici) {
            // Byte equality also shows that the logo and the signature, which are both set in this
            // case, were not worked into the user's template.
            QCOMPARE(xslt, sablonu);
        } else {
            QVERIFY(xslt.contains("alt=\"Firma Logo\""));
            // The logo is put in as a data URI. Looking for its base64 text proves that the stored
            // bytes arrived, which the alt text alone would not.
            QVERIFY(xslt.contains("base64," + QByteArrayLiteral("LOGO").toBase64()));
            QVERIFY(xslt.contains("alt=\"İmza Logo\""));
        }
    }

    // Another kind of e-document is refused before anything is written (no
    // profile for it; the template of a kind GİB does not take).
    void otherDocumentKindsRefused_data()
    {
        QTest::addColumn<int>("belge");
        QTest::newRow("e-archive on the internet") << int(ebtEArsivInternet);
        QTest::newRow("other") << int(ebtDiger);
    }
    void otherDocumentKindsRefused()
    {
        QFETCH(int, belge);
        auto o = d.Yeni();
        o.s->SetEczaneParametreleri(Eczane());
        o.s->New(rftipSahis, rfktipHepsi);
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(d.hastaId));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(TEBelgeTipi(belge));
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        for (TResmiFaturaHareketDto h : satirlar("1x11@10"))
            o.s->AddUpdateFaturaHareketi(h);
        o.s->FisiHesapla();
        QTemporaryDir dir;
        // Apart from the kind of document this is an invoice that ublCreate() gets written, so the
        // exception can be laid to the kind. The folder must be empty afterwards, with not even
        // the template in it.
        QVERIFY_THROWS_EXCEPTION(Exception, o.s->UblCreate(dir.path() + QLatin1Char('/'), QStringLiteral("ABC2026000000001")));
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(o.s->ValidateUbl().Messages.contains(QStringLiteral("Yalnızca e-fatura ve e-arşiv")));
    }

    // The pre-send check's receivers and integrators, messages in their order.
    void validateReceivers_data()
    {
        // For a person the name follows the prefix "kisi:", which is five characters long, so
        // mid(5) of "kisi:AY" leaves "AY".
        QTest::addColumn<QString>("alici"); // "kamu": a public institution without address; "kisi:<name>"
        QTest::addColumn<int>("entegrator");
        QTest::addColumn<int>("belge");
        QTest::addColumn<bool>("eczaneIlsiz");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("public receiver without district, city, IBAN; pharmacy without city")
            << "kamu" << int(efktEFinans) << int(ebtEFatura) << true
            << QStringList{QStringLiteral("Kamu kurumlarına gönderilecek efaturalarda \"IBAN bilgisi\" zorunludur. "
                                          "[Tanımlar->Program Ayarları->Genel->IBAN Numarası] bölümünden girebilirsiniz."),
                           QStringLiteral("Kamu kurumlarına gönderilecek efaturalarda \"Kurum İlçe\" girilmesi zorunludur. "
                                          "Kurum Kartından girebilirsiniz."),
                           QStringLiteral("Kamu kurumlarına gönderilecek efaturalarda \"Kurum İl\" girilmesi zorunludur. "
                                          "Kurum Kartından girebilirsiniz."),
                           QStringLiteral("\"Alıcı İlçe\" girilmesi zorunludur. Cari Kartından girebilirsiniz."),
                           QStringLiteral("\"Alıcı İl\" girilmesi zorunludur. Cari Kartından girebilirsiniz."),
                           QStringLiteral("\"Gönderici İl\" girilmesi zorunludur. Eczane tanımlarından girebilirsiniz."),
                           // The card has no tax number: GİB's rule on the receiver's VKN.
                           QStringLiteral("cbc:ID elemanının schemeID niteliği değeri 'VKN' olması durumunda cbc:ID elemanına "
                                          "10 haneli vergi kimlik numarası yazılmalıdır.")};
        const QString ad = QStringLiteral("e-Arşiv fatura gönderilirken \"Alıcı Adı\" en az 2 karakter olacak şekilde "
                                          "girilmesi zorunludur.");
        // The message needs three things at once: a name shorter than two characters, an e-archive
        // document and Digital Planet. The three rows after this one change one of them each and
        // expect no message.
        QTest::newRow("one-letter first name, e-archive through Digital Planet")
            << "kisi:A" << int(efktDigitalPlanet) << int(ebtEArsiv) << false << QStringList{ad};
        QTest::newRow("one-letter first name, e-archive through eFinans")
            << "kisi:A" << int(efktEFinans) << int(ebtEArsiv) << false << QStringList();
        QTest::newRow("one-letter first name, e-invoice through Digital Planet")
            << "kisi:A" << int(efktDigitalPlanet) << int(ebtEFatura) << false << QStringList();
        QTest::newRow("two-letter first name, e-archive through Digital Planet")
            << "kisi:AY" << int(efktDigitalPlanet) << int(ebtEArsiv) << false << QStringList();
    }
    void validateReceivers()
    {
        QFETCH(QString, alici);
        QFETCH(int, entegrator);
        QFETCH(int, belge);
        QFETCH(bool, eczaneIlsiz);
        QFETCH(QStringList, mesajlar);
        auto p = eBelgeParametreleri();
        p->EFaturaKullanimTipi = TEFaturaKullanimTipi(entegrator);
        auto o = d.Yeni(p);
        auto e = Eczane();
        if (eczaneIlsiz)
            e->Il.clear();
        o.s->SetEczaneParametreleri(e);
        int cari = 0;
        if (alici == QLatin1String("kamu")) {
            // A card made for this row and not the shared institution, which has an address and a
            // tax number from initTestCase(). The missing data are what the messages are about.
            cari = d.Kurum(QStringLiteral("ADRESSİZ KAMU KURUMU"));
            o.s->New(rftipKurum, rfktipHepsi);
        } else {
            // Address and TC number are filled in on the next line, which leaves the length of the
            // name as the one thing about this receiver that can be objected to.
            cari = d.Hasta(alici.mid(5));
            d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = '10000000146', SEHIR_ID = 990001, ILCE_ID = 990002 WHERE CARI_ID = ?",
                   {cari});
            o.s->New(rftipSahis, rfktipHepsi);
        }
        TResmiFatura &f = *o.s->Entity();
        f.SetCari(o.s->FindCariBaseByID(cari));
        if (alici == QLatin1String("kamu"))
            f.Cari()->SetEFaturaAlias(QStringLiteral("urn:mail:defaultpk@muhasebat.gov.tr"));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(TEBelgeTipi(belge));
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        if (alici == QLatin1String("kamu")) {
            // VAT of 100 at 10 % makes 1000 + 100 = 1100, so the amounts agree and add no message
            // of their own to the list.
            f.SetKDVTutar10(100);
            f.SetNetTutar(1100);
        } else {
            for (TResmiFaturaHareketDto h : satirlar("1x11@10"))
                o.s->AddUpdateFaturaHareketi(h);
            o.s->FisiHesapla();
        }
        const TValidateUblDto r = o.s->ValidateUbl();
        // The verdict is already in r, so the postbox can come off the card before the checks that
        // may end the test.
        f.Cari()->SetEFaturaAlias(QString());
        // Splitting and joining again drops a newline at the end, and the comparison then covers
        // wording, number and order of the messages in one text.
        const QString gelen = r.Messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(u'\n');
        QVERIFY2(gelen == mesajlar.join(u'\n'), qPrintable(gelen));
        QCOMPARE(r.Success, mesajlar.isEmpty());
    }

    // A 10 % discount on a VAT-inclusive line: one allowance of rate 0.1,
    // the net the line's payable (golden tests/data/ubl/rf_kisi_iskonto10.xml).
    void discountOfTenPercent()
    {
        auto p = eBelgeParametreleri();
        p->EFaturaKullanimTipi = efktEFinans;
        auto o = d.Yeni(p);
        o.s->SetEczaneParametreleri(Eczane());
        TResmiFaturaService &s = *o.s;
        s.New(rftipSahis, rfktipHepsi);
        TResmiFatura &f = *s.Entity();
        f.SetCari(s.FindCariBaseByID(d.hastaId));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetKdvDurumu(kdvDahil);
        f.SetEBelgeTipi(ebtEArsiv);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234560010"));
        f.SetIskontoOrani1(10);
        for (TResmiFaturaHareketDto h : satirlar("3x15.55@20"))
            s.AddUpdateFaturaHareketi(h);
        // FisiHesapla() is not called in this test. The net checked below has to be right after
        // the lines were added and the invoice saved.
        s.Save();
        // The id is read after Save(), when the invoice has its row in the database.
        // storedFiguresHoldWholeKurus() later uses it to find the stored amounts.
        belgeler << f.Id();
        // 46.65 less 4.67 (4.665 rounded once) is 41.98: 34.98 + 7.00.
        QCOMPARE(f.NetTutar(), 41.98);
        const TUblBelge b = s.UblBelgesi(QStringLiteral("ABC2026000000010"));
        QCOMPARE(b.Satirlar.at(0).Indirimler.size(), 1);
        // The structure holds the rate in percent, 10.0, and the XML holds it as a factor, 0.1.
        // Both are checked, since a missing or doubled division by 100 would show in only one of
        // them.
        QCOMPARE(b.Satirlar.at(0).Indirimler.at(0).Oran, 10.0);
        QCOMPARE(UblYazici::Toplamlar(b).Odenecek, 41.98);
        const QByteArray xml = UblYazici::Xml(b, UblSablonu(s));
        QVERIFY(xml.contains("<cbc:MultiplierFactorNumeric>0.1</cbc:MultiplierFactorNumeric>"));
        QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"TRY\">41.98</cbc:PayableAmount>"));
        QVERIFY(b.Notlar.at(0).endsWith(Tools::NumberToWord(41.98, 2, false)));
        Golden(xml, QStringLiteral("rf_kisi_iskonto10"));
    }

    // Hundreds of invoices of a fixed seed: each one's payable, stored net,
    // ledger posting and amount in words agree to the kuruş, the program
    // refuses none, and all go to the validator at the end.
    void randomInvoicesComeToTheKurus_data()
    {
        QTest::addColumn<int>("kind"); // 0 person without discounts, 1 person with discounts, 2 institution
        QTest::addColumn<int>("adet");
        QTest::newRow("person invoices without discounts") << 0 << 200;
        QTest::newRow("person invoices with discounts") << 1 << 200;
        QTest::newRow("institution invoices") << 2 << 200;
    }
    void randomInvoicesComeToTheKurus()
    {
        QFETCH(int, kind);
        QFETCH(int, adet);
        // Each kind has a seed of its own, so a row gives the same invoices whether or not the
        // others ran. The draws come one after another from one generator, so a call of bounded()
        // added or removed in the loop changes every invoice after it.
        QRandomGenerator g(7910u + uint(kind));
        const double oranlar[] = {0, 1, 10, 20};
        const TResmiFaturaKurumTipi kurumlar[] = {rfktipSgk,      rfktipGkk,   rfktipMedical, rfktipSgkManuel,
                                                 rfktipSgkOptik, rfktipHepsi, rfktipCetas};
        // The upper bound of bounded() is excluded: tutar(1000) draws 1 to 99999 kuruş, which is
        // 0.01 to 999.99. An amount of 0 is never drawn here, and the optional parts write their 0
        // themselves.
        const auto tutar = [&](int aUst) { return double(g.bounded(1, aUst * 100)) / 100; };
        auto p = eBelgeParametreleri();
        p->EFaturaKullanimTipi = efktEFinans;
        p->OptikTesisKodu = QStringLiteral("OPT-77");
        p->OptikFirmaAdi = QStringLiteral("Net Optik");
        // One card serves all the institution invoices of the run, while the person invoices use
        // the shared patient.
        const int kurum = AdresliKart(true, QStringLiteral("7750409379"), QStringLiteral("RASTGELE KURUM"));
        QStringList tutmayan;
        for (int i = 0; i < adet; ++i) {
            auto o = d.Yeni(p);
            o.s->SetEczaneParametreleri(Eczane());
            TResmiFaturaService &s = *o.s;
            QString tanim;
            if (kind < 2) {
                s.New(rftipSahis, rfktipHepsi);
                TResmiFatura &f = *s.Entity();
                f.SetCari(s.FindCariBaseByID(d.hastaId));
                // About one invoice in three is exclusive of VAT. The stored net then leaves the
                // VAT out, which the comparison below has to allow for.
                f.SetKdvDurumu(g.bounded(3) == 0 ? kdvHaric : kdvDahil);
                f.SetEBelgeTipi(g.bounded(2) ? ebtEArsiv : ebtEFatura);
                if (kind == 1) {
                    // The draws are hundredths of a percent, 1 to 2999, so the first discount is
                    // 0.01 to 29.99 %. The second is 0 about half the time and otherwise 0.01 to
                    // 14.99 %.
                    f.SetIskontoOrani1(double(g.bounded(1, 3000)) / 100);
                    f.SetIskontoOrani2(g.bounded(2) ? double(g.bounded(1, 1500)) / 100 : 0);
                }
                QStringList l;
                // One to four lines, each with a quantity of 1.5 about once in four and otherwise
                // a whole number from 1 to 5. The broken quantity and the discounts are what bring
                // fractions of a kuruş into play.
                for (int k = 0, n = 1 + int(g.bounded(4)); k < n; ++k)
                    l << QStringLiteral("%1x%2@%3").arg(g.bounded(4) == 0 ? 1.5 : double(1 + g.bounded(5)))
                             .arg(tutar(1000))
                             .arg(oranlar[g.bounded(4)]);
                tanim = QStringLiteral("%1 %2 -%3% -%4%")
                            .arg(f.KdvDurumu() == kdvDahil ? QStringLiteral("dahil") : QStringLiteral("hariç"),
                                 l.join(u';'))
                            .arg(f.IskontoOrani1())
                            .arg(f.IskontoOrani2());
                for (TResmiFaturaHareketDto h : satirlar(l.join(u';')))
                    s.AddUpdateFaturaHareketi(h);
            } else {
                // The bound equals the number of entries in kurumlar and has to be changed along
                // with it.
                const TResmiFaturaKurumTipi kt = kurumlar[g.bounded(7)];
                s.New(rftipKurum, kt);
                TResmiFatura &f = *s.Entity();
                f.SetCari(s.FindCariBaseByID(kurum));
                f.SetEBelgeTipi(ebtEFatura);
                f.SetReceteSayisi(int(g.bounded(1, 40)));
                f.SetDokumNo(QStringLiteral("D-%1").arg(i));
                double net = 0;
                if (kt == rfktipSgk || kt == rfktipGkk) {
                    // Medula's payables hold their VAT; its fees come apart from theirs.
                    f.SetSgkDonemBilgisi(QStringLiteral("2026/02"));
                    f.SetSgkFaturaGrubu(QStringLiteral("A Grubu"));
                    const double o10 = tutar(20000), o20 = g.bounded(2) ? tutar(5000) : 0;
                    f.SetSgkOdenecekTutar10(o10);
                    f.SetSgkKdvTutar10(Tools::KdvDahilAyir(o10, 10).Kdv);
                    f.SetSgkOdenecekTutar20(o20);
                    f.SetSgkKdvTutar20(Tools::KdvDahilAyir(o20, 20).Kdv);
                    const double ucret = g.bounded(2) ? tutar(300) : 0;
                    f.SetHizmetBedeliTutar20(ucret);
                    f.SetHizmetBedeliKdv20(Tools::KdvHaricEkle(ucret, 20).Kdv);
                    // The fee is entered without its VAT, so KdvHaricEkle gives the VAT to add,
                    // while the payables only have theirs split off. With o10 = 1100, o20 = 0 and
                    // a fee of 50, the net is 1100 + 50 + 10 = 1160.
                    net = Tools::KurusToplam({o10, o20, ucret, f.HizmetBedeliKdv20()});
                    f.SetSgkToplamOdenecekTutar(net);
                    tanim = QStringLiteral("SGK %1 + %2 + fee %3").arg(o10).arg(o20).arg(ucret);
                } else if (kt == rfktipMedical || kt == rfktipSgkManuel) {
                    f.SetAciklama(QStringLiteral("Şubat 2026"));
                    const double r10 = tutar(10000), r20 = g.bounded(2) ? tutar(3000) : 0;
                    f.SetKDVTutar10(Tools::KdvDahilAyir(r10, 10).Kdv);
                    f.SetKDVTutar20(Tools::KdvDahilAyir(r20, 20).Kdv);
                    // The institution dialog's fee holds its VAT.
                    const double ucret = g.bounded(2) ? tutar(200) : 0;
                    f.SetHizmetBedeli(ucret);
                    f.SetHizmetBedeliKdv(Tools::KdvDahilAyir(ucret, 20).Kdv);
                    // The fee goes in once and without an addition, as its VAT is inside: a fee of
                    // 60 holds 10 and still adds 60. This is the opposite of the SGK case above.
                    net = Tools::KurusToplam({r10, r20, ucret});
                    f.SetToplamTutar(net);
                    tanim = QStringLiteral("medical %1 + %2 + fee %3").arg(r10).arg(r20).arg(ucret);
                } else if (kt == rfktipSgkOptik) {
                    const double g1 = tutar(3000), g3 = g.bounded(2) ? tutar(2000) : 0;
                    f.SetOptikGrupBaslik1(QStringLiteral("Gözlük Camı"));
                    f.SetOptikGrupTutar1(g1);
                    // Without a second amount the heading is left out too, so the group stays
                    // wholly empty and must not become a line.
                    if (g3 > 0) {
                        f.SetOptikGrupBaslik3(QStringLiteral("Çerçeve"));
                        f.SetOptikGrupTutar3(g3);
                    }
                    net = Tools::KurusToplam({g1, g3});
                    tanim = QStringLiteral("optician %1 + %2").arg(g1).arg(g3);
                } else if (kt == rfktipCetas) {
                    // As the institution window stores a Cetas invoice: its
                    // total is both the invoice amount and the total; Cetas's
                    // VAT holds the fee's, the fee holds its VAT.
                    const double r10 = tutar(10000);
                    const double ucret = g.bounded(2) ? tutar(200) : 0;
                    const double ff = g.bounded(3) == 0 ? tutar(300) : 0;
                    const double kdv = Tools::KdvDahilAyir(r10, 10).Kdv, ucretKdv = Tools::KdvDahilAyir(ucret, 20).Kdv;
                    // The price difference comes without its VAT, unlike the prescriptions and the
                    // fee. With ff = 50 the VAT is 5, which adds 55 to the net and 5 to Cetas's
                    // VAT.
                    const double ffKdv = Tools::KurusToplam({Tools::Percent(ff, 10)});
                    f.SetKDVTutar(kdv);
                    f.SetHizmetBedeli(ucret);
                    f.SetHizmetBedeliKdv(ucretKdv);
                    f.SetCetasToplamFiyatFarki(ff);
                    f.SetCetasToplamKdv(Tools::KurusToplam({kdv, ucretKdv, ffKdv}));
                    net = Tools::KurusToplam({r10, ucret, ff, ffKdv});
                    f.SetToplamTutar(net);
                    tanim = QStringLiteral("Cetas %1 + fee %2 + price difference %3").arg(r10).arg(ucret).arg(ff);
                } else {
                    const double r10 = tutar(10000);
                    f.SetKDVTutar10(Tools::KdvDahilAyir(r10, 10).Kdv);
                    net = r10;
                    tanim = QStringLiteral("institution %1").arg(r10);
                }
                // A typed amount may carry binary noise; it is stored to the kuruş.
                f.SetNetTutar(net + (g.bounded(2) ? 1e-9 : 0));
            }
            TResmiFatura &f = *s.Entity();
            f.SetTarih(at(2026, 3, 7, 9));
            f.SetEBelgeUUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
            const QString satir = QStringLiteral("#%1 %2").arg(i).arg(tanim);
            // An invoice that the program refuses to save goes into the list of failures and the
            // loop goes on, so that one run reports all of them with the figures that led there.
            try {
                s.Save();
            } catch (const Exception &e) {
                tutmayan << satir + QStringLiteral(": not saved: ") + e.Message();
                continue;
            }
            const int id = f.Id();
            // Noted before the comparisons, so the stored figures of an invoice that fails them
            // are still examined by storedFiguresHoldWholeKurus().
            belgeler << id;
            // Nine digits follow the year: kind 1 and i = 5 give 800001005, so ABC2026800001005.
            // The numbers stay different between the rows as long as adet does not go beyond 1000.
            const QString no = QStringLiteral("ABC2026%1").arg(800000000 + kind * 1000 + i, 9, 10, QLatin1Char('0'));
            TUblBelge b;
            TValidateUblDto r;
            try {
                b = s.UblBelgesi(no);
                r = s.ValidateUbl();
            } catch (const Exception &e) {
                tutmayan << satir + QStringLiteral(": no document: ") + e.Message();
                continue;
            }
            const TUblToplamlar t = UblYazici::Toplamlar(b);
            // For a person's invoice exclusive of VAT, NET_TUTAR is the amount before VAT, and
            // KDVTUTAR has to be added to reach the payable: 100 stored with 20 VAT compares as
            // 120. In the other cases NET_TUTAR is already the payable.
            const bool haric = f.FisTipi() == rftipSahis && f.KdvDurumu() == kdvHaric;
            const double saklanan =
                Tools::KurusToplam({d.Sayi(QStringLiteral("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?"), {id}),
                                    haric ? d.Sayi(QStringLiteral("SELECT KDVTUTAR FROM RESMI_FATURA WHERE ID = ?"), {id}) : 0});
            // A person's invoice posts nothing; an institution's its amount.
            const double cari = d.Value(QStringLiteral("SELECT coalesce(sum(TUTAR), 0) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ? "
                                                       "AND ACIKLAMA LIKE '%Fatura Tutarı'"),
                                        {id})
                                    .toDouble();
            const QString yazi = QStringLiteral("YAZI İLE:") + Tools::NumberToWord(t.Odenecek, 2, false);
            // From here to the end of the loop body this name hides the helper satirlar() that
            // parsed the lines above.
            const QStringList satirlar = ublkarsilastirma::SatirTutarsizliklari(b);
            // The amounts go through Tools::Kurus on both sides before they are compared, and the
            // words are compared as text with those for the payable. The ledger must hold the
            // stored amount for an institution and nothing for a person.
            if (!r.Success || !satirlar.isEmpty() || Tools::Kurus(saklanan) != Tools::Kurus(t.Odenecek) ||
                Tools::Kurus(cari) != (kind < 2 ? 0 : Tools::Kurus(saklanan)) || b.Notlar.value(0) != yazi) {
                // One multi-argument arg(): the row's own text is not scanned for markers.
                tutmayan << QStringLiteral("%1: payable %2, stored %3, ledger %4, words \"%5\" %6")
                                .arg(satir, QString::number(t.Odenecek, 'f', 2), QString::number(saklanan, 'g', 15),
                                     QString::number(cari, 'g', 15), b.Notlar.value(0),
                                     r.Messages.simplified() + satirlar.join(u' '));
                continue;
            }
            // The document goes into the folder that the last test hands to the validator. An
            // invoice that failed the comparison has already left the loop body and is not
            // written.
            try {
                UblYazici::Yaz(b, yazilanlar.path(), UblSablonu(s));
            } catch (const Exception &e) {
                tutmayan << satir + QStringLiteral(": not written: ") + e.Message();
            }
        }
        QVERIFY2(tutmayan.isEmpty(), qPrintable(tutmayan.join(u'\n')));
    }

    // Inputs that break one of GİB's rules, and their neighbours that do
    // not: the pre-send check refuses exactly those that GİB's schematron
    // refuses (compared with validate.sh below), with GİB's message.
    void badInputs_data()
    {
        QTest::addColumn<QString>("kurulum");
        QTest::addColumn<QString>("mesaj"); // empty: accepted
        const QString satis = QStringLiteral("Uyumsuz fatura tipi: 'SATIS'. Vergi istisna muhafiyet kodu : '350' için "
                                             "fatura tipi ISTISNA,IADE,IHRACKAYITLI veya  SGK olabilir.");
        const QString vkn = QStringLiteral("cbc:ID elemanının schemeID niteliği değeri 'VKN' olması durumunda cbc:ID "
                                           "elemanına 10 haneli vergi kimlik numarası yazılmalıdır.");
        const QString tckn = QStringLiteral("cbc:ID elemanının schemeID niteliği değeri 'TCKN' olması durumunda cbc:ID "
                                            "elemanına 11 haneli TC kimlik numarası yazılmalıdır.");
        // Code 350 is refused on a SATIS invoice that really uses it, which takes a 0 % line. The
        // rows below show the neighbours: the code may be set as long as no line needs it, and an
        // SGK invoice may use it.
        QTest::newRow("exemption 350 with a 0 % line") << "muafiyet:350" << satis;
        QTest::newRow("exemption 351 with a 0 % line") << "muafiyet:351" << QString();
        QTest::newRow("exemption 350 without a 0 % line") << "muafiyet:350;satir:1x12@20" << QString();
        QTest::newRow("exemption 350 on an SGK invoice") << "muafiyet:350;sgk" << QString();
        QTest::newRow("exemption code not in GİB's list")
            << "muafiyet:999"
            << QStringLiteral("Geçersiz cbc:TaxExemptionReasonCode niteliği : '999' cbc:TaxExemptionReason(vergi istisna "
                              "muhafiyet sebebi) elemanı varken cbc:TaxExemptionReasonCode elamanı dolu ve geçerli bir "
                              "değer olmalıdır. Geçerli değerler için kod listesine bakınız.");
        QTest::newRow("exemption 151 without a reason")
            << "muafiyet:151;neden:"
            << QStringLiteral("cbc:TaxExemptionReason(vergi istisna muhafiyet sebebi) elemanı boş değer içermemelidir.");
        // 0.05 with 10 % inside splits into 0.05 and 0.00, since 0.05 / 1.1 is 0.045. The line has
        // a rate but no tax, and this must not be mistaken for a 0 % line that needs an exemption.
        QTest::newRow("VAT that rounds to nothing at 10 %") << "satir:1x0.05@10" << QString();
        QTest::newRow("institution without a tax number") << "kurum:" << vkn;
        QTest::newRow("institution VKN of 9 digits") << "kurum:775040937" << vkn;
        QTest::newRow("institution VKN of 10 digits") << "kurum:7750409379" << QString();
        QTest::newRow("patient without a TC number") << "hasta:" << tckn;
        QTest::newRow("patient TC number of 10 digits") << "hasta:1000000014" << tckn;
        // Nine digits do not make a VKN, so the number counts as a personal one and the message
        // asks for 11 digits and not for 10.
        QTest::newRow("pharmacy tax number of 9 digits") << "eczane:123456789" << tckn;
        QTest::newRow("pharmacist without a name")
            << "eczane:;tc:10000000146;eczaci:"
            << QStringLiteral("cac:Person elemanı geçerli ve boş değer içermeyen cbc:FirstName ve cbc:FamilyName "
                              "elemanlarına sahip olmalıdır.");
        QTest::newRow("pharmacist as a person with a name") << "eczane:;tc:10000000146" << QString();
        QTest::newRow("a line below zero")
            << "satir:1x-10@10"
            << QStringLiteral("Geçersiz cbc:PayableAmount elemanı değeri. cbc:PayableAmount elemanı noktadan önce en "
                              "fazla 15 , noktadan sonra(kuruş) en fazla 2 haneli olmalıdır.");
    }
    void badInputs()
    {
        QFETCH(QString, kurulum);
        QFETCH(QString, mesaj);
        QHash<QString, QString> k;
        for (const QString &parca : kurulum.split(u';', Qt::SkipEmptyParts))
            k.insert(parca.section(u':', 0, 0), parca.section(u':', 1));
        auto p = eBelgeParametreleri();
        p->EFaturaKullanimTipi = efktEFinans;
        if (k.contains(QStringLiteral("muafiyet"))) {
            p->KdvMuafiyetKodu = k.value(QStringLiteral("muafiyet"));
            // The reason falls back to "Diğer" when "neden" is not named. "neden:" is named with
            // an empty value, which keeps the reason empty for the row that tests just that.
            p->KdvMuafiyetNedeni = k.value(QStringLiteral("neden"), QStringLiteral("Diğer"));
        }
        auto o = d.Yeni(p);
        auto e = Eczane();
        if (k.contains(QStringLiteral("eczane"))) {
            e->VerNosu = k.value(QStringLiteral("eczane"));
            e->TCKimlikNo = k.value(QStringLiteral("tc"));
            if (k.contains(QStringLiteral("eczaci")))
                e->EczaciAdi.clear();
        }
        o.s->SetEczaneParametreleri(e);
        TResmiFaturaService &s = *o.s;
        const bool sgk = k.contains(QStringLiteral("sgk"));
        const bool kurum = sgk || k.contains(QStringLiteral("kurum"));
        s.New(kurum ? rftipKurum : rftipSahis, sgk ? rfktipSgk : rfktipHepsi);
        TResmiFatura &f = *s.Entity();
        // A row that names a number gets a card of its own, so the bad number never reaches the
        // shared cards that the other tests use.
        const int kart = k.contains(QStringLiteral("kurum")) ? AdresliKart(true, k.value(QStringLiteral("kurum")))
                         : k.contains(QStringLiteral("hasta")) ? AdresliKart(false, k.value(QStringLiteral("hasta")))
                         : sgk                                 ? d.kurumId
                                                               : d.hastaId;
        f.SetCari(s.FindCariBaseByID(kart));
        f.SetTarih(at(2026, 3, 7, 9));
        f.SetEBelgeTipi(kurum ? ebtEFatura : ebtEArsiv);
        f.SetEBelgeUUID(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-901234567890"));
        if (sgk) {
            // Prescriptions at 0 %: a subtotal without tax.
            f.SetSgkDonemBilgisi(QStringLiteral("2026/02"));
            f.SetSgkFaturaGrubu(QStringLiteral("A Grubu"));
            f.SetHizmetBedeliTutar20(50);
            f.SetHizmetBedeliKdv20(0);
            // The fee of 50 sits in the 20 % field with a VAT of 0, so nothing is added to it and
            // the payable is 50 as well.
            f.SetNetTutar(50);
            f.SetSgkToplamOdenecekTutar(50);
        } else if (kurum) {
            f.SetKDVTutar10(100);
            f.SetNetTutar(1100);
        } else {
            for (TResmiFaturaHareketDto h : satirlar(k.value(QStringLiteral("satir"), QStringLiteral("1x50@0"))))
                s.AddUpdateFaturaHareketi(h);
            s.FisiHesapla();
        }
        const TValidateUblDto r = s.ValidateUbl();
        if (mesaj.isEmpty())
            QVERIFY2(r.Success, qPrintable(r.Messages));
        else
            QVERIFY2(!r.Success && r.Messages.split(u'\n').contains(mesaj), qPrintable(r.Messages));
        // The document as it would leave, for GİB's own verdict below.
        const QString ad = QStringLiteral("k%1").arg(onKontrolKabul.size() + 1, 2, 10, QLatin1Char('0'));
        // Stored even when the verdict is a refusal, as the next test compares both outcomes. The
        // names run k01, k02 and so on by the size of the table, so the row has to be inserted
        // before the next one takes its number.
        onKontrolKabul.insert(ad, r.Success);
        QFile x(kurallar.filePath(ad + QStringLiteral(".xml")));
        QVERIFY(x.open(QIODevice::WriteOnly));
        // UblBelgesi() and Xml() are called without regard to the verdict. A refused invoice has
        // to become a file too, or the schematron could not show that it refuses the same one.
        x.write(UblYazici::Xml(s.UblBelgesi(QStringLiteral("ABC2026000000001")), QByteArrayLiteral("c2FibG9u")));
    }

    // GİB's schematron (validate.sh, one call) gives every bad input above
    // the pre-send check's verdict.
    void badInputsSameVerdictAsValidator()
    {
        QVERIFY(!onKontrolKabul.isEmpty());
        QStringList dosyalar;
        for (const QString &a : onKontrolKabul.keys())
            dosyalar << kurallar.filePath(a + QStringLiteral(".xml"));
        // The keys of a QHash come in no fixed order. Sorting makes the validator's report read
        // the same from run to run.
        dosyalar.sort();
        QProcess v;
        // Both output channels end up in one text, so the lines the verdicts are read from are
        // found on either, and an error of the tool itself is shown with the failure.
        v.setProcessChannelMode(QProcess::MergedChannels);
        v.start(QStringLiteral(KALMORA_UBL_DOGRULAYICI),
                QStringList{QStringLiteral("--cache"), QStringLiteral(KALMORA_UBL_ONBELLEK)} + dosyalar);
        // Two minutes for the start plus half a second for each document: the 16 rows above make
        // 128 seconds. A validator that cannot start also ends here.
        QVERIFY(v.waitForFinished(int(120000 + 500 * dosyalar.size())));
        const QString rapor = QString::fromUtf8(v.readAll());
        QStringList farkli;
        for (auto it = onKontrolKabul.cbegin(); it != onKontrolKabul.cend(); ++it) {
            const QString yol = kurallar.filePath(it.key() + QStringLiteral(".xml"));
            // The newline after the path makes sure that the whole name is matched. The verdict is
            // taken from these lines and not from the exit code, which could not say which of the
            // files was refused.
            const bool gib = rapor.contains(QStringLiteral("OK ") + yol + QLatin1Char('\n'));
            // A file with neither line has not been judged. Without this case it would count as
            // refused and agree with a pre-send refusal by accident.
            if (!gib && !rapor.contains(QStringLiteral("FAIL ") + yol))
                farkli << it.key() + QStringLiteral(": no verdict");
            else if (gib != it.value())
                farkli << QStringLiteral("%1: pre-send %2, GİB %3").arg(it.key()).arg(it.value()).arg(gib);
        }
        QVERIFY2(farkli.isEmpty(), qPrintable(farkli.join(u'\n') + QStringLiteral("\n") + rapor));
    }

    // The stored amounts and ledger postings of every invoice above hold
    // whole kuruş.
    void storedFiguresHoldWholeKurus()
    {
        // The list is filled by the discount test and the random invoices. When neither has stored
        // an invoice there is nothing to examine, and the test fails rather than passing on an
        // empty list.
        QVERIFY(!belgeler.isEmpty());
        // The helper works out the queries for an invoice, and the function passed in runs them on
        // this test's database and returns the value as text. What comes back are the amounts with
        // a fraction of a kuruş.
        const QStringList kesirli = kalmora::test::KesirliTutarlar(
            kalmora::test::TKurusBelgesi::ResmiFatura, belgeler, [&](const QString &aSql) { return d.Value(aSql).toString(); });
        QVERIFY2(kesirli.isEmpty(), qPrintable(kesirli.join(u'\n')));
    }

    // Last: every document written above passes the UBL 2.1 schema and GİB's
    // schematron (e-archive ones with type=earchive), all in one call.
    void writtenDocumentsPassTheValidator()
    {
        // Takes the files directly in the folder: the layouts under rf_, the edge cases under
        // kenar_ and the random invoices. The subfolders with the originals of the layouts are
        // left out, so no document is judged twice.
        const QStringList adlar = yazilanlar.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY(!adlar.isEmpty());
        QStringList dosyalar;
        for (const QString &a : adlar)
            dosyalar << yazilanlar.filePath(a);
        // An empty report means that the whole batch passed. Otherwise it is shown as it came,
        // with what the validator said.
        const QString rapor = ublkarsilastirma::Dogrula(dosyalar, QStringLiteral(KALMORA_UBL_DOGRULAYICI),
                                                        QStringLiteral(KALMORA_UBL_ONBELLEK));
        QVERIFY2(rapor.isEmpty(), qPrintable(rapor));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The generated moc file has to
// be included below, because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestResmiFaturaUbl)
#include "tst_resmifaturaubl.moc"
