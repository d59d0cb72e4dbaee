#pragma once

// The bulk drug-tracking notification: the serial movements never notified,
// listed by kind and dates in one query, sent one request per document and
// direction in nine fixed sections, and marked notified only where ITS
// answered the pack itself with success.

#include "common/ApplicationConsts.h"
#include "stock/StokDtos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class IInteraction;
class IItsIslemleriService;
class QSqlQuery;
namespace kalmora::orm {
class ObjectManager;
}

namespace ItsTopluBildirim {

// One section of a run: the documents of a type and direction, the ITS
// operation that notifies them, the wait text and the report heading.
struct TBolum {
    TStokFisTipi FisTipi;
    TStokHareketTipi Yon;
    QString Etiket;  // empty: the previous section's text stays
    QString Baslik;
};
const std::vector<TBolum> &Bolumler();

// The packs not yet notified of the kind (TStokSeriSonDurumTipiITS) on the
// days from aBas to aBit (an invalid aBas: every day), ordered by document
// type, direction and document; each with its document's description,
// counterparty GLN and operation number. aOzelRecete keeps only the packs of
// private prescriptions.
std::vector<TStokSeriBilgileriDto> Liste(kalmora::orm::ObjectManager &aManager, int aTur, const QDate &aBas,
                                         const QDate &aBit, bool aOzelRecete);

// The counterparty GLN and operation number that a document's notification
// sends: the institution's GLN and the prescription's number for a
// prescription (thirteen zeros and none without an institution), the
// account's GLN for purchases, their returns, swaps and quick entries,
// thirteen zeros for retail sales and sale returns; untouched otherwise.
void BelgeGlnVeIslemNo(TStokFisTipi aFisTipi, bool aRecete, const QVariant &aKurumGln, const QString &aReceteIslemNo,
                       const QString &aCariGln, QString &aGlnNo, QString &aIslemNo);

// The pack of a list query's row whose first columns are the movement's id,
// its document and stock line, the stock, barcode, product name, serial,
// batch and expiry, and whose columns from aHareketSutunu on are the
// movement's document kind and direction.
TStokSeriBilgileriDto SeriHareketi(const QSqlQuery &aSorgu, int aHareketSutunu);

// Sends the packs: one request per document and direction, section by
// section (aBolumBasladi hears each section's wait text before its first
// request; a progress window per section, whose stop ends the run); packs
// of no section, or of a section aBolumSecimi refuses, are neither sent nor
// reported. Every pack ITS answered with
// success is marked notified with the request's GLN; every other pack gets
// a report line under its section's heading. Nothing is sent when the ITS
// settings are missing. Returns the report lines.
QStringList Bildir(kalmora::orm::ObjectManager &aManager, IItsIslemleriService &aIts,
                   const std::vector<TStokSeriBilgileriDto> &aPaketler,
                   const std::function<void(const QString &aEtiket)> &aBolumBasladi = {},
                   const std::function<bool(const TBolum &)> &aBolumSecimi = {});

} // namespace ItsTopluBildirim
