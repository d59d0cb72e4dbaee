// The purchase return's hand-over to the e-archive portal, headless: the
// saved return's account and one line per VAT rate (the rate's VAT base,
// two decimals with ".") reach the portal window, which takes the record
// over; an unsaved return is refused.

#include "tests/invoice/InvoiceFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "data/AppManager.h"
#include "data/RaporDto.h"
#include "data/YetkiManager.h"
#include "invoice/FaturaService.h"
#include "invoice/forms/FFatura.h"
#include "ui/FRepoForm.h"
#include "ui/FRepoHareket.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace invoicefx;
using namespace kalmora::test;

// The portal window as far as the hand-over needs it: keeps the record.
class TFTestEArsivPortal : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr EArsivPortalDtoPointer MEMBER FKayit)
public:
    using TFRepoForm::TFRepoForm;
    // Static, so the record outlives the window, which closes itself right after it is shown; the
    // test reads it only then. It stays until the next window's showEvent replaces it or the
    // program ends.
    static inline std::unique_ptr<TEArsivPortalDto> Alinan;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The property carries the record's address as a number, so the opener has to set it
        // before the window is shown. From here the unique_ptr owns the record, and a record taken
        // over earlier is freed by the reset.
        Alinan.reset(reinterpret_cast<TEArsivPortalDto *>(FKayit));
        // The zero timer puts the closing off until the event loop runs again, so the show event
        // is finished first. With this as context, the call is dropped if the window is destroyed
        // before that.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }

private:
    quintptr FKayit = 0;
};

class TestFaturaPortal : public QObject {
    Q_OBJECT

    InvoiceDb d;
    QTemporaryDir program;
    QString eskiYol;

    // Opens a purchase return and finds its window by type, as the result of Execute is not used.
    // An aId of 0 opens a new, unsaved return; nullptr means that no window was found or that it
    // did not become active.
    TFFatura *Ac(int aId)
    {
        TFRepoHareket::Execute<TFFatura>(nullptr, aId, false, false,
                                         {QStringLiteral("FisTipi"), int(sftAlisIadeFaturasi)}, fskNormal);
        TFFatura *f = acikPencere<TFFatura>();
        return f && showActive(f) ? f : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        d.Grup(QStringLiteral("PORTAL GRUBU"), 10, 1, 25);
        // The number counter is added only if the database has none under this key, so a counter
        // that is already there keeps its state.
        if (d.Value(QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = $1"),
                    {QStringLiteral("TFatura.sftAlisIadeFaturasi")})
                .toInt()
            == 0)
            d.BelgeNumarasi(QStringLiteral("TFatura.sftAlisIadeFaturasi"), QStringLiteral("F"));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        // The portal's element file beside the program.
        eskiYol = TAppManager::GetInstance().ApplicationPath();
        // The path has to point at the temporary directory before the ini is written, since the
        // old path is put back only in cleanupTestCase and every form opened in between sees this
        // one.
        TAppManager::GetInstance().SetApplicationPath(program.path());
        QFile ini(QDir(program.path()).filePath(QStringLiteral("eBelgePortalParam.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[GENEL]\nSatirKatSayId=10\n");
    }
    void cleanupTestCase()
    {
        TAppManager::GetInstance().SetApplicationPath(eskiYol);
        closeShownWindows();
        d.CloseShared();
    }

    void handsTheSavedReturnToThePortal()
    {
        const THookRegistration portal = PencereKaydet<TFTestEArsivPortal>(QStringLiteral("TFEArsivPortal"));
        TCari *cari = d.Depo(QStringLiteral("PORTAL DEPOSU"));
        cari->SetVergiNosu(QStringLiteral("1234567890"));
        // The tax number is set after Depo has made the account, so it needs a flush of its own to
        // reach the database before the form loads the return.
        d.manager->Flush(cari);
        TFaturaService s(*d.manager);
        s.New(sftAlisIadeFaturasi, false);
        s.Entity()->SetCari(cari);
        s.Entity()->SetNo(QStringLiteral("IAD-1"));
        s.Entity()->SetTarih(at(2026, 3, 5, 10));
        // Two different VAT rates, so the hand-over has to give two lines, one for 10 and one for
        // 20.
        for (const auto &[miktar, kdv] : {std::pair{3.0, 10.0}, std::pair{1.0, 20.0}}) {
            TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, d.UrunEkle(), miktar, 33.33, 25, kdv);
            s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        }
        s.Save();
        const int id = s.Entity()->Id();
        TFFatura *f = Ac(id);
        QVERIFY(f);
        TRecordedInteraction recorded;
        f->btnEArsivPortal->trigger();
        QTRY_VERIFY(TFTestEArsivPortal::Alinan);
        const TEArsivPortalDto &k = *TFTestEArsivPortal::Alinan;
        QCOMPARE(k.FaturaTipi, pftIade);
        QCOMPARE(k.Unvani, QStringLiteral("PORTAL DEPOSU"));
        QCOMPARE(k.VergiNo, QStringLiteral("1234567890"));
        QCOMPARE(k.Tarih, at(2026, 3, 5, 10));
        QStringList satirlar;
        for (const TEArsivPortalSatirDto &l : k.SatirList)
            satirlar << l.MalHizmet + QLatin1Char('|') + l.Miktar + QLatin1Char('|') + l.BirimFiyat + QLatin1Char('|')
                    + l.KdvOrani;
        QStringList beklenen;
        QSqlQuery q = d.connection->Select(QStringLiteral("SELECT KDV_ORANI, round(sum(KDV_MATRAHI)::numeric, 2) FROM "
                                                          "STOK_HAREKET WHERE STOK_FIS_ID = $1 GROUP BY KDV_ORANI ORDER BY 1"),
                                           {id});
        // For rate 10 the first arg gives "Fatura Tutarı %10|1|%2|10". The second arg replaces the
        // lowest marker left, which is %2, so the %10 in the text stays as it is.
        while (q.next())
            beklenen << QStringLiteral("Fatura Tutarı %%1|1|%2|%1").arg(q.value(0).toInt()).arg(q.value(1).toDouble(), 0, 'f', 2);
        // Makes sure that the query found both rates; otherwise two empty lists would compare as
        // equal.
        QCOMPARE(beklenen.size(), 2);
        QCOMPARE(satirlar, beklenen);
        f->close();
        closeShownWindows();
        // Carries out pending deleteLater calls now, while the portal registration and the
        // recorder of this test still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void unsavedReturnIsRefused()
    {
        TFFatura *f = Ac(0);
        QVERIFY(f);
        // Has to exist before the trigger, so that the warning is recorded instead of waiting for
        // a user.
        TRecordedInteraction recorded;
        f->btnEArsivPortal->trigger();
        // Title and text are joined by a bar. Comparing the whole list also proves that no second
        // message came up.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Önce faturayı kaydediniz.")});
        f->close();
    }
};

QTEST_MAIN(TestFaturaPortal)
#include "tst_faturaportal.moc"
