#pragma once

#include "common/Hook.h"
#include "transfer/SorguIptali.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QSqlQuery;
class TCariBase;
class TFirebirdVeritabani;
namespace kalmora::orm {
class ObjectManager;
}

// One run of the data transfer from the earlier program: the interim copy
// of its tables, then the steps in their fixed order, each reading the copy
// and writing the new model's entities. A step returns at once while the run
// is aborted, names itself, and on an error aborts the run and logs why; the
// steps after it do nothing.
//
// The run works on the connection it is given (its own, in the thread that
// made it): the window runs it in a worker on a new database, which takes
// the program's database's place only after the last step succeeded.
class TDataAktarim {
public:
    // What the run reports; called in the run's thread.
    struct TGeriBildirim {
        std::function<void(const QString &aBaslik)> KopyaBasligi; // table being copied
        std::function<void(int aDeger, int aEnBuyuk)> KopyaTabloGostergesi;
        std::function<void(qint64 aDeger, qint64 aEnBuyuk)> KopyaSatirGostergesi;
        std::function<void(const QString &aBaslik)> AdimBasligi; // step running
        std::function<void(int aDeger, int aEnBuyuk)> AdimGostergesi;
        std::function<void(qint64 aDeger, qint64 aEnBuyuk)> SatirGostergesi;
        std::function<void(const QString &aSatir)> Log;
    };

    // The program's own ORM handlers (creator, user log) of the calling
    // thread switched off (true) and on again (false): the run's thread
    // stamps its inserts itself. Installed by the wiring (main window).
    static inline THook<std::function<void(bool aKapali)>> ProgramOlaylari;

    // The steps, numbered as they run.
    static const QStringList &AdimAdlari();
    static constexpr int AdimSayisi = 23;

    TDataAktarim();
    ~TDataAktarim();

    void SetGeriBildirim(TGeriBildirim aGeriBildirim) { FGeriBildirim = std::move(aGeriBildirim); }
    const TGeriBildirim &GeriBildirim() const { return FGeriBildirim; }
    // The product group given to products whose own group is missing.
    void SetVarsayilanUrunGrubu(const QString &aAdi) { FVarsayilanUrunGrubu = aAdi; }
    // The log file (the user's data folder, dated); empty: no file.
    void SetLogDosyasi(const QString &aDosya) { FLogDosyasi = aDosya; }
    // The drug-information account of the program's pharmacy parameters,
    // read on the program's thread before the run: the new database keeps it.
    struct TVademecumHesabi {
        QString KullaniciAdi;
        QString KullaniciSifresi;
        QString Token;
        QString IframeToken;
        QDateTime AbonelikBitisTarih;
        QDateTime UrunGuncellemeTarih;
    };
    void SetVademecumHesabi(const TVademecumHesabi &aHesap) { FVademecum = aHesap; }
    // A step (by number) that raises on purpose: tests of the failure path.
    void SetHataliAdim(int aAdim) { FHataliAdim = aAdim; }
    // The time every insert of the run is stamped with (the run's start
    // unless set); what it raises is told and the insert goes on.
    void SetDamgaZamani(std::function<QDateTime()> aZaman) { FDamgaZamani = std::move(aZaman); }
    QDateTime DamgaZamani() const { return FDamgaZamani ? FDamgaZamani() : FAktarimTarihi; }

    // Asked from any thread (again and again while the run stops): the run
    // stops at the next row, and the statement running on a connection of
    // the run (IptalEdilebilir) is cancelled, so that a long one does not
    // keep the stop waiting. A cancelled statement ends the run as a stop.
    void Durdur();
    bool Durduruldu() const { return FDurdur; }
    // "Aktarım durduruldu."
    static const QString DurdurulduMesaji;
    // While the returned registration lives, Durdur cancels what runs on
    // aDb (an open PostgreSQL connection of the run's thread).
    [[nodiscard]] TSorguIptali::TKayit IptalEdilebilir(QSqlDatabase &aDb) { return FIptal.Kaydet(aDb); }

    // Copies the old tables into kalmora_fb of aDb. Raises Exception.
    void AraVeritabaniniHazirla(TFirebirdVeritabani &aKaynak, QSqlDatabase &aDb);
    // Runs the steps on aDb with an object manager of it. False when the
    // run aborted (the log tells why).
    bool AdimlariCalistir(QSqlDatabase &aDb, kalmora::orm::ObjectManager &aManager);

