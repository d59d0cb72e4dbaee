#pragma once

// The distribution list's work on the pharmacy's prescriptions: sending
// the ticked ones to the chamber's service under one type (15 at most),
// deleting sent ones from it, marking them without the service, and the
// rows of the chamber-approval statement. The window keeps the lists and
// the ticks; this does what the buttons ask. The calls are synchronous.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include "db/SeriBilgileriRaporu.h"

class IProgress;
class TEczaneParametreleri;
class TReceteService;
class TTevziUploader;
struct TReceteDto;
class TRecete;
struct TTevziRecete;

// One row of the approval statement: a line of a sent prescription.
struct TTOD_ReceteBilgiDto {
    QDateTime ReceteTarihi;
    QString HastaIsmi;
    QString TcKimlikNo;
    QString TevziTipAdi;
    QString DrIsmi;
    QString DrTecilNo;
    QString IslemNo;
    double RecBrutToplam = 0;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double KurumFiyat = 0;
};

namespace TevziListesi {

inline constexpr int EnFazlaRecete = 15;

// Empty when aSecili ticked prescriptions may go (1 to 15); else the message.
QString SecimHatasi(int aSecili, bool aGonderim);

struct TSonuc {
    int Islenen = 0;
    // The service's text (or the failure) that stopped the loop; empty when all went.
    QString Hata;
};

// The service's two calls, as the caller makes them (a window runs them
// off its thread); Cagri makes them straight on an uploader.
struct TTevziCagrisi {
    int TevziTipID = 0;
    std::function<bool(const TTevziRecete &aRecete, QString &aDurum)> Ekle;
    std::function<bool(const QString &aIslemNo, QString &aMesaj)> Sil;
};
TTevziCagrisi Cagri(TTevziUploader &aUploader);

// Sends the prescriptions of aIdler in order under the call's type; each
// accepted one is marked sent with that type. The first refusal stops the
// loop (those before stay sent); a stop asked through aProgress too.
// Nothing is sent when the count or the type is wrong (Hata says why).
TSonuc Gonder(TReceteService &aServis, const TTevziCagrisi &aCagri, const QList<int> &aIdler, IProgress *aProgress);
// Deletes them from the service; each deleted one is unsent without a type (-1).
TSonuc Sil(TReceteService &aServis, const TTevziCagrisi &aCagri, const QList<int> &aIdler, IProgress *aProgress);
// Without the service: sent or unsent, each keeping its own type.
void Isaretle(TReceteService &aServis, const QList<int> &aIdler, bool aGonderildi);
// A row per line of each ticked sent prescription (none for one without lines).
QList<TTOD_ReceteBilgiDto> OnayDokumu(TReceteService &aServis, const QList<TReceteDto> &aSecili);
// The rows of one prescription just sent (the Medula screen's "Oda Onaylı
// Döküm Al"): its distribution type named by the stored types.
QList<TTOD_ReceteBilgiDto> OnayDokumu(const TRecete &aRecete);

// The approval statement's datasets: "Reçete Onay Döküm" (the rows, in the
// fields of TTOD_ReceteBilgiDto) and "Eczane Parametreleri" (one row of
// the pharmacy's name, pharmacist, address and telephones).
QList<TRaporVeriSeti> OnayDokumuVeriSetleri(const QList<TTOD_ReceteBilgiDto> &aSatirlar,
                                            const TEczaneParametreleri &aEczane);
inline const QString OnayDokumuBolumu = QStringLiteral("TTevzi");
inline const QString OnayDokumuTasarimi = QStringLiteral("TevziOdaOnay");

} // namespace TevziListesi
