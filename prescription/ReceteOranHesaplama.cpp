/*
 * Runs the recomputation through whatever factory the hook holds. Hesapla turns the choice into a
 * start date, fetches the matching prescriptions and passes them one by one to the created object.
 */
#include "prescription/ReceteOranHesaplama.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"

namespace ReceteOranHesaplama {

namespace {

const TFactory &factory()
{
    return *ReceteOranHesaplama::Factory;
}

} // namespace

bool Var()
{
    return bool(factory());
}

QDateTime BaslangicTarihi(TSecim aSecim, const QDate &aBugun)
{
    if (aSecim != sBuAyVeOncekiAy)
        return {};
    // Only year and month are used: for 15 March 2024 the result is 1 February 2024, 00:00.
    const QDate oncekiAy = aBugun.addMonths(-1);
    return QDateTime(QDate(oncekiAy.year(), oncekiAy.month(), 1), QTime(0, 0));
}

int Hesapla(int aKurumId, TSecim aSecim)
{
    // Tested before the factory, so this choice returns 0 even with nothing installed.
    if (aSecim == sGuncelleme)
        return 0;
    if (!factory())
        throw Exception(QStringLiteral("Reçetelerin yeniden hesaplanması bu sürümde yapılamıyor."));
    std::unique_ptr<IReceteOranHesaplama> hesaplama = factory()();
    const QList<IReceteOranHesaplama::TRecete> receteler =
        hesaplama->FaturasizReceteler(aKurumId, BaslangicTarihi(aSecim, QDate::currentDate()));
    if (receteler.isEmpty())
        return 0;
    std::unique_ptr<IProgress> progress =
        Tools::Interaction().BeginProgress(QStringLiteral("Reçete Oran Hesaplama"), QString(), receteler.size(), true);
    int sayi = 0;
    for (const IReceteOranHesaplama::TRecete &recete : receteler) {
        // Checked before each prescription, so the returned count holds only completed ones.
        if (progress && progress->Aborted())
            break;
        if (progress)
            progress->Update(sayi, QStringLiteral("Recete IslemNo -> ") + recete.IslemNo);
        hesaplama->TekrarHesapla(recete.Id);
        ++sayi;
    }
    return sayi;
}

} // namespace ReceteOranHesaplama
