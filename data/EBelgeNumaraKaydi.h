#pragma once

#include "common/ApplicationConsts.h"

#include <QString>
#include <functional>

namespace kalmora::orm {
class Connection;
}

// The one register of e-document numbers (table EBELGE_NUMARA) for both
// document tables: the issued invoices (RESMI_FATURA) and the invoices of
// the stock documents (FATURA). A number is reserved under the series lock
// in a short transaction (the caller's when one is open), kept by its
// document while it is unsent, marked sent by the sender and freed when the
// integrator refuses it for good. Two workstations never get one number.
class TEBelgeNumaraKaydi {
public:
    static inline const QString ResmiFaturaTablosu = QStringLiteral("RESMI_FATURA");
    static inline const QString FaturaTablosu = QStringLiteral("FATURA");

    // Series prefix and year: the first seven characters of a number.
    static QString OnEk(const QString &aBasSeriNo, int aYil);
    static QString Numara(const QString &aOnEk, int aSira);

    // The series lock (prefix with year, and kind) until the transaction ends.
    static void Kilitle(kalmora::orm::Connection &aConnection, const QString &aOnEk, TEBelgeTipi aEBelgeTipi);
    // The highest sequence the register holds for the series, 0 for none.
    static int SonSira(kalmora::orm::Connection &aConnection, const QString &aOnEk, TEBelgeTipi aEBelgeTipi);

    // The number of the document: the one it holds for this series when it
    // has one, else the next of the series, after the register's highest and
    // aBelgelerdekiSonSira (the highest sent number the document tables hold,
    // asked under the lock). A document holds one number: an unsent number
    // of another series is freed; one already sent raises.
    static QString Ayir(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                        const QString &aOnEk, TEBelgeTipi aEBelgeTipi,
                        const std::function<int()> &aBelgelerdekiSonSira);
    // Records a number drawn under the series lock by a document table's own
    // rule (the sale invoices), replacing an unsent number the document held.
    static void Kaydet(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                       const QString &aNumara, TEBelgeTipi aEBelgeTipi);
    // The unsent number of the document, empty when it holds none.
    static QString Ayrilan(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
    // The sender stored the document as sent: its number stays given.
    static void Gonderildi(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
    // The integrator refused the document for good: its unsent number is free again.
    static void Birak(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
};
