/*
 * Converts the cloud-backup job list between JSON and structs and answers questions about its
 * active jobs. Load reads the file into TJobDto objects, which hand their "CloudConfig" part on to
 * TCloudConfigurationsDto; the text overloads of AssignFromJSON parse first and then use the
 * object overloads. The queries look at the list of the last Load, so they find nothing before it.
 */
#include "main/NorvikCloudAppConfig.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Indexed by the enumeration's value, so both tables must keep the order of TJobType and
// TStorageType: place 2 is jtFile here and stgMicrosoftOneDrive below. A new value needs its name
// at the same place, or writing picks a wrong entry or reads past the end.
const char *const kJobTypeNames[] = {"jtNone", "jtMsSql", "jtFile"};
const char *const kStorageTypeNames[] = {"stgNone", "stgGoogleDrive", "stgMicrosoftOneDrive", "stgYandexDisk", "stgFTP"};

// A name of aNames or its ordinal; raises for anything else.
template <std::size_t N>
int EnumFromJson(const QJsonValue &aValue, const char *const (&aNames)[N], const char *aMember)
{
    // A missing member or null counts as 0, the None value of both enumerations, and does not
    // raise.
    if (aValue.isUndefined() || aValue.isNull())
        return 0;
    if (aValue.isDouble()) {
        const double d = aValue.toDouble();
        // Takes whole ordinals inside the table: for the three job types 2 passes, while 3, -1 and
        // 1.5 go on to the raise. The range is tested first, so int(d) never meets a number too
        // large for it.
        if (d >= 0 && d < double(N) && d == int(d))
            return int(d);
    } else if (aValue.isString()) {
        for (std::size_t i = 0; i < N; ++i)
            if (aValue.toString() == QLatin1String(aNames[i]))
                return int(i);
    }
    // The value is put into an array because a JSON document needs an array or object at the top;
    // a wrong 5 is therefore shown as [5].
    throw Exception(QStringLiteral("\"%1\" değeri tanınmıyor: %2")
                        .arg(QLatin1String(aMember), QString::fromUtf8(QJsonDocument(QJsonArray{aValue}).toJson(QJsonDocument::Compact))));
}

// A syntax error leaves the document null, so isObject catches both cases. The parser's reason is
// given when there is one, otherwise the fixed text, as for [1].
QJsonObject ObjectFromText(const QString &aJson)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(aJson.toUtf8(), &error);
    if (!doc.isObject())
        throw Exception(error.error != QJsonParseError::NoError ? error.errorString()
                                                                : QStringLiteral("JSON bir nesne değil."));
    return doc.object();
}

} // namespace

QJsonObject TCloudConfigurationsDto::AsJSONObject() const
{
    return {{QStringLiteral("StorageType"), QLatin1String(kStorageTypeNames[StorageType])}};
}
QString TCloudConfigurationsDto::AsJSON() const
{
    return QString::fromUtf8(QJsonDocument(AsJSONObject()).toJson(QJsonDocument::Compact));
}
void TCloudConfigurationsDto::AssignFromJSON(const QJsonObject &aObject)
{
    StorageType = TStorageType(EnumFromJson(aObject.value(QLatin1String("StorageType")), kStorageTypeNames, "StorageType"));
}
void TCloudConfigurationsDto::AssignFromJSON(const QString &aJson) { AssignFromJSON(ObjectFromText(aJson)); }

QJsonObject TJobDto::AsJSONObject() const
{
    return {{QStringLiteral("JobType"), QLatin1String(kJobTypeNames[JobType])},
            {QStringLiteral("Name"), Name},
            {QStringLiteral("Guid"), Guid},
            {QStringLiteral("Active"), Active},
            {QStringLiteral("CloudConfig"), CloudConfig.AsJSONObject()}};
}
QString TJobDto::AsJSON() const { return QString::fromUtf8(QJsonDocument(AsJSONObject()).toJson(QJsonDocument::Compact)); }
// Unknown enumeration values raise; the other members become empty or false when missing or of
// another type. Assignment goes member by member, so a raise from "CloudConfig" leaves this object
// partly changed.
void TJobDto::AssignFromJSON(const QJsonObject &aObject)
{
    JobType = TJobType(EnumFromJson(aObject.value(QLatin1String("JobType")), kJobTypeNames, "JobType"));
    Name = aObject.value(QLatin1String("Name")).toString();
    Guid = aObject.value(QLatin1String("Guid")).toString();
    Active = aObject.value(QLatin1String("Active")).toBool();
    CloudConfig.AssignFromJSON(aObject.value(QLatin1String("CloudConfig")).toObject());
}
void TJobDto::AssignFromJSON(const QString &aJson) { AssignFromJSON(ObjectFromText(aJson)); }

QString TNorvikCloudAppConfigDto::DefaultFileName()
{
    return Tools::GetProgramConfigPath() + QStringLiteral("NorvikCloudServerAppConfigurations.json");
}

TNorvikCloudAppConfigDto::TNorvikCloudAppConfigDto(const QString &aFileName) : FFileName(aFileName) {}

void TNorvikCloudAppConfigDto::Load()
{
    // Emptied first, so a raise further down leaves no jobs instead of the former ones.
    FJobs.clear();
    if (!QFile::exists(FFileName)) {
        // QSaveFile puts the file in place only on commit, so a failed write leaves no
        // half-written list. The new file is then read like an existing one.
        QSaveFile out(FFileName);
        const QJsonObject empty{{QStringLiteral("Jobs"), QJsonArray()}};
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(empty).toJson(QJsonDocument::Indented)) < 0 ||
            !out.commit())
            throw Exception(QStringLiteral("%1 yazılamadı: %2").arg(FFileName, out.errorString()));
    }
    QFile in(FFileName);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1 okunamadı: %2").arg(FFileName, in.errorString()));
    const QJsonObject root = ObjectFromText(QString::fromUtf8(in.readAll()));
    // Collected apart and moved at the end: one job that raises fails the whole load, and FJobs
    // never holds part of a file.
    std::vector<TJobDto> jobs;
    for (const QJsonValue &v : root.value(QLatin1String("Jobs")).toArray()) {
        TJobDto job;
        job.AssignFromJSON(v.toObject());
        jobs.push_back(std::move(job));
    }
    FJobs = std::move(jobs);
}

// The pointer leads into FJobs, so the next Load or the end of this object makes it invalid. Of
// two jobs with the same Guid the first is returned.
const TJobDto *TNorvikCloudAppConfigDto::JobByGuid(const QString &aGuid) const
{
    for (const TJobDto &job : FJobs)
        if (job.Guid == aGuid)
            return &job;
    return nullptr;
}

bool TNorvikCloudAppConfigDto::HasActiveJob() const
{
    return std::any_of(FJobs.begin(), FJobs.end(), [](const TJobDto &j) { return j.Active; });
}
bool TNorvikCloudAppConfigDto::HasActiveFileJob() const
{
    return std::any_of(FJobs.begin(), FJobs.end(), [](const TJobDto &j) { return j.Active && j.JobType == jtFile; });
}
// Both conditions must hold for the same job: an active one without storage and an inactive one
// with stgFTP together still give false. The job type plays no part.
bool TNorvikCloudAppConfigDto::HasActiveCloudStorage() const
{
    return std::any_of(FJobs.begin(), FJobs.end(),
                       [](const TJobDto &j) { return j.Active && j.CloudConfig.StorageType != stgNone; });
}