    // The run's state, as the steps share it.
    bool AbortProcess() const { return FAbortProcess; }
    const QStringList &Log() const { return FLog; }
    const QDateTime &AktarimTarihi() const { return FAktarimTarihi; }
    // Old user id (as text) → new user id.
    const QHash<QString, int> &KullaniciDictionary() const { return FKullaniciDictionary; }
    int SuperUserId() const { return FSuperUserId; }
    // Owed-drug quantities whose stored total disagrees with the movements.
    const QStringList &SorunluBorcIlaclar() const { return FSorunluBorcIlaclar; }
    // The problem file's bytes: the entries one after another, every line
    // ended by CR LF (the entries break their lines with a lone CR), UTF-8.
    static QByteArray SorunListesiMetni(const QStringList &aSatirlar);
    // Lines of the owed-drug step (TBorcIlacAktarimi) for the same problem file.
    void AddSorunluBorcIlaclar(const QStringList &aSatirlar) { FSorunluBorcIlaclar << aSatirlar; }
    // The one quick stock entry that carries the opening stock.
    int HizliStokFisId() const { return FHizliStokFisId; }
    // Old account id → the new patient heading that account's family.
    const QHash<int, int> &AileReisiList() const { return FAileReisiList; }
    // Old product id → new product id, of the products the run brought over.
    QHash<int, int> StokHaritasi() const;
    // The VAT rate of an old VAT class 0..3; Exception for any other class.
    int GetKDV(int aEskiSinif) const;

    void AddLog(const QString &aMetin);
    // Called by the insert stamp after each entity the run inserts: a step
    // that writes many in one call moves its gauge with them.
    void EklemeOldu() const
    {
        if (FEklendi)
            FEklendi();
    }

private:
    class TAdim;
    // The step convention around one step's body.
    void Adim(int aNumara, const std::function<void()> &aGovde, bool aSatirAdimi = true);
    void SatirIlerle(qint64 aSatir, qint64 aToplam);
    void DurdurulduysaDur() const;

    void CreateInitialEntities();
    void KullaniciAktar();
    void IlkKullaniciyiKaldir();
    void StokGruplariniAktar();
    class TStokAdimi; // the product step's look-ups and waiting sets
    void StokAktar();
    void AcilisStoklariniYaz();
    void TevziTipAktar();
    void ReceteleriAktar();
    void AktarilanReceteleriSil();

    void AdimBasligiGoster(const QString &aBaslik);
    // The card steps' row loop: aSatir for each row of aSorgu (FGecerliId
    // its ID), the gauge moved and the cards written fifty rows to a transaction.
    void KartSatirlariniAktar(QSqlQuery &aSorgu, const std::function<void()> &aSatir);
    // A card just filled: saved, its opening balance carried, and freed.
    template <class S, class E>
    void KartiKaydet(S &aService, E *aKart, const QVariant &aBakiye);
    struct TGrupTuru {
        QString Baslik;
        int Sahip;
        void (*Aktar)(QSqlDatabase &, kalmora::orm::ObjectManager &, int, const std::function<void(const QString &)> &,
                      const std::function<void(qint64, qint64)> &);
    };
    void GruplariAktar(const QList<TGrupTuru> &aTurler);
    void SehirIlceAktar();
    void DoktorGruplariniAktar();
    void DoktorAktar();
    void CariGruplariniAktar();
    void CariAktar();
    void KurumGruplariniAktar();
    void KurumAktar();
    void HastaGruplariniAktar();
    void HastaKartsizCariAktar();
    void HastaAktar();
    void AyniKodaSahipCarileriDuzenle();
    void DefKurumTanimla();
    void EczaneParametleriAktar();
    void ProgramParametreleriAktar();
    int EskiKartId(const QString &aTablo, int aEskiId);
    // The opening-balance movement of a card just saved.
    void CariBakiyeAktar(TCariBase *aKart, const QVariant &aBakiye);

    QSqlDatabase FDb;
    kalmora::orm::ObjectManager *FManager = nullptr;
    TGeriBildirim FGeriBildirim;
    QString FVarsayilanUrunGrubu;
    QString FLogDosyasi;
    int FHataliAdim = 0;
    std::atomic<bool> FDurdur{false};
    TSorguIptali FIptal;
    std::function<void()> FEklendi;

    bool FAbortProcess = false;
    QStringList FLog;
    QDateTime FAktarimTarihi;
    std::function<QDateTime()> FDamgaZamani;
    QHash<QString, int> FKullaniciDictionary;
    int FKdv[4] = {0, 0, 0, 0};
    int FSuperUserId = 0;
    QString FGecerliId; // the first column of the source row being migrated
    QStringList FSorunluBorcIlaclar;
    QStringList FKarakterSorunlari; // values of the copy with a character replaced
    // What the product step leaves for the opening stock.
    struct TAcilisStogu {
        int StokId;
        int FbId;
        double Miktar; // shelf and owed-drug quantity together
        int SeriSayisi;
        double KdvOrani;
    };
    QList<TAcilisStogu> FAcilisStoklari;
    int FHizliStokFisId = 0;
    QHash<int, int> FAileReisiList;
    TVademecumHesabi FVademecum;
    QList<int> FAktarilanReceteler; // old ids of the prescriptions brought over
};
