#pragma once

#include "common/Hook.h"
#include "data/SeriMiadHareketRepository.h"
#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"
#include "stock/StokDtos.h"

#include <QHash>
#include <QStringList>
#include <functional>

// One pack sent in the day-end retail notification to drug tracking.
struct TITSSeriBildirimItem {
    int SeriMiadHareketId = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    QString UrunAdi;
    int IslemTipi = 0;
    QString Aciklama; // the problem the tracking system reported, empty when accepted
};

// A serial row's last movement as GetSonHareket decides it: its own fields,
// its line's day and its document's number and kind (Satir / Belge false
// when it has none).
struct TSonSeriHareketi {
    int Id = 0;
    TStokHareketTipi HareketTipi = shrtHepsi;
    TStokFisTipi HareketFisTipi = sftHepsi;
    bool Satir = false;
    QDateTime IslemTarihi;
    bool Belge = false;
    QString BelgeNo;
    TStokFisTipi BelgeTipi = sftHepsi;
};

// The drug-tracking client's sale notification, registered by the tracking
// subsystem: false when it is not set up (nothing is sent). It fills each
// item's Aciklama with its problem, or aHata when the whole call failed, and
// aGlnNo with the GLN of the notification.
using TITSSatisBildirici =
    std::function<bool(QList<TITSSeriBildirimItem> &aItems, QString &aGlnNo, QString &aHata)>;

// The serial movements: their deciding order, the serial information of a
// product and the drug-tracking flags.
class TSeriMiadHareketService : public TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository> {
public:
    TSeriMiadHareketService();
    explicit TSeriMiadHareketService(kalmora::orm::ObjectManager &aManager);
    ~TSeriMiadHareketService() override;

    QList<TSeriMiadHareket *> GetListBySeriMiadId(int aSeriMiadId);
    // The movements in the order that decides the serial's state.
    QList<TSeriMiadHareket *> GetOrderedListBySeriMiadId(int aSeriMiadId);
    TSeriMiadHareket *GetSonHareket(int aSeriMiadId);
    // What GetSonHareket's movement tells of itself, its line and its
    // document, for many serial rows in one statement: a row without
    // movements is not in the answer.
    QHash<int, TSonSeriHareketi> GetSonHareketler(const QList<int> &aSeriMiadIdleri);
    // Leaves both untouched for a serial without movements.
    void GetSonHareketBolumu(int aSeriMiadId, TStokFisTipi &aSonHareketFisTipi,
                             TStokHareketTipi &aSonHareketHareketTipi);
    TSeriMiadHareket *GetSeriMiadHareketBySeriMiadId(int aSeriMiadId, TStokHareketTipi aStokHareketTipi,
                                                      TStokFisTipi aStokFisTipi);
    TSeriMiadHareket *GetGirisHareket(int aStokId, const QString &aSeriNo);
    QList<TSeriMiadHareket *> GetListByStokId(int aStokId);
    bool IsExistByStokId(int aStokId);
    TSeriMiadHareket *TariheGoreSonHereketi(int aStokId, const QString &aSeriNo, const QDateTime &aTarih);
    QList<TSeriMiadHareket *> GetTumEldekilerListByHareketBolum(TStokFisTipi aSonHareketBolumu);
    TOwningList<TStokSeriBilgileriDto> GetStokSeriBilgileriDtoList(int aStokId, TStokFisTipi aStokFisTipi,
                                                                   TSeriMiadDurumTipi aSeriSonDurumu);
    // The not yet notified movements of one kind of operation (0 all,
    // 1..9) and, with a start date, of the days between the two dates, as a
    // condition on the serial movements "h", the serials "sm" and the stock
    // lines "sh"; its values are appended to aParams.
    static QString BildirilmeyenlerKosulu(int aSeriSonDurumTipi, const QDateTime &aBasTarih, const QDateTime &aBitTarih,
                                          QVariantList &aParams);
    // Not yet notified movements of one kind of operation (0 all, 1..9).
    QList<kalmora::orm::ResultRow> GetListByIslemYeri(int aSeriSonDurumTipi, const QDateTime &aBasTarih,
                                                      const QDateTime &aBitTarih);
    // Notifies them to drug tracking; returns the problem lines.
    QStringList ITSSeriBildir(int aSeriSonDurumTipi, const QDateTime &aBasTarih, const QDateTime &aBitTarih);
    // The retail-sale run at opening or closing: every retail exit not yet
    // notified, whatever its day (a close after midnight or an opening run
    // would miss the day before).
    QStringList PerakendeCikislariBildir();
    void UpdateItsBildirimByID(int aID, bool aItsBildirim, const QString &aGLNNo);
    void UpdateItsBildirimByIDWithSql(int aID, bool aItsBildirim, const QString &aGLNNo);
    // The same for many movements in one statement.
    void UpdateItsBildirimByIDsWithSql(const QList<int> &aIDs, bool aItsBildirim, const QString &aGLNNo);

    // The registration point of the drug-tracking client.
    static inline THook<TITSSatisBildirici> ITSSatisBildirici;
};
