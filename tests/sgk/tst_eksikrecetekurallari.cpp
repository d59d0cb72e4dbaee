// The missing-prescription transfer's page rules on snapshots of pages made
// here (no browser): each row a page with the window's flags, the steps the
// rules answer and the flags they leave.

#include "sgk/EksikReceteKurallari.h"

#include "sgk/SayfaGoruntusu.h"

#include <QtTest>

namespace {

// Writes a step as one line of text, so a row can list its expected steps as strings: "Doldur
// form1:menu3=5" has a name and a value, "DegerTikla Sorgula #2" a value and a position.
QString yaz(const TEksikEylem &e)
{
    // Looked up by the number of Tur, so the order must follow the enum. A kind past the end gives
    // an empty name, and the row fails on the comparison.
    static const QStringList adlar{
        "IdTikla", "DegerTikla", "Doldur", "KaydetTikla", "Betik", "GirisSekmesi", "FaturaSekmesi", "Mesaj",
        "SifreHatasi", "GirisSayfasiGeldi", "GirisiAc", "BaglanEtkin", "ListeBos", "ListeyiOku", "Durum", "DurumEkle",
        "SonrakiSatir", "CalismaBitti", "ReceteyiOku", "ServisSerileriyleKaydet", "KarekodSerileriniOku", "KarekodKaydet"};
    QString s = adlar.value(e.Tur);
    // A script is shown by its kind alone; the rows do not compare its text.
    if (e.Tur == TEksikEylem::Betik)
        return s;
    // The equals sign is written even when the value is empty, so emptying a field reads "Doldur
    // form1:text2=".
    if (!e.Ad.isEmpty())
        s += u' ' + e.Ad + u'=';
    // The space is added here only when there is no name, since the name has already brought its
    // own.
    if (!e.Deger.isEmpty())
        s += (e.Ad.isEmpty() ? QStringLiteral(" ") : QString()) + e.Deger;
    // Position 1 is the usual one and is left out.
    if (e.Tur == TEksikEylem::DegerTikla && e.Sira != 1)
        s += QStringLiteral(" #%1").arg(e.Sira);
    return s;
}

// Makes a page from the end of its address, its source and its elements with an id. Each element
// is given as "id=text": "f:t13=1A2B3C4" becomes id f:t13 with the text 1A2B3C4.
TSayfaGoruntusu sayfa(const QString &aAdres, const QString &aKaynak, const QStringList &aIdMetinleri = {})
{
    TSayfaGoruntusu s;
    s.Adres = QStringLiteral("https://medula.example.gov.tr/eczane/") + aAdres;
    s.Kaynak = aKaynak;
    for (const QString &im : aIdMetinleri) {
        TSayfaOgesi o;
        o.Etiket = QStringLiteral("SPAN");
        o.Id = im.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so the text may contain more of them.
        o.InnerText = im.section(u'=', 1);
        s.IdliOgeler << o;
    }
    return s;
}

// Flags as a short text: the ones a row sets.
TEksikReceteBayraklari bayrak(const QString &aTanim)
{
    // These three values turn up in the expected steps and pages: the user in "(12345)", the day
    // in "form1:menu3=5", the number in "form1:text2=1A2B3C4". Change them together with the rows.
    TEksikReceteBayraklari b;
    b.KullaniciAdi = QStringLiteral("12345");
    b.Gun = 5;
    b.SatirIslemNo = QStringLiteral("1A2B3C4");
    // An empty text leaves the defaults. A word that is not known is passed over in silence, so a
    // misspelt flag tests the default state instead of failing.
    for (const QString &t : aTanim.split(u' ', Qt::SkipEmptyParts)) {
        // Words are compared whole, so "cik" and "cikti" do not clash. Note that "tarama" and
        // "karekod" switch a flag off, while the other plain words switch one on. "durum3" sets
        // SGKSeriDurum to 3.
        if (t == u"login") b.LoginOldu = true;
        else if (t == u"ilk") b.IlkSogulaTiklandi = true;
        else if (t == u"ikinci") b.IkinciSogulaTiklandi = true;
        else if (t == u"tarama") b.ReceteListeSorgula = false;
        else if (t == u"cikti") b.CikisYapildi = true;
        else if (t == u"cik") b.CikisYap = true;
        else if (t == u"kk") b.KKOnayAl = true;
        else if (t == u"dur") b.Vazgecildi = true;
        else if (t == u"hepsi") b.HepsiniAktar = true;
        else if (t == u"kaydet") b.TumReceteleriKaydet = true;
        else if (t == u"karekod") b.SeriServistenAktar = false;
        else if (t == u"bitti") b.SatirlarBitti = true;
        else if (t == u"dbde") b.SatirAktarilmis = true;
        else if (t.startsWith(u"durum")) b.SGKSeriDurum = t.mid(5).toInt();
    }
    return b;
}

// A prescription page whose Turkish letters are partly character references (&#305; is ı, &#304;
// is İ). It has no f:buttonKarekodSonlandir; a row adds that where the QR codes are not finished
// yet.
const QString kRecete = QStringLiteral("<b>Reçete No :</b> 2QX4T7A Karekod Sonland&#305;rma &#304;ptal "
                                       "ITS Karekod &#304;&#351;lemleri");

} // namespace

