// "Ürün Resimleri" against a local server on 127.0.0.1: the archive fetched
// and unpacked as the window shows (a picture then reads back through the
// product card's decryption), the folder shown and the archive removed; an
// error page unpacks nothing; while the run lasts closing is refused, and
// "İşlemi Durdur" ends it after the question, leaving nothing.

#include "tests/harness/ZipArchive.h"
#include "FiyatPencereFixture.h"

#include "common/ToolsCrypto.h"
#include "common/ToolsSettings.h"
#include "stock/forms/FUrunResimleriniIndir.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/harness/CannedServer.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/WindowRegistry.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace fiyatfx;

// Each test gives the local server an answer for a path of its own, writes that path's address
// into the program setting and creates the window through the registry. The download, unpacking
// and closing then run from the event loop, which the QTRY checks keep turning. The tests share
// the server, the setting and one picture folder inside the temporary directory, so the folder is
// removed before each of them. TEtkilesim is set up before the window and afterwards gives the
// messages and questions shown, as "title|text".
class TestUrunResimleriniIndir : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    kalmora::test::ServerThread sunucu;
    QTemporaryDir dir;

    // The trailing slash matters, because the tests append file names straight to this path.
    QString klasor() const { return dir.filePath(QStringLiteral("resim/stok/")); }
    std::unique_ptr<QWidget> ac(const QString &aYol)
    {
        // The address is written before the window is created, so it is in place whenever the
        // window reads it.
        Tools::WriteProgramAyarIni(UrunResimleri::AdresAyari, sunucu.server().url(aYol));
        return TWindowRegistry::Instance().Create(QStringLiteral("TFUrunResimleriniIndir"), nullptr, {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TAppManager::GetInstance().SetApplicationProductImagesPath(klasor());
        m_kancalar << TStokPencereleri::Register();
    }
    void cleanupTestCase()
    {
        // Without this the setting would go on naming a local server that stops with this object.
        Tools::WriteProgramAyarIni(UrunResimleri::AdresAyari, QString());
        m_kancalar.Reset();
    }
    void init() { QDir(klasor()).removeRecursively(); }

    void downloadsAndUnpacks()
    {
        // A picture as the pictures service ships it: encrypted with the product-image key.
        QTemporaryDir kaynak;
        const QString resim = kaynak.filePath(QStringLiteral("r.jpg"));
        QFile f(resim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length 11 is 4 bytes, the 6 characters of " resim" and the closing zero byte; the
        // check after decryption uses the same 11.
        f.write(QByteArray("\xFF\xD8\xFF\xE0 resim", 11));
        f.close();
        // The file is encrypted in place, so it is closed beforehand and read again from the same
        // path.
        Tools::EncryptFile(QStringLiteral("ANAHT"), resim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray sifreli = f.readAll();
        f.close();
        // The second entry climbs out of the folder: resim/stok/../disari.jpg is resim/disari.jpg.
        // It must not be written there, does not count towards the "1 ürün resmi" and is named in
        // the closing message.
        sunucu.server().setAnswer(QStringLiteral("/images.zip"),
                                  {200, kalmora::test::zipArchive({{QByteArray("8690000000011.jpg"), sifreli},
                                                        {QByteArray("../disari.jpg"), "x"}}),
                                   -1});
        TEtkilesim e;
        std::unique_ptr<QWidget> w = ac(QStringLiteral("/images.zip"));
        QVERIFY(w);
        w->show();
        QTRY_VERIFY(!w->isVisible());
        const auto okunan = Tools::LoadEncryptedImage(QStringLiteral("ANAHT"), klasor() + QStringLiteral("8690000000011.jpg"));
        QVERIFY(okunan);
        QVERIFY(okunan->data().startsWith(QByteArray("\xFF\xD8\xFF\xE0 resim", 11)));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("resim/disari.jpg"))));
        QVERIFY(!QFile::exists(klasor() + QStringLiteral("images.zip")));
        const QStringList bildirimler = e.Bildirimler();
        QCOMPARE(bildirimler.size(), 1);
        QVERIFY(bildirimler.first().startsWith(QStringLiteral("Ürün Resimleri|1 ürün resmi ")
                                               + QDir::toNativeSeparators(klasor()) + QStringLiteral(" klasörüne açıldı.")));
        QVERIFY(bildirimler.first().contains(QStringLiteral("../disari.jpg")));
    }

    void errorPageUnpacksNothing()
    {
        sunucu.server().setAnswer(QStringLiteral("/yok.zip"), {404, "<html>Not Found</html>", -1});
        TEtkilesim e;
        std::unique_ptr<QWidget> w = ac(QStringLiteral("/yok.zip"));
        w->show();
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(e.Mesajlar(), QStringList{QStringLiteral("Hata|Ürün resimleri indirilemedi (HTTP 404).")});
        QCOMPARE(QDir(klasor()).entryList(QDir::Files), QStringList());
    }

    void closeRefusedUntilStopped()
    {
        // This run has to stay unfinished through all the clicks below; if it ended by itself,
        // neither the refused close nor the stop button would be tested.
        sunucu.server().setAnswer(QStringLiteral("/sessiz.zip"), {200, {}, -1, true});
        TEtkilesim e;
        std::unique_ptr<QWidget> pencere = ac(QStringLiteral("/sessiz.zip"));
        // The registry returns a plain QWidget, so the cast is needed to reach Mesgul() and
        // btnDurdur; pencere keeps the ownership.
        auto *w = qobject_cast<TFUrunResimleriniIndir *>(pencere.get());
        QVERIFY(kalmora::test::showActive(w));
        QTRY_VERIFY(w->Mesgul());
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(e.Bildirimler().size(), 1);
        QVERIFY(e.Bildirimler().first().startsWith(QStringLiteral("Lütfen Bekleyiniz..|")));

        // The answer is queued before the click because the question is asked while the click is
        // being handled. After No the run goes on and the button can be used again.
        e.Kayit->Answers.push_back(mrNo);
        QTest::mouseClick(w->btnDurdur, Qt::LeftButton);
        QVERIFY(w->Mesgul());
        QVERIFY(w->btnDurdur->isEnabled());
        e.Kayit->Answers.push_back(mrYes);
        QTest::mouseClick(w->btnDurdur, Qt::LeftButton);
        QCOMPARE(e.Sorular(), QStringList(2, QStringLiteral("Onay|İşlen durdurulsun mu?")));
        // After Yes the button is disabled at once, while the window closes only later from the
        // event loop.
        QVERIFY(!w->btnDurdur->isEnabled());
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!w->Mesgul());
        QVERIFY(!QFile::exists(klasor() + QStringLiteral("images.zip")));
        QCOMPARE(QDir(klasor()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestUrunResimleriniIndir)
#include "tst_urunresimleriniindir.moc"
