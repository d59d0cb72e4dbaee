// The EK-2D import window headless: its groups and captions; the
// questions before the work; a run in the worker that lists the products not
// found and makes cards for the valid lines only; a run where all are found
// closes the window; an error frees the controls with the text shown; the
// download's notification opens the window with the day's file.

#include "common/Interaction.h"
#include "common/TextCodec.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/EntityModel.h"
#include "data/ParametreService.h"
#include "main/GirisIsleri.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/DialogGuard.h"
#include "transfer/forms/FEk2D.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using kalmora::test::TDialogAnswers;

namespace {

// Runs TFEk2D on fixed-width list files against a test database that all slots share. A slot
// writes its list with dosya, opens a window with pencere, queues the expected dialogs before the
// click that raises them, waits for the worker's outcome and reads the cards back with deger. The
// slots build on each other in the order they stand here: bulunamayanlar counts the two cards of
// initTestCase plus its own new one, and hata expects the rate that hepsiBulundu stored. The last
// slot leaves the database alone and follows a notification's click to the window.
QString satir(const QString &aBarkod1, const QString &aAdi, const QString &aKod = {}, const QString &aOran = {})
{
    // A line has 198 characters counted from 0: barcode at 8 to 20, name at 26 to 60, code at 127
    // to 131, rate at 193 to 197. leftJustified with true pads or cuts to the exact width, so each
    // replace keeps the length and later columns do not shift: "8" becomes "8" and four blanks.
    QString s(198, u' ');
    s.replace(8, 13, aBarkod1.leftJustified(13, u' ', true));
    s.replace(26, 35, aAdi.leftJustified(35, u' ', true));
    s.replace(127, 5, aKod.leftJustified(5, u' ', true));
    s.replace(193, 5, aOran.leftJustified(5, u' ', true));
    return s;
}

} // namespace

class tst_FEk2D : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    // Name of the test database. pencere turns it into a connection string, so the window is never
    // handed FDb itself.
    QString FAd;
    // The test's own session, open for the whole class. It sees what another session wrote only
    // once that has been committed.
    QSqlDatabase FDb;
    // Group for new cards. It must equal the 500 written out in the INSERT statements;
    // kartGrubuYok sets the parameter to 0 and puts this value back.
    int FGrup = 0;
    // Keeps TWidgetInteraction in place from initTestCase to cleanupTestCase, so that questions
    // come up as real windows which TDialogAnswers can answer.
    std::unique_ptr<Tools::TInteractionScope> FPencereler;

    QVariant deger(const QString &aSql, const QVariantList &aParams = {})
    {
        return kalmora::test::scalar(FDb, aSql, aParams);
    }
    // Lines are joined with CR LF, with none after the last. Windows-1254 stores Ş or İ in one
    // byte, so byte columns equal character columns; in UTF-8 such letters take two bytes and
    // would push the code and the rate to the right.
    QString dosya(const QString &aAd, const QStringList &aSatirlar)
    {
        const QString yol = FKlasor.filePath(aAd);
        QFile f(yol);
        // QVERIFY cannot be used in a function that returns a value, so a failed write ends the
        // program here.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the list");
        f.write(TextCodec::toWindows1254(aSatirlar.join(QStringLiteral("\r\n"))));
        return yol;
    }
    // The caller owns the window and keeps it past its closing: the slots still read isVisible()
    // and result() after a run has closed it.
    std::unique_ptr<TFEk2D> pencere(const QString &aDosya)
    {
        auto w = std::make_unique<TFEk2D>();
        w->SetBaglantiDizesi(kalmora::test::clusterSettings(FAd).GetConnectionString());
        w->SetVeriKlasoru(FKlasor.path());
        w->SetFileName(aDosya);
        w->show();
        return w;
    }
    // Queue this before clicking btnStart, and before whatever message the run is to end with.
    void onay(TDialogAnswers &aCevaplar)
    {
        aCevaplar.expect(QStringLiteral("Onay"), QStringLiteral("Aktarıma başlamak istiyor musunuz?"), QStringLiteral("Yes"));
    }

