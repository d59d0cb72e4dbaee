#pragma once

// The batch send of e-document management, run on a worker thread with a
// connection of its own. Each row in turn: the invoice locked for this
// workstation and read again (skipped when it was sent meanwhile), the date
// rule, its number reserved in the register, the pre-send check, the UBL-TR
// file written, sent, and stored as sent; the files go either way. A stop
// asked for is honoured between two documents.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IEBelgeEntegratoru;
class TResmiFatura;
class TResmiFaturaService;
class TProgramParametreleri;
class TEczaneParametreleri;
namespace kalmora::orm {
class Connection;
}

struct TEBelgeGonderimSatiri {
    int Id = 0;
    TEBelgeFaturaTipi FaturaTipi = ebftSahis;
    QString FisNo;
    QDateTime Tarih;
    // The list's amount switch of a purchase return (the e-invoice list
    // carries it); without it the return's own flag is saved.
    std::optional<bool> TutarMudahaleEdilsin;
};

struct TEBelgeGonderimSonucu {
    int Gonderilen = 0;
    // "title|text" of each message, in row order.
    QStringList Mesajlar;
    bool Durduruldu = false;
};

class TEBelgeGonderimi {
public:
    // aEArsiv: the e-archive page's rows, else e-invoices. aKlasor: the temp
    // folder with its trailing '/'. aAdim is told each row's position and
    // "Fiş No : <no>"; aDur is asked before each row; aMesaj, when given, gets
    // each message (title, text) as it arises, while the run goes on.
    static TEBelgeGonderimSonucu Gonder(kalmora::orm::Connection &aBaglanti, IEBelgeEntegratoru &aEntegrator,
                                        std::shared_ptr<const TProgramParametreleri> aParametreler,
                                        std::shared_ptr<const TEczaneParametreleri> aEczane, bool aEArsiv,
                                        const QList<TEBelgeGonderimSatiri> &aSatirlar, const QString &aKlasor,
                                        const QDate &aBugun, const std::function<void(int, const QString &)> &aAdim,
                                        const std::function<bool()> &aDur,
                                        const std::function<void(const QString &, const QString &)> &aMesaj = {});

    // The 7-day rule: without tracking of series by invoice kind a document
    // more than 7 days from today is not sent. Empty when it may go.
    static QString TarihKurali(const QDateTime &aTarih, const QDate &aBugun, bool aSeriNoTakibi);
    // The number the integrator gave back, when it splits into a 7-character
    // series and a 9-digit sequence; else empty (the reserved one stays).
    static QString DonenNumara(const QString &aDonen);

    // Before an unsent issued invoice is deleted: when its number went to the
    // integrator unanswered, the integrator is asked (a job on a worker
    // thread); when it holds the invoice, the invoice is stored as sent and
    // the delete refused. Raises (Turkish) then, and when the integrator
    // could not tell; returns when the invoice may go.
    static void SilinmedenOnce(TResmiFaturaService &aServis, TResmiFatura &aFatura);

    // The keys of the send locks (with the document's id).
    static inline const QString ResmiFaturaKilidi = QStringLiteral("RESMI_FATURA_EBELGE");
    static inline const QString IadeFaturaKilidi = QStringLiteral("FATURA_EBELGE");
};
