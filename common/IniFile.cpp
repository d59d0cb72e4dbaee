/*
 * Reads and writes single values of an INI text file, taken as a list of lines. ReadString and
 * WriteString both begin with readLines, so no content is held between calls, and both find their
 * place by asking the line helpers whether a line is a section header or holds a key. ReadString
 * returns at the first match; WriteString changes one line or adds one or two, then puts the whole
 * text back through a QSaveFile.
 */
#include "common/IniFile.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

// Windows profile files trim blanks and tabs around names and values.
QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.mid(b, e - b);
}

// The section name of a "[name]" line.
std::optional<QStringView> sectionOf(QStringView line)
{
    const QStringView t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    // Text after the bracket is ignored: "[Genel] x" has close = 6 and gives the five characters
    // "Genel". Without a closing bracket the rest of the line is the name.
    return trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

// The key of a "key=value" line; comments and other lines have none.
std::optional<QStringView> keyOf(QStringView line)
{
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(u';'))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return trimBlanks(t.left(eq));
}

// Expects a line in which keyOf found a key. Only the first '=' separates, so "a=b=c" gives "b=c".
QString iniValueOf(QStringView line)
{
    QStringView v = trimBlanks(line.mid(line.indexOf(u'=') + 1));
    // The size check keeps a lone quote as a value. Blanks inside the quotes survive, since
    // trimming came before.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

// Qt folds case without regard to the locale, so "i" matches "I" but not the dotless "ı".
bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList TIniFile::readLines() const
{
    QFile file(m_fileName);
    if (m_fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QString text = TextCodec::fromWindows1254(file.readAll());
    QStringList lines = text.split(u'\n');
    // A final line end leaves an empty last piece after the split. Kept, it would add a blank line
    // to the file at each WriteString, which ends the text with a line end itself.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    bool inSection = false;
    for (const QString &line : readLines()) {
        if (const auto name = sectionOf(line)) {
            // The next header ends the search, so a second section of the same name is not looked
            // into.
            if (inSection)
                break;
            inSection = sameName(*name, section);
        } else if (inSection) {
            if (const auto k = keyOf(line); k && sameName(*k, key))
                return iniValueOf(line);
        }
    }
    return defaultValue;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value) const
{
    const auto fail = [this](const QString &reason) {
        throw Exception(QStringLiteral("\"%1\" ayar dosyasına yazılamadı: %2").arg(m_fileName, reason));
    };
    if (m_fileName.isEmpty())
        fail(QStringLiteral("dosya adı boş"));
    const QFileInfo info(m_fileName);
    // The owner's write bit is the read-only attribute; it binds root too.
    if (info.exists() && (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner)))
        fail(QStringLiteral("dosya salt okunur"));

    QStringList lines = readLines();
    const QString entry = key + u'=' + value;
    qsizetype sectionLine = -1;
    // Where a new key would go: behind the section's last line that is not blank. With "[A]",
    // "x=1", "", "[B]" a new key of A gets index 2, and the blank line stays in front of "[B]".
    qsizetype insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        if (const auto name = sectionOf(lines[i])) {
            if (sectionLine >= 0)
                break;
            if (sameName(*name, section)) {
                sectionLine = i;
                insertAt = i + 1;
            }
        } else if (sectionLine >= 0) {
            if (const auto k = keyOf(lines[i]); k && sameName(*k, key)) {
                lines[i] = entry;
                done = true;
            } else if (!trimBlanks(lines[i]).isEmpty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionLine >= 0) {
            lines.insert(insertAt, entry);
        } else {
            lines << u'[' + section + u']' << entry;
        }
    }

    const QByteArray bytes = TextCodec::toWindows1254(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QSaveFile out(m_fileName);
    // The order matters: commit, which puts the new file in place of the old one, is reached only
    // after every byte was written.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        fail(reason);
    }
}
