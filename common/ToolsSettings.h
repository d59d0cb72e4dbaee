#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Folders of the program, the per-workstation INI files, the per-user
// settings, whole text files, zip and spreadsheet files.
// Folder results end with a separator ("/").
namespace Tools {

// The folder of the running executable.
QString GetRunningPath();
// What the program writes lives in the user's folders, never beside the
// program: its data ("$XDG_DATA_HOME/Kalmora/": downloads, temporary files,
// logs, caches) and its settings files ("$XDG_CONFIG_HOME/Kalmora/").
// Both are made when missing.
QString GetProgramDataPath();
QString GetProgramConfigPath();
QString GetTempDirectory();
// The invoice file that a wholesaler's desktop program leaves on the
// computer (four wholesalers deliver so); empty for every other wholesaler.
// Those Windows programs run under Wine here: C:\ is the prefix's drive_c
// (WINEPREFIX, else ~/.wine) and the program-files folder is PROGRAMFILES
// when set, else the prefix's "Program Files".
QString EczaDeposuPath(int aEczaDeposu);

// The customer-information file, "CusInfo.ini" of the settings folder.
QString CusInfoIniFile();

// Windows-1254 INI files; readers give an empty text for a missing file,
// section or key. WriteIni raises Exception when the file cannot be written.
QString ReadIni(const QString &aFilePath, const QString &aSection, const QString &aKey);
void WriteIni(const QString &aFilePath, const QString &aSection, const QString &aKey, const QString &aValue);

// Section "Settings" of <config folder>/ProgramAyar.ini.
QString ReadProgramAyarIni(const QString &aKey);
void WriteProgramAyarIni(const QString &aKey, const QString &aValue);
// Section "Settings" of <config folder>/YazıcıAyar/<computer name>.ini.
QString ReadPrinterName(const QString &aKey);
void WritePrinterName(const QString &aPrinterName, const QString &aKey);

// Per-user settings: the values of the key "Software\Norvik\Kalmora\User
// Settings" in the user's settings store (an INI file in the user's
// configuration folder that keeps the key paths).
QString UserRegistryFileName();
std::unique_ptr<QSettings> OpenUserRegistry();
void SaveLocalSettingAsString(const QString &aSettingKey, const QString &aSettingValue);
QString LoadLocalSettingAsString(const QString &aSettingKey, const QString &aDefaultValue);
void SaveLocalSettingAsInteger(const QString &aSettingKey, int aSettingValue);
// The default also for a stored value that is not a whole number.
int LoadLocalSettingAsInteger(const QString &aSettingKey, int aDefaultValue);

// Windows-1254 text files. ReadTextFromFile runs the lines together (line
// breaks dropped); empty for a missing file; raises for a read error.
QString ReadTextFromFile(const QString &aFilePath);
// Replaces the file with the text and one CRLF.
void WriteTextToFile(const QString &aFilePath, const QString &aText);
// The hand-over file of the outside prescription-control program:
// "RKBarcode.txt" in aKlasor (made when missing) replaced by the barcode
// alone, Windows-1254, without a line break. Only a barcode of letters and
// digits (1 to 64) is written, so no page text reaches another file or the
// file's other lines; anything else raises. Returns the file's path.
QString WriteRKBarcodeFile(const QString &aKlasor, const QString &aBarkod);

void MakeFileReadOnly(const QString &aFullPath);
void MakeFileWritable(const QString &aFullPath);

// Extracts every entry into the folder; on failure shows "Hata" with the
// archive's name and the cause and gives false. Entries that would land
// outside the folder are refused.
bool ExtractZipFile(const QString &aZipFileName, const QString &aPath);
// An empty XLSX workbook; raises Exception when it cannot be written.
void CreateXlsxFile(const QString &aPath);

// Files and sub-folders of the folder whose names match the wildcard
// (without regard to case).
int CountFilesInFolder(const QString &aPath, const QString &aWildcard);
// Local: the path lies on a file system of this computer; network: the path
// begins with two (back)slashes or lies on a network file system.
bool IsLocalDrive(const QString &aDirectoryPath);
bool IsNetworkDrive(const QString &aDirectoryPath);

} // namespace Tools