// Lets QTest carry the snapshot as a column. It has to stand at global scope and before the first
// addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(TSayfaGoruntusu)

class TestEksikReceteKurallari : public QObject {
    Q_OBJECT

private slots:
    void kurallar_data()
    {
        // Each row streams its values in this order: the flags going in, the page, the steps
        // expected, and SGKSeriDurum as it must be after the rules ran.
        QTest::addColumn<QString>("bayraklar");
        QTest::addColumn<TSayfaGoruntusu>("sayfa");
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<int>("seriDurum");
        // The ç is a character reference here and a plain letter in the next heading, so the rows
        // cover both spellings of a heading.
        const QString liste = QStringLiteral("<h2>Re&#231;ete Listesi Sorgulama</h2>");
        const QString sorgu = QStringLiteral("<h2>Reçete Sorgulama</h2>");
        // The element's text is the same number as the row being worked on.
        const QStringList recIdleri{QStringLiteral("f:t13=1A2B3C4")};
        // Once logged out, even the system error text brings no step.
        QTest::newRow("logged out: ignored") << "cikti" << sayfa("login.jsp", "Sistem hatası") << QStringList{} << 0;
        QTest::newRow("logging out") << "cik" << sayfa("menu.jsp", "Çıkış Yap")
                                     << QStringList{"IdTikla form1:menuHtmlCommandExButton281"} << 0;
        QTest::newRow("system error") << "" << sayfa("x.jsp", "Sistem hatası")
                                      << QStringList{"Mesaj Bilgi alımı esnasında sistem hatası ile karşılaşıldı.\r\nLütfen çıkıp tekrar deneyiniz!",
                                                     "GirisSekmesi"}
                                      << 0;
        // The login page coming back during a session, with both flags already set.
        QTest::newRow("login page") << "login ilk" << sayfa("login.jsp", "Kullanıcı Girişi j_password")
                                    << QStringList{"GirisSayfasiGeldi"} << 0;
        QTest::newRow("refused password") << "" << sayfa("login.jsp", "Kullanıcı adı veya şifre hatalı")
                                           << QStringList{"SifreHatasi Kullanıcı adı veya şifre hatalı!", "GirisiAc"} << 0;
        // This source holds j_password like the plain login page, but the error text has to win
        // over it.
        QTest::newRow("wrong security number") << "" << sayfa("login.jsp", "Güvenlik Numarasını Yanlış Girdiniz. j_password Giriş Yap")
                                               << QStringList{"SifreHatasi Güvenlik Numarasını Yanlış Girdiniz.!", "GirisSekmesi", "GirisSekmesi"}
                                               << 0;
        QTest::newRow("logged in") << "" << sayfa("main.jsp", "Eczane (12345) hoş geldiniz")
                                   << QStringList{"FaturaSekmesi", "IdTikla form1:menuHtmlCommandExButton41"} << 0;
        // 123456 begins with the user's 12345. A search without the closing bracket would take
        // this page for the user's own.
        QTest::newRow("another user's page") << "" << sayfa("main.jsp", "Eczane (123456) hoş geldiniz") << QStringList{} << 0;
        // The same page twice: the first visit only presses Sorgula and enables the connection,
        // the next one, with "ilk" set, fills in day 5 and presses the second Sorgula.
        QTest::newRow("list query page") << "login" << sayfa("ReceteListe.jsp", liste)
                                         << QStringList{"DegerTikla Sorgula", "BaglanEtkin"} << 0;
        QTest::newRow("day query") << "login ilk" << sayfa("ReceteListe.jsp", liste)
                                   << QStringList{"Doldur form1:menu3=5", "DegerTikla Sorgula #2"} << 0;
        // The flags are those of the day query, but the message ends it with ListeBos and no field
        // is filled.
        QTest::newRow("nothing in the period")
            << "login ilk"
            << sayfa("ReceteListe.jsp", liste + "Bu d&#246;neme ait sonland&#305;r&#305;lmam&#305;&#351; re&#231;ete bulunamad&#305;.")
            << QStringList{"ListeBos"} << 0;
        // Only "tarama" separates this row from the next: a list page is read while a scan is
        // running and ignored afterwards.
        QTest::newRow("a list page of the scan") << "login ilk ikinci tarama" << sayfa("ReceteListeGunluk.jsp", liste)
                                                 << QStringList{"ListeyiOku"} << 0;
        QTest::newRow("list page after the scan") << "login ilk ikinci" << sayfa("ReceteListeGunluk.jsp", liste) << QStringList{} << 0;
        // SGKSeriDurum goes in as 3 and comes out as 0, so each prescription starts its QR steps
        // from the beginning.
        QTest::newRow("query page: transfer") << "login ilk ikinci durum3" << sayfa("ReceteSorgu.jsp", sorgu)
                                              << QStringList{"Durum 1A2B3C4 nolu Reçete Aktarılıyor", "Doldur form1:text2=1A2B3C4",
                                                             "DegerTikla Sorgula"}
                                              << 0;
        // A row already stored is not asked for: the field is emptied and the row advanced before
        // Sorgula is pressed.
        QTest::newRow("query page: a stored row skipped")
            << "dbde" << sayfa("ReceteSorgu.jsp", sorgu)
            << QStringList{"Durum 1A2B3C4 nolu Reçete Aktarılıyor", "Doldur form1:text2=", "SonrakiSatir", "DegerTikla Sorgula"} << 0;
        // "hepsi" overrides "dbde", so the stored row is queried like a new one.
        QTest::newRow("query page: every row") << "dbde hepsi" << sayfa("ReceteSorgu.jsp", sorgu)
                                               << QStringList{"Durum 1A2B3C4 nolu Reçete Aktarılıyor", "Doldur form1:text2=1A2B3C4",
                                                              "DegerTikla Sorgula"}
                                               << 0;
        // A re-save advances the row right here, after the click; a transfer does so only once the
        // prescription has been saved.
        QTest::newRow("query page: re-save") << "kaydet" << sayfa("ReceteSorgu.jsp", sorgu)
                                             << QStringList{"Durum 1A2B3C4 nolu Reçete Kaydediliyor", "Doldur form1:text2=1A2B3C4",
                                                            "DegerTikla Sorgula", "SonrakiSatir"}
                                             << 0;
        QTest::newRow("query page: rows done") << "bitti" << sayfa("ReceteSorgu.jsp", sorgu) << QStringList{"CalismaBitti"} << 0;
        // Vazgecildi ends the run on a page that no other rule handles.
        QTest::newRow("another page, stop asked") << "dur" << sayfa("ReceteIslem2.jsp", "x")
                                                   << QStringList{"Durum Reçete Aktarım İşlemi Bitti...", "CalismaBitti"} << 0;
        // The order matters: the page is read and saved before Geri Dön leaves it, and the row
        // advances last.
        QTest::newRow("prescription: service serials")
            << "" << sayfa("ReceteSorgu.jsp", "<b>Reçete No :</b>", recIdleri)
            << QStringList{"ReceteyiOku", "ServisSerileriyleKaydet", "DegerTikla Geri Dön", "SonrakiSatir"} << 0;
        // Same source and same element as the row above; only the address differs, and that alone
        // is enough to ignore the page.
        QTest::newRow("prescription page elsewhere") << "" << sayfa("Baska.jsp", "<b>Reçete No :</b>", recIdleri) << QStringList{} << 0;
        QTest::newRow("prescription: re-save") << "kaydet" << sayfa("ReceteSorgu.jsp", "<b>Reçete No :</b>", recIdleri)
                                               << QStringList{"KaydetTikla"} << 0;
        // The first of the two spaces is the separator yaz adds, the second belongs to the text,
        // which is appended to the status line.
        QTest::newRow("re-saved") << "kaydet" << sayfa("ReceteIslem2.jsp", "Kayıt tamamlandı. Reçete numarası : 2QX")
                                  << QStringList{"DurumEkle  - Kaydedildi", "DegerTikla Geri Dön"} << 0;
        // The QR rows walk SGKSeriDurum from 0 to 4, one page at a time. With
        // f:buttonKarekodSonlandir on the page, the ITS page can be opened directly and the state
        // becomes 1.
        QTest::newRow("QR 0: not finished on Medula")
            << "karekod" << sayfa("ReceteSorgu.jsp", kRecete + " f:buttonKarekodSonlandir", recIdleri)
            << QStringList{"ReceteyiOku", "DegerTikla ITS Karekod İşlemleri"} << 1;
        // Without that button the codes are finished already, so they are cancelled first. The
        // state stays 0 until the next row's page confirms it.
        QTest::newRow("QR 0: finished, cancelled first")
            << "karekod" << sayfa("ReceteSorgu.jsp", kRecete, recIdleri)
            << QStringList{"ReceteyiOku", "DegerTikla Karekod Sonlandırma İptal"} << 0;
        QTest::newRow("QR 0: cancelled") << "karekod" << sayfa("ReceteIslem2.jsp", "Karekod bilgileri iptal edildi")
                                         << QStringList{"DegerTikla ITS Karekod İşlemleri"} << 1;
        QTest::newRow("QR 1: the QR-code page") << "karekod durum1" << sayfa("Karekod.jsp", "<h2>Karekod &#304;&#351;lemleri</h2>")
                                                << QStringList{"KarekodSerileriniOku", "DegerTikla Geri Dön"} << 2;
        // Back on the prescription with the serials read: they are saved, the codes finished
        // again, the row advanced and the page read once more.
        QTest::newRow("QR 2: back, finished again")
            << "karekod durum2 kk" << sayfa("ReceteSorgu.jsp", kRecete, recIdleri)
            << QStringList{"KarekodKaydet", "DegerTikla Karekod Sonlandır", "SonrakiSatir", "ReceteyiOku"} << 3;
        QTest::newRow("QR 3: drawn from ITS") << "karekod durum3" << sayfa("ReceteIslem2.jsp", "Karekod bilgileri &#304;TS'den &#231;ekildi")
                                              << QStringList{"DegerTikla Geri Dön"} << 4;
        // As a browser serialises the page: the character references read.
        QTest::newRow("nothing in the period, references read")
            << "login ilk" << sayfa("ReceteListe.jsp", liste + "Bu döneme ait sonlandırılmamış reçete bulunamadı.")
            << QStringList{"ListeBos"} << 0;
        QTest::newRow("QR 0: references read")
            << "karekod"
            << sayfa("ReceteSorgu.jsp", "<b>Reçete No :</b> Karekod Sonlandırma İptal ITS Karekod İşlemleri f:buttonKarekodSonlandir", recIdleri)
            << QStringList{"ReceteyiOku", "DegerTikla ITS Karekod İşlemleri"} << 1;
        QTest::newRow("QR 1: references read") << "karekod durum1" << sayfa("Karekod.jsp", "<h2>Karekod İşlemleri</h2>")
                                               << QStringList{"KarekodSerileriniOku", "DegerTikla Geri Dön"} << 2;
        QTest::newRow("QR 3: references read") << "karekod durum3" << sayfa("ReceteIslem2.jsp", "Karekod bilgileri İTS'den çekildi")
                                               << QStringList{"DegerTikla Geri Dön"} << 4;
        QTest::newRow("ITS buttons made usable") << "" << sayfa("Its.jsp", "Listele ITS Sat&#305;&#351; &#304;ptali")
                                                 << QStringList{"Betik"} << 0;
    }
    // Each row starts from its own flags. The rules change b while they make the list, so the
    // state can only be checked after the call.
    void kurallar()
    {
        QFETCH(QString, bayraklar);
        QFETCH(TSayfaGoruntusu, sayfa);
        QFETCH(QStringList, adimlar);
        QFETCH(int, seriDurum);
        TEksikReceteBayraklari b = bayrak(bayraklar);
        QStringList yapilan;
        // The range of the loop is evaluated once, so the rules run a single time however many
        // steps they answer.
        for (const TEksikEylem &e : EksikRecete::SayfaKurallari(sayfa, b))
            yapilan << yaz(e);
        QCOMPARE(yapilan, adimlar);
        QCOMPARE(b.SGKSeriDurum, seriDurum);
    }

