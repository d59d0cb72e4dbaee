// The stock count window on a real database, driven by keys and scans: a
// product with 8 on hand counted 5 and a product with packs A, B, C in stock
// scanned A, B, D ("Stokdaki Serileri Getirmeden Say") give out 8 / in 5 and
// out C / in D; a scan updates its one row without reading the list again;
// the application needs the quick entry's right; a scanner file's unknown
// codes go to a dated file in the user's data folder; the two options.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "stock/StokSayimService.h"
#include "stock/forms/FStokSayim.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/WindowRegistry.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

using namespace kalmora::test;

namespace {

const QString GS(QChar(0x1D));
const QString P1 = QStringLiteral("8690000000035");
const QString P2 = QStringLiteral("8690000000042");

QString karekod(const QString &aBarkod, const QString &aSeri)
{
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + GS + QStringLiteral("17280131")
           + QStringLiteral("10L1");
}

// Stands for the bulk device-tracking lot entry: adds two numbered lot
// serials to the count row it is given through the count's service, as that
// window does, and closes.
class TFSahteLotGirisi : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int OwnerStokFisTipi MEMBER FFisTipi)
    Q_PROPERTY(quintptr StokSayimServicePointer MEMBER FServis)
    Q_PROPERTY(int StokSayimId MEMBER FSayimId)
public:
    using TFRepoForm::TFRepoForm;
    int FFisTipi = 0;
    quintptr FServis = 0;
    int FSayimId = 0;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        auto *servis = reinterpret_cast<TStokSayimService *>(FServis);
        for (const char *seri : {"LOT9.1", "LOT9.2"})
            servis->AddUpdateSeriMiadHareketi(FSayimId, QString(), P2, QString::fromLatin1(seri), QStringLiteral("LOT9"),
                                              QDateTime(QDate(2029, 1, 31), QTime(0, 0)), 1);
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }
};

} // namespace

