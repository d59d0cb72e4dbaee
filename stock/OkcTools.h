#pragma once

#include "common/Hook.h"
#include "stock/OkcXmlDto.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The stock documents' view of the cash-register exchange: where its
// request files go. The retail library registers the real folder; until
// then it is the program folder's "OKC/<computer>.<user>/".
namespace OkcTools {
// The exchange folder, with a trailing separator.
QString GetOkcXmlPath();
inline THook<std::function<QString()>> OkcXmlPathProvider;
// The request file's name of a document: "<No>.<ddMMyyyy>.xml", every
// character of the number but letters, digits, "-" and "_" made "_", so a
// number never names another folder.
QString IstekDosyasiAdi(const QString &aNo, const QDateTime &aTarih);

// The workstation switch "IsConnectedThisComputer" of section "Settings" in
// OKC.ini of the settings folder: empty or missing is false; "True"/"False"
// in any case or a number (non-zero true); any other text raises.
bool OkcConnectedThisPc();

using TDepartmanListesi = std::vector<std::unique_ptr<TOkcDepartmanDto>>;

// The register as the windows below the retail ones (the prescription
// windows) use it; the retail windows install it. Until then no receipt
// goes out.
struct TKasa {
    // Sends one receipt and waits for the register's answer; never raises.
    std::function<TOkcFisYazdirResponseDto(const TOkcXmlDto &)> FisYazdir;
    // The register's own department list (shown after a refused receipt);
    // empty when it cannot be read.
    std::function<TDepartmanListesi()> Departmanlar;
};
inline THook<TKasa> Kasa;
// Through the installed register: without one the print fails saying so
// (okcYazdirmaHatasi), the list is empty.
TOkcFisYazdirResponseDto KasayaYazdir(const TOkcXmlDto &aIstek);
TDepartmanListesi KasaDepartmanlari();
} // namespace OkcTools
