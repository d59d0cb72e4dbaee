// The two price-history windows on a real database, headless and driven by
// keys: the sale prices (oldest first, the last focused; a new row starts
// now, is stored as a sale and, for a medicine, a purchase price; a price of
// 0 or less and a missing right are refused; a delete asks first; an
// official-list product is read-only) and the purchases (the earlier
// program's delivery notes beside this system's invoices, margins, colours,
// average cost, the invoice opened, the discount columns toggled).

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "stock/forms/FStokAlisFiyat.h"
#include "stock/forms/FStokSatisFiyat.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLabel>

using namespace stockfx;
using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridModel;

namespace {

// Shared by FiyatYetkisi and YetkiHatasi, so the rights granted and the refusal provoked concern
// the same section.
const QString FiyatBolumu = QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği");

// The active user's rights on the price section: only the actions named.
void FiyatYetkisi(const QStringList &aAksiyonlar)
{
    fixture::SetRights(fixture::SectionRights({FiyatBolumu}, aAksiyonlar));
}

// Provokes the refusal to learn its text: runs the real check and returns the message of the
// exception, or an empty string when the right is held. Call it after FiyatYetkisi, since the
// answer depends on the rights active at that moment.
QString YetkiHatasi(TYetkiAksiyonTipi aAksiyon)
{
    try {
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, FiyatBolumu);
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// The purchase invoice, as its library will register it: notes its id and kind.
class TFSahteFatura : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int FisTipi MEMBER FFisTipi)
public:
    using TFRepoHareket::TFRepoHareket;
    void NewEntity() override {}
    // Replaces the list instead of appending, so it holds just the last opening as {id, kind}.
    // FFisTipi must already be set when this is called, otherwise the kind is noted as 0.
    void LoadEntity(int aId) override { Acilan = {aId, FFisTipi}; }
    // Static, so it can still be read after the form is gone; a test has to clear it before it
    // opens an invoice.
    static inline QList<int> Acilan;
    // Exposed as the property FisTipi, which lets the kind be set by name from outside.
    int FFisTipi = 0;
};

// Returns the first visible top-level window of type T, or nullptr. With two of them open the
// choice would be arbitrary, which is why cleanup() closes the windows after each test.
template <class T>
T *acik()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// Opens the window as the product action does.
template <class T>
T *ac(const QString &aSinif, int aStokId)
{
    // The window is not taken from this call but looked up afterwards by type. A null result is
    // passed on, and the tests check it with QVERIFY.
    TFRepoHareket::Execute(aSinif, nullptr, aStokId, false, false, {{QStringLiteral("StokID"), aStokId}}, fskNormal);
    T *f = acik<T>();
    if (f)
        showActive(f);
    return f;
}

// Types over the old date and leaves the field with Tab, which makes the entry count. The callers
// read the list straight afterwards, without waiting.
void TarihYaz(TNorvik_cxDateEdit *aEdit, const QString &aText)
{
    retypeText(aEdit, aText);
    QTest::keyClick(aEdit, Qt::Key_Tab);
}

// Insert, then the price typed into its cell; leaving the row posts it.
void YeniFiyatYaz(TFStokSatisFiyat *f, const QString &aFiyat)
{
    f->MasterGrid()->setFocus();
    QTest::keyClick(f->MasterGrid(), Qt::Key_Insert);
    // Asks the model which row is being edited instead of assuming the last one. Column 1 is the
    // price, column 0 the date.
    const int row = f->Fiyatlar()->EditRow();
    f->MasterGrid()->setCurrentIndex(f->Fiyatlar()->index(row, 1));
    f->MasterGrid()->OpenEditor();
    QWidget *editor = f->MasterGrid()->ActiveEditor();
    // Selects what the editor already shows, so the typed price replaces it; otherwise "15" could
    // be added to an existing value.
    if (auto *line = editor ? editor->findChild<QLineEdit *>() : nullptr)
        line->selectAll();
    QTest::keyClicks(editor, aFiyat);
    QTest::keyClick(editor, Qt::Key_Up);
}

} // namespace

