// The channels' page readers over snapshots built here, the portals' records
// and the coloured-prescription ledger's texts.

#include "common/ApplicationExceptions.h"
#include "sgk/HastaEReceteListesi.h"
#include "sgk/IsBankasiRecete.h"
#include "sgk/PortalGuvenligi.h"
#include "sgk/RrsDefter.h"
#include "sgk/SGKTools.h"
#include "sgk/TibbiMalzemeFatura.h"

#include <QtTest>

namespace {

TSayfaOgesi Girdi(const QString &aId, const QString &aName, const QString &aType, const QString &aValue,
                  bool aChecked = false)
{
    TSayfaOgesi e;
    e.Etiket = aType == QLatin1String("select-one") ? QStringLiteral("SELECT") : QStringLiteral("INPUT");
    e.Id = aId;
    e.Name = aName;
    e.Type = aType;
    e.Value = aValue;
    e.Checked = aChecked;
    return e;
}

TSayfaOgesi Etiket(const QString &aId, const QString &aHtml, const QString &aClass = QStringLiteral("outputText"))
{
    TSayfaOgesi e;
    e.Etiket = QStringLiteral("SPAN");
    e.Id = aId;
    e.ClassName = aClass;
    e.InnerHtml = aHtml;
    e.InnerText = SGKTools::HtmlMetni(aHtml);
    return e;
}

// Form elements also go into the list of elements with an id, as the script gives them.
void FormaEkle(TSayfaGoruntusu &s, int aForm, const TSayfaOgesi &e)
{
    while (s.Formlar.size() <= aForm)
        s.Formlar.append(QList<TSayfaOgesi>());
    s.Formlar[aForm].append(e);
    if (!e.Id.isEmpty())
        s.IdliOgeler.append(e);
}

// A page of two forms with look-alike elements, and tables.
TSayfaGoruntusu OkumaSayfasi()
{
    TSayfaGoruntusu s;
    FormaEkle(s, 0, Girdi(QStringLiteral("a1"), QStringLiteral("ad"), QStringLiteral("text"), QStringLiteral("ilk")));
    FormaEkle(s, 1, Girdi(QStringLiteral("a2"), QStringLiteral("AD"), QStringLiteral("text"), QStringLiteral("son")));
    FormaEkle(s, 1, Girdi(QString(), QStringLiteral("ad"), QStringLiteral("text"), QStringLiteral("idsiz")));
    FormaEkle(s, 1, Girdi(QStringLiteral("Kutu"), QStringLiteral("secim"), QStringLiteral("checkbox"), QStringLiteral("on"), true));
    FormaEkle(s, 1, Girdi(QStringLiteral("sx"), QStringLiteral("satir"), QStringLiteral("hidden"), QStringLiteral("true")));
    s.IdliOgeler.append(Etiket(QStringLiteral("lbl"), QStringLiteral("Ad <b>Soyad</b>")));
    s.IdliOgeler.append(Etiket(QStringLiteral("tutar"), QStringLiteral("1.234,56")));
    s.IdliOgeler.append(Etiket(QStringLiteral("TUTAR"), QStringLiteral("7,50")));
    s.Tablolar = {{{QStringLiteral("Başlık"), QStringLiteral("B")}},
                  {{QStringLiteral("Kod"), QStringLiteral("Ad")}, {QStringLiteral("1"), QStringLiteral("x")}}};
    return s;
}

TSayfaGoruntusu MedulaSayfasi(const QHash<QString, QString> &aDegisen = {})
{
    QHash<QString, QString> d{{QStringLiteral("kapsam"), QStringLiteral("4A Sigortalı (S.S.K.)")},
                              {QStringLiteral("menu4"), QStringLiteral("K")},
                              {QStringLiteral("m4"), QStringLiteral("1 - Normal")},
                              {QStringLiteral("m8"), QStringLiteral("1")},
                              {QStringLiteral("ad"), QStringLiteral("ayşe")}};
    for (auto it = aDegisen.begin(); it != aDegisen.end(); ++it)
        d[it.key()] = it.value();
    TSayfaGoruntusu s;
    s.IdliOgeler.append(Etiket(QStringLiteral("f:text29"), d.value(QStringLiteral("kapsam"))));
    s.IdliOgeler.append(Etiket(QStringLiteral("f:t15"), d.value(QStringLiteral("ad"))));
    s.IdliOgeler.append(Etiket(QStringLiteral("f:t16"), QStringLiteral("yılmaz")));
    FormaEkle(s, 0, Girdi(QStringLiteral("f:menu4"), QStringLiteral("f:menu4"), QStringLiteral("select-one"), d.value(QStringLiteral("menu4"))));
    FormaEkle(s, 0, Girdi(QStringLiteral("f:m4"), QStringLiteral("f:m4"), QStringLiteral("select-one"), d.value(QStringLiteral("m4"))));
    FormaEkle(s, 0, Girdi(QStringLiteral("f:m8"), QStringLiteral("f:m8"), QStringLiteral("select-one"), d.value(QStringLiteral("m8"))));
    return s;
}

} // namespace

class TestSgkTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okuyucular_data()
    {
        QTest::addColumn<QString>("okuyucu");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("form value: the last form's match wins, name ignoring case") << "formValue" << "son";
        QTest::newRow("form value: an element without id is skipped") << "formValueIdsiz" << "son";
        QTest::newRow("form value by id ignoring case") << "formIdValue" << "ilk";
        QTest::newRow("form value: missing") << "formValueYok" << "";
        QTest::newRow("text value keeps the markup") << "textValue" << "Ad <b>Soyad</b>";
        QTest::newRow("text value: the page's lookup is exact") << "textValueHarf" << "";
        QTest::newRow("float value: last of ids ignoring case") << "float" << "7.5";
        QTest::newRow("float value: missing is 0") << "floatYok" << "0";
        QTest::newRow("check box by name") << "checkBox" << "true";
        QTest::newRow("check box missing") << "checkBoxYok" << "false";
        QTest::newRow("row select reads a Boolean") << "rowSelect" << "true";
        QTest::newRow("element by id ignoring case") << "elementById" << "Kutu";
        QTest::newRow("input name by id") << "inputName" << "secim";
        QTest::newRow("row count: header only") << "rowCount0" << "0";
        QTest::newRow("row count: one data row") << "rowCount1" << "1";
        QTest::newRow("row count: no such table") << "rowCountYok" << "0";
        QTest::newRow("row count with header") << "rowCount2" << "1";
        QTest::newRow("cell of the header row") << "cellBaslik" << "Başlık";
        QTest::newRow("cell out of range") << "cellYok" << "";
        QTest::newRow("table count") << "tableCount" << "2";
    }
    void okuyucular()
    {
        QFETCH(QString, okuyucu);
        QFETCH(QString, beklenen);
        const TSayfaGoruntusu s = OkumaSayfasi();
        const QHash<QString, std::function<QString()>> okuyucular{
            {"formValue", [&] { return SGKTools::GetFormValue(s, "text", "ad"); }},
            {"formValueIdsiz", [&] { return SGKTools::GetFormValue(s, "text", "Ad"); }},
            {"formIdValue", [&] { return SGKTools::GetFormIDValue(s, "text", "A1"); }},
            {"formValueYok", [&] { return SGKTools::GetFormValue(s, "hidden", "ad"); }},
            {"textValue", [&] { return SGKTools::GetTextValue(s, "lbl"); }},
            {"textValueHarf", [&] { return SGKTools::GetTextValue(s, "LBL"); }},
            {"float", [&] { return QString::number(SGKTools::GetFloatValue(s, "outputText", "tutar")); }},
            {"floatYok", [&] { return QString::number(SGKTools::GetFloatValue(s, "baska", "tutar")); }},
            {"checkBox", [&] { return QVariant(SGKTools::GetCheckBoxValue(s, "secim")).toString(); }},
            {"checkBoxYok", [&] { return QVariant(SGKTools::GetCheckBoxValue(s, "yok")).toString(); }},
            {"rowSelect", [&] { return QVariant(SGKTools::GetRowSelectValue(s, "satir")).toString(); }},
            {"elementById", [&] { const TSayfaOgesi *e = SGKTools::GetElementById(s, "kutu"); return e ? e->Id : QString(); }},
            {"inputName", [&] { return SGKTools::GetInputNameById(s, "KUTU"); }},
            {"rowCount0", [&] { return QString::number(SGKTools::myGetRowCount(s, 0)); }},
            {"rowCount1", [&] { return QString::number(SGKTools::myGetRowCount(s, 1)); }},
            {"rowCountYok", [&] { return QString::number(SGKTools::myGetRowCount(s, 5)); }},
            {"rowCount2", [&] { return QString::number(SGKTools::myGetRowCount2(s, 0)); }},
            {"cellBaslik", [&] { return SGKTools::myGetCell(s, 0, 0, 0); }},
            {"cellYok", [&] { return SGKTools::myGetCell(s, 1, 2, 0); }},
            {"tableCount", [&] { return QString::number(SGKTools::myGetTableCount(s)); }},
        };
        QVERIFY(okuyucular.contains(okuyucu));
        QCOMPARE(okuyucular.value(okuyucu)(), beklenen);
    }

    void metinler_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("adlar");
        QTest::addColumn<QString>("soyad");
        QTest::newRow("three words, lower case") << "ali veli can" << " ALİ VELİ" << "CAN";
        QTest::newRow("one word") << "deniz" << "" << "DENİZ";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("first line only") << "ayşe su\r\nikinci satır" << " AYŞE" << "SU";
    }
    void metinler()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, adlar);
        QFETCH(QString, soyad);
        QString a = "x", s = "y";
        SGKTools::AdiBilgisiAl(girdi, a, s);
        QCOMPARE(a, adlar);
        QCOMPARE(s, soyad);
        QCOMPARE(SGKTools::TcNoDuzenle("123 456-789 01"), QStringLiteral("12345678901"));
        QCOMPARE(SGKTools::DelChars("a--b-c", u'-'), QStringLiteral("abc"));
        QCOMPARE(SGKTools::HtmlMetni("Ay&#351;e&nbsp;&amp; <i>Su</i>&#x130;"), QStringLiteral("Ayşe & Suİ"));
    }

    void receteAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("ozellik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("known coverage") << "kapsam" << "4B Sigortalı (Bağ-Kur)" << "kapsam" << "2|2|";
        QTest::newRow("coverage differing in case is unset, named") << "kapsam" << "4a sigortalı (s.s.k.)" << "kapsam"
                                                                    << "0||4a sigortalı (s.s.k.)";
        QTest::newRow("unknown coverage is not 4A") << "kapsam" << "Yeni Kapsam" << "kapsam" << "0||Yeni Kapsam";
        QTest::newRow("relation K") << "menu4" << "K" << "yakinlik" << QString::number(yknKendisi);
        QTest::newRow("relation Y") << "menu4" << "Y" << "yakinlik" << QString::number(yknYakini);
        QTest::newRow("relation empty") << "menu4" << "" << "yakinlik" << QString::number(yknDiger);
        QTest::newRow("kind 2 whatever follows") << "m4" << "2 - Kırmızı" << "tur" << QString::number(rturKirmizi);
        QTest::newRow("kind empty keeps the default") << "m4" << "" << "tur" << QString::number(TReceteDto().ReceteTur);
        QTest::newRow("kind 9 keeps the default") << "m4" << "9" << "tur" << QString::number(TReceteDto().ReceteTur);
        QTest::newRow("sub-kind 2") << "m8" << "2" << "altTur" << QString::number(raltturYatan);
        QTest::newRow("sub-kind other") << "m8" << "7" << "altTur" << QString::number(raltturNormal);
        QTest::newRow("apostrophe kept") << "ad" << "gül'ü" << "ad" << "GÜL'Ü|GÜL'Ü YILMAZ";
    }
    void receteAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, deger);
        QFETCH(QString, ozellik);
        QFETCH(QString, beklenen);
        const TReceteDto r = SGKTools::ReceteBilgileriniAl(MedulaSayfasi({{alan, deger}}));
        QString okunan;
        if (ozellik == QLatin1String("kapsam"))
            okunan = QStringLiteral("%1|%2|%3").arg(int(r.ReceteKapsamTuru)).arg(r.Saymanlik,
                                                                                r.ReceteKapsamTuru == rktHepsi ? r.KapsamIzah : QString());
        else if (ozellik == QLatin1String("yakinlik"))
            okunan = QString::number(r.Yakinlik);
        else if (ozellik == QLatin1String("tur"))
            okunan = QString::number(r.ReceteTur);
        else if (ozellik == QLatin1String("altTur"))
            okunan = QString::number(r.ReceteAltTuru);
        else
            okunan = r.HastaAdi + u'|' + r.HastaIsmi;
        QCOMPARE(okunan, beklenen);
    }

    void taniVeMajistral()
    {
        TSayfaGoruntusu s;
        s.Tablolar = {{{"Kod", "Açıklama"}, {"", ""}, {"", ""}},
                      {{"", "Barkod", "Ad", "", "Fiyat"}, {"", "8690000000001", "Krem", "", "12,50"}}};
        FormaEkle(s, 0, Girdi("t0", "f:tableEx1:0:text7", "text", "J00"));
        FormaEkle(s, 0, Girdi("t1", "f:tableEx1:0:text3", "text", "Nezle"));
        FormaEkle(s, 0, Girdi("t2", "f:tableEx1:1:text7", "text", "K29"));
        FormaEkle(s, 0, Girdi("t3", "f:tableEx1:1:text3", "text", " "));
        TReceteDto r;
        r.TaniItems.append(TReceteTaniItemDto{"eski", "eski"});
        SGKTools::TaniListesiniAl(s, r, 0);
        QCOMPARE(r.TaniItems.size(), 1); // a code without description is skipped
        QCOMPARE(r.TaniItems.first().Kodu, QStringLiteral("J00"));
        SGKTools::TaniListesiniAl(s, r, -1);
        QVERIFY(r.TaniItems.isEmpty());

        SGKTools::MajistralListesiniAl(s, r, -1);
        QVERIFY(r.IlacItems.isEmpty());
        QVERIFY(!r.IsMajistral);
        // The data-row count of a table of one data row reads row 1.
        SGKTools::MajistralListesiniAl(s, r, 1);
        QCOMPARE(r.IlacItems.size(), 1);
        QCOMPARE(r.IlacItems.first().Barkod, QStringLiteral("8690000000001"));
        QCOMPARE(r.IlacItems.first().KurumFiyat, 12.5);
        QVERIFY(r.IsMajistral);
    }

    void renkliReceteGirisi()
    {
        QVERIFY(SGKTools::RenkliReceteGirisGovdesi("ali", "", 2, "x").isEmpty());
        QCOMPARE(SGKTools::RenkliReceteGirisGovdesi("ali", "a&b=c d", 2, "7Kq"),
                 QByteArray("userType=2&username=ali&password=a%26b%3Dc%20d&captcha=7Kq&doctorTc=&PIN=&remember=on"));
    }

    void betikler()
    {
        // Values go in escaped; a function name that is not a name is refused.
        const QString b = SGKTools::AlanDoldurBetigi("PATIENTCK", "'\";</script>", "GetPatientInfo");
        QVERIFY(b.contains(QStringLiteral("e.value='\\'\\\";</script>'")));
        QVERIFY_THROWS_EXCEPTION(Exception, SGKTools::AlanDoldurBetigi("a", "b", "x();alert(1)"));
        QVERIFY(SGKTools::ButonClickByValueBetigi("%2", 3).contains(QStringLiteral("'%2'&&++n===3")));
    }

    // ---- the bank's portal ---------------------------------------------------------

    void isBankasi_data()
    {
        QTest::addColumn<QString>("ilaclar");
        QTest::addColumn<QString>("hata");
        QTest::newRow("null") << "null" << "Reçete Alınamadı";
        QTest::newRow("empty") << " " << "Reçete Alınamadı";
        QTest::newRow("not JSON") << "[{" << "beklenen biçimde";
        QTest::newRow("count 0") << R"([{"PrescriptionId":"9","ProductPrice":"5","Count":0,"Product":{"Barcode":"1","Name":"A"},"ProvisionDetailDrug":{"InstituationTotalPrice":1}}])"
                                 << "sıfırdan büyük değil";
        QTest::newRow("missing member") << R"([{"PrescriptionId":"9","Count":1,"Product":{"Barcode":"1","Name":"A"},"ProvisionDetailDrug":{"InstituationTotalPrice":1}}])"
                                        << "ProductPrice";
    }
    void isBankasi()
    {
        QFETCH(QString, ilaclar);
        QFETCH(QString, hata);
        TSayfaGoruntusu s;
        FormaEkle(s, 0, Girdi("hdnPrescriptionDrugs", "hdn", "hidden", ilaclar));
        try {
            TIsBankasiRecete::Oku(s, 5, [](const QString &) { return QStringLiteral("Y1"); });
            QFAIL("read");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(hata), qPrintable(e.Message()));
        }
    }

    // ---- the patient's lists -------------------------------------------------------

    void hastaListeleri()
    {
        const QList<TInfoDto> l = THastaEReceteListesi::Oku("1A2B|03.05.2024\r\nyalın metin\n\n3C|bozuk");
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).Data, QStringLiteral("1A2B"));
        QCOMPARE(l.at(0).Tarih, QDate(2024, 5, 3));
        QCOMPARE(l.at(1).Data, QStringLiteral("yalın metin"));
        QVERIFY(!l.at(1).Tarih.isValid());
        QVERIFY(!l.at(2).Tarih.isValid());
        QCOMPARE(THastaEReceteListesi::Yaz(l), QStringLiteral("1A2B|03.05.2024\r\nyalın metin|\r\n3C|"));
        QCOMPARE(THastaEReceteListesi::Yaz({}), QString());
        QCOMPARE(THastaEReceteListesi::Oku(THastaEReceteListesi::Yaz({{"a|b", QDate(2025, 1, 2)}})).first().Data,
                 QStringLiteral("a b"));
    }

    // ---- the medical-supply portal -------------------------------------------------

    void tibbiMalzeme_data()
    {
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("kdv10");
        QTest::addColumn<double>("kdv20");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("20") << 20.0 << 0.0 << 200.0 << false;
        QTest::newRow("10") << 10.0 << 109.09 << 0.0 << false;
        QTest::newRow("8 refused") << 8.0 << 0.0 << 0.0 << true;
        QTest::newRow("0 refused") << 0.0 << 0.0 << 0.0 << true;
    }
    void tibbiMalzeme()
    {
        QFETCH(double, oran);
        QFETCH(double, kdv10);
        QFETCH(double, kdv20);
        QFETCH(bool, reddedilir);
        TSayfaGoruntusu s;
        QVERIFY_THROWS_EXCEPTION(Exception, TTibbiMalzemeFatura::Oku(s));
        s.Tablolar = {{{"başka"}},
                      {{" Evrak Bilgileri "}, {""}, {"Referans", "R-77"}, {"Dönem", "01.03.2025", "", "31.03.2025"},
                       {"Reçete", "12", "Tutar", "1.200,00"}, {"Katılım", "10,5", "Kesinti", "2.5"}}};
        const TMedicalFaturaDto f = TTibbiMalzemeFatura::Oku(s);
        QCOMPARE(f.ReferansNo, QStringLiteral("R-77"));
        QCOMPARE(f.DonemBitis, QDate(2025, 3, 31));
        QCOMPARE(f.ReceteSayisi, 12);
        QCOMPARE(f.ToplamOdenecekTutar, 1200.0);
        QCOMPARE(f.ToplamKesintiPayi, 2.5);
        const auto numara = [](const QDateTime &, const QString &) { return 7; };
        if (reddedilir) {
            QVERIFY_THROWS_EXCEPTION(Exception, TTibbiMalzemeFatura::Olustur(f, 3, oran, "SGK", numara));
            return;
        }
        const TResmiFaturaDto r = TTibbiMalzemeFatura::Olustur(f, 3, oran, "SGK", numara);
        QCOMPARE(r.KDVTutar10, kdv10);
        QCOMPARE(r.KDVTutar20, kdv20);
        QCOMPARE(r.SeriNo, QStringLiteral("SGK2025"));
        QCOMPARE(r.No, 7);
        QCOMPARE(r.DokumNo, QStringLiteral("R-77"));
        QVERIFY(r.Aciklama.startsWith(QStringLiteral("2025 yılı ")));
        QVERIFY(r.Aciklama.endsWith(QStringLiteral(" ayı Tıbbi Malzeme")));
    }

    // ---- credentials and cookies ---------------------------------------------------

    void portalGuvenligi_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<bool>("verilir");
        QTest::newRow("https page of the host") << "https://portal.example.org/Account/Login" << true;
        QTest::newRow("host in other case") << "https://PORTAL.example.org/x" << true;
        QTest::newRow("http page") << "http://portal.example.org/Account/Login" << false;
        QTest::newRow("other host") << "https://portal.example.org.evil.test/Account/Login" << false;
        QTest::newRow("other port") << "https://portal.example.org:8443/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void portalGuvenligi()
    {
        QFETCH(QString, sayfa);
        QFETCH(bool, verilir);
        QCOMPARE(TPortalGuvenligi::KimlikBilgisiVerilebilir(QUrl(sayfa), "https://portal.example.org/"), verilir);
        QCOMPARE(TPortalGuvenligi::CerezBasligi(" a=1; b=2; "), QByteArray("a=1; b=2;"));
        QVERIFY_THROWS_EXCEPTION(Exception, TPortalGuvenligi::CerezBasligi("a=1\r\nX-Evil: 1"));
        QVERIFY_THROWS_EXCEPTION(Exception, TPortalGuvenligi::CerezBasligi("a=1\n"));
    }

    // ---- the coloured-prescription ledger ------------------------------------------

    void rrsOkuma()
    {
        const TRrsDefter::TUrunSayfasi s = TRrsDefter::UrunSayfasiOku(
            R"({"iTotalRecords":"2","aaData":[["08690000000011","A","3","1","0"],["","boş","0","0","0"],["8690000000028","B",2,0,1]]})", 5);
        QCOMPARE(s.Toplam, 2);
        QCOMPARE(s.Urunler.size(), 2);
        QCOMPARE(s.Urunler.at(0).Barkod, QStringLiteral("8690000000011"));
        QCOMPARE(s.Urunler.at(1).MDolanMiktar, 1);
        QVERIFY_THROWS_EXCEPTION(Exception, TRrsDefter::UrunSayfasiOku(R"({"iTotalRecords":1,"aaData":[["1","A","x","0","0"]]})", 5));
        QVERIFY_THROWS_EXCEPTION(Exception, TRrsDefter::UrunSayfasiOku("<html>giriş</html>", 5));
        QCOMPARE(TRrsDefter::SeriDetayGovdesi("8690000000011", 2, 1), QByteArray("gtin=08690000000011&colorType=2&stockType=1"));

        const QString html = "<table><tr><th></th><th>Seri</th></tr>\n<tr><td>1</td>\n<td>S1</td>\n<td>P1</td>\n<td>31.12.2026</td></tr>\n"
                             "<tr><td>2</td>\n<td>S1</td>\n<td>P1</td>\n<td>31.12.2026</td></tr>\n"
                             "<tr><td>3</td>\n<td>S2</td>\n<td>P2</td>\n<td>yok</td></tr></table>";
        const QList<TRrsSeri> seriler = TRrsDefter::SeriDetayOku(html, "8690000000011", 0);
        QCOMPARE(seriler.size(), 2); // S1 listed twice comes once
        QCOMPARE(seriler.at(0).MiadTarihi, QDate(2026, 12, 31));
        QVERIFY(!seriler.at(1).MiadTarihi.isValid());
    }

    void rrsBildirimMetinleri()
    {
        QVERIFY(!TRrsDefter::BildirimSorusu(70).contains(QStringLiteral("geri dönüşü yoktur")));
        QVERIFY(TRrsDefter::BildirimSorusu(30).contains(QStringLiteral("\r\n Bu işlemin geri dönüşü yoktur.")));
        QCOMPARE(TRrsDefter::DosyaOnEki(2, 0, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("Kırmızı-RRStok_20250102_030405"));
        QCOMPARE(TRrsDefter::DosyaOnEki(7, 3, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("MiadıDolan-_20250102_030405"));
        QVERIFY(TRrsDefter::Bildirildi("00000", ""));
        QVERIFY(!TRrsDefter::Bildirildi("", ""));     // no answer is no notification
        QVERIFY(!TRrsDefter::Bildirildi("00000", "hata"));
        const QString ozet = TRrsDefter::Ozet(30, 2, 0, "/x/a_OnayAlinan.xlsx", "");
        QVERIFY(ozet.contains(QStringLiteral("İmha edilmiş  karekodlar /x/a_OnayAlinan.xlsx olarak kaydedildi")));
        QVERIFY(!ozet.contains(QStringLiteral("İmha edilmemiş  karekodlar")));
    }
};

QTEST_GUILESS_MAIN(TestSgkTools)
#include "tst_sgktools.moc"
