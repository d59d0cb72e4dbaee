// The quick stock entry and wastage windows on a real database, driven by
// keys: scans into the barcode cell (plain barcode, pack code, noise before
// "010"), the signed quantity posted by Enter and saved, the rules and rights
// of their services, the barcode file, drug-tracking deactivation through the
// fake tracking client, an injected save failure.

#include "tests/stock/forms/GunlukBelgeFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/SeriMiadHareket.h"
#include "data/StokHareket.h"
#include "stock/forms/FHizliStokGirisi.h"
#include "stock/forms/FZayiat.h"
#include "stock/forms/FiyatAraclari.h"
#include "tests/harness/RecordingInteraction.h"
#include "db/SeriBilgileriRaporu.h"
#include "report/ReportJob.h"
#include "ui/WindowRegistry.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;

namespace {

// Stands for the report preview: keeps what it was handed and closes.
struct TOnizlemeKaydi {
    QString Bolum, Tasarim;
    bool TasarimSor = false;
    QList<TRaporVeriSeti> VeriSetleri;
    // Counts the openings since the last reset, so that an opening that must not happen can be
    // seen.
    int Acilis = 0;
};
// Kept outside the window because the window closes by itself. wastagePrint empties it before it
// relies on the count.
TOnizlemeKaydi g_onizleme;

// Receives the preview's parameters through properties of these exact names, as the wastage window
// knows no more of the preview than that. The data sets come as an address in an integer, so the
// caller's list must be alive, and the property set, when the window is shown.
class TFSahteOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FTasarimSor)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    using TFRepoForm::TFRepoForm;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The right side is built in full before it is assigned, so the old count can still be
        // read: after a reset the first opening gives 0 + 1. The list is copied through the
        // pointer and outlives the caller's.
        g_onizleme = {FBolum, FTasarim, FTasarimSor, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri),
                      g_onizleme.Acilis + 1};
        // Queued, so the window is closed from the event loop and not from inside its own show
        // event.
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    QString FBolum, FTasarim;
    bool FTasarimSor = false;
    quintptr FVeri = 0;
};

} // namespace

