// The Medula screen against a Medula fixture site of our own on 127.0.0.1,
// on a real database, with a real pipe server in the test process: the
// login goes only into https pages of the configured host; a prescription
// Medula confirms is saved once (also after a reload), the main copy told
// to close before it is told to load; without a pipe server the save still
// works; the deleted message deletes only a well-formed number of the shown
// prescription; key-up in the identity field reaches the patient picker.

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/sgk/web/MedulaSitesi.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationConsts.h"
#include "common/MedulaPipe.h"
#include "common/ToolsGS1.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "sgk/web/FSGKAktarim.h"
#include "sgk/web/SayfaKoprusu.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextEdit>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;
using namespace medulafx;

namespace {

void sertifikayiKabulEt(QWebEngineView *aView)
{
    const QSslCertificate bizim = TestCertificate::processWide().certificate;
    QObject::connect(aView->page(), &QWebEnginePage::certificateError, aView, [bizim](const QWebEngineCertificateError &aHata) {
        QWebEngineCertificateError hata = aHata;
        if (!hata.certificateChain().isEmpty() && hata.certificateChain().first() == bizim)
            hata.acceptCertificate();
        else
            hata.rejectCertificate();
    });
}

QString betik(TFSGKAktarim *f, const QString &aBetik)
{
    QString sonuc;
    bool bitti = false;
    auto *surucu = new TPageDriver(f->Web(), f);
    surucu->Run(aBetik, [&](const QString &a) {
        sonuc = a;
        bitti = true;
    });
    if (!QTest::qWaitFor([&] { return bitti; }, 10000))
        sonuc = QStringLiteral("<yanıt yok>");
    delete surucu;
    return sonuc;
}

} // namespace

