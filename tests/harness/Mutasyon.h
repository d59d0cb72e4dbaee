#pragma once

// Damaged copies of a good input for the readers' damaged-input runs: cut
// short, a piece repeated or a few bytes changed, decided by a seeded
// generator so that every run meets the same inputs.

#include <QByteArray>
#include <QRandomGenerator>

namespace kalmora::test {

inline QByteArray Bozulmus(const QByteArray &aIyi, QRandomGenerator &aRastgele)
{
    QByteArray b = aIyi;
    if (b.isEmpty()) // nothing to damage: a few bytes of anything
        return QByteArray::number(aRastgele.generate(), 16);
    switch (aRastgele.bounded(4)) {
    case 0: // cut short
        return b.left(aRastgele.bounded(qMax<int>(1, int(b.size()))));
    case 1: { // a piece repeated
        const int bas = aRastgele.bounded(int(b.size()));
        return b.insert(bas, b.mid(bas, aRastgele.bounded(64) + 1));
    }
    default: { // bytes changed, often to the ends of a range
        const int adet = aRastgele.bounded(1, 9);
        for (int i = 0; i < adet; ++i) {
            static const char ozel[] = {'\0', '\x7f', '\x80', '\xff'};
            b[aRastgele.bounded(int(b.size()))] =
                aRastgele.bounded(2) ? ozel[aRastgele.bounded(4)] : char(aRastgele.bounded(256));
        }
        return b;
    }
    }
}

} // namespace kalmora::test
