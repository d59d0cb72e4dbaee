// "Özel Sigorta Aktarımı" against a PAI stand-in on 127.0.0.1 and a real
// database, driven by keys: the claims saved, the same claims again named
// as existing, a range of eleven days refused before anything is sent.

#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "sgk/forms/FOzelSigortaAktarimi.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kalmora::test;

namespace {
// One string serves three places: the namespace of the canned answer, the prefix of the SOAP
// action and the setting the window reads. They have to stay equal, or the request would not meet
// the answer registered for it.
const QString kNs = QStringLiteral("http://pai.example.com.tr/PaiIts");
const QString kYol = QStringLiteral("/PaiIts/PaiIts.asmx");

// Builds one claim in which only _ActionID varies, so talep(501) and talep(502) are two claims of
// the same patient, day and drug, told apart by that number alone.
QByteArray talep(int aNo)
{
    return "<clsReturnGetRecipe><_SiteID>PAI09</_SiteID><_ActionID>" + QByteArray::number(aNo)
           + "</_ActionID><_PatientName>Ece Demir</_PatientName><_TCID>12345678901</_TCID>"
             "<_PrescriptionDate>03.02.2025</_PrescriptionDate><_DrugGivenDate>03.02.2025</_DrugGivenDate>"
             "<_CurrentStep>1200</_CurrentStep><returnDrugs><clsReturnGetDrug><_ACCOUNTTRANSACTIONID>9</_ACCOUNTTRANSACTIONID>"
             "<_Material>OS PENCERE ILACI</_Material><_Barcode>8699000066601</_Barcode><_CurrentCost>15.00</_CurrentCost>"
             "<_Amount>1</_Amount><_DataMatrix>ignore</_DataMatrix></clsReturnGetDrug></returnDrugs></clsReturnGetRecipe>";
}
} // namespace

// A single scenario on shared state: initTestCase saves the institution and starts the server, and
// aktarim then walks through refusal, import and repeat in that order, each step counting on what
// the one before left behind.
class TestOzelSigortaAktarimi : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;
    std::unique_ptr<ServerThread> sunucu;
    int kurum = 0;

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        for (const char *anahtar : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            d.BelgeNumarasi(QString::fromLatin1(anahtar), QStringLiteral("OP"));
        auto k = std::make_unique<TKurum>(QStringLiteral("OSP"), QStringLiteral("ÖZEL SİGORTA PENCERE"));
        // The same code as _SiteID in talep, and the one the "mevcut" lines name later.
        k->SetSaymanlik(QStringLiteral("PAI09"));
        kurum = d.manager->Save(std::move(k)).Id();
        TEczaneParametreleriService service;
        auto p = service.LoadParametre();
        p->AktarUrunGrubuID = d.grup;
        p->EOSID = QStringLiteral("E9");
        p->EOSUser = QStringLiteral("eos");
        p->EOSPassword = QStringLiteral("eosp");
        p->OSUserName = QStringLiteral("ECZ");
        p->OSPassword = QStringLiteral("pw");
        service.SaveParametre(*p);
        // Comes after SaveParametre, so that the application-wide manager takes up the values just
        // written.
        TAppManager::GetInstance().EczaneParametreleriniYukle();

        sunucu = std::make_unique<ServerThread>();
        CannedServer::Answer a;
        a.contentType = "text/xml; charset=utf-8";
        // Both claims travel in one answer, under result code 0.
        a.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<GetRecipesByDateResponse xmlns=\"" + kNs.toUtf8() + "\"><GetRecipesByDateResult><_ResultCode>0</_ResultCode>"
                 "<returnReceipes>" + talep(501) + talep(502) + "</returnReceipes></GetRecipesByDateResult></GetRecipesByDateResponse>"
                 "</soap:Body></soap:Envelope>";
        sunucu->server().setSoapAnswer(kYol, kNs + QStringLiteral("/GetRecipesByDate"), a);
        // The setting holds the server's base address without kYol; the window's requests are
        // still counted under that path.
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaPaiAdresi"), sunucu->server().url(QString()));
        Tools::WriteProgramAyarIni(QStringLiteral("OzelSigortaPaiAdAlani"), kNs);
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        sunucu.reset();
        d.CloseShared();
    }

    void aktarim()
    {
        auto *f = new TFOzelSigortaAktarimi;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // The form deletes itself on close, so the guarded pointer turns null if it closes while
        // being shown, and the test stops there instead of using a dead object.
        QPointer<TFOzelSigortaAktarimi> g(f);
        f->show();
        QVERIFY(g);
        showActive(f);
        QVERIFY(g);
        QCOMPARE(f->windowTitle(), QStringLiteral("Özel Sigorta Aktarımı"));
        QCOMPARE(f->dedBaslangic()->Date(), QDate::currentDate());
        QCOMPARE(f->dedBitis()->Date(), QDate::currentDate());
        f->sbeKurum()->SelectItemId(kurum);
        f->sbeKurum()->ShowItemId(kurum);

        // Eleven days: refused, nothing asked of the service.
        f->dedBaslangic()->SetDate(QDate(2025, 2, 1));
        // Both ends count: 1 to 11 February is a difference of ten days but a range of eleven.
        f->dedBitis()->SetDate(QDate(2025, 2, 11));
        {
            TRecordedInteraction kayit;
            f->btnAktar()->setFocus();
            QTest::keyClick(f->btnAktar(), Qt::Key_Space);
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|En Fazla 10 Günlük Tarih Aralığı girebilirsiniz!")});
        }
        QCOMPARE(sunucu->server().requestCount(kYol), 0);

        // The start stays at 1 February, so this is exactly ten days, the longest range accepted.
        f->dedBitis()->SetDate(QDate(2025, 2, 10));
        {
            // A fresh recorder for each press keeps the earlier warning out of the comparison.
            TRecordedInteraction kayit;
            QTest::keyClick(f->btnAktar(), Qt::Key_Space);
            QTRY_COMPARE_WITH_TIMEOUT(kayit.Record->Texts(QStringLiteral("message")),
                                      QStringList{QStringLiteral("Bilgi|Aktarım Tamamlandı")}, 15000);
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE KURUM_CARI_ID = $1"), {kurum}).toInt(), 2);
        // This is the first request the server ever got, as the refused press sent none. value(0)
        // gives an empty array when there is none, so the check fails without an index error.
        QVERIFY(sunucu->server().rawRequests().value(0).contains("<startDate>01.02.2025</startDate>"));

        // The same claims again: each named, none saved twice.
        {
            TRecordedInteraction kayit;
            QTest::keyClick(f->btnAktar(), Qt::Key_Space);
            // Existing claims do not turn the run into an error: the completion text comes first,
            // then one line for each claim in the order of the answer.
            QTRY_COMPARE_WITH_TIMEOUT(kayit.Record->Texts(QStringLiteral("message")),
                                      QStringList{QStringLiteral("Bilgi|Aktarım Tamamlandı\n\n501 işlem numarası PAI09 kurumunda "
                                                                 "mevcut!\n502 işlem numarası PAI09 kurumunda mevcut!")},
                                      15000);
        }
        // Still two rows: the repeat added none.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE KURUM_CARI_ID = $1"), {kurum}).toInt(), 2);
    }
};

QTEST_MAIN(TestOzelSigortaAktarimi)
#include "tst_ozelsigortaaktarimi.moc"
