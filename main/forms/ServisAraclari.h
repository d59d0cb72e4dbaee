#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class TStok;

// The tools of the "Servis" menu that call the engines of the lower layers:
// each asks its question, runs the operation and ends with its message.
// Register() supplies them to the main window as commands under the menu
// items' names; tools whose subsystems are not built stay unregistered, so
// their items stay disabled.
namespace ServisAraclari {

void Register();
void Unregister();

// One step of rebuilding the database for the sample records; raises on failure.
struct TAdim {
    QString Adi;
    std::function<void()> Calistir;
};

// The steps of "Veritabanına Örnek Kayıtlar Oluştur" in their order on the
// program's database: schema dropped and built again, database objects,
// report designs, diagnosis codes, initial records.
QList<TAdim> OrnekVeritabaniAdimlari();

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

// The central bank's daily rates (from aAdres; empty: the bank's own
// address) stored as exchange rates; the count stored.
int KurBilgileriniGuncelle(const QUrl &aAdres = {});

} // namespace ServisAraclari