private slots:
    void initTestCase()
    {
        // Has to come before the ObjectManager below works with TEczaneParametreleri.
        RegisterEntityModel();
        FPencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>());
        FDb = kalmora::test::objectsDatabase(99, &FAd);
        FGrup = 500;
        kalmora::test::exec(FDb, QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, "
                                                "ROW_VERSION) VALUES (500, 'AKTARILAN', 10, 1, 25, 1)"));
        // The only barcodes the lists can match. Lines with 8694444000034 or 8694444000041 count
        // as products not found.
        for (const auto &[id, barkod, adi] : {std::tuple{501, "8694444000017", "BULUNAN İLAÇ"},
                                              std::tuple{502, "8694444000024", "İKİNCİ İLAÇ"}})
            kalmora::test::exec(FDb,
                                QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, "
                                               "ICADEDI, KDV_ORANI, URUN_GRUBU_ID) VALUES (?, 1, ?, ?, 1, 'T', 1, 10, 500)"),
                                {id, QString::fromLatin1(barkod), QString::fromUtf8(adi)});
        kalmora::orm::Connection c(FDb);
        kalmora::orm::ObjectManager m(c);
        TEczaneParametreleriService(m).UpdateParametre([](TEczaneParametreleri &p) { p.AktarUrunGrubuID = 500; });
    }
    void cleanup() { TAppManager::FreeInstance(); }
    void cleanupTestCase() { FPencereler.reset(); }

    void gorunum()
    {
        // Create finds the window by its class name, so Register must run first; its result is
        // held until the slot ends.
        THookRegistrations kayit = TFEk2D::Register();
        std::unique_ptr<QWidget> acilan = TWindowRegistry::Instance().Create(
            QStringLiteral("TFEk2D"), nullptr, {{QStringLiteral("FileName"), QStringLiteral("/tmp/19032026EK-2D.prn")}});
        auto *w = qobject_cast<TFEk2D *>(acilan.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kamu İndirim Oranı ve Eşdeğer Grup Aktarımı"));
        QCOMPARE(w->bedFileName->text(), QStringLiteral("/tmp/19032026EK-2D.prn"));
        QVERIFY(w->bedFileName->isReadOnly());
        w->show();
        QCOMPARE(w->size(), QSize(378, 402));
        QStringList gruplar;
        for (QGroupBox *g : w->findChildren<QGroupBox *>())
            gruplar << g->title();
        // findChildren returns children in the order they were added to their parent, so this
        // compares the order of the groups as well as their titles.
        QCOMPARE(gruplar, (QStringList{"Aktarmak İstediğiniz Dosya İsmini Giriniz", "Aktarım Bilgisi", "Aktarım Durumu"}));
        QCOMPARE(w->chkRecetelerTekrarHesaplansin->text(), QStringLiteral("Faturasız Reçeteler Güncellensin"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Aşağıda sıralanan bilgiler datalarınızda güncellenecektir.\r\n\r\n"
                                                   "1 - Kamu İndirim Oranı\r\n2 - Eşdeğer grupları"));
        QCOMPARE(w->btnStart->text(), QStringLiteral("Aktar"));
        QCOMPARE(w->btnClose->text(), QStringLiteral("Çıkış"));
        // The panel stays hidden until a run meets products without a card.
        QVERIFY(!w->pnlUrunList->isVisible());
        QCOMPARE(w->pnlUrunList->windowTitle(), QStringLiteral("ITS Bildirim"));
        QCOMPARE(w->ListView->headerItem()->text(0), QStringLiteral("Barkod"));
        QCOMPARE(w->ListView->headerItem()->text(1), QStringLiteral("Ürün Adı"));
        QCOMPARE(w->ListView->columnWidth(0), 130);
        QCOMPARE(w->ListView->columnWidth(1), 290);
        QCOMPARE(w->LblToplam->text(), QStringLiteral("Toplam Ürün : "));
        QCOMPARE(w->btnNewKart->text(), QStringLiteral("Hepsine Kart Aç"));
        QCOMPARE(w->btnCancel->text(), QStringLiteral("Çıkış"));
        QVERIFY(w->FileNameUrunYok().endsWith(QStringLiteral("GelFiyat/UrunYok.Txt")));
    }

    void baslamadanOnce_data()
    {
        // An empty cevap means that no question may come, an empty mesaj that no warning is
        // expected. "answered no" names a file that does not exist and still ends without a
        // message, so the file is looked at only after the question.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no file name") << QString() << QString()
                                      << QStringLiteral("Aktarmak İstediğiniz Dosya İsmini girmeden aktarıma başlayamazsınız!");
        QTest::newRow("answered no") << QStringLiteral("yok.prn") << QStringLiteral("No") << QString();
        QTest::newRow("missing file") << QStringLiteral("yok.prn") << QStringLiteral("Yes")
                                      << QStringLiteral("yok.prn dosyası bulunamadı!\nLütfen kontrol ediniz!");
        // A file holding nothing but blanks gets the same message as a missing one.
        QTest::newRow("empty file") << QStringLiteral("bos.prn") << QStringLiteral("Yes")
                                    << QStringLiteral("bos.prn dosyası bulunamadı!\nLütfen kontrol ediniz!");
    }
    void baslamadanOnce()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, cevap);
        QFETCH(QString, mesaj);
        // Only bos.prn is really written, with three blanks; yok.prn stays a mere path. this-> is
        // needed because the fetched variable dosya hides the method of that name.
        const QString yol = dosya.isEmpty() ? QString()
            : dosya == QLatin1String("bos.prn") ? this->dosya(dosya, {QStringLiteral("   ")})
                                                 : FKlasor.filePath(dosya);
        auto w = pencere(yol);
        TDialogAnswers cevaplar;
        if (!cevap.isEmpty())
            cevaplar.expect(QStringLiteral("Onay"), QStringLiteral("Aktarıma başlamak istiyor musunuz?"), cevap);
        if (!mesaj.isEmpty())
            cevaplar.expect(QStringLiteral("Uyarı"), mesaj);
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        QVERIFY(cevaplar.waitAllAnswered());
        QVERIFY(!w->Calisiyor());
        QVERIFY(w->btnStart->isEnabled());
        QVERIFY(w->isVisible());
    }

    // Not found: the header and a new product listed; "Hepsine Kart Aç"
    // makes the card of the valid line and closes the window.
    void bulunamayanlar()
    {
        // BARKOD starts at column 8, where satir puts the barcode, so the header reads like a
        // product whose barcode matches no card. That is why it is listed as not found.
        const QString baslik = QStringLiteral("SIRA    BARKOD        İLAÇ ADI");
        // The rate is given once with a percent sign and a decimal comma and once as a plain
        // number: "%11,5" must arrive as 11.5 and "8" as 8.
        const QStringList satirlar{baslik, satir(QStringLiteral("8694444000017"), QStringLiteral("BULUNAN İLAÇ"), {}, "%11,5"),
                                   satir(QStringLiteral("8694444000034"), QStringLiteral("YENİ ÜRÜN ŞURUP"), {}, "8")};
        auto w = pencere(dosya(QStringLiteral("liste.prn"), satirlar));
        TDialogAnswers cevaplar;
        onay(cevaplar);
        // The message contains the window's own path for the file, so it can be queued only once
        // the window exists.
        cevaplar.expect(QStringLiteral("Uyarı"),
                        QStringLiteral("Aktarım sırasında Norvik Kalmora programında bulunmayan ürünler,\n")
                            + w->FileNameUrunYok() + QStringLiteral(" dosyasına yazılmıştır.\n\nLütfen bu ürünleri kontrol ediniz!"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        // The click returns while the run is under way, and the controls are locked until it ends.
        QVERIFY(!w->btnStart->isEnabled());
        QVERIFY(!w->btnClose->isEnabled());
        QVERIFY(!w->bedFileName->isEnabled());
        QVERIFY(cevaplar.waitAllAnswered());
        QTRY_VERIFY(w->pnlUrunList->isVisible());
        QCOMPARE(w->LblAktarimBilgi->text(), QStringLiteral("Aktarım Tamamlandı"));
        QCOMPARE(deger(QStringLiteral("SELECT KAMU_INDIRIMI FROM STOK WHERE ID = 501")).toDouble(), 11.5);
        QCOMPARE(w->ListView->topLevelItemCount(), 2);
        // Row 0 is the header line, so the new product is in row 1.
        QCOMPARE(w->ListView->topLevelItem(1)->text(0), QStringLiteral("8694444000034"));
        QCOMPARE(w->ListView->topLevelItem(1)->text(1), QStringLiteral("YENİ ÜRÜN ŞURUP"));
        QCOMPARE(w->LblToplam->text(), QStringLiteral("Toplam Ürün : 2"));
        QFile urunYok(w->FileNameUrunYok());
        QVERIFY(urunYok.open(QIODevice::ReadOnly));
        // The file repeats the lines not found just as they came in, trailing blanks included,
        // each closed with CR LF. The line of the product that was found, satirlar.at(1), is not
        // in it.
        QCOMPARE(TextCodec::fromWindows1254(urunYok.readAll()), baslik + "\r\n" + satirlar.at(2) + "\r\n");

        cevaplar.expect(QStringLiteral("Uyarı"), QStringLiteral("İşlem Tamamlandı!"));
        QTest::mouseClick(w->btnNewKart, Qt::LeftButton);
        QVERIFY(cevaplar.waitAllAnswered());
        QTRY_VERIFY(!w->isVisible());
        // The new card takes its group from AktarUrunGrubuID and its rate from the list line.
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE BARKOD_1 = '8694444000034' AND URUN_GRUBU_ID = 500 "
                                      "AND KAMU_INDIRIMI = 8"))
                     .toInt(),
                 1);
        // The header became no card.
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), 3);
    }

    // No product group chosen for new cards: "Hepsine Kart Aç", pressed by
    // keys, warns, makes no card and the window closes.
    void kartGrubuYok()
    {
        // Changes the parameter through the service with a short-lived manager, the same way
        // initTestCase set it.
        const auto grup = [this](int aId) {
            kalmora::orm::Connection c(FDb);
            kalmora::orm::ObjectManager m(c);
            TEczaneParametreleriService(m).UpdateParametre([aId](TEczaneParametreleri &p) { p.AktarUrunGrubuID = aId; });
        };
        grup(0);
        // Puts the group back even when a check fails and returns early, so the slots after this
        // one find it set.
        const auto geriKoy = qScopeGuard([&] { grup(FGrup); });
        auto w = pencere(dosya(QStringLiteral("grupsuz.prn"),
                               {satir(QStringLiteral("8694444000041"), QStringLiteral("GRUPSUZ ÜRÜN"), {}, "5")}));
        TDialogAnswers cevaplar;
        onay(cevaplar);
        cevaplar.expect(QStringLiteral("Uyarı"),
                        QStringLiteral("Aktarım sırasında Norvik Kalmora programında bulunmayan ürünler,\n")
                            + w->FileNameUrunYok() + QStringLiteral(" dosyasına yazılmıştır.\n\nLütfen bu ürünleri kontrol ediniz!"));
        w->btnStart->setFocus();
        QTest::keyClick(w->btnStart, Qt::Key_Space);
        QVERIFY(cevaplar.waitAllAnswered());
        QTRY_VERIFY(w->pnlUrunList->isVisible());
        QCOMPARE(w->ListView->topLevelItemCount(), 1);

        // Without a group the click ends in this warning instead of cards, and both the panel and
        // the window go away.
        cevaplar.expect(QStringLiteral("Uyarı"),
                        QStringLiteral("Ürün tanımlamak için Eczane Tanımlarından, Aktarılacak Ürün Grubunu seçmelisiniz!"));
        w->btnNewKart->setFocus();
        QTest::keyClick(w->btnNewKart, Qt::Key_Space);
        QVERIFY(cevaplar.waitAllAnswered());
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!w->pnlUrunList->isVisible());
        QVERIFY(!w->Calisiyor());
        QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE BARKOD_1 = '8694444000041'")).toInt(), 0);
    }

    // Every product found: "Aktarım Tamamlandı!" and the window closes.
    void hepsiBulundu()
    {
        auto w = pencere(dosya(QStringLiteral("tam.prn"),
                               {satir(QStringLiteral("8694444000024"), QStringLiteral("İKİNCİ İLAÇ"), QStringLiteral("A1"), "20")}));
        // The run with the recalculation of prescriptions switched on; the other slots leave the
        // box as it is.
        w->chkRecetelerTekrarHesaplansin->setChecked(true);
        TDialogAnswers cevaplar;
        onay(cevaplar);
        cevaplar.expect(QStringLiteral("Uyarı"), QStringLiteral("Aktarım Tamamlandı!"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        QVERIFY(cevaplar.waitAllAnswered());
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(deger(QStringLiteral("SELECT KAMU_INDIRIMI FROM STOK WHERE ID = 502")).toDouble(), 20.0);
        // The code comes back with its full five characters, so "A1" is followed by three blanks.
        QCOMPARE(deger(QStringLiteral("SELECT MUADIL_KODU FROM STOK WHERE ID = 502")).toString(), QStringLiteral("A1   "));
    }

    // An error shows its text, frees the controls and keeps nothing.
    void hata()
    {
        // The trigger makes the database itself refuse the update of card 502 in the middle of a
        // run; its text must reach the error box.
        kalmora::test::exec(FDb, QStringLiteral("CREATE FUNCTION fek2d_hata() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                                "RAISE EXCEPTION 'kart kilitli'; END $$"));
        kalmora::test::exec(FDb, QStringLiteral("CREATE TRIGGER fek2d_hata BEFORE UPDATE ON STOK FOR EACH ROW "
                                                "EXECUTE FUNCTION fek2d_hata()"));
        auto w = pencere(dosya(QStringLiteral("hata.prn"),
                               {satir(QStringLiteral("8694444000024"), QStringLiteral("İKİNCİ İLAÇ"), {}, "33")}));
        TDialogAnswers cevaplar;
        onay(cevaplar);
        cevaplar.expect(QStringLiteral("Hata"), QStringLiteral("kart kilitli"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        QVERIFY(cevaplar.waitAllAnswered());
        // The trigger goes first, since PostgreSQL does not drop a function that a trigger still
        // depends on.
        kalmora::test::exec(FDb, QStringLiteral("DROP TRIGGER fek2d_hata ON STOK"));
        kalmora::test::exec(FDb, QStringLiteral("DROP FUNCTION fek2d_hata()"));
        QVERIFY(w->isVisible());
        QVERIFY(w->btnStart->isEnabled());
        QVERIFY(w->btnClose->isEnabled());
        QVERIFY(w->bedFileName->isEnabled());
        // 20 is what hepsiBulundu stored; the 33 from this list must not have been kept.
        QCOMPARE(deger(QStringLiteral("SELECT KAMU_INDIRIMI FROM STOK WHERE ID = 502")).toDouble(), 20.0);
    }

    // The download's notification: its texts, and its click opens the window with the file.
    void bildirim()
    {
        // As the wiring installs it.
        const THookRegistration kayit = TGirisIsleri::Ek2dAc.Install(&TFEk2D::Bildirimden);
        // The file does not exist: opening the window from the notification only has to show its
        // path.
        const QString yol = QStringLiteral("/veri/GelFiyat/19122026EK-2D.prn");
        const TNotification n = TGirisIsleri::Ek2dBildirimi(yol);
        QCOMPARE(n.Title, QStringLiteral("EK-2D dosyası alındı"));
        QCOMPARE(n.Text, QStringLiteral("\rYüklemek için tıklayınız\r") + yol);
        QCOMPARE(n.Rgb, TNotification::WarningRgb);
        QVERIFY(n.OnClick);
        QString gorulen;
        TDialogAnswers cevaplar;
        // Queued before OnClick, which opens the window. The path is copied out while the window
        // is open, because the slot holds no pointer to it afterwards.
        cevaplar.expectWindow<TFEk2D>(QStringLiteral("Kamu İndirim Oranı ve Eşdeğer Grup Aktarımı"), [&](QWidget *aPencere) {
            auto *w = qobject_cast<TFEk2D *>(aPencere);
            QVERIFY(w);
            gorulen = w->bedFileName->text();
            QTest::mouseClick(w->btnClose, Qt::LeftButton);
        });
        n.OnClick();
        QVERIFY(cevaplar.waitAllAnswered());
        QCOMPARE(gorulen, yol);
    }
};

QTEST_MAIN(tst_FEk2D)
#include "tst_fek2d.moc"
