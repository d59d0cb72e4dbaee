// The issued-invoice selection, headless: persons' or institutions' invoices
// by the opener's kind, and "Sil" (the Delete key) removes an invoice only
// while it is unsent, after its question.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "edoc/forms/FResmiFaturaSec.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using namespace edocfx;
using namespace kalmora::test;

// The preview as far as the print needs it: keeps what it was handed.
class TFTestOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FSetler)
public:
    using TFRepoForm::TFRepoForm;
    // Static, because the preview closes itself after each print: showEvent copies the members
    // here, and the test reads them once the window is gone.
    static inline QString Bolum, Tasarim;
    static inline QList<TRaporVeriSeti> Setler;
    static inline int Acilis = 0;
    // Finds the column's position in Alanlar and reads the first row at that same position. An
    // unknown set or column, or a set without rows, gives an invalid QVariant, which turns into
    // 0.0 or an empty date in a comparison.
    static QVariant Deger(const QString &aSet, const QString &aAlan)
    {
        for (const TRaporVeriSeti &s : std::as_const(Setler))
            if (s.Adi == aSet)
                for (int i = 0; i < s.Alanlar.size(); ++i)
                    if (s.Alanlar.at(i).Adi == aAlan && !s.Satirlar.isEmpty())
                        return s.Satirlar.first().value(i);
        return {};
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        ++Acilis;
        Bolum = FBolum;
        Tasarim = FTasarim;
        // The property carries only the address of the opener's list, so the sets are copied while
        // the print is still under way; later reads go to the copy.
        Setler = *reinterpret_cast<const QList<TRaporVeriSeti> *>(FSetler);
        // The zero timer lets the show event finish first; the window closes on the next turn of
        // the event loop.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }

private:
    QString FBolum, FTasarim;
    // Must hold the address of a live list before the window is shown, since showEvent
    // dereferences it.
    quintptr FSetler = 0;
};

class TestResmiFaturaSec : public QObject {
    Q_OBJECT

    EdocDb d;
    // Filled once in initTestCase and shared by the slots. Qt Test runs slots in declaration
    // order, and deletesOnlyUnsent removes acik for good, so a test that needs that invoice has to
    // stand above it.
    int acik = 0, gonderilmis = 0, kurumFaturasi = 0;
    int acikNo = 0;

