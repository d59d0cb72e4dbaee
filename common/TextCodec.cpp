#include "common/TextCodec.h"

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

} // namespace

namespace TextCodec {

QString fromWindows1254(const QByteArray &bytes)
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

QByteArray toWindows1254(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QList<uint> ucs4 = text.toUcs4();
    QByteArray input(qsizetype(ucs4.size()) * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < ucs4.size(); ++i)
        qToLittleEndian<quint32>(ucs4[i], input.data() + i * 4);

    Iconv cd(kCodePage, kWide);
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    QByteArray out;
    out.reserve(ucs4.size());
    while (!cd.convert(in, inLeft, out)) {
        const quint32 cp = qFromLittleEndian<quint32>(in);
        out.append(cp < 0x100 && isUndefinedByte(static_cast<unsigned char>(cp)) ? char(cp) : '?');
        in += 4;
        inLeft -= 4;
    }
    return out;
}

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
