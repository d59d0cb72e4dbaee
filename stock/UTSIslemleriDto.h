#pragma once

// The request and result records of device-tracking notifications. The
// stock-voucher bridge builds the request of a document, the device-tracking
// client answers each item with a new result record.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

enum TUtsMesajTipi : int { mtUtsBilgi, mtUtsUyari, mtUtsHata };

enum TUtsKimlikBilgisiAciklamaTuru : int {
    kbatTcKimlikVar, kbatYabanciKimlikVar, kbatPasaportNumarasiVar, kbatYupassNumarasiVar, kbatYeniDogan,
    kbatKimligiBelirsiz, kbatDiger
};

enum TUtsTakasTipi : int { ttAlinan, ttVerilen };

// One reply message.
struct TMSJ {
    TMSJ() = default;
    TMSJ(const QString &aMET, const QString &aKOD, TUtsMesajTipi aTIP, const QStringList &aMPAList)
        : MET(aMET), KOD(aKOD), TIP(aTIP), MPAList(aMPAList)
    {
    }
    QString MET;
    QString KOD;
    TUtsMesajTipi TIP = mtUtsBilgi;
    QStringList MPAList; // after a success without SNC the first one is the notification id
};

// A giving notification that the service offers for a receipt it could not match.
struct TVBB {
    TVBB() = default;
    TVBB(const QString &aVBI, int aADT, const QString &aGKK, const QDate &aTRH, const QString &aBNO)
        : VBI(aVBI), ADT(aADT), GKK(aGKK), TRH(aTRH), BNO(aBNO)
    {
    }
    QString VBI;
    int ADT = 0;
    QString GKK;
    QDate TRH;
    QString BNO;
};

// The answer to one movement notification.
struct THareketBildirimResultDto {
    QString SNC; // the notification id, when the reply carries one
    std::vector<std::unique_ptr<TMSJ>> MSJList;
    std::vector<std::unique_ptr<TVBB>> VBBList;
};

struct TFisBilgiDto {
    QString KurumNumarasi; // the counterparty's device-tracking institution code
    QString BelgeNumarasi;
    QDate GercekIslemTarihi;
};

struct TTuketiciBilgiDto {
    TTuketiciBilgiDto() = default;
    TTuketiciBilgiDto(const QString &aAdi, const QString &aSoyadi, const QString &aTcKimlik,
                      const QString &aYabanciKimlikNo, const QString &aPasaportNo,
                      const QString &aKisiTanimlayiciNumara, TUtsKimlikBilgisiAciklamaTuru aKimlikBilgisiAciklamaTuru,
                      const QString &aKimlikBilgisiDiger)
        : Adi(aAdi), Soyadi(aSoyadi), TcKimlik(aTcKimlik), YabanciKimlikNo(aYabanciKimlikNo), PasaportNo(aPasaportNo),
          KisiTanimlayiciNumara(aKisiTanimlayiciNumara), KimlikBilgisiAciklamaTuru(aKimlikBilgisiAciklamaTuru),
          KimlikBilgisiDiger(aKimlikBilgisiDiger)
    {
    }
    QString Adi;
    QString Soyadi;
    QString TcKimlik;
    QString YabanciKimlikNo;
    QString PasaportNo;
    QString KisiTanimlayiciNumara;
    TUtsKimlikBilgisiAciklamaTuru KimlikBilgisiAciklamaTuru = kbatTcKimlikVar;
    QString KimlikBilgisiDiger;
};

// One item: a single device, or a lot with its number of units.
struct TSeriItemsDto {
    int SeriMiadHareketId = 0;
    int StokHareketId = 0;
    QString BildirimId;
    QString Karekod; // the device's unique identifier; when set, notified by it
    QString Barkod;
    QString PartiNo;
    QString SeriNo;  // empty for a lot item
    int Adet = 1;
    QString BedelsizNumune = QStringLiteral("HAYIR");
    bool IsBildirildi = false;
    QDate Tarih;
    std::unique_ptr<THareketBildirimResultDto> ResultDto = std::make_unique<THareketBildirimResultDto>();
};

// Rows and results of the three device-tracking queries.
struct TStokTekilUrunDto {
    QString UrunNumarasi, LotNumarasi, SeriNumarasi;
    int Adet = 0;
    QString UreticiKurumNumarasi, UreticiKurumUnvan, Marka;
    QDate UretimTarihi, SonKullanmaTarihi;
};

struct TAlimBekleyenDto {
    QString GonderenKurumKodu, GonderenKurumUnvan, UrunNumarasi, LotNumarasi, SeriNumarasi;
    int Adet = 0;
    QString BelgeNumarasi;
    QDateTime BildirimZamani;
    QString BildirimTipi;
};

struct TAskidakiUrunlerDto {
    QString UrunNumarasi, LotNumarasi, SeriNumarasi;
    int Adet = 0;
    QString BelgeNumarasi;
    QDateTime BildirimZamani;
    QString BildirimTipi, GonderenKurumKodu, AlanKurumUnvan;
};

template <class T>
struct TUtsSorguSonucu {
    std::vector<std::unique_ptr<T>> UrunList;
    std::vector<std::unique_ptr<TMSJ>> MSJList;
};
using TTekilUrunResultDto = TUtsSorguSonucu<TStokTekilUrunDto>;
using TAlimBekleyenRaporDto = TUtsSorguSonucu<TAlimBekleyenDto>;
using TAskidakiUrunlerRaporDto = TUtsSorguSonucu<TAskidakiUrunlerDto>;

struct TUTSIslemleriDto {
    TUTSIslemleriDto() = default;
    TUTSIslemleriDto(const TUTSIslemleriDto &) = delete;
    TUTSIslemleriDto &operator=(const TUTSIslemleriDto &) = delete;

    TSeriItemsDto &Add(std::unique_ptr<TSeriItemsDto> aItem)
    {
        SeriItemsDtoList.push_back(std::move(aItem));
        return *SeriItemsDtoList.back();
    }

    std::unique_ptr<TFisBilgiDto> FisBilgiDto = std::make_unique<TFisBilgiDto>();
    std::unique_ptr<TTuketiciBilgiDto> TuketiciBilgiDto = std::make_unique<TTuketiciBilgiDto>();
    std::vector<std::unique_ptr<TSeriItemsDto>> SeriItemsDtoList;
    int ErrorCount = 0; // items whose first answer message is an error
    TUtsTakasTipi TakasTipi = ttAlinan;
};
