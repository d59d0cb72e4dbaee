#pragma once

// The import of the stored wholesaler invoices as purchase (or purchase-
// return) invoices: each row not yet imported is parsed again from its own
// XML and booked through TFaturaService::SaveFatura in a unit of work of its
// own; cancellations ("IPTAL") undo an earlier import; drug- and device-
// tracking notices follow when asked. The shared dialogs stay silent for the
// run and come back on whatever ends it. Every failure is collected with its
// invoice number and cause, never skipped silently.

#include "data/EFaturaDto.h"

#include <QStringList>
#include <functional>

class TStok;
struct TITSIslemleriDto;

struct TEFaturaAktarimSonucu {
    int Aktarilan = 0;
    int Iptal = 0;
    // "<invoice number>: <cause>", in row order.
    QStringList Hatalar;
    // The saved list of packs whose expiry is near, empty when none.
    QString MiadDosyasi;
    bool Durduruldu = false;
};

class TEFaturaAktarim {
public:
    bool KontrolluAktar = true;
    bool ItsBildir = true;
    bool UtsBildir = true;
    bool SatisFiyatDegismesin = false;

    // The wholesaler-account card for a name and GLN no account row knows:
    // the id of the row it saved, 0 when closed without one.
    std::function<int(const QString &aFirmaAdi, const QString &aGlnNo)> DepoKartiAc;
    // The drug-tracking result of an invoice with packs the system refused.
    std::function<void(TITSIslemleriDto &aSonuc)> ItsSonucGoster;
    // The serial-number remarks of an imported invoice.
    std::function<void(const QString &aNot)> NotGoster;
    // Asked after each row: true stops the run there.
    std::function<bool()> Durdur;
    // For tests: each row's invoice service before its import.
    std::function<void(class TFaturaService &)> FaturaServisiHazir;

    // The checks before a run: false when the user declined or a setting is
    // missing (told through the interaction).
    bool Baslayabilir(int aAktarUrunGrubuID);
    TEFaturaAktarimSonucu Aktar(TCalisilacakEczaDepo aEczaDeposu, const QList<TEFaturaDto> &aSatirlar);
    // Books every return of a cooperative's return file as a purchase
    // return (checks on); the id of the last invoice made, 0 when none. A file
    // that cannot be read raises; each return that fails lands in aHatalar.
    int IadeDosyasiAktar(TCalisilacakEczaDepo aEczaDeposu, const QString &aDosya, QStringList &aHatalar);
    // The price question of a purchase that changes a sale price.
    int FiyatSorusu(TStok *aStok, double aMevcutFiyat, double aYeniFiyat);

    // The expiry list's file in the program's data folder.
    static QString MiadDosyasiYolu();

private:
    int FFiyatUyariResult = 7;
};