class TestStokSayimPenceresi : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    int p1 = 0, p2 = 0;

    static void haklar(bool aSayim, bool aHizli)
    {
        QList<QPair<QString, bool>> h;
        for (const auto &[bolum, var] :
             {std::pair{TFStokSayim::Bolum(), aSayim}, std::pair{TFStokSayim::HizliGirisBolumu(), aHizli}})
            for (const char *tarih : {".günceltarih", ".eskitarih"})
                for (const char *r : {".yeni", ".düzelt", ".sil", ".görüntüle"})
                    h.push_back({bolum + QString::fromUtf8(tarih) + QString::fromUtf8(r), var});
        h.push_back({TFStokSayim::Bolum() + QStringLiteral(".görüntüle"), true});
        fixture::SetRights(h);
    }
    TFStokSayim *ac()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFStokSayim>(nullptr);
        TFStokSayim *p = w.release();
        p->setAttribute(Qt::WA_DeleteOnClose);
        return showActive(p) ? p : nullptr;
    }
    // Keys into the barcode cell of a new row, as a scanner or a user types them.
    static void barkodHucresine(TFStokSayim *w, const QString &aMetin)
    {
        const int satir = w->Satirlar()->Append();
        const QModelIndex hucre = w->Satirlar()->index(satir, 0);
        w->MasterGrid()->setFocus();
        w->MasterGrid()->setCurrentIndex(hucre);
        QVERIFY(w->MasterGrid()->OpenEditor());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        scan(editor, aMetin);
    }
    QStringList satirlar()
    {
        QStringList l;
        QSqlQuery q(u.d.db);
        q.exec(QStringLiteral("SELECT h.STOK_ID, h.HAREKET_TIPI, h.MIKTAR, coalesce(string_agg(s.SERI_NO, ',' ORDER BY "
                              "s.SERI_NO), '') FROM STOK_HAREKET h LEFT JOIN SERI_MIAD_HAREKET m ON m.STOK_HAREKET_ID = "
                              "h.ID LEFT JOIN SERI_MIAD s ON s.ID = m.SERI_MIAD_ID WHERE h.ACIKLAMA = 'Stok Sayım' "
                              "GROUP BY h.ID ORDER BY h.ID"));
        while (q.next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.value(0).toInt() == p1 ? QStringLiteral("P1") : QStringLiteral("P2"),
                          q.value(1).toInt() == 1 ? QStringLiteral("giriş") : QStringLiteral("çıkış"))
                     .arg(q.value(2).toDouble())
                     .arg(q.value(3).toString())
                     .trimmed();
        return l;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        u.Open();
        u.d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        const int g = u.d.Grup(QStringLiteral("İLAÇ"));
        p1 = u.d.Urun(P1, QStringLiteral("SAYILAN BİR"), g);
        p2 = u.d.Urun(P2, QStringLiteral("SERİLİ İKİ"), g);
    }
    void init()
    {
        for (const char *sql : {"DELETE FROM STOK_SAYIM_SERI_MIAD", "DELETE FROM STOK_SAYIM", "DELETE FROM SERI_MIAD_HAREKET",
                                "DELETE FROM SERI_MIAD", "DELETE FROM STOK_HAREKET"})
            u.d.Exec(QString::fromLatin1(sql));
        u.Stokla(p1, 8);
        u.Stokla(p2, 3);
        for (const char *seri : {"A", "B", "C"})
            u.d.Seri(p2, QString::fromLatin1(seri), 1, 11, QDateTime(QDate(2028, 1, 31), QTime(0, 0)), QStringLiteral("L1"));
        haklar(true, true);
    }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { u.Close(); }

    // The scenario of the count: 8 on hand counted 5; A, B, C in stock scanned A, B, D.
    void sayimSenaryosu()
    {
        TFStokSayim *w = ac();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stok Sayım Fişi"));
        auto *aninda = Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"));
        auto *eldekileriGetirme = Kontrol<QCheckBox>(w, QStringLiteral("chkEldekileriGetirme"));
        QVERIFY(aninda->isChecked());
        QVERIFY(!eldekileriGetirme->isEnabled());
        TRecordedInteraction kayit;
        // Instant off lets the second option be ticked; ticking it warns and ticks instant again.
        QTest::mouseClick(aninda, Qt::LeftButton, {}, QPoint(5, aninda->height() / 2));
        QVERIFY(eldekileriGetirme->isEnabled());
        QTest::mouseClick(eldekileriGetirme, Qt::LeftButton, {}, QPoint(5, eldekileriGetirme->height() / 2));
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).constFirst().startsWith(QStringLiteral("Uyarı|LÜTFEN OKUYUNUZ!")));
        QVERIFY(aninda->isChecked());
        QVERIFY(!aninda->isEnabled());

        // P1: the barcode typed, 5 counted, F2 posts the row.
        barkodHucresine(w, P1);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SAYILAN BİR"));
        QCOMPARE(w->Satirlar()->Value(0, 3).toDouble(), 8.0);
        w->Satirlar()->SetValue(4, 5);
        QTest::keyClick(w->MasterGrid(), Qt::Key_F2);
        QTRY_COMPARE(u.d.Value(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = ?"), {p1}).toDouble(), 5.0);

        // P2's packs: the first one applies P1 (instant), the others update P2's row.
        barkodHucresine(w, karekod(P2, QStringLiteral("A")));
        QTRY_COMPARE(satirlar(), (QStringList{QStringLiteral("P1 çıkış 8"), QStringLiteral("P1 giriş 5")}));
        // The applied P1 stays on screen as counted, above P2's row.
        QTRY_COMPARE(w->Satirlar()->rowCount(), 2);
        QCOMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SAYILAN BİR"));
        QCOMPARE(w->Satirlar()->Value(0, 4).toDouble(), 5.0);
        QCOMPARE(w->Satirlar()->Value(0, 5).toDouble(), -3.0);
        QCOMPARE(w->Satirlar()->Value(1, 1).toString(), QStringLiteral("SERİLİ İKİ"));
        const int yukleme = w->YuklemeSayisi();
        barkodHucresine(w, karekod(P2, QStringLiteral("B")));
        QTRY_COMPARE(w->Satirlar()->Value(1, 4).toDouble(), 2.0);
        barkodHucresine(w, karekod(P2, QStringLiteral("D")));
        QTRY_COMPARE(w->Satirlar()->Value(1, 4).toDouble(), 3.0);
        QCOMPARE(w->Satirlar()->rowCount(), 2);
        QCOMPARE(w->YuklemeSayisi(), yukleme); // one row updated, the list not read again
        QCOMPARE(w->Seriler()->rowCount(), 3);

        kayit.Record->Answers = {mrYes};
        QTest::mouseClick(Kontrol<QPushButton>(w, QStringLiteral("btnSayimaGore")), Qt::LeftButton);
        QVERIFY(kayit.Record->Texts(QStringLiteral("question"))
                    .constLast()
                    .startsWith(QStringLiteral("Onay|Ekrandaki sayım değerlerine göre stoklarınız düzenlenecektir!")));
        QCOMPARE(satirlar(), (QStringList{QStringLiteral("P1 çıkış 8"), QStringLiteral("P1 giriş 5"),
                                          QStringLiteral("P2 çıkış 1 C"), QStringLiteral("P2 giriş 1 D")}));
        // The application says what it changed: P2's count, in two lines.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).constLast(),
                 QStringLiteral("Bilgi|1 ürünün sayımı stoklara işlendi (2 stok hareketi yazıldı)."));
        QCOMPARE(w->Satirlar()->rowCount(), 0);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")).toInt(), 0);
    }

    // Esc on a row whose product is in and whose count is being typed asks:
    // Yes saves the count, No gives the row up.
    // The count typed into its cell reaches the row however the cell is
    // left (Return, Tab) or when F2 saves with the editor still open; left
    // with Return (or the keypad's Enter) alone, the count is written too.
    void typedCountIsStored_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<bool>("f2");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Return alone") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter of the keypad alone") << int(Qt::Key_Enter) << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << true;
        QTest::newRow("F2 with the editor open") << 0 << true;
    }
    void typedCountIsStored()
    {
        QFETCH(int, tus);
        QFETCH(bool, f2);
        TFStokSayim *w = ac();
        QVERIFY(w);
        barkodHucresine(w, P1);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SAYILAN BİR"));
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(0, 4));
        QVERIFY(w->MasterGrid()->OpenEditor());
        QTRY_VERIFY(kalmora::test::lineEditor(w->MasterGrid()));
        QLineEdit *editor = kalmora::test::lineEditor(w->MasterGrid());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("7"));
        if (tus)
            QTest::keyClick(editor, Qt::Key(tus));
        if (f2)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTRY_COMPARE(u.d.Value(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = ?"), {p1}).toDouble(), 7.0);
        // Left by its key, the row is written and a digit starts the next one.
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        QCOMPARE(w->Satirlar()->Value(0, 4).toDouble(), 7.0);
        if (!f2) {
            QVERIFY(!w->MasterGrid()->ActiveEditor());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w->MasterGrid(), Qt::Key_8);
            QTRY_COMPARE(w->Satirlar()->rowCount(), 2);
            QTRY_VERIFY(kalmora::test::lineEditor(w->MasterGrid()));
            QCOMPARE(w->MasterGrid()->currentIndex().row(), 1);
            QCOMPARE(kalmora::test::lineEditor(w->MasterGrid())->text(), QStringLiteral("8"));
            w->Satirlar()->Cancel();
        }
    }

    void escAsksBeforeDroppingTheRow_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<int>("kayitli");
        QTest::newRow("saved") << int(mrYes) << 1;
        QTest::newRow("given up") << int(mrNo) << 0;
    }
    void escAsksBeforeDroppingTheRow()
    {
        QFETCH(int, cevap);
        QFETCH(int, kayitli);
        TFStokSayim *w = ac();
        QVERIFY(w);
        TRecordedInteraction kayit;
        barkodHucresine(w, P1);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SAYILAN BİR"));
        w->Satirlar()->SetValue(4, 6);
        kayit.Record->Answers = {cevap};
        QTest::keyClick(w->MasterGrid(), Qt::Key_Escape);
        QTRY_COMPARE(kayit.Record->Texts(QStringLiteral("question")),
                     QStringList{QStringLiteral("Onay|Sayım satırı kaydedilmedi.\r\nKaydedilsin mi?")});
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM WHERE STOK_ID = ?"), {p1}).toInt(), kayitli);
        QVERIFY(w->isVisible()); // Esc on a typed row never closes the window
    }

    // Applying writes quick-entry lines: without that right nothing is written.
    void uygulamaHizliGirisYetkisiIster()
    {
        TFStokSayim *w = ac();
        QVERIFY(w);
        Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->setChecked(false);
        barkodHucresine(w, P1);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SAYILAN BİR"));
        w->Satirlar()->SetValue(4, 5);
        QTest::keyClick(w->MasterGrid(), Qt::Key_F2);
        QTRY_COMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")).toInt(), 1);
        haklar(true, false);
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        {
            TDialogAnswers hata;
            hata.expect(QStringLiteral("Hata"), ExceptionMessages::YeniYetkisiYok);
            QTest::mouseClick(Kontrol<QPushButton>(w, QStringLiteral("btnSayimaGore")), Qt::LeftButton);
            QVERIFY(hata.waitAllAnswered());
        }
        QVERIFY(satirlar().isEmpty());
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")).toInt(), 1);

        // Ctrl+Del deletes the focused row after the question.
        haklar(true, true);
        kayit.Record->Answers = {mrYes};
        QApplication::setActiveWindow(w);
        w->MasterGrid()->setFocus();
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(0, 0));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->MasterGrid()));
        QTest::keyClick(w->MasterGrid(), Qt::Key_Delete, Qt::ControlModifier);
        QTRY_COMPARE(kayit.Record->Texts(QStringLiteral("question")).size(), 2);
        QTRY_COMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")).toInt(), 0);
        QCOMPARE(w->Satirlar()->rowCount(), 0);
    }

    // The lot entry's rows are held by the count's service: the window saves
    // them when the lot entry closes, so closing the count keeps them.
    void lotGirisiKaydedilir()
    {
        THookRegistration lot = PencereKaydet<TFSahteLotGirisi>(QStringLiteral("TFTopluUtsGiris"));
        u.d.Exec(QStringLiteral("UPDATE STOK SET UTS = 'T' WHERE ID = ?"), {p2});
        u.d.Exec(QStringLiteral("DELETE FROM SERI_MIAD WHERE STOK_ID = ?"), {p2});
        TFStokSayim *w = ac();
        QVERIFY(w);
        Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->setChecked(false);
        barkodHucresine(w, P2);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SERİLİ İKİ"));
        w->Satirlar()->SetValue(4, 1);
        QTest::keyClick(w->MasterGrid(), Qt::Key_F2);
        QTRY_COMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM WHERE STOK_ID = ?"), {p2}).toInt(), 1);
        QTRY_VERIFY(w->Button(QStringLiteral("btnUtsLotGiris"))->isEnabled());
        w->Button(QStringLiteral("btnUtsLotGiris"))->trigger();
        QTRY_COMPARE(w->Seriler()->rowCount(), 2);
        w->close();
        QCOMPARE(u.d.Value(QStringLiteral("SELECT string_agg(SERI_NO, ',' ORDER BY SERI_NO) FROM STOK_SAYIM_SERI_MIAD")).toString(),
                 QStringLiteral("LOT9.1,LOT9.2"));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = ?"), {p2}).toDouble(), 2.0);
        u.d.Exec(QStringLiteral("UPDATE STOK SET UTS = 'F' WHERE ID = ?"), {p2});
    }

    // A product another user starts counting while this user types its
    // count: the typed count is refused at its save, and no row is left
    // that looks counted.
    void baskasininSaydigiUrunReddedilir()
    {
        TFStokSayim *w = ac();
        QVERIFY(w);
        Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->setChecked(false);
        TRecordedInteraction kayit;
        barkodHucresine(w, P1);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SAYILAN BİR"));
        u.d.Exec(QStringLiteral("INSERT INTO STOK_SAYIM (CREATOR_USER_ID, ROW_VERSION, STOK_ID, MIKTAR, FIYAT, SAYIM_MIKTAR, "
                                "FARK_MIKTAR, TUTAR) VALUES (987, 1, ?, 0, 0, 1, 1, 0)"),
                 {p1});
        w->Satirlar()->SetValue(4, 20);
        QTest::keyClick(w->MasterGrid(), Qt::Key_F2);
        QTRY_COMPARE(kayit.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).constFirst().startsWith(QStringLiteral("Hata|")),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).constFirst()));
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        // The refused row goes: nothing on screen says the product was counted.
        for (int r = 0; r < w->Satirlar()->rowCount(); ++r)
            QVERIFY2(w->Satirlar()->Value(r, 1).toString() != QStringLiteral("SAYILAN BİR"),
                     qPrintable(QStringLiteral("row %1: Sayım %2 / Fark %3").arg(r).arg(w->Satirlar()->Value(r, 4).toDouble())
                                    .arg(w->Satirlar()->Value(r, 5).toDouble())));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_SAYIM WHERE STOK_ID = ?"), {p1}).toInt(), 1);
    }

    // Scanned, a product another user counts is refused at once, a pack as
    // well as a plain barcode, with and without the instant application: the
    // user is told whose count holds it, and no row shows the product with
    // its stock and a count it never had.
    void baskasininSaydigiUrunOkutulunca_data()
    {
        QTest::addColumn<bool>("karekodlu");
        QTest::addColumn<bool>("aninda");
        QTest::newRow("barcode") << false << false;
        QTest::newRow("barcode, instant") << false << true;
        QTest::newRow("pack") << true << false;
        QTest::newRow("pack, instant") << true << true;
    }
    void baskasininSaydigiUrunOkutulunca()
    {
        QFETCH(bool, karekodlu);
        QFETCH(bool, aninda);
        u.d.Exec(QStringLiteral("INSERT INTO STOK_SAYIM (CREATOR_USER_ID, ROW_VERSION, STOK_ID, MIKTAR, FIYAT, SAYIM_MIKTAR, "
                                "FARK_MIKTAR, TUTAR) VALUES (987, 1, ?, 8, 0, 8, 0, 0)"),
                 {p1});
        TFStokSayim *w = ac();
        QVERIFY(w);
        Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->setChecked(aninda);
        TRecordedInteraction kayit;
        barkodHucresine(w, karekodlu ? karekod(P1, QStringLiteral("X1")) : P1);
        const auto soylenen = [&] {
            return kayit.Record->Texts(QStringLiteral("message")) + kayit.Record->Texts(QStringLiteral("notification"));
        };
        QTRY_COMPARE(soylenen().size(), 1);
        QVERIFY2(soylenen().constFirst() == QStringLiteral("Hata|[987] kullancısında ürün zaten kayıtlı!"),
                 qPrintable(soylenen().constFirst()));
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        for (int r = 0; r < w->Satirlar()->rowCount(); ++r)
            QVERIFY2(w->Satirlar()->Value(r, 1).toString() != QStringLiteral("SAYILAN BİR"),
                     qPrintable(QStringLiteral("row %1: Sayım %2 / Fark %3").arg(r).arg(w->Satirlar()->Value(r, 4).toDouble())
                                    .arg(w->Satirlar()->Value(r, 5).toDouble())));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) || '/' || sum(SAYIM_MIKTAR) FROM STOK_SAYIM WHERE STOK_ID = ?"),
                           {p1})
                     .toString(),
                 QStringLiteral("1/8"));
        // The next product is counted as usual.
        barkodHucresine(w, P2);
        QTRY_COMPARE(w->Satirlar()->Value(0, 1).toString(), QStringLiteral("SERİLİ İKİ"));
        QCOMPARE(soylenen().size(), 1);
    }

    // Zero counts for the products not counted: one that another user
    // counts is refused, and the user is told which (not dropped).
    void sayilmayanlarinHatalariGosterilir()
    {
        u.d.Exec(QStringLiteral("INSERT INTO STOK_SAYIM (CREATOR_USER_ID, ROW_VERSION, STOK_ID, MIKTAR, FIYAT, SAYIM_MIKTAR, "
                                "FARK_MIKTAR, TUTAR) VALUES (987, 1, ?, 0, 0, 1, 1, 0)"),
                 {p1});
        TFStokSayim *w = ac();
        QVERIFY(w);
        Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->setChecked(false);
        TRecordedInteraction kayit;
        const int grup = u.d.Value(QStringLiteral("SELECT URUN_GRUBU_ID FROM STOK WHERE ID = ?"), {p2}).toInt();
        w->SayilmayanlariSifirla({grup}, QDate::currentDate().addDays(-1), QDate::currentDate().addDays(-1));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SAYIM_MIKTAR || '/' || MIKTAR FROM STOK_SAYIM WHERE STOK_ID = ? "
                                          "AND CREATOR_USER_ID <> 987"),
                           {p2})
                     .toString(),
                 QStringLiteral("0/3"));
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.constFirst().startsWith(QStringLiteral("Hata|Sıfırlanamayan ürünler:\r\nSAYILAN BİR: ")),
                 qPrintable(mesajlar.constFirst()));
    }

    // A scanner file: known codes are counted, the unknown ones go to a
    // dated file in the user's data folder whose path is told.
    void dosyadanAl()
    {
        TFStokSayim *w = ac();
        QVERIFY(w);
        Kontrol<QCheckBox>(w, QStringLiteral("chkAninda"))->setChecked(false);
        TRecordedInteraction kayit;
        w->DosyadanAl({karekod(P2, QStringLiteral("A")), QString(), QStringLiteral("8690000009999"),
                       karekod(P2, QStringLiteral("B"))});
        QCOMPARE(w->Satirlar()->rowCount(), 1);
        const QString yol = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(QStringLiteral("Kalmora/BulunamayanKarekod-%1.txt")
                                              .arg(QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Barkodu bulunamayan stoklar [%1] dosyasına kayıt edildi!")
                                 .arg(QDir::toNativeSeparators(yol))});
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(), QStringLiteral("8690000009999"));
        // Without the right to add, nothing is read.
        haklar(false, true);
        QVERIFY_THROWS_EXCEPTION(EYeniYetkisiYok, w->DosyadanAl({karekod(P1, QStringLiteral("X"))}));
    }
};

QTEST_MAIN(TestStokSayimPenceresi)
#include "tst_stoksayimpenceresi.moc"
