#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>

// The product pictures archive ("images.zip") from its download address and
// its pictures unpacked into the product-picture folder, where the product
// card reads "<first barcode>.jpg". Both calls block their thread (a worker
// of the window) until they end.
namespace UrunResimleri {

// The key of the archive's download address in the program settings
// (Set/ProgramAyar.ini); there is no built-in address.
inline const QString AdresAyari = QStringLiteral("UrunResimleriAdresi");
// The address from the settings; raises with a clear message when it is
// missing or not an http(s) address.
QUrl AyarliAdres();

// (received, announced length; -1 when not announced)
using TIndirmeIlerlemesi = std::function<void(qint64 aAlinan, qint64 aToplam)>;
// Fetches aAdres into aArsivYolu. Only a complete 200 answer counts (every
// announced byte received): anything else raises and leaves no file, so an
// error page is never taken for the archive. False, no file left, when
// aDurdur was set meanwhile (asked every 50 ms). aZamanAsimiMs bounds a
// pause in the transfer, not its whole length. Blocks its thread through
// the blocking HTTP helper (aIlerleme is called on the helper's thread);
// refused on the GUI thread.
bool Indir(const QUrl &aAdres, const QString &aArsivYolu, const TIndirmeIlerlemesi &aIlerleme,
           const std::atomic<bool> &aDurdur, int aZamanAsimiMs = 60000);

struct TAcmaSonucu {
    int Acilan = 0;
    QStringList Reddedilen; // entries not unpacked: a folder part, "..", or not a picture
    bool Durduruldu = false;
};
// Unpacks the pictures of the archive into aKlasor, a picture already there
// replaced. Only plain file names of pictures (jpg, jpeg, png, bmp, gif) are
// written, each inside aKlasor; an entry with a folder part or ".." or of
// another kind is refused. aIlerleme (entry index, entry count) before each
// entry; a set aDurdur stops after the entries written so far. Raises when
// the file is no archive.
TAcmaSonucu Ac(const QString &aArsivYolu, const QString &aKlasor, const std::function<void(int, int)> &aIlerleme,
               const std::atomic<bool> &aDurdur);

} // namespace UrunResimleri
