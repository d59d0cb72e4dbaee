/*
 * Prepares what is handed to the outside sharing program and queues it through
 * TSharingItemsService. ShareReport drives the flow: it checks that the program runs, writes the
 * PDF to a temporary file, queues it, removes the file and then queues the command menu. The menu
 * text is built from the settings file, which is created with defaults on first use. No state is
 * kept between calls except that file on disk, and failures surface as Exception.
 */
#include "data/PaylasimTools.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "data/SharingItemsService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace PaylasimTools {

namespace {

// Two characters, a backslash and an n, not a real line feed.
const QString LineEnd = QStringLiteral("\\n"); // the sharing program turns it into a line break

QJsonObject Command(const char *command, const char *text, const char *dateFilter)
{
    return QJsonObject{{QStringLiteral("Command"), QLatin1String(command)},
                       {QStringLiteral("CommandText"), QLatin1String(text)},
                       {QStringLiteral("DateFilterType"), QLatin1String(dateFilter)},
                       {QStringLiteral("Active"), true}};
}

// QJsonDocument accepts only an array or an object as its root, hence the three cases.
QString Compact(const QJsonValue &v)
{
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    // A scalar: wrapped in an array to serialise, then unwrapped.
    const QString a = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    // For the value 7 the array text is [7], and cutting the first and last character leaves 7; a
    // string keeps its quotes and escapes.
    return a.mid(1, a.size() - 2);
}

// The command names must match those in the settings file. An unknown command gives an empty text,
// which makes PrepareCommandListMessage leave it out of the menu.
QString CommandQuestion(const QString &command)
{
    if (command == QLatin1String("cmdCariEkstre"))
        return QStringLiteral(" : Eczaneye cari borç ekstremi görebilir miyim?");
    if (command == QLatin1String("cmdCariBakiye"))
        return QStringLiteral(" : Eczaneye cari borcum var mı?");
    if (command == QLatin1String("cmdBitimSuresi"))
        return QStringLiteral(" : Bitim süresi dolan yazdırılacak ilacım var mı?");
    if (command == QLatin1String("cmdBorcIlac"))
        return QStringLiteral(" : Borç yazdırdığım ilacım var mı?");
    return {};
}

} // namespace

void WriteDefaultConfiguration(const QString &aFileName)
{
    // Keys in the sharing program's own order, which a key-sorted JSON object would lose.
    const QList<QPair<QString, QJsonValue>> keys = {
        {QStringLiteral("Version"), 0},
        {QStringLiteral("Commands"),
         QJsonArray{Command("cmdBitimSuresi", "1", "dftSon6Ay"), Command("cmdBorcIlac", "2", "dftSon6Ay"),
                    Command("cmdCariBakiye", "3", "dftNone"), Command("cmdCariEkstre", "4", "dftNone")}},
        {QStringLiteral("SatisFiyatTipleri"), QJsonArray{}},
        {QStringLiteral("RunStartUp"), false},
        {QStringLiteral("OzellestirilmisBilgilendirmeKomutlari"), QJsonArray{}},
        {QStringLiteral("UsageInformationDisplayed"), false},
        {QStringLiteral("OldNotificationDayCount"), 0},
        {QStringLiteral("AutoDeleteOldRecord"),
         QJsonObject{{QStringLiteral("DayCount"), 7}, {QStringLiteral("Active"), true}}},
    };
    QStringList members;
    // Builds {"Version":0,"Commands":[...],...} by hand. Only the outer keys keep the listed
    // order; the nested objects are QJsonObjects and come out sorted by key.
    for (const auto &[key, value] : keys)
        members << Compact(QJsonValue(key)) + QLatin1Char(':') + Compact(value);
    const QString text = QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');

    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves an existing settings file as it was.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(TextCodec::toWindows1254(text)) < 0 || !file.commit())
        throw Exception(QStringLiteral("Paylaşım ayar dosyası yazılamadı: %1 (%2)").arg(aFileName, file.errorString()));
}

