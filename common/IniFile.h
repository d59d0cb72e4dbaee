#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A workstation INI file kept in the Windows Turkish code page with CRLF line
// ends, read and written as Windows profile files are: sections and keys
// match without regard to case, the first match wins, values lose their
// surrounding blanks and one pair of enclosing quotes, and a write changes
// only the line of its key; every other line (comments, order, unknown
// lines) stays as it was. The file is read afresh on every call.
class TIniFile {
public:
    explicit TIniFile(const QString &fileName) : m_fileName(fileName) {}

    const QString &FileName() const { return m_fileName; }

    // The default when the file, the section or the key is missing or unreadable.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Creates the file when missing; an existing key keeps its place, a new
    // key goes after the last entry of its section, a new section at the end.
    // The file is replaced only when the new content was written completely.
    // Raises Exception when the file cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value) const;

private:
    QStringList readLines() const;

    QString m_fileName;
};
