#pragma once

#include "common/Hook.h"
#include "main/EkProgramIndirme.h"
#include "stock/StokTabloAktarim.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

class TDM;
class TStok;
class TFOrmWatcher;

// The tools of the "Servis" menu that call the engines of the lower layers:
// each asks its question, runs the operation and ends with its message.
// Register() supplies them to the main window as commands under the menu
// items' names; tools whose subsystems are not built stay unregistered, so
// their items stay disabled.
namespace ServisAraclari {

// For as long as the registrations live.
[[nodiscard]] THookRegistrations Register();

// One step of rebuilding the database for the sample records; raises on failure.
struct TAdim {
    QString Adi;
    std::function<void()> Calistir;
};

// The steps of "Veritabanına Örnek Kayıtlar Oluştur" in their order on the
// program's database: schema dropped and built again, database objects,
// report designs (from aDM's stores), diagnosis codes, initial records.
QList<TAdim> OrnekVeritabaniAdimlari(TDM &aDM);

// Runs the rebuild behind the waiting window, then makes the initial super
// user active and writes the sample records (aOrnekKayitlar, false when it
// stopped). The waiting window closes whenever the run stops; a failed step
// shows "Creation Exception" with its text. True when everything was written.
bool OrnekVeritabaniOlustur(const QList<TAdim> &aAdimlar, const std::function<void()> &aAktifKullaniciyiDegistir,
                            const std::function<bool()> &aOrnekKayitlar);

// The pharmacy parameter emptied (or set) on a fresh copy, saved, and the
// cached parameters reloaded.
void CetasSessionSifirla();
void ItsTokenSifirla();
void KdvDegisimCalistir();

// The e-document management right and its view right below "kalmora.satışlar"
// for every role and user that has that section, granted, in one transaction.
void EBelgeYonetimiYetkisiEkle();

// Gives every product whose stock type differs from its group's the group's
// stock type, each saved on its own, in a worker thread behind the progress
// window (its stop button ends it, EAbort); the number changed.
int StokTipleriniEsitle();

// The coloured-prescription list: a header, then per product with a warning
// type (by type) one line per non-empty barcode, "[" + barcode right-aligned
// to 13 + "][" + type + "]"; written whole to "renklireceteliste.txt" in
// aKlasor (read in a worker thread). The file's path.
QStringList RenkliReceteListesi(const QList<TStok *> &aStoklar);
QString RenkliReceteListesiOlustur(const QString &aKlasor);
// The list writers' folder: the "ReferansListeKlasoru" setting, else the data folder.
QString ListeKlasoru();

// The active-substance list: a header, then per product with an ATC code
// its first barcode, the code, the code's description (the substances) and
// the SGK code, joined by " | "; written whole to "etkenmadde.txt" in aKlasor
// (read in a worker thread). The file's path.
QStringList EtkenMaddeListesi(const QList<TStok *> &aStoklar);
QString EtkenMaddeListesiOlustur(const QString &aKlasor);
// Loads the "etkenmadde.txt" that the login's download left in
// "<aProgramKlasoru>/download/" in a worker thread (stop button: nothing
// applied); the lines that could not be read. Raises when there is no such file.
QStringList EtkenMaddeDosyasiniYukle(const QString &aProgramKlasoru);

// The three spreadsheet imports, in a worker thread behind the progress window.
enum class TTabloAktarim { Urunler, FiyatVeUrunGrubu, Kdv };
TStokTabloAktarim::TSonuc TabloAktar(TTabloAktarim aAktarim, const QString &aDosya);
// The menu item: the open dialog (and for prices and VAT rates the
// question), the import, "Güncelleme Tamamlandı" with the rows left unread.
void TabloAktarimiCalistir(TTabloAktarim aAktarim);
// The open dialog of the imports (title, Qt filter); replaced by tests.
using TDosyaSecici = std::function<QString(const QString &aBaslik, const QString &aFiltre)>;
// Default: the file dialog.
inline THook<TDosyaSecici> DosyaSecici;

// "Aurelius İzleyici": the ORM's statement watcher, an MDI child of the main
// window when there is one; it frees itself when closed.
TFOrmWatcher *OrmIzleyiciAc();

// The companion programs from the maker's download server: the sharing
// program into the program folder (then started), the cash-register service
// files into its "OKC/" folder; only over verified HTTPS with the published
// digest (TEkProgramIndirme), downloaded in a worker thread.
enum class TEkProgram { Paylasim, Ingenico };
struct TEkProgramOrtami {
    QUrl Sunucu;            // empty: the program setting "EkProgramSunucuAdresi" (https only)
    QString ProgramKlasoru; // empty: the program's folder
    QList<QSslCertificate> GuvenilenSertifikalar;
    std::function<bool(const QString &)> Calistirici; // empty: started as a detached process
};
// Replaces the defaults above (tests); an empty value keeps the default.
// Default: the settings above.
inline THook<TEkProgramOrtami> EkProgramOrtami;
// Downloads, checks, extracts and starts, then says how it went:
// "İndirme tamamlandı" / "Dosyalar başarıyla indirildi", "Dosya indirilemedi",
// or why the archive was kept unopened.
TEkProgramIndirme::TSonuc EkProgramIndir(TEkProgram aProgram);

// The central bank's daily rates (from aAdres; empty: the bank's own
// address) stored as exchange rates; the count stored.
int KurBilgileriniGuncelle(const QUrl &aAdres = {});

} // namespace ServisAraclari