    // The flags the rules leave on the way in.
    void bayraklar()
    {
        // The same flags go from page to page here, as in a real session; each call depends on
        // what the one before left behind.
        TEksikReceteBayraklari b = bayrak(QString());
        EksikRecete::GirisiAcBayraklari(b);
        EksikRecete::SayfaKurallari(sayfa("login.jsp", "Kullanıcı Girişi"), b);
        // IkinciSogulaTiklandi is left true by the way in, so the day query has to be released by
        // the scan that starts below.
        QVERIFY(!b.LoginOldu && !b.IlkSogulaTiklandi && b.IkinciSogulaTiklandi);
        EksikRecete::SayfaKurallari(sayfa("main.jsp", "(12345)"), b);
        QVERIFY(b.LoginOldu);
        EksikRecete::SayfaKurallari(sayfa("ReceteListe.jsp", "Reçete Listesi Sorgulama"), b);
        QVERIFY(b.IlkSogulaTiklandi);
        // A scan starts: the day query, then the list pages.
        b.IkinciSogulaTiklandi = false;
        // With that flag cleared, the same list page now gets the day query, which sets it again
        // and turns ReceteListeSorgula off so that the list pages are read.
        EksikRecete::SayfaKurallari(sayfa("ReceteListe.jsp", "Reçete Listesi Sorgulama"), b);
        QVERIFY(b.IkinciSogulaTiklandi && !b.ReceteListeSorgula);
        b = bayrak(QStringLiteral("cik"));
        // Logging out does not depend on the page. The request flag is cleared as the done flag is
        // set, so it is acted on once.
        EksikRecete::SayfaKurallari(sayfa("x.jsp", "y"), b);
        QVERIFY(b.CikisYapildi && !b.CikisYap);
        b = bayrak(QStringLiteral("kk durum3"));
        // The query page puts both values back, so neither a pending approval nor an old QR state
        // reaches the next prescription.
        EksikRecete::SayfaKurallari(sayfa("ReceteSorgu.jsp", "Reçete Sorgulama"), b);
        QVERIFY(!b.KKOnayAl);
        QCOMPARE(b.SGKSeriDurum, 0);
    }
};

QTEST_GUILESS_MAIN(TestEksikReceteKurallari)
#include "tst_eksikrecetekurallari.moc"
