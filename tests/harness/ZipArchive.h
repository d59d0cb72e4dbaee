#pragma once

// Writes a ZIP archive of the given entries (name, bytes) with libzip and
// returns its bytes, for the download tests' servers.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <zip.h>

namespace kalmora::test {

inline QByteArray zipArchive(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return {};
    for (const auto &[name, data] : entries) {
        auto *copy = static_cast<char *>(std::malloc(size_t(data.size()) + 1));
        std::memcpy(copy, data.constData(), size_t(data.size()));
        zip_file_add(z, name.constData(), zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1), ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same, written in a temporary folder of its own.
inline QByteArray zipArchive(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QTemporaryDir dir;
    return zipArchive(dir.filePath(QStringLiteral("a.zip")), entries);
}

} // namespace kalmora::test
