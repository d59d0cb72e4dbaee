#pragma once

#include "common/ApplicationConsts.h"

#include <QString>

// Decisions that depend on the kind of a document: direction of its
// movements, price kind of its lines, the account movement it posts, how it
// is described; and a few fixed identifiers of the domain.
namespace Tools {

// Raises for kinds without a direction (sftHepsi, sftStokGiris, sftDevir).
TStokHareketTipi StokFisTipiToStokHareketTipi(TStokFisTipi aFisTipi);
// sfytHepsi for kinds without a price kind.
TStokFiyatTipi StokFisTipiToStokFiyatTipi(TStokFisTipi aFisTipi);
// ckbHepsi for kinds that post no account movement.
TCKBTipi StokFisTipiToCKBTipi(TStokFisTipi aFisTipi);
// State of a serial after a movement of this kind and direction. Raises for
// shrtHepsi where the kind needs a direction; smdtHepsi where nothing applies.
TSeriMiadDurumTipi StokFisTipiToSeriMiadDurumTipi(TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi);

TCKBTipi ResmiFaturaFisTipiToCKBTipi(TResmiFaturaTipi aFisTipi);
TCKBHareketTipi CKBFisTipiToCKBHareketTipi(TCKBTipi aFisTipi);
TSeriMiadDurumTipi RaporSeriSonDurumTipiToSeriMiadDurumTipi(TStokRaporSeriSonDurumTipi aDurum);
TStokFisTipi RaporSeriSonDurumTipiToStokFisTipi(TStokRaporSeriSonDurumTipi aDurum);
TStokFisTipi EldekiSonDurumTipiToStokFisTipi(TStokEldekiSonDurumTipi aDurum);

// The number label of the kind ("Fat.No: " …) followed by aAciklama.
QString FisIslemIzah(TStokFisTipi aFisTipi, const QString &aAciklama);
// The caption of the kind; a quick stock entry going out reads "Hızlı Stok Çıkışı".
QString FisTipIzah(TStokFisTipi aFisTipi, TStokHareketTipi aHareketTipi);

// The GLN of the social-security institution.
bool isSgkKurum(const QString &aGlnNo);
// Identity numbers reserved for trial prescriptions.
bool DenemeRecetesi(const QString &aTCNO);
// MediClaim for the accounting-office codes of the private insurers, else ECP.
TOzelSigortaTipi OzelSigortaTipi(const QString &aSaymanlikKodu);
// The insurer of an accounting-office code; mckHepsi for an unknown code.
TMCKurumBilgisi OzelSigortaKurumTipi(const QString &aSaymanlikKodu);

// Days until a payment through bank POS 1 to 5 reaches the account, from the
// pharmacy parameters; 0 for any other POS number. Raises when no parameter
// provider is registered.
int PosHesabaGecmeGunSayisi(int aKKPos);

} // namespace Tools
