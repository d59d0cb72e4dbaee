#pragma once

// The Medula screen's test: the fixture site on 127.0.0.1, the database, the
// pipe messages and the helpers that drive the screen. The cases are in
// three files so that none takes long to compile: tst_sgkaktarim.cpp (the
// login, the prescription's save and deletion, the lists, odd pages),
// sgkaktarim_yanpanel.cpp (the side panel and the windows it opens) and
// sgkaktarim_pencereler.cpp (the data-matrix memory, the usage label, the
// side buttons' windows).

#include "tests/common/web/SertifikaKabulu.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/sgk/web/MedulaSitesi.h"
#include "tests/ui/UiTestSupport.h"

#include "common/Hook.h"
#include "common/web/PageDriver.h"
#include "sgk/web/FSGKAktarim.h"
#include "sgk/web/SayfaKoprusu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kalmora::test;
using namespace medulafx;

// Runs aBetik in the screen's page and waits for its answer.
QString betik(TFSGKAktarim *f, const QString &aBetik);

class TestSgkAktarim : public QObject {
    Q_OBJECT
    edocfx::EdocDb d;
    std::unique_ptr<ServerThread> https;
    std::unique_ptr<ServerThread> http;
    THookRegistrations kancalar;
    QList<QPair<int, int>> mesajlar; // pipe messages: kind, Param1
    TEczaneParametreleri *ep = nullptr; // the run's parameters, as set up here
    // The pipe's socket of this run only: other runs of this user never reach it.
    QTemporaryDir calisma;

    TFSGKAktarim *Ac()
    {
        auto *f = new TFSGKAktarim;
        f->setAttribute(Qt::WA_DeleteOnClose);
        sertifikayiKabulEt(f->Web());
        f->show();
        showActive(f);
        return f;
    }
    // Loads aUrl and waits until the screen has handled the page.
    static bool Yukle(TFSGKAktarim *f, const QString &aUrl)
    {
        const int once = f->IslenenSayfa();
        QSignalSpy hata(f->Surucu(), &TPageDriver::Failed);
        f->Web()->load(QUrl(aUrl));
        return Bekle(f, once, hata);
    }
    static bool Bekle(TFSGKAktarim *f, int aOnce)
    {
        QSignalSpy hata(f->Surucu(), &TPageDriver::Failed);
        return Bekle(f, aOnce, hata);
    }
    // The wait ends with the screen's own state: the page handled and its
    // chain done, or the chain failed at the screen's own bounds (the load
    // watchdog, the driver's steps). The clock here only ends a screen that
    // does neither, so a loaded machine that takes long to render never
    // fails a page the screen still handles.
    static bool Bekle(TFSGKAktarim *f, int aOnce, const QSignalSpy &aHata)
    {
        const auto islendi = [&] { return f->IslenenSayfa() > aOnce && !f->Surucu()->IsRunning(); };
        QTest::qWaitFor([&] { return islendi() || (!aHata.isEmpty() && !f->Surucu()->IsRunning()); }, 180000);
        return islendi();
    }
    // A real mouse click on the page element aId, once the bridge has passed it on.
    static bool Tikla(TFSGKAktarim *f, const QString &aId)
    {
        const QString konum = betik(f, QStringLiteral("(function(){var e=document.getElementById('%1'); if(!e) return '';"
                                                      "e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
                                                      "return JSON.stringify([r.left+r.width/2, r.top+r.height/2]);})()")
                                           .arg(aId));
        const QJsonArray a = QJsonDocument::fromJson(konum.toUtf8()).array();
        if (a.size() != 2) {
            qWarning("no element %s on %s", qPrintable(aId), qPrintable(f->Web()->url().toString()));
            return false;
        }
        QWidget *hedef = f->Web()->focusProxy() ? f->Web()->focusProxy() : f->Web();
        QSignalSpy tik(f->Kopru(), &TSayfaKoprusu::Tiklandi);
        QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(int(a[0].toDouble()), int(a[1].toDouble())));
        return QTest::qWaitFor([&] {
            for (const QList<QVariant> &t : tik)
                if (t.value(0).toString() == aId)
                    return true;
            return false;
        }, 10000);
    }
    static QStringList Bildirimler(const TRecordedInteraction &e, const QString &aBaslik)
    {
        QStringList r;
        for (const QString &b : e.Record->Texts(QStringLiteral("notification")))
            if (b.startsWith(aBaslik + u'|'))
                r << b;
        return r;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void girisYalnizcaAyarliHttpsSayfasina();
    void tarayiciSonrakiEkranaKalir();
    void onaylananReceteBirKezKaydedilir();
    void pipeSunucusuYokkenKayit();
    void aktarilamadiNedeniyle();
    void silinenRecete();
    void f6Zinciri();
    void kimlikAlanindaHastaSecici();
    void receteListesiRenkleri();
    void raporDozRenkleri();
    void devamRecetesi_data();
    void devamRecetesi();
    void yanPanel();
    void ilacBitimListesi();
    void tahsilatVeBorcIlac();
    void renkliReceteItsBilgisiYok();
    void renkliReceteIkinciTarayici();
    void utsZorunluIlaclar();
    void karekodSayfasi();
    void oneriVeLabaSaba();
    void ilacRaporu_data();
    void ilacRaporu();
    void receteKontrolProgrami();
    void satisBildirimiKarekodHafizasi();
    void tarifEtiketi();
    void medulaKopyasininTekPenceresi();
    void yanDugmePencereleri();
    void devamDugmesindenKullanilanIlaclara_data();
    void devamDugmesindenKullanilanIlaclara();
    void karekodPencereleri();
    void bitmeyenSayfa();
    void betikliHastaAdi();
    void yuzIlacliRecete();
    void esdegerSayfasiSatirSiniri_data();
    void esdegerSayfasiSatirSiniri();
};
