// The expiring-products screen on a small pharmacy: packs in stock and
// packs held for a patient; the data-matrix file; owed-drug packs taken
// into the day's wastage document all together or not at all (an injected
// failure of the wastage save leaves every owed-drug line as it was); the
// printout through the default design.

#include "report/stock/forms/FStokRapor_MiadiDolacakUrunlerListesi.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QtTest>

using namespace kalmora::test;
using Ekran = TFStokRapor_MiadiDolacakUrunlerListesi;

// The tests share one database, filled in initTestCase, and Qt Test runs the slots in the order
// they are declared. That order matters: aktarimHepsiYaDaHicbiri must leave all four owed packs in
// place, borcIlactanZayiata then takes B1 and B4 away for good, and yazdir and hatirlatmaAcilisi
// work on what remains. A new test that changes stock rows has to be placed with these counts in
// mind.
class TestMiadiDolacakUrunler : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Database ids set once in initTestCase; satir3 and satir1 are the STOK_HAREKET rows of the
    // owed-drug lines with quantity 3 and 1.
    int urun = 0, hasta = 0;
    int satir3 = 0, satir1 = 0;
    QList<int> borcSerileri; // B1..B3 on the line of 3, B4 on the line of 1
    // Ten days ahead falls inside both the one-month period set by ekran() and the two-month
    // period of hatirlatmaAcilisi, so every pack is listed whatever day the test runs.
    const QDate miad = QDate::currentDate().addDays(10);

    // Returns a shown screen whose list is already loaded, as the report click comes last, after
    // both check boxes and the period are set. The caller owns the screen.
    std::unique_ptr<Ekran> ekran(bool aBorc, bool aSeri)
    {
        auto e = std::make_unique<Ekran>();
        Kontrol<QCheckBox>(e, QStringLiteral("chkBorcIlac"))->setChecked(aBorc);
        Kontrol<QCheckBox>(e, QStringLiteral("chkSeriGoster"))->setChecked(aSeri);
        showActive(e.get());
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBasTar"))->SetDate(QDate::currentDate());
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitTar"))->SetDate(QDate::currentDate().addMonths(1));
        e->btnShowReportClick();
        return e;
    }
    // Finds a row by serial number so that the tests need not rely on the sort order of the list.
    // It returns -1 for a serial that is not listed, and callers pass the result straight to
    // SetMarked, so the serial must be there.
    int satir(Ekran &e, const QString &seriNo)
    {
        for (int r = 0; r < e.dsMain->rowCount(); ++r)
            if (e.dsMain->FieldValue(r, QStringLiteral("SeriNo")).toString() == seriNo)
                return r;
        return -1;
    }
    // Reads counts and quantities alike as double, which is why the expected values are written
    // 3.0 or 0.0: QCOMPARE needs both sides to be of one type.
    double sayi(const QString &sql, const QVariantList &p = {}) { return o.d.Value(sql, p).toDouble(); }

