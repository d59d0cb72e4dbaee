#pragma once

// A zip archive of the given entries (name → content), built with libzip
// for the product-pictures tests; entry names are stored exactly as given.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <zip.h>

namespace resimfx {

inline QByteArray arsiv(const QList<QPair<QString, QByteArray>> &aGirdiler)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("a.zip"));
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    QList<QByteArray> tutulan; // the buffers must live until zip_close
    for (const auto &g : aGirdiler) {
        tutulan << g.second;
        zip_source_t *s = zip_source_buffer(z, tutulan.last().constData(), zip_uint64_t(tutulan.last().size()), 0);
        if (g.first.endsWith(QLatin1Char('/')))
            zip_dir_add(z, g.first.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        else
            zip_file_add(z, g.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace resimfx
