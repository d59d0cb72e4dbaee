#include "sgk/web/OneriDugmeleri.h"

#include "data/Stok.h"
#include "stock/StokService.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>

TOneriDugmeleri::TOneriDugmeleri(QWidget *aParent) : QObject(aParent), FTakip(new TOneriTakibi(this))
{
    const auto dugme = [aParent](const char *aAd, const QString &aBaslik) {
        auto *b = new QPushButton(aBaslik, aParent);
        b->setObjectName(QLatin1String(aAd));
        b->setEnabled(false);
        return b;
    };
    FbtnOneri = dugme("btnVademecumOneri", QStringLiteral("Ürün Öneri"));
    FbtnKki = dugme("btnKurumIskontosu", QStringLiteral("K.K.İ"));
    FbtnLabaSaba = dugme("btnVademecumLabaSaba", QStringLiteral("LabaSaba"));
    const auto zamanlayici = [this](const char *aAd, QPushButton *aDugme) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(aAd));
        t->setInterval(1000);
        connect(t, &QTimer::timeout, this, [this, aDugme] {
            FVurgu = !FVurgu;
            Yak(aDugme, FVurgu);
        });
        return t;
    };
    FtmrUrunOneri = zamanlayici("tmrUrunOneri", FbtnOneri);
    FtmrLabaSaba = zamanlayici("tmrLabaSaba", FbtnLabaSaba);
    for (QPushButton *b : {FbtnOneri, FbtnKki})
        connect(b, &QPushButton::clicked, this, [this] {
            if (!FTakip->Oneriler().isEmpty())
                Q_EMIT OneriAcilsin();
        });
    connect(FbtnLabaSaba, &QPushButton::clicked, this, [this] {
        if (!FTakip->LabaSabaNotlari().isEmpty())
            Q_EMIT LabaSabaAcilsin();
    });
    connect(FTakip, &TOneriTakibi::CevapGeldi, this, &TOneriDugmeleri::CevapGeldi);
    connect(FTakip, &TOneriTakibi::OturumAcilamadi, this, &TOneriDugmeleri::OturumAcilamadi);
}

void TOneriDugmeleri::PencereVar(bool aOneri, bool aLabaSaba)
{
    FOneriPenceresi = aOneri;
    FLabaSabaPenceresi = aLabaSaba;
}

void TOneriDugmeleri::Yak(QPushButton *aDugme, bool aVurgu)
{
    QFont f = aDugme->font();
    f.setBold(aVurgu);
    aDugme->setFont(f);
    aDugme->setStyleSheet(aVurgu ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
}

void TOneriDugmeleri::Durdur()
{
    FtmrUrunOneri->stop();
    FtmrLabaSaba->stop();
    FVurgu = false;
    for (QPushButton *b : {FbtnOneri, FbtnKki, FbtnLabaSaba}) {
        Yak(b, false);
        b->setEnabled(false);
    }
}

void TOneriDugmeleri::ReceteKaydedildi(const TReceteDto &aRecete, TStokService &aStoklar)
{
    Durdur();
    if (!TOneriTakibi::Kullanilabilir()) {
        FTakip->Birak();
        return;
    }
    const UrunOneri::TReceteIstegi istek = TOneriTakibi::ReceteIstegi(
        aRecete, [&aStoklar](const QString &aBarkod) -> const TStok * { return aStoklar.GetByBarkodWithFirst(aBarkod); });
    FTakip->Iste(istek); // a new round also when nothing is asked: older answers go
}

void TOneriDugmeleri::CevapGeldi()
{
    const bool oneri = !FTakip->Oneriler().isEmpty();
    const bool labaSaba = !FTakip->LabaSabaNotlari().isEmpty();
    FbtnOneri->setEnabled(oneri && FOneriPenceresi);
    FbtnKki->setEnabled(oneri && FOneriPenceresi);
    FbtnLabaSaba->setEnabled(labaSaba && FLabaSabaPenceresi);
    // The window opens once per answer, out of the answer's call.
    if (oneri) {
        FtmrUrunOneri->start();
        if (OtomatikAc && FOneriPenceresi)
            QTimer::singleShot(0, this, [this] { Q_EMIT OneriAcilsin(); });
    } else if (labaSaba) {
        FtmrLabaSaba->start();
        if (FLabaSabaPenceresi)
            QTimer::singleShot(0, this, [this] { Q_EMIT LabaSabaAcilsin(); });
    }
}