private slots:
    void initTestCase()
    {
        o.Open();
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFStokRapor_MiadiDolacakUrunlerListesi"));
        o.d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        urun = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), o.d.Grup(QStringLiteral("İLAÇ")));
        // The price is dated before the purchase and the owed-drug document, so it is already in
        // force for both. It comes back as 12.5 in the grid and as 12,50 in the printout.
        o.d.Fiyat(urun, 2, QDateTime::currentDateTime().addDays(-30), 12.5);
        const QDateTime alisTarihi = QDateTime::currentDateTime().addDays(-20);
        const int alis = o.d.Fis(sftAlisFaturasi, alisTarihi, o.Cari(QStringLiteral("DEPO"), 1));
        // The purchase of 7 covers the 3 stock packs S1 to S3 and the 4 packs B1 to B4 that later
        // go to the patient.
        const int alisSatiri = o.d.Hareket(alis, urun, sftAlisFaturasi, 1, 7, alisTarihi);
        for (const char *no : {"S1", "S2", "S3"}) {
            // An empty QTime beside a valid date makes QDateTime start at midnight, so the expiry
            // carries no time of day.
            const int s = o.d.Seri(urun, QString::fromLatin1(no), 1, 1, QDateTime(miad, QTime()), QStringLiteral("P1"),
                                   {{"BARKOD", QStringLiteral("8690000000011")}});
            o.d.SeriHareket(s, alisSatiri, sftAlisFaturasi, 1);
        }
        hasta = o.Hasta(QStringLiteral("Ayşe"), QStringLiteral("Işık"));
        const QDateTime borcTarihi = QDateTime::currentDateTime().addDays(-5);
        const int borc = o.d.Fis(sftBorcIlac, borcTarihi, hasta);
        o.d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borc});
        // Two lines of one document with different quantities: taking one pack from each shows
        // both outcomes, a reduced line and a removed one.
        satir3 = o.d.Hareket(borc, urun, sftBorcIlac, 2, 3, borcTarihi);
        satir1 = o.d.Hareket(borc, urun, sftBorcIlac, 2, 1, borcTarihi);
        for (int i = 1; i <= 4; ++i) {
            const int s = o.d.Seri(urun, QStringLiteral("B%1").arg(i), 2, sftBorcIlac, QDateTime(miad, QTime()),
                                   QStringLiteral("P2"), {{"BARKOD", QStringLiteral("8690000000011")}});
            o.d.SeriHareket(s, alisSatiri, sftAlisFaturasi, 1);
            // Each owed pack has two movements, the purchase and then the hand-over. With i < 4
            // the packs B1 to B3 go to satir3 and B4 to satir1, which matches the quantities 3 and
            // 1.
            o.d.SeriHareket(s, i < 4 ? satir3 : satir1, sftBorcIlac, 2);
            borcSerileri << s;
        }
    }
    void cleanupTestCase() { o.Close(); }

    // In stock mode the transfer item is off; the data-matrix file holds
    // every listed pack with a serial and a batch, not only the selected.
    void stoktakiPaketler()
    {
        auto e = ekran(false, true);
        QCOMPARE(e->dsMain->rowCount(), 3);
        QCOMPARE(e->dsMain->FieldValue(0, QStringLiteral("Tutar")).toDouble(), 12.5);
        // The handler is called by hand because no menu is opened here; the enabled states checked
        // next are read after it has run.
        e->popStok->BeforePopup(e->popStok);
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("btnMiadiDolan"))->isEnabled());
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnKarekodSakla"))->isEnabled());
        QTemporaryDir dir;
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        // The chosen path has no extension, yet the file is looked for as liste.txt, so the screen
        // has to add it. The path must be set before the object is moved into the scope below.
        interaction->Dosya = dir.filePath(QStringLiteral("liste"));
        {
            Tools::TInteractionScope scope(std::move(interaction));
            Kontrol<QAction>(e, QStringLiteral("btnKarekodSakla"))->trigger();
        }
        QFile f(dir.filePath(QStringLiteral("liste.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines end in CR LF; skipping empty parts keeps a final line break from counting as a
        // fourth line.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // The expected line for S1 is built from GS1 fields: 01 with the 13-digit barcode padded
        // to 14 digits (08690000000011), 21 with the serial S1 and a dash, 17 with the expiry as
        // yyMMdd, and 10 with the batch P1.
        QVERIFY2(lines.contains(QStringLiteral("0108690000000011") + QStringLiteral("21S1-17") + miad.toString(QStringLiteral("yyMMdd"))
                                + QStringLiteral("10P1")),
                 qPrintable(lines.join(u'\n')));
        // The class name has to stay equal to the string that initTestCase passes to Tasarimlar.
        QCOMPARE(Ekran::staticMetaObject.className(), "TFStokRapor_MiadiDolacakUrunlerListesi");
        // An upper-case extension is kept as part of the name and .txt is still appended.
        QCOMPARE(StokRaporKontrolleriTxt(QStringLiteral("liste.TXT")), QStringLiteral("liste.TXT.txt"));
    }

    // A failure of the wastage save (a refusing trigger) rolls the release
    // back too: the pack stays on its owed-drug line.
    void aktarimHepsiYaDaHicbiri()
    {
        // The trigger function refuses rows of type 8, the type by which the queries below count
        // wastage lines, and lets other rows through with RETURN NEW. It has to exist before the
        // trigger that names it.
        o.d.Exec(QStringLiteral("CREATE FUNCTION zayiat_reddet() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                "IF NEW.FIS_TIPI = 8 THEN RAISE EXCEPTION 'zayiat kaydı reddedildi'; END IF; RETURN NEW; END $$"));
        o.d.Exec(QStringLiteral("CREATE TRIGGER zayiat_reddet BEFORE INSERT ON STOK_HAREKET FOR EACH ROW EXECUTE FUNCTION zayiat_reddet()"));
        auto e = ekran(true, true);
        QCOMPARE(e->dsMain->rowCount(), 4);
        e->dsMain->SetMarked(satir(*e, QStringLiteral("B1")), true);
        auto record = std::make_shared<TInteractionRecord>();
        // Answers yes to the confirmation, so that the transfer goes on and reaches the refused
        // insert.
        record->Answers = {mrYes};
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e->popStok->BeforePopup(e->popStok);
            QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnMiadiDolan"))->isEnabled());
            Kontrol<QAction>(e, QStringLiteral("btnMiadiDolan"))->trigger();
        }
        // The trigger goes first because PostgreSQL will not drop a function that a trigger still
        // uses. Both are dropped ahead of the checks below, since a failed check returns from the
        // test at once and would leave the trigger to break the next one.
        o.d.Exec(QStringLiteral("DROP TRIGGER zayiat_reddet ON STOK_HAREKET"));
        o.d.Exec(QStringLiteral("DROP FUNCTION zayiat_reddet()"));
        // The text raised inside the database has to reach the user in the message.
        QVERIFY2(record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("reddedildi")),
                 qPrintable(record->Texts(QStringLiteral("message")).join(u'\n')));
        // Both halves of the release must be undone: the line's quantity is 3 again and its three
        // serial links are back. Checking one alone would miss a partial rollback.
        QCOMPARE(sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {satir3}), 3.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {satir3}), 3.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 8")), 0.0);
        QCOMPARE(e->dsMain->rowCount(), 4); // listed again, unchanged
    }

    // A pack of a line of 3 leaves it with 2; the pack of a line of 1
    // removes the line; both go to today's wastage document, one line each.
    void borcIlactanZayiata()
    {
        auto e = ekran(true, true);
        QCOMPARE(e->dsMain->rowCount(), 4);
        // Row 0 will do, as all four packs belong to the same patient; first name and surname come
        // joined by a space.
        QCOMPARE(e->dsMain->FieldValue(0, QStringLiteral("HastaAdiSoyadi")).toString(), QStringLiteral("Ayşe Işık"));
        e->dsMain->SetMarked(satir(*e, QStringLiteral("B1")), true);
        e->dsMain->SetMarked(satir(*e, QStringLiteral("B4")), true);
        auto record = std::make_shared<TInteractionRecord>();
        record->Answers = {mrYes};
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e->btnMiadiDolanClick();
        }
        // Title and text are recorded as one string joined by a bar. Comparing whole lists also
        // proves that the question was asked just once and, in the next check, that no message
        // followed.
        QCOMPARE(record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Seçili ürünler ve serileri, Zayiat / Miadı Dolan Stok Çıkışı bölümüne "
                                            "aktarılacaktır.\r\nDevam etmek istiyor musunuz?")});
        QCOMPARE(record->Texts(QStringLiteral("message")), QStringList());
        // One pack of three has left: 3 - 1 = 2, in the quantity and in the serial links alike, so
        // the two stay in step.
        QCOMPARE(sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {satir3}), 2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {satir3}), 2.0);
        // Here 1 - 1 = 0, and the line is deleted instead of staying with quantity zero.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE ID = $1"), {satir1}), 0.0);
        // Two lines of quantity 1 rather than one of 2, both dated today or later, and the next
        // query finds a single document behind them. The counts hold because the refused attempt
        // before left no wastage rows.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 8 AND MIKTAR = 1 "
                                     "AND ISLEM_TARIHI >= current_date")),
                 2.0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(DISTINCT STOK_FIS_ID) FROM STOK_HAREKET WHERE FIS_TIPI = 8")), 1.0);
        // The pack's own record follows the move too: the last movement section of B1 is now
        // wastage.
        QCOMPARE(sayi(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {borcSerileri.at(0)}),
                 double(sftZayiat));
        QCOMPARE(e->dsMain->rowCount(), 2); // B2 and B3 are left
        // nothing selected
        auto bos = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(bos));
            // The transfer has loaded the list again and no row has been marked since, so the
            // click ends in the warning.
            e->btnMiadiDolanClick();
        }
        QCOMPARE(bos->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|Seçili ürün bulunamadı!")});
    }

    // Every kind of the list prints with the shipped design: its serial and
    // patient columns are there (empty) when the list does not show them.
    void yazdir_data()
    {
        QTest::addColumn<bool>("borc");
        QTest::addColumn<bool>("seri");
        QTest::addColumn<QString>("hasta");
        // The owed rows print what borcIlactanZayiata left, B2 and B3; the stock rows print S1 to
        // S3, which no test moves.
        QTest::newRow("owed, serials") << true << true << "Ayşe Işık";
        QTest::newRow("owed") << true << false << "Ayşe Işık";
        QTest::newRow("serials") << false << true << "";
        QTest::newRow("plain") << false << false << "";
    }
    void yazdir()
    {
        QFETCH(bool, borc);
        QFETCH(bool, seri);
        QFETCH(QString, hasta);
        auto e = ekran(borc, seri);
        // The number of rows depends on the serial option, so the test asks just for a list that
        // is not empty before printing.
        QVERIFY(e->dsMain->rowCount() > 0);
        QString hata;
        QAction *yazdir = e->findChild<QAction *>(QStringLiteral("btnYazdir"));
        QVERIFY(yazdir);
        // The print action runs inside the helper, which returns the text of the resulting PDF and
        // puts an error, if there is one, into hata.
        const QString text = raporfx::yazdirPdf(this, [&] { yazdir->trigger(); }, &hata);
        QCOMPARE(hata, QString());
        QVERIFY2(text.contains(QStringLiteral("Miadı Dolacak Ürünler Listesi")) && text.contains(QStringLiteral("AĞRI KESİCİ"))
                     && text.contains(hasta) && text.contains(QStringLiteral("12,50")),
                 qPrintable(text + hata));
    }

    // Opened by a login reminder: the preset period, filters hidden, owed drugs, queried at once.
    void hatirlatmaAcilisi()
    {
        // The settings go in as name and value pairs before the form is shown. It has no parent,
        // so the unique_ptr is its owner.
        auto e = std::unique_ptr<Ekran>(TFRepoForm::CreateAndSetupForm<Ekran>(
            nullptr, {QStringLiteral("InitialBasTar"), QDateTime::currentDateTime(), QStringLiteral("InitialBitTar"),
                      QDateTime::currentDateTime().addMonths(2), QStringLiteral("InitialisBorcIlac"), true}));
        QVERIFY(showActive(e.get()));
        QVERIFY(Kontrol<QCheckBox>(e, QStringLiteral("chkBorcIlac"))->isChecked());
        QVERIFY(e->DataSourceList());
        // No report click was made, so the rows come from opening the form. Two are left because
        // B1 and B4 went to wastage in an earlier test.
        QCOMPARE(e->dsMain->rowCount(), 2);
        // The button offers to show the filters, which tells that they are hidden now.
        QCOMPARE(e->btnGizle->text(), QStringLiteral("Filtreleri Göster"));
    }

private:
    static QString StokRaporKontrolleriTxt(const QString &s);
};

#include "report/stock/forms/StokRaporKontrolleri.h"
// Defined down here because the header with StokRaporKontrolleri is included just above, after the
// class.
QString TestMiadiDolacakUrunler::StokRaporKontrolleriTxt(const QString &s)
{
    return StokRaporKontrolleri::TxtUzantili(s);
}

QTEST_MAIN(TestMiadiDolacakUrunler)
#include "tst_miadidolacakurunler.moc"
