#pragma once

#include "common/ApplicationConsts.h"
#include "ui/WindowRegistry.h"

#include <QString>

class QWidget;
class TBStringList;
class TCariBase;
class TStokFis;

// From a row of a list (a stock movement, a serial movement, an issued
// invoice) opens the document it belongs to, through the window registry;
// and the short texts that describe a stock document and its counterparty.
//
// The row's values come as name=value lines: "ID" (the document), and for
// some kinds "LoadTakasTipi", "LoadStokFisId", "LoadStokHareketId",
// "LoadSeriMiadId", "LoadSeriMiadHareketId"; a missing or non-numeric value
// counts as -1. A row without a document id opens nothing (never an empty
// new document); a window that is not registered is reported to the user.
class FormMenuHelper {
public:
    // The window, the document's id and the window's own parameters for a
    // document kind; an empty ClassName when the kind opens nothing or the
    // row has no document id. A card opens through the card base, any other
    // window through the document base.
    struct TTarget {
        QString ClassName;
        int Id = -1;
        bool Kart = false;
        TFormParameters Parameters;
    };
    static TTarget HareketHedefi(TStokFisTipi aFistip, const TBStringList &SendList);
    static TTarget ResmiFaturaHedefi(TResmiFaturaTipi aFistip, const TBStringList &SendList);
    // Whether the row can be opened now: it has a target and that window is
    // registered (a menu item is disabled otherwise).
    static bool CanHareketinYeriniGoster(TStokFisTipi aFistip, const TBStringList &SendList);
    static bool CanResmiFaturaYeriniGoster(TResmiFaturaTipi aFistip, const TBStringList &SendList);

    // Opens the document (an MDI child of an MDI owner, else modal). Always
    // false, as callers expect.
    static bool HareketinYeriniGoster(QWidget *aOwner, TStokFisTipi aFistip, const TBStringList &SendList);
    static bool ResmiFaturaYeriniGoster(QWidget *aOwner, TResmiFaturaTipi aFistip, const TBStringList &SendList);

    // "Per.No: 1234 ABC": the kind's label, the number and the counterparty.
    static QString FisIslemIzah(const TStokFis *aStokFisi);
    static QString GetCariUnvan(const TCariBase *aCari);
    // The counterparty's location number and the transaction number that the
    // tracking screens show; the result itself is empty.
    static QString GetStokFisBilgileri(const TStokFis *aStokFisi, QString &aGLN, QString &aIslemNo);

    // A value of the list as a number, -1 when missing or not a number.
    static int IdValue(const TBStringList &SendList, const QString &aName);

private:
    static void Open(QWidget *aOwner, const TTarget &aTarget);
};
