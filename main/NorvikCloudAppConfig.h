#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

// The cloud-backup program's job list, "NorvikCloudServerAppConfigurations.json"
// in the settings folder: {"Jobs":[{"JobType","Name","Guid","Active",
// "CloudConfig":{"StorageType"}}]}. Enumerations are written by name and
// read from a name or an ordinal.

enum TJobType { jtNone = 0, jtMsSql = 1, jtFile = 2 };
enum TStorageType { stgNone = 0, stgGoogleDrive = 1, stgMicrosoftOneDrive = 2, stgYandexDisk = 3, stgFTP = 4 };

struct TCloudConfigurationsDto {
    TStorageType StorageType = stgNone;

    QJsonObject AsJSONObject() const;
    QString AsJSON() const;
    void AssignFromJSON(const QJsonObject &aObject);
    void AssignFromJSON(const QString &aJson);
};

struct TJobDto {
    TJobType JobType = jtNone;
    QString Name;
    QString Guid;
    bool Active = false;
    TCloudConfigurationsDto CloudConfig;

    QJsonObject AsJSONObject() const;
    QString AsJSON() const;
    void AssignFromJSON(const QJsonObject &aObject);
    void AssignFromJSON(const QString &aJson);
};

class TNorvikCloudAppConfigDto {
public:
    static QString DefaultFileName(); // settings folder + the file name above

    explicit TNorvikCloudAppConfigDto(const QString &aFileName = DefaultFileName());

    // Reads the file; a missing file is first written with no jobs. A file
    // that cannot be read or parsed raises Exception with the reason.
    void Load();

    const std::vector<TJobDto> &Jobs() const { return FJobs; }
    // nullptr when no job has that Guid.
    const TJobDto *JobByGuid(const QString &aGuid) const;

    // What the login's backup check asks.
    bool HasActiveJob() const;
    bool HasActiveFileJob() const;
    bool HasActiveCloudStorage() const;

private:
    QString FFileName;
    std::vector<TJobDto> FJobs;
};