// Each scenario has its own product: ilac for editing sale prices, resmi for the read-only case,
// krem for purchases. The database is filled once and shared, and the "stored" row of newPrice
// leaves its prices behind. Qt Test runs the slots in declaration order, so
// salePricesOldestFirstLastFocused, which expects exactly two prices, has to stay before newPrice;
// later tests compare with counts taken at their own start.
class TestFiyatGecmisi : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase shared;
    StockDb d;
    int ilac = 0, resmi = 0, krem = 0, fatura = 0, faturaHareketi = 0;

    // Counts in the database and not in the grid, so a row that is merely shown but not stored is
    // not counted.
    int fiyatSayisi(int aStok, int aTip)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ?"),
                       {aStok, aTip})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        // Needs shared.name, hence after shared.Open(); cleanupTestCase closes the two in the
        // reverse order.
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        m_kancalar << TStokPencereleri::Register();
        // Stands in for the purchase invoice window, so that purchases() can follow the "open
        // invoice" action without the real form.
        TWindowRegistry::Instance().Register(QStringLiteral("TFFatura"), [](QWidget *aOwner, const TFormParameters &aP) {
            auto form = std::make_unique<TFSahteFatura>(aOwner);
            TFRepoForm::SetFormParameters(form.get(), aP);
            // Fires as soon as an event loop runs and ends the form with Cancel; without it the
            // action in purchases() would wait for a user if the form is shown modally. The form
            // is also the timer's context, so the call is dropped if the form is destroyed first.
            // The raw pointer stays valid when ownership moves to the caller on return.
            QTimer::singleShot(0, form.get(), [f = form.get()] { f->SetModalResult(FormResultCode::Cancel); });
            return std::unique_ptr<QWidget>(std::move(form));
        });
        const int grup = d.Grup(QStringLiteral("İLAÇLAR"));
        ilac = d.Urun(QStringLiteral("8690000000021"), QStringLiteral("TABLET"), grup, {{"KAR_ORANI", 25}});
        d.Fiyat(ilac, sfytSatis, at(2026, 1, 5), 10);
        // The step from 10 to 12 gives the 20 % checked later: (12 - 10) / 10.
        d.Fiyat(ilac, sfytSatis, at(2026, 2, 1), 12);
        // IEGM = 'T' marks the official-list product, whose prices officialListProductReadOnly
        // expects to be locked.
        resmi = d.Urun(QStringLiteral("8690000000022"), QStringLiteral("RESMİ"), 0, {{"IEGM", "T"}});
        d.Fiyat(resmi, sfytSatis, at(2026, 1, 5), 30);

        // A cream bought from a wholesaler here and, before, in the earlier program.
        krem = d.Urun(QStringLiteral("8690000000023"), QStringLiteral("KREM"), 0,
                      {{"STOK_TIPI", 2}, {"KDV_ORANI", 20}, {"FB_ID", 501}});
        // CARIBASE and CARI describe the same account and must share the id 51, which the invoice
        // below refers to.
        d.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, KOD, DURUM) VALUES (51, 'D1', 'T')"));
        d.Exec(QStringLiteral("INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI) VALUES (51, 1, 'Merkez Ecza Deposu')"));
        fatura = d.Fis(1, at(2026, 3, 10), 51);
        // The average due date lies 30 days after the invoice date: 21 days from 10 March to the
        // 31st, then 9 in April.
        d.Exec(QStringLiteral("INSERT INTO FATURA (STOK_FIS_ID, ORTALAMA_VADE) VALUES (?, ?)"), {fatura, at(2026, 4, 9)});
        // 10 + 2 free for 100.00; 12 raised by 25 % and 20 % VAT sells at 18.00; a sixth discount.
        faturaHareketi = d.Hareket(fatura, krem, 1, 1, 10, at(2026, 3, 10), false, 2, 10);
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = 12, ECZACI_KARI = 25, KDV_ORANI = 20, "
                              "ISKONTO_6 = 2 WHERE ID = ?"),
               {faturaHareketi});
        // The old records are joined by id: movement 9001 names account 70, delivery note 801 and
        // product card 501, and 501 is the FB_ID given to krem. Change one of these numbers alone
        // and the row loses its supplier, its note number or its product.
        d.Exec(QStringLiteral("INSERT INTO kalmora_fb.CARI (ID, HESUNVANI) VALUES (70, 'Eski Depo A')"));
        d.Exec(QStringLiteral("INSERT INTO kalmora_fb.IRSKART (ID, NO, CARIKARTID) VALUES (801, 'IRS-801', 70)"));
        // 10 received at 5.50 each (gross 5.00, profit 10 %, VAT 20 %).
        d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, URUNKARTID, CARIKARTID, ISLEMNO, ISLEMYERI, ISLEMTIPI, "
                              "ISLEMTARIHI, RAFAGIRENCIKAN, IRSMALFAZLASI_RHASTATIPI, FIYAT, KDVORANI, "
                              "IRSFIYAT_KRMFIYAT, IRSECZACIKARI_RYADET) "
                              "VALUES (9001, 501, 70, 801, 11, 'G', '2025-05-01 10:00', 10, 0, 5.5, 20, 5, 10)"));
    }
    void cleanupTestCase()
    {
        // The order matters: hooks and the fake window are withdrawn first, then qWait(0) lets
        // pending events and deferred deletions run while the database is still open, and the
        // connections are closed last.
        m_kancalar.Reset();
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFFatura"));
        QTest::qWait(0);
        d.Close();
        shared.Close();
    }
    void cleanup()
    {
        closeShownWindows();
    }

    void salePricesOldestFirstLastFocused()
    {
        // No rights at all, yet the list must open and still accept a new row: the right is
        // checked when a row is posted, not when the window opens.
        FiyatYetkisi({});
        auto *f = ac<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), ilac);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Satış Fiyatı"));
        TGridModel *m = f->Fiyatlar();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->FieldValue(0, QStringLiteral("BirimFiyat")).toDouble(), 10.0);
        QCOMPARE(m->FieldValue(1, QStringLiteral("BirimFiyat")).toDouble(), 12.0);
        // The rise over the previous price in percent: 10 to 12 is 20.
        QCOMPARE(m->FieldValue(1, QStringLiteral("Oran")).toDouble(), 20.0);
        QCOMPARE(f->MasterGrid()->currentIndex().row(), 1);
        QVERIFY(f->Duzenlenebilir() && f->MasterGrid()->Appending());
    }

    // A new row is today's; posting it needs the right and a price above 0.
    // Stored, a medicine's price is also that day's purchase price, and the
    // list is read again with the new row last.
    void newPrice_data()
    {
        QTest::addColumn<QStringList>("haklar");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("mesaj"); // "yetki": the missing right's own message
        QTest::addColumn<bool>("kaydedildi");
        // Holds the edit and delete rights, which must not stand in for the missing right to add.
        QTest::newRow("without the right") << QStringList{QStringLiteral("düzelt"), QStringLiteral("sil")} << "15"
                                           << "yetki" << false;
        QTest::newRow("zero") << QStringList{QStringLiteral("yeni")} << "0"
                              << "Girilen Fiyat Sıfırdan Büyük Olmalı!" << false;
        QTest::newRow("stored") << QStringList{QStringLiteral("yeni")} << "15" << QString() << true;
    }
    void newPrice()
    {
        QFETCH(QStringList, haklar);
        QFETCH(QString, fiyat);
        QFETCH(QString, mesaj);
        QFETCH(bool, kaydedildi);
        FiyatYetkisi(haklar);
        // The placeholder can be resolved only now, because the message is obtained by a check
        // against the rights just set.
        if (mesaj == QLatin1String("yetki"))
            mesaj = YetkiHatasi(yatYeni);
        // Baselines instead of fixed numbers, as prices stored by other tests stay in the table.
        const int satislar = fiyatSayisi(ilac, sfytSatis), alislar = fiyatSayisi(ilac, sfytAlis);
        TRecordedInteraction recorded;
        auto *f = ac<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), ilac);
        QVERIFY(f);
        const int satirlar = f->Fiyatlar()->rowCount();
        YeniFiyatYaz(f, fiyat);
        // Lets queued work run, such as a message or a reload posted while the row was being left.
        QTest::qWait(0);
        if (!kaydedildi) {
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|") + mesaj});
            QCOMPARE(f->Fiyatlar()->State(), TDataSetState::dsInsert); // still to be corrected
            QCOMPARE(fiyatSayisi(ilac, sfytSatis), satislar);
            // A refused sale price must not leave its purchase counterpart behind: either both
            // rows are written or neither.
            QCOMPARE(fiyatSayisi(ilac, sfytAlis), alislar);
            // Drops the refused row, so cleanup() does not close a window that still has an insert
            // pending.
            f->Fiyatlar()->Cancel();
            return;
        }
        // Joined into one string so that a failure prints the unexpected messages themselves.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).join(QLatin1Char('/')), QString());
        // Retried because the list may be read again only after control returns to the event loop;
        // the row checks below rely on the reloaded list.
        QTRY_COMPARE(f->Fiyatlar()->rowCount(), satirlar + 1);
        QCOMPARE(fiyatSayisi(ilac, sfytSatis), satislar + 1);
        QCOMPARE(fiyatSayisi(ilac, sfytAlis), alislar + 1);
        const int son = f->Fiyatlar()->rowCount() - 1;
        QCOMPARE(f->Fiyatlar()->FieldValue(son, QStringLiteral("BirimFiyat")).toDouble(), 15.0);
        QCOMPARE(f->Fiyatlar()->FieldValue(son, QStringLiteral("Tarih")).toDateTime().date(), QDate::currentDate());
        QCOMPARE(f->MasterGrid()->currentIndex().row(), son);
        // The purchase price is stored as typed, 15, and not reduced by the product's KAR_ORANI of
        // 25. The highest ID picks the row just written.
        QCOMPARE(d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 1 "
                                        "ORDER BY ID DESC LIMIT 1"),
                         {ilac})
                     .toDouble(),
                 15.0);
    }

    // Leaving the price cell with 0 warns and goes back to it.
    void leavingAZeroPrice()
    {
        FiyatYetkisi({QStringLiteral("yeni")});
        TRecordedInteraction recorded;
        auto *f = ac<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), ilac);
        QVERIFY(f);
        f->MasterGrid()->setFocus();
        QTest::keyClick(f->MasterGrid(), Qt::Key_Insert);
        const int row = f->Fiyatlar()->EditRow();
        // Set through the model, so the zero is in place without an open editor and only leaving
        // the cell is tested.
        f->Fiyatlar()->SetValue(1, 0.0);
        f->MasterGrid()->setCurrentIndex(f->Fiyatlar()->index(row, 1));
        // The date cell of the same row: clicking it leaves the price cell but not the row, so the
        // cell's own warning ("Uyarı") appears and not the posting error ("Hata") seen in
        // newPrice.
        const QRect tarih = f->MasterGrid()->visualRect(f->Fiyatlar()->index(row, 0));
        QTest::mouseClick(f->MasterGrid()->viewport(), Qt::LeftButton, {}, tarih.center());
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Girilen Fiyat Sıfırdan Büyük Olmalı!")});
        // Retried, since the focus may return to the price only after the click has been handled.
        QTRY_COMPARE(f->MasterGrid()->currentIndex().column(), 1);
        f->Fiyatlar()->Cancel();
    }

    // Delete asks first (default No); the delete needs its right.
    void deletePrice_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("hakli");
        QTest::addColumn<bool>("silindi");
        QTest::newRow("declined") << int(mrNo) << true << false;
        QTest::newRow("without the right") << int(mrYes) << false << false;
        QTest::newRow("deleted") << int(mrYes) << true << true;
    }
    void deletePrice()
    {
        QFETCH(int, cevap);
        QFETCH(bool, hakli);
        QFETCH(bool, silindi);
        // The refused case holds another right, "yeni", to show that adding does not imply
        // deleting.
        FiyatYetkisi(hakli ? QStringList{QStringLiteral("sil")} : QStringList{QStringLiteral("yeni")});
        // Dated before every other price of this product, so it sorts into row 0, where the Delete
        // key is aimed. The Id check below confirms that before anything is deleted.
        const int gecici = d.Fiyat(ilac, sfytSatis, at(2025, 6, 1), 8);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(cevap);
        auto *f = ac<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), ilac);
        QVERIFY(f);
        const int satirlar = f->Fiyatlar()->rowCount();
        QCOMPARE(f->Fiyatlar()->FieldValue(0, QStringLiteral("Id")).toInt(), gecici);
        f->MasterGrid()->setFocus();
        f->MasterGrid()->setCurrentIndex(f->Fiyatlar()->index(0, 1));
        QTest::keyClick(f->MasterGrid(), Qt::Key_Delete);
        // Expected in all three cases: the question comes even without the right, so the right is
        // checked only after a Yes.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Kayıt Silinecektir! Onaylıyormusunuz?")});
        // Asks the database, because a row could vanish from the grid without being deleted.
        const bool kaldi = d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE ID = ?"), {gecici}).toInt() == 1;
        QCOMPARE(kaldi, !silindi);
        if (cevap == mrYes && !hakli)
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Hata|") + YetkiHatasi(yatSil)});
        QTRY_COMPARE(f->Fiyatlar()->rowCount(), silindi ? satirlar - 1 : satirlar);
        // Removes a surviving price by hand, so the next data row starts with its own temporary
        // price as the oldest.
        if (kaldi)
            d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE ID = ?"), {gecici});
    }

    // An official-list product's prices are read-only: the keys add and
    // delete nothing.
    void officialListProductReadOnly()
    {
        // All three rights are granted, so the refusal can come only from the product itself.
        FiyatYetkisi({QStringLiteral("yeni"), QStringLiteral("düzelt"), QStringLiteral("sil")});
        TRecordedInteraction recorded;
        auto *f = ac<TFStokSatisFiyat>(QStringLiteral("TFStokSatisFiyat"), resmi);
        QVERIFY(f);
        QVERIFY(!f->Duzenlenebilir());
        QCOMPARE(f->Fiyatlar()->rowCount(), 1);
        f->MasterGrid()->setFocus();
        QTest::keyClick(f->MasterGrid(), Qt::Key_Insert);
        QTest::keyClick(f->MasterGrid(), Qt::Key_Delete);
        QTest::keyClick(f->MasterGrid(), Qt::Key_Return);
        QTest::qWait(0);
        QCOMPARE(f->Fiyatlar()->State(), TDataSetState::dsBrowse);
        QCOMPARE(f->Fiyatlar()->rowCount(), 1);
        QCOMPARE(fiyatSayisi(resmi, sfytSatis), 1);
        // Neither a question nor a message: the keys are ignored before the delete question is
        // reached.
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    // The earlier program's delivery note (red, no document) and the
    // invoice line of this system (fuchsia: a sixth discount), their costs,
    // margins and the average cost; the invoice opens from its row.
    void purchases()
    {
        auto *f = ac<TFStokAlisFiyat>(QStringLiteral("TFStokAlisFiyat"), krem);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Alış Fiyatları"));
        // The period has to cover both purchases, 1 May 2025 and 10 March 2026; the older one
        // comes first as row 0.
        TarihYaz(f->dedBasTarih, QStringLiteral("01.01.2025"));
        TarihYaz(f->dedBitTarih, QStringLiteral("31.12.2026"));
        TGridModel *m = f->Alislar();
        QCOMPARE(m->rowCount(), 2);
        QVERIFY(m->FieldValue(0, QStringLiteral("FBDatasindan")).toBool());
        QCOMPARE(m->FieldValue(0, QStringLiteral("CariUnvan")).toString(), QStringLiteral("Eski Depo A"));
        QCOMPARE(m->FieldValue(0, QStringLiteral("FaturaNo")).toString(), QStringLiteral("IRS-801"));
        QCOMPARE(m->FieldValue(0, QStringLiteral("KdvAlisFiyat")).toDouble(), 5.5);
        QCOMPARE(m->FieldValue(1, QStringLiteral("CariUnvan")).toString(), QStringLiteral("Merkez Ecza Deposu"));
        // The margin checked below uses this price and the unit cost: 100 paid for 10 + 2 pieces
        // is 8.3333 each, and (8.3333 - 18) / 8.3333 gives -116 %. The average cost counts the 10
        // paid pieces of each purchase: (55 + 83.33) / 20 = 6.92.
        QCOMPARE(m->FieldValue(1, QStringLiteral("KdvSatisFiyat")).toDouble(), 18.0);
        QCOMPARE(m->FieldValue(1, QStringLiteral("OrtVadeTarihi")).toDate(), QDate(2026, 4, 9));
        QCOMPARE(m->FieldValue(1, QStringLiteral("OrtVadeGun")).toInt(), 30);
        QVERIFY(m->FieldValue(0, QStringLiteral("OrtVadeTarihi")).isNull());
        // The program's default margin kind: counted from the cost down.
        QCOMPARE(m->FieldValue(1, QStringLiteral("Oran")).toDouble(), -116.0);
        // (5.50 × 10 + 8.3333 × 10) / 20
        QCOMPARE(f->lblOrtalamaMaliyet->text(), QStringLiteral("6,92 ₺"));

        QColor zemin, yazi;
        // The drawing handler is called directly with a row number and returns its colours through
        // the two arguments, so no pixels need to be compared.
        f->MasterGrid()->OnCustomDrawCell(0, zemin, yazi);
        QCOMPARE(yazi, QColor(Qt::red));
        f->MasterGrid()->OnCustomDrawCell(1, zemin, yazi);
        QCOMPARE(yazi, QColor(Qt::magenta));

        f->MasterGrid()->setFocus();
        QTest::keyClick(f->MasterGrid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f->MasterGrid()->currentIndex().row(), 0);
        // Row 0 comes from the earlier program and has no invoice here to open, so the action is
        // off until the focus moves to row 1.
        QVERIFY(!f->btnHareketinYeriniGoster->isEnabled());
        QTest::keyClick(f->MasterGrid(), Qt::Key_Down);
        QVERIFY(f->btnHareketinYeriniGoster->isEnabled());
        TFSahteFatura::Acilan.clear();
        // Opens the fake invoice, whose zero timer closes it again; by the next line it has noted
        // the id and kind it was given.
        f->btnHareketinYeriniGoster->trigger();
        QCOMPARE(TFSahteFatura::Acilan, (QList<int>{fatura, int(sftAlisFaturasi)}));

        // A period without purchases.
        showActive(f);
        // The start moves past both purchases while the end stays at 31.12.2026, so the period is
        // valid but empty.
        TarihYaz(f->dedBasTarih, QStringLiteral("01.06.2026"));
        QCOMPARE(m->rowCount(), 0);
        // With no pieces to divide by, the average is shown as a plain zero.
        QCOMPARE(f->lblOrtalamaMaliyet->text(), QStringLiteral("0 ₺"));
        QVERIFY(!f->btnHareketinYeriniGoster->isEnabled());
    }

    void discountColumnsToggle()
    {
        auto *f = ac<TFStokAlisFiyat>(QStringLiteral("TFStokAlisFiyat"), krem);
        QVERIFY(f);
        // Looked up by name, so the test survives a change in column order. Iskonto6 and Iskonto15
        // are the two ends of the toggled range, and Iskonto5 is its visible neighbour.
        const int altinci = f->Alislar()->FindColumn(QStringLiteral("Iskonto6"));
        const int besinci = f->Alislar()->FindColumn(QStringLiteral("Iskonto5"));
        const int sonuncu = f->Alislar()->FindColumn(QStringLiteral("Iskonto15"));
        // Hidden on opening even though krem has a purchase with a sixth discount; the data does
        // not unfold the columns.
        QVERIFY(f->MasterGrid()->isColumnHidden(altinci) && f->MasterGrid()->isColumnHidden(sonuncu));
        QVERIFY(!f->MasterGrid()->isColumnHidden(besinci));
        f->btnIskontolar->trigger();
        QVERIFY(!f->MasterGrid()->isColumnHidden(altinci) && !f->MasterGrid()->isColumnHidden(sonuncu));
        QCOMPARE(f->btnIskontolar->text(), QStringLiteral("İskontoları Gizle"));
        // The second trigger must restore both the columns and the caption, which names what the
        // next click will do.
        f->btnIskontolar->trigger();
        QVERIFY(f->MasterGrid()->isColumnHidden(altinci));
        QCOMPARE(f->btnIskontolar->text(), QStringLiteral("İskontoları Göster"));
    }
};

// The .moc include has to follow, because both Q_OBJECT classes are defined in this .cpp and not
// in a header.
QTEST_MAIN(TestFiyatGecmisi)
#include "tst_fiyatgecmisi.moc"