// All tests share one database. init() clears movements and packs but not products and prices, so
// a test creates products with barcodes of its own. Most tests drive a real window by keys and
// then read the tables directly, so what they check is what was stored and not only what the
// window shows.
class TestGunlukBelgePencereleri : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // Holds the hook that makes the windows use the fake tracking client. Resetting it gives the
    // hook back.
    THookRegistrations m_kancalar;
    // Points to the fake made last and does not own it: the owner is whoever asked the factory for
    // a client. It is null until a client has been asked for in the current test.
    gunlukfx::FakeIts *its = nullptr;
    // The fake gets the address of this flag, so a test can make it fail even after the fake has
    // been created.
    bool itsBasarisiz = false;
    int grup = 0;
    // Runs on through all tests and data rows. It makes product names, and the barcodes built from
    // it, different although products are not deleted in between.
    int n = 0;
    const QString A = QStringLiteral("8690000000011");

    int urun(const QString &aBarkod, double aFiyat)
    {
        const int id = u.d.Urun(aBarkod, QStringLiteral("ÜRÜN %1").arg(++n), grup);
        // A price of 0 leaves the product without any price row, which is the case the wastage
        // window refuses.
        if (aFiyat > 0)
            u.d.Fiyat(id, sfytSatis, at(2020, 1, 1), aFiyat);
        return id;
    }
    double bakiye(int aStok)
    {
        // Adds up the movements themselves and not a stored balance. A product without movements
        // gives 0 instead of null.
        return u.d.Value(QStringLiteral("SELECT COALESCE(SUM(GIREN - CIKAN), 0) FROM STOK_HAREKET WHERE STOK_ID = $1"),
                         {aStok})
            .toDouble();
    }
    int satirSayisi(int aStok, int aFisTipi)
    {
        // The tests ask for type 11 for lines of the quick entry and type 8 for lines of wastage.
        return u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = $2"),
                         {aStok, aFisTipi})
            .toInt();
    }
    // A pack in stock, received by a quick entry long ago.
    int stoktaSeri(int aStok, const QString &aBarkod, const QString &aSeriNo)
    {
        const QDateTime t = at(2024, 1, 1);
        // One piece comes in on a document of its own, dated 2024, so it is not part of the day's
        // document that the windows work on.
        const int h = u.d.Hareket(u.d.Fis(11, t), aStok, 11, 1, 1, t);
        const int seri = u.d.Seri(aStok, aSeriNo, 1, 11, at(2030, 12, 31), QStringLiteral("LOT1"), {{"BARKOD", aBarkod}});
        // Ties the pack to the movement that brought it in. The id returned below is that of the
        // pack, for looking up its state later.
        u.d.SeriHareket(seri, h, 11, 1);
        return seri;
    }
    template <class T>
    T *ac()
    {
        // Execute opens the window but does not hand it back here, so it is looked up among the
        // open ones by type. The caller gets null if there is none or it does not become active.
        // The test does not own the pointer; cleanup() closes the window.
        TFRepoHareket::Execute<T>(nullptr, 0, false, false, {}, fskNormal);
        T *w = acikPencere<T>();
        if (!w || !showActive(w))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        // Both services number their documents, so each needs its number series, keyed by service
        // and document type, before a first line can be saved.
        u.d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HS"));
        u.d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] {
            auto f = std::make_unique<gunlukfx::FakeIts>();
            f->Basarisiz = &itsBasarisiz;
            // The address is taken before the pointer is moved into the return value, after which
            // f is empty.
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
    }
    void init()
    {
        // Tests take rights away halfway, so all three are granted again here. The first is the
        // right to add, the third the right to delete.
        gunlukfx::Yetkiler(true, true, true);
        itsBasarisiz = false;
        // The fake of the last test went with its window, so the old address must not be used
        // again.
        its = nullptr;
        // The links between packs and movements go first, as they refer to both of the tables
        // emptied after them.
        u.d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET"));
        u.d.Exec(QStringLiteral("DELETE FROM SERI_MIAD"));
        u.d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET"));
    }
    // Qt Test runs this after a failed test too, so a window left open by a failure can't be
    // picked up by ac() in the next one.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        u.Close();
    }

    // --- quick entry ---------------------------------------------------------------------

    void quickEntryScanAndSignedQuantity_data()
    {
        QTest::addColumn<QString>("tarama");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<double>("fark");
        QTest::addColumn<QStringList>("mesajlar");
        const QStringList yok;
        const QStringList seriUyarisi{QStringLiteral("Uyarı|Hızlı Stok Girişinde Seri Numaralı İşlem Yapılamaz!")};
        QTest::newRow("plain barcode, -3 lowers stock by 3") << QString() << "-3" << -3.0 << yok;
        QTest::newRow("plain barcode, 4 in") << QString() << "4" << 4.0 << yok;
        // Two things are expected of a pack code: the warning that serials are not taken here, and
        // a line for the product all the same.
        QTest::newRow("pack code refused as a serial, the product kept") << "karekod" << "2" << 2.0 << seriUyarisi;
        QTest::newRow("noise before 010") << "noise" << "-1" << -1.0 << seriUyarisi;
    }
    void quickEntryScanAndSignedQuantity()
    {
        QFETCH(QString, tarama);
        QFETCH(QString, miktar);
        QFETCH(double, fark);
        QFETCH(QStringList, mesajlar);
        // Eight fixed digits and the counter padded to five make 13: for a counter of 7 the
        // barcode is 8690000100007. No row meets the product of another row.
        const QString barkod = QStringLiteral("86900001%1").arg(++n, 5, 10, QLatin1Char('0'));
        const int stok = urun(barkod, 10);
        // Starting from 5 shows that the entry is added to the stock: -3 leaves 2 and 4 makes 9.
        u.Stokla(stok, 5);
        TRecordedInteraction recorded;
        auto *w = ac<TFHizliStokGirisi>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Hızlı Stok Girişi"));
        QString kod = barkod;
        if (tarama == QLatin1String("karekod"))
            kod = gunlukfx::Karekod(barkod, QStringLiteral("S-1"));
        else if (tarama == QStringLiteral("noise"))
            kod = QStringLiteral("]d2") + gunlukfx::Karekod(barkod, QStringLiteral("S-2"));
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), kod));
        // The scan is handled through the event loop, so the test waits until the product is in
        // the edited row before it types a quantity. Typed too early, the quantity would belong to
        // no product.
        QTRY_COMPARE(w->Satirlar()->FieldValue(w->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt(), stok);
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), miktar));
        QTRY_COMPARE(bakiye(stok), 5 + fark);
        // Shown with its sign, the grid ready for the next scan.
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        // The row is looked up by its product, as its place in the day's list is not fixed.
        QTRY_VERIFY(gunlukfx::SatirBul(w->Satirlar(), stok) >= 0);
        QCOMPARE(w->Satirlar()->FieldValue(gunlukfx::SatirBul(w->Satirlar(), stok), QStringLiteral("Miktar")).toDouble(),
                 fark);
        // Holds for the pack code rows as well: the serial that was read must not reach the
        // tables.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET")).toInt(), 0);
        // The sign is not stored in the quantity: -3 is written as MIKTAR 3 with type 2, and 4 as
        // MIKTAR 4 with type 1. None of the rows uses 5, so the query can't hit the stock put in
        // at the start.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT HAREKET_TIPI FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 11 "
                                          "AND MIKTAR = $2"),
                           {stok, std::abs(fark)})
                     .toInt(),
                 fark > 0 ? 1 : 2);
        // The whole list is compared, so the rows with a plain barcode also show that no message
        // came.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), mesajlar);
    }

    // The serial grid of a line takes expiry-only rows: a typed serial or lot
    // is refused with its message and nothing is written; an expiry-only row
    // is kept.
    void quickEntrySerialGridRefusesSerials_data()
    {
        QTest::addColumn<QString>("seriNo");
        QTest::addColumn<QString>("partiNo");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("serial typed") << "S-9" << "" << true;
        QTest::newRow("lot typed") << "" << "L-9" << true;
        QTest::newRow("expiry only") << "" << "" << false;
    }
    void quickEntrySerialGridRefusesSerials()
    {
        QFETCH(QString, seriNo);
        QFETCH(QString, partiNo);
        QFETCH(bool, reddedilir);
        const QString barkod = QStringLiteral("86900009%1").arg(++n, 5, 10, QLatin1Char('0'));
        const int stok = urun(barkod, 10);
        auto *w = ac<TFHizliStokGirisi>();
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), barkod));
        QTRY_COMPARE(w->Satirlar()->FieldValue(w->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt(), stok);
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("2")));
        // The line has to be saved before its serial grid can be used. From here on the stock is 2
        // and must stay so.
        QTRY_COMPARE(bakiye(stok), 2.0);
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        const int satir = gunlukfx::SatirBul(w->Satirlar(), stok);
        QVERIFY(satir >= 0);
        // The serial grid shows the packs of the focused line, so the line is focused and the grid
        // must be empty before a row is added.
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(satir, w->Satirlar()->FindColumn(QStringLiteral("Barkod"))));
        QTRY_VERIFY(w->SeriHareketleri()->rowCount() == 0);

        // Started after the line was saved, so the record holds what the serial grid says and
        // nothing from the entry above.
        TRecordedInteraction recorded;
        kalmora::ui::TNorvik_cxGrid *grid = w->SeriGrid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        QTRY_COMPARE(w->SeriHareketleri()->State(), TDataSetState::dsInsert);
        QTRY_VERIFY(lineEditor(grid));
        // Ctrl and Right move the editor to the next cell, first to the serial and then to the
        // lot. An empty text types nothing, so the rows of the data table use the same keys.
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClicks(lineEditor(grid), seriNo);
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClicks(lineEditor(grid), partiNo);
        // The date is put straight into the model: this test is about the serial and the lot, not
        // about typing a date. All three rows have an expiry, so a refusal can't come from its
        // absence.
        w->SeriHareketleri()->SetValue(w->SeriHareketleri()->FindColumn(QStringLiteral("MiadTarihi")), at(2030, 6, 30));
        w->Button(QStringLiteral("btnSeriSave"))->trigger();
        if (reddedilir) {
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Hata|Hızlı Stok Girişinde Seri Girilemez!")});
            // The refused row stays open for correction, and neither the pack table nor the link
            // table has got anything. It is then cancelled so that no open edit is left.
            QVERIFY(w->SeriHareketleri()->IsEditing());
            QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET")).toInt(), 0);
            QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD")).toInt(), 0);
            w->Button(QStringLiteral("btnSeriCancel"))->trigger();
        } else {
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList());
            QCOMPARE(w->SeriHareketleri()->State(), TDataSetState::dsBrowse);
            QCOMPARE(w->SeriHareketleri()->rowCount(), 1);
        }
        // Serial rows describe the pieces of the line and do not add to it, so the stock is 2 in
        // each case.
        QCOMPARE(bakiye(stok), 2.0);
    }

    void quickEntryZeroAndNoRight()
    {
        const int stok = urun(QStringLiteral("8690000200001"), 10);
        auto *w = ac<TFHizliStokGirisi>();
        QVERIFY(w);
        {
            TRecordedInteraction recorded;
            QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), QStringLiteral("8690000200001")));
            QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("0")));
            // The quantity is refused when the row is posted, and the row stays in edit with no
            // movement written.
            QTRY_VERIFY(recorded.Record->Texts(QStringLiteral("message")).join(u'\n').contains(
                QStringLiteral("Miktar Sıfır Olamaz!")));
            QVERIFY(w->Satirlar()->IsEditing());
            QCOMPARE(satirSayisi(stok, 11), 0);
            // The refused row has to be given up, as the next part begins a new one.
            w->btnCancelClick();
        }
        // The right to add is withdrawn while the window is open, so what was true when it opened
        // must not be relied on.
        gunlukfx::Yetkiler(false, true, true);
        TRecordedInteraction recorded;
        w->MasterGrid()->setFocus();
        // Typing in the grid would begin a new row. Without the right it is refused at the first
        // key, before a product or a quantity has been entered.
        QTest::keyClick(w->MasterGrid(), '8');
        QTRY_VERIFY(recorded.Record->Texts(QStringLiteral("message")).join(u'\n').contains(
            QStringLiteral("Kullanıcının Kayıt Ekleme Yetkisi Yok!")));
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        // The service refuses too, whatever route the row came by.
        THizliStokSatiri s;
        s.StokId = stok;
        s.Miktar = 2;
        // Calls the service with a valid row, past the checks of the grid. The right must be
        // tested there too, since a row can also come from a file.
        QVERIFY_THROWS_EXCEPTION(EYeniYetkisiYok, w->Service().SatirKaydet(s));
        QCOMPARE(satirSayisi(stok, 11), 0);
    }

    // F4 in the barcode cell: the product list; the chosen product's line.
    void quickEntryProductListByF4()
    {
        const int stok = urun(QStringLiteral("8690000250001"), 10);
        auto *w = ac<TFHizliStokGirisi>();
        QVERIFY(w);
        w->MasterGrid()->setFocus();
        // Any typed character opens the editor of the barcode cell, and F4 has to go to that
        // editor and not to the grid.
        QTest::keyClick(w->MasterGrid(), '8');
        QLineEdit *editor = lineEditor(w->MasterGrid());
        QVERIFY(editor);
        // The choice in the product list is arranged before F4, because the list holds up the key
        // press while it is open.
        TDialogAnswers dialogs;
        urunfx::urunSec(dialogs, QStringLiteral("8690000250001"));
        QTest::keyClick(editor, Qt::Key_F4);
        // The product came from the list and not from a scan, yet the row goes on as usual: the
        // quantity is typed and saves the line.
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("3")));
        QTRY_COMPARE(bakiye(stok), 3.0);
    }

    // Barcode and quantity lines: an exit for a negative, 0 and fractions
    // refused, an unknown barcode written to a dated file whose path is shown.
    void quickEntryBarcodeFile()
    {
        const int a = urun(QStringLiteral("8690000300001"), 10);
        const int b = urun(QStringLiteral("8690000300002"), 10);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("barkod.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two lines can be booked: 5 in for the first product and 2 out for the second. The third
        // has an unknown barcode. The next two name the same known products with a 0 and a
        // fraction, so if either were booked, the balances of 5 and -2 or the refusal texts would
        // not match.
        f.write("8690000300001;5\r\n8690000300002;-2\r\n8699999999999;3\r\n8690000300001;0\r\n8690000300002;1,5\r\n"
                "satır\r\n");
        f.close();
        auto *w = ac<TFHizliStokGirisi>();
        QVERIFY(w);
        TRecordedInteraction recorded;
        const QString yazilan = w->BarkodlariDosyadanAl(path);
        QCOMPARE(bakiye(a), 5.0);
        QCOMPARE(bakiye(b), -2.0);
        // Only the start of the name is compared: the prefix and today's date in ISO form. What
        // follows the date is left open.
        QVERIFY(QFileInfo(yazilan).fileName().startsWith(
            QStringLiteral("BulunamayanBarkodlar_") + QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(QFileInfo(yazilan).absolutePath(), QDir(FiyatAraclari::KullaniciVeriKlasoru()).absolutePath());
        QFile out(yazilan);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The file holds the line as it was read, quantity included, so it can be corrected and
        // read in again. Refused quantities are not in it, since their barcodes were found.
        QCOMPARE(QString::fromUtf8(out.readAll()).trimmed(), QStringLiteral("8699999999999;3"));
        const QStringList mesajlar = recorded.Record->Texts(QStringLiteral("message"));
        // One message for the unknown barcodes and one for the refused lines, in that order.
        QCOMPARE(mesajlar.size(), 2);
        QCOMPARE(mesajlar.at(0), QStringLiteral("Uyarı|Barkodu bulunamayan stoklar [") + QDir::toNativeSeparators(yazilan) +
                                     QStringLiteral("] dosyasına kayıt edildi!"));
        QVERIFY(mesajlar.at(1).contains(QStringLiteral("8690000300001;0")));
        QVERIFY(mesajlar.at(1).contains(QStringLiteral("8690000300002;1,5")));
        QCOMPARE(w->Satirlar()->rowCount(), 2);
        // The file is written to the user's data folder and not to the temporary one, so the test
        // removes it itself.
        QFile::remove(yazilan);

        gunlukfx::Yetkiler(false, true, true);
        // The same file without the right to add: the call throws, and the balance shows that not
        // even its first line was booked.
        QVERIFY_THROWS_EXCEPTION(EYeniYetkisiYok, w->BarkodlariDosyadanAl(path));
        QCOMPARE(bakiye(a), 5.0);
    }

    // An expiry date on a line with real packs never replaces them; a line
    // with nothing else follows the date.
    void quickEntryExpiryOnlyKeepsRealSerials()
    {
        const int stok = urun(QStringLiteral("8690000400001"), 10);
        THizliStokGirisiService s;
        // The service works on the day's document, so it is opened before any line is saved to it.
        s.GunlukFisiAc(QDateTime::currentDateTime());
        THizliStokSatiri satir;
        satir.StokId = stok;
        satir.Miktar = 3;
        satir.IslemTarihi = QDateTime::currentDateTime();
        // SatirKaydet returns the key of the line. Kept in the row, it makes the second call
        // change this line instead of adding another.
        satir.TransientId = s.SatirKaydet(satir);
        s.AddUpdateSeriMiadHareketi(satir.TransientId, QString(), shrtGiris, QStringLiteral("8690000400001"),
                                    QStringLiteral("GERCEK1"), QStringLiteral("L"), at(2031, 1, 31), false, QString(),
                                    -1, 0, true, QString(), false);
        s.Save();
        // The same line again, now with an expiry date. For a quantity of 3 it would get three
        // expiry-only rows if it had no real pack.
        satir.MiadTarihi = at(2032, 5, 31);
        s.SatirKaydet(satir);
        QStringList seriler;
        for (const auto &dto : s.GetSeriMiadHareketleri(satir.TransientId))
            seriler << dto->SeriNo;
        // Exactly one entry, the real pack: it was not replaced and nothing was added beside it.
        QCOMPARE(seriler, QStringList{QStringLiteral("GERCEK1")});

        THizliStokSatiri miadli;
        miadli.StokId = stok;
        miadli.Miktar = 2;
        miadli.MiadTarihi = at(2032, 5, 31);
        miadli.IslemTarihi = QDateTime::currentDateTime();
        miadli.TransientId = s.SatirKaydet(miadli);
        // One expiry-only row for each piece, so a quantity of 2 gives two.
        QCOMPARE(s.GetSeriMiadHareketleri(miadli.TransientId).size(), 2);
        s.SatirKaydet(miadli); // unchanged: the same two
        QCOMPARE(s.GetSeriMiadHareketleri(miadli.TransientId).size(), 2);
        // The rows follow the quantity: from 2 to 4 there must be four in all, not two and four
        // together.
        miadli.Miktar = 4;
        s.SatirKaydet(miadli);
        QCOMPARE(s.GetSeriMiadHareketleri(miadli.TransientId).size(), 4);
    }

    // A back-dated line is compared with the card's price of its own day.
    void quickEntryPriceOfTheLinesDay()
    {
        // Created without a price, so the two prices below are the only ones the product has.
        const int stok = urun(QStringLiteral("8690000500001"), 0);
        u.d.Fiyat(stok, sfytSatis, QDateTime(QDate::currentDate().addDays(-30), QTime(8, 0)), 10);
        // Valid from one second past midnight today. Five days ago the price of 10 was still in
        // force.
        u.d.Fiyat(stok, sfytSatis, QDateTime(QDate::currentDate(), QTime(0, 0, 1)), 12);
        THizliStokGirisiService s;
        const QDateTime gecen = QDateTime(QDate::currentDate().addDays(-5), QTime(12, 0));
        // An empty result means that the price given is the card's price on that day.
        QVERIFY(!s.FarkliKartFiyati(stok, 10, gecen));
        // 12 is today's price, but the line is five days old, so the card's 10 is returned as the
        // one that differs. The -1 makes an empty result fail the comparison.
        QCOMPARE(s.FarkliKartFiyati(stok, 12, gecen).value_or(-1), 10.0);
        QVERIFY(!s.FarkliKartFiyati(stok, 12, QDateTime::currentDateTime()));
    }

    // A save that fails leaves the day's document as stored; the next post
    // writes its own line only.
    void quickEntryInjectedSaveFailure()
    {
        const int stok = urun(QStringLiteral("8690000600001"), 10);
        auto *w = ac<TFHizliStokGirisi>();
        QVERIFY(w);
        // The error is raised by the database itself, so the save fails in the middle of its
        // transaction, just as a real one would. The trigger is set after the window has opened
        // and refuses each new movement.
        u.d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_hata() RETURNS trigger AS $$ BEGIN "
                                "RAISE EXCEPTION 'enjekte hata'; END $$ LANGUAGE plpgsql"));
        u.d.Exec(QStringLiteral("CREATE TRIGGER trg_test_hata BEFORE INSERT ON STOK_HAREKET FOR EACH ROW "
                                "EXECUTE FUNCTION test_hata()"));
        {
            TRecordedInteraction recorded;
            QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), QStringLiteral("8690000600001")));
            QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("7")));
            QTRY_VERIFY(recorded.Record->Texts(QStringLiteral("message")).join(u'\n').contains(
                QStringLiteral("enjekte hata")));
        }
        // Removed at once, because the second half of the test needs inserts to work and the other
        // tests share the table.
        u.d.Exec(QStringLiteral("DROP TRIGGER trg_test_hata ON STOK_HAREKET"));
        QCOMPARE(satirSayisi(stok, 11), 0);
        // The service must have dropped the failed line from memory too. If it stayed there, the
        // next save would write it together with the new one.
        QVERIFY(w->Service().GetStokHareketleri().empty());
        w->btnCancelClick();
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), QStringLiteral("8690000600001")));
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("2")));
        // 2 and not 9: the 7 that failed was not carried along, and the single row checked next
        // confirms it.
        QTRY_COMPARE(bakiye(stok), 2.0);
        QCOMPARE(satirSayisi(stok, 11), 1);
    }

    // --- wastage -----------------------------------------------------------------------------

    void wastageScannedPacks()
    {
        const QString bf = QStringLiteral("8690000700001");
        const QString bp = QStringLiteral("8690000700002");
        const int fiyatli = urun(bf, 25);
        const int fiyatsiz = urun(bp, 0);
        // The id of the first pack is kept, for its state and its tracking answer are read later
        // by it.
        const int seri = stoktaSeri(fiyatli, bf, QStringLiteral("Z-1"));
        stoktaSeri(fiyatsiz, bp, QStringLiteral("Z-2"));
        auto *w = ac<TFZayiat>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zayiat / Miadı Dolan Stok Çıkışı"));
        // A priced pack: a line of 1 with its serial, saved at once.
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(bf, QStringLiteral("Z-1"))));
        // No quantity is typed for a pack with a price. The scan alone saves a line of 1, and the
        // one piece in stock is gone.
        QTRY_COMPARE(satirSayisi(fiyatli, 8), 1);
        QCOMPARE(bakiye(fiyatli), 0.0);
        // The pack itself is marked as gone as well, so its state and the balance agree.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {seri}).toInt(), 2);
        QTRY_COMPARE(w->Satirlar()->State(), TDataSetState::dsBrowse);
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        QCOMPARE(w->Satirlar()->FieldValue(0, QStringLiteral("Miktar")).toDouble(), 1.0);

        // An unpriced pack fills the row, which is refused until a price is typed.
        TRecordedInteraction recorded;
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(bp, QStringLiteral("Z-2"))));
        // The product has no price, so the scan stops at a filled row and waits. Entering the
        // quantity then tries to post it and brings the refusal.
        QTRY_COMPARE(w->Satirlar()->FieldValue(w->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt(), fiyatsiz);
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("1")));
        QTRY_VERIFY(recorded.Record->Texts(QStringLiteral("message")).join(u'\n').contains(
            QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!")));
        QCOMPARE(satirSayisi(fiyatsiz, 8), 0);
        QVERIFY(w->Satirlar()->IsEditing());

        // "İmha (30)" with a row in edit sends nothing.
        w->Button(QStringLiteral("btnITSImha"))->trigger();
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).contains(
            QStringLiteral("|Fiş üzerinde değişiklik yapılmış. Önce fişi kaydediniz.")));
        // Whether a client has already been created is left open. If there is one, it must not
        // have been called.
        QVERIFY(!its || its->Cagrilar.isEmpty());
        // Given up because an open row blocks the notification, as just shown.
        w->btnCancelClick();
        QTRY_VERIFY(!w->Satirlar()->IsEditing());

        // Saved: the fake client's answer is stored on the pack's movement.
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnITSImha"))->trigger();
        // value(0) gives an empty text if no question was asked, so the comparison fails instead
        // of reading past the end of the list.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).value(0),
                 QStringLiteral("Onay|İmha Bildirimi işlemi yapılacaktır.\r\nONAYLIYOR MUSUNUZ ?"));
        QVERIFY(its);
        // One call with code 30, the one in the button's caption. The pack line saved above is
        // thus sent once.
        QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Deaktivasyon:30")});
        // Looks at the link of the wastage line, type 8. The pack also has a link from when it
        // came in, and that one is not meant.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT ITSBILDIRIM FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1 "
                                          "AND HAREKET_FIS_TIPI = 8"),
                           {seri})
                     .toString(),
                 QStringLiteral("T"));
    }

    // The list print: disabled until the preview registers; an empty day
    // opens nothing; the day's lines go as "Rapor Hareketleri" to the
    // wastage design, the user asked for the design.
    void wastagePrint()
    {
        {
            auto *w = ac<TFZayiat>();
            QVERIFY(w);
            QVERIFY(!w->Button(QStringLiteral("btnPrint"))->isEnabled());
            // Closed again so that the window opened after the registration is a new one, whose
            // button state is found afresh.
            w->close();
            closeShownWindows();
        }
        // Kept in a variable for the rest of the test, because the print needs the registration
        // until its end.
        THookRegistration onizleme = PencereKaydet<TFSahteOnizleme>(QStringLiteral("TFRaporOnizleme"));
        const QString bf = QStringLiteral("8690000700011");
        const int fiyatli = urun(bf, 25);
        stoktaSeri(fiyatli, bf, QStringLiteral("P-1"));
        auto *w = ac<TFZayiat>();
        QVERIFY(w);
        QAction *yazdir = w->Button(QStringLiteral("btnPrint"));
        QVERIFY(yazdir->isVisible());
        QVERIFY(yazdir->isEnabled());
        // Emptied here so that the count starts at 0 and the check after the first click is about
        // this click alone.
        g_onizleme = {};
        yazdir->trigger();
        QCOMPARE(g_onizleme.Acilis, 0);

        // Gives the day its one line. The test waits until it is stored and the row is closed, so
        // the print has a saved line to work on.
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(bf, QStringLiteral("P-1"))));
        QTRY_COMPARE(satirSayisi(fiyatli, 8), 1);
        QTRY_COMPARE(w->Satirlar()->State(), TDataSetState::dsBrowse);
        yazdir->trigger();
        QTRY_COMPARE(g_onizleme.Acilis, 1);
        QCOMPARE(g_onizleme.Bolum, QStringLiteral("TFZayiat"));
        QCOMPARE(g_onizleme.Tasarim, QStringLiteral("Miadı Dolanlar Listesi"));
        QVERIFY(g_onizleme.TasarimSor);
        QCOMPARE(g_onizleme.VeriSetleri.size(), 1);
        const TRaporVeriSeti &hareketler = g_onizleme.VeriSetleri.constFirst();
        QCOMPARE(hareketler.Adi, QStringLiteral("Rapor Hareketleri"));
        QCOMPARE(hareketler.Satirlar.size(), 1);
        // The names of the fields, in the order of the values in a row. Looking values up by name
        // keeps the test valid if the columns are reordered.
        QStringList alanlar;
        for (const TRaporVeriAlani &a : hareketler.Alanlar)
            alanlar << a.Adi;
        const QVariantList &satir = hareketler.Satirlar.constFirst();
        QCOMPARE(satir.at(alanlar.indexOf(QStringLiteral("StokId"))).toInt(), fiyatli);
        QCOMPARE(satir.at(alanlar.indexOf(QStringLiteral("Miktar"))).toDouble(), 1.0);
        QCOMPARE(satir.at(alanlar.indexOf(QStringLiteral("BrutFiyat"))).toDouble(), 25.0);
        // The shipped design of that name reads only fields of these rows.
        QFile tasarim(QStringLiteral(":/db/stored/mxsDokumler/TFZayiat.Miadı Dolanlar Listesi"));
        QVERIFY(tasarim.open(QIODevice::ReadOnly));
        TReportJob baski;
        baski.SetReportDatasets(g_onizleme.VeriSetleri, {hareketler.Adi});
        baski.LoadDesign(tasarim.readAll());
        QString hata;
        // Preparing the report evaluates the design against the rows, and an unknown field would
        // raise an exception. The message is kept and compared outside the block, so a failure
        // prints what the design asked for.
        try {
            QVERIFY(!baski.Prepare().Pages.empty());
        } catch (const Exception &e) {
            hata = e.Message();
        }
        QCOMPARE(hata, QString());
    }

    // A deactivation that failed as a whole says so; one with nothing to send too.
    void wastageTrackingFailureIsTold()
    {
        const QString b = QStringLiteral("8690000800001");
        const int stok = urun(b, 25);
        stoktaSeri(stok, b, QStringLiteral("F-1"));
        auto *w = ac<TFZayiat>();
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(b, QStringLiteral("F-1"))));
        QTRY_COMPARE(satirSayisi(stok, 8), 1);
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        // Set when the line has been saved, so the failure strikes the notification alone. The
        // fake sees it through the address it was given.
        itsBasarisiz = true;
        TRecordedInteraction recorded;
        // The user agrees to send, so the message checked next comes from the failed call and not
        // from a refusal to go on.
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnItsOnay"))->trigger();
        // The list must hold this one text: the general sentence and, on its own line, the reason
        // the client gave.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|İTS bildirimi yapılamadı!\r\nSunucuya bağlanılamadı")});
    }

    // A deleted line goes with its save; a refused delete keeps the row and says why.
    void wastageDeleteRefusalShown()
    {
        const int stok = urun(QStringLiteral("8690000900001"), 25);
        u.Stokla(stok, 3);
        auto *w = ac<TFZayiat>();
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), QStringLiteral("8690000900001")));
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), QStringLiteral("2")));
        QTRY_COMPARE(bakiye(stok), 1.0);
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        // The right to delete is withdrawn after the line has been saved, so the line exists and
        // only its removal is refused.
        gunlukfx::Yetkiler(true, true, false);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(int(mrYes));
        // The delete acts on the focused row, so the line is made current first.
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(0, w->Alan(QStringLiteral("Miktar"))));
        w->btnDeleteClick();
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).join(u'\n').contains(
            QStringLiteral("Kullanıcının Kayıt Silme Yetkisi Yok!")));
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        // Still 3 - 2 = 1: the refused delete left the stored movement as it was, and the row is
        // still shown.
        QCOMPARE(bakiye(stok), 1.0);
        gunlukfx::Yetkiler(true, true, true);
        // The question comes again for the second try and needs an answer of its own.
        recorded.Record->Answers.push_back(int(mrYes));
        w->btnDeleteClick();
        // Deleting the line gives its 2 pieces back, which makes 3 again. No separate save is
        // called, so the delete has stored itself.
        QTRY_COMPARE(bakiye(stok), 3.0);
        QTRY_COMPARE(w->Satirlar()->rowCount(), 0);
    }
};

QTEST_MAIN(TestGunlukBelgePencereleri)
#include "tst_gunlukbelgepencereleri.moc"
