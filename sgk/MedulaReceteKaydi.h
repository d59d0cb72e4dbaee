#pragma once

// The save of a prescription Medula confirmed on the Medula screen: the
// import check, the save itself, the chamber's distribution of one that
// qualifies, and the texts the screen shows after it. The screen asks its
// own dialogs first (the phone, the distribution type) and passes the
// answers; here the user is reached only through the interaction interface
// (the distribution's wait and its messages).

#include "prescription/ReceteDto.h"
#include "sgk/TevziUploader.h"
#include "stock/StokTanimla.h"

#include <QString>
#include <QStringList>

#include <optional>

class TEczaneParametreleri;
class TReceteService;
class TRecete;

class TMedulaReceteKaydi {
public:
    explicit TMedulaReceteKaydi(TReceteService &aServis);

    // The distribution service's address and certificates; the program
    // settings' when none is set.
    std::optional<TTevziAyarlari> TevziAyarlari;

    // The distribution type the user chose ("TFTevziTipSec"); a type below 1 sends nothing.
    struct TTevziSecimi {
        int TipID = -1;
        bool OdaOnay = false;
        QString Firma;
    };

    // A confirmed prescription goes to the distribution: the parameter
    // TevziGetir and the distribution rule.
    static bool TevziyeGider(const TReceteDto &aDto, const TEczaneParametreleri *aParametreler);

    struct TSonuc {
        // The prescription saved; null when nothing was.
        TRecete *Recete = nullptr;
        // Why nothing was saved ("Reçete Aktarılamadı!"); empty when the
        // import check refused (it has said why) or when it was saved.
        QString Hata;
        // Sent to the distribution, and the chamber-approved sheet asked for.
        bool TevziyeGitti = false;
        bool OdaOnayDokumu = false;
    };
    // The import check, the save with its serials emptied, then, with
    // aTevzi, the distribution (TevziyeGonder).
    TSonuc Kaydet(TReceteDto &aDto, const TStokTanimla &aStokTanimla, const std::optional<TTevziSecimi> &aTevzi);

    // The prescription's earlier upload deleted (a "Recete mevcut degil"
    // answer counts as deleted), then uploaded and marked distributed with
    // the type. A failed upload says the service's text ("SGK"); a failed
    // deletion ends without a word. True when it went.
    bool TevziyeGonder(TRecete &aRecete, const TTevziSecimi &aSecim);
    // The upload of aIslemNo deleted from the distribution; the result is not shown.
    void TevzidenSil(const QString &aIslemNo);

    // What the screen shows of a prescription just saved: the two
    // information boxes and the lines of the "Reçete Aktarıldı" notification.
    struct TKayitBilgisi {
        QStringList Bilgi1;
        QStringList Bilgi2;
        QStringList Bildirim;
    };
    TKayitBilgisi KayitSonrasiBilgi(TRecete &aRecete);

private:
    TTevziUploader Uploader(int aTip, const QString &aFirma) const;

    TReceteService &FServis;
};
