// The issued-invoice selection, headless: persons' or institutions' invoices
// by the opener's kind, and "Sil" (the Delete key) removes an invoice only
// while it is unsent, after its question.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "edoc/forms/FResmiFaturaSec.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>

using namespace edocfx;
using namespace kalmora::test;

class TestResmiFaturaSec : public QObject {
    Q_OBJECT

    EdocDb d;
    int acik = 0, gonderilmis = 0, kurumFaturasi = 0;
    int acikNo = 0;

    int Fatura(TResmiFaturaTipi aTip, int aCariId, const QString &aGonderimNo = {})
    {
        auto o = d.Yeni();
        o.s->New(aTip, aTip == rftipKurum ? rfktipSgk : rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(aCariId));
        o.s->Entity()->SetTarih(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        o.s->Save();
        if (!aGonderimNo.isEmpty())
            o.s->EBelgeGonderildiKaydet(*o.s->Entity(), aGonderimNo, QStringLiteral("u-") + aGonderimNo);
        return o.s->Entity()->Id();
    }

    std::unique_ptr<TFResmiFaturaSec> Ac(int aKurumTipi)
    {
        auto f = TFRepoForm::CreateAndSetupForm<TFResmiFaturaSec>(
            nullptr, {QStringLiteral("SelectionMode"), true, QStringLiteral("InitialKurumTipi"), aKurumTipi});
        return f;
    }
    static int Satir(TFResmiFaturaSec &f, int aId)
    {
        for (int r = 0; r < f.BrowseGridModel()->rowCount(); ++r)
            if (f.BrowseGridModel()->Value(r, 0).toInt() == aId)
                return r;
        return -1;
    }
    static void Odakla(TFResmiFaturaSec &f, int aRow)
    {
        f.BrowseGrid()->setFocus();
        f.BrowseGrid()->setCurrentIndex(f.BrowseGridModel()->index(aRow, 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        acik = Fatura(rftipSahis, d.hastaId);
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
        QCOMPARE(Satir(*f, acik) >= 0, kisiler);
        QCOMPARE(Satir(*f, gonderilmis) >= 0, kisiler);
        QCOMPARE(Satir(*f, kurumFaturasi) >= 0, !kisiler);
        QCOMPARE(f->BrowseGridModel()->Column(1).Caption, QStringLiteral("Unvan"));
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
            QVERIFY(f->btnDelete()->isEnabled());
            QTest::keyClick(f->BrowseGrid(), Qt::Key_Delete);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|GIB'e gönderilen faturalar silinemez")});
            QVERIFY(recorded.Record->Texts(QStringLiteral("question")).isEmpty());
        }
        const QString soru = QStringLiteral("Onay|[%1] Numaralı Fatura Silinecektir! Onaylıyormusunuz?").arg(acikNo);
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
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = ?"), {gonderilmis}), 1);
    }

    // Select hands the focused invoice back.
    void selectReturnsFocused()
    {
        auto f = Ac(1);
        QVERIFY(showActive(f.get()));
        Odakla(*f, Satir(*f, kurumFaturasi));
        f->PressSelect();
        QCOMPARE(f->SelectionResult()->Result(), FormResultCode::Ok);
        QCOMPARE(f->SelectionResult()->SelectedItems(), QList<int>{kurumFaturasi});
    }
};

QTEST_MAIN(TestResmiFaturaSec)
#include "tst_resmifaturasec.moc"
