// "Renkli Reçete Stok Kontrol İşlemleri" on a real database, driven by keys:
// the ITS list compared in a worker, a sold pack on its colour page and,
// expired, on "Miadı Dolanlar"; the focused row's figures; a price list
// without the maker's marker told, the pages left empty; the price list
// downloaded from a file server on 127.0.0.1 (a bad answer keeps the stored
// one); coupons, copying, the document of the last movement, "Hepsi"/"Kaldır".

#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/stock/FiyatDosyasiSupport.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsExchangeRates.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/FiyatSunucusu.h"
#include "ui/FRepoHareket.h"
#include "ui/WindowRegistry.h"
#include "sgk/forms/FRenkliReceteStokKontrol.h"
#include "stock/FiyatDosyasi.h"
#include "stock/StokBakiyeOzeti.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/StokAffi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

namespace {

// A document window of the registry that notes what it was opened with.
class TFBelgeStandin : public TFRepoHareket {
    Q_OBJECT
public:
    // Stands in for a sales document window. The title is what the dialog guard in listeKomutlari
    // waits for.
    explicit TFBelgeStandin(QWidget *aOwner) : TFRepoHareket(aOwner) { setWindowTitle(QStringLiteral("Belge Standı")); }
    void NewEntity() override {}
    void LoadEntity(int aId) override { Acilan = aId; }
    // Static because the registry creates the window and the test has no pointer to it beforehand.
    // The test sets it back to 0 before opening a document.
    static inline int Acilan = 0;
};

} // namespace