class TestSgkAktarim : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    std::unique_ptr<ServerThread> https;
    std::unique_ptr<ServerThread> http;
    THookRegistrations kancalar;
    QList<QPair<int, int>> mesajlar; // pipe messages: kind, Param1
    // The pipe's socket of this run only: other runs of this user never reach it.
    QTemporaryDir calisma;

    TFSGKAktarim *Ac()
    {
        auto *f = new TFSGKAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        sertifikayiKabulEt(f->Web());
        f->show();
        showActive(f);
        return f;
    }
    // Loads aUrl and waits until the screen has handled the page.
    static bool Yukle(TFSGKAktarim *f, const QString &aUrl)
    {
        const int once = f->IslenenSayfa();
        f->Web()->load(QUrl(aUrl));
        return QTest::qWaitFor([&] { return f->IslenenSayfa() > once && !f->Surucu()->IsRunning(); }, 20000);
    }
    static bool Bekle(TFSGKAktarim *f, int aOnce)
    {
        return QTest::qWaitFor([&] { return f->IslenenSayfa() > aOnce && !f->Surucu()->IsRunning(); }, 20000);
    }
    static QStringList Bildirimler(const TRecordedInteraction &e, const QString &aBaslik)
    {
        QStringList r;
        for (const QString &b : e.Record->Texts(QStringLiteral("notification")))
            if (b.startsWith(aBaslik + u'|'))
                r << b;
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(calisma.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(calisma.path()));
        d.OpenEdoc();
        d.Urun(QStringLiteral("8699000000011"), QStringLiteral("PORTAL İLACI"), d.grup);
        int id = 700;
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                        {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("M%1").arg(id)},
                         {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        https = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        http = std::make_unique<ServerThread>();
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleriniYukle();
        e->DefGSSKurumKartID = d.kurumId;
        e->MedulaBirKurumaAktar = true;
        e->AktarUrunGrubuID = d.grup;
        e->AktarilaniAc = true;
        e->TevziGetir = false;
        e->HastaTelGir = false;
        e->EID = QStringLiteral("eczane1");
        e->EPassword = QStringLiteral("Gizli-1");
        e->SifreGetir = true;
        e->MedulaWeb1 = https->server().url(QStringLiteral("/medula/login.jsp"));
        for (CannedServer *s : {&https->server(), &http->server()}) {
            s->setAnswer(QStringLiteral("/medula/login.jsp"), Sayfa(GirisSayfasi()));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp"),
                         Sayfa(ReceteSayfasi(QStringLiteral("0"), QString())));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=2A7K9Q"),
                         Sayfa(ReceteSayfasi(QStringLiteral("2A7K9Q"), KayitMesaji(QStringLiteral("2A7K9Q")))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=7KODLU"),
                         Sayfa(ReceteSayfasi(QStringLiteral("7KODLU"), KayitMesaji(QStringLiteral("7KODLU"), true), true, 1,
                                             QStringLiteral("12345678902"), QStringLiteral("ayşe"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9PIPESIZ"),
                         Sayfa(ReceteSayfasi(QStringLiteral("9PIPESIZ"), KayitMesaji(QStringLiteral("9PIPESIZ")), false, 1,
                                             QStringLiteral("12345678903"), QStringLiteral("fatma"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=8KAPSAM"),
                         Sayfa(ReceteSayfasi(QStringLiteral("8KAPSAM"), KayitMesaji(QStringLiteral("8KAPSAM")), false, 1,
                                             QStringLiteral("12345678904"))
                                   .replace(QStringLiteral("4C Sigortalı (Emekli Sandığı)"), QStringLiteral("Yeni Bir Kapsam"))));
            s->setAnswer(QStringLiteral("/medula/eczane/ManuelReceteIslem.jsp"),
                         Sayfa(QStringLiteral("Manuel Reçete <input id='form1:buttonManuelReceteYeni'>")
                               + KayitMesaji(QStringLiteral("5MANUEL"))));
            for (const char *no : {"2A7K9Q", "XYZ999", "2A7-K9Q"})
                s->setAnswer(QStringLiteral("/medula/eczane/ReceteSil.jsp?no=") + QString::fromLatin1(no),
                             Sayfa(SilindiSayfasi(QString::fromLatin1(no))));
        }
        {
            // F6's pages: the list, the ITS sale, back, the data-matrix end and the print.
            CannedServer &s = https->server();
            const QString kodlar = Tools::KarekodOlustur(QStringLiteral("8699000000011"), QStringLiteral("F6S1"), QStringLiteral("P1"),
                                                         QStringLiteral("270531"), QString(QChar(29)))
                + QStringLiteral("\nbozuk satır");
            const auto git = [](const char *aDeger, const QString &aAdres) {
                return QStringLiteral("<input type='button' value='%1' onclick=\"location.href='%2'\">")
                    .arg(QString::fromUtf8(aDeger), aAdres);
            };
            QString onay = ReceteSayfasi(QStringLiteral("4F6ZNC"), KayitMesaji(QStringLiteral("4F6ZNC")));
            onay.replace(QStringLiteral("KarekodIslem.jsp'"), QStringLiteral("KarekodIslem.jsp?liste=1'"));
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4F6ZNC"), Sayfa(onay));
            const QString karekod = QStringLiteral("<h3>Karekod İşlemleri</h3><textarea id='form1:textarea1' name='form1:textarea1'>")
                + kodlar + QStringLiteral("</textarea><input type='button' id='form1:buttonSatisIptali' value='Satış İptali'>");
            s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?liste=1"),
                        Sayfa(QStringLiteral("<form id='form1'>") + karekod
                              + git("ITS Satış Bildirimi", QStringLiteral("/medula/eczane/KarekodIslem.jsp?satis=1")) + QStringLiteral("</form>")));
            s.setAnswer(QStringLiteral("/medula/eczane/KarekodIslem.jsp?satis=1"),
                        Sayfa(QStringLiteral("<form id='form1'><b>Satış Bildirimi Yapıldı</b>") + karekod
                              + git("Geri Dön", QStringLiteral("/medula/eczane/ReceteIslem.jsp?son=4F6ZNC")) + QStringLiteral("</form>")));
            QString son = ReceteSayfasi(QStringLiteral("4F6ZNC"), QString());
            son.replace(QStringLiteral("value='Listele'"), QStringLiteral("value='Karekod Sonlandır'"));
            son.replace(QStringLiteral("KarekodIslem.jsp'"), QStringLiteral("ReceteIslem.jsp?yazdir=4F6ZNC'"));
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?son=4F6ZNC"), Sayfa(son));
            s.setAnswer(QStringLiteral("/medula/eczane/ReceteIslem.jsp?yazdir=4F6ZNC"),
                        Sayfa(QStringLiteral("<form id='f'><span id='f:t13'>4F6ZNC</span><input type='button' value='Yazdır' "
                                             "onclick=\"window.__yazdir=(window.__yazdir||0)+1\"></form>")));
        }
        kancalar << TMedulaServer::SetHandler(ApplicationConsts::midCloseRecete, [this](const TMessagePacket &p) {
            mesajlar << qMakePair(int(ApplicationConsts::midCloseRecete), p.Param1);
        });
        kancalar << TMedulaServer::SetHandler(ApplicationConsts::midLoadRecete, [this](const TMessagePacket &p) {
            mesajlar << qMakePair(int(ApplicationConsts::midLoadRecete), p.Param1);
        });
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        QTest::qWait(50);
        https.reset();
        http.reset();
        d.CloseShared();
    }
    void cleanup() { closeShownWindows(); }

    void girisYalnizcaAyarliHttpsSayfasina()
    {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QCOMPARE(f->windowTitle(), QStringLiteral("SGK Tarayıcı"));
        // The configured https login page gets the account.
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("document.getElementById('j_username')&&document.getElementById('j_username').value")),
                                  QStringLiteral("eczane1"), 20000);
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_password').value")), QStringLiteral("Gizli-1"));
        // The same page over http, and on another host name, stays empty.
        for (const QString &adres : {http->server().url(QStringLiteral("/medula/login.jsp")),
                                     https->server().url(QStringLiteral("/medula/login.jsp")).replace(QStringLiteral("127.0.0.1"),
                                                                                                     QStringLiteral("localhost"))}) {
            QVERIFY2(Yukle(f, adres), qPrintable(adres));
            QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_username').value")), QString());
            QCOMPARE(betik(f, QStringLiteral("document.getElementById('j_password').value")), QString());
        }
    }

    void onaylananReceteBirKezKaydedilir()
    {
      try {
        TMedulaServer pipe;
        pipe.SetActive(true);
        QVERIFY(pipe.Active());
        mesajlar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        const QString kok = https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"));
        // Before Medula's confirmation nothing is saved.
        QVERIFY(Yukle(f, kok));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 0);
        QVERIFY(Yukle(f, kok + QStringLiteral("?onay=2A7K9Q")));
        QTRY_VERIFY2_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")) == 1,
                                  qPrintable(etkilesim.Record->Texts(QStringLiteral("notification")).join(u'\n')), 20000);
        const int id = d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '2A7K9Q'"));
        QCOMPARE(f->KaydedilenReceteId(), id);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
        QVERIFY(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).first().startsWith(
            QStringLiteral("Reçete Aktarıldı|GÜLŞEN ÖZTÜRK\nTahsil E.Tutar:")));
        QVERIFY(f->redtBilgi2()->toPlainText().contains(QStringLiteral("2A7K9Q nolu Reçete Kaydedildi.")));
        // The drug table got its stock column: no stock shows "0" and marks the name.
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("var c=document.getElementById('f:tbl1:0:tdtext1');c?c.innerText:''")),
                                  QStringLiteral("0"), 10000);
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1').rows[0].cells[8].innerText")), QStringLiteral("Mevcut"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:0:t6').style.background")),
                 QStringLiteral("rgb(237, 177, 249)"));
        QCOMPARE(betik(f, QStringLiteral("document.getElementById('f:tbl1:0:tdimg1').firstChild.name")), QStringLiteral("8699000000011"));
        // The main copy is told to close what it has open, then to load the saved one.
        QTRY_COMPARE_WITH_TIMEOUT(mesajlar.size(), 2, 10000);
        QCOMPARE(mesajlar.at(0), qMakePair(int(ApplicationConsts::midCloseRecete), 0));
        QCOMPARE(mesajlar.at(1), qMakePair(int(ApplicationConsts::midLoadRecete), id));

        // A reload of the confirmation is no new confirmation: nothing saved again.
        const int once = f->IslenenSayfa();
        f->Web()->reload();
        QVERIFY(Bekle(f, once));
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
        QCOMPARE(mesajlar.size(), 2);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT STOK_FIS_ID FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), id);

        // The confirmation written with character references saves as well.
        QVERIFY(Yukle(f, kok + QStringLiteral("?onay=7KODLU")));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '7KODLU'")), 1, 20000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 2);

        // On the manual prescription page the confirmation saves nothing.
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ManuelReceteIslem.jsp"))));
        QCOMPARE(f->ActivePage(), mstManuelRecete);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '5MANUEL'")), 0);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 2);
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    void pipeSunucusuYokkenKayit()
    {
        mesajlar.clear();
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=9PIPESIZ"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '9PIPESIZ'")), 1, 20000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarıldı")).size(), 1);
        QVERIFY(mesajlar.isEmpty());
    }

    // A save that fails says why, and leaves nothing half-saved.
    void aktarilamadiNedeniyle()
    {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=8KAPSAM"))));
        QTRY_VERIFY_WITH_TIMEOUT(!Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).isEmpty(), 10000);
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Reçete Aktarılamadı!")).first(),
                 QStringLiteral("Reçete Aktarılamadı!|Reçetenin kapsamı tanınmadı: \"Yeni Bir Kapsam\". Reçete kaydedilmedi."));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '8KAPSAM'")), 0);
        QCOMPARE(f->KaydedilenReceteId(), 0);
    }

    void silinenRecete()
    {
        const QString sil = https->server().url(QStringLiteral("/medula/eczane/ReceteSil.jsp?no="));
        {
            // A number this pharmacy never saved.
            TRecordedInteraction etkilesim;
            TFSGKAktarim *f = Ac();
            QVERIFY(Yukle(f, sil + QStringLiteral("XYZ999")));
            QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")), QStringList{QStringLiteral("İTS Bildirimi|Reçete  Bulunamadı!")});
            // A garbled number: nothing deleted, a warning that says why.
            QVERIFY(Yukle(f, sil + QStringLiteral("2A7-K9Q")));
            QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).size(), 2);
            QVERIFY(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last().contains(QStringLiteral("okunamadı")));
            f->close();
        }
        {
            // The prescription shown is the one Medula deleted: it goes.
            TRecordedInteraction etkilesim;
            TFSGKAktarim *f = Ac();
            QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=2A7K9Q"))));
            QCOMPARE(f->ReceteDto().IslemNo, QStringLiteral("2A7K9Q"));
            // Another number than the one shown is left alone.
            QVERIFY(Yukle(f, sil + QStringLiteral("XYZ999")));
            QVERIFY(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last().contains(QStringLiteral("ekrandaki reçete")));
            QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 1);
            QVERIFY(Yukle(f, sil + QStringLiteral("2A7K9Q")));
            QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '2A7K9Q'")), 0, 10000);
            QCOMPARE(Bildirimler(etkilesim, QStringLiteral("İTS Bildirimi")).last(), QStringLiteral("İTS Bildirimi|Reçete  Silindi!"));
        }
    }

    // F6 on a saved prescription: list, ITS sale (its packs saved), back, data-matrix end, print; one page after the other.
    void f6Zinciri()
    {
      try {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp?onay=4F6ZNC"))));
        QTRY_COMPARE_WITH_TIMEOUT(d.Sayac(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '4F6ZNC'")), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!f->Surucu()->IsRunning(), 10000);
        QVERIFY(keyClickActive(f->btnListYazSon(), Qt::Key_F6));
        QTRY_VERIFY2_WITH_TIMEOUT(f->Web()->url().query().contains(QLatin1String("yazdir=4F6ZNC")),
                                  qPrintable(f->Web()->url().toString() + u' ' + etkilesim.Record->Texts(QStringLiteral("notification")).join(u';')), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(betik(f, QStringLiteral("String(window.__yazdir||0)")), QStringLiteral("1"), 20000);
        QVERIFY(!f->TusZinciri().Suruyor());
        QCOMPARE(Bildirimler(etkilesim, QStringLiteral("Seri Bilgileri")), QStringList{QStringLiteral("Seri Bilgileri|Seri Bilgileri Çekildi!!")});
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO = 'F6S1'")), 1);
      } catch (const std::exception &e) { QFAIL(e.what()); }
    }

    // Key-up in the identity field reaches the screen through the bridge (the page's own scripts never see it).
    void kimlikAlanindaHastaSecici()
    {
        TRecordedInteraction etkilesim;
        TFSGKAktarim *f = Ac();
        QSignalSpy hazir(f->Kopru(), &TSayfaKoprusu::Hazir);
        QVERIFY(Yukle(f, https->server().url(QStringLiteral("/medula/eczane/ReceteIslem.jsp"))));
        QTRY_VERIFY_WITH_TIMEOUT(hazir.count() >= 1, 10000);
        // The page's own world has no way to the bridge.
        QCOMPARE(betik(f, QStringLiteral("typeof qt === 'undefined' || typeof qt.webChannelTransport === 'undefined'")),
                 QStringLiteral("true"));
        betik(f, QStringLiteral("var e=document.getElementById('f:t18');e.value='';e.focus();true"));
        QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
        QSignalSpy tuslar(f->Kopru(), &TSayfaKoprusu::TusBirakildi);
        QTest::keyClicks(hedef, QStringLiteral("12"));
        QTRY_COMPARE_WITH_TIMEOUT(tuslar.count(), 2, 10000);
        QVERIFY(!f->pnlHasta()->isVisible());
        QTest::keyClicks(hedef, QStringLiteral("3"));
        QTRY_VERIFY_WITH_TIMEOUT(f->pnlHasta()->isVisible(), 10000);
        QVERIFY(f->HastaListesi()->rowCount() >= 1);
        QCOMPARE(f->HastaListesi()->item(0, 0)->text().left(3), QStringLiteral("123"));
        // Eleven digits hide it again.
        QTest::keyClicks(hedef, QStringLiteral("45678901"));
        QTRY_VERIFY_WITH_TIMEOUT(!f->pnlHasta()->isVisible(), 10000);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestSgkAktarim)
#include "tst_sgkaktarim.moc"
