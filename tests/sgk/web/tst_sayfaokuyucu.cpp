// Fixture pages of our own read in the offscreen browser into snapshots and
// records; the scripts of the pages' actions and additions run on them.

#include "sgk/IsBankasiRecete.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "tests/common/web/TestBrowser.h"
#include "tests/common/web/WebEngineTestMain.h"

#include <QFile>
#include <QtTest>

using Browser = kalmora::test::TestBrowser;

namespace {

// Serves the HTML pages and the expected .altin.txt summaries alike. A missing file ends the
// program, since an empty text would only give a confusing comparison.
QString Sayfa(const QString &aDosya)
{
    QFile f(QFINDTESTDATA(QStringLiteral("sayfalar/") + aDosya));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture page missing");
    return QString::fromUtf8(f.readAll());
}

// The chain delivers the snapshot through a callback while drive runs it, so the local is filled
// by the time drive returns. On failure the warning is printed and an empty snapshot returned; the
// reason stays in b.failure for the caller to check.
TSayfaGoruntusu Oku(Browser &b)
{
    TSayfaGoruntusu s;
    TPageChain c;
    SayfaOkuyucu::Oku(c, [&s](const TSayfaGoruntusu &g) { s = g; });
    if (!b.drive(std::move(c)))
        qWarning() << b.failure;
    return s;
}

// An invalid date gives an empty string, so a field the reader left unset appears in the summary
// as a label with nothing after it.
QString Tarih(const QDateTime &t)
{
    return t.date().toString(QStringLiteral("dd.MM.yyyy"));
}

// The record's fields the readers fill, one a line.
QString Ozet(const TReceteDto &r)
{
    // The result is compared as one text with the .altin.txt files. A change to a label, the order
    // or a number's format therefore has to be made in those files too.
    QStringList l{
        QStringLiteral("IslemNo=") + r.IslemNo, QStringLiteral("ReceteTarihi=") + Tarih(r.ReceteTarihi),
        QStringLiteral("AlisTarihi=") + Tarih(r.AlisTarihi), QStringLiteral("IlacVerTar=") + Tarih(r.IlacVerTar),
        QStringLiteral("ProtokolNo=") + r.ProtokolNo, QStringLiteral("KarekodSonlandirma=%1").arg(r.KarekodSonlandirma),
        QStringLiteral("Kapsam=%1/%2").arg(int(r.ReceteKapsamTuru)).arg(r.Saymanlik), QStringLiteral("TCKimlikNo=") + r.TCKimlikNo,
        QStringLiteral("Hasta=") + r.HastaAdi + u'|' + r.HastaSoyadi + u'|' + r.HastaIsmi,
        QStringLiteral("Yakinlik=%1").arg(int(r.Yakinlik)),
        QStringLiteral("Teslim=") + r.TeslimTCKimlikNo + u'|' + r.TeslimIsim,
        QStringLiteral("Doktor=") + r.DrDiplomaNo + u'|' + r.DrAdi + u'|' + r.DrSoyadi + u'|' + r.DrIsmi,
        QStringLiteral("TesisKodu=") + r.TesisKodu, QStringLiteral("SiraliDagitim=%1").arg(r.SiraliDagitim),
        QStringLiteral("EReceteNo=") + r.EReceteNo, QStringLiteral("HastaTipi=%1/").arg(int(r.HastaTipi)) + r.HastaTipiIzah,
        QStringLiteral("Tur=%1/%2").arg(int(r.ReceteTur)).arg(int(r.ReceteAltTuru)),
        QStringLiteral("Katilim=%1/%2/%3/%4").arg(r.RecKatilimElden).arg(r.RecKatilimMaas).arg(r.MuayeneKatilimElden).arg(r.MuayeneKatilimMaas),
        QStringLiteral("Toplamlar=%1/%2/%3/%4").arg(r.EczIskontoToplam).arg(r.FiyatFarkiToplam).arg(r.IlacKatPayiToplam).arg(r.OdenecekTutar),
        QStringLiteral("Brut=%1/%2/%3/%4").arg(r.RecBrutToplam).arg(r.EczOdenecekTutar).arg(r.RecKDV8).arg(r.RecKDV18),
        QStringLiteral("Aktarim=%1/%2/Kurum=%3").arg(int(r.ReceteAktarimTipi)).arg(int(r.ReceteAktarIslemTipi)).arg(r.KurumId),
    };
    // Drugs follow the fixed fields in the record's order, then the serial numbers, so a missing,
    // doubled or reordered item changes the summary.
    for (const TReceteIlacItemDto &i : r.IlacItems)
        l << QStringLiteral("Ilac=%1|%2|%3|%4|%5|%6|%7|%8/%9")
                 .arg(i.Barkod, i.Adi)
                 .arg(i.Fiyat)
                 .arg(i.Miktar)
                 .arg(i.KurumFiyat)
                 .arg(i.KullanimMiktar)
                 .arg(i.KullanimDozu)
                 .arg(i.Periyot)
                 .arg(i.PeriyotIndex);
    for (const TReceteSeriNoItemDto &s : r.SeriItems)
        l << QStringLiteral("Seri=%1|%2|%3|%4|%5").arg(s.Barkod, s.SeriNo, s.PartiNo, Tarih(s.MiadTarihi)).arg(s.ITSBildirim);
    return l.join(u'\n');
}



} // namespace