// The tests share one pharmacy: a product with a pack on hand and a pack sold, and an ITS list
// that names both. Each test writes the price list it needs before comparing, since the others
// leave different ones in the same place.
class TestRenkliReceteStokKontrolPenceresi : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;
    // Becomes the application path for the run, so that the price list is written beneath it and
    // the real installation stays untouched. The folder is deleted together with the object.
    QTemporaryDir klasor;
    QString eskiYol;
    // Declared before the hooks, whose factory uses it, so it outlives them when the members are
    // destroyed.
    TItsStandin its;
    THookRegistrations istemci;
    // The sale's movement and its document, kept to check that the window leads from a serial to
    // exactly these two.
    int cikis = 0, satisFisi = 0;

    // Writes the same single product either with the maker's marker or without it, to the same
    // file. The marker is therefore what decides between a comparison and a refusal.
    void fiyatListesi(bool aIsaretli)
    {
        TFiyatDosyasiKaydi k;
        k.STarih = QDate(2026, 1, 1);
        // The product's barcode in the database as well, and the GTIN of the ITS list without its
        // leading zero.
        k.Barkodlar[0] = QStringLiteral("8690002000015");
        k.UrunAdi = QStringLiteral("KIRMIZI PENCERE İLACI");
        k.ReceteTipi = 4;
        stockfx::dosyaKoy(klasor.filePath(QStringLiteral("Fiyat")), QStringLiteral("tumu.fiy"),
                          aIsaretli ? FiyatDosyasi::Yaz({k}, QDate(2026, 1, 1)) : stockfx::fiyatYayini(1, {k}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        // Read before it is replaced, so that cleanupTestCase can put it back.
        eskiYol = TAppManager::GetInstance().ApplicationPath();
        TAppManager::GetInstance().SetApplicationPath(klasor.path());
        QVERIFY2(its.Hazir(), "openssl could not make the test certificate");
        const auto yeni = [this]() -> std::unique_ptr<IItsIslemleriService> { return its.Istemci(); };
        istemci << TakipIstemcileri::ItsIslemleriServiceFactory.Install(yeni);
        istemci << StokAffi::ArkaPlanIstemcisi.Install(yeni);
        const int stok = d.Urun(QStringLiteral("8690002000015"), QStringLiteral("KIRMIZI PENCERE İLACI"), d.grup);
        const QDateTime alisT(QDate(2026, 1, 5), QTime(10, 0)), satisT(QDate(2026, 2, 5), QTime(10, 0));
        // Two packs in and one out leave one in stock, the figure that karsilastirma reads from
        // the label.
        const int giris = d.Hareket(d.Fis(1, alisT), stok, 1, 1, 2, alisT);
        satisFisi = d.Fis(2, satisT);
        cikis = d.Hareket(satisFisi, stok, 2, 2, 1, satisT);
        // ELDE stays on hand and runs until 2028. SATILDI is sold and expires on 1 March 2026, so
        // one serial can serve both the colour page and the expired page.
        const int elde = d.Seri(stok, QStringLiteral("ELDE"), 1, 1, QDateTime(QDate(2028, 1, 1), QTime(0, 0)));
        const int satildi = d.Seri(stok, QStringLiteral("SATILDI"), 2, 2, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        d.SeriHareket(elde, giris, 1, 1);
        d.SeriHareket(satildi, giris, 1, 1);
        d.SeriHareket(satildi, cikis, 2, 2);
        // After the last movement, so that the summary counts the sale too.
        TStokBakiyeOzeti::YenidenOlustur(*d.connection);
        QFile f(klasor.filePath(QStringLiteral("ITS_20260301_liste.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The product name contains a semicolon, so the rows have seven fields under six headings,
        // and the codes have a space in different places. The reader has to find serial, date and
        // code all the same.
        f.write("GTIN;SERI;PARTI;URUN;SKT;KAREKOD\r\n"
                "08690002000015;ELDE;L1;KIRMIZI; İLAÇ;2028-01-01;01086900020000152 1ELDE\r\n"
                "08690002000015;SATILDI;L1;KIRMIZI; İLAÇ;2026-03-01;0108690002000015 21SATILDI\r\n");
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        istemci.Reset();
        TAppManager::GetInstance().SetApplicationPath(eskiYol);
        d.CloseShared();
    }

    void karsilastirma()
    {
        fiyatListesi(true);
        auto *f = new TFRenkliReceteStokKontrol;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Renkli Reçete Stok Kontrol İşlemleri"));
        QCOMPARE(f->Sayfalar()->tabText(TFRenkliReceteStokKontrol::sKirmizi), QStringLiteral("Kırmızı Reçete"));
        QCOMPARE(f->Sayfalar()->tabText(TFRenkliReceteStokKontrol::sMiadiDolan), QStringLiteral("Miadı Dolanlar"));
        retypeText(f->edtDosya(), klasor.filePath(QStringLiteral("ITS_20260301_liste.csv")));
        TRecordedInteraction kayit;
        // This button compares with the price list already stored, so no file server is needed
        // here.
        QPushButton *karsilastir = f->Dugme(QStringLiteral("btnTumuListesi"));
        karsilastir->setFocus();
        QTest::keyClick(karsilastir, Qt::Key_Space);
        // Waits for a row or a message, whichever comes first. A failed comparison thus ends the
        // wait at once, and the next check prints its text.
        QTRY_VERIFY_WITH_TIMEOUT(f->Grid(TFRenkliReceteStokKontrol::sKirmizi)->rowCount() > 0
                                     || !kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                                 15000);
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')));
        // One row from a list of two: ELDE is on hand here as well and does not show; SATILDI is
        // gone from stock but still on the ITS list.
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sKirmizi)->rowCount(), 1);
        QCOMPARE(f->xlsDosyaAdi(), QStringLiteral("ITS_20260301_liste"));
        // The day before the one in the file name: 20260301 gives 28 February 2026.
        QCOMPARE(f->xlsDosyaTarihi(), QDate(2026, 2, 28));
        QCOMPARE(f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().SeriNo, QStringLiteral("SATILDI"));
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sKirmizi)->item(0, 0)->text(), QStringLiteral("8690002000015"));
        // The same serial again, listed on this page because of its expiry date and on the red
        // page because of its colour.
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sMiadiDolan)->rowCount(), 1);
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sYesil)->rowCount(), 0);
        // The focused row's figures: one pack on hand of one serial.
        f->Sayfalar()->setCurrentIndex(TFRenkliReceteStokKontrol::sKirmizi);
        QTableWidget *g = f->Grid(TFRenkliReceteStokKontrol::sKirmizi);
        g->setFocus();
        // The figures follow the focused row and arrive a little later, hence the wait on the
        // first label.
        QTest::keyClick(g, Qt::Key_Down);
        // The serial on hand is ELDE; the focused SATILDI itself is not counted.
        QTRY_COMPARE(f->findChild<QLabel *>(QStringLiteral("lblSeriAdedi"))->text(), QStringLiteral("Seri Adedi : 1"));
        QCOMPARE(f->findChild<QLabel *>(QStringLiteral("lblStokAdedi"))->text(), QStringLiteral("Stok Adedi : 1"));

        // A price list without the marker: told, the pages emptied.
        fiyatListesi(false);
        QTest::keyClick(karsilastir, Qt::Key_Space);
        QTRY_COMPARE(kayit.Record->Texts(QStringLiteral("message")).size(), 1);
        // The message quotes the marker that was looked for.
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).front().contains(QStringLiteral("***&&&***")),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).front()));
        // The row of the earlier comparison must not stay behind, or it would pass for a result of
        // the refused list.
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sKirmizi)->rowCount(), 0);
    }

    // "Karşılaştır" downloads the price list first, in the worker; only a
    // whole answer with the maker's marker replaces the stored file, and
    // only then is the list compared.
    void tumuIndirme_data()
    {
        // An empty "mesaj" marks the case that succeeds; the test chooses its checks by it.
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<int>("kirmizi");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("işaretli liste") << 200 << true << 1 << QString();
        // The download itself succeeds here, so it is the missing marker alone that keeps the file
        // from being stored.
        QTest::newRow("işaretsiz liste") << 200 << false << 0 << QStringLiteral("***&&&***");
        // This answer and the next carry a complete, marked list as their body. The status must be
        // enough to reject it.
        QTest::newRow("dosya yok") << 404 << true << 0 << QStringLiteral("İnternetten Tümü.Fiy dosyası indirilemedi");
        QTest::newRow("sunucu hatası") << 500 << true << 0 << QStringLiteral("İnternetten Tümü.Fiy dosyası indirilemedi");
    }
    void tumuIndirme()
    {
        QFETCH(int, durum);
        QFETCH(bool, isaretli);
        QFETCH(int, kirmizi);
        QFETCH(QString, mesaj);
        // The stored list names no controlled product: a comparison over it lists nothing.
        const QByteArray eski = "ESKI LISTE";
        stockfx::dosyaKoy(klasor.filePath(QStringLiteral("Fiyat")), QStringLiteral("tumu.fiy"), eski);
        TFiyatDosyasiKaydi k;
        k.STarih = QDate(2026, 1, 1);
        k.Barkodlar[0] = QStringLiteral("8690002000015");
        k.UrunAdi = QStringLiteral("KIRMIZI PENCERE İLACI");
        k.ReceteTipi = 4;
        const QByteArray yeni = isaretli ? FiyatDosyasi::Yaz({k}, QDate(2026, 1, 1)) : stockfx::fiyatYayini(1, {k});
        // Every data row starts its own server, so the address setting has to be written anew each
        // time.
        ServerThread sunucu;
        sunucu.server().setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("yenioto/tumu.fiy"), {durum, yeni, -1});
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, sunucu.server().url(QString()));

        auto *f = new TFRenkliReceteStokKontrol;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(showActive(f));
        retypeText(f->edtDosya(), klasor.filePath(QStringLiteral("ITS_20260301_liste.csv")));
        TRecordedInteraction kayit;
        // Unlike "btnTumuListesi" in karsilastirma, this button fetches the price list before
        // comparing.
        QPushButton *karsilastir = f->Dugme(QStringLiteral("btnKarsilastir"));
        karsilastir->setFocus();
        QTest::keyClick(karsilastir, Qt::Key_Space);
        // Checked without waiting: the press is expected to return only after the worker has
        // finished. One request also means that a failed download is not tried again.
        QCOMPARE(sunucu.server().requestCount(Tools::GetFLWebFiyat() + QStringLiteral("yenioto/tumu.fiy")), 1);
        const QStringList m = kayit.Record->Texts(QStringLiteral("message"));
        if (mesaj.isEmpty()) {
            QVERIFY2(m.isEmpty(), qPrintable(m.join(u'\n')));
        } else {
            QCOMPARE(m.size(), 1);
            QVERIFY2(m.first().contains(mesaj), qPrintable(m.first()));
        }
        // After a failed download there is no row: the window does not go on to compare with the
        // old list.
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sKirmizi)->rowCount(), kirmizi);
        QFile kayitli(RenkliReceteStokKontrol::TumuDosyasi());
        QVERIFY(kayitli.open(QIODevice::ReadOnly));
        // The whole content is compared, so a partly written or emptied file would fail as well.
        QCOMPARE(kayitli.readAll(), mesaj.isEmpty() ? yeni : eski);
        f->close();
        Tools::WriteProgramAyarIni(TFiyatSunucusu::AdresAyari, QString());
    }

    // The lists' commands on the compared red page: "Hepsi"/"Kaldır", the
    // coupons of the selection through the serial print-out with an empty
    // patient and institution, the focused code copied, the document of the
    // serial's last movement opened, the product card offered
    // only for a known product.
    void listeKomutlari()
    {
        fiyatListesi(true);
        QList<TRaporVeriSeti> basilan;
        QString tasarim;
        // Captures the design's section and name along with the data, joined by a dot, in place of
        // the preview window.
        THookRegistration onizleme = TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&](const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aVeri) {
                tasarim = aBolum + u'.' + aTasarim;
                basilan = aVeri;
            });
        auto *f = new TFRenkliReceteStokKontrol;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(showActive(f));
        // Called directly and not by a button; the rows are there when it returns, so nothing has
        // to be waited for.
        f->Karsilastir(klasor.filePath(QStringLiteral("ITS_20260301_liste.csv")));
        f->Sayfalar()->setCurrentIndex(TFRenkliReceteStokKontrol::sKirmizi);
        QTableWidget *g = f->Grid(TFRenkliReceteStokKontrol::sKirmizi);
        QCOMPARE(g->rowCount(), 1);
        const auto tikla = [f](const char *aAd) {
            QPushButton *b = f->Dugme(QString::fromLatin1(aAd));
            QVERIFY(b);
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        };
        tikla("btnHepsi");
        QCOMPARE(g->selectionModel()->selectedRows().size(), 1);
        tikla("btnKaldir");
        QCOMPARE(g->selectionModel()->selectedRows().size(), 0);
        {
            // With the selection just removed, the print command must warn and stop. The empty
            // data list shows that the preview was not reached.
            TRecordedInteraction kayit;
            tikla("btnKupurYazdir");
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Küpür yazdırılacak seri seçilmedi.")});
            QVERIFY(basilan.isEmpty());
        }
        tikla("btnHepsi");
        tikla("btnKupurYazdir");
        QCOMPARE(tasarim, QStringLiteral("TSeri.SeriBilgileri"));
        // The serials come first, followed by the patient and the institution at positions 1 and
        // 2.
        QCOMPARE(basilan.size(), 3);
        QCOMPARE(basilan.at(0).Adi, QStringLiteral("Seri Bilgileri"));
        QCOMPARE(basilan.at(0).Satirlar.size(), 1);
        // Field names of the first data set, so that cells are found by name and not by a fixed
        // position. The print from the cancel page below uses the same list.
        const QStringList alanlar = [&] {
            QStringList a;
            for (const TRaporVeriAlani &v : basilan.at(0).Alanlar)
                a << v.Adi;
            return a;
        }();
        const QVariantList satir = basilan.at(0).Satirlar.first();
        QCOMPARE(satir.at(alanlar.indexOf(QStringLiteral("SeriNo"))).toString(), QStringLiteral("SATILDI"));
        QCOMPARE(satir.at(alanlar.indexOf(QStringLiteral("KareKod"))).toString(),
                 f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().Karekod);
        // The empty patient and institution are there, blank.
        for (int i : {1, 2}) {
            QCOMPARE(basilan.at(i).Satirlar.size(), 1);
            for (const QVariant &v : basilan.at(i).Satirlar.first())
                QVERIFY(v.toString().isEmpty());
        }

        // The pop-up: the focused row's code to the clipboard.
        g->setFocus();
        g->setCurrentCell(0, 0);
        // Emptied first, so that text copied by something earlier cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        // Sets which actions are enabled for the focused row. The menu itself is not opened here,
        // so the test calls it by hand.
        f->MenuyuHazirla();
        QVERIFY(f->Eylem(QStringLiteral("actKarekodKopyala"))->isEnabled());
        QVERIFY(f->Eylem(QStringLiteral("actStokKart"))->isEnabled());
        QVERIFY(f->Eylem(QStringLiteral("actHareketinFisiniGoster"))->isEnabled());
        f->Eylem(QStringLiteral("actKarekodKopyala"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().Karekod);
        // The sale that took the pack opens.
        {
            THookRegistration kayit = TWindowRegistry::Instance().Install(QStringLiteral("TFPerakendeSatis"),
                                                                          PencereFabrikasi<TFBelgeStandin>());
            TFBelgeStandin::Acilan = 0;
            TDialogAnswers belge;
            // Has to be set up before the action is triggered, as the document opens as a dialog
            // that needs closing. The callback closes it through its modal result.
            belge.expect(QStringLiteral("Belge Standı"), QString(), [](QWidget *aDialog) {
                auto *form = qobject_cast<TFBelgeStandin *>(aDialog);
                // The form may be the dialog itself or sit inside one; both are accepted.
                if (!form)
                    form = aDialog->findChild<TFBelgeStandin *>();
                QVERIFY(form);
                form->SetModalResult(2);
            });
            f->Eylem(QStringLiteral("actHareketinFisiniGoster"))->trigger();
            QVERIFY(belge.allAnswered());
            // The sale's document, not the purchase's: SATILDI has movements on both, and the
            // later one counts.
            QCOMPARE(TFBelgeStandin::Acilan, satisFisi);
            QCOMPARE(f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().NorvikStokHarId, cikis);
        }
        // On the cancel page neither the card nor the document is offered;
        // its coupons come from its own list.
        f->Sayfalar()->setCurrentIndex(TFRenkliReceteStokKontrol::sDIptal);
        f->edtKarekod()->setFocus();
        // The code reads 01, the fourteen-digit GTIN 08690002000015, 21, and then the serial
        // KUPON1.
        QTest::keyClicks(f->edtKarekod(), QStringLiteral("010869000200001521KUPON1"));
        QTest::keyClick(f->edtKarekod(), Qt::Key_Return);
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sDIptal)->rowCount(), 1);
        f->Grid(TFRenkliReceteStokKontrol::sDIptal)->setCurrentCell(0, 0);
        // Called again because the page has changed. A scanned row has a code to copy but no card
        // or movement to open.
        f->MenuyuHazirla();
        QVERIFY(!f->Eylem(QStringLiteral("actStokKart"))->isEnabled());
        QVERIFY(!f->Eylem(QStringLiteral("actHareketinFisiniGoster"))->isEnabled());
        QVERIFY(f->Eylem(QStringLiteral("actKarekodKopyala"))->isEnabled());
        tikla("btnHepsi");
        // The same print by way of the menu action. The single row is KUPON1, so the selection of
        // the red page has not slipped in.
        f->Eylem(QStringLiteral("actKupurYazdir"))->trigger();
        QCOMPARE(basilan.at(0).Satirlar.size(), 1);
        QCOMPARE(basilan.at(0).Satirlar.first().at(alanlar.indexOf(QStringLiteral("SeriNo"))).toString(), QStringLiteral("KUPON1"));
        f->close();
    }

    // The tracking actions on the ITS stand-in: verification writes every
    // row's text, selected or not; "70" asks without the irreversibility
    // sentence; the accepted pack's file is written; a code scanned twice is
    // one row; without ITS credentials the user is told.
    void itsEylemleri()
    {
        fiyatListesi(true);
        its.Baslat();
        // Answers for every product sent with one fixed code, so that each row can receive a
        // status text.
        its.server().setResponder(QStringLiteral("/islem"), [](const QByteArray &aGovde) {
            QJsonArray cevap;
            for (const QJsonValue &v : QJsonDocument::fromJson(aGovde).object().value(QLatin1String("productList")).toArray()) {
                const QJsonObject p = v.toObject();
                cevap.append(QJsonObject{{"gtin", p.value(QLatin1String("gtin"))}, {"sn", p.value(QLatin1String("sn"))}, {"uc", 10204}});
            }
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        auto *f = new TFRenkliReceteStokKontrol;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(showActive(f));
        f->Karsilastir(klasor.filePath(QStringLiteral("ITS_20260301_liste.csv")));
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sKirmizi)->rowCount(), 1);
        f->Sayfalar()->setCurrentIndex(TFRenkliReceteStokKontrol::sKirmizi);
        QTableWidget *g = f->Grid(TFRenkliReceteStokKontrol::sKirmizi);
        // Nothing is selected on purpose: unlike the notifications, the verification must take in
        // every row of the page.
        g->clearSelection();
        {
            TRecordedInteraction kayit;
            f->btnKontrol()->setFocus();
            QTest::keyClick(f->btnKontrol(), Qt::Key_Space);
            QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                     qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')));
        }
        QVERIFY(!f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().ITSDurumStr.isEmpty());
        // Column 8 shows the text held in the list, so table and list were both updated.
        QCOMPARE(g->item(0, 8)->text(), f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().ITSDurumStr);

        g->setFocus();
        // The notification goes by the selection, which was cleared above.
        g->selectAll();
        QPushButton *yetmis = f->Dugme(QStringLiteral("btnDeaktivasyon"));
        {
            TRecordedInteraction kayit;
            // First the refusal: the question is asked but nothing may be sent. The same button is
            // then pressed again with a yes.
            kayit.Record->Answers = {mrNo};
            yetmis->setFocus();
            QTest::keyClick(yetmis, Qt::Key_Space);
            QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
                     QStringList{QStringLiteral("Onay|Seçili karekodlarınız için Deaktivasyon Bildirimi yapılacaktır.Devam etmek "
                                                "istiyor musunuz?")});
        }
        QVERIFY(!its.Yollar().contains(QStringLiteral("/deaktivasyon")));
        {
            TRecordedInteraction kayit;
            kayit.Record->Answers = {mrYes};
            QTest::keyClick(yetmis, Qt::Key_Space);
            // Exactly one request in all, as the refused press sent none.
            QCOMPARE(its.Yollar().count(QStringLiteral("/deaktivasyon")), 1);
            const QStringList m = kayit.Record->Texts(QStringLiteral("message"));
            QCOMPARE(m.size(), 1);
            QVERIFY2(m.first().startsWith(QStringLiteral("Bilgi|Deaktivasyonu alınmış olan karekod sayısı : 1")), qPrintable(m.first()));
        }
        // The accepted row is marked in the list itself, beside the message and the file.
        QVERIFY(f->Liste(TFRenkliReceteStokKontrol::sKirmizi).front().isBildirim);
        // One file in the folder, named after the compared list: it begins with the list's file
        // name and ends by saying that these are the approved codes.
        const QStringList dosyalar = QDir(TFRenkliReceteStokKontrol::SonucKlasoru()).entryList({QStringLiteral("*.xlsx")});
        QCOMPARE(dosyalar.size(), 1);
        QVERIFY2(dosyalar.first().startsWith(QStringLiteral("ITS_20260301_liste_")) && dosyalar.first().endsWith(QStringLiteral("_OnayAlinan.xlsx")),
                 qPrintable(dosyalar.first()));

        // The cancel list: the same code scanned twice is one row.
        f->Sayfalar()->setCurrentIndex(TFRenkliReceteStokKontrol::sDIptal);
        QVERIFY(!f->btnKontrol()->isEnabled());
        for (int i = 0; i < 2; ++i) {
            f->edtKarekod()->setFocus();
            // The two characters before 01 are not part of the code. They are dropped, and the
            // serial still comes out as IPTAL1.
            QTest::keyClicks(f->edtKarekod(), QStringLiteral("XX010869000200001521IPTAL1"));
            QTest::keyClick(f->edtKarekod(), Qt::Key_Return);
        }
        QCOMPARE(f->Grid(TFRenkliReceteStokKontrol::sDIptal)->rowCount(), 1);
        QCOMPARE(f->Liste(TFRenkliReceteStokKontrol::sDIptal).front().SeriNo, QStringLiteral("IPTAL1"));
        // The scanned code holds no name, so this one was looked up by the barcode.
        QCOMPARE(f->Liste(TFRenkliReceteStokKontrol::sDIptal).front().UrunAdi, QStringLiteral("KIRMIZI PENCERE İLACI"));
        // The field is emptied after each scan; otherwise the next code would be typed on to the
        // end of the last one.
        QVERIFY(f->edtKarekod()->text().isEmpty());

        // No ITS account: told, nothing sent.
        its.Ayarlar.UserName.clear();
        const qsizetype once = its.Yollar().size();
        {
            TRecordedInteraction kayit;
            QPushButton *iptal = f->Dugme(QStringLiteral("btnDeaktivasyonIptal"));
            iptal->setFocus();
            QTest::keyClick(iptal, Qt::Key_Space);
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Kullanıcı adı veya şifre tanımlı değil")});
        }
        // The warning comes before any connection, so the list of requested paths keeps its
        // length.
        QCOMPARE(its.Yollar().size(), once);
        its.Durdur();
    }
};

// The test classes are declared in this source file and not in a header, which is why the
// generated moc code is included after them.
QTEST_MAIN(TestRenkliReceteStokKontrolPenceresi)
#include "tst_renklirecetestokkontrol.moc"
