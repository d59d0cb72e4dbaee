#pragma once

// The claim downloads of the private insurers: TECPDownloader over the PAI
// service, TMediClaimDownloader over MediClaim. Both run in a worker (the
// calls block and wait up to the services' time-out, stoppable through
// Durduruldu); the answer is handed back whole.

#include "sgk/OzelSigortaServisleri.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One drug of a claim, the same for both services.
struct TOzelSigortaIlaci {
    QString HesapHareketId; // PAI _ACCOUNTTRANSACTIONID, MediClaim _AcccountTransectionID
    QString Barkod, Malzeme;
    QString GuncelTutar, KurumTutari, HastaTutari, Indirim, Miktar;
    QString Karekod;
};

// One claim, the same for both services.
struct TOzelSigortaTalebi {
    int IslemNo = 0;
    bool Iptal = false; // the claim's current step is 1300
    QString Saymanlik, HastaAdi, TCKimlikNo, DrNo, ProtokolNo, ReceteTarihi, IlacVerTar;
    bool Pai = true;
    std::vector<TOzelSigortaIlaci> Ilaclar;

    static TOzelSigortaTalebi From(const PaiIts::clsReturnGetRecipe &aTalep);
    static TOzelSigortaTalebi From(const MediClaim::clsReturnGetRecipe &aTalep);
};

// What a download brought.
struct TOzelSigortaCevabi {
    bool Var = false; // an answer came (the EOS account was complete)
    int SonucKodu = 0;
    QString Hata;
    std::vector<TOzelSigortaTalebi> Talepler;
};

class TOzelSigortaDownloader {
public:
    virtual ~TOzelSigortaDownloader() = default;

    QString EOSID, EOSUser, EOSPassword;
    QString KullaniciAdi, KullaniciSifresi;
    QString SaymanlikKodu;
    QString ReceteNo;
    QDate BasTarih, BitTarih;
    // The service's place; the program settings when unset.
    std::optional<TOzelSigortaAyarlari> Ayarlar;
    std::function<bool()> Durduruldu;

    // Both services' answer as claims; Var false when the EOS account is
    // incomplete (nothing is sent).
    virtual TOzelSigortaCevabi Indir() = 0;

protected:
    bool EosEksik() const;
    // The claim number as the services take it, 0 when it is not one.
    int IslemNumarasi() const;
    TOzelSigortaAyarlari Hedef(TOzelSigortaAyarlari aVarsayilan) const;
};

class TECPDownloader : public TOzelSigortaDownloader {
public:
    std::unique_ptr<PaiIts::clsReturnRecipeHead> DownloadECP();
    TOzelSigortaCevabi Indir() override;
};

class TMediClaimDownloader : public TOzelSigortaDownloader {
public:
    std::unique_ptr<MediClaim::clsReturnRecipeHead> DownloadMediClaim();
    TOzelSigortaCevabi Indir() override;
};
