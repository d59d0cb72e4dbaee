#pragma once

#include "common/ApplicationConsts.h"
#include "common/Hook.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace kalmora::orm {
class Connection;
}

// The one register of e-document numbers (table EBELGE_NUMARA) for both
// document tables: the issued invoices (RESMI_FATURA) and the invoices of
// the stock documents (FATURA). A number is reserved under the series lock
// in a short transaction (the caller's when one is open), kept by its
// document while it is unsent, marked sent by the sender (an issued
// invoice's by the invoice's own update, through its table's trigger) and
// freed when the integrator refuses it for good. Two workstations never get
// one number. A number is marked "at the integrator" in the reservation
// made just before its document goes out;
// such a number is neither moved nor freed until the integrator has said
// whether it holds the document. A number is freed only while it is the
// last one given in its series (a series runs without gaps).
class TEBelgeSiraBellegi;

class TEBelgeNumaraKaydi {
public:
    // What the integrator holds of an outgoing document.
    struct TEntegratordekiBelge {
        bool Var = false;
        QString Numara; // the integrator's number of it, when it gave one
    };
    // Asks the integrator of the settings about the document of aUUID; raises
    // (Turkish) when it could not tell. Runs on a worker thread.
    using TEntegratorSorgusu = std::function<TEntegratordekiBelge(const QString &aUUID, TEBelgeTipi aEBelgeTipi)>;
    static inline THook<TEntegratorSorgusu> EntegratorSorgusu;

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
    // of another series is freed when it is the last of its series and not
    // at the integrator, else kept and returned; one already sent raises.
    static QString Ayir(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                        const QString &aOnEk, TEBelgeTipi aEBelgeTipi,
                        const std::function<int()> &aBelgelerdekiSonSira);
    struct TAyrilan {
        QString Numara;
        // The document held a number marked at the integrator: it was
        // returned unchanged, the integrator is asked before anything else.
        bool OncedenEntegratorde = false;
    };
    // The same in one statement once aBellek knows the series (the document
    // tables asked through aBelgelerdekiSonSira the first time).
    // aEntegratoreVerilecek: the document goes to the integrator next; the
    // number given or kept is marked in the reservation's transaction.
    static TAyrilan Ayir(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                         const QString &aOnEk, TEBelgeTipi aEBelgeTipi,
                         const std::function<int()> &aBelgelerdekiSonSira, TEBelgeSiraBellegi *aBellek,
                         bool aEntegratoreVerilecek);
    // Records a number drawn under the series lock by a document table's own
    // rule (the sale invoices), replacing an unsent number the document held.
    static void Kaydet(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId,
                       const QString &aNumara, TEBelgeTipi aEBelgeTipi);
    // The unsent number of the document, empty when it holds none.
    static QString Ayrilan(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
    // The sender stored the document as sent: its number stays given.
    static void Gonderildi(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
    // The document's unsent number is free again (its document deleted or
    // cancelled). Raises when the number went to the integrator unanswered
    // (EntegratoreSor first) or when a later number of its series was given:
    // freeing it would leave a gap.
    static void Birak(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);

    // True when the document's unsent number went to the integrator unanswered.
    static bool EntegratordeMi(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
    // The integrator said it does not hold the document.
    static void EntegratordeYok(kalmora::orm::Connection &aConnection, const QString &aSahipTablo, int aSahipId);
    // Before a document whose number went to the integrator is deleted or its
    // number freed: asks the integrator (EntegratorSorgusu, on a worker
    // thread through the interaction; the caller holds no transaction). Var:
    // the caller stores the document as sent. Not there: the mark is taken
    // off. A document without the mark is not asked about (Var false).
    // Raises (Turkish) when the integrator could not tell.
    static TEntegratordekiBelge EntegratoreSor(kalmora::orm::Connection &aConnection, const QString &aSahipTablo,
                                               int aSahipId, const QString &aUUID, TEBelgeTipi aEBelgeTipi);
};

// The highest sent sequence the document tables hold, per series (prefix
// with year, and kind), read once for a batch of sends instead of for every
// number. Every number given since, by this workstation or another, is in
// the register, which TEBelgeNumaraKaydi::Ayir reads under the series lock
// for each number; a number the integrator gave in place of the reserved one
// is told with Kaydedildi.
class TEBelgeSiraBellegi {
public:
    // aOku asks the document tables (under the series lock) the first time.
    int Oku(const QString &aOnEk, TEBelgeTipi aEBelgeTipi, const std::function<int()> &aOku);
    // The series' highest when read already in this run.
    std::optional<int> Bilinen(const QString &aOnEk, TEBelgeTipi aEBelgeTipi) const;
    // A document was stored as sent with aNumara.
    void Kaydedildi(const QString &aNumara, TEBelgeTipi aEBelgeTipi);

private:
    static QString Anahtar(const QString &aOnEk, TEBelgeTipi aEBelgeTipi);
    QHash<QString, int> FSiralar;
};
