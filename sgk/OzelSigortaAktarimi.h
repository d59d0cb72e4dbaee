#pragma once

// The private-insurer claim import behind "Özel Sigorta Aktarımı": the
// checks of a request, the downloader of the institution's service with the
// pharmacy's accounts, and the claims saved (or a cancelled one's local
// prescription deleted) one by one on the program's connection. A claim
// that does not read or save is skipped and named in the summary; the
// import goes on with the next.

#include "prescription/ReceteService.h"
#include "sgk/OzelSigortaDownloader.h"
#include "stock/StokTanimla.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class IProgress;
class TEczaneParametreleri;
class TKurum;

struct TOzelSigortaIstegi {
    TKurum *Kurum = nullptr;
    QString ReceteNo;
    QDate BasTarih, BitTarih;
};

struct TOzelSigortaSonucu {
    int Kaydedilen = 0, Silinen = 0, Atlanan = 0;
    QStringList Notlar; // one line per claim not saved, and unreadable pack codes
};

class TOzelSigortaAktarimi {
public:
    explicit TOzelSigortaAktarimi(TReceteService &aReceteService) : FReceteService(aReceteService) {}

    // The request's checks with their messages; false stops the import.
    bool Kontrol(const TOzelSigortaIstegi &aIstek);
    // The downloader of the institution's service with the pharmacy's accounts.
    static std::unique_ptr<TOzelSigortaDownloader> Downloader(const TOzelSigortaIstegi &aIstek,
                                                              const TEczaneParametreleri &aParametreler);
    // The claims into the database (the program's thread), with progress.
    TOzelSigortaSonucu Kaydet(const TOzelSigortaCevabi &aCevap, IProgress *aIlerleme,
                              const TStokTanimla &aStokTanimla = {});
    // The closing message of an import: "Aktarım Tamamlandı" with the notes,
    // or why nothing came.
    static void SonucuBildir(const TOzelSigortaCevabi &aCevap, const TOzelSigortaSonucu &aSonuc);

private:
    TReceteService &FReceteService;
};
