/*
 * Asks the installed query about a tax number and writes a positive answer onto the card. Kontrol
 * is the path used around a save: it leaves early without an integrator or a query, then calls
 * Sorgula and turns failures into messages. Sorgula raises instead, for callers that want the
 * error themselves.
 */
#include "prescription/EFaturaMukellefi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/CariBase.h"
#include "data/ProgramParametreleri.h"

namespace EFaturaMukellefi {

namespace {

const TSorgu &sorgu()
{
    return *EFaturaMukellefi::Sorgu;
}

} // namespace

bool SorguVar()
{
    return bool(sorgu());
}

TEFaturaMukellefi Sorgula(TEFaturaKullanimTipi aEntegrator, const QString &aVergiNo)
{
    if (!sorgu())
        throw Exception(QStringLiteral("e-Fatura kullanıcı sorgulaması bu sürümde yapılamıyor."));
    return sorgu()(aEntegrator, aVergiNo);
}

TEFaturaKullanimTipi Entegrator()
{
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    // Unloaded parameters read as efktKullanilmayacak, the value on which Kontrol returns at once.
    return p ? p->EFaturaKullanimTipi : efktKullanilmayacak;
}

void Kontrol(TEFaturaKullanimTipi aEntegrator, TCariBase &aKart, const QString &aVergiNo)
{
    const TEFaturaKullanimTipi entegrator = aEntegrator;
    if (entegrator == efktKullanilmayacak || !sorgu())
        return;
    const QString baslik = entegrator == efktEFinans ? QStringLiteral("e-Finans Uyarı") : QStringLiteral("Uyarı");
    // A number of nothing but spaces counts as empty, and the integrator is not asked about it.
    if (aVergiNo.trimmed().isEmpty()) {
        Tools::MessageDialog(baslik, QStringLiteral("Vergi Kimlik Numarası Boş Olamaz"));
        return;
    }
    try {
        const TEFaturaMukellefi cevap = Sorgula(entegrator, aVergiNo.trimmed());
        if (!cevap.Basarili) {
            Tools::MessageDialog(baslik, cevap.Aciklama);
            return;
        }
        if (cevap.Mevcut) {
            aKart.SetEFaturaKullanicisi(true);
            aKart.SetEFaturaTarih(cevap.KayitZamani);
            aKart.SetEFaturaAlias(cevap.Alias);
        }
    } catch (const Exception &e) {
        // The card is saved all the same; the user sees why it was not checked.
        Tools::MessageDialog(baslik, e.Message());
    }
}

} // namespace EFaturaMukellefi