// Two kinds of test share the browser helper: pages read into snapshots and turned into records,
// and generated scripts run on small pages whose state is then read back. Each test creates its
// own browser, so nothing carries over from one page to another.
class TestSayfaOkuyucu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void medulaSayfasi_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("plain") << "medula.html";
        QTest::newRow("character references") << "medula-kodlu.html";
    }
    // Both pages are held against the same expected summary: letters written as character
    // references must read exactly like plain ones.
    void medulaSayfasi()
    {
        QFETCH(QString, dosya);
        Browser b;
        QVERIFY(b.load(Sayfa(dosya)));
        const TSayfaGoruntusu s = Oku(b);
        QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
        QCOMPARE(s.Adres, QStringLiteral("http://portal.test/"));
        QVERIFY(s.Kaynak.contains(QStringLiteral("f:checkbox2")));
        // The file's closing line break is trimmed, as the joined summary has none.
        QCOMPARE(Ozet(SGKTools::ReceteBilgileriniAl(s)), Sayfa(QStringLiteral("medula.altin.txt")).trimmed());
    }

    void bankaSayfasi()
    {
        Browser b;
        QVERIFY(b.load(Sayfa(QStringLiteral("isbankasi.html"))));
        const TSayfaGoruntusu s = Oku(b);
        int numara = 0;
        // The number source passed in counts its calls, so a reader that asked for a number
        // although the page has one would leave the counter at 1.
        const TReceteDto r = TIsBankasiRecete::Oku(s, 42, [&numara](const QString &) { return QString::number(++numara); });
        QCOMPARE(Ozet(r), Sayfa(QStringLiteral("isbankasi.altin.txt")).trimmed());
        QCOMPARE(numara, 0); // the portal gave the number
    }

    // The scripts of the actions and additions, with hostile values.
    void betikler()
    {
        // The two buttons share the value Ara and log their own ids, so the log tells which one
        // was clicked. GetPatientInfo logs the field as it stands at the call, which shows whether
        // the value was written first.
        Browser b;
        QVERIFY(b.load(QStringLiteral(
            "<form><input type='text' name='PATIENTCK' id='p'><input type='button' value='Ara' id='a1' "
            "onclick=\"window.__log=(window.__log||[]).concat('a1')\"><input type='button' value='Ara' id='a2' "
            "onclick=\"window.__log=(window.__log||[]).concat('a2')\"><span id='f:text9'>Toplam</span>"
            "<input type='checkbox' id='Onay'></form>"
            "<script>function GetPatientInfo(){window.__log=(window.__log||[]).concat('info:'+document.getElementsByName('PATIENTCK')[0].value);}</script>")));
        const QString ad = QStringLiteral("'\";</script>\\x");
        QCOMPARE(b.run(SGKTools::AlanDoldurBetigi(QStringLiteral("PATIENTCK"), ad, QStringLiteral("GetPatientInfo"))),
                 QStringLiteral("1"));
        QCOMPARE(b.run(QStringLiteral("document.getElementById('p').value")), ad);
        // The position counts from 1: 2 clicks a2, while 3 is past the last match, returns false
        // and clicks nothing.
        QCOMPARE(b.run(SGKTools::ButonClickByValueBetigi(QStringLiteral("Ara"), 2)), QStringLiteral("true"));
        QCOMPARE(b.run(SGKTools::ButonClickByValueBetigi(QStringLiteral("Ara"), 3)), QStringLiteral("false"));
        // The name is passed as onay while the element's id is Onay, so the match must ignore
        // case.
        QCOMPARE(b.run(SGKTools::CheckFillFormBetigi(QStringLiteral("onay"), true)), QStringLiteral("true"));
        QCOMPARE(b.run(SGKTools::PerakendeToplamSpanEkleBetigi(ad)), QStringLiteral("true"));
        // Reading the same text back shows that the value went in as text; taken as markup, its
        // closing script tag would have vanished.
        QCOMPARE(b.run(QStringLiteral("document.getElementById('f:NorvikPerakendeToplamText').innerText")), ad);
        // Escaped twice: JSON.stringify writes the quote as \" and the backslash as \\, and the
        // C++ literal escapes those again, so four backslashes here stand for one in the value.
        // Two entries and no a1 mean that just the second button was clicked.
        QCOMPARE(b.run(QStringLiteral("JSON.stringify(window.__log)")),
                 QStringLiteral("[\"info:'\\\";</script>\\\\x\",\"a2\"]"));
        QCOMPARE(b.run(QStringLiteral("document.getElementById('Onay').checked")), QStringLiteral("true"));
        // The second button of a pair needs the first.
        QCOMPARE(b.run(SGKTools::DogalAfetRecetesiButonEkleBetigi()), QStringLiteral("false"));
    }

    void karekodTablosu_data()
    {
        // The expected text is header cells, body rows and cells of the first row. Shelf tracking
        // adds one column to both, from 5 and 6 to 6 and 7; with no drugs the last part stays
        // empty.
        QTest::addColumn<bool>("raf");
        QTest::addColumn<int>("ilac");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("no drugs: header and empty body") << false << 0 << "5|0|";
        QTest::newRow("without shelf tracking") << false << 2 << "5|2|6";
        QTest::newRow("with shelf tracking") << true << 1 << "6|1|7";
    }
    void karekodTablosu()
    {
        QFETCH(bool, raf);
        QFETCH(int, ilac);
        QFETCH(QString, beklenen);
        Browser b;
        QVERIFY(b.load(QStringLiteral("<div><div><div><div><div><div><div><div><textarea id='form1:textarea1'></textarea>"
                                      "</div></div></div></div></div></div></div></div>")));
        TReceteDto r;
        for (int i = 0; i < ilac; ++i) {
            TReceteIlacItemDto d;
            d.Barkod = QStringLiteral("869000000000%1").arg(i);
            // Quotes and a closing cell tag in the name would upset the row if it were inserted as
            // markup; the cell count and the text read back below would both show it.
            d.Adi = QStringLiteral("İlaç '\"</td> %1").arg(i);
            d.Miktar = 2;
            d.KarekodSayisi = 1;
            d.Rafi = QStringLiteral("A1");
            r.IlacItems.append(d);
        }
        QCOMPARE(b.run(SGKTools::KarekodIslemleriTableEkleBetigi(r, raf)), QStringLiteral("true"));
        // The cells of the first row are asked for only when there is one, since reading them from
        // an empty body would stop the script. Two drugs without shelf tracking give 5|2|6.
        const QString sayim = b.run(QStringLiteral(
            "(function(){var t=document.querySelector('table.borderTable');var r=t.tBodies[0].rows;"
            "return t.tHead.rows[0].cells.length+'|'+r.length+'|'+(r.length?r[0].cells.length:'');})()"));
        QCOMPARE(sayim, beklenen);
        // Row ids count from 0, so this is the first drug's name cell; with no drugs the element
        // does not exist.
        if (ilac > 0)
            QCOMPARE(b.run(QStringLiteral("document.getElementById('f:tblIlacList:0:ts2').innerText")), r.IlacItems.first().Adi);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestSayfaOkuyucu)
#include "tst_sayfaokuyucu.moc"
