#pragma once

#include "data/ResmiFaturaDto.h"
#include "stock/StokDtos.h"
#include "stock/StokHareketiDto.h"
#include "ui/WindowRegistry.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class QWidget;
struct TEArsivPortalDto;
struct TRaporVeriSeti;

// Small pieces the stock windows share.
namespace PencereAraclari {

// The window class of every print-out's preview (the report library registers it).
inline QString RaporOnizlemePenceresi() { return QStringLiteral("TFRaporOnizleme"); }
// True while the preview is registered: print buttons are enabled by it.
bool RaporOnizlemeVar();
// Shows the preview modally over the datasets with the parameters
// ("RaporBolumAdi", "RaporTasarimAdi", …); nothing while it is not registered.
void RaporOnizle(QWidget *aOwner, const QList<TRaporVeriSeti> &aVeriSetleri, const TFormParameters &aParametreler);

// The lines a personal invoice takes over (StokId, Aciklama, Miktar,
// KdvOrani, Fiyat of each); with aSecili only the lines of those transient ids.
using TResmiFaturaSatirlari = std::vector<TResmiFaturaHareketDto>;
std::unique_ptr<TResmiFaturaSatirlari> ResmiFaturaSatirlari(const TOwningList<TStokHareketiDto> &aSatirlar,
                                                            const QStringList &aSecili = {});
// The parameter that hands the lines to the invoice window, which takes
// them over ("ResmiFaturaHareketDtoListPointer").
QPair<QString, QVariant> ResmiFaturaSatirParametresi(std::unique_ptr<TResmiFaturaSatirlari> aSatirlar);

// The e-archive portal's element file ("eBelgePortalParam.ini" in the data
// folder) and where it is downloaded from (ProgramAyar.ini
// "EArsivPortalParametreAdresi").
QString EArsivPortalParametreDosyasi();
QString EArsivPortalParametreAdresi();
// Hands a document to the e-archive portal window, which takes the record
// over; without the element file it is downloaded first and the user asked
// to try again.
void EArsivPortalaAktar(QWidget *aOwner, std::unique_ptr<TEArsivPortalDto> aKayit);
// The party's invoices of the day reached its e-archive portal limit: a
// paper invoice may not be issued. Asks (Yes/No, "Onay") whether to issue it
// on the portal instead; true for Yes. The invoice windows and the issued
// invoices' list ask it alike.
bool EArsivPortalLimitiSorusu(const QString &aCariUnvani, double aLimit);

// The main window's product actions offered in the pop-ups of product lists.
const QStringList &UrunEylemleri();

} // namespace PencereAraclari
