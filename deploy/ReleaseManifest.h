#pragma once

#include "common/ApplicationExceptions.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// A release as its publisher describes it: the version, the lowest installed
// version that may move to it, the archive with its SHA-256 and the SHA-256
// of every file inside. The description ("release.json") is signed with the
// publisher's Ed25519 key; the public half is pinned in the deployment
// settings, so a server (or anyone who can write the upgrade folder) cannot
// hand out a release of its own.
namespace Deploy {

// Every refusal of the deployment code: the Turkish text says why, and the
// installed release is left as it was.
class EDeployError : public Exception {
public:
    using Exception::Exception;
};

// No release waits that is newer than the installed one: nothing to do, and
// nothing to tell the user at start-up.
class ENothingNewer : public EDeployError {
public:
    using EDeployError::EDeployError;
};

class TReleaseManifest {
public:
    static const QString ManifestFileName;  // "release.json"
    static const QString SignatureFileName; // "release.json.sig"

    QString Version;
    QString MinimumVersion;
    QString ArchiveName;
    QByteArray ArchiveSha256;        // lower-case hexadecimal
    QByteArray ArchiveMd5;           // transfer check only; may be empty
    QMap<QString, QByteArray> Files; // relative name → lower-case hexadecimal SHA-256

    // Reads a manifest whose signature was checked already. Unknown fields,
    // a malformed version, unsafe file names or digests raise EDeployError.
    static TReleaseManifest Parse(const QByteArray &aJson);
};

// True when aSignature (64 bytes, or their base64 text) is aPublisherKey's
// Ed25519 signature of aData. aPublisherKey: the 32 raw bytes, or their base64.
bool VerifySignature(const QByteArray &aData, const QByteArray &aSignature, const QByteArray &aPublisherKey);

// Raises EDeployError unless aSignature is valid for aData under the key.
void RequireSignature(const QByteArray &aData, const QByteArray &aSignature, const QByteArray &aPublisherKey);

// Versions of one to four numbers ("1.2", "1.2.3.4"); false for anything else.
bool IsVersion(const QString &aText);
// <0, 0, >0 as aLeft is older than, the same as or newer than aRight
// (missing numbers count as 0).
int CompareVersions(const QString &aLeft, const QString &aRight);

// A name that stays inside the folder it is joined to: relative, no "." or
// ".." part, no empty part, no control character, no backslash.
bool IsSafeRelativeName(const QString &aName);

} // namespace Deploy
