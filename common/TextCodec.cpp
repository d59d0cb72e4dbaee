#include "common/TextCodec.h"

#include <QHash>
#include <QList>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

constexpr char kCodePage[] = "WINDOWS-1254";
constexpr char kWide[] = "UTF-32LE";

bool isUndefinedByte(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E;
}

// One conversion descriptor per call: iconv_t keeps shift state and is not
// safe to share between threads.
class Iconv {
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: Windows-1254 conversion is not available");
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    // Converts as much as it can; returns false and leaves in/inLeft at the
    // offending input when it meets an unconvertible sequence.
    bool convert(char *&in, size_t &inLeft, QByteArray &out)
    {
        std::array<char, 4096> buffer;
        while (inLeft > 0) {
            char *outPtr = buffer.data();
            size_t outLeft = buffer.size();
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), qsizetype(buffer.size() - outLeft));
            if (rc == size_t(-1)) {
                if (errno == E2BIG)
                    continue;
                return false;
            }
        }
        return true;
    }

private:
    iconv_t m_cd;
};

QString viaIconvFromWindows1254(const QByteArray &bytes);

// The code page is one byte per character: the 256 characters are read
// through iconv once, and every conversion after that is a table look-up.
struct Tablo {
    std::array<char16_t, 256> karakter{};
    QHash<char16_t, char> bayt;
    Tablo()
    {
        for (int b = 0; b < 256; ++b) {
            const QString c = viaIconvFromWindows1254(QByteArray(1, char(b)));
            karakter[b] = c.size() == 1 ? c.at(0).unicode() : char16_t(0xFFFD);
            if (karakter[b] != 0xFFFD)
                bayt.insert(karakter[b], char(b));
        }
    }
};

const Tablo &tablo()
{
    static const Tablo t;
    return t;
}

} // namespace

namespace TextCodec {

QString fromWindows1254(const QByteArray &bytes)
{
    const Tablo &t = tablo();
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        o[i] = t.karakter[static_cast<unsigned char>(bytes[i])];
    return out;
}

QByteArray toWindows1254(const QString &text)
{
    const Tablo &t = tablo();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        // A surrogate pair is one character: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        const auto it = t.bayt.constFind(c);
        out.append(it != t.bayt.cend() ? *it : '?');
    }
    return out;
}

} // namespace TextCodec

namespace {

QString viaIconvFromWindows1254(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    Iconv cd(kWide, kCodePage);
    QByteArray input = bytes;
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    QByteArray wide;
    wide.reserve(input.size() * 4);
    while (!cd.convert(in, inLeft, wide)) {
        // An undefined byte (or a byte iconv refuses): keep its value.
        char32_t cp = static_cast<unsigned char>(*in);
        if (!isUndefinedByte(static_cast<unsigned char>(*in)) && cp >= 0x80)
            cp = 0xFFFD;
        char le[4];
        qToLittleEndian<quint32>(cp, le);
        wide.append(le, 4);
        ++in;
        --inLeft;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(wide.constData()), wide.size() / 4);
}

} // namespace

namespace TextCodec {

QStringList unencodableCharacters(const QString &text)
{
    QStringList result;
    if (fromWindows1254(toWindows1254(text)) == text)
        return result;
    for (const uint cp : text.toUcs4()) {
        const char32_t c = cp;
        const QString one = QString::fromUcs4(&c, 1);
        if (fromWindows1254(toWindows1254(one)) != one && !result.contains(one))
            result << one;
    }
    return result;
}

} // namespace TextCodec