QString PrepareCommandListMessage(const QString &aProgramFolder)
{
    const QString fileName = QDir(aProgramFolder).filePath(ConfigurationFileName);
    // The new file is then read back like any other, so defaults and edited settings take the same
    // path.
    if (!QFileInfo::exists(fileName))
        WriteDefaultConfiguration(fileName);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Paylaşım ayar dosyası okunamadı: %1 (%2)").arg(fileName, file.errorString()));
    // The parser expects UTF-8 while the file is in Windows-1254, so the text is converted before
    // parsing.
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(TextCodec::fromWindows1254(file.readAll()).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw Exception(QStringLiteral("Paylaşım ayar dosyası geçersiz: %1 (%2)").arg(fileName, error.errorString()));

    struct Cmd {
        QString command;
        QString text;
    };
    QList<Cmd> commands;
    // A missing or non-array "Commands" reads as an empty array; the message then has only its
    // closing text.
    for (const QJsonValue &v : doc.object().value(QStringLiteral("Commands")).toArray()) {
        const QJsonObject o = v.toObject();
        commands.append({o.value(QStringLiteral("Command")).toString(), o.value(QStringLiteral("CommandText")).toString()});
    }
    // Ordinal order: "10" comes before "9".
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Cmd &a, const Cmd &b) { return QString::compare(a.text, b.text, Qt::CaseSensitive) < 0; });

    QString result;
    QString expiringCommand;
    for (const Cmd &c : commands) {
        const QString question = CommandQuestion(c.command);
        if (question.isEmpty())
            continue;
        // Remembered for the example sentence below, which tells the customer what to type: with
        // the default settings that is 1.
        if (c.command == QLatin1String("cmdBitimSuresi"))
            expiringCommand = c.text;
        result += QLatin1Char('*') + c.text + QLatin1Char('*') + question + LineEnd;
    }
    result += LineEnd;
    result += QStringLiteral("*Sayın müşterimiz eczaneye gelmeden hangi raporu istiyorsanız örneğin; sadece ") +
              expiringCommand +
              QStringLiteral(" yazıp gönder tusuna basarak o rapora WhatsApp üzerinden ulaşabilirsiniz.*");
    result += LineEnd + LineEnd + QStringLiteral("*İyi günler dileriz.*");
    return result;
}

QString WriteShareFile(const QString &aFolder, const QString &aBaseName, const QByteArray &aContent)
{
    // Only a plain name: a base name must not lead the file out of the folder.
    QString base = QFileInfo(aBaseName).completeBaseName();
    // completeBaseName() drops folders and the last suffix: "../x/Rapor.v2.pdf" becomes
    // "Rapor.v2", while ".pdf" or a path ending in a slash leaves nothing and needs this fallback.
    if (base.isEmpty())
        base = QStringLiteral("Rapor");
    // Both values go into one arg() call, so a "%2" inside the base name is not taken for a
    // placeholder.
    const QString path = QDir(aFolder).filePath(
        QStringLiteral("%1_%2.pdf").arg(base, QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QFile file(path);
    // NewOnly: never take over a file that some other share already owns.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(aContent) != aContent.size()) {
        // Read before remove(), which resets the file's error.
        const QString reason = file.errorString();
        file.remove();
        throw Exception(QStringLiteral("Paylaşılacak dosya yazılamadı: %1 (%2)").arg(path, reason));
    }
    return path;
}

void ShareReport(TSharingItemsService &aService, const QString &aProgramFolder, const QString &aFileBaseName,
                 const QByteArray &aPdf, const QString &aPhoneNumber)
{
    // Checked before anything is written, so a refused share leaves no file behind.
    if (!aService.SharingAppsService().isSharingProgramRunning())
        throw Exception(NotRunningMessage);
    const QString path = WriteShareFile(aProgramFolder, aFileBaseName, aPdf);
    try {
        aService.AddSharingItem(psaWhatsapp, pmtFile, aPhoneNumber, QString(), QString(), path);
    } catch (...) {
        // The file is removed on this path too, and the rethrow keeps the menu from being queued
        // without its report.
        QFile::remove(path);
        throw;
    }
    QFile::remove(path);
    // Queued last so that the menu follows the report. If building or queuing it raises, the
    // report has already been queued.
    aService.AddSharingItem(psaWhatsapp, pmtText, aPhoneNumber, QString(), PrepareCommandListMessage(aProgramFolder),
                            QString());
}

} // namespace PaylasimTools
