#pragma once

// The records of the taxpayer lookup: one taxpayer with the outcome of the
// query, its registered addresses and activities. Data only.

#include <QDate>
#include <QString>

#include <vector>

struct TDurumDto {
    bool Sonuc = false;
    QString DurumKodAciklamasi;
    QString DurumKodu; // "1000": the taxpayer was found
    QString HataDetayBilgisi;
    bool Bulundu() const { return Sonuc && DurumKodu == QLatin1String("1000"); }
};

struct TAdresBilgileriDto {
    QString AdresTipi, AdresTipiAciklamasi, BeldeBucak, CaddeSokak, DisKapiNo, IcKapiNo, IlAdi, IlKodu, IlceAdi,
        IlceKodu, Koy, MahalleSemt;
};

struct TFaaliyetKoduVeTanimiDto {
    QString FaaliyetAdi, FaaliyetKodu, Sira;
};

struct TMukellefBilgiDto {
    TDurumDto Durum;
    QString Ad;
    std::vector<TAdresBilgileriDto> AdresBilgiList;
    QString BabaAdi, DogumYeri, FaalTerkDurumu;
    QDate IseBaslamaTarihi, IsiBirakmaTarihi;
    QString KimlikPotansiyel, KimlikUnvani;
    QDate KurulusTarihi;
    std::vector<TFaaliyetKoduVeTanimiDto> FaaliyetKoduVeTanimiList;
    QString SirketinTuru, Soyad, TamDarMukellefiyet, Tckn, Unvan, VergiDairesiAdi, VergiDairesiKodu, Vkn;
};
