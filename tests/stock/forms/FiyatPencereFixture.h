#pragma once

// The price-tool windows on a real database: the program's connection (the
// windows' own) and the stock fixture's helpers on a second one; an
// interaction that records what the windows say and runs long work the way
// the window stack does, in a worker thread while the GUI thread's event loop
// turns, with a hook that acts on the window while the work is under way.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

namespace fiyatfx {

class TIsKaydedenEtkilesim : public kalmora::test::TRecordingInteraction {
public:
    explicit TIsKaydedenEtkilesim(std::shared_ptr<kalmora::test::TInteractionRecord> aRecord)
        : kalmora::test::TRecordingInteraction(aRecord), FRecord(std::move(aRecord))
    {
    }

    // Runs once on the GUI thread while the next long work is under way
    // (the work waits until it returned).
    std::function<void()> IsSurerken;
    std::atomic<QThread *> IsParcacigi = nullptr;
    int IsSayisi = 0;

    void RunJob(const QString &aCaption, const QString &aInfo, int, bool,
                const std::function<void(IProgress &)> &aWork) override
    {
        ++IsSayisi;
        FRecord->Entries.append({QStringLiteral("job"), aCaption, aInfo});
        const std::function<void()> hook = std::exchange(IsSurerken, {});
        std::atomic<bool> hookDone = !hook;
        std::exception_ptr failure;
        kalmora::test::TRecordingProgress progress(FRecord);
        std::unique_ptr<QThread> worker(QThread::create([&] {
            IsParcacigi = QThread::currentThread();
            while (!hookDone)
                QThread::msleep(2);
            try {
                aWork(progress);
            } catch (...) {
                failure = std::current_exception();
            }
        }));
        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        if (hook)
            QTimer::singleShot(0, &loop, [&] {
                hook();
                hookDone = true;
            });
        worker->start();
        loop.exec();
        worker->wait();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    std::shared_ptr<kalmora::test::TInteractionRecord> FRecord;
};

// Installed for the life of the object.
struct TEtkilesim {
    std::shared_ptr<kalmora::test::TInteractionRecord> Kayit = std::make_shared<kalmora::test::TInteractionRecord>();
    TIsKaydedenEtkilesim *Etkilesim = new TIsKaydedenEtkilesim(Kayit);
    Tools::TInteractionScope Kapsam{std::unique_ptr<IInteraction>(Etkilesim)};

    QStringList Bildirimler() const { return Kayit->Texts(QStringLiteral("notification")); }
    QStringList Mesajlar() const { return Kayit->Texts(QStringLiteral("message")); }
    QStringList Sorular() const { return Kayit->Texts(QStringLiteral("question")); }
};

// The program's database with the stock objects, the pharmacy's VAT rates
// 8, 10, 18 and 20 in the parameters the windows read.
struct TFiyatVeritabani {
    fixture::SharedDatabase Paylasilan;
    stockfx::StockDb D;
    int Grup = 0;

    void Ac()
    {
        Paylasilan.Open();
        D.OpenOn(kalmora::test::connect(Paylasilan.name, QStringLiteral("stockfx")));
        Grup = D.Grup(QStringLiteral("İLAÇ"), 10, 1);
        TEczaneParametreleriService(*D.manager).UpdateParametre([](TEczaneParametreleri &p) {
            p.Kdv1 = 8;
            p.Kdv2 = 10;
            p.Kdv3 = 18;
            p.Kdv4 = 20;
            p.Kdv5 = p.Kdv6 = p.Kdv7 = -1;
        });
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    }
    void Kapat()
    {
        D.Close();
        Paylasilan.Close();
    }
    double Fiyat(int aStok)
    {
        return D.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                      "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {aStok})
            .toDouble();
    }
    int FiyatSayisi(int aStok)
    {
        return D.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {aStok}).toInt();
    }
    double Kdv(int aStok) { return D.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {aStok}).toDouble(); }
};

} // namespace fiyatfx
