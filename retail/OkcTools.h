#pragma once

// The fiscal cash register's side of the program: it never talks to the
// device, the register's service program does; the two exchange small files
// in a folder per workstation and user. This is the whole contract: the
// readiness files, the department list, one XML request per receipt and its
// ".done" / ".fail" answer.

#include "stock/OkcTools.h"
#include "stock/OkcXmlDto.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace OkcTools {

// The service program: the process name looked for and the file started.
// Settings of ProgramAyar.ini: "OkcServisProgrami" (the name, by default
// "Norvik-Ingenico.exe") and "OkcServisKomutu" (the file to start; by
// default that name in the cash-register folder).
struct TServisProgrami {
    QString Adi;
    QString Komut;
};
TServisProgrami ServisProgrami();

// How long the two waits last and how often they look. The user can stop
// either at any time; a wait that runs out ends the print as failed. The
// service program writes its answer files in place, in its own time: a
// failure text is read once it has kept its size and time for KararliMs.
struct TBekleme {
    int HazirlikMs = 120000; // until the service program reports the device ready
    int CevapMs = 120000;    // until the answer of a request
    int AralikMs = 50;
    int KararliMs = 300;
};

// The largest answer files read: a failure text, the department list.
inline constexpr qint64 EnBuyukHataMetni = 4 * 1024;
inline constexpr qint64 EnBuyukDepartmanListesi = 1024 * 1024;

// The cash-register folder: "OKC/" in the program's data folder.
QString GetOkcPath();
// The exchange folder of this workstation and user: the cash-register
// folder, the computer name, ".", the user name and "/". Not created here.
// The retail library registers it as the stock documents' exchange folder.
QString DegisimKlasoru();

// Texts of the request: amounts with two decimals and a full stop; a rate
// in its shortest form with a comma; the date as dd.MM.yyyy. Never the
// process locale.
QString TutarMetni(double aDeger);
QString OranMetni(double aDeger);
QString TarihMetni(const QDateTime &aTarih);

// The request document of a receipt, UTF-8. Raises Exception with the
// register's refusal (a line without department or with another VAT rate,
// a negative or a full discount); nothing is written then.
QByteArray IstekXml(const TOkcXmlDto &aDto);

// Prints one receipt; never raises: a failure is in the answer
// (okcYazdirmaHatasi and its Turkish text). An answer ".done" already
// present for the request means the receipt was printed by an earlier
// attempt, and nothing is sent again. The exchange (the service program,
// the request, both waits) runs as a job of the interaction on a worker
// thread: the window stack shows its progress window, whose stop button
// ends the wait as a failure, and the calling thread runs no loop of its own.
TOkcFisYazdirResponseDto OkcYazdir(const TOkcXmlDto &aDto, const TBekleme &aBekleme = {});

// The text of an answer file: its lines, decoded as UTF-8, joined without
// separator and trimmed; empty when the file does not exist. A file over
// EnBuyukHataMetni raises Exception and is not read.
QString ReadResultFile(const QString &aFileName);

// The departments of "departmanlar.xml" in file order; empty when the file
// does not exist. A department without a whole "Indx" of 0 or more or a
// "KdvOrani" from 0 to 100 (comma or full stop), a file over
// EnBuyukDepartmanListesi or nested deeper than 16 levels raises Exception.
TDepartmanListesi GetDepartmanListFromXmlFile(const QString &aFileName);
// The list of the exchange folder's "departmanlar.xml", empty when it cannot
// be read.
TDepartmanListesi CihazDepartmanlari();

} // namespace OkcTools