    // Saves one invoice through a service of its own and returns its ID. With aGonderimNo it is
    // also marked as sent, under that number and the UUID "u-" plus the number; without it the
    // invoice stays unsent.
    int Fatura(TResmiFaturaTipi aTip, int aCariId, const QString &aGonderimNo = {}, const QString &aSatirlar = {})
    {
        auto o = d.Yeni();
        o.s->New(aTip, aTip == rftipKurum ? rfktipSgk : rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(aCariId));
        o.s->Entity()->SetTarih(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        // Each part between semicolons becomes one line: "1x10@20;3x5@10" gives two, the first
        // with quantity 1. An empty text saves the invoice without lines.
        if (!aSatirlar.isEmpty())
            for (TResmiFaturaHareketDto h : satirlar(aSatirlar))
                o.s->AddUpdateFaturaHareketi(h);
        o.s->Save();
        // Comes after Save, so the sent mark goes onto an invoice that is already stored.
        if (!aGonderimNo.isEmpty())
            o.s->EBelgeGonderildiKaydet(*o.s->Entity(), aGonderimNo, QStringLiteral("u-") + aGonderimNo);
        return o.s->Entity()->Id();
    }

    // aKurumTipi 0 lists persons' invoices and 1 institutions'. The form comes back not yet shown;
    // callers pass it to showActive before sending keys.
    std::unique_ptr<TFResmiFaturaSec> Ac(int aKurumTipi)
    {
        auto f = TFRepoForm::CreateAndSetupForm<TFResmiFaturaSec>(
            nullptr, {QStringLiteral("SelectionMode"), true, QStringLiteral("InitialKurumTipi"), aKurumTipi});
        return f;
    }
    // Looks the invoice up by the ID in column 0. -1 means it is not listed, so the tests use ">=
    // 0" for presence.
    static int Satir(TFResmiFaturaSec &f, int aId)
    {
        for (int r = 0; r < f.BrowseGridModel()->rowCount(); ++r)
            if (f.BrowseGridModel()->Value(r, 0).toInt() == aId)
                return r;
        return -1;
    }
    static void Odakla(TFResmiFaturaSec &f, int aRow)
    {
        // Both are needed: the focus brings the key press to the grid, the current index says
        // which invoice it concerns.
        f.BrowseGrid()->setFocus();
        f.BrowseGrid()->setCurrentIndex(f.BrowseGridModel()->index(aRow, 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        acik = Fatura(rftipSahis, d.hastaId);
        // The number is read back from the table because the delete question quotes it.
        acikNo = d.Value(QStringLiteral("SELECT NO FROM RESMI_FATURA WHERE ID = ?"), {acik}).toInt();
        gonderilmis = Fatura(rftipSahis, d.hastaId, QStringLiteral("ESF2026000000007"));
        kurumFaturasi = Fatura(rftipKurum, d.kurumId);
    }
    void cleanupTestCase() { d.CloseShared(); }

    void listedByKind_data()
    {
        QTest::addColumn<int>("kurumTipi");
        QTest::addColumn<bool>("kisiler");
        QTest::newRow("persons") << 0 << true;
        QTest::newRow("institutions") << 1 << false;
    }
    void listedByKind()
    {
        QFETCH(int, kurumTipi);
        QFETCH(bool, kisiler);
        auto f = Ac(kurumTipi);
        QVERIFY(showActive(f.get()));
        QCOMPARE(f->windowTitle(), QStringLiteral("Resmi Fatura Seçim"));
        // With kind 0 both person invoices are found and the institution's gives -1; with kind 1
        // it is the other way round.
        QCOMPARE(Satir(*f, acik) >= 0, kisiler);
        QCOMPARE(Satir(*f, gonderilmis) >= 0, kisiler);
        QCOMPARE(Satir(*f, kurumFaturasi) >= 0, !kisiler);
        QCOMPARE(f->BrowseGridModel()->Column(1).Caption, QStringLiteral("Unvan"));
    }

    // F7 prints the focused invoice (not the first row) in the person's
    // design, twice in a row the same; the invoice stays the service's.
    void printsFocusedWithF7()
    {
        // From here a request for TFRaporOnizleme opens the recording window instead.
        const THookRegistration onizleme = PencereKaydet<TFTestOnizleme>(QStringLiteral("TFRaporOnizleme"));
        // The two differ in line count and in first quantity (one line of 2 against two lines,
        // first of 1), so a print of the wrong invoice shows up in the data.
        const int bir = Fatura(rftipSahis, d.hastaId, {}, QStringLiteral("2x59@10"));
        const int iki = Fatura(rftipSahis, d.hastaId, QStringLiteral("ESF2026000000008"), QStringLiteral("1x10@20;3x5@10"));
        auto f = Ac(0);
        QVERIFY(showActive(f.get()));
        QCOMPARE(f->btnFaturaBasimi()->text(), QStringLiteral("Fatura Basımı"));
        QVERIFY(f->popOzel()->actions().contains(f->btnFaturaBasimi()));
        for (const auto &[id, satir] : {std::pair{iki, 2}, std::pair{bir, 1}, std::pair{bir, 1}}) {
            // Acilis keeps counting across the rounds, so each round waits for one more opening
            // than it started with.
            const int once = TFTestOnizleme::Acilis;
            // Offscreen nothing gives the window back its activation after the preview.
            QVERIFY(showActive(f.get()));
            Odakla(*f, Satir(*f, id));
            QTest::keyClick(f->BrowseGrid(), Qt::Key_F7);
            QTRY_COMPARE_WITH_TIMEOUT(TFTestOnizleme::Acilis, once + 1, 5000);
            QCOMPARE(TFTestOnizleme::Bolum, QStringLiteral("TFResmiFatura"));
            QCOMPARE(TFTestOnizleme::Tasarim, QStringLiteral("SahisFaturasi"));
            // The service must still hold the printed invoice after the preview has closed.
            QVERIFY(f->Service().Entity());
            QCOMPARE(f->Service().Entity()->Id(), id);
            QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Resmi Fatura"), QStringLiteral("Tarihi")).toDateTime().date(),
                     QDate(2026, 3, 20));
            QCOMPARE(TFTestOnizleme::Setler.first().Satirlar.size(), satir);
            QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Resmi Fatura"), QStringLiteral("HarMiktar")).toDouble(),
                     id == iki ? 1.0 : 2.0);
        }
        // Its two datasets, in order.
        QCOMPARE(TFTestOnizleme::Setler.size(), 2);
        QCOMPARE(TFTestOnizleme::Setler.at(1).Adi, QStringLiteral("Fatura Tutar"));
    }

    // A sent invoice: the message, nothing deleted. The unsent one: No
    // keeps it, Yes deletes it and the list drops its row.
    void deletesOnlyUnsent()
    {
        auto f = Ac(0);
        QVERIFY(showActive(f.get()));
        {
            TRecordedInteraction recorded;
            Odakla(*f, Satir(*f, gonderilmis));
            // The button stays enabled on a sent invoice; the refusal comes from the message and
            // not from a disabled action.
            QVERIFY(f->btnDelete()->isEnabled());
            QTest::keyClick(f->BrowseGrid(), Qt::Key_Delete);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|GIB'e gönderilen faturalar silinemez")});
            QVERIFY(recorded.Record->Texts(QStringLiteral("question")).isEmpty());
        }
        const QString soru = QStringLiteral("Onay|[%1] Numaralı Fatura Silinecektir! Onaylıyormusunuz?").arg(acikNo);
        // No goes first, as Yes removes the row both rounds focus. Each round records anew, so
        // exactly one question is expected each time.
        for (const int cevap : {int(mrNo), int(mrYes)}) {
            TRecordedInteraction recorded;
            recorded.Record->Answers = {cevap};
            Odakla(*f, Satir(*f, acik));
            QTest::keyClick(f->BrowseGrid(), Qt::Key_Delete);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), QStringList{soru});
            QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = ?"), {acik}),
                     cevap == mrYes ? 0 : 1);
        }
        QCOMPARE(Satir(*f, acik), -1);
        // The sent invoice from the first step is still in the table.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = ?"), {gonderilmis}), 1);
    }

    // Select hands the focused invoice back.
    void selectReturnsFocused()
    {
        auto f = Ac(1);
        QVERIFY(showActive(f.get()));
        Odakla(*f, Satir(*f, kurumFaturasi));
        f->PressSelect();
        // The result is read from the form after PressSelect, and carries the ID of the focused
        // row alone.
        QCOMPARE(f->SelectionResult()->Result(), FormResultCode::Ok);
        QCOMPARE(f->SelectionResult()->SelectedItems(), QList<int>{kurumFaturasi});
    }
};

QTEST_MAIN(TestResmiFaturaSec)
#include "tst_resmifaturasec.moc"
