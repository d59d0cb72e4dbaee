#pragma once

// The fetch of a wholesaler's invoices ("Faturaları Al"): a file its desktop
// program leaves, one invoice by number, or the list of a date range from
// which the user chooses. The requests, the parse of every document and the
// store of each invoice run in a worker thread on a connection of its own
// (TDBConnection::RunInWorker) behind the interaction's progress window,
// whose stop ends a request waiting; only the choice of the range's
// invoices (Secim) is asked on the calling thread, between the two runs.

#include "common/ApplicationConsts.h"
#include "wholesaler/EFaturaListDto.h"

#include <QString>
#include <QStringList>
#include <functional>

class TEFaturaDownloader;

// How the invoices are fetched (the filter window's choice).
enum class TEFaturaAlimModu { FaturaNo = 0, TarihAraligi = 1, Dosya = 2 };

struct TEFaturaAlimSonucu {
    // Invoices stored (new or updated rows).
    int Saklanan = 0;
    // "<invoice number>: <cause>": what the downloader could not take and
    // what could not be stored.
    QStringList Hatalar;
};

class TEFaturaAlimi {
public:
    explicit TEFaturaAlimi(TCalisilacakEczaDepo aEczaDeposu);

    // The progress window's caption.
    QString Baslik = QStringLiteral("Depo Fatura Aktarımı");
    // Where each downloaded document is written for the parser and removed after.
    QString XmlKlasoru;
    // The rows of the range to choose from (those already stored marked
    // Aktarildi, those the user deleted left out); the chosen ones, none to
    // stop. Asked on the calling thread.
    std::function<QList<TEFaturaListDto>(const QList<TEFaturaListDto> &aListe)> Secim;

    // Runs the fetch with aIndirici, whose credentials, numbers, dates and
    // file the caller set; its four callbacks and its stop are the run's.
    // A failure that ends the run raises (a stop: EAbort); what was stored
    // before it stays.
    TEFaturaAlimSonucu Al(TEFaturaDownloader &aIndirici, TEFaturaAlimModu aMod);

    // Wholesalers whose desktop program leaves the invoices in a file
    // (Tools::EczaDeposuPath): no filter, no request.
    static bool DosyadanAlinir(TCalisilacakEczaDepo aEczaDeposu);
    // Wholesalers whose chosen invoices are fetched one request each.
    static bool TekTekAlinir(TCalisilacakEczaDepo aEczaDeposu);

private:
    TCalisilacakEczaDepo FEczaDeposu;
};
